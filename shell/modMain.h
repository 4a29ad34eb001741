#pragma once

class frmMain;

// The program's start-up: from the entry point to the shown main window.
namespace modMain {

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
