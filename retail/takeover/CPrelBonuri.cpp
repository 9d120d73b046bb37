// The receipts takeover window: the listing of the receipts, the check before the takeover and the receipts
// recorded for marking; the takeover itself is in CPrelBonuriLinii.cpp.
#include "retail/takeover/CPrelBonuri.h"

#include "agent/Sincronizari.h"
#include "documents/outputs/NIesiriDB.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/NBanciDB.h"
#include "retail/fiscal/NCaseMarcatDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/DateCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

TEPrelBonuri *EPrelBonuri = nullptr;

namespace
{
String Ml(const char *Nume, const char *Text)
{
    return TextModul("Ml", Nume, Text);
}

void Eroare(const String &Text)
{
    MultiLangMsgDlg(Text, String(), mtError, taCenter, {mbOK}, mbOK, 0);
}

int64_t ConstantaPrel(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0;
}

TConnection *Principala()
{
    return Qlv32_MainSQLConnection;
}

TDateTimePicker *Picker(TComponent *Owner, TWinControl *Parent, const char *Name, TDateTimeKind Kind, int L, int T)
{
    auto *p = new TDateTimePicker(Owner);
    p->SetName(Name);
    p->SetParent(Parent);
    p->SetKind(Kind);
    p->SetFormat(Kind == dtkDate ? "dd.MM.yyyy" : "HH:mm:ss");
    p->SetBounds(L, T, 96, 22);
    return p;
}

// The date of one picker with the time of the other.
TDateTime Moment(TDateTimePicker *Zi, TDateTimePicker *Ora)
{
    return TDateTime(double(int64_t(double(Zi->DateTime()))) + Frac(double(Ora->DateTime())));
}
} // namespace

