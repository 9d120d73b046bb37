// The printed quality certificates of a document's goods and of one certificate.
#include "documents/printlists/ListCertif.h"

#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "framework/utils/QlvListeDoc.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/ListaColumns.h"
#include "printing/MPrintDialog.h"

#include "platform/db/Fields.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"

#include <functional>
#include <initializer_list>
#include <memory>

namespace
{
// One row describes a list column once for both layouts, so a column's name, type and length
// cannot differ between the goods lists and the print of one certificate.
struct TColoana
{
    const char *Nume, *Titlu;
    TFieldType Tip;
    // Given only for the text columns; the timestamp and ftBCD rows of the table carry 0 here.
    int32_t Lungime;
    bool InCertificat; // declared by the print of one certificate too
};

// Coloanele walks this table from top to bottom, so the row order is the order in which the fields
// are added. The goods lists take all 15 rows. The print of one certificate takes the 9 marked
// true, so PRODUCATOR follows OBS there, with the quantity and date rows between them left out.
const TColoana Coloane[] = {
    {"CERTIFICAT", "Certificat", ftString, 100, true},
    {"DATAPRIMIRE", "Certif. Data primire", ftTimeStamp, 0, true},
    {"PARTENER", "Certif. Partener", ftString, 200, true},
    {"ARTICOL", "Articol", ftString, 200, true},
    {"SERIE", "Serie", ftString, 75, true},
    {"TARA", "Certif. Tara", ftString, 30, true},
    {"PROVENIENTA", "Certif. Provenienta", ftString, 250, true},
    {"OBS", "Certif. Obs", ftString, 250, true},
    {"UM", "UM", ftString, 100, false},
    {"CANT", "Cantitate", ftBCD, 0, false},
    {"EXPIRARE", "Data expirare", ftTimeStamp, 0, false},
    {"LUNAEXP", "Luna expirare", ftBCD, 0, false},
    {"ANEXP", "An expirare", ftBCD, 0, false},
    {"DATAPROD", "Data productie", ftTimeStamp, 0, false},
    {"PRODUCATOR", "Producator", ftString, 250, true},
};

const char *const EroareParametri = "Eroare !!! # Nu toti parametri au fost preluati";
// Shown for the preparer's name and personal code when Intocmit cannot supply them; the other
// header groups fall back to empty text instead.
const char *const Nedefinit = "...nedefinit...";

// Adds the fields to L. It must run before InitforDoc, which receives the same list in Structura.
void Coloanele(TQlvLista &L, bool Certificat)
{
    for (const TColoana &c : Coloane)
    {
        if (Certificat && !c.InCertificat)
            continue;
        // The String conversion makes this a comparison of text; two plain character pointers
        // would compare addresses. Only OBS changes its title, and only in the print of one
        // certificate.
        const char *titlu = Certificat && String(c.Nume) == "OBS" ? "Certif. observatii" : c.Titlu;
        L.AddField(c.Nume, titlu, c.Tip, c.Lungime, {ctStandard});
    }
}

// Adds each name with an empty value instead of leaving it out, so the parameter is still declared
// on the list when its query gave nothing.
void Goleste(TQlvLista &L, std::initializer_list<const char *> Nume)
{
    for (const char *n : Nume)
        L.AddParam(n, String());
}

String Text(TQlvDBSQLTable &q, const char *Camp)
{
    return q.FieldByName(Camp)->AsString();
}

// The zero goes through the same "0.00" format as the computed amounts, so the fixed values look
// like them in print.
String Zero()
{
    return FormatFloat("0.00", 0);
}

// Returns an SQL expression, not an address: callers splice it into their SELECT and name it
// ADRESA themselves. A is the table alias in the caller's query, so "NAG" gives "NAG.SECTOR,
// NAG.STRADA, ..." down to "NAG.CODPOSTAL". The alias must be the one under which that query joins
// NAGENDA.
String Adresa(const char *A)
{
    const String a = String::fromLatin1(A);
    return SQL_GetAdresa(a + ".SECTOR, " + a + ".STRADA, " + a + ".NR1, " + a + ".NR2, " + a + ".BLOC, " + a +
                         ".SCARA, " + a + ".ETAJ, " + a + ".APART, " + a + ".CODPOSTAL");
}

// Opens Sql and hands its first row to Completeaza; false when there was none. Errors reach the caller.
bool PrimulRand(const String &Sql, const std::function<void(TQlvDBSQLTable &)> &Completeaza)
{
    // The query lives only for this call. Completeaza has to take its values out of q while it
    // runs; nothing may keep a reference to q or its fields afterwards.
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(Sql);
    q.Open();
    // Only a result without rows gives false. An aggregate without GROUP BY returns one row even
    // when nothing matched, so for such a query the caller has to look at the values, not at this
    // result.
    if (q.Eof())
        return false;
    // Further rows are ignored. Where a query can return several, as the DISTINCT ones can for a
    // batch, the first one delivered supplies the header.
    Completeaza(q);
    return true;
}

// A header group of the delivery lists: its parameters from the first row; no row or an error empties Nume
void Grup(TQlvLista &L, const char *Cine, const String &Sql, std::initializer_list<const char *> Nume,
          const std::function<void(TQlvDBSQLTable &)> &Completeaza)
{
    // One failed header group must not stop the print, so the error is traced and ends here. An
    // exception thrown halfway through Completeaza lands here too, and then every name of the
    // group is added again as empty, including those already filled.
    try
    {
        if (!PrimulRand(Sql, Completeaza))
            Goleste(L, Nume);
    }
    catch (...)
    {
        qlvdata::TraceIgnoredError(String("ListCertif: ") + Cine);
        Goleste(L, Nume);
    }
}

// A builder of the receipt list: no row empties its list and succeeds; an error empties it and fails
bool Constructor(TQlvLista &L, const String &Sql, std::initializer_list<const char *> Nume,
                 const std::function<void(TQlvDBSQLTable &)> &Completeaza)
{
    // Differs from Grup in handing the outcome back, so that AdaugaParametri of the receipt list
    // can tell the user about a failure.
    try
    {
        if (!PrimulRand(Sql, Completeaza))
            Goleste(L, Nume);
        // True covers both a row found and no row at all. A caller that needs the difference must
        // note it inside Completeaza, as AdaugaParametriLaIntrariFurnizoriPlus does with gasit.
        return true;
    }
    catch (...)
    {
        qlvdata::TraceIgnoredError("ListCertif: parametrii receptiei");
        Goleste(L, Nume);
        return false;
    }
}

// Who prepared the document(s) of From (an aliased FROM ... WHERE text): the person whose logon is their USERID
void Intocmit(TQlvLista &L, const String &From)
{
    try
    {
        // From must alias the persons table as n, because the selected columns are written on n.
        // The callers reach it by LEFT JOIN, so a document whose USERID matches no logon still
        // gives a row, with null names; the placeholder branch is for no document row at all.
        if (!PrimulRand("SELECT DISTINCT n.NUME, n.PRENUME, n.CNP " + From,
                        [&](TQlvDBSQLTable &q)
                        {
                            L.AddParam("Intocmit nume ", Text(q, "NUME"));
                            L.AddParam("Intocmit prenume", Text(q, "PRENUME"));
                            L.AddParam("Intocmit CNP", Text(q, "CNP"));
                        }))
        {
            L.AddParam("Intocmit nume ", Nedefinit);
            L.AddParam("Intocmit prenume", Nedefinit);
            L.AddParam("Intocmit CNP", Nedefinit);
        }
    }
    catch (...)
    {
        qlvdata::TraceIgnoredError("ListCertif: intocmit");
        L.AddParam("INTOCMIT NUME", Nedefinit);
        L.AddParam("INTOCMIT PRENUME", Nedefinit);
        L.AddParam("INTOCMIT CNP", Nedefinit);
    }
}

// The documents of a batch print: the codes listed under "CODIES"
String Listate(const String &Coloana)
{
    // Returns a condition on Coloana, ready to follow a WHERE. VALOARE is cast to a number so that
    // it compares with the numeric key. The filter tag is fixed whatever column comes in: the
    // transfer list passes X.CODTRANSF and reads the same tag.
    return Coloana + " IN (SELECT CAST(M.VALOARE AS " + Sql_Number() +
           ") FROM TMP_MANEVRA_LISTE M WHERE M.FILTRU = 'CODIES')";
}

// Folds the distinct values of X over the whole batch into one text. The cast lets numbers and
// dates be joined like strings, each as at most 100 characters.
String Agregat(const String &X)
{
    return "<OWNER>.STRING_AGG(DISTINCT CAST(" + X + " AS VARCHAR(100)))";
}

// The document of the header: one code, or the distinct values of those listed, joined
void Document(TQlvLista &L, const String &Tabela, const String &Cheie, int64_t CodDoc)
{
    // CodDoc 0 stands for a batch. With Cheie "CODIES", code 57 gives "WHERE X.CODIES = 57" and
    // code 0 gives "WHERE X.CODIES IN (SELECT ...)" over the listed codes. Both forms return the
    // same three column names, so one callback serves them. Tabela and Cheie are pasted in as they
    // are and must be plain identifiers.
    const String sql = CodDoc != 0
                           ? "SELECT X.PREFIXDOC, X.NRDOC, X.DATADOC FROM <OWNER>." + Tabela + " X WHERE X." + Cheie +
                                 " = " + IntToStr(CodDoc)
                           : "SELECT " + Agregat("X.PREFIXDOC") + " AS PREFIXDOC, " + Agregat("X.NRDOC") +
                                 " AS NRDOC, " + Agregat("X.DATADOC") + " AS DATADOC FROM <OWNER>." + Tabela +
                                 " X WHERE " + Listate("X." + Cheie);
    Grup(L, "documentul", sql, {"DOCUMENT", "DOCUMENT NUMAR", "DOCUMENT DATA"},
         [&](TQlvDBSQLTable &q)
         {
             L.AddParam("DOCUMENT", Text(q, "PREFIXDOC"));
             L.AddParam("DOCUMENT NUMAR", Text(q, "NRDOC"));
             L.AddParam("DOCUMENT DATA", Text(q, "DATADOC"));
         });
}

// The lists' common steps: columns, server parameters, header, then the list engine
bool Structura(TListDoc &D, bool Certificat, const char *Tabela, const char *Proc,
               const std::function<void()> &Parametri)
{
    // The order of the steps matters. The fields and the server-side parameters must be in place
    // before InitforDoc gets the working table and the procedure that go with them, and the header
    // parameters must be added after ClearParams, which would otherwise discard them.
    D.Lista->IsDocument = true;
    if (Certificat)
        D.Lista->CuColDinamice = true;
    Coloanele(*D.Lista, Certificat);
    // Reaches the SETPARAMS call of the concrete list, which tells its server package which
    // document or certificate to process.
    D.SetParamsOnServer();
    D.Lista->ClearParams();
    // Runs the caller's lambda at once, so its captured this is still valid. It returns nothing: a
    // header that could not be filled does not stop the list, only an exception does.
    Parametri();
    return D.Lista->InitforDoc(Qlv32_MainSQLConnection, Tabela, Proc, String(), true);
}

// The print through a dialog made here, without the source document or a list name
bool Imprima(TQlvLista *Lista, const String &WallPaper, bool QuietMode)
{
    // The dialog is published through the global MPrintDialog while it runs, and guard owns it. A
    // value already in the global is overwritten and not put back.
    MPrintDialog = NewForm<TMPrintDialog>(nullptr);
    std::unique_ptr<TMPrintDialog> guard(MPrintDialog);
    // Declared after guard, so it is destroyed first: the global becomes null before the dialog is
    // deleted, also when an exception leaves the function. Swapping the two would leave the global
    // pointing at a deleted dialog for a moment. The deletion itself is unaffected, as guard holds
    // its own copy of the pointer.
    struct Clear
    {
        ~Clear() { MPrintDialog = nullptr; }
    } clear;
    Lista->WallPaper = WallPaper;
    MPrintDialog->SetLista(Lista);
    MPrintDialog->SetWallPaper(WallPaper);
    // Quiet mode goes straight to printing through ExecuteForPrinting; otherwise the dialog is run
    // with Execute. Either result becomes the result of the whole listing.
    return QuietMode ? MPrintDialog->ExecuteForPrinting() : MPrintDialog->Execute(true);
}

// Shared by the four constructors and called first in each, because CreeazaLista is then given the
// Id member set here, not the constructor's argument.
void Initializeaza(TListDoc &D, int64_t aCodDoc, int32_t aTipDoc, int32_t aID, bool aQuietMode)
{
    D.Id = aID;
    D.CodDoc = aCodDoc;
    D.TipDoc = aTipDoc;
    D.QuietMode = aQuietMode;
}

} // namespace

