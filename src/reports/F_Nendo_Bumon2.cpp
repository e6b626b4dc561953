#include "reports/F_Nendo_Bumon2.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "app/Paths.h"
#include "data/Keys.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/WaitCursor.h"
#include "reports/Build.h"

#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int RepaintMs = 200;

} // namespace

F_Nendo_Bumon2::F_Nendo_Bumon2(QString yearLabel, int check, QWidget *parent)
    : FormBase(parent, TitleBar::None)
    , m_year(std::move(yearLabel))
    , m_check(check)
{
    buildForm();
}

F_Nendo_Bumon2::~F_Nendo_Bumon2() = default;

void F_Nendo_Bumon2::buildForm()
{
    setObjectName(u"F_Nendo_Bumon2"_s);
    setEscapeCloses(false);
    QPalette red = palette();
    red.setColor(QPalette::Window, QColor(255, 0, 0));
    setPalette(red);
    setAutoFillBackground(true);
    body()->setPalette(red);
    body()->setAutoFillBackground(true);

    QFont font(u"ＭＳ Ｐゴシック"_s);
    font.setPointSizeF(21.75);
    QLabel **labels[] = {&Label1, &Label2};
    const int tops[] = {600, 1320};
    for (int i = 0; i < 2; ++i) {
        auto *l = new QLabel(body());
        l->setFont(font);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(p);
        l->setGeometry(twips(240), twips(tops[i]), twips(8535), twips(495));
        *labels[i] = l;
    }
    setFixedSize(twips(8910), twips(2565));
}

void F_Nendo_Bumon2::Form_Load()
{
    m_kind = app::G.Nendo_Syubetu;
    m_start = NendoBuild::startMonth(app::G.Nendo_Kaisi);
    const auto p = NendoBuild::periods(m_year, m_start);
    Honnen_P1 = p.Honnen_P1;
    Honnen_P2 = p.Honnen_P2;
    Sakunen_P1 = p.Sakunen_P1;
    Sakunen_P2 = p.Sakunen_P2;
    Label1->setText(u"集計中"_s);
    Label2->clear();
    Nendo_Title = u' ' + QString::number(txt::valLong(m_year)) + u' ' + NendoBuild::title(m_kind);
    setWindowTitle(Nendo_Title);
}

void F_Nendo_Bumon2::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    if (m_activated)
        return;
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void F_Nendo_Bumon2::Form_Activate()
{
    if (m_activated)
        return;
    m_activated = true;
    {
        WaitCursor wait;
        try {
            Nendo_Syukei();
        } catch (...) {
            m_failure = std::current_exception();
        }
        m_archive.reset();
    }
    m_ran = true;
    closeWindow();
}

void F_Nendo_Bumon2::Nendo_Syukei()
{
    m_gathering = NendoBuild::Gathering(m_start, Nendo_Title);
    m_shown.start();
    // A terminal without the archive file has no archived sales: its live figures stand.
    const QString archive = Paths::programPath(u"kelvane_s.imp"_s);
    if (QFileInfo::exists(archive))
        m_archive = std::make_unique<db::Database>(archive);
    // The live passes in one read scope, the archive's in another: the shared data file is
    // read-locked only while its own rows are read. Each scope reads the stored rows without
    // their names, and the masters' codes and names once, from the same state of the files (for
    // the free items also the stays the rows span, with their codes); the amounts are worked out
    // and the lines keyed, named and added up after it.
    NendoBuild::Codes codes[2]{NendoBuild::Codes(m_kind), NendoBuild::Codes(m_kind)};
    NendoBuild::Sold passes[4];
    // The stays of the free items' lines with their codes, of the live file and of the archive.
    std::vector<NendoBuild::StayCode> stays[2];
    {
        reports::SourceRead read{&app::mainDb()};
        codes[0] = readCodes(app::mainDb());
        passes[0] = Nendo_Get(0);
        passes[1] = Nendo_Get(1);
        stays[0] = readStays(app::mainDb(), passes[0], passes[1]);
    }
    if (m_archive) {
        reports::SourceRead read{m_archive.get()};
        codes[1] = readCodes(*m_archive);
        passes[2] = Nendo_Get_Kako(0);
        passes[3] = Nendo_Get_Kako(1);
        stays[1] = readStays(*m_archive, passes[2], passes[3]);
    }
    m_archive.reset();
    for (int p = 0; p < 4; ++p) {
        const NendoBuild::Lines lines = NendoBuild::lines(passes[p], stays[p / 2]);
        passes[p] = {};
        for (const auto &line : lines.rows) {
            const NendoBuild::SourceRow row = codes[p / 2].source(lines, line);
            progress(row);
            m_gathering.add(row, p % 2 != 0);
        }
    }
    // Written once every pass has been read: a failed pass leaves the last run's rows as they
    // were, and the window shows none of them.
    reports::storeRows(app::mainDb(), u"QW_年度（部門）"_s, m_gathering.workRows());
}

