/*
 * Turns a document's exchange lines into printed QR codes, and offers a window that collects such
 * lines from a scanner. The settings window loads its values per user and ID when shown; its print
 * button hands them, with the caller's lines, to a page builder that stays hidden. The builder
 * first packs the lines into pages under a character limit, and only if that succeeds is a picture
 * per page drawn into a memory table for the label report to preview. Scanning is separate: a
 * toggle switches between receiving text and enabling the buttons that close the window.
 */
#include "retail/bcs/BarCode2d.h"
#include "retail/bcs/InterfataBCS.h"

#include "printing/EticheteRpt.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/Barcode.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/NumCtrls.h"
#include "platform/vcl/Pictures.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

namespace
{
// pixels of the screen the code's picture is measured on, as millimetres on paper
double PxToMM(int Px)
{
    // 25.4 mm to the inch at 96 pixels to the inch: the code's 246 pixels become about 65.1 mm,
    // its 211 about 55.8 mm.
    return Px * 25.4 / 96;
}

// Blank text and text that is not a whole number both give Implicit, so an unset or damaged
// setting falls back instead of failing.
int IntregSau(const String &s, int Implicit)
{
    bool ok = false;
    const int v = Trim(s).toInt(&ok);
    return ok ? v : Implicit;
}
} // namespace

// ---- the pages

TEDocToBarCode::TEDocToBarCode(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetName("EDocToBarCode");
    DocList = new TStringList;
}

TEDocToBarCode::~TEDocToBarCode()
{
    // Must run before the list goes, because the pages are reachable only through the list's
    // entries.
    Goleste();
    delete DocList;
}

// Frees the page lists first, then the entries; clearing alone would drop the last pointers to
// them. PrepareText calls it too, so a second run starts from nothing.
void TEDocToBarCode::Goleste()
{
    for (int i = 0; i < DocList->Count(); ++i)
        delete DocList->Objects(i);
    DocList->Clear();
}

// Fills pages in the order of the lines and never splits a line. With MaxLength 200, lines of 120,
// 70 and 50 characters give a first page of 190 and a second starting at 50, since 240 would pass
// the limit. A null or empty TextIn still yields one empty page and true.
bool TEDocToBarCode::PrepareText(TStringList *TextIn)
{
    Goleste();
    int contor = 0;
    TStringList *pagina = nullptr;
    auto paginaNoua = [&]
    {
        pagina = new TStringList;
        // The label comes from the count before adding, so pages are named "1.", "2." and so on;
        // the list takes over the page object.
        DocList->AddObject(IntToStr(int64_t(DocList->Count() + 1)) + ".", pagina);
    };
    paginaNoua();
    for (int i = 0; TextIn && i < TextIn->Count(); ++i)
    {
        const String linie = TextIn->Strings(i);
        // No page could hold this line. The pages begun so far stay in DocList until the next
        // Goleste, so a caller must go by the result, as BPrintAllClick does.
        if (Length(linie) > MaxLength)
            return false;
        if (contor + Length(linie) > MaxLength)
        {
            contor = 0;
            paginaNoua();
        }
        // Counts the characters of the lines only, not the carriage returns TextCod puts between
        // them.
        contor += Length(linie);
        pagina->Add(linie);
    }
    return true;
}

String TEDocToBarCode::TextCod(TStringList *Pagina)
{
    String t;
    // The separator goes before every line but the first, so a page of "A" and "B" gives "A", a
    // return, "B", with none at the end.
    for (int i = 0; i < Pagina->Count(); ++i)
        t += (i ? "\r" : "") + Pagina->Strings(i);
    return t;
}

// Sets the title's look for the report; the text given here is replaced by Titlu in
// ViewBarCodeList.
TListBarCod2D::TListBarCod2D() : BarCodeRep(std::make_unique<TLBlRpt>(nullptr))
{
    BarCodeRep->SetCaption("Listare cod bare 2D ");
    BarCodeRep->Title = "Coduri de bare";
    BarCodeRep->TitleFont->SetName("Arial");
    BarCodeRep->TitleFont->SetSize(14);
    BarCodeRep->TitleFont->SetStyle({fsBold});
    BarCodeRep->TitleHeight = 12;
}

// Defined here because the header only forward-declares TLBlRpt, and the unique_ptr needs the full
// type to delete it.
TListBarCod2D::~TListBarCod2D() = default;

