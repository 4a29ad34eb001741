#pragma once

#include <QList>
#include <QString>

#include "store/IFurrowmark.h"

class QComboBox;

namespace picklist {

// The store's order, or alphabetical with case ignored, as a sorted combo box keeps it.
enum class Order { AsStored, Sorted };

// Appends the value of `column` of every row that `load` gives (read through rsShared,
// one call for all the boxes) to the list of each box, choosing none of them. No result
// set adds nothing, and a Null value adds no name.
void fill(const QList<QComboBox*>& boxes, crop::RecordSet (crop::IFurrowmark::*load)(),
          const QString& column, Order order = Order::AsStored);
void fill(QComboBox* box, crop::RecordSet (crop::IFurrowmark::*load)(), const QString& column,
          Order order = Order::AsStored);

}  // namespace picklist
