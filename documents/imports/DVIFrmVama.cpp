// The customs page of the customs import window: the customs header's switches and dates, the import price from
// the customs rate, the VAT at customs, the customs lines' editability, and the charge lines with the excise of
// each product computed from the month's taxes.
#include "documents/imports/DVIFrm.h"

#include "documents/imports/DVICols.h"
#include "documents/imports/NDVIDB.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/obligations/Scadente.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NContDB.h"
#include "pricing/DiscUnit.h"
#include "pricing/NTaxeDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"

#include <algorithm>

using namespace intrarifrm;

namespace
{
// A null dataset counts as not being edited. Key-search state counts as editing too, alongside
// edit and insert.
bool Editat(TDataSet *d)
{
    return d && (d->State() == dsEdit || d->State() == dsInsert || d->State() == dsSetKey);
}
// Either the document's own net state or the dataset state is enough. The header is dereferenced
// at once, so callers must pass a live table.
bool DocumentEditat(TQlvDBMasterTable *h)
{
    return h->NetState() == dsNetInsert || h->NetState() == dsNetEdit || Editat(h);
}
// Lines of these types carry prices and VAT of their own. Loops that use this test pass over the
// others, such as the "A" excise lines.
bool LinieArticol(const String &Tip)
{
    return Tip == "=" || Tip == "S" || Tip == "V";
}
// The month's taxes by position, as the monthly tax values keep them.
enum : int32_t
{
    // These numbers index the fields of the table returned by GetNTaxeLuna, so they must match its
    // column order. A shifted column would be read as another setting without any error.
    fNTAXE1_Valoare = 2, fNTAXE1_LaCeAplic = 3, fNTAXE1_CodCont = 4, fNTAXE1_CodContChelt = 5, fNTAXE1_OriCareTip = 6,
    fNTAXE1_CodIoArtExcl = 7, fNTAXE1_ExclusAccize = 8, fNTAXE1_Facturabil = 17, fNTAXE1_Stopaj = 18
};
// The grid's controls off and the hourglass on for a block, both back on every exit.
class TAsteptare
{
public:
    // The dataset is borrowed, not owned, and must outlive this object because the destructor
    // calls it again.
    explicit TAsteptare(TDataSet *d) : D(d)
    {
        D->DisableControls();
        if (Screen)
            Screen->SetCursor(crHourGlass);
    }
    ~TAsteptare()
    {
        D->EnableControls();
        if (Screen)
            Screen->SetCursor(crDefault);
    }
    // A copy would enable the controls a second time and upset the pairing with the single
    // disable.
    TAsteptare(const TAsteptare &) = delete;
    TAsteptare &operator=(const TAsteptare &) = delete;

private:
    TDataSet *D;
};
} // namespace

// ---- import price and VAT at customs ----

void TFrmDVI::TVADVI1(double Valoare, double ProcTVA, double &TVA) const
{
    // The result depends on the customs VAT switch held by TaxeAccizeObj: with it on, 1000 at 19
    // percent gives 190; with it off or without the object, 0. Nothing is rounded here.
    TVA = TaxeAccizeObj && TaxeAccizeObj->TVAVama() ? Valoare * ProcTVA / 100 : 0;
}

// Sets the import price of each product line to rate times currency price, so a rate of 5 and a
// price of 10 give 50. The cursor of the customs lines is left at the end.
void TFrmDVI::CalculeazaPretImport()
{
    TDVIDB *m = Modul();
    if (!TaxeAccizeObj || !m->DVI1->Active())
        return;
    // The destructor ends the global processing mode on normal exit and on an exception alike, so
    // a failed post cannot leave the calculator in it.
    struct Global
    {
        TTaxeAccizeObj *t;
        ~Global() { t->SetPrelucrareGlobala(false); }
    } global{TaxeAccizeObj};
    TaxeAccizeObj->SetPrelucrareGlobala(true);
    // Pending header and line edits are stored before the walk, so the loop starts from the posted
    // values.
    Post(m->DVI);
    Post(m->DVI1);
    const double curs = m->IntrTable->Fields(fINTRARI_Curs)->AsFloat();
    TDataSet *v = m->DVI1;
    for (v->First(); !v->Eof(); v->Next())
        if (LinieArticol(v->Fields(fDVI1_TipLinie)->AsString()))
        {
            Edit(v);
            v->Fields(fDVI1_PretImport)->SetAsFloat(curs * v->Fields(fDVI1_PretValuta)->AsFloat());
            Post(v);
        }
}

