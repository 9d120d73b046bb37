// The cash-register card.
#include "retail/fiscal/NCaseMarcatFrm.h"

#include "retail/fiscal/NCaseMarcatDB.h"

#include "documents/CarneteFrm.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/FrmConfigLunaForme.h"
#include "nomenclatures/IOArtDB.h"
#include "nomenclatures/NCarneteDB.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NGestFrm.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"
#include "tools/QlvToolsStari.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvDBButtons.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvChoose.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/text/MlText.h"
#include "framework/text/TextModule.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

#include <map>
#include <vector>

namespace fcm
{
String Txt(const char *Modul, const char *Nume, const char *Implicit)
{
    // a template without a written text reads as its name spelt out
    const String t = TextModul(Modul, Nume, String());
    return t.isEmpty() || t == TextFromName(Nume) ? String(Implicit) : t;
}

void Info(const String &Msg)
{
    MultiLangMsgDlg(Msg, String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
}

void Eroare(const String &Msg)
{
    MultiLangMsgDlg(Msg, String(), mtError, taCenter, {mbOK}, mbOK, 0);
}

TConnection *Main()
{
    return Qlv32_MainSQLConnection;
}

TLabel *Eticheta(TComponent *o, TWinControl *p, const char *Name, const String &Caption, int L, int T, int W)
{
    auto *l = new TLabel(o);
    l->SetName(Name);
    l->SetParent(p);
    l->SetCaption(Caption);
    l->SetBounds(L, T + 3, W, 16);
    return l;
}

TQlvDBActiveCombo *Combo(TComponent *o, TWinControl *p, TDataSource *s, const char *Name, const char *Field,
                         std::initializer_list<const char *> Items, int L, int T, int W)
{
    auto *c = new TQlvDBActiveCombo(o);
    c->SetName(Name);
    c->SetParent(p);
    c->SetBounds(L, T, W, 22);
    c->SetStyle(csDropDownList);
    c->SetTranslateValue(true);
    for (const char *i : Items)
        c->Items()->Add(i);
    c->SetDataSource(s);
    c->SetDataField(Field);
    return c;
}

TPanel *Panou(TComponent *o, TWinControl *p, const char *Name, int L, int T, int W, int H)
{
    TPanel *x = CardPanel(o, p, Name, L, T, W, H);
    return x;
}

TQlvDBGlassButton *ButonDB(TComponent *o, TWinControl *p, TDataSource *s, const char *Name, const String &Caption,
                           int L, int T, bool Invers = false)
{
    auto *b = new TQlvDBGlassButton(o);
    b->SetName(Name);
    b->SetParent(p);
    b->SetCaption(Caption);
    b->SetBounds(L, T, Invers ? 180 : 28, 26);
    b->SetDataSource(s);
    b->SetInvertDSState(Invers);
    return b;
}

TQlvDBActiveRadioGroup *Lungime(TComponent *o, TWinControl *p, TDataSource *s, const char *Name, const String &Caption,
                                const char *Primul, const char *Al2lea)
{
    auto *g = new TQlvDBActiveRadioGroup(o);
    g->SetName(Name);
    g->SetParent(p);
    g->SetCaption(Caption);
    g->SetBounds(4, 0, 250, 44);
    g->Items()->Add(Primul);
    g->Items()->Add(Al2lea);
    TStringList v;
    v.Add("0");
    v.Add("1");
    g->SetValues(&v);
    g->SetDataSource(s);
    g->SetDataField("LUNGIMETEXT");
    return g;
}

bool Editeaza(TDataSet *d)
{
    return d->State() == dsEdit || d->State() == dsInsert;
}
} // namespace fcm

TCaseMarcatFrm::TCaseMarcatFrm(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("CaseMarcatFrm");
    SetCaption("Descriere casa de marcat");
    SetClientWidth(803);
    SetClientHeight(540);
    TQlvDBDataSource *m = MainSource();

    PSus = fcm::Panou(this, this, "PSus", 0, 0, 803, 250);
    TPanel *sus = PSus;
    sus->SetAlign(alTop);
    LSubunit = fcm::Eticheta(this, sus, "LSubunit", String(), 10, 4, 400);
    ArtNavigator = new TQlvDBDefNavigatorToolbar(this);
    ArtNavigator->SetName("ArtNavigator");
    ArtNavigator->SetParent(sus);
    ArtNavigator->SetBounds(420, 2, 380, 58);
    ArtNavigator->SetNavigateOptions({noEdit, noNavigate, noInsert});
    ArtNavigator->SetDataSource(m);
    ArtNavigator->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op)
    { ArtNavigatorAfterOperation(this, op); };

