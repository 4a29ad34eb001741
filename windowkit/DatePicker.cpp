#include "windowkit/DatePicker.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <cmath>
#include <optional>

#include "windowkit/Dates.h"

namespace {

// The earliest day a QDateEdit takes at all.
const QDate kEarliestShown(100, 1, 1);

// What small text needs against its background.
constexpr double kReadableContrast = 4.5;

double luminance(const QColor& colour) {
    const auto linear = [](float value) {
        return value <= 0.04045F ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double contrast(const QColor& one, const QColor& other) {
    const double a = luminance(one) + 0.05;
    const double b = luminance(other) + 0.05;
    return a > b ? a / b : b / a;
}

QColor mixed(const QColor& from, const QColor& to, float share) {
    const auto part = [share](float a, float b) { return a + (b - a) * share; };
    return QColor::fromRgbF(part(from.redF(), to.redF()), part(from.greenF(), to.greenF()),
                            part(from.blueF(), to.blueF()));
}

// The placeholder's colour as it shows on the box's background (it is often half
// transparent), moved toward the text's until small text can be read in it: the
// placeholder colour of many styles is too pale for that.
QColor readableMutedText(const QPalette& colours) {
    const QColor base = colours.color(QPalette::Base);
    const QColor placeholder = colours.color(QPalette::PlaceholderText);
    const QColor muted = mixed(base, placeholder, placeholder.alphaF());
    const QColor text = colours.color(QPalette::Text);
    QColor shown = muted;
    for (int step = 1; step <= 10 && contrast(shown, base) < kReadableContrast; ++step)
        shown = mixed(muted, text, static_cast<float>(step) / 10.0F);
    return shown;
}

// F4, Alt+Down and Alt+Up open and close the calendar.
bool togglesCalendar(const QKeyEvent* key) {
    const bool alt = key->modifiers() & Qt::AltModifier;
    return (key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier) ||
           ((key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) && alt);
}

// A day as a spreadsheet's cell or another box gives it when copied: with blanks or a line
// break around it, or as yyyy-MM-dd. None for a text as the picker itself writes it.
std::optional<QDate> pastedDay(const QString& text) {
    static const QRegularExpression isoDay(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    // Every kind of white space: a line break is as much the cell's end as a blank.
    const QString trimmed = text.trimmed();
    const bool iso = isoDay.match(trimmed).hasMatch();
    if (trimmed.isEmpty() || (trimmed == text && !iso)) return std::nullopt;
    if (iso) {
        const QDate day = QDate::fromString(trimmed, QStringLiteral("yyyy-MM-dd"));
        if (day.isValid()) return day;
    }
    return dates::readShort(trimmed);
}

}  // namespace

DatePicker::DatePicker(const QDate& date, QWidget* parent) : QDateEdit(date, parent) {
    setDisplayFormat(dates::shortFormat());
    setCalendarPopup(true);
    // Every change the user makes in the text: typing, pasting (also from the context
    // menu), deleting, Undo. The window's own setDate sends no textEdited.
    connect(lineEdit(), &QLineEdit::textEdited, this, &DatePicker::edit);
    // A day picked from the calendar is the user's, also the one already shown; so is every
    // day the user moves to while the calendar is open. Qt's own signals can't tell: a
    // click on the shown day changes nothing, and Return sends dateChanged unchanged.
    QCalendarWidget* calendar = calendarWidget();
    connect(calendar, &QCalendarWidget::clicked, this, &DatePicker::edit);
    connect(calendar, &QCalendarWidget::activated, this, &DatePicker::edit);
    connect(this, &QDateEdit::dateChanged, this, [this](const QDate& day) {
        if (keptInRange(day) && calendarWidget()->isVisible()) edit();
    });
    calendar->installEventFilter(this);
    // The calendar's days take the keys while it is open.
    if (auto* days = calendar->findChild<QAbstractItemView*>()) days->installEventFilter(this);
    m_shownDay = date;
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

QValidator::State DatePicker::validate(QString& text, int& pos) const {
    if (const std::optional<QDate> pasted = pastedDay(text)) {
        text = dates::shortText(*pasted);
        pos = static_cast<int>(text.size());
    }
    const QValidator::State state = QDateEdit::validate(text, pos);
    if (state == QValidator::Acceptable && outsideRange(dateTimeFromText(text).date()))
        return QValidator::Intermediate;
    return state;
}

void DatePicker::takeTwoDigitYear() {
    QString text = lineEdit()->text();
    int pos = 0;
    if (validate(text, pos) == QValidator::Acceptable) return;
    const std::optional<QDate> day = dates::readShort(lineEdit()->text());
    if (!day || *day < minimumDate() || *day > maximumDate() || outsideRange(*day)) return;
    setDate(*day);
    edit();
}

void DatePicker::focusOutEvent(QFocusEvent* event) {
    takeTwoDigitYear();
    QDateEdit::focusOutEvent(event);
}

void DatePicker::showStored(const QVariant& stored) {
    restoreRange();
    m_fromStore = true;
    m_edited = false;
    m_movedOn = false;
    m_stored = dates::read(stored);
    const QDate day = m_stored ? m_stored->date() : QDate();
    const bool shown = day.isValid() && day >= kEarliestShown && day <= maximumDate();
    if (shown && day < minimumDate()) {
        m_ownFirstDay = minimumDate();
        setMinimumDate(day);
    }
    m_storedDay = shown ? std::optional<QDate>(day) : std::nullopt;
    setDate(shown ? day : QDate::currentDate());
    markStandingIn();
}

void DatePicker::showToday() {
    restoreRange();
    m_fromStore = false;
    m_edited = false;
    m_movedOn = false;
    m_stored.reset();
    m_storedDay.reset();
    setDate(QDate::currentDate());
    markStandingIn();
}

std::optional<QDateTime> DatePicker::storeDate() const {
    const bool users = !m_fromStore || (m_edited && date() != m_storedDay);
    if (users) {
        if (!date().isValid()) return std::nullopt;
        return dates::forStore(date());
    }
    // A stored value that names no day goes back as it is: the store keeps it for no date.
    return m_stored.value_or(QDateTime());
}

QDateTime DatePicker::checkedStoreDate() const {
    return storeDate().value_or(dates::forStore(date()));
}

void DatePicker::edit() {
    m_edited = true;
    markStandingIn();
}

void DatePicker::markStandingIn() {
    const bool standsIn = m_fromStore && !m_storedDay && !m_edited;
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

void DatePicker::stepBy(int steps) {
    QDateEdit::stepBy(steps);
    edit();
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
            m_editedBeforeCalendar = m_edited;
        } else if (event->type() == QEvent::KeyPress &&
                   static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // Qt keeps the day the user moved to; Escape closes without a change.
            setDate(m_dayBeforeCalendar);
            m_edited = m_editedBeforeCalendar;
            markStandingIn();
        }
    }
    return QDateEdit::eventFilter(watched, event);
}

void DatePicker::keyPressEvent(QKeyEvent* event) {
    if (togglesCalendar(event)) {
        event->accept();
        openCalendar();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) takeTwoDigitYear();
    const QString typed = event->text();
    const QChar first = typed.isEmpty() ? QChar() : typed.at(0);
    const bool separator = first.isPrint() && !first.isLetterOrNumber() && !first.isSpace();
    if (separator && m_movedOn) {
        m_movedOn = false;
        event->accept();
        return;
    }
    // Qt takes a digit only into a selected part: over the whole text, or at its start,
    // it would drop the digit.
    const QLineEdit* line = lineEdit();
    const bool wholeText = line->hasSelectedText() && line->selectedText() == line->text();
    const bool atStart = !line->hasSelectedText() && line->cursorPosition() == 0;
    if (first.isDigit() && (wholeText || atStart)) setSelectedSection(sectionAt(0));
    const int part = currentSectionIndex();
    QDateEdit::keyPressEvent(event);
    m_movedOn = first.isDigit() && currentSectionIndex() != part;
}

bool DatePicker::event(QEvent* event) {
    // Tab itself, not QDateTimeEdit's move between the date's parts, which a separator
    // typed still makes.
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
