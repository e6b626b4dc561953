#pragma once

// Pieces the room-night windows share: coloured labels, the focus prompt of a box, clickable
// captions and the room-type box with its name label.

#include "app/Globals.h"
#include "platform/ui/Services.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

class FormBase;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace reservation {

inline constexpr qint32 kWhite = 0xFFFFFF;  // entry boxes and labels at rest
inline constexpr qint32 kGrey = 0xE0E0E0;   // value labels
inline constexpr qint32 kYellow = 0x00FFFF; // the box that has the focus

// A label that fills its back with `back` (0x00BBGGRR) in `text` colour.
QLabel *filledLabel(QWidget *parent, qint32 back, qint32 text = 0);

// Repaints a filled label; `text` nullopt keeps its text colour. backOf() reads the back back.
void paintLabel(QLabel *l, qint32 back, std::optional<qint32> text = std::nullopt);
qint32 backOf(const QLabel *l);
qint32 textOf(const QLabel *l);

// Yellow back, whole text selected and `prompt` in the status bar while `box` has the focus;
// white and an empty status bar when it loses it (before `leave`, whose answer FormBase takes as
// the box's rule). `entered` runs after the focus colour is set.
void inputBox(FormBase &form,
              QLineEdit *box,
              const QString &prompt,
              std::function<bool()> leave = {},
              std::function<void()> entered = {});

// The opener's side of a dialog: Dlg_Kekka = 0, then the window built, loaded and shown modally.
template <class W> void showModal(QWidget *parent)
{
    app::G.Dlg_Kekka = 0;
    W w(parent);
    w.Form_Load();
    ui::services().openModal(w);
}

// A caption label whose left click runs `click` (a click on the caption of a box focuses it).
void onClick(QLabel *label, std::function<void()> click);

// The room-type box as the bulk-move chooser and the vacancy search read it: the code is
// rewritten as two digits ("3" → "03", text without leading digits → "00"), its type's name
// goes into `name`, painted in the type's colours when the type shows them, else light grey.
// A code without a named type empties the box and the name. True when a type was found.
bool typeBoxCheck(QLineEdit *box, QLabel *name);

// "▼" of that room-type box: the room-type picker over `parent`; a choice fills the code ("05")
// and the type's name and answers true, a closed picker changes nothing.
bool typeBoxPick(QWidget *parent, QLineEdit *box, QLabel *name);

// The trimmed guest name of the reservation window `w` runs over (its own window or one of its
// owners), "" when there is none.
QString yoyakuShimei(const QWidget *w);

} // namespace reservation
