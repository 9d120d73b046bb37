// Optional items of an article.
#include "nomenclatures/COptionale.h"

#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/FrmArticol.h"
#include "tools/QlvTools.h"
#include "nomenclatures/NProiectSecDB.h"
#include "nomenclatures/NTipSediiDB.h"
#include "nomenclatures/TipSediiFrm.h"
#include "session/cContCon.h"
#include "tools/QlvToolsProc.h"
#include "tools/SelectArtObj.h"

#include "documents/GridFormSelectie.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvGridTitleCtrl.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>

// Edits the list of optional items belonging to an article object, or lets a document tick items
// from a list it supplies. The handlers reach the rows through Date(), so they work on whichever
// dataset DSOpt carries: the module's NArtOpt by default, or the one given to SetParams. The tag
// selects the mode and must be set before showing, because QlvTitleFormShow derives the visible
// buttons and editable columns from it. Rows enter by a search from the grid cell, by picks with
// "+", or by importing another object's list; export instead calls a server procedure and reloads
// the table.
TEOptionale *EOptionale = nullptr;

namespace
{
// Field positions in the list being edited. A dataset passed to SetParams must have the same
// order, since the code writes by position; search results and the import query are read by name.
enum
{
    pCodObiectOpt = 2,
    pStandard = 3,
    pCant = 4,
    pObs = 5,
    pTipLocatie = 6,
    pForceLei = 7,
    pDenObiectOpt = 8,
    pCodExtern = 9,
    pCodIntern = 10,
    pSelectat = 13,
    pLei = 14
};

// Starts an edit only when none is open, so a row being inserted stays an insert.
void Editeaza(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}

TConnection *Principala() { return Qlv32_MainSQLConnection; }
} // namespace

TEOptionale::TEOptionale(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("EOptionale");
    SetCaption("Optionale");
    SetBounds(100, 80, 900, 380);
    auto buton = [this](const char *Name, const char *Caption, int L, int W)
    { return CardButton(this, this, Name, Caption, L, 36, W, 26); };
    bExport = buton("bExport", "Export", 8, 70);
    bExport->OnClick = [this](TObject *) { ExportClick(); };
    LArticol = new TLabel(this);
    LArticol->SetName("LArticol");
    LArticol->SetParent(this);
    LArticol->SetBounds(90, 41, 420, 16);
    bAddArt = buton("bAddArt", "+", 520, 30);
    bAddArt->OnClick = [this](TObject *) { bAddArtClick(); };
    BDelArt = buton("BDelArt", "-", 554, 30);
    BDelArt->OnClick = [this](TObject *) { BDelArtClick(); };
    bImport = buton("bImport", "Import", 600, 80);
    bImport->OnClick = [this](TObject *) { OptionaleClick(); };
    bOK = buton("bOK", "O&K", 690, 90);
    bOK->SetModalResult(mrOk);
    bExit = buton("bExit", "Iesire", 786, 90);
    bExit->SetModalResult(mrCancel);
    DSOpt = new TDataSource(this);
    LGrid = new TQlvDBGrid(this);
    LGrid->SetName("LGrid");
    LGrid->SetParent(this);
    LGrid->SetBounds(8, 68, 876, 300);
    LGrid->SetDataSource(DSOpt);
    // Buton puts an ellipsis button in the cell, whose click goes to LGridEditButtonClick;
    // ReadOnly concerns typing in the column.
    struct Col
    {
        const char *Field, *Title;
        int Width;
        bool Buton, ReadOnly;
    };
    for (const Col &c : {Col{"AUTONUMBERING", "Nr", 28, false, true}, Col{"DENOBIECTOPT", "Articol optional", 220, true, false},
                         Col{"CODEXTERN", "Cod extern", 90, false, true}, Col{"CODINTERN", "Cod intern", 90, false, true},
                         Col{"CANT", "Cantitate", 70, false, false}, Col{"STANDARD", "Standard", 60, true, false},
                         Col{"OBS", "Obs", 120, false, false}, Col{"SELECTAT", "Select", 50, true, false},
                         Col{"FORCELEI", "PU lei", 50, true, false}, Col{"CODTIPLOCATIE", "Tip locatie part", 100, false, false},
                         Col{"LEI", "Pret imp.", 70, false, true}})
    {
        TColumn *k = LGrid->Columns()->Add();
        k->SetFieldName(c.Field);
        k->Title()->SetCaption(c.Title);
        k->SetWidth(c.Width);
        if (c.Buton)
            k->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
        k->SetReadOnly(c.ReadOnly);
    }
    // the partner location types; "PU lei" and the location type can be copied down the list from their titles
    DCTipLocatie = new TCardLookup<TTipSediiDB>(this, "DCTipLocatie", TipSediiDB, &TTipSediiDB::Make, Principala,
                                                [](TTipSediiDB *x) { return x->ViewMic; },
                                                [](TComponent *o) -> TComponent * { return new TETipSediiFrm(o); });
    for (int i = 0; i < LGrid->Columns()->Count(); ++i)
    {
        TQlvDBColumn *c = LGrid->Columns()->Items(i);
        // The cell keeps CODTIPSEDIU and shows its DENUMIRE from the lookup.
        if (c->FieldName() == "CODTIPLOCATIE")
        {
            c->SetQlvButtonStyle(cbsLookupOnly);
            c->SetLookupField("CODTIPSEDIU");
            c->SetLookupDisplay("DENUMIRE");
            c->SetLookupSource(DCTipLocatie);
        }
        if (c->FieldName() == "CODTIPLOCATIE" || c->FieldName() == "FORCELEI")
            c->SetIsAutoComplete(true);
    }
    // The default source, for work on the article; a document replaces it through SetParams.
    if (ArticoleDB)
        DSOpt->SetDataSet(ArticoleDB->NArtOpt);
    // The name is upper-cased because LGridEditButtonClick compares it with upper-case literals.
    LGrid->OnEditButtonClick = [this](TObject *)
    {
        if (TColumn *c = LGrid->Columns()->Items(LGrid->SelectedIndex()))
            LGridEditButtonClick(c->FieldName().toUpper());
    };
}

