#include "records/frmAddWeather.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

#include "platform/ui/MessageBox.h"
#include "records/WeatherFields.h"
#include "windowkit/DatePicker.h"
#include "windowkit/FormLayout.h"
#include "windowkit/RecordSave.h"
#include "windowkit/Validation.h"
#include "windowkit/modGlobal.h"

using formlayout::twipsRect;

frmAddWeather::frmAddWeather(QWidget* parent) : QWidget(parent) {
    Label1 = setUpWeatherWindow(this, "frmAddWeather", 6210,
                                formlayout::font(QStringLiteral("Arial"), 14.25, true));
    m_fields = new WeatherFields(this, 0, 1695);

    const QFont buttons = formlayout::font(QStringLiteral("Verdana"), 9, true);
    cmdSave = weatherButton("cmdSave", "&Save", twipsRect(120, 5640, 1215, 435), buttons, this);
    cmdClear = weatherButton("cmdClear", "&Clear", twipsRect(1680, 5640, 1215, 435), buttons, this);
    cmdExit = weatherButton("cmdExit", "e&Xit", twipsRect(3240, 5640, 1215, 435), buttons, this);
    connect(cmdSave, &QPushButton::clicked, this, &frmAddWeather::cmdSave_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmAddWeather::cmdClear_Click);
    connect(cmdExit, &QPushButton::clicked, this, [this] { modGlobal::closeChildWindow(this); });

    QList<QWidget*> order = m_fields->tabOrder();
    order << cmdSave << cmdClear << cmdExit;
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

    // The load: icon, caption and a fresh record store; today's date.
    modGlobal::loadRecordWindow(this, modGlobal::Clipboard::Keep);
    m_fields->datBox->setDate(QDate::currentDate());
    m_fields->datBox->setFocus(Qt::OtherFocusReason);
}

void frmAddWeather::cmdSave_Click() {
    modGlobal::TrimTextBoxes(this);
    if (!validation::run(this, m_fields->checks())) return;
    const recordsave::Saved outcome = recordsave::storeNew(
        {QStringLiteral("W-"), &crop::IFurrowmark::GetNewWeatherID, QStringLiteral("NewWeatherID")},
        [this](crop::IFurrowmark& store, const QString& number) {
            QStringList WeatherRecordArray = m_fields->recordArray(number);
            return store.AddWeather(WeatherRecordArray, m_fields->date());
        },
        {QStringLiteral("New Weather Record Saved! ") + ui::crlf + ui::crlf +
             QStringLiteral("Do you want to add another Weather record? "),
         QStringLiteral("Weather Record was NOT Saved! ")});
    if (outcome == recordsave::Saved::Another) cmdClear_Click();
    if (outcome == recordsave::Saved::Done) modGlobal::closeChildWindow(this);
}

void frmAddWeather::cmdClear_Click() { m_fields->clear(); }
