#include "windowkit/EnterKeyChain.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "windowkit/Colours.h"

EnterKeyChain::EnterKeyChain(QObject* parent) : QObject(parent) {}

void EnterKeyChain::link(QWidget* field, QWidget* next) {
    m_next.insert(field, next);
    watch(field);
}

void EnterKeyChain::chain(const QList<QWidget*>& fields) {
    for (qsizetype i = 0; i + 1 < fields.size(); ++i) link(fields[i], fields[i + 1]);
}

void EnterKeyChain::highlight(QWidget* field, QLabel* label, const LabelHighlight& look) {
    m_highlights.insert(field, {label, look});
    watch(field);
}

void EnterKeyChain::watch(QWidget* field) {
    field->installEventFilter(this);
    // An editable combo box's keys and focus arrive at its line edit.
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(this);
}

QWidget* EnterKeyChain::fieldOf(QObject* watched) const {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return nullptr;
    if (qobject_cast<QLineEdit*>(widget))
        if (auto* combo = qobject_cast<QComboBox*>(widget->parentWidget())) return combo;
    return widget;
}

void EnterKeyChain::show(const Highlight& highlight, bool focused) {
    if (highlight.look.bold) {
        QFont font = highlight.label->font();
        font.setBold(focused);
        highlight.label->setFont(font);
    }
    colours::setText(highlight.label, focused ? highlight.look.focused : highlight.look.left);
}

void EnterKeyChain::enter(QWidget* field) {
    field->setFocus(Qt::OtherFocusReason);
    // As Tab enters a box, its text selected, so that what is typed replaces it; Qt
    // selects it only for a focus that comes by Tab or a shortcut.
    QLineEdit* line = qobject_cast<QLineEdit*>(field);
    if (auto* combo = qobject_cast<QComboBox*>(field)) line = combo->lineEdit();
    if (line) line->selectAll();
}

bool EnterKeyChain::eventFilter(QObject* watched, QEvent* event) {
    QWidget* field = fieldOf(watched);
    if (!field) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::FocusIn:
            if (auto found = m_highlights.constFind(field); found != m_highlights.cend())
                show(*found, true);
            break;
        case QEvent::FocusOut: {
            // Another window or a pop-up taking the keyboard leaves the focus where it is,
            // also where the pop-up moves the focus into itself (a combo box's open list).
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason || QApplication::activePopupWidget()) break;
            if (auto found = m_highlights.constFind(field); found != m_highlights.cend())
                show(*found, false);
            break;
        }
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Return && key != Qt::Key_Enter) break;
            const auto next = m_next.constFind(field);
            if (next == m_next.cend()) break;
            // Taken here, so neither a dialog's default button nor a combo box's list
            // acts on the same key.
            enter(*next);
            return true;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}
