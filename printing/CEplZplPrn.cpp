/*
 * Collects the settings of one label print and remembers them between prints. The constructor
 * builds the controls with default values, DoShow replaces them with what is stored for this
 * printer language, list and version, and FormCloseQuery writes them back when the user confirms.
 * ListID, ListVer and ListAll must therefore be set after construction and before the dialog is
 * shown. The number of labels per row decides whether the margins can be edited.
 */
#include "printing/CEplZplPrn.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "printing/DialogParts.h"
#include "printing/PrShared.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/NumCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

TEEpl2Prn* EEpl2Prn = nullptr;

namespace {

const char* const kIni = "Defaults.Ini";
// 128 in each of red, green and blue: 128 * 65536 + 128 * 256 + 128 = 8421504.
constexpr TColor kGrey = TColor(8421504);

// a stored number, or nothing when the key is absent or not a number
bool ReadNumber(const String& section, const String& key, int& value)
{
    // On failure the caller's variable is left alone and false is returned, so the control keeps
    // its default. Text such as " 3 " gives 3, while an empty text or "3mm" is refused.
    bool ok = false;
    const int v = ReadDefaultValue(section, key, kIni).trimmed().toInt(&ok);
    if (ok)
        value = v;
    return ok;
}

}

// The printer type is stored before the body runs because FormCreate, called at the end, reads it.
TEEpl2Prn::TEEpl2Prn(TComponent* AOwner, TTipImprimanta aTipImpr) : TQlvTitleForm(AOwner), TipImprimanta(aTipImpr)
{
    SetName("EEpl2Prn");
    SetCaption("Listare la imprimanta EPL2");
    SetBorderStyle(bsDialog);
    SetPosition(poMainFormCenter);
    SetClientSize(330, 390);
    Font()->SetName("Tahoma");
    Font()->SetHeight(-11);

    PlaceLabel(this, this, "LExemplare", "Numar exemplare", 12, 40);
    Sexemplare = PlaceSpin(this, this, "Sexemplare", 1, 10000, 1, 200, 36, 70);

    pAll = PlaceControl<TPanel>(this, this, "pAll", 8, 64, 314, 50);
    pAll->SetCaption(String());
    // Hidden until DoShow, since ListAll is not yet known while the form is being built.
    pAll->SetVisible(false);
    PlaceLabel(this, pAll, "LInterval", "Listez etichetele din intervalul", 4, 4);
    SDeLa = PlaceSpin(this, pAll, "SDeLa", 1, 10000, 1, 40, 22, 70);
    PlaceLabel(this, pAll, "LPanaLa", "-", 120, 26);
    sPanaLA = PlaceSpin(this, pAll, "sPanaLA", 1, 10000, 1, 134, 22, 70);

    PlaceLabel(this, this, "LRanduri", "Numar de etichete pe rand", 12, 124);
    SRanduri = PlaceSpin(this, this, "SRanduri", 1, 10, 1, 200, 120, 70);
    SRanduri->OnChange = [this](TObject* s) { SRanduriChange(s); };

    PRanduri = PlaceControl<TPanel>(this, this, "PRanduri", 8, 148, 314, 70);
    PRanduri->SetCaption(String());
    PlaceLabel(this, PRanduri, "LMargini", "Margini (mm)", 4, 4);
    LMS = PlaceLabel(this, PRanduri, "LMS", "Stanga", 10, 24);
    SMS = PlaceSpin(this, PRanduri, "SMS", 1, 10, 1, 60, 20, 50);
    LMD = PlaceLabel(this, PRanduri, "LMD", "Dreapta", 150, 24);
    SMD = PlaceSpin(this, PRanduri, "SMD", 1, 10, 1, 200, 20, 50);
    LDist = PlaceLabel(this, PRanduri, "LDist", "Distanta intre etichete (mm)", 10, 48);
    SDist = PlaceSpin(this, PRanduri, "SDist", 1, 10, 1, 200, 44, 50);

    GDirectie = PlaceControl<TRadioGroup>(this, this, "GDirectie", 8, 222, 314, 40);
    GDirectie->SetCaption("Directia de listare");
    GDirectie->SetColumns(2);
    GDirectie->Items()->Add(" de jos in sus");
    GDirectie->Items()->Add(" de sus in jos");
    GDirectie->SetItemIndex(0);

    PTipGap = PlaceControl<TPanel>(this, this, "PTipGap", 8, 266, 314, 44);
    PTipGap->SetCaption(String());
    GTipGap = PlaceControl<TRadioGroup>(this, PTipGap, "GTipGap", 0, 0, 314, 44);
    GTipGap->SetCaption("Mod listare etichete");
    GTipGap->SetColumns(2);
    GTipGap->Items()->Add(" cu separatori");
    GTipGap->Items()->Add(" linie continua");
    GTipGap->SetItemIndex(0);

    PlaceLabel(this, this, "LLPT", "Imprimanta conectata la", 12, 322);
    LPT = PlaceControl<TEdit>(this, this, "LPT", 140, 318, 150, 21);
    // The default port, kept when no port is stored for the section.
    LPT->SetText("LPT1");
    BShPrn = PlaceButton(this, this, "BShPrn", "...", mrNone, 294, 317, 26, 23);
    BShPrn->OnClick = [this](TObject* s) { BShPrnClick(s); };

    BOk = PlaceButton(this, this, "BOk", "Start &listare", mrOk, 120, 354, 100, 25);
    BRenunt = PlaceButton(this, this, "BRenunt", "&Renunt", mrCancel, 228, 354, 92, 25);

    OnCloseQuery = [this](TObject* s, bool& can) { FormCloseQuery(s, can); };
    // Must come after the controls are built, as it shows or hides PTipGap.
    FormCreate();
}

