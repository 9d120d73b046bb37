// The cash, bank and person document window.
#include "accounting/treasury/TrezorFrm.h"

#include "accounting/treasury/ValoriLinii.h"
#include "documents/obligations/NTrezorDB.h"
#include "documents/obligations/TrezorCodes.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/Permissions.h"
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
#include "documents/CarneteDoc.h"
#include "documents/QlvDBDocObj.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace
{
int64_t Cod(TDataSet *d, int f) { return d->Fields(f)->AsLargeInt(); }
int64_t Intreg(const String &s)
{
    int64_t v = 0;
    return TryStrToInt64(Trim(s), v) ? v : 0;
}
bool EsteEditare(TDataSet *d) { return d->State() == dsEdit || d->State() == dsInsert; }
void Edit(TDataSet *d)
{
    if (!EsteEditare(d))
        d->Edit();
}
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
TMenuItem *Meniu(TComponent *o, TPopupMenu *m, const char *Name, const String &Caption)
{
    auto *i = new TMenuItem(o);
    i->SetName(Name);
    i->SetCaption(Caption);
    m->Items()->Add(i);
    return i;
}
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
    BWiz = Buton(this, PAntet, "BWiz", "Import", 446, 98);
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

    MenuTrezor = new TPopupMenu(this);
    MenuTrezor->SetName("MenuTrezor");
    IncasareViramente1 = Meniu(this, MenuTrezor, "IncasareViramente1", "Incasare viramente");
    SepMT940 = Meniu(this, MenuTrezor, "SepMT940", "-");
    ImportMT9401 = Meniu(this, MenuTrezor, "ImportMT9401", "Import extras MT940");
    SertarCecuri1 = Meniu(this, MenuTrezor, "SertarCecuri1", "Sertar cecuri");
    Documenteasociate1 = Meniu(this, MenuTrezor, "Documenteasociate1", "Documente asociate");
    Documenteasociate1->OnClick = [this](TObject *s) { Documenteasociate1Click(s); };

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
    GridOblig->OnCheckColumnIsHidden = [this](TQlvDBColumn *c, bool &h) { CheckColumnOblHidden(c, h); };

    auto *mijloc = new TPanel(this);
    mijloc->SetName("PLinii");
    mijloc->SetParent(this);
    mijloc->SetAlign(alClient);
    mijloc->SetCaption(String());
    BDelTrez = Buton(this, mijloc, "BDelTrez", "Sterg", 4, 2, 60);
    BDelTrez->OnClick = [this](TObject *s) { BDelTrezClick(s); };
    GridTrezor1 = new TQlvDBGrid(this);
    GridTrezor1->SetName("GridTrezor1");
    GridTrezor1->SetParent(mijloc);
    GridTrezor1->SetBounds(4, 30, 960, 230);
    GridTrezor1->SetDataSource(DsTrezor1);
    AdaugaColoana(GridTrezor1, "Autonumbering", "Nr", true);
    AdaugaColoana(GridTrezor1, "CarnetDoc", "Carnet");
    AdaugaColoana(GridTrezor1, "Doc", String(), false, {"CEC", "OP", "BO", "CH", "DP", "FV", "DI", "NC", "BF", "POS"});
    AdaugaColoana(GridTrezor1, "NrDoc", "Numar");
    AdaugaColoana(GridTrezor1, "SerieDoc", "Serie");
    AdaugaColoana(GridTrezor1, "DataDoc", "Data");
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

    DsTrezor1->SetOnRecordChanged([this](TObject *s) { DsTrezor1RecordChanged(s); });
    DsTrezor1->SetOnStateChange([this](TObject *s) { DsTrezor1StateChange(s); });
    MainSource()->SetOnRecordChanged([this](TObject *s) { BaseDSRecordChanged(s); });
    MainSource()->SetOnDataChange([this](TObject *, TField *) { AfiseazaTotaluri(); });
    if (TrezorDB)
    {
        MainSource()->SetDataSet(TrezorDB->TrezorTable);
        QlvDBEditFormCreate(this);
    }
}

