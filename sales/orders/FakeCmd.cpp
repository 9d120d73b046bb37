// The pro-forma window of an order over an in-memory copy of its header and lines.
#include "sales/orders/FakeCmd.h"
#include "framework/data/QlvDataEnv.h"

#include "documents/ControaleDoc.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/linesources/ListComand.h"
#include "documents/outputs/IesiriFrmUtil.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLBulk.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "lists/ListUtils.h"
#include "nomenclatures/NMonedeDB.h"
#include "pricing/DiscUnit.h"
#include "sales/ProformaCopie.h"
#include "session/cContCon.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>
#include <memory>

using namespace proforma;

namespace
{
// A column the table lacks is skipped silently, so callers can write optional columns without
// testing for them. The table must already be in edit or insert state.
void Scrie(TDataSet *d, const char *Camp, const Variant &v)
{
    if (TField *f = F(d, Camp))
        f->SetValue(v);
}
// A master table counts as being edited by its NetState as well as by its plain State, so either
// one is enough. A null or closed table is never in edit.
bool InEditare(TDataSet *d)
{
    if (!d || !d->Active())
        return false;
    if (auto *m = dynamic_cast<TQlvDBMasterTable *>(d);
        m && (m->NetState() == dsNetEdit || m->NetState() == dsNetInsert))
        return true;
    return d->State() == dsEdit || d->State() == dsInsert;
}
// the copy's columns the order may not have: the line's lei price, offer price, VAT and discount marks
const char *const ColoaneCopie[] = {"PULei", "PretOfe", "TVA", "DiscManual", "CodCriteriu"};

// a row copied field by field (the copy has the order's columns, in their order, and a few of its own)
void CopiazaRand(TDataSet *Sursa, TDataSet *Dest)
{
    // Fields are paired by name and the walk follows the source. The copy's own extra columns keep
    // what they hold, and a source column the copy lacks is passed over. The caller puts Dest into
    // insert or edit first and posts it afterwards.
    for (int i = 0; i < Sursa->FieldCount(); ++i)
    {
        TField *s = Sursa->Fields(i);
        if (TField *d = Dest->FindField(s->FieldName()))
            d->SetValue(s->Value());
    }
}

// a firm constant as a whole number (0 when the firm has not defined it)
int64_t Constanta(const String &Simbol)
{
    if (!KConst)
        return 0;
    // Both an undefined constant and one whose text is not a whole number come back as 0, so a
    // caller can only tell a set value from everything else.
    TConstObj *c = KConst->GetConstObj(Simbol, true);
    int64_t r = 0;
    return c->Cod > 0 && TryStrToInt64(Trim(c->AsString()), r) ? r : 0;
}
} // namespace

