// The retail partner card: its pages, the fiscal-code, seat, bank and delegate rules, and the tax office's
// company data taken over into the retail partner.
#include "nomenclatures/PartRetailFrm.h"

#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/FrmCategPret.h"
#include "nomenclatures/FrmConfigLunaForme.h"
#include "nomenclatures/FrmMonede.h"
#include "nomenclatures/GeografieFrm.h"
#include "nomenclatures/IOPartDB.h"
#include "nomenclatures/NBanciDB.h"
#include "nomenclatures/NCategPretDB.h"
#include "nomenclatures/NClasePartDB.h"
#include "nomenclatures/NClasePartFrm.h"
#include "nomenclatures/NLocalitDB.h"
#include "nomenclatures/NMonedeDB.h"
#include "tools/Validatori.h"
#include "nomenclatures/FrmPart.h"
#include "nomenclatures/FrmPartCommon.h"
#include "nomenclatures/NProiectSecDB.h"
#include "nomenclatures/PartInfoExterne.h"
#include "nomenclatures/PartRetailDB.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

using namespace partcard;

namespace
{
// Builds the card in code, ties its grids and edits to the tables of the shared retail partner
// module, and keeps the dependent fields in step with what the user enters. The constructor
// creates the controls, Leaga connects them to the tables once, and DoShow repeats that attempt
// and sets the first state. Afterwards the data sources' change events do the work: a personal
// code fills the birth date, and a chosen locality fills its name, county and country and locks
// them. The tax-office lookup writes into the same tables, so its values pass through the same
// events. Saving and its checks are left to the module.
const char *const TipSediuLista[] = {"livrare",        "facturare",        "facturare+livrare",
                                     "social",         "social+livrare",   "social+facturare",
                                     "social+facturare+livrare", "-", "livrare la beneficiar"};

// Read afresh at each call, since the shared module may be created after the card; callers must
// allow for null.
TDBPartRetail *M() { return DBPartRetail; }

// True while the table's record is being added or edited; a null table counts as not editable.
bool Editabil(TQlvDBTable *T) { return T && (T->NetState() == dsNetInsert || T->NetState() == dsNetEdit); }

// The locality's name, county and country into the row that names it
void DinLocalitate(TDataSet *Rand, int64_t CodLocalit)
{
    // The fields are read by position, so the select's order must stay name, county, country.
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(Qlv32_MainSQLConnection));
    q.SetSQLText("SELECT DEN_LOCALIT, CODJUDET, CODTARA FROM <OWNER>.NLOCALIT WHERE CODLOCALIT = :c");
    q.ParamByName("c").SetAsLargeInt(CodLocalit);
    q.Open();
    // A key that is not found leaves the row as it was.
    if (q.IsEmpty())
        return;
    // These writes raise the data source's change event again. They do not touch CODLOCALIT, so
    // the event does not lead back to this lookup.
    Rand->FieldByName("DENLOCALIT")->SetAsString(q.Fields(0)->AsString());
    Rand->FieldByName("CODJUDET")->SetAsLargeInt(q.Fields(1)->AsLargeInt());
    Rand->FieldByName("CODTARA")->SetAsLargeInt(q.Fields(2)->AsLargeInt());
}

// Column names are compared without regard to case, and a null column matches nothing.
bool Coloana(TColumn *C, const char *Camp) { return C && C->FieldName().compare(Camp, Qt::CaseInsensitive) == 0; }

} // namespace

// Accepts exactly 13 digits and reports false for anything else, so an ordinary fiscal code gives
// no date. Data may be used only when the result is true.
bool DataNastereDinCNP(const String &CNP, TDateTime &Data)
{
    if (CNP.length() != 13)
        return false;
    // isDigit also accepts digits of other scripts, so the second test keeps the code to plain
    // ASCII.
    for (QChar c : CNP)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    uint16_t an = 0, luna = 0, zi = 0;
    // the century as the personal-code standard gives it; other first digits as the card always had them
    DecodeCNP(CNP, an, luna, zi);
    // A year that comes back with two digits is completed from the first digit of the code: 85
    // becomes 1985 with a first digit of 5 and 2085 with 6. A full year is left alone.
    if (an < 100)
        an = uint16_t(an + (CNP[0].digitValue() < 6 ? 1900 : 2000));
    // Refuses impossible dates, such as 31 February, instead of raising an error.
    return TryEncodeDate(an, luna, zi, Data);
}

