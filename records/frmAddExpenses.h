#pragma once

#include <QWidget>

class ExpenseFields;

// The record window in which one expense is typed and stored: crop, field, ten costs,
// date and notes. Constructing it runs its load.
class frmAddExpenses : public QWidget {
    Q_OBJECT
  public:
    explicit frmAddExpenses(QWidget* parent = nullptr);

    ExpenseFields& fields() { return *m_fields; }
    // Whether its load read every list it shows: the main window opens it only then.
    bool listsRead() const { return m_listsRead; }

    void cmdSave_Click();
    void cmdClear_Click();
    void cmdExit_Click();

  private:
    ExpenseFields* m_fields = nullptr;
    bool m_listsRead = false;
};
