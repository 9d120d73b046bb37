// The weighing note of an output: the weights per article from the server, the header read here: the document,
// its number book, the client (the receiving subunit of an output to another subunit) with the delivery
// location, the agent, the transport, the contact person and the client orders behind the document.
#include "documents/printlists/ListFactIes.h"
#include "documents/printlists/ListFactIesComun.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/V_SQL.h"
#include "framework/utils/QlvListeDoc.h"
#include "nomenclatures/NPersDB.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/Fields.h"

using listfacties::AdaugaColoane;
using listfacties::TColoana;

namespace
{
// IDX is the last row and the one MakeStructureX sorts by, so it can't be removed with the weight
// columns. The names, types and sizes follow the same row layout as the other printed lists.
const TColoana ColoaneCantar[] = {
    {"Art", "Articol", ftString, 200, 'S'},    {"Net", "Net", ftBCD, 0, 'S'},
    {"Brut", "Brut", ftBCD, 0, 'S'},           {"CantA1", "Cant A1", ftBCD, 0, 'S'},
    {"CantA2", "Cant A2", ftBCD, 0, 'S'},      {"CantA3", "Cant A3", ftBCD, 0, 'S'},
    {"CantA4", "Cant A4", ftBCD, 0, 'S'},      {"CantA5", "Cant A5", ftBCD, 0, 'S'},
    {"CantA6", "Cant A6", ftBCD, 0, 'S'},      {"KgA1", "Kg A1", ftBCD, 0, 'S'},
    {"KgA2", "Kg A2", ftBCD, 0, 'S'},          {"KgA3", "Kg A3", ftBCD, 0, 'S'},
    {"KgA4", "Kg A4", ftBCD, 0, 'S'},          {"KgA5", "Kg A5", ftBCD, 0, 'S'},
    {"KgA6", "Kg A6", ftBCD, 0, 'S'},          {"KgP", "Kg Palet", ftBCD, 0, 'S'},
    {"CantT1", "Cant Transp1", ftBCD, 0, 'S'}, {"CantT2", "Cant Transp2", ftBCD, 0, 'S'},
    {"KgT1", "Kg Transp1", ftBCD, 0, 'S'},     {"KgT2", "Kg Transp2", ftBCD, 0, 'S'},
    {"IDX", "Index", ftBCD, 0, 'S'},
};

// The location's columns, read alike from a partner's location and a subunit's agenda row
const String ColoaneSediu = "nag.obs sedlivr, nag.codpostal, nag.codfiscal CODFISCALSEDIU, nag.telefon, "
                            "nag.codclient, loc.den_localit, j.simbauto, j.den_judet, t.den_tara, t.statcomunitar";
// Can be added only after a join that defines the alias nag, and its own order matters because the
// county and country joins read loc. The left joins keep the document when the locality is
// missing; COALESCE then looks for country 0. The final line break separates it from the text
// appended next, such as WHERE.
const String JoinSediu = " LEFT JOIN <OWNER>.nlocalit loc ON loc.codlocalit = nag.codlocalit \n"
                         " LEFT JOIN <OWNER>.njudet j ON j.codjudet = loc.codjudet \n"
                         " LEFT JOIN <OWNER>.ntari t ON t.codtara = COALESCE(loc.codtara, 0) \n";

// Gives one select expression with the alias ADRESA, the name TClient::Sediu reads. It refers to
// nag, so it fits only statements that join the agenda under that alias.
String Adresa()
{
    return SQL_GetAdresa("nag.sector, nag.strada, nag.nr1, nag.nr2, nag.bloc, nag.scara, nag.etaj, nag.apart, "
                         "nag.codpostal") +
           " ADRESA";
}

// Gathers the client's data from either of two queries, so the parameters are added in one place.
// The texts start empty, and whatever a query doesn't supply is printed empty.
struct TClient
{
    String Den, CodExtern, Autorizatie, CodFiscal, RegCom, SedLivr, Adresa, Localitate, Telefon, Judet, DenJudet,
        CodPostal, CodFiscalSediu, CodLaClient, Tara;
    // Reads the current row, so the caller must have checked that there is one. The query has to
    // select both Adresa() and ColoaneSediu, as the fields are found by name.
    void Sediu(TDataSet &q)
    {
        // SEDLIVR is the alias of nag.obs, so the name of the delivery location is the remarks
        // text of the agenda row.
        SedLivr = q.FieldByName("SEDLIVR")->AsString();
        Adresa = q.FieldByName("ADRESA")->AsString();
        Localitate = q.FieldByName("DEN_LOCALIT")->AsString();
        Telefon = q.FieldByName("TELEFON")->AsString();
        Judet = q.FieldByName("SIMBAUTO")->AsString();
        DenJudet = q.FieldByName("DEN_JUDET")->AsString();
        CodPostal = q.FieldByName("CODPOSTAL")->AsString();
        // The alias keeps the location's fiscal code apart from the partner's, which the header
        // query returns as CODFISCAL.
        CodFiscalSediu = q.FieldByName("CODFISCALSEDIU")->AsString();
        CodLaClient = q.FieldByName("CODCLIENT")->AsString();
        Tara = q.FieldByName("DEN_TARA")->AsString();
    }
};

// The texts of a column over every row, joined with ";" in row order
String Insiruire(TDataSet &q, const char *Camp)
{
    // Two rows 12 and 15 give "12;15", and no rows give an empty text. The separator depends on
    // the text so far, so an empty first value adds none: empty, then 15 gives "15". First()
    // rewinds, which lets the caller go over one dataset several times.
    String s;
    for (q.First(); !q.Eof(); q.Next())
        s += (s.isEmpty() ? String() : String(";")) + q.FieldByName(Camp)->AsString();
    return s;
}
} // namespace

