// "Preluare necesar": the need of the chosen kind read into its gathering query, the kind's right checked when it is
// chosen, the pre-order quantities cut to the contract, and whether a need document already produced orders.
#include "sales/supply/GenCmdF.h"
#include "sales/supply/CRestCmd.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/controls/QlvDBActives.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

namespace
{
// The busy cursor for as long as the take-over runs, whichever way it ends.
struct Asteptare
{
    // Member initializers run before the constructor body, so this holds the cursor from before
    // the hourglass.
    TCursor vechi = Screen->Cursor();
    Asteptare()
    {
        Screen->SetCursor(crHourGlass);
        // Handles the waiting window messages, so the new cursor can show before the long work
        // begins.
        Application->ProcessMessages();
    }
    ~Asteptare()
    {
        Screen->SetCursor(vechi);
        Application->ProcessMessages();
    }
};
} // namespace

// Kinds 1 and 3 fill the same table by different routines. A kind outside 0 to 6 gives a null
// pointer, which bPreluareClick treats like an empty result.
TDataSet *TGenComFurn::SursaTip(int64_t Tip) const
{
    switch (Tip)
    {
    case 0:
        return ViewNesosite;
    case 1:
    case 3:
        return tStocMed;
    case 2:
        return tNecesar1;
    case 4:
        return tNecVanz;
    case 5:
        return tNecVanzPrev;
    case 6:
        return tNecVanzPrevZ;
    default:
        return nullptr;
    }
}

// The checks that can refuse come first, while the earlier result is still in place. Then the
// tables are emptied, the routine of the chosen kind runs, and the state of the result decides how
// the controls are left.
void TGenComFurn::bPreluareClick()
{
    const int64_t tip = HM("Tip");
    if (tip == 2)
    {
        // Kind 2 needs at least one detail document and a saved need document, whose code is then
        // above zero.
        if (lstDetalieri->Items()->Count() == 0)
        {
            ArataMesaj("Selecteaza cel putin un doc. de detaliere !", mtWarning);
            return;
        }
        if (HM("CodNecesar") == 0)
        {
            ArataMesaj("Selecteaza/salveaza documentul de necesar !", mtWarning);
            return;
        }
        if (!CuPreluareDate && !Confirma("Preiau din nou necesarul ?"))
            return;
    }
    // Only these two kinds are checked for the period here. Equal dates pass, so a one-day period
    // is valid.
    if ((tip == 2 || tip == 3) &&
        TManevra->FieldByName("DataStop")->AsDateTime() < TManevra->FieldByName("DataStart")->AsDateTime())
    {
        ArataMesaj("Perioada invalida !", mtWarning);
        return;
    }
    // Placed after the last early return: a refused click leaves the previous need on screen.
    EmptyTables(true, false);

    // the closing steps run however the kind's routine ends
    struct Inchidere
    {
        TGenComFurn *f;
        ~Inchidere()
        {
            // Reads Activ, which the last step of the method sets from the result. An empty result
            // ticks Activ and leaves the take-over button enabled; a result with rows unticks it
            // and disables the button.
            f->BPreluare->SetEnabled(f->Activ->Checked());
            f->BCentraliz->SetEnabled(true);
            f->Active1->SetChecked(true);
        }
    } inchidere{this};
    // Declared after inchidere, so destroyed before it: the cursor is back before the buttons
    // change.
    Asteptare asteptare;

    bool ruleaza = true;
    switch (tip)
    {
    case 1:
        PreiaDateStocMediu();
        break;
    case 2:
        PreiaDateNecesar4();
        break;
    case 3:
        PreiaDateStocMediu1();
        break;
    case 4:
    case 5:
    case 6:
        PreiaNecesarVanzari(int32_t(tip));
        break;
    default:
    {
        // For internal orders only ac1 and ac4 count, the two PreiaComenziRamase passes to
        // MakeViewProd. With just ac2 ticked, an internal run is refused while a normal one goes
        // ahead.
        const bool interna = IsGenCmdInt;
        const bool bifat = ac1->Checked() || ac2->Checked() || ac3->Checked() || ac4->Checked() || ac5->Checked();
        if ((interna || bifat) && (!interna || ac1->Checked() || ac4->Checked()))
            PreiaComenziRamase();
        else
        {
            ArataMesaj("Nu ai selectat nici un tip de comanda pe care doresti sa il prelucrezi !!", mtError);
            // Keeps Activ as it was, since no routine ran and there is no result to judge.
            ruleaza = false;
        }
        break;
    }
    }
    if (ruleaza)
    {
        TDataSet *rezultat = SursaTip(tip);
        // Ticked when there is nothing to show: no table for the kind, a closed one, or one
        // without rows.
        Activ->SetChecked(!rezultat || !rezultat->Active() || rezultat->IsEmpty());
    }
}

