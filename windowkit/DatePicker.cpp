#include "windowkit/DatePicker.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <optional>
#include <utility>

#include "platform/Text.h"
#include "windowkit/Colours.h"
#include "windowkit/Dates.h"

namespace {

// The earliest day a QDateEdit takes at all.
const QDate kEarliestShown(100, 1, 1);

// The placeholder's colour as it shows on the box's background (it is often half
// transparent), moved toward the text's until small text can be read in it: the
// placeholder colour of many styles is too pale for that.
QColor readableMutedText(const QPalette& palette) {
    const QColor base = palette.color(QPalette::Base);
    const QColor placeholder = palette.color(QPalette::PlaceholderText);
    const QColor muted = colours::mixed(base, placeholder, placeholder.alphaF());
    return colours::readable(muted, base, palette.color(QPalette::Text));
}

// F4, Alt+Down and Alt+Up open and close the calendar.
bool togglesCalendar(const QKeyEvent* key) {
    const bool alt = key->modifiers() & Qt::AltModifier;
    return (key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier) ||
           ((key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) && alt);
}

// The day a text typed or pasted into the picker names, read whole: every kind of white
// space around it dropped (a spreadsheet's cell ends in a line break), then as dates::read
// reads a stored date.
std::optional<QDate> dayOf(const QString& text) {
    const std::optional<QDateTime> read = dates::read(text.trimmed());
    if (!read) return std::nullopt;
    return read->date();
}

// The part of the date at `at` in `text`, counted from 0 as the display format's parts: the
// run of letters and digits that holds `at` or ends there; between two runs, the next.
int partAt(const QString& text, int at) {
    int part = -1;
    bool inRun = false;
    for (int i = 0; i < text.size(); ++i) {
        const bool letter = text.at(i).isLetterOrNumber();
        if (letter && !inRun) {
            ++part;
            if (at <= i) return std::max(part, 0);
        }
        inRun = letter;
        if (inRun && at == i + 1) return part;
    }
    return std::max(part, 0);
}

// Where the part `part` of `text` lies: its start and its length.
std::optional<std::pair<int, int>> partSpan(const QString& text, int part) {
    int found = -1;
    for (int i = 0; i < text.size(); ++i) {
        if (!text.at(i).isLetterOrNumber() || (i > 0 && text.at(i - 1).isLetterOrNumber()))
            continue;
        if (++found != part) continue;
        int end = i;
        while (end < text.size() && text.at(end).isLetterOrNumber()) ++end;
        return std::make_pair(i, end - i);
    }
    return std::nullopt;
}

// A step of one part of a date, as Qt steps it: each part within its own bounds (the day
// within its month, the month within its year), the day kept within the month reached; an
// invalid date where the part can't go that far.
QDate steppedDay(const QDate& day, QDateTimeEdit::Section part, int steps) {
    int year = day.year();
    int month = day.month();
    int dayOfMonth = day.day();
    switch (part) {
        case QDateTimeEdit::DaySection:
            dayOfMonth += steps;
            break;
        case QDateTimeEdit::MonthSection:
            month += steps;
            break;
        case QDateTimeEdit::YearSection:
            year += steps;
            break;
        default:
            return {};
    }
    if (month < 1 || month > 12 || year < 1) return {};
    const int days = QDate(year, month, 1).daysInMonth();
    if (part == QDateTimeEdit::DaySection && (dayOfMonth < 1 || dayOfMonth > days)) return {};
    return QDate(year, month, std::min(dayOfMonth, days));
}

}  // namespace

DatePicker::DatePicker(const QDate& date, QWidget* parent) : QDateEdit(date, parent) {
    setDisplayFormat(dates::shortFormat());
    setCalendarPopup(true);
    // Qt's editing by parts follows the text and the cursor through these two: it takes a
    // part-typed text as the date, and puts a text it can't read back to the last date. The
    // picker reads the text itself, whole, when the user leaves the box.
    disconnect(lineEdit(), &QLineEdit::textChanged, this, nullptr);
    disconnect(lineEdit(), &QLineEdit::cursorPositionChanged, this, nullptr);
    // The mark follows the text, whatever changed it: typing, pasting, deleting, Undo, a
    // step, the calendar.
    connect(lineEdit(), &QLineEdit::textChanged, this, &DatePicker::markStandingIn);
    connect(this, &QDateEdit::dateChanged, this, [this](const QDate& day) {
        keptInRange(day);
        markStandingIn();
    });
    QCalendarWidget* calendar = calendarWidget();
    calendar->installEventFilter(this);
    // The calendar's days take the keys while it is open.
    if (auto* days = calendar->findChild<QAbstractItemView*>()) days->installEventFilter(this);
    m_shownDay = date;
}

bool DatePicker::takes(const QDate& day) const {
    return day.isValid() && day <= maximumDate() && (day >= firstDay() || day == m_storedDay);
}

bool DatePicker::outsideRange(const QDate& day) const {
    return m_ownFirstDay && day < *m_ownFirstDay && day != m_storedDay;
}

