#include "shell/AccessKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShortcutEvent>

namespace {

// The controls of `window` shown and enabled whose caption marks `key`: buttons, and
// labels that lead to a control of their own.
QList<QWidget*> controlsWithKey(QWidget* window, const QKeySequence& key) {
    QList<QWidget*> found;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible() || !widget->isEnabled()) continue;
        QString caption;
        if (const auto* button = qobject_cast<QAbstractButton*>(widget))
            caption = button->text();
        else if (const auto* label = qobject_cast<QLabel*>(widget); label && label->buddy())
            caption = label->text();
        if (!caption.isEmpty() && QKeySequence::mnemonic(caption) == key) found << widget;
    }
    return found;
}

// The control that takes the focus for `control`: a label's buddy, else itself.
QWidget* focusTarget(QWidget* control) {
    if (const auto* label = qobject_cast<QLabel*>(control)) return label->buddy();
    return control;
}

// What the key does where it is the control's alone, as Qt does it then.
void press(QWidget* control) {
    QWidget* target = focusTarget(control);
    if (target != control && target->focusPolicy() != Qt::NoFocus)
        target->setFocus(Qt::ShortcutFocusReason);
    if (auto* button = qobject_cast<QAbstractButton*>(target)) button->animateClick();
}

// The focus to the control after the one that has it, or to the first.
void focusNext(const QList<QWidget*>& controls, const QWidget* focus) {
    qsizetype next = 0;
    for (qsizetype i = 0; i < controls.size(); ++i)
        if (focusTarget(controls[i])->isAncestorOf(focus)) next = (i + 1) % controls.size();
    QWidget* target = focusTarget(controls[next]);
    if (target->focusPolicy() != Qt::NoFocus) target->setFocus(Qt::ShortcutFocusReason);
    target->window()->setAttribute(Qt::WA_KeyboardFocusChange);
}

}  // namespace

AccessKeys::AccessKeys(QMdiArea* area) : QObject(area), m_area(area) {
    qApp->installEventFilter(this);
}

AccessKeys::~AccessKeys() { qApp->removeEventFilter(this); }

bool AccessKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Shortcut) return QObject::eventFilter(watched, event);
    const auto* shortcut = static_cast<QShortcutEvent*>(event);
    QWidget* focus = QApplication::focusWidget();
    QMdiSubWindow* child = m_area->activeSubWindow();
    if (!shortcut->isAmbiguous() || !focus || !child || !child->isAncestorOf(focus)) return false;
    const QList<QWidget*> keyed = controlsWithKey(child, shortcut->key());
    if (keyed.isEmpty()) return false;
    for (QWidget* panel = focus;; panel = panel->parentWidget()) {
        QList<QWidget*> within;
        for (QWidget* control : keyed)
            if (panel->isAncestorOf(control)) within << control;
        if (within.size() == 1) {
            press(within.first());
            return true;
        }
        if (within.size() > 1 || panel == child) {
            focusNext(within, focus);
            return true;
        }
    }
}
