#include "shell/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScrollBar>
#include <QShortcut>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <vector>

#include "fieldrecords/frmAddSeedChem.h"
#include "fieldrecords/frmEditSeedChem.h"
#include "platform/InstallationDatabase.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/CommandQueue.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/FocusReturn.h"
#include "platform/ui/MessageBox.h"
#include "records/frmAddExpenses.h"
#include "records/frmAddWeather.h"
#include "records/frmEditExpenses.h"
#include "records/frmEditWeather.h"
#include "records/frmSupplier.h"
#include "reports/ReportWindow.h"
#include "shell/AccessKeys.h"
#include "shell/frmAbout.h"
#include "shell/frmEditOwner.h"
#include "store/ErrorLog.h"
#include "windowkit/FormLayout.h"
#include "windowkit/modGlobal.h"

namespace {

// Handlers skip a failing step and go on; nothing may escape into the event loop.
template <class Step>
void ignoringFailure(Step&& step) noexcept {
    try {
        step();
    } catch (...) {
    }
}

// The client area: black, with the program's picture centred on it. A picture larger
// than the area shrinks to fit; a smaller one keeps its size rather than blur. A child
// window may be larger than the area (a scaled screen, a small main window): the control
// that takes the focus, however it took it, is scrolled into sight.
class BackgroundArea : public QMdiArea {
  public:
    explicit BackgroundArea(QWidget* parent) : QMdiArea(parent) {
        setBackground(Qt::black);
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* now) { showControl(now); });
    }

    void setPicture(const QPixmap& picture) {
        m_picture = picture;
        viewport()->update();
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QMdiArea::paintEvent(event);
        if (m_picture.isNull()) return;
        const QSize room = viewport()->size();
        QSize size = m_picture.size();
        if (size.width() > room.width() || size.height() > room.height())
            size.scale(room, Qt::KeepAspectRatio);
        const QRect target(
            QPoint((room.width() - size.width()) / 2, (room.height() - size.height()) / 2), size);
        QPainter painter(viewport());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(target, m_picture);
    }

  private:
    // Scrolls as little as brings the control that the focus widget `focus` is in (a whole
    // combo box, not its inner line edit) into the visible part, if it is in a child window;
    // of a control larger than that part, its top left corner.
    void showControl(QWidget* focus) {
        if (!focus || !viewport()->isAncestorOf(focus)) return;
        const QWidget* control = controlWithFocus(focus, viewport());
        const QRect place(control->mapTo(viewport(), QPoint(0, 0)), control->size());
        const QRect room = viewport()->rect();
        const auto shift = [](int start, int end, int roomStart, int roomEnd) {
            if (end > roomEnd) return std::min(end - roomEnd, start - roomStart);
            return std::min(start - roomStart, 0);
        };
        const int across = shift(place.left(), place.right(), room.left(), room.right());
        const int down = shift(place.top(), place.bottom(), room.top(), room.bottom());
        // The bars count from the right in a right-to-left area.
        QScrollBar* bar = horizontalScrollBar();
        bar->setValue(bar->value() + (isLeftToRight() ? across : -across));
        verticalScrollBar()->setValue(verticalScrollBar()->value() + down);
    }

    QPixmap m_picture;
};

// A child window that, once closed, hands the focus on as desktop MDI programs do: to the
// next child window in the Window menu's order, else to the client area, so that it never
// lands nowhere.
class ChildWindow : public QMdiSubWindow {
  public:
    ChildWindow(QMdiArea* area, Qt::WindowFlags flags, std::function<void(QMdiSubWindow*)> activate)
        : QMdiSubWindow(nullptr, flags), m_area(area), m_activate(std::move(activate)) {
        // Only the controls within take the focus by Tab: on the frame the keys do nothing.
        setFocusPolicy(Qt::ClickFocus);
    }

