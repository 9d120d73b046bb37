// The discount engine of a document's lines.
#include "pricing/DiscUnit.h"

#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "tools/Preturi.h"
#include "tools/QlvToolsProc.h"
#include "tools/QlvToolsStari.h"
#include "tools/Validatori.h"

#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"

#include <cmath>
#include <memory>

// Recomputes the prices and the discount lines of a document whose articles and discounts share
// one table. CalculDiscountTotal drives it: one bottom-up pass sets article prices and
// coefficients, then a top-down pass sets the value and VAT of the group and whole-document
// discount lines. Emulation or a customer rule replaces both passes. Lines are read and written
// through FClone, which walks the same records in the same order; FTable is moved to the clone's
// line when the form's change event must fire. The column positions must be bound before a
// calculation, as an unbound one reads as zero or null.
const QChar DiscTipuri[5] = {'G', 'T', 'X', 'A', 'C'};

namespace
{
const char *const kFiltruDisc = "(TipLinie = 'G')or(TipLinie = 'T')or(TipLinie = 'X')or(TipLinie = 'A')or(TipLinie = 'C')";
const char *const kFiltruArticole = "((TipLinie = 'S')or(TipLinie = '='))";

void PostPending(TDataSet *d)
{
    // A null, closed or merely browsing data set is left alone, so callers need not check before
    // moving the cursor.
    if (d && d->Active() && (d->State() == dsEdit || d->State() == dsInsert))
        d->Post();
}

// Restores a flag whatever happens in between.
struct Flag
{
    explicit Flag(bool &f) : f(f) { f = true; }
    // The flag is lowered to false, not put back to its earlier value, so two guards on the same
    // flag must not be nested: the inner one would lower it too early.
    ~Flag() { f = false; }
    bool &f;
};

TMemTable *NewClone(TDataSet *source, const String &filter)
{
    auto *c = new TMemTable(nullptr);
    c->CloneCursor(*source, true);
    // The clone takes the source's index because the engine carries record numbers from one to the
    // other; with a different order, RecNo 5 would be another line.
    c->SetIndexName(source->IndexName());
    c->SetCachedUpdates(true);
    if (!filter.isEmpty())
    {
        c->SetFilter(filter);
        c->SetFiltered(true);
    }
    return c;
}
} // namespace

TDiscountObj::TDiscountObj(TDataSource *aSursa, TDataChange DataChangeEvent) : FSursa(aSursa)
{
    // A destructor does not run for an object whose constructor threw, so the catch block frees
    // the query and the clones by hand before passing the exception on.
    try
    {
        FTable = aSursa ? aSursa->DataSet() : nullptr;
        if (!FTable)
            throw Exception("Discount engine without a lines table");
        FDataChange = std::move(DataChangeEvent);
        // The clone is made from FTable, so the table has to be set and checked first.
        CreazaClona();
        FDiscounturiBrute = new TQlvDBSQLTable(nullptr);
        FDiscounturiBrute->SetConnection(Qlv32_MainSQLConnection);
        FDiscounturiBrute->SetSQLText("SELECT CODCRITERIU, CUMULAT FROM <OWNER>.CRITERIIDISC WHERE coalesce(CUMULAT, 0) > 0");
        FDiscounturiBrute->Open();
        // A call made from a constructor does not reach a derived class's override; a derived
        // class has to read its own constants itself.
        TDiscountObj::InitConstante();
    }
    catch (...)
    {
        delete FDiscounturiBrute;
        ElibereazaClona();
        throw;
    }
}

TDiscountObj::~TDiscountObj()
{
    ElibereazaClona();
    delete FDiscounturiBrute;
}

void TDiscountObj::InitConstante()
{
    const TAnLuna l = fg_AnLuna_Lucru();
    // A constant that is missing or not a number gives 0. SelectTipDiscount proposes this account
    // when the line has none of its own.
    FContDiscount = StrToIntDef(GetValConstanta("CDiscountNIR", l.An, l.Luna).trimmed(), 0);
}