// Builds in a fixed order: the copies, their sources, the panels, the grid, and the two engines
// last, because they are tied to the copy's fields and to pValDoc. Both datasets are dereferenced
// for their structure, so neither may be null. No row is copied here; PreiaDePeOriginalComanda and
// PreiaDePeOriginalComanda1 do that.
TEFakeCmd::TEFakeCmd(TComponent *AOwner, TDataSet *aComanda, TDataSet *aComanda1)
    : TQlvDBEditForm(AOwner), FOriginalComanda(aComanda), FOriginalComanda1(aComanda1)
{
    // 1: the copy's structure only, opened empty
    Comanda = new TQlvDBMemTable(this);
    Comanda->SetName("Comanda");
    Comanda->CopyFieldDefs(*aComanda);
    Comanda->CreateDataSet();
    Comanda1 = new TQlvDBMemTable(this);
    Comanda1->SetName("Comanda1");
    Comanda1->CopyFieldDefs(*aComanda1);
    // Extra columns have to join the definitions before CreateDataSet fixes the structure. One the
    // order already has keeps the order's own type.
    for (const char *c : ColoaneCopie)
        if (Comanda1->FieldDefs().IndexOf(c) < 0)
            Comanda1->FieldDefs().Add(c, ftFloat, 0);
    Comanda1->CreateDataSet();
    if (Comanda1->FindField("IndexLocal"))
        Comanda1->SetIndexFieldNames("IndexLocal");
    for (const char *c : {"AdDim", "ProcDisc"})
        if (TField *f = Comanda1->FindField(c))
            f->SetDisplayFormat("#,##0.##");
    // These handlers can fire before the engines exist, which is why Comand1AfterScroll tests
    // DocArtObj first.
    Comanda1->AfterScroll = [this](TDataSet *d) { Comand1AfterScroll(d); };
    Comanda1->AfterInsert = [this](TDataSet *d) { Comand1AfterInsert(d); };
    Comanda1->AfterPost = [this](TDataSet *d) { Comand1AfterPost(d); };

    SetName("EFakeCmd");
    CreateTitleBar();
    SetCaption("Info proforma ");
    SetBounds(60, 60, 980, 560);
    DSComand = new TDataSource(this);
    DSComand->SetDataSet(Comanda);
    DsComand1 = new TDataSource(this);
    // The lines' source stays without a dataset until the grid has its columns. Both sources share
    // one handler, and that handler drops changes that do not come from Comanda1.
    DsComand1->OnDataChange = [this](TObject *s, TField *f) { DsComand1DataChange(s, f); };
    DSComand->OnDataChange = [this](TObject *s, TField *f) { DsComand1DataChange(s, f); };

    // the window: the currency panel and print button above, the lines, four rows of totals
    auto *sus = intrarifrm::Panou(this, this, "PTop", String(), 0, 0, 980, 36, alTop);
    const TPanouMoneda moneda = PanouMoneda(this, sus, DSComand);
    PMoneda = moneda.Panou;
    BtnMoneda = moneda.Moneda;
    RCurs = moneda.Curs;
    BBanca = moneda.Banca;
    BBanca->SetHint("Banca pentru preluare curs vanzare");
    intrarifrm::Eticheta(this, sus, "LTitlu", "%Factura PROFORMA", 560, 9, 140);
    BPrint = intrarifrm::Buton(this, sus, "BPrint", "&Listare", 710, 3, 80);
    BPrint->OnClick = [this](TObject *s) { BPrintClick(s); };
    BClose = intrarifrm::Buton(this, sus, "BClose", "Inchide", 800, 3, 80);
    BClose->OnClick = [this](TObject *) { Close(); };

    auto *jos = intrarifrm::Panou(this, this, "PTotal", String(), 0, 0, 980, 112, alBottom);
    // One row of totals: PV points at the member for the amount in the order's currency, PL at the
    // one for the amount in lei. Pointers to the members let the loop below store the panels it
    // creates.
    struct Rand
    {
        const char *Titlu;
        const char *Valuta, *Lei;
        TQlvPaintedPanel **PV, **PL;
    };
    // In the member names the V suffix marks the lei panel: RecalculTotaluri fills it with the
    // amount times the rate, and the plain name with the amount itself. Rows start at 4, 30, 56
    // and 82, within the 112 high panel.
    const Rand randuri[] = {{"TOTAL (disc.excl.)", "pValoare", "pValoareV", &pValoare, &pValoareV},
                            {"Discount", "pValDiscount", "pValDiscountV", &pValDiscount, &pValDiscountV},
                            {"TOTAL (disc.incl.)", "pValDoc", "pValDocV", &pValDoc, &pValDocV},
                            {"TOTAL cu TVA (disc.incl.)", "PValTVA", "pValTVAV", &PValTVA, &pValTVAV}};
    int top = 4;
    for (const Rand &r : randuri)
    {
        intrarifrm::Eticheta(this, jos, "", r.Titlu, 460, top + 4, 170);
        *r.PV = doccontrole::Suma(this, jos, r.Valuta, 640, top, 150);
        *r.PL = doccontrole::Suma(this, jos, r.Lei, 800, top, 150);
        top += 26;
    }
    // the lines engine tells a value already written from the panel's first caption
    pValDoc->SetCaption("pValDoc");

    LArtDoc = iesirifrm::Grila(this, this, "LArtDoc", DsComand1, alClient);
    iesirifrm::Coloane(LArtDoc, {{"IndexLocal", "Nr"},
                                 {"Den_Articol", "Articol"},
                                 {"Selectie", ""},
                                 {"DenUM", "UM"},
                                 {"CantAcceptat", "Acceptat"},
                                 {"PULei", "Pret lei"},
                                 {"PU", "Pret"},
                                 {"Valoare", "Valoare"},
                                 {"PUReal", "PU Real"},
                                 {"Termen", "Termen"},
                                 {"AdDim", "%Ad"},
                                 {"ProcDisc", "%Disc"},
                                 {"UMSpec", "UMSpec->"},
                                 {"AcceptUM1", "Acceptat"},
                                 {"D1", "D1"},
                                 {"D2", "D2"},
                                 {"D3", "D3"},
                                 {"Scadenta", "Zile plata"},
                                 {"Obs", "Observatii"},
                                 {"PretOfe", "Pret Oferta"},
                                 {"CodExtern", "CodExtern"},
                                 {"CodIntern", "CodIntern"}});
    LArtDoc->SetReadOnly(true);
    // Hidden at first but still part of the grid. PretOfe is filled for each line whether or not
    // its column shows.
    for (const char *c : {"PretOfe", "CodExtern", "CodIntern"})
        if (TQlvDBColumn *col = LArtDoc->GetColumnByFieldName(c))
            col->SetVisible(false);
    LArtDoc->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &, int, TColumn *, uint32_t, bool &)
    {
        if (!c || !Comanda1->Active() || Comanda1->IsEmpty())
            return;
        c->Font()->SetColor(TColor(GetFontColor(S(Comanda1, "TipLinie"), false)));
    };
    // bound once the columns stand
    DsComand1->SetDataSet(Comanda1);

    // the discount engine over the copy's lines
    DiscObj = new TDiscountIesObj(DsComand1, [this](TObject *s, TField *f) { DsComand1DataChange(s, f); });
    TDataSet *l = Comanda1;
    // The name column depends on the order: DenObiect where the lines have it, otherwise
    // Den_Articol. PretOrig is handed over as the price column, the same price RecalculTotaluri
    // multiplies by the coefficient.
    const TColoane coloane{"CodComanda1", F(l, "DenObiect") ? "DenObiect" : "Den_Articol",
                           "PretOrig", "CantAcceptat", "AdDim", "ProcDisc", nullptr, "Rotunjire"};
    LeagaDiscount(DiscObj, l, coloane);
    // Through these two callbacks the results of the discount engine leave the copy and reach the
    // order's own lines.
    DiscObj->OnCoefDiscMajChanged = [this](TDataSet *d) { SincronCoefDiscMaj(d); };
    DiscObj->OnPURealChanged = [this](TDataSet *d) { SincronPUReal(d); };

    // the lines engine: running totals into pValDoc
    DocArtObj = new TDocArticole(true);
    LeagaArticole(DocArtObj, Comanda, l, coloane, pValDoc, nullptr);
    DocArtObj->fld_Cant2 = P(l, "CantComandat");
    DocArtObj->fld_Cant3 = P(l, "Rezervat");
    DocArtObj->fld_Cant4 = P(l, "Necesar");
    DocArtObj->fld_Cant5 = P(l, "NecesarIni");
    DocArtObj->fld_Cant6 = P(l, "RestAcceptat");
    DocArtObj->fld_Cant7 = P(l, "RezervatIni");

    if (!TiparesteProforma)
        TiparesteProforma = [](TListProforma &Lista) { return Lista.DoListare(); };
    if (!CereVersiune)
        CereVersiune = [](TComponent *Sender) { return CereVerLista(189, Sender, false, "Versiuni posibile", false); };
}