TFrmTrezor::~TFrmTrezor()
{
    if (TrezorDB && TrezorDB->EditForm == this)
        TrezorDB->EditForm = nullptr;
    delete ValLinii;
}

TTrezorDB *TFrmTrezor::Modul() const { return TrezorDB; }

int32_t TFrmTrezor::TipDoc() const { return TrezorDB ? TrezorDB->TipDoc() : 0; }

bool TFrmTrezor::Editare() const
{
    if (!TrezorDB)
        return false;
    const TQlvDBNetState s = TrezorDB->TrezorTable->NetState();
    return s == dsNetInsert || s == dsNetEdit;
}

String TFrmTrezor::Constanta(const String &Simbol) const
{
    auto *c = dynamic_cast<TQlvSQLConnection *>(TrezorDB->SQLConnection());
    const TAnLuna l = fg_AnLuna_Lucru(NVLConnection(c));
    return GetValConstanta(Simbol, l.An, l.Luna, NVLConnection(c));
}

void TFrmTrezor::Eroare(const String &Mesaj) const
{
    MultiLangMsgDlg(Mesaj, String(), mtError, taCenter, {mbOK}, mbOK, 0);
}

TQlvDBColumn *TFrmTrezor::Coloana(TQlvDBGrid *Grid, const String &Field) const
{
    for (int i = 0; i < Grid->Columns()->Count(); ++i)
        if (UpperCase(Grid->Columns()->Items(i)->FieldName()) == UpperCase(Field))
            return dynamic_cast<TQlvDBColumn *>(Grid->Columns()->Items(i));
    return nullptr;
}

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
    DsTrezor2->SetDataSet(m->OBLIGPIF);
    DsStingere->SetDataSet(m->Stingere);
    BCasa->SetVisible(tip == 29);
    BBanka->SetVisible(tip == 30 || tip == 31);
    BPers->SetVisible(tip == 33);
    BAgent->SetVisible(tip == 29 || tip == 30 || tip == 31 || tip == 33);
    if (tip == 29)
        BCasa->SetCaption("Casa");
    ValLinii = new TValoriLinii(m);
    if (tip != 29 && tip != 30)
        if (TQlvDBColumn *c = Coloana(GridOblig, "ProcTVA"))
            c->SetVisible(false);
    if (!m->CarnetChitante)
        if (TQlvDBColumn *c = Coloana(GridTrezor1, "CarnetDoc"))
            c->SetVisible(false);
    ReleaseAllObligPIFLock();
    BSoldZi->SetVisible(tip != 33);
    CasaZiCurenta = int32_t(Intreg(Constanta("CasaZiCurenta")));
}

void TFrmTrezor::DoShow()
{
    TQlvDBEditForm::DoShow();
    QlvDBEditFormShow(this);
}

