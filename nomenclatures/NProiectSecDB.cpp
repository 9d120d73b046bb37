/*
 * Sets up a module of lookup views from one table of definitions, then serves the events and text
 * helpers around them. The constructor creates a view per table row, gives four of them a fixed
 * text, and ties the handled views to methods that write their SQL when it is asked for. Another
 * part turns a code and its field name into a document and a document type, and opens the matching
 * form. The article events share state: ShowEkiv stores the article whose equivalents are shown,
 * and ShowStocInfo later passes it on. The functions at the end check user input and produce the
 * SQL pieces for the view texts.
 */
#include "nomenclatures/NProiectSecDB.h"

#include "nomenclatures/NProiectSecDBText.h"

#include "documents/DeschideDoc.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBViewHooks.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/RichEdit.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/SelectArtObj.h"

TProiectSecDB *ProiectSecDB = nullptr;

namespace
{
struct TViewDef
{
    // A pointer to member, so this static table can name a view before a module exists; the
    // constructor applies it to its own object with this->*.
    TQlvDBDataViewInfo *TProiectSecDB::*Field;
    const char *Name;
    const char *Caption;
    const char *Permission;
    bool Filtered; // the grid's filter reaches the server
};

// One token yields both the member pointer and the view's name, so the two cannot drift apart. It
// fills the first two members of TViewDef, and the row supplies the other three.
#define PSDB_F(N) &TProiectSecDB::N, #N
// A new view needs a member in the class and a row here; without the row the constructor creates
// nothing for it. A member listed twice would be given a second view, and the pointer to the first
// would be overwritten.
const TViewDef ViewDefs[] = {
    {PSDB_F(ViewMic), "Produse", "PRODUSE", true},
    {PSDB_F(ViewMicAll), "Articole compuse", "ARTCOMPUSE", true},
    {PSDB_F(ViewMicStoc), "", "LANSPROD", false},
    {PSDB_F(ViewMicArtSimplu), "", "ARTICOLE", true},
    {PSDB_F(ViewMicNartExceptate), "", "ARTICOLE", false},
    {PSDB_F(ViewMicArtObjSimplu), "", "ARTICOLE", true},
    {PSDB_F(ViewMicFacturare), "Sedii de facturare", "PARTENERI", false},
    {PSDB_F(ViewMicRupere), "Import date depozitate", "INTRARIF", false},
    {PSDB_F(ViewMicNArtObjINFO), "Info stoc", "ARTICOLE", true},
    {PSDB_F(ViewIES_PtOnorareCom), "Documente de iesire", "LIVRDINNIRSTOC", false},
    {PSDB_F(ViewTRANSF_PtOnorareCom), "Transferuri intre gestiuni", "LIVRDINNIRSTOC", false},
    {PSDB_F(ViewMicImportArtInterzise), "", "ARTICOLE", false},
    {PSDB_F(ViewMicCIActive), "Linii comenzi interne - nefinalizate", "CMDARTCOMP", true},
    {PSDB_F(ViewMicIOArt), "Contabilitate articole de stoc", "IOART", false},
    {PSDB_F(ViewMicInv), "Inventare", "INVENTAR", false},
    {PSDB_F(ViewMicPart), "Parteneri", "PARTENERI", true},
    {PSDB_F(ViewMicLocM), "Nomenclator utilaje", "NOMUTILAJE", false},
    {PSDB_F(ViewMicDiscount), "Criterii discounturi / majorari", "DISCOUNT", false},
    {PSDB_F(ViewMicArt), "Articole compuse", "ARTCOMPUSE", true},
    {PSDB_F(ViewMicCIActiveC), "Comenzi interne - nefinalizate", "CMDARTCOMP", true},
    {PSDB_F(ViewMicCmdIntLuna), "Linii comenzi interne - nefinalizate", "ARTCOMPUSE", true},
    {PSDB_F(ViewMicCliLans), "Linii comenzi clienti", "PRODUSE", true},
    {PSDB_F(ViewMicCliLansC), "Comenzi clienti", "PRODUSE", true},
    {PSDB_F(ViewMicArtObjArticol), "", "ARTICOLE", false},
    {PSDB_F(ViewMicNefiltrat), "Articole compuse", "ARTCOMPUSE", false},
    {PSDB_F(ViewMicDocTransp), "Documente ", "ARTICOLE", false},
    {PSDB_F(ViewMicGestAux), "Gestiuni", "GESTIUNI", true},
    {PSDB_F(VLiniiContrF), "", "CONTRFURN", false},
    {PSDB_F(ViewMicContractF), "", "CONTRCLI", false},
    {PSDB_F(ViewMicIntrStoc), "Intrari cu rest de stoc", "INTRARIF", true},
    {PSDB_F(ViewMicOptionale), "", "ARTICOLE", true},
    {PSDB_F(ViewMicNArtObjCuEkivINFO), "Info stoc", "ARTICOLE", true},
    {PSDB_F(ViewMicMF), "Mijloace fixe ", "MIFIX", true},
    {PSDB_F(ViewMicPrelBCAR), "Bon de cantarire si analiza", "BCAR", true},
    {PSDB_F(ViewMicSerii), "Serii cu cantitati", "ARTICOLE", false},
    {PSDB_F(ViewMicRetete), "Articole compuse", "ARTCOMPUSE", false},
    {PSDB_F(ViewMicDezasamblari), "Linii stoc pentru dezagregare - nefinalizate", "INTRARIF", true},
    {PSDB_F(ViewMicNecesar), "Necesar de aprovizionat", "PRODUSE", false},
    {PSDB_F(ViewMicLansZ1), "Articole planificate", "PRODUSE", true},
    {PSDB_F(ViewImbMF1), "Imbunatatiri mijloace fixe ", "MIFIX", true},
    {PSDB_F(ViewMicBC), "Bonuri de consum", "BONCONSUM", true},
    {PSDB_F(ViewMicDoc), "Documente", "INTRARIF", true},
    {PSDB_F(ViewCmdCliPtInchidere), "Comenzi clienti neinchise", "PRODUSE", false},
    {PSDB_F(ViewMicMifix), "Contabilitate mijloace fixe", "IOART", false},
    {PSDB_F(ViewMicNoteCredit), "Note credit clienti", "NOTECREDITCLI", true},
    {PSDB_F(ViewMicUsers), "Utilizatori", "INTRARIF", true},
    {PSDB_F(ViewArtIes), "", "ARTICOLE", false},
    {PSDB_F(V_CmdCli), "Comenzi clienti", "CMDCLI", true},
    {PSDB_F(ViewDL_PtOnorareCom), "Dispozitii de livrare", "LIVRDINNIRSTOC", false},
    {PSDB_F(V_Rac), "Rezervari RentACar", "CMDCLI", false},
    {PSDB_F(ViewMicMateriale), "", "ARTICOLE", true},
    {PSDB_F(ViewMicIes), "Facturi", "IESIRIF", false},
    {PSDB_F(ViewArtGest), "", "ARTICOLE", true},
    {PSDB_F(ViewArtIntr), "", "ARTICOLE", true},
    {PSDB_F(ViewmicRivuVI), "Facturi Info CM", "IESIRIF", true},
    {PSDB_F(ViewMicGest), "Gestiuni", "GESTIUNI", false},
    {PSDB_F(ViewMicDocLink), "Documente", "MacheteDB.ViewMic", true},
    {PSDB_F(ViewMicPolite), "", "INTRARIF", true},
    {PSDB_F(ViewMicAnvelope), "Anvelope in stoc", "INTRARIF", false},
    {PSDB_F(ViewMicArtComb), "Articole de tip combustibil", "ARTICOLE", false},
    {PSDB_F(ViewMicPers), "Personal", "PERSONAL", true},
    {PSDB_F(ViewServDiscAcTer), "Servicii discount la termen acordat", "ARTICOLE", false},
    {PSDB_F(ViewMicCarneteCmdInt), "Selecteaza carnet documente", "CARNETE", true},
    {PSDB_F(ViewMicCarneteRP), "Selecteaza carnet documente", "CARNETE", true},
    {PSDB_F(ViewMicCarneteBC), "Selecteaza carnet documente", "CARNETE", true},
    {PSDB_F(ViewMicCarneteNP), "Selecteaza carnet documente", "CARNETE", true},
    {PSDB_F(ViewMicCmdFLibere), "Comenzi furnizori", "CMDFURN", true},
    {PSDB_F(ViewMicCCadru), "", "CONTRCLI", true},
    {PSDB_F(ViewMicLiniiCmdFLibere), "Articole din comenzi furnizori", "CMDFURN", true},
    {PSDB_F(ViewUMSaft), "UM SAF-T", "UM", true},
    {PSDB_F(ViewTaxType), "Tax type SAF-T", "UM", false},
    {PSDB_F(ViewMicCliScen), "Linii comenzi clienti", "PRODUSE", true},
    {PSDB_F(ViewMicIesColete), "Facturi", "IESIRIF", false},
    {PSDB_F(ViewTaxCodeSaft), "TaxCode SAF-T", "UM", true},
    {PSDB_F(ViewMicDLColete), "Dispozitii de livrare rezervate", "IESIRIF", true},
    {PSDB_F(ViewPTF), "Puncte trecere frontiera", "UM", false},
    {PSDB_F(ViewBV), "Birouri vamale", "UM", false},
    {PSDB_F(ViewMicAuto), "Parc auto", "AUTO", false},
    {PSDB_F(ViewMicContrC), "", "CONTRFURN", false},
    {PSDB_F(ViewMicArtCuAtribute), "", "ARTICOLE", true},
    {PSDB_F(ViewMicICmdFLibere), "Comenzi furnizori", "CMDFURN", true},
    {PSDB_F(ViewMicILiniiCmdFLibere), "Articole din comenzi furnizori", "CMDFURN", true},
    {PSDB_F(ViewServDifNC), "Note credit", "NOTECREDITCLI", true},
};
#undef PSDB_F

// Texts of the four views that keep the text of their definition.
struct TFixedText
{
    TQlvDBDataViewInfo *TProiectSecDB::*Field;
    const char *Sql;
    // Empty means the view gets no text by key from this table.
    const char *ByKey;
};
const TFixedText FixedTexts[] = {
    {&TProiectSecDB::ViewMicArtSimplu, "select * from  <OWNER>.V_ART_SIMPLU <where_filter>",
     "select * from  <OWNER>.V_ART_SIMPLU where  CODARTICOL=<pk_code>"},
    {&TProiectSecDB::ViewMicIOArt, "SELECT * FROM <OWNER>.V_IOART", ""},
    {&TProiectSecDB::ViewMicDiscount, "SELECT *  FROM <owner>.v_CRITERIIDISC", ""},
    {&TProiectSecDB::ViewMicRupere, "select * from  QLVADMIN.V_FIRME_RUPTE", ""},
};

// A lookup that throws counts as a missing table. The module then starts without the extension
// columns instead of failing in its constructor.
bool TableExists(const String &Name, TQlvSQLConnection *Conn)
{
    try
    {
        return ExistaTabela(Name, Conn);
    }
    catch (...)
    {
        return false;
    }
}
} // namespace

