// Every window of the program under a light, a dark and a high-contrast desktop, and under
// Qt's KDE theme reading Breeze Dark's colours from kdeglobals: every text it shows reads
// (4.5:1), measured on its rendering. A window is grabbed twice, as it is and with every
// text drawn in a transparent colour; the pixels that differ are the texts', and a text's
// contrast is the best of its pixels against the blank rendering's at the same place.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>
#include <memory>
#include <optional>

#include "shell/frmAbout.h"
#include "shell/frmAddOwner.h"
#include "shell/frmMain.h"
#include "shell/frmSplash.h"
#include "tests/shell/ListWindows.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ReportFixture.h"
#include "tests/support/ScriptedMessages.h"
#include "windowkit/Colours.h"
#include "windowkit/modGlobal.h"

namespace {

constexpr char kKdeChild[] = "--kde-theme-child";

// Breeze Dark's colours as KDE Plasma 5 writes them into kdeglobals.
constexpr char kBreezeDark[] = R"([General]
ColorScheme=BreezeDark

[KDE]
widgetStyle=Breeze

[Colors:Button]
BackgroundNormal=49,54,59
BackgroundAlternate=77,77,77
ForegroundNormal=239,240,241
ForegroundInactive=189,195,199

[Colors:Selection]
BackgroundNormal=61,174,233
BackgroundAlternate=29,153,243
ForegroundNormal=239,240,241
ForegroundInactive=239,240,241

[Colors:Tooltip]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
ForegroundInactive=189,195,199

[Colors:View]
BackgroundNormal=35,38,41
BackgroundAlternate=49,54,59
ForegroundNormal=239,240,241
ForegroundInactive=189,195,199
ForegroundLink=41,128,185
ForegroundVisited=127,140,141

[Colors:Window]
BackgroundNormal=49,54,59
BackgroundAlternate=77,77,77
ForegroundNormal=239,240,241
ForegroundInactive=189,195,199
)";
const QColor kBreezeDarkWindow(49, 54, 59);

// A desktop's whole set of colours, as a theme sets the application's palette.
struct DesktopColours {
    QColor window, windowText, base, alternateBase, text, button, buttonText, highlight,
        highlightedText, toolTipBase, toolTipText, placeholder, link, disabledText;
};

QPalette paletteOf(const DesktopColours& c) {
    QPalette palette;
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool enabled = group != QPalette::Disabled;
        palette.setColor(group, QPalette::Window, c.window);
        palette.setColor(group, QPalette::WindowText, enabled ? c.windowText : c.disabledText);
        palette.setColor(group, QPalette::Base, c.base);
        palette.setColor(group, QPalette::AlternateBase, c.alternateBase);
        palette.setColor(group, QPalette::Text, enabled ? c.text : c.disabledText);
        palette.setColor(group, QPalette::Button, c.button);
        palette.setColor(group, QPalette::ButtonText, enabled ? c.buttonText : c.disabledText);
        palette.setColor(group, QPalette::BrightText, c.windowText);
        palette.setColor(group, QPalette::Light, c.button.lighter(150));
        palette.setColor(group, QPalette::Midlight, c.button.lighter(125));
        palette.setColor(group, QPalette::Mid, c.button.darker(130));
        palette.setColor(group, QPalette::Dark, c.button.darker(150));
        palette.setColor(group, QPalette::Shadow, Qt::black);
        palette.setColor(group, QPalette::Highlight, c.highlight);
        palette.setColor(group, QPalette::HighlightedText, c.highlightedText);
        palette.setColor(group, QPalette::ToolTipBase, c.toolTipBase);
        palette.setColor(group, QPalette::ToolTipText, c.toolTipText);
        palette.setColor(group, QPalette::PlaceholderText, c.placeholder);
        palette.setColor(group, QPalette::Link, c.link);
        palette.setColor(group, QPalette::LinkVisited, c.link);
    }
    return palette;
}

