// The sales window's first activation: the follow-on work of a document another module prepared (production
// report, client orders, weighing tickets, equipment work) and, for a document the user types, the partner asked
// first.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/outputs/IesiriCols.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBLookup.h"
#include "nomenclatures/NProiectSecDB.h"
#include "session/ConstGlobals.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Messages.h"

using namespace iesirifrm;
using intrarifrm::Post;

namespace
{
// The management unit's name, a carriage return and the accounting type's name.
String NumeGestIoArt(int64_t Gest, int64_t IoArt)
{
    // Both names come from scalar subselects, so a code without a row gives a null column while
    // the query still returns its one row. That is why the two fields are read without an Eof
    // test.
    auto q = qlvtools::OpenSql("SELECT (SELECT DEN_GEST FROM <OWNER>.NGEST WHERE CODGEST = " + IntToStr(Gest) +
                               "), (SELECT DEN_IOART FROM <OWNER>.IOART WHERE CODIOART = " + IntToStr(IoArt) + ")");
    return q->Fields(0)->AsString() + "\r" + q->Fields(1)->AsString();
}
} // namespace

// Two separate routes answer yes. Kind 26 looks at the header's State, kinds 19 and 20 at the
// table's NetState, so a stored document of kind 19 that is merely put in edit does not ask for
// its partner. Nothing is changed here; PrimaActivare presses the button and tests BPart first.
bool TFrmIesiri::NeedCerePartenerul() const
{
    TDataSet *h = Antet();
    const int32_t t = TipDoc();
    const TDataSetState s = h->State();
    if (t == 26 && (s == dsEdit || s == dsInsert || s == dsSetKey) && h->Fields(fIESIRI_Partener)->AsLargeInt() > 0)
        return true;
    return (t == 19 || t == 20) && Modul()->IesTable->NetState() == dsNetInsert && CerePartFirst;
}

void TFrmIesiri::TestInitCodLocatie()
{
    TestInitCod(fIESIRI_Codlocatie, DsLocatii, "CodAgenda");
}
void TFrmIesiri::TestInitCodFiscal()
{
    TestInitCod(fIESIRI_Codfiscal, DSCodFiscal, "Cod_CodFiscal");
}
void TFrmIesiri::TestInitCodContact()
{
    TestInitCod(Antet()->FieldByName("CodPersC")->Index(), DSPersC, "CodPersC");
}

// Keeps the header's code in Camp only if the lookup behind Sursa has a row for it, otherwise
// writes 0. A null source, a closed dataset or a missing key column counts as not found. With
// lookup rows 12 and 30, a header code of 30 stays and 57 becomes 0. A successful search also
// leaves the lookup's cursor on the found row.
void TFrmIesiri::TestInitCod(int Camp, TQlvDBDataConnection *Sursa, const char *Cheie)
{
    TDataSet *h = Antet();
    const int64_t cod = h->Fields(Camp)->AsLargeInt();
    // Zero already stands for no choice, so the header is not put in edit for nothing.
    if (cod == 0)
        return;
    TDataSet *v = Sursa ? Sursa->DataSet() : nullptr;
    // The tests run left to right, so Locate is reached only on an open dataset that has the key
    // column.
    if (v && v->Active() && v->FindField(Cheie) && v->Locate(Cheie, Variant(static_cast<long long>(cod)), {}))
        return;
    intrarifrm::Edit(h);
    h->Fields(Camp)->SetAsLargeInt(0);
}