bool DatePicker::keptInRange(const QDate& day) {
    if (!outsideRange(day)) {
        m_shownDay = day;
        return true;
    }
    // Forward from the stored day: the first day; any other way out of the range: back.
    const bool forward = m_shownDay < *m_ownFirstDay && day > m_shownDay;
    setDate(forward ? *m_ownFirstDay : m_shownDay);
    return false;
}

QValidator::State DatePicker::validate(QString& text, int& /*pos*/) const {
    // Every text stands while the user types; it is read whole when the user leaves the box.
    const std::optional<QDate> day = dayOf(text);
    return day && takes(*day) ? QValidator::Acceptable : QValidator::Intermediate;
}

void DatePicker::fixup(QString& /*text*/) const {
    // Qt's correction would put a part-typed date in place of what the user typed.
}

std::optional<QDate> DatePicker::typedDay() const {
    // The picker's own writing of its day names that day, whatever the locale's form is now.
    const QString text = lineEdit()->text();
    if (text == textFromDateTime(dateTime())) return date();
    return dayOf(text);
}

void DatePicker::takeText() {
    if (lineEdit()->text() == textFromDateTime(dateTime())) return;
    // The same day in another spelling ("5/20/24") is shown as the picker writes it too.
    if (const std::optional<QDate> day = typedDay(); day && takes(*day)) setDate(*day);
}

void DatePicker::focusInEvent(QFocusEvent* event) {
    // Qt writes the shown day over what the user left in the box, and selects one part.
    const QString left = lineEdit()->text();
    QDateEdit::focusInEvent(event);
    if (lineEdit()->text() != left) {
        const QSignalBlocker quiet(lineEdit());
        lineEdit()->setText(left);
    }
    markStandingIn();
    // Entered as every other box is: its whole text selected, so that typing replaces it.
    switch (event->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
        case Qt::OtherFocusReason:
            lineEdit()->selectAll();
            break;
        default:
            break;
    }
}

void DatePicker::focusOutEvent(QFocusEvent* event) {
    // A pop-up (the calendar, the context menu) takes the keys for a moment only: the user
    // has not left the box.
    if (event->reason() != Qt::PopupFocusReason) takeText();
    const QString left = lineEdit()->text();
    // Qt writes the shown day back over any text; a text the picker can't take stays as
    // the user left it, for the save to refuse.
    QDateEdit::focusOutEvent(event);
    if (lineEdit()->text() != left) {
        const QSignalBlocker quiet(lineEdit());
        lineEdit()->setText(left);
    }
    markStandingIn();
}

void DatePicker::showStored(const QVariant& stored) {
    restoreRange();
    const std::optional<QDateTime> read = dates::read(stored);
    const QDate day = read ? read->date() : QDate();
    const bool shown = day.isValid() && day >= kEarliestShown && day <= maximumDate();
    if (shown && day < minimumDate()) {
        m_ownFirstDay = minimumDate();
        setMinimumDate(day);
    }
    m_storedDay = shown ? std::optional<QDate>(day) : std::nullopt;
    m_dayShownForStored = shown ? day : dates::today();
    setDate(*m_dayShownForStored);
    markStandingIn();
}

void DatePicker::showToday() {
    restoreRange();
    m_storedDay.reset();
    m_dayShownForStored.reset();
    setDate(dates::today());
    markStandingIn();
}

std::optional<QDateTime> DatePicker::storeDate() const {
    const std::optional<QDate> day = typedDay();
    // While the text names the day shown for the stored value, the stored value goes back
    // as it is, whatever its spelling, none included: the store keeps it for no date. The
    // way to it (untouched, undone, the calendar closed on it, typed again) does not count.
    if (m_dayShownForStored && day == m_dayShownForStored) return QDateTime();
    if (!day || !takes(*day)) return std::nullopt;
    return dates::forStore(*day);
}

QDateTime DatePicker::checkedStoreDate() const {
    return storeDate().value_or(dates::forStore(date()));
}

QString DatePicker::refusal() const {
    const QString text = lineEdit()->text().trimmed();
    const std::optional<QDate> day = typedDay();
    QString what;
    if (text.isEmpty())
        what = QStringLiteral("No date is given.");
    else if (!day)
        what = QStringLiteral("\"%1\" is not a date.").arg(platform::visibleControls(text));
    else
        what = QStringLiteral("%1 is not a date that can be saved.").arg(dates::shortText(*day));
    const QString stored =
        m_storedDay && *m_storedDay < firstDay()
            ? QStringLiteral(", or the stored date %1,").arg(dates::shortText(*m_storedDay))
            : QStringLiteral(",");
    return what + QStringLiteral(" Type a date from %1 to %2%3 or choose one from the calendar. ")
                      .arg(dates::shortText(firstDay()), dates::shortText(maximumDate()), stored);
}

