#include "FileScope.h"

#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace unity {

namespace {

// The source text with comments, string and character literals and preprocessor lines blanked
// (their newlines kept, so that positions keep their lines; a literal keeps its quotes).
QString blanked(const QString &src)
{
    QString out = src;
    const qsizetype n = src.size();
    auto identChar = [&](qsizetype i) {
        return i >= 0 && (src[i].isLetterOrNumber() || src[i] == u'_');
    };
    // The identifier ending just before i: a literal's prefix (u, U, L, u8, R, uR, u8R...).
    auto wordBefore = [&](qsizetype i) {
        qsizetype b = i;
        while (identChar(b - 1))
            --b;
        return src.mid(b, i - b);
    };
    auto blank = [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to && k < n; ++k)
            if (out[k] != u'\n')
                out[k] = u' ';
    };
    // The end of a quoted literal opened at i: its closing quote (or the line's end).
    auto quotedEnd = [&](qsizetype i) {
        qsizetype e = i + 1;
        while (e < n && src[e] != src[i] && src[e] != u'\n')
            e += src[e] == u'\\' ? 2 : 1;
        return std::min(e, n);
    };
    static const QStringList rawPrefixes{u"R"_s, u"uR"_s, u"UR"_s, u"LR"_s, u"u8R"_s};
    static const QStringList charPrefixes{u""_s, u"u"_s, u"U"_s, u"L"_s, u"u8"_s};
    bool lineStart = true;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = src[i];
        if (c == u'\n') {
            lineStart = true;
            ++i;
            continue;
        }
        if (lineStart && c == u'#') {
            qsizetype e = i;
            while (e < n && !(src[e] == u'\n' && src[e - 1] != u'\\'))
                ++e;
            blank(i, e);
            i = e;
            continue;
        }
        if (!c.isSpace())
            lineStart = false;
        if (c == u'/' && i + 1 < n && (src[i + 1] == u'/' || src[i + 1] == u'*')) {
            qsizetype e = src[i + 1] == u'/' ? src.indexOf(u'\n', i) : src.indexOf(u"*/"_s, i + 2);
            e = e < 0 ? n : (src[i + 1] == u'*' ? e + 2 : e);
            blank(i, e);
            i = e;
            continue;
        }
        if (c == u'"' && rawPrefixes.contains(wordBefore(i))) {
            const qsizetype open = src.indexOf(u'(', i);
            const QString close = u')' + src.mid(i + 1, open - i - 1) + u'"';
            qsizetype e = open < 0 ? -1 : src.indexOf(close, open);
            e = e < 0 ? n : e + close.size() - 1;
            blank(i + 1, e);
            i = e + 1;
            continue;
        }
        // A quote after a digit or a name is a digit separator (1'000), unless the name is a
        // literal's prefix.
        if (c == u'"' || (c == u'\'' && charPrefixes.contains(wordBefore(i)))) {
            const qsizetype e = quotedEnd(i);
            blank(i + 1, e);
            i = e + 1;
            continue;
        }
        ++i;
    }
    return out;
}

// The index just past the group that opens at `from` with `open` and closes with `close`.
qsizetype balancedEnd(const QString &s, qsizetype from, QChar open, QChar close)
{
    int depth = 0;
    for (qsizetype i = from; i < s.size(); ++i) {
        if (s[i] == open)
            ++depth;
        else if (s[i] == close && --depth == 0)
            return i + 1;
    }
    return s.size();
}

// A declaration's text without what comes before its own words: attributes ([[nodiscard]]) and
// macro calls (TEST_F(...), Q_DECLARE_METATYPE(X), a name in capitals with or without
// arguments), which declare nothing of ours.
QString withoutMacros(QString h)
{
    static const QRegularExpression attribute(uR"(^\[\[.*?\]\]\s*)"_s);
    static const QRegularExpression macro(uR"(^[A-Z][A-Z0-9_]*\b\s*)"_s);
    h = h.simplified();
    for (;;) {
        if (const auto m = attribute.match(h); m.hasMatch()) {
            h = h.mid(m.capturedLength());
        } else if (const auto m = macro.match(h); m.hasMatch()) {
            qsizetype e = m.capturedLength();
            if (e < h.size() && h[e] == u'(')
                e = balancedEnd(h, e, u'(', u')');
            h = h.mid(e).trimmed();
        } else {
            return h;
        }
    }
}

// The identifier that ends `text`, empty when it is qualified (X::y: a member defined outside
// its class) or there is none.
QString trailingName(const QString &text)
{
    static const QRegularExpression tail(uR"((::)?\s*([\w~]+)$)"_s,
                                         QRegularExpression::UseUnicodePropertiesOption);
    const auto m = tail.match(text.trimmed());
    if (!m.hasMatch() || !m.captured(1).isEmpty())
        return {};
    return m.captured(2);
}

