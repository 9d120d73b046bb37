// The reservation and packaging lists of an order: their columns, server packages and the header parameters the
// client reads from the order and its parties.
#include "documents/linesources/ListComand.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NPersDB.h"
#include "nomenclatures/NSubunitDB.h"
#include "nomenclatures/NUsersDB.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/Fields.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"

#include <memory>

namespace
{
// Reads one column of the current row as text. A null pointer, a closed table, a table without
// rows and an unknown column all give an empty string, so callers can ask for columns that a
// lookup may not return.
String Val(TDataSet *d, const char *Camp)
{
    if (!d || !d->Active() || d->IsEmpty())
        return String();
    TField *f = d->FindField(Camp);
    return f ? f->AsString() : String();
}

// The numeric counterpart of Val, with the same guards plus one for null. 0 therefore means "no
// code", and the callers below test for it before they look up a warehouse, subunit, partner or
// delegate.
int64_t Cod(TDataSet *d, const char *Camp)
{
    if (!d || !d->Active() || d->IsEmpty())
        return 0;
    TField *f = d->FindField(Camp);
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

// Opens a query on the main connection and hands its ownership to the caller, so the cursor lives
// as long as the returned pointer. With an empty Sql the table comes back unopened, and Val and
// Cod then read nothing from it.
std::unique_ptr<TQlvDBSQLTable> Interogare(const String &Sql)
{
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    if (!Sql.isEmpty())
    {
        q->SetSQLText(Sql);
        q->Open();
    }
    return q;
}

// A table with a connection but no query, used as the target that the GetInfo... functions fill.
// If none of them opens it, Val, Cod and Transport treat it as having no record.
std::unique_ptr<TQlvDBSQLTable> Gol()
{
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    return q;
}

} // namespace

namespace listcomand
{
// Reads the order together with its currency, receipt book, fiscal code and partner in one row.
// The joins are all LEFT, so an order without a partner or a book still gives its row, with nulls
// in those columns.
TAntetComanda::TAntetComanda(TQlvLista *aLista, int64_t CodComanda, bool Ambalaje) : Lista(aLista)
{
    Cap = Interogare("SELECT C.*, M.DEN_MONEDA, CAR.SIMBOL SIMBOLCARNET, CAR.DENUMIRE DENUMIRECARNET, CAR.SERIE "
                     "SERIECARNET, " +
                     String(Ambalaje ? "C.Partener, C.SubunitSursa, C.Codgest, " : "") +
                     "PCF.codfiscal CIF, P.DEN_PART, P.AUTORIZATIE, P.REGCOM FROM <OWNER>.Comanda C "
                     "LEFT JOIN <OWNER>.NMonede M ON M.CODMONEDA = C.MONEDA "
                     "LEFT JOIN <OWNER>.DOCCARNETE CAR ON CAR.CODCARNET = C.CARNETDOC "
                     "LEFT JOIN <OWNER>.NPartCODFISC PCF ON C.CODFISCAL = PCF.Cod_CodFiscal "
                     "LEFT JOIN <OWNER>.NPart P ON P.CODPART = C.PARTENER WHERE C.CodComanda = " +
                     IntToStr(CodComanda));
    // Stays 0 when the order is not found, and then none of the branches on document type in the
    // two lists applies.
    TipDoc = Cod(Cap.get(), "TIPDOC");
}

TAntetComanda::~TAntetComanda() = default;

void TAntetComanda::P(const String &Nume, const String &Valoare)
{
    Lista->AddParam(Nume, Valoare);
}

// Text of a header column, empty when the order row or the column is missing.
String TAntetComanda::C(const char *Camp) const
{
    return Val(Cap.get(), Camp);
}

// Sets the parameters that both lists share. Each name is set even when its value is missing, so a
// print layout finds the parameter empty instead of not finding it.
void TAntetComanda::Comune(bool ValoareOarba)
{
    P("Intocmit de", g_sUser(Qlv32_MainSQLConnection));
    auto u = Gol();
    const bool gasit = GetInfoUser(g_UserID(Qlv32_MainSQLConnection), u.get());
    // The user's fields are read by position: field 2 goes to nume[0], field 3 to nume[1] and
    // field 4 to nume[2]. A change in the column order returned by GetInfoUser would shift the
    // values without an error; a shorter result leaves the rest empty.
    for (int i = 2; i <= 4; ++i)
    {
        static const char *const nume[] = {"INTOCMIT NUME", "INTOCMIT PRENUME", "INTOCMIT CNP"};
        P(nume[i - 2], gasit && u->FieldCount() > i ? u->Fields(i)->AsString() : String());
    }
    P("MONEDA", C("DEN_MONEDA"));
    P("DOCUMENT", C("PREFIXDOC"));
    P("DOCUMENT NUMAR", C("NRDOC"));
    P("DOCUMENT DATA", C("DATADOC"));
    // The amount is masked only when the caller asks for it and the BLIND right is 0. The
    // reservation list passes true; the packaging list passes false and prints the value as it is.
    P("DOCUMENT VALOARE", ValoareOarba && GetDrepturiCodExtern("BLIND") == 0 ? String("***") : C("VALOARE"));
    P("OBSERVATII", C("OBS"));
    P("CARNET SIMBOL", C("SIMBOLCARNET"));
    P("CARNET SERIE", C("SERIECARNET"));
    P("CARNET DENUMIRE", C("DENUMIRECARNET"));
}

// Adds the exchange rate and the order's totals, with and without VAT, in the order's currency and
// in lei. For a value of 100, lines of 100 at 19% VAT and a rate of 5, it gives 119 with VAT, 500
// lei and 595 lei with VAT.
void TAntetComanda::Valori(int64_t CodComanda, const String &Format)
{
    P("CURS", C("CURS"));
    // A non-zero CODCOMANDA shows that the order row exists. Without this test FieldByName would
    // be read on a header with no row.
    const double valoare = Cod(Cap.get(), "CODCOMANDA") ? Cap->FieldByName("VALOARE")->AsFloat() : 0;
    // the month's article and VAT tables filled first: a line left without its monthly VAT row counts at its value
    // without VAT instead of dropping out of the sum
    Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    // Rounding is applied once to the whole sum, not to each line: two lines worth 0.125 give
    // 0.25, where rounding each first would give 0.26. COALESCE turns the null sum of an order
    // without lines into 0.
    auto t = Interogare("SELECT COALESCE(Round(SUM(c1.cantcomandat * c1.pu * (100 + COALESCE(t1.procent, 0)) / 100), 2), "
                        "0) FROM <OWNER>.Comanda1 C1 INNER JOIN <OWNER>.nartobj o ON o.codobiect = c1.codobiect "
                        "LEFT JOIN tmp_nart_Luna a1 ON a1.codarticol = o.codarticol LEFT JOIN tmp_ntva_luna t1 ON "
                        "t1.codtva = a1.codtva WHERE C1.CodComanda = " +
                        IntToStr(CodComanda));
    const double cuTva = t->IsEmpty() ? 0 : t->Fields(0)->AsFloat();
    double curs = Cod(Cap.get(), "CODCOMANDA") ? Cap->FieldByName("CURS")->AsFloat() : 0;
    // A missing or zero rate counts as 1, so an order with no rate shows its own amounts as lei
    // instead of zeros.
    if (curs == 0)
        curs = 1;
    P("DOCUMENT VALOARE CU TVA", FormatFloat(Format, cuTva));
    P("DOCUMENT VAL. LEI", FormatFloat(Format, valoare * curs));
    P("DOCUMENT VAL. LEI CU TVA", FormatFloat(Format, cuTva * curs));
}

// Both totals start at 0, which is what gets printed if the call leaves them untouched.
void TAntetComanda::Masa(int64_t CodComanda, const String &Format)
{
    double masa = 0, volum = 0;
    GetMasaVolumComanda(CodComanda, masa, volum);
    P("MASA ACCEPTATA", FormatFloat(Format, masa));
    P("VOLUM ACCEPTAT", FormatFloat(Format, volum));
}

// Fills the transport parameters from the delegate's record d, or blanks them all when there is
// none. In that second case the delegate's name is then set again from NumeFaraDelegat, so a
// person without a transport record can still be named.
void TAntetComanda::Transport(TDataSet *d, const String &NumeFaraDelegat)
{
    static const std::pair<const char *, const char *> p[] = {
        {"TRANSPORT DELEGAT", "DELEGAT"},        {"TRANSPORT DOCUMENT", "DOC"},
        {"TRANSPORT NR DOCUMENT", "NRDOC"},      {"TRANSPORT SERIE DOCUMENT", "SERIEDOC"},
        {"TRANSPORT DOC ELIBERAT", "ELIBERAT"},  {"TRANSPORT DATA ELIBERARE", "DATADOC"},
        {"TRANSPORT TIP", "MIJLTRANSP"},         {"TRANSPORT NR MIJLOC", "NRTRANSP"},
        {"TRANSPORT CNP", "CNP"}};
    // A table straight from Gol, never opened, counts as no record here; the packaging list relies
    // on this when the delegate code is 0.
    const bool gasit = d && d->Active() && !d->IsEmpty();
    for (const auto &[nume, camp] : p)
        P(nume, gasit ? Val(d, camp) : String());
    if (!gasit)
        P("TRANSPORT DELEGAT", NumeFaraDelegat);
}

// Copies the delivery place to its parameters, or blanks all of them when the lookup fails. The
// name of the place comes from the OBS column, not from a name column.
void TAntetComanda::Livrare(int64_t CodLocatie)
{
    auto l = Gol();
    const bool g = GetInfoLocatie(CodLocatie, l.get());
    static const std::pair<const char *, const char *> p[] = {
        {"SEDIU LIVRARE DENUMIRE", "OBS"},     {"SEDIU LIVRARE ADRESA", "ADRESA"},
        {"SEDIU LIVRARE LOCALITATE", "DEN_LOCALIT"}, {"SEDIU LIVRARE TELEFON", "TELEFON"},
        {"SEDIU LIVRARE JUDET", "SIMBAUTO"},   {"SEDIU LIVRARE COD FISCAL", "CODFISCAL"}, {"PARTENER KM", "KM"}};
    for (const auto &[nume, camp] : p)
        P(nume, g ? Val(l.get(), camp) : String());
}

// Looks up the person held in the order's AGENT column; when nobody is found both parameters are
// set empty, without the blank that joins the two names.
void TAntetComanda::Agent()
{
    auto a = Gol();
    const bool g = GetInfoPers(Cod(Cap.get(), "AGENT"), a.get());
    P("AGENT", g ? Val(a.get(), "NUME") + " " + Val(a.get(), "PRENUME") : String());
    P("AGENT CNP", g ? Val(a.get(), "CNP") : String());
}

// Every column of the order's row in the extension table, empty without a row.
void TAntetComanda::Extensie(const String &Tabela, int64_t CodComanda)
{
    // Without a table name or a table in the database no parameter is added at all. This differs
    // from a missing row, where the column names are still added with empty values.
    if (Tabela.isEmpty() || !ExistaTabela(Tabela))
        return;
    auto x = Interogare("SELECT CC.* FROM <OWNER>." + Tabela + " CC WHERE CC.CodComanda = " + IntToStr(CodComanda));
    // An opened query knows its columns even with no rows, so the field names can be used as
    // parameter names in both cases.
    for (int i = 0; i < x->FieldCount(); ++i)
        P(x->Fields(i)->FieldName(), x->IsEmpty() ? String() : x->Fields(i)->AsString());
}
} // namespace listcomand

namespace
{
using TAntet = listcomand::TAntetComanda;
} // namespace

// ---- the reservation list

TListComandRez::TListComandRez(int64_t CodComand, TComponent *Sender, int32_t aID, bool aQuietMode,
                               TQlvListeDoc *aFrame)
{
    // Only stores the keys and creates the list object. Columns, parameters and data come later,
    // when DoListare calls MakeStructure.
    Id = aID;
    CodDoc = CodComand;
    QuietMode = aQuietMode;
    UseFrame(aFrame);
    CreeazaLista(Id, Sender);
}

// Gives the order code to the server package. MakeStructure calls this before InitforDoc, which
// names PROCESSLIST from the same package.
void TListComandRez::SetParamsOnServer()
{
    qlvtools::CallProc("PKG_LIST_BASE_COMREZ.SETPARAMS", {CodDoc}, Qlv32_MainSQLConnection);
}

// Declares the columns, sends the order code to the server, rebuilds the header parameters and
// then opens the list. The result is that of InitforDoc, and DoListare prints only when it is
// true.
bool TListComandRez::MakeStructure()
{
    Lista->IsDocument = true;
    // Tip chooses the field type: 'S' gives ftString, 'D' gives ftTimeStamp and anything else
    // ftBCD. Only text columns carry a width, so TERM with 'D' and 0 becomes a timestamp of width
    // 0, while ART becomes a string of 200.
    static const struct
    {
        const char *Nume, *Titlu;
        char Tip;
        int32_t Latime;
    } coloane[] = {
        {"ART", "Denumire", 'S', 200}, {"UM", "UM", 'S', 100}, {"CANTCOM", "Cantitate comandata", 'N', 0},
        {"CANTACC", "Cantitate acceptata", 'N', 0}, {"CANTREST", "Rest acceptat ", 'N', 0},
        {"PRET", "Pret unitar", 'N', 0}, {"VALCOM", "Valoare comanda", 'N', 0},
        {"VALACC", "Valoare acceptata", 'N', 0}, {"VALREST", "Rest valoare", 'N', 0}, {"TERM", "Termen", 'D', 0},
        {"ADAOS", "%Adaos", 'N', 0}, {"DISC", "%Discount/Majorare", 'N', 0}, {"PROCTVA", "%TVA", 'N', 0},
        {"VALCUTVA", "Valoare cu TVA", 'N', 0}, {"OBSART", "Observatii Articol", 'S', 500},
        {"OBSCOM", "Observatii Comanda", 'S', 500}, {"CodIntern", "Cod intern", 'S', 100},
        {"CodExtern", "Cod extern", 'S', 100}, {"DenClasaA", "Clasa articol", 'S', 50},
        {"SimbClasaA", "Simbol clasa articol", 'S', 50}, {"Masa", "Masa", 'N', 0}, {"Volum", "Volum", 'N', 0},
        {"CodVamal", "Cod vamal", 'S', 100}, {"Prod", "Producator", 'S', 200},
        {"DenLaCli", "Denumire la partener", 'S', 200}, {"CodLaCli", "Cod la partener", 'S', 100},
        {"CodListat", "Cod listat", 'S', 100}, {"UMPrinc", "UM principala", 'S', 100},
        {"Paritate", "Paritate", 'N', 0}, {"UM1", "UM specifica", 'S', 100}, {"CANTUM1", "Cant. UM specifica", 'N', 0},
        {"UMMasa", "UM Masa", 'N', 0}, {"UMDimA", "UM Dim.A", 'N', 0}, {"UMDimB", "UM Dim.B", 'N', 0},
        {"UMDimC", "UM Dim.C", 'N', 0}, {"DENCLASEAS", "Clasificare statistica", 'S', 50},
        {"PretAchiz", "PretAchiz", 'N', 0}, {"PretInreg", "PretInreg", 'N', 0}, {"Serie", "Serie", 'S', 50},
        {"TG", "Expirare", 'D', 0}, {"DataAchiz", "Data achizitie", 'D', 0}, {"Furnizor", "Furnizor", 'S', 100},
        {"DataIntr", "Data intrare", 'D', 0}, {"CantRez", "Cantitate rezervata", 'N', 0},
        {"Locatie", "Locatie", 'S', 200}, {"D1", "D1", 'N', 0}, {"D2", "D2", 'N', 0}, {"D3", "D3", 'N', 0}};
    for (const auto &c : coloane)
        Lista->AddField(c.Nume, c.Titlu, c.Tip == 'S' ? ftString : c.Tip == 'D' ? ftTimeStamp : ftBCD, c.Latime,
                        {ctStandard});
    SetParamsOnServer();
    // Drops the parameters of an earlier build; it has to come before AdaugaParametri, or it would
    // remove the ones just added.
    Lista->ClearParams();
    AdaugaParametri();
    return Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LST_COMREZ", "PKG_LIST_BASE_COMREZ.PROCESSLIST", String(),
                             true);
}

