#pragma once

// The master maintenance windows and the per-PC chart settings windows, opened by name.

#include "masters/MasterFrame.h"

namespace masters {

// The list windows of the masters, each described for the shared frame. Descriptions read the
// globals that choose a variant (Dlg_Value1 for the free items, Prt_Syubetu for payment
// departments and item categories) when they are made, i.e. when the window opens.
ListDesc bumonList();       // F_Ment_Bumon
ListDesc tantoList();       // F_Ment_Tanto
ListDesc freeList();        // F_Ment_Free
ListDesc bikoList();        // F_Ment_Biko
ListDesc nyukinBumonList(); // F_Ment_NyukinBumon
ListDesc kinmuList();       // F_Ment_Kinmu
ListDesc typeList();        // F_Ment_Type
ListDesc heyaList();        // F_Ment_Heya
ListDesc nyukinList();      // F_Ment_Nyukin
ListDesc uriageList();      // F_Ment_Uriage

// The detail windows that are nothing but texts and checks.
DetailDesc bumonDetail();       // F_Ment_Bumon2
DetailDesc tantoDetail();       // F_Ment_Tanto2
DetailDesc freeDetail();        // F_Ment_Free2
DetailDesc bikoDetail();        // F_Ment_Biko2
DetailDesc nyukinBumonDetail(); // F_Ment_NyukinBumon2

// Makes every window of this library openable by name.
void registerWindows();

} // namespace masters