NendoBuild::Sold F_Nendo_Bumon2::Nendo_Get(int lastYear)
{
    return pass(app::mainDb(), lastYear, false);
}

NendoBuild::Sold F_Nendo_Bumon2::Nendo_Get_Kako(int lastYear)
{
    if (!m_archive)
        return {};
    return pass(*m_archive, lastYear, true);
}

NendoBuild::Sold F_Nendo_Bumon2::pass(db::Database &d, int lastYear, bool archive)
{
    const QString p1 = lastYear ? Sakunen_P1 : Honnen_P1, p2 = lastYear ? Sakunen_P2 : Honnen_P2;
    const int group = NendoBuild::passGroup(m_kind, m_check, archive);
    const db::Params params{{u"P1"_s, p1}, {u"P2"_s, p2}, {u"pGroup"_s, group}};
    NendoBuild::Sold sold;
    {
        db::RowReader rd(d, NendoBuild::rowQuery(), params);
        sold = NendoBuild::readSold(rd, NendoBuild::byStay(m_kind), group == 1);
    }
    if (group == 1)
        for (const auto &band : {NendoBuild::bandBefore(p1, sold.maxNights),
                                 NendoBuild::bandAfter(p2, sold.maxNights)}) {
            if (band.first.isEmpty())
                continue;
            db::RowReader rd(
                d, u"Q_年度・分散行"_s, {{u"Dymd1"_s, band.first}, {u"Dymd2"_s, band.last}});
            NendoBuild::readNeighbours(rd, sold);
        }
    return sold;
}

std::vector<NendoBuild::StayCode> F_Nendo_Bumon2::readStays(db::Database &d,
                                                             const NendoBuild::Sold &thisYear,
                                                             const NendoBuild::Sold &lastYear) const
{
    std::vector<NendoBuild::StayCode> stays;
    if (!NendoBuild::byStay(m_kind))
        return stays;
    std::vector<NendoBuild::ReceptionSpan> spans;
    NendoBuild::widenSpans(spans, thisYear);
    NendoBuild::widenSpans(spans, lastYear);
    for (const auto &span : spans) {
        db::Params params{Keys::sisetu(qint32(span.facility)),
                          {u"Uke1"_s, QString::fromStdString(span.first)},
                          {u"Uke2"_s, QString::fromStdString(span.last)}};
        addItem(params);
        db::RowReader rd(d, NendoBuild::stayQuery(), params);
        NendoBuild::readStays(rd, span.facility, stays);
    }
    return stays;
}

void F_Nendo_Bumon2::addItem(db::Params &params) const
{
    // The item's number is a parameter of the free items' queries alone.
    if (m_kind != 0 && m_kind != 1)
        params.emplace_back(u"pItem"_s, m_kind - 1);
}

NendoBuild::Codes F_Nendo_Bumon2::readCodes(db::Database &d) const
{
    NendoBuild::Codes codes(m_kind);
    db::Params params;
    addItem(params);
    db::RowReader rd(d, NendoBuild::codeQuery(m_kind), params);
    codes.read(rd);
    return codes;
}

void F_Nendo_Bumon2::progress(const NendoBuild::SourceRow &row)
{
    if (m_shown.elapsed() < RepaintMs)
        return;
    m_shown.restart();
    Label2->setText(NendoBuild::progressText(row));
    Label2->repaint();
}