// The coefficients are stored while Comanda1 is still whole. Only then are the handlers cleared,
// since they capture this form, and the engines deleted.
TEFakeCmd::~TEFakeCmd()
{
    // Set before anything else, so scrolls and field changes during the teardown no longer reach
    // the engines.
    FInDestructie = true;
    // 6: the coefficients go to the stored order first
    try
    {
        MemoCoefDiscMaj();
    }
    catch (...)
    {
        // An exception must not leave a destructor, so a failed save is only traced and the
        // teardown goes on.
        qlvdata::TraceIgnoredError("MemoCoefDiscMaj ");
    }
    if (Comanda1)
    {
        Comanda1->AfterScroll = nullptr;
        Comanda1->AfterInsert = nullptr;
        Comanda1->AfterPost = nullptr;
    }
    if (DsComand1)
        DsComand1->OnDataChange = nullptr;
    if (DSComand)
        DSComand->OnDataChange = nullptr;
    TDocArticole *a = DocArtObj;
    // The member is cleared before the delete, so a handler that still runs meanwhile finds null
    // and returns. DiscObj is released the same way.
    DocArtObj = nullptr;
    delete a;
    TDiscountIesObj *d = DiscObj;
    DiscObj = nullptr;
    delete d;
}

int64_t TEFakeCmd::Subunitate() const
{
    // the order header names its subunit Subunitatea
    return F(Comanda, "Subunitate") ? I(Comanda, "Subunitate") : I(Comanda, "Subunitatea");
}

// An order without a rate gets 1, so amounts multiplied by it stay unchanged. The rate comes from
// the copied header, so it is as fresh as the last PreiaDePeOriginalComanda.
double TEFakeCmd::Curs() const
{
    const double c = N(Comanda, "Curs");
    return c == 0 ? 1 : c;
}

void TEFakeCmd::Comand1AfterScroll(TDataSet *)
{
    if (DocArtObj && !FInDestructie)
        DocArtObj->DetailRecordChange();
}

