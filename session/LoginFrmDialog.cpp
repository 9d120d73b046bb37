// The log-on dialog: the user and password, the account checks under the application account, and the lock
// of a running form until the current user types the password again.
#include "session/LoginFrm.h"

#include "agent/Sincronizari.h"
#include "session/ConstGlobals.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/text/TextModule.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvView.h"

#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "framework/data/QlvDataEnv.h"

#include <cmath>
#include <memory>

TFrmLogin *FrmLogin = nullptr;
String QlvWebAddress;

namespace
{
void Eroare(const String &Msg)
{
    MultiLangMsgDlg(Msg, String(), mtError, taCenter, {mbOK}, mbOK, 0);
}

TImage *Imagine(TFrmLogin *f, const char *Name)
{
    auto *i = new TImage(f);
    i->SetName(Name);
    i->SetParent(f);
    i->SetBounds(0, 0, 420, 380);
    return i;
}

TQlvActiveLabel *Eticheta(TFrmLogin *f, TWinControl *Parent, const char *Name, const String &Caption)
{
    auto *l = new TQlvActiveLabel(f);
    l->SetName(Name);
    l->SetParent(Parent);
    l->SetCaption(Caption);
    return l;
}

TQlvTouchButton *Buton(TFrmLogin *f, TWinControl *Parent, const char *Name, const String &Caption)
{
    auto *b = new TQlvTouchButton(f);
    b->SetName(Name);
    b->SetParent(Parent);
    b->SetCaption(Caption);
    return b;
}

TQlvSQLConnection *ConexiuneDialog(TFrmLogin *f)
{
    return f->OnlySecure || !f->LogOnObj ? Qlv32_MainSQLConnection : f->LogOnObj->FConnection;
}
} // namespace

String TFrmLogin::VersiuneText()
{
    return VersiuneProgram('.') + QlvRelease;
}

TFrmLogin::TFrmLogin(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetName("FrmLogin");
    SetCaption("Login Oracle");
    SetBorderStyle(bsNone);
    SetColor(clGray);
    SetKeyPreview(true);
    SetPosition(poScreenCenter);
    Font()->SetName("Tahoma");
    Font()->SetSize(8);
    Font()->SetStyle({fsBold});
    mQuelvar3 = Imagine(this, "mQuelvar3");
    mQuelvar5 = Imagine(this, "mQuelvar5");
    mQuelvar4 = Imagine(this, "mQuelvar4");
    mQuelvar2 = Imagine(this, "mQuelvar2");
    mQuelvar1 = Imagine(this, "mQuelvar1");
    mQuelvar6 = Imagine(this, "mQuelvar6");
    mQuelvar7 = Imagine(this, "mQuelvar7");
    PAprobare = new TQlvPaintedPanel(this);
    PAprobare->SetName("PAprobare");
    PAprobare->SetParent(this);
    PAprobare->SetBounds(60, 80, 300, 70);
    PAprobare->SetCaption(String());
    LAprobare = Eticheta(this, PAprobare, "LAprobare", "Asteapta aprobare pentru RECONECTARE !");
    LAprobare->SetBounds(8, 6, 284, 20);
    LAprobare->SetBlinkingInterval(400);
    QlvNiceButton1 = Buton(this, PAprobare, "QlvNiceButton1", "&Renunt");
    QlvNiceButton1->SetBounds(100, 32, 100, 30);
    QlvNiceButton1->SetModalResult(mrCancel);
    StatusBuff = new TQlvPaintedPanel(this);
    StatusBuff->SetName("StatusBuff");
    StatusBuff->SetParent(this);
    StatusBuff->SetCaption(String());
    LStatus1 = Eticheta(this, StatusBuff, "LStatus1", "Engage...");
    oUsers = new TQlvActiveCombo(this);
    oUsers->SetName("oUsers");
    oUsers->SetParent(this);
    BCombo = Buton(this, this, "BCombo", String());
    BCombo->OnClick = [this](TObject *s) { BComboClick(s); };
    oOk = Buton(this, this, "oOk", "O&K");
    oOk->SetModalResult(mrOk);
    oPassw = new TQlvActiveEdit(this);
    oPassw->SetName("oPassw");
    oPassw->SetParent(this);
    oPassw->SetPasswordChar(u'*');
    oPassw->OnKeyPress = [this](TObject *s, char16_t &k) { oPasswKeyPress(s, k); };
    quelvar_link1 = Eticheta(this, this, "quelvar_link1", "     ");
    quelvar_link1->OnClick = [this](TObject *s) { quelvar_link1Click(s); };
    FQlvVersion1 = Eticheta(this, this, "FQlvVersion1", String());
    Server = Eticheta(this, this, "Server", String());
    LParola1 = Eticheta(this, this, "LParola1", "Parola");
    LParola1->SetVisible(false);
    oCancel = Eticheta(this, this, "oCancel", "  X   ");
    oCancel->OnClick = [this](TObject *s) { oCancelClick(s); };
    iOra = new TImage(this);
    iOra->SetName("iOra");
    iOra->SetParent(this);
    iOra->SetVisible(false);
    iPG = new TImage(this);
    iPG->SetName("iPG");
    iPG->SetParent(this);
    iPG->SetVisible(false);
    Aniversare30 = new TImage(this);
    Aniversare30->SetName("Aniversare30");
    Aniversare30->SetParent(this);
    BlocClose = false;
    OnlySecure = false;
}

