// The touch point of sale's sale screen: its layout, what it reads when created and shown, the payment and report
// buttons of the register model, editability, and closing.
#include "retail/touchpos/VPosXFrm.h"

#include "retail/emulation/BonuriTabele.h"
#include "retail/emulation/EStocEmulare.h"
#include "retail/emulation/EmulareCMFrm.h"
#include "retail/fiscal/EmulDRV.h"
#include "retail/touchpos/VPosDB.h"
#include "retail/touchpos/VPosStoc.h"
#include "retail/touchpos/VPosStocView.h"

#include "documents/DeschideDoc.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/controls/QlvConst.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvHolder.h"
#include "session/cContCon.h"
#include "tools/QlvToolsProc.h"
#include "platform/vcl/Dialogs.h"
#include "framework/text/MlText.h"
#include "framework/utils/QlvAlphaKeys.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "nomenclatures/FrmPassPers.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>
#include <memory>
#include <set>

using namespace bonuri;
using qlvtools::CallProc;

namespace
{
// Builds and runs the sale screen of the touch register over the shared module VPosDB, which holds
// the receipt's header, lines and payments. Key presses reach B0Click, which edits a card amount,
// changes the quantity or looks up a code in StocView; a row found there goes to DoSelectArt,
// which adds the line, and DoPreiaCantitate then checks and locks its stock. Changes on the lines
// come back through DSEmulare1DataChange, where flags such as flgSkipDataChange keep the screen's
// own writes from being handled again. Closing the form releases the stock locks and the receipt
// number.
TLabel *Eticheta(TComponent *o, TWinControl *p, const char *Name, const String &Text, int L, int T, int W)
{
    auto *l = new TLabel(o);
    l->SetName(Name);
    l->SetParent(p);
    l->SetCaption(Text);
    l->SetBounds(L, T, W, 20);
    return l;
}

TQlvGlassButton *Buton(TComponent *o, TWinControl *p, const char *Name, const String &Caption, int L, int T, int W,
                       int H)
{
    auto *b = new TQlvGlassButton(o);
    b->SetName(Name);
    b->SetParent(p);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, H);
    return b;
}

// Size is the height of a top or bottom band and the width of a left or right one; with alClient
// it is ignored, since the panel takes the space that is left.
TPanel *Panou(TComponent *o, TWinControl *p, const char *Name, TAlign Align, int Size)
{
    auto *t = new TPanel(o);
    t->SetName(Name);
    t->SetParent(p);
    t->SetAlign(Align);
    if (Align == alTop || Align == alBottom)
        t->SetHeight(Size);
    else if (Align == alLeft || Align == alRight)
        t->SetWidth(Size);
    t->SetCaption(String());
    return t;
}

// Gives a flag back its value when the scope ends.
struct Reda
{
    bool &b;
    // The value written back, which need not be the one the flag had: {flag, false} clears it at
    // the end of the scope, while {flag, flag} restores what was there and so suits nested calls.
    bool v;
    ~Reda() { b = v; }
};

bool In(int32_t v, std::initializer_list<int32_t> l)
{
    for (int32_t x : l)
        if (x == v)
            return true;
    return false;
}
} // namespace

// The order matters: the tag is part of SaveName, and QlvDBEditFormCreate binds the data sources
// and fills the buttons that ConstruiesteEcran has to create first.
TVPosXFrm::TVPosXFrm(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("VPosXFrm");
    SetCaption("Vanzare POS");
    SetTag(991);
    SetKeyPreview(true);
    SetClientSize(1024, 700);
    ConstruiesteEcran();
    OnClose = [this](TObject *, TCloseAction &) { QlvDBEditFormClose(); };
    QlvDBEditFormCreate();
}

// The module outlives the form, so its pointer is cleared, but only if it still points here;
// another form may have taken the place in the meantime.
TVPosXFrm::~TVPosXFrm()
{
    if (TVPosDB *m = Modul(); m && m->FormaEditare == this)
        m->FormaEditare = nullptr;
}

TVPosDB *TVPosXFrm::Modul() const
{
    return VPosDB;
}

// Creates the controls in code, from the outside inwards: the bottom band, the two bands on the
// right, then the article panel in what remains. Fields that hold controls are valid only after
// this has run.
void TVPosXFrm::ConstruiesteEcran()
{
    // the title bar above the bands that follow it
    if (!TitleBar())
        CreateTitleBar();
    PRapoarte = Panou(this, this, "PRapoarte", alBottom, 56);
    int x = 8;
    auto raport = [&](const char *Name, const String &Caption)
    {
        TQlvGlassButton *b = Buton(this, PRapoarte, Name, Caption, x, 8, 150, 40);
        x += 158;
        return b;
    };
    BRaportX = raport("BRaportX", "Raport X");
    BRaportZ = raport("BRaportZ", "Raport Z");
    BIntroducere = raport("BIntroducere", "Introducere numerar");
    BExtragere = raport("BExtragere", "Extragere numerar");
    BDeblocare = raport("BDeblocare", "Deblocare casa");
    PPlati = Panou(this, this, "PPlati", alRight, 220);
    LAnulata = Eticheta(this, PPlati, "LAnulata", "Anulata!", 10, 500, 200);
    LAnulata->SetVisible(false);
    static const char *const butoane[] = {"BCash", "BCard1", "BCard2", "BCard3", "BCard4"};
    static const char *const sume[] = {"ECash", "ECard1", "ECard2", "ECard3", "ECard4"};
    static const char *const panouri[] = {"PCash", "PCard1", "PCard2", "PCard3", "PCard4"};
    for (int i = 0; i < 5; ++i)
    {
        // Slot 0 is cash and slots 1 to 4 are cards; PCard, BCard and ECard share the index, which
        // is also the value FCurrentCard holds while a slot is being edited. Each slot is 96 high,
        // so slot 2 starts at 192.
        PCard[i] = new TPanel(this);
        PCard[i]->SetName(panouri[i]);
        PCard[i]->SetParent(PPlati);
        PCard[i]->SetBounds(0, i * 96, 220, 96);
        PCard[i]->SetCaption(String());
        // The card buttons start without a caption, because InitBtnCard gives them the names of
        // the payment modes later.
        BCard[i] = Buton(this, PCard[i], butoane[i], i == 0 ? String("Cash") : String(), 6, 4, 206, 56);
        BCard[i]->SetTag(i);
        ECard[i] = Eticheta(this, PCard[i], sume[i], "0,00", 10, 66, 200);
        ECard[i]->SetAlignment(taRightJustify);
    }
    PKeypad = Panou(this, this, "PKeypad", alRight, 240);
    ECant = Eticheta(this, PKeypad, "ECant", "1.00", 8, 8, 150);
    ECant->SetAlignment(taRightJustify);
    BCant = Buton(this, PKeypad, "BCant", "Cantitate", 162, 2, 72, 32);
    ECodBare = new TEdit(this);
    ECodBare->SetName("ECodBare");
    ECodBare->SetParent(PKeypad);
    ECodBare->SetBounds(8, 40, 150, 26);
    ECodBare->SetText(String());
    BCod = Buton(this, PKeypad, "BCod", "Cod", 162, 38, 34, 30);
    BCod->SetTag(5);
    BInfo = Buton(this, PKeypad, "BInfo", "Info", 200, 38, 34, 30);
    // 7 is the value for which SetCurrentCard switches InfoMod on.
    BInfo->SetTag(7);
    static const char *const cifre[] = {"B0", "B1", "B2", "B3", "B4", "B5", "B6", "B7", "B8", "B9"};
    auto tasta = [this](const char *Name, const String &Caption, int Col, int Rand)
    {
        TQlvGlassButton *b = Buton(this, PKeypad, Name, Caption, 8 + Col * 76, 80 + Rand * 64, 72, 60);
        b->OnClick = [this](TObject *Sender) { B0Click(Sender); };
        return b;
    };
    // Puts 7, 8 and 9 on the top row as on a calculator: for 8 the column is 7 % 3 = 1 and the row
    // 2 - 7 / 3 = 0, while 1 lands in column 0 of row 2.
    for (int i = 1; i <= 9; ++i)
        BCifra[i] = tasta(cifre[i], IntToStr(int64_t(i)), (i - 1) % 3, 2 - (i - 1) / 3);
    BCifra[0] = tasta(cifre[0], "0", 1, 3);
    BDot = tasta("BDot", ",", 0, 3);
    BBkSpace = tasta("BBkSpace", "\u00AB", 2, 3);
    BEsc = tasta("BEsc", "C", 0, 4);
    BOk = tasta("BOk", "OK", 1, 4);
    // Two keys of 72 and the gap of 4 between them, so OK fills the last two columns.
    BOk->SetWidth(148);
    PArticole = Panou(this, this, "PArticole", alClient, 0);
    TPanel *bara = Panou(this, PArticole, "PBaraArt", alTop, 40);
    bAddArt = Buton(this, bara, "bAddArt", "+", 4, 2, 48, 36);
    bAddArt->OnClick = [this](TObject *) { bAddArtClick(); };
    BDel = Buton(this, bara, "BDel", "-", 56, 2, 48, 36);
    BDel->OnClick = [this](TObject *) { BDelClick(); };
    DSEmulare1 = new TQlvDBDataSource(this);
    DSEmulare1->SetName("DSEmulare1");
    DsEmulare2 = new TQlvDBDataSource(this);
    DsEmulare2->SetName("DsEmulare2");
    DsEmulStingeri = new TQlvDBDataSource(this);
    DsEmulStingeri->SetName("DsEmulStingeri");
    grdArt = new TQlvDBGrid(this);
    grdArt->SetName("grdArt");
    grdArt->SetParent(PArticole);
    grdArt->SetAlign(alClient);
    grdArt->SetDataSource(DSEmulare1);
    // From here on, changes on the receipt lines reach DSEmulare1DataChange, both for single
    // fields and for a move to another line.
    DSEmulare1->SetOnDataChange([this](TObject *, TField *f) { DSEmulare1DataChange(f); });
    struct TColoana
    {
        const char *Camp, *Titlu;
        int Latime;
    };
    for (const TColoana &k : {TColoana{"IndexLocal", "Nr", 36}, TColoana{"DenObiect", "Articol", 300},
                              TColoana{"Cant", "Cantitate", 90}, TColoana{"Pret", "Pret", 90},
                              TColoana{"Discount", "Discount", 80}, TColoana{"Valoare", "Valoare", 100}})
    {
        auto *c = dynamic_cast<TQlvDBColumn *>(grdArt->Columns()->Add());
        c->SetFieldName(k.Camp);
        c->Title()->SetCaption(k.Titlu);
        c->SetWidth(k.Latime);
        c->SetReadOnly(true);
    }
}

