#pragma once

#include <QList>
#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/Error.h"
#include "reports/ReportLayouts.h"
#include "store/IFurrowmark.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

// The main window: an MDI parent whose File, Utilities, Reports, Window and Help menus
// lead to everything the program does. Constructing it runs its load; closing it ends
// the program.
class frmMain : public QMainWindow {
    Q_OBJECT
  public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    QMdiArea* mdiArea() const { return m_mdiArea; }

    // True when the load could not make a record store even on its second try; start-up
    // then takes its failure path with loadError().
    bool loadFailed() const { return m_loadError.has_value(); }
    platform::Error loadError() const { return m_loadError.value_or(platform::Error{}); }

    // Shows the record window `name`, which exists once: an open one comes to the front,
    // else `create` makes it (its constructor runs its load) and it opens in a sub-window
    // with a fixed border and no maximize button; `create` gives none when it could not be
    // made or must not open. Then every child window is cascaded. Gives the window, or null
    // when none opened.
    QWidget* showRecordWindow(
        const QString& name,
        const std::function<std::unique_ptr<QWidget>(QWidget* parent)>& create);
    // The same for the record window `Form`, which opens only when every read of its load
    // ran to its end: a list that was not read would show as empty. Its readers have told
    // why.
    template <class Form>
    Form* showRecordWindow() {
        return qobject_cast<Form*>(
            showRecordWindow(QString::fromLatin1(Form::staticMetaObject.className()),
                             [](QWidget* parent) -> std::unique_ptr<QWidget> {
                                 auto form = std::make_unique<Form>(parent);
                                 if (!form->listsRead()) return nullptr;
                                 return form;
                             }));
    }

    // Shows a report window in a sub-window of its own that can be resized and maximized.
    // Gives the report, or null when there was none to show.
    QWidget* showReportWindow(QWidget* report);
    // A Reports item once its check found records: closes the report's earlier rows and
    // window, runs its command afresh and shows the report, or the failure when the
    // command could not read its records (in a session, as the session tells the store's
    // failed reads); then every child window is cascaded.
    void openReport(reports::Report report);

    // The Window menu's arrangements.
    void cascadeWindows();
    void tileHorizontally();  // one above the other, each the area's width
    void tileVertically();    // side by side, each the area's height
    void arrangeIcons();      // minimized windows in rows along the bottom

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    using CheckMember = crop::RecordSet (crop::IFurrowmark::*)();

    void Form_Load();
    void buildMenus();
    void refreshWindowList();
    // A child window in a sub-window of its own that closes with its form and by the
    // keys, and hands the focus on when it closes.
    QMdiSubWindow* addChildWindow(QWidget* form, Qt::WindowFlags flags);
    // The Window menu's choice of a child window: restored if minimized, made active.
    void activateChild(QMdiSubWindow* window);
    // Shrinks a window that reaches beyond the client area to end at its edges.
    void fitIntoArea(QMdiSubWindow* window) const;

    // The hourglass, the check into rsShared and, when it ran and found no rows, the
    // warning; a check that did not run to its end has told its failure instead. Gives true
    // when there are records and the caller may open its window.
    bool recordsExist(CheckMember check, const QString& warning);
    bool loadBackground();
    bool loadIcon();
    // A guarded item: runs its check, then `open` when records exist. The window's
    // pointer goes back to the default before opening, or after it.
    enum class PointerReset { BeforeOpening, AfterOpening };
    void runGuardedItem(CheckMember check, const QString& warning,
                        const std::function<void()>& open,
                        PointerReset reset = PointerReset::BeforeOpening);

    void mnuHelpShowHelp_Click();
    void mnuHelpAbout_Click();

    QMdiArea* m_mdiArea = nullptr;
    QMenu* m_windowMenu = nullptr;
    QList<QAction*> m_windowList;  // the Window menu's list of open child windows
    std::optional<platform::Error> m_loadError;
};
