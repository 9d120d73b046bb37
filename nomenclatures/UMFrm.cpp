// The unit of measure card and the small card of a new secondary unit.
#include "nomenclatures/UMFrm.h"

#include "nomenclatures/NProiectSecDB.h"
#include "nomenclatures/NUmDB.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/ATableView.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
TLabel *Eticheta(TComponent *o, TWinControl *p, const String &Name, const String &Caption, int L, int T, int W = 150)
{
    auto *l = new TLabel(o);
    l->SetName(Name);
    l->SetParent(p);
    l->SetCaption(Caption);
    l->SetBounds(L, T, W, 16);
    return l;
}

// Builds an edit bound to the main record, with its label when a caption is given. The label's
// name swaps the "ed" prefix for "L", so edDenUm gets LDenUm. The edit starts after the label:
// with L 16 and LW 80 it sits at 16 + 80 + 4 = 100. Without a caption it starts at L itself.
TQlvDBActiveEdit *Camp(TQlvDBEditForm *f, TWinControl *p, const char *Name, const char *Caption, const char *Field,
                       int L, int T, int W, int LW = 150)
{
    // The 3 pixels centre a label 16 high against an edit 22 high.
    if (Caption && *Caption)
        Eticheta(f, p, String("L") + Copy(Name, 3), Caption, L, T + 3, LW);
    auto *e = new TQlvDBActiveEdit(f);
    e->SetName(Name);
    e->SetParent(p);
    e->SetBounds(L + (Caption && *Caption ? LW + 4 : 0), T, W, 22);
    e->SetDataSource(f->MainSource());
    e->SetDataField(Field);
    return e;
}

TQlvGlassButton *Buton(TComponent *o, TWinControl *p, const char *Name, const char *Caption, int L, int T, int W,
                       int H = 28)
{
    auto *b = new TQlvGlassButton(o);
    b->SetName(Name);
    b->SetParent(p);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, H);
    return b;
}

// Accepts null, so callers can pass a dataset that may not exist.
bool InEditare(TDataSet *d) { return d && (d->State() == dsEdit || d->State() == dsInsert); }

void Posteaza(TDataSet *d)
{
    if (InEditare(d))
        d->Post();
}

// A point in d's own decimal separator instead of ".".
void SeparatorZecimal(TQlvDBActiveEdit *e)
{
    // The separator is read at each key press, so a changed setting takes effect at once. With a
    // decimal comma, typing 2.5 enters 2,5; where the separator is already a point the key is
    // unchanged.
    e->OnKeyPress = [](TObject *, char16_t &Key)
    {
        if (Key == u'.')
            Key = FormatSettings().DecimalSeparator.unicode();
    };
}

// Indexed by the TIPUM value, in the same order as the radio group's items. Entry 0 is blank
// because the undefined kind has no formula, and the loop that creates the labels starts at 1.
const char *const ExplicatiiTip[] = {
    "",
    "Masa ( kg )           = Coef x Cantitate(UM principala)",
    "Volum ( cm3 )        = Coef x Cantitate(UM principala)",
    "Suprafata ( m2 )    = Coef x Cantitate(UM principala)",
    "Lungime ( m )         = Coef x Cantitate(UM principala)",
    "Bucati ( buc )          = Coef x Cantitate(UM principala)",
    "Timp ( ore )             = Coef x Cantitate(UM principala)",
};
} // namespace

