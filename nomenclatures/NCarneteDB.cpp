// Document number books.
#include "nomenclatures/NCarneteDB.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"

TCarneteDB *CarneteDB = nullptr;

namespace
{
// Positions of the book's fields in its working table.
enum
{
    // These are used as Fields(n), so they must follow the column order of TMP_DOCCARNETE.
    // Position 9 has no constant, hence the jump from 8 to 10.
    fCod = 0,
    fSimbol = 1,
    fDenumire = 2,
    fSerie = 3,
    fStartNr = 4,
    fEndNr = 5,
    fFreeNr = 6,
    fInactiv = 7,
    fSubunitatea = 8,
    fNrCurent = 10,
    fDedicat = 11,
    fComenziOnline = 12
};

TQlvSQLConnection *ModuleConn(TQlvDBModule *m)
{
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}

void Eroare(const String &Msg) { qlvdata::ShowMessage(Msg, String(), qlvdata::TMsgDlgKind::Error); }

// Creates a detail table of the book, owned by the module and with its changes cached like those
// of the master.
TQlvDBDetailTable *Detaliu(TCarneteDB *m, const char *Name, const char *Table, const char *Key)
{
    auto *t = new TQlvDBDetailTable(m);
    t->SetName(Name);
    t->SetTableName(Table);
    t->UpdateOptions().KeyFields = Key;
    t->SetCachedUpdates(true);
    t->SetMasterTable(m->CarneteTable);
    // The second column of each detail table must be the book's code: a new row gets it here by
    // position, so callers fill in only the columns after it.
    t->OnNewRecord = [m](TDataSet *d) { d->Fields(1)->SetAsLargeInt(m->CarneteTable->Fields(fCod)->AsLargeInt()); };
    return t;
}

TQlvDBDataViewInfo *View(TCarneteDB *m, const String &Name, const String &Caption, bool Lookup)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(Name);
    v->SetCaption(Caption);
    v->Package = "PKG_CARNETEDOC";
    v->PermissionName = "CARNETE";
    v->ViewMode = vmQuery;
    v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    v->Columns.push_back({"SIMBOL", "Simbol"});
    v->Columns.push_back({"DENUMIRE", "Denumirea carnetului"});
    v->Columns.push_back({"SERIE", "Seria"});
    v->Columns.push_back({"STARTNR", "Incepe cu"});
    v->Columns.push_back({"ENDNR", "Se termina cu"});
    v->Columns.push_back({"FREENR", "Numere libere"});
    v->Columns.push_back({"INACTIV", Lookup ? "Activ" : "Inactiv"});
    v->SetTable(m->CarneteTable);
    return v;
}

void IndexInterval(TDataSet *d)
{
    // The definition outlives a close and reopen of the dataset, so it is added only once; adding
    // the same name again would be an error.
    if (d->IndexDefs().IndexOf("Interval") < 0)
        d->IndexDefs().Add("Interval", "StartNr;EndNr");
    d->SetIndexName("Interval");
}

// The free intervals in the order of their start, sharing the rows of DocFree.
struct Intervale
{
    explicit Intervale(TQlvDBDetailTable *t)
    {
        // The clone has a position of its own, so walking the intervals does not move DocFree,
        // while a row edited through the clone changes in DocFree too.
        c.CloneCursor(*t, true);
        IndexInterval(&c);
    }
    TMemTable c;
};
} // namespace