void TDiscountObj::CreazaClona()
{
    delete FClone;
    FClone = NewClone(FTable, String());
    // The two filtered clones are rebuilt together with the main one, so all three stay views of
    // the same table.
    FilterManDataSets();
}

void TDiscountObj::ElibereazaClona()
{
    delete FClone;
    FClone = nullptr;
    delete FAdDimRecords;
    FAdDimRecords = nullptr;
    delete FDiscRecords;
    FDiscRecords = nullptr;
}

void TDiscountObj::FilterManDataSets()
{
    // With the table closed, the existing filtered clones stay as they are.
    if (!FTable || !FTable->Active())
        return;
    const bool areAdDim = FTable->FindField(sDenAdDim) != nullptr;
    // The filters depend on fld_TipLinie at the moment of the call, so this has to run again once
    // the column positions are bound. Until then the condition 1 = 2 matches no row and no line
    // counts as a discount.
    String fDisc = fld_TipLinie >= 0 ? String(kFiltruDisc) : String("1 = 2");
    String fAdDim;
    if (fld_TipLinie >= 0)
        fAdDim = areAdDim ? String(kFiltruArticole) + "and(" + sDenAdDim + " <> 0 and " + sDenAdDim + " is not NULL )"
                          : String(kFiltruArticole);
    else if (areAdDim)
        fAdDim = "(" + sDenAdDim + " <> 0)";
    delete FDiscRecords;
    FDiscRecords = NewClone(FTable, fDisc);
    delete FAdDimRecords;
    FAdDimRecords = NewClone(FTable, fAdDim);
}

TField *TDiscountObj::C(int32_t pos) const
{
    // C reads the clone and T the table. Both give null for an unbound (-1) or out-of-range
    // position, which is how optional columns are skipped throughout.
    return pos >= 0 && FClone && pos < FClone->FieldCount() ? FClone->Fields(pos) : nullptr;
}

TField *TDiscountObj::T(int32_t pos) const
{
    return pos >= 0 && pos < FTable->FieldCount() ? FTable->Fields(pos) : nullptr;
}

double TDiscountObj::CV(int32_t pos) const
{
    TField *f = C(pos);
    return f ? f->AsFloat() : 0.0;
}

String TDiscountObj::CloneTip() const
{
    TField *f = C(fld_TipLinie);
    return f ? f->AsString() : String();
}

bool TDiscountObj::CloneLinieDiscount() const
{
    return LinieDiscount(CloneTip());
}

void TDiscountObj::PozitioneazaTabela()
{
    // A pending edit is posted before the move. The clone's bookmark can be used on the table
    // because both are cursors over the same records.
    PostPending(FTable);
    FTable->GotoBookmark(FClone->GetBookmark());
}

void TDiscountObj::DoDataChange(int aField)
{
    if (FDataChange)
        FDataChange(FSursa, T(aField));
}

// Tells the form that the engine changed a price: price, then value, then VAT, each posted before
// the next event so that every step sees the previous result. SkipPretOrig is up for all of them
// and comes down even if a handler throws.
void TDiscountObj::NotificaPret()
{
    PozitioneazaTabela();
    Flag skip(SkipPretOrig);
    DoDataChange(fld_PU);
    TryToPost(FTable);
    DoDataChange(fld_Valoare);
    TryToPost(FTable);
    if (fld_TVA >= 0)
    {
        DoDataChange(fld_TVA);
        TryToPost(FTable);
    }
}

bool TDiscountObj::SuntDiscouturiPeLinie()
{
    return FDiscRecords && FDiscRecords->RecordCount() > 0;
}

