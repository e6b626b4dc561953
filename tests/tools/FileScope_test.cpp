/*
 * Table-driven tests of the two entry points of FileScope.h: the first feeds each source snippet
 * to scanSource and compares the names it yields, joined by spaces, with the expected string; the
 * second scans small sets of files and counts the messages clashes returns for them. Each row
 * carries a label that is streamed into a failing expectation, so a failure names its case. The
 * row structs are local and unnamed, and the loops after them run every row even after one fails.
 */
#include "FileScope.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;

namespace {

// The names of a scan, in their order, one space between.
std::string keys(const unity::FileScope &scan)
{
    // Keys come out in the order the scan stored them, so each expected string checks that order
    // as well as the set; a scan with no names gives an empty string.
    QStringList out;
    for (const unity::Name &n : scan.names)
        out << n.key;
    return out.join(u' ').toStdString();
}

// The shapes of declaration the project writes, each with the names at file scope with internal
// linkage it gives: what a batch's other files would see of it.
TEST(FileScope, ReadsTheNamesAFileGivesTheFilesAfterIt)
{
    // Each row pairs a snippet with the names it must yield, for example the default-argument row
    // expects "fieldName next", because the '=' in the parameter list must not end the declaration
    // early.
    const struct
    {
        const char *what;
        QString source;
        // Kept as a C string so EXPECT_EQ compares it with the std::string from keys without
        // conversion at each row.
        const char *names;
    } cases[] = {
        {"a default argument's '=' is no initializer",
         uR"(namespace { QString fieldName(int n, bool month = false) { return {}; } int next(); })"_s,
         "fieldName next"},
        {"an initializer's braces, a lambda's statements inside, and the declaration after",
         uR"(namespace { const auto pick = [] { int a = 1; return a; }; void after() {} })"_s,
         "pick after"},
        {"an array of braced rows and a brace-initialised list",
         uR"(namespace { constexpr Heading Headings[] = {{u"a", 1}, {u"b", 2}};
             const QStringList steps{u"x"_s}; })"_s,
         "Headings steps"},
        {"literals, comments and preprocessor lines hide their braces and words",
         uR"(namespace {
             #define OPEN {
             const char *text = R"x(namespace { int hidden() { )x"; // void gone() {
             /* } */ constexpr int many = 1'000; char brace = '{'; void last() {} })"_s,
         "text many brace last"},
        {"types, aliases and a template with a default argument",
         uR"(namespace { struct Column { int n; }; enum class Kind : int { A, B };
             using Row = std::vector<int>; typedef int Code;
             template <class T = int> T twice(T t) { return t + t; } })"_s,
         "Column Kind Row Code twice"},
        {"static functions and const variables outside an unnamed namespace, by their namespace",
         uR"(static int count() { return 0; }
             namespace reports { const int Width = 1; int shared(); inline constexpr int Open = 2;
             static void band(); namespace inner { constexpr double Left = 3; } })"_s,
         "count reports::Width reports::band reports::inner::Left"},
        {"members defined outside their class, with a constructor's braced initializers",
         uR"(namespace { struct Box { Box(); void draw(); int a, b; };
             Box::Box() : a{1}, b{2} {} void Box::draw() {} })"_s,
         "Box"},
        {"macro calls, operators, using-declarations, aliases of namespaces and specialisations",
         uR"(namespace { TEST_F(Fixture, Case) { int x = 1; } Q_DECLARE_METATYPE(Row)
             bool operator<(const Row &a, const Row &b); using db::steps::fail;
             namespace fs = std::filesystem; template <> struct Traits<Row> {}; int kept; }
             extern int elsewhere; extern "C" { int cFunction(); })"_s,
         "kept"},
    };

    // Every snippet is scanned under the same path; keys reads only the key of each name, so the
    // path does not change what is compared.
    for (const auto &c : cases)
        EXPECT_EQ(keys(unity::scanSource(u"a.cpp"_s, c.source)), c.names) << c.what;
}

// One name in two files fails, by its namespace; a using-directive fails where another file's
// code sees it, and passes in a namespace of the file's own or for literal operators.
TEST(FileScope, ClashesAreNamesTwoFilesShareAndDirectivesOthersSee)
{
    // Turns a C string path into a QString so each row of the table stays one short call per file.
    const auto scan = [](const char *path, const QString &source) {
        return unity::scanSource(QString::fromUtf8(path), source);
    };

    // Keys leave out unnamed namespaces but keep named ones, so "pageHeader" in a and in b becomes
    // "a::pageHeader" and "b::pageHeader" and no message follows; a name declared and then defined
    // in one file also gives none.
    const struct
    {
        const char *what;
        std::vector<unity::FileScope> files;
        // The number of messages expected, compared with the size of the list clashes returns.
        qsizetype faults;
    } cases[] = {
        {"overloads of one helper in two files",
         {scan("a.cpp", u"namespace { void pageHeader(int); }"_s),
          scan("b.cpp", u"namespace { void pageHeader(double) {} }"_s)},
         1},
        {"one helper name in two files' own namespaces",
         {scan("a.cpp", u"namespace a { namespace { void pageHeader(int); } }"_s),
          scan("b.cpp", u"namespace b { namespace { void pageHeader(int); } }"_s)},
         0},
        {"a declaration and its definition in one file",
         {scan("a.cpp", u"namespace { void band(); void band() {} }"_s),
          scan("b.cpp", u"namespace { void other(); }"_s)},
         0},
        {"a using-directive at global scope",
         {scan("a.cpp", u"using namespace masters;"_s), scan("b.cpp", u"int x;"_s)},
         1},
        {"a using-directive in a namespace another file opens",
         {scan("a.cpp", u"namespace db { using namespace detail; }"_s),
          scan("b.cpp", u"namespace db::detail { int y(); }"_s)},
         1},
        {"a using-directive in the file's own namespace, and the literal operators",
         {scan(
              "a.cpp",
              u"using namespace Qt::StringLiterals; namespace a_test { using namespace masters; }"_s),
          scan("b.cpp", u"using namespace Qt::StringLiterals; namespace b_test {}"_s)},
         0},
    };

    // The target name is the same for every row; only the count of messages is checked, not their
    // text.
    for (const auto &c : cases)
        EXPECT_EQ(unity::clashes(c.files, u"k2_x"_s).size(), c.faults) << c.what;
}

} // namespace
