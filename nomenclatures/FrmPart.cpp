// The partner card: frame, pages, data wiring, rights, partner kinds, monthly records, banks, list versions.
#include "nomenclatures/FrmPart.h"

#include "documents/CfgTableEdit.h"
#include "documents/DeschideDoc.h"
#include "documents/QlvDBDocObj.h"
#include "lists/ListUtils.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/DelegatiFrm.h"
#include "nomenclatures/FrmAgenda.h"
#include "nomenclatures/FrmPartCommon.h"
#include "nomenclatures/NomPartMici.h"
#include "nomenclatures/PersContactFrm.h"
#include "nomenclatures/NClaseArtDB.h"
#include "nomenclatures/NClasePartDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "nomenclatures/NClasePartFrm.h"
#include "nomenclatures/NAgendaDB.h"
#include "nomenclatures/NPartDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/ATableView.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

using namespace partcard;

namespace
{
// The five list-version columns of the partner, with their lists and captions.
struct TVerLista
{
    // Column of the main partner record that keeps the chosen version. The record is searched for
    // it with FindField when captions are shown, but written through FieldByName when a version is
    // picked or cleared.
    const char *Coloana;
    // List number handed to CereVerLista when a version is picked and to GetListaName when its
    // name is shown; both must get the same number or the caption would name a version of another
    // list.
    int64_t Lista;
    const char *Caption;
};
// The position in this table is the index shared by the label, the "?" button, the "-" button and
// lkVerLista. Index 1, for instance, ties VERPROFORMA to list 189 in VerListaClick, StergeVerLista
// and AfiseazaVersiuni. The loops over it count to a literal 5, so a new row needs those loops
// changed too.
const TVerLista VerListe[5] = {{"VERFACT", 101, "Ver. list. factura"},
                               {"VERPROFORMA", 189, "Ver. list. proforma"},
                               {"VERFACTAVIZ", 141, "Ver. list. factura aviz"},
                               {"VERDISPLIVR", 102, "Ver. list. disp. livr."},
                               {"VERAVIZIES", 140, "Ver. list. aviz iesire"}};

// Runs parallel to BitiTipPart: caption i labels the box that stands for bit i. The first two
// positions are fixed, because page 2 takes boxes 0 and 1 as cbIntern and cbExtern.
const char *const CaptiiTipPart[6] = {" - Intern", " - Extern", " - Producator", " - Asigurator Auto",
                                      " - Comisionar", " - Institutie publica"};
} // namespace

// Builds the controls only; the data sources stay without data sets until LegaSurse attaches them
// at the first show. The order matters: sources first, then the header, the page control and its
// sheets, and last the page builders that put controls on those sheets.
TFrmPart::TFrmPart(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmPart");
    CreateTitleBar();
    SetCaption("Fisa partener");
    SetBounds(20, 20, 1000, 700);
    // These sources are created before any control, because the page builders hand the pointers on
    // to grids, edits and check boxes as they build them.
    for (TDataSource **s :
         {&DSPart1, &DSPart1CRM, &DSPartB, &DSAgendaSS, &DsNagenda1, &DSPersCont, &DSPartTr, &dsPartTrLnk,
          &DsPartTrLnk1, &DSPartDisc, &DSPartLstClase, &DSPartCodFisc, &DSConcurenti, &DSPartActivit, &DSOportunitati,
          &DSPartSubunit, &DSPartDomAct})
        *s = new TDataSource(this);
    TDataSource *m = MainSource();

    // header
    auto *hdr = Panou(this, this, "PHeader", 0, 30, 1000, 104);
    hdr->SetAlign(alTop);
    edDenPart = CardEdit(this, hdr, m, "edDenPart", "Denumire", "DEN_PART", 8, 6, 420, 70);
    edDataAdaugarii = CardEdit(this, hdr, m, "edDataAdaugarii", "Adaugat la", "DataAdaugarii", 520, 6, 90, 70);
    rgPersoanaFizica = new TQlvDBActiveRadioGroup(this);
    rgPersoanaFizica->SetName("rgPersoanaFizica");
    rgPersoanaFizica->SetParent(hdr);
    rgPersoanaFizica->SetBounds(8, 32, 600, 30);
    rgPersoanaFizica->SetColumns(4);
    for (const char *i : {"Persoana fizica", "Persoana juridica", "Distribuitor", "Persoana afiliata"})
        rgPersoanaFizica->Items()->Add(i);
    {
        TStringList v;
        for (const char *x : {"1", "0", "2", "3"})
            v.Add(x);
        // Values pair with the captions by position, not by number: the first button, "Persoana
        // fizica", stores 1 and the second, "Persoana juridica", stores 0. ShowPartPers,
        // DataChange and GETIOPart test for 1, so the two lists must be reordered together.
        rgPersoanaFizica->SetValues(&v);
    }
    rgPersoanaFizica->SetDataSource(m);
    rgPersoanaFizica->SetDataField("PERSOANAFIZICA");
    auto *dcClasa = new TCardLookup<TDBNClasePart>(
        this, "DCClasa", DBNClasePart, &TDBNClasePart::Make, [] { return Qlv32_MainSQLConnection; },
        [](TDBNClasePart *c) { return c->ViewMic; }, [](TComponent *o) -> TComponent * { return new TFrmClasePart(o); });
    lkClasa = CardLookupButton(this, hdr, m, "lkClasa", "Clasa de caracterizare", "CODCLASA", dcClasa, "CODCLASEP",
                               "DEN_CLASEP", 620, 32, 300);
    // Refuses a class that still has subclasses. The code is taken from the lookup's current row,
    // not from the partner record; while the lookup has no data set there is nothing to check and
    // the value passes. ClasaValida shows the message itself.
    lkClasa->OnValidate = [this, dcClasa](TObject *, bool &CanPost)
    {
        TDataSet *d = dcClasa->DataSet();
        CanPost = !d || ClasaValida(d->FieldByName("CODCLASEP")->AsLargeInt());
    };
    QlvDBDefNavigatorToolbar1 = new TQlvDBDefNavigatorToolbar(this);
    QlvDBDefNavigatorToolbar1->SetName("QlvDBDefNavigatorToolbar1");
    QlvDBDefNavigatorToolbar1->SetParent(hdr);
    QlvDBDefNavigatorToolbar1->SetBounds(8, 64, 420, 38);
    QlvDBDefNavigatorToolbar1->SetNavigateOptions({noEdit, noNavigate, noInsert});
    QlvDBDefNavigatorToolbar1->SetDataSource(m);
    QlvDBDefNavigatorToolbar1->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op) { DupaOperatie(op); };
    BExtCmd = Buton(this, hdr, "BExtCmd", "Informatii suplimentare", 440, 64, 170);
    BExtCmd->OnClick = [this](TObject *) { BExtCmdClick(); };
    BArhiva = Buton(this, hdr, "BArhiva", "Arhiva", 620, 64, 70);
    LArhiva = Eticheta(this, hdr, "LArhiva", String(), 694, 64, 40);
    BWiz = Buton(this, hdr, "BWiz", "Wizard", 740, 64, 70);
    // Shown only where AccesImportDate allows data import. The click handler asks for the module
    // and its accelerator again, since either may be absent at that moment.
    BWiz->SetVisible(AccesImportDate);
    BArhiva->OnClick = [this](TObject *) { ArhivaClick(this, LArhiva, P(), 500); };
    BWiz->OnClick = [](TObject *)
    {
        if (DBPart && DBPart->Accelerator)
            DBPart->Accelerator->StartWizard();
    };
    // The accelerator belongs to the module, not to the form, so a newly built card takes it over
    // from whichever card had it before. This needs DBPart to exist already; without a module the
    // card gets neither accelerator nor message hook.
    if (DBPart)
    {
        delete DBPart->Accelerator;
        DBPart->Accelerator = new TAcceleratorObj(this, QlvDBDefNavigatorToolbar1);
        Application->OnMessage = DBPart->Accelerator->MessageHook();
    }

    tabPart = new TPageControl(this);
    tabPart->SetName("tabPart");
    tabPart->SetParent(this);
    tabPart->SetAlign(alClient);
    // Creates one sheet and attaches it to the page control. Tabs appear in the order of these
    // calls, which the numbers in the captions follow.
    auto pagina = [this](const char *name, const char *caption)
    {
        auto *t = new TTabSheet(this);
        t->SetName(name);
        t->SetPageControl(tabPart);
        t->SetCaption(caption);
        return t;
    };
    Tab1 = pagina("Tab1", "&1.Date generale");
    Tab2 = pagina("Tab2", "&2.Diverse");
    Tab3 = pagina("Tab3", "&3.Detalii Sedii ");
    Tab4 = pagina("Tab4", "&4.Detalii Contact");
    Tab5 = pagina("Tab5", "&5.Informatii la nivel de luna");
    Tab6 = pagina("Tab6", "&6.CRM");
    CreeazaPagina1();
    CreeazaPagina2();
    CreeazaPagina3();
    CreeazaPagina4();
    CreeazaPagina5();
    CreeazaPagina6();
    CreeazaComenziExterne();
    LeagaLegaturi();
    LeagaPanouriLunare();
    // Attached last, so switching pages during construction cannot reach tabPartChange before the
    // controls exist. DoShow makes the first call itself.
    tabPart->OnChange = [this](TObject *) { tabPartChange(); };
}

