// The cash, bank and person document window.
#include "accounting/treasury/TrezorFrm.h"

#include "accounting/treasury/ValoriLinii.h"
#include "documents/obligations/NTrezorDB.h"
#include "documents/obligations/TrezorCodes.h"
#include "documents/obligations/TrezorFiltru.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "tools/QlvTools.h"
#include "tools/SelectContBanca.h"
#include "tools/QlvToolsPrelCant.h"
#include "nomenclatures/NContDB.h"
#include "nomenclatures/NPartDB.h"
#include "documents/CarneteDoc.h"
#include "documents/QlvDBDocObj.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <tuple>
#include <utility>

namespace
{
// Reads a code by column position. The positions come from the f... constants, so they have to
// follow the column order of the dataset they are used with.
int64_t Cod(TDataSet *d, int f) { return d->Fields(f)->AsLargeInt(); }
// Turns the text of a constant into a number: " 1 " gives 1, while an empty or unreadable text
// such as "x" gives 0. A switch that is not defined therefore reads as off when it is compared
// with 1.
int64_t Intreg(const String &s)
{
    int64_t v = 0;
    return TryStrToInt64(Trim(s), v) ? v : 0;
}
bool EsteEditare(TDataSet *d) { return d->State() == dsEdit || d->State() == dsInsert; }
// Starts editing only when the row is not already being edited or added, so it can be called
// before each group of writes without disturbing values already entered and not yet posted.
void Edit(TDataSet *d)
{
    if (!EsteEditare(d))
        d->Edit();
}
// Parts the two lines of a transaction's description: the kind of counterpart above, its name
// below.
const char CR = '\r';

TLabel *Eticheta(TComponent *o, TWinControl *p, const char *Name, const String &Caption, int L, int T, int W = 120)
{
    auto *l = new TLabel(o);
    l->SetName(Name);
    l->SetParent(p);
    l->SetCaption(Caption);
    l->SetBounds(L, T + 3, W, 16);
    return l;
}
// The source has no dataset yet when the edits are made, so the field is only named here. Fields
// the user may see but not type in, such as the account number and the currency symbol, pass true
// for ReadOnly.
TQlvDBActiveEdit *Camp(TFrmTrezor *f, TWinControl *p, const char *Name, const String &Field, int L, int T, int W,
                       bool ReadOnly = false)
{
    auto *e = new TQlvDBActiveEdit(f);
    e->SetName(Name);
    e->SetParent(p);
    e->SetBounds(L, T, W, 22);
    e->SetDataSource(f->MainSource());
    e->SetDataField(Field);
    e->SetReadOnly(ReadOnly);
    return e;
}
TQlvDBLookup *Selector(TFrmTrezor *f, TWinControl *p, const char *Name, const String &Caption, const String &Field,
                       int L, int T, int W)
{
    auto *b = new TQlvDBLookup(f);
    b->SetName(Name);
    b->SetParent(p);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, 24);
    b->SetDataSource(f->MainSource());
    b->SetDataField(Field);
    return b;
}
TQlvGlassButton *Buton(TComponent *o, TWinControl *p, const char *Name, const String &Caption, int L, int T,
                       int W = 80)
{
    auto *b = new TQlvGlassButton(o);
    b->SetName(Name);
    b->SetParent(p);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, 24);
    return b;
}
// The two states are stored as 1 and 0, so the fields can be tested as numbers elsewhere.
TQlvDBActiveCheckBox *Bifa(TFrmTrezor *f, TWinControl *p, const char *Name, const String &Caption,
                           const String &Field, int L, int T)
{
    auto *c = new TQlvDBActiveCheckBox(f);
    c->SetName(Name);
    c->SetParent(p);
    c->SetCaption(Caption);
    c->SetBounds(L, T, 80, 20);
    c->SetDataSource(f->MainSource());
    c->SetDataField(Field);
    c->SetValueChecked("1");
    c->SetValueUnchecked("0");
    return c;
}
TPanel *Panou(TComponent *o, TWinControl *p, const char *Name, const String &Caption, int L, int T, int W)
{
    auto *x = new TPanel(o);
    x->SetName(Name);
    x->SetParent(p);
    x->SetCaption(Caption);
    x->SetBounds(L, T, W, 22);
    return x;
}
// Appends the entry at the end of the menu, so the order of the calls is the order on screen. A
// caption of "-" makes a separator line.
TMenuItem *Meniu(TComponent *o, TPopupMenu *m, const char *Name, const String &Caption)
{
    auto *i = new TMenuItem(o);
    i->SetName(Name);
    i->SetCaption(Caption);
    m->Items()->Add(i);
    return i;
}
// A pick entry written as "0==Plata" pairs the stored code with the text shown for it. An empty
// title leaves the column's own heading. The width depends on the field: 200 pixels for the two
// description columns, 30 for the row number and 70 for the rest.
TQlvDBColumn *AdaugaColoana(TQlvDBGrid *g, const char *Field, const String &Titlu, bool ReadOnly = false,
                            std::initializer_list<const char *> Pick = {})
{
    auto *c = dynamic_cast<TQlvDBColumn *>(g->Columns()->Add());
    c->SetFieldName(Field);
    if (!Titlu.isEmpty())
        c->Title()->SetCaption(Titlu);
    c->SetReadOnly(ReadOnly);
    const String f = UpperCase(Field);
    c->SetWidth(f == "DENTRANZ" || f == "DENDOCLEGATURA" ? 200 : f == "AUTONUMBERING" ? 30 : 70);
    for (const char *p : Pick)
        c->PickList()->Add(p);
    return c;
}
} // namespace

// Builds the controls from top to bottom, connects the events and attaches the data last, so that
// no notification arrives before its handler and its controls exist. One window serves several
// kinds of document, so it creates the controls of them all and QlvDBEditFormCreate and
// QlvDBEditFormShow hide what the current kind does not use.
TFrmTrezor::TFrmTrezor(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmTrezor");
    SetCaption("Banca - Tranzactii in curs");
    SetKeyPreview(true);
    SetBounds(40, 30, 980, 640);

    PAntet = new TPanel(this);
    PAntet->SetName("PAntet");
    PAntet->SetParent(this);
    PAntet->SetAlign(alTop);
    PAntet->SetHeight(176);
    PAntet->SetCaption(String());

    // The three selectors lie on the same spot and write the same field, CodBanca.
    // QlvDBEditFormCreate shows one of them: the cash desk for kind 29, the bank for 30 and 31,
    // the person for 33. CodBanca therefore holds a person's code in a document of kind 33.
    BCasa = Selector(this, PAntet, "BCasa", "&Cassa", "CodBanca", 8, 8, 150);
    BBanka = Selector(this, PAntet, "BBanka", "&Banca", "CodBanca", 8, 8, 150);
    BPers = Selector(this, PAntet, "BPers", "Per&soana", "CodBanca", 8, 8, 150);
    Eticheta(this, PAntet, "LNrCont", "Numar co&nt", 170, 8, 80);
    RNrCont = Camp(this, PAntet, "RNrCont", "NrCont", 250, 8, 200, true);
    Eticheta(this, PAntet, "LMoneda", "M&oneda", 460, 8, 60);
    RMoneda = Camp(this, PAntet, "RMoneda", "SimbolMoneda", 520, 8, 60, true);
    BMoneda = Buton(this, PAntet, "BMoneda", "Moneda", 590, 8);
    BCont = Buton(this, PAntet, "BCont", "Cont", 676, 8);
    LCarnetDoc = Eticheta(this, PAntet, "LCarnetDoc", "Carnet document", 8, 38);
    BCarnetDoc = Selector(this, PAntet, "BCarnetDoc", "Carnet document", "CarnetDoc", 130, 38, 160);
    RSerieDoc = Camp(this, PAntet, "RSerieDoc", "SeriaDoc", 300, 38, 60);
    LNrDoc = Eticheta(this, PAntet, "LNrDoc", "&Numar", 370, 38, 50);
    RNrDoc = Camp(this, PAntet, "RNrDoc", "NrDoc", 420, 38, 90);
    Eticheta(this, PAntet, "LData", "Tranzactii din z&iua de", 8, 68, 140);
    RData = Camp(this, PAntet, "RData", "DataDoc", 150, 68, 100);
    Eticheta(this, PAntet, "LNumeDoc", "Document cumulati&v", 260, 68, 120);
    RNumeDoc = Camp(this, PAntet, "RNumeDoc", "NumeDoc", 380, 68, 200);
    ChkOperat = Bifa(this, PAntet, "ChkOperat", "Operat", "Operat", 600, 68);
    ChkBlocat = Bifa(this, PAntet, "ChkBlocat", "Blocat", "Blocat", 690, 68);
    BAnaliza = Selector(this, PAntet, "BAnaliza", "Analiza", "CodAnaliza", 8, 98, 150);
    BAgent = Selector(this, PAntet, "BAgent", "A&gent incasator", "Agent", 170, 98, 180);
    BSertar = Buton(this, PAntet, "BSertar", "Adaug", 360, 98);
    BSertar->OnClick = [this](TObject *s) { BSertarClick(s); };
    BWiz = Buton(this, PAntet, "BWiz", "Import", 446, 98);
    BWiz->OnClick = [this](TObject *s) { BWizClick(s); };
    Bintr = Buton(this, PAntet, "Bintr", "Intrari", 532, 98);
    Bies = Buton(this, PAntet, "Bies", "Iesiri", 618, 98);
    BPrint = Buton(this, PAntet, "BPrint", "Tiparire", 704, 98);
    BPrintLinie = Buton(this, PAntet, "BPrintLinie", "Tipar linie", 790, 98);
    bTaxDecl = Buton(this, PAntet, "bTaxDecl", "Decl. taxe", 876, 98, 90);
    LIncasari = Eticheta(this, PAntet, "LIncasari", "Incasari", 8, 130, 200);
    LSoldLuna = Eticheta(this, PAntet, "LSoldLuna", "Sold luna", 220, 130, 200);
    LMonedaSold = Eticheta(this, PAntet, "LMonedaSold", String(), 420, 130, 40);
    LPlati = Eticheta(this, PAntet, "LPlati", "Plati", 470, 130, 200);
    BSoldZi = Panou(this, PAntet, "BSoldZi", "Sold zi", 680, 128, 140);
    PReg = Panou(this, PAntet, "PReg", "Curs regularizare:", 826, 128, 140);
    POpBloc = Panou(this, PAntet, "POpBloc", "Op/Neop", 780, 38, 80);
    PRedCross = Panou(this, PAntet, "PRedCross", "Document cumulativ trezorerie", 780, 8, 186);
    PCenter = Panou(this, PAntet, "PCenter", String(), 340, 150, 300);
    bToate = Buton(this, PAntet, "bToate", "Toate", 8, 150, 60);
    BExtTrezor = Buton(this, PAntet, "BExtTrezor", "Ext", 72, 150, 50);

    MenuTrezor = new TPopupMenu(this);
    MenuTrezor->SetName("MenuTrezor");
    IncasareViramente1 = Meniu(this, MenuTrezor, "IncasareViramente1", "Incasare viramente");
    SepMT940 = Meniu(this, MenuTrezor, "SepMT940", "-");
    ImportMT9401 = Meniu(this, MenuTrezor, "ImportMT9401", "Import tranzactii din formatul MT940");
    // Each entry carries the address of the member it fills, so one loop makes the three items and
    // stores them in their own fields. They share one handler, which receives the clicked item as
    // its sender and can tell them apart by it.
    for (auto [item, name, caption] : {std::tuple{&platisiincasari1, "platisiincasari1", "... plati si incasari"},
                                       std::tuple{&doarplati1, "doarplati1", "... doar plati"},
                                       std::tuple{&doarincasari1, "doarincasari1", "... doar incasari"}})
    {
        *item = new TMenuItem(this);
        (*item)->SetName(name);
        (*item)->SetCaption(caption);
        (*item)->OnClick = [this](TObject *s) { ImporttranzactiidinformatulMT9401Click(s); };
        ImportMT9401->Add(*item);
    }
    ImportAPILibraBank =
        Meniu(this, MenuTrezor, "ImportAPILibraBank", "Import tranzactii prin API Banking LibraBank");
    ImportAPILibraBank->SetVisible(false);
    ImportAPILibraBank->OnClick = [this](TObject *s) { ImportAPILibraBankClick(s); };
    SertarCecuri1 = Meniu(this, MenuTrezor, "SertarCecuri1", "Sertar cecuri");
    SertarCecuri1->OnClick = [this](TObject *s) { SertarClick(s); };
    Documenteasociate1 = Meniu(this, MenuTrezor, "Documenteasociate1", "Documente asociate");
    Documenteasociate1->OnClick = [this](TObject *s) { Documenteasociate1Click(s); };
    // the crash copy, the templates and the tools
    Meniu(this, MenuTrezor, "SepAvarie", "-");
    Meniu(this, MenuTrezor, "SalvareDate", "Salvare de avarie")->OnClick = [this](TObject *s) { SalvareDateClick(s); };
    Meniu(this, MenuTrezor, "Restaurare", "Restaurare stare avarie")->OnClick = [this](TObject *s)
    { RestaurareClick(s); };
    SalvareSABLON1 = Meniu(this, MenuTrezor, "SalvareSABLON1", "Salvare SABLON");
    SalvareSABLON1->OnClick = [this](TObject *s) { SalvareSABLON1Click(s); };
    RestauraredinSABLON1 = Meniu(this, MenuTrezor, "RestauraredinSABLON1", "Import din SABLON");
    RestauraredinSABLON1->OnClick = [this](TObject *s) { RestauraredinSABLON1Click(s); };
    Meniu(this, MenuTrezor, "SepUnelte", "-");
    Meniu(this, MenuTrezor, "Constante1", "Constante  QUELVAR")->OnClick = [this](TObject *s) { Constante1Click(s); };
    Meniu(this, MenuTrezor, "Mesagerie1", "Mesaje instant")->OnClick = [this](TObject *s) { Mesagerie1Click(s); };
    Meniu(this, MenuTrezor, "ViewTables", "Tabele Quelvar")->OnClick = [this](TObject *s) { ViewTablesClick(s); };
    MenuTrezor->OnPopup = [this](TObject *) { PopupLinkPopup(); };

    // The sources are created empty and get their tables in QlvDBEditFormCreate: the document's
    // lines, the obligations of the current line and the settlement links. The two extension
    // sources below wait until the window is shown.
    DsTrezor1 = new TQlvDBDataSource(this);
    DsTrezor1->SetName("DsTrezor1");
    DsTrezor2 = new TQlvDBDataSource(this);
    DsTrezor2->SetName("DsTrezor2");
    DsStingere = new TQlvDBDataSource(this);
    DsStingere->SetName("DsStingere");
    DSExtMaster = new TDataSource(this);
    DSExtMaster->SetName("DSExtMaster");
    DSExtDetail = new TDataSource(this);
    DSExtDetail->SetName("DSExtDetail");

    auto *jos = new TPanel(this);
    jos->SetName("PObligatii");
    jos->SetParent(this);
    jos->SetAlign(alBottom);
    jos->SetHeight(190);
    jos->SetCaption(String());
    Eticheta(this, jos, "LOblig", "Distribuirea valorii tranzactiei", 8, 2, 240);
    bAddOblig = Buton(this, jos, "bAddOblig", "+", 260, 0, 30);
    bDelOblig = Buton(this, jos, "bDelOblig", "-", 294, 0, 30);
    bDelOblig->OnClick = [this](TObject *s) { bDelObligClick(s); };
    bAddOblig->OnClick = [this](TObject *s) { bAddObligClick(s); };
    BStingeri = Buton(this, jos, "BStingeri", "Stingeri", 330, 0, 70);
    BStingeri->SetHint("Documente ce sting linia curenta");
    BStingeri->OnClick = [this](TObject *s) { BStingeriClick(s); };
    BJurnal = Buton(this, jos, "BJurnal", "&jurnal", 404, 0, 70);
    BJurnal->OnClick = [this](TObject *s) { BJurnalClick(s); };
    GridOblig = new TQlvDBGrid(this);
    GridOblig->SetName("GridOblig");
    GridOblig->SetParent(jos);
    GridOblig->SetBounds(4, 28, 960, 158);
    GridOblig->SetDataSource(DsTrezor2);
    AdaugaColoana(GridOblig, "DenDocLegatura", "Document", true);
    AdaugaColoana(GridOblig, "SimbolCont", "Cont");
    AdaugaColoana(GridOblig, "ValoareAfisata", "Suma");
    AdaugaColoana(GridOblig, "TVAAfisat", "SplitTVA");
    AdaugaColoana(GridOblig, "Curs", "Curs");
    AdaugaColoana(GridOblig, "ProcTVA", "Proc TVA");
    AdaugaColoana(GridOblig, "TVA", " din care TVA");
    AdaugaColoana(GridOblig, "TVANeded", "Nd?", false, {"0==Nu", "1==Da", "2==%Nu", "3==1/2", "4==%1/2"});
    AdaugaColoana(GridOblig, "CodGest", "Gestiune");
    AdaugaColoana(GridOblig, "CodCentru", "Centru cost");
    AdaugaColoana(GridOblig, "CodAnalizaNod", "Nod analiza");
    AdaugaColoana(GridOblig, "Termen", "Termen", true);
    AdaugaColoana(GridOblig, "CodNParcAut", "Parc auto");
    AdaugaColoana(GridOblig, "Subunitatea", "Sub&unitatea");
    AdaugaColoana(GridOblig, "FaraReg", "Fara reg.", false, {"0==", "1==\u00d6"});
    // The heading button of this column opens the credit tranches. AduObligatiiPlataIncasare calls
    // the same handler with a null sender after a confirmed choice in a currency document.
    if (TQlvDBColumn *c = AdaugaColoana(GridOblig, "InfoTransa", "Transe", true))
        c->OnTitleButtonClick = [this](TObject *s) { GridObligColumns7TitleButtonClick(s); };
    GridOblig->OnCheckColumnIsHidden = [this](TQlvDBColumn *c, bool &h) { CheckColumnOblHidden(c, h); };
    GridOblig->OnEditButtonClick = [this](TObject *s) { GridObligEditButtonClick(s); };
    GridOblig->OnKeyDown = [this](TObject *s, std::uint16_t &k, TShiftState sh) { GridObligKeyDown(s, k, sh); };
    GridOblig->OnDblClick = [this](TObject *s) { GridObligDblClick(s); };
    GridOblig->OnSelectCell = [this](TObject *s, int c, int r, bool &p) { GridObligSelectCell(s, c, r, p); };
    GridOblig->OnDrawACell = [this](TObject *s, TCanvas *c, const TRect &r, int d, TColumn *col, uint32_t st,
                                    bool &p) { GridObligDrawACell(s, c, r, d, col, st, p); };

    auto *mijloc = new TPanel(this);
    mijloc->SetName("PLinii");
    mijloc->SetParent(this);
    mijloc->SetAlign(alClient);
    mijloc->SetCaption(String());
    BDelTrez = Buton(this, mijloc, "BDelTrez", "Sterg", 4, 2, 60);
    Navigator = new TQlvDBDefNavigatorToolbar(this);
    Navigator->SetName("Navigator");
    Navigator->SetParent(mijloc);
    Navigator->SetBounds(110, 0, 400, 58);
    Navigator->SetDataSource(MainSource());
    Navigator->BeforeOperation = [this](TComponent *s, TQlvDBNavigatorOperation op) { NavigatorBeforeOperation(s, op); };
    Navigator->AfterOperation = [this](TComponent *s, TQlvDBNavigatorOperation op) { NavigatorAfterOperation(s, op); };
    BDelTrez->OnClick = [this](TObject *s) { BDelTrezClick(s); };
    bAddTrez = Buton(this, mijloc, "bAddTrez", "&+", 68, 2, 30);
    bAddTrez->OnClick = [this](TObject *)
    {
        if (!Editare())
            return;
        // Append puts the table into insert, and DsTrezor1StateChange may then select the "Doc"
        // column. The selection that follows runs after it, so a line added with this button
        // starts on the document number.
        Modul()->Trezor1->Append();
        if (TQlvDBColumn *c = Coloana(GridTrezor1, "NrDoc"))
            GridTrezor1->SetSelectedIndex(c->Index());
        // Giving the focus to a control that cannot take it raises an error in VCL, so a disabled
        // or hidden grid is left without it.
        if (GridTrezor1->CanFocus())
            GridTrezor1->SetFocus();
    };
    BFindText = Buton(this, mijloc, "BFindText", "Cauta", 520, 2, 50);
    BFindText->SetHint("Cauta text in linii");
    BFindTextNext = Buton(this, mijloc, "BFindTextNext", ">>", 574, 2, 30);
    BFindTextNext->SetHint("Urmatoarea aparitie");
    for (TQlvGlassButton *b : {BFindText, BFindTextNext})
        b->OnClick = [this](TObject *s) { BFindTextClick(s); };
    GridTrezor1 = new TQlvDBGrid(this);
    GridTrezor1->SetName("GridTrezor1");
    GridTrezor1->SetParent(mijloc);
    GridTrezor1->SetBounds(4, 60, 960, 200);
    GridTrezor1->SetDataSource(DsTrezor1);
    AdaugaColoana(GridTrezor1, "Autonumbering", "Nr", true);
    AdaugaColoana(GridTrezor1, "CarnetDoc", "Carnet");
    AdaugaColoana(GridTrezor1, "Doc", String(), false, {"CEC", "OP", "BO", "CH", "DP", "FV", "DI", "NC", "BF", "POS"});
    AdaugaColoana(GridTrezor1, "NrDoc", "Numar");
    AdaugaColoana(GridTrezor1, "SerieDoc", "Serie");
    AdaugaColoana(GridTrezor1, "DataDoc", "Data");
    // These codes decide the direction of a line all through this window: 1 is a collection, 0 and
    // 2 are payments. Most tests are therefore written as equal to 1 or different from 1.
    AdaugaColoana(GridTrezor1, "TipTranz", "Tip Tranz", false, {"0==Plata", "1==Incasare", "2==Plata TVA"});
    AdaugaColoana(GridTrezor1, "ValDoc", "Valoare");
    AdaugaColoana(GridTrezor1, "Curs", "Curs");
    AdaugaColoana(GridTrezor1, "DENTRANZ", "Beneficiar  / &Platitor");
    AdaugaColoana(GridTrezor1, "Selectie", String(), true);
    AdaugaColoana(GridTrezor1, "Obs", "Observatii");
    AdaugaColoana(GridTrezor1, "Comision", "Comision");
    AdaugaColoana(GridTrezor1, "TipDecont", "Tip decont");
    AdaugaColoana(GridTrezor1, "DataDecont", "Data dec.");
    AdaugaColoana(GridTrezor1, "NRI", "Nr.inreg.");
    AdaugaColoana(GridTrezor1, "RIVUVID", "Comanda");
    AdaugaColoana(GridTrezor1, "Anulat", "Anulat", false, {"0==-", "1==X"});
    AdaugaColoana(GridTrezor1, "CmdInt", "Nr.cmd.int");
    AdaugaColoana(GridTrezor1, "CODGEST", "Gest.prod.");
    AdaugaColoana(GridTrezor1, "TaxCode", "TaxCode", true);
    AdaugaColoana(GridTrezor1, "TAXBASE", "Baza taxa", true);
    GridTrezor1->OnCheckColumnIsHidden = [this](TQlvDBColumn *c, bool &h) { CheckColumnTr1Hidden(c, h); };
    GridTrezor1->OnDeleteSelected = [this](TDataSource *s) { DeleteGridTrezor1(s); };
    GridTrezor1->OnEditButtonClick = [this](TObject *s) { GridTrezor1EditButtonClick(s); };
    GridTrezor1->OnDrawACell = [this](TObject *s, TCanvas *c, const TRect &r, int d, TColumn *col, uint32_t st,
                                      bool &p) { GridTrezor1DrawACell(s, c, r, d, col, st, p); };
    GridTrezor1->OnKeyDown = [this](TObject *s, std::uint16_t &k, TShiftState sh) { GridTrezor1KeyDown(s, k, sh); };

    DsTrezor1->SetOnRecordChanged([this](TObject *s) { DsTrezor1RecordChanged(s); });
    DsTrezor1->SetOnStateChange([this](TObject *s) { DsTrezor1StateChange(s); });
    DsTrezor1->SetOnDataChange([this](TObject *s, TField *f) { DsTrezor1DataChange(s, f); });
    DsTrezor2->SetOnDataChange([this](TObject *s, TField *f) { DsTrezor2DataChange(s, f); });
    DsTrezor2->SetOnRecordChanged([this](TObject *s) { DsTrezor2RecordChanged(s); });
    DsStingere->SetOnDataChange([this](TObject *s, TField *f) { DsStingereDataChange(s, f); });
    MainSource()->SetOnRecordChanged([this](TObject *s) { BaseDSRecordChanged(s); });
    MainSource()->SetOnDataChange([this](TObject *s, TField *f) { BaseDSDataChange(s, f); });
    ConecteazaComenzi();
    // The window stays unbound when no module exists. Otherwise the header table is attached
    // first, and QlvDBEditFormCreate then connects the other tables and reads the settings that
    // depend on the document's kind.
    if (TrezorDB)
    {
        MainSource()->SetDataSet(TrezorDB->TrezorTable);
        QlvDBEditFormCreate(this);
    }
}

