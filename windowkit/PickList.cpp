#include "windowkit/PickList.h"

#include <QComboBox>
#include <QStringList>
#include <algorithm>

#include "windowkit/modGlobal.h"

namespace picklist {

void fill(const QList<QComboBox*>& boxes, crop::RecordSet (crop::IFurrowmark::*load)(),
          const QString& column, Order order) {
    QStringList names;
    if (db::ResultSet* result = modGlobal::readShared(load); result && result->hasColumn(column)) {
        const int source = result->columnIndex(column);
        for (result->moveFirst(); !result->eof(); result->moveNext()) {
            const QVariant name = result->valueAt(source);
            if (!name.isNull()) names << name.toString();
        }
    }
    modGlobal::CloseRecordset();
    if (order == Order::Sorted)
        std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
    for (QComboBox* box : boxes) {
        // Added at once: one change of the list instead of one per name. Adding chooses
        // no name: a box that showed none still shows none, or the text typed into it.
        const bool noneChosen = box->currentIndex() < 0;
        const QString typed = box->currentText();
        box->addItems(names);
        if (noneChosen) {
            box->setCurrentIndex(-1);
            if (box->isEditable()) box->setEditText(typed);
        }
    }
}

void fill(QComboBox* box, crop::RecordSet (crop::IFurrowmark::*load)(), const QString& column,
          Order order) {
    fill(QList<QComboBox*>{box}, load, column, order);
}

}  // namespace picklist
