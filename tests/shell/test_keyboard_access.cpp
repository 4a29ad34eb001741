#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "platform/report/Preview.h"
#include "reports/ReportWindow.h"
#include "shell/frmAbout.h"
#include "shell/frmAddOwner.h"
#include "shell/frmMain.h"
#include "tests/shell/ListWindows.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ReportFixture.h"
#include "tests/support/ScriptedMessages.h"
#include "windowkit/modGlobal.h"

using shelltests::childWindow;
using shelltests::controlOf;
using shelltests::kRecordWindows;
using shelltests::ListWindow;
using shelltests::listWindows;
using shelltests::storeOwner;
using shelltests::storeSupplier;
using testsupport::ScriptedMessages;

namespace {

QAction* menuItem(const frmMain& window, const QString& name) {
    return formdriver::menuItem(&window, name);
}

const QList<std::pair<const char*, const char*>>& kReports = testsupport::kReportItems;

QWidget* deepestProxy(QWidget* widget) {
    while (widget->focusProxy()) widget = widget->focusProxy();
    return widget;
}

// Every control of `window` that Tab can reach: shown, enabled and taking the focus by
// Tab, itself or through its focus proxy.
QSet<QWidget*> tabStops(QWidget* window) {
    QSet<QWidget*> stops;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        QWidget* target = deepestProxy(widget);
        if (!target->isVisibleTo(window) || !target->isEnabled() ||
            !(target->focusPolicy() & Qt::TabFocus))
            continue;
        stops << controlOf(target);
    }
    return stops;
}

QString described(QWidget* widget) {
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
}

// The heading of a form: the text of a label standing on the form itself that names no
// control. A reader takes a control named so for the window.
QStringList headings(QWidget* window) {
    QStringList texts;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->buddy() && label->parentWidget() &&
            qobject_cast<QMdiSubWindow*>(label->parentWidget()->parentWidget()))
            texts << label->text().trimmed();
    }
    return texts;
}

// What a screen reader is told has the focus: the focus widget and every widget whose
// focus goes to it, each as its accessible name. Each one that is not named as what it is
// comes back as its class and name: one with no name, one named by its value (where the
// value is not the name it was given, which a list gives as its value), one named as its
// window's heading.
QStringList unnamedFocusObjects(QWidget* window) {
    QStringList unnamed;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    const QStringList windowHeadings = headings(window);
    for (QWidget* widget : widgets) {
        if (!widget->hasFocus()) continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        // The inner line edit of a spin box has none: the box speaks for it.
        if (!accessible) continue;
        const QString name = accessible->text(QAccessible::Name).trimmed();
        const QString value = accessible->text(QAccessible::Value).trimmed();
        if (name.isEmpty())
            unnamed << described(widget);
        else if (name == value && name != widget->accessibleName())
            unnamed << described(widget) + QStringLiteral(" named by its value");
        else if (windowHeadings.contains(name))
            unnamed << described(widget) + QStringLiteral(" named as its window");
    }
    return unnamed;
}

// Presses `key` from the focus until it comes back: the controls on the way, in order.
QList<QWidget*> walk(Qt::Key key, QStringList& unnamed, QWidget* window) {
    QWidget* start = QApplication::focusWidget();
    QList<QWidget*> stops;
    QWidget* now = start;
    for (int i = 0; i < 200 && now; ++i) {
        stops << now;
        for (const QString& object : unnamedFocusObjects(window))
            if (!unnamed.contains(object)) unnamed << object;
        QTest::keyClick(now, key);
        now = QApplication::focusWidget();
        if (now == start) return stops;
    }
    stops << nullptr;  // never back where it began
    return stops;
}

QStringList names(const QList<QWidget*>& widgets) {
    QStringList result;
    for (QWidget* widget : widgets) result << (widget ? described(widget) : QStringLiteral("-"));
    return result;
}

// Counts the events of `types` that reach the application while it lives.
class EventCount : public QObject {
  public:
    explicit EventCount(QList<QEvent::Type> types, QObject* watched = qApp)
        : m_types(std::move(types)) {
        watched->installEventFilter(this);
    }
    int count() const { return m_count; }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (m_types.contains(event->type())) ++m_count;
        return false;
    }

  private:
    QList<QEvent::Type> m_types;
    int m_count = 0;
};

// The sub-windows that took the focus while it lives, even for a moment: a sub-window
// given the focus by Tab hands it on at once, yet a screen reader has announced its frame.
class FramesFocused : public QObject {
  public:
    FramesFocused() { qApp->installEventFilter(this); }
    QStringList frames() const { return m_frames; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            if (auto* sub = qobject_cast<QMdiSubWindow*>(watched)) m_frames << described(sub);
        return false;
    }

  private:
    QStringList m_frames;
};

// Presses Tab until the focus is in `control`; false when it never gets there.
bool tabTo(QWidget* control) {
    for (int i = 0; i < 200; ++i) {
        if (controlOf(QApplication::focusWidget()) == control) return true;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return false;
}

// The access key of each shown button of `form`, by the key.
QMap<QString, QList<QAbstractButton*>> buttonsByKey(QWidget* form) {
    QMap<QString, QList<QAbstractButton*>> keyed;
    for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
        const QKeySequence key = QKeySequence::mnemonic(button->text());
        if (button->isVisible() && !key.isEmpty()) keyed[key.toString()] << button;
    }
    return keyed;
}

// The panels of the windows that have several, each with its own buttons.
const QMap<QString, QStringList> kPanels{
    {"frmAddSeedChem", {"fraSeed", "fraChem", "fraFert"}},
    {"frmEditSeedChem", {"fraSeed", "fraChem", "fraFert"}},
    {"frmSupplier", {"fraAdd", "frsEdit"}},
};

