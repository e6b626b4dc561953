#pragma once

// Control breaks of a listing over nested keys (level 0 the outermost: a department around its
// item classes, a reception around its lines). Each level keeps the sums of its open group; a
// change of a key closes its level and every level inside it, innermost first, so a subtotal
// never mixes two groups of an outer level. The report total keeps running over every line.
// finish() closes every open level once at least one line was listed, whatever the sign of its
// sums.

#include <QString>
#include <QtGlobal>

#include <functional>
#include <vector>

namespace reports {

class ControlBreak
{
public:
    using Sums = std::vector<qint64>;
    // Called for a group that closes: its level and its sums (the level's sums are zeroed after).
    using Close = std::function<void(int level, const Sums &sums)>;

    ControlBreak(int levels, int width, Close close);

    // Before a line with these keys (one per level): closes the levels whose group ends here.
    // Returns the outermost level whose key changed (0 on the first line), or `levels` when the
    // line continues every open group.
    int next(const std::vector<QString> &keys);
    // Adds a line's figures to every open level and to the total.
    void add(const Sums &figures);
    // After the last line: closes every level, innermost first, when a line was listed.
    void finish();

    bool listed() const { return m_listed; }

    const Sums &total() const { return m_total; }

private:
    void closeFrom(int level);

    int m_levels;
    Close m_close;
    std::vector<QString> m_keys;
    std::vector<Sums> m_sums;
    Sums m_total;
    bool m_listed = false;
};

} // namespace reports
