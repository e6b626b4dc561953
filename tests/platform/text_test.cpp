/*
 * Table-driven Google Test cases fix the behaviour of the txt text helpers and the BGR colour
 * conversions. Each test fills an array of inputs and expected results, loops over it under
 * SCOPED_TRACE so a failure names the input, and compares the helper's answer. The groups cover
 * reading numbers from loose text, rounding half to even with overflow raised as txt::Overflow,
 * turning any QVariant into trimmed text, and formatting numbers and dates by picture codes. They
 * also cover parsing stored date texts and era years, counting and cutting text by cp932 bytes,
 * folding JIS code points to their stored forms, converting stored BGR integers and splitting text
 * into lines. No test shares state with another; the one helper, show, only makes QStrings
 * printable in traces.
 */
#include "platform/text/Color.h"
#include "platform/text/Text.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// gtest prints QStrings as UTF-8 text in failure messages.
std::string show(const QString &s)
{
    // toStdString encodes as UTF-8, so Japanese inputs appear readable in SCOPED_TRACE output
    // rather than as escaped code units.
    return s.toStdString();
}

} // namespace

// ---- Val, Val_Long, signed reading --------------------------------------------------------

TEST(TextVal, ValReadsTheLeadingNumber)
{
    // Each case pairs an input text with the double val must return. Blanks, a sign, one decimal
    // point and an exponent with E or D are read until the first character that cannot continue
    // the number, and text with nothing readable gives 0. For example, "2.5 E +1" loses its
    // blanks, reads as 2.5E+1 and gives 25.
    const struct
    {
        QString in;
        double expected;
    } cases[] = {
        {u""_s, 0},        {u"123"_s, 123},
        {u" 1 2 "_s, 12},  // blanks skipped anywhere
        {u"\t-\n5"_s, -5}, // tab and line feed are blanks too
        {u"1\r2"_s, 1},    // carriage return is not
        {u"-5"_s, -5},     {u"+5"_s, 5},
        {u"- 5"_s, -5},    {u"--5"_s, 0},
        {u"12abc"_s, 12},  {u"abc"_s, 0},
        {u"1,200"_s, 1},   {u"1.5.2"_s, 1.5}, // one decimal point only
        {u".5"_s, 0.5},    {u"1E3"_s, 1000},
        {u"1D3"_s, 1000}, // D is an exponent letter too
        {u"1e-2"_s, 0.01}, {u"2.5 E +1"_s, 25},
        {u"1E"_s, 1},                        // an exponent needs a digit
        {u"1E+x"_s, 1},    {u"１２"_s, 0},   // full-width digits are not digits
        {u"0x10"_s, 0},    {u"1E-400"_s, 0}, // below the smallest double: zero, not an error
        {u"0.1"_s, 0.1},   {u"123456789012345678901234567890"_s, 1.2345678901234568e29},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(show(c.in));
        // EXPECT_DOUBLE_EQ allows a few units in the last place, so the 30-digit case only has to
        // land on the nearest double, 1.2345678901234568e29, not on an exact integer.
        EXPECT_DOUBLE_EQ(txt::val(c.in), c.expected);
    }
}

// valLong treats a leading sign as the end of the number, so "-5" yields nothing and gives 0. The
// fraction is then rounded half to even: 2.5 gives 2 and 3.5 gives 4, while 2.500001 lies above
// the half and gives 3.
TEST(TextVal, ValLongIgnoresTheSignAndRoundsHalvesToEven)
{
    const struct
    {
        QString in;
        qint32 expected;
    } cases[] = {
        {u""_s, 0},
        {u"123"_s, 123},
        {u" 123 "_s, 123},
        {u"-5"_s, 0}, // "0-5": the sign ends the number
        {u"+5"_s, 0},
        {u"12abc"_s, 12},
        {u"abc"_s, 0},
        {u"0.5"_s, 0},
        {u"1.5"_s, 2},
        {u"2.5"_s, 2},
        {u"3.5"_s, 4},
        {u"2.500001"_s, 3},
        {u"1,200"_s, 1},
        {u"1 2"_s, 12},
        {u"1E3"_s, 1000},
        {u"１２"_s, 0},
        {u"2147483647"_s, std::numeric_limits<qint32>::max()},
        {u"2147483647.4"_s, std::numeric_limits<qint32>::max()},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(show(c.in));
        // The last two cases sit at the top of qint32: 2147483647.4 rounds down to the maximum,
        // while 2147483647.5 rounds up past it and throws in OverflowThrowsInsteadOfWrapping.
        EXPECT_EQ(txt::valLong(c.in), c.expected);
    }
}

