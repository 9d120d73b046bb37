// The credit-note window's frame: its resource, what creation, showing and destruction set up, the layout rules of
// the note's type, kind, contract, quarterly and provision flags, and the reactions to the header's and the page
// lines' changes.
#include "sales/creditnotes/NoteCreditFrm.h"

#include "sales/creditnotes/NNoteCreditDB.h"
#include "sales/creditnotes/NNoteCreditDBCampuri.h"
#include "tools/Validatori.h"
#include "tools/QlvToolsDocArticole.h"

#include "documents/CarneteDoc.h"
#include "documents/ControaleDoc.h"
#include "documents/DeschideDoc.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/outputs/IesiriFrmUtil.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/Permissions.h"
#include "framework/utils/ATableView.h"
#include "framework/data/QlvDBDataConnection.h"
#include "lists/ListUtils.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/CardControls.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>

// Builds the credit-note window, binds it to the NoteCreditDB module and keeps the layout in step
// with the note's header row. The constructor creates the controls first and wires sources and
// handlers only when a module exists. Showing the window or changing the master record ends in
// ShowForComponents, which derives visibility and read-only state from TIPDOC, CORECTIE,
// CODCONTRACT and the other flags. Header edits arrive in BaseDSDataChange and line edits in the
// page handlers, which recompute the paired value and refresh the centralisation. The module's
// SkipChanges and InStergere flags keep the form's own writes from setting off these handlers
// again.
TFrmNoteCredit *FrmNoteCredit = nullptr;

using notecredit::Cod;
using notecredit::Val;
using doccontrole::Camp;
using doccontrole::Selector;

// Registers one edit form for client notes and one for supplier notes, both built on the same
// module and window classes. A type that already has a form is passed over, so a second call
// changes nothing.
void InregistreazaNoteCreditDoc()
{
    for (int32_t tip : {tipnc::Client, tipnc::Furnizor})
    {
        if (AreEditForm(tip))
            continue;
        // The two registrations differ in the module view they open, ViewMareC for clients and
        // ViewMareF for suppliers, and in the type captured below.
        TRandEditForm r =
            RandEditForm(NoteCreditDB, &TNoteCreditDB::Make, tip == tipnc::Client ? &TNoteCreditDB::ViewMareC
                                                                                  : &TNoteCreditDB::ViewMareF,
                         [](TComponent *o) -> TComponent * { return new TFrmNoteCredit(o); });
        // The type is captured by value because the callback outlives this loop iteration. It
        // stamps the module's Tag and TipNota, so the shared module class knows which kind of note
        // it serves.
        r.Inainte = [tip](TQlvDBModule *m, const TDeschideEditFormArgs &)
        {
            m->SetTag(tip);
            static_cast<TNoteCreditDB *>(m)->TipNota = tip;
        };
        InregistreazaEditForm(tip, r);
    }
}

namespace
{
const char *const KDiscTotal = "Discount total acordat";
const char *const KPenTotal = "Valoare penalizari totale";
const char *const KCorectie = "Proc.(%) corectie disc.";

// Starts an edit only when the row isn't already being edited or inserted, so a caller can write
// several fields in a row without losing an insert in progress.
void Deschis(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}

// Does nothing on a row in browse state, where a plain Post would fail, so handlers can call it
// without knowing whether the user's edit is still open.
void Posteaza(TDataSet *d)
{
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
}

// A missing, closed or empty table counts alike as having no lines, so the layout rules can ask
// before the detail tables are open.
bool Gol(TDataSet *d)
{
    return !d || !d->Active() || d->IsEmpty();
}

// Deletes a table's rows from the last, its controls disabled.
void Goleste(TDataSet *d)
{
    // A null or closed table is left alone, which lets the reset methods pass every page's table
    // without checking which are open.
    if (!d || !d->Active())
        return;
    d->DisableControls();
    // The controls are enabled again on both ways out. DisableControls is counted, so a Delete
    // that throws would otherwise leave the grids frozen for the rest of the session.
    try
    {
        d->Last();
        while (!d->IsEmpty())
            d->Delete();
    }
    catch (...)
    {
        d->EnableControls();
        throw;
    }
    d->EnableControls();
}
} // namespace

TFrmNoteCredit::TFrmNoteCredit(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmNoteCredit");
    SetCaption("Note credit");
    SetBounds(20, 20, 1000, 660);
    // The form reaches dialogs, exchange rates, rights and the message loop through replaceable
    // function members. Proceseaza, Constanta and CursBanca are tested before use in the methods
    // below, so those may also be left empty.
    Proceseaza = [] { Application->ProcessMessages(); };
    // Gives 0 when the module or its constant reader is missing; BBancaClick takes 0 as no bank
    // set and leaves the rate alone.
    Constanta = [](const String &c) { return NoteCreditDB && NoteCreditDB->Constanta ? NoteCreditDB->Constanta(c) : 0; };
    CursBanca = [](int32_t Moneda, int32_t Banca, const String &Data) { return GetCursMoneda(Moneda, Banca, Data); };
    CereNumar = [](const String &t, const String &p, double &v, double mn, double mx)
    { return InputFloatValue(t, p, v, mn, mx); };
    Informeaza = [](const String &m, const String &t)
    { MultiLangMsgDlg(m, t, mtInformation, taCenter, {mbOK}, mbOK, 0); };
    Eroare = [](const String &m, const String &t) { MultiLangMsgDlg(m, t, mtError, taCenter, {mbOK}, mbOK, 0); };
    // True only for an explicit Yes; No or any other way of leaving the dialog counts as a
    // refusal.
    Intreaba = [](const String &m, const String &t)
    { return MultiLangMsgDlg(m, t, mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) == mrYes; };
    Drept = [](const String &d) { return AccesGranted(d); };
    CereVersiune = [this] { return CereVerLista(474, BPrint, false, "Versiuni posibile", false); };
    // Months are returned as one number, year * 12 + month, so they compare across years: December
    // 2023 is 24288 and January 2024 is 24289. A month source that isn't set gives 0, which sorts
    // before any real month.
    Luni = [this](int32_t &curent, int32_t &maxim, int32_t &lucru)
    {
        curent = g_AnLuna ? g_AnLuna->Curent().An * 12 + g_AnLuna->Curent().Luna : 0;
        maxim = g_AnLuna ? g_AnLuna->Maxim().An * 12 + g_AnLuna->Maxim().Luna : 0;
        int32_t an = 0, luna = 0;
        LunaLucru(an, luna);
        lucru = an * 12 + luna;
    };
    // The controls must exist before the module block below, because QlvDBEditFormCreate attaches
    // data sets and handlers to them. Without a module the window still gets its controls, but
    // they stay unbound.
    CreeazaControale();
    CreeazaPagini();
    FrmNoteCredit = this;
    OnShow = [this](TObject *) { QlvDBEditFormShow(); };
    if (NoteCreditDB)
    {
        MainSource()->SetDataSet(NoteCreditDB->NoteCredit);
        Nav->SetDataSource(MainSource());
        MainSource()->SetOnDataChange([this](TObject *s, TField *f) { BaseDSDataChange(s, f); });
        MainSource()->SetOnStateChange([this](TObject *) { BaseDSStateChange(); });
        Nav->BeforeOperation = [this](TComponent *, TQlvDBNavigatorOperation op) { ToolbarBeforeOperation(op); };
        Nav->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op) { ToolbarAfterOperation(op); };
        QlvDBEditFormCreate();
    }
}

TFrmNoteCredit::~TFrmNoteCredit()
{
    // Runs while the child controls still exist, since it detaches the invoice book's lookup from
    // btnDocFacturi before freeing the book.
    QlvDBEditFormDestroy();
    ValidarePart.reset();
    ValidareCont.reset();
    // The global is cleared only if it still points here, so destroying an older window doesn't
    // lose the pointer to a newer one.
    if (FrmNoteCredit == this)
        FrmNoteCredit = nullptr;
}

TNoteCreditDB *TFrmNoteCredit::Modul() const
{
    return NoteCreditDB;
}

// Reads a whole-number field of the header, giving 0 when there is no module. The layout rules
// depend on that: 0 stands for no contract, an unsaved note or a flag that is off.
int64_t TFrmNoteCredit::HI(const char *Camp) const
{
    return Modul() ? Cod(Modul()->NoteCredit, Camp) : 0;
}

// Needs a live module, unlike HI. It opens the row for editing if necessary and doesn't post it.
// The write also reaches BaseDSDataChange, so set SkipChanges around calls that must not trigger
// its resets.
void TFrmNoteCredit::Scrie(const char *Camp, const Variant &Valoare)
{
    TDataSet *h = Modul()->NoteCredit;
    Deschis(h);
    h->FieldByName(Camp)->SetValue(Valoare);
}

// Both results stay 0 when the module offers no working month; callers test for values above 0
// before building a date from them.
void TFrmNoteCredit::LunaLucru(int32_t &An, int32_t &Luna) const
{
    An = Luna = 0;
    if (Modul() && Modul()->LunaLucru)
        Modul()->LunaLucru(An, Luna);
}

