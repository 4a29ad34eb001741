#pragma once

#include <QWidget>

class OwnerProfileForm;

// The edit form of the owner profile, a record window of the main window: it loads the
// stored profile and stores the changes. Closing it saves and asks nothing.
class frmEditOwner : public QWidget {
    Q_OBJECT
  public:
    explicit frmEditOwner(QWidget* parent = nullptr);

    OwnerProfileForm& profile() { return *m_profile; }
    // Whether its load read the stored profile: the main window opens it only then.
    bool listsRead() const { return m_listsRead; }

    // Gives whether the profile was read.
    [[nodiscard]] bool LoadProfile();

  private:
    OwnerProfileForm* m_profile = nullptr;
    bool m_listsRead = false;
};