// Takes back what this form left in the shared module and the application. The callbacks set by
// LegaSurse capture this form, and the module may outlive it, so one left behind would call into a
// destroyed object.
TFrmPart::~TFrmPart()
{
    if (DBPart)
    {
        // Another card may have taken the accelerator over since; only the one whose Forma is this
        // form is removed, so that a card still open keeps its own.
        if (DBPart->Accelerator && DBPart->Accelerator->Forma == this)
        {
            // The application's hook comes from the accelerator, so it is cleared before the
            // object is deleted.
            Application->OnMessage = nullptr;
            delete DBPart->Accelerator;
            DBPart->Accelerator = nullptr;
        }
        DBPart->DeschideExtensii = nullptr;
        if (DBPart->NPart1CRM)
            DBPart->NPart1CRM->AfterScroll = nullptr;
    }
}

// Lays two alternative panels on the same spot: PPart with trade register number and fiscal codes,
// and PPers with the identity data of a natural person. ShowPartPers decides which is seen. The
// monthly description, the check boxes and the contact summary are common to both kinds.
void TFrmPart::CreeazaPagina1()
{
    TDataSource *m = MainSource();
    // A panel of its own for the whole page content, so that AplicaDrepturi can disable it as one
    // while the sheet stays selectable.
    PGeneral = Panou(this, Tab1, "PGeneral", 0, 0, 990, 560);
    PPart = Panou(this, PGeneral, "PPart", 0, 0, 480, 150);
    edCodExtern = CardEdit(this, PPart, m, "edCodExtern", "Cod extern", "CODEXTERN", 8, 4, 120, 90);
    edCodIntern = CardEdit(this, PPart, m, "edCodIntern", "Cod intern", "CODINTERN", 240, 4, 120, 80);
    edRegCom = CardEdit(this, PPart, m, "edRegCom", "Reg. com.", "REGCOM", 8, 30, 160, 90);
    Eticheta(this, PPart, "LCodFisc", "Coduri fiscale", 8, 56, 120);
    GridCodFisc = Grila(this, PPart, DSPartCodFisc, "GridCodFisc", {{"CODFISCAL", "Cod fiscal"}, {"PRINCIPAL", "Principal"}},
                        8, 74, 300, 70);
    GridCodFisc->OnKeyPress = [](TObject *, char16_t &k) { k = LiteraMare(k); };
    GridCodFisc->OnEditButtonClick = [this](TObject *) { PrincipalClick(); };
    BCodFiscAdd = Buton(this, PPart, "BCodFiscAdd", "+", 312, 74, 24);
    BCodFiscAdd->OnClick = [this](TObject *)
    {
        Adauga(DSPartCodFisc->DataSet());
        if (GridCodFisc->CanFocus())
            GridCodFisc->SetFocus();
    };
    BCodFiscDel = Buton(this, PPart, "BCodFiscDel", "-", 312, 100, 24);
    BCodFiscDel->OnClick = [this](TObject *) { BCodFiscDelClick(); };
    BAnaf = Buton(this, PPart, "BAnaf", "ANAF", 342, 74, 60);

    PPers = Panou(this, PGeneral, "PPers", 0, 0, 480, 150);
    // Bound to the fiscal code records, not to the main record: a natural person's CNP is kept in
    // the same CODFISCAL column that GridCodFisc shows for the other partners.
    edCNP = CardEdit(this, PPers, DSPartCodFisc, "edCNP", "CNP", "CODFISCAL", 8, 4, 140, 90);
    edDataNastere = CardEdit(this, PPers, m, "edDataNastere", "Data nasterii", "DATANASTERE", 250, 4, 90, 90);
    // The identity card fields are stored in the delegate record, the same one into which
    // DataChange copies a natural person's name.
    edSerieCI = CardEdit(this, PPers, DSPartTr, "edSerieCI", "CI seria", "CI_SERIE", 8, 30, 50, 90);
    edNrCI = CardEdit(this, PPers, DSPartTr, "edNrCI", "numar", "CI_NUMAR", 160, 30, 100, 50);
    edEliberatCI = CardEdit(this, PPers, DSPartTr, "edEliberatCI", "eliberat de", "ELIBERATDE", 8, 56, 160, 90);
    edDataCI = CardEdit(this, PPers, DSPartTr, "edDataCI", "la data", "DATADOC", 280, 56, 90, 60);
    PPers->SetVisible(false);
    PPers1 = Panou(this, PGeneral, "PPers1", 0, 150, 480, 30);
    PPers1->SetVisible(false);

    bLoc = CardLookupButton(this, PGeneral, DSAgendaSS, "bLoc", "Localitate", "CODLOCALIT", nullptr, "CODLOCALIT",
                            "DEN_LOCALIT", 8, 184, 340);
    lbLoc = Eticheta(this, PGeneral, "lbLoc", "Localitate: ***", 8, 184, 300);
    lbLoc->SetVisible(false);
    edObs = CardEdit(this, PGeneral, m, "edObs", "Observatii", "OBS", 8, 216, 360, 90);

    // the monthly description: its intervals fold under the details
    PTitlu0 = Pictat(this, PGeneral, "PTitlu0", 8, 240, 700, 26, "Intervale de valabilitate a descrierii");
    BViewInterval0 = Buton(this, PTitlu0, "BViewInterval0", "Detalii", 620, 1, 70);
    BViewInterval0->OnClick = [this](TObject *) { BViewIntervalClick(0); };
    PInterval0 = Pictat(this, PGeneral, "PInterval0", 8, 266, 700, 110);
    // Lists the intervals for which a monthly description holds. The row selected here decides
    // which interval the controls bound to DSPart1 show and change, on this page and on page 5.
    GNPart1 = Grila(this, PInterval0, DSPart1, "GNPart1",
                    {{"LUNASTART", "Interval ="}, {"ANSTART", "De la:"}, {"LUNASFARSIT", "Pana la"}, {"ANSFARSIT", ":"}},
                    0, 4, 300, 100);
    auto *butoane = Pictat(this, PInterval0, "PButoane0", 304, 4, 40, 100);
    auto *a = Buton(this, butoane, "BAddLuna0", "+", 8, 4, 24);
    // New intervals go through the detail object, not through a plain append on the data set. The
    // module is looked up at the click, so the handler holds no pointer that could go stale.
    a->OnClick = [](TObject *)
    {
        if (DBPart && DBPart->NPart1_DetailObj)
            DBPart->NPart1_DetailObj->AddNewRecord();
    };
    auto *d = Buton(this, butoane, "BDelLuna0", "-", 8, 32, 24);
    d->OnClick = [](TObject *)
    {
        if (DBPart && DBPart->NPart1_DetailObj)
            DBPart->NPart1_DetailObj->DeleteRecord();
    };
    PDetalii0 = Pictat(this, PGeneral, "PDetalii0", 8, 270, 700, 120);
    LPerioada0 = Eticheta(this, PDetalii0, "LPerioada0", "?", 8, 4, 300);
    lkContab = CardLookupButton(this, PDetalii0, DSPart1, "lkContab", "&Caracterizare contabila", "CODIOPART", nullptr,
                                "CODIOPART", "DEN_IOPART", 8, 28, 300);
    cStopaj = CardCheck(this, PDetalii0, DSPart1, "cStopaj", "Calcul contributie CASS cu baza minima", "CASSBAZAMIN", 8,
                        62, 300);
    // The label is kept through the last argument because ShowPartPers has to hide it together
    // with the edit.
    eSIMBOLCASS = CardEdit(this, PDetalii0, DSPart1, "eSIMBOLCASS", "Simbol casa de sanatate", "SIMBOLCASS", 8, 88,
                           80, 150, &lSIMBOLCASS);
    eSIMBOLCASS->OnKeyPress = [](TObject *, char16_t &k) { k = LiteraMare(k); };

    // the check boxes of the partner
    struct TBifa
    {
        // Address of the form member that receives the created box, so the table can fill members
        // other methods use later, such as cbPoprire in AplicaDrepturi.
        TQlvDBActiveCheckBox **Unde;
        const char *Name, *Caption, *Camp;
        bool Protejat;
    };
    // Receives the boxes no other method needs. Two rows of the table point here and the second
    // simply replaces the first; the form owns the controls themselves.
    TQlvDBActiveCheckBox *fara = nullptr;
    const TBifa bife[] = {{&cbBlocat, "cbBlocat", " BLOCAT", "BLOCAT", true},
                          {&fara, "cbTvaIncasare", "Aplica TVA la incasare", "TVALAINCASARE", false},
                          {&cbPoprire, "cbPoprire", "Poprire ANAF", "POPRIREANAF", true},
                          {&fara, "cbIesiriCmd", "Iesiri cu comanda", "IESCUCOMANDA", false},
                          {&cbSplit, "cbSplit", "Aplica SPLIT TVA", "SPLITTVA", false},
                          {&cbGDPR, "cbGDPR", "GDPR", "GDPR", true},
                          {&cbInactiv, "cbInactiv", "INACTIV", "INACTIV", true}};
    int y = 4;
    for (const TBifa &b : bife)
    {
        TQlvDBActiveCheckBox *c = CardCheck(this, PGeneral, m, b.Name, b.Caption, b.Camp, 760, y, 200);
        // The right is asked at each attempted change, not once at start, and Allow = false keeps
        // the box as it was. The four protected boxes share the right PARTBLOCAT; cbPoprire also
        // needs POPRIREANAF, without which AplicaDrepturi disables it.
        if (b.Protejat)
            c->OnChanging = [](TObject *, TCheckBoxState, TCheckBoxState, bool &Allow)
            {
                Allow = AccesGranted("PARTBLOCAT");
                if (!Allow)
                    MessageAccesDenied("PARTBLOCAT");
            };
        *b.Unde = c;
        // Stacks the boxes 24 pixels apart: 4, 28, 52 and so on, with the seventh at 148.
        y += 24;
    }

    // These small grids use the form's own data sources instead of copies, so moving or editing
    // here acts on the same current rows that other controls bound to those sources show.
    PRezumat = Panou(this, PGeneral, "PRezumat", 480, 0, 270, 240);
    Eticheta(this, PRezumat, "LRezumat", "Rezumat sedii si date de contact", 0, 0, 260);
    gRAgendaSS = Grila(this, PRezumat, DSAgendaSS, "gRAgendaSS", {{"OBS", "Sediu"}, {"SEDIUSOCIAL", "Tip"}}, 0, 20, 270, 50);
    gRPersCont = Grila(this, PRezumat, DSPersCont, "gRPersCont",
                       {{"NUME", "Nume"}, {"TELEFON", "Telefon"}, {"EMAIL", "EMail"}, {"DATANASTERE", "Data nastere"},
                        {"SERIEBI", "Seria"}, {"NRBI", "Nr"}, {"ELIBERATBI", "Eliberat"}, {"DATABI", "Data"},
                        {"CNP", "CNP"}},
                       0, 74, 270, 50);
    gRDelegat = Grila(this, PRezumat, DSPartTr, "gRDelegat",
                      {{"DELEGAT", "Delegat"}, {"TELEFON", "Telefon"}, {"EMAIL", "EMail"}, {"CI_SERIE", "Seria"},
                       {"CI_NUMAR", "Nr"}, {"ELIBERATDE", "Eliberat"}, {"DATADOC", "Data"}, {"CNP", "CNP"}},
                      0, 128, 270, 50);
    gRBank = Grila(this, PRezumat, DSPartB, "gRBank", {{"CONTBANCA", "Cont"}, {"IMPLICIT", "Facturare"}}, 0, 182, 270, 50);
    gRBank->OnEditButtonClick = [this](TObject *) { BancaImplicita(); };
}