bool TFrmNoteCredit::InEditare() const
{
    const TDataSetState st = Modul()->NoteCredit->State();
    return st == dsEdit || st == dsInsert || st == dsSetKey;
}

// Proposes today's date, or the last day of the working month when that month is already past.
// With working month March 2024 and today 15 May 2024, 24291 < 24293 gives 31 March 2024. A
// current, later or unknown working month gives today.
TDateTime TFrmNoteCredit::DataImplicita() const
{
    const TDateTime azi = Modul() && Modul()->Azi ? Modul()->Azi() : TDateTime(Date());
    int32_t an = 0, luna = 0;
    LunaLucru(an, luna);
    int y = 0, m = 0, d = 0;
    DecodeDate(azi, y, m, d);
    if (an > 0 && luna > 0 && an * 12 + luna < y * 12 + m)
        return EncodeDate(an, luna, DaysInAMonth(an, luna));
    // Cuts off the time of day, since a date-time keeps it in the fraction and the note is dated
    // by whole days.
    return TDateTime(std::floor(double(azi)));
}

TQlvDBColumn *TFrmNoteCredit::Coloana(TQlvDBGrid *Grid, const char *Camp) const
{
    return Grid ? Grid->GetColumnByFieldName(Camp) : nullptr;
}

// Gives the discount or penalty article whose centralisation a page feeds, by note type. These
// page numbers don't follow the tab captions: 4 is the provisions page, captioned 5, and 5 is the
// penalties page, captioned 6. The gifts page has no number here. An unknown page gives 0.
int64_t TFrmNoteCredit::ArticolPagina(int32_t Pagina) const
{
    TNoteCreditDB *m = Modul();
    const bool c = HI("TIPDOC") == tipnc::Client;
    switch (Pagina)
    {
    case 1:
        return c ? m->KArtDiscAcTer : m->KArtDiscPrimTer;
    case 2:
        return c ? m->KArtDiscAcVol : m->KArtDiscPrimVol;
    case 3:
        return c ? m->KArtDiscAcCant : m->KArtDiscPrimCant;
    case 4:
        return c ? m->KArtDiscOffInvoiceC : m->KArtDiscOffInvoiceF;
    case 5:
        return c ? m->KArtPenAcTer : m->KArtPenPrimTer;
    default:
        return 0;
    }
}

int32_t TFrmNoteCredit::TipDiscPagina(int32_t Pagina) const
{
    // Packs page and note type into one code, the page in the tens and the type in the units: the
    // volume page gives 21 on a client note and 22 on any other.
    return Pagina * 10 + (HI("TIPDOC") == tipnc::Client ? 1 : 2);
}

// Counts the notes that correct this one. Above 0, ShowForComponents locks the provision values
// and hides the buttons that would regenerate or delete them.
int64_t TFrmNoteCredit::AreCorectii() const
{
    TDataSet *h = Modul() ? Modul()->NoteCredit : nullptr;
    // A count already carried by the open header row is taken first, which spares a query at each
    // layout refresh.
    if (h && h->Active() && h->FindField("AreCorectii"))
        return Cod(h, "AreCorectii");
    // An unsaved note has no code yet, so nothing can refer to it and the query is skipped.
    const int64_t cod = HI("CODNCREDIT");
    if (cod <= 0)
        return 0;
    // The second condition leaves out the note itself, so a row whose codnccorectie holds its own
    // code isn't counted as a correction. count(*) returns one row even when nothing matches, so
    // reading the first field needs no emptiness test.
    auto q = qlvtools::OpenSql("SELECT count(*) FROM notecredit WHERE codnccorectie = " + IntToStr(cod) +
                               " AND codncredit <> " + IntToStr(cod));
    return q->Fields(0)->AsLargeInt();
}

// ---- the resource

void TFrmNoteCredit::CreeazaControale()
{
    using intrarifrm::Bifa;
    using intrarifrm::Buton;
    using intrarifrm::Eticheta;
    using intrarifrm::Panou;
    // The names given here are the component names, and the upper-case names passed to Camp,
    // Selector and Bifa are the header columns they edit. Renaming a column in the database means
    // changing it here and in the string comparisons of BaseDSDataChange.
    PTop = Panou(this, this, "PTop", String(), 0, 0, 1000, 44, alTop);
    Nav = new TQlvDBDefNavigatorToolbar(this);
    Nav->SetName("NavTool");
    Nav->SetParent(PTop);
    Nav->SetAlign(alRight);
    Nav->SetWidth(152);
    BJurnal = Buton(this, PTop, "BJurnal", "&jurnal", 2, 4, 60);
    BQuelvar = Buton(this, PTop, "BQuelvar", "Quelv&ar", 64, 4, 60);
    bImport = Buton(this, PTop, "bImport", "Import NC de corectie", 126, 4, 160);
    // The codes 0, 1 and 2 are the CORECTIE values the layout rules test as K: plain note,
    // correction and Increase/Decrease. Changing a code here without changing those tests would
    // show the wrong pages and buttons.
    cbCorectie = iesirifrm::Combo(this, PTop, "cbCorectie", "Corectie", 290, 4, 140,
                                  {"0==Nota de credit", "1==Corectie", "2==Increase/Decrease"});
    chkInchisa = Bifa(this, PTop, "chkInchisa", "Inchisa", "Inchisa", 434, 6, 70);

    PHeader = Panou(this, this, "PHeader", String(), 0, 44, 1000, 112, alTop);
    Eticheta(this, PHeader, "LNumar", "Numar", 4, 5, 40);
    RSerieDoc = Camp(this, PHeader, "RSerieDoc", "SERIADOC", 46, 3, 50);
    RNrDoc = Camp(this, PHeader, "RNrDoc", "NRDOC", 98, 3, 70);
    BCarnetDoc = Selector(this, PHeader, "BCarnetDoc", "Carnet document", "CARNETDOC", 172, 2, 110);
    Eticheta(this, PHeader, "LData", "Data", 286, 5, 30);
    RDataDoc = Camp(this, PHeader, "RDataDoc", "DATADOC", 318, 3, 76);
    Eticheta(this, PHeader, "LPerioada", "Perioada", 400, 5, 50);
    RDataStart = Camp(this, PHeader, "RDataStart", "DATASTART", 452, 3, 76);
    RDataStop = Camp(this, PHeader, "RDataStop", "DATASTOP", 530, 3, 76);
    // A panel of its own, so the interval of the source invoices can be hidden in one step on
    // client notes.
    PInterval = Panou(this, PHeader, "PInterval", String(), 610, 0, 300, 26);
    Eticheta(this, PInterval, "LInterval", "Facturi din", 2, 5, 60);
    RDataStartD = Camp(this, PInterval, "RDataStartD", "DATASTARTD", 64, 3, 76);
    RDataStopD = Camp(this, PInterval, "RDataStopD", "DATASTOPD", 142, 3, 76);
    bAddFact = Buton(this, PHeader, "bAddFact", "&+", 912, 2, 30);

    Panel7 = Panou(this, PHeader, "Panel7", String(), 2, 28, 600, 52);
    BPart = Selector(this, Panel7, "BPart", "&Client", "CODPART", 2, 2, 300);
    BContract = Selector(this, Panel7, "BContract", "Contract", "CODCONTRACT", 306, 2, 200);
    chkTrimestriala = Bifa(this, Panel7, "chkTrimestriala", "Trimestriala", "TRIMESTRIALA", 510, 4, 86);
    bMoneda = Selector(this, Panel7, "bMoneda", "Moneda", "CODMONEDA", 2, 28, 100);
    Eticheta(this, Panel7, "LCurs", "Curs", 106, 31, 30);
    RCurs = Camp(this, Panel7, "RCurs", "CURS", 138, 29, 70);
    BBanca = Buton(this, Panel7, "BBanca", "...", 210, 28, 22);
    chkIesPeVol = Bifa(this, Panel7, "chkIesPeVol", "Preluare si facturi de iesire", "IESIRIPEVOLUM", 236, 30, 180);
    PVolumPeArt = Panou(this, PHeader, "PVolumPeArt", "Preluare pe articole", 606, 28, 180, 26);
    chkVolumPeArticole = Bifa(this, PVolumPeArt, "chkVolumPeArticole", "Preluare pe articole", "VOLUMPEARTICOLE",
                              2, 4, 170);
    PPrevizionare = Panou(this, PHeader, "PPrevizionare", String(), 790, 28, 200, 26);
    chkPrevizionare = Bifa(this, PPrevizionare, "chkPrevizionare", "Previzionare", "PREVIZIONARE", 2, 4, 180);
    PValOrig = Panou(this, PHeader, "PValOrig", "Valoare originala (fara influenta discount)", 606, 56, 384, 24);
    Eticheta(this, PHeader, "LObs", "Observatii", 4, 86, 60);
    RObs = Camp(this, PHeader, "RObs", "OBS", 66, 84, 520);

    PDisc = Panou(this, this, "PDisc", String(), 0, 520, 1000, 140, alBottom);
    PFacturi = Panou(this, PDisc, "PFacturi", "Facturi discount emise", 0, 0, 420, 140, alLeft);
    DSNoteCreditFact = intrarifrm::Sursa(this, "DSNoteCreditFact");
    TPanel *sf = Panou(this, PFacturi, "PTopFacturi", String(), 0, 0, 420, 26, alTop);
    bDelFact = Buton(this, sf, "bDelFact", "&-", 2, 1, 30);
    grdDocs = iesirifrm::Grila(this, PFacturi, "grdDocs", DSNoteCreditFact, alClient);
    iesirifrm::Coloane(grdDocs, {{"PrefixDoc", "Tip"}, {"NrDoc", "Numar"}, {"DataDoc", "Data"}, {"ValT", "Val. doc."},
                                 {"ValDoc", "Valoare"}});
    TPanel *art = Panou(this, PDisc, "PArticole", "Articole pentru facturarea discounturilor", 420, 0, 580, 140,
                        alClient);
    PGenFact = Panou(this, art, "PGenFact", String(), 0, 0, 580, 28, alTop);
    Eticheta(this, PGenFact, "LDataFact", "Data facturii", 2, 6, 70);
    // The invoice date isn't a column of the note. This source stays empty until InitTD gives it
    // the one-row memory table.
    DSTD = intrarifrm::Sursa(this, "DSTD");
    edDataFact = new TQlvDBActiveEdit(this);
    edDataFact->SetName("edDataFact");
    edDataFact->SetParent(PGenFact);
    edDataFact->SetBounds(74, 3, 80, 22);
    edDataFact->SetDataSource(DSTD);
    edDataFact->SetDataField("DataDoc");
    btnDocFacturi = Selector(this, PGenFact, "btnDocFacturi", "Facturier", "CODCARNET", 158, 2, 150);
    bGenFact = Buton(this, PGenFact, "bGenFact", "Generare factura de diferente", 312, 2, 230);

    TPanel *sd = Panou(this, art, "PTopDisc", String(), 0, 28, 580, 26, alTop);
    BDelDisc = Buton(this, sd, "BDelDisc", "&-", 2, 1, 30);
    DSCentralizare = intrarifrm::Sursa(this, "DSCentralizare");
    grdDisc = iesirifrm::Grila(this, art, "grdDisc", DSCentralizare, alClient);
    iesirifrm::Coloane(grdDisc, {{"Denumire", "Articol discount"}, {"DenumireAsoc", "Articol"},
                                 {"ProcTVA", "TVA"}, {"Facturat", "Facturat"}, {"Diferente", "Diferente"}});
}

