#include "windowkit/PickList.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>
#include <algorithm>

#include "windowkit/modGlobal.h"

namespace picklist {

namespace {

// Tells a pick from the end of editing by the input that the box and its line edit
// received last: Enter in the line edit, or the focus leaving for anything but the
// box's own list, ends editing; any other key, a click, the wheel or the focus coming
// back starts afresh.
class PickWatcher : public QObject {
  public:
    PickWatcher(QComboBox* box, std::function<void(int)> picked)
        : QObject(box), m_lineEdit(box->lineEdit()) {
        box->installEventFilter(this);
        if (m_lineEdit) m_lineEdit->installEventFilter(this);
        connect(box, &QComboBox::activated, this, [this, picked = std::move(picked)](int index) {
            if (!m_editingEnds) picked(index);
        });
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress: {
                const int key = static_cast<QKeyEvent*>(event)->key();
                m_editingEnds =
                    watched == m_lineEdit && (key == Qt::Key_Return || key == Qt::Key_Enter);
                break;
            }
            case QEvent::FocusOut:
                m_editingEnds = static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason;
                break;
            case QEvent::FocusIn:
            case QEvent::MouseButtonPress:
            case QEvent::Wheel:
                m_editingEnds = false;
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QLineEdit* m_lineEdit;
    bool m_editingEnds = false;
};

}  // namespace

void onPick(QComboBox* box, std::function<void(int)> picked) {
    new PickWatcher(box, std::move(picked));
}

bool fill(const QList<QComboBox*>& boxes, crop::RecordSet (crop::IFurrowmark::*load)(),
          const QString& column, Order order) {
    QStringList names;
    db::ResultSet* result = modGlobal::readShared(load);
    const bool ran = result != nullptr;
    if (result && result->hasColumn(column)) {
        const int source = result->columnIndex(column);
        for (result->moveFirst(); !result->eof(); result->moveNext()) {
            const QVariant name = result->valueAt(source);
            if (!name.isNull()) names << name.toString();
        }
    }
    modGlobal::CloseRecordset();
    if (order == Order::Sorted)
        std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
    for (QComboBox* box : boxes) {
        // Added at once: one change of the list instead of one per name. Adding chooses
        // no name: a box that showed none still shows none, or the text typed into it.
        const bool noneChosen = box->currentIndex() < 0;
        const QString typed = box->currentText();
        box->addItems(names);
        if (noneChosen) {
            box->setCurrentIndex(-1);
            if (box->isEditable()) box->setEditText(typed);
        }
    }
    return ran;
}

bool fill(QComboBox* box, crop::RecordSet (crop::IFurrowmark::*load)(), const QString& column,
          Order order) {
    return fill(QList<QComboBox*>{box}, load, column, order);
}

}  // namespace picklist