// Saving a book is spread over several handlers. Validation can refuse through CanPost, the step
// before the server post fits the free intervals to the book's limits and recounts them, and the
// step after it resets the book's text.
TCarneteDB::TCarneteDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("CarneteDB");
    CarneteTable = new TQlvDBMasterTable(this);
    CarneteTable->SetName("CarneteTable");
    CarneteTable->SetTableName("TMP_DOCCARNETE");
    CarneteTable->UpdateOptions().KeyFields = "CODCARNET";
    CarneteTable->SetClearTempsName("EMPTY_CARNETE_TEMPTABLES");
    CarneteTable->SetCachedUpdates(true);
    CarneteTable->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    CarneteTable->OnNewRecord = [this](TDataSet *d) { CarneteTableNewRecord(d); };
    CarneteTable->OnValidatePost = [this](TObject *s, bool &c) { CarneteTableValidatePost(s, c); };
    CarneteTable->BeforeNetPost = [this](TObject *s) { CarneteTableBeforeNetPost(s); };
    CarneteTable->AfterNetPost = [this](TObject *s) { CarneteTableAfterNetPost(s); };
    CarneteTable->BeforeNetDelete = [this](TObject *s) { CarneteTableBeforeNetDelete(s); };
    CarneteTable->AfterNetAppend = [this](TObject *s) { CarneteTableAfterNetAppend(s); };

    DocLink = Detaliu(this, "DocLink", "TMP_DOCLINK", "CODDOCLINK");
    DocFree = Detaliu(this, "DocFree", "TMP_DOCFREE", "CODDOCFREE");
    DocUsers = Detaliu(this, "DocUsers", "TMP_DOCUSERS", "CODDOCUSERS");
    // The index is switched off before an open and put back after it, on the table and on its
    // clone, so the intervals are ordered by start again after each reopen.
    DocFree->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    DocFree->AfterOpen = [this](TDataSet *d)
    {
        IndexInterval(d);
        if (TMemTable *c = DocFree->Clone())
            IndexInterval(c);
    };

    ViewMare = View(this, "ViewMare", "Carnete documente", false);
    ViewMare->Detailed = true;
    ViewMare->OnCustomizeSqlText = [this](TObject *s) { ViewMareCustomizeSqlText(s); };
    ViewMareCustomizeSqlText(ViewMare);
    ViewMic = View(this, "ViewMic", "Selecteaza carnet documente", true);
    ViewMic->Columns.push_back({"DEN_SUBUNIT", "Subunitatea"});
    ViewMic->InfoDecodeTable = "DOCCARNETE";
    ViewMic->DecodeFromServerObj = true;
    ViewMic->GetViewClosed = true;
    ViewMic->OnCustomizeSqlText = [this](TObject *s) { ViewMicCustomizeSqlText(s); };
    // Passing the module itself as sender marks the call as the one made at creation, which skips
    // the server call and the constants.
    ViewMicCustomizeSqlText(this);
    ViewMicSub = View(this, "ViewMicSub", "Selecteaza carnet documente", true);
    ViewMicSub->SQL()->SetText("SELECT * FROM <OWNER>.V_CARNETE_SUB WHERE COALESCE(INACTIV, 0) = 0");
    ViewMicSub->InfoDecodeTable = "DOCCARNETE";
}

TCarneteDB::~TCarneteDB() = default;

TQlvDBModule *TCarneteDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TCarneteDB(AOwner, UseSQLConnection);
}

// The first number may change while nothing at the beginning of the book is used, that is, while
// the first free interval starts where the book does. For a book 100 to 199, free from 100 gives
// true; once 100 is used the free numbers start at 101 and the answer is false.
bool TCarneteDB::CanModiStartNr()
{
    Intervale i(DocFree);
    // only a book without a first number yet: one whose numbers are all used must not get them free again
    if (i.c.IsEmpty())
        return CarneteTable->Fields(fStartNr)->AsLargeInt() == 0;
    i.c.First();
    return i.c.FieldByName("StartNr")->AsLargeInt() == CarneteTable->Fields(fStartNr)->AsLargeInt();
}

// Mirror of CanModiStartNr for the other end: the last free interval must reach the book's last
// number. It also sets NeedRefacereCarnete, which the validation reads later, so the call is not a
// pure question.
bool TCarneteDB::CanModiEndNr()
{
    NeedRefacereCarnete = false;
    Intervale i(DocFree);
    if (!i.c.IsEmpty())
    {
        i.c.Last();
        return i.c.FieldByName("EndNr")->AsLargeInt() == CarneteTable->Fields(fEndNr)->AsLargeInt();
    }
    // An existing book with no free numbers may still be extended, but its intervals then need the
    // rebuild that the validation announces.
    if (CarneteTable->NetState() == dsNetEdit)
        NeedRefacereCarnete = true;
    return true;
}

int64_t TCarneteDB::CountFreeNr()
{
    Intervale i(DocFree);
    int64_t n = 0;
    // Both ends of an interval are free numbers, hence the + 1: 101 to 120 and 150 to 199 give 20
    // + 50 = 70.
    for (i.c.First(); !i.c.Eof(); i.c.Next())
        n += i.c.FieldByName("EndNr")->AsLargeInt() - i.c.FieldByName("StartNr")->AsLargeInt() + 1;
    return n;
}

