// Row sources of the orders module's closing and lookup views, and the search-form events of its browse views.
// Each text is written anew whenever the framework asks for it, from the working month, the session's subunit and
// the bounds the calling window put into the module.
#include "sales/orders/NComandDB.h"
#include "sales/orders/NComandDBText.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDBViewHooks.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

namespace comanddb
{
// Builds the subunit condition. A value of 1 or less means no single subunit, so those listed in
// TMP_SUBUNITDEDICATE are accepted; 5 gives " AND c.SUBUNITATEA = 5". The text begins with AND, so
// it must follow an existing condition, and Coloana goes into the query as it is, which makes it
// fit only for column names.
String CondSubunit(int64_t Subunitate, const String &Coloana)
{
    if (Subunitate <= 1)
        return " AND " + Coloana + " IN (SELECT CODSUBUNIT from <OWNER>.TMP_SUBUNITDEDICATE)";
    return " AND " + Coloana + " = " + IntToStr(Subunitate);
}

// Refers to the order through the alias C, so it can be added only where COMANDA is named so.
const char *const CondUserDoc =
    " AND EXISTS (SELECT CODUTILIZATOR FROM <OWNER>.TMP_USERDOC WHERE CODUTILIZATOR = C.USERID )";
} // namespace comanddb

namespace
{
using comanddb::CondSubunit;

String I(int64_t v)
{
    return IntToStr(v);
}

// Lines of a text joined with line breaks.
String Linii(std::initializer_list<String> L)
{
    // The break is put before an item only when some text precedes it. An empty item in the middle
    // therefore leaves a blank line, and an empty last item ends the text with a break, which
    // ViewMicCCTrezorCustomizeSqlText relies on.
    String r;
    for (const String &l : L)
        r += (r.isEmpty() ? String() : String(sLineBreak)) + l;
    return r;
}

// The view's text + Filtru; its by-key text the same + Cheie (none when Cheie is empty). For the closing views
// every line naming the closed flag is left out of the by-key text, so that an order just closed can be reread.
void PuneText(TQlvDBDataViewInfo *V, const String &Sql, const String &Cheie, const String &Filtru,
              bool FaraInchise = false)
{
    // Filtru carries the framework's placeholder, such as <where_filter>, and must match the end
    // of the query: a WHERE form after a wrapped SELECT, an AND form after a text that already has
    // conditions.
    V->SQL()->SetText(Sql + Filtru);
    // With no key condition the by-key text is left as it stands, not emptied.
    if (Cheie.isEmpty())
        return;
    TStringList k;
    k.SetText(Sql + Cheie);
    // The walk goes from the end so that a deletion does not shift the lines still to be looked
    // at. The whole line is dropped, together with anything else written on it, and the search is
    // case-sensitive. The closed condition must therefore stand alone on its line and be spelled
    // C.INCHISA.
    if (FaraInchise)
        for (int i = k.Count() - 1; i >= 0; --i)
            if (Pos("C.INCHISA", k.Strings(i)) > 0)
                k.Delete(i);
    V->SQLFilteredByPK()->SetText(k.Text());
}

// Makes a subquery that totals one column over an order's lines, linked to the outer query by
// C.CODCOMANDA. With "ABS" and "RESTACCEPTAT" it sums ABS(RESTACCEPTAT), and an empty function
// name leaves plain brackets. COALESCE turns an order without lines into 0. The column also serves
// as the result's alias, so an expression cannot be passed.
String SumaLinii(const String &Functie, const String &Coloana)
{
    return "(SELECT COALESCE(SUM(" + Functie + "(" + Coloana +
           ")), 0) FROM <OWNER>.COMANDA1 C1 WHERE C1.CODCOMANDA = C.CODCOMANDA) AS " + Coloana;
}

// The order's reference "<prefix><number>/<date>".
String RefComanda()
{
    // Expects the alias C. With prefix CC, number 12 and the date 5 March 2024 it yields
    // "CC12/05.03.2024". The brackets are needed so that the cast applies to the whole reference
    // and not to its last piece.
    return "(C.PREFIXDOC||c.nrdoc||'/'||to_char(c.datadoc,'dd.mm.yyyy'))" + SQL_Cast_AsVarchar();
}

using TColoane = std::initializer_list<std::pair<const char *, const char *>>;

// The designed grid of a view (an empty caption: the field's name); the first Cate columns when Cate is given.
void Coloane(TQlvDBDataViewInfo *V, TColoane L, size_t Cate = 0)
{
    // The former grid is discarded, so settings made on single columns must be applied after this
    // call. Cate = 0 means the entire list; a list shorter than Cate is simply used up.
    V->Columns.clear();
    for (const auto &[camp, titlu] : L)
        if (Cate == 0 || V->Columns.size() < Cate)
            V->Columns.push_back({camp, titlu});
}

// Settings of some of a view's designed columns.
void Coloane(TQlvDBDataViewInfo *V, std::initializer_list<const char *> Campuri,
             const std::function<void(TQlvDBViewColumnDef &)> &Seteaza)
{
    // Names are compared without regard to case, and a name missing from the grid is passed over
    // silently, so a misspelled field shows up only as a setting that does not take effect.
    for (TQlvDBViewColumnDef &d : V->Columns)
        for (const char *c : Campuri)
            if (SameText(d.FieldName, c))
                Seteaza(d);
}

// The columns stay in the designed grid and are only marked as not visible, so their place in the
// order is kept.
void Ascunse(TQlvDBDataViewInfo *V, std::initializer_list<const char *> Campuri)
{
    Coloane(V, Campuri, [](TQlvDBViewColumnDef &d) { d.Visible = false; });
}

// The captions and rights of the browse views.
void DrepturiBrowse(TComandDB *D)
{
    // Local record for the table below: the view, its caption and the name of the right that
    // governs it.
    struct TDef
    {
        const char *View, *Caption, *Drept;
    };
    // Several views share a right: ViewMareDL and ViewMareDP both use CENCMDCLI, for example, so
    // granting it opens the two together.
    for (const TDef &d :
         {TDef{"ViewMareC", "", "CMDCLI"}, TDef{"ViewMareDL", "", "CENCMDCLI"}, TDef{"ViewMareDP", "", "CENCMDCLI"},
          TDef{"ViewMareDI", "", "CENCMDFURN"}, TDef{"ViewMareF", "", "CMDFURN"},
          TDef{"ViewMareCmdGest", "Comenzi de la gestiuni", "CMDGEST"},
          TDef{"ViewMareCmdSubunit", "Comenzi catre subunitati", "CMDSUBUNIT"},
          TDef{"V_INCHIDERE_CMD_SUB", "Inchidere comenzi catre subunitati neonorate", "CMDSUBUNIT"},
          TDef{"ViewMareCmdDELASubunit", "Comenzi catre subunitati", "CMDDELASUBUNIT"},
          TDef{"V_CENTR_CmdDELASubunit", "Dispozitie de livrare comenzi de la subunitati", "CMDDELASUBUNIT"},
          TDef{"ViewMareProdComp", "Comenzi interne - produse compuse", "CMDARTCOMP"},
          TDef{"ViewMareProdCompRep", "Comenzi interne - produse compuse", "CMDARTCOMP"},
          TDef{"ViewMareCust", "", "CMDCLI"}, TDef{"ViewMareSA", "", "CMDServAuto"}, TDef{"ViewMareRAC", "", "CMDCLI"}})
    {
        // The caption is set even when it is empty, so it replaces one given earlier. The view is
        // used unchecked, which means that each name in the table must belong to an existing view.
        TQlvDBDataViewInfo *v = D->View(d.View);
        v->SetCaption(d.Caption);
        v->PermissionName = d.Drept;
    }
}

// The grids of the browse views.
void GrileBrowse(TComandDB *D)
{
    // The order of the pairs is the order of the columns in the grid. The first text must match a
    // field of the view's query; the second is only the caption and can be changed freely.
    Coloane(D->View("ViewMareC"), {{"DEN_PART", "Partener"},
                                   {"CODFISCAL", "Cod fiscal"},
                                   {"PREFIXDOC", "Tip"},
                                   {"NRDOC", "NrDoc"},
                                   {"CODCOMANDA", "Cod comanda"},
                                   {"VALOARE", "Valoare"},
                                   {"SIMBOL", "Moneda"},
                                   {"ZIUA", "Ziua"},
                                   {"DATADOC", "Data"},
                                   {"OPERAT", "Operat"},
                                   {"CIP", "Verificare CIP"},
                                   {"ANULAT", "Anulat"},
                                   {"STARECOMANDA", "Stare"},
                                   {"INFOSTINGERE", "Info.stingere"},
                                   {"SERIADOC", "Serie"},
                                   {"NUMARAWB", "Numar AWB"},
                                   {"NUMEAGENT", "Agent"},
                                   {"OBS", "Observatii"},
                                   {"OBSPART", "Obs. client"},
                                   {"SUBUNITATEDOC", "Subunitatea"},
                                   {"SediuLivrare", "Sediu livrare"},
                                   {"INCHISA", "Inchisa"},
                                   {"MOTIVINCHIDERE", "Motiv inchidere"},
                                   {"ATASAMENT", "Atasament"},
                                   {"MasaTotala", "Masa"},
                                   {"NrTaskuri", "Task"},
                                   {"DATACREARE", "Data creare"},
                                   {"DELEGAT", "Delegat"},
                                   {"DEN_LOCALIT", "Localitate sediu"},
                                   {"NRI", "Nr.Inreg"},
                                   {"SIMBCLASAP", "Simb.clasa client"},
                                   {"StareRezervari", "Stadiu rezervari"},
                                   {"FACTURABIL", "Facturabil"},
                                   {"APROBARI", "Stadiu aprobari"},
                                   {"LISTAT", "Listat"},
                                   {"LISTATPF", "Proforma"},
                                   {"LISTATREZ", "Listare rezerv."},
                                   {"USERNAME", "Utilizator"},
                                   {"DATAEMAIL", "Data email"},
                                   {"StadiuWMS", "Stadiu WMS"},
                                   {"ARTICOLE", "Articole"},
                                   {"JUDETLIVRARE", "Judet livr."},
                                   {"AUTO", "Auto"},
                                   {"BLOCAT", "Blocat"},
                                   {"DENTRASEU", "Traseu"},
                                   {"TERMENMIN", "Termen minim livr."}});
    // Has to come after the grid is built, because Coloane starts by clearing the columns and
    // would lose the setting.
    Ascunse(D->View("ViewMareC"), {"DENTRASEU"});
    // flags: a check mark for 1, nothing for 0
    Coloane(D->View("ViewMareC"),
            {"OPERAT", "ANULAT", "INCHISA", "ATASAMENT", "FACTURABIL", "LISTAT", "LISTATPF", "LISTATREZ", "BLOCAT"},
            [](TQlvDBViewColumnDef &d) { d.CheckMarkColor = 0; });
    Coloane(D->View("ViewMareF"), {{"DEN_PART", "Partener"},
                                   {"PREFIXDOC", "Tip"},
                                   {"NRDOC", "NrDoc"},
                                   {"VALOARE", "Valoare"},
                                   {"SIMBOL", "Moneda"},
                                   {"ZIUA", "Ziua"},
                                   {"DATADOC", "Data"},
                                   {"OPERAT", "Operat"},
                                   {"ANULAT", "Anulat"},
                                   {"STARECOMANDA", "Stare"},
                                   {"SUBUNITATEDOC", "Subunitatea"},
                                   {"INCHISA", "Inchisa"},
                                   {"Atasament", ""},
                                   {"OBS", "Observatii"},
                                   {"Gestiuni", "Gest.Receptie"},
                                   {"FACTURABIL", "Facturabil"},
                                   {"APROBARI", "Stadiu aprobari"},
                                   {"USERNAME", "Utilizator"},
                                   {"NRI", "Nr.Inreg"},
                                   {"STADIUWMS", "Stadiu WMS"},
                                   {"NUMEAGENT", "Agent"},
                                   {"DATA_MAIL", "Data eMail"},
                                   {"DATACREARE", "Data creare"}});
    Ascunse(D->View("ViewMareF"), {"DATACREARE"});
    // The two views get the same grid from one list, so a column added here appears in both.
    for (const char *n : {"ViewMareDL", "ViewMareDI"})
        Coloane(D->View(n), {{"DEN_PART", "Partener"},
                             {"LISTAT", "Listat"},
                             {"PREFIXDOC", "Tip"},
                             {"NRDOC", "NrDoc"},
                             {"SERIADOC", "Serie"},
                             {"VALOARE", "Valoare"},
                             {"SIMBOL", "Moneda"},
                             {"ZIUA", "Ziua"},
                             {"DATADOC", "Data"},
                             {"OPERAT", "Operat"},
                             {"ANULAT", "Anulat"},
                             {"STARECOMANDA", "Stare"},
                             {"OBS", "Observatii"},
                             {"SUBUNITATEDOC", "Subunitatea"},
                             {"SediuLivrare", "Sediu livrare"},
                             {"INCHISA", "Inchisa"},
                             {"Atasament", ""},
                             {"VERIFICAT", "Verificat"},
                             {"NRI", "Nr.Inreg"},
                             {"FACTURABIL", "Facturabil"},
                             {"USERNAME", "Utilizator"},
                             {"StadiuWMS", "Stadiu WMS"},
                             {"ARTICOLE", "Articole"},
                             {"TERMENMIN", "Termen minim livr."},
                             {"NUMEAGENT", "Agent"},
                             {"DATACREARE", "Data creare"},
                             {"DELEGAT", "Delegat"}});
    Coloane(D->View("ViewMareDP"), {{"DEN_PART", "Partener"},
                                    {"PREFIXDOC", "Tip"},
                                    {"NRDOC", "NrDoc"},
                                    {"VALOARE", "Valoare"},
                                    {"SIMBOL", "Moneda"},
                                    {"ZIUA", "Ziua"},
                                    {"DATADOC", "Data"},
                                    {"OPERAT", "Operat"},
                                    {"ANULAT", "Anulat"},
                                    {"STARECOMANDA", "Stare"},
                                    {"OBS", "Observatii"},
                                    {"SUBUNITATEDOC", "Subunitatea"},
                                    {"SediuLivrare", "Sediu livrare"},
                                    {"INCHISA", "Inchisa"},
                                    {"Atasament", ""},
                                    {"VERIFICAT", "Verificat"},
                                    {"FACTURABIL", "Facturabil"}});
    Coloane(D->View("ViewMareCmdGest"), {{"DEN_GEST", "Gestiunea"},
                                         {"NRDOC", "NrDoc"},
                                         {"SERIADOC", "Serie"},
                                         {"VALOARE", "Valoare"},
                                         {"ZIUA", "Ziua"},
                                         {"DATADOC", "Data"},
                                         {"OPERAT", "Operat"},
                                         {"ANULAT", "Anulat"},
                                         {"StareRezervari", "Stadiu rezervari"},
                                         {"DATACREARE", "Data creare"},
                                         {"STARECOMANDA", "Stare comanda"},
                                         {"SUBUNITATEDOC", "Subunitatea"},
                                         {"LISTAT", "Listat"},
                                         {"APROBARI", "Stadiu aprobari"},
                                         {"FACTURABIL", "Transferabil"},
                                         {"USERNAME", "User"},
                                         {"NUMEAGENT", "Agent"},
                                         {"DELEGAT", "Delegat"},
                                         {"Auto", ""},
                                         {"OBS", "Observatii"}});
    Ascunse(D->View("ViewMareCmdGest"), {"OBS"});
    // Kept under a name because two views use it. The pairs live as long as this variable does,
    // which covers both calls; the grids copy what they need.
    const TColoane subunit = {{"SUBUNITATESURSA", "Subunitate furnizoare"},
                              {"NRDOC", "NrDoc"},
                              {"VALOARE", "Valoare"},
                              {"ZIUA", "Ziua"},
                              {"DATADOC", "Data"},
                              {"OPERAT", "Operat"},
                              {"ANULAT", "Anulat"},
                              {"DATACREARE", "Data creare"},
                              {"STARECOMANDA", "Stare comanda"},
                              {"SUBUNITATEDOC", "Subunitatea care comanda"},
                              {"Obs", "Observatii"},
                              {"INCHISA", ""},
                              {"MasaTotala", "Masa"},
                              {"NRCMDCLI", "Com. cli."},
                              {"NUMEAGENT", "Agent"}};
    Coloane(D->View("ViewMareCmdSubunit"), subunit);
    // Only the first 12 columns are taken, up to and including INCHISA; the mass, the client order
    // and the agent are left out. Inserting a column before INCHISA in the shared list would push
    // the last one out of this grid.
    Coloane(D->View("V_INCHIDERE_CMD_SUB"), subunit, 12);
    Coloane(D->View("ViewMareCmdDELASubunit"), {{"SUBUNITATESURSA", "Subunitate furnizoare"},
                                                {"NRDOC", "NrDoc"},
                                                {"VALOARE", "Valoare"},
                                                {"ZIUA", "Ziua"},
                                                {"DATADOC", "Data"},
                                                {"OPERAT", "Operat"},
                                                {"ANULAT", "Anulat"},
                                                {"MasaTotala", "Masa"},
                                                {"DATACREARE", "Data creare"},
                                                {"STARECOMANDA", "Stare comanda"},
                                                {"SUBUNITATEDOC", "Subunitatea care comanda"},
                                                {"Obs", "Observatii"},
                                                {"NrCmdCli", "Com. cli."},
                                                {"NUMEAGENT", "Agent"}});
    Coloane(D->View("V_CENTR_CmdDELASubunit"), {{"SUBUNITATEDEST", "Subunitate destinatie"},
                                                {"NRDOC", "NrDoc"},
                                                {"VALOARE", "Valoare"},
                                                {"ZIUA", "Ziua"},
                                                {"DATADOC", "Data"},
                                                {"OPERAT", "Operat"},
                                                {"ANULAT", "Anulat"},
                                                {"DATACREARE", "Data creare"},
                                                {"STARECOMANDA", "Stare comanda"},
                                                {"OBS", "Observatii"}});
    Coloane(D->View("ViewMareProdComp"), {{"DEN_GEST", "Sectia responsabila"},
                                          {"sediupartcmdcli", "Sediul client"},
                                          {"NRDOC", "NrDoc"},
                                          {"NRI", "Nr.inreg."},
                                          {"VALOARE", "Valoare"},
                                          {"ZIUA", "Ziua"},
                                          {"DATADOC", "Data"},
                                          {"OPERAT", "Operat"},
                                          {"ANULAT", "Anulat"},
                                          {"LISTAT", "Listat"},
                                          {"SUBUNITATEDOC", "Subunitatea"},
                                          {"OBS", "Observatii"},
                                          {"DEN_FORMATIE", "Formatie"},
                                          {"STARE", "Stare"},
                                          {"INCHISA", "Inchisa"},
                                          {"ARTICOLE", "Articol"},
                                          {"NrCmdCli", "Com. cli."},
                                          {"NrICli", "Nr.inreg.Com.cli."},
                                          {"PartCmdCli", "Client"},
                                          {"NrCmdSub", "Com. sub."},
                                          {"DATACREARE", "Data creare"},
                                          {"USERNAME", "Utilizator"},
                                          {"SERIADOC", "Serie"},
                                          {"CARNET", "Carnet"},
                                          {"StadiuWMS", "Stadiu WMS"}});
    // A shorter variant of the previous grid: the client and its site, the client order's
    // registration number, the subunit order, the series, the notebook and the WMS stage are not
    // shown. A change to the common columns has to be made in both lists.
    Coloane(D->View("ViewMareProdCompRep"), {{"DEN_GEST", "Sectia responsabila"},
                                             {"NRDOC", "NrDoc"},
                                             {"NRI", "Nr.inreg."},
                                             {"VALOARE", "Valoare"},
                                             {"ZIUA", "Ziua"},
                                             {"DATADOC", "Data"},
                                             {"OPERAT", "Operat"},
                                             {"ANULAT", "Anulat"},
                                             {"LISTAT", "Listat"},
                                             {"SUBUNITATEDOC", "Subunitatea"},
                                             {"OBS", "Observatii"},
                                             {"DEN_FORMATIE", "Formatie"},
                                             {"STARE", "Stare"},
                                             {"INCHISA", "Inchisa"},
                                             {"ARTICOLE", "Articol"},
                                             {"NrCmdCli", "Com. cli."},
                                             {"DATACREARE", "Data creare"},
                                             {"USERNAME", "Utilizator"}});
    Coloane(D->View("ViewMareCust"), {{"TIPCUSTODIE", "Tip"},
                                      {"Partener", ""},
                                      {"PREFIXDOC", "Tip"},
                                      {"NRDOC", "NrDoc"},
                                      {"VALOARE", "Valoare"},
                                      {"SIMBOL", "Moneda"},
                                      {"ZIUA", "Ziua"},
                                      {"DATADOC", "Data"},
                                      {"OPERAT", "Operat"},
                                      {"ANULAT", "Anulat"},
                                      {"STARE", "Stare"},
                                      {"OBS", "Observatii"},
                                      {"LISTAT", "Listat"},
                                      {"SUBUNITATEDOC", "Subunitatea"},
                                      {"SediuLivrare", "Sediu livrare"},
                                      {"Delegat", ""},
                                      {"INCHISA", "Inchisa"},
                                      {"ATASAMENT", "Atasament"}});
    Coloane(D->View("ViewMareSA"), {{"PARTENER", "Partener"},
                                    {"GESTIUNE", "Gestiune"},
                                    {"NRINREG", "Nr.Inreg."},
                                    {"TipComSA", "Tip"},
                                    {"PREFIXDOC", "Prefix"},
                                    {"NRDOC", "NrDoc"},
                                    {"VALOARE", "Valoare"},
                                    {"VALDEFACTURAT", "Valoare de facturat"},
                                    {"SIMBOL", "Moneda"},
                                    {"ZIUA", "Ziua"},
                                    {"DATADOC", "Data"},
                                    {"STARECOMANDA", "Stare"},
                                    {"SERIADOC", "Serie"},
                                    {"NUMEAGENT", "Agent"},
                                    {"OBS", "Observatii"},
                                    {"SUBUNITATEDOC", "Subunitatea"},
                                    {"SediuLivrare", "Sediu livrare"},
                                    {"DATACREARE", "Data creare"},
                                    {"DELEGAT", "Delegat"},
                                    {"DEN_LOCALIT", "Localitate sediu"},
                                    {"NRI", "Nr.Inreg.Com."},
                                    {"SIMBCLASAP", "Simb.clasa client"},
                                    {"LISTAT", "Listat"},
                                    {"INCHISA", "Inchisa"},
                                    {"USERNAME", "Utilizator"},
                                    {"StareRezervari", "Stadiu rezervari"},
                                    {"SERIEC", "Sasiu"},
                                    {"MODEL", "Model"},
                                    {"MARCA", "Marca"}});
    Coloane(D->View("ViewMareRAC"), {{"PARTENER", "Client"},
                                     {"TipRezerv", "Tip rezervare"},
                                     {"PREFIXDOC", "Tip"},
                                     {"NRDOC", "NrDoc"},
                                     {"VALOARE", "Valoare"},
                                     {"SIMBOL", "Moneda"},
                                     {"SURSACLIENT", "Sursa"},
                                     {"ZIUA", "Ziua"},
                                     {"DATADOC", "Data"},
                                     {"DATASTART", "Plecare"},
                                     {"DATASTOP", "Sosire"},
                                     {"DATAPRED", "Preluare"},
                                     {"ORASTART", "Ora plecare"},
                                     {"ORASTOP", "Ora sosire"},
                                     {"ORAPRED", "Ora preluare"},
                                     {"DATAFACT", "Data facturare"},
                                     {"FactLunara", "Lunar"},
                                     {"OPERAT", "Confirmat"},
                                     {"Anulat", ""},
                                     {"NRAUTO", "Auto"},
                                     {"NR_Ref", "Nr.ref"},
                                     {"SERIADOC", "Serie"},
                                     {"SUBUNITATEDOC", "Subunitatea"},
                                     {"INCHISA", "Inchisa"},
                                     {"PREDAT", "Preluata"},
                                     {"StareComanda", "Stare"},
                                     {"DATACREARE", "Data creare"},
                                     {"DELEGAT", "Sofer"},
                                     {"NRCLONA", "Clona"},
                                     {"GestPREL", "Gest.plecare"},
                                     {"GestLIVR", "Gest.sosire"},
                                     {"GestTransf", "Gest.transf"},
                                     {"LISTAT", "Listat"},
                                     {"USERNAME", "Utilizator"}});
}
} // namespace