bool TDiscountObj::SuntLiniiDiscount()
{
    // Emulation keeps its discounts on the article lines themselves, so there may be no discount
    // line to count and the calculation has to run anyway.
    if (DiscountEmulare)
        return true;
    // The tax engine also counts the article clone, and can be forced by FForceCalculDiscount,
    // which CalculDiscountTotal lowers after the run.
    if (EsteMotorTaxe())
        return (FDiscRecords ? FDiscRecords->RecordCount() : 0) + (FAdDimRecords ? FAdDimRecords->RecordCount() : 0) >
                   0 ||
               FForceCalculDiscount;
    int n = FDiscRecords ? FDiscRecords->RecordCount() : 0;
    if (FAdDimRecords && FTable->FindField("ProcDisc") && FTable->FindField("TipLinie"))
    {
        // The article clone is borrowed for a second count: its filter is swapped for one on
        // ProcDisc, then put back, since other callers rely on the original condition.
        const String old = FAdDimRecords->Filter();
        const bool oldOn = FAdDimRecords->Filtered();
        FAdDimRecords->SetFilter(String(kFiltruArticole) + "and(ProcDisc <> 0 and ProcDisc is not NULL )");
        FAdDimRecords->SetFiltered(true);
        n += FAdDimRecords->RecordCount();
        FAdDimRecords->SetFilter(old);
        FAdDimRecords->SetFiltered(oldOn);
    }
    return n > 0;
}

bool TDiscountObj::SuntLiniiDiscountExt()
{
    // Works on a fresh clone and finds columns by name, so it does not depend on the fld_
    // positions. Only kinds T and G count here, next to a non-zero AdDim or ProcDisc on any line.
    std::unique_ptr<TMemTable> c(NewClone(FTable, String()));
    TField *tip = c->FindField("TipLinie");
    TField *adDim = c->FindField("AdDim");
    TField *procDisc = c->FindField("ProcDisc");
    for (c->First(); !c->Eof(); c->Next())
    {
        const String t = tip ? tip->AsString() : String();
        if (t == "T" || t == "G" || (adDim && adDim->AsFloat() != 0) || (procDisc && procDisc->AsFloat() != 0))
            return true;
    }
    return false;
}

bool TDiscountObj::ModificareCampDiscount(TField *Field) const
{
    // During a calculation the answer is no, so the engine's own writes are not taken for a user's
    // change. Unbound positions are -1 and cannot equal a field's index.
    if (!Field || inProcess)
        return false;
    const int i = Field->Index();
    return i == fld_PU || i == fld_Cant || i == fld_AdDim || i == fld_ProcDisc;
}

QChar TDiscountObj::TipDiscount(const String &TipLinie)
{
    return TipLinie.isEmpty() ? QChar(' ') : TipLinie.at(0);
}

void TDiscountObj::SetLinieDiscount(const String &TipLinie, int32_t CodCont, const String &SimbolCont, bool Adaugare,
                                    int32_t CodCriteriu)
{
    String tip = TipLinie;
    // no group lies between an all-articles line and a new group line
    if (tip == "G" && fld_TipLinie >= 0 && FTable->Active() && !FTable->IsEmpty())
    {
        std::unique_ptr<TMemTable> c(NewClone(FTable, String()));
        if (FTable->State() != dsInsert)
            c->GotoBookmark(FTable->GetBookmark());
        if (FTable->State() != dsInsert && c->Fields(fld_TipLinie)->AsString() == "T")
            tip = "T";
    }
    double procent = 0;
    if (Adaugare)
    {
        FTable->Append();
        // A new line without a key gets a negative one built from the record count; a count of 3
        // gives -4.
        if (FTable->Fields(0)->AsInteger() == 0)
            FTable->Fields(0)->SetAsInteger(-(FTable->RecordCount() + 1));
    }
    else
    {
        // The percentage is set aside and zeroed while the kind, account and text change, then
        // written back last, so it takes effect on a line that is already complete.
        procent = T(fld_Cant) ? T(fld_Cant)->AsFloat() : 0;
        TryToEdit(FTable);
        if (T(fld_Cant))
            T(fld_Cant)->SetAsFloat(0);
    }
    TryToEdit(FTable);
    if (T(fld_TipLinie))
        T(fld_TipLinie)->SetAsString(tip);
    if (T(fld_DenUM))
        T(fld_DenUM)->SetAsString("%");
    if (CodCont != 0 && T(fld_Cont))
    {
        T(fld_Cont)->SetAsInteger(CodCont);
        if (T(fld_SimbolCont))
            T(fld_SimbolCont)->SetAsString("(" + SimbolCont + ")");
    }
    // The tax engine only swaps a word in its existing text. Otherwise a criterion may describe
    // the line itself, and the standard texts serve when there is no criterion or it gave no
    // description.
    if (EsteMotorTaxe())
        SetDenDiscount();
    else if (!(CodCriteriu != 0 && DescrieLinieCriteriu(CodCriteriu)) && T(fld_DenDiscount))
    {
        const bool cont = CodCont != 0;
        if (tip == "G")
            T(fld_DenDiscount)->SetAsString(cont ? "Discount pe grupul de articole precedente"
                                                 : "Discount distribuit pe grupul de articole precedent");
        else if (tip == "T")
            T(fld_DenDiscount)->SetAsString(cont ? "Discount pe toate articole precedente"
                                                 : "Discount distribuit pe toate articolele precedente");
    }
    if (!Adaugare && T(fld_Cant))
        T(fld_Cant)->SetAsFloat(procent);
    TryToPost(FTable);
}

