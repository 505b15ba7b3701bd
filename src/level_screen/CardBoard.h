#pragma once
// What the card views and board effects need of the level screen: the layers they spawn into, the
// camp and the round-yield counter they fly to, and the pool their views come from. The level
// screen fills it when it opens; one per thread.
#include <string>

#include "platform/engine/core/Math.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/SceneObject.h"

namespace tv {
class ObjectPool;
}

// Names of the pooled view templates.
namespace PoolName {
inline constexpr const char* FoodCard = "FoodCard";
inline constexpr const char* AddFoodTip = "AddFoodTip";
inline constexpr const char* MultiTip = "MultiTip";
inline constexpr const char* CutFoodTip = "CutFoodTip";
inline constexpr const char* greenArrow = "greenArrow";
inline constexpr const char* redArrow = "redArrow";
inline constexpr const char* redCross = "redCross";
inline constexpr const char* AfterImgCrd = "AfterImgCrd";
inline constexpr const char* RotateWand = "RotateWand";
inline constexpr const char* GreenOutLine = "GreenOutLine";
inline constexpr const char* BlackScrnTxtEff = "BlackScrnTxtEff";
inline constexpr const char* BlackScreenEff = "BlackScreenEff";
}  // namespace PoolName

struct CardBoard {
    static constexpr const char* POOL_NAME = "UI_POOL_NAME";

    // Parent of the board's cards; their slot positions are local to it.
    tv::Weak<tv::SceneObject> cardLayer;
    // Arrows, crosses, tips and flying cards.
    tv::Weak<tv::SceneObject> aniLayer;
    // After-images of flying cards, under the cards.
    tv::Weak<tv::SceneObject> trailLayer;
    // Where cards come from and fly to.
    tv::Weak<tv::SceneObject> camp;
    // The round-yield counter the yield tips fly to.
    tv::Weak<tv::SceneObject> settlementPos;

    static CardBoard& Ins();

    // A plain board under `parent` (previews and tests; the level screen uses its template):
    // "trailLayer", "cardLayer", "aniLayer" in drawing order, "camp" below the board and
    // "settlementPos" above it. Fills Ins() and returns the board's root.
    static tv::SceneObject* Build(tv::SceneObject* parent);

    // World position of an object; the origin when it is gone.
    static tv::Vec3 WorldPos(const tv::Weak<tv::SceneObject>& o);
    // The pool of the board's views (null when not registered).
    static tv::ObjectPool* Pool();
    // Spawns `name` under `parent`; null (logged by the pool) when there is no such template.
    static tv::SceneObject* Spawn(const char* name, tv::SceneObject* parent);
    // Back to the pool; false when it was not a live spawn.
    static bool Despawn(tv::SceneObject* o);
};