// Rewrites the VAT of every product line the cursor can reach, from the argument rather than from
// the calculator's switch. Checked, 200 at 19 percent becomes 38; unchecked, the VAT becomes 0.
void TFrmDVI::SetTVADVI1(bool Checked)
{
    TDVIDB *m = Modul();
    TDataSet *v = m->DVI1;
    Post(v);
    TAsteptare asteptare(v);
    TDocArticole *vama = Intr1_DVI1_Obj ? Intr1_DVI1_Obj->DocArtObj.get() : nullptr;
    for (v->First(); !v->Eof(); v->Next())
        if (LinieArticol(v->Fields(fDVI1_TipLinie)->AsString()))
        {
            Edit(v);
            v->Fields(fDVI1_TVA)->SetAsFloat(
                Checked ? v->Fields(fDVI1_Valoare)->AsFloat() * v->Fields(fDVI1_ProcTVA)->AsFloat() / 100 : 0);
            // The line object is told of the new VAT while the line is still in edit state, before
            // the post closes it.
            if (vama)
                vama->DetailDataChange(v->Fields(fDVI1_TVA));
            Post(v);
        }
}

void TFrmDVI::LArtDVI1Columns7TitleButtonClick(bool Checked)
{
    if (!DocumentEditat(Modul()->IntrTable) || !TaxeAccizeObj)
        return;
    CheckTVADVI1 = Checked;
    // The switch goes to the calculator before the lines and the total are redone, because TVADVI1
    // reads it from there.
    TaxeAccizeObj->SetTVAVama(Checked);
    SetTVADVI1(Checked);
    TaxeAccizeObj->CalculDiscountTotal();
}

// ---- the customs header ----

TDateTime TFrmDVI::DataInLunaLucru(TDateTime Data, int An, int Luna)
{
    int a = 0, l = 0, z = 0;
    DecodeDate(Data, a, l, z);
    if (a == An && l == Luna)
        return Data;
    // Keeps the day when the working month has it, otherwise falls back to the first: 15 March
    // moved to April gives 15 April, but 31 March gives 1 April.
    int zile = DaysInAMonth(An, Luna);
    return EncodeDate(An, Luna, z <= zile ? z : 1);
}

// Fills the date only on receipt and delivery records that have none; dates already entered stay.
// The walk uses a cloned cursor, so the position in the original tables is not moved.
void TFrmDVI::PropagaDataDoc(TDateTime DataDoc)
{
    TDVIDB *m = Modul();
    for (auto [t, c] : {std::pair<TDataSet *, int>{m->NIR, fNIR_DataNir}, {m->Livr, fLIVR_DataLivr}})
    {
        if (!t || !t->Active())
            continue;
        Post(t);
        TMemTable k;
        k.CloneCursor(*t, true);
        // The filter is dropped on the clone so that records hidden from view are filled too.
        k.SetFiltered(false);
        for (k.First(); !k.Eof(); k.Next())
            if (k.Fields(c)->IsNull() || k.Fields(c)->AsDateTime() == TDateTime(0))
            {
                k.Edit();
                k.Fields(c)->SetAsDateTime(DataDoc);
                k.Post();
            }
    }
}

// Brings the controls in line with the stored header. The expense account needs both conditions:
// taxes not included and taxes put on expense. The customs sheet and the VAT account are shown in
// turn, never together.
void TFrmDVI::SetVisibleControls()
{
    TDVIDB *m = Modul();
    TDataSet *d = m ? m->DVI : nullptr;
    if (!d || !d->Active())
        return;
    const bool incluse = d->Fields(fDVI_TaxeIncluse)->AsLargeInt() == 1;
    const bool fisa = d->Fields(fDVI_FisaVama)->AsLargeInt() == 1;
    ChkTaxePeChelt->SetEnabled(!incluse);
    BContChelt->SetVisible(!incluse && d->Fields(fDVI_TaxePeChelt)->AsLargeInt() == 1);
    BVama->SetVisible(fisa);
    BContTVA->SetVisible(!fisa);
}

// Moving to another header record raises no change for a single field, so the calculator's switch
// and the controls are refreshed here.
void TFrmDVI::DsDVIRecordChanged(TObject *)
{
    TDVIDB *m = Modul();
    if (TaxeAccizeObj && m->DVI->Active())
        TaxeAccizeObj->SetTaxeIncluse(m->DVI->Fields(fDVI_TaxeIncluse)->AsLargeInt() == 1);
    SetVisibleControls();
}

