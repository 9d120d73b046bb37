// The offer window's line reactions: one changed field at a time keeps the line's units, quantities, markup,
// discount, real price, price per specific unit, purchase side and the shared client codes of an article
// consistent, and keeps the count of quantity breaks per article; entering another line remembers its break.
#include "sales/offers/OfertaFrm.h"

#include "sales/offers/NOfertaDB.h"

#include "documents/CfgTableEdit.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/FrmRelatieUMDimensiuni.h"
#include "nomenclatures/NUmDB.h"
#include "session/cContCon.h"
#include "pricing/DiscUnit.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsProc.h"
#include "tools/SelectArtObj.h"
#include "tools/SelectLimbaUMSec.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Raises a re-entrancy flag for one reaction; lowered on every exit.
struct TSteag
{
    // The destructor writes false and does not restore an earlier value. Two guards on the same
    // flag must therefore not be nested, or the inner one would lower it while the outer still
    // needs it.
    explicit TSteag(bool &f) : F(f) { F = true; }
    ~TSteag() { F = false; }
    // A copy would lower the flag at its own end, before the reaction is over.
    TSteag(const TSteag &) = delete;
    TSteag &operator=(const TSteag &) = delete;
    bool &F;
};

void InEditare(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}

// A column missing from the dataset reads as 0, which the calculations treat like an empty value;
// no caller has to test for it.
double F(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f ? f->AsFloat() : 0;
}

int64_t I(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f ? f->AsLargeInt() : 0;
}

// Setting a field comes back through DsOferta1DataChange, so callers raise a flag first where that
// reaction is not wanted. A missing column does not put the dataset into edit.
void Pune(TDataSet *d, const char *Camp, const Variant &v)
{
    if (TField *f = d->FindField(Camp))
    {
        InEditare(d);
        f->SetValue(v);
    }
}
} // namespace

// The break of an article in the count of breaks (base quantity and specific quantity, both to 5 decimals).
bool TFrmOferta::GasesteTreapta(int64_t CodObiect, double CantMin, double CantMin1) const
{
    // On a match the cursor of dsArtCant stays on the row found, and CantitateSchimbata edits or
    // deletes that row directly. Without an open dataset no break is ever found.
    if (!dsArtCant || !dsArtCant->Active())
        return false;
    for (dsArtCant->First(); !dsArtCant->Eof(); dsArtCant->Next())
        if (dsArtCant->FieldByName("CodObiect")->AsLargeInt() == CodObiect &&
            QlvRound(dsArtCant->FieldByName("CantMin")->AsFloat(), 5) == QlvRound(CantMin, 5) &&
            QlvRound(dsArtCant->FieldByName("CantMin1")->AsFloat(), 5) == QlvRound(CantMin1, 5))
            return true;
    return false;
}

// Callers raise fSkipFromPost first. Otherwise clearing PretAchiz would start Marja, which posts
// the line in the middle of their own work.
void TFrmOferta::ResetAchizitie()
{
    TDataSet *l = Linii();
    InEditare(l);
    for (const char *c : {"PretAchiz", "Marja", "ValMarja", "ValAchiz"})
        Pune(l, c, Variant(0.0));
}

void TFrmOferta::RefreshTotaluri()
{
    // the exchange-file import refreshes the totals once it is done
    if (!Modul())
        return;
    // Without an article selector the totals are treated as not blind.
    const bool blind = DocArtObj && DocArtObj->SelArt() && DocArtObj->SelArt()->Blind;
    Modul()->SetTotalMarja(PValMarja, blind);
    Modul()->SetTotalAchiz(PValAchiz, blind);
}

// Derives PU from Pret and the markup: 100 with a ProcAdaos of 20 gives 120. inProcess is raised
// while PU is written so that PretSchimbat does not take 120 for a typed price, store it as the
// base and add the markup again to reach 144.
void TFrmOferta::AplicaAdaos()
{
    TDataSet *l = Linii();
    // Gives the guard something to point at when there is no DiscObj.
    bool dummy = false;
    TSteag s(DiscObj ? DiscObj->inProcess : dummy);
    Pune(l, "PU", Variant(RoundPret(F(l, "Pret") * (100 + F(l, "ProcAdaos")) / 100, int(I(l, "Rotunjire")))));
}

