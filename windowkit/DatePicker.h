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
// between them). F4 and Alt+Down open the calendar on the shown day, as they open a
// drop-down list; Escape closes it and leaves the date as it was.
//
// A stored date is shown as the day it names, also a day before the picker's first day:
// while it is shown, the range reaches back to it. The shown day decides, not the way to
// it: while the picker shows the stored day, it hands the stored date back as the store
// writes it, its time of day included; once the user has made it show another day (by
// typing, pasting, deleting, undoing, stepping or the calendar), that day is the date to
// store. The window's own setDate chooses nothing. A stored value that names no day shows
// today, marked as standing in for it, and any change the user makes counts as the choice.
class DatePicker : public QDateEdit {
    Q_OBJECT
  public:
    DatePicker(const QDate& date, QWidget* parent);

    // A stored date, as the store gives it; the range goes back to its own first day.
    void showStored(const QVariant& stored);
    // Today, and no stored date; the range goes back to its own first day.
    void showToday();
    // The date to store: the stored one while the user has not made the picker show another
    // day, else the picker's day at midnight. None while a stored value that names no day
    // is unchanged.
    std::optional<QDateTime> storeDate() const;
    // The date a save stores once its checks have refused a stored value that names no day:
    // storeDate(), else the shown day.
    QDateTime checkedStoreDate() const;
    // Whether the shown date only stands in for a stored value that it is not.
    bool standsIn() const { return m_standsIn; }

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void stepBy(int steps) override;

  private:
    // The user changed what the box shows.
    void edit();
    void openCalendar();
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
    // While the calendar is open: the shown day and whether the user had changed the box
    // when it opened, which Escape gives back.
    QDate m_dayBeforeCalendar;
    bool m_editedBeforeCalendar = false;
};
