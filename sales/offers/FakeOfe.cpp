// The pro-forma dialog of an offer over private copies of its header and lines.
#include "sales/offers/FakeOfe.h"

#include "documents/ControaleDoc.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/outputs/IesiriFrmUtil.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "lists/ListUtils.h"
#include "pricing/DiscUnit.h"
#include "sales/offers/ListOferta.h"
#include "sales/ProformaCopie.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <cmath>

// Builds a pro-forma view of one offer: the header and its lines are copied into memory tables,
// priced after discount, summed and printed from there, while the offer's own data sets are only
// read. The steps depend on one another: PreiaOfe makes the header row and zeroes its value,
// PreiaOfe1 fills the lines and adds them into that value, and AplicaDiscountAutomat then uses the
// value and the line coefficients for the totals. Two engines work on the line copy, and field
// changes reach them through DsOferta1DataChange, which stays quiet while FInCopiere or
// FInDestructie is set.
TEFakeOfe *EFakeOfe = nullptr;

using namespace proforma;

namespace
{
// A column the data set lacks is skipped without an error, so callers can write columns that not
// every offer carries. The data set must already be in edit or insert state.
void Scrie(TDataSet *d, const char *Camp, double v)
{
    if (TField *f = F(d, Camp))
        f->SetAsFloat(v);
}
// the rows have the same columns in the same order: copied by position
void CopiazaRand(TDataSet *Sursa, TDataSet *Dest)
{
    // Matching is by position alone, so a column inserted in the middle of one side would shift
    // every value after it. The target must be in insert or edit state.
    const int n = std::min(Sursa->FieldCount(), Dest->FieldCount());
    for (int i = 0; i < n; ++i)
        Dest->Fields(i)->SetValue(Sursa->Fields(i)->Value());
}
// the first letter of a line kind, a blank for none
String Tip(const String &TipLinie)
{
    const String t = Trim(TipLinie);
    return t.isEmpty() ? String(" ") : Copy(t, 1, 1);
}
} // namespace

