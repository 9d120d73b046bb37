// The generated orders mailed to their suppliers or printed, one by one, through the order printout (list 105) in
// the version the user chooses at each press; an order handled has its switch cleared, so a second press does not
// repeat it.
#include "sales/supply/GenCmdF.h"

#include "documents/linesources/ListComand.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvSQLConnection.h"
#include "lists/ListUtils.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "printing/MPrintDialog.h"
#include "printing/eMailFrm.h"
#include "session/ConstGlobals.h"

#include <memory>

using gencmdf::Cod;

namespace
{
// Indexed from 0 while DecodeDate counts months from 1, hence the minus one where it is read.
const char *const kLuni[] = {"Ianuarie", "Februarie", "Martie",     "Aprilie",   "Mai",       "Iunie",
                             "Iulie",    "August",    "Septembrie", "Octombrie", "Noiembrie", "Decembrie"};

// The old cursor is stored by the member initializer, which runs before the constructor body
// changes it; the order matters, or the wait cursor would be restored as the old one.
struct Asteptare
{
    TCursor vechi = Screen->Cursor();
    Asteptare() { Screen->SetCursor(crSQLWait); }
    ~Asteptare() { Screen->SetCursor(vechi); }
};

// The proposals' grid detached while the orders are handled, and back on the first proposal after.
struct FaraGrila
{
    TDataSet *g;
    explicit FaraGrila(TDataSet *G) : g(G) { g->DisableControls(); }
    ~FaraGrila()
    {
        // Moves to the first row while the controls are still off, so the grid is drawn once, in
        // its final place.
        g->First();
        g->EnableControls();
    }
};
} // namespace

// Builds the mail text: order number and date on the first line, then month and year of the
// reference date. With month 2 the second line starts with "*Februarie". An order without a date
// leaves nothing after the slash.
String TGenComFurn::MesajComanda(TDataSet *Precomanda, TDateTime DataRef)
{
    int an = 0, luna = 0, zi = 0;
    DecodeDate(DataRef, an, luna, zi);
    const TField *data = Precomanda->FieldByName("DataDoc");
    return QlvMachete[8].NumeExt + Precomanda->FieldByName("NrDoc")->AsString() + "/" +
           (data->IsNull() ? String() : FormatDateTime("dd.mm.yyyy", data->AsDateTime())) + "\r\n*" + kLuni[luna - 1] +
           " " + IntToStr(an);
}

void TGenComFurn::BEmailClick()
{
    if (!(CereVersiune ? CereVersiune(BEmail) : CereVerLista(105, BEmail, false, "Versiuni posibile", true)))
        return;
    TDataSet *g = TGen.get();
    FaraGrila fg(g);
    TRecMail recMail;
    // The mail settings are read once and cloned for each order, so the loop does not load them
    // again.
    InitRecMail(Qlv32_MainSQLConnection, 0, recMail);
    const TDateTime dataRef = TManevra->FieldByName("DataRef")->AsDateTime();
    for (g->First(); !g->Eof(); g->Next())
    {
        // With both switches holding 0 or 1, the sum is 2 only for an order that is generated and
        // still marked for mailing.
        if (Cod(g, "Generat") + Cod(g, "eMail") != 2)
            continue;
        // Send(location, supplier): the list, its print dialog and the mail live for this order only
        Asteptare a;
        MPrintDialog = new TMPrintDialog(nullptr);
        // Frees the global dialog however the pass ends, including the continue below. Declared
        // before the list and the mail window, it is destroyed after both.
        struct Dialog
        {
            ~Dialog()
            {
                delete MPrintDialog;
                MPrintDialog = nullptr;
            }
        } dialog;
        TListComand lista(Cod(g, "CodComanda"), BEmail, 105, false);
        lista.CodLocatie = Cod(g, "CodLocatie");
        lista.CodPart = Cod(g, "Furn");
        // An order whose list cannot be built is passed over with its switch still set, so the
        // next press tries it again.
        if (!lista.MakeStructure())
            continue;
        MPrintDialog->SetLista(lista.Lista);
        std::unique_ptr<TFrmMail> m(TFrmMail::MyCreate(nullptr, Qlv32_MainSQLConnection));
        m->CloneRecMail(recMail);
        const String titlu = g->FieldByName("DFurn")->AsString() + "/" + g->FieldByName("DenLocatie")->AsString();
        m->SetCaption(titlu);
        if (m->edSubiect)
            m->edSubiect->SetText(titlu);
        m->Subject = titlu;
        m->aDefaultMessage = MesajComanda(g, dataRef);
        if (m->memo)
            m->memo->Lines()->SetText(m->aDefaultMessage);
        // Sending is tried directly first; the window opens only if that fails, and the user can
        // then finish the message by hand.
        if (!m->SendMail(true, String()))
        {
            if (ArataMail)
                ArataMail(m.get());
            else
                m->ShowModal();
        }
        // The flag is checked after both routes, so a window closed without gSend set leaves the
        // order marked for mailing.
        if (m->gSend)
        {
            g->Edit();
            g->FieldByName("eMail")->SetAsInteger(0);
            g->Post();
        }
        // The dialog outlives the list, so it must let go of it before the list is destroyed at
        // the end of the pass.
        MPrintDialog->SetLista(nullptr);
    }
}

void TGenComFurn::BPrintClick()
{
    if (!(CereVersiune ? CereVersiune(BPrint) : CereVerLista(105, BPrint, false, "Versiuni posibile", true)))
        return;
    TDataSet *g = TGen.get();
    FaraGrila fg(g);
    for (g->First(); !g->Eof(); g->Next())
    {
        if (Cod(g, "Generat") + Cod(g, "Print") != 2)
            continue;
        // Listeaza
        Asteptare a;
        TListComand lista(Cod(g, "CodComanda"), BPrint, 105, true);
        // The switch is cleared only after a successful printout; a failed or declined one leaves
        // the order for the next press.
        if (lista.DoListare())
        {
            g->Edit();
            g->FieldByName("Print")->SetAsInteger(0);
            g->Post();
        }
    }
}
