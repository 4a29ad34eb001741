#pragma once

// sqlite3_key() is declared only for builds with the codec; SQLCipher always has it.
#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlcipher/sqlite3.h>