// ---- an output, or an input in red ----

TListCertifLivr::TListCertifLivr(int64_t aCodDoc, int32_t aTipDoc, TComponent *Sender, int32_t aID,
                                 bool aQuietMode, TQlvListeDoc *aFrame)
{
    Initializeaza(*this, aCodDoc, aTipDoc, aID, aQuietMode);
    UseFrame(aFrame);
    CreeazaLista(Id, Sender);
}

// CodDoc is passed on as it is, so a batch print reaches the package as 0.
void TListCertifLivr::SetParamsOnServer()
{
    qlvtools::CallProc("PKG_LIST_BASE_CERTIFLIVR.SETPARAMS", {CodDoc});
}

// Lista is filled by AdaugaParametri from inside Structura, after the old parameters are cleared;
// calling that method beforehand would lose its values.
bool TListCertifLivr::MakeStructure()
{
    return Structura(*this, false, "TMP_LST_CERTL", "PKG_LIST_BASE_CERTIFLIVR.PROCESSLIST",
                     [this] { AdaugaParametri(); });
}

// The print runs only when the structure was built; a false from the list engine ends the listing
// without opening a dialog.
bool TListCertifLivr::DoListare()
{
    return MakeStructure() && ListareDetalii();
}

bool TListCertifLivr::ListareDetalii()
{
    return Imprima(Lista, WallPaper, QuietMode);
}

