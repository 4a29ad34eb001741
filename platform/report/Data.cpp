#include "platform/report/Data.h"

namespace report {

Data Data::groupedBy(db::ResultSet rows, const QString& field, const Same& same) {
    Data data(std::move(rows));
    data.m_grouped = true;
    data.m_groupField = field;
    const db::ResultSet& all = *data.m_rows;
    const int column = all.columnIndex(field);
    for (std::size_t row = 0; row < all.rowCount(); ++row) {
        const QVariant& value = all.cell(row, column);
        if (data.m_groups.empty() || !same(data.m_groups.back().value, value))
            data.m_groups.push_back(Group{value, {}});
        data.m_groups.back().rows.push_back(row);
    }
    return data;
}

}  // namespace report
