/*
 * Keeps a list of named previews and shows one of them on a newly loaded UI scene. TakeFlag lifts
 * the name out of the command line, Show looks it up, loads the scene, puts the backdrop into the
 * normal layer and runs the stored function on top. Previews must be registered before Show is
 * called, since the list is searched at that moment. A small component on the backdrop keeps its
 * caption and the open dialogs from being visible together.
 */
#include "ui/PanelPreviews.h"

#include <algorithm>

#include "platform/engine/core/Scene.h"
#include "platform/engine/core/ViewTemplate.h"
#include "platform/engine/core/ui/Layout.h"
#include "platform/engine/core/ui/Text.h"
#include "ui/TipDadDlg.h"
#include "ui/TipWordTextSc.h"
#include "ui/UIMgr.h"
#include "ui/UIScene.h"
#include "ui/YListSc.h"

namespace {

// Built at the first call, so Add works however early it runs. Find returns pointers into this
// vector, so a later Add can overwrite the entry or move it elsewhere.
std::vector<PanelPreview>& Registry() {
    static std::vector<PanelPreview> r;
    return r;
}

constexpr const char* kBackdrop = "Ferrox/Prefab/Samples/Backdrop";

// Hides the backdrop's caption while a dialog is open: a dialog's preview looks as in the game.
class PreviewCaptionSc : public tv::Component {
    TV_COMPONENT(PreviewCaptionSc)
  public:
    // Repeated at each LateUpdate, so the caption returns once the last dialog is hidden.
    void LateUpdate() override { Refresh(gameObject()); }
    static void Refresh(tv::SceneObject& backdrop) {
        tv::SceneObject* caption = backdrop.Find("note");
        tv::SceneObject* dialogs = UIMgr::Ins().dialogUI.get();
        if (!caption || !dialogs) return;
        // Only active direct children of the dialog layer count; a closed dialog left there
        // inactive does not hide the caption.
        bool dialogOpen = false;
        for (size_t i = 0; i < dialogs->childCount() && !dialogOpen; ++i)
            dialogOpen = dialogs->GetChild(i)->activeSelf();
        // Caption and dialog should have opposite states. Equal flags mean they are out of step,
        // so SetActive is called only on a change.
        if (caption->activeSelf() == dialogOpen) caption->SetActive(!dialogOpen);
    }
};
constexpr const char* kStarList = "Ferrox/Prefab/Samples/StarListSample";

struct SampleLevel {
    std::string name;
    std::string note;
    int stars;
};

void ShowStarList() {
    tv::SceneObject* sample = tv::ViewTemplate::Instantiate(kStarList, UIMgr::Ins().NormalTf.get());
    auto* list = sample->Find("list")->GetComponent<YListSc>();
    list->onInit([](YCellParSc* c) {
        // The cast throws std::bad_any_cast unless the cell holds exactly a SampleLevel, so this
        // type must match the element type of the vector given to Init below.
        const auto& e = std::any_cast<const SampleLevel&>(c->getDataObj());
        tv::SceneObject& cell = c->gameObject();
        if (auto* t = cell.Find("nameTxt")->GetComponent<tv::Text>()) t->text(e.name);
        if (auto* t = cell.Find("noteTxt")->GetComponent<tv::Text>()) t->text(e.note);
        cell.Find("stars")->GetComponent<StarListSc>()->setStarNum(e.stars);
    });
    list->Init(std::vector<SampleLevel>{{"第1关 林间空地", "坚持3周", 1},
                                        {"第2关 溪边营地", "坚持5周", 2},
                                        {"第3关 荆棘谷口", "坚持7周", 3},
                                        {"第4关 雾中沼泽", "坚持9周", 0},
                                        {"第5关 寒风山脊", "坚持12周", 5}});
    tv::RebuildLayouts(*sample);
}

}  // namespace

void PanelPreviews::Add(std::string name, std::string about, std::function<void()> show) {
    auto& r = Registry();
    // The search has to come before the move on the next line, which empties `name`. The iterator
    // stays valid because nothing is inserted in between.
    auto it = std::find_if(r.begin(), r.end(), [&](const auto& p) { return p.name == name; });
    PanelPreview p{std::move(name), std::move(about), std::move(show)};
    if (it != r.end())
        *it = std::move(p);
    else
        r.push_back(std::move(p));
}

const PanelPreview* PanelPreviews::Find(std::string_view name) {
    for (const auto& p : Registry())
        if (p.name == name) return &p;
    return nullptr;
}

const std::vector<PanelPreview>& PanelPreviews::All() {
    return Registry();
}

bool PanelPreviews::Show(std::string_view name, std::string& error) {
    const PanelPreview* p = Find(name);
    if (!p) {
        // "--panel list" comes through here too: as no preview has that name, the listing is
        // returned as the error text and the result is false.
        error = name == "list" ? std::string("panel previews:")
                               : "no panel preview \"" + std::string(name) + "\"; there are:";
        for (const auto& e : Registry()) error += "\n  " + e.name + "  " + e.about;
        return false;
    }
    UIScene::Load();
    RunNotice::sink(&TipWordNoticeSink::Ins());  // notices float over the preview, as in the game
    tv::SceneObject* backdrop =
        tv::ViewTemplate::Instantiate(kBackdrop, UIMgr::Ins().NormalTf.get());
    if (backdrop) backdrop->AddComponent<PreviewCaptionSc>();
    p->show();
    // Sets the caption at once for a dialog the preview has just opened, without waiting for the
    // first LateUpdate.
    if (backdrop) PreviewCaptionSc::Refresh(*backdrop);
    return true;
}

bool PanelPreviews::TakeFlag(int argc, char** argv, std::vector<char*>& rest, std::string& name,
                             std::string& error) {
    rest.clear();
    for (int i = 0; i < argc; ++i) {
        // The argument after the flag is taken as the name whatever it looks like, and neither
        // reaches `rest`. With "--panel A --panel B" the later name, B, wins.
        if (i > 0 && std::string_view(argv[i]) == "--panel") {
            if (i + 1 >= argc) {
                error = "--panel needs a value";
                return false;
            }
            name = argv[++i];
            continue;
        }
        rest.push_back(argv[i]);
    }
    return true;
}

const char* PanelPreviews::Usage() {
    return "  --panel NAME      show one panel alone with sample data (--panel list: the names)\n";
}

void RegisterUIPanelPreviews() {
    PanelPreviews::Add("TipDlg", "the message dialog with one button", [] {
        UIMgr::GU<TipDlg>()->PopUp("提示", "当前还有未完成的难度挑战，不可修改天赋！", std::nullopt,
                                   false);
    });
    PanelPreviews::Add("TipDlgConfirm", "the message dialog asking to confirm", [] {
        UIMgr::GU<TipDlg>()->PopUp("重置天赋", "是否重置所有天赋，并返还所有钻石？", std::nullopt,
                                   true);
    });
    PanelPreviews::Add("StarList", "a list whose cells hold a row of stars", ShowStarList);
    PanelPreviews::Add("TipWordText", "the floating notice",
                       [] { TipWordTextSc::Show("今日广告次数达上限", 2.2f); });
}
