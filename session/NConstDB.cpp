// The straight server reads of one constant.
#include "session/NConstDB.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "tools/DetailAnLuna.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/text/MlText.h"
#include "framework/text/Texte.h"
#include "framework/text/Texte1.h"
#include "framework/text/Texte2.h"
#include "framework/text/Texte3.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/Forms.h"

#include "platform/rtl/Bcd.h"

namespace
{
// A null connection means the main one, so the default argument of the server reads below runs
// them on Qlv32_MainSQLConnection.
TQlvSQLConnection *Conn(TQlvSQLConnection *c)
{
    return c ? c : Qlv32_MainSQLConnection;
}

// The server reads share one parameter layout: Params()[0] receives the function's result and the
// inputs start at Params()[1]. The connection and the procedure name are set here, before a caller
// touches the parameters.
void Prepare(TQlvDBStoredProc &sp, TQlvSQLConnection *c, const String &name)
{
    sp.SetSqlConnection(Conn(c));
    sp.SetProcName(name);
}
} // namespace

String GetValConstantaByCod(int64_t Cod, int32_t An, int32_t Luna, TQlvSQLConnection *aConnection)
{
    TQlvDBStoredProc sp(nullptr);
    Prepare(sp, aConnection, "PKG_CATEGCONST.GETVALCONSTBYCODE");
    sp.Params()[1].SetAsLargeInt(Cod);
    sp.Params()[2].SetAsBCD(TBcd(int64_t(An)));
    sp.Params()[3].SetAsBCD(TBcd(int64_t(Luna)));
    sp.ExecProc();
    return sp.Params()[0].AsString();
}

String GetValConstanta(const String &Simbol, int32_t An, int32_t Luna, TQlvSQLConnection *aConnection)
{
    TQlvDBStoredProc sp(nullptr);
    Prepare(sp, aConnection, "PKG_CATEGCONST.GETVALCONSTANTA");
    sp.Params()[1].SetAsString(Simbol);
    sp.Params()[2].SetAsBCD(TBcd(int64_t(An)));
    sp.Params()[3].SetAsBCD(TBcd(int64_t(Luna)));
    sp.ExecProc();
    return sp.Params()[0].AsString();
}

// The server answers null for a symbol it does not know. That null is turned into 0, so callers
// can test the code without handling nulls.
int64_t GetCodConstanta(const String &Simbol, TQlvSQLConnection *aConnection)
{
    TQlvDBStoredProc sp(nullptr);
    Prepare(sp, aConnection, "PKG_CATEGCONST.GETCODCONSTBYSIMBOL");
    sp.Params()[1].SetAsString(Simbol);
    sp.ExecProc();
    return sp.Params()[0].IsNull() ? 0 : sp.Params()[0].AsLargeInt();
}

String GetDenConstanta(const String &Simbol, TQlvSQLConnection *aConnection)
{
    TQlvDBStoredProc sp(nullptr);
    Prepare(sp, aConnection, "PKG_CATEGCONST.GETDENCONSTANTA");
    sp.Params()[1].SetAsString(Simbol);
    sp.ExecProc();
    return sp.Params()[0].AsString();
}

// ---- the constants data module ----

TConstDB *ConstDB = nullptr;
TQlvDBEditFormClass ConstanteEditClass;

const char *const SArtDisc[2][4] = {{"ArtPenPrimTer", "ArtDiscAcVol", "ArtDiscAcCant", "ArtPenAcTer"},
                                    {"ArtDiscPrimTer", "ArtDiscPrimVol", "ArtDiscPrimCant", ""}};

