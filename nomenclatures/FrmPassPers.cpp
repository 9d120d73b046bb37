// Privileged access and the approver passwords.
#include "nomenclatures/FrmPassPers.h"

#include "nomenclatures/NPersDB.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/PasswordFrm.h"
#include "framework/utils/QlvCtrl32Tools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/StdCtrls.h"

// Runs an approval dialog in which a person from a list confirms a change by password, and also
// sets that password for a person. ExistaPrivilegiati has to run before the dialog is shown: it
// stores the change, opens the list and tries to preselect an approver. Picking a row in
// bPersChange loads the person's digest and code into Pass and Extra, and BOkClick compares them
// with the typed text. On success NotifyModify passes the stored change on together with CodPers.
// SeteazaParolaPrivilegii works apart from the form and stores a new digest through a database
// procedure.
TFrmPassPers *FrmPassPers = nullptr;
// Zero means there is nobody to preselect. BOkClick sets it, and ExistaPrivilegiati puts it back
// to zero when that person has left the list or has no digest.
int64_t LastMaster = 0;

namespace
{
using qlvdata::TMsgDlgKind;

const char *AccesInterzis = "Acces interzis la aceasta optiune !";
const char *DrepturiAcces = "Drepturi de acces";
} // namespace

TFrmPassPers::TFrmPassPers(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    BeginLoading();
    SetName("FrmPassPers");
    SetCaption("Acces privilegiat");
    SetBorderStyle(bsDialog);
    SetKeyPreview(true);
    SetClientSize(420, 150);
    SetPosition(poMainFormCenter);
    PCorp = new TPanel(this);
    PCorp->SetName("PCorp");
    PCorp->SetParent(this);
    PCorp->SetAlign(alClient);
    PCorp->SetCaption(String());
    LPers = new TLabel(this);
    LPers->SetName("LPers");
    LPers->SetParent(PCorp);
    LPers->SetCaption("Cine permite accesul:");
    LPers->SetBounds(64, 14, 150, 16);
    dcPers = new TQlvDBDataConnection(this);
    dcPers->SetName("dcPers");
    // DeschideLista attaches the view by hand, once the module that owns it has been allocated.
    dcPers->AutoConnect = false;
    bPers = new TQlvDBLookup(this);
    bPers->SetName("bPers");
    bPers->SetParent(PCorp);
    bPers->SetBounds(64, 32, 340, 28);
    bPers->SetLookupDisplay("nume;prenume");
    bPers->SetLookupField("codPers");
    bPers->SetLookupShowOptions({lsoShowText});
    bPers->SetText("?");
    bPers->SetSeparator(" ");
    bPers->OnChange = [this](TObject *) { bPersChange(); };
    LParola = new TLabel(this);
    LParola->SetName("LParola");
    LParola->SetParent(PCorp);
    LParola->SetCaption("Parola:");
    LParola->SetBounds(64, 72, 60, 16);
    oEdPassw1 = new TEdit(this);
    oEdPassw1->SetName("oEdPassw1");
    oEdPassw1->SetParent(PCorp);
    oEdPassw1->SetBounds(130, 68, 274, 26);
    oEdPassw1->SetPasswordChar(u'*');
    oEdPassw1->SetText(String());
    BOk = new TQlvGlassButton(this);
    BOk->SetName("BOk");
    BOk->SetParent(PCorp);
    BOk->Kind = mkOK;
    BOk->SetCaption("OK");
    BOk->SetBounds(194, 108, 100, 32);
    BOk->OnClick = [this](TObject *s) { BOkClick(s); };
    BCancel = new TQlvGlassButton(this);
    BCancel->SetName("BCancel");
    BCancel->SetParent(PCorp);
    BCancel->Kind = mkCancel;
    BCancel->SetCaption("Renunt");
    BCancel->SetModalResult(mrCancel);
    BCancel->SetCancel(true);
    BCancel->SetBounds(304, 108, 100, 32);
    EndLoading();
}

// the data connection holds the view and the module's use, and gives both back
TFrmPassPers::~TFrmPassPers() = default;