// The counter only goes down, so a temporary code is not used twice: the first is -1, the next -2.
// A line copied in SincronComanda1 also uses one up before CopiazaLinie overwrites it, so gaps are
// normal. Negative codes keep these lines out of MemoCoefDiscMaj.
void TEFakeCmd::Comand1AfterInsert(TDataSet *d)
{
    // a line the discount engine adds has a temporary code of its own; copied lines take the order's code
    --FCodTemporar;
    Scrie(d, "CodComanda1", Variant(FCodTemporar));
}

void TEFakeCmd::Comand1AfterPost(TDataSet *) {}

// ---- taking the order ----

void TEFakeCmd::PreiaDePeOriginalComanda()
{
    const TCopiere copiere(Comanda, FInCopiere);
    // Emptied first, so the copy ends with exactly one header row however often the order is taken
    // again.
    while (!Comanda->IsEmpty())
        Comanda->Delete();
    Comanda->Append();
    CopiazaRand(FOriginalComanda, Comanda);
    Comanda->Post();
    if (DocArtObj)
        DocArtObj->MasterRecordChange();
    // The lei panels and column appear only for an order in currency: Moneda at least 1 and a rate
    // that rounds to something other than 0. A rate of 4.97 rounds to 5 and shows them; a rate of
    // 0 hides them.
    const bool valuta = I(Comanda, "Moneda") >= 1 && std::llround(N(Comanda, "Curs")) != 0;
    for (TControl *c :
         {static_cast<TControl *>(PMoneda), static_cast<TControl *>(pValoareV), static_cast<TControl *>(pValDiscountV),
          static_cast<TControl *>(pValDocV), static_cast<TControl *>(pValTVAV)})
        c->SetVisible(valuta);
    if (TQlvDBColumn *c = LArtDoc->GetColumnByFieldName("PULei"))
        c->SetVisible(valuta);
    // a delivery disposition prints only once validated
    const bool dispozitie = I(Comanda, "TipDoc") == 18 && I(Comanda, "DispLivrare") == 1;
    // Only type 18 with DispLivrare 1 depends on Verificat; the button is enabled for every other
    // order.
    BPrint->SetEnabled(!dispozitie || I(Comanda, "Verificat") == 1);
}

// Fills the copy's current row, which the caller has just appended and will post, from the current
// row of FOriginalComanda1. For a computed VAT, a value of 200 at a rate of 19 gives 200 * 19 /
// 100 = 38, rounded to 2 decimals.
void TEFakeCmd::CopiazaLinie()
{
    CopiazaRand(FOriginalComanda1, Comanda1);
    const double curs = Curs();
    // Has to follow the row copy, because the price and its rounding are read back from the copied
    // line.
    Scrie(Comanda1, "PULei", Variant(RoundPret(N(Comanda1, "PU") * curs, int(N(Comanda1, "Rotunjire")))));
    // orders without a VAT column: the line's VAT from its value and rate
    if (!F(FOriginalComanda1, "TVA"))
        Scrie(Comanda1, "TVA", Variant(QlvRound(N(Comanda1, "Valoare") * N(Comanda1, "ProcTVA") / 100, 2)));
}

// Refills the lines from the order. The header must be copied first: the lei price needs its rate,
// and the offer price needs its date, partner and location.
void TEFakeCmd::PreiaDePeOriginalComanda1()
{
    const TCopiere copiere(Comanda1, FInCopiere);
    Comanda1->First();
    while (!Comanda1->IsEmpty())
        Comanda1->Delete();
    // Tested after the clearing, so a closed order leaves an empty copy and not the previous
    // lines.
    if (!FOriginalComanda1 || !FOriginalComanda1->Active())
        return;
    // A second cursor walks the lines, so the order's own current line stays where the user left
    // it.
    TMemTable o;
    o.CloneCursor(*FOriginalComanda1, true);
    TDataSet *sursa = FOriginalComanda1;
    for (o.First(); !o.Eof(); o.Next())
    {
        Comanda1->Append();
        // CopiazaLinie reads through this member, so it points at the walking cursor for the one
        // call and then back at the order's lines.
        FOriginalComanda1 = &o;
        CopiazaLinie();
        FOriginalComanda1 = sursa;
        // The partner's own offer goes first; a 0, whether from no price or from a failed call,
        // falls back to the general one. Both calls read the row before it is posted.
        double pret = GetPretOfe(true);
        if (pret == 0)
            pret = GetPretOfe(false);
        Scrie(Comanda1, "PretOfe", Variant(pret));
        Comanda1->Post();
    }
    Comanda1->First();
}