TListNotaCantarIes::TListNotaCantarIes(int64_t CodIes, int16_t aTipDoc, TComponent *Sender, bool aQuietMode,
                                       TQlvListeDoc *aFrame)
    : TListFactIes(TFaraInit{})
{
    // The list is fixed at 232, but the stored type still matters: AdaugaParametri takes the
    // client from the subunit when it is 23.
    InitFaraFactura(CodIes, aTipDoc, 232, Sender, aQuietMode, aFrame);
}

void TListNotaCantarIes::SetParamsOnServer()
{
    qlvtools::CallProc("PKG_LIST_BASE_NOTACANTARIES.SETPARAMS", {CodDoc}, Conn());
}

bool TListNotaCantarIes::MakeStructureX()
{
    Lista->IsDocument = true;
    AdaugaColoane(Lista, ColoaneCantar);
    // the lines print in the document's order
    Lista->FSortColsOverride = "IDX ";
    // The server gets its parameters before InitforDoc is given the procedure that produces the
    // weights.
    SetParamsOnServer();
    // The header is filled here by hand, so ReadParamsFromOracle is not set, unlike in the sales
    // and consumption lists. If this call throws, InitforDoc is not reached.
    AdaugaParametri(*Lista);
    return Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LIST_NCI", "PKG_LIST_BASE_NOTACANTARIES.PROCESSLIST",
                             String(), true);
}