// ---- the working month and the session's subunit, as the browse views read them

namespace
{
// The working month as a single running number, together with the session's subunit. Both are read
// afresh for each text, so a change of month or subunit reaches the next query.
struct TLuna
{
    int64_t m = 0, Subunitate = 0;
};

// Gathers the limits shared by the views of this section. With no LunaLucru hook the year and
// month stay 0, and a condition of the form "<= 0" then matches no order with an ordinary date.
TLuna Context(TComandDB *D)
{
    TLuna r;
    int32_t an = 0, luna = 0;
    if (D->LunaLucru)
        D->LunaLucru(an, luna);
    // Months become consecutive numbers, so they can be compared across years: December 2023 is
    // 2023 * 12 + 12 = 24288, January 2024 is 24289 and March 2024 is 24291.
    r.m = int64_t(an) * 12 + luna;
    r.Subunitate = g_Subunitate(NVLConnection(dynamic_cast<TQlvSQLConnection *>(D->SQLConnection())));
    return r;
}
} // namespace

// Writes the text of the closing views for client and supplier orders, which differ only in some
// columns and conditions. It lists operated, uncancelled, open orders up to the working month that
// still have a line with a positive remainder.
void TComandDB::V_INCHIDERE_CCCustomizeSqlText(TObject *Sender)
{
    auto *V = dynamic_cast<TQlvDBDataViewInfo *>(Sender);
    if (!V)
        return;
    const TLuna L = Context(this);
    const String vc = SQL_Cast_AsVarchar();
    // The view's name decides the variant: V_INCHIDERE_CF is the supplier one, and any other name
    // is treated as the client one. Renaming that view would change its result without an error.
    const bool client = V->Name() != "V_INCHIDERE_CF";
    String f = " AND C.AN * 12 + C.LUNA <= " + I(L.m);
    // The restriction to certain users applies to client orders only, and only when at least one
    // of the two constants has a text. The hook is tested first, since calling an empty one would
    // throw.
    if (client && ConstantaText && !(ConstantaText("DocUsers") + ConstantaText("DocGrupUserCurent")).isEmpty())
        f += comanddb::CondUserDoc;
    // The subunit condition is appended for both variants and uses the alias c of the inner query.
    f += CondSubunit(L.Subunitate, "c.SUBUNITATEA");
    // The branches are tried in order, so NECONFIRMATA must come before the comparison of the two
    // sums: with 0 accepted and 0 remaining the equality would hold too. With 10 accepted, a
    // remainder of 10 gives NEFACTURATA and a remainder of 4 gives FACTURATA PARTIAL. For clients,
    // FARAFACTURA wins over all of these.
    const String stare = Linii(
        {"CASE" + String(client ? " WHEN CI.FARAFACTURA = 1 THEN 'FARA FACTURARE'" : ""),
         " WHEN CI.CANTACCEPTAT = 0 THEN 'NECONFIRMATA'", " WHEN CI.CANTACCEPTAT = CI.RESTACCEPTAT THEN 'NEFACTURATA'",
         " WHEN CI.CANTACCEPTAT <> 0 AND CI.RESTACCEPTAT = 0 THEN 'FACTURATA INTEGRAL'",
         " WHEN CI.CANTACCEPTAT > CI.RESTACCEPTAT THEN 'FACTURATA PARTIAL'", " ELSE '' END" + vc + " AS STARECOMANDA"});
    // The join with the lines only proves that one is still open; it repeats the order for each
    // such line, and DISTINCT folds the copies back into one. The sums come from their own
    // subqueries, so the repetition does not inflate them. The closed flag has a line of its own
    // because PuneText removes it by line.
    const String sql = Linii(
        {"SELECT * FROM (SELECT DISTINCT CI.CODCOMANDA, CI.PREFIXDOC, CI.NRDOC, CI.DATADOC, EXTRACT( DAY FROM "
         "CI.DATADOC) Ziua, CI.VALOARE, P.DEN_PART,",
         stare + (client ? String(", CI.NRI, U.USERNAME") : String()),
         "FROM (SELECT C.CODCOMANDA, C.PREFIXDOC, C.NRDOC, C.DATADOC, C.VALOARE, C.PARTENER," +
             String(client ? " C.USERID, C.NRI, COALESCE(C.FARAFACTURA, 0) FARAFACTURA," : ""),
         SumaLinii("ABS", "CANTACCEPTAT") + ",", SumaLinii("ABS", "RESTACCEPTAT"),
         "FROM <OWNER>.COMANDA C, <OWNER>.COMANDA1 C1", "WHERE C1.CODCOMANDA = C.CODCOMANDA",
         "    AND COALESCE(C.INCHISA, 0) = 0", f, client ? "    AND C.TIPDOC = 18" : "    AND C.TIPDOC = 8",
         client ? "    AND COALESCE(C.DISPLIVRARE, 0) <> 2" : "", "    AND COALESCE(C.ANULAT, 0) = 0",
         "    AND COALESCE(C.OPERAT, 0) = 1", "    AND C1.RESTACCEPTAT > 0) CI",
         client ? "LEFT JOIN TMP_UTILIZATOR U ON U.CODUTILIZATOR = CI.USERID, <OWNER>.NPART P" : ", <OWNER>.NPART P",
         "WHERE P.CODPART = CI.PARTENER) a_PG "});
    // The outer SELECT has no WHERE of its own, so both the key condition and the placeholder can
    // begin one. The last argument drops the closed-flag line from the by-key text only.
    PuneText(V, sql, " WHERE CODCOMANDA=<pk_code>", " <where_filter>", true);
}