// The data sources come first because the controls are bound to them as they are created; they
// receive their tables only in Leaga, at the end. Click handlers therefore ask the source for its
// table at the moment of the click.
TEPartRetailFrm::TEPartRetailFrm(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("EPartRetailFrm");
    CreateTitleBar();
    SetCaption("Fisa partener");
    SetBounds(20, 20, 900, 620);
    for (TDataSource **s : {&DsSedii, &DsCodFiscal, &DsDiscount, &DSPartB, &DsDelegat})
        *s = new TDataSource(this);
    TDataSource *m = MainSource();
    auto *hdr = Panou(this, this, "PHeader", 0, 30, 900, 96);
    hdr->SetAlign(alTop);
    edDenumire = CardEdit(this, hdr, m, "edDenumire", "&Denumire", "DENUMIRE", 8, 6, 420, 70);
    rgTipPart = new TQlvDBActiveRadioGroup(this);
    rgTipPart->SetName("rgTipPart");
    rgTipPart->SetParent(hdr);
    rgTipPart->SetBounds(8, 32, 320, 30);
    rgTipPart->SetColumns(2);
    for (const char *i : {"Persoana juridica", "Persoana fizica"})
        rgTipPart->Items()->Add(i);
    {
        // The stored values pair with the captions by position: 0 is the legal entity, 1 the
        // person.
        TStringList v;
        v.Add("0");
        v.Add("1");
        rgTipPart->SetValues(&v);
    }
    rgTipPart->SetDataSource(m);
    rgTipPart->SetDataField("TIPPART");
    // The connection is read when a lookup asks for it, not while the card is being built.
    auto main = [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); };
    DCClasa = new TCardLookup<TDBNClasePart>(this, "DCClasa", DBNClasePart, &TDBNClasePart::Make, main,
                                             [](TDBNClasePart *x) { return x->ViewMic; },
                                             [](TComponent *o) -> TComponent * { return new TFrmClasePart(o); });
    bClasa = CardLookupButton(this, hdr, m, "bClasa", "Clasa de caracterizare", "CODCLASA", DCClasa, "CODCLASEP",
                              "DEN_CLASEP", 500, 28, 380);
    QlvDBDefNavigatorToolbar1 = new TQlvDBDefNavigatorToolbar(this);
    QlvDBDefNavigatorToolbar1->SetName("QlvDBDefNavigatorToolbar1");
    QlvDBDefNavigatorToolbar1->SetParent(hdr);
    QlvDBDefNavigatorToolbar1->SetBounds(8, 58, 420, 36);
    QlvDBDefNavigatorToolbar1->SetNavigateOptions({noEdit, noNavigate, noInsert});
    QlvDBDefNavigatorToolbar1->SetDataSource(m);
    // An operation of the toolbar can change which fields may be typed in, so the locks of the
    // seat and account fields are worked out again.
    QlvDBDefNavigatorToolbar1->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation)
    {
        DsSediiRecordChanged();
        DSPartBRecordChanged();
    };

    Pages = new TPageControl(this);
    Pages->SetName("Pages");
    Pages->SetParent(this);
    Pages->SetAlign(alClient);
    Tab1 = CardPage(this, Pages, "Tab1", "&1.Date generale");
    Tab2 = CardPage(this, Pages, "Tab2", "&2.Sedii");
    Tab3 = CardPage(this, Pages, "Tab3", "&3. Contact");

    // page 1
    PPart = Panou(this, Tab1, "PPart", 0, 0, 880, 150);
    edCodExtern = CardEdit(this, PPart, m, "edCodExtern", "Cod extern", "CODEXTERN", 8, 4, 140, 90);
    edCodIntern = CardEdit(this, PPart, m, "edCodIntern", "Cod intern", "CODINTERN", 260, 4, 140, 80);
    edRegCom = CardEdit(this, PPart, m, "edRegCom", "Registru comert", "REGCOM", 8, 30, 160, 90);
    GridCodFisc = Grila(this, PPart, DsCodFiscal, "GridCodFisc", {{"CODFISCAL", "Cod fiscal"}, {"PRINCIPAL", "Principal"}},
                        8, 56, 300, 80);
    GridCodFisc->OnEditButtonClick = [this](TObject *) { GridCodFiscEditButtonClick(); };
    GridCodFisc->OnKeyPress = [](TObject *, char16_t &Key) { Key = GridCodFiscKeyPress(Key); };
    BCodFiscAdd = Buton(this, PPart, "BCodFiscAdd", "+", 312, 56, 24);
    BCodFiscAdd->OnClick = [this](TObject *) { BCodFiscAddClick(); };
    BCodFiscDel = Buton(this, PPart, "BCodFiscDel", "-", 312, 82, 24);
    BCodFiscDel->OnClick = [this](TObject *) { BCodFiscDelClick(); };
    BCIFOpenAPI = Buton(this, PPart, "BCIFOpenAPI", "Preluare info ANAF", 342, 56, 130);
    BCIFOpenAPI->OnClick = [this](TObject *) { BCIFOpenAPIClick(); };
    CardCheck(this, PPart, m, "cbFidelizare", "Fidelizare", "FIDELIZARE", 500, 4, 120);
    PPers = Panou(this, Tab1, "PPers", 0, 0, 880, 150);
    CardEdit(this, PPers, m, "edCodExternPF", "Cod e&xtern", "CODEXTERN", 8, 4, 140, 90);
    CardEdit(this, PPers, m, "edCodInternPF", "Cod inter&n", "CODINTERN", 260, 4, 140, 80);
    // A person's code is kept in the same table and column as a fiscal code. The edit is bound to
    // that source, so typing here also triggers the birth date.
    edCNP = CardEdit(this, PPers, DsCodFiscal, "edCNP", "CNP", "CODFISCAL", 8, 30, 140, 90);
    edDataNastere = CardEdit(this, PPers, m, "edDataNastere", "Data nastere", "DATANASTERE", 260, 30, 90, 80);
    edObs = CardEdit(this, Tab1, m, "edObs", "Observatii ", "OBS", 8, 160, 400, 90);
    GridDiscount = Grila(this, Tab1, DsDiscount, "GridDiscount", {{"INDEXLOCAL", "Nr."}, {"CODCATEGDISC", "Criterii discount"}},
                         8, 190, 300, 100);
    // the criteria show by name
    DCDiscount = new TCardLookup<TProiectSecDB>(this, "DCDiscount", ProiectSecDB, &TProiectSecDB::Make, main,
                                                [](TProiectSecDB *x) { return x->ViewMicDiscount; });
    // Column 1 is CODCATEGDISC, the second in the list given to the grid above; if the columns are
    // reordered, this index must follow.
    if (auto *q = dynamic_cast<TQlvDBColumn *>(GridDiscount->Columns()->Items(1)))
    {
        q->SetQlvButtonStyle(cbsLookupOnly);
        q->SetLookupField("CODCRITERIU");
        q->SetLookupDisplay("DENCRITERIU");
        q->SetLookupSource(DCDiscount);
    }
    btPlus = Buton(this, Tab1, "btPlus", "+", 312, 190, 24);
    btPlus->OnClick = [this](TObject *) { btPlusClick(); };
    btMin = Buton(this, Tab1, "btMin", "-", 312, 216, 24);
    btMin->OnClick = [this](TObject *) { btMinClick(); };
    CardCheck(this, Tab1, m, "cbBlocat", " BLOCAT", "BLOCAT", 500, 160, 100);
    edInfoBlocat = CardEdit(this, Tab1, m, "edInfoBlocat", "Motivul ", "INFOBLOCAT", 500, 186, 200, 60);
    DCCatPret = new TCardLookup<TNCategPretDB>(this, "DCCatPret", NCategPretDB, &TNCategPretDB::Make, main,
                                               [](TNCategPretDB *x) { return x->ViewMicCatPret; },
                                               [](TComponent *o) -> TComponent * { return new TFrmCategPret(o); });
    bCategPret = CardLookupButton(this, Tab1, m, "bCategPret", "Categorie pret", "CODCATEGPRET", DCCatPret, "CODCATPRET",
                                  "DEN_CATPRET", 500, 212, 300);

    // page 2
    gAgendaSS = Grila(this, Tab2, DsSedii, "gAgendaSS", {{"DENUMIRE", "Denumire sediu"}, {"SEDIUSOCIAL", "Tip sediu"}},
                      8, 8, 400, 160);
    gAgendaSS->OnEditButtonClick = [this](TObject *) { gAgendaSSEditButtonClick(); };
    btSAdd = Buton(this, Tab2, "btSAdd", "+", 412, 8, 24);
    btSAdd->OnClick = [this](TObject *) { Adauga(DsSedii->DataSet()); };
    btSDel = Buton(this, Tab2, "btSDel", "-", 412, 34, 24);
    btSDel->OnClick = [this](TObject *) { Sterge(DsSedii->DataSet()); };
    CardEdit(this, Tab2, DsSedii, "edSector", "Sector", "SECTOR", 8, 180, 60, 90);
    CardEdit(this, Tab2, DsSedii, "edCodPostal", "Cod Postal", "CODPOSTAL", 260, 180, 80, 80);
    // These three helpers create a new lookup at each call, so the seat page and the bank page do
    // not share one.
    auto localitati = [this, main](const char *Nume)
    {
        return new TCardLookup<TDBLocalit>(this, Nume, DBLocalit, &TDBLocalit::Make, main,
                                           [](TDBLocalit *x) { return x->DBVLocalit1; },
                                           [](TComponent *o) -> TComponent * { return new TFrmLocalit(o); });
    };
    auto judete = [this, main](const char *Nume)
    {
        return new TCardLookup<TDBJudet>(this, Nume, DBJudet, &TDBJudet::Make, main,
                                         [](TDBJudet *x) { return x->DBVJudet1; },
                                         [](TComponent *o) -> TComponent * { return new TFrmJudete(o); });
    };
    auto tari = [this, main](const char *Nume)
    {
        return new TCardLookup<TDBTari>(this, Nume, DBTari, &TDBTari::Make, main, [](TDBTari *x) { return x->ViewMic; },
                                        [](TComponent *o) -> TComponent * { return new TFrmTari(o); });
    };
    DCLocalit = localitati("DCLocalit");
    BLocalit = CardLookupButton(this, Tab2, DsSedii, "BLocalit", "Localitate", "CODLOCALIT", DCLocalit, "CODLOCALIT",
                                "DEN_LOCALIT", 8, 204, 240);
    // A locality missing from the list can be typed here; UpdateLocalitFields makes the edit
    // read-only once one is chosen by key.
    EDenLocalit = CardEdit(this, Tab2, DsSedii, "EDenLocalit", "Localitate", "DENLOCALIT", 260, 206, 200, 80);
    DCJudet = judete("DCJudet");
    bJudet = CardLookupButton(this, Tab2, DsSedii, "bJudet", "&Judet", "CODJUDET", DCJudet, "CODJUDET", "DEN_JUDET", 8,
                              232, 240);
    DCTari = tari("DCTari");
    bTara = CardLookupButton(this, Tab2, DsSedii, "bTara", "&Tara", "CODTARA", DCTari, "CODTARA", "DEN_TARA", 260, 232,
                             240);
    CardEdit(this, Tab2, DsSedii, "edStrada", "Str.", "STRADA", 8, 264, 300, 90);
    CardEdit(this, Tab2, DsSedii, "edNr1", "Nr", "NR1", 8, 290, 50, 90);
    CardEdit(this, Tab2, DsSedii, "edNr2", String(), "NR2", 160, 290, 50, 10);
    CardEdit(this, Tab2, DsSedii, "edBloc", "Bloc", "BLOC", 8, 316, 50, 90);
    CardEdit(this, Tab2, DsSedii, "edScara", "Scara", "SCARA", 160, 316, 50, 50);
    CardEdit(this, Tab2, DsSedii, "edEtaj", "Etaj", "ETAJ", 8, 342, 50, 90);
    CardEdit(this, Tab2, DsSedii, "edApart", "Apart.", "APART", 160, 342, 50, 50);
    CardEdit(this, Tab2, DsSedii, "edTelefon", "Tel", "TELEFON", 8, 368, 120, 90);
    CardEdit(this, Tab2, DsSedii, "edFax", "Fax", "FAX", 260, 368, 120, 80);
    eMail = CardEdit(this, Tab2, DsSedii, "eMail", "eMail", "EMAIL", 8, 394, 300, 90);
    // an address is typed as it is
    eMail->SkipCapitalFirst = true;

    // page 3
    grdBank = Grila(this, Tab3, DSPartB, "grdBank",
                    {{"DENBANCA", "Banca"}, {"SUCURSALA", "Sucursala"}, {"DENLOCALIT", "Localitate"},
                     {"CONTBANCA", "Cont"}, {"IMPLICIT", "Facturare"}, {"CODMONEDA", "Moneda"}},
                    8, 8, 600, 120);
    grdBank->OnEditButtonClick = [this](TObject *) { grdBankEditButtonClick(grdBank->Columns()->Items(grdBank->SelectedIndex())); };
    btCAdd = Buton(this, Tab3, "btCAdd", "&+", 612, 8, 24);
    btCAdd->OnClick = [this](TObject *) { Adauga(DSPartB->DataSet()); };
    btCDel = Buton(this, Tab3, "btCDel", "&-", 612, 34, 24);
    btCDel->OnClick = [this](TObject *) { Sterge(DSPartB->DataSet()); };
    edBank = CardEdit(this, Tab3, DSPartB, "edBank", "Banca", "DENBANCA", 8, 134, 200, 60);
    edBankLoc = CardEdit(this, Tab3, DSPartB, "edBankLoc", "Localitate", "DENLOCALIT", 300, 134, 160, 70);
    DCJudetB = judete("DCJudetB");
    bJudetB = CardLookupButton(this, Tab3, DSPartB, "bJudetB", "Judet", "CODJUDET", DCJudetB, "CODJUDET", "DEN_JUDET",
                               8, 158, 240);
    DCTariB = tari("DCTariB");
    bTaraB = CardLookupButton(this, Tab3, DSPartB, "bTaraB", "Tara", "CODTARA", DCTariB, "CODTARA", "DEN_TARA", 300, 158,
                              240);
    // the account grid's bank and locality come from their searches, its currency shows by symbol
    DCBank = new TCardLookup<TDBNBanci>(this, "DCBank", DBNBanci, &TDBNBanci::Make, main,
                                        [](TDBNBanci *x) { return x->ViewMicBanci; },
                                        [](TComponent *o) -> TComponent * { return new TFrmNBanci(o); });
    DCLocalitB = localitati("DCLocalitB");
    DCMoneda = new TCardLookup<TDBMonede>(this, "DCMoneda", DBMonede, &TDBMonede::Make, main,
                                          [](TDBMonede *x) { return x->ViewMic; },
                                          [](TComponent *o) -> TComponent * { return new TFrmMonede(o); });
    // Bank, locality and the invoicing mark get a button handled by grdBankEditButtonClick, while
    // the currency keeps its key in the row and displays the symbol.
    for (int i = 0; i < grdBank->Columns()->Count(); ++i)
    {
        TColumn *c = grdBank->Columns()->Items(i);
        if (Coloana(c, "DENBANCA") || Coloana(c, "DENLOCALIT") || Coloana(c, "IMPLICIT"))
            c->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
        else if (auto *q = dynamic_cast<TQlvDBColumn *>(c); q && Coloana(c, "CODMONEDA"))
        {
            q->SetQlvButtonStyle(cbsLookupOnly);
            q->SetLookupField("CODMONEDA");
            q->SetLookupDisplay("SIMBOL");
            q->SetLookupSource(DCMoneda);
        }
    }
    // no control of the card chooses a configuration: the reader waits for the offers that ask it
    auto *contab = new TCardLookup<TDBIOPart>(this, "DCContab", DBIOPart, &TDBIOPart::Make, main,
                                              [](TDBIOPart *x) { return x->ViewMic; },
                                              [](TComponent *o) -> TComponent * { return new TFrmIOPart(o); });
    // Each connection of this lookup builds a new reader over its data and releases the earlier
    // one.
    contab->DupaConectare = [this](TDataSet *d) { ValidareIoPart = std::make_unique<TIoPartLuna>(d); };
    DCContab = contab;
    grdDelegat = Grila(this, Tab3, DsDelegat, "grdDelegat",
                       {{"DELEGAT", "Nume"}, {"CNP", "CNP"}, {"DOC", "Doc."}, {"SERIEDOC", "Serie"}, {"NRDOC", "Nr. act"},
                        {"ELIBERAT", "Eliberat de:"}, {"DATADOC", ".. la data"}, {"MIJLTRANSP", "Mijloc transp."},
                        {"NRTRANSP", "Nr. transp."}, {"ACTIV", "Activ"}, {"IMPLICIT", "Implicit"}, {"OBS", "Obs"}},
                       8, 190, 760, 140);
    grdDelegat->OnEditButtonClick = [this](TObject *)
    { grdDelegatEditButtonClick(grdDelegat->Columns()->Items(grdDelegat->SelectedIndex())); };
    btDAdd = Buton(this, Tab3, "btDAdd", "+", 772, 190, 24);
    btDAdd->OnClick = [this](TObject *) { Adauga(DsDelegat->DataSet()); };
    btDDel = Buton(this, Tab3, "btDDel", "-", 772, 216, 24);
    btDDel->OnClick = [this](TObject *) { Sterge(DsDelegat->DataSet()); };
    // Comes last because the handlers set here use controls created above. If the module does not
    // exist yet, nothing is bound and DoShow tries again.
    Leaga();
}

