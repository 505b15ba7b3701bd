// thornvale: the game window. Until the game's screens exist it shows the engine gallery.
#include <cstdio>
#include <string>

#include "platform/Log.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/sdl/app/App.h"
#include "platform/engine/sdl/app/Gallery.h"

int main(int argc, char** argv) {
    std::string error;
    bool help = false;
    auto opts = tv::ParseAppArgs(argc, argv, error, &help);
    if (!opts) {
        std::fprintf(stderr, "thornvale: %s\n%s", error.c_str(), tv::AppUsage());
        return 2;
    }
    if (help) {
        std::fputs(tv::AppUsage(), stdout);
        return 0;
    }
    tv::App app(*opts);
    if (!app.Init()) return 1;
    tv::BuildGallery();
    int code = app.Run();
    tv::ResetEngine();
    return code;
}