TEPrelBonuri::TEPrelBonuri(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetName("EPrelBonuri");
    SetCaption("Preluare bonuri emulare tastatura");
    SetPosition(poMainFormCenter);
    SetBounds(80, 60, 760, 560);
    if (!TitleBar())
        CreateTitleBar();

    // 1. the selection row
    Master = new TMemTable(this);
    Master->FieldDefs().Add("DataDoc", ftDateTime, 0);
    Master->FieldDefs().Add("ToateCasele", ftInteger, 0);
    Master->FieldDefs().Add("CodCasaMarcat", ftInteger, 0);
    Master->FieldDefs().Add("InclusivPreluate", ftInteger, 0);
    Master->FieldDefs().Add("DenCasaMarcat", ftString, 30);
    Master->FieldDefs().Add("CodPostRetail", ftInteger, 0);
    Master->FieldDefs().Add("DenPostRetail", ftString, 30);
    Master->CreateDataSet();
    Master->FieldByName("DataDoc")->SetEditMask("99.99.9999");
    Master->Append();
    Master->FieldByName("ToateCasele")->SetAsInteger(1);
    Master->FieldByName("InclusivPreluate")->SetAsInteger(0);
    DsMan = new TDataSource(this);
    DsMan->SetName("DsMan");
    DsMan->SetDataSet(Master);
    DsMan->OnDataChange = [this](TObject *, TField *f) { DsManDataChange(f); };

    Bonuri = new TQlvDBSQLTable(this);
    Bonuri->SetName("Bonuri");
    Bonuri->SetCachedUpdates(true);
    DsBonuri = new TDataSource(this);
    DsBonuri->SetName("DsBonuri");
    DsBonuri->SetDataSet(Bonuri);

    // the lookup sources, on first use
    auto *casa = new TCardLookup<TCaseMarcatDB>(this, "DCNCaseMarcat", CaseMarcatDB, &TCaseMarcatDB::Make,
                                                 Principala, [](TCaseMarcatDB *m) { return m->ViewMic; },
                                                 FindEditFormClass("TCaseMarcatFrm"));
    casa->DupaConectare = [](TDataSet *) { CaseMarcatDB->TipConectare = tconEmulare; };
    DCNCaseMarcat = casa;
    auto *posturi = new TCardLookup<TPostRetailDB>(this, "DsPostRetail", PostRetailDB, &TPostRetailDB::Make,
                                                    Principala, [](TPostRetailDB *m)
                                                    {
                                                        m->DoarSubunitatea = int32_t(g_Subunitate());
                                                        return m->ViewMic;
                                                    },
                                                    FindEditFormClass("TEpostRetail"));
    DsPostRetail = posturi;

    PTop = CardPanel(this, this, "PTop", 0, 0, 760, 150);
    PTop->SetAlign(alTop);
    RData = CardEdit(this, PTop, DsMan, "RData", "Preiau bonuri din &data", "DataDoc", 8, 8, 110, 150, &LZi);
    RData->OnKeyDown = [this](TObject *, uint16_t &Key, TShiftState)
    {
        if (Key == VK_RETURN)
            BStartClick();
    };
    CToateCasele = CardCheck(this, PTop, DsMan, "CToateCasele", "Preiau bonurile emise pe &toate casele",
                             "ToateCasele", 8, 34, 300);
    BCasa = CardLookupButton(this, PTop, DsMan, "BCasa", "Doar bonurile emise pe &CASA", "CodCasaMarcat",
                             DCNCaseMarcat, "CODCASEMARCAT", "DENUMIRE", 320, 32, 300);
    BCasa->SetVisible(false);

    PPostRetail = CardPanel(this, PTop, "PPostRetail", 8, 58, 740, 28);
    PPostRetail->SetVisible(false);
    BPostRetail = CardLookupButton(this, PPostRetail, DsMan, "BPostRetail", "Bonurile emise la postul &QlvRetail...",
                                   "CodPostRetail", DsPostRetail, "COD", "DENUMIRE", 0, 2, 320);
    BPostRetail->OnComeback = [this](TObject *) { BPostRetailComeback(); };
    CfacturiOffline = new TCheckBox(this);
    CfacturiOffline->SetName("CfacturiOffline");
    CfacturiOffline->SetParent(PPostRetail);
    CfacturiOffline->SetCaption("Preiau inclusiv facturi si parteneri  introdusi in modul OFFLINE");
    CfacturiOffline->SetBounds(330, 4, 400, 20);
    CfacturiOffline->SetVisible(false);

    PCmdRest = CardPanel(this, PTop, "PCmdRest", 8, 88, 740, 58);
    PCmdRest->SetVisible(false);
    LInterval = new TLabel(this);
    LInterval->SetName("LInterval");
    LInterval->SetParent(PCmdRest);
    LInterval->SetCaption("Intervalul analizat se refera la");
    LInterval->SetBounds(0, 4, 180, 16);
    RTipInterval = new TRadioGroup(this);
    RTipInterval->SetName("RTipInterval");
    RTipInterval->SetParent(PCmdRest);
    RTipInterval->Items()->Add("data si  ora de inchidere a comenzii");
    RTipInterval->Items()->Add("data si ora listarii la casa de marcat");
    RTipInterval->SetItemIndex(0);
    RTipInterval->SetBounds(184, 0, 300, 56);
    XDStart = Picker(this, PCmdRest, "XDStart", dtkDate, 490, 4);
    XTStart = Picker(this, PCmdRest, "XTStart", dtkTime, 590, 4);
    XDEnd = Picker(this, PCmdRest, "XDEnd", dtkDate, 490, 30);
    XTEnd = Picker(this, PCmdRest, "XTEnd", dtkTime, 590, 30);

    PBottom = CardPanel(this, this, "PBottom", 0, 0, 760, 40);
    PBottom->SetAlign(alBottom);
    BStart = CardButton(this, PBottom, "BStart", "Preluare bonuri", 8, 8, 150);
    BStart->SetDefault(true);
    BStart->OnClick = [this](TObject *) { BStartClick(); };
    BPreluare = CardButton(this, PBottom, "BPreluare", "Generare linii monetar", 170, 8, 180);
    BPreluare->SetDefault(true);
    BPreluare->SetModalResult(mrOk);
    BCancel = CardButton(this, PBottom, "BCancel", "&Renunt", 362, 8, 100);
    BCancel->SetCancel(true);
    BCancel->SetModalResult(mrCancel);
    BDelLivrTot = CardButton(this, PBottom, "BDelLivrTot", "-", 720, 8, 28);
    BDelLivrTot->OnClick = [this](TObject *) { BDelLivrTotClick(); };

    PFilter = CardPanel(this, this, "PFilter", 0, 150, 760, 22);
    PFilter->SetAlign(alTop);
    GFilter = new TQlvStringGrid(this);
    GFilter->SetName("GFilter");
    GFilter->SetParent(PFilter);
    GFilter->SetFixedRows(0);
    GFilter->SetRowCount(1);
    GFilter->SetDefaultRowHeight(20);
    GFilter->SetOptions(TGridOptions{goEditing, goAlwaysShowEditor, goColSizing});
    GFilter->SetAlign(alClient);
    Grid = CardGrid(this, this, DsBonuri, "Grid",
                    {{"NrBon", "NrBon"},
                     {"Valoare", "Valoare"},
                     {"sPreluat", "Preluat pe monetar"},
                     {"sListat", "Listat"},
                     {"DenCasaMarcat", "Casa e Marcat"},
                     {"DenOperator", "Operator"},
                     {"DataListare", "Listat la ..."}},
                    0, 172, 760, 340);
    Grid->SetAlign(alClient);
    Grid->SetReadOnly(true);
    Grid->SetFilterGrid(GFilter);

    // 2.
    TipCasaMarcat = 0;
    SintezaEmulare = ConstantaPrel("SintezaEmulare") == 1;
}

