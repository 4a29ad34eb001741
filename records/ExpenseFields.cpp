/*
 * Builds the input fields that the add and edit expense windows share, on a form the window passes
 * in, and turns those fields into checks and store arrays. The constructor places a title, a crop
 * combo box, a date picker, eleven line edits and a notes box. Every field row is moved down by
 * the setup's topTwips, and the Enter key is chained through the fields. The window then calls
 * addCommands to add its buttons and set the Tab order, and then load to fill the lists.
 * kCostTable drives the cost rows, so cost i is always paired with txtBox i + 1 in the captions,
 * the checks, the stored amounts and costColumn.
 */
#include "records/ExpenseFields.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

#include "windowkit/Colours.h"
#include "windowkit/DatePicker.h"
#include "windowkit/Dates.h"
#include "windowkit/EnterKeyChain.h"
#include "windowkit/FormLayout.h"
#include "windowkit/NotesBox.h"
#include "windowkit/NumberBox.h"
#include "windowkit/Numbers.h"
#include "windowkit/PickList.h"
#include "windowkit/TextLimit.h"
#include "windowkit/Validation.h"
#include "windowkit/modGlobal.h"

namespace {

// One cost row: the object name of its caption label, its caption, the message shown when its box
// does not read as an amount, and the tblExpense column it stands for.
struct Cost {
    const char* label;
    const char* caption;
    const char* invalid;
    const char* column;
};

// Entries run in screen order from the top. Entry i captions txtBox i + 1 and fills sngmoney at
// ExpenseAmount::Seed + i, so reordering the table moves captions, messages and stored amounts
// together. The last entry's caption is replaced by the setup's otherCostCaption.
constexpr std::array<Cost, ExpenseFields::kCosts> kCostTable{{
    {"Label22", "Seed Cost", "Seed cost amount contains invalid character(s)! ", "Seed"},
    {"Label21", "Chemical Cost", "Chemicals cost amount contains invalid character(s)! ", "Chem"},
    {"Label20", "Fertilizer Cost", "Fertilizer cost amount contains invalid character(s)! ",
     "Fert"},
    {"Label19", "Fuel Cost", "Fuel cost amount contains invalid character(s)! ", "Fuel"},
    {"Label18", "Labor Cost", "Labor cost amount contains invalid character(s)! ", "Labor"},
    {"Label17", "Maint. Cost", "Maintenance cost amount contains invalid character(s)! ", "Maint"},
    {"Label16", "Repairs Cost", "Repairs cost amount contains invalid character(s)! ", "Repairs"},
    {"Label15", "Utilities Cost", "Utilities cost amount contains invalid character(s)! ", "Utils"},
    {"Label14", "Parts Cost", "Parts cost amount contains invalid character(s)! ", "Parts"},
    {"Label9", "Other Costs", "Other cost amount contains invalid character(s)! ", "Other"},
}};

using formlayout::kDarkBlue;
// These two bounds form the date picker's allowed range.
const QDate kFirstDate(2007, 1, 1);
const QDate kLastDate(9999, 12, 31);

using formlayout::font;
using formlayout::twipsRect;

// Converts the Latin-1 object name so that the cost table's C strings can go straight to
// formlayout::fieldLabel.
QLabel* fieldLabel(QWidget* form, const char* name, const QString& caption, const QRect& place) {
    return formlayout::fieldLabel(form, QString::fromLatin1(name), caption, place);
}

// Gives the typing limit for a txtBox index: box 0, the field name, takes kFieldNameLength (35),
// and every cost box takes kCostLength (10). The same limit is used when a box is built and when
// setBoxText fills it.
int limitOf(int box) {
    return box == 0 ? ExpenseFields::kFieldNameLength : ExpenseFields::kCostLength;
}

}  // namespace

// cost must lie in 0 to kCosts - 1, because the table is indexed directly. The edit window's
// column loop passes exactly that range.
QString ExpenseFields::costColumn(int cost) {
    return QString::fromLatin1(kCostTable[static_cast<std::size_t>(cost)].column);
}

