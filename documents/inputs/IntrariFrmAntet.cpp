// The input document window when a header field changes, when the current document changes and when the
// partner, the supplying subunit, the currency or the rate are chosen: the obligations objects, the line
// engines, the locks and the links of the document follow the header.
#include "documents/inputs/IntrariFrm.h"

#include "documents/CarneteDoc.h"
#include "documents/QlvDBDocObj.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/NIntrariDB.h"
#include "documents/obligations/Scadente.h"

#include "crm/ValidareCF.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NBanciDB.h"
#include "nomenclatures/NClasePartFrm.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>
#include <memory>

using namespace intrarifrm;

namespace
{
bool InLista(int64_t t, std::initializer_list<int64_t> l)
{
    for (int64_t x : l)
        if (x == t)
            return true;
    return false;
}
// A date counts as empty both when the column is null and when it holds zero, so callers need one
// test before they fill in or rely on a date.
bool DataGoala(TField *f)
{
    return f->IsNull() || f->AsFloat() == 0;
}
// A comma-separated list of control names.
std::unique_ptr<TStringList> Lista(const String &Nume)
{
    auto l = std::make_unique<TStringList>();
    l->SetCommaText(Nume);
    return l;
}
} // namespace

// BaseDSRecordChanged hides the payment page for these types, whatever the exclusion flag or the
// user's rights say.
bool TFrmIntrari::DocumentFaraPlataIncasare() const
{
    const int32_t t = int32_t(Modul()->Tag());
    return t == 2 || t == 6 || t == 7;
}

// ---- the header's field changes ----

double TFrmIntrari::ValDocObligatii(double TVALiniiInverse)
{
    // Reads the totals straight from the header, so the result follows whatever is in the edit
    // buffer at the time of the call. Under regimes 2 and 8 a document of 119 with 19 VAT leaves
    // 100 to pay.
    TDataSet *h = Modul()->IntrTable;
    const double val = h->Fields(fINTRARI_ValDoc)->AsFloat(), tva = h->Fields(fINTRARI_TVADoc)->AsFloat();
    const int64_t tip = h->Fields(fINTRARI_TipTVA)->AsLargeInt();
    // reverse charge: the supplier is owed the value without VAT
    if (tip == 2 || tip == 8)
        return QlvRound(val - tva, 2);
    // Base and VAT are rounded separately and then added, so the sum matches the two rounded
    // amounts. With 119 in total, 19 VAT and 9.5 VAT on reverse charge lines, the result is 90.5 +
    // 19 = 109.5.
    return QlvRound(val - TVALiniiInverse - tva, 2) + QlvRound(tva, 2);
}

// Must run after a change of either the value or the VAT regime, because ValDocObligatii depends
// on both. The VAT is passed separately, rounded to the same two decimals.
void TFrmIntrari::SetValDocScadente()
{
    if (!Scadente)
        return;
    Scadente->ValDoc = ValDocObligatii(TVA_TaxareInversa_Linie());
    Scadente->TVADoc = QlvRound(Modul()->IntrTable->Fields(fINTRARI_TVADoc)->AsFloat(), 2);
}

// Passes 0 for the VAT of the reverse charge lines, so unlike the due dates object this one gets
// the total with nothing taken off for single lines.
void TFrmIntrari::SetValDocObligAvize()
{
    if (ObligAvizeFurn)
        ObligAvizeFurn->ValDoc = ValDocObligatii(0);
}

