// The sales document window's discounts and loyalty points: the discount engine bound to the lines, the document
// context it is given, when discounts are allowed, the automatic, manual and cancelling commands, promotional
// lines kept out of a run, the points of the document and their balance.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/obligations/Scadente.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "pricing/DiscUnit.h"
#include "retail/FrmDiscMon.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"

using namespace iesirifrm;
using namespace intrarifrm;

namespace
{
// Binds a TDiscountIesObj to the lines by column position, gives it the header's data and starts
// its runs. InitDiscObjContext hooks up the form's engine, and SetContextDiscount must refresh the
// header data before an automatic run. The before and after callbacks move promotional lines into
// Promotionale and back, so the engine does not see them. Points come from a second, short-lived
// engine in Puncte mode, whose total lands in IESPUNCTE and then in the panel.
int32_t Pozitie(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f ? int32_t(f->Index()) : -1;
}

// The engine's column slots over the lines table.
void Leaga(TDiscountIesObj *o, TDataSet *l)
{
    // The fIESIRI1_ slots are fixed positions, so the field order of the lines table must match
    // those constants. Columns looked up by name get -1 when the table lacks them.
    o->fld_CodLinie = fIESIRI1_Codies1;
    o->fld_Obiect = fIESIRI1_Codobiect;
    o->fld_Cont = fIESIRI1_Contdiscount;
    o->fld_TipLinie = fIESIRI1_Tiplinie;
    o->fld_DenDiscount = fIESIRI1_Denobiect;
    o->fld_PU = fIESIRI1_Pu;
    o->fld_Cant = fIESIRI1_Cant;
    o->fld_Valoare = fIESIRI1_Valoare;
    o->fld_TVA = fIESIRI1_Tva;
    o->fld_PretOrig = fIESIRI1_Pretorig;
    o->fld_DenUM = fIESIRI1_Denum;
    o->fld_ProcTVA = fIESIRI1_Proctva;
    o->fld_AdDim = fIESIRI1_Addim;
    o->fld_ProcDisc = fIESIRI1_Procdisc;
    o->fld_SimbolCont = fIESIRI1_Simbolcontserv;
    o->fld_CodCriteriu = Pozitie(l, "CodCriteriu");
    o->fld_Paritate = fIESIRI1_Paritate;
    o->fld_CoefDiscMaj = fIESIRI1_Coefdiscmaj;
    o->fld_Clasa = Pozitie(l, "CodClasa");
    o->fld_Roto = Pozitie(l, "Rotunjire");
    o->fld_CodPromo1 = fIESIRI1_Codpromo1;
    o->fld_ValDiscPret = fIESIRI1_Valdiscpret;
    o->fld_PUReal = Pozitie(l, "PUReal");
    o->fld_CodLinieRetur = fIESIRI1_Codliniedocimp;
}
} // namespace

void TFrmIesiri::InitDiscObjContext()
{
    if (!DiscObj)
        return;
    const int32_t t = TipDoc();
    Leaga(DiscObj, Linii());
    DiscObj->NeedRotunjirePret = !In(t, {14, 15, 23, 24});
    DiscObj->BeforeApplyDiscount = [this](TObject *s) { MyBeforeApplyDiscount(s); };
    DiscObj->AfterApplyDiscount = [this](TObject *s) { MyAfterApplyDiscount(s); };
    DiscObj->AfterDiscAutomatApplied = [this](TObject *s) { AfterDiscountAutomatAplicat(s); };
    DiscObj->TipDoc = t;
    // TipDoc is set before this call, here as in CalculPuncte; keep that order.
    DiscObj->FilterManDataSets();
    DiscObj->ValBrutFaraAdDim = Constanta("DiscBrutPretOrig") == 1;
}

// Types for which a field change in DsIesiri1DataChange may recompute the discount total.
bool TFrmIesiri::DocumentCuDiscount() const
{
    return In(TipDoc(), {19, 20, 21, 26});
}

// Refuses only when Rivuvi is 1 and there is a sign of a receipt: an entry in BonuriQlvRetail, or
// the text "Bon " anywhere in the header's Obs. Mesaj adds the message, which the automatic run
// leaves out.
bool TFrmIesiri::AplicareDiscPermisa(bool Mesaj)
{
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable;
    if (h->Fields(fIESIRI_Rivuvi)->AsLargeInt() != 1)
        return true;
    const bool bonuri = m->BonuriQlvRetail && m->BonuriQlvRetail->Count() > 0;
    if (!bonuri && Pos("Bon ", h->Fields(fIESIRI_Obs)->AsString()) == 0)
        return true;
    if (Mesaj)
        Info("Nu poti aplica discount pe o factura emisa in baza unui bon listat la casa de marcat");
    return false;
}