TFrmUm::TFrmUm(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmUm");
    SetCaption("Unitati de Masura");
    SetBounds(60, 40, 960, 670);

    auto *pNav = new TPanel(this);
    pNav->SetName("PNav");
    pNav->SetParent(this);
    pNav->SetAlign(alTop);
    pNav->SetHeight(64);
    pNav->SetCaption(String());
    Nav = new TQlvDBDefNavigatorToolbar(this);
    Nav->SetName("nvUm");
    Nav->SetParent(pNav);
    Nav->SetBounds(4, 2, 420, 58);
    Nav->SetDataSource(MainSource());
    Nav->BeforeOperation = [this](TComponent *, TQlvDBNavigatorOperation op)
    {
        // the secondary units are written before the unit
        if (op == nopPost && DBUm)
            Posteaza(DBUm->DBDUM1);
    };
    Nav->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op)
    {
        // After these operations another record, or the restored one, is on display, so the
        // remembered values must be read again. The remaining operations only refresh the lock on
        // the kind.
        if (op == nopCancel || op == nopAppend || op == nopNext || op == nopPrev)
            RecordChanged();
        StareEditare();
    };
    bTabele = Buton(this, pNav, "bTabele", "Tabele", 780, 18, 100);
    bTabele->OnClick = [this](TObject *)
    {
        // The form owns this window, but it is deleted as soon as it closes, so repeated clicks do
        // not pile up windows until the card is destroyed.
        auto *f = new TFormViewTables(this);
        f->InitTables(DBUm);
        f->ShowModal();
        delete f;
    };

    edDenUm = Camp(this, this, "edDenUm", "Denumire", "DEN_UM", 16, 102, 260, 80);
    edTip = Camp(this, this, "edTip", "Tip", "TIP", 380, 102, 120, 30);
    edZecimale = Camp(this, this, "edZecimale", "Numar ma&xim de zecimale", "ZECIMALE", 560, 102, 40, 170);
    SeparatorZecimal(edZecimale);

    auto *pSec = new TPanel(this);
    pSec->SetName("PUmSec");
    pSec->SetParent(this);
    pSec->SetBounds(16, 134, 868, 230);
    pSec->SetCaption(String());
    Eticheta(this, pSec, "LUmSec", "Unitati de Masura Secundare", 6, 4, 300);
    DSUm1 = new TDataSource(this);
    gUmSec = new TQlvDBGrid(this);
    gUmSec->SetName("gUmSec");
    gUmSec->SetParent(pSec);
    gUmSec->SetBounds(6, 24, 806, 200);
    gUmSec->SetDataSource(DSUm1);
    struct Col
    {
        const char *Field, *Title;
        int Width;
    };
    for (const Col &c : {Col{"CODUM1", "Nr", 40}, Col{"DEN_UM1", "Denumire", 110}, Col{"SECUNDARA", "", 18},
                         Col{"INACTIV", "Inactiv", 50}, Col{"RAPORT", "Paritate", 70}, Col{"ZECIMALE", "Zecimale", 60},
                         Col{"OBS", "Observatii", 100}, Col{"CODEXTERN", "Cod Ext.", 60},
                         Col{"DEN_EANCOM", "Den.EAN", 60}, Col{"DEN_INTRASTAT", "Den.INTR.", 70},
                         Col{"CODUMSAFT", "Cod UM SAF-T", 80}, Col{"PARITATEUMSAFT", "Paritate SAF-T", 80}})
    {
        TColumn *k = gUmSec->Columns()->Add();
        k->SetFieldName(c.Field);
        k->Title()->SetCaption(c.Title);
        k->SetWidth(c.Width);
    }
    // The indexes follow the order of the column table above: 3 is INACTIV and 9 is DEN_INTRASTAT.
    // Inserting or moving a column there means adjusting both.
    gUmSec->Columns()->Items(3)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    gUmSec->Columns()->Items(9)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    gUmSec->OnEditButtonClick = [this](TObject *)
    {
        // The column is recognised by its field name, not its position. INACTIV is toggled in
        // place; anything else, including no selected field, goes to the Intrastat picker.
        TColumn *c = gUmSec->SelectedField() ? gUmSec->Columns()->Items(gUmSec->SelectedIndex()) : nullptr;
        if (c && c->FieldName().compare("INACTIV", Qt::CaseInsensitive) == 0)
            ComutaInactiv();
        else
            AlegeIntrastat(true, gUmSec);
    };
    bAdd = Buton(this, pSec, "bAdd", "+", 818, 24, 40);
    bAdd->OnClick = [this](TObject *) { AdaugaSecundara(); };
    bDel = Buton(this, pSec, "bDel", "-", 818, 58, 40);
    bDel->OnClick = [this](TObject *) { StergeSecundara(); };

    edObs = Camp(this, this, "edObs", "Observatii", "OBS", 16, 376, 300, 100);
    edCodExtern = Camp(this, this, "edCodExtern", "Cod extern", "CODEXTERN", 16, 404, 150, 100);
    edEANCom = Camp(this, this, "edEANCom", "Cod EANCOM", "DEN_EANCOM", 16, 432, 150, 100);
    edIntrastat = Camp(this, this, "edIntrastat", "Cod INTRASTAT", "DEN_INTRASTAT", 16, 460, 150, 100);
    bIntrastat = Buton(this, this, "bIntrastat", "...", 274, 459, 28, 24);
    bIntrastat->OnClick = [this](TObject *) { AlegeIntrastat(false, bIntrastat); };

    rgTipUM = new TQlvDBActiveRadioGroup(this);
    rgTipUM->SetName("rgTipUM");
    rgTipUM->SetParent(this);
    rgTipUM->SetCaption("Tip unitate de masura");
    rgTipUM->SetBounds(440, 372, 200, 190);
    {
        TStringList items, values;
        const char *const tipuri[] = {"nedefinit",   "pentru masa  ",  "pentru volum ", "pentru suprafata",
                                      "pentru lungime", "pentru bucati", "pentru timp"};
        // Each item's value is its own position, "0" to "6", and that is what TIPUM stores.
        // Reordering the texts would change the meaning of stored records, and the count of 7 has
        // to match the array.
        for (int i = 0; i < 7; ++i)
        {
            items.Add(tipuri[i]);
            values.Add(IntToStr(i));
        }
        rgTipUM->SetItems(&items);
        rgTipUM->SetValues(&values);
    }
    rgTipUM->SetDataSource(MainSource());
    rgTipUM->SetDataField("TIPUM");
    // Called only for the stop mark it shows while the unit is browsed. The result is not needed,
    // since StareEditare has already made the group read-only in that state.
    rgTipUM->OnClick = [this](TObject *) { PoateModifica(rgTipUM); };
    edCoef = Camp(this, this, "edCoef", "Coeficient", "COEF", 656, 376, 100, 80);
    SeparatorZecimal(edCoef);
    for (int i = 1; i < 7; ++i)
        Eticheta(this, this, "LExplTip" + IntToStr(i), ExplicatiiTip[i], 656, 406 + 22 * (i - 1), 300);

    Eticheta(this, this, "LUMSaft", "Corespondent SAF-T", 16, 608, 130);
    edUMSaft = new TEdit(this);
    edUMSaft->SetName("edUMSaft");
    edUMSaft->SetParent(this);
    edUMSaft->SetBounds(150, 605, 260, 22);
    // This edit is not bound to a field: CODUMSAFT holds a code, and the text shown for it is set
    // by RecordChanged and AlegeUMSaft.
    edUMSaft->SetReadOnly(true);
    bUMSaft = Buton(this, this, "bUMSaft", "...", 414, 604, 28, 24);
    bUMSaft->OnClick = [this](TObject *)
    {
        if (!PoateModifica(bUMSaft))
            return;
        LegaUMSaft();
        TQlvDBDataViewProps *p = DCUMSaft ? DCUMSaft->Props() : nullptr;
        if (!p)
            return;
        // The handler must be in place before the search is shown, because the chosen row is
        // delivered only through it. The search is given the unit's present SAF-T code, or 0
        // without the module.
        p->OnChoose = [this](QChar &, TDataSet *d, bool &ok)
        {
            AlegeUMSaft(d);
            ok = true;
        };
        p->CreateSearch();
        QChar k(13);
        p->ShowSearch(k, bUMSaft, -1, DBUm ? DBUm->DBMUm->FieldByName("CODUMSAFT")->AsLargeInt() : 0, 0);
    };
    edParitateSaft = Camp(this, this, "edParitateSaft", "Paritate", "PARITATEUMSAFT", 470, 605, 80, 60);

    // Created without an owner, so the unique_ptr alone is responsible for freeing it.
    DlgSU = std::make_unique<TQlvListDlg>(nullptr);
}

