// The record windows on a laptop's screen scaled by 150 % and 200 %, where several of them
// are taller or wider than the main window's client area: the control that takes the focus,
// by Tab, Shift+Tab, Enter, an access key, a click, a box's focus given back or the program's
// own setFocus, lies within the area's visible part; and every heading of every list shows
// whole or cut at its end, with its whole text for the tooltip and the screen reader. Qt
// reads the scale and the screen once, as it starts, so each screen runs in a process of its
// own, on an offscreen screen of the laptop's size.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>
#include <QtTest>
#include <memory>

#include "shell/frmMain.h"
#include "tests/shell/ListWindows.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ReportFixture.h"
#include "tests/support/ScriptedMessages.h"
#include "windowkit/modGlobal.h"

using shelltests::childWindow;
using shelltests::controlOf;
using shelltests::kRecordWindows;
using testsupport::ScriptedMessages;

namespace {

constexpr char kChild[] = "--scaled-screen-child";

// A laptop's screen, in its pixels, at the desktop's scale.
struct Screen {
    const char* name;
    int width;
    int height;
    double scale;
};

const QList<Screen> kScreens{
    {"1366 x 768 at 100 %", 1366, 768, 1},
    {"1366 x 768 at 150 %", 1366, 768, 1.5},
    {"1920 x 1080 at 200 %", 1920, 1080, 2},
};

// Where `control` stands in the client area, in its viewport's coordinates.
QRect placeIn(const QMdiArea* area, const QWidget* control) {
    return {control->mapTo(area->viewport(), QPoint(0, 0)), control->size()};
}

// Empty when the focus widget's control lies within the visible part of the client area
// (one larger than that part begins at its edge), else what lies where.
QString outOfSight(const QMdiArea* area) {
    QWidget* control = controlOf(QApplication::focusWidget());
    if (!control) return QStringLiteral("no focus");
    const QRect place = placeIn(area, control);
    const QRect room = area->viewport()->rect();
    const auto fits = [](int start, int end, int roomStart, int roomEnd) {
        if (end - start > roomEnd - roomStart) return start == roomStart;
        return start >= roomStart && end <= roomEnd;
    };
    if (fits(place.left(), place.right(), room.left(), room.right()) &&
        fits(place.top(), place.bottom(), room.top(), room.bottom()))
        return {};
    return QStringLiteral("%1 at (%2, %3) %4 x %5 in %6 x %7")
        .arg(control->objectName())
        .arg(place.x())
        .arg(place.y())
        .arg(place.width())
        .arg(place.height())
        .arg(room.width())
        .arg(room.height());
}

bool isField(const QWidget* control) {
    return !qobject_cast<const QAbstractButton*>(control) &&
           !qobject_cast<const QAbstractItemView*>(control);
}

// The text of each header label drawn while it lives, with the room it was drawn in and
// the width the text takes there.
class HeaderLabels : public QProxyStyle {
  public:
    struct Label {
        QString text;
        int width;
        int room;
    };

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_Header)
            m_section = qstyleoption_cast<const QStyleOptionHeader*>(option)->section;
        m_inLabel = element == CE_HeaderLabel;
        QProxyStyle::drawControl(element, option, painter, widget);
        m_inLabel = false;
    }
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                      bool enabled, const QString& text, QPalette::ColorRole role) const override {
        if (m_inLabel)
            m_labels.insert(m_section, Label{text, painter->fontMetrics().horizontalAdvance(text),
                                             rect.width()});
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
    }

    // The labels drawn since the last call, by section, and how many of each.
    QMultiMap<int, Label> take() { return std::exchange(m_labels, {}); }

  private:
    mutable int m_section = -1;
    mutable bool m_inLabel = false;
    mutable QMultiMap<int, Label> m_labels;
};

// What the child checks on the screen it was started on.
class ScaledScreenChild : public QObject {
    Q_OBJECT

  public:
    explicit ScaledScreenChild(const Screen& screen) : m_screen(screen) {}

  private:
    Screen m_screen;
    std::unique_ptr<testsupport::ReportFolder> m_folder;
    std::unique_ptr<ScriptedMessages> m_messages;
    std::unique_ptr<frmMain> m_main;

