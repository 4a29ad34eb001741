/*
 * Builds the owner-profile edit window on OwnerProfileForm and fills its boxes from the stored
 * profile. The constructor sets up the form with the farm name last in the Tab order and
 * UpdateOwner as the store member, then LoadProfile() reads tblOwner through the shared record
 * set.
 */
#include "shell/frmEditOwner.h"

#include <QLineEdit>
#include <QPushButton>

#include "shell/OwnerProfileForm.h"
#include "windowkit/FormLayout.h"
#include "windowkit/modGlobal.h"

namespace {

// Box i shows this column of tblOwner.
const std::array<QString, OwnerProfileForm::kFields> kColumns{
    QStringLiteral("LName"), QStringLiteral("FName"),    QStringLiteral("Address"),
    QStringLiteral("City"),  QStringLiteral("State"),    QStringLiteral("Zip"),
    QStringLiteral("Email"), QStringLiteral("FarmName"),
};

}  // namespace

frmEditOwner::frmEditOwner(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmEditOwner"));
    setFixedSize(modGlobal::twips(5550), modGlobal::twips(4170));

    // No ownerId is set, so the record number element is saved as an empty string.
    OwnerProfileSetup setup;
    setup.title = QStringLiteral("Edit Owner Profile");
    setup.buttonTop = 3600;
    setup.farmNameLast = true;
    setup.store = &crop::IFurrowmark::UpdateOwner;
    setup.saved = [this] { modGlobal::closeChildWindow(this); };
    m_profile = new OwnerProfileForm(this, std::move(setup));
    formlayout::onClick(m_profile->cmdExit, [this] { modGlobal::closeChildWindow(this); });

    setWindowTitle(modGlobal::windowCaption());
    formlayout::setProgramIcon(this);

    platform::Error error;
    modGlobal::newRecordStore(error);
    m_listsRead = LoadProfile();
}

// Each row's non-null columns overwrite their boxes, so with several rows the last non-null value
// wins, and a null column leaves its box as it was. Returns true whenever a result set came, even
// one with no rows.
bool frmEditOwner::LoadProfile() {
    setCursor(Qt::WaitCursor);
    db::ResultSet* result = modGlobal::readShared(&crop::IFurrowmark::LoadOwner);
    if (result) result->moveFirst();
    // No result set reads as a profile without rows.
    while (result && !result->eof()) {
        for (int i = 0; i < OwnerProfileForm::kFields; ++i) {
            const QVariant value = result->value(kColumns[static_cast<std::size_t>(i)]);
            if (!value.isNull()) m_profile->setBoxText(i, value.toString());
        }
        result->moveNext();
    }
    modGlobal::CloseRecordset();
    setCursor(Qt::ArrowCursor);
    return result != nullptr;
}
