// The measurement sheet: the user picks an article and enters piece after piece (through the unit relation
// dialog for a dimensional article, else the main-unit quantity in the value panel); on OK the price is settled and
// one line per piece goes into the calling document's lines, mapped by document type.
#include "sales/offers/FisaMasFrm.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/FrmRelatieUMDimensiuni.h"
#include "nomenclatures/NClaseArtDB.h"
#include "nomenclatures/NUmDB.h"
#include "session/cContCon.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"
#include "tools/SelectLimbaUMSec.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Collects measured pieces of one article and turns each into a line of the calling document. Baza
// holds a single record with the chosen article, its units and price; Fisa holds one record per
// piece and takes its units from Baza. Choosing an article clears the pieces and starts the entry
// loop, which runs until the user cancels a piece. Closing with OK settles the price and then
// writes the lines through column positions resolved once, in the constructor, from the document
// type. SkipRelatieUM keeps code that fills a piece from setting off the quantity recalculation
// meant for edits in the grid.
int64_t Cod(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}
// Both a missing column and a null value read as 0, so callers cannot tell them apart; where that
// matters they test FindField themselves, as AfterChooseArt does.
double Nr(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0;
}
String Txt(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f ? f->AsString() : String();
}
// Does nothing when the record is already being edited or inserted, so it can be called before
// each write without disturbing a pending record.
void Edit(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}
// Does nothing in browse state, so it may follow code whose handlers have already posted the
// record.
void Post(TDataSet *d)
{
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
}
// Gives -1 for a column the document does not have; Scrie skips negative positions, which lets
// GenerateLines use one list of writes for different document types.
int32_t Pozitia(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f ? f->Index() : -1;
}
// the line back in edit first: the calling window's reaction to a field may have posted it
void Scrie(TDataSet *d, int32_t Pozitie, const Variant &V)
{
    if (Pozitie < 0)
        return;
    Edit(d);
    d->Fields(Pozitie)->SetValue(V);
}
Variant I64(int64_t v)
{
    // int64_t is a different built-in type on different platforms; the cast makes the same Variant
    // constructor apply on each.
    return Variant(static_cast<long long>(v));
}
} // namespace