// Picks the VAT account by import type: type 0 takes the customs VAT account, type 1 the
// single-entry account. Another type leaves the account alone. The skip flag makes a nested call
// return at once.
void TFrmDVI::SetTipImport()
{
    if (fSkipDVIDataChange)
        return;
    TDVIDB *m = Modul();
    TDataSet *d = m->DVI;
    Edit(d);
    if (d->Fields(fDVI_TipImport)->AsLargeInt() == 0)
        d->Fields(fDVI_ContTVA)->SetAsLargeInt(m->ContTVAVama);
    else if (d->Fields(fDVI_TipImport)->AsLargeInt() == 1)
    {
        // Type 1 excludes both included taxes and the customs sheet, so the switches are cleared
        // before the account is replaced.
        d->Fields(fDVI_TaxeIncluse)->SetAsInteger(0);
        d->Fields(fDVI_FisaVama)->SetAsInteger(0);
        TGarda g(fSkipDVIDataChange);
        d->Fields(fDVI_ContTVA)->SetAsLargeInt(m->ContPartidaSimpla);
    }
    // The flag is held through the post, so a change event that comes back here during it does not
    // edit the header again.
    TGarda g(fSkipDVIDataChange);
    Post(d);
}

void TFrmDVI::DsDVIDataChange(TObject *, TField *Field)
{
    TDVIDB *m = Modul();
    // A change event without a field concerns the whole record and is ignored here;
    // DsDVIRecordChanged deals with that.
    if (!Field || !m)
        return;
    TDataSet *d = m->DVI;
    auto F = [d](int c) { return d->Fields(c); };
    switch (Field->Index())
    {
    case fDVI_CodVama:
        if (ScadenteVama)
            ScadenteVama->SetCodPart(int32_t(F(fDVI_CodVama)->AsLargeInt()));
        break;
    case fDVI_DataDoc:
    {
        const TDateTime data = F(fDVI_DataDoc)->AsDateTime();
        if (ScadenteVama)
            ScadenteVama->SetDataReferinta(data);
        // A cleared date has already reached the due-date object, but it is not spread to other
        // documents and fetches no rate.
        if (F(fDVI_DataDoc)->IsNull())
            break;
        const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
        // With a working month set, the receipts and deliveries get a date inside it, while the
        // customs document keeps its own. Without one the date passes unchanged.
        PropagaDataDoc(lucru.An > 0 ? DataInLunaLucru(data, lucru.An, lucru.Luna) : data);
        if (FUrmarirePUVAL)
            GetCursValutar();
        break;
    }
    case fDVI_TaxeIncluse:
    {
        // The handler writes to the header and recalculates totals, which can raise further
        // changes. The flag stops those from starting the same work again; the ValSuplim case
        // shares it.
        if (SkipDVIDTCh)
            break;
        TGarda g(SkipDVIDTCh);
        const bool incluse = F(fDVI_TaxeIncluse)->AsLargeInt() == 1;
        ChkTaxePeChelt->SetEnabled(!incluse);
        // Included taxes cannot also go on expense, so the check box, the stored field and the
        // account control are reset together.
        if (incluse)
        {
            ChkTaxePeChelt->SetChecked(false);
            TFaraAfisare fara(d);
            F(fDVI_TaxePeChelt)->SetAsInteger(0);
            BContChelt->SetVisible(false);
        }
        if (TaxeAccizeObj)
        {
            TaxeAccizeObj->SetTaxeIncluse(incluse);
            TaxeAccizeObj->CalculDiscountTotal();
        }
        break;
    }
    case fDVI_FisaVama:
    {
        const int64_t fisa = F(fDVI_FisaVama)->AsLargeInt();
        BContTVA->SetVisible(fisa == 0);
        BVama->SetVisible(fisa == 1);
        if (ScadenteVama)
        {
            // Only a document with a customs sheet has an amount to pay, rounded to two decimals.
            // Without the sheet the amount is set to 0 before the obligations are cancelled.
            ScadenteVama->ValDoc = fisa != 0 ? QlvRound(F(fDVI_ValDocVama)->AsFloat(), 2) : 0;
            if (fisa == 0)
                ScadenteVama->AnuleazaObligatii(false);
        }
        break;
    }
    case fDVI_TaxePeChelt:
        BContChelt->SetVisible(F(fDVI_TaxePeChelt)->AsLargeInt() == 1);
        break;
    case fDVI_ValSuplim:
        if (SkipDVIDTCh || !TaxeAccizeObj)
            break;
        {
            TGarda g(SkipDVIDTCh);
            TaxeAccizeObj->SetValTransport(F(fDVI_ValSuplim)->AsFloat());
            TaxeAccizeObj->CalculDiscountTotal();
        }
        break;
    case fDVI_TipImport:
        SetTipImport();
        break;
    case fDVI_ValDocVama:
        if (ScadenteVama)
            ScadenteVama->ValDoc =
                F(fDVI_FisaVama)->AsLargeInt() == 1 ? QlvRound(F(fDVI_ValDocVama)->AsFloat(), 2) : 0;
        break;
    case fDVI_ScadentaC:
        if (ScadenteVama)
            ScadenteVama->SetZileImplicite(int32_t(F(fDVI_ScadentaC)->AsLargeInt()));
        break;
    case fDVI_ValTotala:
        // When the constant asks for hidden values, the caption shows asterisks instead of the
        // total.
        PValoareTotala->SetCaption(m->KConstBlind ? String("***")
                                                  : FormatFloat("#,##0.00", F(fDVI_ValTotala)->AsFloat()));
        break;
    default:
        break;
    }
}

