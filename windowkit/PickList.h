#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "store/IFurrowmark.h"

class QComboBox;

namespace picklist {

// The store's order, or alphabetical with case ignored, as a sorted combo box keeps it.
enum class Order { AsStored, Sorted };

// Appends the value of `column` of every row that `load` gives (read through rsShared,
// one call for all the boxes) to the list of each box, choosing none of them. A Null value
// adds no name. Gives whether the read ran to its end: one that did not adds nothing, and
// its reader has told why.
[[nodiscard]] bool fill(const QList<QComboBox*>& boxes,
                        crop::RecordSet (crop::IFurrowmark::*load)(), const QString& column,
                        Order order = Order::AsStored);
[[nodiscard]] bool fill(QComboBox* box, crop::RecordSet (crop::IFurrowmark::*load)(),
                        const QString& column, Order order = Order::AsStored);

// Calls `picked` with the index of the entry the user picks from the list of `box`, with
// the mouse or the arrow keys. Typing never picks: Qt's `activated`, which also comes
// when editing ends (Enter, Tab, a click elsewhere) on a typed text equal to an entry,
// is passed on only for a pick.
void onPick(QComboBox* box, std::function<void(int)> picked);

}  // namespace picklist
