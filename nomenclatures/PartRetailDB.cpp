// Retail partners: new records, change tracking with the server's flag, the checks on save and the lookups.
#include "nomenclatures/PartRetailDB.h"
#include "nomenclatures/PartRetailFrm.h"

#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvConst.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"

// Keeps a retail partner and its detail rows in cached working tables during editing and decides
// whether a save may go ahead. The constructor wires the master table's events: a new record gets
// its defaults, the validation refuses or allows the save, and the number gathered in Changes
// before the save decides whether the server's flag is set after it. Detail rows still in editing
// are posted before they are counted. The SQL of the partner and delegate lists is built in code,
// so the delegate list reflects CodPartRetail as it was when its text was last built.
TDBPartRetail *DBPartRetail = nullptr;

namespace
{
// The cast gives null when the module's connection is of another class, and NVLConnection then
// receives that null.
TQlvSQLConnection *Conn(TQlvDBModule *m)
{
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}

void Atentie(const String &M) { qlvdata::ShowMessage(M, "Atentie", qlvdata::TMsgDlgKind::Warning); }
void Info(const String &M) { qlvdata::ShowMessage(M, String(), qlvdata::TMsgDlgKind::Information); }

// Posts a row only while it is in edit or insert, so typed values reach the cached row before it
// is read or counted. A null or closed table is passed over.
void PostDaca(TDataSet *t)
{
    if (t && t->Active() && (t->State() == dsEdit || t->State() == dsInsert))
        t->Post();
}

// Without a constants object the result is 0, so a rule that waits for 1 or 3 stays off and no
// default class is set.
int64_t KInt(const char *Simbol)
{
    TKConst *k = NVLKConst(nullptr);
    return k ? k->AsInteger(Simbol) : 0;
}

// Without a constants object each yes/no rule counts as switched off.
bool KBool(const char *Simbol)
{
    TKConst *k = NVLKConst(nullptr);
    return k && k->AsBoolean(Simbol);
}

// The left joins keep a partner that has no code, seat, class or price category. Only the code
// marked PRINCIPAL and the seat whose SEDIUSOCIAL contains 4 are joined, so a partner with two
// such seats appears on two lines. The %BIT% mark must be replaced before the text can run.
const char *const ViewMicSql =
    "SELECT * FROM (SELECT P.CODPARTRETAIL, P.CODPART, P.DENUMIRE, P.CODEXTERN, P.CODINTERN, CF.CODFISCAL, "
    "CF.COD CODCODFISCAL, L.DEN_LOCALIT, S.EMAIL, S.TELEFON, P.OBS, C.DEN_CLASEP, P.FIDELIZARE, P.BLOCAT, "
    "P.DATANASTERE, COALESCE(P.TIPPART, 0) PERSOANAFIZICA, P.INFOBLOCAT, T.DEN_TARA, P.CODCATEGPRET CODCATPRET, "
    "CP.TIP TIPCATPRET "
    "FROM <OWNER>.NPARTRETAIL P "
    "LEFT JOIN <OWNER>.NCODFISCRETAIL CF ON CF.CODPARTRETAIL = P.CODPARTRETAIL AND CF.PRINCIPAL = 1 "
    "LEFT JOIN <OWNER>.NSEDIIPARTRETAIL S ON S.CODPARTRETAIL = P.CODPARTRETAIL AND %BIT% = 4 "
    "LEFT JOIN <OWNER>.NLOCALIT L ON L.CODLOCALIT = S.CODLOCALIT "
    "LEFT JOIN <OWNER>.NTARI T ON T.CODTARA = S.CODTARA "
    "LEFT JOIN <OWNER>.NCLASEP C ON C.CODCLASEP = P.CODCLASA "
    "LEFT JOIN <OWNER>.NCATPRET CP ON CP.CODCATPRET = P.CODCATEGPRET) a_pg WHERE 1 = 1";
} // namespace

