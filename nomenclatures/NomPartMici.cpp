// The small partner lists: reasons, article ranges, activities, competitors, fields of activity.
#include "nomenclatures/NomPartMici.h"
#include "tools/QlvTools.h"

#include "nomenclatures/CardControls.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/StdCtrls.h"

// Defines six small list modules and their edit cards from a common set of helpers: one builds the
// table, one builds a view from a description, and others lay out the cards. A card writes to its
// record through the form's main data source, and on saving, the module's validate callback tests
// the mandatory name. Two modules go further: reasons depend on the module's Tag, which gives the
// type of new rows and shapes both the card and the checks, and article ranges refuse deletion
// while they are in use. The list of secondary codes is for choosing only and has no card.
TDBMotiveP *DBMotiveP = nullptr;
TDBGame *DBGame = nullptr;
TDBActivit *DBActivit = nullptr;
TDBCaenSec *DBCaenSec = nullptr;
TDBConcurenti *DBConcurenti = nullptr;
TDBDomeniiAct *DBDomeniiAct = nullptr;

namespace
{
// Turns a form class into the creating function a view expects. The form belongs to the component
// passed in when the view opens it.
template <class F> TQlvDBEditFormClass Clasa()
{
    return [](TComponent *o) -> TComponent * { return new F(o); };
}

// Every list here starts with full edit rights on its table; narrower rights are set on the views
// instead. Key must name the key column, as it goes into KeyFields.
TQlvDBMasterTable *Tabela(TQlvDBModule *m, const char *Name, const char *Tmp, const char *Key, bool Cached)
{
    auto *t = new TQlvDBMasterTable(m);
    t->SetName(Name);
    t->SetTableName(Tmp);
    t->UpdateOptions().KeyFields = Key;
    t->SetCachedUpdates(Cached);
    t->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    return t;
}

// Describes one view. It is filled by position in braces, so moving or inserting a field changes
// the meaning of every list below. The last two fields may be left out, which gives a chooser with
// full rights.
struct TDefView
{
    const char *Name;
    String Caption, Package, Right, Decode, Sql;
    // May be empty for a list without a card.
    TQlvDBEditFormClass Edit;
    std::vector<TQlvDBViewColumnDef> Coloane;
    TQlvDBEditMode Modes = {eoAdd, eoView, eoEdit, eoDelete};
    bool Browse = false;
};

// Turns a description into a view owned by the module. The table may be shared by several views,
// which then differ in query, rights or columns.
TQlvDBDataViewInfo *View(TQlvDBModule *m, TQlvDBMasterTable *t, const TDefView &d)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(d.Name);
    v->SetCaption(d.Caption);
    v->Package = d.Package;
    v->PermissionName = d.Right;
    v->InfoDecodeTable = d.Decode;
    v->ViewMode = vmQuery;
    // Browse sets three flags at once: the large lists are detailed, while choosers decode through
    // the server object and have GetViewClosed on.
    v->Detailed = d.Browse;
    v->DecodeFromServerObj = !d.Browse;
    v->GetViewClosed = !d.Browse;
    v->SQL()->SetText(d.Sql);
    v->SetEditMode(d.Modes);
    v->SetTable(t);
    v->SetEditClass(d.Edit);
    v->Columns = d.Coloane;
    return v;
}

// Fills in only the field, title and width of a column and leaves the rest at its defaults; short
// code columns pass 80 instead of 250.
TQlvDBViewColumnDef Col(const char *f, const char *t, int w = 250)
{
    TQlvDBViewColumnDef c;
    c.FieldName = f;
    c.Title = t;
    c.Width = w;
    return c;
}

// The name check shared by the cards: refuses an empty (trimmed) name with the list's own message.
bool NumeCompletat(TQlvDBMasterTable *t, const char *Field, const String &Msg)
{
    return TestAsString(t->FieldByName(Field), String(), Msg, nullptr);
}

