/*
 * Builds a modal dialog with one group of controls per scale and moves the choices between those
 * controls and Defaults.Ini. DoConfigCantar creates and shows the form, DoShow loads the saved
 * values, and DoClose writes them back when the form closes with OK. What is stored is the
 * position of the selected item, not its text, so the order of the item lists is part of the saved
 * format.
 */
#include "retail/weighing/CantarCfg.h"

#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvTitle.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/rtl/Numbers.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

namespace
{
const char *const kFisier = "Defaults.Ini";

// The form f owns the group while p only hosts it on screen, so the caller must not delete the
// result.
TQlvRadioGroup *Grup(TECantarCfg *f, TWinControl *p, const char *Nume, std::initializer_list<const char *> Itemi, int X,
                     int Y, int W, int H)
{
    auto *g = new TQlvRadioGroup(f);
    g->SetName(Nume);
    g->SetParent(p);
    g->SetBounds(X, Y, W, H);
    for (const char *i : Itemi)
        g->Items()->Add(i);
    g->SetColumns(2);
    return g;
}
} // namespace

TECantarCfg::TECantarCfg(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetName("ECantarCfg");
    SetCaption("Configurari cantare");
    SetBorderStyle(bsDialog);
    SetPosition(poMainFormCenter);
    auto *p = new TPanel(this);
    p->SetParent(this);
    p->SetBevelOuter(bvNone);
    p->SetAlign(alClient);
    for (int n = 1; n <= 2; ++n)
    {
        // The left edges come out at 8 and 308, and a width of 292 leaves a gap of 8 between the
        // two boxes.
        const int x = 8 + (n - 1) * 300;
        auto *g = new TGroupBox(this);
        g->SetParent(p);
        g->SetCaption(n == 1 ? "Cantar 1" : "Cantar 2");
        g->SetBounds(x, 8, 292, 420);
        auto *port =
            Grup(this, g, n == 1 ? "RPort1" : "RPort2", {"  Com1", "  Com2", "  Com3", "  Com4"}, 8, 20, 276, 70);
        // The saved value is the position in this list, not the rate: " 9600" is kept as 5.
        auto *rata = Grup(this, g, n == 1 ? "RRata1" : "RRata2",
                          {" 300", " 600", " 1200", " 2400", " 4800", " 9600", " 14400", " 38400", " 57600", " 115200"},
                          8, 96, 276, 120);
        auto *l = new TLabel(this);
        l->SetParent(g);
        l->SetCaption("Tipul protocolului ");
        l->SetBounds(8, 222, 200, 16);
        auto *lista = new TListBox(this);
        lista->SetName(n == 1 ? "LProtocol1" : "LProtocol2");
        lista->SetParent(g);
        lista->SetBounds(8, 240, 276, 172);
        // These sixteen entries give the codes 0 to 15 that are written to the file. Add new ones
        // at the end, since an insertion in the middle would change the meaning of settings
        // already saved.
        for (const char *i :
             {n == 1 ? "  Conform constantei " : "  Conform constantei", "  Clasic", "  Metripond", "  Dini Argeo",
              "  Flintab", "  Phirlo", "  Bizerba", "  D400", n == 1 ? "  Mettler Tolledo" : "  Mettler Toledo",
              "  Baykon", "  BX1", "  SysTec", "  Skala", "  NettoNH-BW", "  Flintab_BX1(D2)", "  R420"})
            lista->Items()->Add(i);
        // the protocol is picked with the mouse or the arrows: typed keys choose nothing
        lista->OnKeyPress = [](TObject *, char16_t &Key) { Key = 0; };
        (n == 1 ? RPort1 : RPort2) = port;
        (n == 1 ? RRata1 : RRata2) = rata;
        (n == 1 ? LProtocol1 : LProtocol2) = lista;
    }
    BOK = new TButton(this);
    BOK->SetName("BOK");
    BOK->SetParent(p);
    BOK->SetCaption("O&K");
    BOK->SetBounds(404, 436, 90, 28);
    BOK->SetModalResult(mrOk);
    BOK->SetDefault(true);
    BRenunt = new TButton(this);
    BRenunt->SetName("BRenunt");
    BRenunt->SetParent(p);
    BRenunt->SetCaption("&Renunt");
    BRenunt->SetBounds(500, 436, 90, 28);
    BRenunt->SetModalResult(mrCancel);
    BRenunt->SetCancel(true);
    SetClientWidth(608);
    // 472 is the bottom of the buttons (436 + 28) plus a margin of 8; the title bar takes its
    // height from the same client area.
    SetClientHeight(472 + (TitleBar() ? TitleBar()->Height() : 24));
}

void TECantarCfg::DoShow()
{
    const String u = g_sUser();
    // A missing or non-numeric entry yields the given default instead of an exception.
    auto citeste = [&u](const String &Cheie, int Implicit)
    { return StrToIntDef(ReadDefaultValue(u, Cheie, kFisier).trimmed(), Implicit); };
    // With no saved port or rate the index is -1, which leaves the group without a selection; the
    // protocol falls back to the first entry.
    for (int n = 1; n <= 2; ++n)
    {
        const String k = "CANTAR" + IntToStr(n);
        (n == 1 ? RPort1 : RPort2)->SetItemIndex(citeste(k + "_PORT", -1));
        (n == 1 ? RRata1 : RRata2)->SetItemIndex(citeste(k + "_RATA", -1));
        TListBox *l = n == 1 ? LProtocol1 : LProtocol2;
        const int cod = citeste(k + "_Protocol", 0);
        // A code outside the list, such as 16 with sixteen entries, selects entry 0.
        l->SetItemIndex(cod >= 0 && cod < l->Count() ? cod : 0);
    }
    TQlvTitleForm::DoShow();
}

void TECantarCfg::DoClose(TCloseAction &Action)
{
    // Closing in another way than OK leaves the file as it was.
    if (ModalResult() == mrOk)
    {
        const String u = g_sUser();
        for (int n = 1; n <= 2; ++n)
        {
            // The keys must stay identical to those DoShow reads.
            const String k = "CANTAR" + IntToStr(n);
            WriteDefaultValue(u, k + "_PORT", IntToStr((n == 1 ? RPort1 : RPort2)->ItemIndex()), kFisier);
            WriteDefaultValue(u, k + "_RATA", IntToStr((n == 1 ? RRata1 : RRata2)->ItemIndex()), kFisier);
            WriteDefaultValue(u, k + "_Protocol", IntToStr((n == 1 ? LProtocol1 : LProtocol2)->ItemIndex()), kFisier);
        }
    }
    TQlvTitleForm::DoClose(Action);
}

bool DoConfigCantar()
{
    // The form has no owner here, so the smart pointer is what frees it.
    std::unique_ptr<TECantarCfg> f(new TECantarCfg(nullptr));
    return f->ShowModal() == mrOk;
}
