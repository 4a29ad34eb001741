// The database layer and the installed file: encryption, opening, the installer step and
// the disconnected result set.
#include <sys/stat.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Installation.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseKey.h"
#include "platform/db/Transaction.h"
#include "tests/support/DamagedDatabase.h"
#include "tests/support/FileModes.h"
#include "tests/support/ProgramFolder.h"
#include "tools/DatabaseSetup.h"

using testsupport::ProgramFolder;

namespace {

// Returns the file's first size bytes, or an empty array when the file can't be opened, so a
// comparison against a missing file sees an empty start rather than failing here.
QByteArray fileStart(const QString& path, qint64 size) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(size) : QByteArray();
}

// Changes a program folder's file, or the password a connection offers it.
using Change = std::function<void(const ProgramFolder&, QByteArray& password)>;

}  // namespace

// Registering these types lets the data functions hold them as columns and the tests read them
// back with QFETCH.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(db::FileFault)
Q_DECLARE_METATYPE(db::OpenMode)

class TestDatabase : public QObject {
    Q_OBJECT

  private slots:
    void installedFileIsEncrypted() {
        ProgramFolder folder;
        QVERIFY(folder.isValid());
        // Put some records in, then look at every file the program folder holds.
        QStringList owner{"Lee", "Ann",     "1 Road",   "Town", "ND", "58000",
                          "",    "Ann Lee", "Lee Farm", "F-1",  ""};
        // Records go in through the store so the files hold real data, and "Lee Farm" must not
        // appear in it as plain bytes.
        QVERIFY(folder.createStore()->AddOwner(owner));
        // Subdirectories are walked too, so any file the installation leaves behind, not only the
        // database, must lack the plain SQLite header.
        QDirIterator it(folder.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(!file.read(16).startsWith("SQLite format 3"), qPrintable(file.fileName()));
        }
        QFile database(folder.databasePath());
        QVERIFY(database.open(QIODevice::ReadOnly));
        QVERIFY(!database.readAll().contains("Lee Farm"));
    }

    // A null array stands for the installed password, and isNull keeps it apart from the empty but
    // non-null "" row.
    void openingNeedsTheRightPassword_data() {
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<bool>("opens");
        QTest::newRow("installed password") << QByteArray() << true;
        QTest::newRow("wrong password") << QByteArray("wrongpassword") << false;
        QTest::newRow("empty password") << QByteArray("") << false;
    }

    void openingNeedsTheRightPassword() {
        QFETCH(QByteArray, password);
        QFETCH(bool, opens);
        ProgramFolder folder;
        db::Connection connection(folder.databasePath(),
                                  password.isNull() ? folder.password() : password);
        QCOMPARE(connection.open(), opens);
        QCOMPARE(connection.isOpen(), opens);
        if (!opens) {
            QCOMPARE(connection.lastError().number, -26);  // not a database: the key is wrong
            // A refused open must not echo the real password in its error text.
            QVERIFY(
                !connection.lastError().description.contains(QString::fromUtf8(folder.password())));
        }
    }

