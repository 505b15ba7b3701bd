// The level screen on screen, headless: one busy frame in the middle of a round (nine cards
// acting, arrows, flights, after-images, tips) as update plus draw list, with its heap allocations;
// and whole rounds played through the screen's buttons as fast as the frames can be run.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "AllocCounter.h"
#include "config/CfgMgr.h"
#include "config/TheUtils.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/SaveStore.h"
#include "platform/engine/core/ObjectPool.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/tween/Tween.h"
#include "platform/engine/core/ui/EventSystem.h"
#include "platform/engine/core/ui/Selectable.h"
#include "platform/engine/sdl/render/FontTextLayout.h"
#include "platform/engine/sdl/render/SceneRenderer.h"
#include "player/SaveData.h"
#include "rules/LevelModel.h"
#include "rules/ThreadState.h"
#include "rules/sim/SimPolicy.h"
#include "ui/CardViewPreviews.h"

#include "ui/LevelPanel.h"
#include "ui/UIMgr.h"
#include "ui/UIScene.h"

// Set during the timed frames (a debugger can break on allocations while it is set).
volatile int gTimedFrame = 0;

namespace {

constexpr double kFrame = 1.0 / 60;

double ThreadCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The level screen on a record in memory, level 1, the sample board dealt every round, offers
// chosen by the simulator's greedy player.
struct ScreenRun {
    LevelPanel* p = nullptr;
    tv::SceneRenderer renderer;
    tv::DrawList list;
    tv::Letterbox lb = tv::Letterbox::Fit(720, 1280);
    bool draw = false;
    GreedyPolicy greedy;

    int speed = 1;
    bool sampleBoard = true;
    int roundsInRun = 0;

