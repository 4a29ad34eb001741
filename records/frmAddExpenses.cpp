/*
 * Runs the add-expense window. It builds the shared expense fields with the add setup, adds Save,
 * Clear and Exit, and loads the crop list when it is constructed. Save runs the field checks and
 * stops if they fail. It then gives recordsave::storeNew the EID- prefix, the store's new-number
 * method and a callback that stores the field arrays under the number it receives.
 */
#include "records/frmAddExpenses.h"

#include "records/ExpenseFields.h"
#include "windowkit/FormLayout.h"
#include "windowkit/RecordSave.h"
#include "windowkit/Validation.h"
#include "windowkit/modGlobal.h"

namespace {

// The designed pure red reads at 4.0:1 on the white form: the caption shows the first
// darker shade of it that small text reads in (colours::setText).
const QColor kRed(255, 0, 0);

// The fields in order: window name, title, height 4410, top 0 (so the fields keep their designed
// rows), date label width 1275, the last cost's caption, the notes label font and the focused
// notes colour.
ExpenseFieldsSetup addSetup() {
    return {QStringLiteral("frmAddExpenses"),
            QStringLiteral("Expenses"),
            4410,
            0,
            1275,
            QStringLiteral("Other Costs"),
            formlayout::font(QStringLiteral("Arial Black"), 8.25, true),
            kRed};
}

}  // namespace

frmAddExpenses::frmAddExpenses(QWidget* parent) : QWidget(parent) {
    m_fields = new ExpenseFields(this, addSetup());
    using formlayout::twipsRect;
    m_fields->addCommands(
        formlayout::font(QStringLiteral("Arial Black"), 9.75, true),
        {{"cmdSave", "&Save", twipsRect(2700, 3780, 1215, 480), [this] { cmdSave_Click(); }},
         {"cmdClear", "&Clear", twipsRect(4680, 3780, 1215, 480), [this] { cmdClear_Click(); }},
         {"cmdExit", "e&Xit", twipsRect(6660, 3780, 1215, 480), [this] { cmdExit_Click(); }}});
    // No expense list is passed, so only the crop list decides listsRead.
    m_listsRead = m_fields->load();
}

void frmAddExpenses::cmdSave_Click() {
    modGlobal::TrimTextBoxes(this);
    if (!validation::run(this, m_fields->checks())) return;
    const recordsave::Saved outcome = recordsave::storeNew(
        {QStringLiteral("EID-"), &crop::IFurrowmark::GetNewExpID, QStringLiteral("NewExpID")},
        [this](crop::IFurrowmark& store, const QString& number) {
            ExpenseRecordArrays arrays = m_fields->recordArrays(number);
            return store.AddExpenses(arrays.strText, arrays.sngmoney, arrays.datDate);
        },
        {recordsave::askingAnother(QStringLiteral("New Expense Record Saved! "),
                                   QStringLiteral("Do you want to add another Expense record? ")),
         QStringLiteral("Expense Record was NOT Saved! ")});
    // afterSave gets the window's own Clear for when the fields should be emptied for another
    // record.
    recordsave::afterSave(this, outcome, [this] { cmdClear_Click(); });
}

void frmAddExpenses::cmdClear_Click() { m_fields->clear(); }

void frmAddExpenses::cmdExit_Click() { modGlobal::closeChildWindow(this); }
