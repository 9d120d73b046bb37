// The edit forms of the monthly accounting configurations.
#include "nomenclatures/FrmConfigLunaForme.h"

#include "nomenclatures/IOArtDB.h"
#include "nomenclatures/IOBankDB.h"
#include "nomenclatures/IOPartDB.h"
#include "nomenclatures/IOPersDB.h"
#include "nomenclatures/IoFilialDB.h"
#include "nomenclatures/NMacheteDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "nomenclatures/NTvaDB.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"

#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Defines the concrete edit forms for VAT types, articles, partners, personnel, banks and
// subunits, and registers them by class name. Each constructor passes its module to the shared
// form and then places its controls, mostly columns of account lookups, on the panels that form
// has built. Controls bound to DsLuna edit the selected validity interval, while those bound to
// MainSource edit the master record. The article form has the most logic: its captions, enabled
// controls and some field values follow what the user edits. Hooks called by the shared form on
// show and on record changes keep this state current.
struct TContDef
{
    const char *Field, *Caption, *Name = nullptr;
};

// A column of account lookups, one under the other.
void Coloana(TFrmConfigLuna *f, TWinControl *Parent, std::initializer_list<TContDef> Conturi, int L, int T,
             int W = 300)
{
    for (const TContDef &c : Conturi)
    {
        f->Cont(Parent, c.Field, c.Caption, L, T, W, c.Name);
        // Rows are 30 pixels apart and a lookup is 26 high. Seven lookups starting at 52 sit at
        // 52, 82 and so on to 232, ending at 258, which is why the article form's first check box
        // can stand at 270.
        T += 30;
    }
}

TQlvDBActiveRadioGroup *Radio(TComponent *Owner, TWinControl *Parent, const char *Name, const String &Caption,
                              TDataSource *Source, const char *Field, std::initializer_list<const char *> Items,
                              int FirstValue, int L, int T, int W, int H)
{
    auto *r = new TQlvDBActiveRadioGroup(Owner);
    r->SetName(Name);
    r->SetParent(Parent);
    r->SetCaption(Caption);
    r->SetBounds(L, T, W, H);
    TStringList items, values;
    // Stored values count up from FirstValue in the order of the items, so inserting an item in
    // the middle changes the meaning of saved data. With 0 and two items the values are 0 and 1;
    // with 1 and five items they are 1 to 5.
    int v = FirstValue;
    for (const char *i : Items)
    {
        items.Add(i);
        values.Add(IntToStr(v++));
    }
    r->SetItems(&items);
    r->SetValues(&values);
    r->SetDataSource(Source);
    r->SetDataField(Field);
    return r;
}

TQlvDBActiveCheckBox *Bifa(TComponent *Owner, TWinControl *Parent, const char *Name, const String &Caption,
                           TDataSource *Source, const char *Field, int L, int T, int W)
{
    auto *c = new TQlvDBActiveCheckBox(Owner);
    c->SetName(Name);
    c->SetParent(Parent);
    c->SetCaption(Caption);
    c->SetBounds(L, T, W, 20);
    c->SetDataSource(Source);
    c->SetDataField(Field);
    // The field holds 1 or 0, which the code elsewhere compares as integers, as with DIFPRET.
    c->SetValueChecked("1");
    c->SetValueUnchecked("0");
    return c;
}

bool InEditare(TDataSet *d)
{
    // The cast gives null for a null data set or for one of another class, and both then count as
    // not being edited.
    auto *t = dynamic_cast<TQlvDBTable *>(d);
    return t && t->Active() && t->NetState() != dsNetBrowse;
}
} // namespace

// ---- VAT types ----