void TFrmNoteCredit::CreeazaPagini()
{
    using intrarifrm::Bifa;
    using intrarifrm::Buton;
    using intrarifrm::Eticheta;
    using intrarifrm::Panou;
    // The tab order differs from the page numbers used by ArticolPagina and UpdateCentralizare:
    // gifts stand fourth here but have no number there.
    tabNC = new TPageControl(this);
    tabNC->SetName("tabNC");
    tabNC->SetParent(this);
    tabNC->SetAlign(alClient);
    pTermen = CardPage(this, tabNC, "pTermen", "&1. Termen");
    pVolum = CardPage(this, tabNC, "pVolum", "&2. Volum");
    pCantitate = CardPage(this, tabNC, "pCantitate", "&3. Cantitate");
    pCadouri = CardPage(this, tabNC, "pCadouri", "&4. Cadouri");
    pProviz = CardPage(this, tabNC, "pProviz", "&5. Provizioane");
    pPenalizari = CardPage(this, tabNC, "pPenalizari", "&6. Penalizari");

    // every page: its buttons and its global value above, its lines below
    auto sus = [this](TTabSheet *p, const char *nume) { return Panou(this, p, nume, String(), 0, 0, 990, 30, alTop); };
    // The buttons and the global value of a page sit on one panel, so SetStareGrids can block them
    // together by disabling the panel.
    PTopTer = sus(pTermen, "PTopTer");
    TPanel *t = PTopTer;
    btGenTer = Buton(this, t, "btGenTer", "Actualizare date", 2, 2, 110);
    bDelTer = Buton(this, t, "bDelTer", "Sterge", 114, 2, 60);
    BPrint = Buton(this, t, "BPrint", "&Listare", 410, 2, 70);
    lbDiscTotTer = Eticheta(this, t, "lbDiscTotTer", KDiscTotal, 180, 6, 140);
    edDiscTotTer = Camp(this, t, "edDiscTotTer", "DISCTER", 322, 3, 80);
    DSNoteCreditT = intrarifrm::Sursa(this, "DSNoteCreditT");
    grdTer = iesirifrm::Grila(this, pTermen, "grdTer", DSNoteCreditT, alClient);
    iesirifrm::Coloane(grdTer, {{"Doc", "Document"}, {"ProcTVA", "TVA"}, {"CodClaseDisc", "Clase disc."},
                                {"Discount", "Discount"},
                                {"Valoare", "Valoare"}});

    PTopVol = sus(pVolum, "PTopVol");
    TPanel *v = PTopVol;
    btGenVol = Buton(this, v, "btGenVol", "Actualizare date", 2, 2, 110);
    bDelVol = Buton(this, v, "bDelVol", "Sterge", 114, 2, 60);
    lbDiscTotVol = Eticheta(this, v, "lbDiscTotVol", KDiscTotal, 180, 6, 140);
    edDiscTotVol = Camp(this, v, "edDiscTotVol", "DISCVOL", 322, 3, 80);
    chkPretBrutV = Bifa(this, v, "chkPretBrutV", "Preturi brute", "PRETBRUTV", 410, 5, 110);
    BDiscount = Buton(this, v, "BDiscount", "Discounturi OFF Invoice", 524, 2, 150);
    DSNoteCreditV = intrarifrm::Sursa(this, "DSNoteCreditV");
    grdVol = iesirifrm::Grila(this, pVolum, "grdVol", DSNoteCreditV, alClient);
    iesirifrm::Coloane(grdVol, {{"NrDoc", "Numar"}, {"DataDoc", "Data"}, {"Denumire", "Articol"},
                                {"ValDoc", "Valoare"}, {"ValLei", "Valoare lei"}, {"ValDif", "Dif. pret"},
                                {"CodClaseDisc", "Clase disc."}, {"ProcDisc", "%Disc"}, {"Valoare", "Discount"}});

    PTopCant = sus(pCantitate, "PTopCant");
    TPanel *c = PTopCant;
    btGenCant = Buton(this, c, "btGenCant", "Actualizare date", 2, 2, 110);
    bDelCant = Buton(this, c, "bDelCant", "Sterge", 114, 2, 60);
    lbDiscTotCant = Eticheta(this, c, "lbDiscTotCant", KDiscTotal, 180, 6, 140);
    edDiscTotCant = Camp(this, c, "edDiscTotCant", "DISCCANT", 322, 3, 80);
    chkPretBrutC = Bifa(this, c, "chkPretBrutC", "Preturi brute", "PRETBRUTC", 410, 5, 110);
    DSNoteCreditC = intrarifrm::Sursa(this, "DSNoteCreditC");
    grdCant = iesirifrm::Grila(this, pCantitate, "grdCant", DSNoteCreditC, alClient);
    iesirifrm::Coloane(grdCant, {{"Doc", "Document"}, {"Articol", "Articol"}, {"CodClaseDisc", "Clase disc."},
                                 {"Cant", "Cantitate"},
                                 {"Pret", "Pret"}, {"ValLei", "Valoare lei"}, {"ProcDisc", "%Disc"},
                                 {"Valoare", "Discount"}});

    PTopCadouri = sus(pCadouri, "PTopCadouri");
    TPanel *g = PTopCadouri;
    btGenCad = Buton(this, g, "btGenCad", "Actualizare date", 2, 2, 110);
    BCadouri = Buton(this, g, "BCadouri", "Articole cadou", 114, 2, 100);
    btAddCadou = Buton(this, g, "btAddCadou", "&+", 216, 2, 26);
    bDelCadou = Buton(this, g, "bDelCadou", "&-", 244, 2, 26);
    DSNCCadouri = intrarifrm::Sursa(this, "DSNCCadouri");
    grdCadouri = iesirifrm::Grila(this, pCadouri, "grdCadouri", DSNCCadouri, alClient);
    iesirifrm::Coloane(grdCadouri, {{"Denumire", "Articol"}, {"Den_UM1", "UM"}, {"Cant", "Cantitate"},
                                    {"CantFact", "Facturat"}});

    PTopProv = sus(pProviz, "PTopProv");
    TPanel *z = PTopProv;
    btGenProv = Buton(this, z, "btGenProv", "Actualizare date", 2, 2, 110);
    bDelProv = Buton(this, z, "bDelProv", "Sterge", 114, 2, 60);
    bAddProv = Buton(this, z, "bAddProv", "&+", 176, 2, 26);
    // An ordinary check box with no field behind it: it switches between the two provision grids
    // and is not stored with the note.
    chkCentralizat = new TCheckBox(this);
    chkCentralizat->SetName("chkCentralizat");
    chkCentralizat->SetParent(z);
    chkCentralizat->SetCaption(" Afisare centralizata");
    chkCentralizat->SetBounds(760, 5, 140, 20);
    // the off-invoice discount whose provisions are computed; not a column of the note
    bDisc = new TQlvDBLookup(this);
    bDisc->SetName("bDisc");
    bDisc->SetParent(z);
    bDisc->SetCaption("Disc.");
    bDisc->SetBounds(604, 2, 150, 24);
    lbDiscTotProv = Eticheta(this, z, "lbDiscTotProv", KCorectie, 358, 6, 140);
    edDiscProv = Camp(this, z, "edDiscProv", "DISCPROV", 500, 3, 80);
    DSNoteCreditZ = intrarifrm::Sursa(this, "DSNoteCreditZ");
    grdProv = iesirifrm::Grila(this, pProviz, "grdProv", DSNoteCreditZ, alClient);
    iesirifrm::Coloane(grdProv, {{"DenCriteriu", "Criteriu"}, {"Den_ClaseDisc", "Clasa"}, {"NrDoc", "Numar"},
                                 {"ValDoc", "Valoare"}, {"ProcTVA", "TVA"}, {"Valoare", "Discount"}});
    // The centralised grid fills the same area as grdProv, so only one of the two may be visible
    // at a time; this one starts hidden.
    DSNoteCreditZC = intrarifrm::Sursa(this, "DSNoteCreditZC");
    grdProvC = iesirifrm::Grila(this, pProviz, "grdProvC", DSNoteCreditZC, alClient);
    iesirifrm::Coloane(grdProvC, {{"DenCriteriu", "Criteriu"}, {"Den_ClaseDisc", "Clasa"}, {"ProcTVA", "TVA"},
                                  {"Valoare", "Discount"}});
    grdProvC->SetVisible(false);

    PTopPen = sus(pPenalizari, "PTopPen");
    TPanel *p = PTopPen;
    btGenPen = Buton(this, p, "btGenPen", "Actualizare date", 2, 2, 110);
    bDelPen = Buton(this, p, "bDelPen", "Sterge", 114, 2, 60);
    lbPenalizari = Eticheta(this, p, "lbPenalizari", KPenTotal, 180, 6, 140);
    edPenalizari = Camp(this, p, "edPenalizari", "PENALIZARI", 322, 3, 80);
    DSNoteCreditP = intrarifrm::Sursa(this, "DSNoteCreditP");
    grdPen = iesirifrm::Grila(this, pPenalizari, "grdPen", DSNoteCreditP, alClient);
    // On this page the Discount field is shown under the heading for days, not as a percentage or
    // an amount.
    iesirifrm::Coloane(grdPen, {{"Doc", "Document"}, {"Discount", "Zile"}, {"Valoare", "Penalizare"}});
}

