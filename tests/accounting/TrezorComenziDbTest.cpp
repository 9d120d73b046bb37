// The treasury window's smaller commands over sandbox documents: collecting internal transfers into a cash
// document, renumbering, the order link, shortcuts, layout, the intermediate save, the campaign and extension
// refusals and the conditions of the input and output buttons.
#include "tests/accounting/TrezorFrmFixture.h"

#include "accounting/treasury/ListTrezor.h"
#include "crm/NMesajeDB.h"
#include "documents/inputs/IntrariFrm.h"
#include "documents/inputs/NIntrariDB.h"
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/NIesiriDB.h"
#include "lists/Lista.h"
#include "printing/MPrintDialog.h"

#include "platform/testing/Harness.h"
#include "platform/vcl/Printers.h"
#include "PrintQueue.h"

// Runs the treasury window's commands on documents that are either new (Document) or read from
// stored rows (Deschide), then compares the document's tables, the database or the messages with
// fixed texts. Questions take their answers from the raspunsuri queue, which is filled before the
// command, and modal windows are answered by the laForma hook. Two further fixtures build on the
// first: one confirms print dialogs and records what they would print, the other prepares a
// currency account whose transfer is divided over tranches. Tests with several cases close the
// document with Inchide before the next one starts.
FORMS_TEST_ENVIRONMENT;

namespace
{
// The helpers give the document's tables back as one line of text, so that a single comparison
// covers the lines, their obligations and the links between them.
class TrezorComenzi : public TrezorFrm
{
public:
    // Transfers to cash desk 7101 from account 7102: 100 open, 40 left of 100 (60 collected before), and one dated
    // after the document.
    void Viramente()
    {
        for (const char *s :
             {"INSERT INTO trezor (codtrezor, tipdoc, codbanca, datadoc, operat, blocat, an, luna, subunitatea, "
              "codmoneda, simbolmoneda, nrcont) VALUES (9990, 30, 7102, '2024-03-10', 1, 0, 2024, 3, 2, 0, 'RON', "
              "'RO50EUR'), (9994, 30, 7102, '2024-03-20', 1, 0, 2024, 3, 2, 0, 'RON', 'RO50EUR')",
              "INSERT INTO trezor1 (codtrezor1, codtrezor, indexlocal, tiptranz, obiecttranz, valdoc, codpart, anulat, "
              "doc, nrdoc, seriedoc, datadoc, curs) VALUES (9991, 9990, 1, 0, 3, 100, 7101, 0, 'OP', 5, 'A', "
              "'2024-03-10', 1), (9992, 9990, 2, 0, 3, 100, 7101, 0, 'OP', 6, 'A', '2024-03-10', 1), "
              "(9995, 9994, 1, 0, 3, 50, 7101, 0, 'OP', 7, 'A', '2024-03-20', 1)",
              "INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie) VALUES "
              "(9996, 30, 9991, 0, 1, 800), (9997, 30, 9992, 0, 1, 800), (9998, 30, 9995, 0, 1, 800)",
              "INSERT INTO obligpif (codobligpif, codgeneral, codtrezor1, codpart, semnificatie, icont, valoare, rest, "
              "valoareafisata) VALUES (9971, 9996, 9991, 7101, 800, 4, 100, 100, 100), "
              "(9972, 9997, 9992, 7101, 800, 4, 100, 40, 100), (9973, 9998, 9995, 7101, 800, 4, 50, 50, 50), "
              "(9974, 9998, 9995, 7102, 801, 4, 60, 0, 60)",
              // the 60 collected earlier
              "INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (9975, 9972, 9974, 60)"})
            a->ExecSQL(s);
    }
    // The lines, their obligations and links as "value|description|meaning:account:value|settled:value".
    String Colectate()
    {
        String r;
        TDataSet *l = TrezorDB->Trezor1;
        l->First();
        while (!l->Eof())
        {
            const int64_t cod = l->Fields(fTREZOR1_CodTrezor1)->AsLargeInt();
            String o, s;
            // The clone is read with its filter off, so that obligations are found for whichever
            // line the loop stands on and not just for those the filter lets through. The
            // comparison with cod does the selecting.
            TMemTable *obc = TrezorDB->OBLIGPIF->Clone();
            obc->SetFiltered(false);
            TDataSet *ob = obc;
            for (ob->First(); !ob->Eof(); ob->Next())
                if (ob->Fields(fOBLIGPIF_CodTrezor1)->AsLargeInt() == cod)
                {
                    o += IntToStr(ob->Fields(fOBLIGPIF_Semnificatie)->AsLargeInt()) + ":" +
                         IntToStr(ob->Fields(fOBLIGPIF_ICont)->AsLargeInt()) + ":" +
                         Sum(ob->Fields(fOBLIGPIF_Valoare)->AsFloat()) + ":" +
                         ob->Fields(fOBLIGPIF_DenDocLegatura)->AsString();
                    const int64_t co = ob->Fields(fOBLIGPIF_CodObligPIF)->AsLargeInt();
                    // A second walk finds the links in which this obligation is the settling side.
                    // An obligation without a link adds nothing, so the last part of the text
                    // stays empty for it.
                    TMemTable *stc = TrezorDB->Stingere->Clone();
                    stc->SetFiltered(false);
                    TDataSet *st = stc;
                    for (st->First(); !st->Eof(); st->Next())
                        if (st->Fields(fSTINGERE_CodStingatorPIF)->AsLargeInt() == co)
                            s += IntToStr(st->Fields(fSTINGERE_CodStinsPIF)->AsLargeInt()) + ":" +
                                 Sum(st->Fields(fSTINGERE_Valoare)->AsFloat());
                }
            // The first collected transfer reads 100.00, then 13 for transaction type 1 and object
            // 3, then OP5, the description, the obligation and finally 9971:100.00. The carriage
            // return in the description becomes a tilde to keep the text on one line.
            r += (r.isEmpty() ? "" : " / ") + Sum(l->Fields(fTREZOR1_ValDoc)->AsFloat()) + "|" +
                 l->Fields(fTREZOR1_TipTranz)->AsString() + l->Fields(fTREZOR1_ObiectTranz)->AsString() + "|" +
                 l->Fields(fTREZOR1_Doc)->AsString() + l->Fields(fTREZOR1_NrDoc)->AsString() + "|" +
                 ReplaceStr(l->Fields(fTREZOR1_DenTranz)->AsString(), "\r", "~") + "|" + o + "|" + s;
            l->Next();
        }
        return r;
    }
    // The decimal comma of some regional settings is turned into a point, so 40 gives 40.00 on
    // every machine.
    static String Sum(double v) { return ReplaceStr(FormatFloat("0.00", v), ",", "."); }
    String Numere()
    {
        String r;
        TDataSet *l = TrezorDB->Trezor1;
        for (l->First(); !l->Eof(); l->Next())
            r += (r.isEmpty() ? "" : ",") + l->Fields(fTREZOR1_NrDoc)->AsString();
        return r;
    }
};
} // namespace

