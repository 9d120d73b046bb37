// The stock picking window's own receipt positions: the new position a line that puts goods back creates (a
// receipt, its line, a reception, a stock line and an empty serial record in the document's receipt working
// tables), the storno of a position into such a new one, the copy of the user's edits into those tables, their
// reappearance at reopening and their removal when unused at close.
#include "documents/stockpicking/StocLinkFrm.h"

#include "documents/stockpicking/StocLinkCampuri.h"

#include "framework/controls/QlvTreeList.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsPrelCant.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"

namespace
{
using stoclink::Cod;
using stoclink::Nr;

// A column the dataset doesn't have counts as empty too, so callers fall back to their default in
// both cases.
bool Gol(TDataSet &d, const char *Camp)
{
    TField *f = d.FindField(Camp);
    return !f || f->IsNull();
}

// A column missing from the dataset is skipped without an error, so a misspelt name here shows up
// only as a value that was not stored.
void Pune(TDataSet &d, const char *Camp, const Variant &v)
{
    if (TField *f = d.FindField(Camp))
        f->SetValue(v);
}

// A source column that is null or missing clears the destination, so a value set earlier does not
// survive the copy. Only a missing destination column leaves things as they were.
void Copiaza(TDataSet &Dest, const char *CampDest, TDataSet &Sursa, const char *CampSursa)
{
    TField *s = Sursa.FindField(CampSursa);
    if (TField *f = Dest.FindField(CampDest))
    {
        if (!s || s->IsNull())
            f->Clear();
        else
            f->SetValue(s->Value());
    }
}

// Accepts a null pointer, so optional tables such as the serial one can be tested directly.
bool Activ(TDataSet *d)
{
    return d && d->Active();
}

// Keeps the dataset's controls disabled for the life of the object. The destructor enables them
// again on every way out of the scope, including an exception, so the pair of calls stays
// balanced.
struct Dezactivare
{
    TDataSet *d;
    explicit Dezactivare(TDataSet *x) : d(x) { d->DisableControls(); }
    ~Dezactivare() { d->EnableControls(); }
};
} // namespace

// Decides from the sign of the line's quantity whether a new position may be created. Without
// FMarireStoc the quantity must be below 0 and ForceCantZero has no effect. With it the quantity
// must be above 0, or may be exactly 0 when ForceCantZero is set. So a line of 0 is refused from
// the grid's title button, which passes false, and can be accepted from the storno, which passes
// true.
bool TStocLink::PosibilNirNou(bool ForceCantZero) const
{
    if (!NirStoc)
        return false;
    const double cant = LinieNr("CANT");
    if (!FMarireStoc)
        return cant < 0;
    return ForceCantZero ? cant >= 0 : cant > 0;
}

// Settles the store and the accounting type, checks them, and then leaves the creation to
// AddNewNirStocRecord. Every refusal comes before that call, so a refused click leaves no rows in
// the receipt tables.
void TStocLink::StocGridColumns0TitleButtonClick()
{
    if (BrowseMode || PrelObj->RestDeStins() == 0)
        return;
    // The column is read by position, so the order of columns in LivrTOT matters. The count is
    // tested first because a result with 18 columns or fewer has no index 18.
    bool mediu = LivrTOT->FieldCount() > 18 && LivrTOT->Fields(18)->AsInteger() == 3;
    // The accounting type is looked up only if LivrTOT has not already given the answer and a type
    // is selected; -1 stands for no selection.
    if (!mediu && CodIoArtCurent != -1)
    {
        TQlvDBMemTable io(nullptr);
        mediu = GetRecordIoArt(CodIoArtCurent, io, 0, 0) && Nr(io, "MG") == 3;
    }
    if (mediu && MultiLangMsgDlg("Intrarea generata va afecta pretul mediu.##Continui ?#", "Atentie !", mtWarning,
                                 taCenter, {mbYes, mbNo}, mbYes, 0) != mrYes)
        return;
    // The delivery's own store and type stand in only where nothing is selected, so a choice made
    // by the user is kept.
    if (GestCurenta == -1 && GestLivrare > 0)
        GestCurenta = GestLivrare;
    if (CodIoArtCurent == -1 && CodIoArtLivrare > 0)
        CodIoArtCurent = CodIoArtLivrare;
    if (!PosibilNirNou(false))
        return;
    // Still possible after the fallback above, when the delivery has no store either. The same
    // holds for the accounting type below.
    if (GestCurenta <= 0)
    {
        MultiLangMsgDlg("Trebuie sa precizezi gestiunea in care adaugi noua pozitie", "Atentie !", mtError, taCenter,
                        {mbOK}, mbOK, 0);
        return;
    }
    if (CodIoArtCurent <= 0)
    {
        MultiLangMsgDlg("Trebuie sa precizezi tipul contabil pentru noua pozitie.", "Atentie !", mtError, taCenter,
                        {mbOK}, mbOK, 0);
        return;
    }
    AddNewNirStocRecord(GestCurenta, CodIoArtCurent);
    // Evaluated after the new row is added, so a grid that was read-only for being empty becomes
    // editable.
    StocGrid->SetReadOnly(ViewSToc->IsEmpty());
    double d1 = 0, d2 = 0, d3 = 0;
    // The unit relation is read for the article of the current row, which is the new one:
    // AddIesireInRosu leaves the cursor there.
    const int rel = GetInfoRelatieUM(int64_t(V("CODOBIECT")), d1, d2, d3);
    if (V("UM1") != 0 && rel >= 1 && rel <= 12)
    {
        // The three factors go both into the window's fields and into the row. The row is posted
        // before GetCantFromRelatiiUM runs, so the quantities are worked out with the factors
        // already in place.
        D1 = d1;
        D2 = d2;
        D3 = d3;
        ViewSToc->Edit();
        ViewSToc->FieldByName("D1")->SetAsFloat(d1);
        ViewSToc->FieldByName("D2")->SetAsFloat(d2);
        ViewSToc->FieldByName("D3")->SetAsFloat(d3);
        PosteazaGrid();
        GetCantFromRelatiiUM();
    }
}

