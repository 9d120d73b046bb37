// The sales document window's delivery from stock: completing a delivered article from its line, the rests and
// the deletions, the manual and automatic stock choice with their conditions (order reservations, custody
// entries, gifts, series), the stock locks of the positions taken, the scanner's rests and the prices of
// articles managed by value.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/inputs/IntrariFrmUtil.h"

#include "documents/GridFormSelectie.h"
#include "documents/linesources/ScanareCodBare.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NPartDB.h"
#include "platform/vcl/ExtCtrls.h"
#include "sales/orders/NComandDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsLivrare.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/QlvToolsProc.h"
#include "tools/QlvToolsStari.h"
#include "tools/Validatori.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/Forms.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <map>

using namespace iesirifrm;
using namespace intrarifrm;

// ---- completing a delivered article ----

bool TFrmIesiri::MachetaIoArtValida(int64_t IoArt, int64_t &Intermediar)
{
    // Checks whether the account type may be used for this document kind. True with Intermediar 0
    // means there is nothing to check or no other type is needed; true with a code names an
    // intermediate type; false means the type was refused.
    Intermediar = 0;
    TDataSet *v = ValidareIoArt ? ValidareIoArt->DataSetLuna() : nullptr;
    if (!v)
        return true;
    if (!v->Active())
        v->Open();
    // An active filter could hide the row and make the type look as if it had no template.
    v->SetFiltered(false);
    if (!v->Locate("CodIoArt", Variant(static_cast<long long>(IoArt)), {}) || !v->FindField("NrLinkuri") ||
        v->FieldByName("NrLinkuri")->AsLargeInt() < 1)
        return true;
    // CheckMachetaIsValida takes this by reference and may replace it with another type, so it
    // works on a copy of IoArt.
    int32_t propus = int32_t(IoArt);
    ValidareIoArt->TipDoc = TipDoc();
    if (!ValidareIoArt->CheckMachetaIsValida(propus))
        return false;
    // a proposal of the type itself names no intermediate type
    Intermediar = propus == IoArt ? 0 : propus;
    return true;
}

