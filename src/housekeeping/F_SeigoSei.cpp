#include "housekeeping/F_SeigoSei.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "app/Log.h"
#include "data/CopyRows.h"
#include "data/Keys.h"
#include "data/Records.h"
#include "platform/db/Recordset.h"
#include "platform/db/Steps.h"
#include "platform/db/Transaction.h"
#include "platform/report/Report.h"
#include "platform/text/Text.h"
#include "platform/ui/WaitCursor.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <vector>

using namespace Qt::StringLiterals;

namespace housekeeping {

namespace {

const QString nashi = u"　　なし"_s;

// One live table the check moves out: its source, its TMP_ target and the fields copied.
struct Move
{
    const char16_t *source;
    const char16_t *receptionParam;
    const char16_t *target;
    QStringList fields;
    bool firstRowOnly = false;
};

// The stored fields of a row but 削除: a moved row takes the TMP_ table's own flag.
template <class Names> QStringList butDeleted(const Names &names)
{
    QStringList fields = CopyRows::fieldList(names);
    fields.removeOne(u"削除"_s);
    return fields;
}

const std::vector<Move> &moves()
{
    static const std::vector<Move> m{
        {u"Q_ヘッダ_GET",
         u"Uke",
         u"QTMP_ヘッダ",
         {u"施設CODE"_s,
          u"受付番号"_s,
          u"ステータス"_s,
          u"人数１"_s,
          u"人数２"_s,
          u"人数３"_s,
          u"人数４"_s,
          u"顧客KEY"_s,
          u"氏名"_s,
          u"会社"_s,
          u"電話番号"_s,
          u"チェックイン"_s,
          u"泊数"_s,
          u"メモ"_s,
          u"色表示"_s,
          u"区分"_s},
         true},
        {u"Q_売上データ（集計）＿受付番号から抽出",
         u"Uke",
         u"QTMP_売上データ（集計）",
         butDeleted(uriageSyukeiFields)},
        {u"Q_売上データ（請求）＿受付番号から抽出",
         u"Ukeban",
         u"QTMP_売上データ（請求）",
         butDeleted(uriageSeikyuFields)},
        {u"Q_売上データ（通常）＿受付番号から抽出",
         u"Ukeban",
         u"QTMP_売上データ（通常）",
         butDeleted(uriageTujoFields)},
        {u"Q_請求明細データ（入金）_GET2",
         u"Ukeban",
         u"QTMP_請求明細データ（入金）",
         butDeleted(paymentFields)},
    };
    return m;
}

// Copies the live rows of one table to its TMP_ table and deletes exactly the rows copied.
// Throws on any failure, so the caller's transaction rolls the reception back.
void moveTable(const Move &m, const QString &ukeban)
{
    QStringList fields = m.fields;
    CopyRows::Each each;
    if (m.firstRowOnly) {
        // The one row moved is kept as not deleted.
        fields << u"削除"_s;
        each = [](std::vector<QVariant> &row, qint32) {
            row.back() = 0;
            return false;
        };
    }
    db::RowAppender target(app::mainDb(), QString::fromUtf16(m.target), fields);
    db::Recordset live(
        app::mainDb(),
        QString::fromUtf16(m.source),
        {Keys::sisetu(), {QString::fromUtf16(m.receptionParam), ukeban}});
    CopyRows::copy(live, target, each, CopyRows::Source::Delete);
}

} // namespace

F_SeigoSei::F_SeigoSei(QWidget *parent)
    : FormBase(parent)
{
    buildForm();
    Form_Load();
}

void F_SeigoSei::run(QWidget *parent)
{
    F_SeigoSei w(parent);
    ui::services().openModal(w);
}

void F_SeigoSei::buildForm()
{
    setObjectName(u"F_SeigoSei"_s);
    Label1 = new QLabel(u"データの整合性をチェックしています"_s, body());
    QFont f = Label1->font();
    f.setPointSizeF(15.75);
    Label1->setFont(f);
    List1 = new QListWidget(body());
    Command1 = new QPushButton(u"閉じる"_s, body());
    setCloseOnly(Command1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addStretch();
    auto *v = new QVBoxLayout(body());
    v->addWidget(Label1);
    v->addWidget(List1, 1);
    v->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, [this] { guard([this] { Command1_Click(); }); });
    setFocusChain({Command1});
    resize(twips(7000), twips(6000));
}

void F_SeigoSei::Form_Load()
{
    setWindowTitle(u"Kelvane2 <整合性チェック>"_s);
}

void F_SeigoSei::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    // Activation comes again on every switch of applications: the checks run once, after the
    // window is on the screen.
    if (m_checked)
        return;
    m_checked = true;
    QTimer::singleShot(0, this, [this] { guard([this] { Form_Activate(); }); });
}

