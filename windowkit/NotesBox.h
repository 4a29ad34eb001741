#pragma once

#include <QTextEdit>

// A record window's notes box: plain text only (a stored note is never markup), and at
// most maxLength characters by typing, pasting, dropping or an input method. A stored
// note put in with setPlainText is shown whole, whatever its length.
class NotesBox : public QTextEdit {
    Q_OBJECT
  public:
    NotesBox(int maxLength, QWidget* parent);

    int maxLength() const { return m_maxLength; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

  private:
    // How many characters an edit may still add, the selection counting as replaced.
    int room() const;

    int m_maxLength;
};