    edDen = CardEdit(this, sus, m, "edDen", "&Descriere", "DENUMIRE", 10, 30, 290, 110);
    edNumar = CardEdit(this, sus, m, "edNumar", "&Numar logic", "NUMAR", 10, 58, 60, 110, &LNrLogic);
    LNrLogic->SetName("LNrLogic");
    fcm::Eticheta(this, sus, "LTip", "T&ip", 10, 86, 110);
    cmbTip = fcm::Combo(this, sus, m, "cmbTip", "TIP", {}, 120, 86, 180);
    LInfoArt = fcm::Eticheta(this, sus, "LInfoArt", "Informatia de identificare articol pe bon contine", 10, 114, 300);
    cTipInfoArt =
        fcm::Combo(this, sus, m, "cTipInfoArt", "TIPINFOART",
                   {"0==Denumire articol", "1==Cod extern", "2==Cod extern + Denumire articol", "3==Cod intern",
                    "4==Cod intern + Denumire articol", "5==Clasa articol", "6==UM + Denumire articol", ""},
                   10, 134, 290);

    PLungimeText = fcm::Panou(this, sus, "PLungimeText", 420, 64, 260, 46);
    GLungimeText =
        fcm::Lungime(this, PLungimeText, m, "GLungimeText", "Numar maxim caractere in denumire", " 20", " 32");
    pnModel = fcm::Panou(this, sus, "pnModel", 420, 64, 380, 30);
    fcm::Eticheta(this, pnModel, "LModel", "M&odel", 4, 4, 60);
    cmbModel = fcm::Combo(
        this, pnModel, m, "cmbModel", "MODEL",
        {"0==0. Euro 2000 M Alpha.......2400 PLUs", "1==1. Euro 2000 T Alpha........2400 PLUs",
         "2==2. Euro 1000 M Alpha.......1000 PLUs", "3==3. Euro 1000 T Alpha........1000 PLUs",
         "4==4. Euro 2000 M Alpha.......10000 PLUs", "5==5. Euro 2000 T Alpha....... 10000 PLUs",
         "6==6. Euro 2000 TE Alpha.......2400 PLUs", "7==7. Euro 2000 TE.................6000 PLUs",
         "8==8. ................. nealocat ......................", "9==9. Euro 2500 T...................9000 PLUs",
         "10==10. Euro 500 ..................... 2100 PLUs", "11==11. Euro 500 .....................10000 PLUs",
         "12==12. ....................................", "13==13. Euro 500 TX Handy ......1800 PLUs",
         "14==14. Euro 500 TX Handy ......10000 PLUs", "15==15. Euro 2100", "16==16. Euro 100T", "17==17. Euro 200TX"},
        70, 4, 300);
    pnCodFiscal = fcm::Panou(this, sus, "pnCodFiscal", 420, 64, 380, 50);
    edCodFiscal = CardEdit(this, pnCodFiscal, m, "edCodFiscal", "&Cod Fiscal", "CODFISCAL", 4, 4, 120, 80);
    RMAxLungimeActiva = fcm::Lungime(this, pnCodFiscal, m, "RMAxLungimeActiva", "Max.caractere", "20", "30");
    RMAxLungimeActiva->SetBounds(220, 0, 150, 44);
    PDriverDatecsPos = fcm::Panou(this, sus, "PDriverDatecsPos", 420, 112, 380, 30);
    fcm::Eticheta(this, PDriverDatecsPos, "LDrv", "Dri&ver", 4, 4, 60);
    cmbDrv = fcm::Combo(this, PDriverDatecsPos, m, "cmbDrv", "TIPDRIVER", {"1==DatRec", "2==FPrint"}, 70, 4, 150);
    PDriverDatecs = fcm::Panou(this, sus, "PDriverDatecs", 420, 112, 380, 30);
    LDriver = fcm::Eticheta(this, PDriverDatecs, "LDriver", "Dri&ver", 4, 4, 60);
    cmbDriverDatecs = fcm::Combo(this, PDriverDatecs, m, "cmbDriverDatecs", "TIPDRIVER",
                                 {"1==CashFile", "2==DatPrint", "3==DosPrint", "4==TextSell", "5==FPrint"}, 70, 4, 120);
    fcm::Eticheta(this, PDriverDatecs, "LRata", "Ra&ta", 200, 4, 40);
    cmbRata = fcm::Combo(this, PDriverDatecs, m, "cmbRata", "RATA",
                         {"2==4800 bauds", "4==9600 bauds", "6==38400 bauds", "8==115200 bauds"}, 245, 4, 130);

