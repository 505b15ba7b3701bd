/*
 * Serves glyph metrics and glyph pictures from one text face and one emoji face per thread, both
 * opened on first use. Looking a glyph up with GetGlyph only measures it; Ink renders it when it
 * is to be drawn and Pack copies the bitmap into a shared page. Metrics and glyphs are cached by
 * size and weight, while the text face itself is a single object that Font switches between sizes.
 * A pointer from Font therefore has the requested size only until the next call that asks for
 * another.
 */
#include "platform/engine/sdl/render/Fonts.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/FileText.h"
#include "platform/Log.h"

namespace tv {

namespace {
// Side of a square glyph page in pixels; Pack refuses a bitmap that does not fit in it together
// with its padding.
constexpr int kPageSize = 1024;

// Applied before the cache keys are built, so sizes out of range share the entries of the nearest
// allowed size.
int ClampSize(int size) {
    return size < 1 ? 1 : (size > Fonts::kMaxSize ? Fonts::kMaxSize : size);
}

std::string EnvOr(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    // A variable that is set but empty counts as not set.
    return v && *v ? std::string(v) : std::string(fallback);
}
}  // namespace

void EnsureTtfAndImage() {
    static std::once_flag once;
    std::call_once(once, [] {
        // SDL_ttf may already have been started elsewhere in the process. A failure is logged once
        // and not tried again.
        if (!TTF_WasInit() && TTF_Init() != 0)
            Log::Error(std::string("TTF_Init failed: ") + TTF_GetError());
    });
}

Fonts& Fonts::Ins() {
    // Each thread has its own faces, pages and caches, so no locking is needed, and glyphs taken
    // from it must not outlive the thread.
    thread_local Fonts fonts;
    return fonts;
}

Fonts::Fonts() {
    EnsureTtfAndImage();
}

Fonts::~Fonts() {
    // The faces are closed before the mapping goes, because the text face reads its tables
    // straight from that memory.
    if (face_) TTF_CloseFont(face_);
    if (emoji_) TTF_CloseFont(emoji_);
    // Only a real mapping is unmapped; when the data lies in cjkCopy_, the string frees it.
    if (cjkData_ && cjkCopy_.empty()) munmap(const_cast<void*>(cjkData_), cjkSize_);
}

std::string Fonts::CjkFontPath() {
    return EnvOr("THORNVALE_FONT_CJK", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
}
std::string Fonts::EmojiFontPath() {
    return EnvOr("THORNVALE_FONT_EMOJI", "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf");
}

bool Fonts::cjkAvailable() {
    // The size is arbitrary, but the check is not free of effects: it opens the face on first use
    // and leaves it set to 24, not bold.
    return Font(24, false) != nullptr;
}
bool Fonts::emojiAvailable() {
    return EmojiFont() != nullptr;
}

namespace {
// Maps the whole file read-only: only the pages the font's tables need are read in.
const void* MapFile(const std::string& path, size_t& size) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    void* p = MAP_FAILED;
    // Directories and other special files are turned away, as are empty files, since mmap rejects
    // a length of zero.
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        size = static_cast<size_t>(st.st_size);
        p = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    }
    // The mapping stays valid after the descriptor is closed.
    close(fd);
    return p == MAP_FAILED ? nullptr : p;
}
}  // namespace

