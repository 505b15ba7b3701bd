// Rendering speed: draw-list building for a busy canvas, a frame of update plus building, the
// allocations of a steady frame, and the cold start of `thornvale --frames 1`.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "AllocCounter.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/tween/Tween.h"
#include "platform/engine/core/ui/Image.h"
#include "platform/engine/core/ui/Text.h"
#include "platform/engine/sdl/render/FontTextLayout.h"
#include "platform/engine/sdl/render/SceneRenderer.h"

namespace {

using namespace tv;

// 500 active objects: 300 images (cards, buttons, icons) and 200 labels, 100 of them tweening.
void BuildBusyScene(int tweens) {
    // The scene is one shared instance and the library may call a benchmark function several
    // times, so each build starts from a reset.
    ResetEngine();
    InstallRenderServices();
    SceneObject* canvas = Scene::Ins().canvas();
    const char* sprites[] = {"Img/other/foodCard", "Img/ui/btnGreen", "Img/ui/circle",
                             "Img/other/ItemCard"};
    for (int i = 0; i < 500; ++i) {
        std::string name = "o";  // appended: GCC 12 warns about "o" + std::to_string(i)
        name += std::to_string(i);
        SceneObject* o = SceneObject::Create(name, canvas);
        o->transform().sizeDelta({120, 150});
        // A grid of 10 columns and 50 rows; i / 10 has to stay a whole-number division to give the
        // row. Object 37 is in column 7, row 3: x = -300 + 7 * 66 = 162 and y = -600 + 3 * 24 =
        // -528. The steps are smaller than the object size, so neighbours overlap.
        o->transform().localPosition({-300.0f + (i % 10) * 66, -600.0f + (i / 10) * 24, 0});
        if (i % 5 < 3) {
            Image* img = o->AddComponent<Image>();
            img->sprite(sprites[i % 4]);
            if (i % 7 == 0) img->grey(true);
        } else {
            // Remainders 3 and 4 of i % 5 land here. Odd labels carry a colour tag and their own
            // number, so their texts differ; even ones share one text. The font size goes round
            // 20, 24 and 28: object 13 gets 24.
            Text* t = o->AddComponent<Text>();
            std::string text =
                i % 2 ? "<color=#FFD24A>金色</color>的食物 +" : "营地里每人要吃五份食物";
            if (i % 2) text += std::to_string(i);
            t->text(text);
            t->fontSize(20 + i % 3 * 4);
        }
        // Endless loops keep the tweens running however many frames the library decides to
        // measure.
        if (i < tweens)
            Tweens::LocalMoveY(o->transform(), o->transform().localPosition().y + 40, 1.0f)
                .SetLoops(-1, LoopType::Yoyo);
    }
}

void BM_DrawListBuild(benchmark::State& state) {
    BuildBusyScene(0);
    SceneRenderer renderer;
    DrawList list;
    Letterbox lb = Letterbox::Fit(720, 1280);
    renderer.Build(Scene::Ins(), lb, list);  // warm the caches
    uint64_t allocs = 0, frames = 0;
    for (auto _ : state) {
        // The counter only grows, so the difference across the call is what this frame took
        // through operator new; direct malloc calls are not seen.
        uint64_t before = gAllocs.load();
        renderer.Build(Scene::Ins(), lb, list);
        allocs += gAllocs.load() - before;
        ++frames;
        benchmark::DoNotOptimize(list.vertices().data());
    }
    // frames stays 0 if the loop never ran, and the test avoids dividing by it.
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / frames : 0;
    state.counters["quads"] = static_cast<double>(list.quadCount());
    state.counters["batches"] = static_cast<double>(list.batches().size());
    ResetEngine();
}
BENCHMARK(BM_DrawListBuild)->Unit(benchmark::kMicrosecond);

void BM_UpdateAndDrawList(benchmark::State& state) {
    BuildBusyScene(100);
    SceneRenderer renderer;
    DrawList list;
    Letterbox lb = Letterbox::Fit(720, 1280);
    // Three full frames run uncounted, so that buffers filled for the first time do not show up as
    // allocations of a steady frame.
    for (int i = 0; i < 3; ++i) {
        Scene::Ins().Tick(1.0 / 60);
        renderer.Build(Scene::Ins(), lb, list);
    }
    uint64_t allocs = 0, frames = 0;
    for (auto _ : state) {
        uint64_t before = gAllocs.load();
        Scene::Ins().Tick(1.0 / 60);
        renderer.Build(Scene::Ins(), lb, list);
        allocs += gAllocs.load() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / frames : 0;
    ResetEngine();
}
BENCHMARK(BM_UpdateAndDrawList)->Unit(benchmark::kMicrosecond);

// The game binary next to this one: <build>/bench/.. -> <build>/app/thornvale.
std::string GameBinary() {
    // With the error code a failed read gives an empty path instead of an exception; the result is
    // then the relative path app/thornvale, which the caller checks for existence.
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (self.parent_path().parent_path() / "app" / "thornvale").string();
}

// Wall time from starting the process to its report of the first presented frame. With no
// display the window comes from SDL's offscreen driver (a real window and a software renderer).
void BM_ColdStartFirstFrame(benchmark::State& state) {
    std::string bin = GameBinary();
    if (!std::filesystem::exists(bin)) {
        state.SkipWithError("thornvale binary not built");
        return;
    }
    const char* display = std::getenv("DISPLAY");
    // popen hands the command to a shell, so a leading assignment sets the variable for that one
    // process. An empty DISPLAY counts as none.
    std::string env = display && *display ? "" : "SDL_VIDEODRIVER=offscreen ";
    std::string cmd = env + "'" + bin + "' --frames 1 --startup-report 2>&1";
    double inProcess = 0;
    for (auto _ : state) {
        // The clock starts before popen, so the start of the shell is part of the wall time.
        auto t0 = std::chrono::steady_clock::now();
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) {
            state.SkipWithError("cannot start thornvale");
            return;
        }
        char line[512];
        double ms = -1;
        double wall = -1;
        // Reading goes on to the end of the output so the game cannot block on a full pipe. The
        // test for wall < 0 keeps the time of the first matching line.
        while (std::fgets(line, sizeof line, p)) {
            if (std::sscanf(line, "first frame presented after %lf ms", &ms) == 1 && wall < 0)
                wall =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                        .count();
        }
        // pclose waits for the process to end, but wall is already taken, so shutdown is not
        // measured.
        int rc = pclose(p);
        if (rc != 0 || wall < 0) {
            state.SkipWithError("thornvale did not report a presented frame");
            return;
        }
        // The library wants seconds: a wall time of 250 ms is passed as 0.25.
        state.SetIterationTime(wall / 1000.0);
        inProcess = ms;
    }
    state.counters["in_process_ms"] = inProcess;
}
BENCHMARK(BM_ColdStartFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
