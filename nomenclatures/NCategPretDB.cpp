// Price categories.
#include "nomenclatures/NCategPretDB.h"

#include "tools/QlvTools.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"

TNCategPretDB *NCategPretDB = nullptr;

namespace
{
TQlvSQLConnection *ModuleConn(TQlvDBModule *m)
{
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}

void Eroare(const String &Msg, const String &Caption = String())
{
    qlvdata::ShowMessage(Msg, Caption, qlvdata::TMsgDlgKind::Error);
}

// The stored name is DENUMIRE (the retail sync copies the table whole); the views call it DEN_CATPRET.
const char *const Coloane = "CODCATPRET, DENUMIRE AS DEN_CATPRET, TIP, QLV_TIP_CATEG(TIP) AS TIP_CATEG";

// Builds one browse view over the categories. The three views made here share the package, the
// permission name and the edit modes, and differ only in name, query and decode table. SetTable
// reads m->NCatPret, so the constructor must create that table before its first call to View.
TQlvDBDataViewInfo *View(TNCategPretDB *m, const String &Name, const String &Sql, const String &Decode)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(Name);
    v->SetCaption("Categorii de preturi");
    v->Package = "PKG_CATEGPRET";
    v->PermissionName = "CATPRET";
    v->ViewMode = vmQuery;
    v->InfoDecodeTable = Decode;
    v->SQL()->SetText(Sql);
    v->SetEditMode({eoAdd, eoAddChild, eoView, eoEdit, eoDelete});
    v->Columns.push_back({"DEN_CATPRET", "Categorie"});
    v->Columns.push_back({"TIP_CATEG", "Tip"});
    v->SetTable(m->NCatPret);
    return v;
}

// Finds the category the user stands on. The row of the open browse view comes first; without one,
// the first field of the edit table is read, which relies on CODCATPRET being its first column.
// The answer is 0 when neither has a row, so a caller can't tell that case from the category whose
// code is 0.
int64_t CodCurent(TQlvDBMasterTable *t)
{
    TDataSet *d = t->CurrentViewDataset();
    if (d && d->Active() && !d->IsEmpty())
        return d->FieldByName("CODCATPRET")->AsLargeInt();
    return t->Active() && !t->IsEmpty() ? t->Fields(0)->AsLargeInt() : 0;
}
} // namespace

// Kinds count from 1 and the array from 0: kind 1 gives texte[0], "nominal cu TVA", and kind 11
// gives texte[10], while 0 and 12 give an empty text. The array takes its size from
// NrTipuriCategorie, so a new kind needs both a new text at the end and a higher constant; raising
// the constant alone would leave a null pointer in the last place.
String TipCategorie(int32_t Tip)
{
    static const char *const texte[NrTipuriCategorie] = {"nominal cu TVA",
                                                          "nominal fara TVA",
                                                          "% adaos aplicat la PU inregistrare",
                                                          "% adaos aplicat la PU achizitie",
                                                          "% diminuare PU maximal",
                                                          "% din stoc aplicat la PU inregistrare",
                                                          "% din stoc aplicat la PU achizitie",
                                                          "% distributie aplicat la PU inregistrare",
                                                          "% distributie aplicat la PU achizitie",
                                                          "% adaos aplicat la ultimul PU achizitie",
                                                          "% adaos aplicat la ultimul PU achizitie in valuta"};
    return Tip >= 1 && Tip <= NrTipuriCategorie ? String(texte[Tip - 1]) : String();
}

TNCategPretDB::TNCategPretDB(TComponent *AOwner, TConnection *UseSQLConnection)
    : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("NCategPretDB");
    NCatPret = new TQlvDBMasterTable(this);
    NCatPret->SetName("NCatPret");
    NCatPret->SetTableName("TMP_NCATPRET");
    NCatPret->UpdateOptions().KeyFields = "CODCATPRET";
    NCatPret->SetEditMode({eoAdd, eoAddChild, eoView, eoEdit, eoDelete});
    NCatPret->OnNewRecord = [this](TDataSet *d) { NCatPretNewRecord(d); };
    NCatPret->OnValidatePost = [this](TObject *s, bool &c) { NCatPretValidatePost(s, c); };
    NCatPret->BeforeNetDelete = [this](TObject *s) { NCatPretBeforeNetDelete(s); };
    const String din = String(" FROM <OWNER>.NCATPRET");
    // The large view has no decode table. The two small ones decode through NCATPRET and also
    // select PROCDINIMPLICIT.
    ViewMareCatPret = View(this, "ViewMareCatPret", String("SELECT ") + Coloane + din, String());
    ViewMareCatPret->Detailed = true;
    ViewMicCatPret =
        View(this, "ViewMicCatPret", String("SELECT ") + Coloane + ", PROCDINIMPLICIT" + din, "NCATPRET");
    // Here the row with code 0 stands for the whole list and shows 'Toate' instead of its stored
    // name; the other rows keep DENUMIRE. The column is still called DEN_CATPRET, because View
    // defines its displayed columns by that name.
    ViewMicCatPretT = View(this, "ViewMicCatPretT",
                           "SELECT CODCATPRET, CASE WHEN CODCATPRET = 0 THEN 'Toate' ELSE DENUMIRE END AS DEN_CATPRET, "
                           "TIP, QLV_TIP_CATEG(TIP) AS TIP_CATEG, PROCDINIMPLICIT" +
                               din,
                           "NCATPRET");
}

