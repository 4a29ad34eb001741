#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <vector>

class QAbstractButton;
class QComboBox;
class DatePicker;
class QDateEdit;
class QLabel;
class QLineEdit;
class QWidget;

// The checks a record window runs before a save: in field order, stopping at the first
// that fails with its message (critical icon) and the focus on the control to correct.
namespace validation {

struct Check {
    std::function<bool()> fails;
    QString message;
    QWidget* focus = nullptr;
    // A missing precondition, not a wrong field: the exclamation icon, not the critical.
    bool precondition = false;
    // Where the message depends on what the field holds: it, in place of `message`.
    std::function<QString()> explain = {};
};

// No record loaded from the list: the record-number label is empty. Reported with the
// exclamation icon (a missing precondition, not a wrong field); the focus stays.
Check noRecordLoaded(const QLabel* recordNumber, const QString& message);

// Empty text. The save trims the text boxes first, so blanks alone count as empty.
Check missing(QLineEdit* box, const QString& message);
// A combo box's text is not trimmed by the save, but blanks alone count as missing.
Check missing(QComboBox* box, const QString& message);
// Text that is there but does not read as a whole number the store can hold (or as an
// amount): the one parser that the save's conversion uses too.
Check notWholeNumber(QLineEdit* box, const QString& message);
Check notAmount(QLineEdit* box, const QString& message);
// Text that is there but is not a number at all; the text itself is what gets stored, so a
// box that still shows its stored text passes.
Check notNumber(QLineEdit* box, const QString& message);
// No button of the group chosen; the focus goes to `focus`.
Check noneChosen(const QList<QAbstractButton*>& group, const QString& message, QWidget* focus);
// A date later than today's: for a DatePicker, the day its text names, unless that is the
// day shown for the stored value, which a save keeps as stored and does not judge again.
Check laterThanToday(QDateEdit* picker, const QString& message);

// A date picker whose text names no date it can store (DatePicker::refusal() says why).
Check storedDateNotKept(const DatePicker* picker);

// Runs `checks` in order; gives false after reporting the first that fails on `form`.
bool run(QWidget* form, const std::vector<Check>& checks);
// The same for an update: first a record loaded from the list (else `notLoaded`).
bool runOnLoaded(QWidget* form, const QLabel* recordNumber, const QString& notLoaded,
                 std::vector<Check> checks);

}  // namespace validation
