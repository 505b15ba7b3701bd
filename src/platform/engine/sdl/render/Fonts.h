#pragma once
// Fonts and the glyph cache. The CJK font (WenQuanYi Micro Hei) is mapped into memory and opened
// lazily as one face for both weights, set to the size and weight asked for (the face's hinting
// setup is made once); a glyph's metrics come first, its pixels only when it is first drawn
// (Ink): rendered once, white, into atlas pages and tinted when drawn. Codepoints that the CJK
// font lacks come from the colour emoji font (Noto Color Emoji, a bitmap font with one strike at
// size 109), scaled to the line. One instance per thread.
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
    // Atlas page (or the emoji's own picture), set by Fonts::Ink; nullptr: nothing (yet) drawn.
    const Picture* page = nullptr;
    int sx = 0, sy = 0, sw = 0, sh = 0;  // source rectangle in the page
    float ox = 0, oy = 0;  // top-left of the drawn box from the pen at the line top (y down)
    float w = 0, h = 0;    // drawn size in design units, known once inked
    float advance = 0;
    bool colour = false;  // a colour emoji: only the alpha of the text colour applies
    bool ink = false;     // there is something to draw (Fonts::Ink renders it)
    bool inked = false;   // Ink has run: page is set, or nothing could be drawn
    bool bold = false;
    int size = 0;
    uint32_t cp = 0;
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

    // The glyph's metrics; its pixels come with Ink.
    const Glyph& GetGlyph(uint32_t codepoint, int size, bool bold);
    // The glyph with its pixels in an atlas page (rendered on the first call); page stays
    // nullptr when nothing can be drawn.
    const Glyph& Ink(const Glyph& g);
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

    const void* cjkData_ = nullptr;  // the font file, mapped; SDL_ttf reads it in place
    size_t cjkSize_ = 0;
    std::string cjkCopy_;  // the file read into memory where it cannot be mapped
    TTF_Font* emoji_ = nullptr;
    bool emojiTried_ = false;
    // One face for both weights: the bold one is the regular outline emboldened.
    TTF_Font* face_ = nullptr;
    bool faceTried_ = false;
    int faceSize_ = 0;
    bool faceBold_ = false;
    std::unordered_map<int, FontMetrics> metrics_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::vector<PictureRef> pages_;
    std::vector<PictureRef> emojiPictures_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
};

// Makes sure SDL_ttf is initialised (once per process); PNG files need no set-up.
void EnsureTtfAndImage();

}  // namespace tv