// Reads the order header once, keeps its codes in the members and uses them as keys for the
// lookups below. The document type decides which party is described; the common, mass and
// extension parameters are added for every type.
void TListComandRez::AdaugaParametri()
{
    TAntet a(Lista, CodDoc, false);
    CodLocatie = Cod(a.Cap.get(), "CODLOCATIE");
    CodPart = Cod(a.Cap.get(), "PARTENER");
    CodGest = Cod(a.Cap.get(), "CODGEST");
    CodSubunit = Cod(a.Cap.get(), "SUBUNITSURSA");
    TipDoc = a.TipDoc;
    a.Comune(true);
    // For type 43 the party is the warehouse of the order. If it is not found, the same names are
    // added with empty values.
    if (TipDoc == 43)
    {
        auto g = Gol();
        const bool gasit = GetInfoGestiune(CodGest, *g);
        for (const auto &[nume, camp] : {std::pair{"Gestiune Denumire", "DEN_GEST"}, {"Gestiune Telefon", "TELEFON"},
                                         {"Gestiune Adresa", "ADRESA"}, {"Gestiune Localitate", "DEN_LOCALIT"},
                                         {"Gestiune Judet", "DEN_JUDET"}})
            a.P(nume, gasit ? Val(g.get(), camp) : String());
    }
    // For type 44 the party is the order's source subunit, with its bank account.
    if (TipDoc == 44)
    {
        auto s = Gol();
        const bool gasit = GetInfoSubunitate(CodSubunit, s.get());
        for (const auto &[nume, camp] :
             {std::pair{"Subunitate Denumire", "DEN_SUBUNIT"}, {"Subunitate CIF", "CIF"}, {"Subunitate R.C.", "REGCOM"},
              {"Subunitate Adresa", "ADRESA"}, {"Subunitate Localitate", "DEN_LOCALIT"},
              {"Subunitate Judet", "DEN_JUDET"}, {"Subunitate Banca", "DEN_BANCA"}, {"Subunitate NrCont", "NRCONT"}})
            a.P(nume, gasit ? Val(s.get(), camp) : String());
    }
    // For types 8 and 18 the party is the partner. Name and fiscal data are already in the header
    // row; bank and registered office need their own lookups, and each can fail without affecting
    // the other.
    if (TipDoc == 8 || TipDoc == 18)
    {
        a.P("Partener Denumire", a.C("DEN_PART"));
        a.P("Partener CIF", a.C("CIF"));
        a.P("Partener Autorizatie", a.C("AUTORIZATIE"));
        a.P("Partener R.C. ", a.C("REGCOM"));
        auto b = Gol();
        const bool gb = GetInfoBancaPart(CodPart, b.get());
        for (const auto &[nume, camp] : {std::pair{"BANCA PART CONT", "CONTBANCA"}, {"BANCA PART DENUMIRE", "DENBANCA"},
                                         {"BANCA PART SIMBOL", "SIMBBANCA"}, {"BANCA PART SUCURSALA", "SUCURSALA"}})
            a.P(nume, gb ? Val(b.get(), camp) : String());
        auto s = Gol();
        const bool gs = GetInfoSediuSocial(CodPart, s.get());
        for (const auto &[nume, camp] : {std::pair{"SEDIU SOCIAL", "OBS"}, {"SEDIU SOCIAL ADRESA", "ADRESA"},
                                         {"SEDIU SOCIAL LOCALITATEA", "DEN_LOCALIT"},
                                         {"SEDIU SOCIAL JUDETUL", "SIMBAUTO"}, {"SEDIU SOCIAL TELEFON", "TELEFON"}})
            a.P(nume, gs ? Val(s.get(), camp) : String());
    }
    // Type 18 passes through the previous block as well, and adds the agent, the delivery place
    // and the transport to the partner's data.
    if (TipDoc == 18)
    {
        a.Agent();
        a.Livrare(CodLocatie);
        auto d = Gol();
        // The result can be ignored because Transport checks for itself whether the table holds a
        // row. The empty fallback name leaves the delegate blank when there is none.
        GetInfoDelegat(Cod(a.Cap.get(), "DELEGAT"), d.get());
        a.Transport(d.get(), String());
    }
    a.Masa(CodDoc);
    a.Extensie("COMANDC", CodDoc);
}

