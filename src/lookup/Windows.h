#pragma once

// The windows of the customers and lookup subsystem that other subsystems open by name.
namespace lookup {

// Registers every picker under its window name; each opening sets Dlg_Kekka = 0 first and
// builds the picker anew. Idempotent.
void registerWindows();

} // namespace lookup