namespace
{
const QChar CR(13);
constexpr int KindHiddenText = 73;

// Creates a detail table owned by the module and tied to ConstCategTable, which must therefore
// exist before the first call. With cached updates, edits stay in memory until the save. A null
// key leaves KeyFields unset, as for CONSTVAL and CONSTVALPOS.
TQlvDBDetailTable *Detail(TConstDB *m, const char *name, const char *table, const char *key)
{
    auto *t = new TQlvDBDetailTable(m);
    t->SetName(name);
    t->SetTableName(table);
    if (key)
        t->UpdateOptions().KeyFields = key;
    t->SetCachedUpdates(true);
    t->SetMasterTable(m->ConstCategTable);
    return t;
}

// Creates a query view over the section's master table with the common settings: view and edit
// only, Detailed on. The constructor changes the properties that differ for a given view after
// this returns, so a new default here reaches all four views.
TQlvDBDataViewInfo *View(TConstDB *m, const char *name, const String &sql, const String &permission)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(name);
    v->SQL()->SetText(sql);
    v->Package = "PKG_CATEGCONST";
    v->ViewMode = vmQuery;
    v->SetEditMode({eoView, eoEdit});
    v->Detailed = true;
    v->PermissionName = permission;
    v->SetTable(m->ConstCategTable);
    return v;
}

// Text that does not parse as an int gives 0 instead of an error, so "DA", "1.5" and an empty
// value all read as 0. The save rules rely on this when they compare a typed value with 1.
int64_t AsInt(const String &s)
{
    int v = 0;
    return TryStrToInt(Trim(s), v) ? v : 0;
}

int32_t LucruCod()
{
    return fg_AnLuna_Lucru().Cod();
}
} // namespace

