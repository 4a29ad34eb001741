#include "shell/frmAddOwner.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "platform/ui/MessageBox.h"
#include "shell/OwnerProfileForm.h"
#include "windowkit/Colours.h"
#include "windowkit/FormLayout.h"
#include "windowkit/modGlobal.h"

// A tool window: it has no parent to keep it off the task bar.
frmAddOwner::frmAddOwner(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmAddOwner"));
    setFixedSize(modGlobal::twips(5550), modGlobal::twips(4485));

    OwnerProfileSetup setup;
    setup.title = QStringLiteral("Owner Profile");
    setup.buttonTop = 3540;
    setup.ownerId = QStringLiteral("F-1");
    setup.store = &crop::IFurrowmark::AddOwner;
    setup.saved = [this] {
        // Hidden, not closed: start-up goes on and the program's end asks nothing more.
        setResult(QDialog::Accepted);
        hide();
    };
    m_profile = new OwnerProfileForm(this, std::move(setup));
    formlayout::onClick(m_profile->cmdExit, [this] { close(); });

    Label1 = new QLabel(QStringLiteral("This only needs to be done on first use"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(modGlobal::twips(120), modGlobal::twips(4080), modGlobal::twips(5295),
                        modGlobal::twips(255));
    Label1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label1->setAlignment(Qt::AlignCenter);
    QFont labelFont(QStringLiteral("Verdana"));
    labelFont.setPointSizeF(8.25);
    labelFont.setBold(true);
    Label1->setFont(labelFont);
    // Blue on the tooltip colour of the form's own fixed colours, whatever the desktop's.
    colours::fix(Label1, Label1->palette().color(QPalette::ToolTipBase), QColor(0, 0, 255));

    formlayout::centreOnScreen(this);

    platform::Error error;
    modGlobal::newRecordStore(error);
}

bool frmAddOwner::mayLeave() {
    const bool leave = ui::question(
        QStringLiteral("This form must be completed before Furrowmark can continue! ") + ui::crlf +
            ui::crlf + QStringLiteral("Do you want to close the Furrowmark program now? "),
        QStringLiteral("Continue or Exit"), ui::DefaultAnswer::No);
    if (!leave) return false;
    // Does not return in the program; where it does (tests), the form goes.
    modGlobal::CloseAllAndEnd();
    return true;
}

void frmAddOwner::reject() {
    if (mayLeave()) QDialog::reject();
}

void frmAddOwner::closeEvent(QCloseEvent* event) {
    // Hidden after its save: the program's end closes it without asking again.
    if (!isVisible()) {
        event->accept();
    } else if (mayLeave()) {
        setResult(QDialog::Rejected);
        event->accept();
    } else {
        event->ignore();
    }
}