void TFrmTrezor::QlvDBEditFormShow(TObject *)
{
    TTrezorDB *m = Modul();
    const int32_t tip = TipDoc();
    BPrint->SetVisible(true);
    BPrintLinie->SetVisible(tip == 33);
    DSExtMaster->SetDataSet(m->TREZOREXT);
    DSExtDetail->SetDataSet(m->TREZOR1EXT);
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
        m->ContViramenteInterne = int32_t(Intreg(cont));
        m->IContViramenteInterne = int32_t(GetCodConstanta("CViramenteInterne"));
        if (m->ContViramenteInterne == 0)
            Eroare(Format("Nu ai definit in constante generale  ## %s", {String("Cont viramente interne ")}));
    }
    CerAgentIncasator = int32_t(Intreg(Constanta("CerAgentIncasator")));
    if (m->FromDocLink || m->CodObligAnalizat != 0)
    {
        Bintr->SetEnabled(false);
        Bies->SetEnabled(false);
    }
    BaseDSRecordChanged(this);
    LMonedaSold->SetVisible(m->TrezorTable->NetState() == dsNetInsert);
    if (m->CodTrezor1Cautat != 0 && m->Trezor1->Active())
        m->Trezor1->Locate("CodTrezor1", m->CodTrezor1Cautat, {});
    if (m->CodTrezor1Stergere != 0 && m->Trezor1->Active())
        m->Trezor1->Locate("CodTrezor1", m->CodTrezor1Stergere, {});
    if (tip == 29 && CasaZiCurenta == 1)
    {
        const TAnLuna l = fg_AnLuna_Lucru(nullptr);
        int an = 0, luna = 0, zi = 0;
        DecodeDate(Date(), an, luna, zi);
        if (an == l.An && luna == l.Luna)
        {
            if (TQlvDBColumn *c = Coloana(GridTrezor1, "DataDoc"))
                c->SetReadOnly(true);
            RData->SetReadOnly(true);
        }
    }
    if (!m->CarnetDoc)
    {
        for (TControl *c : std::initializer_list<TControl *>{BCarnetDoc, LCarnetDoc, RSerieDoc, RNrDoc, LNrDoc})
            c->SetVisible(false);
    }
    AscundePlati = !AccesGranted("BLIND");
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

void TFrmTrezor::AfiseazaTotaluri()
{
    TTrezorDB *m = Modul();
    if (!m || !m->TrezorTable->Active())
        return;
    TDataSet *h = m->TrezorTable;
    const String simbol = h->Fields(fTREZOR_SimbolMoneda)->AsString();
    auto suma = [h](int f) { return FormatFloat("###,0.00", h->Fields(f)->AsFloat()); };
    LIncasari->SetCaption("Incasari " + suma(fTREZOR_Incasari) + " " + simbol);
    LSoldLuna->SetCaption("Sold luna " + suma(fTREZOR_SoldCurent));
    LMonedaSold->SetCaption(simbol);
    LPlati->SetCaption("Plati " + (AscundePlati ? String("***") : suma(fTREZOR_Plati) + " " + simbol));
    PReg->SetCaption("Curs regularizare: " + FormatFloat("0.0000", h->Fields(fTREZOR_CursReg)->AsFloat()));
}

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
    TDataSet *l = TrezorDB->Trezor1;
    const String f = UpperCase(Column->FieldName());
    if ((f == "VALOAREAFISATA" || f == "TVAAFISAT") && Cod(l, fTREZOR1_TipTranz) == 0 &&
        Cod(l, fTREZOR1_ObiectTranz) == 0)
        isHidden = true;
}

void TFrmTrezor::SetFilterToOblig()
{
    TTrezorDB *m = Modul();
    if (!m->OBLIGPIF->Active())
        return;
    const int64_t linie = m->Trezor1->Active() && !m->Trezor1->IsEmpty() ? Cod(m->Trezor1, fTREZOR1_CodTrezor1) : 0;
    m->OBLIGPIF->SetFiltered(false);
    m->OBLIGPIF->SetFilter(TTrezorDB::FiltruObligLinie(linie));
    m->OBLIGPIF->SetFiltered(true);
    m->OBLIGPIF->First();
}

void TFrmTrezor::FocusCurs()
{
    if (TQlvDBColumn *c = Coloana(GridTrezor1, "Curs"))
        GridTrezor1->SetSelectedIndex(c->Index());
    if (GridTrezor1->CanFocus())
        GridTrezor1->SetFocus();
}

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
        const bool faraCarnet = incasare ? !m->CarnetChitante : !m->CarnetPlati;
        c->SetReadOnly((areLinie && Cod(l, fTREZOR1_ObiectTranz) == 3) || faraCarnet);
    }
    if (h->NetState() != dsNetBrowse)
        BPrint->SetEnabled(false);
    if (areLinie)
        OldTrezor1Curs = l->Fields(fTREZOR1_Curs)->AsFloat();
    if (Editare())
    {
        const bool sertar = areLinie && Cod(l, fTREZOR1_CodSertar) != 0;
        for (const char *f : {"TipTranz", "ValDoc", "DENTRANZ"})
            if (TQlvDBColumn *c = Coloana(GridTrezor1, f))
                c->SetReadOnly(sertar);
        bAddOblig->SetEnabled(!sertar);
        bDelOblig->SetEnabled(!sertar);
    }
    MsgHolderTrace("End DsTrezor1RecordChanged");
}

