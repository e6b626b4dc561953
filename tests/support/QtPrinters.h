#pragma once

// Readable failure output for texts and lists of texts: GoogleTest would print a QString as the
// bytes of its characters. Every test unit has these (tests/CMakeLists.txt puts this header in
// the tests' precompiled header, or includes it in every unit without one), so that every test
// prints the same way.

#include <QString>
#include <QStringList>

#include <ostream>

// The text as UTF-8 in double quotes, with quotes, backslashes and control characters escaped
// ("\n", "\t", "\x1f") so that a line break or a trailing space shows.
inline void PrintTo(const QString &s, std::ostream *os)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : s.toStdString()) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                out += "\\x";
                out += hex[(c >> 4) & 0xf];
                out += hex[c & 0xf];
            } else {
                out += c;
            }
        }
    }
    *os << out << '"';
}

// One text a line between braces.
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << "{\n";
    for (const QString &s : l) {
        *os << "  ";
        PrintTo(s, os);
        *os << '\n';
    }
    *os << "}";
}