// The tables are built before the controls and engines that bind to them, and stay empty until
// PreiaOfe and PreiaOfe1 run. The form owns the tables and data sources; the two engines are
// deleted by the destructor.
TEFakeOfe::TEFakeOfe(TComponent *AOwner, TDataSet *aOferta, TDataSet *aOferta1)
    : TQlvDBEditForm(AOwner), TOOfe(aOferta), TOOfe1(aOferta1)
{
    // 2: the header's copy with the header's fields and indexes
    TOfe = new TQlvDBMemTable(this);
    TOfe->SetName("TOfe");
    TOfe->CopyFieldDefs(*aOferta);
    for (int i = 0; i < aOferta->IndexDefs().Count(); ++i)
        TOfe->IndexDefs().AddIndexDef() = aOferta->IndexDefs().Items(i);
    TOfe->CreateDataSet();
    // 3: the lines' copy, in the offer's line order
    TOfe1 = new TQlvDBMemTable(this);
    TOfe1->SetName("TOfe1");
    TOfe1->CopyFieldDefs(*aOferta1);
    // The line order can be kept only when the offer's lines carry this column; without it the
    // copy has no index and keeps the order of insertion.
    const bool cuIndex = TOfe1->FieldDefs().IndexOf("IndexLocal") >= 0;
    if (cuIndex)
        TOfe1->IndexDefs().Add("IndexLocal", "IndexLocal");
    TOfe1->CreateDataSet();
    if (cuIndex)
        TOfe1->SetIndexName("IndexLocal");
    TOfe1->AfterScroll = [this](TDataSet *)
    {
        // DocArtObj is null both while the constructor runs and during teardown, so a scroll at
        // those times does nothing.
        if (DocArtObj && !FInDestructie)
            DocArtObj->DetailRecordChange();
    };
    TOfe1->AfterInsert = [this](TDataSet *d)
    {
        // a provisional code, overwritten by a copied line's own
        --CodOferta1;
        if (d->FieldCount() > 0)
            d->Fields(0)->SetAsLargeInt(CodOferta1);
    };

    // 4: the window
    SetName("EFakeOfe");
    CreateTitleBar();
    SetCaption("Info proforma ");
    SetBounds(60, 60, 900, 520);
    DSOferta = new TDataSource(this);
    DsOferta1 = new TDataSource(this);
    DsOferta1->OnDataChange = [this](TObject *s, TField *f) { DsOferta1DataChange(s, f); };

    auto *sus = intrarifrm::Panou(this, this, "PTop", String(), 0, 0, 900, 36, alTop);
    const TPanouMoneda moneda = PanouMoneda(this, sus, DSOferta);
    PMoneda = moneda.Panou;
    BtnMoneda = moneda.Moneda;
    BtnMoneda->SetLookupField("CODMONEDA");
    BtnMoneda->SetLookupDisplay("DEN_MONEDA");
    RCurs = moneda.Curs;
    // the bank button does nothing here
    BBanca = moneda.Banca;
    BPrint = intrarifrm::Buton(this, sus, "BPrint", "&Listare", 710, 3, 80);
    BPrint->SetHint("Document");
    BPrint->OnClick = [this](TObject *s) { BPrintClick(s); };
    BClose = intrarifrm::Buton(this, sus, "BClose", "Inchide", 800, 3, 80);
    BClose->OnClick = [this](TObject *)
    {
        SetModalResult(mrOk);
        Close();
    };

    auto *jos = intrarifrm::Panou(this, this, "PTotal", String(), 0, 0, 900, 86, alBottom);
    intrarifrm::Eticheta(this, jos, "LValoare", "TOTAL ((disc.excl.)", 420, 8, 170);
    PValoare = doccontrole::Suma(this, jos, "PValoare", 600, 4, 140);
    intrarifrm::Eticheta(this, jos, "LValDiscount", "Discount", 420, 34, 170);
    PValDiscount = doccontrole::Suma(this, jos, "PValDiscount", 600, 30, 140);
    intrarifrm::Eticheta(this, jos, "LValDoc", "TOTAL ((disc.incl.)", 420, 60, 170);
    PValDoc = doccontrole::Suma(this, jos, "PValDoc", 600, 56, 140);
    PValDocV = doccontrole::Suma(this, jos, "PValDocV", 744, 56, 150);

    LArtDoc = iesirifrm::Grila(this, this, "LArtDoc", DsOferta1, alClient);
    iesirifrm::Coloane(LArtDoc, {{"AutoNumbering", "Nr"},
                                 {"DenObiect", "Articol"},
                                 {"selectie", ""},
                                 {"DenUM", "UM"},
                                 {"CantMin", "Cant."},
                                 {"PULei", "Pret lei"},
                                 {"PU", "Pret"},
                                 {"Valoare", "Valoare"},
                                 {"PUReal", "PU Real"},
                                 {"Termen", "Termen"},
                                 {"ProcAdaos", "%Ad"},
                                 {"ProcDiscount", "%Disc"},
                                 {"DenUM1", "UMSpec->"},
                                 {"AcceptUM1", "Acceptat"},
                                 {"D1", "D1"},
                                 {"D2", "D2"},
                                 {"D3", "D3"},
                                 {"Scadenta", "Zile plata"},
                                 {"Obs", "Observatii"}});
    LArtDoc->SetReadOnly(true);
    // A selected cell gets the selected colour only while the grid has the focus; otherwise it
    // keeps the normal colour of its line kind.
    LArtDoc->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &, int, TColumn *, uint32_t Stare, bool &)
    {
        if (!c || !TOfe1->Active() || TOfe1->IsEmpty())
            return;
        const bool selectat = (Stare & (1u << gdSelected)) != 0 && LArtDoc->Focused();
        c->Font()->SetColor(TColor(GetFontColor(S(TOfe1, "TipLinie"), selectat)));
    };
    // The change handler is already attached here although both engines are still null, which is
    // why DsOferta1DataChange tests them first.
    DsOferta1->SetDataSet(TOfe1);

    // 5, 6: the engines
    DiscObj = new TDiscountIesObj(DsOferta1, [this](TObject *s, TField *f) { DsOferta1DataChange(s, f); });
    InitDiscObjContext();
    DocArtObj = new TDocArticole(true);
    InitDocArtContext();

    // 7
    DSOferta->SetDataSet(TOfe);
    LArtDoc->InitConfig(Name(), "0", "?");

    // Both hooks get a default here; a caller that wants another behaviour replaces them after
    // construction.
    if (!TiparesteProforma)
        TiparesteProforma = [](TListProformaOfe &Lista) { return Lista.DoListare(String()); };
    if (!CereVersiune)
        CereVersiune = [](TComponent *Sender) { return CereVerLista(397, Sender, false, "Versiuni posibile", false); };
    EFakeOfe = this;
}