// The order matters: the positions and both tables come first, then the data sources and relation
// objects over them. Nothing is asked here; entry starts from the article button.
TFrmFisaMas::TFrmFisaMas(TDataSet *aDoc1, int32_t aTipDoc, int32_t aZileLivr, bool aValidTermenLivr, TDateTime aDataDoc,
                         int64_t aPartener, int64_t aMoneda)
    : TQlvDBEditForm(Application), FDoc1(aDoc1), FTipDoc(aTipDoc), FZileLivr(aZileLivr),
      FValidTermenLivr(aValidTermenLivr), FDataDoc(aDataDoc), FPartener(aPartener), FMoneda(aMoneda)
{
    SetName("FrmFisaMas");
    SetCaption("Fisa masuratori");
    SetBounds(120, 80, 620, 460);
    SetFldVal();
    InitBaza();
    InitFisa();
    DSBaza = new TDataSource(this);
    DSBaza->SetDataSet(Baza.get());
    DSFisa = new TDataSource(this);
    DSFisa->SetDataSet(Fisa.get());
    DSFisa->OnDataChange = [this](TObject *, TField *f)
    {
        // A null field means the current piece changed, so the dimensions text is refreshed. The
        // panel is tested because this handler is attached before the panel exists.
        if (!f && ArticolAles() && LDimensiuni)
            LDimensiuni->SetCaption(UMSpecObj1->PuneDimensiuni(Cod(Baza.get(), "UM1"), true, false));
        DSFisaDataChange(f);
    };
    UMSpecObj = std::make_unique<TRelatieUMSpecObj>(Baza.get(), "Cant", "CantUM1");
    UMSpecObj1 = std::make_unique<TRelatieUMSpecObj>(Fisa.get(), "Cant", "CantUM1");

    grdFisa = new TQlvDBGrid(this);
    grdFisa->SetName("grdFisa");
    grdFisa->SetParent(this);
    grdFisa->SetBounds(8, 8, 596, 320);
    grdFisa->SetDataSource(DSFisa);
    struct Col
    {
        const char *Camp, *Titlu;
    };
    // Other code addresses these columns by index: 0 is the quantity in the specific unit, 1 to 3
    // are D1 to D3 and 4 is the main quantity. A new column must go at the end or those uses must
    // change with it.
    for (const Col &c : {Col{"CantUM1", "Cant.(UM specifica)"}, Col{"D1", "D1"}, Col{"D2", "D2"}, Col{"D3", "D3"},
                         Col{"Cant", "Cant.(UM principala)"}})
    {
        TColumn *k = grdFisa->Columns()->Add();
        k->SetFieldName(c.Camp);
        k->Title()->SetCaption(c.Titlu);
        k->SetWidth(110);
    }
    for (int i = 1; i <= 3; ++i)
        grdFisa->Columns()->Items(i)->OnTitleButtonClick = [this, i](TObject *) { CopiazaDimensiunea(i); };
    // The main quantity is calculated from the dimensions, so it stays read-only even after
    // ShowForComp opens the grid for editing.
    grdFisa->Columns()->Items(4)->SetReadOnly(true);
    grdFisa->SetReadOnly(true);

    auto *lTotal = new TLabel(this);
    lTotal->SetParent(this);
    lTotal->SetCaption("Total");
    lTotal->SetBounds(8, 338, 40, 16);
    PValoare = new TPanel(this);
    PValoare->SetName("PValoare");
    PValoare->SetParent(this);
    PValoare->SetBounds(50, 334, 120, 22);
    PValoare->SetCaption("0.00");
    LDimensiuni = new TPanel(this);
    LDimensiuni->SetName("LDimensiuni");
    LDimensiuni->SetParent(this);
    LDimensiuni->SetBounds(180, 334, 300, 22);
    auto buton = [this](const char *Nume, const char *Caption, int L, int T, int W)
    {
        auto *b = new TQlvGlassButton(this);
        b->SetName(Nume);
        b->SetParent(this);
        b->SetCaption(Caption);
        b->SetBounds(L, T, W, 26);
        return b;
    };
    bAdd = buton("bAdd", "&+", 490, 332, 50);
    bAdd->OnClick = [this](TObject *) { bAddClick(); };
    bDel = buton("bDel", "&-", 548, 332, 50);
    bDel->OnClick = [this](TObject *) { bDelClick(); };
    LRelatie = new TLabel(this);
    LRelatie->SetName("LRelatie");
    LRelatie->SetParent(this);
    LRelatie->SetBounds(8, 370, 596, 16);
    bArticol = buton("bArticol", "&Articol", 8, 394, 380);
    bArticol->OnClick = [this](TObject *) { bArticolClick(); };
    BOk = buton("BOk", "O&k", 396, 394, 100);
    // The modal result is set only once an article is chosen; otherwise the window stays open.
    // DoClose later looks at the same result to decide whether lines are written.
    BOk->OnClick = [this](TObject *)
    {
        if (PoateInchide())
            SetModalResult(mrOk);
    };
    BRenunt = buton("BRenunt", "&Renunt", 504, 394, 100);
    BRenunt->SetHint("Iesire#<Esc>");
    BRenunt->SetModalResult(mrCancel);

    // The partner and currency hold for the whole life of the window; the article, unit, parity
    // and VAT are set in AfterChooseArt at each choice.
    PretObj = std::make_unique<TPretVanzare>();
    PretObj->CodPart = FPartener;
    PretObj->Moneda = FMoneda;
}

// Defined here because the unique_ptr members need the complete types of what they delete.
TFrmFisaMas::~TFrmFisaMas() = default;

