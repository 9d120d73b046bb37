// The transfer window's reception tab: what a changed receipt or receipt line carries (locations, accounting types,
// provision, alternative quantities, series), receipts and receipt lines added and deleted, the operated flag, the
// supplementary costs and the perishability losses; and the prices of the moved goods: a line's price from its
// receipts, a price change carried into the receipts by the note's price mode, currency prices and the provision.
#include "documents/transfers/NTransfDB.h"
#include "documents/transfers/NTransfDBTools.h"
#include "documents/transfers/TransferFrm.h"
#include "documents/transfers/TransferFrmTools.h"

#include "documents/CarneteDoc.h"
#include "nomenclatures/CRelatieUM.h"
#include "session/ConstGlobals.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsLivrare.h"
#include "tools/QlvToolsNirLivr.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/vcl/Forms.h"

#include <memory>

using namespace transfdb;

namespace
{
// The provision's bound: the registration price less the mark-up, per base unit.
double ProvizionMaxim(TDataSet *n)
{
    // Worked example: a price of 120 with a mark-up of 20 and a parity of 10 gives a bound of 10
    // per base unit.
    return (F(n, fNIRSTOC_Pret) - F(n, fNIRSTOC_Adaos)) / Par(F(n, fNIRSTOC_Paritate));
}
} // namespace

// ---- receipts ----------------------------------------------------------------------------------------------------

void TFrmTransf::DsNIRDataChange(TField *Field)
{
    // Reacts to edits of the receipt header. Only the document number and the warehouse matter
    // here; a null Field, which stands for a change of the whole record, is ignored.
    TTransfDB *m = M();
    if (!Field)
        return;
    TDataSet *nir = m->NIR;
    switch (Field->Index())
    {
    case fNIR_NrNir:
        if (m->CarnetReceptii)
            m->CarnetReceptii->TryChangeNrDoc();
        break;
    case fNIR_Gest:
    {
        const int64_t gest = Field->AsLargeInt();
        // Locations belong to a warehouse, so a real change of warehouse drops them. The
        // comparison with OldNirGest lets a rewrite of the same value pass, and
        // InGestImplicieProcess keeps the engine's own default-warehouse step from cancelling
        // anything.
        if (gest != OldNirGest && NIR_Obj && !NIR_Obj->InGestImplicieProcess)
            NIR_Obj->CancelLocatii(I(nir, fNIR_CodNir));
        if (m->TipDocument() != 12)
            break;
        auto q = OpenSql("SELECT CODCONT FROM <OWNER>.NGEST WHERE CODGEST = " + IntToStr(gest));
        // A warehouse with no row gives 0, which is still written to the header as its implicit
        // value but is not carried to the lines below.
        const int64_t ioart = q->Eof() ? 0 : q->Fields(0)->AsLargeInt();
        nir->Fields(fNIR_CodIoArtImplicit)->SetAsLargeInt(ioart);
        if (Kc("NirTRIOArtGest") == 1 && ioart >= 1)
        {
            TDataSet *n = m->NirStoc;
            n->DisableControls();
            // The destructor re-enables the controls however the block is left, an exception
            // included; otherwise the grid would stay frozen.
            struct Garda
            {
                TDataSet *d;
                ~Garda() { d->EnableControls(); }
            } g{n};
            for (n->First(); !n->Eof(); n->Next())
            {
                // The dataset can hold lines of several receipts, so those of other headers are
                // passed over.
                if (I(n, fNIRSTOC_CodNir) != I(nir, fNIR_CodNir))
                    continue;
                // The field is set first, then the engine takes its values for the same code, and
                // the row is posted last.
                InEditare(n);
                n->Fields(fNIRSTOC_CodIoArt)->SetAsLargeInt(ioart);
                if (NIR_Obj)
                    NIR_Obj->PreiaValoriIoArt(ioart);
                TryToPost(n);
            }
        }
        break;
    }
    default:
        break;
    }
}

// ---- receipt lines -----------------------------------------------------------------------------------------------