// Builds the rows from parent to child, because each one stores the codes of those before it: the
// receipt's CODINTR goes into its line and the reception, then CODINTR1 and CODNIR go into the
// stock line, and CODNIRSTOC into the serial record. Each code is read after its row is posted.
// Changing the order would leave a child without its link, and SincronizareTabeleIesRosu could not
// follow the chain at reopening.
void TStocLink::AddNewNirStocRecord(int32_t aGest, int32_t aCodIoArt)
{
    const int64_t obiect = LinieCod("CODOBIECT");
    const TDateTime dataDoc = DataFacturarii;
    const TAnLuna lucru = fg_AnLuna_Lucru();
    // the receipt line starts from the new stock line's own price, which is still empty: its price, the stock
    // line's and the grid's then agree, and what the user types reaches them all
    const double pretAchiz = 0;

    Intrari->Append();
    Pune(*Intrari, "TIPDOC", Variant(int64_t(1)));
    Pune(*Intrari, "ANULAT", Variant(int64_t(0)));
    Pune(*Intrari, "BLOCAT", Variant(int64_t(0)));
    Pune(*Intrari, "OPERAT", Variant(int64_t(1)));
    Pune(*Intrari, "PREFIXDOC", Variant(QlvMachete[1].Prefix));
    Intrari->FieldByName("DATADOC")->SetAsDateTime(dataDoc);
    Intrari->Post();
    const int64_t codIntr = Cod(*Intrari, "CODINTR");

    Intrari1->Append();
    Pune(*Intrari1, "CODINTR", Variant(codIntr));
    Pune(*Intrari1, "INDEXLOCAL", Variant(int64_t(1)));
    Pune(*Intrari1, "TIPLINIE", Variant(String("=")));
    Pune(*Intrari1, "UMSEC", Variant(LinieCod("UMSEC")));
    Pune(*Intrari1, "AN", Variant(int64_t(lucru.An)));
    Pune(*Intrari1, "LUNA", Variant(int64_t(lucru.Luna)));
    Pune(*Intrari1, "CODOBIECT", Variant(obiect));
    Pune(*Intrari1, "PU", Variant(pretAchiz));
    Pune(*Intrari1, "PRETORIG", Variant(pretAchiz));
    Pune(*Intrari1, "CANT", Variant(0.0));
    Pune(*Intrari1, "PARITATE", Variant(LinieNr("PARITATE")));
    Intrari1->Post();
    const int64_t codIntr1 = Cod(*Intrari1, "CODINTR1");

    Nir->Append();
    Pune(*Nir, "CODINTR", Variant(codIntr));
    Nir->FieldByName("DATANIR")->SetAsDateTime(dataDoc);
    Pune(*Nir, "GEST", Variant(int64_t(aGest)));
    Pune(*Nir, "TIPNIR", Variant(int64_t(FTipDoc)));
    Pune(*Nir, "ANULAT", Variant(int64_t(0)));
    Pune(*Nir, "BLOCAT", Variant(int64_t(0)));
    Pune(*Nir, "OPERAT", Variant(int64_t(1)));
    Nir->Post();
    const int64_t codNir = Cod(*Nir, "CODNIR");

    NirStoc->Append();
    Pune(*NirStoc, "CODINTR1", Variant(codIntr1));
    Pune(*NirStoc, "CODNIR", Variant(codNir));
    Pune(*NirStoc, "CODOBIECT", Variant(obiect));
    Pune(*NirStoc, "CODIOART", Variant(int64_t(aCodIoArt)));
    Pune(*NirStoc, "UMSEC", Variant(LinieCod("UMSEC")));
    Pune(*NirStoc, "PARITATE", Variant(LinieNr("PARITATE")));
    Pune(*NirStoc, "CANTNIR", Variant(0.0));
    Pune(*NirStoc, "REST", Variant(0.0));
    Pune(*NirStoc, "TIPDOCACHIZ", Variant(int64_t(1)));
    if (TField *d = NirStoc->FindField("DATAACHIZ"))
        d->SetAsDateTime(Gol(*Nir, "DATANIR") ? dataDoc : Nir->FieldByName("DATANIR")->AsDateTime());
    // On success the article's properties are read through the record KConst holds. If the article
    // is not found, TIPSERIE is set to 0, which also means no serial record is created further
    // down.
    if (KConst->SetRecordNartObj(obiect))
    {
        TDataSet *o = KConst->GetNArtObj();
        Copiaza(*NirStoc, "TIPSERIE", *o, "TIPSERIE");
        Copiaza(*NirStoc, "UM1", *o, "UM1");
        Copiaza(*NirStoc, "UM2", *o, "UM2");
        Copiaza(*NirStoc, "RELATIEUM1", *o, "RELATIEUM1");
        Copiaza(*NirStoc, "TIPPRETMAX", *o, "TIPPRETMAX");
        Copiaza(*NirStoc, "PUMAXIMAL", *o, "PRETMAXIMAL");
        // The receipt line was already posted above, so it has to be put back in edit. Its cursor
        // is still on the new line, as nothing has moved it since.
        if (!Intrari1->IsEmpty() && Nr(*o, "ARETG") > 0)
        {
            Intrari1->Edit();
            Copiaza(*Intrari1, "ARETG", *o, "ARETG");
            Intrari1->Post();
        }
    }
    else
        Pune(*NirStoc, "TIPSERIE", Variant(int64_t(0)));
    {
        // The accounting type supplies the price and VAT behaviour. VAT is filled in only when
        // ARETVANEEX is above 0, and is turned from a percentage into a fraction: 19 in LivrTOT
        // becomes 0.19 in the stock line.
        TQlvDBMemTable io(nullptr);
        if (GetRecordIoArt(aCodIoArt, io, 0, 0))
        {
            Copiaza(*NirStoc, "DIFPRET", io, "DIFPRET");
            Copiaza(*NirStoc, "MG", io, "MG");
            Copiaza(*NirStoc, "ARETVANEEX", io, "ARETVANEEX");
            if (Nr(io, "ARETVANEEX") > 0)
                Pune(*NirStoc, "TVA", Variant(LivrTOT->Fields(15)->AsFloat() / 100));
        }
    }
    NirStoc->Post();

    // Must follow the stock line's Post, because it stores that line's code. An article with
    // serials needs this record even while it is empty: without it SincronizareTabeleIesRosu
    // rejects the position at reopening.
    if (NirSer && Nr(*NirStoc, "TIPSERIE") > 0)
    {
        NirSer->Append();
        Pune(*NirSer, "CODNIRSTOC", Variant(Cod(*NirStoc, "CODNIRSTOC")));
        NirSer->Post();
    }
    // Relies on the cursors of all the receipt tables still being on the rows just created.
    AddIesireInRosu(1);
}