// The form is both owner and parent of the edit, so it is freed along with the form, and the field
// is bound to the form's main source.
TQlvDBActiveEdit *Edit(TQlvDBEditForm *f, const char *Name, const String &Caption, const char *Field, int T, int W)
{
    return CardEdit(f, f, f->MainSource(), Name, Caption, Field, 16, T, W, 100);
}

// Common window setup: the cards share position and width and differ in height, which has to grow
// when a row of controls is added.
void Fereastra(TQlvDBEditForm *f, const char *Name, const String &Caption, int H)
{
    f->SetName(Name);
    f->CreateTitleBar();
    f->SetCaption(Caption);
    f->SetBounds(80, 60, 500, H);
}
} // namespace

// ---- reasons ---------------------------------------------------------------------------------------------------------

TDBMotiveP::TDBMotiveP(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBMotiveP");
    Motive = Tabela(this, "Motive", "TMP_MOTIVE", "CODMOTIV", true);
    Motive->OnNewRecord = [this](TDataSet *d) { MotiveNewRecord(d); };
    Motive->OnValidatePost = [this](TObject *s, bool &c) { MotiveValidatePost(s, c); };
    const String sql = "SELECT * FROM <OWNER>.MOTIVE WHERE ";
    const std::vector<TQlvDBViewColumnDef> cols = {Col("CONTINUT", "Motiv"), Col("COD", "Cod", 80)};
    ViewMare = View(this, Motive, {"ViewMare", "Motive", "PKG_MOTIVE", "MOTIVEP", "MOTIVE", sql + "TIP = 2",
                                   Clasa<TMotivePForm>(), cols, {eoAdd, eoView, eoEdit, eoDelete}, true});
    ViewMicOp = View(this, Motive, {"ViewMicOp", "Motive", "PKG_MOTIVE", "MOTIVEP", "MOTIVE", sql + "TIP = 2",
                                    Clasa<TMotivePForm>(), cols});
    // Old rows may have no type and are counted as type 0. The right checked is NOTEPREDARE rather
    // than MOTIVEP, so access to this list is granted separately.
    ViewMicRebut = View(this, Motive, {"ViewMicRebut", "Motive, observatii", "PKG_MOTIVE", "NOTEPREDARE", "MOTIVE",
                                       sql + "COALESCE(TIP, 0) = 0", Clasa<TMotivePForm>(), cols});
    ViewMicInt = View(this, Motive, {"ViewMicInt", "Motive, observatii", "PKG_MOTIVE", "RAPORTP", "MOTIVE",
                                     sql + "TIP = 1", Clasa<TMotivePForm>(), cols});
}

TQlvDBModule *TDBMotiveP::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBMotiveP(AOwner, UseSQLConnection);
}

// The type comes from the module's Tag, not from the view opened. With Tag at 1 a new reason gets
// TIP 1 and appears in ViewMicInt after saving.
void TDBMotiveP::MotiveNewRecord(TDataSet *DataSet) { DataSet->FieldByName("TIP")->SetAsInteger(int32_t(Tag())); }

// Codes are unique within a type, not over the whole table: "A1" may exist once for type 0 and
// once for type 1. Spaces around the code are ignored on both sides, and the reason's own row is
// left out so that it can be saved again with its code unchanged.
bool TDBMotiveP::EsteCodUnic(const String &Cod, int32_t Tip, int64_t CodMotiv)
{
    TQlvSQLConnection *c = NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
    return SQLNumar(c,
                    "SELECT COUNT(*) FROM <OWNER>.MOTIVE WHERE COALESCE(TIP, 0) = :t AND TRIM(COD) = :c "
                    "AND CODMOTIV <> :m",
                    [&](TQlvDBSQLTable &q)
                    {
                        q.ParamByName("t").SetAsInteger(Tip);
                        q.ParamByName("c").SetAsString(Cod.trimmed());
                        q.ParamByName("m").SetAsLargeInt(CodMotiv);
                    }) == 0;
}