// Follows two transfers from collection to the save. The one partly collected before must come in
// with the 40 left of it and not with its full 100.
TEST_F(TrezorComenzi, TransfersToTheCashDeskAreCollectedOnceEachWithTheirLinksAndSettledBySave)
{
    Viramente();
    Document(29);
    f->GetPlatiVirament();
    // The account and the bank's name are read from the database, because the expected text
    // contains them and they belong to the base data, not to this test.
    const String cont = Scalar(a, "SELECT codconst1 FROM const1 WHERE simbol = 'CViramenteInterne'");
    const String banca = Scalar(a, "SELECT simbol FROM nbank WHERE codbank = 1");
    const String asteptat = "100.00|13|OP5|Viramente interne :~" + banca + "-RO50EUR|801:" + cont +
                            ":100.00:OP5(" + DateToStr(EncodeDate(2024, 3, 10)) + ")|9971:100.00 / 40.00|13|OP6|" +
                            "Viramente interne :~" + banca + "-RO50EUR|801:" + cont + ":40.00:OP6(" +
                            DateToStr(EncodeDate(2024, 3, 10)) + ")|9972:40.00";
    EXPECT_EQ(Colectate().toStdString(), asteptat.toStdString());
    // a second run finds them already collected by the unsaved document
    f->GetPlatiVirament();
    EXPECT_EQ(Colectate().toStdString(), asteptat.toStdString());
    EXPECT_TRUE(mesaje.empty()) << Mesaje().toStdString();
    // saved, each transfer is settled by exactly what was left of it and has nothing left
    a->ExecSQL("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, anstart, lunastart, faraconta) VALUES "
               "(9902, 2, 2024, 1, 1)");
    // The opening balance is set to 0 before SetValoriDoc works out the document's values, and
    // both happen before the save.
    f->ValLinii->SoldInitialTotal = 0;
    f->ValLinii->SetValoriDoc();
    try
    {
        TrezorDB->TrezorTable->NetPost();
    }
    catch (const EAbort &)
    {
        // An EAbort is the silent way a save is stopped and carries no useful text. Catching it
        // here lets the failure show the messages that were raised before it.
        FAIL() << "the save stopped: " << Mesaje().toStdString();
    }
    ASSERT_EQ(TrezorDB->TrezorTable->NetState(), dsNetBrowse) << Mesaje().toStdString();
    // The earlier link, settled by 9974, is left out of the sum, so 9972 must show just the 40 of
    // this document. Together with the 60 from before that makes its 100, and the rest falls to 0.
    EXPECT_EQ(Scalar(a, "SELECT string_agg(o.codobligpif || ':' || (SELECT sum(s.valoare) FROM stingere s WHERE "
                        "s.codstinspif = o.codobligpif AND s.codstingatorpif <> 9974)::numeric(17,2) || ':' || o.rest::numeric(17,2), ',' ORDER BY o.codobligpif) FROM obligpif o WHERE "
                        "o.codobligpif IN (9971, 9972)")
                  .toStdString(),
              "9971:100.00:0.00,9972:40.00:0.00");
}

TEST_F(TrezorComenzi, CollectingTransfersWantsADateAndLeavesLaterOnesOut)
{
    Viramente();
    Document(29);
    Arata();
    TrezorDB->TrezorTable->Fields(fTREZOR_DataDoc)->Clear();
    f->GetPlatiVirament();
    EXPECT_EQ(Mesaje().toStdString(), Shown("Introdu data document !!").toStdString());
    EXPECT_EQ(TrezorDB->Trezor1->RecordCount(), 0);
    // dated on the later transfer's day it is collected too
    mesaje.clear();
    // The day of the later transfer itself counts as reached, so the limit is inclusive: its 50
    // comes in beside the other two, which makes three lines.
    TrezorDB->TrezorTable->Fields(fTREZOR_DataDoc)->SetAsDateTime(EncodeDate(2024, 3, 20));
    f->GetPlatiVirament();
    EXPECT_EQ(TrezorDB->Trezor1->RecordCount(), 3);
}

