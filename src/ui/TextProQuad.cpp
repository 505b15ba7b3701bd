/*
 * Rewrites a label's text so that known picture tags become sized placeholders, and hands the
 * label the matching pictures in the same order. Enabling the component schedules Init, which
 * feeds the label's text, or the remembered original, to SetTextProText. That scans the text once,
 * builds the new text and the picture list side by side, then replaces what the label had. Presses
 * on a picture come back through eventDict. Template properties reach both dictionaries by way of
 * their stored key and value lists.
 */
#include "ui/TextProQuad.h"

#include <nlohmann/json.hpp>

#include "foundation/SomeUtils.h"
#include "platform/FileText.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/engine/core/AssetRoot.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/ViewTemplate.h"
#include "ui/SpriteExtensions.h"
#include "ui/TextProQuadEvent.h"

namespace {

constexpr float kMaxSpriteHeight = 500.0f;
// The first argument is the picture's height, the second its width divided by its height: 120 by
// 80 gives 1.5.
constexpr const char* kQuadFormat = "<quad material=1 size={0:0000} width={1:0.000} />";

std::string Trim(std::string_view s) {
    const char* blanks = " \t\r\n\f\v";
    const size_t b = s.find_first_not_of(blanks);
    if (b == std::string_view::npos) return {};
    const size_t e = s.find_last_not_of(blanks);
    return std::string(s.substr(b, e - b + 1));
}

// Gives at least one part even for empty input, so the caller may read parts[0] unchecked. "food,
// tap" gives "food" and " tap"; the blank is left for Trim.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = s.find(sep, start);
        if (at == std::string_view::npos) {
            parts.push_back(s.substr(start));
            return parts;
        }
        parts.push_back(s.substr(start, at - start));
        start = at + 1;
    }
}

constexpr const char* kIconDir = "Img/ico/";

// Every icon name of the icon table Img/ico/icons.json, in file order; empty when unreadable.
std::vector<std::string> IconNames() {
    std::vector<std::string> names;
    auto text = tv::ReadFileText(tv::AssetRoot::Get() / "Img/ico/icons.json");
    if (!text) return names;
    tv::Json table = tv::Json::parse(*text, nullptr, false);
    if (!table.is_object()) return names;
    for (auto it = table.begin(); it != table.end(); ++it) names.push_back(it.key());
    return names;
}

// Takes only the first byte of the string, so a tag character has to be a single-byte one. A
// missing or empty value keeps the fallback.
char CharProp(const tv::Json& j, const char* key, char fallback) {
    std::string s;
    return tv::props::Get(j, key, s) && !s.empty() ? s[0] : fallback;
}

}  // namespace

// textPro_ is left out because a copy must find the label on its own object. The two texts are
// carried over so that Init can still recognise processed text in a copied label.
TextProQuad::TextProQuad(const TextProQuad& o)
    : tv::Component(o),
      tagStartChar(o.tagStartChar),
      tagEndChar(o.tagEndChar),
      tagSplitChar(o.tagSplitChar),
      baseFontSize(o.baseFontSize),
      spriteDict(o.spriteDict),
      eventDict(o.eventDict),
      originalText_(o.originalText_),
      shownText_(o.shownText_) {}

::TextPro* TextProQuad::TextPro() const {
    if (::TextPro* t = textPro_.get()) return t;
    return gameObject().GetComponent<::TextPro>();
}

tv::Transform* TextProQuad::textProRT() const {
    ::TextPro* t = TextPro();
    return t ? &t->transform() : nullptr;
}

void TextProQuad::Awake() {
    textPro_ = gameObject().GetComponent<::TextPro>();
}

void TextProQuad::OnEnable() {
    tv::Weak<TextProQuad> self(this);
    SomeUtils::WaitTimeCall(
        1.0f / 60.0f,
        [self] {
            if (TextProQuad* q = self.get()) q->Init();
        },
        false);
}

// For example, "Eat [food]" is shown as "Eat " and a placeholder. Reading that back would find no
// tag, and SetTextProText would clear the picture without adding it again.
void TextProQuad::Init() {
    ::TextPro* label = TextPro();
    if (!label) return;
    // A label still showing the last result is processed from its original again, so that its
    // pictures are kept.
    const std::string text =
        !shownText_.empty() && label->text() == shownText_ ? originalText_ : label->text();
    SetTextProText(text);
}

