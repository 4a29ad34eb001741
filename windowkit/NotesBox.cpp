#include "windowkit/NotesBox.h"

#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <vector>

#include "windowkit/TextLimit.h"

namespace {

// The document takes U+FDD0 and U+FDD1, its marks of a frame's beginning and end, for a
// break between paragraphs wherever they are inserted. Typed or pasted, each stands in the
// document as an inline object that keeps the character.
constexpr int kKeptCharacter = QTextFormat::UserObject + 1;
constexpr int kKeptCharacterValue = QTextFormat::UserProperty + 1;

bool isFrameMark(QChar c) { return c == QChar(0xFDD0) || c == QChar(0xFDD1); }

bool hasFrameMark(const QString& text) {
    return std::any_of(text.begin(), text.end(), isFrameMark);
}

// A stored note as the box shows it, and where each of its characters begins in the note
// (one more at its end): setPlainText makes a line break of CR LF, CR, LF, U+2029 and the
// frame marks.
struct ShownNote {
    QString text;
    std::vector<qsizetype> starts;
};

ShownNote shownNote(const QString& note) {
    ShownNote shown;
    shown.starts.reserve(static_cast<std::size_t>(note.size()) + 1);
    for (qsizetype i = 0; i < note.size(); ++i) {
        shown.starts.push_back(i);
        const QChar c = note.at(i);
        if (c == QLatin1Char('\r') && i + 1 < note.size() && note.at(i + 1) == QLatin1Char('\n'))
            ++i;
        const bool lineBreak = c == QLatin1Char('\r') || c == QLatin1Char('\n') ||
                               c == QChar::ParagraphSeparator || isFrameMark(c);
        shown.text += lineBreak ? QChar(QLatin1Char('\n')) : c;
    }
    shown.starts.push_back(note.size());
    return shown;
}

// The line break a note writes: its first CR LF, CR or LF; LF when it has none.
QString lineBreakOf(const QString& note) {
    for (qsizetype i = 0; i < note.size(); ++i) {
        if (note.at(i) == QLatin1Char('\n')) break;
        if (note.at(i) == QLatin1Char('\r'))
            return i + 1 < note.size() && note.at(i + 1) == QLatin1Char('\n')
                       ? QStringLiteral("\r\n")
                       : QStringLiteral("\r");
    }
    return QStringLiteral("\n");
}

}  // namespace

NotesBox::NotesBox(int maxLength, QWidget* parent) : QTextEdit(parent), m_maxLength(maxLength) {
    setAcceptRichText(false);
    // Tab moves on to the next control, as in every other box of a form.
    setTabChangesFocus(true);
}

void NotesBox::startPlain() {
    // setPlainText and clear() give the cursor's format to the whole next note.
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    cursor.setCharFormat(QTextCharFormat());
    setTextCursor(cursor);
}

void NotesBox::showStored(const QString& notes) {
    startPlain();
    setPlainText(notes);
    document()->setModified(false);
    m_stored = notes;
}

void NotesBox::clear() {
    startPlain();
    QTextEdit::clear();
    m_stored.clear();
}

QString NotesBox::notes() const {
    const QString typed = typedText();
    const ShownNote stored = shownNote(m_stored);
    const qsizetype shared = std::min(stored.text.size(), typed.size());
    qsizetype head = 0;
    while (head < shared && stored.text.at(head) == typed.at(head)) ++head;
    qsizetype tail = 0;
    while (tail < shared - head &&
           stored.text.at(stored.text.size() - 1 - tail) == typed.at(typed.size() - 1 - tail))
        ++tail;
    QString middle = typed.mid(head, typed.size() - head - tail);
    middle.replace(QLatin1Char('\n'), lineBreakOf(m_stored));
    const auto at = [&stored](qsizetype shown) {
        return stored.starts[static_cast<std::size_t>(shown)];
    };
    return m_stored.left(at(head)) + middle + m_stored.mid(at(stored.text.size() - tail));
}