// Shows a receipt position as a row of the stock grid. NirStoc, Nir, Intrari and Intrari1 must
// already stand on the rows of the same position, since their current records are read without a
// search. Noua is 1 for a position created now and 0 for one brought back at reopening.
void TStocLink::AddIesireInRosu(int Noua)
{
    const int64_t ns = Cod(*NirStoc, "CODNIRSTOC");
    {
        // Held only while the row is filled. The block closes before the tree is extended, so the
        // controls are working again by then.
        Dezactivare dez(ViewSToc);
        TDataSet &v = *ViewSToc;
        v.Append();
        for (const char *c :
             {"CODNIRSTOC", "UMSEC",     "CODOBIECT",   "CODIOART",    "PRET", "TVA", "TIPSERIE", "CODLOCATIE",
              "PROVIZION",  "PUMAXIMAL", "TIPDOCACHIZ", "CODGESTPROD", "D1",   "D2",  "D3",       "SERIELOT",
              "PARITATE",   "DIFPRET",   "ARETVANEEX",  "TIPPRETMAX",  "UM1",  "UM2"})
            Copiaza(v, c, *NirStoc, c);
        // The partner has a different column name on each side; PropagaInIntrari makes the same
        // pairing in the other direction.
        Copiaza(v, "CODPART", *NirStoc, "FURN");
        // The purchase price is not taken from a column of its own but derived: a PRET of 12 with
        // an ADAOS of 2 gives 10.
        Pune(v, "PRETACHIZ", Variant(Nr(*NirStoc, "PRET") - Nr(*NirStoc, "ADAOS")));
        if (!Gol(*NirStoc, "TG"))
            Copiaza(v, "TG", *NirStoc, "TG");
        const TDateTime intrat = Gol(*Nir, "DATANIR") ? DataFacturarii : Nir->FieldByName("DATANIR")->AsDateTime();
        if (TField *f = v.FindField("INTRATLA"))
            f->SetAsDateTime(intrat);
        if (TField *f = v.FindField("DATAACHIZ"))
            f->SetAsDateTime(Gol(*NirStoc, "DATAACHIZ") ? intrat : NirStoc->FieldByName("DATAACHIZ")->AsDateTime());
        Copiaza(v, "GEST", *Nir, "GEST");
        Copiaza(v, "CODNIR", *Nir, "CODNIR");
        Copiaza(v, "CODINTR", *Intrari, "CODINTR");
        Copiaza(v, "CODINTR1", *Intrari1, "CODINTR1");
        for (const char *c : {"PRELUAT", "PRELUATUM1", "PRELUATUM2"})
            Pune(v, c, Variant(0.0));
        Pune(v, "LOCATIE", Variant(GetDenLocatie(Cod(*NirStoc, "CODLOCATIE"))));
        // For purchase document type 7 the supplier shown is a store, named from CODGESTPROD; for
        // the others it is the partner in FURN. CheckValori applies the same rule.
        Pune(v, "FURNIZOR",
             Variant(Nr(*NirStoc, "TIPDOCACHIZ") == 7 ? GetDenGest(Cod(*NirStoc, "CODGESTPROD"))
                                                      : GetDenumirePartener(Cod(*NirStoc, "FURN"))));
        // CODNIRSER has to reach the grid row, because PropagaValoare later finds the serial
        // record by it.
        if (Activ(NirSer) && NirSer->Locate("CODNIRSTOC", Variant(ns)))
        {
            Copiaza(v, "CODNIRSER", *NirSer, "CODNIRSER");
            Copiaza(v, "SERIE", *NirSer, "SERIE");
            Copiaza(v, "CODSERIE", *NirSer, "CODSERIE");
            Copiaza(v, "CODCERTIF", *NirSer, "CODCERTIF");
        }
        // AnuleazaAdaugariNoi reads this mark at close and considers for removal only rows where
        // it is 1.
        Pune(v, "FLAG", Variant(int64_t(Noua)));
        Pune(v, "DENUMSTOCARE", Variant(GetDenUmSec(Cod(*NirStoc, "UMSEC"))));
        PosteazaGrid();
    }
    // Only a newly created position adds its store and accounting type to the tree from here.
    if (Noua == 1)
    {
        const int32_t gest = int32_t(V("GEST"));
        MakeGestNode(gest);
        MakeNode(gest, int32_t(V("CODIOART")), V("STOC"));
        tvGestCont->FullExpand();
    }
    // Callers go on to read and edit the current row, so the cursor is put back on this position
    // after the work on the tree.
    ViewSToc->Locate("CODNIRSTOC", Variant(ns));
}