// valSigned keeps the sign and rounds half to even, so -2.5 gives -2 and -3.5 gives -4. At the
// bottom of the range, -2147483648.5 rounds to the even -2147483648, which still fits in qint32.
TEST(TextVal, ValSignedReadsTheSign)
{
    const struct
    {
        QString in;
        qint32 expected;
    } cases[] = {
        {u"-5"_s, -5},
        {u" - 12 "_s, -12},
        {u"-2.5"_s, -2},
        {u"-3.5"_s, -4},
        {u"+3.5"_s, 4},
        {u"1,200"_s, 1},
        {u""_s, 0},
        {u"-2147483648"_s, std::numeric_limits<qint32>::min()},
        {u"-2147483648.5"_s, std::numeric_limits<qint32>::min()}, // half to even stays inside
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(show(c.in));
        EXPECT_EQ(txt::valSigned(c.in), c.expected);
    }
}

// Ties go to the even neighbour in both directions, and -0.5 gives 0. Other values round to the
// nearest integer, so 2.4999999 gives 2 and -1.6 gives -2.
TEST(TextVal, RoundHalfEvenIsBankersRounding)
{
    const struct
    {
        double in;
        qint32 expected;
    } cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {0.5, 0},
        {-0.5, 0},
        {2.4999999, 2},
        {-1.6, -2},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(txt::roundHalfEven(c.in), c.expected);
    }
}

// Each reader checks the rounded value against the qint32 range and throws txt::Overflow instead
// of returning a wrapped number.
TEST(TextVal, OverflowThrowsInsteadOfWrapping)
{
    EXPECT_THROW(txt::valLong(u"2147483648"), txt::Overflow);
    EXPECT_THROW(txt::valLong(u"2147483647.5"), txt::Overflow); // rounds to 2^31
    // 1E10 is read through its exponent as a double first, so it fails the range check as a value
    // and does not wrap.
    EXPECT_THROW(txt::valLong(u"1E10"), txt::Overflow);
    EXPECT_THROW(txt::valLong(u"1E400"), txt::Overflow); // past a double already
    EXPECT_THROW(txt::valSigned(u"-2147483649"), txt::Overflow);
    // Infinity and NaN have no integer to round to, so roundHalfEven throws for them as well.
    EXPECT_THROW(txt::roundHalfEven(std::numeric_limits<double>::infinity()), txt::Overflow);
    EXPECT_THROW(txt::roundHalfEven(std::numeric_limits<double>::quiet_NaN()), txt::Overflow);
    // guard() reports it like any other failure.
    EXPECT_THROW(txt::valLong(u"99999999999"), std::runtime_error);
}

// ---- Null_Trim, Str, Suji_Check -----------------------------------------------------------

