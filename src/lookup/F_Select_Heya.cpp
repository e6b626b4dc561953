/*
 * Builds a room picker whose list depends on a type code typed above it. The type row (label,
 * two-character box, ▼ button and name label) is built first and placed above the list. The list
 * query reads the box's text each time it runs, together with the facility key. Leaving the box
 * normalises the code, looks up its name, and then either refills the list or empties it. The ▼
 * button takes a type from F_Select_Type instead. The constructor also writes Module1's shared
 * focus colours, which the box's focus handlers use.
 */
#include "lookup/F_Select_Heya.h"

#include "app/Globals.h"
#include "app/Module1.h"
#include "data/Keys.h"
#include "data/Master.h"
#include "lookup/F_Select_Type.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "platform/ui/InputRules.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// タイプ名称 of type `type` of the own facility, nullopt when the type is not in the master.
std::optional<QString> typeName(qint32 type)
{
    Type_Rec rec;
    rec.Sisetu = app::G.Sisetu_Index;
    rec.Type = type;
    // Type_Name_Get fills rec.タイプ名称; false means the facility has no such type.
    if (!Master::Type_Name_Get(rec))
        return std::nullopt;
    return txt::nullTrim(rec.タイプ名称);
}

} // namespace

F_Select_Heya::F_Select_Heya(QWidget *parent)
    : PickerForm(parent)
{
    buildTypeRow();

    Module1::Focus_Color = 0x00FFFF;  // yellow
    Module1::Normal_Color = 0xFFFFFF; // white
    // The name of type 1 matches the "01" the box starts with; if type 1 is unknown, the label is
    // left empty.
    lblTypeName->setText(typeName(1).value_or(QString()));

    PickerDesc s;
    s.caption = u"Kelvane2<部屋の選択>"_s;
    s.prompt = u"目的の部屋を選択して下さい"_s;
    s.query = u"Q_部屋マスタ_LIST"_s;
    // This is a lambda, not a value, so each refresh uses whatever type is in the box at that
    // moment.
    s.params = [this] {
        return db::Params{Keys::heyaSisetu(), {u"Type"_s, txtType->text()}};
    };
    s.code = {{}, 5, u"部屋CODE"_s, u"000"_s};
    s.columns = {{u"略称"_s, 12, u"略称"_s}, {u"名称"_s, 22, u"名称"_s}};
    s.doubleClick = PickerDesc::DoubleClick::TakesRow;
    s.accept = [this](int row) {
        app::G.Dlg_Code = codeOf(row);
    };
    setDesc(std::move(s));
    setFocusChain({txtType, Command1, Command2, Command3, Spread1});
    Form_Load();
}

void F_Select_Heya::buildTypeRow()
{
    auto *row = new QWidget(body());
    Label1 = new QLabel(u"タイプ"_s, row);
    Label1->setAutoFillBackground(true);
    QPalette p = Label1->palette();
    p.setColor(QPalette::Window, Qt::gray);
    p.setColor(QPalette::WindowText, Qt::white);
    Label1->setPalette(p);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setMinimumWidth(twips(900));
    // Clicks on the label reach eventFilter, which moves focus to the type box.
    Label1->installEventFilter(this);

    txtType = new QLineEdit(u"01"_s, row);
    txtType->setMaxLength(2);
    txtType->setAlignment(Qt::AlignCenter);
    ui::setEntry(txtType, ui::Entry::HalfWidth);
    txtType->setFixedWidth(twips(600));
    Command3 = new QPushButton(u"▼"_s, row);
    Command3->setFixedWidth(twips(375));
    lblTypeName = new QLabel(row);
    lblTypeName->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(Label1);
    h->addWidget(txtType);
    h->addWidget(Command3);
    h->addWidget(lblTypeName, 1);
    addTopRow(row);

    onGotFocus(txtType, [this] { txtType_GotFocus(); });
    onLostFocus(txtType, [this] {
        txtType_LostFocus();
        return true;
    });
    connect(Command3, &QPushButton::clicked, this, [this] { guard([this] { Command3_Click(); }); });
}

void F_Select_Heya::txtType_GotFocus()
{
    Module1::Color_Set1(txtType);
}

void F_Select_Heya::txtType_LostFocus()
{
    Module1::Color_Set2(txtType);
    // "00" is put in front so that an empty box reads as 0; for example, "3" becomes "003", which
    // is 3 and is shown as "03".
    const qint32 type = txt::valLong(QString(u"00"_s + txtType->text().trimmed()));
    txtType->setText(txt::formatAs(type, u"00"));
    if (const auto name = typeName(type)) {
        lblTypeName->setText(*name);
        List_Set();
    } else {
        lblTypeName->clear();
        // An unknown type empties the grid, so the previous type's rooms are not left on show.
        Spread1->setMaxRows(0);
    }
}

void F_Select_Heya::Command3_Click()
{
    // If the type picker is cancelled, the box, the name and the list stay as they were.
    if (!PickerForm::pick<F_Select_Type>(this))
        return;
    // Dlg_Code and Dlg_Name hold the type picker's answer and are read from the shared globals as
    // soon as it closes.
    txtType->setText(txt::formatAs(app::G.Dlg_Code, u"00"));
    lblTypeName->setText(app::G.Dlg_Name);
    List_Set();
}

void F_Select_Heya::Label1_Click()
{
    txtType->setFocus(Qt::MouseFocusReason);
}

bool F_Select_Heya::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease) {
        guard([this] { Label1_Click(); });
        // The release is consumed, so nothing else handles it.
        return true;
    }
    return PickerForm::eventFilter(watched, event);
}
