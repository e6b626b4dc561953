#pragma once

// Pure text, number and date helpers shared by every window and data procedure.
// No widgets and no QLocale: results never depend on the machine's language settings.
// The one header callers include; its sections are built in Text.cpp (values as text),
// Formats.cpp (numbers and formatAs), Cp932.cpp (byte measures and conversion) and Dates.cpp.

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

#include <optional>
#include <stdexcept>

namespace txt {

// A whole number that does not fit its 32-bit destination: thrown instead of wrapping, so the
// value is never stored cut short; guard() reports it.
class Overflow : public std::runtime_error
{
public:
    Overflow();
};

// a + b; throws Overflow past 64 bits instead of wrapping. Every running total of amounts and
// quantities is taken through it.
qint64 addChecked(qint64 a, qint64 b);

// ---- Values as text -------------------------------------------------------------------------

// Text of any value with outer U+0020 blanks removed; null or invalid gives "" (never a null
// QString). Numbers give their plain text ("12", "1.5"), dates "yyyy/mm/dd".
QString nullTrim(const QVariant &v);
// The same for a text, without a QVariant: outer U+0020 blanks removed, never a null QString.
QString nullTrim(const QString &s);

// A number read leniently from text: blanks (space, tab, line feed) are skipped anywhere, an
// optional sign first, then digits, one '.', an optional exponent (E or D, sign, digits); reading
// stops at the first other character. "" gives 0; full-width digits are not digits. Throws
// Overflow past a double.
double val(QStringView s);

// Nearest whole number, halves to even (2.5 → 2, 3.5 → 4, −2.5 → −2); Overflow outside 32 bits.
qint32 roundHalfEven(double x);

// Whole number of val("0" + nullTrim(s)): the text's own sign is never read ("-5" → 0).
qint32 valLong(QStringView s);

// Whole number of val(s) with the sign read ("-5" → −5), for amounts.
qint32 valSigned(QStringView s);

// A whole number read strictly, as typed into a box: outer blanks allowed; half- or full-width
// digits, with digit-group commas (half- or full-width) only between groups of three
// ("1,000", "１，０００"); a leading minus (half- or full-width) only when `allowMinus`.
// nullopt for empty text, anything else ("12.5", "1,00", "-5" without allowMinus) and numbers
// past 32 bits.
std::optional<qint32> parseWhole(QStringView s, bool allowMinus);

// A whole number as text with a leading blank for non-negative numbers (" 5", " 0", "-5").
QString str(qint64 n);

// True when s holds nothing but the half-width digits 0-9; empty text gives true.
bool sujiCheck(QStringView s);

// ---- cp932 byte measures --------------------------------------------------------------------
// Counts follow glibc's CP932 table: ASCII and half-width katakana take one byte, full-width
// characters two. Characters cp932 lacks (and every non-BMP character) count one byte, the "?"
// they would become.

int lenByte(QStringView s);

// Cuts by byte count. A double-byte character cut in two keeps only the byte inside the range:
// a lone lead byte is dropped, a lone trail byte 0x40-0x7E reads as that ASCII character and any
// other lone trail byte is dropped. Negative counts throw std::invalid_argument.
QString leftByte(QStringView s, int n);
QString rightByte(QStringView s, int n);

// Whole-text conversions, for files kept in cp932 (logs, printer settings). Characters cp932
// lacks become '?'. Decoding drops a lead byte left alone at the end and reads other undecodable
// bytes as U+FFFD.
QByteArray toCp932(QStringView s);
QString fromCp932(QByteArrayView bytes);

// Splits text at CR LF, CR or LF. A last line without its end still counts; the empty text after
// a final line end does not.
QStringList splitLines(const QString &text);

bool cp932Representable(QChar c);

// Folds the JIS forms that Linux input methods and pasted text bring (wave dash U+301C, minus
// U+2212, …) to the forms cp932 data holds (U+FF5E, U+FF0D, …), so stored text keeps matching.
QString foldJisForms(QString s);

// ---- Format ---------------------------------------------------------------------------------

// A value formatted by one of the format codes the system uses.
// Numbers: "0" … "000000" (zero-padded, minus first: −5 "00" → "-05"), "#,##0", "#,##0.0",
// "#,##0.00", "0.00"; halves round away from zero. Numeric text formats as its number, other
// text passes unchanged, null or "" gives "".
// Dates (QDate, QDateTime or date text): tokens yyyy yy mm m dd d hh h nn n ss s aaa aaaa, all
// else literal ("yy年mm月dd日 (aaa)"); mm is the month, nn the minutes.
QString formatAs(const QVariant &v, QStringView code);

// ---- Dates ----------------------------------------------------------------------------------

// "yyyy/mm/dd", loose "yyyy/m/d", and "yy/mm/dd" (two-digit years are 20yy). Outer blanks are
// allowed; anything else, or a date that does not exist, gives nullopt.
std::optional<QDate> parseDate(QStringView s);

// A date as above, optionally followed by a blank and "h:mm" or "h:mm:ss".
std::optional<QDateTime> parseDateTime(QStringView s);

// "yyyy/mm/dd": the stored form, whose text order is date order.
QString ymd(QDate d);

// "mm/dd": the month and day of a date, as the lists show a stay's dates.
QString md(QDate d);
// The same of a stored date text (parseDate) `days` days on; a null QString for an empty or
// unreadable date.
QString md(QStringView date, qint64 days = 0);

// ---- Birth dates ----------------------------------------------------------------------------
// A birth date typed in three boxes: year, month and day, each of digits only (outer blanks
// allowed). The year runs from 1900 to `thisYear`; month and day take one or two digits.

// The year as a number when it is a birth year, else nullopt ("1899", "", "19a0").
std::optional<int> birthYear(QStringView year, int thisYear);

// The date the three boxes give, or nullopt when any box is not a number of its kind or the
// date does not exist (1970/02/30).
std::optional<QDate> birthDate(QStringView year, QStringView month, QStringView day, int thisYear);

// Japanese era of a date: 明治 before 1912-07-30, then 大正, 昭和 from 1926-12-25, 平成 from
// 1989-01-08, 令和 from 2019-05-01. The era year counts from 1 (never 元).
struct EraYear
{
    QString name;
    int year = 0;
};

// nullopt for an invalid date or one before 明治 1 (1868).
std::optional<EraYear> eraYear(QDate d);

// "昭和 50年": full name, one blank, the era year in two digits, "年"; "" without an era.
QString eraText(QDate d);

} // namespace txt