// The master must exist before the details, because each detail is attached to it. Every table
// caches its updates, and the change counting in NPartRetailBeforeNetPost and NPartRetailAfterPost
// relies on ChangeCount and OldValue of that cache.
TDBPartRetail::TDBPartRetail(TComponent *AOwner, TConnection *UseSQLConnection)
    : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBPartRetail");
    NPartRetail = new TQlvDBMasterTable(this);
    NPartRetail->SetName("NPartRetail");
    NPartRetail->SetTableName("TMP_NPARTRETAIL");
    NPartRetail->UpdateOptions().KeyFields = "CODPARTRETAIL";
    NPartRetail->SetCachedUpdates(true);
    NPartRetail->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    // Builds one detail table tied to the master; the caller gives the working table and its key
    // column, which is COD except for the discount criteria.
    auto detaliu = [this](const char *name, const char *table, const char *key)
    {
        auto *t = new TQlvDBDetailTable(this);
        t->SetName(name);
        t->SetTableName(table);
        t->UpdateOptions().KeyFields = key;
        t->SetCachedUpdates(true);
        t->SetMasterTable(NPartRetail);
        return t;
    };
    NSediiPartRetail = detaliu("NSediiPartRetail", "TMP_NSEDIIPARTRETAIL", "COD");
    NCodFiscRetail = detaliu("NCodFiscRetail", "TMP_NCODFISCRETAIL", "COD");
    NPartDiscRetail = detaliu("NPartDiscRetail", "TMP_NPARTDISCRETAIL", "CODPARTDISCRETAIL");
    NDelegatRetail = detaliu("NDelegatRetail", "TMP_NDELEGATRETAIL", "COD");
    NBanciRetail = detaliu("NBanciRetail", "TMP_NBANCIRETAIL", "COD");

    NPartRetail->OnNewRecord = [this](TDataSet *d) { NPartRetailNewRecord(d); };
    NPartRetail->AfterOpen = [this](TDataSet *d) { NPartRetailAfterOpen(d); };
    NPartRetail->AfterPost = [this](TDataSet *d) { NPartRetailAfterPost(d); };
    NPartRetail->BeforeRefresh = [this](TDataSet *d) { NPartRetailBeforeRefresh(d); };
    NPartRetail->BeforeNetRefresh = [this](TObject *s) { NPartRetailBeforeNetRefresh(s); };
    NPartRetail->AfterNetEdit = [this](TObject *s) { NPartRetailAfterNetEdit(s); };
    NPartRetail->AfterNetAppend = [this](TObject *s) { NPartRetailAfterNetAppend(s); };
    NPartRetail->BeforeNetPost = [this](TObject *s) { NPartRetailBeforeNetPost(s); };
    NPartRetail->AfterNetPost = [this](TObject *s) { NPartRetailAfterNetPost(s); };
    NPartRetail->OnValidatePost = [this](TObject *s, bool &c) { NPartRetailValidatePost(s, c); };
    NSediiPartRetail->OnNewRecord = [this](TDataSet *d) { NSediiPartRetailNewRecord(d); };
    NCodFiscRetail->OnNewRecord = [this](TDataSet *d) { NCodFiscRetailNewRecord(d); };
    NDelegatRetail->AfterOpen = [this](TDataSet *d) { NDelegatRetailAfterOpen(d); };

    // All four views edit through the same master table, so a save started from any of them passes
    // the same validation.
    auto view = [this](const char *name, const String &caption, const char *pkg, const String &sql)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(name);
        v->SetCaption(caption);
        v->Package = pkg;
        v->PermissionName = "PARTENERI";
        v->ViewMode = vmQuery;
        v->SQL()->SetText(sql);
        v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
        v->SetTable(NPartRetail);
        return v;
    };
    ViewMic = view("ViewMic", "Parteneri", "PKG_NPARTRETAIL", String());
    ViewMic->InfoDecodeTable = "NPARTRETAIL";
    ViewMic->SetEditClass([](TComponent *o) -> TComponent * { return new TEPartRetailFrm(o); });
    ViewMic->OnCustomizeSqlText = [this](TObject *s) { ViewMicCustomizeSqlText(s); };
    // The handler is called once by hand because the view was created with an empty text; it needs
    // ViewMic to be assigned already.
    ViewMicCustomizeSqlText(ViewMic);
    ViewMicSediiRetail = view("ViewMicSediiRetail", "Sedii partener", "PKG_NPARTRETAIL",
                              "SELECT * FROM <OWNER>.V_LOCATIIPARTRETAIL");
    ViewMicCodFisc = view("ViewMicCodFisc", "Cod fiscal", "PKG_NOMPART", "SELECT * FROM <OWNER>.V_CODURIFISCALERETAIL");
    ViewMicDelegati = view("ViewMicDelegati", "Delegati", "PKG_NOMPART", String());
    ViewMicDelegati->OnCustomizeSqlText = [this](TObject *s) { ViewMicDelegatiCustomizeSqlText(s); };
    // At this point CodPartRetail is still 0, so the first text selects the placeholder row and
    // the delegates stored under partner 0.
    ViewMicDelegatiCustomizeSqlText(ViewMicDelegati);
}

