#include "windowkit/DatePicker.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "windowkit/Dates.h"

namespace {

// The earliest day a QDateEdit takes at all.
const QDate kEarliestShown(100, 1, 1);

}  // namespace

DatePicker::DatePicker(const QDate& date, QWidget* parent) : QDateEdit(date, parent) {
    setDisplayFormat(dates::shortFormat());
    setCalendarPopup(true);
    // A day picked from the calendar is chosen, also the one already shown; so is every
    // day the user moves to while the calendar is open. Qt's own signals can't tell: a
    // click on the shown day changes nothing, and Return sends dateChanged unchanged.
    QCalendarWidget* calendar = calendarWidget();
    connect(calendar, &QCalendarWidget::clicked, this, &DatePicker::choose);
    connect(calendar, &QCalendarWidget::activated, this, &DatePicker::choose);
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (calendarWidget()->isVisible()) choose();
    });
}

void DatePicker::showStored(const QVariant& stored) {
    restoreRange();
    m_stored = dates::read(stored);
    m_holdsStored = true;
    const QDate day = m_stored ? m_stored->date() : QDate();
    const bool shown = day.isValid() && day >= kEarliestShown && day <= maximumDate();
    if (shown && day < minimumDate()) {
        m_ownFirstDay = minimumDate();
        setMinimumDate(day);
    }
    setDate(shown ? day : QDate::currentDate());
    markStandingIn(!shown);
}

void DatePicker::showToday() {
    restoreRange();
    m_holdsStored = false;
    m_stored.reset();
    setDate(QDate::currentDate());
    markStandingIn(false);
}

std::optional<QDateTime> DatePicker::storeDate() const {
    if (m_holdsStored) return m_stored;
    return dates::forStore(date());
}

QDateTime DatePicker::checkedStoreDate() const {
    return storeDate().value_or(dates::forStore(date()));
}

void DatePicker::choose() {
    m_holdsStored = false;
    m_stored.reset();
    markStandingIn(false);
}

void DatePicker::markStandingIn(bool standsIn) {
    m_standsIn = standsIn;
    QPalette colours;  // the inherited colours
    if (standsIn) {
        colours = palette();
        colours.setColor(QPalette::Text, colours.color(QPalette::PlaceholderText));
    }
    setPalette(colours);
    setAccessibleDescription(standsIn ? QStringLiteral("Not the stored date") : QString());
}

void DatePicker::restoreRange() {
    if (!m_ownFirstDay) return;
    setMinimumDate(*m_ownFirstDay);
    m_ownFirstDay.reset();
}

void DatePicker::stepBy(int steps) {
    QDateEdit::stepBy(steps);
    choose();
}

void DatePicker::mousePressEvent(QMouseEvent* event) {
    // Only the arrow opens the calendar. Qt takes a press anywhere else on the box (its
    // frame beside the text) for the down button of a spin box, which would step the date.
    QStyleOptionComboBox box;
    box.initFrom(this);
    box.editable = true;
    box.subControls = QStyle::SC_All;
    const QStyle::SubControl hit = style()->hitTestComplexControl(
        QStyle::CC_ComboBox, &box, event->position().toPoint(), this);
    if (event->button() == Qt::LeftButton && hit != QStyle::SC_ComboBoxArrow) {
        event->accept();
        return;
    }
    QDateEdit::mousePressEvent(event);
}

void DatePicker::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const QChar first = typed.isEmpty() ? QChar() : typed.at(0);
    const bool separator = first.isPrint() && !first.isLetterOrNumber() && !first.isSpace();
    if (separator && m_movedOn) {
        m_movedOn = false;
        event->accept();
        return;
    }
    const int part = currentSectionIndex();
    QDateEdit::keyPressEvent(event);
    m_movedOn = first.isDigit() && currentSectionIndex() != part;
    // A digit typed writes a date, even the one shown.
    if (first.isDigit()) choose();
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
