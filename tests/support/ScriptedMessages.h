#pragma once

#include <QList>
#include <QString>
#include <deque>

#include "platform/ui/MessageBox.h"

namespace testsupport {

// Answers every message box in place of the user while it lives, and records each box.
// Yes/No boxes take the next scripted answer, or the default button when none is left.
class ScriptedMessages {
  public:
    ScriptedMessages();
    ~ScriptedMessages();
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    void answer(ui::Answer next) { m_answers.push_back(next); }
    // Runs while a box is "on screen", before it is answered (e.g. to look at the database).
    void onShow(std::function<void(const ui::Message&)> probe) { m_probe = std::move(probe); }

    const QList<ui::Message>& shown() const { return m_shown; }
    QStringList texts() const;
    void clear() { m_shown.clear(); }

  private:
    std::deque<ui::Answer> m_answers;
    std::function<void(const ui::Message&)> m_probe;
    QList<ui::Message> m_shown;
};

}  // namespace testsupport
