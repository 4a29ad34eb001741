#include "platform/ui/AccessibleNames.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace ui {
namespace {

// Qt's own combo box as a screen reader sees it, its name apart from its value: the list
// and, when it can be typed in, the line edit as its children; the line edit has the
// focus within it; showing the list is its action.
class AccessibleComboBox : public QAccessibleWidget {
  public:
    explicit AccessibleComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    int childCount() const override { return comboBox()->isEditable() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override {
        if (index == 0) return QAccessible::queryAccessibleInterface(comboBox()->view());
        if (index == 1 && comboBox()->isEditable())
            return QAccessible::queryAccessibleInterface(comboBox()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        if (child->object() == comboBox()->view()) return 0;
        if (comboBox()->isEditable() && child->object() == comboBox()->lineEdit()) return 1;
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        if (comboBox()->isEditable() && comboBox()->lineEdit()->rect().contains(x, y))
            return child(1);
        return nullptr;
    }

    QAccessibleInterface* focusChild() const override {
        // An editable box is its line edit's focus proxy, yet the line edit is typed in.
        return comboBox()->isEditable() ? child(1) : nullptr;
    }

    QString text(QAccessible::Text t) const override {
        const QString shown =
            comboBox()->isEditable() ? comboBox()->lineEdit()->text() : comboBox()->currentText();
        if (t == QAccessible::Value) return shown;
        const QString own = QAccessibleWidget::text(t);
        // A box that nothing names is known by what it shows, as Qt has it.
        return t == QAccessible::Name && own.isEmpty() ? shown : own;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = comboBox()->view()->isVisible();
        s.editable = comboBox()->isEditable();
        return s;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) return;
        if (comboBox()->view()->isVisible())
            comboBox()->hidePopup();
        else
            comboBox()->showPopup();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    QComboBox* comboBox() const { return static_cast<QComboBox*>(object()); }
};

QAccessibleInterface* comboBoxes(const QString& className, QObject* object) {
    if (className != QLatin1String("QComboBox")) return nullptr;
    auto* box = qobject_cast<QComboBox*>(object);
    return box ? new AccessibleComboBox(box) : nullptr;
}

}  // namespace

void nameComboBoxes() {
    // The factory installed last is asked first, before Qt's own.
    static const bool installed = [] {
        QAccessible::installFactory(comboBoxes);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace ui