TTF_Font* Fonts::Font(int size, bool bold) {
    size = ClampSize(size);
    if (!faceTried_) {
        faceTried_ = true;  // a failure is remembered too, so it is not retried every glyph
        const std::string path = CjkFontPath();
        cjkData_ = MapFile(path, cjkSize_);
        if (!cjkData_) {
            // A file that cannot be mapped is read into memory instead. cjkData_ then points into
            // cjkCopy_, which must stay unchanged while the face is open.
            if (auto bytes = ReadFileText(path)) cjkCopy_ = std::move(*bytes);
            if (!cjkCopy_.empty()) {
                cjkData_ = cjkCopy_.data();
                cjkSize_ = cjkCopy_.size();
            }
        }
        if (!cjkData_) {
            Log::Error("CJK font not found: " + path);
            return nullptr;
        }
        // SDL does not copy this memory, so it has to stay in place for as long as the face is
        // open.
        SDL_RWops* rw = SDL_RWFromConstMem(cjkData_, static_cast<int>(cjkSize_));
        // The 1 hands the stream over to SDL_ttf, which closes it; the 0 picks the first face of a
        // collection.
        face_ = TTF_OpenFontIndexRW(rw, 1, size, 0);
        if (!face_) return nullptr;
        faceSize_ = size;
        if (bold) TTF_SetFontStyle(face_, TTF_STYLE_BOLD);
        faceBold_ = bold;
        TTF_SetFontHinting(face_, TTF_HINTING_LIGHT);
        return face_;
    }
    if (!face_) return nullptr;
    if (faceSize_ != size) {
        // On failure faceSize_ keeps its old value, so the next request for this size tries again.
        if (TTF_SetFontSize(face_, size) != 0) {
            Log::Error(std::string("TTF_SetFontSize failed: ") + TTF_GetError());
            return nullptr;
        }
        faceSize_ = size;
    }
    if (faceBold_ != bold) {
        TTF_SetFontStyle(face_, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        faceBold_ = bold;
    }
    return face_;
}

TTF_Font* Fonts::EmojiFont() {
    if (!emojiTried_) {
        emojiTried_ = true;
        // Opened at one fixed size whatever the text size is; GetGlyph scales the picture instead.
        emoji_ = TTF_OpenFont(EmojiFontPath().c_str(), kEmojiStrike);
        if (!emoji_) Log::Warning("emoji font not found: " + EmojiFontPath());
    }
    return emoji_;
}

FontMetrics Fonts::Metrics(int size, bool bold) {
    size = ClampSize(size);
    // Doubling leaves the lowest bit for the weight: 24 bold is 49 and 24 normal is 48.
    int key = size * 2 + (bold ? 1 : 0);
    auto it = metrics_.find(key);
    if (it != metrics_.end()) return it->second;
    FontMetrics m;
    if (TTF_Font* f = Font(size, bold)) {
        m.ascent = static_cast<float>(TTF_FontAscent(f));
        // SDL_ttf gives the descent as a negative number below the baseline; here it is kept as a
        // positive distance.
        m.descent = static_cast<float>(-TTF_FontDescent(f));
        m.height = static_cast<float>(TTF_FontHeight(f));
        m.lineSkip = static_cast<float>(TTF_FontLineSkip(f));
    } else {  // no font: boxes of plausible size so layouts still work
        m.ascent = size * 0.8f;
        m.descent = size * 0.2f;
        m.height = m.lineSkip = static_cast<float>(size);
    }
    metrics_[key] = m;
    return m;
}

// Fills a page in rows from left to right, each as high as its tallest glyph. On false, g is
// untouched and nothing has been placed.
bool Fonts::Pack(SDL_Surface* src, Glyph& g) {
    const int pad = 1;
    int w = src->w, h = src->h;
    if (w + pad > kPageSize || h + pad > kPageSize) return false;
    // The row is full: with shelfX_ at 1000, a bitmap 30 wide would need 1031 of 1024 pixels, so a
    // new row starts below the tallest glyph of this one.
    if (pages_.empty() || shelfX_ + w + pad > kPageSize) {
        shelfX_ = 0;
        shelfY_ += shelfH_;
        shelfH_ = 0;
    }
    // Earlier pages are kept because glyphs still point to them, though any room left on them is
    // not used again.
    if (pages_.empty() || shelfY_ + h + pad > kPageSize) {
        SDL_Surface* s = NewArgbSurface(kPageSize, kPageSize);
        if (!s) return false;
        pages_.push_back(std::make_shared<Picture>("glyphs#" + std::to_string(pages_.size()), s));
        shelfX_ = shelfY_ = shelfH_ = 0;
    }
    Picture& page = *pages_.back();
    SDL_Rect dst{shelfX_, shelfY_, w, h};
    // Copies the pixels with their alpha as they are; blending would mix them with what the page
    // holds.
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(src, nullptr, page.surface(), &dst);
    page.Touch();
    g.page = &page;
    g.sx = dst.x;
    g.sy = dst.y;
    g.sw = w;
    g.sh = h;
    shelfX_ += w + pad;
    // The one pixel gap to the right and below keeps neighbouring glyphs apart when the page is
    // sampled with smoothing.
    if (h + pad > shelfH_) shelfH_ = h + pad;
    return true;
}

const Glyph& Fonts::GetGlyph(uint32_t cp, int size, bool bold) {
    size = ClampSize(size);
    // The weight takes bit 0, the size bits 1 to 10 and the code point the rest, so keys stay
    // distinct as long as sizes are below 1024. A bold 'A' at 24 gives 133120 + 48 + 1 = 133169.
    uint64_t key =
        (static_cast<uint64_t>(cp) << 11) | (static_cast<uint64_t>(size) << 1) | (bold ? 1u : 0u);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    static const SDL_Color white{255, 255, 255, 255};
    TTF_Font* f = Font(size, bold);
    bool inCjk = f && TTF_GlyphIsProvided32(f, cp);
    // The text face comes first, and ASCII never goes to the emoji font, which would otherwise be
    // asked for characters such as digits.
    TTF_Font* e = (!inCjk && cp > 0x7F) ? EmojiFont() : nullptr;
    if (e && TTF_GlyphIsProvided32(e, cp)) {
        // Colour emoji inside text: its own picture, scaled to the line's height.
        if (SDL_Surface* s = TTF_RenderGlyph32_Blended(e, cp, white)) {
            FontMetrics m = Metrics(size, bold);
            // Fits the picture to the line: one 128 pixels high in a line of 32 gets the scale
            // 0.25, which also sets its width and advance.
            float scale = m.height / static_cast<float>(s->h);
            auto pic = std::make_shared<Picture>("emoji", s);
            g.page = pic.get();
            g.sw = pic->width();
            g.sh = pic->height();
            g.w = g.sw * scale;
            g.h = g.sh * scale;
            g.advance = g.w;
            g.colour = true;
            // Marked as already inked, so Ink returns it at once and does not render it from the
            // text face.
            g.ink = g.inked = true;
            // g.page is a plain pointer, so this list has to keep the picture alive. Moving the
            // shared pointer does not move the picture.
            emojiPictures_.push_back(std::move(pic));
        }
    } else if (f) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
        TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv);
        g.advance = static_cast<float>(adv);
        // Blank characters keep their advance but are never rendered or given room on a page.
        const bool blank = (cp == ' ' || cp == 0x3000 || cp == '\t' || maxx <= minx);
        g.ink = !blank;
        // Ink needs these three to render the glyph later, when only the glyph itself is at hand.
        g.cp = cp;
        g.size = size;
        g.bold = bold;
    } else {
        g.advance = size * 0.6f;
    }
    return glyphs_.emplace(key, g).first->second;
}

