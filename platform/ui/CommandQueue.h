#pragma once

#include <functional>

class QObject;

namespace ui {

// One command at a time, by every route. A command (a button's click, a menu item) may wait
// in the middle: for another program's lock, or for the answer to one of the program's
// boxes. Events go on meanwhile, and some reach the program whatever the wait holds back:
// a screen reader's action arrives over the accessibility bus, past the lock wait's held
// input and past a modal box, and timers run. What such an event would start waits for the
// command under way, as a key does.

// Whether a command waits now: a statement for a lock, or a box for its answer.
bool commandWaiting();

// Runs `command` now, or, while a command waits (or others wait for it already), once
// the command under way has returned: after its last wait, when the program is back in
// its event loop, in the order they came. Dropped when `context` is gone by then, or is a
// widget no longer shown (its window closed).
void runCommand(QObject* context, std::function<void()> command);

// While it lives, the command under way waits for the answer to a box.
class AnswerAwaited {
  public:
    AnswerAwaited();
    ~AnswerAwaited();
    AnswerAwaited(const AnswerAwaited&) = delete;
    AnswerAwaited& operator=(const AnswerAwaited&) = delete;
};

// Told where a wait of the command under way has ended (the lock wait's own hook).
void commandWaitEnded();

}  // namespace ui
