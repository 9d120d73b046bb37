// The sales window's header: the client with its fiscal code, location, contact, agent and delegate, the checks of
// a client change and what follows it, and the reactions to every header field that other state hangs on.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/CarneteDoc.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/obligations/Scadente.h"
#include "documents/outputs/IesiriCols.h"

#include "accounting/treasury/CSitDatorii.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/QlvAccel.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "production/data/NProdCompDB.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/DelegatiFrm.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NPersDB.h"
#include "nomenclatures/PersContactFrm.h"
#include "pricing/DiscUnit.h"
#include "session/ConstGlobals.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsProc.h"
#include "tools/QlvToolsStari.h"
#include "tools/SelectArtObj.h"
#include "tools/Validatori.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

using namespace iesirifrm;
using intrarifrm::Edit;
using intrarifrm::Post;
using intrarifrm::TGarda;
using qlvtools::OpenSql;

namespace
{
// Writes the text only when the dataset has the field, so the same caller works with tables that
// lack it, and a missing field is skipped without a message. The dataset must already be in edit
// or insert state.
void ScrieText(TDataSet *d, const char *Camp, const String &Valoare)
{
    if (TField *f = d->FindField(Camp))
        f->SetAsString(Valoare);
}
// Integer counterpart of ScrieText, with the same rule: a missing field is skipped silently, so a
// mistyped field name shows no error either.
void ScrieIntreg(TDataSet *d, const char *Camp, int64_t Valoare)
{
    if (TField *f = d->FindField(Camp))
        f->SetAsLargeInt(Valoare);
}
// Closes and reopens the view behind a connection so that it runs again with the partner variables
// set just before the call. A null connection or one without a dataset is ignored, which lets
// callers use it before the views are attached.
void Redeschide(TQlvDBDataConnection *dc)
{
    if (TDataSet *d = dc ? dc->DataSet() : nullptr)
    {
        d->Close();
        d->Open();
    }
}
// A code of a partner-scoped view kept only while the reopened view still holds it.
void PastreazaDacaExista(TDataSet *h, const char *Camp, TDataSet *View, const char *Cheie)
{
    // Code 0 means nothing was chosen. A view that is closed or lacks the key cannot prove the
    // code wrong, so the header keeps its value in those cases. When the code is found, Locate
    // also leaves the view on that row.
    const int64_t cod = Intreg(h, Camp);
    if (cod == 0 || !View || !View->Active() || !View->FindField(Cheie))
        return;
    if (!View->Locate(Cheie, Variant(cod), {}))
    {
        Edit(h);
        ScrieIntreg(h, Camp, 0);
    }
}
// Returns the first column of the first row. No row and a NULL both give 0, so a caller cannot
// tell a missing record from a stored zero.
int64_t Numar(const String &Sql)
{
    auto q = OpenSql(Sql);
    return q->IsEmpty() || q->Fields(0)->IsNull() ? 0 : q->Fields(0)->AsLargeInt();
}
// Same reading as Numar, but for amounts: no row or a NULL gives 0.0.
double Suma(const String &Sql)
{
    auto q = OpenSql(Sql);
    return q->IsEmpty() || q->Fields(0)->IsNull() ? 0.0 : q->Fields(0)->AsFloat();
}
} // namespace

// ---- controls and connections ----

void TFrmIesiri::CreeazaAntet()
{
    // The connections are created empty and without automatic connection. DCPartConnect,
    // DCPersConnect and BDelegatClick attach their datasets on first need, so code that uses them
    // earlier has to test DataSet() for null.
    for (auto [dc, nume] : {std::pair{&DCPart, "DCPart"}, std::pair{&DSCodFiscal, "DSCodFiscal"},
                            std::pair{&DsLocatii, "DsLocatii"}, std::pair{&DSPersC, "DSPersC"},
                            std::pair{&DCPers, "DCPers"}, std::pair{&DCDelegati, "DCDelegati"}})
    {
        *dc = new TQlvDBDataConnection(this);
        (*dc)->SetName(nume);
        (*dc)->AutoConnect = false;
    }
    BSediu = Selector(this, PPart, "BSediu", "Sediul", "CodLocatie", 206, 30, 114);
    // When the location selector returns, the current row of the locations view is what
    // AfterLocatieChoosen works from. DoAfterPartSelectat calls the same method itself when the
    // client has a single location and no selector opens.
    BSediu->OnComeback = [this](TObject *) { AfterLocatieChoosen(DsLocatii->DataSet()); };
    BContact = Selector(this, PTopDoc1, "BContact", "Contact", "CodPersC", 4, 148, 200);
    BDelegat = intrarifrm::Buton(this, PTopDoc1, "BDelegat", "Delegat", 208, 148, 60);
    BDelegat->OnClick = [this](TObject *s) { BDelegatClick(s); };
    BSold = intrarifrm::Buton(this, PPart, "BSold", "Sold ", 270, 30, 50);
    BSold->OnClick = [this](TObject *s) { BSoldClick(s); };
    // BPartClick runs before the client selector and records the old client; BPartComeback runs
    // after it and compares against that value. The two must stay paired, or the change of client
    // is judged against a stale code.
    BPart->OnClick = [this](TObject *s) { BPartClick(s); };
    BPart->OnComeback = [this](TObject *s) { BPartComeback(s); };
    BAgent->OnClick = [this](TObject *s) { BAgentClick(s); };
    PRestPlata = intrarifrm::Panou(this, PIncasari, "PRestPlata", String(), 210, 4, 160, 24);
    BPlataCasa = intrarifrm::Buton(this, PIncasari, "BPlataCasa", "Incasare numerar din cassa", 4, 32, 160);
    BPlataCEC = intrarifrm::Buton(this, PIncasari, "BPlataCEC", " Efecte comerciale", 168, 32, 120);
    BPlataPers = intrarifrm::Buton(this, PIncasari, "BPlataPers", "Incasare in avans decontare", 292, 32, 160);
    BPlataCompens = intrarifrm::Buton(this, PIncasari, "BPlataCompens", "Incasare prin compensare", 456, 32, 160);
    // The four payment buttons share one handler, which receives the clicked button as its
    // argument.
    for (TQlvGlassButton *b : {BPlataCasa, BPlataCEC, BPlataPers, BPlataCompens})
        b->OnClick = [this](TObject *s) { BPlataCasaClick(s); };
    LeagaSelectoareAntet();
    CreeazaGrdBank();
    // The menu item gets this handler only while it has none, so one assigned earlier is kept.
    if (TMenuItem *i = Meniu("PastrareArtCustodie"); i && !i->OnClick)
        i->OnClick = [this](TObject *s) { PastrareArtCustodieClick(s); };
    // From this point field changes and state changes of the header reach BaseDSDataChange and
    // BaseDSStateChange. The controls those handlers touch, such as BSediu and BCursSuplim, have
    // to be in place before data is edited.
    MainSource()->SetOnDataChange([this](TObject *s, TField *f) { BaseDSDataChange(s, f); });
    MainSource()->SetOnStateChange([this](TObject *s) { BaseDSStateChange(s); });
    Nav->BeforeOperation = [this](TComponent *o, TQlvDBNavigatorOperation op) { NavBeforeOperation(o, op); };
    Nav->AfterOperation = [this](TComponent *o, TQlvDBNavigatorOperation op) { NavAfterOperation(o, op); };
}

// Attaches the client, location, fiscal code and contact views once, then builds a new client
// validator on each call. DoAfterPartSelectat and SchimbareLocatie call it when they find the
// locations view not attached yet.
void TFrmIesiri::DCPartConnect(TObject *)
{
    if (!DCPart->DataSet())
    {
        TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Qlv32_MainSQLConnection);
        DBPart->ViewMic->SetEditClass(FindEditFormClass("TFrmPart"));
        // The view is identified by the low 30 bits of the form's address, which gives a
        // non-negative number that fits a 32-bit integer. The same expression is used for every
        // view here, so one window asks for its views under one number.
        DCPart->SetDataSet(DBPart->ViewMic->GetView(intptr_t(this) & 0x3FFFFFFF));
        TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Qlv32_MainSQLConnection);
        DsLocatii->SetDataSet(DBPart->ViewMicLocatiiPart->GetView(intptr_t(this) & 0x3FFFFFFF));
        TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Qlv32_MainSQLConnection);
        DSCodFiscal->SetDataSet(DBPart->ViewMicCodFisc->GetView(intptr_t(this) & 0x3FFFFFFF));
        TQlvDBModule::AllocModule(DBPersContact, &TDBPersContact::Make, Qlv32_MainSQLConnection);
        DSPersC->SetDataSet(DBPersContact->ViewMicContactPart->GetView(intptr_t(this) & 0x3FFFFFFF));
    }
    // Document type 23 gets the views but no validator from this method, which is why other
    // methods test ValidarePart before using it.
    if (TipDoc() == 23)
        return;
    // The old validator is deleted before its replacement is made, so the form owns one at a time
    // and the expiry setting is read again from the constants.
    delete ValidarePart;
    ValidarePart = new TValidarePartener(DCPart->DataSet());
    ValidarePart->ValidareExpirare = Constanta("ValidareExpirare") == 1;
    ValidarePart->CanChooseBlocked = false;
    ValidarePart->ValidareSuplimentara = [this](TDataSet *d, bool &CanSelect)
    { ValidareSelectiePartener(d, CanSelect); };
    ValidarePart->AfterPartSelected = [this](TDataSet *d)
    {
        // A row with code 0 stands for no client, so none of the client's terms are copied into
        // the header for it.
        if (d->Fields(0)->AsLargeInt() > 0)
            AfterPartenerSelectat(d);
    };
}