// Gathers the settings that do not depend on a month: discounts, extra article classes, default
// payment terms, partner kinds, list versions, price category and picture. The grids change detail
// records, while the kinds and versions are written into the main record by their click handlers.
void TFrmPart::CreeazaPagina2()
{
    TDataSource *m = MainSource();
    Eticheta(this, Tab2, "LDisc", "Criterii de discount", 8, 4, 200);
    gridDisc = Grila(this, Tab2, DSPartDisc, "gridDisc",
                     {{"INDEXLOCAL", "Nr."}, {"CODCATEGDISC", "Criteriu"}, {"OFFINVOICE", "Tip"}, {"CUMULAT", "Baza calcul"}},
                     8, 24, 420, 120);
    btCAdd = Buton(this, Tab2, "btCAdd", "+", 432, 24, 24);
    btCAdd->OnClick = [this](TObject *)
    {
        if (!AccesGranted("NOMPARTDISC"))
        {
            MessageAccesDenied("NOMPARTDISC");
            return;
        }
        // A row still being edited is posted first, because the choice made in the search goes on
        // to ChooseDiscount, which works with the same discounts.
        PostDaca(DSPartDisc->DataSet());
        CautaIn<TProiectSecDB>(
            btCAdd, ProiectSecDB, &TProiectSecDB::Make, [](TProiectSecDB *m) { return m->ViewMicDiscount; },
            [this](TDataSet *d)
            {
                // PUNCTE and OFFINVOICE are optional in the searched view: FindField returns null
                // for a missing column and 0 is passed instead. The code is read by position, so
                // it has to remain the view's first column.
                TField *p = d->FindField("PUNCTE"), *o = d->FindField("OFFINVOICE");
                ChooseDiscount(d->Fields(0)->AsLargeInt(), p ? int32_t(p->AsInteger()) : 0,
                               o ? int32_t(o->AsInteger()) : 0);
                return false;
            },
            Qlv32_MainSQLConnection);
    };
    btCDel = Buton(this, Tab2, "btCDel", "-", 432, 50, 24);
    btCDel->OnClick = [this](TObject *)
    {
        if (!AccesGranted("NOMPARTDISC"))
        {
            MessageAccesDenied("NOMPARTDISC");
            return;
        }
        Sterge(DSPartDisc->DataSet());
    };
    Eticheta(this, Tab2, "LLstClase", "Clase de articole cu listare suplimentara", 8, 150, 300);
    QlvDBGrid2 = Grila(this, Tab2, DSPartLstClase, "QlvDBGrid2", {{"CODCLASA", "Clasa"}}, 8, 170, 300, 90);
    bLstClaseAdd = Buton(this, Tab2, "bLstClaseAdd", "+", 312, 170, 24);
    bLstClaseAdd->OnClick = [this](TObject *)
    {
        PostDaca(DSPartLstClase->DataSet());
        CautaIn<TClaseArtDB>(
            bLstClaseAdd, ClaseArtDB, &TClaseArtDB::Make, [](TClaseArtDB *m) { return m->ViewMicClase; },
            [this](TDataSet *d)
            {
                // The class code is likewise taken from the first column of the view, whatever its
                // name.
                ChooseClaseArt(d->Fields(0)->AsLargeInt());
                return false;
            },
            Qlv32_MainSQLConnection);
    };
    bLstClaseDel = Buton(this, Tab2, "bLstClaseDel", "-", 312, 196, 24);
    bLstClaseDel->OnClick = [this](TObject *) { Sterge(DSPartLstClase->DataSet()); };
    edScadentaC = CardEdit(this, Tab2, m, "edScadentaC", "Scadenta implicita la cumparare", "SCADENTAC", 8, 270, 60, 200);
    edScadentaV = CardEdit(this, Tab2, m, "edScadentaV", "Scadenta implicita la vanzare", "SCADENTAV", 8, 296, 60, 200);
    // Creation order is the bit order: cbTipPart[i] stands for BitiTipPart[i] when the value is
    // read and when it is rebuilt. The lambda captures c by value, so each box reports itself as
    // the sender.
    for (int i = 0; i < 6; ++i)
    {
        TQlvActiveCheckBox *c = Bifa(this, Tab2, String("cbTipPart") + IntToStr(i), CaptiiTipPart[i], 480, 4 + 24 * i, 200);
        c->OnClick = [this, c](TObject *) { cbInternClick(c); };
        cbTipPart.push_back(c);
    }
    cbIntern = cbTipPart[0];
    cbExtern = cbTipPart[1];
    // Sits right under the six kinds, at 4 + 24 * 6 = 148, but is no part of the TIPPARTENER bits:
    // it has a column of its own and is bound directly.
    CardCheck(this, Tab2, m, "cbStrategic", " - Strategic", "STRATEGIC", 480, 148, 200)->OnChanging =
        [](TObject *, TCheckBoxState, TCheckBoxState, bool &Allow)
    {
        Allow = AccesGranted("PARTBLOCAT");
        if (!Allow)
            MessageAccesDenied("PARTBLOCAT");
    };
    for (int i = 0; i < 5; ++i)
    {
        Eticheta(this, Tab2, String("LVerLista") + IntToStr(i), VerListe[i].Caption, 480, 190 + 28 * i, 140);
        // "?" stands for no version chosen, the same text AfiseazaVersiuni and StergeVerLista show
        // for a null column. The button also carries the chosen reference in its Tag, which
        // VerListaClick unpacks.
        TQlvGlassButton *b = Buton(this, Tab2, String("lkVerLista") + IntToStr(i), "?", 624, 190 + 28 * i, 220);
        b->OnClick = [this, i](TObject *) { VerListaClick(i); };
        TQlvGlassButton *x = Buton(this, Tab2, String("bClrVerLista") + IntToStr(i), "-", 848, 190 + 28 * i, 24);
        x->OnClick = [this, i](TObject *) { StergeVerLista(i); };
        lkVerLista.push_back(b);
    }
    // the partner's price category: the column the partner lists show and the sale's price category reads
    lkCatPret = CardLookupButton(this, Tab2, m, "lkCatPret", "Categorie pret", "CODCATEGPRET", nullptr, "CODCATPRET",
                                 "DENUMIRE", 8, 330, 340);
    auto *img = new TImage(this);
    img->SetName("ImgPoza");
    img->SetParent(Tab2);
    img->SetBounds(480, 340, 120, 120);
    auto *bimg = Buton(this, Tab2, "BLoadImg", "Incarca imagine", 480, 466, 120);
    bimg->OnClick = [this](TObject *)
    {
        TOpenDialog d(this);
        if (d.Execute())
            IncarcaImagine(d.FileName());
    };
}