  protected:
    void closeEvent(QCloseEvent* event) override {
        const QList<QMdiSubWindow*> order = m_area->subWindowList(QMdiArea::CreationOrder);
        const bool active = m_area->activeSubWindow() == this;
        QMdiSubWindow::closeEvent(event);
        if (!event->isAccepted() || !active) return;
        const qsizetype at = order.indexOf(this);
        for (qsizetype i = 1; i < order.size(); ++i) {
            QMdiSubWindow* next = order[(at + i) % order.size()];
            if (next->isHidden()) continue;
            m_activate(next);
            return;
        }
        m_area->setFocus(Qt::OtherFocusReason);
    }

  private:
    QMdiArea* m_area;
    std::function<void(QMdiSubWindow*)> m_activate;
};

// Record windows have a fixed single border and no maximize button.
constexpr Qt::WindowFlags kRecordWindowFlags =
    Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

// Ctrl+F4 and Ctrl+W close a child window, as they close a document window elsewhere, the
// way its own Exit does. The sub-window's own Close takes the desktop's keys, which hold
// one of them, both or neither: both are taken from it, so that they work on every
// desktop and never twice (where a key would be ambiguous).
void closeByKeys(QMdiSubWindow* window) {
    const QList<QKeySequence> keys{QKeySequence(Qt::CTRL | Qt::Key_F4),
                                   QKeySequence(Qt::CTRL | Qt::Key_W)};
    if (QMenu* menu = window->systemMenu()) {
        for (QAction* action : menu->actions()) {
            QList<QKeySequence> others = action->shortcuts();
            if (others.removeIf([&keys](const QKeySequence& key) { return keys.contains(key); }))
                action->setShortcuts(others);
        }
    }
    for (const QKeySequence& key : keys)
        QObject::connect(
            new QShortcut(key, window, nullptr, nullptr, Qt::WidgetWithChildrenShortcut),
            &QShortcut::activated, window,
            [window] { modGlobal::closeChildWindow(window->widget()); });
}

QList<QMdiSubWindow*> shownWindows(const QMdiArea* area, bool minimized) {
    QList<QMdiSubWindow*> result;
    // Topmost first, so the active window takes the first place of a tiling.
    const QList<QMdiSubWindow*> stacked = area->subWindowList(QMdiArea::StackingOrder);
    for (auto it = stacked.crbegin(); it != stacked.crend(); ++it) {
        if ((*it)->isVisible() && (*it)->isMinimized() == minimized) result << *it;
    }
    return result;
}

