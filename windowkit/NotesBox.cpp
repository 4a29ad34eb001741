#include "windowkit/NotesBox.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

NotesBox::NotesBox(int maxLength, QWidget* parent) : QTextEdit(parent), m_maxLength(maxLength) {
    setAcceptRichText(false);
    // Tab moves on to the next control, as in every other box of a form.
    setTabChangesFocus(true);
}

void NotesBox::showStored(const QString& notes) {
    setPlainText(notes);
    document()->setModified(false);
    m_stored = notes;
    m_shown = typedText();
}

QString NotesBox::notes() const {
    // clear() and setPlainText() leave the document unmodified too, hence the text check.
    const QString typed = typedText();
    if (!document()->isModified() && typed == m_shown) return m_stored;
    return typed;
}

QString NotesBox::typedText() const {
    // The raw text keeps what toPlainText() rewrites (a no-break space, a line separator);
    // only the breaks between paragraphs, which Enter makes, become LF.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

int NotesBox::room() const {
    // The document counts its closing paragraph separator too.
    const int length = document()->characterCount() - 1;
    const int selected = static_cast<int>(textCursor().selectedText().size());
    return m_maxLength - length + selected;
}

void NotesBox::keyPressEvent(QKeyEvent* event) {
    const bool newLine = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString text = event->text();
    const bool adds = newLine || (!text.isEmpty() && text.at(0).isPrint());
    const int added = newLine ? 1 : static_cast<int>(text.size());
    if (adds && !isReadOnly() && room() < added) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void NotesBox::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText() || isReadOnly()) return;
    const int free = room();
    if (free <= 0) return;
    textCursor().insertText(source->text().left(free));
    ensureCursorVisible();
}

void NotesBox::inputMethodEvent(QInputMethodEvent* event) {
    const int free = std::max(0, room());
    if (event->commitString().size() > free)
        event->setCommitString(event->commitString().left(free), event->replacementStart(),
                               event->replacementLength());
    QTextEdit::inputMethodEvent(event);
}
