#include "platform/ui/SingleInstance.h"
