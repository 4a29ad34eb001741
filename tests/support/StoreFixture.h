#pragma once

#include <QRegularExpression>
#include <QStringList>
#include <memory>

#include "platform/ui/MessageBox.h"
#include "store/IFurrowmark.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/ScriptedMessages.h"

namespace testsupport {

// A program folder with a record store made through its library; every message box is
// answered and recorded while it lives. `Missing` leaves the folder without its database,
// for the failure paths.
struct StoreFixture {
    explicit StoreFixture(ProgramFolder::Database database = ProgramFolder::Database::Installed);

    ProgramFolder folder;
    ScriptedMessages messages;
    std::unique_ptr<crop::IFurrowmark> store;  // none when the folder could not be made
};

// After any call the store's connection is closed and no transaction holds a lock: a
// second connection can take the write lock at once.
void expectNothingOpen(const crop::IFurrowmark& store, const ProgramFolder& folder);

inline const QRegularExpression kDateOnly(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}$)"));
inline const QRegularExpression kDateAndTime(
    QStringLiteral(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}$)"));

// The record store's error box, line by line.
inline QStringList errorBoxLines(const ui::Message& box) {
    return box.text.split(QStringLiteral("\r\n"));
}

}  // namespace testsupport
