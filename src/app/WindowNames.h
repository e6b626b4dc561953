#pragma once

// The names by which windows are opened (app::openWindow, F_Main::Open_Window): one constant per
// window, so that an opener and the library that registers the window cannot spell it apart.

#include <QString>
#include <QStringView>


namespace win {

// ---- built: registered by their library's registerWindows() ----
// Sales and payments.
inline constexpr QStringView F_Yoyaku_Uriage = u"F_Yoyaku_Uriage";
inline constexpr QStringView F_Yoyaku_Uriage_Tanka = u"F_Yoyaku_Uriage_Tanka";
inline constexpr QStringView F_Yoyaku_Nyukin = u"F_Yoyaku_Nyukin";
inline constexpr QStringView F_Uriage_Nyuryoku = u"F_Uriage_Nyuryoku";
inline constexpr QStringView F_Calendar = u"F_Calendar";
inline constexpr QStringView F_Joho = u"F_Joho";
inline constexpr QStringView F_Memo = u"F_Memo";
// Room-night editing.
inline constexpr QStringView F_Ido_Select = u"F_Ido_Select";
inline constexpr QStringView F_Yoyaku_Edit = u"F_Yoyaku_Edit";
inline constexpr QStringView F_Yoyaku_Edit_Input = u"F_Yoyaku_Edit_Input";
inline constexpr QStringView F_Yoyaku_Edit2 = u"F_Yoyaku_Edit2";
inline constexpr QStringView F_Yoyaku_Tuika = u"F_Yoyaku_Tuika";
inline constexpr QStringView F_Yoyaku = u"F_Yoyaku";
inline constexpr QStringView F_Ment_Bumon = u"F_Ment_Bumon";
inline constexpr QStringView F_Ment_Tanto = u"F_Ment_Tanto";
inline constexpr QStringView F_Ment_Free = u"F_Ment_Free";
inline constexpr QStringView F_Ment_Biko = u"F_Ment_Biko";
inline constexpr QStringView F_Ment_NyukinBumon = u"F_Ment_NyukinBumon";
inline constexpr QStringView F_Ment_Kinmu = u"F_Ment_Kinmu";
inline constexpr QStringView F_Ment_Type = u"F_Ment_Type";
inline constexpr QStringView F_Ment_Heya = u"F_Ment_Heya";
inline constexpr QStringView F_Ment_Color = u"F_Ment_Color";
inline constexpr QStringView F_Ment_Hyoji = u"F_Ment_Hyoji";
inline constexpr QStringView F_Ment_Page = u"F_Ment_Page";
inline constexpr QStringView F_Ment_Nyukin = u"F_Ment_Nyukin";
inline constexpr QStringView F_Ment_Uriage = u"F_Ment_Uriage";
// Pickers.
inline constexpr QStringView F_Select_Tanto = u"F_Select_Tanto";
inline constexpr QStringView F_Select_Ken = u"F_Select_Ken";
inline constexpr QStringView F_Select_Free = u"F_Select_Free";
inline constexpr QStringView F_Select_Type = u"F_Select_Type";
inline constexpr QStringView F_Select_Heya = u"F_Select_Heya";
inline constexpr QStringView F_Select_Uriage = u"F_Select_Uriage";
inline constexpr QStringView F_Select_Nyukin = u"F_Select_Nyukin";
inline constexpr QStringView F_Select_Kubun = u"F_Select_Kubun";
inline constexpr QStringView F_Select_Hanyo = u"F_Select_Hanyo";
inline constexpr QStringView F_Select_HeyaBiko = u"F_Select_HeyaBiko";
inline constexpr QStringView F_Select_Yubin1 = u"F_Select_Yubin1";
inline constexpr QStringView F_Select_Yubin2 = u"F_Select_Yubin2";
inline constexpr QStringView F_Select_Nengo = u"F_Select_Nengo";
// Customers.
inline constexpr QStringView F_Select_Kokyaku = u"F_Select_Kokyaku";
inline constexpr QStringView F_Select_Kokyaku2 = u"F_Select_Kokyaku2";
inline constexpr QStringView F_Select_Kokyaku3 = u"F_Select_Kokyaku3";
inline constexpr QStringView F_Select_Kokyaku_Okikae = u"F_Select_Kokyaku_Okikae";
// Invoicing.
inline constexpr QStringView F_Seikyusyo = u"F_Seikyusyo";
// Reports.
inline constexpr QStringView F_Prt_Seisan = u"F_Prt_Seisan";

// ---- opened by a menu, popup or button ----
// Reservations, room nights and invoicing.
inline constexpr QStringView F_KakoData = u"F_KakoData";
// Reports.
inline constexpr QStringView F_Prt_Nitiji = u"F_Prt_Nitiji";
inline constexpr QStringView F_Prt_Syukei = u"F_Prt_Syukei";
inline constexpr QStringView F_Getuji1 = u"F_Getuji1";
inline constexpr QStringView F_Getuji2 = u"F_Getuji2";
inline constexpr QStringView F_Getuji3_NyukinNIkkei = u"F_Getuji3_NyukinNIkkei";
inline constexpr QStringView F_Getuji4_UriageNIkkei = u"F_Getuji4_UriageNIkkei";
// Opened by name only: no menu opens the monthly list (kind in Dlg_Value1).
inline constexpr QStringView F_Getuji5 = u"F_Getuji5";
inline constexpr QStringView F_Nendo_Bumon = u"F_Nendo_Bumon";
// Housekeeping.
inline constexpr QStringView F_HedDel = u"F_HedDel";
inline constexpr QStringView F_Kako_Seiri = u"F_Kako_Seiri";
// Opened by name only: no menu or window opens the month consistency check.
inline constexpr QStringView F_SeigoSei = u"F_SeigoSei";

} // namespace win
