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
// A stored date is shown where the picker can show it; until the date is changed, the
// picker hands the stored date back, also one it can't show (before its earliest date),
// so that a save without a change keeps it.
class DatePicker : public QDateEdit {
    Q_OBJECT
  public:
    DatePicker(const QDate& date, QWidget* parent);

    // A stored date, as the store gives it; one the picker can't show leaves it as it is.
    void showStored(const QVariant& stored);
    // Today, and no stored date.
    void showToday();
    // The date to store: the stored one while the date is unchanged, else the picker's
    // day at midnight. None while a stored value that the store can't write back the same
    // (a text that is not a date, Null, a date written otherwise) is unchanged.
    std::optional<QDateTime> storeDate() const;

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool m_movedOn = false;  // the last digit moved on to the next part by itself
    std::optional<QVariant> m_stored;
};
