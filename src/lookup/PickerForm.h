#pragma once

// The frame every picker dialog shares: a list (a grid whose column 0 holds the row's code),
// a bar with "閉じる(&N)" on the left and "選択(&Y)" on the right, and a status bar. A picker
// describes itself in a PickerDesc (caption, prompt, stored query, columns, outputs, keys) and
// the frame does the rest:
// - Form_Load sets caption, prompt and grid, then fills the list (List_Set).
// - 選択 accepts the highlighted row; without one it does nothing and the window stays open.
// - 閉じる, Esc, Alt+F4 and the title bar close with Dlg_Kekka = 0 and write no other output,
//   even when a picker opened from this one left -1 behind. Only an accept leaves -1.
// - A stored query that cannot be opened shows one message and the picker closes with 0.

#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class Grid;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

struct PickerColumn
{
    PickerColumn(QString header = {},
                 double width = 0,
                 QString field = {},
                 QString format = {},
                 int align = -1)
        : header(std::move(header))
        , width(width)
        , field(std::move(field))
        , format(std::move(format))
        , align(align)
    {
    }

    QString header; // heading text; empty for none
    double width;   // in characters of the grid's font; 0 leaves the grid's own width
    QString field;  // result field shown; empty keeps the column empty
    QString format; // formatAs code ("00", "#,##0"); empty shows the field through Null_Trim
    int align;      // Grid::Align code; -1 leaves the grid's alignment
};

struct PickerDesc
{
    enum class DoubleClick {
        AsSelect, // runs 選択: the highlighted row is taken
        TakesRow, // the double-clicked row is taken, highlighted or not
        Ignored
    };

    QString caption;
    QString prompt; // status panel 1; empty for none
    QString query;  // empty: the list stays empty
    // The query's parameters, asked at every fill (a picker's own controls may feed them).
    std::function<db::Params()> params;
    // Column 0. An empty field numbers the rows instead (1, 2, ...).
    PickerColumn code;
    std::vector<PickerColumn> columns; // columns 1..n
    // Leaves out the result rows whose column 1 is empty (codes out of use).
    bool skipUnnamed = false;
    // The row whose code cell reads this text is highlighted after the fill (the last such row).
    std::optional<QString> markCode;
    bool enterAsTab = false;
    DoubleClick doubleClick = DoubleClick::AsSelect;
    // Writes the outputs of the chosen row; the frame then sets Dlg_Kekka = -1 and closes.
    std::function<void(int row)> accept;
};

class PickerForm : public FormBase // no Q_OBJECT: it declares no signals
{
public:
    explicit PickerForm(QWidget *parent = nullptr);

    Grid *Spread1 = nullptr;
    QFrame *SSPanel1 = nullptr;      // the button bar below the list
    QPushButton *Command1 = nullptr; // "閉じる(&N)"
    QPushButton *Command2 = nullptr; // "選択(&Y)"
    QLabel *StatusPanel2 = nullptr;  // the status bar's second panel

    void Form_Load();
    // Refills the list from the stored query; false when the query could not be opened (the
    // picker has then told the user and is closing with Dlg_Kekka = 0).
    bool List_Set();
    void Command2_Click();
    void Command1_Click();
    void Spread1_DblClick(int col, int row);

    // The highlighted data row, 0 for none.
    int selectedRow() const;
    // The code of a row: the leading number of its column 0 ("05" gives 5).
    qint32 codeOf(int row) const;
    // Null_Trim of a cell.
    QString textOf(int col, int row) const;

    // False once the list could not be loaded: the window must not be shown.
    bool loaded() const { return m_loaded; }

    // The caller's side of the dialog protocol: Dlg_Kekka = 0, then the picker `W`, built on the
    // globals as they stand, shown modally. True when a row was chosen.
    template <class W> static bool pick(QWidget *parent)
    {
        beforeOpen();
        W w(parent);
        return open(w);
    }

protected:
    // Called once by the member's constructor: what the frame shows and does.
    void setDesc(PickerDesc desc);

    PickerDesc &desc() { return m_desc; }

    // The usual outputs: Dlg_Code = the row's code, Dlg_Name = Null_Trim of column nameCol.
    std::function<void(int row)> codeAndName(int nameCol);

    // Puts a member's own controls above the list.
    void addTopRow(QWidget *row);

    void closeRequested() override;
    void showEvent(QShowEvent *event) override;

private:
    static void beforeOpen();
    static bool open(PickerForm &w);
    void buildForm();
    void setUpGrid();
    void takeRow(int row);
    void failLoad(const QString &reason);

    PickerDesc m_desc;
    bool m_loaded = true;
};