    void rawKeyMatchesThePasswordDerivation() {
        ProgramFolder folder;
        QFile file(folder.databasePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        platform::Error error;
        // rawKeyFor reads the salt from the file itself, while deriveRawKey is handed the file's
        // first 16 bytes, so equal keys show that the salt is those 16 bytes.
        const auto key = db::rawKeyFor(folder.databasePath(), folder.password(), error);
        QVERIFY(key.has_value());
        QCOMPARE(key, db::deriveRawKey(folder.password(), file.read(16), error));
        // SQLCipher's raw key literal: "x'" plus 64 hex digits (32 bytes) plus a closing quote
        // gives 2 + 64 + 1 = 67 characters.
        QVERIFY(key->startsWith("x'") && key->size() == 67);
    }

    // A key proven on a file is used again without reading the salt, yet a file that
    // another takes the place of is opened with its own key.
    void aReplacedFileOpensWithItsOwnKey_data() {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("rewritten in place") << true;
        QTest::newRow("replaced under the same name") << false;
    }
    void aReplacedFileOpensWithItsOwnKey() {
        QFETCH(bool, inPlace);
        ProgramFolder folder;
        const QString path = folder.databasePath();
        const QString other = folder.filePath(QStringLiteral("other.mgr"));
        QFile otherFile(other);
        QVERIFY(otherFile.open(QIODevice::WriteOnly));  // connections never create a file
        otherFile.close();
        {
            // This first connection proves the key on the original file, so a later connection may
            // reuse that key without reading the salt again.
            const auto first = folder.connection();
            QVERIFY(first->open());
            QVERIFY(first->execute(QStringLiteral("SELECT count(*) FROM tblSupplier;")));
            // The same records under the same password, with a salt of their own.
            QVERIFY(first->execute(QStringLiteral("ATTACH DATABASE ? AS other KEY ?;"),
                                   {other, QString::fromUtf8(folder.password())}));
            QVERIFY(first->execute(QStringLiteral("SELECT sqlcipher_export('other');")));
            // The installer leaves tblSupplier empty, so this marker is the only row in the copy,
            // and reading it back later proves which file was opened.
            QVERIFY(
                first->execute(QStringLiteral("INSERT INTO other.tblSupplier (SupplierID) "
                                              "VALUES ('S-other');")));
            QVERIFY(first->execute(QStringLiteral("DETACH DATABASE other;")));
        }
        QVERIFY(otherFile.open(QIODevice::ReadOnly));
        const QByteArray bytes = otherFile.readAll();
        otherFile.close();
        // The salts, the first 16 bytes of each file, must differ, or the test could not tell a
        // reused key from a fresh one.
        QVERIFY(bytes.left(16) != fileStart(path, 16));
        // In place keeps the same file and only changes its bytes. The rename swaps in a different
        // file under the same name.
        if (inPlace) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(bytes), bytes.size());
        } else {
            QVERIFY(::rename(QFile::encodeName(other).constData(),
                             QFile::encodeName(path).constData()) == 0);
        }

