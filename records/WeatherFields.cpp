/*
 * Builds the weather observation fields that both weather windows share, on a form, and maps them
 * to the store's weather record. The constructor places a date picker, four line edits, three
 * combo lists and a notes box on rows moved down by shift. It then captions them, chains Enter
 * through them and records in m_rowFields which list cell each field shows. show resets the fields
 * and lets m_rowFields fill them from a listed row. checks, recordArray and date turn the fields
 * back into what the store takes. setUpWeatherWindow sets the window's size and title, and the add
 * window calls it before building the fields.
 */
#include "records/WeatherFields.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

#include "store/RecordLayouts.h"
#include "windowkit/DatePicker.h"
#include "windowkit/Dates.h"
#include "windowkit/EnterKeyChain.h"
#include "windowkit/FormLayout.h"
#include "windowkit/NotesBox.h"
#include "windowkit/NumberBox.h"
#include "windowkit/TextLimit.h"

namespace {

using formlayout::arrayName;
using formlayout::font;
using formlayout::twipsRect;

const QDate kEarliest(2007, 1, 1);
const QDate kLatest(9999, 12, 31);
// The notes box is capped at this many characters.
constexpr int kNotesLimit = 254;
// Of txtBox(0) to txtBox(3): the temperatures, the wind speed, the barometer reading.
constexpr std::array<int, 4> kTypingLimits{3, 3, 3, 35};

namespace Column = crop::WeatherColumn;
namespace Text = crop::WeatherText;

// Converts the Latin-1 name and caption for formlayout::fieldLabel.
QLabel* newLabel(const char* name, const char* caption, const QRect& place, QWidget* form) {
    return formlayout::fieldLabel(form, QString::fromLatin1(name), QString::fromLatin1(caption),
                                  place);
}

// A field's caption on its row, bordered, named for the screen reader.
void caption(const char* name, const char* text, int top, QWidget* field, QWidget* form) {
    // Every caption sits at x 120 and is 1995 twips wide, ending at 2115. Each field at x 2160
    // therefore sits just to the right of its caption.
    QLabel* label = newLabel(name, text, twipsRect(120, top, 1995, 315), form);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setBuddy(field);
}

// The box is named cboBox(index), and typed makes it editable. The items are fixed here, and index
// -1 leaves a new list showing no choice until one is picked.
QComboBox* newList(int index, const QStringList& items, bool typed, int top, QWidget* form) {
    auto* box = new QComboBox(form);
    box->setObjectName(arrayName("cboBox", index));
    box->setGeometry(twipsRect(2160, top, 2295, 315));
    box->setFont(font(QStringLiteral("Verdana"), 8.25, true));
    box->setEditable(typed);
    if (typed) {
        // What is typed stays as typed: no completion, nothing added to the list.
        box->setCompleter(nullptr);
        box->setInsertPolicy(QComboBox::NoInsert);
        textlimit::setLimit(box);
    }
    box->addItems(items);
    box->setCurrentIndex(-1);
    return box;
}

// An exact, case-sensitive match selects that item. A miss in the fixed wind-direction list gives
// index -1, so that box shows nothing.
void pick(QComboBox* box, const QString& text) {
    const int item = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A typed condition that is not one of the items is shown as typed, whole.
    if (item < 0 && box->isEditable())
        formlayout::setStoredText(box, text);
    else
        box->setCurrentIndex(item);
}

}  // namespace

