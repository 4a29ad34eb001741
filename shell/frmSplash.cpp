#include "shell/frmSplash.h"
