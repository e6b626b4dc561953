#pragma once

#include <optional>

// tab.txt: the chart tab shown at the last exit.
namespace TabTxt {

void Tab_Txt_Save(int tabIndex);
// The tab to show, or nullopt when the file is missing or unreadable (the tab then stays).
std::optional<int> Tab_Txt_Load();

} // namespace TabTxt