// The order matters: the views are created first, because the fixed texts, the handlers and
// QlvDBModuleCreate all use the pointers filled in by the first loop.
TProiectSecDB::TProiectSecDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("ProiectSecDB");
    for (const TViewDef &d : ViewDefs)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(d.Name);
        v->SetCaption(d.Caption);
        v->PermissionName = d.Permission;
        v->ViewMode = vmQuery;
        v->SQLFiltered = d.Filtered;
        // An empty set switches off every edit mode, so these views are for choosing and not for
        // changing records.
        v->SetEditMode({});
        this->*d.Field = v;
    }
    for (const TFixedText &t : FixedTexts)
    {
        (this->*t.Field)->SQL()->SetText(t.Sql);
        if (*t.ByKey)
            (this->*t.Field)->SQLFilteredByPK()->SetText(t.ByKey);
    }
// The handler's name is pasted from the view's name: ViewMic is tied to ViewMicCustomizeSqlText. A
// view added to PROIECTSECDB_HANDLERS therefore needs a method with exactly that name.
#define PSDB_BIND(N) N->OnCustomizeSqlText = [this](TObject *s) { N##CustomizeSqlText(s); };
    PROIECTSECDB_HANDLERS(PSDB_BIND)
#undef PSDB_BIND
    ViewMicPart->OnDrawACell = [this](TObject *s, TCanvas *c, const TRect &r, int dc, TColumn *col, uint32_t st,
                                      bool &p) { ViewMicPartDrawACell(s, c, r, dc, col, st, p); };
    QlvDBModuleCreate();
}