ExpenseFields::ExpenseFields(QWidget* form, const ExpenseFieldsSetup& setup)
    : QObject(form), m_form(form) {
    form->setObjectName(setup.name);
    // The height comes from the setup: 4410 in the add window and 6165 in the edit window, which
    // also holds a record list.
    formlayout::setUpFixedWindow(form, 8055, setup.heightTwips);

    Label1 = new QLabel(setup.title, form);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setGeometry(twipsRect(120, 120, 7815, 435));
    Label1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(font(QStringLiteral("Arial Black"), 14.25, true));
    colours::setText(Label1, kDarkBlue);

    // top moves every field row down. It is 0 in the add window and 1740 in the edit window, whose
    // list ends at 660 + 1635 = 2295, just above the crop row at 1740 + 660 = 2400.
    const int top = setup.topTwips;

    Label13 = fieldLabel(form, "Label13", QStringLiteral("Crop Name"),
                         twipsRect(120, top + 660, 1395, 315));
    cboBox = new QComboBox(form);
    cboBox->setObjectName(QStringLiteral("cboBox"));
    cboBox->setGeometry(twipsRect(1560, top + 660, 2595, 315));
    // Any crop may be typed; the list only offers names, and nothing typed joins it.
    cboBox->setEditable(true);
    cboBox->setInsertPolicy(QComboBox::NoInsert);
    cboBox->setCompleter(nullptr);
    textlimit::setLimit(cboBox);
    cboBox->setFont(font(QStringLiteral("Verdana"), 8.25, true));
    cboBox->setCursor(Qt::ArrowCursor);
    Label13->setBuddy(cboBox);

    Label12 = fieldLabel(form, "Label12", QStringLiteral("Expense Date"),
                         twipsRect(4200, top + 660, setup.dateLabelWidthTwips, 315));
    datBox = new DatePicker(dates::today(), form);
    datBox->setObjectName(QStringLiteral("datBox"));
    datBox->setGeometry(twipsRect(5580, top + 660, 2355, 315));
    datBox->setFont(font(QStringLiteral("Arial"), 8.25, true));
    datBox->setDateRange(kFirstDate, kLastDate);
    datBox->setDate(dates::today());
    Label12->setBuddy(datBox);

    Label10 = fieldLabel(form, "Label10", QStringLiteral("Field Name"),
                         twipsRect(120, top + 1020, 1395, 255));
    // Box 0 is the field name on its own row. Boxes 1 to 10 are the costs, stacked 300 twips apart
    // from top + 1320, so box 10 sits at top + 4020.
    for (int i = 0; i < kBoxes; ++i) {
        auto* box = new QLineEdit(form);
        box->setObjectName(formlayout::arrayName("txtBox", i));
        textlimit::setLimit(box, limitOf(i));
        if (i == 0) {
            box->setGeometry(twipsRect(1560, top + 1020, 2595, 255));
            box->setToolTip(QStringLiteral(" Field name or location "));
            Label10->setBuddy(box);
        } else {
            const int row = top + 1320 + 300 * (i - 1);
            box->setGeometry(twipsRect(1560, row, 1035, 255));
            box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Only the cost boxes get this keypad behaviour; the field name box is plain text.
            numberbox::typeDecimalMarkFromKeypad(box);
            const Cost& cost = kCostTable[static_cast<std::size_t>(i - 1)];
            // Only the last box (i == 10) takes its caption from the setup: "Other Costs" in the
            // add window and "Other Cost" in the edit window.
            const QString caption =
                i == kBoxes - 1 ? setup.otherCostCaption : QString::fromLatin1(cost.caption);
            QLabel* label = fieldLabel(form, cost.label, caption, twipsRect(120, row, 1395, 255));
            label->setBuddy(box);
            // costLabels is indexed by cost, so it runs one behind the box index.
            costLabels[static_cast<std::size_t>(i - 1)] = label;
        }
        txtBox[static_cast<std::size_t>(i)] = box;
    }

    lblNotes = new QLabel(QStringLiteral("Notes"), form);
    lblNotes->setObjectName(QStringLiteral("lblNotes"));
    lblNotes->setTextFormat(Qt::PlainText);
    // The notes start on the first cost's row and lie to the right of the cost boxes, which end at
    // 1560 + 1035 = 2595.
    lblNotes->setGeometry(twipsRect(2640, top + 1320, 5295, 255));
    lblNotes->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblNotes->setAlignment(Qt::AlignCenter);
    lblNotes->setFont(setup.notesLabelFont);
    colours::setText(lblNotes, kDarkBlue);

    rtBox = new NotesBox(kNotesLength, form);
    rtBox->setObjectName(QStringLiteral("rtBox"));
    rtBox->setGeometry(twipsRect(2640, top + 1620, 5295, 1155));
    rtBox->setFont(font(QStringLiteral("Verdana"), 8.25, true));
    rtBox->setToolTip(QStringLiteral(" Miscellaneous notes.  250 characters max! "));
    lblNotes->setBuddy(rtBox);

    // Enter moves from the crop box to the date, and along the boxes to the notes; it
    // leaves neither the date nor the notes, where it starts a new line.
    auto* keys = new EnterKeyChain(this);
    keys->link(cboBox, datBox);
    QList<QWidget*> boxes;
    // The Enter chain runs through the field name, then the ten costs in box order, then the
    // notes.
    for (QLineEdit* box : txtBox) boxes << box;
    boxes << rtBox;
    keys->chain(boxes);
    // While the notes box has the focus, lblNotes shows setup.notesFocused: red in the add window
    // and blue in the edit window.
    keys->highlight(rtBox, lblNotes, {setup.notesFocused, Qt::black, false});
}