// Shares the client handler, which recognises this view by its name.
void TComandDB::V_INCHIDERE_CFCustomizeSqlText(TObject *Sender)
{
    V_INCHIDERE_CCCustomizeSqlText(Sender);
}

void TComandDB::V_INCHIDERE_CGCustomizeSqlText(TObject *Sender)
{
    // A sender of another type gives null from the cast and is ignored. The handler below does the
    // same, and the two views part ways only inside Make_SqlInchid_Views.
    if (auto *v = dynamic_cast<TQlvDBDataViewInfo *>(Sender))
        Make_SqlInchid_Views(v);
}

void TComandDB::V_INCHIDERE_CIntCustomizeSqlText(TObject *Sender)
{
    if (auto *v = dynamic_cast<TQlvDBDataViewInfo *>(Sender))
        Make_SqlInchid_Views(v);
}

// Builds the closing list for orders that belong to a management unit. V_INCHIDERE_CInt takes
// document type 53 and judges by what is left to hand over; the other view takes type 43 and
// judges by the accepted remainder.
void TComandDB::Make_SqlInchid_Views(TQlvDBDataViewInfo *View)
{
    const TLuna L = Context(this);
    const String vc = SQL_Cast_AsVarchar();
    const bool interna = View->Name() == "V_INCHIDERE_CInt";
    const String tip = interna ? "53" : "43";
    // This piece completes the WHERE of the middle query and also closes its bracket and names it,
    // so it must stay the last item of the text.
    const String rest = interna ? " and CI.RESTDEPREDAT > 0) d_PG" : " and CI.RESTACCEPTAT > 0) d_PG ";
    // The same bounds as for the client and supplier views, without the restriction by user.
    const String f = " AND C.AN * 12 + C.LUNA <= " + I(L.m) + CondSubunit(L.Subunitate, "c.SUBUNITATEA");
    // the production rows' columns named with their alias: the order's lines have a quantity too
    auto productie = [](const String &Suma, const String &Alias)
    {
        // Totals an expression over the production rows of type 0 of all the order's lines and
        // gives 0 when there are none. The expression must use the alias PROD.
        return "(SELECT COALESCE(SUM(" + Suma +
               "), 0) FROM <OWNER>.CMDPRODMAT PROD INNER JOIN <OWNER>.COMANDA1 C1 ON C1.CODCOMANDA1 = "
               "PROD.CODCOMANDA1 WHERE C1.CODCOMANDA = C.CODCOMANDA AND PROD.TIP = 0) AS " +
               Alias;
    };
    // A negative production remainder counts as 0, so remainders of 3 and -2 add up to 3 and one
    // overproduced row does not hide another's shortage. The state follows from the two sums: with
    // 10 launched, 10 left gives NEPREDATA, 4 left gives PREDATA PARTIAL and 0 left gives PREDATA
    // INTEGRAL, which is tested first.
    const String sql = Linii(
        {"SELECT * FROM (SELECT DISTINCT CI.CODCOMANDA, CI.PREFIXDOC, CI.NRDOC, CI.DATADOC, EXTRACT( DAY FROM "
         "CI.DATADOC) Ziua, CI.VALOARE, G.DEN_GEST,",
         "CASE WHEN CI.RESTDEPREDAT = 0 THEN 'PREDATA INTEGRAL' WHEN CI.RESTDEPREDAT = CI.CANTLANSATA THEN "
         "'NEPREDATA' WHEN CI.RESTDEPREDAT <> 0 AND CI.CANTLANSATA <> CI.RESTDEPREDAT THEN 'PREDATA PARTIAL' ELSE '' "
         "END" +
             vc + " AS STARECOMANDA",
         "FROM (SELECT C.CODCOMANDA, C.PREFIXDOC, C.NRDOC, C.DATADOC, C.VALOARE, C.CODGEST,",
         SumaLinii("", "CANTACCEPTAT") + ",", SumaLinii("", "RESTACCEPTAT") + ",",
         productie("CASE WHEN PROD.REST < 0 THEN 0 ELSE PROD.REST END", "RESTDEPREDAT") + ",",
         productie("PROD.CANT", "CANTLANSATA"), "FROM <OWNER>.COMANDA C, <OWNER>.COMANDA1 C1",
         "WHERE C1.CODCOMANDA = C.CODCOMANDA", "    AND COALESCE(C.INCHISA, 0) = 0", f, "    AND C.TIPDOC = " + tip,
         "    AND COALESCE(C.ANULAT, 0) = 0", "    AND COALESCE(C.OPERAT, 0) = 1) CI, <OWNER>.NGEST G",
         "WHERE G.CODGEST = CI.CODGEST" + rest});
    // An order that has just been closed can still be read by key, but the condition on the
    // remainder stays in the by-key text, so the order must also have something left.
    PuneText(View, sql, " WHERE CODCOMANDA=<pk_code>", " <where_filter>", true);
}

