/*
 * Qt Test cases for the splash screen, the about box and the helpers that open web pages and local
 * files. initTestCase replaces the shared pause clock with a fake one, so that time moves only
 * through m_nowMs and each sleep is counted in m_sleeps. It also replaces the URL opener with one
 * that records each URL in m_opened and reports success, so no real pause happens and no browser
 * starts. init gives each case a new WindowFolder and clears what the previous case recorded;
 * cleanup drops the folder. Each _data function supplies the rows for the test of the same name.
 */
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "platform/ui/DesktopOpener.h"
#include "shell/frmAbout.h"
#include "shell/frmSplash.h"
#include "tests/support/FormDriver.h"
#include "tests/support/WindowFolder.h"
#include "windowkit/modGlobal.h"

using testsupport::ProgramFolder;
using testsupport::WindowFolder;

namespace {

using formdriver::control;

// Writes the maker's home page into the folder's INI settings. The QSettings object writes it out
// when it goes out of scope, so call this before the about box is built and its button reads the
// setting.
void setHomePage(const ProgramFolder& folder, const QString& address) {
    QSettings settings(folder.settingsPath(), QSettings::IniFormat);
    settings.setValue(installation::kHomePageSetting, address);
}

}  // namespace

class TestSplashAbout : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void splashRunsBarInEightPauses_data();
    void splashRunsBarInEightPauses();
    void splashWithoutPicture();

    void aboutBoxShowsNameVersionAndText();
    void aboutBoxKeys();
    void makerButtonOpensSetting_data();
    void makerButtonOpensSetting();
    void openWebPageRefuses_data();
    void openWebPageRefuses();
    void openLocalFileRefuses();

  private:
    std::unique_ptr<WindowFolder> m_folder;
    // Every URL the fake opener received, in order. init clears it, so a case compares only its
    // own opens.
    QList<QUrl> m_opened;
    // The fake clock of the splash screen's pauses.
    qint64 m_nowMs = 0;
    // init resets this count, but not m_nowMs: each case that depends on the clock sets m_nowMs
    // itself.
    int m_sleeps = 0;
};

void TestSplashAbout::initTestCase() {
    QCoreApplication::setApplicationName(QStringLiteral("Furrowmark"));
    // The first function reports the current fake time and the second "sleeps" by advancing it.
    // Both capture this, which lives for the whole run.
    modGlobal::pauseClock() = {[this] { return m_nowMs; },
                               [this](int ms) {
                                   m_nowMs += ms;
                                   ++m_sleeps;
                               }};
    // The opener always succeeds, so the result of ui::openWebPage reflects only its own checks on
    // the URL.
    ui::setUrlOpener([this](const QUrl& url) {
        m_opened << url;
        return true;
    });
}

void TestSplashAbout::init() {
    m_folder = std::make_unique<WindowFolder>();
    QVERIFY(m_folder->isValid());
    m_opened.clear();
    m_sleeps = 0;
}

void TestSplashAbout::cleanup() { m_folder.reset(); }

// Start times on, inside and one millisecond before a whole second, to show that the waits align
// to second boundaries rather than to fixed lengths.
void TestSplashAbout::splashRunsBarInEightPauses_data() {
    QTest::addColumn<qint64>("startMs");
    QTest::newRow("at a whole second") << qint64(5000);
    QTest::newRow("mid-second") << qint64(5500);
    QTest::newRow("just before a second") << qint64(5999);
}