// TipDoc decides which table CodDoc is a key of. Types 1 to 7 are read from INTRARI by CODINTR,
// the rest from IESIRI by CODIES, so a type placed in the wrong group would look up another
// document's code. Each group first fills the common header and then adds what its kind of
// counterpart needs: delivery site and client, subunit, consumer or producing store.
void TListCertifLivr::AdaugaParametri()
{
    switch (TipDoc)
    {
    // The methods with "Params" in their names, called in the cases up to 7, read INTRARI; their
    // near namesakes with "Param", used further down, read IESIRI. The names differ by little more
    // than one letter, so check the table when moving a call.
    case 1:
    case 2:
    case 3:
    case 5:
        AdaugaParametriComuniLaIntrariInRosu();
        SetParamsSediuLivrClient();
        break;
    case 4:
        AdaugaParametriComuniLaIntrariInRosu();
        break;
    case 6:
        AdaugaParametriComuniLaIntrariInRosu();
        SetParamsSubunit();
        break;
    case 7:
        AdaugaParametriComuniLaIntrariInRosu();
        SetParamsProd();
        break;
    case 19:
    case 20:
        AdaugaParametriComuni();
        SetParamCarnetCertificat();
        SetParamSediuLivr_Client();
        break;
    case 21:
    case 22:
    case 26:
        AdaugaParametriComuni();
        SetParamSediuLivr_Client();
        break;
    case 23:
        AdaugaParametriComuni();
        SetParamSubunit();
        break;
    case 24:
        AdaugaParametriComuni();
        SetParamCarnetCertificat();
        SetParamConsumIntern();
        break;
    // Any type not listed above is handled as an output document with transfer parameters, so a
    // new type of input document needs a case of its own.
    default:
        AdaugaParametriComuni();
        SetParamTransfer();
    }
}

// Gives the condition for queries that alias the output header or its lines as X; both IESIRI and
// IESIRI1 are used that way here. Code 57 gives "X.CODIES = 57", code 0 the batch condition.
String TListCertifLivr::Documente() const
{
    return CodDoc != 0 ? "X.CODIES = " + IntToStr(CodDoc) : Listate("X.CODIES");
}

void TListCertifLivr::AdaugaParametriComuni()
{
    TQlvLista &L = *Lista;
    Document(L, "IESIRI", "CODIES", CodDoc);
    SetSeparator(";");
    const String docs = Documente();
    // Follows the goods back to their order: output line, its delivery, the stock record delivered
    // from, the input line that created it, and the internal order line on that input. The client
    // order hangs on by LEFT JOIN, so an internal order linked to no client order is still found.
    const String cmdInterne =
        "SELECT " + Agregat("CI.NRDOC") + " AS NRCI, " + Agregat("CC.NRDOC") +
        " AS NRCC FROM <OWNER>.IESIRI1 X "
        "JOIN <OWNER>.LIVR LV ON LV.CODIES = X.CODIES "
        "JOIN <OWNER>.LIVR1 LV1 ON LV1.CODLIVR = LV.CODLIVR AND LV1.CODIES1 = X.CODIES1 "
        "JOIN <OWNER>.NIRSTOC NS ON NS.CODNIRSTOC = LV1.CODNIRSTOC "
        "JOIN <OWNER>.INTRARI1 I1 ON I1.CODINTR1 = NS.CODINTR1 "
        "JOIN <OWNER>.COMANDA1 CI1 ON CI1.CODCOMANDA1 = I1.CODCMDINT1 "
        "JOIN <OWNER>.COMANDA CI ON CI.CODCOMANDA = CI1.CODCOMANDA "
        "LEFT JOIN <OWNER>.CMDLINK LINK ON LINK.CODCOMANDA1 = CI1.CODCOMANDA1 "
        "LEFT JOIN <OWNER>.COMANDA1 CC1 ON CC1.CODCOMANDA1 = LINK.CODLINIECOMANDA "
        "LEFT JOIN <OWNER>.COMANDA CC ON CC.CODCOMANDA = CC1.CODCOMANDA WHERE " +
        docs;
    // The direct way, used when the goods came from no internal order: output line, its link row,
    // client order line, client order.
    const String cmdClient = "SELECT " + Agregat("CC.NRDOC") +
                             " AS NRCC FROM <OWNER>.IESIRI1 X "
                             "LEFT JOIN <OWNER>.IESLINK LINK ON LINK.CODIES1 = X.CODIES1 "
                             "LEFT JOIN <OWNER>.COMANDA1 CC1 ON CC1.CODCOMANDA1 = LINK.CODLINIECOMANDA "
                             "LEFT JOIN <OWNER>.COMANDA CC ON CC.CODCOMANDA = CC1.CODCOMANDA WHERE " +
                             docs;
    try
    {
        String nrci, nrcc;
        // The result is not tested, because the aggregate query returns a row even when no
        // internal order matched. An empty nrci is what tells the two cases apart below.
        PrimulRand(cmdInterne,
                   [&](TQlvDBSQLTable &q)
                   {
                       nrci = Text(q, "NRCI");
                       nrcc = Text(q, "NRCC");
                   });
        // With an internal order the client order number comes from the same query and cmdClient
        // is not run. Otherwise the internal number is declared empty and only the client order is
        // looked up.
        if (!nrci.isEmpty())
        {
            L.AddParam("NUMAR COMANDA INTERNA", nrci);
            L.AddParam("NUMAR COMANDA CLIENT", nrcc);
        }
        else if (PrimulRand(cmdClient, [&](TQlvDBSQLTable &q) { nrcc = Text(q, "NRCC"); }))
        {
            L.AddParam("NUMAR COMANDA INTERNA", String());
            L.AddParam("NUMAR COMANDA CLIENT", nrcc);
        }
        else
            Goleste(L, {"NUMAR COMANDA INTERNA", "NUMAR COMANDA CLIENT"});
    }
    catch (...)
    {
        // Either query failing empties both numbers, so the header does not mix a number that was
        // read with one that was not.
        qlvdata::TraceIgnoredError("ListCertif: comenzile");
        Goleste(L, {"NUMAR COMANDA INTERNA", "NUMAR COMANDA CLIENT"});
    }
    // Mass and volume are not computed for this list; they are declared with a fixed zero.
    L.AddParam("MASA FACTURATA", Zero());
    L.AddParam("VOLUM FACTURAT", Zero());
    L.AddParam("FILTRU", String());
    // docs is written on the alias X, so the FROM text has to give the output table that alias.
    Intocmit(L, "FROM <OWNER>.IESIRI X LEFT JOIN <OWNER>.NPERS n ON n.LOGONNAME = X.USERID WHERE " + docs);
}

// CodDoc is a CODINTR here and is compared directly; unlike AdaugaParametriComuni there is no
// batch form. The lookup of order numbers has no counterpart in this header either.
void TListCertifLivr::AdaugaParametriComuniLaIntrariInRosu()
{
    TQlvLista &L = *Lista;
    Grup(L, "intrarea",
         "SELECT X.PREFIXDOC, X.NRDOC, X.DATADOC FROM <OWNER>.INTRARI X WHERE X.CODINTR = " + IntToStr(CodDoc),
         {"DOCUMENT", "DOCUMENT NUMAR", "DOCUMENT DATA"},
         [&](TQlvDBSQLTable &q)
         {
             L.AddParam("DOCUMENT", Text(q, "PREFIXDOC"));
             L.AddParam("DOCUMENT NUMAR", Text(q, "NRDOC"));
             L.AddParam("DOCUMENT DATA", Text(q, "DATADOC"));
         });
    L.AddParam("MASA FACTURATA", Zero());
    L.AddParam("VOLUM FACTURAT", Zero());
    L.AddParam("FILTRU", String());
    // No parcel data is read for an input document, yet the names are declared, empty. The
    // transport names further down are treated the same way.
    Goleste(L, {"COLET SERIE", "COLET NUMAR", "COLET DATA", "COLET NUMAR PACHETE", "COLET Identificator",
                "COLET PERSOANA COLECTARE", "COLET DATA COLECTARE", "COLET PERSOANA VERIFICATOARE",
                "COLET DATA VERIFICARE", "COLET TRANSPORT PERSOANA", "COLET TRANSPORT DATA"});
    Intocmit(L, "FROM <OWNER>.INTRARI X LEFT JOIN <OWNER>.NPERS n ON n.LOGONNAME = X.USERID WHERE X.CODINTR = " +
                    IntToStr(CodDoc));
    Goleste(L, {"TRANSPORT DELEGAT", "TRANSPORT CNP DELEGAT", "TRANSPORT DOCUMENT", "TRANSPORT NR. DOCUMENT",
                "TRANSPORT SERIE DOCUMENT", "TRANSPORT DOC ELIBERAT", "TRANSPORT DATA ELIBERARE", "TRANSPORT TIP",
                "TRANSPORT NR MIJLOC"});
}