TFrmUm::~TFrmUm()
{
    // The list dialog goes first, while the form is still whole. The data connection is only
    // released from its data here; the form owns the object and frees it with its other
    // components.
    DlgSU.reset();
    if (DCUMSaft)
    {
        DCUMSaft->ReleaseDataConnection();
    }
}

void TFrmUm::DoShow()
{
    TQlvDBEditForm::DoShow();
    if (DBUm)
        DSUm1->SetDataSet(DBUm->DBDUM1);
    RecordChanged();
    gUmSec->InitConfig(Name(), "0", "?");
    if (edDenUm->CanFocus())
        edDenUm->SetFocus();
}

void TFrmUm::StareEditare()
{
    // Without the module the unit counts as browsed, which leaves the kind read-only.
    const TQlvDBNetState s = DBUm ? DBUm->DBMUm->NetState() : dsNetBrowse;
    // the kind changes only while the unit is edited; a click meanwhile shows the stop mark
    rgTipUM->SetReadOnly(s != dsNetEdit && s != dsNetInsert);
}

void TFrmUm::RecordChanged()
{
    // Done before the test below, so the lock on the kind is right even when the table is closed
    // or the module is missing.
    StareEditare();
    if (!DBUm || !DBUm->DBMUm->Active())
        return;
    TDataSet *u = DBUm->DBMUm;
    // These values are copied into the module at every change of record. Skipping the step would
    // leave it comparing against the coefficient and kind of the unit shown before.
    DBUm->OldCoef = u->FieldByName("COEF")->AsFloat();
    DBUm->SetOldTipUm(u->FieldByName("TIPUM")->AsInteger());
    edUMSaft->SetText(GetInfoUMSaft(u->FieldByName("CODUMSAFT")->AsLargeInt()));
}

