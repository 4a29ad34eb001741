#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>
#include <memory>

#include "records/frmAddExpenses.h"
#include "records/frmEditExpenses.h"
#include "shell/frmMain.h"
#include "store/Amounts.h"
#include "store/RecordLayouts.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/StoredValues.h"
#include "tests/support/WindowFolder.h"
#include "windowkit/modGlobal.h"

using testsupport::ScriptedMessages;
using testsupport::WindowFolder;

namespace {

enum class Form { Add, Edit };

const QString kCrlf = QStringLiteral("\r\n");
const QString kTitle = QStringLiteral("Furrowmark");
const QStringList kCostColumns{"Seed",  "Chem",    "Fert",  "Fuel",  "Labor",
                               "Maint", "Repairs", "Utils", "Parts", "Other"};
const QStringList kCostCaptions{"Seed Cost",  "Chemical Cost", "Fertilizer Cost", "Fuel Cost",
                                "Labor Cost", "Maint. Cost",   "Repairs Cost",    "Utilities Cost",
                                "Parts Cost", "Other Costs"};
const QStringList kCostLabels{"Label22", "Label21", "Label20", "Label19", "Label18",
                              "Label17", "Label16", "Label15", "Label14", "Label9"};
const QStringList kInvalidCost{
    "Seed cost amount contains invalid character(s)! ",
    "Chemicals cost amount contains invalid character(s)! ",
    "Fertilizer cost amount contains invalid character(s)! ",
    "Fuel cost amount contains invalid character(s)! ",
    "Labor cost amount contains invalid character(s)! ",
    "Maintenance cost amount contains invalid character(s)! ",
    "Repairs cost amount contains invalid character(s)! ",
    "Utilities cost amount contains invalid character(s)! ",
    "Parts cost amount contains invalid character(s)! ",
    "Other cost amount contains invalid character(s)! ",
};
const QString kAddedQuestion =
    QStringLiteral("New Expense Record Saved! \r\n\r\nDo you want to add another Expense record? ");
const QString kUpdatedQuestion =
    QStringLiteral("Expense Record Updated! \r\n\r\nDo you want to edit another Expense record? ");
const QString kNotSaved = QStringLiteral("Expense Record was NOT Saved! ");
const QString kNotUpdated = QStringLiteral("Expense Record was NOT Updated! ");
const QString kDeleteQuestion =
    QStringLiteral("Delete this Expense Record?\r\n\r\nOnce deleted it can't be recovered!");
const QString kDeletedQuestion = QStringLiteral(
    "Selected Expense Record Deleted\r\n\r\nDo you want to delete another Expense record? ");
const QString kNotDeleted = QStringLiteral("Selected Expense Record was NOT Deleted");
const QString kNoneSelected = QStringLiteral("No Expense Record Selected! ");

using formdriver::control;
QLineEdit* box(QWidget* form, int i) {
    return control<QLineEdit>(form, QStringLiteral("txtBox(%1)").arg(i));
}
QComboBox* cropBox(QWidget* form) { return control<QComboBox>(form, QStringLiteral("cboBox")); }
QDateEdit* dateBox(QWidget* form) { return control<QDateEdit>(form, QStringLiteral("datBox")); }
QTextEdit* notesBox(QWidget* form) { return control<QTextEdit>(form, QStringLiteral("rtBox")); }
QLabel* label(QWidget* form, const QString& name) { return control<QLabel>(form, name); }
QAbstractItemView* listView(QWidget* form) {
    return control<QAbstractItemView>(form, QStringLiteral("lvExp"));
}
QString recordNumber(QWidget* form) { return label(form, QStringLiteral("lblID"))->text(); }

void click(QWidget* form, const char* button) {
    QTest::mouseClick(control<QPushButton>(form, QString::fromLatin1(button)), Qt::LeftButton);
}

// Replaces a box's text the way a user does: select everything, then type.
using formdriver::type;
void typeCrop(QWidget* form, const QString& text) { type(cropBox(form)->lineEdit(), text); }
void typeNotes(QWidget* form, const QString& text) {
    notesBox(form)->selectAll();
    QTest::keyClick(notesBox(form), Qt::Key_Delete);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) QTest::keyClick(notesBox(form), Qt::Key_Return);
        QTest::keyClicks(notesBox(form), lines[i]);
    }
}

// Every field the user fills: crop, field name, the ten costs, notes and the date.
struct Typed {
    QString crop;
    QString field;
    QStringList costs = QStringList(10);
    QString notes;
    QDate date = QDate::currentDate();
};
Typed cropAndField(const QString& crop, const QString& field) {
    Typed typed;
    typed.crop = crop;
    typed.field = field;
    return typed;
}
void fill(QWidget* form, const Typed& typed) {
    typeCrop(form, typed.crop);
    type(box(form, 0), typed.field);
    for (int i = 0; i < 10; ++i) type(box(form, i + 1), typed.costs[i]);
    typeNotes(form, typed.notes);
    formdriver::pickDate(dateBox(form), typed.date);
}
Typed shown(QWidget* form) {
    Typed now;
    now.crop = cropBox(form)->currentText();
    now.field = box(form, 0)->text();
    for (int i = 0; i < 10; ++i) now.costs[i] = box(form, i + 1)->text();
    now.notes = notesBox(form)->toPlainText();
    now.date = dateBox(form)->date();
    return now;
}
void compareShown(QWidget* form, const Typed& expected) {
    const Typed now = shown(form);
    QCOMPARE(now.crop, expected.crop);
    QCOMPARE(now.field, expected.field);
    QCOMPARE(now.costs, expected.costs);
    QCOMPARE(now.notes, expected.notes);
    QCOMPARE(now.date, expected.date);
}
const Typed kCleared{};

void clickRow(QWidget* form, int row) {
    QAbstractItemView* view = listView(form);
    // Near the left end: the row is wider than the view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      QPoint(4, formdriver::rowRect(view, row).center().y()));
}
using formdriver::keys;

QString focusName(QWidget* form) {
    QWidget* focused = form->focusWidget();
    return focused ? focused->objectName() : QString();
}

// A screen reader finds the field's caption through its label.
bool labelledBy(QWidget* field, QLabel* caption) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
    if (!accessible) return false;
    for (const auto& [other, relation] : accessible->relations(QAccessible::Label))
        if (other && other->object() == caption) return true;
    return false;
}

QString accessibleName(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

}  // namespace

class ExpenseFormsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFolder> m_folder;
    std::unique_ptr<ScriptedMessages> m_messages;
    std::unique_ptr<frmMain> m_main;

    // One stored expense, written past the record store. Null values stay Null.
    void storeExpense(const QVariant& id, const QString& number, const QVariantList& fields) {
        QVariantList values{id, number};
        values << fields;
        m_folder->query(
            QStringLiteral("INSERT INTO tblExpense (ID,ExpID,Crop,FieldName,Seed,Chem,Fert,Fuel,"
                           "Labor,Maint,Repairs,Utils,Parts,Other,Notes,AddDate) "
                           "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?);"),
            values);
    }
    void storeExpense(const QString& number, const QVariantList& fields) {
        storeExpense(QVariant(), number, fields);
    }
    void storeSimpleExpense(const QString& number) {
        storeExpense(number, {"Barley", "Home quarter", 10.0, 20.0, 30.0, 40.0, 50.0, 60.0, 70.0,
                              80.0, 90.0, 100.0, "first note", "2024-06-01"});
    }
    // The stored expense `number`, and the edit window in which the farmer clicks the first
    // row and saves it.
    static storedvalues::StoredRow storedRow(const QString& number) {
        return {"tblExpense", "ExpID", number, "ModDate", "AddDate"};
    }
    storedvalues::EditWindow firstRowClicked() {
        const auto clickFirstRow = [this] {
            QWidget* edit = open(Form::Edit);
            clickRow(edit, 0);
            return edit;
        };
        return {clickFirstRow,    "lblID",   "datBox", "cmdSave",
                kUpdatedQuestion, QString(), "lvExp",  crop::ExpenseColumn::Date};
    }
    // Clicks the first row, saves it unchanged and checks that it is stored back exactly.
    void saveUnchangedKeepsRecord(const QString& number,
                                  const std::optional<storedvalues::Date>& date = {}) {
        storedvalues::expectSavedBackExactly(*m_folder, *m_messages, storedRow(number),
                                             firstRowClicked(), date);
    }
    db::ResultSet stored() const {
        return m_folder->query(QStringLiteral("SELECT * FROM tblExpense ORDER BY ID;"));
    }

    void choose(const char* item) {
        QAction* action = m_main->findChild<QAction*>(QString::fromLatin1(item));
        if (!action) qFatal("no menu item %s", item);
        action->trigger();
    }
    QWidget* open(Form form) {
        if (form == Form::Add) {
            choose("mnuFileAddExpenses");
            return m_main->findChild<frmAddExpenses*>();
        }
        choose("mnuUtilsEditExpenses");
        return m_main->findChild<frmEditExpenses*>();
    }
    // The edit window with its first listed record loaded.
    QWidget* openEditWithRecord() {
        storeSimpleExpense(QStringLiteral("EID-1"));
        QWidget* form = open(Form::Edit);
        clickRow(form, 0);
        return form;
    }

  private slots:
    void initTestCase() { QCoreApplication::setApplicationName(kTitle); }

    void init() {
        // Digit grouping and a four-digit year, whatever the machine's own locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_folder = std::make_unique<WindowFolder>();
        QVERIFY(m_folder->isValid());
        m_messages = std::make_unique<ScriptedMessages>();
        m_main = std::make_unique<frmMain>();
        m_main->show();
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    }

    void cleanup() {
        m_main.reset();
        m_messages.reset();
        m_folder.reset();
    }

    // Both windows: their names, captions, places, buddies, limits, pick list, tab order and
    // the state they open in.
    void windows_data() {
        QTest::addColumn<Form>("form");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("top");  // of the crop row, twips
        QTest::addColumn<QString>("otherCost");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("add") << Form::Add << "Expenses" << QSize(8055, 4410) << 660 << "Other Costs"
                             << QStringList{"cmdSave", "cmdClear", "cmdExit"};
        QTest::newRow("edit") << Form::Edit << "Edit Expense Records" << QSize(8055, 6165) << 2400
                              << "Other Cost"
                              << QStringList{"cmdSave", "cmdDelete", "cmdClear", "cmdExit"};
    }
    void windows() {
        QFETCH(Form, form);
        QFETCH(QString, title);
        QFETCH(QSize, size);
        QFETCH(int, top);
        QFETCH(QString, otherCost);
        QFETCH(QStringList, buttons);
        if (form == Form::Edit) storeSimpleExpense(QStringLiteral("EID-1"));
        QGuiApplication::clipboard()->setText(QStringLiteral("left over"));
        QWidget* window = open(form);
        QVERIFY(window);
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
        QVERIFY(modGlobal::objRecordStore);
        QVERIFY(!modGlobal::rsShared.ran());
        QCOMPARE(window->windowTitle(), QStringLiteral("Furrowmark  -  4.2.2"));
        QCOMPARE(window->size(),
                 QSize(modGlobal::twips(size.width()), modGlobal::twips(size.height())));
        QCOMPARE(window->minimumSize(), window->maximumSize());
        auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        QVERIFY(sub);
        QVERIFY(!sub->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(label(window, "Label1")->text(), title);

        const auto twipsTop = [](QWidget* widget) { return widget->y() * 15; };
        QCOMPARE(twipsTop(cropBox(window)), top);
        QCOMPARE(twipsTop(dateBox(window)), top);
        QCOMPARE(twipsTop(box(window, 0)), top + 360);
        QCOMPARE(twipsTop(box(window, 10)), top + 3360);

        // Each field is named for a screen reader by its label.
        QStringList captions{"Crop Name", "Expense Date", "Field Name"};
        QList<QWidget*> fields{cropBox(window), dateBox(window), box(window, 0)};
        QStringList labels{"Label13", "Label12", "Label10"};
        for (int i = 0; i < 10; ++i) {
            captions << (i == 9 ? otherCost : kCostCaptions[i]);
            fields << box(window, i + 1);
            labels << kCostLabels[i];
        }
        captions << "Notes";
        fields << notesBox(window);
        labels << "lblNotes";
        for (int i = 0; i < fields.size(); ++i) {
            QCOMPARE(label(window, labels[i])->text(), captions[i]);
            QCOMPARE(label(window, labels[i])->buddy(), fields[i]);
            QVERIFY2(labelledBy(fields[i], label(window, labels[i])), qPrintable(captions[i]));
            if (qobject_cast<QLineEdit*>(fields[i]))
                QCOMPARE(accessibleName(fields[i]), captions[i]);
            // Each caption on its field's row; the Notes caption heads its box.
            if (fields[i] != notesBox(window))
                QCOMPARE(label(window, labels[i])->y(), fields[i]->y());
        }
        QCOMPARE(box(window, 0)->toolTip(), QStringLiteral(" Field name or location "));
        QCOMPARE(notesBox(window)->toolTip(),
                 QStringLiteral(" Miscellaneous notes.  250 characters max! "));

        // The crop names of the installed pick list, in its order.
        QStringList names;
        for (int i = 0; i < cropBox(window)->count(); ++i) names << cropBox(window)->itemText(i);
        QCOMPARE(names.size(), 20);
        QCOMPARE(names.first(), QStringLiteral("Alfalfa"));
        QCOMPARE(names.last(), QStringLiteral("Wheat"));
        QVERIFY(cropBox(window)->isEditable());

        QCOMPARE(dateBox(window)->minimumDate(), QDate(2007, 1, 1));
        QCOMPARE(dateBox(window)->maximumDate(), QDate(9999, 12, 31));
        compareShown(window, kCleared);
        QCOMPARE(focusName(window), QStringLiteral("cboBox"));

        // The tab order: the fields, the buttons, and last the list.
        QStringList order{"cboBox", "datBox"};
        for (int i = 0; i <= 10; ++i) order << QStringLiteral("txtBox(%1)").arg(i);
        order << "rtBox" << buttons;
        if (form == Form::Edit) order << "lvExp";
        QWidget* at = cropBox(window);
        QStringList walked{at->objectName()};
        for (int steps = 0; walked.size() < order.size() && steps < 200; ++steps) {
            at = at->nextInFocusChain();
            if (at->focusPolicy() & Qt::TabFocus && at->parentWidget() == window)
                walked << at->objectName();
        }
        QCOMPARE(walked, order);

        // Typing is limited; a cost, the field name and the notes stop at their length.
        QTest::keyClicks(box(window, 0), QString(40, QLatin1Char('f')));
        QCOMPARE(box(window, 0)->text().size(), 35);
        QTest::keyClicks(box(window, 4), QStringLiteral("123456789012345"));
        QCOMPARE(box(window, 4)->text(), QStringLiteral("1234567890"));
        QTest::keyClicks(notesBox(window), QString(300, QLatin1Char('n')));
        QCOMPARE(notesBox(window)->toPlainText().size(), 254);
        notesBox(window)->clear();
        QTest::keyClicks(notesBox(window), QString(250, QLatin1Char('n')));
        QGuiApplication::clipboard()->setText(QString(20, QLatin1Char('p')));
        notesBox(window)->paste();
        QCOMPARE(notesBox(window)->toPlainText(),
                 QString(250, QLatin1Char('n')) + QString(4, QLatin1Char('p')));
        QCOMPARE(m_messages->texts(), QStringList());
    }

    // Enter walks crop -> date, then field name -> ten costs -> notes; it leaves neither the
    // date nor the notes. The Notes caption lights up while the notes hold the focus.
    void enterKeyAndNotesHighlight_data() {
        QTest::addColumn<Form>("form");
        QTest::addColumn<QColor>("lit");
        // Red, darkened from the designed 255, 0, 0 (4.0:1 on white) until it reads.
        QTest::newRow("add") << Form::Add << QColor(230, 0, 0);
        QTest::newRow("edit") << Form::Edit << QColor(0, 0, 255);
    }
    void enterKeyAndNotesHighlight() {
        QFETCH(Form, form);
        QFETCH(QColor, lit);
        if (form == Form::Edit) storeSimpleExpense(QStringLiteral("EID-1"));
        QWidget* window = open(form);
        QLabel* caption = label(window, "lblNotes");
        QCOMPARE(caption->palette().color(QPalette::WindowText), QColor(0, 0, 192));
        QVERIFY(caption->font().bold());

        QTRY_COMPARE(focusName(window), QStringLiteral("cboBox"));
        typeCrop(window, QStringLiteral("Oats"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), dateBox(window));
        QCOMPARE(cropBox(window)->count(), 20);  // nothing typed joins the list
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), dateBox(window));

        box(window, 0)->setFocus();
        for (int i = 1; i <= 10; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
            QCOMPARE(QApplication::focusWidget(), box(window, i));
        }
        QVERIFY(box(window, 10)->text().isEmpty());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), notesBox(window));
        QCOMPARE(caption->palette().color(QPalette::WindowText), lit);
        QVERIFY(caption->font().bold());
        QTest::keyClicks(notesBox(window), QStringLiteral("one"));
        QTest::keyClick(notesBox(window), Qt::Key_Return);
        QTest::keyClicks(notesBox(window), QStringLiteral("two"));
        QCOMPARE(QApplication::focusWidget(), notesBox(window));
        QCOMPARE(notesBox(window)->toPlainText(), QStringLiteral("one\ntwo"));

        box(window, 0)->setFocus();
        QCOMPARE(caption->palette().color(QPalette::WindowText), QColor(Qt::black));
        QVERIFY(caption->font().bold());
    }

    // The checks of both windows, in order; the first failure alone is reported, with the
    // focus on its field, and nothing is stored.
    void validation_data() {
        QTest::addColumn<Form>("form");
        QTest::addColumn<QString>("crop");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("costs");
        QTest::addColumn<int>("daysAhead");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QStringList none(10);
        const auto costs = [&](QList<std::pair<int, QString>> set) {
            QStringList result = none;
            for (const auto& [index, text] : set) result[index] = text;
            return result;
        };
        for (const Form form : {Form::Add, Form::Edit}) {
            const char* f = form == Form::Add ? "add: " : "edit: ";
            const auto row = [&](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(QString::fromLatin1(f) + QString::fromLatin1(name)))
                       << form;
            };
            row("crop and field missing") << ""
                                          << "" << none << 0 << "Crop Name is missing! "
                                          << "cboBox";
            row("crop of blanks only") << "   "
                                       << "North" << none << 0 << "Crop Name is missing! "
                                       << "cboBox";
            row("field missing") << "Oats"
                                 << "" << costs({{0, "12a"}}) << 1 << "Field Name is missing! "
                                 << "txtBox(0)";
            row("field of blanks only") << "Oats"
                                        << "    " << none << 0 << "Field Name is missing! "
                                        << "txtBox(0)";
            for (int i = 0; i < 10; ++i) {
                const QByteArray name = "invalid cost " + QByteArray::number(i + 1);
                row(name.constData()) << "Oats"
                                      << "North" << costs({{i, "12a"}}) << 0 << kInvalidCost[i]
                                      << QStringLiteral("txtBox(%1)").arg(i + 1);
            }
            row("seed and parts invalid: seed first") << "Oats"
                                                      << "North" << costs({{0, "1.2.3"}, {8, "x"}})
                                                      << 0 << kInvalidCost[0] << "txtBox(1)";
            row("cost too large for a double")
                << "Oats"
                << "North" << costs({{3, "1e300"}}) << 0 << kInvalidCost[3] << "txtBox(4)";
            row("cost beyond the cents a double holds")
                << "Oats"
                << "North" << costs({{5, "1e14"}}) << 0 << kInvalidCost[5] << "txtBox(6)";
            row("cost infinite") << "Oats"
                                 << "North" << costs({{9, "inf"}}) << 0 << kInvalidCost[9]
                                 << "txtBox(10)";
            row("tomorrow, with a cost invalid")
                << "Oats"
                << "North" << costs({{9, "$"}}) << 1 << kInvalidCost[9] << "txtBox(10)";
            row("tomorrow") << "Oats"
                            << "North" << none << 1
                            << "The Expense Date is later than current date! "
                            << "datBox";
            row("today, costs empty or grouped")
                << "Oats"
                << "North" << costs({{0, "1,234.50"}, {1, "  12.50 "}, {2, "   "}}) << 0 << ""
                << "";
        }
    }
    void validation() {
        QFETCH(Form, form);
        QFETCH(QString, crop);
        QFETCH(QString, field);
        QFETCH(QStringList, costs);
        QFETCH(int, daysAhead);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QWidget* window = form == Form::Add ? open(Form::Add) : openEditWithRecord();
        const db::ResultSet before = stored();
        Typed typed;
        typed.crop = crop;
        typed.field = field;
        typed.costs = costs;
        typed.date = QDate::currentDate().addDays(daysAhead);
        fill(window, typed);
        window->setCursor(Qt::WaitCursor);
        click(window, "cmdSave");

        if (message.isEmpty()) {
            // Every check passed: the record was stored.
            QCOMPARE(m_messages->texts(),
                     QStringList{form == Form::Add ? kAddedQuestion : kUpdatedQuestion});
            const db::ResultSet after = stored();
            QCOMPARE(after.rowCount(), std::size_t(1));
            QCOMPARE(after.value("Seed").toDouble(), 1234.5);
            QCOMPARE(after.value("Chem").toDouble(), 12.5);
            QCOMPARE(after.value("Fert").toDouble(), 0.0);
            return;
        }
        QCOMPARE(m_messages->texts(), QStringList{message});
        const ui::Message& said = m_messages->shown().first();
        QCOMPARE(said.icon, ui::Icon::Critical);
        QCOMPARE(said.buttons, ui::Buttons::Ok);
        QCOMPARE(said.title, kTitle);
        QCOMPARE(focusName(window), focus);
        QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
        // Nothing stored or changed; the window keeps what was typed (trimmed).
        const db::ResultSet after = stored();
        QCOMPARE(after.rowCount(), before.rowCount());
        if (form == Form::Edit) QVERIFY(after.value("ModDate").isNull());
        QCOMPARE(cropBox(window)->currentText(), crop);
        QCOMPARE(box(window, 0)->text(), field.trimmed());
        if (form == Form::Edit) QCOMPARE(recordNumber(window), QStringLiteral("EID-1"));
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
        QWidget* window = open(Form::Add);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window->window()));
        fill(window, cropAndField(QStringLiteral("Oats"), QStringLiteral("North")));
        formdriver::typeDate(dateBox(window), typed);
        click(window, "cmdSave");
        QCOMPARE(m_messages->texts(), QStringList{message});
        QCOMPARE(m_messages->shown().first().icon, ui::Icon::Critical);
        QCOMPARE(dateBox(window)->text(), typed);
        QCOMPARE(focusName(window), QStringLiteral("datBox"));
        QCOMPARE(stored().rowCount(), std::size_t(0));
    }

    // "EID-" and one more than the highest ID of the table, whatever the stored numbers say.
    void recordNumbers_data() {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty table") << QList<int>{} << "EID-1";
        QTest::newRow("highest ID 7") << QList<int>{3, 7} << "EID-8";
        QTest::newRow("highest ID 41, one row") << QList<int>{41} << "EID-42";
    }
    void recordNumbers() {
        QFETCH(QList<int>, ids);
        QFETCH(QString, expected);
        for (int id : ids)
            storeExpense(
                id, QStringLiteral("X-%1").arg(id * 100),
                {"Oats", "West", 1.0, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, "2024-01-02"});
        QWidget* window = open(Form::Add);
        fill(window, cropAndField(QStringLiteral("Oats"), QStringLiteral("North")));
        click(window, "cmdSave");
        QCOMPARE(m_messages->texts(), QStringList{kAddedQuestion});
        const db::ResultSet last =
            m_folder->query(QStringLiteral("SELECT ExpID FROM tblExpense ORDER BY ID DESC;"));
        QCOMPARE(last.value("ExpID").toString(), expected);
    }

    // Amounts typed as the locale writes them, its own minus, marks and currency included,
    // or as its users write them by hand, are stored as the numbers they show.
    void typedAmountsInTheLocalesForms_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("number");
        QTest::newRow("ar_EG minus")
            << "ar_EG"
            << "\u061C-\u0661\u066C\u0662\u0665\u0660\u066B\u0665\u0660" << -1250.5;
        QTest::newRow("fa_IR minus")
            << "fa_IR"
            << "\u200E\u2212\u06F1\u066C\u06F2\u06F5\u06F0\u066B\u06F5\u06F0" << -1250.5;
        QTest::newRow("fa_IR rials first")
            << "fa_IR"
            << "\u0631\u06CC\u0627\u0644 \u06F3\u06F1\u06F0" << 310.0;
        QTest::newRow("hi_IN rupees") << "hi_IN"
                                      << "\u20B9-12.50" << -12.5;
        QTest::newRow("pt_BR reais") << "pt_BR"
                                     << "R$ -12,50" << -12.5;
        QTest::newRow("en_GB pounds") << "en_GB"
                                      << "\u00A3-12.50" << -12.5;
        QTest::newRow("fr_FR no-break space") << "fr_FR"
                                              << "1\u00A0000" << 1000.0;
        QTest::newRow("de_CH apostrophe") << "de_CH"
                                          << "1'234.5" << 1234.5;
        QTest::newRow("de_CH blank") << "de_CH"
                                     << "100 000.50" << 100000.5;
        QTest::newRow("fr_FR blank") << "fr_FR"
                                     << "1 234,5" << 1234.5;
        QTest::newRow("sv_SE hyphen") << "sv_SE"
                                      << "-12,5" << -12.5;
        QTest::newRow("ar_EG digits, ASCII point") << "ar_EG"
                                                   << "\u0661\u0662.\u0665" << 12.5;
        QTest::newRow("fa_IR minus, ASCII digits") << "fa_IR"
                                                   << "\u221212.5" << -12.5;
        QTest::newRow("hi_IN Indian grouping") << "hi_IN"
                                               << "12,34,567" << 1234567.0;
        QTest::newRow("hi_IN Western grouping") << "hi_IN"
                                                << "1,234,567" << 1234567.0;
        QTest::newRow("pl_PL as Qt writes") << "pl_PL"
                                            << "1000\u00A0000" << 1000000.0;
        QTest::newRow("es_ES as Qt writes") << "es_ES"
                                            << "1000.000" << 1000000.0;
        QTest::newRow("de_DE comma is the decimal mark") << "de_DE"
                                                         << "1,234" << 1.234;
    }
    void typedAmountsInTheLocalesForms() {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(double, number);
        QLocale::setDefault(QLocale(locale));
        QWidget* window = open(Form::Add);
        Typed entry{QStringLiteral("Oats"), QStringLiteral("North"), QStringList(10),
                    QStringLiteral("note"), QDate(2024, 5, 6)};
        entry.costs[0] = typed;
        fill(window, entry);
        click(window, "cmdSave");
        QCOMPARE(m_messages->texts(), QStringList{kAddedQuestion});
        QCOMPARE(stored().value("Seed").toDouble(), number);
    }

    // A cost typed by hand with a first group of zeros, the keypad's decimal key or a lone
    // comma is stored as meant, or refused with its box's message and nothing stored: never
    // a thousand times as much.
    void handTypedDecimalsAsMeant_data() { storedvalues::typedDecimalsTable(); }
    void handTypedDecimalsAsMeant() {
        QFETCH(QString, locale);
        QFETCH(QStringList, typed);
        QFETCH(std::optional<double>, meant);
        QLocale::setDefault(QLocale(locale));
        QWidget* window = open(Form::Add);
        fill(window, Typed{QStringLiteral("Oats"), QStringLiteral("North"), QStringList(10),
                           QStringLiteral("note"), QDate(2024, 5, 6)});
        formdriver::typeWithKeypadDecimal(box(window, 1), typed);
        click(window, "cmdSave");
        if (meant) {
            QCOMPARE(m_messages->texts(), QStringList{kAddedQuestion});
            QCOMPARE(stored().value("Seed").toDouble(), *meant);
        } else {
            QCOMPARE(m_messages->texts(),
                     QStringList{"Seed cost amount contains invalid character(s)! "});
            QCOMPARE(m_folder->count(QStringLiteral("tblExpense")), 0);
        }
    }

    // A cost of a million or more, which pl_PL, es_ES and pt_PT write with a first group of
    // four digits (1000 000,25): its box shows it as the list does, and a change of its last
    // digit saves as typed.
    void changedMillionsSaveInTheLocalesForms_data() {
        QTest::addColumn<QString>("locale");
        for (const char* locale : {"pl_PL", "es_ES", "pt_PT", "de_CH", "hi_IN", "ar_EG"})
            QTest::newRow(locale) << QString::fromLatin1(locale);
    }
    void changedMillionsSaveInTheLocalesForms() {
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
        const int fert = 2;
        QVariantList fields{"Barley", "Home quarter"};
        for (int i = 0; i < 10; ++i) fields << (i == fert ? 1000000.25 : 10.0 * (i + 1));
        fields << "note"
               << "2024-06-01";
        storeExpense(QStringLiteral("EID-1"), fields);
        QWidget* edit = open(Form::Edit);
        clickRow(edit, 0);
        QLineEdit* cost = box(edit, fert + 1);
        const QLocale users;
        QCOMPARE(cost->text(), users.toString(1000000.25, 'f', 2));
        cost->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(cost, Qt::Key_End);
        QTest::keyClick(cost, Qt::Key_Backspace);
        formdriver::typeAt(cost, users.toString(6));
        click(edit, "cmdSave");
        QCOMPARE(m_messages->texts(), QStringList{kUpdatedQuestion});
        QCOMPARE(stored().value(kCostColumns[fert]).toDouble(), 1000000.26);
    }

    // When the highest ID can't be read nothing is stored under a made-up number, the user
    // is told, and what was typed stays.
    void highestIdUnreadableSavesNothing() {
        QWidget* window = open(Form::Add);
        Typed typed{QStringLiteral("Oats"), QStringLiteral("North"), QStringList(10),
                    QStringLiteral("kept"), QDate(2024, 5, 6)};
        typed.costs[0] = QStringLiteral("12.50");
        fill(window, typed);
        m_folder->query(QStringLiteral("ALTER TABLE tblExpense RENAME TO tblExpenseAway;"));
        click(window, "cmdSave");
        m_folder->query(QStringLiteral("ALTER TABLE tblExpenseAway RENAME TO tblExpense;"));

        QCOMPARE(m_messages->shown().size(), 2);
        QVERIFY(m_messages->shown()[0].text.contains(QStringLiteral("GetNewExpID")));
        const ui::Message& said = m_messages->shown()[1];
        QCOMPARE(said.text, kNotSaved);
        QCOMPARE(said.icon, ui::Icon::Critical);
        QCOMPARE(said.title, QStringLiteral(" ERROR"));
        QCOMPARE(m_folder->count(QStringLiteral("tblExpense")), 0);
        compareShown(window, typed);
    }

    // A store that refuses the change: its own report, then the window's, and everything
    // typed is still there to save again.
    void failedStoreKeepsInput_data() {
        QTest::addColumn<Form>("form");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("message");
        QTest::newRow("add") << Form::Add << "INSERT"
                             << "AddExpenses" << kNotSaved;
        QTest::newRow("update") << Form::Edit << "UPDATE"
                                << "UpdateExpenses" << kNotUpdated;
    }
    void failedStoreKeepsInput() {
        QFETCH(Form, form);
        QFETCH(QString, trigger);
        QFETCH(QString, member);
        QFETCH(QString, message);
        QWidget* window = form == Form::Add ? open(Form::Add) : openEditWithRecord();
        const db::ResultSet before = stored();
        const QStringList listedBefore =
            form == Form::Edit ? formdriver::cells(listView(window), 0) : QStringList();
        Typed typed{QStringLiteral("Canola"), QStringLiteral("Creek field"),
                    QStringList{"1", "2.5", "", "4,000.75", "5", "6", "7", "8", "9", "10"},
                    QStringLiteral("a note"), QDate(2023, 8, 9)};
        fill(window, typed);
        m_folder->query(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON tblExpense "
                                       "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END;")
                            .arg(trigger));
        click(window, "cmdSave");

        QCOMPARE(m_messages->shown().size(), 2);
        QVERIFY(m_messages->shown()[0].text.contains(QStringLiteral("refused by the test")));
        QCOMPARE(m_messages->shown()[1].text, message);
        QCOMPARE(m_messages->shown()[1].title, QStringLiteral(" ERROR"));
        QCOMPARE(m_messages->shown()[1].icon, ui::Icon::Critical);
        QVERIFY(m_folder->errorLog().contains(member));
        compareShown(window, typed);
        const db::ResultSet after = stored();
        QCOMPARE(after.rowCount(), before.rowCount());
        if (form == Form::Edit) {
            QCOMPARE(after.value("FieldName"), before.value("FieldName"));
            QCOMPARE(recordNumber(window), QStringLiteral("EID-1"));
            QCOMPARE(formdriver::cells(listView(window), 0), listedBefore);
        }

        // Once the store takes it again, the same input saves as it stands.
        m_folder->query(QStringLiteral("DROP TRIGGER refuse;"));
        m_messages->clear();
        click(window, "cmdSave");
        QCOMPARE(m_messages->texts(),
                 QStringList{form == Form::Add ? kAddedQuestion : kUpdatedQuestion});
        QCOMPARE(stored().value("FieldName").toString(), QStringLiteral("Creek field"));
    }

    // One expense with ten amounts through its whole life: added, listed, loaded by a click,
    // changed and deleted, each step checked against the stored row.
    void expenseLifecycle() {
        QWidget* add = open(Form::Add);
        Typed typed{QStringLiteral("Wheat"), QStringLiteral("North 40"),
                    QStringList{"1,234.56", "0.05", "1234567.89", "250", "", "99.99", "1e3",
                                "15.25", "7", "0.10"},
                    QStringLiteral("Spring work\nsecond line"), QDate(2024, 3, 15)};
        cropBox(add)->setCurrentIndex(cropBox(add)->findText(QStringLiteral("Wheat")));
        typed.crop.clear();
        fill(add, typed);
        typeCrop(add, QStringLiteral("Wheat"));
        m_messages->answer(ui::Answer::Yes);
        click(add, "cmdSave");

        QCOMPARE(m_messages->texts(), QStringList{kAddedQuestion});
        const ui::Message& question = m_messages->shown().first();
        QCOMPARE(question.title, QStringLiteral("Record Saved Successfully"));
        QCOMPARE(question.icon, ui::Icon::Question);
        QCOMPARE(question.buttons, ui::Buttons::YesNo);
        QCOMPARE(question.defaultButton, 2);
        compareShown(add, kCleared);  // Yes: ready for the next one

        const QList<double> amounts{1234.56, 0.05, 1234567.89, 250, 0, 99.99, 1000, 15.25, 7, 0.1};
        db::ResultSet row = stored();
        QCOMPARE(row.rowCount(), std::size_t(1));
        QCOMPARE(row.value("ExpID").toString(), QStringLiteral("EID-1"));
        QCOMPARE(row.value("Crop").toString(), QStringLiteral("Wheat"));
        QCOMPARE(row.value("FieldName").toString(), QStringLiteral("North 40"));
        for (int i = 0; i < 10; ++i) QCOMPARE(row.value(kCostColumns[i]).toDouble(), amounts[i]);
        QCOMPARE(row.value("Notes").toString(), QStringLiteral("Spring work\nsecond line"));
        QCOMPARE(row.value("AddDate").toString(), QStringLiteral("2024-03-15"));
        QVERIFY(row.value("ModDate").isNull());

        // Listed with its amounts grouped to the cent and its date in the short form.
        m_messages->clear();
        QWidget* edit = open(Form::Edit);
        QVERIFY(edit);
        QAbstractItemView* view = listView(edit);
        QCOMPARE(formdriver::rowCount(view), 1);
        QCOMPARE(formdriver::cells(view, 0),
                 (QStringList{"EID-1", "Wheat", "North 40", "1,234.56", "0.05", "1,234,567.89",
                              "250.00", "0.00", "99.99", "1,000.00", "15.25", "7.00", "0.10",
                              "Spring work\nsecond line", "3/15/2024"}));

        clickRow(edit, 0);
        QCOMPARE(recordNumber(edit), QStringLiteral("EID-1"));
        QVERIFY(!label(edit, "lblID")->isVisible());
        Typed loaded{QStringLiteral("Wheat"), QStringLiteral("North 40"),
                     QStringList{"1,234.56", "0.05", "1,234,567.89", "250.00", "0.00", "99.99",
                                 "1,000.00", "15.25", "7.00", "0.10"},
                     QStringLiteral("Spring work\nsecond line"), QDate(2024, 3, 15)};
        compareShown(edit, loaded);  // the long amount fills its box whole

        type(box(edit, 0), QStringLiteral("South 80"));
        type(box(edit, 5), QStringLiteral("310.40"));
        formdriver::pickDate(dateBox(edit), QDate(2024, 3, 20));
        m_messages->answer(ui::Answer::Yes);
        click(edit, "cmdSave");
        QCOMPARE(m_messages->texts(), QStringList{kUpdatedQuestion});
        QCOMPARE(m_messages->shown().first().title, QStringLiteral("Record Saved Successfully"));
        compareShown(edit, kCleared);
        QVERIFY(recordNumber(edit).isEmpty());
        QCOMPARE(focusName(edit), QStringLiteral("lvExp"));

        row = stored();
        QCOMPARE(row.rowCount(), std::size_t(1));
        QCOMPARE(row.value("ExpID").toString(), QStringLiteral("EID-1"));
        QCOMPARE(row.value("FieldName").toString(), QStringLiteral("South 80"));
        QList<double> changed = amounts;
        changed[4] = 310.40;
        for (int i = 0; i < 10; ++i) QCOMPARE(row.value(kCostColumns[i]).toDouble(), changed[i]);
        QCOMPARE(row.value("AddDate").toString(), QStringLiteral("2024-03-20"));
        QVERIFY(!row.value("ModDate").isNull());
        QCOMPARE(formdriver::rowCount(view), 1);
        QCOMPARE(formdriver::text(view, 0, 2), QStringLiteral("South 80"));
        QCOMPARE(formdriver::text(view, 0, 7), QStringLiteral("310.40"));
        QCOMPARE(formdriver::text(view, 0, 14), QStringLiteral("3/20/2024"));

        // Deleted after the store's own question; gone from the table and the list.
        m_messages->clear();
        clickRow(edit, 0);
        m_messages->answer(ui::Answer::Yes);
        m_messages->answer(ui::Answer::No);
        click(edit, "cmdDelete");
        QCOMPARE(m_messages->texts(), (QStringList{kDeleteQuestion, kDeletedQuestion}));
        QCOMPARE(m_messages->shown()[1].title, QStringLiteral("Record Deleted Successfully"));
        QCOMPARE(m_messages->shown()[1].defaultButton, 2);
        QCOMPARE(m_folder->count(QStringLiteral("tblExpense")), 0);
        QCOMPARE(formdriver::rowCount(view), 0);
        QVERIFY(recordNumber(edit).isEmpty());
        QVERIFY(edit->isVisible());  // either answer keeps the window open
    }

    // Answering No after a save closes the window; nothing is asked on the way out.
    void savedThenDoneCloses_data() {
        QTest::addColumn<Form>("form");
        QTest::newRow("add") << Form::Add;
        QTest::newRow("edit") << Form::Edit;
    }
    void savedThenDoneCloses() {
        QFETCH(Form, form);
        QPointer<QWidget> window = form == Form::Add ? open(Form::Add) : openEditWithRecord();
        fill(window, cropAndField(QStringLiteral("Rye"), QStringLiteral("Lane end")));
        m_messages->answer(ui::Answer::No);
        click(window, "cmdSave");
        QCOMPARE(m_messages->shown().size(), 1);
        QTRY_VERIFY(!window);
        QVERIFY(m_main->mdiArea()->subWindowList().isEmpty());
        QCOMPARE(stored().value("FieldName").toString(), QStringLiteral("Lane end"));
    }

    // Texts the user types are stored and shown back exactly as typed: quotes are not
    // doubled, SQL is only text, and markup is never rendered.
    void textsStoredAndShownVerbatim_data() {
        QTest::addColumn<QString>("crop");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("note");
        QTest::newRow("apostrophes") << "Farmer's Choice"
                                     << "O'Neil's 'back' 40"
                                     << "It's done; ''twice'' quoted";
        QTest::newRow("sql injection") << "x'); DROP TABLE tblExpense; --"
                                       << "' OR '1'='1"
                                       << "'; DELETE FROM tblExpense; --";
        QTest::newRow("markup") << "<b>Oats</b>"
                                << "<i>North</i> &amp; <u>West</u>"
                                << "<img src=\"x\"><a href=\"file:///\">open</a>";
    }
    void textsStoredAndShownVerbatim() {
        QFETCH(QString, crop);
        QFETCH(QString, field);
        QFETCH(QString, note);
        QWidget* add = open(Form::Add);
        fill(add, {crop, field, QStringList(10), note, QDate(2024, 2, 2)});
        click(add, "cmdSave");
        QCOMPARE(m_messages->texts(), QStringList{kAddedQuestion});
        QCOMPARE(m_folder->count(QStringLiteral("tblExpense")), 1);
        db::ResultSet row = stored();
        QCOMPARE(row.value("Crop").toString(), crop);
        QCOMPARE(row.value("FieldName").toString(), field);
        QCOMPARE(row.value("Notes").toString(), note);

        m_messages->clear();
        QWidget* edit = open(Form::Edit);
        QAbstractItemView* view = listView(edit);
        QCOMPARE(formdriver::text(view, 0, 1), crop);
        QCOMPARE(formdriver::text(view, 0, 2), field);
        QCOMPARE(formdriver::text(view, 0, 13), note);
        clickRow(edit, 0);
        QCOMPARE(cropBox(edit)->currentText(), crop);
        QCOMPARE(box(edit, 0)->text(), field);
        QCOMPARE(notesBox(edit)->toPlainText(), note);
        QVERIFY(!notesBox(edit)->toHtml().contains(QStringLiteral("<img")));
        QCOMPARE(label(edit, "lblID")->textFormat(), Qt::PlainText);

        // Saved unchanged, it stays as it was.
        click(edit, "cmdSave");
        QCOMPARE(m_messages->texts(), QStringList{kUpdatedQuestion});
        row = stored();
        QCOMPARE(row.value("Crop").toString(), crop);
        QCOMPARE(row.value("FieldName").toString(), field);
        QCOMPARE(row.value("Notes").toString(), note);
    }

    // Notes that the notes box shows otherwise than stored come back exactly as stored.
    void unchangedNotesStoredAsTheyWere_data() { storedvalues::hostileNotesTable(); }
    void unchangedNotesStoredAsTheyWere() {
        QFETCH(QString, notes);
        storeExpense(QStringLiteral("EID-1"),
                     {"Barley", "Home quarter", 10.0, 20.0, 30.0, 40.0, 50.0, 60.0, 70.0, 80.0,
                      90.0, 100.0, notes, "2024-06-01"});
        saveUnchangedKeepsRecord(QStringLiteral("EID-1"));
        QCOMPARE(stored().value("Notes").toString(), notes);
    }

    // A row with no day clicked after one with a day before the first shows today, marked,
    // in the picker's own range; never the other record's date.
    void rowWithNoDayAfterOneWithADay() {
        storeExpense(QStringLiteral("EID-1"),
                     {"Barley", "Home quarter", 10.0, 20.0, 30.0, 40.0, 50.0, 60.0, 70.0, 80.0,
                      90.0, 100.0, "note", "2004-03-07"});
        storeExpense(QStringLiteral("EID-2"), {"Oats", "Far field", 1.0, 2.0, 3.0, 4.0, 5.0, 6.0,
                                               7.0, 8.0, 9.0, 10.0, "", QVariant()});
        QWidget* edit = open(Form::Edit);
        storedvalues::expectNoDayAfterADay(listView(edit), dateBox(edit), QStringLiteral("EID-1"),
                                           QStringLiteral("EID-2"), QDate(2007, 1, 1));
    }

    // Enter (along the chain from the crop box) and Tab through the picker choose no date:
    // the stored date, its time of day and a day before the first included, stays.
    void keysThroughThePickerKeepStoredDate_data() { storedvalues::keysThroughThePickerTable(); }
    void keysThroughThePickerKeepStoredDate() {
        QFETCH(QString, day);
        QFETCH(int, pressed);
        storeExpense(QStringLiteral("EID-1"), {"Barley", "Home quarter", 10.0, 20.0, 30.0, 40.0,
                                               50.0, 60.0, 70.0, 80.0, 90.0, 100.0, "note", day});
        QWidget* edit = open(Form::Edit);
        edit->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(edit));
        clickRow(edit, 0);
        cropBox(edit)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), dateBox(edit));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(pressed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        click(edit, "cmdSave");
        QCOMPARE(m_messages->texts(), QStringList{kUpdatedQuestion});
        QCOMPARE(stored().value("AddDate").toString(), day);
    }

    // Every spelling of a day is listed and shown as that day, and an unchanged update
    // stores it back byte for byte, as it does a value that names no day.
    void unchangedDateSavedAsItsDay_data() { storedvalues::storedDatesTable(); }
    void unchangedDateSavedAsItsDay() {
        const storedvalues::Date date = storedvalues::fetchedDate();
        storeExpense(QStringLiteral("EID-1"),
                     {"Barley", "Home quarter", 10.0, 20.0, 30.0, 40.0, 50.0, 60.0, 70.0, 80.0,
                      90.0, 100.0, "note", date.stored});
        saveUnchangedKeepsRecord(QStringLiteral("EID-1"), date);
    }

    // Whatever way the picker comes to show another day, that day is stored; back on the
    // stored day, the stored date stays as it was; a day it can't take is refused.
    void changedDateStored_data() { storedvalues::changedDatesTable(); }
    void changedDateStored() {
        const storedvalues::ChangedDate date = storedvalues::fetchedChangedDate();
        storeExpense(QStringLiteral("EID-1"),
                     {"Barley", "Home quarter", 10.0, 20.0, 30.0, 40.0, 50.0, 60.0, 70.0, 80.0,
                      90.0, 100.0, "note", date.stored});
        storedvalues::expectChangedDateStored(
            *m_folder, *m_messages, storedRow(QStringLiteral("EID-1")), firstRowClicked(), date);
    }

    // Typed over the whole text, also after an Up: a day of the range, or the stored day, is
    // stored as typed; any other text is shown as typed and the save refused, with the range
    // named.
    void typedDateStoredOrRefused_data() { storedvalues::typedDatesTable(); }
    void typedDateStoredOrRefused() {
        const storedvalues::ChangedDate date = storedvalues::fetchedChangedDate();
        storeExpense(QStringLiteral("EID-1"),
                     {"Barley", "Home quarter", 10.0, 20.0, 30.0, 40.0, 50.0, 60.0, 70.0, 80.0,
                      90.0, 100.0, "note", date.stored});
        storedvalues::expectChangedDateStored(
            *m_folder, *m_messages, storedRow(QStringLiteral("EID-1")), firstRowClicked(), date);
    }

    // After an edit of the notes, every stored date goes back byte for byte.
    void dateKeptThroughANotesEdit_data() { storedvalues::storedDatesTable(); }
    void dateKeptThroughANotesEdit() {
        const storedvalues::Date date = storedvalues::fetchedDate();
        storeExpense(QStringLiteral("EID-1"),
                     {"Barley", "Home quarter", 10.0, 20.0, 30.0, 40.0, 50.0, 60.0, 70.0, 80.0,
                      90.0, 100.0, "note", date.stored});
        storedvalues::expectDateKeptThroughANotesEdit(*m_folder, *m_messages,
                                                      storedRow(QStringLiteral("EID-1")),
                                                      firstRowClicked(), "rtBox", "Notes", date);
    }

    // After an edit of the notes, a date typed and undone, or the calendar closed on the day
    // it opened on, leaves the stored date as it was, none and an empty one included; a date
    // typed and kept is stored.
    void dateShownAgainKeepsStoredValue_data() { storedvalues::datesShownAgainTable(); }
    void dateShownAgainKeepsStoredValue() {
        const storedvalues::DateShownAgain date = storedvalues::fetchedDateShownAgain();
        storeExpense(QStringLiteral("EID-1"),
                     {"Barley", "Home quarter", 10.0, 20.0, 30.0, 40.0, 50.0, 60.0, 70.0, 80.0,
                      90.0, 100.0, "note", date.stored});
        storedvalues::expectDateShownAgainStored(*m_folder, *m_messages,
                                                 storedRow(QStringLiteral("EID-1")),
                                                 firstRowClicked(), "rtBox", "Notes", date);
    }

    // A day later than today here, which a program in a zone ahead of this one stored, goes
    // back as it was through a notes edit, also typed away and back; typed over another day,
    // it is refused with the window's message.
    void laterDayKeptUnlessChosen_data() { storedvalues::laterDaysTable(); }
    void laterDayKeptUnlessChosen() {
        QFETCH(QVariant, stored);
        storeExpense(QStringLiteral("EID-1"),
                     {"Barley", "Home quarter", 10.0, 20.0, 30.0, 40.0, 50.0, 60.0, 70.0, 80.0,
                      90.0, 100.0, "note", stored});
        storedvalues::expectLaterDayKeptOrRefused(
            *m_folder, *m_messages, storedRow(QStringLiteral("EID-1")), firstRowClicked(), "rtBox",
            "Notes", "The Expense Date is later than current date! ");
    }

    // Letters and a character of several UTF-16 units pasted or typed at the limit of the
    // field name, the crop and the notes: only whole characters arrive, and the record saves.
    void wholeCharactersAtTheLimit_data() {
        storedvalues::wholeCharactersTable(
            {{"txtBox(0)", "FieldName", 35}, {"cboBox", "Crop", 32767}, {"rtBox", "Notes", 254}});
    }
    void wholeCharactersAtTheLimit() {
        storeExpense(QStringLiteral("EID-1"),
                     {"Barley", "Home quarter", 10.0, 20.0, 30.0, 40.0, 50.0, 60.0, 70.0, 80.0,
                      90.0, 100.0, "note", "2024-06-01"});
        storedvalues::expectWholeCharactersStored(
            *m_folder, *m_messages, storedRow(QStringLiteral("EID-1")), firstRowClicked());
    }

    // Frame marks pasted and typed into one note leave nothing in the notes box that reaches
    // the notes of the expenses clicked after it.
    void notesStoredInTurn() {
        const QList<storedvalues::EditedNote> notes = storedvalues::notesInTurn();
        QStringList keys;
        for (qsizetype i = 0; i < notes.size(); ++i) {
            keys << QStringLiteral("EID-%1").arg(i + 1);
            storeExpense(keys.last(), {"Barley", "Home quarter", 10.0, 20.0, 30.0, 40.0, 50.0, 60.0,
                                       70.0, 80.0, 90.0, 100.0, notes[i].stored, "2024-06-01"});
        }
        QWidget* edit = open(Form::Edit);
        const auto clickRecord = [edit](const QString& key) {
            formdriver::clickRow(listView(edit), formdriver::row(listView(edit), key));
        };
        storedvalues::expectNotesStoredInTurn(*m_folder, *m_messages, storedRow(QString()), edit,
                                              clickRecord, "cmdSave", "rtBox", "Notes", keys,
                                              notes);
    }

    // Costs with more than the list's two decimals: the boxes show the list's texts, and an
    // unchanged update stores the amounts as they were.
    void unchangedAmountKeepsItsDecimals_data() { storedvalues::preciseAmountsTable(); }
    void unchangedAmountKeepsItsDecimals() {
        QFETCH(double, amount);
        QFETCH(QString, listed);
        QVariantList fields{"Barley", "Home quarter"};
        for (int i = 0; i < 10; ++i) fields << amount * (i + 1);
        fields << "note"
               << "2024-06-01";
        storeExpense(QStringLiteral("EID-1"), fields);
        saveUnchangedKeepsRecord(QStringLiteral("EID-1"));
        const db::ResultSet row = stored();
        for (int i = 0; i < 10; ++i)
            QCOMPARE(row.value(kCostColumns[i]).toDouble(), amount * (i + 1));
        QWidget* edit = open(Form::Edit);
        clickRow(edit, 0);
        QCOMPARE(box(edit, 1)->text(), listed);
    }

    // Negative amounts under every locale, with its own digits, marks and minus (U+061C
    // before the sign in ar_EG, U+200E and U+2212 in fa_IR): the list and the boxes show
    // them as the locale writes them, and an unchanged save stores them back as they were.
    void unchangedNegativeAmountsSaveInEveryLocale_data() {
        QTest::addColumn<QString>("locale");
        for (const char* locale :
             {"en_US", "de_DE", "fr_FR", "pt_BR", "en_GB", "hi_IN", "ar_EG", "fa_IR"})
            QTest::newRow(locale) << QString::fromLatin1(locale);
    }
    void unchangedNegativeAmountsSaveInEveryLocale() {
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
        QVariantList fields{"Barley", "Home quarter"};
        for (int i = 0; i < 10; ++i) fields << -1250.5 - i * 1000.25;
        fields << "note"
               << "2024-06-01";
        storeExpense(QStringLiteral("EID-1"), fields);
        QWidget* edit = open(Form::Edit);
        clickRow(edit, 0);
        const QLocale users;
        QCOMPARE(box(edit, 1)->text(), users.toString(-1250.5, 'f', 2));
        QCOMPARE(formdriver::text(listView(edit), 0, crop::ExpenseColumn::FirstCost),
                 users.toString(-1250.5, 'f', 2));
        edit->close();
        saveUnchangedKeepsRecord(QStringLiteral("EID-1"));
        const db::ResultSet row = stored();
        for (int i = 0; i < 10; ++i)
            QCOMPARE(row.value(kCostColumns[i]).toDouble(), -1250.5 - i * 1000.25);
    }

    // A cost stored as text: one the user's number reader takes is listed and shown as that
    // number and stored back as it; any other is shown as stored and refused with its box's
    // message, nothing stored.
    void amountsStoredAsText_data() { storedvalues::textAmountsTable(); }
    void amountsStoredAsText() {
        QFETCH(QString, stored);
        QFETCH(QString, listed);
        QFETCH(QVariant, number);
        storeExpense(QStringLiteral("EID-1"),
                     {"Barley", "Home quarter", 10.0, 20.0, 30.0, stored, 50.0, 60.0, 70.0, 80.0,
                      90.0, 100.0, "note", "2024-06-01"});
        const auto rest = [this] {
            QVariantMap row = storedvalues::quotedRow(*m_folder, "tblExpense", "ExpID", "EID-1");
            row.remove(QStringLiteral("Fuel"));
            row.remove(QStringLiteral("ModDate"));
            return row;
        };
        const QVariantMap before = rest();
        QVERIFY(storedvalues::quotedRow(*m_folder, "tblExpense", "ExpID", "EID-1")
                    .value("Fuel")
                    .toString()
                    .startsWith(QLatin1String("text:")));
        QWidget* edit = open(Form::Edit);
        const int fuel = 3;
        QCOMPARE(formdriver::text(listView(edit), 0, crop::ExpenseColumn::FirstCost + fuel),
                 listed);
        clickRow(edit, 0);
        QCOMPARE(box(edit, fuel + 1)->text(), listed);
        click(edit, "cmdSave");
        const QVariantMap after =
            storedvalues::quotedRow(*m_folder, "tblExpense", "ExpID", "EID-1");
        if (number.isValid()) {
            QCOMPARE(m_messages->texts(), QStringList{kUpdatedQuestion});
            QCOMPARE(after.value("Fuel").toString(),
                     QStringLiteral("real:") + QString::number(number.toDouble()));
        } else {
            QCOMPARE(m_messages->texts(),
                     QStringList{"Fuel cost amount contains invalid character(s)! "});
            QCOMPARE(QApplication::focusWidget(), box(edit, fuel + 1));
            QCOMPARE(after.value("Fuel").toString(), QStringLiteral("text:'%1'").arg(stored));
            QCOMPARE(after.value("ModDate").toString(), QStringLiteral("null:NULL"));
        }
        QCOMPARE(rest(), before);
    }

    // An edited note keeps the characters the edit did not touch.
    void editedNotesKeepWhatWasNotTouched_data() { storedvalues::editedNotesTable(); }
    void editedNotesKeepWhatWasNotTouched() {
        QFETCH(QString, notes);
        QFETCH(storedvalues::NoteEdit, edit);
        QFETCH(QString, edited);
        storeExpense(QStringLiteral("EID-1"),
                     {"Barley", "Home quarter", 10.0, 20.0, 30.0, 40.0, 50.0, 60.0, 70.0, 80.0,
                      90.0, 100.0, notes, "2024-06-01"});
        storedvalues::expectEditedNoteStored(*m_folder, *m_messages,
                                             storedRow(QStringLiteral("EID-1")), firstRowClicked(),
                                             "rtBox", "Notes", edit, edited);
    }

    // A crop longer than a line edit takes is stored back whole.
    void unchangedComboTextsKeepTheirLength() {
        const QString crop = storedvalues::longComboText(QLatin1Char('b'));
        storeExpense(QStringLiteral("EID-1"),
                     {crop, "Home quarter", 10.0, 20.0, 30.0, 40.0, 50.0, 60.0, 70.0, 80.0, 90.0,
                      100.0, "note", "2024-06-01"});
        saveUnchangedKeepsRecord(QStringLiteral("EID-1"));
        QCOMPARE(stored().value("Crop").toString(), crop);
    }

    // No to the store's question: the record stays, stored and listed; the fields clear.
    void declinedDeletionKeepsRecord() {
        QWidget* edit = openEditWithRecord();
        QCOMPARE(recordNumber(edit), QStringLiteral("EID-1"));
        m_messages->answer(ui::Answer::No);
        click(edit, "cmdDelete");
        QCOMPARE(m_messages->texts(), (QStringList{kDeleteQuestion, kNotDeleted}));
        const ui::Message& said = m_messages->shown()[1];
        QCOMPARE(said.icon, ui::Icon::None);
        QCOMPARE(said.buttons, ui::Buttons::Ok);
        QCOMPARE(said.title, kTitle);
        QCOMPARE(m_folder->count(QStringLiteral("tblExpense")), 1);
        QCOMPARE(keys(listView(edit)), QStringList{"EID-1"});
        compareShown(edit, kCleared);
        QVERIFY(recordNumber(edit).isEmpty());
        QCOMPARE(edit->cursor().shape(), Qt::ArrowCursor);
    }

    // Without a loaded record Save and Delete say so and change nothing; Save trims first.
    void nothingLoaded() {
        storeSimpleExpense(QStringLiteral("EID-1"));
        QWidget* edit = open(Form::Edit);
        type(box(edit, 0), QStringLiteral("  padded  "));
        click(edit, "cmdSave");
        QCOMPARE(m_messages->texts(),
                 QStringList{kNoneSelected + kCrlf + "Use the Add Expense Records option " + kCrlf +
                             "if you want to add Expense records. "});
        QCOMPARE(m_messages->shown().first().icon, ui::Icon::Exclamation);
        QCOMPARE(m_messages->shown().first().title, kTitle);
        QCOMPARE(box(edit, 0)->text(), QStringLiteral("padded"));
        m_messages->clear();
        click(edit, "cmdDelete");
        QCOMPARE(m_messages->texts(), QStringList{kNoneSelected});
        QCOMPARE(m_messages->shown().first().icon, ui::Icon::Exclamation);
        QVERIFY(stored().value("ModDate").isNull());
        QCOMPARE(m_folder->count(QStringLiteral("tblExpense")), 1);
    }

    // A click loads only the clicked record: a field it leaves empty holds nothing of the
    // record before, and the date comes from the stored value, not the listed text.
    void rowClickReplacesEveryField() {
        storeExpense(QStringLiteral("EID-1"), {"Corn", "Full row", 1.0, 2.0, 3.0, 4.0, 5.0, 6.0,
                                               7.0, 8.0, 9.0, 10.0, "full note", "2023-05-06"});
        storeExpense(QStringLiteral("EID-2"),
                     {{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}});
        storeExpense(
            QStringLiteral("EID-3"),
            {"Peas", "Stamped", {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, "2022-11-30 14:25:00"});
        QWidget* edit = open(Form::Edit);
        QCOMPARE(keys(listView(edit)), (QStringList{"EID-1", "EID-2", "EID-3"}));
        QCOMPARE(formdriver::text(listView(edit), 1, 3), QString());

        clickRow(edit, 0);
        QCOMPARE(dateBox(edit)->date(), QDate(2023, 5, 6));
        QCOMPARE(box(edit, 10)->text(), QStringLiteral("10.00"));
        clickRow(edit, 1);
        QCOMPARE(recordNumber(edit), QStringLiteral("EID-2"));
        compareShown(edit, kCleared);
        clickRow(edit, 2);
        QCOMPARE(dateBox(edit)->date(), QDate(2022, 11, 30));
        QCOMPARE(cropBox(edit)->currentText(), QStringLiteral("Peas"));
        QCOMPARE(box(edit, 1)->text(), QString());

        // An empty cost cell is saved as 0; the unchanged date keeps its time of day.
        click(edit, "cmdSave");
        const db::ResultSet row = m_folder->query(
            QStringLiteral("SELECT Seed, AddDate FROM tblExpense WHERE ExpID = 'EID-3';"));
        QCOMPARE(row.value("Seed").toDouble(), 0.0);
        QCOMPARE(row.value("AddDate").toString(), QStringLiteral("2022-11-30 14:25:00"));
    }

    // The largest amount the store keeps, either way, is one the window takes back: an
    // unchanged update saves the record as it was.
    void amountsAtTheLimitSaveBack() {
        std::vector<double> amounts(10, crop::kLargestAmount);
        for (std::size_t i = 1; i < amounts.size(); i += 2) amounts[i] = -crop::kLargestAmount;
        QStringList expense{"EID-1", "Barley", "Home quarter", "first note"};
        QVERIFY(m_folder->createStore()->AddExpenses(expense, amounts,
                                                     QDateTime(QDate(2024, 6, 1), QTime(0, 0))));
        QWidget* edit = open(Form::Edit);
        clickRow(edit, 0);
        click(edit, "cmdSave");
        QCOMPARE(m_messages->shown().size(), 1);
        QCOMPARE(m_messages->shown().first().icon, ui::Icon::Question);
        const db::ResultSet row = stored();
        QVERIFY(!row.value("ModDate").isNull());
        const QStringList columns{"Seed",  "Chem",    "Fert",  "Fuel",  "Labor",
                                  "Maint", "Repairs", "Utils", "Parts", "Other"};
        for (int i = 0; i < columns.size(); ++i)
            QCOMPARE(row.value(columns[i]).toDouble(), amounts[std::size_t(i)]);
    }

    // A header click sorts once by what the column holds; the direction flips on every click.
    void headerClickSortsByValue() {
        storeExpense(QStringLiteral("EID-1"),
                     {"Oats", "A", 1000.25, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, "2024-01-01"});
        storeExpense(QStringLiteral("EID-2"),
                     {"Flax", "B", 200.25, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, "2024-01-01"});
        QWidget* edit = open(Form::Edit);
        const auto clickHeader = [&](int column) {
            formdriver::clickHeader(listView(edit), column);
        };
        clickHeader(3);
        QCOMPARE(keys(listView(edit)), (QStringList{"EID-1", "EID-2"}));  // 1,000.25 > 200.25
        clickHeader(1);
        QCOMPARE(keys(listView(edit)), (QStringList{"EID-2", "EID-1"}));  // Flax, Oats
        clickHeader(1);
        QCOMPARE(keys(listView(edit)), (QStringList{"EID-1", "EID-2"}));
    }

    // Clear empties every field and forgets the loaded record; the edit window's focus goes
    // to the list, the add window's stays.
    void clear_data() {
        QTest::addColumn<Form>("form");
        QTest::newRow("add") << Form::Add;
        QTest::newRow("edit") << Form::Edit;
    }
    void clear() {
        QFETCH(Form, form);
        QWidget* window = form == Form::Add ? open(Form::Add) : openEditWithRecord();
        fill(window, {QStringLiteral("Hay"), QStringLiteral("Slough"),
                      QStringList{"1", "", "", "", "", "", "", "", "", "9"}, QStringLiteral("note"),
                      QDate(2020, 1, 1)});
        box(window, 3)->setFocus();
        click(window, "cmdClear");
        compareShown(window, kCleared);
        QCOMPARE(cropBox(window)->currentIndex(), -1);
        QCOMPARE(cropBox(window)->count(), 20);
        if (form == Form::Edit) {
            QVERIFY(recordNumber(window).isEmpty());
            QCOMPARE(focusName(window), QStringLiteral("lvExp"));
            QCOMPARE(formdriver::rowCount(listView(window)), 1);
        }
        QCOMPARE(m_messages->texts(), QStringList());
    }
};

QTEST_MAIN(ExpenseFormsTest)
#include "test_expense_forms.moc"