// Takes the header's values as they stand at the call, so it has to run again before the next
// calculation if the header has changed.
void TFrmIesiri::SetContextDiscount(TDiscountIesObj *Obj)
{
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable;
    Obj->FCodPart = h->Fields(fIESIRI_Partener)->AsLargeInt();
    Obj->FDataReferintaDoc = h->Fields(fIESIRI_Datadoc)->AsDateTime();
    // The value without VAT: 119 with a VAT of 19 gives 100.
    Obj->FValoareFacturata = h->Fields(fIESIRI_Valdoc)->AsFloat() - h->Fields(fIESIRI_Tvadoc)->AsFloat();
    Obj->FDistantaClient = GetDistantaSediu(h->Fields(fIESIRI_Codlocatie)->AsLargeInt());
    // With the due-date table closed or empty, FZilePlata keeps the value it had.
    if (ScadentaElemClient && ScadentaElemClient->ObligPIFAfisat && ScadentaElemClient->ObligPIFAfisat->Active() &&
        !ScadentaElemClient->ObligPIFAfisat->IsEmpty())
        Obj->FZilePlata = int32_t(Intreg(ScadentaElemClient->ObligPIFAfisat.get(), "Zile"));
    Obj->DelegatPropriu = EsteDelegatPropriu(h->Fields(fIESIRI_Delegat)->AsLargeInt());
    Obj->FCodLocatie = h->Fields(fIESIRI_Codlocatie)->AsLargeInt();
    Obj->DiscountBrelmont = false;
    // The present document is added to the volume with its VAT included: 1000 found before and a
    // document of 119 give 1119.
    Obj->FVolumTranzactii = Obj->GetVolTranzForDiscount(h->Fields(fIESIRI_Codies)->AsLargeInt(), TipDoc(),
                                                        int32_t(Constanta("VolTranzactii"))) +
                            h->Fields(fIESIRI_Valdoc)->AsFloat();
}

void TFrmIesiri::DoCalculAutomatDiscount()
{
    if (!DiscObj)
        return;
    SetContextDiscount(DiscObj);
    // Tested after the context is set, so the engine has fresh header data even when the run is
    // refused.
    if (!AplicareDiscPermisa(false))
        return;
    const int64_t tip = Constanta("TipDiscAutomat");
    const bool tacut = Constanta("MesajDiscInexistent") == 2;
    // Values 0 and 1 work by line. Any other value fills a column: 3 the discount column, the rest
    // the AdDim one.
    if (tip == 0 || tip == 1)
    {
        DiscObj->CalculDiscounturiAutomate(discLinie, tacut);
        return;
    }
    DiscObj->ColoanaDisc = tip == 3 ? colDiscount : colAdDim;
    LArtDoc->SetVisible(false);
    struct Arata
    {
        TQlvDBGrid *G;
        // Shows the grid again on any exit, so a run that throws does not leave it hidden.
        ~Arata() { G->SetVisible(true); }
    } arata{LArtDoc};
    DiscObj->CalculDiscounturiAutomate(discColoana, tacut);
}