// Only warns: a duplicate number stays in the header and the caller goes on.
// TestDocumentIntrareUnic returns true when the combination of series, number, partner, type and
// date is free. The focus goes back to the series only when the window is visible and the control
// can take it.
void TFrmIntrari::ValidareNrDoc()
{
    TIntrariDB *m = Modul();
    if (m->SkipVerifUnicNrDoc || !m->NeedValidareUnicitate())
        return;
    TDataSet *h = m->IntrTable;
    if (TestDocumentIntrareUnic(h->Fields(fINTRARI_CodIntr)->AsLargeInt(), h->Fields(fINTRARI_SeriaDoc)->AsString(),
                                h->Fields(fINTRARI_NrDoc)->AsString(), h->Fields(fINTRARI_Partener)->AsLargeInt(),
                                TipDoc(), h->Fields(fINTRARI_DataDoc)->AsDateTime()))
        return;
    MultiLangMsgDlg("Acest document a mai fost introdus !", String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
    if (Visible() && RSerieDoc->CanFocus())
    {
        RSerieDoc->SetFocus();
        RSerieDoc->SelectAll();
    }
}

// Called when the header already holds the new regime. Regime 2 cannot stand together with VAT on
// collection, so that flag is cleared here and the change is accepted at once; in the other cases
// the change is refused if obligations of the document have already been settled.
bool TFrmIntrari::CanChangeTipTVA()
{
    TDataSet *h = Modul()->IntrTable;
    if (h->Fields(fINTRARI_TVAIncasare)->AsLargeInt() == 1 && h->Fields(fINTRARI_TipTVA)->AsLargeInt() == 2)
    {
        h->Fields(fINTRARI_TVAIncasare)->SetAsInteger(0);
        return true;
    }
    return !DocCuObligatiiStinse(TipDoc(), h->Fields(fINTRARI_CodIntr)->AsLargeInt(),
                                 "Document implicat in alte tranzactii.Nu poti schimba Tip TVA", nullptr, false);
}

// A null Field means that the record as a whole changed, which BaseDSRecordChanged deals with;
// here one column is handled at a time, by its index. Many cases write other header columns, and
// those writes come back through this method: a new location sets the fiscal code, whose case then
// recomputes the VAT. When adding a write, check which case it wakes and that the chain ends.
void TFrmIntrari::BaseDSDataChange(TObject *, TField *Field)
{
    if (!Field || !Modul())
        return;
    TIntrariDB *m = Modul();
    TDataSet *h = m->IntrTable;
    auto I = [h](int c) { return h->Fields(c)->AsLargeInt(); };
    const int32_t t = TipDoc();
    const int c = Field->Index();
    switch (c)
    {
    case fINTRARI_Anulat:
    {
        // Cancelling annuls the obligations of both objects. Clearing the flag brings back only
        // the links below; obligations are reactivated from the fINTRARI_Operat case.
        if (I(fINTRARI_Anulat) == 1)
            for (TObligPIF *o : {Scadente, static_cast<TObligPIF *>(ObligAvizeFurn)})
                if (o)
                    o->AnuleazaObligatii(false);
        // Type 7 keeps its links in another dataset than the remaining types, so the right one
        // must be picked before settlements are annulled or revived.
        TDataSet *leg = t == 7 ? m->IntrProdLink : m->IntrLink;
        if (leg && leg->Active())
        {
            if (I(fINTRARI_Anulat) == 1)
                AnuleazaStingeri(leg);
            else
                ReactiveazaStingeri(leg, m->Intrari1, "CodIntr1");
        }
        break;
    }
    case fINTRARI_Operat:
    {
        EnableScadente();
        const int64_t operat = I(fINTRARI_Operat);
        // This is a notice only; the change of state goes on after the message.
        if (operat == 0 && m->NIR->Active() && !m->NIR->IsEmpty() && Constanta("NirIntrNeoperat") == 1)
            MultiLangMsgDlg("``Atentie, receptiile acestui document vor fi setate ca neoperate ", String(),
                            mtWarning, taCenter, {mbOK}, mbOK, 0);
        // The payment term is worked out before the obligations are reactivated below, since
        // writing fINTRARI_ScadentaC passes the days on to Scadente through its own case.
        if (operat == 1)
        {
            int64_t zile = 0;
            TDataSet *p = DCPart->DataSet();
            try
            {
                // The lookup dataset may stand on another partner than the header's, so its term
                // is used only when the code in its first column matches.
                if (p && p->Active() && !p->IsEmpty() && p->Fields(0)->AsLargeInt() == I(fINTRARI_Partener) &&
                    p->FindField("ScadentaC"))
                    zile = p->FieldByName("ScadentaC")->AsLargeInt();
            }
            catch (const Exception &e)
            {
                // the term falls back to the firm's days when the partner's cannot be read
                (void)e;
                zile = 0;
            }
            const int64_t creare = Constanta("ZileScadFurnCreare");
            // The fallback term is counted from today, not from the document date. For a document
            // dated 10 days ago and a constant of 30, the result is 10 + 30 = 40 days after the
            // document date. It needs a partner, a positive constant and a filled date.
            if (zile == 0 && I(fINTRARI_Partener) > 0 && creare > 0 &&
                TestAsDateTime(h->Fields(fINTRARI_DataDoc), 0, "Introdu data document !!", RData))
                zile = int64_t(std::floor(double(Date())) - std::floor(h->Fields(fINTRARI_DataDoc)->AsFloat())) +
                       creare;
            h->Fields(fINTRARI_ScadentaC)->SetAsLargeInt(zile);
        }
        if (Scadente)
        {
            if (operat != 0)
                Scadente->ReactiveazaObligatii();
            else
                Scadente->AnuleazaObligatii(false);
        }
        if (ObligAvizeFurn && operat == 0)
            ObligAvizeFurn->AnuleazaObligatii(false);
        if (t != 7 && operat != 0 && m->IntrLink->Active())
            ReactiveazaStingeri(m->IntrLink, m->Intrari1, "CodIntr1");
        break;
    }
    case fINTRARI_NrDoc:
        if (m->HasCarnetDoc && m->CarnetNP)
            m->CarnetNP->TryChangeNrDoc();
        // A self-invoice takes its number from a booklet, so the booklet object judges the new
        // number in place of the uniqueness check.
        if (m->Need_Use_Carnet_AutoF())
            m->CarnetAutofacturare->TryChangeNrDoc();
        else
            ValidareNrDoc();
        break;
    case fINTRARI_TipFactura:
        TipFacturaCantar();
        break;
    case fINTRARI_CodAnaliza:
        EXPERT_CodAnaliza = I(fINTRARI_CodAnaliza);
        break;
    case fINTRARI_Autofacturare:
        SchimbaAutofacturare();
        break;
    case fINTRARI_PartComunitar:
    case fINTRARI_SimbAutoTara:
        LocalInitTipET();
        break;
    case fINTRARI_SeriaDoc:
        if (!m->Need_Use_Carnet_AutoF())
            ValidareNrDoc();
        break;
    case fINTRARI_DataDoc:
    {
        if (TVAIncasare_FromIstoric && I(fINTRARI_CodFiscal) != 0)
            CheckIstoricCodFiscal(I(fINTRARI_CodFiscal));
        // The document date drives the due dates only while the header has no reference date of
        // its own; once one is entered, it wins.
        if (Scadente && DataGoala(h->Fields(fINTRARI_DataRefScad)))
            Scadente->SetDataReferinta(h->Fields(fINTRARI_DataDoc)->AsDateTime());
        const TDateTime data = h->Fields(fINTRARI_DataDoc)->AsDateTime();
        PropagaDataDoc(data);
        GetCursValutar();
        m->LastDate = data;
        if (Constanta("ValidNrDocDataDoc") == 1)
            ValidareNrDoc();
        // A new date calls for a new rate, but only in a foreign currency and only while nothing
        // has been settled, because settled obligations were computed with the old rate.
        if (I(fINTRARI_Moneda) != 0 &&
            !DocCuObligatiiStinse(t, I(fINTRARI_CodIntr), String(), nullptr, true))
            SetCursDocument();
        break;
    }
    case fINTRARI_Partener:
        // Location and fiscal code belong to the previous partner, so they are reset before the
        // new one is passed on. The test for non-zero avoids needless change events.
        if (I(fINTRARI_CodLocatie) != 0)
            h->Fields(fINTRARI_CodLocatie)->SetAsInteger(0);
        if (I(fINTRARI_CodFiscal) != 0)
            h->Fields(fINTRARI_CodFiscal)->SetAsInteger(0);
        for (TObligPIF *o : {Scadente, static_cast<TObligPIF *>(ObligAvizeFurn)})
            if (o)
                o->SetCodPart(int32_t(I(fINTRARI_Partener)));
        if (!m->Need_Use_Carnet_AutoF())
            ValidareNrDoc();
        // Due dates set by hand were meant for the old partner, so the flag that marks them is
        // dropped.
        if (I(fINTRARI_ScadenteSetateManual) != 0)
            h->Fields(fINTRARI_ScadenteSetateManual)->SetAsInteger(0);
        SetCommonInfo();
        break;
    case fINTRARI_ValDoc:
        SetValDocScadente();
        SetValDocObligAvize();
        // A new total no longer matches due dates split by hand, so the mark is removed here as
        // well.
        if (I(fINTRARI_ScadenteSetateManual) != 0)
            h->Fields(fINTRARI_ScadenteSetateManual)->SetAsInteger(0);
        break;
    case fINTRARI_CodFiscal:
    {
        const bool persoana = I(fINTRARI_Partener) > 0 &&
                              GetDenumire(I(fINTRARI_Partener), "CodPart", "PersoanaFizica", "NPART") == "1";
        // VAT on collection is not looked up for regime 2 or for a natural person; for them only
        // the ChangeTVA call after this block runs.
        if (I(fINTRARI_TipTVA) != 2 && !persoana)
        {
            if (TVAIncasare_FromIstoric)
                CheckIstoricCodFiscal(I(fINTRARI_CodFiscal));
            else if (ImplicitCuTVAIncasare())
            {
                TDataSet *cf = DSCodFiscal->DataSet();
                if (cf)
                {
                    if (!cf->Active())
                        cf->Open();
                    // Pos returns 0 when the text is not found, so both flags go off for a code
                    // without RO in it. The code is put in upper case first: "ro123" keeps the
                    // flags, "DE123" clears them.
                    if (cf->Locate("COD_CODFISCAL", Variant(I(fINTRARI_CodFiscal)), {}) &&
                        Pos("RO", UpperCase(cf->FieldByName("CodFiscal")->AsString())) == 0)
                    {
                        h->Fields(fINTRARI_TVAIncasare)->SetAsInteger(0);
                        h->Fields(fINTRARI_TVAIncasare_F)->SetAsInteger(0);
                    }
                }
            }
        }
        ChangeTVA(DocumentFaraTVA());
        break;
    }
    case fINTRARI_CodLocatie:
        // The fiscal code of the chosen seat can be found only with both lists open. Writing it
        // triggers the fINTRARI_CodFiscal case, which brings the VAT up to date.
        if (I(fINTRARI_CodLocatie) != 0 && DsLocatii->DataSet() && DsLocatii->DataSet()->Active() &&
            DSCodFiscal->DataSet() && DSCodFiscal->DataSet()->Active())
            h->Fields(fINTRARI_CodFiscal)->SetAsInteger(
                GetCodFiscalSediu(DsLocatii->DataSet(), DSCodFiscal->DataSet(), int32_t(I(fINTRARI_CodLocatie))));
        break;
    case fINTRARI_TipTVA:
        if (CanChangeTipTVA())
        {
            // The new regime changes what is owed, so the VAT is recomputed first and the two
            // obligations objects get their totals after it.
            ChangeTVA(DocumentFaraTVA());
            SetValDocScadente();
            SetValDocObligAvize();
            h->Fields(fINTRARI_ProRata)->SetAsFloat(ConstantaFloat("ProRata"));
            TDataSet *l = m->Intrari1;
            if (l->Active() && !l->IsEmpty())
            {
                const int64_t regim = I(fINTRARI_TipTVA);
                TFaraAfisare fara(l);
                l->Last();
                while (!l->Bof())
                {
                    TField *ned = l->Fields(fINTRARI1_TVANeded);
                    // Regimes 1, 2 and 4 accept a line value of 1, so only 2 is reset there; under
                    // the other regimes any non-zero value goes back to 0. A line holding 1 thus
                    // survives a switch to regime 4 but not one to regime 3.
                    const bool reset = InLista(regim, {1, 2, 4}) ? ned->AsLargeInt() == 2 : ned->AsLargeInt() != 0;
                    if (reset)
                    {
                        Edit(l);
                        ned->SetAsInteger(0);
                        Post(l);
                    }
                    l->Prior();
                }
                l->First();
            }
            // OldTipTVA holds the last accepted regime. It must be updated after each accepted
            // change and on each new record, or a later refusal would restore the wrong value.
            OldTipTVA = I(fINTRARI_TipTVA);
        }
        else
        {
            TFaraAfisare fara(h);
            h->Fields(fINTRARI_TipTVA)->SetAsLargeInt(OldTipTVA);
        }
        break;
    case fINTRARI_Moneda:
    {
        const int64_t moneda = I(fINTRARI_Moneda);
        for (TObligPIF *o : {Scadente, static_cast<TObligPIF *>(ObligAvizeFurn)})
            if (o)
                o->SetMoneda(int32_t(moneda));
        // Without a foreign currency the rate has to be 1, so amounts stay as they are when
        // multiplied by it. The import type on the customs record is cleared along with it.
        if (moneda == 0)
        {
            if (h->Fields(fINTRARI_Curs)->AsFloat() != 1)
                h->Fields(fINTRARI_Curs)->SetAsFloat(1);
            TDataSet *dvi = m->DVI;
            if (dvi && dvi->Active() && !dvi->IsEmpty() && dvi->FindField("TipImport"))
            {
                Edit(dvi);
                dvi->FieldByName("TipImport")->Clear();
            }
        }
        for (TControl *ctl : {static_cast<TControl *>(BCursSuplim), static_cast<TControl *>(RCurs),
                              static_cast<TControl *>(DVOT)})
            ctl->SetEnabled(moneda != 0);
        if (NIR_Negru)
        {
            NIR_Negru->Moneda = moneda;
            const double curs = h->Fields(fINTRARI_Curs)->AsFloat();
            // Writing the rate over itself is not idle: the field change runs the fINTRARI_Curs
            // case, which hands the rate to NIR_Negru now that its currency is set. A rate of 0 or
            // 1 is left out.
            if (FUrmarirePUVAL && curs != 0 && curs != 1)
                h->Fields(fINTRARI_Curs)->SetAsFloat(curs);
        }
        PCursNIR->SetEnabled(moneda > 0);
        if (moneda == 0 && h->Fields(fINTRARI_CursNIR)->AsFloat() != 1)
            h->Fields(fINTRARI_CursNIR)->SetAsFloat(1);
        break;
    }
    case fINTRARI_Curs:
    {
        const double curs = h->Fields(fINTRARI_Curs)->AsFloat();
        for (TObligPIF *o : {Scadente, static_cast<TObligPIF *>(ObligAvizeFurn)})
            if (o)
                o->SetCurs(curs);
        if (NIR_Negru)
            NIR_Negru->SetCurs(curs);
        break;
    }
    case fINTRARI_TipTranzactie:
        if (t == 4)
        {
            // Transactions 8 and 9 of type 4 hide the booklet button even when the document has a
            // booklet; AfterMasterTableRecordChanged applies the same rule when a record is
            // loaded.
            BCarnetDoc->SetVisible(m->HasCarnetDoc && !InLista(I(fINTRARI_TipTranzactie), {8, 9}));
            LocalInitTipET();
        }
        break;
    case fINTRARI_SCHIMB:
        if (SkipDtCh || t == 7)
            break;
        // The flag may stay at 1 only when both the transport and the supplementary value are
        // zero. With, say, 50 of transport the else branch puts it back to 0.
        if (I(fINTRARI_SCHIMB) != 1 ||
            (h->Fields(fINTRARI_ValTransport)->AsFloat() == 0 && h->Fields(fINTRARI_ValSuplim)->AsFloat() == 0))
            SolveSuplClase();
        else
        {
            // SkipDtCh stops the write below from entering this same case again. It has to come
            // down on an exception too, otherwise later changes of the flag would be ignored.
            SkipDtCh = true;
            try
            {
                h->Fields(fINTRARI_SCHIMB)->SetAsInteger(0);
            }
            catch (...)
            {
                SkipDtCh = false;
                throw;
            }
            SkipDtCh = false;
            PeClase->Invalidate();
        }
        break;
    case fINTRARI_FaraReg:
        for (TObligPIF *o : {Scadente, static_cast<TObligPIF *>(ObligAvizeFurn)})
            if (o)
                o->SetFaraReg(int32_t(I(fINTRARI_FaraReg)));
        break;
    case fINTRARI_ExclusPlata:
        if (Scadente)
            Scadente->SetExclusPlata(int32_t(I(fINTRARI_ExclusPlata)));
        TbPlata->SetTabVisible(I(fINTRARI_ExclusPlata) == 0 || AccesGranted("PLATAEXCLUSE"));
        break;
    case fINTRARI_TVAIncasare:
        // The counterpart of the rule in CanChangeTipTVA: here the flag is the later change, so it
        // is the flag that gives way to regime 2.
        if (I(fINTRARI_TipTVA) == 2 && I(fINTRARI_TVAIncasare) == 1)
        {
            MultiLangMsgDlg("Document cu taxare inversa.", String(), mtError, taCenter, {mbOK}, mbOK, 0);
            h->Fields(fINTRARI_TVAIncasare)->SetAsInteger(0);
        }
        break;
    case fINTRARI_Transportator:
        if (I(fINTRARI_Transportator) != 0)
        {
            // The transport account is read from the constant on first use and then kept in the
            // window. It is filled in only where no supplementary account was chosen, and taken
            // out only if it is still the same account, so one picked by the user survives both
            // ways.
            if (ContServtransp == 0)
                ContServtransp = int32_t(Constanta("ContInregTransp"));
            if (ContServtransp != 0 && I(fINTRARI_ContSuplim) == 0)
                h->Fields(fINTRARI_ContSuplim)->SetAsInteger(ContServtransp);
        }
        else if (ContServtransp != 0 && I(fINTRARI_ContSuplim) == ContServtransp)
            h->Fields(fINTRARI_ContSuplim)->SetAsInteger(0);
        EvalueazaTransportDistribuit();
        break;
    case fINTRARI_StadiuWMS:
        // A stage of 2 or more entered in the header is brought back to 1, so this route cannot
        // leave a higher stage in the record.
        if (I(fINTRARI_StadiuWMS) >= 2)
        {
            TFaraAfisare fara(h);
            h->Fields(fINTRARI_StadiuWMS)->SetAsInteger(1);
        }
        break;
    case fINTRARI_DataRefScad:
        if (Scadente)
            Scadente->SetDataReferinta(h->Fields(fINTRARI_DataRefScad)->AsDateTime());
        break;
    case fINTRARI_SplitTVA:
        if (Scadente)
            Scadente->SetSplitTVA(int32_t(I(fINTRARI_SplitTVA)));
        break;
    case fINTRARI_ScadentaC:
        if (Scadente)
            Scadente->SetZileImplicite(int32_t(I(fINTRARI_ScadentaC)));
        break;
    default:
        break;
    }
}

// ---- dates of receptions and deliveries ----

void TFrmIntrari::PropagaDataDoc(TDateTime DataDoc)
{
    TIntrariDB *m = Modul();
    // A row still in edit is not yet in the data that a cloned cursor reads, so pending changes
    // are posted before the clones are made.
    for (TDataSet *d : {static_cast<TDataSet *>(m->NIR), static_cast<TDataSet *>(m->Livr)})
        if (d->Active())
            Post(d);
    int an = 0, luna = 0, zi = 0;
    DecodeDate(DataDoc, an, luna, zi);
    // Receptions must fall in the working month. When the document's month differs, its day is
    // moved there: 15 January becomes 15 February, while 31 January becomes 1 February because the
    // 31st does not exist. Deliveries take the document date unchanged.
    TDateTime dataNir = DataDoc;
    if (g_AnLuna && g_AnLuna->Lucru().IsSet())
    {
        const TAnLuna lucru = g_AnLuna->Lucru();
        if (an != lucru.An || luna != lucru.Luna)
        {
            TDateTime d;
            dataNir = TryEncodeDate(lucru.An, lucru.Luna, zi, d) ? d : EncodeDate(lucru.An, lucru.Luna, 1);
        }
    }
    auto completeaza = [](TDataSet *d, int Camp, TDateTime Data)
    {
        if (!d->Active() || d->IsEmpty())
            return;
        // Walking a clone leaves the cursor of the dataset shown in the grid where the user had
        // it. Only empty dates are filled, so those already entered stay.
        TMemTable clona(nullptr);
        clona.CloneCursor(*d);
        for (clona.First(); !clona.Eof(); clona.Next())
            if (DataGoala(clona.Fields(Camp)))
            {
                clona.Edit();
                clona.Fields(Camp)->SetAsDateTime(Data);
                clona.Post();
            }
    };
    completeaza(m->NIR, fNIR_DataNir, dataNir);
    completeaza(m->Livr, fLIVR_DataLivr, DataDoc);
}

// ---- VAT on collection from the tax register ----

void TFrmIntrari::CheckIstoricCodFiscal(int64_t aCodFiscal)
{
    TDataSet *h = Modul()->IntrTable;
    // The register answer depends on the day, so without a document date there is nothing to ask
    // and both flags are left alone.
    if (!TestAsDateTime(h->Fields(fINTRARI_DataDoc), 0, "Introdu data document !!", RData))
        return;
    const String text = GetDenumire(aCodFiscal, "COD_CodFiscal", "CodFiscal", "NPARTCODFISC");
    const int32_t raspuns = TVALaIncasare(text, h->Fields(fINTRARI_DataDoc)->AsDateTime());
    Edit(h);
    h->Fields(fINTRARI_TVAIncasare_F)->SetAsInteger(raspuns);
    // The supplier's flag always takes the answer, while the document's own flag follows it only
    // when VAT on collection is not the default.
    if (!ImplicitCuTVAIncasare())
        h->Fields(fINTRARI_TVAIncasare)->SetAsInteger(raspuns);
}

void TFrmIntrari::BCodFiscalClick(TObject *)
{
    // The current partner is set before the list is closed and opened, so that the reopened query
    // picks it up.
    SetPartenerCurent_CF(Modul()->IntrTable->Fields(fINTRARI_Partener)->AsLargeInt());
    if (TDataSet *d = DSCodFiscal->DataSet())
    {
        d->Close();
        d->Open();
    }
}

void TFrmIntrari::BValidCFClick(TObject *)
{
    TDataSet *h = Modul()->IntrTable;
    if (!TestAsDateTime(h->Fields(fINTRARI_DataDoc), 0, "Introdu data document !!", RData))
        return;
    if (!TestAsInteger(h->Fields(fINTRARI_Partener), 0, "Nu ai selectat partenerul ...", BPart))
        return;
    String mesaj;
    // The text in the date box is what gets checked; if it cannot be read as a date, today is
    // used.
    const int32_t r = ValideazaCFLaDataANAF(BCodFiscal->Caption(), StrToDateDef(RData->Text(), Date()), mesaj);
    MultiLangMsgDlg(mesaj, String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
    // The second check runs only after a result of 1 and can be switched off by setting the
    // constant to 1.
    if (r == 1 && Constanta("CODFISCALANAF") != 1)
        ValideazaCodFiscalInBazaRO(BCodFiscal->Caption());
}

// A subunit cannot supply itself: the row is refused when its code equals the document's subunit,
// unless the constant SameSubunit is 1. An empty list leaves CanSelect true.
void TFrmIntrari::SubunitValid(TDataSet *DataSet, bool &CanSelect)
{
    CanSelect = true;
    if (Constanta("SameSubunit") == 1 || !DataSet || DataSet->IsEmpty())
        return;
    if (DataSet->Fields(0)->AsLargeInt() == Modul()->IntrTable->Fields(fINTRARI_Subunitate)->AsLargeInt())
    {
        MultiLangMsgDlg("``Nu poti selecta subunitatea pe care lucrezi", String(), mtInformation, taCenter, {mbOK},
                        mbOK, 0);
        CanSelect = false;
    }
}

// Called on a change of state and on each new record. The term button depends on the panel and is
// also off for type 1 with invoice type 2, so the panel has to be set first.
void TFrmIntrari::EnableScadente()
{
    TDataSet *h = Modul()->IntrTable;
    PScadente->SetEnabled(h->Fields(fINTRARI_Operat)->AsLargeInt() == 1);
    BTermen->SetEnabled(PScadente->Enabled() &&
                        !(TipDoc() == 1 && h->Fields(fINTRARI_TipFactura)->AsLargeInt() == 2));
}

// ---- record and state changes ----

void TFrmIntrari::BaseDSStateChange(TObject *)
{
    CheckObiecteEditabile();
}

// Rebuilds what depends on the record as a whole: visible pages, locks and captions. The two lock
// flags are computed before the panels are switched, and SolveSuplClase comes last.
void TFrmIntrari::BaseDSRecordChanged(TObject *)
{
    TIntrariDB *m = Modul();
    if (!m || !m->IntrTable->Active())
        return;
    TDataSet *h = m->IntrTable;
    auto I = [h](int c) { return h->Fields(c)->AsLargeInt(); };
    const int32_t t = TipDoc();
    LocalInitTipET();
    InitETransp();
    // The reception lock needs all four conditions: stage 4, a user who is not master, a type
    // other than 9 and the constant at 2.
    ReceptieBlocata = I(fINTRARI_StadiuWMS) == 4 && !g_IsMaster && t != 9 && Constanta("ModifFinalizatWMS") == 2;
    if (NIR_Negru)
        NIR_Negru->NIRBlocat = ReceptieBlocata;
    if (DocArtObj)
        DocArtObj->SchimbSemnCant = !ReceptieBlocata;
    TbPlata->SetTabVisible((I(fINTRARI_ExclusPlata) == 0 || AccesGranted("PLATAEXCLUSE")) &&
                           !DocumentFaraPlataIncasare());
    EnableScadente();
    if (PLTipFact->Visible())
        LTipFact->SetCaption(GetTipFactura(int32_t(I(fINTRARI_TipFactura)), I(fINTRARI_TipTranzactie) == 11));
    bPrintAutoFact->SetVisible(I(fINTRARI_Autofacturare) == 1 || t == 4 || t == 9);
    InitCantar();
    if (m->HasCarnetDoc && m->CarnetNP)
        m->CarnetNP->RecordChange();
    TbDoc->SetEnabled(true);
    LPreluatDVI->SetVisible(false);
    // A record not yet saved is never locked by this flag, even if its lock column is already 1,
    // and a master user is not held back either.
    OperareBlocata = I(fINTRARI_Blocat) == 1 && !g_IsMaster && m->IntrTable->NetState() != dsNetInsert;
    const bool blocat = OperareBlocata || ReceptieBlocata;
    PTop->SetEnabled(!blocat);
    PTopDoc1->SetEnabled(!blocat);
    // The containers stay enabled and only their children are switched off, because a disabled
    // container would also block the print buttons named in the lists below.
    for (TWinControl *c : {static_cast<TWinControl *>(TbReceptie), static_cast<TWinControl *>(tbLivrare),
                           static_cast<TWinControl *>(PBottDoc1)})
        c->SetEnabled(true);
    if (blocat)
    {
        chageEnableControlChilds(false, TbReceptie, Lista("BPrint,BVerso,BPrintCertif").get());
        chageEnableControlChilds(false, tbLivrare, Lista("BPrintLivrare").get());
        chageEnableControlChilds(false, PBottDoc1, Lista("BMasa").get());
    }
    AplicaAccesLunaBlocata();
    if (ReceptieBlocata)
        for (const char *n : {"DENOBIECT", "DENUM"})
            if (TQlvDBColumn *col = Coloana(LArtDoc, n))
                col->SetReadOnly(true);
    SolveSuplClase();
}

void TFrmIntrari::AfterMasterTableRecordChanged()
{
    TIntrariDB *m = Modul();
    if (!m || !m->IntrTable->Active())
        return;
    TDataSet *h = m->IntrTable;
    auto I = [h](int c) { return h->Fields(c)->AsLargeInt(); };
    const int32_t t = TipDoc();
    BPrintCustodie->SetHint(t == 7 ? "Document" : "Listare custodie");
    BPrintCustodie->SetVisible(I(fINTRARI_TipFactura) == 14 || t == 7);
    for (TQlvDBGrid *g : {LArtDoc, LNirStoc})
        if (TQlvDBColumn *col = Coloana(g, "DenObiect"))
            col->SetSortable(t == 7);
    if (DocArtObj)
    {
        // The article object must take over the new record first, since the page test below asks
        // it which kinds of stock articles the document has.
        DocArtObj->MasterRecordChange();
        TTabSheet *p = PCIntrari->ActivePage();
        // A reception or delivery page without stock articles of its kind would be left open from
        // the previous record, so the window returns to the document page.
        if ((p == TbReceptie && !(DocArtObj->GetArticoleDeStoc() && DocArtObj->ArtStocNegru)) ||
            (p == tbLivrare && !(DocArtObj->GetArticoleDeStoc() && DocArtObj->ArtStocRosu)))
            PCIntrari->SetActivePage(TbDoc);
    }
    for (TCarnetDoc *c : {m->CarnetReceptii, m->CarnetLivrari, m->CarnetNP, m->CarnetAutofacturare})
        if (c)
            c->SubunitateDocument = int32_t(I(fINTRARI_Subunitate));
    AssignScadenteDocProps();
    AssignObligAvizeDocProps();
    // Keeps the total as loaded, before the user changes anything.
    m->ValoareInitiala = h->Fields(fINTRARI_ValDoc)->AsFloat();
    Generareaviz1->SetVisible(t == 9 && I(fINTRARI_TipFactura) == 9);
    for (TDataSet *d : {static_cast<TDataSet *>(m->Intrari1), static_cast<TDataSet *>(m->NIR),
                        static_cast<TDataSet *>(m->Livr)})
        if (d->Active())
            d->First();
    BCursSuplim->SetEnabled(I(fINTRARI_Moneda) != 0);
    RCurs->SetEnabled(I(fINTRARI_Moneda) != 0);
    GetCursValutar();
    SetRestPlata(GetRestPlataDoc(t, I(fINTRARI_CodIntr), int32_t(I(fINTRARI_Operat)), int32_t(I(fINTRARI_Anulat))));
    if (ValidarePart)
    {
        SetPartenerCurent_CF(I(fINTRARI_Partener));
        SetPartenerCurent_Locatii(I(fINTRARI_Partener));
        // Both lists depend on the partner just set, so they are closed and opened again to show
        // the data of the new record.
        for (TDataSource *s : {static_cast<TDataSource *>(DSCodFiscal), static_cast<TDataSource *>(DsLocatii)})
            if (TDataSet *d = s->DataSet())
            {
                d->Close();
                d->Open();
            }
    }
    if (NIR_Negru)
    {
        // The rate comes from the record being shown, not from a change by the user, so the flag
        // is up for this one call. It is lowered on an exception too, or later real changes of the
        // rate would be skipped.
        NIR_Negru->SkipRecalulFromCurs = true;
        try
        {
            NIR_Negru->SetCurs(h->Fields(fINTRARI_Curs)->AsFloat());
        }
        catch (...)
        {
            NIR_Negru->SkipRecalulFromCurs = false;
            throw;
        }
        NIR_Negru->SkipRecalulFromCurs = false;
        NIR_Negru->Moneda = I(fINTRARI_Moneda);
    }
    // The loaded regime becomes the value to return to if the next change is refused.
    OldTipTVA = I(fINTRARI_TipTVA);
    PColete->SetVisible(t == 7 && I(fINTRARI_TipTranzactie) != 9);
    bPrintNotaCantar->SetVisible(t == 7);
    const bool cuDataStart = t == 1 || t == 9;
    LDataStart->SetVisible(cuDataStart);
    RDataStart->SetVisible(cuDataStart);
    RDataStart->SetEnabled(AccesGranted("DATASTART") && I(fINTRARI_Blocat) == 0);
    if (g_SubunitateDoc == 1 && I(fINTRARI_CodIntr) > 0)
        g_SubunitateDoc = GetSubunitateDoc(I(fINTRARI_Subunitate), true);
    if (t == 4)
        BCarnetDoc->SetVisible(m->HasCarnetDoc && !InLista(I(fINTRARI_TipTranzactie), {8, 9}));
    else if (t == 1 || t == 9)
    {
        const bool autof = m->Need_Use_Carnet_AutoF();
        BCarnetDoc->SetVisible(autof);
        // Without self-invoicing no booklet may remain current from the record shown before.
        if (!autof && m->CarnetAutofacturare)
            m->CarnetAutofacturare->SetCarnetCurent(0);
    }
    if (Qlv_Testare)
        BCarnetDoc->SetVisible(true);
    SetCommonInfo();
    if (t == 9 && DocArtObj)
        DocArtObj->TVANull = DocumentFaraTVA();
    // The split VAT box is frozen once obligations of the document have been settled.
    if (CSplitTVA->Visible())
        CSplitTVA->SetEnabled(!DocCuObligatiiStinse(t, I(fINTRARI_CodIntr), String(), nullptr, true));
}

// ---- the partner ----

void TFrmIntrari::BPartClick(TObject *)
{
    // Partner, currency and rate are saved before the choice is made; BPartComeback compares with
    // them and restores them on refusal, so this handler must run first.
    OldPart = BPart->KeyValue();
    OldMoneda = BMoneda->KeyValue();
    OldCurs = Modul()->IntrTable->Fields(fINTRARI_Curs)->AsFloat();
}

void TFrmIntrari::BPartComeback(TObject *)
{
    TIntrariDB *m = Modul();
    TDataSet *h = m->IntrTable;
    const int32_t t = TipDoc();
    const int64_t part = h->Fields(fINTRARI_Partener)->AsLargeInt(), cod = h->Fields(fINTRARI_CodIntr)->AsLargeInt();
    const bool schimbat = part != OldPart;
    // Only a saved document can be tied to others, so for a new one the partner changes freely.
    // What blocks the change depends on the type: settled obligations for 1 and 3, an invoice made
    // from the note for 2, notes on a waiting invoice for 9.
    if (schimbat && cod > 0)
    {
        bool refuz = false;
        if (t == 1 || t == 3)
            refuz = DocCuObligatiiStinse(t, cod, String(), nullptr, false);
        else if (t == 2)
            refuz = AmFacturaLaAvizIntrare(cod);
        else if (t == 9 && m->FactInAsteptare())
            refuz = AmAvizLaFacturaAsteptare(cod);
        if (refuz)
        {
            MultiLangMsgDlg("Document implicat in alte tranzactii.## Nu poti schimba partenerul", String(), mtError,
                            taCenter, {mbOK}, mbOK, 0);
            // All three saved values go back together. Abort then raises the silent exception, so
            // nothing after this block runs and no second message appears.
            Edit(h);
            h->Fields(fINTRARI_Partener)->SetAsLargeInt(OldPart);
            h->Fields(fINTRARI_Moneda)->SetAsLargeInt(OldMoneda);
            h->Fields(fINTRARI_Curs)->SetAsFloat(OldCurs);
            Abort();
        }
    }
    if (TDataSet *p = DCPart->DataSet(); p && p->Active() && !p->IsEmpty())
        DoAfterFurnSelectat(p);
    // Lines still in edit are posted before the code below deletes or walks them.
    Post(m->Intrari1);
    if (m->NirStoc->Active())
        Post(m->NirStoc);
    if (schimbat)
    {
        TDataSet *l = m->Intrari1;
        // Lines taken over from linked documents belong to the old partner, so they are all
        // deleted through the same routine as the delete button. This applies to type 9, and to
        // type 2 in waiting mode.
        const bool preluate = (t == 9 && m->IntrLink->Active() && !m->IntrLink->IsEmpty()) ||
                              (t == 2 && m->FactInAsteptare() && m->IntrAsteptLink->Active() &&
                               !m->IntrAsteptLink->IsEmpty());
        if (preluate)
        {
            StergeToateLiniile(l, [this] { BDelArtClick(BDelArt); });
        }
        else if ((t == 1 || t == 2) && l->Active())
        {
            // When orders are limited to the supplier, the lines go away altogether. Otherwise
            // they stay, but lose their link record and order reference, which pointed to
            // documents of the old partner.
            if (Constanta("IntrJustCziFurn") == 1)
            {
                StergeToateLiniile(l, [this] { BDelArtClick(BDelArt); });
            }
            else
                for (l->First(); !l->Eof(); l->Next())
                {
                    m->StergeDinIntrLink(l->Fields(fINTRARI1_CodIntr1)->AsLargeInt());
                    if (!l->Fields(fINTRARI1_CmdInt)->AsString().isEmpty())
                    {
                        Edit(l);
                        l->Fields(fINTRARI1_CmdInt)->SetAsString(String());
                        Post(l);
                    }
                }
        }
    }
    SelecteazaAvizeComenzi();
    BCursSuplim->SetEnabled(h->Fields(fINTRARI_Moneda)->AsLargeInt() != 0);
    RCurs->SetEnabled(h->Fields(fINTRARI_Moneda)->AsLargeInt() != 0);
}

// ---- currency and rates ----

void TFrmIntrari::GetCursValutar()
{
    if (!FUrmarirePUVAL)
        return;
    TDataSet *h = Modul()->IntrTable;
    const int64_t moneda = h->Fields(fINTRARI_Moneda)->AsLargeInt(), sitV = Constanta("MonedaSitV");
    // The rate is that of the reporting currency at its own bank on the document date. If the
    // constant CursPUVal is 2 and the document is in that same currency, the document's rate
    // replaces it.
    double curs = GetCursMoneda(int32_t(sitV), int32_t(Constanta("BancaSitV")),
                                h->Fields(fINTRARI_DataDoc)->AsString());
    if (Constanta("CursPUVal") == 2 && moneda != 0 && moneda == sitV)
        curs = h->Fields(fINTRARI_Curs)->AsFloat();
    // A rate of 0 means that none was found; 1 is stored instead, so later arithmetic neither
    // divides by zero nor wipes out the amounts.
    FCursBalantaValuta = curs == 0 ? 1 : curs;
}

void TFrmIntrari::BMonedaClick(TObject *)
{
    if (!InEditare())
        return;
    TIntrariDB *m = Modul();
    const int32_t t = TipDoc();
    const int64_t cod = m->IntrTable->Fields(fINTRARI_CodIntr)->AsLargeInt();
    // The first reason found is the one shown: lines already taken over, then notes on a waiting
    // invoice, then settled obligations. Abort stops the choice before the currency can change.
    String eroare;
    if ((t == 9 && m->IntrLink->Active() && !m->IntrLink->IsEmpty()) ||
        (t == 2 && m->FactInAsteptare() && m->IntrAsteptLink->Active() && !m->IntrAsteptLink->IsEmpty()))
        eroare = "Nu se poate schimba moneda deoarece sunt deja preluari in aceasta moneda.";
    else if (t == 9 && m->FactInAsteptare() && AmAvizLaFacturaAsteptare(cod))
        eroare = "Nu se poate schimba moneda deoarece exista avize la aceasta factura in asteptare";
    else if (DocCuObligatiiStinse(t, cod, String(), nullptr, false))
        eroare = "``Document implicat in alte tranzactii. Nu poti schimba moneda ";
    if (!eroare.isEmpty())
    {
        MultiLangMsgDlg(eroare, String(), mtError, taCenter, {mbOK}, mbOK, 0);
        Abort();
    }
    OldMoneda = BMoneda->KeyValue();
}

void TFrmIntrari::BMonedaComeback(TObject *)
{
    TIntrariDB *m = Modul();
    TDataSet *h = m->IntrTable;
    const int32_t t = TipDoc();
    const int64_t moneda = h->Fields(fINTRARI_Moneda)->AsLargeInt();
    if (t == 9 && moneda != OldMoneda && m->IntrLink->Active() && !m->IntrLink->IsEmpty())
    {
        TDataSet *l = m->Intrari1;
        StergeToateLiniile(l, [this] { BDelArtClick(BDelArt); });
    }
    if (h->Fields(fINTRARI_Partener)->AsLargeInt() != 0 && (t == 9 || (t == 2 && m->FactInAsteptare())))
        SelecteazaAvizeComenzi();
    // Currency 0 needs no search, since the fINTRARI_Moneda case has already set its rate to 1.
    if (moneda != 0)
        SetCursDocument();
}

void TFrmIntrari::BMonedaTextChange(TObject *)
{
    for (TLabel *l : {LLei1, LLei2})
        l->SetCaption(BMoneda->Text());
    const int32_t t = TipDoc();
    CFaraReg->SetVisible((t == 1 || t == 2 || t == 9) && BMoneda->KeyValue() > 0);
}

void TFrmIntrari::RCursEnter(TObject *)
{
    // Without a foreign currency the rate must remain 1, so the box cannot be edited.
    RCurs->SetReadOnly(Modul()->IntrTable->Fields(fINTRARI_Moneda)->AsLargeInt() == 0);
}

// Returns true only if no obligation is settled and the document is not regularised. The checks
// are passed their message texts, so callers only need to drop the key or return.
bool TFrmIntrari::CursModificabil()
{
    TDataSet *h = Modul()->IntrTable;
    const int64_t cod = h->Fields(fINTRARI_CodIntr)->AsLargeInt();
    if (DocCuObligatiiStinse(TipDoc(), cod, "Document implicat in alte tranzactii.##Nu poti schimba cursul", nullptr,
                             false))
        return false;
    return !DocumentRegularizat(TipDoc(), cod, "Nu poti schimba cursul");
}

void TFrmIntrari::RCursKeyPress(TObject *, char16_t &Key)
{
    if (!CursModificabil())
        Key = 0;
}

// The Delete key produces no character and so never reaches RCursKeyPress; it has to be stopped
// here.
void TFrmIntrari::RCursKeyDown(TObject *, uint16_t &Key, TShiftState)
{
    if (Key == VK_DELETE && !CursModificabil())
        Key = 0;
}

void TFrmIntrari::BBancaClick(TObject *Sender)
{
    if (!CursModificabil())
        return;
    SelectCursBanca(Sender, fINTRARI_Moneda, fINTRARI_Curs);
}

bool TFrmIntrari::CautaBanca(int64_t &Banca)
{
    DCBankConnect(this);
    TQlvDBDataViewProps *p = GetDataViewProps(DCBank->DataSet());
    if (!p)
        return false;
    // The search window is opened as if Enter had been pressed. Any result other than 1 means that
    // no bank was chosen, and Banca is left untouched.
    QChar key(13);
    if (p->ShowSearch(key, BBanca, 0, 0, 0) != 1)
        return false;
    Banca = DCBank->DataSet()->Fields(0)->AsLargeInt();
    return true;
}

void TFrmIntrari::SelectCursBanca(TObject *, int MonedaFld, int CursFld)
{
    TDataSet *h = Modul()->IntrTable;
    TField *data = h->Fields(fINTRARI_DataDoc);
    if (DataGoala(data))
        return;
    const int32_t moneda = int32_t(h->Fields(MonedaFld)->AsLargeInt());
    double curs = 0;
    // The bank set in the constants is tried first, without asking. The user picks a bank only if
    // none is set or it has no rate for that day; on cancel, or if that bank has none either, the
    // header keeps its rate.
    if (const int64_t banca = Constanta("BancaCursTrezor"); banca != 0)
        curs = GetCursMoneda(moneda, int32_t(banca), data->AsString());
    if (curs == 0)
    {
        int64_t banca = 0;
        if (!CautaBanca(banca))
            return;
        curs = GetCursMoneda(moneda, int32_t(banca), data->AsString());
        if (curs == 0)
        {
            MultiLangMsgDlg("Nu gasesc curs la aceasta banca in moneda selectata", String(), mtInformation,
                            taCenter, {mbOK}, mbOK, 0);
            return;
        }
    }
    Edit(h);
    h->Fields(CursFld)->SetAsFloat(curs);
}

void TFrmIntrari::DCBankConnect(TObject *)
{
    // The bank list is attached once, at the first search, and later calls return here.
    if (DCBank->DataSet())
        return;
    TQlvDBModule::AllocModule(DBNBanci, &TDBNBanci::Make, Qlv32_MainSQLConnection);
    DBNBanci->ViewMicBanci->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmNBanci(o); });
    // The view key is made from the window's address, cut to 30 bits so that it is never negative
    // and fits a 32-bit integer.
    DCBank->SetDataSet(DBNBanci->ViewMicBanci->GetView(intptr_t(this) & 0x3FFFFFFF));
}