double TEFakeCmd::GetPretOfe(bool PartCmd)
{
    try
    {
        TFormatSettings fs = FormatSettings();
        // The quantity travels as text with a decimal point whatever the local settings, with at
        // most five decimals: 12.5 goes as "12.5".
        fs.DecimalSeparator = '.';
        const String data =
            FormatDateTime("dd.mm.yyyy", F(Comanda, "DataDoc") ? F(Comanda, "DataDoc")->AsDateTime() : TDateTime());
        // A partner of 0 asks for the price that is not tied to a partner.
        const auto r = TQlvSQLBulk(Qlv32_MainSQLConnection)
                           .CallProc("PKG_OFERTA.GetPretOferta",
                                     {I(Comanda1, "CodObiect"), FormatFloat("0.#####", N(Comanda1, "CantAcceptat"), fs),
                                      data, PartCmd ? I(Comanda, "Partener") : int64_t(0), I(Comanda, "CodLocatie"),
                                      Subunitate(), int64_t(50)});
        double v = 0;
        // The reply carries a decimal point, so it is changed to the local separator before it is
        // parsed. An empty or null reply leaves the price at 0.
        if (!r.empty() && r[0])
            TryStrToFloat(StringReplace(*r[0], ".", String(FormatSettings().DecimalSeparator), {}), v);
        return v;
    }
    catch (...)
    {
        // A failed lookup counts as no price, so filling the lines goes on.
        return 0;
    }
}

int32_t TEFakeCmd::GetMaxZilePlata() const
{
    // Starting from 0 makes 0 the answer for a copy without lines or without payment days;
    // AplicaDiscountAutomat treats that as a case of its own. The clone keeps the copy's current
    // line in place.
    int32_t z = 0;
    TMemTable c;
    c.CloneCursor(*Comanda1, true);
    for (c.First(); !c.Eof(); c.Next())
        z = std::max(z, int32_t(N(&c, "Scadenta")));
    return z;
}

// Hands the order's conditions to the discount engine, reruns the automatic discounts if the firm
// uses them here, and then redoes the totals in any case. Both engine and totals move through the
// copy, so a caller that needs a certain line must locate it again.
void TEFakeCmd::AplicaDiscountAutomat()
{
    // 1
    TDiscountIesObj *o = DiscObj;
    o->DePeComanda = true;
    o->FCodPart = I(FOriginalComanda, "Partener");
    o->DiscountBrelmont = false;
    // The order's value is turned into lei with the copy's rate.
    o->FValoareFacturata = N(FOriginalComanda, "Valoare") * Curs();
    o->FDistantaClient = GetDistantaSediu(I(FOriginalComanda, "CodLocatie"));
    o->FCodLocatie = I(FOriginalComanda, "CodLocatie");
    if (TField *d = F(FOriginalComanda, "DataDoc"))
        o->FDataReferintaDoc = d->AsDateTime();
    // Payment on the spot means 0 days. Otherwise the longest term among the lines counts: 30 and
    // 45 give 45. When no line has a term, 9999 is used, so a missing term is not taken for
    // immediate payment.
    if (I(FOriginalComanda, "PLATAPELOC") == 1)
        o->FZilePlata = 0;
    else
    {
        const int32_t z = GetMaxZilePlata();
        o->FZilePlata = z == 0 ? 9999 : z;
    }
    o->DelegatPropriu = I(FOriginalComanda, "FARATRANSPORT") == 1;
    // 2
    if (Constanta("LISTARELINIIDISCPART") == 1 && o->FCodPart != 0 && F(FOriginalComanda, "DataDoc") &&
        !F(FOriginalComanda, "DataDoc")->IsNull())
    {
        {
            // While the flag is up, DsComand1DataChange ignores the resets below. Gata lowers it
            // at the end of the block, even on an exception, and so before
            // CalculDiscounturiAutomate, whose changes must be handled. It sets false and does not
            // restore an earlier value, so such blocks must not be nested.
            FInCopiere = true;
            struct Gata
            {
                bool &f;
                ~Gata() { f = false; }
            } gata{FInCopiere};
            TMemTable c;
            c.CloneCursor(*Comanda1, true);
            // Automatic discounts of the previous run are cleared before the new calculation.
            // Lines with DiscManual set keep theirs.
            for (c.First(); !c.Eof(); c.Next())
                if (N(&c, "ProcDisc") != 0 && I(&c, "DiscManual") == 0)
                {
                    c.Edit();
                    c.FieldByName("ProcDisc")->SetAsFloat(0);
                    c.Post();
                }
        }
        o->CalculDiscounturiAutomate(discLinie, true);
    }
    // 3
    RecalculTotaluri();
}

