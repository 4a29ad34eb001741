#include "windowkit/modGlobal.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QThread>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/Text.h"
#include "platform/db/LockWait.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/SingleInstance.h"
#include "store/CropClient.h"
#include "windowkit/FormLayout.h"
#include "windowkit/NotesBox.h"

namespace modGlobal {
namespace {

bool ended = false;

// A window opened by a timer while a statement waits for a lock replaces the instance whose
// call may be the one waiting, further down the stack: it goes after the wait.
std::vector<std::unique_ptr<crop::IFurrowmark>> replacedWhileWaiting;

std::function<void()>& programEnd() {
    static std::function<void()> end = [] {
        std::fflush(nullptr);
        std::_Exit(0);
    };
    return end;
}

// Editable combo boxes and date pickers hold line edits of their own; those are not
// text boxes and keep their blanks.
bool isInnerEditor(const QWidget* widget) {
    for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent))
            return true;
    }
    return false;
}

// A control's name as a screen reader reads it: its own, else its label's caption
// without the access key's mark.
QString controlName(const QWidget* control, const QWidget* form) {
    if (!control->accessibleName().isEmpty()) return control->accessibleName();
    for (const QLabel* label : form->findChildren<QLabel*>()) {
        if (label->buddy() != control) continue;
        QString caption;
        const QString text = label->text();
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) == QLatin1Char('&') && ++i == text.size()) break;
            caption += text.at(i);
        }
        return caption;
    }
    return {};
}

}  // namespace

QString versionText() { return QStringLiteral("%1.%2.2").arg(kVersionMajor).arg(kVersionMinor); }

QString windowCaption() { return kProgramTitle + QStringLiteral("  -  ") + versionText(); }

QString& programFolder() {
    static QString folder;
    return folder;
}

QString programPath(const QString& relative) { return QDir(programFolder()).filePath(relative); }

bool newRecordStore(platform::Error& error) {
    std::unique_ptr<crop::IFurrowmark> created =
        crop::createFurrowmark(programFolder(), error, storeSession);
    if (!created) return false;
    if (db::waitingForLock())
        replacedWhileWaiting.push_back(std::move(objRecordStore));
    else
        replacedWhileWaiting.clear();
    objRecordStore = std::move(created);
    return true;
}

void loadRecordWindow(QWidget* form, Clipboard clipboard) {
    if (clipboard == Clipboard::Empty)
        if (QClipboard* board = QGuiApplication::clipboard()) board->clear();
    form->setWindowTitle(windowCaption());
    formlayout::setProgramIcon(form);
    platform::Error error;
    newRecordStore(error);
    nameFocusObjects(form);
}

void nameFocusObjects(QWidget* form) {
    if (!form) return;
    ui::nameComboBoxes();
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        if (!widget->accessibleName().isEmpty()) continue;
        QWidget* parent = widget->parentWidget();
        const auto* area = qobject_cast<QAbstractScrollArea*>(parent);
        const bool taker =
            (area && area->viewport() == widget) ||
            (qobject_cast<QLineEdit*>(widget) &&
             (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent)));
        if (taker) widget->setAccessibleName(controlName(parent, form));
    }
}

QWidget* formOf(QWidget* control) {
    QWidget* form = control;
    while (form && !form->isWindow() && form->parentWidget() &&
           !qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        form = form->parentWidget();
    return form;
}

std::optional<QString> newRecordNumber(const QString& prefix,
                                       crop::RecordSet (crop::IFurrowmark::*query)(),
                                       const QString& field) {
    std::optional<QString> number;
    if (db::ResultSet* result = readShared(query); result && result->hasColumn(field)) {
        result->moveFirst();
        const QVariant highest = result->value(field);
        bool isNumber = highest.isNull();
        const qlonglong last = isNumber ? 0 : highest.toLongLong(&isNumber);
        if (isNumber) number = prefix + QString::number(last + 1);
    }
    CloseRecordset();
    return number;
}

void closeChildWindow(QWidget* form) {
    if (!form) return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        sub->close();
    else
        form->close();
}

db::ResultSet* readShared(crop::RecordSet (crop::IFurrowmark::*query)()) {
    rsShared = crop::RecordSet(db::ResultSet{});
    rsShared = objRecordStore ? (objRecordStore.get()->*query)() : crop::RecordSet{};
    return rsShared.ran() ? &rsShared.rows() : nullptr;
}

void CloseRecordset() { rsShared = crop::RecordSet{}; }

void TrimTextBoxes(QWidget* form) {
    if (!form) return;
    for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
        if (isInnerEditor(box)) continue;
        const QString trimmed = platform::trimBlanks(box->text());
        if (trimmed != box->text()) box->setText(trimmed);
    }
    for (QTextEdit* box : form->findChildren<QTextEdit*>()) {
        // A notes box trims the note it would store, not its shown text.
        if (auto* notes = qobject_cast<NotesBox*>(box)) {
            const QString note = notes->notes();
            const QString trimmed = platform::trimBlanks(note);
            if (trimmed != note) notes->showStored(trimmed);
            continue;
        }
        const QString text = box->toPlainText();
        const QString trimmed = platform::trimBlanks(text);
        if (trimmed != text) box->setPlainText(trimmed);
    }
    for (QPlainTextEdit* box : form->findChildren<QPlainTextEdit*>()) {
        const QString text = box->toPlainText();
        const QString trimmed = platform::trimBlanks(text);
        if (trimmed != text) box->setPlainText(trimmed);
    }
}

bool Pause(int count) {
    if (count < 0) return true;
    const PauseClock& clock = pauseClock();
    const qint64 startSecond = clock.nowMs() / 1000;
    while (clock.nowMs() / 1000 - startSecond <= count) {
        QCoreApplication::processEvents();
        clock.sleepMs(10);
    }
    return true;
}

PauseClock& pauseClock() {
    // Monotonic, so setting the wall clock back can't stretch a pause, but its seconds
    // turn when the wall clock's do: a pause of 0 lasts until the next whole second of
    // the clock, not a whole second from now.
    static PauseClock clock{[] {
                                static const qint64 phase =
                                    QDateTime::currentMSecsSinceEpoch() % 1000;
                                static QElapsedTimer timer = [] {
                                    QElapsedTimer started;
                                    started.start();
                                    return started;
                                }();
                                return phase + timer.elapsed();
                            },
                            [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }};
    return clock;
}

std::unique_ptr<ui::SingleInstance>& instanceLock() {
    static std::unique_ptr<ui::SingleInstance> lock;
    return lock;
}

void setProgramEnd(std::function<void()> end) {
    programEnd() = std::move(end);
    ended = false;
}

bool programEnded() { return ended; }

void CloseAllAndEnd() {
    // The lock file is one of the files the program holds open.
    instanceLock().reset();
    // The data environment ends with its connection and every result of its commands.
    dataReport.reset();
    objRecordStore.reset();
    replacedWhileWaiting.clear();
    storeSession.reset();
    cnReport.reset();
    CloseRecordset();
    QDir::setCurrent(programFolder());
    ui::setProgramBusy(false);
    ended = true;
    programEnd()();
}

}  // namespace modGlobal