bool TFrmUm::PoateModifica(TControl *La)
{
    const TQlvDBNetState s = DBUm ? DBUm->DBMUm->NetState() : dsNetBrowse;
    if (s == dsNetEdit || s == dsNetInsert)
        return true;
    // The message is placed from the control's top left corner, a quarter of its width to the
    // right and a quarter of its height up. For a button of 28 by 24 that is 7 right and 6 up.
    const TPoint o = La->ClientToScreen(TPoint(0, 0));
    ShowTimeMessage(1, Nav->BtnEdit(), o.X + La->Width() / 4, o.Y - La->Height() / 4, 140, 70, faceStopMark);
    return false;
}

void TFrmUm::AdaugaSecundara()
{
    if (!DBUm || !PoateModifica(bAdd))
        return;
    // The row being typed is stored before another is opened; if that post raises an error, no new
    // row is appended.
    Posteaza(DBUm->DBDUM1);
    DBUm->DBDUM1->Append();
}

void TFrmUm::StergeSecundara()
{
    if (!DBUm || !PoateModifica(bDel))
        return;
    TDataSet *d = DBUm->DBDUM1;
    // A row that was only appended has never been stored, so it is cancelled rather than deleted.
    // A stored row goes on to Delete, even when it is being edited.
    if (InEditare(d) && d->State() == dsInsert)
    {
        d->Cancel();
        return;
    }
    if (!d->IsEmpty())
        d->Delete();
}

void TFrmUm::ComutaInactiv()
{
    TDataSet *d = DBUm ? DBUm->DBDUM1 : nullptr;
    if (!d || d->IsEmpty())
        return;
    if (!InEditare(d))
        d->Edit();
    // A value of 1 becomes 0 and any other value becomes 1. The row is left in edit state; it is
    // written later, for instance when the navigator posts the unit.
    d->FieldByName("INACTIV")->SetAsInteger(d->FieldByName("INACTIV")->AsInteger() == 1 ? 0 : 1);
}

void TFrmUm::IncarcaIntrastat()
{
    // The list is filled once per form and reused, so units added to the nomenclature meanwhile do
    // not appear until the card is created again.
    if (bDlgSuOK)
        return;
    bDlgSuOK = true;
    ++CitiriIntrastat;
    DlgSU->Clear();
    // Sorting is off so the list keeps the order of the query, where a missing unit comes first
    // and gives a blank item.
    DlgSU->SetSorted(false);
    DlgSU->UseColors = true;
    DlgSU->SetCaption("Unitati de masura suplimentare (Intrastat)");
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    q.SetSQLText("SELECT DISTINCT SU FROM QLVADMIN.INTRASTAT_NC ORDER BY SU NULLS FIRST");
    q.Open();
    int i = 0;
    for (q.First(); !q.Eof(); q.Next(), ++i)
    {
        auto *item = new TQlvListDlgItem;
        item->Display = q.Fields(0)->AsString();
        // Rows alternate between white for even positions and the edit colour for odd ones.
        item->BkColor = i % 2 ? TColor(MColors[idxEdit].Value) : clWhite;
        DlgSU->Add(item);
    }
    // A short list gets one row more than it has items, and the height stops at 6: 3 items show 4
    // rows, 5 show 6, and 20 still show 6.
    DlgSU->SetVisibleItems(DlgSU->Count() < 6 ? DlgSU->Count() + 1 : 6);
}

