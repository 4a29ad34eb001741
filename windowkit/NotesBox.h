#pragma once

#include <QTextEdit>

// A record window's notes box: plain text only (a stored note is never markup), and at
// most maxLength characters by typing, pasting, dropping or an input method. A stored
// note put in with showStored is shown whole, whatever its length, and notes() gives it
// back exactly as it was stored while nobody has changed it: the box's own text turns
// CR LF, a lone CR and the Unicode line, paragraph and frame separators into line breaks.
class NotesBox : public QTextEdit {
    Q_OBJECT
  public:
    NotesBox(int maxLength, QWidget* parent);

    int maxLength() const { return m_maxLength; }

    // Shows a stored note.
    void showStored(const QString& notes);
    // The note to store: the stored one while the box still shows it unchanged, else the
    // text as typed, a line break as LF and every other character as it was entered.
    QString notes() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

  private:
    // How many characters an edit may still add, the selection counting as replaced.
    int room() const;
    QString typedText() const;

    int m_maxLength;
    QString m_stored;
    QString m_shown;  // typedText() right after showStored
};