// Binds the sources to the module's tables and wires the events. It reads the tables straight from
// the module and uses grids and buttons made by CreeazaControale and CreeazaPagini, so both must
// have run and the module must exist.
void TFrmNoteCredit::LegaSurse()
{
    TNoteCreditDB *m = Modul();
    DSNoteCreditT->SetDataSet(m->NoteCreditT);
    DSNoteCreditV->SetDataSet(m->NoteCreditV);
    DSNoteCreditC->SetDataSet(m->NoteCreditC);
    DSNCCadouri->SetDataSet(m->NCCadouri);
    DSNoteCreditZ->SetDataSet(m->NoteCreditZ);
    DSNoteCreditZC->SetDataSet(m->NoteCreditZC);
    DSNoteCreditP->SetDataSet(m->NoteCreditP);
    DSNoteCreditFact->SetDataSet(m->NoteCreditFact);
    DSCentralizare->SetDataSet(m->Centralizare);
    // Six buttons share one handler, and the sender passed on is what tells it which page to
    // refresh.
    for (TQlvGlassButton *b : {btGenTer, btGenVol, btGenCant, btGenCad, btGenProv, btGenPen})
        b->OnClick = [this](TObject *s) { btGenTerClick(s); };
    bDelTer->OnClick = [this](TObject *s) { bDelTerClick(s); };
    bDelPen->OnClick = [this](TObject *s) { bDelPenClick(s); };
    bDelVol->OnClick = [this](TObject *s) { bDelVolClick(s); };
    BCadouri->OnClick = [this](TObject *s) { BCadouriClick(s); };
    BContract->OnComeback = [this](TObject *s) { BContractComeback(s); };
    bDelProv->OnClick = [this](TObject *s) { bDelProvClick(s); };
    chkCentralizat->OnClick = [this](TObject *s) { chkCentralizatAfterChange(s); };
    DSNoteCreditZ->SetOnDataChange([this](TObject *s, TField *f) { DSNoteCreditZDataChange(s, f); });
    DSNoteCreditZC->SetOnDataChange([this](TObject *s, TField *f) { DSNoteCreditZCDataChange(s, f); });
    BBanca->OnClick = [this](TObject *s) { BBancaClick(s); };
    bGenFact->OnClick = [this](TObject *s) { btGenFactClick(s); };
    BPrint->OnClick = [this](TObject *s) { BPrintClick(s); };
    bImport->OnClick = [this](TObject *s) { bImportClick(s); };
    BQuelvar->OnClick = [this](TObject *s) { bquelvarClick(s); };
    BJurnal->OnClick = [this](TObject *s) { BJurnalClick(s); };
    btAddCadou->OnClick = [this](TObject *s) { btAddCadouClick(s); };
    grdCadouri->OnEditButtonClick = [this](TObject *s) { grdCadouriEditButtonClick(s); };
    DSNCCadouri->SetOnRecordChanged([this](TObject *) { NCCadouriRecordChanged(); });
    // The article helper lives only while the window is shown: QlvDBEditFormShow has it created
    // again and hiding frees it. The pointer is cleared because AfterMasterTableRecordChanged
    // tests it and QlvDBEditFormDestroy deletes it too.
    OnHide = [this](TObject *)
    {
        delete DocArtObj;
        DocArtObj = nullptr;
    };
    OnResize = [this](TObject *) { QlvDBEditFormResize(); };
    BDelDisc->OnClick = [this](TObject *s) { BDelDiscClick(s); };
    grdDisc->OnEditButtonClick = [this](TObject *s) { grdDiscEditButtonClick(s); };
    bAddFact->OnClick = [this](TObject *s) { bAddFactClick(s); };
    bDelFact->OnClick = [this](TObject *s) { bDelFactClick(s); };
    DSNoteCreditFact->SetOnDataChange([this](TObject *s, TField *f) { DSNoteCreditFactDataChange(s, f); });
    DSNoteCreditFact->SetOnRecordChanged([this](TObject *) { DSNoteCreditFactRecordChanged(); });
    grdDocs->OnDataDblClick = [this](TObject *s, int, int) { grdDocsDblClick(s); };
    Beep = [] { MessageBeep(0); };
    bDelCadou->OnClick = [this](TObject *s) { bDelCadouClick(s); };
    BDiscount->OnClick = [this](TObject *s) { BDiscountClick(s); };
    bDelCant->OnClick = [this](TObject *s) { bDelCantClick(s); };
    PopUpDel = new TPopupMenu(this);
    PopUpDel->SetName("PopUpDel");
    ExcludereLinie = new TMenuItem(this);
    ExcludereLinie->SetName("ExcludereLinie");
    ExcludereLinie->SetCaption("Excludem linie");
    ExcludereLinie->OnClick = [this](TObject *s) { ExcludereLinieClick(s); };
    PopUpDel->Items()->Add(ExcludereLinie);
    Excluderedocument = new TMenuItem(this);
    Excluderedocument->SetName("Excluderedocument");
    Excluderedocument->SetCaption("Excludem intreg documentul");
    Excluderedocument->OnClick = [this](TObject *s) { ExcluderedocumentClick(s); };
    PopUpDel->Items()->Add(Excluderedocument);
    // Columns are looked up by field name, and a column that isn't in the grid simply gets no
    // title button handler.
    if (TQlvDBColumn *c = Coloana(grdPen, "Valoare"))
        c->OnTitleButtonClick = [this](TObject *s) { grdPenColumns12TitleButtonClick(s); };
    grdVol->OnDataDblClick = [this](TObject *s, int, int) { grdVolDblClick(s); };
    // The grid raises one event for the edit buttons of all its columns, so only a click in the
    // NrDoc column is passed on. The name is compared in upper case because the field is spelled
    // NrDoc.
    grdVol->OnEditButtonClick = [this](TObject *s)
    {
        if (TField *f = grdVol->SelectedField(); f && UpperCase(f->FieldName()) == "NRDOC")
            grdVolEditButtonClick(s);
    };
    DSNoteCreditV->SetOnRecordChanged([this](TObject *) { DSNoteCreditVRecordChanged(); });
    DSNCCadouri->SetOnDataChange([this](TObject *s, TField *f) { DSNCCadouriDataChange(s, f); });
    if (TQlvDBColumn *c = Coloana(grdCadouri, "CantFact"))
        c->OnTitleButtonClick = [this](TObject *s) { QlvDBGrid1Columns4TitleButtonClick(s); };
    if (TQlvDBColumn *c = Coloana(grdVol, "ProcDisc"))
        c->OnTitleButtonClick = [this](TObject *s) { grdVolColumns10TitleButtonClick(s); };
    if (TQlvDBColumn *c = Coloana(grdVol, "Valoare"))
        c->OnTitleButtonClick = [this](TObject *s) { grdVolColumns9TitleButtonClick(s); };
    if (TQlvDBColumn *c = Coloana(grdCant, "Valoare"))
        c->OnTitleButtonClick = [this](TObject *s) { grdCantColumns10TitleButtonClick(s); };
    if (TQlvDBColumn *c = Coloana(grdTer, "Valoare"))
        c->OnTitleButtonClick = [this](TObject *s) { grdTerColumns12TitleButtonClick(s); };
    DSNoteCreditV->SetOnDataChange([this](TObject *s, TField *f) { DSNoteCreditVDataChange(s, f); });
    DSNoteCreditC->SetOnDataChange([this](TObject *s, TField *f) { DSNoteCreditCDataChange(s, f); });
    DSNoteCreditT->SetOnDataChange([this](TObject *s, TField *f) { DSNoteCreditTDataChange(s, f); });
    DSNoteCreditP->SetOnDataChange([this](TObject *s, TField *f) { DSNoteCreditPDataChange(s, f); });
}