// ---- storno into a new position

bool TStocLink::GetCantClonata(double &Q)
{
    // The whole stock of the row is the starting quantity, and it is used without asking unless
    // CereCantClonata is 1.
    Q = V("STOC");
    if (KConst->AsInteger("CereCantClonata") != 1)
        return true;
    const double stoc = Q;
    if (!InputFloatValue("Introdu cantitate clonata", "Clonare stoc", Q, 0, stoc))
        return false;
    // The full stock is allowed: with 5 in stock, 5 passes and 5.5 is refused.
    if (Q > stoc)
    {
        MultiLangMsgDlg("Nu poti clona o cantitate mai mare decat cea din stoc", "Atentie !", mtWarning, taCenter,
                        {mbOK}, mbOK, 0);
        return false;
    }
    return true;
}

// Passes true, so that with FMarireStoc a line whose quantity is still 0 can also be stornoed.
void TStocLink::Stornarepozitiecurentasicrearepozitienousdestoc1Click()
{
    if (PosibilNirNou(true))
        DoStornoPozCurenta();
}

void TStocLink::BClonareClick()
{
    if (BrowseMode)
        return;
    // Remembered before the storno, which adds nodes to the tree and expands it.
    if (TTreeNode *n = tvGestCont->Selected())
        NodImplicit = n;
    Stornarepozitiecurentasicrearepozitienousdestoc1Click();
}