// Recomputes each line's net price and the order's totals. With PretOrig and PU 10, coefficient
// 0.9, quantity 5 and VAT 9.5, the line gives a net price of 9, gross 50, net 45 and VAT 9.5 * 45
// / 50 = 8.55.
void TEFakeCmd::RecalculTotaluri()
{
    if (!Comanda1->Active())
        return;
    const double curs = Curs();
    const TCopiere copiere(Comanda1, FInCopiere, true);
    // The sums are kept in decimal, so many small lines do not gather binary rounding errors.
    TBcd brut, net, tva;
    for (Comanda1->First(); !Comanda1->Eof(); Comanda1->Next())
    {
        // 2: no coefficient means none, except a line given away whole
        double coef = N(Comanda1, "CoefDiscMaj");
        // A coefficient of 0 normally means it was not set and becomes 1. With -100 in ProcDisc or
        // AdDim the 0 is real: the net price is 0 and the whole line counts as discount.
        if (coef == 0 && N(Comanda1, "ProcDisc") != -100 && N(Comanda1, "AdDim") != -100)
            coef = 1;
        const TBcd real = TBcd::FromDouble(N(Comanda1, "PretOrig")) * TBcd::FromDouble(coef);
        Comanda1->Edit();
        if (TField *f = F(Comanda1, "PUReal"))
            f->SetAsBCD(real);
        Comanda1->Post();
        // 3
        const String tip = S(Comanda1, "TipLinie");
        // Lines of kind T and G get their net price but stay out of the sums. The test therefore
        // comes after the post.
        if (tip == "T" || tip == "G")
            continue;
        const TBcd cant = TBcd::FromDouble(N(Comanda1, "CantAcceptat"));
        const TBcd b = TBcd::FromDouble(N(Comanda1, "PU")) * cant;
        const TBcd n = real * cant;
        brut = brut + b;
        net = net + n;
        // VAT is scaled by net over gross, because the line's TVA belongs to the undiscounted
        // value. A line with zero gross adds none, which also avoids dividing by 0.
        if (b.ToDouble() != 0)
            tva = tva + TBcd::FromDouble(N(Comanda1, "TVA") * n.ToDouble() / b.ToDouble());
    }
    // 4
    Brut = brut.ToDouble();
    Net = net.ToDouble();
    TVA = tva.ToDouble();
    // pValDoc is missing from these captions because the lines engine writes it.
    pValoare->SetCaption(Suma2(Brut));
    pValDiscount->SetCaption(Suma2(Brut - Net));
    pValoareV->SetCaption(Suma2(Brut * curs));
    pValDiscountV->SetCaption(Suma2((Brut - Net) * curs));
    pValDocV->SetCaption(Suma2(Net * curs));
    // 5
    if (pValDoc->Caption() != "pValDoc")
    {
        double v = 0;
        // The caption is text with thousand separators, which have to go before it can be parsed.
        // A caption of 45.00 with VAT 8.55 gives 53.55 for the total with VAT.
        TryStrToFloat(
            StringReplace(pValDoc->Caption(), String(FormatSettings().ThousandSeparator), String(), {rfReplaceAll}), v);
        PValTVA->SetCaption(Suma2(TVA + v));
        pValTVAV->SetCaption(Suma2((TVA + v) * curs));
    }
}

// ---- following the order ----

void TEFakeCmd::SincronComanda1(TField *OriginalField)
{
    if (!FOriginalComanda1 || !FOriginalComanda1->Active() || FOriginalComanda1->IsEmpty())
        return;
    CodComanda1 = I(FOriginalComanda1, "CodComanda1");
    if (!Comanda1->Locate("CodComanda1", Variant(CodComanda1), {}))
    {
        // The new line is copied with the change handler silent, so its fields arrive as the order
        // has them. The flag is down again before the discounts run.
        FInCopiere = true;
        {
            struct Gata
            {
                bool &f;
                ~Gata() { f = false; }
            } gata{FInCopiere};
            Comanda1->Append();
            CopiazaLinie();
            Comanda1->Post();
        }
        AplicaDiscountAutomat();
        // The discount run and the totals have moved the copy to another row, so the line is
        // looked up again before its field is compared.
        Comanda1->Locate("CodComanda1", Variant(CodComanda1), {});
    }
    if (!OriginalField)
        return;
    TField *f = Comanda1->FindField(OriginalField->FieldName());
    // A field the copy lacks or an equal value ends here and spares a full discount run.
    if (!f || f->Value() == OriginalField->Value())
        return;
    Comanda1->Edit();
    // FInCopiere is down at this point on purpose: the change goes through DsComand1DataChange to
    // the engines like one made in the copy itself.
    f->SetValue(OriginalField->Value());
    Comanda1->Post();
    AplicaDiscountAutomat();
}

