#pragma once

#include <QPointer>
#include <QWidget>

namespace ui {

// Around a dialog: when it ends, the control that had the focus before has it again, in
// its window made active, since some desktops leave no window active once a dialog
// closes, and a screen reader would say nothing until the user pressed a key.
class FocusReturn {
  public:
    FocusReturn();
    ~FocusReturn();
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

  private:
    QPointer<QWidget> m_control;
};

}  // namespace ui
