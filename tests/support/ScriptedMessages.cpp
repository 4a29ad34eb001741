/*
 * Installs a responder for every message box while the object lives. Each box is recorded, then
 * shown to the probe, then answered: Ok-only boxes with Ok, others with the next queued answer, or
 * by their default button once the queue is empty.
 */
#include "tests/support/ScriptedMessages.h"

namespace testsupport {

ScriptedMessages::ScriptedMessages() {
    ui::setResponder([this](const ui::Message& message) {
        m_shown << message;
        if (m_probe) m_probe(message);
        if (message.buttons == ui::Buttons::Ok) return ui::Answer::Ok;
        if (!m_answers.empty()) {
            const ui::Answer next = m_answers.front();
            m_answers.pop_front();
            return next;
        }
        // With nothing queued, a default button of 2 answers No; any other default answers Yes.
        return message.defaultButton == 2 ? ui::Answer::No : ui::Answer::Yes;
    });
}

// An empty responder replaces the lambda, so no later box reaches the captured `this` after
// destruction.
ScriptedMessages::~ScriptedMessages() { ui::setResponder({}); }

QStringList ScriptedMessages::texts() const {
    QStringList result;
    for (const ui::Message& message : m_shown) result << message.text;
    return result;
}

}  // namespace testsupport