// Shows a second part of the monthly description. Its grid and edits use DSPart1 like those of
// page 1, so both pages always stand on the same interval and its add and delete buttons change
// the list seen on both.
void TFrmPart::CreeazaPagina5()
{
    PTitlu1 = Pictat(this, Tab5, "PTitlu1", 8, 4, 700, 26, "Intervale de valabilitate a descrierii");
    BViewInterval1 = Buton(this, PTitlu1, "BViewInterval1", "Detalii", 620, 1, 70);
    BViewInterval1->OnClick = [this](TObject *) { BViewIntervalClick(1); };
    PInterval1 = Pictat(this, Tab5, "PInterval1", 8, 30, 700, 160);
    GNPart1L = Grila(this, PInterval1, DSPart1, "GNPart1L",
                     {{"LUNASTART", "Interval ="}, {"ANSTART", "De la:"}, {"LUNASFARSIT", "Pana la"}, {"ANSFARSIT", ":"}}, 0,
                     4, 300, 150);
    auto *butoane = Pictat(this, PInterval1, "PButoane1", 304, 4, 40, 150);
    Buton(this, butoane, "BAddLuna1", "+", 8, 4, 24)->OnClick = [](TObject *)
    {
        if (DBPart && DBPart->NPart1_DetailObj)
            DBPart->NPart1_DetailObj->AddNewRecord();
    };
    Buton(this, butoane, "BDelLuna1", "-", 8, 32, 24)->OnClick = [](TObject *)
    {
        if (DBPart && DBPart->NPart1_DetailObj)
            DBPart->NPart1_DetailObj->DeleteRecord();
    };
    PDetalii1 = Pictat(this, Tab5, "PDetalii1", 8, 34, 700, 250);
    LPerioada1 = Eticheta(this, PDetalii1, "LPerioada1", "?", 8, 4, 300);
    edCreditClient = CardEdit(this, PDetalii1, DSPart1, "edCreditClient", "Credit acordat la vanzare", "CREDITCLIENT", 8,
                              28, 120, 200);
    // Shares its column name with a field on page 2 but belongs to the monthly record, so each
    // interval keeps its own payment term beside the partner's default.
    CardEdit(this, PDetalii1, DSPart1, "edScadentaVL", "Scadenta la vanzare", "SCADENTAV", 8, 54, 60, 200);
    CardEdit(this, PDetalii1, DSPart1, "edDiscountL", "Discount", "DISCOUNT", 8, 80, 60, 200);
    rgTipBlocaj = new TQlvDBActiveRadioGroup(this);
    rgTipBlocaj->SetName("rgTipBlocaj");
    rgTipBlocaj->SetParent(PDetalii1);
    rgTipBlocaj->SetBounds(8, 108, 300, 80);
    for (const char *i : {"Conform constantei", "Blocare salvare", "Atentionare "})
        rgTipBlocaj->Items()->Add(i);
    {
        TStringList v;
        for (const char *x : {"0", "1", "2"})
            v.Add(x);
        // Stored values follow the captions by position: "Conform constantei" is 0, "Blocare
        // salvare" 1 and "Atentionare" 2.
        rgTipBlocaj->SetValues(&v);
    }
    rgTipBlocaj->SetDataSource(DSPart1);
    rgTipBlocaj->SetDataField("TIPBLOCAJ");
    CardEdit(this, PDetalii1, DSPart1, "edCreditFurn", "Credit acordat la cumparare", "CREDITFURN", 8, 194, 120, 200);
    CardEdit(this, PDetalii1, DSPart1, "edScadentaCL", "Scadenta la cumparare", "SCADENTAC", 8, 220, 60, 200);
}