// Editability follows the current line: quantity, value, name and account open only on discount or
// tax lines. The VAT column is locked only when such a line is current and taxes are included in
// the price. A column not found in the grid is skipped.
void TFrmDVI::DsDVI1RecordChanged(TObject *)
{
    TDVIDB *m = Modul();
    if (!m->DVI1->Active())
        return;
    const bool taxa = LinieDiscount(m->DVI1->Fields(fDVI1_TipLinie)->AsString());
    for (const char *c : {"Cant", "Valoare", "DenObiect", "Contdiscount"})
        if (TQlvDBColumn *x = Coloana(LArtDVI1, c))
            x->SetReadOnly(!taxa);
    const bool incluse = m->DVI->Active() && m->DVI->Fields(fDVI_TaxeIncluse)->AsLargeInt() == 1;
    if (TQlvDBColumn *x = Coloana(LArtDVI1, "TVA"))
        x->SetReadOnly(taxa && incluse);
}

// Rebuilds the lines in a scratch table: the old "A" lines are left out, the others copied, and
// excise lines generated again by DoCalculTaxeAccize. Only the value of each excise line is then
// written back, matched by row number.
void TFrmDVI::BAccizeClick(TObject *)
{
    TDVIDB *m = Modul();
    TDataSet *v = m->DVI1;
    Post(v);
    TMemTable lucru;
    lucru.CopyFieldDefs(*v);
    lucru.CreateDataSet();
    lucru.Open();
    // Ordering by IndexLocal keeps each generated excise line right after its product, which the
    // matching by row further down relies on.
    lucru.SetIndexFieldNames("IndexLocal");
    int32_t index = 0;
    {
        TMemTable c;
        c.CloneCursor(*v, true);
        for (c.First(); !c.Eof(); c.Next())
        {
            const String tip = c.Fields(fDVI1_TipLinie)->AsString();
            if (tip == "A")
                continue;
            lucru.Append();
            for (int i = 0; i < c.FieldCount(); ++i)
                lucru.Fields(i)->SetValue(c.Fields(i)->Value());
            // Indexes are renumbered without gaps: a product gets 1, its excise 2 and the next
            // product 3.
            lucru.Fields(fDVI1_IndexLocal)->SetAsInteger(++index);
            lucru.Post();
            if (tip == "S" || tip == "=")
            {
                // The calculation may add no line, so the index moves on only when the record
                // count has grown.
                const int inainte = lucru.RecordCount();
                DoCalculTaxeAccize(&lucru, index + 1);
                if (lucru.RecordCount() > inainte)
                    ++index;
            }
        }
    }
    // only the same set of lines: the existing excise lines keep their place, account and name
    if (lucru.RecordCount() != v->RecordCount())
        return;
    // Counts the rows of the scratch table; moving that many from the first customs line reaches
    // its counterpart. This holds only while the customs lines are shown in the same order.
    int rand = 0;
    for (lucru.First(); !lucru.Eof(); lucru.Next(), ++rand)
    {
        if (lucru.Fields(fDVI1_TipLinie)->AsString() != "A")
            continue;
        v->First();
        v->MoveBy(rand);
        Edit(v);
        v->Fields(fDVI1_Valoare)->SetAsFloat(lucru.Fields(fDVI1_Valoare)->AsFloat());
        Post(v);
    }
}

