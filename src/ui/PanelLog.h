#pragma once
// The fixed log lines of the panel managers when a panel cannot be made; `owner` is the manager's
// class name, written in front.
#include <string_view>

namespace panellog {
// Two error lines: the canvas or the clone is missing.
void CloneMissing(std::string_view owner, std::string_view panel);
// One information line: the clone carries no BasePanel.
void NoBasePanel(std::string_view owner, std::string_view panel);
}  // namespace panellog