void F_SeigoSei::Form_Activate()
{
    WaitCursor wait;
    Keturaku_Check();
    repaint();
    Sai_Check();
    repaint();
    Kyoyu_Check();
    repaint();
}

void F_SeigoSei::addLine(const QString &line)
{
    List1->addItem(line);
    List1->repaint();
}

void F_SeigoSei::Keturaku_Check()
{
    const QString month = txt::formatAs(app::G.Hyoji_Hiduke, u"yy/mm");
    db::Recordset rs(app::mainDb(),
                     u"Q_整合性_予約欠落のヘッダを抽出"_s,
                     {{u"pmm"_s, month},
                      Keys::sisetu(),
                      Keys::heyaSisetu()});
    addLine(u"予約欠落ヘッダ"_s);
    addLine(u" "_s);
    bool listed = false;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const QString ukeban = rs.text(u"受付番号");
        addLine(ukeban + u' ' + rs.text(u"氏名"));
        listed = true;
        if (!Tmp_Move(ukeban))
            addLine(u"　　（移動できませんでした）"_s);
    }
    if (!listed)
        addLine(nashi);
}

void F_SeigoSei::Kyoyu_Check()
{
    const QString month = txt::formatAs(app::G.Hyoji_Hiduke, u"yy/mm");
    db::Recordset rs(app::mainDb(),
                     u"Q_整合性_他施設と同じ受付番号"_s,
                     {{u"pmm"_s, month}, Keys::sisetu()});
    addLine(u" "_s);
    addLine(u"他の施設と同じ受付番号"_s);
    addLine(u" "_s);
    bool listed = false;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        addLine(rs.text(u"受付番号") + u' ' + rs.text(u"氏名"));
        listed = true;
    }
    if (!listed)
        addLine(nashi);
}

bool F_SeigoSei::Tmp_Move(const QString &ukeban)
{
    try {
        db::Transaction tx(app::mainDb());
        for (const Move &m : moves())
            moveTable(m, ukeban);
        tx.commit();
        return true;
    } catch (const std::exception &e) {
        Module1::Error_Put(u"consistency check, reception "_s + ukeban,
                           QString::fromUtf8(e.what()));
        return false;
    }
}

void F_SeigoSei::Sai_Check()
{
    const QString month = txt::formatAs(app::G.Hyoji_Hiduke, u"yyyy/mm");
    db::Recordset rs(app::printDb(),
                     u"Q_精算・精算明細表（１ヘッダ抽出）月次"_s,
                     {Keys::sisetu(), {u"Dymd"_s, month}});
    addLine(u" "_s);
    addLine(u"集計と通常の差異チェック"_s);
    addLine(u" "_s);
    // Each view's totals of the month's reservations in one read, not two queries per stay.
    const QHash<QString, qint64> tujo = kingaku(u"Q_整合性_月の売上金額"_s, month, false);
    const QHash<QString, qint64> syukei = kingaku(u"Q_整合性_月の集計値"_s, month, true);
    bool listed = false;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const QString ukeban = rs.text(u"受付番号");
        if (tujo.value(ukeban) == syukei.value(ukeban))
            continue;
        addLine(ukeban + u' ' + rs.text(u"氏名"));
        listed = true;
        Syukei_Nokori_Del(ukeban);
    }
    if (!listed)
        addLine(nashi);
}