// Attaches the module's data sets and the event handlers, once per form. When the module is absent
// it returns before FLegat is set, so a later show can still do the wiring.
void TFrmPart::LegaSurse()
{
    if (!DBPart || FLegat)
        return;
    FLegat = true;
    TDBPart *d = DBPart;
    const std::pair<TDataSource *, TDataSet *> legaturi[] = {
        {DSPart1, d->NPart1},         {DSPart1CRM, d->NPart1CRM},       {DSPartB, d->NPartB},
        {DSAgendaSS, d->NAgenda},     {DsNagenda1, d->Nagenda1},        {DSPersCont, d->NPersCont},
        {DSPartTr, d->NPartTR},       {dsPartTrLnk, d->NPartTr_Lnk},    {DsPartTrLnk1, d->NPartTr_Lnk1},
        {DSPartDisc, d->NPartDisc},   {DSPartLstClase, d->NPartLstClase}, {DSPartCodFisc, d->NPartCodFisc},
        {DSConcurenti, d->NPartConcurenti}, {DSPartActivit, d->NPartActivit}, {DSOportunitati, d->NPartOportunitati},
        {DSPartSubunit, d->NPartSubunit}, {DSPartDomAct, d->NPartDomAct}};
    for (const auto &[s, t] : legaturi)
        s->SetDataSet(t);
    // Lets the module open the additional information of this card without knowing the form. It
    // captures this form, hence the resets in DoClose and in the destructor.
    d->DeschideExtensii = [this]() { BExtCmdClick(); };
    MainSource()->SetOnRecordChanged([this](TObject *) { RecordChanged(); });
    MainSource()->SetOnDataChange([this](TObject *, TField *f) { DataChange(f); });
    MainSource()->SetOnStateChange([this](TObject *) { eMail->SetEnabled(InEditare(P())); });
    // A null field means the record as a whole changed, for example by moving to another interval;
    // an edit of one field comes with that field. Only the first case refreshes the interval text,
    // which both pages show alike.
    DSPart1->OnDataChange = [this](TObject *, TField *f)
    {
        if (!f && DBPart && DBPart->NPart1_DetailObj)
        {
            LPerioada0->SetCaption(DBPart->NPart1_DetailObj->LabelInterval());
            LPerioada1->SetCaption(LPerioada0->Caption());
        }
    };
    DSPartB->OnDataChange = [](TObject *, TField *f)
    {
        if (!f || !DBPart)
            return;
        TDataSet *b = DBPart->NPartB;
        // When another bank is chosen, its SWIFT code is copied from NBANK into the account row,
        // or emptied if the bank is not found there. Writing CODSWIFT raises this event again, but
        // that name fails the test, so it stops there.
        if (f->FieldName().compare("CODBANK", Qt::CaseInsensitive) == 0)
        {
            TQlvDBSQLTable q(nullptr);
            q.SetConnection(NVLConnection(Qlv32_MainSQLConnection));
            q.SetSQLText("SELECT CODSWIFT FROM <OWNER>.NBANK WHERE CODBANK = " + IntToStr(f->AsLargeInt()));
            q.Open();
            b->FieldByName("CODSWIFT")->SetAsString(q.IsEmpty() ? String() : q.Fields(0)->AsString());
        }
    };
    DSPartCodFisc->OnDataChange = [this](TObject *, TField *f) { DSPartCodFiscDataChange(f); };
    DSAgendaSS->OnDataChange = [this](TObject *, TField *f) { DSAgendaSSDataChange(f); };
    DSPart1CRM->OnDataChange = [this](TObject *, TField *f)
    {
        if (!f)
            DSPart1CRMRecordChanged();
        else if (!SkipDataChangeCRM && f->FieldName().compare("DATASTART", Qt::CaseInsensitive) == 0)
        {
            // Posting and DoReDate can raise this same event again; the flag keeps a change of
            // DATASTART made on the way from starting the handler a second time.
            SkipDataChangeCRM = true;
            PostDaca(DBPart->NPart1CRM);
            DoReDate();
            SkipDataChangeCRM = false;
        }
    };
    // Set on the module's data set itself and not on a source of this form, so it does not vanish
    // with the form; the destructor clears it.
    d->NPart1CRM->AfterScroll = [this](TDataSet *) { SetInterfataModPlata(); };
    dsPartTrLnk->OnDataChange = [this](TObject *, TField *f)
    {
        if (f)
            return;
        // The list of served sites applies only to a delegate link whose SEDII is 1. With no row,
        // or any other value, the panel and both of its buttons are disabled.
        const bool liste = DBPart && DBPart->NPartTr_Lnk->Active() && !DBPart->NPartTr_Lnk->IsEmpty() &&
                           DBPart->NPartTr_Lnk->FieldByName("SEDII")->AsInteger() == 1;
        PSediiDeservite->SetEnabled(liste);
        BAddDelegatSedii->SetEnabled(liste);
        BDelDelegatSedii->SetEnabled(liste);
    };
}

// Brings the card up to date with the current record. LegaSurse has to come before the rest, since
// the refreshes below read data through the sources and handlers it attaches.
void TFrmPart::DoShow()
{
    TQlvDBEditForm::DoShow();
    LegaSurse();
    Last0Hide = Last1Hide = Last2Hide = true;
    // Computed from the control's actual width: at 1000 pixels each tab gets 1000 / 5 - 10 = 190.
    tabPart->SetTabWidth(tabPart->Width() / 5 - 10);
    tabPart->SetActivePage(Tab1);
    // Called directly, so the first page is prepared even if selecting it raises no OnChange.
    tabPartChange();
    SetRTipPart2Values();
    if (P() && P()->Active())
        DoCaptionArhiva(LArhiva, 500, P()->FieldByName("CODPART")->AsLargeInt());
    TipSediuClick();
    InitConfigGrile();
    CaptiiMonede();
    AfiseazaVolume();
    AplicaDrepturi();
    // Remembers SPLITTVA as it stood when the card opened. DupaOperatie takes it again whenever an
    // append or an edit begins, so it is the value from before the user's changes.
    if (DBPart && P()->Active())
        DBPart->SplitTVAInitial = int32_t(P()->FieldByName("SPLITTVA")->AsInteger());
    // The handlers are attached only in LegaSurse, so a record that was current before that has to
    // be displayed by a direct call.
    RecordChanged();
    DoGDPR();
    // Only an existing partner's name is protected by MODIDENPART; on insert the edit stays open,
    // otherwise a new partner could not be named.
    if (P() && P()->NetState() == dsNetEdit)
        edDenPart->SetReadOnly(!AccesGranted("MODIDENPART"));
    if (P() && P()->NetState() == dsNetInsert)
        GETIOPart();
}

