/*
 * Converts panel types to names and back, using the same switch for both directions.
 */
#include "ui/UISysDefine.h"

const char* UIPanelTypeName(UIPanelType t) {
    switch (t) {
        case UIPanelType::GamePanel:
            return "GamePanel";
        case UIPanelType::StartPage:
            return "StartPage";
    }
    return "";
}

std::optional<UIPanelType> ParseUIPanelType(std::string_view name) {
    // A new enum member must join this list too, or its name parses to nullopt.
    for (UIPanelType t : {UIPanelType::GamePanel, UIPanelType::StartPage})
        if (name == UIPanelTypeName(t)) return t;
    return std::nullopt;
}