TEPrelBonuri::~TEPrelBonuri()
{
    DsMan->OnDataChange = nullptr;
}

void TEPrelBonuri::DoShow()
{
    TQlvTitleForm::DoShow();
    QlvTitleFormShow();
}

void TEPrelBonuri::QlvTitleFormShow()
{
    // 1.
    if (FromQlvRetail && !DinComenzirestaurant)
        OraListarii = ConstantaPrel("OraListarii") == 1;
    // 2.
    CfacturiOffline->SetChecked(ReadDefaultValue(g_sUser(), "RETAILOFFLINE", "Defaults.Ini") == "D");
    DenCM.clear();
    // 3.
    const int64_t casa = ConstantaPrel("DoarCasaMarcat");
    if (casa > 0)
    {
        FromShowForm = true;
        struct TGarda
        {
            bool &F;
            ~TGarda() { F = false; }
        } garda{FromShowForm};
        if (Master->State() == dsBrowse)
            Master->Edit();
        Master->FieldByName("ToateCasele")->SetAsInteger(0);
        Master->FieldByName("CodCasaMarcat")->SetAsLargeInt(casa);
        CToateCasele->SetEnabled(false);
        BCasa->SetEnabled(false);
        DenCM = GetDenumire(casa, "CODCASEMARCAT", "DENUMIRE", "NCASEMARCAT");
    }
    // 4.
    if (DinComenzirestaurant || OraListarii)
    {
        PCmdRest->SetVisible(true);
        if (DinComenzirestaurant)
            SetCaption("Bonuri emulare tastatura provenite din comenzi in restaurant");
        const TDateTime acum = Now();
        for (TDateTimePicker *p : {XDStart, XTStart, XDEnd, XTEnd})
            p->SetDateTime(acum);
        if (!DinComenzirestaurant)
        {
            RTipInterval->SetItemIndex(1);
            RTipInterval->SetVisible(false);
            LInterval->SetVisible(false);
        }
    }
    // 5.
    PPostRetail->SetVisible(FromQlvRetail);
}

