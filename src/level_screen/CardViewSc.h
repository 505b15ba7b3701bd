#pragma once
// Card pictures: CardViewSc (frame, icon, name, small number; the yield tip and its flight to the
// round-yield counter, the shake), FoodCardSc (a food card on the board: slots, entry, effect
// animations, flights) and the item card views. The rules' view logic (CardViewLogic.h) decides
// what plays and when each card reports; these only play the visual steps.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Action.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/tween/Tween.h"
#include "platform/engine/core/ui/EventSystem.h"
#include "rules/CardViewLogic.h"

namespace tv {
class Image;
class Text;
class SceneObject;
class Transform;
}  // namespace tv
class CardModel;
class CardViewSc;

// A tap on a card picture that shows a model: what a card detail needs.
struct CardTap {
    int cfgId = 0;  // the model's definition id
    bool isItem = false;
    CardModel* model = nullptr;
    CardViewSc* view = nullptr;
};

// A card shown in a list cell: its cell's transform.
class ICardView {
  public:
    virtual ~ICardView() = default;
    virtual tv::Transform& gTransf() = 0;
};

struct ICardViewExtension {
    // The card shake on any list cell (0.7 s, then `act`); no guard against a running shake.
    static void ShakeCrd(ICardView& card, tv::Action act);
};

class CardViewSc : public tv::Component, public tv::IPointerClickHandler {
    TV_COMPONENT_ABSTRACT(CardViewSc)
  public:
    // What a tap on a card with a model does (the card detail, set by the screens above); with
    // none set a tap does nothing. Per thread; an empty hook clears it.
    using TapHook = std::function<void(const CardTap&)>;
    static void SetTapHook(TapHook h);
    static const TapHook& tapHook();

    static constexpr tv::Vec3 START_OFFSET{0, -52, 0};
    static constexpr tv::Vec3 END_OFFSET{0, 97, 0};
    static constexpr tv::Vec3 FOOD_TIP_END{-12, 64, 0};
    static constexpr const char* GREY_MATERIAL = "Img/UIGreyMaterial";

    tv::Image* cardFrameImg = nullptr;
    tv::Text* nameText = nullptr;
    tv::Image* img = nullptr;
    tv::Text* tipNum = nullptr;

    // Draws the name and icon of a definition without a model.
    void InitCfg(const std::string& name, const std::string& icoName);
    virtual void InitFrame() {}
    // The yield tip object while it exists.
    tv::SceneObject* addFoodTip() const { return addFoodTip_.get(); }
    bool shakeRunning() const { return shakeS.IsActive(); }
    // The model shown (null for a definition drawn without one).
    virtual CardModel* shownModel() const { return nullptr; }
    // With a model and a hook: the click bounce and the hook.
    void OnPointerClick(tv::PointerEventData& e) override;

  protected:
    CardViewSc() = default;
    CardViewSc(const CardViewSc& o) : tv::Component(o) {}
    void Awake() override;
    void OnDisable() override;

    void resetView();
    void drawCfg(const std::string& name, const std::string& icoName);
    // 0.7 s up and down in world y; `done` at the end. Ignored (done dropped) while one runs.
    void shakeView(tv::Action done);
    void clearTip();
    void killShake();
    // Shakes the tip in place for good.
    void tipShakeInPlace();
    // A callback that runs only while this view is still in the use it was made in.
    tv::Action guard(tv::Action a);
    void newUse() { ++use_; }
    // Sequences of this use, killed when the view is released.
    void own(tv::Tween t) { owned_.push_back(t); }
    void killOwned();

    tv::Sequence shakeS;
    tv::Weak<tv::SceneObject> addFoodTip_;

  private:
    uint32_t use_ = 0;
    std::vector<tv::Tween> owned_;
};

class FoodCardSc : public CardViewSc, public FoodCardViewLogic {
    TV_COMPONENT(FoodCardSc)
  public:
    static constexpr int GAP = 20;
    FoodCardSc() = default;
    FoodCardSc(const FoodCardSc& o) : CardViewSc(o), FoodCardViewLogic() {}

    // Local position of slot 1 in the card layer; the level screen sets it from its template.
    static tv::Vec3& START_P();
    static void SetStartP(tv::Vec3 v) { START_P() = v; }

    // A card from the pool under the board's card layer (null when the pool has no "FoodCard").
    static FoodCardSc* SpawnOnBoard();

    int cardWH() const { return cardWH_; }
    // Local position of slot `id` (1..9) in the card layer.
    tv::Vec3 getV3ById(int id) const;
    tv::Vec3 counEndP(int id) const { return getV3ById(id); }
    void InitFrame() override;
    CardModel* shownModel() const override;
    void Fly() { isFlying = true; }
    void FlyStop() { isFlying = false; }
    bool flying() const { return isFlying; }

  protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    void vwDraw() override;
    void vwEntry(RunAction done) override;
    void vwArrow(bool red, int targetPos, RunAction done) override;
    void vwShake(RunAction done) override;
    void vwWand(RunAction done) override;
    void vwCross(RunAction done) override;
    void vwOutline() override;
    void vwMultiTip(int multi, RunAction done) override;
    void vwFly(IFoodCardView* flyView, CardVec3 offset, RunAction done) override;
    void vwYieldTip(int num, RunAction done) override;
    void vwSettleTip(RunAction done) override;
    void vwLeave(bool cleared, RunAction done) override;
    void vwRelease() override;

  private:
    // This card's place, local to `layer`.
    tv::Vec3 localIn(tv::SceneObject* layer, tv::Vec3 offset = {}) const;
    tv::Vec3 slotWorld(int id) const;

    int cardWH_ = 150;
    bool isFlying = false;
    float timeDelta = 0;
    tv::Weak<tv::SceneObject> wand_;
};

class ItemCrdViewSc : public CardViewSc, public ItemCardViewLogic {
    TV_COMPONENT(ItemCrdViewSc)
  public:
    ItemCrdViewSc() = default;
    ItemCrdViewSc(const ItemCrdViewSc& o) : CardViewSc(o), ItemCardViewLogic() {}
    // Binds the model and draws it afresh (name, icon, counters, a pending tip at rest).
    void Init(CardModel* model) override {
        drawnFor_ = nullptr;
        ItemCardViewLogic::Init(model);
    }
    void InitFrame() override;
    void UpdatePickleTipVw();
    CardModel* shownModel() const override;

  protected:
    void vwCounters() override;
    void vwPile() override {}
    void vwTipAtRest(int num) override;
    void vwTipRise(int num, RunAction done) override;
    void vwClearTip() override { clearTip(); }
    void vwShake(RunAction done) override { shakeView(guard(std::move(done))); }
    void vwGrey() override;
    void vwSettleTip(RunAction done) override;

  private:
    tv::SceneObject* spawnTip(int num);
    const ItemModelObj* drawnFor_ = nullptr;
};

// The item card of the item row, with its pile counter.
class ItemCrdCellVwSc : public ItemCrdViewSc {
    TV_COMPONENT(ItemCrdCellVwSc)
  public:
    ItemCrdCellVwSc() = default;
    ItemCrdCellVwSc(const ItemCrdCellVwSc& o) : ItemCrdViewSc(o) {}
    tv::Text* numTxt = nullptr;
    tv::Weak<tv::SceneObject> numBg;  // the count's badge, shown with the count

  protected:
    void Awake() override;
    void OnDisable() override;
    void vwPile() override;
};

namespace tv {
class ComponentRegistry;
}
// Every component of the level screen's views, by name, for view templates. Safe to call again.
void RegisterLevelScreenComponents(tv::ComponentRegistry& r);
