#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTextBrowser;

// The About box: the program's name, version and our About text, a button to the
// maker's home page and OK. Constructing it runs its load; OK is the only way out.
class frmAbout : public QDialog {
    Q_OBJECT
  public:
    explicit frmAbout(QWidget* parent = nullptr);

  public slots:
    // Esc and the window manager's close do nothing: the box has no close box or
    // cancel button.
    void reject() override;

  private:
    void cmdQuillfen_Click();

    QLabel* Label1 = nullptr;
    QLabel* lblVersion = nullptr;
    QTextBrowser* rtbox = nullptr;
    QPushButton* cmdQuillfen = nullptr;
    QPushButton* cmdOK = nullptr;
};
