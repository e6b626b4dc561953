#pragma once

#include "platform/ui/PopupMenu.h"

class F_Yoyaku_Edit;
class QAction;

// The room editor's popup menu on selected nights of the reservation: change their values,
// delete them, or delete each room's nights from the selected one to the end of the stay.
class F_Yoyaku_Edit_Menu2
{
public:
    explicit F_Yoyaku_Edit_Menu2(F_Yoyaku_Edit &edit);

    ui::PopupMenu Menu2;
    QAction *Hensyu = nullptr;
    QAction *Sakujo = nullptr;
    QAction *IkkatuSakujo = nullptr;

    void popup();

    void Hensyu_Click();
    void Sakujo_Click();
    void IkkatuSakujo_Click();

private:
    F_Yoyaku_Edit &m_edit;
};
