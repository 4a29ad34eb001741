#include "platform/ui/BusyPointer.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QThread>
#include <utility>

#include "platform/db/LockWait.h"
#include "platform/ui/CommandQueue.h"

namespace ui {
namespace {

// Whether the hourglass shown now is a lock wait's own, which goes when the wait ends.
bool hourglassIsTheWaits = false;

// Deletions asked for while a statement waits are done once it is over: the statement may
// be a call of the window being closed, further down the stack. (processEvents would do
// them at once when asked for from a timer.)
class DeletionsHeld : public QObject {
  public:
    void hold() {
        if (m_holding) return;
        m_holding = true;
        QCoreApplication::instance()->installEventFilter(this);
    }
    void release() {
        if (!m_holding) return;
        m_holding = false;
        QCoreApplication::instance()->removeEventFilter(this);
        for (const QPointer<QObject>& object : std::exchange(m_held, {}))
            if (object) object->deleteLater();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::DeferredDelete) return false;
        m_held.append(watched);
        return true;
    }

  private:
    bool m_holding = false;
    QList<QPointer<QObject>> m_held;
};

DeletionsHeld& deletionsHeld() {
    // Made with the application, and gone with it.
    static QPointer<DeletionsHeld> held;
    if (!held) {
        held = new DeletionsHeld;
        held->setParent(QCoreApplication::instance());
    }
    return *held;
}

bool onProgramThread() {
    const QCoreApplication* application =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return application && application->thread() == QThread::currentThread();
}

void stepOfLockWait() {
    if (!onProgramThread()) return;
    if (!QGuiApplication::overrideCursor()) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        hourglassIsTheWaits = true;
    }
    deletionsHeld().hold();
    // Painting and timers go on; input stays queued for after the statement.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void endOfLockWait() {
    // A wait of a timer's statement inside another wait leaves the outer one's hourglass.
    if (!onProgramThread() || db::waitingForLock()) return;
    if (hourglassIsTheWaits) {
        hourglassIsTheWaits = false;
        if (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    }
    deletionsHeld().release();
    commandWaitEnded();
}

}  // namespace

void setProgramBusy(bool busy) {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    hourglassIsTheWaits = false;
    if (busy) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void showLockWaits() { db::setLockWaitHooks({stepOfLockWait, endOfLockWait}); }

}  // namespace ui