// ---- self-invoicing and the scale take-over ----

void TFrmIntrari::SchimbaAutofacturare()
{
    TIntrariDB *m = Modul();
    TCarnetDoc *c = m->CarnetAutofacturare;
    if (!c)
        return;
    TDataSet *h = m->IntrTable;
    if (h->Fields(fINTRARI_Autofacturare)->AsInteger() == 1)
    {
        // The old number is cleared first, so the booklet does not treat the number from before as
        // its own; then the booklet is chosen, and only after that the number.
        c->SetOldNrDoc(0);
        c->SetCarnetDoc();
        c->SetNrDoc();
    }
    else
    {
        // The number is released while the header and the booklet object still hold it; after the
        // resets below, neither value would be available.
        if (c->CarnetCurent() != 0 && h->Fields(fINTRARI_NrDoc)->AsFloat() != 0)
            c->UnLockNumarDoc(h->Fields(fINTRARI_NrDoc)->AsFloat(), c->CarnetCurent());
        c->SetCarnetCurent(0);
        c->SetOldNrDoc(0);
        for (int camp : {fINTRARI_CarnetDoc, fINTRARI_NrDoc, fINTRARI_SeriaDoc})
            if (!h->Fields(camp)->IsNull())
                h->Fields(camp)->Clear();
    }
    BCarnetDoc->SetVisible(m->Need_Use_Carnet_AutoF());
}