const QList<std::pair<const char*, DesktopColours>> kDesktops{
    {"light",
     {QColor(239, 239, 239), Qt::black, Qt::white, QColor(247, 247, 247), Qt::black,
      QColor(239, 239, 239), Qt::black, QColor(38, 100, 170), Qt::white, QColor(255, 255, 220),
      Qt::black, QColor(110, 110, 110), QColor(0, 0, 200), QColor(120, 120, 120)}},
    {"dark",
     {QColor(53, 53, 53), Qt::white, QColor(35, 35, 35), QColor(45, 45, 45), Qt::white,
      QColor(53, 53, 53), Qt::white, QColor(30, 90, 160), Qt::white, QColor(25, 25, 25), Qt::white,
      QColor(160, 160, 160), QColor(120, 180, 255), QColor(128, 128, 128)}},
    {"high contrast",
     {Qt::black, Qt::white, Qt::black, Qt::black, Qt::white, Qt::black, Qt::white,
      QColor(26, 235, 255), Qt::black, Qt::black, Qt::yellow, QColor(190, 190, 190), Qt::yellow,
      QColor(63, 242, 63)}},
};

// The colour roles that texts are drawn in.
constexpr QPalette::ColorRole kTextRoles[] = {
    QPalette::WindowText,      QPalette::Text,
    QPalette::ButtonText,      QPalette::BrightText,
    QPalette::HighlightedText, QPalette::ToolTipText,
    QPalette::PlaceholderText, QPalette::Link,
    QPalette::LinkVisited,
};

// While it lives, every widget of `root` draws its texts in a transparent colour, and
// nothing else of it changes; then each has its own colours back.
class TextsDrawnAway {
  public:
    explicit TextsDrawnAway(QWidget* root) {
        QList<QWidget*> widgets{root};
        widgets += root->findChildren<QWidget*>();
        // A widget without colours of its own takes its parent's.
        for (QWidget* widget : widgets)
            if (widget == root || widget->palette().resolveMask() != 0)
                m_own.append({widget, widget->palette()});
        for (const auto& [widget, own] : m_own) {
            QPalette away = widget->palette();
            for (const QPalette::ColorGroup group :
                 {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                for (const QPalette::ColorRole role : kTextRoles)
                    away.setColor(group, role, Qt::transparent);
            widget->setPalette(away);
        }
    }
    ~TextsDrawnAway() {
        for (auto own = m_own.crbegin(); own != m_own.crend(); ++own)
            own->first->setPalette(own->second);
    }
    TextsDrawnAway(const TextsDrawnAway&) = delete;
    TextsDrawnAway& operator=(const TextsDrawnAway&) = delete;

  private:
    QList<std::pair<QWidget*, QPalette>> m_own;
};

// A control as a failure names it: its name, or its kind and the named control it is on.
QString described(const QWidget* widget) {
    if (!widget->objectName().isEmpty()) return widget->objectName();
    QString on;
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
        if (!up->objectName().isEmpty()) {
            on = QStringLiteral(" on ") + up->objectName();
            break;
        }
    return QString::fromLatin1(widget->metaObject()->className()) + on;
}

QString quoted(const QString& text) {
    QString shown = text.simplified();
    if (shown.size() > 40) shown = shown.left(37) + QStringLiteral("...");
    return QStringLiteral("\"%1\"").arg(shown);
}

// An editable combo box's and a date picker's line edit is part of them.
bool isPartOfABox(const QWidget* widget) {
    return qobject_cast<const QComboBox*>(widget->parentWidget()) ||
           qobject_cast<const QAbstractSpinBox*>(widget->parentWidget());
}

// The controls of `root` that show texts, shown: labels, buttons, boxes, lists with their
// headers, the menu bar.
QList<QWidget*> textControls(QWidget* root) {
    QList<QWidget*> controls;
    QList<QWidget*> widgets{root};
    widgets += root->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (!w->isVisible()) continue;
        if (qobject_cast<QLineEdit*>(w)
                ? !isPartOfABox(w)
                : qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
                      qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                      qobject_cast<QTextEdit*>(w) || qobject_cast<QAbstractItemView*>(w) ||
                      qobject_cast<QMenuBar*>(w))
            controls << w;
    }
    return controls;
}

// Which text of `control` a pixel of `top` at `at` belongs to, named by the control and its
// words: a list's header section or cell, a menu's title, a box's or a caption's text; none
// for a pixel of no text (a scroll bar's arrow).
std::optional<QString> textAt(const QWidget* control, const QWidget* top, const QPoint& at) {
    const auto inside = [&](const QWidget* part) {
        return part->rect().contains(part->mapFrom(top, at));
    };
    if (const auto* view = qobject_cast<const QAbstractItemView*>(control)) {
        const auto* header = view->findChild<const QHeaderView*>();
        if (header && header->isVisible() && inside(header)) {
            const int section = header->logicalIndexAt(header->mapFrom(top, at));
            if (section < 0) return std::nullopt;
            return described(view) + QStringLiteral(" header ") +
                   quoted(header->model()->headerData(section, header->orientation()).toString());
        }
        if (!inside(view->viewport())) return std::nullopt;
        const QModelIndex cell = view->indexAt(view->viewport()->mapFrom(top, at));
        if (!cell.isValid()) return std::nullopt;
        const bool selected = view->selectionModel()->isSelected(cell);
        return described(view) +
               QStringLiteral(" row %1%2 ")
                   .arg(cell.row())
                   .arg(selected ? QStringLiteral(" (chosen)") : QString()) +
               quoted(cell.data().toString());
    }
    if (const auto* bar = qobject_cast<const QMenuBar*>(control)) {
        const QAction* item = bar->actionAt(bar->mapFrom(top, at));
        if (!item) return std::nullopt;
        return described(bar) + QLatin1Char(' ') + quoted(item->text());
    }
    QString text;
    if (const auto* box = qobject_cast<const QTextEdit*>(control)) {
        if (!inside(box->viewport())) return std::nullopt;
        text = box->toPlainText();
    } else if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
        text = combo->currentText();
    } else if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(control)) {
        text = spin->text();
    } else if (const auto* line = qobject_cast<const QLineEdit*>(control)) {
        text = line->text();
    } else if (const auto* label = qobject_cast<const QLabel*>(control)) {
        text = label->text();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        text = button->text();
    }
    for (const QScrollBar* bar : control->findChildren<const QScrollBar*>())
        if (bar->isVisible() && inside(bar)) return std::nullopt;
    return described(control) + QLatin1Char(' ') + quoted(text);
}

