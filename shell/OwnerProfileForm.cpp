/*
 * Builds the controls both owner-profile forms share on the given widget, and runs their Save. The
 * constructor lays out the title, then one label and line edit per kFieldTable entry, then the two
 * buttons, and wires Enter, the label highlight and the Tab order. OwnerProfileSetup picks the
 * title, the button row, where Tab reaches the farm name, the record number, the store member and
 * the after-save step. save() trims the boxes, runs ValidateProfile(), builds the owner record
 * array from the boxes and hands it to the store member, while setBoxText() fills a box from
 * stored data.
 */
#include "shell/OwnerProfileForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "platform/ui/MessageBox.h"
#include "store/RecordLayouts.h"
#include "windowkit/Colours.h"
#include "windowkit/EnterKeyChain.h"
#include "windowkit/FormLayout.h"
#include "windowkit/TextLimit.h"
#include "windowkit/modGlobal.h"

namespace {

// One row of the form: the label's caption, the typing limit, the box width, and the message shown
// when a required box is left empty.
struct Field {
    const char* caption;
    int maxLength;
    int width;            // twips
    const char* missing;  // nullptr: not required
    bool centred = false;
};

// Box i and label i come from entry i, in this order. The farm name is entry 7, and Email alone
// has no message, so only it may stay empty.
constexpr std::array<Field, OwnerProfileForm::kFields> kFieldTable{{
    {"Last Name", 35, 3495, "Last Name is missing! "},
    {"First Name", 35, 3495, "First Name is missing! "},
    {"Address", 35, 3495, "Address is missing! "},
    {"City", 35, 3495, "City Name is missing! "},
    {"State/Prov", 3, 615, "State/Prov is missing! ", true},
    {"Postal Code", 10, 2115, "Postal Code is missing! "},
    {"Email Address", 45, 3495, nullptr},
    {"Farm Name", 35, 3495, "Farm Name is missing! "},
}};

constexpr int kFarmName = 7;

using formlayout::kDarkBlue;
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);

using colours::setText;
using formlayout::arrayName;
using formlayout::font;
using formlayout::twipsRect;

}  // namespace

OwnerProfileForm::OwnerProfileForm(QWidget* form, OwnerProfileSetup setup)
    : QObject(form), m_form(form), m_setup(std::move(setup)) {
    colours::fix(form, Qt::white);
    form->setFont(font("Verdana", 9.75, false));
    form->setCursor(Qt::ArrowCursor);

    Label12 = new QLabel(m_setup.title, form);
    Label12->setObjectName(QStringLiteral("Label12"));
    Label12->setGeometry(twipsRect(120, 120, 5295, 435));
    Label12->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label12->setAlignment(Qt::AlignCenter);
    Label12->setFont(font("Arial", 14.25, true));
    setText(Label12, kDarkBlue);
    // The first-use form has no title bar: its heading is what a screen reader announces.
    form->setAccessibleName(m_setup.title);

    // Rows are 360 twips apart, starting at 600, so box 7 (Farm Name) sits at 600 + 360 × 7 = 3120
    // twips. Labels span 120 to 1875 twips and boxes start at 1920.
    for (int i = 0; i < kFields; ++i) {
        const Field& field = kFieldTable[static_cast<std::size_t>(i)];
        const int top = 600 + 360 * i;

        QLabel* label = new QLabel(QString::fromLatin1(field.caption), form);
        label->setObjectName(arrayName("lblData", i));
        label->setGeometry(twipsRect(120, top, 1755, 315));
        label->setFont(font("Arial", 9.75, true));
        setText(label, kDarkBlue);

        auto* box = new QLineEdit(form);
        box->setObjectName(arrayName("txtBox", i));
        box->setGeometry(twipsRect(1920, top, field.width, 315));
        textlimit::setLimit(box, field.maxLength);
        if (field.centred) box->setAlignment(Qt::AlignHCenter);
        label->setBuddy(box);

        lblData[static_cast<std::size_t>(i)] = label;
        txtBox[static_cast<std::size_t>(i)] = box;
    }

    const QFont buttonFont = font("Verdana", 9.75, true);
    cmdSave = formlayout::formButton(form, QStringLiteral("cmdSave"), QStringLiteral("&Save"),
                                     twipsRect(120, m_setup.buttonTop, 1215, 435), buttonFont);
    cmdExit = formlayout::formButton(form, QStringLiteral("cmdExit"), QStringLiteral("e&Xit"),
                                     twipsRect(4200, m_setup.buttonTop, 1215, 435), buttonFont);
    formlayout::onClick(cmdSave, [this] { save(); });

    // Enter moves from each box to the next, and from the last one, the farm name, to Save,
    // whatever the Tab order. Each label is paired with its box for the highlight, with the blue
    // and black colours.
    auto* keys = new EnterKeyChain(this);
    for (int i = 0; i < kFields; ++i) {
        const auto index = static_cast<std::size_t>(i);
        keys->link(txtBox[index], i + 1 < kFields ? static_cast<QWidget*>(txtBox[index + 1])
                                                  : static_cast<QWidget*>(cmdSave));
        keys->highlight(txtBox[index], lblData[index], {kBlue, kBlack, true});
    }

    // With farmNameLast the order is boxes 0 to 6, Save, Exit, then the farm name; otherwise it is
    // all eight boxes, then Save and Exit.
    QList<QWidget*> order;
    for (int i = 0; i < kFields; ++i)
        if (!(m_setup.farmNameLast && i == kFarmName)) order << txtBox[static_cast<std::size_t>(i)];
    order << cmdSave << cmdExit;
    if (m_setup.farmNameLast) order << txtBox[kFarmName];
    formlayout::setTabOrder(order);

    txtBox[0]->setFocus(Qt::OtherFocusReason);
}

