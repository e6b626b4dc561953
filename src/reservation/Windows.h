#pragma once

namespace reservation {

// Makes the reservation windows openable by name (app::openWindow): the reservation window and
// the bulk-move room chooser.
void registerWindows();

} // namespace reservation