void TEPrelBonuri::DsManDataChange(TField *Field)
{
    if (!Field || fSkipDataCh)
        return;
    const String camp = Field->FieldName();
    const bool toate = camp.compare("ToateCasele", Qt::CaseInsensitive) == 0;
    const bool casa = camp.compare("CodCasaMarcat", Qt::CaseInsensitive) == 0;
    // 1.
    if (toate)
    {
        BCasa->SetVisible(Field->AsInteger() == 0);
        if (Field->AsInteger() == 1)
        {
            fSkipDataCh = true;
            Master->FieldByName("CodCasaMarcat")->SetAsInteger(0);
            fSkipDataCh = false;
        }
    }
    // 2.
    if ((!toate && !casa) || FromShowForm)
        return;
    // 3.
    if (Bonuri->Active() && !Bonuri->IsEmpty())
        Bonuri->Close();
    // 4.
    if (DinComenzirestaurant && casa)
        CheckIntervalSkimbRestaurant();
    // 5.
    if ((toate && Field->AsInteger() == 1) || casa)
    {
        fSkipDataCh = true;
        struct TGarda
        {
            bool &F;
            ~TGarda() { F = false; }
        } garda{fSkipDataCh};
        BStartClick();
    }
}

void TEPrelBonuri::CheckIntervalSkimbRestaurant()
{
    auto g = qlvtools::OpenSql("SELECT CODGESTIUNE FROM <OWNER>.NCASEMARCAT1 WHERE CODCASEMARCAT = " +
                               IntToStr(Master->FieldByName("CodCasaMarcat")->AsLargeInt()));
    if (g->RecordCount() != 1 || g->Fields(0)->AsLargeInt() == 0)
        return;
    auto r = qlvtools::OpenSql("SELECT MAX(DATASTART), MAX(DATAEND) FROM <OWNER>.BAL_STOC_REST WHERE CODGEST = " +
                               IntToStr(g->Fields(0)->AsLargeInt()));
    if (r->RecordCount() != 1 || r->Fields(0)->IsNull() || r->Fields(1)->IsNull())
        return;
    const TDateTime start = r->Fields(0)->AsDateTime(), sfarsit = r->Fields(1)->AsDateTime();
    if (double(start) == 0 || double(sfarsit) == 0)
        return;
    XDStart->SetDateTime(start);
    XTStart->SetDateTime(start);
    XDEnd->SetDateTime(sfarsit);
    XTEnd->SetDateTime(sfarsit);
}

void TEPrelBonuri::BPostRetailComeback()
{
    const int64_t cod = Master->FieldByName("CodPostRetail")->AsLargeInt();
    if (cod <= 0)
        return;
    const String c = IntToStr(cod);
    // the next interval starts where the last recorded one of that workstation ended
    auto r = qlvtools::OpenSql("SELECT * FROM <OWNER>.RESTRAPORTZ WHERE CODPOSTRETAIL = " + c +
                               " AND DATAEND = (SELECT MAX(DATAEND) FROM <OWNER>.RESTRAPORTZ WHERE CODPOSTRETAIL = " +
                               c + ")");
    TField *f = r->FindField("DataEnd");
    if (r->Eof() || !f || f->IsNull())
        return;
    const TDateTime sfarsit = f->AsDateTime();
    if (double(sfarsit) == 0)
        return;
    XDStart->SetDateTime(sfarsit);
    XTStart->SetDateTime(sfarsit);
}

String TEPrelBonuri::aOwner() const
{
    return FromQlvRetail && Sincron ? Sincron->RemoteAdmin() : String("<OWNER>");
}

TQlvSQLConnection *TEPrelBonuri::aConnection() const
{
    return FromQlvRetail && Sincron && Sincron->RemoteConnection() ? Sincron->RemoteConnection()
                                                                    : Qlv32_MainSQLConnection;
}

