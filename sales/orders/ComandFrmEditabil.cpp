// Which commands of the order window are enabled: none generates a document from an order being edited, not yet
// operated, of a closed month (for the commands that book in the month) or closed (for transfers and consumption).
#include "sales/orders/ComandFrm.h"

#include "sales/orders/NComandDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataSource.h"
#include "session/ConstGlobals.h"
#include "tools/QlvToolsDocArticole.h"

#include "platform/db/DataSet.h"
#include "platform/vcl/Menus.h"

// Switches the order window's commands on and off from the state of the order's header dataset.
// The state-change handler runs one recheck, which works out whether the working month is open,
// hands the edit state on and then sets the menu items. The month result is kept in a field that
// the menu rules read, so it has to be computed before them. A missing or inactive header counts
// as not being edited.
bool TFrmComenzi::InEditare() const
{
    TDataSet *h = Antet();
    if (!h || !h->Active())
        return false;
    const TDataSetState s = h->State();
    return s == dsEdit || s == dsInsert || s == dsSetKey;
}

void TFrmComenzi::CheckObiecteEditabile()
{
    if (g_AnLuna)
    {
        // Year and month become one running number, so December 2024 (24300) comes just before
        // January 2025 (24301). Without g_AnLuna the flag keeps its earlier value.
        const TAnLuna l = g_AnLuna->Lucru(), c = g_AnLuna->Curent();
        LunaDeschisa = l.An * 12 + l.Luna >= c.An * 12 + c.Luna;
    }
    if (DocArtObj)
        DocArtObj->FEditabil = InEditare();
    CheckPopUpDoc();
    CheckPopUpPretIntr();
}

void TFrmComenzi::CheckPopUpDoc()
{
    const bool liber = !InEditare() && HI("Operat") == 1;
    // An operated order at rest in a closed month gives liber true and deschisa false: the invoice
    // entry goes grey while the cash register one stays enabled.
    const bool deschisa = liber && LunaDeschisa, inchisa = HI("Inchisa") != 0;
    auto pune = [this](const char *Caption, bool Conditie, bool DoarVizibil)
    {
        TMenuItem *i = Meniu(Caption);
        if (i)
            i->SetEnabled(Conditie && (!DoarVizibil || i->Visible()));
    };
    pune("Generare factura catre client", deschisa, false);
    pune("Generare aviz de expeditie", deschisa, false);
    pune("Generare transfer ", deschisa && !inchisa, false);
    pune("Generare bon la casa de marcat", liber, false);
    pune("Generare Bon consum", liber && !inchisa, true);
    pune("Generare Nota de predare", liber, true);
    pune("Generare Raport productie", liber, true);
    pune("Prealuare cmd in Raportare realizare", liber, true);
    pune("Generare comanda furnizor", liber, true);
    pune("Adauga la venituri campanie marketing", liber, true);
    pune("Curierat", liber && TipDoc() == 18, false);
    pune("Generare bon consum", liber, false);
    pune("Generare comanda interna cu reteta implicita 1", deschisa, false);
    pune("Facturare multipla", deschisa, false);
    pune("Generare dispozitie de livrare pt rezervari", liber, false);
}

void TFrmComenzi::CheckPopUpPretIntr()
{
    if (TMenuItem *i = Meniu("Propagare pret la articolele identice"))
        i->SetEnabled(InEditare());
}

void TFrmComenzi::BaseDSStateChange(TObject *)
{
    CheckObiecteEditabile();
    BPrint->SetEnabled(!InEditare() && !(Modul() && Modul()->InhibaListare));
}
