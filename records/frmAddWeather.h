#pragma once

#include <QWidget>

class QLabel;
class WeatherFields;

// The window in which weather observations are recorded, one per save. Constructing it
// runs its load.
class frmAddWeather : public QWidget {
    Q_OBJECT
  public:
    explicit frmAddWeather(QWidget* parent = nullptr);

    // Its load reads no list: the main window always opens it.
    bool listsRead() const { return true; }

  private:
    void cmdSave_Click();
    void cmdClear_Click();

    QLabel* Label1 = nullptr;
    WeatherFields* m_fields = nullptr;
};