// Reads the settings once, creates the stock view with its local copy, and binds the data sources
// to the module. Without a module it stops after the stock part, so the data sources stay unbound
// and the rest of the code has to test Modul().
void TVPosXFrm::QlvDBEditFormCreate()
{
    TVPosDB *m = Modul();
    const bool facturare = m && m->InterfataFacturare();
    SaveName = "Retail_" + IntToStr(int64_t(Tag()));
    // The order interface is on only together with invoicing and the setting for more decimals;
    // prices are then not rounded to two decimals.
    isInterfataComanda = facturare && Constanta("MaiMulteZecimale") == 1;
    TratezClaseDedicate = ExistaClaseDedicate();
    ComunicarePrinPOS = int32_t(Constanta("ComunicPosEMUL"));
    PosPort = int32_t(Constanta("PortPosEmul"));
    // A port left at 0 means none was set, so 1 is used; the server's timeout below is handled the
    // same way.
    if (PosPort == 0)
        PosPort = 1;
    IPPosViva = ConstantaText("IPVivaEmul");
    AduArticoleFaraStoc = Constanta("ArticoleFaraStocUT") == 1 || Constanta("ArticoleFaraStoc") == 1;
    AllowVanzareStocNegativ = FileExists(ProgramFolder() + "VanzareStocNegativ.dat");
    SkipRecalculStoc = FileExists(ProgramFolder() + "SkipRecalculStoc.dat");
    AllowFiltruVid = (GetDrepturiCodExtern("ARTICOLE") & (1 << 5)) != 0;
    ColoanaCodBare = int32_t(Constanta("ColoanaCodBare"));
    cautareCodAlt = Constanta("CautareCodAlt") == 1;
    CodbareDen = Constanta("CodBareDen") == 1;
    SupervizCodInexist = Constanta("SupervizCodInexist") == 1;
    ButoaneSelectArtClase = Constanta("EmulBtnSelArtClase") == 1;
    CerePretLaEmulare = int32_t(Constanta("CerePretLaEmulare"));
    AllowStergereRetail = Constanta("AllowStergereRetail") == 1;
    // Only the value 2 turns this off; an unset 0 leaves it on.
    FAutoTaxare = Constanta("AutoTaxare") != 2;
    CantImplicitaEmulare = ConstantaReal("CantImplicitaEmulare");
    StocView = new TQlvDBSQLTable(this);
    StocView->SetName("StocView");
    StocView->SetConnection(Qlv32_MainSQLConnection);
    // StocViewCustomizeSqlText writes the query's text through this event, so the filter in force
    // at that moment decides which rows come in.
    StocView->OnCustomizeSqlText = [this](TObject *) { StocViewCustomizeSqlText(); };
    // After each open, StocAfterOpen copies the rows into StocLocal, the copy that the stock
    // window shows.
    StocView->AfterOpen = [this](TDataSet *) { StocAfterOpen(); };
    StocLocal = new TQlvDBMemTable(this);
    StocLocal->SetName("StocLocal");
    Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    if (!m)
        return;
    m->EmulareRemote = Constanta("RemoteEmulare") == 1;
    m->IPServerEmulare = ConstantaText("IPServerEmulare");
    m->PortServerEmulare = int32_t(Constanta("PortServerEmulare"));
    m->TimeOutServerEmulare = int32_t(Constanta("TimeOutServerEmulare"));
    if (m->TimeOutServerEmulare == 0)
        m->TimeOutServerEmulare = 1;
    MainSource()->SetDataSet(m->Emulare);
    DSEmulare1->SetDataSet(m->Emulare1);
    DsEmulare2->SetDataSet(m->Emulare2);
    DsEmulStingeri->SetDataSet(m->EmulStingeri);
    // The buttons follow the register type stored on the receipt here, and are set again from the
    // module's tag when the form is shown.
    InitBtnCard(m->Emulare->Fields(fEMULARE_TipCasaMarcat)->AsInteger());
    m->CheckAllocAfisajDude();
}

void TVPosXFrm::DoShow()
{
    TQlvDBEditForm::DoShow();
    QlvDBEditFormShow();
}

// Gives the text added to the window's caption; a type without an entry adds nothing.
String TVPosXFrm::SufixModel(int32_t TipCasa)
{
    switch (TipCasa)
    {
    case 1: return " - SAPEL ";
    case 2: return " - OPTIMA500 ";
    case 4: return " - DATECS ";
    case 5: return " - EURO ";
    case 9: return " - ACTIVA";
    case 11: return " - ACLAS";
    case 18: return " - SUCCESM ";
    case 19: return " - ELTRADE ";
    case 20: return " - DATECS cu jurnal electronic";
    case 21: return " - CUSTOM ";
    case 22: return " - POS ANZI cu jurnal electronic";
    case 23: return " - KUBE cu jurnal electronic";
    case 25: return " - SERVER TREMOL";
    default: return String();
    }
}

// Runs each time the form is shown and adapts it to the register model kept in the module's tag.
// It registers the form with the module, sets which buttons are visible, then drops earlier stock
// locks and returns to quantity entry.
void TVPosXFrm::QlvDBEditFormShow()
{
    TVPosDB *m = Modul();
    if (!m)
        return;
    m->FormaEditare = this;
    FaraZecimale = Constanta("FaraZecimale") == 1;
    // As with the automatic taxes, only 2 turns this off: by default code entry ends after one
    // code.
    ResetIntroducereCod = Constanta("ResetIntroducereCod") != 2;
    const int32_t tip = int32_t(m->Tag());
    BRaportX->SetVisible(In(tip, {11, 13, 14, 18, 20, 21, 22, 23, 25}));
    BRaportZ->SetVisible(In(tip, {11, 14, 18, 20, 21, 22, 23, 25}));
    const bool numerar = In(tip, {4, 9, 11, 13, 14, 20, 21, 22, 23, 25});
    BIntroducere->SetVisible(numerar);
    BExtragere->SetVisible(numerar);
    BDeblocare->SetVisible(tip == 20);
    // Comes after the choice by model so that it overrides it: on invoices the X and Z reports
    // stay hidden whatever the register.
    if (m->InterfataFacturare())
    {
        BRaportX->SetVisible(false);
        BRaportZ->SetVisible(false);
    }
    // Built from the current decimal separator, because B0Click and DoSelectArt read the shown
    // text back as a number.
    Zero = String("0") + FormatSettings().DecimalSeparator + "00";
    Unu = String("1") + FormatSettings().DecimalSeparator + "00";
    // The suffix is appended to the present caption, so without this flag each new showing would
    // add it once more.
    if (!FAfisat)
    {
        SetCaption(m->InterfataFacturare() ? String("Iesiri : Facturi fiscale") : Caption() + SufixModel(tip));
        FAfisat = true;
    }
    // the visible report buttons side by side
    int x = 8;
    // Hidden buttons leave no gap: for model 4 only the two cash buttons are visible, and they
    // land at 8 and 8 + 150 + 8 = 166.
    for (TQlvGlassButton *b : {BRaportX, BRaportZ, BIntroducere, BExtragere, BDeblocare})
        if (b->Visible())
        {
            b->SetLeft(x);
            x += b->Width() + 8;
        }
    InitBtnCard(tip);
    ReleaseAllStocLockEmulExt();
    GotoCant(false);
}

