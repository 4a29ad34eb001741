#include "platform/ui/CommandQueue.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QThread>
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

// Runs the commands that wait, unless the command under way waits once more: its next
// wait's end posts this again.
void runWaitingCommands() {
    runPosted = false;
    QList<Waiting>& commands = waitingCommands();
    while (!commandWaiting() && !commands.isEmpty()) {
        const Waiting next = commands.takeFirst();
        if (next.context) next.command();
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
