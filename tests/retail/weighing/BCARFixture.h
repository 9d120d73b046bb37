#pragma once
// The weighing ticket's module open over the sandbox, as the document layer leaves it for its window: the browse
// view of the tickets, the ticket table; the window the case makes goes before the modules.

#include "retail/weighing/BCARDB.h"
#include "retail/weighing/BCARFrm.h"
#include "retail/weighing/CantarDB.h"

#include "tests/tools/DocTestsFixture.h"

#include "framework/data/QlvDBTables.h"

#include "platform/db/Fields.h"

#include <memory>

namespace bcartest
{
class BCARTicket : public doctests::DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        Holder();
        // the user works at the head office, as the login leaves it, and sees subunit 2, where a ticket of the head
        // office is saved
        Exec("DELETE FROM tmp_subunitdedicate");
        Exec("INSERT INTO tmp_subunitdedicate (codsubunit) VALUES (1), (2)");
        TQlvDBModule::AllocModule(DBBCAR, &TDBBCAR::Make, a);
        TDataSet *lista = DBBCAR->DBVBCAR->GetView(0);
        if (!lista->Active())
            lista->Open();
        DBBCAR->BCARTable->Open();
    }
    void TearDown() override
    {
        f.reset();
        if (DBBCAR)
        {
            if (B()->State() == dsInsert || B()->State() == dsEdit)
                B()->NetCancel();
            B()->Close();
            TQlvDBModule::ReleaseModule(DBBCAR);
        }
        if (DBCantar)
            TQlvDBModule::ReleaseModule(DBCantar);
        DocTests::TearDown();
    }
    static TQlvDBMasterTable *B() { return DBBCAR->BCARTable; }
    // What a posted ticket needs to be saved, where the case left it out: a counterpart and its masses
    static void DeSalvat()
    {
        if (B()->FieldByName("CodPartener")->AsLargeInt() <= 0)
            B()->FieldByName("CodPartener")->SetAsLargeInt(1);
        if (B()->FieldByName("BrutKg")->AsFloat() <= 0)
            B()->FieldByName("BrutKg")->SetAsFloat(15000);
        if (B()->FieldByName("NetKg")->AsFloat() <= 0)
            B()->FieldByName("NetKg")->SetAsFloat(B()->FieldByName("BrutKg")->AsFloat() -
                                                  B()->FieldByName("Tara")->AsFloat());
    }
    static int64_t I(const char *c) { return B()->FieldByName(c)->AsLargeInt(); }
    std::unique_ptr<TFrmBCAR> f;
};
} // namespace bcartest
