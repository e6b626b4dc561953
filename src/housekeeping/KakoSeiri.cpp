#include "housekeeping/KakoSeiri.h"

#include "data/CopyRows.h"
#include "data/Records.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Steps.h"
#include "platform/db/Transaction.h"
#include "platform/text/Text.h"

using namespace Qt::StringLiterals;

namespace KakoSeiri {

namespace {

void tell(const std::function<void(const QString &)> &f, const QString &text)
{
    if (f)
        f(text);
}

// The billed sales line's fields but its invoice split, which stays with the live line.
QStringList seikyuSaveFields()
{
    QStringList fields = CopyRows::fieldList(uriageSeikyuFields);
    fields.removeOne(u"請求書枝番"_s);
    return fields;
}

// The header fields a work row carries.
constexpr const char16_t *workFields[] = {u"施設CODE",
                                          u"受付番号",
                                          u"削除",
                                          u"ステータス",
                                          u"使用中",
                                          u"使用中の端末CODE",
                                          u"使用中の施設CODE",
                                          u"人数１"};

} // namespace

QString cutOff(const QDate &today)
{
    return txt::ymd(today.addDays(-365));
}

qint32 Header_Select(db::Database &kako,
                     const QString &cutOff,
                     const QString &lastCutOff,
                     const Report &report)
{
    db::Transaction tx(kako);

    // Only the headers whose flag must change are read and written: those flagged on or after
    // the cut-off go back to 0 here, those before it that this run archives get 1 below. The
    // stays earlier runs archived keep their 1, so a run costs the stays it moves, however many
    // years the archive holds.
    tell(report.step, u"ヘッダ情報の初期化を行っています"_s);
    {
        db::Recordset later(kako, u"Q_ヘッダ解除"_s, {{u"prm"_s, cutOff}});
        for (later.MoveFirst(); !later.Eof(); later.MoveNext()) {
            tell(report.detail, later.text(u"氏名") + u"  "_s + later.text(u"会社"));
            db::steps::edit(later);
            db::steps::set(later, u"KAKO", 0);
            db::steps::update(later);
        }
    }

    tell(report.step, u"対象となるデータを抽出しています"_s);
    // The last run's work list holds the stays that run moved, however many they were: it is
    // emptied in one statement, neither sorted nor read row by row.
    db::RowAppender work(kako, u"QW_ヘッダ_Put"_s, CopyRows::fieldList(workFields));
    work.deleteAll();
    db::Recordset headers(
        kako, u"Q_ヘッダ抽出・今回"_s, {{u"prm"_s, cutOff}, {u"prm2"_s, lastCutOff}});
    // A field the headers lack throws here, before a work row is written.
    const CopyRows::Fields copied(headers, work.fields());
    qint32 count = 0;
    for (headers.MoveFirst(); !headers.Eof(); headers.MoveNext()) {
        // A flag already 1 (a run stopped halfway) needs no write.
        if (const auto v = headers.value(u"KAKO");
            !(v && v->isValid() && !v->isNull() && v->toLongLong() == 1)) {
            db::steps::edit(headers);
            db::steps::set(headers, u"KAKO", 1);
            db::steps::update(headers);
        }
        work.add(copied.values());
        ++count;
        tell(report.detail, txt::str(count));
    }
    tx.commit();
    return count;
}

std::optional<Range> Range_Get(db::Database &kako)
{
    db::Recordset work(kako, u"QW_ヘッダ"_s);
    if (work.Eof())
        return std::nullopt;
    Range r;
    for (work.MoveFirst(); !work.Eof(); work.MoveNext()) {
        if (r.first.isEmpty())
            r.first = work.text(u"受付番号");
        r.last = work.text(u"受付番号");
    }
    return r;
}

const std::vector<Move> &moves()
{
    static const std::vector<Move> m{
        {u"請求書データを抽出しています",
         u"Q_抽出・請求書",
         u"Q_請求書_Save",
         {u"施設CODE"_s,
          u"受付番号"_s,
          u"枝番"_s,
          u"氏名"_s,
          u"会社"_s,
          u"宛名出力"_s,
          u"請求日"_s,
          u"発行日"_s,
          u"請求額"_s,
          u"入金額"_s,
          u"請求書区分"_s,
          u"部屋表記"_s,
          u"備考"_s,
          u"個人"_s,
          u"団体"_s,
          u"あて先表記"_s,
          u"請求金額"_s,
          u"泊数印字しない"_s,
          u"英字で印字"_s}},
        {u"請求書(入金)データを抽出しています",
         u"Q_抽出・請求書入金",
         u"Q_請求明細データ（入金）_Save",
         CopyRows::fieldList(paymentFields)},
        {u"売上データ(集計)を抽出しています",
         u"Q_抽出・売上データ（集計）",
         u"Q_売上データ（集計）_Save",
         CopyRows::fieldList(uriageSyukeiFields)},
        {u"売上データ(請求)を抽出しています",
         u"Q_抽出・売上データ（請求）",
         u"Q_売上データ（請求）_Save",
         seikyuSaveFields()},
        {u"売上データ(通常)を抽出しています",
         u"Q_抽出・売上データ（通常）",
         u"Q_売上データ（通常）_Save",
         CopyRows::fieldList(uriageTujoFields)},
        {u"予約データを抽出しています",
         u"Q_抽出・予約",
         u"Q_部屋予約_Save",
         CopyRows::fieldList(roomNightFields)},
    };
    return m;
}

qint32 Move_Run(db::Database &kako, const Move &m, const Range &range, const Report &report)
{
    tell(report.step, QString::fromUtf16(m.text));
    const QString extract = QString::fromUtf16(m.extract);
    const db::Params bounds{{u"prm1"_s, range.first}, {u"prm2"_s, range.last}};
    // Copy and delete choose their rows by the extract's own conditions (the flagged stays of the
    // range) inside one write transaction, so they meet the same rows, and a row another terminal
    // puts under the same key afterwards is never touched.
    db::Transaction tx(kako);
    db::RowAppender archive(kako, QString::fromUtf16(m.save), m.fields);
    const qint64 count = archive.addAll(extract, bounds);
    db::deleteRows(kako, extract, bounds);
    tx.commit();
    tell(report.detail, txt::str(count));
    return qint32(count);
}

} // namespace KakoSeiri