void TFrmIesiri::BDiscountClick(TObject *)
{
    TDataSet *h = Antet(), *l = Linii();
    if (!l->Active() || l->IsEmpty())
    {
        Eroare("Nu ai nici un articol pe document !!");
        return;
    }
    if (!DiscObj)
        return;
    if (!AccesGranted("DISCIESIRI"))
    {
        MessageAccesDenied("DISCIESIRI");
        return;
    }
    if (h->Fields(fIESIRI_Datadoc)->AsFloat() == 0)
    {
        Eroare("Introdu data document !!");
        if (RData && RData->CanFocus())
            RData->SetFocus();
        return;
    }
    if (!AplicareDiscPermisa(true))
        return;
    // Writes a pending edit into the lines before the engine works on them.
    Post(l);
    // The index follows the order of the options: 0 automatic, 1 manual, 2 cancel. A cancelled
    // dialog gives -1, which matches no branch below.
    int ales = 0;
    if (AlegeDiscount)
        ales = AlegeDiscount();
    else if (!InputRadioValue("Discount / majorare",
                              "Calcul automat discounturi / majorari#Discounturi / majorari introduse manual#"
                              "Anulare discounturi / majorari",
                              ales, 0))
        ales = -1;
    if (ales == 0)
    {
        SetContextDiscount(DiscObj);
        // Same choice of mode as in DoCalculAutomatDiscount, but not silent and with the grid left
        // visible.
        const int64_t tip = Constanta("TipDiscAutomat");
        if (tip == 0 || tip == 1)
            DiscObj->CalculDiscounturiAutomate(discLinie, false);
        else
        {
            DiscObj->ColoanaDisc = tip == 3 ? colDiscount : colAdDim;
            DiscObj->CalculDiscounturiAutomate(discColoana, false);
        }
    }
    else if (ales == 1)
        DiscObj->SelectTipDiscount(BDiscount, ValidareCont, true, -1);
    else if (ales == 2)
        DiscObj->AnuleazaDiscounturi(discLinie);
}

void TFrmIesiri::LArtDoc_PROCDISC_TitleButtonClick(TObject *)
{
    if (!AntetInEditare() || !DiscObj)
        return;
    DiscObj->Multiplica_AdDim(fIESIRI1_Procdisc, "majorare", "discount");
}

// Takes the promotional lines out of the document before a discount run, keeping copies in
// Promotionale from which MyAfterApplyDiscount rebuilds them.
void TFrmIesiri::MyBeforeApplyDiscount(TObject *)
{
    TIesiriDB *m = Modul();
    TDataSet *l = m->Iesiri1;
    if (!Promotionale || !DocArtObj)
        return;
    // Emptied first, so that rows left from an earlier run are not added to the document again.
    Promotionale->EmptyDataSet();
    m->SkipDeleteIesLink = true;
    struct Reface
    {
        TIesiriDB *M;
        // Lowers the flag even if a deletion throws; it must not stay up for deletions made later
        // by the user.
        ~Reface() { M->SkipDeleteIesLink = false; }
    } reface{m};
    l->First();
    while (!l->Eof())
    {
        double d = 0;
        if (!ArticolPromotional(l->Fields(fIESIRI1_Codobiect)->AsLargeInt(), d))
        {
            l->Next();
            continue;
        }
        Promotionale->Append();
        // Values are copied by field name, and columns that Promotionale lacks are skipped.
        for (int i = 0; i < l->FieldCount(); ++i)
            if (TField *p = Promotionale->FindField(l->Fields(i)->FieldName()))
                p->SetValue(l->Fields(i)->Value());
        Promotionale->Post();
        const int n = l->RecordCount();
        DocArtObj->DeleteRecord(true);
        // A deletion moves the cursor by itself, so Next is called only when the count did not
        // drop. Calling it after each deletion would skip a line, and not calling it after a
        // refused one would loop on the same line.
        if (l->RecordCount() >= n)
            l->Next();
    }
}

void TFrmIesiri::MyAfterApplyDiscount(TObject *)
{
    TDataSet *l = Linii();
    if (!Promotionale || !Promotionale->Active() || Promotionale->IsEmpty() || !DocArtObj)
        return;
    TFaraAfisare fara(l);
    for (Promotionale->First(); !Promotionale->Eof(); Promotionale->Next())
    {
        l->Append();
        for (int i = 0; i < Promotionale->FieldCount(); ++i)
        {
            TField *p = Promotionale->Fields(i);
            const String n = UpperCase(p->FieldName());
            // These two are not copied, so the appended line keeps its own values instead of those
            // of the deleted one.
            if (n == "AUTONUMBERING" || n == "INDEXLOCAL")
                continue;
            if (TField *f = l->FindField(p->FieldName()))
            {
                f->SetValue(p->Value());
                DocArtObj->DetailDataChange(f);
            }
        }
        // VAT is written again because the notifications above may have recomputed it. It is read
        // by the lines table's position, so Promotionale must have the same column there.
        l->Fields(fIESIRI1_Tva)->SetAsFloat(Promotionale->Fields(fIESIRI1_Tva)->AsFloat());
        DocArtObj->CantChanged(l->Fields(fIESIRI1_Cant)->AsFloat());
        l->Post();
    }
    Promotionale->EmptyDataSet();
}

