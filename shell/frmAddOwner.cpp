#include "shell/frmAddOwner.h"