bool TEPrelBonuri::ConnectToPostRetail()
{
    auto p = qlvtools::OpenSql("SELECT * FROM <OWNER>.POSTRETAIL WHERE COD = " +
                               IntToStr(Master->FieldByName("CodPostRetail")->AsLargeInt()));
    Sincron.reset();
    if (p->Eof())
        return false;
    Sincron = std::make_unique<TSincronizari>("QLVRETAIL_" + p->FieldByName("ID")->AsString(),
                                              p->FieldByName("NumeFirma")->AsString(), true);
    return Sincron->ConnectRemote(true);
}

String TEPrelBonuri::ConditieData()
{
    if (DinComenzirestaurant || OraListarii)
    {
        String c = DinComenzirestaurant ? " COALESCE(E.CODRESTNP, 0) <> 0 " : " 1=1 ";
        XDStart->SetDateTime(Moment(XDStart, XTStart));
        XDEnd->SetDateTime(Moment(XDEnd, XTEnd));
        const String start = FormatDateTime("dd.mm.yyyy hh:nn:ss", XDStart->DateTime());
        const String sfarsit = FormatDateTime("dd.mm.yyyy hh:nn:ss", XDEnd->DateTime());
        // the moment with its time: PostgreSQL's TO_DATE keeps the day only
        auto moment = [](const String &t)
        { return String(Quelvar_POSTGRES ? "TO_TIMESTAMP('" : "TO_DATE('") + t + "','DD.MM.YYYY hh24:mi:ss')"; };
        if (RTipInterval->ItemIndex() == 1)
            c += " AND COALESCE(E.DATALISTARE, E.DATACREARE) >= " + moment(start) +
                 " AND COALESCE(E.DATALISTARE, E.DATACREARE) <= " + moment(sfarsit);
        else
            c += " AND RCMD.INCHIDERE >= " + moment(start) + " AND RCMD.INCHIDERE <= " + moment(sfarsit);
        return c;
    }
    return "   DATABON = TO_DATE('" + FormatDateTime("dd.mm.yyyy", Master->FieldByName("DataDoc")->AsDateTime()) +
           "', 'dd.mm.YYYY')";
}

String TEPrelBonuri::ConditieCasa() const
{
    if (Master->FieldByName("ToateCasele")->AsInteger() != 0)
        return String();
    return " AND CODCASAMARCAT = " + IntToStr(Master->FieldByName("CodCasaMarcat")->AsLargeInt());
}

// The listing's own input check.
bool TEPrelBonuri::DateListare()
{
    if (!DinComenzirestaurant && !OraListarii &&
        !TestAsDateTime(Master->FieldByName("DataDoc"), TDateTime(0),
                        Ml("mlIntroduDataDocument", "Introdu data document !!"), RData))
        return false;
    if (Master->FieldByName("ToateCasele")->AsInteger() != 0)
        return true;
    return TestAsInteger(Master->FieldByName("CodCasaMarcat"), 0,
                         Ml("mlSelecteazaCasaDeMarcat", "Selecteaza casa de marcat"), BCasa);
}