// Lists client order lines that still have quantity to launch into production. Each row is a line
// and not an order, hence the key CODCOMANDA1.
void TComandDB::ViewMicCliLansCustomizeSqlText(TObject *Sender)
{
    auto *V = dynamic_cast<TQlvDBDataViewInfo *>(Sender);
    if (!V)
        return;
    const TLuna L = Context(this);
    // A line must have both an accepted and a launch remainder above 0, be marked for launching
    // and have a consumption above 0. The inner joins add that its article, partner and project
    // must exist, so a line without a project does not appear. The bracket closing the derived
    // table comes after the month and subunit conditions, which belong inside it.
    const String sql =
        "select * from (select distinct c1.codcomanda1, c.prefixdoc, c.nrdoc, c.datadoc, EXTRACT( DAY FROM "
        "C.DATADOC) Ziua, c1.restacceptat, c1.CodObiect, c1.termen, obj.denumire, p.den_part, c1.cantacceptat cant, "
        "c1.restlansat, c1.CodProiect, pp.versiune from <owner>.comanda c inner join <owner>.comanda1 c1 on "
        "c1.codcomanda = c.codcomanda inner join <owner>.nartobj obj on obj.codobiect = c1.codobiect inner join "
        "<owner>.npart p on p.codpart = c.partener inner join <owner>.proiect pp on pp.codproiect = c1.CodProiect "
        "where c1.restacceptat > 0 and c1.restLansat > 0 and COALESCE(c1.consum,0) > 0 and pp.codproiect > 0 and "
        "c.tipdoc = 18 AND C1.CuLansare = 1  AND C.OPERAT = 1 AND COALESCE(C.INCHISA,0)=0 AND C.AN * 12 + C.LUNA <= " +
        I(L.m) + CondSubunit(L.Subunitate, "c.SUBUNITATEA") + ") a_PG ";
    // The flag for closed orders is left at its default here, so the by-key text keeps all the
    // conditions of the list.
    PuneText(V, sql, " WHERE CODCOMANDA1=<pk_code>", " <where_filter>");
}