void TFrmIntrari::TipFacturaCantar()
{
    const int32_t t = TipDoc();
    if (!InLista(t, {1, 2, 4, 6, 7}))
    {
        bPrelCantar->SetVisible(false);
        bPrelBCAR->SetVisible(false);
        return;
    }
    const int64_t tip = Modul()->IntrTable->Fields(fINTRARI_TipFactura)->AsLargeInt();
    // The pressed look of the scale button is what records that the scale is in use. Whether a
    // take-over was already done is read once, before the loop can start one.
    const bool cuCantar = CuCantar->BevelOuter() == bvLowered, preluat = PreluateCantarBCAR();
    for (auto [b, tipFactura] : {std::pair{bPrelCantar, int64_t(8)}, std::pair{bPrelBCAR, int64_t(11)}})
    {
        b->SetVisible(cuCantar && tip == tipFactura);
        b->SetEnabled(!preluat);
        // the take-over starts at once
        if (b->Visible() && b->Enabled())
            PostClick(b);
    }
}

void TFrmIntrari::AplicaAccesLunaBlocata()
{
    AmAccesLaLunaBlocata = AccesLaLunaBlocata(0, 0, 0);
    TbPlata->SetEnabled(true);
    // The controls are switched one by one and the page itself stays enabled, so the user can
    // still open and read it in a locked month.
    for (int i = 0; i < TbPlata->ControlCount(); ++i)
        TbPlata->Controls(i)->SetEnabled(AmAccesLaLunaBlocata);
    // The balance panel can sit on another parent; there the month lock must not hold it, so it is
    // enabled again.
    if (PSoldDoc->Parent() != TbPlata)
        PSoldDoc->SetEnabled(true);
    Inregistrarereclamatie1->SetEnabled(AmAccesLaLunaBlocata);
    Generareaviz1->SetEnabled(AmAccesLaLunaBlocata);
}

