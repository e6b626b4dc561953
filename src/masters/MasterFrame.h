#pragma once

// The list-and-detail frame every master pair is built on. A list window shows every row of one
// master in a read-only grid (the code in column 0); 選択 hands the selected row to the detail
// window through the dialog globals, and when the detail window comes back with Dlg_Kekka = -1
// the list rewrites that row from the same globals. The detail window edits the existing row of
// its code through the master's keyed query: it never adds or removes a master row, and 削除
// saves the row blanked. What differs between masters is told by a description.

#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/Grid.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <functional>
#include <map>
#include <vector>

class QCheckBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace masters {

// The dialog global a value travels in between the two windows.
enum class Slot {
    None,
    Code,
    Name,
    Text1,
    Text2,
    Text3,
    Text4,
    Text5,
    Text6,
    Text7,
    Text8,
    Text9,
    Value1,
    Value2,
    Value3,
    Value4,
    Value5
};

// The global's value as text; a number global (Dlg_Code, Dlg_Value1..5) as its decimal text.
QString slotText(Slot s);
// Stores `v` in the global; a number global takes the leading number of the text ("" gives 0).
void setSlot(Slot s, const QString &v);

// The mark of a set Yes/No flag in grids and globals; a check box is ticked exactly for it.
inline const QString mark = QStringLiteral("○");

inline QString markOf(bool on)
{
    return on ? mark : QString();
}

// ---- list window -----------------------------------------------------------------------------

struct ListColumn
{
    enum class Kind {
        Text,     // Null_Trim of the field, formatted by `format` when one is given
        BackColor // no text; the field's colour as the cell's back colour
    };
    QString heading;
    double width = 0; // in characters; 0 keeps the grid's default
    QString field;    // result field; empty: the column stays empty
    Kind kind = Kind::Text;
    QString format;
    int align = Grid::AlignLeft;
    bool namedOnly = false; // left empty on a row whose name is empty
    Slot slot = Slot::None;
    bool hidden = false; // a working column the window reads but does not show
};

struct ListDesc
{
    QString caption; // after "Kelvane2"
    QString query;   // empty: nothing to list
    db::Params params;
    QString codeField;
    QString codeFormat;
    QStringList nameFields;          // a row is named when one of these is not empty
    std::vector<ListColumn> columns; // columns 1..n; one empty column follows them
    QString selectCaption = QStringLiteral("選択(&Y)");
    bool doubleClickOpens = true;
    double codeWidth = 5;
    // Shows the detail window modally over `parent`.
    std::function<void(QWidget *parent)> openDetail;
};

class MasterList final : public FormBase
{
public:
    explicit MasterList(ListDesc desc, QWidget *parent = nullptr);

    Grid *Spread1 = nullptr;
    QPushButton *Command2 = nullptr; // 選択 (編集)
    QPushButton *Command1 = nullptr; // 閉じる
    QFrame *SSPanel1 = nullptr;

    // False when the list query could not be opened (the user has been told).
    bool Form_Load();
    void List_Set();
    void Command2_Click();
    void Command1_Click();

    const ListDesc &desc() const { return m_desc; }

    // Opens a list window on `desc` modally: Dlg_Kekka 0 afterwards.
    static void run(ListDesc desc, QWidget *parent);

protected:
    void closeRequested() override;

private:
    void buildForm();
    void fillRow(int row, const db::Recordset &rs);

    ListDesc m_desc;
};

// ---- detail window ---------------------------------------------------------------------------

struct TextBoxDesc
{
    QString name;    // control name
    QString caption; // label before the box
    int maxBytes = 20;
    QString prompt;
    Slot slot = Slot::None;
    QString field;      // field written on save; empty: not written by the frame
    bool latin = false; // input method off (English names, numbers)
    int maxChars = 0;   // a character limit in place of the byte limit
    bool alignRight = false;
};

struct CheckBoxDesc
{
    QString name;
    QString caption;
    Slot slot = Slot::None;
    QString field;
};

struct DetailDesc
{
    QString caption; // after "Kelvane2"
    QString codeCaption;
    QString codeFormat;
    std::vector<TextBoxDesc> texts;
    std::vector<CheckBoxDesc> checks;
    bool hasDelete = true;
    // Names of the buttons, by which control() finds them: 閉じる, 登録 and 削除.
    QString closeName = QStringLiteral("Command1");
    QString registerName = QStringLiteral("Command2");
    QString deleteName = QStringLiteral("Command3");
    QString saveQuery;
    std::function<db::Params(const QString &code)> saveParams;
    QStringList focusOrder; // control names; empty: texts, 登録, 閉じる, checks, 削除
    // False: the code label and the text boxes are made but not placed; the window places them
    // itself with addCell().
    bool placeFields = true;
};

class MasterDetail : public FormBase
{
public:
    MasterDetail(DetailDesc desc, QWidget *parent = nullptr);