TEST(TextNullTrim, TextOfAnyValueWithoutOuterSpaces)
{
    // Each case has a trace name, any QVariant and the text nullTrim returns. Null or invalid
    // values of any type give empty text, and only ordinary spaces are stripped at the ends.
    // Numbers, booleans and dates are written in fixed forms such as yyyy/mm/dd, with a time added
    // only when it is not midnight.
    const struct
    {
        const char *name;
        QVariant in;
        QString expected;
    } cases[] = {
        {"Invalid", QVariant(), u""_s},
        {"NullString", QVariant(QString()), u""_s},
        {"NullDate", QVariant(QDate()), u""_s},
        {"Spaces", u"  abc  "_s, u"abc"_s},
        {"InnerSpaceKept", u" a b "_s, u"a b"_s},
        {"TabsKept", u"\tabc\t"_s, u"\tabc\t"_s},
        {"FullWidthBlankKept", u"\u3000abc\u3000"_s, u"\u3000abc\u3000"_s},
        {"Zero", 0, u"0"_s},
        {"Int", 12, u"12"_s},
        {"Negative", -7, u"-7"_s},
        {"Double", 1.5, u"1.5"_s},
        {"WholeDouble", 12.0, u"12"_s},
        {"FifteenDigits", 0.1 + 0.2, u"0.3"_s},
        {"LargeDouble", 1e20, u"1E+20"_s},
        {"LongLong", qint64(1234567890123), u"1234567890123"_s},
        {"Bool", true, u"True"_s},
        {"Date", QDate(2024, 2, 9), u"2024/02/09"_s},
        {"Stamp", QDateTime(QDate(2024, 2, 9), QTime(13, 5, 9)), u"2024/02/09 13:05:09"_s},
        {"Midnight", QDateTime(QDate(2024, 2, 9), QTime(0, 0)), u"2024/02/09"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString got = txt::nullTrim(c.in);
        EXPECT_EQ(got, c.expected);
        EXPECT_FALSE(got.isNull()); // callers concatenate and compare without checking
        // A text read without a QVariant trims the same.
        if (c.in.typeId() == QMetaType::QString) {
            // For the NullString case this passes a null QString, which the text overload must
            // still turn into a non-null empty text.
            const QString fromText = txt::nullTrim(c.in.toString());
            EXPECT_EQ(fromText, c.expected);
            EXPECT_FALSE(fromText.isNull());
        }
    }
}

// str writes an integer with a leading blank where a minus sign would stand. The qint64 minimum
// shows that the full 64-bit range is written without overflow when the sign is taken.
TEST(TextFormat, StrPutsABlankBeforeNonNegativeNumbers)
{
    EXPECT_EQ(txt::str(5), u" 5"_s);
    EXPECT_EQ(txt::str(0), u" 0"_s);
    EXPECT_EQ(txt::str(-5), u"-5"_s);
    EXPECT_EQ(txt::str(1975), u" 1975"_s);
    EXPECT_EQ(txt::str(std::numeric_limits<qint64>::min()), u"-9223372036854775808"_s);
}

// sujiCheck accepts only the ASCII digits 0 to 9, so empty text passes because no character fails.
// Blanks, signs, points, full-width digits and other scripts' digits are all refused.
TEST(TextNullTrim, SujiCheckAcceptsHalfWidthDigitsOnly)
{
    const struct
    {
        QString in;
        bool expected;
    } cases[] = {
        {u""_s, true},
        {u"0123"_s, true},
        {u"9"_s, true},
        {u"12 3"_s, false},
        {u"-1"_s, false},
        {u"1.5"_s, false},
        {u"１２"_s, false},   // full-width digits
        {u"\u0663"_s, false}, // another script's digit
        {u"12a"_s, false},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(show(c.in));
        EXPECT_EQ(txt::sujiCheck(c.in), c.expected);
    }
}

// ---- Format ---------------------------------------------------------------------------------

TEST(TextFormat, NumberCodes)
{
    // Each case has a value, a picture code and the expected text. A 0 pads to a minimum width
    // without cutting, #,## adds thousands separators, and decimals round half away from zero on
    // the value as written in decimal. An escaped backslash writes the yen sign, placed after a
    // minus. For 999.5 with #,##0, the half rounds up to 1000, which then gains its separator:
    // 1,000.
    const struct
    {
        QVariant in;
        QString code;
        QString expected;
    } cases[] = {
        {7, u"000"_s, u"007"_s},
        {-5, u"00"_s, u"-05"_s}, // minus before the padding
        {12, u"000000"_s, u"000012"_s},
        {123456, u"000"_s, u"123456"_s}, // never cut
        {0, u"0"_s, u"0"_s},
        {2.5, u"#,##0"_s, u"3"_s}, // halves away from zero
        {-2.5, u"#,##0"_s, u"-3"_s},
        {0.5, u"0"_s, u"1"_s},
        {-0.4, u"0"_s, u"0"_s}, // no "-0"
        {1234567, u"#,##0"_s, u"1,234,567"_s},
        {-1234567, u"#,##0"_s, u"-1,234,567"_s},
        {123, u"#,##0"_s, u"123"_s},
        {0, u"#,##0"_s, u"0"_s},
        {999.5, u"#,##0"_s, u"1,000"_s},
        {1234.56, u"#,##0.0"_s, u"1,234.6"_s},
        {1234.5, u"#,##0.00"_s, u"1,234.50"_s},
        {-0.05, u"#,##0.0"_s, u"-0.1"_s},
        {0.125, u"0.00"_s, u"0.13"_s},
        {2.675, u"0.00"_s, u"2.68"_s}, // the double 2.67499999… reads as 2.675
        {1.005, u"0.00"_s, u"1.01"_s},
        {9.995, u"0.00"_s, u"10.00"_s},
        {1e15, u"#,##0"_s, u"1,000,000,000,000,000"_s},
        {qint64(9007199254740993), u"#,##0"_s, u"9,007,199,254,740,993"_s}, // past 2^53, exact
        {5, u"\\\\#,##0"_s, u"¥5"_s}, // an escaped backslash is the yen sign
        {-1234, u"\\\\#,##0"_s, u"-¥1,234"_s},
        // Numeric text formats as its number; other text passes unchanged.
        {u"7"_s, u"000"_s, u"007"_s},
        {u" 12 "_s, u"000000"_s, u"000012"_s},
        {u"-2.5"_s, u"0"_s, u"-3"_s},
        {u"1200.5"_s, u"#,##0"_s, u"1,201"_s},
        {u"1,200"_s, u"#,##0.0"_s, u"1,200.0"_s},
        {u"1.5E3"_s, u"#,##0"_s, u"1,500"_s},
        {u"abc"_s, u"000"_s, u"abc"_s},
        {u"12abc"_s, u"000"_s, u"12abc"_s},
        {u"１２"_s, u"000"_s, u"１２"_s},
        {u""_s, u"000"_s, u""_s},
        {QVariant(), u"#,##0"_s, u""_s},
    };

    // Numeric text keeps its thousands separators when read here, unlike in val: "1,200" formats
    // as 1,200.0, while val reads only the 1. Text that is not a number, empty text and an invalid
    // QVariant come back unchanged or empty.
    for (const auto &c : cases) {
        SCOPED_TRACE(show(c.in.toString() + u" | "_s + c.code));
        EXPECT_EQ(txt::formatAs(c.in, c.code), c.expected);
    }
}

// Codes yyyy and yy write the year, mm and dd the padded month and day, m and d the unpadded ones,
// hh, nn and ss the time, aaa the short weekday and aaaa the long one; other characters are copied
// as they stand. Date texts are parsed first, with two-digit years read as 20yy. A text that names
// no real date is returned unchanged.
TEST(TextFormat, DateCodes)
{
    const QDate leap(2024, 2, 29); // a Thursday
    const QDateTime stamp(QDate(2024, 2, 9), QTime(9, 5, 7));

    const struct
    {
        QVariant in;
        QString code;
        QString expected;
    } cases[] = {
        {leap, u"yyyy/mm/dd"_s, u"2024/02/29"_s},
        {leap, u"yy/mm/dd"_s, u"24/02/29"_s},
        {leap, u"yyyy/mm"_s, u"2024/02"_s},
        {leap, u"yy/mm"_s, u"24/02"_s},
        {leap, u"mm/dd"_s, u"02/29"_s},
        {leap, u"yyyymm"_s, u"202402"_s},
        {leap, u"yy/mm/dd aaa"_s, u"24/02/29 木"_s},
        {leap, u"yy年mm月dd日 (aaa)"_s, u"24年02月29日 (木)"_s},
        {leap, u"yyyy年mm月dd日"_s, u"2024年02月29日"_s},
        {leap, u"yyyy年mm月"_s, u"2024年02月"_s},
        {leap, u"m/d"_s, u"2/29"_s},
        {QDate(2024, 3, 3), u"aaa"_s, u"日"_s}, // Sunday: dayOfWeek 7
        {QDate(2024, 3, 2), u"aaa"_s, u"土"_s},
        {QDate(2024, 3, 4), u"aaaa"_s, u"月曜日"_s},
        {QDate(2009, 1, 5), u"yy/mm/dd"_s, u"09/01/05"_s},
        {stamp, u"yyyy/mm/dd hh:nn:ss"_s, u"2024/02/09 09:05:07"_s},
        {stamp, u"yymmddhhnn"_s, u"2402090905"_s},
        {stamp, u"yyyy/mm/dd hh:nn,"_s, u"2024/02/09 09:05,"_s},
        // Date text: stored dates, loose input and two-digit labels.
        {u"2024/2/9"_s, u"yyyy/mm/dd"_s, u"2024/02/09"_s},
        {u"24/02/29"_s, u"yyyy/mm/dd aaa"_s, u"2024/02/29 木"_s},
        {u"2024/02/09 09:05:07"_s, u"hh:nn"_s, u"09:05"_s},
        {u"abc"_s, u"yyyy/mm/dd"_s, u"abc"_s},
        {u"2023/02/29"_s, u"yyyy/mm/dd"_s, u"2023/02/29"_s}, // no such day: unchanged
        {u""_s, u"yyyy/mm/dd"_s, u""_s},
        {QVariant(), u"yyyy/mm/dd"_s, u""_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(show(c.in.toString() + u" | "_s + c.code));
        EXPECT_EQ(txt::formatAs(c.in, c.code), c.expected);
    }
}

// ---- Dates and eras -------------------------------------------------------------------------

TEST(TextDate, ParseDateAcceptsStoredLooseAndTwoDigitForms)
{
    // parseDate accepts a four- or two-digit year and a one- or two-digit month and day, separated
    // by slashes, with outer blanks ignored. Two-digit years fall in 2000 to 2099. Another
    // separator, trailing text or a time, a three-digit part, full-width digits or a day the month
    // lacks all give nullopt.
    const struct
    {
        QString in;
        std::optional<QDate> expected;
    } cases[] = {
        {u"2024/02/29"_s, QDate(2024, 2, 29)},
        {u"2024/2/9"_s, QDate(2024, 2, 9)},
        {u" 2024/02/29 "_s, QDate(2024, 2, 29)},
        {u"24/02/29"_s, QDate(2024, 2, 29)}, // 20yy, not 19yy as QDate::fromString reads it
        {u"99/12/31"_s, QDate(2099, 12, 31)},
        {u"00/01/01"_s, QDate(2000, 1, 1)},
        {u"2023/02/29"_s, std::nullopt},
        {u"2024/13/01"_s, std::nullopt},
        {u"2024/04/31"_s, std::nullopt},
        {u"2024-02-29"_s, std::nullopt},
        {u"2024/02/29x"_s, std::nullopt},
        {u"2024/02/29 10:00"_s, std::nullopt},
        {u"202/02/29"_s, std::nullopt},
        {u"2024/002/01"_s, std::nullopt},
        {u"2024/02"_s, std::nullopt},
        {u"２０２４/02/29"_s, std::nullopt},
        {u""_s, std::nullopt},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(show(c.in));
        EXPECT_EQ(txt::parseDate(c.in), c.expected);
    }
}

// parseDateTime takes a stored date, optionally followed by hours and two-digit minutes with
// optional seconds. Hours run 0 to 23, so 24:00 and 9:5 are refused, and a date alone becomes
// midnight.
TEST(TextDate, ParseDateTimeAndYmd)
{
    EXPECT_EQ(txt::parseDateTime(u"2024/02/09 09:05:07"),
              QDateTime(QDate(2024, 2, 9), QTime(9, 5, 7)));
    EXPECT_EQ(txt::parseDateTime(u"2024/2/9 9:05"), QDateTime(QDate(2024, 2, 9), QTime(9, 5)));
    EXPECT_EQ(txt::parseDateTime(u"2024/02/09"), QDateTime(QDate(2024, 2, 9), QTime(0, 0)));
    EXPECT_EQ(txt::parseDateTime(u"2024/02/09 24:00"), std::nullopt);
    EXPECT_EQ(txt::parseDateTime(u"2024/02/09 9:5"), std::nullopt);
    EXPECT_EQ(txt::parseDateTime(u"2024/02/09 09:05:07 x"), std::nullopt);

    // ymd pads month and day to two digits, which is what makes the string comparison below follow
    // date order: 2024/09/30 sorts before 2024/10/01.
    EXPECT_EQ(txt::ymd(QDate(2024, 2, 9)), u"2024/02/09"_s);
    EXPECT_EQ(txt::ymd(QDate(2024, 12, 31)), u"2024/12/31"_s);
    // Stored text sorts as the dates do.
    EXPECT_LT(txt::ymd(QDate(2024, 9, 30)), txt::ymd(QDate(2024, 10, 1)));

    // The lists' month and day, as the format "mm/dd" writes them.
    for (const QDate d : {QDate(2024, 2, 9), QDate(2024, 12, 31), QDate(2025, 1, 1)})
        EXPECT_EQ(txt::md(d), txt::formatAs(d, u"mm/dd")) << qPrintable(txt::ymd(d));
    EXPECT_EQ(txt::md(QDate(2024, 2, 9)), u"02/09"_s);
    // Of a stored date text, days on; nothing for an empty or unreadable one.
    EXPECT_EQ(txt::md(u"2024/02/09"), u"02/09"_s);
    // md of a text takes a day offset. 2024/02/28 plus 2 crosses the leap day to 03/01, and
    // 2024/12/31 plus 1 crosses into the next year, of which only month and day show.
    EXPECT_EQ(txt::md(u"2024/02/28", 2), u"03/01"_s);
    EXPECT_EQ(txt::md(u"2024/12/31", 1), u"01/01"_s);
    // The result is a null QString, not merely an empty one, for empty text and for a day the
    // month lacks.
    EXPECT_TRUE(txt::md(u"").isNull());
    EXPECT_TRUE(txt::md(u"2024/02/30").isNull());
}

// birthDate is given the current year as an argument, so here the accepted range is 1900 to 2026.
// The year must be ASCII digits, the parts must form a real date, and a one-digit month or day is
// padded in the result.
TEST(TextDate, BirthDatesFrom1900ToThisYearThatExist)
{
    const struct
    {
        const char *name;
        QString y, m, d;
        QString expected; // "" = refused
    } cases[] = {
        {"Before1900", u"1899"_s, u"01"_s, u"01"_s, u""_s},
        {"First1900", u"1900"_s, u"1"_s, u"1"_s, u"1900/01/01"_s},
        {"ThisYear", u"2026"_s, u"12"_s, u"31"_s, u"2026/12/31"_s},
        {"NextYear", u"2027"_s, u"01"_s, u"01"_s, u""_s},
        {"OneDigitMonthAndDayArePadded", u"1970"_s, u"5"_s, u"20"_s, u"1970/05/20"_s},
        {"NoSuchDay", u"1970"_s, u"02"_s, u"30"_s, u""_s},
        {"LeapDay", u"2000"_s, u"2"_s, u"29"_s, u"2000/02/29"_s},
        {"MonthThirteen", u"1970"_s, u"13"_s, u"01"_s, u""_s},
        {"EmptyDay", u"1970"_s, u"05"_s, u""_s, u""_s},
        {"NotDigits", u"19７0"_s, u"05"_s, u"20"_s, u""_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto d = txt::birthDate(c.y, c.m, c.d, 2026);
        EXPECT_EQ(d ? txt::ymd(*d) : QString(), c.expected);
    }
    // birthYear ignores outer blanks, and for empty text its result tests false.
    EXPECT_EQ(txt::birthYear(u" 1975 ", 2026), 1975);
    EXPECT_FALSE(txt::birthYear(u"", 2026));
}

// eraYear finds the era whose first day is on or before the date and counts calendar years from 1.
// For example, 2026 in the era starting 2019 is 2026 - 2019 + 1 = 8. eraText writes the name, a
// blank, the year padded to two digits and 年. The cases sit on each era's last and first day, so a
// one-day shift in the table fails here.
TEST(TextEra, EachEraBeginsOnItsDay)
{
    const struct
    {
        QDate date;
        QString name;
        int year;
        QString text;
    } cases[] = {
        {QDate(1868, 1, 1), u"明治"_s, 1, u"明治 01年"_s},
        {QDate(1912, 7, 29), u"明治"_s, 45, u"明治 45年"_s},
        {QDate(1912, 7, 30), u"大正"_s, 1, u"大正 01年"_s},
        {QDate(1926, 12, 24), u"大正"_s, 15, u"大正 15年"_s},
        {QDate(1926, 12, 25), u"昭和"_s, 1, u"昭和 01年"_s},
        {QDate(1975, 6, 1), u"昭和"_s, 50, u"昭和 50年"_s},
        {QDate(1989, 1, 5), u"昭和"_s, 64, u"昭和 64年"_s},
        {QDate(1989, 1, 7), u"昭和"_s, 64, u"昭和 64年"_s},
        {QDate(1989, 1, 8), u"平成"_s, 1, u"平成 01年"_s},
        {QDate(1989, 2, 1), u"平成"_s, 1, u"平成 01年"_s},
        {QDate(2019, 4, 30), u"平成"_s, 31, u"平成 31年"_s},
        {QDate(2019, 5, 1), u"令和"_s, 1, u"令和 01年"_s},
        {QDate(2026, 1, 1), u"令和"_s, 8, u"令和 08年"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(show(c.date.toString(Qt::ISODate)));
        const auto e = txt::eraYear(c.date);
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->name, c.name);
        EXPECT_EQ(e->year, c.year);
        EXPECT_EQ(txt::eraText(c.date), c.text);
    }
}

// Dates before the first era, and an invalid QDate, have no era: eraYear returns an empty result
// and eraText returns empty text.
TEST(TextEra, OutsideTheTable)
{
    EXPECT_EQ(txt::eraYear(QDate(1867, 12, 31)).has_value(), false);
    EXPECT_EQ(txt::eraYear(QDate()).has_value(), false);
    EXPECT_EQ(txt::eraText(QDate(1800, 1, 1)), u""_s);
}

// ---- cp932 ----------------------------------------------------------------------------------

TEST(TextCp932, LenByteCountsCp932Bytes)
{
    // lenByte counts bytes as cp932 would write the text: one for ASCII and half-width katakana,
    // and two for other Japanese characters, including the extended sets. Anything cp932 cannot
    // hold, such as a surrogate pair, a Hangul syllable or a lone surrogate, counts as one byte,
    // matching the single ? that toCp932 writes for it.
    const struct
    {
        const char *name;
        QString in;
        int expected;
    } cases[] = {
        {"Empty", u""_s, 0},
        {"Ascii", u"abc"_s, 3},
        {"FullWidth", u"あい"_s, 4},
        {"HalfWidthKana", u"ｱ"_s, 1},
        {"Mixed", u"aあｱ漢b"_s, 7},
        {"WaveDashJisForm", u"\u301C"_s, 2},
        {"WaveDashCp932Form", u"\uFF5E"_s, 2},
        {"NecSpecial", u"①"_s, 2},
        {"IbmExtension", u"髙"_s, 2},
        {"Yen", u"¥"_s, 1},
        {"Emoji", u"😀"_s, 1},
        {"EmojiInText", u"a😀b"_s, 3},
        {"Unmappable", u"한"_s, 1},
        {"LoneSurrogate", QString(QChar(0xD800)), 1},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(txt::lenByte(c.in), c.expected);
    }
}

// leftByte keeps whole characters up to n bytes and drops a lead byte split by the cut. rightByte
// counts from the end. When it splits a character, the trail byte is kept if it reads as ASCII:
// the last three bytes of アイ give A followed by イ. For あいう the lone trail lies outside ASCII and
// is dropped.
TEST(TextCp932, CutsByBytes)
{
    // あ 82A0, い 82A2, う 82A4; ア 8341, イ 8343, ウ 8345 (trail bytes in the ASCII range).
    const struct
    {
        const char *name;
        QString got;
        QString expected;
    } cases[] = {
        {"LeftWholeChars", txt::leftByte(u"あいう", 4), u"あい"_s},
        {"LeftLoneLeadDropped", txt::leftByte(u"あいう", 3), u"あ"_s},
        {"LeftZero", txt::leftByte(u"あいう", 0), u""_s},
        {"LeftPastEnd", txt::leftByte(u"あいう", 100), u"あいう"_s},
        {"LeftMonthStart", txt::leftByte(u"2024/02/29", 8) + u"01"_s, u"2024/02/01"_s},
        {"LeftColumn", txt::leftByte(QString(u"ab"_s + QString(5, u' ')), 4), u"ab  "_s},
        {"LeftEmojiWhole", txt::leftByte(u"😀a", 1), u"😀"_s},
        {"RightTwoDigits", txt::rightByte(u"005", 2), u"05"_s},
        {"RightTwoDigitsOf10", txt::rightByte(u"0010", 2), u"10"_s},
        {"RightOfZeros", txt::rightByte(u"00", 2), u"00"_s},
        {"RightColumn", txt::rightByte(QString(QString(10, u' ') + u"12"_s), 4), u"  12"_s},
        {"RightBackslash", txt::rightByte(u"C:\\data\\", 1), u"\\"_s},
        {"RightTempReception", txt::rightByte(u"24000??", 2), u"??"_s},
        {"RightZero", txt::rightByte(u"あい", 0), u""_s},
        {"RightPastEnd", txt::rightByte(u"あい", 9), u"あい"_s},
        {"RightLoneTrailOutsideAscii", txt::rightByte(u"あいう", 3), u"う"_s},
        {"RightLoneTrailAscii", txt::rightByte(u"アイ", 3), u"Aイ"_s},
    };

    // The results are computed while the array is built, before the loop, so an exception from a
    // case aborts the test without a trace naming that case.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.expected);
        EXPECT_FALSE(c.got.isNull());
    }
}

// The per-character byte counts are 1, 2, 1, 2, 2, 1, 1 and 1, totalling 11. Every n from 0 to 11
// is tried: on a boundary the left part has exactly n bytes and rejoins with the matching right
// part into the whole text. Splits fall only at 2, 5 and 7.
TEST(TextCp932, LeftAndRightMeetAtEveryCharacterBoundary)
{
    const QString s = u"aあｱ漢①b😀c"_s;
    const int total = txt::lenByte(s);
    ASSERT_EQ(total, 11);
    const std::vector<int> boundaries{0, 1, 3, 4, 6, 8, 9, 10, 11};
    for (int n = 0; n <= total; ++n) {
        SCOPED_TRACE(n);
        const QString left = txt::leftByte(s, n);
        const bool onBoundary =
            std::find(boundaries.begin(), boundaries.end(), n) != boundaries.end();
        if (onBoundary) {
            EXPECT_EQ(txt::lenByte(left), n);
            EXPECT_EQ(left + txt::rightByte(s, total - n), s);
        } else {
            // The cut lands inside a double-byte character, whose lead byte is dropped.
            EXPECT_EQ(txt::lenByte(left), n - 1);
        }
    }
}

// A negative count throws std::invalid_argument rather than being treated as zero.
TEST(TextCp932, NegativeCountsAreRefused)
{
    EXPECT_THROW(txt::leftByte(u"abc", -1), std::invalid_argument);
    EXPECT_THROW(txt::rightByte(u"abc", -1), std::invalid_argument);
}

// toCp932 writes ? for each character cp932 lacks, one per emoji rather than one per UTF-16 unit.
// fromCp932 drops a lead byte left at the end and writes U+FFFD for a lead byte with an invalid
// trail, then reads that trail byte again, so 0x20 survives as a space.
TEST(TextCp932, ConvertsWholeTexts)
{
    EXPECT_EQ(txt::toCp932(u"aあｱ"), QByteArray("a\x82\xa0\xb1"));
    EXPECT_EQ(txt::toCp932(u"\u301C"), QByteArray("\x81\x60"));
    EXPECT_EQ(txt::toCp932(u"x😀한"), QByteArray("x??"));
    EXPECT_EQ(txt::toCp932(u"2024/02/09 09:05,\r\n"), QByteArray("2024/02/09 09:05,\r\n"));

    const QString mixed = u"予約 ｱｲｳ ①髙～\\~"_s;
    EXPECT_EQ(txt::fromCp932(txt::toCp932(mixed)), mixed);
    // Decoding yields the stored form, so the bytes written for U+301C read back as U+FF5E; the
    // JIS form does not survive a round trip.
    EXPECT_EQ(txt::fromCp932(QByteArray("\x81\x60")), u"\uFF5E"_s);
    EXPECT_EQ(txt::fromCp932(QByteArray("a\x82")), u"a"_s); // lone lead byte at the end
    EXPECT_EQ(txt::fromCp932(QByteArray("\x82\x20z")), u"\uFFFD z"_s);
    EXPECT_EQ(txt::fromCp932(QByteArray("\x80")), u"\uFFFD"_s);
    EXPECT_EQ(txt::fromCp932(QByteArray()), u""_s);
}

// cp932Representable judges a single UTF-16 unit, so half of an emoji's surrogate pair is refused,
// as is a Hangul syllable.
TEST(TextCp932, Representable)
{
    EXPECT_TRUE(txt::cp932Representable(u'a'));
    EXPECT_TRUE(txt::cp932Representable(QChar(u'あ')));
    EXPECT_TRUE(txt::cp932Representable(QChar(0xFF71)));  // ｱ
    EXPECT_TRUE(txt::cp932Representable(QChar(0x301C)));  // JIS wave dash: glibc maps it
    EXPECT_FALSE(txt::cp932Representable(QChar(0xD55C))); // 한
    EXPECT_FALSE(txt::cp932Representable(u"😀"_s.at(0)));
}

// foldJisForms replaces each listed JIS code point with the one that cp932 decoding produces for
// the same bytes and leaves the characters around it alone. Folded text therefore compares equal
// to text read back from stored cp932.
TEST(TextCp932, FoldsJisFormsToTheStoredForms)
{
    const struct
    {
        char16_t jis;
        char16_t stored;
    } cases[] = {
        {0x301C, 0xFF5E},
        {0x2016, 0x2225},
        {0x2212, 0xFF0D},
        {0x00A2, 0xFFE0},
        {0x00A3, 0xFFE1},
        {0x00AC, 0xFFE2},
        {0x2014, 0x2015},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.jis));
        const QString jis = u"a"_s + QChar(c.jis) + u"b"_s;
        const QString folded = txt::foldJisForms(jis);
        EXPECT_EQ(folded, u"a"_s + QChar(c.stored) + u"b"_s);
        // Same bytes either way, and the folded form is what stored cp932 reads back as.
        EXPECT_EQ(txt::toCp932(jis), txt::toCp932(folded));
        EXPECT_EQ(txt::fromCp932(txt::toCp932(folded)), folded);
    }
    // Text already in its stored forms passes through unchanged.
    EXPECT_EQ(txt::foldJisForms(u"予約～ー"_s), u"予約～ー"_s);
}

