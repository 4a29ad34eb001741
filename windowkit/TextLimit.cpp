#include "windowkit/TextLimit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <QValidator>
#include <algorithm>
#include <limits>

namespace textlimit {
namespace {

// Keeps the box's text within its limit. A validator sees every change of a line edit,
// whatever made it; it is told only the new text and the cursor, so it keeps the text it
// last accepted to tell what the change added.
class Limit : public QValidator {
  public:
    Limit(QLineEdit* box, int limit) : QValidator(box), m_limit(limit), m_accepted(box->text()) {}

    int limit() const { return m_limit; }
    void setLimit(int limit) { m_limit = limit; }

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
        // None of it fits: Qt takes the edit back, with its undo steps.
        if (kept.isEmpty()) return Invalid;
        input = input.left(head) + kept + input.right(tail);
        pos = static_cast<int>(head + kept.size());
        m_accepted = input;
        return Acceptable;
    }

  private:
    int m_limit;
    mutable QString m_accepted;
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

void setLimit(QComboBox* box, int limit) { setLimit(box->lineEdit(), limit); }

int limit(const QLineEdit* box) {
    const Limit* own = limitOf(box);
    return own ? own->limit() : box->maxLength();
}

}  // namespace textlimit