void TFrmPart::DoClose(TCloseAction &Action)
{
    TQlvDBEditForm::DoClose(Action);
    if (DBPart)
        DBPart->DeschideExtensii = nullptr;
}

// Turns rights into disabled or read-only controls. Containers pass their state on: bLoc and
// PRezumat lie inside PGeneral, so they can be used only with both NPARTTAB1 and NPARTTAB2_5.
void TFrmPart::AplicaDrepturi()
{
    const bool tab1 = AccesGranted("NPARTTAB1");
    PGeneral->SetEnabled(tab1);
    Tab2->SetEnabled(tab1);
    const bool tab25 = AccesGranted("NPARTTAB2_5");
    bLoc->SetEnabled(tab25);
    PRezumat->SetEnabled(tab25);
    Tab3->SetEnabled(tab25);
    Tab4->SetEnabled(tab25);
    Tab5->SetEnabled(tab25);
    Tab6->SetEnabled(AccesGranted("NPARTTAB6"));
    cbPoprire->SetEnabled(AccesGranted("POPRIREANAF"));
    const bool scad = AccesGranted("NPARTSCADENTA");
    edScadentaC->SetReadOnly(!scad);
    edScadentaV->SetReadOnly(!scad);
    PBanci->SetEnabled(AccesGranted("NPARTBANCI"));
    // The credit limit controls are made read-only and not disabled by this right, so the limit
    // can still be seen without it.
    const bool lim = AccesGranted("NPARTLIMCREDIT");
    edCreditClient->SetReadOnly(!lim);
    rgTipBlocaj->SetReadOnly(!lim);
    edObs->SetReadOnly(!AccesGranted("NPARTOBS"));
    const bool agent = AccesGranted("NPARTAGENT");
    // The column may be missing from the grid, in which case nothing is set. Without the right,
    // the lookup button and autocompletion go as well as typing, since each is another way to
    // enter an agent.
    if (auto *c = static_cast<TQlvDBColumn *>(Coloana(gAgendaSS, "CODAGENT")))
    {
        c->SetReadOnly(!agent);
        c->SetIsAutoComplete(agent);
        c->SetQlvButtonStyle(agent ? cbsLookupOnly : cbsNone);
    }
}

// Refreshes what depends on the partner as a whole; it runs from the main source's record event
// and once from DoShow. Changes to a single field are handled by DataChange.
void TFrmPart::RecordChanged()
{
    if (!DBPart || !P()->Active())
        return;
    ShowPartPers();
    if (DBPart->NPart1_DetailObj)
    {
        DBPart->NPart1_DetailObj->CompleteazaCampuriAdaugate();
        LPerioada0->SetCaption(DBPart->NPart1_DetailObj->LabelInterval());
        LPerioada1->SetCaption(LPerioada0->Caption());
    }
    if (DBPart->NAgenda->Active())
        DBPart->NAgenda->First();
    if (DBPart->NAgenda1_DetailObj)
    {
        DBPart->NAgenda1_DetailObj->CompleteazaCampuriAdaugate();
        LPerioada2->SetCaption(DBPart->NAgenda1_DetailObj->LabelInterval());
    }
    AfiseazaVersiuni();
    // The CRM records open on the last one. The move also raises AfterScroll, through which
    // SetInterfataModPlata follows the selected record.
    if (DBPart->NPart1CRM->Active())
        DBPart->NPart1CRM->Last();
}

// Reacts to the edit of one field of the main record. Negative payment terms become 0: entering -5
// stores 0, and the event raised by that correction ends there because 0 is not negative. A null
// term is left null.
void TFrmPart::DataChange(TField *Field)
{
    if (!Field || !DBPart)
        return;
    TQlvDBMasterTable *p = P();
    const String n = Field->FieldName().toUpper();
    if (n == "DEN_PART")
    {
        // a natural person's identity lives in its delegate record
        if (p->FieldByName("PERSOANAFIZICA")->AsInteger() == 1 && DBPart->NPartTR->Active() &&
            !DBPart->NPartTR->IsEmpty())
        {
            // The delegate row has to be in edit state before its name is written. If the partner
            // has no delegate row, none is created here and the name stays in the main record
            // alone.
            TryToEdit(DBPart->NPartTR);
            DBPart->NPartTR->FieldByName("DELEGAT")->SetAsString(Field->AsString());
        }
    }
    else if ((n == "SCADENTAC" || n == "SCADENTAV") && !Field->IsNull() && Field->AsInteger() < 0)
        Field->SetAsInteger(0);
    else if (n == "PERSOANAFIZICA")
    {
        // Changing the kind of person swaps the panels and proposes the accounting type again, as
        // natural persons may have a default of their own. GETIOPart does nothing unless the
        // partner is being inserted.
        ShowPartPers();
        GETIOPart();
    }
}

void TFrmPart::ShowPartPers()
{
    // With no active record this is false, so the card falls back to the layout for legal persons.
    // PPart and PPers cover the same rectangle and take opposite values, which keeps exactly one
    // of them visible.
    const bool pf = P() && P()->Active() && P()->FieldByName("PERSOANAFIZICA")->AsInteger() == 1;
    PPers->SetVisible(pf);
    PPers1->SetVisible(pf);
    cStopaj->SetVisible(pf);
    eSIMBOLCASS->SetVisible(pf);
    lSIMBOLCASS->SetVisible(pf);
    PPart->SetVisible(!pf);
    PPersCont->SetVisible(!pf);
}

// Proposes the accounting type of a new partner in its first monthly description. Existing
// partners are left alone, and without a monthly row there is nowhere to write it.
void TFrmPart::GETIOPart()
{
    if (!DBPart || P()->NetState() != dsNetInsert || !DBPart->NPart1->Active() || DBPart->NPart1->IsEmpty())
        return;
    // Defaults are tried in turn, with 0 meaning not set: IOPartPF for a natural person, then
    // IOPartPJ, then the fixed 101. A natural person with IOPartPF 0 and IOPartPJ 205 gets 205; if
    // both are 0 the result is 101.
    int64_t io = P()->FieldByName("PERSOANAFIZICA")->AsInteger() == 1 ? KI("IOPartPF") : 0;
    if (io == 0)
        io = KI("IOPartPJ");
    if (io == 0)
        io = 101;
    TDataSet *n1 = DBPart->NPart1;
    // Returns before TryToEdit when the type is already right, so the row is not put into edit
    // state for nothing.
    if (n1->FieldByName("CODIOPART")->AsLargeInt() == io)
        return;
    // The default is written only if the type has a description for the working month; year and
    // month are passed as 0 when there is no working month object. Otherwise the field keeps its
    // value, without a message.
    if (!GetRecordIoPart(io, g_AnLuna ? g_AnLuna->Lucru().An : 0, g_AnLuna ? g_AnLuna->Lucru().Luna : 0))
        return;
    TryToEdit(n1);
    n1->FieldByName("CODIOPART")->SetAsLargeInt(io);
}