void TFrmDVI::AfterVamaSelectata(TDataSet *DataSet)
{
    TDVIDB *m = Modul();
    TDataSet *t = m->IOPARTVAMA;
    if (!t || !DataSet)
        return;
    Edit(t);
    // The first field is copied by position and the rest by name. A field the selected record
    // lacks keeps its former value.
    t->Fields(0)->SetAsLargeInt(DataSet->Fields(0)->AsLargeInt());
    for (int i = 1; i < t->FieldCount(); ++i)
        if (TField *f = DataSet->FindField(t->Fields(i)->FieldName()))
            t->Fields(i)->SetValue(f->Value());
    Post(t);
}

// ---- excise of a product line ----

void TFrmDVI::DoCalculAcciza(TDataSet *Linie, TTaxaObj &Taxa)
{
    TDataSet *t = KConst ? KConst->GetNTaxeLuna() : nullptr;
    // Zero in Calcul means that no tax applies, and callers test it. It is set first so that every
    // early return leaves that answer.
    Taxa.Calcul = 0;
    Taxa.Valoare = 0;
    if (!t || Taxa.Cod == 0 || !t->Locate("CodTaxa", Variant(static_cast<long long>(Taxa.Cod)), {}))
        return;
    auto N = [t](int c) { return t->Fields(c)->AsFloat(); };
    if (N(fNTAXE1_Facturabil) != 0 || N(fNTAXE1_Valoare) == 0)
        return;
    Taxa.Proc = N(fNTAXE1_Valoare);
    Taxa.StopajLaSursa = N(fNTAXE1_Stopaj) == 1;
    Taxa.Calcul = int32_t(N(fNTAXE1_LaCeAplic));
    Taxa.ExclAccize = N(fNTAXE1_ExclusAccize) == 1;
    // A withheld tax needs only its account, any other tax needs the expense account as well. If
    // one is lacking, Calcul goes back to 0 and no excise line is made.
    if (N(fNTAXE1_CodCont) == 0 || (!Taxa.StopajLaSursa && N(fNTAXE1_CodContChelt) == 0))
    {
        Taxa.Calcul = 0;
        return;
    }
    // The value -2 marks that CodIoArtExcl holds an account, which is then passed on in ContEx.
    if (N(fNTAXE1_OriCareTip) == -2)
        Taxa.ContEx = int64_t(N(fNTAXE1_CodIoArtExcl));
    Taxa.Valoare = GetValTaxa(Linie->Fields(fDVI1_TipLinie)->AsString(), Linie->Fields(fDVI1_PretImport)->AsFloat(),
                              Linie->Fields(fDVI1_Cant)->AsFloat(), Taxa);
}

// Only "=" lines yield an amount. For a value of 119 and a rate of 19, modes 1 and 5 extract the
// tax already inside, 19; modes 2 and 6 add on top, so 100 gives 19; mode 7 multiplies the
// quantity by a fixed sum.
double TFrmDVI::GetValTaxa(const String &TipLinie, double PretImport, double Cant, const TTaxaObj &Taxa)
{
    if (TipLinie != "=")
        return 0;
    const double v = PretImport * Cant, p = Taxa.Proc;
    double r = 0;
    if (!Taxa.StopajLaSursa)
        switch (Taxa.Calcul)
        {
        case 1:
        case 5:
            r = v * p / (p + 100);
            break;
        case 2:
        case 6:
            r = v * p / 100;
            break;
        case 7:
            r = Cant * p;
            break;
        default:
            break;
        }
    else
        switch (Taxa.Calcul)
        {
        // Withheld taxes use their own numbering: the amount per unit is mode 3 here, not 7, and
        // modes 5 to 7 give 0.
        case 1:
            r = v * p / (p + 100);
            break;
        case 2:
            r = v * p / 100;
            break;
        case 3:
            r = Cant * p;
            break;
        default:
            break;
        }
    return QlvRound(r, 2);
}

