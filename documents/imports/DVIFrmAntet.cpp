// The customs import window when a field of its header changes: the obligations, the receptions' currency, the
// customs lines' import prices and marks follow; the guards on currency, rate and customs office; the reference
// rate of purchase prices, the bank rate, the due dates, the observations and the navigator's hooks.
#include "documents/imports/DVIFrm.h"

#include "documents/CarneteDoc.h"
#include "documents/QlvDBDocObj.h"
#include "documents/imports/DVICols.h"
#include "documents/imports/NDVIDB.h"
#include "documents/imports/NTransportDB.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/obligations/Scadente.h"

#include "accounting/treasury/CSitDatorii.h"
#include "crm/ValidareCF.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/grids/QlvGridTitleCtrl.h"
#include "nomenclatures/NAnalizaDB.h"
#include "framework/utils/QlvEditMemo.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NBanciDB.h"
#include "nomenclatures/NCarneteDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "pricing/DiscUnit.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/QlvToolsStari.h"
#include "tools/SelectArtObj.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

using namespace intrarifrm;

namespace
{
// True while the header is being added or edited. The customs office guard, the due dates and the
// VAT title button rely on it, and in any other state they leave the document as it is.
bool Editat(TQlvDBMasterTable *h)
{
    return h->NetState() == dsNetInsert || h->NetState() == dsNetEdit;
}
} // namespace

// ---- header changes ----

