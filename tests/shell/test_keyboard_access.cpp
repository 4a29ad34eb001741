#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <QtTest>
#include <memory>

#include "reports/ReportWindow.h"
#include "shell/frmAbout.h"
#include "shell/frmAddOwner.h"
#include "shell/frmMain.h"
#include "tests/support/ReportFixture.h"
#include "tests/support/ScriptedMessages.h"
#include "windowkit/modGlobal.h"

using testsupport::ScriptedMessages;

namespace {

QAction* menuItem(const frmMain& window, const QString& name) {
    auto* action = window.findChild<QAction*>(name);
    if (!action) qFatal("no menu item %s", qPrintable(name));
    return action;
}

void storeOwner(const testsupport::ProgramFolder& folder) {
    folder.query(QStringLiteral("INSERT INTO tblOwner (OwnerID, LName, FName, Address, City, "
                                "State, Zip, Email, FullName, FarmName) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
                 {QStringLiteral("F-1"), QStringLiteral("Hollis"), QStringLiteral("Marta"),
                  QStringLiteral("4 Mill Lane"), QStringLiteral("Ashby"), QStringLiteral("NE"),
                  QStringLiteral("68001"), QStringLiteral("marta@example.org"),
                  QStringLiteral("Marta Hollis"), testsupport::kReportFarm});
}

// The record windows by the menu item that opens each, and the reports' items.
const QList<std::pair<const char*, const char*>> kRecordWindows{
    {"mnuFileSeedChemicals", "frmAddSeedChem"}, {"mnuUtilsEditSeedChemFert", "frmEditSeedChem"},
    {"mnuFileAddExpenses", "frmAddExpenses"},   {"mnuUtilsEditExpenses", "frmEditExpenses"},
    {"mnuFileSuppliers", "frmSupplier"},        {"mnuFileAddWeather", "frmAddWeather"},
    {"mnuUtilsEditWeather", "frmEditWeather"},  {"mnuUtilsEditFarmProfile", "frmEditOwner"},
};
const QList<std::pair<const char*, const char*>> kReports{
    {"mnuReportsSeed", "rptSeedPlant"},
    {"mnuReportsSeedByCrop", "rptSeedByCrop"},
    {"mnuReportsChemical", "rptChem"},
    {"mnuReportsChemByCrop", "rptChemByCrop"},
    {"mnuReportsFertilizer", "rptFert"},
    {"mnuReportsFertByCrop", "rptFertByCrop"},
    {"mnuReportsExpenses", "rptExpenses"},
    {"mnuReportsExpensesByCrop", "rptExpByCrop"},
    {"mnuReportsSupplierList", "rptSuppliers"},
    {"mnuReportsSuppliersTelephoneList", "rptAddressBook"},
    {"mnuReportsWeatherDiary", "rptWeather"},
};

QMdiSubWindow* childWindow(const frmMain& window, const QString& name) {
    for (QMdiSubWindow* sub : window.mdiArea()->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == name) return sub;
    return nullptr;
}

// The control that a focus widget belongs to: an editable combo box or a date picker for
// its inner line edit.
QWidget* controlOf(QWidget* widget) {
    while (widget && widget->parentWidget() &&
           (qobject_cast<QComboBox*>(widget->parentWidget()) ||
            qobject_cast<QAbstractSpinBox*>(widget->parentWidget())))
        widget = widget->parentWidget();
    return widget;
}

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

// What a screen reader is told has the focus: the focus widget and every widget whose
// focus goes to it, each as its accessible name; an unnamed one as its class and name.
QStringList unnamedFocusObjects(QWidget* window) {
    QStringList unnamed;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        if (!widget->hasFocus()) continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        // The inner line edit of a spin box has none: the box speaks for it.
        if (!accessible) continue;
        if (accessible->text(QAccessible::Name).trimmed().isEmpty()) unnamed << described(widget);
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
        const QList<QWidget*> forward = walk(Qt::Key_Tab, unnamed, window);
        QList<QWidget*> backward = walk(Qt::Key_Backtab, unnamed, window);
        QVERIFY2(!forward.contains(nullptr), qPrintable(names(forward).join(", ")));
        QSet<QWidget*> reached;
        for (QWidget* stop : forward) {
            QVERIFY2(window->isAncestorOf(stop), qPrintable(described(stop)));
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
        expectTabWalk(sub);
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