    // the automatic transfer of the emulation sale
    fcm::Eticheta(this, sus, "LTransfer", "La transferul articolelor din marfa fara adaos in marfa cu adaos  : ", 10,
                  164, 500);
    DCCont = new TCardLookup<TDBIOArt>(
        this, "DCCont", DBIOArt, &TDBIOArt::Make, [] { return DBGest ? DBGest->SQLConnection() : fcm::Main(); },
        [](TDBIOArt *x) { return x->ViewMic; }, FindEditFormClass("TFrmIOArt"));
    static_cast<TCardLookup<TDBIOArt> *>(DCCont)->DupaConectare = [this](TDataSet *)
    {
        if (TQlvDBDataViewProps *p = DCCont->Props())
            p->OnChoose = [this](QChar &k, TDataSet *d, bool &c) { OnCodIoArtChoosen(k, d, c); };
    };
    BIoArtDest = CardLookupButton(this, sus, m, "BIoArtDest", "Tip contabil destinatie", "CODIOARTDESTTRANSF", DCCont,
                                  "CODIOART", "DEN_IOART", 10, 186, 260);
    DcGestDest = new TCardLookup<TDBGest>(
        this, "DcGestDest", DBGest, &TDBGest::Make, fcm::Main, [](TDBGest *x) { return x->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmGest(o); });
    BGestDest = CardLookupButton(this, sus, m, "BGestDest", "Gestiune destinatie", "GESTDESTTRANSF", DcGestDest,
                                 "CODGEST", "DEN_GEST", 275, 186, 260);
    DCCarnetTransf = new TCardLookup<TCarneteDB>(
        this, "DCCarnetTransf", CarneteDB, &TCarneteDB::Make, fcm::Main, [](TCarneteDB *x) { return x->ViewMic; },
        FindEditFormClass("TFrmCarnete"));
    static_cast<TCardLookup<TCarneteDB> *>(DCCarnetTransf)->DupaConectare = [this](TDataSet *)
    {
        if (TQlvDBDataViewProps *p = DCCarnetTransf->Props())
        {
            p->BeforeShowSearch = [this](TObject *s, TDataSet *d) { BeforeShowCarneteTransf(s, d); };
            p->OnChoose = [this](QChar &k, TDataSet *d, bool &c) { OnChooseCarnetTransf(k, d, c); };
        }
    };
    BCarnetTransf = CardLookupButton(this, sus, m, "BCarnetTransf", "Carnet", "CODCARNETTRANSF", DCCarnetTransf,
                                     "CODCARNET", "DENUMIRE", 540, 186, 255);

    // the management units served
    DSNCase1 = new TQlvDBDataSource(this);
    DSNCase1->SetName("DSNCase1");
    auto *pGest = fcm::Panou(this, this, "PGest", 0, 250, 260, 250);
    pGest->SetAlign(alLeft);
    fcm::Eticheta(this, pGest, "LGestiuni", "Gestiuni deservite", 4, 2, 200);
    QlvDBButton1 = fcm::ButonDB(this, pGest, m, "QlvDBButton1", "+", 4, 22);
    QlvDBButton1->OnClick = [this](TObject *s) { QlvDBButton1Click(s); };
    QlvDBButton2 = fcm::ButonDB(this, pGest, m, "QlvDBButton2", "-", 36, 22);
    QlvDBButton2->OnClick = [this](TObject *s) { QlvDBButton2Click(s); };
    grdGest = CardGrid(this, pGest, DSNCase1, "grdGest", {{"DENGESTIUNE", "Gestiune"}}, 4, 52, 250, 190);
    grdGest->Columns()->Items(0)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    grdGest->OnEditButtonClick = [this](TObject *s) { grdGestEditButtonClick(s); };
    DCGest = new TCardLookup<TDBGest>(
        this, "DCGest", DBGest, &TDBGest::Make,
        [] { return CaseMarcatDB ? CaseMarcatDB->SQLConnection() : fcm::Main(); },
        [](TDBGest *x) { return x->ViewMic; }, [](TComponent *o) -> TComponent * { return new TFrmGest(o); });
    static_cast<TCardLookup<TDBGest> *>(DCGest)->DupaConectare = [this](TDataSet *v)
    {
        SetSubunitDocOnServer(g_Subunitate());
        if (v->Active())
            v->Close();
        v->Open();
        if (TQlvDBDataViewProps *p = DCGest->Props())
            p->OnChoose = [this](QChar &k, TDataSet *d, bool &c) { OnChooseCateg(k, d, c); };
    };

