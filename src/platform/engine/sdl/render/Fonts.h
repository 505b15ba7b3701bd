#pragma once
// Fonts and the glyph cache. The CJK font (WenQuanYi Micro Hei) is read into memory once and opened
// lazily once per weight, then set to the size asked for (a face's hinting setup is made once, not
// per size); glyphs are rendered once, white, into atlas pages and tinted when
// drawn. Codepoints that the CJK font lacks come from the colour emoji font (Noto Color Emoji, a
// bitmap font with one strike at size 109), scaled to the line. One instance per thread.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/sdl/render/Picture.h"

typedef struct _TTF_Font TTF_Font;

namespace tv {

struct Glyph {
    const Picture* page =
        nullptr;  // atlas page (or the emoji's own picture); nullptr: nothing drawn
    int sx = 0, sy = 0, sw = 0, sh = 0;  // source rectangle in the page
    float ox = 0, oy = 0;  // top-left of the drawn box from the pen at the line top (y down)
    float w = 0, h = 0;    // drawn size in design units
    float advance = 0;
    bool colour = false;  // a colour emoji: only the alpha of the text colour applies
};

struct FontMetrics {
    float ascent = 0, descent = 0, height = 0, lineSkip = 0;
};

class Fonts {
  public:
    static constexpr int kEmojiStrike = 109;
    static constexpr int kMaxSize = 400;

    static Fonts& Ins();
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // Paths of the two fonts; THORNVALE_FONT_CJK / THORNVALE_FONT_EMOJI override the defaults.
    static std::string CjkFontPath();
    static std::string EmojiFontPath();

    bool cjkAvailable();
    bool emojiAvailable();

    const Glyph& GetGlyph(uint32_t codepoint, int size, bool bold);
    FontMetrics Metrics(int size, bool bold);

    // Renders an emoji sequence (UTF-8) at the font's strike; the caller owns the surface.
    // nullptr when the emoji font is missing or has no glyph for it.
    SDL_Surface* RenderEmoji(std::string_view utf8);

    size_t glyphCount() const { return glyphs_.size(); }
    const std::vector<PictureRef>& pages() const { return pages_; }

  private:
    TTF_Font* Font(int size, bool bold);
    TTF_Font* EmojiFont();
    bool Pack(SDL_Surface* src, Glyph& g);

    std::string cjkData_;  // the font file; SDL_ttf reads it in place
    bool cjkTried_ = false;
    TTF_Font* emoji_ = nullptr;
    bool emojiTried_ = false;
    struct Face {
        TTF_Font* font = nullptr;
        int size = 0;
        bool tried = false;
    };
    Face faces_[2];  // regular, bold
    std::unordered_map<int, FontMetrics> metrics_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::vector<PictureRef> pages_;
    std::vector<PictureRef> emojiPictures_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
};

// Makes sure SDL_ttf and SDL_image are initialised (once per process).
void EnsureTtfAndImage();

}  // namespace tv