TFrmNTva::TFrmNTva(TComponent *AOwner)
    : TFrmConfigLuna(AOwner, DBTva, "FrmNTva", "Tipuri de TVA", 560, 420, "den_tva")
{
    // The wider label of 150 moves the edit box to 160, clear of the long caption.
    edVal = Edit(PDetalii, "edVal", DsLuna, "procent", "&Valoarea taxei ( % )", 10, 30, 80, 150);
    Eticheta(PDetalii, "LRadacina", "Conturi radacina utilizate:", 10, 64);
    // Bound to the selected interval through Cont, so the accounts of a VAT type can differ from
    // one interval to the next.
    lkpDeduct = Cont(PDetalii, "CODCONTDED", "Deduct&ibil", 10, 86, 300, "lkpDeduct");
    lkpColec = Cont(PDetalii, "CODCONTCOLE", "&Colectat", 10, 116, 300, "lkpColec");
    lkpNeex = Cont(PDetalii, "CODCONTNEEX", "Nee&xigibil", 10, 146, 300, "lkpNeex");
}

// ---- article accounting types ----

TFrmIOArt::TFrmIOArt(TComponent *AOwner)
    : TFrmConfigLuna(AOwner, DBIOArt, "FrmIOArt", "Caracterizare contabila articole de stoc", 720, 740, "den_ioart",
                     "&Denumire ")
{
    // The shared form makes the header 44 high; here it must also hold the lookup and the template
    // grid, which ends at 72 + 92 = 164.
    PAntet->SetHeight(170);
    // Bound to the master record, so the symbol is the same for all the intervals.
    edSimbol = Edit(PAntet, "edSimbol", MainSource(), "simbol", "Simb&ol", 440, 10, 80, 50);
    DcIOArt = new TQlvDBDataConnection(this);
    DcIOArt->SetName("DcIOArt");
    DcIOArt->AutoConnect = false;
    // Built by hand and not through Cont, because it looks up accounting types and not accounts.
    // It is therefore missing from Conturi, and this form must attach and detach its source
    // itself.
    lkpCont = new TQlvDBLookup(this);
    lkpCont->SetName("lkpCont");
    lkpCont->SetParent(PAntet);
    lkpCont->SetBounds(10, 40, 510, 26);
    lkpCont->SetCaption("Tip contabil implicit pentru vanzare");
    lkpCont->SetLookupShowOptions({lsoShowCaption, lsoShowText});
    lkpCont->SetDataSource(MainSource());
    lkpCont->SetDataField("CODVANZARE");
    lkpCont->SetLookupField("CODIOART");
    lkpCont->SetLookupDisplay("DEN_IOART");
    lkpCont->SetEditMode({});
    DsLink = new TQlvDBDataSource(this);
    DsLink->SetName("DsLink");
    GrdLink = new TQlvDBGrid(this);
    GrdLink->SetName("GrdLink");
    GrdLink->SetParent(PAntet);
    GrdLink->SetBounds(10, 72, 510, 92);
    GrdLink->UseFilter = false;
    GrdLink->SetDataSource(DsLink);
    {
        auto *c = static_cast<TQlvDBColumn *>(GrdLink->Columns()->Add());
        c->SetFieldName("DENMACHETA");
        c->Title()->SetCaption("Machete in care il voi folosi");
        c->SetWidth(300);
        c->SetReadOnly(true);
        auto *s = static_cast<TQlvDBColumn *>(GrdLink->Columns()->Add());
        s->SetFieldName("CODIOARTECHIV");
        s->Title()->SetCaption("Suplinitor");
        s->SetWidth(120);
    }
    BMachAdd = new TButton(this);
    BMachAdd->SetName("BMachAdd");
    BMachAdd->SetParent(PAntet);
    BMachAdd->SetCaption("&+");
    BMachAdd->SetBounds(530, 72, 40, 24);
    BMachDel = new TButton(this);
    BMachDel->SetName("BMachDel");
    BMachDel->SetParent(PAntet);
    BMachDel->SetCaption("&-");
    BMachDel->SetBounds(530, 102, 40, 24);
    BMachAdd->OnClick = [this](TObject *) { BMachAddClick(); };
    BMachDel->OnClick = [this](TObject *) { BMachDelClick(); };
    // Enter in the grid does the same as the add button.
    GrdLink->OnKeyDown = [this](TObject *, std::uint16_t &Key, TShiftState)
    {
        if (Key == 13)
            BMachAddClick();
    };
    // The grid shows the module's own link table, so rows added by the module and rows deleted
    // through DsLink concern the same data.
    if (IoArt())
        DsLink->SetDataSet(IoArt()->IoArtLink);

    PcDetalii = Pagini(PDetalii, "PcDetalii");
    TsConturi = Pagina(PcDetalii, "TsConturi", "&1.Conturi utilizate");
    TsDate = Pagina(PcDetalii, "TsDate", "&2.Date generale");
    rgAccize = Radio(this, TsConturi, "rgAccize", String(), DsLuna, "ACCIZELATRANSFER",
                     {"  Accize calculate la vanzare", "  Accize calculate la intrarea in gestiune"}, 0, 10, 6, 640,
                     40);
    // The first entry has its own name because the default, "lkpCONT", would differ only by case
    // from the header's lkpCont. The others are named after their fields.
    Coloana(this, TsConturi,
            {{"CONT", "Cont reprezentativ", "lkpContRepr"},
             {"DIFERENTE", "Difere&nte"},
             {"CHELTUIELI", "C&heltuieli"},
             {"VENITURI", "&Venituri"},
             {"CHELTTVACOLECTAT", "Che&lt. TVA diminuari"},
             {"MINUSINVENTAR", "Diminuare sto&c"},
             {"PLUSINVENTAR", "Mar&ire stoc"}},
            10, 52, 310);
    Coloana(this, TsConturi,
            {{"CUSTODIE", "Custodie"},
             {"PROVIZION", "Ajustare"},
             {"CHELTPROVIZION", "Cheltuieli ajustare"},
             {"VENITPROVIZION", "Venituri ajustare"},
             {"CONTROTUNJIRI", "Dif. rotun&jire pret"},
             {"DIVERSE", "Diver&se"}},
            340, 52, 310);
    cbDescarcare = Bifa(this, TsConturi, "cbDescarcare", "Descarcare de gestiune la iesirea din &firma ?", DsLuna,
                        "DESCARCAREG", 10, 270, 640);
    cbContabGest = Bifa(this, TsConturi, "cbContabGest",
                        "Inre&gistrari suplimentare de incarcare/descarcare cont diferente la vanzare ?", DsLuna,
                        "CONTABGEST", 10, 292, 640);
    cbBaza = Bifa(this, TsConturi, "cbBaza", "Va apare in jurnalul de cumparari pen&tru activitatea de baza ?", DsLuna,
                  "BAZA", 10, 314, 640);
    // Numbered from 1, unlike the other two radio groups of this form, which start at 0.
    rgMG = Radio(this, TsDate, "rgMG", "Metoda de &gestiune", DsLuna, "mg",
                 {"FIFO - primul intrat, primul iesit", "LIFO - ultimul intrat, primul iesit", "PMP - pret mediu ponderat",
                  "IDS - identificare specifica", "VALORIC - fara evidenta cantitativa"},
                 1, 10, 6, 320, 130);
    rgTvaNeex = Radio(this, TsDate, "rgTvaNeex", "TVA nee&xigibil", DsLuna, "ARETVANEEX",
                      {"  nu are !", "  pe toata valoarea", "  numai pe adaos"}, 0, 340, 6, 300, 90);
    edTvaNeex = Edit(TsDate, "edTvaNeex", DsLuna, "TVANEEX", "Pentru &fiecare %TVA,", 340, 104, 60, 130);
    Eticheta(TsDate, "LTvaNeex", "neexigibilul va fi pe analiticul", 340, 130);
    cbDifPret = Bifa(this, TsDate, "cbDifPret", " C&ontine diferente de pret", DsLuna, "difpret", 10, 150, 320);
    cbPUStandard = Bifa(this, TsDate, "cbPUStandard", " Inregistrare la pret prestabilit (pret standard)", DsLuna,
                        "PUStandard", 10, 174, 360);
    // the dependent options follow the edits
    DsLuna->OnDataChange = [this](TObject *, TField *f)
    {
        // A null field means that the record as a whole changed, not one value; LunaRecordChanged
        // handles that case.
        if (!f)
            return;
        const String n = f->FieldName().toUpper();
        // Turning on price differences sets field 22 to 0, but only while the master record is
        // being edited, so moving through records changes nothing. The field is taken by position:
        // another column order in the data set would make this write to the wrong column.
        if (n == "DIFPRET" && f->AsInteger() == 1 && InEditare(MainSource()->DataSet()))
        {
            TField *pu = DsLuna->DataSet()->Fields(22);
            // Writing only when the value differs avoids a further change event.
            if (pu->AsInteger() != 0)
                pu->SetAsInteger(0);
        }
        // Choosing 0 empties field 18, again by position and only during an edit.
        if (n == "ARETVANEEX" && f->AsInteger() == 0 && InEditare(MainSource()->DataSet()))
        {
            TField *t = DsLuna->DataSet()->Fields(18);
            if (!t->AsString().isEmpty())
                t->Clear();
        }
        // Needs no edit check, since it changes captions and not data.
        if (n == "CONT")
            CaptiiDupaCont();
        if (n == "DIFPRET" || n == "ARETVANEEX")
            ControaleDependente();
    };
    // Lets the user pick a template and returns true only if one was chosen; otherwise Cod and
    // Nume keep their values. It is held in a member, so BMachAddClick tests it before the call.
    AlegeMacheta = [this](int64_t &Cod, String &Nume)
    {
        TQlvDBModule::AllocModule(MacheteDB, &TMacheteDB::Make, Qlv32_MainSQLConnection);
        // The view is owned here and lasts for a single search.
        std::unique_ptr<TDataSet> v(MacheteDB->ViewMicStoc->GetView(7));
        bool ales = false;
        TQlvDBDataViewProps *p = GetDataViewProps(v.get());
        if (p)
        {
            // the search only brings the template: its own choice is cancelled
            p->OnChoose = [&](QChar &, TDataSet *d, bool &CanChoose)
            {
                Cod = d->FieldByName("CODMACHETA")->AsLargeInt();
                Nume = d->FieldByName("NUMEEXT")->AsString();
                ales = true;
                CanChoose = false;
            };
            // Character 13 is Enter, passed as if the user had opened the search from the
            // keyboard. The result is read right after the call, so the search must have ended by
            // then.
            QChar k(13);
            p->ShowSearch(k, BMachAdd, -1, 0, -1);
            // The handler refers to local variables of this function and must not outlive them.
            p->OnChoose = nullptr;
        }
        // The view goes before the module it came from is released, and the release pairs with the
        // AllocModule above.
        v.reset();
        TQlvDBModule::ReleaseModule(MacheteDB);
        return ales;
    };
}

