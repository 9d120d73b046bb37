// The browse views of the output kinds: their texts are written anew at every open or refresh from the session
// (working month, subunit, user), the firm's constants, the module's kind and the dialect; the value columns of
// their search grids are formatted and follow blind mode.
#include "documents/outputs/NIesiriDB.h"

#include "documents/outputs/IesiriConst.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"

#include "framework/data/QlvDBCtrl32Global.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDBViewHooks.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvSearchFormExt.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

#include <vector>

using iesiri::Kc;

namespace
{
// Turns a number into the digits that are pasted straight into a query text; it takes 64 bits, so
// user, agent and subunit codes go through the same helper as the month index.
String Nr(int64_t v)
{
    return IntToStr(v);
}

// Trimming makes a constant that holds just blanks count as empty. With no constants object the
// answer is an empty string, which callers read as "not set".
String KcText(const char *Simbol)
{
    return KConst ? Trim(KConst->GetConstObj(Simbol, true)->AsString()) : String();
}

// A constant read with the constants object's report when it is missing.
int64_t KcRaportat(const char *Simbol)
{
    // With no constants object the answer is 0, so tests such as KcRaportat(...) == 1 come out
    // false.
    return KConst ? KConst->GetConstObj(Simbol, false)->AsInteger() : 0;
}

// Joins SQL select items with ", ": {"I.AN", "I.LUNA"} gives "I.AN, I.LUNA". An empty element
// after the first would leave two commas in a row, so an optional column is passed as a
// placeholder expression with an alias, not as an empty string.
String Lista(const std::vector<String> &Elemente)
{
    String r;
    for (const String &e : Elemente)
        r += (r.isEmpty() ? String() : String(", ")) + e;
    // There is no trailing comma, so whatever is appended after a list, such as extension or
    // supplementary columns, has to bring its own leading comma.
    return r;
}

// The search grid of the window that shows a view's dataset; null when none is open.
TQlvDBCustomGrid *GrilaView(TDataSet *View)
{
    // Each step of the chain tolerates a null from the one before: no dataset, no view properties,
    // no search form of the expected interface, or a grid of another class all end in a null
    // result that the caller tests.
    TQlvDBDataViewProps *props = View ? GetDataViewProps(View) : nullptr;
    auto *form = props ? dynamic_cast<IQlvDBSearchForm *>(props->SearchForm()) : nullptr;
    return form ? dynamic_cast<TQlvDBCustomGrid *>(form->SearchGrid()) : nullptr;
}

// Tells whether the window showing the dataset is the extended search form; a null dataset, or one
// with no properties or no form, counts as not extended.
bool FormaExtinsa(TDataSet *View)
{
    TQlvDBDataViewProps *props = View ? GetDataViewProps(View) : nullptr;
    return props && dynamic_cast<TQlvSFormExt *>(props->SearchForm());
}

// The order of the tests matters: the pointer first, then Active(), so that IsEmpty() is asked of
// an open table.
bool AreRanduri(const std::unique_ptr<TQlvDBSQLTable> &t)
{
    return t && t->Active() && !t->IsEmpty();
}

// The designed grid of a view from "FIELD:Title;..." ("!" before a field: it starts hidden; no title: the field's
// name).
} // namespace

// Cuts the list at ";" and appends one column definition per item, in the order written.
// "DEN_PART:Client;!UIT" gives DEN_PART titled Client, then UIT, hidden and titled UIT. Columns is
// not cleared first, so a second call on the same view would add the columns again.
void iesiri::Coloane(TQlvDBDataViewInfo *v, const char *Lista)
{
    String rest = Lista;
    while (!rest.isEmpty())
    {
        // Pos counts from 1 and gives 0 when there is no ";" left; the last item is then the whole
        // rest, and emptying rest ends the loop. A closing ";" therefore adds no empty column.
        const int p = Pos(";", rest);
        String e = p > 0 ? Copy(rest, 1, p - 1) : rest;
        rest = p > 0 ? Copy(rest, p + 1, Length(rest)) : String();
        TQlvDBViewColumnDef d;
        // The mark is taken off before the ":" is looked for, otherwise it would become part of
        // the field name.
        if (Copy(e, 1, 1) == "!")
        {
            d.Visible = false;
            e = Copy(e, 2, Length(e));
        }
        // Splits at the first ":", so a title may itself hold further colons, but a field name may
        // not.
        const int t = Pos(":", e);
        d.FieldName = t > 0 ? Copy(e, 1, t - 1) : e;
        d.Title = t > 0 ? Copy(e, t + 1, Length(e)) : e;
        v->Columns.push_back(d);
    }
}

namespace
{

// The literals are joined by the compiler with nothing between them, and some breaks fall inside
// an item, so a ";" or a blank at the end of a piece is part of the data. ZILE_SCADENTA starts
// hidden; Make_Sql_Views selects it just when ShowScadenta is on.
const char *ColFact =
    "DEN_PART:Client;SERIADOC:SerieDoc;NRDOC:NrDoc;VALDOC:Valoare;VAL:Val.fara TVA;DATADOC:Data;ZIUA:Ziua;"
    "SIMBOL:Moneda;CODEXTERN:CodExtern;OBS:Observatii;OPERAT:Operat;ANULAT:Anulat;RivuVI:Info CM;LISTAT:Listat;"
    "SUBUNITATEDOC:Subunitatea;SediuLivrare:Sediu livrare;!STRADALIVRARE:Strada sediu livrare;LOCALITLIVRARE:"
    "Localitate livrare;SIMBCLASAP:Simb.clasa client;TIPTVA:Tip TVA;MasaTotala:Masa;NumeAgent:Agent;Atasament;"
    "BLOCAT:Blocat;USERNAME:Utilizator;SCADENTA:Scadenta;Incasat:Stadiu incas.;DATAEMAIL:Data email;!EROAREEMAIL:"
    "Email rezultat;NRI:Nr.Inreg;NumarAWB:Numar AWB;DATACREARE:Data creare;CodFiscal:Cod fiscal;DENDELEGAT:Delegat;"
    "OBSPART:Obs. client;NRTRANSP:Auto;DEN_JUDET:Judet livrare;TIPCINTERMED:Tip cont.intermed.;!FACTSIMPLIF:Fact. "
    "simplif;!TIPTRANZACTIE:Tip tranzactie;STARERESTITUIRE:Stare Restituire;STAREEFACT:Stare e-fact;!TIPSAFT:Tip "
    "SAF-T;!UIT;!is_etransp:E-Transport;!export_edi_data:Data export edi;!export_edi:Export edi;!ZILE_SCADENTA:Zile "
    "scadenta";
// Stareaviz and StadiuWMS are not columns of the document table: Make_Sql_Views derives them in an
// outer select from the sums over the document's lines.
const char *ColAviz =
    "DEN_PART:Client;CodFiscal:Cod fiscal;DENCARNET:Carnet doc.;SERIADOC:SerieDoc;NRDOC:NrDoc;VALDOC:Valoare;"
    "ZIUA:Ziua;DATADOC:Data;SIMBOL:Moneda;CODEXTERN:CodExtern;SIMBCLASAP:Simb.clasa client;OPERAT:Operat;ANULAT:"
    "Anulat;BLOCAT:Blocat;LISTAT:Listat;SUBUNITATEDOC:Subunitatea;SediuLivrare:Sediu livrare;OBS:Observatii;TIPTVA:"
    "TipTVA;Stareaviz:Stare;NumarAWB:Numar AWB;MasaTotala:Masa;USERNAME:Utilizator;DATACREARE:Data creare;Custodie;"
    "StadiuWMS:Stadiu WMS;NumeAgent:Agent;DENDELEGAT:Delegat;NRTRANSP:Auto;TIPCINTERMED:Tip cont.intermed.;!UIT;"
    "!is_etransp:E-Transport;!export_edi_data:Data export edi;!export_edi:Export edi";
const char *ColCF = "DEN_PART:Client;SERIADOC:SerieDoc;NRDOC:NrDoc;VALDOC:Valoare;ZIUA:Ziua;DATADOC:Data;SIMBOL:"
                    "Moneda;OPERAT:Operat;ANULAT:Anulat;USERNAME:Utilizator;SUBUNITATEDOC:Subunitatea;TIPCINTERMED:"
                    "Tip cont.intermed.;!TIPSAFT:Tip SAF-T";
const char *ColValuta = "DEN_PART:Client;SERIADOC:SerieDoc;NRDOC:Doc. nr.;ZIUA:Ziua;DATADOC:Data;VALDOC:Valoare;"
                        "SIMBOL:Moneda;ANULAT:Anulat;OPERAT:Operat";
// Preluat and StadiuWMS are worked out in the query from quantities: the first compares the
// document with the receptions, the second the accepted with the checked quantity.
const char *ColSubunit = "SERIADOC:SerieAE;NRDOC:Nr.AE;DEN_SUBUNIT:Subunitate destinatara;ZIUA:Ziua;DATADOC:Data;"
                         "VALDOC:Valoare;ANULAT:Anulat;OPERAT:Operat;LISTAT:Listat;StadiuWMS:Stadiu WMS;Obs:"
                         "Observatii;USERNAME:Utilizator;masatotala:Masa;Preluat;!UIT;!is_etransp:E-Transport;"
                         "!BLOCAT:Blocat";
const char *ColConsum = "SERIADOC:SerieDoc;NRDOC:NrDoc;NRI:Nr.inreg.;DEN_GEST:Gestiune consumatoare;ZIUA:Ziua;"
                        "DATADOC:Data;VALDOC:Valoare;ANULAT:Anulat;OPERAT:Operat;USERNAME:Utilizator;Obs:Observatii;"
                        "NRINREG:Auto;DATACREARE:Data creare";
const char *ColFactAviz =
    "DEN_PART:Client;STAREEFACT:Stare e-fact;CodFiscal:Cod fiscal;SERIADOC:SerieDoc;NRDOC:NrDoc;VALDOC:Valoare;"
    "ZIUA:Ziua;DATADOC:Data;SIMBOL:Moneda;OPERAT:Operat;ANULAT:Anulat;LISTAT:Listat;SUBUNITATEDOC:Subunitatea;"
    "MASATOTALA:Masa;NUMEAGENT:Agent;TIPTVA:Tip TVA;CLASA_PART:Simb.clasa client;USERNAME:Utilizator;DATACREARE:"
    "Data creare;OBS:Observatii;SEdiulivrare:Sediu livrare;DENDELEGAT:Delegat;DATAEMAIL:Data email;!EROAREEMAIL:"
    "Email rezultat;!TIPSAFT:Tip SAF-T;!SCADENTA:Scadenta;!ZILE_SCADENTA:Zile scadenta;!export_edi_data:Data export "
    "edi;!export_edi:Export edi";
// Serves ViewMareDimin; the sibling ColMonetar adds LEGATURABONURI, a column that the query writes
// for ViewMareMonetar alone.
const char *ColDimin = "PREFIXDOC:Tip;SERIADOC:Serie doc.;NRDOC:NrDoc;VALDOC:Valoare;ZIUA:Ziua;DATADOC:Data;OPERAT:"
                       "Operat;ANULAT:Anulat;SUBUNITATEDOC:Subunitatea;USERNAME:Utilizator;LISTAT:Listat;OBS:"
                       "Observatii;!tipInreg:Tip inregistrare";
const char *ColMonetar = "PREFIXDOC:Tip;SERIADOC:Serie doc.;NRDOC:NrDoc;VALDOC:Valoare;ZIUA:Ziua;DATADOC:Data;"
                         "OPERAT:Operat;ANULAT:Anulat;SUBUNITATEDOC:Subunitatea;USERNAME:Utilizator;LISTAT:Listat;"
                         "LEGATURABONURI:Legatura bonuri;!DATACREARE:Data creare;OBS:Observatii;!moduriIncasare:"
                         "Moduri incasare";
// Most names here are select aliases in the V_IESIRI_EFACT branch of Make_Sql_Views, so renaming
// an alias there calls for the same change in this list.
const char *ColEfact =
    "DEN_PART:Client;!PersoanaFizica:P.Fiz.;SERIADOC:SerieDoc;NRDOC:NrDoc;VALDOC:Valoare;DATADOC:Data;ZIUA:Ziua;"
    "SIMBOL:Moneda;OBS:Observatii;OPERAT:Operat;ANULAT:Anulat;RivuVI:Info CM;SUBUNITATEDOC:Subunitatea;SediuLivrare:"
    "Sediu livrare;LOCALITLIVRARE:Localitate livrare;BLOCAT:Blocat;USERNAME:Utilizator;NRI:Nr.Inreg;DATACREARE:Data "
    "creare;CodFiscal:Cod fiscal;DEN_JUDET:Judet livrare;!DEN_TARA:Tara livrare;!FACTSIMPLIF:Fact. simplif;"
    "STAREEFACT:Stare e-fact;!PLATAVOUCHER:Plata voucher;DATAINCARCARE:Data incarcare;!IDINCARCARE:ID incarcare;"
    "!IDDESCARCARE:ID descarcare;!FILENAME:Fisier;!TIPSAFT:Tip SAF-T;!isInstPublica:Institutie publica";
const char *ColMicSubunit = "SERIADOC:SerieAE;NRDOC:Nr.AE;DEN_SUB_SURSA:Subunitate sursa;DEN_SUBUNIT:Subunitate "
                            "destinatara;ZIUA:Ziua;DATADOC:Data;VALDOC:Valoare;ANULAT:Anulat;OPERAT:Operat;PREluat:"
                            "Preluat;OBS:Observatii";
const char *ColEditOne = "DEN_PART:Client;SERIADOC:SerieDoc;NRDOC:NrDoc;VALDOC:Valoare;ZIUA:Ziua;DATADOC:Data;"
                         "SIMBOL:Moneda;OPERAT:Operat;ANULAT:Anulat";
} // namespace