    QLabel *Code = nullptr;
    QFrame *SSPanel1 = nullptr;
    QPushButton *Touroku = nullptr; // 登録
    QPushButton *Sakujo = nullptr;  // 削除 (none for masters without it)
    QPushButton *Tojiru = nullptr;  // 閉じる

    QLineEdit *text(const QString &name) const;
    QCheckBox *check(const QString &name) const;
    // Any control by its name (texts, checks, buttons and what subclasses add).
    QWidget *control(const QString &name) const;

    void Form_Load();
    void registerClick();
    void deleteClick();
    void closeClick();

    // Writes the row of Dlg_Code. `Written` only when the row exists and took every field.
    enum class Saved { Written, NotWritten, Busy, QueryFailed };
    Saved Master_Save();

    // Opens a detail window of type W modally over `parent`.
    template <class W, class... A> static void run(QWidget *parent, A &&...args)
    {
        W w(std::forward<A>(args)..., parent);
        w.Form_Load();
        ui::services().openModal(w);
    }

protected:
    void closeRequested() override;

    // Hooks of the masters with more than texts and checks. takeExtra, blankExtra, writeExtra
    // and saveMore read the window and never change it: a save or delete that is refused leaves
    // every box as it was before the press.
    virtual bool acceptInput() { return true; } // 登録: false refuses (and says so)

    virtual void loadExtra() {} // after the frame's Form_Load

    virtual void takeExtra() {} // 登録: controls into globals

    virtual void blankExtra() {} // 削除: globals blanked

    virtual bool writeExtra(db::Recordset &) { return true; } // fields of the master row

    virtual bool saveMore() { return true; } // further rows, same transaction

    virtual bool deleting() const { return m_deleting; }

    // A row of the field area: caption and widgets on one line.
    void addRow(const QString &caption, std::initializer_list<QWidget *> widgets);
    void addWidgetRow(QWidget *w);
    // Caption and widgets in one cell of the field grid: `column` counts caption-and-field pairs.
    void
    addCell(int row, int column, const QString &caption, std::initializer_list<QWidget *> widgets);

    QGridLayout *fields() const { return m_fields; }

    void nameControl(const QString &name, QWidget *w);

    // A line of a code label, a "▼" button and a name label, under the three names; the button
    // runs `click`.
    struct PickerLine
    {
        QLabel *code = nullptr;
        QPushButton *button = nullptr;
        QLabel *name = nullptr;
    };

    PickerLine
    addPickerLine(const QString &caption, const QStringList &names, std::function<void()> click);
    // The same line, not placed yet.
    PickerLine makePickerLine(const QStringList &names, std::function<void()> click);
    // The class picker of `kind` opened on the code `code` shows; a pick goes into the two labels.
    // True when one was picked.
    bool pickClass(int kind, QLabel *code, QLabel *name);
    void finishForm(); // focus order and size; subclasses call it after adding their controls

    const DetailDesc &desc() const { return m_desc; }

private:
    void buildForm();
    void save(bool deleting);
    QHBoxLayout *lineOf(std::initializer_list<QWidget *> widgets);

    DetailDesc m_desc;
    QGridLayout *m_fields = nullptr;
    QVBoxLayout *m_checks = nullptr; // the check boxes, below the field rows
    int m_row = 0;
    std::map<QString, QWidget *> m_controls;
    bool m_deleting = false;
};

// The 登録 and 閉じる buttons of a settings window, right-aligned in a bar; a click runs `click`
// with the button's index (0 登録, 1 閉じる).
QHBoxLayout *registerCloseBar(FormBase &form,
                              std::array<QPushButton *, 2> &buttons,
                              std::function<void(int)> click);

// The caption every window of the system carries before its own title.
QString caption(const QString &title);

// Opens picker `name` from `parent`; true when a row was taken. Its Dlg_Kekka = -1 is then set
// back to 0: the opening window's own result is decided by its own buttons.
bool picked(QStringView name, QWidget *parent);

// Runs the 登録 write of a settings window: its own result, or false when the data file failed
// (the reason logged under `what`). The window tells the staff and stays open either way.
bool savedOrLogged(const QString &what, const std::function<bool()> &save);

// Code text of the active grid row as the number the globals carry ("05" → "5").
QString codeValue(const QString &codeText);

} // namespace masters