// Checks a chosen accounting type against the month in which the interval starts, unlike
// GETIOPart, which uses the working month. The check applies only while a partner is being
// inserted; in other states every type is accepted.
bool TFrmPart::ContabValid(int64_t CodIoPart)
{
    if (!DBPart || P()->NetState() != dsNetInsert)
        return true;
    TDataSet *n1 = DBPart->NPart1;
    const int32_t an = int32_t(n1->FieldByName("ANSTART")->AsInteger()),
                  luna = int32_t(n1->FieldByName("LUNASTART")->AsInteger());
    if (GetRecordIoPart(CodIoPart, an, luna))
        return true;
    // With no flags StringReplace changes only the first match, so the inner call fills the year
    // and the outer one the month. Year 2024 and month 3 give "2024_03", as %.2d pads the month to
    // two digits.
    qlvdata::ShowMessage(StringReplace(StringReplace("Acest tip contabil nu are nici o descriere ## valabila la "
                                                     "nivelul lunii %s_%s",
                                                     "%s", QString::asprintf("%.2d", an), {}),
                                       "%s", QString::asprintf("%.2d", luna), {}),
                         "Eroare", qlvdata::TMsgDlgKind::Error);
    return false;
}

// A class can be chosen only if it is a leaf of the class tree. COALESCE turns a missing count
// into 0, which counts as having no subclasses.
bool TFrmPart::ClasaValida(int64_t CodClasa)
{
    const int64_t nr = SQLNumar(NVLConnection(Qlv32_MainSQLConnection),
                                "SELECT COALESCE(NRANALITICE, 0) FROM <OWNER>.V_NCLASEPART WHERE CODCLASEP = :c",
                                [&](TQlvDBSQLTable &q) { q.ParamByName("c").SetAsLargeInt(CodClasa); });
    if (nr == 0)
        return true;
    qlvdata::ShowMessage("Nu poti selecta o clasa care are subclase !", "Eroare", qlvdata::TMsgDlgKind::Error);
    return false;
}

void TFrmPart::SetRTipPart2Values()
{
    const int64_t tip = P() && P()->Active() ? P()->FieldByName("TIPPARTENER")->AsLargeInt() : 0;
    // Setting a box can raise its click handler, which would rebuild TIPPARTENER from boxes that
    // are only partly filled. The flag holds cbInternClick off until all six match the record.
    fSkipTipPartflg = true;
    for (int i = 0; i < 6; ++i)
        cbTipPart[size_t(i)]->SetChecked((tip & BitiTipPart[i]) != 0);
    fSkipTipPartflg = false;
}

// Rebuilds TIPPARTENER from the six boxes on each click. With sample bits 1, 2 and 4, ticking the
// first and third gives 5. The sum equals a bitwise or only while the values in BitiTipPart share
// no bits, and a further kind needs a box here, since the old value is not consulted.
void TFrmPart::cbInternClick(TQlvActiveCheckBox *Sender)
{
    if (fSkipTipPartflg || !InEditare(P()))
        return;
    // Unticking the opposite box would call this handler again in the middle of the change; the
    // flag lets the total be computed once, after both boxes are settled.
    fSkipTipPartflg = true;
    // internal and external exclude each other
    if (Sender == cbIntern && cbIntern->Checked())
        cbExtern->SetChecked(false);
    else if (Sender == cbExtern && cbExtern->Checked())
        cbIntern->SetChecked(false);
    fSkipTipPartflg = false;
    int64_t tip = 0;
    for (int i = 0; i < 6; ++i)
        if (cbTipPart[size_t(i)]->Checked())
            tip += BitiTipPart[i];
    P()->FieldByName("TIPPARTENER")->SetAsLargeInt(tip);
}

void TFrmPart::AfiseazaVersiuni()
{
    for (int i = 0; i < 5; ++i)
    {
        // A missing column and a null value both end as "?". Version 0 is not null, so it is
        // looked up by name like any other.
        TField *f = P() && P()->Active() ? P()->FindField(VerListe[i].Coloana) : nullptr;
        lkVerLista[size_t(i)]->SetCaption(!f || f->IsNull() ? String("?") : GetListaName(VerListe[i].Lista, f->AsLargeInt()));
    }
}

void TFrmPart::VerListaClick(int Index)
{
    if (!InEditare(P()))
    {
        // Outside editing the click changes nothing; it only signals the stop mark at the
        // navigator toolbar, if such a hook is installed.
        if (const auto &h = QlvDBTablesHooks().ShowStopMark)
            h(this, QlvDBDefNavigatorToolbar1);
        return;
    }
    TQlvGlassButton *b = lkVerLista[size_t(Index)];
    // The choice comes back through the button, whose Tag holds it as a packed reference; a false
    // result leaves the record and the caption untouched.
    if (!CereVerLista(VerListe[Index].Lista, b, true, "Versiuni posibile", false))
        return;
    // the packed reference holds the version in its high half
    const int64_t ver = (int64_t(b->Tag()) >> 16) & 0xFFFF;
    // Only the version part is stored, since the list is already given by the column. A Tag of
    // 0x00030065 shifted right by 16 gives 3; the mask keeps the result between 0 and 65535 even
    // if the Tag is negative.
    P()->FieldByName(VerListe[Index].Coloana)->SetAsLargeInt(ver);
    b->SetCaption(GetListaName(VerListe[Index].Lista, ver));
}

void TFrmPart::StergeVerLista(int Index)
{
    if (!InEditare(P()))
        return;
    // The column becomes null and not 0, because null is what AfiseazaVersiuni shows as "?" when
    // the record is displayed again.
    P()->FieldByName(VerListe[Index].Coloana)->Clear();
    lkVerLista[size_t(Index)]->SetCaption("?");
}

// Reached from the header button and, through DeschideExtensii, from the module. It gathers the
// extension tables of the current partner and opens them in one window under the partner's name.
void TFrmPart::BExtCmdClick()
{
    if (!DBPart || !P()->Active())
        return;
    const String cod = IntToStr(P()->FieldByName("CODPART")->AsLargeInt());
    std::vector<TCFGObj *> obiecte;
    // NPARTEXT is offered without a check, while NPARTDET is first looked up in the catalog of the
    // current schema. The name is in lower case there because PostgreSQL folds unquoted
    // identifiers that way.
    obiecte.push_back(new TCFGObj("NPARTEXT", P(), "SELECT * FROM <OWNER>.NPARTEXT WHERE CODPART = " + cod));
    // the detail extension exists only where the firm made its table
    if (SQLNumar(NVLConnection(Qlv32_MainSQLConnection),
                 "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = current_schema() AND "
                 "table_name = 'npartdet'") > 0)
        obiecte.push_back(new TCFGObj("NPARTDET", P(), "SELECT * FROM <OWNER>.NPARTDET WHERE CODPART = " + cod));
    if (!ArataInformatiiSuplimentare(P()->FieldByName("DEN_PART")->AsString(), 500, obiecte))
        qlvdata::ShowMessage("Nu ai definit fisiere cu structuri variabile pentru parteneri", "Eroare",
                             qlvdata::TMsgDlgKind::Error);
}

// Toggles the default mark of the current bank account. Turning it on clears the mark from the
// other accounts; turning it off leaves the partner with no default, which is allowed.
void TFrmPart::BancaImplicita()
{
    TDataSet *b = DSPartB->DataSet();
    if (!b || !b->Active() || b->IsEmpty())
        return;
    TryToEdit(b);
    const bool era = b->FieldByName("IMPLICIT")->AsInteger() == 1;
    b->FieldByName("IMPLICIT")->SetAsInteger(era ? 0 : 1);
    // Posted before the other rows are visited, because AnuleazaImplicite moves through this same
    // data set and edits it row by row.
    b->Post();
    if (!era)
        AnuleazaImplicite();
}

