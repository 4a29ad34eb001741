#include "reports/DataEnvironment.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/Installation.h"
#include "platform/InstallationDatabase.h"
#include "platform/Text.h"
#include "windowkit/Dates.h"
#include "windowkit/modGlobal.h"

namespace reports {
namespace {

struct CommandDefinition {
    const char* name;
    // Constant texts: nothing from outside ever becomes part of one.
    const char* sql;
    // Grouped commands: the field whose values make the groups, one group per crop.
    const char* groupField;
    // Commands ordered by a date: its field, whose rows come newest first.
    const char* dayField = nullptr;
    // Commands ordered by a name: its field, in the user's alphabetical order.
    const char* nameField = nullptr;
};

// Every command reads every row. The orders the reports need are asked of the query, but
// an order by day or by name, which is made in code: only the windows' reader of dates
// finds the day in every spelling of a stored date, and the database's NOCASE folds ASCII
// letters alone, where the supplier list sorts names as the user's locale orders them.
// The grouped ones put the rows of one crop together, those without a crop last, and the
// grouping itself is done in code from those rows.
constexpr CommandDefinition kCommands[kCommandCount] = {
    {"cmdChem", "SELECT * FROM tblChem ORDER BY ID", nullptr},
    {"cmdFert", "SELECT * FROM tblFert ORDER BY ID", nullptr},
    {"cmdSeed", "SELECT * FROM tblSeed ORDER BY ID", nullptr},
    {"cmdCropSeed_Grouping",
     "SELECT * FROM tblSeed ORDER BY (FieldCrop IS NULL OR TRIM(FieldCrop) = ''), "
     "FieldCrop COLLATE NOCASE, ID",
     "FieldCrop"},
    {"cdmCropFert_Grouping",
     "SELECT * FROM tblFert ORDER BY (FieldCrop IS NULL OR TRIM(FieldCrop) = ''), "
     "FieldCrop COLLATE NOCASE, ID",
     "FieldCrop"},
    {"cmdCropChem_Grouping",
     "SELECT * FROM tblChem ORDER BY (FieldCrop IS NULL OR TRIM(FieldCrop) = ''), "
     "FieldCrop COLLATE NOCASE, ID",
     "FieldCrop"},
    // By the day each stored date names, however it is spelled (below), not by its text.
    {"cmdExpenses", "SELECT * FROM tblExpense ORDER BY ID", nullptr, "AddDate"},
    {"cmdExpCrop_Grouping",
     "SELECT * FROM tblExpense ORDER BY (Crop IS NULL OR TRIM(Crop) = ''), "
     "Crop COLLATE NOCASE, ID",
     "Crop"},
    {"cmdSupply", "SELECT * FROM tblSupplier ORDER BY ID", nullptr},
    // By name as the supplier list sorts it (below); namesakes in the order stored.
    {"cmdAddressBook", "SELECT Supplier, Phone, FAX, Contact, City FROM tblSupplier ORDER BY ID",
     nullptr, nullptr, "Supplier"},
    // By the number of the record number ("W-2" before "W-10"), not by its text.
    {"cmdWeather",
     "SELECT * FROM tblWeather ORDER BY "
     "CAST(SUBSTR(WeatherID, INSTR(WeatherID, '-') + 1) AS INTEGER), WeatherID, ID",
     nullptr},
};

const CommandDefinition& definition(Command command) {
    return kCommands[static_cast<int>(command)];
}

// Crops that differ only in letter case are one crop, as the forms' pick list means
// them; every record without a crop belongs to the one group of records without one.
QString cropKey(const QVariant& crop) {
    return platform::trimBlanks(crop.toString()).toCaseFolded();
}

// The rows newest first, by the day and the time of day dates::read finds in each stored
// value (a day without a time at midnight); rows of one moment keep the query's order (by
// ID), and values that name no day come last.
void orderByDay(db::ResultSet& rows, const QString& field) {
    const int column = rows.columnIndex(field);
    std::vector<std::optional<dates::WrittenMoment>> moments(rows.rowCount());
    std::vector<std::size_t> order(rows.rowCount());
    for (std::size_t row = 0; row < rows.rowCount(); ++row) {
        if (const std::optional<QDateTime> read = dates::read(rows.cell(row, column)))
            moments[row] = dates::writtenMoment(*read);
        order[row] = row;
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (!moments[a] || !moments[b]) return moments[a] && !moments[b];
        return *moments[a] > *moments[b];
    });
    rows.reorder(order);
}

// The rows in the user's alphabetical order of their `field` values, as the record lists
// sort them; rows of one name keep the query's order.
void orderByName(db::ResultSet& rows, const QString& field) {
    const int column = rows.columnIndex(field);
    std::vector<QString> names(rows.rowCount());
    std::vector<std::size_t> order(rows.rowCount());
    for (std::size_t row = 0; row < rows.rowCount(); ++row) {
        names[row] = rows.cell(row, column).toString();
        order[row] = row;
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return platform::alphabeticalOrder(names[a], names[b]) < 0;
    });
    rows.reorder(order);
}

}  // namespace