void TEPrelBonuri::BStartClick()
{
    // 1.
    if (FromQlvRetail)
    {
        if (Master->FieldByName("CodPostRetail")->AsLargeInt() == 0)
        {
            Eroare(Ml("mlNuAiSelectatPostulQlvretailDeLaCareFaciPreluarea",
                      "Nu ai selectat postul QlvRetail de la care faci preluarea"));
            return;
        }
        if (!ConnectToPostRetail())
        {
            Eroare(Ml("mlNuMaPotConectaLaPostulQlvretailDeLaCareVreiSaFaciPreluarea",
                      "Nu ma pot conecta la postul QlvRetail de la care vrei sa faci preluarea"));
            return;
        }
    }
    // 2.
    Grid->ClearFilterCells(0);
    Grid->ClearFilterList();
    if (Bonuri->Active())
    {
        Bonuri->SetFiltered(false);
        Bonuri->SetFilter(String());
    }
    if (Master->State() == dsEdit || Master->State() == dsInsert)
        Master->Post();
    // 3.
    if (!DateListare())
        return;
    // 4.
    const int64_t sub = g_Subunitate();
    const String subunitate = " AND C.SUBUNITATEA = " + IntToStr(sub < 2 ? g_SubunitateDoc : sub);
    // 5.
    Bonuri->Close();
    Bonuri->SetConnection(aConnection());
    TCursor vechi = Screen->Cursor();
    Screen->SetCursor(crHourGlass);
    struct TCursorInapoi
    {
        TCursor C;
        ~TCursorInapoi() { Screen->SetCursor(C); }
    } inapoi{vechi};
    // 6.-8.
    const String o = aOwner();
    const String vc = SQL_Cast_AsVarchar();
    Bonuri->SetSQLText("SELECT E.*, (CASE WHEN COALESCE(E.PRELUAT, 0) = 0 THEN 'Nu' WHEN COALESCE(E.PRELUAT, 0) = 1 "
                       "THEN 'Da' ELSE NULL END)" + vc +
                       " AS SPRELUAT, (CASE WHEN COALESCE(E.LISTAT, 0) = 0 THEN 'Nu' WHEN COALESCE(E.LISTAT, 0) = 1 "
                       "THEN 'Da' ELSE NULL END)" + vc +
                       " AS SLISTAT, C.DENUMIRE AS DENCASAMARCAT, (P.NUME || ' ' || P.PRENUME)" + vc +
                       " AS DENOPERATOR FROM " + o + ".EMULARE E LEFT OUTER JOIN " + o +
                       ".RESTNP NP ON NP.CODRESTNP = E.CODRESTNP LEFT OUTER JOIN " + o +
                       ".RESTCMD RCMD ON RCMD.CODRESTCMD = NP.CODRESTCMD LEFT OUTER JOIN " + o +
                       ".NPERS P ON P.CODPERS = E.CODPERS, " + o + ".NCASEMARCAT C WHERE " + ConditieData() +
                       " AND C.CODCASEMARCAT = E.CODCASAMARCAT AND COALESCE(E.FACTURARE, 0) = 0" + subunitate +
                       ConditieCasa() + " ORDER BY NRBON");
    // 9.
    Bonuri->SetIndexName(String());
    Bonuri->IndexDefs().Clear();
    Bonuri->Open();
    Bonuri->IndexDefs().Add("CodEmulare", "CodEmulare");
    if (TField *v = Bonuri->FindField("Valoare"))
        v->SetDisplayFormat("#,##0.00");
    // 10. only the receipts not taken over yet, and the forced register's
    Grid->SetColFilterValue("sPreluat", "n");
    Grid->SetColFilterValue("DenCasaMarcat", DenCM);
    Grid->DoFiltrate();
}

void TEPrelBonuri::BDelLivrTotClick()
{
    if (Bonuri->Active() && !Bonuri->IsEmpty())
        Bonuri->Delete();
}

bool TEPrelBonuri::AlteModuriPlata()
{
    auto q = qlvtools::OpenSql("SELECT COALESCE(COUNT(*), 0) FROM <OWNER>.EMULARE2 E2 WHERE EXISTS (SELECT * FROM "
                               "<OWNER>.TMP_MANEVRA WHERE CODUNIC = E2.CODEMULARE) AND TIPPLATA <> 0");
    return q->Fields(0)->AsLargeInt() > 0;
}

bool TEPrelBonuri::MaiMulteTipuriDeCase()
{
    auto q = qlvtools::OpenSql("SELECT DISTINCT C.TIP FROM <OWNER>.EMULARE E, <OWNER>.NCASEMARCAT C WHERE EXISTS "
                               "(SELECT * FROM <OWNER>.TMP_MANEVRA WHERE CODUNIC = E.CODEMULARE) AND E.CODCASAMARCAT "
                               "= C.CODCASEMARCAT");
    TipCasaMarcat = 0;
    const int n = q->RecordCount();
    if (n <= 1)
        TipCasaMarcat = n == 1 ? int32_t(q->Fields(0)->AsInteger()) : 0;
    return n >= 2;
}

