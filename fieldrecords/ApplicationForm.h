#pragma once

#include <QWidget>
#include <array>

#include "fieldrecords/ApplicationKinds.h"

class QPushButton;

namespace fieldrecords {

class ApplicationPanel;

// The window both field application forms share: the seeding, chemical and fertilizer
// panels side by side and "Close This Page" below them. Constructing it runs its load.
class ApplicationForm : public QWidget {
    Q_OBJECT
  public:
    ApplicationPanel& panel(Kind kind) const { return *m_panels[static_cast<std::size_t>(kind)]; }
    // Whether its load read every list it shows: the main window opens it only then.
    bool listsRead() const { return m_listsRead; }

    QPushButton* cmdExit = nullptr;

  protected:
    ApplicationForm(Form form, const QString& name, QWidget* parent);

  private:
    // The load: caption, icon, record store, then the pick lists and (edit form) lists.
    void Form_Load();
    // Gives whether every pick list was read.
    [[nodiscard]] bool LoadPickLists();

    Form m_form;
    std::array<ApplicationPanel*, 3> m_panels{};
    bool m_listsRead = false;
};

}  // namespace fieldrecords