// Gives the payment modes of the register type to the card buttons, packed from slot 1. Invoices
// take the modes in order, while receipts take only those that have a payment row. With rows for
// modes 1 and 3, slot 1 gets mode 1, slot 2 gets mode 3 and CateCard ends at 3, the next free
// slot.
void TVPosXFrm::InitBtnCard(int32_t TipCasa)
{
    TVPosDB *m = Modul();
    CateCard = 1;
    for (int i = 1; i < 5; ++i)
        BCard[i]->SetVisible(false);
    // A type outside the list gives null, and the loop below then shows no card at all.
    TStringList *nume = ModuriPlataCase && TipCasa >= 0 && TipCasa < ModuriPlataCase->Count()
                            ? dynamic_cast<TStringList *>(ModuriPlataCase->Objects(TipCasa))
                            : nullptr;
    auto areRand = [m](int32_t Mod)
    {
        if (!m || !m->Emulare2->Active())
            return false;
        // The search runs on a cloned cursor, so the current payment row and a pending edit on it
        // are not disturbed.
        TMemTable c(nullptr);
        c.CloneCursor(*m->Emulare2);
        for (c.First(); !c.Eof(); c.Next())
            if (c.Fields(fEMULARE2_TipPlata)->AsInteger() == Mod)
                return true;
        return false;
    };
    const bool facturare = m && m->InterfataFacturare();
    // Starts at 1 because mode 0 is cash, which has its own fixed slot, and stops once the four
    // card slots are taken.
    for (int32_t mod = 1; nume && mod < nume->Count() && CateCard < 5; ++mod)
    {
        if (!facturare && !areRand(mod))
            continue;
        TQlvGlassButton *b = BCard[CateCard];
        b->SetTag(CateCard);
        // The slot number and the payment mode can differ, so the mode is kept here; InitECard and
        // B0Click look the payment row up by it.
        b->CodUnic = mod;
        b->SetCaption(StringReplace(nume->Strings(mod), " ", "#", {rfReplaceAll}));
        b->SetVisible(true);
        ++CateCard;
    }
    InitECard();
}

// Refreshes the amounts next to the payment buttons and hides the slots that are not in use. It
// relies on InitBtnCard for which buttons are visible and which mode each one stands for.
void TVPosXFrm::InitECard()
{
    TVPosDB *m = Modul();
    if (!m)
        return;
    LAnulata->SetVisible(m->Emulare->Active() && m->Emulare->Fields(fEMULARE_FactAnulat)->AsInteger() == 1);
    // A pending change is posted first, so that the amounts read below include it.
    Posteaza(m->Emulare2);
    const bool facturare = m->InterfataFacturare();
    // Returns the amount of a payment mode and tells through Exista whether there is a row at all,
    // since an amount of 0 is not the same as no row. If a mode had several rows, the last one
    // would count.
    auto suma = [m](int32_t Mod, bool &Exista)
    {
        Exista = false;
        double v = 0;
        if (!m->Emulare2->Active())
            return v;
        TMemTable c(nullptr);
        c.CloneCursor(*m->Emulare2);
        for (c.First(); !c.Eof(); c.Next())
            if (c.Fields(fEMULARE2_TipPlata)->AsInteger() == Mod)
            {
                Exista = true;
                v = c.Fields(fEMULARE2_Valoare)->AsFloat();
            }
        return v;
    };
    for (int i = 0; i < 5; ++i)
    {
        // Slot 0 is exempt, because cash is judged by its payment row and not by its button.
        if (!BCard[i]->Visible() && i > 0)
        {
            if (facturare)
                ECard[i]->SetVisible(false);
            else
                PCard[i]->SetVisible(false);
            continue;
        }
        PCard[i]->SetVisible(true);
        ECard[i]->SetVisible(true);
        bool exista = false;
        // Cash is asked for as mode 0 directly; InitBtnCard sets CodUnic for the card buttons
        // only.
        const double v = suma(i == 0 ? 0 : BCard[i]->CodUnic, exista);
        if (exista)
            ECard[i]->SetCaption(FormatFloat("#,##0.00", v));
        else if (facturare)
        {
            ECard[i]->SetCaption("0.00");
            PCard[i]->SetEnabled(false);
        }
        else
        {
            ECard[i]->SetCaption("???");
            PCard[i]->SetVisible(false);
        }
    }
}

// Tells whether the receipt may be changed. An invoice already issued is refused outright, while a
// printed receipt can still be opened by a privileged person. CuMesaje silences only the warnings:
// the approval dialog appears even when it is false.
bool TVPosXFrm::PotEditaDatele(bool CuMesaje)
{
    TVPosDB *m = Modul();
    if (!m)
        return false;
    TDataSet *h = m->Emulare;
    if (m->IsInterfataFacturare && Cod(h, fEMULARE_CodIes) != 0)
    {
        if (CuMesaje)
            Mesaj("``Factura a fost deja emisa. Nu poti modifica ", mtWarning);
        return false;
    }
    if (h->Fields(fEMULARE_Listat)->AsInteger() != 0)
    {
        // Stand-in: touch point of sale payment approval (GetAprobare): the privileged-access dialog approves it
        std::unique_ptr<TFrmPassPers> p(new TFrmPassPers(nullptr));
        const String motiv = "Editare bon listat: " + h->Fields(fEMULARE_NrBon)->AsString() + "/" +
                             h->Fields(fEMULARE_DataBon)->AsString();
        // All three must hold. If ExistaPrivilegiati answers false the dialog is not shown and the
        // edit is refused, unlike in LocalCloseQuery, where the same answer lets the close go on.
        const bool aprobat = p->ExistaPrivilegiati("EMULARE", "LISTAT", String(), String(), motiv, true) &&
                             p->ShowModal() == mrOk && p->CodPers != 0;
        if (!aprobat && CuMesaje)
            Mesaj("``Bonul a fost deja listat. Nu-l poti modifica ", mtWarning);
        return aprobat;
    }
    return true;
}

// Returns false to keep the form open. A new receipt with lines needs approval before it is given
// up, unless the application is shutting down or the setting allows it; after that a pending
// insert or edit is cancelled.
bool TVPosXFrm::LocalCloseQuery()
{
    TVPosDB *m = Modul();
    if (!m)
        return true;
    TDataSet *h = m->Emulare;
    // An empty receipt, or an existing one that is only being edited, is not covered by this check
    // and goes straight to the cancel below.
    if (h->State() == dsInsert && !m->Emulare1->IsEmpty() && !ShutDown_InProgress &&
        Constanta("AllowRenuntBonRetail") != 1)
    {
        std::unique_ptr<TFrmPassPers> p(new TFrmPassPers(nullptr));
        if (p->ExistaPrivilegiati("EMULARE", "Renunt", "ValBon:", h->Fields(fEMULARE_Valoare)->AsString(),
                                  "Acces renuntare la bon", true) &&
            !(p->ShowModal() == mrOk && p->CodPers != 0))
            return false;
    }
    if (h->State() == dsInsert || h->State() == dsEdit)
    {
        SimulareBtnRenunt = true;
        // Lowers the flag on both returns below and also if the cancel throws.
        Reda reda{SimulareBtnRenunt, false};
        m->Emulare->NetCancel();
        // The cancel may not have gone through; the form then stays open instead of leaving a
        // receipt halfway.
        if (h->State() == dsInsert || h->State() == dsEdit)
            return false;
    }
    return true;
}