    // The main window as the program shows it, maximized on the screen, and the record
    // window that `item` opens there.
    QMdiSubWindow* openWindow(const QString& item, const QString& name) {
        m_main = std::make_unique<frmMain>();
        m_main->show();
        QApplication::setActiveWindow(m_main.get());
        if (!QTest::qWaitForWindowActive(m_main.get())) return nullptr;
        formdriver::menuItem(m_main.get(), item)->trigger();
        QMdiSubWindow* sub = childWindow(*m_main, name);
        if (sub && m_main->mdiArea()->activeSubWindow() != sub) return nullptr;
        return sub;
    }

    // Presses `key` on the focus until it is back where it began: every control on the way
    // (noted in `stops`) is in sight when it takes the focus. Forward, Enter goes down the
    // chain from each field it has not yet reached, and the walk goes on from that field.
    void walk(Qt::Key key, QWidget* window, QStringList& unseen, QSet<QWidget*>& entered,
              QList<QWidget*>& stops) {
        QMdiArea* area = m_main->mdiArea();
        QWidget* const start = QApplication::focusWidget();
        for (int i = 0; i < 200; ++i) {
            QWidget* stop = QApplication::focusWidget();
            if (!stops.contains(controlOf(stop))) stops << controlOf(stop);
            if (key == Qt::Key_Tab && isField(controlOf(stop)) && !entered.contains(stop)) {
                enterFrom(stop, unseen, entered);
                stop->setFocus(Qt::TabFocusReason);
            }
            QTest::keyClick(stop, key);
            QWidget* now = QApplication::focusWidget();
            QVERIFY2(now && window->isAncestorOf(now), qPrintable(stop->objectName()));
            const QString where = outOfSight(area);
            if (!where.isEmpty())
                unseen << QStringLiteral("%1 from %2: %3")
                              .arg(QKeySequence(key).toString(), stop->objectName(), where);
            if (now == start) return;
        }
        QFAIL("the focus never came back where it began");
    }

    // Enter from `field` down its chain, as far as the chain goes or to a button or a list.
    void enterFrom(QWidget* field, QStringList& unseen, QSet<QWidget*>& entered) {
        QWidget* at = field;
        while (!entered.contains(at)) {
            entered << at;
            QTest::keyClick(at, Qt::Key_Return);
            QWidget* next = QApplication::focusWidget();
            if (!next || next == at) return;
            const QString where = outOfSight(m_main->mdiArea());
            if (!where.isEmpty())
                unseen << QStringLiteral("Enter from %1: %2").arg(at->objectName(), where);
            if (!isField(controlOf(next))) return;
            at = next;
        }
    }

  private slots:
    void initTestCase() {
        QCoreApplication::setApplicationName(QStringLiteral("Furrowmark"));
        // The screen and the scale took: the screen's size in Qt's pixels is the laptop's
        // divided by the scale.
        const QScreen* screen = QGuiApplication::primaryScreen();
        QCOMPARE(screen->devicePixelRatio(), m_screen.scale);
        const QSize size = screen->size() * m_screen.scale;
        QVERIFY2(std::abs(size.width() - m_screen.width) <= 1 &&
                     std::abs(size.height() - m_screen.height) <= 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    }

    void init() {
        m_folder = std::make_unique<testsupport::ReportFolder>();
        QVERIFY(m_folder->isValid());
        shelltests::storeOwner(*m_folder);
        m_messages = std::make_unique<ScriptedMessages>();
    }

    void cleanup() {
        m_main.reset();
        m_messages.reset();
        m_folder.reset();
    }

    // What the checks below stand on: from 150 % on, the field application form, the
    // supplier window and the weather edit window are larger than the client area.
    void theLargeWindowsOutgrowTheArea_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("name");
        QTest::newRow("frmAddSeedChem") << "mnuFileSeedChemicals"
                                        << "frmAddSeedChem";
        QTest::newRow("frmEditSeedChem") << "mnuUtilsEditSeedChemFert"
                                         << "frmEditSeedChem";
        QTest::newRow("frmSupplier") << "mnuFileSuppliers"
                                     << "frmSupplier";
        QTest::newRow("frmEditWeather") << "mnuUtilsEditWeather"
                                        << "frmEditWeather";
    }
    void theLargeWindowsOutgrowTheArea() {
        QFETCH(QString, item);
        QFETCH(QString, name);
        if (m_screen.scale < 1.5) QSKIP("the windows fit at 100 %");
        QMdiSubWindow* sub = openWindow(item, name);
        QVERIFY(sub);
        const QSize room = m_main->mdiArea()->viewport()->size();
        QVERIFY2(sub->width() > room.width() || sub->height() > room.height(),
                 qPrintable(QStringLiteral("%1 x %2 in %3 x %4")
                                .arg(sub->width())
                                .arg(sub->height())
                                .arg(room.width())
                                .arg(room.height())));
    }