TNCategPretDB::~TNCategPretDB() = default;

TQlvDBModule *TNCategPretDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TNCategPretDB(AOwner, UseSQLConnection);
}

// A new category starts as kind 1, "nominal cu TVA", so the test for a missing kind in
// NCatPretValidatePost stops a save only after the field has been emptied.
void TNCategPretDB::NCatPretNewRecord(TDataSet *d) { d->FieldByName("TIP")->SetAsInteger(1); }

// CanPost is false from the start and turns true only on the last line, so an early return refuses
// the save. A check added here needs just its message and a return.
void TNCategPretDB::NCatPretValidatePost(TObject *, bool &CanPost)
{
    TQlvDBMasterTable *t = NCatPret;
    CanPost = false;
    if (t->FieldByName("TIP")->IsNull())
    {
        Eroare("Nu ai selectat Tipul categoriei !!!");
        return;
    }
    // the name by its place: the stored column is DENUMIRE
    if (!TestAsString(t->Fields(1), String(), "Nu ai introdus denumire categorie  !", nullptr) ||
        !TestAsString(t->FieldByName("SIMBOL"), String(), "Nu ai introdus simbol lista !", nullptr))
        return;
    CanPost = true;
}

// Counts the rows of PRETM that use the category and stops the deletion if there is at least one.
// The message has to come before Abort(), which leaves the handler by an exception.
void TNCategPretDB::NCatPretBeforeNetDelete(TObject *)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(ModuleConn(this));
    q.SetSQLText("SELECT COUNT(*) FROM <OWNER>.PRETM WHERE CODCATPRET = :cod");
    q.ParamByName("cod").SetAsLargeInt(CodCurent(NCatPret));
    q.Open();
    if (q.Fields(0)->AsInteger() > 0)
    {
        Eroare("Inregistrarea curenta nu poate fi stearsa  ! ## Exista referinte la ea in baza de date ! ##");
        Abort();
    }
}

// Asks for a name, lets the server copy the category and then shows the copy in the browse view.
// It returns 0 when no category is selected or the name dialog is cancelled; a database error
// passes to the caller as an exception.
int64_t TNCategPretDB::CloneazaCategorie(TObject *)
{
    const int64_t cod = CodCurent(NCatPret);
    // Code 0 covers both no current row and the category shown as 'Toate', so that one can't be
    // cloned.
    if (cod == 0)
    {
        Eroare("Trebuie click dreapta pe o categorie !", "Eroare");
        return 0;
    }
    String den;
    // A name made only of spaces brings the dialog back; cancelling is the way out without a name.
    do
    {
        if (!InputStringValue("Introdu denumire Categorie noua", "Denumire:", den, false, false))
            return 0;
    } while (Trim(den).isEmpty());
    // The hook is optional, so it is tested at each use. It is switched on only after the dialog
    // has closed, and both ways out below have to switch it off again.
    const auto &clepsidra = QlvDBTablesHooks().HourGlass;
    if (clepsidra)
        clepsidra(true);
    int64_t nou = 0;
    try
    {
        // The parameters go by position: 0 brings back the new code, 1 is the source category and
        // 2 the trimmed name. Position 0 can be read only after ExecProc.
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(ModuleConn(this));
        sp.SetProcName("PKG_CATEGPRET.CLONEAZA_CATEGORIA");
        sp.Params()[1].SetAsLargeInt(cod);
        sp.Params()[2].SetAsString(Trim(den));
        sp.ExecProc();
        nou = sp.Params()[0].AsLargeInt();
    }
    catch (...)
    {
        // Without this the wait cursor would stay on after a failed clone; the exception then goes
        // on unchanged.
        if (clepsidra)
            clepsidra(false);
        throw;
    }
    if (clepsidra)
        clepsidra(false);
    // The table may have no view attached, for example when no browse window is open; the clone
    // has been made all the same and its code is still returned.
    if (IQlvDBTableView *v = NCatPret->View())
        v->ViewRefreshRecord(nou);
    return nou;
}
