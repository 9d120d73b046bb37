// The desktop main window's session commands: what follows a log-on, a change of firm or of month.
#include "session/QlvMainTest.h"

#include "session/ConstGlobals.h"
#include "session/LoginFrm.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvSearchForm.h"
#include "framework/grids/QlvSQLEdit.h"
#include "framework/text/MlText.h"
#include "framework/text/TextModule.h"
#include "framework/text/TextModules.h"
#include "framework/utils/AutoClose.h"
#include "framework/utils/OptiuniVizualizare.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/MemTable.h"
#include "platform/db/Fields.h"
#include "platform/os/Shell.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/ActnMenus.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "framework/data/QlvDataEnv.h"

#include <algorithm>
#include <exception>
#include <memory>

using namespace qlvtools;

// Builds the main window, checks the log-on and keeps the controls in step with the firm and
// working month. Log-on sets LogareValidata and AccesRefuzat, and EnableMain combines them to
// decide which bars, pages and menus are usable. Combo clicks lead to a firm choice, a month list
// or a one-month step; these close the child windows before changing the month and then refresh
// the constants. Months are compared as one number, year * 12 + month. SkipCombo, shared by the
// combo handlers and the keep-alive tick, keeps them from running inside one another. Closing is
// driven by timers: CloseQuelvar sets a deadline and MsgTimer acts on it.
TQlvMainFrm *QlvMainFrm = nullptr;

namespace
{
// Turns a month into one number, so that months can be compared, subtracted and looped over across
// year ends: 2024/3 gives 2024 * 12 + 3 = 24291 and 2025/1 follows 2024/12 as 24301 after 24300.
int32_t Cod(TAnLuna l)
{
    return l.An * 12 + l.Luna;
}

// The inverse of Cod. The 1 is taken off before dividing because months run from 1 to 12: 24300
// gives 24299 / 12 = 2024 and 24299 % 12 + 1 = 12, where a plain division would give 2025/0.
TAnLuna DinCod(int32_t c)
{
    if (c <= 0)
        return {};
    return {(c - 1) / 12, (c - 1) % 12 + 1};
}

// The month by this computer's clock, not the database server's.
TAnLuna Azi()
{
    int an = 0, luna = 0, zi = 0;
    DecodeDate(Date(), an, luna, zi);
    return {an, luna};
}

// Tells the user that the month is locked and does no more: the callers set the chosen month
// whether or not this was shown.
void AvertizareLunaBlocata()
{
    MultiLangMsgDlg(TextModul("Ml", "ml2010LunaBlocataPentruOperare", "  Luna blocata pentru operare!"),
                    TextModul("Ml", "mlAtentie", "Atentie"), mtWarning, taCenter, {mbOK}, mbOK, 0);
}

// Gives 0 while KConst is not there, so the "== 1" tests on its result then read as "do not ask".
int64_t Constanta(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0;
}

TPanel *Panou(TQlvMainFrm *f, TWinControl *Parent, const char *Name)
{
    auto *p = new TPanel(f);
    p->SetName(Name);
    p->SetParent(Parent);
    // Cleared after naming: under VCL rules the caption of a new control follows its name, and the
    // panel would show it.
    p->SetCaption(String());
    return p;
}

// The caption starts as the action's name; the recent actions menu shows whatever caption the
// action has at that time.
TAction *Actiune(TQlvMainFrm *f, const char *Name)
{
    auto *a = new TAction(f);
    a->SetName(Name);
    a->SetCaption(Name);
    return a;
}

// An item of the month dialog: its month.
class TLunaItem : public TObject
{
public:
    // Wraps the month in a TObject, the form in which a list item can carry it. The item frees it
    // through FreeObjOnDestroy, and SelectLunaLucru casts back to this type without a check, so
    // every item of that list must hold one.
    explicit TLunaItem(TAnLuna l) : Luna(l) {}
    TAnLuna Luna;
};
} // namespace

