#include "windowkit/Validation.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <optional>

#include "platform/Figures.h"
#include "platform/Text.h"
#include "platform/ui/MessageBox.h"
#include "windowkit/DatePicker.h"
#include "windowkit/Dates.h"
#include "windowkit/FormLayout.h"
#include "windowkit/Numbers.h"

namespace validation {

Check noRecordLoaded(const QLabel* recordNumber, const QString& message) {
    return {[recordNumber] { return recordNumber->text().isEmpty(); }, message, nullptr, true};
}

Check missing(QLineEdit* box, const QString& message) {
    return {[box] { return box->text().isEmpty(); }, message, box};
}

Check missing(QComboBox* box, const QString& message) {
    return {[box] { return platform::trimBlanks(box->currentText()).isEmpty(); }, message, box};
}

Check notWholeNumber(QLineEdit* box, const QString& message) {
    return {[box] { return !box->text().isEmpty() && !formlayout::wholeNumberToStore(box); },
            message, box};
}

// A box that still shows the text listed for its stored amount passes: the save stores
// that amount back, whatever the reader makes of the text.
Check notAmount(QLineEdit* box, const QString& message) {
    return {[box] { return !box->text().isEmpty() && !formlayout::amountToStore(box); }, message,
            box};
}

// A box that still shows its stored text passes: the save stores that text back as it was,
// in whatever locale's form it was typed.
Check notNumber(QLineEdit* box, const QString& message) {
    return {[box] {
                return !box->text().isEmpty() && !formlayout::showsStoredText(box) &&
                       !figures::read(box->text());
            },
            message, box};
}

Check noneChosen(const QList<QAbstractButton*>& group, const QString& message, QWidget* focus) {
    return {[group] {
                for (const QAbstractButton* button : group)
                    if (button->isChecked()) return false;
                return true;
            },
            message, focus};
}

Check laterThanToday(QDateEdit* picker, const QString& message) {
    return {[picker] {
                const auto* dates = qobject_cast<const DatePicker*>(picker);
                if (!dates) return picker->date() > dates::today();
                // The day shown for the stored value is no day the user chose: it goes back as
                // stored, also where a program in a zone ahead of this one stored tomorrow.
                if (const std::optional<QDateTime> store = dates->storeDate();
                    store && store->isNull())
                    return false;
                // A text that names no day is refused by the picker's own check.
                const std::optional<QDate> day = dates->typedDay();
                return day && *day > dates::today();
            },
            message, picker};
}

Check storedDateNotKept(const DatePicker* picker) {
    return {[picker] { return !picker->storeDate(); }, QString(), const_cast<DatePicker*>(picker),
            false, [picker] { return picker->refusal(); }};
}

bool run(QWidget* form, const std::vector<Check>& checks) {
    for (const Check& check : checks) {
        if (!check.fails()) continue;
        form->setCursor(Qt::ArrowCursor);
        const QString message = check.explain ? check.explain() : check.message;
        if (check.precondition)
            ui::exclamation(message);
        else
            ui::critical(message);
        if (check.focus) check.focus->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool runOnLoaded(QWidget* form, const QLabel* recordNumber, const QString& notLoaded,
                 std::vector<Check> checks) {
    checks.insert(checks.begin(), noRecordLoaded(recordNumber, notLoaded));
    return run(form, checks);
}

}  // namespace validation
