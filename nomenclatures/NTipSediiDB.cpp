// Partner location types.
#include "nomenclatures/NTipSediiDB.h"
#include "nomenclatures/TipSediiFrm.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

// Holds the partner location types as a master table with two detail tables, one for allowed
// article classes and one for allowed articles. The constructor links the details to the master,
// turns on cached updates for the three tables and builds a small and a detailed view over the
// master, both opening the same edit form. AlegeClasa and AlegeArticol add restriction rows after
// a duplicate search, and SchimbaRestrictie empties both lists when a box is checked. The
// restriction rows are read and written by field position, so the column order of the two detail
// tables matters.
TTipSediiDB *TipSediiDB = nullptr;

namespace
{
void Eroare(const String &Msg) { qlvdata::ShowMessage(Msg, "Eroare", qlvdata::TMsgDlgKind::Error); }

// Walks from the first row and stops on the match, so the cursor ends on the found row or past the
// last one. A caller that still needs its current row must restore it. A closed dataset counts as
// not containing the code.
bool Contine(TDataSet *d, int Pozitie, int64_t Cod)
{
    if (!d->Active())
        return false;
    for (d->First(); !d->Eof(); d->Next())
        if (d->Fields(Pozitie)->AsLargeInt() == Cod)
            return true;
    return false;
}
} // namespace

TTipSediiDB::TTipSediiDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("TipSediiDB");
    NTipSedii = new TQlvDBMasterTable(this);
    NTipSedii->SetName("NTipSedii");
    NTipSedii->SetTableName("TMP_NTIPSEDII");
    NTipSedii->UpdateOptions().KeyFields = "CODTIPSEDIU";
    NTipSedii->SetCachedUpdates(true);
    NTipSedii->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    NTipSedii->OnValidatePost = [this](TObject *s, bool &c) { NTipSediiValidatePost(s, c); };
    NTipSedii->OnNewRecord = [](TDataSet *d) { d->FieldByName("ICLASA")->SetAsInteger(1); };
    // Both detail tables are built here, so they get the same cached updates and the same master.
    auto detail = [this](const char *name, const char *table, const char *key)
    {
        auto *t = new TQlvDBDetailTable(this);
        t->SetName(name);
        t->SetTableName(table);
        t->UpdateOptions().KeyFields = key;
        t->SetCachedUpdates(true);
        t->SetMasterTable(NTipSedii);
        return t;
    };
    NTipSedii1 = detail("NTipSedii1", "TMP_NTIPSEDII1", "CODTIPSEDIU1");
    NTipSedii2 = detail("NTipSedii2", "TMP_NTIPSEDII2", "CODTIPSEDIU2");
    auto view = [this](const char *name, const char *caption)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(name);
        v->SetCaption(caption);
        v->Package = "PKG_TIPSEDII";
        v->PermissionName = "SEDIIPART";
        v->InfoDecodeTable = Quelvar_POSTGRES ? "NTipSedii" : "V_TIPSEDII";
        v->ViewMode = vmQuery;
        v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
        v->Columns = {{"DENUMIRE", "Denumire"}};
        v->SetTable(NTipSedii);
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TETipSediiFrm(o); });
        // The view pointer is captured by value because the handler outlives this lambda's local
        // variable.
        v->OnCustomizeSqlText = [this, v](TObject *) { ViewCustomizeSqlText(v); };
        ViewCustomizeSqlText(v);
        return v;
    };
    ViewMic = view("ViewMic", "Tipuri de locatii parteneri");
    ViewMare = view("ViewMare", "Tipuri de sedii parteneri");
    ViewMare->Detailed = true;
}

TTipSediiDB::~TTipSediiDB() = default;

TQlvDBModule *TTipSediiDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TTipSediiDB(AOwner, UseSQLConnection);
}

void TTipSediiDB::ViewCustomizeSqlText(TQlvDBDataViewInfo *v)
{
    const String s = "select * from <OWNER>.v_tipsedii";
    v->SQLFilteredByPK()->SetText(s + " WHERE CODTIPSEDIU =<pk_code>");
    v->SQL()->SetText(s + " <where_filter>");
    v->InfoDecodeTable = Quelvar_POSTGRES ? "NTipSedii" : "V_TIPSEDII";
}

void TTipSediiDB::NTipSediiValidatePost(TObject *, bool &CanPost)
{
    CanPost = TestAsString(NTipSedii->FieldByName("DENUMIRE"), String(), "Introdu denumire !``", nullptr);
}

bool TTipSediiDB::SchimbaRestrictie(bool Bifat)
{
    // Each deletion goes back to the first row and repeats until the table is empty, so three rows
    // take three rounds. Closed tables are skipped.
    if (Bifat)
        for (TQlvDBDetailTable *t : {NTipSedii1, NTipSedii2})
            if (t->Active())
                while (!t->IsEmpty())
                {
                    t->First();
                    t->Delete();
                }
    return !Bifat;
}

bool TTipSediiDB::AlegeClasa(int64_t CodClasa, const String &Simbol, bool Inlocuieste)
{
    TDataSet *t = NTipSedii1;
    // Contine moves the cursor, and a replacement must land on the row the user stood on. 0 marks
    // an empty list, where there is nothing to restore.
    const int rec = t->IsEmpty() ? 0 : t->RecNo();
    const bool exista = Contine(t, 2, CodClasa);
    if (rec > 0)
        t->SetRecNo(rec);
    if (exista)
    {
        Eroare(String("Ai mai selectat  %1  pentru acest criteriu !").arg(Simbol));
        return false;
    }
    // A replacement asked for on an empty list becomes an addition.
    if (Inlocuieste && !t->IsEmpty())
        t->Edit();
    else
        t->Append();
    t->Fields(2)->SetAsLargeInt(CodClasa);
    t->Fields(4)->SetAsString(Simbol);
    t->Post();
    return true;
}

bool TTipSediiDB::AlegeArticol(int64_t CodObiect, const String &DenObiect)
{
    TDataSet *t = NTipSedii2;
    // The row position is not restored as in AlegeClasa, because an article is appended and does
    // not replace the current row.
    if (Contine(t, 3, CodObiect))
    {
        Eroare("``Ai mai selectat acest articol");
        return false;
    }
    t->Append();
    t->Fields(3)->SetAsLargeInt(CodObiect);
    t->Fields(5)->SetAsString(DenObiect);
    t->Post();
    return true;
}
