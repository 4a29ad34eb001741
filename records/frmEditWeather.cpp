/*
 * Builds the window for changing and deleting stored weather observations: a list of them above
 * the weather fields, with Save, Clear, Delete and Exit buttons. The constructor lays out the
 * controls, runs the load and fills the list through a RecordList. Choosing a row loads it into
 * the fields and puts its record number in lblID. Save and Delete both work on that number and on
 * the row the list last loaded, so an empty lblID means nothing is loaded. Each hands its outcome
 * to recordsave with a clearing action and a refilling action.
 */
#include "records/frmEditWeather.h"

#include <QDateEdit>
#include <QLabel>
#include <QTreeView>

#include "records/WeatherFields.h"
#include "store/RecordLayouts.h"
#include "windowkit/DatePicker.h"
#include "windowkit/Dates.h"
#include "windowkit/FormLayout.h"
#include "windowkit/NotesBox.h"
#include "windowkit/RecordList.h"
#include "windowkit/RecordSave.h"
#include "windowkit/Validation.h"
#include "windowkit/modGlobal.h"

namespace {

using formlayout::twipsRect;

// Every field stands this much lower than in the add window, below the list.
constexpr int kShift = 1560;

// The cells show the stored values as text, the date in the user's short form; the
// temperatures and the wind speed order by their values.
std::vector<ListColumn> weatherColumns() {
    namespace Column = crop::WeatherColumn;
    // The vector is sized to the column count and each slot is set by its index, so the order of
    // these assignments does not decide the order of the columns.
    std::vector<ListColumn> columns(Column::kCount);
    columns[Column::RecordNumber] = {QStringLiteral("ID"), 1440, Qt::AlignLeft,
                                     QStringLiteral("WeatherID")};
    columns[Column::Date] = {QStringLiteral("Date"), 1440, Qt::AlignLeft,
                             QStringLiteral("ListDate"), CellFormat::ShortDate};
    columns[Column::LowTemp] = {QStringLiteral("Low"), 800, Qt::AlignHCenter,
                                QStringLiteral("LowTemp"), CellFormat::Number};
    columns[Column::HighTemp] = {QStringLiteral("High"), 800, Qt::AlignHCenter,
                                 QStringLiteral("HighTemp"), CellFormat::Number};
    columns[Column::WindDir] = {QStringLiteral("Wind Dir"), 1440, Qt::AlignHCenter,
                                QStringLiteral("WindDir")};
    columns[Column::WindSpeed] = {QStringLiteral("Speed"), 1000, Qt::AlignHCenter,
                                  QStringLiteral("WindSpeed"), CellFormat::Number};
    columns[Column::Sky] = {QStringLiteral("Sky"), 1440, Qt::AlignHCenter, QStringLiteral("Sky")};
    columns[Column::Barometer] = {QStringLiteral("Barometer"), 1440, Qt::AlignHCenter,
                                  QStringLiteral("Humidity")};
    columns[Column::Conditions] = {QStringLiteral("Conditions"), 1440, Qt::AlignHCenter,
                                   QStringLiteral("GeneralCond")};
    columns[Column::Notes] = {QStringLiteral("Notes"), 2000, Qt::AlignLeft,
                              QStringLiteral("Notes")};
    return columns;
}

}  // namespace