// Builds the table tree and wires the events that keep it consistent. ConstCategTable is the
// section, CONST1 its constants, CONSTLUNA the monthly records of a constant, and CONSTVAL and
// CONSTVALPOS the values of one monthly record. The master is created first because Detail and
// View attach to it. On a save, OnValidatePost runs the rules and AfterNetPost refreshes the
// cached constants and the server session.
TConstDB::TConstDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("ConstDB");
    ConstCategTable = new TQlvDBMasterTable(this);
    ConstCategTable->SetName("ConstCategTable");
    ConstCategTable->SetTableName("TMP_CATEGCONST");
    ConstCategTable->UpdateOptions().KeyFields = "CODCATEG";
    ConstCategTable->SetClearTempsName("EMPTY_CATEGCONST_TEMPTABLES");
    ConstCategTable->SetCachedUpdates(true);
    ConstCategTable->SetEditMode({eoView, eoEdit});

    ViewMare = View(this, "ViewMare", "select * from <owner>.v_CATEGCONST", "CONSTGEN");

    CONST1 = Detail(this, "CONST1", "TMP_CONST1", "CODCONST1");
    CONST1->SetAutoNumbering(true);
    CONSTLUNA = Detail(this, "CONSTLUNA", "TMP_CONSTLUNA", "CODCONSTLUNA");
    CONSTVAL = Detail(this, "CONSTVAL", "TMP_CONSTVAL", nullptr);
    CONSTVALPOS = Detail(this, "CONSTVALPOS", "TMP_CONSTVALPOS", nullptr);

    ViewMic = View(this, "ViewMic", "select * from <owner>.v_CATEGCONST", "CONSTGEN");
    ViewMic->GetViewClosed = true;
    ViewMic->DecodeFromServerObj = true;
    ViewMic->InfoDecodeTable = "CONSTCATEGTABLE";
    laGramada = View(this, "laGramada", "select * from  <owner>.V_const_gramada", "CONSTGRAMADA");
    laGramada->SetCaption("Constante la gramada");
    laGramada->GetViewClosed = true;
    laGramada->InfoDecodeTable = "CONSTCATEGTABLE";
    ViewMicLaGram = View(this, "ViewMicLaGram", "select * from  <owner>.V_const_gramada", "CONSTGRAMADA");
    ViewMicLaGram->SetCaption("Constante la gramada");
    ViewMicLaGram->GetViewClosed = true;
    ViewMicLaGram->InfoDecodeTable = "CONSTCATEGTABLE";
    ViewMicLaGram->EditOnDblClick = true;
    // a lookup list: each user (a document form's lookup, the reader's editor call) holds its own data set
    ViewMicLaGram->Detailed = false;

    // indexes exist only once the rows are there
    for (TQlvDBDetailTable *t : {CONST1, CONSTLUNA, CONSTVALPOS})
        t->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    CONST1->AfterOpen = [](TDataSet *d)
    {
        // The definition can survive from an earlier open, so it is added only when it is missing.
        // The same test guards the other indexes below.
        if (d->IndexDefs().IndexOf("IndexLocal") < 0)
            d->IndexDefs().Add("IndexLocal", "IndexLocal");
        d->SetIndexName("IndexLocal");
    };
    CONSTLUNA->AfterOpen = [this](TDataSet *d)
    {
        if (d->IndexDefs().IndexOf("AnLuna") < 0)
            d->IndexDefs().Add("AnLuna", "AnStart;LunaStart");
        d->SetIndexName("AnLuna");
        // The clone keeps its own index list, so the order by start month has to be defined and
        // selected on it separately.
        if (TMemTable *c = CONSTLUNA->Clone())
        {
            if (c->IndexDefs().IndexOf("AnLuna") < 0)
                c->IndexDefs().Add("AnLuna", "AnStart;LunaStart");
            c->SetIndexName("AnLuna");
        }
        // The month helper works on the rows of this open of CONSTLUNA. It is built again at each
        // open and dropped in AfterClose, so code that uses FDetailObj must first test it for
        // null.
        FDetailObj = std::make_unique<TDetailAnLuna>(CONSTLUNA);
        FDetailObj->OnAddNewMonthRecord = [this](TDataSet *a, TDataSet *b) { DescriereConstantaNoua(a, b); };
        FDetailObj->SkipPrelValEditata = true;
        FDetailObj->OnCheckAfectareContabilitate = [this](TDataSet *ds, bool &af)
        { CheckAfectareContabilitate(ds, af); };
    };
    CONSTLUNA->AfterClose = [this](TDataSet *) { FDetailObj.reset(); };
    CONSTVALPOS->AfterOpen = [](TDataSet *d)
    {
        if (d->IndexDefs().IndexOf("Unic") < 0)
            d->IndexDefs().Add("Unic", "CodConstLuna;IDX");
        d->SetIndexName("Unic");
    };
    // The two value tables show only the rows of the current monthly record, so their filters have
    // to be rebuilt whenever CONSTLUNA moves.
    CONSTLUNA->AfterScroll = [this](TDataSet *)
    {
        FilterDetail(CONSTVAL);
        FilterDetail(CONSTVALPOS);
    };
    ConstCategTable->AfterOpen = [this](TDataSet *d)
    { FTip_Const = d->Active() && d->FindField("TIPCATEG") ? d->FieldByName("TIPCATEG")->AsString() : String(); };
    CONST1->AfterScroll = [this](TDataSet *d)
    {
        // The value column is hidden when the sixth field of the constant equals KindHiddenText.
        // The field count is tested first because the event can come while the table has fewer
        // fields.
        if (EditForm && ShowValAfis && d->FieldCount() > 5)
            ShowValAfis(d->Fields(5)->AsInteger() != KindHiddenText);
    };

    CONSTLUNA->OnNewRecord = [this](TDataSet *d)
    {
        // The monthly record takes the current user's ID when the section's fourth field is "U",
        // and 0 otherwise. CodConst1 links the record to the constant that is current in CONST1,
        // so CONST1 must stand on the right row before an insert.
        d->FieldByName("UserID")->SetAsLargeInt(ConstCategTable->Fields(3)->AsString() == "U" ? g_UserID() : 0);
        d->FieldByName("CodConst1")->SetAsLargeInt(CONST1->FieldByName("CodConst1")->AsLargeInt());
    };
    CONSTLUNA->AfterInsert = [this](TDataSet *d)
    {
        // A new record starts in the working month. The helper's current start is set to the same
        // month, because ValidareSalvare refuses the save when both of its parts are 0.
        const TAnLuna l = fg_AnLuna_Lucru();
        d->FieldByName("AnStart")->SetAsInteger(l.An);
        d->FieldByName("LunaStart")->SetAsInteger(l.Luna);
        if (FDetailObj)
        {
            FDetailObj->AnStartCurent = l.An;
            FDetailObj->LunaStartCurenta = l.Luna;
        }
    };
    // New value rows take the key of the current monthly record. DescriereConstantaNoua depends on
    // this and leaves CODCONSTLUNA out when it copies rows.
    CONSTVAL->OnNewRecord = [this](TDataSet *d) { d->Fields(1)->SetValue(CONSTLUNA->Fields(0)->Value()); };
    CONSTVALPOS->OnNewRecord = [this](TDataSet *d) { d->Fields(3)->SetValue(CONSTLUNA->Fields(0)->Value()); };
    CONSTLUNA->AfterPost = [this](TDataSet *)
    {
        // Completing the months can itself post to CONSTLUNA, which would bring control back here.
        // The flag lets only the outer post start the completion.
        if (FDetailObj && !FInCompletare)
        {
            FInCompletare = true;
            FDetailObj->CompleteazaCampuriAdaugate();
            FInCompletare = false;
        }
    };
    CONSTLUNA->BeforeDelete = [this](TDataSet *)
    {
        // The value rows go before their monthly record, while its key can still be read for the
        // filter. Filtering again inside the loop limits the deletion to this record's rows, and
        // the loop ends when the filtered table is empty.
        for (TQlvDBDetailTable *t : {CONSTVAL, CONSTVALPOS})
        {
            FilterDetail(t);
            t->Last();
            while (!t->IsEmpty())
                t->Delete();
        }
    };
    CONSTLUNA->AfterCancel = [this](TDataSet *)
    {
        if (CONSTVAL->IsEmpty())
            return;
        // Cancelling the monthly record does not undo an edit already made in CONSTVAL, which is a
        // table of its own. The earlier value is written back from OldConstValValue, which must
        // therefore have been filled before the edit began.
        TryToEdit(CONSTVAL);
        CONSTVAL->Fields(0)->SetAsString(OldConstValValue);
        TryToPost(CONSTVAL);
    };
    ConstCategTable->AfterNetEdit = [this](TObject *)
    {
        if (FDetailObj)
            FDetailObj->CompleteazaCampuriAdaugate();
        TDataSet *v = ConstCategTable->CurrentViewDataset();
        // The presence of a GRAMADA column in the current view tells that the section was opened
        // from the all-constants list. Only then does the view's row name a single constant, whose
        // code is kept in CodConst1Gramada.
        FEsteGramada = v && v->FindField("GRAMADA");
        CodConst1Gramada = FEsteGramada ? v->FieldByName("CodConst1")->AsLargeInt() : 0;
    };
    ConstCategTable->OnValidatePost = [this](TObject *, bool &CanPost)
    {
        CanPost = ValidareSalvare();
        if (CanPost)
            VerificareDirEFact();
    };
    ConstCategTable->AfterNetPost = [this](TObject *)
    {
        // the section's constants, added or changed, are read again by the session at their next use
        if (KConst && CONST1->Active())
        {
            // A separate cursor walks the constants, so the row the user stands on in CONST1 does
            // not move and its scroll events do not fire.
            TMemTable k;
            k.CloneCursor(*CONST1, true);
            for (k.First(); !k.Eof(); k.Next())
                KConst->ForgetOne(k.FieldByName("SIMBOL")->AsString());
        }
        TQlvSQLConnection *c = Qlv32_MainSQLConnection;
        if (!c)
            return;
        // Both branches call the same two server routines. PostgreSQL has no packages, so the
        // names are joined with an underscore and called through PERFORM, while the Oracle branch
        // also sends an explicit COMMIT.
        if (Quelvar_POSTGRES)
        {
            c->ExecuteDirect("BEGIN PERFORM PKG_GLOBALS_SETLIMBADENART(); END;");
            c->ExecuteDirect("BEGIN PERFORM PKG_GLOBALS_RESET_TMP_CONTCHELTAVANS(); END;");
        }
        else
        {
            c->ExecuteDirect("BEGIN PKG_GLOBALS.SETLIMBADENART; END;");
            c->ExecuteDirect("BEGIN PKG_GLOBALS.RESET_TMP_CONTCHELTAVANS; END;");
            c->ExecuteDirect("COMMIT");
        }
    };
}