void TFrmTransf::DsNirStocDataChange(TField *Field)
{
    TTransfDB *m = M();
    // what the engines write while they react is theirs, not a change to react to again
    if (SkipDataChange || FInNirStocChange || !Field || !NIR_Obj)
        return;
    // The flag stays on until the method returns. A write made below, such as the provision set
    // after a price change, comes back to this method and leaves at the guard, so it does not go
    // through the Provizion case.
    TPornit reactie(FInNirStocChange);
    TDataSet *n = m->NirStoc;
    // The two engines react first, so the cases below work on the values they leave. SkipRelatieUM
    // holds back just the window's own part, since the engines have run by then.
    NIR_Obj->DocArtObj->DetailDataChange(Field);
    NIR_Obj->DataChangeReceptii(Field);
    if (SkipRelatieUM)
        return;
    // The provision follows the price by itself only on documents of type 12 with AjustValStoc on;
    // elsewhere it keeps its value.
    const bool ajustare = m->TipDocument() == 12 && m->AjustValStoc;
    switch (Field->Index())
    {
    case fNIRSTOC_CantNir:
        // This case and CantUM1 below convert in opposite directions. FInNirStocChange keeps the
        // result of one from starting the other.
        if (UMSpecObj)
            UMSpecObj->CalcPreluatUM1(I(n, fNIRSTOC_UMSec), I(n, fNIRSTOC_UM1));
        break;
    case fNIRSTOC_Pret:
    case fNIRSTOC_PretAchiz:
        // Both prices move the provision's bound, but only the acquisition price refreshes the
        // mark-up caption here.
        if (Field->Index() == fNIRSTOC_PretAchiz)
            LAdaos->SetCaption(GetSAdaos(n));
        if (ajustare)
        {
            InEditare(n);
            n->Fields(fNIRSTOC_Provizion)->SetAsFloat(ProvizionMaxim(n));
        }
        break;
    case fNIRSTOC_CantUM1:
        // The way back needs a second unit and a non-zero sum of D1, D2 and D3; without them the
        // typed quantity stands alone and CantNir is left as it is.
        if (UMSpecObj && I(n, fNIRSTOC_UM1) >= 1 && F(n, fNIRSTOC_D1) + F(n, fNIRSTOC_D2) + F(n, fNIRSTOC_D3) != 0)
            UMSpecObj->CalcPreluatUM(I(n, fNIRSTOC_UMSec), I(n, fNIRSTOC_UM1));
        break;
    case fNIRSTOC_Provizion:
    {
        // Once goods have been delivered from this line its provision is fixed, so the value kept
        // by DsNirStocRecordChanged on entering the row is put back. The bound below is then
        // tested on that restored value.
        if (GetNumarLivrariDinNir(I(n, fNIRSTOC_CodNirStoc)) > 0)
        {
            Dlg("Sunt livrari de la aceasta pozitie.#Nu poti modifica!", mtError);
            TPornit p(SkipDataChange);
            InEditare(n);
            Field->SetAsFloat(OldProvizion);
        }
        const double maxim = ProvizionMaxim(n);
        // A larger value is cut to the bound: with a bound of 10, a typed 12 becomes 10 and a
        // typed 8 stays. SkipDataChange keeps the correction from being treated as a new edit.
        if (Field->AsFloat() > maxim)
        {
            TPornit p(SkipDataChange);
            InEditare(n);
            Field->SetAsFloat(maxim);
        }
        break;
    }
    case fNIRSTOC_MG:
        InEditare(n);
        // With MG at 5 the provision is zero on every document type, while any other value
        // restores the full bound only under ajustare.
        if (Field->AsInteger() == 5)
            n->Fields(fNIRSTOC_Provizion)->SetAsFloat(0);
        else if (ajustare)
            n->Fields(fNIRSTOC_Provizion)->SetAsFloat(ProvizionMaxim(n));
        break;
    default:
        break;
    }
}

