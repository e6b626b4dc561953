// Failure output of texts in every test unit: this file does not include the printers
// (support/QtPrinters.h) itself, as most tests do not; it gets them as every test unit does.
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;

TEST(TestPrinters, TextsPrintAsQuotedUtf8WithTheirBreaksShown)
{
    const struct
    {
        QString value;
        std::string printed;
    } cases[] = {
        {u"湯の宿 山海荘"_s, "\"湯の宿 山海荘\""},
        {u"データファイル\n待って"_s, "\"データファイル\\n待って\""},
        {u"\"a\\b\"\t\r"_s, "\"\\\"a\\\\b\\\"\\t\\r\""},
        {u"x\x1f "_s, "\"x\\x1f \""},
        {QString(), "\"\""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(::testing::PrintToString(c.value), c.printed);
    EXPECT_EQ(::testing::PrintToString(QStringList{u"一"_s, u"二"_s}), "{\n  \"一\"\n  \"二\"\n}");
}
