#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>

class QLabel;
class QWidget;

// How a field's caption shows while the field holds the focus, and after it left.
struct LabelHighlight {
    QColor focused;
    QColor left = Qt::black;
    bool bold = false;  // bold while focused, not bold after; false keeps the label's weight
};

// The forms' keyboard path: Enter in a field moves the focus to the next field of a
// fixed chain (and goes no further), which it enters as Tab does (a box's text selected),
// and a field's caption may light up while the field holds the focus. Editable combo
// boxes count as one field with their inner line edit.
class EnterKeyChain : public QObject {
    Q_OBJECT
  public:
    explicit EnterKeyChain(QObject* parent);

    // Enter in `field` moves the focus to `next`.
    void link(QWidget* field, QWidget* next);
    // Enter in each field moves the focus to the one after it; the last ends the chain.
    void chain(const QList<QWidget*>& fields);
    // While `field` holds the focus its caption `label` shows as `look` says.
    void highlight(QWidget* field, QLabel* label, const LabelHighlight& look);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Highlight {
        QLabel* label;
        LabelHighlight look;
    };
    void watch(QWidget* field);
    void enter(QWidget* field);
    QWidget* fieldOf(QObject* watched) const;
    void show(const Highlight& highlight, bool focused);

    QHash<const QWidget*, QWidget*> m_next;
    QHash<const QWidget*, Highlight> m_highlights;
};