// Reads the certificate book's number and series from the output header itself; both become empty
// when the document is not found or the query fails.
void TListCertifLivr::SetParamCarnetCertificat()
{
    TQlvLista &L = *Lista;
    Grup(L, "carnetul de certificate",
         "SELECT X.NRCERTIF, X.SERIACERTIF FROM <OWNER>.IESIRI X WHERE X.CODIES = " + IntToStr(CodDoc),
         {"NR CARNET CERTIFICAT", "SERIE CARNET CERTIFICAT"},
         [&](TQlvDBSQLTable &q)
         {
             L.AddParam("NR CARNET CERTIFICAT", Text(q, "NRCERTIF"));
             L.AddParam("SERIE CARNET CERTIFICAT", Text(q, "SERIACERTIF"));
         });
}

// Works in two steps: Sql supplies the location and partner codes, then each code drives a header
// group of its own. Sql must return columns named CODLOCATIE and PARTENER. The groups are
// independent, so a client is still printed when the delivery site is not found.
void TListCertifLivr::SetParamsSediuSiClient(const String &Sql)
{
    TQlvLista &L = *Lista;
    // Both stay 0 when Sql returns no row, and the two queries below then simply look for code 0.
    int64_t locatie = 0, partener = 0;
    try
    {
        PrimulRand(Sql,
                   [&](TQlvDBSQLTable &q)
                   {
                       locatie = q.FieldByName("CODLOCATIE")->AsLargeInt();
                       partener = q.FieldByName("PARTENER")->AsLargeInt();
                   });
    }
    catch (...)
    {
        qlvdata::TraceIgnoredError("ListCertif: locatia si partenerul");
        // Also drops a location already read before the error, so a site and a client from a
        // half-read row cannot be paired. The groups still run, and each empties its names if no
        // row has this code.
        locatie = partener = -1;
    }
    // The joins are inner ones: an address without a locality is looked up as locality 0, and
    // likewise a missing county as 0. Such an address is found only if those tables hold a row
    // with code 0; otherwise the whole group is empty.
    Grup(L, "sediul de livrare",
         "SELECT " + Adresa("A") +
             " AS ADRESA, A.OBS, L.DEN_LOCALIT, J.DEN_JUDET, A.TELEFON, A.CODCLIENT FROM <OWNER>.NAGENDA A, "
             "<OWNER>.NLOCALIT L, <OWNER>.NJUDET J WHERE A.CODAGENDA = " +
             IntToStr(locatie) + " AND COALESCE(A.CODLOCALIT, 0) = L.CODLOCALIT AND COALESCE(L.CODJUDET, 0) = J.CODJUDET",
         {"SEDIU LIVRARE ADRESA", "SEDIU LIVRARE DENUMIRE", "SEDIU LIVRARE LOCALITATE", "SEDIU LIVRARE JUDET",
          "SEDIU LIVRARE TELEFON", "SEDIU LIVRARE COD LA CLIENT"},
         [&](TQlvDBSQLTable &q)
         {
             L.AddParam("SEDIU LIVRARE ADRESA", Text(q, "ADRESA"));
             // The site's name is taken from the address row's OBS column.
             L.AddParam("SEDIU LIVRARE DENUMIRE", Text(q, "OBS"));
             L.AddParam("SEDIU LIVRARE LOCALITATE", Text(q, "DEN_LOCALIT"));
             L.AddParam("SEDIU LIVRARE JUDET", Text(q, "DEN_JUDET"));
             L.AddParam("SEDIU LIVRARE TELEFON", Text(q, "TELEFON"));
             L.AddParam("SEDIU LIVRARE COD LA CLIENT", Text(q, "CODCLIENT"));
         });
    // The conditions on the main fiscal code, on inactive addresses and on SEDIUSOCIAL stand in
    // the ON clauses, not in WHERE. A partner with no such row therefore still returns its name,
    // with nulls for the rest; moved to WHERE they would drop the client altogether. If several
    // addresses qualify, the first row returned is used.
    Grup(L, "clientul",
         "SELECT P.DEN_PART, C.CODFISCAL, P.AUTORIZATIE, A.OBS, L.DEN_LOCALIT, J.DEN_JUDET FROM <OWNER>.NPART P "
         "LEFT JOIN <OWNER>.NPARTCODFISC C ON C.CODPART = P.CODPART AND C.PRINCIPAL = 1 "
         "LEFT JOIN <OWNER>.NAGENDA A ON A.CODPART = P.CODPART AND COALESCE(A.INACTIV, 0) = 0 AND A.SEDIUSOCIAL IN "
         "(4, 5, 6, 7) "
         "LEFT JOIN <OWNER>.NLOCALIT L ON L.CODLOCALIT = A.CODLOCALIT "
         "LEFT JOIN <OWNER>.NJUDET J ON J.CODJUDET = L.CODJUDET WHERE P.CODPART = " +
             IntToStr(partener),
         {"CLIENT DENUMIRE", "CLIENT COD FISCAL", "CLIENT AUTORIZATIE SPECIALA", "CLIENT SEDIU SOCIAL",
          "CLIENT LOCALITATE SEDIU SOCIAL", "CLIENT JUDET SEDIU SOCIAL"},
         [&](TQlvDBSQLTable &q)
         {
             L.AddParam("CLIENT DENUMIRE", Text(q, "DEN_PART"));
             L.AddParam("CLIENT COD FISCAL", Text(q, "CODFISCAL"));
             L.AddParam("CLIENT AUTORIZATIE SPECIALA", Text(q, "AUTORIZATIE"));
             L.AddParam("CLIENT SEDIU SOCIAL", Text(q, "OBS"));
             L.AddParam("CLIENT LOCALITATE SEDIU SOCIAL", Text(q, "DEN_LOCALIT"));
             L.AddParam("CLIENT JUDET SEDIU SOCIAL", Text(q, "DEN_JUDET"));
         });
}

// For a batch this can yield several pairs of location and partner; the header shows the first one
// returned.
void TListCertifLivr::SetParamSediuLivr_Client()
{
    SetParamsSediuSiClient("SELECT DISTINCT X.CODLOCATIE, X.PARTENER FROM <OWNER>.IESIRI X WHERE " + Documente());
}

// The same two columns from the input document, selected by CODINTR.
void TListCertifLivr::SetParamsSediuLivrClient()
{
    SetParamsSediuSiClient("SELECT DISTINCT X.CODLOCATIE, X.PARTENER FROM <OWNER>.INTRARI X WHERE X.CODINTR = " +
                           IntToStr(CodDoc));
}

