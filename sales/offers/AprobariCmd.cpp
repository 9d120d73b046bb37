// The approvals dialog of an offer or an order and the rule of who may decide a level.
#include "sales/offers/AprobariCmd.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"

// Points at the dialog while DoCheckAprobari runs; the destructor clears it, so it does not
// outlive the object.
TEAprobariCmd *EAprobariCmd = nullptr;

// The codes before "==" are the values the rules test: 1 opens the next level, 0 and 3 leave the
// level below changeable, 1 and 2 lock it. RezolvaDiverse may replace the texts but leaves the
// codes as they are.
const char *const TEAprobariCmd::Stari[4] = {"0==Incerta", "1==Aprobata", "2==Respinsa", "3==Reanaliza"};

namespace
{
const TColor CuloareGrila = TColor(12105133), CuloareAprobat = TColor(8438396), CuloareRespins = TColor(8158460);

int64_t I(TDataSet *d, const char *Camp)
{
    return d->FieldByName(Camp)->AsLargeInt();
}
} // namespace

TEAprobariCmd::TEAprobariCmd(TComponent *AOwner) : TQlvDBEditForm(AOwner), Vevoza(std::make_unique<TMemTable>(nullptr))
{
    SetName("EAprobariCmd");
    CreateTitleBar();
    SetCaption("Aprobari");
    SetClientSize(420, 260);
    SetPosition(poMainFormCenter);
    Ds = new TQlvDBDataSource(this);
    Ds->SetName("Ds");
    BClose = new TQlvGlassButton(this);
    BClose->SetName("BClose");
    BClose->SetParent(this);
    BClose->SetAlign(alBottom);
    BClose->SetCaption("Inchide");
    BClose->SetHint("Inchide");
    BClose->SetModalResult(mrCancel);
    Grid = new TQlvDBGrid(this);
    Grid->SetName("Grid");
    Grid->SetParent(this);
    Grid->SetAlign(alClient);
    Grid->SetColor(CuloareGrila);
    struct Coloana
    {
        const char *Camp, *Titlu;
    };
    for (const Coloana &c : {Coloana{"Nivel", "Nivel aprobare"}, Coloana{"Stare", "Stare"},
                             Coloana{"Obs", "Observatii"}})
    {
        TColumn *col = Grid->Columns()->Add();
        col->SetFieldName(c.Camp);
        col->Title()->SetCaption(c.Titlu);
    }
    TColumn *nivel = Grid->Columns()->Items(0);
    nivel->SetReadOnly(true);
    nivel->SetWidth(120);
    TColumn *stare = Grid->Columns()->Items(1);
    // The ellipsis button raises OnEditButtonClick, so a click steps the state through
    // GridEditButtonClick.
    stare->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    stare->SetWidth(110);
    for (const char *s : Stari)
        stare->PickList()->Add(s);
    if (auto *q = dynamic_cast<TQlvDBColumn *>(stare))
        q->SetTranslateValue(true);
    Grid->Columns()->Items(2)->SetWidth(170);
    Grid->SetDataSource(Ds);
    Grid->OnEditButtonClick = [this](TObject *) { GridEditButtonClick(); };
    Grid->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &, int, TColumn *, uint32_t, bool &)
    {
        TDataSet *a = Aprobari();
        if (c && a && a->Active() && !a->IsEmpty())
            c->Brush()->SetColor(StareColor(I(a, "Stare")));
    };
    // The rights differ from level to level, so the read-only flags are worked out again whenever
    // the current row changes.
    Ds->SetOnRecordChanged([this](TObject *) { DsRecordChanged(); });
    OnShow = [this](TObject *) { QlvDBEditFormShow(); };
}

// The handlers capture this and the rows belong to the caller, so both are detached before the
// controls are destroyed.
TEAprobariCmd::~TEAprobariCmd()
{
    Ds->SetOnRecordChanged(nullptr);
    Grid->OnDrawACell = nullptr;
    Grid->SetDataSource(nullptr);
    if (EAprobariCmd == this)
        EAprobariCmd = nullptr;
}

TDataSet *TEAprobariCmd::Aprobari() const
{
    return Ds ? Ds->DataSet() : nullptr;
}

void TEAprobariCmd::ReadChild()
{
    SetHeight(LoadInteger("Aprob_Height", Height()));
    SetWidth(LoadInteger("Aprob_Width", Width()));
}

