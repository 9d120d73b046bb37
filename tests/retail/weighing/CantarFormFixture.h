#pragma once
// The weighing form answered as a user would, for the tests of the documents that weigh their lines: emulation on,
// each weight typed on scale 1 with the batch written on the weighing, taken, and the form left with take (or left
// without taking when no weight is given).

#include "retail/weighing/CantarFrm.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <vector>

namespace cantartest
{
struct Cantarire
{
    String Kg; // as typed, "," for the decimals
    String Lot;
};

// The next weighing form gets these weighings; none: the user leaves it
inline void Cantareste(platform::testing::Harness &h, std::vector<Cantarire> Cantariri)
{
    h.ExpectModal(
        [&h, Cantariri](TCustomForm &f)
        {
            auto *c = dynamic_cast<TCantarForm *>(&f);
            ASSERT_NE(c, nullptr) << f.ClassName().toStdString();
            if (Cantariri.empty())
            {
                // the window closed without taking
                if (c->BIesire->Visible())
                    h.Click(c->BIesire);
                else
                    f.SetModalResult(mrCancel);
                return;
            }
            if (!c->chkEmu->Checked())
                h.Click(c->chkEmu);
            for (const Cantarire &k : Cantariri)
            {
                if (!k.Lot.isEmpty())
                    DBCantar->Cantar->Fields(fCANTAR_Lot)->SetAsString(k.Lot);
                h.SetText(c->eEmulare1, k.Kg);
                h.Click(c->bPrelC1);
            }
            h.Click(c->BPreia);
        });
}
} // namespace cantartest
