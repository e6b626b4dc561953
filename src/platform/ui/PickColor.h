#pragma once

// The one way a user picks a colour: the colour dialog captioned "カラー選択", opened over the
// calling window on `initialBgr` (white, the dialog's own default, unless the caller gives one),
// with custom colours starting afresh at every opening. Returns the confirmed colour as
// 0x00BBGGRR, nullopt when the user cancels or closes the dialog.

#include "platform/ui/Services.h"

#include <optional>

class QWidget;

namespace ui {

inline constexpr qint32 pickColorDefault = 0xFFFFFF;

inline std::optional<qint32> pickColor(QWidget *parent, qint32 initialBgr = pickColorDefault)
{
    return services().chooseColor(initialBgr, parent);
}

} // namespace ui
