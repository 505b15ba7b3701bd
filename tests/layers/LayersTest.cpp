// Every source file includes only its own layer and the layers below it; SDL only where the SDL
// back end lives. The build enforces the same through include roots; this names the offender.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Folders under src/ that are layers, deepest first so that the longest prefix wins.
const std::vector<std::pair<std::string, std::string>> kLayers = {
    {"platform/engine/core/", "engine_core"},
    {"platform/engine/sdl/", "engine_sdl"},
    {"platform/store/", "store"},
    {"foundation/startup/", "startup"},
    {"foundation/view/", "foundation_view"},
    {"level_screen/", "level_screen"},
    {"foundation/", "foundation"},
    {"platform/", "platform"},
    {"player/", "player"},
    {"config/", "config"},
    {"rules/", "rules"},
    {"ui/", "ui"},
    {"ads/", "ads"},
};

// What each layer may include: itself and what it links ("SDL" for the SDL headers).
const std::map<std::string, std::set<std::string>>& Allowed() {
    // Built once, on the first call. The order of the statements matters: higher layers copy the
    // finished set of a lower one and add to it, so an entry added to a lower set after the copy
    // would not reach them.
    static const std::map<std::string, std::set<std::string>> m = [] {
        std::map<std::string, std::set<std::string>> a;
        a["platform"] = {"platform"};
        a["engine_core"] = {"platform", "engine_core"};
        a["engine_sdl"] = {"platform", "engine_core", "engine_sdl", "SDL"};
        a["store"] = {"platform", "engine_core", "store"};
        a["foundation"] = {"platform", "foundation"};
        a["player"] = {"platform", "foundation", "player"};
        a["config"] = {"platform", "foundation", "player", "config"};
        a["rules"] = {"platform", "foundation", "player", "config", "rules"};
        a["foundation_view"] = {"platform", "foundation",  "player",
                                "config",   "engine_core", "foundation_view"};
        // References into a std::map stay valid when a key is added, so one entry can be copied
        // into another that this line creates.
        a["level_screen"] = a["foundation_view"];
        a["level_screen"].insert({"rules", "level_screen"});
        a["ui"] = a["level_screen"];
        a["ui"].insert("ui");
        // Ads may include ui but not the other way round, since the copy goes upwards only.
        a["ads"] = a["ui"];
        a["ads"].insert("ads");
        a["startup"] = a["ads"];
        // Apart from engine_sdl, startup is the one layer that may include SDL, and the only one
        // above store that may include it.
        a["startup"].insert({"engine_sdl", "SDL", "store", "startup"});
        return a;
    }();
    return m;
}

// Takes a path relative to src/, either a file's own or an include's target. The first matching
// prefix wins: "foundation/startup/Main.cpp" gives startup, although "foundation/" fits too. The
// empty string means that no layer matches.
std::string LayerOf(const std::string& path) {
    for (const auto& [prefix, layer] : kLayers)
        if (path.rfind(prefix, 0) == 0) return layer;
    return "";
}

// The faults of one file (its path relative to src/), one line each.
std::vector<std::string> Violations(const std::string& path, const std::string& text) {
    std::vector<std::string> out;
    const std::string layer = LayerOf(path);
    if (layer.empty()) {
        out.push_back(path + ": not in any layer");
        return out;
    }
    // at() throws for a layer without an entry, so a folder added to kLayers needs one in
    // Allowed() too.
    const std::set<std::string>& allowed = Allowed().at(layer);
    // Group 1 is the opening sign and group 2 the path. Spaces around the # are accepted, and a
    // line that begins with // does not match because the # must come first.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::istringstream lines(text);
    std::string line;
    for (int n = 1; std::getline(lines, line); ++n) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const std::string target = m[2];
        const std::string where = path + ":" + std::to_string(n) + ": " + target;
        std::string to;
        if (m[1] == "<") {
            // Matches by prefix, so <SDL2/SDL_ttf.h> counts as SDL just as <SDL2/SDL.h> does.
            if (target.rfind("SDL", 0) != 0) continue;  // system and library headers
            to = "SDL";
        } else if (target.find("..") != std::string::npos) {
            // Tested before the layer lookup, which would report the same path as having no layer
            // and hide the real reason.
            out.push_back(where + " (a relative include leaves the layer's include root)");
            continue;
        } else if (target.find('/') == std::string::npos) {
            continue;  // beside the including file
        } else {
            // A quoted path with a folder is taken as relative to src/, so a library header in
            // quotes with a folder is reported as well; such headers belong in angle brackets.
            to = LayerOf(target);
            if (to.empty()) {
                out.push_back(where + " (no such layer)");
                continue;
            }
        }
        // Only the direct include is judged. What the included header pulls in is judged when that
        // header is checked itself.
        if (!allowed.count(to))
            out.push_back(where + " (" + layer + " may not include " + to + ")");
    }
    return out;
}