void TFrmTrezor::DsTrezor1StateChange(TObject *)
{
    TDataSet *l = Modul()->Trezor1;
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
    if (m->LinieTrezor1Stinsa(Cod(m->Trezor1, fTREZOR1_CodTrezor1)))
    {
        Eroare("Sunt tranzactii care sting aceasta obligatie de plata/incasare !## Nu o poti sterge sau anula !");
        Abort();
    }
    if (!m->OBLIGPIF->IsEmpty())
    {
        if (EsteEditare(m->OBLIGPIF))
            m->OBLIGPIF->Post();
        m->OBLIGPIF->Delete();
    }
}

void TFrmTrezor::BDelTrezClick(TObject *) { GridTrezor1->DeleteSelectedRecords(); }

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
    if (Editare() || !m->DocStatus)
        return;
    m->DocStatus->BAsocClick(this);
}

void TFrmTrezor::BaseDSRecordChanged(TObject *)
{
    TTrezorDB *m = Modul();
    if (m && m->CarnetDoc)
        m->CarnetDoc->RecordChange();
}

// ---- meanings ----

int32_t TFrmTrezor::Semnificatie(int32_t TipTranz, int32_t ObiectTranz)
{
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

int32_t TFrmTrezor::RandLaObiect(int32_t TipDoc, int32_t Rand)
{
    if (Rand < 0)
        return -1;
    // the person document has no internal-transfer row
    return TipDoc == 33 && Rand > 2 ? Rand + 1 : Rand;
}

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
    dlg.SetSorted(false);
    dlg.SetVisibleItems(8);
    for (const String &s : ListaContrapartide(TipDoc(), int32_t(Cod(l, fTREZOR1_TipTranz))))
        dlg.Add(s, nullptr);
    dlg.SetSelectedIndex(ObiectLaRand(TipDoc(), int32_t(Cod(l, fTREZOR1_ObiectTranz))));
    return RandLaObiect(TipDoc(), dlg.Execute(GridTrezor1));
}

bool TFrmTrezor::DoSolveSemnificTranz(int32_t Opt)
{
    if (Opt < 0)
        return false;
    TTrezorDB *m = Modul();
    TDataSet *l = m->Trezor1;
    TDataSet *h = m->TrezorTable;
    if (Opt != 4 && Opt != 5 && l->Fields(fTREZOR1_ValDoc)->AsFloat() < 0)
    {
        Eroare("Nu poti selecta acest tip de tranzactie cand ai sume negative !");
        return false;
    }
    if (Opt == 3)
    {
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
        m->SimbolContDobanda = q.IsEmpty() ? String() : q.Fields(0)->AsString();
        m->DenContDobanda = q.IsEmpty() ? String() : q.Fields(1)->AsString();
        AplicaContrapartida(6, 0, false);
    }
    Edit(l);
    return true;
}

void TFrmTrezor::AplicaContrapartida(int32_t Opt, int64_t CodAles, bool ScrieCod)
{
    TDataSet *l = Modul()->Trezor1;
    const int32_t vechi = int32_t(Cod(l, fTREZOR1_ObiectTranz));
    const bool altul = vechi != Opt || (ScrieCod && Cod(l, fTREZOR1_CodPart) != CodAles);
    if (altul)
        StergeObligatiiLinie();
    Edit(l);
    l->Fields(fTREZOR1_ObiectTranz)->SetAsLargeInt(Opt);
    if (ScrieCod)
        l->Fields(fTREZOR1_CodPart)->SetAsLargeInt(CodAles);
}