TEFakeOfe::~TEFakeOfe()
{
    // The data sets outlive this body, being freed with the form, so their handlers, which capture
    // this, are detached first. The global is cleared only if it still points here, since a later
    // dialog may have taken it.
    FInDestructie = true;
    if (EFakeOfe == this)
        EFakeOfe = nullptr;
    if (TOfe1)
    {
        TOfe1->AfterScroll = nullptr;
        TOfe1->AfterInsert = nullptr;
    }
    if (DsOferta1)
        DsOferta1->OnDataChange = nullptr;
    // The member is nulled before the delete, so a handler that runs while the engine is being
    // destroyed finds null and not a half-destroyed object.
    TDocArticole *a = DocArtObj;
    DocArtObj = nullptr;
    delete a;
    TDiscountIesObj *d = DiscObj;
    DiscObj = nullptr;
    delete d;
}

namespace
{
// Both engines are bound with the same column names, so they work on the same line columns. The
// price column among them is Pret, not PU.
const TColoane ColoaneOferta{"CodOferta1", "DenObiect", "Pret", "CantMin", "ProcAdaos", "ProcDiscount", "TVA"};
} // namespace

void TEFakeOfe::InitDiscObjContext()
{
    LeagaDiscount(DiscObj, TOfe1, ColoaneOferta);
}

void TEFakeOfe::InitDocArtContext()
{
    LeagaArticole(DocArtObj, TOfe, TOfe1, ColoaneOferta, PValDoc, PValDocV);
}

double TEFakeOfe::Curs() const
{
    // A zero rate counts as 1, which leaves amounts unchanged when multiplied.
    const double c = N(TOfe, "Curs");
    return c == 0 ? 1 : c;
}

bool TEFakeOfe::InValuta() const
{
    // The rate is cut to its whole part first: 4.97 gives 4 and counts, while 0.85 gives 0 and
    // does not.
    return I(TOfe, "Moneda") >= 1 && std::trunc(N(TOfe, "Curs")) != 0;
}

// ---- taking the offer

void TEFakeOfe::PreiaOfe()
{
    // The copy holds one header row, so any earlier one is removed before the offer's current
    // record is taken over.
    const TCopiere copiere(TOfe, FInCopiere);
    while (!TOfe->IsEmpty())
        TOfe->Delete();
    TOfe->Append();
    CopiazaRand(TOOfe, TOfe);
    // The copied value is dropped because PreiaOfe1 sums it again from the lines. Running
    // PreiaOfe1 twice without this reset would count the lines twice.
    Scrie(TOfe, "Valoare", 0);
    TOfe->Post();
    DocArtObj->MasterRecordChange();
    const bool valuta = InValuta();
    PMoneda->SetVisible(valuta);
    PValDocV->SetVisible(valuta);
    if (TQlvDBColumn *c = LArtDoc->GetColumnByFieldName("PULei"))
        c->SetVisible(valuta);
}

