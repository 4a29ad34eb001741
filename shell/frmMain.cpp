#include "shell/frmMain.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QUrl>
#include <algorithm>
#include <memory>

#include "fieldrecords/frmAddSeedChem.h"
#include "fieldrecords/frmEditSeedChem.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/MessageBox.h"
#include "records/frmAddExpenses.h"
#include "records/frmAddWeather.h"
#include "records/frmEditExpenses.h"
#include "records/frmEditWeather.h"
#include "records/frmSupplier.h"
#include "reports/ReportWindow.h"
#include "shell/frmAbout.h"
#include "shell/frmEditOwner.h"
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
// than the area shrinks to fit; a smaller one keeps its size rather than blur.
class BackgroundArea : public QMdiArea {
  public:
    explicit BackgroundArea(QWidget* parent) : QMdiArea(parent) { setBackground(Qt::black); }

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
    QPixmap m_picture;
};

// Record windows have a fixed single border and no maximize button.
constexpr Qt::WindowFlags kRecordWindowFlags =
    Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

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

// Cuts `length` into `count` parts whose sizes differ by at most one pixel.
int cut(int length, int count, int index) { return length * index / count; }

}  // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent), m_mdiArea(new BackgroundArea(this)) {
    setObjectName(QStringLiteral("frmMain"));
    setCentralWidget(m_mdiArea);
    resize(modGlobal::twips(14280), modGlobal::twips(8445));
    setWindowState(Qt::WindowMaximized);
    buildMenus();
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &frmMain::refreshWindowList);
    Form_Load();
}

frmMain::~frmMain() {
    // The child windows go after this object's members: their last activation signals
    // must not reach the window list.
    disconnect(m_mdiArea, nullptr, this, nullptr);
}

void frmMain::Form_Load() {
    modGlobal::setProgramBusy(false);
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
    modGlobal::setProgramBusy(false);
}

bool frmMain::loadBackground() {
    QPixmap picture;
    if (!picture.load(modGlobal::programPath(QStringLiteral("images/fm-001.png")))) return false;
    static_cast<BackgroundArea*>(m_mdiArea)->setPicture(picture);
    return true;
}

bool frmMain::loadIcon() {
    QPixmap icon;
    if (!icon.load(modGlobal::programPath(QStringLiteral("images/quillfen.png")))) return false;
    setWindowIcon(QIcon(icon));
    return true;
}