// Gives back what the form held for this receipt: the stock locks, the stock of the edited receipt
// and the receipt number. Skipping one of these calls would leave it held after the sale is over.
void TVPosXFrm::QlvDBEditFormClose()
{
    ReleaseAllStocLockEmulExt();
    ReleaseStocEmulEditatExt();
    UnlockNrBon();
    if (TVPosDB *m = Modul(); m && m->FormaEditare == this)
        m->FormaEditare = nullptr;
}

// Selects which field the keypad writes to: 0 is cash, 1 to 4 are the card slots and -1 is none. A
// real target arms FirstTouch, so that the next key replaces the old text; selecting another value
// than 7 also leaves InfoMod.
void TVPosXFrm::SetCurrentCard(int32_t Value)
{
    FOldCard = FCurrentCard;
    FCurrentCard = Value;
    if (Value != -1)
        FirstTouch = true;
    InfoMod = Value == 7;
}

bool TVPosXFrm::CasaPermiteStorno() const
{
    const TVPosDB *m = Modul();
    return m && (m->Tag() == 1 || m->Tag() == 4);
}

// Thousand separators are removed before parsing. Text that is not a number gives false, so
// callers must check that themselves. The sign is ignored and the limit itself is accepted:
// 1000000 passes, 1000001 and -1000001 do not.
bool TVPosXFrm::CantitatePreaMare(const String &aCant)
{
    double v = 0;
    if (!TryStrToFloat(StringReplace(aCant, String(FormatSettings().ThousandSeparator), String(), {rfReplaceAll}), v) ||
        std::fabs(v) <= 1000000)
        return false;
    Mesaj("`` Cantitatea este prea mare !", mtWarning, "Atentie");
    return true;
}

// Returns the keypad to quantity entry, ending code entry and any payment slot. FaraInit keeps the
// quantity shown, while false puts it back to one. The box turns red while a storno is pending.
void TVPosXFrm::GotoCant(bool FaraInit)
{
    InIntroducereCod = false;
    PArticole->SetEnabled(true);
    FCurrentCard = -1;
    ECodBare->SetText(String());
    if (!FaraInit)
        ECant->SetCaption(Unu);
    ECant->SetColor(Stornare ? clRed : clLime);
    ECodBare->SetColor(InfoMod ? clYellow : clWindow);
    FirstTouch = true;
}

// Handler shared by the digits, the separator, backspace, C and OK. The target comes from
// FCurrentCard first: a card slot is handled in full and returns, and otherwise the key goes to
// the code box or to the quantity, depending on InIntroducereCod and InfoMod.
void TVPosXFrm::B0Click(TObject *Sender)
{
    auto *b = dynamic_cast<TQlvGlassButton *>(Sender);
    TVPosDB *m = Modul();
    if (!b || !m)
        return;
    const String tasta = b->Caption();
    const String mii(FormatSettings().ThousandSeparator);
    const int32_t slot = FCurrentCard;
    if (slot == 0)
        return; // cash is not typed
    if (slot >= 1 && slot <= 4)
    {
        TLabel *eticheta = ECard[slot];
        // The caption is formatted for display, so its thousand separators must go before digits
        // are added or the text is parsed.
        String text = StringReplace(eticheta->Caption(), mii, String(), {rfReplaceAll});
        const int32_t mod = BCard[slot]->CodUnic;
        // Leaves the payments on the row of this mode when it finds one; the branches below read
        // or edit that current row.
        auto rand = [&]() -> bool
        {
            TDataSet *p = m->Emulare2;
            for (p->First(); !p->Eof(); p->Next())
                if (p->Fields(fEMULARE2_TipPlata)->AsInteger() == mod)
                    return true;
            return false;
        };
        if (b == BBkSpace)
        {
            text = Copy(text, 1, Length(text) - 1);
            eticheta->SetCaption(text);
            FirstTouch = false;
        }
        else if (b == BEsc)
        {
            // C drops what was typed and shows the stored amount again, or zero when the mode has
            // no row.
            text = rand() ? m->Emulare2->Fields(fEMULARE2_Valoare)->AsString() : Zero;
            eticheta->SetCaption(StrValStr(text));
            GotoCant(true);
        }
        else if (b == BOk)
        {
            double v = 0;
            if (!rand())
                text = Zero;
            else if (TryStrToFloat(text, v))
            {
                m->Emulare2->Edit();
                m->Emulare2->Fields(fEMULARE2_Valoare)->SetAsFloat(v);
                m->Emulare2->Post();
            }
            eticheta->SetCaption(StrValStr(text));
            GotoCant(true);
        }
        else
        {
            // The first key after the slot was selected starts a new number and the later ones
            // extend it: with 12.00 shown, pressing 5 and then 0 gives 50.
            eticheta->SetCaption((FirstTouch ? String() : text) + tasta);
            FirstTouch = false;
        }
        return;
    }
    const bool cod = InIntroducereCod || InfoMod;
    String text = cod ? ECodBare->Text() : StringReplace(ECant->Caption(), mii, String(), {rfReplaceAll});
    // Tests the flags at the moment of the call, not the copy in cod, so OK can change the mode
    // and then write to the box that fits the new one.
    auto arata = [&](const String &t)
    {
        if (InIntroducereCod || InfoMod)
            ECodBare->SetText(t);
        else
            ECant->SetCaption(t);
    };
    if (b == BBkSpace)
        arata(Copy(text, 1, Length(text) - 1));
    else if (b == BEsc)
    {
        if (cod)
            ECodBare->SetText(String());
        GotoCant(true);
    }
    else if (b == BOk && cod)
    {
        // InfoMod must still be set during this call, because DoSelectArt checks it in order not
        // to add a line for a mere inquiry.
        const bool gasit = GetCitireFromScanner(text);
        if (ResetIntroducereCod)
            InIntroducereCod = false;
        // Still on only when codes are entered in a row: the code box is emptied for the next one,
        // and the quantity returns to one only if this code was found. Otherwise entry is over and
        // the text becomes the quantity one.
        if (InIntroducereCod)
        {
            text = String();
            if (gasit)
                ECant->SetCaption(Unu);
        }
        else
            text = Unu;
        // Cleared before the text is shown; with the flag still on, the quantity would be written
        // into the code box.
        InfoMod = false;
        arata(text);
        if (!InIntroducereCod)
            GotoCant(true);
    }
    else if (b == BOk)
        GotoCant(true);
    else
    {
        if (b == BDot && FaraZecimale)
            return;
        arata((FirstTouch ? String() : text) + tasta);
        FirstTouch = false;
    }
}

// Sets the quantity for the next article, from Tastat when given or else from a dialog. On a touch
// screen without Tastat it only resets to one, as the keypad does the typing. Rejected input also
// ends at one.
void TVPosXFrm::BCantClick(const String *Tastat)
{
    // A card amount still being typed is confirmed first, so that it is not lost when the keypad
    // changes its target.
    if (FCurrentCard >= 1 && FCurrentCard <= 4)
        B0Click(BOk);
    if (TouchScreenMode && !Tastat)
    {
        GotoCant(false);
        return;
    }
    String text = Tastat ? *Tastat : ECant->Caption();
    bool confirmat = Tastat != nullptr;
    if (!Tastat)
        confirmat = TFrmAlphaKeys::Execute("Cantitate implicita", false, true, nullptr, nullptr, text, this, String()) == 1;
    double v = 0;
    const bool numar = TryStrToFloat(text, v);
    // A minus sign is accepted only on the register models that allow a storno.
    if (confirmat && numar && !CantitatePreaMare(text) && (CasaPermiteStorno() || Pos("-", text) == 0))
    {
        // With whole quantities only, a typed 2,6 is rounded to 3 where the comma is the decimal
        // separator.
        if (FaraZecimale && Pos(",", text) > 0)
            text = FormatFloat("0.#######", QlvRound(v, 0));
        ECant->SetCaption(text);
        GotoCant(true);
    }
    else
        GotoCant(false);
}

