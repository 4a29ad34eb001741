// error.log as the record store's writers and start-up append to it.
#include <sys/stat.h>

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSettings>
#include <QtTest>
#include <functional>

#include "store/ErrorLog.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/StoreFixture.h"

using crop::IFurrowmark;
using testsupport::errorBoxLines;
using testsupport::ProgramFolder;
using testsupport::ScriptedMessages;
using testsupport::StoreFixture;

namespace {

// The `ID` of a table's first row, which its update or delete is for.
constexpr qint64 kFirstRow = 1;

const QString kDash = QStringLiteral("%---------------------------------------------------%");
const QString kShortDash = QStringLiteral("%---------------------------------%");
// The frame line that opens every block, in a new log and in an appended one alike.
const QString kFrame = QStringLiteral("%                                                   %");
// The title line of the header, preceded by as many spaces as the writer's indent: 11, 13 or 14 in
// these tests.
const QString kTitle = QStringLiteral("The Furrowmark - Error Log");
// A fixed date handed to the writers as record data; the log's date line uses today's date
// instead, so nothing here compares against this value.
const QDateTime kDate(QDate(2026, 4, 15), QTime(0, 0));

// Splits error.log into lines that must all end in CRLF. A missing or empty log gives an empty
// list. A malformed log gives a single marker string, so any later size or line check fails and
// prints that marker.
QStringList logLines(const ProgramFolder& folder) {
    QString text = folder.errorLog();
    if (text.isEmpty()) return {};
    // Each '\n' must be the second half of a "\r\n". If the two counts differ, a bare line feed is
    // present somewhere.
    if (text.count(QLatin1Char('\n')) != text.count(QStringLiteral("\r\n")))
        return {"<bare line feed>"};
    if (!text.endsWith(QStringLiteral("\r\n"))) return {"<no final line end>"};
    // Dropping the final CRLF keeps split from adding an empty last element. For example,
    // "a\r\nb\r\n" becomes "a\r\nb" and then ["a", "b"].
    text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

// The date line: today's short date in the user's form, the time of day, the error text.
void expectDateLine(const QString& line, const QString& errorText) {
    // QLocale() is the default that init sets to en_US, or that a test replaces (German in
    // dateLineFollowsTheUsersLocale), so the expected date follows the same locale the writer
    // used.
    const QString date = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    QVERIFY2(line.startsWith(date + QLatin1Char(' ')), qPrintable(line));
    QVERIFY2(line.endsWith(QLatin1Char(' ') + errorText), qPrintable(line));
    // The time is what lies between "date " and " errorText". With d, t and e as the three
    // lengths, the line is d + 1 + t + 1 + e long, so t = size − d − e − 2.
    const QString time =
        line.mid(date.size() + 1, line.size() - date.size() - errorText.size() - 2);
    // Accepts 12- or 24-hour times with colon or dot separators and an optional AM/PM marker with
    // or without dots, e.g. "9:05:07 AM" or "09.05.07", because the format follows the locale.
    QVERIFY2(
        QRegularExpression(QStringLiteral(R"(^\d{1,2}[:.]\d{2}[:.]\d{2}( ?[AaPp]\.?[Mm]\.?)?$)"))
            .match(time)
            .hasMatch(),
        qPrintable(line));
}

using Writer = std::function<bool(IFurrowmark&)>;

}  // namespace

// Registers the std::function alias with the meta-type system; without it,
// QTest::addColumn<Writer> and QFETCH cannot store the lambdas in the data table.
Q_DECLARE_METATYPE(Writer)

class TestErrorLog : public QObject {
    Q_OBJECT

