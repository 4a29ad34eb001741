#include "shell/common/PickList.h"

#include <QComboBox>
#include <QStringList>

#include "shell/common/modGlobal.h"

namespace picklist {

void fill(QComboBox* box, crop::RecordSet (crop::IFurrowmark::*load)(), const QString& column) {
    using modGlobal::rsShared;
    rsShared = db::ResultSet{};
    rsShared =
        modGlobal::objRecordStore ? (modGlobal::objRecordStore.get()->*load)() : crop::RecordSet{};
    QStringList names;
    if (rsShared && rsShared->hasColumn(column)) {
        const int source = rsShared->columnIndex(column);
        for (rsShared->moveFirst(); !rsShared->eof(); rsShared->moveNext())
            names << rsShared->valueAt(source).toString();
    }
    // Added at once: one change of the list instead of one per name. Adding chooses no
    // name: a box that showed none still shows none, or the text typed into it.
    const bool noneChosen = box->currentIndex() < 0;
    const QString typed = box->currentText();
    box->addItems(names);
    if (noneChosen) {
        box->setCurrentIndex(-1);
        if (box->isEditable()) box->setEditText(typed);
    }
    modGlobal::CloseRecordset();
}

}  // namespace picklist