void TFrmDVI::BaseDSDataChange(TObject *, TField *Field)
{
    // Reacts to one changed header field. A null Field, meaning no particular field changed, ends
    // it, as does a missing module or article object. Some branches write other header fields, and
    // those writes can come back here, so the tests before them must let a second pass settle.
    TDVIDB *m = Modul();
    if (!Field || !m || !DocArtObj)
        return;
    TDataSet *h = m->IntrTable;
    auto F = [h](int c) { return h->Fields(c); };
    switch (Field->Index())
    {
    case fINTRARI_Anulat:
        // Cancelling takes all three obligation sets with it, whichever of them exist. Taking the
        // mark off again does nothing here; obligations are reactivated by the Operat branch.
        if (F(fINTRARI_Anulat)->AsLargeInt() == 1)
            for (TObligPIF *o : {ScadenteDoc, static_cast<TObligPIF *>(ObligAvizeFurn), ScadenteVama})
                if (o)
                    o->AnuleazaObligatii(false);
        break;
    case fINTRARI_Operat:
    {
        // Zero cancels the document's and the customs obligations, any other value reactivates
        // them. The message about receptions only warns: it asks nothing, and the obligations are
        // handled the same way after it.
        const int64_t operat = F(fINTRARI_Operat)->AsLargeInt();
        if (operat == 0 && m->NIR->Active() && !m->NIR->IsEmpty() && Constanta("NirIntrNeoperat") == 1)
            MultiLangMsgDlg("``Atentie, receptiile acestui document vor fi setate ca neoperate ", String(), mtWarning,
                            taCenter, {mbOK}, mbOK, 0);
        for (TObligPIF *o : {ScadenteDoc, ScadenteVama})
            if (o)
            {
                if (operat != 0)
                    o->ReactiveazaObligatii();
                else
                    o->AnuleazaObligatii(false);
            }
        break;
    }
    case fINTRARI_NrDoc:
    case fINTRARI_SeriaDoc:
        ValidareNrDoc();
        break;
    case fINTRARI_DataDoc:
        // The document date becomes the reference of the due dates. The DataRefScad branch calls
        // the same setter, so whichever of the two fields changed last decides.
        m->LastDate = F(fINTRARI_DataDoc)->AsDateTime();
        if (ScadenteDoc)
            ScadenteDoc->SetDataReferinta(F(fINTRARI_DataDoc)->AsDateTime());
        // The date is one of the values compared by the uniqueness test, but a change of date
        // repeats the test only where the constant asks for it. Number, series and partner repeat
        // it in every case.
        if (Constanta("ValidNrDocDataDoc") == 1)
            ValidareNrDoc();
        break;
    case fINTRARI_Partener:
    {
        const int32_t part = int32_t(F(fINTRARI_Partener)->AsLargeInt());
        // Location and fiscal code belong to the former partner. They must go to zero because
        // DoAfterFurnSelectat fills them only when it finds zero; otherwise the old partner's
        // codes would stay on the document.
        F(fINTRARI_CodLocatie)->SetAsLargeInt(0);
        F(fINTRARI_CodFiscal)->SetAsLargeInt(0);
        if (ScadenteDoc)
            ScadenteDoc->SetCodPart(part);
        if (ObligAvizeFurn)
            ObligAvizeFurn->SetCodPart(part);
        // With the manual mark gone, BTermenClick may work out the terms again instead of keeping
        // those typed for the former partner.
        F(fINTRARI_ScadenteSetateManual)->SetAsInteger(0);
        if (DocArtObj->FSelArt)
        {
            // The article selector holds its own copy of the partner and has to follow the header.
            // An open article list is closed only when RefreshViewArt is set.
            DocArtObj->FSelArt->CodPart = part;
            if (RefreshViewArt)
                DocArtObj->FSelArt->CloseViewArt();
        }
        ValidareNrDoc();
        break;
    }
    case fINTRARI_ValDoc:
        // A new document value drops the manual mark, since terms typed by hand were split from
        // the old value. The obligations get the value rounded to 2 decimals, while the tax object
        // gets the unrounded value times the rate: 100.456 at rate 5 gives 100.46 and 502.28.
        F(fINTRARI_ScadenteSetateManual)->SetAsInteger(0);
        if (ScadenteDoc)
            ScadenteDoc->ValDoc = QlvRound(F(fINTRARI_ValDoc)->AsFloat(), 2);
        SetValDocObligAvize();
        if (TaxeAccizeObj)
            TaxeAccizeObj->SetValDoc(F(fINTRARI_ValDoc)->AsFloat() * F(fINTRARI_Curs)->AsFloat());
        break;
    case fINTRARI_TipTVA:
    {
        // The pro rata is read again from the constants at each change of VAT type, so a value
        // typed before is replaced.
        F(fINTRARI_ProRata)->SetAsLargeInt(Constanta("ProRata"));
        SetValDocObligAvize();
        const int64_t tip = F(fINTRARI_TipTVA)->AsLargeInt();
        TDataSet *v = m->DVI1;
        if (v->Active())
        {
            TFaraAfisare fara(v);
            for (v->Last(); !v->Bof(); v->Prior())
            {
                const int64_t nd = v->Fields(fDVI1_TVANeded)->AsLargeInt();
                // A nonzero mark survives only under VAT types 1 and 4, and mark 2 not even there.
                // With type 1 a line marked 1 keeps it and one marked 2 is reset; with type 2 both
                // are reset.
                if (nd != 0 && ((tip != 1 && tip != 4) || nd == 2))
                {
                    Edit(v);
                    v->Fields(fDVI1_TVANeded)->SetAsInteger(0);
                    Post(v);
                }
                // Second stop for the backward walk: it ends once the first row is done, without
                // waiting for Bof after another Prior.
                if (v->RecNo() <= 1)
                    break;
            }
            // The customs lines are left on their first row; the row that was current before the
            // walk is not restored.
            v->First();
        }
        OldTipTVA = tip;
        break;
    }
    case fINTRARI_Moneda:
    {
        const int32_t moneda = int32_t(F(fINTRARI_Moneda)->AsLargeInt());
        if (ScadenteDoc)
            ScadenteDoc->SetMoneda(moneda);
        if (ObligAvizeFurn)
            ObligAvizeFurn->SetMoneda(moneda);
        if (NIR_Negru)
            NIR_Negru->Moneda = moneda;
        // Currency 0 must go with rate 1. The write leads on to the rate branch, which
        // recalculates prices and obligations; a rate that is already 1 is not written again.
        if (moneda == 0 && F(fINTRARI_Curs)->AsFloat() != 1)
            F(fINTRARI_Curs)->SetAsFloat(1);
        break;
    }
    case fINTRARI_Curs:
    {
        // The rate goes to the obligations first, then the import prices are recalculated, then
        // the discount total, and last the customs lines' object gets it. The tax object works
        // with value times rate: 1000 at 4.5 gives 4500.
        const double curs = F(fINTRARI_Curs)->AsFloat();
        if (ScadenteDoc)
            ScadenteDoc->SetCurs(curs);
        if (ObligAvizeFurn)
            ObligAvizeFurn->SetCurs(curs);
        if (TaxeAccizeObj)
            TaxeAccizeObj->SetValDoc(F(fINTRARI_ValDoc)->AsFloat() * curs);
        CalculeazaPretImport();
        if (TaxeAccizeObj)
            TaxeAccizeObj->CalculDiscountTotal(false);
        if (Intr1_DVI1_Obj)
            Intr1_DVI1_Obj->SetCurs(curs);
        break;
    }
    case fINTRARI_TipTranzactie:
        // Transaction type 2 turns on VAT at the original price, any other type turns it off. The
        // flag is set before the totals, which are then calculated under the new setting.
        if (Intr1_DVI1_Obj && Intr1_DVI1_Obj->DocArtObj)
            Intr1_DVI1_Obj->DocArtObj->TVALaPretOrig = F(fINTRARI_TipTranzactie)->AsLargeInt() == 2;
        if (TaxeAccizeObj)
            TaxeAccizeObj->CalculDiscountTotal();
        break;
    case fINTRARI_FaraReg:
        if (ScadenteDoc)
            ScadenteDoc->SetFaraReg(int32_t(F(fINTRARI_FaraReg)->AsLargeInt()));
        break;
    case fINTRARI_ExclusPlata:
        for (TObligPIF *o : {ScadenteDoc, ScadenteVama})
            if (o)
                o->SetExclusPlata(int32_t(F(fINTRARI_ExclusPlata)->AsLargeInt()));
        break;
    case fINTRARI_CodAnaliza:
        EXPERT_CodAnaliza = F(fINTRARI_CodAnaliza)->AsLargeInt();
        break;
    case fINTRARI_StadiuWMS:
        // The stage is held at 1 at most: 3 becomes 1, while 0 and 1 stay. The event raised by
        // this write stops at the same test.
        if (F(fINTRARI_StadiuWMS)->AsLargeInt() > 1)
        {
            TFaraAfisare fara(h);
            F(fINTRARI_StadiuWMS)->SetAsInteger(1);
        }
        break;
    case fINTRARI_DataRefScad:
        if (ScadenteDoc)
            ScadenteDoc->SetDataReferinta(F(fINTRARI_DataRefScad)->AsDateTime());
        break;
    case fINTRARI_ScadentaC:
        if (ScadenteDoc)
            ScadenteDoc->SetZileImplicite(int32_t(F(fINTRARI_ScadentaC)->AsLargeInt()));
        break;
    case fINTRARI_PartComunitar:
    // AfterLocatieChoosen writes both of these fields, so choosing a location also brings the
    // e-Transport type up to date.
    case fINTRARI_SimbAutoTara:
        LocalInitTipET();
        break;
    default:
        break;
    }
}

