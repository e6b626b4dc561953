#pragma once

namespace sales {

// Registers the windows of this library: the sales-line dialog, the base-price dialog of a
// package part, the payment-line dialog and the day list of sales-only entries.
void registerWindows();

} // namespace sales
