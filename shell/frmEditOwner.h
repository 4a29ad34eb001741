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

    void LoadProfile();

  private:
    OwnerProfileForm* m_profile = nullptr;
};