    Pagini = new TPageControl(this);
    Pagini->SetName("Pagini");
    Pagini->SetParent(this);
    Pagini->SetAlign(alClient);
    TabParametri = CardPage(this, Pagini, "TabParametri", "Parametri de lucru");
    TabModPlata = CardPage(this, Pagini, "TabModPlata", "Moduri de plata");
    TabTextPromo = CardPage(this, Pagini, "TabTextPromo", "Text promotional");

    PParametriCasa = fcm::Panou(this, TabParametri, "PParametriCasa", 0, 0, 530, 240);
    PParametriCasa->SetAlign(alClient);
    fcm::Eticheta(this, PParametriCasa, "LParametriTVA", "Parametri TVA - Casa de marcat", 4, 2, 300);
    fcm::Eticheta(this, PParametriCasa, "LPort", "Port &serial", 320, 2, 80);
    cmbPort = fcm::Combo(this, PParametriCasa, m, "cmbPort", "PORT", {}, 400, 2, 110);
    for (int i = 1; i <= 13; ++i)
        cmbPort->Items()->Add(IntToStr(i) + "==COM" + IntToStr(i));
    DSNCase2 = new TQlvDBDataSource(this);
    DSNCase2->SetName("DSNCase2");
    grdTVA = CardGrid(this, PParametriCasa, DSNCase2, "grdTVA",
                      {{"PROCENT_TVA", "Procent TVA"}, {"PARAMCASA", "Cod departament/TVA in Casa de Marcat"}}, 4, 30,
                      510, 200);
    grdTVA->Columns()->Items(0)->SetReadOnly(true);

    LModplata = fcm::Eticheta(this, TabModPlata, "LModplata", String(), 4, 2, 500);
    dsModPlata = new TQlvDBDataSource(this);
    dsModPlata->SetName("dsModPlata");
    dsModPlata->SetOnRecordChanged([this](TObject *s) { dsModPlataRecordChanged(s); });
    BAddModPlata = fcm::ButonDB(this, TabModPlata, m, "BAddModPlata", "+", 4, 22);
    BAddModPlata->OnClick = [this](TObject *s) { BAddModPlataClick(s); };
    BDelModPlata = fcm::ButonDB(this, TabModPlata, m, "BDelModPlata", "-", 36, 22);
    BDelModPlata->OnClick = [this](TObject *s) { BDelModPlataClick(s); };
    GModPlata = CardGrid(this, TabModPlata, dsModPlata, "GModPlata",
                         {{"TIPPLATA", "Nr."}, {"DENPLATA", "Denumire tip plata"}, {"INVIZIBIL", "Invizibil"}}, 4, 52,
                         510, 180);
    GModPlata->Columns()->Items(0)->SetReadOnly(true);
    GModPlata->Columns()->Items(2)->SetReadOnly(true);
    GModPlata->Columns()->Items(2)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    GModPlata->OnEditButtonClick = [this](TObject *s) { GModPlataEditButtonClick(s); };

    RTextPromo = new TQlvDBActiveMemo(this);
    RTextPromo->SetName("RTextPromo");
    RTextPromo->SetParent(TabTextPromo);
    RTextPromo->SetBounds(4, 4, 510, 170);
    RTextPromo->SetDataSource(m);
    RTextPromo->SetDataField("TEXTPROMO");
    BMultiplicare = fcm::ButonDB(this, TabTextPromo, m, "BMultiplicare", "Propagare la alte case", 4, 180, true);
    BMultiplicare->OnClick = [this](TObject *s) { BMultiplicareClick(s); };

    POffline = fcm::Panou(this, this, "POffline", 0, 475, 803, 65);
    POffline->SetAlign(alBottom);
    edMaxPLU = CardEdit(this, POffline, m, "edMaxPLU", "Numar maxim PLU-uri", "NRMAXPLU", 10, 8, 80, 150);
    pnCantar = fcm::Panou(this, POffline, "pnCantar", 260, 4, 260, 30);
    edPLUCantar = CardEdit(this, pnCantar, m, "edPLUCantar", "Cod PLU maxim cantar", "PLUMAXCANTAR", 4, 4, 80, 150);
    chkCantar =
        CardCheck(this, POffline, m, "chkCantar", "Accepta cod bare de la cantar", "CODBARECANTAR", 540, 8, 250);

