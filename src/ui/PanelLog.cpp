/*
 * Joins the caller's class name and the panel's type name into set failure texts, so the managers
 * that cannot make a panel log the same wording.
 */
#include "ui/PanelLog.h"

#include <string>

#include "platform/Log.h"

namespace panellog {

void CloneMissing(std::string_view owner, std::string_view panel) {
    // Copied into strings because joining a string_view to a std::string with + does not compile
    // before C++26.
    const std::string o(owner), p(panel);
    tv::Log::Error(o +
                   "/LoadUIPanel()/‘_CanvasTransform’ Or ‘goCloneUIPrefab’==NULL!  , 方法参数 "
                   "uIPanelType=" +
                   p + "，请检查！");
    tv::Log::Error(o + "/LoadUIPanel()/ 出现不可预知错误，请检查！ 方法参数 uIPanelType=" + p +
                   " ");
}

void NoBasePanel(std::string_view owner, std::string_view panel) {
    tv::Log::Info(std::string(owner) +
                  "/LoadUIPanel()/ basePanel==null！,请先确认克隆对象上是否加载了BasePanel的子类。"
                  "参数 uIPanelType='" +
                  std::string(panel) + "' ");
}

}  // namespace panellog
