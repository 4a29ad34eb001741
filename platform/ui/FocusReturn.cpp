/*
 * Records the focused control when made and, when destroyed, reactivates its window and focuses it
 * again, unless it is gone or hidden.
 */
#include "platform/ui/FocusReturn.h"

#include <QApplication>

namespace ui {

FocusReturn::FocusReturn() : m_control(QApplication::focusWidget()) {}

FocusReturn::~FocusReturn() {
    if (!m_control || !m_control->isVisible()) return;
    if (QWidget* window = m_control->window(); !window->isActiveWindow()) window->activateWindow();
    if (!m_control->hasFocus()) m_control->setFocus(Qt::OtherFocusReason);
}

}  // namespace ui