  private slots:
    // Pins the locale before every test, so the short date and time on the date line have a known
    // form. cleanup resets it to C, so a locale one test sets does not reach the next.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // One row per store writer: the call, the label its block must carry and its title indent.
    // AddOwner and AddWeather indent 14, all other rows indent 13. Delete labels are spelled out,
    // e.g. DeleteFert logs "Delete Fertilizer".
    void eachWriterCreatesTheFileWithItsIndentation_data() {
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("indent");
        // Builds n "x" fields. The counts used per writer are 11 for owner, 13 for supplier, 5 for
        // expenses, 12 for seed, chemical and fertilizer, and 10 for weather.
        const auto text = [](int n) { return QStringList(n, QStringLiteral("x")); };
        // Ten amounts of 1.0 for the expense writers. The [=] lambdas capture text and money by
        // value, so the rows stay usable after this function returns.
        const std::vector<double> money(10, 1.0);
        QTest::newRow("AddOwner") << Writer([=](IFurrowmark& s) {
            auto t = text(11);
            return s.AddOwner(t);
        }) << "AddOwner - DLL Function"
                                  << 14;
        QTest::newRow("UpdateOwner") << Writer([=](IFurrowmark& s) {
            auto t = text(11);
            return s.UpdateOwner(t);
        }) << "UpdateOwner - DLL Function"
                                     << 13;
        QTest::newRow("AddSupplier") << Writer([=](IFurrowmark& s) {
            auto t = text(13);
            return s.AddSupplier(t);
        }) << "AddSupplier - DLL Function"
                                     << 13;
        QTest::newRow("UpdateSupplier") << Writer([=](IFurrowmark& s) {
            auto t = text(13);
            return s.UpdateSupplier(t, kFirstRow);
        }) << "UpdateSupplier - DLL Function"
                                        << 13;
        QTest::newRow("AddExpenses") << Writer([=](IFurrowmark& s) {
            auto t = text(5);
            return s.AddExpenses(t, money, kDate);
        }) << "AddExpenses - DLL Function"
                                     << 13;
        QTest::newRow("UpdateExpenses") << Writer([=](IFurrowmark& s) {
            auto t = text(5);
            return s.UpdateExpenses(t, money, kDate, kFirstRow);
        }) << "UpdateExpenses - DLL Function"
                                        << 13;
        QTest::newRow("AddSeed") << Writer([=](IFurrowmark& s) {
            auto t = text(12);
            return s.AddSeed(t, {1, 1}, 1.0, 1, kDate);
        }) << "AddSeed - DLL Function"
                                 << 13;
        QTest::newRow("UpdateSeed") << Writer([=](IFurrowmark& s) {
            auto t = text(12);
            return s.UpdateSeed(t, {1, 1}, 1, 1, kDate, kFirstRow);
        }) << "UpdateSeed - DLL Function"
                                    << 13;
        QTest::newRow("AddChemical") << Writer([=](IFurrowmark& s) {
            auto t = text(12);
            return s.AddChemical(t, {1, 1}, 1.0, 1, kDate);
        }) << "AddChemical - DLL Function"
                                     << 13;
        QTest::newRow("UpdateChemical") << Writer([=](IFurrowmark& s) {
            auto t = text(12);
            return s.UpdateChemical(t, {1, 1}, 1, 1, kDate, kFirstRow);
        }) << "UpdateChemical - DLL Function"
                                        << 13;
        QTest::newRow("AddFertilizer") << Writer([=](IFurrowmark& s) {
            auto t = text(12);
            return s.AddFertilizer(t, {1, 1}, 1.0, 1, kDate);
        }) << "AddFertilizer - DLL Function"
                                       << 13;
        QTest::newRow("UpdateFertilizer") << Writer([=](IFurrowmark& s) {
            auto t = text(12);
            return s.UpdateFertilizer(t, {1, 1}, 1, 1, kDate, kFirstRow);
        }) << "UpdateFertilizer - DLL Function"
                                          << 13;
        QTest::newRow("DeleteSeed") << Writer([](IFurrowmark& s) {
            QString k = "SID-1";
            return s.DeleteSeed(k, kFirstRow);
        }) << "Delete Seed - DLL Function"
                                    << 13;
        QTest::newRow("DeleteWeather") << Writer([](IFurrowmark& s) {
            QString k = "W-1";
            return s.DeleteWeather(k, kFirstRow);
        }) << "Delete Weather - DLL Function"
                                       << 13;
        QTest::newRow("DeleteFert") << Writer([](IFurrowmark& s) {
            QString k = "FID-1";
            return s.DeleteFert(k, kFirstRow);
        }) << "Delete Fertilizer - DLL Function"
                                    << 13;
        QTest::newRow("DeleteChem") << Writer([](IFurrowmark& s) {
            QString k = "CID-1";
            return s.DeleteChem(k, kFirstRow);
        }) << "Delete Chemical - DLL Function"
                                    << 13;
        QTest::newRow("DeleteExpense") << Writer([](IFurrowmark& s) {
            QString k = "EID-1";
            return s.DeleteExpense(k, kFirstRow);
        }) << "Delete Expense - DLL Function"
                                       << 13;
        QTest::newRow("DeleteSupplier") << Writer([](IFurrowmark& s) {
            QString k = "S-1";
            return s.DeleteSupplier(k, kFirstRow);
        }) << "Delete Supplier - DLL Function"
                                        << 13;
        QTest::newRow("AddWeather") << Writer([=](IFurrowmark& s) {
            auto t = text(10);
            return s.AddWeather(t, kDate);
        }) << "AddWeather - DLL Function"
                                    << 14;
        QTest::newRow("UpdateWeather") << Writer([=](IFurrowmark& s) {
            auto t = text(10);
            return s.UpdateWeather(t, kDate, kFirstRow);
        }) << "UpdateWeather - DLL Function"
                                       << 13;
    }