WeatherFields::WeatherFields(QWidget* form, int shift, int notesHeight) : QObject(form) {
    const auto row = [shift](int top) { return top + shift; };

    datBox = new DatePicker(dates::today(), form);
    datBox->setObjectName(QStringLiteral("datBox"));
    datBox->setGeometry(twipsRect(2160, row(600), 2295, 315));
    datBox->setFont(font(QStringLiteral("Arial"), 9.75, true));
    datBox->setDateRange(kEarliest, kLatest);

    // Builds txtBox(index) at x 2160 on its shifted row with its limit from kTypingLimits. It
    // stores the box before returning it, so the caller can chain one more setting.
    const auto textBox = [&](int index, int top, int width) {
        auto* box = new QLineEdit(form);
        box->setObjectName(arrayName("txtBox", index));
        box->setGeometry(twipsRect(2160, row(top), width, 315));
        textlimit::setLimit(box, kTypingLimits[static_cast<std::size_t>(index)]);
        box->setCursor(Qt::IBeamCursor);
        txtBox[static_cast<std::size_t>(index)] = box;
        return box;
    };
    // The temperatures and the wind speed are 735 twips wide. The barometer reading spans the same
    // 2295 twips as the lists.
    textBox(0, 960, 735)->setAlignment(Qt::AlignHCenter);
    textBox(1, 1320, 735)->setAlignment(Qt::AlignHCenter);
    textBox(2, 2040, 735)->setToolTip(QStringLiteral(" Average wind speed for the day "));
    textBox(3, 2760, 2295);
    // The temperatures and the wind speed are numbers; the barometer reading is a text.
    for (int i = 0; i < 3; ++i)
        numberbox::typeDecimalMarkFromKeypad(txtBox[static_cast<std::size_t>(i)]);

    // Wind direction is the only fixed list (typed false), so only its eight directions can be
    // chosen. The sky and general condition lists also accept typed text.
    cboBox[0] =
        newList(0,
                {QStringLiteral("South"), QStringLiteral("Southeast"), QStringLiteral("Southwest"),
                 QStringLiteral("North"), QStringLiteral("Northeast"), QStringLiteral("Northwest"),
                 QStringLiteral("East"), QStringLiteral("West")},
                false, row(1680), form);
    cboBox[1] = newList(1,
                        {QStringLiteral("Clear"), QStringLiteral("Cloudy"),
                         QStringLiteral("Partly Cloudy"), QStringLiteral("Overcast")},
                        true, row(2400), form);
    cboBox[2] =
        newList(2,
                {QStringLiteral("Dry"), QStringLiteral("Humid"), QStringLiteral("Rain - Heavy"),
                 QStringLiteral("Rain - Light"), QStringLiteral("Rain - Medium"),
                 QStringLiteral("Sleet"), QStringLiteral("Snow"), QStringLiteral("Stormy")},
                true, row(3120), form);
    cboBox[2]->setToolTip(QStringLiteral(" General conditions for the day "));

    rtBox = new NotesBox(kNotesLimit, form);
    rtBox->setObjectName(QStringLiteral("rtBox"));
    rtBox->setGeometry(twipsRect(120, row(3840), 4335, notesHeight));
    rtBox->setFont(font(QStringLiteral("Verdana"), 8.25, true));
    rtBox->setToolTip(QStringLiteral(" Miscellaneous notes.  max lenght = 250 characters! "));

    caption("Label11", " Date", row(600), datBox, form);
    caption("Label10", " Low Temperature", row(960), txtBox[0], form);
    caption("Label4", " High Temperature", row(1320), txtBox[1], form);
    caption("Label9", " Wind Direction", row(1680), cboBox[0], form);
    caption("Label8", " Avg. Wind Speed", row(2040), txtBox[2], form);
    caption("Label7", " Sky Condition", row(2400), cboBox[1], form);
    caption("Label5", " Barometer Reading", row(2760), txtBox[3], form);
    caption("Label3", " General Conditions", row(3120), cboBox[2], form);
    // Unit labels stand at x 2940, to the right of the narrow boxes, 60 twips below each box's row
    // top.
    newLabel("Label12", "Farenheight", twipsRect(2940, row(1020), 1455, 255), form);
    newLabel("Label13", "Farenheight", twipsRect(2940, row(1380), 1455, 255), form);
    newLabel("Label6", "MPH", twipsRect(2940, row(2100), 495, 255), form);
    QLabel* notes = newLabel("Label2", "Notes", twipsRect(120, row(3480), 4335, 315), form);
    notes->setFrameStyle(QFrame::Box | QFrame::Plain);
    notes->setAlignment(Qt::AlignCenter);
    notes->setFont(font(QStringLiteral("Arial Black"), 8.25, false));
    notes->setBuddy(rtBox);

    // The date picker has no Enter key of its own; Enter in the notes starts a new line.
    (new EnterKeyChain(this))
        ->chain(
            {txtBox[0], txtBox[1], cboBox[0], txtBox[2], cboBox[1], txtBox[3], cboBox[2], rtBox});

    // For show, the date and the notes use their own helpers. The four boxes go through showStored
    // and the three lists through pick.
    m_rowFields.date(Column::Date, datBox);
    const std::array<int, 4> boxColumns{Column::LowTemp, Column::HighTemp, Column::WindSpeed,
                                        Column::Barometer};
    for (int i = 0; i < 4; ++i)
        m_rowFields.add(boxColumns[static_cast<std::size_t>(i)],
                        [this, i](const ListRow& row, int cell) { showStored(i, row.text(cell)); });
    const std::array<int, 3> listColumns{Column::WindDir, Column::Sky, Column::Conditions};
    for (std::size_t i = 0; i < 3; ++i)
        m_rowFields.add(listColumns[i], [box = cboBox[i]](const ListRow& row, int cell) {
            pick(box, row.text(cell));
        });
    m_rowFields.notes(Column::Notes, rtBox);
}

