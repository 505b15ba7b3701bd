#pragma once
// A level run in memory with real cards, for the camp page's and the details' previews and tests:
// the tables loaded, a record in memory (the player's own is not touched), level 1 entered on the
// display-free level screen, a deck with several copies of some cards, cleared cards, and a
// statue and a brewing barrel in the item row.
#include <memory>
#include <vector>

#include "rules/HeadlessDialogs.h"
#include "rules/HeadlessLevelScreen.h"
#include "rules/offers/HeadlessAddCardPanel.h"

class FoodModelObj;
class ItemModelObj;

struct CampSampleRun {
    static constexpr int BARREL_CUT = 4;

    HeadlessDialogs dialogs;
    HeadlessAddCardPanel offer;
    std::unique_ptr<HeadlessLevelScreen> screen;
    ItemModelObj* statue = nullptr;
    ItemModelObj* barrel = nullptr;

    // `deck`: the run's deck (none: the sample deck); `cleared`: the cleared cards (none: the
    // sample's).
    explicit CampSampleRun(const std::vector<int>* deck = nullptr,
                           const std::vector<int>* cleared = nullptr);
    ~CampSampleRun();
    CampSampleRun(const CampSampleRun&) = delete;
    CampSampleRun& operator=(const CampSampleRun&) = delete;

    // The first food card with that icon name (0 when none).
    static int FoodId(const char* icoName);
    // A food model off the board, kept for the life of the run.
    FoodModelObj* SampleFood(int id);

    std::vector<int> sampleDeck() const;
    std::vector<int> sampleCleared() const;

  private:
    std::vector<std::unique_ptr<FoodModelObj>> foods_;
};

// Ends the run the camp previews show (call before the scene is reset).
void DisposeCampPreview();
