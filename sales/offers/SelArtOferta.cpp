#include "sales/offers/SelArtOferta.h"

#include "sales/offers/SelArtOfertaNecesar.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvForms.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Forms.h"

namespace
{
// The dialog: the offer lines in a grid whose only editable column is the quantity taken.
class TFrmSelArtOferta : public TQlvTitleForm
{
public:
    explicit TFrmSelArtOferta(TMemTable *Linii) : TQlvTitleForm(nullptr)
    {
        SetName("ESelArtOferta");
        CreateTitleBar();
        SetCaption("Preluare articole din oferte");
        SetClientSize(720, 420);
        SetPosition(poMainFormCenter);
        Ds = new TDataSource(this);
        Ds->SetDataSet(Linii);
        auto buton = [this](const char *Nume, const char *Text, TModalResult R)
        {
            auto *b = new TQlvGlassButton(this);
            b->SetName(Nume);
            b->SetParent(this);
            b->SetAlign(alBottom);
            b->SetCaption(Text);
            b->SetModalResult(R);
            return b;
        };
        BRenunt = buton("BRenunt", "&Renunt", mrCancel);
        BOk = buton("BOk", "O&K", mrOk);
        Grid = new TQlvDBGrid(this);
        Grid->SetName("Grid");
        Grid->SetParent(this);
        Grid->SetAlign(alClient);
        for (const auto &[camp, titlu] :
             {std::pair{"CodOferta", "Oferta"}, std::pair{"DenObiect", "Articol"}, std::pair{"Pret", "Pret"},
              std::pair{"ProcDiscount", "% Disc"}, std::pair{"CantMin", "Cant. min."}, std::pair{"Preluat", "Preluat"}})
        {
            TColumn *c = Grid->Columns()->Add();
            c->SetFieldName(camp);
            c->Title()->SetCaption(titlu);
            c->SetReadOnly(String(camp) != "Preluat");
        }
        Grid->SetDataSource(Ds);
    }
    String ClassName() const override { return "TFrmSelArtOferta"; }
    TDataSource *Ds = nullptr;
    TQlvDBGrid *Grid = nullptr;
    TQlvGlassButton *BOk = nullptr, *BRenunt = nullptr;
};

void Scrie(TDataSet *d, std::initializer_list<const char *> Nume, const Variant &v)
{
    for (const char *n : Nume)
        if (TField *f = d->FindField(n))
        {
            f->SetValue(v);
            return;
        }
}
} // namespace

TESelArtOferta::TESelArtOferta(int64_t aTipDoc, int64_t aPart, TDateTime aDataRef, TDataSet *aMasterTbl,
                               TDataSet *aDocTbl, int64_t aTipObiect, int64_t aMoneda)
    : FTipDoc(aTipDoc), FTipOf(TipOferta(aTipDoc)), FPart(aPart), FTipObiect(aTipObiect), FMoneda(aMoneda),
      FDataRef(aDataRef), MasterTbl(aMasterTbl), DocTbl(aDocTbl), Linii(std::make_unique<TMemTable>(nullptr)),
      ListaAgenti(std::make_unique<TStringList>()), ListaObs(std::make_unique<TStringList>()),
      ListaOferte(std::make_unique<TStringList>()), Cursuri(std::make_unique<TMemTable>(nullptr))
{
    for (const char *c : {"CodOferta", "CodOferta1", "CodObiect", "UmSec", "Agent"})
        Linii->FieldDefs().Add(c, ftLargeint, 0);
    for (const char *c : {"Pret", "ProcAdaos", "ProcDiscount", "CantMin", "Preluat"})
        Linii->FieldDefs().Add(c, ftFloat, 0);
    Linii->FieldDefs().Add("DenObiect", ftString, 200);
    Linii->FieldDefs().Add("ObsOferta", ftString, 200);
    Linii->FieldDefs().Add("DataEnd", ftDateTime, 0);
    Linii->FieldDefs().Add("Moneda", ftLargeint, 0);
    Linii->FieldDefs().Add("Rotunjire", ftLargeint, 0);
    Linii->FieldDefs().Add("IdxPreluare", ftLargeint, 0);
    Linii->CreateDataSet();
    // the order in which lines are first taken: a line set back to 0 loses its number, taken again it gets a new one
    Linii->FieldByName("Preluat")->OnChange = [this](TField *f)
    {
        if (fSkipDataChange)
            return;
        TField *idx = Linii->FieldByName("IdxPreluare");
        if (f->AsFloat() == 0)
            idx->SetAsLargeInt(0);
        else if (idx->AsLargeInt() == 0)
            idx->SetAsLargeInt(++LastIdxPreluare);
    };
    Cursuri->FieldDefs().Add("CodMoneda", ftLargeint, 0);
    Cursuri->FieldDefs().Add("Curs", ftFloat, 0);
    Cursuri->CreateDataSet();
    ArataDialog = [](TESelArtOferta &s)
    {
        TFrmSelArtOferta f(s.Linii.get());
        return f.ShowModal() == mrOk;
    };
}

