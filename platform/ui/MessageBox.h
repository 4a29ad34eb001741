#pragma once

#include <QString>
#include <functional>

namespace ui {

enum class Buttons { Ok, YesNo };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Answer { Ok, Yes, No };

struct Message {
    QString text;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    int defaultButton = 1;  // 1 = first button, 2 = second
    QString title;          // empty: the program's title
};

// Decides a box instead of the user; tests install one that records and answers.
using Responder = std::function<Answer(const Message&)>;

// Shows a modal box as plain text and waits for the answer. A box without a title of its
// own carries the application's name.
Answer showMessage(Message message);

// The short forms the windows use. An empty title gives the application's name.
// A failure or refused input: critical icon, OK.
void critical(const QString& text, const QString& title = {});
// A missing precondition or a plain notice: exclamation icon, OK.
void exclamation(const QString& text, const QString& title = {});
// A notice without an icon, OK.
void note(const QString& text, const QString& title = {});
// A Yes/No question with the question icon; gives true for Yes.
enum class DefaultAnswer { Yes, No };
bool question(const QString& text, const QString& title, DefaultAnswer defaultAnswer);

// Replaces the real boxes by `responder`; an empty responder brings the real boxes back.
void setResponder(Responder responder);

// The boxes' line break.
inline const QString crlf = QStringLiteral("\r\n");

}  // namespace ui
