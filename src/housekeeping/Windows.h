#pragma once

namespace housekeeping {

// Registers the housekeeping windows by name.
void registerWindows();

} // namespace housekeeping