// Checks the boxes in table order and stops at the first required one that is empty: it resets the
// pointer, shows that box's message, puts the focus in the box and returns false. Filled boxes and
// Email are passed over.
bool OwnerProfileForm::ValidateProfile() {
    for (int i = 0; i < kFields; ++i) {
        const Field& field = kFieldTable[static_cast<std::size_t>(i)];
        QLineEdit* box = txtBox[static_cast<std::size_t>(i)];
        if (!field.missing || !box->text().isEmpty()) continue;
        m_form->setCursor(Qt::ArrowCursor);
        ui::critical(QString::fromLatin1(field.missing));
        box->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void OwnerProfileForm::save() {
    modGlobal::TrimTextBoxes(m_form);
    // TrimTextBoxes runs on the form before the check, so the check and the record both see the
    // boxes as it leaves them.
    if (!ValidateProfile()) return;

    namespace Text = crop::OwnerText;
    // Elements with no box stay empty strings, except the full name, farm name and record number
    // set below.
    QStringList OwnerRecordArray(Text::kLength);
    // Boxes 0 to 6 hold the elements of the same places, the last name to the e-mail.
    for (int i = Text::LastName; i <= Text::Email; ++i)
        OwnerRecordArray[i] = txtBox[static_cast<std::size_t>(i)]->text();
    // The full name is the first name, a space, then the last name: "Ann" and "Lee" give "Ann
    // Lee".
    OwnerRecordArray[Text::FullName] =
        OwnerRecordArray[Text::FirstName] + QLatin1Char(' ') + OwnerRecordArray[Text::LastName];
    OwnerRecordArray[Text::FarmName] = txtBox[kFarmName]->text();
    OwnerRecordArray[Text::RecordNumber] = m_setup.ownerId;

    // With no record store or no store member, nothing is stored and the failure message shows.
    bool stored = false;
    if (modGlobal::objRecordStore && m_setup.store)
        stored = ((*modGlobal::objRecordStore).*m_setup.store)(OwnerRecordArray);
    // As typed: the store has doubled the quotes of its array elements.
    modGlobal::strFarmName = txtBox[kFarmName]->text();

    // The after-save step runs only after a stored record.
    if (stored) {
        ui::exclamation(QStringLiteral("Profile Information Saved! "),
                        QStringLiteral("Record Saved Successfully"));
        if (m_setup.saved) m_setup.saved();
    } else {
        ui::critical(QStringLiteral("Profile Record was NOT Saved! "));
    }
}

// The field's own typing limit goes with the text to setStoredText.
void OwnerProfileForm::setBoxText(int index, const QString& text) {
    formlayout::setStoredText(txtBox[static_cast<std::size_t>(index)], text,
                              kFieldTable[static_cast<std::size_t>(index)].maxLength);
}