// Where Arrange Icons puts each minimized window: rows from the bottom left corner
// upwards, left to right in their present order.
QList<QRect> iconPlaces(const QList<QMdiSubWindow*>& icons, const QSize& room) {
    QList<QRect> places;
    int x = 0;
    int rowBottom = room.height();
    int rowHeight = 0;
    for (const QMdiSubWindow* icon : icons) {
        const QSize size = icon->size();
        if (x > 0 && x + size.width() > room.width()) {
            rowBottom -= rowHeight;
            x = 0;
            rowHeight = 0;
        }
        places << QRect(QPoint(x, rowBottom - size.height()), size);
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
    return places;
}

QList<QMdiSubWindow*> iconsInOrder(const QMdiArea* area) {
    QList<QMdiSubWindow*> icons = shownWindows(area, true);
    std::stable_sort(icons.begin(), icons.end(),
                     [](const QMdiSubWindow* a, const QMdiSubWindow* b) {
                         return a->y() != b->y() ? a->y() > b->y() : a->x() < b->x();
                     });
    return icons;
}

// The part of the client area that tiling may fill: above the row of icons, if any.
QRect tilingRoom(const QMdiArea* area) {
    QRect room(QPoint(0, 0), area->viewport()->size());
    for (const QRect& place : iconPlaces(iconsInOrder(area), room.size()))
        room.setBottom(std::min(room.bottom(), place.top() - 1));
    return room;
}

// A menu and its entries, a separator between each two: an entry with entries of its
// own is a submenu, any other an item that runs `run` when chosen.
struct MenuEntry {
    MenuEntry(const char* name, const char* caption, std::function<void()> run)
        : name(name), caption(caption), run(std::move(run)) {}
    MenuEntry(const char* name, const char* caption, std::vector<MenuEntry> entries)
        : name(name), caption(caption), entries(std::move(entries)) {}

    const char* name;
    const char* caption;
    std::function<void()> run;
    std::vector<MenuEntry> entries;
};

template <class Owner>
QMenu* addMenu(Owner* owner, QObject* receiver, const MenuEntry& menu) {
    QMenu* created = owner->addMenu(QString::fromUtf8(menu.caption));
    created->setObjectName(QString::fromLatin1(menu.name));
    for (std::size_t i = 0; i < menu.entries.size(); ++i) {
        const MenuEntry& entry = menu.entries[i];
        if (i > 0) created->addSeparator();
        if (!entry.entries.empty()) {
            addMenu(created, receiver, entry);
            continue;
        }
        QAction* action = created->addAction(QString::fromUtf8(entry.caption));
        action->setObjectName(QString::fromLatin1(entry.name));
        // A screen reader's choice may come while another command waits: it waits for it.
        QObject::connect(action, &QAction::triggered, receiver, [receiver, run = entry.run] {
            ui::runCommand(receiver, [run] { ignoringFailure(run); });
        });
    }
    return created;
}

// Cuts `length` into `count` parts whose sizes differ by at most one pixel.
int cut(int length, int count, int index) { return length * index / count; }

enum class Tiling { OneAboveTheOther, SideBySide };

// The shown windows fill the tiling room, each its whole width or its whole height.
void tile(const QMdiArea* area, Tiling tiling) {
    const QList<QMdiSubWindow*> windows = shownWindows(area, false);
    const QRect room = tilingRoom(area);
    const int count = static_cast<int>(windows.size());
    for (int i = 0; i < count; ++i) {
        if (windows[i]->isMaximized()) windows[i]->showNormal();
        if (tiling == Tiling::OneAboveTheOther) {
            const int top = room.top() + cut(room.height(), count, i);
            const int bottom = room.top() + cut(room.height(), count, i + 1);
            windows[i]->setGeometry(room.left(), top, room.width(), bottom - top);
        } else {
            const int left = room.left() + cut(room.width(), count, i);
            const int right = room.left() + cut(room.width(), count, i + 1);
            windows[i]->setGeometry(left, room.top(), right - left, room.height());
        }
    }
}

}  // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent), m_mdiArea(new BackgroundArea(this)) {
    setObjectName(QStringLiteral("frmMain"));
    setCentralWidget(m_mdiArea);
    // Where the focus goes when no child window is open; a window larger than the area
    // is reached by scrolling.
    m_mdiArea->setAccessibleName(modGlobal::kProgramTitle);
    m_mdiArea->viewport()->setAccessibleName(modGlobal::kProgramTitle);
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    resize(modGlobal::twips(14280), modGlobal::twips(8445));
    setWindowState(Qt::WindowMaximized);
    buildMenus();
    new AccessKeys(m_mdiArea);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &frmMain::refreshWindowList);
    Form_Load();
}

frmMain::~frmMain() {
    // The child windows go after this object's members: their last activation signals
    // must not reach the window list.
    disconnect(m_mdiArea, nullptr, this, nullptr);
}

void frmMain::Form_Load() {
    ui::setProgramBusy(false);
    // A step that fails is followed by a new record store instance, then the next step.
    // Should even that instance fail, the load stops here and start-up takes over.
    const std::function<bool()> steps[] = {
        [] {
            QGuiApplication::clipboard()->clear();
            return true;
        },
        [this] {
            setWindowTitle(modGlobal::windowCaption());
            return true;
        },
        [this] { return loadBackground(); },
        [this] { return loadIcon(); },
        [] {
            platform::Error error;
            return modGlobal::newRecordStore(error);
        },
    };
    for (const auto& step : steps) {
        bool done = false;
        ignoringFailure([&] { done = step(); });
        if (done) continue;
        platform::Error error;
        bool created = false;
        ignoringFailure([&] { created = modGlobal::newRecordStore(error); });
        if (!created) {
            if (!error.isSet())
                error = {platform::errors::CannotCreateObject,
                         QStringLiteral("Can't create object")};
            m_loadError = error;
            return;
        }
    }
    ui::setProgramBusy(false);
}