// The panel of `form` that holds `control`, empty for none.
QString panelOf(QWidget* form, const QWidget* control) {
    for (const QString& name : kPanels.value(form->objectName()))
        if (formdriver::control<QWidget>(form, name)->isAncestorOf(control)) return name;
    return {};
}

// The menu of the main window whose title has `key`, empty for none.
QString menuWithKey(const frmMain& window, const QKeySequence& key) {
    for (QAction* action : window.menuBar()->actions())
        if (action->menu() && QKeySequence::mnemonic(action->text()) == key)
            return action->menu()->objectName();
    return {};
}

// Where the focus stands in a record window: a control and the panel around it, none
// where it stands outside every panel.
struct PanelFocus {
    const char* item;
    const char* form;
    const char* control;
    const char* panel;
};

const QList<PanelFocus> kPanelFocus{
    {"mnuFileSeedChemicals", "frmAddSeedChem", "txtSeed(0)", "fraSeed"},
    {"mnuFileSeedChemicals", "frmAddSeedChem", "txtChem(0)", "fraChem"},
    {"mnuFileSeedChemicals", "frmAddSeedChem", "txtFert(0)", "fraFert"},
    {"mnuFileSeedChemicals", "frmAddSeedChem", "cmdExit", nullptr},
    {"mnuUtilsEditSeedChemFert", "frmEditSeedChem", "txtSeed(0)", "fraSeed"},
    {"mnuUtilsEditSeedChemFert", "frmEditSeedChem", "lvChem", "fraChem"},
    {"mnuUtilsEditSeedChemFert", "frmEditSeedChem", "txtFert(0)", "fraFert"},
    {"mnuUtilsEditSeedChemFert", "frmEditSeedChem", "cmdExit", nullptr},
    {"mnuFileAddExpenses", "frmAddExpenses", "txtBox(0)", nullptr},
    {"mnuUtilsEditExpenses", "frmEditExpenses", "txtBox(0)", nullptr},
    {"mnuFileSuppliers", "frmSupplier", "txtAdd(0)", "fraAdd"},
    {"mnuFileSuppliers", "frmSupplier", "txtEdit(0)", "frsEdit"},
    {"mnuFileSuppliers", "frmSupplier", "lvSupplier", "frsEdit"},
    {"mnuFileSuppliers", "frmSupplier", "cmdExit", nullptr},
    {"mnuFileAddWeather", "frmAddWeather", "txtBox(0)", nullptr},
    {"mnuUtilsEditWeather", "frmEditWeather", "txtBox(0)", nullptr},
    {"mnuUtilsEditFarmProfile", "frmEditOwner", "txtBox(0)", nullptr},
};

}  // namespace

class KeyboardAccessTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::ReportFolder> m_folder;
    std::unique_ptr<ScriptedMessages> m_messages;
    std::unique_ptr<frmMain> m_main;

    bool openMain() {
        m_main = std::make_unique<frmMain>();
        m_main->resize(1400, 900);
        m_main->show();
        QApplication::setActiveWindow(m_main.get());
        return QTest::qWaitForWindowActive(m_main.get());
    }

    // Tab from the focus through `window` and back, then Shift+Tab the other way: every
    // control is reached, each once, and whatever takes the focus is named.
    void expectTabWalk(QWidget* window) {
        QVERIFY(QApplication::focusWidget());
        QVERIFY2(window->isAncestorOf(QApplication::focusWidget()),
                 qPrintable(described(QApplication::focusWidget())));
        QStringList unnamed;
        const FramesFocused frames;
        const QList<QWidget*> forward = walk(Qt::Key_Tab, unnamed, window);
        QList<QWidget*> backward = walk(Qt::Key_Backtab, unnamed, window);
        // The frame of a sub-window is no control: the keys do nothing there.
        QVERIFY2(frames.frames().isEmpty(), qPrintable(frames.frames().join(", ")));
        QVERIFY2(!forward.contains(nullptr), qPrintable(names(forward).join(", ")));
        QSet<QWidget*> reached;
        for (QWidget* stop : forward) {
            QVERIFY2(window->isAncestorOf(stop), qPrintable(described(stop)));
            QVERIFY2(!qobject_cast<QMdiSubWindow*>(stop), qPrintable(described(stop)));
            reached << controlOf(stop);
        }
        QCOMPARE(forward.size(), reached.size());
        const QSet<QWidget*> stops = tabStops(window);
        QCOMPARE(names(QList<QWidget*>(stops.begin(), stops.end())).size(), stops.size());
        QStringList missed;
        for (QWidget* stop : stops)
            if (!reached.contains(stop)) missed << described(stop);
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(", ")));
        // Shift+Tab: the same stops the other way round, from the same start.
        std::reverse(backward.begin() + 1, backward.end());
        QCOMPARE(names(backward), names(forward));
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
    }

  private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Furrowmark")); }

    void init() {
        m_folder = std::make_unique<testsupport::ReportFolder>();
        QVERIFY(m_folder->isValid());
        storeOwner(*m_folder);
        m_messages = std::make_unique<ScriptedMessages>();
    }

    void cleanup() {
        m_main.reset();
        m_messages.reset();
        m_folder.reset();
    }

    // Every record window and every report: Tab reaches each control and comes back,
    // Shift+Tab goes the other way, and each object that takes the focus has a name.
    void tabReachesEveryControlAndEveryFocusIsNamed_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("name");
        for (const auto& [item, name] : kRecordWindows) QTest::newRow(name) << item << name;
        for (const auto& [item, name] : kReports) QTest::newRow(name) << item << name;
    }
    void tabReachesEveryControlAndEveryFocusIsNamed() {
        QFETCH(QString, item);
        QFETCH(QString, name);
        QVERIFY(openMain());
        menuItem(*m_main, item)->trigger();
        QMdiSubWindow* sub = childWindow(*m_main, name);
        QVERIFY(sub);
        QCOMPARE(m_main->mdiArea()->activeSubWindow(), sub);
        // A stored record shown, so that every field has a value to tell from its name.
        QWidget* start = QApplication::focusWidget();
        for (QAbstractItemView* list : sub->findChildren<QAbstractItemView*>()) {
            if (!list->objectName().startsWith(QLatin1String("lv"))) continue;
            list->setFocus(Qt::TabFocusReason);
            QTest::keyClick(list, Qt::Key_Home);
            QTest::keyClick(list, Qt::Key_Return);
        }
        start->setFocus(Qt::TabFocusReason);
        expectTabWalk(sub);
        QCOMPARE(m_messages->texts(), QStringList());
    }

    // In every window with a list, from the keyboard alone: Home copies the first row into
    // the fields, and Enter again, Down the next, and Space again; its change is saved and
    // it is deleted, and no mouse event comes in between.
    void aRowChosenByTheKeysIsSavedAndDeleted_data() {
        QTest::addColumn<int>("window");
        for (int i = 0; i < listWindows().size(); ++i) QTest::newRow(listWindows()[i].list) << i;
    }
    void aRowChosenByTheKeysIsSavedAndDeleted() {
        QFETCH(int, window);
        const ListWindow& w = listWindows()[window];
        m_folder->query(QStringLiteral("DELETE FROM %1;").arg(QLatin1String(w.table)));
        for (int i = 0; i < 2; ++i) w.store(*m_folder, w.keys[i], w.values[i]);
        const auto stored = [&](const QString& key) {
            db::ResultSet rows =
                m_folder->query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?;")
                                    .arg(QLatin1String(w.column), QLatin1String(w.table),
                                         QLatin1String(w.keyColumn)),
                                {key});
            return !rows.isEmpty() ? rows.valueAt(0).toString() : QStringLiteral("(gone)");
        };
        QVERIFY(openMain());
        const EventCount mouse(
            {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick});
        menuItem(*m_main, w.item)->trigger();
        QMdiSubWindow* sub = childWindow(*m_main, w.form);
        QVERIFY(sub);
        QWidget* form = sub->widget();
        auto* list = form->findChild<QAbstractItemView*>(w.list);
        auto* number = form->findChild<QLabel*>(w.recordNumber);
        auto* box = form->findChild<QLineEdit*>(w.box);
        auto* save = form->findChild<QWidget*>(w.save);
        auto* remove = form->findChild<QWidget*>(w.remove);
        QVERIFY(list && number && box && save && remove);

        QVERIFY(tabTo(list));
        QTest::keyClick(list, Qt::Key_Home);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(number->text(), w.keys[0]);
        QCOMPARE(box->text(), w.values[0]);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(number->text(), w.keys[1]);
        QCOMPARE(box->text(), w.values[1]);
        QTest::keyClick(list, Qt::Key_Space);
        QCOMPARE(number->text(), w.keys[1]);
        QCOMPARE(box->text(), w.values[1]);

        // Changed and saved, going on with another record.
        QVERIFY(tabTo(box));
        QTest::keyClicks(box, QStringLiteral("27"));
        QVERIFY(tabTo(save));
        m_messages->answer(ui::Answer::Yes);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(stored(w.keys[1]), QStringLiteral("27"));
        QCOMPARE(stored(w.keys[0]), w.values[0]);

        // Chosen again and deleted, the deletion confirmed.
        // The list is read again in the store's order, which may have changed.
        QVERIFY(tabTo(list));
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = formdriver::row(list, w.keys[1]); i > 0; --i)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(number->text(), w.keys[1]);
        QVERIFY(tabTo(remove));
        m_messages->answer(ui::Answer::Yes);
        m_messages->answer(ui::Answer::Yes);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(stored(w.keys[1]), QStringLiteral("(gone)"));
        QCOMPARE(stored(w.keys[0]), w.values[0]);
        for (const ui::Message& message : m_messages->shown())
            QVERIFY2(message.icon != ui::Icon::Critical && message.icon != ui::Icon::Exclamation,
                     qPrintable(message.text));
        QCOMPARE(mouse.count(), 0);
    }

    // What a screen reader reads of every list, each cell and its heading, is one object a
    // place, which reads what the place shows, after a sort too; they go with their window,
    // so that none is left registered once it has closed.
    void aReadersCellsGoWithTheirWindow_data() { aRowChosenByTheKeysIsSavedAndDeleted_data(); }
    void aReadersCellsGoWithTheirWindow() {
        QFETCH(int, window);
        const ListWindow& w = listWindows()[window];
        m_folder->query(QStringLiteral("DELETE FROM %1;").arg(QLatin1String(w.table)));
        for (int i = 0; i < 2; ++i) w.store(*m_folder, w.keys[i], w.values[i]);
        QVERIFY(openMain());
        menuItem(*m_main, w.item)->trigger();
        QMdiSubWindow* sub = childWindow(*m_main, w.form);
        QVERIFY(sub);
        const QPointer<QWidget> form = sub->widget();
        auto* list = form->findChild<QAbstractItemView*>(w.list);
        QVERIFY(list);
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(list);
        QAccessibleTableInterface* table = reader ? reader->tableInterface() : nullptr;
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 2);
        const QAbstractItemModel* model = list->model();
        QList<QAccessible::Id> read;
        const auto readEveryCell = [&] {
            for (int row = 0; row < table->rowCount(); ++row) {
                for (int column = 0; column < table->columnCount(); ++column) {
                    QAccessibleInterface* cell = table->cellAt(row, column);
                    QVERIFY(cell && cell->tableCellInterface());
                    QCOMPARE(table->cellAt(row, column), cell);
                    QCOMPARE(cell->text(QAccessible::Name),
                             model->index(row, column).data().toString());
                    const QList<QAccessibleInterface*> headings =
                        cell->tableCellInterface()->columnHeaderCells();
                    QCOMPARE(headings.size(), 1);
                    QCOMPARE(headings.first(), reader->child(column));
                    QCOMPARE(headings.first()->text(QAccessible::Name),
                             model->headerData(column, Qt::Horizontal).toString());
                    read << QAccessible::uniqueId(cell) << QAccessible::uniqueId(headings.first());
                }
            }
        };
        readEveryCell();
        if (QTest::currentTestFailed()) return;
        const QString first = model->index(0, 0).data().toString();
        formdriver::clickHeader(list, 0);
        QCOMPARE_NE(model->index(0, 0).data().toString(), first);
        readEveryCell();
        if (QTest::currentTestFailed()) return;

        sub->close();
        QTRY_VERIFY(!form);
        // Not asked anything: a place left behind may stand for a list that is gone.
        int left = 0;
        for (const QAccessible::Id id : std::as_const(read))
            left += QAccessible::accessibleInterface(id) ? 1 : 0;
        QCOMPARE(left, 0);
    }

    // Ctrl+F4 and Ctrl+W close the active child window, each record window and a report,
    // through its own close as its Exit does; the window behind it stays open. So on every
    // desktop, whatever keys its Close binding holds, and with none.
    void theKeysCloseEveryChildWindow_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<bool>("desktopKeys");
        QList<std::pair<const char*, const char*>> windows = kRecordWindows;
        windows.append(std::pair<const char*, const char*>{"mnuReportsWeatherDiary", "rptWeather"});
        for (const QKeySequence& keys :
             {QKeySequence(Qt::CTRL | Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_W)})
            for (const auto& [item, name] : windows)
                for (const bool desktopKeys : {true, false})
                    QTest::addRow("%s, %s%s", name, qPrintable(keys.toString()),
                                  desktopKeys ? "" : ", no desktop keys")
                        << item << name << keys << desktopKeys;
    }
    void theKeysCloseEveryChildWindow() {
        QFETCH(QString, item);
        QFETCH(QString, name);
        QFETCH(QKeySequence, keys);
        QFETCH(bool, desktopKeys);
        QVERIFY(openMain());
        menuItem(*m_main, "mnuReportsSupplierList")->trigger();
        menuItem(*m_main, item)->trigger();
        QMdiSubWindow* sub = childWindow(*m_main, name);
        QVERIFY(sub);
        QCOMPARE(m_main->mdiArea()->activeSubWindow(), sub);
        QVERIFY(sub->isAncestorOf(QApplication::focusWidget()));
        // As on a desktop whose Close binding holds neither key.
        if (!desktopKeys)
            for (QAction* action : sub->systemMenu()->actions()) action->setShortcuts({});
        QPointer<QWidget> form = sub->widget();
        const EventCount closes({QEvent::Close}, form);
        QTest::keySequence(static_cast<QWidget*>(nullptr), keys);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!form);
        QCOMPARE(closes.count(), 1);
        QVERIFY(!childWindow(*m_main, name));
        QVERIFY(childWindow(*m_main, QStringLiteral("rptSuppliers")));
        QCOMPARE(m_messages->texts(), QStringList());
    }

    // Every access key of every record window, with the focus in each of its panels and the
    // main window's menu bar there: the button with the key in the focus's panel is
    // pressed, else the one outside every panel; a button in another panel never is (the
    // key then opens the menu with its letter, if any). With the focus outside every panel,
    // a key that buttons in panels have takes the focus to one of them and presses nothing.
    void accessKeysPressTheButtonOfThePanelInUse_data() {
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("key");
        const QMap<QString, QStringList> keys{
            {"frmAddSeedChem", {"Alt+S", "Alt+C"}},
            {"frmEditSeedChem", {"Alt+S", "Alt+C", "Alt+D"}},
            {"frmAddExpenses", {"Alt+S", "Alt+C", "Alt+X"}},
            {"frmEditExpenses", {"Alt+S", "Alt+D", "Alt+C", "Alt+X"}},
            {"frmSupplier", {"Alt+S", "Alt+C", "Alt+U", "Alt+D"}},
            {"frmAddWeather", {"Alt+S", "Alt+C", "Alt+X"}},
            {"frmEditWeather", {"Alt+S", "Alt+C", "Alt+D", "Alt+X"}},
            {"frmEditOwner", {"Alt+S", "Alt+X"}},
        };
        for (int i = 0; i < kPanelFocus.size(); ++i)
            for (const QString& key : keys.value(kPanelFocus[i].form))
                QTest::addRow("%s, %s, %s", kPanelFocus[i].form, kPanelFocus[i].control,
                              qPrintable(key))
                    << i << key;
    }
    void accessKeysPressTheButtonOfThePanelInUse() {
        QFETCH(int, place);
        QFETCH(QString, key);
        const PanelFocus& at = kPanelFocus[place];
        QVERIFY(openMain());
        QVERIFY(m_main->menuBar()->isVisible());
        menuItem(*m_main, at.item)->trigger();
        QMdiSubWindow* sub = childWindow(*m_main, at.form);
        QVERIFY(sub);
        QWidget* form = sub->widget();
        // Every key the table names is one of the window's, and the window has no other.
        const QMap<QString, QList<QAbstractButton*>> keyed = buttonsByKey(form);
        QVERIFY2(keyed.contains(key), qPrintable(QStringList(keyed.keys()).join(", ")));
        const QList<QAbstractButton*> owners = keyed.value(key);
        const QString focusPanel = at.panel ? QString::fromLatin1(at.panel) : QString();
        // The key's own controls: those of the panel that holds the focus, else those
        // outside every panel. From outside every panel, those in panels only take the focus.
        QList<QAbstractButton*> own;
        for (QAbstractButton* button : owners)
            if (panelOf(form, button) == focusPanel) own << button;
        if (own.isEmpty() && at.panel)
            for (QAbstractButton* button : owners)
                if (panelOf(form, button).isEmpty()) own << button;
        const QString pressedAlone = own.size() == 1 && (at.panel || owners.size() == 1)
                                         ? own.first()->objectName()
                                         : QString();
        const QList<QAbstractButton*> focused = at.panel ? own : owners;
        const QString menu =
            focused.isEmpty() ? menuWithKey(*m_main, QKeySequence(key)) : QString();

        QStringList pressed;
        for (QAbstractButton* button : form->findChildren<QAbstractButton*>())
            connect(button, &QAbstractButton::clicked, this,
                    [&pressed, name = button->objectName()] { pressed << name; });
        auto* control = formdriver::control<QWidget>(form, QString::fromLatin1(at.control));
        control->setFocus(Qt::TabFocusReason);
        QVERIFY(control->hasFocus());
        m_messages->answer(ui::Answer::No);
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(key));
        if (!pressedAlone.isEmpty()) {
            QVERIFY(!QApplication::activePopupWidget());
            // An access key clicks its button a moment later, as a click shows.
            QTRY_COMPARE(pressed, QStringList{pressedAlone});
            return;
        }
        QWidget* popup = QApplication::activePopupWidget();
        QCOMPARE(popup ? popup->objectName() : QString(), menu);
        if (popup) popup->close();
        QWidget* focus = QApplication::focusWidget();
        if (focused.isEmpty())
            // No control is the key's: the focus stays where it was.
            QCOMPARE(controlOf(focus), control);
        else
            // Several, or one in a panel the focus is outside: the focus goes to one of
            // them, and nothing is pressed.
            QVERIFY2(focused.contains(qobject_cast<QAbstractButton*>(focus)),
                     qPrintable(described(focus)));
        QTest::qWait(150);
        QCOMPARE(pressed, QStringList());
        QCOMPARE(m_messages->texts(), QStringList());
    }

    // Alt+S from outside the three panels of the seeding, chemical and fertilizer form,
    // pressed again and again: the focus goes to each panel's Save in turn and round again,
    // and none is pressed.
    void aSharedKeyGoesThroughItsControlsInTurn() {
        QVERIFY(openMain());
        menuItem(*m_main, "mnuFileSeedChemicals")->trigger();
        QMdiSubWindow* sub = childWindow(*m_main, "frmAddSeedChem");
        QVERIFY(sub);
        QWidget* form = sub->widget();
        QStringList pressed;
        for (QAbstractButton* button : form->findChildren<QAbstractButton*>())
            connect(button, &QAbstractButton::clicked, this,
                    [&pressed, name = button->objectName()] { pressed << name; });
        formdriver::control<QWidget>(form, "cmdExit")->setFocus(Qt::TabFocusReason);
        QStringList reached;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
            reached << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(reached,
                 (QStringList{"cmdSaveSeed", "cmdSaveChem", "cmdSaveFert", "cmdSaveSeed"}));
        QTest::qWait(150);
        QCOMPARE(pressed, QStringList());
        QCOMPARE(m_messages->texts(), QStringList());
        QVERIFY(!QApplication::activePopupWidget());
        // Once the focus is moved otherwise, the key presses the Save of its panel.
        formdriver::control<QWidget>(form, "txtChem(0)")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(pressed, QStringList{"cmdSaveChem"});
    }

    // The supplier window's Update by Alt+U, which the Utilities menu's title also marks:
    // from the edit half the supplier is updated; from the add half, which has no Update,
    // Alt+U opens the Utilities menu and stores nothing, whether a supplier is chosen or
    // not. Alt+U where no control has it, Alt released and then U, and F10 go to the menu
    // bar.
    void altUUpdatesASupplierAndTheMenusStayReachable() {
        m_folder->query(QStringLiteral("DELETE FROM tblSupplier;"));
        storeSupplier(*m_folder, QStringLiteral("S-1"), QStringLiteral("Prairie Seed Co"));
        QVERIFY(openMain());
        menuItem(*m_main, "mnuUtilsSuppliers")->trigger();
        QMdiSubWindow* sub = childWindow(*m_main, "frmSupplier");
        QVERIFY(sub);
        QWidget* form = sub->widget();
        const auto expectMenu = [](const char* name) {
            QWidget* popup = QApplication::activePopupWidget();
            QVERIFY2(popup && popup->objectName() == QLatin1String(name),
                     popup ? qPrintable(popup->objectName()) : "no menu open");
            popup->close();
        };
        const auto storedCity = [this] {
            return m_folder
                ->query(QStringLiteral("SELECT City FROM tblSupplier WHERE SupplierID = 'S-1';"))
                .valueAt(0)
                .toString();
        };
        auto* addCity = formdriver::control<QLineEdit>(form, "txtAdd(2)");
        const auto altUInTheAddHalf = [&] {
            QApplication::setActiveWindow(m_main.get());
            addCity->setFocus(Qt::TabFocusReason);
            formdriver::type(addCity, QStringLiteral("Velva"));
            QTest::keyClick(addCity, Qt::Key_U, Qt::AltModifier);
            expectMenu("mnuUtils");
            QTest::qWait(150);
            QCOMPARE(m_messages->texts(), QStringList());
            QCOMPARE(storedCity(), QStringLiteral("Minot"));
        };
        altUInTheAddHalf();
        if (QTest::currentTestFailed()) return;

        auto* list = formdriver::control<QAbstractItemView>(form, "lvSupplier");
        list->setFocus(Qt::TabFocusReason);
        QTest::keyClick(list, Qt::Key_Home);
        QTest::keyClick(list, Qt::Key_Return);
        auto* city = formdriver::control<QLineEdit>(form, "txtEdit(2)");
        city->setFocus(Qt::TabFocusReason);
        formdriver::type(city, QStringLiteral("Rugby"));
        // The edit half's change, not saved, stays unsaved.
        altUInTheAddHalf();
        if (QTest::currentTestFailed()) return;
        QCOMPARE(city->text(), QStringLiteral("Rugby"));

        QApplication::setActiveWindow(m_main.get());
        city->setFocus(Qt::TabFocusReason);
        m_messages->answer(ui::Answer::Yes);
        QTest::keyClick(city, Qt::Key_U, Qt::AltModifier);
        QVERIFY(!QApplication::activePopupWidget());
        QTRY_VERIFY(!m_messages->texts().isEmpty());
        QVERIFY2(
            m_messages->texts().first().startsWith(QStringLiteral("Supplier Record Updated! ")),
            qPrintable(m_messages->texts().join(" | ")));
        db::ResultSet rows = m_folder->query(
            QStringLiteral("SELECT City FROM tblSupplier WHERE SupplierID = 'S-1';"));
        QVERIFY(!rows.isEmpty());
        QCOMPARE(rows.valueAt(0).toString(), QStringLiteral("Rugby"));

        // The menus by Alt released, then the letter.
        QApplication::setActiveWindow(m_main.get());
        city->setFocus(Qt::TabFocusReason);
        QTest::keyClick(city, Qt::Key_Alt);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_U);
        expectMenu("mnuUtils");
        city->setFocus(Qt::TabFocusReason);
        QTest::keyClick(city, Qt::Key_F10);
        expectMenu("mnuFile");
        // A letter no control of the window has.
        city->setFocus(Qt::TabFocusReason);
        QTest::keyClick(city, Qt::Key_R, Qt::AltModifier);
        expectMenu("mnuReports");
    }

    // Each kind of child window closed each way it closes, with another child open and
    // alone: the focus goes to the other child, else to the main window's client area, and
    // what holds it is named.
    void theFocusAfterEveryCloseIsOnANamedControl_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("another");
        QList<std::pair<const char*, const char*>> windows = kRecordWindows;
        windows.append(std::pair<const char*, const char*>{"mnuReportsWeatherDiary", "rptWeather"});
        // The window's own close button where it has one, and the No of "edit another?".
        const QSet<QString> withExit{"frmAddSeedChem",  "frmEditSeedChem", "frmAddExpenses",
                                     "frmEditExpenses", "frmSupplier",     "frmAddWeather",
                                     "frmEditWeather",  "frmEditOwner"};
        const QSet<QString> closedByNo{"frmEditExpenses", "frmSupplier", "frmEditWeather"};
        for (const auto& [item, name] : windows) {
            QStringList ways{"Ctrl+F4", "Ctrl+W", "Close"};
            if (withExit.contains(name)) ways << "cmdExit";
            if (closedByNo.contains(name)) ways << "No";
            for (const QString& way : ways)
                for (const bool another : {true, false})
                    QTest::addRow("%s, %s%s", name, qPrintable(way),
                                  another ? ", another open" : "")
                        << item << name << way << another;
        }
    }
    void theFocusAfterEveryCloseIsOnANamedControl() {
        QFETCH(QString, item);
        QFETCH(QString, name);
        QFETCH(QString, way);
        QFETCH(bool, another);
        const auto w = std::find_if(listWindows().begin(), listWindows().end(),
                                    [&](const ListWindow& l) { return name == l.form; });
        if (way == "No") {
            // Records the window saves as they are.
            QVERIFY(w != listWindows().end());
            m_folder->query(QStringLiteral("DELETE FROM %1;").arg(QLatin1String(w->table)));
            for (int i = 0; i < 2; ++i) w->store(*m_folder, w->keys[i], w->values[i]);
        }
        QVERIFY(openMain());
        if (another) menuItem(*m_main, "mnuReportsSupplierList")->trigger();
        menuItem(*m_main, item)->trigger();
        QMdiSubWindow* sub = childWindow(*m_main, name);
        QVERIFY(sub);
        QVERIFY(sub->isAncestorOf(QApplication::focusWidget()));
        QPointer<QWidget> form = sub->widget();
        if (way == "Close") {
            // The sub-window's own Close, as its close button and its menu give it.
            sub->close();
        } else if (way == "cmdExit") {
            QVERIFY(tabTo(formdriver::control<QWidget>(form, "cmdExit")));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        } else if (way == "No") {
            // A stored record chosen by the keys, saved, and no other edited.
            auto* list = formdriver::control<QWidget>(form, QString::fromLatin1(w->list));
            QVERIFY(tabTo(list));
            QTest::keyClick(list, Qt::Key_Home);
            QTest::keyClick(list, Qt::Key_Return);
            QVERIFY(tabTo(formdriver::control<QWidget>(form, QString::fromLatin1(w->save))));
            m_messages->answer(ui::Answer::No);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QVERIFY2(m_messages->shown().size() == 1 &&
                         m_messages->shown().first().icon == ui::Icon::Question,
                     qPrintable(m_messages->texts().join(" | ")));
        } else {
            QTest::keySequence(QApplication::focusWidget(), QKeySequence(way));
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!form);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QVERIFY2(!qobject_cast<QMdiSubWindow*>(focus), qPrintable(described(focus)));
        if (another) {
            QMdiSubWindow* other = childWindow(*m_main, QStringLiteral("rptSuppliers"));
            QCOMPARE(m_main->mdiArea()->activeSubWindow(), other);
            QVERIFY2(other->isAncestorOf(focus), qPrintable(described(focus)));
        } else {
            QCOMPARE(focus, static_cast<QWidget*>(m_main->mdiArea()));
        }
        QStringList unnamed = unnamedFocusObjects(m_main.get());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
    }

    // The next child in the Window menu's order takes the focus when the active one closes,
    // not the one active before it.
    void theNextChildInTheWindowMenuTakesTheFocus() {
        QVERIFY(openMain());
        menuItem(*m_main, "mnuFileAddExpenses")->trigger();
        menuItem(*m_main, "mnuFileAddWeather")->trigger();
        menuItem(*m_main, "mnuFileSuppliers")->trigger();
        QMdiArea* area = m_main->mdiArea();
        QMdiSubWindow* expenses = childWindow(*m_main, "frmAddExpenses");
        QMdiSubWindow* weather = childWindow(*m_main, "frmAddWeather");
        area->setActiveSubWindow(expenses);
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(Qt::CTRL | Qt::Key_F4));
        QCOMPARE(area->activeSubWindow(), weather);
        QVERIFY(weather->isAncestorOf(QApplication::focusWidget()));
    }

    // The Window menu's list numbers its windows, and a number chooses one; Ctrl+Tab goes
    // through every child window in that order and Ctrl+Shift+Tab back.
    void theWindowMenuNumbersItsWindowsAndCtrlTabGoesThroughThem() {
        QVERIFY(openMain());
        menuItem(*m_main, "mnuReportsSupplierList")->trigger();
        menuItem(*m_main, "mnuFileAddExpenses")->trigger();
        menuItem(*m_main, "mnuFileAddWeather")->trigger();
        QMdiArea* area = m_main->mdiArea();
        const QList<QMdiSubWindow*> windows = area->subWindowList(QMdiArea::CreationOrder);
        QCOMPARE(windows.size(), 3);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QStringLiteral("mnuWindow"));
        QStringList listed;
        for (QAction* action : menu->actions())
            if (action->isCheckable()) listed << action->text();
        QStringList expected;
        for (int i = 0; i < windows.size(); ++i)
            expected << QStringLiteral("&%1 %2").arg(i + 1).arg(windows[i]->windowTitle());
        QCOMPARE(listed, expected);
        QTest::keyClick(menu, Qt::Key_2);
        QTRY_COMPARE(area->activeSubWindow(), windows[1]);
        QVERIFY(windows[1]->isAncestorOf(QApplication::focusWidget()));

        for (const int step : {1, -1}) {
            QList<QMdiSubWindow*> visited;
            for (int i = 0; i < 4; ++i) {
                QTest::keyClick(
                    QApplication::focusWidget(), Qt::Key_Tab,
                    step > 0 ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
                visited << area->activeSubWindow();
                QVERIFY(visited.last()->isAncestorOf(QApplication::focusWidget()));
            }
            const qsizetype from = windows.indexOf(visited.first()) - step;
            for (int i = 0; i < 4; ++i)
                QCOMPARE(visited[i], windows[(from + step * (i + 1) + 3 * 4) % 3]);
        }
    }

    // With the main window smaller than a record window, the client area scrolls to it.
    void aWindowLargerThanTheAreaIsReachedByScrolling() {
        QVERIFY(openMain());
        m_main->showNormal();
        m_main->resize(952, 563);
        menuItem(*m_main, "mnuFileSeedChemicals")->trigger();
        QMdiSubWindow* sub = childWindow(*m_main, "frmAddSeedChem");
        QVERIFY(sub);
        QMdiArea* area = m_main->mdiArea();
        QVERIFY2(sub->width() > area->viewport()->width(),
                 qPrintable(
                     QStringLiteral("%1 in %2").arg(sub->width()).arg(area->viewport()->width())));
        QScrollBar* across = area->horizontalScrollBar();
        QTRY_VERIFY(across->isVisible());
        across->setValue(across->maximum());
        QTRY_VERIFY(sub->geometry().right() <= area->viewport()->width());
        QVERIFY(sub->geometry().left() < 0);
    }

    // The unit options of each field panel come to a screen reader in the order they are
    // seen: the quantity's after its box, the per-acre ones after the quantity's.
    void theUnitOptionsAreReadInTheOrderTheyStand_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("kind");
        for (const auto& [item, form] : {std::pair{"mnuFileSeedChemicals", "frmAddSeedChem"},
                                         std::pair{"mnuUtilsEditSeedChemFert", "frmEditSeedChem"}})
            for (const char* kind : {"Seed", "Chem", "Fert"})
                QTest::addRow("%s, %s", form, kind) << item << form << kind;
    }
    void theUnitOptionsAreReadInTheOrderTheyStand() {
        QFETCH(QString, item);
        QFETCH(QString, form);
        QFETCH(QString, kind);
        QVERIFY(openMain());
        menuItem(*m_main, item)->trigger();
        QMdiSubWindow* sub = childWindow(*m_main, form);
        QVERIFY(sub);
        auto* panel = formdriver::control<QWidget>(sub, "fra" + kind);
        // The panel's accessible objects, depth first, by object name.
        QStringList order;
        const std::function<void(QAccessibleInterface*)> read = [&](QAccessibleInterface* node) {
            for (int i = 0; i < node->childCount(); ++i) {
                QAccessibleInterface* child = node->child(i);
                if (!child) continue;
                if (child->object()) order << child->object()->objectName();
                read(child);
            }
        };
        read(QAccessible::queryAccessibleInterface(panel));
        const auto at = [&](const QString& name) {
            const qsizetype place = order.indexOf(name);
            if (place < 0) qFatal("%s not read", qPrintable(name));
            return place;
        };
        const QString txt = "txt" + kind;
        const auto box = [&](int index) {
            return at(QStringLiteral("%1(%2)").arg(txt).arg(index));
        };
        QList<qsizetype> quantityUnits;
        QList<qsizetype> rateUnits;
        for (const QString& name : order) {
            if (name.startsWith("opt" + kind + "Rate("))
                rateUnits << at(name);
            else if (name.startsWith("opt" + kind + "("))
                quantityUnits << at(name);
        }
        QVERIFY(!quantityUnits.isEmpty());
        for (const qsizetype unit : quantityUnits) {
            QVERIFY2(unit > box(3) && unit < box(4), qPrintable(order.join(", ")));
        }
        for (const qsizetype unit : rateUnits) {
            QVERIFY2(unit > quantityUnits.last() && unit > box(5) && unit < box(7),
                     qPrintable(order.join(", ")));
        }
        QCOMPARE(rateUnits.isEmpty(), kind == "Seed");
    }

    // A message box and the Save as PDF dialog, closed, give the focus back to the control
    // that had it, its window active again.
    void theFocusComesBackAfterADialog() {
        QVERIFY(openMain());
        menuItem(*m_main, "mnuFileAddWeather")->trigger();
        QMdiSubWindow* sub = childWindow(*m_main, "frmAddWeather");
        QVERIFY(sub);
        auto* box = formdriver::control<QLineEdit>(sub, "txtBox(2)");
        box->setFocus(Qt::TabFocusReason);
        m_messages.reset();  // a real box
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                QTest::keyClick(modal, Qt::Key_Return);
        });
        answer.start(20);
        ui::exclamation(QStringLiteral("A box"));
        answer.stop();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
        QVERIFY(m_main->isActiveWindow());
    }

    // The preview by keys: Tab goes through its controls in the order they stand and the
    // page view, and back; Home and End go to the first and the last page from each, but
    // in the page box, where they move its cursor; Save as PDF opens by Ctrl+S and Alt+P;
    // the zoom box is named and labelled "Zoom", and Alt+Z goes to it.
    void thePreviewByKeys() {
        testsupport::storeSeedRecords(*m_folder, 80, QStringLiteral("Corn"));
        QVERIFY(openMain());
        menuItem(*m_main, "mnuReportsSeed")->trigger();
        QMdiSubWindow* sub = childWindow(*m_main, "rptSeedPlant");
        QVERIFY(sub);
        auto* preview = sub->findChild<report::Preview*>();
        QVERIFY(preview);
        QWidget* view = preview->findChild<QWidget*>("preview");
        QCOMPARE(QApplication::focusWidget(), view);
        QTest::keyClick(view, Qt::Key_PageDown);  // First and Previous take the focus then
        QCOMPARE(preview->currentPage(), 2);
        const QStringList order{"cmdFirstPage", "cmdPreviousPage", "txtPage",
                                "cmdNextPage",  "cmdLastPage",     "cboZoom",
                                "cmdPrint",     "cmdSavePdf",      "preview"};
        QStringList walked;
        for (const QString& expected : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
            Q_UNUSED(expected);
        }
        QCOMPARE(walked, order);
        walked.clear();
        for (int i = 0; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            walked.prepend(QApplication::focusWidget()->objectName());
        }
        QCOMPARE(walked, QStringList(order.mid(order.size() - 1) + order.mid(0, order.size() - 1)));

        const int last = preview->document().pageCount();
        for (const QString& name : order) {
            auto* control = preview->findChild<QWidget*>(name);
            preview->setCurrentPage(3);
            control->setFocus(Qt::TabFocusReason);
            QTest::keyClick(control, Qt::Key_End);
            QCOMPARE(preview->currentPage(), name == "txtPage" ? 3 : last);
            QTest::keyClick(control, Qt::Key_Home);
            QCOMPARE(preview->currentPage(), name == "txtPage" ? 3 : 1);
        }

        auto* zoom = preview->findChild<QComboBox*>("cboZoom");
        QCOMPARE(zoom->accessibleName(), QStringLiteral("Zoom"));
        QStringList labels;
        for (const auto& [other, relation] :
             QAccessible::queryAccessibleInterface(zoom)->relations(QAccessible::Label))
            labels << other->text(QAccessible::Name);
        QCOMPARE(labels, QStringList{"Zoom:"});
        view->setFocus(Qt::TabFocusReason);
        QTest::keyClick(view, Qt::Key_Z, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), zoom);

        QCOMPARE(preview->findChild<QToolButton*>("cmdSavePdf")->text(),
                 QStringLiteral("Save as &PDF..."));
        for (const QKeySequence& keys :
             {QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::ALT | Qt::Key_P)}) {
            view->setFocus(Qt::TabFocusReason);
            // An access key clicks its button a moment later, as a click shows.
            QString asked;
            QTimer watch;
            connect(&watch, &QTimer::timeout, this, [&asked] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                if (!dialog) return;
                asked = dialog->windowTitle();
                dialog->reject();
            });
            watch.start(10);
            QTest::keySequence(view, keys);
            QTRY_VERIFY2(asked == QStringLiteral("Save as PDF"), qPrintable(keys.toString()));
            // Cancelled, the dialog gives the focus back, its window active again.
            QTRY_COMPARE(QApplication::focusWidget(), view);
            QVERIFY(m_main->isActiveWindow());
        }
        QCOMPARE(m_messages->texts(), QStringList());
    }

    void tabInTheFirstUseFormAndAbout_data() {
        QTest::addColumn<bool>("about");
        QTest::newRow("frmAddOwner") << false;
        QTest::newRow("frmAbout") << true;
    }
    void tabInTheFirstUseFormAndAbout() {
        QFETCH(bool, about);
        std::unique_ptr<QDialog> box;
        if (about)
            box = std::make_unique<frmAbout>();
        else
            box = std::make_unique<frmAddOwner>();
        box->show();
        QApplication::setActiveWindow(box.get());
        QVERIFY(QTest::qWaitForWindowActive(box.get()));
        expectTabWalk(box.get());
    }
};

QTEST_MAIN(KeyboardAccessTest)
#include "test_keyboard_access.moc"
