// A desktop whose number settings differ from its language (LC_NUMERIC apart from LANG, or
// LANG apart from LC_MESSAGES or LANGUAGE): the lists write the user's marks and the reports
// English (United States) ones, whichever opens first, and the English fallback still reads.
// Qt reads the settings once, at the first locale it makes, so each case runs in a process
// of its own with its settings made before it starts.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest>

#include "platform/Figures.h"
#include "reports/ReportWindow.h"
#include "shell/frmMain.h"
#include "store/RecordLayouts.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ReportFixture.h"
#include "tests/support/ScriptedMessages.h"
#include "windowkit/Numbers.h"
#include "windowkit/modGlobal.h"

namespace {

constexpr char kChild[] = "--number-settings-child";

// The settings of one case and the locale whose marks its numbers take.
struct Settings {
    const char* name;
    QList<std::pair<const char*, const char*>> variables;
    const char* numbers;
};

const QList<Settings> kSettings{
    {"LANG en_US, LC_NUMERIC de_DE",
     {{"LANG", "en_US.UTF-8"}, {"LC_NUMERIC", "de_DE.UTF-8"}},
     "de_DE"},
    {"LANG en_US, LC_NUMERIC fr_FR",
     {{"LANG", "en_US.UTF-8"}, {"LC_NUMERIC", "fr_FR.UTF-8"}},
     "fr_FR"},
    {"LANG en_US, LC_NUMERIC de_CH",
     {{"LANG", "en_US.UTF-8"}, {"LC_NUMERIC", "de_CH.UTF-8"}},
     "de_CH"},
    {"LANG de_DE, LC_MESSAGES en_US",
     {{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}},
     "de_DE"},
    {"LANG de_DE, LANGUAGE en_US", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "en_US"}}, "de_DE"},
};

QWidget* shownWindow(const frmMain& window, const QString& name) {
    for (QMdiSubWindow* sub : window.mdiArea()->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == name) return sub->widget();
    return nullptr;
}

// What the child checks, in the order it is asked: a list then the reports, or the reports
// then a list.
class NumberSettingsChild : public QObject {
    Q_OBJECT

  public:
    explicit NumberSettingsChild(QString numbers) : m_numbers(std::move(numbers)) {}

  private slots:
    void initTestCase() {
        QCoreApplication::setApplicationName(QStringLiteral("Furrowmark"));
        m_folder = std::make_unique<testsupport::ReportFolder>();
        QVERIFY(m_folder->isValid());
        // The report folder sets en_US; the program runs in the desktop's locale.
        QLocale::setDefault(QLocale::system());
        modGlobal::setProgramEnd([] {});
        // The settings took: the user's numbers are the numeric locale's, not English.
        QCOMPARE(QLocale().toString(1234.5, 'f', 2), QLocale(m_numbers).toString(1234.5, 'f', 2));
        QVERIFY(QLocale().toString(1234.5, 'f', 2) != QLatin1String("1,234.50"));
    }
    void cleanupTestCase() { m_folder.reset(); }

    void listFirst() {
        ScriptedMessages messages;
        frmMain window;
        window.show();
        checkList(window);
        checkReports(window);
        checkReading();
        QCOMPARE(messages.texts(), QStringList());
    }
    void reportFirst() {
        ScriptedMessages messages;
        frmMain window;
        window.show();
        checkReports(window);
        checkList(window);
        checkReading();
        QCOMPARE(messages.texts(), QStringList());
    }

  private:
    using ScriptedMessages = testsupport::ScriptedMessages;

    void checkList(const frmMain& window) {
        formdriver::menuItem(&window, QStringLiteral("mnuUtilsEditSeedChemFert"))->trigger();
        const QWidget* form = shownWindow(window, QStringLiteral("frmEditSeedChem"));
        QVERIFY(form);
        const auto* list = formdriver::control<QAbstractItemView>(form, QStringLiteral("lvSeed"));
        const int row = formdriver::row(list, QStringLiteral("SID-1"));
        QVERIFY(row >= 0);
        QCOMPARE(formdriver::text(list, row, crop::ApplicationColumn::Cost),
                 QLocale(m_numbers).toString(1234.5, 'f', 2));
        QCOMPARE(formdriver::text(list, row, crop::ApplicationColumn::Rate),
                 QLocale(m_numbers).toString(2.5, 'f', 2));
    }