    // With no database file, every writer must fail, create error.log with the header and exactly
    // one nine-line block, and show one error box.
    void eachWriterCreatesTheFileWithItsIndentation() {
        QFETCH(Writer, writer);
        QFETCH(QString, label);
        QFETCH(int, indent);
        // Database::Missing makes SQLite fail to open the file, which gives the error number -14
        // and the message checked below.
        StoreFixture missing(ProgramFolder::Database::Missing);
        QVERIFY(!writer(*missing.store));
        const QStringList lines = logLines(missing.folder);
        QCOMPARE(lines.size(), 9);
        QCOMPARE(lines.at(0), kDash);
        QCOMPARE(lines.at(1), QString(indent, QLatin1Char(' ')) + kTitle);
        QCOMPARE(lines.at(2), kDash);
        QCOMPARE(lines.at(3), kFrame);
        // In a block that starts a new log, the error text keeps a leading space, so two spaces
        // separate the time from "Error".
        expectDateLine(lines.at(4), QStringLiteral(" Error: -14"));
        QCOMPARE(lines.at(5), label);
        QCOMPARE(lines.at(6), kDash);
        QCOMPARE(lines.at(7),
                 QStringLiteral("unable to open database file (No such file or directory)"));
        QCOMPARE(lines.at(8), kDash);
        QCOMPARE(missing.messages.shown().size(), 1);  // the error box, after the block
    }