void TEAprobariCmd::WriteChild()
{
    SaveInteger("Aprob_Height", Height(), -1);
    SaveInteger("Aprob_Width", Width(), -1);
}

// The map's operator[] creates the entry, so merely asking about a neighbouring level lists it
// with state 0, and CheckCompletAprobat then counts it as not approved. Pointers handed out
// earlier stay valid, because inserting into a std::map does not move its nodes.
TEAprobariCmd::RecNivel *TEAprobariCmd::RecordNivel(int32_t Nivel)
{
    if (Nivel < 1 || Nivel > FMaxNivele)
        return nullptr;
    return &ListaDrepturi[Nivel];
}

// Needs FMaxNivele, FTipDoc and the dataset of Ds to be set. For each row it tests the right named
// by the document type's prefix, an underscore and the level, so level 2 asks for prefix + "_2".
// Rows with a level below 1 or above FMaxNivele are left out of the list. The walk leaves the
// cursor at the end, and the caller has to move it back.
void TEAprobariCmd::FillListaDrepturi()
{
    TDataSet *a = Aprobari();
    const String prefix = PrefixDreptAprobare(FTipDoc);
    a->DisableControls();
    try
    {
        for (a->First(); !a->Eof(); a->Next())
        {
            const int32_t nivel = int32_t(I(a, "Nivel"));
            if (nivel <= 0)
                continue;
            if (RecNivel *r = RecordNivel(nivel))
            {
                r->Acces = AccesGranted(prefix + "_" + IntToStr(nivel)) ? 1 : 0;
                r->Stare = int32_t(I(a, "Stare"));
            }
        }
    }
    catch (...)
    {
        // The controls are enabled again on the failing path too; otherwise the grid would stay
        // frozen after an exception.
        a->EnableControls();
        throw;
    }
    a->EnableControls();
}

// Works on ListaDrepturi, not on the rows, so the list must follow each change of state. With
// three levels in states 1, 0, 0, a user holding all the rights may change level 1 or 2, but not
// 3, because 2 is not approved. Once level 2 becomes 1 or 2, level 1 is locked; if 2 goes to 3,
// level 1 opens again.
bool TEAprobariCmd::AccesLaNivelul(int32_t Nivel)
{
    RecNivel *r = RecordNivel(Nivel);
    if (!r || r->Acces != 1)
        return false;
    // Level 1 has nothing below it and depends only on the right and on the level above.
    if (Nivel > 1)
    {
        RecNivel *jos = RecordNivel(Nivel - 1);
        if (!jos || jos->Stare != 1)
            return false;
    }
    // The top level has no upper neighbour; without this test RecordNivel would return null for
    // Nivel + 1 and be dereferenced.
    if (Nivel < FMaxNivele)
    {
        // a level above already decided locks the levels below it
        const int32_t sus = RecordNivel(Nivel + 1)->Stare;
        if (sus != 0 && sus != 3)
            return false;
    }
    return true;
}

// An empty list yields true, so a document without approval levels counts as fully approved.
bool TEAprobariCmd::CheckCompletAprobat() const
{
    for (const auto &[nivel, r] : ListaDrepturi)
        if (r.Stare != 1)
            return false;
    return true;
}

// Undecided and re-analysed levels keep the grid's own colour.
TColor TEAprobariCmd::StareColor(int64_t Stare) const
{
    if (Stare == 1)
        return CuloareAprobat;
    if (Stare == 2)
        return CuloareRespins;
    return Grid->Color();
}

// Copies the rows into Vevoza before the user can change anything, so that CheckReanalizare can
// tell a new re-analysis from an old one. The first field serves as the row's key, both for the
// index here and for the later Locate.
void TEAprobariCmd::QlvDBEditFormShow()
{
    TDataSet *a = Aprobari();
    Vevoza->Close();
    Vevoza->CopyFieldDefs(*a);
    Vevoza->CreateDataSet();
    const String cod = a->Fields(0)->FieldName();
    Vevoza->IndexDefs().Add(cod, cod);
    Vevoza->SetIndexName(cod);
    TMemTable c(nullptr);
    // A cloned cursor reads the rows without moving the one the grid shows.
    c.CloneCursor(*a, true);
    for (c.First(); !c.Eof(); c.Next())
    {
        Vevoza->Append();
        for (int i = 0; i < c.FieldCount() && i < Vevoza->FieldCount(); ++i)
            Vevoza->Fields(i)->SetValue(c.Fields(i)->Value());
        Vevoza->Post();
    }
    RezolvaDiverse();
    Grid->InitConfig(Name(), IntToStr(FTipDoc), "?");
    DsRecordChanged();
}