TESelArtOferta::~TESelArtOferta() = default;

std::function<void(TESelArtOferta &)> &TESelArtOferta::DupaSelectie()
{
    static std::function<void(TESelArtOferta &)> f;
    return f;
}

int32_t TESelArtOferta::TipOferta(int64_t TipDoc)
{
    switch (TipDoc)
    {
    case 1:
    case 2:
    case 5:
    case 8:
    case 10:
        return 51;
    case 18:
    case 19:
    case 20:
    case 27:
    case 34:
    case 92:
        return 50;
    default:
        return 0;
    }
}

void TESelArtOferta::IncarcaLinii()
{
    Linii->EmptyDataSet();
    TField *locatie = MasterTbl ? MasterTbl->FindField("CodLocatie") : nullptr;
    FCodLocatie = locatie ? locatie->AsLargeInt() : 0;
    // the subunit of the document being edited when the session works across subunits
    const int64_t subunit = g_Subunitate() < 2 ? Qlv_SubunitateDoc : g_Subunitate();
    Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_OFERTA.Umple_TMP_SelArtOfe(" + IntToStr(FTipOf) +
                                           ", '" + FormatDateTime("dd.mm.yyyy", FDataRef) + "', " + IntToStr(FPart) +
                                           ", " + IntToStr(FCodLocatie) + ", " + IntToStr(subunit) + "); END;");
    // the firm may keep the chooser to offers in the document's currency; otherwise a lei document takes
    // foreign-currency offers at the rate
    const bool doarMoneda = Constanta("PrelOfeMonCmd") == 1;
    const String rot = FTipOf == 51 ? "a.rotunjire" : "a.rotvaluta";
    auto q = qlvtools::OpenSql(
        "SELECT o.codoferta, o1.codoferta1, o1.codobiect, o1.umsec, COALESCE(o.agent, 0) AS agent, o1.pret, "
        "o1.procadaos, o1.procdiscount, o1.cantmin, a.denumire AS denobiect, o.obs, o.dataend, "
        "COALESCE(o.moneda, 0) AS moneda, COALESCE(" +
            rot +
            ", 0) AS rotunjire FROM "
            "<OWNER>.tmp_selartofe x JOIN <OWNER>.oferta1 o1 ON o1.codoferta1 = x.codoferta1 JOIN <OWNER>.oferta o ON "
            "o.codoferta = o1.codoferta LEFT JOIN <OWNER>.nartobj a ON a.codobiect = o1.codobiect " +
            String(doarMoneda ? "WHERE COALESCE(o.moneda, 0) = " + IntToStr(FMoneda) : String()) +
            " ORDER BY o.codoferta, o1.codoferta1",
        Qlv32_MainSQLConnection);
    fSkipDataChange = true;
    for (q->First(); !q->Eof(); q->Next())
    {
        Linii->Append();
        for (int i = 0; i < 9; ++i)
            Linii->Fields(i)->SetValue(q->Fields(i)->Value());
        Linii->FieldByName("Preluat")->SetAsFloat(0);
        Linii->FieldByName("DenObiect")->SetAsString(q->FieldByName("denobiect")->AsString());
        Linii->FieldByName("ObsOferta")->SetAsString(q->FieldByName("obs")->AsString());
        Linii->FieldByName("DataEnd")->SetValue(q->FieldByName("dataend")->Value());
        Linii->FieldByName("Moneda")->SetAsLargeInt(q->FieldByName("moneda")->AsLargeInt());
        Linii->FieldByName("Rotunjire")->SetAsLargeInt(q->FieldByName("rotunjire")->AsLargeInt());
        Linii->FieldByName("IdxPreluare")->SetAsLargeInt(0);
        Linii->Post();
    }
    fSkipDataChange = false;
    UmpleCursuri();
}

