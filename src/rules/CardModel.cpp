/*
 * Carries a card's yield to the level screen, through the view's settle tip or directly when the
 * yield is 0 or no view is bound.
 */
#include "rules/CardModel.h"

#include "rules/LevelScreenLogic.h"

void CardModel::InitCard(int /*cfgId*/, ICardModelView* v) {
    lp = LevelScreenLogic::ins();
    if (v) {
        view = v;
        view->Init(this);
    }
}

void CardModel::Settle() {
    if (_totalAddFood != 0 && view)
        view->SettleView();
    else
        AddToLvLFood();
}

void CardModel::AddToLvLFood() {
    if (lp) lp->AddFood(_totalAddFood);
    // Zeroed so that a second settle adds nothing.
    _totalAddFood = 0;
}

void CardModel::Kill() {
    if (view) view->KillCard();
}

void CardModel::WaitToSettle() {
    if (lp) lp->WaitToSettle(this);
}
