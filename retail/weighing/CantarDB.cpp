/*
 * Keeps the context of a weighing and applies it at each stage of the TMP_CANTAR table. Callers
 * fill the public fields (the From flags, the object, the document, the destination) before a
 * record is added or a view is opened. CantarNewRecord turns that context into defaults,
 * CantarValidatePost completes and checks the row, and CantarAfterPost copies the result back into
 * the same fields. The view texts are rebuilt from the same context, so a change of the flags also
 * changes which weighings are listed.
 */
#include "retail/weighing/CantarDB.h"

#include "documents/CarneteDoc.h"
#include "nomenclatures/MascaSerie.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"

// Starts null, and neither the constructor nor Make assigns it.
TDBCantar *DBCantar = nullptr;

bool EsteUMCantaribila(int64_t CodUM, double &CoefUM)
{
    int32_t tip = 0;
    GetTipUM(CodUM, tip, CoefUM);
    return tip == 1;
}

bool EsteArticolCantaribil(int64_t CodArticol, double &CoefUM)
{
    // Stays 0 when the article or its unit field is not found; the unit lookup below still runs,
    // so CoefUM is set in that case too.
    int64_t um = 0;
    if (KConst && KConst->SetRecordNart(CodArticol))
    {
        // the firm's article table names the unit CODUM
        TDataSet *a = KConst->GetNArt();
        // A field called UM wins over CODUM when the dataset has both.
        if (TField *f = a->FindField("UM") ? a->FindField("UM") : a->FindField("CODUM"))
            um = f->AsLargeInt();
    }
    return EsteUMCantaribila(um, CoefUM);
}

bool EsteObiectCantaribil(int64_t CodObiect, double &CoefUM)
{
    return EsteArticolCantaribil(GetArtOfObject(CodObiect), CoefUM);
}

int32_t fCANTAR_Amb_Cod(int Slot)
{
    // Slots 5 and 6 sit apart from the first four, hence two bases. Slot 3 gives 7 + 4 * 2 = 15
    // and slot 6 gives 50 + 4 * 1 = 54.
    return Slot <= 4 ? fCANTAR_Amb1_Cod + 4 * (Slot - 1) : fCANTAR_Amb5_Cod + 4 * (Slot - 5);
}

int32_t fCANTAR_Amb_Den(int Slot)
{
    // The names take one column per slot: slot 4 is 60 + 3 = 63 and slot 6 is 68 + 1 = 69.
    return Slot <= 4 ? fCANTAR_Amb1_Den + (Slot - 1) : fCANTAR_Amb5_Den + (Slot - 5);
}

int32_t fCANTAR_Transp_Cod(int Slot)
{
    // Any slot other than 1 is treated as 2.
    return Slot == 1 ? fCANTAR_Transp1_Cod : fCANTAR_Transp2_Cod;
}

int32_t ColoanaDestinatie(int32_t Destinatie)
{
    // Several destinations share a column, so the column alone does not tell the destination; the
    // code in fCANTAR_Destinatie must be kept with it.
    switch (Destinatie)
    {
    case 1:
        return fCANTAR_Furnizor;
    case 2:
        return fCANTAR_Client;
    case 3:
    case 5:
    case 7:
        return fCANTAR_Gestiune;
    case 4:
    case 6:
        return fCANTAR_Subunitate;
    default:
        return -1;
    }
}

int64_t ConstantaCantar(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0;
}

namespace
{

// The module owns the view. Its Cantar table must exist before this is called, because the view is
// tied to it here.
TQlvDBDataViewInfo *View(TDBCantar *m, const String &Name, const String &Caption, const String &Sql)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(Name);
    v->SetCaption(Caption);
    v->Package = "PKG_CANTAR";
    v->PermissionName = "CANTARIRI";
    v->ViewMode = vmQuery;
    v->SQL()->SetText(Sql);
    v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    v->SetTable(m->Cantar);
    return v;
}

