// Waiting for another user's rebuild of the accounting journal: checked every five seconds, with the list of
// the users holding it, a forced unblock when nobody else is logged on and a message to them.
#include "session/JurnalOk.h"

#include "crm/NMesajeDB.h"
#include "session/ConstGlobals.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/controls/QlvLabels.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/text/MlText.h"
#include "framework/text/TextModule.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"

#include <exception>

// Holds the user in a modal window while a timer asks Flag_OK_RefacereJurnal whether the rebuild
// of kind Tip is over. Execute sets Tip and Reading before showing the form, and showing it starts
// the timer. A positive answer ends the window with mrOk, the Abandon button with mrAbort. The
// users grid is filled on request: BUsersClick refills a temporary user table and then runs the
// query from SqlUsers, which joins it.
TJurnalOkFrm *JurnalOKFrm = nullptr;

namespace
{
// The form owns the button and Parent only shows it. At 110 wide, the lefts 8, 124 and 240 leave
// gaps of 6.
TQlvTouchButton *Buton(TJurnalOkFrm *f, TWinControl *Parent, const char *Name, const String &Caption, int Left)
{
    auto *b = new TQlvTouchButton(f);
    b->SetName(Name);
    b->SetParent(Parent);
    b->SetCaption(Caption);
    b->SetBounds(Left, 6, 110, 40);
    return b;
}
} // namespace

TJurnalOkFrm::TJurnalOkFrm(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetName("JurnalOkFrm");
    // The title bar first, so that it stays above the panels aligned to the top.
    CreateTitleBar();
    CreateLabelInfo();
    SetCaption("JURNAL");
    SetClientSize(620, 360);
    SetPosition(poScreenCenter);
    MsgTimer = new TTimer(this);
    MsgTimer->SetName("MsgTimer");
    // Stays off until the form is shown: Tip is set only after construction, and an earlier tick
    // would ask about kind 0.
    MsgTimer->SetEnabled(false);
    MsgTimer->SetInterval(5000);
    MsgTimer->OnTimer = [this](TObject *s) { MsgTimerTimer(s); };
    Panel3 = new TPanel(this);
    Panel3->SetName("Panel3");
    Panel3->SetParent(this);
    Panel3->SetAlign(alTop);
    Panel3->SetHeight(110);
    Panel3->SetCaption(String());
    Image1 = new TImage(this);
    Image1->SetName("Image1");
    Image1->SetParent(Panel3);
    Image1->SetBounds(8, 8, 48, 48);
    Mesaj = new TQlvActiveLabel(this);
    Mesaj->SetName("Mesaj");
    Mesaj->SetParent(Panel3);
    Mesaj->SetBounds(64, 8, 540, 96);
    Mesaj->SetWordWrap(true);
    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetAlign(alBottom);
    Panel1->SetHeight(52);
    Panel1->SetCaption(String());
    BStart = Buton(this, Panel1, "BStart", "Abandon", 500);
    BStart->SetModalResult(mrAbort);
    BUsers = Buton(this, Panel1, "BUsers", "Utilizatori care #blocheaza jurnalul", 8);
    BUsers->OnClick = [this](TObject *s) { BUsersClick(s); };
    QlvTouchButton1 = Buton(this, Panel1, "QlvTouchButton1", "Forteaza#deblocare", 124);
    QlvTouchButton1->OnClick = [this](TObject *s) { QlvTouchButton1Click(s); };
    QlvTouchButton2 = Buton(this, Panel1, "QlvTouchButton2", "Trimite#mesaj", 240);
    QlvTouchButton2->OnClick = [this](TObject *s) { QlvTouchButton2Click(s); };
    Usr = new TQlvDBSQLTable(this);
    Usr->SetName("Usr");
    DSUsr = new TDataSource(this);
    DSUsr->SetName("DSUsr");
    DSUsr->SetDataSet(Usr);
    Grid = new TQlvDBGrid(this);
    Grid->SetName("Grid");
    Grid->SetParent(this);
    Grid->SetAlign(alClient);
    Grid->SetReadOnly(true);
    Grid->SetDataSource(DSUsr);
    // The field names must match the columns selected in SqlUsers; a change in one needs the
    // other.
    const struct
    {
        const char *Camp, *Titlu;
    } coloane[] = {{"Nume", "Nume"}, {"UserName", "Utilizator"}, {"DENGRUP", "Grup"}, {"tip", "Tip blocaj"}};
    for (const auto &c : coloane)
    {
        TColumn *col = Grid->Columns()->Add();
        col->SetFieldName(c.Camp);
        col->Title()->SetCaption(c.Titlu);
    }
}

// The global is cleared only if it still points to this form, so a newer window's pointer is left
// alone.
TJurnalOkFrm::~TJurnalOkFrm()
{
    if (JurnalOKFrm == this)
        JurnalOKFrm = nullptr;
}

// The form is deleted on the normal path and on an exception alike, and its destructor clears the
// global.
int TJurnalOkFrm::Execute(int32_t aTip)
{
    auto *f = new TJurnalOkFrm(Application);
    JurnalOKFrm = f;
    f->Tip = aTip;
    f->Reading = false;
    int r = mrCancel;
    try
    {
        r = f->ShowModal();
    }
    catch (...)
    {
        delete f;
        throw;
    }
    delete f;
    return r;
}

