// Mail and SMS destinations, the firm's mail servers, the prepared-by and package variables of documents, number
// books, attachment counts and the colouring rules of grid rows.
#include "session/ConstGlobals.h"

#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/text/Texte.h"
#include "framework/text/Texte1.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvProgres.h"
#include "lists/Lista.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "session/cContCon.h"

#include <memory>

namespace
{
// Gathers the people a document can be sent to, loads the mail servers, runs small document
// procedures and paints grid rows by their state. IncarcaAdreseEmailSMS fills the global
// g_ListaMailuri_SMS, whose entries own their tInfoAgenda records, and GetEmailuriFromLista later
// joins the addresses found there, so the load has to come first. GetServMail rebuilds the global
// dsServMail, which GetCodServer turns into a pick list and then frees. Queries run over the main
// connection unless a mail-server function is handed another one. The colour functions leave the
// canvas alone when their condition is not met.
TQlvSQLConnection *Main()
{
    return Qlv32_MainSQLConnection;
}

// Gives bare digits with at most a minus sign, so the codes go into SQL text without quotes.
String Cod(int64_t v)
{
    return IntToStr(v);
}

// The pair "\r\n" must be replaced first: "a\r\nb" becomes "a;b", while handling "\r" and "\n"
// singly from the start would give "a;;b".
String LiniiInPunctVirgula(const String &s)
{
    return ReplaceStr(ReplaceStr(ReplaceStr(s, "\r\n", ";"), "\r", ";"), "\n", ";");
}

// The cast is unchecked: i must lie below Count(), and each object in the list must be a
// tInfoAgenda.
tInfoAgenda *Destinatie(int i)
{
    return static_cast<tInfoAgenda *>(g_ListaMailuri_SMS->Objects(i));
}
} // namespace

// ---- destinations ----

String SqlAdreseEmailSMS(int64_t agenda, int64_t Part, int64_t Contact, int64_t Pers, int64_t Subunit, int64_t Gest)
{
    // The same cast follows each Nume expression, so that the branches of the union deliver one
    // text type whatever the lengths of the joined names.
    const String cast = SQL_Cast_AsVarchar();
    // With an agenda code, only the row of that code ranks 1 and the partner's other rows rank 2.
    // Without one, the partner's rows all rank 1.
    const String implicitAgenda = agenda > 0 ? "2" : "1";
    // The contact becomes the first choice only when neither partner nor agenda is given: Part 0
    // and agenda 0 give rank 1, Part 12 and agenda 0 give rank 2.
    const String implicitContact = Part + agenda != 0 ? "2" : "1";
    const String U = " Union all ";
    // Lower Implicit means a better default and comes first. The outer filter drops rows that have
    // neither an e-mail nor a telephone. Because distinct also compares Implicit, the same person
    // can come back under two ranks; IncarcaAdreseEmailSMS merges those.
    return "select distinct Implicit, Nume, eMail, Telefon from("
           // partner agenda
           "SELECT CASE WHEN A.CODAGENDA = " +
           Cod(agenda) + " THEN 1 ELSE " + implicitAgenda + " END Implicit, ('Part: ' || P.DEN_PART)" + cast +
           " Nume, A.EMAIL eMail, A.TELEFON Telefon FROM <owner>.NAGENDA A JOIN <owner>.NPART P ON P.CODPART = "
           "A.CODPART WHERE A.CODAGENDA = " +
           Cod(agenda) + " OR A.CODPART = " + Cod(Part) + U +
           // partner contacts
           "SELECT 2 Implicit, ('Contact: ' || PC.NUME || ' ' || PC.PRENUME)" + cast +
           " Nume, PC.EMAIL eMail, PC.TELEFON Telefon FROM <owner>.NPERSCONTACT PC JOIN <owner>.NPART P ON "
           "P.CODPART = PC.CODPART WHERE PC.CODPART = " +
           Cod(Part) + U +
           // the contact
           "SELECT " + implicitContact + " Implicit, ('Contact: ' || PC.NUME || ' ' || PC.PRENUME)" + cast +
           " Nume, PC.EMAIL eMail, PC.TELEFON Telefon FROM <owner>.NPERSCONTACT PC WHERE PC.CODPERSC = " +
           Cod(Contact) + U +
           // subunit
           "SELECT 2 Implicit, ('Subunit: ' || S.DEN_SUBUNIT)" + cast +
           " Nume, A.EMAIL eMail, A.TELEFON Telefon FROM <owner>.NAGENDA A JOIN <owner>.NSUBUNIT S ON S.CODSUBUNIT "
           "= A.CODSUBUNIT WHERE A.CODSUBUNIT = " +
           Cod(Subunit) + U +
           // warehouse
           "SELECT 3 Implicit, ('Gest: ' || G.DEN_GEST)" + cast +
           " Nume, A.EMAIL eMail, A.TELEFON Telefon FROM <owner>.NAGENDA A JOIN <owner>.NGEST G ON G.CODGEST = "
           "A.CODGEST WHERE A.CODGEST = " +
           Cod(Gest) + U +
           // agent
           "SELECT 3 Implicit, ('Agent: ' || N.NUME || ' ' || N.PRENUME)" + cast +
           " Nume, A.EMAIL eMail, A.TELEFON Telefon FROM <owner>.NPERS N JOIN <owner>.NAGENDA A ON A.CODPERS = "
           "N.CODPERS WHERE N.CODPERS = " +
           Cod(Pers) + ") a_pg where Coalesce(email,'?') <> '?' or (Coalesce(Telefon,'?') <> '?') order by Implicit";
}

