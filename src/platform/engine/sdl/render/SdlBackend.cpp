/*
 * Replays a draw list on an SDL renderer. A frame runs through Begin, Draw and then Present or
 * SavePng. Draw gets its textures from TextureFor, which uploads a picture on first use and again
 * when its version changes. Begin advances the frame counter that stamps textures and by which
 * Prune measures their age.
 */
#include "platform/engine/sdl/render/SdlBackend.h"

#include <SDL2/SDL.h>

#include <memory>

#include "platform/Log.h"
#include "platform/engine/sdl/render/Fonts.h"
#include "platform/engine/sdl/render/PngFile.h"

namespace tv {

SdlBackend::SdlBackend(SDL_Renderer* renderer) : renderer_(renderer) {
    // Geometry without a texture takes the renderer's blend mode, so this lets translucent plain
    // quads mix with what lies below.
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

std::unique_ptr<SdlBackend> SdlBackend::Offscreen(int w, int h) {
    EnsureTtfAndImage();
    SDL_Surface* s = NewArgbSurface(w, h);
    if (!s) return nullptr;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        Log::Error(std::string("software renderer: ") + SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    // The constructor treats the renderer as borrowed. Setting owns_ afterwards hands both
    // renderer and surface to the destructor.
    auto b = std::make_unique<SdlBackend>(r);
    b->surface_ = s;
    b->owns_ = true;
    return b;
}

SdlBackend::~SdlBackend() {
    // Textures go first because destroying the renderer invalidates them, and the surface goes
    // last because the renderer draws into it. A borrowed renderer must therefore outlive this
    // object.
    for (auto& [id, t] : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    if (owns_) {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
}

int SdlBackend::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlBackend::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlBackend::Begin(SDL_Color bars, SDL_Color bg) {
    ++frame_;
    // A clip left on the renderer would cut the canvas fill below.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect r = letterbox().canvasRect();
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(renderer_, &r);
}

SDL_Texture* SdlBackend::TextureFor(const Picture* pic) {
    if (!pic || !pic->surface()) return nullptr;
    Tex& t = textures_[pic->id()];
    t.lastFrame = frame_;
    // The pixels are uploaded again only after the picture's version has changed.
    if (t.texture && t.version == pic->version()) return t.texture;
    if (t.texture) {
        int w = 0, h = 0;
        SDL_QueryTexture(t.texture, nullptr, nullptr, &w, &h);
        // A texture's size is fixed, so new pixels of the same size go into the old texture, while
        // another size needs a new one.
        if (w == pic->width() && h == pic->height()) {
            SDL_UpdateTexture(t.texture, nullptr, pic->surface()->pixels, pic->surface()->pitch);
            t.version = pic->version();
            return t.texture;
        }
        SDL_DestroyTexture(t.texture);
    }
    // SDL_UpdateTexture copies bytes without converting them, so the picture's surface must be
    // ARGB8888 too. A failed creation leaves nullptr in the entry, and the next draw tries again.
    t.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                  pic->width(), pic->height());
    if (!t.texture) {
        Log::Error(std::string("texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_UpdateTexture(t.texture, nullptr, pic->surface()->pixels, pic->surface()->pitch);
    t.version = pic->version();
    return t.texture;
}

void SdlBackend::Draw(const DrawList& list) {
    const auto& v = list.vertices();
    const auto& idx = list.indices();
    bool clipOn = false;
    for (const DrawBatch& b : list.batches()) {
        if (b.indexCount == 0) continue;
        if (b.clipped) {
            SDL_RenderSetClipRect(renderer_, &b.clip);
            clipOn = true;
        } else if (clipOn) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            clipOn = false;
        }
        SDL_Texture* tex = TextureFor(b.picture);
        // Without its texture the batch would come out as plain coloured quads, so it is skipped.
        // A batch with no picture is meant to be plain.
        if (b.picture && !tex) continue;
        // Indices count from the start of the whole vertex array, so all vertices are passed and
        // firstIndex selects the batch's part.
        SDL_RenderGeometry(renderer_, tex, v.data(), static_cast<int>(v.size()),
                           idx.data() + b.firstIndex, b.indexCount);
    }
    if (clipOn) SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlBackend::Present() {
    SDL_RenderPresent(renderer_);
}

void SdlBackend::Prune() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A texture last drawn in frame 10 is freed from frame 611 on. If its picture is drawn
        // again later, TextureFor uploads it anew.
        if (frame_ - it->second.lastFrame > 600) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

bool SdlBackend::SavePng(const std::string& path) {
    int w = width(), h = height();
    SDL_Surface* shot = NewArgbSurface(w, h);
    if (!shot) return false;
    std::string error;
    // On a window this has to run before Present, after which SDL no longer guarantees the back
    // buffer's contents.
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                   shot->pitch) == 0;
    if (ok) {
        // The canvas is opaque: write it without the alpha a software target may leave at 0.
        SDL_LockSurface(shot);
        for (int y = 0; y < h; ++y) {
            auto* row =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(shot->pixels) + y * shot->pitch);
            // Sets alpha to 255 and keeps the colour: 0x00102030 becomes 0xFF102030.
            for (int x = 0; x < w; ++x) row[x] |= 0xFF000000u;
        }
        SDL_UnlockSurface(shot);
        ok = SavePngFile(shot, path, error);
    } else {
        error = SDL_GetError();
    }
    if (!ok) Log::Error("screenshot " + path + " failed: " + error);
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace tv
