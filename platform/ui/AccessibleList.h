#pragma once

namespace ui {

// From now on a tree view, which the program's lists of rows are (they have no branches),
// tells a screen reader its headings and cells through interfaces of its own: each made when
// first asked for and kept until the rows change or the list goes. Qt 6.4's own makes a new
// one every time a cell or its heading is asked for, and each stays registered until the
// program ends. Windows call it before they make their first list; calling it again changes
// nothing.
void keepListCells();

}  // namespace ui
