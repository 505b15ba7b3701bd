// Scene speed: a frame of 500 active objects (images, labels, per-frame components, a laid-out
// list) with 100 running tweens of every kind, with and without building the draw list, and the
// heap allocations of such a steady frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "AllocCounter.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/tween/Tween.h"
#include "platform/engine/core/ui/Image.h"
#include "platform/engine/core/ui/Layout.h"
#include "platform/engine/core/ui/Text.h"
#include "platform/engine/sdl/render/FontTextLayout.h"
#include "platform/engine/sdl/render/SceneRenderer.h"

namespace {

using namespace tv;

// A per-frame component as the game has many of (counters, spinners).
class Spinner : public Component {
    TV_COMPONENT(Spinner)
  public:
    float angle = 0;

  protected:
    void Update() override {
        // With a deltaTime of 1/60 this adds 1.5 a frame. One subtraction is enough to wrap as
        // long as a frame adds no more than 360, which means a deltaTime of up to 4 seconds.
        angle += 90 * Scene::Ins().deltaTime();
        if (angle > 360) angle -= 360;
    }
};

int gCallbacks = 0;

// 500 objects: 50 cards of 10 objects (frame, icon, name, number, tip, ...), one list with a
// vertical layout; 100 endless tweens: moves, scales, fades, colours, rotations, shakes, floats,
// and looping sequences with callbacks (their timers recur every loop).
void BuildScene(bool fonts) {
    ResetEngine();
    if (fonts) InstallRenderServices();
    SceneObject* canvas = Scene::Ins().canvas();
    SceneObject* list = SceneObject::Create("list", canvas);
    list->transform().sizeDelta({700, 1200});
    list->AddComponent<VerticalLayoutGroup>()->spacing = 4;
    // Starts at 1 because the list itself is one of the 500. Each full card adds 10, so 49 cards
    // bring it to 491; the last card makes 492 and has room for 8 parts instead of 9.
    int made = 1;
    int tweens = 0;
    for (int c = 0; made < 500; ++c) {
        std::string cardName = "card";
        cardName += std::to_string(c);
        SceneObject* card = SceneObject::Create(cardName, list);
        card->transform().sizeDelta({120, 20});
        card->AddComponent<Image>()->sprite("Img/other/foodCard");
        card->AddComponent<Spinner>();
        ++made;
        // made is raised in the loop header, so the continue below still counts the part.
        for (int k = 0; k < 9 && made < 500; ++k, ++made) {
            std::string partName = "p";
            partName += std::to_string(k);
            SceneObject* o = SceneObject::Create(partName, card);
            o->transform().sizeDelta({40, 20});
            o->transform().localPosition({-50.0f + k * 12, 0, 0});
            Graphic* g;
            // Parts 2, 5 and 8 are labels, the other six images. g keeps either one as a Graphic
            // for the fade and colour tweens.
            if (k % 3 == 2) {
                Text* t = o->AddComponent<Text>();
                t->text(k == 2 ? "烤鱼" : "<color=#FFD24A>+3</color>");
                t->fontSize(18);
                g = t;
            } else {
                Image* img = o->AddComponent<Image>();
                img->sprite(k % 2 ? "Img/ico/food" : "Img/ui/circle");
                g = img;
            }
            // Nine parts a card means 11 cards take 99 tweens and the twelfth card takes the last
            // one. Later parts stay still.
            if (tweens >= 100) continue;
            Transform& tf = o->transform();
            // The kind follows the running tween count, not k, so it shifts by one part from card
            // to card. Remainders 8 and 9 both reach the default: 20 sequences, and 10 of each
            // other kind.
            switch (tweens++ % 10) {
                case 0:
                    Tweens::LocalMoveY(tf, 10, 0.7f).SetLoops(-1, LoopType::Yoyo);
                    break;
                case 1:
                    Tweens::Scale(tf, 1.3f, 0.4f).SetLoops(-1, LoopType::Yoyo);
                    break;
                case 2:
                    Tweens::Fade(*g, 0.2f, 0.9f).SetLoops(-1, LoopType::Yoyo);
                    break;
                case 3:
                    Tweens::ColorTo(*g, {1, 0, 0, 1}, 1.1f).SetLoops(-1, LoopType::Yoyo);
                    break;
                case 4:
                    Tweens::LocalRotate(tf, {0, 0, 90}, 0.8f).SetLoops(-1);
                    break;
                case 5:
                    Tweens::ShakePosition(tf, 0.2f, {0, 5, 0}).SetLoops(-1);
                    break;
                case 6:
                    // g is captured by value because the variable ends with this pass of the loop
                    // while the tween goes on. The component it points to has to outlive the
                    // tween.
                    Tweens::FloatTo(0, 1, 0.5f, [g](float v) { g->alpha(v); }).SetLoops(-1);
                    break;
                case 7:
                    Tweens::Move(tf, {30, 40, 0}, 1.3f).SetLoops(-1, LoopType::Yoyo);
                    break;
                default: {
                    // Both targets are worked out now, from the position before anything moves: a
                    // part at x = 46 swings between 54 and 38. One loop lasts 0.14 s, about 8
                    // frames at 1/60 s, so the callback comes round often.
                    Sequence s = Tweens::NewSequence();
                    s.Append(Tweens::LocalMoveX(tf, tf.localPosition().x + 8, 0.07f))
                        .Append(Tweens::LocalMoveX(tf, tf.localPosition().x - 8, 0.07f))
                        .AppendCallback([] { ++gCallbacks; })
                        .SetLoops(-1);
                    break;
                }
            }
        }
    }
}

// kDraw also decides whether the render services are installed, so the variant without drawing
// measures Tick alone, with nothing set up for rendering.
template <bool kDraw>
void RunFrames(benchmark::State& state) {
    BuildScene(kDraw);
    SceneRenderer renderer;
    DrawList list;
    const Letterbox lb = Letterbox::Fit(720, 1280);
    // 120 steps of 1/60 s make 2 s of scene time, longer than the longest single pass of a tween,
    // the 1.3 s move. The fixed step keeps the work of a frame independent of the machine's speed.
    for (int i = 0; i < 120; ++i) {  // warm up: every loop and timer has come round
        Scene::Ins().Tick(1.0 / 60);
        if (kDraw) renderer.Build(Scene::Ins(), lb, list);
    }
    uint64_t allocs = 0, frames = 0;
    for (auto _ : state) {
        // The count covers the update and, when drawing, the build, so the figure is for the whole
        // frame.
        const uint64_t before = gAllocs.load();
        Scene::Ins().Tick(1.0 / 60);
        if (kDraw) renderer.Build(Scene::Ins(), lb, list);
        allocs += gAllocs.load() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / frames : 0;
    // A fixed number that has to match the limit in BuildScene; nothing counts the objects here.
    state.counters["objects"] = 500;
    // Read before the reset below, while the tweens of the measured scene are still there.
    state.counters["tweens"] = static_cast<double>(Tweens::ActiveCount());
    if (kDraw) state.counters["quads"] = static_cast<double>(list.quadCount());
    ResetEngine();
}

void BM_SceneUpdateWithTweens(benchmark::State& state) {
    RunFrames<false>(state);
}
BENCHMARK(BM_SceneUpdateWithTweens)->Unit(benchmark::kMicrosecond);

void BM_SceneUpdateTweensAndDrawList(benchmark::State& state) {
    RunFrames<true>(state);
}
BENCHMARK(BM_SceneUpdateTweensAndDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