// Completes a delivered article from its document line: copied fields, warehouse, account type,
// units, order links and the account type's flags. Later sources may replace earlier ones, so the
// order of the steps decides the result. LivrTot is left in edit for the caller to post.
void TFrmIesiri::Sincronizare_Iesiri1_LivrTot(TDataSet *Linie, TDataSet *LivrTot)
{
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable;
    Edit(LivrTot);
    // A field is copied only when both datasets have it, so either structure may lack some of
    // them.
    for (const char *c : {"D1", "D2", "D3", "CustodieIntrare", "CodExtern", "CodIntern", "CantUM2"})
        if (TField *d = LivrTot->FindField(c))
            if (TField *s = Linie->FindField(c))
                d->SetValue(s->Value());
    const int64_t obiect = Linie->Fields(fIESIRI1_Codobiect)->AsLargeInt();
    // Warehouse, account type, units and links depend on the article's record; if it cannot be
    // found, they all stay as they were.
    if (KConst && KConst->SetRecordNartObj(obiect))
    {
        TDataSet *o = KConst->GetNArtObj();
        // the preferred warehouse; a line of a car-service order takes the warehouse of those orders
        const int64_t linie = Linie->Fields(fIESIRI1_Codies1)->AsLargeInt();
        bool service = false;
        PeClona(m->IesLink, "CodIes1 = " + IntToStr(linie),
                [&](TDataSet *k)
                {
                    // One service order among the line's links is enough, so the remaining links
                    // cost no further query.
                    if (service || Intreg(k, "CodLinieComanda") <= 0)
                        return;
                    auto q = qlvtools::OpenSql("SELECT C.TIPDOC FROM <OWNER>.COMANDA1 C1, <OWNER>.COMANDA C WHERE "
                                               "C.CODCOMANDA = C1.CODCOMANDA AND C1.CODCOMANDA1 = " +
                                               IntToStr(Intreg(k, "CodLinieComanda")));
                    service = !q->Eof() && q->Fields(0)->AsLargeInt() == 92;
                });
        // The line's own warehouse comes first, then the configured one if it belongs to the
        // document's subunit, then the article's. With 0 on the line, 5 configured but foreign to
        // the subunit and 7 on the article, the result is 7.
        int64_t gest = Intreg(Linie, "GestImplicita");
        // For a service order the configured warehouse replaces even the one given on the line.
        if (gest != 0 && service)
            gest = Constanta("FactSAGestImp");
        else if (gest == 0)
        {
            const int64_t g = Constanta(service ? "FactSAGestImp" : "GestIesiri");
            if (g != 0 && GestApartineSubunitateDoc(int32_t(g)))
                gest = g;
        }
        if (gest == 0)
            gest = Intreg(o, "GestImplicita");
        const int64_t sediu = Intreg(h, "GestLivrareSediu");
        // The header's delivery site outranks all the choices above, provided it belongs to the
        // document's subunit.
        if (sediu != 0 && GestApartineSubunitateDoc(int32_t(sediu)))
            gest = sediu;
        // The final choice is written only if both warehouse checks accept it; otherwise the field
        // keeps its value.
        if (gest != 0 && Gest_Dedicata(int32_t(gest)) && AccesLaGestiuneRetail(int32_t(gest)))
            LivrTot->Fields(fLIVRTOT_Gest)->SetAsLargeInt(gest);
        // Reverses the priority of the two sources of the account type. With 10 configured and 20
        // on the article, a stockless article gets 20 and a stocked one gets 10; either source
        // fills in when the other is 0.
        const bool faraStoc = FaraStocContArt && Intreg(o, "FaraStoc") == 1;
        int64_t ioArt = 0;
        if (faraStoc)
            ioArt = Intreg(o, "ContImplicit") != 0 ? Intreg(o, "ContImplicit") : Constanta("CodIoArtIesiri");
        else
            ioArt = Constanta("CodIoArtIesiri") != 0 ? Constanta("CodIoArtIesiri") : Intreg(o, "ContImplicit");
        // the account type's template for the kind may name an intermediate account type
        int64_t intermed = 0;
        // A refused type is not written, so CodIoArt keeps its previous value.
        if (ioArt != 0 && MachetaIoArtValida(ioArt, intermed))
        {
            // Mode 2 keeps both codes, the others a single one. Type 30 with intermediate 45 is
            // stored as 30 and 45 in mode 2, and as just 45 otherwise.
            if (Constanta("TipIOArtEchiv") == 2)
            {
                LivrTot->Fields(fLIVRTOT_CodIoArt)->SetAsLargeInt(ioArt);
                LivrTot->Fields(fLIVRTOT_ContIntermed)->SetAsLargeInt(intermed);
            }
            else
                LivrTot->Fields(fLIVRTOT_CodIoArt)->SetAsLargeInt(intermed != 0 ? intermed : ioArt);
        }
        for (const char *c : {"UM1", "UM2", "RelatieUM1", "TipSerie", "AreTG"})
            if (TField *d = LivrTot->FindField(c))
                if (TField *s = o->FindField(c))
                    d->SetValue(s->Value());
        // the order links of the line
        if (m->IesLink && m->IesLink->State() != dsInsert)
        {
            // If the line has several links, the last one visited stays in the row.
            PeClona(m->IesLink, "CodIes1 = " + IntToStr(linie),
                    [&](TDataSet *k)
                    {
                        LivrTot->Fields(fLIVRTOT_CodLinieComanda)->SetAsFloat(Nr(k, "CodLinieComanda"));
                        LivrTot->Fields(fLIVRTOT_CodComand1Orig)->SetAsFloat(Nr(k, "CodComand1Orig"));
                        LivrTot->Fields(fLIVRTOT_NrDocLink)->SetAsString(Linie->Fields(fIESIRI1_Nrdoclink)->AsString());
                    });
            // Runs after the ordinary links and overwrites them when a production link exists. The
            // client's order line is not taken from the link here but looked up from the
            // production one.
            PeClona(m->IesProdLink, "CodIes1 = " + IntToStr(linie),
                    [&](TDataSet *k)
                    {
                        const int64_t cmd = Intreg(k, "CodLinieComanda");
                        LivrTot->Fields(fLIVRTOT_CodLinieComanda)->SetAsLargeInt(cmd);
                        LivrTot->Fields(fLIVRTOT_CodComand1Orig)->SetAsLargeInt(GetLinieComandaClient(cmd));
                        LivrTot->Fields(fLIVRTOT_NrDocLink)->SetAsString(Linie->Fields(fIESIRI1_Nrdoclink)->AsString());
                    });
        }
        TDataSet *v = ViewIoArt1 ? static_cast<TDataSet *>(ViewIoArt1->View()) : nullptr;
        // The flags are taken from ioArt itself, even where the intermediate type was the one
        // stored in CodIoArt.
        if (ioArt != 0 && v && v->Active() && v->Locate("CODIOART", Variant(static_cast<long long>(ioArt)), {}))
        {
            LivrTot->Fields(fLIVRTOT_DifPret)->SetAsFloat(Nr(v, "DIFPRET"));
            LivrTot->Fields(fLIVRTOT_AccizelaTransfer)->SetAsFloat(Nr(v, "ACCIZELATRANSFER"));
            LivrTot->Fields(fLIVRTOT_AreTVANeex)->SetAsFloat(Nr(v, "ARETVANEEX"));
            LivrTot->Fields(fLIVRTOT_MG)->SetAsFloat(Nr(v, "MG"));
        }
    }
    // Rows with MG 5 are marked as resolved at once, since no stock position is chosen for them;
    // the manual choice by double click turns them away as well.
    if (LivrTot->Fields(fLIVRTOT_MG)->AsLargeInt() == 5)
        LivrTot->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(1);
}

// ---- rests and deletions ----

void TFrmIesiri::DoResturi()
{
    // Brings the quantities not yet delivered into the current delivery. When Resturi reports
    // none, nothing is created, so no empty delivery record is left behind.
    TIesiriDB *m = Modul();
    if (!LIVR_Obj || !LIVR_Obj->Resturi(trAll, false))
        return;
    if (m->Livr->IsEmpty())
        LIVR_Obj->TNIRLIVRForceNewRecord();
    LIVR_Obj->InsertResturi();
}

void TFrmIesiri::bAddLIVRClick(TObject *)
{
    // Unlike DoResturi, this opens a new delivery even when one already exists, but still only if
    // there are rests to put in it.
    if (!LIVR_Obj || !LIVR_Obj->Resturi(trAll, false))
        return;
    LIVR_Obj->TNIRLIVRForceNewRecord();
    LIVR_Obj->InsertResturi();
}

