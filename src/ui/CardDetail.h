#pragma once
// Card details: the pooled dialogs that show one card large (stars, name, icon, rule text with
// inline icons, introduction, the cards its text names and an explanation of each keyword), the
// item detail's use button (praying at a statue, pouring out the brewing barrel), and the card
// cells of lists whose tap opens a detail, so details nest.
//
// A detail keeps no pointer to the card model it was opened with beyond what it can check: the
// definition (tables live for the run of the program) and, for an item of the run's row, the
// item, which is looked up again in the row before it is used.
#include <any>
#include <memory>
#include <string>

#include "level_screen/CardViewSc.h"
#include "ui/PoolPanel.h"
#include "ui/YListSc.h"

namespace tv {
class Text;
class Image;
}  // namespace tv
class CardModel;
class ICardCfg;
class FoodCardCfgObj;
class ItemModelObj;
class StarListSc;
class TextPro;

// The line naming the food a card yields each time it settles; empty for a card that yields
// nothing by itself (it shows only its effect line).
std::string FoodAddLine(const FoodCardCfgObj& cfg);

// A card picture that also holds a row of stars ("starList").
class DetailCrdVwSc : public CardViewSc {
    TV_COMPONENT(DetailCrdVwSc)
  public:
    DetailCrdVwSc() = default;
    DetailCrdVwSc(const DetailCrdVwSc& o) : CardViewSc(o) {}
    StarListSc* starList = nullptr;
    // Frame of the definition's kind, name, icon and stars.
    void Show(const ICardCfg& cfg);

  protected:
    void Awake() override;
};

// The base of the two detail dialogs. Each OpenDetail spawns a dialog of its own from the pool;
// closing returns it there.
class DetailDadPanel : public PoolPanel {
    TV_COMPONENT_ABSTRACT(DetailDadPanel)
  public:
    static constexpr const char* ICON_DIR = "Img/ico/";
    static constexpr const char* KEY_WORD_FORMAT = "<b><color={0}>{1}</color></b>\n{2}";

    // Opens the detail of `cm`: an ItemDetailPanel for an item model, else a FoodDetailPanel.
    // Null when `cm` has no definition or the pool has no dialog.
    static DetailDadPanel* OpenDetail(CardModel* cm);
    // The text of a keyword cell: the keyword in its colour, then its explanation (none for a
    // word that is no keyword).
    static std::string KeyWordText(const std::string& keyWord);

    using DialogPanel::PopUp;
    // `obj` holds the CardModel* to show.
    void PopUp(std::any obj) override;
    void OnEnter() override;
    // The base exit, then back to the pool.
    void OnExit() override;

    const ICardCfg* iCardCfg = nullptr;
    tv::Weak<tv::SceneObject> card;
    tv::Text* nameText = nullptr;
    tv::Image* img = nullptr;
    TextPro* tipTxt = nullptr;
    StarListSc* starList = nullptr;
    tv::Text* tipNum = nullptr;
    tv::Text* introTip = nullptr;
    YListSc* btnList = nullptr;
    YListSc* keyWordList = nullptr;

  protected:
    DetailDadPanel() = default;
    DetailDadPanel(const DetailDadPanel& o) : PoolPanel(o) {}
    void Awake() override;
    // Sets a rich-text label; the tags are turned into icons once the label is shown.
    static void SetRich(TextPro* label, const std::string& text);

  private:
    tv::Vec3 keyWordListAt_;
};

class FoodDetailPanel : public DetailDadPanel {
    TV_COMPONENT(FoodDetailPanel)
  public:
    static constexpr const char* FOOD_ADD_TIP = "每次获取{0}份[food]";
    FoodDetailPanel() = default;
    FoodDetailPanel(const FoodDetailPanel& o) : DetailDadPanel(o) {}

    using DetailDadPanel::PopUp;
    void PopUp(std::any obj) override;

    TextPro* foodAddTxt = nullptr;
    const FoodCardCfgObj* cfg = nullptr;

  protected:
    void Awake() override;
};

class ItemDetailPanel : public DetailDadPanel {
    TV_COMPONENT(ItemDetailPanel)
  public:
    static constexpr const char* PRAY_TXT = "祈 祷";
    static constexpr const char* POUR_TXT = "倒 酒";
    static constexpr const char* NOT_OWNED_TIP = "还未拥有该卡";
    static constexpr const char* CLEAR_TITLE = "提示";
    static constexpr const char* CLEAR_ASK = "是否消除这张卡?";
    static constexpr float NOTICE_TIME = 2.2f;
    // Over a barrel's pour button: what it holds and what pouring gives.
    static constexpr const char* HOLD_TXT = "已酿{0}份，倒出可得{1}份[food]";

    ItemDetailPanel() = default;
    ItemDetailPanel(const ItemDetailPanel& o) : DetailDadPanel(o) {}

    using DetailDadPanel::PopUp;
    void PopUp(std::any obj) override;

    tv::Weak<tv::SceneObject> clearBtn;
    tv::Text* clearTxt = nullptr;
    // The item shown when it is in the run's row; null for an item shown from a list or offer.
    ItemModelObj* itemModel() const;

  protected:
    void Awake() override;
    void OnDisable() override;
    void OnBtnClick() override;

  private:
    enum class Use { None, Pray, Pour };
    void onItemClear();
    void placeButtons();

    Use use_ = Use::None;
    ItemModelObj* rowItem_ = nullptr;  // compared with the row, not dereferenced before
    int itemId_ = 0;
    tv::Weak<tv::SceneObject> closeBtn_, holdTxt_;
};

// A cell of a list of card definitions (the cards a detail's text names, the unlock dialog): a
// card picture whose tap opens the card's detail. The cell object carries FoodCardSc and
// ItemCrdViewSc over one set of card children; the definition's kind picks the one drawn. A
// null entry hides the cell's children.
class CardBtnCell : public YCellSc<const ICardCfg*> {
    TV_COMPONENT_NOCOPY(CardBtnCell)
  public:
    CardBtnCell();
    ~CardBtnCell() override;
    void Init(const std::any& obj, YListSc* _list) override;
    // The click bounce, then the detail of the cell's card.
    void OnClk() override;
    CardModel* model() const { return model_.get(); }

  protected:
    // Draws `c`; `reset` puts the picture back to its rest look first.
    void show(const ICardCfg* c, bool reset);

  private:
    std::unique_ptr<CardModel> model_;
};

// The same for food definitions, without the reset and without the empty case.
class FoodCardBtnCell : public CardBtnCell {
    TV_COMPONENT_NOCOPY(FoodCardBtnCell)
  public:
    FoodCardBtnCell() = default;
    void Init(const std::any& obj, YListSc* _list) override;
    const FoodCardCfgObj* cfg = nullptr;
};

// A food card block of a template: stars, name, icon, the food it yields and its rule text.
class FdCdDetailSc : public tv::Component {
    TV_COMPONENT(FdCdDetailSc)
  public:
    FdCdDetailSc() = default;
    FdCdDetailSc(const FdCdDetailSc& o) : tv::Component(o) {}
    void Init(const FoodCardCfgObj* _cfg);

    tv::Text* nameText = nullptr;
    tv::Image* img = nullptr;
    TextPro* tipTxt = nullptr;
    TextPro* foodAddTxt = nullptr;
    StarListSc* starList = nullptr;
    const FoodCardCfgObj* cfg = nullptr;

  protected:
    void Awake() override;
};

namespace tv {
class ComponentRegistry;
}
// The detail dialogs, card cells and blocks, by name, for view templates.
void RegisterCardDetailComponents(tv::ComponentRegistry& r);
