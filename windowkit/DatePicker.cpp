#include "windowkit/DatePicker.h"

#include <QKeyEvent>

#include "windowkit/Dates.h"

DatePicker::DatePicker(const QDate& date, QWidget* parent) : QDateEdit(date, parent) {
    setDisplayFormat(dates::shortFormat());
    setCalendarPopup(true);
    // Any change, by the user or the window, ends the stored date's stand-in.
    connect(this, &QDateEdit::dateChanged, this, [this] { m_stored.reset(); });
}

void DatePicker::showStored(const QVariant& stored) {
    const QDate day = dates::fromStored(stored);
    if (day.isValid() && day >= minimumDate() && day <= maximumDate()) setDate(day);
    m_stored = stored;
}

void DatePicker::showToday() {
    setDate(QDate::currentDate());
    m_stored.reset();
}

std::optional<QDateTime> DatePicker::storeDate() const {
    if (!m_stored) return dates::forStore(date());
    return dates::asWritten(*m_stored);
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