// Puts the quantity on the current line and locks the stock for it. Goods are checked against the
// free stock when the quantity was typed or is positive. If nothing is free the line is removed
// and the result is false, so the caller must not touch the line afterwards.
bool TVPosXFrm::DoPreiaCantitate(double Cant, bool Tastata)
{
    TVPosDB *m = Modul();
    if (!m)
        return false;
    TDataSet *l = m->Emulare1;
    if (l->State() != dsEdit && l->State() != dsInsert)
        l->Edit();
    double paritate = Real(l, fEMULARE1_Paritate);
    // A line without a package ratio counts in single units; a 0 here would make the lock below
    // hold nothing.
    if (paritate == 0)
        paritate = 1;
    const bool marfa = l->Fields(fEMULARE1_TipLinie)->AsString() == "=";
    // a service keeps no stock: checked against it, a scanned service would always be removed
    const bool verifica = marfa && (Tastata || Cant > 0);
    if (verifica)
    {
        double liber = GetStocRealEmulCumulat(AllowVanzareStocNegativ, Cod(l, fEMULARE1_CodObiect),
                                              Cod(l, fEMULARE1_CodGest), Cod(l, fEMULARE1_CodIoArt), Cant);
        // Less than nothing free passes only for a line that was not typed and with negative stock
        // allowed; then the full quantity counts as available.
        if (liber < 0)
            liber = !Tastata && AllowVanzareStocNegativ ? Cant : 0;
        if (liber <= 0)
        {
            Mesaj("Datorita lucrului in retea, stocul la aceasta pozitie  nu mai este disponibil", mtWarning);
            l->Fields(fEMULARE1_Cant)->SetAsFloat(0);
            UnLockStocCantEmul(Cod(l, fEMULARE1_CodEmulare1));
            // A line not yet posted can only be cancelled, while one already in the table has to
            // be deleted.
            if (l->State() == dsInsert)
                l->Cancel();
            else
                l->Delete();
            return false;
        }
        // Asking for 5 with 3 free warns and goes on with 3, which is then also the quantity that
        // is locked.
        if (Cant > liber)
        {
            Mesaj(MlFormat("Cantitatea preluata este mai mare decat stocul real la aceasta (%s) ## Voi prelua in "
                           "limita stocului disponibil",
                           std::vector<String>{FormatFloat("0.00#", liber)}),
                  mtWarning);
            Cant = liber;
        }
    }
    {
        // checked and locked here: the quantity handler leaves it alone
        Reda p{InPreluareCantitate, false};
        InPreluareCantitate = true;
        l->Fields(fEMULARE1_Cant)->SetAsFloat(Cant);
    }
    l->Post();
    // Comes after the post, once the line is stored. The lock is counted in base units: 2 packages
    // of 6 lock 12.
    if (verifica && (marfa || !Tastata))
        LockStocCantEmul(Cod(l, fEMULARE1_CodEmulare1), Cod(l, fEMULARE1_CodObiect), Cod(l, fEMULARE1_CodGest),
                         Cod(l, fEMULARE1_CodIoArt), Real(l, fEMULARE1_PretNirStoc), Cant * paritate);
    return true;
}

// Reacts to changes on the receipt lines. A call without a field means the line as a whole
// changed; otherwise price, quantity and discount each bring their dependent fields into step. The
// writes made here fire the event again, which is why the branches raise flags first.
void TVPosXFrm::DSEmulare1DataChange(TField *Field)
{
    TVPosDB *m = Modul();
    if (!m || flgSkipDataChange)
        return;
    TDataSet *l = m->Emulare1;
    if (!Field)
    {
        // another line, or this one entered or posted: what it holds now
        CantLinie = l->Active() && !l->IsEmpty() ? Real(l, fEMULARE1_Cant) : 0;
        return;
    }
    const String camp = UpperCase(Field->FieldName());
    if (camp == "PRET")
    {
        // A price computed by the discount branch must not wipe out the very discount it came
        // from, and invoices and orders keep their unrounded prices.
        if (flgFromDiscount || m->InterfataFacturare() || isInterfataComanda)
            return;
        Reda r{flgSkipDataChange, false};
        flgSkipDataChange = true;
        // A price entered by hand replaces the discount, so the discount goes to 0 and the price
        // is rounded to two decimals.
        l->Fields(fEMULARE1_Discount)->SetAsFloat(0);
        l->Fields(fEMULARE1_Pret)->SetAsFloat(QlvRound(Field->AsFloat(), 2));
    }
    else if (camp == "CANT")
    {
        NeedCheckPretPromo = true;
        NeedDiscountAutomat = true;
        // Asks about the stock only for a quantity changed by the user on a goods line that keeps
        // stock; quantities taken over from invoices, orders or imports are left alone.
        if (!InPreluareCantitate && !inPreluare && !m->FromFactura && !m->FromComanda && !FromImport &&
            l->Fields(fEMULARE1_TipLinie)->AsString() == "=" && l->Fields(fEMULARE1_FaraStoc)->AsInteger() == 0)
            RenuntModificareCant(Field);
    }
    else if (camp == "DISCOUNT" && !fSkimbareSemn)
    {
        Reda r{fSkimbareSemn, false};
        fSkimbareSemn = true;
        // The discount is stored as a negative percentage however it was typed: both 10 and -10
        // become -10.
        const double proc = -std::fabs(Field->AsFloat());
        Field->SetAsFloat(proc);
        const double cant = Real(l, fEMULARE1_Cant), pretArt = Real(l, fEMULARE1_PretArt);
        Reda d{flgFromDiscount, flgFromDiscount};
        // The price written below enters this method again through its own branch, which leaves at
        // once while this flag is up.
        flgFromDiscount = true;
        if (cant != 0)
        {
            // The rounding is done on the whole line and not on the unit price: 3 pieces at 9.99
            // with -10 give -2.997, rounded to -3.00, so the price is (29.97 - 3.00) / 3 = 8.99.
            // Invoices keep six decimals. A zero quantity takes the other branch, as it cannot be
            // divided by.
            const double suma = QlvRound(cant * pretArt * proc / 100, m->InterfataFacturare() ? 6 : 2);
            l->Fields(fEMULARE1_Pret)->SetAsFloat((pretArt * cant + suma) / cant);
        }
        else
            l->Fields(fEMULARE1_Pret)->SetAsFloat(GetUnitar(proc) * pretArt);
        // Records whether the discount was set by hand; the automatic discount does not touch this
        // mark.
        if (!InDiscountAutomat)
            l->Fields(fEMULARE1_DiscManual)->SetAsInteger(proc != 0 ? 1 : 0);
    }
}

// Checks a quantity changed on a goods line, lets the user refuse one beyond the stock, and
// otherwise moves the lock to the new quantity. CantLinie must still hold the old quantity on
// entry.
void TVPosXFrm::RenuntModificareCant(TField *Field)
{
    TDataSet *l = Modul()->Emulare1;
    const double cant = Field->AsFloat();
    double paritate = Real(l, fEMULARE1_Paritate);
    if (paritate == 0)
        paritate = 1;
    // Stand-in: touch point of sale promotions (gift lines): no gift promotion is analysed yet
    if (cant > 0)
    {
        // The line's own old quantity is added back before the new one is taken off. With 10 free,
        // an old quantity of 1 and a new one of 3 packages of 6, it is 10 + 6 - 18 = -2, so the
        // question appears.
        const double rest = GetStocRealEmulCumulat(AllowVanzareStocNegativ, Cod(l, fEMULARE1_CodObiect),
                                                   Cod(l, fEMULARE1_CodGest), Cod(l, fEMULARE1_CodIoArt), -9999) +
                            CantLinie * paritate - cant * paritate;
        if (rest < 0 &&
            MultiLangMsgDlg("Cantitatea preluata depaseste stocul real##Modifici totusi cantitatea ?", String(),
                            mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) != mrYes)
        {
            // the line keeps the quantity it had: its lock and the local stock still match it
            Reda r{flgSkipDataChange, false};
            flgSkipDataChange = true;
            Field->SetAsFloat(CantLinie);
            return;
        }
    }
    LockStocCantEmul(Cod(l, fEMULARE1_CodEmulare1), Cod(l, fEMULARE1_CodObiect), Cod(l, fEMULARE1_CodGest),
                     Cod(l, fEMULARE1_CodIoArt), Real(l, fEMULARE1_PretNirStoc), cant * paritate);
    // Updated only after the change is accepted, so that a second change on the same line is
    // measured from this quantity.
    CantLinie = cant;
    UpdateStocLocalCantReal();
}

// Refreshes the free stock of the line's article in the local copy, so that the stock window shows
// it without rereading the view. It does nothing when the copy is closed or when SkipRecalculStoc
// is set.
void TVPosXFrm::UpdateStocLocalCantReal()
{
    TVPosDB *m = Modul();
    if (SkipRecalculStoc || !m || !StocLocal->Active() || !m->Emulare1->Active() || m->Emulare1->IsEmpty())
        return;
    TDataSet *l = m->Emulare1;
    // Works on the clone, which StocAfterOpen puts on the index Unic, so the copy keeps its order
    // by name. The key values must follow that index: object, warehouse, type, recorded price.
    TMemTable *c = StocLocal->Clone();
    if (!c || !c->FindKey({Variant(static_cast<long long>(Cod(l, fEMULARE1_CodObiect))),
                           Variant(static_cast<long long>(Cod(l, fEMULARE1_CodGest))),
                           Variant(static_cast<long long>(Cod(l, fEMULARE1_CodIoArt))),
                           Variant(Real(l, fEMULARE1_PretNirStoc))}))
        return;
    c->Edit();
    c->FieldByName("Stoc")->SetAsFloat(GetStocRealEmulCumulat(AllowVanzareStocNegativ, Cod(l, fEMULARE1_CodObiect),
                                                              Cod(l, fEMULARE1_CodGest), Cod(l, fEMULARE1_CodIoArt),
                                                              -9999));
    c->Post();
}