TFrmIOArt::~TFrmIOArt()
{
    // The lookup lets go of the connection before its data is released. The shared form's
    // destructor runs afterwards and does the same for the account lookups.
    lkpCont->SetLookupSource(nullptr);
    DcIOArt->ReleaseDataConnection();
}

TDBIOArt *TFrmIOArt::IoArt() const
{
    // The cast is unchecked and holds because the constructor hands DBIOArt to the shared form;
    // passing another module there would break it.
    return static_cast<TDBIOArt *>(Modul());
}

void TFrmIOArt::DupaArataForma()
{
    // Done on the first show only; later shows find the data set and reuse it.
    if (!DcIOArt->GetDataSet())
    {
        TQlvDBModule::AllocModule(ProiectSecDB, &TProiectSecDB::Make, Qlv32_MainSQLConnection);
        DcIOArt->SetDataSet(ProiectSecDB->ViewMicIOArt->GetView(0));
        lkpCont->SetLookupSource(DcIOArt);
    }
    IoArt()->MG_IN = -1;
    PcDetalii->SetActivePage(TsConturi);
    SetActiveControl(edDen);
    // Both are called here as well, so that the captions and enabled states are right on opening,
    // before any edit.
    CaptiiDupaCont();
    ControaleDependente();
}

// Called by the shared form for a new master record and for a new interval, since either can bring
// another account and other flags.
void TFrmIOArt::DupaSchimbareDescriere()
{
    CaptiiDupaCont();
    ControaleDependente();
}