    m->SetOnDataChange([this](TObject *s, TField *f) { BaseDSDataChange(s, f); });
    m->SetOnRecordChanged([this](TObject *s) { BaseDSRecordChanged(s); });
    QlvDBEditFormCreate(this);
}

TCaseMarcatDB *TCaseMarcatFrm::Modul() const
{
    return CaseMarcatDB;
}

int TCaseMarcatFrm::TipCurent() const
{
    TCaseMarcatDB *md = Modul();
    return md && md->CaseMarcat->Active() ? md->CaseMarcat->FieldByName("TIP")->AsInteger() : 0;
}

void TCaseMarcatFrm::QlvDBEditFormCreate(TObject *)
{
    if (TCaseMarcatDB *md = Modul())
    {
        DSNCase1->SetDataSet(md->CaseMarcat1);
        DSNCase2->SetDataSet(md->CaseMarcat2);
        dsModPlata->SetDataSet(md->TipuriPlati);
    }
    for (int n = 0; n < TTipCasaCount; ++n)
        cmbTip->Items()->Add(IntToStr(n) + "==" + TipCasaName(n));
    if (!Modul() || Modul()->TipConectare == tconEmulare)
    {
        POffline->SetVisible(false);
        SetClientHeight(ClientHeight() - POffline->Height());
    }
}

void TCaseMarcatFrm::DoShow()
{
    TQlvDBEditForm::DoShow();
    // below the title bar, which the base adds on show
    PSus->SetTop(ClientHeight());
    QlvDBEditFormShow(this);
}

void TCaseMarcatFrm::QlvDBEditFormShow(TObject *)
{
    InitModele(TipCurent());
    if (TCaseMarcatDB *md = Modul())
        cmbTip->SetEnabled(!(md->TipConectare == tconEmulare && md->TipCasa != 0));
    SetDenSubunit();
    grdTVA->InitConfig(Name(), "0", "?");
    GModPlata->InitConfig(Name(), "0", "?");
    grdGest->InitConfig(Name(), "0", "?");
    Pagini->SetActivePage(TabParametri);
}

void TCaseMarcatFrm::BaseDSDataChange(TObject *, TField *Field)
{
    if (!Field || FInModele)
        return;
    const String n = UpperCase(Field->FieldName());
    if (n == "TIP")
    {
        FInModele = true;
        try
        {
            InitModele(Field->AsInteger());
            if (TCaseMarcatDB *md = Modul())
                md->ResetListaModuriPlata(Field->AsInteger());
        }
        catch (...)
        {
            FInModele = false;
            throw;
        }
        FInModele = false;
    }
    else if (n == "CODBARECANTAR")
        InitCantar(Field->AsInteger() != 0);
}

void TCaseMarcatFrm::BaseDSRecordChanged(TObject *)
{
    TCaseMarcatDB *md = Modul();
    if (!md || !md->CaseMarcat->Active())
        return;
    if (TipCurent() == TTipCasa::Optima715)
        InitModele(TTipCasa::Optima715);
    if (TField *f = md->CaseMarcat->FindField("CODBARECANTAR"); f && !f->IsNull())
        InitCantar(f->AsInteger() != 0);
}

void TCaseMarcatFrm::ArtNavigatorAfterOperation(TObject *, int Operation)
{
    TCaseMarcatDB *md = Modul();
    if (!md)
        return;
    if (Operation == nopNext || Operation == nopPrev)
        InitModele(TipCurent());
    const int64_t sub = md->CaseMarcat->Active() ? md->CaseMarcat->FieldByName("SUBUNITATEA")->AsLargeInt() : 0;
    SetSubunitDocOnServer(sub, DCGest->DataSet());
    if (Operation == nopEdit)
        md->ResetListaModuriPlata(TipCurent());
    if (Operation == nopCancel || Operation == nopAppend || Operation == nopNext || Operation == nopPrev ||
        Operation == nopCancelAppend)
        SetDenSubunit();
}

bool TCaseMarcatFrm::CautaGestiune(int64_t Cod, TComponent *Control)
{
    static_cast<TCardLookup<TDBGest> *>(DCGest)->Conecteaza();
    TQlvDBDataViewProps *p = DCGest->Props();
    if (!p)
        return false;
    p->CreateSearch();
    QChar k(13);
    p->ShowSearch(k, Control, -1, Cod, 0);
    return true;
}