// The module can outlive the window, so the hook that captures this window and the module's
// pointer to it are taken back. This is done only while the module still points here: if another
// window has registered since, its hook stays in place.
TFrmTrezor::~TFrmTrezor()
{
    if (TrezorDB && TrezorDB->EditForm == this)
    {
        TrezorDB->Trezor1->AfterScroll = nullptr;
        TrezorDB->EditForm = nullptr;
    }
    delete ValLinii;
    delete SelectContBanca;
}

TTrezorDB *TFrmTrezor::Modul() const { return TrezorDB; }

int32_t TFrmTrezor::TipDoc() const { return TrezorDB ? TrezorDB->TipDoc() : 0; }

// Reads the state of the whole document, NetState, and not that of the header row, so it holds
// true between two row edits of the same document. Without a module it gives false.
bool TFrmTrezor::Editare() const
{
    if (!TrezorDB)
        return false;
    const TQlvDBNetState s = TrezorDB->TrezorTable->NetState();
    return s == dsNetInsert || s == dsNetEdit;
}

// Takes the value valid for the working month, so the same constant can differ from one month to
// the next. It uses the module without testing for null, and it has to be called after the module
// is known to exist.
String TFrmTrezor::Constanta(const String &Simbol) const
{
    auto *c = dynamic_cast<TQlvSQLConnection *>(TrezorDB->SQLConnection());
    const TAnLuna l = fg_AnLuna_Lucru(NVLConnection(c));
    return GetValConstanta(Simbol, l.An, l.Luna, NVLConnection(c));
}

// Shows the message and returns. The caller still has to stop its own work, with a return or with
// Abort.
void TFrmTrezor::Eroare(const String &Mesaj) const
{
    MultiLangMsgDlg(Mesaj, String(), mtError, taCenter, {mbOK}, mbOK, 0);
}

// Compares the names without regard to case and gives null when the grid has no such column.
// Callers test the result, so a column missing from the grid is passed over.
TQlvDBColumn *TFrmTrezor::Coloana(TQlvDBGrid *Grid, const String &Field) const
{
    for (int i = 0; i < Grid->Columns()->Count(); ++i)
        if (UpperCase(Grid->Columns()->Items(i)->FieldName()) == UpperCase(Field))
            return dynamic_cast<TQlvDBColumn *>(Grid->Columns()->Items(i));
    return nullptr;
}

// Called from the constructor once the header table is attached. It registers the window with the
// module, reads the constants that steer the later steps, connects the tables and hides the
// controls that the document's kind does not use.
void TFrmTrezor::QlvDBEditFormCreate(TObject *)
{
    TTrezorDB *m = Modul();
    m->EditForm = this;
    DoarOrdonantari = Intreg(Constanta("PlatiOrdFurn")) == 1;
    ViramentChit = Intreg(Constanta("ViramentChit")) == 1;
    DirectContChit = Intreg(Constanta("DirectContChit")) == 1;
    TVAPlatiAvans = Intreg(Constanta("TVAPlatiAvans")) == 1;
    TVAIncasariAvans = Intreg(Constanta("TVAIncasariAvans")) == 1;
    TVAIncasariAvansCEC = Intreg(Constanta("TVAIncasariAvansCEC")) == 1;
    TVAIncasariAvansVal = Intreg(Constanta("TVAIncasariAvansVal")) == 1;
    SkipAngajat = Intreg(Constanta("SkipAngajat")) == 1;
    DoarPlatiMT103 = Intreg(Constanta("DoarPlatiMT103")) == 1;
    const int32_t tip = TipDoc();
    BSertar->SetVisible(tip == 29 || tip == 30);
    BWiz->SetVisible(AccesImportDate);
    SepMT940->SetVisible(tip == 30);
    ImportMT9401->SetVisible(tip == 30);
    DsTrezor1->SetDataSet(m->Trezor1);
    // The hook captures this window, and the destructor takes it away again. It would otherwise be
    // called on a freed window at the next move in the lines.
    m->Trezor1->AfterScroll = [this](TDataSet *d) { Trezor1AfterScroll(d); };
    DsTrezor2->SetDataSet(m->OBLIGPIF);
    DsStingere->SetDataSet(m->Stingere);
    BCasa->SetVisible(tip == 29);
    BBanka->SetVisible(tip == 30 || tip == 31);
    BPers->SetVisible(tip == 33);
    BAgent->SetVisible(tip == 29 || tip == 30 || tip == 31 || tip == 33);
    if (tip == 29)
        BCasa->SetCaption("Casa");
    // Belongs to the window and is freed in its destructor. SalveazaDinBonCasa uses it before it
    // posts the document.
    ValLinii = new TValoriLinii(m);
    if (tip != 29 && tip != 30)
        if (TQlvDBColumn *c = Coloana(GridOblig, "ProcTVA"))
            c->SetVisible(false);
    if (!m->CarnetChitante)
        if (TQlvDBColumn *c = Coloana(GridTrezor1, "CarnetDoc"))
            c->SetVisible(false);
    ReleaseAllObligPIFLock();
    ConecteazaCautari();
    BSoldZi->SetVisible(tip != 33);
    AlegeCont = [this](int64_t i, int64_t &c, String &s, String &d) { return AlegeContContabil(i, c, s, d); };
    // The cash desk and the bank share one handler because both fill the same header field.
    BCasa->OnClick = [this](TObject *s) { BBankaClick(s); };
    BBanka->OnClick = [this](TObject *s) { BBankaClick(s); };
    BCont->OnClick = [this](TObject *s) { BContClick(s); };
    BMoneda->OnClick = [this](TObject *s) { BMonedaClick(s); };
    CasaZiCurenta = int32_t(Intreg(Constanta("CasaZiCurenta")));
}

void TFrmTrezor::DoShow()
{
    TQlvDBEditForm::DoShow();
    QlvDBEditFormShow(this);
}

// Runs at each activation of the window. SalveazaDinBonCasa keeps its own flag, so the activations
// that follow the first attempt find nothing to do.
void TFrmTrezor::Activate()
{
    TQlvDBEditForm::Activate();
    SalveazaDinBonCasa();
}

// Saves and closes by itself a document opened with FromBonCasa equal to 1, provided it is being
// added or edited. The window closes with mrOk only when the document is back in browse after the
// save.
void TFrmTrezor::SalveazaDinBonCasa()
{
    TTrezorDB *m = Modul();
    if (FSalvatDinBonCasa || !m || m->FromBonCasa != 1 || !m->TrezorTable->Active())
        return;
    const TQlvDBNetState stare = m->TrezorTable->NetState();
    if (stare != dsNetInsert && stare != dsNetEdit)
        return;
    // once: a refused save is not tried again at the next activation
    FSalvatDinBonCasa = true;
    // Called before the post, so that the values it sets on the document are saved along with it.
    ValLinii->SetValoriDoc();
    try
    {
        Navigator->DoOperation(nopPost);
    }
    catch (const EAbort &)
    {
        // the refusal told the user why; the document stays open in the window
        return;
    }
    // The post can return without an exception and still leave the document open. The state is
    // what tells a completed save, so the window is not closed on an unsaved document.
    if (m->TrezorTable->NetState() == dsNetBrowse)
        SetModalResult(mrOk);
}