        // If the kept key were applied here, the copy's pages would not decrypt, so the connection
        // has to notice the new salt and derive the key again.
        const auto again = folder.connection();
        QVERIFY(again->open());
        const auto rows = again->execute(QStringLiteral("SELECT SupplierID FROM tblSupplier;"));
        QVERIFY2(rows, qPrintable(again->lastError().description));
        QCOMPARE(rows->value(QStringLiteral("SupplierID")).toString(), QStringLiteral("S-other"));
    }

    void aFileDamagedInPlaceFailsItsStatement() {
        ProgramFolder folder;
        {
            const auto first = folder.connection();
            QVERIFY(first->open());
            QVERIFY(first->execute(QStringLiteral("SELECT count(*) FROM tblSupplier;")));
        }
        QFile file(folder.databasePath());
        QVERIFY(file.open(QIODevice::ReadWrite));
        // 4096 bytes of 0x5a replace the start of the file, salt included, after the key was
        // already proven on it.
        QVERIFY(file.write(QByteArray(4096, '\x5a')) == 4096);
        file.close();
        const auto again = folder.connection();
        // Opening may or may not touch the pages, so it is allowed to succeed, but then the first
        // statement must fail as not a database.
        if (again->open()) {
            QVERIFY(!again->execute(QStringLiteral("SELECT count(*) FROM tblSupplier;")));
            QCOMPARE(db::fileFault(again->lastError()), db::FileFault::NotADatabase);
        }
        // A later connection is refused at open itself, with the same fault.
        const auto third = folder.connection();
        QVERIFY(!third->open());
        QCOMPARE(db::fileFault(third->lastError()), db::FileFault::NotADatabase);
    }

    // A file emptied or cut short in place, after its key was proven, fails as damaged:
    // the kept key is not applied to what is left, which would read as an empty database
    // ("no such table").
    void aFileCutInPlaceFailsAsDamaged_data() {
        QTest::addColumn<qint64>("keptBytes");  // -1: half the file
        QTest::newRow("emptied") << qint64(0);
        QTest::newRow("cut to its first page") << qint64(1024);
        QTest::newRow("cut to half") << qint64(-1);
    }
    void aFileCutInPlaceFailsAsDamaged() {
        QFETCH(qint64, keptBytes);
        ProgramFolder folder;
        // A hundred suppliers with long notes give the file many pages, so cutting it to half or
        // to one page really loses table data.
        testsupport::storeSuppliersWithLongNotes(folder, 100);
        {
            // Reading once proves the key, so the failure below can be told apart from a wrong
            // password.
            const auto first = folder.connection();
            QVERIFY(first->open());
            QVERIFY(first->execute(QStringLiteral("SELECT count(*) FROM tblSupplier;")));
        }
        QFile file(folder.databasePath());
        // -1 keeps half: a file of 200,000 bytes is resized to 100,000. Otherwise it keeps exactly
        // keptBytes.
        QVERIFY(file.resize(keptBytes < 0 ? file.size() / 2 : keptBytes));

        const auto again = folder.connection();
        const bool opened = again->open();
        if (opened)
            QVERIFY(!again->execute(QStringLiteral("SELECT * FROM tblSupplier;")).has_value());
        // Whether open or the select failed, the last fault must read as damage. On failure the
        // message shows the error number and text.
        QVERIFY2(again->lastFault() == db::FileFault::Damaged,
                 qPrintable(QStringLiteral("%1 %2")
                                .arg(again->lastError().number)
                                .arg(again->lastError().description)));
    }

    // Damage is the file's own pages failing, or a first page refusing the key that opened
    // the same file with the same salt before; another file, another password or a file
    // that can't be read now is no damage. A file or folder that is gone is missing, one the
    // system refuses is unreadable, and one held by another connection is locked.
    void aFailureIsDamageOnlyWhereTheKeyOpenedTheFile_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<db::FileFault>("fault");
        QTest::newRow("a table page flipped")
            << Change([](const ProgramFolder& folder, QByteArray&) {
                   // Corrupts the table's root page only, so the first page and the salt still
                   // accept the key.
                   QVERIFY(testsupport::flipByteInRootPage(folder, QStringLiteral("tblSupplier")));
               })
            << db::FileFault::Damaged;
        // Byte 600 lies past the 16-byte salt, so the salt and the derived key stay the same while
        // the first page no longer decrypts.
        QTest::newRow("the first page flipped") << Change([](const ProgramFolder& folder,
                                                             QByteArray&) {
            QFile file(folder.databasePath());
            QVERIFY(file.open(QIODevice::ReadWrite) && file.seek(600));
            const char byte = file.read(1).at(0);
            // Writing the bitwise inverse makes the byte differ from what was there, whatever its
            // value.
            QVERIFY(file.seek(600) && file.write(QByteArray(1, static_cast<char>(~byte))) == 1);
        }) << db::FileFault::Damaged;
        QTest::newRow("another installation's file")
            << Change([](const ProgramFolder& folder, QByteArray&) {
                   // A separate installation has its own password and salt, so its file copied
                   // over this one is another database, not damage.
                   const ProgramFolder other(ProgramFolder::Installation::Own);
                   QVERIFY(QFile::remove(folder.databasePath()));
                   QVERIFY(QFile::copy(other.databasePath(), folder.databasePath()));
               })
            << db::FileFault::NotADatabase;
        // Only the password the reader offers changes. The file itself is untouched.
        QTest::newRow("another password")
            << Change([](const ProgramFolder&, QByteArray& password) { password = "changed1234"; })
            << db::FileFault::NotADatabase;
        QTest::newRow("journal path blocked")
            << Change([](const ProgramFolder& folder, QByteArray&) {
                   // A directory where the journal file would be created keeps the connection from
                   // making its journal.
                   QVERIFY(QDir().mkdir(installation::journalPath(folder.path())));
               })
            << db::FileFault::Unreadable;
        QTest::newRow("file gone") << Change([](const ProgramFolder& folder, QByteArray&) {
            QVERIFY(QFile::remove(folder.databasePath()));
        }) << db::FileFault::Missing;
        QTest::newRow("folder gone") << Change([](const ProgramFolder& folder, QByteArray&) {
            // Renaming the folder that holds the database makes both the file and its folder
            // disappear from their paths.
            const QString silo = installation::databaseFolder(folder.path());
            QVERIFY(QDir().rename(silo, silo + QStringLiteral(".moved")));
        }) << db::FileFault::Missing;
        // The file is there, behind a folder that the system no longer lets us search.
        QTest::newRow("folder unsearchable")
            << Change([](const ProgramFolder& folder, QByteArray&) {
                   // Read and write without execute: the file is still listed, but the system
                   // refuses to open anything inside the folder.
                   QVERIFY(QFile::setPermissions(installation::databaseFolder(folder.path()),
                                                 QFileDevice::ReadOwner | QFileDevice::WriteOwner));
               })
            << db::FileFault::Unreadable;
        // Held for as long as the row's data lives, past the reader's busy wait.
        const auto lockHolder = std::make_shared<std::unique_ptr<db::Connection>>();
        // The shared holder is copied into every copy of the lambda, so the locking connection
        // outlives the call and keeps its exclusive lock while the reader runs.
        QTest::newRow("locked by another connection")
            << Change([lockHolder](const ProgramFolder& folder, QByteArray&) {
                   *lockHolder = folder.connection();
                   QVERIFY((*lockHolder)->open());
                   // An exclusive transaction keeps every other connection from reading until it
                   // ends.
                   QVERIFY((*lockHolder)->execute(QStringLiteral("BEGIN EXCLUSIVE;")));
               })
            << db::FileFault::Locked;
    }
    void aFailureIsDamageOnlyWhereTheKeyOpenedTheFile() {
        QFETCH(Change, change);
        QFETCH(db::FileFault, fault);
        ProgramFolder folder;
        testsupport::storeSuppliersWithLongNotes(folder, 50);
        // A copy the change may overwrite, so that only the reader below offers the altered
        // password.
        QByteArray password = folder.password();
        {
            // Reading every row first proves the key on this file with this salt. That is the
            // condition under which a later failure counts as damage.
            const auto first = folder.connection();
            QVERIFY(first->open());
            QVERIFY(first->execute(QStringLiteral("SELECT * FROM tblSupplier;")));
        }
        change(folder, password);
        // Read as the farmer would: root would search any folder.
        bool read = true;
        db::FileFault found = db::FileFault::Other;
        QVERIFY(testsupport::onThreadThatObeysFileModes([&] {
            db::Connection again(folder.databasePath(), password);
            // A failed open counts as not read, and its fault is taken from lastFault like a
            // failed select.
            if (again.open())
                read = again.execute(QStringLiteral("SELECT * FROM tblSupplier;")).has_value();
            else
                read = false;
            found = again.lastFault();
        }));
        // Execute permission is restored before the checks, because a failing QVERIFY returns at
        // once and would otherwise leave the temporary folder unsearchable and impossible to
        // remove.
        QFile::setPermissions(
            installation::databaseFolder(folder.path()),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(!read);
        QCOMPARE(found, fault);
    }

    // A reader holding its transaction open keeps a writer from committing, unless it
    // reads without locks.
    void anUnlockedReaderBlocksNoWriter_data() {
        QTest::addColumn<db::OpenMode>("readerMode");
        QTest::addColumn<bool>("writerCommits");
        QTest::newRow("unlocked") << db::OpenMode::ReadOnlyUnlocked << true;
        QTest::newRow("locked, for contrast") << db::OpenMode::ReadOnly << false;
    }
    void anUnlockedReaderBlocksNoWriter() {
        QFETCH(db::OpenMode, readerMode);
        QFETCH(bool, writerCommits);
        ProgramFolder folder;
        testsupport::storeSuppliersWithLongNotes(folder, 20);
        // The reader begins a transaction and reads, so in the locked mode it holds a shared lock
        // until it closes.
        const auto reader = folder.connection(readerMode);
        QVERIFY(reader->open() && reader->begin());
        QVERIFY(reader->execute(QStringLiteral("SELECT count(*) FROM tblSupplier;")));
        const auto writer = folder.connection();
        QVERIFY(writer->open() && writer->begin());
        QVERIFY(writer->execute(QStringLiteral("DELETE FROM tblSupplier;")));
        // The commit succeeds only when the reader holds no lock. In the locked mode the writer
        // cannot get the exclusive lock it needs.
        QCOMPARE(writer->commit(), writerCommits);
        writer->close();
        reader->close();
        // After both close, a committed delete leaves 0 suppliers. A refused one leaves all 20.
        QCOMPARE(folder.count(QStringLiteral("tblSupplier")), writerCommits ? 0 : 20);
        // Neither connection may leave a journal file behind once closed.
        QVERIFY(!QFile::exists(installation::journalPath(folder.path())));
    }

    void openingNeverCreatesTheFile() {
        ProgramFolder folder(ProgramFolder::Database::Missing);
        QVERIFY(folder.isValid());
        const auto connection = folder.connection();
        // Both the default and the read-only mode must refuse a missing file and leave nothing
        // created at its path.
        QVERIFY(!connection->open());
        QCOMPARE(connection->lastError().number, -14);
        QVERIFY(!QFile::exists(folder.databasePath()));
        const auto readOnly = folder.connection(db::OpenMode::ReadOnly);
        QVERIFY(!readOnly->open());
        QVERIFY(!QFile::exists(folder.databasePath()));
    }

    // The seven data tables start empty, while the pick lists are seeded: at least 10 crop types
    // including Wheat, and at least 5 seed types.
    void installerMakesTablesAndPickLists() {
        ProgramFolder folder;
        for (const char* table : {"tblOwner", "tblSupplier", "tblExpense", "tblSeed", "tblChem",
                                  "tblFert", "tblWeather"})
            QCOMPARE(folder.count(QString::fromLatin1(table)), 0);
        QVERIFY(folder.count(QStringLiteral("tblCropType")) >= 10);
        QVERIFY(folder.count(QStringLiteral("tblSeedType")) >= 5);
        const auto crops = folder.query(
            QStringLiteral("SELECT CropType FROM tblCropType WHERE CropType='Wheat';"));
        QVERIFY(!crops.isEmpty());
    }

    void installerRefusesAnExistingDatabase() {
        ProgramFolder folder;
        const auto fingerprint = [](const QString& path) {
            QFile file(path);
            // If the file can't be opened, readAll is empty and the hash is that of no bytes. A
            // missing file then fails the comparisons below.
            file.open(QIODevice::ReadOnly);
            return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
        };
        const QByteArray database = fingerprint(folder.databasePath());
        const QByteArray settings = fingerprint(folder.settingsPath());
        // Running the installer again on a folder that already has a database must fail, name the
        // existing file, and leave both files byte for byte as they were.
        const setup::Outcome again = setup::installDatabase(folder.path());
        QVERIFY(!again.ok);
        QVERIFY(again.message.contains(QStringLiteral("exists")));
        QCOMPARE(fingerprint(folder.databasePath()), database);
        QCOMPARE(fingerprint(folder.settingsPath()), settings);
    }

    void passwordIsPerInstallationAndPrivate() {
        ProgramFolder first(ProgramFolder::Installation::Own);
        ProgramFolder second(ProgramFolder::Installation::Own);
        // The password has at least 24 bytes and differs between two installations. The settings
        // file holding it is readable and writable by the owner only.
        QVERIFY(first.password().size() >= 24);
        QVERIFY(first.password() != second.password());
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(first.settingsPath()).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, 0600u);
        const auto store = first.createStore();
        // The connection string names the database path but never carries the password.
        QVERIFY(!store->strConnect().contains(QString::fromUtf8(first.password())));
        QVERIFY(store->strConnect().contains(first.databasePath()));
    }

    void installationIsOwnerOnly_data() {
        QTest::addColumn<int>("mask");
        QTest::addColumn<bool>("siloThere");  // left from an installation whose database went
        // Each umask, from none to owner-only, must give the same modes, so the installer has to
        // set them itself rather than rely on what the process mask allows.
        QTest::newRow("umask 000") << 0000 << false;
        QTest::newRow("umask 022") << 0022 << false;
        QTest::newRow("umask 077") << 0077 << false;
        QTest::newRow("umask 000, silo left open") << 0000 << true;
    }

    void installationIsOwnerOnly() {
        QFETCH(int, mask);
        QFETCH(bool, siloThere);
        QTemporaryDir folder;
        const QString silo = installation::databaseFolder(folder.path());
        if (siloThere) {
            QVERIFY(QDir().mkpath(silo));
            // A silo left at 0777 checks that the installer tightens a folder that already exists,
            // not only one it creates.
            QVERIFY(::chmod(QFile::encodeName(silo).constData(), 0777) == 0);
        }
        // The process umask is set only around the install and restored at once, so later rows and
        // tests run under the original mask.
        const mode_t before = ::umask(static_cast<mode_t>(mask));
        const setup::Outcome outcome = setup::installDatabase(folder.path());
        ::umask(before);
        QVERIFY2(outcome.ok, qPrintable(outcome.message));

        const auto mode = [](const QString& path) {
            struct stat info {};
            // When stat fails it returns 01000000, which lies outside 07777 and so never equals an
            // expected mode: a missing path fails the comparison instead of passing.
            return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777
                                                                           : 01000000u;
        };
        QCOMPARE(mode(silo), 0700u);
        QCOMPARE(mode(installation::databasePath(folder.path())), 0600u);
        QCOMPARE(mode(installation::settingsPath(folder.path())), 0600u);
        // Listing hidden files as well, the silo holds only the database file, so nothing else is
        // written next to it.
        QCOMPARE(QDir(silo).entryList(QDir::Files | QDir::Hidden), QStringList{"yield.mgr"});
        // The password read back from settings must open the installed file.
        db::Connection connection(installation::databasePath(folder.path()),
                                  installation::databasePassword(folder.path())->toUtf8());
        QVERIFY(connection.open());
    }

    void settingsAreReadAsTheyWereWritten_data() {
        QTest::addColumn<QByteArray>("file");   // the settings file's text; null: no file
        QTest::addColumn<QString>("password");  // null: no password setting
        QTest::addColumn<QString>("homePage");
        // A null file means none is written. A null password means databasePassword reports no
        // value at all.
        QTest::newRow("no file") << QByteArray() << QString() << QString();
        QTest::newRow("no password") << QByteArray("[About]\nHomePage=https://a.example/\n")
                                     << QString() << QStringLiteral("https://a.example/");
        // An empty Password= counts as no password, not as an empty one.
        QTest::newRow("empty password")
            << QByteArray("[Database]\nPassword=\n") << QString() << QString();
        QTest::newRow("unquoted, as written by hand")
            << QByteArray("[Database]\nPassword=ab1234\n[About]\nHomePage=https://a.example/\n")
            << QStringLiteral("ab1234") << QStringLiteral("https://a.example/");
    }

    void settingsAreReadAsTheyWereWritten() {
        QFETCH(QByteArray, file);
        QFETCH(QString, password);
        QFETCH(QString, homePage);
        QTemporaryDir folder;
        if (!file.isNull()) {
            QFile settings(installation::settingsPath(folder.path()));
            QVERIFY(settings.open(QIODevice::WriteOnly));
            settings.write(file);
        }
        // has_value must match whether a password is expected, so an absent setting and an empty
        // string are not confused.
        QCOMPARE(installation::databasePassword(folder.path()).has_value(), !password.isNull());
        QCOMPARE(installation::databasePassword(folder.path()).value_or(QString()), password);
        QCOMPARE(installation::homePage(folder.path()), homePage);
    }

    void writtenSettingsReadBackVerbatim() {
        QTemporaryDir folder;
        // Commas, semicolons, quotes and backslashes are QSettings' own syntax.
        const QString page = QStringLiteral(R"(https://a.example/x?a=1,2;b#c "q" \ end )");
        // The page holds every character QSettings treats as syntax, and after the round trip both
        // settings must read back character for character.
        QVERIFY(installation::writeSettings(folder.path(), QStringLiteral("Ab9"), page));
        QCOMPARE(installation::databasePassword(folder.path()).value_or(QString()),
                 QStringLiteral("Ab9"));
        QCOMPARE(installation::homePage(folder.path()), page);
    }

    void statementsBindValuesVerbatim() {
        ProgramFolder folder;
        const auto connection = folder.connection();
        QVERIFY(connection->open());
        const QString hostile = QStringLiteral("'); DELETE FROM tblCropType; --");
        // The hostile text is bound as a value, so it is stored as one literal row and never run:
        // changes() reports one row, and tblCropType keeps its rows.
        QVERIFY(connection->execute(
            QStringLiteral("INSERT INTO tblSeedType (SeedType) VALUES (?);"), {hostile}));
        QCOMPARE(connection->changes(), 1);
        const auto rows = connection->execute(
            QStringLiteral("SELECT SeedType FROM tblSeedType WHERE SeedType=?;"), {hostile});
        QVERIFY(rows && !rows->isEmpty());
        QCOMPARE(rows->value(QStringLiteral("SeedType")).toString(), hostile);
        QVERIFY(folder.count(QStringLiteral("tblCropType")) > 0);
        QVERIFY(
            !connection->execute(QStringLiteral("SELECT ?;"), {}));  // a value missing is refused
    }

    void resultSetReadsLikeARecordset() {
        ProgramFolder folder;
        const auto connection = folder.connection();
        QVERIFY(connection->open());
        auto rows = connection->execute(QStringLiteral(
            "SELECT 1 AS Num, NULL AS Nothing, '' AS Empty UNION ALL SELECT 2, NULL, 'x';"));
        QVERIFY(rows);
        // A non-empty result starts on its first row, so neither eof nor bof holds.
        QVERIFY(!rows->eof() && !rows->bof());
        QCOMPARE(rows->value(QStringLiteral("num")).toInt(), 1);  // names are case-insensitive
        QVERIFY(rows->value(QStringLiteral("Nothing")).isNull());
        // SQL NULL reads as a null variant, while an empty string is a non-null empty text. An
        // unknown column name also reads as null.
        QVERIFY(!rows->value(QStringLiteral("Empty")).isNull());
        QCOMPARE(rows->value(QStringLiteral("Empty")).toString(), QString());
        QVERIFY(rows->value(QStringLiteral("NoSuchColumn")).isNull());
        QVERIFY(rows->moveNext());
        QCOMPARE(rows->value(QStringLiteral("NUM")).toInt(), 2);
        // From the last row, moveNext still returns true and lands past the end. Only a further
        // move returns false, and values read there are null.
        QVERIFY(rows->moveNext());
        QVERIFY(rows->eof() && !rows->bof());
        QVERIFY(!rows->moveNext());
        QVERIFY(rows->value(QStringLiteral("Num")).isNull());
        QVERIFY(rows->moveFirst());
        QCOMPARE(rows->value(QStringLiteral("Num")).toInt(), 1);
        connection->close();
        // The rows were copied out, so they stay readable after the connection closes.
        QCOMPARE(rows->value(QStringLiteral("Num")).toInt(), 1);  // disconnected: lives on

        const auto none = folder.connection();
        QVERIFY(none->open());
        auto empty = none->execute(QStringLiteral("SELECT * FROM tblOwner;"));
        // A result with no rows is at both eof and bof, moveFirst fails, and its column names
        // remain known, matched without regard to case.
        QVERIFY(empty && empty->eof() && empty->bof() && empty->isEmpty());
        QVERIFY(!empty->moveFirst());
        QVERIFY(empty->hasColumn(QStringLiteral("farmname")));
    }

    // Cells are kept kind by kind in one growing block, and a text is kept as ASCII only
    // when each of its bytes is: every cell of a thousand rows reads back as it went in,
    // after the block grew many times and after the rows were put in another order.
    void cellsReadBackAsTheyWent_data() {
        QTest::addColumn<QString>("text");
        const QString e = QStringLiteral("\u00e9");
        QTest::newRow("empty") << QString();
        QTest::newRow("ASCII, a word short") << QStringLiteral("1234567");
        QTest::newRow("ASCII, a word") << QStringLiteral("12345678");
        QTest::newRow("ASCII, two words and one") << QStringLiteral("1234567812345678x");
        QTest::newRow("accented first") << e + QStringLiteral("234567812345678");
        QTest::newRow("accented at a word's end")
            << QStringLiteral("123456") + e + QStringLiteral("9");
        QTest::newRow("accented across two words") << QStringLiteral("1234567") + e;
        QTest::newRow("accented after the words") << QStringLiteral("1234567812345678") + e;
        QTest::newRow("larger than a row's room") << QString(5000, QLatin1Char('w'));
        QTest::newRow("large, accented at its end") << QString(5000, QLatin1Char('w')) + e;
        QTest::newRow("U+FFFE") << QStringLiteral("a\ufffeb");
    }
    void cellsReadBackAsTheyWent() {
        QFETCH(QString, text);
        constexpr int kRows = 1000;
        ProgramFolder folder;
        const auto connection = folder.connection();
        QVERIFY(connection->open());
        // A recursive count from 1 to kRows gives 1000 rows, each with an integer, the bound text,
        // a NULL, a two-byte blob and a real, so every kind of cell is stored.
        auto rows = connection->execute(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < ?) SELECT i, ?, NULL, x'00ff', i + 0.5 FROM n;"),
            {kRows, text});
        QVERIFY(rows);
        QCOMPARE(rows->rowCount(), std::size_t(kRows));
        const auto check = [&](std::size_t row, qlonglong number) {
            QCOMPARE(rows->cell(row, 0), QVariant(number));
            QCOMPARE(rows->cell(row, 1).toString(), text);
            // An empty bound text still reads back non-null, unlike the NULL column beside it.
            QVERIFY(!rows->cell(row, 1).isNull());
            QVERIFY(rows->cell(row, 2).isNull());
            QCOMPARE(rows->cell(row, 3), QVariant(QByteArray("\x00\xff", 2)));
            QCOMPARE(rows->cell(row, 4), QVariant(number + 0.5));
        };
        // QCOMPARE inside the lambda only leaves the lambda, so the loop stops at the first failed
        // row instead of reporting up to a thousand failures.
        for (std::size_t row = 0; row < kRows && !QTest::currentTestFailed(); ++row)
            check(row, qlonglong(row) + 1);
        std::vector<std::size_t> reversed(kRows);
        // Row r takes old row kRows-1-r, so after reorder row 0 holds the former last row, whose
        // number is 1000, and row r holds kRows - r.
        for (std::size_t row = 0; row < kRows; ++row) reversed[row] = kRows - 1 - row;
        rows->reorder(reversed);
        for (std::size_t row = 0; row < kRows && !QTest::currentTestFailed(); ++row)
            check(row, qlonglong(kRows - row));
    }

    void transactionsRollBackOnClose() {
        ProgramFolder folder;
        {
            const auto connection = folder.connection();
            QVERIFY(connection->open() && connection->begin());
            QVERIFY(connection->execute(QStringLiteral("DELETE FROM tblCropType;")));
            QVERIFY(connection->inTransaction());
            // Closing with a transaction still open ends it without commit, so the deleted crop
            // types are all there afterwards.
            connection->close();
            QVERIFY(!connection->isOpen());
        }
        QVERIFY(folder.count(QStringLiteral("tblCropType")) > 0);
    }

    // The guard keeps a change only when commit() was reached, and leaves the connection
    // closed either way.
    void aTransactionGuardRollsBackUnlessCommitted_data() {
        QTest::addColumn<bool>("commits");
        QTest::newRow("left without commit") << false;
        QTest::newRow("committed") << true;
    }
    void aTransactionGuardRollsBackUnlessCommitted() {
        QFETCH(bool, commits);
        ProgramFolder folder;
        const int before = folder.count(QStringLiteral("tblCropType"));
        QVERIFY(before > 0);
        const auto connection = folder.connection();
        {
            // The guard opens the unopened connection itself and begins. Leaving the block without
            // commit() rolls back, and either way the connection ends closed.
            db::Transaction transaction(*connection);
            QVERIFY(transaction.begun());
            QVERIFY(connection->execute(QStringLiteral("DELETE FROM tblCropType;")));
            if (commits) QVERIFY(transaction.commit());
        }
        QVERIFY(!connection->isOpen());
        // A committed delete leaves 0 crop types. Otherwise the count returns to the number read
        // before.
        QCOMPARE(folder.count(QStringLiteral("tblCropType")), commits ? 0 : before);
    }

    void aTransactionGuardOnAMissingFileBeginsNothing() {
        ProgramFolder folder(ProgramFolder::Database::Missing);
        db::Connection connection(folder.databasePath(), "pw");
        {
            // On a missing file the guard begins nothing and sets the connection's error. It
            // creates no file, and the password offered plays no part.
            db::Transaction transaction(connection);
            QVERIFY(!transaction.begun());
            QVERIFY(connection.lastError().isSet());
        }
        QVERIFY(!connection.isOpen());
        QVERIFY(!QFile::exists(folder.databasePath()));
    }
};

// Runs the tests without a GUI application, so they need no display.
QTEST_GUILESS_MAIN(TestDatabase)
#include "test_database.moc"