void TFrmTransf::DsNirStocRecordChanged()
{
    // Brings captions, locks and the remembered provision in step with the row just entered.
    TTransfDB *m = M();
    TDataSet *n = m->NirStoc;
    if (NIR_Obj)
        NIR_Obj->DocArtObj->DetailRecordChange();
    // Tested before any field is read, since a closed or empty dataset has no current row to read
    // from.
    const bool gol = !n->Active() || n->IsEmpty();
    DoarCitire(LNirStoc, "Pret", gol || I(n, fNIRSTOC_DifPret) != 1);
    // This is the value DsNirStocDataChange falls back to when the line already has deliveries, so
    // it must be taken before the user can edit the row.
    OldProvizion = gol ? 0 : F(n, fNIRSTOC_Provizion);
    DoarCitire(LNirStoc, "Provizion", !gol && I(n, fNIRSTOC_MG) == 5);
    // A line that comes from a parent receipt line has these three columns locked; one without a
    // parent leaves them editable.
    const bool parinte = !gol && I(n, fNIRSTOC_CodNirStocParinte) > 0;
    for (const char *c : {"TG", "DataAchiz", "DenFurn"})
        DoarCitire(LNirStoc, c, parinte);
    DsNirStoc->SetAutoEdit(!gol);
    if (!gol)
        LAdaos->SetCaption(GetSAdaos(n));
}

void TFrmTransf::CheckColumnNirStocHidden(TQlvDBColumn *Column, bool &IsHidden)
{
    // Visibility follows the current row, not the whole grid. A DifPret of 0 hides price and
    // value, whereas DsNirStocRecordChanged unlocks the price only at 1, so another non-zero value
    // shows it read-only.
    TDataSet *n = M()->NirStoc;
    const String camp = UpperCase(Column->FieldName());
    if (camp == "PUVAL")
        IsHidden = true;
    else if (camp == "PRET" || camp == "VALOARE")
        IsHidden = !n->Active() || n->IsEmpty() || I(n, fNIRSTOC_DifPret) == 0;
}

bool TFrmTransf::CanSetNirOperat()
{
    TDataSet *nir = M()->NIR;
    // Warehouse access is asked for only when the flag is about to be set. A receipt already
    // operated passes, so clearing the flag does not depend on this check.
    if (I(nir, fNIR_Operat) == 0 && !AccesLaGestiuneaExt(I(nir, fNIR_Gest)))
    {
        Dlg("Acces interzis la aceasta gestiune !", mtInformation);
        return false;
    }
    return true;
}

void TFrmTransf::LNirEditButtonClick(int Pozitie)
{
    TDataSet *nir = M()->NIR;
    // CanSetNirOperat stands last because it shows a message; it should speak only when the right
    // column was clicked on an existing receipt and the right to operate is granted.
    if (Pozitie != fNIR_Operat || nir->IsEmpty() || !AccesGranted("OPERNIRTRANSF") || !CanSetNirOperat())
        return;
    InEditare(nir);
    // Toggles the flag: 0 becomes 1, and 1 becomes (1 + 1) % 2 = 0.
    nir->Fields(fNIR_Operat)->SetAsInteger((nir->Fields(fNIR_Operat)->AsInteger() + 1) % 2);
}

void TFrmTransf::bAddNIRClick()
{
    TTransfDB *m = M();
    // A filter left on the lines would hide part of them from the computation of what remains to
    // be received.
    m->NirStoc->SetFiltered(false);
    // Runs on every exit, even when nothing remains. InStocSelection makes CalculeazaPretTransf1
    // return at once, so prices are not recomputed for each inserted line; the flag is cleared
    // here and all the lines are then repriced together.
    struct Final
    {
        TFrmTransf *f;
        ~Final()
        {
            if (f->Livrari)
                f->Livrari->InStocSelection = false;
            f->LArtDocColumns4TitleButtonClick();
        }
    } final{this};
    if (Livrari)
        Livrari->InStocSelection = true;
    // Takes all remainders and opens a new receipt for them, while bAddNirStocClick takes the
    // positive ones and opens a receipt only if there is none.
    if (NIR_Obj->Resturi(trAll, false))
    {
        NIR_Obj->TNIRLIVRForceNewRecord();
        NIR_Obj->InsertResturi();
    }
}

void TFrmTransf::bAddNirStocClick()
{
    TTransfDB *m = M();
    m->NirStoc->SetFiltered(false);
    if (!NIR_Obj->Resturi(trPozitive, false))
        return;
    if (m->NIR->IsEmpty())
        NIR_Obj->TNIRLIVRForceNewRecord();
    NIR_Obj->InsertResturi();
}