    // A second failure appends a six-line block with no header (9 + 6 = 15 lines). Deleting the
    // log makes the next failure write a header again.
    void laterBlocksAppendWithoutAHeader() {
        StoreFixture missing(ProgramFolder::Database::Missing);
        QStringList supplier(13, QStringLiteral("x"));
        QVERIFY(!missing.store->UpdateSupplier(supplier, kFirstRow));
        QString key = QStringLiteral("FID-1");
        QVERIFY(!missing.store->DeleteFert(key, kFirstRow));
        const QStringList lines = logLines(missing.folder);
        QCOMPARE(lines.size(), 15);
        QCOMPARE(lines.at(5), QStringLiteral("UpdateSupplier - DLL Function"));
        QCOMPARE(lines.at(9), kFrame);
        expectDateLine(lines.at(10), QStringLiteral("Error: -14"));
        QVERIFY(!lines.at(10).contains(QStringLiteral("  Error")));
        QCOMPARE(lines.at(11), QStringLiteral("Delete Fertilizer - DLL Function"));
        QCOMPARE(lines.at(12), kDash);
        QCOMPARE(lines.at(13),
                 QStringLiteral("unable to open database file (No such file or directory)"));
        QCOMPARE(lines.at(14), kDash);
        // The error box names the function "DeleteFertilizer", which matches neither the method
        // name DeleteFert nor the log label "Delete Fertilizer".
        QCOMPARE(errorBoxLines(missing.messages.shown().last()).last(),
                 QStringLiteral("Function: DeleteFertilizer"));

        // The user deletes the log: the next failure starts a new one with its header.
        QVERIFY(QFile::remove(missing.folder.errorLogPath()));
        QVERIFY(!missing.store->UpdateSupplier(supplier, kFirstRow));
        QCOMPARE(logLines(missing.folder).size(), 9);
        // The new header takes the indent of the writer that recreated it: 13 for UpdateSupplier.
        QCOMPARE(logLines(missing.folder).at(1), QString(13, QLatin1Char(' ')) + kTitle);
    }

    // Creating the store without the password setting leaves it with no connection. It shows one
    // critical box titled "Crop" and logs a creation block with error 53.
    void creationWithoutThePasswordSetting() {
        ProgramFolder folder;
        {
            // The inner scope destroys QSettings, which writes the removal to the file before
            // createStore reads it.
            QSettings settings(folder.settingsPath(), QSettings::IniFormat);
            settings.remove(installation::kPasswordSetting);
        }
        ScriptedMessages messages;
        auto store = folder.createStore();
        // conDataBase() being null is the observable sign that the connection step failed.
        QVERIFY(store->conDataBase() == nullptr);
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().text,
                 QStringLiteral("The database cannot be found!  If the database has been \r\n"
                                "moved it must be relocated back to the original folder! "));
        QCOMPARE(messages.shown().first().title, QStringLiteral("Crop"));
        QCOMPARE(messages.shown().first().icon, ui::Icon::Critical);

        QStringList lines = logLines(folder);
        QCOMPARE(lines.size(), 9);
        // Creation blocks use indent 14 and end with kShortDash rather than kDash.
        QCOMPARE(lines.at(1), QString(14, QLatin1Char(' ')) + kTitle);
        QCOMPARE(lines.at(3), kFrame);
        expectDateLine(lines.at(4), QStringLiteral(" Error: 53"));
        QCOMPARE(lines.at(5), QStringLiteral("Initialize Database Connection"));
        QCOMPARE(lines.at(6), kDash);
        QCOMPARE(lines.at(8), kShortDash);

        // Into an existing file its block carries the information line: seven lines.
        store = folder.createStore();
        lines = logLines(folder);
        QCOMPARE(lines.size(), 16);
        QCOMPARE(lines.at(9), kFrame);
        QCOMPARE(lines.at(10), QStringLiteral("% Error Information %"));
        expectDateLine(lines.at(11), QStringLiteral("Error: 53"));
        QCOMPARE(lines.at(12), QStringLiteral("Initialize Database Connection"));
        QCOMPARE(lines.at(15), kShortDash);

        // Every later call fails at its first step: readers quietly, writers loudly.
        messages.clear();
        // A reader on the failed store reports that it did not run and shows nothing. A writer
        // shows a box whose first line is "ERROR # 91".
        QVERIFY(!store->LoadOwner().ran());
        QVERIFY(messages.shown().isEmpty());
        QStringList owner(11, QStringLiteral("x"));
        QVERIFY(!store->AddOwner(owner));
        QCOMPARE(errorBoxLines(messages.shown().first()).first(), QStringLiteral("ERROR # 91"));
    }

