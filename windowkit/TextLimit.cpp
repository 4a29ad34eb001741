#include "windowkit/TextLimit.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTextBoundaryFinder>
#include <QValidator>
#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace textlimit {
namespace {

// What an edit would have added that is cut to the whole characters that fit: the text
// from `head` on, with `removed` characters of it replaced by `kept`.
struct Cut {
    qsizetype head = 0;
    qsizetype removed = 0;
    QString kept;
};

// Keeps the box's text within its limit. A validator sees every change of a line edit,
// whatever made it; it is told only the new text and the cursor, so it keeps the text it
// last accepted to tell what the change added.
//
// An edit that does not fit is refused whole, so that the box takes it back with its undo
// steps, and what fits of it is then inserted through the box's own editing: a step of its
// own in the undo history, with the cursor after it. For that the validator watches the
// events that edit the box (keys, an input method, a drop, a middle click, the context
// menu's Paste) and, once one is handled, makes the cut it found. A change that comes from
// none of them (the program's own setText) is cut in place, as Qt lets a validator do.
class Limit : public QValidator {
  public:
    Limit(QLineEdit* box, int limit)
        : QValidator(box), m_box(box), m_limit(limit), m_accepted(box->text()) {
        box->installEventFilter(this);
    }

    int limit() const { return m_limit; }
    void setLimit(int limit) { m_limit = limit; }
    void watch(QComboBox* box) { box->installEventFilter(this); }

    State validate(QString& input, int& pos) const override {
        if (input.size() <= m_limit) {
            m_accepted = input;
            return Acceptable;
        }
        const QString& before = m_accepted;
        // An edit leaves the cursor after what it added: what follows the cursor was there.
        qsizetype tail = input.size() - pos;
        if (pos < 0 || tail > before.size() || !before.endsWith(QStringView(input).mid(pos))) {
            tail = 0;
            while (tail < std::min(input.size(), before.size()) &&
                   input.at(input.size() - 1 - tail) == before.at(before.size() - 1 - tail))
                ++tail;
        }
        qsizetype head = 0;
        const qsizetype heads = std::min(input.size() - tail, before.size() - tail);
        while (head < heads && input.at(head) == before.at(head)) ++head;
        const QString added = input.mid(head, input.size() - tail - head);
        const qsizetype room = std::max<qsizetype>(0, m_limit - (input.size() - added.size()));
        const QString kept = wholeCharacters(added, room);
        if (m_editing > 0) {
            // Qt takes the edit back with its undo steps; what fits follows as an edit.
            m_cut = Cut{head, before.size() - tail - head, kept};
            return Invalid;
        }
        // None of it fits: Qt takes the edit back, with its undo steps.
        if (kept.isEmpty()) return Invalid;
        input = input.left(head) + kept + input.right(tail);
        pos = static_cast<int>(head + kept.size());
        m_accepted = input;
        return Acceptable;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_resending || !edits(event)) return QValidator::eventFilter(watched, event);
        if (event->type() == QEvent::ContextMenu) {
            // A combo box shows its line edit's menu itself.
            const auto* widget = static_cast<const QWidget*>(watched);
            if (widget->contextMenuPolicy() != Qt::DefaultContextMenu)
                return QValidator::eventFilter(watched, event);
            showMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        // The event is handled here, by the box (a combo box hands keys and an input method
        // on to its line edit itself), and the cut it made is then inserted.
        m_resending = true;
        const bool cut = edit([&] { QCoreApplication::sendEvent(watched, event); });
        m_resending = false;
        // Taken as a copy: a move would take from the source what did not fit.
        if (cut && event->type() == QEvent::Drop)
            static_cast<QDropEvent*>(event)->setDropAction(Qt::CopyAction);
        return true;
    }

  private:
    static bool edits(const QEvent* event) {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::InputMethod:
            case QEvent::Drop:
            case QEvent::MouseButtonRelease:
            case QEvent::ContextMenu:
                return true;
            default:
                return false;
        }
    }

    // The cursor moved away and back: the next edit starts a step of its own in the undo
    // history, as a paste does.
    void separate() const {
        const int at = m_box->cursorPosition();
        const int away = at > 0 ? at - 1 : std::min<int>(1, static_cast<int>(m_box->text().size()));
        if (away == at) return;
        m_box->setCursorPosition(away);
        m_box->setCursorPosition(at);
    }

    // Makes `change` in the box; an edit of it that did not fit is then inserted as far as
    // it fits. Whether it was cut.
    template <typename Change>
    bool edit(const Change& change) {
        ++m_editing;
        m_cut.reset();
        change();
        --m_editing;
        const std::optional<Cut> cut = std::exchange(m_cut, std::nullopt);
        if (cut) insert(*cut);
        return cut.has_value();
    }

    // The box's own menu, as it shows it, its Paste made here: the menu stays open after the
    // event that asked for it.
    void showMenu(const QPoint& at) {
        QMenu* menu = m_box->createStandardContextMenu();
        if (!menu) return;
        for (QAction* action : menu->actions()) {
            // Its Paste, however the Qt of the day connects it.
            const bool paste = disconnect(action, &QAction::triggered, m_box, &QLineEdit::paste) ||
                               disconnect(action, SIGNAL(triggered()), m_box, SLOT(paste()));
            if (paste)
                connect(action, &QAction::triggered, this,
                        [this] { edit([this] { m_box->paste(); }); });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(at);
    }

    void insert(const Cut& cut) const {
        if (cut.kept.isEmpty()) return;
        separate();
        if (cut.removed > 0)
            m_box->setSelection(static_cast<int>(cut.head), static_cast<int>(cut.removed));
        else
            m_box->setCursorPosition(static_cast<int>(cut.head));
        m_box->insert(cut.kept);
        separate();
    }

    QLineEdit* m_box;
    int m_limit;
    mutable QString m_accepted;
    // While the box handles an event that edits it: the cut of an edit that did not fit.
    int m_editing = 0;
    bool m_resending = false;
    mutable std::optional<Cut> m_cut;
};

Limit* limitOf(const QLineEdit* box) {
    return box ? dynamic_cast<Limit*>(const_cast<QValidator*>(box->validator())) : nullptr;
}

}  // namespace

QString wholeCharacters(const QString& text, qsizetype room) {
    if (text.size() <= room) return text;
    if (room <= 0) return {};
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    graphemes.setPosition(static_cast<int>(room));
    if (!graphemes.isAtBoundary()) graphemes.toPreviousBoundary();
    return text.left(std::max<qsizetype>(0, graphemes.position()));
}

void setLimit(QLineEdit* box, int limit) {
    if (Limit* own = limitOf(box)) {
        own->setLimit(limit);
    } else {
        box->setValidator(new Limit(box, limit));
    }
    box->setMaxLength(std::numeric_limits<int>::max());
}

void setLimit(QComboBox* box, int limit) {
    const bool watched = limitOf(box->lineEdit()) != nullptr;
    setLimit(box->lineEdit(), limit);
    if (!watched) limitOf(box->lineEdit())->watch(box);
}

int limit(const QLineEdit* box) {
    const Limit* own = limitOf(box);
    return own ? own->limit() : box->maxLength();
}

}  // namespace textlimit
