// Cash desks and bank accounts: data module, save and delete rules, lookup views.
#include "nomenclatures/DBNBankCont.h"

#include "documents/JurnDocs.h"
#include "nomenclatures/NBankContFrm.h"
#include "nomenclatures/NMonedeDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"
#include "tools/QlvToolsStari.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"

#include <cmath>

// Keeps the bank and cash accounts as one master table over TMP_NBANKCONT with its detail tables,
// and feeds the lookup lists that show them. The constructor builds the tables and views and hooks
// the handlers, and Make_Sql_View_Documente rewrites the SQL of each view from the firm, date and
// currency settings in force. Opening NBankCont1 creates NBankCont_DetailObj, which follows the
// accounting description valid for the working month; the new-record, edit and save handlers share
// it until that table closes. A save passes through NBankContValidatePost and a delete through
// NBankContBeforeNetDelete, and either can stop the operation.
TDBNBankCont *DBNBankCont = nullptr;

namespace
{
TQlvSQLConnection *ModuleConn(TQlvDBModule *m)
{
    // The cast gives null both for a module without a connection and for one with another
    // connection type, so in both cases NVLConnection decides what is used.
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}

void Eroare(const String &Msg, const String &Titlu = String())
{
    qlvdata::ShowMessage(Msg, Titlu, qlvdata::TMsgDlgKind::Error);
}

String Cod(int64_t v)
{
    return IntToStr(v);
}

// Reads the first column of the first row. No row and a NULL value both come back as 0, so callers
// can't tell them from a real zero; that suits counts, where 0 means nothing was found.
int64_t Numar(TQlvSQLConnection *c, const String &Sql)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    q.SetSQLText(Sql);
    q.Open();
    return q.Eof() || q.Fields(0)->IsNull() ? 0 : q.Fields(0)->AsLargeInt();
}

// A null or closed dataset counts as not being edited, so a true result is enough for the caller
// to post without further tests.
bool InEditare(TDataSet *d)
{
    return d && d->Active() && (d->State() == dsEdit || d->State() == dsInsert);
}

const char *const ConturiBanciPkg = "PKG_CONTURIBANCI";
} // namespace

