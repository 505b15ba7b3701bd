/*
 * Allocates pixel surfaces and wraps them in pictures that own them. A cleared surface from
 * NewArgbSurface is drawn into, then handed to a Picture, which brings it to ARGB8888 and frees it
 * at the end. Ids come from one atomic counter, so pictures made on different threads get distinct
 * ones.
 */
#include "platform/engine/sdl/render/Picture.h"

#include <SDL2/SDL.h>

#include <atomic>

namespace tv {

namespace {
std::atomic<uint64_t> nextPictureId{1};
}

SDL_Surface* NewArgbSurface(int w, int h) {
    // A zero or negative size becomes 1, so the surface has at least one pixel.
    w = w < 1 ? 1 : w;
    h = h < 1 ? 1 : h;
    // Zeroed memory from calloc: a large page costs no writes until it is drawn into.
    void* pixels = SDL_calloc(static_cast<size_t>(w) * static_cast<size_t>(h), 4);
    if (!pixels) return nullptr;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        SDL_free(pixels);
        return nullptr;
    }
    s->flags &= ~SDL_PREALLOC;  // SDL_FreeSurface frees the pixels (SDL_free) with the surface
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    return s;
}

Picture::Picture(std::string name, SDL_Surface* surface, PictureBorder border)
    : name_(std::move(name)), border_(border), id_(nextPictureId++) {
    // The surface passed in is freed even if the conversion fails; surface_ is then null and the
    // size stays 0 by 0.
    if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = conv;
    }
    surface_ = surface;
    if (surface_) {
        SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_BLEND);
        width_ = surface_->w;
        height_ = surface_->h;
    }
}

Picture::~Picture() {
    if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace tv
