#pragma once

#include <QString>

#include "store/IFurrowmark.h"

class QComboBox;

namespace picklist {

// Appends the value of `column` of every row that `load` gives (read through rsShared)
// to the list of `box`, in the store's order, choosing none of them. No result set adds
// nothing.
void fill(QComboBox* box, crop::RecordSet (crop::IFurrowmark::*load)(), const QString& column);

}  // namespace picklist
