#include "shell/frmEditOwner.h"