// The document type of a weighing's context and its destination code (0: the context's own, -1: none)
int32_t DestinatieDoc(int32_t Tip)
{
    // The positive results, 1 to 6, are destination codes that ColoanaDestinatie maps to a column,
    // so a caller may use that column unchecked. Type 6, for example, gives 4, which is the
    // subunit column.
    if ((Tip >= 1 && Tip <= 5) || Tip == 8 || Tip == 9 || Tip == 41)
        return 1;
    if (Tip == 6)
        return 4;
    if (Tip == 7 || Tip == 53)
        return 3;
    if ((Tip >= 12 && Tip <= 15) || Tip == 24 || Tip == 43)
        return 5;
    if (Tip == 16 || (Tip >= 18 && Tip <= 22) || Tip == 26 || Tip == 40)
        return 2;
    if (Tip == 23 || Tip == 44)
        return 6;
    if (Tip == 67 || Tip == 70)
        return 0;
    return -1;
}
} // namespace

// The table comes first because View binds each view to it, and the connection is handed out once
// they all exist. The context flags are still false here, so the initial view texts are the
// unrestricted ones; Make_Sql_Views replaces them later.
TDBCantar::TDBCantar(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBCantar");
    Cantar = new TQlvDBMasterTable(this);
    Cantar->SetName("Cantar");
    Cantar->SetTableName("TMP_CANTAR");
    Cantar->UpdateOptions().KeyFields = "CODCANTAR";
    // Changes are held in the dataset until they are applied, so a post on its own does not yet
    // write to the database.
    Cantar->SetCachedUpdates(true);
    Cantar->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    Cantar->AfterOpen = [this](TDataSet *d) { CantarAfterOpen(d); };
    Cantar->OnNewRecord = [this](TDataSet *d) { CantarNewRecord(d); };
    Cantar->OnValidatePost = [this](TObject *s, bool &c) { CantarValidatePost(s, c); };
    Cantar->AfterNetPost = [this](TObject *s) { CantarAfterPost(s); };
    Cantar->BeforeNetCancel = [this](TObject *s) { CantarBeforeCancel(s); };
    Cantar->AfterClose = [this](TDataSet *d) { CantarAfterClose(d); };

    ViewMare = View(this, "ViewMare", "Cantariri", TextViewMare());
    ViewMare->Detailed = true;
    for (const auto &[camp, titlu] :
         std::initializer_list<std::pair<const char *, const char *>>{{"DENOBIECT", "Articol"},
                                                                      {"CLASA", "Clasa"},
                                                                      {"NUMEDOC", "Preluare"},
                                                                      {"DEST", "Tip"},
                                                                      {"DENDEST", "Destinatar"},
                                                                      {"TOTAL_KG", "Brut"},
                                                                      {"TARA_KG", "Tara"},
                                                                      {"NET_KG", "Net"},
                                                                      {"DATACREARE", "Data cantar"},
                                                                      {"ORACREARE", "Ora cantar"},
                                                                      {"RETUR", "Retur"},
                                                                      {"ANULAT", "Anulat"}})
        ViewMare->Columns.push_back({camp, titlu});
    ViewMic = View(this, "ViewMic", "Cantariri", TextViewMic());
    for (const auto &[camp, titlu] :
         std::initializer_list<std::pair<const char *, const char *>>{{"DENOBIECT", "Articol"},
                                                                      {"TOTAL_KG", "Brut"},
                                                                      {"TARA_KG", "Tara"},
                                                                      {"NET_KG", "Net"},
                                                                      {"RETUR", "Retur"}})
        ViewMic->Columns.push_back({camp, titlu});
    ViewMicAviz = View(this, "ViewMicAviz", "Cantariri", TextViewMicAviz());
    for (const auto &[camp, titlu] :
         std::initializer_list<std::pair<const char *, const char *>>{{"NRAVIZ", "Nr. aviz"},
                                                                      {"DENOBIECT", "Articol"},
                                                                      {"TOTAL_KG", "Brut"},
                                                                      {"TARA_KG", "Tara"},
                                                                      {"NET_KG", "Net"},
                                                                      {"RETUR", "Retur"}})
        ViewMicAviz->Columns.push_back({camp, titlu});
    // Goes together with Make_Sql_Views, which gives this view no <where_filter> placeholder.
    ViewMicAviz->SQLFiltered = false;
    // Only these three texts depend on the context, the working month or the subunit; the two
    // views below have a fixed text and need no handler.
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMic, ViewMicAviz})
        v->OnCustomizeSqlText = [this](TObject *s) { Make_Sql_Views(s); };
    V_LISTA_CANTAR = View(this, "V_LISTA_CANTAR", "Cantariri", "select * from <owner>.v_lista_cantar");
    V_LISTA_CANTAR->Columns.push_back({"CODCANTAR", "Cod"});
    ViewAll = View(this, "ViewAll", "Cantariri", "select * from <owner>.cantar");
    ViewAll->Columns.push_back({"CODCANTAR", "Cod"});

    // the table and the views work on the module's connection
    SetSQLConnection(UseSQLConnection);
    Cantar->SetPackageName("PKG_CANTAR");
    // Covers the case where the module's call above left the table without a connection.
    if (!Cantar->Connection())
        Cantar->SetConnection(UseSQLConnection);
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMic, ViewMicAviz, V_LISTA_CANTAR, ViewAll})
        v->SetSQLConnection(UseSQLConnection);

    // the scale's packaging and transport means, as the firm's constants give them
    for (int i = 1; i <= 6; ++i)
        DetaliiAmbalaj(int16_t(i), CodAmb[size_t(i)], DenAmb[size_t(i)], Kg_Amb[size_t(i)], RetAmb[size_t(i)]);
    for (int j = 1; j <= 2; ++j)
        DetaliiTransp(int16_t(j), CodTransp[size_t(j)], DenTransp[size_t(j)], Kg_Transp[size_t(j)]);
}