// Makes the wording follow the sign: above zero the line is a "Majorare", at zero or below a
// "Discount". With 5, "Discount transport" becomes "Majorare transport".
void TDiscountObj::SetDenDiscount()
{
    TField *den = T(fld_DenDiscount);
    TField *cant = T(fld_Cant);
    if (!den || !cant)
        return;
    String s = den->AsString();
    const bool majorare = cant->AsFloat() > 0;
    const String din = majorare ? "Discount" : "Majorare", in = majorare ? "Majorare" : "Discount";
    const int i = Pos(din, s);
    // Pos counts from 1 and gives 0 when the word is absent: the text is already right or was
    // written freely, and stays as it is.
    if (i == 0)
        return;
    Delete(s, i, Length(din));
    Insert(in, s, i);
    TryToEdit(FTable);
    den->SetAsString(s);
}

bool TDiscountObj::SelectTipDiscount(TControl *AlignControl, TValidareCont *ValidareCont, bool Adaugare,
                                     int DoarTipul)
{
    const bool areCont = !Adaugare && T(fld_Cont) && T(fld_Cont)->AsInteger() != 0;
    int tipCurent = 0;
    // The choice is coded 0 for a group, 1 for all articles, and 2 and 3 for the same two with an
    // account. The remainder by 2 therefore gives the kind: a T line with an account is 3, and 3 %
    // 2 selects the second entry.
    if (!Adaugare)
        tipCurent = TipDiscount(T(fld_TipLinie) ? T(fld_TipLinie)->AsString() : String()) == 'G' ? (areCont ? 2 : 0)
                                                                                                  : (areCont ? 3 : 1);
    int tip = DoarTipul;
    // A value from 0 to 254 is the choice itself and skips the dialog; anything else asks the
    // user.
    if (DoarTipul < 0 || DoarTipul > 254)
    {
        TQlvListDlg dlg(nullptr);
        dlg.SetCaption("Tip discount / majorare");
        dlg.SetSorted(false);
        dlg.GridFont()->SetStyle({fsBold});
        dlg.Add("Discount / Majorare (distribuit) pe grupul de articole precedente", nullptr);
        dlg.Add("Discount / Majorare (distribuit) pe toate articolele precedente", nullptr);
        // the entries with an account lie beyond the two offered: their line is shown on its kind
        dlg.SetSelectedIndex(tipCurent % 2);
        tip = dlg.Execute(AlignControl);
        if (tip < 0)
            return false;
    }
    const QChar kind = DiscTipuri[tip % 2];
    bool ok = false;
    int32_t cont = 0;
    String simbol;
    if (tip == 0 || tip == 1)
    {
        ok = true;
        // Choosing a distributed kind removes the account the line had. The percentage is zeroed
        // around that change and restored after it.
        if (T(fld_Cont) && T(fld_Cont)->AsInteger() != 0 && !Adaugare)
        {
            const double procent = T(fld_Cant) ? T(fld_Cant)->AsFloat() : 0;
            TryToEdit(FTable);
            if (T(fld_Cant))
                T(fld_Cant)->SetAsFloat(0);
            T(fld_Cont)->SetAsInteger(0);
            if (T(fld_SimbolCont))
                T(fld_SimbolCont)->SetAsString(String());
            if (T(fld_Cant))
                T(fld_Cant)->SetAsFloat(procent);
        }
    }
    else if (ValidareCont && ValidareCont->Props)
    {
        // The search opens on the line's present account, or on the firm's discount account. If it
        // is not confirmed, the method returns before the line is touched.
        const int32_t implicit = areCont ? T(fld_Cont)->AsInteger() : FContDiscount;
        QChar key(13);
        if (ValidareCont->Props->ShowSearch(key, AlignControl, 0, implicit, 0) == mrOk &&
            ValidareCont->Props->View())
        {
            TDataSet *v = ValidareCont->Props->View();
            cont = v->Fields(0)->AsInteger();
            simbol = v->FieldByName("Simbol")->AsString();
            ok = true;
        }
    }
    if (!ok)
        return false;
    SetLinieDiscount(String(kind), cont, simbol, Adaugare, 0);
    // The percentage is asked for last, on the line just written, in a panel bound to the quantity
    // column, which holds the percentage on discount lines.
    if (fld_Cant >= 0)
        TQlvDataPanelFrm::Execute(nullptr, FSursa, FTable->Fields(fld_Cant)->FieldName(), "Procent|%", nullptr, -1, -1,
                                  "Discount", nullptr, false, false, false, "Discount", nullptr, true);
    return true;
}