TEPartRetailFrm::~TEPartRetailFrm() = default;

// Binds the sources at most once. While there is no module, FLegat stays false, so a later call
// can still do the work.
void TEPartRetailFrm::Leaga()
{
    TDBPartRetail *d = M();
    if (!d || FLegat)
        return;
    FLegat = true;
    DsSedii->SetDataSet(d->NSediiPartRetail);
    DsCodFiscal->SetDataSet(d->NCodFiscRetail);
    DsDiscount->SetDataSet(d->NPartDiscRetail);
    DSPartB->SetDataSet(d->NBanciRetail);
    DsDelegat->SetDataSet(d->NDelegatRetail);
    MainSource()->SetOnRecordChanged([this](TObject *) { AfterMasterTableRecordChanged(); });
    DsCodFiscal->OnDataChange = [this](TObject *, TField *f) { DsCodFiscalDataChange(f); };
    // A change event without a field means that the whole record changed, for instance after
    // moving to another row; with a field, only that field's rule runs.
    DsSedii->OnDataChange = [this](TObject *, TField *f)
    {
        if (f)
            DsSediiDataChange(f);
        else
            DsSediiRecordChanged();
    };
    DSPartB->OnDataChange = [this](TObject *, TField *f)
    {
        if (f)
            DSPartBDataChange(f);
        else
            DSPartBRecordChanged();
    };
}

