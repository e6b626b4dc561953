#pragma once

#include "platform/ui/PopupMenu.h"

class F_Yoyaku_Edit;
class QAction;

// The room editor's popup menu on selected vacant nights: "予約追加" books them for the
// reservation with the values typed into the room-night input dialog.
class F_Yoyaku_Edit_Menu1
{
public:
    explicit F_Yoyaku_Edit_Menu1(F_Yoyaku_Edit &edit);

    ui::PopupMenu Menu1;
    QAction *tuika = nullptr;

    // Shows the menu at the cursor and runs the item chosen.
    void popup();

    void tuika_Click();

private:
    F_Yoyaku_Edit &m_edit;
};
