/*
 * Shows the mass, volume, specific weight and pallet count of a document's article lines in a
 * read-only grid with totals. The constructor receives the document's dataset and the positions of
 * its columns, builds the controls and at once copies the lines into a memory table, computing the
 * figures on the way. Missing figures are looked up in the article and packaging tables, with
 * queries for each line. The caller then runs DoMasaDoc, which shows the window if any line was
 * collected. The document's dataset is only read, and its cursor is put back after the scan.
 */
#include "documents/linesources/CMasaDoc.h"

#include "framework/controls/QlvDBButtons.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/text/Texte1.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Forms.h"
#include "tools/QlvToolsProc.h"

namespace
{
using qlvtools::OpenSql;
// A column of a query's first row; a missing row or value reads as 0.
double Valoare(TQlvDBSQLTable &q, int i)
{
    return q.Eof() || q.Fields()[i]->IsNull() ? 0 : q.Fields()[i]->AsFloat();
}
// Gives null for a position outside the dataset's fields, so a caller can pass -1 for a column its
// document does not have.
TField *Coloana(TDataSet *d, int32_t Poz)
{
    return Poz >= 0 && Poz < d->FieldCount() ? d->Fields()[Poz] : nullptr;
}
String Nr3(double v)
{
    return FormatFloat("#,##0.###", v);
}
} // namespace

// The packaging's mass for this unit wins; if it is missing or 0, the article's mass is multiplied
// by the unit's ratio. An article of 0.5 with ratio 12 and quantity 3 gives 0.5 * 12 * 3 = 18, but
// with a packaging mass of 7 it gives 21. The volume is chosen separately by the same rule and
// returned through Volum.
double TEMasaDoc::GetMasa(int64_t CodObiect, double Cant, double Paritate, int64_t UMSec, double &Volum)
{
    // UMSEC is tested in the ON clause, so an article without packaging in this unit still returns
    // its own mass and volume.
    auto q = OpenSql("SELECT O.MASA, AMB.MASA, O.VOLUM, AMB.LUNGIME * AMB.LATIME * AMB.INALTIME FROM <OWNER>.NARTOBJ "
                     "O LEFT OUTER JOIN <OWNER>.NARTAMB AMB ON AMB.CODOBIECT = O.CODOBIECT AND AMB.UMSEC = " +
                     IntToStr(UMSec) + " WHERE O.CODOBIECT = " + IntToStr(CodObiect));
    const double masaAmb = Valoare(*q, 1), volumAmb = Valoare(*q, 3);
    const double masaU = masaAmb != 0 ? masaAmb : Valoare(*q, 0) * Paritate;
    const double volumU = volumAmb != 0 ? volumAmb : Valoare(*q, 2) * Paritate;
    Volum = volumU * Cant;
    return masaU * Cant;
}

double TEMasaDoc::GetGreutSpecifica(int64_t CodObiect, int64_t UMSec)
{
    auto q = OpenSql("SELECT GREUTSPECIFICA FROM <OWNER>.NARTAMB WHERE CODOBIECT = " + IntToStr(CodObiect) +
                     " AND UMSEC = " + IntToStr(UMSec));
    return Valoare(*q, 0);
}

// Returns 0 when the article has no packaging in a unit coded PALET, in any letter case. The
// caller must test for this before dividing.
double TEMasaDoc::GetparitatePalet(int64_t CodObiect)
{
    auto q = OpenSql("SELECT UM1.PARITATE FROM <OWNER>.NUM1 UM1, <OWNER>.NARTAMB AMB WHERE AMB.CODOBIECT = " +
                     IntToStr(CodObiect) + " AND AMB.UMSEC = UM1.CODUM1 AND UPPER(UM1.CODEXTERN) = 'PALET'");
    return Valoare(*q, 0);
}

