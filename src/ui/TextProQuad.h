#pragma once
// Turns the picture tags of a TextPro label ("[food]", "[food, tap]") into inline images: each
// tag whose name is in spriteDict becomes an empty <quad/> placeholder of the picture's size and
// the label puts the picture over it. Runs one frame after the object is shown.
#include <string>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Object.h"
#include "ui/SerializationDict.h"
#include "ui/SpriteInfo.h"
#include "ui/TextPro.h"

class TextProQuad : public tv::Component {
    TV_COMPONENT(TextProQuad)
  public:
    TextProQuad() = default;

    char tagStartChar = '[';
    char tagEndChar = ']';
    char tagSplitChar = ',';
    // The font size at which pictures are shown at their own pixel size.
    int baseFontSize = 60;
    SerializationSpriteDict spriteDict;
    SerializationEventDict eventDict;

    // The label on the same object (found on creation).
    ::TextPro* TextPro() const;
    tv::Transform* textProRT() const;
    const std::string& OriginalText() const { return originalText_; }

    // Processes `text` and gives the result to the label.
    void SetTextProText(const std::string& text);
    // SetTextProText with the label's current text.
    void Init();

    // The stored form of both maps (what a template keeps) and back.
    void OnBeforeSerialize();
    void OnAfterDeserialize();

    void ApplyProperties(const tv::Json& j) override;

    // Registers TextPro, TextProQuad and TextProQuadEvent with the component registry and the
    // demo handlers with TemplateEvent. Safe to call again.
    static void RegisterTypes(tv::ComponentRegistry& reg);
    static void RegisterTypes();

  protected:
    TextProQuad(const TextProQuad& o);
    void Awake() override;
    void OnEnable() override;

  private:
    tv::Weak<::TextPro> textPro_;
    std::string originalText_;
    std::string shownText_;  // what the last processing gave the label
    // Working storage, empty between calls.
    std::string sb_;
    std::vector<SpriteInfo> spriteInfoList_;
};