// Runs each time the window is shown. It sets again what depends on the kind of document, looks
// for the line the caller asked for and refreshes the totals, in that order, because the totals
// depend on the right read just before them.
void TFrmTrezor::QlvDBEditFormShow(TObject *)
{
    TTrezorDB *m = Modul();
    const int32_t tip = TipDoc();
    BPrint->SetVisible(true);
    BPrintLinie->SetVisible(tip == 33);
    DSExtMaster->SetDataSet(m->TREZOREXT);
    DSExtDetail->SetDataSet(m->TREZOR1EXT);
    for (TDataSource *d : {DSExtMaster, DSExtDetail})
        if (std::find(DSDesignList.begin(), DSDesignList.end(), d) == DSDesignList.end())
            DSDesignList.push_back(d);
    BMoneda->SetVisible(tip == 33);
    BCont->SetVisible(tip == 33);
    IncasareViramente1->SetVisible(tip == 29);
    ImportMT9401->SetVisible(tip == 30);
    SepMT940->SetVisible(tip == 30);
    SertarCecuri1->SetVisible(tip != 29);
    BSertar->SetVisible(tip == 29 || tip == 30);
    auto ascunde = [this](const char *f)
    {
        if (TQlvDBColumn *c = Coloana(GridTrezor1, f))
            c->SetVisible(false);
    };
    auto arata = [this](const char *f)
    {
        if (TQlvDBColumn *c = Coloana(GridTrezor1, f))
            c->SetVisible(true);
    };
    switch (tip)
    {
    case 29:
        SetCaption("Tranzactii Casa");
        for (const char *f : {"Comision", "TipDecont", "DataDecont"})
            ascunde(f);
        break;
    case 30:
        SetCaption("Tranzactii Banca curente");
        for (const char *f : {"TipDecont", "DataDecont"})
            ascunde(f);
        break;
    case 31:
        ascunde("Comision");
        arata("Obs");
        if (TQlvDBColumn *c = Coloana(GridTrezor1, "TipDecont"))
        {
            c->PickList()->Clear();
            for (const char *p : {"Cecuri", "Efecte acceptate", "Efecte remise"})
                c->PickList()->Add(p);
        }
        bTaxDecl->SetVisible(false);
        break;
    case 33:
        SetCaption("Justificare avans decont");
        for (const char *f : {"Comision", "TipDecont", "DataDecont"})
            ascunde(f);
        break;
    default:
        break;
    }
    if (tip == 29 || tip == 30)
    {
        const TAnLuna l = fg_AnLuna_Lucru(nullptr);
        const String cont = GetValConstanta("CViramenteInterne", l.An, l.Luna);
        // Two different values are kept. The first is the account's code for the working month.
        // The second is the code of the constant itself, which ScrieInOblig writes as ICont on the
        // transfer rows.
        m->ContViramenteInterne = int32_t(Intreg(cont));
        m->IContViramenteInterne = int32_t(GetCodConstanta("CViramenteInterne"));
        // A missing account is reported when the window opens, before a transfer is entered. It
        // does not stop the window, since the other transactions do not use this account.
        if (m->ContViramenteInterne == 0)
            Eroare(Format("Nu ai definit in constante generale  ## %s", {String("Cont viramente interne ")}));
    }
    CerAgentIncasator = int32_t(Intreg(Constanta("CerAgentIncasator")));
    // In a document reached from a link or from the analysis of an obligation, the two buttons
    // that lead to other documents are switched off.
    if (m->FromDocLink || m->CodObligAnalizat != 0)
    {
        Bintr->SetEnabled(false);
        Bies->SetEnabled(false);
    }
    BaseDSRecordChanged(this);
    AfterMasterTableRecordChanged();
    LMonedaSold->SetVisible(m->TrezorTable->NetState() == dsNetInsert);
    if (m->CodTrezor1Cautat != 0 && m->Trezor1->Active())
        m->Trezor1->Locate("CodTrezor1", m->CodTrezor1Cautat, {});
    AdjustGridOblig();
    DoInitBancaInCurs();
    BSoldZi->SetCaption(SoldContLaData());
    // Comes after the search for CodTrezor1Cautat and after the grid has been adjusted, so when
    // both codes are set and found the cursor ends on this line.
    if (m->CodTrezor1Stergere != 0 && m->Trezor1->Active())
        m->Trezor1->Locate("CodTrezor1", m->CodTrezor1Stergere, {});
    m->CheckIsContpentruTVA();
    // When the cash desk works only in the current day, the date is locked in both places where it
    // could be typed: the lines' column and the header.
    if (CasaInZiuaCurenta())
    {
        if (TQlvDBColumn *c = Coloana(GridTrezor1, "DataDoc"))
            c->SetReadOnly(true);
        RData->SetReadOnly(true);
    }
    // Without a document book object the series and number have nothing to come from, so the
    // selector, both edits and their labels are hidden together.
    if (!m->CarnetDoc)
    {
        for (TControl *c : std::initializer_list<TControl *>{BCarnetDoc, LCarnetDoc, RSerieDoc, RNrDoc, LNrDoc})
            c->SetVisible(false);
    }
    if (Quelvar_POSTGRES && tip == 30)
        StergeDateGoale();
    // Payments are masked for a user who lacks this right. The flag is set before AfiseazaTotaluri
    // and is also read by the two methods that hide grid columns.
    AscundePlati = !AccesGranted("BLIND");
    // In a bank document the exchange rate is shown only when the account is not in RON, both on
    // the lines and on the obligations. The other kinds show it whatever the currency, since their
    // lines can need it even when the header does not.
    if (tip == 30 || tip == 31)
    {
        const bool lei = m->TrezorTable->Fields(fTREZOR_SimbolMoneda)->AsString() == "RON";
        for (TQlvDBGrid *g : {GridTrezor1, GridOblig})
            if (TQlvDBColumn *c = Coloana(g, "Curs"))
                c->SetVisible(!lei);
    }
    else
        for (TQlvDBGrid *g : {GridTrezor1, GridOblig})
            if (TQlvDBColumn *c = Coloana(g, "Curs"))
                c->SetVisible(true);
    AfiseazaTotaluri();
}

// An empty date that came through as a number is day zero of TDateTime, which is 30.12.1899. The
// text holds the day only, so a time part makes no difference, and a date that is already null is
// passed over.
void TFrmTrezor::StergeDateGoale()
{
    TTrezorDB *m = Modul();
    // the empty date of the other server reads as the day before 1900
    auto goala = [](TField *f) { return !f->IsNull() && FormatDateTime("dd.mm.yyyy", f->AsDateTime()) == "30.12.1899"; };
    TDataSet *h = m->TrezorTable;
    // only a document being edited is changed: a browsed one stays as stored
    if (!Editare())
        return;
    if (h->Active() && goala(h->Fields(fTREZOR_DataDoc)))
        h->Fields(fTREZOR_DataDoc)->Clear();
    if (!m->Trezor1->Active())
        return;
    // The clone walks the same rows with its own cursor, so the line selected in the grid does not
    // move while the dates are cleared.
    TMemTable *l = m->Trezor1->Clone();
    for (l->First(); !l->Eof(); l->Next())
        if (goala(l->Fields(fTREZOR1_DataDoc)))
        {
            l->Edit();
            l->Fields(fTREZOR1_DataDoc)->Clear();
            l->Post();
        }
}

void TFrmTrezor::AfiseazaTotaluri()
{
    TTrezorDB *m = Modul();
    if (!m || !m->TrezorTable->Active())
        return;
    TDataSet *h = m->TrezorTable;
    const String simbol = h->Fields(fTREZOR_SimbolMoneda)->AsString();
    // Thousands are grouped and two decimals are shown, so 1234.5 appears as 1,234.50 with the
    // separators of the current locale.
    auto suma = [h](int f) { return FormatFloat("###,0.00", h->Fields(f)->AsFloat()); };
    LIncasari->SetCaption("Incasari " + suma(fTREZOR_Incasari) + " " + simbol);
    LSoldLuna->SetCaption("Sold luna " + suma(fTREZOR_SoldCurent));
    LMonedaSold->SetCaption(simbol);
    // The payments total gives way to asterisks for a user without the right, while the
    // collections and the balance stay visible.
    LPlati->SetCaption("Plati " + (AscundePlati ? String("***") : suma(fTREZOR_Plati) + " " + simbol));
    PReg->SetCaption("Curs regularizare: " + FormatFloat("0.0000", h->Fields(fTREZOR_CursReg)->AsFloat()));
}

// Hides the amount of a supplier payment, kind 0 with counterpart 0, from a user without the
// right. The flag is only raised here and not lowered, so a column hidden for another reason stays
// hidden.
void TFrmTrezor::CheckColumnTr1Hidden(TQlvDBColumn *Column, bool &isHidden)
{
    if (!AscundePlati || !TrezorDB || !TrezorDB->Trezor1->Active() || TrezorDB->Trezor1->IsEmpty())
        return;
    TDataSet *l = TrezorDB->Trezor1;
    if (UpperCase(Column->FieldName()) == "VALDOC" && Cod(l, fTREZOR1_TipTranz) == 0 &&
        Cod(l, fTREZOR1_ObiectTranz) == 0)
        isHidden = true;
}

void TFrmTrezor::CheckColumnOblHidden(TQlvDBColumn *Column, bool &isHidden)
{
    if (!AscundePlati || !TrezorDB || !TrezorDB->Trezor1->Active() || TrezorDB->Trezor1->IsEmpty())
        return;
    // Whether the obligation amounts are hidden is decided by the line they belong to and not by
    // the obligation row. Both amount columns are covered, the ordinary one and the VAT one,
    // because a split payment shows its amount in the second.
    TDataSet *l = TrezorDB->Trezor1;
    const String f = UpperCase(Column->FieldName());
    if ((f == "VALOAREAFISATA" || f == "TVAAFISAT") && Cod(l, fTREZOR1_TipTranz) == 0 &&
        Cod(l, fTREZOR1_ObiectTranz) == 0)
        isHidden = true;
}

// Narrows the obligations to those of the current line. With no line the code 0 is used, so the
// grid does not go on showing the rows of the line that was current before. Several methods call
// this first and then count on seeing only their own rows.
void TFrmTrezor::SetFilterToOblig()
{
    TTrezorDB *m = Modul();
    if (!m->OBLIGPIF->Active())
        return;
    const int64_t linie = m->Trezor1->Active() && !m->Trezor1->IsEmpty() ? Cod(m->Trezor1, fTREZOR1_CodTrezor1) : 0;
    Filtreaza(m->OBLIGPIF, TTrezorDB::FiltruObligLinie(linie));
}

void TFrmTrezor::FocusCurs()
{
    if (TQlvDBColumn *c = Coloana(GridTrezor1, "Curs"))
        GridTrezor1->SetSelectedIndex(c->Index());
    if (GridTrezor1->CanFocus())
        GridTrezor1->SetFocus();
}

// Brings the rest of the window in line with the new current line: the extension record, the
// obligations shown, the columns that may be edited and the buttons. The order matters for the
// early exit, which comes before the steps that need both tables open.
void TFrmTrezor::DsTrezor1RecordChanged(TObject *)
{
    MsgHolderTrace("Start DsTrezor1RecordChanged");
    TTrezorDB *m = Modul();
    TQlvDBMasterTable *h = m->TrezorTable;
    if (h->Active() && m->TREZOR1EXT->Active() && m->Trezor1->Active() && !m->Trezor1->IsEmpty())
        m->TREZOR1EXT->Locate("CodTrezor1", Cod(m->Trezor1, fTREZOR1_CodTrezor1), {});
    if (!h->Active() || !m->Trezor1->Active())
    {
        MsgHolderTrace("End DsTrezor1RecordChanged");
        return;
    }
    SetFilterToOblig();
    TDataSet *l = m->Trezor1;
    const bool areLinie = !l->IsEmpty();
    if (TQlvDBColumn *c = Coloana(GridTrezor1, "CarnetDoc"))
    {
        const bool incasare = areLinie && Cod(l, fTREZOR1_TipTranz) == 1;
        // Collections and payments have separate document books. The column can be edited only
        // when a book exists for the direction of the line, and an internal transfer has none to
        // choose from.
        const bool faraCarnet = incasare ? !m->CarnetChitante : !m->CarnetPlati;
        c->SetReadOnly((areLinie && Cod(l, fTREZOR1_ObiectTranz) == 3) || faraCarnet);
    }
    if (h->NetState() != dsNetBrowse)
        BPrint->SetEnabled(false);
    // Keeps the rate the line had when it became current, so that a later edit of the rate can be
    // compared with it. An empty table leaves the previous value.
    if (areLinie)
        OldTrezor1Curs = l->Fields(fTREZOR1_Curs)->AsFloat();
    if (Editare())
    {
        const bool sertar = areLinie && Cod(l, fTREZOR1_CodSertar) != 0;
        const bool anulat = areLinie && Cod(l, fTREZOR1_Anulat) != 0;
        // The kind, amount and counterpart of a line that came from the drawer are fixed by the
        // drawer item, and those of a cancelled line by its cancellation. The obligation buttons
        // are switched off for drawer lines only.
        for (const char *f : {"TipTranz", "ValDoc", "DENTRANZ"})
            if (TQlvDBColumn *c = Coloana(GridTrezor1, f))
                c->SetReadOnly(sertar || anulat);
        bAddOblig->SetEnabled(!sertar);
        bDelOblig->SetEnabled(!sertar);
    }
    MsgHolderTrace("End DsTrezor1RecordChanged");
}

void TFrmTrezor::DsTrezor1StateChange(TObject *)
{
    TDataSet *l = Modul()->Trezor1;
    // The column is moved only when lines already exist, so adding the first line of a document
    // leaves the selection where it is.
    if (l->State() == dsInsert && l->RecordCount() > 0)
        if (TQlvDBColumn *c = Coloana(GridTrezor1, "Doc"))
            GridTrezor1->SetSelectedIndex(c->Index());
}

void TFrmTrezor::bDelObligClick(TObject *)
{
    if (!Editare())
        return;
    TTrezorDB *m = Modul();
    if (m->Trezor1->IsEmpty())
        return;
    // Another document may settle the obligation this line created. Removing the row would leave
    // that settlement without its target, so the deletion stops with a message, and Abort then
    // ends the operation without showing a second one.
    if (m->LinieTrezor1Stinsa(Cod(m->Trezor1, fTREZOR1_CodTrezor1)))
    {
        Eroare("Sunt tranzactii care sting aceasta obligatie de plata/incasare !## Nu o poti sterge sau anula !");
        Abort();
    }
    if (!m->OBLIGPIF->IsEmpty())
    {
        // A row still being added is posted first, because deleting in the insert state only
        // cancels the entry instead of deleting a stored row.
        if (EsteEditare(m->OBLIGPIF))
            m->OBLIGPIF->Post();
        m->OBLIGPIF->Delete();
    }
}

void TFrmTrezor::BDelTrezClick(TObject *) { GridTrezor1->DeleteSelectedRecords(); }

// A line that did not come from the drawer is simply deleted. For a drawer line, the other lines
// of the same drawer item have to go with it, since together they represent one instrument, and
// the user is asked first.
void TFrmTrezor::DeleteGridTrezor1(TDataSource *)
{
    TTrezorDB *m = Modul();
    TDataSet *l = m->Trezor1;
    if (EsteEditare(l))
        l->Post();
    if (l->IsEmpty())
        return;
    const int64_t sertar = Cod(l, fTREZOR1_CodSertar);
    if (sertar < 1)
    {
        l->Delete();
        return;
    }
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection())));
    q.SetSQLText("SELECT NRDOC, DATADOC FROM <OWNER>.NSERTAR WHERE CODSERTAR = " + IntToStr(sertar));
    q.Open();
    // The question needs the item's number and date. When the item is no longer in the table the
    // question is skipped, and the lines that carry its code are still deleted below. The
    // preselected answer is No, so pressing Enter by mistake keeps the lines.
    if (!q.IsEmpty())
    {
        const String intrebare = "Aceasta tranzactie provinde de pe sertarul de CEC-uri %s/%s##"
                                 "Stergand aceasta inregistrare vor fi sterse toate tranzactiile provenite de pe "
                                 "acest sertar##Continui stergerea ?";
        if (MultiLangMsgDlg(Format(intrebare, {q.Fields(0)->AsString(), q.Fields(1)->AsString()}), String(),
                            mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) != qmrYes)
            return;
    }
    q.Close();
    // every line of that drawer entry, one after the other; a refused one ends the deletion there
    while (l->Locate("CodSertar", sertar, {}))
        l->Delete();
}

void TFrmTrezor::Documenteasociate1Click(TObject *)
{
    TTrezorDB *m = Modul();
    // Associated documents can be opened only when the document is not being edited, and only when
    // the module has a status object to open them.
    if (Editare() || !m->DocStatus)
        return;
    m->DocStatus->BAsocClick(this);
}

void TFrmTrezor::BaseDSRecordChanged(TObject *)
{
    // The notification can arrive while the header table is being attached or when the document
    // has no book, so both the module and the book are tested.
    TTrezorDB *m = Modul();
    if (m && m->CarnetDoc)
        m->CarnetDoc->RecordChange();
}

// ---- meanings ----

int32_t TFrmTrezor::Semnificatie(int32_t TipTranz, int32_t ObiectTranz)
{
    // The pair of direction and counterpart gives the meaning of the line. Direction 2 counts as a
    // payment, so (2, 0) and (0, 0) both give tsPlataFurn, while (1, 0) gives tsIncasareClient. A
    // direction other than 0, 1 and 2 has no meaning, and neither has a payment with counterpart
    // 6.
    const bool plata = TipTranz == 0 || TipTranz == 2;
    if (!plata && TipTranz != 1)
        return tsNone;
    switch (ObiectTranz)
    {
    case 0:
        return plata ? tsPlataFurn : tsIncasareClient;
    case 1:
        return plata ? tsReturClient : tsReturFurnizor;
    case 2:
        return plata ? tsPlataAngajat : tsIncasareAngajat;
    case 3:
        return plata ? tsPlataVirament : tsIncasareVirament;
    case 4:
        return plata ? tsDirectPeCheltuieli : tsDirectPeVenituri;
    case 5:
        return plata ? tsDatoriiTaxeImpozite : tsImprumuturiSubventii;
    case 6:
        return plata ? tsNone : tsDobanda;
    default:
        return tsNone;
    }
}

int32_t TFrmTrezor::GetSemnificatieTranzactie() const
{
    TDataSet *l = Modul()->Trezor1;
    return Semnificatie(int32_t(Cod(l, fTREZOR1_TipTranz)), int32_t(Cod(l, fTREZOR1_ObiectTranz)));
}

