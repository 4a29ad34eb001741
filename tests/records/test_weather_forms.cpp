#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>
#include <memory>

#include "records/frmAddWeather.h"
#include "records/frmEditWeather.h"
#include "store/RecordLayouts.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/StoredValues.h"
#include "tests/support/WindowFolder.h"
#include "windowkit/Dates.h"
#include "windowkit/modGlobal.h"

using formdriver::click;
using formdriver::clickRow;
using formdriver::control;
using formdriver::keys;
using testsupport::ScriptedMessages;
using testsupport::WindowFolder;

namespace {

enum class Window { Add, Edit };

// An observation in the order of the fields: low, high, wind direction, wind speed, sky,
// barometer, general conditions, notes; the columns that hold them.
const QStringList kColumns{"LowTemp", "HighTemp", "WindDir",     "WindSpeed",
                           "Sky",     "Humidity", "GeneralCond", "Notes"};
const QStringList kObservation{"45",          "72",  "Southwest",           "12", "Partly Cloudy",
                               "30.1 rising", "Dry", "Light frost\nat dawn"};
const QDate kDay(2025, 5, 3);

const QString kSavedQuestion =
    QStringLiteral("New Weather Record Saved! \r\n\r\nDo you want to add another Weather record? ");
const QString kUpdatedQuestion = QStringLiteral(
    "Weather Record Updated! \r\n\r\nDo you want to update another Weather record? ");
const QString kDeletedQuestion = QStringLiteral(
    "Selected Weather Record Deleted\r\n\r\nDo you want to delete another Weather record? ");
const QString kStoreDeleteQuestion =
    QStringLiteral("Delete this Weather Record?\r\n\r\nOnce deleted it can't be recovered!");
const QString kNotSaved = QStringLiteral("Weather Record was NOT Saved! ");
const QString kNotUpdated = QStringLiteral("Weather Record was NOT Updated! ");
const QString kNotDeleted = QStringLiteral("Selected Waether Record was NOT Deleted");

QLineEdit* txt(const QWidget* form, int i) {
    return control<QLineEdit>(form, QStringLiteral("txtBox(%1)").arg(i));
}
QComboBox* cbo(const QWidget* form, int i) {
    return control<QComboBox>(form, QStringLiteral("cboBox(%1)").arg(i));
}
QDateEdit* datBox(const QWidget* form) { return control<QDateEdit>(form, "datBox"); }
QTextEdit* rtBox(const QWidget* form) { return control<QTextEdit>(form, "rtBox"); }
QAbstractItemView* list(const QWidget* form) {
    return control<QAbstractItemView>(form, "lvWeather");
}
QLabel* lblID(const QWidget* form) { return control<QLabel>(form, "lblID"); }

// The field that shows value i of an observation.
QWidget* field(const QWidget* form, int i) {
    switch (i) {
        case 0:
            return txt(form, 0);
        case 1:
            return txt(form, 1);
        case 2:
            return cbo(form, 0);
        case 3:
            return txt(form, 2);
        case 4:
            return cbo(form, 1);
        case 5:
            return txt(form, 3);
        case 6:
            return cbo(form, 2);
        default:
            return rtBox(form);
    }
}

// Picks or types a combo box's value: the wind direction list only picks.
void choose(QComboBox* box, const QString& text) {
    if (box->isEditable()) {
        formdriver::type(box->lineEdit(), text);
    } else {
        box->setCurrentIndex(box->findText(text));
    }
}

void typeObservation(const QWidget* form, const QDate& day, const QStringList& values) {
    formdriver::pickDate(datBox(form), day);
    for (int i = 0; i < 8; ++i) {
        QWidget* target = field(form, i);
        if (auto* line = qobject_cast<QLineEdit*>(target))
            formdriver::type(line, values[i]);
        else if (auto* combo = qobject_cast<QComboBox*>(target))
            choose(combo, values[i]);
        else
            formdriver::type(qobject_cast<QTextEdit*>(target), values[i]);
    }
}

QStringList shown(const QWidget* form) {
    return {txt(form, 0)->text(),        txt(form, 1)->text(),        cbo(form, 0)->currentText(),
            txt(form, 2)->text(),        cbo(form, 1)->currentText(), txt(form, 3)->text(),
            cbo(form, 2)->currentText(), rtBox(form)->toPlainText()};
}

bool hasFocus(const QWidget* form, const QWidget* target) {
    const QWidget* focus = form->focusWidget();
    return focus && (focus == target || focus->parentWidget() == target);
}

}  // namespace

Q_DECLARE_METATYPE(Window)