// The name a declaration at namespace scope gives, when it has internal linkage there (`head`:
// its text up to its ';' or its body's '{'; `unnamed`: inside an unnamed namespace). Empty for
// anything else: a member defined outside its class, an operator, a using-declaration, a
// specialisation, a name with external linkage.
QString declaredName(const QString &head, bool unnamed)
{
    static const QRegularExpression alias(uR"(^using\s+(\w+)\s*=)"_s,
                                          QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression type(
        uR"(^(?:class|struct|union|enum(?:\s+(?:class|struct))?)\s+(\w+)\s*(?:final\s*)?(?::[^:].*)?$)"_s,
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression specifiers(
        uR"(^((?:(?:static|inline|constexpr|consteval|constinit|const|volatile|thread_local|extern|mutable)\s+)*))"_s);
    static const QRegularExpression operatorName(uR"(\boperator\b)"_s);
    static const QRegularExpression arrayBounds(uR"((\s*\[[^\]]*\])+\s*$)"_s);
    static const QRegularExpression macroName(uR"(^[A-Z][A-Z0-9_]*$)"_s);
    static const QRegularExpression templateHead(uR"(^template\b)"_s);
    static const QRegularExpression noDeclaration(uR"(^(namespace|static_assert|friend)\b)"_s);

    QString h = withoutMacros(head);
    while (templateHead.match(h).hasMatch()) {
        if (h.startsWith(u"template <>") || h.startsWith(u"template<>") || !h.contains(u'<'))
            return {}; // a specialisation or an instantiation of a template declared elsewhere
        h = h.mid(balancedEnd(h, h.indexOf(u'<'), u'<', u'>')).trimmed();
    }
    // A declaration starts with a word: what follows a class body or a member initializer's
    // braces (", b{2}") is no declaration of its own.
    if (h.isEmpty() || !(h[0].isLetter() || h[0] == u'_' || h[0] == u'~') ||
        noDeclaration.match(h).hasMatch())
        return {};
    QString name;
    if (h.startsWith(u"using ")) {
        name = unnamed ? alias.match(h).captured(1) : QString();
    } else if (h.startsWith(u"typedef ")) {
        name = unnamed ? trailingName(h.mid(8).remove(arrayBounds)) : QString();
    } else if (const auto m = type.match(h); m.hasMatch()) {
        name = unnamed ? m.captured(1) : QString();
    } else {
        const QString declared = specifiers.match(h).captured(1);
        if (declared.contains(u"extern"))
            return {};
        const bool isStatic = declared.contains(u"static");
        const bool isConst = declared.contains(u"const") && !declared.contains(u"inline");
        // The first '(' and '=' outside template arguments: a '(' first is a function's.
        qsizetype paren = -1, assign = -1;
        int angle = 0;
        for (qsizetype i = 0; i < h.size() && paren < 0 && assign < 0; ++i) {
            const QChar c = h[i];
            if (c == u'<')
                ++angle;
            else if (c == u'>' && angle > 0)
                --angle;
            else if (angle == 0 && c == u'(')
                paren = i;
            else if (angle == 0 && c == u'=')
                assign = i;
        }
        if (operatorName.match(paren >= 0 ? h.left(paren) : h).hasMatch())
            return {}; // overloaded on their operands' types, as operators are meant to be
        if (paren >= 0)
            name = unnamed || isStatic ? trailingName(h.left(paren)) : QString();
        else if (unnamed || isStatic || isConst)
            name = trailingName((assign >= 0 ? h.left(assign) : h).remove(arrayBounds));
    }
    return macroName.match(name).hasMatch() ? QString() : name;
}

enum class Scope { Named, Unnamed, Body, Initializer };

struct Open
{
    Scope kind;
    QString name;
};

} // namespace

FileScope scanSource(const QString &path, const QString &source)
{
    static const QRegularExpression namespaceHead(uR"(^(?:inline\s+)?namespace(?:\s+([\w:]+))?$)"_s,
                                                  QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression linkageHead(uR"(^extern\s*"\s*"$)"_s);
    static const QRegularExpression usingNamespace(uR"(^using\s+namespace\s+(?:::)?([\w:]+)$)"_s,
                                                   QRegularExpression::UseUnicodePropertiesOption);

    FileScope scan;
    scan.path = path;
    scan.scopes.insert(QString());
    std::vector<Open> stack;
    // The declaration being read at namespace scope: its text, its first line, its open
    // parentheses and whether an '=' outside them was seen (a brace after it is an initializer).
    QString stmt;
    int stmtLine = 0;
    int parens = 0;
    int angles = 0;
    bool assigned = false;
    auto restart = [&] {
        stmt.clear();
        parens = angles = 0;
        assigned = false;
    };
    auto atNamespaceScope = [&] {
        return std::all_of(stack.begin(), stack.end(), [](const Open &o) {
            return o.kind == Scope::Named || o.kind == Scope::Unnamed;
        });
    };
    auto namespacePath = [&] {
        QStringList parts;
        for (const Open &o : stack)
            if (o.kind == Scope::Named && !o.name.isEmpty())
                parts << o.name;
        return parts.join(u"::"_s);
    };
    auto record = [&] {
        const QString head = withoutMacros(stmt);
        const bool unnamed = std::any_of(
            stack.begin(), stack.end(), [](const Open &o) { return o.kind == Scope::Unnamed; });
        if (const auto m = usingNamespace.match(head); m.hasMatch()) {
            scan.directives.push_back({namespacePath(), m.captured(1), stmtLine});
        } else if (const QString name = declaredName(head, unnamed); !name.isEmpty()) {
            const QString ns = namespacePath();
            scan.names.push_back({ns.isEmpty() ? name : ns + u"::" + name, stmtLine});
        }
        restart();
    };

    int line = 1;
    for (const QChar c : blanked(source)) {
        if (c == u'\n')
            ++line;
        if (c == u'{') {
            if (!atNamespaceScope()) {
                stack.push_back({Scope::Body, {}});
            } else if (parens > 0 || assigned) {
                stack.push_back({Scope::Initializer, {}}); // the declaration goes on after it
            } else if (const auto m = namespaceHead.match(withoutMacros(stmt)); m.hasMatch()) {
                const QString name = m.captured(1);
                stack.push_back({name.isEmpty() ? Scope::Unnamed : Scope::Named, name});
                const QStringList parts = namespacePath().split(u"::"_s);
                for (qsizetype k = 1; k <= parts.size(); ++k)
                    scan.scopes.insert(parts.first(k).join(u"::"_s));
                restart();
            } else if (linkageHead.match(stmt.simplified()).hasMatch()) {
                stack.push_back({Scope::Named, {}}); // extern "C" { ... }
                restart();
            } else {
                record(); // a class's, an enum's or a function's body, or T x{...}
                stack.push_back({Scope::Body, {}});
            }
            continue;
        }
        if (c == u'}') {
            const bool initializer = !stack.empty() && stack.back().kind == Scope::Initializer;
            if (!stack.empty())
                stack.pop_back();
            if (initializer && atNamespaceScope())
                stmt += u"{}"_s;
            else if (atNamespaceScope())
                restart();
            continue;
        }
        if (!atNamespaceScope())
            continue;
        if (c == u';' && parens == 0) {
            record();
            continue;
        }
        if (c == u'(')
            ++parens;
        else if (c == u')' && parens > 0)
            --parens;
        else if (c == u'<' && parens == 0)
            ++angles;
        else if (c == u'>' && parens == 0 && angles > 0)
            --angles;
        else if (c == u'=' && parens == 0 && angles == 0)
            assigned = true; // not a default argument's nor a template argument's
        if (stmt.trimmed().isEmpty() && !c.isSpace())
            stmtLine = line;
        stmt += c;
    }
    return scan;
}

QStringList clashes(const std::vector<FileScope> &files, const QString &target)
{
    static const QRegularExpression literals(uR"((^|::)\w*[Ll]iterals$)"_s);
    QStringList faults;
    QMap<QString, std::vector<std::pair<const FileScope *, int>>> where;
    for (const FileScope &f : files) {
        QSet<QString> seen; // a name the file declares again (a function's declaration) once
        for (const Name &n : f.names) {
            if (seen.contains(n.key))
                continue;
            seen.insert(n.key);
            where[n.key].push_back({&f, n.line});
        }
    }
    for (auto it = where.cbegin(); it != where.cend(); ++it) {
        if (it->size() < 2)
            continue;
        QStringList others;
        for (size_t k = 1; k < it->size(); ++k)
            others << u"%1:%2"_s.arg((*it)[k].first->path).arg((*it)[k].second);
        faults << u"%1:%2: error: '%3' is declared at file scope in %4 files of %5 (also %6): a "
                  u"batch would see them all; give each a name of its own file"_s
                      .arg(it->front().first->path)
                      .arg(it->front().second)
                      .arg(it.key())
                      .arg(it->size())
                      .arg(target, others.join(u", "_s));
    }
    for (const FileScope &f : files)
        for (const Directive &d : f.directives) {
            if (literals.match(d.used).hasMatch())
                continue;
            QStringList others;
            for (const FileScope &g : files)
                if (&g != &f && g.scopes.contains(d.scope))
                    others << QFileInfo(g.path).fileName();
            if (others.isEmpty())
                continue;
            if (others.size() > 3)
                others = others.first(3) << u"…"_s;
            faults << u"%1:%2: error: 'using namespace %3' at %4, which other files of %5 open "
                      u"too (%6): a batch would take its names into theirs; put it in a "
                      u"namespace of this file's own"_s.arg(f.path)
                          .arg(d.line)
                          .arg(d.used,
                               d.scope.isEmpty() ? u"global scope"_s : u"namespace "_s + d.scope,
                               target,
                               others.join(u", "_s));
        }
    return faults;
}

} // namespace unity
