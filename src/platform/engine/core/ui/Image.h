#pragma once
// A picture on the canvas: a sprite path (extension-less, under the assets root), a colour and an
// optional material. The only material the game uses is the grey one ("Img/UIGreyMaterial"),
// drawn as a greyscale copy of the picture. An empty sprite draws a plain rectangle in `color`.
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/core/ui/Graphic.h"

namespace tv {

inline constexpr const char* kGreyMaterial = "Img/UIGreyMaterial";

class Image : public Graphic {
    TV_COMPONENT(Image)
  public:
    const std::string& sprite() const { return sprite_; }
    void sprite(std::string path) {
        sprite_ = std::move(path);
        Touch();
    }
    // "" = the default material.
    const std::string& material() const { return material_; }
    void material(std::string m) {
        material_ = std::move(m);
        Touch();
    }
    bool grey() const { return material_ == kGreyMaterial; }
    void grey(bool g) { material(g ? kGreyMaterial : ""); }

    bool preserveAspect() const { return preserveAspect_; }
    void preserveAspect(bool p) {
        preserveAspect_ = p;
        Touch();
    }
    // Sets the rectangle to the picture's pixel size (when the size is known).
    void SetNativeSize();

    void ApplyProperties(const Json& j) override;

    // Pixel size of a picture, from the resource side (the renderer installs the provider);
    // nullopt when unknown or when no provider is installed.
    using SpriteSizeProvider = std::function<std::optional<Vec2>(const std::string& path)>;
    static void SetSpriteSizeProvider(SpriteSizeProvider p);
    static std::optional<Vec2> SpriteSize(const std::string& path);

  private:
    std::string sprite_;
    std::string material_;
    bool preserveAspect_ = false;
};

}  // namespace tv
