#pragma once
// The offer screen without a display: it runs the offer rules and takes the player's choice from
// a policy callback, asked on the game clock once the three are on show.
#include <functional>
#include <memory>
#include <vector>

#include "platform/Clock.h"
#include "rules/RunScreens.h"
#include "rules/offers/AddCardRules.h"

class LevelScreenLogic;

class HeadlessAddCardPanel : public IOfferScreen, public IAddCardView {
  public:
    explicit HeadlessAddCardPanel(OfferPolicy policy = {});
    ~HeadlessAddCardPanel() override;
    HeadlessAddCardPanel(const HeadlessAddCardPanel&) = delete;
    HeadlessAddCardPanel& operator=(const HeadlessAddCardPanel&) = delete;

    // The level screen the offer belongs to: its host, and its draw-back listener registered.
    void Attach(LevelScreenLogic& lp);
    void policy(OfferPolicy p) { policy_ = std::move(p); }
    // Grants ad rewards: called with the reward, returns whether the ad played. None: no ad.
    void adPlayer(std::function<bool(const std::function<void()>&)> f) { adPlayer_ = std::move(f); }

    AddCardRules& rules() { return rules_; }
    const AddCardRules& rules() const { return rules_; }
    bool shown() const { return shown_; }
    const OfferInfo& info() const { return info_; }
    int offersShown() const { return offersShown_; }

    // By hand (tests): the same as the policy's actions; false when refused.
    bool Act(const OfferAction& a);

    // IOfferScreen
    void PopUp(AddCardType aType, const ICardCfg* cfg, bool isContinue,
               RunAction onCloseCall) override;
    void AddCloverMulti(float f) override { rules_.cloverMultiNum += f; }
    void ClosePanel() override;

    // IAddCardView
    void SlideIn() override { shown_ = true; }
    void SlideOut() override { shown_ = false; }
    void ShowOffer(AddCardType type, const std::vector<int>& ids) override;
    void UpdateRefreshView(int refreshNum, bool /*showAdBtn*/) override {
        info_.refreshNum = refreshNum;
    }
    void PlayVdAd(std::function<void()> reward) override;

  private:
    void decide();

    AddCardRules rules_;
    OfferPolicy policy_;
    std::function<bool(const std::function<void()>&)> adPlayer_;
    LevelScreenLogic* attached_ = nullptr;
    tv::TimerHandle decision_;
    OfferInfo info_;
    bool shown_ = false;
    int offersShown_ = 0;
};