    // Every record window: each control that Tab, Shift+Tab, Enter or an access key puts
    // the focus on lies within the client area's visible part.
    void theKeysKeepTheFocusInSight_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("name");
        for (const auto& [item, name] : kRecordWindows) QTest::newRow(name) << item << name;
    }
    void theKeysKeepTheFocusInSight() {
        QFETCH(QString, item);
        QFETCH(QString, name);
        QMdiSubWindow* sub = openWindow(item, name);
        QVERIFY(sub);
        QMdiArea* area = m_main->mdiArea();
        QWidget* form = sub->widget();
        QWidget* start = QApplication::focusWidget();
        QVERIFY(start && form->isAncestorOf(start));
        QCOMPARE(outOfSight(area), QString());

        QStringList unseen;
        QSet<QWidget*> entered;
        QList<QWidget*> stops;
        walk(Qt::Key_Tab, form, unseen, entered, stops);
        if (QTest::currentTestFailed()) return;
        walk(Qt::Key_Backtab, form, unseen, entered, stops);
        if (QTest::currentTestFailed()) return;

        // Each access key from the window's first control and, where that stands in a panel,
        // from each control outside every panel, pressed again while it moves the focus
        // among the controls that share it. One that presses its button stops there; a
        // window that its button closes (Exit, the owner's Save) opens again for the next.
        QStringList froms{controlOf(start)->objectName()};
        if (controlOf(start)->parentWidget() != form)
            for (QWidget* stop : std::as_const(stops))
                if (stop->parentWidget() == form) froms << stop->objectName();
        QMap<QString, int> owners;  // by key
        for (QWidget* control : form->findChildren<QWidget*>()) {
            QString caption;
            if (const auto* button = qobject_cast<QAbstractButton*>(control))
                caption = button->text();
            else if (const auto* label = qobject_cast<QLabel*>(control); label && label->buddy())
                caption = label->text();
            if (control->isVisible() && !QKeySequence::mnemonic(caption).isEmpty())
                ++owners[QKeySequence::mnemonic(caption).toString()];
        }
        QVERIFY(!owners.isEmpty());
        for (auto key = owners.cbegin(); key != owners.cend(); ++key) {
            for (const QString& from : froms) {
                if (!childWindow(*m_main, name))
                    formdriver::menuItem(m_main.get(), item)->trigger();
                const QPointer<QMdiSubWindow> open = childWindow(*m_main, name);
                QVERIFY(open);
                formdriver::control<QWidget>(open, from)->setFocus(Qt::TabFocusReason);
                for (int press = 0; press <= key.value(); ++press) {
                    QWidget* before = QApplication::focusWidget();
                    QTest::keySequence(before, QKeySequence(key.key()));
                    const QString where = outOfSight(area);
                    if (!where.isEmpty())
                        unseen << QStringLiteral("%1 from %2: %3").arg(key.key(), from, where);
                    const QList<QAbstractButton*> buttons = open->findChildren<QAbstractButton*>();
                    const auto down = std::find_if(buttons.cbegin(), buttons.cend(),
                                                   [](const auto* b) { return b->isDown(); });
                    if (down == buttons.cend()) {
                        if (QApplication::focusWidget() == before) break;
                        continue;
                    }
                    // Pressed: its click comes a moment later.
                    const QPointer<QAbstractButton> pressed = *down;
                    QTRY_VERIFY(!pressed || !pressed->isDown());
                    if (open && !open->isVisible()) QTRY_VERIFY(!open);
                    break;
                }
            }
        }
        QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(QLatin1Char('\n'))));
    }

    // The weather edit window's Exit, out of sight below the area, given the focus by the
    // program, by a click on the part of it that shows and by a box closing: each time the
    // whole button comes into sight.
    void theFocusGivenOtherwiseIsInSight() {
        QMdiSubWindow* sub =
            openWindow(QStringLiteral("mnuUtilsEditWeather"), QStringLiteral("frmEditWeather"));
        QVERIFY(sub);
        QMdiArea* area = m_main->mdiArea();
        auto* exit = formdriver::control<QWidget>(sub, QStringLiteral("cmdExit"));
        QScrollBar* down = area->verticalScrollBar();
        const auto fromTheTop = [&] {
            down->setValue(down->minimum());
            return placeIn(area, exit).bottom() > area->viewport()->rect().bottom();
        };
        if (!fromTheTop()) QSKIP("the window fits the area on this screen");

        exit->setFocus(Qt::OtherFocusReason);
        QCOMPARE(outOfSight(area), QString());

        QVERIFY(fromTheTop());
        auto* first = formdriver::control<QWidget>(sub, QStringLiteral("txtBox(0)"));
        first->setFocus(Qt::OtherFocusReason);
        // Its top edge just showing at the area's foot.
        down->setValue(down->value() + placeIn(area, exit).top() -
                       area->viewport()->rect().bottom() + 3);
        QVERIFY(placeIn(area, exit).top() < area->viewport()->height());
        // Pressed, and let go off the button, which then stays unpressed.
        QTest::mousePress(exit, Qt::LeftButton, {}, QPoint(exit->width() / 2, 1));
        QCOMPARE(QApplication::focusWidget(), exit);
        QCOMPARE(outOfSight(area), QString());
        QTest::mouseRelease(exit, Qt::LeftButton, {}, QPoint(exit->width() / 2, -exit->height()));
        QVERIFY(sub->isVisible());

        QVERIFY(fromTheTop());
        m_messages.reset();  // a real box
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                QTest::keyClick(modal, Qt::Key_Return);
        });
        answer.start(20);
        ui::exclamation(QStringLiteral("A box"));
        answer.stop();
        QTRY_COMPARE(QApplication::focusWidget(), exit);
        QCOMPARE(outOfSight(area), QString());
    }

    // A control larger than the visible part of the area, in a main window made small,
    // shows its top left corner at the area's, from wherever the area was scrolled.
    void aControlLargerThanTheAreaShowsItsTopLeft() {
        QMdiSubWindow* sub =
            openWindow(QStringLiteral("mnuUtilsEditWeather"), QStringLiteral("frmEditWeather"));
        QVERIFY(sub);
        QMdiArea* area = m_main->mdiArea();
        auto* list = formdriver::control<QWidget>(sub, QStringLiteral("lvWeather"));
        auto* other = formdriver::control<QWidget>(sub, QStringLiteral("txtBox(0)"));
        m_main->showNormal();
        const QSize room = area->viewport()->size();
        m_main->resize(m_main->size() - QSize(std::max(0, room.width() - list->width() + 20),
                                              std::max(0, room.height() - list->height() + 20)));
        QTRY_VERIFY(area->viewport()->width() < list->width() &&
                    area->viewport()->height() < list->height());
        for (const bool toTheEnd : {false, true}) {
            other->setFocus(Qt::TabFocusReason);
            for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
                bar->setValue(toTheEnd ? bar->maximum() : bar->minimum());
            list->setFocus(Qt::TabFocusReason);
            QCOMPARE(placeIn(area, list).topLeft(), QPoint(0, 0));
            QCOMPARE(outOfSight(area), QString());
        }
    }

    // Every heading of every list of every record window, as the header paints it, with and
    // without the sort's arrow: its whole text where it fits, else a beginning of it and "…",
    // never wider than its room; its tooltip and what a screen reader reads are the whole
    // text.
    void headingsShowWholeOrCutAtTheirEnd_data() { theKeysKeepTheFocusInSight_data(); }
    void headingsShowWholeOrCutAtTheirEnd() {
        QFETCH(QString, item);
        QFETCH(QString, name);
        QMdiSubWindow* sub = openWindow(item, name);
        QVERIFY(sub);
        HeaderLabels style;
        QStringList wrong;
        for (QTreeView* list : sub->findChildren<QTreeView*>()) {
            QHeaderView* header = formdriver::header(list);
            header->setStyle(&style);
            QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(list);
            QVERIFY(reader);
            for (int column = 0; column < header->count(); ++column) {
                if (header->isSectionHidden(column)) continue;
                const QString whole = list->model()->headerData(column, Qt::Horizontal).toString();
                const QString at = QStringLiteral("%1 \"%2\"").arg(list->objectName(), whole);
                // As it opens, and sorted by the column, with the arrow beside the heading.
                list->horizontalScrollBar()->setValue(header->sectionPosition(column));
                for (const QString& how : {at, at + QStringLiteral(" sorted")}) {
                    if (how != at) formdriver::clickHeader(list, column);
                    style.take();
                    header->viewport()->repaint();
                    const QList<HeaderLabels::Label> drawn = style.take().values(column);
                    if (drawn.size() != 1) {
                        wrong << how + QStringLiteral(": %1 labels drawn").arg(drawn.size());
                        continue;
                    }
                    const HeaderLabels::Label& label = drawn.first();
                    const QString ellipsis(QChar(0x2026));
                    if (label.text != whole &&
                        !(label.text.endsWith(ellipsis) && whole.startsWith(label.text.chopped(1))))
                        wrong << how + QStringLiteral(": drawn as \"%1\"").arg(label.text);
                    if (label.width > label.room)
                        wrong << how + QStringLiteral(": \"%1\" %2 wide in %3")
                                           .arg(label.text)
                                           .arg(label.width)
                                           .arg(label.room);
                }
                const QPoint middle(
                    header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
                QHelpEvent help(QEvent::ToolTip, middle, header->viewport()->mapToGlobal(middle));
                QApplication::sendEvent(header->viewport(), &help);
                if (QToolTip::text() != whole)
                    wrong << at + QStringLiteral(": tooltip \"%1\"").arg(QToolTip::text());
                QToolTip::hideText();
                QAccessibleInterface* cell = reader->child(column);
                const QString read = cell ? cell->text(QAccessible::Name) : QString();
                if (read != whole) wrong << at + QStringLiteral(": read as \"%1\"").arg(read);
            }
            header->setStyle(nullptr);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }
};

}  // namespace