void TVPosXFrm::CancelModiField(int32_t)
{
    TryToPost(Modul()->Emulare1);
}

// Brings the discount totals of the receipt's header into line with its lines.
void TVPosXFrm::DoCalculDiscTotal()
{
    TVPosDB *m = Modul();
    if (FromAppend || !m)
        return;
    {
        // The pending line is posted first so that the totals include it, with the flag raised so
        // that the post is not treated as a change by the user.
        Reda r{flgSkipDataChange, false};
        flgSkipDataChange = true;
        Posteaza(m->Emulare1);
    }
    const TTotaluriBon t = TotaluriLiniiBon(m->Emulare1);
    TDataSet *h = m->Emulare;
    if (h->State() != dsEdit && h->State() != dsInsert)
        h->Edit();
    h->Fields(fEMULARE_ValoareDiscount)->SetAsFloat(QlvRound(t.Discount, 7));
    h->Fields(fEMULARE_TVADiscount)->SetAsFloat(QlvRound(t.TVADiscount, 7));
}

// Collects the settings for the stock view afresh at each call, so a changed constant takes effect
// at the next open. The user's own price category wins over the general one when it is not 0.
TVPosStocSetari TVPosXFrm::SetariStoc() const
{
    TVPosStocSetari s;
    const int64_t usr = Constanta("CodCatPretEmulUsr");
    s.CodCatPret = int32_t(usr != 0 ? usr : Constanta("CodCatPretEmul"));
    s.TipPret = GetTipCatPret(s.CodCatPret);
    const int64_t sub = g_Subunitate();
    // A subunit of 2 or less becomes 2: 1 gives 2, while 5 stays 5.
    s.Subunitate = sub > 2 ? sub : 2;
    s.IndiferentTipContabil = Constanta("IndiferentTipContabi") == 1;
    s.PretVanzarePretInreg = Constanta("PretVanzarePretInreg") == 1;
    s.AduArticoleFaraStoc = AduArticoleFaraStoc;
    s.TratezClaseDedicate = TratezClaseDedicate;
    s.DciDenObiect = Constanta("DCI_is_DenObiect") == 1;
    return s;
}

// Writes the text of the stock view just before it opens. The filter comes from the stock window
// when one is open with conditions, otherwise from glb_Filter, which GetCitireFromScanner sets for
// a search by name; with neither, the whole list is read.
void TVPosXFrm::StocViewCustomizeSqlText()
{
    TVPosDB *m = Modul();
    try
    {
        // the stock window's filter; an empty one brings nothing unless the user may list the whole stock
        const String cond = EStocEmulare ? EStocEmulare->GridStocEmul->ComposeFilter() : String();
        String filtru = " WHERE 1=1";
        if (!cond.isEmpty())
            filtru = " WHERE " + cond;
        else if (EStocEmulare && !AllowFiltruVid)
        {
            EStocEmulare->AvertizareFaraFiltru();
            filtru = " WHERE 1=0";
        }
        else if (!glb_Filter.isEmpty())
            filtru = " WHERE " + glb_Filter;
        FilterCaption = EStocEmulare ? EStocEmulare->GridStocEmul->FilterCaption : String();
        Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
        // The register has to be set before the text is built and not merely before it is run:
        // with goods without stock wanted, Text already runs a stock query that reads
        // TMP_GEST_CASA.
        CallProc("PKG_EMULARE.SETGESTIUNICASA", {m ? Cod(m->Emulare, fEMULARE_CodCasaMarcat) : int64_t(0)});
        StocView->SetSQLText(TVPosStocView(SetariStoc()).Text(filtru));
    }
    catch (const Exception &e)
    {
        // the open goes on with the text the view holds
        MsgHolderTrace("StocViewCustomizeSqlText", e.Message());
    }
}

// Adds a receipt line for the chosen row of the stock view or of its local copy, fills it from the
// row and from the article's data, then hands over to DoPreiaCantitate and, if the line survives,
// DoPreiaPretVanzare. While InfoMod is on nothing is added.
void TVPosXFrm::DoSelectArt(TDataSet *Rand)
{
    TVPosDB *m = Modul();
    if (!m || InfoMod || !Rand || !KConst || !KConst->SetInfoObiectLuna(Rand->FieldByName("CodObiect")->AsLargeInt()))
        return;
    TDataSet *luna = KConst->GetNArtObjLuna();
    auto lunaText = [luna](const char *c) { return luna->FindField(c) ? luna->FieldByName(c)->AsString() : String(); };
    TDataSet *l = m->Emulare1;
    l->Append();
    l->Fields(fEMULARE1_CodObiect)->SetAsLargeInt(Rand->FieldByName("CodObiect")->AsLargeInt());
    l->Fields(fEMULARE1_DenObiect)->SetAsString(Rand->FieldByName("DenObiect")->AsString());
    l->Fields(fEMULARE1_CodIoArt)->SetAsLargeInt(Rand->FieldByName("CodIoArt")->AsLargeInt());
    l->Fields(fEMULARE1_CodGest)->SetAsLargeInt(Rand->FieldByName("CodGest")->AsLargeInt());
    // Filled before the price, because the package price below may need the percentage.
    l->Fields(fEMULARE1_ProcTVA)->SetAsFloat(StrToFloatDef(lunaText("Procent"), 0));
    double pret = Rand->FieldByName("Pret")->AsFloat();
    if (!m->InterfataFacturare() && !isInterfataComanda)
        pret = QlvRound(pret, 2);
    struct FaraAmbalaj
    {
        TVPosXFrm *f;
        ~FaraAmbalaj()
        {
            // The package data belongs to this one line; left in place, it would be applied to the
            // next article as well.
            f->glb_CodUMAmb = 0;
            f->glb_DenUMAmb = String();
            f->glb_ParitateAmb = 1;
            f->glb_PretAmb = 0;
        }
    } faraAmbalaj{this};
    if (glb_ParitateAmb == 0)
        glb_ParitateAmb = 1;
    // A package already chosen is kept; only without one is the article's default looked up.
    if (glb_CodUMAmb == 0)
        CheckUMAmbRetail(Rand->FieldByName("CodObiect")->AsLargeInt());
    if (glb_CodUMAmb == 0)
    {
        l->Fields(fEMULARE1_UmSec)->SetAsLargeInt(StrToInt64Def(lunaText("UmSec"), 0));
        l->Fields(fEMULARE1_DenUM)->SetAsString(lunaText("Den_UM1"));
        l->Fields(fEMULARE1_Paritate)->SetAsFloat(1);
    }
    else
    {
        l->Fields(fEMULARE1_UmSec)->SetAsLargeInt(glb_CodUMAmb);
        l->Fields(fEMULARE1_DenUM)->SetAsString(glb_DenUMAmb);
        l->Fields(fEMULARE1_Paritate)->SetAsFloat(glb_ParitateAmb);
        // a package without its own price sells at the unit's price times its units
        if (glb_PretAmb != 0)
            pret = SetariStoc().TipPret == 2
                       ? glb_PretAmb * (1 + l->Fields(fEMULARE1_ProcTVA)->AsFloat() / 100)
                       : glb_PretAmb;
        else
            pret = pret * glb_ParitateAmb;
    }
    // PretArt is the price before discount, the base from which DSEmulare1DataChange works out
    // Pret.
    l->Fields(fEMULARE1_PretArt)->SetAsFloat(pret);
    l->Fields(fEMULARE1_Pret)->SetAsFloat(pret);
    l->Fields(fEMULARE1_PretNirStoc)->SetAsFloat(Rand->FieldByName("PretNirStoc")->AsFloat());
    if (TField *f = Rand->FindField("CodExtern"))
        l->Fields(fEMULARE1_CodExtern)->SetAsString(f->AsString());
    const String tip = lunaText("TipArticol");
    // Article types 0 and 2 make a goods line, marked with =, whose stock is checked and locked;
    // the rest become service lines with their own account.
    if (tip == "0" || tip == "2")
        l->Fields(fEMULARE1_TipLinie)->SetAsString("=");
    else
    {
        l->Fields(fEMULARE1_TipLinie)->SetAsString("S");
        l->Fields(fEMULARE1_ContServ)->SetAsString(lunaText("ContServiciu"));
    }
    if (Rand->FieldByName("TipArticol")->AsInteger() == 2)
        l->Fields(fEMULARE1_FaraStoc)->SetAsInteger(1);
    double cant = CantImplicitaEmulare;
    // A scanned article takes the quantity on display, which may have been read from the code
    // itself; text that is no number, or 0, counts as 1. An article picked from a list takes the
    // default quantity.
    if (inScanareCodbare)
    {
        double c = 0;
        cant = TryStrToFloat(ECant->Caption(), c) && c != 0 ? c : 1;
    }
    if (cant == 0)
        cant = 1;
    if (DoPreiaCantitate(cant, false))
        DoPreiaPretVanzare();
}

