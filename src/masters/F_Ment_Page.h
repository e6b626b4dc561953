#pragma once

#include "masters/PageLayout.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/PopupMenu.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;

namespace masters {

class F_Ment_Page;

// The hidden popup-menu host of the layout editor's boxes: "配置する" places a room chosen in the
// room picker, "解除する" empties the box. The box comes in Dlg_Value1 (board), Dlg_Value2 (page)
// and Dlg_Value3 (box index, position - 1).
class F_Ment_Page_Menu
{
public:
    explicit F_Ment_Page_Menu(F_Ment_Page &owner);

    ui::PopupMenu MENU;
    QAction *Haiti = nullptr; // 配置する
    QAction *Kaijo = nullptr; // 解除する

    void Haiti_Click();
    void Kaijo_Click();

private:
    F_Ment_Page &m_owner;
};

// The chart page layout of this PC ("<表示ページの設定>"): the four booking boards as tabs, one
// page at a time. The editor works on a copy of the stored layout: 登録 stores the copy (empty
// pages dropped) and reloads the stored layout into Tab_Settei, Dlg_Kekka = -1, and the caller
// redraws the chart; 閉じる discards the copy and leaves Tab_Settei and the file as they were.
class F_Ment_Page final : public FormBase
{
public:
    explicit F_Ment_Page(QWidget *parent = nullptr);
    ~F_Ment_Page() override;

    // The controls of one board (Panel1..4, Code1..4, Ryakusyo1..4, Meisyo1,
    // Lbl_Page1..4, txtName1..4, Cmd_Page1..4 and Cmd_Ido1..4).
    struct Board
    {
        std::vector<QFrame *> Panel;
        std::vector<QLabel *> Code;
        std::vector<QLabel *> Ryakusyo;
        std::vector<QLabel *> Meisyo; // board 0 only
        QLabel *Lbl_Page = nullptr;
        QLineEdit *txtName = nullptr;
        std::array<QPushButton *, 2> Cmd_Page{}; // 0 前頁, 1 次頁
        std::array<QPushButton *, 2> Cmd_Ido{};  // 0 頁ごと前に移動, 1 頁ごと次に移動
    };

    QTabWidget *SSTab1 = nullptr;
    std::array<Board, PageLayout::boards> Boards;
    QPushButton *Command2 = nullptr; // 登録
    QPushButton *Command1 = nullptr; // 閉じる
    F_Ment_Page_Menu Menu{*this};

    int Now_Tab = 0;
    std::array<int, PCDef::tabCount> Now_Page{};

    void Form_Load();
    void SSTab1_Click();
    void Page_Settei_Disp(int page, int tab);
    void Cmd_Page_Click(int tab, int Index);
    void Cmd_Ido_Click(int tab, int Index);
    void txtName_LostFocus(int tab);
    // Right button on box `index` of board `tab`: the box turns grey while its menu is open.
    void Box_MouseDown(int tab, int index);
    void Command2_Click();
    void Command1_Click();

    PageLayout &layout() { return *m_layout; }

    static constexpr qint32 normalColor = 0xC8D0D4;
    static constexpr qint32 menuColor = 0x808080;

protected:
    void closeRequested() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void paintBox(int tab, int index, qint32 bgr);

    std::unique_ptr<PageLayout> m_layout;
};

} // namespace masters