// Clears the shared pointer only if it refers to this instance, so destroying another instance
// leaves the shared one reachable.
TDBPartRetail::~TDBPartRetail()
{
    if (DBPartRetail == this)
        DBPartRetail = nullptr;
}

// Creates the module without storing it in DBPartRetail; neither this method nor the constructor
// sets that pointer.
TQlvDBModule *TDBPartRetail::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBPartRetail(AOwner, UseSQLConnection);
}

// Starts from the constant each time, so the mark is still there to replace on a second call.
// SQL_BITAND supplies the expression that tests bit 4 of SEDIUSOCIAL: a seat of type 5 (4+1)
// matches, one of type 3 (2+1) does not.
void TDBPartRetail::ViewMicCustomizeSqlText(TObject *)
{
    String s = ViewMicSql;
    s.replace("%BIT%", SQL_BITAND("S.SEDIUSOCIAL", "4"));
    ViewMic->SQL()->SetText(s);
}

// Puts an undefined delegate with key 0 ahead of the partner's own delegates, so the list has a
// row even when there are none. The union pairs columns by position, so both selects must keep the
// same 15 columns in the same order. CodPartRetail is written into the text as a number; after it
// changes, this method must run again.
void TDBPartRetail::ViewMicDelegatiCustomizeSqlText(TObject *)
{
    ViewMicDelegati->SQL()->SetText(
        "SELECT * FROM (SELECT 0 COD, 0 CODPARTRETAIL, '...nedefinit...' DELEGAT, ' ' CNP, ' ' DOC, ' ' SERIEDOC, "
        "' ' NRDOC, ' ' ELIBERAT, NULL DATADOC, ' ' MIJLTRANSP, NULL NRTRANSP, 1 ACTIV, NULL IMPLICIT, NULL OBS, "
        "NULL CODPARTTR " +
        SQL_FromDual() +
        " UNION ALL SELECT COD, CODPARTRETAIL, DELEGAT, CNP, DOC, SERIEDOC, NRDOC, ELIBERAT, DATADOC, MIJLTRANSP, "
        "NRTRANSP, ACTIV, IMPLICIT, OBS, CODPARTTR FROM <OWNER>.NDELEGATRETAIL WHERE CODPARTRETAIL = " +
        IntToStr(CodPartRetail) + ") a_pg");
}

