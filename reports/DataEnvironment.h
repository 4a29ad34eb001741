#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <memory>
#include <optional>

#include "platform/Error.h"
#include "platform/db/Connection.h"
#include "platform/report/Data.h"

namespace reports {

// The eleven commands of the data environment, named as the reports bind to them (the
// grouped fertilizer command is spelled "cdm").
enum class Command {
    cmdChem,
    cmdFert,
    cmdSeed,
    cmdCropSeed_Grouping,
    cdmCropFert_Grouping,
    cmdCropChem_Grouping,
    cmdExpenses,
    cmdExpCrop_Grouping,
    cmdSupply,
    cmdAddressBook,
    cmdWeather,
};
inline constexpr int kCommandCount = 11;

// A command's result set member ("rs" and the command's name): closed until the command
// has run, then open with a snapshot of the rows as they were, until it is closed.
class CommandResult {
  public:
    bool isOpen() const { return m_data.has_value(); }
    void close() { m_data.reset(); }
    // The rows of the last run; no rows when closed.
    const report::Data& data() const;

  private:
    friend class DataEnvironment;
    std::optional<report::Data> m_data;
};

// The report data environment: its connection conReport to the program folder's record
// database and its eleven commands, four of them grouped by crop. It only reads.
//
// conReport names the database by the program folder's absolute path and opens it
// read-only without ever creating it, keyed with the installation's password setting as
// each run finds it, which it keeps to itself. Each run opens it, reads every row into
// the result and closes it again, so no statement, transaction or lock outlives a run
// and the record store can always write.
class DataEnvironment : public QObject {
    Q_OBJECT
  public:
    explicit DataEnvironment(const QString& programFolder);

    // A run's answer: the rows it read, or none and why, as the connection said before it
    // closed.
    struct Run {
        const report::Data* rows = nullptr;
        db::Failure failure;
    };
    // Runs `command` afresh into its result set member. On a failure the member is closed
    // and the answer has no rows.
    Run run(Command command);
    CommandResult& result(Command command);

    // None when the installation has no password setting.
    const db::Connection* conReport() const { return m_conReport.get(); }

    static QString commandName(Command command);    // "cmdChem"
    static QString resultSetName(Command command);  // "rscmdChem"
    static QString commandText(Command command);    // the query it runs
    // What it reads, as a failed read's box names it: "The supplier records".
    static QString records(Command command);

  private:
    QString m_programFolder;
    std::unique_ptr<db::Connection> m_conReport;
    std::array<CommandResult, kCommandCount> m_results;
};

// The program-wide instance, made on first use for the program folder and kept with the
// other program-wide objects (modGlobal::dataReport), which shut-down releases.
DataEnvironment& dataReport();

}  // namespace reports
