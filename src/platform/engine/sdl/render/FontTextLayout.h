#pragma once
// The font-backed text layout service that labels use once the renderer is installed, and the
// conversion of its result into the label's local space.
#include "platform/engine/core/ui/Text.h"
#include "platform/engine/sdl/render/TextLayout.h"

namespace tv {

// TextStyle of a label request (the colour is the label's base colour).
TextStyle StyleOf(const TextLayoutRequest& req);
TextStyle StyleOf(const Text& label, Vec2 size);

class FontTextLayout : public ITextLayout {
  public:
    void Layout(const TextLayoutRequest& req, TextLayoutResult& out) override;

  private:
    FontLayoutResult scratch_;
};

// Installs, for this thread, the font-backed text layout and the picture size provider of Image.
void InstallRenderServices();
// Puts the fixed-advance fallback layout back and removes the size provider.
void UninstallRenderServices();

}  // namespace tv