void TFrmIesiri::bAddLivrTotClick(TObject *)
{
    // Adds the rests first, then looks for lines with quantity 0 that have no delivered article
    // yet.
    DoResturi();
    if (!LIVR_Obj || !LIVR_Obj->DocArtObj)
        return;
    TIesiriDB *m = Modul();
    TDataSet *l = m->Iesiri1, *lt = m->LivrTot;
    const bool stoc = DocArtObj && DocArtObj->GetArticoleDeStoc();
    TFaraAfisare fara(l);
    // CheckNIRLIVR gets no line as an argument, so the walk moves the line dataset itself and not
    // a clone.
    for (l->First(); !l->Eof(); l->Next())
    {
        // Lines with a quantity are skipped here; their undelivered part is the business of
        // DoResturi.
        if (l->Fields(fIESIRI1_Cant)->AsFloat() != 0)
            continue;
        bool are = false;
        PeClona(lt, "CodIesInt1 = " + IntToStr(l->Fields(fIESIRI1_Codies1)->AsLargeInt()),
                [&](TDataSet *) { are = true; });
        if (!are)
            LIVR_Obj->CheckNIRLIVR(stoc, false);
    }
}

bool TFrmIesiri::CheckReadOnlyLivr()
{
    // Tells whether the current delivered article may be changed by hand. It is asked before a
    // deletion and passed to the manual stock choice as its read-only state.
    TIesiriDB *m = Modul();
    TDataSet *lt = m->LivrTot;
    // On a custody document of kind 20, a line already settled locks its delivery, whatever
    // DescManStoc says.
    if (TipDoc() == 20 && m->IesTable->Fields(fIESIRI_Custodie)->AsLargeInt() == 1 && !lt->IsEmpty() &&
        LinieAvizIesireStinsa_EXT(lt->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt()))
        return true;
    // 2 locks every row, 3 only a row that already has a quantity, so under 3 an empty row can
    // still be filled by hand.
    const int64_t d = Constanta("DescManStoc");
    return d == 2 || (d == 3 && !lt->IsEmpty() && lt->Fields(fLIVRTOT_Cant)->AsFloat() > 0);
}

void TFrmIesiri::BDelLivrTotClick(TObject *)
{
    if (CheckReadOnlyLivr())
        return;
    DeleteLLivrTot();
}

// Deletes through DocArtObj and not directly on the dataset, so that the object can do the work
// tied to the row. There is no read-only test here: the button makes it beforehand, and other
// callers must make it themselves.
void TFrmIesiri::DeleteLLivrTot()
{
    if (LIVR_Obj && LIVR_Obj->DocArtObj && !Modul()->LivrTot->IsEmpty())
        LIVR_Obj->DocArtObj->DeleteRecord(true);
}

void TFrmIesiri::BDelLivrClick(TObject *)
{
    // Deletes the current delivery from the bottom up: first its delivered articles, then the
    // delivery record itself.
    TIesiriDB *m = Modul();
    if (!LIVR_Obj || !LIVR_Obj->DocArtObj || m->Livr->IsEmpty())
        return;
    TDataSet *lt = m->LivrTot;
    lt->First();
    while (!lt->IsEmpty())
    {
        const int n = lt->RecordCount();
        LIVR_Obj->DocArtObj->DeleteRecord(true);
        // If a deletion was refused, the count does not drop; leaving here prevents an endless
        // loop and keeps the delivery record, which still has rows.
        if (lt->RecordCount() >= n)
            return;
    }
    m->Livr->Delete();
}

// ---- manual stock choice ----

bool TFrmIesiri::ConditieRezervare()
{
    // Blocks the manual choice when the article comes from an order line that must be reserved
    // first and is not. Articles without an order line pass, and so do kinds for which the
    // constant is not set.
    TDataSet *lt = Modul()->LivrTot;
    const int32_t t = TipDoc();
    const int64_t linie = lt->Fields(fLIVRTOT_CodLinieComanda)->AsLargeInt();
    if (linie <= 0)
        return true;
    // Each constant governs its own kinds: DoarCmdCuRezervare 19, 20 and 21, DoarCmdSCuRezervare
    // kind 23.
    const bool cere = (Constanta("DoarCmdCuRezervare") == 1 && In(t, {19, 20, 21})) ||
                      (Constanta("DoarCmdSCuRezervare") == 1 && t == 23);
    if (!cere || EsteRezervareLaLinaComanda(linie))
        return true;
    Eroare("Acest articol provine de pe o comanda pentru care nu ai facut rezervari");
    return false;
}

void TFrmIesiri::LLivrTotSelectStoc()
{
    // Prepares the shared Livrari object with the document's data and opens the manual stock
    // choice for the current article. The settings stay on the object between calls, so each one
    // used here is written again before the choice opens.
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable, *lt = m->LivrTot;
    if (!Livrari || lt->IsEmpty() || !ConditieRezervare())
        return;
    SetCodIntrExclus(0);
    Livrari->CodPart = h->Fields(fIESIRI_Partener)->AsLargeInt();
    Livrari->SediuVanzIndirecte = GetTipSediuVanzare(h->Fields(fIESIRI_Codlocatie)->AsLargeInt()) < 2;
    Livrari->ForceReadOnly = CheckReadOnlyLivr();
    // Cleared first, so that a partner left from an earlier custody article does not restrict this
    // choice.
    Livrari->CodPartCustIntrare = 0;
    // An article from a custody entry can be chosen only against a known partner; without one the
    // user is sent to the partner button.
    if (Intreg(lt, "CustodieIntrare") == 1)
    {
        if (h->Fields(fIESIRI_Partener)->AsLargeInt() <= 0)
        {
            Eroare("Selecteaza partenerul !");
            if (BPart && BPart->CanFocus())
                BPart->SetFocus();
            return;
        }
        Livrari->CodPartCustIntrare = h->Fields(fIESIRI_Partener)->AsLargeInt();
    }
    Livrari->Selecteaza_din_Stoc(MainSource(), g_SubunitateDoc);
    // Once the article is resolved, the information panel is requested again, with the time of the
    // request noted for the timer.
    if (lt->Fields(fLIVRTOT_StocRezolvat)->AsLargeInt() == 1 && ShowInfoTimer && ShowInfoTimer->Enabled())
    {
        LastAfterScroll = double(Ceas());
        NeedShowInfo = true;
    }
    Comenzi->AfiseazaMarjaVanzare();
}