TDBNBankCont::TDBNBankCont(TComponent *AOwner, TConnection *UseSQLConnection)
    : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBNBankCont");
    NBankCont = new TQlvDBMasterTable(this);
    NBankCont->SetName("NBankCont");
    NBankCont->SetTableName("TMP_NBANKCONT");
    NBankCont->UpdateOptions().KeyFields = "CODBANKCONT";
    NBankCont->SetCachedUpdates(true);
    NBankCont->SetEditMode({eoAdd, eoAddChild, eoView, eoEdit, eoDelete});
    // Builds a cached detail table owned by this module and tied to NBankCont, which must
    // therefore exist before the first call. The key column is given by name because it differs
    // from table to table.
    auto detaliu = [this](const char *name, const char *table, const char *key)
    {
        auto *t = new TQlvDBDetailTable(this);
        t->SetName(name);
        t->SetTableName(table);
        t->UpdateOptions().KeyFields = key;
        t->SetCachedUpdates(true);
        t->SetMasterTable(NBankCont);
        return t;
    };
    NBankCont1 = detaliu("NBankCont1", "TMP_NBANKCONT1", "CODNBANKCONT1");
    NBankSoldLuna = detaliu("NBankSoldLuna", "TMP_NBANKSOLDLUNA", "CODNBANKSOLDLUNA");
    BANKCONTEXT = detaliu("BANKCONTEXT", "TMP_BANKCONTEXT", "CODBANKCONTEXT");
    DBDAgenda = detaliu("DBDAgenda", "TMP_NAGENDA", "CODAGENDA");
    DBDPersContact = detaliu("DBDPersContact", "TMP_NPERSCONTACT", "CODPERSC");

    // ModuleConn may yield a connection even when the module has none of its own, so
    // SQLConnection() is tested too: the structure check runs only for a module with its own, live
    // connection.
    if (TQlvSQLConnection *c = ModuleConn(this); c && c->Connected() && SQLConnection())
    {
        // the user's own fields of bank accounts (document type 519)
        TStringList tipuri;
        tipuri.Add("519");
        checkStructExtensieForTipDocs(&tipuri, c);
    }

    // Common settings of the lookups: they share NBankCont and the TFrmBankCont editor, and by
    // default allow adding, viewing and editing but not deleting. ViewMare widens that set
    // afterwards, and the two TREZBANCACURENT views lose it entirely.
    auto view = [this](const char *name, const String &caption, const String &right)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(name);
        v->SetCaption(caption);
        v->Package = ConturiBanciPkg;
        v->PermissionName = right;
        v->InfoDecodeTable = "NBANKCONT";
        v->ViewMode = vmQuery;
        v->SetEditMode({eoAdd, eoView, eoEdit});
        v->SetTable(NBankCont);
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmBankCont(o); });
        return v;
    };
    const String casaBanca = "Conturi CASA / BANCA";
    ViewMare = view("ViewMare", "Case & Banci", "CASSABANCA");
    ViewMare->SetEditMode({eoAdd, eoAddChild, eoView, eoEdit, eoDelete});
    ViewMare->Detailed = true;
    ViewMicConturiBanka = view("ViewMicConturiBanka", casaBanca, "CASSABANCA");
    ViewMicConturiBankaTrez = view("ViewMicConturiBankaTrez", casaBanca, "CASSABANCA");
    ViewMicConturiBankaAll = view("ViewMicConturiBankaAll", casaBanca, "CASSABANCA");
    ViewMicConturiVirament = view("ViewMicConturiVirament", "Conturi Bancare", "CASSABANCA");
    ViewMicConturiBancare = view("ViewMicConturiBancare", casaBanca, "CASSABANCA");
    ViewMicTranse = view("ViewMicTranse", String(), "TREZBANCACURENT");
    ViewMicSolduriBanci = view("ViewMicSolduriBanci", String(), "TREZBANCACURENT");
    for (TQlvDBDataViewInfo *v : {ViewMicTranse, ViewMicSolduriBanci})
        v->SetEditMode({});
    // The SQL is built once here and again at every OnCustomizeSqlText, because it depends on
    // globals and members that can change after construction, such as DataReferinta or
    // FiltruMoneda. The lambda takes v by value, since the loop variable is gone by the time the
    // event fires.
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMicConturiBanka, ViewMicConturiBankaTrez, ViewMicConturiBankaAll,
                                  ViewMicConturiVirament, ViewMicConturiBancare, ViewMicTranse, ViewMicSolduriBanci})
    {
        v->OnCustomizeSqlText = [this, v](TObject *) { Make_Sql_View_Documente(v); };
        Make_Sql_View_Documente(v);
    }

    NBankCont->OnNewRecord = [this](TDataSet *d) { NBankContNewRecord(d); };
    NBankCont->OnValidatePost = [this](TObject *s, bool &c) { NBankContValidatePost(s, c); };
    NBankCont->BeforeNetDelete = [this](TObject *s) { NBankContBeforeNetDelete(s); };
    // Takes the initial values before the user changes anything. NBankContValidatePost later
    // compares them with the current ones to find which journals the edit affects.
    NBankCont->BeforeNetEdit = [this](TObject *)
    {
        if (NBankCont_DetailObj)
            NBankCont_DetailObj->DirtyGetInitial(NBankCont1);
    };
    NBankCont->AfterNetEdit = [this](TObject *)
    {
        if (NBankCont_DetailObj)
            NBankCont_DetailObj->CompleteazaCampuriAdaugate();
    };
    // The index is set up only in AfterOpen, so a name left from an earlier opening is cleared
    // first.
    NBankCont1->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    NBankCont1->AfterOpen = [this](TDataSet *d)
    {
        IndexAnLuna(d, NBankCont1->Clone());
        // The helper lives exactly as long as the table is open: made here and dropped in
        // AfterClose. Handlers that can run while the table is closed must test it for null.
        NBankCont_DetailObj = std::make_unique<TDetailAnLuna>(NBankCont1);
        NBankCont_DetailObj->AddDirty({2}, {6});
        // Lets the helper fill a newly added monthly description from a neighbouring one, through
        // DescriereLunaraNoua.
        NBankCont_DetailObj->OnAddNewMonthRecord = [this](TDataSet *a, TDataSet *b) { DescriereLunaraNoua(a, b); };
    };
    NBankCont1->AfterClose = [this](TDataSet *) { NBankCont_DetailObj.reset(); };
    NBankCont1->OnNewRecord = [this](TDataSet *d) { NBankCont1NewRecord(d); };
    NBankCont1->AfterPost = [this](TDataSet *)
    {
        if (NBankCont_DetailObj)
            NBankCont_DetailObj->CompleteazaCampuriAdaugate();
    };
    NBankSoldLuna->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    NBankSoldLuna->AfterOpen = [](TDataSet *d)
    {
        // The definition is added only if missing, so opening the table again doesn't add a second
        // AnLuna index. Ordering by An and then Luna lists the balances chronologically.
        if (d->IndexDefs().IndexOf("AnLuna") < 0)
            d->IndexDefs().Add("AnLuna", "An;Luna");
        d->SetIndexName("AnLuna");
        for (const char *n : {"SoldLei", "SoldValuta"})
            if (auto *f = d->FindField(n))
                f->SetDisplayFormat("#,##0.00");
        if (auto *f = d->FindField("Curs"))
            f->SetDisplayFormat("#,##0.00##");
    };
    NBankSoldLuna->OnNewRecord = [this](TDataSet *d) { NBankSoldLunaNewRecord(d); };
    // A new extension row takes the key of the current account, which links it to its master.
    BANKCONTEXT->OnNewRecord = [this](TDataSet *d)
    { d->FieldByName("CODBANKCONT")->SetAsLargeInt(NBankCont->FieldByName("CODBANKCONT")->AsLargeInt()); };
}