TProiectSecDB::~TProiectSecDB()
{
    QlvDBModuleDestroy();
}

// Decides whether the extension tables of customer orders take part. Each flag needs both the
// constant LansCmdExt set to 1 and its own table in the database. Without an open connection or
// loaded constants the flags keep the value they had.
void TProiectSecDB::QlvDBModuleCreate()
{
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    if (c && c->Connected() && KConst)
    {
        // The constant is tested first, so that the tables are not looked up at all when the
        // extension is switched off.
        const bool ext = KConst->AsInteger("LansCmdExt") == 1;
        NeedExtCli = ext && TableExists("COMANDC", c);
        NeedExtCli1 = ext && TableExists("COMANDC1", c);
    }
    ViewMicCliLansC->OnAddConfigColumns = [this](TObject *s) { AddColConfigComandC(s); };
    ViewMicCliLans->OnAddConfigColumns = [this](TObject *s) { AddColConfigComand(s); };
    FModuleViewProps.clear();
}

void TProiectSecDB::QlvDBModuleDestroy()
{
    FModuleViewProps.clear();
}

// Appends pairs of index and name, the names being taken from the identifiers in
// PROIECTSECDB_VARS. NArtObjProps has an index of its own outside that macro and is added by hand.
// The list is not cleared first.
void TProiectSecDB::IndexedProperties(std::vector<std::pair<int, String>> &List) const
{
#define PSDB_VAR_NAME(I, N, K) List.push_back({I, #N});
    PROIECTSECDB_VARS(PSDB_VAR_NAME)
#undef PSDB_VAR_NAME
    List.push_back({NArtObjPropsIndex, "NArtObjProps"});
}

