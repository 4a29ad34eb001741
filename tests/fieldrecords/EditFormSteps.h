#pragma once

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <optional>

#include "platform/ui/MessageBox.h"
#include "store/RecordLayouts.h"
#include "tests/fieldrecords/FieldRecordsFixture.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/StoredValues.h"

// What the edit form's test programs share: the panel's state, and the stored record saved
// back through a row click.
Q_DECLARE_METATYPE(fieldrecords::Kind)
Q_DECLARE_METATYPE(ui::Icon)

namespace fieldtests {

inline const QString kCrlf = QStringLiteral("\r\n");

inline QStringList entries(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

inline bool noUnitChosen(const FormFixture& f, Kind kind) {
    for (int i = 0; i < (kind == Kind::Chem ? 3 : 2); ++i) {
        if (f.opt(kind, i)->isChecked()) return false;
        if (kind != Kind::Seed && f.optRate(kind, i)->isChecked()) return false;
    }
    return true;
}

inline bool panelEmpty(const FormFixture& f, Kind kind) {
    for (int i = 0; i < 8; ++i)
        if (!f.txt(kind, i)->text().isEmpty()) return false;
    for (int i = 0; i < 3; ++i)
        if (!f.cbo(kind, i)->currentText().isEmpty()) return false;
    return noUnitChosen(f, kind) && f.rt(kind)->toPlainText().isEmpty() &&
           f.dat(kind)->date() == QDate::currentDate() && f.lblID(kind)->text().isEmpty();
}

// Clicks the row of `key`, saves the panel unchanged and checks that the stored record is
// stored back exactly.
inline void saveUnchangedKeepsRecord(FormFixture& f, Kind kind, const QString& key,
                                     const std::optional<storedvalues::Date>& date = {}) {
    testsupport::ScriptedMessages messages;
    storedvalues::expectSavedBackExactly(f.folder(), messages, storedRow(kind, key),
                                         rowClicked(f, kind, key), date);
}

}  // namespace fieldtests