void TFrmFisaMas::SetFldVal()
{
    TDataSet *d = FDoc1;
    auto p = [d](const char *Camp) { return Pozitia(d, Camp); };
    if (FTipDoc == 8 || FTipDoc == 18 || FTipDoc == 44 || FTipDoc == 53)
    {
        fld_CodObiect = p("CodObiect");
        // Some documents name this column Den_Articol; DenObiect wins when both exist.
        fld_DenObiect = p("DenObiect") >= 0 ? p("DenObiect") : p("Den_Articol");
        fld_UMSec = p("UMSec");
        fld_DenUM = p("DenUM");
        fld_Paritate = p("Paritate");
        fld_Cant = p("CantAcceptat");
        fld_CantCom = p("CantComandat");
        fld_D1 = p("D1");
        fld_D2 = p("D2");
        fld_D3 = p("D3");
        fld_CantUM1 = p("CantUM1");
        fld_AcceptUM1 = p("AcceptUM1");
        fld_RelatieUM1 = p("RelatieUM1");
        fld_UM1 = p("UM1");
        fld_DenUM1 = p("DenUM1");
        fld_TipLinie = p("TipLinie");
        fld_NecesarIni = p("NecesarIni");
        fld_Necesar = p("Necesar");
        fld_ProcTVA = p("ProcTVA");
        fld_Valoare = p("Valoare");
        fld_Scadenta = p("Scadenta");
        fld_PretOrig = p("PretOrig");
        fld_Rest = p("RestAcceptat");
        fld_PU = p("PU");
        fld_CodCatPret = p("CodCatPret");
        fld_ProdusPropriu = p("ProdusPropriu");
        fld_CuLansare = p("CuLansare");
        fld_Rotunjire = p("Rotunjire");
        // The term is mapped only when type 18 has its delivery term check on, a day count of 0 or
        // more and a document date. GenerateLines then writes the date plus the days, so 10 days
        // from the 5th gives the 15th.
        if (FTipDoc == 18 && FValidTermenLivr && FZileLivr >= 0 && double(FDataDoc) != 0)
            fld_Termen = p("Termen");
    }
    else if (FTipDoc == 50 || FTipDoc == 51)
    {
        // In this group the piece's quantity goes to CantMin and its specific-unit quantity to
        // CantMinUM1, and the delivery days are stored as a number in ZileL and not as a date.
        fld_CodObiect = p("CodObiect");
        fld_DenObiect = p("DenObiect");
        fld_UMSec = p("UMSec");
        fld_DenUM = p("DenUM");
        fld_Paritate = p("Paritate");
        fld_Cant = p("CantMin");
        fld_D1 = p("D1");
        fld_D2 = p("D2");
        fld_D3 = p("D3");
        fld_CantUM1 = p("CantMinUM1");
        fld_RelatieUM1 = p("RelatieUM1");
        fld_UM1 = p("UM1");
        fld_DenUM1 = p("DENUM1");
        fld_ProcTVA = p("ProcTVA");
        fld_Valoare = p("Valoare");
        fld_PU = p("PU");
        fld_ZileL = p("ZileL");
    }
}

void TFrmFisaMas::InitBaza()
{
    Baza = std::make_unique<TMemTable>(nullptr);
    TFieldDefs &f = Baza->FieldDefs();
    f.Add("CodObiect", ftLargeint, 0);
    f.Add("Denumire", ftString, 250);
    f.Add("UM", ftLargeint, 0);
    f.Add("DenUM", ftString, 200);
    f.Add("UM1", ftLargeint, 0);
    f.Add("DenUM1", ftString, 200);
    f.Add("RelatieUM1", ftInteger, 0);
    for (const char *d : {"D1", "D2", "D3"})
        f.Add(d, ftFloat, 0);
    f.Add("CodCatPret", ftLargeint, 0);
    f.Add("Pret", ftFloat, 0);
    f.Add("Paritate", ftFloat, 0);
    f.Add("Rotunjire", ftInteger, 0);
    // the quantities the article record's relation object reads
    f.Add("Cant", ftFloat, 0);
    f.Add("CantUM1", ftFloat, 0);
    Baza->CreateDataSet();
    Baza->Open();
    // The only record is opened here and left in insert state; later article choices edit this
    // same record. Until the first choice its code is null, which ArticolAles reads as no article.
    Baza->Append();
}

void TFrmFisaMas::InitFisa()
{
    Fisa = std::make_unique<TMemTable>(nullptr);
    TFieldDefs &f = Fisa->FieldDefs();
    f.Add("Cant", ftFloat, 0);
    f.Add("UMSec", ftLargeint, 0);
    f.Add("DenUM", ftString, 200);
    for (const char *d : {"D1", "D2", "D3"})
        f.Add(d, ftFloat, 0);
    f.Add("CantUM1", ftFloat, 0);
    f.Add("UM1", ftLargeint, 0);
    f.Add("DenUM1", ftString, 200);
    f.Add("RelatieUM1", ftInteger, 0);
    f.Add("Paritate", ftFloat, 0);
    Fisa->CreateDataSet();
    Fisa->Open();
    Fisa->OnNewRecord = [this](TDataSet *) { OnNewFisaRecord(); };
}

// Runs on each Append, so a piece already has its units and relation when the entry dialog reads
// them. The dimensions are left out: the dialog takes its starting values from the article record.
void TFrmFisaMas::OnNewFisaRecord()
{
    TDataSet *f = Fisa.get(), *b = Baza.get();
    f->FieldByName("RelatieUM1")->SetAsInteger(int(Cod(b, "RelatieUM1")));
    f->FieldByName("UMSec")->SetAsLargeInt(Cod(b, "UM"));
    f->FieldByName("UM1")->SetAsLargeInt(Cod(b, "UM1"));
    f->FieldByName("Paritate")->SetAsFloat(Nr(b, "Paritate"));
    f->FieldByName("DenUM")->SetAsString(Txt(b, "DenUM"));
    f->FieldByName("DenUM1")->SetAsString(Txt(b, "DenUM1"));
}