// Defined here, where DetailAnLuna.h is included, because destroying the owned NBankCont_DetailObj
// needs the complete type.
TDBNBankCont::~TDBNBankCont() = default;

TQlvDBModule *TDBNBankCont::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBNBankCont(AOwner, UseSQLConnection);
}

bool TDBNBankCont::GetRecordIoBank(int64_t CodIoBank, int32_t An, int32_t Luna)
{
    // The leading :: is essential: without it the method would call itself endlessly instead of
    // the global function of the same name.
    return ::GetRecordIoBank(CodIoBank, An, Luna);
}

// Picks the default accounting code from the kind of account and its currency, where bank 1 is the
// cash desk and currency 0 the domestic one. A cash desk gets 101, or 103 in foreign currency; a
// bank account gets 104, or 105 in foreign currency. The result is 0 if GetRecordIoBank doesn't
// accept the code for the working month, so callers must treat 0 as no default.
int32_t TDBNBankCont::IoBankCodImplicit()
{
    const bool casa = NBankCont->FieldByName("CODBANK")->AsLargeInt() == 1;
    const bool valuta = NBankCont->FieldByName("CODMONEDA")->AsLargeInt() != 0;
    const int32_t cod = casa ? (valuta ? 103 : 101) : (valuta ? 105 : 104);
    const TAnLuna l = fg_AnLuna_Lucru();
    return GetRecordIoBank(cod, l.An, l.Luna) ? cod : 0;
}

void TDBNBankCont::NBankContNewRecord(TDataSet *DataSet)
{
    // A positive ForcedCodBanca presets the bank; zero or a negative value leaves the choice to
    // the user, and NBankContValidatePost then insists on one.
    if (ForcedCodBanca > 0)
        DataSet->FieldByName("CODBANK")->SetAsInteger(ForcedCodBanca);
    DataSet->FieldByName("SUBUNITATEA")->SetAsLargeInt(GetSubunitateDoc(-1, false));
    DataSet->FieldByName("CODMONEDA")->SetAsInteger(0);
    DataSet->FieldByName("CREDIT")->SetAsInteger(0);
    for (const char *c : {"FARAREG", "CONTTVA", "FARA_CASH_FLOW", "POS"})
        DataSet->FieldByName(c)->SetAsInteger(0);
    if (NBankCont1->Active())
    {
        // A new account gets its first accounting description at once. Append fires
        // NBankCont1NewRecord, which fills in the account key and the start month, so the account
        // key and defaults of the master must be set before this point.
        NBankCont1->Append();
        NBankCont1->Post();
        if (NBankCont_DetailObj)
            NBankCont_DetailObj->CompleteazaCampuriAdaugate();
    }
}

void TDBNBankCont::NBankCont1NewRecord(TDataSet *DataSet)
{
    // The account key is written by position: the second column of TMP_NBANKCONT1 has to stay the
    // link to the account, so changing the column order of that table breaks this line.
    if (NBankCont->Active())
        DataSet->Fields(1)->SetValue(NBankCont->FieldByName("CODBANKCONT")->Value());
    // the first description of an account starts with the firm
    IncepeRandLunar(DataSet->FieldByName("ANSTART"), DataSet->FieldByName("LUNASTART"), NBankCont_DetailObj.get(),
                    LunaRandNou(DataSet->RecordCount() == 0));
}