bool TEPrelBonuri::DateValide()
{
    // 1.
    TDataSource *sursa = Grid->DataSource();
    Grid->SetDataSource(nullptr);
    struct TAtaseaza
    {
        TQlvDBGrid *G;
        TDataSource *S;
        ~TAtaseaza() { G->SetDataSource(S); }
    } ataseaza{Grid, sursa};
    // 2.
    if (!Bonuri->Active())
    {
        Eroare(Ml("mlNuAiSelectatNiciUnBonPentruPreluare", "Nu ai selectat nici un bon pentru preluare"));
        return false;
    }
    // 3. the receipts the filtered list shows
    CurataTabla("TMP_MANEVRA");
    if (!Bonuri->IsEmpty())
        SetCoduriFiltru(Bonuri, "CodEmulare", tfAll, true);
    // 4.
    const bool toate = Master->FieldByName("ToateCasele")->AsInteger() == 1;
    if (!toate)
    {
        const int32_t tip = GetTipCasaMarcat(int32_t(Master->FieldByName("CodCasaMarcat")->AsLargeInt()));
        if (tip >= 0 && tip <= 25)
            TipCasaMarcat = tip;
    }
    // 5.
    else if (AlteModuriPlata() && MaiMulteTipuriDeCase())
    {
        Eroare(Ml("mlAtentieNuEstePermisaSelectareaBonurilorDeLaCaseDeTipuriDiferiteAtunciCandExistaIncasariPeMoq",
                  "Atentie ! ## Nu este permisa selectarea bonurilor de la case de tipuri diferite # atunci cand "
                  "exista incasari pe moduri diferite de CASH."));
        return false;
    }
    // 6.
    MemoBonuriPreluate();
    return true;
}

void TEPrelBonuri::MemoBonuriPreluate()
{
    TIesiriDB *m = IesiriDB;
    if (!m || Bonuri->IsEmpty())
        return;
    TStringList *coduri = nullptr;
    if (FromQlvRetail && Sincron)
    {
        if (!m->BonuriQlvRetail)
            m->BonuriQlvRetail = std::make_unique<TStringList>();
        const String cheie = Sincron->RemoteDataBase() + "|" + Sincron->RemoteAdmin();
        int i = m->BonuriQlvRetail->IndexOf(cheie);
        if (i < 0)
            i = m->BonuriQlvRetail->AddObject(cheie, new TStringList);
        coduri = dynamic_cast<TStringList *>(m->BonuriQlvRetail->Objects(i));
    }
    else
    {
        if (!m->BonuriImportate)
            m->BonuriImportate = std::make_unique<TStringList>();
    }
    TField *f = Bonuri->FieldByName("CodEmulare");
    for (Bonuri->First(); !Bonuri->Eof(); Bonuri->Next())
    {
        const String cod = IntToStr(f->AsLargeInt());
        if (coduri)
            coduri->Add(cod);
        else if (m->BonuriImportate->IndexOf(cod) < 0)
            m->BonuriImportate->Add(cod);
    }
}

bool TEPrelBonuri::CloseQuery()
{
    if (!TQlvTitleForm::CloseQuery())
        return false;
    if (ModalResult() != mrOk)
        return true;
    if (!DateValide())
        return false;
    DoPreluare();
    return true;
}

void TEPrelBonuri::DoClose(TCloseAction &Action)
{
    if (PostRetailDB)
        PostRetailDB->DoarSubunitatea = 0;
    WriteDefaultValue(g_sUser(), "RETAILOFFLINE", CfacturiOffline->Checked() ? "D" : "N", "Defaults.Ini");
    Sincron.reset();
    TQlvTitleForm::DoClose(Action);
}