// Chooses the reaction by the name of the changed field. The reactions write other fields through
// Pune and so re-enter this method; the flags decide which of those inner changes are followed and
// which are ignored.
void TFrmOferta::DsOferta1DataChange(TObject *, TField *Field)
{
    // A null field announces a change of the whole record, not of one value.
    if (!Field)
        return;
    // Post and bulk imports write many fields at once, and reacting to each would recalculate
    // half-filled lines. The unit calculators raise their own flags while they write quantities.
    if (fSkipFromPost || flgFromImportOfe || flgFromImportGama || flgFromImportIes || flgFromImportIntr ||
        (UMSpecObj && UMSpecObj->SkipRelatieUM) || (UMSpecOptimObj && UMSpecOptimObj->SkipRelatieUM) ||
        SkipMasterChange)
        return;
    // DocArtObj reacts first, and the line's values and the parity flag below are read after it
    // has finished.
    if (DocArtObj)
        DocArtObj->DetailDataChange(Field);
    TDataSet *l = Linii();
    if (!l || !l->Active())
        return;
    const String camp = UpperCase(Field->FieldName());
    const bool discProces = DiscObj && (DiscObj->inProcess || DiscObj->inDiscountAutomat);
    const bool paritateSchimbata = DocArtObj && DocArtObj->InParitateChanged();
    const int64_t umSec = I(l, "UMSec"), um1 = I(l, "UM1");

    if (camp == "CODOBIECT")
        ArticolSchimbat(Field->AsLargeInt());
    else if (camp == "UMSEC")
    {
        if (PretObj)
            PretObj->SetUmSec(Field->AsLargeInt());
    }
    else if (camp == "CANTMIN")
        CantitateSchimbata();
    else if (camp == "PROCADAOS")
        AplicaAdaos();
    else if (camp == "PROCDISCOUNT")
    {
        // With the flag up, the purchase reset, the new real price and the post below do not start
        // reactions of their own.
        TSteag s(fSkipFromPost);
        ResetAchizitie();
        // The discount is signed: a PU of 50 with ProcDiscount -10 gives a PUReal of 45. When the
        // discount was itself derived from a typed PUReal, that price is left as typed instead of
        // being rounded back from the percentage.
        if (!inModiPretRealManual)
        {
            TSteag d(inModiDiscManual);
            Pune(l, "PUReal", Variant(QlvRound(F(l, "PU") * (100 + F(l, "ProcDiscount")) / 100, 7)));
        }
        // While the discount object is doing the writing, it is not asked to recalculate again.
        if (!discProces)
            RecalculDiscLinie();
        TryToPost(l);
        RefreshTotaluri();
    }
    else if (camp == "CODEXTOFE" || camp == "PRETREF" || camp == "DENARTCLI" || camp == "CODEXTCLI" ||
             camp == "CODLACLIENT")
    {
        if (!flgAfterArt)
            CoduriClient();
    }
    else if (camp == "CANTMINUM1")
    {
        if (UMSpecObj)
            UMSpecObj->CalcPreluatUM(umSec, um1);
        // This is half of the key by which CantitateSchimbata finds the line's former break, so it
        // has to follow the line.
        OldCantMin1 = QlvRound(F(l, "CantMinUM1"), 5);
    }
    else if (camp == "D1" || camp == "D2" || camp == "D3")
    {
        if (UMSpecObj)
        {
            if (LDimensiuni)
                LDimensiuni->SetCaption(UMSpecObj->PuneDimensiuni(um1, true, false));
            UMSpecObj->CalcUMuri(umSec, um1);
        }
        if (UMSpecOptimObj)
            UMSpecOptimObj->CalcUMuri(umSec, um1);
    }
    else if (camp == "CANTOPTIM")
    {
        if (UMSpecOptimObj)
            UMSpecOptimObj->CalcPreluatUM1(umSec, um1);
    }
    else if (camp == "CANTOPTIMUM1")
    {
        if (UMSpecOptimObj)
            UMSpecOptimObj->CalcPreluatUM(umSec, um1);
    }
    else if (camp == "CODCATPRET")
        Pune(l, "TipCatPret", Variant(int64_t(GetTipCatPret(int32_t(Field->AsLargeInt())))));
    else if (camp == "PRETUM1")
    {
        // The price per specific unit is turned into a price per line unit: CantMin 10, CantMinUM1
        // 25 and PretUM1 4 give a PU of 10. A CantMin of 0 would divide by zero, and flgFromModiPU
        // means PretUM1 was just derived from PU.
        if ((Client() || Furnizor()) && F(l, "CantMin") != 0 && !flgFromModiPU)
        {
            TSteag s(flgFromModiPretUM1);
            Pune(l, "PU", Variant(QlvRound(F(l, "CantMinUM1") * F(l, "PretUM1") / F(l, "CantMin"), 6)));
            // Raised after PU has been written, not before, so that PretSchimbat still runs for
            // the new price and just the post is silent.
            TSteag p(fSkipFromPost);
            TryToPost(l);
        }
    }
    else if (camp == "PRETACHIZ")
        Marja();
    else if (camp == "PARITATE")
    {
        if (PretObj)
            PretObj->Paritate = Field->AsFloat();
        TryToPost(l);
    }
    else if (camp == "PROCTVA")
    {
        // The line holds a percentage and the price object a fraction, so 19 becomes 0.19.
        if (PretObj)
            PretObj->ProcTVA = Field->AsFloat() / 100;
    }
    else if (camp == "VALOARE")
    {
        if (!discProces)
            RecalculDiscLinie();
    }
    else if (camp == "PU")
        PretSchimbat(paritateSchimbata);
    else if (camp == "PUREAL")
    {
        // Leaves when the real price was not typed by hand: it comes from the automatic discount,
        // from a changed discount or from a parity change. A PU of 0 has no percentage to derive.
        if ((DiscObj && DiscObj->inDiscountAutomat) || inModiPretRealManual || F(l, "PU") == 0 ||
            inModiDiscManual || paritateSchimbata)
            return;
        TSteag s(inModiPretRealManual);
        // The reverse of the discount reaction: a PUReal of 45 on a PU of 50 gives (45 / 50 - 1) *
        // 100, which is -10.
        Pune(l, "ProcDiscount", Variant((F(l, "PUReal") / F(l, "PU") - 1) * 100));
    }
}