void TDBMotiveP::MotiveValidatePost(TObject *, bool &CanPost)
{
    CanPost = NumeCompletat(Motive, "CONTINUT", "Introdu motivul!");
    // From Tag 2 upwards only the text is mandatory, and the code is neither required nor checked
    // for duplicates.
    if (!CanPost || Tag() >= 2)
        return;
    CanPost = TestAsString(Motive->FieldByName("COD"), String(), "Introdu cod de identificare", nullptr);
    if (!CanPost)
        return;
    // Uses the TIP of the record and not the Tag, because the radio group on the card can move the
    // reason to another type before saving.
    if (!EsteCodUnic(Motive->FieldByName("COD")->AsString(), int32_t(Motive->FieldByName("TIP")->AsInteger()),
                     Motive->FieldByName("CODMOTIV")->AsLargeInt()))
    {
        qlvdata::ShowMessage("Cod duplicat pe tipul de motiv selectat !", "Eroare", qlvdata::TMsgDlgKind::Error);
        CanPost = false;
    }
}

// ---- article ranges --------------------------------------------------------------------------------------------------

TDBGame::TDBGame(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBGame");
    GameTable = Tabela(this, "GameTable", "TMP_NGAMEART", "CODGAMA", false);
    GameTable->OnValidatePost = [this](TObject *, bool &c)
    { c = NumeCompletat(GameTable, "DENUMIRE", "Introdu denumire limba!"); };
    GameTable->BeforeNetDelete = [this](TObject *s) { GameTableBeforeNetDelete(s); };
    const std::vector<TQlvDBViewColumnDef> cols = {Col("DENUMIRE", "Denumire")};
    const String sql = "SELECT * FROM <OWNER>.NGAMEART";
    ViewMic = View(this, GameTable,
                   {"ViewMic", "Marci proprii clienti", "PKG_GAMEART", "MARCI", "NGAMEART", sql, Clasa<TFrmGame>(), cols});
    ViewMare = View(this, GameTable, {"ViewMare", "Marci proprii clienti", "PKG_GAMEART", "MARCI", "NGAMEART", sql,
                                      Clasa<TFrmGame>(), cols, {eoAdd, eoView, eoEdit, eoDelete}, true});
}

TQlvDBModule *TDBGame::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBGame(AOwner, UseSQLConnection);
}

// The check covers NARTCLI only, so another table that starts to refer to ranges has to be added
// here.
bool TDBGame::GamaFolosita(int64_t CodGama)
{
    // one referencing row already blocks: deleting it would leave that row naming a range that is gone
    return SQLNumar(NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection())),
                    "SELECT COUNT(*) AS NR FROM <OWNER>.NARTCLI WHERE CODGAMA = :g",
                    [&](TQlvDBSQLTable &q) { q.ParamByName("g").SetAsLargeInt(CodGama); }) > 0;
}

void TDBGame::GameTableBeforeNetDelete(TObject *)
{
    // MasterRecord gives the code of the range about to be deleted.
    if (!GamaFolosita(GameTable->MasterRecord()))
        return;
    qlvdata::ShowMessage("Exista referinte la aceasta inregistrare", "Eroare", qlvdata::TMsgDlgKind::Error);
    // A callback without a result can stop the deletion only by an exception. Abort raises the
    // silent one, so the user sees just the message above.
    Abort();
}

// ---- activities, competitors, fields of activity ------------------------------------------------------------------