// Keeps the mark on the current account only. If account 7 was the default and 9 has just been
// marked, the walk skips 9 by its CODPARTB and sets 7 back to 0. Rows without the mark are not
// edited.
void TFrmPart::AnuleazaImplicite()
{
    TDataSet *b = DSPartB->DataSet();
    // Read before the loop, since the current row changes with every step.
    const int64_t eu = b->FieldByName("CODPARTB")->AsLargeInt();
    TBookmark bm = b->GetBookmark();
    b->DisableControls();
    for (b->First(); !b->Eof(); b->Next())
        if (b->FieldByName("CODPARTB")->AsLargeInt() != eu && b->FieldByName("IMPLICIT")->AsInteger() == 1)
        {
            b->Edit();
            b->FieldByName("IMPLICIT")->SetAsInteger(0);
            b->Post();
        }
    // The cursor returns to the user's account before the controls are enabled again, so the grid
    // never shows the walk through the rows.
    b->GotoBookmark(bm);
    b->EnableControls();
}

bool TFrmPart::IncarcaImagine(const String &FileName)
{
    if (!DBPart)
        return false;
    TPicture p;
    // The picture is loaded only to find out whether the file can be read as an image; the object
    // itself is not used further. A file that fails leaves the partner record untouched and gives
    // false.
    try
    {
        p.LoadFromFile(FileName);
    }
    catch (const Exception &)
    {
        return false;
    }
    // The file's own bytes are stored, not a re-encoded picture, so format and quality stay as
    // they were. The record is put into edit state here and posting is left to the user.
    TFileStream f(FileName, fmOpenRead);
    TryToEdit(P());
    P()->FieldByName("POZA")->SetAsBytes(f.ReadAll());
    return true;
}

// Brings the form in line after a navigator operation. What is refreshed depends on the operation,
// but the delegate links, the name's read-only state and the GDPR display are updated after each
// one.
void TFrmPart::DupaOperatie(int Op)
{
    if (!DBPart)
        return;
    // After these operations the current record or its values may differ from what is shown. The
    // kind boxes and the archive caption are not bound to fields, so they have to be filled again
    // by hand.
    if (Op == nopCancel || Op == nopAppend || Op == nopNext || Op == nopPrev)
    {
        SetRTipPart2Values();
        DoCaptionArhiva(LArhiva, 500, P()->FieldByName("CODPART")->AsLargeInt());
        if (Op == nopAppend && edDenPart->CanFocus())
            edDenPart->SetFocus();
    }
    if (DBPart->NPartTr_Lnk->Active())
        DBPart->NPartTr_Lnk->First();
    // A cancelled operation has stored nothing new, so the volumes are not computed again and the
    // CRM records keep their position.
    if (Op != nopCancel && Op != nopCancelAppend)
    {
        AfiseazaVolume();
        if (DBPart->NPart1CRM->Active())
            DBPart->NPart1CRM->Last();
    }
    // Taken only as an append or edit begins; reading it after later operations would replace the
    // starting value with a changed one.
    if (Op == nopAppend || Op == nopEdit)
        DBPart->SplitTVAInitial = int32_t(P()->FieldByName("SPLITTVA")->AsInteger());
    edDenPart->SetReadOnly(P()->NetState() == dsNetEdit && !AccesGranted("MODIDENPART"));
    // Has to follow the append itself, because GETIOPart works only while the main record is in
    // insert state.
    if (Op == nopAppend)
        GETIOPart();
    DoGDPR();
}

// Asks the database for the locality code that matches a name, county, type and country. Returns 0
// when the query gives no row or a null, so callers can treat 0 as not found.
int64_t GetCodLocalit(const String &SLocalit, const String &SJudet, const String &STipLocalit, const String &STara)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(Qlv32_MainSQLConnection));
    q.SetSQLText("SELECT quelvar_result FROM <OWNER>.PKG_IMPORTALTEAPLICATII_GETCODLOCALIT(NULL, :l, :j, :t, :c, 1)");
    q.ParamByName("l").SetAsString(SLocalit);
    q.ParamByName("j").SetAsString(SJudet);
    q.ParamByName("t").SetAsString(STipLocalit);
    q.ParamByName("c").SetAsString(STara);
    q.Open();
    return q.IsEmpty() || q.Fields(0)->IsNull() ? 0 : q.Fields(0)->AsLargeInt();
}

namespace
{
// Registers a form under a name with a factory that builds it for a given owner. F needs a
// constructor taking a TComponent pointer, and the stored name is what later finds the class, so
// it must not change with a renaming.
template <class F> void Forma(const char *Nume)
{
    RegisterEditFormClass(Nume, [](TComponent *o) -> TComponent * { return new F(o); });
}
} // namespace

// Makes the partner modules and forms available by name, and partner cards by the document number
// 500. Each module is registered with its global pointer and its Make function, so it can be
// created when first needed.
void InregistreazaPartDoc()
{
    RegisterModuleClass("TDBPart", DBPart, &TDBPart::Make);
    RegisterModuleClass("TDBAgenda", DBAgenda, &TDBAgenda::Make);
    RegisterModuleClass("TDelegatiDB", DelegatiDB, &TDelegatiDB::Make);
    RegisterModuleClass("TDBPersContact", DBPersContact, &TDBPersContact::Make);
    RegisterModuleClass("TDBMotiveP", DBMotiveP, &TDBMotiveP::Make);
    RegisterModuleClass("TDBGame", DBGame, &TDBGame::Make);
    RegisterModuleClass("TDBActivit", DBActivit, &TDBActivit::Make);
    RegisterModuleClass("TDBConcurenti", DBConcurenti, &TDBConcurenti::Make);
    RegisterModuleClass("TDBDomeniiAct", DBDomeniiAct, &TDBDomeniiAct::Make);
    Forma<TFrmPart>("TFrmPart");
    Forma<TFrmAgenda>("TFrmAgenda");
    Forma<TFrmClasePart>("TFrmClasePart");
    Forma<TFrmNBanci>("TFrmNBanci");
    Forma<TFrmDelegati>("TFrmDelegati");
    Forma<TFrmPersContact>("TFrmPersContact");
    Forma<TMotivePForm>("TMotivePForm");
    Forma<TFrmGame>("TFrmGame");
    Forma<TFrmActivit>("TFrmActivit");
    Forma<TConcurentiForm>("TConcurentiForm");
    Forma<TDomeniiActForm>("TDomeniiActForm");
    // The opener for 500 is registered once; if one is already present it stays in place.
    if (AreEditForm(500))
        return;
    InregistreazaEditForm(500,
                          [](const TDeschideEditFormArgs &a)
                          {
                              // The module has to be allocated before the form is built, since the
                              // TFrmPart constructor puts its accelerator into DBPart and the view
                              // comes from there too. ReleaseModule closes the pair after the
                              // editing call returns.
                              TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Qlv32_MainSQLConnection);
                              TQlvDBDataViewInfo *v = DBPart->ViewMare;
                              v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmPart(o); });
                              // Opens the single record given by CodDoc. The caller's DisallowEdit
                              // is passed inverted, because the parameter here says whether
                              // editing is allowed.
                              v->EditOneRecord(1, a.AllignForm, 0, a.CodDoc, !a.DisallowEdit, false, nullptr);
                              TQlvDBModule::ReleaseModule(DBPart);
                          });
}