TFrmLogin::~TFrmLogin()
{
    if (FrmLogin == this)
        FrmLogin = nullptr;
}

TStringList *TFrmLogin::GetUserList()
{
    auto *l = new TStringList();
    l->SetSorted(true);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(ConexiuneDialog(this));
    q.SetSQLText("SELECT USERNAME FROM QLVADMIN.UTILIZATOR WHERE COALESCE(INACTIV, 0) = 0 ORDER BY username");
    q.Open();
    for (; !q.Eof(); q.Next())
        l->Add(q.Fields(0)->AsString());
    return l;
}

void TFrmLogin::DoShow()
{
    TQlvTitleForm::DoShow();
    QlvTitleFormShow(this);
}

void TFrmLogin::QlvTitleFormShow(TObject *)
{
    const String versiune = VersiuneText();
    PAprobare->SetVisible(AsteaptaAprobare);
    LAprobare->SetBlinkingEnabled(AsteaptaAprobare);
    oUsers->SetEnabled(!AsteaptaAprobare);
    oPassw->SetEnabled(!AsteaptaAprobare);
    oOk->SetEnabled(!AsteaptaAprobare);
    EnglishVerEXE = LParola1->Caption().toUpper().contains("PASSWORD");
    // Layout over the background picture.
    SetClientSize(mQuelvar1->Width(), mQuelvar1->Height());
    for (TImage *i : {mQuelvar1, mQuelvar2, mQuelvar3, mQuelvar4, mQuelvar5, mQuelvar6, mQuelvar7})
        i->SetBounds(0, 0, i->Width(), i->Height());
    quelvar_link1->SetCaption("     ");
    quelvar_link1->SetBounds(26, 351, quelvar_link1->Width(), quelvar_link1->Height());
    oCancel->SetCaption("     ");
    oCancel->SetBounds(mQuelvar1->Width() - oCancel->Width(), 0, oCancel->Width(), oCancel->Height());
    oUsers->SetBounds(73, 169, 200, oUsers->Height());
    BCombo->SetBounds(244, 168, 35, 25);
    oPassw->SetBounds(76, 205, 163, oPassw->Height());
    oOk->SetBounds(244, 203, 35, 25);
    StatusBuff->SetBounds(227, 312, StatusBuff->Width(), LStatus1->Height());
    LStatus1->SetBounds(0, 0, StatusBuff->Width(), LStatus1->Height());
    Server->SetBounds(245, 242, Server->Width(), Server->Height());
    FQlvVersion1->SetBounds(245, 262, Server->Width(), FQlvVersion1->Height());
    TImage *semn = Quelvar_POSTGRES ? iPG : iOra;
    semn->SetVisible(true);
    semn->SetBounds(Server->Left() + Server->Width() - semn->Width(), 282, semn->Width(), semn->Height());
    PAprobare->SetBounds((ClientWidth() - PAprobare->Width()) / 2, oUsers->Top() - 10 - PAprobare->Height(),
                         PAprobare->Width(), PAprobare->Height());
    Aniversare30->SetBounds(310, 70, Aniversare30->Width(), Aniversare30->Height());
    // The picture and the colour of the program kind's label.
    TImage *fundal = nullptr;
    TColor culoare = TColor(15510016);
    switch (ModuleID)
    {
    case 0:
    case 1: fundal = mQuelvar1; break;
    case 2: fundal = mQuelvar2; culoare = TColor(6604799); break;
    case 3: fundal = mQuelvar6; culoare = TColor(6966270); break;
    case 4: fundal = mQuelvar4; culoare = TColor(16753582); break;
    case 5: fundal = mQuelvar5; culoare = TColor(14483200); break;
    case 6: fundal = mQuelvar3; culoare = TColor(6966270); break;
    case 7: fundal = mQuelvar4; culoare = TColor(13387839); break;
    case 8: fundal = mQuelvar4; culoare = TColor(6966270); break;
    case 15: fundal = mQuelvar7; culoare = TColor(16753582); break;
    default: break;
    }
    for (TImage *i : {mQuelvar1, mQuelvar2, mQuelvar3, mQuelvar4, mQuelvar5, mQuelvar6, mQuelvar7})
        i->SetVisible(i == fundal);
    FQlvVersion1->Font()->SetColor(culoare);
    if (!AutoUser.isEmpty())
        SetEnabled(false);
    if (!AsteaptaAprobare)
    {
        std::unique_ptr<TStringList> useri(GetUserList());
        oUsers->Items()->Assign(useri.get());
        if (Trim(ReadDefaultValue("LogOn", "LockU", "Defaults.Ini")) == "1")
        {
            oUsers->SetEnabled(false);
            BCombo->SetEnabled(false);
        }
        const String ales = !AutoUser.isEmpty() ? AutoUser : ReadDefaultValue("LogOn", "User", "Defaults.Ini");
        oUsers->SetItemIndex(oUsers->Items()->IndexOf(ales));
        if (oUsers->ItemIndex() < 0 && !AutoUser.isEmpty())
            oUsers->SetText(AutoUser);
        GetServerName(ConexiuneDialog(this));
        if (!AutoPass.isEmpty())
            oPassw->SetText(AutoPass);
        else if (Enabled())
        {
            if (!oUsers->Text().isEmpty())
                SetActiveControl(oPassw);
            else
                SetActiveControl(oUsers);
        }
    }
    FQlvVersion1->SetCaption(EditionName(ModuleID) + "  :( " + versiune);
    Server->SetCaption(Quelvar_POSTGRES ? Qlv_ServerAlias : Qlv_ServerName);
    if (OnlySecure)
    {
        oUsers->SetEnabled(false);
        BCombo->SetEnabled(false);
    }
}