// Deletes the records before emptying the list, since Clear would drop the last pointers to them.
// The list object itself stays for the next load.
void Clear_g_ListaMailuri_SMS()
{
    if (!g_ListaMailuri_SMS)
        return;
    for (int i = 0; i < g_ListaMailuri_SMS->Count(); ++i)
        delete Destinatie(i);
    g_ListaMailuri_SMS->Clear();
}

// A non-empty aSql replaces the standard query, and the codes are then ignored; it must still
// return the columns Implicit, Nume, eMail and Telefon. The old entries go before the query runs,
// so a failing query leaves an empty list, not the former one.
void IncarcaAdreseEmailSMS(int64_t agenda, int64_t Part, int64_t Contact, int64_t Pers, int64_t Subunit, int64_t Gest,
                           const String &aSql)
{
    if (!g_ListaMailuri_SMS)
        g_ListaMailuri_SMS = new TStringList();
    Clear_g_ListaMailuri_SMS();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Main());
    q.SetSQLText(aSql.isEmpty() ? SqlAdreseEmailSMS(agenda, Part, Contact, Pers, Subunit, Gest) : aSql);
    q.Open();
    for (; !q.Eof(); q.Next())
    {
        const int64_t impl = q.FieldByName("Implicit")->AsLargeInt();
        // Name and telephone are trimmed to their stored form before the comparison below, so two
        // rows that differ only beyond the cut count as equal.
        const String nume = Copy(Trim(q.FieldByName("Nume")->AsString()), 1, 200);
        // Commas and line breaks both become semicolons, leaving one separator to handle: "a,b" is
        // stored as "a;b".
        const String email = ReplaceStr(LiniiInPunctVirgula(q.FieldByName("eMail")->AsString()), ",", ";");
        const String tel = Copy(ReplaceStr(q.FieldByName("Telefon")->AsString(), ",", ";"), 1, 50);
        bool dejaInLista = false;
        for (int i = 0; i < g_ListaMailuri_SMS->Count() && !dejaInLista; ++i)
        {
            tInfoAgenda *d = Destinatie(i);
            // A row is a duplicate when name and telephone match and its address text occurs
            // inside the stored one. With "a;b" stored, an incoming "b" is absorbed; with "b"
            // stored, an incoming "a;b" becomes an entry of its own.
            if (d->Nume == nume && d->Telefon == tel && ContainsStr(d->email, email))
            {
                // The best rank survives. The standard query already sorts by Implicit, so this
                // matters for a caller's SQL that returns rows in another order.
                d->implicit = std::min(d->implicit, impl);
                dejaInLista = true;
            }
        }
        if (dejaInLista)
            continue;
        auto *d = new tInfoAgenda;
        d->implicit = impl;
        d->Nume = nume;
        d->email = email;
        d->Telefon = tel;
        // From here the list holds the only pointer to the record, and Clear_g_ListaMailuri_SMS
        // deletes it.
        g_ListaMailuri_SMS->AddObject(nume, d);
    }
}

// Joins the addresses so that each entry ends in exactly the separator the next one needs: "a;b"
// and "c;" give "a;b;c;". A list not yet created gives an empty string.
String GetEmailuriFromLista()
{
    String s;
    if (!g_ListaMailuri_SMS)
        return s;
    for (int i = 0; i < g_ListaMailuri_SMS->Count(); ++i)
    {
        const String e = LiniiInPunctVirgula(Destinatie(i)->email);
        if (Trim(e).isEmpty())
            continue; // a telephone-only destination adds no empty address
        s += e;
        if (!EndsStr(";", s))
            s += ";";
    }
    return s;
}

// ---- mail servers ----

void FreeServMail()
{
    // Deleting null does nothing and the pointer is reset afterwards, so this may be called at any
    // time, also twice in a row.
    delete dsServMail;
    dsServMail = nullptr;
}