// Collects in one structure the session values and constants that shape the texts, so that
// Make_Sql_Views can branch on a single snapshot.
TIesiriDB::TContextViews TIesiriDB::ContextViews()
{
    // An imposed context replaces the whole session reading: no constant, user, subunit or table
    // check below is consulted, so whoever sets it must fill in all the fields the texts use.
    if (ContextImpus)
        return *ContextImpus;
    TContextViews C;
    C.Postgres = Quelvar_POSTGRES;
    if (g_AnLuna)
    {
        C.An = g_AnLuna->Lucru().An;
        C.Luna = g_AnLuna->Lucru().Luna;
    }
    // With no working month, or one out of range such as month 0 or 13, the current date supplies
    // both year and month; mixing a valid half with today's other half would point at an arbitrary
    // period. The day goes into z and is dropped.
    if (C.An <= 0 || C.Luna < 1 || C.Luna > 12)
    {
        int z = 0;
        DecodeDate(Date(), C.An, C.Luna, z);
    }
    TQlvSQLConnection *c = Conexiune();
    C.Subunitate = g_Subunitate(c);
    C.UserID = g_UserID(c);
    // read as it stands: asking for it would set it
    C.SubunitateDoc = g_SubunitateDoc;
    // The two constants are joined just to test them together: one non-empty text is enough to
    // turn the list of users on.
    C.DocUsers = !(KcText("DocUsers") + KcText("DocGrupUserCurent")).isEmpty();
    // with a list of users the own-documents rule is not looked at
    if (!C.DocUsers)
    {
        // Both fields keep their defaults when a list of users is set, and the constant is then
        // not read, so its missing-value report is not raised either.
        C.DocUserCurent = KcRaportat("DocUserCurent") == 1;
        if (C.DocUserCurent)
        {
            // Values 1 and 4 of the constant widen the rule from the user's own documents to those
            // of the user's agent as well; the agent is looked up in that case alone.
            const int64_t a = Kc("DocAgentCurent");
            C.DocAgent = a == 1 || a == 4;
            if (C.DocAgent)
                C.Agent = GetAgentFromUserID();
        }
    }
    C.IesiriMasa = Kc("IesiriMasa") == 1;
    C.CmdObsPart = Kc("CmdObsPart") == 1;
    C.ShowIncas = Kc("ShowIncasViewIes") == 1;
    C.ShowScadenta = Kc("ShowScadenta") == 1;
    C.DoarNeprel = Kc("DoarIesSubNeprel") == 1;
    C.EfactPF = Kc("EFACT_PF") == 1;
    // Needs both the constant and an open, non-empty table of classes. The condition it switches
    // on uses NOT IN over a list of allowed classes, and over an empty list NOT IN holds for
    // whatever class a line has, which would shut out all documents with classed articles.
    C.ClaseArtDedicate = KcRaportat("AccesClaseArtDedic") == 1 && KConst && AreRanduri(KConst->ClaseADedicate);
    // The extension tables may be absent from a firm's database; joining a missing table would
    // make the whole query fail, so their presence is asked first.
    C.ExistaIesiriExt = ExistaTabela("IESIRIEXT", c);
    C.ExistaBCExt = ExistaTabela("BONCONSEXT", c);
    return C;
}