void TestSplashAbout::splashRunsBarInEightPauses() {
    QFETCH(qint64, startMs);
    m_nowMs = startMs;
    modGlobal::strFarmName = QStringLiteral("Ridge Farm");

    frmSplash splash;
    auto* bar = control<QProgressBar>(&splash, QStringLiteral("proBar"));
    QList<int> values;
    QList<qint64> setAt;
    // Notes each bar value together with the fake time at which it was set. The checks inside run
    // during Load, while the splash is still up.
    connect(bar, &QProgressBar::valueChanged, this, [&](int value) {
        values << value;
        setAt << m_nowMs;
        // Shown, with its texts, while the bar runs.
        QVERIFY(splash.isVisible());
        QVERIFY(bar->isVisible());
    });

    splash.Load();

    // Nine values from 0 to 16 in steps of 2: the first is set at once, and each later one after a
    // pause.
    QCOMPARE(values, (QList<int>{0, 2, 4, 6, 8, 10, 12, 14, 16}));
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 16);
    // Each step waits until the next whole second of the clock: eight pauses, and no
    // pause after the bar is full.
    for (int i = 1; i < setAt.size(); ++i) QCOMPARE(setAt[i] / 1000, setAt[i - 1] / 1000 + 1);
    // The clock stopped at the last value, so no sleep followed the full bar.
    QCOMPARE(m_nowMs, setAt.last());
    const qint64 total = m_nowMs - startMs;
    // Worked cases: from 5500 the values land at 5500, then 6000 through 13000, for 7500 ms in
    // total; from 5000 the total is 8000; from 5999 it is 7001. Every start therefore falls in
    // (7000, 8000].
    QVERIFY2(total > 7000 && total <= 8000, qPrintable(QString::number(total)));
    // Shows that the waits went through the fake clock's sleep rather than some other delay.
    QVERIFY(m_sleeps > 0);

    QCOMPARE(control<QLabel>(&splash, QStringLiteral("lblFarmName"))->text(),
             QStringLiteral("Ridge Farm"));
    QCOMPARE(control<QLabel>(&splash, QStringLiteral("lblProductName"))->text(),
             QStringLiteral("Furrowmark"));
    QCOMPARE(control<QLabel>(&splash, QStringLiteral("lblVersion"))->text(),
             QStringLiteral("Version: 4.2.2"));
    QCOMPARE(control<QLabel>(&splash, QStringLiteral("Label1"))->text(),
             QStringLiteral("Initializing..."));
    QVERIFY(!control<QLabel>(&splash, QStringLiteral("Image1"))->pixmap().isNull());
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(splash.palette().color(QPalette::Window), QColor(Qt::white));
    // The splash must not leave an override cursor behind after Load.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestSplashAbout::splashWithoutPicture() {
    // QVERIFY fails if the picture was not in the folder, so the case really runs without it.
    QVERIFY(QFile::remove(m_folder->filePath(QStringLiteral("images/fm-002.png"))));
    modGlobal::strFarmName.clear();
    m_nowMs = 0;

    frmSplash splash;
    splash.Load();

    QVERIFY(control<QLabel>(&splash, QStringLiteral("Image1"))->pixmap().isNull());
    QCOMPARE(control<QProgressBar>(&splash, QStringLiteral("proBar"))->value(), 16);
    QCOMPARE(control<QLabel>(&splash, QStringLiteral("lblVersion"))->text(),
             QStringLiteral("Version: 4.2.2"));
    QVERIFY(control<QLabel>(&splash, QStringLiteral("lblFarmName"))->text().isEmpty());
    // Starting at 0, each of the eight pauses ends on the next whole second: 8000.
    QCOMPARE(m_nowMs, 8000);
}

void TestSplashAbout::aboutBoxShowsNameVersionAndText() {
    frmAbout box;
    QCOMPARE(box.objectName(), QStringLiteral("frmAbout"));
    QCOMPARE(box.windowTitle(), QStringLiteral("About Furrowmark"));
    QVERIFY(!box.windowIcon().isNull());
    QCOMPARE(control<QLabel>(&box, QStringLiteral("Label1"))->text(), QStringLiteral("Furrowmark"));
    QCOMPARE(control<QLabel>(&box, QStringLiteral("lblVersion"))->text(),
             QStringLiteral("Version 4.2.2"));
    QCOMPARE(control<QPushButton>(&box, QStringLiteral("cmdQuillfen"))->text(),
             QStringLiteral("Quillfen"));
    auto* ok = control<QPushButton>(&box, QStringLiteral("cmdOK"));
    QCOMPARE(ok->text(), QStringLiteral("&OK"));
    // As the default button, OK is what Return activates; aboutBoxKeys depends on this.
    QVERIFY(ok->isDefault());

    auto* text = control<QTextBrowser>(&box, QStringLiteral("rtbox"));
    QVERIFY(text->isReadOnly());
    // The text browser follows no links itself, neither internal nor external.
    QVERIFY(!text->openLinks());
    QVERIFY(!text->openExternalLinks());
    QVERIFY2(text->toPlainText().contains(
                 QStringLiteral("Furrowmark keeps the records of a working farm")),
             qPrintable(text->toPlainText()));

    // No close box, minimize or maximize button.
    const Qt::WindowFlags flags = box.windowFlags();
    // CustomizeWindowHint is what lets the title bar show without the standard buttons.
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    // The focus starts on OK; Tab goes on to the maker's button, then the text box.
    box.show();
    // Focus is checked only once the window is active; before that focusWidget may still be null.
    QVERIFY(QTest::qWaitForWindowActive(&box));
    QCOMPARE(QApplication::focusWidget(), ok);
    QTest::keyClick(ok, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(),
             control<QPushButton>(&box, QStringLiteral("cmdQuillfen")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), text);
}