// Copies the result into a memory table, which outlives the query object used to read it. Each
// call deletes the earlier table, so pointers to it taken before the call are no longer valid. The
// caller releases the new one with FreeServMail.
void GetServMail(TQlvSQLConnection *Conn)
{
    FreeServMail();
    auto *t = new TMemTable(nullptr);
    // The global takes the table before the query runs; if the query throws, the next FreeServMail
    // still finds and deletes it.
    dsServMail = t;
    TQlvSQLConnection *c = Conn ? Conn : Main();
    // PostgreSQL gets the rows from a direct query, where implicit is 1 for the server named in
    // the firm's record and 0 for the others. Otherwise a stored procedure returns them as a
    // result set.
    if (Quelvar_POSTGRES)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(c);
        q.SetSQLText("SELECT S.CODSERVMAIL codservmail, S.DENUMIRE, S.SERVERMAIL, S.PORTMAIL, S.DOMENIUMAIL,"
                     " CASE WHEN S.CODSERVMAIL = F.CODSERVER THEN 1 ELSE 0 END implicit,"
                     " (SELECT X.quelvar_result FROM QLVADMIN.pkg_userfirme_GetID1(NULL, 0, S.CODSERVMAIL,"
                     " CAST(:utilizator AS varchar)) X) ID"
                     " FROM QLVADMIN.FIRMA F, QLVADMIN.SERVMAIL S WHERE F.CODFIRMA = " +
                     Cod(g_FirmaCurenta(c)) + " ORDER BY S.CODSERVMAIL");
        q.ParamByName("utilizator").SetAsString(g_sUser(c));
        q.Open();
        t->SetData(q);
    }
    else
    {
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(c);
        sp.SetProcName("QLVADMIN.PKG_USERFIRME.GETSERVMAIL");
        sp.Prepare();
        // The inputs start at index 1; position 0 is not filled in here.
        sp.Params()[1].SetAsLargeInt(g_FirmaCurenta(c));
        sp.Params()[2].SetAsString(g_sUser(c));
        sp.Open();
        t->SetData(sp);
    }
    t->First();
}

// Returns 0 when the user cancels, so 0 cannot stand for a chosen server. As a side effect
// dsServMail is null afterwards, even if the caller had loaded it earlier.
int64_t GetCodServer(TQlvSQLConnection *Conn, TObject *Ctrl)
{
    GetServMail(Conn);
    if (!dsServMail)
        return 0;
    TQlvListDlg dlg(nullptr);
    dlg.SetSorted(true);
    dlg.UseColors = false;
    for (dsServMail->First(); !dsServMail->Eof(); dsServMail->Next())
    {
        auto *item = new TQlvDBListDlgItem;
        item->Display = dsServMail->FieldByName("DENUMIRE")->AsString();
        item->Cod = dsServMail->FieldByName("codservmail")->AsLargeInt();
        dlg.Add(item);
    }
    // The items already carry the name and code, so the table can go before the dialog opens.
    FreeServMail();
    // A Ctrl that is null or not a TControl reaches the dialog as null.
    const int ales = dlg.Execute(dynamic_cast<TControl *>(Ctrl), 0, 0);
    if (ales < 0 || ales >= dlg.GetCount())
        return 0;
    // The dialog sorts its items, so the chosen index does not follow the order of the rows read;
    // the code must come from the item itself.
    return static_cast<TQlvDBListDlgItem *>(dlg.GetItem(ales))->Cod;
}

// ---- document services ----

void SetCreatorDoc(int64_t aCreatorID, TQlvLista *aLista)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Main());
    q.SetSQLText("SELECT n.nume,n.prenume,n.cnp FROM npers n WHERE n.Logonname = " + Cod(aCreatorID));
    q.Open();
    if (!aLista)
        return;
    const String nedefinit = "...nedefinit...";
    // When no person matches, the three parameters are still added with the placeholder text, so a
    // document that refers to them finds a value.
    const bool gasit = !q.Eof();
    aLista->AddParam("Intocmit nume ", gasit ? q.FieldByName("NUME")->AsString() : nedefinit);
    aLista->AddParam("Intocmit prenume", gasit ? q.FieldByName("PRENUME")->AsString() : nedefinit);
    aLista->AddParam("Intocmit CNP", gasit ? q.FieldByName("CNP")->AsString() : nedefinit);
}

void SetVarForDocumente(int64_t CodDoc, int32_t TipDoc)
{
    TQlvSQLConnection *c = Main();
    // Type 54 takes the task schema when KConst exists; the other types take the administrator
    // schema. Both are prefixes ending in a dot.
    const String prefix = TipDoc == 54 && KConst ? KConst->SkemaTaskuri(false) : c->Admin() + ".";
    // The procedure wants the schema name alone, so the closing dot is cut: "ABC." becomes "ABC".
    const String skema = Copy(prefix, 1, int(prefix.size()) - 1);
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(c);
    sp.SetProcName("PKG_DOCUMENTE.SET_VARIABILE");
    sp.Params()[0].SetAsLargeInt(CodDoc);
    sp.Params()[1].SetAsLargeInt(TipDoc);
    sp.Params()[2].SetAsString(skema);
    sp.ExecProc();
}

