// The delegate card.
#include "nomenclatures/DelegatiFrm.h"
#include "documents/QlvDBDocObj.h"

#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/FrmPartCommon.h"
#include "nomenclatures/NLocalitDB.h"
#include "nomenclatures/NPersDB.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

using partcard::Buton;
using partcard::Panou;

namespace
{
// Builds the delegate card by hand over the master table of the shared DelegatiDB module and keeps
// its controls in step with the current row. The bound edits read and write through the main
// source, so the code that takes over an employee or a vehicle writes to the table and lets the
// edits follow. A record change decides again which buttons show and whether the panels are
// locked; showing the form adds the attached file count and the masking of personal data. The
// table is looked up anew at each use and is null while there is no module.
TQlvDBMasterTable *Tabela() { return DelegatiDB ? DelegatiDB->NPartTRTable : nullptr; }

} // namespace

// Creates the controls with the form as owner, hangs the behaviour on lambdas and ends by setting
// the first state. The edits sit on PPers and PAuto so that CheckReadOnlyInfoDelegat can lock them
// a panel at a time.
TFrmDelegati::TFrmDelegati(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmDelegati");
    CreateTitleBar();
    SetCaption("Date referitoare la transportator/delegat");
    SetBounds(80, 40, 620, 520);
    auto *m = MainSource();
    PPers = Panou(this, this, "PPers", 8, 40, 600, 270);
    edDelegat = CardEdit(this, PPers, m, "edDelegat", "Transportator/Delegat", "DELEGAT", 0, 0, 420, 150);
    edCodTara = CardEdit(this, PPers, m, "edCodTara", "Cod tara", "CODTARA", 0, 28, 60, 150);
    edCNP = CardEdit(this, PPers, m, "edCNP", "CNP", "CNP", 0, 56, 160, 150);
    edDoc = CardEdit(this, PPers, m, "edDoc", "Tip document", "DOC", 0, 84, 60, 150);
    edSerieDoc = CardEdit(this, PPers, m, "edSerieDoc", "Seria", "CI_SERIE", 230, 84, 60, 50);
    edNrDoc = CardEdit(this, PPers, m, "edNrDoc", "Numar", "CI_NUMAR", 360, 84, 120, 50);
    edEliberat = CardEdit(this, PPers, m, "edEliberat", "Emitent", "ELIBERATDE", 0, 112, 260, 150);
    edNrPass = CardEdit(this, PPers, m, "edNrPass", "Pasaport", "NRPASS", 0, 140, 140, 150);
    edPermis = CardEdit(this, PPers, m, "edPermis", "Permis conducere", "PERMIS", 300, 140, 140, 110);
    edAdresa = CardEdit(this, PPers, m, "edAdresa", "Adresa", "ADRESA", 0, 168, 420, 150);
    // The connection comes through a lambda, so the global is read when the lambda runs instead of
    // being fixed as an argument here.
    auto *dcLoc = new TCardLookup<TDBLocalit>(
        this, "DCLocalit", DBLocalit, &TDBLocalit::Make, [] { return Qlv32_MainSQLConnection; },
        [](TDBLocalit *x) { return x->DBVLocalit1; });
    BLocalit = CardLookupButton(this, PPers, m, "BLocalit", "Localitate", "CODLOCALIT", dcLoc, "CODLOCALIT",
                                "DEN_LOCALIT", 0, 196, 420);
    // Stands in the same place as the town lookup, hidden. DoGDPR swaps the two, and the fixed
    // caption tells nothing of the real town.
    lbLoc = new TLabel(this);
    lbLoc->SetName("lbLoc");
    lbLoc->SetParent(PPers);
    lbLoc->SetCaption("Localitate: xxx");
    lbLoc->SetBounds(0, 200, 300, 16);
    lbLoc->SetVisible(false);
    edTelefon = CardEdit(this, PPers, m, "edTelefon", "Telefon", "TELEFON", 0, 232, 200, 150);
    PAuto = Panou(this, this, "PAuto", 8, 316, 600, 60);
    edMijlTransp = CardEdit(this, PAuto, m, "edMijlTransp", "Mijlocul de transport", "MIJLTRANSP", 0, 0, 200, 150);
    ENrTransp = CardEdit(this, PAuto, m, "ENrTransp", "Numar auto", "NRAUTO", 0, 28, 120, 150);
    // The key arrives by reference, so the assignment changes what is typed. Only a to z are
    // shifted: 'b' is 98 and becomes 66, 'B', while digits, spaces and accented letters pass as
    // they are.
    ENrTransp->OnKeyPress = [](TObject *, char16_t &k) { k = LiteraMare(k); };
    chkActiv = CardCheck(this, this, m, "chkActiv", "  Activ", "ACTIV", 8, 384, 100);
    chkImplicit = CardCheck(this, this, m, "chkImplicit", "Implicit", "IMPLICIT", 120, 384, 100);
    mObs = new TQlvDBActiveMemo(this);
    mObs->SetName("mObs");
    mObs->SetParent(this);
    mObs->SetBounds(8, 412, 420, 60);
    mObs->SetDataSource(m);
    mObs->SetDataField("OBS");
    BtnPers = Buton(this, this, "BtnPers", "Angajat", 440, 384, 80);
    BtnAuto = Buton(this, this, "BtnAuto", "Auto", 528, 384, 80);
    BArhiva = Buton(this, this, "BArhiva", "Arhiva", 440, 414, 80);
    BArhiva->SetHint("ARHIVA#Documente#atasate");
    LArhiva = new TLabel(this);
    LArhiva->SetName("LArhiva");
    LArhiva->SetParent(this);
    LArhiva->SetBounds(528, 418, 60, 16);
    BAsoc = Buton(this, this, "BAsoc", "&Doc. asociate", 440, 444, 120);
    BAsoc->SetHint("Legaturi cu documentul");
    auto *nav = new TQlvDBDefNavigatorToolbar(this);
    nav->SetName("QlvDBDefNavigatorToolbar1");
    nav->SetParent(this);
    nav->SetBounds(8, 476, 400, 40);
    nav->SetNavigateOptions({noEdit, noNavigate, noInsert});
    nav->SetDataSource(m);
    // A cancel, an append or a move to a neighbour can leave the card on another row, so the file
    // count is read again for it. Other operations leave the label alone.
    nav->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op)
    {
        if (op == nopCancel || op == nopAppend || op == nopNext || op == nopPrev)
            ArataArhiva();
    };
    // The type 512 has to stay the same here and in ArataArhiva, or the button would open other
    // files than the label counts.
    BArhiva->OnClick = [this](TObject *) { ArhivaClick(this, LArhiva, Tabela(), 512); };

    auto *dcPers = new TCardLookup<TDBPers>(
        this, "DCPers", DBPers, &TDBPers::Make, [] { return Qlv32_MainSQLConnection; },
        [](TDBPers *p)
        {
            // Set on the person module before its view is handed to the lookup, so the choice of
            // delegates is already known when the view is used.
            p->Delegat = 1;
            return p->ViewMic_Delegati;
        });
    // Offers the employees in a search, refuses one who already stands behind another delegate and
    // copies the accepted one into the table. Without a table, view or data set it ends quietly.
    BtnPers->OnClick = [this, dcPers](TObject *)
    {
        TQlvDBMasterTable *t = Tabela();
        if (!t)
            return;
        dcPers->Conecteaza();
        TQlvDBDataViewProps *p = dcPers->Props();
        if (!p || !dcPers->DataSet())
            return;
        // the search comes back until the employee is no duplicate or the user gives up
        for (;;)
        {
            QChar k(13);
            p->CreateSearch();
            if (p->ShowSearch(k, this, -1, t->FieldByName("CODPERS")->AsLargeInt(), -1) != mrOk)
                break;
            const int64_t cod = dcPers->DataSet()->FieldByName("CODPERS")->AsLargeInt();
            // A duplicate leads back to the top of the loop and a new search; an answer other than
            // mrOk leaves the loop with the table untouched.
            if (EstePersoanaDuplicata(cod))
            {
                qlvdata::ShowMessage("Exista deja persoana in nomenclatorul de delegati ...", "Eroare",
                                     qlvdata::TMsgDlgKind::Error);
                continue;
            }
            PreiaAngajat(cod);
            break;
        }
        // Reached after a cancelled search as well, so it passes the employee the lookup stands
        // on, or 0 when the lookup is closed or empty.
        SetPersoanaCurenta(dcPers->DataSet()->Active() && !dcPers->DataSet()->IsEmpty()
                               ? dcPers->DataSet()->FieldByName("CODPERS")->AsLargeInt()
                               : 0);
    };
    // Both buttons write into the table, so they are enabled only while InEditare holds for it.
    // Whether they are visible is a separate matter, settled in SetariControale.
    m->SetOnStateChange(
        [this](TObject *)
        {
            const bool e = partcard::InEditare(Tabela());
            BtnPers->SetEnabled(e);
            BtnAuto->SetEnabled(e);
        });
    m->SetOnDataChange(
        [this](TObject *, TField *f)
        {
            // A null field means the record as a whole may have changed, as after a move. A change
            // to a single field is passed over, since it cannot alter whose delegates are shown.
            if (!f)
                SetariControale(DelegatiDB && DelegatiDB->CodPart == 0);
        });
    // Sets the first state directly, without waiting for a data change to arrive.
    SetariControale(DelegatiDB && DelegatiDB->CodPart == 0);
}

