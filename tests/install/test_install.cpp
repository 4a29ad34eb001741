// The install as `./build.sh run` runs it: into the user's data folder, copying the records
// of an earlier build/furrowmark, keeping them on the next install. Every run has a home
// folder of the test's own; the user's is never touched.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/Installation.h"
#include "tests/support/ProgramFolder.h"

using testsupport::ProgramFolder;

namespace {

struct Run {
    int exitCode = -1;
    QString output;  // its blanks and line breaks made single blanks: CMake wraps messages
};

// Nothing of the user's environment but the search path: the home folders are the test's.
QProcessEnvironment environment(const QString& home, const QString& dataHome = {},
                                const QString& folder = {}) {
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    env.insert(QStringLiteral("HOME"), home);
    if (!dataHome.isEmpty()) env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    if (!folder.isEmpty()) env.insert(QStringLiteral("FURROWMARK_FOLDER"), folder);
    return env;
}

Run cmake(const QStringList& arguments, const QProcessEnvironment& env,
          QProcess::ProcessChannelMode channels = QProcess::MergedChannels) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(channels);
    process.start(QStringLiteral(FURROWMARK_CMAKE), arguments);
    if (!process.waitForFinished(120000)) return {-1, QStringLiteral("timed out")};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()).simplified()};
}

// The program folder, as build.sh asks for it.
QString programFolder(const QProcessEnvironment& env) {
    const Run run = cmake(
        {QStringLiteral("-P"), QStringLiteral(FURROWMARK_SOURCE_DIR "/tools/ProgramFolder.cmake")},
        env, QProcess::SeparateChannels);
    return run.exitCode == 0 ? run.output : QString();
}