// Serves two callers: on the real customs lines the new line is made through TaxeAccizeObj, on the
// scratch table of BAccizeClick it is appended directly. aIndexLocal matters only for the scratch
// table.
void TFrmDVI::DoCalculTaxeAccize(TDataSet *aDVI1, int32_t aIndexLocal)
{
    TDVIDB *m = Modul();
    const String dvi = Trim(aDVI1->Fields(fDVI1_CodAccizeDVI)->AsString());
    int64_t codDVI = 0;
    // A customs excise code that reads as a positive number takes precedence. Empty text, other
    // text or zero falls back to the product's ordinary excise code.
    const bool vama = TryStrToInt64(dvi, codDVI) && codDVI > 0;
    TTaxaObj taxa("Accize", vama ? 8 : 3, KConst);
    taxa.Init(aDVI1->Fields(fDVI1_CodObiect)->AsLargeInt(), vama ? codDVI : aDVI1->Fields(fDVI1_CodAccize)->AsLargeInt());
    DoCalculAcciza(aDVI1, taxa);
    // a tax that does not apply (none, billed by the supplier, without its accounts) makes no excise line
    if (!TaxeAccizeObj || taxa.Calcul == 0)
        return;
    const int32_t cont = TaxeAccizeObj->ContAccizeVama();
    bool adaugat = false;
    TDataSet *linie = aDVI1;
    if (aDVI1 == m->DVI1)
    {
        // Real lines gain an excise line only during the automatic addition that sets this flag.
        // Otherwise the method leaves them as they are.
        if (inAdaugareArtAcciza)
        {
            TaxeAccizeObj->SetLinieDiscount("A", cont, GetSimbolCont(cont), true, 0);
            adaugat = true;
        }
    }
    else
    {
        aDVI1->Append();
        aDVI1->Fields(fDVI1_TipLinie)->SetAsString("A");
        aDVI1->Fields(fDVI1_DenUM)->SetAsString("%");
        aDVI1->Fields(fDVI1_ContDiscount)->SetAsLargeInt(cont);
        aDVI1->Fields(fDVI1_IndexLocal)->SetAsInteger(aIndexLocal);
        // A line without a key gets a negative one based on the record count, which keeps it apart
        // from positive keys.
        if (aDVI1->Fields(fDVI1_CodDVI1)->AsLargeInt() == 0)
            aDVI1->Fields(fDVI1_CodDVI1)->SetAsLargeInt(-(aDVI1->RecordCount() + 1));
        aDVI1->Post();
        adaugat = true;
    }
    if (!adaugat)
        return;
    // Mode 6 stores the rate as the quantity, beside the "%" unit, and mode 7 stores the computed
    // amount. Other modes leave the line as it was created. The new line must still be the current
    // record at this point.
    if (taxa.Calcul != 6 && taxa.Calcul != 7)
        return;
    Edit(linie);
    if (taxa.Calcul == 6)
        linie->Fields(fDVI1_Cant)->SetAsFloat(taxa.Proc);
    else
        linie->Fields(fDVI1_Valoare)->SetAsFloat(taxa.Valoare);
    Post(linie);
}

// Runs after a remaining product is inserted, while it is the current line. The index is a
// placeholder, as the real table does not use it.
void TFrmDVI::AfterRestDVI1Inserat()
{
    DoCalculTaxeAccize(Modul()->DVI1, -1);
}

void TFrmDVI::SetOrdineAfisareResturi(TDataSet *DataSet)
{
    if (auto *t = dynamic_cast<TMemTable *>(DataSet))
        t->SetIndexFieldNames("IndexLocal");
}

// Discount and tax lines count only when taxes are not included in the price: a product of 100 and
// a tax of 20 give 120, or 100 when included. The unfiltered clone also sums lines hidden from
// view.
double TFrmDVI::SumaColoanaValoare()
{
    TDVIDB *m = Modul();
    Post(m->DVI1);
    const bool incluse = TaxeAccizeObj && TaxeAccizeObj->TaxeIncluse();
    TMemTable c;
    c.CloneCursor(*m->DVI1, true);
    c.SetFiltered(false);
    // summed exactly: the header's total must equal the stored lines' own sum
    TBcd s;
    for (c.First(); !c.Eof(); c.Next())
        if (!LinieDiscount(c.Fields(fDVI1_TipLinie)->AsString()) || !incluse)
            s = s + TBcd::FromDouble(c.Fields(fDVI1_Valoare)->AsFloat());
    return s.ToDouble();
}

// ---- commands of the customs page ----