void TDiscountObj::CalculDiscountTotal(bool DistribValTransf)
{
    // Distribution comes before the check below, so it takes place even when no discount line is
    // found.
    if (DistribValTransf)
        DistribuieInainteDeCalcul();
    if (!SuntLiniiDiscount())
        return;
    if (Screen)
        Screen->SetCursor(crHourGlass);
    inProcess = true;
    PostPending(FTable);
    const int recNo = FTable->RecNo();
    FTable->DisableControls();
    // Shared by the normal and the failing path, so the controls, the cursor shape and inProcess
    // are always released. The record number is used only if it is still within the table.
    auto restore = [&]
    {
        inProcess = false;
        FForceCalculDiscount = false;
        if (Screen)
            Screen->SetCursor(crDefault);
        if (recNo > 0 && recNo <= FTable->RecordCount())
            FTable->SetRecNo(recNo);
        FTable->EnableControls();
    };
    try
    {
        // The three ways exclude one another, and emulation goes before a customer's rule.
        if (DiscountEmulare)
            ModificaPreturiEmulare();
        else if (RegulaClientActiva())
            AplicaRegulaClient();
        else
        {
            ModificaPreturi();
            ModificaValoriLiniiDisc();
        }
    }
    catch (...)
    {
        restore();
        throw;
    }
    restore();
}