void TFrmIOArt::CaptiiDupaCont()
{
    TDataSet *d = DsLuna->DataSet();
    // Field 2, by position, is the account. A closed or empty data set gives 0, which keeps the
    // default captions and skips the account tests.
    const int64_t cont = d && d->Active() && !d->IsEmpty() ? d->Fields(2)->AsLargeInt() : 0;
    const char *dif = "Diferente", *plus = "Marire de stoc", *div = "Diverse";
    // The first matching test wins. A product or inventory account changes only the third caption,
    // while an account accepted by EsteMifix changes all three.
    if (cont != 0 && EsteProdus(cont))
        div = "Prod.stocata";
    else if (cont != 0 && EsteObInv(cont))
        div = "Uzura ob.inv.";
    else if (cont != 0 && EsteMifix(cont))
    {
        dif = "Imbunatatiri";
        plus = "Reevaluari";
        div = "Amortizare";
    }
    // These texts replace the captions given in the constructor, so "Mar&ire stoc" is shown as
    // "Marire de stoc". To change what the user sees, change the texts here.
    if (TQlvDBLookup *l = ContPentru("DIFERENTE"))
        l->SetCaption(LeftStr(dif, 30));
    if (TQlvDBLookup *l = ContPentru("PLUSINVENTAR"))
        l->SetCaption(LeftStr(plus, 30));
    if (TQlvDBLookup *l = ContPentru("DIVERSE"))
        l->SetCaption(LeftStr(div, 30));
}

