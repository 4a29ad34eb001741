#include "records/frmAddExpenses.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QPushButton>

#include "platform/ui/MessageBox.h"
#include "records/ExpenseFields.h"
#include "windowkit/DatePicker.h"
#include "windowkit/FormLayout.h"
#include "windowkit/RecordSave.h"
#include "windowkit/modGlobal.h"

namespace {

const QColor kRed(255, 0, 0);

ExpenseFieldsSetup addSetup() {
    return {QStringLiteral("Expenses"),
            4410,
            0,
            1275,
            QStringLiteral("Other Costs"),
            formlayout::font(QStringLiteral("Arial Black"), 8.25, true),
            kRed};
}

}  // namespace

frmAddExpenses::frmAddExpenses(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmAddExpenses"));
    m_fields = new ExpenseFields(this, addSetup());

    const QFont buttonFont = formlayout::font(QStringLiteral("Arial Black"), 9.75, true);
    using formlayout::twipsRect;
    cmdSave = m_fields->button("cmdSave", QStringLiteral("&Save"), twipsRect(2700, 3780, 1215, 480),
                               buttonFont);
    cmdClear = m_fields->button("cmdClear", QStringLiteral("&Clear"),
                                twipsRect(4680, 3780, 1215, 480), buttonFont);
    cmdExit = m_fields->button("cmdExit", QStringLiteral("e&Xit"), twipsRect(6660, 3780, 1215, 480),
                               buttonFont);
    connect(cmdSave, &QPushButton::clicked, this, &frmAddExpenses::cmdSave_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmAddExpenses::cmdClear_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmAddExpenses::cmdExit_Click);

    QList<QWidget*> order = m_fields->tabOrder();
    order << cmdSave << cmdClear << cmdExit;
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

    Form_Load();
    m_fields->cboBox->setFocus(Qt::OtherFocusReason);
}

void frmAddExpenses::Form_Load() {
    modGlobal::loadRecordWindow(this);
    m_fields->datBox->setDate(QDate::currentDate());
    m_fields->LoadCropList();
}

void frmAddExpenses::cmdSave_Click() {
    modGlobal::TrimTextBoxes(this);
    if (!m_fields->ValidateExpense()) return;
    const recordsave::Saved outcome = recordsave::storeNew(
        {QStringLiteral("EID-"), &crop::IFurrowmark::GetNewExpID, QStringLiteral("NewExpID")},
        [this](crop::IFurrowmark& store, const QString& number) {
            ExpenseRecordArrays arrays = m_fields->recordArrays(number);
            return store.AddExpenses(arrays.strText, arrays.sngmoney, arrays.datDate);
        },
        {QStringLiteral("New Expense Record Saved! ") + ui::crlf + ui::crlf +
             QStringLiteral("Do you want to add another Expense record? "),
         QStringLiteral("Expense Record was NOT Saved! ")});
    if (outcome == recordsave::Saved::Another) cmdClear_Click();
    if (outcome == recordsave::Saved::Done) cmdExit_Click();
}

void frmAddExpenses::cmdClear_Click() { m_fields->clear(); }

void frmAddExpenses::cmdExit_Click() { modGlobal::closeChildWindow(this); }