void TComandDB::ViewMicCliLansBeforeShowSearch(TObject *, TDataSet *DataSet)
{
    if (!DataSet)
        return;
    // FindField gives null for an absent field, so a query without one of these columns still
    // opens its search form. The mask makes the user type a date as day, month and four-digit
    // year.
    for (const char *n : {"DataDoc", "Termen"})
        if (TField *f = DataSet->FindField(n))
            f->SetEditMask("99.99.9999");
    for (const char *n : {"Cant", "RestLansat"})
        if (TField *f = DataSet->FindField(n))
            f->SetDisplayFormat("#,##0.00");
}

namespace
{
// The bounds of the internal-order line lookups.
String FiltruLiniiInterne(const TComandDB *D, const TLuna &L)
{
    // Two time limits apply together: the working month and the date in DataLimita. The date is
    // written as ten characters, for example 05.03.2024, in the very pattern given to To_Date, so
    // the result does not depend on the server's date settings.
    String f = " AND C.AN * 12 + C.LUNA <= " + I(L.m) + " AND C.DATADOC <= To_Date('" +
               Copy(FormatDateTime("dd.mm.yyyy", D->DataLimita), 1, 10) + "','dd.mm.yyyy')" +
               CondSubunit(L.Subunitate, "c.SUBUNITATEA");
    // Zero in DoarGestiunea means no limit by unit. The calling window must reset it when it wants
    // the full list again, because the module keeps the value.
    if (D->DoarGestiunea != 0)
        f += " AND C.CODGEST = " + I(D->DoarGestiunea);
    return f;
}

// Shared by the two internal-order lookups, whose texts rely on its aliases C, C1, P, O and G. The
// inner joins leave out lines without a recipe in PRODCOMP and orders without a management unit.
// The leading space separates it from the column list it is added to.
const char *const JoinLiniiInterne =
    " FROM <owner>.COMANDA C INNER JOIN <owner>.COMANDA1 C1 ON C1.CODCOMANDA = C.CODCOMANDA INNER JOIN "
    "<owner>.PRODCOMP P ON P.CODPRODCOMP = C1.CODRETETA INNER JOIN <owner>.NARTOBJ O ON O.CODOBIECT = C1.CODOBIECT "
    "INNER JOIN <owner>.NGEST G ON G.CODGEST = C.CODGEST";
} // namespace

// Offers the lines of internal orders that are operated and not cancelled, with their product,
// recipe and unit, for choosing one of them. Closed orders are not excluded by this text.
void TComandDB::ViewMicProdCompCustomizeSqlText(TObject *Sender)
{
    auto *V = dynamic_cast<TQlvDBDataViewInfo *>(Sender);
    if (!V)
        return;
    // The text ends with a line break because the key condition below starts directly with WHERE;
    // without the break the word would stick to a_PG.
    const String sql = "SELECT * FROM (SELECT C1.CODCOMANDA1, C.CODCOMANDA, C.NRI, C1.CodObiect, C1.CodReteta, " +
                       RefComanda() + " Comanda, O.DENUMIRE PRODUS, P.OBS RETETA, G.DEN_GEST" + JoinLiniiInterne +
                       "  WHERE C.TIPDOC = 53 AND C.OPERAT = 1 AND C.ANULAT = 0 AND C1.CONSUM = 1 " +
                       FiltruLiniiInterne(this, Context(this)) + ") a_PG" + sLineBreak;
    PuneText(V, sql, "WHERE CODCOMANDA1=<pk_code>", " <where_filter>");
}

