#pragma once

#include "lookup/KokyakuSearch.h"

class QLabel;

// The search for the customer that takes the place of a customer being deleted: the customer
// search in choose mode, always starting empty. The customer being deleted is listed like any
// other, but taking it is refused with a message, since every reference would keep its key.
class F_Select_Kokyaku_Okikae final : public KokyakuSearch
{
public:
    // `deleting` is the key of the customer being deleted (0: none known).
    explicit F_Select_Kokyaku_Okikae(QWidget *parent = nullptr, qint32 deleting = 0);

    QLabel *Label2 = nullptr; // the message line above the conditions

    void Form_Load();
    void Command4_Click() override;

protected:
    QString listQuery() const override;

private:
    qint32 m_deleting = 0;
};
