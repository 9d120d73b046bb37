/*
 * Drives a document form through repeated button clicks, one document after another. StartWizard
 * resets the counters and posts WM_QLV_WIZARD to the form; MyMessage, reached through MessageHook,
 * performs one step of ActionColl with FaPas, advances the counters and posts the message for the
 * next. A refusal sets StopWizard, which is looked at after the last step of a cycle, so the
 * remaining steps of that cycle still get their turn. TAccelXMLObj keeps this machinery and puts
 * two steps of its own in place of the usual ones.
 */
#include "documents/QlvDBDocObj.h"

#include "framework/controls/QlvDBEditForm.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Messages.h"

#include <exception>

TAcceleratorObj::TAcceleratorObj(TQlvDBEditForm *aForm, TQlvDBDefNavigatorToolbar *aNavToolbar)
    : Forma(aForm), NavToolbar(aNavToolbar)
{
    User = int32_t(g_UserID());
    TipDialog = aForm ? int32_t(aForm->Tag()) : 0;
    Load();
}

TAcceleratorObj::~TAcceleratorObj()
{
    EmptyColl();
}

void TAcceleratorObj::Load()
{
    Init(0);
}

void TAcceleratorObj::Save() {}

void TAcceleratorObj::Init(int32_t Last)
{
    for (int32_t t = Last + 1; t <= CateActiuni(); ++t)
        NewAction(t, true, 0, 0, String());
}

// ActionColl owns the returned step and EmptyColl deletes it; the text is cut to its first 50
// characters.
TWAction *TAcceleratorObj::NewAction(int32_t Tip, bool Lansat, double DVal, int32_t IVal, const String &SVal)
{
    auto *a = new TWAction;
    a->Tip = int16_t(Tip);
    a->Lansat = Lansat;
    a->DVal = DVal;
    a->IVal = IVal;
    a->SVal = Copy(SVal, 1, 50);
    ActionColl.push_back(a);
    return a;
}

void TAcceleratorObj::EmptyColl()
{
    for (auto i = ActionColl.rbegin(); i != ActionColl.rend(); ++i)
        delete *i;
    ActionColl.clear();
}

std::function<void(TMsg &, bool &)> TAcceleratorObj::MessageHook()
{
    // The closure holds this, so the hook has to be disconnected before the object is destroyed.
    return [this](TMsg &Msg, bool &Handled) { MyMessage(Msg, Handled); };
}

void TAcceleratorObj::StartWizard()
{
    int32_t n = CateDeFacut;
    // Cancelling the question returns before anything is changed, so the previous count stays.
    if (!InputIntegerValue("Wizard clicait documente", "Cate vrei sa fac?", n, 1, 1000))
        return;
    CateDeFacut = n;
    WizRunning = true;
    IndexFacute = 1;
    WizCounter = 0;
    StopWizard = false;
    Posteaza();
}

void TAcceleratorObj::Posteaza()
{
    if (Forma)
        PostMessage(Forma->Handle(), WM_QLV_WIZARD, 0, 0);
}

bool TAcceleratorObj::DocOperat()
{
    TDataSet *ds = Forma ? Forma->MainDataSet() : nullptr;
    FldOperat = ds ? ds->FindField("Operat") : nullptr;
    return !FldOperat || FldOperat->AsInteger() == 1;
}

bool TAcceleratorObj::InEditare() const
{
    TDataSource *src = Forma ? Forma->MainSource() : nullptr;
    if (!src)
        return false;
    const TDataSetState s = src->State();
    return s == dsEdit || s == dsInsert || s == dsSetKey;
}

void TAcceleratorObj::Apasa(TWAction *a, TButton *Buton)
{
    if (a->Lansat && Buton && Buton->Visible() && Buton->Enabled())
        Buton->Perform(BM_CLICK, 0, 0);
    else
        StopWizard = true;
}

