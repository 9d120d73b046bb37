/*
 * Keeps files attached to records of several families and lets the user add, open, save and delete
 * them in a window. The module picks the list view by the record's type, stores and deletes
 * through server procedures and reads content by query. The window works through the global
 * DBDocumente: its aCod and aTip name the record and must be set before the window is shown,
 * because the list is read at that moment. After an addition or a deletion the list is read again
 * from the server.
 */
#include "crm/NDocumenteDB.h"

#include "nomenclatures/CardControls.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/os/Desktop.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Dialogs.h"

TDBDocumente *DBDocumente = nullptr;

namespace
{
// The lists of the families whose records carry attached files, by the types that open them.
struct TFamilie
{
    const char *View;
    std::vector<std::pair<int32_t, int32_t>> Tipuri; // closed intervals
};

// Built once and read by both the constructor, which makes a view for each family, and
// ViewPentruTip. A type in a gap belongs to no family: 5 and 8 fall between the intervals of
// V_DOC_INTRARI.
const std::vector<TFamilie> &Familii()
{
    static const std::vector<TFamilie> f = {
        {"V_DOC_INTRARI", {{1, 4}, {6, 7}, {9, 9}}}, {"V_DOC_NPART", {{500, 500}}},
        {"V_DOC_NART", {{501, 501}}},                {"V_DOC_NPERS", {{502, 502}}},
        {"V_DOC_NGEST", {{506, 506}}},               {"V_DOC_DELEG", {{512, 512}}}};
    return f;
}
} // namespace

TDBDocumente::TDBDocumente(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBDocumente");
    Documente = new TQlvDBMasterTable(this);
    Documente->SetName("Documente");
    Documente->SetTableName("TMP_DOCUMENTE");
    Documente->UpdateOptions().KeyFields = "CODDOCUMENT";
    Documente->SetEditMode({eoView, eoEdit});
    for (const TFamilie &fam : Familii())
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(fam.View);
        v->SetCaption("Documente atasate");
        v->Package = "PKG_DOCUMENTE";
        v->PermissionName = "DOCATASATE";
        v->ViewMode = vmQuery;
        v->GetViewClosed = true;
        // A copy for the handler, which captures it by value and runs long after this loop has
        // ended. The handler reads aCod when it runs, so a change of record needs no new view.
        const String view = fam.View;
        // only the record the window is opened for: a family's list can be long
        v->OnCustomizeSqlText = [this, v, view](TObject *)
        { v->SQL()->SetText("SELECT * FROM <OWNER>." + view + " WHERE CODDOC = " + IntToStr(aCod)); };
        // Until the handler puts in the real code, the text asks for record 0.
        v->SQL()->SetText("SELECT * FROM <OWNER>." + view + " WHERE CODDOC = 0");
        v->SetEditMode({eoView, eoEdit});
        // All the families share the one Documente table; only the list in front of it differs.
        v->SetTable(Documente);
        FViews[view] = v;
    }
}

TQlvDBModule *TDBDocumente::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBDocumente(AOwner, UseSQLConnection);
}

// Returns the list for a record type, or null when no family has it: 7 gives V_DOC_INTRARI, 5
// gives null. The lookup by name finds its entry because the constructor registered every family.
TQlvDBDataViewInfo *TDBDocumente::ViewPentruTip(int32_t TipDoc)
{
    for (const TFamilie &fam : Familii())
        for (const auto &[de, la] : fam.Tipuri)
            if (TipDoc >= de && TipDoc <= la)
                return FViews[fam.View];
    return nullptr;
}

// A module connection that is missing or of another class reaches NVLConnection as null.
TQlvSQLConnection *TDBDocumente::Conexiune()
{
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
}

// Stores a file and returns its new code. Parameter 0 holds the function's result, so the
// arguments start at 1. Only the name and the content are passed, not aCod or aTip.
int64_t TDBDocumente::Adauga(const String &NumeFisier, const QByteArray &Continut)
{
    TQlvSQLConnection *c = Conexiune();
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(c);
    sp.SetProcName("PKG_DOCUMENTE.ADAUGA");
    sp.Params()[1].SetAsString(NumeFisier);
    sp.Params()[2].SetAsBytes(Continut);
    sp.ExecProc();
    // Commits only when a transaction is open on the connection; whatever else was pending in it
    // is committed too.
    if (c->InTransaction())
        c->Commit();
    return sp.Params()[0].AsLargeInt();
}

// Unlike Adauga, this procedure returns nothing, so its argument is parameter 0.
void TDBDocumente::Sterge(int64_t CodDocument)
{
    TQlvSQLConnection *c = Conexiune();
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(c);
    sp.SetProcName("PKG_DOCUMENTE.STERGE");
    sp.Params()[0].SetAsLargeInt(CodDocument);
    sp.ExecProc();
    if (c->InTransaction())
        c->Commit();
}

// A code that is not found gives an empty array, not an error, so callers cannot tell it from a
// file of no bytes.
QByteArray TDBDocumente::Continut(int64_t CodDocument)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conexiune());
    q.SetSQLText("SELECT CONTINUT FROM <OWNER>.DOCUMENTE WHERE CODDOCUMENT = :c");
    q.ParamByName("c").SetAsLargeInt(CodDocument);
    q.Open();
    return q.Eof() ? QByteArray() : q.Fields(0)->AsBytes();
}

// ---- the window ----