// Creates the view objects once, hooks their text writers, gives them their grid columns and then
// their search window handlers. Later parts use the member pointers set by the earlier ones, so
// the order of the blocks has to stay.
void TIesiriDB::CreeazaViews()
{
    // Common settings of the views; what differs for a view is overridden further down, after
    // creation, such as Detailed or DecodeFromServerObj. The view is constructed with this as its
    // owner.
    auto view = [this](const char *Nume, const char *Drept, TQlvDBEditMode Mod)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(Nume);
        v->ViewMode = vmQuery;
        v->PermissionName = Drept;
        v->SetEditMode(Mod);
        v->Package = "PKG_IESIRI";
        v->SetTable(IesTable);
        v->Detailed = true;
        v->SQLFiltered = true;
        v->DecodeFromServerObj = true;
        v->GetViewClosed = true;
        return v;
    };
    // The full set of edit operations; the electronic invoice view gets just viewing and editing,
    // and ViewMicSubunit an empty set.
    const TQlvDBEditMode tot = {eoAdd, eoView, eoEdit, eoDelete};
    // Pairs the member to fill with the object's name and the permission it is checked under;
    // views may share a permission, as the two invoice views do with IESIRIF.
    struct TDef
    {
        TQlvDBDataViewInfo **V;
        const char *Nume, *Drept;
    };
    for (const TDef &d : {TDef{&V_IESIRI_FACT, "V_IESIRI_FACT", "IESIRIF"},
                          TDef{&V_IESIRI_FACT_MULTI, "V_IESIRI_FACT_MULTI", "IESIRIF"},
                          TDef{&V_Iesiri_AE, "V_Iesiri_AE", "IESIRIAE"}, TDef{&V_IESIRI_CF, "V_IESIRI_CF", "IESIRICF"},
                          TDef{&ViewIesiriValuta, "ViewIesiriValuta", "IESIRIV"},
                          TDef{&ViewIesiriSubunit, "ViewIesiriSubunit", "IESIRISUBUNIT"},
                          TDef{&ViewIesiriConsum, "ViewIesiriConsum", "BONCONSUM"},
                          TDef{&V_IESIRI_FACTAVIZ, "V_IESIRI_FACTAVIZ", "IESIRIFACTAE"},
                          TDef{&ViewMareDimin, "ViewMareDimin", "DIMINUARISTOC"},
                          TDef{&ViewMareMonetar, "ViewMareMonetar", "DIMINUARISTOC"}})
    {
        // The member is filled before the hook can run, because Make_Sql_Views recognises a view
        // by comparing its pointer with the members.
        TQlvDBDataViewInfo *v = view(d.Nume, d.Drept, tot);
        *d.V = v;
        // v is captured by value: it is a local of this loop turn, and a reference to it would
        // dangle by the time the hook fires.
        v->OnCustomizeSqlText = [this, v](TObject *) { Make_Sql_Views(v); };
    }
    V_Iesiri_AE->SetCaption("Avize de iesire");
    V_IESIRI_EFACT = view("V_IESIRI_EFACT", "IESIRIF", {eoView, eoEdit});
    V_IESIRI_EFACT->OnCustomizeSqlText = [this](TObject *) { Make_Sql_Views(V_IESIRI_EFACT); };
    ViewMicSubunit = view("ViewMicSubunit", "IESIRISUBUNIT", {});
    ViewMicSubunit->OnCustomizeSqlText = [this](TObject *) { Make_Sql_Views(ViewMicSubunit); };
    // These settings undo or extend the common ones from the view lambda, so they must come after
    // the views have been created.
    V_IESIRI_FACT_MULTI->Detailed = false;
    ViewMicSubunit->Detailed = false;
    ViewMicSubunit->PersistanceEnabled = true;
    ViewMareDimin->DecodeFromServerObj = false;
    ViewMareMonetar->DecodeFromServerObj = false;
    ViewMareDimin->GetViewClosed = false;

    // the document layer opens a document of a type by its code through these two; they answer the module's type
    for (TQlvDBDataViewInfo **pv : {&V_LISTA_IESIRI, &V_LISTA_MARIRI_DIMIN})
    {
        // The loop variable points at the member itself, so its address tells which of the two
        // lists is being built.
        const bool dimin = pv == &V_LISTA_MARIRI_DIMIN;
        TQlvDBDataViewInfo *v = view(dimin ? "V_LISTA_MARIRI_DIMIN" : "V_LISTA_IESIRI",
                                     dimin ? "DIMINUARISTOC" : "IESIRIF", tot);
        *pv = v;
        v->SQLFiltered = false;
        v->DecodeFromServerObj = false;
        v->GetViewClosed = false;
        const String baza = dimin ? "v_lista_mariri_dimin" : "v_lista_iesiri";
        // v and baza are captured by value because both are locals of the loop. TipDocument() is
        // called inside, so the type is the one at the time the text is written, not the one at
        // creation.
        v->OnCustomizeSqlText = [this, v, baza](TObject *)
        {
            // The document type is the sole condition, with no month, user or subunit, so a
            // document of any month can be reached by its code.
            const String text = "select * from <owner>." + baza + " L WHERE L.TIPDOC = " + Nr(TipDocument());
            v->SQL()->SetText("SELECT * FROM (" + text + ") a_PG\n <where_filter>");
            v->SQLFilteredByPK()->SetText("SELECT * FROM (" + text + ") a_PG where CODIES=<pk_code>");
        };
        // Runs the writer once at creation, so both texts are filled before any event asks for
        // them.
        v->OnCustomizeSqlText(v);
    }
    // The texts are fixed and come from a server view, so no writing hook is attached; this view
    // does not pass through Make_Sql_Views.
    V_IESIRI_FACT_EDITONERECORD = view("V_IESIRI_FACT_EDITONERECORD", "IESIRIF", tot);
    V_IESIRI_FACT_EDITONERECORD->SQLFiltered = false;
    V_IESIRI_FACT_EDITONERECORD->SQL()->SetText("select * from <owner>.v_iesiri_FACT");
    V_IESIRI_FACT_EDITONERECORD->SQLFilteredByPK()->SetText("select * from <owner>.v_iesiri_FACT where CODIES=<pk_code>");

    struct TGrila
    {
        TQlvDBDataViewInfo *V;
        const char *Coloane;
    };
    // The two list views are given just the code column, being meant for opening a document by
    // code and not for browsing.
    for (const TGrila &g : {TGrila{V_IESIRI_FACT, ColFact}, TGrila{V_IESIRI_FACT_MULTI, ColFact},
                            TGrila{V_Iesiri_AE, ColAviz}, TGrila{V_IESIRI_CF, ColCF}, TGrila{ViewIesiriValuta, ColValuta},
                            TGrila{ViewIesiriSubunit, ColSubunit}, TGrila{ViewIesiriConsum, ColConsum},
                            TGrila{V_IESIRI_FACTAVIZ, ColFactAviz}, TGrila{ViewMareDimin, ColDimin},
                            TGrila{ViewMareMonetar, ColMonetar}, TGrila{V_IESIRI_EFACT, ColEfact},
                            TGrila{ViewMicSubunit, ColMicSubunit}, TGrila{V_IESIRI_FACT_EDITONERECORD, ColEditOne},
                            TGrila{V_LISTA_IESIRI, "CodIes"}, TGrila{V_LISTA_MARIRI_DIMIN, "CodIes"}})
        iesiri::Coloane(g.V, g.Coloane);

    // Turns on supplementary columns. ViewIesiriValuta is left out, in step with its branch in
    // Make_Sql_Views, which has no place for SuplimCols or SuplimJoins.
    for (TQlvDBDataViewInfo *v : {V_IESIRI_FACT, V_IESIRI_FACT_MULTI, V_Iesiri_AE, V_IESIRI_CF, ViewIesiriSubunit,
                                  ViewIesiriConsum, V_IESIRI_FACTAVIZ, ViewMareDimin, ViewMareMonetar, V_IESIRI_EFACT,
                                  ViewMicSubunit})
        v->AreColoaneSuplimentare = true;

    // search forms: the value columns' format, and the value hidden in blind mode for some kinds
    auto tip = [this] { return TipDocument(); };
    // The views share one handler, which asks for the document type when the window opens. For
    // types 14, 15, 23 and 24 the value column also follows blind mode, whatever kind of search
    // form is used, since the last argument is false.
    for (TQlvDBDataViewInfo *v : {V_IESIRI_FACT, ViewMareDimin, ViewIesiriValuta, ViewIesiriSubunit, ViewIesiriConsum,
                                  V_Iesiri_AE, V_IESIRI_FACTAVIZ, V_IESIRI_CF, ViewMicSubunit,
                                  V_IESIRI_FACT_EDITONERECORD, ViewMareMonetar, V_IESIRI_EFACT})
        v->BeforeShowSearch = [this, tip](TObject *, TDataSet *d)
        {
            const int32_t t = tip();
            FormatValori(d, true, t == 14 || t == 15 || t == 23 || t == 24, false);
        };
    // After a filter the format is set again on ValDoc alone, and the hiding is repeated just in
    // the extended form. Type 23 is not in this list, so for it the column's state from the
    // opening of the window is left as it is.
    for (TQlvDBDataViewInfo *v : {V_IESIRI_FACT, ViewMareDimin, ViewIesiriValuta, ViewIesiriSubunit, ViewIesiriConsum,
                                  V_Iesiri_AE, V_IESIRI_FACTAVIZ, V_IESIRI_CF, ViewMicSubunit, ViewMareMonetar})
        v->AfterFilterApplied = [this, tip](TDataSet *d)
        {
            const int32_t t = tip();
            FormatValori(d, false, t == 14 || t == 15 || t == 24, true);
        };
    // For these two views the hiding is applied once more after the window is shown, for types 14
    // and 15 and in the extended form.
    for (TQlvDBDataViewInfo *v : {ViewMareDimin, ViewMareMonetar})
        v->AfterShowSearch = [this, tip](TObject *, TDataSet *d)
        {
            const int32_t t = tip();
            FormatValori(d, false, t == 14 || t == 15, true);
        };
    // This view gets the number format but no hiding: Ascunde is false in both handlers, so they
    // leave the column's visibility untouched.
    V_IESIRI_FACT_MULTI->BeforeShowSearch = [this](TObject *, TDataSet *d) { FormatValori(d, true, false, false); };
    V_IESIRI_FACT_MULTI->AfterFilterApplied = [this](TDataSet *d) { FormatValori(d, false, false, false); };
    CreeazaViewsLookup();
}

