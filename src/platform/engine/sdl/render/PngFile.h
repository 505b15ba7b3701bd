#pragma once
// PNG files through libpng: a file read into an ARGB8888 surface, a surface written as 8-bit RGBA.
#include <string>

struct SDL_Surface;

namespace tv {

// The picture at `path` as a new ARGB8888 surface (the caller owns it); nullptr with `error` set
// when it cannot be read.
SDL_Surface* LoadPngFile(const std::string& path, std::string& error);
// Writes an ARGB8888 surface; false with `error` set when it cannot be written.
bool SavePngFile(SDL_Surface* argb, const std::string& path, std::string& error);

}  // namespace tv
