#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>

class QMdiArea;
class QWidget;

// The control within `window` that the focus widget `focus` is in: an editable combo box
// or a date picker for its inner line edit, a list for its viewport.
QWidget* controlWithFocus(QWidget* focus, const QWidget* window);

// Access keys act where the user works. Qt only moves the focus between the owners of a
// shared key, so a button of a child window whose letter a menu title shares, or the Save
// of one panel among three, would never be pressed; and a key one button alone has would
// press it in whatever panel it stands. While it lives, an access key in the active child
// window of `area` climbs from the focus to the first container that holds a control with
// the key. There the one control standing in that container itself is pressed; a control
// in a panel of it, where the focus stands outside every panel, only takes the focus, and
// so do several, one after the other at each press, as Qt does with a key it calls
// ambiguous; a control in a panel beside the one that holds the focus is not the key's.
// Where no control is left, the key is the menu bar's.
class AccessKeys : public QObject {
  public:
    explicit AccessKeys(QMdiArea* area);
    ~AccessKeys() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The controls the key's last press moved the focus among, and where it put it: while
    // the focus stays there, the next press of the key moves it on.
    struct Cycle {
        QKeySequence key;
        QList<QPointer<QWidget>> controls;
        QPointer<QWidget> focus;
    };

    void moveFocus(const QKeySequence& key, const QList<QWidget*>& controls, QWidget* focus);
    void openMenu(const QKeySequence& key) const;

    QMdiArea* m_area;
    Cycle m_cycle;
};