void TFrmTransf::BDelNIRClick()
{
    TTransfDB *m = M();
    m->NirStoc->SetFiltered(false);
    if (!m->NIR->Active() || m->NIR->IsEmpty())
        return;
    // The condition picks the lines of the current receipt, and each is deleted through the same
    // engine call as a single line, so the engine's own bookkeeping is not bypassed.
    StergeCuDetalii(m->NIR, m->NirStoc, "CodNir = " + IntToStr(I(m->NIR, fNIR_CodNir)),
                    [this] { NIR_Obj->DocArtObj->DeleteRecord(true); });
}

void TFrmTransf::BDelNirStocClick()
{
    if (!M()->NirStoc->IsEmpty())
        DeleteLNirStoc();
}

void TFrmTransf::DeleteLNirStoc()
{
    NIR_Obj->DocArtObj->DeleteRecord(true);
}

void TFrmTransf::BRepartizClick()
{
    TTransfDB *m = M();
    m->NirStoc->SetFiltered(false);
    NIR_Obj->DistribuieSupliment(F(m->TransfTable, fTRANSF_ValSuplim), int32_t(I(m->TransfTable, fTRANSF_TipRepSuplim)),
                                 -1, 100, String());
}

void TFrmTransf::BPerisabClick()
{
    TTransfDB *m = M();
    // The window owns the returned table and frees it on each exit. Without coefficients the user
    // is not even asked.
    std::unique_ptr<TQlvDBSQLTable> coef(m->GetTabelaPerisabilitati());
    if (!coef || coef->IsEmpty())
        return;
    if (MultiLangMsgDlg("Aplic procente perisabilitati automat?``", String(), mtConfirmation, taCenter, {mbYes, mbNo},
                        mbYes, 0) != qmrYes)
        return;
    TDataSet *nir = m->NIR, *n = m->NirStoc;
    TMemTable *ser = m->NirSer->Active() ? Toate(m->NirSer) : nullptr;
    for (nir->Last(); !nir->Bof(); nir->Prior())
    {
        // The lines are walked through c, while the change is made through n after locating the
        // same CodNirStoc, so it passes through the dataset bound to the window.
        TMemTable *c = Toate(m->NirStoc);
        TFiltru f(c, "CodNir = " + IntToStr(I(nir, fNIR_CodNir)));
        for (; !c->Eof(); c->Next())
        {
            if (!coef->Locate("CodObiect", c->Fields(fNIRSTOC_CodObiect)->Value(), {}))
                continue;
            const double vechi = F(c, fNIRSTOC_CantNir);
            // Always computed from the supplier's quantity, so a second run does not compound the
            // loss: 100 with a coefficient of 0.985 gives 98.5 each time. The old quantity is read
            // beforehand because the batch below needs the difference.
            const double nou = QlvRound(F(c, fNIRSTOC_CantFurn) * coef->Fields(1)->AsFloat(), 4);
            if (!n->Locate("CodNirStoc", c->Fields(fNIRSTOC_CodNirStoc)->Value(), {}))
                continue;
            InEditare(n);
            n->Fields(fNIRSTOC_CantNir)->SetAsFloat(nou);
            // a batch follows its line; serial numbers stay one per unit
            if (I(n, fNIRSTOC_TipSerie) == 2 && ser &&
                ser->Locate("CodNirStoc", n->Fields(fNIRSTOC_CodNirStoc)->Value(), {}))
            {
                ser->Edit();
                // The batch moves by the difference and is not overwritten: a batch of 40 on a
                // line going from 100 to 98.5 becomes 38.5.
                ser->Fields(fNIRSER_CantNir)->SetAsFloat(F(ser, fNIRSER_CantNir) + nou - vechi);
                ser->Post();
            }
            n->Post();
        }
    }
}