void TFrmOferta::ArticolSchimbat(int64_t CodObiect)
{
    // Fetches the article's specific unit, dimensions and equivalence group onto the line, then
    // clears the purchase side.
    TDataSet *l = Linii();
    if (PretObj)
        PretObj->CodObiect = CodObiect;
    {
        auto q = qlvtools::OpenSql("SELECT COALESCE(A.UM1, 0), COALESCE(A.RelatieUM1, 0), COALESCE(A.D1, 0), "
                                   "COALESCE(A.D2, 0), COALESCE(A.D3, 0), U.Den_UM\r\n"
                                   "FROM <owner>.NARTOBJ O\r\n"
                                   "  INNER JOIN <owner>.NART A ON A.CodArticol = O.CodArticol\r\n"
                                   "  LEFT  JOIN <owner>.NUM  U ON U.CodUM = A.UM1 \r\n"
                                   "WHERE O.CodObiect = " +
                                       IntToStr(CodObiect),
                                   Qlv32_MainSQLConnection);
        if (!q->IsEmpty())
        {
            // The names follow the order of the query's columns. These writes do start reactions,
            // and the ones for D1 to D3 read UM1 from the line, so UM1 has to be set before them.
            const char *campuri[] = {"UM1", "RelatieUM1", "D1", "D2", "D3", "DENUM1"};
            for (int i = 0; i < 6; ++i)
                Pune(l, campuri[i], q->Fields(i)->Value());
        }
    }
    {
        auto q = qlvtools::OpenSql("select grech.denumire as denGrEchivalenta\r\n"
                                   "FROM <owner>.nechiv nech\r\n"
                                   "  join <owner>.grechiv grech on grech.codgrechiv = nech.codgrupa\r\n"
                                   "WHERE nech.CodObiect = " +
                                       IntToStr(CodObiect),
                                   Qlv32_MainSQLConnection);
        // The column exists under one of two names, depending on the dataset. An article without a
        // group leaves it unchanged, and with several groups the first row is used.
        if (!q->IsEmpty())
            Pune(l, l->FindField("DEN_GRECHIV") ? "DEN_GRECHIV" : "DenGrEchiv", q->Fields(0)->Value());
    }
    {
        TSteag s(fSkipFromPost);
        ResetAchizitie();
        TryToPost(l);
        RefreshTotaluri();
    }
    // The post above may have closed the edit, so the line is opened again for the fields still to
    // be filled.
    InEditare(l);
}

