#pragma once

#include <QWidget>

class QLabel;
class QTreeView;
class RecordList;
class WeatherFields;

// The window in which stored weather observations are listed, changed and deleted.
// Constructing it runs its load.
class frmEditWeather : public QWidget {
    Q_OBJECT
  public:
    explicit frmEditWeather(QWidget* parent = nullptr);

    // Appends every stored observation to the list, in the store's order; gives whether they
    // were read.
    [[nodiscard]] bool FillWeatherList();
    // Whether its load read every list it shows: the main window opens it only then.
    bool listsRead() const { return m_listsRead; }

  private:
    void lvWeather_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdClear_Click();
    // Every stored observation again, after a save or a delete.
    void refillList();

    QLabel* Label1 = nullptr;
    QTreeView* lvWeather = nullptr;
    WeatherFields* m_fields = nullptr;
    QLabel* lblID = nullptr;

    RecordList* m_list = nullptr;
    bool m_listsRead = false;
};