void TDBNBankCont::DescriereLunaraNoua(TDataSet *Prior, TDataSet *Next)
{
    // Prefers the earlier description and falls back to the later one. A neighbour counts only if
    // it holds exactly one record; with none or several on both sides the new row keeps its
    // CODIOBANCA and the user has to choose it.
    TDataSet *src = Prior && Prior->RecordCount() == 1 ? Prior : Next && Next->RecordCount() == 1 ? Next : nullptr;
    if (!src)
        return;
    src->First();
    // Only CODIOBANCA is carried over; the period of the new row is left alone. The post also
    // fires AfterPost, which lets the helper complete its added fields.
    TryToEdit(NBankCont1);
    NBankCont1->FieldByName("CODIOBANCA")->SetValue(src->FieldByName("CODIOBANCA")->Value());
    TryToPost(NBankCont1);
}

// Links the balance to its account, again through the second column, and during initialisation
// dates it to the month before the firm's first month. With a start in January 2024 the opening
// balance belongs to December 2023. Outside initialisation the year and month are not set here.
void TDBNBankCont::NBankSoldLunaNewRecord(TDataSet *DataSet)
{
    if (NBankCont->Active())
        DataSet->Fields(1)->SetValue(NBankCont->FieldByName("CODBANKCONT")->Value());
    if (!Initializari || !g_AnLuna)
        return;
    int32_t an = 0, luna = 0;
    GetPriorAnLuna(g_AnLuna->Initial().An, g_AnLuna->Initial().Luna, an, luna);
    DataSet->FieldByName("AN")->SetAsInteger(an);
    DataSet->FieldByName("LUNA")->SetAsInteger(luna);
}

// Compares each balance row marked REGULARIZARE = 1 with the rate already used for the same
// currency by a regularisation of another account, in the month before the firm's start. A
// different rate needs the user's consent to recompute SOLDLEI; a refusal returns false and stops
// the save. With the balances closed or no g_AnLuna there is nothing to compare, and the result is
// true.
bool TDBNBankCont::CheckCursRegularizat()
{
    if (!NBankSoldLuna->Active() || !g_AnLuna)
        return true;
    int32_t an = 0, luna = 0;
    GetPriorAnLuna(g_AnLuna->Initial().An, g_AnLuna->Initial().Luna, an, luna);
    const int64_t cont = NBankCont->FieldByName("CODBANKCONT")->AsLargeInt();
    const int64_t moneda = NBankCont->FieldByName("CODMONEDA")->AsLargeInt();
    for (NBankSoldLuna->First(); !NBankSoldLuna->Eof(); NBankSoldLuna->Next())
    {
        if (NBankSoldLuna->FieldByName("REGULARIZARE")->AsInteger() != 1)
            continue;
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(NVLConnection(nullptr));
        q.SetSQLText("SELECT ROUND(R.CURS, 4) FROM <OWNER>.REG R WHERE R.TIPREG = 45 AND R.AN = :an AND R.LUNA = :luna "
                     "AND R.CODMONEDA = :moneda AND EXISTS (SELECT 1 FROM <OWNER>.REGTREZOR1 T WHERE T.CODREG = "
                     "R.CODREG AND T.CODBANKCONT <> :cont)");
        q.ParamByName("an").SetAsInteger(an);
        q.ParamByName("luna").SetAsInteger(luna);
        q.ParamByName("moneda").SetAsLargeInt(moneda);
        q.ParamByName("cont").SetAsLargeInt(cont);
        q.Open();
        // No row and a NULL rate both become 0, which the next test reads as no other
        // regularisation to agree with.
        const double curs = q.Eof() || q.Fields(0)->IsNull() ? 0 : q.Fields(0)->AsFloat();
        // Rates are compared at four decimals, the precision of the query: 4.97 against 4.97004
        // differs by 0.00004, rounds to 0 and passes without a question.
        if (curs == 0 || QlvRound(curs - NBankSoldLuna->FieldByName("CURS")->AsFloat(), 4) == 0)
            continue;
        const String c = FloatToStr(curs);
        const String msg = "Exista deja o regularizare in aceasta luna pentru moneda " + GetSimbolMoneda(moneda) +
                           " la cursul de " + c +
                           " ,##curs ce difera de cel pe care doresti sa il salvezi pe aceasta initializare !##"
                           "Doresti sa recalculez soldul in lei la cursul de " +
                           c + "?";
        // unanswered (no dialog installed) counts as No: nothing is recomputed behind the user's back
        const auto &confirma = QlvDBTablesHooks().Confirm;
        if (!confirma || confirma(msg, "Eroare", "YN") != 'Y')
            return false;
        TryToEdit(NBankSoldLuna);
        // The domestic balance follows from the foreign one: 1000 at a rate of 4.97 becomes 4970.
        NBankSoldLuna->FieldByName("SOLDLEI")->SetAsFloat(
            QlvRound(NBankSoldLuna->FieldByName("SOLDVALUTA")->AsFloat() * curs, 4));
        TryToPost(NBankSoldLuna);
    }
    return true;
}