void TJurnalOkFrm::DoShow()
{
    TQlvTitleForm::DoShow();
    QlvTitleFormShow(this);
}

void TJurnalOkFrm::QlvTitleFormShow(TObject *)
{
    if (ImageSource)
        if (TBitmap *b = ImageSource->GlifeGetImage(glHand))
            Image1->Picture()->Bitmap()->Assign(*b);
    String m = TextModul("Ml", "mlRefacereJurnal5inCursDeExecutie118Asteapt201185SauApasaButonulAbandonJurnalDe",
                  "REFACERE JURNAL IN CURS DE EXECUTIE.##  Asteapta !## sau apasa butonul abandon...# JURNAL de "
                  "inregistrari contabile");
    // The order matters: "##" shrinks to "#" first, so it ends as one line break. Replacing "#"
    // first would turn it into two.
    m.replace("##", "#");
    m.replace("#", "\r");
    Mesaj->SetCaption(m);
    Grid->ExpandToGridWidth();
    Usr->SetConnection(Qlv32_MainSQLConnection);
    // Last, once the window is ready. The first check comes one interval later, about five seconds
    // after showing.
    MsgTimer->SetEnabled(true);
}

void TJurnalOkFrm::Resize()
{
    TQlvTitleForm::Resize();
    if (Grid)
        Grid->ExpandToGridWidth();
}

// Also called directly by the forced unblock. Reading turns away a call that arrives while a check
// is still running, and each way out clears it; left set after an exception, it would make later
// ticks return at once and the window would stop noticing the end.
void TJurnalOkFrm::MsgTimerTimer(TObject *)
{
    if (Reading)
        return;
    Reading = true;
    try
    {
        if (Flag_OK_RefacereJurnal(Tip))
        {
            // Stopped before the result is set, so no further tick asks again while the window
            // closes.
            MsgTimer->SetEnabled(false);
            Reading = false;
            SetModalResult(mrOk);
            return;
        }
    }
    catch (...)
    {
        Reading = false;
        throw;
    }
    Reading = false;
}

// The month is numbered as year * 12 + month, so March 2024 is 24291. Tip 0 lists the holders of
// all kinds; another Tip lists only those with a row of kind 0. The inner join drops users absent
// from TMP_UTILIZATOR, so that table has to be filled first.
String TJurnalOkFrm::SqlUsers() const
{
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna();
    String sql = "SELECT U.Nume, COALESCE(U.UserName, '?') AS UserName, U.DenGrup, J.Tip "
                 " FROM <OWNER>.JURNREFAC J JOIN TMP_UTILIZATOR U ON J.USERID = U.CODUTILIZATOR "
                 " WHERE J.USERID <> " +
                 IntToStr(QLVDB_UserCode) + " AND J.ANLUNA = " + IntToStr(int64_t(l.An) * 12 + l.Luna);
    if (Tip != 0)
        sql += " AND J.TIP = 0";
    return sql;
}

void TJurnalOkFrm::BUsersClick(TObject *)
{
    if (Usr->Active())
        Usr->Close();
    // The user table of the session: names and groups of the firm's users.
    Qlv32_MainSQLConnection->ExecuteDirect("DELETE FROM TMP_UTILIZATOR");
    // The left join keeps users who have no group; their group is then null.
    Qlv32_MainSQLConnection->ExecuteDirect(
        "INSERT INTO TMP_UTILIZATOR (CODUTILIZATOR, USERNAME, NUME, DENGRUP) "
        "SELECT U.CODUTILIZATOR, U.USERNAME, U.NUME, G.DENGRUP FROM QLVADMIN.UTILIZATOR U "
        "LEFT JOIN QLVADMIN.GRUPUSER G ON G.CODGRUPUSER = U.CODGRUPUTILIZATOR");
    Usr->SetSQLText(SqlUsers());
    Usr->Open();
}

void TJurnalOkFrm::QlvTouchButton1Click(TObject *)
{
    const int32_t n = NrUseriLogati(Qlv32_MainSQLConnection);
    // The count includes this user, so below 2 nobody else is logged on and the flag may be
    // cleared. The list is then refreshed and the check run at once, so the window can close
    // without waiting for the next tick.
    if (n < 2)
    {
        ClearFlag_RefacereJurnal(0, nullptr);
        BUsersClick(this);
        MsgTimerTimer(this);
        return;
    }
    // With 3 logged on the message says 2, leaving out this user.
    MultiLangMsgDlg(MlFormat(TextModul("Ml", "mlSuntSUtilizatoriLogatiToataLumeaTrebuieSaIasaDinAceastaFirma",
                                "Sunt %s utilizatori logati ## Toata lumea trebuie sa \"iasa\" din aceasta firma.##"),
                             {IntToStr(n - 1)}),
                    String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
}

void TJurnalOkFrm::QlvTouchButton2Click(TObject *)
{
    AddMesajOracle(Qlv32_MainSQLConnection, false, String(), String());
}