void TCarneteDB::CarneteTableNewRecord(TDataSet *d)
{
    // A new book is active from the start, so the uniqueness checks of the validation apply to its
    // first save.
    d->Fields(fInactiv)->SetAsInteger(0);
    d->Fields(fSubunitatea)->SetAsLargeInt(g_SubunitateDoc);
}

String DenumireMacheta(int64_t Macheta)
{
    // Codes up to 1000 are looked up in TMP_MACHETE, from 1001 on in QLVADMIN.MAKETEPROPRII, each
    // with its own key and name columns.
    String den = Macheta < 1001 ? GetDenumire(Macheta, "CODMACHETA", "NUMEEXT", "TMP_MACHETE")
                                : GetDenumire(Macheta, "IDDOCUMENT", "CAPTION", "QLVADMIN.MAKETEPROPRII");
    if (Macheta == 1)
        den += " (autofacturare)";
    return den;
}

void TCarneteDB::CarneteTableAfterNetAppend(TObject *)
{
    if (MachetaImplicita == 0)
        return;
    // Append fires the detail's OnNewRecord, which writes the book's code into column 1; only the
    // template's code and name are left to fill in here.
    DocLink->Append();
    DocLink->Fields(2)->SetAsLargeInt(MachetaImplicita);
    DocLink->Fields(3)->SetAsString(DenumireMacheta(MachetaImplicita));
    DocLink->Post();
}

// Stops at the first failure, so the user sees one message at a time. It is not only a check: it
// also fills in the current number when that is missing.
bool TCarneteDB::DateValide()
{
    TQlvDBMasterTable *t = CarneteTable;
    if (!TestAsInteger(t->Fields(fStartNr), 0, "Introdu primul numar din carnet !", nullptr) ||
        !TestAsInteger(t->Fields(fEndNr), 0, "Introdu ultimul numar din carnet !", nullptr) ||
        !TestAsString(t->Fields(fSerie), String(), "Introdu serie carnet !", nullptr) ||
        !TestAsString(t->Fields(fSimbol), String(), "Introdu simbol carnet !", nullptr))
        return false;
    // Equal limits are refused as well, so a book holds at least two numbers.
    if (t->Fields(fEndNr)->AsLargeInt() <= t->Fields(fStartNr)->AsLargeInt())
    {
        Eroare("Numarul de sfarsit trebuie sa fie mai mare decat cel de start");
        return false;
    }
    // Only a null current number is replaced, so a later save does not send a book in use back to
    // its first number.
    if (t->Fields(fNrCurent)->IsNull())
        t->Fields(fNrCurent)->SetAsLargeInt(t->Fields(fStartNr)->AsLargeInt());
    if (t->Fields(fDedicat)->AsInteger() == 1 && DocUsers->IsEmpty())
    {
        Eroare("Lista de utilizatori  e goala!");
        return false;
    }
    return true;
}

// Counts the other books linked to the template that meet Conditie. The condition is pasted into
// the statement as SQL text, so it must use the alias C, be built from literals and integers as
// both callers do, and bracket any OR of its own, since it is joined with AND.
int64_t TCarneteDB::AlteCarnete(int64_t Macheta, const String &Conditie, const String &Serie)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(ModuleConn(this));
    q.SetSQLText("SELECT COUNT(*) FROM <OWNER>.DOCCARNETE C WHERE C.CODCARNET <> :cod AND " + Conditie +
                 " AND EXISTS (SELECT 1 FROM <OWNER>.DOCLINK L WHERE L.CODCARNET = C.CODCARNET AND L.CODMACHETA = "
                 ":macheta)" +
                 (Serie.isEmpty() ? String() : String(" AND UPPER(C.SERIE) = UPPER(:serie)")));
    q.ParamByName("cod").SetAsLargeInt(CarneteTable->Fields(fCod)->AsLargeInt());
    q.ParamByName("macheta").SetAsLargeInt(Macheta);
    // With an empty series the statement has no :serie parameter, so it must not be looked up.
    if (!Serie.isEmpty())
        q.ParamByName("serie").SetAsString(Serie);
    q.Open();
    return q.Fields(0)->AsLargeInt();
}

