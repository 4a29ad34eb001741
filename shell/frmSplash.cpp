/*
 * Builds the start-up splash window: a white frameless box holding a framed panel of labels, a
 * picture and a progress bar, all placed in twips and centred on the screen. The constructor lays
 * everything out with placeholder texts. Load must then be called to fill in the farm name,
 * version and picture, show the window and run the bar; it returns only once the bar is full.
 */
#include "shell/frmSplash.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>

#include "platform/ui/BusyPointer.h"
#include "windowkit/Colours.h"
#include "windowkit/FormLayout.h"
#include "windowkit/modGlobal.h"

namespace {

using formlayout::twipsRect;
using modGlobal::twips;

// Makes a plain-text label on parent, so texts taken from records are never read as rich text.
QLabel* label(QWidget* parent, const QString& name, const QRect& place, Qt::Alignment alignment,
              const QFont& look, const QColor& colour) {
    auto* result = new QLabel(parent);
    result->setObjectName(name);
    result->setTextFormat(Qt::PlainText);
    result->setGeometry(place);
    result->setAlignment(alignment);
    result->setFont(look);
    colours::setText(result, colour);
    return result;
}

}  // namespace

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(twips(7290), twips(4095));
    setFont(formlayout::font(QStringLiteral("Verdana"), 9.75, false));
    colours::fix(this, Qt::white);
    setCursor(Qt::ArrowCursor);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(twipsRect(90, 60, 7080, 3630));
    frame->setFont(formlayout::font(QStringLiteral("MS Sans Serif"), 8.25, false));

    // Children of the frame are placed relative to it, so the frame's origin (90, 60) is taken off
    // each designed form position: the farm name, designed at (120, 240), sits at (30, 180) inside
    // the frame.
    lblFarmName =
        label(frame, QStringLiteral("lblFarmName"), twipsRect(120 - 90, 240 - 60, 6855, 255),
              Qt::AlignCenter, formlayout::font(QStringLiteral("Arial Black"), 9.75, true),
              formlayout::kDarkBlue);
    lblProductName =
        label(frame, QStringLiteral("lblProductName"), twipsRect(2460 - 90, 1140 - 60, 4425, 900),
              Qt::AlignCenter, formlayout::font(QStringLiteral("Comic Sans MS"), 27.75, true),
              QColor(0, 128, 0));
    lblProductName->setText(modGlobal::kProgramTitle);
    // Sized to its text; it grows to the left from the right edge of its designed caption.
    lblVersion = label(frame, QStringLiteral("lblVersion"), twipsRect(6150 - 90, 2100 - 60, 0, 0),
                       Qt::AlignRight | Qt::AlignVCenter,
                       formlayout::font(QStringLiteral("Arial"), 9.75, true), Qt::black);
    lblVersion->setText(QStringLiteral("Version"));
    lblVersion->adjustSize();

    Image1 = new QLabel(frame);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(twipsRect(180 - 90, 570 - 60, 1980, 2850));
    Image1->setScaledContents(true);

    const QStringList notes = {QStringLiteral("Field records for the working farm"),
                               QStringLiteral("Seeding, chemicals, fertilizer and weather"),
                               QStringLiteral("Expenses and suppliers in one place")};
    // Three lines below the product name, named Label2 to Label4, each 300 twips lower than the
    // last, starting at 2520.
    for (int i = 0; i < notes.size(); ++i) {
        QLabel* note = label(frame, QStringLiteral("Label%1").arg(i + 2),
                             twipsRect(2460 - 90, 2520 - 60 + 300 * i, 4425, 255), Qt::AlignCenter,
                             formlayout::font(QStringLiteral("Arial"), 8.25, false), Qt::black);
        note->setText(notes.at(i));
    }

    proBar = new QProgressBar(this);
    proBar->setObjectName(QStringLiteral("proBar"));
    proBar->setGeometry(twipsRect(1200, 3780, 5955, 255));
    proBar->setTextVisible(false);
    proBar->setVisible(false);

    Label1 = label(this, QStringLiteral("Label1"), twipsRect(60, 3780, 1095, 255),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   formlayout::font(QStringLiteral("MS Sans Serif"), 8.25, true), Qt::black);
    Label1->setText(QStringLiteral("Initializing..."));
    // Where the font is wider than designed, the label keeps its whole text and the bar
    // starts after it.
    if (Label1->sizeHint().width() > Label1->width()) {
        Label1->resize(Label1->sizeHint().width(), Label1->height());
        // The bar keeps its right edge and starts the designed 45-twip gap after the widened
        // label: as designed, the label ends at 1155 and the bar begins at 1200.
        const int barLeft = Label1->geometry().right() + 1 + twips(45);
        proBar->setGeometry(barLeft, proBar->y(), proBar->geometry().right() + 1 - barLeft,
                            proBar->height());
    }

    formlayout::centreOnScreen(this);
}

void frmSplash::Load() {
    ui::setProgramBusy(true);
    // geometry().right() is the last pixel column, so moving the label to rightEdge - width + 1
    // keeps that column fixed: with a right edge of 500 and a new width of 120, the label spans
    // 381 to 500.
    const int rightEdge = lblVersion->geometry().right();
    lblVersion->setText(QStringLiteral("Version: ") + modGlobal::versionText());
    lblVersion->adjustSize();
    lblVersion->move(rightEdge - lblVersion->width() + 1, lblVersion->y());
    lblFarmName->setText(modGlobal::strFarmName);
    // A missing picture leaves the box empty.
    Image1->setPixmap(QPixmap(modGlobal::programPath(QStringLiteral("images/fm-002.png"))));
    proBar->setVisible(true);
    show();
    RunProgress();
    ui::setProgramBusy(false);
}

void frmSplash::RunProgress() {
    // The nine values 0, 2, …, 16 each get a pause except the last, so there are eight pauses and
    // the bar ends full.
    proBar->setRange(0, 16);
    for (int value = 0; value <= 16; value += 2) {
        proBar->setValue(value);
        if (value < 16) modGlobal::Pause(0);
    }
    // Hands back the parent's cursor in place of the arrow the constructor set.
    unsetCursor();
}