// Looks up the default sales package of an object and leaves it in the glb_ fields that
// DoSelectArt reads. Without one the fields stay as they were, so glb_CodUMAmb remains 0 and the
// line is sold by the unit.
void TVPosXFrm::CheckUMAmbRetail(int64_t CodObiect)
{
    const TVPosStocSetari s = SetariStoc();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT A.CODOBIECT, U1.PARITATE, U1.CODUM1, U1.DEN_UM1, P.LEI FROM <OWNER>.NARTAMB A "
                 "LEFT JOIN (SELECT PA.CODAMB, PA.LEI FROM <OWNER>.PRETMAMB PA JOIN <OWNER>.PRETM PM ON "
                 "PM.CODPRETM = PA.CODPRETM WHERE PM.SUBUNITATEA = :S AND PM.CODCATPRET = :C) P ON P.CODAMB = A.CODAMB "
                 "JOIN <OWNER>.NUM1 U1 ON U1.CODUM1 = A.UMSEC "
                 "WHERE BITAND(A.IMPLICITTIPDOC, 65536) = 65536 AND A.CODOBIECT = :O");
    q.ParamByName("S").SetAsLargeInt(s.Subunitate);
    q.ParamByName("C").SetAsLargeInt(s.CodCatPret);
    q.ParamByName("O").SetAsLargeInt(CodObiect);
    q.Open();
    if (q.IsEmpty())
        return;
    glb_ParitateAmb = q.FieldByName("PARITATE")->AsFloat();
    if (glb_ParitateAmb == 0)
        glb_ParitateAmb = 1;
    glb_DenUMAmb = q.FieldByName("DEN_UM1")->AsString();
    glb_CodUMAmb = q.FieldByName("CODUM1")->AsLargeInt();
    // The price is joined optionally; a package without one reads as 0, which DoSelectArt takes as
    // the sign to multiply the unit's price.
    glb_PretAmb = q.FieldByName("LEI")->AsFloat();
}

// Asks for the sale price when the setting is 1 or 3, and in any case for a service that has no
// price. Called only after DoPreiaCantitate has kept the line.
void TVPosXFrm::DoPreiaPretVanzare()
{
    TDataSet *l = Modul()->Emulare1;
    const bool serviciuFaraPret =
        l->Fields(fEMULARE1_TipLinie)->AsString() == "S" && l->Fields(fEMULARE1_PretArt)->AsFloat() == 0;
    if (!(CerePretLaEmulare == 1 || CerePretLaEmulare == 3 || serviciuFaraPret))
        return;
    const int r = TQlvDataPanelFrm::Execute(this, DSEmulare1, "Pret", "Pret|" + l->Fields(fEMULARE1_DenUM)->AsString(),
                                            nullptr, (Width() - 300) / 2, Height() / 2, "Emulare", nullptr, false,
                                            false, false, String(), nullptr, false);
    // Raised only now, after the dialog, so that the posts below are not handled as new price
    // changes.
    Reda r2{flgSkipDataChange, false};
    flgSkipDataChange = true;
    if (r == 1 && l->Fields(fEMULARE1_Pret)->AsFloat() < 0)
        MessageBeep(0);
    if (r != 1)
        CancelModiField(5);
    else if (l->State() == dsEdit || l->State() == dsInsert)
        l->Post();
    // the typed price is the line's reference price
    l->Edit();
    // Discounts are worked out from PretArt, so without this a later discount would start from the
    // old list price.
    l->Fields(fEMULARE1_PretArt)->SetAsFloat(l->Fields(fEMULARE1_Pret)->AsFloat());
    l->Post();
}

// Handles a scanned or typed code: first as a discount code, then as an article code, then as an
// alternative code and last as part of a name, the last two only if their settings are on. Returns
// true when an article was found; a discount code gives false, as it adds no line.
bool TVPosXFrm::GetCitireFromScanner(const String &CodBare)
{
    TVPosDB *m = Modul();
    if (!m)
        return false;
    inScanareCodbare = true;
    Reda r{inScanareCodbare, false};
    String cant;
    const String cod = PrelCodBare(CodBare, TRegulaEticheta::DinConstante(), cant);
    // A quantity carried by the code goes to the quantity box, from where DoSelectArt takes it
    // while inScanareCodbare is set.
    if (!cant.isEmpty())
        ECant->SetCaption(cant);
    double discount = 0;
    bool valid = false;
    if (CodDiscount(cod, discount, valid))
    {
        // The discount applies to the current line, so on an empty receipt it has nothing to act
        // on.
        if (valid && !m->Emulare1->IsEmpty())
        {
            m->Emulare1->Edit();
            m->Emulare1->Fields(fEMULARE1_Discount)->SetAsFloat(discount);
            m->Emulare1->Post();
        }
        return false;
    }
    if (!StocView->Active())
        StocView->Open();
    const String coloana = ColoanaCodBare == 2 ? String("CodIntern") : String("CodExtern");
    bool gasit = !cod.isEmpty() && StocView->Locate(coloana, Variant(cod), {});
    if (!gasit && !cod.isEmpty() && cautareCodAlt)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText(ColoanaCodBare == 2 ? "SELECT CODOBIECT FROM <OWNER>.CODINTALT WHERE CODINTERN = :C"
                                         : "SELECT CODOBIECT FROM <OWNER>.CODEXTALT WHERE CODEXTERN = :C");
        q.ParamByName("C").SetAsString(cod);
        q.Open();
        const int64_t obiect = q.IsEmpty() ? 0 : q.Fields(0)->AsLargeInt();
        // The alternative code only gives the object; it must also be present in the view,
        // otherwise it cannot be sold at this register.
        gasit = obiect > 0 && StocView->Locate("CodObiect", Variant(static_cast<long long>(obiect)), {});
    }
    bool manual = false, NeedRefreshView = false;
    if (!gasit && !cod.isEmpty() && CodbareDen)
    {
        NeedRefreshView = true;
        // the code goes into the view's text as a quoted literal, its quotes doubled
        glb_Filter = "UPPER(DENOBIECT) LIKE '%" + StringReplace(UpperCase(cod), "'", "''", {rfReplaceAll}) + "%'";
        struct Goleste
        {
            String &f;
            ~Goleste() { f = String(); }
        } goleste{glb_Filter};
        // The filter enters the query's text only when the view opens, so an active view must be
        // closed and opened again.
        StocView->Close();
        StocView->Open();
        gasit = !StocView->IsEmpty();
        StocView->First();
        // Several articles can match a part of a name; the choice is then left to the user, while
        // a single match is added directly.
        manual = StocView->RecordCount() > 1;
    }
    if (manual)
        DoSelectieManuala();
    if (gasit)
    {
        if (!manual)
            DoSelectArt(StocView);
    }
    else if (!cod.isEmpty())
    {
        MessageBeep(0);
        if (SupervizCodInexist)
        {
            std::unique_ptr<TFrmPassPers> p(new TFrmPassPers(nullptr));
            // The dialog comes back until someone approves, so the sale does not go on past an
            // unknown code without a privileged person. Where ExistaPrivilegiati answers false,
            // only the message appears.
            if (p->ExistaPrivilegiati("EMULARE", "BarCode", String(), String(), "Accept cod necunoscut " + cod, true))
                while (!(p->ShowModal() == mrOk && p->CodPers != 0))
                    ;
        }
        Mesaj("Cod de bare inexistent in baza de date !", mtError);
    }
    // the view filtered by name is read again at its next use
    if (NeedRefreshView)
        StocView->Close();
    return gasit;
}