void TFrmIesiri::LLivrTotDataDblClick()
{
    TDataSet *lt = Modul()->LivrTot;
    // With MG 5 there is no stock position to choose, so the double click does nothing.
    if (!Livrari || lt->IsEmpty() || lt->Fields(fLIVRTOT_MG)->AsLargeInt() == 5)
        return;
    // the short road opens the same choice: the reservation and custody-entry rules hold on it too
    if (!ConditieRezervare())
        return;
    TDataSet *h = Antet();
    if (Intreg(lt, "CustodieIntrare") == 1 && h->Fields(fIESIRI_Partener)->AsLargeInt() <= 0)
    {
        Eroare("Selecteaza partenerul !");
        return;
    }
    Livrari->CodPartCustIntrare = Intreg(lt, "CustodieIntrare") == 1 ? h->Fields(fIESIRI_Partener)->AsLargeInt() : 0;
    SetCodIntrExclus(0);
    const int64_t d = Constanta("DescManStoc");
    // Under DescManStoc 3, a row with a quantity can be looked at but not changed; OperareBlocata
    // forces the same for every row.
    Livrari->ForceReadOnly = OperareBlocata || d == 2 || (d == 3 && lt->Fields(fLIVRTOT_Cant)->AsFloat() > 0);
    Livrari->Selecteaza_din_Stoc(MainSource(), g_SubunitateDoc);
}

void TFrmIesiri::LLivrTotColumns3TitleButtonClick(TObject *)
{
    // The choice for all articles at once writes to many rows, so it requires the header to be in
    // edit.
    if (!AntetInEditare() || !Livrari)
        return;
    Livrari->SelectAll_Gest_CodIoArt(DCGest ? DCGest->Props() : nullptr, nullptr, LLivrTot, true);
}

// ---- reactions of the delivery datasets ----

void TFrmIesiri::DsLivrtotDataChange(TObject *, TField *Field)
{
    // A call without a field reports a change of the whole record, such as a move to another row,
    // and must not trigger recalculations.
    if (!Field)
        return;
    TIesiriDB *m = Modul();
    TDataSet *lt = m->LivrTot, *l = m->Iesiri1;
    const int32_t t = TipDoc();
    const int c = Field->Index();
    TRamaneInEditare inEditare(lt);
    if (c == fLIVRTOT_CodProdComp || c == fLIVRTOT_CodProiect)
    {
        const int d = c == fLIVRTOT_CodProdComp ? fLIVR1_CodProdComp : fLIVR1_CodProiect;
        const double v = Field->AsFloat();
        // The value is copied to every stock row under this delivered article, which keeps the
        // detail in step with its parent.
        PeClona(m->Livr1, " CodLivrTot = " + IntToStr(lt->Fields(fLIVRTOT_CodLivrTot)->AsLargeInt()),
                [&](TDataSet *p)
                {
                    p->Edit();
                    p->Fields(d)->SetAsFloat(v);
                    p->Post();
                });
    }
    // Read before DetailDataChange and the other reactions run, so it tells whether this change
    // itself came from a parity change.
    const bool paritate = LIVR_Obj && LIVR_Obj->DocArtObj && LIVR_Obj->DocArtObj->InParitateChanged();
    if (LIVR_Obj && LIVR_Obj->DocArtObj)
        LIVR_Obj->DocArtObj->DetailDataChange(Field);
    if (Livrari)
        Livrari->LivrTotDataChange(Field);
    const int64_t linie = lt->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt();
    auto marja = [&]
    {
        if (DocArtObj && DocArtObj->TVALaMarja)
            CalculeazaTVAMarjaIes1(linie);
    };
    if (c == fLIVRTOT_Cant)
    {
        // On kind 24, with a unit relation set, a document line whose quantity is still 0 receives
        // the sum of its delivered articles. A line that already has a quantity is left alone.
        if (t == 24 && lt->Fields(fLIVRTOT_RelatieUM1)->AsLargeInt() > 0 && Field->AsFloat() != 0)
        {
            double cantLinie = 0;
            PeClona(l, "CodIes1 = " + IntToStr(linie),
                    [&](TDataSet *x) { cantLinie = x->Fields(fIESIRI1_Cant)->AsFloat(); });
            if (cantLinie == 0)
            {
                // The row is posted so that the sum over the clone includes the quantity just
                // typed. With 2 stored on one row and 3 just entered on another, the line gets 5.
                Post(lt);
                double s = 0;
                PeClona(lt, "CodIesInt1 = " + IntToStr(linie),
                        [&](TDataSet *x) { s += x->Fields(fLIVRTOT_Cant)->AsFloat(); });
                if (s != 0 && l->Locate("CodIes1", Variant(static_cast<long long>(linie)), {}))
                {
                    Edit(l);
                    l->Fields(fIESIRI1_Cant)->SetAsFloat(s);
                    Post(l);
                }
                // Returns the row to edit, since the user was in the middle of changing it when it
                // was posted.
                Edit(lt);
            }
        }
        marja();
    }
    else if (c == fLIVRTOT_Gest)
    {
        // Rows with MG 5 do not go through the stock choice, so a new warehouse has to be carried
        // by hand into the stock row and its value row.
        if (lt->Fields(fLIVRTOT_MG)->AsLargeInt() == 5 && !m->Livr1->IsEmpty())
        {
            TDataSet *p = m->Livr1;
            Edit(p);
            p->Fields(fLIVR1_Gest)->SetAsFloat(Field->AsFloat());
            if (m->LivrVal && m->LivrVal->Active() &&
                m->LivrVal->Locate("CodLivr1",
                                   Variant(static_cast<long long>(p->Fields(fLIVR1_CodLivr1)->AsLargeInt())), {}))
            {
                Edit(m->LivrVal);
                ScrieNr(m->LivrVal, "Gest", Field->AsFloat());
                m->LivrVal->Post();
            }
        }
    }
    else if (c == fLIVRTOT_PretAchiz)
        marja();
    else if (c == fLIVRTOT_PretInreg && t == 23 && !paritate)
        CalculeazaPretIesiri(linie);
}