bool frmMain::loadBackground() {
    QPixmap picture;
    if (!picture.load(modGlobal::programPath(QStringLiteral("images/fm-001.png")))) return false;
    static_cast<BackgroundArea*>(m_mdiArea)->setPicture(picture);
    return true;
}

bool frmMain::loadIcon() { return formlayout::setProgramIcon(this); }

void frmMain::buildMenus() {
    using crop::IFurrowmark;
    using reports::Report;
    // What an item needs before its window opens: the records its check reads, and the
    // warning when there are none.
    struct Needs {
        CheckMember check;
        QString warning;
    };
    const Needs seeds{&IFurrowmark::RefreshSeed,
                      QStringLiteral("No Seeding / Planting records were found! ")};
    const Needs chemicals{&IFurrowmark::RefreshChem,
                          QStringLiteral("No Chemical records were found! ")};
    const Needs fertilizers{&IFurrowmark::RefreshFert,
                            QStringLiteral("No Fertilizer records were found! ")};
    const Needs expenses{&IFurrowmark::RefreshExpenses,
                         QStringLiteral("No Expense records were found! ")};
    const Needs suppliers{&IFurrowmark::RefreshSuppliers,
                          QStringLiteral("No Supplier records were found! ")};
    const Needs weather{&IFurrowmark::RefreshWeather,
                        QStringLiteral("No Weather records were found! ")};
    const Needs owner{&IFurrowmark::RefreshFarmProfile,
                      QStringLiteral("No Farm Profile was found to update! ")};
    // Every seed, chemical and fertilizer record names its supplier.
    const auto supplierFirst = [&suppliers](const QString& doing) {
        const QString before = QStringLiteral("You must add at least one Supplier record before ");
        return Needs{suppliers.check,
                     suppliers.warning + ui::crlf + ui::crlf + before + ui::crlf + doing};
    };
    const auto guarded = [this](const Needs& needs, std::function<void()> open,
                                PointerReset reset = PointerReset::BeforeOpening) {
        return [this, needs, open = std::move(open), reset] {
            runGuardedItem(needs.check, needs.warning, open, reset);
        };
    };
    const auto report = [this, &guarded](const Needs& needs, Report which) {
        return guarded(needs, [this, which] { openReport(which); });
    };

    addMenu(menuBar(), this,
            {"mnuFile",
             "&File",
             {
                 {"mnuFileSeedChemicals", "Add Seed / Chemical / Fertilizer Records",
                  guarded(supplierFirst(
                              QStringLiteral("adding any seed, chemical or fertilizer records. ")),
                          [this] { showRecordWindow<frmAddSeedChem>(); })},
                 {"mnuFileAddExpenses", "Add Expense Records",
                  [this] { showRecordWindow<frmAddExpenses>(); }},
                 {"mnuFileSuppliers", "Add Supplier Records",
                  [this] { showRecordWindow<frmSupplier>(); }},
                 {"mnuFileAddWeather", "Add Weather Observation",
                  [this] { showRecordWindow<frmAddWeather>(); }},
                 {"mnuFileExit", "Exit", [this] { close(); }},
             }});
    addMenu(menuBar(), this,
            {"mnuUtils",
             "&Utilities",
             {
                 {"mnuUtilsEditSeedChemFert", "Edit Seed / Chemical / Fertilizer Records",
                  guarded(supplierFirst(
                              QStringLiteral("editing any seed, chemical or fertilizer records. ")),
                          [this] { showRecordWindow<frmEditSeedChem>(); })},
                 {"mnuUtilsEditExpenses", "Edit Expense Records",
                  guarded(
                      expenses, [this] { showRecordWindow<frmEditExpenses>(); },
                      PointerReset::AfterOpening)},
                 {"mnuUtilsSuppliers", "Edit Supplier Records",
                  guarded(suppliers, [this] { showRecordWindow<frmSupplier>(); })},
                 {"mnuUtilsEditWeather", "Edit Weather Observations",
                  guarded(weather, [this] { showRecordWindow<frmEditWeather>(); })},
                 {"mnuUtilsEditFarmProfile", "Edit Owner Profile",
                  guarded(owner, [this] { showRecordWindow<frmEditOwner>(); })},
             }});
    // Each report: its item's name and caption, the records it needs, the report.
    addMenu(
        menuBar(), this,
        {"mnuReports",
         "&Reports",
         {
             {"mnuReportsSeedPlant",
              "Seeding / Planting",
              {{"mnuReportsSeed", "Seeding / Planting Report", report(seeds, Report::rptSeedPlant)},
               {"mnuReportsSeedByCrop", "Seeding / Planting By Crop Report",
                report(seeds, Report::rptSeedByCrop)}}},
             {"mnuReportsChemApps",
              "Chemical Applications",
              {{"mnuReportsChemical", "Chemical Report", report(chemicals, Report::rptChem)},
               {"mnuReportsChemByCrop", "Chemical by Crop Report",
                report(chemicals, Report::rptChemByCrop)}}},
             {"mnuReportsFertApps",
              "Fertilizer Applications",
              {{"mnuReportsFertilizer", "Fertilizer Report", report(fertilizers, Report::rptFert)},
               {"mnuReportsFertByCrop", "Fertilizer By Crop Report",
                report(fertilizers, Report::rptFertByCrop)}}},
             {"mnuReportsExpApps",
              "Expenses",
              {{"mnuReportsExpenses", "Expenses Report", report(expenses, Report::rptExpenses)},
               {"mnuReportsExpensesByCrop", "Expenses By Crop Report",
                report(expenses, Report::rptExpByCrop)}}},
             {"mnuReportsSuppliers",
              "Suppliers",
              {{"mnuReportsSupplierList", "Supplier List", report(suppliers, Report::rptSuppliers)},
               {"mnuReportsSuppliersTelephoneList", "Supplier Telephone List",
                report(suppliers, Report::rptAddressBook)}}},
             {"mnuReportsWeatherDiary", "Weather Diary Report",
              report(weather, Report::rptWeather)},
         }});
    m_windowMenu =
        addMenu(menuBar(), this,
                {"mnuWindow",
                 "&Window",
                 {
                     {"mnuWindowCascade", "Cascade", [this] { cascadeWindows(); }},
                     {"mnuWindowH", "Tile Horizontally", [this] { tileHorizontally(); }},
                     {"mnuWindowV", "Tile Vertically", [this] { tileVertically(); }},
                     {"mnuWindowArrangeIcons", "Arrange Icons", [this] { arrangeIcons(); }},
                 }});
    connect(m_windowMenu, &QMenu::aboutToShow, this, &frmMain::refreshWindowList);
    // F10 goes to the menus, as Alt released does, whatever letter a child window's
    // controls have.
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this,
            [this] { menuBar()->setActiveAction(menuBar()->actions().value(0)); });
    // Ctrl+Tab and Ctrl+Shift+Tab go through every child window in the Window menu's
    // order; the area's own keys only go back to the window active before.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this), &QShortcut::activated,
            m_mdiArea, &QMdiArea::activateNextSubWindow);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), this),
            &QShortcut::activated, m_mdiArea, &QMdiArea::activatePreviousSubWindow);
    addMenu(menuBar(), this,
            {"mnuHelp",
             "&Help",
             {
                 {"mnuHelpShowHelp", "Furrowmark Help", [this] { mnuHelpShowHelp_Click(); }},
                 {"mnuHelpAbout", "About Furrowmark", [this] { mnuHelpAbout_Click(); }},
             }});
}

