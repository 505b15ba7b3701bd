#pragma once
// The board's card views with sample data: a level run on the headless dialogs and offer screen
// whose board is drawn with real card views, for `thornvale --panel FoodCardSc` and for tests.
#include <memory>
#include <vector>

#include "rules/HeadlessDialogs.h"
#include "rules/HeadlessLevelScreen.h"
#include "rules/offers/HeadlessAddCardPanel.h"

namespace tv {
class SceneObject;
}

// A headless level screen whose board cards are FoodCardSc views from the pool.
class CardBoardScreen : public HeadlessLevelScreen {
  public:
    using HeadlessLevelScreen::HeadlessLevelScreen;

  protected:
    IFoodCardView* vwSpawnFoodCard() override;
};

// One run on a board of real card views: the design tables loaded, a record in memory (the
// player's own is not touched), level 1 entered, the deck laid out in `deck` order.
struct CardBoardRun {
    HeadlessDialogs dialogs;
    HeadlessAddCardPanel offer;
    std::unique_ptr<CardBoardScreen> screen;
    tv::SceneObject* board = nullptr;

    // Builds the board under `parent` and enters the level; the caller presses draw.
    CardBoardRun(tv::SceneObject* parent, const std::vector<int>& deck);
    ~CardBoardRun();
    CardBoardRun(const CardBoardRun&) = delete;
    CardBoardRun& operator=(const CardBoardRun&) = delete;
};

// Nine design cards that show arrows, a wand, crosses and flights: an add-near card in the
// centre among its targets, a wand and a lamp beside them.
std::vector<int> SampleBoardDeck();

void RegisterCardViewPreviews();
// The run the preview "FoodCardSc" shows (null before it is shown), and its end; call the end
// before the scene is reset.
CardBoardRun* CardViewPreviewRun();
void DisposeCardViewPreview();