void TFrmIesiri::DsLivr1DataChange(TObject *, TField *Field)
{
    // Follows the edits of the stock rows: it recalculates the line's price for kinds 14, 15 and
    // 24 and keeps the stock lock equal to the quantity taken.
    if (!Field)
        return;
    TDataSet *p = Modul()->Livr1;
    const int32_t t = TipDoc();
    const int c = Field->Index();
    if (In(t, {14, 15, 24}) && (c == fLIVR1_Cant || c == fLIVR1_PretInreg))
        CalculeazaPretIes(p->Fields(fLIVR1_CodIes1)->AsLargeInt());
    // During a bulk operation the single locks are skipped, so that not every row written triggers
    // its own.
    if (c == fLIVR1_Cant && !(Livrari && Livrari->PrelucrareBulk))
    {
        // The lock is held in the stock's unit: quantity 2 with parity 12 locks 24. Rounding to 7
        // decimals removes the residue of the multiplication.
        double q = QlvRound(p->Fields(fLIVR1_Cant)->AsFloat() * p->Fields(fLIVR1_Paritate)->AsFloat(), 7);
        // Kind 15 increases the stock, so its quantity enters the lock with the opposite sign: 24
        // becomes -24.
        if (t == 15)
            q = -q;
        // the row's lock replaces what it held before; the other rows' locks on the position stay and add up
        LockStocCant(p->Fields(fLIVR1_CodNirStoc)->AsLargeInt(), p->Fields(fLIVR1_CodNirSer)->AsLargeInt(), q,
                     nullptr, p->Fields(fLIVR1_CodLivr1)->AsLargeInt());
    }
}

// ---- automatic take-over ----

bool TFrmIesiri::ConditieCadou(int64_t CodCadou, TDataSet *Stoc)
{
    // Decides whether a stock position may be given as this gift. TIPLIMITA selects the test:
    // below 1 none, 1 the largest TG, 2 the days left to TG, anything else a list of allowed
    // series. A gift without a rule row accepts every position.
    auto r = qlvtools::OpenSql("SELECT  * FROM <OWNER>.PROMO1CADOU  WHERE CODCADOU = " + IntToStr(CodCadou));
    auto s = qlvtools::OpenSql("SELECT  * FROM <OWNER>.PROMO1CADOUSER  WHERE CODCADOU = " + IntToStr(CodCadou));
    if (r->Eof())
        return true;
    const int64_t limita = r->FieldByName("TIPLIMITA")->AsLargeInt();
    TField *tg = Stoc->FindField("TG");
    // A missing, empty or zero TG counts as no TG at all, and such positions pass both tests based
    // on it.
    const bool faraTG = !tg || tg->IsNull() || tg->AsFloat() == 0;
    if (limita < 1)
        return true;
    if (limita == 1)
        return faraTG || tg->AsFloat() <= r->FieldByName("TG_MAX")->AsFloat();
    if (limita == 2)
    {
        if (faraTG)
            return true;
        // Whole days from the document's date to TG, the time of day dropped. With TG 10 days
        // later and ZILE_EXP 15 the position passes; at 20 days it is refused.
        const double zile = std::floor(tg->AsFloat() - std::floor(Antet()->Fields(fIESIRI_Datadoc)->AsFloat()));
        return zile <= r->FieldByName("ZILE_EXP")->AsFloat();
    }
    // Articles without series cannot be matched against the list, so they are accepted.
    if (Nr(Stoc, "TipSerie") < 1)
        return true;
    const String serie = iesirifrm::Text(Stoc, "Serie");
    // The series must match one of the rows exactly; with an empty list, every article that has a
    // series is refused.
    for (; !s->Eof(); s->Next())
        if (s->FieldByName("SERIE")->AsString() == serie)
            return true;
    return false;
}