void TFrmIOArt::ControaleDependente()
{
    TDataSet *d = DsLuna->DataSet();
    // Without a record the controls keep their last state.
    if (!d || !d->Active() || d->IsEmpty())
        return;
    const bool difPret = d->Fields(16)->AsInteger() == 1;
    // Price differences and the standard price exclude each other: with field 16 at 1 the VAT
    // group is enabled and the standard price box disabled, and the reverse at 0.
    rgTvaNeex->SetEnabled(difPret);
    cbPUStandard->SetEnabled(!difPret);
    // The analytic is needed only when some VAT is non-chargeable, so 0 disables the box while 1
    // and 2 enable it.
    edTvaNeex->SetEnabled(d->Fields(17)->AsInteger() > 0);
}

void TFrmIOArt::BMachAddClick()
{
    int64_t cod = 0;
    String nume;
    // A cancelled search ends here quietly, before any message about the edit state.
    if (!AlegeMacheta || !AlegeMacheta(cod, nume))
        return;
    if (!InEditare(MainSource()->DataSet()))
    {
        qlvdata::ShowMessage("Apasa butonul de modificare pentru a adauga machete", String(),
                             qlvdata::TMsgDlgKind::Warning);
        return;
    }
    // The row is added by the module, which receives both the code and the name because the grid
    // shows the name.
    IoArt()->AdaugaMacheta(cod, nume);
}

void TFrmIOArt::BMachDelClick()
{
    TDataSet *l = DsLink->DataSet();
    // Outside an edit, or with no row, the button does nothing and gives no message.
    if (l && l->Active() && !l->IsEmpty() && InEditare(MainSource()->DataSet()))
        l->Delete();
}

// ---- partner accounting types ----