// Brings the module's line counter level with the engine's last index after an automatic run.
void TFrmIesiri::AfterDiscountAutomatAplicat(TObject *)
{
    if (DiscObj)
        Modul()->LastIes1IndexLocal = DiscObj->LastIndexLocal;
}

// Edits the document's monetary discount by VAT rate in a modal window and hands the resulting
// discount and its VAT to DocArtObj. Outside header edit the window opens read-only.
void TFrmIesiri::BDiscClick(TObject *)
{
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable, *d = m->DiscMonetar;
    if (!d)
        return;
    auto inEditare = [h] { return h->State() == dsEdit || h->State() == dsInsert; };
    const bool editabil = inEditare();
    if (editabil)
    {
        auto q = qlvtools::OpenSql("SELECT * FROM <OWNER>.TMP_NTVA_LUNA ");
        for (; !q->Eof(); q->Next())
        {
            const double p = q->FieldByName("PROCENT")->AsFloat();
            // A rate already present keeps its row, so opening the window again neither doubles
            // nor overwrites it.
            if (d->Locate("ProcTVA", Variant(p), {}))
                continue;
            d->Append();
            ScrieNr(d, "ProcTVA", p);
            d->Post();
        }
    }
    // A cloned cursor lets the window walk the lines without moving the position in the main grid.
    TMemTable linii(nullptr);
    linii.CloneCursor(*m->Iesiri1);
    TFrmDiscMon w(this);
    w.DSDiscMon->SetDataSet(d);
    w.discMonIesiri1 = &linii;
    w.gDiscMon->SetReadOnly(!editabil);
    w.bPreluare->SetEnabled(editabil);
    w.ShowModal();
    if (!DocArtObj)
        return;
    // The header's state is asked again, not taken from editabil, because it may have changed
    // while the window was open. The second condition lets an emptied table replace a discount
    // that DocArtObj still holds.
    if (!w.gDiscMon->ReadOnly() || (inEditare() && d->IsEmpty() && DocArtObj->ValDiscount() != 0))
    {
        DocArtObj->SetValDiscount(w.Discount);
        DocArtObj->SetTVADiscount(w.TVADiscount);
    }
}

// ---- loyalty points ----

void TFrmIesiri::CalculPuncte()
{
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable, *p = m->IESPUNCTE;
    if (!p)
        return;
    // One row with Blocat 1 freezes the points: nothing is recomputed.
    if (p->Active() && p->Locate("Blocat", Variant(1), {}))
        return;
    // A separate engine leaves DiscObj and its context untouched. Its field callback does nothing,
    // and it is freed on return.
    auto o = std::make_unique<TDiscountIesObj>(DsIesiri1, [](TObject *, TField *) {});
    o->Puncte = true;
    Leaga(o.get(), m->Iesiri1);
    o->TipDoc = TipDoc();
    o->FilterManDataSets();
    o->FCodPart = h->Fields(fIESIRI_Partener)->AsLargeInt();
    // The value includes VAT here, unlike in SetContextDiscount.
    o->FValoareFacturata = h->Fields(fIESIRI_Valdoc)->AsFloat();
    o->FCodLocatie = h->Fields(fIESIRI_Codlocatie)->AsLargeInt();
    o->FDataReferintaDoc = h->Fields(fIESIRI_Datadoc)->AsDateTime();
    o->DelegatPropriu = false;
    o->DiscountBrelmont = false;
    o->CalculDiscounturiAutomate(discColoana, true);
    // The total goes on the first row, which is created only when the table is empty, so a
    // repeated calculation replaces the earlier figure.
    if (p->IsEmpty())
        p->Append();
    else
    {
        p->First();
        Edit(p);
    }
    ScrieNr(p, "PuncteDoc", o->TotalPuncte);
    p->Post();
    AfiseazaPuncte();
}

void TFrmIesiri::AfiseazaPuncte()
{
    TDataSet *p = Modul()->IESPUNCTE;
    if (!PTopPuncte || !PTopPuncte->Visible() || !p || !p->Active())
        return;
    p->First();
    // With 50 points on the document, 10 cancelled and 15 in PUNCTESTINSE, the panel shows "25
    // puncte".
    const double rest = Nr(p, "PUNCTEDOC") - Nr(p, "PUNCTEANULATE") - Nr(p, "PUNCTESTINSE");
    PTopPuncte->SetCaption(FormatFloat("0.##", rest) + " puncte");
}