// Walks from the last line up, because a discount applies to the articles above it. Take A at 100,
// a G of factor 0.9, B at 200 and a T of factor 0.95: T is met first and B becomes 190; then G
// joins it and A becomes 0.95 * 0.9 * 100 = 85.5.
void TDiscountObj::ModificaPreturi()
{
    PostPending(FTable);
    // The Pret factors hold the discounts that change the price, the Apl factors every discount
    // including those with an account. The document pair lasts for the whole walk; the group pair
    // starts again at 1 for each run of discount lines.
    double docPret = 1, docApl = 1;
    int i = FClone->RecordCount();
    while (i >= 1)
    {
        double grpPret = 1, grpApl = 1;
        for (; i >= 1; --i)
        {
            FClone->SetRecNo(i);
            if (!CloneLinieDiscount())
                break;
            const double procent = CV(fld_Cant);
            // a discount with an account stands as its own value line and leaves prices alone
            const double p = fld_Cont >= 0 && C(fld_Cont)->AsInteger() == 0 ? procent : 0;
            if (CloneTip() == "T")
            {
                docPret *= GetUnitar(p);
                docApl *= GetUnitar(procent);
            }
            else
            {
                grpPret *= GetUnitar(p);
                grpApl *= GetUnitar(procent);
            }
        }
        for (; i >= 1; --i)
        {
            FClone->SetRecNo(i);
            if (CloneLinieDiscount())
                break;
            const double adDim = GetUnitar(CV(fld_AdDim));
            // The price is always rebuilt from the original price, so running the calculation
            // again does not apply a discount twice.
            double pret = docPret * grpPret * adDim * CV(fld_PretOrig);
            if (NeedRotunjirePret && fld_Roto >= 0)
                pret = RoundPret(pret, C(fld_Roto)->AsInteger());
            // The coefficient takes ProcDisc by addition, not multiplication: a factor of 0.9 with
            // ProcDisc -5 gives 0.85, which is then multiplied by the AdDim factor. ProcDisc does
            // not enter the price here.
            double coef = docApl * grpApl;
            if (C(fld_ProcDisc) && CV(fld_ProcDisc) != 0)
                coef += CV(fld_ProcDisc) / 100;
            coef *= adDim;
            // Only a changed price is written, so untouched lines raise no events in the form.
            if (C(fld_PU) && CV(fld_PU) != pret)
            {
                TryToEdit(FClone);
                C(fld_PU)->SetAsFloat(pret);
                FClone->Post();
                NotificaPret();
            }
            if (C(fld_CoefDiscMaj) && CV(fld_CoefDiscMaj) != coef)
            {
                TryToEdit(FClone);
                C(fld_CoefDiscMaj)->SetAsFloat(coef);
                FClone->Post();
                PozitioneazaTabela();
            }
        }
    }
}

bool TDiscountObj::LinieInModBrut()
{
    return FDiscManualBrut;
}

// Walks from the top down, summing articles until a run of discount lines takes its share of the
// totals so far. With articles worth 300, a first G of factor 0.9 gets -30 and a second one -27,
// because each result is added back to the net total. In gross mode the second also gets -30, as
// discounts do not alter the gross totals.
void TDiscountObj::ModificaValoriLiniiDisc()
{
    PostPending(FTable);
    double docVal = 0, docTva = 0, docBrut = 0, docBrutTva = 0;
    const int n = FClone->RecordCount();
    int i = 1;
    while (i <= n)
    {
        double grpVal = 0, grpTva = 0, grpBrut = 0, grpBrutTva = 0;
        for (; i <= n; ++i)
        {
            FClone->SetRecNo(i);
            if (CloneLinieDiscount())
                break;
            const double v0 = CV(fld_Cant) * CV(fld_PretOrig);
            double v = v0;
            if (C(fld_AdDim))
                v *= GetUnitar(CV(fld_AdDim));
            if (C(fld_ProcDisc) && !FDiscManualBrut)
                v *= GetUnitar(CV(fld_ProcDisc));
            // VAT is summed at each article's own rate, so a discount's VAT follows the mix: 100
            // at 10% and 200 at 20% hold 50 of VAT, and a factor of 0.9 gives -5.
            const double t = v * CV(fld_ProcTVA) / 100, t0 = v0 * CV(fld_ProcTVA) / 100;
            grpVal += v;
            grpTva += t;
            docVal += v;
            docTva += t;
            // With ValBrutFaraAdDim the gross totals take quantity times original price, before
            // any percentage of the line; otherwise they take the same amount as the net totals.
            grpBrut += ValBrutFaraAdDim ? v0 : v;
            grpBrutTva += ValBrutFaraAdDim ? t0 : t;
            docBrut += ValBrutFaraAdDim ? v0 : v;
            docBrutTva += ValBrutFaraAdDim ? t0 : t;
        }
        for (; i <= n; ++i)
        {
            FClone->SetRecNo(i);
            if (!CloneLinieDiscount())
                break;
            const String tip = CloneTip();
            // Discount lines of other kinds keep their value and do not enter the totals.
            if (tip != "G" && tip != "T")
                continue;
            PozitioneazaTabela();
            const bool brut = LinieInModBrut();
            const double f = GetUnitar(CV(fld_Cant)) - 1;
            double val, tva;
            if (tip == "G")
            {
                val = (brut ? grpBrut : grpVal) * f;
                tva = TVANull ? 0 : (brut ? grpBrutTva : grpTva) * f;
                // A group discount lowers both the group and the document totals, so a later T
                // line starts from what is left. A T line changes the document totals alone.
                grpVal += val;
                grpTva += tva;
            }
            else
            {
                val = (brut ? docBrut : docVal) * f;
                tva = TVANull ? 0 : (brut ? docBrutTva : docTva) * f;
            }
            docVal += val;
            docTva += tva;
            TryToEdit(FClone);
            if (C(fld_Valoare))
                C(fld_Valoare)->SetAsFloat(val);
            if (C(fld_TVA))
                C(fld_TVA)->SetAsFloat(tva);
            FClone->Post();
            // Only lines with their own account are announced to the form; the others have their
            // value and VAT stored without an event.
            if (fld_Cont >= 0 && C(fld_Cont)->AsInteger() != 0)
            {
                PozitioneazaTabela();
                DoDataChange(fld_Valoare);
                TryToPost(FTable);
                if (fld_TVA >= 0)
                {
                    DoDataChange(fld_TVA);
                    TryToPost(FTable);
                }
            }
        }
    }
}