// ---- e-Transport ----

void TFrmIntrari::LocalInitTipET()
{
    TDataSet *h = Modul()->IntrTable;
    if (!PETransp->Visible() || !h->Active())
        return;
    // the window has no operation-type combo of its own: the service reads the header's EU flag and country
    TConstObj *v = KConst ? KConst->GetConstObj("ETranspVers", true) : nullptr;
    SetTipETOnFrm(v ? v->AsString() : String(), TipDoc(), fINTRARI_PartComunitar, fINTRARI_SimbAutoTara, h, nullptr);
}

void TFrmIntrari::InitETransp()
{
    TDataSet *h = Modul()->IntrTable;
    if (!PETransp->Visible() || !h->Active())
        return;
    // vETransp is a working copy of the header columns and has to be refilled on each record
    // before SetDesignETransp draws the status and buttons from it.
    vETransp.IDINCARCARE = h->Fields(fINTRARI_ET_IDINCARCARE)->AsString();
    vETransp.IDDESCARCARE = h->Fields(fINTRARI_ET_IDDESCARCARE)->AsString();
    vETransp.STATUS = h->Fields(fINTRARI_ET_STATUS)->AsString();
    vETransp.TIPMEDIU = h->Fields(fINTRARI_ET_TIPMEDIU)->AsInteger();
    vETransp.UIT = h->Fields(fINTRARI_UIT)->AsString();
    SetDesignETransp();
}

void TFrmIntrari::SetDesignETransp()
{
    if (PETransp->Visible())
        SetDesignEF_ET(PETransp, vETransp, BStatusET, BETransp, nullptr);
}
