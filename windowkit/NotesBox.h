#pragma once

#include <QTextEdit>
#include <limits>

// A record window's notes box: plain text only (a stored note is never markup), and at
// most maxLength characters by typing, pasting, dropping or an input method. A stored
// note put in with showStored is shown whole, whatever its length, and notes() gives back
// what the user did not touch exactly as it was stored: the box itself shows CR LF, a lone
// CR, U+2029 and the frame marks U+FDD0 and U+FDD1 each as a line break.
class NotesBox : public QTextEdit {
    Q_OBJECT
  public:
    NotesBox(int maxLength, QWidget* parent);

    int maxLength() const { return m_maxLength; }

    // Shows a stored note.
    void showStored(const QString& notes);
    // Empties the box: what is typed next is a new note.
    void clear();
    // The note to store: the stored note's own characters where the box's text still
    // matches its beginning and its end, and the box's text between them, a line break
    // written as the note writes its first one (LF when it has none) and every other
    // character as it was entered.
    QString notes() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;
    void dropEvent(QDropEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

  private:
    // The cursor's format made plain, so that nothing of the note before reaches the next.
    void startPlain();
    // How many characters an edit may still add, the selection counting as replaced.
    int room() const;
    // Inserts typed or pasted text at the cursor, a frame mark as itself.
    void insertTyped(const QString& text);
    // The box's text from `from` to `to`, a line break as LF.
    QString typedText(int from = 0, int to = std::numeric_limits<int>::max()) const;

    int m_maxLength;
    QString m_stored;
    bool m_cut = false;  // the last text inserted from a paste or a drop was cut to fit
};