// Type 0 is a legal entity. If the seat table is open, a first seat is added and posted at once,
// with type 7 = 4+2+1, that is registered office, invoicing and delivery together. Its locality
// starts at 0, so the save is refused until the user gives one.
void TDBPartRetail::NPartRetailNewRecord(TDataSet *DataSet)
{
    DataSet->FieldByName("TIPPART")->SetAsInteger(0);
    if (NSediiPartRetail->Active())
    {
        NSediiPartRetail->Append();
        NSediiPartRetail->FieldByName("SEDIUSOCIAL")->SetAsInteger(7);
        NSediiPartRetail->FieldByName("DENUMIRE")->SetAsString("Sediu Firma");
        NSediiPartRetail->Post();
    }
    // A missing or zero constant leaves the class empty; NPartRetailValidatePost may then demand
    // one.
    const int64_t clasa = KInt("ClasaPartImplicita");
    if (clasa > 0)
        DataSet->FieldByName("CODCLASA")->SetAsLargeInt(clasa);
}

void TDBPartRetail::NPartRetailAfterOpen(TDataSet *DataSet)
{
    if (TField *f = DataSet->FindField("DATANASTERE"))
        f->SetEditMask("99.99.9999");
}

void TDBPartRetail::NDelegatRetailAfterOpen(TDataSet *DataSet)
{
    if (TField *f = DataSet->FindField("DATADOC"))
        f->SetEditMask("99.99.9999");
}

void TDBPartRetail::NSediiPartRetailNewRecord(TDataSet *DataSet) { DataSet->FieldByName("CODLOCALIT")->SetAsInteger(0); }

// The first code entered becomes the principal one. With one row already in the table, the next
// gets 0.
void TDBPartRetail::NCodFiscRetailNewRecord(TDataSet *DataSet)
{
    DataSet->FieldByName("PRINCIPAL")->SetAsInteger(DataSet->RecordCount() == 0 ? 1 : 0);
}

// Opening a record for editing or adding forgets the count left by an earlier save.
void TDBPartRetail::NPartRetailAfterNetEdit(TObject *) { Changes = 0; }
void TDBPartRetail::NPartRetailAfterNetAppend(TObject *) { Changes = 0; }

// Restarts the count for this save and adds up the cached changes of the open details; two changed
// seats and one changed code give 3. Posting comes first because a row still in editing must be in
// the cache to be counted. The master's own changes are left to NPartRetailAfterPost.
void TDBPartRetail::NPartRetailBeforeNetPost(TObject *)
{
    Changes = 0;
    for (TQlvDBDetailTable *d : {NSediiPartRetail, NCodFiscRetail, NPartDiscRetail, NDelegatRetail, NBanciRetail})
    {
        PostDaca(d);
        if (d->Active())
            Changes += d->ChangeCount();
    }
}

// Compares the fields only when the details brought no change, since one reason is enough for the
// flag. The first field that differs from its old value sets Changes to 1 and ends the search.
void TDBPartRetail::NPartRetailAfterPost(TDataSet *)
{
    if (Changes != 0 || NPartRetail->ChangeCount() == 0)
        return;
    // a row posted unchanged is no change
    for (int i = 0; i < NPartRetail->FieldCount(); ++i)
        if (TField *f = NPartRetail->Fields(i); f->Value() != f->OldValue())
        {
            Changes = 1;
            return;
        }
}

// Calls the server procedure only if something changed and the partner has a real key. The key is
// an integer, so the text joined into the block holds digits only.
void TDBPartRetail::NPartRetailAfterNetPost(TObject *)
{
    const int64_t cod = NPartRetail->FieldByName("CODPARTRETAIL")->AsLargeInt();
    if (Changes > 0 && cod > 0)
        Conn(this)->ExecuteDirect("BEGIN <PERFORM> PKG_NPARTRETAIL.SET_FLAG_MODIF(" + IntToStr(cod) + "); END;");
}

void TDBPartRetail::NPartRetailBeforeRefresh(TDataSet *) { MessageBeep(0); }
void TDBPartRetail::NPartRetailBeforeNetRefresh(TObject *) { MessageBeep(0); }

