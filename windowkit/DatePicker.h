#pragma once

#include <QDateEdit>
#include <QVariant>
#include <optional>

// A record window's date picker: the user's short date form with a four-digit year, a
// calendar to pick from, and typing as the date is written. Qt moves on to the next
// part of the date by itself once a part can take no further digit; a separator typed
// right after would skip the next part, so "5/1/2024" would not give the 1st of May.
// Such a separator is taken without moving on. Tab moves on to the next control, as from
// any other field (a plain QDateEdit spends it on the date's parts first; the arrow keys
// still move between them).
//
// A stored date is shown as the day it names, also a day before the picker's first day:
// while it is shown, the range reaches back to it. Until the user chooses a date (picks
// one from the calendar, types one or steps the date), the picker hands the stored date
// back as the store writes it, its time of day included. Keys that choose nothing (Enter,
// Tab), focus moves and the window's own setDate keep it. A stored value that names no
// day shows today, marked as standing in for it.
class DatePicker : public QDateEdit {
    Q_OBJECT
  public:
    DatePicker(const QDate& date, QWidget* parent);

    // A stored date, as the store gives it; the range goes back to its own first day.
    void showStored(const QVariant& stored);
    // Today, and no stored date; the range goes back to its own first day.
    void showToday();
    // The date to store: the stored one until the user chooses a date, else the picker's
    // day at midnight. None while a stored value that names no day is unchanged.
    std::optional<QDateTime> storeDate() const;
    // The date a save stores once its checks have refused a stored value that names no day:
    // storeDate(), else the shown day.
    QDateTime checkedStoreDate() const;
    // Whether the shown date only stands in for a stored value that it is not.
    bool standsIn() const { return m_standsIn; }

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void stepBy(int steps) override;

  private:
    // The user chose the shown date: it is what a save stores.
    void choose();
    void markStandingIn(bool standsIn);
    void restoreRange();

    bool m_movedOn = false;  // the last digit moved on to the next part by itself
    bool m_holdsStored = false;
    std::optional<QDateTime> m_stored;   // while held: the stored date, if it names one
    std::optional<QDate> m_ownFirstDay;  // while the range reaches back to a stored day
    bool m_standsIn = false;
};
