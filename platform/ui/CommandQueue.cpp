#include "platform/ui/CommandQueue.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <utility>

#include "platform/db/LockWait.h"

namespace ui {
namespace {

// Boxes of this thread waiting for their answer: the program's commands run on its own.
thread_local int boxesAwaitingAnswer = 0;

struct Waiting {
    QPointer<QObject> context;
    std::function<void()> command;
};
QList<Waiting>& waitingCommands() {
    static QList<Waiting> commands;
    return commands;
}
bool runPosted = false;

// A command of a window closed meanwhile (a Save pressed twice, the second time during the
// first one's wait) is not run.
bool stillThere(const QPointer<QObject>& context) {
    if (!context) return false;
    const auto* widget = qobject_cast<const QWidget*>(context.data());
    return !widget || widget->isVisible();
}

// Runs the commands that wait, unless the command under way waits once more: its next
// wait's end posts this again.
void runWaitingCommands() {
    runPosted = false;
    QList<Waiting>& commands = waitingCommands();
    while (!commandWaiting() && !commands.isEmpty()) {
        const Waiting next = commands.takeFirst();
        if (stillThere(next.context)) next.command();
    }
}

// After the command under way has returned to the event loop, not inside it.
void postRun() {
    QCoreApplication* application = QCoreApplication::instance();
    if (runPosted || !application) return;
    runPosted = true;
    QMetaObject::invokeMethod(application, runWaitingCommands, Qt::QueuedConnection);
}

}  // namespace

bool commandWaiting() { return boxesAwaitingAnswer > 0 || db::waitingForLock(); }

void runCommand(QObject* context, std::function<void()> command) {
    if (!commandWaiting() && waitingCommands().isEmpty()) {
        command();
        return;
    }
    waitingCommands().append({context, std::move(command)});
    if (!commandWaiting()) postRun();
}

AnswerAwaited::AnswerAwaited() { ++boxesAwaitingAnswer; }

AnswerAwaited::~AnswerAwaited() {
    --boxesAwaitingAnswer;
    commandWaitEnded();
}

void commandWaitEnded() {
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || application->thread() != QThread::currentThread()) return;
    if (!commandWaiting() && !waitingCommands().isEmpty()) postRun();
}

}  // namespace ui