// Defined here and not in the header, because the unique_ptr needs the full TDetailAnLuna type to
// delete it and the header only declares that class.
TConstDB::~TConstDB() = default;

// Limits a value table to the rows of the current monthly record, or to code 0 when CONSTLUNA is
// closed or empty. The global module's CONSTLUNA is preferred over this object's own when ConstDB
// is set. The filter is switched off while its text changes and on again afterwards.
void TConstDB::FilterDetail(TDataSet *DataSet)
{
    DataSet->SetFiltered(false);
    TDataSet *luna = (ConstDB ? ConstDB : this)->CONSTLUNA;
    DataSet->SetFilter("CodConstLuna = " +
                       IntToStr(luna->Active() && !luna->IsEmpty() ? luna->Fields(0)->AsLargeInt() : 0));
    DataSet->SetFiltered(true);
}

// Fills a newly added monthly record from a neighbour. The earlier neighbour is taken if it holds
// exactly one record, otherwise the later one on the same condition; with neither, the new record
// stays as it is. The displayed value in field 7 is copied first, then the rows of both value
// tables.
void TConstDB::DescriereConstantaNoua(TDataSet *Prior, TDataSet *Next)
{
    TDataSet *src = Prior && Prior->RecordCount() == 1 ? Prior : Next && Next->RecordCount() == 1 ? Next : nullptr;
    if (!src)
        return;
    src->First();
    TryToEdit(CONSTLUNA);
    CONSTLUNA->Fields(7)->SetValue(src->Fields(7)->Value());
    TryToPost(CONSTLUNA);
    const int64_t from = src->Fields(0)->AsLargeInt();
    for (TQlvDBDetailTable *t : {CONSTVAL, CONSTVALPOS})
    {
        // CONSTVAL is copied from its first field. For CONSTVALPOS the copy starts at field 1, so
        // the source row's field 0 is not carried into the new row.
        const int first = t == CONSTVAL ? 0 : 1;
        TMemTable cur;
        cur.CloneCursor(*t, true);
        cur.SetFilter("CodConstLuna = " + IntToStr(from));
        cur.SetFiltered(true);
        // The source rows are read completely before the first append, so adding rows to the same
        // table cannot disturb the walk over them.
        std::vector<std::vector<Variant>> rows;
        for (cur.First(); !cur.Eof(); cur.Next())
        {
            std::vector<Variant> r;
            for (int i = 0; i < cur.FieldCount(); ++i)
                r.push_back(cur.Fields(i)->Value());
            rows.push_back(std::move(r));
        }
        for (const auto &r : rows)
        {
            t->Append();
            // CODCONSTLUNA is skipped because OnNewRecord has already set it to the new record.
            // Copying it would attach the row to the source month again.
            for (int i = first; i < t->FieldCount() && i < int(r.size()); ++i)
                if (t->Fields(i)->FieldName().toUpper() != "CODCONSTLUNA")
                    t->Fields(i)->SetValue(r[size_t(i)]);
            t->Post();
        }
    }
}

