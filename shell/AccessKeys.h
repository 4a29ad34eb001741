#pragma once

#include <QObject>

class QMdiArea;

// Access keys that Qt finds in more than one place act where the user works. Qt only
// moves the focus between the owners of a shared key, so a button of a child window whose
// letter a menu title shares, or the Save of one panel among three, would never be
// pressed. While it lives, such a key in the active child window of `area` presses the
// one control with it in the innermost panel around the focus; where a panel holds several,
// the key moves the focus among them, as Qt does. A key no control of the child window has
// stays the menu bar's.
class AccessKeys : public QObject {
  public:
    explicit AccessKeys(QMdiArea* area);
    ~AccessKeys() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QMdiArea* m_area;
};
