#include "shell/frmAbout.h"
