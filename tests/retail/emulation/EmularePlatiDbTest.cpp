// A receipt's payment modes and its printing over the sandbox: the rows of a register model, the payment record
// its writer gets, the question when the register does not print, and a print through a fake driver folder.
#include "tests/retail/emulation/EmulareFixture.h"
#include "tests/retail/emulation/FakeEltrade.h"

#include "retail/fiscal/EmulDRV.h"

#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Files.h"

#include <QTemporaryDir>

// Each case starts a receipt with Bon, which opens a module for a register model and lays out its
// payment rows in Emulare2. Amounts go in through Plata and come out either as the record handed
// to the register's writer or as text from Randuri. For printing, a local TEmulare is lent to the
// module as Casa and taken back before it goes out of scope. The receipts are never posted: each
// ends with NetCancel.
FORMS_TEST_ENVIRONMENT;

namespace
{
class Plati : public EmulareFixture
{
protected:
    // A new receipt of the module laid out for the model.
    TEmulareDB *Bon(int Tag)
    {
        // The receipt is appended before the payment rows are laid out, so that the rows have a
        // receipt to belong to. The fixture keeps the module until TearDown, so a loop may call
        // this repeatedly.
        TEmulareDB *m = Modul(a, Tag);
        m->Emulare->NetAppend();
        m->ResetListaModuriPlata(Tag);
        return m;
    }
    // The rows as "type name amount", in the table's order.
    static String Randuri(TEmulareDB *m)
    {
        String r;
        TMemTable c(nullptr);
        // The rows are walked on a cloned cursor, which leaves the current row of Emulare2 where
        // the case put it.
        c.CloneCursor(*m->Emulare2);
        for (c.First(); !c.Eof(); c.Next())
            r += IntToStr(int64_t(c.Fields(fEMULARE2_TipPlata)->AsInteger())) + " " +
                 c.Fields(fEMULARE2_Denumire)->AsString() + " " +
                 String(QString::number(c.Fields(fEMULARE2_Valoare)->AsFloat(), 'f', 2)) + ";";
        return r;
    }
    static String Sume(const TModPlataCasa &c)
    {
        String r;
        // Sume holds pointers into the payment record, so this shows what GetModuriPlata wrote
        // there. The number of entries also shows how many slots the model has.
        for (double *s : c.Sume)
            r += String(QString::number(*s, 'f', 2)) + ";";
        return r;
    }
};

TEST_F(Plati, EachPaymentTypeGoesToItsModelsSlotAndCashNeverDoes)
{
    struct Caz
    {
        int model, tip;
        double suma;
        const char *sume;
    } cazuri[] = {
        {2, 2, 5, "0.00;0.00;5.00;0.00;0.00;"},  // Optima: type n in slot n, the cash slot left alone
        {3, 1, 5, "5.00;0.00;0.00;"},            // Optimus: type n in slot n - 1
        {9, 2, 7, "0.00;7.00;0.00;"},            // Activa: and its name cut to 10 characters
        {2, 4, -3, "0.00;0.00;0.00;0.00;0.00;"}, // a negative amount is left out
        {13, 6, 4, "0.00;0.00;0.00;0.00;0.00;4.00;"},
    };
    for (const Caz &c : cazuri)
    {
        // The trace number joins model and type: 902 is model 9 with type 2.
        SCOPED_TRACE(c.model * 100 + c.tip);
        TEmulareDB *m = Bon(c.model);
        // Every case also pays 10 in cash, so that cash landing in a slot would show up as 10.00,
        // which no expected text contains.
        Plata(m, 0, 10);
        Plata(m, c.tip, c.suma);
        if (c.model == 9)
        {
            // Plata returns right after its post, so the cursor still stands on the row of type 2
            // and this renames that one.
            m->Emulare2->Edit();
            m->Emulare2->Fields(fEMULARE2_Denumire)->SetAsString("Tichete de masa");
            m->Emulare2->Post();
        }
        TModPlataCasa r = ModPlataCasa(c.model);
        m->GetModuriPlata(r.Record);
        EXPECT_EQ(Sume(r).toStdString(), c.sume);
        if (c.model == 9)
        {
            // The static cast holds only because the record was made for model 9.
            auto *act = static_cast<TModPlataACTIVA *>(r.Record);
            EXPECT_EQ(act->DenPY2.toStdString(), "Tichete de");
            // Type 1 received no amount, and its name stays empty too.
            EXPECT_EQ(act->DenPY1, "");
        }
        m->Emulare->NetCancel();
    }
}

TEST_F(Plati, AnotherModelRenamesTheKeptRowsWithTheirAmountsAndDropsTheRestAndTheInvisible)
{
    TEmulareDB *m = Bon(1);
    EXPECT_EQ(m->Emulare2->RecordCount(), 14);
    // Types 3 and 4 exist in model 2 as well, so their rows keep 4 and 6 under new names. Type 9
    // does not, so its row goes together with its 8.
    Plata(m, 3, 4);
    Plata(m, 4, 6);
    Plata(m, 9, 8);
    m->SetTag(2);
    m->ResetListaModuriPlata(2);
    EXPECT_EQ(Randuri(m).toStdString(), "0 Cash 0.00;1 CEC 0.00;2 Card1 0.00;3 Card2 4.00;4 Card3 6.00;");

    // a type the model marks invisible loses its row with its amount
    a->ExecSQL("INSERT INTO tipuriplati (tipcasa, tipplata, denplata, invizibil) VALUES (2, 3, 'Card2', 1), "
               "(2, 1, 'CEC', 0)");
    // The model's marks take effect when the rows are laid out again. Type 3 is dropped with its
    // 4.00, while type 1, listed with a mark of 0, stays.
    m->ResetListaModuriPlata(2);
    EXPECT_EQ(Randuri(m).toStdString(), "0 Cash 0.00;1 CEC 0.00;2 Card1 0.00;4 Card3 6.00;");
    m->Emulare->NetCancel();
}

TEST_F(Plati, AModelWithoutARecordPrintsNothingAndAsksWhetherToStoreTheReceipt)
{
    for (int model : {0, 8, 10, 16, 24, 25})
        for (bool da : {true, false})
        {
            SCOPED_TRACE(model * 10 + da);
            TEmulareDB *m = Bon(model);
            TEmulare casa(TTipCasaEmul(model), teLocala);
            m->Casa = &casa;
            String intrebare;
            h.ExpectModal(
                [&](TCustomForm &form)
                {
                    intrebare = dynamic_cast<TMessageForm &>(form).MsgLAbel->Caption();
                    form.SetModalResult(da ? mrYes : mrNo);
                });
            // The answer becomes the result: yes lets the receipt be stored, no stops it. Either
            // way it must stay marked as not printed, with no printing date.
            EXPECT_EQ(m->DoListare(), da);
            m->Casa = nullptr;
            EXPECT_EQ(intrebare.toStdString(), "Nu pot lista la casa de marcat... Salvezi totusi bonul ?") << "the line break of an empty error ends the text";
            EXPECT_EQ(m->Emulare->Fields(fEMULARE_Listat)->AsInteger(), 0);
            EXPECT_TRUE(m->Emulare->Fields(fEMULARE_DataListare)->IsNull());
            m->Emulare->NetCancel();
        }

    // With this constant at 1 no message box is announced, as DoListare must return true on its
    // own.
    Seteaza("BonNelistatSalvat", "1");
    TEmulareDB *m = Bon(0);
    TEmulare casa(emNedefinita, teLocala);
    m->Casa = &casa;
    EXPECT_TRUE(m->DoListare()) << "stored unprinted without a question";
    m->Casa = nullptr;
    m->Emulare->NetCancel();
}

TEST_F(Plati, APrintHandsTheWriterTheReceiptsAmountsAndMarksItPrinted)
{
    FakeEltrade drv;
    QTemporaryDir &dir = drv.dir;
    QByteArray &cerere = drv.cerere;
    // The current folder is kept and put back after the print, so that later cases do not depend
    // on where printing left it.
    const String cwd = GetCurrentDir();
    TEmulareDB *m = Bon(emEltrade);
    m->Emulare->Fields(fEMULARE_Valoare)->SetAsFloat(20);
    // The discount reaches the register rounded, 1.004 as 1.
    m->Emulare->Fields(fEMULARE_ValoareDiscount)->SetAsFloat(1.004);
    // The three payments add up to the receipt's value: 10 + 2.5 + 7.5 = 20.
    Plata(m, 0, 10);
    Plata(m, 1, 2.5);
    Plata(m, 2, 7.5);
    TEmulare casa(emEltrade, teLocala);
    // The driver folder is the fake's temporary one, where it waits for the receipt file and
    // answers with the report.
    casa.KonstDirDriver = dir.path();
    auto *art = new TInfoArt;
    art->Art = 1;
    art->PretArt = art->Pret = 20;
    art->Cant = 1;
    art->ProcTVA_DEP = 1;
    art->SetDenUM("BUC");
    casa.ListaArticole->AddObject("Zahar", art);
    m->Casa = &casa;
    EXPECT_TRUE(m->DoListare());
    m->Casa = nullptr;
    SetCurrentDir(cwd);
    EXPECT_EQ(casa.ValoareBon, 20);
    EXPECT_EQ(casa.ValDiscount, 1);
    EXPECT_EQ(m->Emulare->Fields(fEMULARE_Listat)->AsInteger(), 1);
    EXPECT_FALSE(m->Emulare->Fields(fEMULARE_DataListare)->IsNull());
    auto *p = dynamic_cast<TModPlataEltrade *>(casa.ModPlata);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Cec, 2.5);
    EXPECT_EQ(p->Card, 7.5);
    EXPECT_EQ(p->Tichet, 0);
    // In the file the amount follows its payment code directly: 2.50 after #E2 and 7.50 after #E3.
    EXPECT_NE(cerere.indexOf("#E22.50\r\n"), -1) << cerere.toStdString();
    EXPECT_NE(cerere.indexOf("#E37.50\r\n"), -1) << cerere.toStdString();
    m->Emulare->NetCancel();
}
} // namespace