// Sql is the rest of the statement from its FROM on. It must define the aliases S, L, A, BK and BC
// read by the column list, which SubunitateJoin does, and it must leave the document under X.
void TListCertifLivr::SetParamsSubunitDin(const String &Sql)
{
    TQlvLista &L = *Lista;
    Grup(L, "subunitatea",
         "SELECT DISTINCT S.DEN_SUBUNIT, L.DEN_LOCALIT, " + Adresa("A") +
             " AS ADRESA, S.CIF, S.REGCOM, BK.DENUMIRE AS BANCA, BC.NRCONT " + Sql,
         {"SUBUNITATE DESTINATIE DENUMIRE", "SUBUNITATE DESTINATIE LOCALITATE", "SUBUNITATE DESTINATIE ADRESA",
          "SUBUNITATE DESTINATIE CIF", "SUBUNITATE DESTINATIE R.C.", "Subunitate DESTINATIE BANCA",
          "Subunitate DESTINATIE CONT"},
         [&](TQlvDBSQLTable &q)
         {
             L.AddParam("SUBUNITATE DESTINATIE DENUMIRE", Text(q, "DEN_SUBUNIT"));
             L.AddParam("SUBUNITATE DESTINATIE LOCALITATE", Text(q, "DEN_LOCALIT"));
             L.AddParam("SUBUNITATE DESTINATIE ADRESA", Text(q, "ADRESA"));
             L.AddParam("SUBUNITATE DESTINATIE CIF", Text(q, "CIF"));
             L.AddParam("SUBUNITATE DESTINATIE R.C.", Text(q, "REGCOM"));
             L.AddParam("Subunitate DESTINATIE BANCA", Text(q, "BANCA"));
             L.AddParam("Subunitate DESTINATIE CONT", Text(q, "NRCONT"));
         });
}

namespace
{
// Begins with a blank because it is glued to "... X", and ends in "WHERE " so the caller has to
// append a condition on X. Only the subunit itself is an inner join: a document without one gives
// no row, while a subunit without address or bank account still gives its name.
const char *const SubunitateJoin = " JOIN <OWNER>.NSUBUNIT S ON S.CODSUBUNIT = X.CODSUBUNIT "
                                   "LEFT JOIN <OWNER>.NAGENDA A ON A.CODSUBUNIT = S.CODSUBUNIT "
                                   "LEFT JOIN <OWNER>.NBANKCONT BC ON BC.CODBANKCONT = S.CODBANKCONT "
                                   "LEFT JOIN <OWNER>.NBANK BK ON BK.CODBANK = BC.CODBANK "
                                   "LEFT JOIN <OWNER>.NLOCALIT L ON L.CODLOCALIT = A.CODLOCALIT WHERE ";
}

void TListCertifLivr::SetParamSubunit()
{
    // The String conversion is needed: two character pointers cannot be added with +.
    SetParamsSubunitDin("FROM <OWNER>.IESIRI X" + String(SubunitateJoin) + Documente());
}

void TListCertifLivr::SetParamsSubunit()
{
    SetParamsSubunitDin("FROM <OWNER>.INTRARI X" + String(SubunitateJoin) + "X.CODINTR = " + IntToStr(CodDoc));
}

// Reads the kind of consumer first, because it decides which table holds the name and which column
// of the document points to it. Each query returns the name as CONSUMATOR, so one callback serves
// the three kinds.
void TListCertifLivr::SetParamConsumIntern()
{
    TQlvLista &L = *Lista;
    int tip = 0;
    try
    {
        PrimulRand("SELECT DISTINCT X.TIPCONSUMATOR FROM <OWNER>.IESIRI X WHERE " + Documente(),
                   [&](TQlvDBSQLTable &q) { tip = q.Fields(0)->AsInteger(); });
    }
    catch (...)
    {
        qlvdata::TraceIgnoredError("ListCertif: tipul consumatorului");
        tip = 0;
    }
    String tipText, sql;
    switch (tip)
    {
    case 1:
        tipText = "GESTIUNE";
        sql = "SELECT DISTINCT G.DEN_GEST AS CONSUMATOR FROM <OWNER>.IESIRI X JOIN <OWNER>.NGEST G ON G.CODGEST = "
              "X.CODGESTPROD WHERE ";
        break;
    case 2:
        tipText = "PERSOANA";
        // First and last name are joined in SQL, and the joined text is cast so that it comes back
        // as an ordinary string column; the vehicle case below does the same.
        sql = "SELECT DISTINCT (P.NUME || ' ' || P.PRENUME)" + SQL_Cast_AsVarchar() +
              " AS CONSUMATOR FROM <OWNER>.IESIRI X JOIN <OWNER>.NPERS P ON P.CODPERS = X.CODPERS WHERE ";
        break;
    case 3:
        tipText = "AUTO";
        // The vehicle is named by its article and registration number with a dash between, for
        // example "name-number".
        sql = "SELECT DISTINCT (OB.DENUMIRE || '-' || PA.NRINREG)" + SQL_Cast_AsVarchar() +
              " AS CONSUMATOR FROM <OWNER>.IESIRI X JOIN <OWNER>.NPARCAUT PA ON PA.CODNPARCAUT = X.CODAUTO "
              "JOIN <OWNER>.NARTOBJ OB ON OB.CODOBIECT = PA.CODART WHERE ";
        break;
    // A kind outside 1 to 3, which includes the 0 left by no row or by an error, returns before
    // Grup, so neither of the two parameters is added.
    default:
        return;
    }
    // sql ends in "WHERE ", so the condition can be appended directly. The kind is added together
    // with the name inside the callback; when no consumer is found both come out empty.
    Grup(L, "consumatorul", sql + Documente(), {"TIP CONSUMATOR", "CONSUMATOR"},
         [&](TQlvDBSQLTable &q)
         {
             L.AddParam("TIP CONSUMATOR", tipText);
             L.AddParam("CONSUMATOR", Text(q, "CONSUMATOR"));
         });
}

// The producing store is the one in the document's CODGESTPROD; without a matching store the
// parameter is empty.
void TListCertifLivr::SetParamsProd()
{
    TQlvLista &L = *Lista;
    Grup(L, "gestiunea producatoare",
         "SELECT G.DEN_GEST FROM <OWNER>.INTRARI X JOIN <OWNER>.NGEST G ON G.CODGEST = X.CODGESTPROD WHERE "
         "X.CODINTR = " +
             IntToStr(CodDoc),
         {"GESTIUNE PRODUCATOARE"},
         [&](TQlvDBSQLTable &q) { L.AddParam("GESTIUNE PRODUCATOARE", Text(q, "DEN_GEST")); });
}

// ---- an input document or a customs import ----

TListCertifNir::TListCertifNir(int64_t aCodDoc, int32_t aTipDoc, TComponent *Sender, int32_t aID, bool aQuietMode,
                               TQlvListeDoc *aFrame)
{
    // Id has to be set before CreeazaLista reads it two lines further on.
    Initializeaza(*this, aCodDoc, aTipDoc, aID, aQuietMode);
    UseFrame(aFrame);
    CreeazaLista(Id, Sender);
}

void TListCertifNir::SetParamsOnServer()
{
    qlvtools::CallProc("PKG_LIST_BASE_CERTIFNIR.SETPARAMS", {CodDoc});
}

bool TListCertifNir::MakeStructure()
{
    return Structura(*this, false, "TMP_LST_CERTN", "PKG_LIST_BASE_CERTIFNIR.PROCESSLIST",
                     [this] { AdaugaParametri(); });
}

bool TListCertifNir::DoListare()
{
    return MakeStructure() && ListareDetalii();
}

bool TListCertifNir::ListareDetalii()
{
    return Imprima(Lista, WallPaper, QuietMode);
}