// Chooses which open obligations the picker offers. Returns to a client and from a supplier look
// among advances, transfers among the transfers of the opposite direction's list, and the
// remaining counterparts among supplier or client obligations. Unlike Semnificatie, it treats any
// direction other than 1 as a payment.
TTipObligPIF TFrmTrezor::TipOblig(int32_t TipTranz, int32_t ObiectTranz)
{
    const bool plata = TipTranz != 1;
    switch (ObiectTranz)
    {
    case 1:
        return plata ? toblAvansClient : toblAvansFurn;
    case 3:
        return plata ? toblPlataVirament : toblIncasareVirament;
    default:
        return plata ? toblFurn : toblClient;
    }
}

TTipObligPIF TFrmTrezor::GetTipOblig() const
{
    TDataSet *l = Modul()->Trezor1;
    return TipOblig(int32_t(Cod(l, fTREZOR1_TipTranz)), int32_t(Cod(l, fTREZOR1_ObiectTranz)));
}

// The position of a text is its ObiectTranz code: "Retur" is row 1 and code 1. The list for kind
// 33 has no transfers, so its rows from 3 on are one behind, and RandLaObiect corrects that. A new
// entry placed anywhere but at the end would shift the codes of those after it.
std::vector<String> TFrmTrezor::ListaContrapartide(int32_t TipDoc, int32_t TipTranz)
{
    const bool plata = TipTranz == 0 || TipTranz == 2;
    if (!plata && TipTranz != 1)
        return {};
    switch (TipDoc)
    {
    case 29:
    case 30:
        if (plata)
            return {"Furnizor",
                    "Retur",
                    "Angajat",
                    "Viramente interne (plati)",
                    "*Direct pe cheltuieli(TVA)",
                    "Datorii, taxe, impozite"};
        // Interest, code 6, is offered for collections in a bank document of kind 30 only. The
        // list for kind 29 is the same without its last row.
        if (TipDoc == 30)
            return {"Client",
                    "Retur",
                    "Angajat",
                    "Viramente interne (incasari)",
                    "*Direct pe venituri(TVA)",
                    "Imprumuturi, subventii",
                    "Dobanda"};
        return {"Client",
                "Retur",
                "Angajat",
                "Viramente interne (incasari)",
                "*Direct pe venituri(TVA)",
                "Imprumuturi, subventii"};
    case 31:
        if (plata)
            return {"Furnizor", "Retur"};
        return {"Client", "Retur"};
    case 33:
        if (plata)
            return {"Furnizor", "Retur", "Angajat", "*Direct pe cheltuieli(TVA)", "Datorii, taxe, impozite"};
        return {"Client", "Retur", "Angajat", "*Direct pe venituri(TVA)", "Imprumuturi, subventii"};
    default:
        return {};
    }
}

// In a document of kind 33 row 2 stays 2, row 3 becomes code 4 and row 4 becomes code 5. The other
// kinds use the row as it is. A negative row, which means that nothing was chosen, becomes -1 and
// goes on to the caller.
int32_t TFrmTrezor::RandLaObiect(int32_t TipDoc, int32_t Rand)
{
    if (Rand < 0)
        return -1;
    // the person document has no internal-transfer row
    return TipDoc == 33 && Rand > 2 ? Rand + 1 : Rand;
}

// The reverse of RandLaObiect, used to preselect the present counterpart: for kind 33 code 4 is
// row 3 and code 5 is row 4. A negative code selects nothing.
int32_t TFrmTrezor::ObiectLaRand(int32_t TipDoc, int32_t Obiect)
{
    if (Obiect < 0)
        return -1;
    return TipDoc == 33 && Obiect >= 3 ? Obiect - 1 : Obiect;
}

int32_t TFrmTrezor::FillAndSelectOption()
{
    TDataSet *l = Modul()->Trezor1;
    TQlvListDlg dlg(nullptr);
    // The list must keep its order, because the chosen row number is turned into a code by
    // position.
    dlg.SetSorted(false);
    dlg.SetVisibleItems(8);
    for (const String &s : ListaContrapartide(TipDoc(), int32_t(Cod(l, fTREZOR1_TipTranz))))
        dlg.Add(s, nullptr);
    dlg.SetSelectedIndex(ObiectLaRand(TipDoc(), int32_t(Cod(l, fTREZOR1_ObiectTranz))));
    return RandLaObiect(TipDoc(), dlg.Execute(GridTrezor1));
}

// Takes the chosen counterpart code, checks that the line and header allow it and starts the
// search for the counterpart. It returns false when nothing was chosen or a check failed, and in
// those cases the line still has its old counterpart.
bool TFrmTrezor::DoSolveSemnificTranz(int32_t Opt)
{
    if (Opt < 0)
        return false;
    TTrezorDB *m = Modul();
    TDataSet *l = m->Trezor1;
    TDataSet *h = m->TrezorTable;
    // Negative amounts are accepted only for direct postings and for taxes or loans, codes 4 and
    // 5. The other counterparts settle open obligations or write one of their own, for which a
    // negative amount is refused.
    if (Opt != 4 && Opt != 5 && l->Fields(fTREZOR1_ValDoc)->AsFloat() < 0)
    {
        Eroare("Nu poti selecta acest tip de tranzactie cand ai sume negative !");
        return false;
    }
    if (Opt == 3)
    {
        // A transfer needs its source account and its date before the other end can be searched
        // for. A date stored as 0 counts as missing, like a null one.
        if (Cod(h, fTREZOR_CodBanca) == 0 || h->Fields(fTREZOR_DataDoc)->IsNull() ||
            h->Fields(fTREZOR_DataDoc)->AsFloat() == 0.0)
        {
            Eroare("Selecteaza mai intai Casa / Banca");
            return false;
        }
        SetContSursaVirament(Cod(h, fTREZOR_CodBanca));
    }
    if (Opt == 6)
    {
        const TAnLuna luna = fg_AnLuna_Lucru(nullptr);
        int64_t versiune = 0, codTip = 0;
        // The interest account depends on how the bank account is described in the working month.
        // Two things can be missing, the description itself or its accounting type, and each has
        // its own message.
        if (!BankContAreCaractContabInLuna(Cod(h, fTREZOR_CodBanca), luna.An, luna.Luna, versiune, codTip))
        {
            Eroare("Banca nu are descriere pe luna curenta!!");
            return false;
        }
        if (codTip <= 0)
        {
            Eroare("Banca nu are descriere contabila pe luna curenta!!");
            return false;
        }
        m->ContDobanda = GetContFromICont(tsDobanda, 3, codTip);
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection())));
        q.SetSQLText("SELECT SIMBOL, DEN_CONT FROM <OWNER>.NCONT WHERE CODCONT = " + IntToStr(m->ContDobanda));
        q.Open();
        // When the account is not found the symbol and the name are emptied, so that those of an
        // interest line handled earlier do not remain in the module.
        m->SimbolContDobanda = q.IsEmpty() ? String() : q.Fields(0)->AsString();
        m->DenContDobanda = q.IsEmpty() ? String() : q.Fields(1)->AsString();
        // Interest has no partner, so the counterpart is set without writing a code, and the
        // partner field of the line is not touched.
        AplicaContrapartida(6, 0, false);
    }
    Edit(l);
    // There is nothing to search for with interest, so the obligation is written directly. The
    // other counterparts go through their search first.
    if (Opt == 6)
        AduObligatiiPlataIncasare(0, nullptr);
    else
        CautaContrapartida(Opt);
    return true;
}

// Changing the kind of counterpart or the partner drops the obligations of the line, because they
// belong to the previous one. Choosing the same partner again keeps them. With ScrieCod false the
// partner is neither compared nor written.
void TFrmTrezor::AplicaContrapartida(int32_t Opt, int64_t CodAles, bool ScrieCod)
{
    TDataSet *l = Modul()->Trezor1;
    const int32_t vechi = int32_t(Cod(l, fTREZOR1_ObiectTranz));
    const bool altul = vechi != Opt || (ScrieCod && Cod(l, fTREZOR1_CodPart) != CodAles);
    if (altul)
        StergeObligatiiLinie();
    // StergeObligatiiLinie posts the line, so editing has to be started again here. When nothing
    // was deleted the call leaves an edit in progress as it is.
    Edit(l);
    l->Fields(fTREZOR1_ObiectTranz)->SetAsLargeInt(Opt);
    if (ScrieCod)
        l->Fields(fTREZOR1_CodPart)->SetAsLargeInt(CodAles);
}

void TFrmTrezor::StergeObligatiiLinie()
{
    TTrezorDB *m = Modul();
    TDataSet *l = m->Trezor1;
    // The line is posted before its obligations are deleted, so the work below starts from a
    // stored row and not from one half entered.
    if (EsteEditare(l))
        l->Post();
    const int64_t linie = Cod(l, fTREZOR1_CodTrezor1);
    TDataSet *o = m->OBLIGPIF;
    TPastreazaFiltru p(o);
    Filtreaza(o, "CodTrezor1 = " + IntToStr(linie));
    // Each deletion takes the row out of the filtered set, so going back to the first row until
    // none is left reaches them all without stepping over any.
    while (!o->IsEmpty())
    {
        o->First();
        o->Delete();
    }
}

// Builds the text from its arguments alone, without reading the document. A supplier payment gives
// "Furnizor :" on the first line and the name on the second. Columns the view lacks, or a null
// view, give empty text, so the heading is still written.
String TFrmTrezor::TextDenTranz(int32_t TipTranz, int32_t Obiect, TDataSet *Vedere, const String &NumeParte,
                                bool AreAgent, bool AreCodPart, const String &DenDobanda)
{
    auto v = [Vedere](const char *f) -> String
    {
        TField *c = Vedere ? Vedere->FindField(f) : nullptr;
        return c ? c->AsString() : String();
    };
    // The same name can be used in two ways: with AreAgent it is shown as the agent of a client
    // collection, with AreCodPart as the party of a direct posting.
    const String agent = AreAgent ? "(Agent:" + NumeParte + ")" : String();
    const String parte = AreCodPart ? "(" + NumeParte + ")" : String();
    const String cr(CR);
    if (TipTranz != 1)
        switch (Obiect)
        {
        case 0:
            return "Furnizor :" + cr + v("Den_Part");
        case 1:
            return "Retur :" + cr + v("Den_Part");
        case 2:
            return "Personal angajat :" + cr + v("Nume") + " " + v("Prenume");
        case 3:
            return "Viramente interne :" + cr + v("SimbolBanca") + " - " + v("NrCont");
        case 4:
            return "Servicii, articole fara NIR..." + parte + cr + v("Den_Cont");
        case 5:
            return "Datorii, taxe, impozite " + cr + v("Den_Cont");
        default:
            return String();
        }
    switch (Obiect)
    {
    case 0:
        return "Client: " + agent + cr + v("Den_Part");
    case 1:
        return "Retur :" + cr + v("Den_Part");
    case 2:
        return "Personal angajat :" + cr + v("Nume") + "  " + v("Prenume");
    case 3:
        return "Viramente interne :" + cr + v("SimbolBanca") + " - " + v("NrCont");
    case 4:
        return "Direct pe venituri..." + parte + cr + v("Den_Cont");
    case 5:
        return "Imprumuturi, subventii" + cr + v("Den_Cont");
    case 6:
        return "Dobanda la depozit:" + cr + DenDobanda;
    default:
        return String();
    }
}

void TFrmTrezor::SetDenTranz(TDataSet *Vedere)
{
    TTrezorDB *m = Modul();
    TDataSet *l = m->Trezor1;
    const int32_t tip = int32_t(Cod(l, fTREZOR1_TipTranz));
    const int32_t obiect = int32_t(Cod(l, fTREZOR1_ObiectTranz));
    // a vehicle sheet's employee payment keeps its own description
    if (tip != 1 && obiect == 2 && m->FromFAZ)
        return;
    // Writes the description and posts the line. Callers that change the line afterwards have to
    // start editing again.
    Edit(l);
    l->Fields(fTREZOR1_DenTranz)->SetAsString(
        TextDenTranz(tip, obiect, Vedere, l->Fields(fTREZOR1_NumeAgent)->AsString(), Cod(l, fTREZOR1_Agent) > 0,
                     Cod(l, fTREZOR1_CodPart) != 0, m->DenContDobanda));
    l->Post();
}

// Sets the account of an obligation in course according to the settlement type 1, 2 or 3, for
// cheques and for the two kinds of bills. Any other type leaves the row as it was. The row is left
// in edit, and ScrieInOblig posts it after the call.
void TFrmTrezor::OnTipDecontChanged(int32_t SemnifTranz, TDataSet *aObligPIF)
{
    TTrezorDB *m = Modul();
    TDataSet *l = m->Trezor1;
    const int64_t tipDecont = Cod(l, fTREZOR1_TipDecont);
    if (tipDecont < 1 || tipDecont > 3)
        return;
    // A return goes the opposite way. A collection in course with counterpart 0 takes the
    // collection account, while a collection that is a return from a supplier takes the payment
    // account.
    const bool furnizorSauClient = Cod(l, fTREZOR1_ObiectTranz) == 0;
    // a payment in course to a supplier takes the payment side, a collection from a client the collection side
    const bool sidePlata = SemnifTranz == tsPlataInCurs ? furnizorSauClient : !furnizorSauClient;
    int32_t icont = int32_t(tipDecont);
    String simbol;
    switch (tipDecont)
    {
    case 1:
        simbol = sidePlata ? m->SimbolPlatiCEC : m->SimbolIncasariCEC;
        break;
    case 2:
        simbol = sidePlata ? m->SimbolEfectePlata : m->SimbolEfecteIncasat;
        break;
    default:
        simbol = sidePlata ? m->SimbolEfecteRemisePlata : m->SimbolEfecteRemiseIncasat;
        break;
    }
    Edit(aObligPIF);
    aObligPIF->Fields(fOBLIGPIF_ICont)->SetAsLargeInt(icont);
    aObligPIF->Fields(fOBLIGPIF_SimbolCont)->SetAsString(simbol);
}

bool TFrmTrezor::StingereVirament(int32_t SemnifCodStins)
{
    return SemnifCodStins == tsPlataVirament || SemnifCodStins == tsIncasareVirament;
}

// Follows a settling obligation to the one it settles. Both results are written only when a link
// is found, so callers start them at 0.
bool TFrmTrezor::GetCodObligStins(int64_t CodStingator, TDataSet *StingereTbl, int64_t &CodStins,
                                  int64_t &Ordonantare)
{
    if (!StingereTbl->Locate("CodStingatorPIF", CodStingator, {}))
        return false;
    CodStins = Cod(StingereTbl, fSTINGERE_CodStinsPIF);
    // The two codes of an authorised payment are multiplied into one key, the same one the picker
    // shows in its Ordonantare column: 120 and 30 give 3600. A link without an authorised payment
    // gives 0.
    Ordonantare = Cod(StingereTbl, fSTINGERE_CodPlata1) * Cod(StingereTbl, fSTINGERE_TipDocPlati);
    return true;
}

// ---- VAT ----

void TFrmTrezor::CalculeazaTVA()
{
    // Works out the VAT contained in the amount of the current obligation. Direct postings have it
    // calculated in each case, advances only when the constant for their kind asks for it, and
    // other rows are left alone. The row stays in edit after the call.
    TTrezorDB *m = Modul();
    TDataSet *h = m->TrezorTable;
    TDataSet *l = m->Trezor1;
    TDataSet *o = m->OBLIGPIF;
    if (o->IsEmpty())
        return;
    const int64_t moneda = TipDoc() == 33 ? Cod(h, fTREZOR_MonedaPers) : Cod(h, fTREZOR_CodMoneda);
    const bool lei = moneda == 0;
    const bool direct = Cod(l, fTREZOR1_ObiectTranz) == 4;
    // Supplier advances carry VAT only in lei. Client advances follow one of three constants, for
    // foreign currency, for documents of kind 31 and for the rest in lei. This is the same rule as
    // in CondTVAAvans, and the two have to be changed together.
    if (!direct)
    {
        const int64_t semn = Cod(o, fOBLIGPIF_Semnificatie);
        bool cuTVA = false;
        if (semn == tsPlataInAvansFurn || semn == tsIncasareInAvansReturFurn)
            cuTVA = lei && TVAPlatiAvans;
        else if (semn == tsPlataInAvansReturClient || semn == tsIncasareInAvansClient)
            cuTVA = !lei ? TVAIncasariAvansVal : (TipDoc() == 31 ? TVAIncasariAvansCEC : TVAIncasariAvans);
        if (!cuTVA)
            return;
    }
    const bool areProc = !o->Fields(fOBLIGPIF_ProcTVA)->IsNull();
    // A direct posting may have its own rate, which then takes precedence over the default one,
    // even when it is 0. Advances use the default rate.
    const double p = direct && areProc ? o->Fields(fOBLIGPIF_ProcTVA)->AsFloat() : m->ProcTVAImplicit;
    Edit(o);
    // The amount includes the VAT, so the tax is taken out of it and not added: 119 at a rate of
    // 19 gives 119 * 19 / 119 = 19. A rate of 0 gives 0.
    o->Fields(fOBLIGPIF_TVA)->SetAsFloat(QlvRound(o->Fields(fOBLIGPIF_Valoare)->AsFloat() * p / (p + 100), 2));
    // The default rate is also stored on a direct posting that had none, so that the row shows
    // which rate was used. areProc was read before this, so the choice of the rate is not
    // influenced by it.
    if (direct && m->ProcTVAImplicit != 0 && !areProc)
    {
        o->DisableControls();
        o->Fields(fOBLIGPIF_ProcTVA)->SetAsFloat(m->ProcTVAImplicit);
        o->EnableControls();
    }
}