void TFrmIesiri::ConditiePreluareAutomata(TDataSet *LivrTot, TDataSet *Stoc, bool &CanSelect)
{
    // Called for each stock position proposed to the automatic take-over. The position is
    // acceptable unless the document line sets a condition, so every early return below lets it
    // through or gives the gift's verdict.
    CanSelect = true;
    bool gasit = false;
    int64_t cadou = 0, codCadou = 0, serie = 0;
    PeClona(Linii(), "CodIes1 = " + IntToStr(LivrTot->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt()),
            [&](TDataSet *c)
            {
                gasit = true;
                cadou = c->Fields(fIESIRI1_Cadou)->AsLargeInt();
                codCadou = Intreg(c, "CodCadou");
                serie = Intreg(c, "CodSerie");
            });
    if (!gasit)
        return;
    // The gift's rule replaces the series test, so a gift line that also names a series is judged
    // by the gift alone.
    if (BCadou && BCadou->Visible() && cadou == 1 && codCadou != 0)
    {
        CanSelect = ConditieCadou(codCadou, Stoc);
        return;
    }
    // A line that names a series takes only positions of that same series.
    if (serie != 0)
        CanSelect = Intreg(Stoc, "CODSERIE") == serie;
}

void TFrmIesiri::AfterSelectareDinStoc(TObject *)
{
    // Copies the cost centre of the transfer that brought in the chosen stock to the document
    // line, if PrelCCFromTransf is 1.
    if (Constanta("PrelCCFromTransf") != 1)
        return;
    TIesiriDB *m = Modul();
    auto q = qlvtools::OpenSql("SELECT T1.CODCENTRU FROM <OWNER>.NIRSTOC N, <OWNER>.TRANSF1 T1 WHERE "
                               "T1.CODTRANSF1 = N.CODTRANSF1 AND N.CODNIRSTOC = " +
                               IntToStr(m->Livr1->Fields(fLIVR1_CodNirStoc)->AsLargeInt()));
    // Stock that did not come by transfer gives no row, hence 0, and the line keeps the centre it
    // has.
    const int64_t cc = q->Eof() ? 0 : q->Fields(0)->AsLargeInt();
    if (cc >= 1)
    {
        Edit(m->Iesiri1);
        m->Iesiri1->Fields(fIESIRI1_Codcentru)->SetAsLargeInt(cc);
        Post(m->Iesiri1);
    }
}

