#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <utility>

// A record list's row as a form copies it into its fields: the record number, the stored
// row's `ID`, and each cell's shown text and the value a field takes from it.
class ListRow {
  public:
    ListRow(QString key, qint64 storedRow, QStringList texts, QVariantList stored)
        : m_key(std::move(key)),
          m_storedRow(storedRow),
          m_texts(std::move(texts)),
          m_stored(std::move(stored)) {}

    const QString& key() const { return m_key; }
    // The `ID` of the stored row: a record number may be given again once its record is
    // gone, an `ID` never, so an update or a delete names the row with it.
    qint64 storedRow() const { return m_storedRow; }
    QString text(int column) const { return m_texts.value(column); }
    // The stored value behind a formatted cell (a number, a date), so that a row click
    // never reads a value back from its shown text; a text cell's text.
    QVariant stored(int column) const { return m_stored.value(column); }

  private:
    QString m_key;
    qint64 m_storedRow;
    QStringList m_texts;
    QVariantList m_stored;
};
