#pragma once

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QObject>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

#include "store/RecordLayouts.h"
#include "windowkit/FormLayout.h"
#include "windowkit/Validation.h"

class DatePicker;
class NotesBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

// The fields of one expense as the record store takes them.
struct ExpenseRecordArrays {
    QStringList strText;           // by crop::ExpenseText
    std::vector<double> sngmoney;  // by crop::ExpenseAmount
    QDateTime datDate;             // the expense date
};

// What sets the add and the edit window's fields apart.
struct ExpenseFieldsSetup {
    QString name;         // the window's
    QString title;        // Label1's caption
    int heightTwips = 0;  // of the client area
    int topTwips = 0;     // how far below the add window's places the fields stand
    int dateLabelWidthTwips = 1275;
    QString otherCostCaption;  // Label9's caption
    QFont notesLabelFont;
    QColor notesFocused;  // lblNotes' caption while the notes box has the focus
};

// What both expense windows share: the window's look and title, and the input fields
// (crop, date, field name, ten costs and notes) with their labels, limits, Enter key
// order and notes highlight, their checks, their conversion into the record arrays and
// their clearing. The controls are children of `form`, found there by their names.
class ExpenseFields : public QObject {
    Q_OBJECT
  public:
    static constexpr int kBoxes = 11;  // txtBox(0) the field name, 1 to 10 the costs
    static constexpr int kCosts = crop::ExpenseAmount::kCosts;
    static constexpr int kFieldNameLength = 35;
    static constexpr int kCostLength = 10;
    static constexpr int kNotesLength = 254;

    // The column of tblExpense that cost box i + 1 stands for.
    static QString costColumn(int cost);

    ExpenseFields(QWidget* form, const ExpenseFieldsSetup& setup);

    // The window's command buttons, with the arrow over them; the Tab key goes along
    // the fields, the buttons and then `last`, if any.
    void addCommands(const QFont& font, const std::vector<formlayout::Command>& commands,
                     QWidget* last = nullptr);
    // The window's load: its caption, icon and a fresh record store; today's date;
    // `fillList`, if any; the crop list; the focus in the crop box. Gives whether every
    // list was read to its end.
    [[nodiscard]] bool load(const std::function<bool()>& fillList = {});

    QLabel* Label1 = nullptr;
    QLabel* Label13 = nullptr;
    QComboBox* cboBox = nullptr;
    QLabel* Label12 = nullptr;
    DatePicker* datBox = nullptr;
    QLabel* Label10 = nullptr;
    std::array<QLineEdit*, kBoxes> txtBox{};
    std::array<QLabel*, kCosts> costLabels{};  // Label22 down to Label14, then Label9
    QLabel* lblNotes = nullptr;
    NotesBox* rtBox = nullptr;

    [[nodiscard]] bool LoadCropList();
    // ValidateExpense: the checks in screen order.
    std::vector<validation::Check> checks() const;
    ExpenseRecordArrays recordArrays(const QString& recordNumber) const;
    // Empty boxes and notes, no crop, today's date; the focus stays where it is.
    void clear();
    // Puts a stored value into a box whole, whatever its length.
    void setBoxText(int index, const QString& text);
    // A listed cost into box `index` (1 to 10), standing for the stored value while
    // unchanged.
    void setCostAmount(int index, const QString& listed, const QVariant& stored);

  private:
    QWidget* m_form;
};