// Copies an amount from an obligation to its general record, found by code through a filter. The
// filter is removed on both ways out, an exception included, because later steps expect to see the
// whole table. A filter set before the call is not put back.
void TFrmTrezor::PropagaValCampInGeneral(int64_t CodGeneral, double ValCamp, int FieldIndex)
{
    TDataSet *g = Modul()->General;
    g->SetFiltered(false);
    g->SetFilter("CodGeneral = " + IntToStr(CodGeneral));
    g->SetFiltered(true);
    try
    {
        for (g->First(); !g->Eof(); g->Next())
        {
            g->Edit();
            g->Fields(FieldIndex)->SetAsFloat(ValCamp);
        }
        // Moving to the next record posts the previous one. A record that is still being edited
        // when the loop ends is posted here.
        if (EsteEditare(g))
            g->Post();
    }
    catch (...)
    {
        g->SetFiltered(false);
        g->SetFilter(String());
        throw;
    }
    g->SetFiltered(false);
    g->SetFilter(String());
}

// ---- obligations written by a line ----

namespace
{
// A column of the picker's current row by name; 0 / empty when the view lacks it.
TField *Camp(TDataSet *d, const char *Nume) { return d ? d->FindField(Nume) : nullptr; }
double ValCamp(TDataSet *d, const char *Nume)
{
    TField *f = Camp(d, Nume);
    return f ? f->AsFloat() : 0;
}
int64_t CodCamp(TDataSet *d, const char *Nume)
{
    TField *f = Camp(d, Nume);
    return f ? f->AsLargeInt() : 0;
}
String TextCamp(TDataSet *d, const char *Nume)
{
    TField *f = Camp(d, Nume);
    return f ? f->AsString() : String();
}
} // namespace

// The person document keeps its currency in another header field than the rest. The result 0 means
// lei, and callers use it to decide whether an exchange rate is needed.
int64_t TFrmTrezor::MonedaDoc() const
{
    TDataSet *h = Modul()->TrezorTable;
    return TipDoc() == 33 ? Cod(h, fTREZOR_MonedaPers) : Cod(h, fTREZOR_CodMoneda);
}

// A line is a VAT split either because the whole account is a VAT account or because the line
// itself is marked. In both cases the amounts go into the VAT columns of the obligations and
// links.
bool TFrmTrezor::TranzactieSplitTVA() const
{
    return Modul()->isContPentruTVA || Cod(Modul()->Trezor1, fTREZOR1_PlataTVA) == 1;
}

// Opens the general record that an obligation belongs to. The cursor stays on the new record, and
// ScrieInOblig reads its code from there, so the two have to be called one after the other with
// nothing moving the table in between.
void TFrmTrezor::ScrieInGeneral(int32_t SemnifTranz)
{
    TTrezorDB *m = Modul();
    TDataSet *g = m->General;
    g->Append();
    g->Fields(fGENERAL_TipDoc)->SetAsLargeInt(TipDoc());
    g->Fields(fGENERAL_CodDoc)->SetAsLargeInt(Cod(m->Trezor1, fTREZOR1_CodTrezor1));
    g->Fields(fGENERAL_Moneda)->SetAsLargeInt(MonedaDoc());
    g->Fields(fGENERAL_Semnificatie)->SetAsLargeInt(SemnifTranz);
    g->Post();
}

// Writes one obligation of the current line and returns its code. An ICont of -1 leaves the
// account to the rules for the kind of transaction, and a CoefProvizion of -1 leaves the picker's
// coefficient. When a picker is open its current row supplies further data, so that row has to be
// the one being settled.
int64_t TFrmTrezor::ScrieInOblig(int32_t SemnifTranz, double Valoare, double Rest, const String &DenDocLegatura,
                                 int32_t SemnifCodStins, int64_t CodObligAsociat, int32_t ICont,
                                 const String &SimbolCont, double TVAAvansStins, double CoefProvizion)
{
    TTrezorDB *m = Modul();
    TDataSet *o = m->OBLIGPIF, *l = m->Trezor1, *h = m->TrezorTable;
    // An open picker without rows is treated like no picker at all, so the reads below do not
    // touch an empty view.
    TDataSet *p = ObligPIFPicker ? ObligPIFPicker->ViewObligPIF : nullptr;
    if (p && (!p->Active() || p->IsEmpty()))
        p = nullptr;
    const int64_t obiect = Cod(l, fTREZOR1_ObiectTranz);
    o->Append();
    // The code is read straight after Append because the links written later need it. It is
    // returned to the caller after the row is posted.
    const int64_t cod = Cod(o, fOBLIGPIF_CodObligPIF);
    // the row is written by code: the grid's cell reactions stay out of it
    const bool eraSkip = SkipChanges;
    SkipChanges = true;
    try
    {
        o->Fields(fOBLIGPIF_CodGeneral)->SetAsLargeInt(Cod(m->General, fGENERAL_CodGeneral));
        o->Fields(fOBLIGPIF_Semnificatie)->SetAsLargeInt(SemnifTranz);
        // following authorisations, a payment's analysis node is the chosen person's or account's
        if (DoarOrdonantari && Cod(l, fTREZOR1_TipTranz) != 1)
        {
            TDataSet *ales = obiect == 2 ? PersoanaAleasa : (obiect == 4 || obiect == 5) ? ContAles : nullptr;
            if (TField *n = ales && ales->Active() && !ales->IsEmpty() ? ales->FindField("CodAnalizaNod") : nullptr)
                o->Fields(fOBLIGPIF_CodAnalizaNod)->SetAsLargeInt(n->AsLargeInt());
        }
        // In a person document a direct posting or a tax takes the cost centre of that person when
        // the constant is set to 3. CodBanca holds the person's code here. A person who is not
        // found gives centre 0.
        if (TipDoc() == 33 && Cod(h, fTREZOR_CodBanca) != 0 && (obiect == 4 || obiect == 5) &&
            Intreg(Constanta("BUTONCCTREZORERIE")) == 3)
        {
            TQlvDBSQLTable q(nullptr);
            q.SetConnection(NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection())));
            q.SetSQLText("SELECT CODCENTRU FROM <OWNER>.NPERS WHERE CODPERS = " + IntToStr(Cod(h, fTREZOR_CodBanca)));
            q.Open();
            o->Fields(fOBLIGPIF_CodCentru)->SetAsLargeInt(q.IsEmpty() ? 0 : Intreg(q.Fields(0)->AsString()));
        }
        if ((SemnifCodStins == tsPlataInCurs || SemnifCodStins == tsIncasareInCurs) && p)
        {
            o->Fields(fOBLIGPIF_ContBankTranzactie)->SetAsLargeInt(CodCamp(p, "CodLocatie"));
            o->Fields(fOBLIGPIF_ObiectTranzStins)->SetAsLargeInt(CodCamp(p, "ObiectTranzStins"));
        }
        // With a real account the row inherits the analysis data of the obligation it settles, so
        // the payment is reported in the same places as the invoice. The due date is copied only
        // when the view has that column.
        if (p && ICont > 0)
        {
            o->Fields(fOBLIGPIF_CoefProvizion)->SetAsFloat(ValCamp(p, "CoefProvizion"));
            o->Fields(fOBLIGPIF_CodCentru)->SetAsLargeInt(CodCamp(p, "CodCentru"));
            o->Fields(fOBLIGPIF_CodAnalizaNod)->SetAsLargeInt(CodCamp(p, "CodAnalizaNod"));
            o->Fields(fOBLIGPIF_Subunitatea)->SetAsLargeInt(CodCamp(p, "Subunitatea"));
            if (TField *t = Camp(p, "Termen"))
                o->Fields(fOBLIGPIF_Termen)->SetAsString(t->AsString());
            o->Fields(fOBLIGPIF_CursIstoric)->SetAsFloat(ValCamp(p, "CursIstoric"));
            const TTipObligPIF k = ObligPIFPicker->FTipOblig;
            if ((k == toblFurn || k == toblClient) && Intreg(Constanta("GestDocStins")) == 1)
            {
                TQlvDBSQLTable q(nullptr);
                q.SetConnection(NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection())));
                // The warehouse comes from the journal of the settled document. Should several be
                // found, the first row returned is used, and with none the field is left as it is.
                q.SetSQLText("SELECT DISTINCT GEST FROM <OWNER>.JURNAL WHERE TIPDOC = " +
                             IntToStr(CodCamp(p, "TipDoc")) + " AND CODDOC = " + IntToStr(CodCamp(p, "CodDoc")));
                q.Open();
                if (!q.IsEmpty())
                    o->Fields(fOBLIGPIF_CodGest)->SetAsLargeInt(q.Fields(0)->AsLargeInt());
            }
        }
        // Comes after the copy from the picker, so a coefficient given by the caller replaces the
        // copied one.
        if (CoefProvizion != -1)
            o->Fields(fOBLIGPIF_CoefProvizion)->SetAsFloat(CoefProvizion);
        const bool negInterzise = InterzisValoriNegative();
        // A row that settles a transfer is written complete: nothing remains open, and the
        // currency and rate are those of the transfer it settles. A rate of 0 is replaced by 1, so
        // that the amount can be multiplied by it without vanishing.
        if (StingereVirament(SemnifCodStins))
        {
            o->Fields(fOBLIGPIF_Valoare)->SetAsFloat(Valoare);
            o->DisableControls();
            o->Fields(fOBLIGPIF_ValoareAfisata)->SetAsFloat(Valoare);
            o->EnableControls();
            o->Fields(fOBLIGPIF_Rest)->SetAsFloat(0);
            const double curs = p ? p->Fields(15)->AsFloat() : 0;
            o->Fields(fOBLIGPIF_Curs)->SetAsFloat(curs == 0 ? 1 : curs);
            o->Fields(fOBLIGPIF_Moneda)->SetAsLargeInt(p ? p->Fields(13)->AsLargeInt() : 0);
        }
        else
        {
            // On a VAT split the whole amount is VAT, so 19 goes into the VAT part, the value and
            // both rests, and is shown in the VAT column. On an ordinary row the VAT part is 0,
            // which is what ValoareObligPIF uses to tell the two apart.
            if (TranzactieSplitTVA())
            {
                for (int f : {fOBLIGPIF_DinCareTVA, fOBLIGPIF_Valoare, fOBLIGPIF_Rest, fOBLIGPIF_RestTVA})
                    o->Fields(f)->SetAsFloat(Valoare);
                o->Fields(fOBLIGPIF_TVAAfisat)->SetAsFloat(negInterzise ? std::fabs(Valoare) : Valoare);
            }
            else
            {
                o->Fields(fOBLIGPIF_DinCareTVA)->SetAsFloat(0);
                o->Fields(fOBLIGPIF_Valoare)->SetAsFloat(Valoare);
                // When negative amounts are forbidden the user sees the amount without its sign,
                // while the stored value keeps it. An amount of -50 is then shown as 50.
                o->Fields(fOBLIGPIF_ValoareAfisata)->SetAsFloat(negInterzise ? std::fabs(Valoare) : Valoare);
                o->Fields(fOBLIGPIF_Rest)->SetAsFloat(Rest);
                o->Fields(fOBLIGPIF_RestTVA)->SetAsFloat(0);
            }
            // In a currency document a row that settles an invoice takes that invoice's rate, and
            // other rows take the line's own rate. In lei the rate is not set here.
            if (MonedaDoc() != 0)
            {
                const bool dinPicker = p && (SemnifTranz == tsPlataFurn || SemnifTranz == tsReturFurnizor ||
                                             SemnifTranz == tsIncasareClient || SemnifTranz == tsReturClient);
                o->Fields(fOBLIGPIF_Curs)->SetAsFloat(dinPicker ? p->Fields(15)->AsFloat()
                                                                : l->Fields(fTREZOR1_Curs)->AsFloat());
            }
            const int64_t stinsPicker = p ? p->Fields(10)->AsLargeInt() : 0;
            // A return that settles an advance has to give back its share of the advance's VAT.
            // This applies only when the picker row is itself one of the four kinds of advance.
            if (p && (SemnifTranz == tsReturClient || SemnifTranz == tsReturFurnizor) &&
                (stinsPicker == tsPlataInAvansFurn || stinsPicker == tsIncasareInAvansClient ||
                 stinsPicker == tsPlataInAvansReturClient || stinsPicker == tsIncasareInAvansReturFurn))
            {
                const double rest = p->Fields(5)->AsFloat();
                double tva = 0;
                // The share is skipped when nothing is open, which also keeps the division below
                // from dividing by 0. The VAT then stays 0.
                if (rest != 0)
                {
                    TQlvDBSQLTable q(nullptr);
                    q.SetConnection(NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection())));
                    q.SetSQLText("SELECT SUM(COALESCE(G.TVA, 0)) FROM <OWNER>.STINGERE S, <OWNER>.OBLIGPIF O, "
                                 "<OWNER>.GENERAL G WHERE S.CODSTINSPIF = " +
                                 IntToStr(p->Fields(0)->AsLargeInt()) +
                                 " AND O.CODOBLIGPIF = S.CODSTINGATORPIF AND G.CODGENERAL = O.CODGENERAL AND NOT "
                                 "EXISTS (SELECT CODSTINGERE FROM <OWNER>.TMP_STINGERE_INITIAL WHERE CODSTINGERE = "
                                 "S.CODSTINGERE)");
                    q.Open();
                    const double stins = q.IsEmpty() ? 0 : q.Fields(0)->AsFloat();
                    // The VAT not yet used is spread in proportion. With 50 in field 7, 19 in
                    // field 16, nothing used by other settlements and 100 in field 5, the result
                    // is 50 * 19 / 100 = 9.5.
                    tva = p->Fields(7)->AsFloat() * (p->Fields(16)->AsFloat() - stins) / rest;
                }
                o->Fields(fOBLIGPIF_TVA)->SetAsFloat(tva);
            }
            if (SemnifTranz == tsReturCECFurn_AnulareAvans || SemnifTranz == tsReturCECClient_AnulareAvans)
                o->Fields(fOBLIGPIF_TVA)->SetAsFloat(TVAAvansStins);
        }
        // A direct posting has no open account with a partner, so the partner chosen on the line
        // is not carried to its obligation.
        if (obiect != 4)
            o->Fields(fOBLIGPIF_CodPart)->SetAsLargeInt(Cod(l, fTREZOR1_CodPart));
        // Only -1 means that no account was given. A 0 is written like any other code, together
        // with the symbol that came with it.
        if (ICont != -1)
        {
            o->Fields(fOBLIGPIF_ICont)->SetAsLargeInt(ICont);
            o->Fields(fOBLIGPIF_SimbolCont)->SetAsString(SimbolCont);
        }
        o->Fields(fOBLIGPIF_CodTrezor1)->SetAsLargeInt(Cod(l, fTREZOR1_CodTrezor1));
        o->Fields(fOBLIGPIF_DenDocLegatura)->SetAsString(DenDocLegatura);
        o->Fields(fOBLIGPIF_SemnifCodStins)->SetAsLargeInt(SemnifCodStins);
        o->Fields(fOBLIGPIF_CodObligAsociat)->SetAsLargeInt(CodObligAsociat);
        // Some kinds decide the account themselves, and this runs after the caller's account has
        // been written, so for them the rule here has the last word.
        switch (SemnifTranz)
        {
        case tsPlataInAvansFurn:
        case tsIncasareInAvansReturFurn:
        case tsPlataInAvansReturClient:
        case tsIncasareInAvansClient:
        {
            // Advances on the supplier side use account kind 4, those on the client side kind 5.
            // The symbol is filled only when the partner has an accounting description in the
            // working month, and otherwise stays as it was.
            const int32_t ic = SemnifTranz == tsPlataInAvansFurn || SemnifTranz == tsIncasareInAvansReturFurn ? 4 : 5;
            o->Fields(fOBLIGPIF_ICont)->SetAsLargeInt(ic);
            const TAnLuna luna = fg_AnLuna_Lucru(nullptr);
            int64_t versiune = 0, codTip = 0;
            if (PartAreCaractContabInLuna(int32_t(Cod(l, fTREZOR1_CodPart)), luna.An, luna.Luna, versiune, codTip))
                o->Fields(fOBLIGPIF_SimbolCont)->SetAsString(
                    GetSimbolCont(GetContFromICont(SemnifTranz, ic, codTip)));
            break;
        }
        case tsPlataInCurs:
        case tsIncasareInCurs:
            OnTipDecontChanged(SemnifTranz, o);
            o->Fields(fOBLIGPIF_ContBankTranzactie)->SetAsLargeInt(Cod(h, fTREZOR_CodBanca));
            break;
        case tsPlataVirament:
        case tsIncasareVirament:
            o->Fields(fOBLIGPIF_ICont)->SetAsLargeInt(m->IContViramenteInterne);
            o->Fields(fOBLIGPIF_SimbolCont)->SetAsString(m->SimbolViramenteInterne);
            // The source account is noted only on a transfer that opens a new obligation. One that
            // settles an earlier transfer is already tied to it through its link.
            if (SemnifCodStins == 0)
                o->Fields(fOBLIGPIF_ContBankTranzactie)->SetAsLargeInt(Cod(h, fTREZOR_CodBanca));
            break;
        case tsPlataAngajat:
        case tsIncasareAngajat:
            o->Fields(fOBLIGPIF_Curs)->SetAsFloat(l->Fields(fTREZOR1_Curs)->AsFloat());
            break;
        default:
            break;
        }
        // Must follow the switch, because the cost centre is looked up by the account symbol and
        // for advances that symbol is set there. An account without a centre leaves the field as
        // it is.
        if ((SemnifTranz == tsDirectPeCheltuieli || SemnifTranz == tsDatoriiTaxeImpozite ||
             SemnifTranz == tsPlataInAvansFurn || SemnifTranz == tsIncasareInAvansClient) &&
            Intreg(Constanta("BUTONCCTREZORERIE")) == 2)
        {
            int64_t centru = 0;
            if (CentruContLuna(o->Fields(fOBLIGPIF_SimbolCont)->AsString(), centru))
                o->Fields(fOBLIGPIF_CodCentru)->SetAsLargeInt(centru);
        }
        o->Post();
    }
    catch (...)
    {
        SkipChanges = eraSkip;
        // A row that is only half written is cancelled, so it does not stay in edit and get posted
        // by the next move. The exception then goes on to the caller.
        if (EsteEditare(o))
            o->Cancel();
        throw;
    }
    SkipChanges = eraSkip;
    AdjustGridOblig();
    return cod;
}