// The texts of `controls` that the rendering must hold: the captions', buttons' and
// boxes', and the headings of the lists, each as textAt names it.
QStringList textsShown(const QList<QWidget*>& controls) {
    QStringList texts;
    for (const QWidget* w : controls) {
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            text = label->text();
        } else if (const auto* tool = qobject_cast<const QToolButton*>(w)) {
            if (tool->toolButtonStyle() != Qt::ToolButtonIconOnly) text = tool->text();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            text = button->text();
        } else if (const auto* box = qobject_cast<const QLineEdit*>(w)) {
            text = box->text();
        } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            text = combo->currentText();
        } else if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) {
            text = spin->text();
        } else if (const auto* notes = qobject_cast<const QTextEdit*>(w)) {
            text = notes->toPlainText();
        } else if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) {
            const auto* header = view->findChild<const QHeaderView*>();
            if (!header || !header->isVisible()) continue;
            for (int section = 0; section < header->count(); ++section) {
                const int left = header->sectionViewportPosition(section);
                if (header->isSectionHidden(section) || header->sectionSize(section) < 24 ||
                    left < 0 || left + header->sectionSize(section) > header->width())
                    continue;
                const QString heading =
                    header->model()->headerData(section, header->orientation()).toString();
                if (!heading.trimmed().isEmpty())
                    texts << described(view) + QStringLiteral(" header ") + quoted(heading);
            }
            continue;
        }
        if (!text.trimmed().isEmpty()) texts << described(w) + QLatin1Char(' ') + quoted(text);
    }
    return texts;
}

// How a text reads: its best pixel against what the blank rendering has there.
struct Reading {
    double contrast = 0;
    QColor text;
    QColor behind;
};

