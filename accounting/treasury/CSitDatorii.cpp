// The debts situation of a partner at a date, its window and its printout.
#include "accounting/treasury/CSitDatorii.h"

#include "accounting/treasury/PGViews.h"
#include "lists/ListUtils.h"
#include "lists/QlvDocLst.h"
#include "nomenclatures/NPartDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"

#include <map>

// Works out what a partner owes or is owed at a reference date, shows it in a modal window and
// prints it as list 455. GetDatoriiPartener creates the window, whose constructor already runs the
// queries and totals, so callers get the figures without showing it. QlvTitleFormCreate drives the
// loading: obligations first, then cheque corrections, totals, orders and delivery notes, and last
// the commercial balance. Showing the window adds the overdue intervals and the receipts. Printing
// copies the loaded views into a temporary table read by a server package. This pointer holds the
// window just for the length of one GetDatoriiPartener call.
TESitutiiDatorii *ESitutiiDatorii = nullptr;

namespace
{
// Width in days of one overdue interval. MaximZile is the start of the last, open one and must
// stay a multiple of this, so that the closed intervals end exactly there.
const int Interval = 30;
const int MaximZile = 180;

// Without the constants object the settings read as 0, so options tested against 1, 2 or 3 count
// as off.
int64_t KI(const String &Simbol) { return KConst ? KConst->AsInteger(Simbol) : 0; }
double KF(const String &Simbol) { return KConst ? KConst->AsFloat(Simbol) : 0; }

TQlvSQLConnection *Main() { return NVLConnection(Qlv32_MainSQLConnection); }

// Shows a cursor for the length of a block, also when an exception leaves it. The end sets the
// default cursor, not the one found at the start.
struct TCursorGuard
{
    explicit TCursorGuard(TCursor c)
    {
        if (Screen)
            Screen->SetCursor(c);
    }
    ~TCursorGuard()
    {
        if (Screen)
            Screen->SetCursor(crDefault);
    }
};

// The query is prepared but not opened. With a null owner the caller has to delete it, as the
// window's destructor does for its views.
TQlvDBSQLTable *Interogare(TComponent *Owner, const String &Sql)
{
    auto *q = new TQlvDBSQLTable(Owner);
    q->SetConnection(Main());
    q->SetSQLText(Sql);
    return q;
}

TPanel *Panou(TComponent *Owner, TWinControl *Parent, const char *Name, TAlign Align, int Size)
{
    auto *p = new TPanel(Owner);
    p->SetName(Name);
    p->SetParent(Parent);
    p->SetAlign(Align);
    // A panel that fills its parent gets its size from the alignment, so Size is ignored for
    // alClient.
    if (Align != alClient)
        p->SetHeight(Size);
    // Cleared after the name is set, because a VCL panel otherwise shows its name as caption.
    p->SetCaption(String());
    return p;
}

TQlvGlassButton *Buton(TComponent *Owner, TWinControl *Parent, const char *Name, const String &Caption, int L, int W)
{
    auto *b = new TQlvGlassButton(Owner);
    b->SetName(Name);
    b->SetParent(Parent);
    b->SetCaption(Caption);
    b->SetBounds(L, 4, W, 30);
    return b;
}

TQlvDBGrid *Grila(TComponent *Owner, TWinControl *Parent, const char *Name, TDataSource *DS, TAlign Align)
{
    auto *g = new TQlvDBGrid(Owner);
    g->SetName(Name);
    g->SetParent(Parent);
    g->SetAlign(Align);
    g->SetDataSource(DS);
    g->SetReadOnly(true);
    return g;
}

void Coloana(TQlvDBGrid *g, const String &Camp, const String &Titlu = String(), int Latime = 0)
{
    AdaugaColoana(g, Camp, Titlu.isEmpty() ? Camp : Titlu, Latime);
}

TLabel *Eticheta(TComponent *Owner, TWinControl *Parent, const char *Name, const String &Caption, int L, int T)
{
    auto *l = new TLabel(Owner);
    l->SetName(Name);
    l->SetParent(Parent);
    l->SetCaption(Caption);
    l->SetBounds(L, T, 150, 16);
    return l;
}

// The one sum a query answers; no row or no value reads as 0.
double SumaSql(const String &Sql)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Main());
    q.SetSQLText(Sql);
    q.Open();
    return q.IsEmpty() || q.Fields(0)->IsNull() ? 0 : q.Fields(0)->AsFloat();
}

String Lei(double v) { return FormatFloat("#,##0.00", v) + " lei"; }

// The reference date as day.month.year.
String ZiLunaAn(TDateTime d) { return FormatDateTime("dd.mm.yyyy", d); }

// One branch of the obligations' union: the view's columns, the days past due and the rest and value in lei with
// the side's sign.
String Ramura(const String &Vedere, const String &Alias, bool CuZile, int Semn, const String &DataRef)
{
    // A missing or zero rate counts as 1, so amounts in lei pass unchanged. A rest of 100 at 4.90
    // with Semn -1 gives a RESTREAL of -490.
    const String curs = "(CASE WHEN COALESCE(" + Alias + ".CURS, 0) = 0 THEN 1 ELSE " + Alias + ".CURS END)";
    const String semn = Semn < 0 ? "-" : "";
    // Branches without a due date, the advances, get 0 days and so are not overdue in
    // SqlObligatii.
    String zile = "0";
    if (CuZile)
        zile = Quelvar_POSTGRES ? "(" + DataRef + " - CAST(" + Alias + ".TERMEN AS DATE))"
                                : "TRUNC(" + DataRef + " - " + Alias + ".TERMEN)";
    return "SELECT " + Alias + ".*, " + zile + " AS ZILE, " + semn + "(" + Alias + ".REST * " + curs +
           ") AS RESTREAL, " + semn + "(" + Alias + ".VALOARE * " + curs + ") AS VALREAL FROM " + Vedere + " " +
           Alias;
}
} // namespace