// The key joins the property's name and the connection's name, so the same property can hold
// different values on two connections. With no connection the part after the bar is empty.
void TProiectSecDB::SetPropsVar(int Index, TQlvDBDataViewProps *Value)
{
    const String key = GetPropNameByIndex(Index) + "|" + (SQLConnection() ? SQLConnection()->Name() : String());
    FModuleViewProps[key] = Value;
}

// The key must be built exactly as in SetPropsVar, or stored values are no longer found. A lookup
// with find leaves the map unchanged, and an unknown key gives null.
TQlvDBDataViewProps *TProiectSecDB::GetPropsVar(int Index) const
{
    const String key = GetPropNameByIndex(Index) + "|" + (SQLConnection() ? SQLConnection()->Name() : String());
    auto it = FModuleViewProps.find(key);
    return it == FModuleViewProps.end() ? nullptr : it->second;
}

// ------------------------------------------------------------------------------------------------------------
// The record behind a lookup value

bool TProiectSecDB::RecordOfField(int64_t Cod, const String &FldName, int64_t &CodDoc, int64_t &TipDoc) const
{
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    // The comparisons below are made against upper-case names, so field names in mixed case such
    // as CodPart match as well.
    const String f = UpperCase(FldName);
    // The outputs are set before anything is recognised: the code itself and type 0. They keep
    // these values when the function returns false, so the caller has to look at the result.
    CodDoc = Cod;
    TipDoc = 0;
    // A header read from the line table, then the type of the header.
    auto document = [&](const String &Key, const String &Header, const String &Line)
    {
        // Only the exact line key goes through the line table. For CODINTR1 with code 55, the
        // header code is read from INTRARI1 where CODINTR1 is 55, and the type is then read from
        // INTRARI for that header. For CODINTR the code already is the header.
        if (f == Key + "1")
            CodDoc = GetValInt(Cod, Key + "1", Key, Line, c);
        TipDoc = GetValInt(CodDoc, Key, "TipDoc", Header, c);
        return true;
    };
    if (Pos("CODCONTRACT", f) > 0)
        return document("CODCONTRACT", "CONTRACT", "CONTRACT1");
    if (Pos("CODINTR", f) > 0)
        return document("CODINTR", "INTRARI", "INTRARI1");
    if (Pos("CODIES", f) > 0)
        return document("CODIES", "IESIRI", "IESIRI1");
    if (Pos("CODCOMANDA", f) > 0)
        return document("CODCOMANDA", "COMANDA", "COMANDA1");
    if (Pos("CODARTICOL", f) > 0)
    {
        // The code of an article's line is first turned into the code of the article, because the
        // form opens on the article.
        if (Pos("CODARTICOL1", f) > 0)
            CodDoc = GetValInt(Cod, "CODARTICOL1", "CODARTICOL", "NART1", c);
        TipDoc = 501;
        return true;
    }
    if (Pos("CODOBIECT", f) > 0)
    {
        // Once the constants are loaded GetArtOfObject answers; before that the article is read
        // directly from NARTOBJ.
        CodDoc = KConst ? GetArtOfObject(Cod) : GetValInt(Cod, "CODOBIECT", "CODARTICOL", "NARTOBJ", c);
        TipDoc = 501;
        return true;
    }
    // For these fields the code already names the record, so just the type is filled in. CODPART
    // with code 12 gives CodDoc 12 and TipDoc 500. The names are searched for anywhere in the
    // field name, and the first match ends the search.
    const std::pair<const char *, int> simple[] = {
        {"CODANALIZANOD", 518}, {"CODCENTRU", 517}, {"CODNPARCAUT", 505}, {"CODPART", 500}, {"CODPERS", 502}};
    for (const auto &s : simple)
        if (Pos(s.first, f) > 0)
        {
            TipDoc = s.second;
            return true;
        }
    return false;
}

