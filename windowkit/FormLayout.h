#pragma once

#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QTreeView>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "platform/Figures.h"
#include "platform/ui/AccessibleList.h"
#include "platform/ui/CommandQueue.h"
#include "windowkit/Colours.h"
#include "windowkit/Numbers.h"
#include "windowkit/TextLimit.h"
#include "windowkit/modGlobal.h"

// Small helpers for laying out forms from their designed measures (twips, points).
namespace formlayout {

inline QRect twipsRect(int left, int top, int width, int height) {
    using modGlobal::twips;
    return {twips(left), twips(top), twips(width), twips(height)};
}

// A missing family falls back to the system's nearest font.
inline QFont font(const QString& family, double points, bool bold) {
    QFont result(family);
    result.setPointSizeF(points);
    result.setBold(bold);
    return result;
}

// The name of element `index` of a control array: "txtSeed(3)".
inline QString arrayName(const QString& name, int index) {
    return QStringLiteral("%1(%2)").arg(name).arg(index);
}
inline QString arrayName(const char* name, int index) {
    return arrayName(QString::fromLatin1(name), index);
}

// The program's icon from the program folder; false when the picture can't be read.
inline bool setProgramIcon(QWidget* window) {
    const QPixmap icon(modGlobal::programPath(QStringLiteral("images/quillfen.png")));
    if (icon.isNull()) return false;
    window->setWindowIcon(QIcon(icon));
    return true;
}

// Puts a top-level window in the middle of the screen's free area.
inline void centreOnScreen(QWidget* window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect place = window->frameGeometry();
    place.moveCenter(screen->availableGeometry().center());
    window->move(place.topLeft());
}

// Puts a stored value into a text box whole: setText would cut it to the typing limit,
// and a save would then store the cut text. The limit is `typingLimit` again, or the
// value's length while the box holds a longer one.
inline constexpr char kStoredText[] = "storedText";
inline constexpr char kListedAmount[] = "listedAmount";
inline constexpr char kStoredAmount[] = "storedAmount";

inline void setStoredText(QLineEdit* box, const QString& text, int typingLimit) {
    textlimit::setLimit(box, std::max(typingLimit, static_cast<int>(text.size())));
    box->setText(text);
    box->setProperty(kStoredText, text);
    box->setProperty(kListedAmount, QVariant());
}

// Whether the box shows what setStoredText put there, however its text got back to it.
inline bool showsStoredText(const QLineEdit* box) {
    const QVariant stored = box->property(kStoredText);
    return stored.isValid() && stored.toString() == box->text();
}

// Puts a stored amount into a box as the list shows it, to two decimals, or as its stored
// text when that is no number. While the box still shows that text, amountToStore gives
// the number the stored value stands for with all its decimals, so that a save without a
// change stores it as it was.
inline void setStoredAmount(QLineEdit* box, const QString& listed, const QVariant& stored,
                            int typingLimit) {
    setStoredText(box, listed, typingLimit);
    box->setProperty(kListedAmount, listed);
    box->setProperty(kStoredAmount, stored);
}

// The amount a box stands for: the stored value while the box shows its listed text,
// else the text read as an amount.
inline std::optional<double> amountToStore(const QLineEdit* box) {
    const QString text = box->text();
    const QVariant listed = box->property(kListedAmount);
    if (!text.isEmpty() && listed.isValid() && listed.toString() == text) {
        const std::optional<double> stored = figures::stored(box->property(kStoredAmount));
        if (stored && std::isfinite(*stored)) return stored;
    }
    return numbers::amount(text);
}

// The whole number a box stands for: its stored text read as a stored value while the box
// shows it (in whatever locale's form it was stored), else the text read as typed.
inline std::optional<int> wholeNumberToStore(const QLineEdit* box) {
    return showsStoredText(box) ? numbers::storedWholeNumber(box->text())
                                : numbers::wholeNumber(box->text());
}

// The same for an editable combo box, whose line edit takes 32,767 characters: the stored
// value as typed text, whether or not the list holds it. An empty text leaves the box with
// no entry chosen and the line edit's own limit.
inline void setStoredText(QComboBox* box, const QString& text) {
    textlimit::setLimit(box, std::max(textlimit::kComboLimit, static_cast<int>(text.size())));
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

// The forms' dark blue of captions and titles.
inline const QColor kDarkBlue(0, 0, 192);

// A field's caption: plain text in dark blue, Arial 8.25 bold.
inline QLabel* fieldLabel(QWidget* parent, const QString& name, const QString& caption,
                          const QRect& place) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
    label->setFont(font(QStringLiteral("Arial"), 8.25, true));
    colours::setText(label, kDarkBlue);
    return label;
}

// Enter presses the focused button, also outside a dialog.
inline QPushButton* formButton(QWidget* parent, const QString& name, const QString& caption,
                               const QRect& place, const QFont& font) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    button->setFont(font);
    button->setAutoDefault(true);
    return button;
}

// A click on `button` runs `command`, or, while another command waits (for a lock or a
// box's answer), once that one has ended: a screen reader's press is held back by neither.
inline void onClick(QAbstractButton* button, std::function<void()> command) {
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [button, command = std::move(command)] { ui::runCommand(button, command); });
}

// One of a window's command buttons and what a click on it does.
struct Command {
    const char* name;
    const char* caption;
    QRect place;
    std::function<void()> click;
};

// A window's command buttons in `font`, each a formButton that runs its command when
// clicked; in the order given, which is the order of the Tab key.
inline QList<QWidget*> commandButtons(QWidget* parent, const QFont& font,
                                      const std::vector<Command>& commands) {
    QList<QWidget*> buttons;
    for (const Command& command : commands) {
        QPushButton* button = formButton(parent, QString::fromLatin1(command.name),
                                         QString::fromLatin1(command.caption), command.place, font);
        onClick(button, command.click);
        buttons << button;
    }
    return buttons;
}

// The Tab key goes from each control to the next.
inline void setTabOrder(const QList<QWidget*>& order) {
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

// A record window of its designed size, white on every desktop, in the forms' Verdana, with
// the arrow.
inline void setUpFixedWindow(QWidget* window, int widthTwips, int heightTwips) {
    window->setFixedSize(modGlobal::twips(widthTwips), modGlobal::twips(heightTwips));
    colours::fix(window, Qt::white);
    window->setFont(font(QStringLiteral("Verdana"), 8.25, false));
    window->setCursor(Qt::ArrowCursor);
}

// The view of a window's record list, read by the screen reader as `accessibleName`, cell
// by cell (ui::keepListCells).
inline QTreeView* listView(QWidget* parent, const QString& name, const QRect& place,
                           const QString& accessibleName) {
    ui::keepListCells();
    auto* view = new QTreeView(parent);
    view->setObjectName(name);
    view->setGeometry(place);
    view->setAccessibleName(accessibleName);
    return view;
}

// The number of the record shown, which an update or a delete names; never shown.
inline QLabel* recordNumberLabel(QWidget* parent, const QString& name, const QRect& place) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setVisible(false);
    return label;
}

}  // namespace formlayout