QImage grabbed(QWidget* top, const QRect& area) {
    return top->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// `area` of `top` rendered with the texts of `control` drawn away.
QImage grabbedWithoutTexts(QWidget* top, const QRect& area, QWidget* control) {
    const TextsDrawnAway away(control);
    return grabbed(top, area);
}

// What is wrong with the texts of a window: each text's failure, once, as first met.
using Failures = QMap<QString, QString>;

// Every text of `root` on the rendering of `top` that is under 4.5:1, or that the rendering
// does not show, each named with `window` and `state`, added to `failures`.
void findUnreadableTexts(QWidget* top, QWidget* root, const QString& window, const QString& state,
                         Failures& failures) {
    QApplication::processEvents();
    const QRect area(root->mapTo(top, QPoint(0, 0)), root->size());
    const QImage shown = grabbed(top, area);
    const QImage blank = grabbedWithoutTexts(top, area, root);
    const QString where = window + state;
    const auto fail = [&](const QString& what, const QString& why) {
        if (!failures.contains(what)) failures.insert(what, where + QStringLiteral(": ") + why);
    };
    if (grabbed(top, area) != shown)
        fail(QString(), QStringLiteral("the rendering did not come back as it was"));

    const QList<QWidget*> controls = textControls(root);
    QMap<QString, Reading> readings;
    const auto read = [&](const QWidget* control, const QPoint& at, QRgb text, QRgb behind) {
        const std::optional<QString> name = textAt(control, top, at);
        if (!name) return;
        Reading& reading = readings[*name];
        const double contrast = colours::contrast(QColor::fromRgb(text), QColor::fromRgb(behind));
        if (contrast > reading.contrast)
            reading = {contrast, QColor::fromRgb(text), QColor::fromRgb(behind)};
    };
    // A pixel under two controls (a caption reaching over a box) is the text of the one
    // whose texts alone, drawn away, change it.
    QList<QPoint> shared;
    QList<QWidget*> overlapping;
    for (int y = 0; y < shown.height(); ++y) {
        const auto* texts = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        const auto* backs = reinterpret_cast<const QRgb*>(blank.constScanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            if (texts[x] == backs[x]) continue;
            const QPoint at = area.topLeft() + QPoint(x, y);
            QList<QWidget*> under;
            for (QWidget* control : controls)
                if (control->rect().contains(control->mapFrom(top, at))) under << control;
            if (under.size() == 1) {
                read(under.first(), at, texts[x], backs[x]);
            } else if (under.size() > 1) {
                shared << QPoint(x, y);
                for (QWidget* control : under)
                    if (!overlapping.contains(control)) overlapping << control;
            }
        }
    }
    for (QWidget* control : overlapping) {
        const QImage without = grabbedWithoutTexts(top, area, control);
        for (const QPoint& pixel : shared)
            if (without.pixel(pixel) != shown.pixel(pixel))
                read(control, area.topLeft() + pixel, shown.pixel(pixel), without.pixel(pixel));
    }

    const qsizetype before = failures.size();
    for (auto reading = readings.cbegin(); reading != readings.cend(); ++reading)
        if (reading->contrast < colours::kReadableContrast)
            fail(reading.key(), QStringLiteral("%1 at %2:1, %3 on %4")
                                    .arg(reading.key(), QString::number(reading->contrast, 'f', 2),
                                         reading->text.name(), reading->behind.name()));
    for (const QString& text : textsShown(controls))
        if (!readings.contains(text))
            fail(text, text + QStringLiteral(" does not show: no pixel of it differs from what "
                                             "is behind it"));
    // Kept for a look where a named folder is given: the rendering and its blank.
    const QString kept = qEnvironmentVariable("FURROWMARK_KEEP_SCREENSHOTS_IN");
    if (failures.size() > before && !kept.isEmpty()) {
        const QString name =
            QString(where).replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("-"));
        shown.save(QDir(kept).filePath(name + QStringLiteral(".png")));
        blank.save(QDir(kept).filePath(name + QStringLiteral("-blank.png")));
    }
}

