// thornvale: the game window. It starts the startup chain (MainSc); dev flags show one panel, start
// a level directly or show the engine gallery.
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdMgr.h"
#include "ads/AdSamplePanel.h"
#include "ads/MediationAdMgr.h"
#include "ads/sdk/DeskAd.h"
#include "config/CfgMgr.h"
#include "config/TheUtils.h"
#include "foundation/startup/BotSc.h"
#include "foundation/startup/MainSc.h"
#include "foundation/startup/OnAppCmnSc.h"
#include "foundation/startup/StartupScene.h"
#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/sdl/app/App.h"
#include "platform/engine/sdl/app/Gallery.h"
#include "platform/engine/sdl/render/Resources.h"
#include "platform/store/LoginSdk.h"
#include "player/SaveData.h"
#include "ui/AddCardPanel.h"
#include "ui/CampPanel.h"
#include "ui/CardViewPreviews.h"
#include "ui/LevelDialogs.h"
#include "ui/LevelPanel.h"
#include "ui/PanelPreviews.h"
#include "ui/RewardDlgs.h"
#include "ui/StartPanel.h"
#include "ui/UIMgr.h"

namespace {
// The startup's dev flags: --gallery, --test-btn, --report-panels.
struct StartFlags {
    bool gallery = false;
    bool testBtn = false;
    bool reportPanels = false;
};
void TakeStartFlags(int& argc, char** argv, StartFlags& f) {
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--gallery") {
            f.gallery = true;
        } else if (a == "--test-btn") {
            f.testBtn = true;
        } else if (a == "--report-panels") {
            f.reportPanels = true;
        } else {
            argv[out++] = argv[i];
        }
    }
    argc = out;
}
const char* StartFlagsUsage() {
    return "  --gallery          the engine gallery instead of the game\n"
           "  --test-btn         show the start screen's ad test button\n"
           "  --report-panels    print the open panels when the run ends\n";
}
// One line per panel shown when the run ends: "panel NAME".
void ReportPanels() {
    for (tv::SceneObject* layer : {UIMgr::Ins().NormalTf.get(), UIMgr::Ins().dialogUI.get()}) {
        if (!layer) continue;
        for (size_t i = 0; i < layer->childCount(); ++i) {
            tv::SceneObject* c = layer->GetChild(i);
            if (c->activeSelf()) std::printf("panel %s\n", c->name().c_str());
        }
    }
    std::fflush(stdout);
}
}  // namespace

int main(int argc, char** argv) {
    StartFlags start;
    TakeStartFlags(argc, argv, start);
    std::string error;
    int botRuns = 0, botLevel = 1;  // --bot N [--bot-level L] [--bot-policy P]
    std::string botPolicy = "expert";
    std::optional<uint64_t> botSimSeed;
    if (!BotSc::TakeFlags(argc, argv, botRuns, botLevel, botPolicy, botSimSeed, error)) {
        std::fprintf(stderr, "thornvale: %s\n%s", error.c_str(), BotSc::Usage());
        return 2;
    }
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
        std::fprintf(stderr, "thornvale: %s\n%s%s%s%s", error.c_str(), tv::AppUsage(),
                     PanelPreviews::Usage(), LevelFlagsUsage(), StartFlagsUsage());
        std::fputs(BotSc::Usage(), stderr);
        return 2;
    }
    if (help) {
        std::printf("%s%s%s%s%s", tv::AppUsage(), PanelPreviews::Usage(), LevelFlagsUsage(),
                    StartFlagsUsage(), BotSc::Usage());
        return 0;
    }
    // A bot runs until it is done (a headless run otherwise stops after one frame).
    if (botRuns > 0 && opts->frames < 0 && opts->script.empty()) opts->frames = 100000000;
    // A headless preview runs long enough for the panel's opening to finish.
    if (!panel.empty() && opts->headless && opts->frames < 0 && opts->script.empty())
        opts->frames = 60;
    const tv::AssetsSearch assets = tv::FindAssets();
    if (!assets.found()) {
        std::fprintf(stderr, "thornvale: %s\n", assets.error.c_str());
        return 1;
    }
    tv::Resources::Ins().root(assets.root);
    // The startup chain loads the tables itself; the dev entries load them here, checked as they
    // load: a run cannot be played on tables that fail.
    const bool chain = !level.level && panel.empty() && !start.gallery;
    if (!chain) try {
            CfgMgr::Ins();  // the process's one set, loaded and checked here
            TheUtils::Init();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "thornvale: the design tables cannot be loaded: %s\n", e.what());
            return 1;
        }
    tv::App app(*opts);
    if (!app.Init()) return 1;
    int botCode = botRuns > 0 ? 1 : 0;  // a bot that never finished failed
    InstallCampHooks();
    RegisterLevelDialogs();
    StartPanel::showTestBtn() = start.testBtn;
    RegisterAddCardPanel();  // the level screen's offers go to the real offer screen
    if (chain) {
        try {
            MainSc* main = StartupScene::Load();
            if (botRuns > 0) {
                BotSc* bot = main->gameObject().AddComponent<BotSc>();
                bot->runs = botRuns;
                bot->level = botLevel;
                bot->policy = botPolicy;
                bot->simSeed = botSimSeed;
                bot->done = [&app, &botCode](int c) {
                    botCode = c;
                    app.RequestQuit();
                };
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "thornvale: the startup scene cannot be loaded: %s\n", e.what());
            tv::ResetEngine();
            return 1;
        }
    } else if (level.level) {
        RegisterStartMenus();
        if (!StartLevel(level, error)) {
            std::fprintf(stderr, "thornvale: %s\n", error.c_str());
            deskad::Service::Shutdown();
            tv::ResetEngine();
            return 2;
        }
        // The desktop ad service, for the offer's refresh ad and the result dialogs' ad.
        MediationAdMgr::Ins().Init();
        AdMgr::Ins().Init(&SaveData::Ins(), &MediationAdMgr::Ins());
        // The record is written when the app goes to the background and when it quits.
        if (tv::SceneObject* c = UIMgr::Ins().canvasTf.get())
            c->AddComponent<OnAppCmnSc>()->gd = &SaveData::Ins();
    } else if (start.gallery) {
        tv::BuildGallery();
    } else {
        RegisterUIPanelPreviews();
        RegisterAdPanelPreviews();
        RegisterCardViewPreviews();
        RegisterLevelPanelPreviews();
        RegisterMetaPanelPreviews();
        RegisterStartMenuPreviews();
        RegisterStartMenus();
        RegisterCampPanelPreviews();
        RegisterLevelDialogPreviews();
        if (!PanelPreviews::Show(panel, error)) {
            std::fprintf(panel == "list" ? stdout : stderr, "%s\n", error.c_str());
            return panel == "list" ? 0 : 2;
        }
    }
    int code = app.Run();
    if (code == 0) code = botCode;
    if (start.reportPanels) ReportPanels();
    deskad::Service::Shutdown();  // its report thread goes before the scene it reports to
    store::LoginSdk::Shutdown();
    tv::ResetEngine();
    return code;
}