// The output parameters are written just at the end, so after either error message they keep the
// caller's values. aZileDep works both ways: on entry it is the number of days accepted for the
// partner, on return the longest delay found.
void GetDatoriiPartener(TTipDatorie aTipDatorie, int64_t aCodPart, int32_t aMoneda, TDateTime aDataReferinta,
                        double &aSoldPart, double &aSoldComercialPart, int32_t &aDepasireTermen,
                        int32_t &aFacturiCuSold, int32_t &aZileDep, bool DoShowForm, int64_t aCodLocatie,
                        bool aDoarObligTipDatorie, int32_t aLimitaCredCMD, bool &aForceBlocareDepasireTermen,
                        int32_t aTipDoc, bool aForceTipDoc)
{
    if (double(aDataReferinta) == 0)
    {
        MultiLangMsgDlg("Introdu data document !!", String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    if (aCodPart == 0)
    {
        MultiLangMsgDlg("Nu ai selectat partenerul ...", String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    // Deletes the window on every way out, including an exception from ShowModal. The global
    // pointer is cleared before the delete, so nothing reached during destruction sees a window
    // half gone.
    struct Curata
    {
        ~Curata()
        {
            TESitutiiDatorii *f = ESitutiiDatorii;
            ESitutiiDatorii = nullptr;
            delete f;
        }
    } curata;
    ESitutiiDatorii = new TESitutiiDatorii(Application, aTipDatorie, aCodPart, aMoneda, aDataReferinta, aCodLocatie,
                                           aDoarObligTipDatorie, aLimitaCredCMD, aZileDep, aTipDoc, aForceTipDoc);
    // The figures are ready before this point, so skipping the window does not change the results
    // below.
    if (DoShowForm)
        ESitutiiDatorii->ShowModal();
    aSoldPart = ESitutiiDatorii->SoldPart;
    aSoldComercialPart = ESitutiiDatorii->SoldComercial;
    aDepasireTermen = ESitutiiDatorii->DepasireTermen;
    aFacturiCuSold = ESitutiiDatorii->FacturiCuSold;
    aZileDep = ESitutiiDatorii->ZileDepasire;
    aForceBlocareDepasireTermen = ESitutiiDatorii->ForceBlocareDepasireTermen;
}

// Builds the controls and then loads the data, in that order, because the loading writes captions
// and shows labels. An exception during loading is reported and swallowed, so the caller still
// gets a window, holding the values reached until then.
TESitutiiDatorii::TESitutiiDatorii(TComponent *aOwner, TTipDatorie aTipDatorie, int64_t aCodPart, int32_t aMoneda,
                                   TDateTime aDataReferinta, int64_t aCodLocatie, bool DoarObligTipDatorie,
                                   int32_t aLimitaCredCMD, int32_t aZileNAgenda1, int32_t aTipDoc, bool aForceTipDoc)
    : TQlvDBEditForm(aOwner), TipDatorie(aTipDatorie), TipDoc(aTipDoc), Moneda(aMoneda), CodPart(aCodPart),
      CodLocatie(aCodLocatie), DataReferinta(aDataReferinta), LimitaCredCMD(aLimitaCredCMD),
      ZileNAgenda1(aZileNAgenda1), ForceTipDoc(aForceTipDoc), DoarOblTipdatorie(DoarObligTipDatorie)
{
    SetName("ESitutiiDatorii");
    CreateTitleBar();
    SetCaption("Situatia datoriilor");
    SetClientSize(1011, 448);
    SetPosition(poMainFormCenter);
    SetBorderWidth(5);
    SetKeyPreview(true);

    PTop = Panou(this, this, "PTop", alTop, 40);
    bClose = Buton(this, PTop, "bClose", "I&esire", 4, 100);
    bClose->SetModalResult(mrOk);
    bClose->SetCancel(true);
    bParteneri = Buton(this, PTop, "bParteneri", String(), 108, 40);
    bParteneri->SetHint("PARTENERI");
    bPrint = Buton(this, PTop, "bPrint", "&Listare", 152, 110);
    bPrint->OnClick = [this](TObject *s) { bPrintClick(s); };
    LInfo = Eticheta(this, PTop, "LInfo", String(), 280, 12);

    dsObligPIF = new TDataSource(this);
    dsCECuri = new TDataSource(this);
    dsComenzi = new TDataSource(this);
    DsIncasari = new TDataSource(this);
    dsIntervale = new TDataSource(this);

    PBottom = Panou(this, this, "PBottom", alBottom, 150);
    gInt = Grila(this, PBottom, "gInt", dsIntervale, alLeft);
    gInt->SetWidth(330);
    Coloana(gInt, "Text", "Interval", 180);
    Coloana(gInt, "Valoare", "Valoare (lei)", 120);
    const int x = 350, v = 500;
    LSold = Eticheta(this, PBottom, "LSold", "Sold partener", x, 8);
    FSold = Eticheta(this, PBottom, "FSold", "0.0", v, 8);
    LCEC = Eticheta(this, PBottom, "LCEC", "CECuri neincasate", x, 28);
    FCEC = Eticheta(this, PBottom, "FCEC", "0.0", v, 28);
    LSoldComercial = Eticheta(this, PBottom, "LSoldComercial", "Sold comercial", x, 48);
    FSoldComercial = Eticheta(this, PBottom, "FSoldComercial", "0.0", v, 48);
    LComenzi = Eticheta(this, PBottom, "LComenzi", "Comenzi nefacturate", x, 68);
    FComenzi = Eticheta(this, PBottom, "FComenzi", "0.0", v, 68);
    LAvize = Eticheta(this, PBottom, "LAvize", "Avize  nefacturate", x, 88);
    FAvize = Eticheta(this, PBottom, "FAvize", "0.0", v, 88);
    LCredit = Eticheta(this, PBottom, "LCredit", "Credit", x, 108);
    FCredit = Eticheta(this, PBottom, "FCredit", "0.0", v, 108);
    // Hidden until QlvTitleFormCreate finds them relevant: orders and delivery notes by their
    // settings, the credit when it is not zero.
    for (TLabel *l : {LComenzi, FComenzi, LAvize, FAvize, LCredit, FCredit})
        l->SetVisible(false);

    PC = new TPageControl(this);
    PC->SetName("PC");
    PC->SetParent(this);
    PC->SetAlign(alClient);
    const auto pagina = [this](const char *Name, const char *Caption)
    {
        auto *t = new TTabSheet(this);
        t->SetName(Name);
        t->SetPageControl(PC);
        t->SetCaption(Caption);
        return t;
    };
    TDocumente = pagina("TDocumente", "Documente");
    TCec = pagina("TCec", "Cecuri neincasate");
    TComenzi = pagina("TComenzi", "Comenzi nefacturate");
    TIncasari = pagina("TIncasari", "Incasari");
    PC->SetActivePageIndex(0);
    PC->OnChange = [this](TObject *) { PCChange(); };

    GFilter = new TStringGrid(this);
    GFilter->SetName("GFilter");
    GFilter->SetParent(TDocumente);
    GFilter->SetAlign(alTop);
    GFilter->SetHeight(24);
    GridOblig = Grila(this, TDocumente, "GridOblig", dsObligPIF, alClient);
    Coloana(GridOblig, "Doc", String(), 42);
    Coloana(GridOblig, "NrDoc", "Nr. Doc.");
    Coloana(GridOblig, "DataDoc", "Data");
    Coloana(GridOblig, "ValReal", "Valoare");
    Coloana(GridOblig, "RESTREAL", "Rest");
    Coloana(GridOblig, "Termen");
    Coloana(GridOblig, "ZileScadente", "Zile");
    Coloana(GridOblig, "SimbolCont", "Cont");
    Coloana(GridOblig, "Den_Subunit", "Subunitatea");
    Coloana(GridOblig, "Sediu");
    Coloana(GridOblig, "CecNeincasat", "Cec neinc.");
    Coloana(GridOblig, "Obs");
    Coloana(GridOblig, "Agent");
    GridOblig->OnDblClick = [this](TObject *) { GridObligDblClick(); };
    GCec = Grila(this, TCec, "GCec", dsCECuri, alClient);
    Coloana(GCec, "Doc");
    Coloana(GCec, "NRDOC", "Numar");
    Coloana(GCec, "DATADOC", "Data");
    Coloana(GCec, "VALDOC", "Valoare");
    Coloana(GCec, "TERMEN", "Data decontarii");
    Coloana(GCec, "Obs", "Observatii");
    GComenzi = Grila(this, TComenzi, "GComenzi", dsComenzi, alClient);
    Coloana(GComenzi, "NRDOC", "Numar");
    Coloana(GComenzi, "DATADOC", "Data");
    Coloana(GComenzi, "Valoare");
    Coloana(GComenzi, "Rest");
    Coloana(GComenzi, "Obs", "Observatii");
    GIncasari = Grila(this, TIncasari, "GIncasari", DsIncasari, alClient);
    Coloana(GIncasari, "TipDoc", "Tip document");
    Coloana(GIncasari, "Doc", "Prefix");
    Coloana(GIncasari, "NRDOC", "Numar");
    Coloana(GIncasari, "DATADOC", "Data");
    Coloana(GIncasari, "Valoare");
    Coloana(GIncasari, "Zile", "Zile");

    // The views have no owner, so the destructor deletes them. They stay empty here; the SQL text
    // is set later, when the partner and the options are known.
    ViewObligPIF = Interogare(nullptr, String());
    ViewObligPIF->SetCachedUpdates(true); // observations, agents and cheque marks stay in the loaded rows
    ViewCECuri = Interogare(nullptr, String());
    ViewComenzi = Interogare(nullptr, String());
    dsObligPIF->SetDataSet(ViewObligPIF);
    dsCECuri->SetDataSet(ViewCECuri);
    dsComenzi->SetDataSet(ViewComenzi);
    ManIntervale = new TMemTable(nullptr);
    dsIntervale->SetDataSet(ManIntervale);
    try
    {
        QlvTitleFormCreate();
    }
    catch (const Exception &e)
    {
        // the window is still made with the figures reached so far
        qlvdata::ShowMessage(e.Message(), "Eroare", qlvdata::TMsgDlgKind::Error);
    }
}

TESitutiiDatorii::~TESitutiiDatorii()
{
    // The data sources belong to the window and outlive this body, so they are detached before the
    // datasets they point at are deleted. ViewIncasari may still be null, which delete accepts.
    for (TDataSource *d : {dsObligPIF, dsCECuri, dsComenzi, DsIncasari, dsIntervale})
        if (d)
            d->SetDataSet(nullptr);
    delete ViewObligPIF;
    delete ViewCECuri;
    delete ViewComenzi;
    delete ViewIncasari;
    delete ManIntervale;
}

// The date goes into the SQL text with its own format mask, so the session's date format has no
// effect on it.
String TESitutiiDatorii::DataRef() const { return "TO_DATE('" + ZiLunaAn(DataReferinta) + "', 'DD.MM.YYYY')"; }

// The smallest rest that counts as unpaid. A setting that is missing, zero or negative gives 0.01,
// so a rest of 0.005 left by rounding does not make an invoice open.
double TESitutiiDatorii::Marja() const
{
    const double m = KF("MarjaSoldFactura");
    return m > 0 ? m : 0.01;
}

String TESitutiiDatorii::SqlObligatii() const
{
    const String dataRef = "to_date('" + ZiLunaAn(DataReferinta) + "', 'dd.mm.YYYY')";
    // The supplier branches are left out for a client either when the caller asks for this side
    // alone or when document type 19 is forced.
    const bool faraFurnizor =
        TipDatorie == tdClient && (DoarOblTipdatorie || (ForceTipDoc && TipDoc == 19));
    struct R
    {
        String Vedere;
        const char *Alias;
        bool Zile;
        int Semn;
        bool Furnizor;
    };
    // The signs follow the partner as a client: what a client owes is positive, what is owed to a
    // supplier negative, and red invoices and advances go the other way. The sum of RESTREAL is
    // then the net position: 1000 owed by the client and 300 owed to it as supplier give 700. The
    // signs do not change with TipDatorie.
    const R ramuri[] = {
        {PGViews::V_OBLIG_FURN(), "FURN", true, -1, true},
        {PGViews::V_INTRARI_ROSU_FURN(), "ROSUFURN", true, 1, true},
        {PGViews::V_AVANS_FURN_TREZOR(), "AVANSFURN", false, 1, true},
        {PGViews::V_AVANS_FURN_FACTURABILE(), "AVANSFURNFACT", false, 1, true},
        {PGViews::V_OBLIG_CLIENT(), "CLIENT", true, 1, false},
        {PGViews::V_IESIRI_ROSU_CLIENT(), "ROSUCLIENT", true, -1, false},
        {PGViews::V_AVANS_CLIENT_TREZOR(), "AVANSCLIENT", false, -1, false},
        {PGViews::V_AVANS_CLIENT_FACTURABILE(), "AVANSCLIENTIFACT", false, -1, false},
    };
    String uniune;
    for (const R &r : ramuri)
    {
        if (r.Furnizor && faraFurnizor)
            continue;
        uniune += (uniune.isEmpty() ? "" : "\nUNION ALL\n") + Ramura(r.Vedere, r.Alias, r.Zile, r.Semn, dataRef);
    }
    // ZILESCADENTE is null for a row not past its term, which the intervals later read as not yet
    // due. CECNEINCASAT, OBS and AGENT are placeholders filled in the loaded rows; the padding
    // gives the two texts their width. Rows with a rest of exactly zero stay in, because
    // RecalculRestReal may give them an amount again.
    String s = "SELECT OBLIG.*, NSUB.DEN_SUBUNIT AS DEN_SUBUNIT_1, (CASE WHEN OBLIG.ZILE > 0 THEN OBLIG.ZILE ELSE "
               "NULL END) AS ZILESCADENTE,\n0 AS CECNEINCASAT, RPAD(' ', 50)" +
               SQL_Cast_AsVarchar() + " AS OBS, RPAD(' ', 80)" + SQL_Cast_AsVarchar() + " AS AGENT\nFROM (" + uniune +
               ") OBLIG, <OWNER>.NSUBUNIT NSUB WHERE (ABS(REST) = 0.00 /* pentru analiza CEC neincasat */ OR "
               "ABS(REST) > 0.0001) AND NSUB.CODSUBUNIT = OBLIG.SUBUNITATEA";
    const int64_t sub = Main()->VS.g_Subunitate;
    // The rows are narrowed to the current subunit just for codes from 2 up, and not at all when
    // LimitaCreditSub is 2.
    if (KI("LimitaCreditSub") != 2 && sub >= 2)
        s += " AND SUBUNITATEA= " + IntToStr(sub);
    // Rows without a location are kept beside those of the chosen one.
    if (CodLocatie > 0)
        s += " AND (CodLocatie = " + IntToStr(CodLocatie) + " OR COALESCE(CodLocatie, 0) = 0)";
    // With this setting a client's balance holds just what was due before the reference date, plus
    // the rows without a term.
    if (TipDatorie == tdClient && KI("LimitaCredSold") == 3)
        s += " AND (TERMEN < " + DataRef() + " OR TERMEN IS NULL ) ";
    return s + " ORDER BY TERMEN ";
}

// Loads the data and works out the figures in a fixed order: the totals need the cheque
// corrections, the commercial balance needs the totals, and SoldPart gets its final meaning near
// the end.
void TESitutiiDatorii::QlvTitleFormCreate()
{
    // The obligations query adds no partner condition of its own, so the current partner and
    // currency are set before its text is built and opened.
    SetPartenerCurent(CodPart);
    SetMonedaCurenta(-1);
    ViewObligPIF->SetSQLText(SqlObligatii());
    TQlvDBSQLTable cecuri(nullptr);
    cecuri.SetConnection(Main());
    {
        TCursorGuard cursor(crHourGlass);
        // The cheques are read and their obligation codes passed to SetCoduriFiltru before the
        // obligations open. SetInfoSuplim later calls the same function with the codes of the
        // loaded obligations.
        InitCecuriNeincasate(cecuri);
        CurataTabla("TMP_MANEVRA");
        if (!cecuri.IsEmpty())
            SetCoduriFiltru(&cecuri, "CODOBLIGPIF", tfAll, true);
        ViewObligPIF->Open();
        if (!ViewObligPIF->IsEmpty())
            SetInfoSuplim();
        // With this setting an invoice covered by an uncashed cheque counts as still owed. The
        // correction has to precede Totaluri, which sums the changed RESTREAL.
        if (KI("SoldFaraCECNeinc") == 1 && !cecuri.IsEmpty())
            RecalculRestReal(cecuri);
        if (!cecuri.IsEmpty())
            MarkeazaObligcuCECNeincasat(cecuri);
    }
    if (TField *f = ViewObligPIF->FindField("VALREAL"))
        f->SetDisplayFormat("#,##0.00");
    if (TField *f = ViewObligPIF->FindField("RESTREAL"))
        f->SetDisplayFormat("#,##0.00");
    Totaluri();

    // uncashed cheques
    ViewCECuri->SetSQLText(
        "SELECT DISTINCT T1.CODTREZOR1, T1.DOC, T1.NRDOC, T1.DATADOC, T1.VALDOC, OCEC.TERMEN, T1.OBS\n"
        "FROM <OWNER>.OBLIGPIF OCEC\n"
        "JOIN <OWNER>.GENERAL GCEC ON GCEC.CODGENERAL = OCEC.CODGENERAL AND GCEC.TIPDOC = 31\n"
        "JOIN <OWNER>.TREZOR1 T1 ON GCEC.CODDOC = T1.CODTREZOR1\n"
        "WHERE OCEC.CODPART = " + IntToStr(CodPart) + " AND OCEC.semnificatie = 600 AND OCEC.rest > 0.001\n"
        "UNION ALL\n"
        "SELECT DISTINCT 0 AS CODTREZOR1, DOC, NRDOC, DATADOC, REST AS VALDOC, TERMEN, NULL AS OBS\nFROM " +
        PGViews::V_SERTARCEC_CLIENT());
    ViewCECuri->Open();
    // Totaluri has just set this to zero; the sum is taken over the rows shown on the cheque page.
    TotalCecuri = 0;
    for (ViewCECuri->First(); !ViewCECuri->Eof(); ViewCECuri->Next())
        TotalCecuri += ViewCECuri->FieldByName("VALDOC")->AsFloat();
    // Just the text is set. The orders are opened when their page is first chosen or when the list
    // is printed.
    ViewComenzi->SetSQLText(Sql_Comenzi_Nefacturate());

    SOldComenziClient = 0;
    SoldAvizeClient = 0;
    if (LimitaCredCMD == 1)
    {
        LComenzi->SetVisible(true);
        FComenzi->SetVisible(true);
        SOldComenziClient = ValComenziClient();
    }
    if (KI("LimitaCredAviz") == 1)
    {
        LAvize->SetVisible(true);
        FAvize->SetVisible(true);
        SoldAvizeClient = ValAvizeClient();
    }
    // The cheques are shown as an amount just when they were added back to the balance; otherwise
    // the label reads zero, though the page still lists them.
    if (KI("SoldFaraCECNeinc") != 1)
        TotalCecuri = 0;
    // Taken before SoldPart is replaced below. When a client is asked for alone, the amounts
    // gathered in SoldAvansFurn are removed from its balance.
    SoldPartCurat = SoldPart;
    if (TipDatorie == tdClient && DoarOblTipdatorie)
        SoldPartCurat -= SoldAvansFurn;
    // For a balance of 1000, orders of 200, delivery notes of 100 and guarantees of 50 this gives
    // 1250.
    SoldComercial = SoldPartCurat + SOldComenziClient + SoldAvizeClient - SoldGarantii;
    {
        const TAnLuna l = fg_AnLuna_Lucru(Main());
        TQlvDBSQLTable np(nullptr);
        np.SetConnection(Main());
        // The credit is read from the partner's record for the working month, in the column of the
        // requested side. No record means 0, and the label stays hidden.
        Credit = GetRecordNPart1(CodPart, l.An, l.Luna, &np)
                     ? np.FieldByName(TipDatorie == tdClient ? "CREDITCLIENT" : "CREDITFURN")->AsFloat()
                     : 0.0;
    }
    FSold->SetCaption(Lei(SoldPartCurat));
    FCEC->SetCaption(Lei(TotalCecuri));
    FSoldComercial->SetCaption(Lei(SoldComercial));
    if (Credit != 0)
    {
        LCredit->SetVisible(true);
        FCredit->SetVisible(true);
        FCredit->SetCaption(Lei(Credit));
    }
    if (LComenzi->Visible())
        FComenzi->SetCaption(Lei(SOldComenziClient));
    if (LAvize->Visible())
        FAvize->SetCaption(Lei(SoldAvizeClient));
    // SoldPart is what GetDatoriiPartener returns as the balance, so this setting decides whether
    // callers see the commercial balance there. SoldPartCurat keeps the plain one for the label.
    SoldPart = KI("LimitaCredSold") == 2 ? SoldComercial : SoldPartCurat;
    CreazaManIntervale();
    ManIntervale->Last();
}

// Finds the invoices that uncashed cheques have settled. It starts from the partner's open cheque
// obligations, goes to the other general records of the same treasury document, and follows their
// settlement links to the obligations paid. The amounts are summed per obligation, so an invoice
// paid by two cheques of 100 and 50 comes back once with 150.
void TESitutiiDatorii::InitCecuriNeincasate(TQlvDBSQLTable &Cecuri)
{
    Cecuri.SetSQLText("SELECT CODOBLIGPIF, SUM(VALOARE) AS VALOARE FROM (\n"
                      "SELECT OSTINS.CodObligPIF, S.VALOARE\n"
                      "FROM <OWNER>.OBLIGPIF OCEC\n"
                      "JOIN <OWNER>.GENERAL GCEC ON GCEC.CODGENERAL = OCEC.CODGENERAL AND GCEC.TIPDOC = 31\n"
                      "JOIN <OWNER>.GENERAL GS ON GS.CODDOC = GCEC.CODDOC AND GS.TIPDOC = 31 AND "
                      "GS.CODGENERAL <> GCEC.CODGENERAL\n"
                      "JOIN <OWNER>.OBLIGPIF OS ON OS.CODGENERAL = GS.CODGENERAL\n"
                      "JOIN <OWNER>.STINGERE S ON S.CODSTINGATORPIF = OS.CODOBLIGPIF\n"
                      "JOIN <OWNER>.OBLIGPIF OSTINS ON OSTINS.CODOBLIGPIF = S.CODSTINSPIF\n"
                      "WHERE OCEC.CODPART = " +
                      IntToStr(CodPart) + " AND OCEC.semnificatie = 600 AND OCEC.rest > 0.0001) A_PG\n"
                                          "GROUP BY CODOBLIGPIF");
    Cecuri.Open();
}

// Adds the cheque amounts back to the rest of the invoices they settled: a rest of 0 with a cheque
// of 600 becomes 600. The change stays in the loaded rows, since the view works with cached
// updates.
void TESitutiiDatorii::RecalculRestReal(TQlvDBSQLTable &Cecuri)
{
    std::map<int64_t, double> v;
    // The query groups by obligation, so a code comes once and the assignment overwrites nothing.
    for (Cecuri.First(); !Cecuri.Eof(); Cecuri.Next())
        v[Cecuri.FieldByName("CODOBLIGPIF")->AsLargeInt()] = Cecuri.FieldByName("VALOARE")->AsFloat();
    for (ViewObligPIF->Last(); !ViewObligPIF->Bof(); ViewObligPIF->Prior())
    {
        const auto it = v.find(ViewObligPIF->FieldByName("CODOBLIGPIF")->AsLargeInt());
        if (it == v.end())
            continue;
        ViewObligPIF->Edit();
        TField *r = ViewObligPIF->FieldByName("RESTREAL");
        r->SetAsFloat(r->AsFloat() + it->second);
        ViewObligPIF->Post();
    }
}

// Writes 1 or 0 into every loaded row, so the mark also says plainly which invoices have no
// pending cheque. The map serves as a set; just the presence of a code matters.
void TESitutiiDatorii::MarkeazaObligcuCECNeincasat(TQlvDBSQLTable &Cecuri)
{
    std::map<int64_t, bool> v;
    for (Cecuri.First(); !Cecuri.Eof(); Cecuri.Next())
        v[Cecuri.FieldByName("CODOBLIGPIF")->AsLargeInt()] = true;
    for (ViewObligPIF->Last(); !ViewObligPIF->Bof(); ViewObligPIF->Prior())
    {
        ViewObligPIF->Edit();
        ViewObligPIF->FieldByName("CECNEINCASAT")
            ->SetAsInteger(v.count(ViewObligPIF->FieldByName("CODOBLIGPIF")->AsLargeInt()) ? 1 : 0);
        ViewObligPIF->Post();
    }
}

// Fills the observations and agents with a single query instead of one per row. It also finds
// ZileDepasire, and since it runs before RecalculRestReal, that delay is judged on the rest
// without the cheque amounts.
void TESitutiiDatorii::SetInfoSuplim()
{
    // The query below joins TMP_MANEVRA, so the codes of the loaded obligations have to be handed
    // over first.
    SetCoduriFiltru(ViewObligPIF, "CODOBLIGPIF", tfAll, false);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Main());
    const String c = SQL_Cast_AsVarchar();
    // An obligation comes from a purchase or a sales document; both are tried by outer join, and
    // the purchase one is preferred when it exists. An obligation found in neither still gives a
    // row, with empty texts.
    q.SetSQLText("SELECT O.CODOBLIGPIF,\n"
                 "  (CASE WHEN I.CODINTR IS NOT NULL THEN I.OBS ELSE E.OBS END)" + c + " AS OBS,\n"
                 "  (CASE WHEN I.CODINTR IS NOT NULL THEN (SELECT (NUME || ' ' || PRENUME) FROM <OWNER>.NPERS "
                 "WHERE CODPERS = COALESCE(I.AGENT, 0))\n"
                 "        ELSE (SELECT (NUME || ' ' || PRENUME) FROM <OWNER>.NPERS WHERE CODPERS = COALESCE(E.AGENT, 0)) "
                 "END)" + c + " AS AGENT\n"
                 "FROM <OWNER>.TMP_MANEVRA M\n"
                 "JOIN <OWNER>.OBLIGPIF O ON M.CODUNIC = O.CODOBLIGPIF\n"
                 "JOIN <OWNER>.GENERAL G ON G.CODGENERAL = O.CODGENERAL\n"
                 "LEFT JOIN <OWNER>.INTRARI I ON I.CODINTR = G.CODDOC AND I.TIPDOC = G.TIPDOC\n"
                 "LEFT JOIN <OWNER>.IESIRI E ON E.CODIES = G.CODDOC AND E.TIPDOC = G.TIPDOC");
    q.Open();
    std::map<int64_t, std::pair<String, String>> info;
    for (q.First(); !q.Eof(); q.Next())
        info[q.Fields(0)->AsLargeInt()] = {q.Fields(1)->AsString(), q.Fields(2)->AsString()};
    ZileDepasire = 0;
    const double marja = Marja();
    for (ViewObligPIF->First(); !ViewObligPIF->Eof(); ViewObligPIF->Next())
    {
        const auto it = info.find(ViewObligPIF->FieldByName("CODOBLIGPIF")->AsLargeInt());
        if (it != info.end())
        {
            ViewObligPIF->Edit();
            ViewObligPIF->FieldByName("OBS")->SetAsString(it->second.first);
            ViewObligPIF->FieldByName("AGENT")->SetAsString(it->second.second);
            ViewObligPIF->Post();
        }
        const int32_t zile = ViewObligPIF->FieldByName("ZILESCADENTE")->AsInteger();
        // Keeps the longest delay among rows whose rest exceeds the margin. Rows with a negative
        // RESTREAL, such as debts to a supplier, do not take part.
        if (ViewObligPIF->FieldByName("RESTREAL")->AsFloat() > marja && zile > ZileDepasire)
            ZileDepasire = zile;
    }
}

// Sums the loaded rows and counts the open and the overdue invoices. It expects RESTREAL to be
// corrected already.
void TESitutiiDatorii::Totaluri()
{
    FacturiCuSold = 0;
    SoldPart = 0;
    DepasireTermen = 0;
    ForceBlocareDepasireTermen = false;
    TotalCecuri = 0;
    // The payment-term block is on for values 1 and 3. For document type 18 a second setting
    // decides: 1 follows the general block, 3 turns it on regardless, and other values turn it
    // off.
    bool blocaj = KI("BlocajTermenPlata") == 1 || KI("BlocajTermenPlata") == 3;
    if (TipDoc == 18)
        blocaj = (blocaj && KI("BlocajTermenPlataCC") == 1) || KI("BlocajTermenPlataCC") == 3;
    int64_t accept = 0;
    // The days given by the caller take precedence when the balance is kept per location and they
    // are not zero; otherwise the general setting applies. A negative number of accepted days
    // switches the overdue count off.
    if (blocaj)
        accept = KI("SoldPeSediu") == 1 && ZileNAgenda1 != 0 ? ZileNAgenda1 : KI("ZileDepasireAccept");
    const int64_t gratie = KI("ZileGratieBlocaj");
    const double marja = Marja();
    for (ViewObligPIF->First(); !ViewObligPIF->Eof(); ViewObligPIF->Next())
    {
        const double rest = ViewObligPIF->FieldByName("RESTREAL")->AsFloat();
        const int64_t icont = ViewObligPIF->FieldByName("ICONT")->AsLargeInt();
        const int32_t zile = ViewObligPIF->FieldByName("ZILESCADENTE")->AsInteger();
        SoldPart += rest;
        // These rows also stay in SoldPart; their separate sum is taken out just from the
        // commercial balance.
        if (icont >= 19 && icont <= 24)
            SoldGarantii += rest;
        if (icont == 4)
            SoldAvansFurn += rest;
        // With 5 days accepted and a grace of 30, an invoice 3 days late is not counted, one 10
        // days late raises DepasireTermen, and one 40 days late also forces the block. A grace of
        // 0 means the block is not forced.
        if (blocaj && rest > marja && accept >= 0 && zile > accept)
        {
            ++DepasireTermen;
            if (gratie > 0 && zile > gratie)
                ForceBlocareDepasireTermen = true;
        }
        if (rest > marja)
            ++FacturiCuSold;
    }
}

// Builds the value of one line with discount and VAT, as an SQL expression for the callers to sum.
// It relies on their aliases: C, C1, O and PCF for orders, I1, O and PCF for delivery notes.
String TESitutiiDatorii::SqlValoareLinii(bool Comenzi) const
{
    const bool cereale = KI("ModulCereale") == 1;
    // With the cereals setting on, lines of a partner whose fiscal code starts with RO and whose
    // article has a CODD394 are valued without VAT. The COALESCE defaults turn missing data into
    // "does not apply", so such a line keeps its VAT.
    const String roFaraTva =
        "(UPPER(SUBSTR(COALESCE(PCF.CODFISCAL, ' '), 1, 2)) = 'RO' AND COALESCE(O.CODD394, '?') <> '?')";
    if (Comenzi)
    {
        const String tva =
            "(1 + COALESCE(" + SQL_GET("PKG_SELECTARTICOLE.GETPROCENTTVA", "O.CODARTICOL, C.AN, C.LUNA") + ", 0) / 100)";
        // Price times rate, accepted rest, discount and VAT: 10 * 1 * 5 with no discount and 19
        // percent VAT gives 59.5. A missing rate counts as 1 and a missing VAT percentage as 0.
        return "COALESCE(C.CURS, 1) * C1.PRETORIG * C1.RESTACCEPTAT * (CASE WHEN COALESCE(C1.PROCDISC, 0) = 0 THEN 1 "
               "ELSE COALESCE(C1.COEFDISCMAJ, 1) END) * " +
               (cereale ? "(CASE WHEN " + roFaraTva + " THEN 1 ELSE " + tva + " END)" : tva);
    }
    // A delivery note line carries its own VAT percentage, so no lookup by article and month is
    // needed; a zero or missing one leaves the value as it is.
    const String tva = "(CASE WHEN COALESCE(I1.TVA, 0) = 0 THEN 1 ELSE 1 + I1.TVA / 100 END)";
    return "I1.PU * I1.RESTFACT * (CASE WHEN COALESCE(I1.COEFDISCMAJ, 0) = 0 THEN 1 ELSE I1.COEFDISCMAJ END) * " +
           (cereale ? "(CASE WHEN " + roFaraTva + " THEN 1 ELSE " + tva + " END)" : tva);
}

// Sums the unfulfilled lines of orders that are confirmed, still open, not cancelled and dated up
// to the reference date. The outer joins keep a line whose fiscal code or article record is
// missing. Without matching lines the SUM is null, and SumaSql turns it into 0.
double TESitutiiDatorii::ValComenziClient()
{
    return SumaSql("SELECT SUM(" + SqlValoareLinii(true) +
                 ")\nFROM <OWNER>.COMANDA C\n"
                 "LEFT JOIN <OWNER>.NPARTCODFISC PCF ON PCF.CODPARTCODFISC = C.CODFISCAL\n"
                 "JOIN <OWNER>.COMANDA1 C1 ON C1.CODCOMANDA = C.CODCOMANDA\n"
                 "LEFT JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = C1.CODOBIECT\n"
                 "WHERE C.TIPDOC = 18 AND C.PARTENER = " + IntToStr(CodPart) +
                 " AND COALESCE(C.INCHISA, 0) = 0 AND COALESCE(C.OPERAT, 0)  = 1 AND COALESCE(C.ANULAT, 0) = 0"
                 " AND C.DATADOC <= " + DataRef() + " AND C1.RESTACCEPTAT   <> 0");
}

// The same sum for delivery notes, over what is left to invoice. Reversal lines and lines linked
// to goods held in custody are left out.
double TESitutiiDatorii::ValAvizeClient()
{
    return SumaSql("SELECT SUM(" + SqlValoareLinii(false) +
                 ")\nFROM <OWNER>.IESIRI I\n"
                 "LEFT JOIN <OWNER>.NPARTCODFISC PCF ON PCF.CODPARTCODFISC = I.CODFISCAL\n"
                 "JOIN <OWNER>.IESIRI1 I1 ON I1.CODIES = I.CODIES\n"
                 "LEFT JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = I1.CODOBIECT\n"
                 "WHERE I.TIPDOC = 20 AND I.PARTENER = " + IntToStr(CodPart) +
                 " AND COALESCE(I.OPERAT, 0) = 1 AND COALESCE(I.ANULAT, 0) = 0 AND I.DATADOC <= " + DataRef() +
                 " AND COALESCE(I1.CODIES1STORNO, 0) = 0 AND COALESCE(I1.CUSTODIEINTRARE, 0) = 0"
                 " AND I1.TIPLINIE IN ('=', 'S')");
}

// One row per order for its page. Unlike ValComenziClient it takes just positive rests and
// requires the article records, so its rests need not add up to the amount on the label. The
// grouping repeats the value expression because SQL asks for the selected, unaggregated
// expressions there.
String TESitutiiDatorii::Sql_Comenzi_Nefacturate() const
{
    return "SELECT C.CODCOMANDA, C.NRDOC, C.DATADOC, C.VALOARE * COALESCE(C.CURS, 1) AS VALOARE, C.OBS,\n"
           "  ROUND(SUM(" + SqlValoareLinii(true) + "), 2) AS REST\n"
           "FROM <OWNER>.COMANDA C\n"
           "LEFT JOIN <OWNER>.NPARTCODFISC PCF ON PCF.CODPARTCODFISC = C.CODFISCAL\n"
           "JOIN <OWNER>.COMANDA1 C1 ON C1.CODCOMANDA = C.CODCOMANDA\n"
           "JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = C1.CODOBIECT\n"
           "JOIN <OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL\n"
           "WHERE C.TIPDOC = 18 AND C.PARTENER = " + IntToStr(CodPart) +
           " AND COALESCE(C.INCHISA, 0) = 0 AND COALESCE(C.OPERAT, 0) = 1 AND COALESCE(C.ANULAT, 0) = 0"
           " AND C.DATADOC <= " + DataRef() + " AND C1.RESTACCEPTAT > 0\n"
           "GROUP BY  C.CODCOMANDA, C.NRDOC, C.DATADOC, C.VALOARE * COALESCE(C.CURS, 1), C.OBS";
}

// ---- the window ----

void TESitutiiDatorii::CreazaManIntervale()
{
    ManIntervale->Close();
    ManIntervale->FieldDefs().Clear();
    ManIntervale->FieldDefs().Add("DeLa", ftInteger);
    ManIntervale->FieldDefs().Add("PanaLa", ftInteger);
    ManIntervale->FieldDefs().Add("Text", ftString, 30);
    ManIntervale->FieldDefs().Add("Valoare", ftFloat);
    ManIntervale->CreateDataSet();
    ManIntervale->IndexDefs().Add("Ordine", "DeLa;PanaLa", {ixDescending});
    ManIntervale->SetIndexName("Ordine");
    static_cast<TFloatField *>(ManIntervale->FieldByName("Valoare"))->SetDisplayFormat("#,##0.00#");
    const auto rand = [this](int DeLa, int PanaLa, const String &Text)
    {
        ManIntervale->Append();
        ManIntervale->FieldByName("DeLa")->SetAsInteger(DeLa);
        ManIntervale->FieldByName("PanaLa")->SetAsInteger(PanaLa);
        ManIntervale->FieldByName("Text")->SetAsString(Text);
        ManIntervale->Post();
    };
    for (int d = 0; d < MaximZile; d += Interval)
        rand(d, d + Interval, Format("%s - %s zile", {IntToStr(d), IntToStr(d + Interval)}));
    rand(MaximZile, MaximZile + Interval, Format("Peste %s zile", {IntToStr(MaximZile)}));
    rand(-1, -1, "Neajunse la scadenta");
    // The row just added, the -1 one, is still current and gets an explicit zero. The others stay
    // null until an amount falls into them.
    ManIntervale->Edit();
    ManIntervale->FieldByName("Valoare")->SetAsFloat(0);
    ManIntervale->Post();
}

// Adds a rest to the interval it belongs to. The upper limit is part of the interval: 30 days fall
// in 0-30, 31 in 30-60, 180 in 150-180 and 181 in the last one.
void TESitutiiDatorii::IncadreazaInInterval(int32_t Zile, bool Neajuns, double Rest)
{
    for (ManIntervale->First(); !ManIntervale->Eof(); ManIntervale->Next())
    {
        const int32_t dela = ManIntervale->FieldByName("DeLa")->AsInteger();
        const int32_t panala = ManIntervale->FieldByName("PanaLa")->AsInteger();
        bool in = false;
        if (Neajuns)
            in = dela == -1;
        else if (dela == MaximZile)
            in = Zile > MaximZile;
        else if (dela == 0)
            in = Zile >= 0 && Zile <= panala;
        else if (dela > 0)
            in = Zile > dela && Zile <= panala;
        if (!in)
            continue;
        TField *v = ManIntervale->FieldByName("Valoare");
        ManIntervale->Edit();
        // A null amount is read as 0, so the first rest starts the sum.
        v->SetAsFloat((v->IsNull() ? 0.0 : v->AsFloat()) + Rest);
        ManIntervale->Post();
    }
}

// Fills the intervals from the rows loaded by the constructor and then applies the user's rights.
// The rests are added to what the intervals hold, so this relies on the window being shown once.
void TESitutiiDatorii::DoShow()
{
    TQlvDBEditForm::DoShow();
    SetCaption(Format("Situatia datoriilor partenerului %s", {GetDenPart(CodPart)}));
    // The obligations may be closed if loading failed in the constructor, and the window is still
    // shown.
    if (ViewObligPIF->Active())
        for (ViewObligPIF->Last(); !ViewObligPIF->Bof(); ViewObligPIF->Prior())
        {
            TField *z = ViewObligPIF->FieldByName("ZILESCADENTE");
            if (z->AsInteger() >= 0)
                IncadreazaInInterval(z->AsInteger(), z->IsNull(), ViewObligPIF->FieldByName("RESTREAL")->AsFloat());
        }
    for (TQlvDBGrid *g : {GCec, gInt, GridOblig, GComenzi})
        g->InitConfig(Name(), String(), String());
    // Without this right the amount columns are hidden and the labels masked. AdaugaParametri
    // reads the same captions, so a list printed from this window carries the masked texts as
    // well.
    if (!AccesGranted("SOLDBLIND"))
    {
        const auto ascunde = [](TQlvDBGrid *g, const String &Camp)
        {
            for (int i = 0; i < g->Columns()->Count(); ++i)
                if (SameText(g->Columns()->Items(i)->FieldName(), Camp))
                    g->Columns()->Items(i)->SetVisible(false);
        };
        ascunde(GridOblig, "ValReal");
        ascunde(GridOblig, "RESTREAL");
        ascunde(gInt, "Valoare");
        for (TLabel *l : {FSold, FCredit, FCEC, FSoldComercial, FComenzi, FAvize})
            l->SetCaption(MakeBlind(l->Caption()));
    }
    // The receipts are loaded before their grid is configured, which is why GIncasari is not in
    // the loop above.
    AduIncasari();
    GIncasari->InitConfig(Name(), String(), String());
}

// Loads the latest 20 settlements of the partner's client invoices. The check on ViewIncasari
// makes it run once per window.
void TESitutiiDatorii::AduIncasari()
{
    if (ViewIncasari)
        return;
    const String c = SQL_Cast_AsVarchar();
    // The days between the settlement and the invoice's term: positive when paid late, negative
    // when paid early. PostgreSQL needs the casts to count whole days.
    const String zile = Quelvar_POSTGRES ? "(A.DATADOC::DATE - A.TERMEN::DATE)::NUMERIC AS ZILE"
                                         : "A.DATADOC - A.TERMEN AS ZILE";
    const String limita = SQL_WhereRowNum_Maxim("20");
    // Starts from the invoices and follows the settlement links to the document that paid them.
    // Its type decides the source: 29, 30, 31 and 33 read TREZOR1, 28 reads COMPENS, 16 reads
    // IESIRI. The outer joins leave two of the three empty, and COALESCE takes the number and date
    // from the one that matched.
    const String inner =
        "SELECT S.VALOARE,\n"
        "  (CASE WHEN G_STING.TIPDOC IN (29, 30, 31, 33) THEN 'CASA/BANCA' WHEN G_STING.TIPDOC = 28 THEN 'COMPENSARE' "
        "ELSE 'MONETAR' END)" + c + " AS TIPDOC,\n"
        "  (CASE WHEN G_STING.TIPDOC IN (29, 30, 31, 33) THEN T1.DOC WHEN G_STING.TIPDOC = 28 THEN 'PV' ELSE 'MON' "
        "END)" + c + " AS DOC,\n"
        "  COALESCE(CAST(T1.NRDOC AS VARCHAR(30)), CAST(C.NRDOC AS VARCHAR(30)), I.NRDOC) AS NRDOC,\n"
        "  COALESCE(T1.DATADOC, C.DATADOC, I.DATADOC) AS DATADOC,\n"
        "  O_STINS.TERMEN\n"
        "FROM <OWNER>.GENERAL G\n"
        "JOIN <OWNER>.OBLIGPIF O ON O.CODGENERAL = G.CODGENERAL\n"
        "INNER JOIN <OWNER>.STINGERE S ON S.CODSTINSPIF  = O.CODOBLIGPIF\n"
        "JOIN <OWNER>.OBLIGPIF O_STING ON O_STING.CODOBLIGPIF = S.CODSTINGATORPIF\n"
        "JOIN <OWNER>.GENERAL G_STING ON G_STING.CODGENERAL = O_STING.CODGENERAL\n"
        "JOIN <OWNER>.OBLIGPIF O_STINS ON O_STINS.CODOBLIGPIF = S.CODSTINSPIF\n"
        "LEFT JOIN <OWNER>.TREZOR1 T1 ON T1.CODTREZOR1 = G_STING.CODDOC AND G_STING.TIPDOC IN (29, 30, 31, 33)\n"
        "LEFT JOIN <OWNER>.COMPENS C ON C.CODCOMPENS = G_STING.CODDOC AND G_STING.TIPDOC = 28\n"
        "LEFT JOIN <OWNER>.IESIRI I ON I.CODIES = G_STING.CODDOC AND G_STING.TIPDOC = 16\n"
        "WHERE O.CODPART = " + IntToStr(CodPart) + " AND G.TIPDOC IN (19, 20, 26) AND G.SEMNIFICATIE = 200";
    String sql;
    // Oracle numbers rows before it sorts them, so there the limit stands outside a sorted
    // subquery. In PostgreSQL it follows the ORDER BY directly.
    if (Quelvar_POSTGRES)
        sql = "SELECT A.*, " + zile + " FROM (" + inner + ") A ORDER BY DATADOC DESC " + limita;
    else
        sql = "SELECT * FROM (SELECT A.*, " + zile + " FROM (" + inner + ") A ORDER BY DATADOC DESC) " + limita;
    ViewIncasari = Interogare(nullptr, sql);
    DsIncasari->SetDataSet(ViewIncasari);
    ViewIncasari->Open();
}

void TESitutiiDatorii::GridObligDblClick()
{
    if (!ViewObligPIF->Active() || ViewObligPIF->IsEmpty())
        return;
    const int64_t cod = ViewObligPIF->FieldByName("CODOBLIGPIF")->AsLargeInt();
    if (cod != 0)
        ShowInfoFactura(cod, true);
}

// Opens the cheques or the orders when their page is first chosen. A view already open is not read
// again, so the page keeps the data of its first loading.
void TESitutiiDatorii::PCChange()
{
    TQlvDBSQLTable *q = PC->ActivePage() == TCec ? ViewCECuri : PC->ActivePage() == TComenzi ? ViewComenzi : nullptr;
    if (!q || q->Active())
        return;
    TCursorGuard cursor(crHourGlass);
    q->Open();
}

// ---- the printout (list 455) ----

namespace
{
// One column of a printed table: the field read, the column written, and how the value is put in
// SQL: 'N' a number, 'C' a quoted text, 'D' a date.
struct TCamp
{
    const char *Sursa, *Dest;
    char Tip;
};
// The three maps write into the same table, so fields of different names meet in one column:
// ValReal here, ValDoc for the cheques and Valoare for the orders all go to Valoare.
const TCamp CampDoc[] = {{"CodObligPIF", "CodObligPIF", 'N'}, {"Doc", "Doc", 'C'},
                         {"NrDoc", "NrDoc", 'N'},             {"DataDoc", "DataDoc", 'D'},
                         {"ValReal", "Valoare", 'N'},         {"RestReal", "Rest", 'N'},
                         {"Termen", "Termen", 'D'},           {"ZileScadente", "ZileScadente", 'N'},
                         {"SimbolCont", "SimbolCont", 'C'},   {"Subunitatea", "Subunitatea", 'N'},
                         {"Den_Subunit", "Den_Subunit", 'C'}, {"CodLocatie", "CodLocatie", 'N'},
                         {"Sediu", "Sediu", 'C'},             {"CecNeincasat", "CecNeincasat", 'N'},
                         {"Obs", "Obs", 'C'},                 {"Agent", "Agent", 'C'}};
const TCamp CampCec[] = {{"Doc", "Doc", 'C'},           {"NrDoc", "NrDoc", 'N'},     {"DataDoc", "DataDoc", 'D'},
                         {"ValDoc", "Valoare", 'N'},    {"Termen", "Termen", 'D'},   {"Obs", "Obs", 'C'}};
const TCamp CampCom[] = {{"NrDoc", "NrDoc", 'N'}, {"DataDoc", "DataDoc", 'D'}, {"Valoare", "Valoare", 'N'},
                         {"Rest", "Rest", 'N'},   {"Obs", "Obs", 'C'}};

// A field's value as the printout's insert writes it: a date as day.month.year, a number with a point.
String ValoareText(const TField *f, char Tip)
{
    if (f->IsNull())
        return String();
    if (Tip == 'D')
        return ZiLunaAn(f->AsDateTime());
    if (Tip == 'N')
        return FloatToStr(f->AsFloat());
    // the blank placeholders of observations and agents count as no value
    return Trim(f->AsString()).isEmpty() ? String() : f->AsString();
}

// Collects INSERT statements and sends them to the server in blocks instead of one by one. The
// calls follow a pattern: AddCamp per value, AddInsert at the end of a row, and ExecInsert after
// the last row for the remainder.
class TInsertBatch
{
public:
    void AddCamp(const String &pVal, const String &pCampDest, char pTip)
    {
        // The column and its value are left out together, which keeps the two lists the same
        // length.
        if (pVal.isEmpty())
            return;
        String v = pVal;
        // Quotes inside the text are doubled so that they do not end the SQL literal: O'Neil
        // becomes 'O''Neil'.
        if (pTip == 'C')
            v = "'" + StringReplace(pVal, "'", "''", {rfReplaceAll}) + "'";
        else if (pTip == 'N')
            v = StringReplace(pVal, ",", ".", {rfReplaceAll});
        else
            v = "To_date('" + pVal + "','dd.mm.yyyy')";
        coloane_ += ", " + pCampDest;
        valori_ += ", " + v;
    }
    void AddInsert(int pTab)
    {
        // A row in which no field has a value is not written.
        if (coloane_.isEmpty())
            return;
        ++count_;
        // Both lists start with a comma, so they join on directly after the Tab column. Table 1
        // with NrDoc 15 gives (Tab, NrDoc) VALUES (1, 15).
        batch_ += "\n  INSERT INTO TMP_LST_SitDatorii (Tab" + coloane_ + ") VALUES (" + IntToStr(pTab) + valori_ + ");";
        coloane_.clear();
        valori_.clear();
        // Keeps a block at 500 statements. For 1200 rows two blocks go out from here and the last
        // 200 wait for ExecInsert.
        if (count_ >= 500)
            ExecInsert();
    }
    void ExecInsert()
    {
        if (count_ < 1)
            return;
        // The commit is inside the block, so blocks already sent stay in the table if a later one
        // fails. PregatireTmp empties the table before the next printing.
        Main()->ExecuteDirect("BEGIN \n" + batch_ + "\n  COMMIT; \nEND;");
        count_ = 0;
        batch_.clear();
    }

private:
    String coloane_, valori_, batch_;
    int count_ = 0;
};

// Describes list 455 and feeds it from the open window. F is borrowed, so the list must not
// outlive the window; bPrintClick keeps it as a local object.
class TListSitDatorii : public TListDoc
{
public:
    TListSitDatorii(TComponent *Owner, TESitutiiDatorii *Form) : F(Form)
    {
        Id = 455;
        UseFrame(nullptr);
        CreeazaLista(Id, Owner);
    }
    // Defines the columns, fills the temporary table and the parameters from the window, and only
    // then starts the list. The package's ProcessList is named in the last call, so its data and
    // parameters have to be on the server by then.
    bool MakeStructure() override
    {
        Lista->IsDocument = true;
        const struct
        {
            const char *Nume, *Titlu;
            TFieldType Tip;
            int Marime;
        } coloane[] = {{"Tab", "Tab", ftString, 300},
                       {"Doc", "Doc", ftString, 20},
                       {"NrDoc", "NrDoc", ftBCD, 0},
                       {"DataDoc", "Data", ftTimeStamp, 0},
                       {"Valoare", "Valoare", ftBCD, 0},
                       {"Rest", "Rest", ftBCD, 0},
                       {"Termen", "Termen", ftTimeStamp, 0},
                       {"ZileScadente", "Zile Scadente", ftBCD, 0},
                       {"SimbolCont", "Cont", ftString, 100},
                       {"Den_Subunit", "Subunitatea", ftString, 50},
                       {"Sediu", "Sediu", ftString, 100},
                       {"CecNeincasat", "Cec neincasat", ftString, 2},
                       {"Obs", "Observatii", ftString, 500},
                       {"Agent", "Agent", ftString, 200}};
        for (const auto &c : coloane)
            Lista->AddField(c.Nume, c.Titlu, c.Tip, c.Marime, {ctStandard});
        {
            TCursorGuard cursor(crHourGlass);
            F->PregatireTmp();
            Lista->ClearParams();
            F->AdaugaParametri(Lista);
        }
        SetParamsOnServer();
        return Lista->InitforDoc(Main(), "TMP_LST_SD", "PKG_LIST_BASE_SITDATORII.ProcessList", String(), true);
    }
    // The parameters are set by position: partner, location, currency. The codes travel as
    // doubles, which hold whole numbers exactly up to 2 to the power of 53.
    void SetParamsOnServer() override
    {
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(Main());
        sp.SetProcName("PKG_LIST_BASE_SITDATORII.SETPARAMS");
        sp.Params()[0].SetAsFloat(double(F->CodPart));
        sp.Params()[1].SetAsFloat(double(F->CodLocatie));
        sp.Params()[2].SetAsFloat(double(F->Moneda));
        sp.ExecProc();
    }

private:
    TESitutiiDatorii *F;
};

// Copies the rows of one view into the printed table under the number Tab. The view is the one
// behind a grid, so its controls are frozen and its row is restored afterwards, also when an
// insert fails.
template <size_t N> void Copiaza(TQlvDBSQLTable *q, int Tab, const TCamp (&Harta)[N], TInsertBatch &b)
{
    // The orders may not have been opened yet if their page was not visited.
    if (!q->Active())
        q->Open();
    const int rand = q->RecNo();
    const auto inapoi = [q, rand]
    {
        // An empty view has no row to return to.
        if (rand > 0)
            q->SetRecNo(rand);
        q->EnableControls();
    };
    q->DisableControls();
    try
    {
        for (q->First(); !q->Eof(); q->Next())
        {
            for (const TCamp &c : Harta)
                if (TField *f = q->FindField(c.Sursa))
                    b.AddCamp(ValoareText(f, c.Tip), c.Dest, c.Tip);
            b.AddInsert(Tab);
        }
        // Sends the remainder, so the shared batch is empty when the next view starts.
        b.ExecInsert();
    }
    catch (...)
    {
        inapoi();
        throw;
    }
    inapoi();
}
} // namespace

// The Tab numbers tell the lists apart in the common table: 1 obligations, 2 cheques, 3 orders.
// The truncation removes the rows of an earlier printing.
void TESitutiiDatorii::PregatireTmp()
{
    Main()->ExecuteDirect("TRUNCATE TABLE TMP_LST_SitDatorii");
    TInsertBatch b;
    Copiaza(ViewObligPIF, 1, CampDoc, b);
    Copiaza(ViewCECuri, 2, CampCec, b);
    Copiaza(ViewComenzi, 3, CampCom, b);
}

// The amounts are taken from the captions, formatted as on screen and masked where the user may
// not see them.
void TESitutiiDatorii::AdaugaParametri(TQlvLista *Lista)
{
    Lista->AddParam("Sold Partener", FSold->Caption());
    Lista->AddParam("Data Referinta", ZiLunaAn(DataReferinta));
    Lista->AddParam("Tip Datorie", TipDatorie == tdClient ? "Client" : "Furnizor");
    Lista->AddParam("CECuri neincasate", FCEC->Caption());
    Lista->AddParam("Sold comercial", FSoldComercial->Caption());
    Lista->AddParam("Comenzi nefacturate", FComenzi->Caption());
    Lista->AddParam("Avize  nefacturate", FAvize->Caption());
}

// Nothing is prepared on the server until a list version has been chosen; cancelling there, or a
// failed MakeStructure, ends the printing.
void TESitutiiDatorii::bPrintClick(TObject *Sender)
{
    if (!CereVerLista(455, bPrint, false, "Versiuni posibile", true))
        return;
    TListSitDatorii l(bPrint, this);
    if (!l.MakeStructure())
        return;
    l.ListareDetalii(Caption());
    (void)Sender;
}