    ScreenRun(bool drawList, int speed_, bool sample)
        : draw(drawList), speed(speed_), sampleBoard(sample) {
        ResetThreadState(7);
        tv::ResetEngine();
        UIMgr::Dispose();
        if (drawList) tv::InstallRenderServices();
        if (CfgMgr::Ins().lvlCfgObjs.empty()) CfgMgr::Mine().Init();
        if (TheUtils::initFoods.empty()) TheUtils::Init();
        UIScene::Load();
        p = UIMgr::GU<LevelPanel>();
        p->headlessOffer().policy(
            [this](const OfferInfo& info) { return greedy.ChooseOffer(info, p->lvlMdl()); });
        enter();
    }
    ~ScreenRun() {
        p->logic().CancelTimers();
        p->lvlMdl().CancelTimers();
        UIMgr::Dispose();
        tv::ResetEngine();
    }
    void enter() {
        roundsInRun = 0;
        tv::GlobalRandom().Seed(7);
        tv::CosmeticRandom().Seed(1007);
        tv::SaveStore::SetCurrent(std::make_shared<tv::MemorySaveStore>());
        SaveData::Dispose();
        SaveData::Ins().Load();
        SaveData::Ins().InitOnce();
        SaveData::Ins().curLvlNum = 1;
        p->OnEnter(false);
        p->lvlMdl().SpeedUpTurnOn(speed == 4);
        if (!sampleBoard) return;
        p->lvlMdl().BuildDeck(SampleBoardDeck());
        p->lvlMdl().dealPick([](int) { return 0; });
    }
    // A new run on the same screen, the old one closed as the level list would.
    void restart() {
        if (p->lvlMdl().runOpen()) p->logic().Quit();
        p->logic().CancelTimers();
        p->lvlMdl().CancelTimers();
        enter();
    }
    void frame() {
        tv::Scene::Ins().Tick(kFrame);
        if (draw) renderer.Build(tv::Scene::Ins(), lb, list);
    }
    bool ready(const char* btn) {
        tv::SceneObject* o = p->gameObject().Find(btn);
        return o && o->activeInHierarchy() && o->GetComponent<tv::Button>()->interactable();
    }
    bool until(const std::function<bool()>& pred, double seconds = 60) {
        for (int i = 0; i < seconds / kFrame && !pred(); ++i) frame();
        return pred();
    }
    bool press(const char* btn) {
        return tv::EventSystem::Ins().ClickObject(p->gameObject().Find(btn));
    }
    // Plays to the next open draw button; a new run when this one has closed or stalls.
    void toDraw() {
        if (!until([&] { return ready("drawBtn") || !p->lvlMdl().runOpen(); }) ||
            !p->lvlMdl().runOpen())
            restart();
        until([&] { return ready("drawBtn"); });
    }
    // One round from the draw press to the settle's end; false when it stalled.
    bool round() {
        toDraw();
        if (!press("drawBtn")) return false;
        ++roundsInRun;
        if (!until([&] { return ready("settleBtn"); })) return false;
        press("settleBtn");
        return until([&] { return ready("drawBtn") || !p->lvlMdl().runOpen(); });
    }
};

// Busy frames: 2.2 s to 3.4 s after a draw press (cards acting on each other). Rounds are played
// between them untimed. A steady frame spawns nothing and starts no tween.
void RunBusyFrames(benchmark::State& state, bool drawList) {
    ScreenRun run(drawList, 1, true);
    tv::ObjectPool* pool = tv::ObjectPool::Get(UIMgr::UI_POOL_NAME);
    run.round();  // the pool and the tween store hold what a round needs
    run.round();
    const int first = static_cast<int>(2.2 / kFrame), last = static_cast<int>(3.4 / kFrame);
    int at = last;  // frames since the draw press
    uint64_t busyAllocs = 0, steadyAllocs = 0, busyFrames = 0, steadyFrames = 0;
    double cpu = 0;
    for (auto _ : state) {
        if (at >= last) {
            // The round ends; then the first draw of a new run: the same sample board each time.
            run.until([&] { return run.ready("settleBtn"); });
            run.press("settleBtn");
            run.until([&] { return run.ready("drawBtn") || !run.p->lvlMdl().runOpen(); });
            run.restart();
            run.toDraw();
            run.press("drawBtn");
            for (at = 0; at < first; ++at) run.frame();
        }
        const size_t spawns = pool->spawnCount();
        const size_t tweens = tv::Tweens::ActiveCount();
        const uint64_t a0 = gAllocs.load();
        const double c0 = ThreadCpu();
        gTimedFrame = 1;
        run.frame();
        gTimedFrame = 0;
        const double c1 = ThreadCpu();
        const uint64_t allocs = gAllocs.load() - a0;
        state.SetIterationTime(c1 - c0);
        cpu += c1 - c0;
        ++at;
        ++busyFrames;
        busyAllocs += allocs;
        if (pool->spawnCount() == spawns && tv::Tweens::ActiveCount() <= tweens) {
            ++steadyFrames;
            steadyAllocs += allocs;
        }
    }
    state.counters["cpu_us_per_frame"] = busyFrames ? cpu / double(busyFrames) * 1e6 : 0;
    state.counters["allocs_per_busy_frame"] =
        busyFrames ? double(busyAllocs) / double(busyFrames) : 0;
    state.counters["steady_frames"] = double(steadyFrames);
    state.counters["allocs_per_steady_frame"] =
        steadyFrames ? double(steadyAllocs) / double(steadyFrames) : 0;
    state.counters["tweens"] = double(tv::Tweens::ActiveCount());
    if (drawList) state.counters["quads"] = double(run.list.quadCount());
}

void BM_LevelScreenBusyFrame(benchmark::State& state) {
    RunBusyFrames(state, false);
}
BENCHMARK(BM_LevelScreenBusyFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_LevelScreenBusyFrameAndDrawList(benchmark::State& state) {
    RunBusyFrames(state, true);
}
BENCHMARK(BM_LevelScreenBusyFrameAndDrawList)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Whole rounds of seeded runs (greedy offers, up to 14 rounds a run) through the buttons, frames of
// 1/60 s run back to back without drawing; items are rounds, so items_per_second reads as rounds/s
// (beside bench_sim's figure).
void BM_LevelScreenRounds(benchmark::State& state) {
    const int speed = static_cast<int>(state.range(0));
    ScreenRun run(false, speed, false);
    int64_t rounds = 0, stalls = 0;
    for (auto _ : state) {
        if (run.round())
            ++rounds;
        else
            ++stalls;
        if (run.roundsInRun >= 14 || !run.p->lvlMdl().runOpen()) run.restart();
    }
    state.SetItemsProcessed(rounds);
    state.counters["stalls"] = double(stalls);
    state.counters["speed"] = speed;
}
BENCHMARK(BM_LevelScreenRounds)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