// The paper of the report's preview is white and its print black, on every desktop.
void checkPaperAndPrint(QWidget* top, QWidget* report, Failures& failures) {
    auto* view = report->findChild<QAbstractScrollArea*>(QStringLiteral("preview"));
    if (!view) {
        failures.insert(QStringLiteral("preview"),
                        report->objectName() + QStringLiteral(": no preview"));
        return;
    }
    QWidget* pages = view->viewport();
    const QImage shown = grabbed(top, QRect(pages->mapTo(top, QPoint(0, 0)), pages->size()));
    // The first page stands centred, below a gap of a few pixels, its top margin blank.
    const int marginRow = 14;
    const int middle = shown.width() / 2;
    const auto white = [&](int x) { return shown.pixel(x, marginRow) == qRgb(255, 255, 255); };
    if (!white(middle)) {
        failures.insert(
            QStringLiteral("paper"),
            QStringLiteral("%1: the paper is %2, not white")
                .arg(report->objectName(), QColor(shown.pixel(middle, marginRow)).name()));
        return;
    }
    int left = middle;
    int right = middle;
    while (left > 0 && white(left - 1)) --left;
    while (right + 1 < shown.width() && white(right + 1)) ++right;
    QColor darkest(Qt::white);
    for (int y = marginRow; y < shown.height(); ++y)
        for (int x = left; x <= right; ++x)
            if (colours::luminance(shown.pixel(x, y)) < colours::luminance(darkest))
                darkest = shown.pixel(x, y);
    const double print = colours::contrast(darkest, Qt::white);
    if (print < 15)
        failures.insert(QStringLiteral("print"),
                        QStringLiteral("%1: the darkest print is %2:1 on the paper, not black")
                            .arg(report->objectName(), QString::number(print, 'f', 2)));
}

// The windows that are not a child of the main window.
const QStringList kOwnWindows{"frmMain", "frmSplash", "frmAbout", "frmAddOwner"};

// Something typed into every empty box, so that each box shows a text of its own.
void typeIntoEmptyBoxes(QWidget* root) {
    for (QLineEdit* box : root->findChildren<QLineEdit*>()) {
        if (!box->isVisible() || !box->text().isEmpty() || box->isReadOnly()) continue;
        if (qobject_cast<QAbstractSpinBox*>(box->parentWidget())) continue;
        QTest::keyClicks(box, QStringLiteral("12"));
    }
    for (QTextEdit* notes : root->findChildren<QTextEdit*>())
        if (notes->isVisible() && !notes->isReadOnly() && notes->toPlainText().isEmpty())
            QTest::keyClicks(notes->viewport(), QStringLiteral("12"));
}

// The first row of every record list chosen, as the keys choose it: its record in the fields.
void chooseFirstRows(QWidget* root) {
    for (QAbstractItemView* list : root->findChildren<QAbstractItemView*>()) {
        if (!list->objectName().startsWith(QLatin1String("lv")) || list->model()->rowCount() == 0)
            continue;
        list->setFocus(Qt::TabFocusReason);
        QTest::keyClick(list, Qt::Key_Home);
        QTest::keyClick(list, Qt::Key_Return);
    }
}

}  // namespace

using shelltests::kRecordWindows;
using shelltests::storeOwner;

class WindowColoursTest : public QObject {
    Q_OBJECT

  public:
    // Under the desktop's own colours (the KDE theme's), or under each of kDesktops.
    explicit WindowColoursTest(bool themesColours) : m_themesColours(themesColours) {}

  private:
    bool m_themesColours;
    QPalette m_before;
    std::unique_ptr<testsupport::ReportFolder> m_folder;
    std::unique_ptr<testsupport::ScriptedMessages> m_messages;
    std::unique_ptr<frmMain> m_main;
    std::unique_ptr<QWidget> m_own;  // a window that is not the main window's child
    qint64 m_nowMs = 0;

    bool openMain() {
        m_main = std::make_unique<frmMain>();
        m_main->resize(1400, 900);
        m_main->show();
        QApplication::setActiveWindow(m_main.get());
        return QTest::qWaitForWindowActive(m_main.get());
    }

    QWidget* childWindow(const QString& name) const {
        for (QMdiSubWindow* sub : m_main->mdiArea()->subWindowList())
            if (sub->widget() && sub->widget()->objectName() == name) return sub->widget();
        return nullptr;
    }

