#pragma once
// A sample screen with one ad button: watching the rewarded video adds five food to a sample
// stock. Shown alone with `thornvale --panel AdSample`.
#include "ui/BasePanel.h"

class TextProQuad;

class AdSamplePanel : public BasePanel {
    TV_COMPONENT(AdSamplePanel)
  public:
    static constexpr const char* TEMPLATE = "Ferrox/Prefab/Samples/AdSamplePanel";
    static constexpr int REWARD_FOOD = 5;

    AdSamplePanel() = default;
    int food = 0;
    // Shows the stock and the state of the ad manager.
    void Refresh();

  protected:
    AdSamplePanel(const AdSamplePanel& o) : BasePanel(o), food(o.food) {}
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnBtnClick() override;

  private:
    TextProQuad* foodTxt_ = nullptr;
    TextProQuad* statusTxt_ = nullptr;
    std::string shownStatus_;
};

// Registers the "AdSample" preview (and the components it needs).
void RegisterAdPanelPreviews();