TDBActivit::TDBActivit(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBActivit");
    ActivitTable = Tabela(this, "ActivitTable", "TMP_NACTIVIT", "CODACTIVIT", true);
    ActivitTable->OnValidatePost = [this](TObject *, bool &c)
    { c = NumeCompletat(ActivitTable, "DEN_ACTIVIT", "Introdu denumire activitate"); };
    const String sql = "SELECT * FROM <OWNER>.NACTIVIT";
    DBVActivit = View(this, ActivitTable,
                      {"DBVActivit", "Activitati", "PKG_NOMACTIVIT", "ACTIVITATI", "NACTIVIT", sql, Clasa<TFrmActivit>(),
                       {Col("DEN_ACTIVIT", "Denumire")}, {eoAdd, eoView, eoEdit, eoDelete}, true});
    DBVActivit1 = View(this, ActivitTable,
                       {"DBVActivit1", "Activitati", "PKG_NOMACTIVIT", "ACTIVITATI", "NACTIVIT", sql, Clasa<TFrmActivit>(),
                        {Col("DEN_ACTIVIT", "Activitate")}, {eoAdd, eoView, eoEdit}});
}

TQlvDBModule *TDBActivit::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBActivit(AOwner, UseSQLConnection);
}

TDBCaenSec::TDBCaenSec(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBCaenSec");
    CaenSecTable = Tabela(this, "CaenSecTable", "TMP_CAENSEC", "CODCAENSEC", false);
    // listed for a choice only: the declaration's codes have no card here
    ViewMic = View(this, CaenSecTable,
                   {"ViewMic", "CAEN activitati secundare D394", "PKG_CAENSEC", "D394", "CAENSEC",
                    "SELECT * FROM <OWNER>.CAENSEC", {}, {Col("COD", "Cod", 80), Col("DENUMIRE", "Denumire")}, {}});
}

TQlvDBModule *TDBCaenSec::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBCaenSec(AOwner, UseSQLConnection);
}

// The large list and the chooser share the query, columns and card, so a competitor is edited the
// same way from both.
TDBConcurenti::TDBConcurenti(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBConcurenti");
    ConcurentiTable = Tabela(this, "ConcurentiTable", "TMP_CONCURENTI", "CODCONCURENT", false);
    ConcurentiTable->OnValidatePost = [this](TObject *, bool &c)
    { c = NumeCompletat(ConcurentiTable, "DENCONCURENT", "Introdu denumirea concurentului"); };
    const String sql = "SELECT * FROM <OWNER>.CONCURENTI";
    const std::vector<TQlvDBViewColumnDef> cols = {Col("DENCONCURENT", "Denumire concurent")};
    ViewMare = View(this, ConcurentiTable, {"ViewMare", "Concurenti", "PKG_CONCURENTI", "CONCURENTI", "CONCURENTI", sql,
                                            Clasa<TConcurentiForm>(), cols, {eoAdd, eoView, eoEdit, eoDelete}, true});
    ViewMic = View(this, ConcurentiTable, {"ViewMic", "Concurenti", "PKG_CONCURENTI", "CONCURENTI", "CONCURENTI", sql,
                                           Clasa<TConcurentiForm>(), cols});
}

TQlvDBModule *TDBConcurenti::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBConcurenti(AOwner, UseSQLConnection);
}

TDBDomeniiAct::TDBDomeniiAct(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBDomeniiAct");
    DomeniiTable = Tabela(this, "DomeniiTable", "TMP_DOMENIIACT", "CODDOMENIUACT", true);
    // Only the name is checked; the CAEN code may stay empty and is saved as typed.
    DomeniiTable->OnValidatePost = [this](TObject *, bool &c)
    { c = NumeCompletat(DomeniiTable, "DENUMIRE", "Introdu domeniul de activitate!"); };
    const String sql = "SELECT * FROM <OWNER>.DOMENIIACT";
    const std::vector<TQlvDBViewColumnDef> cols = {Col("DENUMIRE", "Denumire domeniu"), Col("CODCAEN", "Cod CAEN", 80)};
    ViewMare = View(this, DomeniiTable, {"ViewMare", "Domenii de activitate", "PKG_DOMENIIACT", "DOMENIIACT",
                                         "DOMENIIACT", sql, Clasa<TDomeniiActForm>(), cols,
                                         {eoAdd, eoView, eoEdit, eoDelete}, true});
    ViewMic = View(this, DomeniiTable, {"ViewMic", "Domenii de activitate", "PKG_DOMENIIACT", "DOMENIIACT",
                                        "DOMENIIACT", sql, Clasa<TDomeniiActForm>(), cols});
}