void TDBNBankCont::NBankContValidatePost(TObject *, bool &CanPost)
{
    TQlvDBMasterTable *t = NBankCont;
    // Refusal is the starting answer, so every early return below blocks the save; only the last
    // line can allow it.
    CanPost = false;
    const bool casa = t->FieldByName("CODBANK")->AsLargeInt() == 1;
    if (!TestAsInteger(t->FieldByName("CODBANK"), 0, "Selecteaza Casa / Banca !", nullptr) ||
        !TestAsInteger(t->FieldByName("CODLOCALITATE"), 0, "Selecteaza localitate !", nullptr) ||
        !TestAsString(t->FieldByName("NRCONT"), String(), casa ? "Introdu Nume Casa !" : "Introdu Numar Cont  !",
                      nullptr))
        return;
    // A description still being typed is posted first, so that the helper and the clone read below
    // see its final values.
    if (InEditare(NBankCont1))
        NBankCont1->Post();
    // The domestic currency has code 0 and no exchange rate, so only foreign currency accounts go
    // through the rate check.
    if (t->FieldByName("CODMONEDA")->AsLargeInt() != 0 && !CheckCursRegularizat())
        return;
    bool ok = true;
    TDetailAnLuna *d = NBankCont_DetailObj.get();
    // A missing helper means the descriptions aren't open; a zero year and month means none of
    // them covers the working month. Both prevent the save.
    if (!d || (d->AnStartCurent == 0 && d->LunaStartCurenta == 0))
    {
        Eroare("Nu exista nici o descriere contabila valabila pe luna in lucru", "Eroare");
        ok = false;
    }
    if (d)
    {
        // Year and month become one running number, so that periods compare as plain integers:
        // December 2023 is 24288, January 2024 is 24289 and March 2024 is 24291.
        const int32_t start = d->AnStartCurent * 12 + d->LunaStartCurenta;
        TMemTable k;
        // The search runs on a clone, which has its own cursor, so the row the user is on in
        // NBankCont1 doesn't move.
        k.CloneCursor(*NBankCont1, true);
        for (k.First(); !k.Eof(); k.Next())
            if (k.FieldByName("ANSTART")->AsInteger() * 12 + k.FieldByName("LUNASTART")->AsInteger() == start)
            {
                // The description in force must have an accounting code; NULL and 0 both count as
                // not chosen.
                if (k.FieldByName("CODIOBANCA")->IsNull() || k.FieldByName("CODIOBANCA")->AsLargeInt() == 0)
                {
                    Eroare("Nu ai selectat caracterizare contabila pentru inregistrarea lunii curente !");
                    return;
                }
                // Takes the values now in the matching row as the current ones. This must come
                // before the comparison in the loop over DirtyColl.
                d->DirtyGetCurrent(&k);
            }
        const int64_t sfarsit = d->AnSfarsitCurent * 12 + d->LunaSfarsitCurenta;
        // Reports to the journals only the values that really changed: rounding the difference
        // ignores floating point noise below one half. The type is passed multiplied by 100, so 6
        // goes as 600, together with the old value and the period of the description. If
        // SetDirtyJurn returns false, the save is refused.
        for (const TDetailAnLuna::TDirtyEntry &e : d->DirtyColl)
            if (std::nearbyint(e.Initial - e.Current) != 0 &&
                !SetDirtyJurn(500, t->FieldByName("CODBANKCONT")->AsLargeInt(), int64_t(e.JurnType) * 100,
                              int64_t(e.Initial), start, sfarsit))
                return;
    }
    if (ok && t->FieldByName("CONTTVA")->AsInteger() != 0 && !g_SplitTVAFirma)
    {
        Eroare("``Nu poti seta un cont pentru split TVA daca firma nu aplica SPLIT TVA. ", "Eroare");
        ok = false;
    }
    CanPost = ok;
}