// Builds one table row per page, then lets the report repeat a band for the rows. PrepareText must
// have filled DocList beforehand; with an empty list the table has no rows.
void TEDocToBarCode::ViewBarCodeList()
{
    TListBarCod2D lista;
    TLBlRpt &r = *lista.BarCodeRep;
    // A paper index outside the known formats, such as the -1 of a combo box with nothing
    // selected, becomes 0.
    r.PaperSize = PaperSize >= 0 && PaperSize <= PaperCustom ? PaperSize : 0;
    r.Landscape = Landscape;
    auto tabel = std::make_unique<TMemTable>();
    tabel->SetCachedUpdates(true);
    tabel->FieldDefs().Add("IndexLocal", ftInteger, 0);
    tabel->FieldDefs().Add("Imagine", ftBlob, 0);
    tabel->FieldDefs().Add("Text", ftString, 100);
    tabel->IndexDefs().Add("IndexLocal", "IndexLocal");
    tabel->CreateDataSet();
    // The index keeps the rows in page order, matching the printed labels.
    tabel->SetIndexName("IndexLocal");
    r.Title = Titlu;
    // the label, right-aligned left of the code, halfway down it
    const double eticheta = 15, lat = PxToMM(LatimeCod), inalt = PxToMM(InaltimeCod);
    TLblControl *img = r.AddControl(TLblControl::kImage, 1);
    img->DataField = "Imagine";
    img->Left = eticheta;
    img->Top = 0;
    img->Width = lat;
    img->Height = inalt;
    TLblControl *txt = r.AddControl(TLblControl::kText, 2);
    txt->DataField = "Text";
    txt->Left = 0;
    // One millimetre less than the space left of the code, so the right-aligned label does not
    // touch the picture.
    txt->Width = eticheta - 1;
    txt->Top = img->Top + inalt / 2;
    txt->Height = 6;
    txt->Alignment = taRightJustify;
    txt->Font->SetName("Arial");
    txt->Font->SetSize(11);
    txt->Font->SetStyle({fsBold});
    for (int i = 0; i < DocList->Count(); ++i)
    {
        // The cast relies on PrepareText, which stores nothing but TStringList pages as the
        // entries' objects.
        const String cod = TextCod(static_cast<TStringList *>(DocList->Objects(i)));
        // an empty page draws a white square
        std::unique_ptr<TBitmap> b = cod.isEmpty() ? std::make_unique<TBitmap>(LatimeCod, InaltimeCod)
                                                   : platform::QrCodeBitmap(cod, LatimeCod, InaltimeCod);
        if (cod.isEmpty())
        {
            b->Canvas()->Brush()->SetColor(clWhite);
            b->Canvas()->FillRect(TRect(0, 0, LatimeCod, InaltimeCod));
        }
        tabel->Append();
        tabel->FieldByName("IndexLocal")->SetAsInteger(i + 1);
        tabel->FieldByName("Imagine")->SetAsBytes(BitmapFileData(*b));
        tabel->FieldByName("Text")->SetAsString(DocList->Strings(i));
        tabel->Post();
    }
    // The extra 50 pixels, about 13.2 mm, are the gap below each code: 261 pixels make a band of
    // about 69.1 mm.
    r.BandHeight = PxToMM(InaltimeCod + 50);
    r.BandWidth = eticheta + lat;
    // The report gets a bare pointer, so tabel has to stay alive until Preview returns.
    r.DataSet = tabel.get();
    r.LeftMargin = LeftMargin;
    r.TopMargin = TopMargin;
    r.RightMargin = RightMargin;
    r.BottomMargin = BottomMargin;
    r.Columns = Coloane;
    r.Preview();
}

// ---- the settings

namespace
{
// The position in this array is the setting's number in both DoShow and DoClose, so the order must
// match in both. The form's ID is appended: with ID 19 the third key is "ListareBC_2d_Maxcar_19".
// Renaming a key loses the values users have stored under it.
const char *const Chei[] = {"ListareBC_2d_Format_", "ListareBC_2d_Orientare_", "ListareBC_2d_Maxcar_",
                            "ListareBC_2d_Coloane_", "ListareBC_2d_LM_", "ListareBC_2d_TM_",
                            "ListareBC_2d_RM_", "ListareBC_2d_BM_", "ListareBC_2d_Titlu_"};
}

