// The serial port's setup dialog.
#include "retail/fiscal/uComdlg.h"

#include "retail/fiscal/uComPort.h"

#include "platform/rtl/Numbers.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/StdCtrls.h"

Tcomdlg::Tcomdlg(TComponent *AOwner) : TForm(AOwner)
{
    SetCaption("comport - SETUP");
    SetBorderStyle(bsDialog);
    SetClientWidth(230);
    SetClientHeight(120);
    auto lista = [this](TComboBox *&c, TLabel *&l, const char *titlu, int top) {
        l = new TLabel(this);
        l->SetParent(this);
        l->SetCaption(titlu);
        l->SetBounds(10, top + 4, 70, 16);
        c = new TComboBox(this);
        c->SetParent(this);
        c->SetStyle(csDropDownList);
        c->SetBounds(90, top, 130, 21);
        l->SetFocusControl(c);
    };
    lista(comportCombo, Label1, "&Comport:", 10);
    lista(baudcombo, Label2, "&Baudrate:", 40);
    for (int i = 1; i <= 9; ++i)
        comportCombo->Items()->Add("COM" + IntToStr(i) + ":");
    for (int b = b____300; b <= b_115200; ++b)
        baudcombo->Items()->Add(IntToStr(BaudRateBits(tBaudRate(b))));
    auto buton = [this](TButton *&b, const char *titlu, int left, TModalResult rez) {
        b = new TButton(this);
        b->SetParent(this);
        b->SetCaption(titlu);
        b->SetBounds(left, 80, 100, 25);
        b->SetModalResult(rez);
    };
    buton(BtnOk, "&Ok", 10, mrOk);
    buton(BtnAbbruch, "Abbruch", 120, mrCancel);
    BtnOk->SetDefault(true);
    BtnAbbruch->SetCancel(true);
}
