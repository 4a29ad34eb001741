#pragma once

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <array>
#include <vector>

#include "windowkit/RowFields.h"
#include "windowkit/Validation.h"

class DatePicker;
class NotesBox;
class QComboBox;
class QFont;
class QLabel;
class QLineEdit;
class QWidget;

// The fields of one weather observation as both weather windows show them: the date, the
// low and high temperature, the wind's direction and speed, the sky, a barometer reading,
// the general conditions and the notes, with their captions and unit labels, lists,
// Enter-key path, checks and record array. The controls are children of `form`.
class WeatherFields : public QObject {
    Q_OBJECT
  public:
    // `shift` moves every field down (twips); the notes box is `notesHeight` tall.
    WeatherFields(QWidget* form, int shift, int notesHeight);

    DatePicker* datBox = nullptr;
    std::array<QLineEdit*, 4> txtBox{};
    std::array<QComboBox*, 3> cboBox{};
    NotesBox* rtBox = nullptr;

    // The controls in the order of the Tab key.
    QList<QWidget*> tabOrder() const;

    // ValidateWeather: the checks in screen order, the date first.
    std::vector<validation::Check> checks() const;
    // WeatherRecordArray, by the positions of crop::WeatherText.
    QStringList recordArray(const QString& number) const;
    // The observation date as the store takes it: the stored one while unchanged.
    QDateTime date() const;

    // Empties the boxes, picks no item of the lists and sets today's date; the notes
    // keep their text.
    void clear();
    // Shows a stored observation: every field is reset, then set from the row of the
    // weather list, the date from its stored value.
    void show(const ListRow& row);

  private:
    // A value in txtBox(index), whole, under the box's own typing limit.
    void showStored(int index, const QString& text);

    RowFields m_rowFields;  // which field shows which cell of a listed observation
};

// What both weather windows are besides their fields: named `name`, white, of a fixed
// size, in the form's font and arrow pointer, and titled "Weather Observations" (Label1).
QLabel* setUpWeatherWindow(QWidget* form, const char* name, int heightTwips,
                           const QFont& titleFont);