void TFrmTrezor::StergeObligatiiLinie()
{
    TTrezorDB *m = Modul();
    TDataSet *l = m->Trezor1;
    if (EsteEditare(l))
        l->Post();
    const int64_t linie = Cod(l, fTREZOR1_CodTrezor1);
    TDataSet *o = m->OBLIGPIF;
    const String filtru = o->Filter();
    const bool filtrat = o->Filtered();
    o->SetFiltered(false);
    o->SetFilter("CodTrezor1 = " + IntToStr(linie));
    o->SetFiltered(true);
    try
    {
        while (!o->IsEmpty())
        {
            o->First();
            o->Delete();
        }
    }
    catch (...)
    {
        o->SetFiltered(false);
        o->SetFilter(filtru);
        o->SetFiltered(filtrat);
        throw;
    }
    o->SetFiltered(false);
    o->SetFilter(filtru);
    o->SetFiltered(filtrat);
}

String TFrmTrezor::TextDenTranz(int32_t TipTranz, int32_t Obiect, TDataSet *Vedere, const String &NumeParte,
                                bool AreAgent, bool AreCodPart, const String &DenDobanda)
{
    auto v = [Vedere](const char *f) -> String
    {
        TField *c = Vedere ? Vedere->FindField(f) : nullptr;
        return c ? c->AsString() : String();
    };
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
    Edit(l);
    l->Fields(fTREZOR1_DenTranz)->SetAsString(
        TextDenTranz(tip, obiect, Vedere, l->Fields(fTREZOR1_NumeAgent)->AsString(), Cod(l, fTREZOR1_Agent) > 0,
                     Cod(l, fTREZOR1_CodPart) != 0, m->DenContDobanda));
    l->Post();
}

void TFrmTrezor::OnTipDecontChanged(int32_t SemnifTranz, TDataSet *aObligPIF)
{
    TTrezorDB *m = Modul();
    TDataSet *l = m->Trezor1;
    const int64_t tipDecont = Cod(l, fTREZOR1_TipDecont);
    if (tipDecont < 1 || tipDecont > 3)
        return;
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

bool TFrmTrezor::GetCodObligStins(int64_t CodStingator, TDataSet *StingereTbl, int64_t &CodStins,
                                  int64_t &Ordonantare)
{
    if (!StingereTbl->Locate("CodStingatorPIF", CodStingator, {}))
        return false;
    CodStins = Cod(StingereTbl, fSTINGERE_CodStinsPIF);
    Ordonantare = Cod(StingereTbl, fSTINGERE_CodPlata1) * Cod(StingereTbl, fSTINGERE_TipDocPlati);
    return true;
}

// ---- VAT ----

void TFrmTrezor::CalculeazaTVA()
{
    TTrezorDB *m = Modul();
    TDataSet *h = m->TrezorTable;
    TDataSet *l = m->Trezor1;
    TDataSet *o = m->OBLIGPIF;
    if (o->IsEmpty())
        return;
    const int64_t moneda = TipDoc() == 33 ? Cod(h, fTREZOR_MonedaPers) : Cod(h, fTREZOR_CodMoneda);
    const bool lei = moneda == 0;
    const bool direct = Cod(l, fTREZOR1_ObiectTranz) == 4;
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
    const double p = direct && areProc ? o->Fields(fOBLIGPIF_ProcTVA)->AsFloat() : m->ProcTVAImplicit;
    Edit(o);
    o->Fields(fOBLIGPIF_TVA)->SetAsFloat(QlvRound(o->Fields(fOBLIGPIF_Valoare)->AsFloat() * p / (p + 100), 2));
    if (direct && m->ProcTVAImplicit != 0 && !areProc)
    {
        o->DisableControls();
        o->Fields(fOBLIGPIF_ProcTVA)->SetAsFloat(m->ProcTVAImplicit);
        o->EnableControls();
    }
}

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