// The tables must be bound before the rest. The three refresh calls at the end set the visible
// panel and the locks for a record that was already current before the handlers were attached.
void TEPartRetailFrm::DoShow()
{
    TQlvDBEditForm::DoShow();
    Leaga();
    for (TQlvDBGrid *g : {grdDelegat, grdBank, gAgendaSS, GridDiscount})
        g->InitConfig(Name(), "0", "?");
    gAgendaSS->SetRowHeights();
    // the account grid shows its currencies at once; the configuration reader comes with its list
    for (TQlvDBDataConnection *dc : {DCMoneda, DCDiscount, DCContab})
        dc->EnsureConnected();
    AfterMasterTableRecordChanged();
    DsSediiRecordChanged();
    DSPartBRecordChanged();
}

// Without a module or with a closed table the legal-entity panel is shown.
void TEPartRetailFrm::AfterMasterTableRecordChanged()
{
    TDataSet *p = M() ? M()->NPartRetail : nullptr;
    const bool fizica = p && p->Active() && p->FieldByName("TIPPART")->AsInteger() == 1;
    PPart->SetVisible(!fizica);
    PPers->SetVisible(fizica);
}

// Reacts to the code column alone and only when the text is a full personal code with a possible
// date. The date found replaces the one already in the partner, which is put into edit first.
void TEPartRetailFrm::DsCodFiscalDataChange(TField *Field)
{
    if (!Field || Field->FieldName().compare("CODFISCAL", Qt::CaseInsensitive) != 0 || !M())
        return;
    TDateTime d = 0;
    if (!DataNastereDinCNP(Field->AsString(), d))
        return;
    TDataSet *p = M()->NPartRetail;
    TryToEdit(p);
    p->FieldByName("DATANASTERE")->SetAsDateTime(d);
}