// Puts the part of the line not yet distributed on the chosen account. With
// ForteazaModificareICont and rows already present, it moves those rows to the new account instead
// and adds none.
void TFrmTrezor::DoRezolvaDirectPeCont(int64_t ICont, const String &Simbol, bool ForteazaModificareICont,
                                       TDataSet *Ales)
{
    TTrezorDB *m = Modul();
    TDataSet *l = m->Trezor1, *o = m->OBLIGPIF;
    // The chosen row is remembered because ScrieInOblig reads the analysis node from it later.
    if (Ales)
        ContAles = Ales;
    SetFilterToOblig();
    double distribuit = 0;
    for (o->First(); !o->Eof(); o->Next())
        distribuit += o->Fields(fOBLIGPIF_ValoareAfisata)->AsFloat();
    // A line of 100 with rows of 60 already distributed leaves 40. Both sides are rounded to two
    // decimals first, so that sums of fractions do not leave a remainder smaller than a cent.
    double val = QlvRound(l->Fields(fTREZOR1_ValDoc)->AsFloat(), 2) - QlvRound(distribuit, 2);
    const int64_t obiect = Cod(l, fTREZOR1_ObiectTranz);
    // A payment that follows an authorisation takes the amount authorised for the chosen account
    // and not what is left of the line.
    if (DoarOrdonantari && Cod(l, fTREZOR1_TipTranz) != 1 && Cod(l, fTREZOR1_CodPLATA1) > 0 && Ales &&
        (obiect == 4 || obiect == 5))
        val = ValCamp(Ales, "Valoare");
    const bool negInterzise = InterzisValoriNegative();
    if (negInterzise && val < 0)
        return;
    if (!o->IsEmpty() && ForteazaModificareICont)
    {
        for (o->First(); !o->Eof(); o->Next())
        {
            o->Edit();
            o->Fields(fOBLIGPIF_ICont)->SetAsLargeInt(ICont);
            o->Fields(fOBLIGPIF_SimbolCont)->SetAsString(Simbol);
            o->Post();
        }
        return;
    }
    // Nothing is written when the line is fully distributed. A negative remainder is written only
    // where negative amounts are allowed, for example to correct a line distributed beyond its
    // value.
    if (negInterzise ? val <= 0 : val == 0)
        return;
    const int32_t semn = GetSemnificatieTranzactie();
    const String text = obiect == 5 ? "Direct pe cont"
                                    : (Cod(l, fTREZOR1_TipTranz) == 1 ? "Pe venituri" : "Pe cheltuieli");
    ScrieInGeneral(semn);
    ScrieInOblig(semn, val, val, text, 0, 0, int32_t(ICont), Simbol, 0, -1);
}

// Gives a number as SQL expects it, with a decimal point whatever the locale: 12,5 becomes 12.5.
// At most four decimals are kept, and trailing zeros are dropped.
String TFrmTrezor::ValoareText(double Valoare)
{
    return StringReplace(FormatFloat("0.####", Valoare), ",", ".", {rfReplaceAll});
}

// Looks for the authorised payment that a settlement carries out. Both results are set to 0 first,
// so a caller can store them even when the answer is false.
bool TFrmTrezor::GetCodlegaturaPlata(int64_t CodObligPIF, double Valoare, int32_t SplitTVA, int64_t &CodPlata1,
                                     int32_t &TipDocPlati)
{
    CodPlata1 = 0;
    TipDocPlati = 0;
    if (!(DoarPlatiMT103 || TipDoc() == 30 || (TipDoc() == 31 && PlatiOrdonantate)))
        return false;
    TTrezorDB *m = Modul();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection())));
    // The amount has to match exactly and the VAT flag has to be the same. A payment already
    // marked as settled is still accepted when it is listed in TMP_STINGERE_INITIAL, so a document
    // being edited can find its own again. Payments dated after the line are left out.
    q.SetSQLText("SELECT P1.CODPLATA1, P.TIPDOC FROM <OWNER>.PLATI P, <OWNER>.PLATI1 P1 WHERE P1.CODPLATA = "
                 "P.CODPLATA AND COALESCE(P1.SPLITTVA, 0) = " +
                 IntToStr(SplitTVA) +
                 " AND (COALESCE(P1.STINSA, 0) = 0 OR P1.CODPLATA1 IN (SELECT CODPLATA1 FROM "
                 "<OWNER>.TMP_STINGERE_INITIAL)) AND P1.CODOBLIGPIF = " +
                 IntToStr(CodObligPIF) + " AND P1.VALOARE = " + ValoareText(Valoare) +
                 " AND P.DATA <= TO_DATE('" +
                 FormatDateTime("dd.mm.yyyy", m->Trezor1->Fields(fTREZOR1_DataDoc)->AsDateTime()) +
                 "', 'DD.MM.YYYY')");
    q.Open();
    if (q.IsEmpty())
        return false;
    CodPlata1 = q.Fields(0)->AsLargeInt();
    TipDocPlati = int32_t(q.Fields(1)->AsLargeInt());
    return true;
}

// Gives the amount of a row as seen by the current line. On a VAT split this is the VAT part. On
// an ordinary line it is the value, and a row that has a VAT part counts as 0, so a VAT payment
// does not reduce what is offered there.
double TFrmTrezor::ValoareObligPIF(TDataSet *aTbl) const
{
    const double dinCare = aTbl->Fields(fOBLIGPIF_DinCareTVA)->AsFloat();
    if (TranzactieSplitTVA())
        return dinCare;
    return dinCare == 0 ? aTbl->Fields(fOBLIGPIF_Valoare)->AsFloat() : 0;
}

double TFrmTrezor::ValoareObligPIFDeScazut(TDataSet *aTbl) const { return ValoareObligPIF(aTbl); }

// Puts one blank on each side of a series, or returns nothing for an empty one, so that the
// document text has no double blanks. "FF", series "AB" and number "12" give "FF AB 12", and
// without a series "FF12".
String TFrmTrezor::PrelSeriaDoc(const String &SeriaDoc)
{
    const String s = Trim(SeriaDoc);
    return s.isEmpty() ? String() : " " + s + " ";
}

// ---- open obligations of a line ----

bool TFrmTrezor::GasesteRandLinie(int32_t ICont, const String &Simbol, const String &Text, double Valoare)
{
    // the line's own single obligation (employee, interest): written once, then kept in step with the line
    TTrezorDB *m = Modul();
    TDataSet *o = m->OBLIGPIF;
    // The filter stays in place after the call. When the method returns false, the caller finds
    // the table on the line's own row and can update it directly.
    SetFilterToOblig();
    const int32_t semn = GetSemnificatieTranzactie();
    if (o->IsEmpty())
    {
        // The general record comes first, because the obligation takes its code from the record
        // just added.
        ScrieInGeneral(semn);
        ScrieInOblig(semn, Valoare, Valoare, Text, 0, 0, ICont, Simbol, 0, -1);
        return true;
    }
    return false;
}

// Keeps the single obligation of an employee line equal to the line's value. It is written the
// first time and afterwards changed only when the amount or the account kind differs. The person
// comes from the vehicle sheet when the document was made from one, otherwise from the user's
// choice.
void TFrmTrezor::RezolvaAngajat()
{
    TTrezorDB *m = Modul();
    TDataSet *l = m->Trezor1, *o = m->OBLIGPIF;
    const double val = l->Fields(fTREZOR1_ValDoc)->AsFloat();
    const int64_t pers = m->FromFAZ ? m->CodIOPers1 : CodIoPersAles;
    const String simbol = GetSimbolCont(GetContFromICont(GetSemnificatieTranzactie(), 2, pers));
    if (GasesteRandLinie(2, simbol, "Angajat", val))
        return;
    if (o->Fields(fOBLIGPIF_Valoare)->AsFloat() == val && Cod(o, fOBLIGPIF_ICont) == 2)
        return;
    o->Edit();
    for (int f : {fOBLIGPIF_Valoare, fOBLIGPIF_ValoareAfisata, fOBLIGPIF_Rest})
        o->Fields(f)->SetAsFloat(val);
    // The account is filled only when the row has none. One that is already there is kept, even if
    // it is not the employee account proposed here.
    if (Cod(o, fOBLIGPIF_ICont) == 0)
    {
        o->Fields(fOBLIGPIF_ICont)->SetAsLargeInt(2);
        o->Fields(fOBLIGPIF_SimbolCont)->SetAsString(simbol);
    }
    o->Post();
}

// Does for interest what RezolvaAngajat does for an employee, with one difference: an account kind
// other than 3 is replaced and not kept, because the interest account is fixed by the bank's
// description.
void TFrmTrezor::RezolvaDobanda()
{
    TTrezorDB *m = Modul();
    TDataSet *l = m->Trezor1, *o = m->OBLIGPIF;
    const double val = l->Fields(fTREZOR1_ValDoc)->AsFloat();
    if (GasesteRandLinie(3, m->SimbolContDobanda, "Dobanda", val))
        return;
    if (o->Fields(fOBLIGPIF_Valoare)->AsFloat() == val && Cod(o, fOBLIGPIF_ICont) == 3)
        return;
    o->Edit();
    for (int f : {fOBLIGPIF_Valoare, fOBLIGPIF_ValoareAfisata, fOBLIGPIF_Rest})
        o->Fields(f)->SetAsFloat(val);
    if (Cod(o, fOBLIGPIF_ICont) != 3)
    {
        o->Fields(fOBLIGPIF_ICont)->SetAsLargeInt(3);
        o->Fields(fOBLIGPIF_SimbolCont)->SetAsString(m->SimbolContDobanda);
    }
    o->Post();
}

// Opens a new transfer for the line's full value, but only when the line has no obligation yet.
// After a choice in the picker the rows written there are already present, so this call adds
// nothing.
void TFrmTrezor::RezolvaVirament()
{
    TTrezorDB *m = Modul();
    SetFilterToOblig();
    if (!m->OBLIGPIF->IsEmpty())
        return;
    const double val = m->Trezor1->Fields(fTREZOR1_ValDoc)->AsFloat();
    const int32_t semn = GetSemnificatieTranzactie();
    ScrieInGeneral(semn);
    ScrieInOblig(semn, val, val, "Viramente interne", 0, 0, -1, String(), 0, -1);
}

// Tells whether an advance of this kind carries VAT. A supplier advance needs both lei and its
// constant. A client advance follows one constant in foreign currency, another in documents of
// kind 31 and a third in the rest. Kinds that are not advances give false.
bool TFrmTrezor::CondTVAAvans(int32_t Semn) const
{
    const bool lei = MonedaDoc() == 0;
    if (Semn == tsPlataInAvansFurn || Semn == tsIncasareInAvansReturFurn)
        return lei && TVAPlatiAvans;
    if (Semn == tsPlataInAvansReturClient || Semn == tsIncasareInAvansClient)
        return !lei ? TVAIncasariAvansVal : (TipDoc() == 31 ? TVAIncasariAvansCEC : TVAIncasariAvans);
    return false;
}

// Keeps the part of a line that settles nothing as one advance. An amount that rounds to 0 removes
// the advance, an existing one is brought to the new amount, and otherwise a new one is written.
// For a line of 100 with 80 settled, Valoare is 20.
void TFrmTrezor::RezolvaAvans(double Valoare, TTipObligPIF Tip)
{
    TTrezorDB *m = Modul();
    TDataSet *l = m->Trezor1;
    if (QlvRound(Valoare, 2) == 0)
    {
        StergeAvans();
        return;
    }
    const int64_t avans = Cod(l, fTREZOR1_CodAvans);
    // The search runs on a clone without a filter, so the grid keeps its filter and its current
    // row. If the remembered code no longer has a row, the method goes on and writes a new
    // advance.
    TMemTable *c = m->OBLIGPIF->Clone();
    c->SetFiltered(false);
    if (avans != 0 && c->Locate("CodObligPIF", avans, {}))
    {
        if (c->Fields(fOBLIGPIF_Valoare)->AsFloat() != Valoare)
        {
            c->Edit();
            c->Fields(fOBLIGPIF_Valoare)->SetAsFloat(Valoare);
            c->Fields(fOBLIGPIF_ValoareAfisata)->SetAsFloat(Valoare);
            const int32_t semn = int32_t(Cod(c, fOBLIGPIF_Semnificatie));
            if (TipDoc() != 31 && CondTVAAvans(semn))
            {
                const double p = m->ProcTVAImplicit;
                // The VAT follows the new amount: 119 at a rate of 19 gives 19. The same figure is
                // copied to the general record, because VAT of settled advances is later summed
                // from there.
                const double tva = QlvRound(Valoare * p / (p + 100), 2);
                c->Fields(fOBLIGPIF_TVA)->SetAsFloat(tva);
                PropagaValCampInGeneral(Cod(c, fOBLIGPIF_CodGeneral), tva, fGENERAL_TVA);
            }
            c->Fields(fOBLIGPIF_Rest)->SetAsFloat(Valoare);
            c->Post();
        }
        return;
    }
    int32_t semn = tsNone;
    String text;
    switch (Tip)
    {
    case toblFurn:
        semn = tsPlataInAvansFurn;
        text = "Plata in avans";
        break;
    case toblClient:
        semn = tsIncasareInAvansClient;
        text = "Incasare in avans";
        break;
    case toblAvansClient:
        semn = tsPlataInAvansReturClient;
        text = "Plata in avans";
        break;
    case toblAvansFurn:
        semn = tsIncasareInAvansReturFurn;
        text = "Incasare in avans";
        break;
    default:
        return;
    }
    if (DoarOrdonantari && semn == tsPlataInAvansFurn)
    {
        // the line keeps only what it settles
        Edit(l);
        // A line of 100 that settles 80 is reduced to 80, and no advance is written. Payments that
        // follow authorisations may not exceed what was authorised.
        l->Fields(fTREZOR1_ValDoc)->SetAsFloat(l->Fields(fTREZOR1_ValDoc)->AsFloat() - Valoare);
        l->Post();
        return;
    }
    ScrieInGeneral(semn);
    const int64_t cod = ScrieInOblig(semn, Valoare, Valoare, text, 0, 0, -1, String(), 0, -1);
    Edit(l);
    // The line remembers the code of its advance, and this is how the next call finds the row to
    // change instead of adding a second one.
    l->Fields(fTREZOR1_CodAvans)->SetAsLargeInt(cod);
    l->Post();
}

void TFrmTrezor::StergeAvans()
{
    TTrezorDB *m = Modul();
    const int64_t avans = Cod(m->Trezor1, fTREZOR1_CodAvans);
    if (avans == 0)
        return;
    TMemTable *c = m->OBLIGPIF->Clone();
    c->SetFiltered(false);
    if (!c->Locate("CodObligPIF", avans, {}))
        return;
    // An advance that another document has already used cannot be removed. The user is told, and
    // both the advance and its general record stay.
    if (Obligatie_Stinsa(avans, NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()))) >= 1)
    {
        Eroare("``Avansul a fost deja compensat. Nu-l poti sterge.");
        return;
    }
    // The code of the general record is read before anything is deleted, because the row that
    // holds it may go along with that record.
    const int64_t general = Cod(c, fOBLIGPIF_CodGeneral);
    TMemTable *g = m->General->Clone();
    g->SetFiltered(false);
    if (g->Locate("CodGeneral", general, {}))
        g->Delete();
    // Looked up again because deleting the general record can take the obligation with it. If the
    // row is still there it is deleted here. The line keeps the old code, which RezolvaAvans will
    // not find and so replaces.
    if (c->Locate("CodObligPIF", avans, {}))
        c->Delete();
}

