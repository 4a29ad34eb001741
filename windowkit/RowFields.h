#pragma once

#include <functional>
#include <vector>

#include "windowkit/ListRow.h"

class DatePicker;
class NotesBox;
class QComboBox;
class QLineEdit;

// The fields of a record window that a chosen list row goes into: one entry per field,
// naming the list column it takes and how, shown in the order they were added. A window
// builds its table once and shows every chosen row through it.
class RowFields {
  public:
    using Show = std::function<void(const ListRow& row, int column)>;

    // A window's own way of showing the cell of `column`.
    RowFields& add(int column, Show show);
    // The cell's text, whole, in a box that takes `typingLimit` characters when typed.
    RowFields& text(int column, QLineEdit* box, int typingLimit);
    RowFields& text(int column, QComboBox* box);
    // The cell's text in a box, standing for the stored amount while the box shows it.
    RowFields& amount(int column, QLineEdit* box, int typingLimit);
    // The stored date and the stored notes, never their shown texts.
    RowFields& date(int column, DatePicker* picker);
    RowFields& notes(int column, NotesBox* box);

    void show(const ListRow& row) const;

  private:
    struct Field {
        int column;
        Show show;
    };
    std::vector<Field> m_fields;
};