    // The number's sign changes the spacing: 91 and 0 give "Error: N", while a negative number is
    // written right after the colon, as in "Error:-2147221164".
    void startUpBlocks_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("errorText");
        QTest::newRow("positive") << 91 << "Error: 91";
        QTest::newRow("zero") << 0 << "Error: 0";
        QTest::newRow("negative") << -2147221164 << "Error:-2147221164";
    }

    // Appends two start-up blocks straight through appendErrorLogEntry: a 3-line header plus two
    // 6-line blocks make 15 lines, each block with "---" between the label and the description.
    void startUpBlocks() {
        QFETCH(int, number);
        QFETCH(QString, errorText);
        ProgramFolder folder;
        // A start-up writer with label "SubMain Load Procedure" and indent 11; the header's title
        // takes that indent.
        const crop::ErrorLogWriter startUp{crop::ErrorLogBlock::StartUp,
                                           QStringLiteral("SubMain Load Procedure"), 11};
        for (int block = 0; block < 2; ++block)
            QVERIFY(crop::appendErrorLogEntry(folder.path(), startUp,
                                              {number, QStringLiteral("Class not registered")}));
        const QStringList lines = logLines(folder);
        QCOMPARE(lines.size(), 15);
        QCOMPARE(lines.at(1), QString(11, QLatin1Char(' ')) + kTitle);
        for (int first : {3, 9}) {  // the same form in a new file and after
            QCOMPARE(lines.at(first), kFrame);
            expectDateLine(lines.at(first + 1), errorText);
            QCOMPARE(lines.at(first + 2), QStringLiteral("SubMain Load Procedure"));
            QCOMPARE(lines.at(first + 3), QStringLiteral("---"));
            QCOMPARE(lines.at(first + 4), QStringLiteral("Class not registered"));
            QCOMPARE(lines.at(first + 5), kDash);
        }
    }

    // Under a German default locale the date line begins with the dd.MM.yy date, so the writer
    // formats with the default locale rather than a fixed one. cleanup restores C afterwards.
    void dateLineFollowsTheUsersLocale() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        StoreFixture missing(ProgramFolder::Database::Missing);
        QString key = QStringLiteral("S-1");
        QVERIFY(!missing.store->DeleteSupplier(key, kFirstRow));
        const QStringList lines = logLines(missing.folder);
        QVERIFY(lines.at(4).startsWith(QDate::currentDate().toString(QStringLiteral("dd.MM.yy "))));
        expectDateLine(lines.at(4), QStringLiteral(" Error: -14"));
    }

    // For each block kind, either no log or a zero-byte one. Store-member and creation blocks
    // expect " Error: 7" with a leading space; a start-up block expects "Error: 7".
    void anEmptyLogGetsItsHeader_data() {
        QTest::addColumn<bool>("fileLeft");  // an empty error.log is there, as a full disk leaves
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("indent");
        QTest::addColumn<QString>("errorText");
        for (const bool fileLeft : {false, true}) {
            const char* state = fileLeft ? "empty file" : "no file";
            QTest::addRow("%s, store member", state)
                << fileLeft << int(crop::ErrorLogBlock::StoreMember) << 13 << " Error: 7";
            QTest::addRow("%s, creation", state)
                << fileLeft << int(crop::ErrorLogBlock::ClassInitialize) << 14 << " Error: 7";
            QTest::addRow("%s, start-up", state)
                << fileLeft << int(crop::ErrorLogBlock::StartUp) << 11 << "Error: 7";
        }
    }

    void anEmptyLogGetsItsHeader() {
        QFETCH(bool, fileLeft);
        QFETCH(int, block);
        QFETCH(int, indent);
        QFETCH(QString, errorText);
        ProgramFolder folder;
        // Leaves a zero-byte error.log, which the writer must treat like a missing one.
        if (fileLeft) {
            QFile empty(folder.errorLogPath());
            QVERIFY(empty.open(QIODevice::WriteOnly));
        }
        // The int column is cast back to ErrorLogBlock, and the indent from the row is passed in,
        // so the header check below uses that same indent.
        QVERIFY(crop::appendErrorLogEntry(
            folder.path(), {crop::ErrorLogBlock(block), QStringLiteral("Label"), indent},
            {7, QStringLiteral("Overflow")}));
        const QStringList lines = logLines(folder);
        QCOMPARE(lines.size(), 9);
        QCOMPARE(lines.at(0), kDash);
        QCOMPARE(lines.at(1), QString(indent, QLatin1Char(' ')) + kTitle);
        QCOMPARE(lines.at(2), kDash);
        // An existing but empty file still gets the header, and a creation block gets no
        // information line, just as for a new file.
        QCOMPARE(lines.at(3), kFrame);  // no information line: the log was new
        expectDateLine(lines.at(4), errorText);
    }

    void aForgedKeyStaysInItsBlock_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("shown");  // the key as the description quotes it
        // A key holding CRLFs, a frame line and a date line that would read as an extra block if
        // written raw.
        const QString forgedBlock = QStringLiteral("S-1\r\n") + kFrame +
                                    QStringLiteral("\r\n01/01/26 9:00:00 AM Error: 0\r\nOK");
        QTest::newRow("a forged block")
            << forgedBlock
            << QStringLiteral("S-1\\r\\n") + kFrame +
                   QStringLiteral("\\r\\n01/01/26 9:00:00 AM Error: 0\\r\\nOK");
        QTest::newRow("line feed") << QStringLiteral("S-1\nS-2") << QStringLiteral("S-1\\nS-2");
        QTest::newRow("carriage return")
            << QStringLiteral("S-1\rS-2") << QStringLiteral("S-1\\rS-2");
        QTest::newRow("tab") << QStringLiteral("S-1\tS-2") << QStringLiteral("S-1\\tS-2");
        QTest::newRow("escape") << QStringLiteral("S-1\x1b[2J") << QStringLiteral("S-1\\u001B[2J");
        QTest::newRow("next line, U+0085")
            << QStringLiteral("S-1") + QChar(0x85) << QStringLiteral("S-1\\u0085");
        QTest::newRow("line separator, U+2028")
            << QStringLiteral("S-1") + QChar(0x2028) + QStringLiteral("x")
            << QStringLiteral("S-1\\u2028x");
        QTest::newRow("paragraph separator, U+2029")
            << QStringLiteral("S-1") + QChar(0x2029) << QStringLiteral("S-1\\u2029");
        QTest::newRow("a backslash stays") << QStringLiteral("S-1\\n") << QStringLiteral("S-1\\n");
    }

    void aForgedKeyStaysInItsBlock() {
        QFETCH(QString, key);
        QFETCH(QString, shown);
        // An installed database, so the delete fails only because no row has the key and the
        // description quotes that key.
        StoreFixture installed;
        QString deleted = key;
        QVERIFY(!installed.store->DeleteSupplier(deleted, kFirstRow));  // no row has the key

        const QString description = QStringLiteral("No record has the key \"%1\".").arg(shown);
        const QStringList lines = logLines(installed.folder);
        // Nine lines means the key added no lines of its own: the header and one store-member
        // block.
        QCOMPARE(lines.size(), 9);  // the header and one block
        QCOMPARE(lines.at(5), QStringLiteral("Delete Supplier - DLL Function"));
        QCOMPARE(lines.at(7), description);
        QCOMPARE(lines.at(8), kDash);
        QCOMPARE(installed.messages.shown().size(), 1);
        const QStringList box = errorBoxLines(installed.messages.shown().first());
        // The error box has five lines and carries the same escaped description at index 2.
        QCOMPARE(box.size(), 5);
        QCOMPARE(box.at(2), description);
    }

    void descriptionsStayOnOneLine_data() {
        QTest::addColumn<int>("block");
        QTest::newRow("store member") << int(crop::ErrorLogBlock::StoreMember);
        QTest::newRow("creation") << int(crop::ErrorLogBlock::ClassInitialize);
        QTest::newRow("start-up") << int(crop::ErrorLogBlock::StartUp);
    }

    // A description containing CRLF is written with \r\n escaped, for each block kind. Index 7
    // holds the description in the store-member, creation and start-up forms alike.
    void descriptionsStayOnOneLine() {
        QFETCH(int, block);
        ProgramFolder folder;
        QVERIFY(crop::appendErrorLogEntry(
            folder.path(), {crop::ErrorLogBlock(block), QStringLiteral("Label"), 13},
            {-1, QStringLiteral("cannot open /srv/farm\r\nrecords/libCrop.so")}));
        const QStringList lines = logLines(folder);
        QCOMPARE(lines.size(), 9);
        QCOMPARE(lines.at(7), QStringLiteral("cannot open /srv/farm\\r\\nrecords/libCrop.so"));
    }

    // The log names record keys: no one but its owner reads it or appends to it.
    void logIsOwnerOnly_data() {
        QTest::addColumn<int>("mask");
        QTest::addColumn<bool>("throughTheStore");
        QTest::addColumn<int>("modeBefore");  // of a log an older version left; -1: none
        // Umask 000 and 022, named in three octal digits: number(0, 8) gives "0" and number(18, 8)
        // gives "22", both padded to "000" and "022".
        for (const int mask : {0000, 0022}) {
            const QByteArray name = "umask " + QByteArray::number(mask, 8).rightJustified(3, '0');
            QTest::addRow("%s, a store member creates it", name.constData()) << mask << true << -1;
            QTest::addRow("%s, start-up creates it", name.constData()) << mask << false << -1;
            QTest::addRow("%s, a store member appends to one left 0666", name.constData())
                << mask << true << 0666;
            QTest::addRow("%s, start-up appends to one left 0644", name.constData())
                << mask << false << 0644;
        }
    }

    // Whatever the umask and whatever mode a log already had, after one write the log must be mode
    // 0600 and hold exactly one block with its header.
    void logIsOwnerOnly() {
        QFETCH(int, mask);
        QFETCH(bool, throughTheStore);
        QFETCH(int, modeBefore);
        ProgramFolder folder(ProgramFolder::Database::Missing);
        const QByteArray path = QFile::encodeName(folder.errorLogPath());
        if (modeBefore >= 0) {
            QFile left(folder.errorLogPath());
            QVERIFY(left.open(QIODevice::WriteOnly));
            // chmod sets the earlier mode explicitly, because the open above creates the file with
            // the umask applied.
            QVERIFY(::chmod(path.constData(), static_cast<mode_t>(modeBefore)) == 0);
        }
        ScriptedMessages messages;
        // The umask is changed only around the write and restored right after, so other tests keep
        // the process's own mask.
        const mode_t before = ::umask(static_cast<mode_t>(mask));
        if (throughTheStore) {
            QString key = QStringLiteral("S-1");
            QVERIFY(!folder.createStore()->DeleteSupplier(key, kFirstRow));
        } else {
            QVERIFY(crop::appendErrorLogEntry(folder.path(),
                                              {crop::ErrorLogBlock::StartUp, "x", 11}, {1, "y"}));
        }
        ::umask(before);
        struct stat info {};
        QCOMPARE(::stat(path.constData(), &info), 0);
        // Masking with 07777 drops the file-type bits from st_mode and keeps the permission,
        // setuid, setgid and sticky bits.
        QCOMPARE(info.st_mode & 07777, 0600u);
        QCOMPARE(logLines(folder).size(), 9);
    }

    // Store member or start-up, each with no log or with a log padded to leave less than one block
    // of room in its first 4096 bytes.
    void aFullDiskLeavesTheLogAsItWas_data() {
        QTest::addColumn<bool>("throughTheStore");
        QTest::addColumn<bool>("logThere");
        for (const bool logThere : {false, true}) {
            const char* log =
                logThere ? "a log whose last page has room for part of a block" : "no log";
            QTest::addRow("%s, a store member", log) << true << logThere;
            QTest::addRow("%s, start-up", log) << false << logThere;
        }
    }

    // On a full disk a block goes in whole with the header it needs, or not at all: no
    // empty log is left for later blocks to go into without a header, and no log ends in
    // half a block. Run in a child on a small file system of its own, filled to the last
    // byte; the disk's last page of the log still takes part of a block.
    void aFullDiskLeavesTheLogAsItWas() {
        QFETCH(bool, throughTheStore);
        QFETCH(bool, logThere);
        // The call takes a 16 MiB (16 << 20) file system size; when it returns false, the test
        // body here ends at once.
        if (!testsupport::onFileSystemOfItsOwn(16 << 20)) return;
        StoreFixture installed;
        QByteArray before;
        if (logThere) {
            // Starts the log with one start-up block, so the padding below is measured from a real
            // log's size.
            QVERIFY(crop::appendErrorLogEntry(installed.folder.path(),
                                              {crop::ErrorLogBlock::StartUp, "x", 11}, {1, "y"}));
            QFile log(installed.folder.errorLogPath());
            QVERIFY(log.open(QIODevice::ReadWrite | QIODevice::Append));
            // Not quite a page of the file system's: a block fits only in part.
            QVERIFY(log.write(QByteArray(4096 - 40 - log.size(), 'x') + "\r\n") > 0);
            log.close();
            // The exact bytes before the disk fills, so any partial append shows up as a
            // difference.
            before = installed.folder.errorLog().toUtf8();
        }
        // Fills the file system, so any block that needs more space than is left cannot be
        // written.
        QVERIFY(testsupport::fillFileSystem(installed.folder.path()));

        if (throughTheStore) {
            QStringList supplier(13, QStringLiteral("x"));
            QVERIFY(!installed.store->AddSupplier(supplier));
            QCOMPARE(installed.messages.shown().size(), 1);
            // SQLite reports the full disk; the box carries that text at index 2.
            QCOMPARE(errorBoxLines(installed.messages.shown().first()).at(2),
                     QStringLiteral("database or disk is full"));
        } else {
            // Start-up logging itself reports failure by returning false.
            QVERIFY(!crop::appendErrorLogEntry(installed.folder.path(),
                                               {crop::ErrorLogBlock::StartUp, "x", 11}, {1, "y"}));
        }
        // No log may be created when none existed, and an existing one must be byte-for-byte
        // unchanged.
        QCOMPARE(QFile::exists(installed.folder.errorLogPath()), logThere);
        QCOMPARE(installed.folder.errorLog().toUtf8(), before);
    }

    // A folder in error.log's place makes every append fail. The writer must still fail, show its
    // box naming AddWeather, and leave the folder where it is.
    void anUnwritableLogDoesNotStopTheFailurePath() {
        StoreFixture missing(ProgramFolder::Database::Missing);
        // Root ignores file modes, so a folder in the log's place is what can't be written.
        QVERIFY(QDir().mkdir(missing.folder.errorLogPath()));
        QStringList weather(10, QStringLiteral("x"));
        QVERIFY(!missing.store->AddWeather(weather, kDate));
        QCOMPARE(missing.messages.shown().size(), 1);
        QCOMPARE(errorBoxLines(missing.messages.shown().first()).last(),
                 QStringLiteral("Function: AddWeather"));
        QVERIFY(QFileInfo(missing.folder.errorLogPath()).isDir());
        // A direct start-up append to the same blocked path returns false.
        QVERIFY(!crop::appendErrorLogEntry(missing.folder.path(),
                                           {crop::ErrorLogBlock::StartUp, "x", 11}, {1, "y"}));
    }
};

// Runs the tests without a GUI application object, since the messages are recorded by
// ScriptedMessages.
QTEST_GUILESS_MAIN(TestErrorLog)
#include "test_error_log.moc"