void TCaseMarcatFrm::QlvDBButton1Click(TObject *)
{
    TCaseMarcatDB *md = Modul();
    if (!md)
        return;
    TDataSet *g = md->CaseMarcat1;
    int64_t ultimul = 0;
    for (;;)
    {
        if (fcm::Editeaza(g))
            g->Post();
        g->Append();
        if (!CautaGestiune(ultimul, QlvDBButton1))
        {
            g->Cancel();
            return;
        }
        if (TDataSet *v = DCGest->DataSet(); v && v->Active() && !v->IsEmpty())
            ultimul = v->FieldByName("CodGest")->AsLargeInt();
        if (g->State() == dsInsert && g->FieldByName("CODGESTIUNE")->AsLargeInt() == 0)
        {
            g->Cancel();
            return;
        }
    }
}

void TCaseMarcatFrm::QlvDBButton2Click(TObject *)
{
    if (TCaseMarcatDB *md = Modul(); md && !md->CaseMarcat1->IsEmpty())
        md->CaseMarcat1->Delete();
}

void TCaseMarcatFrm::grdGestEditButtonClick(TObject *)
{
    TCaseMarcatDB *md = Modul();
    if (!md || md->CaseMarcat1->IsEmpty())
        return;
    CautaGestiune(md->CaseMarcat1->FieldByName("CODGESTIUNE")->AsLargeInt(), grdGest);
}

void TCaseMarcatFrm::OnChooseCateg(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    TCaseMarcatDB *md = Modul();
    CanChoose = false;
    if (!md || !DataSet)
        return;
    const int64_t cod = DataSet->FieldByName("CodGest")->AsLargeInt();
    if (cod == 0)
        return;
    TDataSet *g = md->CaseMarcat1;
    // the rows already posted, on a cursor of their own: the current row may be in insert
    md->CaseMarcat1->RefreshClone();
    TMemTable *c = md->CaseMarcat1->Clone();
    c->SetFilter("CodGestiune = " + IntToStr(cod));
    c->SetFiltered(true);
    c->First();
    const bool repetat = !c->IsEmpty();
    c->SetFiltered(false);
    if (repetat)
    {
        fcm::Eroare(fcm::Txt("Ml", "mlAiMaiSelectatAceastaGetsiunePentruAcestObiect",
                             "Ai mai selectat aceasta getsiune pentru acest obiect !"));
        return;
    }
    if (!fcm::Editeaza(g))
        g->Edit();
    g->FieldByName("CODGESTIUNE")->SetAsLargeInt(cod);
    g->FieldByName("DENGESTIUNE")->SetAsString(DataSet->FieldByName("Den_Gest")->AsString());
    g->Post();
    CanChoose = true;
}

void TCaseMarcatFrm::OnCodIoArtChoosen(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    CanChoose = false;
    if (!DataSet)
        return;
    TQlvDBMemTable r(nullptr);
    if (GetRecordIoArt(DataSet->FieldByName("CodIoArt")->AsLargeInt(), r, 0, 0) && r.Active() && !r.IsEmpty() &&
        r.FieldByName("DifPret")->AsInteger() > 0)
    {
        CanChoose = true;
        return;
    }
    fcm::Eroare(fcm::Txt("Ml2", "mlTrebuieSaAlegiUnTipContabilCuDiferenteDePret",
                         "Trebuie sa alegi un tip contabil cu diferente de pret"));
}

void TCaseMarcatFrm::BeforeShowCarneteTransf(TObject *, TDataSet *)
{
    SetMachetaCurentaOnServer(12);
    if (CarneteDB)
        CarneteDB->MachetaImplicita = 12;
    if (TDataSet *v = DCCarnetTransf->DataSet())
    {
        if (v->Active())
            v->Close();
        v->Open();
    }
}

void TCaseMarcatFrm::OnChooseCarnetTransf(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    CanChoose = false;
    if (!DataSet)
        return;
    if (DataSet->FieldByName("Inactiv")->AsInteger() == 1)
    {
        fcm::Info(fcm::Txt("Ml", "mlAcestCarnetEsteSetatCaInactiv", "Acest carnet este setat ca \"Inactiv\""));
        return;
    }
    TCaseMarcatDB *md = Modul();
    const int64_t sub = md ? md->CaseMarcat->FieldByName("SUBUNITATEA")->AsLargeInt() : g_SubunitateDoc;
    if (DataSet->FieldByName("Subunitatea")->AsLargeInt() != sub)
    {
        fcm::Info(fcm::Txt("Ml", "mlAcestCarnetApartineAlteiSubunitatiNuAiDreptulSalSelectezi",
                           "Acest carnet apartine altei subunitati. Nu ai dreptul sa-l selectezi "));
        return;
    }
    const Variant r = qlvtools::CallFunc("PKG_CARNETEDOC.GETNEXTNRDOC",
                                         {DataSet->FieldByName("CodCarnet")->AsLargeInt(), String(), String()},
                                         Qlv32_MainSQLConnection);
    int64_t urmator = 0;
    if (!r.IsNull() && !TryStrToInt64(Trim(r.AsString()), urmator))
        urmator = 0;
    if (urmator < 1)
    {
        fcm::Info(fcm::Txt("Ml", "mlCarnetulSelectatNuMaiAreNumereDisponibile",
                           "Carnetul selectat nu mai are numere disponibile !!"));
        return;
    }
    CanChoose = true;
}