void frmMain::refreshWindowList() {
    for (QAction* action : std::as_const(m_windowList)) {
        m_windowMenu->removeAction(action);
        // The list may be rebuilt while one of its own items is being chosen.
        action->deleteLater();
    }
    m_windowList.clear();
    const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty()) return;
    m_windowList << m_windowMenu->addSeparator();
    for (qsizetype i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* window = windows[i];
        // The first nine are chosen by their number, as in other MDI programs.
        QString caption = window->windowTitle().replace(QLatin1Char('&'), QStringLiteral("&&"));
        if (i < 9) caption = QStringLiteral("&%1 %2").arg(i + 1).arg(caption);
        QAction* action = m_windowMenu->addAction(caption);
        action->setCheckable(true);
        action->setChecked(window == m_mdiArea->activeSubWindow());
        connect(action, &QAction::triggered, this,
                [this, target = QPointer<QMdiSubWindow>(window)] {
                    if (target) activateChild(target);
                });
        m_windowList << action;
    }
}

void frmMain::activateChild(QMdiSubWindow* window) {
    if (window->isMinimized()) window->showNormal();
    m_mdiArea->setActiveSubWindow(window);
}

QMdiSubWindow* frmMain::addChildWindow(QWidget* form, Qt::WindowFlags flags) {
    auto* window =
        new ChildWindow(m_mdiArea, flags, [this](QMdiSubWindow* next) { activateChild(next); });
    m_mdiArea->addSubWindow(window);
    // Moving the form into the sub-window forgets the control it gave the focus to.
    const QPointer<QWidget> control = form->focusWidget();
    window->setWidget(form);
    if (control) control->setFocus(Qt::OtherFocusReason);
    window->setAttribute(Qt::WA_DeleteOnClose);
    closeByKeys(window);
    return window;
}