// In "Hi [food, tap]!" the tag runs from 3 to 13: "Hi " is copied, a placeholder follows, lastEnd
// becomes 14, and the "!" is appended after the loop. Each placeholder is added together with its
// list entry, which is what lets the label match the two by index.
void TextProQuad::SetTextProText(const std::string& text) {
    ::TextPro* label = TextPro();
    if (!label) {
        tv::Log::Error("TextProQuad(" + gameObject().name() + ") has no TextPro");
        return;
    }
    const float maxWidth = label->transform().rect().width;
    const float scale = static_cast<float>(label->fontSize()) / static_cast<float>(baseFontSize);
    size_t tagStart = std::string::npos;
    size_t lastEnd = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == tagStartChar) {
            // A later start character replaces an earlier one, so in "[a [food]" only "[food]" is
            // taken as a tag.
            tagStart = i;
            continue;
        }
        if (c != tagEndChar || tagStart == std::string::npos) continue;
        const std::string_view inner =
            std::string_view(text).substr(tagStart + 1, i - tagStart - 1);
        const size_t start = tagStart;
        tagStart = std::string::npos;
        const std::vector<std::string_view> parts = Split(inner, tagSplitChar);
        const std::string name = Trim(parts[0]);
        auto found = spriteDict.find(name);
        // lastEnd isn't moved, so an unknown tag stays in the text as it was written.
        if (found == spriteDict.end()) continue;
        const Sprite& sprite = found->second;
        const tv::Vec2 size =
            SpriteExtensions::GetRatioSizeByMax(sprite, maxWidth, kMaxSpriteHeight, scale);
        sb_.append(text, lastEnd, start - lastEnd);
        // A picture of unknown size gets an empty placeholder rather than a division by zero.
        sb_ += tv::Fmt(kQuadFormat, size.y, size.y > 0 ? size.x / size.y : 0.0f);
        std::function<void()> click;
        if (parts.size() >= 2) {
            // The event is found by the picture's name. The tag's second part only asks for a
            // click and appears in the error message.
            if (eventDict.contains(name)) {
                tv::Weak<TextProQuad> self(this);
                click = [self, name] {
                    TextProQuad* q = self.get();
                    if (!q) return;
                    // Looked up again at each press, since the map may have changed after the text
                    // was set.
                    auto ev = q->eventDict.find(name);
                    if (ev != q->eventDict.end()) ev->second.Invoke(q->gameObject());
                };
            } else {
                tv::Log::Error("TextProQuad(" + gameObject().name() + ") cannot found the Sprite(" +
                               std::string(parts[0]) + ") event = " + std::string(parts[1]) + ".");
            }
        }
        spriteInfoList_.push_back({sprite, size, false, std::move(click)});
        lastEnd = i + 1;
    }
    // AddImage picks the child from the length of the list, so the old entries must go before the
    // new ones are added, or the indices would no longer match the placeholders.
    label->ClearImages();
    originalText_ = text;
    if (!spriteInfoList_.empty()) {
        sb_.append(text, lastEnd, std::string::npos);
        label->AddImages(spriteInfoList_);
        label->text(sb_);
    } else {
        label->text(text);
    }
    // Read back from the label so that Init later compares the label's text with the very form the
    // label reported.
    shownText_ = label->text();
    sb_.clear();
    spriteInfoList_.clear();
}

void TextProQuad::OnBeforeSerialize() {
    spriteDict.SetSerializationKeys([](const Sprite& s) { return s.empty() ? "" : s.name(); });
    eventDict.SyncSerializationKeysAndValues();
}

void TextProQuad::OnAfterDeserialize() {
    spriteDict.Deserialize();
    eventDict.Deserialize();
}

void TextProQuad::ApplyProperties(const tv::Json& j) {
    tagStartChar = CharProp(j, "tagStartChar", tagStartChar);
    tagEndChar = CharProp(j, "tagEndChar", tagEndChar);
    tagSplitChar = CharProp(j, "tagSplitChar", tagSplitChar);
    tv::props::Get(j, "baseFontSize", baseFontSize);
    // "iconSprites": every card icon of the icon table, under its icon name.
    bool icons = false;
    if (tv::props::Get(j, "iconSprites", icons) && icons) {
        const std::vector<std::string> names = IconNames();
        if (names.empty())
            tv::Log::Error("TextProQuad: the icon table Img/ico/icons.json is unreadable");
        for (const std::string& n : names)
            spriteDict.insert_or_assign(n, Sprite(std::string(kIconDir) + n));
        // Brings the icons into the stored lists; the spriteDict entries below are appended to
        // those lists before everything is read back at the end.
        spriteDict.Serialize();
    }
    if (j.contains("spriteDict") && j["spriteDict"].is_object()) {
        const tv::Json& d = j["spriteDict"];
        if (d.contains("serializationValues") && d["serializationValues"].is_array()) {
            if (!spriteDict.serializationValues) spriteDict.serializationValues.emplace();
            if (!spriteDict.serializationKeys) spriteDict.serializationKeys.emplace();
            const bool keyed = d.contains("serializationKeys") && d["serializationKeys"].is_array();
            for (size_t i = 0; i < d["serializationValues"].size(); ++i) {
                const auto& v = d["serializationValues"][i];
                Sprite s(v.is_string() ? v.get<std::string>() : std::string());
                spriteDict.serializationValues->push_back(s);
                // Without stored keys a picture is known by its own name.
                std::string key = s.empty() ? "" : s.name();
                // keyed has to be tested first, because indexing a const Json object with a key it
                // lacks is undefined. One key is pushed for each value, so the two lists grow
                // together.
                if (keyed && i < d["serializationKeys"].size() &&
                    d["serializationKeys"][i].is_string())
                    key = d["serializationKeys"][i].get<std::string>();
                spriteDict.serializationKeys->push_back(key);
            }
        }
    }
    if (j.contains("eventDict") && j["eventDict"].is_object()) {
        const tv::Json& d = j["eventDict"];
        if (d.contains("serializationValues") && d["serializationValues"].is_array()) {
            // emplace starts an empty list, so these events replace the ones stored before,
            // whereas the sprites above are appended.
            eventDict.serializationValues.emplace();
            for (const auto& v : d["serializationValues"])
                eventDict.serializationValues->push_back(TemplateEvent::FromJson(v));
            eventDict.serializationKeys.emplace();
            if (d.contains("serializationKeys") && d["serializationKeys"].is_array())
                for (const auto& k : d["serializationKeys"])
                    eventDict.serializationKeys->push_back(k.is_string() ? k.get<std::string>()
                                                                         : std::string());
            eventDict.SyncSerializationKeysAndValues();
        }
    }
    OnAfterDeserialize();
}

// TemplateEvent keeps its handlers per thread, so this has to run on each thread that invokes
// them.
void TextProQuad::RegisterTypes(tv::ComponentRegistry& reg) {
    reg.Register<::TextPro>();
    reg.Register<TextProQuad>();
    reg.Register<TextProQuadEvent>();
    TextProQuadEvent::RegisterHandlers();
}

void TextProQuad::RegisterTypes() {
    RegisterTypes(tv::ComponentRegistry::Ins());
}
