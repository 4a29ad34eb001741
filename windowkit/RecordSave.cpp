/*
 * Runs a record window's store and delete calls through objRecordStore and turns each outcome into
 * a message box, then into what the window does next. store and storeNew pass their call through
 * stored, which counts a missing store or any exception as not stored, and then through report,
 * which shows the critical box on failure or asks the Yes/No question on success. afterSave then
 * clears, refills or closes the window. remove and afterDelete do the same for a deletion, with a
 * separate outcome for when no record was selected.
 */
#include "windowkit/RecordSave.h"

#include <QWidget>

#include "platform/ui/MessageBox.h"
#include "windowkit/modGlobal.h"

namespace recordsave {
namespace {

const QString kFailedTitle = QStringLiteral(" ERROR");
const QString kDeletedTitle = QStringLiteral("Record Deleted Successfully");

template <class Call>
bool stored(Call&& call) noexcept {
    // With no record store there is nothing to call, so this counts as not stored and report shows
    // the failure box.
    if (!modGlobal::objRecordStore) return false;
    // Catching everything keeps the noexcept promise: an exception from the store call becomes a
    // failed call instead of ending the program.
    try {
        return call(*modGlobal::objRecordStore);
    } catch (...) {
        return false;
    }
}

Saved report(bool done, const SaveMessages& messages) {
    if (!done) {
        ui::critical(messages.notSaved, kFailedTitle);
        return Saved::NotSaved;
    }
    // Yes to the question means another record; No, the default answer, means done.
    return ui::question(messages.saved, messages.title, ui::DefaultAnswer::No) ? Saved::Another
                                                                               : Saved::Done;
}

}  // namespace

Saved store(const StoreCall& call, const SaveMessages& messages) {
    return report(stored(call), messages);
}

void afterSave(QWidget* form, Saved outcome, const std::function<void()>& clear,
               const std::function<void()>& refill, WhenDone whenDone) {
    if (outcome == Saved::NotSaved) return;
    // Only a window set to close when done closes here; one that stays open falls through and
    // clears as it would for Another.
    if (outcome == Saved::Done && whenDone == WhenDone::Close) {
        modGlobal::closeChildWindow(form);
        return;
    }
    clear();
    // refill defaults to an empty function, so it is called only when one was given.
    if (refill) refill();
}

QString askingAnother(const QString& done, const QString& question) {
    return done + ui::crlf + ui::crlf + question;
}

Saved storeNew(const RecordNumber& number,
               const std::function<bool(crop::IFurrowmark& store, const QString& number)>& call,
               const SaveMessages& messages) {
    const std::optional<QString> next =
        modGlobal::newRecordNumber(number.prefix, number.query, number.field);
    // Without a new number nothing is stored, and the failure is reported the same way as a failed
    // store call.
    if (!next) return report(false, messages);
    return report(stored([&](crop::IFurrowmark& store) { return call(store, *next); }), messages);
}

Deletion remove(QWidget* form, const QString& number, qint64 storedRow,
                bool (crop::IFurrowmark::*member)(QString&, qint64),
                const DeleteMessages& messages) {
    if (number.isEmpty()) {
        form->setCursor(Qt::ArrowCursor);
        ui::exclamation(messages.noneSelected);
        return Deletion::NoneSelected;
    }
    // The store may rewrite the number it is given.
    QString strID = number;
    const bool deleted =
        stored([&](crop::IFurrowmark& store) { return (store.*member)(strID, storedRow); });
    // The cursor goes back to the arrow before any box, whether or not the deletion succeeded.
    form->setCursor(Qt::ArrowCursor);
    if (!deleted) {
        ui::showMessage({messages.notDeleted, ui::Buttons::Ok, messages.notDeletedIcon, 1, {}});
        return Deletion::NotDeleted;
    }
    return ui::question(messages.deleted, kDeletedTitle, ui::DefaultAnswer::No) ? Deletion::Another
                                                                                : Deletion::Done;
}

void afterDelete(QWidget* form, Deletion outcome, const std::function<void()>& clear,
                 const std::function<void()>& refill, WhenDone whenDone) {
    if (outcome == Deletion::NoneSelected) return;
    if (outcome == Deletion::Done && whenDone == WhenDone::Close) {
        modGlobal::closeChildWindow(form);
        return;
    }
    clear();
    // NotDeleted still clears the fields but leaves the list as it is; Another, and Done in a
    // window that stays open, read the list again.
    if (outcome != Deletion::NotDeleted) refill();
}

}  // namespace recordsave
