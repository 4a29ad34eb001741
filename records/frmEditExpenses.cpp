/*
 * Runs the edit-expense window, with a record list above the shared expense fields, which sit 1740
 * twips lower than in the add window. Clicking a row loads it into the fields through RecordList
 * and m_rowFields, with lblID passed along. Save and Delete act on the loaded record, and each
 * gives its after-step both a clear and a list refill. Clear empties the fields, the number and
 * the list choice, and returns the focus to the list. The expense list is filled during the
 * fields' load, before the crop list.
 */
#include "records/frmEditExpenses.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>

#include "platform/ui/MessageBox.h"
#include "records/ExpenseFields.h"
#include "store/RecordLayouts.h"
#include "windowkit/DatePicker.h"
#include "windowkit/FormLayout.h"
#include "windowkit/NotesBox.h"
#include "windowkit/RecordList.h"
#include "windowkit/RecordSave.h"
#include "windowkit/Validation.h"
#include "windowkit/modGlobal.h"

namespace {

const QColor kBlue(0, 0, 255);

namespace Column = crop::ExpenseColumn;

// The list's columns; the row click copies each back into its field.
std::vector<ListColumn> expenseColumns() {
    // Sized to Column::kCount and filled by index, so any column not set below keeps a default
    // ListColumn.
    std::vector<ListColumn> columns(Column::kCount);
    columns[Column::RecordNumber] = {QStringLiteral("ID"), 1000, Qt::AlignLeft,
                                     QStringLiteral("ExpID")};
    columns[Column::Crop] = {QStringLiteral("Crop"), 1500, Qt::AlignHCenter,
                             QStringLiteral("Crop")};
    columns[Column::FieldName] = {QStringLiteral("Field Name"), 2500, Qt::AlignHCenter,
                                  QStringLiteral("FieldName")};
    // Header i goes with ExpenseFields::costColumn(i), so this order must match kCostTable's
    // order.
    const char* const headers[ExpenseFields::kCosts] = {
        "Seed",        "Chemicals", "Fertilizer", "Fuel",  "Labor",
        "Maintenance", "Repairs",   "Utils",      "Parts", "Other"};
    // Cost i is the column FirstCost + i, right-aligned and shown grouped.
    for (int i = 0; i < ExpenseFields::kCosts; ++i)
        columns[static_cast<std::size_t>(Column::FirstCost + i)] = {
            QString::fromLatin1(headers[i]), 1440, Qt::AlignRight, ExpenseFields::costColumn(i),
            CellFormat::Grouped};
    columns[Column::Notes] = {QStringLiteral("Notes"), 1200, Qt::AlignLeft,
                              QStringLiteral("Notes")};
    // The date column reads the store's AddDate and is shown as a short date.
    columns[Column::Date] = {QStringLiteral("Date"), 1200, Qt::AlignHCenter,
                             QStringLiteral("AddDate"), CellFormat::ShortDate};
    return columns;
}

// Differs from the add setup in the height, the top of 1740 that makes room for the list, the date
// label width, the singular last-cost caption, the notes label font and the blue focus colour.
ExpenseFieldsSetup editSetup() {
    return {QStringLiteral("frmEditExpenses"),
            QStringLiteral("Edit Expense Records"),
            6165,
            1740,
            1335,
            QStringLiteral("Other Cost"),
            formlayout::font(QStringLiteral("Arial"), 8.25, true),
            kBlue};
}

}  // namespace

