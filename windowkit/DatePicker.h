#pragma once

#include <QDateEdit>

// A record window's date picker: the user's short date form with a four-digit year, a
// calendar to pick from, and typing as the date is written. Qt moves on to the next
// part of the date by itself once a part can take no further digit; a separator typed
// right after would skip the next part, so "5/1/2024" would not give the 1st of May.
// Such a separator is taken without moving on. Tab moves on to the next control, as from
// any other field (a plain QDateEdit spends it on the date's parts first; the arrow keys
// still move between them).
class DatePicker : public QDateEdit {
    Q_OBJECT
  public:
    DatePicker(const QDate& date, QWidget* parent);

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool m_movedOn = false;  // the last digit moved on to the next part by itself
};