// Takes the current row out with negative quantities, then creates a new position with the same
// properties and the opposite quantities. With 5 in stock, nothing taken yet and the whole stock
// cloned, the old row gets -5 and the new one 5, so the two cancel out in PRELUAT.
void TStocLink::DoStornoPozCurenta()
{
    if (!Activ(NirStoc) || ViewSToc->IsEmpty())
        return;
    {
        // A row that already has its stock line in NirStoc is refused. The search runs on a cloned
        // cursor so that NirStoc stays where it is.
        TMemTable n;
        n.CloneCursor(*NirStoc, true);
        if (n.Locate("CODNIRSTOC", Variant(int64_t(V("CODNIRSTOC")))))
            return;
    }
    if (V("STOC") + V("STOCUM2") == 0)
        return;
    double q = 0;
    if (!GetCantClonata(q))
        return;
    // The row is copied, and its secondary quantities are read, before anything is written. The
    // writes below change the row, and AddNewNirStocRecord moves the grid to another one, after
    // which the old values could no longer be read from it.
    TMemTable vechi;
    vechi.CopyFieldDefs(*ViewSToc);
    vechi.CreateDataSet();
    vechi.Append();
    MoveRecord(ViewSToc, &vechi);
    vechi.Post();
    const double s1 = V("STOCUM1"), s2 = V("STOCUM2");

    // one column at a time: each edit runs the window's quantity handling and reaches the receipt rows
    auto scrie = [this](const char *Camp, const Variant &Val)
    {
        if (ViewSToc->State() != dsEdit && ViewSToc->State() != dsInsert)
            ViewSToc->Edit();
        ViewSToc->FieldByName(Camp)->SetValue(Val);
        PosteazaGrid();
    };
    // The old row must be finished first, because after AddNewNirStocRecord the same calls write
    // into the new row. The quantity is subtracted from what was already taken: 2 taken and 5
    // cloned leaves -3.
    scrie("PRELUAT", Variant(V("PRELUAT") - q));
    scrie("PRELUATUM1", Variant(-s1));
    scrie("PRELUATUM2", Variant(-s2));

    GestCurenta = int32_t(Cod(vechi, "GEST"));
    CodIoArtCurent = int32_t(Cod(vechi, "CODIOART"));
    AddNewNirStocRecord(GestCurenta, CodIoArtCurent);

    scrie("PRELUAT", Variant(q));
    scrie("PRELUATUM1", Variant(s1));
    scrie("PRELUATUM2", Variant(s2));
    // The receipt codes (CODNIRSTOC, CODNIR, CODINTR, CODINTR1, CODNIRSER) must stay out of this
    // list, or the new row would point at the old position. PRETACHIZ comes before PRET and ADAOS
    // because its handling in PropagaInIntrari can overwrite both.
    for (const char *c :
         {"UMSEC",        "CODOBIECT", "CODIOART",     "GEST",    "PRETACHIZ",   "PRET",     "ADAOS",
          "TVA",          "TIPSERIE",  "PROCENTADAOS", "TG",      "PUMAXIMAL",   "CODPART",  "SERIE",
          "CODSERIE",     "DATAACHIZ", "TIPDOCACHIZ",  "LOCATIE", "CODGESTPROD", "FURNIZOR", "CODLOCATIE",
          "DENUMSTOCARE", "UM1",       "UM2",          "D1",      "D2",          "D3",       "CODCERTIF",
          "TIPPRETMAX",   "PROVIZION", "SERIELOT"})
        if (TField *sursa = vechi.FindField(c); sursa && F(c))
            scrie(c, sursa->IsNull() ? Variant() : sursa->Value());

    // PropagaInIntrari has no case for the serial, its code or the certificate, so they are copied
    // to the serial record here. This counts on NirSer standing on the record created for the new
    // position.
    if (V("TIPSERIE") > 0 && Activ(NirSer) && !NirSer->IsEmpty())
    {
        NirSer->Edit();
        Copiaza(*NirSer, "CODSERIE", *ViewSToc, "CODSERIE");
        Copiaza(*NirSer, "SERIE", *ViewSToc, "SERIE");
        Copiaza(*NirSer, "CODCERTIF", *ViewSToc, "CODCERTIF");
        NirSer->Post();
        ViewSToc->Edit();
        Copiaza(*ViewSToc, "CODNIRSER", *NirSer, "CODNIRSER");
        PosteazaGrid();
    }
}