// ---- creation, showing, destruction

void TFrmNoteCredit::InitTD()
{
    // the invoice date's own row, not bound to any stored table
    TD = new TMemTable(nullptr);
    // The table was created without an owner, so the form doesn't free it with its components;
    // QlvDBEditFormDestroy deletes it.
    TD->SetName("TD");
    TD->FieldDefs().Add("DataDoc", ftDateTime, 0);
    TD->CreateDataSet();
    TD->Fields(0)->SetEditMask("99.99.9999");
    // The one row must exist and be posted before the table is attached, so edDataFact opens on a
    // real date. It starts with the same default as the note's own date.
    TD->Append();
    TD->Fields(0)->SetAsDateTime(DataImplicita());
    TD->Post();
    DSTD->SetDataSet(TD);
}

// The order matters: InitTD fills the invoice date source and LegaSurse binds the tables before
// the lookups are built. The constructor calls it only when a module exists, as the code here uses
// the module without testing it.
void TFrmNoteCredit::QlvDBEditFormCreate()
{
    TNoteCreditDB *m = Modul();
    InitTD();
    LegaSurse();
    CreeazaLookupuri();
    CreeazaLookupuriCont();
    // the book of the discount invoices: choosing one records the book only, never a number of the note
    {
        TDataSet *h = m->NoteCredit;
        // Turns a column name into its position in the header, with -1 for a column the table
        // doesn't have, instead of failing on it.
        auto poz = [h](const char *c) { return h->FindField(c) ? h->FindField(c)->Index() : -1; };
        CarnetFacturi = new TCarnetDoc(19, h, poz("CODCARNET"), poz("NRDOC"), poz("SERIADOC"), -1, true, false, false);
        CarnetFacturi->SkipLockNrOnChooseCarnet = true;
        DCCarnetFacturi = new TQlvDBDataConnection(this);
        DCCarnetFacturi->SetName("DCCarnetFacturi");
        DCCarnetFacturi->AutoConnect = false;
        if (TDataSet *v = CarnetFacturi->ViewCarnet())
            DCCarnetFacturi->SetDataSet(v);
        btnDocFacturi->SetLookupSource(DCCarnetFacturi);
        btnDocFacturi->SetLookupField("CODCARNET");
        btnDocFacturi->SetLookupDisplay("SIMBOL");
    }
    // The type is checked against the bounds of the document table before indexing it; an unknown
    // type or an empty name keeps the caption set in the constructor.
    const int32_t tip = m->TipDocument();
    if (tip >= 0 && tip < NrMachete && !QlvMachete[tip].NumeExt.isEmpty())
        SetCaption(QlvMachete[tip].NumeExt);
    if (m->NoteCredit->Active())
        FiltreazaContracte();
}

void TFrmNoteCredit::QlvDBEditFormShow()
{
    TNoteCreditDB *m = Modul();
    if (!m)
        return;
    CreeazaDocArtObj();
    // The term page is only a starting point; the AfterMasterTableRecordChanged call at the end
    // may move to another page through ShowForComponents.
    tabNC->SetActivePage(pTermen);
    // The note's own type decides, and the module's type stands in while the header still has 0.
    BJurnal->SetVisible(ContabilizareNoteCredit(int32_t(HI("TIPDOC") ? HI("TIPDOC") : m->TipDocument())));
    const bool perioada = HI("CODNCREDIT") == 0 && HI("CODCONTRACT2") == 0;
    RDataStart->SetEnabled(perioada);
    RDataStop->SetEnabled(perioada);
    // the grids' saved layouts, per document type
    const String tip = IntToStr(HI("TIPDOC") ? HI("TIPDOC") : m->TipDocument());
    for (TQlvDBGrid *g : {grdVol, grdCant, grdTer, grdPen, grdDisc, grdDocs, grdProv, grdProvC, grdCadouri})
        g->InitConfig(Name(), tip, "?");
    // Comes last because it applies the layout rules to the loaded record, on top of the saved
    // grid layouts.
    AfterMasterTableRecordChanged();
}

void TFrmNoteCredit::bquelvarClick(TObject *)
{
    // The unique pointer frees the viewer after the modal call, also when that call throws.
    std::unique_ptr<TFormViewTables> v(NewForm<TFormViewTables>(this));
    v->InitTables(Modul());
    v->ShowModal();
}

// Pointers are cleared after deletion, so a second call finds nothing left to free.
void TFrmNoteCredit::QlvDBEditFormDestroy()
{
    delete TD;
    TD = nullptr;
    delete DocArtObj;
    DocArtObj = nullptr;
    // Taken apart from the outside in: the lookup lets go of the connection, the connection lets
    // go of the book's data set, and only then is the book deleted. In another order the lookup
    // could still reach a data set that came from the deleted book.
    if (btnDocFacturi)
        btnDocFacturi->SetLookupSource(nullptr);
    if (DCCarnetFacturi)
        DCCarnetFacturi->SetDataSet(nullptr);
    delete CarnetFacturi;
    CarnetFacturi = nullptr;
}

void TFrmNoteCredit::AfterMasterTableRecordChanged()
{
    // The article helper is told of the new record only when the note has a contract. It may also
    // be null, since hiding the window frees it.
    if (DocArtObj && HI("CODCONTRACT") > 0)
        DocArtObj->MasterRecordChange();
    ShowForComponents();
}

// ---- the layout rules

