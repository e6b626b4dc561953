#pragma once

// The split list of the invoice window, without its widgets: the splits of one reception in
// list order (split n is row n, its lines carry n as their split number), the putting of lines
// on a split and taking them off, and the amounts that follow from the lines. Reads and writes
// the work tables of the main file; failures throw db::Error.

#include "invoice/Seikyu.h"

namespace Seikyu {

class SplitList
{
public:
    // The stored splits of the reception, replacing the list.
    void load(const QString &ukeban);

    // The splits as the list shows them.
    const std::vector<Split> &rows() const { return m_rows; }

    // The splits as they are registered and printed: every text trimmed.
    std::vector<Split> splits() const;

    int count() const { return int(m_rows.size()); }

    // Adds a split for the whole stay, numbered after the others: addressed by name, nothing
    // billed or paid yet, `room` as its room notation.
    void add(const QString &name,
             const QString &company,
             const QString &room,
             qint32 kojin,
             qint32 dantai);

    // Removes split k. Its lines go to no split and the lines of the splits after it follow
    // their split one number down. The last split left is never removed: false, nothing done.
    bool remove(int k);

    // Split k takes the fields of `edited` and the amounts `seikyu` and `nyukin`; it keeps its
    // 請求書区分, and its 宛名出力 when `edited` names none.
    void put(int k, const Split &edited, qint64 seikyu, qint64 nyukin);
    // Split k takes only the print options.
    void putPrintOptions(int k, bool noNights, bool english);

    // 請求額 and 入金額 of every split but `except`, computed again from their lines: a line
    // changed or moved may have nights on several splits.
    void refigure(int group, const QString &ukeban, int except);

    // The amounts of the list added up: sums of 32-bit lines, so 64 bits.
    struct Totals
    {
        qint64 seikyu = 0;
        qint64 nyukin = 0;
    };

    Totals totals() const;

    // Puts the billed row `shikibetu` on split `edaban` (0: on none).
    static void assignSales(qint32 shikibetu, int edaban);
    // Puts payment line `gyo` of the reception on split `edaban` (0: on none).
    static void assignPayment(const QString &ukeban, qint32 gyo, int edaban);

private:
    Split &at(int k) { return m_rows.at(size_t(k - 1)); }

    std::vector<Split> m_rows;
};

} // namespace Seikyu
