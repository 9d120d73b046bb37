// Work types: tables, views, the qualified persons' view and the opening as document type 522.
#include "production/recipes/NTipLucrariDB.h"
#include "production/recipes/TipLucrariFrm.h"

#include "documents/DeschideDoc.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvServerTexts.h"

#include "platform/rtl/SysUtils.h"

// Sets up the work type tables and the four views over them, one of which lists persons instead of
// work types. The views share one builder and then receive their own SQL, columns and edit rights.
// TipLucrare is the state to set before ViewMicPers is used, since its text is rebuilt from that
// value on request. ShowRecord opens a work type through the document layer, for which
// V_Lista_Lucr selects the one record being listed.
TTipLucrariDB *TipLucrariDB = nullptr;

TTipLucrariDB::TTipLucrariDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("TipLucrariDB");
    TipLucrari = new TQlvDBMasterTable(this);
    TipLucrari->SetName("TipLucrari");
    TipLucrari->SetTableName("TMP_TipLucrariSA");
    TipLucrari->SetPackageName("PKG_TipLucrariSA");
    TipLucrari->UpdateOptions().KeyFields = "CodTipLucrare";
    TipLucrari->SetCachedUpdates(true);
    TipLucrari->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    // After a save, the text held for this key is reset, so that a renamed work type is not shown
    // under its old name. The key can be read only while the table is open.
    TipLucrari->AfterNetPost = [this](TObject *)
    {
        if (TipLucrari->Active())
            ResetTextFromServer("TIPLUCRARISA", TipLucrari->FieldByName("CodTipLucrare")->AsLargeInt());
    };
    TipLucrari1 = new TQlvDBDetailTable(this);
    TipLucrari1->SetName("TipLucrari1");
    TipLucrari1->SetTableName("TMP_TipLucrariSA1");
    TipLucrari1->UpdateOptions().KeyFields = "CodTipLucrare1";
    TipLucrari1->SetCachedUpdates(true);
    TipLucrari1->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    TipLucrari1->SetMasterTable(TipLucrari);

    const auto view = [this](const char *Nume, const char *Titlu, const char *Drept, const char *Decodare)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(Nume);
        v->SetCaption(Titlu);
        v->PermissionName = Drept;
        v->Package = "PKG_TipLucrariSA";
        v->InfoDecodeTable = Decodare;
        v->ViewMode = vmQuery;
        v->SetTable(TipLucrari);
        return v;
    };
    const String lucrari = "select * from  <owner>.v_TipLucrariSA";
    ViewMare = view("ViewMare", "Tip lucrari", "OPERTEHN", "TIPLUCRARISA");
    ViewMare->SQL()->SetText(lucrari + " <where_filter>");
    ViewMare->SQLFilteredByPK()->SetText(lucrari + " where CodTipLucrare = <pk_code>");
    ViewMare->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    ViewMic = view("ViewMic", "Tip lucrari", "OPERTEHN", "TIPLUCRARISA");
    ViewMic->SQL()->SetText(lucrari + " <where_filter>");
    ViewMic->SQLFilteredByPK()->SetText(lucrari + " where CodTipLucrare = <pk_code>");
    // The remarks column goes to the browse view alone: ViewMare gets four columns, ViewMic the
    // first three.
    for (const auto &[c, t] : {std::pair{"DENUMIRE", "Denumire"}, std::pair{"Den_Gest", "Sectie"},
                               std::pair{"DENInterv", "Interventie"}, std::pair{"Clasalucrari", "Obs"}})
    {
        ViewMare->Columns.push_back({c, t});
        if (String(c) != "Clasalucrari")
            ViewMic->Columns.push_back({c, t});
    }
    ViewMicPers = view("ViewMicPers", "Responsabili", "OPERTEHN", "NPERS");
    // The builder attached the work type table, but these rows are persons keyed by CodPers, so
    // the link is removed.
    ViewMicPers->SetTable(nullptr);
    ViewMicPers->Columns.push_back({"nume", "Nume"});
    ViewMicPers->Columns.push_back({"prenume", "Prenume"});
    // The person query already has its own where, so the key filter is put around it as an outer
    // select; this also leaves a single CodPers column for the filter to name.
    const auto persoane = [this]
    {
        ViewMicPers->SQL()->SetText(SqlPersoane());
        ViewMicPers->SQLFilteredByPK()->SetText("select * from (" + SqlPersoane() + ") a_PG where CodPers = <pk_code>");
    };
    persoane();
    ViewMicPers->OnCustomizeSqlText = [persoane](TObject *) { persoane(); };
    V_Lista_Lucr = view("V_Lista_Lucr", "Tip lucrari", "AUTO", "TIPLUCRARISA");
    // PostgreSQL reads the listed record's key from a function used as a table, while the other
    // server calls the package function directly. The choice is made once, here, so
    // Quelvar_POSTGRES must be set before the module is created.
    V_Lista_Lucr->SQL()->SetText(
        Quelvar_POSTGRES ? String("select CodTipLucrare from <owner>.TipLucrariSA\n"
                                  "Where CodTipLucrare = (SELECT pkg_globals_GET_RECID_DOC_LISTARE.QUELVAR_RESULT "
                                  "FROM pkg_globals_GET_RECID_DOC_LISTARE(NULL,NULL))")
                         : String("select CodTipLucrare from <owner>.TipLucrariSA\n"
                                  "Where CodTipLucrare = <OWNER>.PKG_GLOBALS.GET_RECID_DOC_LISTARE"));
    V_Lista_Lucr->SetEditMode({eoView, eoEdit});
    // ViewMicPers is left out because the work type card cannot edit a person.
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMic, V_Lista_Lucr})
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmTipLucrari(o); });
}

TTipLucrariDB::~TTipLucrariDB() = default;

TQlvDBModule *TTipLucrariDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TTipLucrariDB(AOwner, UseSQLConnection);
}

// T is held to one work type, so the join without a link condition still gives each person once.
// For TipLucrare 7, Toti = 1 on that row admits every person; otherwise, null included, only those
// listed for 7 in TIPLUCRARISA1 pass. An unknown work type gives no rows, even for one meant for
// everybody.
String TTipLucrariDB::SqlPersoane() const
{
    const String t = IntToStr(TipLucrare);
    return "Select P.CodPers, T.DENUMIRE  DenTipLucrare, P.Nume, P.Prenume\n"
           "from <OWNER>.TipLucrariSA T, <OWNER>.NPers P\n"
           "where T.CODTIPLUCRARE = " +
           t +
           " and\n"
           "((COALESCE(T.Toti,0)  = 1) or P.Codpers in (Select T1.CodPers from <OWNER>.TIPLUCRARISA1 T1 where "
           "T1.CodTipLucrare = " +
           t + "))";
}

// The field name is ignored: whichever column was used, the card opens on the work type key.
void TTipLucrariDB::ShowRecord(int64_t Cod, const String &)
{
    DeschideEditForm(nullptr, Cod, TipDoc);
}