// Step 1 takes a single route, while steps 2 to 5 are independent tests that may follow it. The
// partner button is pressed through a posted message, so the click is handled only after the
// current message is done. Steps 2, 3 and 5 share the lambda that turns the lines' remains into
// delivery rows.
void TFrmIesiri::PrimaActivare()
{
    TIesiriDB *m = Modul();
    TDataSet *h = Antet();
    // 1
    if (m->BonConsFromCmdClient)
        CheckOperareBlocata();
    else if (m->FromComanda)
        SelecteazaAvizeComenzi();
    else if (m->FromRaportare || m->FromRaportareTouch)
        PrimaActivareRaportare();
    else if (NeedCerePartenerul() && BPart)
        PostMessage(BPart->Handle(), BM_CLICK, 0, 0);
    // the lines' remains of every kind become delivery rows; false when there were none
    auto resturi = [this]
    {
        // LIVR_Obj is not created for kind 26 when the window is shown, so the null test makes
        // those documents report no remains.
        if (!LIVR_Obj || !LIVR_Obj->Resturi(trAll, false))
            return false;
        LIVR_Obj->TNIRLIVRForceNewRecord();
        LIVR_Obj->InsertResturi();
        return true;
    };
    // 2
    if (m->GeneratDinBCAR || m->BonConsFromCmdClient)
    {
        // The guard holds a reference to the module's flag and clears it when the block is left,
        // even by an exception, so this flag does not start the step again.
        struct TSterge
        {
            bool &F;
            ~TSterge() { F = false; }
        } sterge{m->GeneratDinBCAR};
        Linii()->First();
        resturi();
    }
    // 3: a production hand-over delivers from the production's unit, by the consumption table's type
    if (m->FromFAZ && resturi())
    {
        TDataSet *l = Linii(), *lt = m->LivrTot, *c = m->TablaConsum;
        const int64_t gest = h->Fields(fIESIRI_Codgestprod)->AsLargeInt();
        for (lt->First(); !lt->Eof(); lt->Next())
        {
            if (!l->Locate("CodIes1", Variant(static_cast<long long>(lt->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt())),
                           {}))
                continue;
            const int64_t cmd = Intreg(l, "CodCmdInt1");
            if (!c || !c->Active() || !c->Locate("CodIntr1", Variant(static_cast<long long>(cmd)), {}))
                continue;
            lt->Edit();
            lt->Fields(fLIVRTOT_Gest)->SetAsLargeInt(gest);
            lt->Fields(fLIVRTOT_CodIoArt)->SetAsLargeInt(Intreg(c, "CodIOArt"));
            lt->Fields(fLIVRTOT_DenGestIoArt)->SetAsString(NumeGestIoArt(gest, Intreg(c, "CodIOArt")));
            lt->Post();
            intrarifrm::Edit(l);
            // The line's link is cleared only after cmd was read from it and the delivery row was
            // posted.
            ScrieNr(l, "CodCmdInt1", 0);
            Post(l);
        }
        // In a test run the rows keep their new unit and type, but the automatic take-over is not
        // started.
        if (!Qlv_Testare)
            BPrelAutClick(this);
    }
    // 4
    if (m->FromUtilaje)
    {
        // Click runs at once, unlike the posted click of step 1, because the next test reads the
        // partner that the choice may have written.
        if (TipDoc() == 19 && h->Fields(fIESIRI_Partener)->AsLargeInt() < 1 && BPart)
            BPart->Click();
        if (h->Fields(fIESIRI_Partener)->AsLargeInt() > 0 && h->Fields(fIESIRI_Codlocatie)->AsLargeInt() < 1)
        {
            DCPartConnect(this);
            // The open lookups are read again after DCPartConnect, so the three tests below search
            // fresh rows. A lookup that was closed stays closed, and its code in the header is
            // then set to 0.
            for (TQlvDBDataConnection *d : {DSCodFiscal, DsLocatii, DSPersC})
                if (TDataSet *v = d ? d->DataSet() : nullptr; v && v->Active())
                {
                    v->Close();
                    v->Open();
                }
            TestInitCodFiscal();
            TestInitCodLocatie();
            TestInitCodContact();
        }
        // The estimate's lines are brought in whether or not a partner was found above.
        BagaLiniiDeviz();
    }
    // 5: a parcel's document takes its stock and is saved at once
    if (m->FromColete && resturi())
    {
        // The take-over comes before the save, so the document is saved with what it took.
        BPrelAutClick(this);
        if (Nav && Nav->BtnSave())
            Nav->BtnSave()->Click();
    }
}

