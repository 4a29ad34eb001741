#pragma once

namespace ui {

// The program-wide mouse pointer: true shows the hourglass over every window, false takes
// away every pointer set over them, a lock wait's as well.
void setProgramBusy(bool busy);

// From now on, while a statement on the program's thread waits for another program's lock,
// the hourglass shows (the program's own, when it shows already) and the windows go on
// painting and running their timers, but keys and clicks wait until the statement has
// gone on or failed, so that no command starts inside another. A window closed meanwhile
// goes once the wait is over. Where there is no QGuiApplication a wait only sleeps.
void showLockWaits();

}  // namespace ui