void TFrmOferta::CantitateSchimbata()
{
    // While an article is being filled in or lines are imported, the breaks are not checked or
    // counted here.
    if (flgAfterArt || flgFromImport)
        return;
    TDataSet *l = Linii();
    if (UMSpecObj)
        UMSpecObj->CalcPreluatUM1(I(l, "UMSec"), I(l, "UM1"));
    const double paritate = F(l, "Paritate") == 0 ? 1 : F(l, "Paritate");
    // Breaks are kept in base units, so 10 packs of 12 and 120 pieces are the same break. A parity
    // of 0 counts as 1.
    const double baza = QlvRound(F(l, "CantMin") * paritate, 5), spec = QlvRound(F(l, "CantMinUM1"), 5);
    // The same base quantity as before leaves the counts and the purchase side valid.
    if (baza == OldCantMin)
        return;
    const int64_t art = I(l, "CodObiect");
    if (flgValidareDuplicat && GasesteTreapta(art, baza, spec))
    {
        String m = Trim("Exista deja o linie pe oferta cu aceste conditii. Introduceti alta cantitate minima?");
        // The text ends in a question mark, but it is shown as an error, so the last character is
        // replaced by an exclamation mark.
        m = Copy(m, 1, Length(m) - 1) + "!";
        Eroare(m);
        {
            TSteag s(fSkipFromPost);
            // The old break is held in base units and goes back to the line's unit: 120 with a
            // parity of 12 is 10 again.
            Pune(l, "CantMin", Variant(OldCantMin / paritate));
        }
        // Ends the change with a silent exception, so the counts and OldCantMin below stay as they
        // were.
        Abort();
    }
    if (dsArtCant)
    {
        // The line gives up its former break before taking the new one. If it was the last line
        // with that break the row goes; with a count of 2 the other line stays counted as 1.
        if (GasesteTreapta(art, OldCantMin, OldCantMin1))
        {
            if (dsArtCant->FieldByName("Count")->AsFloat() < 2)
                dsArtCant->Delete();
            else
            {
                dsArtCant->Edit();
                dsArtCant->FieldByName("Count")->SetAsFloat(dsArtCant->FieldByName("Count")->AsFloat() - 1);
                dsArtCant->Post();
            }
        }
        // Another line may already have the new break when duplicates are not validated; its count
        // then rises instead of a second row appearing.
        if (GasesteTreapta(art, baza, spec))
        {
            dsArtCant->Edit();
            dsArtCant->FieldByName("Count")->SetAsFloat(dsArtCant->FieldByName("Count")->AsFloat() + 1);
        }
        else
        {
            dsArtCant->Append();
            dsArtCant->FieldByName("CodObiect")->SetAsFloat(double(art));
            dsArtCant->FieldByName("CantMin")->SetAsFloat(baza);
            dsArtCant->FieldByName("CantMin1")->SetAsFloat(spec);
            dsArtCant->FieldByName("Count")->SetAsFloat(1);
        }
        // Completes either branch, the raised count or the new row.
        dsArtCant->Post();
    }
    // Updated after the counts, which still needed the old value to find the former break.
    OldCantMin = baza;
    TSteag s(fSkipFromPost);
    ResetAchizitie();
    TryToPost(l);
    RefreshTotaluri();
}

