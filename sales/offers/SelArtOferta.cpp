#include "sales/offers/SelArtOferta.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvForms.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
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
        for (const auto &[camp, titlu] : {std::pair{"CodOferta", "Oferta"}, std::pair{"DenObiect", "Articol"},
                                          std::pair{"Pret", "Pret"}, std::pair{"ProcDiscount", "% Disc"},
                                          std::pair{"CantMin", "Cant. min."}, std::pair{"Preluat", "Preluat"}})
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
      FDataRef(aDataRef),
      MasterTbl(aMasterTbl), DocTbl(aDocTbl), Linii(std::make_unique<TMemTable>(nullptr)),
      ListaAgenti(std::make_unique<TStringList>()), ListaObs(std::make_unique<TStringList>()),
      ListaOferte(std::make_unique<TStringList>())
{
    for (const char *c : {"CodOferta", "CodOferta1", "CodObiect", "UmSec", "Agent"})
        Linii->FieldDefs().Add(c, ftLargeint, 0);
    for (const char *c : {"Pret", "ProcAdaos", "ProcDiscount", "CantMin", "Preluat"})
        Linii->FieldDefs().Add(c, ftFloat, 0);
    Linii->FieldDefs().Add("DenObiect", ftString, 200);
    Linii->FieldDefs().Add("ObsOferta", ftString, 200);
    Linii->FieldDefs().Add("DataEnd", ftDateTime, 0);
    Linii->CreateDataSet();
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
                                           ", '" + FormatDateTime("dd.mm.yyyy", FDataRef) + "', " +
                                           IntToStr(FPart) + ", " + IntToStr(FCodLocatie) + ", " +
                                           IntToStr(subunit) + "); END;");
    // the lines are taken at their offer's price: only offers in the document's currency
    auto q = qlvtools::OpenSql(
        "SELECT o.codoferta, o1.codoferta1, o1.codobiect, o1.umsec, COALESCE(o.agent, 0) AS agent, o1.pret, "
        "o1.procadaos, o1.procdiscount, o1.cantmin, a.denumire AS denobiect, o.obs, o.dataend FROM "
        "<OWNER>.tmp_selartofe x JOIN <OWNER>.oferta1 o1 ON o1.codoferta1 = x.codoferta1 JOIN <OWNER>.oferta o ON "
        "o.codoferta = o1.codoferta LEFT JOIN <OWNER>.nartobj a ON a.codobiect = o1.codobiect "
        "WHERE COALESCE(o.moneda, 0) = " +
            IntToStr(FMoneda) + " ORDER BY o.codoferta, o1.codoferta1",
        Qlv32_MainSQLConnection);
    for (q->First(); !q->Eof(); q->Next())
    {
        Linii->Append();
        for (int i = 0; i < 9; ++i)
            Linii->Fields(i)->SetValue(q->Fields(i)->Value());
        Linii->FieldByName("Preluat")->SetAsFloat(0);
        Linii->FieldByName("DenObiect")->SetAsString(q->FieldByName("denobiect")->AsString());
        Linii->FieldByName("ObsOferta")->SetAsString(q->FieldByName("obs")->AsString());
        Linii->FieldByName("DataEnd")->SetValue(q->FieldByName("dataend")->Value());
        Linii->Post();
    }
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
    if (ArataDialog && ArataDialog(*this))
        GenereazaLinii();
}

void TESelArtOferta::GenereazaLinii()
{
    if (!DocTbl)
        return;
    auto adauga = [](TStringList *l, const String &v)
    {
        if (!v.isEmpty() && l->IndexOf(v) < 0)
            l->Add(v);
    };
    for (Linii->First(); !Linii->Eof(); Linii->Next())
    {
        const double cant = Linii->FieldByName("Preluat")->AsFloat();
        if (cant <= 0)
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
        Scrie(DocTbl, {"CantComandat", "Cant"}, Variant(cant));
        Scrie(DocTbl, {"CantAcceptat"}, Variant(cant));
        Scrie(DocTbl, {"RestAcceptat"}, Variant(cant));
        Scrie(DocTbl, {"PU", "Pret"}, Linii->FieldByName("Pret")->Value());
        Scrie(DocTbl, {"ProcDisc"}, Linii->FieldByName("ProcDiscount")->Value());
        Scrie(DocTbl, {"CodOferta1"}, Linii->FieldByName("CodOferta1")->Value());
        DocTbl->Post();
        if (FAfterLineImported)
            FAfterLineImported(DocTbl);
        adauga(ListaObs.get(), Linii->FieldByName("ObsOferta")->AsString());
        adauga(ListaOferte.get(), IntToStr(Linii->FieldByName("CodOferta")->AsLargeInt()));
        if (Linii->FieldByName("Agent")->AsLargeInt() != 0)
            ListaAgenti->Add(IntToStr(Linii->FieldByName("Agent")->AsLargeInt()));
    }
}
