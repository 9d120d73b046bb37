#pragma once
// Log-on of the desktop client: the log-on object that turns a user name and password into a session in one
// firm, subunit and month, the log-on dialog (also the lock of a running form) and the choice of the firm.

#include "framework/controls/QlvForms.h"
#include "platform/rtl/Classes.h"

#include <cstdint>
#include <functional>

class TQlvSQLConnection;
class TDataSet;
class TLabel;
class TImage;
class TQlvActiveLabel;
class TQlvActiveCombo;
class TQlvActiveEdit;
class TQlvTouchButton;
class TQlvPaintedPanel;
class TWinControl;
class TQlvForm;

class TQlvLogClass : public TObject
{
public:
    explicit TQlvLogClass(TQlvSQLConnection *aConnection) : FConnection(aConnection) {}

    const String &UserName() const { return FUserName; }
    void SetUserName(const String &Value);
    const String &Password() const { return FPassword; }
    void SetPassword(const String &Value);
    const String &FirmaLucru() const { return FFirmaLucru; }
    void SetFirmaLucru(const String &Value);
    const String &SkemaFirma() const { return FSkemaFirma; }
    // Switches every connection of the program to a firm schema (empty: no firm).
    void SetSkemaFirma(const String &Value);
    int32_t UserID() const { return FUserID; }
    void SetUserID(int32_t Value);
    int32_t FirmaID() const { return FFirmaID; }
    void SetFirmaID(int32_t Value);

    // The whole log-on; with both U and P given, without asking.
    bool UserLogOn(bool Asteapta, const String &P = String(), const String &U = String());
    // The dialog's confirmation: the database log-on with the user's own account, then the firm.
    bool LogOnSucceeded();
    // Forgets the firm, then takes the default firm or lets the user choose one.
    bool GetFirmaLucru();
    // The session identity from one firm row.
    void GetQlvSessionData(TDataSet *DataSet);
    // Progress text into the dialog's status label; never fails.
    void SetStatusLabel(const String &S);
    // Ends the user's registered session.
    void UserLogOff();

    // Server setters (aConnection null: FConnection).
    void SetUserOnServer(TQlvSQLConnection *aConnection);
    void SetCodFirmaOnServer(TQlvSQLConnection *aConnection);
    void SetUserNameOnServer(const String &Value, TQlvSQLConnection *aConnection);
    void SetGrants(const String &aUserName, const String &aFirmaName);
    void SetFirmaNameOnServer(const String &Value, TQlvSQLConnection *aConnection);
    void SetLongFirmaNameOnServer(const String &Value, TQlvSQLConnection *aConnection);
    void SetExeVersionOnServer();
    // Sets the connection's session subunit on the server (aConnection null: FConnection); unless ForListe also
    // remembers it as the user's subunit for the firm and reads its master warehouse. Failures are shown, not
    // raised.
    void SetSubunitOnServer(bool ForListe, TQlvSQLConnection *aConnection = nullptr);
    // Remembers FConnection's subunit as the user's for the firm; errors propagate.
    void SetSubunitImplicita();

    // Firm choice: the default firm, the list, and the pick window's callbacks.
    bool GetFirmaImplicita();
    bool SelectFirmaLucru(TWinControl *Sender);
    void AddColumnFirme(TDataSet *DataSet);
    void GoToFirmaCurenta(TDataSet *DataSet);
    void SetFirmaIDOnAdmin();
    // The queries of the default firm and of the firm list (user name as parameter USERNAME).
    static String SqlFirmaImplicitaPG();
    static String SqlUserFirmePG();

    TNotifyEvent OnUserNameChanged, OnFirmaChanged, AfterAdminChanged, AfterLogOn;
    int32_t Luna_Default = 0, Anul_Default = 0;
    TLabel *StatusLabel = nullptr;
    TQlvSQLConnection *FConnection = nullptr;
    // The width the firm pick window was given by AddColumnFirme.
    int LatimeFereastraFirme = 0;

private:
    bool CheckResult(TDataSet *DataSet);
    bool DoSelectFirmaLucru(TDataSet *DataSet, TWinControl *Sender);

    String FUserName, FPassword, FFirmaLucru, FSkemaFirma;
    int32_t FUserID = 0, FFirmaID = 0;
};

// The running program's log-on object; null before log-on (a temporary one over the main connection serves then).
extern TQlvLogClass *QlvLog;
// A user session is registered in the administration schema.
extern bool QuelvarConnected;
// The address suffix of a firm's postal code: " CP." + the code padded to six digits; Padded gets the code.
String SufixCodPostal(const String &CodPostal, String &Padded);
// The program-kind letter of the display options by module id.
String LiteraModul(int32_t Modul);

class TFrmLogin : public TQlvTitleForm
{
public:
    explicit TFrmLogin(TComponent *AOwner);
    ~TFrmLogin() override;
    String ClassName() const override { return "TFrmLogin"; }

    TQlvPaintedPanel *PAprobare = nullptr;
    TQlvActiveLabel *LAprobare = nullptr;
    TQlvTouchButton *QlvNiceButton1 = nullptr;
    TImage *mQuelvar1 = nullptr, *mQuelvar2 = nullptr, *mQuelvar3 = nullptr, *mQuelvar4 = nullptr,
           *mQuelvar5 = nullptr, *mQuelvar6 = nullptr, *mQuelvar7 = nullptr;
    TQlvPaintedPanel *StatusBuff = nullptr;
    TQlvActiveLabel *LStatus1 = nullptr;
    TQlvActiveCombo *oUsers = nullptr;
    TQlvTouchButton *BCombo = nullptr;
    TQlvTouchButton *oOk = nullptr;
    TQlvActiveEdit *oPassw = nullptr;
    TQlvActiveLabel *quelvar_link1 = nullptr, *FQlvVersion1 = nullptr, *Server = nullptr, *LParola1 = nullptr,
                    *oCancel = nullptr;
    TImage *iOra = nullptr, *iPG = nullptr, *Aniversare30 = nullptr;

    bool BlocClose = false;
    bool OnlySecure = false;
    bool AsteaptaAprobare = false;
    TQlvLogClass *LogOnObj = nullptr;
    String AutoPass, AutoUser;

    TStringList *GetUserList();
    void QlvTitleFormShow(TObject *Sender);
    void QlvTitleFormKeyDown(TObject *Sender, std::uint16_t &Key, TShiftState Shift);
    void oPasswKeyPress(TObject *Sender, char16_t &Key);
    void oCancelClick(TObject *Sender);
    void BComboClick(TObject *Sender);
    void quelvar_link1Click(TObject *Sender);
    bool UserValid(const String &User, const String &Parola);
    // Whether the typed user is connected elsewhere (Firma: where); Inactiv and ZileRamase from its account.
    bool UserDejaLogat(String &Firma, bool &Inactiv, int &ZileRamase);
    // The version text of the dialog: "23.091" and the release.
    static String VersiuneText();

    bool CloseQuery() override;

protected:
    void DoShow() override;
    void KeyDown(std::uint16_t &Key, TShiftState Shift) override;
};

extern TFrmLogin *FrmLogin;
// The address the suite's web link opens (a setting).
extern String QlvWebAddress;

// Locks form F behind the dialog until the current user types the password again.
void LockQuelvar(TQlvForm *F);
