// The online scale's and the customer display's serial-line settings of the user.
#include "retail/fiscal/CantarRetail.h"

#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvTitle.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/rtl/Numbers.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

// Lets the user choose the serial-line settings of a scale or a display and keeps each choice as
// an item index in an ini file. The constructor builds the groups in code, DoShow picks the device
// and loads the choices, and DoClose stores them after OK. Loading and saving both walk the list
// from Grupuri, so their keys cannot drift apart. AfisajElectronic has to be set before the form
// is shown, because DoShow reads it.
TEcantarOnline *EcantarOnline = nullptr;

// Reading and writing both build their keys with this word, so changing it would leave the
// settings already saved out of reach.
String PrefixSetare()
{
    return "RETAIL";
}

namespace
{
const char *const kFisierCantar = "Defaults.Ini";
} // namespace

TEcantarOnline::TEcantarOnline(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetName("EcantarOnline");
    SetCaption("Parametri cantar Online");
    SetBorderStyle(bsDialog);
    SetPosition(poMainFormCenter);
    // the controls under the title bar, whenever it comes
    auto *p = new TPanel(this);
    p->SetParent(this);
    p->SetBevelOuter(bvNone);
    p->SetAlign(alClient);
    const int sus = 0;
    // each group under its label
    auto grup = [this, p](TQlvRadioGroup *&g, const char *nume, const char *titlu,
                       std::initializer_list<const char *> itemi, int coloane, int x, int y, int w, int h)
    {
        auto *l = new TLabel(this);
        l->SetParent(p);
        l->SetCaption(titlu);
        l->SetBounds(x + 4, y, w, 16);
        g = new TQlvRadioGroup(this);
        g->SetName(nume);
        g->SetParent(p);
        g->SetBounds(x, y + 18, w, h);
        for (const char *i : itemi)
            g->Items()->Add(i);
        g->SetColumns(coloane);
        return l;
    };
    // What gets stored is the position in the list, so inserting or reordering items would change
    // the meaning of saved settings.
    grup(RPort, "RPort", "Port Serial",
         {"  Com1", "  Com2", "  Com3", "  Com4", "  Com5 ", "  Com6", "  Com7 ", "  Com8"}, 2, 8, sus + 8, 180, 110);
    grup(RRata, "RRata", "Rata de transmisie",
         {" 300", " 600", " 1200", " 2400", " 4800", " 9600", " 14400", " 38400", " 57600", " 115200"}, 2, 196,
         sus + 8, 180, 110);
    grup(RBitidate, "RBitidate", "Biti date", {" 4 biti", " 5 biti", " 6 biti", " 7 biti", " 8 biti"}, 2, 8,
         sus + 144, 180, 80);
    grup(RBitiStop, "RBitiStop", "Biti stop", {" 10  biti", " 15  biti", " 20 biti"}, 1, 196, sus + 144, 180, 80);
    grup(Rparitate, "Rparitate", "Paritate", {" none", " odd", " even"}, 1, 8, sus + 250, 180, 80);
    LTipCantar = grup(RTipCantar, "RTipCantar", "Tip cantar", {" Digi", " Mettler Toledo"}, 1, 196, sus + 250, 180, 56);
    RTipCantar->SetItemIndex(0);
    auto buton = [this, p](TButton *&b, const char *titlu, int x, TModalResult rez)
    {
        b = new TButton(this);
        b->SetParent(p);
        b->SetCaption(titlu);
        b->SetBounds(x, 0, 90, 28);
        // The modal result closes the dialog and later tells DoClose whether to save.
        b->SetModalResult(rez);
    };
    buton(BOK, "O&K", 196, mrOk);
    buton(BRenunt, "&Renunt", 292, mrCancel);
    BOK->SetTop(sus + 352);
    BRenunt->SetTop(sus + 352);
    BOK->SetDefault(true);
    BRenunt->SetCancel(true);
    SetClientWidth(384);
    // The title bar takes its room from the client area, so its height is added; 24 is used while
    // there is no bar.
    SetClientHeight(388 + (TitleBar() ? TitleBar()->Height() : 24));
}

// A group added here is both loaded and saved. The pointers are null until the constructor has
// created the groups.
std::vector<std::pair<TQlvRadioGroup *, const char *>> TEcantarOnline::Grupuri() const
{
    return {{RPort, "_PORT"},         {RRata, "_RATA"},         {RBitidate, "_BITIDATE"},
            {RBitiStop, "_BITISTOP"}, {Rparitate, "_PARITATE"}, {RTipCantar, "_TIPCANTAR"}};
}

void TEcantarOnline::DoShow()
{
    Device = "CANTAR";
    if (AfisajElectronic)
    {
        Device = "AFISAJ";
        SetCaption("Parametri afisaj electronic");
        // The display has no type to choose, so the group is only hidden; its key is still read
        // and written with the others.
        LTipCantar->SetVisible(false);
        RTipCantar->SetVisible(false);
    }
    const String sectiune = g_sUser();
    // A missing or non-numeric value gives -1, which leaves the group without a selection.
    for (const auto &[g, sufix] : Grupuri())
        g->SetItemIndex(StrToIntDef(ReadDefaultValue(sectiune, Device + PrefixSetare() + sufix, kFisierCantar), -1));
    TQlvTitleForm::DoShow();
}

void TEcantarOnline::DoClose(TCloseAction &Action)
{
    // Leaving the form any other way keeps the stored values. A group without a selection is saved
    // as -1 and loads back the same.
    if (ModalResult() == mrOk)
    {
        const String sectiune = g_sUser();
        for (const auto &[g, sufix] : Grupuri())
            WriteDefaultValue(sectiune, Device + PrefixSetare() + sufix, IntToStr(g->ItemIndex()), kFisierCantar);
    }
    TQlvTitleForm::DoClose(Action);
}
