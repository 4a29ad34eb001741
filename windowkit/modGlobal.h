#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/db/Connection.h"
#include "store/IFurrowmark.h"
#include "windowkit/ListRow.h"

class QWidget;

namespace ui {
class SingleInstance;
}

// The program-wide state and the small helpers that every window shares. The windows
// hand the record store and the shared result set on through these variables by
// design: each record window replaces the store instance when it loads, and every list
// read goes through rsShared. Keeping them in this one module makes that visible.
namespace modGlobal {

inline const QString kProgramTitle = QStringLiteral("Furrowmark");
inline constexpr int kVersionMajor = 4;
inline constexpr int kVersionMinor = 2;

// "4.2.2": major, minor and the fixed ".2".
QString versionText();
// "Furrowmark  -  4.2.2", the caption of the main window and the record windows.
QString windowCaption();

// The folder that holds the program; set once by the entry point (tests set their own).
QString& programFolder();
// A path under the program folder, e.g. programPath("images/quillfen.png").
QString programPath(const QString& relative);

// The record store instance through which every window calls the store.
inline std::unique_ptr<crop::IFurrowmark> objRecordStore;
// The session every new record store instance joins. It lives here beside
// objRecordStore because it must outlive the instances, which every window replaces.
// Start-up begins it once it has read the owner profile; until then (and in programs that
// never begin one) reads fail silently and start-up speaks for itself.
inline std::shared_ptr<crop::StoreSession> storeSession;
// The result of the query a window is reading at the moment.
inline crop::RecordSet rsShared;
// The list row an edit window is copying into its fields at the moment.
inline std::optional<ListRow> itmShared;
// The farm name of the owner profile: the splash screen shows it, reports print it.
inline QString strFarmName;
// The procedure named in start-up's failure message.
inline QString strProcName;
// The report data environment (reports/DataEnvironment), made by the first report and
// kept here with the other program-wide objects so that shut-down releases it.
inline std::unique_ptr<QObject> dataReport;
// The report windows' shared connection object: each report puts a new, unopened one
// here and releases it when it closes. Nothing reads through it.
inline std::unique_ptr<db::Connection> cnReport;

// Form layouts are given in twips; 15 twips make one pixel at 96 dots per inch.
constexpr int twips(int value) { return value / 15; }

// Closes a record window: its MDI sub-window when it is shown in one, else itself.
void closeChildWindow(QWidget* form);

// Puts a fresh record store instance from the program folder's library into
// objRecordStore, releasing the one before. Gives false (and `error`) when the library
// can't create one; objRecordStore then keeps the instance it held.
bool newRecordStore(platform::Error& error);

// Whether a record window's load empties the clipboard: most do, some leave it alone.
enum class Clipboard { Empty, Keep };
// The first steps of every record window's load, each skipped when it fails: the
// clipboard emptied (unless kept), the program's caption and icon, a fresh record store
// instance; then nameFocusObjects.
void loadRecordWindow(QWidget* form, Clipboard clipboard = Clipboard::Empty);

// What takes the focus for a control of `form` without being the control (a notes box's
// or a text box's viewport, the line edit of an editable combo box or a date picker) gets
// the control's name, its own or its label's, so that a screen reader pointed at it says
// which control it is in; a combo box is named apart from its value (ui::nameComboBoxes).
void nameFocusObjects(QWidget* form);

// The form a control stands on: the widget shown in an MDI sub-window, or the window.
QWidget* formOf(QWidget* control);

// The record number of a new record: `prefix` and one more than the highest ID that
// `query` reports in `field` (1 for an empty table). None when the query gave no
// answer: the record must not be saved then, or two records would share a number.
std::optional<QString> newRecordNumber(const QString& prefix,
                                       crop::RecordSet (crop::IFurrowmark::*query)(),
                                       const QString& field);

// Puts `query`'s answer through objRecordStore into rsShared, after a new empty result
// set; without an instance rsShared holds an answer that did not run, as no store gave one.
// Gives rsShared's rows, or null when the read did not run to its end (rsShared's failure
// says why; its reader has told it).
db::ResultSet* readShared(crop::RecordSet (crop::IFurrowmark::*query)());

// Empties rsShared: it holds no rows, as after no read.
void CloseRecordset();

// Trims the leading and trailing blanks of every text box and rich text box of `form`,
// on every panel, visible or not. Combo boxes and date pickers keep their text.
void TrimTextBoxes(QWidget* form);

// A monotonic clock in milliseconds and a short sleep; tests inject their own.
struct PauseClock {
    std::function<qint64()> nowMs;
    std::function<void(int ms)> sleepMs;
};
// The clock Pause reads: a monotonic one unless a test sets its own.
PauseClock& pauseClock();

// Waits, processing window events, until more than `count` whole seconds of the clock
// have passed since the second in which it was called: 0 lasts until the next whole
// second, N between N and N + 1 seconds; a negative count returns at once.
bool Pause(int count);

// The single-instance lock, taken by start-up and held until the program ends.
std::unique_ptr<ui::SingleInstance>& instanceLock();

// Ends the program in order: releases the shared objects (the report data environment,
// the record store, cnReport), makes the program folder current and ends the process at
// once. Never returns in the program; tests replace the final step with `setProgramEnd`
// and see the call return.
void CloseAllAndEnd();
// Replaces the final step and clears programEnded().
void setProgramEnd(std::function<void()> end);
// True once CloseAllAndEnd has run (only a replaced final step lets anyone see it).
bool programEnded();

}  // namespace modGlobal