void TConstDB::CheckAfectareContabilitate(TDataSet *, bool &Afectare)
{
    Afectare = true;
}

// ---- save rules ----

String TConstDB::SimbolCurent() const
{
    return CONST1->Active() && !CONST1->IsEmpty() ? CONST1->FieldByName("SIMBOL")->AsString() : String();
}

int64_t TConstDB::ValoareNouaInt() const
{
    return CONSTVAL->Active() && !CONSTVAL->IsEmpty() ? AsInt(CONSTVAL->Fields(0)->AsString()) : 0;
}

void TConstDB::Refuz(const String &Msg)
{
    MultiLangMsgDlg(Msg, Ml->mlEroare->Text(), mtError, taCenter, {mbOK}, mbOK, 0);
}

namespace
{
// The reader of the other constants: the session's, or one of the module's own connection.
struct Reader
{
    // Uses the session's KConst when there is one and otherwise creates a private reader, which
    // lives as long as this object. A connection of another type becomes null in the cast.
    explicit Reader(TConnection *c)
    {
        if (!KConst)
            own = std::make_unique<TKConst>(nullptr, dynamic_cast<TQlvSQLConnection *>(c));
        k = KConst ? KConst : own.get();
    }
    int64_t operator()(const String &simbol) { return simbol.isEmpty() ? 0 : k->GetConstObj(simbol)->AsInteger(); }
    std::unique_ptr<TKConst> own;
    TKConst *k;
};
} // namespace

