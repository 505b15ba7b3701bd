#pragma once
// The diamond counter of the menus: it shows the record's diamonds, redraws on every change, and
// its button opens the diamond ad dialog. ChangeNum is the one place where diamonds are spent or
// gained; it works with no counter on screen.
//
// Place one on a panel with one template child:
//   {"template": "Ferrox/Prefab/Widget/DiamondSc", "transform": {"position": [x, y, 0]}}
// Its label is the first text below it, its button the first button below it.
// "Ferrox/Prefab/Widget/DiamondNum" is the same counter without the button (for the diamond dialog
// itself).
#include <cstdint>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"

namespace tv {
class Button;
class SceneObject;
class Text;
}  // namespace tv

// While alive, the notices of the rules (RunNotice) float on screen when nothing else takes them
// (menus have no run to carry them).
class MenuNotices {
  public:
    MenuNotices();
    ~MenuNotices();
    MenuNotices(const MenuNotices&) = delete;
    MenuNotices& operator=(const MenuNotices&) = delete;

  private:
    bool borrowed_ = false;
};

class DiamondSc : public tv::Component {
    TV_COMPONENT(DiamondSc)
  public:
    static constexpr const char* TEMPLATE = "Ferrox/Prefab/Widget/DiamondSc";
    static constexpr const char* PLAIN_TEMPLATE = "Ferrox/Prefab/Widget/DiamondNum";

    DiamondSc() = default;

    // The counter enabled last among those still enabled; null when none is. Several screens may
    // show one at once (a dialog over a menu): every enabled counter is redrawn on a change.
    static DiamondSc* Ins();
    // Adds (num >= 0, tip "钻石+num") or spends (num < 0) diamonds; spending more than there is
    // shows "钻石不足" and changes nothing. The tips float on screen even when no run has set a
    // notice sink. The record is written at its usual moments, not here.
    static bool ChangeNum(int num);
    // Redraws every enabled counter.
    static void UpdateAll();
    // A counter from its template under `parent`.
    static DiamondSc* Place(tv::SceneObject* parent, tv::Vec3 localPos);

    // Shows the record's diamonds.
    void UpdateView();

    tv::Text* txt = nullptr;
    tv::Button* addBtn = nullptr;

  protected:
    DiamondSc(const DiamondSc& o) : tv::Component(o) {}
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    uint64_t addHandle_ = 0;
};