void TFrmUm::AlegeIntrastat(bool Secundara, TControl *La)
{
    if (!DBUm)
        return;
    // The cast gives both branches the same type, so the rest of the method writes to either table
    // in the same way.
    TDataSet *d = Secundara ? static_cast<TDataSet *>(DBUm->DBDUM1) : DBUm->DBMUm;
    if (!Secundara && !PoateModifica(La))
        return;
    if (Secundara && d->IsEmpty())
        return;
    IncarcaIntrastat();
    TField *f = d->FieldByName("DEN_INTRASTAT");
    // With no units to offer, the field is cleared and the dialog is not opened.
    if (DlgSU->Count() == 0)
    {
        if (!InEditare(d))
            d->Edit();
        f->Clear();
        return;
    }
    const int ales = DlgSU->Execute(La);
    // A negative index means nothing was chosen. Edit is called only after this test, so closing
    // the list leaves the record untouched and in its former state.
    if (ales < 0)
        return;
    if (!InEditare(d))
        d->Edit();
    const String v = DlgSU->GetItem(ales)->Display;
    // The blank item stands for "no supplementary unit" and is stored as null, not as an empty
    // text.
    if (v.isEmpty())
        f->Clear();
    else
        f->SetAsString(v);
}

void TFrmUm::LegaUMSaft()
{
    // The SAF-T data is attached at the first click on its button, and later clicks reuse the
    // connection. The module must be allocated before its view can be taken.
    if (DCUMSaft)
        return;
    TQlvDBModule::AllocModule(ProiectSecDB, &TProiectSecDB::Make, Qlv32_MainSQLConnection);
    DCUMSaft = new TQlvDBDataConnection(this);
    DCUMSaft->SetDataSet(ProiectSecDB->ViewUMSaft->GetView(0));
}

void TFrmUm::AlegeUMSaft(TDataSet *Rand)
{
    if (!DBUm || !Rand)
        return;
    TDataSet *u = DBUm->DBMUm;
    if (!InEditare(u))
        u->Edit();
    // The code is read by position, so it has to remain the first column of the SAF-T view. The
    // text is refreshed by hand because its edit is not bound to the field.
    const int64_t cod = Rand->Fields(0)->AsLargeInt();
    u->FieldByName("CODUMSAFT")->SetAsLargeInt(cod);
    edUMSaft->SetText(GetInfoUMSaft(cod));
}

// ---- a new secondary unit --------------------------------------------------------------------------------------
TFrmUMSec::TFrmUMSec(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmUMSec");
    SetCaption("Unitate de masura secundara noua");
    SetBounds(100, 80, 520, 280);
    auto *pNav = new TPanel(this);
    pNav->SetName("PNav");
    pNav->SetParent(this);
    pNav->SetAlign(alTop);
    pNav->SetHeight(64);
    pNav->SetCaption(String());
    Nav = new TQlvDBDefNavigatorToolbar(this);
    Nav->SetName("nvUmSec");
    Nav->SetParent(pNav);
    Nav->SetBounds(4, 2, 420, 58);
    Nav->SetDataSource(MainSource());
    // Runs after every operation because the allowed buttons depend on the record that is then
    // current.
    Nav->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation) { RecordChanged(); };
    edDenUm1 = Camp(this, this, "edDenUm1", "Denumire", "DEN_UM1", 16, 102, 250, 80);
    edParitate = Camp(this, this, "edParitate", "Paritate", "RAPORT", 16, 130, 100, 80);
    SeparatorZecimal(edParitate);
    // Left blank until DoShow fills in the main unit's name. It follows the parity edit, which
    // ends at 16 + 84 + 100 = 200.
    lUMPrincipala = Eticheta(this, this, "lUMPrincipala", String(), 210, 133, 200);
    // RAPORT counts how many main units make one secondary unit: with kilograms as the main unit,
    // a tonne is entered as 1000.
    Eticheta(this, this, "LExemplu", "Ex.: 1 Tona (UM sec) = 1000 (paritate) x Kg (UM principala)", 16, 158, 480);
    edZecimale = Camp(this, this, "edZecimale", "Zecimale", "ZECIMALE", 16, 182, 40, 80);
    SeparatorZecimal(edZecimale);
    edObs = Camp(this, this, "edObs", "Observatii", "OBS", 16, 210, 380, 80);
}

void TFrmUMSec::DoShow()
{
    TQlvDBEditForm::DoShow();
    lUMPrincipala->SetCaption(DBUm ? DBUm->DenUMPrincipala : String());
    RecordChanged();
}

void TFrmUMSec::RecordChanged()
{
    TDataSet *d = MainSource()->DataSet();
    // A missing dataset, a closed one or one without SECUNDARA all give null here, and the
    // navigator then keeps its edit, navigate and insert options.
    TField *s = d && d->Active() ? d->FindField("SECUNDARA") : nullptr;
    // a new secondary unit is entered on its own: nothing to browse or add meanwhile
    if (s && s->AsInteger() != 0)
        Nav->SetNavigateOptions({});
    else
        Nav->SetNavigateOptions({noEdit, noNavigate, noInsert});
}