// Keeps the article constants of SArtDisc distinct. With "ArtDiscAcVol" edited to 120, row is 0
// and col is 1, the other seven cells are read, and the first one that also holds 120 refuses the
// save. Symbols outside the table pass at once, and so do values of 0 or less, which stand for no
// article.
bool TConstDB::ValidareNCR()
{
    const String s = SimbolCurent();
    int row = -1, col = -1;
    if (s.startsWith("Art"))
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 4; ++c)
                if (s == SArtDisc[r][c])
                {
                    row = r;
                    col = c;
                }
    if (row < 0)
        return true;
    const int64_t v = ValoareNouaInt();
    if (v <= 0)
        return true;
    Reader read(SQLConnection());
    // The reader may be the session's shared one, so its QuietMode is put back on both the normal
    // path and the exception path.
    const bool oldQuiet = read.k->QuietMode;
    read.k->QuietMode = true;
    bool ok = true;
    try
    {
        for (int c = 0; c < 4 && ok; ++c)
            for (int r = 0; r < 2 && ok; ++r)
                if (!(r == row && c == col) && read(SArtDisc[r][c]) == v)
                    ok = false;
    }
    catch (...)
    {
        read.k->QuietMode = oldQuiet;
        throw;
    }
    read.k->QuietMode = oldQuiet;
    if (!ok)
        Refuz(Ml1->mlArticoleleDestinateFacturariiDiscountpenalitdinNoteleDeCredittrebuieSaFieDistincte->Text());
    return ok;
}

// The rule is tested from both sides, since either constant may be the one edited. HOLDING may
// become 1 only while SplitJurnal is 1, and SplitJurnal may leave 1 only while HOLDING is not 1.
// The edited value comes from CONSTVAL, the other one from the reader.
bool TConstDB::ValidareHolding()
{
    const String s = SimbolCurent();
    const int64_t v = ValoareNouaInt();
    Reader read(SQLConnection());
    const bool bad = (s == "HOLDING" && v == 1 && read("SplitJurnal") != 1) ||
                     (s == "SplitJurnal" && v != 1 && read("HOLDING") == 1);
    if (bad)
        Refuz(Ml2->mlPentruHoldingconstantaseparareInregistrariContabilePeSubunitatitrebuieSaFieDa->Text());
    return !bad;
}

bool TConstDB::ValidareListDiscFact()
{
    // The symbol is compared in capitals here, so the literals it is tested against must stay in
    // capitals too.
    const String s = SimbolCurent().toUpper();
    const int64_t v = ValoareNouaInt();
    Reader read(SQLConnection());
    const bool bad = (s == "PROCDISCPELINIE" && (v == 1 || v == 3) && read("ListareDiscLangaTot") != 1) ||
                     (s == "LISTAREDISCLANGATOT" && v != 1 && read("ProcDiscpeLinie") == 1);
    if (bad)
        Refuz(
            Ml3->mlNuEstePermisaCombinatiaLaListareaFacturiiProcentulDeDiscountSeEvidentiazaPeLinieSeparataDq->Text());
    return !bad;
}

// Applies only to section 111, and from the all-constants list only when one of the two constants
// is being edited. The pair is refused when IGNORPRETCOMANDA is DA and EDITPRETPRELCMD is NU. A
// constant that is not loaded gives an empty value, so the rule then passes.
bool TConstDB::ValidareConstantePretDePeComanda()
{
    if (ConstCategTable->Fields(0)->AsLargeInt() != 111)
        return true;
    const String s = SimbolCurent().toUpper();
    if (FEsteGramada && s != "IGNORPRETCOMANDA" && s != "EDITPRETPRELCMD")
        return true;
    // read from the loaded tables, not from the reader: the edit is not saved yet
    auto loaded = [&](const String &simbol, String &den)
    {
        TMemTable k;
        k.CloneCursor(*CONST1, true);
        k.SetFilter("upper(SIMBOL) = '" + simbol + "'");
        k.SetFiltered(true);
        if (k.IsEmpty())
            return String();
        den = k.FieldByName("Denumire")->AsString();
        TMemTable l;
        l.CloneCursor(*CONSTLUNA, true);
        l.IndexDefs().Add("AnLuna", "AnStart;LunaStart");
        l.SetIndexName("AnLuna");
        l.SetFilter("CodConst1 = " + IntToStr(k.FieldByName("CodConst1")->AsLargeInt()));
        l.SetFiltered(true);
        // The records come in order of their start, so the last one that starts no later than the
        // working month wins. With starts 2023/1 (24277) and 2024/6 (24294) and working month
        // 2024/3 (24291), the value of 2023/1 is kept. This needs Cod() to count months as year *
        // 12 + month.
        String v;
        for (l.First(); !l.Eof(); l.Next())
            if (l.FieldByName("AnStart")->AsInteger() * 12 + l.FieldByName("LunaStart")->AsInteger() <= LucruCod())
                v = l.Fields(7)->AsString().toUpper();
        return v;
    };
    String den1, den2;
    const String a = loaded("IGNORPRETCOMANDA", den1), b = loaded("EDITPRETPRELCMD", den2);
    if (a == "DA" && b == "NU")
    {
        Refuz("Combinatia de valori " + String(CR) + "\"" + den1 + "\" =DA, " + CR + "\"" + den2 + "\" =NU  " + CR +
              "nu este posibila ");
        return false;
    }
    return true;
}

