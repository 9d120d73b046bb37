// The article lines engine of the document forms: totals, line recalculation, article choice and taxes.
#include "tools/QlvToolsDocArticole.h"

#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"
#include "tools/QlvToolsStari.h"
#include "tools/SelectArtObj.h"
#include "tools/SelectLimbaUMSec.h"
#include "tools/Validatori.h"

#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/MascaSerie.h"
#include "nomenclatures/NContDB.h"
#include "nomenclatures/NUmDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "framework/controls/QlvListDlg.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Controls.h"

#include <cmath>

namespace
{
double R(double x, int n)
{
    return QlvRound(x, n);
}

// Two totals stored to 7 decimals are the same when they differ by less than the last decimal's half.
bool Acelasi(double a, double b)
{
    return std::fabs(a - b) < 5e-8;
}

// The box has a single OK button and returns nothing, so a caller that must stop after the message
// has to return or cancel by itself.
void Mesaj(const String &Text, TMsgDlgType Tip)
{
    MultiLangMsgDlg(Text, "", Tip, taCenter, {mbOK}, mbOK, 0);
}

// A null data set and a missing column both give a null field, which lets the code probe for
// optional columns.
TField *DupaNume(TDataSet *d, const char *Nume)
{
    return d ? d->FindField(Nume) : nullptr;
}
// A missing column, a null value and a stored 0 all come back as 0; code that must tell them apart
// asks DupaNume for the field first.
double NrDupaNume(TDataSet *d, const char *Nume)
{
    TField *f = DupaNume(d, Nume);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}
int64_t IntDupaNume(TDataSet *d, const char *Nume)
{
    TField *f = DupaNume(d, Nume);
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

// Without the constants store or the constant itself the result is 0. The tests written as "!= 2"
// therefore treat an undefined constant as switched on.
int64_t Constanta(const String &Simbol)
{
    TKConst *k = NVLKConst(nullptr);
    TConstObj *c = k ? k->GetConstObj(Simbol, true) : nullptr;
    return c ? c->AsInteger() : 0;
}

bool ConstantaLogica(const String &Simbol)
{
    TKConst *k = NVLKConst(nullptr);
    TConstObj *c = k ? k->GetConstObj(Simbol, true) : nullptr;
    return c && c->AsBoolean();
}

// Sets the flag for a scope; cleared also when an error passes.
struct TFlag
{
    // The destructor sets false rather than the earlier value, so this guard suits flags that no
    // outer scope has already raised. Where nesting matters, the code below uses guards that keep
    // the old value.
    bool &f;
    explicit TFlag(bool &x) : f(x) { f = true; }
    ~TFlag() { f = false; }
};
} // namespace

// With AllocArticole false the article chooser stays null. SelecteazaArticole and OnSelectArt then
// return at once, while ScrieArticol creates a chooser of its own for one call.
TDocArticole::TDocArticole(bool AllocArticole)
{
    try
    {
        if (AllocArticole)
        {
            qlvdata::TraceElapsedSQL("before SelArt");
            FSelArt = new TSelectArtObj(ArtGrupAtrib() ? tavNormal : tavJoined);
            qlvdata::TraceElapsedSQL("SelArt done");
        }
        FSelUMSec = std::make_unique<TSelectUMSec>();
        FTVALuna = std::make_unique<TTVaLuna>();
        FTaxeFacturabile = std::make_unique<TQlvDBSQLTable>(nullptr);
        FTaxeFacturabile->SetConnection(Qlv32_MainSQLConnection);
        // The flag is read here as well because SetTipIO returns without reading the constant when
        // the type is already 2.
        FAutoTaxare = Constanta("AutoTaxare") != 2;
        SetTipIO(2);
        schimbSemnCantNepermis = false;
    }
    catch (...)
    {
        // The destructor does not run for an object whose constructor throws, so this raw pointer
        // must be freed here. The unique_ptr members release themselves.
        delete FSelArt;
        FSelArt = nullptr;
        throw;
    }
}

TDocArticole::~TDocArticole()
{
    // Both tables belong to someone else and are just let go; the chooser is owned and deleted.
    // That is why ScrieArticol must not leave its temporary chooser in FSelArt.
    DocTable = nullptr;
    MasterTable = nullptr;
    delete FSelArt;
}

// The value 2 makes TipLinieArticol open the account search as soon as a service article is
// chosen.
int32_t TDocArticole::ModificareCServicii() const
{
    return int32_t(Constanta("ModificareCServicii"));
}
bool TDocArticole::ArtGrupAtrib() const
{
    return ConstantaLogica("ArtGrupAtrib");
}
bool TDocArticole::ArtPeClase() const
{
    return ConstantaLogica("ArtPeClase");
}

// The sign is part of the value: SetValTot tests the absolute value 16, whereas the receipt rules
// in ScrieValoareLinie and CalculTaxa apply to -16.
void TDocArticole::SetTipDoc(int32_t Value)
{
    FTipDoc = Value;
    if (FSelArt)
        FSelArt->TipDoc = Value;
}

// Each type has its own constant for automatic taxes, and a type other than 2, 3 or 4 reads
// AutoTaxareIntr. The constant's value 2 turns the automatic taxes off; an undefined constant
// reads as 0 and leaves them on.
void TDocArticole::SetTipIO(int32_t Value)
{
    if (Value == FTipIO)
        return;
    FTipIO = Value;
    const char *simbol = Value == 4   ? "AutoTaxareOf"
                         : Value == 3 ? "AutoTaxareCmd"
                         : Value == 2 ? "AutoTaxare"
                                      : "AutoTaxareIntr";
    FAutoTaxare = Constanta(simbol) != 2;
}

// A missing lookup or an error while reading it gives an empty code, which CheckTaxeFacturabile
// takes as "do not filter the taxes by partner".
String TDocArticole::GetCodFiscal() const
{
    if (!CodFiscalLkp)
        return String();
    try
    {
        return CodFiscalLkp->Text();
    }
    catch (const Exception &)
    {
        qlvdata::TraceIgnoredError("fiscal code of the partner lookup");
        return String();
    }
}

// The type comes from the header's own TipDoc column, not from FTipDoc, so it follows the current
// header record. A header without that column gives false.
bool TDocArticole::FacturaLaAviz() const
{
    TField *f = DupaNume(MasterTable, "TipDoc");
    if (!f)
        return false;
    const int64_t t = f->AsLargeInt();
    return t == 2 || t == 9 || t == 20 || t == 26;
}

// ---- slots ----

TField *TDocArticole::Camp(int32_t pos) const
{
    // Slots are field positions that may differ between forms. A negative or too large position
    // means the form lacks that column, and the null result lets shared code skip it.
    return DocTable && pos >= 0 && pos < DocTable->FieldCount() ? DocTable->Fields(pos) : nullptr;
}

TField *TDocArticole::CampH(int32_t pos) const
{
    return MasterTable && pos >= 0 && pos < MasterTable->FieldCount() ? MasterTable->Fields(pos) : nullptr;
}

// Null and absent slots both read as 0, so callers test Camp first when absence must lead to a
// different path.
double TDocArticole::Nr(int32_t pos) const
{
    TField *f = Camp(pos);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// An absent slot is skipped silently. Otherwise the table is put into edit before the write, so
// callers need not open the line themselves.
void TDocArticole::Scrie(int32_t pos, double v)
{
    if (TField *f = Camp(pos))
    {
        TryToEdit(DocTable);
        f->SetAsBCD(TBcd::FromDouble(v));
    }
}

// ---- totals ----

bool TDocArticole::HeaderDeschis() const
{
    // RecalculValoriDoc lets a header that is not a master table count as open too, but the data
    // set must still be in one of the three editing states.
    if (!MasterTable || !(dynamic_cast<TQlvDBMasterTable *>(MasterTable) || RecalculValoriDoc))
        return false;
    const TDataSetState s = MasterTable->State();
    return s == dsEdit || s == dsInsert || s == dsSetKey;
}

// Regula: 2 written with an edit of its own when it differs, 3 only while the header is open, 4 into a detail or
// query header that has a record.
void TDocArticole::ScrieTotal(int32_t pos, double v, int Regula)
{
    // While FEditabil is false nothing reaches the header, which is how MasterRecordChange loads
    // totals without writing them back. With an open header the rule number does not matter: the
    // value goes into the pending edit and is not posted here, so the user's unsaved changes stay
    // under the user's control.
    TField *f = CampH(pos);
    if (!FEditabil || !f)
        return;
    if (HeaderDeschis())
    {
        f->SetAsBCD(TBcd::FromDouble(v));
        return;
    }
    if (Regula == 2)
    {
        // Skipping an equal value avoids an edit and a post of the header for a total that has not
        // moved.
        if (!f->IsNull() && Acelasi(f->AsFloat(), v))
            return;
        TryToEdit(MasterTable);
        f->SetAsBCD(TBcd::FromDouble(v));
        TryToPost(MasterTable);
    }
    else if (Regula == 4 &&
             (dynamic_cast<TQlvDBDetailTable *>(MasterTable) || dynamic_cast<TQlvDBSQLTable *>(MasterTable)) &&
             MasterTable->RecordCount() > 0)
    {
        TryToEdit(MasterTable);
        f->SetAsBCD(TBcd::FromDouble(v));
        TryToPost(MasterTable);
    }
}

String TDocArticole::Cifra(double v, bool Masca) const
{
    const String s = FormatFloat("#,##0.00", R(v, 2));
    return Masca ? MakeBlind(s) : s;
}

void TDocArticole::Arata(TQlvPaintedPanel *p, double v, bool Masca) const
{
    if (p)
        p->SetCaption(Cifra(v, Masca));
}

// The total is kept to 7 decimals and only the panel works with 2. Blind panels get the plain
// value since the digits are masked anyway. FTVATot enters two of the formulas, so it must be
// current before this call.
void TDocArticole::SetValTot(double V)
{
    FValTot = R(V, 7);
    if (PanelValoare)
    {
        double arata;
        if (Blind)
            arata = FValTot;
        else if (FacturaLaAviz())
            arata = R(FValTot + FTVATot, 2) - R(FTVATot, 2);
        else if (std::abs(FTipDoc) == 16)
            arata = R(FValTot, 2);
        else if (TVAInclus)
            arata = R(FValTot - FTVATot, 2) + R(FTVATot, 2);
        else
            arata = R(FValTot, 2);
        Arata(PanelValoare, arata, Blind);
    }
    // When the lines already include VAT it must not be added again: 119 stays 119, while 100 with
    // VAT 19 becomes 119.
    SetValDoc(TVAInclus ? R(FValTot, 5) : R(FValTot + FTVATot, 5));
}

// The new VAT is stored first, then SetValTot is called with the unchanged value, because the
// value panel and the document total both depend on the VAT.
void TDocArticole::SetTVATot(double V)
{
    FTVATot = R(V, 7);
    SetValTot(FValTot);
    Arata(PanelTVA, FTVATot, Blind);
    ScrieTotal(fld_TVADoc, FTVATot, 2);
    SetValDoc(TVAInclus ? R(FValTot, 5) : R(FValTot + FTVATot, 5));
}

// Rule 2 lets the discount reach a header that is not being edited, through an edit and post of
// its own.
void TDocArticole::SetValDiscount(double V)
{
    FValDiscount = R(V, 7);
    Arata(PanelValDiscount, FValDiscount, false);
    ScrieTotal(fld_ValDiscount, FValDiscount, 2);
}

// Rule 3 writes the header just while it is open. With a closed header the new figure lives in the
// member and the panel.
void TDocArticole::SetTVADiscount(double V)
{
    FTVADiscount = R(V, 7);
    Arata(PanelTVADiscount, FTVADiscount, false);
    ScrieTotal(fld_TVADiscount, FTVADiscount, 3);
}

// Outside FacturaLaAviz the panel shows the net part and the VAT rounded separately, so it equals
// the sum a reader gets from two rounded amounts. For 11.908 with VAT 1.904 that is 10.00 + 1.90 =
// 11.90, while the other branch shows 11.91.
void TDocArticole::SetValDoc(double V)
{
    FValDoc = R(V, 7);
    const double arata = FacturaLaAviz() ? R(FValDoc, 2) : R(FValDoc - FTVATot, 2) + R(FTVATot, 2);
    Arata(PanelValDoc, arata, Blind);
    Arata(AsocPanelValDoc, arata, Blind);
    // The second panel multiplies the amount already rounded for display by the header's rate, not
    // the 7-decimal total.
    if (PanelValDocV)
        if (TField *curs = CampH(fld_Curs))
            PanelValDocV->SetCaption("=" + Cifra(arata * curs->AsFloat(), false) + " lei");
    ScrieTotal(fld_ValDoc, FValDoc, 4);
}

// Loads the totals of the header record that has become current. Writing is switched off
// meanwhile, because the setters would otherwise edit and post the record they are being filled
// from; the guard puts the former setting back on the early return and on errors too.
void TDocArticole::MasterRecordChange()
{
    const bool editabil = FEditabil;
    FEditabil = false;
    struct TRestaurare
    {
        bool &f;
        bool v;
        ~TRestaurare() { f = v; }
    } restaurare{FEditabil, editabil};
    if (!MasterTable || !MasterTable->Active())
        return;
    LastMascaNextSerie = 0;
    auto h = [this](int32_t pos)
    {
        TField *f = CampH(pos);
        return f && !f->IsNull() ? f->AsFloat() : 0.0;
    };
    if (CampH(fld_ValDoc))
        SetValTot(h(fld_ValDoc));
    if (CampH(fld_TVADoc))
    {
        // The header stores the total with VAT, so the VAT is taken off unless the lines include
        // it. For 119 with VAT 19 the value goes from 119 to 100, and SetTVATot then brings the
        // document total back to 119.
        if (!TVAInclus)
            SetValTot(FValTot - h(fld_TVADoc));
        SetTVATot(h(fld_TVADoc));
    }
    if (CampH(fld_ValDiscount))
        SetValDiscount(h(fld_ValDiscount));
    if (CampH(fld_TVADiscount))
        SetTVADiscount(h(fld_TVADiscount));
}

// Remembers the current line's figures as the "old" ones. The change methods move the document
// totals by new minus old, so this has to run whenever another line becomes current; otherwise the
// difference would be taken against a different line. A missing quantity reads as 0, and the other
// missing slots leave their old figures alone.
void TDocArticole::DetailRecordChange()
{
    if (!DocTable || !DocTable->Active())
        return;
    if (Camp(fld_Paritate))
        FOldParitate = Nr(fld_Paritate);
    FOldCant = OldCant = Nr(fld_Cant);
    if (Camp(fld_Valoare))
        FOldValoare = Nr(fld_Valoare);
    if (Camp(fld_TVA))
        fOLDTVA = OldTVA = Nr(fld_TVA);
    if (Camp(fld_ProcDisc))
        FOldProcDisc = OldProcDisc = Nr(fld_ProcDisc);
    if (Camp(fld_Pret))
        OldPU = Nr(fld_Pret);
}

// Takes the line's share out of the running totals. With ForceDelete false the row itself stays
// and just the totals are reduced.
void TDocArticole::DeleteRecord(bool ForceDelete)
{
    if (!DocTable)
        return;
    if (BeforeLineDeleted)
        BeforeLineDeleted(DocTable);
    bool afecteaza = true;
    if (CheckLiniaAfecteazaValDoc)
        CheckLiniaAfecteazaValDoc(DocTable, afecteaza);
    // A pending edit is posted first, so the figures read below are those of the stored line. The
    // table is then tested for being empty.
    TryToPost(DocTable);
    if (DocTable->IsEmpty())
        return;
    // The figures are read before Delete, since afterwards another record is current. The
    // percentage carries its sign: a value of 200 at -10 gives a discount of -20 and counts 180 in
    // the total, and the two subtractions below, -20 and 200, remove exactly 180.
    const double p = Camp(fld_ProcDisc) ? Nr(fld_ProcDisc) : 0;
    const double v = Nr(fld_Valoare), dv = R(v * p / 100, 7);
    const double t = Nr(fld_TVA), dt = R(t * p / 100, 7);
    if (ForceDelete)
        DocTable->Delete();
    if (Camp(fld_Valoare))
    {
        if (fld_ValDiscount >= 0)
        {
            // The discount total moves even for a line that the callback excludes from the
            // document value; the value total does not.
            SetValDiscount(FValDiscount - dv);
            if (afecteaza)
                SetValTot(FValTot - dv);
        }
        if (afecteaza)
            SetValTot(FValTot - v);
    }
    if (Camp(fld_TVA))
    {
        if (fld_TVADiscount >= 0)
        {
            SetTVADiscount(FTVADiscount - dt);
            SetTVATot(FTVATot - dt);
        }
        SetTVATot(FTVATot - t);
    }
}

// Records whether the document has stock lines, marked "=", with a non-negative quantity and with
// a negative one. Both flags may be true at once, and they stay set for later readers.
bool TDocArticole::GetArticoleDeStoc()
{
    ArtStocNegru = ArtStocRosu = false;
    TField *tip = Camp(fld_TipLinie), *cant = Camp(fld_Cant);
    if (!DocTable || !tip || !cant)
        return false;
    TryToPost(DocTable);
    // The filters are applied to a cloned cursor, so the lines on screen are neither hidden nor
    // moved. The post above makes a line still being edited visible to the clone.
    TMemTable clona(nullptr);
    clona.CloneCursor(*DocTable);
    clona.SetCachedUpdates(true);
    const String t = tip->FieldName(), c = cant->FieldName();
    // A line whose quantity is still null counts with the non-negative ones.
    clona.SetFilter("(" + t + "= '=') and ((" + c + " >= 0)or(" + c + " is null ))");
    clona.SetFiltered(true);
    ArtStocNegru = !clona.IsEmpty();
    clona.SetFilter("(" + t + "= '=') and (" + c + " < 0) and (" + c + " is not null )");
    ArtStocRosu = !clona.IsEmpty();
    return ArtStocNegru || ArtStocRosu;
}

// ---- line recalculation ----

void TDocArticole::DetailDataChange(TField *Field)
{
    // Sends a changed field to the method for its slot and ignores the other columns.
    if (!Field || !DocTable)
        return;
    const int32_t i = Field->Index();
    // The test for a negative index matters because absent slots are negative too: a field with
    // index -1 would otherwise match a slot set to -1.
    if (i < 0 ||
        (i != fld_Cant && i != fld_Pret && i != fld_Valoare && i != fld_Paritate && i != fld_TVA && i != fld_ProcDisc))
        return;
    const double v = Field->IsNull() ? 0 : Field->AsFloat();
    if (i == fld_Cant)
    {
        CantChanged(v);
        if (SchimbSemnCant && schimbSemnCantNepermis)
        {
            Mesaj("Modificarea cantitatii cu schimbare semnului nu este posibila! # NIR blocat (Stadiu WMS = "
                  "finalizat)",
                  mtInformation);
            // CantChanged returned early in this case without touching FOldCant, so it still holds
            // the quantity to put back.
            Field->SetAsBCD(TBcd::FromDouble(FOldCant));
        }
    }
    else if (i == fld_Pret)
        PretChanged(v);
    else if (i == fld_Valoare)
        ValoareChanged(v);
    else if (i == fld_Paritate)
        ParitateChanged(v);
    else if (i == fld_TVA)
        TVAChanged(v);
    else if (i == fld_ProcDisc)
        ProcDiscChanged(v);
}

void TDocArticole::CantChanged(double Cant)
{
    // Zero counts as positive. Going from -5 to 0 is a change of sign, from 0 to 5 is not, and
    // from 0 to -1 is.
    SchimbSemnCant = (Cant >= 0 && FOldCant < 0) || (Cant < 0 && FOldCant >= 0);
    if (SchimbSemnCant && schimbSemnCantNepermis)
        return;
    SchimbInNegru = SchimbSemnCant && Cant >= 0;
    SchimbInRosu = SchimbSemnCant && Cant < 0;
    // The supplement grows in proportion to the quantity: 4 on a quantity of 10 becomes 6 on 15. A
    // former quantity of 0 gives no ratio, so the supplement becomes 0. This must come before
    // FOldCant is replaced.
    if (Camp(fld_Supliment))
        Scrie(fld_Supliment, FOldCant != 0 ? Cant * Nr(fld_Supliment) / FOldCant : 0);
    FOldCant = Cant;
    if (!Camp(fld_Valoare) || !Camp(fld_Pret))
        return;
    double valoare = Nr(fld_Pret) * Cant;
    ScrieValoareLinie(valoare);
}

// A tax line's own rounding, the receipt screens' value, the write and the electronic-invoice rounding.
void TDocArticole::ScrieValoareLinie(double Valoare)
{
    TField *rot = Camp(fld_RotValtaxa), *taxa = Camp(fld_Taxa);
    // The stored rounding is the number of decimals plus one, which leaves 0 free for "no
    // rounding": 3 rounds to 2 decimals and 1 to whole units.
    if (rot && taxa && taxa->AsInteger() == 1 && rot->AsInteger() > 0)
        Valoare = R(Valoare, rot->AsInteger() - 1);
    if (FTipDoc == -16 && !isInterfataComandaRetail && DocTable->FieldCount() > 8)
    {
        // the receipt screens: shelf price with VAT at 4, quantity at 6, discount percentage at 8
        const double proc = DocTable->Fields(8)->AsFloat();
        if (proc != 0)
        {
            // The value passed in is dropped here and rebuilt from the shelf price. At 9.99 for a
            // quantity of 3 with 10 percent, the gross is 29.97, the discount 2.997 rounds to 3.00
            // and the value is 26.97. Taking the absolute value makes the sign of the percentage
            // irrelevant.
            const double brut = R(R(DocTable->Fields(4)->AsFloat(), 2) * DocTable->Fields(6)->AsFloat(), 2);
            const double disc = std::fabs(R(brut * proc / 100, 2));
            Valoare = R(brut - disc, 2);
        }
        else
            Valoare = R(Valoare, 2);
    }
    Scrie(fld_Valoare, Valoare);
    // The second write rounds what the field holds after the first one.
    if (RotunjireEFACT)
        Scrie(fld_Valoare, R(Nr(fld_Valoare), 2));
}

// Sets just the line value; the totals, the discount and the VAT that hang on it are the work of
// ValoareChanged.
void TDocArticole::PretChanged(double Pret)
{
    TryToEdit(DocTable);
    if (!Camp(fld_Valoare))
        return;
    ScrieValoareLinie(R(Nr(fld_Cant) * Pret, 7));
}

// Moves the totals by the difference from the remembered value instead of adding up all lines,
// then works out the line's VAT again.
void TDocArticole::ValoareChanged(double Valoare)
{
    bool afecteaza = true;
    if (CheckLiniaAfecteazaValDoc)
        CheckLiniaAfecteazaValDoc(DocTable, afecteaza);
    if (afecteaza)
        SetValTot(FValTot - FOldValoare + Valoare);
    if (Camp(fld_ProcDisc))
    {
        // The discount's share moves in the same way. When a line at -10 percent goes from 100 to
        // 150, the total gains 50 above and then loses 5 here, as the discount goes from -10 to
        // -15.
        const double p = Nr(fld_ProcDisc);
        const double vechi = R(FOldValoare * p / 100, 7), nou = R(Valoare * p / 100, 7);
        SetValTot(FValTot - vechi + nou);
        if (fld_ValDiscount >= 0)
            SetValDiscount(FValDiscount - vechi + nou);
    }
    // Once the new value is remembered, another call with the same value leaves the totals alone
    // and just recomputes the VAT. OnSelectArt relies on this after changing the rate.
    FOldValoare = Valoare;
    if (!Camp(fld_ProcTVA) || !Camp(fld_TVA))
        return;
    const double proc = Nr(fld_ProcTVA);
    // A negative rate means that the article has no VAT rate for the working month. The value
    // totals have already moved by now; the VAT field keeps what it had.
    if (proc < 0)
    {
        Mesaj("Acest articol nu are definit TVA-ul in luna de lucru !!", mtError);
        return;
    }
    TryToEdit(DocTable);
    double tva = 0;
    // The cases are tried in order of precedence: no VAT at all, VAT on the margin, the form's own
    // calculation, then the plain rate. A non-zero ProcTVAOSS replaces the article's rate in the
    // last two.
    if (TVANull)
        tva = 0;
    else if (TVALaMarja && CalculeazaTVAMarja)
        CalculeazaTVAMarja(tva);
    else if (CalculeazaTVA)
    {
        const double baza = TVALaPretOrig ? Nr(fld_Pret3) * Nr(fld_Cant) : Nr(fld_Valoare);
        CalculeazaTVA(baza, ProcTVAOSS != 0 ? ProcTVAOSS : proc, tva);
    }
    else
    {
        const double cota = (ProcTVAOSS != 0 ? ProcTVAOSS : proc) / 100;
        TField *imp = Camp(fld_Impozabil);
        // The value 3 in the Impozabil slot forces zero VAT in this branch. Otherwise 200 at a
        // rate of 19 gives 38.
        tva = imp && imp->AsInteger() == 3 ? 0 : Nr(fld_Valoare) * cota;
    }
    Scrie(fld_TVA, tva);
    if (RotunjireEFACT)
        Scrie(fld_TVA, R(Nr(fld_TVA), 2));
}

// Uses the same scheme as ValoareChanged: the VAT total moves by new minus old, then by the change
// in the discount's share. The old VAT is replaced last because both steps need it.
void TDocArticole::TVAChanged(double Valoare)
{
    SetTVATot(R(FTVATot - fOLDTVA + Valoare, 7));
    if (Camp(fld_ProcDisc))
    {
        const double p = Nr(fld_ProcDisc);
        const double vechi = R(fOLDTVA * p / 100, 7), nou = R(Valoare * p / 100, 7);
        SetTVATot(R(FTVATot - vechi + nou, 7));
        if (fld_TVADiscount >= 0)
            SetTVADiscount(R(FTVADiscount - vechi + nou, 7));
    }
    fOLDTVA = Valoare;
}

void TDocArticole::ParitateChanged(double Parit)
{
    // The guard acts at the end of the outermost call alone: it raises AfterParitateChanged and
    // clears the flag. A nested call finds the flag already set and does neither. The event also
    // follows a rejected parity.
    struct TSfarsit
    {
        TDocArticole &e;
        bool vechi;
        ~TSfarsit()
        {
            if (!vechi)
            {
                if (e.AfterParitateChanged)
                    e.AfterParitateChanged(&e);
                e.FINParitateChanged = false;
            }
        }
    } sfarsit{*this, FINParitateChanged};
    // The guard above has to copy the flag before it is raised here, or the outermost call would
    // take itself for a nested one.
    FINParitateChanged = true;
    const double vechi = FOldParitate;
    if (Parit <= 0)
    {
        // A parity of 0 would zero the prices and divide the quantities by zero; the line keeps its parity.
        Mesaj("Paritatea trebuie sa fie mai mare decat 0 !", mtError);
        // When there is no earlier positive parity to return to, the line falls back to 1.
        const double pastrata = vechi > 0 ? vechi : 1;
        FOldParitate = pastrata;
        Scrie(fld_Paritate, pastrata);
        return;
    }
    // Prices are multiplied by new/old and quantities by old/new, so the line value is preserved.
    // From parity 1 to 12, a price of 2 becomes 24 and a quantity of 24 becomes 2, which is 48
    // both ways. With no old parity, the first one is merely remembered.
    if (vechi != 0 && !Acelasi(Parit, vechi))
    {
        for (int32_t p : {fld_Pret, fld_Pret2, fld_Pret3, fld_Pret4})
            if (Camp(p))
                Scrie(p, Nr(p) * Parit / vechi);
        for (int32_t c : {fld_Cant, fld_Cant2, fld_Cant3, fld_Cant4, fld_Cant5, fld_Cant6, fld_Cant8})
            if (Camp(c))
                Scrie(c, Nr(c) * vechi / Parit);
    }
    FOldParitate = Parit;
}

// Takes the old discount out of the totals and puts the new one in, for the value and then for the
// VAT. On a value of 200, going from -5 to -10 removes -10 and adds -20, so the total falls by 10.
void TDocArticole::ProcDiscChanged(double ProcDisc)
{
    if (Camp(fld_Valoare))
    {
        const double v = Nr(fld_Valoare);
        const double vechi = R(v * FOldProcDisc / 100, 7), nou = R(v * ProcDisc / 100, 7);
        SetValTot(FValTot - vechi);
        SetValTot(FValTot + nou);
        if (fld_ValDiscount >= 0)
        {
            SetValDiscount(FValDiscount - vechi);
            SetValDiscount(FValDiscount + nou);
        }
    }
    if (Camp(fld_TVA))
    {
        const double t = Nr(fld_TVA);
        const double vechi = R(t * FOldProcDisc / 100, 7), nou = R(t * ProcDisc / 100, 7);
        SetTVATot(FTVATot - vechi);
        SetTVATot(FTVATot + nou);
        if (fld_TVADiscount >= 0)
        {
            SetTVADiscount(FTVADiscount - vechi);
            SetTVADiscount(FTVADiscount + nou);
        }
    }
    // Replaced last, since both the value part and the VAT part above need the former percentage.
    FOldProcDisc = ProcDisc;
}

// ---- article choice ----

void TDocArticole::SelecteazaArticole(TControl *Sender, bool MultipleSelect)
{
    // Opens the chooser, and each article picked there arrives through OnSelectArt. In single mode
    // the search starts from the article already on the line.
    if (!FSelArt || !DocTable)
        return;
    TFlag selectie(inSelectieArticole);
    SelectareMultipla = MultipleSelect;
    if (ArticoleDB && FSelArt->CodPart != 0)
        ArticoleDB->CodPart = FSelArt->CodPart;
    if (!MultipleSelect && Camp(fld_Obiect) && Nr(fld_Obiect) != 0)
    {
        const int64_t obiect = int64_t(Nr(fld_Obiect));
        FSelArt->FCurrentObj = obiect;
        // The article and class positions are refreshed just when the chooser already had one; a
        // zero is left as it is.
        if (FSelArt->FCurrentArt != 0)
            FSelArt->FCurrentArt = GetArtOfObject(obiect);
        if (FSelArt->FCurrentClasa != 0)
            FSelArt->FCurrentClasa = GetClasaOfArt(FSelArt->FCurrentArt);
    }
    FSelArt->Execute(QChar(13), Sender, ArtPeClase(), MultipleSelect, [this](TDataSet *d) { OnSelectArt(d); });
    // A line that was inserted for this choice and still has no article is dropped, so cancelling
    // the chooser leaves no empty line behind.
    if (Camp(fld_Obiect) && Nr(fld_Obiect) == 0 && DocTable->State() == dsInsert)
        DocTable->Cancel();
}

// Checks the article before the line is touched, so a refusal here needs no undo. The rate is
// handed back for OnSelectArt to write later.
bool TDocArticole::ArticolValid(TDataSet *DataSet, double &ProcTVA)
{
    ProcTVA = 0;
    if (FSelArt->FCodArticol < 1)
        return false;
    ProcTVA = NrDupaNume(DataSet, "ProcTVA");
    if (ProcTVA == -1)
    {
        Mesaj("Acest articol nu are definit TVA-ul in luna de lucru !!", mtError);
        return false;
    }
    // With the constant set to 1, document type 8 refuses articles of type 0 that are not the
    // firm's own product but serve as production material. Missing columns read as 0 and so count
    // as "not own product" and "type 0".
    if (Constanta("BlockCFManuale") == 1 && FTipDoc == 8 && IntDupaNume(DataSet, "ProdusPropriu") == 0 &&
        IntDupaNume(DataSet, "TipArticol") == 0 && IsMatForProd(FSelArt->FCodObiect))
    {
        Mesaj("Material !##Preluare blocata !", mtError);
        return false;
    }
    return true;
}

// Fills the line from the chosen article. The chooser calls it for every pick and ScrieArticol
// calls it with its own query, so columns are looked up by name and may be absent. The steps run
// from the checks to the article, units and codes, then the VAT, the line kind and finally the
// taxes.
void TDocArticole::OnSelectArt(TDataSet *DataSet)
{
    if (!FSelArt || !DocTable || !DataSet)
        return;
    double procTVA = 0;
    if (!ArticolValid(DataSet, procTVA))
        return;
    if (SelectareMultipla)
        DocTable->Append();
    else
        TryToEdit(DocTable);
    // The line is already in insert or edit when these checks run, so a refusal must cancel it: an
    // appended line vanishes and an existing one gets its former contents back.
    auto renunta = [this](const String &Text)
    {
        Mesaj(Text, mtWarning);
        DocTable->Cancel();
    };
    if (FSelArt->ValidareBlocate && FSelArt->ObiectBlocat)
        return renunta("Articol blocat !");
    const int64_t clasa = IntDupaNume(DataSet, "Clasa");
    TKConst *k = NVLKConst(nullptr);
    // The class list restricts the choice only when it is open and has rows. An article without a
    // class passes.
    if (clasa != 0 && k && k->ClaseADedicate && k->ClaseADedicate->Active() && !k->ClaseADedicate->IsEmpty() &&
        !k->ClaseADedicate->Locate("CodClaseA", Variant(static_cast<long long>(clasa))))
        return renunta("Nu ai acces la aceasta clasa de articole");
    if (FSelArt->ValidareObiectGeneric && EsteObiectGeneric(FSelArt->FCodObiect))
        return renunta("Nu poti selecta obiecte generice");
    bool poate = true;
    if (BeforeArtSelected)
        BeforeArtSelected(DataSet, poate);
    if (!poate)
    {
        // After the form's refusal, a new line is cancelled and an existing line without an
        // article is removed, with Post first to close its pending edit. A line that already has
        // an article is kept.
        if (DocTable->State() == dsInsert)
            DocTable->Cancel();
        else if (Nr(fld_Obiect) == 0)
        {
            DocTable->Post();
            DocTable->Delete();
        }
        return;
    }
    const int64_t obiect = FSelArt->FCodObiect;
    // This has to be compared before the new code is written below. Filling an empty line does not
    // count as a change of article.
    SchimbareCodObiect = Nr(fld_Obiect) != 0 && int64_t(Nr(fld_Obiect)) != obiect;
    if (TField *f = Camp(fld_Obiect))
        f->SetAsLargeInt(obiect);
    String den = FSelArt->FDenArticol;
    // Puts a code before the name: with external code "A1", link " - " and name "Surub", case 2
    // gives "A1 - Surub". Other values leave the name plain.
    switch (FSelArt->TipPrefixDenObiect)
    {
    case 2:
        den = FSelArt->CodExtern + FSelArt->LinkPrefix + den;
        break;
    case 3:
        den = FSelArt->CodIntern + FSelArt->LinkPrefix + den;
        break;
    case 4:
        den = FSelArt->CodExternArt + FSelArt->LinkPrefix + den;
        break;
    default:
        break;
    }
    if (TField *f = Camp(fld_DenObiect))
        f->SetAsString(den);
    qlvdata::TraceMsg("Articol ales", den);
    auto intreg = [this](int32_t pos, int64_t v)
    {
        if (TField *f = Camp(pos))
            f->SetAsLargeInt(v);
    };
    intreg(fld_ZilePlata, FSelArt->FZilePlata);
    intreg(fld_TipPretMax, FSelArt->FTipPretMax);
    Scrie(fld_PretMax, FSelArt->FPretMax);
    if (Camp(fld_CoefUM_Cantar))
    {
        int32_t tip = 0;
        double coef = 0;
        if (FSelArt->FCantaribil)
            GetTipUM(FSelArt->FUMPrincipala, tip, coef);
        // Writing 0 for articles that are not weighed, or whose unit is not of type 1, clears the
        // coefficient left by the line's former article.
        Scrie(fld_CoefUM_Cantar, FSelArt->FCantaribil && tip == 1 ? coef : 0);
    }
    Scrie(fld_ProcAdaos, FSelArt->FProcAdaosNir);
    UnitatiArticol();
    // A code whose column is missing from the data set is written as 0, so nothing remains from
    // the article chosen before. ScrieArticol's query, for one, supplies just CodTVA among these.
    intreg(fld_CodTVA, IntDupaNume(DataSet, "CodTVA"));
    intreg(fld_CodAccize, IntDupaNume(DataSet, "CodAccize"));
    intreg(fld_CodAccizeDVI, IntDupaNume(DataSet, "CodAccizeDVI"));
    intreg(fld_CodTaxa1, IntDupaNume(DataSet, "CodTaxa1"));
    intreg(fld_CodTaxa2, IntDupaNume(DataSet, "CodTaxa2"));
    intreg(fld_CodClasa, clasa);
    if (Camp(fld_CodClasa) && Camp(fld_DenClasa))
        Camp(fld_DenClasa)
            ->SetAsString(
                GetDenumire(clasa, "CODCLASEA", Constanta("AfiseazaSimbol") == 2 ? "SIMBOL" : "DEN_CLASEA", "NCLASEA"));
    const std::pair<int32_t, const char *> texte[] = {
        {fld_CodExtern, "CodExtern"},        {fld_CodIntern, "CodIntern"},   {fld_CodGrupa, "CodGrupa"},
        {fld_CodVamal, "CodVamal"},          {fld_Producator, "Producator"}, {fld_ClasaArticol, "ClasaArticol"},
        {fld_CodAnalizaNod, "CodAnalizaNod"}};
    // Unlike the codes above, these are copied only when the source has the column; otherwise the
    // line keeps its own content.
    for (const auto &[pos, nume] : texte)
        if (TField *s = DupaNume(DataSet, nume))
            if (TField *f = Camp(pos))
                f->SetValue(s->Value());
    if (DupaNume(DataSet, "PRETVANZARE") && Camp(fld_PretVanzLei))
        Scrie(fld_PretVanzLei, NrDupaNume(DataSet, "PRETVANZARE"));
    if (Camp(fld_ProcTVA))
        Scrie(fld_ProcTVA, procTVA);
    // Called directly because a new article may bring another VAT rate while the value stays the
    // same. The rate has to be on the line already, since ValoareChanged reads it from there.
    if (Camp(fld_Valoare))
        ValoareChanged(Nr(fld_Valoare));
    if (Camp(fld_TipLinie))
        TipLinieArticol(DataSet);
    if (AfterArtSelected)
        AfterArtSelected(DataSet);
    // This comes last because the tax lines it appends take the current record away from the
    // article's line.
    CheckTaxeFacturabile(false);
}

// Picks the line's unit from the article's default unit, the one preferred for the partner or else
// for the partner's class, and the packaging unit.
void TDocArticole::UnitatiArticol()
{
    int64_t u0 = 0;
    String denU0;
    GetInfoUMImplicita(FSelArt->FUMPrincipala, u0, denU0);
    int64_t p = 0, pc = 0;
    if (FSelArt->CodPart != 0)
        GetUMPreferata(FSelArt->FCodObiect, FSelArt->CodPart, p, pc);
    else if (FSelArt->ClasaPart != 0)
        GetUMPreferataClasa(FSelArt->FCodObiect, FSelArt->ClasaPart, p, pc);
    TKConst *k = NVLKConst(nullptr);
    const bool corelate = k && UMCorelate(k);
    // With correlated units in use and AlwaysUMCorelata set, the correlated unit takes the place
    // of the preferred one, provided there is one.
    FSelArt->FUMPreferata = corelate && AlwaysUMCorelata && pc >= 1 ? pc : p;
    FSelArt->FUMCorelata = pc;
    int64_t d = u0;
    // The first non-zero unit wins, in the order preferred, packaging, default. AlwaysUMPrincipala
    // skips the first two.
    if (!AlwaysUMPrincipala)
        d = FSelArt->FUMPreferata != 0 ? FSelArt->FUMPreferata : FSelArt->FUMAmbalare != 0 ? FSelArt->FUMAmbalare : u0;
    if (FSelArt->FUMCorelata == 0)
        FSelArt->FUMCorelata = d;
    String denD = denU0;
    double paritate = 1;
    // The default unit is the reference with parity 1, so name and parity are looked up just for a
    // different unit.
    if (d != u0)
        GetInfoUMSec(d, denD, paritate);
    if (TField *f = Camp(fld_UMSec))
        f->SetAsLargeInt(d);
    if (TField *f = Camp(fld_DenUM))
        f->SetAsString(denD);
    if (Camp(fld_Paritate))
        Scrie(fld_Paritate, d != u0 ? paritate : 1);
    if (corelate && Camp(fld_UMCorel) && Camp(fld_DenUMCorel))
    {
        const int64_t c = FSelArt->FUMCorelata;
        String denC = denD;
        if (c != d)
        {
            double pr = 0;
            GetInfoUMSec(c, denC, pr);
        }
        Camp(fld_UMCorel)->SetAsLargeInt(c);
        Camp(fld_DenUMCorel)->SetAsString(denC);
    }
}

// Types 0 and 2 become stock lines marked "=" and lose the service account; other types become
// service lines.
void TDocArticole::TipLinieArticol(TDataSet *DataSet)
{
    const int64_t tip = IntDupaNume(DataSet, "TipArticol");
    TField *kind = Camp(fld_TipLinie);
    if (tip == 0 || tip == 2)
    {
        // The former kind is read before it is overwritten, to note that a service line is turning
        // into a stock line.
        SchimbServiciuInArtStoc = kind->AsString() == "S";
        kind->SetAsString("=");
        if (TField *f = Camp(fld_ContServ))
            f->SetAsLargeInt(0);
        if (TField *f = Camp(fld_SimbolContServ))
            f->SetAsString(String());
        if (TField *f = DupaNume(DocTable, "GestAct"))
            f->SetAsLargeInt(0);
        return;
    }
    const int64_t cont = IntDupaNume(DataSet, "ContServiciu");
    if (Camp(fld_ContServ) && Camp(fld_SimbolContServ))
    {
        bool poate = true;
        // The second argument tells the form who proposes the account: true for the article's own,
        // false for one picked by the user further down.
        if (BeforeSelectContServ)
            BeforeSelectContServ(cont, true, poate);
        if (poate)
        {
            Camp(fld_ContServ)->SetAsLargeInt(cont);
            Camp(fld_SimbolContServ)->SetAsString("(" + GetSimbolCont(cont) + ")");
        }
    }
    QChar litera('S');
    // The form may replace the letter. Anything but S ends the work here, without the account
    // search.
    if (OnGetTipLinieServiciu)
        OnGetTipLinieServiciu(cont, litera);
    kind->SetAsString(String(litera));
    if (litera != QChar('S') || ModificareCServicii() != 2 || !ValidSelCont || !ValidSelCont->Props)
        return;
    // the user picks the service's account at once, through the validator's own checks
    TQlvDBDataViewProps *p = ValidSelCont->Props;
    // The validator's handler is swapped for the length of the search and restored on leaving the
    // method, even after an error. The replacement therefore works just for choices made while
    // ShowSearch is running.
    const TOnChooseEvent validare = p->OnChoose;
    struct TRevine
    {
        TQlvDBDataViewProps *p;
        TOnChooseEvent v;
        ~TRevine() { p->OnChoose = v; }
    } revine{p, validare};
    p->OnChoose = [this, validare](QChar &Key, TDataSet *d, bool &CanChoose)
    {
        // The validator's own check runs first, and a refusal there leaves the line untouched. The
        // form can then object as well, which also keeps the former account.
        if (validare)
            validare(Key, d, CanChoose);
        if (!CanChoose)
            return;
        const int64_t cod = IntDupaNume(d, "CodCont");
        bool poate = true;
        if (BeforeSelectContServ)
            BeforeSelectContServ(cod, false, poate);
        if (!poate)
            return;
        TryToEdit(DocTable);
        if (TField *f = Camp(fld_ContServ))
            f->SetAsLargeInt(cod);
        if (TField *f = Camp(fld_SimbolContServ))
            f->SetAsString("(" + (DupaNume(d, "Simbol") ? d->FieldByName("Simbol")->AsString() : String()) + ")");
    };
    QChar tasta(13);
    p->ShowSearch(tasta, FSelArt->FControl, 0, int64_t(Nr(fld_ContServ)), 0);
}

// Puts an article on the line without showing the chooser: the object code is looked up in the
// database, the chooser's fields are filled as if the user had picked it, and OnSelectArt does the
// rest. An unknown object changes nothing.
void TDocArticole::ScrieArticol(TDataSet *Ales, bool LinieNoua)
{
    if (!DocTable || !Ales)
        return;
    const int64_t obiect = IntDupaNume(Ales, "CODOBIECT");
    // The fields below are read by position, so the order of the first six columns must stay as it
    // is; OnSelectArt reads the others by name. An article without a VAT row gets the rate 0
    // rather than the -1 that ArticolValid refuses.
    auto q = qlvtools::OpenSql(
        "SELECT O.DENUMIRE, A.CODARTICOL, A.CODUM, COALESCE(T.PROCENT, 0) AS ProcTVA, O.CODEXTERN AS CodExtern, "
        "O.CODINTERN AS CodIntern, COALESCE(A.TIPART, 0) AS TipArticol, A.CODTVA AS CodTVA "
        "FROM <OWNER>.NARTOBJ O JOIN <OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL "
        "LEFT JOIN <OWNER>.NTVA T ON T.CODTVA = A.CODTVA WHERE O.CODOBIECT = " +
        IntToStr(obiect));
    if (q->Eof())
        return;
    std::unique_ptr<TSelectArtObj> propriu;
    if (!FSelArt)
    {
        propriu = std::make_unique<TSelectArtObj>(tavJoined);
        FSelArt = propriu.get();
    }
    // FSelArt merely borrows the temporary chooser. This guard is declared after propriu and so is
    // destroyed before it, which clears the pointer before the object is freed; otherwise the
    // destructor would delete it a second time.
    struct TLasa
    {
        TDocArticole &e;
        std::unique_ptr<TSelectArtObj> &p;
        ~TLasa()
        {
            if (p)
                e.FSelArt = nullptr;
        }
    } lasa{*this, propriu};
    FSelArt->FCodObiect = obiect;
    FSelArt->FCodArticol = q->Fields(1)->AsLargeInt();
    FSelArt->FUMPrincipala = q->Fields(2)->AsLargeInt();
    // A name supplied by the caller wins over the one in the database, unless it is empty.
    const String den = Ales->FindField("DENOBIECT") ? Ales->FieldByName("DENOBIECT")->AsString() : String();
    FSelArt->FDenArticol = !den.isEmpty() ? den : q->Fields(0)->AsString();
    FSelArt->CodExtern = q->Fields(4)->AsString();
    FSelArt->CodIntern = q->Fields(5)->AsString();
    const bool multipla = SelectareMultipla;
    // OnSelectArt uses this flag to choose between appending a line and overwriting the current
    // one. The former setting returns when the method ends.
    SelectareMultipla = LinieNoua;
    struct TRevine
    {
        bool &f;
        bool v;
        ~TRevine() { f = v; }
    } revine{SelectareMultipla, multipla};
    OnSelectArt(q.get());
}

void TDocArticole::SelecteazaUMSec(TControl *Sender)
{
    TField *um = Camp(fld_UMSec);
    // The line must already have a unit, because its main unit decides which units are offered.
    if (!um || !DocTable || DocTable->IsEmpty() || um->AsLargeInt() == 0)
        return;
    // The unit query gets the line's object before the search is opened.
    if (DBUm)
        DBUm->SetIntVar(2, int64_t(Nr(fld_Obiect)));
    FSelUMSec->FCurrentUMSec = um->AsLargeInt();
    FSelUMSec->Execute(QChar(13), Sender, GetCodUMPrincipala(um->AsLargeInt()),
                       [this](TDataSet *)
                       {
                           TryToEdit(DocTable);
                           if (TField *f = Camp(fld_UMSec))
                               f->SetAsLargeInt(FSelUMSec->FUMSec);
                           if (TField *f = Camp(fld_DenUM))
                               f->SetAsString(FSelUMSec->FDenUMSec);
                           // The parity is written after the unit and its name. ParitateChanged is
                           // the method that converts prices and quantities to the new parity.
                           if (Camp(fld_Paritate))
                               Scrie(fld_Paritate, FSelUMSec->FParitate);
                       });
}

// Offers the same choice as SelecteazaUMSec but hands the result to the caller and leaves the line
// unchanged.
bool TDocArticole::GetUMSec(TControl *Sender, int64_t &CodUM, double &ParitateUM)
{
    CodUM = 0;
    ParitateUM = 0;
    TField *um = Camp(fld_UMSec);
    if (!um || um->AsLargeInt() == 0)
        return false;
    if (DBUm)
        DBUm->SetIntVar(2, int64_t(Nr(fld_Obiect)));
    FSelUMSec->FCurrentUMSec = um->AsLargeInt();
    // Cleared beforehand so that the code of an earlier choice cannot pass for a new one.
    FSelUMSec->FUMSec = 0;
    FSelUMSec->Execute(QChar(13), Sender, GetCodUMPrincipala(um->AsLargeInt()), nullptr);
    CodUM = FSelUMSec->FUMSec;
    ParitateUM = FSelUMSec->FParitate;
    return CodUM > 0;
}

// Offers up to three units in a plain list: the article's main one and its two additional ones.
// The last two are taken only when their relation code is 13, and are found through their names in
// capitals.
void TDocArticole::SelecteazaUMSecCorelat(TControl *Sender)
{
    TKConst *k = NVLKConst(nullptr);
    if (!k || !DocTable || !k->SetRecordNart(GetArtOfObject(int64_t(Nr(fld_Obiect)))))
        return;
    TMemTable *art = k->GetNArt();
    // the article record names its main unit CodUM
    const int64_t um = DupaNume(art, "UM") ? IntDupaNume(art, "UM") : IntDupaNume(art, "CodUM");
    TQlvListDlg lista(nullptr);
    // The list must stay unsorted because the chosen row number is used as an index into coduri.
    // For the same reason adauga skips a zero code in both.
    lista.SetSorted(false);
    lista.SetVisibleItems(2);
    std::vector<int64_t> coduri;
    auto adauga = [&](int64_t cod)
    {
        if (cod == 0)
            return;
        String den;
        double p = 0;
        GetInfoUMSec(cod, den, p);
        lista.Add(den, nullptr);
        coduri.push_back(cod);
        lista.SetVisibleItems(int(coduri.size()) + 2);
    };
    adauga(GetCodUMSec(um));
    if (IntDupaNume(art, "RelatieUM1") == 13)
        adauga(GetUMSecDupaDEN(um, UpperCase(GetDenumire(IntDupaNume(art, "UM1"), "CODUM", "DEN_UM", "NUM"))));
    if (IntDupaNume(art, "RelatieUM2") == 13)
        adauga(GetUMSecDupaDEN(um, UpperCase(GetDenumire(IntDupaNume(art, "UM2"), "CODUM", "DEN_UM", "NUM"))));
    const int64_t curent = int64_t(Nr(fld_UMCorel));
    for (size_t i = 0; i < coduri.size(); ++i)
        if (coduri[i] == curent)
            lista.SetSelectedIndex(int(i));
    const int ales = lista.Execute(Sender);
    // An index outside the list means that nothing was chosen, and the line stays as it was.
    if (ales < 0 || ales >= int(coduri.size()))
        return;
    TryToEdit(DocTable);
    if (TField *f = Camp(fld_DenUMCorel))
        f->SetAsString(lista.GetItem(ales)->Display);
    if (TField *f = Camp(fld_UMCorel))
        f->SetAsLargeInt(coduri[size_t(ales)]);
}

// ---- invoiceable taxes ----

bool TDocArticole::ArticolCuTaxe() const
{
    // True as soon as one of the line's tax codes is non-zero.
    const int32_t sloturi[] = {fld_CodAccize, fld_CodAccizeDVI, fld_CodTaxa1, fld_CodTaxa2};
    bool vreunul = false;
    for (int32_t s : sloturi)
        if (Camp(s))
        {
            vreunul = true;
            if (Nr(s) != 0)
                return true;
        }
    // A form with none of these columns cannot tell, so it answers true and leaves the decision to
    // the tax query. A form that has them, all at zero, answers false.
    return !vreunul;
}

// With Modificare false it appends the tax lines of an article just chosen, provided automatic
// taxes are on. With true it recalculates the existing ones whatever that setting says.
void TDocArticole::CheckTaxeFacturabile(bool Modificare)
{
    if (!(Modificare || FAutoTaxare) || !FacturezTaxeAsociate || !DocTable || !ArticolCuTaxe())
        return;
    // Quantity and price are taken from the article's line now, before the tax steps move to other
    // lines.
    const double q = Nr(fld_Cant), p = Nr(fld_Pret);
    SetObiectPentruTaxeFacturare(int64_t(Nr(fld_Obiect)));
    const String coloana = FTipIO == 1 ? "JAchiz" : "JVanz";
    String partener;
    const String cf = GetCodFiscal();
    if (!cf.isEmpty() && cf != "?")
    {
        const String mare = UpperCase(cf);
        const String prima = Copy(mare, 1, 1);
        // A fiscal code that contains RO or starts with a digit selects taxes for partner type 1,
        // another code those for type 2; taxes of type 0 or null apply to both. So "RO123" and
        // "123" take the first filter and "DE123" the second. An empty code or "?" sets no filter.
        const bool intern = Pos("RO", mare) > 0 || (!prima.isEmpty() && Pos(prima, "0123456789") > 0);
        partener = intern ? " and coalesce(tippart, 0) in (0, 1) " : " and coalesce(tippart, 0) in (0, 2) ";
    }
    FTaxeFacturabile->Close();
    FTaxeFacturabile->SetSQLText("SELECT  * FROM <OWNER>.V_TAXE_FACTURABILE WHERE " + coloana + " = 1 " + partener);
    FTaxeFacturabile->Open();
    if (FTaxeFacturabile->IsEmpty())
        return;
    if (Modificare)
        ModificaAccize(q, p);
    else
        PreiaAccize(q, p);
}

// Writes quantity and price on the current tax line from the tax row and the article's quantity Q
// and price P. The unit and the VAT rate are read from the tax line itself, so they must be there
// before the call.
void TDocArticole::CalculTaxa(TDataSet *Taxa, double Q, double P)
{
    const double v = NrDupaNume(Taxa, "Valoare"), nr = NrDupaNume(Taxa, "Nr");
    const int64_t um = int64_t(Nr(fld_UMSec));
    TKConst *k = NVLKConst(nullptr);
    auto rotunjit = [&](double x) { return QlvRoundZecimale(x, um, false, k); };
    double u = 0, cant = nr * Q;
    const int64_t cod = IntDupaNume(Taxa, "LaCeAplic");
    switch (cod)
    {
    case 1:
        // A percentage already contained in the price: 25 gives 25/125 = 0.2. On an article of 4
        // at 10 the line becomes 0.2 times 40, which is 8, the part that 25 percent on 32 adds to
        // reach 40. The unit's rounding applies to the fraction.
        u = v / (v + 100);
        cant = rotunjit(u);
        break;
    case 2:
        // A percentage on top of the price: 5 gives a quantity of 0.05, and on the same 40 a tax
        // of 2.
        u = v / 100;
        cant = rotunjit(u);
        break;
    case 3:
        u = v;
        break;
    case 4:
        u = v;
        // A fixed amount per unit of mass: with Nr 1, quantity 10 and mass 0.5 the tax is charged
        // on 5. Case 5 does the same with the volume.
        cant = rotunjit(nr * Q * NrDupaNume(Taxa, "Masa"));
        break;
    case 5:
        u = v;
        cant = rotunjit(nr * Q * NrDupaNume(Taxa, "Volum"));
        break;
    default:
        break;
    }
    Scrie(fld_Cant, cant);
    if (cod == 1 || cod == 2)
    {
        // For percentage taxes the fraction sits in the quantity, so the price must be the
        // article's whole value.
        Scrie(fld_Pret, P * Q);
        Scrie(fld_Pret2, P * Q);
        return;
    }
    if (cod < 3 || cod > 5)
        u = 0;
    TField *cuAmanunt = DupaNume(MasterTable, "PretCuAmanunt");
    if (FTipDoc == -16 || (FTipDoc == 18 && cuAmanunt && cuAmanunt->AsInteger() == 1))
    {
        // Retail documents hold prices with VAT, so the amount is raised by the line's rate and
        // rounded to 2 decimals: 1.00 at 19 percent becomes 1.19.
        const double cuTVA = R(u * (1 + Nr(fld_ProcTVA) / 100), 2);
        {
            const bool vechi = FINParitateChanged;
            // With the flag raised, a ParitateChanged set off by this write would count as nested
            // and neither raise its event nor clear the flag. The earlier state returns right
            // after the price is written.
            FINParitateChanged = true;
            struct TRevine
            {
                bool &f;
                bool v;
                ~TRevine() { f = v; }
            } revine{FINParitateChanged, vechi};
            Scrie(fld_Pret, cuTVA);
        }
        Scrie(fld_Pret2, cuTVA);
    }
    else
    {
        Scrie(fld_Pret, u);
        Scrie(fld_Pret2, u);
    }
}

// Appends and posts one service line for each tax row that has a usable VAT rate in the working
// month; the other rows are skipped.
void TDocArticole::PreiaAccize(double Q, double P)
{
    TKConst *k = NVLKConst(nullptr);
    const TAnLuna luna = fg_AnLuna_Lucru();
    TDataSet *t = FTaxeFacturabile.get();
    for (t->First(); !t->Eof(); t->Next())
    {
        double proc = 0;
        if (!FTVALuna->GetProcTVA_Articol(IntDupaNume(t, "CodArticol"), luna.An, luna.Luna, proc) || proc < 0)
            continue;
        DocTable->Append();
        TField *taxa = DupaNume(DocTable, "Taxa");
        auto intreg = [this](int32_t pos, int64_t v)
        {
            if (TField *f = Camp(pos))
                f->SetAsLargeInt(v);
        };
        const int64_t cont = IntDupaNume(t, "ContServiciu");
        intreg(fld_Obiect, IntDupaNume(t, "CodObiect"));
        intreg(fld_ContServ, cont);
        // The mark and the rounding go in before the quantity and price, because ScrieValoareLinie
        // reads both when it sets the value. ModificaAccize later recognises tax lines by this
        // mark.
        if (taxa)
            taxa->SetAsInteger(1);
        intreg(fld_RotValtaxa, IntDupaNume(t, "RotValoare"));
        if (TField *f = Camp(fld_SimbolContServ))
            f->SetAsString("(" + GetSimbolCont(cont, k) + ")");
        if (TField *f = Camp(fld_DenObiect))
            f->SetAsString(DupaNume(t, "DenObiect") ? t->FieldByName("DenObiect")->AsString() : String());
        if (TField *f = Camp(fld_TipLinie))
            f->SetAsString("S");
        int64_t um = 0;
        String denUm;
        GetInfoUMImplicita(IntDupaNume(t, "UM"), um, denUm);
        intreg(fld_UMSec, um);
        if (TField *f = Camp(fld_DenUM))
            f->SetAsString(denUm);
        Scrie(fld_Paritate, 1);
        Scrie(fld_ProcTVA, proc);
        // A first quantity, which CalculTaxa replaces according to the kind of tax.
        Scrie(fld_Cant, NrDupaNume(t, "Nr") * Q);
        CalculTaxa(t, Q, P);
        intreg(fld_CodTVA, IntDupaNume(t, "CodTVA"));
        intreg(fld_CodAccize, IntDupaNume(t, "CodAccize"));
        intreg(fld_CodTaxa1, IntDupaNume(t, "CodTaxa1"));
        intreg(fld_CodTaxa2, IntDupaNume(t, "CodTaxa2"));
        if (IntDupaNume(t, "CodAccizeDVI") > 0)
            intreg(fld_CodAccizeDVI, IntDupaNume(t, "CodAccizeDVI"));
        if (taxa)
            taxa->SetAsInteger(1);
        // The tax line takes the default GestImplicita of the tax's own article, if the line has
        // the column and the article is found.
        if (TField *g = DupaNume(DocTable, "GestAct"))
            if (k && k->SetRecordNart(IntDupaNume(t, "CodArticol")))
                if (TField *gi = k->GetNArt()->FindField("GestImplicita"))
                    g->SetValue(gi->Value());
        DocTable->Post();
    }
}

// Counts on the tax lines standing directly after their article: it starts on the article's line
// and walks down until the first line that is not a tax. Called on a tax line, it does nothing.
void TDocArticole::ModificaAccize(double Q, double P)
{
    TryToPost(DocTable);
    TField *taxa = DupaNume(DocTable, "Taxa");
    if (!taxa || taxa->AsInteger() == 1)
        return;
    const TBookmark inapoi = DocTable->GetBookmark();
    DocTable->Next();
    if (DocTable->Eof())
    {
        DocTable->GotoBookmark(inapoi);
        return;
    }
    TDataSet *t = FTaxeFacturabile.get();
    for (; !DocTable->Eof() && taxa->AsInteger() == 1; DocTable->Next())
    {
        // A tax line whose object is not among the current taxes keeps its figures.
        if (!t->Locate("CodObiect", Variant(static_cast<long long>(Nr(fld_Obiect))), {}))
            continue;
        TryToEdit(DocTable);
        Scrie(fld_Cant, NrDupaNume(t, "Nr") * Q);
        CalculTaxa(t, Q, P);
        DocTable->Post();
    }
    // Brings the user back to the article's line, from which the walk began.
    DocTable->GotoBookmark(inapoi);
}
