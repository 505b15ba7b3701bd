#pragma once
// A picture in memory: ARGB8888 pixels in an SDL surface. Each backend makes its own texture from
// it and re-uploads when the version moves (glyph atlas pages grow while the game runs).
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;

namespace tv {

// Nine-slice insets in pixels; all zero draws the picture stretched.
struct PictureBorder {
    int left = 0, bottom = 0, right = 0, top = 0;
    bool any() const { return left || bottom || right || top; }
};

class Picture {
  public:
    // Takes ownership of `surface`, converting it to ARGB8888 when needed.
    Picture(std::string name, SDL_Surface* surface, PictureBorder border = {});
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Surface* surface() const { return surface_; }
    const PictureBorder& border() const { return border_; }
    void border(PictureBorder b) { border_ = b; }

    uint64_t id() const { return id_; }
    uint32_t version() const { return version_; }
    void Touch() { ++version_; }  // after the pixels changed

  private:
    std::string name_;
    SDL_Surface* surface_ = nullptr;
    PictureBorder border_;
    int width_ = 0, height_ = 0;
    uint64_t id_;
    uint32_t version_ = 1;
};

using PictureRef = std::shared_ptr<Picture>;

// A blank ARGB8888 surface (fully transparent); nullptr only when SDL is out of memory.
SDL_Surface* NewArgbSurface(int w, int h);

}  // namespace tv