// The line is found by the code of the order's current line, so this must be called while the
// order still stands on the line being removed.
void TEFakeCmd::DeleteRecord()
{
    if (!FOriginalComanda1 || !FOriginalComanda1->Active() || FOriginalComanda1->IsEmpty())
        return;
    CodComanda1 = I(FOriginalComanda1, "CodComanda1");
    if (!Comanda1->Locate("CodComanda1", Variant(CodComanda1), {}))
        return;
    // Removal goes through the lines engine, so the running total in pValDoc follows. The
    // discounts are then recalculated for the lines that remain.
    if (DocArtObj)
        DocArtObj->DeleteRecord(true);
    else
        Comanda1->Delete();
    AplicaDiscountAutomat();
}

// Writes the coefficient of the copy's current line into the order's line with the same code. It
// acts only while the order is in edit; otherwise MemoCoefDiscMaj stores the coefficients when the
// window is destroyed.
void TEFakeCmd::SincronCoefDiscMaj(TDataSet *)
{
    if (!InEditare(FOriginalComanda) || !FOriginalComanda1 || !FOriginalComanda1->Active())
        return;
    // The order's pending line is posted before a second cursor edits the same rows. That cursor
    // leaves the order's current line in place.
    intrarifrm::Post(FOriginalComanda1);
    TMemTable c;
    c.CloneCursor(*FOriginalComanda1, true);
    // A line the discount engine added exists only in the copy under its temporary code, so no
    // match is a normal case.
    if (!c.Locate("CodComanda1", Variant(I(Comanda1, "CodComanda1")), {}))
        return;
    c.Edit();
    c.FieldByName("CoefDiscMaj")->SetAsFloat(N(Comanda1, "CoefDiscMaj"));
    c.Post();
}

// Works as SincronCoefDiscMaj does, for the net price. DupaPUReal runs only after a price was
// really written, not on the early returns.
void TEFakeCmd::SincronPUReal(TDataSet *)
{
    if (!InEditare(FOriginalComanda) || !FOriginalComanda1 || !FOriginalComanda1->Active())
        return;
    intrarifrm::Post(FOriginalComanda1);
    TMemTable c;
    c.CloneCursor(*FOriginalComanda1, true);
    if (!c.Locate("CodComanda1", Variant(I(Comanda1, "CodComanda1")), {}))
        return;
    c.Edit();
    c.FieldByName("PUReal")->SetAsFloat(N(Comanda1, "PUReal"));
    c.Post();
    if (DupaPUReal)
        DupaPUReal();
}

void TEFakeCmd::MemoCoefDiscMaj()
{
    // an order being edited stores its coefficients with its own save: writing them now would keep them past a
    // cancel, beside the old prices
    if (InEditare(FOriginalComanda) || !Comanda1 || !Comanda1->Active() || !Qlv32_MainSQLConnection)
        return;
    // SQL needs a decimal point, whatever the local separator is.
    TFormatSettings fs = FormatSettings();
    fs.DecimalSeparator = '.';
    TMemTable c;
    c.CloneCursor(*Comanda1, true);
    for (c.First(); !c.Eof(); c.Next())
    {
        const String tip = S(&c, "TipLinie");
        const int64_t cod = I(&c, "CodComanda1");
        // Only lines of kind "=" and "S" with a positive code are stored, which leaves out the
        // temporary lines.
        if ((tip != "=" && tip != "S") || cod <= 0)
            continue;
        // Each line is updated in an autonomous transaction, so its commit does not touch one
        // already open on the connection. It is also final: a later rollback there does not undo
        // it. A coefficient of 0.95 is written as 0.95, with at most seven decimals.
        Qlv32_MainSQLConnection->ExecuteDirect(
            "DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\rBEGIN\rUPDATE <OWNER>.COMANDA1 SET COEFDISCMAJ = " +
            FormatFloat("0.#######", N(&c, "CoefDiscMaj"), fs) + " WHERE CODCOMANDA1 = " + IntToStr(cod) +
            ";\rCOMMIT;\rEND;");
    }
}