void TCaseMarcatFrm::BAddModPlataClick(TObject *)
{
    if (TCaseMarcatDB *md = Modul())
    {
        if (fcm::Editeaza(md->TipuriPlati))
            md->TipuriPlati->Post();
        md->TipuriPlati->Append();
    }
}

void TCaseMarcatFrm::BDelModPlataClick(TObject *)
{
    TCaseMarcatDB *md = Modul();
    if (!md)
        return;
    TDataSet *p = md->TipuriPlati;
    if (fcm::Editeaza(p))
        p->Post();
    if (p->IsEmpty())
        return;
    // model 0's first three modes are CEC, Card and Bon Valoric
    if (TipCurent() == TTipCasa::Nedefinita && p->FieldByName("TIPPLATA")->AsInteger() < 4)
        return;
    p->Delete();
}

void TCaseMarcatFrm::dsModPlataRecordChanged(TObject *)
{
    TCaseMarcatDB *md = Modul();
    if (!md || !md->TipuriPlati->Active())
        return;
    const int tip = TipCurent();
    bool editabil = false;
    if (tip == TTipCasa::Nedefinita || tip == TTipCasa::Sapel)
        editabil = md->TipuriPlati->FieldByName("TIPPLATA")->AsInteger() >= 4;
    else if (tip == TTipCasa::Activa || tip == TTipCasa::PosuriAnzi || tip == TTipCasa::Optima1020)
        editabil = true;
    GModPlata->Columns()->Items(1)->SetReadOnly(!editabil);
}

void TCaseMarcatFrm::GModPlataEditButtonClick(TObject *)
{
    TCaseMarcatDB *md = Modul();
    if (!md || md->TipuriPlati->IsEmpty())
        return;
    TDataSet *p = md->TipuriPlati;
    const int v = p->FieldByName("INVIZIBIL")->AsInteger() == 1 ? 0 : 1;
    if (!fcm::Editeaza(p))
        p->Edit();
    p->FieldByName("INVIZIBIL")->SetAsInteger(v);
    p->Post();
}

void TCaseMarcatFrm::BMultiplicareClick(TObject *)
{
    TCaseMarcatDB *md = Modul();
    if (!md || !md->CaseMarcat->Active())
        return;
    const String cod = IntToStr(md->CaseMarcat->FieldByName("CODCASEMARCAT")->AsLargeInt());
    struct TCasa
    {
        int64_t Cod;
        String Den;
    };
    std::vector<TCasa> alese;
    InitChoose(fcm::Txt("Ml4", "mlSelecteazaCaseleDeMarcat", "Selecteaza casele de marcat"));
    try
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(fcm::Main());
        q.SetSQLText("SELECT\r   CODCASEMARCAT,\r   C.DENUMIRE,\r   S.DEN_SUBUNIT\rFROM\r  <OWNER>.NCASEMARCAT C,\r  "
                     "<OWNER>.NSUBUNIT S\rWHERE\r  C.CODCASEMARCAT <> " +
                     cod + "\r  AND S.CODSUBUNIT = C.SUBUNITATEA");
        q.Open();
        std::map<int64_t, String> nume;
        for (; !q.Eof(); q.Next())
        {
            const int64_t c = q.FieldByName("CODCASEMARCAT")->AsLargeInt();
            nume[c] = q.FieldByName("DENUMIRE")->AsString();
            ChooseFrm->NewLine(nume[c] + "-" + q.FieldByName("DEN_SUBUNIT")->AsString(), true, c);
        }
        if (!ExecChoose(BMultiplicare))
        {
            CloseChoose();
            return;
        }
        for (int i = 0; i < ChooseFrm->Count(); ++i)
            if (ChooseFrm->Selectat(i))
            {
                const int64_t c = ChooseFrm->Optiunea(i)->Cod1;
                alese.push_back({c, nume[c]});
            }
    }
    catch (...)
    {
        CloseChoose();
        throw;
    }
    CloseChoose();
    if (MultiLangMsgDlg(fcm::Txt("Ml4", "mlIncepActualizarea", "Incep actualizarea ?"), String(), mtConfirmation,
                        taCenter, {mbYes, mbNo}, mbYes, 0) != mrYes)
        return;
    auto *c = dynamic_cast<TQlvSQLConnection *>(fcm::Main());
    if (!c)
        return;
    for (const TCasa &a : alese)
    {
        try
        {
            c->ExecuteDirect("UPDATE NCASEMARCAT  \rSET \r  TEXTPROMO = (SELECT TEXTPROMO FROM NCASEMARCAT WHERE "
                             "CODCASEMARCAT = " +
                             cod + ")\rWHERE\r  CODCASEMARCAT = " + IntToStr(a.Cod));
            c->ExecuteDirect("COMMIT");
        }
        catch (const Exception &)
        {
            fcm::Eroare(MlFormat(fcm::Txt("Ml4", "mlEroareLaActualizareaTextuluiPentruCasaS",
                                          "Eroare la actualizarea textului pentru casa ## %s"),
                                 {a.Den}));
            c->ExecuteDirect("ROLLBACK");
        }
    }
}

