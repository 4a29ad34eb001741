#pragma once

#include <QList>
#include <QWidget>
#include <array>

#include "windowkit/RowFields.h"

class NotesBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTreeView;
class RecordList;

// The one window in which suppliers are added (the frame on the left) and listed,
// changed and deleted (the frame on the right). Constructing it runs its load.
class frmSupplier : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kBoxes = 10;
    using Boxes = std::array<QLineEdit*, kBoxes>;

    explicit frmSupplier(QWidget* parent = nullptr);

    // Appends every stored supplier to the list, in the store's order; gives whether they
    // were read.
    [[nodiscard]] bool FillSupplierList();
    // Whether its load read every list it shows: the main window opens it only then.
    bool listsRead() const { return m_listsRead; }

  private:
    // Each gives its controls in the order of the Tab key.
    QList<QWidget*> buildAddFrame();
    QList<QWidget*> buildEditFrame();

    void cmdSaveAdd_Click();
    void cmdClearAdd_Click();
    void lvSupplier_Click();
    void cmdSaveEdit_Click();
    void cmdClearEdit_Click();
    void cmdDeleteEdit_Click();
    void refillList();

    QGroupBox* fraAdd = nullptr;
    QLabel* Label12 = nullptr;
    Boxes txtAdd{};
    NotesBox* rtAdd = nullptr;
    QLabel* imgBox = nullptr;

    QGroupBox* frsEdit = nullptr;
    QLabel* Label13 = nullptr;
    QTreeView* lvSupplier = nullptr;
    Boxes txtEdit{};
    NotesBox* rtEdit = nullptr;
    QLabel* lblID = nullptr;

    RecordList* m_list = nullptr;
    RowFields m_rowFields;  // which field shows which cell of a chosen row
    bool m_listsRead = false;
};
