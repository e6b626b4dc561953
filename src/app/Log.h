#pragma once

// Module1's file services: the two text logs of the terminal, the invoice settings read from
// printer.txt, and the date of the last archiving run kept in kelvane_s.imp.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace Module1 {

// ---- Text logs ------------------------------------------------------------------------------
// Two append-only logs in the folder "log" of the data folder, named Log_Prefix + "LOGA.TXT" /
// "LOGB.TXT". Lines are cp932 text ended by CR LF and start with the clock's time
// "yyyy/mm/dd hh:nn" and a comma. Nothing is written unless Log_Flag is 1. A log write never stops
// the program: the folder is made when missing, and a line that cannot be written is dropped.

// The file-name prefix fixed at start-up: the terminal code as "00", then "A", "B" or "C" for
// days 1-10, 11-20 and 21-31 of `day`, then "yyyymm" ("03C200902").
QString logPrefixFor(qint32 terminalCode, const QDate &day);

// The line as written, without its CR LF: time, ",", text.
QString logLine(const QDateTime &at, const QString &text);

// Appends time + "," + msg to the LOGA file.
void LogA_Put(const QString &msg);

// Appends time + "," + a + "," + b to the LOGB file.
void LogB_Put(const QString &a, const QString &b);

// The one place a failure that the program goes on after (or stops on) is written down: always
// to stderr as "kelvane2: where: why", and as a LOGA line "ERROR,where: why" when logging is on
// and the log file is known (the data folder and the prefix are set late in the start-up).
// Never throws.
void Error_Put(const QString &where, const QString &why) noexcept;

// Sends Qt's warnings and critical messages (the platform layer's own reports among them)
// through Error_Put for the rest of the run; debug and info messages go where they went.
void Route_Qt_Messages();

// ---- printer.txt ----------------------------------------------------------------------------

// Reads "printer.txt" (current directory; cp932; CR LF, CR or LF line ends) as pairs of a key
// line and a value line, and sets Printer_Dialog ("ダイアログ"), Printer_Footer ("フッタ高さ"),
// Printer_Cin_Left ("チェックイン:LEFT") and Printer_Gokei_Top ("合計欄:TOP") to the Val_Long of
// the value line. A key matches only as the whole line; any other line is passed over alone. A
// key that is missing, that ends the file without a value line, or whose value does not fit its
// global leaves the global as it was; so does a missing file.
void Printer_Txt_Read();

// ---- Archive date ---------------------------------------------------------------------------

// Loads Zenkai_SeiriBi from 前回整理日 of Q_前回 in kelvane_s.imp, as stored. A missing row or an
// empty field leaves it as it was. Opening the file or the query is not guarded.
void Zenkai_Get();

// Stores `d` as 前回整理日, adding the row when there is none, and sets Zenkai_SeiriBi = d in
// every case. False when the row could not be written; a field that cannot take its value throws
// db::Error.
bool Zenkai_Put(const QString &d);

} // namespace Module1
