#pragma once
// A dialog whose instances come from the UI pool, a new one at every request of the panel
// manager; the panel returns itself to the pool when it closes.
#include "ui/DialogPanel.h"

class PoolPanel : public DialogPanel {
    TV_COMPONENT(PoolPanel)
  public:
    PoolPanel() = default;
};
