#pragma once
// Draws a DrawList through an SDL_Renderer: either on a window (hardware where there is one) or
// SDL's software renderer on an off-screen surface, which needs no display and gives screenshots.
#include <SDL2/SDL_render.h>

#include <string>
#include <unordered_map>

#include "platform/engine/sdl/render/DrawList.h"

namespace tv {

class SdlBackend {
  public:
    // Uses `renderer` (not owned).
    explicit SdlBackend(SDL_Renderer* renderer);
    // Creates SDL's software renderer on a w×h off-screen surface (owned).
    static std::unique_ptr<SdlBackend> Offscreen(int w, int h);
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Surface* surface() const { return surface_; }  // the off-screen target, else nullptr
    int width() const;                                 // output size in pixels
    int height() const;
    Letterbox letterbox() const { return Letterbox::Fit(width(), height()); }

    // Clears the target to `bars`, then the canvas area to `background`.
    void Begin(SDL_Color bars, SDL_Color background);
    void Draw(const DrawList& list);
    void Present();
    // Writes what the target holds as a PNG. False (logged) on failure.
    bool SavePng(const std::string& path);

    size_t textureCount() const { return textures_.size(); }
    // Frees textures whose pictures are gone or unused for a while.
    void Prune();

  private:
    SDL_Texture* TextureFor(const Picture* pic);

    struct Tex {
        SDL_Texture* texture = nullptr;
        uint32_t version = 0;
        uint64_t lastFrame = 0;
    };
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    bool owns_ = false;
    uint64_t frame_ = 0;
    std::unordered_map<uint64_t, Tex> textures_;
};

}  // namespace tv