void TFrmLogin::KeyDown(std::uint16_t &Key, TShiftState Shift)
{
    QlvTitleFormKeyDown(this, Key, Shift);
    if (Key)
        TQlvTitleForm::KeyDown(Key, Shift);
}

void TFrmLogin::QlvTitleFormKeyDown(TObject *, std::uint16_t &Key, TShiftState)
{
    if (Key == VK_RETURN && !AsteaptaAprobare)
    {
        if (ActiveControl() == oUsers)
            SetActiveControl(oPassw);
        else
            SetModalResult(mrOk);
        Key = 0;
    }
    else if (Key == VK_ESCAPE)
    {
        SetModalResult(mrCancel);
        Key = 0;
    }
}

void TFrmLogin::oPasswKeyPress(TObject *, char16_t &Key)
{
    if (Key == u'\r' && !AsteaptaAprobare)
    {
        SetModalResult(mrOk);
        Key = 0;
    }
    else if (Key == 27)
    {
        SetModalResult(mrCancel);
        Key = 0;
    }
}

void TFrmLogin::oCancelClick(TObject *)
{
    SetModalResult(mrCancel);
}

void TFrmLogin::BComboClick(TObject *)
{
    try
    {
        oUsers->SetFocus();
    }
    catch (...)
    {
        // a hidden list cannot take the focus; the click changes nothing else
    }
    if (TouchScreenMode)
        BCombo->BringToFront();
    else
        oUsers->SetDroppedDown(true);
}

