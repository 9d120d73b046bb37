// The batch generator's stock line picker.
#include "sales/invoicing/CSelFromStoc.h"

#include "nomenclatures/CardControls.h"

#include "framework/controls/QlvButtons.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvProgres.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

TESelFromStoc *ESelFromStoc = nullptr;

namespace
{
double Real(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

int64_t Cod(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

void ScrieFiltru(TDataSet *Man, const char *Camp, int64_t Cod)
{
    if (!Man || !Man->FindField(Camp))
        return;
    if (Man->State() != dsEdit && Man->State() != dsInsert)
        Man->Edit();
    Man->FieldByName(Camp)->SetAsLargeInt(Cod);
    Man->Post();
}

// The stock grid's columns: field and title.
const std::pair<const char *, const char *> ColoaneStoc[] = {
    {"DenObiect", "Articol"},
    {"Stoc", "Stoc"},
    {"Supliment", "Supliment"},
    {"DenUM", "UM"},
    {"TG", "Expira la.."},
    {"Serie", "Serie"},
    {"Producator", "Producator"},
    {"Pret", "PU inreg"},
    {"PUMAXIMAL", "PUMax"},
    {"TIPCOMPENSARE", "   Compens"},
    {"DEN_CARSUPART", "  Caract.suplim."},
    {"DiscLikiStoc", "%Liki"},
    {"CodIntern", "CodIntern"},
    {"CodExtern", "CodExtern"},
    {"DEN_GEST", "Gestiune"},
    {"Locatie", "Locatie"},
    {"DEN_IOART", "Tip contabil"},
    {"PROCENTADAOS", "%Adaos"},
    {"DataAchiz", "Data achiz"},
    {"ProcTVA", "%TVA"},
    {"Provizion", "Ajustare"},
    {"D1", "D1"},
    {"D2", "D2"},
    {"D3", "D3"},
    {"DCI", "Denumire internationala"},
    {"DENGESTPROD", "Gest.produc."},
    {"DEN_SUBUNIT", "Subunitate"},
};
} // namespace

TESelFromStoc::TESelFromStoc(TComponent *AOwner, TDataSet *aDataSet, TDataSetEvent SelArtHandle,
                             TNotify RefreshHandle, TDataSet *aManFiltreDataSet)
    : TQlvTitleForm(AOwner), FSelectArticol(std::move(SelArtHandle)), FOnRefresh(std::move(RefreshHandle)),
      ManFiltre(aManFiltreDataSet)
{
    SetName("ESelFromStoc");
    SetCaption("Articole din stoc");
    SetBounds(40, 40, 980, 560);
    DsLocal = new TDataSource(this);
    DsLocal->SetName("DsLocal");
    DsLocal->SetDataSet(aDataSet);
    PTop = CardPanel(this, this, "PTop", 0, 0, 980, 40);
    PTop->SetAlign(alTop);
    LAll = new TLabel(this);
    LAll->SetName("LAll");
    LAll->SetParent(PTop);
    LAll->SetBounds(8, 12, 600, 16);
    PButoane = CardPanel(this, this, "PButoane", 0, 0, 980, 40);
    PButoane->SetAlign(alBottom);
    BSearch = CardButton(this, PButoane, "BSearch", "Cauta", 8, 8, 90);
    BInfo = CardButton(this, PButoane, "BInfo", "&Info", 104, 8, 90);
    GridStocLocal = new TQlvDBGrid(this);
    GridStocLocal->SetName("GridStocLocal");
    GridStocLocal->SetParent(this);
    GridStocLocal->SetAlign(alClient);
    GridStocLocal->SetReadOnly(true);
    GridStocLocal->SetDataSource(DsLocal);
    for (const auto &[camp, titlu] : ColoaneStoc)
    {
        TColumn *c = GridStocLocal->Columns()->Add();
        c->SetFieldName(camp);
        c->Title()->SetCaption(titlu);
    }
    // the stock column's title takes every row, although the grid is read-only
    GridStocLocal->Column(1)->ButtonNotReadOnly = true;
    GridStocLocal->Column(1)->OnTitleButtonClick = [this](TObject *) { GridStocLocalColumns1TitleButtonClick(); };
    GridStocLocal->OnDblClick = [this](TObject *) { GridStocLocalDblClick(); };
    GridStocLocal->OnKeyDown = [this](TObject *, uint16_t &k, TShiftState) { GridStocLocalKeyDown(k); };
    GridStocLocal->OnRefreshButtonClick = [this](TObject *) { GridStocLocalRefreshButtonClick(); };
    GridStocLocal->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &, int col, TColumn *column, uint32_t,
                                        bool &)
    {
        if (DsLocal->DataSet() && column)
            CuloriCelula(DsLocal->DataSet(), col, column->FieldName(), VanzIndirecta, c);
    };
    GridStocLocal->OnCheckColumnIsHidden = [this](TQlvDBColumn *c, bool &ascuns)
    {
        if (c && c->FieldName().compare("Pret", Qt::CaseInsensitive) == 0)
            ascuns = CheckColumnPretIsHidden(DsLocal->DataSet());
    };
    ESelFromStoc = this;
}

TESelFromStoc::~TESelFromStoc()
{
    if (ESelFromStoc == this)
        ESelFromStoc = nullptr;
}

void TESelFromStoc::DoShow()
{
    TQlvTitleForm::DoShow();
    SpeedButton = true;
    SetFilterCaption();
}

void TESelFromStoc::DoClose(TCloseAction &Action)
{
    // hiding drops the grid's local filter of the shared stock copy
    if (TDataSet *d = DsLocal->DataSet())
        d->SetFiltered(false);
    TQlvTitleForm::DoClose(Action);
}

void TESelFromStoc::GridStocLocalDblClick()
{
    TDataSet *d = DsLocal->DataSet();
    if (d && d->Active() && FSelectArticol)
        FSelectArticol(d);
}

void TESelFromStoc::GridStocLocalKeyDown(uint16_t &Key)
{
    if (Key == 13)
        GridStocLocalDblClick();
}

void TESelFromStoc::GridStocLocalRefreshButtonClick()
{
    if (FOnRefresh)
        FOnRefresh();
}

void TESelFromStoc::GridStocLocalColumns1TitleButtonClick()
{
    TDataSet *d = DsLocal->DataSet();
    if (!d || !d->Active() || d->IsEmpty() || !SpeedButton || !FSelectArticol)
        return;
    fromSpeedButton = true;
    struct Sfarsit
    {
        TESelFromStoc *S;
        ~Sfarsit()
        {
            if (S->ShowProgres)
                CloseProgress();
            S->fromSpeedButton = false;
        }
    } sfarsit{this};
    for (Parcurgere = 1; Parcurgere <= NumarParcurgeri && ProcessLines; ++Parcurgere)
    {
        if (ShowProgres)
        {
            InitProgress(nullptr, nullptr, nullptr, "Preluare linii de stoc ...", false);
            SetProgressMsg("Preluare linii de stoc ...", 0, d->RecordCount(), "Preluare linii de stoc ...");
        }
        int n = 0;
        for (d->First(); !d->Eof() && ProcessLines; d->Next())
        {
            FSelectArticol(d);
            if (ShowProgres)
                ProgressTo(++n, String());
        }
    }
}

bool TESelFromStoc::CuloriCelula(TDataSet *Rand, int DataCol, const String &Camp, bool VanzIndirecta,
                                 TCanvas *Canvas)
{
    if (!Rand || !Canvas)
        return false;
    if (DataCol == 0)
    {
        if (Real(Rand, "DiscLikiStoc") != 0)
        {
            Canvas->Brush()->SetColor(TColor(0xD2A2D7)); // $D7A2D2
            Canvas->Font()->SetColor(clBlack);
            return true;
        }
        if (Cod(Rand, "Promotie") == 1)
        {
            Canvas->Brush()->SetColor(TColor(0x7CC280)); // $80C27C
            Canvas->Font()->SetColor(clBlack);
            return true;
        }
        return false;
    }
    if (DataCol == 1)
    {
        const double stoc = Real(Rand, "Stoc");
        if (stoc < 0)
        {
            Canvas->Brush()->SetColor(clRed);
            Canvas->Font()->SetColor(clWhite);
            return true;
        }
        if (stoc == 0)
        {
            Canvas->Brush()->SetColor(clBlack);
            Canvas->Font()->SetColor(clWhite);
            return true;
        }
        const int64_t stare = Cod(Rand, "Stare");
        if (Cod(Rand, "Blocat") == 1 || stare == 4)
        {
            SetBlocatColors(Canvas, true);
            return true;
        }
        if (stare == 3 || (stare == 2 && VanzIndirecta))
        {
            SetRestrictColors(Canvas, true);
            return true;
        }
        return false;
    }
    if (Camp.compare("TG", Qt::CaseInsensitive) == 0)
    {
        SetTGColors(Canvas, Real(Rand, "TG"));
        return true;
    }
    return false;
}

bool TESelFromStoc::CheckColumnPretIsHidden(TDataSet *Rand) const
{
    return Blind && Cod(Rand, "DifPret") == 0;
}

void TESelFromStoc::BGestComeback(int64_t Cod, const String &Text)
{
    SetGestFiltruGenerator(Cod);
    ScrieFiltru(ManFiltre, "CodGest", Cod);
    TextGest = Cod != 0 ? Text : String();
}

void TESelFromStoc::BIoArtComeback(int64_t Cod, const String &Text)
{
    SetCodIoArtFiltruGenerator(Cod);
    ScrieFiltru(ManFiltre, "CodCont", Cod);
    TextCont = Cod != 0 ? Text : String();
}

void TESelFromStoc::BClasaComeback(int64_t Cod, const String &Text)
{
    SetCodClasaFiltruGenerator(Cod);
    ScrieFiltru(ManFiltre, "CodClasa", Cod);
    TextClasa = Cod != 0 ? Text : String();
}

String TESelFromStoc::TextLinii(int n)
{
    return "@20 ( " + (n == 1 ? String("o linie") : IntToStr(n) + " linii") + " ) @11";
}

void TESelFromStoc::SetFilterCaption()
{
    if (!StocReal || !StocReal->Active())
        return;
    // each filter wraps what is written so far: the caption reads unit, type, class
    String c;
    if (!TextClasa.isEmpty())
        c = Format(", [Clasa : %s] %s", {TextClasa, c});
    if (!TextCont.isEmpty())
        c = Format(", [Cont : %s] %s", {TextCont, c});
    if (!TextGest.isEmpty())
        c = Format(", [Gest : %s] %s", {TextGest, c});
    FilterCaption = c;
    GridStocLocal->FilterCaption = c;
    LAll->SetCaption(TextLinii(StocReal->RecordCount()) + c);
}

void TESelFromStoc::GridStocLocalDoToate()
{
    if (StocReal)
    {
        StocReal->Close();
        StocReal->Open();
    }
    SetFilterCaption();
}

String TESelFromStoc::PopupArtText()
{
    TDataSet *d = DsLocal->DataSet();
    if (!d || !d->Active())
        return "?";
    PretVanzare = 0;
    if (FGetPretVanzare)
        FGetPretVanzare(d);
    const String den = d->FindField("DenObiect") ? d->FieldByName("DenObiect")->AsString() : String();
    if (PretVanzare == 0)
        return den;
    return den + " ... Pret : " + FormatFloat("0.00", PretVanzare);
}
