#pragma once

// The one way a user picks a colour: the colour dialog captioned "カラー選択", opened over the
// calling window on black, never on the colour the caller shows, with custom colours starting
// afresh at every opening. Returns the confirmed colour as 0x00BBGGRR, nullopt when the user
// cancels or closes the dialog.

#include "platform/ui/Services.h"

#include <optional>

class QWidget;

namespace ui {

inline constexpr qint32 pickColorStart = 0; // black

inline std::optional<qint32> pickColor(QWidget *parent)
{
    return services().chooseColor(pickColorStart, parent);
}

} // namespace ui
