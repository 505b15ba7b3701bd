/*
 * Holds one board record per thread and gives views and effects their access to its layers and
 * pool. Build fills the record, Spawn and Despawn go through the pool looked up on each call, and
 * a missing pool yields null or false instead of an error.
 */
#include "level_screen/CardBoard.h"

#include "platform/engine/core/ObjectPool.h"

CardBoard& CardBoard::Ins() {
    // Starts with empty layer references; until they are filled, WorldPos gives the origin for
    // them.
    thread_local CardBoard board;
    return board;
}

tv::Vec3 CardBoard::WorldPos(const tv::Weak<tv::SceneObject>& o) {
    tv::SceneObject* s = o.get();
    return s ? s->transform().position() : tv::Vec3{};
}

tv::ObjectPool* CardBoard::Pool() {
    return tv::ObjectPool::Get(POOL_NAME);
}

tv::SceneObject* CardBoard::Spawn(const char* name, tv::SceneObject* parent) {
    tv::ObjectPool* p = Pool();
    return p ? p->Spawn(name, parent) : nullptr;
}

bool CardBoard::Despawn(tv::SceneObject* o) {
    tv::ObjectPool* p = Pool();
    return p && o && p->Despawn(o);
}

tv::SceneObject* CardBoard::Build(tv::SceneObject* parent) {
    tv::SceneObject* root = tv::SceneObject::Create("CardBoard", parent);
    root->transform().sizeDelta({720, 1280});
    auto layer = [root](const char* name) {
        tv::SceneObject* o = tv::SceneObject::Create(name, root);
        o->transform().sizeDelta({720, 1280});
        return o;
    };
    CardBoard& b = Ins();
    // The layers are created in drawing order: trails first, so that they lie under the cards.
    b.trailLayer = layer("trailLayer");
    b.cardLayer = layer("cardLayer");
    b.aniLayer = layer("aniLayer");
    tv::SceneObject* camp = tv::SceneObject::Create("camp", root);
    camp->transform().localPosition({0, -470, 0});
    b.camp = camp;
    tv::SceneObject* settle = tv::SceneObject::Create("settlementPos", root);
    settle->transform().localPosition({0, 420, 0});
    b.settlementPos = settle;
    return root;
}