// Like the previous lookup but for production work: it adds the product's quantity and the
// machine, leaves out closed orders and accepts more bounds from the calling window.
void TComandDB::ViewMicProdManCustomizeSqlText(TObject *Sender)
{
    auto *V = dynamic_cast<TQlvDBDataViewInfo *>(Sender);
    if (!V)
        return;
    String f = FiltruLiniiInterne(this, Context(this));
    // Each bound is added only when it is not 0, and they combine: DoarFormatia = 7 with the other
    // two at 0 adds just " AND C.CodFormatie = 7".
    if (DoarFormatia != 0)
        f += " AND C.CodFormatie = " + I(DoarFormatia);
    if (DoarCentrul != 0)
        f += " AND C1.CodCentru = " + I(DoarCentrul);
    if (DoarSchimbul != 0)
        f += " AND C.Schimb = " + I(DoarSchimbul);
    // The left joins to the machine, its client and its supplier keep lines that have no machine,
    // with those columns null. A line linked to two machines appears twice, and CodUtilaj2C tells
    // the two rows apart, so CODCOMANDA1 alone does not identify a row here.
    const String vc = SQL_Cast_AsVarchar();
    // the machine link's own key stands for the machine code of the line
    const String sql =
        "SELECT * FROM (SELECT C1.CODCOMANDA1, C.CODCOMANDA, C1.CodObiect, C1.CodReteta, CMD.CANT, case when "
        "COALESCE(c.tiptranzactie,0) = 0 then 'Productie' else 'Mentenanta' end" +
        vc + " TipCmd, " + RefComanda() +
        " Comanda, CLI.Den_Part ClientU, FURN.Den_Part FurnU, U.SerieF, O.DENUMIRE PRODUS, P.OBS RETETA, G.DEN_GEST, "
        "UTI.Denumire Utilaj, U2C.CODUTILAJE2C CodUtilaj2C, CLI.CodExtern CodExternCliU" +
        JoinLiniiInterne +
        " INNER JOIN <owner>.CMDPRODMAT CMD ON C1.CODCOMANDA1 = CMD.CODCOMANDA1 AND CMD.TIP = 0 LEFT JOIN "
        "<owner>.UTILAJE2C U2C ON U2C.CODCOMANDA1 = C1.CODCOMANDA1 LEFT JOIN <owner>.UTILAJE U ON U.CODUTILAJ = "
        "U2C.CODUTILAJ LEFT JOIN <owner>.NARTOBJ UTI ON UTI.CODOBIECT = U.CODOBIECT LEFT JOIN <owner>.NPART CLI ON "
        "CLI.CODPART = U.CODPART LEFT JOIN <owner>.NPART FURN ON FURN.CODPART = U.CODFURNIZOR WHERE C.TIPDOC = 53 "
        "AND C.OPERAT = 1 AND C.ANULAT = 0 AND C1.CONSUM = 1 AND COALESCE(C.INCHISA,0) = 0 " +
        f + ") a_PG ";
    // the view is not filtered: no by-key text, no placeholder
    PuneText(V, sql, String(), String());
}

void TComandDB::ViewMicCIActiveCustomizeSqlText(TObject *Sender)
{
    auto *V = dynamic_cast<TQlvDBDataViewInfo *>(Sender);
    if (!V)
        return;
    const TLuna L = Context(this);
    // The rows come from a database view, already assembled, so only the month and subunit limits
    // are added. The columns carry no alias here, unlike in the other texts.
    String sql = "SELECT * FROM <OWNER>.V_CmdIntActive WHERE AN * 12 + LUNA <= " + I(L.m) +
                 CondSubunit(L.Subunitate, "SUBUNITATEA");
    if (DoarGestiunea != 0)
        sql += " AND CODGEST = " + I(DoarGestiunea);
    // This query is not wrapped and already has its WHERE, so both the key condition and the
    // placeholder continue it with AND.
    PuneText(V, sql, " AND CODCOMANDA1=<pk_code>", " <and_filter>");
    if (Quelvar_POSTGRES)
        V->InfoDecodeTable = "COMANDA";
}

// Offers the orders of one partner to a payment line. The document type, the partner, the currency
// and the payment line's own code are taken from the module, where they must be set before the
// text is asked for.
void TComandDB::ViewMicCCTrezorCustomizeSqlText(TObject *Sender)
{
    auto *V = dynamic_cast<TQlvDBDataViewInfo *>(Sender);
    if (!V)
        return;
    // The caption follows the same field that filters the document type, so the title and the
    // content change together.
    V->SetCaption(TipCmdForTrezor == tipcmd::Furnizor ? "Comenzi catre furnizori" : "Comenzi de la client");
    const TLuna L = Context(this);
    const String f = " AND C.AN * 12 + C.LUNA <= " + I(L.m) + CondSubunit(L.Subunitate, "c.SUBUNITATEA");
    const String dual = SQL_FromDual();
    String sql;
    // With TrezSelCom at 1 the list shows what was already paid and what quantity remains, is
    // limited to the chosen currency and keeps orders that have other payments. Its conditions
    // continue the ON of the join, hence AND and no WHERE. A remainder that rounds to 0, such as
    // 0.4, drops the order.
    if ((Constanta ? Constanta("TrezSelCom") : 0) == 1)
        sql = Linii({"Select * from(", "SELECT  C.CODCOMANDA, PREFIXDOC, NRDOC, DATADOC, Valoare, RestComanda,",
                     "(SELECT Sum(t1.valdoc) Valoare FROM <OWNER>.TREZOR1 T1 inner join <OWNER>.TREZOR T on "
                     "T.Codtrezor = T1.CodTrezor inner JOIN <OWNER>.NBANKCONT B ON B.CODBANKCONT = T.CODBANCA WHERE "
                     "T1.CODCOMANDA = C.CODCOMANDA AND B.CodMoneda = 0 AND T1.CODTREZOR1 <> " +
                         I(CodTrezor1) + ") ValStinsa",
                     "FROM <OWNER>.COMANDA C",
                     "inner join (Select CodComanda, Sum(Abs(COALESCE(RestAcceptat,0))) RestComanda from "
                     "<OWNER>.Comanda1 group by CodComanda) CC1 on cc1.CODCOMANDA = C.CODCOMANDA",
                     "AND C.Moneda = " + I(CodMoneda) + " AND C.TIPDOC = " + I(TipCmdForTrezor),
                     "AND C.OPERAT = 1 AND C.ANULAT = 0 AND COALESCE(C.INCHISA, 0) = 0",
                     "AND C.PARTENER = " + I(CodPartTrezor) + f, "AND Round(CC1.RestComanda,0) > 0",
                     "union select 0 , '..', 0 , null , null, null , null " + dual + " ) a_PG ", ""});
    else
        sql = Linii({"SELECT * FROM (SELECT CODCOMANDA, PREFIXDOC, NRDOC, DATADOC, VALOARE FROM <owner>.COMANDA C "
                     "WHERE C.TIPDOC = " +
                         I(TipCmdForTrezor),
                     "AND C.OPERAT = 1", "AND C.ANULAT = 0", "AND COALESCE(C.INCHISA, 0) = 0",
                     "AND C.PARTENER = " + I(CodPartTrezor),
                     "AND (SELECT COUNT(*) FROM <OWNER>.TREZOR1 T1 WHERE T1.CODCOMANDA = C.CODCOMANDA AND "
                     "T1.CODTREZOR1 <> " +
                         I(CodTrezor1) + " ) = 0 " + f,
                     "AND (Select Sum(Abs(COALESCE(RestAcceptat,0))) from <OWNER>.Comanda1 C1 WHERE C1.CODCOMANDA = "
                     "C.CODCOMANDA) > 0",
                     "union select 0 , '..', 0 , null , null " + dual + ") a_PG ", ""});
    // The two variants end with an empty item, which leaves a line break before this WHERE. Both
    // also add a row with code 0 to allow choosing no order, and that row needs as many columns as
    // the SELECT it is united with: seven in the first variant, five in the second.
    PuneText(V, sql, "WHERE CODCOMANDA=<pk_code>", " <where_filter>");
}

