#pragma once

#include <QString>
#include <functional>

#include "platform/ui/MessageBox.h"
#include "store/IFurrowmark.h"

class QWidget;

// The end of every record window's save and delete, after its own trimming and checks:
// the record store call, then the outcome in the record kind's own words. A failed save
// changes nothing in the window, so whatever was typed is still there to correct.
namespace recordsave {

struct SaveMessages {
    QString saved;     // the Yes/No question after a stored record (No the default)
    QString notSaved;  // critical, title " ERROR"
    QString title = QStringLiteral("Record Saved Successfully");  // of the question
};

enum class Saved {
    Another,  // stored, and the user wants to go on with another record
    Done,     // stored, and the user is done: the window closes
    NotSaved,
};

// A record store call; one that throws counts as not stored.
using StoreCall = std::function<bool(crop::IFurrowmark& store)>;

// Stores a changed record through objRecordStore and reports the outcome.
Saved store(const StoreCall& call, const SaveMessages& messages);

// Whether a record window stays open when the user wants no other record.
enum class WhenDone { StayOpen, Close };

// What a record window does after a save: with another record to come, `clear` empties
// the fields and `refill`, if any, reads the list again; done, the window closes, or
// one that stays open goes on as for another; not saved, everything stays as it was
// typed.
void afterSave(QWidget* form, Saved outcome, const std::function<void()>& clear,
               const std::function<void()>& refill = {}, WhenDone whenDone = WhenDone::Close);

// The question after a stored or deleted record: what was done, a blank line, whether
// to go on with another.
QString askingAnother(const QString& done, const QString& question);

// Where a new record's number comes from, as modGlobal::newRecordNumber takes it.
struct RecordNumber {
    QString prefix;
    crop::RecordSet (crop::IFurrowmark::*query)();
    QString field;
};

// Makes a new record's number, then stores the record under it. When the highest ID
// can't be read, nothing is stored (two records would share a number) and the user is
// told that the record was not saved.
Saved storeNew(const RecordNumber& number,
               const std::function<bool(crop::IFurrowmark& store, const QString& number)>& call,
               const SaveMessages& messages);

struct DeleteMessages {
    QString noneSelected;  // exclamation
    QString deleted;       // the Yes/No question after a deletion (No the default)
    QString notDeleted;    // the user may have declined the store's question
    ui::Icon notDeletedIcon = ui::Icon::None;
};

enum class Deletion {
    NoneSelected,
    Another,  // deleted, and the user answered Yes to deleting another
    Done,     // deleted, and the user answered No
    NotDeleted,
};

// Deletes the record `number` (empty: none selected), the stored row `storedRow`, through
// `member`, which asks the user to confirm, and reports the outcome; the form's pointer is
// the arrow for every box.
Deletion remove(QWidget* form, const QString& number, qint64 storedRow,
                bool (crop::IFurrowmark::*member)(QString&, qint64),
                const DeleteMessages& messages);

// What a record window does after a deletion: nothing when no record was selected; else
// `clear` empties the fields, and once a record is gone `refill` reads the list again.
// A window that closes when the user is done does only that then.
void afterDelete(QWidget* form, Deletion outcome, const std::function<void()>& clear,
                 const std::function<void()>& refill, WhenDone whenDone = WhenDone::StayOpen);

}  // namespace recordsave