// Adds up the uses of the account in treasury documents, their lines, obligations and payment
// methods. Any positive total blocks the delete, so a new table that refers to accounts needs its
// own count here. Oracle requires FROM DUAL after such a select, while PostgreSQL does without it.
int64_t TDBNBankCont::CanDeleteCont(int64_t CodCont)
{
    const String c = Cod(CodCont);
    return Numar(ModuleConn(this),
                 "SELECT (SELECT COUNT(*) FROM <OWNER>.TREZOR WHERE TIPDOC IN (29, 30, 31) AND CODBANCA = " + c +
                     ") + (SELECT COUNT(*) FROM <OWNER>.TREZOR1 WHERE OBIECTTRANZ = 3 AND CODPART = " + c +
                     ") + (SELECT COUNT(*) FROM <OWNER>.OBLIGPIF WHERE SEMNIFICATIE IN (800, 801) AND CODPART = " + c +
                     ") + (SELECT COUNT(*) FROM <OWNER>.MODURIPLATI WHERE CODBANKCONT = " + c + ")" +
                     (Quelvar_POSTGRES ? String() : String(" FROM DUAL")));
}

void TDBNBankCont::NBankContBeforeNetDelete(TObject *)
{
    TDataSet *v = NBankCont->CurrentViewDataset();
    // The account to delete is the one on the current row of the open view; without a view, or
    // with an empty one, the master record is used instead.
    const int64_t cod = v && v->Active() && !v->IsEmpty() ? v->FieldByName("CODBANKCONT")->AsLargeInt()
                                                          : NBankCont->MasterRecord();
    if (CanDeleteCont(cod) > 0)
    {
        Eroare("Inregistrarea curenta nu poate fi stearsa  ! ##Exista documente in trezorerie !##");
        // Abort raises the silent exception, so the delete stops without a second message and the
        // balance procedure below isn't reached.
        Abort();
    }
    // the balances change only once the delete goes on
    qlvtools::CallProc("PKG_CONTURIBANCI.STERGE_TREZOR_DIN_SOLDBANCA", {cod}, NVLConnection(nullptr));
}