void frmMain::buildMenus() {
    using Handler = void (frmMain::*)();
    const auto menu = [this](const char* name, const char* title) {
        QMenu* created = menuBar()->addMenu(QString::fromUtf8(title));
        created->setObjectName(QString::fromLatin1(name));
        return created;
    };
    const auto subMenu = [](QMenu* owner, const char* name, const char* title) {
        QMenu* created = owner->addMenu(QString::fromUtf8(title));
        created->setObjectName(QString::fromLatin1(name));
        return created;
    };
    const auto item = [this](QMenu* owner, const char* name, const char* caption,
                             std::function<void()> run) {
        QAction* action = owner->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this,
                [run = std::move(run)] { ignoringFailure(run); });
        return action;
    };
    const auto handler = [this](Handler member) { return [this, member] { (this->*member)(); }; };
    const auto report = [this](CheckMember check, const char* warning, reports::Report which) {
        return [this, check, warning, which] {
            runGuardedItem(check, QString::fromUtf8(warning), [this, which] { openReport(which); });
        };
    };
    using crop::IFurrowmark;
    using reports::Report;

    QMenu* file = menu("mnuFile", "&File");
    item(file, "mnuFileSeedChemicals", "Add Seed / Chemical / Fertilizer Records",
         handler(&frmMain::mnuFileSeedChemicals_Click));
    file->addSeparator();
    item(file, "mnuFileAddExpenses", "Add Expense Records",
         handler(&frmMain::mnuFileAddExpenses_Click));
    file->addSeparator();
    item(file, "mnuFileSuppliers", "Add Supplier Records",
         handler(&frmMain::mnuFileSuppliers_Click));
    file->addSeparator();
    item(file, "mnuFileAddWeather", "Add Weather Observation",
         handler(&frmMain::mnuFileAddWeather_Click));
    file->addSeparator();
    item(file, "mnuFileExit", "Exit", [this] { close(); });

    QMenu* utils = menu("mnuUtils", "&Utilities");
    item(utils, "mnuUtilsEditSeedChemFert", "Edit Seed / Chemical / Fertilizer Records",
         handler(&frmMain::mnuUtilsEditSeedChemFert_Click));
    utils->addSeparator();
    item(utils, "mnuUtilsEditExpenses", "Edit Expense Records",
         handler(&frmMain::mnuUtilsEditExpenses_Click));
    utils->addSeparator();
    item(utils, "mnuUtilsSuppliers", "Edit Supplier Records",
         handler(&frmMain::mnuUtilsSuppliers_Click));
    utils->addSeparator();
    item(utils, "mnuUtilsEditWeather", "Edit Weather Observations",
         handler(&frmMain::mnuUtilsEditWeather_Click));
    utils->addSeparator();
    item(utils, "mnuUtilsEditFarmProfile", "Edit Owner Profile",
         handler(&frmMain::mnuUtilsEditFarmProfile_Click));

    const char* const noSeed = "No Seeding / Planting records were found! ";
    const char* const noChem = "No Chemical records were found! ";
    const char* const noFert = "No Fertilizer records were found! ";
    const char* const noExpense = "No Expense records were found! ";
    const char* const noSupplier = "No Supplier records were found! ";
    const char* const noWeather = "No Weather records were found! ";
    QMenu* reports = menu("mnuReports", "&Reports");
    QMenu* seed = subMenu(reports, "mnuReportsSeedPlant", "Seeding / Planting");
    item(seed, "mnuReportsSeed", "Seeding / Planting Report",
         report(&IFurrowmark::RefreshSeed, noSeed, Report::rptSeedPlant));
    seed->addSeparator();
    item(seed, "mnuReportsSeedByCrop", "Seeding / Planting By Crop Report",
         report(&IFurrowmark::RefreshSeed, noSeed, Report::rptSeedByCrop));
    reports->addSeparator();
    QMenu* chem = subMenu(reports, "mnuReportsChemApps", "Chemical Applications");
    item(chem, "mnuReportsChemical", "Chemical Report",
         report(&IFurrowmark::RefreshChem, noChem, Report::rptChem));
    chem->addSeparator();
    item(chem, "mnuReportsChemByCrop", "Chemical by Crop Report",
         report(&IFurrowmark::RefreshChem, noChem, Report::rptChemByCrop));
    reports->addSeparator();
    QMenu* fert = subMenu(reports, "mnuReportsFertApps", "Fertilizer Applications");
    item(fert, "mnuReportsFertilizer", "Fertilizer Report",
         report(&IFurrowmark::RefreshFert, noFert, Report::rptFert));
    fert->addSeparator();
    item(fert, "mnuReportsFertByCrop", "Fertilizer By Crop Report",
         report(&IFurrowmark::RefreshFert, noFert, Report::rptFertByCrop));
    reports->addSeparator();
    QMenu* expenses = subMenu(reports, "mnuReportsExpApps", "Expenses");
    item(expenses, "mnuReportsExpenses", "Expenses Report",
         report(&IFurrowmark::RefreshExpenses, noExpense, Report::rptExpenses));
    expenses->addSeparator();
    item(expenses, "mnuReportsExpensesByCrop", "Expenses By Crop Report",
         report(&IFurrowmark::RefreshExpenses, noExpense, Report::rptExpByCrop));
    reports->addSeparator();
    QMenu* suppliers = subMenu(reports, "mnuReportsSuppliers", "Suppliers");
    item(suppliers, "mnuReportsSupplierList", "Supplier List",
         report(&IFurrowmark::RefreshSuppliers, noSupplier, Report::rptSuppliers));
    suppliers->addSeparator();
    item(suppliers, "mnuReportsSuppliersTelephoneList", "Supplier Telephone List",
         report(&IFurrowmark::RefreshSuppliers, noSupplier, Report::rptAddressBook));
    reports->addSeparator();
    item(reports, "mnuReportsWeatherDiary", "Weather Diary Report",
         report(&IFurrowmark::RefreshWeather, noWeather, Report::rptWeather));

    m_windowMenu = menu("mnuWindow", "&Window");
    item(m_windowMenu, "mnuWindowCascade", "Cascade", [this] { cascadeWindows(); });
    m_windowMenu->addSeparator();
    item(m_windowMenu, "mnuWindowH", "Tile Horizontally", [this] { tileHorizontally(); });
    m_windowMenu->addSeparator();
    item(m_windowMenu, "mnuWindowV", "Tile Vertically", [this] { tileVertically(); });
    m_windowMenu->addSeparator();
    item(m_windowMenu, "mnuWindowArrangeIcons", "Arrange Icons", [this] { arrangeIcons(); });
    connect(m_windowMenu, &QMenu::aboutToShow, this, &frmMain::refreshWindowList);

    QMenu* help = menu("mnuHelp", "&Help");
    item(help, "mnuHelpShowHelp", "Furrowmark Help", handler(&frmMain::mnuHelpShowHelp_Click));
    help->addSeparator();
    item(help, "mnuHelpAbout", "About Furrowmark", handler(&frmMain::mnuHelpAbout_Click));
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
    for (QMdiSubWindow* window : windows) {
        QAction* action = m_windowMenu->addAction(window->windowTitle());
        action->setCheckable(true);
        action->setChecked(window == m_mdiArea->activeSubWindow());
        connect(action, &QAction::triggered, this,
                [this, target = QPointer<QMdiSubWindow>(window)] {
                    if (!target) return;
                    if (target->isMinimized()) target->showNormal();
                    m_mdiArea->setActiveSubWindow(target);
                });
        m_windowList << action;
    }
}