// ---- the client ----

void TFrmIesiri::BPartClick(TObject *)
{
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable;
    // OldPart is the client before the selector opens. ValidareSelectiePartener, BPartComeback and
    // the price reset all measure the change against it, so it has to be taken here, ahead of the
    // early returns below.
    OldPart = h->Fields(fIESIRI_Partener)->AsLargeInt();
    if (TipDoc() != 19 || m->IesTable->NetState() != dsNetEdit)
        return;
    // The receipt check concerns a document of type 19 being edited that has Rivuvi 1 or invoice
    // type 7, and applies when LockPartFact is 2. Other documents go straight to the selector.
    if (h->Fields(fIESIRI_Rivuvi)->AsLargeInt() != 1 && h->Fields(fIESIRI_Tipfactura)->AsLargeInt() != 7)
        return;
    if (Constanta("LockPartFact") != 2)
        return;
    if (Numar("SELECT  COUNT(*) FROM <OWNER>.EMULARE WHERE CODIES = " +
              IntToStr(h->Fields(fIESIRI_Codies)->AsLargeInt())) != 0)
    {
        MultiLangMsgDlg("S-a emis bon la casa de marcat pentru aceasta factura.##Modificarea clientului nu este "
                        "permisa.",
                        String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
        // Abort raises a silent exception, so the click ends here and the selector does not go on
        // to change the client.
        Abort();
    }
}

// Decides whether the highlighted partner may become the client. The checks run in order and the
// first refusal explains itself, clears CanSelect and returns, so one message appears at a time;
// the question about orders comes last, once nothing else forbids the choice.
void TFrmIesiri::ValidareSelectiePartener(TDataSet *DataSet, bool &CanSelect)
{
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable;
    const int32_t t = TipDoc();
    const int64_t cand = DataSet->Fields(0)->AsLargeInt(), cod = h->Fields(fIESIRI_Codies)->AsLargeInt();
    CanSelect = true;
    // Matters for a saved document whose client really changes. Types 19 and 21 are held by
    // settled obligations, type 20 by an invoice already made from the delivery note; picking the
    // same client again passes.
    if (cand != h->Fields(fIESIRI_Partener)->AsLargeInt() && cod > 0)
    {
        const bool implicat = (In(t, {19, 21}) && DocCuObligatiiStinse(t, cod, String(), nullptr, false)) ||
                              (t == 20 && AmFacturaLaAvizIesire(cod));
        if (implicat)
        {
            Eroare("Document implicat in alte tranzactii.## Nu poti schimba partenerul");
            CanSelect = false;
            return;
        }
    }
    if (Constanta("IesiriPF") != 1 && Intreg(DataSet, "PersoanaFizica") == 1)
    {
        Eroare("Acest partener figureaza ca \"BLOCAT\" !");
        CanSelect = false;
        return;
    }
    if (!m->SoldPeSediu && In(t, {19, 20, 21}) && Constanta("PartNeedsCredit") == 1)
    {
        // Year and month are joined into one number so that periods compare across years. Working
        // month March 2024 gives 2024 * 12 + 3 = 24291; a record starting November 2023 gives
        // 24287 and qualifies, and the descending order puts the latest qualifying one first.
        const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
        // the partner's monthly record in force in the working month
        auto c = OpenSql("SELECT CREDITCLIENT FROM <OWNER>.NPART1 WHERE CODPART = " + IntToStr(cand) +
                         " AND ANSTART * 12 + LUNASTART <= " + IntToStr(lucru.An * 12 + lucru.Luna) +
                         " ORDER BY ANSTART DESC, LUNASTART DESC");
        // Credit counts as not filled in only when the record exists and holds exactly 0. No
        // record or a NULL credit lets the client through.
        if (!c->IsEmpty() && !c->Fields(0)->IsNull() && c->Fields(0)->AsFloat() == 0)
        {
            // Counts the client's other documents that are operated and not cancelled. The current
            // document is left out so that editing it does not count against itself.
            const int64_t nr = Numar("SELECT COUNT(*) AS NR FROM <OWNER>.IESIRI WHERE OPERAT = 1 AND ANULAT = 0 "
                                     "AND PARTENER = " +
                                     IntToStr(cand) + " AND CODIES <> " + IntToStr(cod));
            // The limit is the number of documents allowed without credit: with FactFaraCredit at
            // 3, two earlier documents pass and a third one already there refuses the choice.
            if (nr >= Constanta("FactFaraCredit"))
            {
                Info("``Nu ai introdus creditul acordat la vanzare pentru acest client");
                CanSelect = false;
                return;
            }
        }
    }
    // Goods taken from orders belong to the previous client, so the operator must confirm the
    // change. An answer other than Yes refuses the client and sets SkipSelectieComenzi, which
    // keeps BPartComeback from offering orders; that method clears the flag when it ends.
    if (In(t, {19, 20}) && cand != OldPart && m->IesLink->Active() && !m->IesLink->IsEmpty())
        if (MultiLangMsgDlg("``Ai preluat deja articole de pe comenzi.##Vrei totusi sa modifici clientul ?", String(),
                            mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) != mrYes)
        {
            CanSelect = false;
            SkipSelectieComenzi = true;
        }
}

// Copies the chosen partner's commercial terms into the header and the form. It is called by the
// validator, at a moment when the header's client field may still hold the previous code, so the
// new code is taken from the partner's row.
void TFrmIesiri::AfterPartenerSelectat(TDataSet *DataSet)
{
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable;
    const int64_t part = DataSet->Fields(0)->AsLargeInt();
    // These three values live in the form for the current document. The two discount values are
    // also written to the header, and AfterMasterTableRecordChanged reads them back from there
    // when a document is loaded.
    DiscountPart = Nr(DataSet, "Discount");
    ColDiscPart = Intreg(DataSet, "ColDiscount");
    PartIesCuComanda = Intreg(DataSet, "IesCuComanda");
    CheckFaraAlegere();
    Edit(h);
    h->Fields(fIESIRI_Codfiscal)->SetAsLargeInt(Intreg(DataSet, "Cod_CodFiscal"));
    ScrieNr(h, "DiscountPart", DiscountPart);
    ScrieNr(h, "ColDiscPart", double(ColDiscPart));
    ScrieNr(h, "MajorariClient", Nr(DataSet, "Majorari"));
    ScrieNr(h, "ScadentaV", Nr(DataSet, "ScadentaV"));
    Urma("-----Test InitCodFiscal ");
    // The partner variable is set first, then the view is reopened, then the code is checked
    // against it. In another order the check would run on the previous client's fiscal codes.
    SetPartenerCurent_CF(part);
    Redeschide(DSCodFiscal);
    PastreazaDacaExista(h, "CodFiscal", DSCodFiscal->DataSet(), "Cod_CodFiscal");
    SetPartenerCurent_Locatii(part);
    Redeschide(DsLocatii);
    // The currency is taken from the partner only while the header still has a different client.
    // Choosing the same client again therefore leaves a currency set by hand on the document.
    if (h->Fields(fIESIRI_Partener)->AsLargeInt() != part)
        h->Fields(fIESIRI_Moneda)->SetAsLargeInt(Intreg(DataSet, "CodMoneda"));
    TDataSet *io = m->IoPartDoc;
    if (io && io->Active())
    {
        Edit(io);
        // Field 0 is the client's code and is written explicitly; the loop starts at 1 so as not
        // to overwrite it. The other fields are matched by name with the validator's settings row,
        // and those without a match keep their value.
        io->Fields(0)->SetAsLargeInt(part);
        TDataSet *cfg = ValidarePart ? ValidarePart->DecrContPart.get() : nullptr;
        if (cfg && cfg->Active())
            for (int i = 1; i < io->FieldCount(); ++i)
                if (TField *f = cfg->FindField(io->Fields(i)->FieldName()))
                    io->Fields(i)->SetValue(f->Value());
        io->Post();
    }
    Urma("-----ValidarePart;");
    // The advance notice is shown for settings 1 and 3. It informs and does not refuse the client.
    const int64_t avans = Constanta("ExistaAvansClient");
    if ((avans == 1 || avans == 3) && ExistaAvansClient(int32_t(part)))
        Info("Clientul are avansuri platite");
    Urma("-----CheckExistaAvansClient;");
    if (Constanta("ExistaObsPart") == 1)
    {
        auto q = OpenSql("SELECT OBS FROM <OWNER>.NPART WHERE CODPART = " + IntToStr(part));
        if (!q->IsEmpty() && !Trim(q->Fields(0)->AsString()).isEmpty())
            Info(q->Fields(0)->AsString());
    }
    Urma("-----ExistaObsPart;");
}

// Tells whether the prices on the lines depend on the client that is being replaced. Setting
// ResetPretVanzare to 2 turns the reset off, and a document without lines has nothing to reset.
bool TFrmIesiri::NecesitaResetPreturi(int64_t PartVechi, int64_t PartNou)
{
    TDataSet *l = Linii();
    if (Constanta("ResetPretVanzare") == 2 || !l->Active() || l->IsEmpty())
        return false;
    auto categ = [](int64_t p)
    { return Numar("SELECT COALESCE(CODCATEGPRET, 0) FROM <OWNER>.NPART WHERE CODPART = " + IntToStr(p)); };
    // A partner without a price category counts as 0. Categories 0 and 3 differ and ask for a
    // reset; 3 and 3, or 0 and 0, go on to the test of the lines.
    const int64_t a = categ(PartVechi), b = categ(PartNou);
    if (a + b >= 1 && a != b)
        return true;
    bool surse = false;
    // Even with the same price category, a line priced from an offer or a contract was priced
    // under terms of the old client, so one such line is enough to ask for the reset.
    PeClona(l, "(CODOFERTA1 <> NULL AND CODOFERTA1 > 0)OR(CODCONTRACT1 <> NULL AND CODCONTRACT1 > 0)",
            [&](TDataSet *) { surse = true; });
    return surse;
}

// Carries out what a change of client entails, in a fixed order: refusal, clearing of the
// transport data, the new client's data and credit, order links, prices, then the offer of orders.
// Most steps run only if the client differs from OldPart; the offer of orders and the rate
// controls follow every return.
void TFrmIesiri::BPartComeback(TObject *)
{
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable, *l = m->Iesiri1;
    const int32_t t = TipDoc();
    const int64_t part = h->Fields(fIESIRI_Partener)->AsLargeInt(), cod = h->Fields(fIESIRI_Codies)->AsLargeInt();
    const bool schimbat = OldPart != part;
    // The destructor clears SkipSelectieComenzi on every way out, including the Abort below. Left
    // set, it would suppress the choice of orders at the next selection too.
    struct Curata
    {
        bool &F;
        ~Curata() { F = false; }
    } curata{SkipSelectieComenzi};
    // 1
    if (schimbat && cod > 0 && In(t, {19, 21}) && DocCuObligatiiStinse(t, cod, String(), nullptr, false))
    {
        Edit(h);
        h->Fields(fIESIRI_Partener)->SetAsLargeInt(OldPart);
        Abort();
    }
    // 2
    if (In(t, {19, 20, 21, 26}) && OldPart != 0 && schimbat)
    {
        Edit(h);
        h->Fields(fIESIRI_Delegat)->SetAsLargeInt(0);
        h->Fields(fIESIRI_Mijltransp)->SetAsString(String());
        h->Fields(fIESIRI_Nrtransp)->SetAsString(String());
    }
    // 3
    TDataSet *p = DCPart ? DCPart->DataSet() : nullptr;
    // DoAfterPartSelectat reads the fiscal code from the partner view's current row, so it may run
    // only when that row is the client now on the header.
    const bool laClient = p && p->Active() && !p->IsEmpty() && p->Fields(0)->AsLargeInt() == part;
    if (schimbat && (t == 14 || In(t, {19, 20, 21, 26})) && laClient)
        DoAfterPartSelectat(p);
    // The credit check is skipped here when balances are kept per location. It needs a document
    // date, so the operator is asked for one first if the field is empty.
    if (In(t, {19, 20, 21, 26}) && !m->SoldPeSediu && part != 0 && schimbat)
    {
        if (h->Fields(fIESIRI_Datadoc)->IsNull())
            AskForData(RData, "Data", nullptr);
        int64_t deblocare = 0;
        ValidareCreditClient(false, h, deblocare, h->Fields(fIESIRI_Curs)->AsFloat(), m->ValoareInitiala,
                                h->Fields(fIESIRI_Valdoc)->AsFloat(), h->Fields(fIESIRI_Tvadoc)->AsFloat(), true,
                                false, int32_t(Constanta("LimitaCredCMD")), 0, 0, {});
    }
    // 4
    Post(l);
    // 5-7
    if (schimbat && m->IesLink->Active() && !m->IesLink->IsEmpty())
    {
        // Type 26 drops its lines altogether, through the same deletion as the button. Types 19
        // and 20 keep their lines and lose just the links to orders and the deliveries made from
        // them.
        if (t == 26)
            intrarifrm::StergeToateLiniile(l, [this] { BDelArtClick(BDelArt); });
        else if (In(t, {19, 20}))
        {
            TDataSet *k = m->IesLink;
            // Removes the filters of the three tables when the block ends, even through an
            // exception. Otherwise they would keep showing only the rows of the last line visited.
            struct Scoate
            {
                TDataSet *A, *B, *C;
                ~Scoate()
                {
                    for (TDataSet *d : {A, B, C})
                        d->SetFiltered(false);
                }
            } scoate{k, m->LivrTot, m->Livr1};
            for (l->First(); !l->Eof(); l->Next())
            {
                const String c1 = IntToStr(l->Fields(fIESIRI1_Codies1)->AsLargeInt());
                k->SetFilter("CodIes1 = " + c1);
                k->SetFiltered(true);
                // Noted before the deletion, since afterwards the filtered link table is empty in
                // either case. Deliveries are then deleted only for lines that had come from an
                // order.
                const bool existau = !k->IsEmpty();
                while (!k->IsEmpty())
                    k->Delete();
                Edit(l);
                l->Fields(fIESIRI1_Nrdoclink)->SetAsString(String());
                ScrieNr(l, "ZileCmd", 0);
                Post(l);
                if (existau)
                {
                    // The two delivery tables point to the line through different fields,
                    // CodIesInt1 and CodIes1, so each is filtered with its own name before its
                    // rows are deleted.
                    for (auto [d, filtru] : {std::pair{m->LivrTot, "CodIesInt1 = "}, std::pair{m->Livr1, "CodIes1 = "}})
                    {
                        d->SetFilter(filtru + c1);
                        d->SetFiltered(true);
                        while (!d->IsEmpty())
                            d->Delete();
                    }
                }
            }
        }
    }
    // Lines taken from advance orders go first, then the rows that tie the document to those
    // orders.
    if (schimbat && m->CmdAvans && m->CmdAvans->Active() && !m->CmdAvans->IsEmpty())
    {
        intrarifrm::StergeToateLiniile(l, [this] { BDelArtClick(BDelArt); });
        while (!m->CmdAvans->IsEmpty())
            m->CmdAvans->Delete();
    }
    // 8
    if (OldPart != 0 && schimbat && NecesitaResetPreturi(OldPart, part))
    {
        Info("``Preturile de pe document vor fi resetate deoarece corespund clientului selectat anterior");
        // the prices go to 0 as they stand, without the price and discount reactions
        TGarda g1(flgSkipModiPret), g2(flgSkipModiProcDisc);
        for (l->First(); !l->Eof(); l->Next())
        {
            Edit(l);
            l->Fields(fIESIRI1_Addim)->SetAsFloat(0);
            l->Fields(fIESIRI1_Procdisc)->SetAsFloat(0);
            l->Fields(fIESIRI1_Pu)->SetAsFloat(0);
            Post(l);
        }
    }
    // 9
    if (!SkipSelectieComenzi)
    {
        Urma("-----DoSelectAvizCmd");
        SelecteazaAvizeComenzi();
    }
    // 10
    const bool valuta = h->Fields(fIESIRI_Moneda)->AsLargeInt() != 0;
    BCursSuplim->SetEnabled(valuta);
    if (RCurs)
        RCurs->SetEnabled(valuta);
    // 11
    if (schimbat && t == 19 && Constanta("AlertaNCNefacturate") == 1 && part != 0)
    {
        const String cp = IntToStr(part);
        const double fact = Suma(" SELECT ROUND(COALESCE(sum(ncf.valdoc),0),7) \r\n"
                                 " FROM <OWNER>.NOTECREDIT NC \r\n"
                                 " INNER JOIN <OWNER>.NOTECREDITFACT NCF ON NCF.CODNCREDIT = NC.CODNCREDIT \r\n"
                                 " WHERE NC.CODPART = " +
                                 cp);
        const double linii = Suma(" SELECT ROUND(COALESCE(sum(nc1.valoare),0),7) \r\n"
                                  " FROM <OWNER>.NOTECREDIT NC \r\n"
                                  " INNER JOIN <OWNER>.NOTECREDIT1 NC1 ON NC1.CODNCREDIT = NC.CODNCREDIT \r\n"
                                  " WHERE NC.CODPART = " +
                                  cp);
        // Compares what was invoiced from the client's credit notes with the total of their lines.
        // Invoiced 60 against lines of 100 gives -40 and a warning; equal sums, or no notes at
        // all, give 0 and stay quiet. Rounding to 7 decimals removes floating-point residue.
        if (QlvRound(fact - linii, 7) != 0)
            MultiLangMsgDlg("Clientul are note de credit facturate partial !", String(), mtWarning, taCenter, {mbOK},
                            mbOK, 0);
    }
}

// Refreshes every list scoped to the client and drops from the header the codes the new lists no
// longer contain. Each group follows the same order: set the variable, reopen the view, check the
// code. The delegate, the location and the transformation rate come after, once the lists are
// current.
void TFrmIesiri::DoAfterPartSelectat(TDataSet *DataSet)
{
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable;
    const int64_t part = h->Fields(fIESIRI_Partener)->AsLargeInt();
    if (!DsLocatii->DataSet())
        DCPartConnect(this);
    Edit(h);
    h->Fields(fIESIRI_Codfiscal)->SetAsLargeInt(Intreg(DataSet, "Cod_CodFiscal"));
    SetPartenerCurent_CF(part);
    Redeschide(DSCodFiscal);
    PastreazaDacaExista(h, "CodFiscal", DSCodFiscal->DataSet(), "Cod_CodFiscal");
    SetPartenerCurent_Locatii(part);
    Redeschide(DsLocatii);
    PastreazaDacaExista(h, "CodLocatie", DsLocatii->DataSet(), "CodAgenda");
    SetPartenerCurent(part);
    if (DBPersContact)
        DBPersContact->SetIntVar(TDBPersContact::VarPartener, part);
    Redeschide(DSPersC);
    PastreazaDacaExista(h, "CodPersC", DSPersC->DataSet(), "CodPersC");
    // the single delegate
    if (Constanta("IesDelUnic") == 1 && Constanta("TipDelegat") != 3)
    {
        const String sql = Constanta("TipDelegat") == 2
                               ? "SELECT * FROM <OWNER>.NPARTTR WHERE CodPart = " + IntToStr(part)
                               : "SELECT LNK.CODPARTTR,LNK.CODPARTTRLNK,LNK.CODPART,LNK.SEDII,TR.CODAUTO,TR.CODPERS,"
                                 "TR.DELEGAT,TR.MIJLTRANSP,TR.NRTRANSP\r\n"
                                 "FROM <OWNER>.NPARTTR_LNK LNK, <OWNER>.NPARTTR TR\r\n"
                                 "WHERE LNK.CODPART = " +
                                     IntToStr(part) + " AND LNK.CODPARTTR = TR.CODPARTTR";
        auto q = OpenSql(sql);
        // Exactly one delegate is filled in without asking. The header's code is taken from column
        // 0, so the order of columns in the query matters: in the joined query that column is
        // CODPARTTR.
        if (q->RecordCount() == 1)
        {
            h->Fields(fIESIRI_Delegat)->SetAsLargeInt(q->Fields(0)->AsLargeInt());
            ScrieIntreg(h, "CodPers", Intreg(q.get(), "CodPers"));
            h->Fields(fIESIRI_Numedelegat)->SetAsString(iesirifrm::Text(q.get(), "Delegat"));
            h->Fields(fIESIRI_Mijltransp)->SetAsString(iesirifrm::Text(q.get(), "MijlTransp"));
            h->Fields(fIESIRI_Nrtransp)->SetAsString(iesirifrm::Text(q.get(), "NrTransp"));
            h->Fields(fIESIRI_Codauto)->SetAsLargeInt(Intreg(q.get(), "CodAuto"));
        }
        else if (!h->Fields(fIESIRI_Numedelegat)->AsString().isEmpty())
        {
            h->Fields(fIESIRI_Delegat)->SetAsLargeInt(0);
            ScrieIntreg(h, "CodPers", 0);
            for (int c : {fIESIRI_Numedelegat, fIESIRI_Mijltransp, fIESIRI_Nrtransp})
                h->Fields(c)->SetAsString(String());
            h->Fields(fIESIRI_Codauto)->SetAsLargeInt(0);
        }
    }
    // the location
    TDataSet *loc = DsLocatii->DataSet();
    // Runs when PastreazaDacaExista has left no location, or none was set. A single location is
    // taken directly and followed up by hand, as no selector returns for it; with several, the
    // selector opens and its return does the same work.
    if (loc && loc->Active() && !loc->IsEmpty() && h->Fields(fIESIRI_Codlocatie)->AsLargeInt() == 0)
    {
        if (loc->RecordCount() == 1)
        {
            loc->First();
            h->Fields(fIESIRI_Codlocatie)->SetAsLargeInt(Intreg(loc, "CodAgenda"));
            AfterLocatieChoosen(loc);
        }
        else
            BSediu->Click();
    }
    SetCursTransformare();
}

// Applies what depends on the chosen location: contact, delegate type, country, community status
// and agent. While flgFromAvizCmd is set it changes nothing.
void TFrmIesiri::AfterLocatieChoosen(TDataSet *Locatie)
{
    if (flgFromAvizCmd || !Locatie)
        return;
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable;
    Edit(h);
    TDataSet *pc = DSPersC ? DSPersC->DataSet() : nullptr;
    // The contact is filled in only if none is set and the client has exactly one, so a choice
    // made by the operator is kept.
    if (pc && pc->Active() && !pc->IsEmpty() && Intreg(h, "CodPersC") == 0 && pc->RecordCount() == 1)
    {
        pc->First();
        ScrieIntreg(h, "CodPersC", Intreg(pc, "CodPersC"));
    }
    // The general constants come first and the location may override them. TranspClient 1 or 2
    // fixes that delegate type and stops the question; 3 keeps the general type but asks; another
    // value leaves both constants in force.
    m->TipDelegat = int32_t(Constanta("TipDelegat"));
    m->CereTipDelegat = Constanta("CereTipDelegat") == 1;
    const int64_t transp = Intreg(Locatie, "TranspClient");
    if (transp == 1 || transp == 2)
    {
        m->TipDelegat = int32_t(transp);
        m->CereTipDelegat = false;
    }
    else if (transp == 3)
        m->CereTipDelegat = true;
    ScrieText(h, "SimbAutoTara", iesirifrm::Text(Locatie, "TARA"));
    ScrieIntreg(h, "PartComunitar", Intreg(Locatie, "UE"));
    const int64_t agent = Intreg(Locatie, "CodAgent");
    const int64_t actual = h->Fields(fIESIRI_Agent)->AsLargeInt();
    // An empty agent takes the location's. A different agent is replaced outright for an operator
    // without the AGENTIESIRI right, while one who has it is asked first. A location without an
    // agent leaves the one on the header.
    if (actual == 0)
        h->Fields(fIESIRI_Agent)->SetAsLargeInt(agent);
    else if (agent != 0 && agent != actual && (!AccesGranted("AGENTIESIRI") || AcceptSchimbareAgent()))
        h->Fields(fIESIRI_Agent)->SetAsLargeInt(agent);
}

bool TFrmIesiri::AcceptSchimbareAgent()
{
    return MultiLangMsgDlg("Agentul asignat sediului selectat difera de agentul deja introdus ! ## Preiau noul agent ?",
                           String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) == mrYes;
}

// ---- delegate and agent ----

void TFrmIesiri::BDelegatClick(TObject *)
{
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable;
    // The delegate can be changed only while the header is being edited; otherwise a timed message
    // appears beside the button and nothing opens.
    if (h->State() != dsEdit && h->State() != dsInsert)
    {
        const TPoint p = BDelegat->ClientToScreen(TPoint(0, 0));
        ShowTimeMessage(1, Nav->BtnEdit(), p.X, p.Y, 140, 70, faceStopMark);
        return;
    }
    TQlvDBModule::AllocModule(DelegatiDB, &TDelegatiDB::Make, Qlv32_MainSQLConnection);
    const int32_t t = TipDoc();
    const int64_t part = h->Fields(fIESIRI_Partener)->AsLargeInt(), delegat = h->Fields(fIESIRI_Delegat)->AsLargeInt();
    DelegatiDB->CodPartLnk = part;
    DelegatiDB->NeedFilterView = Constanta("DelegatiDedicati") != 0;
    DelegatiDB->CodSediu = h->Fields(fIESIRI_Codlocatie)->AsLargeInt();
    // Selects whose delegates are listed: 0 for the firm's own, otherwise the client's code. Type
    // 23 stays with the firm, type 14 requires a client, and a delegate already on the header
    // keeps the list on the side it came from.
    int64_t cui = 0;
    if (t == 23)
        cui = 0;
    else if (t == 14)
    {
        if (part == 0)
            return;
        cui = part;
    }
    else if (delegat != 0)
        cui = EsteDelegatulMEU(delegat) ? 0 : part;
    else
    {
        // Without a delegate, the type comes from the constant if CereTipDelegat is on, otherwise
        // from the location. Type 2 lists the client's delegates, type 3 asks the operator, and
        // the rest leave cui at 0.
        m->TipDelegat = Constanta("CereTipDelegat") != 0 ? int32_t(Constanta("TipDelegat"))
                                                         : GetTipDelegat(h->Fields(fIESIRI_Codlocatie)->AsLargeInt());
        if (m->TipDelegat == 2)
            cui = part;
        else if (m->TipDelegat == 3)
        {
            // The answer is 0 for the firm's delegate, 1 for the client's and negative for
            // cancelled. AlegeTipDelegat, when set, replaces the dialog and must return the same
            // values.
            int ales = 0;
            if (AlegeTipDelegat)
                ales = AlegeTipDelegat();
            else if (!InputRadioValue("Alege tip delegat", "Delegatul Firmei Curente\nDelegatul Clientului", ales, 0))
                ales = -1;
            if (ales < 0)
                return;
            if (ales == 1)
            {
                if (part == 0)
                {
                    Eroare("Selecteaza mai intai clientul !");
                    return;
                }
                cui = part;
            }
        }
    }
    DelegatiDB->CodPart = cui;
    // The view is attached once but reopened at every click, because the partner, location and
    // filter set above may differ from the previous time.
    if (!DCDelegati->DataSet())
        DCDelegati->SetDataSet(DelegatiDB->ViewMic->GetView(intptr_t(this) & 0x3FFFFFFF));
    Redeschide(DCDelegati);
    TDataSet *v = DCDelegati->DataSet();
    if (!v || !CautaDelegat || !CautaDelegat(v))
        return;
    // The state is tested again after the search, as the header may have left editing in the
    // meantime and the writes below need it in edit or insert.
    if (h->State() != dsEdit && h->State() != dsInsert)
        return;
    if (Intreg(v, "Activ") != 1)
    {
        MultiLangMsgDlg("Acest delegat nu este activ !!", String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    h->Fields(fIESIRI_Delegat)->SetAsLargeInt(v->Fields(0)->AsLargeInt());
    ScrieIntreg(h, "CodPers", Intreg(v, "CodPers"));
    h->Fields(fIESIRI_Numedelegat)->SetAsString(iesirifrm::Text(v, "Delegat"));
    h->Fields(fIESIRI_Mijltransp)->SetAsString(iesirifrm::Text(v, "MijlTransp"));
    // the delegate's vehicle number: its transport number, or the registration the view shows
    h->Fields(fIESIRI_Nrtransp)->SetAsString(v->FindField("NrTransp") ? iesirifrm::Text(v, "NrTransp")
                                                                      : iesirifrm::Text(v, "NrAuto"));
    h->Fields(fIESIRI_Codauto)->SetAsLargeInt(Intreg(v, "CodAuto"));
}

// For a stored delegate the answer is true when its row carries a partner code; an unknown code
// gives false. Without a delegate the header's FARATRANSPORT flag decides.
bool TFrmIesiri::EsteDelegatPropriu(int64_t CodDelegat)
{
    if (CodDelegat < 1)
        return Intreg(Antet(), "FARATRANSPORT") == 1;
    auto q = OpenSql("SELECT * FROM <OWNER>.NPARTTR WHERE CODPARTTR = " + IntToStr(CodDelegat));
    return !q->IsEmpty() && Intreg(q.get(), "CodPart") != 0;
}

// Refuses an inactive agent. The row with code 0 can always be chosen, so the agent can be
// cleared, and a missing or NULL Activ field does not block the choice; an explicit 0 does.
void TFrmIesiri::OnChooseAgent(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    if (DataSet->Fields(0)->AsLargeInt() == 0)
        return;
    if (TField *a = DataSet->FindField("Activ"); a && !a->IsNull() && a->AsLargeInt() == 0)
    {
        Info("Aceasta persoana figureaza ca inactiva");
        CanChoose = false;
    }
}

// Without the right the click ends in Abort, so the list does not open. The agents' view is
// attached here, on the first permitted click.
void TFrmIesiri::BAgentClick(TObject *)
{
    if (!AccesGranted("AGENTIESIRI"))
    {
        MessageAccesDenied("AGENTIESIRI");
        Abort();
    }
    DCPersConnect(this);
}

// Does its work once. The Agent switch is set on the module before the view is requested, and
// OnChooseAgent is attached as the check on each choice.
void TFrmIesiri::DCPersConnect(TObject *)
{
    if (DCPers->DataSet())
        return;
    TQlvDBModule::AllocModule(DBPers, &TDBPers::Make, Qlv32_MainSQLConnection);
    DBPers->Agent = 1;
    DBPers->ViewMic_Agenti->SetEditClass(FindEditFormClass("TFrmPers"));
    DCPers->SetDataSet(DBPers->ViewMic_Agenti->GetView(intptr_t(this) & 0x3FFFFFFF));
    if (DCPers->Props())
        DCPers->Props()->OnChoose = [this](QChar &k, TDataSet *d, bool &c) { OnChooseAgent(k, d, c); };
}

void TFrmIesiri::BSoldClick(TObject *)
{
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable;
    // Location 0 asks for the client's balance as a whole; a real code is passed only when
    // balances are kept per location.
    const int64_t locatie = m->SoldPeSediu ? h->Fields(fIESIRI_Codlocatie)->AsLargeInt() : 0;
    if (h->Fields(fIESIRI_Datadoc)->IsNull())
        AskForData(RData, "Data", nullptr);
    if (h->Fields(fIESIRI_Partener)->AsLargeInt() == 0)
        BPart->Click();
    // Read after the selector may have run, so a client picked just now is used. If it was
    // cancelled the code is still 0 and the method stops.
    const int64_t part = h->Fields(fIESIRI_Partener)->AsLargeInt();
    if (part < 1)
        return;
    double sold = 0, soldComercial = 0;
    int32_t depasire = 0, facturi = 0, zile = 0;
    bool blocare = false;
    GetDatoriiPartener(tdClient, part, int32_t(h->Fields(fIESIRI_Moneda)->AsLargeInt()),
                       h->Fields(fIESIRI_Datadoc)->AsDateTime(), sold, soldComercial, depasire, facturi, zile, true,
                       locatie, Constanta("ExcludObligFurnizor") == 1, int32_t(Constanta("LimitaCredCMD")), blocare,
                       TipDoc(), false);
}

// ---- header changes ----

void TFrmIesiri::ValoriObligatii()
{
    TDataSet *h = Antet();
    // Net and VAT are rounded separately, so the obligation is built from amounts with two
    // decimals. With Valdoc 119 and Tvadoc 19 the value is 100 + 19 = 119; with Tiptva 2, reverse
    // charge, VAT is not owed by the client and it is 100.
    const double net = QlvRound(h->Fields(fIESIRI_Valdoc)->AsFloat() - h->Fields(fIESIRI_Tvadoc)->AsFloat(), 2);
    const double v = net + (h->Fields(fIESIRI_Tiptva)->AsLargeInt() == 2 ? 0.0
                                                                        : QlvRound(h->Fields(fIESIRI_Tvadoc)->AsFloat(), 2));
    for (TObligPIF *o : {Scadente, static_cast<TObligPIF *>(ObligAvizeClient)})
        if (o)
            o->ValDoc = v;
}

// Called after the new value is already in the header, so it judges the combination just entered.
// A false answer obliges the caller to put the old value back, as the TIPTVA branch of
// BaseDSDataChange does.
bool TFrmIesiri::CanChangeTipTVA()
{
    TDataSet *h = Antet();
    if (h->Fields(fIESIRI_Tvaincasare)->AsLargeInt() == 1 && h->Fields(fIESIRI_Tiptva)->AsLargeInt() == 2)
    {
        Eroare("Document cu TVA la incasare.");
        return false;
    }
    return !DocCuObligatiiStinse(TipDoc(), h->Fields(fIESIRI_Codies)->AsLargeInt(),
                                 "Document implicat in alte tranzactii.Nu poti schimba Tip TVA", nullptr, false);
}

// Walks the lines from last to first and releases those tied to a reversed delivery note, clearing
// the link and the shown document number. The warning appears once, at the first such line, and
// not at all if there are none. The test on RecNo ends the walk at the first row.
void TFrmIesiri::CurataLiniiStorno()
{
    TDataSet *l = Linii();
    bool avertizat = false;
    for (l->Last(); !l->Bof(); l->Prior())
    {
        if (l->Fields(fIESIRI1_Codies1storno)->AsLargeInt() == 0)
        {
            if (l->RecNo() <= 1)
                break;
            continue;
        }
        if (!avertizat)
        {
            MultiLangMsgDlg("Atentie !## Voi elibera lagaturile cu avizele stornate !!", String(), mtWarning, taCenter,
                            {mbOK}, mbOK, 0);
            avertizat = true;
        }
        Edit(l);
        l->Fields(fIESIRI1_Codies1storno)->SetAsLargeInt(0);
        l->Fields(fIESIRI1_Nrdoclink)->SetAsString(String());
        Post(l);
        if (l->RecNo() <= 1)
            break;
    }
}

void TFrmIesiri::AvertizareModPlata()
{
    TDataSet *h = Antet();
    if (Constanta("AvertizModPlata") != 1 || h->Fields(fIESIRI_Datadoc)->IsNull() ||
        h->Fields(fIESIRI_Partener)->AsLargeInt() == 0)
        return;
    // The accepted payment methods are a bit mask. A value of 0x5 contains 0x1 and 0x4 and lists
    // Numerar and CEC; a mask with none of the bits below shows no message.
    const int32_t moduri = Scadente ? Scadente->FModPlataPart
                                    : GetModPlataPartener(int32_t(h->Fields(fIESIRI_Partener)->AsLargeInt()),
                                                          h->Fields(fIESIRI_Datadoc)->AsFloat());
    String lista;
    for (auto [bit, nume] : {std::pair{0x1, "Numerar"}, std::pair{0x2, "Ordin de plata"}, std::pair{0x4, "CEC"},
                             std::pair{0x8, "Bilet la ordin"}, std::pair{0x10, "Compensare"},
                             std::pair{0x80, "CEC/BO girat"}, std::pair{0x100, "BO avalizat"},
                             std::pair{0x200, "Avans"}})
        if (moduri & bit)
            lista += String(nume) + "\r\n\r\n";
    if (!lista.isEmpty())
        Info("Moduri de plata acceptate : \r\n\r\n" + lista);
}

// Spreads a new document date to obligations, undated deliveries, the validator, the article
// selector and the VAT date. It runs under the guard of BaseDSDataChange, so the fields written
// here do not start their own reactions.
void TFrmIesiri::SchimbareDataDoc()
{
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable;
    const TDateTime data = h->Fields(fIESIRI_Datadoc)->AsDateTime();
    if (Scadente)
        Scadente->SetDataReferinta(data);
    if (Scadente || TipDoc() == 20)
        AvertizareModPlata();
    if (m->Livr && m->Livr->Active())
        for (m->Livr->First(); !m->Livr->Eof(); m->Livr->Next())
            if (TField *f = m->Livr->FindField("DataLivr"); f && f->IsNull())
            {
                Edit(m->Livr);
                f->SetAsDateTime(data);
                Post(m->Livr);
            }
    m->LastDate = data;
    if (ValidarePart)
        ValidarePart->DataDoc = data.Value();
    SetCursTransformare();
    if (TSelectArtObj *s = DocArtObj ? DocArtObj->FSelArt : nullptr)
        s->DataReferinta = data;
    // an enabled VAT date follows the document date only when it lies after it
    TField *tva = h->Fields(fIESIRI_Datatvaincasare);
    // For a document dated 10 March, a VAT date of 5 March stays and one of 15 March becomes 10
    // March. An empty date, or a disabled control, takes the document date in either case.
    if (!eDataTVA->Enabled() || tva->IsNull() || tva->AsFloat() > double(data))
        tva->SetAsDateTime(data);
    const int64_t warn = Constanta("WarnIesLuna");
    if (warn == 1 || warn == 3)
    {
        int a = 0, l = 0, z = 0, a2 = 0, l2 = 0, z2 = 0;
        DecodeDate(data, a, l, z);
        DecodeDate(Date(), a2, l2, z2);
        // Months are compared with the year included: December 2023 gives 24288 and January 2024
        // gives 24289, so the same month of another year also triggers the warning.
        if (a * 12 + l != a2 * 12 + l2)
            MultiLangMsgDlg("Data document in afara lunii curente !", String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
    }
}

// Brings the location's fiscal code, delivery store, payment term and transport rule into the
// header. Like SchimbareDataDoc it works under the caller's guard, so its writes do not come back
// through BaseDSDataChange.
void TFrmIesiri::SchimbareLocatie()
{
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable;
    const int64_t loc = h->Fields(fIESIRI_Codlocatie)->AsLargeInt();
    if (loc != 0)
    {
        if (!DsLocatii->DataSet())
            DCPartConnect(this);
        for (TQlvDBDataConnection *dc : {DsLocatii, DSCodFiscal})
            if (TDataSet *d = dc->DataSet(); d && !d->Active())
                d->Open();
        // The location may have its own fiscal code. A result of 0 leaves the code already on the
        // header.
        const int32_t cf = GetCodFiscalSediu(DsLocatii->DataSet(), DSCodFiscal->DataSet(), int32_t(loc));
        if (cf != 0)
            h->Fields(fIESIRI_Codfiscal)->SetAsLargeInt(cf);
        TDataSet *l = DsLocatii->DataSet();
        if (l && l->Active() && l->Locate("CodAgenda", Variant(loc), {}))
        {
            if (l->FindField("GestLivrare"))
                ScrieIntreg(h, "GestLivrareSediu", Intreg(l, "GestLivrare"));
            // A payment term set on the location overrides the one copied from the client; 0 means
            // the location has none and the client's stays.
            const int64_t zile = Intreg(l, "ScadentaVSediu");
            if (zile != 0)
                ScrieIntreg(h, "ScadentaV", zile);
        }
    }
    else
        ScrieIntreg(h, "GestLivrareSediu", 0);
    if (m->IesDisc && m->IesDisc->Active())
        CompleteazaIesDisc_OFFINVOICE(h, m->Iesiri1, m->IesDisc);
    if (TSelectArtObj *s = DocArtObj ? DocArtObj->FSelArt : nullptr; s && In(TipDoc(), {19, 20, 21, 26}))
        s->CodLocatie = loc;
    TQlvDBSQLTable info(nullptr);
    info.SetConnection(Qlv32_MainSQLConnection);
    if (loc != 0 && GetInfoLocatie(loc, &info))
    {
        // TranspClient 2 marks the document as without own transport. A default delegate is looked
        // up only if the operator is not to be asked for one, and a code of 0 leaves the current
        // delegate in place.
        if (Intreg(&info, "TranspClient") == 2)
        {
            ScrieIntreg(h, "FARATRANSPORT", 1);
            if (Constanta("CereTipDelegat") == 0)
            {
                String nume;
                const int64_t d = GetDelegatImplicit(h->Fields(fIESIRI_Partener)->AsLargeInt(), nume);
                if (d != 0)
                {
                    h->Fields(fIESIRI_Delegat)->SetAsLargeInt(d);
                    h->Fields(fIESIRI_Numedelegat)->SetAsString(nume);
                }
            }
        }
        else
            ScrieIntreg(h, "FARATRANSPORT", 0);
        if (info.FindField("StatComunitar"))
            ScrieIntreg(h, "PartComunitar", Intreg(&info, "StatComunitar"));
        SetTVAOSSIntf();
    }
}

void TFrmIesiri::SchimbareTipFactura()
{
    TDataSet *h = Antet();
    const int64_t tip = h->Fields(fIESIRI_Tipfactura)->AsLargeInt();
    // TipFacturaINI is the type the document had when loaded. A document of type 7 with a receipt
    // already issued cannot leave that type, so 7 is written back.
    if (TipFacturaINI == 7 && tip != 7 && ExistaBon())
    {
        TGarda g(SkipDataCh);
        h->Fields(fIESIRI_Tipfactura)->SetAsLargeInt(7);
    }
    // Read again because the step above may have restored type 7; the visibility and buttons below
    // must follow the type that remained.
    const int64_t acum = h->Fields(fIESIRI_Tipfactura)->AsLargeInt();
    CToateArt->SetVisible(acum == 7);
    // Setting 1 ticks the box and 2 clears it; with another setting the box keeps its state.
    const int64_t toate = Constanta("ListAllArtFact");
    if (CToateArt->Visible() && (toate == 1 || toate == 2))
        CToateArt->SetChecked(toate == 1);
    if (BCasaDeMarcat)
        BCasaDeMarcat->SetEnabled(h->State() == dsBrowse && acum == 7);
}

void TFrmIesiri::BaseDSDataChange(TObject *, TField *Field)
{
    // A null field signals a change of the whole record, which AfterMasterTableRecordChanged
    // handles. The second test stops re-entry while a reaction is writing to the header.
    if (!Field || SkipDataCh || !Modul())
        return;
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable;
    const int32_t t = TipDoc();
    const String n = UpperCase(Field->FieldName());
    auto I = [h](int c) { return h->Fields(c)->AsLargeInt(); };
    // Holds SkipDataCh until the method returns, so a field written by one branch does not start
    // that field's own branch. Whatever such a write requires has to be called explicitly in the
    // same branch.
    TGarda garda(SkipDataCh);
    if (n == "ANULAT")
    {
        const bool anulat = Field->AsLargeInt() == 1;
        // Cancelling withdraws both kinds of obligations and the settlements held in the link
        // tables; undoing it brings back the link settlements from the lines. Type 24 keeps its
        // links in IesProdLink, the others in IesLink.
        if (anulat)
        {
            if (Scadente)
                Scadente->AnuleazaObligatii(false);
            if (ObligAvizeClient)
                ObligAvizeClient->AnuleazaObligatii(false);
        }
        TDataSet *leg = t == 24 ? m->IesProdLink : m->IesLink;
        for (TDataSet *d : {leg, static_cast<TDataSet *>(m->IESVALLINK)})
            if (d && d->Active())
            {
                if (anulat)
                    AnuleazaStingeri(d);
                else
                    ReactiveazaStingeri(d, m->Iesiri1, "CodIes1");
            }
    }
    else if (n == "OPERAT")
    {
        const bool operat = Field->AsLargeInt() != 0;
        if (Scadente)
        {
            if (operat)
                Scadente->ReactiveazaObligatii();
            else
                Scadente->AnuleazaObligatii(false);
        }
        if (ObligAvizeClient && !operat)
            ObligAvizeClient->AnuleazaObligatii(false);
        if (t == 24)
        {
            if (m->IesProdLink && m->IesProdLink->Active())
            {
                if (operat)
                    ReactiveazaStingeri(m->IesProdLink, m->Iesiri1, "CodIes1");
                else
                    AnuleazaStingeri(m->IesProdLink);
            }
        }
        else if (operat && m->IesLink->Active())
            ReactiveazaStingeri(m->IesLink, m->Iesiri1, "CodIes1");
        if (TDataSet *v = m->IESVALLINK; v && v->Active())
        {
            if (!operat)
                AnuleazaStingeri(v);
            else
                for (v->First(); !v->Eof(); v->Next())
                {
                    // When the document is operated again, each value link takes its quantity from
                    // the line with the same delivery code. Code 0 means no delivery and must not
                    // match, or unrelated lines would supply the quantity.
                    const int64_t livr = Intreg(v, "CodLivr1");
                    PeClona(m->Iesiri1, String(),
                            [&](TDataSet *c)
                            {
                                if (Intreg(c, "CodLivr1ProdVal") == livr && livr != 0)
                                {
                                    Edit(v);
                                    ScrieNr(v, "Cant", Nr(c, "CantCorelat"));
                                    Post(v);
                                }
                            });
                }
        }
    }
    else if (n == "NRDOC")
    {
        // a number typed by hand is the book's to accept
        if (m->CarnetIesiri)
            m->CarnetIesiri->TryChangeNrDoc();
        MultiFormCaption();
    }
    else if (n == "VALMONETAR")
    {
        const double v = Field->AsFloat();
        if (In(t, {19, 20, 22, 26}))
        {
            if (DiscObj && v != 0 && I(fIESIRI_Contdisc) == 0)
                h->Fields(fIESIRI_Contdisc)->SetAsLargeInt(DiscObj->ContDiscount());
        }
        else if (t == 16 && DocArtObj)
        {
            DocArtObj->SetValDiscount(v);
            // The total moves by the difference from the value last applied: total 100, old value
            // 10, new value 15 gives 100 - 10 + 15 = 105. OldValDiscount must be updated right
            // after, or the next change would subtract the wrong amount.
            DocArtObj->SetValTot(DocArtObj->ValTot() - OldValDiscount + v);
            OldValDiscount = v;
            // the value's own change is not seen under this guard: its cash row follows here
            CalculeazaCash(QlvRound(h->Fields(fIESIRI_Valdoc)->AsFloat(), 2));
        }
    }
    else if (n == "TVAMONETAR")
    {
        if (t == 16 && DocArtObj)
        {
            const double v = Field->AsFloat();
            DocArtObj->SetTVADiscount(v);
            DocArtObj->SetTVATot(DocArtObj->TVATot() - OldTVADiscount + v);
            OldTVADiscount = v;
        }
    }
    else if (n == "DATADOC")
        SchimbareDataDoc();
    else if (n == "PARTENER")
    {
        SetPretPromoFaraCmd();
        if (Scadente)
            Scadente->SetCodPart(int32_t(Field->AsLargeInt()));
        if (ObligAvizeClient)
            ObligAvizeClient->SetCodPart(int32_t(Field->AsLargeInt()));
        if (Scadente || t == 20)
            AvertizareModPlata();
        if (PretObj && t != 16)
            PretObj->CodPart = Field->AsLargeInt();
        if (TSelectArtObj *s = DocArtObj ? DocArtObj->FSelArt : nullptr)
        {
            s->CodPart = int32_t(Field->AsLargeInt());
            // The article list is closed for a new client only when RefreshViewArt asks for it.
            if (RefreshViewArt)
                s->CloseViewArt();
        }
        ScrieIntreg(h, "ScadenteSetateManual", 0);
        SetCommonInfo();
    }
    else if (n == "VALDOC")
    {
        ValoriObligatii();
        if (t == 16)
            CalculeazaCash(QlvRound(Field->AsFloat(), 2));
        ScrieIntreg(h, "ScadenteSetateManual", 0);
        // A new document value makes earlier warnings out of date, so the marks that the operator
        // was warned are cleared.
        OperatorAtentionat = OperatorAtentionatCadou = false;
    }
    else if (n == "AGENT")
    {
        if (Field->AsLargeInt() != 0)
        {
            const double c = Suma("SELECT  COMISION FROM <OWNER>.NPERS WHERE CODPERS = " + IntToStr(Field->AsLargeInt()));
            // The agent's commission replaces the one on the header only if it is not 0.
            if (c != 0)
                ScrieNr(h, "Comision", c);
        }
    }
    else if (n == "CODSUBUNIT")
    {
        if (PretObj)
            PretObj->CodSubunit = Field->AsLargeInt();
    }
    else if (n == "CODFISCAL")
    {
        // Turns VAT on collection on for the new fiscal code, except under Tiptva 2, a combination
        // that the TVAINCASARE branch also refuses.
        if (IsTVAIncasare() && I(fIESIRI_Tiptva) != 2)
            h->Fields(fIESIRI_Tvaincasare)->SetAsLargeInt(1);
    }
    else if (n == "CODLOCATIE")
        SchimbareLocatie();
    else if (n == "TIPFACTURA")
        SchimbareTipFactura();
    else if (n == "TIPTVA" || n == "TIPTRANZACTIE")
    {
        const bool tranz = n == "TIPTRANZACTIE";
        if (tranz && t == 15)
        {
            if (TQlvDBColumn *c = Coloana(LArtDoc, "Cant"))
                c->SetReadOnly(Field->AsLargeInt() == 2);
            // Type 15 with transaction 2 carries no quantities or prices, so the existing lines
            // are set to 0 and the column is locked. The walk goes backwards and stops at the
            // first row.
            if (Field->AsLargeInt() == 2)
            {
                TDataSet *l = m->Iesiri1;
                for (l->Last(); !l->Bof();)
                {
                    Edit(l);
                    l->Fields(fIESIRI1_Cant)->SetAsFloat(0);
                    l->Fields(fIESIRI1_Pu)->SetAsFloat(0);
                    Post(l);
                    if (l->RecNo() <= 1)
                        break;
                    l->Prior();
                }
            }
        }
        else if (CanChangeTipTVA())
        {
            // The VAT-free state is handed on before ChangeTVA recomputes the lines, and
            // ValoriObligatii comes after it because it needs the new totals. The accepted value
            // is then remembered as the one to return to at a later refusal.
            if (DiscObj)
                DiscObj->TVANull = DocumentFaraTVA();
            SetTVAOSSIntf();
            ChangeTVA(DocumentFaraTVA(), false);
            ValoriObligatii();
            if (tranz && Field->AsLargeInt() == 4 && Scadente)
                Scadente->AnuleazaObligatii(false);
            if (!tranz)
                OldTipTVA = Field->AsLargeInt();
            else
                OldTipTranzactie = Field->AsLargeInt();
        }
        else
        {
            // The change was refused although the field already holds the new value, so the last
            // accepted one is written back.
            intrarifrm::TFaraAfisare fa(h);
            Field->SetAsLargeInt(tranz ? OldTipTranzactie : OldTipTVA);
        }
        if (tranz)
            CheckButoaneActive();
    }
    else if (n == "TIPCONSUMATOR")
        SetTipConsumator();
    else if (n == "TIPCASAMARCAT")
        ResetListaModuriPlata(int32_t(Field->AsLargeInt()));
    else if (n == "MONEDA")
    {
        const int64_t mon = Field->AsLargeInt();
        if (Scadente)
            Scadente->SetMoneda(int32_t(mon));
        if (ObligAvizeClient)
            ObligAvizeClient->SetMoneda(int32_t(mon));
        if (mon == 0)
            h->Fields(fIESIRI_Curs)->SetAsFloat(1);
        BCursSuplim->SetEnabled(mon != 0);
        if (RCurs)
            RCurs->SetEnabled(mon != 0);
        if (PretObj && t != 16)
            PretObj->Moneda = mon;
        // Applies to an invoice priced in a foreign currency but issued in currency 0. In the
        // other cases the transfer currency is hidden and its rate returns to 1.
        const bool transf = FactInValuta && mon == 0;
        if (BMonedaTransf)
            BMonedaTransf->SetVisible(transf);
        if (!transf)
            ScrieNr(h, "CursDoc", 1);
    }
    else if (n == "CURS")
    {
        if (Scadente)
            Scadente->SetCurs(Field->AsFloat());
        if (ObligAvizeClient)
            ObligAvizeClient->SetCurs(Field->AsFloat());
    }
    else if (n == "RIVUVI")
    {
        // Rivuvi 1 removes the deliveries and withdraws the obligations. Going back to 0 does not
        // recreate them in this branch; it only shows the payment tab again.
        if (Field->AsLargeInt() == 1)
        {
            for (TDataSet *d : {m->LivrTot, m->Livr})
                if (d && d->Active())
                    while (!d->IsEmpty())
                        d->Delete();
            if (Scadente)
                Scadente->AnuleazaObligatii(false);
            if (ObligAvizeClient)
                ObligAvizeClient->AnuleazaObligatii(false);
        }
        if (TabPlataVizibil)
            TbPlata->SetTabVisible(Field->AsLargeInt() == 0);
    }
    else if (n == "CUSTODIE")
    {
        if (t == 20)
        {
            // Custody applies to type 20. A nonzero value takes VAT off the lines, after which the
            // obligations are recomputed; value 1 also locks the VAT column, while 2 leaves it
            // editable.
            ChangeTVA(Field->AsLargeInt() != 0, false);
            ValoriObligatii();
            if (TQlvDBColumn *c = Coloana(LArtDoc, "TVA"))
                c->SetReadOnly(Field->AsLargeInt() == 1);
            if (DocArtObj)
                DocArtObj->TVANull = Field->AsLargeInt() == 1 || Field->AsLargeInt() == 2;
            CurataLiniiStorno();
        }
    }
    else if (n == "FARAREG")
    {
        if (Scadente)
            Scadente->SetFaraReg(int32_t(Field->AsLargeInt()));
        if (ObligAvizeClient)
            ObligAvizeClient->SetFaraReg(int32_t(Field->AsLargeInt()));
    }
    else if (n == "FARAINCASARE" || n == "EXCLUSPLATA")
    {
        if (Scadente)
            Scadente->SetExclusPlata(int32_t(Field->AsLargeInt()));
        TbPlata->SetTabVisible(Field->AsLargeInt() == 0);
    }
    else if (n == "TVAINCASARE")
    {
        if (I(fIESIRI_Tiptva) == 2 && Field->AsLargeInt() == 1)
        {
            Eroare("Document cu taxare inversa.");
            Field->SetAsLargeInt(0);
        }
    }
    else if (n == "DATATVAINCASARE")
    {
        // VAT on collection cannot be dated after the document: 15 March on a document of 10 March
        // becomes 10 March.
        if (!Field->IsNull() && Field->AsFloat() > h->Fields(fIESIRI_Datadoc)->AsFloat())
            Field->SetAsDateTime(h->Fields(fIESIRI_Datadoc)->AsDateTime());
    }
    else if (n == "STADIUWMS")
    {
        // Stage 2 and above cannot be set through the header's field; such a value is put back to
        // 1.
        if (Field->AsLargeInt() >= 2)
        {
            intrarifrm::TFaraAfisare fa(h);
            Field->SetAsLargeInt(1);
        }
    }
    else if (n == "EMISADECLIENT")
    {
        if (!m->SkipDatach_Emis)
            SetFlagFaraCarnetDoc(true);
    }
    else if (n == "GRATIE")
    {
        if (Scadente)
            Scadente->SetGratie(int32_t(Field->AsLargeInt()));
    }
    else if (n == "SCADENTAV")
    {
        if (Scadente)
            Scadente->SetZileImplicite(int32_t(Field->AsLargeInt()));
    }
    else if (n == "PARTCOMUNITAR")
    {
        AdjustTipTVAItems();
        // The list of VAT types depends on the community status. If the document's type no longer
        // fits the rebuilt list, for example type 5 with 4 entries, it falls back to 1.
        if (cmbTipTVA->Items()->Count() < I(fIESIRI_Tiptva))
            h->Fields(fIESIRI_Tiptva)->SetAsLargeInt(1);
    }
    else if (n == "PROCTVADOC")
    {
        // the articles' list shows prices at the document's rate
        if (TSelectArtObj *s = DocArtObj ? DocArtObj->FSelArt : nullptr)
            s->CloseViewArt();
    }
    else if (n == "MAJORARICLIENT")
    {
        // A client rate of 0 means none was agreed, so the general rate ProcMajConst applies.
        if (Scadente)
            Scadente->SetMajorari(Field->AsFloat() != 0 ? Field->AsFloat() : ProcMajConst);
    }
}

void TFrmIesiri::BaseDSRecordChanged(TObject *)
{
    TDataSet *h = Antet();
    if (!h || !h->Active())
        return;
    if (In(TipDoc(), {19, 26}))
    {
        const String obs = h->Fields(fIESIRI_Obs)->AsString();
        // The remarks may hold a block such as <EF<Obs:abc><Voucher:12>EF>. Here a is 1 and b is
        // 25, so 25 - 1 + 3 = 27 characters are copied, closing mark included.
        const int a = Pos("<EF", obs), b = Pos("EF>", obs);
        if (a > 0 && b > a)
        {
            const String bloc = Copy(obs, a, b - a + 3);
            // Returns the text between a key and the next closing bracket. In the block above
            // <Obs: starts at 4 and the bracket is at 12, so 12 - 4 - 5 = 3 characters, abc, are
            // taken. A missing key or bracket gives an empty text.
            auto parte = [&bloc](const String &Cheie)
            {
                const int p = Pos(Cheie, bloc);
                if (p == 0)
                    return String();
                const int e = PosEx(">", bloc, p + Length(Cheie));
                return e == 0 ? String() : Copy(bloc, p + Length(Cheie), e - p - Length(Cheie));
            };
            EF_Obs = parte("<Obs:");
            EF_NrVoucher = parte("<Voucher:");
        }
    }
    ListatResetat = false;
    // The starting values for the differences that the VALMONETAR and TVAMONETAR branches apply to
    // the totals. They have to match the loaded document before its discount is edited.
    OldValDiscount = h->Fields(fIESIRI_Valmonetar)->AsFloat();
    OldTVADiscount = h->Fields(fIESIRI_Tvamonetar)->AsFloat();
    CheckOperareBlocata();
}

// Rebuilds the window's state after another document becomes current. Values that BaseDSDataChange
// later compares with or falls back to are taken from the loaded header here, since moving between
// records does not run the field reactions.
void TFrmIesiri::AfterMasterTableRecordChanged()
{
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable;
    if (!h->Active())
        return;
    const int32_t t = TipDoc();
    auto I = [h](int c) { return h->Fields(c)->AsLargeInt(); };
    TipFacturaINI = I(fIESIRI_Tipfactura);
    Urma("AMRCh0");
    if (DocArtObj)
        DocArtObj->MasterRecordChange();
    Urma("AMRCh1");
    for (TDataSet *d : {static_cast<TDataSet *>(m->Livr), static_cast<TDataSet *>(m->Iesiri1)})
        if (d && d->Active())
            d->First();
    AssignScadenteDocProps();
    AssignObligAvizeDocProps();
    // the books number in the document's own subunit, which may differ from the working one
    for (TCarnetDoc *c : {m->CarnetIesiri, m->CarnetLivrari})
        if (c)
            c->SubunitateDocument = int32_t(I(fIESIRI_Subunitatea));
    // The document's value as loaded is kept so that the credit check in BPartComeback can set the
    // edited value against it.
    m->ValoareInitiala = m->GetValDocSitDatorii();
    m->ValoareInitialaCMD = m->GetValoareComenzi();
    SetRestPlata(GetRestPlataDoc(t, I(fIESIRI_Codies), int32_t(I(fIESIRI_Operat)), int32_t(I(fIESIRI_Anulat))));
    Urma("AMRCh2");
    if (ValidarePart && I(fIESIRI_Partener) > 0)
    {
        // The variables are set before the views reopen, so the lists show the fiscal codes and
        // locations of this document's client.
        SetPartenerCurent_CF(I(fIESIRI_Partener));
        SetPartenerCurent_Locatii(I(fIESIRI_Partener));
        Redeschide(DSCodFiscal);
        Redeschide(DsLocatii);
    }
    if (!In(t, {24, 26}))
        if (TQlvDBColumn *c = Coloana(LArtDoc, "Cant"))
        {
            // Type 15 sets the lock both ways from the transaction type. The other types only add
            // it, when the first line, made current above, is tied to another document.
            if (t == 15)
                c->SetReadOnly(I(fIESIRI_Tiptranzactie) == 2);
            else if (!c->ReadOnly() && LegaturaCmdF && m->Iesiri1->Active() && !m->Iesiri1->IsEmpty() &&
                     m->Iesiri1->Fields(fIESIRI1_Nrdoclink)->AsString() != "")
                c->SetReadOnly(true);
        }
    if (PretObj && t != 16)
    {
        PretObj->CodPart = I(fIESIRI_Partener);
        PretObj->CodSubunit = I(fIESIRI_Codsubunit);
        // An invoice kept in currency 0 but priced in a foreign one looks up its prices in the
        // transfer currency.
        PretObj->Moneda = FactInValuta && I(fIESIRI_Moneda) == 0 ? Intreg(h, "MonedaTransf") : I(fIESIRI_Moneda);
    }
    // The fallback values for a refused change of VAT or transaction type.
    OldTipTVA = I(fIESIRI_Tiptva);
    OldTipTranzactie = I(fIESIRI_Tiptranzactie);
    AdjustTipTVAItems();
    if (DiscObj)
        DiscObj->TVANull = DocumentFaraTVA() || (t == 20 && Constanta("AVIZFARATVANEEX") != 0);
    // Discounts come from the header, so a saved document keeps the terms it was made with even if
    // the partner's card has changed. The rule about selling on orders is read from the partner's
    // current record instead.
    DiscountPart = Nr(h, "DiscountPart");
    ColDiscPart = Intreg(h, "ColDiscPart");
    PartIesCuComanda =
        In(t, {19, 20, 21}) && I(fIESIRI_Partener) != 0
            ? Numar("SELECT IESCUCOMANDA FROM <OWNER>.NPART WHERE CODPART = " + IntToStr(I(fIESIRI_Partener)))
            : 0;
    if (TabPlataVizibil)
        TbPlata->SetTabVisible(I(fIESIRI_Rivuvi) == 0 && I(fIESIRI_Faraincasare) == 0);
    const bool areMoneda = I(fIESIRI_Moneda) != 0;
    BCursSuplim->SetEnabled(areMoneda);
    if (RCurs)
        RCurs->SetEnabled(areMoneda);
    if (BMonedaTransf)
        BMonedaTransf->SetVisible(FactInValuta && !areMoneda && In(t, {19, 20, 21, 26}));
    CToateArt->SetVisible(TipFacturaINI == 7);
    // With setting 1 or 2 the general rule governs the box. Otherwise the user's stored preference
    // does, and anything except NU ticks it.
    if (!In(int32_t(Constanta("ListAllArtFact")), {1, 2}))
        CToateArt->SetChecked(UpperCase(Trim(ReadDefaultValue(g_sUser(), "ToateArtCM", "Defaults.Ini"))) != "NU");
    if (BCasaDeMarcat)
        BCasaDeMarcat->SetEnabled(h->State() == dsBrowse && TipFacturaINI == 7);
    CheckButoaneActive();
    // The transaction type of a type 24 document can be chosen only while it has no lines.
    if (t == 24)
        cmbTipTranz->SetEnabled(m->Iesiri1->IsEmpty());
    ChkAnulat->SetEnabled(AccesGranted("ANULATIESIRI"));
    // working in the central subunit, a saved document's own subunit is the one its work goes to
    if (Qlv32_MainSQLConnection && Qlv32_MainSQLConnection->VS.g_Subunitate == 1 && I(fIESIRI_Codies) > 0)
        g_SubunitateDoc = GetSubunitateDoc(I(fIESIRI_Subunitatea), true);
    SetCommonInfo();
    AfiseazaPuncte();
    PPart->SetEnabled(I(fIESIRI_Tipfactura) != 15);
    SetTVAOSSIntf();
    EF_Panel->SetVisible(In(t, {19, 26}));
    ArataGridDisc();
    // the e-invoice and transport panels follow the document
    InitEFact();
    LocalInitTipET();
    InitETransp();
    StareDinAntetS135();
    BaseDSRecordChanged(this);
    SetFlagFaraCarnetDoc(false);
}

void TFrmIesiri::BaseDSStateChange(TObject *)
{
    CheckObiecteEditabile();
    // the recipe module prints nothing while the header is being edited
    if (ProdCompDB)
    {
        TDataSet *h = MainSource() ? MainSource()->DataSet() : nullptr;
        // With no header dataset the state counts as inactive, which leaves printing allowed.
        const TDataSetState st = h ? h->State() : dsInactive;
        ProdCompDB->InhibaListare = st == dsEdit || st == dsInsert || st == dsSetKey;
    }
}

// Keeps the module's flag for documents numbered outside the firm's books in step with
// EmisaDeClient. True goes through the setter, for a change made by the operator; false writes the
// member directly, as when a document is loaded. If the setting is not 2 the flag is false
// whatever the document says.
void TFrmIesiri::SetFlagFaraCarnetDoc(bool ToProperty)
{
    TIesiriDB *m = Modul();
    // a document the client issued takes no number of the firm's books only where the firm says so
    if (Constanta("CarnetFactTerti") != 2)
    {
        m->FFaraCarnetDoc = false;
        return;
    }
    const bool emisa = Intreg(m->IesTable, "EmisaDeClient") > 0;
    if (ToProperty)
        m->SetFaraCarnetDoc(emisa);
    else
        m->FFaraCarnetDoc = emisa;
}