// Builds the approver list on the first call and keeps it in FView; later calls just reopen the
// view if it was closed.
void TFrmPassPers::DeschideLista()
{
    if (FView)
    {
        if (!FView->Active())
            FView->Open();
        return;
    }
    TQlvDBModule::AllocModule(DBPers, &TDBPers::Make, Qlv32_MainSQLConnection);
    TQlvDBDataViewInfo *v = DBPers->ViewMic_Privilegiati;
    // the search form may open a person's card
    if (!v->EditClass())
        v->SetEditClass([](TComponent *o) -> TComponent * {
            // The factory yields null when no form is registered under this name.
            auto f = FindEditFormClass("TFrmPers");
            return f ? f(o) : nullptr;
        });
    DBPers->CustomizeSql(v);
    FView = v->GetView(0);
    dcPers->SetDataSet(FView);
    bPers->SetLookupSource(dcPers);
    FView->Open();
}

// The result depends on the row count alone: with three approvers and LastMaster 0 it returns true
// while the key stays 0, and DoShow then opens the list for the user.
bool TFrmPassPers::ExistaPrivilegiati(const String &aTabla, const String &aCamp, const String &aOldV,
                                      const String &aNewV, const String &aActiune, bool aAutoNotify)
{
    Tabla = aTabla;
    Camp = aCamp;
    OldV = aOldV;
    NewV = aNewV;
    Actiune = aActiune;
    AutoNotify = aAutoNotify;
    DeschideLista();
    // DoShow tests this key to decide between opening the list and going to the password box, so a
    // choice left from an earlier use has to be wiped.
    bPers->SetKeyValue(0);
    bPers->SetText("???");
    Pass.clear();
    Extra.clear();
    const int n = FView->RecordCount();
    if (n == 0 || LastMaster == 0)
        return n > 0;
    // Locate also moves the cursor, and the fields read below come from the row it found.
    if (!FView->Locate("CODPERS", Variant(static_cast<long long>(LastMaster)), {}))
    {
        LastMaster = 0;
        return true;
    }
    if (FView->FieldByName("ACCMAS")->AsString().isEmpty())
    {
        LastMaster = 0;
        return true;
    }
    bPers->SetKeyValue(FView->FieldByName("CODPERS")->AsLargeInt());
    bPers->SetText(FView->FieldByName("NUME")->AsString() + " " + FView->FieldByName("PRENUME")->AsString());
    // Pass and Extra must belong to the same person, because the digest is computed over the
    // password followed by this code.
    Extra = IntToStr(FView->FieldByName("CODPERS")->AsLargeInt());
    Pass = FView->FieldByName("ACCMAS")->AsString();
    return true;
}

void TFrmPassPers::bPersChange()
{
    // Cleared before the checks, so that leaving early keeps Pass empty and BOkClick refuses
    // whatever is typed.
    Pass.clear();
    bPers->SetText("???");
    TDataSet *d = dcPers->DataSet();
    if (!d || !d->Active() || d->IsEmpty())
        return;
    if (d->FieldByName("ACCMAS")->AsString().isEmpty())
    {
        MessageBeep(0);
        qlvdata::ShowMessage(AccesInterzis, DrepturiAcces, TMsgDlgKind::Information);
        return;
    }
    bPers->SetKeyValue(d->FieldByName("CODPERS")->AsLargeInt());
    bPers->SetText(d->FieldByName("NUME")->AsString() + " " + d->FieldByName("PRENUME")->AsString());
    Extra = IntToStr(d->FieldByName("CODPERS")->AsLargeInt());
    Pass = d->FieldByName("ACCMAS")->AsString();
    if (oEdPassw1->CanFocus())
        oEdPassw1->SetFocus();
}

void TFrmPassPers::DoShow()
{
    TQlvTitleForm::DoShow();
    oEdPassw1->SetText(String());
    // In test mode, or with an approver already chosen, the focus goes straight to the password
    // box.
    if (!Qlv_Testare && bPers->KeyValue() == 0)
    {
        // the approver list opens at once
        if (bPers->CanFocus())
            bPers->SetFocus();
        // Posted rather than sent, so the click is handled from the message queue after this
        // method has returned.
        PostMessage(bPers->Handle(), BM_CLICK, 0, 0);
    }
    else if (oEdPassw1->CanFocus())
        oEdPassw1->SetFocus();
}

