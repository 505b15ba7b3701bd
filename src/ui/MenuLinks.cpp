/*
 * Gets each target through UIMgr::GU and opens it, or does nothing when that gives null.
 */
#include "ui/MenuLinks.h"

#include <any>

#include "ui/RewardDlgs.h"
#include "ui/TalentPanel.h"
#include "ui/UIMgr.h"

void MenuLinks::OpenTalent() {
    if (TalentPanel* p = UIMgr::GU<TalentPanel>()) p->PopUp();
}

void MenuLinks::OpenStaminaDlg() {
    if (AddStrenthDlg* d = UIMgr::GU<AddStrenthDlg>()) d->PopUp(std::any{});
}