TFrmIOPart::TFrmIOPart(TComponent *AOwner)
    : TFrmConfigLuna(AOwner, DBIOPart, "FrmIOPart", "Caracterizari contabile parteneri", 760, 760, "den_iopart")
{
    edSimbol = Edit(PAntet, "edSimbol", MainSource(), "simbol", "Simb&ol", 440, 10, 80, 50);
    PcDetalii = Pagini(PDetalii, "PcDetalii");
    TsCreditori = Pagina(PcDetalii, "TsCreditori", "&1.Creditori");
    TsDebitori = Pagina(PcDetalii, "TsDebitori", "&2.Debitori");
    // Nested inside the creditors page and made directly, since Pagini would leave a free strip at
    // the top; alClient fills the whole sheet.
    PcCreditori = new TPageControl(this);
    PcCreditori->SetName("PcCreditori");
    PcCreditori->SetParent(TsCreditori);
    PcCreditori->SetAlign(alClient);
    TsStandard = Pagina(PcCreditori, "TsStandard", "Conturi standard de creditori");
    TsSuplimentare = Pagina(PcCreditori, "TsSuplimentare", "Conturi suplimentare pentru obligatii parteneri");
    // Two columns of seven: the first is 340 wide from 6, so it ends at 346, and the second starts
    // at 356.
    Coloana(this, TsStandard,
            {{"CONTFURNIZOR", "&Cont FURNIZOR"},
             {"CONTFURNAVANS", "Furnizor in a&vans"},
             {"CONTFURNAVIZ", "Facturi nesos&ite"},
             {"CONTFURNMF", "&Furnizor imobilizari"},
             {"CONTCREDITD", "Creditori diversi"},
             {"CONTFURNAVS", "Ava&ns pt. servicii"},
             {"CONTFURNAVIC", "Avans imo&b. corp."}},
            6, 6, 340);
    Coloana(this, TsStandard,
            {{"CONTFURNAVIN", "Avan&s imob. necorp."},
             {"CONTTERTI", "Retineri persona&l"},
             {"CONTFURNLEAS", "Leasing financiar"},
             {"CONTNCRF", "Note credit primite"},
             {"CONTCHELTAVANS", "Cheltuieli in avans"},
             {"CONTGARANTIEEF", "Garantii buna executie"},
             {"CONTGARANTIETF", "Garantii de calitate"}},
            356, 6, 340);
    edTvaNeexF = Edit(TsStandard, "edTvaNeexF", DsLuna, "TVANEEXF",
                      "Pentru fiecare %TVA, \"neexigibil facturi nesosite\" va fi pe analiticul", 6, 222, 60, 420);
    edTvaNeexP = Edit(TsStandard, "edTvaNeexP", DsLuna, "TVANEEXP",
                      "Pentru fiecare %TVA,  \"neexigibil TVA pana la plata\" va fi pe analiticul", 6, 250, 60, 420);
    // Fills three columns of ten, top to bottom. For i = 14 the column is 13 / 10 = 1 and the row
    // 13 % 10 = 3, so the lookup lands at 241, 90. The captions stay empty until DupaArataForma.
    for (int i = 1; i <= 30; ++i)
        Cont(TsSuplimentare, "CONTSUPLIMF" + IntToStr(i), String(), 6 + ((i - 1) / 10) * 235, 6 + ((i - 1) % 10) * 28,
             225);
    Coloana(this, TsDebitori,
            {{"CONTCLIENT", "Cont &CLIENT"},
             {"CONTCLIENTAVANS", "Client in a&vans"},
             {"CONTCLIENTAVIZ", "&Facturi de intocmit"},
             {"CONTDEBITD", "Debitori diver&si"},
             {"CONTLITIGII", "&Litigii"}},
            6, 6, 340);
    Coloana(this, TsDebitori,
            {{"CONTNCRC", "Note credit intocmite"},
             {"CONTVENITAVANS", "Venituri in avans"},
             {"CONTGARANTIEEC", "Garantii buna executie"},
             {"CONTGARANTIETC", "Garantii de calitate"}},
            356, 6, 340);
    // The longer column above has five rows and ends at 6 + 4 * 30 + 26 = 152, so the boxes start
    // at 160.
    edTvaNeexC = Edit(TsDebitori, "edTvaNeexC", DsLuna, "TVANEEXC",
                      "Pentru fiecare %TVA, \"neexigibil facturi de intocmit\" va fi pe analiticul", 6, 160, 60, 420);
    edTvaNeexI = Edit(TsDebitori, "edTvaNeexI", DsLuna, "TVANEEXI",
                      "Pentru fiecare %TVA,  \"neexigibil TVA pana la incasare\" va fi pe analiticul", 6, 188, 60, 420);
    auto *p = new TPanel(this);
    p->SetName("PSuplimentareC");
    p->SetParent(TsDebitori);
    p->SetBounds(6, 218, 700, 100);
    p->SetCaption(String());
    Eticheta(p, "LSuplimentareC", "Conturi suplimentare pentru obligatii parteneri", 6, 4);
    // Columns of three here: i = 5 gives column 1 and row 1, so the position is 346, 52 within the
    // panel.
    for (int i = 1; i <= 5; ++i)
        Cont(p, "CONTSUPLIMC" + IntToStr(i), String(), 6 + ((i - 1) / 3) * 340, 24 + ((i - 1) % 3) * 28, 330);
}