int64_t TESelArtOferta::Constanta(const String &Simbol)
{
    const TAnLuna luna = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    return StrToInt64Def(Trim(GetValConstanta(Simbol, luna.An, luna.Luna)), 0);
}

void TESelArtOferta::UmpleCursuri()
{
    Cursuri->EmptyDataSet();
    if (FMoneda != 0 || (FTipDoc != 1 && FTipDoc != 2 && FTipDoc != 18 && FTipDoc != 19 && FTipDoc != 20))
        return;
    const int32_t banca = int32_t(Constanta("BancaCursPUV"));
    const double transfer = 1 + GetProcCursTransf(int32_t(FPart)) / 100;
    for (Linii->Last(); !Linii->Bof(); Linii->Prior())
    {
        const int64_t moneda = Linii->FieldByName("Moneda")->AsLargeInt();
        if (moneda == 0 || Cursuri->Locate("CodMoneda", Variant(static_cast<long long>(moneda)), {}))
            continue;
        double curs = GetCursMoneda(int32_t(moneda), banca, DateToStr(FDataRef));
        if (curs == 0)
            curs = 1;
        Cursuri->Append();
        Cursuri->FieldByName("CodMoneda")->SetAsLargeInt(moneda);
        Cursuri->FieldByName("Curs")->SetAsFloat(curs * transfer);
        Cursuri->Post();
    }
    Linii->First();
}

double TESelArtOferta::CursLinie() const
{
    const int64_t moneda = Linii->FieldByName("Moneda")->AsLargeInt();
    if (FMoneda != 0 || moneda <= 0)
        return 1;
    if (!Cursuri->Locate("CodMoneda", Variant(static_cast<long long>(moneda)), {}))
        return 1;
    return Cursuri->FieldByName("Curs")->AsFloat();
}

void TESelArtOferta::DoSelectArtOfe()
{
    ListaAgenti->Clear();
    ListaObs->Clear();
    ListaOferte->Clear();
    if (DupaSelectie())
    {
        DupaSelectie()(*this);
        return;
    }
    IncarcaLinii();
    if (Linii->IsEmpty())
    {
        MultiLangMsgDlg(Format("Nu sunt oferte valabile la data %s ...", {DateToStr(FDataRef)}), String(), mtError,
                        taCenter, {mbOK}, mbOK, 0);
        return;
    }
    // mixed currencies keep the dialog open: nothing was written and the user may change what is taken
    while (ArataDialog && ArataDialog(*this))
        if (SelectiiValide() && GenereazaLinii())
            break;
}

bool TESelArtOferta::SelectiiValide()
{
    if (FTipOf != 50)
        return true;
    for (Linii->First(); !Linii->Eof(); Linii->Next())
        if (Linii->FieldByName("Preluat")->AsFloat() != 0 &&
            Nefacturabil(int32_t(Linii->FieldByName("CodObiect")->AsLargeInt())))
        {
            MultiLangMsgDlg(
                Format("Nu poti prelua articole nefacturabile ## %s", {Linii->FieldByName("DenObiect")->AsString()}),
                String(), mtError, taCenter, {mbOK}, mbOK, 0);
            return false;
        }
    return true;
}

void TESelArtOferta::CalculeazaNecesar(int Limita, int LimitaMinima, bool Firma)
{
    const int64_t doc = g_Subunitate() < 2 ? Qlv_SubunitateDoc : g_Subunitate();
    for (Linii->First(); !Linii->Eof(); Linii->Next())
    {
        const necesaroferta::TInfo i = necesaroferta::Citeste(Linii->FieldByName("CodObiect")->AsLargeInt(), Firma,
                                                              g_Subunitate(), doc, Exceptati);
        // every line listed comes from an offer
        const double cant = necesaroferta::Cantitate(Limita, i.Sold(Firma), i.Min, i.Max,
                                                     Linii->FieldByName("CantMin")->AsFloat(), true, LimitaMinima);
        Linii->Edit();
        Linii->FieldByName("Preluat")->SetAsFloat(cant);
        Linii->Post();
    }
    Linii->First();
}

void TESelArtOferta::PreiaAutomatArt()
{
    ListaAgenti->Clear();
    ListaObs->Clear();
    ListaOferte->Clear();
    IncarcaLinii();
    if (Linii->IsEmpty())
        return;
    CalculeazaNecesar(0, 0, g_Subunitate() < 2);
    GenereazaLinii();
}