// Prepares the filter fragments first, then composes the text by comparing V with the view
// pointers, so a new view needs a branch of its own. Most views filter accounts; ViewMicTranse
// lists instead the credit instalments between CodBankaCreditata and CodBankaCreditoare that still
// have a remainder or were already chosen in TMP_OBLIGPIF_INITIAL. Its '...' row has no date and
// is sorted as 1900, which puts it ahead of later documents.
void TDBNBankCont::Make_Sql_View_Documente(TQlvDBDataViewInfo *V)
{
    const String CR("\n");
    TKConst *k = NVLKConst(nullptr);
    const bool holding = k && k->K_Holding && k->K_Holding->AsBoolean();
    String fHolding;
    if (holding)
    {
        int64_t n = g_Subunitate();
        // Values below 2 don't name one working subunit here, so the document's subunit is tried
        // next and GetSubunitateDoc last. With g_Subunitate() at 1 and g_SubunitateDoc at 5, the
        // filter is on 5.
        if (n < 2)
            n = g_SubunitateDoc >= 2 ? g_SubunitateDoc : GetSubunitateDoc(0, false);
        fHolding = " AND BC.SUBUNITATEA = " + Cod(n);
    }
    // an empty list of dedicated accounts restricts nothing
    const String fConturi = fHolding +
                            " AND (NOT EXISTS (SELECT 1 FROM <OWNER>.TMP_CONTURIDEDICATE) OR BC.CODBANKCONT IN "
                            "(SELECT CODBANKCONT FROM <OWNER>.TMP_CONTURIDEDICATE)) ";
    // Only ViewMare uses this filter, which limits the list to the dedicated subunits when the
    // current subunit is 1.
    const String fSubunit =
        g_Subunitate() == 1 ? " AND BC.SUBUNITATEA IN (SELECT CODSUBUNIT from <OWNER>.TMP_SUBUNITDEDICATE)" : String();
    String fInchidere;
    // A zero DataReferinta means no reference date, so closed accounts stay in the list. Otherwise
    // an account is still offered on its closing day: closed on 15.03.2024, it appears for that
    // date and disappears from 16.03.2024.
    if (double(DataReferinta) != 0)
    {
        int y = 0, m = 0, d = 0;
        DecodeDate(DataReferinta, y, m, d);
        fInchidere = " AND (BC.DATAINKIS IS NULL OR BC.DATAINKIS >= TO_DATE('" + Cod(d) + "." + Cod(m) + "." +
                     Cod(y) + "', 'DD.MM.YYYY'))";
    }
    // While credit instalments are being initialised, only credit accounts in foreign currency are
    // offered.
    const String fCredit = InitializariTranse ? " AND BC.CREDIT = 1 AND BC.CODMONEDA <> 0 " : String();
    const String dual = Quelvar_POSTGRES ? String() : String(" FROM DUAL");
    // The same routine is called in two ways: as a table function with a QUELVAR_RESULT column on
    // PostgreSQL, and as a package function on Oracle.
    const String bancaCurenta = Quelvar_POSTGRES
                                    ? "(SELECT QUELVAR_RESULT FROM <OWNER>.PKG_CONTURIBANCI_GETBANCACURENTA(NULL, NULL))"
                                    : "<OWNER>.PKG_CONTURIBANCI.GETBANCACURENTA";
    // Every query using this list must define the aliases BC, M, CR and S. The '...' row joined by
    // UNION ALL in the current bank lookups supplies ten constants in this same order, so a column
    // added here needs a constant there too.
    const String coloane = "BC.CODBANKCONT, BC.NRCONT, BC.DEN_CONT, BC.FILIALA, BC.CODMONEDA, M.SIMBOL SIMBMONEDA, "
                           "BC.CREDIT, CR.CURS CURSREG, S.DEN_SUBUNIT, BC.OBS";
    // A left join, so that accounts without a rate for the month stay in the list with an empty
    // CURSREG.
    const String cursJoin = " LEFT JOIN <OWNER>.TMP_CURS_BANKCONT_LUNA CR ON CR.CODBANKCONT = BC.CODBANKCONT";
    // Wraps the query so that its output columns, aliases included, can be filtered from outside;
    // the closing WHERE 1 = 1 lets further conditions be appended with AND.
    auto cadru = [&](const String &Inner) { return "SELECT * FROM (" + CR + Inner + CR + ") A WHERE 1 = 1"; };

    String s;
    if (V == ViewMare)
        s = cadru("SELECT BC.CODBANKCONT, B.SIMBOL, B.DENUMIRE, L.DEN_LOCALIT, BC.NRCONT, BC.DEN_CONT, BC.FILIALA, "
                  "M.DEN_MONEDA, S.DEN_SUBUNIT, BC.FARAREG, BC.OBS FROM <OWNER>.NBANKCONT BC" +
                  CR + " JOIN <OWNER>.NBANK B ON B.CODBANK = BC.CODBANK" + CR +
                  " JOIN <OWNER>.NSUBUNIT S ON S.CODSUBUNIT = BC.SUBUNITATEA" + CR +
                  " LEFT JOIN <OWNER>.NMONEDE M ON M.CODMONEDA = BC.CODMONEDA" + CR +
                  " LEFT JOIN <OWNER>.NLOCALIT L ON L.CODLOCALIT = BC.CODLOCALITATE" + CR + " WHERE 1 = 1" +
                  fConturi + fSubunit);
    else if (V == ViewMicConturiBankaAll)
        s = cadru("SELECT " + coloane + " FROM <OWNER>.NBANKCONT BC" + CR +
                  " JOIN <OWNER>.NBANK B ON B.CODBANK = BC.CODBANK" + CR +
                  " JOIN <OWNER>.NSUBUNIT S ON S.CODSUBUNIT = BC.SUBUNITATEA" + CR +
                  " JOIN <OWNER>.NMONEDE M ON M.CODMONEDA = BC.CODMONEDA" + cursJoin + CR + " WHERE 1 = 1" +
                  fConturi + FiltruMoneda);
    else if (V == ViewMicConturiBanka || V == ViewMicConturiBankaTrez)
        s = cadru("SELECT " + coloane + " FROM <OWNER>.NBANKCONT BC" + CR +
                  " LEFT JOIN <OWNER>.NMONEDE M ON M.CODMONEDA = BC.CODMONEDA" + cursJoin + CR +
                  " JOIN <OWNER>.NSUBUNIT S ON S.CODSUBUNIT = BC.SUBUNITATEA" + CR +
                  " WHERE BC.CODBANKCONT <> 0 AND BC.CODBANK = " + bancaCurenta + fInchidere + fCredit + fConturi +
                  CR + "UNION ALL" + CR +
                  "SELECT 0, '...', '...', NULL, 0, NULL, 0, NULL, NULL, NULL" + dual);
    else if (V == ViewMicConturiVirament || V == ViewMicConturiBancare)
    {
        String inner = "SELECT " + coloane + ", B.SIMBOL SIMBOLBANCA FROM <OWNER>.NBANKCONT BC" + CR +
                       " JOIN <OWNER>.NBANK B ON B.CODBANK = BC.CODBANK" + CR +
                       " LEFT JOIN <OWNER>.NMONEDE M ON M.CODMONEDA = BC.CODMONEDA" + cursJoin + CR +
                       " JOIN <OWNER>.NSUBUNIT S ON S.CODSUBUNIT = BC.SUBUNITATEA" + CR;
        // The transfer lookup leaves out the source account, so money can't be sent to the account
        // it comes from. It applies only the holding filter and ignores the dedicated accounts,
        // whereas the bank accounts lookup honours them and leaves out the cash desk, bank 1.
        if (V == ViewMicConturiVirament)
            inner += " WHERE BC.CODBANKCONT <> " + SQL_GETCONT_SURSA_VIRAMENT() + fInchidere + fHolding;
        else
            inner += " WHERE BC.CODBANK <> 1" + fConturi;
        s = cadru(inner);
    }
    else if (V == ViewMicTranse)
        s = "SELECT * FROM (" + CR +
            "SELECT 0 CODOBLIGPIF, '...' DOC, NULL DATADOC, 0 NRDOC, NULL VALOARE, NULL CURS, NULL RESTTRANSA, "
            "NULL CURSREG" +
            dual + CR + "UNION ALL" + CR +
            "SELECT O.CODOBLIGPIF, G.DOC, G.DATADOC, G.NRDOC, O.VALOARE, G.CURS, O.RESTTRANSA, CR.CURS CURSREG "
            "FROM <OWNER>.OBLIGPIF O" +
            CR + " JOIN <OWNER>.GENERAL G ON G.CODGENERAL = O.CODGENERAL AND G.TIPDOC IN (30, 31)" + CR +
            " JOIN <OWNER>.TREZOR1 T1 ON T1.CODTREZOR1 = G.CODDOC AND T1.DATADOC <= TO_DATE('" +
            FormatDateTime("dd.mm.yyyy", DataRefCredit) + "', 'DD.MM.YYYY')" + CR +
            " JOIN <OWNER>.TREZOR T ON T.CODTREZOR = T1.CODTREZOR AND T.OPERAT = 1" + CR +
            " LEFT JOIN <OWNER>.TMP_CURS_BANKCONT_LUNA CR ON CR.CODBANKCONT = T.CODBANCA" + CR +
            " WHERE O.SEMNIFICATIE = 800 AND O.CODPART = " + Cod(CodBankaCreditata) +
            " AND O.CONTBANKTRANZACTIE = " + Cod(CodBankaCreditoare) +
            " AND (O.RESTTRANSA > 0 OR O.CODOBLIGPIF IN (SELECT CODTRANSA FROM <OWNER>.TMP_OBLIGPIF_INITIAL))" + CR +
            ") A ORDER BY COALESCE(DATADOC, TO_DATE('01.01.1900', 'DD.MM.YYYY'))";
    else if (V == ViewMicSolduriBanci)
        s = "SELECT BC.CODBANKCONT, BC.CODBANK, B.SIMBOL BANKA, BC.NRCONT, BC.FILIALA, BC.CODMONEDA, M.SIMBOL MONEDA, "
            "COALESCE(V.SOLDLEI, 0) SOLDLEI, COALESCE(V.SOLDVALUTA, 0) SOLDVALUTA FROM <OWNER>.NBANKCONT BC" +
            CR + " JOIN <OWNER>.NBANK B ON B.CODBANK = BC.CODBANK" + CR +
            " LEFT JOIN <OWNER>.NMONEDE M ON M.CODMONEDA = BC.CODMONEDA" + CR +
            " LEFT JOIN <OWNER>.V_SOLDURIBANCILUNA V ON V.CODBANKCONT = BC.CODBANKCONT" + CR +
            " WHERE BC.CODBANK <> 1" + fConturi;
    V->SQL()->SetText(s);
}