// Restates the series quantity after the line's parity changed, keeping the quantity in base units
// the same.
void TFrmTransf::PropagaParitateInNirSer(double ParitateVeche)
{
    TTransfDB *m = M();
    TDataSet *n = m->NirStoc;
    if (I(n, fNIRSTOC_TipSerie) == 0 || !m->NirSer->Active())
        return;
    TMemTable *s = Toate(m->NirSer);
    if (!s->Locate("CodNirStoc", n->Fields(fNIRSTOC_CodNirStoc)->Value(), {}))
        return;
    // The series row's own parity is preferred; the caller's old parity is used only when the row
    // holds zero.
    const double vechi = F(s, fNIRSER_Paritate) != 0 ? F(s, fNIRSER_Paritate) : ParitateVeche;
    const double nou = Par(F(n, fNIRSTOC_Paritate));
    s->Edit();
    // Worked example: 5 units at parity 12 are 60 base units, so at the new parity 6 the row
    // becomes 10. Quantity and parity are posted together, since either alone would change the
    // stock it stands for.
    s->Fields(fNIRSER_CantNir)->SetAsFloat(vechi * F(s, fNIRSER_CantNir) / nou);
    s->Fields(fNIRSER_Paritate)->SetAsFloat(nou);
    s->Post();
}

void TFrmTransf::LNirStocColumns14TitleButtonClick()
{
    TDataSet *n = M()->NirStoc;
    if (n->IsEmpty() || I(n, fNIRSTOC_UM1) < 1)
        return;
    // Only relations 1 to 12 are computed from the title; with 0 or 13 the click does nothing.
    const int64_t rel = I(n, fNIRSTOC_RelatieUM1);
    if (rel >= 1 && rel <= 12)
        GetCantFromRelatiiUM(false);
}

void TFrmTransf::ValidSuplimCont(TDataSet *DataSet, bool &CanSelect)
{
    // Selection is allowed unless a rule below refuses it, so an unset class or a dataset without
    // SIMBOL lets the account through.
    CanSelect = true;
    if (Kc("ValidCheltVenitDoc") != 3 || !DataSet)
        return;
    const String clasa = KcS("ClasaVenit");
    TField *s = DataSet->FindField("SIMBOL");
    // Only a match at the first character counts: with a class of 7, account 704 is refused and
    // 607 is accepted.
    if (!clasa.isEmpty() && s && Pos(clasa, s->AsString()) == 1)
    {
        Dlg("Nu poti selecta un cont de venit !``", mtError);
        CanSelect = false;
    }
}

// ---- prices of the moved goods -----------------------------------------------------------------------------------

double TFrmTransf::GetValTransf1(int64_t CodTransf1)
{
    TTransfDB *m = M();
    // A row still being edited is posted first, or the sum would miss its new quantity or price.
    TryToPost(m->NirStoc);
    TMemTable *c = Toate(m->NirStoc);
    // The loop has no First() call: it relies on the filter leaving the cursor on the first
    // matching row. The filter is lifted when the method returns.
    TFiltru f(c, "CodTransf1 = " + IntToStr(CodTransf1));
    double v = 0;
    for (; !c->Eof(); c->Next())
        v += F(c, fNIRSTOC_CantNir) * F(c, fNIRSTOC_Pret);
    return v;
}

void TFrmTransf::CalculeazaPretTransf1(int64_t CodTransf1)
{
    TTransfDB *m = M();
    if (Livrari && Livrari->InStocSelection)
        return;
    // The price written here comes from the receipts, so carrying it back into them is held off
    // while it is posted.
    TPornit p(SkipPropagPretInNirStoc);
    TDataSet *l = m->Transf1;
    if (!l->Locate("CodTransf1", V(CodTransf1), {}) || F(l, fTRANSF1_Cant) == 0)
        return;
    // Weighted average over the line's quantity: receipts of 10 at 5 and 20 at 8 are worth 210,
    // and over 30 units that gives 7. A zero quantity returned earlier and leaves the old price in
    // place.
    const double pret = GetValTransf1(CodTransf1) / F(l, fTRANSF1_Cant);
    InEditare(l);
    l->Fields(fTRANSF1_Pret)->SetAsFloat(pret);
    l->Post();
}

