#pragma once
// The level list: every passed level and the next one, in Id order, rebuilt at each opening and
// scrolled to its end, the newest level.
// Each cell shows "难度-N" with its status and, for passed levels, the green badge; a cell opens
// the level detail.
#include <string>
#include <vector>

#include "ui/SlidePanel.h"
#include "ui/YListSc.h"

class LvlCfgObj;
namespace tv {
class Text;
}

class LevelChoosePanel : public SlidePanel {
    TV_COMPONENT(LevelChoosePanel)
  public:
    static constexpr const char* LIST_PATH = "Scroll View/Viewport/Content";

    LevelChoosePanel() = default;

    YListSc* list = nullptr;
    // The levels shown (rows of the level table).
    std::vector<const LvlCfgObj*> dList;

    void PopUp() override;

  protected:
    LevelChoosePanel(const LevelChoosePanel& o) : SlidePanel(o) {}
    void Awake() override;
    // The slide-out for "CloseBtn", then the start screen.
    void OnBtnClick() override;
};

class ChooseCellSc : public YCellSc<const LvlCfgObj*> {
    TV_COMPONENT(ChooseCellSc)
  public:
    ChooseCellSc() = default;

    tv::Text* txt = nullptr;
    tv::SceneObject* greenPassBtn = nullptr;

    void Init(const std::any& obj, YListSc* _list) override;
    // The list's handling and the bounce, then the level detail.
    void OnClk() override;

    // A filled cell is named after its level ("lvl3"), so scripts and tests can reach it by path.
    static std::string CellName(int id) { return "lvl" + std::to_string(id); }
    // The cell's text for a level: "难度-{Id}\n\n" and the status from the save record.
    static std::string CellTxt(const LvlCfgObj& lvl);

  protected:
    ChooseCellSc(const ChooseCellSc& o) : YCellSc<const LvlCfgObj*>(o) {}
    void Awake() override;
};