// The build's install into `folder`, as `cmake --install build --prefix folder` runs it;
// `earlier` stands for the source tree's build/furrowmark.
Run install(const QString& folder, const QString& earlier, const QProcessEnvironment& env) {
    return cmake({QStringLiteral("-DCMAKE_INSTALL_PREFIX=") + folder,
                  QStringLiteral("-DFURROWMARK_EARLIER_FOLDER=") + earlier, QStringLiteral("-P"),
                  QStringLiteral(FURROWMARK_BINARY_DIR "/cmake_install.cmake")},
                 env);
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

unsigned mode(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

}  // namespace

class InstallTest : public QObject {
    Q_OBJECT

  private slots:
    void programFolderFromTheEnvironment_data() {
        QTest::addColumn<QString>("dataHome");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("expected");  // below the test's temporary folder
        QTest::newRow("by default") << ""
                                    << ""
                                    << "home/.local/share/furrowmark";
        QTest::newRow("XDG_DATA_HOME") << "data"
                                       << ""
                                       << "data/furrowmark";
        QTest::newRow("relative XDG_DATA_HOME ignored") << "relative"
                                                        << ""
                                                        << "home/.local/share/furrowmark";
        QTest::newRow("FURROWMARK_FOLDER") << "data"
                                           << "farm office"
                                           << "farm office";
    }
    void programFolderFromTheEnvironment() {
        QFETCH(QString, dataHome);
        QFETCH(QString, folder);
        QFETCH(QString, expected);
        QTemporaryDir temp;
        const QDir root(temp.path());
        const auto absolute = [&](const QString& name) {
            return name.isEmpty() || name == QLatin1String("relative") ? name : root.filePath(name);
        };
        const QString found = programFolder(environment(root.filePath(QStringLiteral("home")),
                                                        absolute(dataHome), absolute(folder)));
        QCOMPARE(found, root.filePath(expected));
    }

    // A clean clone: the program, its assets, new records and a menu entry in the data
    // folder; a second install keeps the records and the password as they are.
    void installIntoTheDataFolder() {
        QTemporaryDir temp;
        const QDir root(temp.path());
        const QProcessEnvironment env = environment(root.filePath(QStringLiteral("home")));
        const QString folder = programFolder(env);
        QCOMPARE(folder, root.filePath(QStringLiteral("home/.local/share/furrowmark")));
        const QString noEarlier = root.filePath(QStringLiteral("clone/build/furrowmark"));

        const Run first = install(folder, noEarlier, env);
        QVERIFY2(first.exitCode == 0, qPrintable(first.output));
        const QDir installed(folder);
        for (const char* file : {"Furrowmark", "libCrop.so", "libFurrowmarkPlatform.so",
                                 "images/quillfen.png", "text/About.html", "help/index.html"})
            QVERIFY2(QFileInfo(installed.filePath(QString::fromLatin1(file))).isFile(), file);
        QVERIFY(QFileInfo(installed.filePath(QStringLiteral("Furrowmark"))).isExecutable());
        const QString database = installation::databasePath(folder);
        const QString settings = installation::settingsPath(folder);
        QCOMPARE(mode(installation::databaseFolder(folder)), 0700u);
        QCOMPARE(mode(database), 0600u);
        QCOMPARE(mode(settings), 0600u);
        QVERIFY(installation::databasePassword(folder).has_value());
        QVERIFY(!contents(database).startsWith("SQLite format 3"));
        QVERIFY(!QFileInfo::exists(noEarlier));

        const QString entry = QString::fromUtf8(contents(
            root.filePath(QStringLiteral("home/.local/share/applications/furrowmark.desktop"))));
        QVERIFY(entry.startsWith(QStringLiteral("[Desktop Entry]\n")));
        QVERIFY(entry.contains(QStringLiteral("\nExec=\"") + folder +
                               QStringLiteral("/Furrowmark\"\n")));
        QVERIFY(entry.contains(QStringLiteral("\nIcon=") + folder +
                               QStringLiteral("/images/quillfen.png\n")));
        QVERIFY(entry.contains(QStringLiteral("\nName=Furrowmark\n")));

        const QByteArray records = contents(database);
        const QByteArray password = contents(settings);
        const Run second = install(folder, noEarlier, env);
        QVERIFY2(second.exitCode == 0, qPrintable(second.output));
        QVERIFY(second.output.contains(QStringLiteral("Keeping the records in ") + folder));
        QCOMPARE(contents(database), records);
        QCOMPARE(contents(settings), password);
    }

    // The menu has one Furrowmark: the one that build.sh installed last, into the data
    // folder or into FURROWMARK_FOLDER. A folder installed by hand anywhere else gets none.
    void menuEntryFollowsTheInstall_data() {
        QTest::addColumn<QString>("folder");  // FURROWMARK_FOLDER, below the test's folder
        QTest::addColumn<QString>("prefix");  // the install's; empty: the program folder
        QTest::addColumn<bool>("hasEntry");
        QTest::newRow("the data folder") << ""
                                         << "" << true;
        QTest::newRow("FURROWMARK_FOLDER") << "farm office"
                                           << "" << true;
        QTest::newRow("another folder") << ""
                                        << "elsewhere" << false;
    }
    void menuEntryFollowsTheInstall() {
        QFETCH(QString, folder);
        QFETCH(QString, prefix);
        QFETCH(bool, hasEntry);
        QTemporaryDir temp;
        const QDir root(temp.path());
        const QProcessEnvironment env =
            environment(root.filePath(QStringLiteral("home")), {},
                        folder.isEmpty() ? QString() : root.filePath(folder));
        const QString installed = prefix.isEmpty() ? programFolder(env) : root.filePath(prefix);
        const Run run =
            install(installed, root.filePath(QStringLiteral("clone/build/furrowmark")), env);
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        const QString entry =
            root.filePath(QStringLiteral("home/.local/share/applications/furrowmark.desktop"));
        QCOMPARE(QFileInfo::exists(entry), hasEntry);
        if (hasEntry)
            QVERIFY(QString::fromUtf8(contents(entry))
                        .contains(QStringLiteral("\nExec=\"") + installed +
                                  QStringLiteral("/Furrowmark\"\n")));
    }

    // The records of an earlier build/furrowmark come along with the password that opens
    // them, once: the earlier copy stays as it was, and records already in the data folder
    // are never replaced by it.
    void earlierRecordsAreCopiedOver() {
        ProgramFolder earlier;
        QVERIFY(earlier.isValid());
        earlier.query(QStringLiteral("INSERT INTO tblCropType (CropType) VALUES ('Teff');"));
        const QByteArray earlierRecords = contents(earlier.databasePath());
        const QByteArray earlierSettings = contents(earlier.settingsPath());
        QTemporaryDir temp;
        const QDir root(temp.path());
        const QProcessEnvironment env = environment(root.filePath(QStringLiteral("home")));
        const QString folder = programFolder(env);

        const Run first = install(folder, earlier.path(), env);
        QVERIFY2(first.exitCode == 0, qPrintable(first.output));
        QVERIFY(first.output.contains(QStringLiteral("Copied the records of ") + earlier.path()));
        const QString database = installation::databasePath(folder);
        QCOMPARE(contents(database), earlierRecords);
        QCOMPARE(contents(installation::settingsPath(folder)), earlierSettings);
        QCOMPARE(mode(installation::databaseFolder(folder)), 0700u);
        QCOMPARE(mode(database), 0600u);
        QCOMPARE(mode(installation::settingsPath(folder)), 0600u);
        QCOMPARE(contents(earlier.databasePath()), earlierRecords);
        QCOMPARE(contents(earlier.settingsPath()), earlierSettings);
        QVERIFY(!QFileInfo::exists(database + QStringLiteral(".partial")));
        QVERIFY(!QFileInfo::exists(installation::journalPath(folder)));

        earlier.query(QStringLiteral("INSERT INTO tblCropType (CropType) VALUES ('Spelt');"));
        const Run second = install(folder, earlier.path(), env);
        QVERIFY2(second.exitCode == 0, qPrintable(second.output));
        QCOMPARE(contents(database), earlierRecords);
        QCOMPARE(contents(installation::settingsPath(folder)), earlierSettings);
    }

    // A crash mid-write leaves the engine's journal beside the database; without it the
    // copied records would open half-written. It comes along, owner-only like the rest.
    void earlierHotJournalIsCopiedWithTheRecords() {
        ProgramFolder earlier;
        QVERIFY(earlier.isValid());
        const QString earlierJournal = installation::journalPath(earlier.path());
        const QByteArray journal("a journal that a crash left behind");
        {
            QFile file(earlierJournal);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(journal), qint64(journal.size()));
        }
        QTemporaryDir temp;
        const QProcessEnvironment env =
            environment(QDir(temp.path()).filePath(QStringLiteral("home")));
        const QString folder = programFolder(env);

        const Run run = install(folder, earlier.path(), env);
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        const QString copied = installation::journalPath(folder);
        QCOMPARE(contents(copied), journal);
        QCOMPARE(mode(copied), 0600u);
        QCOMPARE(contents(installation::databasePath(folder)), contents(earlier.databasePath()));
        QCOMPARE(contents(earlierJournal), journal);
        QVERIFY(!QFileInfo::exists(copied + QStringLiteral(".partial")));
        QVERIFY(QFile::remove(earlierJournal));
    }

    // A database whose settings file is gone can't be opened: the install stops and says
    // why rather than putting new records in its place.
    void earlierDatabaseWithoutItsSettingsStopsTheInstall() {
        ProgramFolder earlier;
        QVERIFY(earlier.isValid());
        QVERIFY(QFile::remove(earlier.settingsPath()));
        QTemporaryDir temp;
        const QProcessEnvironment env =
            environment(QDir(temp.path()).filePath(QStringLiteral("home")));
        const QString folder = programFolder(env);
        const Run run = install(folder, earlier.path(), env);
        QVERIFY(run.exitCode != 0);
        QVERIFY2(run.output.contains(earlier.databasePath() +
                                     QStringLiteral(" has no settings file beside it")),
                 qPrintable(run.output));
        QVERIFY(!QFileInfo::exists(installation::databasePath(folder)));
        QVERIFY(QFileInfo::exists(earlier.databasePath()));
    }
};

QTEST_GUILESS_MAIN(InstallTest)
#include "test_install.moc"