class TestScaledScreens : public QObject {
    Q_OBJECT

  private slots:
    void onALaptopScreen_data() {
        QTest::addColumn<int>("screen");
        for (int i = 0; i < kScreens.size(); ++i) QTest::newRow(kScreens[i].name) << i;
    }
    void onALaptopScreen() {
        QFETCH(int, screen);
        const Screen& chosen = kScreens[screen];
        // The offscreen platform's screen, of the laptop's size in its pixels.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString configuration = folder.filePath(QStringLiteral("screen.json"));
        QFile file(configuration);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral(R"({"screens": [{"name": "laptop", "x": 0, "y": 0,
                                      "width": %1, "height": %2}]})")
                       .arg(chosen.width)
                       .arg(chosen.height)
                       .toUtf8());
        file.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI",
                                     "QT_ENABLE_HIGHDPI_SCALING", "QT_AUTO_SCREEN_SCALE_FACTOR"})
            environment.remove(QString::fromLatin1(variable));
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(chosen.scale));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                           QStringLiteral("offscreen:configfile=") + configuration);
        testsupport::expectChildPasses(environment,
                                       {QString::fromLatin1(kChild), QString::number(screen)});
    }
};

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QStringList arguments = app.arguments();
    if (arguments.size() >= 3 && arguments[1] == QLatin1String(kChild)) {
        ScaledScreenChild child(kScreens.value(arguments[2].toInt()));
        arguments.remove(1, 2);
        return QTest::qExec(&child, arguments);
    }
    TestScaledScreens test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_scaled_screens.moc"