frmEditWeather::frmEditWeather(QWidget* parent) : QWidget(parent) {
    Label1 = setUpWeatherWindow(this, "frmEditWeather", 7710,
                                formlayout::font(QStringLiteral("Arial Black"), 14.25, false));

    // Named apart from the window's heading, which a reader would take for the window.
    lvWeather =
        formlayout::listView(this, QStringLiteral("lvWeather"), twipsRect(120, 600, 4335, 1515),
                             QStringLiteral("Weather records"));
    // The RecordList fills and sorts lvWeather from these columns, and its rowChosen signal runs
    // lvWeather_Click, so choosing a row loads that observation.
    m_list = new RecordList(lvWeather, weatherColumns());
    connect(m_list, &RecordList::rowChosen, this, &frmEditWeather::lvWeather_Click);

    // The fields are built kShift twips lower than in the add window so that they sit below the
    // list.
    m_fields = new WeatherFields(this, kShift, 1215);

    lblID = formlayout::recordNumberLabel(this, QStringLiteral("lblID"),
                                          twipsRect(1440, 6720, 1695, 315));

    const QList<QWidget*> buttons = formlayout::commandButtons(
        this, formlayout::font(QStringLiteral("Arial Black"), 9, false),
        {{"cmdSave", "&Save", twipsRect(120, 6720, 1215, 375), [this] { cmdSave_Click(); }},
         {"cmdClear", "&Clear", twipsRect(3240, 6720, 1215, 375), [this] { cmdClear_Click(); }},
         {"cmdDelete", "&Delete", twipsRect(120, 7200, 1215, 375), [this] { cmdDelete_Click(); }},
         {"cmdExit", "e&Xit", twipsRect(3240, 7200, 1215, 375),
          [this] { modGlobal::closeChildWindow(this); }}});
    // Tab moves through the fields first, then the four buttons, and reaches the list last.
    formlayout::setTabOrder(m_fields->tabOrder() + buttons << lvWeather);

    // The load: icon, caption and a fresh record store; today's date; no observation
    // loaded; the list.
    modGlobal::loadRecordWindow(this, modGlobal::Clipboard::Keep);
    // The date box starts on today and lblID starts empty, so Save and Delete find no record
    // loaded until a row is chosen.
    m_fields->datBox->setDate(dates::today());
    lblID->clear();
    // The result is kept for listsRead(), which decides whether the main window opens this window.
    m_listsRead = FillWeatherList();
    m_fields->datBox->setFocus(Qt::OtherFocusReason);
}

bool frmEditWeather::FillWeatherList() { return m_list->fill(&crop::IFurrowmark::LoadWeather); }

void frmEditWeather::refillList() {
    // The loaded record number is passed along with the loader as the list is read again.
    m_list->refill(&crop::IFurrowmark::LoadWeather, lblID->text());
}

void frmEditWeather::lvWeather_Click() {
    // loadSelected is given lblID and a callback, and the callback copies the chosen row's cells
    // into the fields.
    m_list->loadSelected(lblID, [this](const ListRow& row) { m_fields->show(row); });
}

void frmEditWeather::cmdSave_Click() {
    // Trimming comes first, so the checks and the stored array both see the trimmed text.
    modGlobal::TrimTextBoxes(this);
    if (!validation::runOnLoaded(this, lblID, QStringLiteral("No weather record selected! "),
                                 m_fields->checks()))
        return;
    // The record array carries lblID's number, and UpdateWeather also gets the date and the loaded
    // row. The first message asks whether to update another record, and the second reports a
    // failed update.
    const recordsave::Saved outcome = recordsave::store(
        [this](crop::IFurrowmark& store) {
            QStringList WeatherRecordArray = m_fields->recordArray(lblID->text());
            return store.UpdateWeather(WeatherRecordArray, m_fields->date(), m_list->loadedRow());
        },
        {recordsave::askingAnother(
             QStringLiteral("Weather Record Updated! "),
             QStringLiteral("Do you want to update another Weather record? ")),
         QStringLiteral("Weather Record was NOT Updated! ")});
    // afterSave is given a clearing action and a refilling action to run according to the outcome.
    recordsave::afterSave(
        this, outcome, [this] { cmdClear_Click(); }, [this] { refillList(); });
}

void frmEditWeather::cmdDelete_Click() {
    // remove is given lblID's number and the loaded row. Its first message covers the case where
    // no record is selected.
    const recordsave::Deletion outcome = recordsave::remove(
        this, lblID->text(), m_list->loadedRow(), &crop::IFurrowmark::DeleteWeather,
        {QStringLiteral("No Weather Record Selected! "),
         recordsave::askingAnother(
             QStringLiteral("Selected Weather Record Deleted"),
             QStringLiteral("Do you want to delete another Weather record? ")),
         QStringLiteral("Selected Waether Record was NOT Deleted")});
    // This window passes WhenDone::Close to afterDelete, which frmSupplier's delete does not pass.
    recordsave::afterDelete(
        this, outcome, [this] { cmdClear_Click(); }, [this] { refillList(); },
        recordsave::WhenDone::Close);
}

void frmEditWeather::cmdClear_Click() {
    // The notes box is cleared separately from the other fields, then lblID and the list's choice,
    // so that no record counts as loaded.
    m_fields->clear();
    m_fields->rtBox->clear();
    lblID->clear();
    m_list->clearChoice();
}