namespace {

// The sum of a line row's amounts (base, service charges and taxes in and out); a null or
// unreadable amount counts 0.
struct Amounts
{
    int base, svcIn, svcOut, taxIn, taxOut;

    explicit Amounts(const db::RowReader &rows)
        : base(rows.requiredField(u"基本金額"))
        , svcIn(rows.requiredField(u"サービス料（内）"))
        , svcOut(rows.requiredField(u"サービス料（外）"))
        , taxIn(rows.requiredField(u"消費税（内）"))
        , taxOut(rows.requiredField(u"消費税（外）"))
    {
    }

    qint64 sum(const db::RowReader &rows) const
    {
        qint64 total = 0;
        for (int c : {base, svcIn, svcOut, taxIn, taxOut})
            total += report::amountOf(rows.valueAt(c)).value_or(0);
        return total;
    }
};

// One row's share of its line's quantity times nights when the line has `rows` rows: the whole
// share when it divides evenly, else the fraction rounded as an amount is; none for a null
// quantity. A real product gives its rounded share either way; a line of one row, the product.
std::optional<qint64> share(const QVariant &quantity, qint64 rows)
{
    if (!quantity.isValid() || quantity.isNull())
        return std::nullopt;
    if (quantity.typeId() == QMetaType::LongLong) {
        const qint64 q = quantity.toLongLong();
        if (q % rows == 0)
            return q / rows;
        return report::amountOf(double(q) / double(rows));
    }
    return report::amountOf(quantity.toDouble() / double(rows));
}

} // namespace

QHash<QString, qint64> F_SeigoSei::kingaku(const QString &query, const QString &month, bool spread)
{
    db::RowReader rows(
        app::printDb(), query, {Keys::sisetu(), {u"Dymd"_s, month}});
    const int uke = rows.requiredField(u"受付番号");
    const int gyo = spread ? rows.requiredField(u"行番号") : -1;
    const int quantity = rows.requiredField(u"数量泊数");
    const Amounts amounts(rows);
    QHash<QString, qint64> totals;

    // The rows of one line come together; each takes its share once the line's rows are counted.
    struct Row
    {
        qint64 amounts;
        QVariant quantity;
    };

    std::vector<Row> line;
    QString lineUke;
    QVariant lineGyo;
    auto close = [&] {
        if (line.empty())
            return;
        qint64 &total = totals[lineUke];
        for (const Row &r : line)
            if (const auto q = share(r.quantity, qint64(line.size())))
                total += r.amounts * *q;
        line.clear();
    };
    while (rows.next()) {
        QString u = db::readText(rows.valueAt(uke));
        QVariant g = rows.valueAt(gyo);
        if (!spread || line.empty() || u != lineUke || g != lineGyo) {
            close();
            lineUke = std::move(u);
            lineGyo = std::move(g);
        }
        line.push_back({amounts.sum(rows), rows.valueAt(quantity)});
    }
    close();
    return totals;
}

void F_SeigoSei::Syukei_Nokori_Del(const QString &ukeban)
{
    try {
        db::Transaction tx(app::mainDb());
        db::Recordset lines(app::mainDb(),
                            u"Q_整合性_行削除漏れ"_s,
                            {{u"Ukeban"_s, ukeban}, Keys::sisetu()});
        for (lines.MoveFirst(); !lines.Eof(); lines.MoveNext()) {
            qint32 gyo = 0;
            if (!lines.getWholeOfValue(u"行番号", gyo))
                continue;
            db::Recordset rows(
                app::mainDb(),
                u"Q_整合性_行番号で削除（集計）"_s,
                {{u"pUkeban"_s, ukeban}, {u"pGyo"_s, gyo}, Keys::sisetu()});
            db::steps::deleteAll(rows);
        }
        tx.commit();
    } catch (const std::exception &e) {
        Module1::Error_Put(u"consistency check, reception "_s + ukeban,
                           QString::fromUtf8(e.what()));
    }
}

void F_SeigoSei::Command1_Click()
{
    closeWindow();
}

} // namespace housekeeping