void TEEpl2Prn::FormCreate()
{
    // Anything but ZPL2 gets the EPL2_ prefix, while the gap choice below appears for tiEPL2
    // alone.
    FTip = "EPL2_";
    if (TipImprimanta == tiZPL2) {
        FTip = "ZPL2_";
        SetCaption("Listare la imprimanta ZPL2");
    }
    PTipGap->SetVisible(TipImprimanta == tiEPL2);
}

String TEEpl2Prn::Section() const
{
    // ZPL2_ with list 12 and version 3 gives ZPL2_12_3. The parts must not change while the dialog
    // is open, or the settings would be saved under another section than the one they were read
    // from.
    return FTip + String::number(ListID) + "_" + String::number(ListVer);
}

void TEEpl2Prn::DoShow()
{
    const String s = Section();
    const String port = ReadDefaultValue(s, "Port", kIni);
    if (!port.isEmpty())
        LPT->SetText(port.toUpper());
    // One variable serves all the reads; it is used just after a successful one, so a value from
    // an earlier key cannot leak into the next control.
    int v = 0;
    if (ReadNumber(s, "Randuri", v))
        SRanduri->SetValue(v);
    if (ReadNumber(s, "Directie", v))
        GDirectie->SetItemIndex(v);
    if (ReadNumber(s, "TipGap", v))
        GTipGap->SetItemIndex(v);
    if (ReadNumber(s, "MS", v))
        SMS->SetValue(v);
    if (ReadNumber(s, "MD", v))
        SMD->SetValue(v);
    if (ReadNumber(s, "Distanta", v))
        SDist->SetValue(v);
    // Called directly because the change handler may not run: the number of rows may be missing
    // from the store or equal to the one already shown.
    EnableRanduri();
    pAll->SetVisible(ListAll);
    TQlvTitleForm::DoShow();
}

void TEEpl2Prn::EnableRanduri()
{
    // Margins and spacing are open for editing from two labels per row upwards; with one the panel
    // is disabled and its spin edits cannot be reached.
    const bool on = SRanduri->Value() > 1;
    PRanduri->SetEnabled(on);
    // Disabling a panel does not change how its labels are drawn, so their colour is set by hand.
    for (TLabel* l : {LMS, LMD, LDist})
        l->Font()->SetColor(on ? clBlack : kGrey);
}

void TEEpl2Prn::SRanduriChange(TObject*)
{
    EnableRanduri();
}

void TEEpl2Prn::FormCloseQuery(TObject*, bool& CanClose)
{
    // Cancelling stores nothing and is not held back by the range check.
    if (ModalResult() != mrOk)
        return;
    const String s = Section();
    // The settings are saved before the range is checked, so they are kept even if the dialog then
    // stays open. The number of copies and the range are not stored and start from their defaults
    // the next time.
    WriteDefaultValue(s, "Port", LPT->Text(), kIni);
    WriteDefaultValue(s, "Randuri", String::number(SRanduri->Value()), kIni);
    WriteDefaultValue(s, "Directie", String::number(GDirectie->ItemIndex()), kIni);
    WriteDefaultValue(s, "TipGap", String::number(GTipGap->ItemIndex()), kIni);
    WriteDefaultValue(s, "MS", String::number(SMS->Value()), kIni);
    WriteDefaultValue(s, "MD", String::number(SMD->Value()), kIni);
    WriteDefaultValue(s, "Distanta", String::number(SDist->Value()), kIni);
    // The range counts just when it was offered: 5 to 5 is accepted, 7 to 5 shows the message and
    // keeps the dialog open.
    if (ListAll && SDeLa->Value() > sPanaLA->Value()) {
        MultiLangMsgDlg("Intervalul pe care il listezi este incoerent", "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
        CanClose = false;
    }
}

void TEEpl2Prn::BShPrnClick(TObject*)
{
    std::unique_ptr<TESharedPrn> p(NewForm<TESharedPrn>(Application));
    // The global points to the dialog while it is shown and is cleared below, before the owning
    // pointer destroys the form.
    ESharedPrn = p.get();
    // The bottom right corner of the button in screen coordinates. With that corner at 800, 400
    // and a dialog 300 wide, the dialog opens at left 500 and top 400, its right edge in line with
    // the button's.
    const TPoint below = BShPrn->ClientToScreen(TPoint(BShPrn->Width(), BShPrn->Height()));
    // Needed for Top and Left to be respected; a centred position would override them.
    p->SetPosition(poDesigned);
    p->SetTop(below.Y);
    p->SetLeft(below.X - p->Width());
    if (p->ShowModal() == mrOk)
        LPT->SetText(p->Imprimante->Text());
    ESharedPrn = nullptr;
}