void TFrmOferta::CoduriClient()
{
    TDataSet *l = Linii();
    if (!dsArtCli || !dsArtCli->Active() ||
        !dsArtCli->Locate("CodObiect", Variant(double(I(l, "CodObiect")))))
        return;
    const char *texte[] = {"DenArtCli", "CodExtCli", "CodLaClient", "CodExtOfe"};
    // An empty text on the line is not a difference by itself, so a line without codes does not
    // wipe the shared ones. Once something does differ, all five values are copied, the empty ones
    // included.
    bool difera = F(l, "PretRef") != dsArtCli->FieldByName("PretRef")->AsFloat();
    for (const char *c : texte)
    {
        const String v = l->FieldByName(c)->AsString();
        if (!v.isEmpty() && v != dsArtCli->FieldByName(c)->AsString())
            difera = true;
    }
    if (!difera)
        return;
    const char *toate[] = {"DenArtCli", "CodExtCli", "CodLaClient", "CodExtOfe", "PretRef"};
    dsArtCli->Edit();
    for (const char *c : toate)
        dsArtCli->FieldByName(c)->SetValue(l->FieldByName(c)->Value());
    dsArtCli->Post();
    // The article stands on a single line, so there is nowhere else to carry the values.
    if (dsArtCli->FieldByName("Count")->AsFloat() < 2)
        return;
    Variant valori[5];
    // Taken from the line before the cursor moves away from it.
    for (int i = 0; i < 5; ++i)
        valori[i] = l->FieldByName(toate[i])->Value();
    const int64_t art = I(l, "CodObiect");
    // Without the flag, each code written to the other lines would call this method again.
    TSteag s(fSkipFromPost);
    TryToPost(l);
    const TBookmark b = l->GetBookmark();
    l->DisableControls();
    try
    {
        for (l->First(); !l->Eof(); l->Next())
        {
            if (I(l, "CodObiect") != art)
                continue;
            // The starting line is rewritten too, with the values it already has.
            l->Edit();
            for (int i = 0; i < 5; ++i)
                l->FieldByName(toate[i])->SetValue(valori[i]);
            l->Post();
        }
        l->GotoBookmark(b);
    }
    catch (...)
    {
        // The display must not stay frozen after an error; the exception then goes on to the
        // caller.
        l->EnableControls();
        throw;
    }
    l->EnableControls();
}

// Computes the margin against the net price, after discount. With PU 50, discount -10, purchase
// price 36 and quantity 10, the net price is 45, ValAchiz 360, ValMarja 90 and Marja 20 percent.
void TFrmOferta::Marja()
{
    TDataSet *l = Linii();
    TSteag s(fSkipFromPost);
    // TryToPost may take the line out of edit, so edit is requested again before the results are
    // written.
    TryToPost(l);
    InEditare(l);
    const double achiz = F(l, "PretAchiz");
    if (achiz != 0)
    {
        const double cant = F(l, "CantMin"), net = F(l, "PU") * (100 + F(l, "ProcDiscount")) / 100;
        Pune(l, "ValAchiz", Variant(cant * achiz));
        Pune(l, "ValMarja", Variant((net - achiz) * cant));
        // a net price of 0 has no margin to speak of
        Pune(l, "Marja", Variant(net == 0 ? 0.0 : (net - achiz) / net * 100));
    }
    else
        for (const char *c : {"Marja", "ValMarja", "ValAchiz"})
            Pune(l, c, Variant(0.0));
    TryToPost(l);
    // Comes after the post, so that the totals include the new figures.
    RefreshTotaluri();
}