// Each builder reports failure by its result after emptying its own names. Type 12 reads a
// transfer, the rest an input document, so here too the type decides which table CodDoc belongs
// to.
void TListCertifNir::AdaugaParametri()
{
    Lista->ClearParams();
    bool ok = false;
    switch (TipDoc)
    {
    case 6:
        ok = AdaugaParametriLaIntrariSubunitati();
        break;
    case 7:
        ok = AdaugaParametriLaIntrareDinProductie();
        break;
    case 12:
        ok = AdaugaParametriLaTransfIntreGestiuni();
        break;
    default:
        ok = AdaugaParametriLaIntrariFurnizoriPlus();
    }
    // The message is all that happens on a failure: the result is not passed to Structura, so the
    // list goes on and is printed with empty header values.
    if (!ok)
        MultiLangMsgDlg(EroareParametri, String(), mtError, taCenter, {mbOK}, mbOK, 0);
}

bool TListCertifNir::AdaugaParametriLaIntrariFurnizoriPlus()
{
    TQlvLista &L = *Lista;
    // a customs import has no delivery location: the supplier's own agenda row gives the address
    const String agenda = TipDoc == 5 ? "NAG.CODPART = P.CODPART" : "NAG.CODAGENDA = I.CODLOCATIE";
    // The fiscal code recorded on the document wins, and the partner's main one is used when the
    // document has none. A missing exchange rate counts as 1 and a missing currency is looked up
    // as code 0. Everything but the document is a LEFT JOIN, so an incomplete supplier still gives
    // a header.
    const String sql = "SELECT P.DEN_PART, COALESCE(CF.CODFISCAL, NPCF.CODFISCAL) AS CODFISCAL, P.REGCOM, "
                       "P.CODEXTERN, P.AUTORIZATIE, I.NRDOC, I.DATADOC, I.VALDOC, I.TVADOC, COALESCE(I.CURS, 1) AS "
                       "CURS, I.PREFIXDOC, MON.SIMBOL AS MONEDA, I.OBS, LOC.DEN_LOCALIT, " +
                       Adresa("NAG") +
                       " AS ADRESA FROM <OWNER>.INTRARI I "
                       "LEFT JOIN <OWNER>.NPARTCODFISC CF ON CF.COD_CODFISCAL = I.CODFISCAL "
                       "LEFT JOIN <OWNER>.NPART P ON P.CODPART = I.PARTENER "
                       "LEFT JOIN <OWNER>.NPARTCODFISC NPCF ON NPCF.CODPART = P.CODPART AND NPCF.PRINCIPAL = 1 "
                       "LEFT JOIN <OWNER>.NAGENDA NAG ON " +
                       agenda +
                       " LEFT JOIN <OWNER>.NLOCALIT LOC ON LOC.CODLOCALIT = NAG.CODLOCALIT "
                       "LEFT JOIN <OWNER>.NMONEDE MON ON MON.CODMONEDA = COALESCE(I.MONEDA, 0) WHERE I.CODINTR = " +
                       IntToStr(CodDoc);
    // The last two names belong to the second query. They are listed here because that query is
    // not run when the document is not found, and they still have to be declared.
    const std::initializer_list<const char *> nume = {
        "Furnizor Nume", "Furnizor Cod Fiscal", "Furnizor Localitate", "Furnizor Adresa",
        "Furnizor Registrul Comertului", "Furnizor Cod Extern", "Furnizor Autorizatie Speciala", "Document Nr",
        "Document Data", "Document Valoare", "Document TVA", "Document Tip", "Observatii", "Moneda Curs", "Filtru",
        "Document Scadenta", "Majorari"};
    // Set only in the callback, since Constructor returns true for no row as well.
    bool gasit = false;
    if (!Constructor(L, sql, nume,
                     [&](TQlvDBSQLTable &q)
                     {
                         gasit = true;
                         const double v = q.FieldByName("VALDOC")->AsFloat(), t = q.FieldByName("TVADOC")->AsFloat();
                         L.AddParam("Furnizor Nume", Text(q, "DEN_PART"));
                         L.AddParam("Furnizor Cod Fiscal", Text(q, "CODFISCAL"));
                         L.AddParam("Furnizor Registrul Comertului", Text(q, "REGCOM"));
                         L.AddParam("Furnizor Cod Extern", Text(q, "CODEXTERN"));
                         L.AddParam("Furnizor Autorizatie Speciala", Text(q, "AUTORIZATIE"));
                         L.AddParam("Document Nr", Text(q, "NRDOC"));
                         L.AddParam("Document Data", Text(q, "DATADOC"));
                         // Net and VAT are rounded separately and then added, so the printed total
                         // agrees with its printed parts. With a value of 10.008 and VAT of 1.604,
                         // the net 8.404 gives 8.40 and the VAT 1.60, total 10.00; rounding 10.008
                         // alone would print 10.01.
                         L.AddParam("Document Valoare", FormatFloat("0.00", QlvRound(v - t, 2) + QlvRound(t, 2)));
                         L.AddParam("Document Valoare fara TVA", FormatFloat("0.00", QlvRound(v - t, 2)));
                         L.AddParam("Document TVA", FormatFloat("0.00", t));
                         L.AddParam("Document Tip", Text(q, "PREFIXDOC"));
                         L.AddParam("Document Moneda", Text(q, "MONEDA"));
                         L.AddParam("Observatii", Text(q, "OBS"));
                         L.AddParam("Moneda Curs", FormatFloat("0.0000", q.FieldByName("CURS")->AsFloat()));
                         L.AddParam("Furnizor Localitate", Text(q, "DEN_LOCALIT"));
                         L.AddParam("Furnizor Adresa", Text(q, "ADRESA"));
                         L.AddParam("Filtru", String());
                     }))
        return false;
    // Nothing was found and every name is already empty, so the due date is not looked up; this
    // counts as success.
    if (!gasit)
        return true;
    // The due date and penalties come from the obligations of the document's GENERAL entry,
    // matched by code and type together, since the code alone does not say which kind of document
    // is meant. The row limit is appended as a further condition, so it must stay at the end of
    // the WHERE text.
    return Constructor(L,
                       "SELECT o.TERMEN, o.MAJORARI FROM <OWNER>.GENERAL g JOIN <OWNER>.OBLIGPIF o ON o.CODGENERAL = "
                       "g.CODGENERAL WHERE g.CODDOC = " +
                           IntToStr(CodDoc) + " AND g.TIPDOC = " + IntToStr(TipDoc) + " " + SQL_AndRowNum_1(),
                       {"Document Scadenta", "Majorari"},
                       [&](TQlvDBSQLTable &q)
                       {
                           L.AddParam("Document Scadenta", Text(q, "TERMEN"));
                           L.AddParam("Majorari", Text(q, "MAJORARI"));
                       });
}

