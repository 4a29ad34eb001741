#include "shell/OwnerProfileForm.h"
