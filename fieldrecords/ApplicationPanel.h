#pragma once

#include <QFrame>
#include <QList>
#include <array>
#include <vector>

#include "fieldrecords/ApplicationKinds.h"
#include "windowkit/RowFields.h"
#include "windowkit/Validation.h"

class DatePicker;
class NotesBox;
class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class RecordList;

namespace fieldrecords {

// One panel of a field application form (fraSeed, fraChem, fraFert): the fields of one
// record of its kind with their unit choices and buttons, and on the edit form the list
// of the stored records above them. What a panel's buttons do touches only the panel,
// apart from the trimming of every text box of the form before a save.
class ApplicationPanel : public QFrame {
    Q_OBJECT
  public:
    // The text boxes and combo boxes by index, as their arrays number them.
    enum Box { FieldName, Number, Manufacturer, Quantity, Cost, Applicator, Rate, Acres };
    enum Combo { Type, Crop, Supplier };

    ApplicationPanel(Kind kind, Form form, QWidget* parent);

    const ApplicationKind& kind() const { return m_kind; }

    std::array<QLineEdit*, 8> txt{};
    std::array<QComboBox*, 3> cbo{};
    NotesBox* rt = nullptr;
    DatePicker* dat = nullptr;
    QList<QAbstractButton*> opt;      // the quantity's unit
    QList<QAbstractButton*> optRate;  // the per-acre unit; none in the seeding panel
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdDelete = nullptr;  // edit form
    QLabel* lblID = nullptr;           // edit form: the selected record's number, hidden
    QTreeView* lv = nullptr;           // edit form
    RecordList* list = nullptr;        // edit form

    // The panel's fields in Tab order, its buttons included.
    QList<QWidget*> tabOrder() const { return m_tabOrder; }

    // The checks before a save, in field order; false after reporting the first failure.
    bool validate();
    // Add form: stores a new record. Edit form: writes the fields back into the selected
    // record.
    void save();
    // Empties the fields and forgets the selected record; the list stays as it is.
    void clear();
    // Edit form: deletes the selected record through the store's question.
    void deleteRecord();
    // Edit form: copies the list's selected row into the fields and selects its record.
    void copySelectedRow();
    // Edit form: empties the list and fills it from the store.
    void refillList();
    // Add form: a type picked from the list picks the crop at the same place.
    void pickCropForType(int index);

  private:
    QWidget* form() const { return parentWidget(); }
    void buildFields();
    void buildUnits();
    void buildButtons();
    void buildList();
    // Edit form: which field takes which cell of a chosen row.
    void buildRowFields();
    std::vector<validation::Check> checks() const;

    // The record arrays that the store's add and update members take.
    struct Record {
        QStringList strText;
        std::vector<int> intNumbers;
        double cost = 0;
        double rate = 0;
        QDateTime date;
    };
    Record record(const QString& number) const;
    // A stored value into text box `index`, whole, the box keeping its typing limit.
    void setBoxText(Box index, const QString& text);
    void addRecord();
    void updateRecord();

    const ApplicationKind& m_kind;
    Form m_form;
    QButtonGroup* m_units = nullptr;
    QButtonGroup* m_rateUnits = nullptr;
    QList<QWidget*> m_tabOrder;
    RowFields m_rowFields;
};

}  // namespace fieldrecords