// The lines start as 1, 2, 17, 4, 5 with the third one current. After Yes the numbering goes on
// from that line's own number, giving 17, 18, 19, and the two lines before it keep theirs.
TEST_F(TrezorComenzi, RenumberingGoesFromTheCurrentLineToTheLastAfterYes)
{
    struct Caz
    {
        const char *Caz;
        int32_t Tip;
        const char *CarneteChit;
        TModalResult Raspuns;
        const char *Numere;
        bool Intrebare;
    };
    // With receipt books switched on, kinds 29 and 33 refuse without asking, while kind 30 asks in
    // spite of the same setting.
    const Caz cazuri[] = {
        {"yes", 30, "1", mrYes, "1,2,17,18,19", true},
        {"no", 30, "1", mrNo, "1,2,17,4,5", true},
        {"cash without receipt books", 29, "0", mrYes, "1,2,17,18,19", true},
        {"cash with receipt books", 29, "1", mrYes, "1,2,17,4,5", false},
        {"person with receipt books", 33, "1", mrYes, "1,2,17,4,5", false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        Constante({{"CarneteChit", c.CarneteChit}});
        Document(c.Tip);
        for (int i = 1; i <= 5; ++i)
        {
            Linie(1, 4, 10);
            // The third line gets 17 in place of 3, so that counting on from the current line can
            // be told from counting positions.
            Numar(i == 3 ? 17 : i);
        }
        TrezorDB->Trezor1->First();
        TrezorDB->Trezor1->Next();
        TrezorDB->Trezor1->Next();
        raspunsuri.push_back(c.Raspuns);
        f->RenumeroteazaLinii(nullptr);
        EXPECT_EQ(Numere().toStdString(), c.Numere);
        EXPECT_EQ(mesaje.size(), c.Intrebare ? 1u : 0u) << Mesaje().toStdString();
        Inchide();
    }
}

TEST_F(TrezorComenzi, TheOrderLinkIsClearedOnlyWhileEditing)
{
    PlatiStocate();
    a->ExecSQL("UPDATE trezor1 SET codcomanda = 55, rivuvid = 'CMD 7/01.03.2024' WHERE codtrezor1 = 9981");
    Deschide(9980);
    Arata();
    TDataSet *l = TrezorDB->Trezor1;
    ASSERT_TRUE(l->Locate("CodTrezor1", 9981, {}));
    f->AnuleazaLegaturaComandaClick(nullptr);
    EXPECT_EQ(l->Fields(fTREZOR1_CodComanda)->AsLargeInt(), 55);
    f->Navigator->DoOperation(nopEdit);
    // The line is located again after the switch to editing, so the test does not depend on where
    // that switch leaves the cursor.
    ASSERT_TRUE(l->Locate("CodTrezor1", 9981, {}));
    f->AnuleazaLegaturaComandaClick(nullptr);
    EXPECT_EQ(l->Fields(fTREZOR1_CodComanda)->AsLargeInt(), 0);
    EXPECT_EQ(l->Fields(fTREZOR1_RivuVid)->AsString().toStdString(), "");
    // The command posts its change to the line itself, so the line is back in browse although the
    // document is still being edited.
    EXPECT_EQ(l->State(), dsBrowse);
}

TEST_F(TrezorComenzi, AltShortcutsActOnTheFocusedGridOnly)
{
    Document(30);
    Arata();
    Linie(1, 4, 10);
    Linie(1, 4, 20);
    // neither grid focused: nothing goes
    f->RNumeDoc->SetFocus();
    h.ProcessMessages();
    std::uint16_t k = 109;
    // The key goes in by reference, and a handler that has used a key sets it to 0. A value still
    // at 109 therefore shows that the key was left alone.
    f->FormKeyDown(k, TShiftState{ssAlt});
    EXPECT_EQ(TrezorDB->Trezor1->RecordCount(), 2);
    EXPECT_EQ(k, 109);
    // Alt+1 and Alt+2 move the focus
    k = 50;
    f->FormKeyDown(k, TShiftState{ssAlt});
    h.ProcessMessages();
    EXPECT_TRUE(f->GridOblig->Focused());
    k = 49;
    f->FormKeyDown(k, TShiftState{ssAlt});
    h.ProcessMessages();
    EXPECT_TRUE(f->GridTrezor1->Focused());
    // Alt+minus in the lines grid deletes its current line
    raspunsuri.push_back(mrYes);
    k = 109;
    f->FormKeyDown(k, TShiftState{ssAlt});
    EXPECT_EQ(TrezorDB->Trezor1->RecordCount(), 1) << Mesaje().toStdString();
    // minus without Alt is the grid's own
    k = 189;
    f->FormKeyDown(k, TShiftState());
    EXPECT_EQ(k, 189);
}

TEST_F(TrezorComenzi, TheMeaningChoiceIsOfferedOnlyOutsideBrowse)
{
    PlatiStocate();
    Deschide(9980);
    Arata();
    int alegeri = 0;
    // A choice can show up as a window or as a message, so the two are counted together: 0 while
    // browsing, 1 while editing.
    laForma = [&alegeri](TCustomForm *) -> TModalResult
    {
        ++alegeri;
        return mrCancel;
    };
    for (std::uint16_t tasta : {80, 112})
    {
        std::uint16_t k = tasta;
        f->FormKeyDown(k, TShiftState{ssAlt});
    }
    EXPECT_EQ(alegeri + int(mesaje.size()), 0);
    f->Navigator->DoOperation(nopEdit);
    std::uint16_t k = 80;
    f->FormKeyDown(k, TShiftState{ssAlt});
    EXPECT_EQ(alegeri + int(mesaje.size()), 1);
    // The hook holds a reference to the local counter and has to go before that counter does.
    laForma = nullptr;
}

TEST_F(TrezorComenzi, ResizingCentresTheCentrePanelWithTheLockPanelAtItsLeft)
{
    Document(30);
    Arata();
    // One width is odd and one even, because the halving is done in whole numbers. A centre panel
    // of 600 would start at 200 in a window of 1001, with the half dropped.
    for (int latime : {1001, 1400})
    {
        f->SetWidth(latime);
        h.ProcessMessages();
        f->FormResize();
        EXPECT_EQ(f->PCenter->Left(), (f->Width() - f->PCenter->Width()) / 2);
        EXPECT_EQ(f->POpBloc->Left() + f->POpBloc->Width(), f->PCenter->Left());
    }
}

TEST_F(TrezorComenzi, TheIntermediateSaveStoresAndStaysInEdit)
{
    PlatiStocate();
    a->ExecSQL("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, anstart, lunastart, faraconta) VALUES "
               "(9902, 2, 2024, 1, 1)");
    Deschide(9980);
    Arata();
    // Outside editing the command changes nothing in the state. The second call must store the new
    // name and still leave the document in edit, unlike a normal save, which ends in browse.
    f->Salvareintermediara1Click(nullptr);
    EXPECT_EQ(TrezorDB->TrezorTable->NetState(), dsNetBrowse);
    f->Navigator->DoOperation(nopEdit);
    TrezorDB->TrezorTable->Fields(fTREZOR_NumeDoc)->SetAsString("intermediar");
    f->Salvareintermediara1Click(nullptr);
    EXPECT_EQ(TrezorDB->TrezorTable->NetState(), dsNetEdit) << Mesaje().toStdString();
    // The name is read back by SQL and not from the dataset, which would show it even if nothing
    // had been stored.
    EXPECT_EQ(Scalar(a, "SELECT numedoc FROM trezor WHERE codtrezor = 9980").toStdString(), "intermediar");
}

TEST_F(TrezorComenzi, CampaignsAndExtensionsRefuseWhatTheyCannotTake)
{
    Document(30);
    Arata();
    Linie(1, 4, 10);
    // The tag holds the document's kind, and 28 is one that campaigns refuse. It goes back to 30
    // before the second command, so that the extension is tried on the kind the document was
    // opened with.
    TrezorDB->SetTag(28);
    f->AdaugaLaCampanieClick(nullptr);
    EXPECT_EQ(Mesaje().toStdString(),
              Shown("Acest tip de document nu poate fi adaugat la costurile unei campanii marketing!").toStdString());
    TrezorDB->SetTag(30);
    mesaje.clear();
    f->BExtTrezorClick(nullptr);
    EXPECT_EQ(Mesaje().toStdString(),
              Shown("Nu ai definit structura tabelelor configurabile pentru acest tip de document").toStdString());
}

TEST_F(TrezorComenzi, NewInputsAndOutputsStartOnlyInAnOpenCurrentMonth)
{
    struct Caz
    {
        const char *Caz;
        TAnLuna Lucru, Blocaj;
        bool DinLegatura;
        bool Poate;
    };
    // The first case meets all the conditions and each of the others breaks one: the working month
    // is not the current one, the month is itself the blocked one, or the document was opened from
    // a link.
    const Caz cazuri[] = {
        {"current month", {2024, 3}, {2024, 1}, false, true},
        {"month before the current", {2024, 2}, {2024, 1}, false, false},
        {"blocked month", {2024, 3}, {2024, 3}, false, false},
        {"opened from a link", {2024, 3}, {2024, 1}, true, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        Document(29);
        g_AnLuna->SetLucru(c.Lucru);
        g_AnLuna->SetBlocaj(c.Blocaj);
        TrezorDB->FromDocLink = c.DinLegatura;
        EXPECT_EQ(f->PoateAdaugaDocument(), c.Poate);
        bool meniu = false;
        // A menu is awaited only where it may open. Returning nullptr chooses no item, so no input
        // document is started and just the menu's name is checked.
        if (c.Poate)
            h.ExpectPopup(
            [&meniu](TPopupMenu &p) -> TMenuItem *
            {
                meniu = p.Name() == "PTipIntrare";
                return nullptr;
            });
        f->BintrClick(nullptr);
        h.ProcessMessages();
        EXPECT_EQ(meniu, c.Poate);
        // The link mark and both months are set back before closing, so that the next case starts
        // from an open current month.
        TrezorDB->FromDocLink = false;
        g_AnLuna->SetLucru({2024, 3});
        g_AnLuna->SetBlocaj({2024, 1});
        Inchide();
    }
}

TEST_F(TrezorComenzi, TheInputAndOutputButtonsOpenTheirDocumentsMarkedAsFromTheTreasury)
{
    struct Caz
    {
        const char *Caz;
        int32_t Intrare; // 1 or 3: the input item; 0: the output button
        const char *Fereastra;
    };
    const Caz cazuri[] = {
        {"input on an invoice", 1, "TFrmIntrari:1:1"},
        {"input on a receipt", 3, "TFrmIntrari:3:1"},
        {"output", 0, "TFrmIesiri:19:1"},
    };
    // as the program's start registers them
    RegisterEditFormClass("TFrmIntrari", [](TComponent *o) -> TComponent * { return new TFrmIntrari(o); });
    RegisterEditFormClass("TFrmIesiri", [](TComponent *o) -> TComponent * { return new TFrmIesiri(o); });
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        Document(29);
        String deschis;
        // The modules exist only while the command runs, so their kind and treasury mark are read
        // inside the hook. The text stays empty if the expected module is absent, and the
        // comparison below then fails.
        laForma = [&deschis, &c](TCustomForm *w) -> TModalResult
        {
            if (c.Intrare != 0 && IntrariDB)
                deschis = w->ClassName() + ":" + IntrariDB->IntrTable->FieldByName("TipDoc")->AsString() + ":" + IntToStr(IntrariDB->DinTrezorerie);
            else if (c.Intrare == 0 && IesiriDB)
                deschis = w->ClassName() + ":" + IesiriDB->IesTable->FieldByName("TipDoc")->AsString() + ":" + IntToStr(IesiriDB->DinTrezorerie);
            return mrCancel;
        };
        if (c.Intrare != 0)
            f->AddNewIntrare(c.Intrare);
        else
            f->BiesClick(nullptr);
        laForma = nullptr;
        EXPECT_EQ(deschis.toStdString(), c.Fereastra) << Mesaje().toStdString();
        // the modules go with the command
        EXPECT_EQ(IntrariDB, nullptr);
        EXPECT_EQ(IesiriDB, nullptr);
        Inchide();
    }
    // The registration is made outside the fixture, so it is taken back here to keep it from
    // reaching later tests.
    RegisterEditFormClass("TFrmIntrari", nullptr);
    RegisterEditFormClass("TFrmIesiri", nullptr);
}

TEST_F(TrezorComenzi, TheServerPrintsEveryLineOrTheOneGiven)
{
    PlatiStocate();
    a->ExecSQL("UPDATE trezor SET numedoc = 'Extras' WHERE codtrezor = 9980");
    a->ExecSQL("UPDATE trezor1 SET dentranz = 'Furnizor ' || codtrezor1 WHERE codtrezor = 9980");
    // A NULL in one of the joined columns would make the whole row NULL, and string_agg would skip
    // it. A missing row in the result can therefore also mean a column left unfilled.
    const String rows = "SELECT string_agg(doctrezor || '|' || doc || '|' || val::numeric(17,2) || '|' || vallit || '|' || "
                        "moneda || '|' || tiptranz || '|' || part, ' / ' ORDER BY globalid) FROM pg_temp.tmp_lst_dt";
    a->ExecSQL("SELECT pkg_list_base_doctrezor_setparams(9980, 0)");
    a->ExecSQL("SELECT pkg_list_base_doctrezor_randuri()");
    EXPECT_EQ(Scalar(a, rows).toStdString(),
              "Extras din 14.03.2024|OP 1|100.00|100.00 RON|RON|Plata|Furnizor 9981 / "
              "Extras din 14.03.2024|OP 2|200.00|200.00 RON|RON|Plata|Furnizor 9982");
    // With 0 as the second argument both lines came out, and with a line's code just that one
    // does. The rows of the first call must be gone from the temporary table, or the text would
    // hold three.
    a->ExecSQL("SELECT pkg_list_base_doctrezor_setparams(9980, 9982)");
    a->ExecSQL("SELECT pkg_list_base_doctrezor_randuri()");
    EXPECT_EQ(Scalar(a, rows).toStdString(), "Extras din 14.03.2024|OP 2|200.00|200.00 RON|RON|Plata|Furnizor 9982");
}

TEST_F(TrezorComenzi, ThePrintedWallpaperFollowsTheLineAndTheOperatedMark)
{
    struct Caz
    {
        const char *Caz;
        int32_t Operat, Anulat;
        const char *PrintNeoperat;
        const char *Fundal;
    };
    // A cancelled line has its mark even on an operated document. The mark for a document not
    // operated appears for the value 1 alone, so 2 must not be taken as switched on.
    const Caz cazuri[] = {
        {"operated", 1, 0, "1", ""},
        {"cancelled line on an operated document", 1, 1, "0", "Anulat"},
        {"not operated with the constant", 0, 0, "1", "Neoperat"},
        {"not operated without it", 0, 0, "0", ""},
        {"not operated with another value", 0, 0, "2", ""},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        Constante({});
        ScrieConstanta(a, 9799, "PrintNeoperat", c.PrintNeoperat);
        Document(30);
        TrezorDB->TrezorTable->Fields(fTREZOR_Operat)->SetAsLargeInt(c.Operat);
        Linie(1, 4, 10, 0, c.Anulat);
        EXPECT_EQ(f->TextFundal().toStdString(), c.Fundal);
        Inchide();
    }
}

TEST_F(TrezorComenzi, APrintedDocumentAsksBeforeAReprintAndNoPrintsNothing)
{
    PlatiStocate();
    a->ExecSQL("UPDATE trezor SET listat = 1 WHERE codtrezor = 9980");
    Deschide(9980);
    Arata();
    int ferestre = 0;
    laForma = [&ferestre](TCustomForm *) -> TModalResult
    {
        ++ferestre;
        return mrCancel;
    };
    // The answer No must stop the command before a print dialog opens, which the window count of 0
    // confirms.
    raspunsuri.push_back(mrNo);
    f->BPrintClick(nullptr);
    EXPECT_EQ(Mesaje().toStdString(),
              Shown("Acest document a fost deja listat la imprimanta !  ## Printezi inca o data ?").toStdString());
    EXPECT_EQ(ferestre, 0);
    laForma = nullptr;
}

TEST_F(TrezorComenzi, TheHeaderAndObligationLookupsReachTheirViews)
{
    for (const char *den : {"0", "1"})
    {
        SCOPED_TRACE(std::string("DenNodCompleta ") + den);
        Constante({});
        ScrieConstanta(a, 9799, "DenNodCompleta", den);
        Document(30);
        // the header's analysis and the obligations' subunit and node columns have their sources
        EXPECT_EQ(f->BAnaliza->LookupSource(), f->DCAnaliza);
        EXPECT_EQ(Col(f->GridOblig, "Subunitatea")->LookupSource(), f->DCSubunit);
        // Runs the connection's OnConnect handler by hand and names the view its dataset then
        // uses. A dash stands for a dataset without view properties or without a chosen view.
        auto vedere = [](TQlvDBDataConnection *dc)
        {
            dc->OnConnect(dc);
            TQlvDBDataViewProps *p = GetDataViewProps(dc->DataSet());
            return p && p->Info() ? p->Info()->Name() : String("-");
        };
        EXPECT_EQ(vedere(f->DCAnaliza).toStdString(), "ViewMic");
        EXPECT_EQ(vedere(f->DCSubunit).toStdString(), "ViewMic");
        // the full node names only with the constant
        EXPECT_EQ(vedere(f->DCAnalizaNod).toStdString(),
                  String(den) == "1" ? "ViewAnalizaNodExt" : "ViewAnalizaNod");
        Inchide();
    }
}

namespace
{
// The printouts on the machine's printer: each print dialog is confirmed and what it shows is kept.
class TrezorListare : public TrezorComenzi
{
public:
    void SetUp() override
    {
        TrezorComenzi::SetUp();
        TPrinter::ClearFilePrinters();
        // Confirms print dialogs and cancels other windows, keeping the names of the latter in
        // alte. A kept entry such as 199:1:Anulat gives the list, the number of rows it would
        // print and the watermark, with a dash in place of the count when there is no dataset.
        laForma = [this](TCustomForm *w) -> TModalResult
        {
            auto *d = dynamic_cast<TMPrintDialog *>(w);
            if (!d)
            {
                alte.push_back(w->ClassName());
                return mrCancel;
            }
            TQlvLista *l = d->Lista();
            tiparite.push_back(IntToStr(l ? l->FID : 0) + ":" +
                               (l && l->FDataSet ? IntToStr(l->FDataSet->RecordCount()) : String("-")) + ":" +
                               d->WallPaper());
            return mrOk;
        };
    }
    void TearDown() override
    {
        // The hook refers to this object, so it is removed before the base closes what is left.
        laForma = nullptr;
        TrezorComenzi::TearDown();
    }
    String Tiparite() const
    {
        String r;
        for (const String &t : tiparite)
            r += (r.isEmpty() ? "" : " / ") + t;
        return r;
    }
    // The text of the last job printed (of an earlier call when nothing was printed since)
    String Pagina()
    {
        // The loop keeps the text of the last job it meets. With no new job the earlier text
        // stays, which lets a failure message ask for the page a second time.
        for (const std::string &job : coada.Jobs(0))
            pagina = String::fromStdString(testsupport::PdfText(job));
        return pagina;
    }
    testsupport::PrintQueue coada;
    String pagina;
    std::vector<String> tiparite, alte;
};
} // namespace

TEST_F(TrezorListare, EachPrintGoesToItsListForTheDocumentOrTheLineAndMarksItPrinted)
{
    struct Caz
    {
        const char *Caz;
        int32_t Tip;
        bool Linie;
        const char *Tiparit; // list : rows printed : watermark
    };
    // Kind 30 prints the current line alone on list 199, while kind 33 prints both lines on list
    // 226. The button for one line uses list 226 with one row for both kinds.
    const Caz cazuri[] = {
        {"bank document: the current line on the document list", 30, false, "199:1:"},
        {"bank document, one line", 30, true, "226:1:"},
        {"person settlement: every line on the line list", 33, false, "226:2:"},
        {"person settlement, one line", 33, true, "226:1:"},
    };
    PlatiStocate();
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        // The printed mark is set back to 0 for each case. Otherwise the second case would run
        // into the question about a reprint.
        a->ExecSQL("UPDATE trezor SET tipdoc = " + IntToStr(c.Tip) + ", listat = 0 WHERE codtrezor = 9980");
        tiparite.clear();
        // The value is cleared first, so that 9981 afterwards can only have been put there by this
        // print.
        NMesajeDB::CodDocLink = 0;
        Deschide(9980, 0, c.Tip);
        Arata();
        TrezorDB->Trezor1->First();
        if (c.Linie)
            f->BPrintLinieClick(nullptr);
        else
            f->BPrintClick(nullptr);
        EXPECT_EQ(Tiparite().toStdString(), c.Tiparit);
        EXPECT_EQ(Mesaje().toStdString(), "");
        EXPECT_EQ(Scalar(a, "SELECT listat FROM trezor WHERE codtrezor = 9980").toStdString(), "1");
        EXPECT_EQ(NMesajeDB::CodDocLink, 9981); // messages from the print dialog name the current line
        Inchide();
    }
}