// Creates the controls in code, with the window as their owner. The timers are created stopped and
// the log-on object comes last; nothing here logs on or enables the window.
TQlvMainFrm::TQlvMainFrm(TComponent *AOwner) : TQlvMainWnd(AOwner)
{
    SetName("QlvMainFrm");
    QlvMainFrm = this;
    QlvMenuTabCtrl321 = new TPageControl(this);
    QlvMenuTabCtrl321->SetName("QlvMenuTabCtrl321");
    QlvMenuTabCtrl321->SetParent(this);
    QlvMenuTabCtrl321->SetAlign(alTop);
    QlvMenuTabCtrl321->SetHeight(60);
    // Makes one page with a bar filling it. Bar is a reference to the member, so the call sets
    // both: the bar directly and the page through the returned pointer.
    auto foaie = [this](const char *Name, const char *Caption, TPanel *&Bar, const char *BarName)
    {
        auto *t = new TTabSheet(this);
        t->SetName(Name);
        t->SetCaption(Caption);
        t->SetPageControl(QlvMenuTabCtrl321);
        Bar = Panou(this, t, BarName);
        Bar->SetAlign(alClient);
        return t;
    };
    QlvMenuTabSheetQuelvar1 = foaie("QlvMenuTabSheetQuelvar1", "Quelvar", QuelvarActionBar, "QuelvarActionBar");
    QlvMenuTabSheetService1 = foaie("QlvMenuTabSheetService1", "Service", ServiceActionBar, "ServiceActionBar");
    QlvMenuTabSheetComercial1 =
        foaie("QlvMenuTabSheetComercial1", "Comercial", ComercialActionBar, "ComercialActionBar");
    QlvMenuTabSheetProductie1 =
        foaie("QlvMenuTabSheetProductie1", "Productie", ProductieActionBar, "ProductieActionBar");
    QlvMenuTabSheetExpert1 = foaie("QlvMenuTabSheetExpert1", "Expert", ExpertActionBar, "ExpertActionBar");
    QlvMenuTabSheetCRM1 = foaie("QlvMenuTabSheetCRM1", "CRM", CRMActionBar, "CRMActionBar");
    QlvMenuTabSheetAltele1 = foaie("QlvMenuTabSheetAltele1", "Altele", AlteleActionBar, "AlteleActionBar");
    PBtn = Panou(this, this, "PBtn");
    PBtn->SetAlign(alLeft);
    POriz = Panou(this, this, "POriz");
    POriz->SetAlign(alTop);
    PConst = Panou(this, this, "PConst");
    PConst->SetAlign(alTop);
    MainStatusBar = Panou(this, this, "MainStatusBar");
    MainStatusBar->SetAlign(alBottom);
    Kronometru = Panou(this, MainStatusBar, "Kronometru");
    BSubunit = new TQlvGlassButton(this);
    BSubunit->SetName("BSubunit");
    BSubunit->SetParent(MainStatusBar);
    BSubunit->OnClick = [this](TObject *) { SetSubunit(false, QlvLog, BSubunit, false); };
    BSuport = new TQlvGlassButton(this);
    BSuport->SetName("BSuport");
    BSuport->SetParent(MainStatusBar);
    BFirma = new TQlvGlassButton(this);
    BFirma->SetName("BFirma");
    BFirma->SetParent(MainStatusBar);
    BUsers = new TQlvTouchButton(this);
    BUsers->SetName("BUsers");
    BUsers->SetParent(MainStatusBar);
    LUsers = new TLabel(this);
    LUsers->SetName("LUsers");
    LUsers->SetParent(this);
    LUsers->SetVisible(false);
    ErrVer = new TQlvActiveLabel(this);
    ErrVer->SetName("ErrVer");
    ErrVer->SetParent(MainStatusBar);
    ErrVer->SetVisible(false);
    Stop1 = new TImage(this);
    Stop1->SetName("Stop1");
    Stop1->SetParent(this);
    Stop1->SetVisible(false);
    popupRecente = new TPopupMenu(this);
    popupRecente->SetName("popupRecente");
    // Timers start disabled, so no tick can arrive before the code that needs one switches it on.
    // Intervals are in milliseconds: 180000 is three minutes.
    auto ceas = [this](const char *Name, unsigned Interval)
    {
        auto *t = new TTimer(this);
        t->SetName(Name);
        t->SetEnabled(false);
        t->SetInterval(Interval);
        return t;
    };
    KeepAliveTimer = ceas("KeepAliveTimer", 180000);
    KeepAliveTimer->OnTimer = [this](TObject *s) { KeepAliveTimerTimer(s); };
    MsgTimer = ceas("MsgTimer", 1000);
    MsgTimer->OnTimer = [this](TObject *)
    {
        // A negative interval means that no closing is planned; otherwise the start time is the
        // deadline, tested on each one-second tick.
        if (ShutDown_Quelvar_Interval >= 0 && double(Now()) >= double(ShutDown_Quelvar_Start))
        {
            // Stopped before Close, so that a later tick cannot ask for closing again while the
            // first request is being handled. ShutDown_App is set first as well, so code run by
            // Close already sees it.
            MsgTimer->SetEnabled(false);
            ShutDown_App = true;
            Close();
        }
    };
    TimerTaskuri = ceas("TimerTaskuri", 10000);
    AutoActivateTimer = ceas("AutoActivateTimer", 60000);
    ActualizareConstante = Actiune(this, "ActualizareConstante");
    RefacereStocuriSolduri = Actiune(this, "RefacereStocuriSolduri");
    RefacereJurnal = Actiune(this, "RefacereJurnal");
    RefacereDiscMonetar = Actiune(this, "RefacereDiscMonetar");
    JurnalPipe = Actiune(this, "JurnalPipe");
    VerifIncoerenta = Actiune(this, "VerifIncoerenta");
    StingereResturi = Actiune(this, "StingereResturi");
    ActionInchidere = Actiune(this, "ActionInchidere");
    ActionAnulare = Actiune(this, "ActionAnulare");
    RefacereStocuriMoment = Actiune(this, "RefacereStocuriMoment");
    ActualizareNomenclatorMedexCanamed = Actiune(this, "ActualizareNomenclatorMedexCanamed");
    ActionAdaosM = Actiune(this, "ActionAdaosM");
    Canamed = Actiune(this, "Canamed");
    Medex = Actiune(this, "Medex");
    SinkronQlv = Actiune(this, "SinkronQlv");
    OnClickCombo = [this](TObject *s, TComboType w) { QlvMainWndClickCombo(s, w); };
    // The member hides the global of the same name inside the class, hence the "::" on the global.
    // Both point to one object, which the destructor deletes.
    QlvLog = new TQlvLogClass(Qlv32_MainSQLConnection);
    ::QlvLog = QlvLog;
}

