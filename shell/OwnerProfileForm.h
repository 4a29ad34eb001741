#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>

#include "store/IFurrowmark.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// What sets the first-use and the edit form of the owner profile apart.
struct OwnerProfileSetup {
    QString title;              // Label12's caption
    int buttonTop = 0;          // top of cmdSave and cmdExit, twips
    bool farmNameLast = false;  // Tab reaches the farm name only after the buttons
    QString ownerId;            // the record array's crop::OwnerText::RecordNumber
    bool (crop::IFurrowmark::*store)(QStringList&) = nullptr;
    std::function<void()> saved;  // after "Profile Information Saved! "
};

// The part both owner-profile forms share: the eight labelled boxes, the title, Save
// and Exit, the label highlight, the Enter key, the validation and the Save sequence.
// The controls are children of `form`, so they are found there by their names.
class OwnerProfileForm : public QObject {
    Q_OBJECT
  public:
    static constexpr int kFields = 8;

    OwnerProfileForm(QWidget* form, OwnerProfileSetup setup);

    std::array<QLabel*, kFields> lblData{};
    std::array<QLineEdit*, kFields> txtBox{};
    QLabel* Label12 = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdExit = nullptr;

    // True when every required box holds text; else reports the first empty one.
    bool ValidateProfile();
    void save();
    // Puts a stored value into box i; a value longer than the typing limit is kept whole.
    void setBoxText(int index, const QString& text);

  private:
    QWidget* m_form;
    OwnerProfileSetup m_setup;
};