TDBCantar::~TDBCantar() = default;

TQlvDBModule *TDBCantar::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBCantar(AOwner, UseSQLConnection);
}

// ---- the views ----

String TDBCantar::FiltruSubunitate() const
{
    const int64_t s = g_Subunitate(dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
    // Below 2 no single subunit is selected, so the rows of all subunits listed in
    // TMP_SUBUNITDEDICATE are accepted. The text has no leading AND: the caller supplies WHERE or
    // AND in front of it.
    if (s < 2)
        return " C.SUBUNITATEA IN (SELECT CODSUBUNIT from <OWNER>.TMP_SUBUNITDEDICATE)";
    return " C.SUBUNITATEA = " + IntToStr(s);
}

String TDBCantar::FiltruLuna() const
{
    // Unlike FiltruSubunitate, this starts with AND and must follow an existing condition. It
    // relies on the alias C for CANTAR.
    return " AND C.AN = " + SQL_AnLucru() + " AND C.LUNA = " + SQL_LunaLucru();
}

String TDBCantar::ConditiiDocument() const
{
    // COALESCE makes a weighing with null document columns match a context whose TipDoc and
    // CodDoc1 are 0.
    String s = " AND c.codobiect = " + IntToStr(CodObiect) + " AND COALESCE(c.tipdoc, 0) = " + IntToStr(TipDoc) +
               " AND COALESCE(c.coddoc1, 0) = " + IntToStr(CodDoc1);
    // a line not saved yet sees only the weighings its own user holds
    if (CodDoc1 < 1)
        s += " AND COALESCE(c.useridblocaj, 0) = " +
             IntToStr(g_UserID(dynamic_cast<TQlvSQLConnection *>(SQLConnection())));
    return s;
}

// Lists the whole working month, annulled weighings included, and ignores the calling document.
// The joins are left joins, so a weighing whose object or party is missing still appears. The
// inner query is wrapped so that a condition added afterwards can use the column aliases, such as
// DENDEST.
String TDBCantar::TextViewMare() const
{
    const String v = SQL_Cast_AsVarchar();
    return "SELECT * FROM (SELECT c.codcantar, o.denumire denobiect, CL.Simbol Clasa, c.total_kg, c.tara_kg, "
           "c.net_kg, " +
           SQL_DateTrunc("c.datacreare") + " datacreare, to_char(c.datacreare,'HH24:MI:SS')" + v +
           " oracreare, c.anulat, c.retur, " + SQL_DecodeTipdoc("c.TIPDOC") +
           " NumeDoc, (CASE c.destinatie WHEN 1 THEN 'FIn' WHEN 2 THEN 'COut' WHEN 3 THEN 'GIn' WHEN 4 THEN 'SIn' "
           "WHEN 5 THEN 'GOut' WHEN 6 THEN 'SOut' WHEN 7 THEN 'Transf' ELSE '?' END)" +
           v +
           " Dest, (CASE WHEN c.destinatie = 1 THEN Furn.den_part WHEN c.destinatie = 2 THEN Cli.den_part "
           "WHEN c.destinatie IN (3, 5, 7) THEN g.den_gest WHEN c.destinatie IN (4, 6) THEN s.den_subunit ELSE '?' "
           "END)" +
           v +
           " DenDest FROM <owner>.CANTAR C LEFT JOIN <owner>.NARTOBJ O ON O.CODOBIECT = C.CODOBIECT "
           "LEFT JOIN <owner>.NArt A ON A.CODARTICOL = O.CODARTICOL LEFT JOIN <owner>.NClaseA CL ON CL.CODCLASEA = "
           "A.CLASA LEFT JOIN <owner>.NPart Furn ON Furn.CODPART = C.Furnizor LEFT JOIN <owner>.NPart Cli ON "
           "Cli.CODPART = C.Client LEFT JOIN <owner>.NGest g ON g.CODGEST = C.Gestiune LEFT JOIN <owner>.NSubunit S "
           "ON S.CODSUBUNIT = C.Subunitate WHERE" +
           FiltruSubunitate() + FiltruLuna() + ") a_PG ";
}

// Leaves out annulled weighings and, when called from a document, narrows the list to that
// document's line.
String TDBCantar::TextViewMic() const
{
    String s =
        "SELECT * FROM (SELECT c.codcantar, o.denumire denobiect, c.total_kg, c.tara_kg, c.net_kg, c.datacreare, "
        "c.anulat, c.retur FROM <owner>.CANTAR C LEFT JOIN <owner>.NARTOBJ O ON O.CODOBIECT = C.CODOBIECT "
        "WHERE COALESCE(c.anulat, 0) = 0" +
        FiltruLuna() + " AND" + FiltruSubunitate();
    if (FromDocument)
        s += ConditiiDocument();
    return s + ") a_PG ";
}

String TDBCantar::TextViewMicAviz() const
{
    String s =
        "SELECT * FROM (SELECT C.CodCantar, O.Denumire DenObiect, C.total_kg, C.tara_kg, C.net_kg, C.DataCreare, "
        "C.Anulat, C.Retur, C.Furnizor, C.NrAviz, C.CodObiect FROM <owner>.CANTAR C LEFT JOIN <owner>.NARTOBJ O "
        "ON O.CODOBIECT = C.CODOBIECT WHERE COALESCE(C.Anulat, 0) = 0" +
        FiltruLuna() + " AND" + FiltruSubunitate();
    // Both callers see only weighings not yet tied to a document, that is, with type and code null
    // or 0.
    if (FromBCAR || FromViewAviz)
        s += " AND COALESCE(C.TipDoc,  0) = 0 AND COALESCE(C.CodDoc1, 0) = 0";
    if (FromViewAviz)
    {
        // a note another user's ticket holds is not offered
        s += " AND C.CodObiect = " + IntToStr(CodObiect) + " AND COALESCE(C.UserIDBlocaj, 0) IN (0, " +
             IntToStr(g_UserID(dynamic_cast<TQlvSQLConnection *>(SQLConnection()))) + ")";
        // Indexed by destination code; entry 0 only fills the place of a code that is not used.
        static const char *const coloane[] = {"",           "C.Furnizor",  "C.Client", "C.Gestiune", "C.Subunitate",
                                              "C.Gestiune", "C.Subunitate"};
        // The bounds keep the index inside the seven entries, and other codes add no party
        // condition. Destination 2 with code 15 adds "AND COALESCE(C.Client, 0) = 15".
        if (TipDestinatie >= 1 && TipDestinatie <= 6)
            s += " AND COALESCE(" + String(coloane[TipDestinatie]) + ", 0) = " + IntToStr(CodDestinatie);
    }
    if (FromDocument)
        s += ConditiiDocument();
    return s + ") b_PG ";
}

// Runs when a view asks for its SQL, so the text reflects the context at that moment and not the
// one at construction.
void TDBCantar::Make_Sql_Views(TObject *Sender)
{
    auto *v = dynamic_cast<TQlvDBDataViewInfo *>(Sender);
    if (!v)
        return;
    // Any view other than the first two gets the text of ViewMicAviz, so a new view attached to
    // this handler needs its own branch.
    const String t = v == ViewMare ? TextViewMare() : v == ViewMic ? TextViewMic() : TextViewMicAviz();
    v->SQL()->Clear();
    if (v == ViewMicAviz)
    {
        v->SQL()->Add(t);
        return;
    }
    // The second text fetches a single row by key. Both additions work because the wrapped query
    // exposes CODCANTAR.
    v->SQL()->Add(t + " <where_filter>");
    v->SQLFilteredByPK()->SetText(t + " WHERE CODCANTAR = <pk_code>");
}

// ---- the caller's quantities ----

void TDBCantar::InitV_Articole(TDataSet *Articole)
{
    // Without a dataset row 0 keeps its earlier values, whereas InitV_Cantariri clears row 1 in
    // that case.
    if (!Articole)
        return;
    // A caller's dataset need not have every column; a missing one counts as 0.
    auto camp = [Articole](const String &n)
    {
        TField *f = Articole->FindField(n);
        return f ? f->AsFloat() : 0.0;
    };
    V[0][0] = camp("NET");
    V[0][1] = camp("BRUT");
    // Counts occupy positions 2 to 7 and masses 8 to 13, so for i = 3 A3 goes to V[0][4] and KGA3
    // to V[0][10].
    for (int i = 1; i <= 6; ++i)
    {
        V[0][1 + i] = camp("A" + IntToStr(i));
        V[0][7 + i] = camp("KGA" + IntToStr(i));
    }
}

void TDBCantar::InitV_Cantariri(TDataSet *NCantariri)
{
    // Cleared before the null test, so totals of an earlier context never remain.
    for (double &x : V[1])
        x = 0;
    if (!NCantariri)
        return;
    // The loop moves the dataset's cursor and leaves it at the end.
    for (NCantariri->First(); !NCantariri->Eof(); NCantariri->Next())
    {
        const double net = NCantariri->FieldByName("NET_KG")->AsFloat();
        double ambalaj = 0;
        V[1][0] += net;
        for (int i = 1; i <= 6; ++i)
        {
            const double n = NCantariri->FieldByName("AMB" + IntToStr(i) + "_CANT")->AsFloat();
            const double kg = NCantariri->FieldByName("AMB" + IntToStr(i) + "_KG")->AsFloat();
            V[1][1 + i] += n;
            V[1][7 + i] += kg;
            ambalaj += kg * n;
        }
        // Gross is rebuilt from net plus packaging instead of being read from TOTAL_KG: net 100
        // with 4 pieces of 0.5 kg adds 102.
        V[1][1] += net + ambalaj;
    }
}

// ---- the table's events ----

void TDBCantar::CantarAfterOpen(TDataSet *d)
{
    // A batch remembered from an earlier opening must not become the default of the first new
    // record.
    LotBuffer.clear();
    for (int c : {fCANTAR_Total_Kg, fCANTAR_Tara_Kg, fCANTAR_Net_Kg})
        d->Fields(c)->SetDisplayFormat("#,##0.###");
    // Within a slot, offset 1 is the mass, shown with up to three decimals, and offset 2 is the
    // count, shown as a whole number.
    for (int i = 1; i <= 6; ++i)
    {
        d->Fields(fCANTAR_Amb_Cod(i) + 1)->SetDisplayFormat("#,##0.###");
        d->Fields(fCANTAR_Amb_Cod(i) + 2)->SetDisplayFormat("#,##0");
    }
    for (int j = 1; j <= 2; ++j)
    {
        d->Fields(fCANTAR_Transp_Cod(j) + 1)->SetDisplayFormat("#,##0.###");
        d->Fields(fCANTAR_Transp_Cod(j) + 2)->SetDisplayFormat("#,##0");
    }
    // Bound to the columns of the open table, so it is created on each opening and dropped in
    // CantarAfterClose.
    CarnetCantar = std::make_unique<TCarnetDoc>(70, Cantar, fCANTAR_CarnetDoc, fCANTAR_NrAviz, fCANTAR_SeriaDoc, -1,
                                                true, false, false);
}

void TDBCantar::CantarAfterClose(TDataSet *)
{
    // The other handlers test this pointer before using it, since it is null while the table is
    // closed.
    CarnetCantar.reset();
}

// Fills a new row in two steps: first the object and the party, from the caller's context or from
// the last used values, then the columns common to both cases. Batch, series, document number,
// period, packaging and transport follow in that second step.
void TDBCantar::CantarNewRecord(TDataSet *d)
{
    FromNewRecord = true;
    // The destructor clears the flag on every way out, an exception included, so FromNewRecord is
    // true only while the defaults are being set.
    struct TGata
    {
        bool &f;
        ~TGata() { f = false; }
    } gata{FromNewRecord};
    auto I = [d](int c, int64_t v) { d->Fields(c)->SetAsLargeInt(v); };
    const int64_t user = g_UserID(dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
    if (FromDocument || FromBCAR || FromViewAviz)
    {
        I(fCANTAR_CodObiect, CodObiect);
        I(fCANTAR_TipDoc, TipDoc);
        I(fCANTAR_CodDoc1, CodDoc1);
        I(fCANTAR_Retur, Retur);
        d->Fields(fCANTAR_DenObiect)->SetAsString(DenObiect);
        // Marks the row as held by this user. ConditiiDocument looks for this value while the
        // document line has no code yet.
        I(fCANTAR_UserIDBlocaj, user);
        if (FromBCAR || FromViewAviz)
            I(fCANTAR_Destinatie, TipDestinatie);
        // ColoanaDestinatie returns -1 for an unknown code, which is not a valid field position.
        if (FromViewAviz && ColoanaDestinatie(TipDestinatie) >= 0)
            I(ColoanaDestinatie(TipDestinatie), CodDestinatie);
        // The document type is applied after the caller's destination and overrides it when it has
        // one of its own. Type 12 gives destination 5 and puts CodDestinatie in Gestiune; a result
        // of -1 changes nothing.
        const int32_t dest = DestinatieDoc(TipDoc);
        if (dest > 0)
        {
            I(fCANTAR_Destinatie, dest);
            I(ColoanaDestinatie(dest), CodDestinatie);
        }
        else if (dest == 0)
        {
            // These document types have no fixed destination, so the context's code chooses the
            // column; if it names none, all four parties are zeroed.
            if (ColoanaDestinatie(TipDestinatie) >= 0)
                I(ColoanaDestinatie(TipDestinatie), CodDestinatie);
            else
                for (int c : {fCANTAR_Furnizor, fCANTAR_Client, fCANTAR_Gestiune, fCANTAR_Subunitate})
                    I(c, 0);
        }
    }
    else
    {
        I(fCANTAR_Retur, 0);
        I(fCANTAR_CodObiect, 0);
        // CantarAfterPost stores the destination of the last saved weighing in TipDestinatie, so
        // the next one repeats it; the firm's constant serves when there is none.
        const int32_t dest = TipDestinatie >= 1 ? TipDestinatie : int32_t(ConstantaCantar("TipCantar"));
        I(fCANTAR_Destinatie, dest);
        switch (dest)
        {
        case 1:
            // Without a remembered partner the column is left untouched, while the warehouse cases
            // below fall back to a constant.
            if (OldPart != 0)
                I(fCANTAR_Furnizor, OldPart);
            break;
        case 2:
            if (OldClient != 0)
                I(fCANTAR_Client, OldClient);
            break;
        case 3:
            I(fCANTAR_Gestiune, OldGest != 0 ? OldGest : ConstantaCantar("GestCantarIn"));
            break;
        case 5:
            I(fCANTAR_Gestiune, OldGest != 0 ? OldGest : ConstantaCantar("GestCantarOut"));
            break;
        case 4:
        case 6:
            I(fCANTAR_Subunitate, OldSubunit);
            break;
        default:
            break;
        }
    }
    I(fCANTAR_Subunitatea, g_SubunitateDoc);
    // LotBuffer holds the batch of the last validated row, so consecutive weighings of one batch
    // need it typed once.
    d->Fields(fCANTAR_Lot)->SetAsString(LotBuffer);
    const int64_t obiect = d->Fields(fCANTAR_CodObiect)->AsLargeInt();
    // Comes after the object and the batch are set, because the series is looked up from both.
    if (obiect != 0)
        I(fCANTAR_Serie, CodSerieOfObject(obiect, LotBuffer));
    // The subunit is handed over before the book and the number are requested below.
    if (CarnetCantar)
        CarnetCantar->SubunitateDocument = int32_t(g_SubunitateDoc);
    // Starts at 0, becomes 1 when the constant turns document books on, and returns to 0 if no
    // current book was found. CantarValidatePost demands a document number only when it is
    // nonzero.
    I(fCANTAR_AreCarnetDoc, 0);
    if (ConstantaCantar("CarneteCantar") == 1 && CarnetCantar)
    {
        I(fCANTAR_AreCarnetDoc, 1);
        CarnetCantar->SetCarnetDoc();
        CarnetCantar->SetNrDoc();
        if (CarnetCantar->CarnetCurent() == 0)
            I(fCANTAR_AreCarnetDoc, 0);
    }
    // The views filter on year and month, so a row needs the working period to appear in them.
    if (g_AnLuna)
    {
        I(fCANTAR_An, g_AnLuna->Lucru().An);
        I(fCANTAR_Luna, g_AnLuna->Lucru().Luna);
    }
    I(fCANTAR_Anulat, 0);
    // Object, mass and returnable flag come from the scale's configuration read in the
    // constructor; the counts start at 0 for the operator to fill in.
    for (int i = 1; i <= 6; ++i)
    {
        const int c = fCANTAR_Amb_Cod(i);
        I(c, CodAmb[size_t(i)]);
        d->Fields(c + 1)->SetAsFloat(Kg_Amb[size_t(i)]);
        I(c + 2, 0);
        I(c + 3, RetAmb[size_t(i)]);
        d->Fields(fCANTAR_Amb_Den(i))->SetAsString(DenAmb[size_t(i)]);
    }
    d->Fields(fCANTAR_Palet_Kg)->SetAsFloat(0);
    for (int j = 1; j <= 2; ++j)
    {
        const int c = fCANTAR_Transp_Cod(j);
        I(c, CodTransp[size_t(j)]);
        d->Fields(c + 1)->SetAsFloat(Kg_Transp[size_t(j)]);
        I(c + 2, 0);
        d->Fields(j == 1 ? fCANTAR_Transp1_Den : fCANTAR_Transp2_Den)->SetAsString(DenTransp[size_t(j)]);
    }
}

// The order matters: net is computed before it is added to the batch total, and the batch is
// cleaned before it is remembered.
void TDBCantar::CantarValidatePost(TObject *, bool &CanPost)
{
    TDataSet *d = Cantar;
    const double brut = d->Fields(fCANTAR_Total_Kg)->AsFloat(), tara = d->Fields(fCANTAR_Tara_Kg)->AsFloat();
    // Net never goes below zero: 1200 gross with 200 tare gives 1000, and 250 with 300 gives 0.
    d->Fields(fCANTAR_Net_Kg)->SetAsFloat(brut > tara ? brut - tara : 0);
    // only the destination's party column keeps its value
    const int32_t pastrat = ColoanaDestinatie(int32_t(d->Fields(fCANTAR_Destinatie)->AsLargeInt()));
    // An unknown destination yields -1, which matches none of the four, so all are cleared.
    for (int c : {fCANTAR_Furnizor, fCANTAR_Client, fCANTAR_Gestiune, fCANTAR_Subunitate})
        if (c != pastrat)
            d->Fields(c)->SetAsLargeInt(0);
    // The batch text is kept only for objects of series type 2. Clearing it here also empties
    // LotBuffer, and with it the default of the next record.
    if (GetTipSerie(d->Fields(fCANTAR_CodObiect)->AsLargeInt()) != 2)
        d->Fields(fCANTAR_Lot)->SetAsString(String());
    LotBuffer = d->Fields(fCANTAR_Lot)->AsString();
    // The list is optional and belongs to the caller.
    if (SeriiColl)
    {
        int i = SeriiColl->IndexOfName(LotBuffer);
        if (i < 0)
            i = SeriiColl->Add(LotBuffer + "=0");
        // Weights are stored as text. With "L1=12.5" in the list, a net of 7.5 turns the entry
        // into "L1=20"; a value that is not a number counts as 0.
        const double acum = StrToFloatDef(SeriiColl->ValueFromIndex(i), 0);
        SeriiColl->SetValueFromIndex(i, FloatToStr(acum + d->Fields(fCANTAR_Net_Kg)->AsFloat()));
    }
    // Cancels the post and puts the cursor on the number field when a document book is in use but
    // the number is 0.
    if (d->Fields(fCANTAR_AreCarnetDoc)->AsLargeInt() != 0 && d->Fields(fCANTAR_NrAviz)->AsLargeInt() == 0)
    {
        MultiLangMsgDlg("Introduceti ''Nr. document''", String(), mtError, taCenter, {mbOK}, mbOK, 0);
        d->Fields(fCANTAR_NrAviz)->FocusControl();
        CanPost = false;
    }
}

// Returns the saved weighing to the caller through the context fields, which also become the
// starting point of the next record.
void TDBCantar::CantarAfterPost(TObject *)
{
    CodCantar = Cantar->Fields(fCANTAR_CodCantar)->AsLargeInt();
    CodObiect = Cantar->Fields(fCANTAR_CodObiect)->AsLargeInt();
    NrAviz = Cantar->Fields(fCANTAR_NrAviz)->AsLargeInt();
    TipDestinatie = int32_t(Cantar->Fields(fCANTAR_Destinatie)->AsLargeInt());
}

void TDBCantar::CantarBeforeCancel(TObject *)
{
    // Only a row still being inserted is reported to the document book; cancelling the edit of an
    // existing row does not involve it.
    if (CarnetCantar && Cantar->State() == dsInsert)
        CarnetCantar->OnCancelDocument();
}
