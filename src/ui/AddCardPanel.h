#pragma once
// The card offer screen: a page sliding in over the level screen with the three cards on offer,
// the refresh, ad, skip and slide-away buttons, and the card that opened the offer. What is
// offered and what a choice does is AddCardRules'; this page draws what the rules show and turns
// presses into the rules' operations.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Object.h"
#include "platform/engine/core/SceneObject.h"
#include "rules/RunScreens.h"
#include "rules/offers/AddCardRules.h"
#include "ui/SlidePanel.h"
#include "ui/YListSc.h"

namespace tv {
class Text;
}
class CardModel;
class LevelPanel;
class AddCardPanel;

// One offered card: the card picture with its name, stars, text and yield, and the choose button
// (or, for an `isOnly` item the run already holds, the note that it cannot be taken).
class AddCardCell : public YCellSc<CardModel*> {
  public:
    static constexpr const char* kTypeName = "AddCardCell";
    const char* typeName() const override { return kTypeName; }
    std::unique_ptr<tv::Component> CloneComponent() const override {
        return std::unique_ptr<tv::Component>(new AddCardCell(*this));
    }
    static inline const std::string RARE_RIM = "#F2C14E";

    AddCardCell() = default;
    void Init(const std::any& obj, YListSc* _list) override;
    // Whether the choose button shows.
    bool takeable() const;

  protected:
    AddCardCell(const AddCardCell& o) : YCellSc<CardModel*>(o) {}
};

class AddCardPanel : public SlidePanel, public IOfferScreen, public IAddCardView {
    TV_COMPONENT_NOCOPY(AddCardPanel)
  public:
    static constexpr int ADD_REFRESH_TIMES = AddCardRules::ADD_REFRESH_TIMES;
    // The refresh animation: the cells vanish, and this long after grow back from half size.
    static constexpr float REFRESH_GAP = 0.1f;
    static constexpr float REFRESH_GROW = 0.2f;

    AddCardPanel();
    ~AddCardPanel() override;

    AddCardRules& rules() { return rules_; }
    const AddCardRules& rules() const { return rules_; }

    // Binds the page to a level screen: the rules' host and draw-back listener, and the screen's
    // offer calls come here.
    void Attach(LevelPanel& lp);

    // The list in use (null before the first offer) and the cells it shows, in order.
    YListSc* currList() const { return currList_; }
    std::vector<AddCardCell*> cells() const;
    bool takeable(const ICardCfg& cfg) const { return rules_.CanTake(cfg); }

    // IOfferScreen
    void PopUp(AddCardType aType, const ICardCfg* cfg, bool isContinue,
               RunAction onCloseCall) override;
    void AddCloverMulti(float f) override { rules_.cloverMultiNum += f; }
    void ClosePanel() override;
    void Recover() override;
    using SlidePanel::PopUp;

    // IAddCardView
    void SlideIn() override;
    void SlideOut() override;
    void ShowTitle(const std::string& txt, const std::string& col) override;
    void ShowFromCard(const ICardCfg* cfg, AddCardType type) override;
    void ShowOffer(AddCardType type, const std::vector<int>& ids) override;
    void StopTweens() override;
    void PlayRefreshAni() override;
    void UpdateRefreshView(int refreshNum, bool showAdBtn) override;
    // Through RewardVideo (the ad manager); `reward` runs only while this page exists.
    void PlayVdAd(std::function<void()> reward) override;

    void OnExit() override;

  protected:
    void Awake() override;
    void OnBtnClick() override;

  private:
    void OnChooseClk(AddCardCell* cell);
    void OnCellClk(AddCardCell* cell);
    // Buttons and cells do nothing while the page slides away or has no level screen.
    bool acting() const;
    void drawFromTxt(const ICardCfg* cfg);
    void placeTitle(float x);
    tv::SceneObject* find(const std::string& path) const;

    AddCardRules rules_;
    tv::Weak<LevelPanel> level_;
    std::vector<std::unique_ptr<CardModel>> models_;
    YListSc *foodCardList_ = nullptr, *itemCardList_ = nullptr, *currList_ = nullptr;
    tv::Text *titleTxt_ = nullptr, *refrshNumTxt_ = nullptr, *fromTxt_ = nullptr;
    float titleX_ = 0;
    tv::Weak<tv::SceneObject> refreshBtn_, adBtn_, fromCard_, closeBtn_, itemTip_, foodTip_,
        jumpBtn_;
};

// Plugs the offer screen into every level screen made from now on (one setup per call), gives it
// the unlock dialog's new cards, and registers `thornvale --panel AddCardPanel` and its variants.
void RegisterAddCardPanel();
