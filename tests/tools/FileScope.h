#pragma once

// What one source file declares where the files after it in a unity batch see it: the names it
// declares at file scope with internal linkage (in an unnamed namespace, static, or a const
// variable) and its using-directives. Read from the text, not compiled: it knows the shapes
// of declaration this project writes (FileScope_test.cpp lists them).

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace unity {

// A name keyed by the named namespaces around it ("reports::Column"; unnamed ones left out).
struct Name
{
    QString key;
    int line = 0;
};

// `using namespace used;` in namespace `scope` ("" for the global one).
struct Directive
{
    QString scope;
    QString used;
    int line = 0;
};

struct FileScope
{
    QString path;
    std::vector<Name> names;
    std::vector<Directive> directives;
    QSet<QString> scopes; // every namespace the file opens, "" for the global one
};

FileScope scanSource(const QString &path, const QString &text);

// One message for each name two files of `target` declare and for each using-directive where
// another file's code sees it (at global scope, or in a namespace another file opens too).
// Literal operators' namespaces (Qt::StringLiterals) are every file's and pass.
QStringList clashes(const std::vector<FileScope> &files, const QString &target);

} // namespace unity