// Each line stands alone here, with its discount in ProcDisc. The discount is rounded on the
// line's total: 3 at 3.33 make 9.99, 10% is 1.00, and the unit price becomes 8.99 / 3, left
// unrounded so the line still comes to 8.99.
void TDiscountObj::ModificaPreturiEmulare()
{
    PostPending(FTable);
    for (int i = FClone->RecordCount(); i >= 1; --i)
    {
        FClone->SetRecNo(i);
        const double cant = CV(fld_Cant);
        const double brut = QlvRound(cant * CV(fld_PretOrig), 2);
        // the cash register only lowers prices, whatever the sign typed
        const double disc = QlvRound(brut * -std::fabs(CV(fld_ProcDisc)) / 100, 2);
        // The line being modified is handled even without a discount, so that clearing its
        // percentage brings the original price back.
        const bool linia = ModificareDiscount && FClone->Fields(0)->AsInteger() == LinieModificareDiscount;
        if (disc == 0 && !linia)
            continue;
        // A zero quantity allows no division; the target is then the present price and the line is
        // skipped.
        const double tinta = cant != 0 ? (brut + disc) / cant : CV(fld_PU);
        if (!C(fld_PU) || CV(fld_PU) == tinta)
            continue;
        TryToEdit(FClone);
        // Without a discount the original price is written as it stands, not the one recomputed
        // from the rounded total.
        C(fld_PU)->SetAsFloat(disc != 0 ? tinta : CV(fld_PretOrig));
        FClone->Post();
        NotificaPret();
    }
}

// Gives the amount the current line would apply to: for a G line its own group, for any other line
// everything above it. Discount values in between are included, so a second G sees the group
// already reduced by the first.
double TDiscountObj::GetValTotGrup()
{
    PostPending(FTable);
    const int cur = FTable->RecNo();
    if (cur < 1)
        return 0;
    FClone->SetRecNo(cur);
    int start = 1;
    if (CloneTip() == "G")
    {
        int j = cur;
        while (j >= 1 && (FClone->SetRecNo(j), CloneLinieDiscount()))
            --j;
        while (j >= 1 && (FClone->SetRecNo(j), !CloneLinieDiscount()))
            --j;
        start = j < 1 ? 1 : j + 1;
    }
    double total = 0;
    for (int j = start; j < cur; ++j)
    {
        FClone->SetRecNo(j);
        if (CloneLinieDiscount())
            total += CV(fld_Valoare);
        else
            total += CV(fld_Cant) * CV(fld_PretOrig) * GetUnitar(CV(fld_AdDim));
    }
    FClone->SetRecNo(cur);
    return total;
}