// The text argument is ignored; both overloads print the same list.
bool TListComandRez::ListareDetalii(const String &)
{
    return ListareDetalii();
}

bool TListComandRez::ListareDetalii()
{
    return listcomand::Tipareste(Lista, WallPaper, QuietMode, false, 0, 0);
}

// The && stops the printing when the list could not be opened.
bool TListComandRez::DoListare()
{
    return MakeStructure() && ListareDetalii();
}

// ---- the packaging list

void TListAmbalaje::SetParamsOnServer()
{
    qlvtools::CallProc("PKG_LIST_BASE_DOCAMBALAJE.SETPARAMS", {CodDoc}, Qlv32_MainSQLConnection);
}

// Builds the packaging list in the same way, but sends the order code to the server first.
// AdaugaParametri must run before the last two calls, since it fills the codes used to load the
// addresses.
bool TListAmbalaje::MakeStructure()
{
    SetParamsOnServer();
    Lista->IsDocument = true;
    Lista->AddField("ART", "Denumire", ftString, 200, {ctStandard});
    Lista->AddField("UM", "UM", ftString, 100, {ctStandard});
    for (const auto &[nume, titlu] : {std::pair{"CANTCOM", "Livrat"}, {"CANTRET", "Returnat"}, {"CANTACC", "Diferente"},
                                      {"PU", "Pret Unitar"}, {"IDX", "Index"}})
        Lista->AddField(nume, titlu, ftBCD, 0, {ctStandard});
    // Sorts on the IDX column declared just above, so the two names have to stay in step.
    Lista->FSortColsOverride = "IDX ";
    AdaugaParametri();
    const bool deschisa = Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LIST_DP",
                                            "PKG_LIST_BASE_DOCAMBALAJE.PROCESSLIST", String(), true);
    // Runs whether or not the list opened; the outcome of InitforDoc is kept aside in deschisa and
    // returned afterwards.
    IncarcaAdreseEmailSMS(CodLocatie, CodPart, 0, 0, CodSubunit, CodGest);
    return deschisa;
}