class TestWeatherForms : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFolder> m_folder;
    std::unique_ptr<ScriptedMessages> m_messages;

    static std::unique_ptr<QWidget> openWindow(Window window) {
        std::unique_ptr<QWidget> form;
        if (window == Window::Add)
            form = std::make_unique<frmAddWeather>();
        else
            form = std::make_unique<frmEditWeather>();
        form->show();
        return form;
    }
    // A stored observation (a null QString stores NULL); `day` a date or the stored value.
    void insert(const QString& key, const QVariant& day, const QStringList& values,
                qlonglong id = 0) {
        QVariantList bound{key, day.typeId() == QMetaType::QDate
                                    ? QVariant(day.toDate().toString(Qt::ISODate))
                                    : day};
        for (const QString& value : values) bound << (value.isNull() ? QVariant() : value);
        QString columns = QStringLiteral("WeatherID,ListDate,") + kColumns.join(',');
        QString marks = QStringLiteral("?,?,?,?,?,?,?,?,?,?");
        if (id) {
            columns.prepend(QStringLiteral("ID,"));
            marks.prepend(QStringLiteral("?,"));
            bound.prepend(id);
        }
        m_folder->query(
            QStringLiteral("INSERT INTO tblWeather (%1) VALUES (%2);").arg(columns, marks), bound);
    }
    db::ResultSet stored(const QString& key) {
        db::ResultSet rows =
            m_folder->query(QStringLiteral("SELECT * FROM tblWeather WHERE WeatherID = ?;"), {key});
        if (rows.rowCount() != 1) qFatal("%zu rows for %s", rows.rowCount(), qPrintable(key));
        return rows;
    }
    QStringList storedValues(const QString& key) {
        const db::ResultSet row = stored(key);
        QStringList values;
        for (const QString& column : kColumns) values << row.value(column).toString();
        return values;
    }
    // The stored observation `key`, and the edit window in which the farmer clicks the first
    // row and saves it, held by `form` once open.
    static storedvalues::StoredRow storedRow(const QString& key) {
        return {"tblWeather", "WeatherID", key, QString(), "ListDate"};
    }
    static storedvalues::EditWindow firstRowClicked(std::unique_ptr<QWidget>& form) {
        const auto clickFirstRow = [&form] {
            form = openWindow(Window::Edit);
            clickRow(list(form.get()), 0);
            return form.get();
        };
        return {clickFirstRow,    "lblID",   "datBox",    "cmdSave",
                kUpdatedQuestion, QString(), "lvWeather", crop::WeatherColumn::Date};
    }
    // Clicks the first row, saves it unchanged and checks that it is stored back exactly.
    void saveUnchangedKeepsRecord(const QString& key,
                                  const std::optional<storedvalues::Date>& date = {}) {
        std::unique_ptr<QWidget> form;
        storedvalues::expectSavedBackExactly(*m_folder, *m_messages, storedRow(key),
                                             firstRowClicked(form), date);
    }
    QString storedDay(const QString& key) { return stored(key).value("ListDate").toString(); }
    // An edit window with one stored observation clicked.
    std::unique_ptr<QWidget> editWindowWithLoadedRecord() {
        insert(QStringLiteral("W-1"), kDay, kObservation);
        auto form = openWindow(Window::Edit);
        clickRow(list(form.get()), 0);
        return form;
    }

  private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Furrowmark")); }

    void init() {
        m_folder = std::make_unique<WindowFolder>();
        QVERIFY(m_folder->isValid());
        m_messages = std::make_unique<ScriptedMessages>();
    }

    void cleanup() {
        QVERIFY(!modGlobal::rsShared.ran());
        QVERIFY(!modGlobal::itmShared);
        QLocale::setDefault(QLocale::system());
        m_messages.reset();
        m_folder.reset();
    }

    void windowsAsTheyOpen_data() {
        QTest::addColumn<Window>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("height");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("add") << Window::Add << "frmAddWeather" << 6210
                             << QStringList{"cmdSave|&Save", "cmdClear|&Clear", "cmdExit|e&Xit"};
        QTest::newRow("edit") << Window::Edit << "frmEditWeather" << 7710
                              << QStringList{"cmdSave|&Save", "cmdClear|&Clear",
                                             "cmdDelete|&Delete", "cmdExit|e&Xit"};
    }
    void windowsAsTheyOpen() {
        QFETCH(Window, window);
        QFETCH(QString, name);
        QFETCH(int, height);
        QFETCH(QStringList, buttons);
        insert(QStringLiteral("W-1"), kDay, kObservation);
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        modGlobal::objRecordStore.reset();
        auto form = openWindow(window);
        QVERIFY(modGlobal::objRecordStore);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        QCOMPARE(form->objectName(), name);
        QCOMPARE(form->size(), QSize(modGlobal::twips(4575), modGlobal::twips(height)));
        QCOMPARE(form->windowTitle(), modGlobal::windowCaption());
        QVERIFY(!form->windowIcon().isNull());
        QCOMPARE(control<QLabel>(form.get(), "Label1")->text(),
                 QStringLiteral("Weather Observations"));
        for (const QString& button : buttons) {
            const QStringList parts = button.split('|');
            QCOMPARE(control<QPushButton>(form.get(), parts[0])->text(), parts[1]);
        }
        QCOMPARE(datBox(form.get())->date(), QDate::currentDate());
        QCOMPARE(form->focusWidget(), datBox(form.get()));
        QCOMPARE(shown(form.get()), QStringList(8));
        if (window == Window::Add) return;

        QVERIFY(!lblID(form.get())->isVisible());
        QVERIFY(lblID(form.get())->text().isEmpty());
        QAbstractItemView* lv = list(form.get());
        const QStringList headers{"ID",    "Date", "Low",       "High",       "Wind Dir",
                                  "Speed", "Sky",  "Barometer", "Conditions", "Notes"};
        const QList<int> widths{1440, 1440, 800, 800, 1440, 1000, 1440, 1440, 1440, 2000};
        QCOMPARE(formdriver::columnCount(lv), headers.size());
        for (int i = 0; i < headers.size(); ++i) {
            QCOMPARE(lv->model()->headerData(i, Qt::Horizontal).toString(), headers[i]);
            QCOMPARE(formdriver::header(lv)->sectionSize(i), modGlobal::twips(widths[i]));
        }
        QStringList listed{QStringLiteral("W-1"), dates::shortText(kDay)};
        listed << kObservation;
        QCOMPARE(formdriver::cells(lv, 0), listed);
    }

    // Each field of both windows: its caption is its label's buddy and accessible name,
    // on its row (1560 twips lower in the edit window), and typing stops at its limit.
    void fields_data() {
        QTest::addColumn<Window>("window");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("limit");
        const QStringList labels{"Label10", "Label4", "Label9", "Label8",
                                 "Label7",  "Label5", "Label3", "Label2"};
        const QStringList captions{
            " Low Temperature", " High Temperature",  " Wind Direction",     " Avg. Wind Speed",
            " Sky Condition",   " Barometer Reading", " General Conditions", "Notes"};
        const QList<int> tops{960, 1320, 1680, 2040, 2400, 2760, 3120, 3840};
        const QList<int> limits{3, 3, 0, 3, 0, 35, 0, 254};
        for (Window window : {Window::Add, Window::Edit}) {
            const int shift = window == Window::Add ? 0 : 1560;
            const char* name = window == Window::Add ? "add" : "edit";
            for (int i = 0; i < 8; ++i)
                QTest::addRow("%s %s", name, qPrintable(captions[i].trimmed()))
                    << window << i << labels[i] << captions[i] << tops[i] + shift << limits[i];
        }
    }
    void fields() {
        QFETCH(Window, window);
        QFETCH(int, value);
        QFETCH(QString, label);
        QFETCH(QString, caption);
        QFETCH(int, top);
        QFETCH(int, limit);
        auto form = openWindow(window);
        QWidget* target = field(form.get(), value);
        auto* captionLabel = control<QLabel>(form.get(), label);
        QCOMPARE(captionLabel->text(), caption);
        QCOMPARE(captionLabel->buddy(), target);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(target);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), caption);
        QCOMPARE(target->geometry().top(), modGlobal::twips(top));
        if (!limit) return;
        const QString typed(limit + 4, QLatin1Char('7'));
        if (auto* line = qobject_cast<QLineEdit*>(target)) {
            QTest::keyClicks(line, typed);
            QCOMPARE(line->text(), typed.left(limit));
        } else {
            auto* notes = qobject_cast<QTextEdit*>(target);
            QTest::keyClicks(notes, typed);
            QCOMPARE(notes->toPlainText(), typed.left(limit));
        }
    }

    // The lists, the unit labels, the tool tips and the picker's range.
    void listsAndPicker_data() {
        QTest::addColumn<Window>("window");
        QTest::newRow("add") << Window::Add;
        QTest::newRow("edit") << Window::Edit;
    }
    void listsAndPicker() {
        QFETCH(Window, window);
        auto form = openWindow(window);
        const auto items = [](const QComboBox* box) {
            QStringList texts;
            for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
            return texts;
        };
        QCOMPARE(items(cbo(form.get(), 0)),
                 (QStringList{"South", "Southeast", "Southwest", "North", "Northeast", "Northwest",
                              "East", "West"}));
        QCOMPARE(items(cbo(form.get(), 1)),
                 (QStringList{"Clear", "Cloudy", "Partly Cloudy", "Overcast"}));
        QCOMPARE(items(cbo(form.get(), 2)),
                 (QStringList{"Dry", "Humid", "Rain - Heavy", "Rain - Light", "Rain - Medium",
                              "Sleet", "Snow", "Stormy"}));
        QVERIFY(!cbo(form.get(), 0)->isEditable());
        QVERIFY(cbo(form.get(), 1)->isEditable());
        QVERIFY(cbo(form.get(), 2)->isEditable());
        for (int i = 0; i < 3; ++i) QCOMPARE(cbo(form.get(), i)->currentIndex(), -1);
        QCOMPARE(control<QLabel>(form.get(), "Label12")->text(), QStringLiteral("Farenheight"));
        QCOMPARE(control<QLabel>(form.get(), "Label13")->text(), QStringLiteral("Farenheight"));
        QCOMPARE(control<QLabel>(form.get(), "Label6")->text(), QStringLiteral("MPH"));
        QCOMPARE(control<QLabel>(form.get(), "Label11")->text(), QStringLiteral(" Date"));
        QCOMPARE(control<QLabel>(form.get(), "Label11")->buddy(), datBox(form.get()));
        QCOMPARE(txt(form.get(), 2)->toolTip(), QStringLiteral(" Average wind speed for the day "));
        QCOMPARE(cbo(form.get(), 2)->toolTip(), QStringLiteral(" General conditions for the day "));
        QCOMPARE(rtBox(form.get())->toolTip(),
                 QStringLiteral(" Miscellaneous notes.  max lenght = 250 characters! "));
        QCOMPARE(datBox(form.get())->minimumDate(), QDate(2007, 1, 1));
        QCOMPARE(datBox(form.get())->maximumDate(), QDate(9999, 12, 31));
        datBox(form.get())->setDate(QDate(2006, 12, 31));
        QVERIFY(datBox(form.get())->date() >= QDate(2007, 1, 1));

        // Typed text stays as typed: nothing completes it and nothing joins the list.
        QTest::keyClicks(cbo(form.get(), 1)->lineEdit(), QStringLiteral("Cl"));
        QTest::keyClick(cbo(form.get(), 1)->lineEdit(), Qt::Key_Return);
        QCOMPARE(cbo(form.get(), 1)->currentText(), QStringLiteral("Cl"));
        QCOMPARE(cbo(form.get(), 1)->count(), 4);
    }

    void tabOrder_data() {
        QTest::addColumn<Window>("window");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("add") << Window::Add << QStringList{"cmdSave", "cmdClear", "cmdExit"};
        QTest::newRow("edit") << Window::Edit
                              << QStringList{"cmdSave", "cmdClear", "cmdDelete", "cmdExit",
                                             "lvWeather"};
    }
    void tabOrder() {
        QFETCH(Window, window);
        QFETCH(QStringList, after);
        auto form = openWindow(window);
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QStringList expected{"datBox",    "txtBox(0)", "txtBox(1)", "cboBox(0)", "txtBox(2)",
                             "cboBox(1)", "txtBox(3)", "cboBox(2)", "rtBox"};
        expected << after << "datBox";
        const auto fieldName = [] {
            QWidget* focus = QApplication::focusWidget();
            // An editable list's line edit stands for its box.
            if (qobject_cast<QComboBox*>(focus->parentWidget())) focus = focus->parentWidget();
            // So does the picker's.
            if (qobject_cast<QDateEdit*>(focus->parentWidget())) focus = focus->parentWidget();
            return focus->objectName();
        };
        QStringList walked{fieldName()};
        for (qsizetype i = 1; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << fieldName();
        }
        QCOMPARE(walked, expected);
    }

    // Enter goes along the fields to the notes, typing nothing; in the notes it adds a line.
    void enterKey_data() { listsAndPicker_data(); }
    void enterKey() {
        QFETCH(Window, window);
        auto form = openWindow(window);
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        const QList<QWidget*> path{txt(form.get(), 0), txt(form.get(), 1), cbo(form.get(), 0),
                                   txt(form.get(), 2), cbo(form.get(), 1), txt(form.get(), 3),
                                   cbo(form.get(), 2), rtBox(form.get())};
        path.first()->setFocus();
        for (qsizetype i = 0; i + 1 < path.size(); ++i) {
            QVERIFY2(hasFocus(form.get(), path[i]), qPrintable(path[i]->objectName()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QVERIFY(hasFocus(form.get(), rtBox(form.get())));
        QCOMPARE(shown(form.get()), QStringList(8));
        QTest::keyClicks(rtBox(form.get()), QStringLiteral("dry"));
        QTest::keyClick(rtBox(form.get()), Qt::Key_Return);
        QTest::keyClicks(rtBox(form.get()), QStringLiteral("warm"));
        QCOMPARE(rtBox(form.get())->toPlainText(), QStringLiteral("dry\nwarm"));
    }

    // The ten checks of both windows, in screen order, stopping at the first failure with
    // its message and the focus on its field; nothing is stored.
    void validationOrder_data() {
        QTest::addColumn<Window>("window");
        QTest::addColumn<int>("daysFromToday");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");  // value index; -1 the date
        struct Case {
            const char* name;
            int days;
            QStringList values;
            const char* message;
            int focus;
        };
        const auto with = [](int index, const QString& text) {
            QStringList values = kObservation;
            values[index] = text;
            return values;
        };
        const QList<Case> cases{
            {"tomorrow, nothing else", 1, QStringList(8),
             "Selected date is later than current date ", -1},
            {"today passes the date", 0, QStringList(8), "Low Temperature is missing! ", 0},
            {"low blanks only", 0, with(0, "   "), "Low Temperature is missing! ", 0},
            {"low letters", 0, with(0, "abc"), "Low Temperature must be a number! ", 0},
            {"high missing", 0, with(1, ""), "High Temperature is missing! ", 1},
            {"high not a number", 0, with(1, "7x"), "High Temperature must be a number! ", 1},
            {"no wind direction", 0, with(2, ""), "Wind Direction is missing! ", 2},
            {"speed missing", 0, with(3, " "), "Wind Speed is missing! ", 3},
            {"speed not a number", 0, with(3, "1.."), "Wind Speed must be a number! ", 3},
            {"sky blanks only", 0, with(4, "  "), "Sky Condition is missing! ", 4},
            {"sky empty", 0, with(4, ""), "Sky Condition is missing! ", 4},
            {"conditions blanks only", 0, with(6, " "), "General Condition is missing! ", 6},
            {"several: the first", 0,
             [&] {
                 QStringList values = with(6, "");
                 values[1] = QString();
                 return values;
             }(),
             "High Temperature is missing! ", 1},
        };
        for (Window window : {Window::Add, Window::Edit})
            for (const Case& c : cases)
                QTest::addRow("%s: %s", window == Window::Add ? "add" : "edit", c.name)
                    << window << c.days << c.values << QString::fromLatin1(c.message) << c.focus;
    }
    void validationOrder() {
        QFETCH(Window, window);
        QFETCH(int, daysFromToday);
        QFETCH(QStringList, values);
        QFETCH(QString, message);
        QFETCH(int, focus);
        std::unique_ptr<QWidget> form =
            window == Window::Add ? openWindow(Window::Add) : editWindowWithLoadedRecord();
        typeObservation(form.get(), QDate::currentDate().addDays(daysFromToday), values);
        click(form.get(), "cmdSave");
        QCOMPARE(m_messages->texts(), QStringList{message});
        QCOMPARE(m_messages->shown().first().icon, ui::Icon::Critical);
        QCOMPARE(m_messages->shown().first().title, QStringLiteral("Furrowmark"));
        QVERIFY(hasFocus(form.get(), focus < 0 ? datBox(form.get()) : field(form.get(), focus)));
        if (window == Window::Add) {
            QCOMPARE(m_folder->count(QStringLiteral("tblWeather")), 0);
        } else {
            QCOMPARE(storedValues(QStringLiteral("W-1")), kObservation);
            QCOMPARE(lblID(form.get())->text(), QStringLiteral("W-1"));
        }
    }

    // A date box emptied, or given a text that names no day, with the keys: the save says
    // why and which days the box takes, the box keeps the text, and nothing is stored.
    void unreadableDateRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        for (const auto& date : storedvalues::unreadableDates(QStringLiteral("1/1/2007")))
            QTest::newRow(date.name) << date.typed << date.message;
    }
    void unreadableDateRefused() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        auto form = openWindow(Window::Add);
        typeObservation(form.get(), kDay, kObservation);
        formdriver::typeDate(datBox(form.get()), typed);
        click(form.get(), "cmdSave");
        QCOMPARE(m_messages->texts(), QStringList{message});
        QCOMPARE(m_messages->shown().first().icon, ui::Icon::Critical);
        QCOMPARE(datBox(form.get())->text(), typed);
        QVERIFY(hasFocus(form.get(), datBox(form.get())));
        QCOMPARE(m_folder->count(QStringLiteral("tblWeather")), 0);
    }

    // What passes the checks is stored as it was typed: the numbers as text, a typed sky
    // or condition as typed, empty barometer and notes as empty text.
    void storedAsTyped_data() {
        QTest::addColumn<QStringList>("values");
        QTest::newRow("signed and decimal")
            << QStringList{"-5", "9.5", "East", "0", "Clear", "29.9", "Snow", "cold"};
        QTest::newRow("typed conditions")
            << QStringList{"61", "80", "West", "25", "Hazy", "falling", "Windy and dry", ""};
        QTest::newRow("nothing optional")
            << QStringList{"50", "66", "North", "5", "Overcast", "", "Humid", ""};
    }
    void storedAsTyped() {
        QFETCH(QStringList, values);
        auto form = openWindow(Window::Add);
        typeObservation(form.get(), kDay, values);
        m_messages->answer(ui::Answer::Yes);
        click(form.get(), "cmdSave");
        QCOMPARE(m_messages->texts(), QStringList{kSavedQuestion});
        QCOMPARE(storedValues(QStringLiteral("W-1")), values);
        QVERIFY(!stored(QStringLiteral("W-1")).value("Humidity").isNull());
        QCOMPARE(storedDay(QStringLiteral("W-1")), QStringLiteral("2025-05-03"));
    }

    // A typed condition box reached by Enter is entered as by Tab, its text selected: what
    // is typed there replaces the entry it held.
    void typedListReachedByEnter_data() {
        QTest::addColumn<int>("combo");
        QTest::addColumn<int>("before");  // the text box from which Enter leads to it
        QTest::addColumn<int>("value");   // its place among the observation's values
        QTest::newRow("sky") << 1 << 2 << 4;
        QTest::newRow("general conditions") << 2 << 3 << 6;
    }
    void typedListReachedByEnter() {
        QFETCH(int, combo);
        QFETCH(int, before);
        QFETCH(int, value);
        auto form = openWindow(Window::Add);
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form->window()));
        typeObservation(form.get(), kDay, kObservation);
        QVERIFY(!cbo(form.get(), combo)->currentText().isEmpty());
        txt(form.get(), before)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(txt(form.get(), before), Qt::Key_Return);
        QVERIFY(cbo(form.get(), combo)->hasFocus());
        QTest::keyClicks(cbo(form.get(), combo), QStringLiteral("Hail"));
        m_messages->answer(ui::Answer::Yes);
        click(form.get(), "cmdSave");
        QCOMPARE(m_messages->texts(), QStringList{kSavedQuestion});
        QStringList expected = kObservation;
        expected[value] = QStringLiteral("Hail");
        QCOMPARE(storedValues(QStringLiteral("W-1")), expected);
    }

    // W-1 for the first observation, then one more than the highest ID.
    void recordNumbers_data() {
        QTest::addColumn<QList<qlonglong>>("ids");
        QTest::addColumn<QString>("number");
        QTest::newRow("empty table") << QList<qlonglong>{} << "W-1";
        QTest::newRow("highest ID 7") << QList<qlonglong>{2, 7} << "W-8";
    }
    void recordNumbers() {
        QFETCH(QList<qlonglong>, ids);
        QFETCH(QString, number);
        for (qlonglong id : ids)
            insert(QStringLiteral("W-%1").arg(50 + id), kDay, kObservation, id);
        auto form = openWindow(Window::Add);
        typeObservation(form.get(), kDay, kObservation);
        m_messages->answer(ui::Answer::Yes);
        click(form.get(), "cmdSave");
        QCOMPARE(m_messages->texts(), QStringList{kSavedQuestion});
        QCOMPARE(storedValues(number), kObservation);
    }

    // One observation through both windows: saved, listed, clicked, updated, deleted.
    void observationSavedListedUpdatedDeleted() {
        auto adding = openWindow(Window::Add);
        QStringList padded = kObservation;
        padded[0] = QStringLiteral(" 45");
        padded[5] = QStringLiteral("  30.1 rising ");
        typeObservation(adding.get(), kDay, padded);
        m_messages->answer(ui::Answer::Yes);
        click(adding.get(), "cmdSave");
        QCOMPARE(m_messages->texts(), QStringList{kSavedQuestion});
        const ui::Message question = m_messages->shown().first();
        QCOMPARE(question.icon, ui::Icon::Question);
        QCOMPARE(question.defaultButton, 2);
        QCOMPARE(question.title, QStringLiteral("Record Saved Successfully"));
        QCOMPARE(storedValues(QStringLiteral("W-1")), kObservation);
        QCOMPARE(storedDay(QStringLiteral("W-1")), QStringLiteral("2025-05-03"));
        // Yes: the fields empty for the next one, today's date, the notes kept.
        QVERIFY(adding->isVisible());
        QStringList cleared(8);
        cleared[7] = kObservation[7];
        QCOMPARE(shown(adding.get()), cleared);
        QCOMPARE(datBox(adding.get())->date(), QDate::currentDate());

        auto editing = openWindow(Window::Edit);
        QAbstractItemView* lv = list(editing.get());
        QCOMPARE(keys(lv), QStringList{"W-1"});
        clickRow(lv, 0);
        QCOMPARE(lblID(editing.get())->text(), QStringLiteral("W-1"));
        QCOMPARE(datBox(editing.get())->date(), kDay);
        QCOMPARE(shown(editing.get()), kObservation);
        QCOMPARE(cbo(editing.get(), 0)->currentIndex(), 2);  // the stored direction is picked

        const QStringList changed{"38",       "60",   "North",        "20",
                                  "Overcast", "29.8", "Rain - Light", "Rain by noon"};
        const QDate otherDay(2025, 6, 1);
        typeObservation(editing.get(), otherDay, changed);
        m_messages->clear();
        m_messages->answer(ui::Answer::Yes);
        click(editing.get(), "cmdSave");
        QCOMPARE(m_messages->texts(), QStringList{kUpdatedQuestion});
        QCOMPARE(m_messages->shown().first().title, QStringLiteral("Record Saved Successfully"));
        QCOMPARE(storedValues(QStringLiteral("W-1")), changed);
        QCOMPARE(storedDay(QStringLiteral("W-1")), QStringLiteral("2025-06-01"));
        QCOMPARE(m_folder->count(QStringLiteral("tblWeather")), 1);
        QCOMPARE(shown(editing.get()), QStringList(8));
        QVERIFY(lblID(editing.get())->text().isEmpty());
        QStringList listed{QStringLiteral("W-1"), dates::shortText(otherDay)};
        listed << changed;
        QCOMPARE(formdriver::cells(lv, 0), listed);

        clickRow(lv, 0);
        m_messages->clear();
        m_messages->answer(ui::Answer::Yes);  // the store's question
        m_messages->answer(ui::Answer::Yes);  // delete another: the window stays
        click(editing.get(), "cmdDelete");
        QCOMPARE(m_messages->texts(), (QStringList{kStoreDeleteQuestion, kDeletedQuestion}));
        QCOMPARE(m_messages->shown().last().title, QStringLiteral("Record Deleted Successfully"));
        QCOMPARE(m_folder->count(QStringLiteral("tblWeather")), 0);
        QCOMPARE(keys(lv), QStringList());
        QCOMPARE(shown(editing.get()), QStringList(8));
        QVERIFY(editing->isVisible());
    }

    // No to "another" closes the window.
    void answerNoCloses_data() {
        QTest::addColumn<Window>("window");
        QTest::addColumn<QString>("button");
        QTest::newRow("save") << Window::Add << "cmdSave";
        QTest::newRow("update") << Window::Edit << "cmdSave";
        QTest::newRow("delete") << Window::Edit << "cmdDelete";
    }
    void answerNoCloses() {
        QFETCH(Window, window);
        QFETCH(QString, button);
        std::unique_ptr<QWidget> form =
            window == Window::Add ? openWindow(Window::Add) : editWindowWithLoadedRecord();
        if (window == Window::Add) typeObservation(form.get(), kDay, kObservation);
        if (button == QLatin1String("cmdDelete")) m_messages->answer(ui::Answer::Yes);
        m_messages->answer(ui::Answer::No);
        click(form.get(), button.toLatin1());
        QVERIFY(!form->isVisible());
    }

    // Apostrophes, an SQL injection and markup are stored, listed and shown as typed.
    void textsStoredVerbatim_data() {
        QTest::addColumn<QStringList>("values");
        QTest::newRow("apostrophes") << QStringList{"45",
                                                    "72",
                                                    "Southwest",
                                                    "12",
                                                    "Tuesday's haze",
                                                    "30' falling",
                                                    "O'Brien's storm",
                                                    "Don't plant 'til May"};
        QTest::newRow("sql injection") << QStringList{"45",
                                                      "72",
                                                      "South",
                                                      "12",
                                                      "x'); DROP TABLE tblWeather; --",
                                                      "' OR '1'='1",
                                                      "'; DELETE FROM tblSupplier; --",
                                                      "Robert'); DROP TABLE tblWeather;--"};
        QTest::newRow("markup") << QStringList{"45",
                                               "72",
                                               "East",
                                               "12",
                                               "<b>Sunny</b>",
                                               "<i>30</i>",
                                               "<a href=\"javascript:alert(1)\">x</a>",
                                               "<h1>Big</h1>&amp;"};
    }
    void textsStoredVerbatim() {
        QFETCH(QStringList, values);
        auto adding = openWindow(Window::Add);
        typeObservation(adding.get(), kDay, values);
        m_messages->answer(ui::Answer::Yes);
        click(adding.get(), "cmdSave");
        QCOMPARE(m_messages->texts(), QStringList{kSavedQuestion});
        QCOMPARE(storedValues(QStringLiteral("W-1")), values);

        auto editing = openWindow(Window::Edit);
        QStringList listed{QStringLiteral("W-1"), dates::shortText(kDay)};
        listed << values;
        QCOMPARE(formdriver::cells(list(editing.get()), 0), listed);
        clickRow(list(editing.get()), 0);
        QCOMPARE(shown(editing.get()), values);
        QCOMPARE(lblID(editing.get())->textFormat(), Qt::PlainText);

        m_messages->clear();
        m_messages->answer(ui::Answer::Yes);
        click(editing.get(), "cmdSave");
        QCOMPARE(m_messages->texts(), QStringList{kUpdatedQuestion});
        QCOMPARE(storedValues(QStringLiteral("W-1")), values);
        QCOMPARE(m_folder->count(QStringLiteral("tblSupplier")), 0);
    }

    // Notes that the notes box shows otherwise than stored come back exactly as stored.
    void unchangedNotesStoredAsTheyWere_data() { storedvalues::hostileNotesTable(); }
    void unchangedNotesStoredAsTheyWere() {
        QFETCH(QString, notes);
        QStringList observation = kObservation;
        observation[7] = notes;
        insert(QStringLiteral("W-1"), kDay, observation);
        saveUnchangedKeepsRecord(QStringLiteral("W-1"));
        QCOMPARE(storedValues(QStringLiteral("W-1")).at(7), notes);
    }

    // A row with no day clicked after one with a day before the first shows today, marked,
    // in the picker's own range; never the other record's date.
    void rowWithNoDayAfterOneWithADay() {
        insert(QStringLiteral("W-1"), QStringLiteral("2004-03-07"), kObservation);
        insert(QStringLiteral("W-2"), QStringLiteral("not a date"), kObservation);
        auto form = openWindow(Window::Edit);
        storedvalues::expectNoDayAfterADay(list(form.get()), datBox(form.get()),
                                           QStringLiteral("W-1"), QStringLiteral("W-2"),
                                           QDate(2007, 1, 1));
    }

    // Enter and Tab in the picker choose no date: the stored date, its time of day and a
    // day before the first included, stays.
    void keysThroughThePickerKeepStoredDate_data() { storedvalues::keysThroughThePickerTable(); }
    void keysThroughThePickerKeepStoredDate() {
        QFETCH(QString, day);
        QFETCH(int, pressed);
        insert(QStringLiteral("W-1"), day, kObservation);
        auto form = openWindow(Window::Edit);
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        clickRow(list(form.get()), 0);
        datBox(form.get())->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(pressed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        click(form.get(), "cmdSave");
        QCOMPARE(m_messages->texts(), QStringList{kUpdatedQuestion});
        QCOMPARE(storedDay(QStringLiteral("W-1")), day);
    }

    // Every spelling of a day is listed and shown as that day, and an unchanged update
    // stores it back byte for byte, as it does a value that names no day.
    void unchangedDateSavedAsItsDay_data() { storedvalues::storedDatesTable(); }
    void unchangedDateSavedAsItsDay() {
        const storedvalues::Date date = storedvalues::fetchedDate();
        insert(QStringLiteral("W-1"), date.stored, kObservation);
        saveUnchangedKeepsRecord(QStringLiteral("W-1"), date);
    }

    // Whatever way the picker comes to show another day, that day is stored; back on the
    // stored day, the stored date stays as it was; a day it can't take is refused.
    void changedDateStored_data() { storedvalues::changedDatesTable(); }
    void changedDateStored() {
        const storedvalues::ChangedDate date = storedvalues::fetchedChangedDate();
        insert(QStringLiteral("W-1"), date.stored, kObservation);
        std::unique_ptr<QWidget> form;
        storedvalues::expectChangedDateStored(
            *m_folder, *m_messages, storedRow(QStringLiteral("W-1")), firstRowClicked(form), date);
    }

    // Typed over the whole text, also after an Up: a day of the range, or the stored day, is
    // stored as typed; any other text is shown as typed and the save refused, with the range
    // named.
    void typedDateStoredOrRefused_data() { storedvalues::typedDatesTable(); }
    void typedDateStoredOrRefused() {
        const storedvalues::ChangedDate date = storedvalues::fetchedChangedDate();
        insert(QStringLiteral("W-1"), date.stored, kObservation);
        std::unique_ptr<QWidget> form;
        storedvalues::expectChangedDateStored(
            *m_folder, *m_messages, storedRow(QStringLiteral("W-1")), firstRowClicked(form), date);
    }

    // After an edit of the notes, every stored date goes back byte for byte.
    void dateKeptThroughANotesEdit_data() { storedvalues::storedDatesTable(); }
    void dateKeptThroughANotesEdit() {
        const storedvalues::Date date = storedvalues::fetchedDate();
        insert(QStringLiteral("W-1"), date.stored, kObservation);
        std::unique_ptr<QWidget> form;
        storedvalues::expectDateKeptThroughANotesEdit(
            *m_folder, *m_messages, storedRow(QStringLiteral("W-1")), firstRowClicked(form),
            "rtBox", "Notes", date);
    }

    // After an edit of the notes, a date typed and undone, or the calendar closed on the day
    // it opened on, leaves the stored date as it was, none and an empty one included; a date
    // typed and kept is stored.
    void dateShownAgainKeepsStoredValue_data() { storedvalues::datesShownAgainTable(); }
    void dateShownAgainKeepsStoredValue() {
        const storedvalues::DateShownAgain date = storedvalues::fetchedDateShownAgain();
        insert(QStringLiteral("W-1"), date.stored, kObservation);
        std::unique_ptr<QWidget> form;
        storedvalues::expectDateShownAgainStored(*m_folder, *m_messages,
                                                 storedRow(QStringLiteral("W-1")),
                                                 firstRowClicked(form), "rtBox", "Notes", date);
    }

    // A day later than today here, which a program in a zone ahead of this one stored, goes
    // back as it was through a notes edit, also typed away and back; typed over another day,
    // it is refused with the window's message.
    void laterDayKeptUnlessChosen_data() { storedvalues::laterDaysTable(); }
    void laterDayKeptUnlessChosen() {
        QFETCH(QVariant, stored);
        insert(QStringLiteral("W-1"), stored, kObservation);
        std::unique_ptr<QWidget> form;
        storedvalues::expectLaterDayKeptOrRefused(
            *m_folder, *m_messages, storedRow(QStringLiteral("W-1")), firstRowClicked(form),
            "rtBox", "Notes", "Selected date is later than current date ");
    }

    // Letters and a character of several UTF-16 units pasted or typed at the limit of the
    // barometer reading, the typed sky and conditions and the notes: only whole characters
    // arrive, and the observation saves.
    void wholeCharactersAtTheLimit_data() {
        storedvalues::wholeCharactersTable({{"txtBox(3)", "Humidity", 35},
                                            {"cboBox(1)", "Sky", 32767},
                                            {"cboBox(2)", "GeneralCond", 32767},
                                            {"rtBox", "Notes", 254}});
    }
    void wholeCharactersAtTheLimit() {
        insert(QStringLiteral("W-1"), kDay, kObservation);
        std::unique_ptr<QWidget> form;
        storedvalues::expectWholeCharactersStored(
            *m_folder, *m_messages, storedRow(QStringLiteral("W-1")), firstRowClicked(form));
    }

    // Frame marks pasted and typed into one note leave nothing in the notes box that reaches
    // the notes of the observations clicked after it.
    void notesStoredInTurn() {
        const QList<storedvalues::EditedNote> notes = storedvalues::notesInTurn();
        QStringList keys;
        for (qsizetype i = 0; i < notes.size(); ++i) {
            keys << QStringLiteral("W-%1").arg(i + 1);
            QStringList observation = kObservation;
            observation[7] = notes[i].stored;
            insert(keys.last(), kDay, observation);
        }
        auto form = openWindow(Window::Edit);
        const auto clickRecord = [&form](const QString& key) {
            clickRow(list(form.get()), formdriver::row(list(form.get()), key));
        };
        storedvalues::expectNotesStoredInTurn(*m_folder, *m_messages, storedRow(QString()),
                                              form.get(), clickRecord, "cmdSave", "rtBox", "Notes",
                                              keys, notes);
    }

    // An edited note keeps the characters the edit did not touch.
    void editedNotesKeepWhatWasNotTouched_data() { storedvalues::editedNotesTable(); }
    void editedNotesKeepWhatWasNotTouched() {
        QFETCH(QString, notes);
        QFETCH(storedvalues::NoteEdit, edit);
        QFETCH(QString, edited);
        QStringList observation = kObservation;
        observation[7] = notes;
        insert(QStringLiteral("W-1"), kDay, observation);
        std::unique_ptr<QWidget> form;
        storedvalues::expectEditedNoteStored(*m_folder, *m_messages,
                                             storedRow(QStringLiteral("W-1")),
                                             firstRowClicked(form), "rtBox", "Notes", edit, edited);
    }

    // A sky or general condition longer than a line edit takes is stored back whole.
    void unchangedComboTextsKeepTheirLength_data() {
        QTest::addColumn<int>("value");
        QTest::newRow("sky") << 4;
        QTest::newRow("general conditions") << 6;
    }
    void unchangedComboTextsKeepTheirLength() {
        QFETCH(int, value);
        QStringList observation = kObservation;
        observation[value] = storedvalues::longComboText(QLatin1Char('s'));
        insert(QStringLiteral("W-1"), kDay, observation);
        saveUnchangedKeepsRecord(QStringLiteral("W-1"));
        QCOMPARE(storedValues(QStringLiteral("W-1")), observation);
    }

    // No to the store's question: nothing deleted, the fields emptied, still listed.
    void declinedDeletion() {
        auto form = editWindowWithLoadedRecord();
        m_messages->answer(ui::Answer::No);
        click(form.get(), "cmdDelete");
        QCOMPARE(m_messages->texts(), (QStringList{kStoreDeleteQuestion, kNotDeleted}));
        const ui::Message& notice = m_messages->shown().last();
        QCOMPARE(notice.icon, ui::Icon::None);
        QCOMPARE(notice.buttons, ui::Buttons::Ok);
        QCOMPARE(notice.title, QStringLiteral("Furrowmark"));
        QCOMPARE(storedValues(QStringLiteral("W-1")), kObservation);
        QCOMPARE(keys(list(form.get())), QStringList{"W-1"});
        QCOMPARE(shown(form.get()), QStringList(8));
        QVERIFY(lblID(form.get())->text().isEmpty());
    }

    // With no observation loaded Save and Delete warn and change nothing; Save trims first.
    void nothingLoaded_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("warning");
        QTest::newRow("save") << "cmdSave"
                              << "No weather record selected! ";
        QTest::newRow("delete") << "cmdDelete"
                                << "No Weather Record Selected! ";
    }
    void nothingLoaded() {
        QFETCH(QString, button);
        QFETCH(QString, warning);
        auto form = editWindowWithLoadedRecord();
        click(form.get(), "cmdClear");
        formdriver::type(txt(form.get(), 3), QStringLiteral("  30.2  "));
        click(form.get(), button.toLatin1());
        QCOMPARE(m_messages->texts(), QStringList{warning});
        QCOMPARE(m_messages->shown().first().icon, ui::Icon::Exclamation);
        QCOMPARE(m_messages->shown().first().title, QStringLiteral("Furrowmark"));
        QCOMPARE(storedValues(QStringLiteral("W-1")), kObservation);
        QCOMPARE(txt(form.get(), 3)->text(), button == QLatin1String("cmdSave")
                                                 ? QStringLiteral("30.2")
                                                 : QStringLiteral("  30.2  "));
    }

    // Clear: the add window keeps its notes and the focus; the edit window also lets go
    // of the loaded observation and its notes.
    void clearButton_data() { listsAndPicker_data(); }
    void clearButton() {
        QFETCH(Window, window);
        std::unique_ptr<QWidget> form =
            window == Window::Add ? openWindow(Window::Add) : editWindowWithLoadedRecord();
        typeObservation(form.get(), kDay, kObservation);
        txt(form.get(), 1)->setFocus();
        click(form.get(), "cmdClear");
        QStringList expected(8);
        if (window == Window::Add) expected[7] = kObservation[7];
        QCOMPARE(shown(form.get()), expected);
        for (int i = 0; i < 3; ++i) QCOMPARE(cbo(form.get(), i)->currentIndex(), -1);
        QCOMPARE(datBox(form.get())->date(), QDate::currentDate());
        if (window == Window::Edit) {
            QVERIFY(lblID(form.get())->text().isEmpty());
            QCOMPARE(keys(list(form.get())), QStringList{"W-1"});
        }
        QCOMPARE(m_messages->texts(), QStringList());
    }

    // A store that refuses the change: its own box and log block, then the window's box,
    // and every field keeps its value, so the same press succeeds once the store takes it.
    void refusedChangeKeepsInput_data() {
        QTest::addColumn<Window>("window");
        QTest::newRow("add") << Window::Add;
        QTest::newRow("update") << Window::Edit;
    }
    void refusedChangeKeepsInput() {
        QFETCH(Window, window);
        const bool update = window == Window::Edit;
        m_folder->query(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON tblWeather BEGIN "
                                       "SELECT RAISE(ABORT, 'refused by the test'); END;")
                            .arg(update ? "UPDATE" : "INSERT"));
        std::unique_ptr<QWidget> form = update ? editWindowWithLoadedRecord() : openWindow(window);
        const QStringList typed{"33", "51", "Northwest", "8", "Fog", "30.4", "Humid", "damp"};
        const QDate day(2024, 10, 9);
        typeObservation(form.get(), day, typed);
        click(form.get(), "cmdSave");

        QCOMPARE(m_messages->shown().size(), 2);
        QVERIFY(m_messages->texts().first().contains(QStringLiteral("refused by the test")));
        const ui::Message& box = m_messages->shown().last();
        QCOMPARE(box.text, update ? kNotUpdated : kNotSaved);
        QCOMPARE(box.icon, ui::Icon::Critical);
        QCOMPARE(box.title, QStringLiteral(" ERROR"));
        QVERIFY(m_folder->errorLog().contains(update ? "UpdateWeather - DLL Function"
                                                     : "AddWeather - DLL Function"));
        QCOMPARE(shown(form.get()), typed);
        QCOMPARE(datBox(form.get())->date(), day);
        if (update) {
            QCOMPARE(lblID(form.get())->text(), QStringLiteral("W-1"));
            QCOMPARE(storedValues(QStringLiteral("W-1")), kObservation);
        } else {
            QCOMPARE(m_folder->count(QStringLiteral("tblWeather")), 0);
        }

        m_folder->query(QStringLiteral("DROP TRIGGER refuse;"));
        m_messages->clear();
        m_messages->answer(ui::Answer::Yes);
        click(form.get(), "cmdSave");
        QCOMPARE(m_messages->texts(), QStringList{update ? kUpdatedQuestion : kSavedQuestion});
        QCOMPARE(storedValues(QStringLiteral("W-1")), typed);
        QCOMPARE(storedDay(QStringLiteral("W-1")), QStringLiteral("2024-10-09"));
    }

    // When the highest ID can't be read the observation is not saved under a made-up
    // number, and what was typed stays.
    void unreadableHighestIdSavesNothing() {
        auto form = openWindow(Window::Add);
        typeObservation(form.get(), kDay, kObservation);
        // The table away: the highest ID can't be read, and an add would fail and log.
        m_folder->query(QStringLiteral("ALTER TABLE tblWeather RENAME TO tblWeatherAway;"));
        click(form.get(), "cmdSave");
        m_folder->query(QStringLiteral("ALTER TABLE tblWeatherAway RENAME TO tblWeather;"));
        QCOMPARE(m_messages->shown().size(), 2);
        QVERIFY(m_messages->texts().first().endsWith(QStringLiteral("Function: GetNewWeatherID")));
        QCOMPARE(m_messages->texts().last(), kNotSaved);
        QVERIFY(!m_folder->errorLog().contains(QStringLiteral("AddWeather")));
        QCOMPARE(m_folder->count(QStringLiteral("tblWeather")), 0);
        QCOMPARE(shown(form.get()), kObservation);

        m_messages->clear();
        m_messages->answer(ui::Answer::Yes);
        click(form.get(), "cmdSave");
        QCOMPARE(m_messages->texts(), QStringList{kSavedQuestion});
        QCOMPARE(storedValues(QStringLiteral("W-1")), kObservation);
    }

    // A row click shows only its own row: a wind direction that is none of the list's
    // and a date the picker can't show leave nothing of the row before, empty cells empty
    // their fields, the date comes from the stored value (also where the locale writes
    // two-digit years), and notes of several lines come back whole. A typed sky or
    // condition is saved again unchanged.
    void rowClickShowsOnlyItsRow() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        insert(QStringLiteral("W-1"), QDate(2024, 7, 4),
               {"70", "91", "North", "10", "Clear", "30.0", "Dry", "line one\nline two"});
        insert(QStringLiteral("W-2"), QDate(2008, 6, 30),
               {"55", "68", "East", "4", "Hazy", QString(), "Windy", QString()});
        insert(QStringLiteral("W-3"), QDate(),  // a date the picker can't show
               {"1", "2", "Breezy", "3", "Clear", "x", "Dry", "n"});
        auto form = openWindow(Window::Edit);
        QAbstractItemView* lv = list(form.get());
        QCOMPARE(formdriver::text(lv, 1, 1), QStringLiteral("6/30/2008"));

        clickRow(lv, 0);
        QCOMPARE(rtBox(form.get())->toPlainText(), QStringLiteral("line one\nline two"));
        QCOMPARE(cbo(form.get(), 0)->currentText(), QStringLiteral("North"));
        formdriver::type(txt(form.get(), 3), QStringLiteral("typed"));
        clickRow(lv, 2);
        QCOMPARE(cbo(form.get(), 0)->currentIndex(), -1);
        QCOMPARE(cbo(form.get(), 0)->currentText(), QString());
        QCOMPARE(datBox(form.get())->date(), QDate::currentDate());

        clickRow(lv, 1);
        QCOMPARE(lblID(form.get())->text(), QStringLiteral("W-2"));
        QCOMPARE(datBox(form.get())->date(), QDate(2008, 6, 30));
        QCOMPARE(shown(form.get()),
                 (QStringList{"55", "68", "East", "4", "Hazy", "", "Windy", ""}));
        m_messages->answer(ui::Answer::Yes);
        click(form.get(), "cmdSave");
        QCOMPARE(m_messages->texts(), QStringList{kUpdatedQuestion});
        QCOMPARE(storedValues(QStringLiteral("W-2")),
                 (QStringList{"55", "68", "East", "4", "Hazy", "", "Windy", ""}));
        QCOMPARE(storedDay(QStringLiteral("W-2")), QStringLiteral("2008-06-30"));
    }

    // Numbers stored under another locale (a decimal comma, Arabic-Indic or Persian digits),
    // opened and saved unchanged, go back byte for byte: an untouched field is never refused.
    void storedUnderAnotherLocaleSavesUnchanged_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("values");
        const QList<std::pair<const char*, QStringList>> observations{
            {"decimal comma", {"2,5", "-1,5", "East", "7,5", "Clear", "", "Dry", ""}},
            {"Arabic-Indic digits",
             {"\u0662\u066B\u0665", "\u0661\u0662", "East", "\u0663", "Clear", "", "Dry", ""}},
            {"Persian digits",
             {"\u06F2\u066B\u06F5", "\u06F1\u06F2", "East", "\u06F3", "Clear", "", "Dry", ""}},
        };
        for (const char* locale : {"en_US", "ar_EG", "de_CH", "fa_IR", "de_DE"})
            for (const auto& [name, values] : observations)
                QTest::addRow("%s, %s", name, locale) << QString::fromLatin1(locale) << values;
    }
    void storedUnderAnotherLocaleSavesUnchanged() {
        QFETCH(QString, locale);
        QFETCH(QStringList, values);
        QLocale::setDefault(QLocale(locale));
        insert(QStringLiteral("W-1"), kDay, values);
        saveUnchangedKeepsRecord(QStringLiteral("W-1"));
        QCOMPARE(storedValues(QStringLiteral("W-1")), values);
    }

    // A header click sorts once by what the column holds, dates by their days; the
    // direction flips with every click; a refill comes in the store's order.
    void headerClickSorts() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        insert(QStringLiteral("W-1"), QDate(2024, 10, 1), kObservation);
        insert(QStringLiteral("W-2"), QDate(2024, 9, 1), kObservation);
        insert(QStringLiteral("W-3"), QDate(2024, 11, 1), kObservation);
        auto form = openWindow(Window::Edit);
        QAbstractItemView* lv = list(form.get());
        formdriver::clickHeader(lv, 1);  // not as texts: "9/1/2024" > "11/1/2024" > "10/1/2024"
        QCOMPARE(keys(lv), (QStringList{"W-3", "W-1", "W-2"}));
        formdriver::clickHeader(lv, 1);
        QCOMPARE(keys(lv), (QStringList{"W-2", "W-1", "W-3"}));

        clickRow(lv, 0);
        m_messages->answer(ui::Answer::Yes);
        click(form.get(), "cmdSave");
        QCOMPARE(m_messages->texts(), QStringList{kUpdatedQuestion});
        QCOMPARE(keys(lv), (QStringList{"W-1", "W-2", "W-3"}));
    }
};

QTEST_MAIN(TestWeatherForms)
#include "test_weather_forms.moc"