void TEFakeOfe::PreiaOfe1()
{
    {
        // The inner block ends the copying guard before MasterRecordChange below, so the engine is
        // told about the new lines once, with the full set in place.
        const TCopiere copiere(TOfe1, FInCopiere);
        while (!TOfe1->IsEmpty())
        {
            TOfe1->First();
            TOfe1->Delete();
        }
        const double r = Curs();
        // the offer's lines read through a cursor of their own: the caller's position stays
        TMemTable o;
        o.CloneCursor(*TOOfe1, true);
        for (o.First(); !o.Eof(); o.Next())
        {
            TOfe1->Append();
            CopiazaRand(&o, TOfe1);
            // A discount is a negative percentage: PU 200 with ProcDiscount -10 gives PUReal 180.
            // With Pret 150 the coefficient is 180 / 150 = 1.2, from which AplicaDiscountAutomat
            // gets 180 back. A zero Pret takes 1 to avoid the division.
            const double pu = N(TOfe1, "PU");
            const double real = pu * (N(TOfe1, "ProcDiscount") + 100) / 100;
            Scrie(TOfe1, "PULei", pu * r);
            Scrie(TOfe1, "PUReal", real);
            Scrie(TOfe1, "CoefDiscMaj", N(TOfe1, "Pret") == 0 ? 1 : real / N(TOfe1, "Pret"));
            const double valoare = N(TOfe1, "CantMin") * pu;
            Scrie(TOfe1, "Valoare", valoare);
            TOfe1->Post();
            TOfe->Edit();
            Scrie(TOfe, "Valoare", N(TOfe, "Valoare") + valoare);
            TOfe->Post();
        }
        TOfe1->First();
    }
    DocArtObj->MasterRecordChange();
}

void TEFakeOfe::AplicaDiscountAutomat()
{
    // 1
    TDiscountIesObj *o = DiscObj;
    o->DePeComanda = false;
    o->FCodPart = I(TOOfe, "Partener");
    o->DiscountBrelmont = false;
    o->FValoareFacturata = N(TOfe, "Valoare") * Curs();
    o->FDistantaClient = GetDistantaSediu(I(TOOfe, "CodLocatie"));
    o->FCodLocatie = I(TOOfe, "CodLocatie");
    // Without an offer date the engine keeps the reference date it already had.
    if (TField *d = F(TOOfe, "DATAOFERTA"); d && !d->IsNull())
        o->FDataReferintaDoc = d->AsDateTime();
    o->FZilePlata = 0;
    o->DelegatPropriu = false;
    // 2
    double brut = 0, net = 0;
    {
        const TCopiere copiere(TOfe1, FInCopiere, true);
        for (TOfe1->First(); !TOfe1->Eof(); TOfe1->Next())
        {
            const double real = N(TOfe1, "Pret") * N(TOfe1, "CoefDiscMaj");
            TOfe1->Edit();
            Scrie(TOfe1, "PUReal", real);
            TOfe1->Post();
            // Lines of kind T or G get their PUReal above but stay out of both sums.
            const String tip = Tip(S(TOfe1, "TipLinie"));
            if (tip == "T" || tip == "G")
                continue;
            net += real * N(TOfe1, "CantMin");
            brut += N(TOfe1, "PU") * N(TOfe1, "CantMin");
        }
    }
    // 3: the discount is the rounded difference of the sums, not the difference of the rounded totals
    Brut = brut;
    Net = net;
    PValoare->SetCaption(Suma2(brut));
    // With brut 10.004 and net 5.006 the difference 4.998 shows as 5.00 at two decimals, while the
    // rounded totals would give 10.00 - 5.01 = 4.99.
    PValDiscount->SetCaption(Suma2(brut - net));
    PValDoc->SetCaption(Suma2(net));
}