void TEPartRetailFrm::BCodFiscAddClick()
{
    Adauga(DsCodFiscal->DataSet());
    if (GridCodFisc->CanFocus())
        GridCodFisc->SetFocus();
}

void TEPartRetailFrm::BCodFiscDelClick() { Sterge(DsCodFiscal->DataSet()); }

// The partner list joins only the code marked PRINCIPAL, so this mark decides which code appears
// there.
void TEPartRetailFrm::GridCodFiscEditButtonClick() { MarcaUnica(DsCodFiscal->DataSet(), "COD", "PRINCIPAL"); }

// Adds the criterion unless one of the partner's rows already has it. The result is false on every
// path, including success.
bool TEPartRetailFrm::ChooseDiscount(int64_t CodCategDisc)
{
    TDataSet *d = DsDiscount->DataSet();
    if (!d || !d->Active())
        return false;
    // A criterion still in editing must be posted, otherwise the scan below would move away from
    // an unfinished row.
    PostDaca(d);
    // every row counts, whatever the table's filter shows
    const bool filtrat = d->Filtered();
    d->SetFiltered(false);
    bool are = false;
    for (d->First(); !d->Eof() && !are; d->Next())
        are = d->FieldByName("CODCATEGDISC")->AsLargeInt() == CodCategDisc;
    // The filter is put back before the outcome is examined, so it is restored on the refusal path
    // as well.
    d->SetFiltered(filtrat);
    if (are)
        {
            qlvdata::ShowMessage("Ai mai selectat acest criteriu !!", String(), qlvdata::TMsgDlgKind::Error);
            return false;
        }
    // A row already in insert or edit is filled in; a new one is appended only from browse.
    if (d->State() == dsBrowse)
        d->Append();
    d->FieldByName("CODCATEGDISC")->SetAsLargeInt(CodCategDisc);
    d->Post();
    // the search's own choice is declined: the card added the row
    return false;
}