// Unlike the reservation list, this one chooses the party by which codes the order carries, not by
// document type, and publishes the result under one set of partner names. The order of the lookups
// matters, because later ones overwrite earlier ones.
void TListAmbalaje::AdaugaParametri()
{
    TAntet a(Lista, CodDoc, true);
    CodLocatie = Cod(a.Cap.get(), "CODLOCATIE");
    CodPart = Cod(a.Cap.get(), "PARTENER");
    CodGest = Cod(a.Cap.get(), "CODGEST");
    CodSubunit = Cod(a.Cap.get(), "SUBUNITSURSA");
    TipDoc = a.TipDoc;
    a.Comune(false);
    a.Valori(CodDoc);

    // the party: the warehouse, overwritten by the source subunit, overwritten by the partner
    String den, cif, aut, rc, cont, banca, simbBanca, tel, adresa, loc, judet, sediu;
    if (CodGest != 0)
    {
        auto g = Gol();
        if (GetInfoGestiune(CodGest, *g))
        {
            den = Val(g.get(), "DEN_GEST");
            tel = Val(g.get(), "TELEFON");
            adresa = Val(g.get(), "ADRESA");
            loc = Val(g.get(), "DEN_LOCALIT");
            judet = Val(g.get(), "DEN_JUDET");
        }
    }
    // A subunit that is found replaces the warehouse's values even with empty text: without a
    // phone of its own, the phone read from the warehouse is cleared. If the lookup fails, the
    // earlier values stay.
    if (CodSubunit != 0)
    {
        auto s = Gol();
        if (GetInfoSubunitate(CodSubunit, s.get()))
        {
            den = Val(s.get(), "DEN_SUBUNIT");
            cif = Val(s.get(), "CIF");
            rc = Val(s.get(), "REGCOM");
            tel = Val(s.get(), "TELEFON");
            adresa = Val(s.get(), "ADRESA");
            loc = Val(s.get(), "DEN_LOCALIT");
            judet = Val(s.get(), "DEN_JUDET");
            banca = Val(s.get(), "DEN_BANCA");
            cont = Val(s.get(), "NRCONT");
            simbBanca = Val(s.get(), "SIMB_BANCA");
        }
    }
    // The four header values replace the earlier ones at once, while bank and address change only
    // if their lookups succeed. The authorisation and the office name have no other source, so
    // they stay empty for an order without a partner.
    if (CodPart != 0)
    {
        den = a.C("DEN_PART");
        cif = a.C("CIF");
        aut = a.C("AUTORIZATIE");
        rc = a.C("REGCOM");
        auto b = Gol();
        if (GetInfoBancaPart(CodPart, b.get()))
        {
            banca = Val(b.get(), "DENBANCA");
            cont = Val(b.get(), "CONTBANCA");
            simbBanca = Val(b.get(), "SIMBBANCA");
        }
        auto s = Gol();
        if (GetInfoSediuSocial(CodPart, s.get()))
        {
            sediu = Val(s.get(), "OBS");
            tel = Val(s.get(), "TELEFON");
            adresa = Val(s.get(), "ADRESA");
            loc = Val(s.get(), "DEN_LOCALIT");
            judet = Val(s.get(), "DEN_JUDET");
        }
    }
    a.P("Partener Denumire", den);
    a.P("Partener CIF", cif);
    a.P("Partener Autorizatie", aut);
    a.P("Partener R.C. ", rc);
    a.P("BANCA PART CONT", cont);
    a.P("BANCA PART DENUMIRE", banca);
    a.P("BANCA PART SIMBOL", simbBanca);
    a.P("SEDIU SOCIAL", sediu);
    a.P("SEDIU SOCIAL ADRESA", adresa);
    a.P("SEDIU SOCIAL LOCALITATEA", loc);
    a.P("SEDIU SOCIAL JUDETUL", judet);
    a.P("SEDIU SOCIAL TELEFON", tel);

    // the contact person is set whatever its query does
    String numeC, prenumeC, telC;
    // The destructor adds the three parameters when the method ends, also when a later query
    // throws. It holds references, so the strings and the header object must be declared before
    // it, and it reads the values they have at that moment.
    struct Contact
    {
        TAntet &a;
        String &n, &p, &t;
        ~Contact()
        {
            a.P("PERSOANA DE CONTACT Nume", n);
            a.P("PERSOANA DE CONTACT Prenume", p);
            a.P("PERSOANA DE CONTACT Telefon", t);
        }
    } contact{a, numeC, prenumeC, telC};
    // Takes the first contact by CodPersC when the partner has several.
    if (CodPart != 0)
    {
        auto c = Interogare("SELECT PC.Nume, PC.Prenume, PC.TELEFON FROM <OWNER>.NPERSCONTACT PC WHERE PC.CodPart = " +
                            IntToStr(CodPart) + " ORDER BY PC.CodPersC");
        if (!c->IsEmpty())
        {
            numeC = c->Fields(0)->AsString();
            prenumeC = c->Fields(1)->AsString();
            telC = c->Fields(2)->AsString();
        }
    }
    a.Agent();
    a.Livrare(CodLocatie);
    int64_t delegat = Cod(a.Cap.get(), "DELEGAT");
    String numeDelegat;
    // For type 57 DELEGAT holds a person's code, which is translated here into the transport
    // record's code. The LEFT JOIN keeps a person without such a record: the name is then known,
    // the code becomes 0 and Transport prints the name alone.
    if (TipDoc == 57 && delegat != 0)
    {
        // on a packaging order the delegate is a person, with or without a transport record
        auto p = Interogare("SELECT (P.Nume||' '||P.Prenume)" + SQL_Cast_AsVarchar() +
                            ", D.CODPARTTR FROM <OWNER>.NPERS P LEFT JOIN <OWNER>.NPARTTR D ON D.CODPERS = P.CODPERS "
                            "WHERE P.CodPers = " +
                            IntToStr(delegat));
        // Cleared before the result is examined, so that a person's code is not used below as a
        // transport code when the person is not found.
        delegat = 0;
        if (!p->IsEmpty())
        {
            numeDelegat = p->Fields(0)->AsString();
            delegat = p->Fields(1)->IsNull() ? 0 : p->Fields(1)->AsLargeInt();
        }
    }
    auto d = Gol();
    if (delegat != 0)
        GetInfoDelegat(delegat, d.get());
    a.Transport(d.get(), numeDelegat);
    a.Masa(CodDoc);
    // Only the value 1 counts as verified; null, 0 and a missing order row all give "Neverificat".
    a.P("VERIFICAT", Cod(a.Cap.get(), "VERIFICAT") == 1 ? String("Verificat") : String("Neverificat"));
    // The list's Id picks the extension table. Any other Id gives an empty name, for which
    // Extensie returns without adding anything.
    const char *ext = Id == 105 ? "COMANDF" : Id == 122 ? "COMANDC" : Id == 146 ? "COMANDI" : Id == 267 ? "COMANDL" : "";
    a.Extensie(ext, CodDoc);
}
