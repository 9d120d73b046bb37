// The sales window's scale panel over the sandbox: the panel's state by firm constant, take-over form and kind,
// taken lines locking the form, the checks before a take-over (scale against ticket), the last ticket's transport
// data and remark on the header, the edited article alone asked for, and a failing chooser keeping its lines.
#include "documents/outputs/IesiriFrm.h"

#include "tests/documents/outputs/IesiriFrmFixture.h"

#include "documents/outputs/IesiriCols.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvDBButtons.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/ExtCtrls.h"

#include <memory>

namespace
{
using doctests::Shown;

// Drives the scale and ticket take-over of the sales window on a sandbox document. A case opens
// the window through Fereastra, sets the header fields that steer the take-over, calls the form's
// own method and reads back controls or datasets. Linie writes into the same IesiriDB dataset the
// form reads, so the cases add lines only after opening the window. The two choosers are replaced
// by lambdas that count calls, write lines, return a remark or throw.
class IesiriCantarDb : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriCantarDb() : IesiriFrmDbBase(95800) {}
    static void Linie(int Preluat)
    {
        TDataSet *l = IesiriDB->Iesiri1;
        l->Append();
        l->Fields(fIESIRI1_Indexlocal)->SetAsInteger(l->RecordCount() + 1);
        l->Fields(fIESIRI1_Tiplinie)->SetAsString("=");
        l->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(1);
        l->Fields(fIESIRI1_Cant)->SetAsFloat(1);
        l->FieldByName("Preluat")->SetAsInteger(Preluat);
        l->Post();
    }
};

TEST_F(IesiriCantarDb, PanelStateByConstantTakeOverFormAndKind)
{
    struct Caz
    {
        const char *nume, *constanta;
        int tipFactura;
        int32_t tip;
        bool jos, cantar, bcar, rg;
    };
    // Form 8 shows the scale button and form 11 the ticket button, even with the constant at "0".
    // The constant alone lowers the panel but shows neither button. Kinds 22 and 26 get the
    // lowered panel without a button, whatever their form.
    const Caz cazuri[] = {
        {"off", "0", 0, 19, false, false, false, false},
        {"constant on, no form yet", "1", 0, 19, true, false, false, true},
        {"scale form", "0", 8, 19, true, true, false, true},
        {"ticket form", "0", 11, 20, true, false, true, true},
        {"consumption note", "0", 8, 24, true, true, false, true},
        {"invoice in currency keeps the radio group", "0", 8, 22, true, false, false, false},
        {"invoice for delivery notes", "0", 11, 26, true, false, false, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Seteaza("CuCantar", c.constanta);
        Fereastra(c.tip, [&](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Tipfactura)->SetAsInteger(c.tipFactura); });
        // The group starts disabled, so finding it enabled afterwards proves that InitCantar did
        // it; for kinds 22 and 26 it has to stay as it was.
        f->rgPreluare->SetEnabled(false);
        f->InitCantar();
        EXPECT_EQ(f->CuCantar->BevelOuter() == bvLowered, c.jos);
        EXPECT_TRUE(f->BCuCantar->Enabled());
        EXPECT_EQ(f->bPrelCantar->Visible(), c.cantar);
        EXPECT_EQ(f->bPrelBCAR->Visible(), c.bcar);
        EXPECT_EQ(f->rgPreluare->Enabled(), c.rg);
    }
}

TEST_F(IesiriCantarDb, TakenLinesLockTheFormUntilTheLastGoes)
{
    Seteaza("CuCantar", "0");
    Fereastra(19, [](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Tipfactura)->SetAsInteger(8); });
    Linie(1);
    f->InitCantar();
    EXPECT_FALSE(f->BCuCantar->Enabled());
    EXPECT_FALSE(f->rgPreluare->Enabled());
    // the balance button does nothing meanwhile
    f->BCuCantarClick(nullptr);
    EXPECT_EQ(T()->Fields(fIESIRI_Tipfactura)->AsInteger(), 8);
    // First puts the cursor on the sole taken line before the delete. The lock is worked out again
    // by the next InitCantar, so the controls are checked after that call.
    IesiriDB->Iesiri1->First();
    IesiriDB->Iesiri1->Delete();
    f->InitCantar();
    EXPECT_TRUE(f->BCuCantar->Enabled());
    EXPECT_TRUE(f->rgPreluare->Enabled());
    // switched off: no form, both buttons gone at the next state
    f->BCuCantarClick(nullptr);
    EXPECT_EQ(T()->Fields(fIESIRI_Tipfactura)->AsInteger(), 0);
    f->InitCantar();
    EXPECT_FALSE(f->bPrelCantar->Visible());
    EXPECT_FALSE(f->bPrelBCAR->Visible());
}