// A line can be entered without a partner and settle instruments picked from a common list. The
// partner is then taken from the first row with an amount taken, and the description is written to
// match. A line that already has a partner is not changed.
void TFrmTrezor::CheckCecuriLaGramada(TTipObligPIF Tip)
{
    TTrezorDB *m = Modul();
    TDataSet *l = m->Trezor1;
    if (Cod(l, fTREZOR1_CodPart) != 0 || !ObligPIFPicker)
        return;
    // Only two cases allow an undefined partner: client collections in documents of kind 30 and
    // returns in documents of kind 31.
    const bool nedefinit = (Tip == toblClient && TipDoc() == 30) ||
                           ((Tip == toblAvansClient || Tip == toblAvansFurn) && TipDoc() == 31);
    if (!nedefinit)
        return;
    TDataSet *v = ObligPIFPicker->ViewObligPIF;
    int64_t part = 0;
    for (v->First(); !v->Eof(); v->Next())
        if (v->FieldByName("PRELUAT")->AsFloat() != 0)
        {
            part = v->FieldByName("CodPart")->AsLargeInt();
            break;
        }
    if (part == 0)
        return;
    const String agent =
        Cod(l, fTREZOR1_Agent) > 0 ? "(Agent:" + l->Fields(fTREZOR1_NumeAgent)->AsString() + ")" : String();
    Edit(l);
    l->Fields(fTREZOR1_CodPart)->SetAsLargeInt(part);
    const String cr(CR);
    l->Fields(fTREZOR1_DenTranz)->SetAsString(Tip == toblClient ? "Client: " + agent + cr + GetDenPart(part)
                                                                 : "Retur: " + cr + GetDenPart(part));
    l->Post();
}

// A line of a kind 31 document carries one obligation for its full value, to be settled when the
// instrument is cashed. It is written when missing and brought to the line's amount and partner
// when they differ.
void TFrmTrezor::CheckObligdeStinsCURS()
{
    TTrezorDB *m = Modul();
    TDataSet *l = m->Trezor1;
    const int32_t semn = Cod(l, fTREZOR1_TipTranz) == 1 ? tsIncasareInCurs : tsPlataInCurs;
    const double val = l->Fields(fTREZOR1_ValDoc)->AsFloat();
    TMemTable *c = m->OBLIGPIF->Clone();
    TPastreazaFiltru p(c);
    Filtreaza(c, "(CodTrezor1 = " + IntToStr(Cod(l, fTREZOR1_CodTrezor1)) +
                     ") and ((Semnificatie = 500) or (Semnificatie = 600))");
    if (c->IsEmpty())
    {
        ScrieInGeneral(semn);
        ScrieInOblig(semn, val, val, String(), 0, 0, -1, String(), 0, -1);
        return;
    }
    // A VAT payment is rewritten even when the amount and partner are the same, because the line
    // may have been marked as VAT after the row was written, and the VAT columns have to be
    // filled.
    const bool plataTVA = Cod(l, fTREZOR1_PlataTVA) == 1;
    if (c->Fields(fOBLIGPIF_Valoare)->AsFloat() == val && Cod(c, fOBLIGPIF_CodPart) == Cod(l, fTREZOR1_CodPart) &&
        !plataTVA)
        return;
    c->Edit();
    for (int x : {fOBLIGPIF_Valoare, fOBLIGPIF_ValoareAfisata, fOBLIGPIF_Rest})
        c->Fields(x)->SetAsFloat(val);
    c->Fields(fOBLIGPIF_CodPart)->SetAsLargeInt(Cod(l, fTREZOR1_CodPart));
    if (plataTVA)
        for (int x : {fOBLIGPIF_DinCareTVA, fOBLIGPIF_RestTVA})
            c->Fields(x)->SetAsFloat(val);
    c->Post();
}

// Works like CheckObligdeStinsCURS, but for returns, where the amount is given by the caller and
// can be smaller than the line. What settles an instrument in course is left out of it, so an
// amount of 0 means that no such obligation is needed and the old one is deleted.
void TFrmTrezor::CheckObligdeStinsCURSDinRetururi(double Valoare)
{
    TTrezorDB *m = Modul();
    TDataSet *l = m->Trezor1;
    const int32_t semn = Cod(l, fTREZOR1_TipTranz) == 1 ? tsIncasareInCurs : tsPlataInCurs;
    TMemTable *c = m->OBLIGPIF->Clone();
    TPastreazaFiltru p(c);
    Filtreaza(c, "(CodTrezor1 = " + IntToStr(Cod(l, fTREZOR1_CodTrezor1)) +
                     ") and ((Semnificatie = 500) or (Semnificatie = 600))");
    if (QlvRound(Valoare, 2) == 0)
    {
        while (!c->IsEmpty())
        {
            c->First();
            c->Delete();
        }
        return;
    }
    if (c->IsEmpty())
    {
        ScrieInGeneral(semn);
        ScrieInOblig(semn, Valoare, Valoare, String(), 0, 0, -1, String(), 0, -1);
        return;
    }
    if (c->Fields(fOBLIGPIF_Valoare)->AsFloat() != Valoare)
    {
        c->Edit();
        for (int x : {fOBLIGPIF_Valoare, fOBLIGPIF_ValoareAfisata, fOBLIGPIF_Rest})
            c->Fields(x)->SetAsFloat(Valoare);
        c->Post();
    }
}

// Tells whether a line came from the drawer. The search uses an unfiltered clone, so the current
// line does not change, and an unknown code gives false.
bool TFrmTrezor::DePeSertar(int64_t CodTrezor1) const
{
    TMemTable *c = Modul()->Trezor1->Clone();
    c->SetFiltered(false);
    return c->Locate("CodTrezor1", CodTrezor1, {}) && Cod(c, fTREZOR1_CodSertar) != 0;
}

// Moves the picker to the row with both codes. The obligation alone is not enough, because rows of
// one obligation can differ by authorised payment. The callers rely on the cursor staying on the
// row found.
bool TFrmTrezor::RandPicker(int64_t CodStins, int64_t Ordonantare)
{
    TDataSet *v = ObligPIFPicker->ViewObligPIF;
    return v->Locate("CODOBLIGPIF;Ordonantare", VarArrayOf({Variant(CodStins), Variant(Ordonantare)}), {});
}

// Corrects the offer before it is shown, in three passes. Take an invoice with nothing open that
// this document had settled with 100. The first pass shows 100 again, a second line now taking 30
// leaves 70, and the 50 of the current line is shown as taken.
void TFrmTrezor::ScadeStinse()
{
    TTrezorDB *m = Modul();
    TDataSet *v = ObligPIFPicker->ViewObligPIF;
    const int64_t linie = Cod(m->Trezor1, fTREZOR1_CodTrezor1);
    // Changes the picker row under the cursor, so RandPicker has to have found it just before.
    auto ajusteaza = [v](std::initializer_list<const char *> Campuri, double Delta, bool Rotunjeste)
    {
        v->Edit();
        for (const char *c : Campuri)
        {
            const double x = v->FieldByName(c)->AsFloat() + Delta;
            // Subtracting in floating point can leave traces: 0.3 less 0.1 less 0.2 does not give
            // exactly 0. Rounding to five decimals when amounts are taken away keeps a settled
            // obligation from looking slightly open.
            v->FieldByName(c)->SetAsBCD(TBcd::FromDouble(Rotunjeste ? QlvRound(x, 5) : x));
        }
        v->Post();
    };
    // what the document had settled when loaded is given back to the offer
    {
        TMemTable *o = m->ObligPIFInitial->Clone();
        o->SetFiltered(false);
        TMemTable *s = m->StingereInitial->Clone();
        s->SetFiltered(false);
        for (o->First(); !o->Eof(); o->Next())
        {
            // Lines from the drawer are left out both here and in the next pass, so what they hold
            // is neither given back nor taken away. Leaving them out of one pass only would shift
            // the open amounts.
            if (DePeSertar(Cod(o, fOBLIGPIF_CodTrezor1)))
                continue;
            int64_t stins = 0, ord = 0;
            if (GetCodObligStins(Cod(o, fOBLIGPIF_CodObligPIF), s, stins, ord) && RandPicker(stins, ord))
                ajusteaza({"REST", "RAMAS"}, ValoareObligPIF(o), false);
        }
    }
    TMemTable *o = m->OBLIGPIF->Clone();
    o->SetFiltered(false);
    TMemTable *s = m->Stingere->Clone();
    s->SetFiltered(false);
    // what the other lines now settle is taken from the offer
    for (o->First(); !o->Eof(); o->Next())
    {
        const int64_t l = Cod(o, fOBLIGPIF_CodTrezor1);
        if (l == linie || DePeSertar(l))
            continue;
        int64_t stins = 0, ord = 0;
        if (GetCodObligStins(Cod(o, fOBLIGPIF_CodObligPIF), s, stins, ord) && RandPicker(stins, ord))
        {
            // Tells the picker that other lines of the document already settle some of the offered
            // obligations.
            ObligPIFPicker->ExistaDejaStingeri = true;
            ajusteaza({"REST", "RAMAS"}, -ValoareObligPIF(o), true);
        }
    }
    // the line's own links show as taken
    for (o->First(); !o->Eof(); o->Next())
    {
        if (Cod(o, fOBLIGPIF_CodTrezor1) != linie)
            continue;
        int64_t stins = 0, ord = 0;
        if (GetCodObligStins(Cod(o, fOBLIGPIF_CodObligPIF), s, stins, ord) && RandPicker(stins, ord))
        {
            v->Edit();
            // The code of the settling row is put on the picker row. CheckLegaturi reads it after
            // the choice to know that a link exists and has to be changed or removed instead of
            // written.
            v->FieldByName("CODSTINGATOR")->SetAsLargeInt(Cod(o, fOBLIGPIF_CodObligPIF));
            v->FieldByName("PRELUAT")->SetAsBCD(
                TBcd::FromDouble(v->FieldByName("PRELUAT")->AsFloat() + ValoareObligPIF(o)));
            v->Post();
        }
    }
}

// Writes the link between the settled obligation and the row that settles it. The amount goes into
// one of two columns, the VAT one on a split and the ordinary one otherwise, and the other is 0.
// The remaining data is read from the picker's current row.
void TFrmTrezor::ScrieInStingere(int64_t CodStins, int64_t CodStingator, double Valoare)
{
    TTrezorDB *m = Modul();
    TDataSet *st = m->Stingere;
    TDataSet *v = ObligPIFPicker ? ObligPIFPicker->ViewObligPIF : nullptr;
    const bool split = TranzactieSplitTVA();
    st->Append();
    st->Fields(fSTINGERE_CodStinsPIF)->SetAsLargeInt(CodStins);
    st->Fields(fSTINGERE_CodStingatorPIF)->SetAsLargeInt(CodStingator);
    st->Fields(fSTINGERE_Valoare)->SetAsFloat(split ? 0 : Valoare);
    st->Fields(fSTINGERE_DinCareTVA)->SetAsFloat(split ? Valoare : 0);
    st->Fields(fSTINGERE_CodSubunitStins)->SetAsLargeInt(CodCamp(v, "Subunitatea"));
    const int64_t semn = CodCamp(v, "SemnifCodStins");
    // A supplier invoice can have a withholding percentage on its entry document. It is stored
    // with the link, and it is 0 when no such document is found.
    if (semn == tsObligFurn)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection())));
        q.SetSQLText("SELECT COALESCE(I.PROCSTOPAJ, 0) FROM <OWNER>.OBLIGPIF O, <OWNER>.GENERAL G, <OWNER>.INTRARI I "
                     "WHERE G.CODGENERAL = O.CODGENERAL AND I.TIPDOC = G.TIPDOC AND I.CODINTR = G.CODDOC AND "
                     "O.CODOBLIGPIF = " +
                     IntToStr(CodStins));
        q.Open();
        st->Fields(fSTINGERE_ProcStopaj)->SetAsFloat(q.IsEmpty() ? 0 : q.Fields(0)->AsFloat());
    }
    TDataSet *l = m->Trezor1;
    // Authorised payments exist only for payments to suppliers, so the search is limited to those
    // lines. When no payment matches, the link is stored without one.
    if ((semn == tsObligFurn || semn == tsObligVama) && Cod(l, fTREZOR1_TipTranz) != 1 &&
        Cod(l, fTREZOR1_ObiectTranz) == 0)
    {
        int64_t plata1 = 0;
        int32_t tipPlati = 0;
        if (GetCodlegaturaPlata(CodStins, Valoare, ObligPIFPicker && ObligPIFPicker->StingereTVA ? 1 : 0, plata1,
                                tipPlati))
        {
            st->Fields(fSTINGERE_CodPlata1)->SetAsLargeInt(plata1);
            st->Fields(fSTINGERE_TipDocPlati)->SetAsLargeInt(tipPlati);
        }
    }
    st->Post();
}

// Brings an existing link and its settling row to a new amount. They are updated separately, each
// only when it differs, so a row that is already right is not posted again.
void TFrmTrezor::CheckValoare(double Valoare)
{
    TTrezorDB *m = Modul();
    TDataSet *v = ObligPIFPicker->ViewObligPIF;
    TDataSet *l = m->Trezor1;
    const int64_t stingator = v->FieldByName("CODSTINGATOR")->AsLargeInt();
    const int64_t semnStins = v->FieldByName("SEMNIFCODSTINS")->AsLargeInt();
    const bool split = TranzactieSplitTVA();
    TMemTable *s = m->Stingere->Clone();
    s->SetFiltered(false);
    if (s->Locate("CodStingatorPIF", stingator, {}) && s->Fields(fSTINGERE_Valoare)->AsFloat() != Valoare)
    {
        s->Edit();
        s->Fields(fSTINGERE_Valoare)->SetAsFloat(split ? 0 : Valoare);
        s->Fields(fSTINGERE_DinCareTVA)->SetAsFloat(split ? Valoare : 0);
        if ((semnStins == tsObligFurn || semnStins == tsObligVama) && Cod(l, fTREZOR1_TipTranz) != 1 &&
            Cod(l, fTREZOR1_ObiectTranz) == 0)
        {
            int64_t plata1 = 0;
            int32_t tipPlati = 0;
            if (GetCodlegaturaPlata(Cod(s, fSTINGERE_CodStinsPIF),
                                    s->Fields(fSTINGERE_Valoare)->AsFloat() +
                                        s->Fields(fSTINGERE_DinCareTVA)->AsFloat(),
                                    ObligPIFPicker->StingereTVA ? 1 : 0, plata1, tipPlati))
            {
                s->Fields(fSTINGERE_CodPlata1)->SetAsLargeInt(plata1);
                s->Fields(fSTINGERE_TipDocPlati)->SetAsLargeInt(tipPlati);
            }
        }
        s->Post();
    }
    TMemTable *o = m->OBLIGPIF->Clone();
    o->SetFiltered(false);
    if (!o->Locate("CodObligPIF", stingator, {}) || ValoareObligPIF(o) == Valoare)
        return;
    o->Edit();
    // The clone writes the rows the grid is showing, so the grid is held still until the row is
    // complete.
    m->OBLIGPIF->DisableControls();
    if (StingereVirament(int32_t(semnStins)))
    {
        o->Fields(fOBLIGPIF_Valoare)->SetAsFloat(Valoare);
        o->Fields(fOBLIGPIF_ValoareAfisata)->SetAsFloat(Valoare);
        // The rate and currency of a transfer belong to the transfer being settled, so they are
        // taken from the picker again together with the amount.
        o->Fields(fOBLIGPIF_Curs)->SetAsFloat(v->FieldByName("CURS")->AsFloat());
        o->Fields(fOBLIGPIF_Moneda)->SetAsLargeInt(v->FieldByName("CODMONEDA")->AsLargeInt());
    }
    else
    {
        o->Fields(fOBLIGPIF_Valoare)->SetAsFloat(split ? 0 : Valoare);
        o->Fields(fOBLIGPIF_DinCareTVA)->SetAsFloat(split ? Valoare : 0);
        o->Fields(fOBLIGPIF_ValoareAfisata)->SetAsFloat(split ? 0 : Valoare);
        o->Fields(fOBLIGPIF_TVAAfisat)->SetAsFloat(split ? Valoare : 0);
    }
    o->Post();
    m->OBLIGPIF->EnableControls();
    // The rate is also kept on the general record, which has to agree with the row. Only transfers
    // need this, since the other rows did not have their rate changed above.
    if (StingereVirament(int32_t(semnStins)))
        PropagaValCampInGeneral(Cod(o, fOBLIGPIF_CodGeneral), v->FieldByName("CURS")->AsFloat(), fGENERAL_Curs);
}

void TFrmTrezor::ElibereazaLegaturi()
{
    // the module's delete of the row takes its general record and link with it
    TTrezorDB *m = Modul();
    // The code is read before the deletions and kept, because both searches below need it.
    const int64_t stingator = ObligPIFPicker->ViewObligPIF->FieldByName("CODSTINGATOR")->AsLargeInt();
    TMemTable *o = m->OBLIGPIF->Clone();
    o->SetFiltered(false);
    if (o->Locate("CodObligPIF", stingator, {}))
        o->Delete();
    TMemTable *s = m->Stingere->Clone();
    s->SetFiltered(false);
    // A link that is still there after the row was deleted is removed as well. If the row's
    // deletion has already taken it, nothing is found.
    if (s->Locate("CodStingatorPIF", stingator, {}))
        s->Delete();
}