void TAcceleratorObj::FaPas(TWAction *a)
{
    switch (a->Tip)
    {
    case 1:
        // A document not yet operated is passed over without stopping the run: steps 1 and 2 do
        // nothing and step 3 moves on.
        if (!DocOperat())
            break;
        if (InEditare())
            StopWizard = true;
        else
            Apasa(a, NavToolbar ? NavToolbar->BtnEdit() : nullptr);
        break;
    case 2:
        if (!DocOperat())
            break;
        // Saving needs the edit state that the click of step 1 brought about; without it the run
        // stops.
        if (InEditare() && a->Lansat && NavToolbar && NavToolbar->BtnSave() && NavToolbar->BtnSave()->Visible() &&
            NavToolbar->BtnSave()->Enabled())
        {
            if (FBeforeSaveDoc)
                FBeforeSaveDoc(this);
            NavToolbar->BtnSave()->Perform(BM_CLICK, 0, 0);
        }
        else
            StopWizard = true;
        break;
    case 3:
        if (InEditare())
            StopWizard = true;
        else
            Apasa(a, NavToolbar ? NavToolbar->BtnNext() : nullptr);
        break;
    default:
        break;
    }
}

void TAcceleratorObj::MyMessage(TMsg &Msg, bool &Handled)
{
    // A click can open a dialog whose own message loop delivers further messages; AccelPornit
    // keeps a second step from starting inside the first. After a finished run WizCounter stays at
    // the end, so stray messages are ignored.
    if (Msg.message != WM_QLV_WIZARD || AccelPornit || WizCounter >= int32_t(ActionColl.size()))
        return;
    AccelPornit = true;
    TWAction *a = ActionColl[size_t(WizCounter)];
    ++WizCounter;
    // A step that fails (a refused save aborts) stops the run like any other refusal; the cycle still ends
    // normally and the failure reaches the application afterwards.
    std::exception_ptr eroare;
    try
    {
        FaPas(a);
    }
    catch (...)
    {
        StopWizard = true;
        eroare = std::current_exception();
    }
    AccelPornit = false;
    bool gata = false;
    // With three steps and CateDeFacut 2, message 3 ends the first cycle, IndexFacute becomes 2
    // and WizCounter 0; message 6 finds 2 >= 2 and ends the run.
    if (WizCounter >= int32_t(ActionColl.size()))
    {
        if (StopWizard || IndexFacute >= CateDeFacut)
        {
            WizRunning = false;
            gata = true;
        }
        else
        {
            ++IndexFacute;
            WizCounter = 0;
        }
    }
    // Posted before the rethrow below, so a failure in mid-cycle does not leave the run hanging.
    if (!gata)
        Posteaza();
    Handled = true;
    if (eroare)
        std::rethrow_exception(eroare);
    // The next step comes through the event loop, not from inside this one: a run of many documents does not
    // nest one step inside the other.
    if (gata && Application)
        Application->ProcessMessages();
}

TAccelXMLObj::TAccelXMLObj(TQlvDBEditForm *aForm, TQlvDBDefNavigatorToolbar *aNavToolbar, TButton *aBXML)
    : TAcceleratorObj(aForm, aNavToolbar), BXML(aBXML)
{
    // The base built its three steps before this class existed: the cycle of this one has two.
    EmptyColl();
    Init(0);
}

void TAccelXMLObj::Init(int32_t Last)
{
    for (int32_t t = Last + 1; t <= 2; ++t)
        NewAction(t, true, 0, 0, String());
}

void TAccelXMLObj::StartWizard()
{
    // No count is asked for: 1000 cycles is the ceiling, and a Next button that can no longer be
    // pressed ends the run earlier.
    CateDeFacut = 1000;
    WizRunning = true;
    IndexFacute = 1;
    WizCounter = 0;
    StopWizard = false;
    Posteaza();
}

void TAccelXMLObj::FaPas(TWAction *a)
{
    if (a->Tip == 1)
    {
        if (!DocOperat())
            return;
        if (InEditare())
            StopWizard = true;
        else
            Apasa(a, BXML);
    }
    else if (a->Tip == 2)
    {
        if (InEditare())
            StopWizard = true;
        else
            Apasa(a, NavToolbar ? NavToolbar->BtnNext() : nullptr);
    }
}
