#include "platform/ui/DesktopOpener.h"