// Clears the global pointer only if it refers to this instance. The temporary form made by
// AlegeOptionaleDocument must not wipe out a pointer to another one.
TEOptionale::~TEOptionale()
{
    if (EOptionale == this)
        EOptionale = nullptr;
}

// Returns null for a closed dataset as well as a missing one, so callers need a single test.
TDataSet *TEOptionale::Date() const
{
    TDataSet *d = DSOpt->DataSet();
    return d && d->Active() ? d : nullptr;
}

// The list follows the article: it can be changed only while the article row is being inserted or
// edited.
bool TEOptionale::Editabil() const
{
    if (!ArticoleDB)
        return false;
    const TQlvDBNetState s = ArticoleDB->NArtTable->NetState();
    return s == dsNetInsert || s == dsNetEdit;
}

void TEOptionale::SetParams(TDataSet *DataSet) { DSOpt->SetDataSet(DataSet); }

void TEOptionale::DoShow()
{
    TQlvDBEditForm::DoShow();
    QlvTitleFormShow();
}

// A nonzero tag means document mode: add, delete and import disappear, OK and the SELECTAT column
// appear. With tag 0 the controls follow Editabil(). The order matters, as the export button and
// the title buttons are set from states assigned earlier in this method.
void TEOptionale::QlvTitleFormShow()
{
    FromDoc = Tag() != 0;
    bAddArt->SetVisible(!FromDoc);
    BDelArt->SetVisible(!FromDoc);
    bImport->SetVisible(!FromDoc);
    bOK->SetVisible(FromDoc);
    // Finds a column by field name, null when absent. The results for SELECTAT, DENOBIECTOPT and
    // STANDARD are used without a test, so those columns must stay in the constructor's list.
    auto coloana = [this](const char *Nume) -> TColumn *
    {
        for (int i = 0; i < LGrid->Columns()->Count(); ++i)
            if (LGrid->Columns()->Items(i)->FieldName() == Nume)
                return LGrid->Columns()->Items(i);
        return nullptr;
    };
    coloana("SELECTAT")->SetVisible(FromDoc);
    if (FromDoc)
    {
        coloana("DENOBIECTOPT")->SetReadOnly(true);
        coloana("STANDARD")->SetReadOnly(true);
        bImport->SetEnabled(false);
        // The grid must stay writable in a document, because LGridEditButtonClick ignores clicks
        // on a read-only grid and no item could be ticked.
        LGrid->SetReadOnly(false);
    }
    else
    {
        const bool e = Editabil();
        bImport->SetEnabled(e);
        bAddArt->SetEnabled(e);
        BDelArt->SetEnabled(e);
        LGrid->SetReadOnly(!e);
    }
    // Export is offered only for an article that is not being edited. It relies on bImport having
    // been set just above, where enabled means editable.
    bExport->SetEnabled(!FromDoc && !bImport->Enabled());
    for (const char *n : {"FORCELEI", "CODTIPLOCATIE"})
        if (TQlvDBColumn *c = static_cast<TQlvDBColumn *>(coloana(n)))
            static_cast<TQlvDBColumnTitle *>(c->Title())->ButtonProps().SetActive(!LGrid->ReadOnly());
    LGrid->InitConfig(Name(), IntToStr(Tag()), "?");
}