// Goes through the constant's monthly records by start and returns the displayed value of the
// first whose end is open or not before the working month. For 2024/3 (24291) a record ending in
// 2024/2 (24290) is passed over. The result is empty when no record fits or the code is not
// loaded.
String TConstDB::GetValConstByCode(int64_t Code)
{
    TMemTable l;
    l.CloneCursor(*CONSTLUNA, true);
    l.IndexDefs().Add("AnLuna", "AnStart;LunaStart");
    l.SetIndexName("AnLuna");
    l.SetFilter("CODCONST1 = " + IntToStr(Code));
    l.SetFiltered(true);
    for (l.First(); !l.Eof(); l.Next())
    {
        TField *an = l.Fields(8), *luna = l.Fields(9);
        // An end month is open when both its year and its month are null or 0.
        const bool open = (an->IsNull() || an->AsInteger() == 0) && (luna->IsNull() || luna->AsInteger() == 0);
        if (open || an->AsInteger() * 12 + luna->AsInteger() >= LucruCod())
            return l.Fields(7)->AsString();
    }
    return String();
}

// Both prefixes are checked even after the first one fails, so the user can get two messages in
// one save. An empty prefix is accepted, which also lets sections without these two codes pass.
bool TConstDB::ValidarePrefixEAN()
{
    bool ok = true;
    const String p13 = GetValConstByCode(3008);
    if (!p13.isEmpty() && !IsNumeric(p13))
    {
        Refuz("``Prefixul pentru EAN13 trebuie sa fie numeric");
        ok = false;
    }
    const String p8 = GetValConstByCode(3011);
    if (!p8.isEmpty() && !IsNumeric(p8))
    {
        Refuz("``Prefixul pentru EAN8 trebuie sa fie numeric");
        ok = false;
    }
    return ok;
}

bool TConstDB::ValidareUserAgent()
{
    const String s = SimbolCurent();
    const int64_t v = ValoareNouaInt();
    Reader read(SQLConnection());
    const bool bad = (s == "DocAgentCurent" && v == 1 && read("DocUserCurent") != 1) ||
                     (s == "DocUserCurent" && v != 1 && read("DocAgentCurent") == 1);
    if (bad)
        Refuz("Pentru vizualizare doar documentele agentului curent, constanta#\"Vizualizez doar documentele emise de "
              "utilizatorul curent\"#trebuie sa fie pe Da``");
    return !bad;
}

// The two constants exclude each other: neither may be set to 1 while the other is 1. Each
// direction has its own message, which names the constant the user must switch off first.
bool TConstDB::ValidareLansari()
{
    const String s = SimbolCurent();
    const int64_t v = ValoareNouaInt();
    Reader read(SQLConnection());
    if (s == "LansCmdAllSub" && v == 1 && read("RezervaCmdCli") == 1)
    {
        Refuz("Pentru lansari de comenzi din alte subunitati, constanta#\"Creare stoc rezervat la predare comanda "
              "interna creata din comanda client\"#trebuie sa fie pe NU``");
        return false;
    }
    if (s == "RezervaCmdCli" && v == 1 && read("LansCmdAllSub") == 1)
    {
        Refuz("Pentru rezervare stoc la predare comanda interna, constanta#\"Lansare in productie: aduc si comenzi din "
              "alte subunitati\"#trebuie sa fie pe NU``");
        return false;
    }
    return true;
}