    void checkReports(const frmMain& window) {
        formdriver::menuItem(&window, QStringLiteral("mnuReportsSeedByCrop"))->trigger();
        const auto* seedingWindow = qobject_cast<reports::ReportWindow*>(
            shownWindow(window, QStringLiteral("rptSeedByCrop")));
        QVERIFY(seedingWindow);
        const report::Document seeding = seedingWindow->document();
        QVERIFY(seeding.textsOf(0, QStringLiteral("txtSeedCost"))
                    .contains(QStringLiteral("$1,234.50")));
        QVERIFY(
            seeding.textsOf(0, QStringLiteral("Function1")).contains(QStringLiteral("$1,314.50")));

        formdriver::menuItem(&window, QStringLiteral("mnuReportsWeatherDiary"))->trigger();
        const auto* weatherWindow =
            qobject_cast<reports::ReportWindow*>(shownWindow(window, QStringLiteral("rptWeather")));
        QVERIFY(weatherWindow);
        const report::Document weather = weatherWindow->document();
        // 72.5 and 38.4 stored as typed in the C form, printed as whole numbers.
        QCOMPARE(weather.textsOf(0, QStringLiteral("txtHighTemp")),
                 (QStringList{"73", "55", "60"}));
        QCOMPARE(weather.textsOf(0, QStringLiteral("txtLowTemp")), (QStringList{"41", "-3", "38"}));
    }

    // The English fallback reads beside the user's own form.
    void checkReading() {
        QCOMPARE(numbers::amount(QStringLiteral("1.5")), std::optional<double>(1.5));
        QCOMPARE(numbers::amount(QStringLiteral("0.75")), std::optional<double>(0.75));
        QCOMPARE(numbers::amount(QStringLiteral("1,234.5")), std::optional<double>(1234.5));
        QCOMPARE(numbers::amount(QStringLiteral("$1,234.50")), std::optional<double>(1234.5));
        QCOMPARE(numbers::amount(QLocale().toString(1234.5, 'f', 2)),
                 std::optional<double>(1234.5));
    }

    QString m_numbers;
    std::unique_ptr<testsupport::ReportFolder> m_folder;
};

}  // namespace

class TestNumberSettings : public QObject {
    Q_OBJECT

  private slots:
    void listsAndReportsInTheirOwnMarks_data() {
        QTest::addColumn<int>("settings");
        QTest::addColumn<QString>("order");
        for (int i = 0; i < kSettings.size(); ++i)
            for (const char* order : {"listFirst", "reportFirst"})
                QTest::addRow("%s, %s", kSettings[i].name, order)
                    << i << QString::fromLatin1(order);
    }
    void listsAndReportsInTheirOwnMarks() {
        QFETCH(int, settings);
        QFETCH(QString, order);
        const Settings& chosen = kSettings[settings];
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable :
             {"LC_ALL", "LC_NUMERIC", "LC_MESSAGES", "LC_MONETARY", "LANG", "LANGUAGE"})
            environment.remove(QString::fromLatin1(variable));
        for (const auto& [variable, value] : chosen.variables)
            environment.insert(QString::fromLatin1(variable), QString::fromLatin1(value));
        testsupport::expectChildPasses(
            environment, {QString::fromLatin1(kChild), QString::fromLatin1(chosen.numbers), order});
    }
};

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 4 && arguments[1] == QLatin1String(kChild)) {
        NumberSettingsChild child(arguments[2]);
        return QTest::qExec(&child, QStringList{arguments[0], arguments[3]});
    }
    TestNumberSettings test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_number_settings.moc"
