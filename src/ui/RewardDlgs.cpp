/*
 * Runs the reward dialogs: a button press or an opening leads to a grant of diamonds, stamina or
 * cards. The two ad dialogs hand RewardVideo a callback that grants first and only then looks
 * whether the dialog is still there to be closed. The unlock dialog grants while it opens, at most
 * once in a row for the same level, then lays out its cells by hand and times its stamina notice
 * behind notices already floating.
 */
#include "ui/RewardDlgs.h"

#include <algorithm>

#include "config/CfgMgr.h"
#include "config/TheUtils.h"
#include "foundation/SomeUtils.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/ui/Text.h"
#include "player/SaveData.h"
#include "rules/meta/StrengthGOSc.h"
#include "rules/offers/AddCardRules.h"
#include "ui/CardDetail.h"
#include "ui/DiamondSc.h"
#include "ui/RewardVideo.h"
#include "ui/TalentPanel.h"
#include "ui/TipWordTextSc.h"

namespace {

constexpr float TIP_TIME = 2.2f;

// Matches by object name. An empty handle, with no button clicked or the button destroyed, counts
// as not pressed.
bool Pressed(const tv::Weak<tv::SceneObject>& btn, const char* name) {
    tv::SceneObject* b = btn.get();
    return b && b->name() == name;
}

}  // namespace

// ---- AddDiamondDlg ----

void AddDiamondDlg::Awake() {
    DialogPanel::Awake();
    if (auto* o = gameObject().Find("diamondNumTxt")) diamondNumTxt = o->GetComponent<tv::Text>();
    if (auto* o = gameObject().Find("todayTimes")) todayTimes = o->GetComponent<tv::Text>();
}

// The texts are refreshed at each opening, since the day's count can change while the dialog is
// closed.
void AddDiamondDlg::PopUp(std::any obj) {
    DialogPanel::PopUp(std::move(obj));
    updateView();
}

void AddDiamondDlg::updateView() {
    if (diamondNumTxt) diamondNumTxt->text(tv::Fmt("+{0}", TheUtils::ADD_DIAMOND_NUMS));
    if (todayTimes)
        todayTimes->text(
            tv::Fmt("{0}/{1}", SaveData::Ins().addDiamondTime, TheUtils::DAILY_ADD_DIA_TIMES));
}

void AddDiamondDlg::OnBtnClick() {
    DialogPanel::OnBtnClick();
    if (!Pressed(curClickBtn, AD_BTN)) return;
    // The count rises only when the reward arrives. With a limit of 10, a count of 9 still plays
    // and becomes 10, and the next press gets just the notice.
    if (SaveData::Ins().addDiamondTime >= TheUtils::DAILY_ADD_DIA_TIMES) {
        TipWordTextSc::Show(LIMIT_TIP, TIP_TIME);
        return;
    }
    // The video may end after the dialog was destroyed, or closed and opened again. The weak
    // handle detects the first, the remembered opening number the second, so a late reward never
    // closes a newer opening.
    tv::Weak<AddDiamondDlg> self(this);
    const uint64_t opening = openings();
    RewardVideo::Play([self, opening] {
        // The reward is the player's even when the dialog has gone meanwhile.
        DiamondSc::ChangeNum(TheUtils::ADD_DIAMOND_NUMS);
        SaveData::Ins().addDiamondTime += 1;
        AddDiamondDlg* d = self.get();
        if (!d) return;
        d->updateView();
        if (d->openings() == opening && d->gameObject().activeSelf()) d->CloseView();
    });
}

// ---- AddStrenthDlg ----

void AddStrenthDlg::OnBtnClick() {
    DialogPanel::OnBtnClick();
    if (!Pressed(curClickBtn, AD_BTN)) return;
    tv::Weak<AddStrenthDlg> self(this);
    const uint64_t opening = openings();
    RewardVideo::Play([self, opening] {
        // The change is the whole maximum, enough to fill the bar even from 0, and it is made
        // before the dialog is looked at, so a closed dialog does not lose it.
        StrengthGOSc::Ins().changeStrenNum(TheUtils::MAX_STRN_NUM);
        TipWordTextSc::Show(FULL_TIP, TIP_TIME);
        AddStrenthDlg* d = self.get();
        if (d && d->openings() == opening && d->gameObject().activeSelf()) d->CloseView();
    });
}

// ---- UnlockCardDlg ----

UnlockCardDlg::PoolFn& UnlockCardDlg::offerPool() {
    // Each thread has its own function, empty until one is assigned through the returned
    // reference.
    thread_local PoolFn f;
    return f;
}

void UnlockCardDlg::Awake() {
    DialogPanel::Awake();
    if (auto* o = gameObject().Find("btnList")) btnList = o->GetComponent<YListSc>();
}

// One food card and two item cards give food, null, null, item, item. An unknown level gives an
// empty list, while a card id without a table row makes at() throw std::out_of_range.
std::vector<const ICardCfg*> UnlockCardDlg::Entries(int lvlId) {
    const CfgMgr& cfg = CfgMgr::Ins();
    std::vector<const ICardCfg*> out;
    auto lvl = cfg.lvlCfgObjs.find(lvlId);
    if (lvl == cfg.lvlCfgObjs.end()) return out;
    for (int id : lvl->second.foodIdArr) out.push_back(&cfg.foodCardCfgObjs.at(id));
    while (out.size() < static_cast<size_t>(MIN_FOOD_PLACES)) out.push_back(nullptr);
    for (int id : lvl->second.itemIdArr) out.push_back(&cfg.itemCardCfgObjs.at(id));
    return out;
}