// Does nothing for a field name that RecordOfField does not recognise.
void TProiectSecDB::ShowRecord(int64_t Cod, const String &FldName)
{
    int64_t cod = 0, tip = 0;
    if (RecordOfField(Cod, FldName, cod, tip))
        DeschideEditForm(nullptr, cod, int32_t(tip));
}

// ------------------------------------------------------------------------------------------------------------
// Events of the article views

void TProiectSecDB::ShowEkiv(TDataSet *DataSet)
{
    // Remembers the view's properties and the current article, then narrows the search form to the
    // article's group of equivalents. An article whose CodGrupa is missing, 0 or negative has no
    // group: it is remembered, but the form stays as it is.
    if (!DataSet)
        return;
    TQlvDBDataViewProps *props = GetDataViewProps(DataSet);
    SetPropsVar(NArtObjPropsIndex, props);
    TField *obj = DataSet->FindField("CODOBIECT");
    SetCodObiectEkiv(obj ? obj->AsLargeInt() : 0);
    TField *grupa = DataSet->FindField("CodGrupa");
    const int64_t g = grupa ? grupa->AsLargeInt() : 0;
    if (g <= 0)
        return;
    const String filtru = "CodGrupa = " + IntToStr(g);
    TField *den = DataSet->FindField("DENUMIRE");
    // The article's name goes into the filter's caption; if the dataset has no name field, the
    // condition itself, such as CodGrupa = 7, is shown.
    const String titlu = den ? den->AsString() : filtru;
    if (props && props->SearchForm())
        if (auto *sf = dynamic_cast<IQlvDBSearchForm *>(props->SearchForm()))
        {
            sf->DoFiltru(filtru, "Articole echivalente cu ", titlu);
            sf->SetShowEkiv(true);
        }
    // Filtering can move the cursor, so return to the article the user started from.
    DataSet->Locate("CODOBIECT", Variant(CodObiectEkiv()), {});
}