TFrmDocumente::TFrmDocumente(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmDocumente");
    CreateTitleBar();
    SetCaption("Documente atasate");
    SetBounds(80, 60, 560, 360);
    Fisiere = new TQlvDBSQLTable(this);
    Fisiere->SetName("Fisiere");
    DsFisiere = new TDataSource(this);
    DsFisiere->SetDataSet(Fisiere);
    gFisiere = CardGrid(this, this, DsFisiere, "gFisiere", {{"NUMEFISIER", "Fisier"}, {"DATACREARE", "Adaugat la"}}, 8,
                        40, 440, 300);
    // The grid only shows the list; changes go through the buttons, which act on its current row.
    gFisiere->SetReadOnly(true);
    BAdauga = CardButton(this, this, "BAdauga", "&Adauga", 456, 40, 92);
    BDeschide = CardButton(this, this, "BDeschide", "&Deschide", 456, 70, 92);
    BSalveaza = CardButton(this, this, "BSalveaza", "&Salveaza ca", 456, 100, 92);
    BSterge = CardButton(this, this, "BSterge", "S&terge", 456, 130, 92);
    BAdauga->OnClick = [this](TObject *) { AdaugaClick(); };
    BDeschide->OnClick = [this](TObject *) { DeschideClick(); };
    BSalveaza->OnClick = [this](TObject *) { SalveazaClick(); };
    BSterge->OnClick = [this](TObject *) { StergeClick(); };
}

TFrmDocumente::~TFrmDocumente() = default;

void TFrmDocumente::DoShow()
{
    // The list is read at each showing, not in the constructor, so a form shown again for another
    // record gets that record's files.
    TQlvDBEditForm::DoShow();
    Reciteste();
}

void TFrmDocumente::Reciteste()
{
    // The query is closed before its text changes, and the parameters are set after the text,
    // which is what defines them. Without the module the query runs for code 0 and type 0.
    Fisiere->Close();
    Fisiere->SetConnection(Qlv32_MainSQLConnection);
    Fisiere->SetSQLText("SELECT CODDOCUMENT, NUMEFISIER, DATACREARE FROM <OWNER>.DOCUMENTE WHERE CODDOC = :c AND "
                        "TIPDOC = :t ORDER BY CODDOCUMENT");
    Fisiere->ParamByName("c").SetAsLargeInt(DBDocumente ? DBDocumente->aCod : 0);
    Fisiere->ParamByName("t").SetAsLargeInt(DBDocumente ? DBDocumente->aTip : 0);
    Fisiere->Open();
}

// Code of the current row, or 0 when the list is closed or empty; the handlers take 0 as nothing
// to do.
int64_t TFrmDocumente::CodCurent() const
{
    return Fisiere->Active() && !Fisiere->IsEmpty() ? Fisiere->FieldByName("CODDOCUMENT")->AsLargeInt() : 0;
}

void TFrmDocumente::AdaugaClick()
{
    if (!DBDocumente)
        return;
    TOpenDialog d(this);
    if (!d.Execute())
        return;
    const String nume = d.FileName();
    // The dialog can return a typed name, so the file is checked before it is read.
    if (!FileExists(nume))
    {
        MultiLangMsgDlg("Fisierul " + nume + " nu exista", String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    // Only the name is stored, without the folder: /tmp/plan.pdf is kept as plan.pdf.
    const int64_t cod = DBDocumente->Adauga(ExtractFileName(nume), ReadFileBytes(nume));
    Reciteste();
    // Rereading loses the position, so the new file's row is searched for and the early return
    // leaves the cursor on it. If it is not in the list, the first row becomes current.
    for (Fisiere->First(); !Fisiere->Eof(); Fisiere->Next())
        if (Fisiere->FieldByName("CODDOCUMENT")->AsLargeInt() == cod)
            return;
    Fisiere->First();
}

void TFrmDocumente::DeschideClick()
{
    const int64_t cod = CodCurent();
    if (!cod || !DBDocumente)
        return;
    // The code in front keeps files of the same name apart: file 12 named plan.pdf is written as
    // 12_plan.pdf. The program opens this copy, and changes made to it are not stored back.
    const String fisier = GetTempDir() + IntToStr(cod) + "_" + Fisiere->FieldByName("NUMEFISIER")->AsString();
    WriteFileBytes(fisier, DBDocumente->Continut(cod));
    platform::OpenWithDesktop(fisier);
}

void TFrmDocumente::SalveazaClick()
{
    const int64_t cod = CodCurent();
    if (!cod || !DBDocumente)
        return;
    TSaveDialog d(this);
    // The stored name is only a suggestion; the content is fetched after the user has confirmed a
    // place.
    d.SetFileName(Fisiere->FieldByName("NUMEFISIER")->AsString());
    if (!d.Execute())
        return;
    WriteFileBytes(d.FileName(), DBDocumente->Continut(cod));
}

void TFrmDocumente::StergeClick()
{
    const int64_t cod = CodCurent();
    if (!cod || !DBDocumente)
        return;
    // No is the default button, and anything but Yes keeps the file. The code was taken before the
    // question, so the deletion concerns the row that was current at the click.
    if (MultiLangMsgDlg("Stergi fisierul " + Fisiere->FieldByName("NUMEFISIER")->AsString() + " ?", String(),
                        mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) != mrYes)
        return;
    DBDocumente->Sterge(cod);
    Reciteste();
}
