// The record in a window's fields is the record its list shows chosen, however the user
// moved the highlight: a press dragged to another row, the moving keys, type-ahead, a
// right or Ctrl click. A save then changes that record alone. A record number that another
// program stored twice is changed and deleted nowhere, and the user is told why; so is a
// record that another program removed once its number stands for a new record.
#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QtTest>
#include <memory>

#include "shell/frmMain.h"
#include "tests/shell/ListWindows.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/StoredValues.h"
#include "tests/support/WindowFolder.h"
#include "windowkit/modGlobal.h"

using shelltests::ListWindow;
using shelltests::listWindows;
using testsupport::ScriptedMessages;

namespace {

constexpr int kRecords = 30;

// Record i's number and the value of the column its window shows (a number, which every
// window's box takes).
QString keyOf(const ListWindow& w, int i) { return w.keys[0].chopped(1) + QString::number(i); }
QString valueOf(int i) { return QString::number(100 + i); }

// How the user moves the highlight from the row chosen first.
enum class Gesture {
    Drag,
    DragBack,  // a press on another row dragged back onto the chosen one
    Key,
    TypeAhead,
    RightClick,
    CtrlClick,  // on the chosen row, which stays chosen
};

void clickRow(QAbstractItemView* list, int row, Qt::MouseButton button,
              Qt::KeyboardModifiers modifiers = {}) {
    const QRect place = formdriver::rowRect(list, row);
    QTest::mouseClick(list->viewport(), button, modifiers,
                      QPoint(place.left() + 5, place.center().y()));
}

// What a window's Update and Delete say when the store refuses them: the store's member
// named in its box, and the window's own words.
struct Refusals {
    QString update;
    QString notUpdated;
    QString remove;
    QString notDeleted;
};
const Refusals& refusalsOf(const ListWindow& w) {
    static const QMap<QString, Refusals> byTable{
        {"tblSeed",
         {"UpdateSeed", "Planting Record was NOT updated! ", "DeleteSeed",
          "Selected Seeding/Planting Record was NOT Deleted"}},
        {"tblChem",
         {"UpdateChemical", "Chemical Record was NOT updated! ", "DeleteChemical",
          "Selected Chemical Record was NOT Deleted"}},
        {"tblFert",
         {"UpdateFertilizer", "Fertilizer Record was NOT updated! ", "DeleteFertilizer",
          "Selected Fertilizer Record was NOT Deleted"}},
        {"tblExpense",
         {"UpdateExpenses", "Expense Record was NOT Updated! ", "DeleteExpense",
          "Selected Expense Record was NOT Deleted"}},
        {"tblSupplier",
         {"UpdateSupplier", "Supplier Record was NOT Updated! ", "DeleteSupplier",
          "Selected Supplier Record was NOT Deleted"}},
        {"tblWeather",
         {"UpdateWeather", "Weather Record was NOT Updated! ", "DeleteWeather",
          "Selected Waether Record was NOT Deleted"}},
    };
    static const Refusals none;
    const auto found = byTable.constFind(QLatin1String(w.table));
    return found == byTable.constEnd() ? none : *found;
}

}  // namespace

class ListChoiceTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::WindowFolder> m_folder;
    std::unique_ptr<ScriptedMessages> m_messages;
    std::unique_ptr<frmMain> m_main;

    // Every table of the database, each its rows as SQLite quotes them, and the engine's
    // highest `ID` of each.
    QMap<QString, QStringList> everyTable() const {
        QMap<QString, QStringList> tables;
        auto names = m_folder->query(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name <> "
                           "'sqlite_sequence';"));
        for (; !names.eof(); names.moveNext()) {
            const QString table = names.value(QStringLiteral("name")).toString();
            tables.insert(table, storedvalues::quotedRows(*m_folder, table));
        }
        auto sequences = m_folder->query(
            QStringLiteral("SELECT name || '|' || seq AS row FROM sqlite_sequence ORDER BY name;"));
        for (; !sequences.eof(); sequences.moveNext())
            tables[QStringLiteral("sqlite_sequence")]
                << sequences.value(QStringLiteral("row")).toString();
        return tables;
    }

    QWidget* open(const ListWindow& w) {
        return shelltests::openRecordWindow(m_main, w.item, w.form);
    }

    // The window's table holds `records` alone; the field records' window also needs a
    // supplier.
    void store(const ListWindow& w, const QList<std::pair<QString, QString>>& records) {
        if (QLatin1String(w.table) != QLatin1String("tblSupplier"))
            shelltests::storeSupplier(*m_folder, QStringLiteral("S-1"),
                                      QStringLiteral("Prairie Seed Co"));
        m_folder->query(QStringLiteral("DELETE FROM %1;").arg(QLatin1String(w.table)));
        for (const auto& [key, value] : records) w.store(*m_folder, key, value);
    }

  private slots:
    void initTestCase() {
        QCoreApplication::setApplicationName(QStringLiteral("Furrowmark"));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void init() {
        m_folder = std::make_unique<testsupport::WindowFolder>();
        QVERIFY(m_folder->isValid());
        modGlobal::programFolder() = m_folder->path();
        modGlobal::setProgramEnd([] {});
        m_messages = std::make_unique<ScriptedMessages>();
    }

    void cleanup() {
        m_main.reset();
        m_messages.reset();
        m_folder.reset();
    }

    // Row 2 chosen by a click, then the highlight moved: the fields show the row it rests
    // on, and Save or Update changes that record and no other.
    void theSavedRecordIsTheOneShownChosen_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("gesture");
        QTest::addColumn<int>("key");     // of Gesture::Key
        QTest::addColumn<int>("chosen");  // the row it ends on; -1: another than row 2
        const struct {
            const char* name;
            Gesture gesture;
            int key;
            int chosen;
        } gestures[] = {
            {"dragged down", Gesture::Drag, 0, 6},
            {"dragged back", Gesture::DragBack, 0, 2},
            {"Down", Gesture::Key, Qt::Key_Down, 3},
            {"Up", Gesture::Key, Qt::Key_Up, 1},
            {"Page Down", Gesture::Key, Qt::Key_PageDown, -1},
            {"End", Gesture::Key, Qt::Key_End, kRecords - 1},
            {"Home", Gesture::Key, Qt::Key_Home, 0},
            {"Ctrl+Space", Gesture::Key, int(Qt::Key_Space) | int(Qt::ControlModifier), 2},
            {"typed ahead", Gesture::TypeAhead, 0, 16},
            {"right click", Gesture::RightClick, 0, 4},
            {"Ctrl+click", Gesture::CtrlClick, 0, 2},
        };
        for (int i = 0; i < listWindows().size(); ++i)
            for (const auto& g : gestures)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(
                    QLatin1String(listWindows()[i].list), QLatin1String(g.name))))
                    << i << int(g.gesture) << g.key << g.chosen;
    }
    void theSavedRecordIsTheOneShownChosen() {
        QFETCH(int, window);
        QFETCH(int, gesture);
        QFETCH(int, key);
        QFETCH(int, chosen);
        const ListWindow& w = listWindows()[window];
        QList<std::pair<QString, QString>> records;
        for (int i = 1; i <= kRecords; ++i) records.append({keyOf(w, i), valueOf(i)});
        store(w, records);
        QWidget* form = open(w);
        QVERIFY(form);
        auto* list = formdriver::control<QAbstractItemView>(form, QString::fromLatin1(w.list));
        auto* number = formdriver::control<QLabel>(form, QString::fromLatin1(w.recordNumber));
        auto* box = formdriver::control<QLineEdit>(form, QString::fromLatin1(w.box));
        QVERIFY(QTest::qWaitForWindowExposed(list));
        QCOMPARE(formdriver::rowCount(list), kRecords);

        clickRow(list, 2, Qt::LeftButton);
        QCOMPARE(number->text(), keyOf(w, 3));
        list->setFocus(Qt::OtherFocusReason);
        switch (Gesture(gesture)) {
            case Gesture::Drag:
                formdriver::dragRow(list, 4, 6);
                break;
            case Gesture::DragBack:
                formdriver::dragRow(list, 5, 2);
                break;
            case Gesture::Key:
                QTest::keyClick(list, Qt::Key(key & ~Qt::KeyboardModifierMask),
                                Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
                break;
            case Gesture::TypeAhead:
                QTest::keyClicks(list, keyOf(w, 17));
                break;
            case Gesture::RightClick:
                clickRow(list, 4, Qt::RightButton);
                break;
            case Gesture::CtrlClick:
                clickRow(list, 2, Qt::LeftButton, Qt::ControlModifier);
                break;
        }
        const int selected = formdriver::selectedRow(list);
        if (chosen >= 0)
            QCOMPARE(selected, chosen);
        else
            QVERIFY2(selected >= 0 && selected != 2, qPrintable(QString::number(selected)));
        const QString shownKey = formdriver::text(list, selected, 0);
        const int record = shownKey.mid(w.keys[0].size() - 1).toInt();
        QCOMPARE(number->text(), shownKey);
        QCOMPARE(box->text(), valueOf(record));

        const QStringList before = storedvalues::quotedRows(*m_folder, QLatin1String(w.table));
        formdriver::type(box, QStringLiteral("27"));
        m_messages->answer(ui::Answer::Yes);  // another one
        formdriver::click(form, w.save);
        QCOMPARE(m_messages->shown().size(), 1);
        QCOMPARE(m_messages->shown().first().icon, ui::Icon::Question);
        const QStringList after = storedvalues::quotedRows(*m_folder, QLatin1String(w.table));
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < after.size(); ++i) {
            if (i == record - 1)
                QVERIFY2(after[i].contains(QLatin1String("'27'")), qPrintable(after[i]));
            else
                QCOMPARE(after[i], before[i]);
        }
    }

    // A click or a double click on the empty space below the rows chooses nothing: the
    // chosen row stays chosen, what the user typed over its record stays in the fields,
    // and Save stores it on that record.
    void aClickBelowTheRowsKeepsWhatWasTyped_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("doubleClick");
        for (int i = 0; i < listWindows().size(); ++i) {
            const QString list = QLatin1String(listWindows()[i].list);
            QTest::newRow(qPrintable(list + QStringLiteral(", a click"))) << i << false;
            QTest::newRow(qPrintable(list + QStringLiteral(", a double click"))) << i << true;
        }
    }
    void aClickBelowTheRowsKeepsWhatWasTyped() {
        QFETCH(int, window);
        QFETCH(bool, doubleClick);
        const ListWindow& w = listWindows()[window];
        store(w, {{keyOf(w, 1), valueOf(1)}, {keyOf(w, 2), valueOf(2)}});
        QWidget* form = open(w);
        QVERIFY(form);
        auto* list = formdriver::control<QAbstractItemView>(form, QString::fromLatin1(w.list));
        auto* number = formdriver::control<QLabel>(form, QString::fromLatin1(w.recordNumber));
        auto* box = formdriver::control<QLineEdit>(form, QString::fromLatin1(w.box));
        QVERIFY(QTest::qWaitForWindowExposed(list));
        clickRow(list, 1, Qt::LeftButton);
        QCOMPARE(number->text(), keyOf(w, 2));
        QCOMPARE(box->text(), valueOf(2));
        formdriver::type(box, QStringLiteral("27"));

        const QRect last = formdriver::rowRect(list, 1);
        const QPoint below(last.left() + 5, list->viewport()->height() - 2);
        QVERIFY2(below.y() > last.bottom(), qPrintable(QString::number(last.bottom())));
        QVERIFY(!list->indexAt(below).isValid());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
        if (doubleClick) {
            // The second press comes as a double click, as the window system sends it.
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, below);
            QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, below);
        }
        QCOMPARE(formdriver::selectedRow(list), 1);
        QCOMPARE(number->text(), keyOf(w, 2));
        QCOMPARE(box->text(), QStringLiteral("27"));
        QCOMPARE(m_messages->texts(), QStringList());

        const QStringList before = storedvalues::quotedRows(*m_folder, QLatin1String(w.table));
        m_messages->answer(ui::Answer::Yes);  // another one
        formdriver::click(form, w.save);
        QCOMPARE(m_messages->shown().size(), 1);
        QCOMPARE(m_messages->shown().first().icon, ui::Icon::Question);
        const QStringList after = storedvalues::quotedRows(*m_folder, QLatin1String(w.table));
        QCOMPARE(after.size(), 2);
        QCOMPARE(after[0], before[0]);
        QVERIFY2(after[1].contains(QLatin1String("'27'")), qPrintable(after[1]));
    }

    // A record number stored twice, which the list shows once: neither Update nor Delete
    // touches any row, the store's box says why under the error of a key that is not unique
    // (not that of a record that is gone), the window says nothing was changed, and the
    // error log keeps both.
    void aRepeatedRecordNumberIsChangedNowhere_data() {
        QTest::addColumn<int>("window");
        for (int i = 0; i < listWindows().size(); ++i) QTest::newRow(listWindows()[i].list) << i;
    }
    void aRepeatedRecordNumberIsChangedNowhere() {
        QFETCH(int, window);
        const ListWindow& w = listWindows()[window];
        // Another program's table, without the index that keeps a record number once.
        m_folder->query(QStringLiteral("DROP INDEX ux%1;").arg(QLatin1String(w.keyColumn)));
        const QString twice = keyOf(w, 2);
        store(w, {{keyOf(w, 1), valueOf(1)},
                  {twice, valueOf(2)},
                  {twice, valueOf(3)},
                  {keyOf(w, 4), valueOf(4)}});
        const QStringList stored = storedvalues::quotedRows(*m_folder, QLatin1String(w.table));
        QWidget* form = open(w);
        QVERIFY(form);
        auto* list = formdriver::control<QAbstractItemView>(form, QString::fromLatin1(w.list));
        auto* box = formdriver::control<QLineEdit>(form, QString::fromLatin1(w.box));
        QVERIFY(QTest::qWaitForWindowExposed(list));
        QCOMPARE(formdriver::keys(list), (QStringList{keyOf(w, 1), twice, keyOf(w, 4)}));
        const QString why = QStringLiteral(
                                "The record number \"%1\" stands for more than one "
                                "stored record, so none of them was changed.")
                                .arg(twice);

        for (const char* button : {w.save, w.remove}) {
            m_messages->clear();
            clickRow(list, 1, Qt::LeftButton);
            QCOMPARE(box->text(), valueOf(2));
            formdriver::type(box, QStringLiteral("27"));
            formdriver::click(form, button);
            const QList<ui::Message>& shown = m_messages->shown();
            QCOMPARE(shown.size(), 2);
            QVERIFY2(shown[0].text.startsWith(QLatin1String("ERROR # 3022\r\n")),
                     qPrintable(shown[0].text));
            QVERIFY2(shown[0].text.contains(why), qPrintable(shown[0].text));
            QCOMPARE(shown[0].icon, ui::Icon::Critical);
            QVERIFY2(shown[1].text.contains(QLatin1String("NOT")), qPrintable(shown[1].text));
            QCOMPARE(storedvalues::quotedRows(*m_folder, QLatin1String(w.table)), stored);
        }
        QCOMPARE(m_folder->errorLog().count(why), 2);
        QCOMPARE(m_folder->errorLog().count(QLatin1String("Error: 3022")), 2);
    }

    // The chosen record removed by another program, and its number given to a new record
    // (one more than the highest ID): neither Update nor Delete touches the new record, which
    // the user never saw, nor any other row; the store's box says why and the window says
    // nothing was changed.
    void aRecordNumberUsedAgainIsChangedNowhere_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("throughTheAddForm");
        for (int i = 0; i < listWindows().size(); ++i) {
            const ListWindow& w = listWindows()[i];
            QTest::addRow("%s, added by another program", w.list) << i << false;
            // The supplier window's add half stands beside the chosen record.
            if (QLatin1String(w.table) == QLatin1String("tblSupplier"))
                QTest::addRow("%s, added in its add half", w.list) << i << true;
        }
    }
    void aRecordNumberUsedAgainIsChangedNowhere() {
        QFETCH(int, window);
        QFETCH(bool, throughTheAddForm);
        const ListWindow& w = listWindows()[window];
        const Refusals& refusals = refusalsOf(w);
        store(w, {{keyOf(w, 1), valueOf(1)}, {keyOf(w, 2), valueOf(2)}, {keyOf(w, 3), valueOf(3)}});
        QWidget* form = open(w);
        QVERIFY(form);
        auto* list = formdriver::control<QAbstractItemView>(form, QString::fromLatin1(w.list));
        auto* number = formdriver::control<QLabel>(form, QString::fromLatin1(w.recordNumber));
        auto* box = formdriver::control<QLineEdit>(form, QString::fromLatin1(w.box));
        QVERIFY(QTest::qWaitForWindowExposed(list));
        const QString used = keyOf(w, 3);
        clickRow(list, 2, Qt::LeftButton);
        QCOMPARE(number->text(), used);
        QCOMPARE(box->text(), valueOf(3));

        m_folder->query(QStringLiteral("DELETE FROM %1 WHERE %2=?;")
                            .arg(QLatin1String(w.table), QLatin1String(w.keyColumn)),
                        {used});
        if (throughTheAddForm) {
            const QStringList newco{"Newco", "1 Main St",    "Minot", "ND",
                                    "58701", "701-555-0199", "",      "Bo Lind"};
            for (int i = 0; i < newco.size(); ++i)
                formdriver::type(
                    formdriver::control<QLineEdit>(form, QStringLiteral("txtAdd(%1)").arg(i)),
                    newco[i]);
            m_messages->answer(ui::Answer::Yes);  // another one
            formdriver::click(form, "cmdSaveAdd");
            QCOMPARE(m_messages->shown().size(), 1);
            QCOMPARE(m_messages->shown().first().icon, ui::Icon::Question);
            QCOMPARE(formdriver::keys(list), (QStringList{keyOf(w, 1), keyOf(w, 2), used}));
            // The new record bears the number in the fields, but it is not the record there.
            QCOMPARE(formdriver::selectedRow(list), -1);
        } else {
            w.store(*m_folder, used, valueOf(9));
        }
        const QString newValue = throughTheAddForm ? QStringLiteral("Newco") : valueOf(9);
        const QVariantMap added = storedvalues::quotedRow(*m_folder, QLatin1String(w.table),
                                                          QLatin1String(w.keyColumn), used);
        QVERIFY2(added.value(QLatin1String(w.column)).toString().contains(newValue),
                 qPrintable(added.value(QLatin1String(w.column)).toString()));
        const QMap<QString, QStringList> stored = everyTable();
        QCOMPARE(box->text(), valueOf(3));  // the fields still hold the removed record
        QCOMPARE(number->text(), used);

        const QString why = QStringLiteral(
                                "Another program has changed or removed the record \"%1\" "
                                "since it was chosen; choose it again.")
                                .arg(used);
        const struct {
            const char* button;
            QString function;
            QString notChanged;
        } attempts[] = {{w.save, refusals.update, refusals.notUpdated},
                        {w.remove, refusals.remove, refusals.notDeleted}};
        for (const auto& attempt : attempts) {
            m_messages->clear();
            m_messages->answer(ui::Answer::Yes);  // were it asked, the deletion confirmed
            formdriver::type(box, QStringLiteral("27"));
            formdriver::click(form, attempt.button);
            QCOMPARE(m_messages->texts(),
                     (QStringList{QStringLiteral("ERROR # 3021\r\n\r\n") + why +
                                      QStringLiteral("\r\nIn the Dynamic Link Library\r\n"
                                                     "Function: ") +
                                      attempt.function,
                                  attempt.notChanged}));
            QCOMPARE(m_messages->shown().first().icon, ui::Icon::Critical);
            QCOMPARE(m_messages->shown().first().title, QStringLiteral("Crop"));
            QCOMPARE(everyTable(), stored);
            QCOMPARE(storedvalues::quotedRow(*m_folder, QLatin1String(w.table),
                                             QLatin1String(w.keyColumn), used),
                     added);
        }
        QCOMPARE(m_folder->errorLog().count(why), 2);
    }

    // The chosen record changed by another program is still the stored record the user
    // chose: Update writes over it as before.
    void aRecordChangedElsewhereIsUpdatedAsBefore_data() {
        QTest::addColumn<int>("window");
        for (int i = 0; i < listWindows().size(); ++i) QTest::newRow(listWindows()[i].list) << i;
    }
    void aRecordChangedElsewhereIsUpdatedAsBefore() {
        QFETCH(int, window);
        const ListWindow& w = listWindows()[window];
        store(w, {{keyOf(w, 1), valueOf(1)}, {keyOf(w, 2), valueOf(2)}, {keyOf(w, 3), valueOf(3)}});
        QWidget* form = open(w);
        QVERIFY(form);
        auto* list = formdriver::control<QAbstractItemView>(form, QString::fromLatin1(w.list));
        auto* box = formdriver::control<QLineEdit>(form, QString::fromLatin1(w.box));
        QVERIFY(QTest::qWaitForWindowExposed(list));
        clickRow(list, 1, Qt::LeftButton);
        QCOMPARE(box->text(), valueOf(2));
        m_folder->query(
            QStringLiteral("UPDATE %1 SET %2=?, Notes=? WHERE %3=?;")
                .arg(QLatin1String(w.table), QLatin1String(w.column), QLatin1String(w.keyColumn)),
            {valueOf(8), QStringLiteral("changed elsewhere"), keyOf(w, 2)});
        const QStringList before = storedvalues::quotedRows(*m_folder, QLatin1String(w.table));

        formdriver::type(box, QStringLiteral("27"));
        m_messages->answer(ui::Answer::Yes);  // another one
        formdriver::click(form, w.save);
        QCOMPARE(m_messages->shown().size(), 1);
        QCOMPARE(m_messages->shown().first().icon, ui::Icon::Question);
        const QStringList after = storedvalues::quotedRows(*m_folder, QLatin1String(w.table));
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < after.size(); ++i) {
            if (i == 1)
                QVERIFY2(after[i].contains(QLatin1String("'27'")), qPrintable(after[i]));
            else
                QCOMPARE(after[i], before[i]);
        }
    }
};

QTEST_MAIN(ListChoiceTest)
#include "test_list_choice.moc"