// CuVal also formats the Val field, Ascunde applies blind mode to the ValDoc column, and DoarExt
// limits that to the extended search form. A null dataset ends the call at once.
void TIesiriDB::FormatValori(TDataSet *DataSet, bool CuVal, bool Ascunde, bool DoarExt)
{
    if (!DataSet)
        return;
    for (const char *n : {"ValDoc", "Val"})
    {
        if (String(n) == "Val" && !CuVal)
            continue;
        // Not all views select both fields, so a field that is not found is passed over. With this
        // format 1234.5 is shown with two decimals and a thousands separator.
        if (TField *f = DataSet->FindField(n))
            f->SetDisplayFormat("#,##0.00");
    }
    if (!Ascunde)
        return;
    // The grid is looked for through the table's current view dataset when there is one, and
    // through the given dataset otherwise; the formats above, by contrast, were set on the given
    // dataset.
    TDataSet *v = IesTable->CurrentViewDataset() ? IesTable->CurrentViewDataset() : DataSet;
    if (DoarExt && !FormaExtinsa(v))
        return;
    // The column is set both ways: hidden in blind mode and shown again when blind mode is off, so
    // a grid kept open follows the switch.
    if (TQlvDBCustomGrid *g = GrilaView(v))
        if (TQlvDBColumn *c = g->GetColumnByFieldName("ValDoc"))
            c->SetHidden(KConstBlind);
}

