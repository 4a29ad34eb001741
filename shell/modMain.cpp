#include "shell/modMain.h"