// The callers pass true when the module's CodPart is 0, the firm's own delegates. A partner's
// delegate is typed by hand, so the employee and vehicle buttons disappear for it.
void TFrmDelegati::SetariControale(bool EsteDelegatPropriu)
{
    BtnPers->SetVisible(EsteDelegatPropriu);
    BtnAuto->SetVisible(EsteDelegatPropriu);
    CheckReadOnlyInfoDelegat();
}

// Locks the two panels for the firm's own delegates when the constant DelegPersReadOnly is 1. The
// active and implicit boxes and the note lie outside the panels and stay usable.
void TFrmDelegati::CheckReadOnlyInfoDelegat()
{
    TQlvDBMasterTable *t = Tabela();
    TKConst *k = NVLKConst(nullptr);
    // The order of the tests matters: CODPART is read only from an open table with a row, and the
    // constant only when its object exists. If one test fails, the panels stay enabled.
    const bool blocat = t && t->Active() && !t->IsEmpty() && t->FieldByName("CODPART")->AsLargeInt() == 0 && k &&
                        k->GetConstObj("DelegPersReadOnly", true)->AsInteger() == 1;
    PPers->SetEnabled(!blocat);
    PAuto->SetEnabled(!blocat);
}

void TFrmDelegati::DoShow()
{
    TQlvDBEditForm::DoShow();
    CheckReadOnlyInfoDelegat();
    ArataArhiva();
    DoGDPR();
}