// An open row is posted before the search appears. The first field of the search's view must be
// the criterion's key, because that is what goes to ChooseDiscount.
void TEPartRetailFrm::btPlusClick()
{
    PostDaca(DsDiscount->DataSet());
    CautaIn<TProiectSecDB>(
        btPlus, ProiectSecDB, &TProiectSecDB::Make, [](TProiectSecDB *m) { return m->ViewMicDiscount; },
        [this](TDataSet *d) { return ChooseDiscount(d->Fields(0)->AsLargeInt()); }, Qlv32_MainSQLConnection);
}

void TEPartRetailFrm::btMinClick() { Sterge(DsDiscount->DataSet()); }

// A locality chosen by key brings its name, county and country into the seat. With key 0, or when
// the name is typed, only the locks are worked out again and the texts stay. Field must not be
// null; Leaga sends record changes elsewhere.
void TEPartRetailFrm::DsSediiDataChange(TField *Field)
{
    if (Field->FieldName().compare("CODLOCALIT", Qt::CaseInsensitive) == 0 && Field->AsLargeInt() > 0)
    {
        DinLocalitate(DsSedii->DataSet(), Field->AsLargeInt());
        UpdateLocalitFields();
    }
    else if (Field->FieldName().compare("CODLOCALIT", Qt::CaseInsensitive) == 0 ||
             Field->FieldName().compare("DENLOCALIT", Qt::CaseInsensitive) == 0)
        UpdateLocalitFields();
}

void TEPartRetailFrm::DsSediiRecordChanged()
{
    TDataSet *s = DsSedii->DataSet();
    if (s && s->Active() && !s->IsEmpty())
        UpdateLocalitFields();
}

// With a locality key, the name, county and country belong to that locality, so they cannot be
// edited separately. Without one, the user types the name and chooses the other two.
void TEPartRetailFrm::UpdateLocalitFields()
{
    TDataSet *s = DsSedii->DataSet();
    if (!s || !s->Active() || s->IsEmpty())
        return;
    const bool cuCod = s->FieldByName("CODLOCALIT")->AsLargeInt() > 0;
    EDenLocalit->SetReadOnly(cuCod);
    bJudet->SetEnabled(!cuCod);
    bTara->SetEnabled(!cuCod);
}

// Offers the first seven labels with the values 1 to 7, which add up from 1 delivery, 2 invoicing
// and 4 registered office: index 4 gives 5, registered office plus delivery. The last two labels
// are not offered. The order of TipSediuLista must therefore not change.
std::vector<std::pair<String, int64_t>> TEPartRetailFrm::TipuriSediu()
{
    std::vector<std::pair<String, int64_t>> r;
    for (int i = 0; i < 7; ++i)
        r.emplace_back(TipSediuLista[i], i + 1);
    return r;
}

// A value below 1 leaves the seat's type as it is.
void TEPartRetailFrm::SetTipSediu(int64_t Valoare)
{
    TDataSet *s = DsSedii->DataSet();
    if (!s || !s->Active() || s->IsEmpty() || Valoare < 1)
        return;
    TryToEdit(s);
    s->FieldByName("SEDIUSOCIAL")->SetAsLargeInt(Valoare);
}

// The seat's present type is passed along with the offered types; whatever is returned goes
// through SetTipSediu, which ignores values below 1.
void TEPartRetailFrm::gAgendaSSEditButtonClick()
{
    TDataSet *s = DsSedii->DataSet();
    if (!s || !s->Active() || s->IsEmpty())
        return;
    SetTipSediu(Alege(gAgendaSS, String(), TipuriSediu(), s->FieldByName("SEDIUSOCIAL")->AsLargeInt(), 9));
}

