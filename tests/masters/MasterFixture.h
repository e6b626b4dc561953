#pragma once

// A terminal with the seeded masters and open connections, the scripted UI, and helpers that
// open a master list, pick a row and drive its detail window the way a user would.

#include "ScriptedUi.h"
#include "data/DataFixture.h"
#include "masters/MasterFrame.h"
#include "masters/Masters.h"

#include <QCheckBox>
#include <QLineEdit>

#include <functional>
#include <memory>
#include <type_traits>

struct MasterFixture : DataFixture
{
    ScriptedUi ui;

    // The list window on `desc`, loaded.
    std::unique_ptr<masters::MasterList> openList(masters::ListDesc desc)
    {
        auto w = std::make_unique<masters::MasterList>(std::move(desc));
        EXPECT_TRUE(w->Form_Load());
        return w;
    }

    // Data row of the list whose code cell reads `code`; 0 when there is none.
    static int rowOf(const masters::MasterList &w, const QString &code)
    {
        for (int r = 1; r <= w.Spread1->maxRows(); ++r) {
            if (w.Spread1->text(0, r) == code)
                return r;
        }
        return 0;
    }

    // Selects the row of `code`, presses 選択 and lets `drive` work the detail window.
    template <class D = masters::MasterDetail>
    void edit(masters::MasterList &w,
              const QString &code,
              std::type_identity_t<std::function<void(D &)>> drive)
    {
        const int row = rowOf(w, code);
        ASSERT_GT(row, 0) << code.toStdString();
        w.Spread1->setActiveRow(row);
        ui.onModal = [&](QDialog &d) {
            auto *detail = dynamic_cast<D *>(&d);
            EXPECT_NE(detail, nullptr);
            if (detail)
                drive(*detail);
            return d.result();
        };
        w.Command2_Click();
        ui.onModal = nullptr;
    }
};
