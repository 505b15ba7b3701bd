// thornvale: the game window. Until the game's screens exist it shows the engine gallery.
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdSamplePanel.h"
#include "ads/sdk/DeskAd.h"
#include "config/CfgMgr.h"
#include "config/TheUtils.h"
#include "foundation/startup/OnAppCmnSc.h"
#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/sdl/app/App.h"
#include "platform/engine/sdl/app/Gallery.h"
#include "platform/engine/sdl/render/Resources.h"
#include "player/SaveData.h"
#include "ui/CardViewPreviews.h"
#include "ui/LevelPanel.h"
#include "ui/PanelPreviews.h"
#include "ui/RewardDlgs.h"
#include "ui/UIMgr.h"

int main(int argc, char** argv) {
    std::string error;
    bool help = false;
    std::vector<char*> args;
    std::string panel;  // --panel NAME: one panel alone with sample data
    std::vector<char*> appArgs;
    LevelStart level;  // --level N [--continue] [--speed 1|4]
    std::optional<tv::AppOptions> opts;
    if (PanelPreviews::TakeFlag(argc, argv, args, panel, error) &&
        TakeLevelFlags(static_cast<int>(args.size()), args.data(), appArgs, level, error))
        opts = tv::ParseAppArgs(static_cast<int>(appArgs.size()), appArgs.data(), error, &help);
    if (!opts || (level.level && !panel.empty())) {
        if (opts) error = "--level and --panel do not go together";
        std::fprintf(stderr, "thornvale: %s\n%s%s%s", error.c_str(), tv::AppUsage(),
                     PanelPreviews::Usage(), LevelFlagsUsage());
        return 2;
    }
    if (help) {
        std::printf("%s%s%s", tv::AppUsage(), PanelPreviews::Usage(), LevelFlagsUsage());
        return 0;
    }
    // A headless preview runs long enough for the panel's opening to finish.
    if (!panel.empty() && opts->headless && opts->frames < 0 && opts->script.empty())
        opts->frames = 60;
    const tv::AssetsSearch assets = tv::FindAssets();
    if (!assets.found()) {
        std::fprintf(stderr, "thornvale: %s\n", assets.error.c_str());
        return 1;
    }
    tv::Resources::Ins().root(assets.root);
    // The design tables, checked as they load: a run cannot be played on tables that fail.
    try {
        CfgMgr::Ins();  // the process's one set, loaded and checked here
        TheUtils::Init();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "thornvale: the design tables cannot be loaded: %s\n", e.what());
        return 1;
    }
    tv::App app(*opts);
    if (!app.Init()) return 1;
    if (level.level) {
        if (!StartLevel(level, error)) {
            std::fprintf(stderr, "thornvale: %s\n", error.c_str());
            deskad::Service::Shutdown();
            tv::ResetEngine();
            return 2;
        }
        // The record is written when the app goes to the background and when it quits.
        if (tv::SceneObject* c = UIMgr::Ins().canvasTf.get())
            c->AddComponent<OnAppCmnSc>()->gd = &SaveData::Ins();
    } else if (panel.empty()) {
        tv::BuildGallery();
    } else {
        RegisterUIPanelPreviews();
        RegisterAdPanelPreviews();
        RegisterCardViewPreviews();
        RegisterLevelPanelPreviews();
        RegisterMetaPanelPreviews();
        if (!PanelPreviews::Show(panel, error)) {
            std::fprintf(panel == "list" ? stdout : stderr, "%s\n", error.c_str());
            return panel == "list" ? 0 : 2;
        }
    }
    int code = app.Run();
    deskad::Service::Shutdown();  // its report thread goes before the scene it reports to
    tv::ResetEngine();
    return code;
}