void TComandDB::ViewMicSerConsCustomizeSqlText(TObject *Sender)
{
    auto *V = dynamic_cast<TQlvDBDataViewInfo *>(Sender);
    if (!V)
        return;
    // Starts from the production row of one order line and follows its materials through the issue
    // documents and deliveries to the serial numbers used. The joins are all inner, so a material
    // without a recorded serial is not listed. The text depends wholly on MainCodComanda1 and
    // takes neither a filter nor a key.
    PuneText(V,
             "SELECT O.CodObiect, O.Denumire, ser.serie, l1.Cant, nser.Obs, nser.DataProd, "
             "livr.NrLivr||'/'||livr.DATALIVR  LIVR FROM <owner>.cmdprodmat prod inner join <owner>.comanda1 c1 on "
             "c1.codcomanda1 = prod.codcomanda1 inner join <owner>.cmdprodmat mat on mat.codcomanda1 = c1.codcomanda1 "
             "inner join <owner>.iesprodlink l on l.codcmdprodmat = mat.codcmdprodmat inner join <owner>.iesiri1 i1 on "
             "i1.codies1 = l.codies1 inner join <owner>.iesiri i on i.codies = i1.codies inner join <owner>.livr1 l1 "
             "on l1.codies1 = i1.codies1 inner join <owner>.livr livr on livr.codlivr = l1.codlivr inner join "
             "<owner>.nirstoc ns on ns.codnirstoc = l1.codnirstoc inner join <owner>.nirser nser on nser.codnirser = "
             "l1.codnirser inner join <owner>.nserii ser on ser.codserie = nser.codserie inner join <owner>.nartobj o "
             "on o.codobiect = ns.codobiect where prod.tip = 0 and prod.codcomanda1 = " +
                 I(MainCodComanda1),
             String(), String());
}

// Lists the operated and open supplier orders of the recent period, for linking one to another
// document. Unlike the closing views it has a lower limit in time as well.
void TComandDB::V_CmdF_AsocCustomizeSqlText(TObject *Sender)
{
    auto *V = dynamic_cast<TQlvDBDataViewInfo *>(Sender);
    if (!V)
        return;
    const TLuna L = Context(this);
    // The running month number makes "this month and the one before" a plain subtraction: in
    // January 2024, 24289, the range is 24288 to 24289 and begins in December 2023.
    const String f = " AND C.OPERAT = 1 AND COALESCE(C.INCHISA,0) = 0 AND " + String(sLineBreak) +
                     " C.AN * 12 + C.LUNA BETWEEN " + I(L.m - 1) + " AND " + sLineBreak + " " + I(L.m) +
                     CondSubunit(L.Subunitate, "C.SUBUNITATEA");
    // The order of the joins does not restrict the formation: it is a left join, so orders without
    // one remain, while the partner and the subunit must exist.
    const String sql = Linii(
        {"select * from (", "select C.CODCOMANDA, C.SeriaDoc, C.TipDoc,", RefComanda() + " Comanda,",
         "C.PREFIXDOC, C.NRDOC, C.DATADOC, C.Obs,", "S.DEN_SUBUNIT, p.den_part, extract(day from c.datadoc) ziua",
         "from <owner>.comanda c inner join <owner>.npart p on c.partener = p.codpart INNER JOIN <owner>.NSUBUNIT S "
         "ON S.CODSUBUNIT = C.SUBUNITATEA LEFT JOIN <owner>.FORMATII F ON F.CODFORMATIE = C.CODFORMATIE",
         "where c.tipdoc = 8 " + f + " ) a_PG "});
    PuneText(V, sql, " WHERE CODCOMANDA=<pk_code>", " <where_filter>");
}

void TComandDB::V_Import_From_DocCustomizeSqlText(TObject *Sender)
{
    auto *V = dynamic_cast<TQlvDBDataViewInfo *>(Sender);
    if (!V)
        return;
    const TLuna L = Context(this);
    // A subunit below 2 is replaced by 2, so this list is limited to a single subunit, whereas
    // CondSubunit would accept several.
    const String sub = " AND SUBUNITATEA = " + I(L.Subunitate < 2 ? 2 : L.Subunitate) + " ";
    // The orders must have at least one line with a remainder other than 0 and fall between the
    // firm's initial month in FIRMALUNI and the working month. The placeholder is already part of
    // the text, so PuneText receives an empty filter and no by-key text is written.
    PuneText(V,
             Linii({"SELECT * FROM (SELECT C.CODCOMANDA AS CODDOC, C.NRDOC, C.DATADOC, P.DEN_PART AS CLIENT, C.OBS, "
                    "C.VALOARE AS VALDOC FROM <OWNER>.COMANDA C, <OWNER>.NPART P WHERE C.TIPDOC in (18,92,94) AND "
                    "COALESCE(C.INCHISA, 0) = 0 ",
                    sub, " AND C.AN * 12 + C.LUNA <= " + I(L.m), "  AND P.CODPART = C.PARTENER ",
                    "  AND (select count(1) from comanda1 c1 where c1.codcomanda = c.codcomanda and c1.restacceptat "
                    "<> 0) > 0 ",
                    "  AND C.AN * 12 + C.LUNA >= (SELECT ANINITIAL * 12 + LUNAINITIALA FROM <OWNER>.FIRMALUNI " +
                        SQL_WhereRowNum_1() + ") ) a_PG",
                    "  <WHERE_FILTER>"}),
             String(), String());
}

// ---- search-form events of the browse views

void TComandDB::ViewMareCAfterFilterApplied(TDataSet *DataSet)
{
    // Needs no module instance, so it can be attached to several views and also be called from the
    // search-form event below. A null dataset or a missing field leaves the format as it is.
    if (TField *f = DataSet ? DataSet->FindField("Valoare") : nullptr)
        f->SetDisplayFormat("#,##0.00#");
}

// The formatting is repeated when the search form has been shown, through the same method, so the
// two events cannot drift apart.
void TComandDB::ViewMareCmdGestAfterShowSearch(TObject *, TDataSet *DataSet)
{
    ViewMareCAfterFilterApplied(DataSet);
}

namespace
{
// The search grid of the window that shows a view's dataset; null when none is open.
TQlvDBCustomGrid *GrilaCautare(TDataSet *View)
{
    // Follows the chain from the dataset to its view properties, to the search form and to that
    // form's grid. Each link may be absent or of another type, and any such case ends in null,
    // which the caller has to test.
    TQlvDBDataViewProps *props = View ? GetDataViewProps(View) : nullptr;
    auto *form = props ? dynamic_cast<IQlvDBSearchForm *>(props->SearchForm()) : nullptr;
    return form ? dynamic_cast<TQlvDBCustomGrid *>(form->SearchGrid()) : nullptr;
}
} // namespace

void TComandDB::ViewMareFAfterShowSearch(TObject *, TDataSet *DataSet)
{
    // The dataset of the current view is preferred because the grid is looked up through it; the
    // one passed by the event serves only when no view is current.
    TDataSet *v = ComandTable->CurrentViewDataset() ? ComandTable->CurrentViewDataset() : DataSet;
    if (TQlvDBCustomGrid *g = GrilaCautare(v))
        if (TQlvDBColumn *c = g->GetColumnByFieldName("Valoare"))
            c->SetHidden(KConstBlind);
}

void TComandDB::ViewMareCCustomizeSearchGridProps(TComponent *Grid, TDataSet *)
{
    // The mass column is shown only when the CmdCLMasa constant is 1. With no Constanta hook the
    // value is taken as 0 and the column is hidden.
    if (auto *g = dynamic_cast<TQlvDBCustomGrid *>(Grid))
        if (TQlvDBColumn *c = g->GetColumnByFieldName("MasaTotala"))
            c->SetVisible((Constanta ? Constanta("CmdCLMasa") : 0) == 1);
}

void TComandDB::GetStadiuAWB(TObject *)
{
    TDataSet *v = ComandTable->CurrentViewDataset();
    // The first field of the browse view must be the order's code. A closed or empty view, or a
    // row without a code, gives nothing to look up, so the call ends quietly.
    if (!v || !v->Active() || v->IsEmpty() || v->FieldCount() == 0 || v->Fields(0)->IsNull())
        return;
    // The hook is given its function in LeagaViewsInchidere; before that call the request has no
    // effect.
    if (AfiseazaAWB)
        AfiseazaAWB(v->Fields(0)->AsLargeInt(), Familie());
}

// ---- wiring and the designed grids

