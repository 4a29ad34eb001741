#include "shell/modMain.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QPixmapCache>
#include <QPointer>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/Error.h"
#include "platform/Installation.h"
#include "platform/InstallationDatabase.h"
#include "platform/PathPresence.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SingleInstance.h"
#include "shell/frmAddOwner.h"
#include "shell/frmMain.h"
#include "shell/frmSplash.h"
#include "store/ErrorLog.h"
#include "windowkit/modGlobal.h"

namespace modMain {
namespace {

using ui::setProgramBusy;

const QString kProcedure = QStringLiteral("SubMain Load Procedure");

QPointer<frmMain>& shownMainWindow() {
    static QPointer<frmMain> window;
    return window;
}

// Start-up's block in the error log. A block that can't be written changes nothing: the
// message follows all the same.
void logStartUpFailure(const platform::Error& error, const QStringList& details = {}) {
    setProgramBusy(true);
    crop::appendErrorLogEntry(modGlobal::programFolder(),
                              {crop::ErrorLogBlock::StartUp, kProcedure, 11}, error, details);
    setProgramBusy(false);
}

// Start-up's page check, run on a thread of its own; what it found is told on the
// program's thread once it has ended and the main window is shown.
struct PageCheckRun {
    installation::PageCheck found;  // written by the check's thread until it ends
    bool told = false;
};

std::shared_ptr<PageCheckRun>& currentPageCheck() {
    static std::shared_ptr<PageCheckRun> run;
    return run;
}

// A database with damaged pages is not one that can't be opened: the program goes on, so
// that what can still be read can be seen and printed, and leaves the file as it is. The
// box is the session's one damaged-database box, whoever shows it first.
void tellPageCheck(PageCheckRun& run) {
    if (run.told) return;
    run.told = true;
    // The session begins before the check does.
    if (!run.found.foundDamage() || !modGlobal::storeSession) return;
    installation::ReadNotices& reads = modGlobal::storeSession->reads;
    const crop::ErrorLogWriter writer{crop::ErrorLogBlock::StartUp, kProcedure, 11};
    // No command asked for it: once a read has told the damage, the check only logs it.
    if (reads.damageShown()) {
        crop::appendErrorLogEntry(modGlobal::programFolder(), writer, run.found.failure,
                                  run.found.firstLines);
        return;
    }
    crop::tellFailedRead(modGlobal::programFolder(), writer,
                         {db::FileFault::Damaged, run.found.failure},
                         installation::recordsOf(QString()), reads, run.found.firstLines);
}

// Logs the failure and tells the user; start-up stops after it.
void startUpErrorHandler(const platform::Error& error) {
    logStartUpFailure(error);
    modGlobal::strProcName = kProcedure;
    ui::critical(QStringLiteral("ERROR #") + QString::number(error.number) + ui::crlf + ui::crlf +
                     error.description + ui::crlf + QStringLiteral("In the: ModMain code module") +
                     ui::crlf + QStringLiteral("Procedure: ") + modGlobal::strProcName,
                 modGlobal::kProgramTitle);
}

// Start-up's own words for a database that is not where it was installed.
void databaseNotFound() {
    setProgramBusy(false);
    ui::critical(
        QStringLiteral("Database Not Found.") + ui::crlf + ui::crlf +
            QStringLiteral(
                "The database must reside in the folder where it was originally installed."),
        QStringLiteral(" ERROR - DATABASE NOT FOUND"));
}

// Why the record database gave no owner profile: the read's own failure.
platform::Error whyUnreadable(const db::Failure& failure) {
    // A settings file missing or refused is told as itself, not as one without a password.
    const installation::PasswordSetting setting =
        installation::passwordSetting(modGlobal::programFolder());
    if (!setting.password) return setting.whyNone;
    QString reason;
    switch (db::fileFault(failure.error)) {
        case db::FileFault::NotADatabase:
            reason = QStringLiteral(
                "The password in furrowmark.ini does not open it, or the file is not a "
                "database or is damaged.");
            break;
        case db::FileFault::Damaged:
            reason = QStringLiteral("The file is damaged.");
            break;
        case db::FileFault::Locked:
            reason = QStringLiteral(
                "The records are in use by another program. Close it, and start Furrowmark "
                "again.");
            break;
        case db::FileFault::Missing:
        case db::FileFault::Unreadable:
            reason = QStringLiteral("The file can't be read.");
            break;
        case db::FileFault::Other:
            reason = failure.error.description;
            break;
    }
    return {failure.error.number, reason};
}

// A database that can't be read is not an empty one: start-up stops before the first-use
// form could invite the farmer to start over, and writes nothing to it. A file gone since
// it was found gets start-up's words for a missing one.
void databaseUnreadable(const db::Failure& failure) {
    if (failure.fault == db::FileFault::Missing) {
        databaseNotFound();
        return;
    }
    const platform::Error error = whyUnreadable(failure);
    logStartUpFailure(error);
    ui::critical(QStringLiteral("The record database can't be opened.") + ui::crlf + ui::crlf +
                     error.description + ui::crlf + ui::crlf +
                     QStringLiteral("Nothing has been changed. Furrowmark will close now."),
                 modGlobal::kProgramTitle);
}

// Start-up's words for a lock file that can't be made, with the system's reason for it
// (`systemError`, 0 for none) and what mends it: a full disk is not a folder's permissions.
void lockNotMade(int systemError) {
    QString text = QStringLiteral(
                       "Furrowmark can't make its lock file %1 in the program's folder, so it "
                       "can't tell whether it is already running on this computer.")
                       .arg(QStringLiteral("Furrowmark.lock"));
    if (systemError != 0)
        text += ui::crlf + QStringLiteral("The system says: ") +
                QString::fromLocal8Bit(std::strerror(systemError));
    const bool full = systemError == ENOSPC || systemError == EDQUOT;
    text += ui::crlf + ui::crlf +
            (full ? QStringLiteral("Nothing has been changed. Make room on the disk that holds "
                                   "its folder, and start it again.")
                  : QStringLiteral("Nothing has been changed. Let Furrowmark write to its "
                                   "folder, and start it again."));
    ui::exclamation(text, modGlobal::kProgramTitle);
}

// Gives true when start-up goes on after a step: it went well, or failed with one of
// the two numbers that are passed over. Any other failure goes to the error handler.
bool goesOn(platform::Error& error) {
    if (!error.isSet()) return true;
    if (error.number == platform::errors::FileNotFound ||
        error.number == platform::errors::PathFileAccess) {
        error.clear();
        setProgramBusy(false);
        return true;
    }
    startUpErrorHandler(error);
    return false;
}

// The end after a failure that start-up stopped on: no window is left behind.
bool stopStartUp() {
    modGlobal::CloseAllAndEnd();
    return false;
}

}  // namespace

frmMain* mainWindow() { return shownMainWindow(); }

bool pageCheckRunning() { return currentPageCheck() && !currentPageCheck()->told; }

bool DatabasePresent() {
    setProgramBusy(true);
    const QString folder = modGlobal::programFolder();
    if (QDir::currentPath() != folder) QDir::setCurrent(folder);
    // Only "no such file" counts as missing; a look-up that fails otherwise finds it.
    const bool present = platform::pathPresence(installation::databasePath(folder)).state !=
                         platform::PathPresence::Missing;
    setProgramBusy(false);
    return present;
}

void CheckOwnerProfile() {
    const db::ResultSet* profile = modGlobal::readShared(&crop::IFurrowmark::LoadOwner);
    if (!profile) {
        databaseUnreadable(modGlobal::rsShared.failure());
        modGlobal::CloseAllAndEnd();
        return;
    }
    if (profile->isEmpty()) {
        // Shown until the profile is stored (it hides itself) or the program ends.
        frmAddOwner form;
        form.exec();
        modGlobal::CloseRecordset();
        return;
    }
    const QVariant farmName = profile->value(QStringLiteral("FarmName"));
    if (!farmName.isNull()) modGlobal::strFarmName = farmName.toString();
    modGlobal::CloseRecordset();
    setProgramBusy(false);
}

void setUpApplication() {
    QCoreApplication::setApplicationName(modGlobal::kProgramTitle);
    QPixmapCache::setCacheLimit(0);
}

bool Main() {
    setProgramBusy(true);
    // A command that waits for another program's lock keeps the windows painted.
    ui::showLockWaits();
    // The help-file setting has no counterpart here: nothing would read it back.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->clear();

    auto& lock = modGlobal::instanceLock();
    lock = std::make_unique<ui::SingleInstance>(modGlobal::programFolder());
    if (lock->anotherInstanceRuns()) {
        lock.reset();
        setProgramBusy(false);
        ui::exclamation(
            modGlobal::kProgramTitle + QStringLiteral(" is already running on this computer! "),
            modGlobal::kProgramTitle);
        return false;
    }
    if (lock->lockNotMade()) {
        const int why = lock->notMadeError();
        lock.reset();
        setProgramBusy(false);
        lockNotMade(why);
        return false;
    }
    // The record store library needs no registration: it is loaded by its path.

    platform::Error error;
    modGlobal::newRecordStore(error);
    if (!goesOn(error)) return stopStartUp();

    if (!DatabasePresent()) {
        databaseNotFound();
        modGlobal::CloseAllAndEnd();
        return false;
    }

    CheckOwnerProfile();
    if (modGlobal::programEnded()) return false;
    // From here on a read that fails on the database file says so; up to here start-up
    // has told of any failure itself.
    modGlobal::storeSession = std::make_shared<crop::StoreSession>();
    // The pages are checked beside the splash screen's fixed pause, on a read-only
    // connection that blocks no save. A check that takes longer than the pause goes on
    // behind the main window.
    const auto run = std::make_shared<PageCheckRun>();
    currentPageCheck() = run;
    QPointer<QThread> checking(QThread::create([run, folder = modGlobal::programFolder()] {
        run->found = installation::checkDatabasePages(folder);
    }));
    QObject::connect(checking, &QThread::finished, checking, &QObject::deleteLater);
    checking->start();

    // Loaded hidden; dropped again if start-up stops before showing it.
    auto window = std::make_unique<frmMain>();
    if (window->loadFailed()) error = window->loadError();
    if (!goesOn(error)) {
        window.reset();
        return stopStartUp();
    }

    auto splash = std::make_unique<frmSplash>();
    splash->Load();
    setProgramBusy(true);
    splash.reset();
    setProgramBusy(false);

    // From here the window belongs to itself: closing it ends the program.
    window->setAttribute(Qt::WA_DeleteOnClose);
    shownMainWindow() = window.release();
    shownMainWindow()->showMaximized();
    if (checking)
        QObject::connect(checking, &QThread::finished, shownMainWindow(),
                         [run] { tellPageCheck(*run); });
    // Ended already, its signal maybe before the connection: told now, and only once.
    if (!checking || checking->isFinished()) tellPageCheck(*run);
    return true;
}

}  // namespace modMain
