/*
 * Shows the program's message boxes. showMessage fills in the title, marks the command under way
 * as awaiting an answer, and then hands the message to an installed responder or to a modal
 * QMessageBox. The short forms only fill in a Message.
 */
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/ui/CommandQueue.h"
#include "platform/ui/FocusReturn.h"

namespace ui {
namespace {

Responder& currentResponder() {
    static Responder responder;
    return responder;
}

QMessageBox::Icon qtIcon(Icon icon) {
    switch (icon) {
        case Icon::Critical:
            return QMessageBox::Critical;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::Exclamation:
            return QMessageBox::Warning;
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::None:
            break;
    }
    // Icon::None, and any value outside the enum, gives no icon.
    return QMessageBox::NoIcon;
}

Answer showReal(const Message& message) {
    const FocusReturn focus;
    QMessageBox box(qtIcon(message.icon), message.title, message.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Messages and record values are never markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    if (message.buttons == Buttons::YesNo) {
        QPushButton* yes = box.addButton(QMessageBox::Yes);
        QPushButton* no = box.addButton(QMessageBox::No);
        // Any defaultButton but 2 makes Yes the default; question passes 2 for DefaultAnswer::No.
        box.setDefaultButton(message.defaultButton == 2 ? no : yes);
        box.setEscapeButton(no);
        box.exec();
        // Escape or closing the box reports the escape button, so anything but a click on Yes
        // gives No.
        return box.clickedButton() == yes ? Answer::Yes : Answer::No;
    }
    box.setDefaultButton(box.addButton(QMessageBox::Ok));
    box.exec();
    return Answer::Ok;
}

}  // namespace

Answer showMessage(Message message) {
    // Filled in before the responder is asked, so a test's responder sees the application's name
    // as well.
    if (message.title.isEmpty()) message.title = QCoreApplication::applicationName();
    // Lives until the answer is given, so commands arriving meanwhile wait in runCommand's queue;
    // its destructor lets them run.
    const AnswerAwaited awaited;
    if (const Responder& responder = currentResponder()) return responder(message);
    return showReal(message);
}

void critical(const QString& text, const QString& title) {
    showMessage({text, Buttons::Ok, Icon::Critical, 1, title});
}

void exclamation(const QString& text, const QString& title) {
    showMessage({text, Buttons::Ok, Icon::Exclamation, 1, title});
}

void note(const QString& text, const QString& title) {
    showMessage({text, Buttons::Ok, Icon::None, 1, title});
}

bool question(const QString& text, const QString& title, DefaultAnswer defaultAnswer) {
    const int defaultButton = defaultAnswer == DefaultAnswer::Yes ? 1 : 2;
    return showMessage({text, Buttons::YesNo, Icon::Question, defaultButton, title}) == Answer::Yes;
}

void setResponder(Responder responder) { currentResponder() = std::move(responder); }

}  // namespace ui