// Replaces the invoice list's version without calling it, so the balances, the loyalty points and
// "FILTRU" are not added to a weighing note. It reads one header row, then adds the parameters
// group by group, with further queries where needed.
void TListNotaCantarIes::AdaugaParametri(TQlvLista &L)
{
    TQlvSQLConnection *c = NVLConnection(nullptr);
    TQlvDBSQLTable h(nullptr);
    h.SetConnection(c);
    // The partner is joined with INNER JOIN, so a document without a matching partner returns no
    // row; the other joins are optional. I.DELEGAT is renamed CODDELEGAT so that DELEGAT can be
    // the name from NPARTTR.
    h.SetSQLText("SELECT I.CODIES, I.TIPDOC, I.NRDOC, I.DATADOC, I.SERIADOC, I.AGENT, I.DELEGAT CODDELEGAT, I.OBS, "
                 "I.CODSUBUNIT, I.CODPERSC, I.USERID, I.MIJLTRANSP, I.NRTRANSP, I.PARTENER CODPART, "
                 "CAR.SIMBOLCARNET, CAR.DENUMIRECARNET, P.DEN_PART, P.REGCOM, P.CODEXTERN, P.AUTORIZATIE, "
                 "CODF.CODFISCAL, " +
                 Adresa() + ", " + ColoaneSediu +
                 ", D.DELEGAT \n"
                 "FROM <OWNER>.IESIRI I \n"
                 " INNER JOIN <OWNER>.NPART P ON P.CODPART = I.PARTENER \n"
                 " LEFT JOIN (SELECT CODCARNET, SIMBOL SIMBOLCARNET, DENUMIRE DENUMIRECARNET FROM <OWNER>.DOCCARNETE) "
                 "CAR ON CAR.CODCARNET = I.CARNETDOC \n"
                 " LEFT JOIN <OWNER>.NPARTCODFISC CODF ON CODF.COD_CODFISCAL = I.CODFISCAL \n"
                 " LEFT JOIN <OWNER>.nagenda nag ON nag.codagenda = I.codlocatie \n" +
                 JoinSediu +
                 " LEFT JOIN <OWNER>.NPARTTR D ON I.DELEGAT = D.CODPARTTR \n"
                 "WHERE I.CODIES = " +
                 IntToStr(CodDoc));
    h.Open();
    // Without a header row no parameter is added at all, and as the method returns nothing,
    // MakeStructureX goes on to InitforDoc.
    if (h.Eof())
        return;
    // Captures h by reference and reads its current row, so h has to stay open and on its first
    // row until the end of the method.
    auto F = [&h](const char *n) { return h.FieldByName(n)->AsString(); };
    L.AddParam("DOCUMENT NUMAR", F("NRDOC"));
    L.AddParam("DOCUMENT DATA", F("DATADOC"));
    L.AddParam("CARNET SIMBOL", F("SIMBOLCARNET"));
    L.AddParam("CARNET SERIE", F("SERIADOC"));
    L.AddParam("CARNET DENUMIRE", F("DENUMIRECARNET"));

    TClient cl;
    // For type 23 the client is the receiving subunit, with its address from the agenda row tied
    // to that subunit. For other types it is the partner, with the location stored on the
    // document.
    if (TipDoc == 23)
    {
        TQlvDBSQLTable s(nullptr);
        s.SetConnection(c);
        s.SetSQLText("SELECT S.DEN_SUBUNIT, S.REGCOM, S.CIF, " + Adresa() + ", " + ColoaneSediu +
                     " \nFROM <OWNER>.NSUBUNIT S \n"
                     " LEFT JOIN <OWNER>.nagenda nag ON nag.codsubunit = S.codsubunit \n" +
                     JoinSediu + "WHERE S.CODSUBUNIT = " + IntToStr(h.FieldByName("CODSUBUNIT")->AsLargeInt()));
        s.Open();
        // If the subunit isn't found, cl stays empty and its parameters are still added. CodExtern
        // and Autorizatie stay empty for type 23 in either case, as this query doesn't select
        // them.
        if (!s.Eof())
        {
            cl.Den = s.FieldByName("DEN_SUBUNIT")->AsString();
            cl.CodFiscal = s.FieldByName("CIF")->AsString();
            cl.RegCom = s.FieldByName("REGCOM")->AsString();
            cl.Sediu(s);
        }
    }
    else
    {
        cl.Den = F("DEN_PART");
        cl.CodFiscal = F("CODFISCAL");
        cl.RegCom = F("REGCOM");
        cl.CodExtern = F("CODEXTERN");
        cl.Autorizatie = F("AUTORIZATIE");
        // The header query already joined the agenda through I.codlocatie, so no second query is
        // needed here.
        cl.Sediu(h);
    }
    // From here both branches share one path, so the same 15 names reach the list whatever the
    // document type.
    L.AddParam("CLIENT DENUMIRE", cl.Den);
    L.AddParam("CLIENT CODEXTERN", cl.CodExtern);
    L.AddParam("CLIENT AUTORIZATIE", cl.Autorizatie);
    L.AddParam("CLIENT CODFISCAL/CNP", cl.CodFiscal);
    L.AddParam("CLIENT REGISTRU COMERT", cl.RegCom);
    L.AddParam("SEDIU LIVRARE DENUMIRE", cl.SedLivr);
    L.AddParam("SEDIU LIVRARE ADRESA", cl.Adresa);
    L.AddParam("SEDIU LIVRARE LOCALITATE", cl.Localitate);
    L.AddParam("SEDIU LIVRARE TELEFON", cl.Telefon);
    // This is the short county symbol from SIMBAUTO; the full name goes in the next parameter.
    L.AddParam("SEDIU LIVRARE JUDET", cl.Judet);
    L.AddParam("SEDIU LIVRARE DENUMIRE JUDET", cl.DenJudet);
    L.AddParam("SEDIU LIVRARE COD POSTAL", cl.CodPostal);
    L.AddParam("SEDIU LIVRARE COD FISCAL", cl.CodFiscalSediu);
    L.AddParam("SEDIU LIVRARE COD LA CLIENT", cl.CodLaClient);
    L.AddParam("SEDIU LIVRARE TARA", cl.Tara);

    SetCreatorDoc(h.FieldByName("USERID")->AsLargeInt(), &L);

    {
        TQlvDBSQLTable p(nullptr);
        // When the agent isn't found, the same three parameters are added empty, so their names
        // exist either way.
        if (GetInfoPers(h.FieldByName("AGENT")->AsLargeInt(), &p))
        {
            L.AddParam("AGENT", p.FieldByName("NUME")->AsString() + " " + p.FieldByName("PRENUME")->AsString());
            L.AddParam("AGENT CNP", p.FieldByName("CNP")->AsString());
            // Number first, then series: 123 and AB give "123/AB".
            L.AddParam("AGENT BI", p.FieldByName("BINR")->AsString() + "/" + p.FieldByName("BISERIA")->AsString());
        }
        else
            for (const char *n : {"AGENT", "AGENT CNP", "AGENT BI"})
                L.AddParam(n, String());
    }

    // Prints the delegate's name from the joined table, not the code stored on the document.
    L.AddParam("TRANSPORT DELEGAT", F("DELEGAT"));
    L.AddParam("TRANSPORT TIP", F("MIJLTRANSP"));
    L.AddParam("TRANSPORT NR MIJLOC", F("NRTRANSP"));
    L.AddParam("OBSERVATII", F("OBS"));

    {
        // A code below 1 means no contact person was chosen: the partner's contacts are then
        // sorted by CodPersC and the lowest one is used. With 57 the query asks for that person
        // alone.
        const int64_t persc = h.FieldByName("CODPERSC")->AsLargeInt();
        TQlvDBSQLTable p(nullptr);
        p.SetConnection(c);
        p.SetSQLText("SELECT (PC.Nume || ' ' || PC.Prenume)" + SQL_Cast_AsVarchar() +
                     " NUME, PC.TELEFON, PC.EMAIL FROM <OWNER>.NPERSCONTACT PC WHERE " +
                     (persc < 1
                          ? "PC.CodPart = " + IntToStr(h.FieldByName("CODPART")->AsLargeInt()) + " ORDER BY PC.CodPersC"
                          : "PC.CodPersC = " + IntToStr(persc)));
        p.Open();
        const bool are = !p.Eof();
        L.AddParam("PERSOANA DE CONTACT", are ? p.FieldByName("NUME")->AsString() : String());
        L.AddParam("PERSOANA DE CONTACT TELEFON", are ? p.FieldByName("TELEFON")->AsString() : String());
        L.AddParam("PERSOANA DE CONTACT EMAIL", are ? p.FieldByName("EMAIL")->AsString() : String());
    }

    // Declared outside the try so that both exits can add them. A failure while DATADOC is being
    // read leaves nr already filled, and it is added as it is.
    String nr, data, nri;
    try
    {
        TQlvDBSQLTable o(nullptr);
        // A false result is not an error: the three texts stay empty and are added below.
        if (GetInfoComenziIes(int32_t(h.FieldByName("TIPDOC")->AsInteger()), CodDoc, o))
        {
            nr = Insiruire(o, "NRDOC");
            data = Insiruire(o, "DATADOC");
            nri = Insiruire(o, "NRI");
        }
    }
    catch (...)
    {
        // the page still gets the three, empty, and the error reaches the caller
        L.AddParam("COMENZI NR", nr);
        L.AddParam("COMENZI DATA", data);
        L.AddParam("COMENZI NRI", nri);
        // Passes on the original exception. The orders come last, so the rest of the header is
        // already in L by then.
        throw;
    }
    L.AddParam("COMENZI NR", nr);
    L.AddParam("COMENZI DATA", data);
    L.AddParam("COMENZI NRI", nri);
}