TEST(LayersTest, TheRulesTellLegalIncludesFromIllegalOnes) {
    struct Case {
        const char* file;
        const char* line;
        bool ok;
    };
    // Each line is checked as if it were the whole text of the named file, so none of these files
    // has to exist. The pairs cover both directions: foundation/view may include engine_core, but
    // platform may not, although its folder contains it.
    const Case cases[] = {
        {"platform/engine/core/Scene.cpp", "#include \"platform/Clock.h\"", true},
        {"platform/engine/core/Scene.cpp", "#include <vector>", true},
        {"platform/engine/core/Scene.cpp", "#include <SDL2/SDL.h>", false},
        {"platform/engine/core/Scene.cpp", "#include \"platform/engine/sdl/render/Fonts.h\"",
         false},
        {"platform/engine/core/Scene.cpp", "#include \"foundation/YSingleton.h\"", false},
        {"platform/engine/core/Scene.cpp", "  #  include \"config/CfgMgr.h\"", false},
        {"platform/engine/core/Scene.cpp", "#include \"../../../foundation/StepMgr.h\"", false},
        {"platform/Clock.cpp", "#include \"platform/engine/core/Math.h\"", false},
        {"platform/engine/sdl/render/Fonts.cpp", "#include <SDL2/SDL_ttf.h>", true},
        {"foundation/view/ViewHelpers.cpp", "#include \"platform/engine/core/Scene.h\"", true},
        {"foundation/view/ViewHelpers.cpp", "#include \"platform/engine/sdl/app/App.h\"", false},
        {"foundation/SomeUtils.cpp", "#include \"foundation/view/ViewHelpers.h\"", false},
        {"rules/Run.cpp", "#include \"platform/engine/core/Scene.h\"", false},
        {"level_screen/LevelScreen.cpp", "#include \"rules/Run.h\"", true},
        {"level_screen/LevelScreen.cpp", "#include <SDL2/SDL.h>", false},
        {"ui/Menu.cpp", "#include \"ads/Ad.h\"", false},
        {"foundation/startup/Main.cpp", "#include \"platform/engine/sdl/app/App.h\"", true},
        {"foundation/startup/Main.cpp", "#include \"platform/store/LoginSdk.h\"", true},
        {"platform/store/LoginSdk.cpp", "#include \"platform/engine/core/Scene.h\"", true},
        {"platform/store/LoginSdk.cpp", "#include \"ui/UIMgr.h\"", false},
        {"ads/AdMgr.cpp", "#include \"platform/store/Analytics.h\"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Violations(c.file, c.line).empty(), c.ok) << c.file << " | " << c.line;
}

TEST(LayersTest, EverySourceFileKeepsToItsLayer) {
    const fs::path src = fs::path(TV_SOURCE_DIR) / "src";
    // Stops here when the folder is missing, since the directory iterator below would throw.
    ASSERT_TRUE(fs::is_directory(src)) << src;
    std::vector<std::string> faults;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        const std::string ext = e.path().extension().string();
        // Files with other extensions are not checked, so a header named .hpp or .inl would pass
        // unseen.
        if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        // generic_string gives forward slashes on every platform, which the prefixes in kLayers
        // need.
        for (std::string& v : Violations(fs::relative(e.path(), src).generic_string(), text.str()))
            faults.push_back(std::move(v));
    }
    // ADD_FAILURE does not end the test, so one run lists every fault.
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

}  // namespace
