#pragma once

#include <QWidget>

#include "windowkit/RowFields.h"

class ExpenseFields;
class QLabel;
class QTreeView;
class RecordList;

// The record window in which stored expenses are listed, loaded by a click on their
// row, changed and deleted. Constructing it runs its load.
class frmEditExpenses : public QWidget {
    Q_OBJECT
  public:
    explicit frmEditExpenses(QWidget* parent = nullptr);

    ExpenseFields& fields() { return *m_fields; }
    RecordList& list() { return *m_list; }
    // Whether its load read every list it shows: the main window opens it only then.
    bool listsRead() const { return m_listsRead; }

    // Gives whether the expenses were read.
    [[nodiscard]] bool FillExpenseList();
    void lvExp_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdClear_Click();
    void cmdExit_Click();

  private:
    // Every stored expense again, after a save or a delete.
    void refillList();

    ExpenseFields* m_fields = nullptr;
    QTreeView* lvExp = nullptr;
    RecordList* m_list = nullptr;
    RowFields m_rowFields;  // which field shows which cell of a chosen row
    QLabel* lblID = nullptr;
    bool m_listsRead = false;
};