bool TFrmFisaMas::ArticolAles() const
{
    return Cod(Baza.get(), "CodObiect") != 0;
}

int TFrmFisaMas::RelatieUM() const
{
    return int(Cod(Baza.get(), "RelatieUM1"));
}

// ---- the article

void TFrmFisaMas::bArticolClick()
{
    TDataSet *ales = nullptr;
    if (AlegeArticol)
        ales = AlegeArticol();
    else
    {
        // The view is requested under a number made from this window's address, cut to 30 bits so
        // that it fits a non-negative int.
        TQlvDBModule::AllocModule(ArticoleDB, &TArticoleDB::Make, Qlv32_MainSQLConnection);
        TDataSet *articole = ArticoleDB->ViewMic_Obj_Art->GetView(int(intptr_t(this) & 0x3FFFFFFF));
        // with articles kept by classes, the class first narrows the search
        if (KConst && KConst->GetConstObj("ArtPeClase", true)->AsBoolean())
        {
            TQlvDBModule::AllocModule(ClaseArtDB, &TClaseArtDB::Make, Qlv32_MainSQLConnection);
            auto *dcc = new TQlvDBDataConnection(this);
            dcc->SetName("DCClaseArt");
            dcc->SetDataSet(ClaseArtDB->ViewMicClase->GetView(int(intptr_t(dcc) & 0x3FFFFFFF)));
            // The class stays 0 if its search is cancelled. It is stored before the article view
            // is closed and reopened, so that the view opens with the new class in place.
            int64_t clasa = 0;
            if (TQlvDBDataViewProps *p = dcc->Props())
            {
                p->CreateSearch();
                QChar k(13);
                if (p->ShowSearch(k, bArticol, -1, 0, -1) == mrOk && p->View())
                    clasa = p->View()->Fields(0)->AsLargeInt();
            }
            ArticoleDB->Clasa = clasa;
            if (articole)
            {
                articole->Close();
                articole->Open();
            }
        }
        auto *dc = new TQlvDBDataConnection(this);
        dc->SetName("DCNArtObj");
        dc->SetDataSet(articole);
        if (TQlvDBDataViewProps *p = dc->Props())
        {
            p->CreateSearch();
            QChar k(13);
            if (p->ShowSearch(k, bArticol, -1, GetArtOfObject(Cod(Baza.get(), "CodObiect")), -1) == mrOk)
                ales = p->View();
        }
    }
    // A cancelled search or a refused article leaves the previous article and its pieces
    // untouched. A successful choice goes straight on to entering pieces.
    if (!ales || ales->IsEmpty() || !AfterChooseArt(ales))
        return;
    ShowForComp();
    bAddClick();
}