// Builds the query of one view from shared pieces: filter, joins and computed columns are prepared
// first, then the branch of the view puts together those it needs. The result is stored twice,
// once for browsing and once for reading a document by its key.
void TIesiriDB::Make_Sql_Views(TQlvDBDataViewInfo *V)
{
    // Read once and used for the whole text, so the way-bill columns and the type conditions below
    // agree with each other.
    const int32_t tag = TipDocument();
    // a text written for a given session does not tell the server
    if (ContextImpus)
        g_TipIesire = tag;
    else
        SetTipIesire(tag);
    const TContextViews C = ContextViews();
    const bool pg = C.Postgres;
    // In PostgreSQL the results of the literal CASE columns are given an explicit varchar type; on
    // the other dialect the suffix is empty. Placed after END, it casts the whole CASE expression.
    const String cast = pg ? "::varchar" : "";
    // A running month number that can be compared across years: May 2024 is 2024 * 12 + 5 = 24293,
    // December 2023 is 24288 and January 2024 is 24289.
    const String m = Nr(C.An * 12 + C.Luna);

    // the document filter
    String F = " AND I.AN * 12 + I.LUNA = " + m;
    // The conditions gathered in F all begin with AND, so F has to be placed after a WHERE that
    // already holds a condition.
    const String user = "I.USERID = " + Nr(C.UserID);
    // The list of users comes first and excludes the own-documents rule. With the agent rule the
    // two conditions stand in brackets; without them the OR would let documents escape the month
    // and subunit conditions.
    if (C.DocUsers)
        F += " AND EXISTS (SELECT CODUTILIZATOR FROM <OWNER>.TMP_USERDOC WHERE CODUTILIZATOR = I.USERID )";
    else if (C.DocUserCurent)
        F += C.DocAgent ? " AND (I.Agent = " + Nr(C.Agent) + " OR " + user + ")" : " AND " + user;
    // A subunit below 2 means no single subunit is chosen, so the allowed ones come from the
    // session's temporary table; subunit 3 gives "AND I.SUBUNITATEA = 3".
    F += C.Subunitate < 2 ? String(" AND I.SUBUNITATEA IN (SELECT CODSUBUNIT from <OWNER>.TMP_SUBUNITDEDICATE)")
                          : " AND I.SUBUNITATEA = " + Nr(C.Subunitate);

    // Closes a query, adding the article class restriction when it applies. sFinal must start with
    // WHERE, because the join has to stand before it and the extra condition after it. A document
    // with one forbidden line out of three has Interzis = 1 and is left out; one with none has no
    // joined row, hence the COALESCE to 0.
    auto AdaugaFinal = [&](const String &sFinal, bool Paranteza)
    {
        String r;
        if (C.ClaseArtDedicate)
            r = " LEFT JOIN (SELECT I1.CODIES, COUNT(*) AS Interzis FROM <OWNER>.IESIRI1 I1 JOIN <OWNER>.NARTOBJ O ON "
                "O.CODOBIECT = I1.CODOBIECT JOIN <OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL WHERE "
                "COALESCE(A.Clasa,0) > 0 AND A.CLASA NOT IN (SELECT CODCLASEA FROM <OWNER>.TMP_CLASEADEDICATE) "
                "GROUP BY I1.CODIES) XXX ON XXX.CODIES = I.CODIES\n" +
                sFinal + " AND COALESCE(xxx.Interzis, 0) = 0";
        else
            r = sFinal;
        if (Paranteza)
            r += ") a_PG";
        return r;
    };
    // Gives the join of an extension table under the alias X, followed by the joins its own
    // columns need, which AdaugaTableLegaturi appends to j. Without the table it gives an empty
    // string, and the columns are dropped to match.
    auto JoinExt = [&](bool Exista, const char *Tabela, const TStringList *Coloane, const TStringList *Tipuri)
    {
        if (!Exista)
            return String();
        String j = " LEFT JOIN <OWNER>." + String(Tabela) + " X ON X.CODIES = I.CODIES ";
        AdaugaTableLegaturi(Coloane, Tipuri, j);
        return j;
    };
    const String JoinIesiriExt =
        JoinExt(C.ExistaIesiriExt, "IESIRIEXT", Coloane_IesiriExt.get(), TipColoane_IesiriExt.get());
    const String JoinBCExt = JoinExt(C.ExistaBCExt, "BONCONSEXT", Coloane_BCExt.get(), TipColoane_BCExt.get());
    // extension columns only where their table is joined
    const String ColIesExt = C.ExistaIesiriExt ? Lista_Coloane_IesiriExt() : String();
    // Pasted directly after a column list, so a non-empty text has to begin with a comma.
    const String ColBCExt = C.ExistaBCExt ? Lista_Coloane_BCExt() : String();

    // joins
    const String jUT = " LEFT JOIN QLVADMIN.UTILIZATOR UT ON I.USERID = UT.CODUTILIZATOR";
    const String jA = " LEFT JOIN <OWNER>.NAGENDA A ON A.CODAGENDA = I.CODLOCATIE";
    const String jL = " LEFT JOIN <OWNER>.NLOCALIT L ON L.CODLOCALIT = A.CODLOCALIT";
    const String jJ = " LEFT JOIN <OWNER>.NJUDET J ON J.CODJUDET = L.CODJUDET";
    const String jT = " LEFT JOIN <OWNER>.NTARI T ON T.CODTARA = L.CODTARA";
    const String jP = " LEFT JOIN <OWNER>.NPART P ON P.CODPART = I.PARTENER";
    const String jD = " LEFT JOIN <OWNER>.NPARTTR D ON D.CODPARTTR = I.DELEGAT";
    const String jCP = " LEFT JOIN <OWNER>.NCLASEP CP ON CP.CODCLASEP = P.CODCLASA";
    const String jM = " LEFT JOIN <OWNER>.NMONEDE M ON M.CODMONEDA = I.MONEDA";
    const String jSUB = " LEFT JOIN <OWNER>.NSUBUNIT SUB ON SUB.CODSUBUNIT = I.SUBUNITATEA";
    const String jPER = " LEFT JOIN <OWNER>.NPERS PER ON PER.CODPERS = I.AGENT";
    const String jCF = " LEFT JOIN <OWNER>.NPARTCODFISC CF ON CF.COD_CODFISCAL = I.CODFISCAL";
    const String jIOA = " LEFT JOIN <OWNER>.IOART IOA ON IOA.CODIOART = I.CODIOARTINTERMED";
    const String jEFACT =
        " LEFT JOIN <OWNER>.STATUSDECL EFACT ON EFACT.CODDOC = I.CODIES AND EFACT.TIPDOC = I.TIPDOC";
    // The same status table is joined a second time: transport declarations are kept under the
    // document type plus 100, so invoice type 19 is looked up as 119 and does not mix with its
    // e-invoice row.
    const String jETRANS =
        " LEFT JOIN <OWNER>.STATUSDECL ETRANS ON ETRANS.CODDOC = I.CODIES AND ETRANS.TIPDOC = 100 + I.TIPDOC";
    const String jDETEDI =
        " LEFT JOIN <OWNER>.DOCEXTRA DETEDI ON DETEDI.CODDOC = I.CODIES AND DETEDI.TIPDOC = I.TIPDOC";
    const String jDC = " LEFT JOIN <OWNER>.DOCCARNETE DC ON DC.CODCARNET = I.CARNETDOC";
    // The frame is spelled out because with an ORDER BY the default one stops at the current row,
    // and LAST_VALUE would then give that row's own value.
    const String ultim = " OVER (PARTITION BY CODDOC, TIPDOC ORDER BY DATA ROWS BETWEEN UNBOUNDED PRECEDING AND "
                         "UNBOUNDED FOLLOWING)";
    // With the full frame all mails of a document carry the same last date and error, and DISTINCT
    // folds them into one row: mails of the 1st and the 3rd both show the 3rd. Without it a
    // document would be listed once per mail.
    const String jMAIL = " LEFT JOIN (SELECT DISTINCT CODDOC, TIPDOC, LAST_VALUE(DATA)" + ultim +
                         " AS DATAEMAIL, LAST_VALUE(EROARE)" + ultim +
                         " AS EROAREEMAIL FROM <OWNER>.MAILURI) MAIL ON MAIL.CODDOC = I.CODIES AND MAIL.TIPDOC = "
                         "I.TIPDOC";
    // Just these three types join the way-bills; the others select a NULL under the same name, so
    // the column list keeps its shape. The numbers are gathered per document, which keeps one row
    // for a document with several way-bills.
    const bool awb = tag == 19 || tag == 20 || tag == 26;
    const String cAWB = awb ? "AWB.NumarAWB" : "NULL AS NumarAWB";
    const String jAWB = awb ? " LEFT JOIN (SELECT CODCOMANDA, " + SQL_STRING_AGG("Numar", ',') +
                                  " AS NumarAWB FROM <OWNER>.AWBCOMANDA WHERE TIPDOC IN(19, 20, 26) GROUP BY "
                                  "CODCOMANDA) AWB ON AWB.CODCOMANDA = I.CODIES"
                            : String();

    // computed columns
    const String cZiua = "EXTRACT( DAY FROM I.DATADOC) AS ZIUA";
    // The net and the tax are rounded apart and then added, so the total agrees with the two parts
    // as shown. With VALDOC 10.01 and TVADOC 1.605 the net 8.405 becomes 8.41 and the tax 1.61,
    // giving 10.02.
    const String cValFact = "ROUND(I.VALDOC - I.TVADOC, 2) + ROUND(I.TVADOC, 2) AS VALDOC";
    // Delivery notes round the total once, so the same 10.01 stays 10.01.
    const String cValAviz = "ROUND(I.VALDOC, 2) AS VALDOC";
    const String cVal = "ROUND(I.VALDOC - I.TVADOC, 2) AS VAL";
    const String cListat = "COALESCE(I.LISTAT, 0) AS LISTAT";
    // EXISTS gives a plain 1 or 0 and, unlike a join, does not repeat the document when it has
    // several attachments.
    const String cAtasament = "CASE WHEN EXISTS (SELECT 1 FROM <OWNER>.DOCUMENTE DOCS WHERE DOCS.TIPDOC = I.TIPDOC "
                              "AND DOCS.CODDOC = I.CODIES) THEN 1 ELSE 0 END AS ATASAMENT";
    // Total mass over the lines, by absolute quantity, so returned lines add up too: 3 pieces of
    // 1.5 and -2 pieces of 1 make 6.5. When IesiriMasa is off, a constant 0 spares the subquery
    // for each document but keeps the column.
    auto masa = [&](const String &Hint)
    {
        return C.IesiriMasa ? "(SELECT " + Hint +
                                  "SUM(COALESCE(O.MASA, 0) * ABS(I1.CANT)) FROM <OWNER>.IESIRI1 I1 JOIN "
                                  "<OWNER>.NARTOBJ O ON O.CODOBIECT = I1.CODOBIECT WHERE I1.CODIES = I.CODIES) AS "
                                  "MASATOTALA"
                            : String("0 AS MASATOTALA");
    };
    // An optimizer hint for Oracle, passed by the delivery note view; PostgreSQL reads it as an
    // ordinary comment.
    const String hint = "/*+ INDEX(I1, IDX_IESIRI1_CODIES) */ ";
    const String cTipTVA =
        "CASE I.TIPTVA WHEN 1 THEN 'taxare normala' WHEN 2 THEN 'taxare inversa' WHEN 3 THEN 'tranzactie "
        "triunghiulara' WHEN 4 THEN 'locul livrarii/prestarii in afara Romaniei' WHEN 5 THEN 'intracom.,scutit, cu "
        "drept de ded.(lit.a/d)' WHEN 6 THEN 'intracom.,scutit, cu drept de ded.(lit.b/c)' WHEN 7 THEN 'regim special "
        "de scutire art 311 CF' WHEN 8 THEN 'regim special de scutire art 312 CF' WHEN 9 THEN 'bunuri si servicii "
        "art.2781' WHEN 10 THEN 'regim special OSS' ELSE '' END" +
        cast + " AS TIPTVA";
    // A missing value counts as 0 and shows as an initial invoice; a code outside 0 to 3 gives an
    // empty text.
    const String cTipSAFT = "CASE COALESCE(I.TIPSAFT, 0) WHEN 0 THEN '380 - Initiala' WHEN 1 THEN '381 - Storno' WHEN "
                            "2 THEN '384 - Corectie' WHEN 3 THEN '389 - Autofactura' ELSE '' END" +
                            cast + " AS TIPSAFT";
    const String cTipTranz = "CASE I.TIPTRANZACTIE WHEN 1 THEN 'Tranzactie interna' WHEN 2 THEN 'Livrare "
                             "intracomunitara' WHEN 3 THEN 'Export' WHEN 4 THEN 'Interna-autofacturare' WHEN 5 THEN "
                             "'Factura de decontare' ELSE '' END" +
                             cast + " AS TIPTRANZACTIE";
    // There is no ELSE here, so a document with no return state, or an unlisted one, shows NULL
    // and not an empty text.
    const String cRestituire = "CASE I.STARERESTITUIRE WHEN 0 THEN 'Exemplar 2 nerestituit' WHEN 1 THEN 'Exemplar 2 "
                               "restituit nestampilat' WHEN 2 THEN 'Exemplar 2 restituit stampilat' WHEN 3 THEN "
                               "'Livrare curier' END" +
                               cast + " AS STARERESTITUIRE";
    const String cCustodie =
        "CASE COALESCE(I.Custodie, 0) WHEN 0 THEN 'Nu' WHEN 1 THEN 'Da' WHEN 2 THEN 'Stoc la client' ELSE '' END" +
        cast + " AS CUSTODIE";
    // The cast binds tighter than ||, so it applies to PRENUME alone; the concatenation then gives
    // the full name.
    const String cAgent = "PER.NUME || ' ' || PER.PRENUME" + cast + " AS NUMEAGENT";
    // Uses the aliases CODSTADIUWMS, CANTACCEPTAT and CANTCONSTATAT, so it can stand just in a
    // select placed around the one that defines them. In stage 4 the quantities decide: 10
    // accepted and 10 checked is Finalizat, 10 and 9 is Finalizat-Diferente.
    const String cStadiu = "CASE CODSTADIUWMS WHEN 0 THEN 'Blocat' WHEN 1 THEN 'Preluabil' WHEN 2 THEN 'Intrerupt' "
                           "WHEN 3 THEN 'In desfasurare' WHEN 4 THEN CASE WHEN CANTACCEPTAT = CANTCONSTATAT THEN "
                           "'Finalizat' ELSE 'Finalizat-Diferente' END END" +
                           cast + " AS StadiuWMS";
    // the sums over the lines of a delivery note or of an output to a subunit; Zero: negatives count 0
    auto sumeLinii = [&](bool Zero, const String &Hint)
    {
        // Lines of 5 and -2 add up to 5 with Zero and to 3 without it. The delivery note view asks
        // for the first, the subunit view for the second.
        auto poz = [&](const String &c) { return Zero ? "CASE WHEN I1." + c + " < 0 THEN 0 ELSE I1." + c + " END" : "I1." + c; };
        // A line with no type is read as a blank and so is counted; compared directly, NULL NOT IN
        // (...) is not true and the line would be lost. Types G and T and lines marked as incoming
        // custody stay out of the three sums.
        const String linii = " FROM <OWNER>.IESIRI1 I1 WHERE I1.CODIES = I.CODIES AND COALESCE(I1.TIPLINIE, ' ') NOT "
                             "IN ('G', 'T') AND COALESCE(I1.CUSTODIEINTRARE, 0) <> 1";
        // A document with no matching lines gives 0 and not NULL, so the comparisons made on these
        // aliases still have an outcome. The remaining quantity also leaves out lines that refer
        // to a reversed line, and the checked quantity is summed as it stands, whatever Zero says.
        return "COALESCE((SELECT " + Hint + "SUM(" + poz("CANT") + ")" + linii + "), 0) AS CANTACCEPTAT, " +
               "COALESCE((SELECT " + Hint + "SUM(" + poz("RESTFACT") + ")" + linii +
               " AND COALESCE(I1.CODIES1STORNO, 0) = 0), 0) AS RESTACCEPTAT, " + "COALESCE((SELECT " + Hint +
               "SUM(I1.CANTCONSTATAT)" + linii + "), 0) AS CANTCONSTATAT";
    };
    // what the receiving subunit took in of an output (receptions from a subunit, kind 6)
    auto cantPrel = [&](const String &Extra)
    {
        // The reception is matched by receiving subunit and document number, cast to text because
        // the output's number is compared as text. The series must match just when the reception
        // has one. Extra goes inside the reception subquery, so it has to start with AND.
        return "COALESCE((SELECT SUM(N1.CANT) FROM <OWNER>.INTRARI N JOIN <OWNER>.INTRARI1 N1 ON N1.CODINTR = "
               "N.CODINTR WHERE N.TIPDOC = 6 AND N.SUBUNITATEA = I.CODSUBUNIT AND CAST(N.NRDOC AS VARCHAR(30)) = "
               "I.NRDOC AND (N.SERIADOC IS NULL OR N.SERIADOC = '' OR N.SERIADOC = I.SERIADOC)" +
               Extra + "), 0) AS CANTPREL, COALESCE((SELECT SUM(I1.CANT) FROM <OWNER>.IESIRI1 I1 WHERE I1.CODIES = "
                       "I.CODIES), 0) AS CANTDOC";
    };
    // The test for 0 comes first, so a document with no quantity at all is Nepreluat and not
    // Integral. For a document of 10, receptions of 4 give Partial, and 10 or 12 give Integral.
    const String cPreluat = "CASE WHEN CANTPREL = 0 THEN 'Nepreluat' WHEN CANTPREL >= CANTDOC THEN 'Integral' ELSE "
                            "'Partial' END" +
                            cast + " AS PRELUAT";

    // optional parts of the invoice views
    const String cObsPart = C.CmdObsPart ? String("P.OBS AS OBSPART") : "'         '" + cast + " AS OBSPART";
    // By default the column is a blank under the same alias and no join is added, so the grid
    // finds its field whether the constant is on or off.
    String cIncasat = "' '" + cast + " AS INCASAT", jIncasari;
    if (C.ShowIncas)
    {
        // Compares the value of the obligations with what is left of them: 100 with 0 left is
        // Integral, 100 with 100 left is Neincasat, 100 with 40 left is Partial. Unposted or
        // cancelled documents show a dash, and a posted one with no obligations matches no branch
        // and shows NULL.
        cIncasat = "CASE WHEN I.OPERAT = 0 OR I.ANULAT = 1 THEN '-' WHEN INCASARI.RESTINC = 0 THEN 'Integral' WHEN "
                   "INCASARI.VALINC = INCASARI.RESTINC THEN 'Neincasat' WHEN INCASARI.VALINC > INCASARI.RESTINC THEN "
                   "'Partial' END" +
                   cast + " AS INCASAT";
        // Summed per document type and code before joining, so a document with several obligations
        // stays on one row.
        jIncasari = " LEFT JOIN (SELECT G.TIPDOC, G.CODDOC, SUM(O.VALOARE) AS VALINC, SUM(O.REST) AS RESTINC FROM "
                    "GENERAL G JOIN OBLIGPIF O ON O.CODGENERAL = G.CODGENERAL WHERE G.SEMNIFICATIE = 200 AND "
                    "O.SEMNIFICATIE = 200 GROUP BY G.TIPDOC, G.CODDOC) INCASARI ON INCASARI.CODDOC = I.CODIES AND "
                    "INCASARI.TIPDOC = I.TIPDOC";
    }
    // Fills a column text and its matching join together, since the columns refer to the alias
    // TERMENE that the join defines; using one without the other would break the query.
    auto scadenta = [&](bool FaraOwnerPG, String &Coloane, String &Join)
    {
        // With the constant off, a blank SCADENTA is still selected but ZILE_SCADENTA is not, and
        // the join is emptied.
        if (!C.ShowScadenta)
        {
            Coloane = FaraOwnerPG ? String(" ' ' AS SCADENTA ") : "' '" + cast + " AS SCADENTA";
            Join = String();
            return;
        }
        // Days from the document date to the due date: a document of 1 March due on 31 March gives
        // 30. A document dated 01.01.1900 gives 0 instead of a count of decades. The dialects
        // subtract dates differently, hence the two forms.
        Coloane = "TERMENE.SCADENTA, CASE WHEN TO_CHAR(I.DATADOC, 'dd.mm.yyyy') = '01.01.1900' THEN 0 ELSE " +
                  String(pg ? "(TERMENE.SCADENTA::DATE - I.DATADOC::DATE)::NUMERIC" : "TRUNC(TERMENE.SCADENTA - "
                                                                                       "I.DATADOC)") +
                  " END AS ZILE_SCADENTA";
        const String cond = " WHERE O.TERMEN IS NOT NULL AND G.SEMNIFICATIE = 200 AND O.SEMNIFICATIE = 200";
        // Both forms take the latest term of a document: of 10 and 25 March, the 25th. Oracle
        // picks it with KEEP ... LAST, while PostgreSQL, which has no such clause, ranks the terms
        // in descending order and keeps rank 1; MIN then folds equal terms into one row.
        if (pg)
            Join = " LEFT JOIN (SELECT TIPDOC, CODDOC, MIN(TERMEN) AS SCADENTA FROM (SELECT G.TIPDOC, G.CODDOC, "
                   "O.TERMEN, dense_rank() over (PARTITION BY G.TIPDOC, G.CODDOC ORDER BY O.TERMEN DESC) AS RANG "
                   "FROM " +
                   String(FaraOwnerPG ? "GENERAL" : "<OWNER>.GENERAL") +
                   " G JOIN <OWNER>.OBLIGPIF O ON O.CODGENERAL = G.CODGENERAL" + cond +
                   ") AA_PG WHERE RANG = 1 GROUP BY TIPDOC, CODDOC) TERMENE ON TERMENE.CODDOC = I.CODIES AND "
                   "TERMENE.TIPDOC = I.TIPDOC";
        else
            Join = " LEFT JOIN (SELECT G.TIPDOC, G.CODDOC, MIN(O.TERMEN) KEEP (Dense_Rank LAST ORDER BY O.TERMEN) AS "
                   "SCADENTA FROM <OWNER>.GENERAL G JOIN <OWNER>.OBLIGPIF O ON O.CODGENERAL = G.CODGENERAL" +
                   cond + " GROUP BY G.TIPDOC, G.CODDOC) TERMENE ON TERMENE.CODDOC = I.CODIES AND TERMENE.TIPDOC = "
                          "I.TIPDOC";
    };

    // The key column by which the stored by-key text finds one document; the branches may change
    // its spelling.
    String text, cheie = "CODIES";
    const String tagText = Nr(tag);
    // Here and in the other branches the real query is wrapped in an outer SELECT *, so that the
    // grid's filter and the key condition can name computed columns such as VALDOC or NUMEAGENT,
    // which a WHERE on the same level could not see.
    if (V == V_IESIRI_FACT || V == V_IESIRI_FACT_MULTI)
    {
        String cScad, jScad;
        scadenta(false, cScad, jScad);
        text = "SELECT * FROM (SELECT " +
               Lista({"I.CODIES", "I.TIPDOC", "I.ANULAT", "I.BLOCAT", "I.OPERAT", "I.PREFIXDOC", "I.CARNETDOC",
                      "I.NRI", "I.NRDOC", cZiua, "I.DATADOC", "I.PARTENER", "I.CARNETAE", "I.NRAE", cAtasament,
                      cValFact, cVal, "I.TVADOC", "I.DATACREARE", cRestituire, cObsPart, masa(String()), cTipTVA,
                      "CF.CODFISCAL", "I.NRTRANSP", "IOA.DEN_IOART AS TIPCINTERMED", "I.MONEDA", "I.CURS",
                      "I.ACCIZE", "I.DELEGAT", "I.AGENT", "I.MAJORARI", cAgent, "I.OBS", "I.AN", "I.LUNA",
                      "P.DEN_PART", "CP.SIMBOL AS SIMBCLASAP", "P.CODEXTERN", "M.SIMBOL", "I.SERIADOC", cListat,
                      "I.RIVUVI", "SUB.DEN_SUBUNIT AS SUBUNITATEDOC", "A.OBS AS SEDIULIVRARE",
                      "L.DEN_LOCALIT AS LOCALITLIVRARE", "UT.USERNAME", "MAIL.DATAEMAIL", "MAIL.EROAREEMAIL",
                      "D.DELEGAT AS DENDELEGAT", "J.DEN_JUDET", "I.FACTSIMPLIF", "EFACT.STARE AS STAREEFACT",
                      cTipTranz, "A.STRADA AS STRADALIVRARE", cTipSAFT, "ETRANS.UIT", "I.IS_ETRANSP",
                      "DETEDI.EXPORT_EDI", "DETEDI.EXPORT_EDI_DATA", cIncasat, cAWB, cScad}) +
               ColIesExt + V->SuplimCols + " FROM <OWNER>.IESIRI I" + jAWB + JoinIesiriExt + jUT + jA + jL + jJ + jP +
               jD + jCP + jM + jSUB + jPER + jCF + jIOA + jEFACT + jETRANS + jDETEDI + V->SuplimJoins + jMAIL + jScad +
               jIncasari + " WHERE I.TIPDOC = 19" + F + ") a_PG";
    }
    else if (V == V_Iesiri_AE)
    {
        // Needs the inner select IES, because the state is judged on the sums it names. The first
        // match wins: unposted is NEFACTURAT; then 10 accepted with 10 left is NEFACTURAT, with 0
        // left FACTURAT INTEGRAL, and with 4 left FACTURAT PARTIAL. Consumer type 2 is tested
        // after the first two comparisons, so it turns NEFACTURABIL just when these have not
        // decided.
        text = "SELECT * FROM (SELECT IES.*, CASE WHEN IES.OPERAT = 0 THEN 'NEFACTURAT' WHEN CANTACCEPTAT <> 0 AND "
               "CANTACCEPTAT = RESTACCEPTAT THEN 'NEFACTURAT' WHEN CANTACCEPTAT <> 0 AND RESTACCEPTAT = 0 THEN "
               "'FACTURAT INTEGRAL' WHEN COALESCE(TIPCONSUMATOR, 0) = 2 OR (CANTACCEPTAT = 0 AND RESTACCEPTAT = 0) "
               "THEN 'NEFACTURABIL' WHEN CANTACCEPTAT > RESTACCEPTAT THEN 'FACTURAT PARTIAL' ELSE '' END" +
               cast + " AS STAREAVIZ, " + cStadiu + " FROM (SELECT " +
               Lista({"I.CODIES", "I.TIPDOC", "I.ANULAT", "I.BLOCAT", "I.OPERAT", "I.PREFIXDOC", "I.CARNETDOC",
                      "I.NRDOC", cZiua, "I.DATADOC", "I.PARTENER", "I.CARNETAE", "I.NRAE", cValAviz,
                      "DC.DENUMIRE AS DENCARNET", "I.TVADOC", "I.DATACREARE", cCustodie, masa(hint), cTipTVA,
                      "I.NRTRANSP", "I.STADIUWMS AS CODSTADIUWMS", "CF.CODFISCAL", cAWB, "I.MONEDA", "I.CURS",
                      "I.ACCIZE", "I.DELEGAT", "I.AGENT", "I.MAJORARI", cAgent, "I.TIPCONSUMATOR",
                      sumeLinii(true, hint), "IOA.DEN_IOART AS TIPCINTERMED", "I.OBS", "I.AN", "I.LUNA", "P.DEN_PART",
                      "CP.SIMBOL AS SIMBCLASAP", "P.CODEXTERN", "M.SIMBOL", "I.SERIADOC", cListat,
                      "SUB.DEN_SUBUNIT AS SUBUNITATEDOC", "A.OBS AS SEDIULIVRARE", "UT.USERNAME",
                      "D.DELEGAT AS DENDELEGAT", "ETRANS.UIT", "I.IS_ETRANSP", "DETEDI.EXPORT_EDI",
                      "DETEDI.EXPORT_EDI_DATA"}) +
               ColIesExt + V->SuplimCols + " FROM <OWNER>.IESIRI I" + jAWB + JoinIesiriExt + jUT + jA + jDC + jP +
               jCP + jM + jSUB + jPER + jCF + jD + jIOA + jETRANS + jDETEDI + V->SuplimJoins +
               " WHERE I.TIPDOC = 20" + F + ") IES) a_PG";
    }
    else if (V == V_IESIRI_CF)
        text = "SELECT * FROM (SELECT " +
               Lista({"I.CODIES", "I.TIPDOC", "I.ANULAT", "I.BLOCAT", "I.OPERAT", "I.PREFIXDOC", "I.CARNETDOC",
                      "I.NRDOC", cZiua, "I.DATADOC", "I.PARTENER", "I.CARNETAE", "I.NRAE", cValFact,
                      "IOA.DEN_IOART AS TIPCINTERMED", "I.TVADOC", "I.MONEDA", "I.CURS", "I.ACCIZE", "I.DELEGAT",
                      "I.AGENT", "I.MAJORARI", "I.OBS", "I.AN", "I.LUNA", "P.DEN_PART", "M.SIMBOL", "I.SERIADOC",
                      cListat, "SUB.DEN_SUBUNIT AS SUBUNITATEDOC", "A.OBS AS SEDIULIVRARE", "UT.USERNAME",
                      cTipSAFT}) +
               V->SuplimCols + " FROM <OWNER>.IESIRI I" + jUT + jA + jP + jM + jSUB + jIOA + V->SuplimJoins +
               " WHERE I.TIPDOC = 21" + F + ") a_PG";
    else if (V == ViewIesiriValuta)
        text = "SELECT * FROM (SELECT " +
               Lista({"I.CODIES", "I.TIPDOC", "I.ANULAT", "I.BLOCAT", "I.OPERAT", "I.PREFIXDOC", "I.CARNETDOC",
                      "I.NRDOC", cZiua, "I.DATADOC", "I.PARTENER", "I.CARNETAE", "I.NRAE", cValFact, "I.TVADOC",
                      "I.MONEDA", "I.CURS", "I.ACCIZE", "I.DELEGAT", "I.AGENT", "I.MAJORARI", "I.OBS", "I.AN",
                      "I.LUNA", "P.DEN_PART", "M.SIMBOL", "I.SERIADOC", cListat}) +
               " FROM <OWNER>.IESIRI I" + jP + jM + " WHERE I.TIPDOC = 22" + F + ") a_PG";
    else if (V == ViewIesiriSubunit)
        text = "SELECT * FROM (SELECT " +
               Lista({"CODIES", "TIPDOC", "ANULAT", "BLOCAT", "OPERAT", "PREFIXDOC", "CARNETDOC", "NRDOC", "ZIUA",
                      "DATADOC", "MASATOTALA", "CANTPREL", cPreluat, cStadiu, "NRAE", "VALDOC", "TVADOC",
                      "DEN_SUBUNIT", "SERIADOC", "OBS", "LISTAT", "USERNAME", "UIT", "IS_ETRANSP"}) +
               V->SuplimColsAlias + " FROM (SELECT " +
               Lista({"I.CODIES", "I.TIPDOC", "I.ANULAT", "I.BLOCAT", "I.OPERAT", "I.PREFIXDOC", "I.CARNETDOC",
                      "I.NRDOC", cZiua, "I.DATADOC", "I.STADIUWMS AS CODSTADIUWMS", masa(String()), cantPrel(String()),
                      "I.NRAE", "I.VALDOC", "I.TVADOC", "S.DEN_SUBUNIT", "I.SERIADOC", "I.OBS", cListat,
                      "UT.USERNAME", sumeLinii(false, String()), "ETRANS.UIT", "I.IS_ETRANSP"}) +
               V->SuplimCols + " FROM <OWNER>.IESIRI I" + jUT +
               " LEFT JOIN <OWNER>.NSUBUNIT S ON S.CODSUBUNIT = I.CODSUBUNIT" + jETRANS + V->SuplimJoins +
               " WHERE I.TIPDOC = 23" + F + ") a_PG) b_PG";
    else if (V == ViewIesiriConsum)
        text = "SELECT * FROM (SELECT " +
               Lista({"I.CODIES", "I.TIPDOC", "I.ANULAT", "I.BLOCAT", "I.OPERAT", "I.PREFIXDOC", "I.CARNETDOC",
                      "I.NRDOC", cZiua, "I.DATADOC", "I.NRAE", "I.VALDOC", "I.TVADOC", "G.DEN_GEST", "I.SERIADOC",
                      cListat, "I.OBS", "UT.USERNAME", "I.NRI", "A.NRINREG", "I.DATACREARE"}) +
               ColBCExt + " FROM <OWNER>.IESIRI I" + jUT + " LEFT JOIN <OWNER>.NGEST G ON G.CODGEST = I.CODGESTPROD" +
               " LEFT JOIN <OWNER>.NPARCAUT A ON A.CODNPARCAUT = I.CODAUTO" + JoinBCExt +
               AdaugaFinal(" WHERE I.TIPDOC = 24" + F, true);
    else if (V == V_IESIRI_FACTAVIZ)
    {
        // Passes true, which changes the blank placeholder and the way the PostgreSQL join names
        // its first table; the due date rule is the same as for invoices.
        String cScad, jScad;
        scadenta(true, cScad, jScad);
        text = "SELECT * FROM (SELECT " +
               Lista({"I.CODIES", "I.TIPDOC", "I.ANULAT", "I.BLOCAT", "I.OPERAT", "I.PREFIXDOC", "I.CARNETDOC",
                      "I.NRDOC", cZiua, "I.DATADOC", "I.PARTENER", "I.CARNETAE", "I.NRAE", "I.DATACREARE", cValFact,
                      "I.TVADOC", "CP.SIMBOL AS CLASA_PART", masa(String()), cTipTVA, "CF.CODFISCAL", "I.MONEDA",
                      "I.CURS", "I.ACCIZE", "I.DELEGAT", "D.DELEGAT AS DENDELEGAT", "I.AGENT", "I.MAJORARI", cAgent,
                      "I.OBS", "I.AN", "I.LUNA", "P.DEN_PART", "M.SIMBOL", "I.SERIADOC", cListat,
                      "SUB.DEN_SUBUNIT AS SUBUNITATEDOC", "A.OBS AS SEDIULIVRARE", "UT.USERNAME", "MAIL.DATAEMAIL",
                      "MAIL.EROAREEMAIL", "EFACT.STARE AS STAREEFACT", cTipSAFT, "DETEDI.EXPORT_EDI",
                      "DETEDI.EXPORT_EDI_DATA", cScad}) +
               ColIesExt + V->SuplimCols + " FROM <OWNER>.IESIRI I" + JoinIesiriExt + V->SuplimJoins + jUT + jA + jP +
               jCP + jM + jSUB + jPER + jCF + jD + jEFACT + jDETEDI + jMAIL + jScad + " WHERE I.TIPDOC = 26" + F +
               ") a_PG";
    }
    else if (V == ViewMareDimin || V == ViewMareMonetar)
    {
        cheie = "CodIes";
        // These two views share a list built step by step, because one of them has an extra column
        // in the middle.
        std::vector<String> c = {"I.CodIes", "I.TipDoc", "I.Anulat", "I.Blocat", "I.Operat", "I.PrefixDoc",
                                 "I.CarnetDoc", "I.seriadoc", "I.NrDoc", cZiua, "I.DataDoc", "I.Partener",
                                 "I.CarnetAE", "I.NrAE", "I.ValDoc", "I.TVADoc", "0 AS MONEDA", "1 AS Curs",
                                 "I.Accize", "I.Delegat", "I.Agent", "I.Majorari", "I.DATACREARE"};
        // 1 means that no error row exists for the document's receipts, 0 that at least one does.
        if (V == ViewMareMonetar)
            c.push_back("CASE WHEN EXISTS (SELECT 1 FROM BONLINKERR BE WHERE BE.CODIES = I.CODIES) THEN 0 ELSE 1 END "
                        "AS LegaturaBonuri");
        for (const char *s : {"I.Obs", "I.An", "I.Luna"})
            c.push_back(s);
        // The remaining items use the aliases SUB, UT, tc and modpl, so the joins added to the
        // text below have to stay together with them.
        c.push_back(cListat);
        c.push_back("SUB.DEN_SUBUNIT AS SUBUNITATEDOC");
        c.push_back("UT.USERNAME");
        c.push_back("tc.DEN_TIPCHELT AS tipInreg");
        // The joined text grows with the number of payments, so it is cut to a bounded length.
        c.push_back("substr(modpl.modIncas, 0, 3190) AS moduriIncasare");
        // Payments above 0 are gathered per document as name:amount pairs separated by ";", one
        // row for a document. The type condition reads g_TipIesire, so the step at the head of
        // this method that sets the type must come before it.
        text = "SELECT * FROM (SELECT " + Lista(c) + V->SuplimCols + " FROM <OWNER>.IESIRI I" + jUT + jSUB +
               " LEFT JOIN <OWNER>.TIPCHELT tc ON tc.CODTIPCHELT = I.CODTIPCHELT" +
               " LEFT JOIN (SELECT mp.codies, " +
               SQL_STRING_AGG("nb.den_cont || ':' || " + SQL_FloatNumberToChar("mp.suma"), ';') +
               " AS modIncas FROM modplataies mp LEFT JOIN nbankcont nb ON nb.codbankcont = mp.codbankcont WHERE "
               "COALESCE(mp.suma, 0) > 0 GROUP BY mp.codies) modpl ON modpl.codies = I.CODIES" +
               V->SuplimJoins + AdaugaFinal(" WHERE i.tipdoc = " + Nr(g_TipIesire) + F, true);
    }
    else if (V == V_IESIRI_EFACT)
    {
        // Tests one bit of the partner type: 65 holds bit 64 and passes, 3 does not. The text is
        // used both for the column shown and for the filter, so the two cannot drift apart.
        const String instPublica = "BITAND(COALESCE(P.TIPPARTENER, 0), 64) <> 0";
        // True when an obligation of the document has payment type 13 or 14; like the test above,
        // it serves both a column and the filter.
        const String voucher = "EXISTS (SELECT 1 FROM <OWNER>.GENERAL G JOIN <OWNER>.OBLIGPIF O ON O.CODGENERAL = "
                               "G.CODGENERAL WHERE G.TIPDOC = I.TIPDOC AND G.CODDOC = I.CODIES AND O.TIPPLATA IN (13, "
                               "14))";
        // Beside the common filter, a document must meet one of three conditions: a partner with
        // the bit above, a line whose article is marked CONSTRUCTIENOUA or RISC_FISCAL, or a
        // voucher payment. Natural persons are left out unless EFACT_PF is on. An invoice with no
        // status row shows "?".
        text = "SELECT * FROM (SELECT " +
               Lista({"I.CODIES", "I.TIPDOC", "I.ANULAT", "I.BLOCAT", "I.OPERAT", "I.AN", "I.LUNA", "I.PREFIXDOC",
                      "I.SERIADOC", "I.CARNETDOC", "I.NRI", "I.NRDOC", "I.DATADOC", cZiua, cValFact, "I.TVADOC",
                      "I.DATACREARE", "I.MONEDA", "I.CURS", "I.OBS", "I.RIVUVI", "I.FACTSIMPLIF", "I.PARTENER",
                      "P.DEN_PART", "CF.CODFISCAL", "M.SIMBOL", "COALESCE(P.PERSOANAFIZICA, 0) AS PERSOANAFIZICA",
                      "SUB.DEN_SUBUNIT AS SUBUNITATEDOC", "UT.USERNAME", "A.OBS AS SEDIULIVRARE",
                      "L.DEN_LOCALIT AS LOCALITLIVRARE", "J.DEN_JUDET", "T.DEN_TARA",
                      "COALESCE(EFACT.STARE, '?') AS STAREEFACT", "EFACT.IDINCARCARE", "EFACT.IDDESCARCARE",
                      "EFACT.DATAINCARCARE", "EFACT.FILENAME",
                      "CASE WHEN " + voucher + " THEN 1 ELSE 0 END AS PLATAVOUCHER", cTipSAFT,
                      "CASE WHEN " + instPublica + " THEN 'Da' ELSE 'Nu' END" + cast + " AS isInstPublica"}) +
               V->SuplimCols + " FROM <OWNER>.IESIRI I" + jUT + jA + jL + jJ + jT + jP + jM + jSUB + jCF + jEFACT +
               V->SuplimJoins + " WHERE I.TIPDOC = " + tagText + F +
               (C.EfactPF ? String() : String("    AND Coalesce(P.PERSOANAFIZICA, 0) <> 1")) + " AND (" +
               instPublica +
               " OR EXISTS (SELECT 1 FROM <OWNER>.IESIRI1 I1 JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = I1.CODOBIECT "
               "JOIN <OWNER>.NART AR ON AR.CODARTICOL = O.CODARTICOL WHERE I1.CODIES = I.CODIES AND "
               "(COALESCE(AR.CONSTRUCTIENOUA, 0) = 1 OR COALESCE(AR.RISC_FISCAL, 0) = 1)) OR " +
               voucher + ")) a_PG";
    }
    else if (V == ViewMicSubunit)
    {
        // The sending subunit comes from the object and the receiving one from the context, as the
        // documents here are seen from the receiving side.
        const String sursa = Nr(SubunitateSursa), doc = Nr(C.SubunitateDoc);
        // When sender and receiver are the same subunit its name alone would not tell the
        // documents apart, so the store's name is added after a dash.
        const String denSub = SubunitateSursa == C.SubunitateDoc
                                  ? "S.DEN_SUBUNIT || '-' || G.DEN_GEST" + cast + " AS DEN_SUBUNIT"
                                  : String("S.DEN_SUBUNIT");
        // A source of 0 stands for any sending subunit, so no condition is added.
        const String filtruSursa = SubunitateSursa != 0 ? " AND I.SUBUNITATEA = " + sursa : String();
        // Three levels are needed: the innermost gives CANTPREL and CANTDOC, the next turns them
        // into Preluat, and the outer one can then filter on that text when DoarNeprel is set.
        // Cancelled and unposted outputs are left out.
        text = "SELECT * FROM (SELECT * FROM (SELECT " +
               Lista({"CODIES", "TIPDOC", "ANULAT", "BLOCAT", "OPERAT", "PREFIXDOC", "CARNETDOC", "NRDOC", "Ziua",
                      "DATADOC", "NRAE", "VALDOC", "TVADOC", "MASATOTALA", "OBS", "CodGEst", "DEN_SUBUNIT",
                      "SERIADOC", "DEN_SUB_SURSA", "LISTAT", cPreluat}) +
               V->SuplimColsAlias + " FROM (SELECT " +
               Lista({"I.CODIES", "I.TIPDOC", "I.ANULAT", "I.BLOCAT", "I.OPERAT", "I.PREFIXDOC", "I.CARNETDOC",
                      "I.NRDOC", cZiua, "I.DATADOC", "I.NRAE", "I.VALDOC", "I.TVADOC", "I.Obs", masa(String()),
                      "I.CODGESTPROD AS CodGest", denSub, "I.SERIADOC", "SS.DEN_SUBUNIT AS DEN_SUB_SURSA", cListat,
                      // with any sending subunit, the reception names the output's own
                      cantPrel(" AND N.SUBUNITATEA = " + doc + " AND N.CODSUBUNIT = " +
                               (SubunitateSursa != 0 ? sursa : String("I.SUBUNITATEA")) +
                               " AND N.DATADOC >= I.DATADOC")}) +
               V->SuplimCols + " FROM <OWNER>.IESIRI I LEFT JOIN <OWNER>.NSUBUNIT S ON S.CODSUBUNIT = I.CODSUBUNIT "
                               "LEFT JOIN <OWNER>.NSUBUNIT SS ON SS.CODSUBUNIT = I.SUBUNITATEA LEFT JOIN "
                               "<OWNER>.NGEST G ON G.CODGEST = I.CODGESTPROD" +
               V->SuplimJoins +
               " WHERE I.TIPDOC = 23 AND COALESCE(I.ANULAT, 0) = 0 AND COALESCE(I.OPERAT, 0) = 1 " + filtruSursa +
               " AND I.CODSUBUNIT = " + doc + F + " AND I.AN * 12 + I.LUNA <= " + m + ") a_PG) b_PG " +
               (C.DoarNeprel ? "WHERE Preluat = 'Nepreluat'" : "WHERE 1 = 1") + ") c_PG";
    }
    else
    {
        // A view with no branch here keeps the texts it already has.
        V->SQLFiltered = false;
        return;
    }
    // The key condition is added outside the wrapped query, so the month, user and subunit filter
    // still applies: a document outside the working month is not found through this text.
    V->SQLFilteredByPK()->SetText(text + " where " + cheie + "=<pk_code>");
    // The same query with the place where the grid's own filter is put in; it starts on a new line
    // after the text.
    V->SQL()->SetText(text + "\n <where_filter>");
}