TEST_F(TrezorListare, ACancelledLinePrintsAnnulledAndAReprintAsksFirst)
{
    PlatiStocate();
    a->ExecSQL("UPDATE trezor1 SET anulat = 1 WHERE codtrezor1 = 9981");
    Deschide(9980);
    Arata();
    TrezorDB->Trezor1->First();
    f->BPrintClick(nullptr);
    EXPECT_EQ(Tiparite().toStdString(), "199:1:Anulat");
    EXPECT_TRUE(Pagina().contains("Anulat")) << Pagina().toStdString();
    EXPECT_EQ(Scalar(a, "SELECT listat FROM trezor WHERE codtrezor = 9980").toStdString(), "1");
    EXPECT_EQ(Mesaje().toStdString(), "");
    // printed once: a reprint asks, Yes prints again
    raspunsuri.push_back(mrYes);
    // The mark belongs to the document and not to a button, so printing one line asks as well,
    // although the first print went through the other button and another list.
    f->BPrintLinieClick(nullptr);
    EXPECT_EQ(Mesaje().toStdString(),
              Shown("Acest document a fost deja listat la imprimanta !  ## Printezi inca o data ?").toStdString());
    EXPECT_EQ(Tiparite().toStdString(), "199:1:Anulat / 226:1:Anulat");
    const std::vector<std::string> dinNou = coada.Jobs(1);
    ASSERT_EQ(dinNou.size(), 1u) << "printed again";
    EXPECT_NE(testsupport::PdfText(dinNou[0]).find("Anulat"), std::string::npos);
    EXPECT_EQ(Scalar(a, "SELECT listat FROM trezor WHERE codtrezor = 9980").toStdString(), "1");
}