QWidget* frmMain::showRecordWindow(const QString& name,
                                   const std::function<QWidget*(QWidget* parent)>& create) {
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
        std::unique_ptr<QWidget> made(create(m_mdiArea));
        if (!made) return;
        // A fixed border: the form keeps the size it fixed, else the size it asks for,
        // and the sub-window follows it (a minimized one may still shrink).
        if (made->minimumSize() != made->maximumSize())
            made->setFixedSize(made->sizeHint().expandedTo(made->minimumSize()));
        QMdiSubWindow* window = m_mdiArea->addSubWindow(made.get(), kRecordWindowFlags);
        form = made.release();  // the sub-window owns it now
        window->layout()->setSizeConstraint(QLayout::SetMinAndMaxSize);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    });
    ignoringFailure([&] { cascadeWindows(); });
    return form;
}

QWidget* frmMain::showReportWindow(QWidget* report) {
    if (!report) return nullptr;
    std::unique_ptr<QWidget> owned(report);
    // A report window can be resized and maximized, unlike the record windows.
    QMdiSubWindow* window = m_mdiArea->addSubWindow(owned.get());
    owned.release();  // the sub-window owns it now
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->resize(report->sizeHint().boundedTo(m_mdiArea->viewport()->size()));
    window->show();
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
    platform::Error error;
    if (const report::Data* rows = reports::dataReport().run(reports::commandOf(report), error)) {
        showReportWindow(new reports::ReportWindow(report, *rows));
    } else {
        // A report without its records would look like one without records: say so.
        ui::critical(QStringLiteral("The report can't be shown: its records could not be read.") +
                     ui::crlf + ui::crlf + error.description);
    }
    cascadeWindows();
}

void frmMain::cascadeWindows() { m_mdiArea->cascadeSubWindows(); }

void frmMain::tileHorizontally() {
    const QList<QMdiSubWindow*> windows = shownWindows(m_mdiArea, false);
    const QRect room = tilingRoom(m_mdiArea);
    const int count = static_cast<int>(windows.size());
    for (int i = 0; i < count; ++i) {
        if (windows[i]->isMaximized()) windows[i]->showNormal();
        const int top = room.top() + cut(room.height(), count, i);
        const int bottom = room.top() + cut(room.height(), count, i + 1);
        windows[i]->setGeometry(room.left(), top, room.width(), bottom - top);
    }
}

