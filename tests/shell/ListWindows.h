#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>

#include "shell/frmMain.h"
#include "tests/support/ProgramFolder.h"

// The windows with a list of stored records, for the tests that go through every list.
namespace shelltests {

// A window with a list of stored records, and two records stored for it.
struct ListWindow {
    const char* item;
    const char* form;
    const char* list;
    const char* recordNumber;
    const char* box;  // a text box of the fields,
    const char* table;
    const char* keyColumn;
    const char* column;  // the column it shows
    const char* save;
    const char* remove;
    QStringList keys;
    QStringList values;  // of `column`, one per key
    std::function<void(const testsupport::ProgramFolder&, const QString& key, const QString& value)>
        store;
};

// Every window with a list: the three lists of the field application edit form, the
// expense, supplier and weather edit windows.
const QList<ListWindow>& listWindows();

// The main window made, shown and active, and the record window that its menu item `item`
// opens, found by its name `form`; none where either fails.
QWidget* openRecordWindow(std::unique_ptr<frmMain>& main, const char* item, const char* form);

// The record windows by the menu item that opens each.
inline const QList<std::pair<const char*, const char*>> kRecordWindows{
    {"mnuFileSeedChemicals", "frmAddSeedChem"}, {"mnuUtilsEditSeedChemFert", "frmEditSeedChem"},
    {"mnuFileAddExpenses", "frmAddExpenses"},   {"mnuUtilsEditExpenses", "frmEditExpenses"},
    {"mnuFileSuppliers", "frmSupplier"},        {"mnuFileAddWeather", "frmAddWeather"},
    {"mnuUtilsEditWeather", "frmEditWeather"},  {"mnuUtilsEditFarmProfile", "frmEditOwner"},
};

// The owner profile, for the farm whose name the reports print.
void storeOwner(const testsupport::ProgramFolder& folder);

// A supplier the windows save as it is.
void storeSupplier(const testsupport::ProgramFolder& folder, const QString& key,
                   const QString& name);

}  // namespace shelltests