// ---- edits of own positions reach their receipt rows

void TStocLink::PropagaValoare(TDataSet *Tabela, const Variant &Valoare, const char *DestField)
{
    // Writes one value into the receipt row that belongs to the current grid row. The path starts
    // from the grid's CODNIRSTOC; a row of ordinary stock has no match in NirStoc, so nothing is
    // written for it.
    if (!Activ(Tabela) || !Activ(NirStoc))
        return;
    TMemTable ns;
    // Searching on a clone leaves NirStoc's own cursor alone unless it is the table to be written.
    ns.CloneCursor(*NirStoc, true);
    if (!ns.Locate("CODNIRSTOC", Variant(int64_t(V("CODNIRSTOC")))))
        return;
    bool gasit = false;
    // The target is recognised by comparing pointers, so the caller must pass one of the window's
    // own tables. Any other leaves gasit false and nothing is edited.
    if (Tabela == NirStoc)
        gasit = NirStoc->Locate("CODNIRSTOC", Variant(Cod(ns, "CODNIRSTOC")));
    else if (Tabela == Nir)
        gasit = Nir->Locate("CODNIR", Variant(Cod(ns, "CODNIR")));
    else if (Tabela == Intrari1)
        gasit = Intrari1->Locate("CODINTR1", Variant(Cod(ns, "CODINTR1")));
    else if (Tabela == Intrari)
    {
        // The receipt is two steps away: the stock line gives CODNIR, and the reception found by
        // it gives CODINTR. The reception is also searched on a clone, so Nir does not move.
        TMemTable n;
        n.CloneCursor(*Nir, true);
        gasit =
            n.Locate("CODNIR", Variant(Cod(ns, "CODNIR"))) && Intrari->Locate("CODINTR", Variant(Cod(n, "CODINTR")));
    }
    else if (Tabela == NirSer)
        gasit = NirSer->Locate("CODNIRSER", Variant(int64_t(V("CODNIRSER"))));
    TField *f = gasit ? Tabela->FindField(DestField) : nullptr;
    if (!f)
        return;
    Tabela->Edit();
    if (Valoare.IsNull())
        f->Clear();
    else
        f->SetValue(Valoare);
    Tabela->Post();
}