void TFrmLogin::quelvar_link1Click(TObject *)
{
    if (!QlvWebAddress.isEmpty())
        OpenInDefaultBrowser(QlvWebAddress);
}

bool TFrmLogin::CloseQuery()
{
    BlocClose = false;
    if (OnlySecure)
    {
        const bool allowed = ModalResult() == mrOk && Qlv32_AuxSQLConnection &&
                             oPassw->Text() == Qlv32_AuxSQLConnection->Params().Values("Password");
        BlocClose = !allowed;
        if (!allowed)
            SetModalResult(mrNone);
        return allowed && TQlvTitleForm::CloseQuery();
    }
    if (AsteaptaAprobare)
        return TQlvTitleForm::CloseQuery();
    if (ModalResult() == mrOk)
    {
        Qlv_AutoPass = oPassw->Text();
        Qlv_AutoUser = oUsers->Text();
        if (UserValid(oUsers->Text(), oPassw->Text()))
        {
            if (LogOnObj)
                WriteDefaultValue("LogOn", "User", LogOnObj->UserName(), "Defaults.Ini");
            return TQlvTitleForm::CloseQuery();
        }
        SetModalResult(mrNone);
        if (Screen)
            Screen->SetCursor(crDefault);
        BlocClose = true;
        return false;
    }
    if (LogOnObj)
        LogOnObj->UserLogOff();
    return TQlvTitleForm::CloseQuery();
}

bool TFrmLogin::UserDejaLogat(String &Firma, bool &Inactiv, int &ZileRamase)
{
    const String user = oUsers->Text();
    if (user.toUpper() == g_sUser().toUpper())
        return false;
    TQlvSQLConnection *c = LogOnObj ? LogOnObj->FConnection : Qlv32_MainSQLConnection;
    struct TInchide
    {
        TQlvSQLConnection *c;
        ~TInchide()
        {
            try
            {
                c->Close();
            }
            catch (...)
            {
                qlvdata::TraceIgnoredError("TInchide");
            }
        }
    } inchide{c};
    c->Close();
    const TAppAccount app = AppAccount();
    c->Params().SetValues("User_Name", app.User);
    c->Params().SetValues("Password", app.Password);
    c->Open();
    Firma.clear();
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(c);
        q.KeepOracleSyntax = true;
        q.SetSQLText("SELECT CodUtilizator, Inactiv, MID, COALESCE(zile_valab_pass, 0) AS ZileValabilitateParola, "
                     " DATA_PAROLA AS DataParola FROM QLVADMIN.UTILIZATOR WHERE UPPER(USERNAME) = UPPER(:USERNAME)");
        q.ParamByName("USERNAME").SetAsString(user);
        q.Open();
        if (q.RecordCount() == 1)
        {
            const int mid = q.FieldByName("MID")->AsInteger();
            if ((mid == 10 || mid == 11 || mid == 12) && !GetFlagOk("ITMan.dat", false))
            {
                Eroare("USER \"" + user +
                       "\" este folosit de serverele de import documente si REST ale aplicatiei. # Logarea nu este "
                       "permisa!");
                Inactiv = true;
            }
            else
                Inactiv = q.FieldByName("Inactiv")->AsInteger() == 1;
            const int valabil = q.FieldByName("ZileValabilitateParola")->AsInteger();
            if (valabil < 1)
                ZileRamase = 9999;
            else if (!q.FieldByName("DataParola")->IsNull())
                ZileRamase = valabil - int(std::floor(double(Now()) - q.FieldByName("DataParola")->AsFloat()));
            else
                ZileRamase = -1;
        }
    }
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    q.KeepOracleSyntax = true;
    q.SetSQLText(Quelvar_POSTGRES
                     ? String("SELECT F.DENFIRMA, U.USERNAME, S.CLIENT_HOSTNAME AS MACHINE FROM QLVADMIN.UTILIZATOR U "
                              " JOIN QLVADMIN.FIRMA F ON U.FIRMAACTIVA = F.CODFIRMA "
                              " JOIN PG_STAT_ACTIVITY S ON UPPER(S.USENAME) = UPPER(U.USERNAME) "
                              " WHERE UPPER(U.USERNAME) = UPPER(:USERNAME)")
                     : String("SELECT F.DENFIRMA, U.USERNAME, S.MACHINE FROM QLVADMIN.UTILIZATOR U "
                              " JOIN QLVADMIN.FIRMA F ON U.FIRMAACTIVA = F.CODFIRMA "
                              " JOIN V$SESSION S ON UPPER(S.USERNAME) = UPPER(U.USERNAME) "
                              " WHERE UPPER(U.USERNAME) = UPPER(:USERNAME)"));
    q.ParamByName("USERNAME").SetAsString(user);
    q.Open();
    if (q.Eof())
        return false;
    Firma = q.FieldByName("DENFIRMA")->AsString();
    return true;
}