void TEFakeCmd::DsComand1DataChange(TObject *, TField *Field)
{
    // A null field signals a change of row and not of a value, so there is nothing to recalculate.
    // The flags and engine tests cover bulk copying, the constructor and the teardown.
    if (!Field || FInCopiere || FInDestructie || !DocArtObj || !DiscObj)
        return;
    if (Field->DataSet() != Comanda1)
        return;
    LaSchimbareLinie(DocArtObj, DiscObj, Field,
                     [this]
                     {
                         FInCopiere = true;
                         struct Gata
                         {
                             bool &f;
                             ~Gata() { f = false; }
                         } gata{FInCopiere};
                         // The changed price becomes the base price, from which RecalculTotaluri
                         // derives the net one. The flag keeps this write from entering the
                         // handler again.
                         Scrie(Comanda1, "PretOrig", Variant(N(Comanda1, "PU")));
                         if (TField *ad = F(Comanda1, "AdDim"); ad && ad->AsFloat() != 0)
                             ad->SetAsFloat(ad->AsFloat());
                     });
}

// Colours are in blue, green, red byte order, so 0xFF0000 is blue for G and 0x0000FF is red for T.
// On a selected cell they become cyan and light magenta, with white for other kinds.
int32_t TEFakeCmd::GetFontColor(const String &TipLinie, bool Selectat)
{
    if (Selectat)
        return TipLinie == "G" ? 0xFFFF00 : TipLinie == "T" ? 0xFF80FF : 0xFFFFFF;
    return TipLinie == "G" ? 0xFF0000 : TipLinie == "T" ? 0x0000FF : 0x000000;
}

// ---- showing, closing, printing ----

void TEFakeCmd::DoShow()
{
    TQlvDBEditForm::DoShow();
    QlvDBEditFormShow(this);
}

void TEFakeCmd::QlvDBEditFormShow(TObject *)
{
    // The grid's settings are keyed by window name and document type, so each type keeps its own.
    // The header must have been copied before the window is shown.
    LArtDoc->InitConfig(Name(), IntToStr(I(Comanda, "TipDoc")), "?");
    BtnMoneda->SetText(GetSimbolMoneda(I(Comanda, "Moneda")));
}

void TEFakeCmd::DoClose(TCloseAction &Action)
{
    // The grid's settings are saved before the base class handles the close.
    QlvDBEditFormClose(this);
    TQlvDBEditForm::DoClose(Action);
    // Set after the base call so that it overrides whatever action the base chose: a window kept
    // beside its order has to survive being closed.
    if (Ascuns)
        Action = caHide;
}

void TEFakeCmd::QlvDBEditFormClose(TObject *)
{
    LArtDoc->SaveConfig();
}

void TEFakeCmd::SetCommonInfo()
{
    TQlvDBEditForm::SetCommonInfo();
    // Without a header row only the base class's values stand.
    if (!Comanda->Active() || Comanda->IsEmpty())
        return;
    Qlv_CodDoc = I(Comanda, "CodComanda");
    Qlv_TipDoc = I(Comanda, "TipDoc");
    // The document type decides which header fields hold the partner, person, store or source
    // subunit. Types not listed get only the values common to all.
    switch (Qlv_TipDoc)
    {
    case 8:
    case 18:
    case 57:
        Qlv_Part = I(Comanda, "Partener");
        Qlv_Pers = I(Comanda, "Agent");
        break;
    case 43:
        Qlv_Gest = I(Comanda, "CodGest");
        Qlv_Pers = I(Comanda, "Agent");
        break;
    case 44:
    case 60:
        Qlv_Subunit = I(Comanda, "SubunitSursa");
        break;
    case 53:
        Qlv_Gest = I(Comanda, "CodGest");
        break;
    default:
        break;
    }
    Qlv_ObiecteTbl = "Comanda1";
    Qlv_ObiecteFDoc = "CodObiect";
    Qlv_CodObiecteTbl = "CODCOMANDA";
    Qlv_SubunitateDoc = Subunitate();
}

// Nothing is marked unless a version was chosen and the list was really printed. The mark adds bit
// 2 to the order's current Listat and keeps the other bits: 1 becomes 3, and 3 stays 3.
void TEFakeCmd::BPrintClick(TObject *)
{
    if (!CereVersiune || !CereVersiune(BPrint))
        return;
    TListProforma l(I(Comanda, "CodComanda"), Comanda1, BPrint, 189);
    l.CodLocatie = I(Comanda, "CodLocatie");
    l.CodPart = I(Comanda, "Partener");
    if (!TiparesteProforma || !TiparesteProforma(l))
        return;
    // the order's printed marks as they stand now
    SetDocListat(int32_t(I(Comanda, "TipDoc")), I(Comanda, "CodComanda"), "Listat",
                 int32_t(I(FOriginalComanda, "Listat") | 2));
}
