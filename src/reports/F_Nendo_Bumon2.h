#pragma once

#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"
#include "reports/NendoBuild.h"

#include <QElapsedTimer>
#include <QString>

#include <exception>
#include <memory>
#include <vector>

class QLabel;

namespace db {
class Database;
}

// The aggregation of the annual summary: a red frameless dialog that runs by itself once shown,
// shows the source row it is adding, and closes. Four passes, live this year and last year
// (app::mainDb()), then the archive's (kelvane_s.imp, one connection for both; no file, no
// archive figures), the live passes read in one reports::SourceRead and the archive's in
// another (nothing but the stored rows: amounts, units and names are worked out after the
// scope), then gathered by code in memory and written to W_年度（部門） in one
// db::WorkTransaction on kelvane.imp (Build.h). A pass that fails stores nothing: the failure is
// kept for the window, which tells the user once and shows no figures.
class F_Nendo_Bumon2 final : public FormBase
{
public:
    // `yearLabel`: the window's L_Dymd; `check`: its "分散集計" box, 0 or 1.
    F_Nendo_Bumon2(QString yearLabel, int check, QWidget *parent = nullptr);
    ~F_Nendo_Bumon2() override;

    QLabel *Label1 = nullptr; // "集計中"
    QLabel *Label2 = nullptr; // the source row being added

    QString Nendo_Title;
    QString Honnen_P1, Honnen_P2, Sakunen_P1, Sakunen_P2;

    void Form_Load();
    // The run, then the dialog closes; it runs once however often the dialog is shown.
    void Form_Activate();
    void Nendo_Syukei();
    // The rows of one live pass, as read in the pass's read scope.
    NendoBuild::Sold Nendo_Get(int lastYear);
    // Over the archive connection of the run; none when the terminal has no archive file.
    NendoBuild::Sold Nendo_Get_Kako(int lastYear);

    // True once a run has ended; failure() holds what stopped it, if anything.
    bool ran() const { return m_ran; }

    std::exception_ptr failure() const { return m_failure; }

protected:
    void showEvent(QShowEvent *event) override;

    void closeRequested() override {} // it closes itself when the run ends

private:
    void buildForm();
    // The rows of one pass over `d` with this or last year's period, and for the split rows
    // their lines' rows on the days next to the year.
    NendoBuild::Sold pass(db::Database &d, int lastYear, bool archive);
    // The codes and names of the kind's masters as `d` gives them.
    NendoBuild::Codes readCodes(db::Database &d) const;
    // For the free items, the stays the rows of a file's two passes span, with their codes
    // (Q_年度・受付顧客 once per facility); none for the other kinds.
    std::vector<NendoBuild::StayCode> readStays(db::Database &d,
                                                const NendoBuild::Sold &thisYear,
                                                const NendoBuild::Sold &lastYear) const;
    // Adds pItem, the free item's number, for the free items' queries.
    void addItem(db::Params &params) const;
    void progress(const NendoBuild::SourceRow &row);

    QString m_year;
    int m_check = 0;
    int m_kind = 0;
    int m_start = 1;
    NendoBuild::Gathering m_gathering{1, {}};
    QElapsedTimer m_shown; // the progress line is repainted a few times a second, not per row
    bool m_activated = false;
    bool m_ran = false;
    std::exception_ptr m_failure;
    std::unique_ptr<db::Database> m_archive; // open during the archive passes only
};