// The numbers are field positions in aDocTbl, and a negative one marks a missing column. Two of
// them change the calculation: without aMasa the mass is computed, and without aUMSec the specific
// weight and pallets are left out.
TEMasaDoc::TEMasaDoc(TDataSet *aDocTbl, int32_t aTipLinie, int32_t aCodObiect, int32_t aDenObiect, int32_t aDenUm,
                     int32_t aCant, int32_t aParitate, int32_t aMasa, int32_t aUMSec)
    : TQlvTitleForm(Application)
{
    DocTbl = aDocTbl;
    FTipLinie = aTipLinie;
    FCodObiect = aCodObiect;
    FDenObiect = aDenObiect;
    FDenUM = aDenUm;
    FCant = aCant;
    FParitate = aParitate;
    FMasa = aMasa;
    FUmSec = aUMSec;
    SetName("EMasaDoc");
    CreateTitleBar();
    SetClientSize(820, 360);
    SetPosition(poScreenCenter);

    lTotal = new TQlvPaintedPanel(this);
    lTotal->SetName("lTotal");
    lTotal->SetParent(this);
    lTotal->SetAlign(alBottom);
    lTotal->SetHeight(44);
    lTotal->SetCaption("Total (kg):");
    BClose = new TQlvDBTouchButton(this);
    BClose->SetName("BClose");
    BClose->SetParent(lTotal);
    BClose->SetKind(mkBigExit);
    BClose->SetCaption("I&esire");
    BClose->SetAlign(alRight);
    BClose->SetWidth(96);
    BClose->SetModalResult(mrOk);
    DSArt = new TDataSource(this);
    DSArt->SetName("DSArt");
    LArtDoc = new TQlvDBGrid(this);
    LArtDoc->SetName("LArtDoc");
    LArtDoc->SetParent(this);
    LArtDoc->SetAlign(alClient);
    LArtDoc->SetReadOnly(true);
    LArtDoc->SetOptions({dgTitles, dgIndicator, dgColLines, dgRowLines, dgTabs});
    LArtDoc->SetDataSource(DSArt);
    struct TCol
    {
        const char *Camp, *Titlu;
        int Latime;
    };
    static const TCol coloane[] = {
        {"DenObiect", "Articol", 180},   {"DenUM", "UM", 40},
        {"Cant", "Cant.", 60},           {"MasaU", "Masa unit.(kg)", 70},
        {"Masa", "Masa tot.(kg)", 70},   {"VolumU", "Volum unit.(cc)", 70},
        {"Volum", "Volum tot.(cc)", 70}, {"GreutSpecifica", "G.Spec", 60},
        {"GSPTotal", "G.Totala;", 60},   {"Paleti", "Paleti", 50},
    };
    for (const TCol &c : coloane)
    {
        TColumn *col = LArtDoc->Columns()->Add();
        col->SetFieldName(c.Camp);
        col->Title()->SetCaption(c.Titlu);
        col->SetWidth(c.Latime);
    }
    OnResize = [this](TObject *) { LArtDoc->ExpandToGridWidth(); };
    // Must stay last: it fills the table at once and needs DSArt and lTotal to exist already.
    QlvDBEditFormCreate();
}

TEMasaDoc::~TEMasaDoc()
{
    // The memory table is a member and is destroyed before the base class frees the components the
    // form owns, so the data source must let go of it first.
    DSArt->SetDataSet(nullptr);
}