TQlvDBModule *TDBDomeniiAct::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBDomeniiAct(AOwner, UseSQLConnection);
}

// ---- cards -------------------------------------------------------------------------------------------------------------

TMotivePForm::TMotivePForm(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    Fereastra(this, "MotivePForm", "Nomenclator MOTIVE", 300);
    edContinut = Edit(this, "edContinut", "Motiv", "CONTINUT", 44, 340);
    edCod = Edit(this, "edCod", "Cod", "COD", 72, 120);
    LTip = new TLabel(this);
    LTip->SetName("LTip");
    LTip->SetParent(this);
    LTip->SetCaption("Tip ");
    LTip->SetBounds(16, 103, 100, 16);
    rgTip = new TQlvDBActiveRadioGroup(this);
    rgTip->SetName("rgTip");
    rgTip->SetParent(this);
    rgTip->SetBounds(120, 100, 340, 60);
    // Captions and values are paired by position: the first entry stores "0" in TIP and the second
    // "1". Add to both lists together and in the same order. Type 2 has no entry, and the group is
    // hidden for it.
    rgTip->Items()->Add("Motiv de rebut");
    rgTip->Items()->Add("Intarziere manopera");
    TStringList valori;
    valori.Add("0");
    valori.Add("1");
    rgTip->SetValues(&valori);
    rgTip->SetDataSource(MainSource());
    rgTip->SetDataField("TIP");
    // Bound to MOTIV, a separate field from the short text in CONTINUT that the save check
    // requires.
    amMotiv = new TQlvDBActiveMemo(this);
    amMotiv->SetName("amMotiv");
    amMotiv->SetParent(this);
    amMotiv->SetBounds(16, 168, 444, 90);
    amMotiv->SetDataSource(MainSource());
    amMotiv->SetDataField("MOTIV");
}

void TMotivePForm::DoShow()
{
    TQlvDBEditForm::DoShow();
    // Read at each showing, so one form follows a Tag changed in between. Without the module the
    // card behaves as for type 0.
    const int32_t tip = DBMotiveP ? int32_t(DBMotiveP->Tag()) : 0;
    // Tag 2 shows the long text and hides the type choice; Tag 0 or 1 does the opposite. A larger
    // Tag hides both.
    amMotiv->SetVisible(tip == 2);
    LTip->SetVisible(tip < 2);
    rgTip->SetVisible(tip < 2);
}

// A single field is enough here, as DENUMIRE is also the only field checked on save.
TFrmGame::TFrmGame(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    Fereastra(this, "FrmGame", "Nomenclator game articole", 140);
    Edit(this, "edDenumire", "&Denumire", "DENUMIRE", 44, 340);
}

// The edit is bound to DEN_ACTIVIT, the field that the validate callback of TDBActivit tests; the
// two names have to change together.
TFrmActivit::TFrmActivit(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    Fereastra(this, "FrmActivit", "Activitati", 140);
    Edit(this, "edDenActivit", "&Denumire", "DEN_ACTIVIT", 44, 340);
}

TConcurentiForm::TConcurentiForm(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    Fereastra(this, "ConcurentiForm", "Nomenclator CONCURENTI", 140);
    Edit(this, "edDenConcurent", "Denumire", "DENCONCURENT", 44, 340);
}

// Taller than the other one-field cards to make room for the CAEN code, which is optional.
TDomeniiActForm::TDomeniiActForm(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    Fereastra(this, "DomeniiActForm", "Nomenclator DOMENII DE ACTIVITATE", 170);
    Edit(this, "edDenDomeniu", "Domeniu", "DENUMIRE", 44, 340);
    Edit(this, "edCodCAEN", "Cod CAEN", "CODCAEN", 72, 100);
}
