/*
 * Click actions that view templates reach by name. A TemplateEvent calls a registered handler with
 * a target object and an argument object; the handler takes this component from the target and the
 * label or TextProQuad from the argument, then calls the bound method. Three methods fade a
 * label's colour, two swap a text out and back through the state kept here, and one changes the
 * clicked picture.
 */
#include "ui/TextProQuadEvent.h"

#include "platform/Random.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/tween/Tween.h"
#include "platform/engine/core/ui/Text.h"
#include "ui/TemplateEvent.h"
#include "ui/TextProQuad.h"

namespace {
constexpr float kFadeTime = 0.3f;
}

void TextProQuadEvent::Emoji0(tv::Text& text) {
    tv::Tweens::ColorTo(text, tv::Color(1, 0, 0, 1), kFadeTime);
}

void TextProQuadEvent::Emoji1(tv::Text& text) {
    tv::Tweens::ColorTo(text, tv::Color(0, 0, 0, 1), kFadeTime);
}

void TextProQuadEvent::Emoji2(tv::Text& text) {
    tv::Tweens::ColorTo(text, tv::Color(1, 1, 1, 1), kFadeTime);
}

void TextProQuadEvent::Emoji3(TextProQuad& textProQuad) {
    // This must be a copy taken first: OriginalText returns a reference to the string that
    // SetTextProText overwrites below.
    oldText = textProQuad.OriginalText();
    hasOldText = true;
    textProQuad.SetTextProText("[Emoji_4, Emoji4]");
}

void TextProQuadEvent::Emoji4(TextProQuad& textProQuad) {
    // The flag, not an empty oldText, tells whether anything was remembered, so an empty original
    // can be put back too.
    if (hasOldText) textProQuad.SetTextProText(oldText);
}

void TextProQuadEvent::Emoji5(TextProQuad& textProQuad) {
    static const char* names[] = {"Emoji_0", "Emoji_1", "Emoji_2", "Emoji_3", "Emoji_4", "Emoji_5"};
    const std::string name = names[tv::CosmeticRandom().Range(0, 6)];
    TextPro* label = textProQuad.TextPro();
    auto it = textProQuad.spriteDict.find(name);
    // CurrentClickImage is set only during a click action, so a call from elsewhere does nothing.
    // Only the image child changes, not the label's picture list.
    if (!label || !label->CurrentClickImage || it == textProQuad.spriteDict.end()) return;
    label->CurrentClickImage->sprite(it->second.path());
}

void TextProQuadEvent::RegisterHandlers() {
    // Wraps a method in the handler signature. A target or argument without the needed component
    // makes the call do nothing, with no log entry.
    auto onText = [](void (TextProQuadEvent::*fn)(tv::Text&)) {
        return [fn](tv::SceneObject& target, tv::SceneObject* arg) {
            auto* ev = target.GetComponent<TextProQuadEvent>();
            auto* text = arg ? arg->GetComponent<tv::Text>() : nullptr;
            if (ev && text) (ev->*fn)(*text);
        };
    };
    auto onQuad = [](void (TextProQuadEvent::*fn)(TextProQuad&)) {
        return [fn](tv::SceneObject& target, tv::SceneObject* arg) {
            auto* ev = target.GetComponent<TextProQuadEvent>();
            auto* quad = arg ? arg->GetComponent<TextProQuad>() : nullptr;
            if (ev && quad) (ev->*fn)(*quad);
        };
    };
    TemplateEvent::RegisterHandler("TextProQuadEvent.Emoji0", onText(&TextProQuadEvent::Emoji0));
    TemplateEvent::RegisterHandler("TextProQuadEvent.Emoji1", onText(&TextProQuadEvent::Emoji1));
    TemplateEvent::RegisterHandler("TextProQuadEvent.Emoji2", onText(&TextProQuadEvent::Emoji2));
    TemplateEvent::RegisterHandler("TextProQuadEvent.Emoji3", onQuad(&TextProQuadEvent::Emoji3));
    TemplateEvent::RegisterHandler("TextProQuadEvent.Emoji4", onQuad(&TextProQuadEvent::Emoji4));
    TemplateEvent::RegisterHandler("TextProQuadEvent.Emoji5", onQuad(&TextProQuadEvent::Emoji5));
}