void TFrmTransf::LArtDocColumns4TitleButtonClick()
{
    TTransfDB *m = M();
    if (!EditareAntet() || I(m->TransfTable, fTRANSF_TipModifPret) == 3)
        return;
    TDataSet *l = m->Transf1;
    // Puts the cursor back on the first line after any exit, a cancelled choice included. Active()
    // is tested because the dataset may be closed by then.
    struct Inapoi
    {
        TDataSet *d;
        ~Inapoi()
        {
            if (d->Active())
                d->First();
        }
    } inapoi{l};
    if (m->TipDocument() != 13)
    {
        // the average registration price of each line's receipts
        for (l->First(); !l->Eof(); l->Next())
        {
            const double cant = F(l, fTRANSF1_Cant);
            if (cant == 0)
                continue;
            const double pret = GetValTransf1(I(l, fTRANSF1_CodTransf1)) / cant;
            InEditare(l);
            l->Fields(fTRANSF1_Pret)->SetAsFloat(pret);
            l->Post();
        }
        return;
    }
    // a price category for each line, its receipts priced by it; a cancelled choice ends the run
    TPornit p(FromModificareAutomata);
    TMemTable *l1 = Toate(m->Livr1);
    for (l->First(); !l->Eof(); l->Next())
    {
        int tip = 0;
        double pretCat = 0;
        // Lines handled before the cancelled one keep the prices already posted; nothing is rolled
        // back here.
        if (!SelecteazaTipPretLaReceptie(S(l, fTRANSF1_DenObiect), I(l, fTRANSF1_CodObiect), 0, LArtDoc, tip, pretCat,
                                         true) ||
            tip < 1)
            return;
        double suma = 0;
        TMemTable *c = Toate(m->NirStoc);
        {
            TFiltru f(c, "CODTRANSF1 = " + IntToStr(I(l, fTRANSF1_CodTransf1)));
            for (; !c->Eof(); c->Next())
            {
                // When the delivery line is not found, l1 stands on some unrelated row, so zero
                // replaces both values that would be read from it.
                const bool livrare = l1->Locate("CodLivr1", c->Fields(fNIRSTOC_CodLivr1)->Value(), {});
                const double pret = tip == 6 ? (livrare ? F(l1, fLIVR1_ProcentAdaos) : 0) : pretCat;
                // The acquisition price is passed per base unit and the tax as a fraction, so 19
                // goes in as 0.19.
                const double par = Par(F(c, fNIRSTOC_Paritate));
                const double nou = CalculeazaPretReceptie(
                    I(c, fNIRSTOC_CodObiect), tip, pret, F(c, fNIRSTOC_PretAchiz) / par, F(c, fNIRSTOC_ProcTVA) / 100,
                    par, true, false, int(I(c, fNIRSTOC_AreTVANeex)), F(c, fNIRSTOC_PUMaximal),
                    livrare ? F(l1, fLIVR1_PretInreg) : 0);
                c->Edit();
                c->Fields(fNIRSTOC_Pret)->SetAsFloat(nou);
                // The mark-up is whatever the new price leaves above the acquisition price, so the
                // two stay consistent: 120 over 100 gives 20.
                c->Fields(fNIRSTOC_Adaos)->SetAsFloat(nou - F(c, fNIRSTOC_PretAchiz));
                c->Post();
                suma += F(c, fNIRSTOC_CantNir) * nou;
            }
        }
        if (F(l, fTRANSF1_Cant) != 0)
        {
            InEditare(l);
            // The total gathered while pricing the receipts saves a second pass through them. With
            // a zero quantity the receipts are still repriced, but the line keeps its price.
            l->Fields(fTRANSF1_Pret)->SetAsFloat(suma / F(l, fTRANSF1_Cant));
            l->Post();
        }
    }
}

void TFrmTransf::PropagaPretInNirStoc(int64_t CodTransf1, double Pret)
{
    TTransfDB *m = M();
    TDataSet *n = m->NirStoc;
    // Posted before the filter is set, because filtering moves the cursor off the row being
    // edited.
    TryToPost(n);
    const bool modiPret = m->TipDocument() == 13;
    const int mod = int(I(m->TransfTable, fTRANSF_TipModifPret));
    TFiltru f(n, "CodTransf1 = " + IntToStr(CodTransf1));
    // the window rewrites the receipt lines itself: the receipt engine reacting to the new price would post a
    // marked-up line before its acquisition price and markup are written
    TPornit scriere(SkipDataChange);
    for (; !n->Eof(); n->Next())
    {
        // Outside type 13 the Pret argument and the mode play no part; the destination price is
        // worked out from the receipt line and its delivery.
        if (!modiPret)
        {
            CalcPUDestLaTransfer(n, m->Livr1);
            continue;
        }
        CalcPUDestLaModifPret(Pret, mod, n, m->Livr1);
        if (FUrmarirePUVAL)
        {
            const double curs = GetCursOriginal(I(n, fNIRSTOC_CodNirStocParinte));
            // Without a rate the currency price is left alone, which also avoids a division by
            // zero. Otherwise (595 - 95) / 5 gives 100, rounded to one decimal more than RotLei.
            if (curs != 0)
            {
                InEditare(n);
                n->Fields(fNIRSTOC_PUVal)
                    ->SetAsFloat(
                        QlvRound((F(n, fNIRSTOC_Pret) - F(n, fNIRSTOC_Adaos)) / curs, int(I(n, fNIRSTOC_RotLei)) + 1));
            }
        }
        TryToPost(n);
    }
}

