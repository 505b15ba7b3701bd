#pragma once
// A picture by its resource path ("Img/ico/food"), and one inline image of a rich-text label.
#include <functional>
#include <string>

#include "platform/engine/core/Math.h"

// A picture of the resource loader. Its name is the last part of its path.
class Sprite {
  public:
    Sprite() = default;
    explicit Sprite(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }
    std::string name() const {
        const size_t slash = path_.find_last_of('/');
        return slash == std::string::npos ? path_ : path_.substr(slash + 1);
    }
    bool empty() const { return path_.empty(); }
    explicit operator bool() const { return !path_.empty(); }
    bool operator==(const Sprite& o) const { return path_ == o.path_; }

  private:
    std::string path_;
};

struct SpriteInfo {
    Sprite sprite;
    tv::Vec2 size;  // layout units
    bool isCenter = false;
    std::function<void()> OnClick;  // may be empty
};