TEST_F(IesiriCantarDb, ChecksBeforeATakeOverScaleAgainstTicket)
{
    struct Caz
    {
        const char *nume;
        int32_t tip;
        bool tichet;
        const char *mesaj;
    };
    // The first missing choice depends on both kind and source. Kind 24 is asked for the
    // production section by the scale and for the destination store by the ticket; kind 23 is
    // asked for the destination subunit by the ticket, but for the partner by the scale.
    const Caz cazuri[] = {
        {"scale, consumption note", 24, false, "Nu ai selectat sectia de productie !"},
        {"ticket, consumption note", 24, true, " Selecteaza gestiunea destinatie"},
        {"ticket, subunit output", 23, true, "Selecteaza subunitatea destinatie"},
        {"scale, subunit output", 23, false, "Nu ai selectat partenerul ..."},
        {"ticket, invoice", 19, true, "Nu ai selectat partenerul ..."},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(c.tip);
        T()->Fields(fIESIRI_Partener)->SetAsInteger(0);
        int alegeri = 0;
        // Both choosers raise the same counter, so a zero at the end shows that the refusal came
        // before either could open.
        f->SelectieCantar = [&](const String &, TMemTable *) { ++alegeri; };
        f->SelectieBCAR = [&](const String &, TMemTable *, int64_t) { return ++alegeri, String(); };
        Mesaj m;
        ExpectMessage(m);
        if (c.tichet)
            f->SelecteazaArtBCAR(false);
        else
            f->SELECTEAZAARTCANTAR();
        EXPECT_EQ(Shown(m.text), Shown(c.mesaj));
        EXPECT_EQ(alegeri, 0);
    }
}

TEST_F(IesiriCantarDb, TheLastTicketsTransportDataStayOnTheHeader)
{
    Fereastra(19);
    T()->Fields(fIESIRI_Partener)->SetAsInteger(7001);
    Linie(0);
    // The start value -1 cannot be mistaken for an article: the 1 expected later is the Codobiect
    // that Linie gave the edited line.
    int64_t doar = -1;
    f->SelectieBCAR = [&](const String &, TMemTable *Info, int64_t DoarArticol)
    {
        doar = DoarArticol;
        EXPECT_TRUE(f->flgFromImport);
        // Each ticket is imported as soon as it is posted, so the second overwrites the first:
        // Ion, 11, B-Ion gives way to Vasile, 12, B-Vasile.
        for (const auto &[sofer, auto_] : {std::pair<const char *, int>{"Ion", 11}, {"Vasile", 12}})
        {
            Info->Append();
            Info->FieldByName("NumeDelegat")->SetAsString(sofer);
            Info->FieldByName("CodAuto")->SetAsInteger(auto_);
            Info->FieldByName("NrTransp")->SetAsString(String("B-") + sofer);
            Info->Post();
            f->ImportaInfoAditionale(Info);
        }
        return String("tichete 1, 2");
    };
    f->SelecteazaArtBCAR(true);
    EXPECT_EQ(doar, 1) << "the edited line's article alone";
    EXPECT_EQ(T()->Fields(fIESIRI_Numedelegat)->AsString(), "Vasile");
    EXPECT_EQ(T()->Fields(fIESIRI_Codauto)->AsInteger(), 12);
    EXPECT_EQ(T()->Fields(fIESIRI_Nrtransp)->AsString(), "B-Vasile");
    EXPECT_EQ(T()->FieldByName("FARATRANSPORT")->AsInteger(), 0);
    // The text returned by the chooser becomes the header's remark.
    EXPECT_EQ(T()->Fields(fIESIRI_Obs)->AsString(), "tichete 1, 2");
    EXPECT_FALSE(f->flgFromImport);
}

TEST_F(IesiriCantarDb, AFailingChooserKeepsWhatItWroteAndClearsTheImportFlag)
{
    Fereastra(19);
    T()->Fields(fIESIRI_Partener)->SetAsInteger(7001);
    f->SelectieCantar = [&](const String &, TMemTable *)
    {
        // The line is posted before the exception, so the count of 1 below shows that nothing is
        // rolled back. The exception must also stop inside SELECTEAZAARTCANTAR, since nothing here
        // catches it.
        Linie(1);
        throw Exception("cantar");
    };
    f->SELECTEAZAARTCANTAR();
    EXPECT_EQ(IesiriDB->Iesiri1->RecordCount(), 1);
    EXPECT_FALSE(f->flgFromImport);
    EXPECT_TRUE(f->PreluateCantarBCAR());
}
} // namespace