// Keeps the flag and the two colours together, so that the red of a pending storno always matches
// the state.
void TVPosXFrm::SetStornare(bool Valoare)
{
    Stornare = Valoare;
    ECant->SetColor(Valoare ? clRed : clLime);
    ECodBare->SetColor(ECant->Color());
}

// Removes the current line, with approval unless the setting allows it freely. On the emAclas type
// the line stays and storno mode is switched on instead; a second press, with that mode on, only
// switches it off.
void TVPosXFrm::BDelClick()
{
    TVPosDB *m = Modul();
    if (!m)
        return;
    struct Focus
    {
        TEdit *e;
        ~Focus()
        {
            // Runs on each way out, so the next scan lands in the code box again.
            if (e->CanFocus())
                e->SetFocus();
        }
    } focus{ECodBare};
    TDataSet *l = m->Emulare1;
    if (l->State() == dsEdit || l->State() == dsInsert)
        l->Post();
    if (Stornare)
    {
        SetStornare(false);
        return;
    }
    if (l->IsEmpty())
        return;
    bool voie = AllowStergereRetail;
    if (!voie)
    {
        std::unique_ptr<TFrmPassPers> p(new TFrmPassPers(nullptr));
        voie = p->ExistaPrivilegiati("EMULARE", "DELETE CANT", l->Fields(fEMULARE1_Cant)->AsString(), "0",
                                     l->Fields(fEMULARE1_DenObiect)->AsString(), true) &&
               p->ShowModal() == mrOk && p->CodPers != 0;
    }
    if (!voie)
        return;
    if (m->Emulare->Fields(fEMULARE_TipCasaMarcat)->AsInteger() == emAclas)
    {
        // this register reverses a line with a storno line of its own
        SetStornare(true);
        return;
    }
    // Must come before the delete, since the lock is found by the code of the line that is still
    // current.
    if (l->Fields(fEMULARE1_TipLinie)->AsString() == "=")
        UnLockStocCantEmul(Cod(l, fEMULARE1_CodEmulare1));
    // the billable taxes sold with the article, whose lines follow it
    std::set<int64_t> taxe;
    if (FAutoTaxare)
    {
        SetObiectPentruTaxeFacturare(Cod(l, fEMULARE1_CodObiect));
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT CODOBIECT FROM <OWNER>.V_TAXE_FACTURABILE WHERE JVanz = 1");
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            taxe.insert(q.Fields(0)->AsLargeInt());
    }
    // Stand-in: touch point of sale line engine (TDocArticole binding): the line goes without the engine's totals
    const int nr = l->RecNo();
    l->Delete();
    while (!taxe.empty() && !l->IsEmpty() && l->RecNo() == nr && taxe.count(Cod(l, fEMULARE1_CodObiect)) != 0)
        l->Delete();
    DoCalculDiscTotal();
    NeedCheckPretPromo = true;
    NeedDiscountAutomat = true;
}

// Rebuilds the local copy after each open of the stock view, with an index by name for display and
// a second one for finding an exact row.
void TVPosXFrm::StocAfterOpen()
{
    if (StocLocal->Active())
        StocLocal->Close();
    // The index in use is released before the definitions are cleared and built again for the new
    // data.
    StocLocal->SetIndexName(String());
    StocLocal->SetData(*StocView);
    StocLocal->IndexDefs().Update();
    StocLocal->IndexDefs().Clear();
    StocLocal->IndexDefs().Add("Unic", "CodObiect;CodGest;CodIoArt;PretNirStoc");
    StocLocal->IndexDefs().Add("DenObiect", "DenObiect");
    StocLocal->SetIndexName("DenObiect");
    // The clone has its own index, so UpdateStocLocalCantReal can search by key without changing
    // the order shown in the window.
    StocLocal->Clone()->SetIndexName("Unic");
}

void TVPosXFrm::bAddArtClick()
{
    struct PrimaAtingere
    {
        bool &f;
        // Restores the first-touch state on the way out, so the next key starts a new quantity
        // instead of extending the old one.
        ~PrimaAtingere() { f = true; }
    } prima{FirstTouch};
    TVPosDB *m = Modul();
    CallProc("PKG_EMULARE.SETGESTIUNICASA", {m ? Cod(m->Emulare, fEMULARE_CodCasaMarcat) : int64_t(0)});
    // lines are always sold from the stock here
    SelectFromStoc();
}

// Opens the stock window on the local copy and adds a line for each row picked there. With the
// class buttons set, and outside invoicing, the choice goes to DoSelectDinStocCuButoane instead.
void TVPosXFrm::SelectFromStoc()
{
    TVPosDB *m = Modul();
    if ((!m || !m->InterfataFacturare()) && ButoaneSelectArtClase)
    {
        DoSelectDinStocCuButoane();
        return;
    }
    if (StocLocal->Active())
        StocLocal->Close();
    // Remembered before the window opens, to see afterwards whether a filter has changed what the
    // view holds.
    const int randuri = StocView->Active() ? StocView->RecordCount() : 0;
    struct Inchide
    {
        TVPosXFrm *f;
        int randuri;
        ~Inchide()
        {
            EStocEmulare = nullptr;
            // A view left with 3 of its 120 rows would make the next scan miss the other articles,
            // because GetCitireFromScanner opens it only when it is closed.
            if (f->StocView->Active() && (randuri == 0 || f->StocView->RecordCount() != randuri))
                f->StocView->Close();
            if (f->ECodBare->CanFocus())
                f->ECodBare->SetFocus();
        }
    } inchide{this, randuri};
    std::unique_ptr<TEStocEmulare> f(new TEStocEmulare(this, StocLocal, [this](TDataSet *d) { DoSelectArt(d); }));
    f->StocReal = StocView;
    f->GridStocEmul->FilterCaption = FilterCaption;
    // From now on StocViewCustomizeSqlText takes its conditions from this window's grid. The
    // window is destroyed before the struct above clears the pointer, as locals go in reverse
    // order.
    EStocEmulare = f.get();
    f->ShowModal();
}

void TVPosXFrm::DoSelectDinStocCuButoane()
{
    // Stand-in: touch class buttons (SelectArtClaseTouch): the class-buttons window is not built; nothing is picked
}

// Lets the user pick one of several articles matched by name, directly on the filtered view.
// EStocEmulare is not set here, so the window's grid does not supply the conditions of the view.
void TVPosXFrm::DoSelectieManuala()
{
    std::unique_ptr<TEStocEmulare> f(new TEStocEmulare(this, StocView, [this](TDataSet *d) { DoSelectArt(d); }));
    f->SingleSelection = true;
    f->GridStocEmul->UseFilter = true;
    f->GrilaButoane = ButoaneSelectArtClase;
    f->SetBounds(Left(), Top() + Height(), f->Width(), f->Height());
    f->ShowModal();
    // The window works on StocView, so it is destroyed before the view is closed under it.
    f.reset();
    // its lines changed the free stock: the view is read again at its next use
    StocView->Close();
}

// Registers the sale screen twice: as the edit form for receipts and as an entry of the
// multiple-form list. Both use the same function to create the window, and the second also
// supplies its view and the invoicing switch.
void InregistreazaVPos()
{
    auto fereastra = [](TComponent *o) -> TComponent * { return new TVPosXFrm(o); };
    TRandEditForm e = RandEditForm(VPosDB, &TVPosDB::Make, &TVPosDB::ViewMare, fereastra);
    // the receipt list opens on the receipt asked, not on the search's empty filter
    e.Inainte = [](TQlvDBModule *m, const TDeschideEditFormArgs &a)
    { static_cast<TVPosDB *>(m)->CodDocDeschis = a.CodDoc; };
    InregistreazaEditFormVPos(std::move(e));
    TRandMulti r;
    r.Aloca = [](TMultiFormsItem *i)
    {
        TQlvDBModule::AllocModule(i->Modul, &TVPosDB::Make,
                                  i->Connection ? static_cast<TConnection *>(i->Connection)
                                                : static_cast<TConnection *>(Qlv32_MainSQLConnection));
        // TVPosXFrm::Modul returns this global, so it must point to the newly allocated module
        // before a form is created for it.
        VPosDB = static_cast<TVPosDB *>(i->Modul);
    };
    r.View = [](TQlvDBModule *m) { return static_cast<TVPosDB *>(m)->ViewMare_Multi; };
    r.EditClass = fereastra;
    r.InterfataFacturare = [](TQlvDBModule *m, bool v) { static_cast<TVPosDB *>(m)->IsInterfataFacturare = v; };
    InregistreazaMulti(MultiVPos, std::move(r));
}