TEBarCode2dCFG::TEBarCode2dCFG(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetName("EBarCode2dCFG");
    SetCaption("Listare coduri de bare 2D");
    SetPosition(poScreenCenter);
    SetClientSize(420, 364);
    auto eticheta = [this](const String &Text, int X, int Y)
    {
        auto *l = new TLabel(this);
        l->SetParent(this);
        l->SetCaption(Text);
        l->SetBounds(X, Y, 250, 16);
        return l;
    };
    auto edit = [this](const char *Nume, int X, int Y, int W)
    {
        auto *e = new TEdit(this);
        e->SetName(Nume);
        e->SetParent(this);
        e->SetBounds(X, Y, W, 22);
        return e;
    };
    eticheta("Titlu lista", 12, 44);
    ETitlu = edit("ETitlu", 12, 62, 396);
    eticheta("Format pagina", 12, 92);
    Formate = new TComboBox(this);
    Formate->SetName("Formate");
    Formate->SetParent(this);
    Formate->SetStyle(csDropDownList);
    Formate->SetBounds(12, 110, 180, 22);
    // The item's index is what gets stored and what BPrintAllClick passes on as PaperSize, so the
    // items must keep the order of LabelPaperFormats.
    for (const String &f : LabelPaperFormats())
        Formate->Items()->Add(f);
    eticheta("Orientare pagina", 212, 92);
    Orientare = new TRadioGroup(this);
    Orientare->SetName("Orientare");
    Orientare->SetParent(this);
    Orientare->SetCaption("Orientare");
    Orientare->SetBounds(212, 110, 196, 60);
    // Index 0 is portrait and 1 landscape; BPrintAllClick reads any index but 0 as landscape.
    Orientare->Items()->Add(" Portrait");
    Orientare->Items()->Add(" LandScape");
    eticheta("Margini  pagina (mm)", 12, 180);
    int x = 12;
    // Pairs each member's address with its control name, so one loop creates the four margin
    // boxes, 70 pixels apart from x = 12.
    for (auto [camp, nume] : {std::pair{&ETM, "ETM"}, std::pair{&ELM, "ELM"}, std::pair{&ERM, "ERM"},
                              std::pair{&EBM, "EBM"}})
    {
        *camp = edit(nume, x, 198, 60);
        (*camp)->OnKeyPress = [](TObject *, char16_t &Key)
        {
            // Lets through digits and backspace (8); a zeroed Key is swallowed. Text set from the
            // stored settings does not pass here, so the print still reads margins through
            // IntregSau.
            if (!(Key >= u'0' && Key <= u'9') && Key != 8)
                Key = 0;
        };
        x += 70;
    }
    eticheta("Nr. max. caractere incluse intr-un cod de bare", 12, 230);
    SNrMaxCar = new TSpinEdit(this);
    SNrMaxCar->SetName("SNrMaxCar");
    SNrMaxCar->SetParent(this);
    SNrMaxCar->SetMinValue(200);
    SNrMaxCar->SetMaxValue(1500);
    SNrMaxCar->SetValue(200);
    SNrMaxCar->SetBounds(300, 226, 80, 22);
    eticheta("Codurile de bare vor fi listate pe o pagina pe ", 12, 262);
    SColoane = new TSpinEdit(this);
    SColoane->SetName("SColoane");
    SColoane->SetParent(this);
    SColoane->SetMinValue(1);
    SColoane->SetMaxValue(100);
    SColoane->SetValue(1);
    SColoane->SetBounds(300, 258, 60, 22);
    eticheta("coloane", 366, 262);
    BPrintAll = new TQlvGlassButton(this);
    BPrintAll->SetName("BPrintAll");
    BPrintAll->SetParent(this);
    BPrintAll->Kind = mkPrint;
    BPrintAll->SetCaption("&Vizualizare");
    BPrintAll->SetHint("Preview#si#listare");
    // mrNone keeps the window open after a preview, so settings can be changed and previewed
    // again.
    BPrintAll->SetModalResult(mrNone);
    BPrintAll->SetBounds(196, 318, 104, 34);
    BPrintAll->OnClick = [this](TObject *s) { BPrintAllClick(s); };
    btIesire = new TQlvGlassButton(this);
    btIesire->SetName("btIesire");
    btIesire->SetParent(this);
    btIesire->Kind = mkCancel;
    btIesire->SetCaption("&Iesire");
    btIesire->SetModalResult(mrCancel);
    btIesire->SetCancel(true);
    btIesire->SetBounds(308, 318, 100, 34);
}

// Loads here and not in the constructor because the caller sets ID after construction, and ID is
// part of each key.
void TEBarCode2dCFG::DoShow()
{
    TQlvTitleForm::DoShow();
    const String s = g_sUser();
    auto cheie = [this](int i) { return String(Chei[i]) + IntToStr(int64_t(ID)); };
    auto citeste = [&](int i) { return ReadDefaultValue(s, cheie(i), "Defaults.Ini"); };
    // With nothing stored no format is selected (-1), which ViewBarCodeList later turns into
    // format 0.
    Formate->SetItemIndex(IntregSau(citeste(0), -1));
    Orientare->SetItemIndex(IntregSau(citeste(1), 0));
    SNrMaxCar->SetValue(IntregSau(citeste(2), 200));
    SColoane->SetValue(IntregSau(citeste(3), 1));
    ELM->SetText(citeste(4));
    ETM->SetText(citeste(5));
    ERM->SetText(citeste(6));
    EBM->SetText(citeste(7));
    ETitlu->SetText(citeste(8));
}