TEST_F(TrezorListare, AReceiptTakesItsUnitsDefaultVersionOnlyWhenTheRegisterHasOneUnit)
{
    PlatiStocate();
    a->ExecSQL("UPDATE trezor SET tipdoc = 29 WHERE codtrezor = 9980");
    a->ExecSQL("INSERT INTO ngest (codgest, den_gest, verchitanta) VALUES (9961, 'Casa 1', 3), (9962, 'Casa 2', 4)");
    // Register 9951 has one unit and so takes that unit's version 3. Register 9952 has two units,
    // whose versions 3 and 4 differ, and 9953 has a row with unit 0, which counts as no unit.
    a->ExecSQL("INSERT INTO ncasemarcat1 (codcasemarcat1, codcasemarcat, codgestiune) VALUES (99511, 9951, 9961), "
               "(99521, 9952, 9961), (99522, 9952, 9962), (99531, 9953, 0)");
    // two versions of the receipt list, so that choosing one needs the user
    a->ExecSQL("INSERT INTO qlvadmin.lists (listid, listver, codset, name, codlists) VALUES "
               "(199, 991, 0, 'Chitanta A', 99101), (199, 992, 0, 'Chitanta B', 99102)");
    struct Caz
    {
        const char *Caz;
        int64_t Casa;
        int64_t Versiune; // the version the receipt printed with, -1 none printed
        bool Alege;       // the user was asked to choose
    };
    const Caz cazuri[] = {
        {"register of one unit", 9951, 3, false},
        {"register of two units", 9952, -1, true},
        {"register without a unit", 9953, -1, true},
        {"no register", 0, -1, true},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        tiparite.clear();
        alte.clear();
        TComponent buton(nullptr);
        DocChitantaPrint(&buton, 9980, c.Casa);
        // Without a default version the choice needs a window. The hook cancels it as something
        // other than a print dialog, so its name lands in alte and nothing is printed.
        EXPECT_EQ(!alte.empty(), c.Alege);
        EXPECT_EQ(Tiparite().toStdString(), c.Versiune < 0 ? "" : "199:1:");
        // The chosen list and version are left packed in the sender's tag, which is why a bare
        // component can stand in for the button.
        if (c.Versiune >= 0)
            EXPECT_EQ(buton.Tag(), PackListTag(199, c.Versiune));
    }
    // a receipt marks nothing printed
    EXPECT_EQ(Scalar(a, "SELECT listat FROM trezor WHERE codtrezor = 9980").toStdString(), "0");
}

