/*
 * Builds the About dialog in its constructor: a fixed-size grey box with the program title, a
 * version line, an HTML text box read from text/About.html, four note labels, a home-page button
 * and OK. Construction also sets the icon, the window title and the version text, and centres the
 * box. OK accepts, reject() does nothing, and the home-page button hands the installation's home
 * page to the desktop opener.
 */
#include "shell/frmAbout.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>

#include "platform/Installation.h"
#include "platform/ui/DesktopOpener.h"
#include "windowkit/Colours.h"
#include "windowkit/FormLayout.h"
#include "windowkit/modGlobal.h"

namespace {

using formlayout::twipsRect;
using modGlobal::twips;

// The plain-text format keeps a caption from being taken as rich text.
QLabel* centredLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place,
                     const QFont& look) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(place);
    label->setFont(look);
    return label;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption,
                    const QRect& place, const QFont& look) {
    auto* result = new QPushButton(caption, parent);
    result->setObjectName(name);
    result->setGeometry(place);
    result->setFont(look);
    result->setCursor(Qt::ArrowCursor);
    return result;
}

}  // namespace

// CustomizeWindowHint with only the title hint gives a title bar with no close box. The box is
// 4530 by 7050 twips.
frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setFixedSize(twips(4530), twips(7050));
    setFont(formlayout::font(QStringLiteral("Arial"), 9.75, false));
    colours::fix(this, QColor(224, 224, 224));

    Label1 = centredLabel(this, QStringLiteral("Label1"), modGlobal::kProgramTitle,
                          twipsRect(90, 90, 4335, 375),
                          formlayout::font(QStringLiteral("Arial Black"), 14.25, true));
    lblVersion =
        centredLabel(this, QStringLiteral("lblVersion"), QString(), twipsRect(90, 540, 4335, 195),
                     formlayout::font(QStringLiteral("Arial"), 9, true));

    rtbox = new QTextBrowser(this);
    rtbox->setObjectName(QStringLiteral("rtbox"));
    rtbox->setGeometry(twipsRect(90, 900, 4335, 3165));
    rtbox->setReadOnly(true);
    // The text is shown, never navigated: a click on a link opens nothing.
    rtbox->setOpenLinks(false);
    rtbox->setOpenExternalLinks(false);
    rtbox->setAccessibleName(QStringLiteral("About ") + modGlobal::kProgramTitle);

    const QStringList notes = {QStringLiteral("Farm records for fields, inputs and weather"),
                               QStringLiteral("Your records stay on this computer"),
                               QStringLiteral("Made by Quillfen"),
                               QStringLiteral("Thank you for farming with us")};
    // These are labels Label2 to Label5, 270 twips apart from 4140, so the last one sits at 4140 +
    // 270 × 3 = 4950 twips.
    for (int i = 0; i < notes.size(); ++i)
        centredLabel(this, QStringLiteral("Label%1").arg(i + 2), notes.at(i),
                     twipsRect(90, 4140 + 270 * i, 4335, 255),
                     formlayout::font(QStringLiteral("Arial"), 8.25, false));

    cmdQuillfen = button(this, QStringLiteral("cmdQuillfen"), QStringLiteral("Quillfen"),
                         twipsRect(960, 5280, 2535, 495),
                         formlayout::font(QStringLiteral("Lucida Handwriting"), 12, true));
    // Giving the focus to the home-page button does not make it the default, so Enter still
    // presses OK.
    cmdQuillfen->setAutoDefault(false);
    cmdOK = button(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"),
                   twipsRect(2880, 6240, 1575, 615),
                   formlayout::font(QStringLiteral("Arial Black"), 12, true));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdQuillfen, &QPushButton::clicked, this, &frmAbout::cmdQuillfen_Click);

    // Tab goes from OK to the home-page button, then to the text box.
    setTabOrder(cmdOK, cmdQuillfen);
    setTabOrder(cmdQuillfen, rtbox);
    cmdOK->setFocus();

    // The load.
    formlayout::setProgramIcon(this);
    setWindowTitle(QStringLiteral("About ") + modGlobal::kProgramTitle);
    lblVersion->setText(QStringLiteral("Version ") + modGlobal::versionText());
    QFile about(modGlobal::programPath(QStringLiteral("text/About.html")));
    // A file that cannot be opened leaves the text box empty.
    if (about.open(QIODevice::ReadOnly)) rtbox->setHtml(QString::fromUtf8(about.readAll()));
    modGlobal::nameFocusObjects(this);

    // Centring comes last, once the size is fixed.
    formlayout::centreOnScreen(this);
}

// The empty body keeps the dialog open whatever calls reject().
void frmAbout::reject() {}

void frmAbout::cmdQuillfen_Click() {
    // The address goes to the desktop's opener as it stands, as one argument; only a web
    // page opens, anything else (empty, malformed, a file or another scheme) opens
    // nothing. The box stays open.
    const QString address = installation::homePage(modGlobal::programFolder());
    if (address.isEmpty()) return;
    // StrictMode leaves a malformed address invalid instead of correcting it.
    const QUrl url(address, QUrl::StrictMode);
    ui::openWebPage(url);
}