void TFrmNoteCredit::ShowForComponents()
{
    // Recomputes the whole layout from the current header row, so it can be called after any
    // record change without knowing the previous state. Without a module or an open header it
    // leaves the window as it is.
    TNoteCreditDB *m = Modul();
    if (!m || !m->NoteCredit->Active())
        return;
    const int64_t T = HI("TIPDOC"), K = HI("CORECTIE"), C = HI("CODCONTRACT");
    const bool client = T == tipnc::Client;
    PGenFact->SetVisible(client && K == 0);
    // The partner can be chosen only while none is set and CODCONTRACT2 is 0; once chosen, the
    // selector is locked.
    BPart->SetEnabled(HI("CODPART") == 0 && HI("CODCONTRACT2") == 0);
    BPart->SetCaption(client ? "&Client" : "&Furnizor");
    if (TQlvDBColumn *c = Coloana(grdDocs, "ValDoc"))
        c->SetReadOnly(client);
    PValOrig->SetVisible(client);
    PInterval->SetVisible(!client);
    bAddFact->SetVisible(!client);
    // The contract can be changed only while the note has no code of its own, that is, before it
    // is saved.
    BContract->SetEnabled(HI("CODNCREDIT") == 0);
    // With a contract the currency comes from it, as ContractAles copies it, so the selector is
    // open only without one.
    bMoneda->SetEnabled(C == 0);
    PVolumPeArt->SetVisible(C == 0);
    ShowHideByContract();
    bImport->SetVisible(K == 1 || K == 2);
    bImport->SetCaption(K == 2 ? "Import Inc/Dec" : "Import NC de corectie");
    // Importing is allowed only into a newly inserted note, so an import can't be mixed into one
    // that is already stored.
    bImport->SetEnabled(m->NoteCredit->NetState() == dsNetInsert);
    lbDiscTotTer->SetCaption(K != 0 ? KCorectie : KDiscTotal);
    lbDiscTotCant->SetCaption(K != 0 ? KCorectie : KDiscTotal);
    lbDiscTotVol->SetCaption(K != 0 ? KCorectie : KDiscTotal);
    lbPenalizari->SetCaption(K != 0 ? KCorectie : KPenTotal);
    if (K == 0)
        if (TQlvDBColumn *c = Coloana(grdCant, "ProcDisc"))
            c->SetVisible(true);
    chkInchisa->SetVisible(K == 2);
    lbDiscTotProv->SetVisible(K == 1);
    edDiscProv->SetVisible(K == 1);
    // The casts bring the controls to one common pointer type, which the braced list needs for its
    // element type to be deduced.
    for (TControl *b : {static_cast<TControl *>(btGenTer), static_cast<TControl *>(btGenVol),
                        static_cast<TControl *>(btGenCant), static_cast<TControl *>(btGenCad),
                        static_cast<TControl *>(btGenPen), static_cast<TControl *>(bDelTer),
                        static_cast<TControl *>(bDelCant), static_cast<TControl *>(bDelVol),
                        static_cast<TControl *>(bDelPen)})
        b->SetVisible(K == 0);
    // Provisions can also be generated on an Increase/Decrease note, unlike the other pages, which
    // offer these buttons only on a plain note.
    btGenProv->SetVisible(K == 0 || K == 2);
    bDelProv->SetVisible(K == 0 || K == 2);
    chkVolumPeArticole->SetEnabled(K == 0);
    chkPretBrutV->SetEnabled(K == 0);
    PPrevizionare->SetVisible(C > 0);
    BDiscount->SetVisible(K == 0);
    BCarnetDoc->SetVisible(HI("NUMEROTARECARNET") == 1);
    // When the number comes from a document book, the series belongs to that book and can't be
    // typed.
    RSerieDoc->SetReadOnly(BCarnetDoc->Visible());
    const bool corectii = AreCorectii() > 0;
    for (TQlvDBGrid *g : {grdProv, grdProvC})
        if (TQlvDBColumn *c = Coloana(g, "Valoare"))
            c->SetReadOnly(corectii);
    // Must stay after the lines that show these two buttons by kind, since it overrides them: a
    // note that has corrections keeps its provisions as they are, whatever its kind.
    if (corectii)
    {
        bDelProv->SetVisible(false);
        btGenProv->SetVisible(false);
    }
    chkTrimestriala->SetVisible(C > 0);
    // Has to run before the page choice below, which reads the Enabled state set here.
    SetVisualPagini();
    chkCentralizatAfterChange(nullptr);
    ShowHideByPrevizionare();
    bAddProv->SetVisible(K == 2);
    chkIesPeVol->SetVisible(!client);

    // the first page with lines, the term page when none has; a page the note's kind disables is never shown,
    // the page the kind chose stays instead
    const std::pair<TTabSheet *, TDataSet *> pagini[] = {{pTermen, m->NoteCreditT},   {pVolum, m->NoteCreditV},
                                                         {pCantitate, m->NoteCreditC}, {pCadouri, m->NCCadouri},
                                                         {pProviz, m->NoteCreditZ},    {pPenalizari, m->NoteCreditP}};
    // Null when the term page is disabled. If no enabled page has lines either, the page
    // SetVisualPagini chose is kept, for example provisions on an Increase/Decrease note.
    TTabSheet *activ = pTermen->Enabled() ? pTermen : nullptr;
    for (const auto &[p, d] : pagini)
        if (p->Enabled() && !Gol(d))
        {
            activ = p;
            break;
        }
    if (activ)
        tabNC->SetActivePage(activ);
    // The kind of note is fixed once it has discount invoices, because changing it resets the
    // whole note.
    cbCorectie->SetEnabled(Gol(m->NoteCreditFact));
    SetStareGrids();
}

void TFrmNoteCredit::SetStareGrids()
{
    TNoteCreditDB *m = Modul();
    // A client note becomes read-only as soon as it has a discount invoice, so its lines keep
    // matching what was invoiced. Supplier notes stay editable, as invoices are added to them by
    // hand through bAddFact.
    const bool editabil = HI("TIPDOC") != tipnc::Client || Gol(m->NoteCreditFact);
    for (TQlvDBGrid *g : {grdTer, grdCant, grdVol, grdCadouri, grdProv, grdProvC, grdPen})
        g->SetReadOnly(!editabil);
    for (TPanel *p : {PTopPen, PTopProv, PTopCadouri, PTopVol, PTopCant, PTopTer})
        p->SetEnabled(editabil);
}

void TFrmNoteCredit::ShowHideByContract()
{
    // With a contract, the quantity page's percentages and the gift articles can't be typed over,
    // and gifts come through BCadouri instead of the add button.
    const int64_t C = HI("CODCONTRACT");
    if (TQlvDBColumn *c = Coloana(grdCant, "ProcDisc"))
        c->SetReadOnly(C > 0);
    if (TQlvDBColumn *c = Coloana(grdCadouri, "Denumire"))
        c->SetReadOnly(C > 0);
    RDataStart->SetEnabled(HI("CODCONTRACT2") == 0);
    RDataStop->SetEnabled(HI("CODCONTRACT2") == 0);
    BDiscount->SetVisible(C == 0);
    BCadouri->SetVisible(C > 0);
    btAddCadou->SetVisible(C == 0);
    // The global totals are offered only on client notes without a contract.
    const bool totaluri = C == 0 && HI("TIPDOC") == tipnc::Client;
    for (TControl *x : {static_cast<TControl *>(lbDiscTotTer), static_cast<TControl *>(edDiscTotTer),
                        static_cast<TControl *>(lbDiscTotVol), static_cast<TControl *>(edDiscTotVol),
                        static_cast<TControl *>(lbDiscTotCant), static_cast<TControl *>(edDiscTotCant),
                        static_cast<TControl *>(lbPenalizari), static_cast<TControl *>(edPenalizari)})
        x->SetVisible(totaluri);
    PPrevizionare->SetVisible(C > 0);
    // The flag has no meaning without a contract, so it is switched off. This is done only when
    // the record is already being inserted or changed; otherwise merely viewing a note would put
    // it into edit.
    if (C == 0 && HI("PREVIZIONARE") != 0 && Modul()->NoteCredit->NetState() != dsNetBrowse)
        Scrie("PREVIZIONARE", Variant(int64_t(0)));
}

void TFrmNoteCredit::ShowHideByPrevizionare()
{
    // Supplier notes are left as they are, since this rule concerns client notes only.
    if (HI("TIPDOC") != tipnc::Client)
        return;
    // While PREVIZIONARE is 1, the term page's amounts can't be typed over; clearing the flag
    // opens the column again.
    if (TQlvDBColumn *c = Coloana(grdTer, "Valoare"))
        c->SetReadOnly(HI("PREVIZIONARE") == 1);
}

void TFrmNoteCredit::SetVisualPagini()
{
    // Which pages are open, by kind K and quarterly flag Q: a plain note has all six, or only
    // volume and quantity when quarterly. A correction with Q at 0 has term, volume, quantity and
    // provisions; an Increase/Decrease note has provisions alone.
    const int64_t K = HI("CORECTIE"), Q = HI("TRIMESTRIALA");
    pTermen->SetEnabled((K == 0 || K == 1) && Q == 0);
    pVolum->SetEnabled(K != 2);
    pCantitate->SetEnabled(K != 2);
    pCadouri->SetEnabled(K == 0 && Q == 0);
    pProviz->SetEnabled(Q == 0);
    pPenalizari->SetEnabled(K == 0 && Q == 0);
    PFacturi->SetVisible(K == 0);
    // Leaves a page that may just have been disabled: a quarterly note goes to volume, and a note
    // without a term page goes to provisions.
    if (Q == 1)
        tabNC->SetActivePage(pVolum);
    else if (!pTermen->Enabled())
        tabNC->SetActivePage(pProviz);
}