void GenereazaCarnete(int32_t aCodSubunit)
{
    InitProgress(nullptr, nullptr, nullptr,
                 Ml1 && Ml1->mlGenerareCarneteDocumente ? Ml1->mlGenerareCarneteDocumente->Text() : String(), false);
    const TCursor cursor = Screen->Cursor();
    Screen->SetCursor(crHourGlass);
    // The destructor puts the cursor back and closes the progress window on every way out,
    // exceptions included. It runs at the end of the function, after the closing message has been
    // answered.
    struct Restore
    {
        TCursor c;
        ~Restore()
        {
            Screen->SetCursor(c);
            CloseProgress();
        }
    } restore{cursor};
    TQlvSQLConnection *c = Main();
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(c);
    sp.SetProcName("PKG_NOMSUBUNIT.GENEREAZACARNETE");
    // Index 1 is the input; index 0 is read back after the call as the number shown to the user.
    sp.Params()[1].SetAsLargeInt(aCodSubunit);
    sp.ExecProc();
    // Commits whatever transaction is open on the main connection, including work begun there
    // before this call.
    if (c->InTransaction())
        c->Commit();
    const String n = sp.Params()[0].AsString();
    // The text needs one %s for the number; without a translation the message is just the number.
    const String t = Ml && Ml->mlAuFostGenerateSCarnete ? Ml->mlAuFostGenerateSCarnete->Text() : String("%s");
    MultiLangMsgDlg(Format(t, {n}), String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
}

// Tabla enters the SQL as it stands, so it must name a table that has the columns CODDOC and
// TIPDOC.
int32_t Count_TipDocCodDoc(const String &Tabla, int64_t tipdoc, int64_t coddoc)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Main());
    q.SetSQLText("SELECT COUNT(*) FROM " + Tabla + " WHERE CODDOC = " + Cod(coddoc) + " AND TIPDOC = " + Cod(tipdoc));
    q.Open();
    return q.Eof() ? 0 : int32_t(q.Fields(0)->AsLargeInt());
}

int32_t NrDocAtasate(int64_t tipdoc, int64_t coddoc)
{
    // The count comes before the globals are touched: if the query throws, the remembered type,
    // code and number still belong together.
    const int32_t n = Count_TipDocCodDoc("DOCUMENTE", tipdoc, coddoc);
    DocATASATE_LastTipDoc = tipdoc;
    DocATASATE_LastCodDoc = coddoc;
    DocATASATE_NrDocumente = n;
    return n;
}

int64_t GetBancaProdV()
{
    if (!KConst)
        return 0;
    const int64_t b = KConst->AsInteger("BancaProdV");
    // A BancaProdV of zero or less falls back to BancaSitV: 3 and 7 give 3, while 0 and 7 give 7.
    return b > 0 ? b : KConst->AsInteger("BancaSitV");
}

// ---- row colours ----

void SetRestrictColors(TCanvas *Canvas, bool Restrict)
{
    if (!Canvas || !Restrict)
        return;
    Canvas->Brush()->SetColor(RGB(252, 133, 133));
    Canvas->Font()->SetColor(clBlack);
}

// Sets the same brush and font as SetRestrictColors, so when a row meets both conditions the
// function called last decides its look.
void SetBlocatColors(TCanvas *Canvas, bool Bloc)
{
    if (!Canvas || !Bloc)
        return;
    Canvas->Brush()->SetColor(RGB(255, 0, 0));
    Canvas->Font()->SetColor(clWhite);
}

// Gives -1 for a date that is today or past, otherwise the number of full 30-day steps ahead,
// capped at 6. With 45 days left the result is 1, with 400 days 13 is cut to 6. TG_Color therefore
// needs entries 0 to 6.
int TGColorIndex(double aTG, double Azi)
{
    if (aTG <= Azi)
        return -1;
    const int64_t zile = Round(aTG - Azi);
    return int(std::min<int64_t>(zile / 30, 6));
}

void SetTGColors(TCanvas *Canvas, double aTG)
{
    // Zero stands for a row without a date, which keeps its normal colours.
    if (!Canvas || aTG == 0)
        return;
    const int i = TGColorIndex(aTG, double(Date()));
    if (i < 0)
    {
        Canvas->Brush()->SetColor(clBlack);
        Canvas->Font()->SetColor(clWhite);
        return;
    }
    Canvas->Brush()->SetColor(RGB(TG_Color[i].R, TG_Color[i].G, TG_Color[i].B));
    // From index 4 on, that is from 120 days ahead, the text turns black; nearer dates get white
    // text.
    Canvas->Font()->SetColor(i >= 4 ? clBlack : clWhite);
}
