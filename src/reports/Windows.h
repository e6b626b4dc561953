#pragma once

namespace reports {

// Registers the report windows by name (F_Prt_Seisan).
void registerWindows();

} // namespace reports
