// The late-payment surcharges window of a client.
#include "accounting/payments/CMajorari.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsPrelCant.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

// Builds and shows a client's overdue obligations in one currency, with the surcharge each has
// gathered up to a reference date, and lets the user take amounts over from them. SqlMajorari
// composes the query, which the constructor runs with settings of the working month and connects
// to the grid. DoShow then gives the open table and its field positions to PrelObj, so it has to
// run before the grid handlers are of use. Title clicks, double clicks and edits of PRELUAT are
// all passed on to PrelObj, which works on that same table.
TEMajorari *EMajorari = nullptr;

// sDataRef is spliced in as a ready SQL expression, not as a plain date text, so the caller must
// supply something like TO_DATE(...). It is repeated in the overdue test, the day count and the
// amount, which keeps all three on the same reference date.
String SqlMajorari(int32_t CodPart, int32_t CodMoneda, const String &sDataRef, int32_t ZileGratie, int32_t MajTermLivr)
{
    const bool pg = Quelvar_POSTGRES;
    const String z = IntToStr(ZileGratie);
    const String D = sDataRef;
    // An obligation's own grace wins; null and 0 both fall back to the general ZileGratie. With
    // ZileGratie 5, a stored 0 gives 5 and a stored 10 stays 10.
    const String gratie = "CASE WHEN COALESCE(O.GRATIE, 0) = 0 THEN " + z + " ELSE O.GRATIE END";
    // the term's length in whole days counted from the first delivery (the invoice date without one)
    const String termenLivr = " COALESCE((SELECT MIN(DATALIVR) FROM <OWNER>.LIVR L WHERE L.CODIES = I.CODIES), "
                              "I.DATADOC) + TRUNC(O.TERMEN - I.DATADOC)" +
                              String(pg ? "::INTEGER" : "");
    // Only the value 2 moves the term to the delivery. An invoice of 1 March due 31 March has 30
    // days, so a first delivery on 10 March makes it due on 9 April.
    const bool livr = MajTermLivr == 2;
    const String colTermen = livr ? termenLivr + " AS TERMEN," : String("  O.TERMEN, ");
    const String scadenta = livr ? termenLivr : String("O.TERMEN");
    // The comparison is strict: due 1 March with 10 days of grace, the obligation is still left
    // out on 11 March and enters the list on 12 March.
    const String depasit = pg ? "  AND ADD_DAYS(" + scadenta + ", (" + gratie + ")" + SQL_Cast_AsInteger() +
                                    ")  < " + D
                              : "  AND " + scadenta + " +  " + gratie + "  < " + D;
    // Shared by the sum of earlier surcharges and the date of the last one, so both look at the
    // same invoices. Those dated after the reference date are ignored.
    const String facturiMaj = " FROM <OWNER>.IESIRI1 L1, <OWNER>.IESIRI I1 WHERE L1.CODOBLIGMAJORAT = O.CODOBLIGPIF "
                              "AND I1.CODIES = L1.CODIES AND I1.DATADOC <= " +
                              D;
    const String interior =
        "SELECT O.CODOBLIGPIF, I.PREFIXDOC, I.NRDOC, I.DATADOC, I.VALDOC, " + colTermen + " " + gratie +
        " AS GRATIE, O.VALOARE - COALESCE((SELECT SUM(ST.VALOARE) FROM <OWNER>.STINGERE ST WHERE ST.CODSTINSPIF = "
        "O.CODOBLIGPIF), 0) AS REST, O.MAJORARI, 0" +
        SQL_Cast_AsNumeric() +
        " AS PRELUAT, A.OBS AS LOCATIE, S.DEN_SUBUNIT, COALESCE((SELECT SUM(L1.PU * L1.CANT)" + facturiMaj +
        "), 0) AS MAJANTERIOARE, (SELECT MAX(I1.DATADOC)" + facturiMaj +
        ") AS DATA_LAST_FACTMAJ FROM <OWNER>.OBLIGPIF O, <OWNER>.GENERAL G, <OWNER>.IESIRI I LEFT JOIN "
        "<OWNER>.NAGENDA A ON A.CODAGENDA = I.CODLOCATIE, <OWNER>.NSUBUNIT S WHERE O.SEMNIFICATIE = 200 AND "
        "O.CODPART = " +
        IntToStr(CodPart) + " AND G.MONEDA = " + IntToStr(CodMoneda) +
        " AND G.CODGENERAL = O.CODGENERAL AND G.TIPDOC = I.TIPDOC AND I.TIPFACTURA <> 15 AND G.CODDOC = I.CODIES "
        "AND COALESCE(O.MAJORARI, 0) <> 0 AND O.REST > 0 " +
        depasit + " AND S.CODSUBUNIT = I.SUBUNITATEA";
    // Days run from the last surcharge invoice, so a period already billed is not counted twice;
    // MAX gives null when there is none, and the term is used.
    const String dela = "COALESCE(DATA_LAST_FACTMAJ, TERMEN)";
    // PostgreSQL takes the days of an interval; a date difference there is already a whole number
    const String zile = pg ? "EXTRACT (DAY FROM (" + D + "::timestamp - " + dela + "::timestamp))" : D + " - " + dela;
    // A rate of 0.1 percent a day over 30 days on a rest of 1000 gives 30.00. Grace is not looked
    // at here; rows within it are dropped through ZILE.
    const String valoare = "ROUND((MAJORARI / 100) * (" + D + " - " + dela + SQL_Cast_AsDate() + ") * REST, 2)";
    // Once grace is exceeded all the days count, not just those beyond it: 11 days late with 10 of
    // grace gives ZILE 11, while 7 days since the last surcharge invoice gives 0. The amount is
    // selected twice so that VALMAJORARIINI can keep the starting value beside VALMAJORARI.
    const String exterior = "SELECT OBL_LA_DATA.*, CASE WHEN " + zile + " > GRATIE THEN " + zile +
                            " ELSE 0 END AS ZILE, " + valoare + " AS VALMAJORARI, " + valoare +
                            " AS VALMAJORARIINI FROM (" + interior + ") OBL_LA_DATA";
    // ZILE > 0 is the whole filter, since the text after the dashes is an SQL comment; a condition
    // appended on that same line would be ignored too.
    return "SELECT * FROM (" + exterior + ") A_PG   WHERE    ZILE > 0 --VALMAJORARI > 0";
}

