/*
 * Fills a record window's fields from a chosen list row. Each builder wraps a box in a callback,
 * which add stores with its column, and show calls the callbacks in the order they were added,
 * handing each the row and its column. Text boxes get the cell's text, an amount box gets its
 * stored value too, and date and notes controls get only the stored value.
 */
#include "windowkit/RowFields.h"

#include "windowkit/DatePicker.h"
#include "windowkit/FormLayout.h"
#include "windowkit/NotesBox.h"

RowFields& RowFields::add(int column, Show show) {
    m_fields.push_back({column, std::move(show)});
    // Returns the table itself, so a window can chain its calls.
    return *this;
}

RowFields& RowFields::text(int column, QLineEdit* box, int typingLimit) {
    return add(column, [box, typingLimit](const ListRow& row, int cell) {
        formlayout::setStoredText(box, row.text(cell), typingLimit);
    });
}

RowFields& RowFields::text(int column, QComboBox* box) {
    return add(column, [box](const ListRow& row, int cell) {
        formlayout::setStoredText(box, row.text(cell));
    });
}

RowFields& RowFields::amount(int column, QLineEdit* box, int typingLimit) {
    return add(column, [box, typingLimit](const ListRow& row, int cell) {
        // The stored value goes along so the box stands for that amount while it still shows the
        // listed text.
        formlayout::setStoredAmount(box, row.text(cell), row.stored(cell), typingLimit);
    });
}

RowFields& RowFields::date(int column, DatePicker* picker) {
    return add(column,
               [picker](const ListRow& row, int cell) { picker->showStored(row.stored(cell)); });
}

RowFields& RowFields::notes(int column, NotesBox* box) {
    return add(column, [box](const ListRow& row, int cell) {
        box->showStored(row.stored(cell).toString());
    });
}

void RowFields::show(const ListRow& row) const {
    for (const Field& field : m_fields) field.show(row, field.column);
}
