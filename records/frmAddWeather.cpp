/*
 * Runs the add-weather window. It sizes and titles the window, builds the weather fields
 * unshifted, and puts Save, Clear and Exit after the fields in the Tab order. It then puts today's
 * date in the picker and gives it the focus. Save runs the field checks and then stores a new
 * record through recordsave::storeNew with the W- prefix. AddWeather receives the text array and
 * the date separately.
 */
#include "records/frmAddWeather.h"

#include <QDateEdit>
#include <QLabel>

#include "records/WeatherFields.h"
#include "windowkit/DatePicker.h"
#include "windowkit/Dates.h"
#include "windowkit/FormLayout.h"
#include "windowkit/RecordSave.h"
#include "windowkit/Validation.h"
#include "windowkit/modGlobal.h"

using formlayout::twipsRect;

frmAddWeather::frmAddWeather(QWidget* parent) : QWidget(parent) {
    Label1 = setUpWeatherWindow(this, "frmAddWeather", 6210,
                                formlayout::font(QStringLiteral("Arial"), 14.25, true));
    // With shift 0 the fields keep their designed rows. The notes start at 3840 and are 1695 tall,
    // so they end at 5535, above the buttons at 5640.
    m_fields = new WeatherFields(this, 0, 1695);

    const QList<QWidget*> buttons = formlayout::commandButtons(
        this, formlayout::font(QStringLiteral("Verdana"), 9, true),
        {{"cmdSave", "&Save", twipsRect(120, 5640, 1215, 435), [this] { cmdSave_Click(); }},
         {"cmdClear", "&Clear", twipsRect(1680, 5640, 1215, 435), [this] { cmdClear_Click(); }},
         {"cmdExit", "e&Xit", twipsRect(3240, 5640, 1215, 435),
          [this] { modGlobal::closeChildWindow(this); }}});
    // The fields come first in the Tab order and the buttons are appended after them.
    formlayout::setTabOrder(m_fields->tabOrder() + buttons);

    // The load: icon, caption and a fresh record store; today's date.
    modGlobal::loadRecordWindow(this, modGlobal::Clipboard::Keep);
    m_fields->datBox->setDate(dates::today());
    // The focus starts on the date, while the Enter chain starts at the low temperature.
    m_fields->datBox->setFocus(Qt::OtherFocusReason);
}

void frmAddWeather::cmdSave_Click() {
    modGlobal::TrimTextBoxes(this);
    if (!validation::run(this, m_fields->checks())) return;
    const recordsave::Saved outcome = recordsave::storeNew(
        {QStringLiteral("W-"), &crop::IFurrowmark::GetNewWeatherID, QStringLiteral("NewWeatherID")},
        [this](crop::IFurrowmark& store, const QString& number) {
            QStringList WeatherRecordArray = m_fields->recordArray(number);
            // The date comes from date(), not straight from the picker, and travels apart from the
            // text array.
            return store.AddWeather(WeatherRecordArray, m_fields->date());
        },
        {recordsave::askingAnother(QStringLiteral("New Weather Record Saved! "),
                                   QStringLiteral("Do you want to add another Weather record? ")),
         QStringLiteral("Weather Record was NOT Saved! ")});
    // afterSave gets Clear for when another record is to be added.
    recordsave::afterSave(this, outcome, [this] { cmdClear_Click(); });
}

void frmAddWeather::cmdClear_Click() { m_fields->clear(); }