const report::Data& CommandResult::data() const {
    static const report::Data none;
    return m_data ? *m_data : none;
}

DataEnvironment::DataEnvironment(const QString& programFolder)
    : m_programFolder(programFolder),
      m_conReport(installation::databaseConnection(programFolder, db::OpenMode::ReadOnly)) {}

DataEnvironment::Run DataEnvironment::run(Command command) {
    CommandResult& member = result(command);
    member.close();
    Run answer;
    // Keyed with the password setting as it is now: one put right counts at once. The run
    // keeps its connection to itself while it reads: a run that a timer makes while this
    // one waits for a lock has its own.
    std::unique_ptr<db::Connection> connection =
        installation::databaseConnection(m_programFolder, db::OpenMode::ReadOnly);
    if (!connection) {
        m_conReport.reset();
        answer.failure.error = installation::passwordSetting(m_programFolder).whyNone;
        return answer;
    }
    std::optional<db::ResultSet> rows;
    if (connection->open())
        rows = connection->execute(QString::fromLatin1(definition(command).sql));
    // What the failure says of the file is taken while the connection still knows it.
    if (!rows) answer.failure = connection->lastFailure();
    connection->close();
    m_conReport = std::move(connection);
    if (!rows) {
        if (!answer.failure.error.isSet())
            answer.failure.error = {platform::errors::PathFileAccess,
                                    QStringLiteral("The records could not be read.")};
        return answer;
    }
    if (const char* dayField = definition(command).dayField)
        orderByDay(*rows, QString::fromLatin1(dayField));
    if (const char* nameField = definition(command).nameField)
        orderByName(*rows, QString::fromLatin1(nameField));
    const char* groupField = definition(command).groupField;
    member.m_data = groupField ? report::Data::groupedBy(std::move(*rows),
                                                         QString::fromLatin1(groupField), cropKey)
                               : report::Data(std::move(*rows));
    answer.rows = &*member.m_data;
    return answer;
}

CommandResult& DataEnvironment::result(Command command) {
    return m_results[static_cast<std::size_t>(command)];
}

QString DataEnvironment::commandName(Command command) {
    return QString::fromLatin1(definition(command).name);
}

QString DataEnvironment::resultSetName(Command command) {
    return QStringLiteral("rs") + commandName(command);
}

QString DataEnvironment::records(Command command) {
    // The table is the one the command's text reads FROM.
    const QString text = commandText(command);
    const qsizetype from = text.indexOf(QStringLiteral(" FROM ")) + 6;
    return installation::recordsOf(text.mid(from, text.indexOf(QLatin1Char(' '), from) - from));
}

QString DataEnvironment::commandText(Command command) {
    return QString::fromLatin1(definition(command).sql);
}

DataEnvironment& dataReport() {
    auto* existing = qobject_cast<DataEnvironment*>(modGlobal::dataReport.get());
    if (existing) return *existing;
    auto made = std::make_unique<DataEnvironment>(modGlobal::programFolder());
    DataEnvironment& instance = *made;
    modGlobal::dataReport = std::move(made);
    return instance;
}

}  // namespace reports