QString NotesBox::typedText(int from, int to) const {
    // The blocks' own characters keep what toPlainText() rewrites (a no-break space, a line
    // separator); only the breaks between paragraphs, which Enter makes, become LF.
    QString text;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const int lineBreak = block.position() - 1;
        if (block != document()->begin() && lineBreak >= from && lineBreak < to)
            text += QLatin1Char('\n');
        for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
            const QTextFragment fragment = piece.fragment();
            const int start = std::max(from, fragment.position());
            const int end = std::min(to, fragment.position() + fragment.length());
            if (start >= end) continue;
            const QTextCharFormat format = fragment.charFormat();
            if (format.objectType() == kKeptCharacter)
                text += QString(end - start, format.property(kKeptCharacterValue).toChar());
            else
                text += fragment.text().mid(start - fragment.position(), end - start);
        }
    }
    return text;
}

QMimeData* NotesBox::createMimeDataFromSelection() const {
    // Copied or dragged as the note holds it, so that pasting it back changes nothing.
    const QTextCursor cursor = textCursor();
    auto* data = new QMimeData;
    data->setText(typedText(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

void NotesBox::insertTyped(const QString& text) {
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    qsizetype from = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isFrameMark(text.at(i))) continue;
        cursor.insertText(text.mid(from, i - from));
        if (i < text.size()) {
            // The text typed next gets a text's format, never the kept character's, which
            // the cursor would otherwise keep (and setPlainText give to a whole note).
            QTextCharFormat plain = cursor.charFormat();
            plain.clearProperty(QTextFormat::ObjectType);
            plain.clearProperty(kKeptCharacterValue);
            QTextCharFormat kept = plain;
            kept.setObjectType(kKeptCharacter);
            kept.setProperty(kKeptCharacterValue, text.at(i));
            cursor.insertText(QString(QChar::ObjectReplacementCharacter), kept);
            cursor.setCharFormat(plain);
        }
        from = i + 1;
    }
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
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
    const bool frameMark = hasFrameMark(text);
    // A key's text that the box inserts: any but a control character (an emoji's first
    // half is no printable character of its own), and none of a shortcut such as Ctrl+Z,
    // which some platforms send with its letter (AltGr, where it is Ctrl+Alt, writes).
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool shortcut =
        (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) && !(modifiers & Qt::AltModifier);
    const bool adds =
        newLine || (!shortcut && !text.isEmpty() && text.at(0).category() != QChar::Other_Control);
    const int added = newLine ? 1 : static_cast<int>(text.size());
    if (adds && !isReadOnly() && room() < added) {
        const QString kept = newLine ? QString() : textlimit::wholeCharacters(text, room());
        if (!kept.isEmpty()) insertTyped(kept);
        event->accept();
        return;
    }
    if (frameMark && !isReadOnly()) {
        insertTyped(text);
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void NotesBox::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText() || isReadOnly()) return;
    const int free = room();
    const QString text = source->text();
    m_cut = text.size() > free;
    if (free <= 0) return;
    insertTyped(textlimit::wholeCharacters(text, free));
}

void NotesBox::dropEvent(QDropEvent* event) {
    m_cut = false;
    QTextEdit::dropEvent(event);
    // Qt accepts the drop as the move it was offered before the text is cut; a move would
    // take from the source what did not fit.
    if (m_cut) event->setDropAction(Qt::CopyAction);
    m_cut = false;
}

void NotesBox::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = textlimit::wholeCharacters(event->commitString(), room());
    if (!hasFrameMark(commit)) {
        if (commit.size() < event->commitString().size())
            event->setCommitString(commit, event->replacementStart(), event->replacementLength());
        QTextEdit::inputMethodEvent(event);
        return;
    }
    // The replacement and the end of any composition first, then the committed text, then
    // the composition that goes on.
    QInputMethodEvent replaced;
    replaced.setCommitString({}, event->replacementStart(), event->replacementLength());
    QTextEdit::inputMethodEvent(&replaced);
    insertTyped(commit);
    QInputMethodEvent composing(event->preeditString(), event->attributes());
    QTextEdit::inputMethodEvent(&composing);
    event->accept();
}