void TFrmDVI::TaxeComisionAccize1Click(TObject *)
{
    if (!DocumentEditat(Modul()->IntrTable) || !TaxeAccizeObj)
        return;
    // Restores SkipPretOrig however the method ends, even if a selection or calculation throws.
    struct Pret
    {
        TTaxeAccizeObj *t;
        ~Pret() { t->SkipPretOrig = false; }
    } pret{TaxeAccizeObj};
    TaxeAccizeObj->SkipPretOrig = true;
    // The choice is offered again after each accepted tax, with totals redone in between, until
    // the selection returns false.
    while (TaxeAccizeObj->SelectTipDiscount(BAddDVI1, ValidareCont, true, -1))
        TaxeAccizeObj->CalculDiscountTotal();
}

void TFrmDVI::Adaugareselectiva1Click(TObject *)
{
    if (Intr1_DVI1_Obj && Intr1_DVI1_Obj->Resturi(trAllInclusivServicii, true))
        Intr1_DVI1_Obj->InsertResturiSelectiv(BAddDVI1);
}

void TFrmDVI::Adaugtoatearticoleleramase1Click(TObject *)
{
    if (!Intr1_DVI1_Obj)
        return;
    Modul()->DVI1->SetFiltered(false);
    if (Intr1_DVI1_Obj->Resturi(trAllInclusivServicii, false))
    {
        // Lines need a header to belong to, so an empty customs table gets its record before the
        // insertion.
        if (Modul()->DVI->IsEmpty())
            Intr1_DVI1_Obj->TNIRLIVRForceNewRecord();
        Intr1_DVI1_Obj->InsertResturi();
    }
}

void TFrmDVI::AdaugautomatarticolecuaccizeDVI1Click(TObject *)
{
    TDVIDB *m = Modul();
    const double curs = m->IntrTable->Fields(fINTRARI_Curs)->AsFloat();
    // A rate of 0 or 1 is taken as not entered, since import prices are computed from it. The
    // check comes before the deletion, so the existing lines survive a refusal.
    if (curs == 0 || curs == 1)
    {
        MultiLangMsgDlg("Introdu curs in vama!", String(), mtError, taCenter, {mbOK}, mbOK, 0);
        if (RCursVama->CanFocus())
            RCursVama->SetFocus();
        return;
    }
    Stergetoateliniile1Click(this);
    struct Garda
    {
        bool &f;
        ~Garda() { f = false; }
    } garda{inAdaugareArtAcciza};
    // The flag is raised only once the old lines are gone. While it is up, each inserted product
    // can bring its excise line through AfterRestDVI1Inserat.
    inAdaugareArtAcciza = true;
    Adaugtoatearticoleleramase1Click(this);
}

void TFrmDVI::Stergeliniacurenta1Click(TObject *)
{
    TDataSet *v = Modul()->DVI1;
    if (!Intr1_DVI1_Obj || v->IsEmpty())
        return;
    // The shared line object deletes from whatever DocTable points to, so it is aimed at the
    // customs lines first.
    Intr1_DVI1_Obj->DocArtObj->DocTable = v;
    Intr1_DVI1_Obj->DocArtObj->DeleteRecord(true);
}

void TFrmDVI::Stergetoateliniile1Click(TObject *)
{
    TDataSet *v = Modul()->DVI1;
    if (!Intr1_DVI1_Obj || !v->Active())
        return;
    // The filter is removed so that hidden lines are deleted too and the empty test covers the
    // whole table.
    v->SetFiltered(false);
    Intr1_DVI1_Obj->DocArtObj->DocTable = v;
    while (!v->IsEmpty())
    {
        const int inainte = v->RecordCount();
        v->Last();
        Intr1_DVI1_Obj->DocArtObj->DeleteRecord(true);
        // If a deletion did not lower the count, for instance because it was refused, the loop
        // stops instead of running forever.
        if (v->RecordCount() >= inainte)
            break;
    }
}

