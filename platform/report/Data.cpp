/*
 * Builds grouped report data: rows keep their order, and each new key of the field's value opens a
 * group.
 */
#include "platform/report/Data.h"

#include <QHash>

namespace report {

Data Data::groupedBy(db::ResultSet rows, const QString& field, const Key& key) {
    Data data(std::move(rows));
    data.m_grouped = true;
    data.m_groupField = field;
    const db::ResultSet& all = *data.m_rows;
    // An unknown field gives -1, and every cell then reads null.
    const int column = all.columnIndex(field);
    QHash<QString, std::size_t> groupOf;
    for (std::size_t row = 0; row < all.rowCount(); ++row) {
        const QVariant& value = all.cell(row, column);
        const QString groupKey = key(value);
        auto found = groupOf.constFind(groupKey);
        if (found == groupOf.cend()) {
            found = groupOf.insert(groupKey, data.m_groups.size());
            data.m_groups.push_back(Group{value, {}});
        }
        data.m_groups[*found].rows.push_back(row);
    }
    return data;
}

}  // namespace report
