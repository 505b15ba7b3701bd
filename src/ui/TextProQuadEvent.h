#pragma once
// Demo handlers for the click events of inline images (bound in view templates by name:
// "TextProQuadEvent.Emoji0" ... "TextProQuadEvent.Emoji5").
#include <string>

#include "platform/engine/core/Component.h"

namespace tv {
class Text;
}
class TextProQuad;

class TextProQuadEvent : public tv::Component {
    TV_COMPONENT(TextProQuadEvent)
  public:
    TextProQuadEvent() = default;

    std::string oldText;
    bool hasOldText = false;

    // Fade the label's colour (alpha included) to red, black or white in 0.3 s of game time.
    void Emoji0(tv::Text& text);
    void Emoji1(tv::Text& text);
    void Emoji2(tv::Text& text);
    // Remember the quad's original text and show "[Emoji_4, Emoji4]" instead.
    void Emoji3(TextProQuad& textProQuad);
    // Put the remembered text back.
    void Emoji4(TextProQuad& textProQuad);
    // Show a random one of the pictures Emoji_0..Emoji_5 in the image being clicked.
    void Emoji5(TextProQuad& textProQuad);

    static void RegisterHandlers();
};