bool TListCertifNir::AdaugaParametriLaIntrariSubunitati()
{
    TQlvLista &L = *Lista;
    // The subunit is an inner join: a document without one counts as no row and empties the whole
    // header, document number included. Address, bank and county are optional.
    const String sql = "SELECT S.DEN_SUBUNIT, S.CIF, S.REGCOM, LOC.DEN_LOCALIT, " + Adresa("NAG") +
                       " AS ADRESA, J.DEN_JUDET, BK.DENUMIRE AS BANCA, BC.NRCONT, I.NRDOC, I.DATADOC, I.PREFIXDOC, "
                       "I.VALDOC, I.OBS FROM <OWNER>.INTRARI I JOIN <OWNER>.NSUBUNIT S ON S.CODSUBUNIT = I.CODSUBUNIT "
                       "LEFT JOIN <OWNER>.NAGENDA NAG ON NAG.CODSUBUNIT = S.CODSUBUNIT "
                       "LEFT JOIN <OWNER>.NBANKCONT BC ON BC.CODBANKCONT = S.CODBANKCONT "
                       "LEFT JOIN <OWNER>.NBANK BK ON BK.CODBANK = BC.CODBANK "
                       "LEFT JOIN <OWNER>.NLOCALIT LOC ON LOC.CODLOCALIT = NAG.CODLOCALIT "
                       "LEFT JOIN <OWNER>.NJUDET J ON J.CODJUDET = LOC.CODJUDET WHERE I.CODINTR = " +
                       IntToStr(CodDoc);
    // the empty list names the source subunit "Nume", as the print templates read it
    return Constructor(
        L, sql,
        {"Subunitate Sursa Nume", "Subunitate Sursa CIF", "Subunitate Sursa R.C.", "Subunitate Sursa Localitate",
         "Subunitate Sursa Adresa", "Subunitate Sursa Judet", "Subunitate Sursa BANCA", "Subunitate Sursa CONT",
         "Document Nr", "Document Data", "Document Valoare", "Observatii", "Filtru"},
        [&](TQlvDBSQLTable &q)
        {
            // Pairs of parameter name and source column for the values copied as plain text.
            // VALDOC is kept out because it is formatted with two decimals below.
            const std::pair<const char *, const char *> p[] = {{"Subunitate Sursa Denumire", "DEN_SUBUNIT"},
                                                               {"Subunitate Sursa CIF", "CIF"},
                                                               {"Subunitate Sursa R.C.", "REGCOM"},
                                                               {"Subunitate Sursa Localitate", "DEN_LOCALIT"},
                                                               {"Subunitate Sursa Adresa", "ADRESA"},
                                                               {"Subunitate Sursa Judet", "DEN_JUDET"},
                                                               {"Subunitate Sursa BANCA", "BANCA"},
                                                               {"Subunitate Sursa CONT", "NRCONT"},
                                                               {"Document Nr", "NRDOC"},
                                                               {"Document Data", "DATADOC"},
                                                               {"Document Prefix", "PREFIXDOC"},
                                                               {"Observatii", "OBS"}};
            for (const auto &[n, c] : p)
                L.AddParam(n, Text(q, c));
            L.AddParam("Document Valoare", FormatFloat("0.00", q.FieldByName("VALDOC")->AsFloat()));
            L.AddParam("Filtru", String());
        });
}

// CodDoc is a CODTRANSF here, and a transfer has no supplier, so only the document's own values
// are filled.
bool TListCertifNir::AdaugaParametriLaTransfIntreGestiuni()
{
    TQlvLista &L = *Lista;
    return Constructor(L,
                       "SELECT T.NRDOC, T.DATADOC, T.VALDOC, T.PREFIXDOC, T.OBS FROM <OWNER>.TRANSF T WHERE "
                       "T.CODTRANSF = " +
                           IntToStr(CodDoc),
                       {"Document Nr", "Document Data", "Document Valoare", "Document Tip", "Observatii", "Filtru"},
                       [&](TQlvDBSQLTable &q)
                       {
                           L.AddParam("Document Nr", Text(q, "NRDOC"));
                           L.AddParam("Document Data", Text(q, "DATADOC"));
                           L.AddParam("Document Valoare", FormatFloat("0.00", q.FieldByName("VALDOC")->AsFloat()));
                           L.AddParam("Document Tip", Text(q, "PREFIXDOC"));
                           L.AddParam("Observatii", Text(q, "OBS"));
                           L.AddParam("Filtru", String());
                       });
}

// Does by hand what Constructor does, because the address query needs the store code from the
// first query's row, and the first query is read again afterwards.
bool TListCertifNir::AdaugaParametriLaIntrareDinProductie()
{
    TQlvLista &L = *Lista;
    const std::initializer_list<const char *> nume = {"Furnizor Nume", "Furnizor Localitate", "Furnizor Adresa",
                                                      "Document Nr",   "Document Data",       "Document Valoare",
                                                      "Document Tip",  "Observatii",          "Filtru"};
    try
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT NG.CODGEST, NG.DEN_GEST, I.NRDOC, I.DATADOC, I.VALDOC, I.PREFIXDOC, I.OBS FROM "
                     "<OWNER>.INTRARI I JOIN <OWNER>.NGEST NG ON NG.CODGEST = I.CODGESTPROD WHERE I.CODINTR = " +
                     IntToStr(CodDoc));
        q.Open();
        // No such document, or no producing store on it: the inner join makes the two look alike.
        // Either way the names are emptied and the call succeeds.
        if (q.Eof())
        {
            Goleste(L, nume);
            return true;
        }
        L.AddParam("Furnizor Nume", Text(q, "DEN_GEST"));
        // Runs on a query object of its own, so q stays on its row for the values read below. No
        // address row empties only these two names, whereas an error goes to the catch below and
        // empties the whole header.
        if (!PrimulRand("SELECT L.DEN_LOCALIT, " + Adresa("A") +
                            " AS ADRESA FROM <OWNER>.NAGENDA A, <OWNER>.NLOCALIT L, <OWNER>.NJUDET J WHERE A.CODGEST = " +
                            IntToStr(q.FieldByName("CODGEST")->AsLargeInt()) +
                            " AND COALESCE(A.CODLOCALIT, 0) = L.CODLOCALIT AND COALESCE(L.CODJUDET, 0) = J.CODJUDET",
                        [&](TQlvDBSQLTable &a)
                        {
                            L.AddParam("Furnizor Localitate", Text(a, "DEN_LOCALIT"));
                            L.AddParam("Furnizor Adresa", Text(a, "ADRESA"));
                        }))
            Goleste(L, {"Furnizor Localitate", "Furnizor Adresa"});
        L.AddParam("Document Nr", Text(q, "NRDOC"));
        L.AddParam("Document Data", Text(q, "DATADOC"));
        L.AddParam("Document Valoare", FormatFloat("0.00", q.FieldByName("VALDOC")->AsFloat()));
        L.AddParam("Document Tip", Text(q, "PREFIXDOC"));
        L.AddParam("Observatii", Text(q, "OBS"));
        L.AddParam("Filtru", String());
        return true;
    }
    catch (...)
    {
        qlvdata::TraceIgnoredError("ListCertif: intrarea din productie");
        // Also clears values already added from the first query, so a failure leaves no
        // half-filled header.
        Goleste(L, nume);
        return false;
    }
}

// ---- a transfer ----

TListCertifLivrTransf::TListCertifLivrTransf(int64_t aCodDoc, int32_t aTipDoc, TComponent *Sender, int32_t aID,
                                             bool aQuietMode, TQlvListeDoc *aFrame)
{
    Initializeaza(*this, aCodDoc, aTipDoc, aID, aQuietMode);
    UseFrame(aFrame);
    CreeazaLista(Id, Sender);
}

void TListCertifLivrTransf::SetParamsOnServer()
{
    qlvtools::CallProc("PKG_LIST_BASE_CERTIFLIVRTRANSF.SETPARAMS", {CodDoc});
}

bool TListCertifLivrTransf::MakeStructure()
{
    return Structura(*this, false, "TMP_LST_CLT", "PKG_LIST_BASE_CERTIFLIVRTRANSF.PROCESSLIST",
                     [this] { AdaugaParametri(); });
}