void TEOptionale::Resize()
{
    TQlvDBEditForm::Resize();
    if (LGrid)
        LGrid->SetWidth(std::max(200, Width() - 24));
}

// Handles two kinds of cell button: flags are flipped in place, and the item name opens the
// article search. Other columns and a read-only grid are ignored.
void TEOptionale::LGridEditButtonClick(const String &Coloana)
{
    TDataSet *d = Date();
    if (!d || LGrid->ReadOnly())
        return;
    // Maps a flag column to its field position; -1 means the column is not a flag.
    const int poz = Coloana == "STANDARD" ? pStandard : Coloana == "FORCELEI" ? pForceLei
                                                    : Coloana == "SELECTAT"   ? pSelectat
                                                                              : -1;
    if (poz >= 0)
    {
        if (d->IsEmpty())
            return;
        Editeaza(d);
        // Zero becomes 1 and any other value becomes 0. The row is left in edit state, to be
        // posted later.
        d->Fields(poz)->SetAsInteger(d->Fields(poz)->AsInteger() == 0 ? 1 : 0);
        return;
    }
    if (Coloana != "DENOBIECTOPT")
        return;
    MultiSelect = false;
    // The search opens on the item already in the row, or on -1 when the list is empty.
    CurrentOpt = d->IsEmpty() ? -1 : d->Fields(pCodObiectOpt)->AsLargeInt();
    // The lookup is created and connected at the first click, then reused; the form owns it.
    if (!DCArtOpt)
    {
        auto *dc = new TCardLookup<TProiectSecDB>(this, "DCArtOpt", ProiectSecDB, &TProiectSecDB::Make, Principala,
                                                  [](TProiectSecDB *x) { return x->ViewMicArtObjSimplu; });
        dc->Conecteaza();
        DCArtOpt = dc;
    }
    if (TQlvDBDataViewProps *p = DCArtOpt->Props())
    {
        p->OnChoose = [this](QChar &, TDataSet *a, bool &ok) { ok = OnSelectArtOpt(a); };
        p->CreateSearch();
        QChar k(13);
        p->ShowSearch(k, LGrid, -1, CurrentOpt, 0);
    }
}

namespace
{
// An object cannot be an optional item of itself. The message is shown here, so callers just
// return false; without the articles module the check is skipped.
bool EsteObiectulCurent(TDataSet *Ales)
{
    if (ArticoleDB && Ales->FieldByName("CODOBIECT")->AsLargeInt() == ArticoleDB->ObiectCurent)
    {
        qlvdata::ShowMessage("Nu poti selecta obiectul curent !", String(), qlvdata::TMsgDlgKind::Error);
        return true;
    }
    return false;
}
} // namespace

// Puts the chosen object in the current row, or in a new one when the list is empty. Only its code
// and name are written before the post. False means the choice was refused.
bool TEOptionale::OnSelectArtOpt(TDataSet *Ales)
{
    TDataSet *d = Date();
    if (!d || !Ales || !Ales->Active() || Ales->IsEmpty() || EsteObiectulCurent(Ales))
        return false;
    if (d->IsEmpty())
        d->Append();
    else
        Editeaza(d);
    d->Fields(pCodObiectOpt)->SetAsLargeInt(Ales->FieldByName("CODOBIECT")->AsLargeInt());
    d->Fields(pDenObiectOpt)->SetAsString(Ales->FieldByName("DENUMIRE")->AsString());
    d->Post();
    return true;
}

