#pragma once

namespace chart {

// Makes the chart's windows openable by name (app::openWindow): the memo window.
void registerWindows();

} // namespace chart