// The same locality rule as for a seat, applied to the account's row. The bank's key has no rule
// here, so AlegeBanca refreshes the locks by itself.
void TEPartRetailFrm::DSPartBDataChange(TField *Field)
{
    if (Field->FieldName().compare("CODLOCALIT", Qt::CaseInsensitive) == 0 && Field->AsLargeInt() > 0)
        DinLocalitate(DSPartB->DataSet(), Field->AsLargeInt());
    if (Field->FieldName().compare("CODLOCALIT", Qt::CaseInsensitive) == 0 ||
        Field->FieldName().compare("DENLOCALIT", Qt::CaseInsensitive) == 0)
        UpdateLocalitBFields();
}

void TEPartRetailFrm::DSPartBRecordChanged() { UpdateLocalitBFields(); }

// The bank and the locality are locked independently, each by its own key. The edits below the
// grid are read-only when there is a key. The grid's columns work the other way: with key 0 and a
// typed name the column is read-only, while with a key, or with no name at all, it stays open.
void TEPartRetailFrm::UpdateLocalitBFields()
{
    TDataSet *b = DSPartB->DataSet();
    if (!b || !b->Active() || b->IsEmpty())
        return;
    const bool cuLocalit = b->FieldByName("CODLOCALIT")->AsLargeInt() > 0;
    const bool cuBanca = b->FieldByName("CODBANK")->AsLargeInt() > 0;
    edBankLoc->SetReadOnly(cuLocalit);
    bJudetB->SetEnabled(!cuLocalit);
    bTaraB->SetEnabled(!cuLocalit);
    edBank->SetReadOnly(cuBanca);
    // The qualified name is needed because this file has its own Coloana with other parameters.
    if (TColumn *c = partcard::Coloana(grdBank, "DENBANCA"))
        c->SetReadOnly(!cuBanca && !b->FieldByName("DENBANCA")->AsString().isEmpty());
    if (TColumn *c = partcard::Coloana(grdBank, "DENLOCALIT"))
        c->SetReadOnly(!cuLocalit && !b->FieldByName("DENLOCALIT")->AsString().isEmpty());
}

// The invoicing mark is switched on the spot, without touching the other accounts. The bank and
// locality columns open their search; any other column is ignored.
void TEPartRetailFrm::grdBankEditButtonClick(TColumn *Column)
{
    TDataSet *b = DSPartB->DataSet();
    if (!b || !b->Active() || b->IsEmpty())
        return;
    if (Coloana(Column, "IMPLICIT"))
    {
        TryToEdit(b);
        TField *f = b->FieldByName("IMPLICIT");
        // An empty mark counts as off, so null and 0 become 1 and 1 becomes 0.
        f->SetAsInteger(f->IsNull() || f->AsInteger() != 1 ? 1 : 0);
        return;
    }
    const bool banca = Coloana(Column, "DENBANCA");
    if (!banca && !Coloana(Column, "DENLOCALIT"))
        return;
    TQlvDBDataConnection *dc = banca ? DCBank : DCLocalitB;
    if (!dc->EnsureConnected())
        return;
    TQlvDBDataViewProps *p = dc->Props();
    if (!p)
        return;
    // The list may be connected but still closed, and the search result is read from it
    // afterwards.
    if (!dc->DataSet()->Active())
        dc->DataSet()->Open();
    QChar k(13);
    p->CreateSearch();
    // The row's present key is handed to the search; unless the search ends with OK, the account
    // is left unchanged.
    const int64_t cod = b->FieldByName(banca ? "CODBANK" : "CODLOCALIT")->AsLargeInt();
    if (p->ShowSearch(k, grdBank, -1, cod, -1) != mrOk)
        return;
    TDataSet *v = dc->DataSet();
    if (banca)
        AlegeBanca(v->FieldByName("CODBANK")->AsLargeInt(), v->FieldByName("DENUMIRE")->AsString());
    else
        AlegeLocalitateBanca(v->FieldByName("CODLOCALIT")->AsLargeInt(), v->FieldByName("DEN_LOCALIT")->AsString());
}

// Stores the key and the name together and posts the row. The locks are refreshed by hand, since
// the change handler does not react to CODBANK.
void TEPartRetailFrm::AlegeBanca(int64_t CodBank, const String &DenBanca)
{
    TDataSet *b = DSPartB->DataSet();
    TryToEdit(b);
    b->FieldByName("CODBANK")->SetAsLargeInt(CodBank);
    b->FieldByName("DENBANCA")->SetAsString(DenBanca);
    b->Post();
    UpdateLocalitBFields();
}

// Writing the key raises DSPartBDataChange, which fills in the county and country and refreshes
// the locks. The row must be in edit before that, and it is posted only after the name is written
// too.
void TEPartRetailFrm::AlegeLocalitateBanca(int64_t CodLocalit, const String &DenLocalit)
{
    TDataSet *b = DSPartB->DataSet();
    TryToEdit(b);
    b->FieldByName("CODLOCALIT")->SetAsLargeInt(CodLocalit);
    b->FieldByName("DENLOCALIT")->SetAsString(DenLocalit);
    b->Post();
}