void UnlockCardDlg::PopUp(std::any obj) {
    DialogPanel::PopUp(std::move(obj));
    if (btnList) btnList->InitFirstCell<CardBtnCell>();
    const int lvlId = SaveData::Ins().passedLvlNum;
    const auto& lvls = CfgMgr::Ins().lvlCfgObjs;
    auto lvl = lvls.find(lvlId);
    if (lvl == lvls.end()) {
        tv::Log::Error("UnlockCardDlg: no level row " + std::to_string(lvlId));
        // An empty list replaces the cards of an earlier opening.
        if (btnList) btnList->Init(std::vector<const ICardCfg*>{});
        return;
    }
    const auto entries = Entries(lvlId);
    // Only the last granted level is remembered, in this dialog object: openings for levels 3, 3
    // and 4 grant at the first and the third.
    const bool grant = grantedLvl_ != lvlId;
    if (grant) {
        grantedLvl_ = lvlId;
        if (PoolFn& pool = offerPool())
            pool(lvl->second.foodIdArr, lvl->second.itemIdArr);
        else
            AddCardRules::NeedToUpdate();
    }
    if (btnList) {
        btnList->Init(entries);
        // Must equal the length of the food part made by Entries: 2 food cards still fill 3
        // entries, 4 fill 4.
        placeCells(std::max(lvl->second.foodIdArr.size(), static_cast<size_t>(MIN_FOOD_PLACES)));
    }
    if (!grant) return;
    // The notices float under the dialog, clear of the cards.
    const float bottom = -gameObject().transform().size().y / 2;
    // For a dialog 600 high, bottom is -300 and the lane runs from -515 up to -355.
    const float from = bottom - NOTICE_FROM, to = bottom - NOTICE_TO;
    // Used below as a fraction of the lane: at 0 the wait is 0.65 * 2.2 = 1.43 s; at 0.5 it would
    // be 0.33 s, so TIP_DELAY's 0.5 s applies.
    const float lowest = TipWordTextSc::MoveAfloat(from, to, TIP_TIME);
    // The stamina notice follows a notice still low in the lane at a notice's height.
    const float wait = std::max(TIP_DELAY, (NOTICE_SPACING - lowest) * TIP_TIME);
    StrengthGOSc::Ins().changeStrenNum(1);
    // Only the notice waits; the point is already given. The lane is captured by value, so the
    // call does not need the dialog to exist any more.
    SomeUtils::WaitTimeCall(wait,
                            [from, to] { TipWordTextSc::ShowIn(STRN_TIP, TIP_TIME, from, to); });
}

void UnlockCardDlg::placeCells(size_t foodPart) {
    // The food cards in centred rows, then the item cards in centred rows of their own; an empty
    // entry's cell (its content hidden) takes no place in a row.
    const auto& cells = btnList->viewList();
    std::vector<std::vector<tv::SceneObject*>> rows;
    auto addRows = [&](size_t from, size_t to) {
        std::vector<tv::SceneObject*> shown;
        for (size_t i = from; i < to && i < cells.size(); ++i) {
            const auto* cell = dynamic_cast<CardBtnCell*>(cells[i]);
            if (cell && cell->data()) shown.push_back(&cells[i]->gameObject());
        }
        // Five shown cards make a row of three and a row of two.
        for (size_t i = 0; i < shown.size(); i += ROW_CELLS) {
            const size_t end = std::min(shown.size(), i + ROW_CELLS);
            rows.emplace_back(shown.begin() + static_cast<std::ptrdiff_t>(i),
                              shown.begin() + static_cast<std::ptrdiff_t>(end));
        }
    };
    addRows(0, foodPart);
    addRows(foodPart, cells.size());
    const float top = btnList->gameObject().transform().size().y / 2;
    for (size_t r = 0; r < rows.size(); ++r) {
        // In a list 400 high the first row's centre is at 200 - 75 = 125 and the next lies 180
        // lower, at -55.
        const float y = top - CELL_H / 2 - static_cast<float>(r) * (CELL_H + GAP_Y);
        // The middle index centres the row: three cells stand at x = -174, 0 and 174, two at -87
        // and 87.
        const float mid = (static_cast<float>(rows[r].size()) - 1) / 2;
        for (size_t c = 0; c < rows[r].size(); ++c)
            rows[r][c]->transform().localPosition(
                {(static_cast<float>(c) - mid) * (CELL_W + GAP_X), y, 0});
    }
}

// ---- registration ----

void RegisterMetaComponents(tv::ComponentRegistry& r) {
    r.Register<DiamondSc>();
    r.Register<AddDiamondDlg>();
    r.Register<AddStrenthDlg>();
    r.Register<UnlockCardDlg>();
    r.Register<TalentCell>();
    r.Register<TalentPanel>();
}