    // `window` opened as the user meets it, a child of the main window through its menu
    // item `item`: its lists' first rows chosen and a text in every box. The window to render
    // and the part of it that is `window`, rendered whole, also where the main window's area
    // would cut it off; none where it does not open.
    std::pair<QWidget*, QWidget*> open(const QString& window, const QString& item) {
        if (window == QLatin1String("frmSplash")) {
            modGlobal::strFarmName = testsupport::kReportFarm;
            auto splash = std::make_unique<frmSplash>();
            splash->Load();
            m_own = std::move(splash);
            return {m_own.get(), m_own.get()};
        }
        if (window == QLatin1String("frmAbout") || window == QLatin1String("frmAddOwner")) {
            if (window == QLatin1String("frmAbout"))
                m_own = std::make_unique<frmAbout>();
            else
                m_own = std::make_unique<frmAddOwner>();
            m_own->show();
            QApplication::setActiveWindow(m_own.get());
            if (!QTest::qWaitForWindowActive(m_own.get())) return {};
            typeIntoEmptyBoxes(m_own.get());
            return {m_own.get(), m_own.get()};
        }
        if (!openMain()) return {};
        if (window == QLatin1String("frmMain")) return {m_main.get(), m_main.get()};
        formdriver::menuItem(m_main.get(), item)->trigger();
        QWidget* form = childWindow(window);
        if (!form) return {};
        if (!qobject_cast<reports::ReportWindow*>(form)) {
            QWidget* start = QApplication::focusWidget();
            chooseFirstRows(form);
            typeIntoEmptyBoxes(form);
            if (start) start->setFocus(Qt::TabFocusReason);
        }
        return {form, form};
    }