void TFrmIOPart::DupaArataForma()
{
    // the supplementary accounts carry their numbers in the captions
    for (TQlvDBLookup *l : Conturi)
    {
        // Upper case makes the prefix tests independent of how the field name is written.
        const String f = l->DataField().toUpper();
        if (f.startsWith("CONTSUPLIMF"))
            l->SetCaption(Format("Supliment %s FURNIZOR", {Copy(f, 12)}));
        else if (f.startsWith("CONTSUPLIMC"))
            l->SetCaption(Format("Supliment %s CLIENT", {Copy(f, 12)}));
    }
    PcDetalii->SetActivePage(TsCreditori);
    PcCreditori->SetActivePage(TsStandard);
}

// ---- personnel accounting types ----

TFrmIoPers::TFrmIoPers(TComponent *AOwner)
    : TFrmConfigLuna(AOwner, DBIOPERS, "FrmIoPers", "Configurari contabile personal", 560, 560, "den_iopers",
                     "&Denumire ")
{
    Eticheta(PDetalii, "LSalarii", "Conturi pentru salarii :", 10, 28);
    PcDetalii = Pagini(PDetalii, "PcDetalii");
    // Lower than the height set by Pagini, to leave 50 pixels at the top for the label placed at
    // 28.
    PcDetalii->SetHeight(PDetalii->Height() - 50);
    TsDrepturi = Pagina(PcDetalii, "TsDrepturi", "&1.Drepturi");
    TsRetineri = Pagina(PcDetalii, "TsRetineri", "&2.Retineri");
    Coloana(this, TsDrepturi,
            {{"CONTAVANS", "Avans &chenzinal"},
             {"CONTLIKI", "&Lichidare"},
             {"CONTNERIDICATE", "Sume nerid&icate"},
             {"CONTBOALA", "Asi&g. sanatate"},
             {"CONTPARTSAL", "Participare pro&fit"},
             {"CONTNATURA", "Plati in &natura"},
             {"CONTECHIPAMENT", "Ec&hipamente"}},
            10, 6);
    Coloana(this, TsRetineri,
            {{"CONTGARANTII", "Garantii ma&teriale"},
             {"CONTIMPUTATII", "&Imputatii"},
             {"CONTALTERETINERI", "A&lte retineri"},
             {"CONTIMPOZIT", "Impozi&t"},
             {"CONTAVANSDECONT", "A&vans decontare"}},
            10, 6);
}

// ---- bank accounting configurations ----