TEMajorari::TEMajorari(TComponent *AOwner, int32_t aCodPart, int32_t aCodMoneda, TDateTime aDataRef)
    : TQlvDBEditForm(AOwner), CodPart(aCodPart), CodMoneda(aCodMoneda)
{
    // Formatting by day drops any time part, and the explicit mask keeps the text independent of
    // the session's date format.
    sDataRef = "TO_DATE('" + FormatDateTime("dd.mm.yyyy", aDataRef) + "', 'DD.MM.YYYY')";
    SetName("EMajorari");
    SetCaption("Obligatii de plata cu terme depasit pentru clientul : ");
    SetBounds(80, 80, 900, 420);
    auto *jos = new TPanel(this);
    jos->SetName("PJos");
    jos->SetParent(this);
    jos->SetAlign(alBottom);
    jos->SetHeight(44);
    jos->SetCaption(String());
    BOK = new TQlvGlassButton(this);
    BOK->SetName("BOK");
    BOK->SetParent(jos);
    BOK->SetCaption("O&K");
    BOK->SetBounds(640, 6, 110, 32);
    BOK->SetModalResult(mrOk);
    BRenunt = new TQlvGlassButton(this);
    BRenunt->SetName("BRenunt");
    BRenunt->SetParent(jos);
    BRenunt->SetCaption("&Renunt");
    BRenunt->SetBounds(760, 6, 110, 32);
    BRenunt->SetModalResult(mrCancel);
    Ds = new TDataSource(this);
    Ds->SetName("Ds");
    GLista = new TQlvDBGrid(this);
    GLista->SetName("GLista");
    GLista->SetParent(this);
    GLista->SetAlign(alClient);
    struct TCol
    {
        const char *Camp, *Titlu;
        int Latime;
    };
    static const TCol coloane[] = {
        {"PrefixDoc", "Doc", 40},           {"NrDoc", "Numar", 60},
        {"DataDoc", "Data", 72},            {"ValDoc", "Valoare", 72},
        {"Termen", "Termen", 72},           {"Rest", "Rest de plata", 80},
        {"Majorari", "Maj %/zi", 56},       {"Zile", "Zile intarziere", 60},
        {"ValMajorari", "val.majorari", 72}, {"Preluat", "  Preluat", 72},
        {"MajAnterioare", "Maj.anterioare", 80}, {"Locatie", "Locatie", 80},
        {"DEN_SUBUNIT", "Subunitatea", 90},
    };
    for (const TCol &c : coloane)
    {
        auto *col = static_cast<TQlvDBColumn *>(GLista->Columns()->Add());
        col->SetFieldName(c.Camp);
        col->Title()->SetCaption(c.Titlu);
        col->SetWidth(c.Latime);
        // The comparison is case-sensitive, so it relies on the spelling "Preluat" used in the
        // table above.
        col->SetReadOnly(String(c.Camp) != "Preluat");
    }
    GLista->SetDataSource(Ds);
    GLista->OnTitleClick = [this](TColumn *c) { GListaTitleClick(c); };
    GLista->OnDblClick = [this](TObject *) { GListaDblClick(); };

    // on creation: the list, open, and the take-over object without a grid
    const TAnLuna l = fg_AnLuna_Lucru(Qlv32_MainSQLConnection);
    // A missing or non-numeric setting becomes 0, meaning no general grace days here and the
    // invoice's own term for MajTermLivr below.
    const int32_t z = StrToIntDef(Trim(GetValConstanta("ZileGratie", l.An, l.Luna, Qlv32_MainSQLConnection)), 0);
    const int32_t livr = StrToIntDef(Trim(GetValConstanta("MajTermLivr", l.An, l.Luna, Qlv32_MainSQLConnection)), 0);
    Majorari = new TQlvDBSQLTable(nullptr);
    Majorari->SetConnection(Qlv32_MainSQLConnection);
    Majorari->SetSQLText(SqlMajorari(CodPart, CodMoneda, sDataRef, z, livr));
    try
    {
        Majorari->Open();
    }
    catch (...)
    {
        // The table has no owner, and a destructor does not run for an object whose constructor
        // throws, so it must be freed here.
        delete Majorari;
        Majorari = nullptr;
        throw;
    }
    Ds->SetDataSet(Majorari);
    Ds->OnDataChange = [this](TObject *s, TField *f) { DsDataChange(s, f); };
    PrelObj = std::make_unique<TPrelCantObj>(false, nullptr);
}