// Used by both the row callbacks and clear, so both pass each box's kTypingLimits entry.
void WeatherFields::showStored(int index, const QString& text) {
    const auto i = static_cast<std::size_t>(index);
    formlayout::setStoredText(txtBox[i], text, kTypingLimits[i]);
}

// Tab starts at the date picker, unlike the Enter chain, which starts at the low temperature. The
// window appends its buttons to this list.
QList<QWidget*> WeatherFields::tabOrder() const {
    return {datBox,    txtBox[0], txtBox[1], cboBox[0], txtBox[2],
            cboBox[1], txtBox[3], cboBox[2], rtBox};
}

// The date checks come first. The lists are checked only for presence, and the barometer reading
// has no check, so it may be stored empty.
std::vector<validation::Check> WeatherFields::checks() const {
    using namespace validation;
    return {
        laterThanToday(datBox, QStringLiteral("Selected date is later than current date ")),
        storedDateNotKept(datBox),
        missing(txtBox[0], QStringLiteral("Low Temperature is missing! ")),
        notNumber(txtBox[0], QStringLiteral("Low Temperature must be a number! ")),
        missing(txtBox[1], QStringLiteral("High Temperature is missing! ")),
        notNumber(txtBox[1], QStringLiteral("High Temperature must be a number! ")),
        missing(cboBox[0], QStringLiteral("Wind Direction is missing! ")),
        missing(txtBox[2], QStringLiteral("Wind Speed is missing! ")),
        notNumber(txtBox[2], QStringLiteral("Wind Speed must be a number! ")),
        missing(cboBox[1], QStringLiteral("Sky Condition is missing! ")),
        missing(cboBox[2], QStringLiteral("General Condition is missing! ")),
    };
}

QStringList WeatherFields::recordArray(const QString& number) const {
    // The numbers go as typed: the store keeps every weather value as text.
    QStringList array(Text::kLength);
    // Positions that are not set here stay empty strings.
    array[Text::RecordNumber] = number;
    array[Text::LowTemp] = txtBox[0]->text();
    array[Text::HighTemp] = txtBox[1]->text();
    // With no item chosen, the fixed wind-direction list gives an empty text. The editable lists
    // give their text as typed.
    array[Text::WindDir] = cboBox[0]->currentText();
    array[Text::WindSpeed] = txtBox[2]->text();
    array[Text::Sky] = cboBox[1]->currentText();
    array[Text::Barometer] = txtBox[3]->text();
    array[Text::Conditions] = cboBox[2]->currentText();
    array[Text::Notes] = rtBox->notes();
    return array;
}

QDateTime WeatherFields::date() const { return datBox->checkedStoreDate(); }

// The editable lists get an empty edit text. The fixed list has no edit text, so it is reset to no
// item instead.
void WeatherFields::clear() {
    for (int i = 0; i < 4; ++i) showStored(i, {});
    for (QComboBox* box : cboBox) {
        if (box->isEditable())
            formlayout::setStoredText(box, {});
        else
            box->setCurrentIndex(-1);
    }
    datBox->showToday();
}

void WeatherFields::show(const ListRow& row) {
    // Nothing of the observation shown before may stay behind.
    clear();
    // clear leaves the notes alone, so they are emptied here before m_rowFields fills the fields
    // from row.
    rtBox->clear();
    m_rowFields.show(row);
}

// Returns the title label so the window can keep it. The title spans 120 to 4455 twips, leaving a
// 120-twip margin in the 4575-twip width.
QLabel* setUpWeatherWindow(QWidget* form, const char* name, int heightTwips,
                           const QFont& titleFont) {
    form->setObjectName(QString::fromLatin1(name));
    formlayout::setUpFixedWindow(form, 4575, heightTwips);
    QLabel* title =
        newLabel("Label1", "Weather Observations", twipsRect(120, 120, 4335, 435), form);
    title->setFrameStyle(QFrame::Box | QFrame::Plain);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(titleFont);
    return title;
}