// Applies the layout after the kind changes. Corectie is true only for a correction already linked
// to the note it corrects, and then partner, contract and currency are locked with Panel7. Button
// visibility follows CORECTIE itself, not the argument.
void TFrmNoteCredit::SetVisualDeCorectie(bool Corectie)
{
    const bool F = !Corectie;
    const int64_t K = HI("CORECTIE");
    Panel7->SetEnabled(F);
    chkTrimestriala->SetEnabled(F);
    BContract->SetEnabled(F);
    bImport->SetVisible(K == 1 || K == 2);
    bImport->SetCaption(K == 2 ? "Import Inc/Dec" : "Import NC de corectie");
    PGenFact->SetVisible(HI("TIPDOC") == tipnc::Client && K == 0);
    lbDiscTotTer->SetCaption(F ? KDiscTotal : KCorectie);
    lbDiscTotCant->SetCaption(F ? KDiscTotal : KCorectie);
    lbDiscTotVol->SetCaption(F ? KDiscTotal : KCorectie);
    lbPenalizari->SetCaption(F ? KPenTotal : KCorectie);
    chkInchisa->SetVisible(K == 2);
    bAddProv->SetVisible(K == 2);
    for (TControl *b : {static_cast<TControl *>(btGenTer), static_cast<TControl *>(btGenVol),
                        static_cast<TControl *>(btGenCant), static_cast<TControl *>(btGenCad),
                        static_cast<TControl *>(btGenPen), static_cast<TControl *>(bDelTer),
                        static_cast<TControl *>(bDelCant), static_cast<TControl *>(bDelVol),
                        static_cast<TControl *>(bDelPen)})
        b->SetVisible(K == 0);
    btGenProv->SetVisible(K == 0 || K == 2);
    bDelProv->SetVisible(K == 0 || K == 2);
    chkVolumPeArticole->SetEnabled(K == 0);
    chkPretBrutV->SetEnabled(K == 0);
    BDiscount->SetVisible(K == 0);
    SetVisualPagini();
    // Handles pending messages so the new layout is painted at once. Other events can run inside
    // this call, so nothing that depends on an unchanged state should follow it.
    if (Proceseaza)
        Proceseaza();
}

// ---- resets

void TFrmNoteCredit::ResetDate()
{
    // Empties the lines of the pages and the centralisation but keeps the header fields. It is
    // used when partner, type or contract changes, since the old lines belong to the former
    // choice.
    TNoteCreditDB *m = Modul();
    for (TDataSet *d : {static_cast<TDataSet *>(m->NoteCreditT), static_cast<TDataSet *>(m->NoteCreditV),
                        static_cast<TDataSet *>(m->NoteCreditC), static_cast<TDataSet *>(m->NoteCreditP),
                        static_cast<TDataSet *>(m->NoteCreditZ), static_cast<TDataSet *>(m->NCCadouri)})
        Goleste(d);
    TDataSet *c = m->Centralizare;
    if (c && c->Active())
    {
        c->First();
        while (!c->IsEmpty())
            c->Delete();
    }
}

// Returns the header to its defaults and empties the pages. BaseDSDataChange calls it when the
// kind of note changes, and clears the partner only on the way back to a plain note.
void TFrmNoteCredit::ResetTot(bool ResetPartener)
{
    TNoteCreditDB *m = Modul();
    int32_t an = 0, luna = 0;
    LunaLucru(an, luna);
    // The old value is kept and put back, not forced to false, so the method can run inside a
    // caller that already suppresses changes. While it is true, the header writes below don't
    // start the resets of BaseDSDataChange.
    const bool skip = m->SkipChanges;
    m->SkipChanges = true;
    try
    {
        if (an > 0 && luna > 0)
        {
            const TDateTime start = EncodeDate(an, luna, 1), stop = EncodeDate(an, luna, DaysInAMonth(an, luna));
            // The dates are emptied before the new ones are written, so a new start is never
            // paired with an old stop. For working month February 2024 they become 1 and 29
            // February.
            for (const char *c : {"DATASTART", "DATASTOP", "DATASTARTD", "DATASTOPD"})
                Scrie(c, Variant());
            Scrie("DATASTART", Variant(start));
            Scrie("DATASTOP", Variant(stop));
            Scrie("DATASTARTD", Variant(start));
            Scrie("DATASTOPD", Variant(stop));
        }
        Scrie("DATADOC", Variant(DataImplicita()));
        if (ResetPartener)
            Scrie("CODPART", Variant(int64_t(0)));
        Scrie("CODCONTRACT", Variant(int64_t(0)));
        Scrie("CONTRACT", Variant(String("...fara...")));
        Scrie("TRIMESTRIALA", Variant(int64_t(0)));
        Scrie("CODNCREDIT", Variant(int64_t(0)));
    }
    catch (...)
    {
        m->SkipChanges = skip;
        throw;
    }
    // Restored before the lines are deleted, so only the header writes run suppressed.
    m->SkipChanges = skip;
    if (Proceseaza)
        Proceseaza();
    // page by page: its lines out, then its centralisation rebuilt empty
    const std::pair<int32_t, TDataSet *> pagini[] = {
        {2, m->NoteCreditV}, {1, m->NoteCreditT}, {3, m->NoteCreditC}, {4, m->NoteCreditZ}};
    for (const auto &[pagina, d] : pagini)
    {
        Goleste(d);
        // Provisions are kept in two tables, detailed and centralised, and both must be emptied.
        if (pagina == 4)
            Goleste(m->NoteCreditZC);
        UpdateCentralizare(pagina, d);
    }
    // Gifts are only emptied: their page has no article or discount code for UpdateCentralizare.
    Goleste(m->NCCadouri);
    Goleste(m->NoteCreditP);
    UpdateCentralizare(5, m->NoteCreditP);
}

// Recomputes the centralisation rows of one page from its lines. The page number picks both the
// article and the discount code, so it must belong to the table passed: 1 term, 2 volume, 3
// quantity, 4 provisions, 5 penalties.
void TFrmNoteCredit::UpdateCentralizare(int32_t Pagina, TDataSet *Linii)
{
    Modul()->ActualizeazaDiferente(ArticolPagina(Pagina), Linii, TipDiscPagina(Pagina));
}

// Switches the lines between gross and net by copying stored twins: for Pret it takes Pret_B when
// Brut is true and Pret_N otherwise. Nothing is recalculated, so switching back and forth loses no
// precision.
void TFrmNoteCredit::RescriePreturi(TDataSet *Linii, std::initializer_list<const char *> Coloane, bool Brut)
{
    if (Gol(Linii))
        return;
    Linii->DisableControls();
    try
    {
        for (Linii->First(); !Linii->Eof(); Linii->Next())
        {
            Linii->Edit();
            for (const char *c : Coloane)
            {
                TField *sursa = Linii->FindField(String(c) + (Brut ? "_B" : "_N"));
                // A column is copied only when both it and its twin exist in the table; a missing
                // pair is skipped without an error.
                if (TField *tinta = Linii->FindField(c); tinta && sursa)
                    tinta->SetValue(sursa->Value());
            }
            Linii->Post();
        }
    }
    catch (...)
    {
        Linii->EnableControls();
        throw;
    }
    Linii->EnableControls();
}

// ---- the header's changes

void TFrmNoteCredit::BaseDSDataChange(TObject *, TField *Field)
{
    TNoteCreditDB *m = Modul();
    // Field is null when the whole record changes, for example on moving to another note, and then
    // nothing may be reset. SkipChanges covers the form's own writes.
    if (!Field || !m || m->SkipChanges)
        return;
    const String n = UpperCase(Field->FieldName());
    // Read after the change, so when the field is CORECTIE itself this is already the new kind.
    const int64_t K = HI("CORECTIE");
    if (n == "CODPART" || n == "TIPDOC")
        ResetDate();
    else if (n == "CODCONTRACT")
    {
        const bool cu = Field->AsLargeInt() > 0;
        chkTrimestriala->SetVisible(cu);
        // Quarterly notes need a contract, so losing it switches the flag off. That write comes
        // back here as a TRIMESTRIALA change, which reopens the pages and empties the volume
        // lines.
        if (!cu && HI("TRIMESTRIALA") != 0)
            Scrie("TRIMESTRIALA", Variant(int64_t(0)));
        chkIesPeVol->SetVisible(!cu);
    }
    else if (n == "CODMONEDA")
    {
        if (Field->AsLargeInt() == 0)
        {
            // No currency chosen means a rate of 1. The write is suppressed so it doesn't come
            // back as a CURS change. Setting the flag to false afterwards is enough, since the
            // method returns at the top when it is already true.
            m->SkipChanges = true;
            try
            {
                Scrie("CURS", Variant(1.0));
            }
            catch (...)
            {
                m->SkipChanges = false;
                throw;
            }
            m->SkipChanges = false;
        }
        if (K == 2)
            m->UpdateNewMon(bMoneda->Text());
    }
    else if (n == "VOLUMPEARTICOLE")
    {
        m->ResetVolum();
        // Without a contract the volume basis follows the check box: 0 gives 3 and 1 gives 4.
        Scrie("BAZAVOLUM", Variant(Field->AsLargeInt() + 3));
    }
    else if (n == "PRETBRUTC")
    {
        TQlvDBDetailTable *c = m->NoteCreditC;
        try
        {
            RescriePreturi(c, {"Pret", "Val", "ValLei", "Discount", "ValFaraTVA"}, Field->AsLargeInt() == 1);
        }
        catch (...)
        {
            // The totals are rebuilt on failure too, since some lines may already hold the new
            // prices when the exception comes.
            m->SetTotaluri(c, c->FieldByName("VAL")->Index(), m->NoteCredit->FieldByName("TOTALC")->Index(),
                           c->FieldByName("VALLEI")->Index(), m->NoteCredit->FieldByName("TOTALLEIC")->Index(), -1,
                           -1);
            throw;
        }
        m->SetTotaluri(c, c->FieldByName("VAL")->Index(), m->NoteCredit->FieldByName("TOTALC")->Index(),
                       c->FieldByName("VALLEI")->Index(), m->NoteCredit->FieldByName("TOTALLEIC")->Index(), -1, -1);
    }
    else if (n == "PRETBRUTV")
    {
        TQlvDBDetailTable *v = m->NoteCreditV;
        // Shared by the normal and the failing path, so the volume totals match the lines even if
        // the price switch stops halfway.
        auto totaluri = [m, v]
        {
            m->SetTotaluri(v, v->FieldByName("VALDOC")->Index(), m->NoteCredit->FieldByName("TOTALV")->Index(),
                           v->FieldByName("VALLEI")->Index(), m->NoteCredit->FieldByName("TOTALLEIV")->Index(), -1,
                           -1);
        };
        try
        {
            RescriePreturi(v, {"ValDoc", "ValLei", "Discount"}, Field->AsLargeInt() == 1);
        }
        catch (...)
        {
            totaluri();
            throw;
        }
        totaluri();
    }
    else if (n == "TRIMESTRIALA")
    {
        // The enabled pages depend on this flag, and the volume lines gathered under the former
        // setting are dropped.
        SetVisualPagini();
        Goleste(m->NoteCreditV);
    }
    else if (n == "CORECTIE")
    {
        // The reset comes first because it rewrites TRIMESTRIALA, which decides the pages shown by
        // the call after it.
        ResetTot(K == 0);
        SetVisualDeCorectie(K == 1 && HI("CODNCCORECTIE") > 0);
    }
    else if (n == "NRDOC")
    {
        // Typing a number matters to the document book only when the note is numbered from one;
        // otherwise the number is taken as typed.
        if (m->CarnetNoteCredit() && HI("NUMEROTARECARNET") == 1)
            m->CarnetNoteCredit()->TryChangeNrDoc();
    }
    else if (n == "PREVIZIONARE")
    {
        // The term lines are reset because they were made under the other setting, then their
        // amount column is locked or opened.
        m->ResetTermen();
        ShowHideByPrevizionare();
    }
    else if (n == "CURS")
    {
        if (K == 2)
            m->UpdateNewCurs();
    }
    else if (n == "DISCTER" || n == "DISCVOL" || n == "DISCCANT" || n == "PENALIZARI" || n == "DISCPROV")
    {
        // On a correction these fields hold a percentage that is kept positive: typing -5 stores
        // 5. The write comes back here once and stops, because the value is no longer negative. A
        // null stays null.
        if (K == 1 && !Field->IsNull() && Field->AsFloat() < 0)
            Field->SetAsFloat(-Field->AsFloat());
    }
}