// When an instrument in course is returned unpaid, what it had settled becomes open again. The
// method removes what an earlier call wrote, finds the line that issued the instrument and writes
// a counter-entry for each invoice and advance on that line. CodObligAsociat ties those entries to
// the returning row.
void TFrmTrezor::CheckReactivareObligatii(int64_t CodObligAsociat, int32_t SemnificatieCodStins)
{
    TTrezorDB *m = Modul();
    TDataSet *l = m->Trezor1;
    const bool plata = SemnificatieCodStins == tsPlataInCurs;
    const int32_t semnFact = plata ? tsReturCECFurn_Fact : tsReturCECClient_Fact;
    const int32_t semnAvans = plata ? tsReturCECFurn_AnulareAvans : tsReturCECClient_AnulareAvans;
    {
        TMemTable *o = m->OBLIGPIF->Clone();
        TPastreazaFiltru p(o);
        // Only the counter-entries tied to this returning row are removed, so those of other
        // returned instruments on the same line stay. Without this step a second confirmation
        // would write them twice.
        Filtreaza(o, "(CodTrezor1 = " + IntToStr(Cod(l, fTREZOR1_CodTrezor1)) + ") and (CodObligAsociat = " +
                         IntToStr(CodObligAsociat) + ") and ((Semnificatie = " + IntToStr(semnFact) +
                         ") or (Semnificatie = " + IntToStr(semnAvans) + "))");
        TMemTable *g = m->General->Clone();
        g->SetFiltered(false);
        TMemTable *s = m->Stingere->Clone();
        s->SetFiltered(false);
        while (!o->IsEmpty())
        {
            o->First();
            // The code is kept before the general record is deleted, since the links are searched
            // by it. The obligation itself goes last.
            const int64_t cod = Cod(o, fOBLIGPIF_CodObligPIF);
            if (g->Locate("CodGeneral", Cod(o, fOBLIGPIF_CodGeneral), {}))
                g->Delete();
            while (s->Locate("CodStingatorPIF", cod, {}))
                s->Delete();
            o->Delete();
        }
    }
    int64_t stins = 0, ord = 0;
    {
        TMemTable *s = m->Stingere->Clone();
        s->SetFiltered(false);
        // The returning row settles an obligation in course. If that link does not exist, there is
        // no original line to go back to and nothing more is written.
        if (!GetCodObligStins(CodObligAsociat, s, stins, ord))
            return;
    }
    auto *c = NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
    // one row exactly, or the routine writes nothing
    auto unic = [c](const String &Sql, int64_t &Rez)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(c);
        q.SetSQLText(Sql);
        q.Open();
        if (q.RecordCount() != 1)
            return false;
        Rez = q.Fields(0)->AsLargeInt();
        return true;
    };
    int64_t general = 0, linieVeche = 0;
    // Two steps lead back to the original line: the settled obligation gives its general record,
    // and that record gives the code of the line that wrote it.
    if (!unic("SELECT CODGENERAL FROM <OWNER>.OBLIGPIF WHERE CODOBLIGPIF = " + IntToStr(stins), general) ||
        !unic("SELECT CODDOC FROM <OWNER>.GENERAL WHERE CODGENERAL = " + IntToStr(general), linieVeche))
        return;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    // Reads what the original line wrote, except the obligation in course itself. The link is
    // joined with LEFT JOIN because an advance settles nothing and would otherwise be missing from
    // the result.
    q.SetSQLText("SELECT O.CODOBLIGPIF, O.VALOARE, O.SEMNIFICATIE, S.CODSTINSPIF, GS.CURS, O.ICONT, G.TVA AS TVASTINS, "
                 "O.COEFPROVIZION FROM <OWNER>.OBLIGPIF O LEFT JOIN <OWNER>.STINGERE S ON S.CODSTINGATORPIF = "
                 "O.CODOBLIGPIF LEFT JOIN <OWNER>.OBLIGPIF OO ON OO.CODOBLIGPIF = S.CODSTINSPIF LEFT JOIN "
                 "<OWNER>.GENERAL GS ON GS.CODGENERAL = OO.CODGENERAL JOIN <OWNER>.GENERAL G ON G.CODGENERAL = "
                 "O.CODGENERAL WHERE G.TIPDOC = 31 AND G.SEMNIFICATIE <> " +
                 IntToStr(SemnificatieCodStins) + " AND G.CODDOC = " + IntToStr(linieVeche));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
    {
        const int64_t semn = q.FieldByName("SEMNIFICATIE")->AsLargeInt();
        const double valoare = q.FieldByName("VALOARE")->AsFloat();
        const int32_t icont = int32_t(q.FieldByName("ICONT")->AsLargeInt());
        // Rows that settled an invoice and rows that left an advance are reversed in different
        // ways. A row that is neither is passed over.
        const bool factura = plata ? (semn == tsPlataFurn || semn == tsReturClient)
                                   : (semn == tsIncasareClient || semn == tsReturFurnizor);
        const bool avans = plata ? (semn == tsPlataInAvansFurn || semn == tsPlataInAvansReturClient)
                                 : (semn == tsIncasareInAvansClient || semn == tsIncasareInAvansReturFurn);
        if (factura)
        {
            ScrieInGeneral(semnFact);
            const double curs = q.FieldByName("CURS")->AsFloat();
            TDataSet *g = m->General;
            // The counter-entry has to use the rate of the settled document. The general record
            // just added is still current, so it can be corrected in place.
            if (curs != 0 && g->Fields(fGENERAL_Curs)->AsFloat() != curs)
            {
                g->Edit();
                g->Fields(fGENERAL_Curs)->SetAsFloat(curs);
                g->Post();
            }
            // The entry is negative: an invoice settled with 100 gets a settlement of -100, so its
            // open amount rises by 100 again. The rest is 0 because the entry itself is not to be
            // settled.
            const int64_t cod = ScrieInOblig(semnFact, -valoare, 0, String(), 0, CodObligAsociat, icont, String(), 0,
                                             q.FieldByName("COEFPROVIZION")->AsFloat());
            ScrieInStingere(q.FieldByName("CODSTINSPIF")->AsLargeInt(), cod, -valoare);
        }
        else if (avans)
        {
            const int64_t codAvans = q.FieldByName("CODOBLIGPIF")->AsLargeInt();
            TQlvDBSQLTable t(nullptr);
            t.SetConnection(c);
            t.SetSQLText("SELECT SUM(COALESCE(G.TVA, 0)) FROM <OWNER>.STINGERE S, <OWNER>.OBLIGPIF O, <OWNER>.GENERAL G "
                         "WHERE S.CODSTINSPIF = " +
                         IntToStr(codAvans) +
                         " AND O.CODOBLIGPIF = S.CODSTINGATORPIF AND G.CODGENERAL = O.CODGENERAL AND NOT EXISTS "
                         "(SELECT CODSTINGERE FROM <OWNER>.TMP_STINGERE_INITIAL WHERE CODSTINGERE = S.CODSTINGERE)");
            t.Open();
            const double consumat = t.IsEmpty() ? 0 : t.Fields(0)->AsFloat();
            // Part of the advance's VAT may already have been used by other settlements. With 19
            // on the advance and 4 used, 15 is left to cancel.
            const double total = q.FieldByName("TVASTINS")->AsFloat() - consumat;
            const double pondere = valoare == 0 ? 0 : valoare * total / valoare;
            ScrieInGeneral(semnAvans);
            TDataSet *g = m->General;
            g->Edit();
            g->Fields(fGENERAL_TVA)->SetAsFloat(pondere);
            g->Post();
            const int64_t cod =
                ScrieInOblig(semnAvans, valoare, 0, String(), 0, CodObligAsociat, icont, String(), pondere, -1);
            // The advance is closed by a settlement for its value, with a positive sign, unlike
            // the invoice above, because the advance is itself the obligation being settled.
            ScrieInStingere(codAvans, cod, valoare);
        }
    }
}

// Carries out the user's choice row by row. A row with nothing taken loses its old link, a row
// with a link is brought to the new amount, and a row without one gets a general record, an
// obligation and a link. ValExclusCecuri returns the sum taken from rows that are not instruments
// in course.
void TFrmTrezor::CheckLegaturi(int32_t SemnifTranz, double &ValExclusCecuri)
{
    ValExclusCecuri = 0;
    PlatiOrdonantate = Intreg(Constanta("PlatiOrdFurn")) == 1;
    TTrezorDB *m = Modul();
    TDataSet *v = ObligPIFPicker->ViewObligPIF;
    for (v->First(); !v->Eof(); v->Next())
    {
        const double preluat = v->FieldByName("PRELUAT")->AsFloat();
        const int64_t stingator = v->FieldByName("CODSTINGATOR")->AsLargeInt();
        if (preluat == 0)
        {
            // A row that was not taken and had no link needs nothing, and this is the usual case
            // for most of the offer.
            if (stingator != 0)
                ElibereazaLegaturi();
            continue;
        }
        const int32_t semnStins = int32_t(v->FieldByName("SEMNIFCODSTINS")->AsLargeInt());
        // Amounts taken from instruments in course are left out of the sum. With 70 taken from
        // invoices and 30 from a returned cheque the result is 70, and the caller uses it for the
        // obligation of a return.
        if (semnStins != tsPlataInCurs && semnStins != tsIncasareInCurs)
            ValExclusCecuri += preluat;
        // Reopening what an instrument had settled applies only to a return in a document of kind
        // 31, and only when the row taken is an instrument in course.
        const bool reactiveaza = TipDoc() == 31 && Cod(m->Trezor1, fTREZOR1_ObiectTranz) == 1 &&
                                 (semnStins == tsPlataInCurs || semnStins == tsIncasareInCurs);
        if (stingator != 0)
        {
            CheckValoare(preluat);
            if (reactiveaza)
                CheckReactivareObligatii(stingator, semnStins);
            continue;
        }
        const String den = v->FieldByName("DOC")->AsString() + PrelSeriaDoc(v->FieldByName("SeriaDoc")->AsString()) +
                           v->FieldByName("NRDOC")->AsString() + "(" + v->FieldByName("DATADOC")->AsString() + ")";
        ScrieInGeneral(SemnifTranz);
        const int64_t cod = ScrieInOblig(SemnifTranz, preluat, 0, den, semnStins, 0,
                                         int32_t(v->FieldByName("ICONT")->AsLargeInt()),
                                         v->FieldByName("SIMBOLCONT")->AsString(), 0, -1);
        TMemTable *o = m->OBLIGPIF->Clone();
        o->SetFiltered(false);
        // The amount is read back from the row as it was stored, so the link agrees with it. If
        // the row cannot be found, the amount taken is used.
        const double valRand = o->Locate("CodObligPIF", cod, {}) ? ValoareObligPIF(o) : preluat;
        ScrieInStingere(v->FieldByName("CODOBLIGPIF")->AsLargeInt(), cod, valRand);
        if (reactiveaza)
            CheckReactivareObligatii(cod, semnStins);
    }
}

// Follows the choice of a counterpart through to its obligations. Employees, direct postings,
// taxes and interest write theirs at once. Suppliers, clients, returns and transfers go through
// the picker of open obligations, and what is not settled there becomes an advance or a new
// transfer.
void TFrmTrezor::AduObligatiiPlataIncasare(int64_t CodPart, TDataSet *Ales)
{
    TTrezorDB *m = Modul();
    TDataSet *l = m->Trezor1, *h = m->TrezorTable;
    PlatiOrdonantate = Intreg(Constanta("PlatiOrdFurn")) == 1;
    CheckAgent();
    CheckPartDirectPeCont();
    // Without a chosen row the description stays as it is. The line is posted when the description
    // is written, so later steps start editing again.
    if (Ales)
        SetDenTranz(Ales);
    const int64_t obiect = Cod(l, fTREZOR1_ObiectTranz);
    switch (obiect)
    {
    case 2:
        RezolvaAngajat();
        return;
    case 4:
    case 5:
        // When the line is not worked on from the grid, a new account also replaces the one on the
        // rows already written. From the grid only the undistributed part goes to the chosen
        // account.
        DoRezolvaDirectPeCont(Ales ? CodCamp(Ales, "CodCont") : 0, Ales ? TextCamp(Ales, "Simbol") : String(),
                              !FromGrila, Ales);
        return;
    case 6:
        RezolvaDobanda();
        return;
    default:
        break;
    }
    auto *c = NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
    // The currency and the partner are set on the connection before the picker is built, because
    // the picker loads its rows while it is being constructed.
    SetMonedaCurenta(Cod(h, fTREZOR_CodMoneda), c);
    if (obiect == 3)
    {
        // In a transfer the document's own bank account takes the partner's place, and the code
        // chosen on the line is the account at the other end.
        SetPartenerCurent(Cod(h, fTREZOR_CodBanca), c);
        SetContSursaVirament(CodPart);
    }
    else
        SetPartenerCurent(CodPart, c);
    // The obligations this document had settled when it was loaded are passed on, so that they can
    // be offered again even if they have nothing open.
    if (m->StingereInitial->Active())
        SetCoduriFiltru(m->StingereInitial, "CodStinsPIF", tfAll, false, {}, c);
    double val = l->Fields(fTREZOR1_ValDoc)->AsFloat();
    // Transfers are compared in lei, since the two accounts may have different currencies: 100 at
    // a rate of 5 looks for 500.
    if (obiect == 3 && Cod(h, fTREZOR_CodMoneda) != 0)
        val *= l->Fields(fTREZOR1_Curs)->AsFloat();
    const TTipObligPIF tip = GetTipOblig();
    // Freed before the tranches run below.
    bool confirmat = false;
    {
        TEObligPIF picker(nullptr, tip, val, TipDoc(), 0, CodPart, MonedaDoc(), 0,
                          l->Fields(fTREZOR1_DataDoc)->AsDateTime(), int32_t(Cod(h, fTREZOR_CodBanca)), 270,
                          TranzactieSplitTVA());
        if (tip != toblPlataVirament && tip != toblIncasareVirament)
            picker.SetCaption(picker.Caption() + " pentru  " + GetDenPart(CodPart));
        picker.ReturTranzInCurs = TipDoc() == 31 && obiect == 1;
        // The member points to an object that lives only inside this block. It is set back to null
        // on both ways out, because ScrieInOblig and ScrieInStingere take a pointer that is not
        // null as an open picker.
        ObligPIFPicker = &picker;
        try
        {
            double exclus = 0;
            // Read before anything is chosen, so it is the whole amount still to be settled.
            // Without a distribution object the line's own value is used.
            const double rest = picker.PrelObj ? picker.PrelObj->RestDeStins() : val;
            // With nothing to settle no window is shown. The amount becomes an advance for
            // suppliers, clients and returns, or a new transfer. Where payments follow
            // authorisations, no advance is written.
            if (!picker.ViewObligPIF->Active() || picker.ViewObligPIF->IsEmpty())
            {
                if (obiect == 0 || obiect == 1)
                {
                    if (!DoarOrdonantari)
                        RezolvaAvans(rest, tip);
                    if (TipDoc() == 31)
                        CheckObligdeStinsCURS();
                }
                else if (obiect == 3)
                    RezolvaVirament();
            }
            else
            {
                // Has to run before the window opens, so that the user chooses from amounts
                // already corrected for this document's own lines.
                ScadeStinse();
                confirmat = picker.ShowModal() == 1;
                if (confirmat)
                {
                    // A line entered without a value takes the total of what was chosen. This
                    // comes before the links and the advance, which depend on the line's value.
                    if (l->Fields(fTREZOR1_ValDoc)->AsFloat() == 0)
                    {
                        Edit(l);
                        l->Fields(fTREZOR1_ValDoc)->SetAsFloat(picker.PrelObj->TotalStins());
                        l->Post();
                    }
                    // Comes before the links are written, because each new obligation copies its
                    // partner from the line.
                    CheckCecuriLaGramada(tip);
                    CheckLegaturi(GetSemnificatieTranzactie(), exclus);
                    // What is left after the choice goes into the advance. When all is settled the
                    // amount is 0, and an advance left from an earlier choice is removed.
                    if (obiect == 0 || obiect == 1)
                        RezolvaAvans(picker.PrelObj->RestDeStins(), tip);
                    else if (obiect == 3)
                        RezolvaVirament();
                }
                // Runs after a cancelled choice too, so that a line of a kind 31 document has its
                // obligation in course whether or not it settles anything.
                if (TipDoc() == 31 && obiect == 0)
                    CheckObligdeStinsCURS();
                if (TipDoc() == 31 && obiect == 1)
                    CheckObligdeStinsCURSDinRetururi(exclus + picker.PrelObj->RestDeStins());
            }
        }
        catch (...)
        {
            ObligPIFPicker = nullptr;
            throw;
        }
        ObligPIFPicker = nullptr;
    }
    // The steps above move the obligations table and add rows to it, so the grid is set back to
    // the rows of the current line.
    SetFilterToOblig();
    // A confirmed currency line goes on to its credit tranches.
    if (confirmat && MonedaDoc() > 0)
        GridObligColumns7TitleButtonClick(nullptr);
}