void TFrmTransf::PropagaPUValInNirStoc(int64_t CodTransf1, double Pret)
{
    TTransfDB *m = M();
    TDataSet *n = m->NirStoc;
    TryToPost(n);
    // Every receipt line of the transfer line gets the same currency price, with no conversion or
    // rounding.
    TFiltru f(n, "CodTransf1 = " + IntToStr(CodTransf1));
    for (; !n->Eof(); n->Next())
    {
        InEditare(n);
        n->Fields(fNIRSTOC_PUVal)->SetAsFloat(Pret);
        n->Post();
    }
}

void TFrmTransf::CalculPUVALUTATransf1()
{
    TTransfDB *m = M();
    TMemTable *l = Toate(m->Transf1);
    for (l->First(); !l->Eof(); l->Next())
    {
        double suma = 0, cant = 0;
        {
            TMemTable *c = Toate(m->NirStoc);
            TFiltru f(c, "CODTRANSF1 = " + IntToStr(I(l, fTRANSF1_CodTransf1)));
            for (; !c->Eof(); c->Next())
            {
                suma += F(c, fNIRSTOC_CantNir) * F(c, fNIRSTOC_PUVal);
                cant += F(c, fNIRSTOC_CantNir);
            }
        }
        l->Edit();
        // Averages over the received quantity, not over the line's own: 10 at 2 and 30 at 4 give
        // 140 / 40 = 3.5. Without receipts the divisor becomes 1 and the result is 0.
        l->Fields(fTRANSF1_PUVal)->SetAsFloat(suma / (cant == 0 ? 1 : cant));
        l->Post();
    }
}

double TFrmTransf::GetCursOriginal(int64_t aNirStocParinte)
{
    const Variant r = qlvtools::CallFunc("PKG_MISCARI_INTERNE.GETCURSORIGINAL", {double(aNirStocParinte)});
    // A null answer becomes 0, which PropagaPretInNirStoc reads as no rate.
    return r.IsNull() ? 0 : r.AsFloat();
}

void TFrmTransf::ModificPretInregNirStoc(TObject *, bool &CanPost)
{
    // The same condition that unlocks the price column in DsNirStocRecordChanged, applied again
    // before the post.
    CanPost = I(M()->NirStoc, fNIRSTOC_DifPret) == 1;
}

void TFrmTransf::LNirStocColumns7TitleButtonClick()
{
    if (!EditareSauOprire(LNirStoc))
        return;
    // Manual selection must not outlast this run, so the flag is cleared before the calculation
    // and again on leaving, even after an exception.
    struct Final
    {
        TNIR_LIVR_Obj *o;
        ~Final() { o->SelectieManualaPretReceptie = false; }
    } final{NIR_Obj};
    NIR_Obj->SelectieManualaPretReceptie = false;
    NIR_Obj->FAlignControl = LNirStoc;
    NIR_Obj->CalculPreturiInregistrare();
}

void TFrmTransf::ProvizionTitleButtonClick()
{
    TDataSet *n = M()->NirStoc;
    // Applies the bound to every line, replacing values typed by hand. Going backwards ends the
    // walk on the first row.
    for (n->Last(); !n->Bof(); n->Prior())
    {
        InEditare(n);
        n->Fields(fNIRSTOC_Provizion)->SetAsFloat(I(n, fNIRSTOC_MG) == 5 ? 0 : ProvizionMaxim(n));
        n->Post();
    }
}