// ACTIV is switched for this delegate alone, 1 to 0 and anything else to 1. The default mark goes
// through MarcaUnica, as the principal fiscal code does.
void TEPartRetailFrm::grdDelegatEditButtonClick(TColumn *Column)
{
    TDataSet *d = DsDelegat->DataSet();
    if (!d || !d->Active() || d->IsEmpty())
        return;
    if (Coloana(Column, "ACTIV"))
    {
        TryToEdit(d);
        d->FieldByName("ACTIV")->SetAsInteger(d->FieldByName("ACTIV")->AsInteger() == 1 ? 0 : 1);
    }
    else if (Coloana(Column, "IMPLICIT"))
        MarcaUnica(d, "COD", "IMPLICIT");
}

// The leading :: selects the free function; without it the method would call itself.
String TEPartRetailFrm::FormatDen(const String &Den) { return ::FormatDen(Den); }

// Asks the tax office about the current code, shows the answer and, if the user agrees, writes it
// into the partner, the code and the seat. The seat is left in edit here; the module posts it when
// the save is checked.
void TEPartRetailFrm::BCIFOpenAPIClick()
{
    TDBPartRetail *m = M();
    TDataSet *cf = DsCodFiscal->DataSet();
    const String cod = cf && cf->Active() && !cf->IsEmpty() ? cf->FieldByName("CODFISCAL")->AsString() : String();
    if (cod.trimmed().isEmpty())
    {
        if (cf && cf->Active())
            TestAsString(cf->FieldByName("CODFISCAL"), String(), "Introdu CIF!", nullptr);
        return;
    }
    // Null means that the lookup was refused or found nothing and that the user has already been
    // told.
    std::unique_ptr<TDataSet> t = CitesteInfoAnaf(cod);
    if (!t)
        return;
    // The data may be taken over only for the principal code of a partner being added or edited.
    // Otherwise the answer is merely displayed and the method ends.
    const bool principal = cf->FieldByName("PRINCIPAL")->AsInteger() == 1;
    if (!DialogPreluare(MesajAnaf(t.get()), Editabil(m->NPartRetail) && principal))
        return;
    TDataSet *p = m->NPartRetail;
    TryToEdit(p);
    p->FieldByName("DENUMIRE")->SetAsString(FormatDen(t->FieldByName("denumire")->AsString()));
    p->FieldByName("REGCOM")->SetAsString(t->FieldByName("NrRegCom")->AsString());
    // The upper-case copy serves only the test for the prefix; the changes below start from the
    // text as stored.
    const String text = cf->FieldByName("CODFISCAL")->AsString().toUpper();
    const int contribuabil = int(t->FieldByName("Contribuabil")->AsInteger());
    // The prefix follows the answer: with Contribuabil 1, 12345 becomes RO12345, and with 0,
    // RO12345 becomes 12345. A code that already agrees is not touched, nor is one for which the
    // answer holds another value.
    if (contribuabil == 1 && !text.contains("RO"))
    {
        TryToEdit(cf);
        cf->FieldByName("CODFISCAL")->SetAsString("RO" + cf->FieldByName("CODFISCAL")->AsString());
    }
    else if (contribuabil == 0 && text.contains("RO"))
    {
        String fara = cf->FieldByName("CODFISCAL")->AsString();
        // The position is found without regard to case, so a prefix typed as ro is removed too.
        Delete(fara, AnsiPosText("RO", fara), 2);
        TryToEdit(cf);
        cf->FieldByName("CODFISCAL")->SetAsString(fara);
    }
    TDataSet *s = m->NSediiPartRetail;
    // The address is written only when there is exactly one seat; with several, nothing tells
    // which of them it belongs to. The name, register number and code have been taken over by
    // then.
    if (!s->Active() || s->RecordCount() != 1)
        return;
    s->First();
    TryToEdit(s);
    // With doarPlin an empty answer keeps what the seat already has; without it the empty text
    // replaces the old value, as for the street, block and staircase.
    auto scrie = [&](const char *camp, const char *din, bool doarPlin)
    {
        const String v = t->FieldByName(din)->AsString();
        if (!doarPlin || !v.isEmpty())
            s->FieldByName(camp)->SetAsString(v);
    };
    scrie("STRADA", "Strada", false);
    // A street number of 0 in the answer leaves the seat's own number in place.
    if (t->FieldByName("Numar1")->AsInteger() != 0)
        scrie("NR1", "Numar1", false);
    scrie("NR2", "Numar2", true);
    scrie("ETAJ", "Etaj", true);
    scrie("APART", "Apart", true);
    scrie("BLOC", "Bloc", false);
    scrie("SCARA", "Scara", false);
    const String localitate = t->FieldByName("Localitate")->AsString();
    // The county's symbol accompanies the locality's name in the search for its key. Writing a key
    // above 0 raises DsSediiDataChange, which copies the name, county and country from the
    // locality list, so they are not written here.
    s->FieldByName("CODLOCALIT")
        ->SetAsLargeInt(GetCodLocalit(localitate, GetSimbolJudetDupaNume(t->FieldByName("Judet")->AsString()), String(),
                                      "Romania"));
}