void TFrmOferta::PretSchimbat(bool ParitateSchimbata)
{
    TDataSet *l = Linii();
    // During a discount calculation or a parity change the price was computed, not typed, and must
    // not replace the base price.
    if (!(DiscObj && DiscObj->inProcess) && !ParitateSchimbata)
    {
        // the typed price becomes the base price; the markup goes on top of it
        Pune(l, "Pret", Variant(F(l, "PU")));
        // A typed 100 with a markup of 20 leaves Pret at 100 and makes PU 120. Writing PU
        // re-enters this method with inProcess raised, and the steps below then work with 120.
        if (F(l, "ProcAdaos") != 0)
            AplicaAdaos();
    }
    // The counterpart of the PRETUM1 reaction: 10 times a PU of 10, divided by a CantMinUM1 of 25,
    // gives 4. flgFromModiPretUM1 stops the two prices from recalculating each other, which
    // rounding could turn into a drift.
    if ((Client() || Furnizor()) && !ParitateSchimbata && F(l, "CantMinUM1") != 0 && !flgFromModiPretUM1)
    {
        TSteag s(flgFromModiPU);
        Pune(l, "PretUM1", Variant(QlvRound(F(l, "CantMin") * F(l, "PU") / F(l, "CantMinUM1"), 6)));
        TSteag p(fSkipFromPost);
        TryToPost(l);
    }
    TSteag s(fSkipFromPost);
    ResetAchizitie();
    {
        TSteag d(inModiDiscManual);
        // The discount percentage is kept and the real price follows the new PU.
        Pune(l, "PUReal", Variant(QlvRound(F(l, "PU") * (100 + F(l, "ProcDiscount")) / 100, 7)));
    }
    TryToPost(l);
    RefreshTotaluri();
}

void TFrmOferta::DsOferta1RecordChanged(TObject *)
{
    TDataSet *l = Linii();
    if (!l || !l->Active())
        return;
    if (DocArtObj && !l->IsEmpty())
        DocArtObj->DetailRecordChange();
    // The old quantities are taken when another line is entered, not on each notification for the
    // same line. CantitateSchimbata compares against them to know which break the line is leaving.
    if (int32_t(I(l, "IndexLocal")) != OldIdxLocal)
    {
        OldIdxLocal = int32_t(I(l, "IndexLocal"));
        const double paritate = F(l, "Paritate") == 0 ? 1 : F(l, "Paritate");
        OldCantMin = QlvRound(F(l, "CantMin") * paritate, 5);
        OldCantMin1 = QlvRound(F(l, "CantMinUM1"), 5);
        if (UMSpecObj && LDimensiuni)
            LDimensiuni->SetCaption(UMSpecObj->PuneDimensiuni(I(l, "UM1"), true, false));
    }
    if (Client() && CodArtDisc > 0)
    {
        // On the line of the discount article the columns become read-only; on other lines they
        // return to their design setting, so a column locked by design is not opened.
        const bool discount = I(l, "CodObiect") == CodArtDisc;
        TDBGridColumns *cols = LArtDoc->Columns();
        for (int i = 0; i < cols->Count(); ++i)
        {
            TColumn *c = cols->Items(i);
            const String camp = UpperCase(c->FieldName());
            // The read-only setting of these columns is not touched here.
            if (camp == "SELECTIE" || camp == "DENUM1" || camp == "CODEXTERN" || camp == "CODINTERN" ||
                camp == "CODVAMAL" || camp == "PRODUCATOR" || camp == "CLASAARTICOL" || camp == "MARJA" ||
                camp == "VALMARJA")
                continue;
            c->SetReadOnly(ReadOnlyDesign(c) || discount);
        }
    }
    if (DSExtDetail && DSExtDetail->DataSet())
    {
        const TDataSetState s = MainSource()->State();
        // The extra details follow the current line by its CodOferta1 and are editable while the
        // header is in edit, insert or key search.
        SincExtDS(s == dsEdit || s == dsInsert || s == dsSetKey, DSExtDetail, I(l, "CodOferta1"));
    }
}