// Counts for the row's own CODPARTTR. With no open table the label keeps its last text.
void TFrmDelegati::ArataArhiva()
{
    TQlvDBMasterTable *t = Tabela();
    if (t && t->Active())
        DoCaptionArhiva(LArhiva, 512, t->FieldByName("CODPARTTR")->AsLargeInt());
}

// Without the PERSGDPR right, replaces the identity, permit and phone edits with stars and hides
// the town. Name, address, vehicle and note are left readable.
void TFrmDelegati::DoGDPR()
{
    if (AccesGranted("PERSGDPR"))
        return;
    for (TQlvDBActiveEdit *e : {edCNP, edDoc, edSerieDoc, edNrDoc, edEliberat, edPermis, edCodTara, edNrPass, edTelefon})
    {
        TField *f = e->Field();
        // An edit without a field gives its own text. This has to be read before the source is
        // taken away, because the field goes with it.
        const String text = f ? f->Text() : e->Text();
        // The edit is detached before the stars are written, otherwise they could reach the
        // record. The length is kept: a 13 character CNP shows 13 stars and an empty one stays
        // empty.
        e->SetDataSource(nullptr);
        e->SetText(String(text.length(), '*'));
        e->SetEnabled(false);
    }
    BLocalit->SetVisible(false);
    lbLoc->SetVisible(true);
}