void TGenComFurn::TipNecesarClick()
{
    const int n = TipNecesar->ItemIndex();
    // The radio group may have no selection, which is -1; nothing is checked then.
    if (n < 0 || n > 6)
        return;
    // The rights are numbered from one, the items from zero: item 0 asks for GENCMDFURNOPT1, item
    // 6 for GENCMDFURNOPT7. A refusal puts the selection back on the kind HM still holds.
    if (AccesDenied("GENCMDFURNOPT" + IntToStr(n + 1)))
        TipNecesar->SetItemIndex(int(HM("Tip")));
}

// Lowers quantities and never raises them: 12 against a contract quantity of 10 becomes 10, while
// 8 stays 8.
void TGenComFurn::ReducContrClick()
{
    TDataSet *g = TGen1.get();
    if (!g || !g->Active())
        return;
    g->DisableControls();
    struct R
    {
        TDataSet *d;
        // Runs after the closing First as well, so the grid redraws once, already on the first
        // row.
        ~R() { d->EnableControls(); }
    } r{g};
    for (g->First(); !g->Eof(); g->Next())
    {
        TField *cant = g->FindField("Cant");
        TField *contr = g->FindField("CantContr");
        // Rows already within the contract are passed over without an edit, so they aren't posted
        // for nothing.
        if (!cant || !contr || cant->AsFloat() <= contr->AsFloat())
            continue;
        g->Edit();
        cant->SetAsFloat(contr->AsFloat());
        g->Post();
    }
    g->First();
}

// The join to COMANDA leaves out links whose order no longer exists, so such leftovers don't count
// as produced orders.
bool TGenComFurn::ExistaCmdFInNecesar(int64_t CodNecesar)
{
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    q->SetSQLText("SELECT COUNT(*) AS nr FROM NECESARCMD NECCMD JOIN COMANDA C ON C.CODCOMANDA = NECCMD.CODCOMANDA "
                  "WHERE NECCMD.CODNECESAR = " +
                  IntToStr(CodNecesar));
    q->Open();
    // COUNT without grouping returns one row even when nothing matches, so the field can be read
    // without an empty check.
    return q->Fields(0)->AsInteger() > 0;
}

void TGenComFurn::PanelSetEnabled(TWinControl *Panel, bool Value)
{
    if (!Panel)
        return;
    // Reaches the direct children only; controls inside a nested panel keep their own setting.
    for (int i = 0; i < Panel->ControlCount(); ++i)
        Panel->Controls(i)->SetEnabled(Value);
    Panel->SetEnabled(Value);
}

void TGenComFurn::PreiaComenziRamase()
{
    TERestCmd *r = ERestCmd;
    if (!r)
        return;
    // The class, producer and identifier filters travel as members of ERestCmd, not as arguments,
    // so they must be set before either MakeView call. They are written afresh on each run, so
    // none is left from an earlier one.
    r->Clasa = HM("CodClasa");
    r->ClasaStatist = HM("CodClasaS");
    r->ClasaW = HM("CodClasaW");
    r->CodProducator = HM("CodPart");
    r->CodIdentCls = TManevra->FieldByName("CodIdentClsA")->AsString();
    r->CodIdentClsS = TManevra->FieldByName("CodIdentClsS")->AsString();
    r->CodIdentClsW = TManevra->FieldByName("CodIdentClsW")->AsString();
    if (IsGenCmdInt)
    {
        // The three narrower options count only while chkPrelAut is ticked; left ticked under an
        // unticked chkPrelAut, they are passed as false.
        const bool aut = chkPrelAut->Checked();
        r->MakeViewProd(ViewNesosite, ac1->Checked(), ac4->Checked(), HM("FiltruCmd") == 0,
                        FormatDateTime("dd.mm.yyyy", TManevra->FieldByName("DataStart")->AsDateTime()),
                        FormatDateTime("dd.mm.yyyy", TManevra->FieldByName("DataStop")->AsDateTime()),
                        aut && chkImplicit->Checked(), aut && chkGeneric->Checked(), aut && chkUnica->Checked());
    }
    else
        r->MakeViewNesosite(ViewNesosite, ac1->Checked(), ac2->Checked(), ac3->Checked(), ac4->Checked(),
                            ac5->Checked(), 0, false);
}