void comanddb::LeagaViewsInchidere(TComandDB *D)
{
    // Both the module pointer and the method pointer are captured by value, so the handler
    // outlives this function but must not outlive the module. Each view named below has to exist
    // already, since the result of View is used at once.
    auto text = [D](const char *Nume, void (TComandDB::*H)(TObject *))
    { D->View(Nume)->OnCustomizeSqlText = [D, H](TObject *s) { (D->*H)(s); }; };
    text("V_INCHIDERE_CC", &TComandDB::V_INCHIDERE_CCCustomizeSqlText);
    // Goes through its own handler, though both closing views end in the same code and are told
    // apart by name.
    text("V_INCHIDERE_CF", &TComandDB::V_INCHIDERE_CFCustomizeSqlText);
    text("V_INCHIDERE_CG", &TComandDB::V_INCHIDERE_CGCustomizeSqlText);
    text("V_INCHIDERE_CInt", &TComandDB::V_INCHIDERE_CIntCustomizeSqlText);
    text("ViewMicCliLans", &TComandDB::ViewMicCliLansCustomizeSqlText);
    text("ViewMicProdComp", &TComandDB::ViewMicProdCompCustomizeSqlText);
    text("ViewMicProdMan", &TComandDB::ViewMicProdManCustomizeSqlText);
    text("ViewMicCIActive", &TComandDB::ViewMicCIActiveCustomizeSqlText);
    text("ViewMicCCTrezor", &TComandDB::ViewMicCCTrezorCustomizeSqlText);
    text("ViewMicSerCons", &TComandDB::ViewMicSerConsCustomizeSqlText);
    text("V_CmdF_Asoc", &TComandDB::V_CmdF_AsocCustomizeSqlText);
    text("V_Import_From_Doc", &TComandDB::V_Import_From_DocCustomizeSqlText);
    D->View("ViewMicCliLans")->BeforeShowSearch = [D](TObject *s, TDataSet *d)
    { D->ViewMicCliLansBeforeShowSearch(s, d); };
    // These views hold the Valoare column and need its format again after each filter, since
    // filtering can reopen the dataset with new fields.
    for (const char *n :
         {"ViewMareC", "ViewMareF", "ViewMareDL", "ViewMareCust", "ViewMareDP", "ViewMareSA", "ViewMareDI"})
        D->View(n)->AfterFilterApplied = [](TDataSet *d) { TComandDB::ViewMareCAfterFilterApplied(d); };
    // Assigned without an instance, unlike the handlers that read the module's state.
    for (const char *n : {"ViewMareCmdGest", "ViewMareCmdSubunit", "ViewMareProdComp", "ViewMareCmdDELASubunit",
                          "V_INCHIDERE_CMD_SUB", "V_CENTR_CmdDELASubunit", "ViewMareProdCompRep"})
        D->View(n)->AfterShowSearch = &TComandDB::ViewMareCmdGestAfterShowSearch;
    // The supplier view has a handler of its own because the value column must be hidden or shown
    // in the grid, not only formatted.
    D->View("ViewMareF")->AfterShowSearch = [D](TObject *s, TDataSet *d) { D->ViewMareFAfterShowSearch(s, d); };
    D->View("ViewMareC")->OnCustomizeSearchGridProps = [D](TComponent *g, TDataSet *d)
    { D->ViewMareCCustomizeSearchGridProps(g, d); };
    // Gives GetStadiuAWB the function it calls with an order's code and family.
    D->AfiseazaAWB = [](int64_t Cod, int32_t Tip) { AfiseazaStadiiAWB(Cod, Tip); };

    DrepturiBrowse(D);
    // The grids are laid out after the rights, but the two steps touch different settings of the
    // views and do not depend on each other.
    GrileBrowse(D);

    Coloane(D->View("V_INCHIDERE_CC"), {{"PREFIXDOC", "Tip"},
                                        {"NRDOC", "Numar"},
                                        {"ZIUA", "Ziua"},
                                        {"DATADOC", "Data"},
                                        {"VALOARE", "Valoare"},
                                        {"DEN_PART", "Client"},
                                        {"STARECOMANDA", "Stare"},
                                        {"NRI", "Nr.inreg."},
                                        {"username", "Utilizator"}});
    // Has no registration number or user, because the supplier variant of the query does not
    // select them; adding them here would name fields that are not there.
    Coloane(D->View("V_INCHIDERE_CF"), {{"PREFIXDOC", "Tip"},
                                        {"NRDOC", "Numar"},
                                        {"ZIUA", "Ziua"},
                                        {"DATADOC", "Data"},
                                        {"VALOARE", "Valoare"},
                                        {"DEN_PART", "Furnizor"},
                                        {"STARECOMANDA", "Stare"}});
    // One grid fits both views because Make_SqlInchid_Views selects the same columns for each of
    // them.
    for (const char *n : {"V_INCHIDERE_CG", "V_INCHIDERE_CInt"})
        Coloane(D->View(n), {{"PREFIXDOC", "Tip"},
                             {"NRDOC", "Numar"},
                             {"ZIUA", "Ziua"},
                             {"DATADOC", "Data"},
                             {"VALOARE", "Valoare"},
                             {"DEN_GEST", "Gestiune"},
                             {"STARECOMANDA", "Stare"}});
    // The hidden fields of the query, such as the line's key, article and project, are not listed;
    // they remain available in the dataset to the window that uses the chosen row.
    Coloane(D->View("ViewMicCliLans"), {{"PREFIXDOC", "Doc"},
                                        {"NRDOC", "Nr.Doc"},
                                        {"ZIUA", "Ziua"},
                                        {"DATADOC", "Data"},
                                        {"TERMEN", "Termen"},
                                        {"DEN_PART", "Client"},
                                        {"DENUMIRE", "Articol"},
                                        {"CANT", "Cant"},
                                        {"RESTLANSAT", "Rest"}});
    Coloane(D->View("ViewMicProdComp"), {{"COMANDA", "Comanda"},
                                         {"NRI", "Nr.inreg."},
                                         {"PRODUS", "Produs"},
                                         {"RETETA", "Reteta"},
                                         {"DEN_GEST", "Sectie producatoare"}});
    Coloane(D->View("ViewMicCIActive"), {{"COMANDA", "Comanda interna"},
                                         {"CMDCLI", "Comanda client"},
                                         {"CLIENT", "Client"},
                                         {"PRODUS", "Produs"},
                                         {"DEN_GEST", "Sectie producatoare"}});
    // The names differ in case from those in the query, for example CLIENTU and ClientU. The
    // machine columns are blank for a line with no machine.
    Coloane(D->View("ViewMicProdMan"), {{"COMANDA", "Comanda"},
                                        {"PRODUS", "Produs"},
                                        {"RETETA", "Reteta"},
                                        {"DEN_GEST", "Sectie producatoare"},
                                        {"TipCmd", "Tip comanda"},
                                        {"UTILAJ", "Utilaj"},
                                        {"CLIENTU", "Client utilaj"},
                                        {"CODEXTERNCLIU", "Cod extern cli.ut."},
                                        {"FURNU", "Furn.utilaj"},
                                        {"SERIEF", "Serie fab.utilaj"}});
    // The last two fields exist in the query only when the TrezSelCom constant is 1; the other
    // variant stops at the order's value.
    Coloane(D->View("ViewMicCCTrezor"), {{"PrefixDoc", "Doc"},
                                         {"NrDoc", "Numar"},
                                         {"DataDoc", "Data"},
                                         {"Valoare", "Val.cmd"},
                                         {"ValStinsa", "Val.Stinsa"},
                                         {"RestComanda", "Rest.Cant"}});
    // The delivery column shows the number and the date joined by a slash, as one text, so it
    // cannot be sorted as a date.
    Coloane(D->View("ViewMicSerCons"), {{"DENUMIRE", "Material"},
                                        {"SERIE", "Serie"},
                                        {"LIVR", "Livrare"},
                                        {"DATAPROD", "DataProd"},
                                        {"OBS", "Observatii"},
                                        {"CANT", "Cantitate consumata"}});
    // Shows the separate parts of the order's reference; the joined form is also selected by the
    // query, under the name Comanda.
    Coloane(D->View("V_CmdF_Asoc"), {{"SERIADOC", "SeriaDoc"},
                                     {"NRDOC", "NrDoc"},
                                     {"DATADOC", "DataDoc"},
                                     {"DEN_PART", "Furnizor"},
                                     {"DEN_SUBUNIT", "Subunitatea"},
                                     {"OBS", "Observatii"}});
    // The query also returns VALDOC and the document's code, which have no column here.
    Coloane(D->View("V_Import_From_Doc"),
            {{"NRDOC", "NrDoc"}, {"DATADOC", "DataDoc"}, {"CLIENT", "Client"}, {"OBS", "Observatii"}});
}
