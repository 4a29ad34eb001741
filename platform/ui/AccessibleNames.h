#pragma once

namespace ui {

// From now on a combo box tells a screen reader its name (its accessible name, else its
// label's caption) as its name, and what it shows as its value. Qt on Linux gives what it
// shows as both, so that "Southeast" would be all a reader says of a wind direction box.
// Windows call it before they are first shown; calling it again changes nothing.
void nameComboBoxes();

}  // namespace ui