// Unlike OnSelectArtOpt, this appends a row for each pick and leaves existing rows alone. It does
// not look for the object in the list, so picking it twice gives two rows.
bool TEOptionale::OnSelectArt(TDataSet *Ales)
{
    TDataSet *d = Date();
    if (!d || !Ales || !Ales->Active() || Ales->IsEmpty() || EsteObiectulCurent(Ales))
        return false;
    d->Append();
    d->Fields(pCodObiectOpt)->SetAsLargeInt(Ales->FieldByName("CODOBIECT")->AsLargeInt());
    // The selection may carry the name as DENOBIECT or as DENUMIRE; the first is preferred when
    // present.
    TField *den = Ales->FindField("DENOBIECT");
    d->Fields(pDenObiectOpt)->SetAsString(den ? den->AsString() : Ales->FieldByName("DENUMIRE")->AsString());
    d->Fields(pForceLei)->SetAsInteger(0);
    // A selection without a sale price column is accepted, and the price field is then not set.
    if (TField *p = Ales->FindField("PRETVANZARE"))
        d->Fields(pLei)->SetAsFloat(p->AsFloat());
    d->Post();
    return true;
}

// Opens a selection window, built once and kept, that hands each picked object to OnSelectArt. The
// result is dropped, so a refused object is just not added.
void TEOptionale::bAddArtClick()
{
    MultiSelect = true;
    CurrentOpt = -1;
    if (!FSelArt)
        FSelArt = std::make_unique<TSelectArtObj>(tavJoined);
    FSelArt->ReadOnly = true;
    FSelArt->Execute(QChar(13), bAddArt, TFrmArticol::Constanta("ArtPeClase") == 1, true,
                     [this](TDataSet *a) { OnSelectArt(a); });
}

// A pending row is posted before the delete, so that the delete acts on a stored row rather than
// on an open edit. An empty list is left as it is.
void TEOptionale::BDelArtClick()
{
    TDataSet *d = Date();
    if (!d)
        return;
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
    if (!d->IsEmpty())
        d->Delete();
}

// Appends the optional items of another object to this list. If CodOptionale was set beforehand,
// that object is used without asking; otherwise the user picks one.
void TEOptionale::OptionaleClick()
{
    TDataSet *d = Date();
    if (!d)
        return;
    // Sets CodOptionale back to 0 on every way out, including a cancelled search, so a preset code
    // serves one call only and the next click asks again.
    struct Reset
    {
        int64_t &c;
        ~Reset() { c = 0; }
    } reset{CodOptionale};
    if (CodOptionale == 0)
    {
        if (!DCOptionale)
        {
            auto *dc = new TCardLookup<TProiectSecDB>(this, "DCOptionale", ProiectSecDB, &TProiectSecDB::Make,
                                                      Principala, [](TProiectSecDB *x) { return x->ViewMicOptionale; });
            dc->Conecteaza();
            DCOptionale = dc;
        }
        TQlvDBDataViewProps *p = DCOptionale->Props();
        if (!p)
            return;
        int64_t ales = 0;
        p->OnChoose = [&ales](QChar &, TDataSet *a, bool &ok)
        {
            ales = a && a->Active() && !a->IsEmpty() ? a->FieldByName("CODOBIECT")->AsLargeInt() : 0;
            ok = true;
        };
        p->CreateSearch();
        QChar k(13);
        p->ShowSearch(k, bImport, -1, 0, 0);
        // Leaving the search without a choice changes nothing in the list.
        if (ales == 0)
            return;
        CodOptionale = ales;
    }
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // Outer joins keep an item even when its object or price is not found. The price comes from
    // the row marked IMPLICIT for the session's subunit, and sorting by CODNARTOPT sets the order
    // in which rows are appended.
    q.SetSQLText("SELECT O.*, OB.DENUMIRE AS DENOBIECTOPT, OB.CODEXTERN, OB.CODINTERN, P.LEI, 0 AS STOC, 0 AS PRET, "
                 "O.STANDARD AS SELECTAT FROM <OWNER>.NARTOPT O "
                 "LEFT JOIN <OWNER>.NARTOBJ OB ON OB.CODOBIECT = O.CODOBIECTOPT "
                 "LEFT JOIN <OWNER>.PRETM P ON P.CODOBIECT = O.CODOBIECTOPT AND P.IMPLICIT = 1 AND P.SUBUNITATEA = " +
                 IntToStr(Qlv32_MainSQLConnection->VS.g_Subunitate) + " WHERE O.CODOBIECT = " +
                 IntToStr(CodOptionale) + " ORDER BY O.CODNARTOPT");
    q.Open();
    // Existing rows are neither cleared nor compared, so importing the same list twice doubles its
    // items.
    for (q.First(); !q.Eof(); q.Next())
        AdaugaLinie(&q);
}