void DatePicker::markStandingIn() {
    const bool standsIn = m_dayShownForStored && !m_storedDay && typedDay() == m_dayShownForStored;
    if (standsIn == m_standsIn) return;
    m_standsIn = standsIn;
    // Told apart by more than its colour, in a colour that small text can be read in.
    QPalette colours;  // the inherited colours
    if (standsIn) {
        colours = palette();
        colours.setColor(QPalette::Text, readableMutedText(colours));
    }
    setPalette(colours);
    QFont letters = font();
    letters.setItalic(standsIn);
    setFont(letters);
    setAccessibleDescription(standsIn ? QStringLiteral("Not the stored date") : QString());
}

void DatePicker::restoreRange() {
    if (!m_ownFirstDay) return;
    setMinimumDate(*m_ownFirstDay);
    m_ownFirstDay.reset();
}

QAbstractSpinBox::StepEnabled DatePicker::stepEnabled() const {
    // stepBy decides, from the part under the cursor, which Qt follows only through its own
    // editing by parts.
    if (isReadOnly()) return StepNone;
    return StepUpEnabled | StepDownEnabled;
}

void DatePicker::stepBy(int steps) {
    const QLineEdit* line = lineEdit();
    const int part = partAt(
        line->text(), line->hasSelectedText() ? line->selectionStart() : line->cursorPosition());
    takeText();
    // From a text the picker can't take, the step goes from the day shown before it.
    const QDate from = date();
    const QDate to = steppedDay(from, part < sectionCount() ? sectionAt(part) : NoSection, steps);
    setDate(to.isValid() && to >= minimumDate() && to <= maximumDate() ? to : from);
    markStandingIn();
    // The part stepped stays selected, for the next step.
    const std::optional<std::pair<int, int>> stepped = partSpan(line->text(), part);
    if (stepped) lineEdit()->setSelection(stepped->first, stepped->second);
}

QRect DatePicker::arrow() const {
    QStyleOptionComboBox box;
    box.initFrom(this);
    box.editable = true;
    box.subControls = QStyle::SC_All;
    return style()->subControlRect(QStyle::CC_ComboBox, &box, QStyle::SC_ComboBoxArrow, this);
}

void DatePicker::openCalendar() {
    // Qt opens its calendar only from a press on the arrow; this is that press.
    const QPoint centre = arrow().center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, mapToGlobal(centre), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QDateEdit::mousePressEvent(&press);
}

void DatePicker::mousePressEvent(QMouseEvent* event) {
    // Only the arrow opens the calendar. Qt takes a press anywhere else on the box (its
    // frame beside the text) for the down button of a spin box, which would step the date.
    if (event->button() == Qt::LeftButton && !arrow().contains(event->position().toPoint())) {
        event->accept();
        return;
    }
    // The calendar opens on the day typed.
    if (event->button() == Qt::LeftButton) takeText();
    QDateEdit::mousePressEvent(event);
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched != this &&
        togglesCalendar(static_cast<QKeyEvent*>(event))) {
        // The key that opened the calendar closes it, keeping the day moved to.
        calendarWidget()->window()->close();
        return true;
    }
    if (watched == calendarWidget()) {
        if (event->type() == QEvent::Show) {
            m_dayBeforeCalendar = date();
            m_textBeforeCalendar = lineEdit()->text();
        } else if (event->type() == QEvent::KeyPress &&
                   static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // Qt keeps the day the user moved to; Escape closes without a change, also to
            // a text the picker could not take.
            setDate(m_dayBeforeCalendar);
            if (lineEdit()->text() != m_textBeforeCalendar) {
                const QSignalBlocker quiet(lineEdit());
                lineEdit()->setText(m_textBeforeCalendar);
            }
            markStandingIn();
        }
    }
    return QDateEdit::eventFilter(watched, event);
}

void DatePicker::keyPressEvent(QKeyEvent* event) {
    if (togglesCalendar(event)) {
        event->accept();
        takeText();
        openCalendar();
        return;
    }
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            takeText();
            // As Qt's box: the key goes on to the form, which does nothing with it.
            event->ignore();
            return;
        default: {
            // Typed at the start of a day as the picker writes it, a new date is written.
            const QString typed = event->text();
            const bool writes =
                !typed.isEmpty() && !typed.at(0).isSpace() &&
                typed.at(0).category() != QChar::Other_Control &&
                !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
            QLineEdit* line = lineEdit();
            if (writes && !line->hasSelectedText() && line->cursorPosition() == 0 &&
                line->text() == textFromDateTime(dateTime()))
                line->selectAll();
            break;
        }
    }
    // The line edit's own editing and Qt's steps, without QDateTimeEdit's editing by parts,
    // which would move a typed separator on to the next part and select it.
    QAbstractSpinBox::keyPressEvent(event);
}

bool DatePicker::event(QEvent* event) {
    // Tab itself, not QDateTimeEdit's move between the date's parts.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const bool back =
                key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            QAbstractSpinBox::focusNextPrevChild(!back);
            return true;
        }
    }
    return QDateEdit::event(event);
}