const Glyph& Fonts::Ink(const Glyph& glyph) {
    if (glyph.inked || !glyph.ink) return glyph;
    // The glyph lives in glyphs_ (its key is its own codepoint, size and weight).
    Glyph& g = const_cast<Glyph&>(glyph);
    // Set before the attempt, so a glyph that cannot be rendered or packed is not tried again for
    // each drawing.
    g.inked = true;
    static const SDL_Color white{255, 255, 255, 255};
    if (TTF_Font* f = Font(g.size, g.bold)) {
        if (SDL_Surface* s = TTF_RenderGlyph32_Blended(f, g.cp, white)) {
            if (Pack(s, g)) {
                g.w = static_cast<float>(s->w);
                g.h = static_cast<float>(s->h);
            }
            // Pack has copied the pixels into the page, so the bitmap is no longer needed.
            SDL_FreeSurface(s);
        }
    }
    return g;
}

// The caller has to free the surface returned. The result is null when there is no emoji font, the
// text is empty or rendering fails.
SDL_Surface* Fonts::RenderEmoji(std::string_view utf8) {
    TTF_Font* e = EmojiFont();
    if (!e || utf8.empty()) return nullptr;
    // Drop variation selectors the font does not map, so "❤️" renders as "❤".
    std::string text;
    for (size_t i = 0; i < utf8.size(); ++i) {
        // These three bytes are U+FE0F in UTF-8. The length test keeps the reads inside the text,
        // and adding 2 to the loop's own step skips the whole sequence.
        if (i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i]) == 0xEF &&
            static_cast<unsigned char>(utf8[i + 1]) == 0xB8 &&
            static_cast<unsigned char>(utf8[i + 2]) == 0x8F) {
            i += 2;
            continue;
        }
        text.push_back(utf8[i]);
    }
    static const SDL_Color white{255, 255, 255, 255};
    return TTF_RenderUTF8_Blended(e, text.c_str(), white);
}

}  // namespace tv
