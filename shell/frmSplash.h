#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The splash screen: shown while the program starts, with the farm name and the
// version, and a bar that fills in eight steps of about one second each.
class frmSplash : public QWidget {
    Q_OBJECT
  public:
    explicit frmSplash(QWidget* parent = nullptr);

    // The load: fills in the texts and the picture, shows the window and runs the bar;
    // returns when the bar is full.
    void Load();

  private:
    void RunProgress();

    QLabel* lblFarmName = nullptr;
    QLabel* lblProductName = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QProgressBar* proBar = nullptr;
};
