#include "ui/MenuLinks.h"

#include "platform/Log.h"

// The talent screen and the stamina dialog are not part of this build yet: the press is logged.
void MenuLinks::OpenTalent() {
    tv::Log::Info("面板为空！！");
}

void MenuLinks::OpenStaminaDlg() {
    tv::Log::Info("面板为空！！");
}