// Replaces the built-in texts with those configured for the document type: rows with Tip 12 rename
// states, rows with Tip 11 name levels. The code and the name are read by position, as the second
// and third columns, so the table's column order matters.
void TEAprobariCmd::RezolvaDiverse()
{
    auto q = qlvtools::OpenSql("SELECT * FROM <OWNER>.DIVERSE WHERE Tip = null or TipDoc = " + IntToStr(FTipDoc) +
                                   " and Tip in (11,12)",
                               Qlv32_MainSQLConnection);
    if (q->IsEmpty())
        return;
    TColumn *stare = Grid->GetColumnByFieldName("Stare");
    TColumn *nivel = Grid->GetColumnByFieldName("Nivel");
    bool numeNivele = false;
    for (q->First(); !q->Eof(); q->Next())
    {
        const int64_t tip = q->FieldByName("Tip")->AsLargeInt();
        const String cod = q->Fields(1)->AsString(), nume = q->Fields(2)->AsString();
        if (tip == 12 && stare)
        {
            TStrings *l = stare->PickList();
            for (int i = 0; i < l->Count(); ++i)
            {
                // For "1==Aprobata" p is 2, so the text before it, "1", is compared with the
                // configured code. A blank name leaves the built-in text in place.
                const int p = Pos("==", l->Strings(i));
                if (p == 0)
                    continue;
                if (Trim(Copy(l->Strings(i), 1, p - 1)) != Trim(cod))
                    continue;
                if (!Trim(nume).isEmpty())
                    l->Put(i, Trim(cod) + "==" + nume);
                break;
            }
        }
        else if (tip == 11 && nivel)
        {
            // Translation is switched on with the first level name found, so without configured
            // names the level column is left as it was.
            if (!numeNivele)
                if (auto *qc = dynamic_cast<TQlvDBColumn *>(nivel))
                    qc->SetTranslateValue(true);
            numeNivele = true;
            nivel->PickList()->Add(cod + "==" + nume);
        }
    }
}

// Acts only while the master record is being inserted or edited; otherwise the columns keep the
// flags they have.
void TEAprobariCmd::DsRecordChanged()
{
    TDataSet *a = Aprobari();
    if (!a || !a->Active())
        return;
    auto *d = dynamic_cast<TQlvDBDetailTable *>(a);
    TQlvDBMasterTable *m = d ? d->MasterTable() : nullptr;
    if (!m || (m->NetState() != dsNetInsert && m->NetState() != dsNetEdit))
        return;
    // IsEmpty is tested first, so no level is read when there is no current row.
    const bool ro = a->IsEmpty() || !AccesLaNivelul(int32_t(I(a, "Nivel")));
    if (TColumn *c = Grid->GetColumnByFieldName("Stare"))
        c->SetReadOnly(ro);
    if (TColumn *c = Grid->GetColumnByFieldName("Obs"))
        c->SetReadOnly(ro);
}

// Successive clicks take a level through 0, 1, 2, 3 and then back to 1. The row is posted at once
// with the deciding user.
void TEAprobariCmd::GridEditButtonClick()
{
    TDataSet *a = Aprobari();
    if (!a || !a->Active() || a->IsEmpty())
        return;
    // the rule holds at the button too, not only through the column's read-only state
    if (!AccesLaNivelul(int32_t(I(a, "Nivel"))))
        return;
    TryToEdit(a);
    int64_t s = I(a, "Stare");
    switch (s)
    {
    case 0: s = 1; break;
    case 1: s = 2; break;
    case 2: s = 3; break;
    // a re-analysed level goes back to approved, never to undecided
    case 3: s = 1; break;
    default: break;
    }
    a->FieldByName("Stare")->SetAsLargeInt(s);
    a->FieldByName("UserID")->SetAsLargeInt(g_UserID());
    a->Post();
    // The list must match the row just posted, since the next access check and the final result
    // read the list.
    if (RecNivel *r = RecordNivel(int32_t(I(a, "Nivel"))))
        r->Stare = int32_t(s);
}