void frmMain::tileVertically() {
    const QList<QMdiSubWindow*> windows = shownWindows(m_mdiArea, false);
    const QRect room = tilingRoom(m_mdiArea);
    const int count = static_cast<int>(windows.size());
    for (int i = 0; i < count; ++i) {
        if (windows[i]->isMaximized()) windows[i]->showNormal();
        const int left = room.left() + cut(room.width(), count, i);
        const int right = room.left() + cut(room.width(), count, i + 1);
        windows[i]->setGeometry(left, room.top(), right - left, room.height());
    }
}

void frmMain::arrangeIcons() {
    const QList<QMdiSubWindow*> icons = iconsInOrder(m_mdiArea);
    const QList<QRect> places = iconPlaces(icons, m_mdiArea->viewport()->size());
    for (int i = 0; i < icons.size(); ++i) icons[i]->move(places[i].topLeft());
}

void frmMain::closeEvent(QCloseEvent* event) {
    event->accept();
    ignoringFailure([] { modGlobal::CloseAllAndEnd(); });
}

bool frmMain::recordsExist(CheckMember check, const QString& warning) {
    setCursor(Qt::WaitCursor);
    bool found = false;
    // No instance counts as a check that gave no result set.
    ignoringFailure([&] {
        const db::ResultSet* result = modGlobal::readShared(check);
        found = result && !result->isEmpty();
    });
    modGlobal::CloseRecordset();
    if (found) return true;
    unsetCursor();
    ui::exclamation(warning, modGlobal::kProgramTitle);
    return false;
}

void frmMain::runGuardedItem(CheckMember check, const QString& warning,
                             const std::function<void()>& open, PointerReset reset) {
    if (!recordsExist(check, warning)) return;
    if (reset == PointerReset::BeforeOpening) unsetCursor();
    if (open) ignoringFailure(open);
    unsetCursor();
}

void frmMain::mnuFileSeedChemicals_Click() {
    runGuardedItem(&crop::IFurrowmark::RefreshSuppliers,
                   QStringLiteral("No Supplier records were found! ") + ui::crlf + ui::crlf +
                       QStringLiteral("You must add at least one Supplier record before ") +
                       ui::crlf +
                       QStringLiteral("adding any seed, chemical or fertilizer records. "),
                   [this] { showRecordWindow<frmAddSeedChem>(); });
}

void frmMain::mnuFileAddExpenses_Click() { showRecordWindow<frmAddExpenses>(); }

void frmMain::mnuFileSuppliers_Click() { showRecordWindow<frmSupplier>(); }

void frmMain::mnuFileAddWeather_Click() { showRecordWindow<frmAddWeather>(); }

void frmMain::mnuUtilsEditSeedChemFert_Click() {
    runGuardedItem(&crop::IFurrowmark::RefreshSuppliers,
                   QStringLiteral("No Supplier records were found! ") + ui::crlf + ui::crlf +
                       QStringLiteral("You must add at least one Supplier record before ") +
                       ui::crlf +
                       QStringLiteral("editing any seed, chemical or fertilizer records. "),
                   [this] { showRecordWindow<frmEditSeedChem>(); });
}

void frmMain::mnuUtilsEditExpenses_Click() {
    runGuardedItem(
        &crop::IFurrowmark::RefreshExpenses, QStringLiteral("No Expense records were found! "),
        [this] { showRecordWindow<frmEditExpenses>(); }, PointerReset::AfterOpening);
}

void frmMain::mnuUtilsSuppliers_Click() {
    runGuardedItem(&crop::IFurrowmark::RefreshSuppliers,
                   QStringLiteral("No Supplier records were found! "),
                   [this] { showRecordWindow<frmSupplier>(); });
}

void frmMain::mnuUtilsEditWeather_Click() {
    runGuardedItem(&crop::IFurrowmark::RefreshWeather,
                   QStringLiteral("No Weather records were found! "),
                   [this] { showRecordWindow<frmEditWeather>(); });
}

void frmMain::mnuUtilsEditFarmProfile_Click() {
    runGuardedItem(&crop::IFurrowmark::RefreshFarmProfile,
                   QStringLiteral("No Farm Profile was found to update! "),
                   [this] { showRecordWindow<frmEditOwner>(); });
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
    frmAbout box(this);
    box.exec();
}
