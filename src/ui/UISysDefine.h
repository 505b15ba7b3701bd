#pragma once
// Fixed names of the UI framework, the enumerations of the enum-keyed panel manager, a panel's
// UIType and the rows of its panel-path table.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class UISysDefine {
  public:
    static constexpr const char* SYS_CANVAS_NODE_NAME = "Canvas";
    static constexpr const char* SYS_CANVAS_UICAMERA_NODE_NAME = "MainUICamera";
    static constexpr const char* SYS_CANVAS_UIMASK_NODE_NAME = "UIMaskPanel";
    static constexpr const char* SYS_CANVAS_NORMAL_NODE_NAME = "UINormal";
    static constexpr const char* SYS_CANVAS_FIXED_NODE_NAME = "UIFixed";
    static constexpr const char* SYS_CANVAS_POPUP_NODE_NAME = "UIPopUp";
    static constexpr const char* UI_JSON_PATH = "Ferrox/JsonCfg/UIPanelType";
};

enum class UIFormsType : int32_t { Normal = 0, Fixed = 1, PopUp = 2 };
enum class UIFormsShowMode : int32_t { Normal = 0, ReverseChange = 1, HideOther = 2 };
enum class UIFormsLucenyType : int32_t {
    Lucency = 0,
    Translucence = 1,
    ImPenetrable = 2,
    Pentrate = 3
};
enum class UIPanelType : int32_t { GamePanel = 0, StartPage = 1 };

// The member name of a panel type ("StartPage"), and back; nullopt for a name that is no member.
const char* UIPanelTypeName(UIPanelType t);
std::optional<UIPanelType> ParseUIPanelType(std::string_view name);

// How the enum-keyed manager treats a panel.
class UIType {
  public:
    bool IsClearReverseChange = false;
    UIFormsType uiFormsType = UIFormsType::Normal;
    UIFormsShowMode uiFormsShowMode = UIFormsShowMode::Normal;
    UIFormsLucenyType uiFormsLucencyType = UIFormsLucenyType::Lucency;
};

// A row of the panel-path table.
struct UIPanelInfo {
    std::string PanelType;
    std::string Path;
    template <class V>
    void VisitFields(V& v) {
        v("PanelType", PanelType);
        v("Path", Path);
    }
};