bool TFrmLogin::UserValid(const String &User, const String &Parola)
{
    if (User.isEmpty())
    {
        Eroare(TextModul("Ml", "mlNuAiIntrodusNumeUtilizator", "Nu ai introdus nume utilizator !"));
        SetActiveControl(oUsers);
        return false;
    }
    if (Parola.isEmpty())
    {
        Eroare(TextModul("Ml", "mlNuAiIntrodusParola", "Nu ai introdus parola !"));
        SetActiveControl(oPassw);
        return false;
    }
    LStatus1->SetCaption("Check already running...");
    bool inactiv = false;
    int zile = 9999;
    String firma;
    const bool logat = UserDejaLogat(firma, inactiv, zile);
    if (logat)
        ReconnectSameUser = true;
    if (inactiv)
    {
        Eroare(TextModul("Ml4", "mlUserInactiv", "User inactiv"));
        SetActiveControl(oUsers);
        return false;
    }
    if (logat)
    {
        const String q = MlFormat(TextModul("Ml", "mlUserulSEsteDejaConectatLaQuelvarFirmaDeLucru20S11ForteziReconectarea",
                                     "User-ul %s este deja conectat la Quelvar !##( Firma  de lucru : %s )## "
                                     "Fortezi reconectarea ? #"),
                                  {User, firma});
        if (MultiLangMsgDlg(q, String(), mtInformation, taCenter, {mbYes, mbNo}, mbNo, 0) != qmrYes)
        {
            SetActiveControl(oUsers);
            return false;
        }
    }
    if (zile >= 1 && zile <= 7)
        MultiLangMsgDlg(MlFormat(TextModul("Ml6", "mlAtentieparolaExpiraInSZileschimbatiParola",
                                    "Parola expira in %s zile#Schimbati parola!"),
                                 {IntToStr(zile)}),
                        String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
    if (zile > 0)
        return LogOnObj && LogOnObj->LogOnSucceeded();
    Eroare("Parola userului curent a expirat.#Contactati administratorul pentru schimbarea parolei!");
    SetActiveControl(oUsers);
    return false;
}

void LockQuelvar(TQlvForm *F)
{
    FrmLogin = new TFrmLogin(F);
    struct TFinal
    {
        TQlvForm *F;
        ~TFinal()
        {
            delete FrmLogin;
            FrmLogin = nullptr;
            if (F)
                F->HideTransparentPanel();
        }
    } final{F};
    if (F)
        F->CreateTransparentPanel(true);
    FrmLogin->AsteaptaAprobare = false;
    Qlv32_NewDesign = true;
    FrmLogin->OnlySecure = true;
    FrmLogin->ShowModal();
}
