#pragma once

class frmMain;

// The program's start-up: from the entry point to the shown main window.
namespace modMain {

// Settles what the application keeps for its whole run, before any window opens: its
// name, and Qt's pixmap cache off. Qt 6.4 keeps the name of every picture its cache has
// let go (qpixmapcache.cpp, QPMCache's cacheKeys), and its style names a control's look
// after the control's palette, which is new for every control of a window with colours of
// its own each time the window opens: with the cache on, a program open all day grows
// with every window it opens.
void setUpApplication();

// Starts the program. Gives true when the main window is shown and the program goes on
// on its events; false when the program has ended (another instance runs, the database
// is missing, the user declined the first-use profile, or start-up failed).
bool Main();

// Makes the program folder current and tells whether the record database is there.
bool DatabasePresent();

// Reads the owner profile: its farm name into strFarmName, or, when there is none yet,
// the first-use owner-profile form.
void CheckOwnerProfile();

// The main window that start-up showed; null before, or once it is gone.
frmMain* mainWindow();

// Whether start-up's page check has not yet told what it found: it still runs behind
// the main window, and its box comes when it ends.
bool pageCheckRunning();

}  // namespace modMain