// Moves the line by giving it an index above the highest: among 1, 2 and 3, moving the first gives
// it 4. The others are not renumbered. Its import price is recomputed from the current rate as
// well.
void TFrmDVI::MutaLinieLaSfarsitClick(TObject *)
{
    TDVIDB *m = Modul();
    if (!DocumentEditat(m->IntrTable) || m->DVI1->IsEmpty())
        return;
    TDataSet *v = m->DVI1;
    // The row number is remembered, not the line, so the cursor ends up on the line that moved
    // into the vacated place.
    const int rand = v->RecNo();
    int64_t ultim = 0;
    {
        TMemTable c;
        c.CloneCursor(*v, true);
        c.SetFiltered(false);
        for (c.First(); !c.Eof(); c.Next())
            ultim = std::max<int64_t>(ultim, c.Fields(fDVI1_IndexLocal)->AsLargeInt());
    }
    Edit(v);
    v->Fields(fDVI1_IndexLocal)->SetAsLargeInt(ultim + 1);
    v->Fields(fDVI1_PretImport)->SetAsFloat(m->IntrTable->Fields(fINTRARI_Curs)->AsFloat() *
                                            v->Fields(fDVI1_PretValuta)->AsFloat());
    Post(v);
    if (rand > 0 && rand <= v->RecordCount())
        v->SetRecNo(rand);
}

void TFrmDVI::btRepartClick(TObject *)
{
    TDVIDB *m = Modul();
    if (!TaxeAccizeObj || !m->DVI->Active())
        return;
    // The extra amount and the way to spread it are handed over before the recalculation, which
    // uses them from the calculator.
    TaxeAccizeObj->SetValTransport(m->DVI->Fields(fDVI_ValSuplim)->AsFloat());
    TaxeAccizeObj->SetTipDistribuire(TTipDistribTransp(m->DVI->Fields(fDVI_TipRepSuplim)->AsLargeInt()));
    TaxeAccizeObj->CalculDiscountTotal(true);
}

void TFrmDVI::Facturaretaxeaccize1Click(TObject *)
{
    TDVIDB *m = Modul();
    if (!DocumentEditat(m->IntrTable))
        return;
    AdaugaTaxeAccize(BCodFiscal->Caption(), 1, m->IntrTable->Fields(fINTRARI_Curs)->AsFloat(), m->Intrari1, DocArtObj,
                     m->IntrTable->Fields(fINTRARI_Partener)->AsLargeInt());
}

void TFrmDVI::BDiscountClick(TObject *Sender)
{
    if (DocumentEditat(Modul()->IntrTable) && DiscObj)
        DiscObj->SelectTipDiscount(dynamic_cast<TControl *>(Sender), ValidareCont, true, 255);
}

void TFrmDVI::LArtDocColumns7TitleButtonClick(TObject *)
{
    if (!DocumentEditat(Modul()->IntrTable) || !DiscObj)
        return;
    DiscObj->Multiplica_AdDim(fINTRARI1_AdDim, "adaos", "diminuare");
    DiscObj->CalculDiscountTotal();
}

void TFrmDVI::LArtDocColumns6TitleButtonClick(TObject *Sender)
{
    if (!TaxeAccizeObj)
        return;
    // The destructor leaves global mode first and recalculates after, so the total is computed
    // once in normal mode. It does so even when the inner handler returned early.
    struct Global
    {
        TTaxeAccizeObj *t;
        ~Global()
        {
            t->SetPrelucrareGlobala(false);
            t->CalculDiscountTotal();
        }
    } global{TaxeAccizeObj};
    TaxeAccizeObj->SetPrelucrareGlobala(true);
    LArtDocColumns7TitleButtonClick(Sender);
}

// Gives the next value for a click: 0 goes to 1, 1 and 2 go to 3, and 3 returns to 0. For VAT
// types other than 1, 2 and 4 the result is 0 whatever the current value.
int64_t TFrmDVI::UrmatorTVANeded(int64_t TVANeded, int64_t TipTVA)
{
    if (TipTVA != 1 && TipTVA != 2 && TipTVA != 4)
        return 0;
    return TVANeded == 0 ? 1 : TVANeded == 1 || TVANeded == 2 ? 3 : 0;
}

void TFrmDVI::LArtDVI1EditButtonClick(const String &Coloana)
{
    TDVIDB *m = Modul();
    const String c = UpperCase(Coloana);
    // Abort raises a silent exception, which stops the button's action for the account column
    // without a message.
    if (c == "CONTDISCOUNT")
        Abort();
    if (c != "TVANEDED" || m->DVI1->IsEmpty())
        return;
    TDataSet *v = m->DVI1;
    // The line is left in edit state, so the new value is not posted here.
    Edit(v);
    v->Fields(fDVI1_TVANeded)->SetAsLargeInt(
        UrmatorTVANeded(v->Fields(fDVI1_TVANeded)->AsLargeInt(), m->IntrTable->Fields(fINTRARI_TipTVA)->AsLargeInt()));
}
