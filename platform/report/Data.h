#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/ResultSet.h"

namespace report {

// One parent row of grouped data: the value its rows share and those rows, in order.
struct Group {
    QVariant value;
    std::vector<std::size_t> rows;  // row numbers of Data::rows
};

// The rows a layout prints: every row of a table in its order, or the same rows in
// groups (the parent rows of a grouped layout, each with its child rows).
class Data {
  public:
    Data() : Data(db::ResultSet()) {}
    explicit Data(db::ResultSet rows)
        : m_rows(std::make_shared<const db::ResultSet>(std::move(rows))) {}

    // One group per distinct key of the rows' `field` values, in the order in which each
    // key first appears, holding its rows in their order: rows ordered by the field give
    // the groups in that order. A group's value is the value of its first row.
    using Key = std::function<QString(const QVariant&)>;
    static Data groupedBy(db::ResultSet rows, const QString& field, const Key& key);

    const db::ResultSet& rows() const { return *m_rows; }
    // The rows, shared with the documents laid out from them.
    std::shared_ptr<const db::ResultSet> sharedRows() const { return m_rows; }
    bool isGrouped() const { return m_grouped; }
    const QString& groupField() const { return m_groupField; }
    const std::vector<Group>& groups() const { return m_groups; }

  private:
    std::shared_ptr<const db::ResultSet> m_rows;
    bool m_grouped = false;
    QString m_groupField;
    std::vector<Group> m_groups;
};

}  // namespace report