// A true answer from the test means the document is unique. A duplicate only gives a warning: the
// typed values stay and nothing here stops the save.
void TFrmDVI::ValidareNrDoc()
{
    TDVIDB *m = Modul();
    TDataSet *h = m->IntrTable;
    if (TestDocumentIntrareUnic(h->Fields(fINTRARI_CodIntr)->AsLargeInt(), h->Fields(fINTRARI_SeriaDoc)->AsString(),
                                h->Fields(fINTRARI_NrDoc)->AsString(), h->Fields(fINTRARI_Partener)->AsLargeInt(),
                                m->TipDocument(), h->Fields(fINTRARI_DataDoc)->AsDateTime()))
        return;
    MultiLangMsgDlg("Acest document a mai fost introdus !", String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
    // Setting the focus to a control that cannot take it raises an exception in VCL. The check may
    // run while the window is still hidden, hence both tests.
    if (Visible() && RSerieDoc->CanFocus())
    {
        RSerieDoc->SetFocus();
        RSerieDoc->SelectAll();
    }
}

void TFrmDVI::SetValDocObligAvize()
{
    if (ObligAvizeFurn)
        AssignObligAvizeDocProps();
}

// ---- rates ----

void TFrmDVI::GetCursValutar()
{
    // Without tracking of purchase prices in currency, FCursBalantaValuta keeps the value it had.
    if (!FUrmarirePUVAL)
        return;
    TDataSet *h = Modul()->IntrTable;
    const int64_t moneda = h->Fields(fINTRARI_Moneda)->AsLargeInt(), sitV = Constanta("MonedaSitV");
    // The rate of the reference currency, at the reference bank, on the document's date. With
    // CursPUVal 2 and an invoice in that same foreign currency, the header's own rate replaces it,
    // so an agreed rate of 4.97 is used as typed.
    double curs = GetCursMoneda(int32_t(sitV), int32_t(Constanta("BancaSitV")), h->Fields(fINTRARI_DataDoc)->AsString());
    if (Constanta("CursPUVal") == 2 && moneda != 0 && moneda == sitV)
        curs = h->Fields(fINTRARI_Curs)->AsFloat();
    // A rate that was not found counts as 1, because GetAllPUAVal divides by it.
    FCursBalantaValuta = curs == 0 ? 1 : curs;
}

void TFrmDVI::GetAllPUAVal()
{
    // The rate has to be refreshed before the walk, as all rows are divided by it.
    GetCursValutar();
    TDataSet *s = Modul()->NirStoc;
    if (!s->Active())
        return;
    TFaraAfisare fara(s);
    for (s->First(); !s->Eof(); s->Next())
    {
        Edit(s);
        // The price without its markup, turned into the reference currency with 4 decimals: price
        // 120, markup 20 and rate 4.97 give 100 / 4.97 = 20.1207.
        s->Fields(fNIRSTOC_PUVal)->SetAsFloat(
            QlvRound((s->Fields(fNIRSTOC_Pret)->AsFloat() - s->Fields(fNIRSTOC_Adaos)->AsFloat()) / FCursBalantaValuta,
                     4));
        Post(s);
    }
}

// The column indexes say which currency is read and which rate is written, so one routine can
// serve several pairs of header fields. Without a document date it does nothing, because rates are
// looked up by day.
void TFrmDVI::SelectCursBanca(TObject *, int32_t MonedaFld, int32_t CursFld)
{
    TDataSet *h = Modul()->IntrTable;
    TField *data = h->Fields(fINTRARI_DataDoc);
    if (data->IsNull() || data->AsDateTime() == TDateTime(0))
        return;
    const int32_t moneda = int32_t(h->Fields(MonedaFld)->AsLargeInt());
    double curs = 0;
    // The treasury's bank is tried first. The user is asked to choose a bank only when none is set
    // or when it has no rate for that currency and day.
    if (const int64_t banca = Constanta("BancaCursTrezor"); banca != 0)
        curs = GetCursMoneda(moneda, int32_t(banca), data->AsString());
    if (curs == 0)
    {
        // The connection is made at the first use and belongs to the form, which frees it; later
        // calls reuse it together with its view.
        if (!DCBank)
        {
            DCBank = new TQlvDBDataConnection(this);
            DCBank->SetName("DCBank");
        }
        if (!DCBank->DataSet())
        {
            TQlvDBModule::AllocModule(DBNBanci, &TDBNBanci::Make, Qlv32_MainSQLConnection);
            // The form's address, cut to 30 bits, is the key under which this window asks for its
            // view of the banks.
            DCBank->SetDataSet(DBNBanci->ViewMicBanci->GetView(intptr_t(this) & 0x3FFFFFFF));
        }
        TQlvDBDataViewProps *p = GetDataViewProps(DCBank->DataSet());
        QChar key(13);
        // The search opens as if Enter had been pressed. Any result other than 1 leaves the rate
        // in the header as it was.
        if (!p || p->ShowSearch(key, RCursVama, 0, 0, 0) != 1)
            return;
        curs = GetCursMoneda(moneda, int32_t(DCBank->DataSet()->Fields(0)->AsLargeInt()), data->AsString());
        if (curs == 0)
        {
            MultiLangMsgDlg("Nu gasesc curs la aceasta banca in moneda selectata", String(), mtInformation, taCenter,
                            {mbOK}, mbOK, 0);
            return;
        }
    }
    // Reached only with a nonzero rate. When the target is the invoice's rate, the write starts
    // the rate branch of BaseDSDataChange.
    Edit(h);
    h->Fields(CursFld)->SetAsFloat(curs);
}

// ---- guards ----

bool TFrmDVI::CursBlocat()
{
    TDVIDB *m = Modul();
    const int64_t cod = m->IntrTable->Fields(fINTRARI_CodIntr)->AsLargeInt();
    // Two separate reasons lock the rate: obligations already settled, and a regularised document.
    // The second is looked at only when the first does not apply.
    if (DocCuObligatiiStinse(5, cod, "Document implicat in alte tranzactii.##Nu poti schimba cursul", nullptr, false))
        return true;
    return DocumentRegularizat(5, cod, "Nu poti schimba cursul");
}

void TFrmDVI::RCursVamaKeyPress(TObject *, QChar &Key)
{
    // A key set to 0 is swallowed by the edit box, so a locked rate cannot be typed over. The test
    // is made at each key press.
    if (CursBlocat())
        Key = QChar(0);
}

bool TFrmDVI::BMonedaClick(TObject *)
{
    TDVIDB *m = Modul();
    // Here the settled obligations are only asked about, with no text passed; the message shown is
    // the one below, and false refuses the change.
    if (DocCuObligatiiStinse(5, m->IntrTable->Fields(fINTRARI_CodIntr)->AsLargeInt(), String(), nullptr, true))
    {
        MultiLangMsgDlg("``Document implicat in alte tranzactii. Nu poti schimba moneda ", String(), mtError, taCenter,
                        {mbOK}, mbOK, 0);
        return false;
    }
    return true;
}

bool TFrmDVI::BVamaClick(TObject *)
{
    TDVIDB *m = Modul();
    // Outside an edit the office cannot change on the document, so there is nothing to check.
    if (!Editat(m->IntrTable))
        return true;
    TDataSet *o = m->OBLIGPIFINITIAL;
    bool stinsa = false;
    {
        // the filter is the loaded obligations' own: put back in every case
        const String filtru = o->Filter();
        const bool filtrat = o->Filtered();
        struct Filtru
        {
            TDataSet *o;
            const String &f;
            bool b;
            ~Filtru()
            {
                o->SetFilter(f);
                o->SetFiltered(b);
            }
        } inapoi{o, filtru, filtrat};
        o->SetFilter("Semnificatie = 130");
        o->SetFiltered(true);
        // One settled obligation is enough to refuse, so the walk stops at the first. The block
        // ends before the message, which means the filter is already restored while the box is
        // open.
        for (o->First(); !o->Eof() && !stinsa; o->Next())
            stinsa = Obligatie_Stinsa(o->Fields(0)->AsLargeInt()) > 0;
    }
    if (stinsa)
    {
        MultiLangMsgDlg("Documentul are obligatii de plata deja stinse. Nu poti schimba vama.", String(), mtError,
                        taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    return true;
}

void TFrmDVI::DoAfterVamaSelectata(TDataSet *DataSet)
{
    TDataSet *d = Modul()->DVI;
    if (!DataSet || !d->Active())
        return;
    // The payment term is copied only if the office view has that column. AfterVamaSelectata runs
    // either way, as long as the customs record is open.
    if (TField *z = DataSet->FindField("ScadentaC"))
    {
        Edit(d);
        d->Fields(fDVI_ScadentaC)->SetValue(z->Value());
    }
    AfterVamaSelectata(DataSet);
}

// ---- due dates ----

void TFrmDVI::BTermenClick(TObject *)
{
    TDVIDB *m = Modul();
    TDataSet *h = m->IntrTable;
    if (!TestAsDateTime(h->Fields(fINTRARI_DataDoc), 0, "Introdu  data documentului !", RData) || !ScadenteDoc ||
        !ScadentaElemFurn)
        return;
    // Terms typed by hand are not recalculated. Otherwise the list is built from the lines; an
    // empty one is handed on only under TaxareInversa, and in other cases the present terms stay.
    if (h->Fields(fINTRARI_ScadenteSetateManual)->AsLargeInt() == 0 && ScadenteAutomate)
    {
        TListaTermene lista;
        ScadenteDoc->MakeAnalizaTermeneDoc(m->Intrari1, lista);
        if (!lista.empty() || ScadenteDoc->TaxareInversa)
            ScadentaElemFurn->SetTermeneFromLista(lista);
    }
    // The flag is cleared just before the dialog, so finding it set afterwards means the user
    // changed something this time. The header then gets the manual mark, which keeps the next
    // click from overwriting those terms.
    ScadentaElemFurn->ModificareManuala = false;
    ScadentaElemFurn->GetTermene();
    if (ScadentaElemFurn->ModificareManuala && Editat(m->IntrTable))
    {
        Edit(h);
        h->Fields(fINTRARI_ScadenteSetateManual)->SetAsInteger(1);
    }
}

void TFrmDVI::DsObligPIFDataChange(TObject *Sender, TField *Field)
{
    // While either flag is up, the obligations object is changing the rows itself. Reacting then
    // would mark calculated terms as typed by hand.
    if (!Field || !ScadenteDoc || !ScadentaElemFurn || ScadenteDoc->inScadenteDataChange ||
        ScadenteDoc->inSetareZileImplicite)
        return;
    ScadentaElemFurn->ScadentaDataChange(Sender, Field);
    const String n = UpperCase(Field->FieldName());
    // Only a changed date or number of days makes the terms manual; other fields just go to
    // ScadentaDataChange.
    if (n != "TERMEN" && n != "ZILE")
        return;
    TDataSet *h = Modul()->IntrTable;
    if (h->Fields(fINTRARI_ScadenteSetateManual)->AsLargeInt() != 1)
    {
        Edit(h);
        h->Fields(fINTRARI_ScadenteSetateManual)->SetAsInteger(1);
    }
}

void TFrmDVI::DsObligPIFVamaDataChange(TObject *Sender, TField *Field)
{
    // Same protection as for the supplier's terms, but the customs terms have no manual mark in
    // the header.
    if (Field && ScadentaElemVama && ScadenteVama && !ScadenteVama->inScadenteDataChange &&
        !ScadenteVama->inSetareZileImplicite)
        ScadentaElemVama->ScadentaDataChange(Sender, Field);
}

void TFrmDVI::BSoldClick(TObject *)
{
    TDataSet *h = Modul()->IntrTable;
    // Date and partner are both required, since the debt is worked out for that partner up to that
    // day. The figures returned stay in locals and change nothing on the document.
    if (!TestAsDateTime(h->Fields(fINTRARI_DataDoc), 0, "Introdu  data documentului !", RData) ||
        !TestAsInteger(h->Fields(fINTRARI_Partener), 0, "Nu ai selectat partenerul ...", BPart))
        return;
    double sold = 0, comercial = 0;
    int32_t depasire = 0, facturi = 0, zile = 0;
    bool blocare = false;
    GetDatoriiPartener(tdFurn, h->Fields(fINTRARI_Partener)->AsLargeInt(),
                       int32_t(h->Fields(fINTRARI_Moneda)->AsLargeInt()), h->Fields(fINTRARI_DataDoc)->AsDateTime(),
                       sold, comercial, depasire, facturi, zile, true, 0, false, 0, blocare, 0, false);
}

// ---- observations ----

void TFrmDVI::modificaObsBtnClick(TObject *)
{
    CereObsIntrare(Modul()->IntrTable);
}

void TFrmDVI::ScrieObservatii(const String &Text)
{
    ScrieObsIntrare(Modul()->IntrTable, Text);
}

// ---- the navigator's hooks ----


void TFrmDVI::BeforeOperationSalvare()
{
    if (Constanta("MifixExtins") != 1)
        return;
    // The search runs on a clone without filter, so lines hidden in the grid count too and the
    // user's row does not move.
    TMemTable c;
    c.CloneCursor(*Modul()->Intrari1, true);
    c.SetFiltered(false);
    for (c.First(); !c.Eof(); c.Next())
        if (c.Fields(fINTRARI1_CodIntr1)->AsLargeInt() < 0 && c.Fields(fINTRARI1_TipLinie)->AsString() == "S" &&
            c.Fields(fINTRARI1_CodMifix)->AsLargeInt() >= 1 && c.Fields(fINTRARI1_EsteImbMF)->AsLargeInt() == 1 &&
            EsteImbunatatireMF(c.Fields(fINTRARI1_ContServ)->AsLargeInt()))
        {
            // The first matching line is enough: the call takes no line and is made once per save.
            intrarifrm::CarneteModificarePretImbunatatire();
            return;
        }
}

void TFrmDVI::AfterOperation(int Operatie)
{
    TDVIDB *m = Modul();
    TQlvDBMasterTable *h = m->IntrTable;
    const auto op = TQlvDBNavigatorOperation(Operatie);
    // Entering an edit reloads the terms with true, while moving to another document loads them
    // with false. Deletion and a cancelled new document skip the refresh of status and record.
    if (op == nopEdit)
    {
        if (ScadentaElemFurn)
            ScadentaElemFurn->LoadTermene(true);
    }
    else if (op != nopDelete && op != nopCancelAppend)
    {
        if (m->DocStatus)
            m->DocStatus->ReflectActualState(h->Fields(fINTRARI_Subunitate)->AsLargeInt(),
                                             h->Fields(fINTRARI_CodIntr)->AsLargeInt());
        AfterMasterTableRecordChanged();
        if ((op == nopNext || op == nopPrev) && ScadentaElemFurn)
            ScadentaElemFurn->LoadTermene(false);
        // A report state of -1 becomes 1 after a save; other states are left alone.
        if (op == nopPost && GetStareRep() == -1)
            SetStareRep(1);
    }
    // The button in the VAT column's title works only while the header is edited. A missing column
    // or another kind of title is passed over.
    if (TQlvDBColumn *c = Coloana(LArtDVI1, "TVA"))
        if (auto *t = dynamic_cast<TQlvDBColumnTitle *>(c->Title()))
            t->ButtonProps().SetEnabled(Editat(h));
    SetSubunitDocOnServer(h->Fields(fINTRARI_Subunitate)->AsLargeInt(), DCGest->DataSet());
}

// ---- e-Transport ----

void TFrmDVI::BaseDSRecordChanged(TObject *)
{
    LocalInitTipET();
    InitETransp();
}

void TFrmDVI::LocalInitTipET()
{
    // Nothing is worked out while the e-Transport page is hidden. It is called when the record
    // changes and when either of the two header fields passed here changes.
    if (!PETransp->Visible() || !KConst)
        return;
    TConstObj *v = KConst->GetConstObj("ETranspVers", true);
    SetTipETOnFrm(v ? v->AsString() : String(), 5, fINTRARI_PartComunitar, fINTRARI_SimbAutoTara, Modul()->IntrTable,
                  nullptr);
}

void TFrmDVI::InitETransp()
{
    TDataSet *h = Modul()->IntrTable;
    if (!PETransp->Visible() || !h->Active())
        return;
    // vETransp is the window's copy that both e-Transport commands work with. It has to be
    // reloaded at each change of record, or they would act with the previous document's
    // identifiers.
    vETransp.IDINCARCARE = h->Fields(fINTRARI_ET_IDINCARCARE)->AsString();
    vETransp.IDDESCARCARE = h->Fields(fINTRARI_ET_IDDESCARCARE)->AsString();
    vETransp.STATUS = h->Fields(fINTRARI_ET_STATUS)->AsString();
    vETransp.TIPMEDIU = int32_t(h->Fields(fINTRARI_ET_TIPMEDIU)->AsLargeInt());
    vETransp.UIT = h->Fields(fINTRARI_UIT)->AsString();
    SetDesignETransp();
}

void TFrmDVI::SetDesignETransp()
{
    if (PETransp->Visible())
        SetDesignEF_ET(PET, vETransp, BStatusET, BETransp, ET_TipMediu);
}

void TFrmDVI::BETranspClick(TObject *)
{
    TDVIDB *m = Modul();
    Do_BETranspClick(m->IntrTable, m->Intrari1, BTransport, vETransp, 0);
    m->IntrTable->NetRefresh();
    SetDesignETransp();
}

void TFrmDVI::BStatusETClick(TObject *)
{
    TDVIDB *m = Modul();
    DO_BStatusETClick(m->IntrTable, m->Intrari1, vETransp, 0);
    m->IntrTable->NetRefresh();
    SetDesignETransp();
    BringToFront();
}

// ---- lookups and small commands ----

void TFrmDVI::AfterLocatieChoosen(TDataSet *Locatie)
{
    TDataSet *h = Modul()->IntrTable;
    if (!Locatie)
        return;
    // Each column is copied only if the location view has it. DoAfterFurnSelectat also calls this
    // for a partner with a single location, where the user chooses nothing.
    Edit(h);
    if (TField *t = Locatie->FindField("TARA"))
        h->Fields(fINTRARI_SimbAutoTara)->SetAsString(t->AsString());
    if (TField *u = Locatie->FindField("UE"))
        h->Fields(fINTRARI_PartComunitar)->SetValue(u->Value());
}

void TFrmDVI::BMonedaComeback(TObject *)
{
    TDVIDB *m = Modul();
    // Without receptions, the orders are looked up in the header's currency, so the take-over is
    // offered again once the currency is chosen. It needs a partner first.
    if (m->IntrTable->Fields(fINTRARI_Partener)->AsLargeInt() != 0 && m->DVIFaraNir)
        LegaComenzi();
}

void TFrmDVI::BMonedaTextChange(TObject *)
{
    // the switch of regularisation only for a foreign currency
    if (CFaraReg)
        CFaraReg->SetVisible(BMoneda->KeyValue() > 0);
}

void TFrmDVI::BBancaClick(TObject *Sender)
{
    SelectCursBanca(Sender, fINTRARI_Moneda, fINTRARI_Curs);
}

void TFrmDVI::BTermenVamaClick(TObject *)
{
    if (ScadentaElemVama)
        ScadentaElemVama->GetTermene();
}

void TFrmDVI::BCodFiscalClick(TObject *)
{
    SetPartenerCurent_CF(Modul()->IntrTable->Fields(fINTRARI_Partener)->AsLargeInt());
}

void TFrmDVI::BContractClick(TObject *)
{
    // The module has to exist before its variables are set. Variable 6 carries the header's
    // partner.
    TQlvDBModule::AllocModule(ProiectSecDB, &TProiectSecDB::Make, Qlv32_MainSQLConnection);
    ProiectSecDB->SetIntVar(3, 0);
    ProiectSecDB->SetIntVar(6, Modul()->IntrTable->Fields(fINTRARI_Partener)->AsLargeInt());
}

void TFrmDVI::BValidCFClick(TObject *)
{
    // The text checked is the one shown on the button, not the code stored in the header.
    ValideazaCodFiscalInBazaRO(BCodFiscal->Caption());
}