void TCaseMarcatFrm::InitModele(int Tip)
{
    for (TPanel *p : {pnModel, pnCodFiscal, PLungimeText, PDriverDatecsPos, PDriverDatecs})
        p->SetVisible(false);
    TColumn *codTva = grdTVA->Columns()->Items(1);
    codTva->Title()->SetCaption("Cod departament/TVA in Casa de Marcat");
    switch (Tip)
    {
    case TTipCasa::Sapel:
        PLungimeText->SetVisible(true);
        GLungimeText->Items()->Put(0, "20");
        break;
    case TTipCasa::Datecs:
        PLungimeText->SetVisible(true);
        GLungimeText->Items()->Put(0, "22");
        PDriverDatecs->SetVisible(true);
        LDriver->SetVisible(true);
        cmbDriverDatecs->SetVisible(true);
        break;
    case TTipCasa::EURO:
        pnModel->SetVisible(true);
        break;
    case TTipCasa::Activa:
        pnCodFiscal->SetVisible(true);
        break;
    case TTipCasa::DatecsPos:
        PDriverDatecsPos->SetVisible(true);
        codTva->Title()->SetCaption("TVA in POS (A=1;B=2;C=3;D=4)");
        break;
    case TTipCasa::DatecsJurnalElectronic:
        PDriverDatecs->SetVisible(true);
        LDriver->SetVisible(false);
        cmbDriverDatecs->SetVisible(false);
        break;
    default:
        break;
    }
    const bool faraNumar = Tip == TTipCasa::Nedefinita || Tip == TTipCasa::PosuriAnzi;
    LNrLogic->SetVisible(!faraNumar);
    edNumar->SetVisible(!faraNumar);
    PParametriCasa->SetEnabled(!faraNumar);
    BAddModPlata->SetVisible(faraNumar);
    BDelModPlata->SetVisible(faraNumar);
    String model = cmbTip->Text();
    if (model.isEmpty())
        model = TipCasaName(Tip);
    LModplata->SetCaption(MlFormat(fcm::Txt("Ml1", "mlModuriDePlataDiferiteDeCashValabilePentruS",
                                            "Moduri de plata diferite de CASH valabile pentru %s"),
                                   {model}));
}

void TCaseMarcatFrm::InitCantar(bool Cantar)
{
    pnCantar->SetEnabled(Cantar);
    edPLUCantar->SetEnabled(Cantar);
    edPLUCantar->SetColor(Cantar ? TColor(clWhite) : TColor(clBtnFace));
    if (Cantar)
        return;
    TCaseMarcatDB *md = Modul();
    if (!md || !md->CaseMarcat->Active())
        return;
    TField *f = md->CaseMarcat->FieldByName("PLUMAXCANTAR");
    if (f->IsNull())
        return;
    if (fcm::Editeaza(md->CaseMarcat))
        f->Clear();
}

void TCaseMarcatFrm::SetDenSubunit()
{
    TCaseMarcatDB *md = Modul();
    const int64_t sub = md && md->CaseMarcat->Active() ? md->CaseMarcat->FieldByName("SUBUNITATEA")->AsLargeInt() : 0;
    const String den = sub == 0 ? GetDenSubunit(1) + "?" : GetDenSubunit(sub);
    LSubunit->SetCaption(MlFormat(fcm::Txt("Ml", "mlSubunitateS", "Subunitate: %s"), {den}));
}