void TProiectSecDB::ShowPretIntrare(TDataSet *DataSet)
{
    if (!DataSet)
        return;
    if (TField *f = DataSet->FindField("CODOBIECT"))
        ViewPretIntrare(f->AsLargeInt(), false);
}

void TProiectSecDB::ShowStocInfo(TDataSet *DataSet, TComponent *InfoText, TDateTime RefDate, bool DetaliatStoc,
                                 bool DetaliatRezervari, bool DetaliuPrevizionat, bool AlteSubunitati, int DoarGestiunea,
                                 int DoarContul)
{
    // Stock details can be written only into a rich edit and only for a dataset with CODOBIECT;
    // anything else ends the call quietly. The current article goes out together with the one
    // stored by ShowEkiv, so the text depends on an earlier call of that method.
    auto *lista = dynamic_cast<TRichEdit *>(InfoText);
    TField *obj = DataSet ? DataSet->FindField("CODOBIECT") : nullptr;
    if (!lista || !obj)
        return;
    GetInfoStoc(RefDate, obj->AsLargeInt(), CodObiectEkiv(), 1.0, String(), lista, DenEkiv, ParitateEkiv, DetaliatStoc,
                DetaliatRezervari, DetaliuPrevizionat, AlteSubunitati, DoarGestiunea, DoarContul);
}

void TProiectSecDB::ViewMicPartDrawACell(TObject *Sender, TCanvas *Canvas, const TRect &Rect, int DataCol,
                                         TColumn *Column, uint32_t State, bool &Painted)
{
    // The sender may be the dataset itself; if it is not, the view's dataset at index 0 is used.
    // Only rows with Blocat equal to 1 get other colours. Painted is left as it came.
    auto *v = dynamic_cast<TDataSet *>(Sender);
    TDataSet *ds = v ? v : ViewMicPart->FindView(0);
    if (!Canvas || !ds || !ds->Active())
        return;
    TField *b = ds->FindField("Blocat");
    if (b && b->AsInteger() == 1)
    {
        Canvas->Brush()->SetColor(clBlack);
        Canvas->Font()->SetColor(TColor(12632256));
    }
}

// ------------------------------------------------------------------------------------------------------------
// Helpers of the texts

