#pragma once

namespace invoice {

// Registers the invoice window by name (F_Seikyusyo).
void registerWindows();

} // namespace invoice