TQlvMainFrm::~TQlvMainFrm()
{
    // The global is cleared only if it still points to this window's object, so a newer window's
    // object stays in place. The test comes before the delete, while the pointer is still valid.
    if (::QlvLog == QlvLog)
        ::QlvLog = nullptr;
    delete QlvLog;
    if (QlvMainFrm == this)
        QlvMainFrm = nullptr;
}

// ---- after log-on ----

void TQlvMainFrm::ValidareLogare(TObject *)
{
    LogareValidata = LogareValida(Qlv32_MainSQLConnection, BSubunit, ErrVer, nullptr);
    if (!AccesInterzis())
    {
        AccesRefuzat = true;
        EnableMain(false);
    }
}

// True means that work may go on, false that the user gave up at the password prompt. An empty
// password or "0" means the firm has none and nothing is asked.
bool TQlvMainFrm::AccesInterzis()
{
    const String parola = gParolaFirma;
    if (parola.isEmpty() || parola == "0")
        return true;
    const String firma = g_DenFirmaPresc();
    // The stored value for this firm is tried first; if it matches, the loop below is skipped and
    // no prompt appears.
    String tastata = ReadDefaultValue("ACCESS", firma, "Acces.dat");
    while (tastata != parola)
    {
        // The entry is emptied before each prompt, so a wrong or stored value is not offered
        // again. The loop ends with a match or with a cancelled dialog.
        tastata.clear();
        if (!InputStringValue(TextModul("Ml1", "mlIntroduParolaSpeciala", "Introdu PAROLA SPECIALA:"),
                              MlFormat(TextModul("Ml1", "mlTopSecretS", "TOP SECRET: %s"), {firma}), tastata, true, false))
            return false;
    }
    return true;
}

// Tip counts here only as zero or not zero.
void TQlvMainFrm::EnableSpeedButtons(TWinControl *Panel, bool Valid, int Tip)
{
    EnableSpeedBtns(Panel, Valid, Tip != 0);
}

// The single place that decides what is usable. Valid is a request, not an order: the controls
// come on only if the log-on was valid too, and a refused access overrides both. Callers switch
// the window off with false around a long command and then call it with true, which works
// everything out again for the new firm and month.
void TQlvMainFrm::EnableMain(bool Valid)
{
    if (AccesRefuzat)
    {
        // Refused access: the bars are disabled, the stop image is shown and the timed closing
        // starts. The return skips the rest, so nothing below can enable a control again.
        for (TWinControl *c : std::initializer_list<TWinControl *>{
                 PBtn, MainStatusBar, QuelvarActionBar, ServiceActionBar, CRMActionBar, AlteleActionBar,
                 ComercialActionBar, ProductieActionBar, ExpertActionBar, BSubunit, BSuport})
            c->SetEnabled(false);
        QlvMenuTabCtrl321->SetActivePageIndex(1);
        Stop1->SetVisible(true);
        CloseQuelvar();
        return;
    }
    const bool E = Valid && LogareValidata;
    for (TWinControl *c : std::initializer_list<TWinControl *>{PBtn, MainStatusBar, QuelvarActionBar, CRMActionBar,
                                                               AlteleActionBar, ComercialActionBar, ProductieActionBar,
                                                               ExpertActionBar, BSubunit, BSuport})
        c->SetEnabled(E);
    // The order of the test matters: with E false the master check is not run, and that check may
    // query the server and show a message.
    ServiceActionBar->SetEnabled(E && EstePrimulMaster_Sau_LunaNeblocata());
    // These two pages copy the state of their bars, because the service bar can stay off while the
    // others are on.
    QlvMenuTabSheetQuelvar1->SetEnabled(QuelvarActionBar->Enabled());
    QlvMenuTabSheetService1->SetEnabled(ServiceActionBar->Enabled());
    for (TTabSheet *t : {QlvMenuTabSheetCRM1, QlvMenuTabSheetAltele1, QlvMenuTabSheetComercial1,
                         QlvMenuTabSheetProductie1, QlvMenuTabSheetExpert1})
        t->SetEnabled(E);
    EnableSpeedButtons(POriz, E, 0);
    EnableSpeedButtons(PConst, E, 0);
    EnableDisableMenus();
}

