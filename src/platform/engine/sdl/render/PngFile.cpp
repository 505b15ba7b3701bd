/*
 * Moves pictures between PNG files and ARGB8888 surfaces through libpng's png_image interface.
 * Both directions ask libpng for BGRA bytes, which match the surface's memory layout, so rows need
 * no reordering here. Failures come back as a null or false result with a message in error.
 */
#include "platform/engine/sdl/render/PngFile.h"

#include <SDL2/SDL.h>
#include <png.h>

#include "platform/engine/sdl/render/Picture.h"

namespace tv {

// ARGB8888 in memory on a little-endian machine is the byte order B, G, R, A.
static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "ARGB8888 is read and written as BGRA bytes");

SDL_Surface* LoadPngFile(const std::string& path, std::string& error) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) {
        error = img.message;
        return nullptr;
    }
    // The header has been read by now, so the size is known; setting the format here makes libpng
    // convert the file's own pixel layout to BGRA.
    img.format = PNG_FORMAT_BGRA;
    SDL_Surface* s = NewArgbSurface(static_cast<int>(img.width), static_cast<int>(img.height));
    if (!s) {
        // A read that was begun but not finished leaves libpng holding its state, which this exit
        // has to release.
        png_image_free(&img);
        error = "out of memory";
        return nullptr;
    }
    if (!png_image_finish_read(&img, nullptr, s->pixels, s->pitch, nullptr)) {
        error = img.message;
        png_image_free(&img);
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

bool SavePngFile(SDL_Surface* argb, const std::string& path, std::string& error) {
    if (!argb || argb->format->format != SDL_PIXELFORMAT_ARGB8888) {
        error = "not an ARGB8888 surface";
        return false;
    }
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(argb->w);
    img.height = static_cast<png_uint_32>(argb->h);
    img.format = PNG_FORMAT_BGRA;
    SDL_LockSurface(argb);
    const bool ok =
        png_image_write_to_file(&img, path.c_str(), 0, argb->pixels, argb->pitch, nullptr) != 0;
    SDL_UnlockSurface(argb);
    if (!ok) error = img.message;
    png_image_free(&img);
    return ok;
}

}  // namespace tv