// Saves whatever the controls hold however the window is closed, the exit button included.
void TEBarCode2dCFG::DoClose(TCloseAction &Action)
{
    const String s = g_sUser();
    auto scrie = [&](int i, const String &v)
    { WriteDefaultValue(s, String(Chei[i]) + IntToStr(int64_t(ID)), v, "Defaults.Ini"); };
    scrie(0, IntToStr(int64_t(Formate->ItemIndex())));
    scrie(1, IntToStr(int64_t(Orientare->ItemIndex())));
    scrie(2, IntToStr(int64_t(SNrMaxCar->Value())));
    scrie(3, IntToStr(int64_t(SColoane->Value())));
    scrie(4, ELM->Text());
    scrie(5, ETM->Text());
    scrie(6, ERM->Text());
    scrie(7, EBM->Text());
    scrie(8, ETitlu->Text());
    TQlvTitleForm::DoClose(Action);
}

// Prints with the values now in the controls, saved or not. The builder lives only for this call
// and frees its pages at the end; Text stays the caller's.
void TEBarCode2dCFG::BPrintAllClick(TObject *)
{
    auto d = std::make_unique<TEDocToBarCode>(nullptr);
    d->MaxLength = SNrMaxCar->Value();
    d->Coloane = SColoane->Value();
    d->LeftMargin = IntregSau(ELM->Text(), 0);
    d->TopMargin = IntregSau(ETM->Text(), 0);
    d->RightMargin = IntregSau(ERM->Text(), 0);
    d->BottomMargin = IntregSau(EBM->Text(), 0);
    d->PaperSize = Formate->ItemIndex();
    d->Landscape = Orientare->ItemIndex() != 0;
    d->Titlu = ETitlu->Text();
    if (d->PrepareText(Text))
        d->ViewBarCodeList();
    else
        MultiLangMsgDlg("Eroare conversie text", String(), mtError, taCenter, {mbOK}, mbOK, 0);
}

// ---- scanning

TEScanare2D::TEScanare2D(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetName("EScanare2D");
    SetCaption("Scanare coduri de bare 2D");
    SetPosition(poScreenCenter);
    // The form gets keys before the focused memo does, which the F3 handler below depends on.
    SetKeyPreview(true);
    // below the title bar: the buttons' strip, the text and the commands on its right
    SetClientSize(560, 420);
    PTop = new TPanel(this);
    PTop->SetName("PTop");
    PTop->SetParent(this);
    PTop->SetBounds(0, 34, 560, 48);
    PTop->SetCaption(String());
    BScanare = new TQlvTouchButton(this);
    BScanare->SetName("BScanare");
    BScanare->SetParent(PTop);
    BScanare->SetKind(mkCodBare);
    BScanare->SetBounds(6, 6, 260, 36);
    BScanare->OnClick = [this](TObject *) { SetInScanare(!FInScanare); };
    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetBounds(410, 82, 150, 338);
    Panel1->SetCaption(String());
    Bsalvare = new TQlvGlassButton(this);
    Bsalvare->SetName("Bsalvare");
    Bsalvare->SetParent(Panel1);
    Bsalvare->Kind = mkOK;
    Bsalvare->SetCaption("&Preia pe document");
    Bsalvare->SetModalResult(mrOk);
    Bsalvare->SetBounds(4, 8, 142, 34);
    BRenunt = new TQlvGlassButton(this);
    BRenunt->SetName("BRenunt");
    BRenunt->SetParent(Panel1);
    BRenunt->Kind = mkCancel;
    BRenunt->SetCaption("&Renunt");
    BRenunt->SetModalResult(mrCancel);
    BRenunt->SetBounds(4, 48, 142, 34);
    TextScanat = new TMemo(this);
    TextScanat->SetName("TextScanat");
    TextScanat->SetParent(this);
    TextScanat->SetBounds(0, 82, 410, 338);
    // Without wrapping, a long exchange line stays one line of the memo.
    TextScanat->SetWordWrap(false);
    OnKeyDown = [this](TObject *, std::uint16_t &Key, TShiftState)
    {
        // 114 is the F3 key. Zeroing Key stops it from going on to the memo, and the button's own
        // click does the toggling.
        if (Key == 114)
        {
            Key = 0;
            BScanare->Click();
        }
    };
}

void TEScanare2D::DoShow()
{
    TQlvTitleForm::DoShow();
    SetInScanare(true);
}

// The single place that switches modes. While scanning, the accept and cancel buttons and their
// panel are disabled, so the text can be taken over only after scanning has been stopped.
void TEScanare2D::SetInScanare(bool Value)
{
    FInScanare = Value;
    Panel1->SetEnabled(!Value);
    Bsalvare->SetEnabled(!Value);
    BRenunt->SetEnabled(!Value);
    BScanare->SetCaption(Value ? "Scanare cod BARE (F3)" : "Stop scanare cod BARE (F3)");
    // A scanner types into the focused control, so the memo must have the focus before the first
    // code is read.
    if (Value)
        SetActiveControl(TextScanat);
}