void TEFakeOfe::DsOferta1DataChange(TObject *, TField *Field)
{
    // A null field means the record changed, not a value. Changes made during copying or teardown
    // are ignored too, so the engines do not recalculate half-filled lines.
    if (!Field || FInCopiere || FInDestructie || !DocArtObj || !DiscObj || Field->DataSet() != TOfe1)
        return;
    LaSchimbareLinie(DocArtObj, DiscObj, Field,
                     [this]
                     {
                         if (TOfe1->State() != dsEdit && TOfe1->State() != dsInsert)
                             TOfe1->Edit();
                         Scrie(TOfe1, "Pret", N(TOfe1, "PU"));
                         // the markup applied anew
                         if (TField *ad = F(TOfe1, "ProcAdaos"); ad && ad->AsFloat() != 0)
                             ad->SetAsFloat(ad->AsFloat());
                     });
}

int32_t TEFakeOfe::GetFontColor(const String &TipLinie, bool Selectat)
{
    // colours as the platform keeps them: blue in the high byte
    const String t = Tip(TipLinie);
    // Read as blue, green, red: G is blue, or cyan when selected; T is red, or light magenta when
    // selected; the rest are black, or white when selected.
    if (t == "G")
        return Selectat ? 0xFFFF00 : 0xFF0000;
    if (t == "T")
        return Selectat ? 0xFF80FF : 0x0000FF;
    return Selectat ? 0xFFFFFF : 0x000000;
}

// ---- showing, closing, printing

void TEFakeOfe::DoShow()
{
    TQlvDBEditForm::DoShow();
    LArtDoc->InitConfig(Name(), IntToStr(I(TOOfe, "TipDoc")), "?");
}

void TEFakeOfe::DoClose(TCloseAction &Action)
{
    LArtDoc->SaveConfig();
    TQlvDBEditForm::DoClose(Action);
}

void TEFakeOfe::Resize()
{
    TQlvDBEditForm::Resize();
    // The grid is still null when SetBounds in the constructor causes a resize.
    if (LArtDoc)
        LArtDoc->ExpandToGridWidth();
}

void TEFakeOfe::SetCommonInfo()
{
    TQlvDBEditForm::SetCommonInfo();
    // Without a current offer the values set by the base class stay as they are.
    if (!TOOfe || !TOOfe->Active() || TOOfe->IsEmpty())
        return;
    Qlv_CodDoc = I(TOOfe, "CodOferta");
    Qlv_TipDoc = I(TOOfe, "TipDoc");
    Qlv_Part = I(TOOfe, "Partener");
    Qlv_AGENDA = I(TOOfe, "CodLocatie");
    Qlv_Contact = I(TOOfe, "CodPersC");
    Qlv_Pers = I(TOOfe, "Agent");
    Qlv_SubunitateDoc = I(TOOfe, "Subunitatea");
    Qlv_ObiecteTbl = "Oferta1";
    Qlv_ObiecteFDoc = "CodObiect";
    Qlv_CodObiecteTbl = "CodOferta";
}

void TEFakeOfe::BPrintClick(TObject *)
{
    // the list's id on its button, the version beside it once chosen
    BPrint->SetTag(397);
    if (!CereVersiune || !CereVersiune(BPrint))
        return;
    TListProformaOfe l(I(TOfe, "CodOferta"), TOfe1, BPrint, 397);
    // If one of the codes cannot be read, all three become 0, so the list never gets a mix of read
    // and missing codes.
    try
    {
        l.CodLocatie = I(TOfe, "CodLocatie");
        l.CodContact = I(TOfe, "CodPersC");
        l.CodPart = I(TOfe, "Partener");
    }
    catch (const Exception &)
    {
        l.CodLocatie = l.CodContact = l.CodPart = 0;
    }
    if (TiparesteProforma)
        TiparesteProforma(l);
}
