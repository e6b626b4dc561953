#pragma once

// The windows of the customers and lookup subsystem that other subsystems open by name.
namespace lookup {

// Registers every picker and customer window and the date picker under its window name; each
// opening sets Dlg_Kekka = 0 first and builds the window anew. Idempotent.
void registerWindows();

} // namespace lookup