void TCarneteDB::CarneteTableValidatePost(TObject *, bool &CanPost)
{
    TQlvDBMasterTable *t = CarneteTable;
    CanPost = DateValide();
    if (!CanPost)
        return;
    // This is a notice and does not block the save. Both flags are cleared so that it is not
    // repeated at the next post.
    if (EndNrModificat && NeedRefacereCarnete)
    {
        Eroare("Pentru coerenta numerelor libere din acest carnet se impune lansarea procedurii de REFACERE CARNETE");
        EndNrModificat = false;
        NeedRefacereCarnete = false;
    }
    const bool activ = t->Fields(fInactiv)->AsInteger() == 0;
    // The links are walked on a clone, which leaves the current row of DocLink where the user had
    // it.
    TMemTable link;
    link.CloneCursor(*DocLink, true);
    if (activ && t->Fields(fComenziOnline)->AsInteger() == 1)
    {
        const String sub = IntToStr(g_Subunitate(ModuleConn(this)));
        // For each linked template, one active online book per subunit is allowed. The first
        // conflict refuses the post and ends the validation, so the series check below is not
        // reached.
        for (link.First(); !link.Eof(); link.Next())
            if (AlteCarnete(link.Fields(2)->AsLargeInt(),
                            "COALESCE(C.COMENZIONLINE, 0) = 1 AND COALESCE(C.INACTIV, 0) = 0 AND "
                            "COALESCE(C.SUBUNITATEA, 1) = " + sub,
                            String()) > 0)
            {
                Eroare("``Exista deja un carnet activ pentru aplicatii online pentru ##" + link.Fields(3)->AsString());
                CanPost = false;
                return;
            }
    }
    TKConst *k = NVLKConst(nullptr);
    const int64_t serUnica = k ? k->AsInteger("DocSerUnica") : 0;
    // The series is trimmed here and compared in upper case on the server, so " ab " matches a
    // stored "AB".
    const String serie = Trim(t->Fields(fSerie)->AsString());
    // DocSerUnica decides how strict the series check is: 1 only warns, 3 warns and refuses, other
    // values skip it. The loop does not stop at a conflict, so every template concerned gets its
    // message.
    if ((serUnica == 1 || serUnica == 3) && !serie.isEmpty() && activ)
        for (link.First(); !link.Eof(); link.Next())
            if (AlteCarnete(link.Fields(2)->AsLargeInt(), "COALESCE(C.INACTIV, 0) = 0", serie) > 0)
            {
                Eroare("``Exista deja un carnet activ cu aceasta serie pentru ##" + link.Fields(3)->AsString());
                if (serUnica == 3)
                    CanPost = false;
            }
}

// Carries the book's new limits over to its free intervals. Abort raises an exception, so a
// refused limit leaves this method before the free count is updated.
void TCarneteDB::CarneteTableBeforeNetPost(TObject *)
{
    TQlvDBMasterTable *t = CarneteTable;
    const int64_t start = t->Fields(fStartNr)->AsLargeInt(), sfarsit = t->Fields(fEndNr)->AsLargeInt();
    Intervale i(DocFree);
    if (!i.c.IsEmpty())
    {
        i.c.Last();
        // The last number may not fall below the start of the last free interval. With 101 to 120
        // and 150 to 199 free, an end of 140 is refused, while 160 shortens the last interval to
        // 150 to 160.
        if (sfarsit < i.c.FieldByName("StartNr")->AsLargeInt())
        {
            Eroare("Numarul de sfarsit este prea mic");
            Abort();
        }
        if (CanEditEndNr)
        {
            i.c.Edit();
            i.c.FieldByName("EndNr")->SetAsLargeInt(sfarsit);
            i.c.Post();
        }
        i.c.First();
        // The same rule from the other side: with 101 to 120 as the first free interval, a start
        // of 121 is refused. When there is a single interval, its end may just have been changed
        // above, so the start is compared with the new end.
        if (start > i.c.FieldByName("EndNr")->AsLargeInt())
        {
            Eroare("Numarul de inceput este prea mare");
            Abort();
        }
        if (CanEditStartNr)
        {
            i.c.Edit();
            i.c.FieldByName("StartNr")->SetAsLargeInt(start);
            i.c.Post();
        }
    }
    else if (CanEditStartNr && CanEditEndNr)
    {
        // Without any free interval, one covering the whole book is created, but only if both
        // limits are editable: a new book 1 to 50 gets 1 to 50. Otherwise a used-up book would get
        // all its numbers back.
        DocFree->Append();
        DocFree->FieldByName("StartNr")->SetAsLargeInt(start);
        DocFree->FieldByName("EndNr")->SetAsLargeInt(sfarsit);
        DocFree->Post();
    }
    // Has to come after the intervals are adjusted, because the count is taken from them; the
    // delete check relies on the stored value.
    t->Fields(fFreeNr)->SetAsLargeInt(CountFreeNr());
}