QWidget* frmMain::showRecordWindow(
    const QString& name, const std::function<std::unique_ptr<QWidget>(QWidget* parent)>& create) {
    QWidget* form = nullptr;
    ignoringFailure([&] {
        for (QMdiSubWindow* window : m_mdiArea->subWindowList()) {
            if (!window->widget() || window->widget()->objectName() != name) continue;
            // Open already: to the front, without loading it again.
            if (window->isMinimized()) window->showNormal();
            m_mdiArea->setActiveSubWindow(window);
            form = window->widget();
            return;
        }
        std::unique_ptr<QWidget> made = create(m_mdiArea);
        if (!made) return;
        // A fixed border: the form keeps the size it fixed, else the size it asks for,
        // and the sub-window follows it (a minimized one may still shrink).
        if (made->minimumSize() != made->maximumSize())
            made->setFixedSize(made->sizeHint().expandedTo(made->minimumSize()));
        QMdiSubWindow* window = addChildWindow(made.get(), kRecordWindowFlags);
        form = made.release();  // the sub-window owns it now
        window->layout()->setSizeConstraint(QLayout::SetMinAndMaxSize);
        window->show();
    });
    ignoringFailure([&] { cascadeWindows(); });
    return form;
}

QWidget* frmMain::showReportWindow(QWidget* report) {
    if (!report) return nullptr;
    std::unique_ptr<QWidget> owned(report);
    // A report window can be resized and maximized, unlike the record windows.
    QMdiSubWindow* window = addChildWindow(owned.get(), {});
    owned.release();  // the sub-window owns it now
    window->show();
    window->resize(window->sizeHint());
    fitIntoArea(window);
    // A new sub-window gets no keyboard focus of its own, and the menu that opened it
    // gives none back: the report's focus widget, its page view, takes it, so that its
    // keys page and zoom at once.
    m_mdiArea->setActiveSubWindow(window);
    (report->focusWidget() ? report->focusWidget() : report)->setFocus(Qt::OtherFocusReason);
    return report;
}

