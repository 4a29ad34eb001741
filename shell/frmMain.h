#pragma once

#include <QMainWindow>

class QMdiArea;

// The main window: an MDI parent whose File, Utilities, Reports, Window and Help menus
// lead to everything the program does. Constructing it runs its load; closing it ends
// the program.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    QMdiArea* mdiArea() const { return m_mdiArea; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QMdiArea* m_mdiArea = nullptr;
};
