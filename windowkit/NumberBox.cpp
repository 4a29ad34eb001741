#include "windowkit/NumberBox.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

namespace numberbox {
namespace {

// Turns the keypad's point or comma into the decimal mark of the locale of the moment and
// hands the key on, so that the box's own filters (its typing limit) see it as typed.
class KeypadDecimal : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (!key->modifiers().testFlag(Qt::KeypadModifier)) return false;
        if (key->text() != QLatin1String(".") && key->text() != QLatin1String(",")) return false;
        const QString mark = QLocale().decimalPoint();
        if (key->text() == mark) return false;
        QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), mark, key->isAutoRepeat(),
                        static_cast<ushort>(key->count()));
        QCoreApplication::sendEvent(watched, &typed);
        return true;
    }
};

}  // namespace

void typeDecimalMarkFromKeypad(QLineEdit* box) {
    // Installed last, it sees the key before the filters installed with the box.
    box->installEventFilter(new KeypadDecimal(box));
}

}  // namespace numberbox