void TCarneteDB::CarneteTableAfterNetPost(TObject *)
{
    ResetTextFromServer("DOCCARNETE", CarneteTable->Fields(fCod)->AsLargeInt());
}

// A book can be deleted only while all its numbers are free. For 100 to 199 the total is 100, so a
// free count of 99 already refuses.
void TCarneteDB::CarneteTableBeforeNetDelete(TObject *)
{
    TDataSet *d = CarneteTable->CurrentViewDataset();
    // The row shown in the view is preferred; the working table serves when the view is closed,
    // empty or has no ENDNR column.
    if (!d || !d->Active() || d->IsEmpty() || !d->FindField("ENDNR"))
        d = CarneteTable;
    const int64_t total = d->FieldByName("ENDNR")->AsLargeInt() - d->FieldByName("STARTNR")->AsLargeInt() + 1;
    if (total > d->FieldByName("FREENR")->AsLargeInt())
    {
        Eroare("Nu poti sterge ! ## Au fost folosite numere din acest carnet.");
        Abort();
    }
}

void TCarneteDB::ViewMareCustomizeSqlText(TObject *)
{
    const int64_t sub = g_Subunitate(ModuleConn(this));
    String s = "SELECT * FROM  <OWNER>.DOCCARNETE \nWHERE \n";
    // Subunit 1 sees all the books. Another one, say 3, sees its own and those marked ALLSUBUNIT;
    // a book with a null subunit counts as belonging to 1.
    s += sub == 1 ? String(" 1 = 1") : " COALESCE(SUBUNITATEA, 1) = " + IntToStr(sub);
    s += " OR COALESCE(ALLSUBUNIT, 0) = 1";
    ViewMare->SQL()->SetText(s);
}

// Builds the query of the lookup from MachetaImplicita and SubunitateAnalizata. Outside creation
// it first gives the template to the server; a failure there is only traced, and the query text is
// still set.
void TCarneteDB::ViewMicCustomizeSqlText(TObject *Sender)
{
    // the server views keep the books of the session's template (not yet at creation: no session then)
    const bool laCreare = Sender == this;
    if (!laCreare)
        try
        {
            TQlvDBStoredProc sp(nullptr);
            sp.SetSqlConnection(ModuleConn(this));
            sp.SetProcName("PKG_CARNETEDOC.SETMACHETA");
            sp.Params()[0].SetAsLargeInt(MachetaImplicita);
            sp.ExecProc();
        }
        catch (Exception &)
        {
            qlvdata::TraceIgnoredError("PKG_CARNETEDOC.SETMACHETA");
        }
    TKConst *k = laCreare ? nullptr : NVLKConst(nullptr);
    // Template 61 always takes the _0 view, 34 only while CarnetContrCli is not 1. At creation the
    // constants are not read, so 34 takes the _0 view then.
    const bool zero =
        MachetaImplicita == 61 || (MachetaImplicita == 34 && !(k && k->AsInteger("CarnetContrCli") == 1));
    String s = zero ? "SELECT * FROM <OWNER>.V_CARNETEMACHETA_0 WHERE COALESCE(INACTIV, 0) = 0"
                    : "SELECT * FROM <OWNER>.V_CARNETEMACHETA WHERE COALESCE(INACTIV, 0) = 0";
    // For subunit 3 the _0 view also keeps the books of subunit 0. The brackets are needed there:
    // without them the OR would let inactive books of subunit 0 through.
    if (SubunitateAnalizata > 1)
        s += zero ? " AND (SUBUNITATEA = " + IntToStr(int64_t(SubunitateAnalizata)) + " OR SUBUNITATEA = 0)"
                  : " AND SUBUNITATEA = " + IntToStr(int64_t(SubunitateAnalizata));
    ViewMic->SQL()->SetText(s);
}

// Tip completes the procedure name, so it must be a suffix that exists in the package. Unlike the
// SETMACHETA call, an error is not caught here and reaches the caller.
void SetCarnetOnServer(int64_t CodCarnet, const String &Tip)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(NVLConnection(nullptr));
    sp.SetProcName("PKG_CARNETEDOC.SETCARNET" + Tip);
    sp.Params()[0].SetAsLargeInt(CodCarnet);
    sp.ExecProc();
}