bool TFrmFisaMas::AfterChooseArt(TDataSet *Ales)
{
    // Tested before anything is changed, so refusing the article needs no undo.
    if (Cod(Ales, "Nevandabil") != 0)
    {
        MultiLangMsgDlg("Articol nevandabil !``", String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    TDataSet *b = Baza.get();
    Edit(b);
    const int64_t obiect = Cod(Ales, "CodObiect");
    b->FieldByName("CodObiect")->SetAsLargeInt(obiect);
    // The picked record may come from views with different columns: the name, the unit and the
    // unit names each have a fallback, and unit names missing from the view are looked up by code.
    b->FieldByName("Denumire")
        ->SetAsString(Ales->FindField("DenObiect") ? Txt(Ales, "DenObiect") : Txt(Ales, "Denumire"));
    const int64_t um = Cod(Ales, "UM") != 0 ? Cod(Ales, "UM") : Cod(Ales, "UMSec");
    b->FieldByName("UM")->SetAsLargeInt(um);
    b->FieldByName("UM1")->SetAsLargeInt(Cod(Ales, "UM1"));
    b->FieldByName("RelatieUM1")->SetAsInteger(int(Cod(Ales, "RelatieUM1")));
    b->FieldByName("DenUM")->SetAsString(Ales->FindField("DenUM") ? Txt(Ales, "DenUM") : GetDenUMPrincipala(um));
    b->FieldByName("DenUM1")->SetAsString(Ales->FindField("DenUM1") ? Txt(Ales, "DenUM1")
                                                                    : GetDenUMPrincipala(Cod(Ales, "UM1")));
    for (const char *d : {"D1", "D2", "D3"})
        b->FieldByName(d)->SetAsFloat(Nr(Ales, d));
    b->FieldByName("Rotunjire")->SetAsInteger(int(Cod(Ales, "Rotunjire")));
    // GetParitateUMSpecifica: a unit without a row gives 0
    {
        // A null parity counts as 1, and only a unit whose secundara is 0 or null matches; any
        // other case leaves the query empty.
        auto q = qlvtools::OpenSql(
            "select COALESCE(paritate, 1) from <owner>.num1 where COALESCE(secundara, 0) = 0 and codum = " +
            IntToStr(Cod(Ales, "UM1")) + " " + SQL_AndRowNum_1());
        b->FieldByName("Paritate")->SetAsFloat(q->IsEmpty() ? 0 : q->Fields(0)->AsFloat());
    }
    FProcTVA = Nr(Ales, "ProcTVA");
    FTipArticolServiciu = Cod(Ales, "TipArticol") != 0;
    // Pieces measured for the former article are dropped, because their units and relation no
    // longer apply.
    while (!Fisa->IsEmpty())
    {
        Fisa->First();
        Fisa->Delete();
    }
    // The price object takes VAT as a fraction and the lines take it as a percentage: 19 is kept
    // in FProcTVA and passed here as 0.19.
    PretObj->CodObiect = obiect;
    PretObj->SetUmSec(um);
    PretObj->Paritate = 1;
    PretObj->ProcTVA = FProcTVA / 100;
    return true;
}

// Brings the captions and edit rights in line with the chosen article. Only the dimensions its
// relation uses can be edited, and the recalculation object gets the same relation.
void TFrmFisaMas::ShowForComp()
{
    const int rel = RelatieUM();
    grdFisa->SetReadOnly(!ArticolAles());
    UMSpecObj1->Rel = rel;
    LRelatie->SetCaption(rel >= 0 && rel <= 12 ? String(SRelatieUM[size_t(rel)]) : String());
    const String den = Txt(Baza.get(), "Denumire");
    bArticol->SetCaption(den.isEmpty() ? String("...nedefinit...") : den);
    grdFisa->Columns()->Items(0)->Title()->SetCaption("Cant.(" + Txt(Baza.get(), "DenUM1") + ")");
    grdFisa->Columns()->Items(4)->Title()->SetCaption("Cant.(" + Txt(Baza.get(), "DenUM") + ")");
    for (int i = 1; i <= 3; ++i)
        grdFisa->Columns()->Items(i)->SetReadOnly(!DimensiuneActiva(i, rel));
}

// ---- the pieces

void TFrmFisaMas::bAddClick()
{
    if (!ArticolAles())
        return;
    // The entry dialogs write the quantities themselves, so the recalculation in DSFisaDataChange
    // is held off. The local struct puts the former value back on every way out of the loop.
    const bool vechi = SkipRelatieUM;
    SkipRelatieUM = true;
    struct Reface
    {
        bool &S;
        bool V;
        ~Reface() { S = V; }
    } reface{SkipRelatieUM, vechi};
    const int rel = RelatieUM();
    // Each turn adds one piece until one is cancelled: entering 2.5 and 3 and then cancelling
    // leaves two pieces and a total of 5.5.
    for (;;)
    {
        Fisa->Append();
        bool ok = false;
        // A relation from 1 to 12 together with a specific unit needs the dimensions dialog;
        // otherwise only the main quantity is asked.
        if (rel >= 1 && rel <= 12 && Cod(Baza.get(), "UM1") > 0)
            ok = GetCantAcceptat();
        else
        {
            const String text = "Comandat|" + Txt(Baza.get(), "DenUM");
            ok = (CereValoare ? CereValoare(Fisa.get(), "Cant", text)
                              : TQlvDataPanelFrm::Execute(
                                    this, DSFisa, "Cant", text, [this](TRichEdit *r) { GetInfoStocArticol(r); }, 100,
                                    100, String(), nullptr, false, false, false, String(), nullptr, false)) == 1;
        }
        if (!ok)
        {
            // the piece being entered goes; those posted before it stay
            if (Fisa->State() == dsInsert || Fisa->State() == dsEdit)
                Fisa->Cancel();
            ActualizareTotal();
            return;
        }
        Post(Fisa.get());
        ActualizareTotal();
    }
}

// Fills the piece in progress without posting it; bAddClick posts it on true and cancels it on
// false. CereRelatiiUM, when set, replaces the whole dialog.
bool TFrmFisaMas::GetCantAcceptat()
{
    if (CereRelatiiUM)
        return CereRelatiiUM();
    TDataSet *f = Fisa.get(), *b = Baza.get();
    auto d = std::make_unique<TFrmRelatieUMSpec>(nullptr);
    d->FOnInitData = [&](TObject *)
    {
        d->Cant = Nr(f, "Cant");
        d->Cant1 = Nr(f, "CantUM1");
        d->Par = 1;
        // The dimensions start from the article's own values and not from the previous piece,
        // while the relation and units come from the piece.
        d->D1 = Nr(b, "D1");
        d->D2 = Nr(b, "D2");
        d->D3 = Nr(b, "D3");
        d->Rel = int(Cod(f, "RelatieUM1"));
        d->Cod_UM = Cod(f, "UMSec");
        d->Cod_UM1Sec = Cod(f, "UM1");
        d->Den_UM = GetDenUMPrincipala(Cod(f, "UMSec"));
        d->Den_UM1 = GetDenUMPrincipala(Cod(f, "UM1"));
    };
    d->FOnSaveData = [&](TObject *)
    {
        Edit(f);
        // Each quantity is rounded by the rules of its own unit, the main one here and the
        // specific one below.
        f->FieldByName("Cant")->SetAsFloat(QlvRoundZecimale(d->Cant, Cod(f, "UMSec"), false, KConst));
        f->FieldByName("CantUM1")->SetAsFloat(QlvRoundZecimale(d->Cant1, Cod(f, "UM1"), true, KConst));
        f->FieldByName("D1")->SetAsFloat(d->D1);
        f->FieldByName("D2")->SetAsFloat(d->D2);
        f->FieldByName("D3")->SetAsFloat(d->D3);
    };
    d->CodObiect = Cod(b, "CodObiect");
    if (d->PDen)
        d->PDen->SetCaption(Txt(b, "Denumire"));
    const bool ok = d->ShowModal() == mrOk;
    // The dialog is destroyed before messages are processed, so the windows beneath can repaint
    // without it.
    d.reset();
    Application->ProcessMessages();
    return ok;
}

void TFrmFisaMas::DSFisaDataChange(TField *Field)
{
    // Moves between records and writes made by this class while the flag is up do not recalculate.
    if (!Field || SkipRelatieUM)
        return;
    const String n = Field->FieldName().toUpper();
    const int rel = RelatieUM();
    if ((n != "D1" && n != "D2" && n != "D3" && n != "CANTUM1") || rel < 1 || rel > 12)
        return;
    TDataSet *f = Fisa.get();
    double c = 1;
    if (KConst && KConst->SetRecordNart(GetArtOfObject(Cod(Baza.get(), "CodObiect"))))
    {
        TDataSet *a = KConst->GetNArt();
        auto par = [a](const char *p)
        {
            const double v = Nr(a, p);
            return a->FindField(p) ? v : 1.0;
        };
        // The three parities multiply into one factor, and a column the article record lacks
        // counts as 1: 2, a missing one and 0.5 give 1. Without an article record the factor stays
        // 1.
        c = par("ParitateD1") * par("ParitateD2") * par("ParitateD3");
    }
    UMSpecObj1->Rel = rel;
    const double cant1 = Nr(f, "CantUM1");
    const double q = cant1 == 0 ? 0
                                : GetSpecificCantUM(Cod(f, "UMSec"), Cod(f, "UM1"), false, true, rel, Nr(f, "D1"),
                                                    Nr(f, "D2"), Nr(f, "D3"), cant1, c);
    // The two writes below would call this handler again. The flag was false on entry, as tested
    // above, so setting it back to false restores it.
    SkipRelatieUM = true;
    struct Reface
    {
        bool &S;
        ~Reface() { S = false; }
    } reface{SkipRelatieUM};
    Edit(f);
    f->FieldByName("CantUM1")->SetAsFloat(QlvRoundZecimale(cant1, Cod(f, "UM1"), true, KConst));
    f->FieldByName("Cant")->SetAsFloat(QlvRoundZecimale(q, Cod(f, "UMSec"), false, KConst));
    Post(f);
}

void TFrmFisaMas::CopiazaDimensiunea(int Dimensiune)
{
    const int rel = RelatieUM();
    // Applies only to a dimension the relation uses; for the others the title click does nothing.
    if (Cod(Baza.get(), "UM1") <= 0 || rel < 1 || rel > 12 || !DimensiuneActiva(Dimensiune, rel))
        return;
    TDataSet *f = Fisa.get();
    if (f->IsEmpty())
        return;
    Post(f);
    const String camp = "D" + IntToStr(Dimensiune);
    const double v = Nr(f, camp.toLatin1().constData());
    // Only the pieces below the current one are changed. With D2 of 1.5, 2 and 3 and the second
    // piece current, the third becomes 2 and the first stays 1.5. Each write passes through
    // DSFisaDataChange, which recalculates that piece's quantity.
    for (f->Next(); !f->Eof(); f->Next())
    {
        Edit(f);
        f->FieldByName(camp)->SetAsFloat(v);
        Post(f);
    }
}

void TFrmFisaMas::bDelClick()
{
    if (!Fisa->IsEmpty())
        Fisa->Delete();
    ActualizareTotal();
}

void TFrmFisaMas::ActualizareTotal()
{
    // The sum runs on a cloned cursor, so the current piece in the grid does not move. Callers
    // post or cancel the piece in progress first.
    TMemTable c(nullptr);
    c.CloneCursor(*Fisa, true);
    double s = 0;
    for (c.First(); !c.Eof(); c.Next())
        s += Nr(&c, "Cant");
    PValoare->SetCaption(FormatFloat("#,##0.####", s));
}

void TFrmFisaMas::GetInfoStocArticol(TRichEdit *RichEdit)
{
    if (!RichEdit)
        return;
    const int64_t obiect = Cod(Baza.get(), "CodObiect");
    RichEdit->Lines()->Clear();
    RichEdit->Lines()->Add("Stoc : \t" + FormatFloat("#,##0.####", GetStocArticolExt(obiect, -1)) + " " +
                           Txt(Baza.get(), "DenUM"));
    RichEdit->Lines()->Add("Ultima achizitie : \tPret : " + FormatFloat("#,##0.####", GetLastPretAchiz(obiect, 0)) +
                           " lei");
}

// ---- closing

bool TFrmFisaMas::PoateInchide()
{
    // Only the article is required. With no pieces, OK is still accepted and GenerateLines adds no
    // lines.
    if (ArticolAles())
        return true;
    MultiLangMsgDlg("Articol inexistent !", String(), mtError, taCenter, {mbOK}, mbOK, 0);
    return false;
}

void TFrmFisaMas::DoClose(TCloseAction &Action)
{
    TQlvDBEditForm::DoClose(Action);
    // Any other modal result leaves the calling document as it was.
    if (ModalResult() == mrOk)
        DupaOk();
}

void TFrmFisaMas::DupaOk()
{
    bool cere = true;
    // Types 18 and 50 get a price from a price category first, and the user is then asked only if
    // CerePret is on. The other types always ask.
    if (FTipDoc == 18 || FTipDoc == 50)
    {
        SolvePret();
        cere = KConst && KConst->GetConstObj("CerePret", true)->AsBoolean();
    }
    if (cere)
    {
        const int r = CereValoare ? CereValoare(Baza.get(), "Pret", "Pret")
                                  : TQlvDataPanelFrm::Execute(
                                        this, DSBaza, "Pret", "Pret", [this](TRichEdit *re) { GetInfoStocArticol(re); },
                                        100, 100, String(), nullptr, false, false, false, String(), nullptr, false);
        // Declining the price panel does not stop the lines: they are generated either way with
        // the price held in Baza.
        if (r == 1)
            Post(Baza.get());
    }
    GenerateLines();
}

void TFrmFisaMas::SolvePret()
{
    TDataSet *b = Baza.get();
    const int64_t cat = AlegeCatPret ? AlegeCatPret() : PretObj->SelecteazaCatPret(this, Txt(b, "Denumire"));
    Edit(b);
    if (cat != Cod(b, "CodCatPret"))
        b->FieldByName("CodCatPret")->SetAsLargeInt(cat);
    // With no category chosen the price stays as it was. Otherwise the category must be set on the
    // price object before the price is requested, and GenerateLines later writes it on each line.
    if (cat != 0)
    {
        PretObj->CatPret = cat;
        b->FieldByName("Pret")->SetAsFloat(PretObj->GetPretVanzare(19));
    }
    Post(b);
}

void TFrmFisaMas::GenerateLines()
{
    TDataSet *b = Baza.get(), *d = FDoc1;
    // The article record may still be in edit from the choice or the price panel, so it is posted
    // before its values are spread over the lines.
    Post(b);
    const int64_t obiect = Cod(b, "CodObiect");
    int64_t produsPropriu = 0;
    if (KConst && KConst->SetRecordNartObj(obiect))
        produsPropriu = Cod(KConst->GetNArtObj(), "ProdusPropriu");
    const bool cuLansare =
        KConst && KConst->GetConstObj("UtilizareProdP", true)->AsString() == "1" && produsPropriu == 1;
    // With AcceptZero on, the accepted quantities start at 0 while the ordered and needed ones
    // keep the piece: 2.5 gives 2.5 ordered, 2.5 needed and 0 accepted.
    const bool acceptZero = KConst && KConst->GetConstObj("AcceptZero", true)->AsBoolean();
    int64_t um = Cod(b, "UM");
    String denUm;
    GetInfoUMImplicita(Cod(b, "UM"), um, denUm);
    // If no default unit was found, the article's own unit is used.
    if (um == 0)
        um = Cod(b, "UM");
    const String tip = FTipArticolServiciu ? "S" : "=";
    const String den = Txt(b, "Denumire").isEmpty() ? bArticol->Caption() : Txt(b, "Denumire");
    TDataSet *f = Fisa.get();
    for (f->First(); !f->Eof(); f->Next())
    {
        const double cant = Nr(f, "Cant"), cant1 = Nr(f, "CantUM1");
        d->Append();
        // Each write goes through Scrie, which reopens the line for editing if a reaction of the
        // calling window has posted it, and skips columns this document type does not have.
        Scrie(d, fld_CodObiect, I64(obiect));
        Scrie(d, fld_DenObiect, Variant(den));
        Scrie(d, fld_UMSec, I64(um));
        Scrie(d, fld_DenUM, Variant(Txt(f, "DenUM")));
        Scrie(d, fld_Paritate, Variant(1.0));
        Scrie(d, fld_CantCom, Variant(cant));
        Scrie(d, fld_Cant, Variant(acceptZero ? 0.0 : cant));
        Scrie(d, fld_D1, Variant(Nr(f, "D1")));
        Scrie(d, fld_D2, Variant(Nr(f, "D2")));
        Scrie(d, fld_D3, Variant(Nr(f, "D3")));
        Scrie(d, fld_CantUM1, Variant(cant1));
        Scrie(d, fld_AcceptUM1, Variant(acceptZero ? 0.0 : cant1));
        Scrie(d, fld_RelatieUM1, Variant(int(Cod(b, "RelatieUM1"))));
        Scrie(d, fld_UM1, I64(Cod(b, "UM1")));
        Scrie(d, fld_DenUM1, Variant(Txt(b, "DenUM1")));
        Scrie(d, fld_TipLinie, Variant(tip));
        Scrie(d, fld_NecesarIni, Variant(cant));
        Scrie(d, fld_Necesar, Variant(cant));
        Scrie(d, fld_Rest, Variant(cant));
        Scrie(d, fld_ProcTVA, Variant(FProcTVA));
        Scrie(d, fld_Valoare, Variant(0.0));
        Scrie(d, fld_Scadenta, Variant(0));
        Scrie(d, fld_PretOrig, Variant(Nr(b, "Pret")));
        Scrie(d, fld_PU, Variant(Nr(b, "Pret")));
        Scrie(d, fld_CodCatPret, I64(PretObj->CatPret));
        if (fld_Termen >= 0)
            Scrie(d, fld_Termen, Variant(TDateTime(FDataDoc + FZileLivr)));
        Scrie(d, fld_ZileL, Variant(FZileLivr));
        Scrie(d, fld_ProdusPropriu, I64(produsPropriu));
        Scrie(d, fld_CuLansare, Variant(cuLansare ? 1 : 0));
        Scrie(d, fld_Rotunjire, Variant(int(Cod(b, "Rotunjire"))));
        // For type 18 the product flag is read again through the code now on the line. The launch
        // flag is rewritten only when UtilizareProdP is "1"; otherwise the 0 written above stays.
        if (FTipDoc == 18 && fld_ProdusPropriu >= 0 && fld_CuLansare >= 0 && KConst &&
            KConst->SetRecordNartObj(Cod(d, "CodObiect")))
        {
            const int64_t pp = Cod(KConst->GetNArtObj(), "ProdusPropriu");
            Scrie(d, fld_ProdusPropriu, I64(pp));
            if (KConst->GetConstObj("UtilizareProdP", true)->AsString() == "1")
                Scrie(d, fld_CuLansare, Variant(pp == 1 ? 1 : 0));
        }
        // This hook runs before the post and can still change the line; the one after the post
        // sees it already stored.
        if (FAfterArtSelected)
            FAfterArtSelected(d);
        Post(d);
        if (FAfterLineImported)
            FAfterLineImported(d);
    }
}