TEMajorari::~TEMajorari()
{
    if (Ds)
    {
        // The handler and the dataset are detached first, so that freeing the table cannot call
        // back into a half-destroyed form. PrelObj goes before the table it points to.
        Ds->OnDataChange = nullptr;
        Ds->SetDataSet(nullptr);
    }
    PrelObj.reset();
    delete Majorari;
    Majorari = nullptr;
}

void TEMajorari::DoShow()
{
    TQlvDBEditForm::DoShow();
    // The positions come from the open dataset, so changing the order of the query's columns needs
    // no change here.
    PrelObj->PrelTable = Majorari;
    PrelObj->fld_Initial = Majorari->FieldByName("VALMAJORARIINI")->Index();
    PrelObj->fld_Preluat = Majorari->FieldByName("PRELUAT")->Index();
    PrelObj->fld_Ramas = Majorari->FieldByName("VALMAJORARI")->Index();
    SetCaption("Obligatii de plata cu terme depasit pentru clientul : " +
               GetDenumire(CodPart, "CodPart", "Den_Part", "NPART"));
}

void TEMajorari::GListaTitleClick(TColumn *Column)
{
    if (!Column || !Majorari->Active())
        return;
    // The grid's field names are in mixed case, hence the upper-casing before comparing.
    const String camp = UpperCase(Column->FieldName());
    if (camp == "VALMAJORARI" || camp == "MAJANTERIOARE")
        PrelObj->SelectAll(tTopBottom);
    else if (camp == "PRELUAT")
        PrelObj->UnSelectAll(tTopBottom);
}

void TEMajorari::GListaDblClick()
{
    if (!Majorari->Active() || Majorari->IsEmpty())
        return;
    if (TField *f = GLista->SelectedField())
        PrelObj->SelectValColoana(f->Index(), TPrelCantObj::TotRamas);
}

void TEMajorari::DsDataChange(TObject *Sender, TField *Field)
{
    // Field is null when the whole record changes, as on scrolling, so only an edit of PRELUAT
    // itself passes. The PrelObj checks cover notifications that come before it is created or
    // given its table.
    if (Field && UpperCase(Field->FieldName()) == "PRELUAT" && PrelObj && PrelObj->PrelTable)
        PrelObj->PreluatChanged(Sender);
}