void frmMain::openReport(reports::Report report) {
    const QString name = reports::reportName(report);
    reports::CommandResult& result = reports::dataReport().result(reports::commandOf(report));
    // An earlier run's rows go, and with them the window that shows them.
    if (result.isOpen()) {
        result.close();
        for (QMdiSubWindow* window : m_mdiArea->subWindowList()) {
            if (window->widget() && window->widget()->objectName() == name) window->close();
        }
    }
    const reports::Command command = reports::commandOf(report);
    const reports::DataEnvironment::Run run = reports::dataReport().run(command);
    if (run.rows) {
        showReportWindow(new reports::ReportWindow(report, *run.rows));
        cascadeWindows();
        return;
    }
    if (modGlobal::storeSession) {
        // As the store's readers tell theirs: a block each, and the session's box.
        crop::tellFailedRead(
            modGlobal::programFolder(),
            {crop::ErrorLogBlock::StoreMember,
             reports::DataEnvironment::commandName(command) + QStringLiteral(" - Report Command"),
             13},
            run.failure, reports::DataEnvironment::records(command),
            modGlobal::storeSession->reads);
    } else {
        // A report without its records would look like one without records: say so.
        ui::critical(QStringLiteral("The report can't be shown: its records could not be read.") +
                     ui::crlf + ui::crlf + run.failure.error.description);
    }
    cascadeWindows();
}

void frmMain::cascadeWindows() {
    m_mdiArea->cascadeSubWindows();
    // Cascading gives each window the size it asks for, which may be more than there is.
    for (QMdiSubWindow* window : shownWindows(m_mdiArea, false)) fitIntoArea(window);
}

void frmMain::fitIntoArea(QMdiSubWindow* window) const {
    const QSize room = m_mdiArea->viewport()->size() - QSize(window->x(), window->y());
    window->resize(window->size().boundedTo(room).expandedTo(window->minimumSize()));
}

void frmMain::tileHorizontally() { tile(m_mdiArea, Tiling::OneAboveTheOther); }

void frmMain::tileVertically() { tile(m_mdiArea, Tiling::SideBySide); }

void frmMain::arrangeIcons() {
    const QList<QMdiSubWindow*> icons = iconsInOrder(m_mdiArea);
    const QList<QRect> places = iconPlaces(icons, m_mdiArea->viewport()->size());
    for (int i = 0; i < icons.size(); ++i) icons[i]->move(places[i].topLeft());
}

void frmMain::closeEvent(QCloseEvent* event) {
    // A command that waits (for a lock, or a box's answer) ends first, its record stored or
    // the user told it was not; shut-down has not begun until then.
    if (ui::commandWaiting()) {
        event->ignore();
        ui::runCommand(this, [this] { close(); });
        return;
    }
    event->accept();
    ignoringFailure([] { modGlobal::CloseAllAndEnd(); });
}

bool frmMain::recordsExist(CheckMember check, const QString& warning) {
    setCursor(Qt::WaitCursor);
    bool found = false;
    bool ran = false;
    // No instance counts as a check that did not run.
    ignoringFailure([&] {
        const db::ResultSet* result = modGlobal::readShared(check);
        ran = result != nullptr;
        found = ran && !result->isEmpty();
    });
    modGlobal::CloseRecordset();
    if (found) return true;
    unsetCursor();
    // Only a check that ran and found no rows says there are none; one that did not run to
    // its end has told why, and its records may be there.
    if (ran) ui::exclamation(warning, modGlobal::kProgramTitle);
    return false;
}

void frmMain::runGuardedItem(CheckMember check, const QString& warning,
                             const std::function<void()>& open, PointerReset reset) {
    if (!recordsExist(check, warning)) return;
    if (reset == PointerReset::BeforeOpening) unsetCursor();
    if (open) ignoringFailure(open);
    unsetCursor();
}

void frmMain::mnuHelpShowHelp_Click() {
    // Our own help page, by absolute path, handed to the desktop's opener as one address.
    const QString page =
        QFileInfo(modGlobal::programPath(QStringLiteral("help/index.html"))).absoluteFilePath();
    if (!QFileInfo(page).isFile())
        ui::exclamation(QStringLiteral("The help page is missing: ") + page);
    else if (!ui::openLocalFile(page))
        ui::exclamation(
            QStringLiteral("No program on this desktop opens the help page. Open the file ") +
            page + QStringLiteral(" with a web browser."));
}

void frmMain::mnuHelpAbout_Click() {
    const ui::FocusReturn focus;
    frmAbout box(this);
    box.exec();
}