    // The texts of `root` as it opened, and then with the focus in each of its controls in
    // the order of the Tab key.
    void readAsTabbedThrough(QWidget* top, QWidget* root, const QString& window,
                             Failures& failures) {
        findUnreadableTexts(top, root, window, QString(), failures);
        QWidget* start = QApplication::focusWidget();
        if (!start || !root->isAncestorOf(start)) return;
        for (int stop = 0; stop < 80; ++stop) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            if (!focus || focus == start) break;
            findUnreadableTexts(top, root, window,
                                QStringLiteral(" (the focus in %1)").arg(described(focus)),
                                failures);
        }
    }

  private slots:
    void initTestCase() {
        QCoreApplication::setApplicationName(QStringLiteral("Furrowmark"));
        // The cursor stands still between the renderings of a window.
        QApplication::setCursorFlashTime(0);
        modGlobal::pauseClock() = {[this] { return m_nowMs; }, [this](int ms) { m_nowMs += ms; }};
        modGlobal::setProgramEnd([] {});
        m_before = QApplication::palette();
        if (m_themesColours)
            QVERIFY2(QApplication::palette().color(QPalette::Window) == kBreezeDarkWindow,
                     qPrintable(QApplication::palette().color(QPalette::Window).name()));
    }

    void init() {
        m_folder = std::make_unique<testsupport::ReportFolder>();
        QVERIFY(m_folder->isValid());
        storeOwner(*m_folder);
        m_messages = std::make_unique<testsupport::ScriptedMessages>();
    }

    void cleanup() {
        m_own.reset();
        m_main.reset();
        m_messages.reset();
        m_folder.reset();
        QApplication::setPalette(m_before);
    }

    // Every window, its record lists' first rows chosen and every box holding a text: each
    // text it shows reads, and a report's paper is white with black print.
    void everyTextReads_data() {
        QTest::addColumn<int>("desktop");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QList<std::pair<QString, QString>> windows;
        for (const QString& window : kOwnWindows) windows.append({QString(), window});
        for (const auto& [item, name] : kRecordWindows)
            windows.append({QString::fromLatin1(item), QString::fromLatin1(name)});
        for (const auto& [item, name] : testsupport::kReportItems)
            windows.append({QString::fromLatin1(item), QString::fromLatin1(name)});
        const int desktops = m_themesColours ? 1 : static_cast<int>(kDesktops.size());
        for (int desktop = 0; desktop < desktops; ++desktop)
            for (const auto& [item, window] : windows)
                QTest::addRow(
                    "%s, %s",
                    m_themesColours ? "Breeze Dark by the KDE theme" : kDesktops[desktop].first,
                    qPrintable(window))
                    << (m_themesColours ? -1 : desktop) << item << window;
    }
    void everyTextReads() {
        QFETCH(int, desktop);
        QFETCH(QString, item);
        QFETCH(QString, window);
        // Set as a desktop theme sets it, before any window is made.
        if (desktop >= 0) QApplication::setPalette(paletteOf(kDesktops[desktop].second));

        const auto [top, root] = open(window, item);
        QVERIFY(root);
        Failures failures;
        if (qobject_cast<reports::ReportWindow*>(root)) {
            findUnreadableTexts(top, root, window, QString(), failures);
            checkPaperAndPrint(top, root, failures);
        } else if (window == QLatin1String("frmMain") || window == QLatin1String("frmSplash")) {
            findUnreadableTexts(top, root, window, QString(), failures);
        } else {
            readAsTabbedThrough(top, root, window, failures);
        }
        // Each on a line of its own: a message of the test's own is cut short.
        for (const QString& failure : failures) qWarning("%s", qPrintable(failure));
        QVERIFY2(failures.isEmpty(),
                 qPrintable(QStringLiteral("%1 texts do not read (above)").arg(failures.size())));
        QCOMPARE(m_messages->texts(), QStringList());
    }

    // A window whose design fixes its colours looks the same on every desktop, every
    // control on it: the same rendering under each desktop's colours.
    void fixedWindowsLookTheSameOnEveryDesktop_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        for (const char* window : {"frmSplash", "frmAbout", "frmAddOwner"})
            QTest::newRow(window) << QString() << QString::fromLatin1(window);
        for (const auto& [item, window] : kRecordWindows)
            QTest::newRow(window) << QString::fromLatin1(item) << QString::fromLatin1(window);
    }
    void fixedWindowsLookTheSameOnEveryDesktop() {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QImage first;
        QStringList differences;
        for (const auto& [desktop, colours] : kDesktops) {
            QApplication::setPalette(paletteOf(colours));
            const auto [top, root] = open(window, item);
            QVERIFY(root);
            QApplication::processEvents();
            const QImage shown = grabbed(top, QRect(root->mapTo(top, QPoint(0, 0)), root->size()));
            if (first.isNull()) first = shown;
            QStringList controls;
            for (int y = 0; y < shown.height() && shown.size() == first.size(); ++y)
                for (int x = 0; x < shown.width(); ++x) {
                    if (shown.pixel(x, y) == first.pixel(x, y)) continue;
                    const QWidget* under = root->childAt(QPoint(x, y));
                    const QString control = described(under ? under : root);
                    if (!controls.contains(control)) controls << control;
                }
            if (shown.size() != first.size() || !controls.isEmpty())
                differences << QStringLiteral("%1 on the %2 desktop, not as on the %3: %4")
                                   .arg(window, QString::fromLatin1(desktop),
                                        QString::fromLatin1(kDesktops.first().first),
                                        controls.join(QStringLiteral(", ")));
            m_own.reset();
            m_main.reset();
        }
        for (const QString& difference : differences) qWarning("%s", qPrintable(difference));
        QVERIFY2(differences.isEmpty(), "the window looks otherwise on another desktop (above)");
    }

    // The same under Qt's KDE platform theme, which reads Breeze Dark's colours from
    // kdeglobals when its process starts: a process of its own.
    void breezeDarkByTheKdeTheme() {
        QTemporaryDir config;
        QVERIFY(config.isValid());
        QFile globals(config.filePath(QStringLiteral("kdeglobals")));
        QVERIFY(globals.open(QIODevice::WriteOnly));
        globals.write(kBreezeDark);
        globals.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // What a Plasma 5 session sets, and where Qt finds the theme for offscreen.
        environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("KDE"));
        environment.insert(QStringLiteral("KDE_SESSION_VERSION"), QStringLiteral("5"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("kde"));
        environment.insert(QStringLiteral("QT_PLUGIN_PATH"),
                           QStringLiteral(FURROWMARK_TEST_PLUGINS));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), config.path());
        testsupport::expectChildPasses(environment, {QString::fromLatin1(kKdeChild)});
    }
};

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 2 && arguments[1] == QLatin1String(kKdeChild)) {
        WindowColoursTest child(true);
        return QTest::qExec(&child, QStringList{arguments[0], QStringLiteral("everyTextReads")});
    }
    WindowColoursTest test(false);
    return QTest::qExec(&test, argc, argv);
}

#include "test_window_colours.moc"
