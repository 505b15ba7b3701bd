#pragma once
// Shows the app's version ("v0.1.0") on the text label of its own object.
#include "platform/engine/core/Component.h"

namespace tv {
class Text;
}

class VerTxtSc : public tv::Component {
    TV_COMPONENT(VerTxtSc)
  public:
    VerTxtSc() = default;
    tv::Text* txt = nullptr;

  protected:
    void Awake() override;
    void Start() override;
};