// Fills the document from the report's table, gives the delivery rows their unit and type, takes
// the stock, then either saves or shows the window. Each way out that does not save switches alpha
// blending off, and a new exit must do the same or the window may stay invisible.
void TFrmIesiri::PrimaActivareRaportare()
{
    TIesiriDB *m = Modul();
    TDataSet *l = Linii(), *lt = m->LivrTot, *c = m->TablaConsum;
    // 1
    CompleteazaBCFromTabela();
    SuplimentareBCFromTabela();
    CheckOperareBlocata();
    // Without ProiectSecDB this is false. When true it runs step 2, and at the end it keeps the
    // document on screen where it would otherwise be saved.
    const bool generareConsum = ProiectSecDB && ProiectSecDB->GetBoolVar(37);
    // The search moves the lines' cursor, and the reads and writes on l that follow rely on that
    // position.
    auto liniaRandului = [&](TDataSet *Rand) {
        return l->Locate("CodIes1", Variant(static_cast<long long>(Rand->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt())),
                         {});
    };
    // 2
    if (generareConsum && c && c->Active())
    {
        for (lt->First(); !lt->Eof(); lt->Next())
        {
            if (!liniaRandului(lt))
                continue;
            const int64_t cmd = Intreg(l, "CodCmdInt1");
            // Here the link is matched with the table's CodIes1, not with CodIntr1 as in
            // PrimaActivare. A second delivery row of the same line finds the link already cleared
            // to 0 and is skipped.
            if (cmd == 0 || !c->Locate("CodIes1", Variant(static_cast<long long>(cmd)), {}))
                continue;
            lt->Edit();
            lt->Fields(fLIVRTOT_Gest)->SetAsLargeInt(Intreg(c, "CodGest"));
            lt->Fields(fLIVRTOT_CodIoArt)->SetAsLargeInt(Intreg(c, "CodIOArt"));
            lt->Fields(fLIVRTOT_DenGestIoArt)->SetAsString(NumeGestIoArt(Intreg(c, "CodGest"), Intreg(c, "CodIOArt")));
            lt->Post();
            intrarifrm::Edit(l);
            ScrieNr(l, "CodCmdInt1", 0);
            Post(l);
        }
        if (!Qlv_Testare)
            BPrelAutClick(this);
    }
    // 3: the management unit of the rows not yet resolved, from the last row to the first
    auto dinTabela = [&](TDataSet *Rand) -> bool
    {
        if (!c || !c->Active())
            return false;
        TDataSet *pl = m->IesProdLink;
        const int64_t linie = Rand->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt();
        for (pl->First(); !pl->Eof(); pl->Next())
            if (Intreg(pl, "CodIes1") == linie &&
                c->Locate("CodCmdProdMat", Variant(static_cast<long long>(Intreg(pl, "CodCmdProdMat"))), {}))
                return true;
        return false;
    };
    if (Constanta("TabCentralizareRP") == 1 && m->DoarDePeComanda < 1)
    {
        for (lt->Last(); !lt->Bof(); lt->Prior())
        {
            // Resolved rows are rejected first, so the table is searched, and its cursor moved,
            // only for rows that still need a unit.
            if (lt->Fields(fLIVRTOT_StocRezolvat)->AsLargeInt() != 0 || !dinTabela(lt))
                continue;
            lt->Edit();
            // The row joins the current delivery; without one it keeps the CodLivr it had.
            if (m->Livr && m->Livr->Active() && !m->Livr->IsEmpty())
                lt->Fields(fLIVRTOT_CodLivr)->SetAsLargeInt(Intreg(m->Livr, "CodLivr"));
            lt->Fields(fLIVRTOT_Gest)->SetAsLargeInt(Intreg(c, "CodGest"));
            if (c->FindField("CodIoart"))
                lt->Fields(fLIVRTOT_CodIoArt)->SetAsLargeInt(Intreg(c, "CodIoart"));
            // The names are built from the row's own fields, so they stay right when the table has
            // no CodIoart column and the old type remains.
            lt->Fields(fLIVRTOT_DenGestIoArt)->SetAsString(
                NumeGestIoArt(lt->Fields(fLIVRTOT_Gest)->AsLargeInt(), lt->Fields(fLIVRTOT_CodIoArt)->AsLargeInt()));
            lt->Post();
            if (lt->Bof())
                break;
        }
    }
    else if (Constanta("CIBCImplicite") == 1)
    {
        for (lt->Last(); !lt->Bof(); lt->Prior())
        {
            // A true answer also proves that the table exists and is open, so it can be used below
            // without another test.
            if (lt->Fields(fLIVRTOT_StocRezolvat)->AsLargeInt() == 0 && dinTabela(lt))
            {
                lt->Edit();
                if (c->FindField("CodGestImp"))
                    lt->Fields(fLIVRTOT_Gest)->SetAsLargeInt(Intreg(c, "CodGestImp"));
                if (c->FindField("CodIoartImp"))
                    lt->Fields(fLIVRTOT_CodIoArt)->SetAsLargeInt(Intreg(c, "CodIoartImp"));
                lt->Fields(fLIVRTOT_DenGestIoArt)->SetAsString(NumeGestIoArt(lt->Fields(fLIVRTOT_Gest)->AsLargeInt(),
                                                                             lt->Fields(fLIVRTOT_CodIoArt)->AsLargeInt()));
                lt->Post();
            }
            if (lt->Bof())
                break;
        }
        // The delivery unit overrides the implicit one on each unresolved row but leaves the type
        // alone. A row just given unit 4 and type 2 ends with unit 9 and type 2 when GestLivrare
        // is 9.
        if (m->GestLivrare > 0)
            for (lt->Last(); !lt->Bof(); lt->Prior())
            {
                if (lt->Fields(fLIVRTOT_StocRezolvat)->AsLargeInt() == 0)
                {
                    lt->Edit();
                    lt->Fields(fLIVRTOT_Gest)->SetAsLargeInt(m->GestLivrare);
                    lt->Fields(fLIVRTOT_DenGestIoArt)->SetAsString(
                        NumeGestIoArt(m->GestLivrare, lt->Fields(fLIVRTOT_CodIoArt)->AsLargeInt()));
                    lt->Post();
                }
                if (lt->Bof())
                    break;
            }
    }
    // 4
    if (l->IsEmpty())
    {
        // There are no lines to take stock for, so the empty document is shown.
        SetAlphaBlend(false);
        return;
    }
    // without the take-over and the save nobody would show a window opened invisible: it is shown
    if (PrelCMDStocLink || Qlv_Testare)
    {
        SetAlphaBlend(false);
        return;
    }
    BPrelAutClick(this);
    // Values 1 and 2 are treated alike: they save at once unless consumption is generated. Any
    // other value shows the window.
    const int64_t gen = Constanta("GenPeProdus");
    if ((gen == 1 || gen == 2) && generareConsum)
        SetAlphaBlend(false);
    else if (gen == 1 || gen == 2)
    {
        Nav->BtnSave()->Click();
        // The exit click is posted so that it is handled after the save and this method have
        // returned.
        if (Nav->BtnIesire() && Nav->BtnIesire()->Visible() && m->FromRaportareTouch)
            PostMessage(Nav->BtnIesire()->Handle(), BM_CLICK, 0, 0);
    }
    else
        SetAlphaBlend(false);
}