bool TESelArtOferta::LiniePreluata(double Cant, double CantMin) const
{
    if (Cant == 0)
        return false;
    // a quantity below the offer's minimum is not written; client orders and invoices may give back (negative)
    return Cant >= CantMin || (Cant < 0 && (FTipDoc == 18 || FTipDoc == 19));
}

bool TESelArtOferta::GenereazaLinii()
{
    if (!DocTbl)
        return true;
    // a foreign-currency document takes only lines of its own currency: every line that would be written is checked,
    // one exactly at its minimum and a negative one included
    if (FMoneda > 0)
        for (Linii->First(); !Linii->Eof(); Linii->Next())
            if (LiniePreluata(Linii->FieldByName("Preluat")->AsFloat(), Linii->FieldByName("CantMin")->AsFloat()) &&
                Linii->FieldByName("Moneda")->AsLargeInt() != FMoneda)
            {
                MultiLangMsgDlg("Nu se pot amesteca linii cu monede diferite", String(), mtError, taCenter, {mbOK},
                                mbOK, 0);
                return false;
            }
    const bool acceptZero = Constanta("AcceptZero") != 0;
    // "OfertaOrdPrel": 2 the order the lines were first taken in, 3 offer and line, else the list's order
    const int64_t ordine = Constanta("OfertaOrdPrel");
    const String index = Linii->IndexFieldNames();
    if (ordine == 2)
        Linii->SetIndexFieldNames("IdxPreluare");
    else if (ordine == 3)
        Linii->SetIndexFieldNames("CodOferta;CodOferta1");
    struct TIndex
    {
        TMemTable *T;
        String Vechi;
        ~TIndex() { T->SetIndexFieldNames(Vechi); }
    } revino{Linii.get(), index};
    auto adauga = [](TStringList *l, const String &v)
    {
        if (!v.isEmpty() && l->IndexOf(v) < 0)
            l->Add(v);
    };
    for (Linii->First(); !Linii->Eof(); Linii->Next())
    {
        const double cant = Linii->FieldByName("Preluat")->AsFloat();
        if (cant == 0)
            continue;
        // a line with a quantity names its offer also when it is not written
        adauga(ListaObs.get(), Linii->FieldByName("ObsOferta")->AsString());
        adauga(ListaOferte.get(), IntToStr(Linii->FieldByName("CodOferta")->AsLargeInt()));
        if (Linii->FieldByName("Agent")->AsLargeInt() != 0)
            ListaAgenti->Add(IntToStr(Linii->FieldByName("Agent")->AsLargeInt()));
        if (!LiniePreluata(cant, Linii->FieldByName("CantMin")->AsFloat()))
            continue;
        DocTbl->Append();
        Scrie(DocTbl, {"CodObiect"}, Linii->FieldByName("CodObiect")->Value());
        if (Linii->FieldByName("UmSec")->AsLargeInt() != 0)
            Scrie(DocTbl, {"UMSec"}, Linii->FieldByName("UmSec")->Value());
        // the window completes the line from its article first; the offer's terms are then laid over it
        if (FAfterArtSelected)
            FAfterArtSelected(DocTbl);
        if (DocTbl->State() != dsEdit && DocTbl->State() != dsInsert)
            DocTbl->Edit();
        const double curs = CursLinie();
        double pret = Linii->FieldByName("Pret")->AsFloat();
        if (FMoneda == 0 && Linii->FieldByName("Moneda")->AsLargeInt() > 0)
        {
            pret = RoundPret(pret * curs, int(Linii->FieldByName("Rotunjire")->AsLargeInt()));
            if (FTipDoc == 19 || FTipDoc == 20)
                Scrie(DocTbl, {"Curs"}, Variant(curs));
        }
        Scrie(DocTbl, {"CantComandat", "Cant"}, Variant(cant));
        Scrie(DocTbl, {"CantAcceptat"}, Variant(acceptZero ? 0.0 : cant));
        Scrie(DocTbl, {"RestAcceptat"}, Variant(acceptZero ? 0.0 : cant));
        Scrie(DocTbl, {"PU", "Pret"}, Variant(pret));
        Scrie(DocTbl, {"ProcDisc"}, Linii->FieldByName("ProcDiscount")->Value());
        Scrie(DocTbl, {"CodOferta1"}, Linii->FieldByName("CodOferta1")->Value());
        DocTbl->Post();
        if (FAfterLineImported)
            FAfterLineImported(DocTbl);
    }
    return true;
}