TFrmIOBank::TFrmIOBank(TComponent *AOwner)
    : TFrmConfigLuna(AOwner, DBIOBank, "FrmIOBank", "Caracterizare contabila banci", 560, 560, "den_iobank")
{
    // The shared form creates the journal button hidden; this form makes it visible.
    BJurnal->SetVisible(true);
    Cont(PDetalii, "CONT", "&Cont reprezentativ", 10, 28, 320);
    PcDetalii = Pagini(PDetalii, "PcDetalii");
    // Leaves 64 pixels free, because the main account lookup above runs from 28 to 54.
    PcDetalii->SetHeight(PDetalii->Height() - 64);
    TsDirecte = Pagina(PcDetalii, "TsDirecte", "Tranzactii directe");
    TsInCurs = Pagina(PcDetalii, "TsInCurs", "Tranzactii in curs");
    Coloana(this, TsDirecte,
            {{"DOBANDA", "Dobanda depozit"},
             {"COMISION", "Plata comision"},
             {"VENITURICV", "Venituri dif. curs valutar"},
             {"CHELTUIELICV", "Cheltuieli  dif. curs valutar"}},
            10, 6);
    Coloana(this, TsInCurs,
            {{"PEFECTEREM", "Efecte remise de plata"},
             {"PEFECTE", "Efecte de plata"},
             {"PCEC", "Cecuri de plata"},
             {"ICEC", "Cecuri de incasat"},
             {"IEFECTE", "Efecte de incasat"},
             {"IEFECTEREM", "Efecte remise de incasat"}},
            10, 6);
}

void TFrmIOBank::DupaArataForma()
{
    // The direct transactions page is made active first, so the page that may be hidden below is
    // not the one on show.
    PcDetalii->SetActivePage(TsDirecte);
    TKConst *k = NVLKConst(nullptr);
    TConstObj *c = k ? k->GetConstObj("TipTranzInCurs", true) : nullptr;
    // The page for transactions in progress appears only when the constant is 2. A missing
    // constant hides it, and the value is read again at each show.
    TsInCurs->SetTabVisible(c && c->AsInteger() == 2);
}

// ---- subunit accounting configurations ----

TFrmIoFilial::TFrmIoFilial(TComponent *AOwner)
    : TFrmConfigLuna(AOwner, DBIoFilial, "FrmIoFilial", "Caracterizare contabila subunitati", 560, 460,
                     "den_iofilial")
{
    BJurnal->SetVisible(true);
    // Five lookups fit straight on the panel, from 28 to 174, so no pages are needed.
    Coloana(this, PDetalii,
            {{"CONTDECONTAREF", "&0.Cont decontare AVIZE cu firma"},
             {"CONTDECONTARE", "&1.Cont decontare AVIZE alte subunitati"},
             {"CONTDECONTSERV", "&2.Cont decontare SERVICII"},
             {"CONTDECONTCB", "&3.Cont decontare CASSA/BANCA"},
             {"CONTDECONTCMP", "&4.Cont decontare COMPENSARI"}},
            10, 28, 420);
}

// Must run before an edit form is requested by one of these names. A form takes its module from
// the global pointer when it is created, not when it is registered, so the module has to be
// allocated by then.
void InstallConfigLunaForms()
{
    struct TForma
    {
        const char *Nume;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        TComponent *(*Face)(TComponent *);
    };
    static const TForma forme[] = {
        {"TFrmNTva", [](TComponent *o) -> TComponent * { return new TFrmNTva(o); }},
        {"TFrmIOArt", [](TComponent *o) -> TComponent * { return new TFrmIOArt(o); }},
        {"TFrmIOPart", [](TComponent *o) -> TComponent * { return new TFrmIOPart(o); }},
        {"TFrmIoPers", [](TComponent *o) -> TComponent * { return new TFrmIoPers(o); }},
        {"TFrmIOBank", [](TComponent *o) -> TComponent * { return new TFrmIOBank(o); }},
        {"TFrmIoFilial", [](TComponent *o) -> TComponent * { return new TFrmIoFilial(o); }},
    };
    for (const TForma &f : forme)
        RegisterEditFormClass(f.Nume, f.Face);
}
