/*
 * Gives the program one place to reach the desktop: services() returns the implementation
 * installed through setServices(), or else a QtServices made on first use and destroyed by a Qt
 * post routine. Services::message() fixes the default button before the implementation's
 * showMessage() sees it, so every Message it passes holds a default among its own buttons.
 * reportFailure() logs a handler's failure and shows it once as a Critical box. For a db::Error
 * with a known kind, the box shows the cause from deskCause() and the error's where(), and the
 * technical text goes only to the log.
 */
#include "platform/ui/Services.h"

#include "platform/db/Error.h"
#include "platform/ui/QtServices.h"

#include <QCoreApplication>
#include <QTimer>
#include <QtDebug>

#include <memory>

using namespace Qt::StringLiterals;

namespace ui {

namespace {

// Not owned: setServices() only swaps the pointer, and null means the lazily made QtServices is
// used.
Services *g_installed = nullptr;
std::unique_ptr<QtServices> g_real;

QtServices &realServices()
{
    if (!g_real) {
        g_real = std::make_unique<QtServices>();
        // Its sound objects and lock file must go while the application still exists.
        if (QCoreApplication::instance())
            qAddPostRoutine([] { g_real.reset(); });
    }
    return *g_real;
}

} // namespace

QString appTitle()
{
    return u"Kelvane2"_s;
}

// OkCancel gives Ok and YesNoCancel gives Yes, the leftmost button of each set.
Answer firstButton(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel:
        return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
        return Answer::Yes;
    }
    // Reached only for a value outside the enum's named members.
    return Answer::Ok;
}

bool offers(Buttons buttons, Answer answer)
{
    switch (buttons) {
    case Buttons::Ok:
        return answer == Answer::Ok;
    case Buttons::OkCancel:
        return answer == Answer::Ok || answer == Answer::Cancel;
    case Buttons::YesNo:
        return answer == Answer::Yes || answer == Answer::No;
    case Buttons::YesNoCancel:
        return answer == Answer::Yes || answer == Answer::No || answer == Answer::Cancel;
    }
    return false;
}

Services::~Services() = default;

Answer Services::message(const QString &text,
                         Icon icon,
                         Buttons buttons,
                         std::optional<Answer> defaultButton,
                         const QString &title)
{
    Message m;
    m.text = text;
    m.title = title;
    m.icon = icon;
    m.buttons = buttons;
    // Buttons::YesNo with a requested default of Cancel fails offers(), so Yes becomes the default
    // instead.
    m.defaultButton =
        defaultButton && offers(buttons, *defaultButton) ? *defaultButton : firstButton(buttons);
    return showMessage(m);
}

void Services::beepTwice()
{
    beep();
    // The second beep goes through whatever services are installed by then, so a replaced
    // implementation is never called after it is gone.
    if (auto *app = QCoreApplication::instance())
        QTimer::singleShot(150, app, [] { services().beep(); });
}

Services &services()
{
    return g_installed ? *g_installed : realServices();
}

Services *setServices(Services *s)
{
    // Returns the previous pointer, null when the real implementation was in use, so a test can
    // put it back.
    return std::exchange(g_installed, s);
}

namespace {

// It goes through services(), so a test's installed implementation records the failure box.
void showFailure(const QString &text)
{
    // The report itself must not throw back into Qt.
    try {
        services().message(text, Icon::Critical, Buttons::Ok);
    } catch (...) {
        qWarning("the failure could not be shown");
    }
}

} // namespace

QString deskCause(db::ErrorKind kind)
{
    switch (kind) {
    case db::ErrorKind::Busy:
        return u"データファイルが他の端末に使用されています。"_s;
    case db::ErrorKind::ReadOnly:
        return u"ファイルに書き込めません（読み取り専用です）。"_s;
    case db::ErrorKind::Denied:
        return u"ファイルを読み込めません（アクセス権がありません）。"_s;
    case db::ErrorKind::Unreachable:
        return u"ファイルに接続できません。"_s;
    case db::ErrorKind::Corrupt:
        return u"ファイルが空か壊れています。"_s;
    case db::ErrorKind::Full:
        return u"ディスクに空きがありません。"_s;
    case db::ErrorKind::Io:
        return u"ファイルを読み書きできません。"_s;
    case db::ErrorKind::MissingQuery:
    case db::ErrorKind::MissingField:
    case db::ErrorKind::Parameter:
        return u"プログラムフォルダのファイルが古いか壊れています。"_s;
    case db::ErrorKind::Other:
        break;
    }
    // ErrorKind::Other has no words, so deskText() is empty and reportFailure() shows the
    // exception's own text.
    return {};
}

QString deskText(const db::Error &e)
{
    const QString cause = deskCause(e.kind());
    if (e.kind() == db::ErrorKind::Busy)
        return cause + u"しばらくしてからもう一度行って下さい。"_s;
    return cause;
}

void reportFailure(const QString &what)
{
    qWarning().noquote() << "handler failed:" << (what.isEmpty() ? u"unknown exception"_s : what);
    // An empty `what` comes from guard()'s catch of a non-std exception, and the box then shows a
    // generic message.
    showFailure(what.isEmpty() ? u"予期しないエラーが発生しました。"_s : what);
}

void reportFailure(const std::exception &e)
{
    const QString what = QString::fromUtf8(e.what());
    // Any other std::exception, or a db::Error whose kind has no words, falls through to the
    // string overload.
    const auto *d = dynamic_cast<const db::Error *>(&e);
    const QString text = d ? deskText(*d) : QString();
    if (text.isEmpty())
        return reportFailure(what);
    // The technical reason goes to the log; the staff read what they can do about it.
    qWarning().noquote() << "handler failed:" << what;
    // The where() part names the query or file, on its own line under the cause.
    showFailure(d->where().isEmpty() ? text : text + u'\n' + d->where());
}

} // namespace ui