namespace
{
// A credit account in euro (7102) collecting a transfer of 1000 from 7101: the line, its free obligation and
// link, and two tranches of 7101 credited by 7102 with 800 and 400 left.
class TrezorTranse : public TrezorComenzi
{
public:
    // Stores the two credited tranches first, then builds the unsaved document that collects the
    // transfer, and returns the code of its line. The defaults meet the conditions for opening the
    // tranches, and a test changes one argument to break one of them.
    int64_t Pregateste(int32_t TipTranz = 1, int32_t Obiect = 3, const char *Moneda = "EUR")
    {
        for (const char *s :
             {"INSERT INTO trezor (codtrezor, tipdoc, codbanca, datadoc, operat, blocat, an, luna, subunitatea, "
              "codmoneda, simbolmoneda, nrcont) VALUES (9930, 30, 7101, '2024-03-01', 1, 0, 2024, 3, 2, 0, 'RON', "
              "'RO49BANK')",
              "INSERT INTO trezor1 (codtrezor1, codtrezor, indexlocal, tiptranz, obiecttranz, valdoc, codpart, anulat, "
              "doc, nrdoc, datadoc, curs) VALUES (9931, 9930, 1, 0, 3, 800, 7102, 0, 'OP', 21, '2024-03-01', 1), "
              "(9932, 9930, 2, 0, 3, 400, 7102, 0, 'OP', 22, '2024-03-01', 1)",
              "INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie, doc, nrdoc, datadoc) VALUES "
              "(9933, 30, 9931, 2, 1, 800, 'OP', 21, '2024-03-01'), (9934, 30, 9932, 2, 1, 800, 'OP', 22, "
              "'2024-03-01')",
              "INSERT INTO obligpif (codobligpif, codgeneral, codtrezor1, codpart, semnificatie, icont, valoare, rest, "
              "resttransa, contbanktranzactie, valoareafisata, subunitatea) SELECT x.cod, x.gen, x.lin, 7101, 800, "
              "c.codconst1, x.val, x.val, x.val, 7102, x.val, 2 FROM (VALUES (9935, 9933, 9931, 800), (9936, 9934, 9932, 400)) AS x(cod, gen, "
              "lin, val), const1 c WHERE c.simbol = 'CViramenteInterne'",
              // what a login gives the session: the picker lists only these subunits' documents
              "DELETE FROM tmp_subunitdedicate", "INSERT INTO tmp_subunitdedicate (codsubunit) VALUES (2)"})
            a->ExecSQL(s);
        Document(30, Moneda, 7102);
        TrezorDB->TrezorTable->Fields(fTREZOR_Credit)->SetAsLargeInt(1);
        Arata();
        const int64_t linie = Linie(TipTranz, Obiect, 1000);
        // the rate's change posts the line itself
        for (int camp : {fTREZOR1_DataDoc, fTREZOR1_Curs})
        {
            TDataSet *l = TrezorDB->Trezor1;
            l->Edit();
            if (camp == fTREZOR1_Curs)
                l->Fields(camp)->SetAsFloat(1);
            else
                l->Fields(camp)->SetAsDateTime(EncodeDate(2024, 3, 14));
            if (l->State() == dsEdit)
                l->Post();
        }
        // The new obligation is the current row after this call, so the edits below fall on it.
        // Its code is kept for the link, in which it is the settling side.
        const int64_t o = Oblig(linie, 801, 1000);
        TDataSet *ob = TrezorDB->OBLIGPIF;
        ob->Edit();
        ob->Fields(fOBLIGPIF_CodPart)->SetAsLargeInt(7101);
        ob->Fields(fOBLIGPIF_ValoareAfisata)->SetAsFloat(1000);
        ob->Fields(fOBLIGPIF_Curs)->SetAsFloat(1);
        ob->Post();
        TDataSet *s = TrezorDB->Stingere;
        s->Append();
        s->Fields(fSTINGERE_CodStinsPIF)->SetAsLargeInt(9935);
        s->Fields(fSTINGERE_CodStingatorPIF)->SetAsLargeInt(o);
        s->Fields(fSTINGERE_Valoare)->SetAsFloat(1000);
        s->Post();
        // The filter is applied again once the obligation and its link exist, so that the command
        // starts with the obligations of the current line.
        f->SetFilterToOblig();
        return linie;
    }
    // The tranches taken in the picker; false when no picker was shown. Aratat gets the rows as shown,
    // "tranche:taken:rest:linked" with linked 1 when the line already has an obligation for it.
    bool Distribuie(const std::vector<std::pair<int64_t, double>> &Ia, String *Aratat = nullptr)
    {
        bool aratat = false;
        laForma = [&Ia, &aratat, Aratat](TCustomForm *w) -> TModalResult
        {
            auto *p = dynamic_cast<TEObligPIF *>(w);
            if (!p)
                return mrCancel;
            aratat = true;
            if (Aratat)
            {
                Aratat->clear();
                TDataSet *v = p->ViewObligPIF;
                for (v->First(); !v->Eof(); v->Next())
                    *Aratat += (Aratat->isEmpty() ? "" : " / ") + v->FieldByName("CodObligPIF")->AsString() + ":" +
                               Sum(v->FieldByName("Preluat")->AsFloat()) + ":" + Sum(v->FieldByName("Rest")->AsFloat()) +
                               ":" + (v->FieldByName("CodStingator")->AsLargeInt() != 0 ? "1" : "0");
            }
            for (const auto &[oblig, val] : Ia)
            {
                if (!p->ViewObligPIF->Locate("CodObligPIF", oblig))
                    continue;
                // The handler for a changed row is called by hand after the move, so that the
                // picker has prepared the row before an amount is entered in it.
                p->DSObligPIFRecordChanged(p->DSObligPIF);
                p->ViewObligPIF->Edit();
                p->ViewObligPIF->FieldByName("Preluat")->SetAsBCD(TBcd::FromDouble(val));
                p->ViewObligPIF->Post();
            }
            return TModalResult(1);
        };
        f->GridObligColumns7TitleButtonClick(nullptr);
        laForma = nullptr;
        return aratat;
    }
    // The line's obligations as "tranche:value:general:settled" in key order.
    String Randuri(int64_t Linie)
    {
        TMemTable *o = TrezorDB->OBLIGPIF->Clone();
        o->SetFiltered(false);
        TMemTable *s = TrezorDB->Stingere->Clone();
        s->SetFiltered(false);
        std::vector<std::pair<int64_t, String>> r;
        std::set<int64_t> generale;
        for (o->First(); !o->Eof(); o->Next())
        {
            if (o->Fields(fOBLIGPIF_CodTrezor1)->AsLargeInt() != Linie)
                continue;
            const int64_t cod = o->Fields(fOBLIGPIF_CodObligPIF)->AsLargeInt();
            String leg = "-";
            // The first link found for the obligation is shown as code=amount, and a dash stands
            // for none. In 9935:600.00:9935=600.00 the first code is the tranche and the second
            // the obligation settled, which need not be the same.
            if (s->Locate("CodStingatorPIF", cod, {}))
                leg = s->Fields(fSTINGERE_CodStinsPIF)->AsString() + "=" + Sum(s->Fields(fSTINGERE_Valoare)->AsFloat());
            generale.insert(o->Fields(fOBLIGPIF_CodGeneral)->AsLargeInt());
            // The key is taken without its sign, so that negative keys sort by size like positive
            // ones, with -1 before -2.
            r.push_back({std::abs(cod), o->Fields(fOBLIGPIF_CodTransa)->AsString() + ":" +
                                            Sum(o->Fields(fOBLIGPIF_Valoare)->AsFloat()) + ":" + leg + ":" +
                                            o->Fields(fOBLIGPIF_InfoTransa)->AsString()});
        }
        std::sort(r.begin(), r.end());
        String t;
        for (const auto &x : r)
            t += (t.isEmpty() ? "" : " / ") + x.second;
        return t + " (" + IntToStr(int64_t(generale.size())) + " general)";
    }
};
} // namespace