// Sets the actions that depend on the month. Recalculations need a working month not before the
// current one; closing and undoing need exactly the current one. With current 24291, working month
// 24292 allows the first group but not the second, and 24290 allows neither.
void TQlvMainFrm::EnableDisableMenus()
{
    if (!g_AnLuna)
        return;
    const int32_t W = Cod(g_AnLuna->Lucru()), C = Cod(g_AnLuna->Curent());
    const bool utilizabila = W != 0 && W >= C;
    for (TAction *a : {ActualizareConstante, RefacereStocuriSolduri, RefacereJurnal, RefacereDiscMonetar, JurnalPipe,
                       VerifIncoerenta, StingereResturi})
        a->SetEnabled(utilizabila);
    const bool curenta = W == C && W != 0;
    ActionInchidere->SetEnabled(curenta);
    ActionAnulare->SetEnabled(curenta);
    RefacereStocuriMoment->SetEnabled(true);
    bool farmacie = false;
    int64_t oficiale = 0;
    // The pharmacy constants are read only after LunaChanged has been set by a month change. Until
    // then the four pharmacy actions stay disabled.
    if (W > 0 && LunaChanged && KConst)
    {
        try
        {
            farmacie = KConst->GetConstObj("RegimFarmacie", true)->AsBoolean();
            if (farmacie)
                oficiale = KConst->GetConstObj("NomOficiale", true)->AsInteger();
        }
        catch (const std::exception &)
        {
            // A constant that cannot be read turns the pharmacy actions off instead of stopping
            // the whole refresh of the menus.
            farmacie = false;
        }
    }
    for (TAction *a : {ActualizareNomenclatorMedexCanamed, ActionAdaosM, Canamed, Medex})
        a->SetEnabled(farmacie);
    ActualizareNomenclatorMedexCanamed->SetCaption(
        oficiale == 2 ? TextModul("Ml4", "mlActualizNomConfMedex", "Actualiz. nom. conf. MEDEX")
                      : TextModul("Ml4", "mlActualizNomConfMedexcanamed", "Actualiz. Nom. conf. Medex/Canamed"));
}