// Builds the buttons on m_form and gives them the arrow cursor. Tab then runs crop, date, field
// name, costs, notes, the buttons and finally last.
void ExpenseFields::addCommands(const QFont& font, const std::vector<formlayout::Command>& commands,
                                QWidget* last) {
    const QList<QWidget*> buttons = formlayout::commandButtons(m_form, font, commands);
    for (QWidget* button : buttons) button->setCursor(Qt::ArrowCursor);
    QList<QWidget*> order{cboBox, datBox};
    for (QLineEdit* box : txtBox) order << box;
    order << rtBox << buttons;
    // last is optional. The add window passes none; the edit window passes its record list, so Tab
    // goes on from the buttons to the list.
    if (last) order << last;
    formlayout::setTabOrder(order);
}

// loadRecordWindow runs first, giving the window its record store before either list reads from
// it. The date is reset to today on every load.
bool ExpenseFields::load(const std::function<bool()>& fillList) {
    modGlobal::loadRecordWindow(m_form);
    datBox->setDate(dates::today());
    // An empty fillList counts as read.
    const bool listRead = !fillList || fillList();
    // This is kept out of the && so that the crop list is still filled when fillList returns
    // false.
    const bool cropsRead = LoadCropList();
    cboBox->setFocus(Qt::OtherFocusReason);
    return listRead && cropsRead;
}

bool ExpenseFields::LoadCropList() {
    return picklist::fill(cboBox, &crop::IFurrowmark::LoadCrop, QStringLiteral("CropType"));
}

// Builds the checks in screen order: the crop and the field name must be present, each cost box
// must read as an amount, and the date must not be later than today.
std::vector<validation::Check> ExpenseFields::checks() const {
    std::vector<validation::Check> checks{
        validation::missing(cboBox, QStringLiteral("Crop Name is missing! ")),
        validation::missing(txtBox[0], QStringLiteral("Field Name is missing! ")),
    };
    // Box i + 1 is paired with cost i's own message.
    for (int i = 0; i < kCosts; ++i)
        checks.push_back(validation::notAmount(
            txtBox[static_cast<std::size_t>(i + 1)],
            QString::fromLatin1(kCostTable[static_cast<std::size_t>(i)].invalid)));
    checks.push_back(validation::laterThanToday(
        datBox, QStringLiteral("The Expense Date is later than current date! ")));
    checks.push_back(validation::storedDateNotKept(datBox));
    return checks;
}

ExpenseRecordArrays ExpenseFields::recordArrays(const QString& recordNumber) const {
    namespace Text = crop::ExpenseText;
    // strText positions not set below stay empty strings. sngmoney starts as all zeros, so any
    // amount position outside the costs stays 0.
    ExpenseRecordArrays arrays;
    arrays.strText = QStringList(Text::kLength);
    arrays.strText[Text::RecordNumber] = recordNumber;
    arrays.strText[Text::Crop] = cboBox->currentText();
    arrays.strText[Text::FieldName] = txtBox[0]->text();
    arrays.strText[Text::Notes] = rtBox->notes();
    arrays.sngmoney.assign(crop::ExpenseAmount::kLength, 0.0);
    // An empty cost is stored as 0; the checks have refused every other text that
    // does not read as an amount. Cost box i + 1 holds amount i.
    for (int i = 0; i < kCosts; ++i)
        arrays.sngmoney[static_cast<std::size_t>(crop::ExpenseAmount::Seed + i)] =
            formlayout::amountToStore(txtBox[static_cast<std::size_t>(i + 1)]).value_or(0.0);
    arrays.datDate = datBox->checkedStoreDate();
    return arrays;
}

// Each box is emptied through setBoxText with its own limit. The date goes back to today, the
// notes are cleared, and the crop box shows no text.
void ExpenseFields::clear() {
    for (int i = 0; i < kBoxes; ++i) setBoxText(i, QString());
    datBox->showToday();
    rtBox->clear();
    formlayout::setStoredText(cboBox, {});
}

// index is the box index (1 to 10), not the cost index. The box's limit kCostLength is passed
// along with the listed and stored values.
void ExpenseFields::setCostAmount(int index, const QString& listed, const QVariant& stored) {
    formlayout::setStoredAmount(txtBox[static_cast<std::size_t>(index)], listed, stored,
                                kCostLength);
}

void ExpenseFields::setBoxText(int index, const QString& text) {
    formlayout::setStoredText(txtBox[static_cast<std::size_t>(index)], text, limitOf(index));
}