// ---- the page lines' changes

void TFrmNoteCredit::DSNoteCreditVDataChange(TObject *, TField *Field)
{
    // Keeps amount and percentage of a volume line in step. With ValLei 200, an amount of 30 sets
    // the percentage to 15, and a percentage of 15 sets the amount to 30. A change of quantity
    // touches neither and only refreshes the centralisation.
    TNoteCreditDB *m = Modul();
    if (!Field || m->SkipChanges)
        return;
    TDataSet *d = m->NoteCreditV;
    const String n = UpperCase(Field->FieldName());
    if (n != "VALOARE" && n != "CANT" && n != "PROCDISC")
        return;
    // The user's edit is posted before the row is opened again for the paired value.
    Posteaza(d);
    if (n != "CANT")
    {
        // Without the flag, writing the percentage would come back as a PROCDISC change and
        // recompute the amount from a rounded figure: 25 on 300 gives 8.33, which would turn 25
        // into 24.99.
        m->SkipChanges = true;
        try
        {
            const double lei = Val(d, "ValLei");
            Deschis(d);
            // A line with ValLei 0 gets 0 percent instead of a division by zero.
            if (n == "VALOARE")
                d->FieldByName("ProcDisc")->SetAsFloat(lei != 0 ? QlvRound(Val(d, "Valoare") / lei * 100, 2) : 0.0);
            else
                d->FieldByName("Valoare")->SetAsFloat(QlvRound(lei * Val(d, "ProcDisc") / 100, 7));
            d->Post();
        }
        catch (...)
        {
            m->SkipChanges = false;
            throw;
        }
        m->SkipChanges = false;
    }
    UpdateCentralizare(2, d);
}

// Does for quantity lines what the volume handler does, but guards itself with InStergere and
// doesn't round the results. The same flag also silences it while it is set elsewhere in the
// module.
void TFrmNoteCredit::DSNoteCreditCDataChange(TObject *, TField *Field)
{
    TNoteCreditDB *m = Modul();
    if (!Field || m->InStergere)
        return;
    TDataSet *d = m->NoteCreditC;
    const String n = UpperCase(Field->FieldName());
    if (n != "VALOARE" && n != "CANT" && n != "PROCDISC")
        return;
    m->InStergere = true;
    try
    {
        Posteaza(d);
        const double lei = Val(d, "ValLei");
        if (n == "VALOARE")
        {
            Deschis(d);
            d->FieldByName("ProcDisc")->SetAsFloat(lei != 0 ? Val(d, "Valoare") / lei * 100 : 0.0);
            d->Post();
        }
        else if (n == "PROCDISC")
        {
            Deschis(d);
            d->FieldByName("Valoare")->SetAsFloat(lei != 0 ? lei * Val(d, "ProcDisc") / 100 : 0.0);
            d->Post();
        }
        // Runs while the guard is still set, so changes made during the refresh don't start this
        // handler again.
        UpdateCentralizare(3, d);
    }
    catch (...)
    {
        m->InStergere = false;
        throw;
    }
    m->InStergere = false;
}

void TFrmNoteCredit::DSNoteCreditTDataChange(TObject *, TField *Field)
{
    // Term lines have no percentage to keep in step, so a changed amount only refreshes the
    // centralisation.
    if (Field && UpperCase(Field->FieldName()) == "VALOARE")
        UpdateCentralizare(1, Modul()->NoteCreditT);
}

void TFrmNoteCredit::DSNoteCreditPDataChange(TObject *, TField *Field)
{
    TNoteCreditDB *m = Modul();
    // InStergere keeps the penalties from being centralised again while that flag is up.
    if (!Field || UpperCase(Field->FieldName()) != "VALOARE" || m->InStergere)
        return;
    Posteaza(m->NoteCreditP);
    UpdateCentralizare(5, m->NoteCreditP);
}

// ---- header lookups

void TFrmNoteCredit::BContractComeback(TObject *)
{
    // The chosen contract is read from the lookup's own data set; if the lookup has no source, no
    // open data set or no row, the header stays unchanged.
    TDataSource *s = BContract->LookupSource();
    if (TDataSet *d = s ? s->DataSet() : nullptr; d && d->Active() && !d->IsEmpty())
        ContractAles(d);
}

// Carries a chosen contract into the header: currency, volume basis and the by-article flag. The
// lines are emptied first, as they were gathered under the former contract.
void TFrmNoteCredit::ContractAles(TDataSet *Contract)
{
    ShowHideByContract();
    ResetDate();
    const int64_t moneda = Cod(Contract, "Moneda"), tinta = Cod(Contract, "TipTargetV");
    bMoneda->SetKeyValue(moneda);
    if (TField *f = Contract->FindField("Den_Moneda"))
        bMoneda->SetText(f->AsString());
    Scrie("CODMONEDA", Variant(moneda));
    // Write this before BAZAVOLUM. The change comes back through BaseDSDataChange, which sets the
    // basis to flag + 3. With TipTargetV 2 the flag becomes 1 and the basis 4, and the lines below
    // then set the contract's own 2.
    Scrie("VOLUMPEARTICOLE", Variant(int64_t(tinta == 2 ? 1 : 0)));
    if (HI("CODCONTRACT") != 0)
        Scrie("BAZAVOLUM", Variant(tinta));
    else
        Scrie("BAZAVOLUM", Variant(HI("VOLUMPEARTICOLE") + 3));
    const bool fara = HI("CODCONTRACT") == 0;
    bMoneda->SetEnabled(fara);
    btAddCadou->SetVisible(fara);
    PVolumPeArt->SetVisible(fara);
}

void TFrmNoteCredit::BBancaClick(TObject *)
{
    TDataSet *h = Modul()->NoteCredit;
    const int64_t banca = Constanta ? Constanta("BancaCursPUV") : 0;
    TField *stop = h->FindField("DATASTOP");
    // Without a configured bank or an end date there is no rate to look up, and CURS is left
    // alone.
    if (banca == 0 || !stop || stop->IsNull())
        return;
    // The rate is looked up for the period's end date, not the note's date. A result of 0 means no
    // rate was found, and the one already in the note is kept.
    const double curs = CursBanca ? CursBanca(int32_t(HI("CODMONEDA")), int32_t(banca), stop->AsString()) : 0;
    if (curs != 0)
        Scrie("CURS", Variant(curs));
}