// Copies the current line's percentage to the article lines below it, after a confirmation whose
// default is No. The sign picks the word and the question shows the absolute value.
void TDiscountObj::Multiplica_AdDim(int aFieldIdx, const String &DenMarire, const String &DenDimin)
{
    PostPending(FTable);
    if (FTable->RecordCount() <= 1 || aFieldIdx < 0)
        return;
    const double procent = FTable->Fields(aFieldIdx)->AsFloat();
    const String cuvant = procent <= 0 ? DenDimin : DenMarire;
    if (MultiLangMsgDlg(Format("Pun procentul de %s %s la toate articolele care urmeaza ?",
                               {cuvant, FormatFloat("0.##", std::fabs(procent))}),
                        "Confirmare", mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) != qmrYes)
        return;
    // The flag stays up for the whole loop, so code reacting to each post can tell a bulk change
    // from a typed one.
    Flag global(FPrelucrareGlobala);
    TField *promotie = FTable->FindField("Promotie");
    const int from = FTable->RecNo();
    for (int i = from + 1; i <= FTable->RecordCount(); ++i)
    {
        FTable->SetRecNo(i);
        if (LinieDiscount(T(fld_TipLinie) ? T(fld_TipLinie)->AsString() : String()))
            continue;
        // Lines with Promotie equal to 1 keep their own percentage.
        if (promotie && promotie->AsInteger() == 1)
            continue;
        FTable->Edit();
        FTable->Fields(aFieldIdx)->SetAsFloat(procent);
        FTable->Post();
    }
}

namespace
{
bool AreDiscount(const String &Proc, const std::vector<qlvtools::Arg> &Args, int64_t Obiect, int64_t Criteriu,
                 double &Procent)
{
    Procent = 0;
    try
    {
        double p = 0;
        // The percentage comes back in the last parameter, read by position, so every argument
        // list must end with its placeholder (0.0 in the two callers below).
        const Variant r = qlvtools::CallFunc(Proc, Args, nullptr,
                                             [&](TQlvDBStoredProc &sp)
                                             { p = sp.Params()[sp.Params().Count() - 1].AsFloat(); });
        Procent = p;
        // Only a result of 1 means the discount applies. Procent is filled in either case, so
        // callers should look at the return value first.
        return r.AsInteger() == 1;
    }
    catch (const std::exception &)
    {
        // A failed call shows which article and criterion were asked for, then counts as no
        // discount, so the caller's walk can go on.
        qlvdata::ShowMessage(IntToStr(Obiect) + "..." + IntToStr(Criteriu), "", qlvdata::TMsgDlgKind::Information);
        Procent = 0;
        return false;
    }
}
} // namespace

bool ArtAreDiscount(int64_t Obiect, int64_t Criteriu, double Valoare, double ValoareClasa, int64_t TipSediu,
                    double &Procent)
{
    return AreDiscount("PKG_CRITERIIDISCOUNT.ART_ARE_DISCOUNT",
                       {Obiect, Criteriu, Valoare, ValoareClasa, TipSediu, 0.0}, Obiect, Criteriu, Procent);
}

bool ArtAreDiscountExt(int64_t Obiect, int64_t Criteriu, double Valoare, double ValoareClasa, const String &DataRef,
                       int64_t TipSediu, double &Procent)
{
    // The reference date goes before TipSediu; arguments are passed by position, so their order
    // matters.
    return AreDiscount("PKG_CRITERIIDISCOUNT.ART_ARE_DISCOUNT_EXT",
                       {Obiect, Criteriu, Valoare, ValoareClasa, DataRef, TipSediu, 0.0}, Obiect, Criteriu, Procent);
}

int64_t GetCodDiscountForCriteriu(int64_t Obiect, int64_t Criteriu, int64_t TipSediu, const String &DataRef)
{
    try
    {
        return qlvtools::CallFunc("PKG_CRITERIIDISCOUNT.GET_CODDISCOUNT_FOR_CRITERIU",
                                  {Obiect, Criteriu, DataRef, TipSediu})
            .AsInt64();
    }
    catch (const std::exception &)
    {
        // A failed call gives 0 without a message, unlike the two functions above.
        return 0;
    }
}