void TEMasaDoc::QlvDBEditFormCreate()
{
    SetCaption(Ml1 && Ml1->mlDetaliiMasaArticole ? Ml1->mlDetaliiMasaArticole->Text()
                                                 : String("Detalii masa articole"));
    ds = std::make_unique<TMemTable>(nullptr);
    ds->FieldDefs().Add("CodObiect", ftFMTBcd);
    ds->FieldDefs().Add("DenObiect", ftString, 250);
    ds->FieldDefs().Add("DenUM", ftString, 15);
    for (const char *c : {"Cant", "MasaU", "Masa", "GreutSpecifica", "GSPTotal", "Paleti", "VolumU", "Volum"})
        ds->FieldDefs().Add(c, ftFloat);
    ds->CreateDataSet();
    ds->FieldByName("Cant")->SetDisplayFormat("#,##0.#####");
    for (const char *c : {"MasaU", "Masa", "Paleti", "VolumU", "Volum"})
        ds->FieldByName(c)->SetDisplayFormat("#,##0.###");
    Total = TotalGSP = TotalPaleti = Volum = 0;

    TDataSet *d = DocTbl;
    const TBookmark poz = d->GetBookmark();
    // Keeps the controls bound to the document from following the scan line by line. The matching
    // EnableControls is in the destructor of the guard below.
    d->DisableControls();
    // The caller's lines come back to where they were, also after an error.
    struct TRevenire
    {
        TDataSet *d;
        const TBookmark &poz;
        ~TRevenire()
        {
            // The cursor is moved back while the controls are still disabled, so they see just the
            // final position.
            if (d->BookmarkValid(poz))
                d->GotoBookmark(poz);
            d->EnableControls();
        }
    } revenire{d, poz};
    auto nr = [d](int32_t Poz) { return Coloana(d, Poz) ? Coloana(d, Poz)->AsFloat() : 0.0; };
    // Without a line type column every line counts. With one, lines whose type differs from "="
    // are skipped, and so are all lines if the position given does not exist.
    for (d->First(); !d->Eof(); d->Next())
    {
        // Only article lines have a mass.
        if (TField *t = Coloana(d, FTipLinie); FTipLinie >= 0 && (!t || t->AsString() != "="))
            continue;
        const int64_t obiect = Coloana(d, FCodObiect) ? Coloana(d, FCodObiect)->AsLargeInt() : 0;
        const int64_t um = Coloana(d, FUmSec) ? Coloana(d, FUmSec)->AsLargeInt() : 0;
        const double cant = nr(FCant), par = nr(FParitate);
        ds->Append();
        ds->FieldByName("CodObiect")->SetAsLargeInt(obiect);
        if (TField *f = Coloana(d, FDenObiect))
            ds->FieldByName("DenObiect")->SetAsString(f->AsString());
        if (TField *f = Coloana(d, FDenUM))
            ds->FieldByName("DenUM")->SetAsString(f->AsString());
        ds->FieldByName("Cant")->SetAsFloat(cant);
        double masa = 0, volum = 0;
        // A mass supplied by the document is taken as the total of the line. The volume is then
        // not computed, so both volume columns stay empty and the line adds 0 to that total.
        if (FMasa >= 0)
            masa = nr(FMasa);
        else
        {
            masa = GetMasa(obiect, cant, par, um, volum);
            ds->FieldByName("Volum")->SetAsFloat(volum);
        }
        ds->FieldByName("Masa")->SetAsFloat(masa);
        // A line with quantity 0 shows its total as the unit mass, which avoids a division by
        // zero.
        ds->FieldByName("MasaU")->SetAsFloat(cant != 0 ? masa / cant : masa);
        if (FMasa < 0)
            ds->FieldByName("VolumU")->SetAsFloat(cant != 0 ? volum / cant : volum);
        Total += masa;
        Volum += volum;
        if (FUmSec >= 0)
        {
            const double gs = GetGreutSpecifica(obiect, um);
            ds->FieldByName("GreutSpecifica")->SetAsFloat(gs);
            ds->FieldByName("GSPTotal")->SetAsFloat(gs * cant);
            TotalGSP += gs * cant;
            // The quantity is brought to the base unit before the division: 20 boxes of 12 on a
            // pallet of 480 give 20 * 12 / 480 = 0.5 pallets.
            if (const double palet = GetparitatePalet(obiect); palet != 0)
            {
                ds->FieldByName("Paleti")->SetAsFloat(cant * par / palet);
                TotalPaleti += cant * par / palet;
            }
        }
        ds->Post();
    }
    // Connected only after the loop, so the grid does not follow each appended row.
    DSArt->SetDataSet(ds.get());
    lTotal->SetCaption("Total (kg): " + Nr3(Total) + " / Greut.specifica : " + Nr3(TotalGSP) +
                       " / Paleti : " + Nr3(TotalPaleti) + " / Volum : " + Nr3(Volum));
}

void TEMasaDoc::DoShow()
{
    TQlvTitleForm::DoShow();
    LArtDoc->InitConfig(Name(), "0", "?");
}

void TEMasaDoc::DoMasaDoc()
{
    // The figures date from the constructor and are not computed again here. If no line was
    // collected, no window appears.
    if (ds && !ds->IsEmpty())
        ShowModal();
}