// True when no other partner has this external code; the partner's own row is left out by its key,
// so saving it again does not clash with itself.
bool TDBPartRetail::CodExternUnicpart(int64_t Cod, const String &CodExtern)
{
    return SQLNumar(Conn(this),
                    "SELECT COUNT(*) FROM <OWNER>.NPARTRETAIL WHERE CODPARTRETAIL <> :c AND CODEXTERN = :e",
                    [&](TQlvDBSQLTable &q)
                    {
                        q.ParamByName("c").SetAsLargeInt(Cod);
                        q.ParamByName("e").SetAsString(CodExtern);
                    }) == 0;
}

// Passes when the rule is off or the code is blank. Trimming serves only the blank test; the code
// is compared as typed.
bool TDBPartRetail::CheckUnicitati()
{
    const String ext = NPartRetail->FieldByName("CODEXTERN")->AsString();
    if (!KBool("CodExternUnicPart") || ext.trimmed().isEmpty())
        return true;
    if (CodExternUnicpart(NPartRetail->FieldByName("CODPARTRETAIL")->AsLargeInt(), ext))
        return true;
    Atentie("Mai exista un partener cu codul extern " + ext);
    return false;
}

// A blank code counts as unique without a call to the server. Parameter 0 holds the function's
// result, where 1 means unique; parameters 1 and 2 are the partner's key and the code.
bool TDBPartRetail::CodFiscalUnicPartRetail(int64_t Cod, const String &CodFiscal)
{
    if (CodFiscal.trimmed().isEmpty())
        return true;
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Conn(this));
    sp.SetProcName("PKG_NPARTRETAIL.COD_FISCAL_UNIC");
    sp.Params()[1].SetAsLargeInt(Cod);
    sp.Params()[2].SetAsString(CodFiscal);
    sp.ExecProc();
    return sp.Params()[0].AsInteger() == 1;
}

// Looks for another partner with the same name, a seat in the same locality and, if known, the
// same birth date. It needs ValidarePersUnica already read and the seat table placed on the row
// whose locality counts; NPartRetailValidatePost does both before calling.
bool TDBPartRetail::CheckPersoanaUnica()
{
    if (NPartRetail->FieldByName("TIPPART")->AsInteger() != 1)
        return true;
    // Zero stands for an unknown birth date. The condition and its parameter are then both left
    // out, so they must stay under the same test.
    const TDateTime nastere = NPartRetail->FieldByName("DATANASTERE")->IsNull()
                                  ? TDateTime(0)
                                  : NPartRetail->FieldByName("DATANASTERE")->AsDateTime();
    String sql = "SELECT COUNT(*) FROM <OWNER>.NPARTRETAIL P WHERE P.CODPARTRETAIL <> :c AND UPPER(P.DENUMIRE) = :d "
                 "AND EXISTS (SELECT 1 FROM <OWNER>.NSEDIIPARTRETAIL S WHERE S.CODPARTRETAIL = P.CODPARTRETAIL AND "
                 "S.CODLOCALIT = :l)";
    if (nastere != 0)
        sql += " AND P.DATANASTERE = :n";
    const int64_t n = SQLNumar(Conn(this), sql,
                               [&](TQlvDBSQLTable &q)
                               {
                                   q.ParamByName("c").SetAsLargeInt(NPartRetail->FieldByName("CODPARTRETAIL")->AsLargeInt());
                                   q.ParamByName("d").SetAsString(NPartRetail->FieldByName("DENUMIRE")->AsString().toUpper());
                                   q.ParamByName("l").SetAsLargeInt(NSediiPartRetail->FieldByName("CODLOCALIT")->AsLargeInt());
                                   if (nastere != 0)
                                       q.ParamByName("n").SetAsDateTime(nastere);
                               });
    if (n == 0)
        return true;
    Atentie("A mai fost introdusa o persoana cu aceste date ");
    // The user is warned in either mode, but only mode 3 refuses the save; mode 1 lets it go on.
    return ValidarePersUnica != 3;
}