frmEditExpenses::frmEditExpenses(QWidget* parent) : QWidget(parent) {
    m_fields = new ExpenseFields(this, editSetup());
    using formlayout::twipsRect;

    lvExp = formlayout::listView(this, QStringLiteral("lvExp"), twipsRect(120, 660, 7815, 1635),
                                 QStringLiteral("Expense records"));
    m_list = new RecordList(lvExp, expenseColumns());
    // A chosen row runs lvExp_Click.
    connect(m_list, &RecordList::rowChosen, this, &frmEditExpenses::lvExp_Click);
    // The crop is shown as text in the combo box, and the field name goes into box 0 whole.
    m_rowFields.text(Column::Crop, m_fields->cboBox)
        .add(Column::FieldName,
             [this](const ListRow& row, int cell) { m_fields->setBoxText(0, row.text(cell)); });
    // The listed cost texts, whole, each standing for its stored amount; cost box i + 1
    // shows cost i.
    for (int i = 0; i < ExpenseFields::kCosts; ++i)
        m_rowFields.add(Column::FirstCost + i, [this, i](const ListRow& row, int cell) {
            m_fields->setCostAmount(i + 1, row.text(cell), row.stored(cell));
        });
    m_rowFields.notes(Column::Notes, m_fields->rtBox).date(Column::Date, m_fields->datBox);

    lblID = formlayout::recordNumberLabel(this, QStringLiteral("lblID"),
                                          twipsRect(2640, 4560, 1875, 255));

    // lvExp is passed as last, so Tab goes on from the buttons to the list.
    m_fields->addCommands(
        formlayout::font(QStringLiteral("Verdana"), 8.25, true),
        {{"cmdSave", "&Save", twipsRect(2700, 5640, 1215, 355), [this] { cmdSave_Click(); }},
         {"cmdDelete", "&Delete", twipsRect(4020, 5640, 1215, 355), [this] { cmdDelete_Click(); }},
         {"cmdClear", "&Clear", twipsRect(5340, 5640, 1215, 355), [this] { cmdClear_Click(); }},
         {"cmdExit", "e&Xit", twipsRect(6660, 5640, 1215, 355), [this] { cmdExit_Click(); }}},
        lvExp);
    // listsRead is true only if both the expense list and the crop list were read.
    m_listsRead = m_fields->load([this] { return FillExpenseList(); });
}

bool frmEditExpenses::FillExpenseList() { return m_list->fill(&crop::IFurrowmark::LoadExpenses); }

void frmEditExpenses::lvExp_Click() {
    m_list->loadSelected(lblID, [this](const ListRow& row) {
        // Nothing of the record loaded before may stay behind in a field this one
        // leaves empty.
        m_fields->clear();
        m_rowFields.show(row);
    });
}

void frmEditExpenses::cmdSave_Click() {
    modGlobal::TrimTextBoxes(this);
    const QString notLoaded = QStringLiteral("No Expense Record Selected! ") + ui::crlf +
                              QStringLiteral("Use the Add Expense Records option ") + ui::crlf +
                              QStringLiteral("if you want to add Expense records. ");
    // runOnLoaded is given lblID and the notLoaded message together with the field checks. It
    // returns early when they do not pass.
    if (!validation::runOnLoaded(this, lblID, notLoaded, m_fields->checks())) return;
    const recordsave::Saved outcome = recordsave::store(
        [this](crop::IFurrowmark& store) {
            // The record keeps the number shown in lblID. The loaded row is passed to
            // UpdateExpenses with the arrays.
            ExpenseRecordArrays arrays = m_fields->recordArrays(lblID->text());
            return store.UpdateExpenses(arrays.strText, arrays.sngmoney, arrays.datDate,
                                        m_list->loadedRow());
        },
        {recordsave::askingAnother(QStringLiteral("Expense Record Updated! "),
                                   QStringLiteral("Do you want to edit another Expense record? ")),
         QStringLiteral("Expense Record was NOT Updated! ")});
    recordsave::afterSave(
        this, outcome, [this] { cmdClear_Click(); }, [this] { refillList(); });
}

void frmEditExpenses::cmdDelete_Click() {
    // Works from lblID's number and the loaded row. The first message is for when no record is
    // selected.
    const recordsave::Deletion outcome = recordsave::remove(
        this, lblID->text(), m_list->loadedRow(), &crop::IFurrowmark::DeleteExpense,
        {QStringLiteral("No Expense Record Selected! "),
         recordsave::askingAnother(
             QStringLiteral("Selected Expense Record Deleted"),
             QStringLiteral("Do you want to delete another Expense record? ")),
         QStringLiteral("Selected Expense Record was NOT Deleted")});
    recordsave::afterDelete(
        this, outcome, [this] { cmdClear_Click(); }, [this] { refillList(); });
}

void frmEditExpenses::cmdClear_Click() {
    m_fields->clear();
    lblID->clear();
    m_list->clearChoice();
    // The focus returns to the list so that the next record can be picked.
    lvExp->setFocus(Qt::OtherFocusReason);
}

void frmEditExpenses::cmdExit_Click() { modGlobal::closeChildWindow(this); }

void frmEditExpenses::refillList() {
    // Rereads with LoadExpenses, the same loader FillExpenseList uses, and passes the current
    // record number along.
    m_list->refill(&crop::IFurrowmark::LoadExpenses, lblID->text());
}