// Takes the lowest level now in state 3 and asks for confirmation only if Vevoza held that row in
// another state. On yes, the levels below return to 0: states 1, 1, 3 become 0, 0, 3. On no, the
// result is false and the dialog stays open.
bool TEAprobariCmd::CheckReanalizare()
{
    TDataSet *a = Aprobari();
    if (!a || !a->Active())
        return true;
    int64_t cod = 0, nivel = 0;
    bool gasit = false;
    {
        TMemTable c(nullptr);
        c.CloneCursor(*a, true);
        // gasit marks the first hit, so the starting value 0 of nivel is not taken for a real
        // level.
        for (c.First(); !c.Eof(); c.Next())
            if (I(&c, "Stare") == 3 && (!gasit || I(&c, "Nivel") < nivel))
            {
                gasit = true;
                nivel = I(&c, "Nivel");
                cod = c.Fields(0)->AsLargeInt();
            }
    }
    if (!gasit)
        return true;
    // A row already in re-analysis when the dialog opened, or one not in the copy, needs no
    // question.
    if (!Vevoza->Active() || !Vevoza->Locate(Vevoza->Fields(0)->FieldName(), Variant(cod)) ||
        Vevoza->FieldByName("Stare")->AsLargeInt() == 3)
        return true;
    if (MultiLangMsgDlg("Setand starea pe \"Reanalizare\", nivelele anterioare vor fi setate ca \"Incerte\". ## "
                        "Sigur salvez aceasta stare ?",
                        String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) != mrYes)
        return false;
    // The reset walks the caller's own dataset, so the current row is remembered and restored
    // afterwards.
    const int recno = a->RecNo();
    a->DisableControls();
    try
    {
        for (a->First(); !a->Eof(); a->Next())
            if (I(a, "Nivel") < nivel && I(a, "Stare") != 0)
            {
                TryToEdit(a);
                a->FieldByName("Stare")->SetAsLargeInt(0);
                a->Post();
                // Keeps the list in step with the rows, because CompletAprobat is computed from
                // the list.
                if (RecNivel *r = RecordNivel(int32_t(I(a, "Nivel"))))
                    r->Stare = 0;
            }
        if (recno > 0 && recno <= a->RecordCount())
            a->SetRecNo(recno);
    }
    catch (...)
    {
        a->EnableControls();
        throw;
    }
    a->EnableControls();
    return true;
}

// The re-analysis question comes first; a refusal stops the closing before the base class is
// asked.
bool TEAprobariCmd::CloseQuery()
{
    return CheckReanalizare() && TQlvDBEditForm::CloseQuery();
}

// The returned true says nothing about the approval; that is in CompletAprobat. The limits must be
// set before FillListaDrepturi, which relies on them to accept levels, and the list must be filled
// before the dialog shows.
bool DoCheckAprobari(TDataSet *AprobariTbl, int32_t TipDoc, int32_t NrMaxNivele, TDataSource *StateDataSource,
                     bool &CompletAprobat)
{
    std::unique_ptr<TEAprobariCmd> f(new TEAprobariCmd(Application));
    EAprobariCmd = f.get();
    f->FMaxNivele = NrMaxNivele;
    f->FTipDoc = TipDoc;
    TDataSet *a = AprobariTbl;
    // the highest levels beyond the document's number go first
    while (a->RecordCount() > NrMaxNivele && !a->IsEmpty())
    {
        int recno = 0;
        int64_t max = 0;
        // Each pass finds and deletes the single highest level: with a limit of 2, rows 1, 2, 3
        // lose row 3. The number of rows decides, so rows 1 and 3 would both stay.
        for (a->First(); !a->Eof(); a->Next())
            if (recno == 0 || I(a, "Nivel") > max)
            {
                recno = a->RecNo();
                max = I(a, "Nivel");
            }
        a->SetRecNo(recno);
        a->Delete();
    }
    f->Ds->SetDataSet(a);
    f->FillListaDrepturi();
    f->Grid->SetStateDataSource(StateDataSource);
    // FillListaDrepturi left the cursor past the last row.
    a->First();
    f->ShowModal();
    // A remark still being edited when the dialog closes is written here.
    TryToPost(a);
    CompletAprobat = f->CheckCompletAprobat();
    return true;
}