// Carries an edited grid column to the receipt tables and returns true if the column has a
// counterpart there, false if it is not handled. Columns that map one to one go through the table
// below; prices, dates, TG and the partner have their own branches, because they touch several
// fields.
bool TStocLink::PropagaInIntrari(const String &Camp)
{
    auto val = [this](const char *c) { return F(c) && !F(c)->IsNull() ? F(c)->Value() : Variant(); };
    auto scrieGrid = [this](const char *c, double v)
    {
        if (ViewSToc->State() != dsEdit && ViewSToc->State() != dsInsert)
            ViewSToc->Edit();
        ViewSToc->FieldByName(c)->SetAsFloat(v);
        PosteazaGrid();
    };
    struct Camp1
    {
        const char *Grid;
        TDataSet *Tabela;
        const char *Dest;
    };
    const Camp1 simple[] = {
        {"UMSEC", NirStoc, "UMSEC"},
        {"PUMAXIMAL", NirStoc, "PUMAXIMAL"},
        {"DATAACHIZ", NirStoc, "DATAACHIZ"},
        {"TIPDOCACHIZ", NirStoc, "TIPDOCACHIZ"},
        {"CODGESTPROD", NirStoc, "CODGESTPROD"},
        {"CODLOCATIE", NirStoc, "CODLOCATIE"},
        {"PARITATE", NirStoc, "PARITATE"},
        {"D1", NirStoc, "D1"},
        {"D2", NirStoc, "D2"},
        {"D3", NirStoc, "D3"},
        {"PUVAL", NirStoc, "PUVAL"},
        {"PROVIZION", NirStoc, "PROVIZION"},
        {"SERIELOT", NirStoc, "SERIELOT"},
        {"CODANALIZANOD", Intrari1, "CODANALIZANOD"},
        {"CODCENTRU", Intrari1, "CODCENTRU"},
    };
    for (const Camp1 &c : simple)
        if (Camp == c.Grid)
        {
            PropagaValoare(c.Tabela, val(c.Grid), c.Dest);
            return true;
        }
    if (Camp == "PRETACHIZ")
    {
        // With PRET 12 and a purchase price changed to 10, ADAOS becomes 2. If DIFPRET is 0 the
        // two prices may not differ, so PRET then drops to 10 and ADAOS to 0.
        const double achiz = V("PRETACHIZ");
        scrieGrid("ADAOS", V("PRET") - achiz);
        if (V("DIFPRET") == 0)
        {
            scrieGrid("PRET", achiz);
            scrieGrid("ADAOS", 0);
        }
        // PRET is read again from the grid because the branch above may have just changed it. The
        // receipt line takes the purchase price in both of its price columns.
        PropagaValoare(NirStoc, Variant(V("PRET")), "PRET");
        PropagaValoare(NirStoc, Variant(V("PRET") - achiz), "ADAOS");
        PropagaValoare(Intrari1, Variant(achiz), "PU");
        PropagaValoare(Intrari1, Variant(achiz), "PRETORIG");
        return true;
    }
    if (Camp == "PRET")
    {
        // The purchase price stays fixed and the difference moves into ADAOS: 15 against a
        // purchase price of 10 gives 5.
        PropagaValoare(NirStoc, Variant(V("PRET")), "PRET");
        PropagaValoare(NirStoc, Variant(V("PRET") - V("PRETACHIZ")), "ADAOS");
        scrieGrid("ADAOS", V("PRET") - V("PRETACHIZ"));
        return true;
    }
    if (Camp == "INTRATLA")
    {
        // The receipt and its reception carry the same date, so both are changed together.
        PropagaValoare(Intrari, val("INTRATLA"), "DATADOC");
        PropagaValoare(Nir, val("INTRATLA"), "DATANIR");
        return true;
    }
    if (Camp == "TG")
    {
        PropagaValoare(NirStoc, val("TG"), "TG");
        PropagaValoare(NirSer, val("TG"), "TG");
        return true;
    }
    if (Camp == "CODPART")
    {
        PropagaValoare(Intrari, val("CODPART"), "PARTENER");
        PropagaValoare(NirStoc, val("CODPART"), "FURN");
        return true;
    }
    return false;
}

// ---- reopening and closing

bool TStocLink::SincronizareTabeleIesRosu()
{
    // Starts from NirStoc's current row and moves the other tables onto its related rows. Nir has
    // to be found before Intrari, since the receipt's code is read from it. Any broken link
    // returns false, and the caller then skips the position.
    if (!Nir->Locate("CODNIR", Variant(Cod(*NirStoc, "CODNIR"))))
        return false;
    if (!Intrari->Locate("CODINTR", Variant(Cod(*Nir, "CODINTR"))))
        return false;
    if (!Intrari1->Locate("CODINTR1", Variant(Cod(*NirStoc, "CODINTR1"))))
        return false;
    if (Nr(*NirStoc, "TIPSERIE") > 0)
        return Activ(NirSer) && NirSer->Locate("CODNIRSTOC", Variant(Cod(*NirStoc, "CODNIRSTOC")));
    return true;
}

// Brings one grid column in line with the receipt tables, whose value wins. It edits and posts the
// row only when there is a difference.
void TStocLink::DoCheckValoare(const char *Camp, TDataSet &Sursa, const char *CampSursa)
{
    TField *g = F(Camp), *s = Sursa.FindField(CampSursa);
    if (!g || !s)
        return;
    // Two nulls count as equal, and the values are compared only when neither side is null.
    if (g->IsNull() == s->IsNull() && (g->IsNull() || g->Value() == s->Value()))
        return;
    ViewSToc->Edit();
    if (s->IsNull())
        g->Clear();
    else
        g->SetValue(s->Value());
    PosteazaGrid();
}