void TestSplashAbout::aboutBoxKeys() {
    frmAbout box;
    bool leftOpenByEscape = false;
    // A zero-delay timer fires only after exec below has entered the modal loop. Escape and a
    // close event are then sent, and neither must close the box; Return then accepts it.
    QTimer::singleShot(0, [&] {
        QVERIFY(QApplication::activeModalWidget() == &box);
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QCOMPARE(QApplication::focusWidget(), control<QPushButton>(&box, QStringLiteral("cmdOK")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QApplication::processEvents();
        QCloseEvent close;
        QApplication::sendEvent(&box, &close);
        leftOpenByEscape = box.isVisible();
        // The focus starts on OK, so Enter closes the box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    // Returns only after the Return key sent from inside the timer.
    const int result = box.exec();

    QVERIFY(leftOpenByEscape);
    QCOMPARE(result, int(QDialog::Accepted));
    QVERIFY(!box.isVisible());
    // Closing the box opens nothing.
    QVERIFY(m_opened.isEmpty());
}

void TestSplashAbout::makerButtonOpensSetting_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QList<QUrl>>("opened");

    // Only well-formed web addresses reach the opener, unchanged. Empty, malformed, bare words,
    // command lines, other schemes and file URLs open nothing.
    const QString page = QStringLiteral("https://www.quillfen.example/index.html");
    QTest::newRow("installed address") << page << QList<QUrl>{QUrl(page)};
    QTest::newRow("address with a query")
        << QStringLiteral("https://quillfen.example/index.html?from=about&v=4")
        << QList<QUrl>{QUrl(QStringLiteral("https://quillfen.example/index.html?from=about&v=4"))};
    QTest::newRow("empty") << QString() << QList<QUrl>{};
    QTest::newRow("malformed") << QStringLiteral("http://exa mple.com/index.html") << QList<QUrl>{};
    QTest::newRow("not an address") << QStringLiteral("quillfen") << QList<QUrl>{};
    QTest::newRow("a command line") << QStringLiteral("/usr/bin/xterm -e sh") << QList<QUrl>{};
    QTest::newRow("other scheme") << QStringLiteral("javascript:alert(1)") << QList<QUrl>{};
    QTest::newRow("a local file") << QStringLiteral("file:///usr/bin/xterm") << QList<QUrl>{};
}

void TestSplashAbout::makerButtonOpensSetting() {
    QFETCH(QString, setting);
    QFETCH(QList<QUrl>, opened);
    setHomePage(*m_folder, setting);

    frmAbout box;
    box.show();
    // The click reads the setting at that moment, which is why setHomePage runs first.
    QTest::mouseClick(control<QPushButton>(&box, QStringLiteral("cmdQuillfen")), Qt::LeftButton);

    QCOMPARE(m_opened, opened);
    // The box stays open.
    QVERIFY(box.isVisible());
}

void TestSplashAbout::openWebPageRefuses_data() {
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("accepted");

    // http and https with a host are accepted whatever the letter case of the scheme. Files,
    // empty, relative and hostless URLs and every other scheme are refused.
    QTest::newRow("https") << QUrl(QStringLiteral("https://quillfen.example/index.html")) << true;
    QTest::newRow("http") << QUrl(QStringLiteral("http://quillfen.example/")) << true;
    QTest::newRow("file") << QUrl::fromLocalFile(QStringLiteral("/opt/furrowmark/help/index.html"))
                          << false;
    QTest::newRow("upper-case scheme") << QUrl(QStringLiteral("HTTPS://quillfen.example/")) << true;
    QTest::newRow("empty") << QUrl() << false;
    // StrictMode makes the space a parse error, so this QUrl is invalid.
    QTest::newRow("invalid") << QUrl(QStringLiteral("http://exa mple.com/"), QUrl::StrictMode)
                             << false;
    QTest::newRow("relative") << QUrl(QStringLiteral("help/index.html")) << false;
    QTest::newRow("javascript") << QUrl(QStringLiteral("javascript:alert(1)")) << false;
    QTest::newRow("ftp") << QUrl(QStringLiteral("ftp://quillfen.example/file")) << false;
    QTest::newRow("mailto") << QUrl(QStringLiteral("mailto:farm@quillfen.example")) << false;
    QTest::newRow("custom handler") << QUrl(QStringLiteral("x-run:/usr/bin/sh")) << false;
    QTest::newRow("web address without host")
        << QUrl(QStringLiteral("https:///index.html")) << false;
}

void TestSplashAbout::openWebPageRefuses() {
    QFETCH(QUrl, url);
    QFETCH(bool, accepted);

    QCOMPARE(ui::openWebPage(url), accepted);
    // An accepted URL reaches the opener exactly once and unchanged.
    QCOMPARE(m_opened, accepted ? QList<QUrl>{url} : QList<QUrl>{});
}

void TestSplashAbout::openLocalFileRefuses() {
    const QString page = m_folder->filePath(QStringLiteral("help/index.html"));
    QVERIFY(QFileInfo::exists(page));
    // A relative path is refused even though the file exists inside the folder. A missing file and
    // an empty path are refused too, and none of them reaches the opener.
    QVERIFY(!ui::openLocalFile(QStringLiteral("help/index.html")));
    QVERIFY(!ui::openLocalFile(m_folder->filePath(QStringLiteral("help/missing.html"))));
    QVERIFY(!ui::openLocalFile(QString()));
    QVERIFY(m_opened.isEmpty());
    QVERIFY(ui::openLocalFile(page));
    // An existing absolute path is passed on as a file URL.
    QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(page)});
}

// QTEST_MAIN builds the QApplication and runs every private slot in order, with init and cleanup
// around each one.
QTEST_MAIN(TestSplashAbout)
#include "test_splash_about.moc"