// ---- Colours --------------------------------------------------------------------------------

TEST(TextColor, StoredColoursAreBgr)
{
    // fromBgr reads red from the low byte, green from the next and blue from the third, and toBgr
    // packs them back the same way. So 0x123456 is red 0x56, green 0x34 and blue 0x12.
    const struct
    {
        qint32 bgr;
        QColor color;
    } cases[] = {
        {0x00FFFF, QColor(Qt::yellow)},
        {0x0000FF, QColor(Qt::red)},
        {0xFF0000, QColor(Qt::blue)},
        {0x00FF00, QColor(Qt::green)},
        {0xFFFFFF, QColor(Qt::white)},
        {0, QColor(Qt::black)},
        {0x123456, QColor(0x56, 0x34, 0x12)},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.bgr);
        EXPECT_EQ(txt::fromBgr(c.bgr), c.color);
        EXPECT_EQ(txt::toBgr(c.color), c.bgr);
    }
    EXPECT_EQ(txt::toBgr(QColor::fromHsv(60, 255, 255)), 0x00FFFF); // any colour model
    // Bits above the low 24 are ignored when reading, so 0xFF0000FF is still red.
    EXPECT_EQ(txt::fromBgr(qint32(0xFF0000FF)), QColor(Qt::red));
    // An invalid QColor packs to 0, the same value as black.
    EXPECT_EQ(txt::toBgr(QColor()), 0);
}

// Settings files are read line by line whatever their line ends: CR LF, CR or LF; a last line
// without its end counts, the empty text after a final line end does not.
TEST(TextLines, SplitLinesTakesEveryLineEnd)
{
    const struct
    {
        QString text;
        QStringList lines;
    } cases[] = {
        {u""_s, {}},
        {u"a"_s, {u"a"_s}},
        {u"a\r\nb\r\n"_s, {u"a"_s, u"b"_s}},
        {u"a\rb\nc"_s, {u"a"_s, u"b"_s, u"c"_s}},
        {u"a\n\nb"_s, {u"a"_s, u""_s, u"b"_s}},
        {u"\r\n"_s, {u""_s}},
        {u"a \n"_s, {u"a "_s}},
    };
    // A lone CR LF gives one empty line. A blank before the line end is kept because nothing is
    // trimmed.
    for (const auto &c : cases)
        EXPECT_EQ(txt::splitLines(c.text), c.lines) << c.text.toStdString();
}