// Reads the delegates from the server and compares them here, skipping the card's own row so that
// the same employee can be chosen again. If delegate 7 stands for employee 40, choosing 40 passes
// on card 7 and is refused on card 9.
bool TFrmDelegati::EstePersoanaDuplicata(int64_t CodPers)
{
    TQlvDBMasterTable *t = Tabela();
    const int64_t eu = t ? t->FieldByName("CODPARTTR")->AsLargeInt() : 0;
    try
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(NVLConnection(Qlv32_MainSQLConnection));
        q.SetSQLText("SELECT CODPARTTR, CODPERS FROM <OWNER>.NPARTTR");
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            if (q.Fields(1)->AsLargeInt() == CodPers && q.Fields(0)->AsLargeInt() != eu)
                return true;
        return false;
    }
    catch (...)
    {
        // A failed read blocks the choice instead of letting a possible duplicate through; the
        // caller then shows its duplicate message and searches again.
        return true;
    }
}

// Copies the employee from the server into the current delegate row. Nothing is posted here, so
// the user can still change, save or cancel what was taken over.
void TFrmDelegati::PreiaAngajat(int64_t CodPers)
{
    TQlvDBMasterTable *t = Tabela();
    if (!t)
        return;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(Qlv32_MainSQLConnection));
    q.SetSQLText("SELECT NUME, PRENUME, CNP, BISERIA, BINR, BIELIBERATDE, LADATADE FROM <OWNER>.NPERS WHERE CODPERS = " +
                 IntToStr(CodPers));
    q.Open();
    // Tested before the table is put into edit, so an unknown employee leaves the row and its
    // state as they were.
    if (q.IsEmpty())
        return;
    TryToEdit(t);
    t->FieldByName("CODPERS")->SetAsLargeInt(CodPers);
    t->FieldByName("DELEGAT")->SetAsString(q.Fields(0)->AsString() + " " + q.Fields(1)->AsString());
    t->FieldByName("CNP")->SetAsString(q.Fields(2)->AsString());
    // The type is fixed because the series, number and issuer below come from the employee's
    // identity card columns.
    t->FieldByName("DOC")->SetAsString("CI");
    t->FieldByName("CI_SERIE")->SetAsString(q.Fields(3)->AsString());
    t->FieldByName("CI_NUMAR")->SetAsString(q.Fields(4)->AsString());
    t->FieldByName("ELIBERATDE")->SetAsString(q.Fields(5)->AsString());
    // A missing date clears the field, so the date of a previously chosen person does not remain
    // beside the new card.
    if (q.Fields(6)->IsNull())
        t->FieldByName("DATADOC")->Clear();
    else
        t->FieldByName("DATADOC")->SetAsDateTime(q.Fields(6)->AsDateTime());
}

// Writes the vehicle's code, number and the fixed transport text "AUTO" together, so the three
// agree. An empty NrInreg overwrites the old number too, and the row is left unposted.
void TFrmDelegati::PreiaAuto(int64_t CodAuto, const String &NrInreg)
{
    TQlvDBMasterTable *t = Tabela();
    if (!t)
        return;
    TryToEdit(t);
    t->FieldByName("CODAUTO")->SetAsLargeInt(CodAuto);
    t->FieldByName("MIJLTRANSP")->SetAsString("AUTO");
    t->FieldByName("NRAUTO")->SetAsString(NrInreg);
}
