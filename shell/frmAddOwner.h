#pragma once

#include <QDialog>

class OwnerProfileForm;
class QLabel;

// The first-use form: a borderless modal window that takes the owner profile before the
// program goes on. A successful save hides it, which ends exec(); every other way out asks
// whether to end the program.
class frmAddOwner : public QDialog {
    Q_OBJECT
  public:
    explicit frmAddOwner(QWidget* parent = nullptr);

    OwnerProfileForm& profile() { return *m_profile; }

  public slots:
    // Esc lands here without a close event.
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // The closing question; true when the form may go (the program is ending).
    bool mayLeave();

    OwnerProfileForm* m_profile = nullptr;
    QLabel* Label1 = nullptr;
};