TEST_F(TrezorTranse, OnlyATransferCollectionOnACurrencyAccountOpensTheTranches)
{
    struct Caz
    {
        const char *Caz;
        int32_t TipTranz, Obiect;
        const char *Moneda;
    };
    // Each case misses one of the three conditions: a currency account, a collection, a transfer.
    // The line must then keep its single obligation of 1000 with tranche 0, which means none.
    const Caz cazuri[] = {{"lei account", 1, 3, "RON"}, {"payment", 0, 3, "EUR"}, {"not a transfer", 1, 4, "EUR"}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        const int64_t linie = Pregateste(c.TipTranz, c.Obiect, c.Moneda);
        EXPECT_FALSE(Distribuie({{9935, 600}}));
        EXPECT_EQ(Randuri(linie).toStdString(), "0:1000.00:9935=1000.00: (1 general)");
        Inchide();
        // The stored rows are removed from the obligations up to the document, so that no row
        // loses its parent first. The next case can then insert the same codes again.
        for (const char *t : {"obligpif", "general", "trezor1", "trezor"})
            a->ExecSQL(QString("DELETE FROM %1 WHERE %2 BETWEEN 9930 AND 9936").arg(t).arg(
                QString(t) == "obligpif" ? "codobligpif" : QString(t) == "general" ? "codgeneral" : QString(t) == "trezor1" ? "codtrezor1" : "codtrezor"));
    }
}

