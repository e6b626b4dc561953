#include "housekeeping/F_Kako_Seiri.h"

#include "app/Globals.h"
#include "app/Log.h"
#include "app/Paths.h"
#include "housekeeping/KakoSeiri.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "platform/ui/WaitCursor.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace housekeeping {

namespace {

// How often the detail line is repainted while rows go by: often enough to show progress, not
// so often that painting slows the run.
constexpr qint64 detailIntervalMs = 100;

} // namespace

F_Kako_Seiri::F_Kako_Seiri(QWidget *parent)
    : FormBase(parent)
{
    buildForm();
    Form_Load();
}

void F_Kako_Seiri::run(QWidget *parent)
{
    F_Kako_Seiri w(parent);
    ui::services().openModal(w);
}

void F_Kako_Seiri::buildForm()
{
    setObjectName(u"F_Kako_Seiri"_s);
    SSPanel1 = new QLabel(body());
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SSPanel1->setAlignment(Qt::AlignCenter);
    SSPanel1->setMinimumHeight(twips(500));
    Label3 = new QLabel(body());
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1 = new QLabel(body());
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = new QLabel(body());
    Label2->setAlignment(Qt::AlignCenter);

    SSPanel2 = new QFrame(body());
    SSPanel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Command1 = new QPushButton(u"実行"_s, SSPanel2);
    Command2 = new QPushButton(u"キャンセル"_s, SSPanel2);
    setCloseOnly(Command2);
    auto *buttons = new QHBoxLayout(SSPanel2);
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch();

    auto *v = new QVBoxLayout(body());
    v->addWidget(SSPanel1);
    v->addWidget(Label3);
    v->addSpacing(twips(120));
    v->addWidget(Label1);
    v->addWidget(Label2);
    v->addStretch();
    v->addWidget(SSPanel2);

    connect(Command1, &QPushButton::clicked, this, [this] { guard([this] { Command1_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { guard([this] { Command2_Click(); }); });
    setFocusChain({Command1, Command2});
    resize(twips(6300), twips(3300));
}

void F_Kako_Seiri::Form_Load()
{
    setWindowTitle(u"Kelvane2"_s);
    Label3->setText(u"前回は "_s + app::G.Zenkai_SeiriBi + u" 以前のデータを整理しました"_s);
    Label1->clear();
    Label2->clear();
    m_cutOff = KakoSeiri::cutOff(ui::services().today());
    SSPanel1->setText(m_cutOff + u"以前にチェックインしたデータを整理します"_s);
}

void F_Kako_Seiri::showStep(const QString &text)
{
    Label1->setText(text);
    Label1->repaint();
    m_detail.clear();
    flushDetail();
}

void F_Kako_Seiri::showDetail(const QString &text)
{
    m_detail = text;
    if (!m_shown.isValid() || m_shown.elapsed() >= detailIntervalMs)
        flushDetail();
}

void F_Kako_Seiri::flushDetail()
{
    Label2->setText(m_detail);
    Label2->repaint();
    m_shown.start();
}

KakoSeiri::Report F_Kako_Seiri::report()
{
    return {[this](const QString &t) { showStep(t); },
            [this](const QString &t) {
                showDetail(t);
            }};
}

void F_Kako_Seiri::Command1_Click()
{
    // The cut-off the window showed is the one selected by and stored, even across midnight.
    const QString cutOff = m_cutOff;
    const KakoSeiri::Report progress = report();
    qint32 kensu = 0;
    std::optional<KakoSeiri::Range> range;
    {
        WaitCursor wait;
        bool inStep = false; // a step's writes are under way and roll back together on failure
        try {
            db::Database kako(Paths::programPath(u"kelvane_s.imp"_s));
            inStep = true;
            kensu = KakoSeiri::Header_Select(kako, cutOff, app::G.Zenkai_SeiriBi, progress);
            inStep = false;
            flushDetail();
            range = KakoSeiri::Range_Get(kako);
            if (range) {
                for (const KakoSeiri::Move &m : KakoSeiri::moves()) {
                    inStep = true;
                    KakoSeiri::Move_Run(kako, m, *range, progress);
                    inStep = false;
                    flushDetail();
                }
            }
        } catch (const std::exception &e) {
            // The failing step was rolled back; the steps before it stay done. The window stays
            // open on the step that failed, and no run date is stored. The count shows what
            // that step moved: nothing, not the rows it had copied before the rollback.
            if (inStep)
                m_detail = txt::str(0);
            flushDetail();
            wait.end();
            ui::reportFailure(e);
            return;
        }
    }
    if (range)
        ui::services().message(txt::str(kensu) + u"件のデータについて整理を完了しました"_s,
                               ui::Icon::Information);
    else
        ui::services().message(u"該当レコードがありません"_s,
                               ui::Icon::Critical,
                               ui::Buttons::Ok,
                               std::nullopt,
                               u"Kelvane"_s);
    if (!Module1::Zenkai_Put(cutOff))
        Module1::Error_Put(u"archiving run"_s, u"the run date could not be stored"_s);
    closeWindow();
}

void F_Kako_Seiri::Command2_Click()
{
    closeWindow();
}

} // namespace housekeeping
