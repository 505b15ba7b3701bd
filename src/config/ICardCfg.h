#pragma once
// The common interface of food and item card definitions.
#include <memory>
#include <string>
#include <vector>

class CardModel;

class FoodCardCfgObj;
class ItemCardCfgObj;

class ICardCfg {
  public:
    virtual ~ICardCfg() = default;
    // The definition as a food or item card; null when it is not one (cheaper than a cast).
    virtual const FoodCardCfgObj* asFood() const { return nullptr; }
    virtual const ItemCardCfgObj* asItem() const { return nullptr; }

    // Derived fields, filled by the text step (ICardCfgExten::InitCard); read and written freely.
    std::vector<int> tipCardIds;
    std::vector<int> effTargetArr;             // effTarget as integers; empty when not all are
    std::vector<std::string> effTargetStrArr;  // effTarget as texts, only when not all are integers
    std::vector<std::string> tipKeyWords;
    std::vector<std::shared_ptr<CardModel>> tipCardMdls;  // not filled by the configuration
    std::vector<const ICardCfg*> tipCardCfgs;  // cards that colorTip names by icon, each once
    bool locked = false;

    // The row's fields.
    virtual const std::string& effTargetCfg() const = 0;
    virtual const std::string& colorTipCfg() const = 0;
    virtual const std::string& TipTxt() const = 0;
    virtual void TipTxt(std::string value) = 0;
    virtual const std::string& nameCfg() const = 0;
    virtual const std::string& iconNameCfg() const = 0;
    virtual int idCfg() const = 0;
    virtual const std::string& introTipCfg() const = 0;
    virtual int starNumCfg() const = 0;
    virtual float talProbilityCfg() const = 0;

  protected:
    ICardCfg() = default;
    ICardCfg(const ICardCfg&) = default;
    ICardCfg& operator=(const ICardCfg&) = default;
};

// The text step of card definitions.
class ICardCfgExten {
  public:
    // Parses the targets and finishes the card text. Throws std::runtime_error naming the card
    // when Tip does not fit colorTip.
    // `allCards` is the card list of the tables being loaded (CfgMgr::allCards).
    static void InitCard(ICardCfg& card, const std::vector<ICardCfg*>& allCards);
    // Adds the first card of `allCards` with this icon name to tipCardCfgs, once.
    static void makeTipList(ICardCfg& card, const std::string& iconName,
                            const std::vector<ICardCfg*>& allCards);
};