// Rates equal: the first tranche takes the line's free obligation, the second a new obligation, general record and
// link copied from it; nothing is left for a rest. Opened again, the picker shows what the line took.
TEST_F(TrezorTranse, ALineSplitOverTwoTranchesTakesItsFreeObligationThenCopiesIt)
{
    const int64_t linie = Pregateste();
    String aratat;
    EXPECT_TRUE(Distribuie({{9935, 600}, {9936, 400}}, &aratat));
    EXPECT_EQ(aratat.toStdString(), "9935:0.00:800.00:0 / 9936:0.00:400.00:0");
    // The 600 and 400 use up the 1000, so there is no third obligation. The second obligation
    // keeps 9935 on its link, because the link is a copy, and its own tranche shows in the first
    // code.
    EXPECT_EQ(Randuri(linie).toStdString(),
              "9935:600.00:9935=600.00:OP21/01.03.2024 / 9936:400.00:9935=400.00:OP22/01.03.2024 (2 general)");
    EXPECT_TRUE(Distribuie({}, &aratat));
    // The amounts taken are now filled in, while the rests are still 800 and 400 because the
    // document has not been saved.
    EXPECT_EQ(aratat.toStdString(), "9935:600.00:800.00:1 / 9936:400.00:400.00:1");
    EXPECT_EQ(Randuri(linie).toStdString(),
              "9935:600.00:9935=600.00:OP21/01.03.2024 / 9936:400.00:9935=400.00:OP22/01.03.2024 (2 general)")
        << "confirmed unchanged";
}

// 700 of 1000 distributed leaves an obligation of 300 without a tranche; a tranche set back to 0 is freed and keeps
// its value.
TEST_F(TrezorTranse, WhatNoTrancheTakesIsARestWithoutTrancheAndATrancheSetToZeroIsFreed)
{
    const int64_t linie = Pregateste();
    EXPECT_TRUE(Distribuie({{9935, 700}}));
    EXPECT_EQ(Randuri(linie).toStdString(),
              "9935:700.00:9935=700.00:OP21/01.03.2024 / 0:300.00:9935=300.00: (2 general)");
    EXPECT_TRUE(Distribuie({{9935, 0}}));
    // Setting the tranche to 0 clears its code and its text but not the amount of 700. The rest of
    // 300 is not merged with it, so two obligations and two general records remain.
    EXPECT_EQ(Randuri(linie).toStdString(), "0:700.00:9935=700.00: / 0:300.00:9935=300.00: (2 general)");
}

TEST_F(TrezorTranse, OpenObligationsConfirmedOnACurrencyLineGoOnToItsTranches)
{
    struct Caz
    {
        const char *Caz;
        const char *Moneda;
        TModalResult Raspuns; // the open-obligations picker's answer
        const char *Pickere;  // the pickers shown, in order
    };
    const Caz cazuri[] = {
        {"confirmed on a currency line", "EUR", TModalResult(1), "virament,transe"},
        {"cancelled", "EUR", mrCancel, "virament"},
        {"confirmed on a lei line", "RON", TModalResult(1), "virament"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        // an open transfer of 1000 from 7101 to the collecting account
        for (const char *q :
             {"INSERT INTO trezor (codtrezor, tipdoc, codbanca, datadoc, operat, blocat, an, luna, subunitatea, "
              "codmoneda, simbolmoneda, nrcont) VALUES (9940, 30, 7101, '2024-03-02', 1, 0, 2024, 3, 2, 0, 'RON', "
              "'RO49BANK')",
              "INSERT INTO trezor1 (codtrezor1, codtrezor, indexlocal, tiptranz, obiecttranz, valdoc, codpart, anulat, "
              "doc, nrdoc, datadoc, curs) VALUES (9941, 9940, 1, 0, 3, 1000, 7102, 0, 'OP', 31, '2024-03-02', 1)",
              "INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie) VALUES "
              "(9943, 30, 9941, 0, 1, 800)",
              "INSERT INTO obligpif (codobligpif, codgeneral, codtrezor1, codpart, semnificatie, icont, valoare, rest, "
              "valoareafisata, contbanktranzactie, subunitatea) SELECT 9945, 9943, 9941, 7102, 800, c.codconst1, 1000, "
              "1000, 1000, 7101, 2 FROM const1 c WHERE c.simbol = 'CViramenteInterne'"})
            a->ExecSQL(q);
        Pregateste(1, 3, c.Moneda);
        String pickere;
        laForma = [&pickere, &c](TCustomForm *w) -> TModalResult
        {
            auto *p = dynamic_cast<TEObligPIF *>(w);
            if (!p)
                return mrCancel;
            // Both pickers are the same window class and differ by the type of obligations asked
            // for. The tranche picker is cancelled in each case, since the test is about which
            // pickers appear and in what order.
            const bool transe = p->FTipOblig == tOblTranseCredite;
            pickere += String(pickere.isEmpty() ? "" : ",") + (transe ? "transe" : "virament");
            return transe ? mrCancel : c.Raspuns;
        };
        f->AduObligatiiPlataIncasare(7101, nullptr);
        laForma = nullptr;
        EXPECT_EQ(pickere.toStdString(), c.Pickere) << Mesaje().toStdString();
        Inchide();
        // The lines are deleted by the code of their document, which covers both tranche lines and
        // the open transfer's line. Without this the next case would insert codes that already
        // exist.
        a->ExecSQL("DELETE FROM obligpif WHERE codobligpif IN (9935, 9936, 9945)");
        a->ExecSQL("DELETE FROM general WHERE codgeneral IN (9933, 9934, 9943)");
        a->ExecSQL("DELETE FROM trezor1 WHERE codtrezor IN (9930, 9940)");
        a->ExecSQL("DELETE FROM trezor WHERE codtrezor IN (9930, 9940)");
    }
}