// Copies one row of the import query into the list. The caller has already made sure that Date()
// is not null.
void TEOptionale::AdaugaLinie(TDataSet *Sursa)
{
    TDataSet *d = Date();
    const int64_t obiect = Sursa->FieldByName("CODOBIECTOPT")->AsLargeInt();
    String den = Sursa->FieldByName("DENOBIECTOPT")->AsString();
    // Without this object there is no month check, and the name from the query is used.
    if (TKConst *k = NVLKConst(nullptr))
    {
        // an object unknown in the working month is left out
        if (!k->SetInfoObiectLuna(obiect))
            return;
        // The name recorded for the working month takes precedence over the one in the query.
        if (TDataSet *luna = k->GetNArtObjLuna(); luna && luna->FindField("DENUMIRE"))
            den = luna->FieldByName("DENUMIRE")->AsString();
    }
    const double factor = 1;
    d->Append();
    d->Fields(pCodObiectOpt)->SetAsLargeInt(obiect);
    // Fields copied through Value keep a null as null, while the quantity, read as a number, turns
    // a null into 0.
    d->Fields(pStandard)->SetValue(Sursa->FieldByName("STANDARD")->Value());
    d->Fields(pDenObiectOpt)->SetAsString(den);
    d->Fields(pCant)->SetAsFloat(Sursa->FieldByName("CANT")->AsFloat() * factor);
    d->Fields(pObs)->SetValue(Sursa->FieldByName("OBS")->Value());
    d->Fields(pCodExtern)->SetValue(Sursa->FieldByName("CODEXTERN")->Value());
    d->Fields(pCodIntern)->SetValue(Sursa->FieldByName("CODINTERN")->Value());
    d->Fields(pTipLocatie)->SetValue(Sursa->FieldByName("CODTIPLOCATIE")->Value());
    d->Fields(pForceLei)->SetValue(Sursa->FieldByName("FORCELEI")->Value());
    d->Fields(pLei)->SetValue(Sursa->FieldByName("LEI")->Value());
    d->Post();
}

// Lets the user select articles and then starts the server procedure. Cancelling, or confirming
// with nothing selected, ends without a call.
void TEOptionale::ExportClick()
{
    TGridFormSelectieFrm f(nullptr);
    f.FieldDenumire = "Denumire";
    // Places the window 20 pixels right of and 300 below this form's corner at its own size; with
    // the form at 100, 80 it opens at 120, 380.
    f.Rect = TRect(Left() + 20, Top() + 300, Left() + 20 + f.Width(), Top() + 300 + f.Height());
    f.Tip = TGridFormSelectieFrm::TipArticole;
    if (f.ShowModal() != mrOk || f.Temp->IsEmpty())
        return;
    PropagaConfigurari();
    if (TDataSet *d = Date())
        if (auto *t = dynamic_cast<TQlvDBTable *>(d))
            t->NetRefresh();
    qlvdata::ShowMessage("Gata!", String(), qlvdata::TMsgDlgKind::Information);
}

// The procedure receives just the first field of the current NArtObj row, no list rows, so
// unposted changes in this form are not passed to it. A closed or empty table means no call.
void TEOptionale::PropagaConfigurari()
{
    if (!ArticoleDB || !ArticoleDB->NArtObj->Active() || ArticoleDB->NArtObj->IsEmpty())
        return;
    qlvtools::CallProc("PKG_NOM_ARTICOL.PROPAGAOPTIONALE", {ArticoleDB->NArtObj->Fields(0)->AsLargeInt()});
}

// Shows a temporary form over the document's own dataset and returns true on OK. Ticks are written
// straight into Optionale and a cancel does not undo them here, so the caller must act on the
// result.
bool AlegeOptionaleDocument(TComponent *Owner, TDataSet *Optionale, const String &Den)
{
    TEOptionale e(Owner);
    // the document mode: the items are ticked, nothing is edited
    e.SetTag(1);
    e.SetParams(Optionale);
    if (e.LArticol)
        e.LArticol->SetCaption(Den);
    return e.ShowModal() == mrOk;
}