void TStocLink::CheckValori()
{
    // The receipt tables must already be aligned on this position; a position with no row in the
    // grid is left alone.
    if (!ViewSToc->Locate("CODNIRSTOC", Variant(Cod(*NirStoc, "CODNIRSTOC"))))
        return;
    DoCheckValoare("INTRATLA", *Nir, "DATANIR");
    DoCheckValoare("PRETACHIZ", *Intrari1, "PU");
    DoCheckValoare("CODCENTRU", *Intrari1, "CODCENTRU");
    DoCheckValoare("CODANALIZANOD", *Intrari1, "CODANALIZANOD");
    DoCheckValoare("PRET", *NirStoc, "PRET");
    DoCheckValoare("CODLOCATIE", *NirStoc, "CODLOCATIE");
    DoCheckValoare("CODPART", *Intrari, "PARTENER");
    for (const char *c : {"TIPDOCACHIZ", "CODGESTPROD", "D1", "D2", "D3", "SERIELOT", "PROVIZION"})
        DoCheckValoare(c, *NirStoc, c);
    ViewSToc->Edit();
    // The supplier's name is derived from codes, so it is worked out after those codes have been
    // corrected above.
    ViewSToc->FieldByName("FURNIZOR")
        ->SetAsString(V("TIPDOCACHIZ") == 7 ? GetDenGest(int64_t(V("CODGESTPROD")))
                                            : GetDenumirePartener(int64_t(V("CODPART"))));
    PosteazaGrid();
}

void TStocLink::PreiaDinIesiriInRosu()
{
    const int64_t obiect = LinieCod("CODOBIECT");
    std::vector<int64_t> coduri;
    {
        // The codes are gathered first on a clone, because the loop below moves NirStoc itself and
        // would disturb a walk over it.
        TMemTable n;
        n.CloneCursor(*NirStoc, true);
        for (n.First(); !n.Eof(); n.Next())
            if (Cod(n, "CODOBIECT") == obiect)
                coduri.push_back(Cod(n, "CODNIRSTOC"));
    }
    for (int64_t ns : coduri)
    {
        if (!NirStoc->Locate("CODNIRSTOC", Variant(ns)) || !SincronizareTabeleIesRosu())
            continue;
        // A negative code is added to the grid as a row with mark 0, so AnuleazaAdaugariNoi will
        // not remove it. With any other code the row is looked up in the grid and its values are
        // corrected.
        if (ns < 0)
            AddIesireInRosu(0);
        else
            CheckValori();
    }
}

// Removes a position from all the receipt tables. Each code that leads to the next table is read
// before the row holding it is deleted, since it could not be recovered afterwards.
void TStocLink::CurataIesireInRosu(int64_t CodNirStoc)
{
    int64_t codNir = 0, codIntr1 = 0, codIntr = 0;
    if (NirStoc->Locate("CODNIRSTOC", Variant(CodNirStoc)))
    {
        codNir = Cod(*NirStoc, "CODNIR");
        codIntr1 = Cod(*NirStoc, "CODINTR1");
        NirStoc->Delete();
    }
    if (Nir->Locate("CODNIR", Variant(codNir)))
    {
        codIntr = Cod(*Nir, "CODINTR");
        Nir->Delete();
    }
    if (Intrari1->Locate("CODINTR1", Variant(codIntr1)))
        Intrari1->Delete();
    if (Intrari->Locate("CODINTR", Variant(codIntr)))
        Intrari->Delete();
    // Found by the code received as a parameter, so it no longer depends on the stock line already
    // deleted.
    if (Activ(NirSer) && NirSer->Locate("CODNIRSTOC", Variant(CodNirStoc)))
        NirSer->Delete();
}

void TStocLink::AnuleazaAdaugariNoi()
{
    // The filter is lifted so that new positions it was hiding are checked too.
    ViewSToc->SetFiltered(false);
    const TModalResult r = ModalResult();
    std::vector<int64_t> sterse;
    for (ViewSToc->First(); !ViewSToc->Eof(); ViewSToc->Next())
    {
        // Rows with another mark are kept however the window closes. Of the new ones, Cancel
        // removes all, while OK removes those whose three taken quantities add up to 0: a row with
        // 3 in PRELUAT and 0 in the others stays. Any other result removes none.
        if (V("FLAG") != 1)
            continue;
        // ConditieStergere
        if (r == mrCancel || (r == mrOk && V("PRELUAT") + V("PRELUATUM1") + V("PRELUATUM2") == 0))
            sterse.push_back(int64_t(V("CODNIRSTOC")));
    }
    // Deletion waits until the walk over the grid has ended, working from the gathered codes
    // rather than from the current row.
    for (int64_t ns : sterse)
        CurataIesireInRosu(ns);
}