// Enter acts as OK from whichever control has the focus, since key preview is on; zeroing the key
// keeps it from reaching that control.
void TFrmPassPers::KeyPress(char16_t &Key)
{
    if (Key == 13)
    {
        Key = 0;
        BOkClick(this);
        return;
    }
    TQlvTitleForm::KeyPress(Key);
}

// Closes the dialog only when the password matches; after either message it stays open for another
// try.
void TFrmPassPers::BOkClick(TObject *)
{
    const String parola = oEdPassw1->Text();
    if (parola.isEmpty())
    {
        qlvdata::ShowMessage("Introdu parola", Caption(), TMsgDlgKind::Error);
        return;
    }
    // The code is appended to the typed text before the digest is taken: "abc" typed for person 57
    // is checked as "abc57". An empty Pass means that no usable approver is chosen.
    if (Pass.isEmpty() || EncryptPassword(parola + Extra) != Pass)
    {
        qlvdata::ShowMessage("Parola gresita", Caption(), TMsgDlgKind::Error);
        return;
    }
    // CodPers has to be set before NotifyModify, which writes it as the approver.
    LastMaster = CodPers = bPers->KeyValue();
    // Without AutoNotify nothing is written here, and the caller has to call NotifyModify after
    // OK.
    if (AutoNotify)
        NotifyModify("?");
    SetModalResult(mrOk);
}

void TFrmPassPers::NotifyModify(const String &aActiune)
{
    NotifyModifTable_INSERT(CodPers, Tabla, Camp, aActiune == "?" ? Actiune : aActiune, OldV, NewV);
}

// ---- the approver password of a person ---------------------------------------------------------------------------

void SeteazaParolaPrivilegii(TDataSet *PersTable, const String &CaptionUser)
{
    if (!g_IsMaster)
    {
        qlvdata::ShowMessage(AccesInterzis, DrepturiAcces, TMsgDlgKind::Information);
        return;
    }
    if (PersTable->FieldByName("LOGONNAME")->AsLargeInt() == 0)
    {
        qlvdata::ShowMessage(CaptionUser + " nul!", DrepturiAcces, TMsgDlgKind::Information);
        return;
    }
    const int64_t pers = PersTable->FieldByName("CODPERS")->AsLargeInt();
    // The code goes into the password dialog as text, just as BOkClick adds Extra, so both sides
    // work on the same input.
    const String t = IntToStr(pers);
    const String veche = PersTable->FieldByName("ACCMAS")->AsString();
    // the dialog: the digest typed, "" for its delete button, "?" when cancelled
    auto cere = [&t](const char *titlu, bool confirmare) -> String
    {
        TFrmPassword f(nullptr);
        f.SetCaption(titlu);
        f.SetPassword(confirmare, t);
        const int r = f.ShowModal();
        if (r == mrOk)
            return f.GetPasswword();
        return r == mrRetry ? String() : String("?");
    };
    // Starts as "?", which means that nothing is written. An empty string is written as an empty
    // digest, which takes the person out of the possible approvers.
    String nou = "?";
    bool ramaneVeche = false;
    if (!veche.isEmpty())
    {
        const String v = cere("Parola veche", false);
        if (v.isEmpty())
            nou = String();
        else if (v == "?" || v != veche)
            ramaneVeche = true;
        else
            nou = cere("Parola noua", true);
    }
    else
        nou = cere("Parola noua", true);
    if (ramaneVeche)
    {
        qlvdata::ShowMessage("Ramane activa parola veche", DrepturiAcces, TMsgDlgKind::Information);
        return;
    }
    if (nou != "?")
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(NVLConnection(Qlv32_MainSQLConnection));
        // PostgreSQL calls the routine as a function in a SELECT, the other server in an anonymous
        // block. Both texts name the parameters p and d, so the binding below is shared.
        if (Quelvar_POSTGRES)
            q.SetSQLText("SELECT PKG_NOMPERS_SET_PASSWORD(:p, :d)");
        else
            q.SetSQLText("BEGIN <OWNER>.PKG_NOMPERS.SET_PASSWORD(:p, :d); END;");
        q.ParamByName("p").SetAsLargeInt(pers);
        q.ParamByName("d").SetAsString(nou);
        q.ExecSQL();
    }
    // Other kinds of dataset are left as they are; this also runs when the new password was
    // cancelled.
    if (auto *t = dynamic_cast<TQlvDBTable *>(PersTable))
        t->NetRefresh();
}