bool TConstDB::ValidareSalvare()
{
    // The pending edit is posted first, because the rules that clone CONSTLUNA see only posted
    // rows and the post also triggers the completion of the months.
    TryToPost(CONSTLUNA);
    if (!FDetailObj || (FDetailObj->AnStartCurent == 0 && FDetailObj->LunaStartCurenta == 0))
    {
        Refuz(Ml->mlNuExistaNiciODescrierePeLunaInLucru->Text());
        return false;
    }
    // The checks run in this order and stop at the first one that refuses, so later rules do not
    // add their messages.
    return ValidareNCR() && ValidareHolding() && ValidareListDiscFact() && ValidareConstantePretDePeComanda() &&
           ValidarePrefixEAN() && ValidareUserAgent() && ValidareLansari();
}

// Runs from OnValidatePost once the rules have passed, and only while constant 5904 is current. It
// compares the typed folder with the folders in the user's STATUSDECL rows and, after a
// confirmation, rewrites those paths. An empty folder or no stored rows ends it without a
// question.
void TConstDB::VerificareDirEFact()
{
    if (!CONST1->Active() || CONST1->IsEmpty() || CONST1->FieldByName("CodConst1")->AsLargeInt() != 5904)
        return;
    String folder = GetValConstByCode(5904);
    if (folder.isEmpty())
        return;
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    const String firm = g_DenFirmaPresc().toUpper(), user = g_sUser().toUpper();
    // The typed folder, the firm and the user are bound, never pasted into the statement.
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    q.SetSQLText("Select  distinct Upper(SubStr(FILENAME,1, InStr(Upper(FILENAME), :firma))) Folder" + String(CR) +
                 "from STATUSDECL" + CR + "WHERE tipdoc = 19 and upper(username) = :utilizator");
    q.ParamByName("firma").SetAsString("\\" + firm + "\\");
    q.ParamByName("utilizator").SetAsString(user);
    q.KeepOracleSyntax = false;
    q.Open();
    if (q.Eof())
        return;
    if (!folder.endsWith('\\') && !folder.endsWith('/'))
        folder += '\\';
    bool altul = false;
    for (q.First(); !q.Eof(); q.Next())
        if (q.Fields(0)->AsString().toUpper() != folder.toUpper())
            altul = true;
    q.Close();
    if (!altul)
        return;
    const String ask = "``Pentru userul \"" + g_sUser() + "\", voi actualiza in tabela StatusDecl calea catre " +
                       "eFactura" + " #cu directorul \"" + folder + "\".#Continui?";
    // No is the default button, and any answer other than Yes leaves the stored paths as they are.
    if (MultiLangMsgDlg(ask, String(), mtWarning, taCenter, {mbYes, mbNo}, mbNo, 0) != qmrYes)
        return;
    TQlvDBSQLTable u(nullptr);
    u.SetConnection(c);
    u.SetSQLText("update StatusDecl" + String(CR) +
                 "set Filename = :folder || SubStr(FILENAME, InStr(Upper(FILENAME), :firma) + 1, 255)" + CR +
                 "WHERE tipdoc = 19 and upper(username) = :utilizator");
    u.ParamByName("folder").SetAsString(folder);
    u.ParamByName("firma").SetAsString("\\" + firm + "\\");
    u.ParamByName("utilizator").SetAsString(user);
    u.ExecSQL();
    c->ExecuteDirect("COMMIT");
}

// The module has to be allocated before its view is used, and the edit class is set on the view at
// each connect. Sender may be null, in which case the view keeps its width.
void DocConstConnect(TForm *Sender, TQlvDBDataConnection *DCConst)
{
    SetSeparator(";");
    TQlvDBModule::AllocModule(ConstDB, ConstDBClass, Qlv32_MainSQLConnection);
    DCConst->SetDataSet(ConstDB->ViewMicLaGram->GetView(0));
    ConstDB->ViewMicLaGram->SetEditClass(ConstanteEditClass);
    if (Sender)
        ConstDB->ViewMicLaGram->Width = Sender->Width() - 50;
}