namespace proiectsecdb
{
// Accepts the characters 0 to 9 and nothing else, so a sign, a blank or a digit of another script
// fails. Empty text fails too, and ListaCoduri relies on this to refuse a missing code.
bool Cifre(const String &s)
{
    if (s.isEmpty())
        return false;
    for (const QChar ch : s)
        if (ch < QChar('0') || ch > QChar('9'))
            return false;
    return true;
}

// Checks a typed list of codes and rebuilds it without blanks, fit for an IN list: " 12, -3 ,7"
// becomes "12,-3,7". One bad entry rejects the whole list, so "12,,3", "12," and "12,x" all give
// Fallback. Fallback itself is returned unchecked, so the caller must pass something valid for its
// SQL.
String ListaCoduri(const String &Text, const String &Fallback)
{
    String rest = Trim(Text);
    if (rest.isEmpty())
        return Fallback;
    String out;
    for (;;)
    {
        const int p = Pos(",", rest);
        String cod = Trim(p > 0 ? Copy(rest, 1, p - 1) : rest);
        // One leading minus is set aside before the digit test. A lone "-" then has no digits left
        // and "--3" still has a sign, so both fail.
        const String sign = Copy(cod, 1, 1) == "-" ? String("-") : String();
        if (!Cifre(Copy(cod, Length(sign) + 1)))
            return Fallback;
        out += (out.isEmpty() ? "" : ",") + cod;
        if (p == 0)
            return out;
        rest = Copy(rest, p + 1);
    }
}

// Returns the trimmed text if it is a real date written as dd.mm.yyyy, otherwise an empty string.
// "05.03.2024" passes, "5.3.2024" has the wrong length, and "31.02.2024" is refused by
// TryEncodeDate.
String DataZZLLAAAA(const String &Text)
{
    const String t = Trim(Text);
    if (Length(t) != 10 || Copy(t, 3, 1) != "." || Copy(t, 6, 1) != ".")
        return String();
    const String zi = Copy(t, 1, 2), luna = Copy(t, 4, 2), an = Copy(t, 7, 4);
    TDateTime d;
    // The digit tests come first because a number conversion alone could accept a sign or a blank
    // inside one of the parts.
    if (!Cifre(zi) || !Cifre(luna) || !Cifre(an) ||
        !TryEncodeDate(StrToIntDef(an, 0), StrToIntDef(luna, 0), StrToIntDef(zi, 0), d))
        return String();
    return t;
}

String Luna()
{
    return SQL_AnLunaLucru();
}

int64_t Subunitate()
{
    return g_Subunitate();
}

// Yields a condition that starts with AND, so it must follow an existing WHERE condition. Subunit
// 5 gives an equality with 5. For values below 2 the allowed subunits come from a
// TMP_SUBUNITDEDICATE table instead, with Tmp as the ending of its name; that table has to be
// there when the query runs.
String CondSubunitate(const String &Col, const String &Tmp)
{
    const int64_t s = Subunitate();
    if (s < 2)
        return " AND " + Col + " IN (SELECT CODSUBUNIT from TMP_SUBUNITDEDICATE" + Tmp + ")";
    return " AND " + Col + " = " + IntToStr(s);
}

// Both texts grow from the same Stmt, so the single record has the same columns as the list. The
// placeholder goes into the list text alone. An empty KeyClause leaves the earlier text by key in
// place.
void PutText(TQlvDBDataViewInfo *V, const String &Stmt, const String &KeyClause, const String &Placeholder)
{
    // Add appends, so without this the new statement would follow the old one each time the text
    // is rebuilt.
    V->SQL()->Clear();
    V->SQL()->Add(Stmt + Placeholder);
    if (!KeyClause.isEmpty())
        V->SQLFilteredByPK()->SetText(Stmt + KeyClause);
}

String Nr(int64_t v)
{
    return IntToStr(v);
}

// Writes the same day.month.year form that DataZZLLAAAA accepts.
String Data(TDateTime d)
{
    return FormatDateTime("dd.mm.yyyy", d);
}

// Without a constants object the answer is 0, which a caller cannot tell from a constant that is
// really 0.
int64_t Constanta(const String &Simbol)
{
    TKConst *k = NVLKConst(nullptr);
    return k ? k->AsInteger(Simbol) : 0;
}

String ConstantaText(const String &Simbol)
{
    TKConst *k = NVLKConst(nullptr);
    return k ? k->AsString(Simbol) : String();
}

// QuotedStr doubles the quotes inside the text, so a'b becomes 'a''b' and stays one literal. Use
// it wherever free text goes into a statement.
String Lit(const String &Text)
{
    return QuotedStr(Text) + SQL_Cast_AsVarchar();
}

// Runs on the main connection, not on the one the module was given, and does nothing while there
// is no main connection.
void MakeConfigLuna()
{
    if (Qlv32_MainSQLConnection)
        Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
}
} // namespace proiectsecdb