bool TFrmIesiri::DateValidePrelAut()
{
    // Checks the data that the automatic take-over needs on kind 20: a partner, and a suitable
    // account on every article from a custody entry. Other kinds pass unchecked.
    TIesiriDB *m = Modul();
    if (TipDoc() != 20)
        return true;
    if (m->IesTable->Fields(fIESIRI_Partener)->AsLargeInt() <= 0)
    {
        Eroare("Selecteaza partenerul !");
        return false;
    }
    // An account still being edited has to be stored before the clone can see it.
    Post(m->LivrTot);
    bool bun = true;
    PeClona(m->LivrTot, String(),
            [&](TDataSet *c)
            {
                if (!bun || Intreg(c, "CustodieIntrare") != 1)
                    return;
                const String simbol = GetDenumire(c->Fields(fLIVRTOT_Cont)->AsLargeInt(), "CODCONT", "SIMBOL", "NCONT");
                // If KConst is missing, the account's class cannot be confirmed, and the check
                // fails instead of letting the row pass.
                if (!KConst || !KConst->EClasa8(simbol))
                    bun = false;
            });
    if (!bun)
        MultiLangMsgDlg("Pentru pozitiile provenite din intrari in custodie trebuie sa selectezi un tip contabil din "
                        "clasa 8",
                        String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
    return bun;
}

void TFrmIesiri::BPrelAutClick(TObject *)
{
    // Collects the optional locations and series, sets the conditions on Livrari and starts the
    // automatic take-over. The positions it proposes are filtered by ConditiePreluareAutomata.
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable, *lt = m->LivrTot;
    if (!Livrari || lt->IsEmpty() || !DateValidePrelAut())
        return;
    // Emptied first, because the location dialog may be switched off or cancelled, and old
    // locations would then limit this run.
    Livrari->LocatiiPrelAut = String();
    if (Constanta("RezAutLoc") == 1)
    {
        // one row per warehouse of the delivered articles, in their order; the user gives each its location
        TMemTable gl(nullptr);
        gl.FieldDefs().Add("CodGest", ftLargeint, 0);
        gl.FieldDefs().Add("CodLocatie", ftLargeint, 0);
        gl.CreateDataSet();
        gl.Open();
        PeClona(lt, String(),
                [&](TDataSet *c)
                {
                    const int64_t g = c->Fields(fLIVRTOT_Gest)->AsLargeInt();
                    // Several articles from one warehouse share a row, so the user gives its
                    // location once.
                    if (gl.Locate("CodGest", Variant(static_cast<long long>(g)), {}))
                        return;
                    gl.Append();
                    gl.FieldByName("CodGest")->SetAsLargeInt(g);
                    gl.FieldByName("CodLocatie")->SetAsLargeInt(0);
                    gl.Post();
                });
        auto sel = std::make_unique<TGridFormSelectieFrm>(nullptr);
        sel->Tip = TGridFormSelectieFrm::TipLocatii;
        sel->GestLoc = &gl;
        // Cancelling the dialog does not stop the take-over; it goes on without a restriction on
        // locations.
        if (sel->ShowModal() == mrOk)
        {
            // Stores a location still being typed; otherwise the loop below would miss it.
            Post(&gl);
            String locatii;
            // Builds a text such as 12;15; from the locations given. Warehouses left at 0
            // contribute nothing.
            for (gl.First(); !gl.Eof(); gl.Next())
                if (gl.FieldByName("CodLocatie")->AsLargeInt() != 0)
                    locatii += IntToStr(gl.FieldByName("CodLocatie")->AsLargeInt()) + ";";
            Livrari->LocatiiPrelAut = locatii;
        }
    }
    // The take-over writes to the document, so it stops here when the header is not open for
    // changes.
    if (!(h->State() == dsEdit || h->State() == dsInsert || h->State() == dsSetKey))
        return;
    Livrari->PretInregPretV = MTipPrelMonetar && MTipPrelMonetar->ItemIndex() == 1;
    Livrari->SediuVanzIndirecte = GetTipSediuVanzare(h->Fields(fIESIRI_Codlocatie)->AsLargeInt()) < 2;
    Livrari->DoarDinRezervariCmdLink = TipDoc() != 24;
    Livrari->CodPart = h->Fields(fIESIRI_Partener)->AsLargeInt();
    // The current row is stored before the take-over starts, so its latest quantity and warehouse
    // count.
    Post(lt);
    // Series and locations are valid for this run alone. The guard clears them and refreshes the
    // sales margin on every exit, an exception included.
    struct Reface
    {
        TFrmIesiri *F;
        ~Reface()
        {
            F->Livrari->SeriePrelAut = String();
            F->Livrari->LocatiiPrelAut = String();
            F->Comenzi->AfiseazaMarjaVanzare();
        }
    } reface{this};
    if (TipDoc() == 24 && Constanta("SeriePrelAut") == 1)
    {
        String serie;
        // A cancelled question leaves the series blank, and the take-over still runs.
        Livrari->SeriePrelAut = InputStringValue("Livrari din seria", "Seria", serie, false, false) ? serie : String();
    }
    Livrari->PreluareAutomata();
}

// ---- scanning ----

void TFrmIesiri::ResturiScanare(TMemTable &Rest)
{
    // Fills Rest with one row per article, holding the quantity still to be taken from stock. It
    // adds to what the table already contains, so a caller wanting fresh figures must pass an
    // empty one.
    TDataSet *lt = Modul()->LivrTot;
    // The structure is built only for a table that is not open yet; an open one must already have
    // these fields.
    if (!Rest.Active())
    {
        Rest.FieldDefs().Add("CodObiect", ftLargeint, 0);
        Rest.FieldDefs().Add("Denumire", ftString, 200);
        Rest.FieldDefs().Add("DenUM", ftString, 20);
        Rest.FieldDefs().Add("CodBare", ftString, 50);
        Rest.FieldDefs().Add("IndexLocal", ftLargeint, 0);
        Rest.FieldDefs().Add("Rest", ftFloat, 0);
        Rest.CreateDataSet();
        Rest.Open();
    }
    PeClona(lt, String(),
            [&](TDataSet *c)
            {
                // Articles already resolved need no scanning, so their quantity does not enter the
                // rest.
                if (c->Fields(fLIVRTOT_StocRezolvat)->AsLargeInt() != 0)
                    return;
                const int64_t o = c->Fields(fLIVRTOT_CodObiect)->AsLargeInt();
                if (!Rest.Locate("CodObiect", Variant(static_cast<long long>(o)), {}))
                {
                    Rest.Append();
                    Rest.FieldByName("CodObiect")->SetAsLargeInt(o);
                    Rest.FieldByName("Denumire")->SetAsString(c->Fields(fLIVRTOT_DenObiect)->AsString());
                    Rest.FieldByName("DenUM")->SetAsString(c->Fields(fLIVRTOT_DenUM)->AsString());
                    if (KConst && KConst->SetRecordNartObj(o))
                        Rest.FieldByName("CodBare")->SetAsString(iesirifrm::Text(KConst->GetNArtObj(), "CodExtern"));
                    // Taken from the first row of the article; later rows with the same article
                    // change just the quantity.
                    Rest.FieldByName("IndexLocal")->SetAsLargeInt(c->Fields(fLIVRTOT_IndexMaster)->AsLargeInt());
                    Rest.FieldByName("Rest")->SetAsFloat(0);
                }
                else
                    Rest.Edit();
                // Two rows of the same article with 3 and 4 give a single rest of 7.
                Rest.FieldByName("Rest")->SetAsFloat(Rest.FieldByName("Rest")->AsFloat() +
                                                     c->Fields(fLIVRTOT_Cant)->AsFloat());
                Rest.Post();
            });
}

void TFrmIesiri::BScanPrelStocClick(TObject *)
{
    // Rests are added first, so that the scan covers every article not yet delivered.
    DoResturi();
    // The scan cannot start while any delivered article lacks its warehouse or account type,
    // because stock is sought by both.
    bool toate = true;
    PeClona(Modul()->LivrTot, String(),
            [&](TDataSet *c)
            {
                if (c->Fields(fLIVRTOT_Gest)->AsLargeInt() == 0 || c->Fields(fLIVRTOT_CodIoArt)->AsLargeInt() == 0)
                    toate = false;
            });
    if (!toate)
    {
        Info("Exista linii pe livrare fara gestiune si tip contabil selectat");
        return;
    }
    std::unique_ptr<TEScanCodBare> scan(new TEScanCodBare(Application));
    // The scanner works directly on the document's lines and calls back here to validate each
    // article and to take the scanned quantities from stock.
    scan->FDocTbl = Modul()->Iesiri1;
    scan->ScanPrelDinStoc = true;
    scan->OnArticolScanat = [this](TDataSet *Articol, bool &CanSelect) { ValidareArticolScanat(Articol, CanSelect); };
    scan->OnPreluareDinStoc = [this](TObject *s) { PreluareScanariDinStoc(s); };
    // the rest rows are summed per article: the "Rest > 0" filter would hide a row while it is still 0
    scan->ManRest->SetFiltered(false);
    ResturiScanare(*scan->ManRest);
    scan->ManRest->SetFiltered(true);
    scan->ShowModal();
    // On kind 24 the transaction type may be changed only while the document has no lines, and the
    // scan may have added some.
    if (TipDoc() == 24 && cbTipTranzactie)
        cbTipTranzactie->SetEnabled(Linii()->IsEmpty());
}

// ---- articles managed by value ----

void TFrmIesiri::LivrariGlobalValoriceClick(TObject *Sender)
{
    // Sets the prices of the rows with MG 5 from their document lines. A plain row gets both
    // prices without VAT; one with DifPret or AreTVANeex gets just PretInreg, with VAT included.
    if (!AntetInEditare())
        return;
    UltimaComandaLivr(Sender);
    TIesiriDB *m = Modul();
    TDataSet *lt = m->LivrTot, *l = m->Iesiri1;
    const bool monetar = TipDoc() == 16;
    for (lt->First(); !lt->Eof(); lt->Next())
    {
        if (lt->Fields(fLIVRTOT_MG)->AsLargeInt() != 5)
            continue;
        bool gasit = false;
        double pu = 0, par = 1, tva = 0;
        PeClona(l, "CodIes1 = " + IntToStr(lt->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt()),
                [&](TDataSet *c)
                {
                    gasit = true;
                    pu = c->Fields(fIESIRI1_Pu)->AsFloat();
                    par = c->Fields(fIESIRI1_Paritate)->AsFloat();
                    tva = c->Fields(fIESIRI1_Proctva)->AsFloat();
                });
        // The line's parity is a divisor below, so a row whose line is missing or has parity 0 is
        // left unchanged.
        if (!gasit || par == 0)
            continue;
        const double p = lt->Fields(fLIVRTOT_Paritate)->AsFloat();
        const bool simplu =
            lt->Fields(fLIVRTOT_DifPret)->AsFloat() == 0 && lt->Fields(fLIVRTOT_AreTVANeex)->AsFloat() == 0;
        // each write in edit: a field's reaction may post the row
        if (simplu)
        {
            // Kind 16 holds the price with VAT, which is taken out here. With 119 at 19 percent
            // and both parities 1, 119 * 100 / 119 gives 100. Other kinds are already without VAT
            // and are just converted between the two parities.
            const double v = monetar ? p * pu * 100 / (tva + 100) / par : p * pu / par;
            Edit(lt);
            lt->Fields(fLIVRTOT_PretInreg)->SetAsFloat(v);
            Edit(lt);
            lt->Fields(fLIVRTOT_PretAchiz)->SetAsFloat(v);
        }
        else
        {
            Edit(lt);
            // Here VAT is added for the kinds that hold a price without it: 100 at 19 percent
            // becomes 119. The price of kind 16 already contains it.
            lt->Fields(fLIVRTOT_PretInreg)->SetAsFloat(monetar ? p * pu / par : p * pu * (1 + tva / 100) / par);
        }
    }
}

void TFrmIesiri::LivrariglobalvaloricePUinregPUcatepretgestiunelivrare1Click(TObject *)
{
    // Sets PretInreg of the rows with MG 5 from the sales price in the price category of their
    // warehouse, not from the document line.
    if (!AntetInEditare())
        return;
    TDataSet *lt = Modul()->LivrTot;
    // Marks that the prices are being set from here for as long as the method runs, so that
    // reactions to the field can tell this from a user's typing.
    TGarda g(inSetarePretInreg);
    // Keeps the price category of each warehouse already met, so many articles from one warehouse
    // need a single lookup.
    std::map<int64_t, int64_t> categorii;
    for (lt->First(); !lt->Eof(); lt->Next())
    {
        if (lt->Fields(fLIVRTOT_MG)->AsLargeInt() != 5)
            continue;
        const int64_t gest = lt->Fields(fLIVRTOT_Gest)->AsLargeInt();
        auto it = categorii.find(gest);
        if (it == categorii.end())
            it = categorii.emplace(gest, GetValInt(gest, "CODGEST", "CODCATPRET", "NGEST")).first;
        // A warehouse without a price category offers no sales price, so its rows keep the one
        // they have.
        if (it->second == 0)
            continue;
        TPretVanzare p;
        p.Paritate = lt->Fields(fLIVRTOT_Paritate)->AsFloat();
        p.CodObiect = lt->Fields(fLIVRTOT_CodObiect)->AsLargeInt();
        // The price object is given VAT as a fraction: 19 percent becomes 0.19.
        p.ProcTVA = lt->Fields(fLIVRTOT_ProcTVA)->AsFloat() / 100;
        p.CatPret = it->second;
        p.SetUmSec(lt->Fields(fLIVRTOT_UmSec)->AsLargeInt());
        const double pret = p.GetPretVanzare(TipDoc());
        Edit(lt);
        // The price found is multiplied by the row's parity: 10 with parity 5 is stored as 50.
        lt->Fields(fLIVRTOT_PretInreg)->SetAsFloat(lt->Fields(fLIVRTOT_Paritate)->AsFloat() * pret);
    }
}