void TListCertifLivrTransf::AdaugaParametri()
{
    AdaugaParametriComuni();
}

void TListCertifLivrTransf::AdaugaParametriComuni()
{
    TQlvLista &L = *Lista;
    // Uses the same rule as the output lists, with CODTRANSF as the key: one code, or 0 for the
    // listed documents.
    Document(L, "TRANSF", "CODTRANSF", CodDoc);
    L.AddParam("FILTRU", String());
    // The condition is built here because Documente belongs to the output list and is written on
    // CODIES.
    Intocmit(L, "FROM <OWNER>.TRANSF X LEFT JOIN <OWNER>.NPERS n ON n.LOGONNAME = X.USERID WHERE " +
                    (CodDoc != 0 ? "X.CODTRANSF = " + IntToStr(CodDoc) : Listate("X.CODTRANSF")));
}

// ---- one certificate ----

TListCertif::TListCertif(int64_t aCodCertif, TComponent *Sender, int32_t aID, bool aQuietMode, TQlvListeDoc *aFrame)
    : CodCertif(aCodCertif)
{
    // A certificate is not a document, so the document code and type stay 0; its key is kept in
    // CodCertif and is the one sent to the server.
    Initializeaza(*this, 0, 0, aID, aQuietMode);
    UseFrame(aFrame);
    CreeazaLista(Id, Sender);
}

void TListCertif::SetParamsOnServer()
{
    qlvtools::CallProc("PKG_LIST_BASE_CERTIF.SETPARAMS", {CodCertif});
}

// True selects the shorter set of columns and switches on dynamic columns for this list alone.
bool TListCertif::MakeStructure()
{
    return Structura(*this, true, "TMP_LST_CERT", "PKG_LIST_BASE_CERTIF.PROCESSLIST", [this] { AdaugaParametri(); });
}

void TListCertif::AdaugaParametri()
{
    // SERIE, PARTENER and article are inner joins, so a certificate lacking one of them gives no
    // row and empties these names; only the country is optional.
    TQlvLista &L = *Lista;
    // errors reach the caller: nothing is printed
    if (!PrimulRand("SELECT C.NRCERTIF, C.DATAPRIMIRE, P.DEN_PART, OBJ.DENUMIRE, S.SERIE, T.DEN_TARA, C.PROVENIENTA, "
                    "C.OBS FROM <OWNER>.CERTIF C JOIN <OWNER>.NARTOBJ OBJ ON OBJ.CODOBIECT = C.CODOBIECT "
                    "JOIN <OWNER>.NSERII S ON S.CODSERIE = C.CODSERIE JOIN <OWNER>.NPART P ON P.CODPART = C.CODPART "
                    "LEFT JOIN <OWNER>.NTARI T ON T.CODTARA = C.CODTARA WHERE C.CODCERTIF = " +
                        IntToStr(CodCertif),
                    [&](TQlvDBSQLTable &q)
                    {
                        const std::pair<const char *, const char *> p[] = {
                            {"NrCertif", "NRCERTIF"}, {"DataPrimire", "DATAPRIMIRE"}, {"Den_Part", "DEN_PART"},
                            {"Denumire", "DENUMIRE"}, {"Serie", "SERIE"},             {"Den_Tara", "DEN_TARA"},
                            {"Provenienta", "PROVENIENTA"}, {"Obs", "OBS"}};
                        for (const auto &[n, c] : p)
                            L.AddParam(n, Text(q, c));
                    }))
        Goleste(L, {"NrCertif", "DataPrimire", "Den_Part", "Denumire", "Serie", "Den_Tara", "Provenienta", "Obs"});
    // The table CERTIFC is optional, so it is checked before it is queried; without it the header
    // is complete at this point.
    if (!ExistaTabela("CERTIFC"))
        return;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // All columns are taken because their names become parameter names: a column added to this
    // table reaches the print without a change here.
    q.SetSQLText("SELECT * FROM <OWNER>.CERTIFC WHERE CODCERTIF = " + IntToStr(CodCertif));
    q.Open();
    // The field list of an open query is known even when it has no rows, so each column is still
    // declared, with an empty value. Testing Eof before reading the value matters, as there is no
    // current row then. Only the first row is used.
    for (int i = 0; i < q.FieldCount(); ++i)
        L.AddParam(q.Fields(i)->FieldName(), q.Eof() ? String() : q.Fields(i)->AsString());
}

// ---- the callers' entry points

#include "lists/ListUtils.h"

namespace
{
// Asks for the version of the list to print; the entry points below give up with false when it
// returns false, before any list object is made.
bool Versiune(int32_t Id, TComponent *Buton) { return CereVerLista(Id, Buton, false, "Versiuni posibile", true); }
} // namespace

// The number given to Versiune must be the one given to the list, so that the version is chosen
// for the list that is then built. Outputs and transfers share 171, receipts use 324 and the
// single certificate 172.
bool ListareCertificateLivr(int64_t aCodDoc, int32_t aTipDoc, TComponent *Buton)
{
    if (!Versiune(171, Buton))
        return false;
    TListCertifLivr l(aCodDoc, aTipDoc, Buton, 171, false);
    return l.DoListare();
}

bool ListareCertificateNir(int64_t aCodDoc, int32_t aTipDoc, TComponent *Buton)
{
    if (!Versiune(324, Buton))
        return false;
    TListCertifNir l(aCodDoc, aTipDoc, Buton, 324, false);
    return l.DoListare();
}

bool ListareCertificateTransf(int64_t aCodDoc, int32_t aTipDoc, TComponent *Buton)
{
    if (!Versiune(171, Buton))
        return false;
    TListCertifLivrTransf l(aCodDoc, aTipDoc, Buton, 171, false);
    // Goes through the DoListare that takes a String, unlike the output and receipt lists, which
    // print through Imprima.
    return l.DoListare(String());
}

bool ListareCertificat(int64_t aCodCertif, TComponent *Buton)
{
    if (!Versiune(172, Buton))
        return false;
    TListCertif l(aCodCertif, Buton, 172, false);
    return l.DoListare(String());
}

// True when nothing is wanting: the query looks for delivery lines in the working tables whose
// article is kept by series and has MUSAICALITATE 1 but which have no certificate, a null code
// counting like 0. One such line makes the result false. Errors reach the caller.
bool TestCertificate()
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(String("SELECT L1.CODLIVR1 FROM <OWNER>.TMP_LIVR1 L1\n") +
                 "INNER JOIN <OWNER>.TMP_IESIRI1 I1 ON L1.CODIES1 = I1.CODIES1\n" +
                 "INNER JOIN <OWNER>.NARTOBJ OBJ ON I1.CODOBIECT = OBJ.CODOBIECT\n" +
                 "INNER JOIN <OWNER>.NART ART ON OBJ.CODARTICOL = ART.CODARTICOL\n" +
                 "WHERE ART.TIPSERIE > 0 AND COALESCE(L1.CODCERTIF, 0) = 0 AND COALESCE(ART.MUSAICALITATE, 0) = 1");
    q.Open();
    return q.Eof();
}

bool CertificateDeListat(int64_t ArtFaraCertif)
{
    // The order of the tests saves work and questions. Any setting other than 1 allows the print
    // without a query; with 1 the working tables are checked, and only a line without certificate
    // brings up the question. The preset button is No, and anything but Yes refuses the print.
    return ArtFaraCertif != 1 || TestCertificate() ||
           MultiLangMsgDlg("Exista articole cu serii dar fara certificat asociat # Continuam listarea ?", String(),
                           mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) == mrYes;
}