// Refuses by default: each failed check returns with CanPost still false, and only the last line
// allows the save. Some findings merely warn and let the checks continue.
void TDBPartRetail::NPartRetailValidatePost(TObject *, bool &CanPost)
{
    CanPost = false;
    if (!TestAsString(NPartRetail->FieldByName("DENUMIRE"), String(), "Introdu denumire partener !", nullptr))
        return;
    if (!CheckUnicitati())
        return;
    if (KInt("ValidareClasaPart") == 1 && NPartRetail->FieldByName("CODCLASA")->AsLargeInt() == 0)
    {
        qlvdata::ShowMessage("Selecteaza clasa", String(), qlvdata::TMsgDlgKind::Error);
        return;
    }
    const int64_t tip = NPartRetail->FieldByName("TIPPART")->AsInteger();
    // Persons and legal entities have separate constants for the uniqueness of their code.
    const bool unic = tip != 0 ? KBool("CNPUnic") : KBool("CodFiscalUnicPart");
    const int64_t validareCF = KInt("ValidareCodFiscal"), validareCNP = KInt("ValidareCNP");
    // A code still being typed must be posted first, or the tests below would not find it among
    // the rows.
    PostDaca(NCodFiscRetail);
    TDataSet *cf = NCodFiscRetail;
    const bool faraCod = cf->IsEmpty() || cf->FieldByName("CODFISCAL")->AsString().trimmed().isEmpty();
    if (tip == 1 && validareCNP == 1)
    {
        if (faraCod)
        {
            Atentie("Nu ai completat CNP-ul");
            return;
        }
        if (KInt("AtentionareCNP") != 2)
        {
            String cnp = cf->FieldByName("CODFISCAL")->AsString();
            const String inainte = cnp;
            ValideazaCNP(cnp, "Persoana fizica", false);
            // The call may change the text of the code; the changed text is stored only while
            // Qlv_Testare is set.
            if (Qlv_Testare && cnp != inainte)
            {
                cf->Edit();
                cf->FieldByName("CODFISCAL")->SetAsString(cnp);
                cf->Post();
            }
        }
    }
    if (tip == 0 && validareCF == 1)
    {
        if (faraCod)
        {
            Atentie("Nu ai completat codul fiscal");
            return;
        }
        const String cod = cf->FieldByName("CODFISCAL")->AsString();
        // A wrong fiscal code gives a warning but does not stop the save.
        if (!ValideazaCodFiscal(cod))
            Atentie("Cod fiscal eronat ( " + cod + " )");
    }
    if (unic)
    {
        const int64_t eu = NPartRetail->FieldByName("CODPARTRETAIL")->AsLargeInt();
        // Every code of the partner is checked, not just the principal one; the first that belongs
        // to another partner refuses the save.
        for (cf->First(); !cf->Eof(); cf->Next())
        {
            const String cod = cf->FieldByName("CODFISCAL")->AsString();
            if (!cod.trimmed().isEmpty() && !CodFiscalUnicPartRetail(eu, cod))
            {
                Atentie("Mai exista un partener cu acest codfiscal / CNP\r\n\r\n" + cod);
                return;
            }
        }
    }
    PostDaca(NSediiPartRetail);
    TDataSet *s = NSediiPartRetail;
    if (s->IsEmpty())
    {
        Info("Introdu sediu client");
        return;
    }
    // Each seat needs a locality, either chosen by key or typed as a name; one of the two is
    // enough.
    for (s->First(); !s->Eof(); s->Next())
        if (s->FieldByName("CODLOCALIT")->AsLargeInt() == 0 && s->FieldByName("DENLOCALIT")->AsString().trimmed().isEmpty())
        {
            Info("Introdu localitate sediu");
            return;
        }
    // The loop has moved through all the seats, so the table is placed on the last one, whose
    // locality CheckPersoanaUnica compares.
    s->Last();
    ValidarePersUnica = int32_t(KInt("ValidarePersUnica"));
    if ((ValidarePersUnica == 1 || ValidarePersUnica == 3) && !CheckPersoanaUnica())
        return;
    CanPost = true;
}
