#pragma once

namespace startup {

// Registers the windows of every library of the program, so that any of them can open any other
// by name. Each library lists its own windows in its registerWindows().
void registerWindows();

} // namespace startup