// Opens the dialog that relates the two units. OnInitRelatiiUM fills its working table from the
// line, and OnSaveRelatiiUM brings the result back.
void TFrmOferta::GetCantFromRelatiiUM()
{
    TDataSet *l = Linii();
    struct TGarda
    {
        TFrmRelatieUMSpec *d;
        ~TGarda()
        {
            // The global pointer is cleared before the dialog is deleted, so that nothing reaches
            // a destroyed form through it, also when ShowModal raises an error.
            FrmRelatieUMSpec = nullptr;
            delete d;
            if (Application)
                Application->ProcessMessages();
        }
    } g{new TFrmRelatieUMSpec(nullptr)};
    FrmRelatieUMSpec = g.d;
    g.d->D_uri_ReadOnly = DimArtreadOnly;
    // Both callbacks are set before ShowModal, which returns when the dialog is closed.
    g.d->FOnInitData = [this](TObject *s) { OnInitRelatiiUM(s); };
    g.d->FOnSaveData = [this](TObject *s) { OnSaveRelatiiUM(s); };
    g.d->CodObiect = I(l, "CodObiect");
    g.d->PDen->SetCaption(l->FieldByName("DenObiect")->AsString());
    g.d->ShowModal();
}

void TFrmOferta::OnInitRelatiiUM(TObject *Sender)
{
    auto *d = dynamic_cast<TFrmRelatieUMSpec *>(Sender);
    TDataSet *l = Linii();
    TMemTable *w = d->Manevra.get();
    d->D_uri_ReadOnly = DimArtreadOnly;
    InEditare(w);
    // The dialog works in base units, so 10 units with a parity of 12 are shown as 120.
    w->FieldByName("Cant")->SetAsFloat(F(l, "CantMin") * F(l, "Paritate"));
    w->FieldByName("CantUM1")->SetAsFloat(F(l, "CantMinUM1"));
    w->FieldByName("Par")->SetAsFloat(F(l, "Paritate"));
    for (const char *c : {"D1", "D2", "D3"})
        w->FieldByName(c)->SetAsFloat(F(l, c));
    // The quantity is in base units, so the dialog gets the main unit behind the line's secondary
    // one, with its name.
    d->Cod_UM = GetCodUMPrincipala(I(l, "UMSec"));
    d->Den_UM = GetDenUMPrincipala(d->Cod_UM);
    d->Den_UM1 = GetDenUMPrincipala(I(l, "UM1"));
    d->Rel = int(I(l, "RelatieUM1"));
    w->FieldByName("RelatieUM1")->SetAsInteger(d->Rel);
}

void TFrmOferta::OnSaveRelatiiUM(TObject *Sender)
{
    auto *d = dynamic_cast<TFrmRelatieUMSpec *>(Sender);
    TDataSet *l = Linii();
    TMemTable *w = d->Manevra.get();
    d->D_uri_ReadOnly = DimArtreadOnly;
    // a line without a parity counts in main units
    const double par = w->FieldByName("Par")->AsFloat() != 0 ? w->FieldByName("Par")->AsFloat() : 1;
    // Back to the line's unit: 120 with a parity of 12 becomes 10.
    d->Cant = w->FieldByName("Cant")->AsFloat() / par;
    d->Cant1 = w->FieldByName("CantUM1")->AsFloat() / par;
    // The dialog has already related dimensions and quantities; without the flag, writing D1 to D3
    // would recalculate them again.
    TSteag s(fSkipFromPost);
    InEditare(l);
    for (const char *c : {"D1", "D2", "D3"})
        Pune(l, c, Variant(w->FieldByName(c)->AsFloat()));
    // Each quantity is rounded to the decimals of its own unit.
    Pune(l, "CantMin", Variant(QlvRoundZecimale(d->Cant, I(l, "UMSec"), false, KConst)));
    Pune(l, "CantMinUM1", Variant(QlvRoundZecimale(d->Cant1, I(l, "UM1"), true, KConst)));
    l->Post();
}
