#pragma once

#include <QDateEdit>
#include <QVariant>
#include <optional>

// A record window's date picker: the user's short date form with a four-digit year, a
// calendar to pick from, and typing as the date is written. Qt moves on to the next
// part of the date by itself once a part can take no further digit; a separator typed
// right after would skip the next part, so "5/1/2024" would not give the 1st of May.
// Such a separator is taken without moving on. Digits typed over the whole text, or from
// its start, write the first part. Tab moves on to the next control, as from any other
// field (a plain QDateEdit spends it on the date's parts first; the arrow keys still move
// between them). F4, Alt+Down and Alt+Up open the calendar on the shown day, as they open
// a drop-down list, and close it again; Escape closes it and leaves the date as it was.
// A year of two digits is read by the century rule of dates::twoDigitYear once the user
// leaves the box or presses Enter. A date pasted with blanks or line breaks around it (a
// spreadsheet's cell), or as yyyy-MM-dd, is taken as the day it names.
//
// A stored date is shown as the day it names, also a day before the picker's first day;
// it is the only day outside the range that the picker shows. A step or a move forward
// from it goes to the first day, any other change to a day before the first day is
// refused, and the stored day can always be typed or pasted again. The shown day decides,
// not the way to it: while the picker shows the stored day, it hands the stored date back
// as the store writes it, its time of day included; once the user has made it show another
// day (by typing, pasting, deleting, undoing, stepping or the calendar), that day is the
// date to store. The window's own setDate chooses nothing. A stored value that names no
// day shows today, marked as standing in for it; untouched, it goes back as stored, and any
// change the user makes counts as the choice.
class DatePicker : public QDateEdit {
    Q_OBJECT
  public:
    DatePicker(const QDate& date, QWidget* parent);

    // A stored date, as the store gives it; the range goes back to its own first day.
    void showStored(const QVariant& stored);
    // Today, and no stored date; the range goes back to its own first day.
    void showToday();
    // The date to store: the stored one while the user has not made the picker show another
    // day, else the picker's day at midnight. No date (a null QDateTime) while a stored
    // value that names no day is unchanged: an update then leaves that value as stored.
    // None where the user made the picker show a day it can't store.
    std::optional<QDateTime> storeDate() const;
    // The date a save stores once its checks have passed: storeDate(), else the shown day.
    QDateTime checkedStoreDate() const;
    // The first day of the picker's own range, which a stored day may lie before.
    QDate firstDay() const { return m_ownFirstDay.value_or(minimumDate()); }
    // Whether the shown date only stands in for a stored value that it is not.
    bool standsIn() const { return m_standsIn; }

    QValidator::State validate(QString& text, int& pos) const override;

  protected:
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void stepBy(int steps) override;

  private:
    // The user changed what the box shows.
    void edit();
    void openCalendar();
    // A day before the range's own first day that is not the stored day.
    bool outsideRange(const QDate& day) const;
    // Sets the day back into the range where a change took it out; false when it did.
    bool keptInRange(const QDate& day);
    // Takes a text with a two-digit year as the day it names by the century rule.
    void takeTwoDigitYear();
    QRect arrow() const;
    void markStandingIn();
    void restoreRange();

    bool m_movedOn = false;  // the last digit moved on to the next part by itself
    bool m_fromStore = false;
    std::optional<QDateTime> m_stored;   // the stored date, if it names one
    std::optional<QDate> m_storedDay;    // the stored day, while it is the one shown for it
    bool m_edited = false;               // the user has changed the box since it was shown
    std::optional<QDate> m_ownFirstDay;  // while the range reaches back to a stored day
    bool m_standsIn = false;
    QDate m_shownDay;  // the day shown before the latest change
    // While the calendar is open: the shown day and whether the user had changed the box
    // when it opened, which Escape gives back.
    QDate m_dayBeforeCalendar;
    bool m_editedBeforeCalendar = false;
};
