/*
 * A short-format date edit with a calendar popup that swallows a separator typed just after a
 * digit has moved it on to the next part.
 */
#include "shell/common/DatePicker.h"

#include <QKeyEvent>

#include "shell/common/Dates.h"

DatePicker::DatePicker(const QDate& date, QWidget* parent) : QDateEdit(date, parent) {
    setDisplayFormat(dates::shortFormat());
    setCalendarPopup(true);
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
    // Only a digit that moved the edit to another part arms this, so the separator typed next does
    // not move it on a second time.
    m_movedOn = first.isDigit() && currentSectionIndex() != part;
}
