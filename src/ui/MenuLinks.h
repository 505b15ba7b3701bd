#pragma once
// Where the menus lead to screens of their own kind elsewhere in the UI: the talent screen and the
// stamina dialog.
struct MenuLinks {
    // The talent screen slides in.
    static void OpenTalent();
    // The stamina dialog opens (no data).
    static void OpenStaminaDlg();
};
