#include "shell/AccessKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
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

// What a key does to a control with it, seen from the control that has the focus.
enum class Reach {
    Press,  // it stands in a container that holds the focus
    Focus,  // it stands in a panel of that container, and the focus in none of them
    None,   // it stands in a panel beside the one that holds the focus
};
struct Place {
    QWidget* container;  // the innermost one around both
    Reach reach;
};
// `focusControl` is `window` itself where the window holds the focus.
Place placeOf(const QWidget* control, QWidget* focusControl, QWidget* window) {
    const bool outsidePanels = focusControl == window;
    QWidget* container = outsidePanels ? window : focusControl->parentWidget();
    while (!container->isAncestorOf(control)) container = container->parentWidget();
    if (control->parentWidget() == container) return {container, Reach::Press};
    if (outsidePanels || focusControl->parentWidget() == container)
        return {container, Reach::Focus};
    return {container, Reach::None};
}

}  // namespace

QWidget* controlWithFocus(QWidget* focus, const QWidget* window) {
    QWidget* control = focus;
    // What stands around the control up to the window takes no focus: its panels.
    while (control != window && control->parentWidget() != window &&
           control->parentWidget()->focusPolicy() != Qt::NoFocus)
        control = control->parentWidget();
    return control;
}

AccessKeys::AccessKeys(QMdiArea* area) : QObject(area), m_area(area) {
    qApp->installEventFilter(this);
}

AccessKeys::~AccessKeys() { qApp->removeEventFilter(this); }

bool AccessKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Shortcut) return QObject::eventFilter(watched, event);
    const QKeySequence key = static_cast<QShortcutEvent*>(event)->key();
    QWidget* focus = QApplication::focusWidget();
    QMdiSubWindow* child = m_area->activeSubWindow();
    if (!focus || !child || !child->widget() || !child->widget()->isAncestorOf(focus)) return false;
    QWidget* form = child->widget();
    const QList<QWidget*> keyed = controlsWithKey(form, key);
    if (keyed.isEmpty()) return false;

    if (m_cycle.key == key && m_cycle.focus == focus) {
        QList<QWidget*> controls;
        for (const QPointer<QWidget>& control : std::as_const(m_cycle.controls))
            if (control && keyed.contains(control)) controls << control;
        if (!controls.isEmpty()) {
            moveFocus(key, controls, focus);
            return true;
        }
    }

    // The innermost container around the focus that holds a control the key reaches.
    QWidget* focusControl = controlWithFocus(focus, form);
    QWidget* container = nullptr;
    QList<QWidget*> reached;
    bool pressable = false;
    for (QWidget* control : keyed) {
        const Place place = placeOf(control, focusControl, form);
        if (place.reach == Reach::None) continue;
        if (container && place.container != container) {
            if (place.container->isAncestorOf(container)) continue;
            reached.clear();
        }
        container = place.container;
        reached << control;
        pressable = place.reach == Reach::Press;
    }
    if (reached.isEmpty())
        openMenu(key);
    else if (reached.size() == 1 && pressable)
        press(reached.first());
    else
        moveFocus(key, reached, focus);
    return true;
}

void AccessKeys::moveFocus(const QKeySequence& key, const QList<QWidget*>& controls,
                           QWidget* focus) {
    // The control after the one that has the focus, or the first.
    qsizetype next = 0;
    for (qsizetype i = 0; i < controls.size(); ++i)
        if (focusTarget(controls[i])->isAncestorOf(focus) || focusTarget(controls[i]) == focus)
            next = (i + 1) % controls.size();
    QWidget* target = focusTarget(controls[next]);
    if (target->focusPolicy() != Qt::NoFocus) target->setFocus(Qt::ShortcutFocusReason);
    target->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    m_cycle = {key, QList<QPointer<QWidget>>(controls.begin(), controls.end()),
               QApplication::focusWidget()};
}

void AccessKeys::openMenu(const QKeySequence& key) const {
    for (QMenuBar* bar : m_area->window()->findChildren<QMenuBar*>()) {
        for (QAction* action : bar->actions()) {
            if (!action->isVisible() || !action->isEnabled() ||
                QKeySequence::mnemonic(action->text()) != key)
                continue;
            bar->setActiveAction(action);
            return;
        }
    }
}