// Decides whether the service page may be used. A month after the lock, or one the user may enter
// anyway, passes at once. Otherwise the user must be a master, and no other master may be working
// in a month up to the lock. Finding one shows a message, so this is more than a plain test.
bool TQlvMainFrm::EstePrimulMaster_Sau_LunaNeblocata()
{
    const int32_t W = Cod(g_AnLuna->Lucru()), B = Cod(g_AnLuna->Blocaj);
    if (B < W || AccesLaLunaBlocata(0))
        return true;
    if (!g_IsMaster)
        return false;
    // The list belongs to this function and is freed on each return. A list that is not open
    // counts as no other master.
    std::unique_ptr<TMemTable> l(GetUseriLogati());
    if (!l->Active())
        return true;
    for (l->First(); !l->Eof(); l->Next())
    {
        // Skips those who are not masters and the user's own sessions, matched by name without
        // regard to case.
        if (l->FieldByName("ESTEMASTER")->AsInteger() == 0 ||
            l->FieldByName("USERNAME")->AsString().compare(g_sUser(), Qt::CaseInsensitive) == 0)
            continue;
        // The same year * 12 + month number as Cod, so it can be compared with the lock. A master
        // working after the lock does not stand in the way.
        const int32_t m = int32_t(l->FieldByName("ANLUCRU")->AsInteger() * 12 + l->FieldByName("LUNALUCRU")->AsInteger());
        if (m > B)
            continue;
        // The flag is false just for this call and true again after it, so the next check still
        // takes this user for a master.
        g_IsMaster = false;
        g_AnLuna->SetLucruOnServer(nullptr, false);
        g_IsMaster = true;
        MultiLangMsgDlg(MlFormat(TextModul("Ml1", "mlExistaDejaUnMasterActivss", "Exista deja un MASTER activ:##%s(%s)"),
                                 {l->FieldByName("USERNAME")->AsString(), l->FieldByName("COMPNAME")->AsString()}),
                        "Atentie", mtInformation, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    return true;
}

// The firm's locked month, asked for on each call and not kept, so callers see the present state.
// It is compared directly with Cod, so it must come in the same year * 12 + month form.
int32_t TQlvMainFrm::GetLunaBlocaj()
{
    return int32_t(AsInt0(CallFunc("QLVADMIN.PKG_USERFIRME.get_Lunafirma_blocat", {g_FirmaCurenta()},
                                   Qlv32_MainSQLConnection)));
}

// Whether the month may be worked in; 0 stands for the working month, another value is a Cod
// number. The firm's own locked month is refused first, even to users holding the permission.
// Without the permission, months from the current one up to the lock are refused: with current
// 24291 and lock 24293, 24292 is refused, while 24290 and 24294 are allowed.
bool TQlvMainFrm::AccesLaLunaBlocata(int32_t aLuna)
{
    const int32_t W = aLuna == 0 ? Cod(g_AnLuna->Lucru()) : aLuna;
    if (W == GetLunaBlocaj())
        return false;
    if (AccesGranted("AccesLaLunaBlocata"))
        return true;
    const int32_t C = Cod(g_AnLuna->Curent()), B = Cod(g_AnLuna->Blocaj);
    return !(C <= W && W <= B);
}

// ---- the working month ----

void TQlvMainFrm::AfiseazaLuna()
{
    const TAnLuna l = g_AnLuna->Lucru();
    // The month is checked before it is used as an index; one outside 1 to 12 leaves the text
    // empty.
    SetLuna(l.Luna >= 1 && l.Luna <= 12 ? ctTabLuni[l.Luna] + " " + IntToStr(l.An) : String());
}

// Adds one item per month from the initial one to Ultima. The colour rules run from weak to strong
// and each may overwrite the one before: current or other month, locked range, future month, the
// firm's locked month. They only mark: a month shown as forbidden can still be picked, and
// SelectLunaLucru then warns.
void TQlvMainFrm::UmpleLuni(TQlvListDlg &Dlg, TAnLuna Ultima)
{
    const int32_t C = Cod(g_AnLuna->Curent()), B = Cod(g_AnLuna->Blocaj), T = Cod(Azi());
    const int32_t blocajFirma = GetLunaBlocaj();
    const TColor tema = TColor(MColors[idxOther].Value);
    // The m > 0 test ends the loop at once when the initial month is not set and its number is 0.
    for (int32_t m = Cod(g_AnLuna->Initial()); m <= Cod(Ultima) && m > 0; ++m)
    {
        const TAnLuna l = DinCod(m);
        auto *item = new TQlvListDlgItem;
        item->Display = ctTabLuni[l.Luna] + " " + IntToStr(l.An);
        item->SetObj(new TLunaItem(l));
        item->FreeObjOnDestroy = true;
        // Distances in months from the current month, the lock and today. With current 24291, lock
        // 24292 and today 24291, month 24293 gives 2, 1 and 2: outside the locked range, but red
        // as a future month.
        const int32_t P = m - C, PB = m - B, PM = m - T;
        if (P == 0)
        {
            item->BkColor = clWhite;
            item->FntColor = clBlack;
            item->FntStyle = {fsBold};
            item->GlifeKind = glPermis;
        }
        else
        {
            item->BkColor = tema;
            item->FntColor = clBlack;
            item->FntStyle = P < 0 ? TFontStyles() : TFontStyles{fsBold};
            item->GlifeKind = P < 0 ? glSurub : glPermis;
        }
        // The same range that AccesLaLunaBlocata refuses without the permission: from the current
        // month up to the lock, both included.
        if (PB <= 0 && P >= 0)
        {
            item->BkColor = clRed;
            item->GlifeKind = glInterzis;
            item->FntColor = clWhite;
        }
        if (PM > 0)
        {
            item->BkColor = clRed;
            item->GlifeKind = glInterzis;
        }
        // Last, so that it wins over the other marks, just as AccesLaLunaBlocata tests this month
        // before the permission.
        if (m == blocajFirma)
        {
            item->BkColor = clBlack;
            item->FntColor = clRed;
            item->FntStyle = {fsBold};
            item->GlifeKind = glInterzis;
        }
        const int idx = Dlg.Add(item);
        // Preselects the working month; if Add gives no index, the last item is taken, which is
        // the one just added.
        if (m == Cod(g_AnLuna->Lucru()))
            Dlg.SetSelectedIndex(idx < 0 ? Dlg.GetCount() - 1 : idx);
    }
}

// Reloads what depends on the month: the constants are reset first, then copied into the globals
// used elsewhere. LunaChanged is set even without KConst.
void TQlvMainFrm::DupaAlegereLuna()
{
    if (KConst)
    {
        KConst->ResetValues();
        Quelvar_SkipSQLProposal = KConst->GetConstObj("SkipSQLProposal", true)->AsBoolean();
        const int64_t vizibil = KConst->GetConstObj("KeepVisible", true)->AsInteger();
        // The constant is in minutes and the timer in milliseconds: 5 gives 300000. With 0 the
        // timer is switched off.
        AutoActivateTimer->SetInterval(unsigned(std::max<int64_t>(vizibil, 0) * 60000));
        AutoActivateTimer->SetEnabled(vizibil != 0);
        ViewPopulat = KConst->K_ViewPopulat ? KConst->K_ViewPopulat->AsBoolean() : false;
        Qlv_AutoInfo = KConst->K_AutoInfo ? KConst->K_AutoInfo->AsBoolean() : false;
        Qlv_ProcTVAMAx = int32_t(KConst->GetConstObj("ProcTVAMax", true)->AsInteger());
        Qlv_ProcTVAMed = int32_t(KConst->GetConstObj("ProcTVAMed", true)->AsInteger());
        Qlv_ProcTVAMin = int32_t(KConst->GetConstObj("ProcTVAMin", true)->AsInteger());
        int64_t start = KConst->GetConstObj("LunaStartAnContab", true)->AsInteger();
        // A start month outside 1 to 12 becomes January: 0 and 13 both give 1.
        if (start < 1 || start > 12)
            start = 1;
        LunaStartAnContab = int32_t(start);
        if (g_AnLuna)
            g_AnLuna->SetLunaStartAnContabil(LunaStartAnContab);
    }
    LunaChanged = true;
}

// Chooses the working month, either by itself or from a list. The months are read again first, as
// other users may have moved them. Ask false builds the list but does not show it, which leaves
// the working month as it is. On every normal or failed end of the choice the constants are
// reloaded, since the month may already have changed.
void TQlvMainFrm::SelectLunaLucru(TObject *Sender, bool Ask)
{
    TQlvListDlg dlg(nullptr);
    dlg.SetSorted(false);
    dlg.UseColors = true;
    dlg.UseGlife = true;
    dlg.SetCaption(TextModul("Ml1", "mlLunaDeLucru", "Luna de lucru"));
    std::unique_ptr<TControl> ancora;
    TControl *anchor = dynamic_cast<TControl *>(Sender);
    if (Sender == this)
    {
        // Called by the window itself, there is no control to open the list under, so a hidden
        // panel is laid over the month combo. The unique_ptr removes it on leaving.
        auto *p = new TPanel(this);
        p->SetParent(this);
        p->SetVisible(false);
        p->SetBoundsRect(GetComboRect(ctLuna));
        ancora.reset(p);
        anchor = p;
    }
    SkipCombo = true;
    try
    {
        g_AnLuna->ReadCurent(false);
        g_AnLuna->ReadBlocaj();
        g_AnLuna->ReadMaxim();
        TAnLuna ultima = g_AnLuna->Maxim();
        TAnLuna propus{QLVDB_DEFAULT_YEAR, QLVDB_DEFAULT_MONTH};
        const TAnLuna azi = Azi();
        // No list here: the month is today's, held between the initial and the last one. With
        // today 2024/5 and last 2024/3 it becomes 2024/3. The initial month is applied last and so
        // has the final word.
        if (g_ForceLuna || (g_AnLuna->Curent() == g_AnLuna->Maxim() && Sender == BSubunit))
        {
            CloseAllChildren();
            TAnLuna m = azi;
            if (g_AnLuna->Maxim() < m)
                m = g_AnLuna->Maxim();
            if (m < g_AnLuna->Initial())
                m = g_AnLuna->Initial();
            // The month is passed explicitly because it is not the working month yet; in the list
            // branch it is set first, and 0 is enough.
            if (!AccesLaLunaBlocata(Cod(m)))
                AvertizareLunaBlocata();
            g_AnLuna->SetLucru(m);
        }
        else
        {
            if (propus < g_AnLuna->Curent())
                propus = g_AnLuna->Curent();
            // From the subunit button the list stops at the proposed month, and a working month
            // beyond it is first brought back to it.
            if (Sender == BSubunit && propus < g_AnLuna->Maxim())
            {
                ultima = propus;
                if (propus < g_AnLuna->Lucru())
                    g_AnLuna->SetLucru(propus);
            }
            UmpleLuni(dlg, ultima);
            // One row more than there are months, up to twelve: 3 months give 4 rows, 30 give 12.
            RanduriLuni = std::min(dlg.GetCount() + 1, 12);
            dlg.SetVisibleItems(RanduriLuni);
            int ales = -1;
            if (dlg.GetCount() > 0 && Ask)
                ales = dlg.Execute(anchor, 200);
            // Pending messages are handled while SkipCombo is still set, so a waiting combo click
            // returns without effect.
            if (Application)
                Application->ProcessMessages();
            if (ales >= 0 && ales < dlg.GetCount())
            {
                CloseAllChildren();
                const TAnLuna m = static_cast<TLunaItem *>(dlg.GetItem(ales)->Obj())->Luna;
                g_AnLuna->SetLucru(m);
                if (!AccesLaLunaBlocata(0))
                    AvertizareLunaBlocata();
            }
        }
        AfiseazaLuna();
    }
    catch (...)
    {
        DupaAlegereLuna();
        SkipCombo = false;
        throw;
    }
    DupaAlegereLuna();
    SkipCombo = false;
}

// Moves one month: 1 goes forward, any other value back. The move is made only within the limits;
// a forced month makes the call do nothing at all.
void TQlvMainFrm::SchimbaLuna(int Tip)
{
    if (g_ForceLuna)
        return;
    if (LogareValidata && !SkipCombo)
    {
        SkipCombo = true;
        try
        {
            g_AnLuna->ReadCurent(false);
            g_AnLuna->ReadMaxim();
            g_AnLuna->ReadBlocaj();
            const int32_t sus = Cod(g_AnLuna->Maxim());
            // The lower limit is the lock if there is one, otherwise the initial month, and both
            // ends are allowed. With lock 24290 and last month 24292, going back from 24290 gives
            // 24289 and the month stays.
            const int32_t jos = g_AnLuna->Blocaj.IsSet() ? Cod(g_AnLuna->Blocaj) : Cod(g_AnLuna->Initial());
            int an = 0, luna = 0;
            const TAnLuna l = g_AnLuna->Lucru();
            if (Tip == 1)
                GetNextAnLuna(l.An, l.Luna, an, luna);
            else
                GetPriorAnLuna(l.An, l.Luna, an, luna);
            const int32_t m = an * 12 + luna;
            if (m <= sus && m >= jos)
            {
                CloseAllChildren();
                g_AnLuna->SetLucru({an, luna});
                if (!AccesLaLunaBlocata(0))
                    AvertizareLunaBlocata();
            }
        }
        catch (...)
        {
            SkipCombo = false;
            throw;
        }
        if (KConst)
            KConst->ResetValues();
        LunaChanged = true;
        SkipCombo = false;
        AfiseazaLuna();
    }
    ActualizareUseri();
}

// Clicks are ignored while another command holds SkipCombo. Both the firm and the month command
// switch the window off first and call EnableMain(true) on success and on error, so a failure does
// not leave it disabled.
void TQlvMainFrm::QlvMainWndClickCombo(TObject *Sender, TComboType WhatCombo)
{
    if (SkipCombo)
        return;
    switch (WhatCombo)
    {
    case ctFirma:
    {
        SkipCombo = true;
        SkipActivate = true;
        std::unique_ptr<TControl> ancora;
        TWinControl *anchor = dynamic_cast<TWinControl *>(Sender);
        if (Sender == this)
        {
            auto *p = new TPanel(this);
            p->SetParent(this);
            p->SetVisible(false);
            const TRect r = GetComboRect(ctFirma);
            p->SetBounds(r.Left, r.Top, 1, r.Bottom - r.Top);
            ancora.reset(p);
            anchor = p;
        }
        EnableMain(false);
        try
        {
            // The steps follow the choice of firm in this order: the month first, which resets the
            // constants, then the subunits, so that AskSubunit is read after that reset. A
            // cancelled choice skips them all.
            if (QlvLog->SelectFirmaLucru(anchor))
            {
                SelectLunaLucru(this, Constanta("AskLunaLucru") == 1);
                GetSubunitatiDedicate(Qlv32_MainSQLConnection);
                if (Constanta("AskSubunit") == 1)
                    SetSubunit(true, QlvLog, BSubunit, false);
                SinkronQlv->SetEnabled(g_Subunitate() == 2);
                GetConturiDedicate(Qlv32_MainSQLConnection);
            }
        }
        catch (...)
        {
            EnableMain(true);
            SkipCombo = false;
            SkipActivate = false;
            throw;
        }
        EnableMain(true);
        SkipCombo = false;
        SkipActivate = false;
        ActualizareUseri();
        BringToFront();
        break;
    }
    case ctLuna:
        if (LogareValidata)
        {
            EnableMain(false);
            try
            {
                SelectLunaLucru(this, true);
            }
            catch (...)
            {
                EnableMain(true);
                throw;
            }
            EnableMain(true);
            ActualizareUseri();
        }
        break;
    case ctLunaPrev: SchimbaLuna(-1); break;
    case ctLunaNext: SchimbaLuna(1); break;
    case ctModul: break;
    }
}

// ---- keep-alive, close, environment ----

void TQlvMainFrm::KeepAliveTimerTimer(TObject *)
{
    if (SkipKeepAlive)
        return;
    SkipKeepAlive = true;
    // Clears the flag on each way out, exceptions included. It is set up after the first test, so
    // a nested call that returns there does not clear the flag of the outer one.
    struct TLaFinal
    {
        bool &f;
        ~TLaFinal() { f = false; }
    } laFinal{SkipKeepAlive};
    if (SkipCombo)
        return;
    // The smaller of the two limits applies: 30 and 15 give 15.
    if (KConst)
        AutoShutDownQuelvar = int32_t(std::min(KConst->GetConstObj("AutoShutDownGen", true)->AsInteger(),
                                               KConst->GetConstObj("AutoShutDown", true)->AsInteger()));
    CheckIdle();
    if (ShutDown_App)
    {
        DisconnectBeforeClose();
        TimerTaskuri->SetEnabled(false);
        KeepAliveTimer->SetEnabled(false);
        MsgTimer->SetEnabled(false);
        try
        {
            Qlv32_MainSQLConnection->ExecuteDirect("ROLLBACK");
        }
        catch (const std::exception &)
        {
            // A failed rollback is traced and not passed on, so the interface is still taken down.
            qlvdata::TraceIgnoredError("ShutDown_App ROLLBACK");
        }
        Stop1->SetVisible(true);
        KillInterface();
    }
}

// Runs the check at once, with the timer paused so that its tick cannot come in between. KConst's
// timer is used if it has one, otherwise the window's own.
void TQlvMainFrm::ForceKeepAlive()
{
    TTimer *t = KConst && KConst->KeepAliveTimer ? KConst->KeepAliveTimer : KeepAliveTimer;
    const bool era = t->Enabled();
    t->SetEnabled(false);
    if (!ShutDown_InProgress)
        KeepAliveTimerTimer(this);
    t->SetEnabled(era);
}

void TQlvMainFrm::CloseQuelvar()
{
    KeepAliveTimer->SetEnabled(false);
    ShutDown_Quelvar_Interval = ReconnectSameUser ? 0 : 2;
    // A TDateTime counts days, so 2.0 / (24 * 60) is two minutes. MsgTimer compares this moment
    // with the clock.
    ShutDown_Quelvar_Start = TDateTime(double(Now()) + 2.0 / (24 * 60));
    MsgTimer->SetEnabled(true);
}

// Prepares the two folders. A path already filled in is not worked out again, even if its folder
// could not be made, so the error message is not repeated on later calls.
void TQlvMainFrm::ConfigureEnvironment()
{
    if (FNoticePath.isEmpty())
    {
        FNoticePath = ProgramFolder() + "QuelvarNotice_Insert" + PathDelim;
        // The global gets the path only if the folder exists or could be made; empty tells its
        // users that there is none.
        Qlv_NoticePath = ForceDirectories(FNoticePath) ? FNoticePath : String();
    }
    if (FApplicationDataPath.isEmpty())
    {
        // The XDG rule: XDG_CONFIG_HOME if set, otherwise .config in the home folder. HOME=/home/u
        // gives /home/u/.config/Quelvar/.
        String dir = GetEnvironmentVariable("XDG_CONFIG_HOME");
        if (dir.isEmpty())
            dir = GetEnvironmentVariable("HOME") + PathDelim + ".config";
        dir = IncludeTrailingPathDelimiter(dir) + "Quelvar" + PathDelim;
        FApplicationDataPath = dir;
        if (DirectoryExists(dir) || ForceDirectories(dir))
            Qlv_ApplicationDataPath = dir;
        else
            MultiLangMsgDlg("Cannot configure environment!", String(), mtError, taCenter, {mbOK}, mbOK, 0);
    }
}

// Refreshing the user display is a side matter after a month or firm change, so any error is
// traced and the finished change stands.
void TQlvMainFrm::ActualizareUseri()
{
    try
    {
        UsersImage(BUsers, LUsers);
    }
    catch (...)
    {
        qlvdata::TraceIgnoredError("ActualizareUseri");
    }
}

void TQlvMainFrm::SetModulOnServer(int32_t Modul)
{
    CallProc("qlvadmin.pkg_userfirme.SetGenerat", {int64_t(Modul), int64_t(QLVDB_UserCode)});
}

void TQlvMainFrm::ShowHideErrVer()
{
    ErrVer->SetVisible(!Versiune_OK);
    ErrVer->SetBlinkingEnabled(!Versiune_OK);
}

// Rebuilds the menu from the recent action names, kept in places 1 to 10. Clearing first avoids
// double entries, and without KOptiuni the menu stays empty.
void TQlvMainFrm::BagaOptiuniInPopUp()
{
    popupRecente->Items()->Clear();
    if (!KOptiuni)
        return;
    for (int i = 1; i <= 10; ++i)
    {
        const String nume = KOptiuni->vectRecentActionD[i];
        if (nume.isEmpty() || nume == "?")
            continue;
        TAction *a = GetActionByName(nume);
        auto *m = new TMenuItem(popupRecente);
        // A name with no matching action is still listed under that name, but a click on it does
        // nothing.
        m->SetCaption(a ? a->Caption() : nume);
        m->SetChecked(true);
        if (a)
            m->OnClick = [a](TObject *) { a->Execute(); };
        popupRecente->Items()->Add(m);
    }
}

// ---- help ----

bool LoadHtmlHelp()
{
    return true;
}

intptr_t HtmlHelp(void *, const String &sFile, uint32_t, uintptr_t)
{
    // No help library here: the file goes to the desktop's viewer (a help viewer when one is installed).
    String fisier = sFile;
    // Drops the topic after "::", since the viewer needs a plain file name: in "help.chm::/a.htm"
    // the mark is at 9, so the first 8 characters remain, "help.chm".
    const int sep = Pos("::", fisier);
    if (sep > 0)
        fisier = Copy(fisier, 1, sep - 1);
    return platform::ShellOpen(fisier) ? 1 : 0;
}
