#pragma once

#include <QDateEdit>
#include <QVariant>
#include <optional>

// A record window's date picker: the user's short date form with a four-digit year, a
// calendar to pick from, Up and Down to step the part of the date under the cursor.
//
// What the user types or pastes is plain text, read whole when the user leaves the box
// (Tab, Enter, a click elsewhere, a save) by dates::read: a four-digit or a two-digit year
// (the century rule of dates::twoDigitYear), yyyy-MM-dd, blanks and line breaks around it
// (a spreadsheet's cell). Qt's own editing by parts, which refuses a keystroke or puts a
// part back, never decides a day: while the user types, no keystroke is refused or
// corrected. A day the picker can take is then shown as the picker writes it; any other
// text stays as the user left it, and a save is refused with refusal(), which names the
// range. Digits typed over the whole text, or at its start while it shows a day as the
// picker writes it, write a new date. Tab moves on to the next control, as from any other
// field, its whole text selected when it is reached by Tab; F4, Alt+Down and Alt+Up open
// the calendar on the shown day, as they open a drop-down list, and close it again; Escape
// closes it and leaves the date as it was.
//
// A stored date is shown as the day it names, also a day before the picker's first day;
// it is the only day outside the range that the picker takes. A step or a move forward
// from it goes to the first day, any other step or calendar move to a day before the first
// day is refused, and the stored day can always be typed or pasted again. The shown day
// decides, not the way to it: while the box names the day shown for the stored value, the
// picker hands back "no change", and the store keeps the stored value byte for byte,
// whatever its spelling; once the box names another day, that day is the date to store. A
// stored value that names no day (none, an empty text) shows today, marked as standing in
// for it; so it goes back as stored while the box names that day, also once it is typed,
// undone or picked from the calendar again, and the mark shows whenever it does.
class DatePicker : public QDateEdit {
    Q_OBJECT
  public:
    DatePicker(const QDate& date, QWidget* parent);

    // A stored date, as the store gives it; the range goes back to its own first day.
    void showStored(const QVariant& stored);
    // Today, and no stored date; the range goes back to its own first day.
    void showToday();
    // The date to store, as the box's text names it now: a null QDateTime ("no change": an
    // update keeps the stored value as it is) while it names the day shown for the stored
    // value (the stored day, or today standing in for a value that names none); else the day
    // at midnight. None where the text names no day, or a day the picker can't take.
    std::optional<QDateTime> storeDate() const;
    // The date a save stores once its checks have passed: storeDate(), else the shown day.
    QDateTime checkedStoreDate() const;
    // The day the box's text names, read whole as dates::read reads it; none for a text that
    // names no day.
    std::optional<QDate> typedDay() const;
    // Why storeDate() has none: the text the user left, and the days the picker takes.
    QString refusal() const;
    // The first day of the picker's own range, which a stored day may lie before.
    QDate firstDay() const { return m_ownFirstDay.value_or(minimumDate()); }
    // Whether the text names the day that only stands in for a stored value it is not.
    bool standsIn() const { return m_standsIn; }

    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& text) const override;

  protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    StepEnabled stepEnabled() const override;
    // Steps the part of the date under the cursor, which stays selected.
    void stepBy(int steps) override;

  private:
    void openCalendar();
    // A day the picker takes: within its own range, or the stored day.
    bool takes(const QDate& day) const;
    // A day before the range's own first day that is not the stored day.
    bool outsideRange(const QDate& day) const;
    // Sets the day back into the range where a step or the calendar took it out; false
    // when it did.
    bool keptInRange(const QDate& day);
    // Reads the text whole: a day the picker takes is shown as the picker writes it; any
    // other text is left as it stands.
    void takeText();
    QRect arrow() const;
    // Marks the text while it names the stand-in day, whatever changed it.
    void markStandingIn();
    void restoreRange();

    std::optional<QDate> m_storedDay;  // the stored day, while it is the one shown for it
    // The day shown for the stored value: the stored day, or today standing in for a value
    // that names none; none for a new record.
    std::optional<QDate> m_dayShownForStored;
    std::optional<QDate> m_ownFirstDay;  // while the range reaches back to a stored day
    bool m_standsIn = false;
    QDate m_shownDay;  // the day shown before the latest change
    // While the calendar is open: the shown day and the text when it opened, which Escape
    // gives back.
    QDate m_dayBeforeCalendar;
    QString m_textBeforeCalendar;
};
