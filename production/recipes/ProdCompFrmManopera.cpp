// The recipe's labour page: the lookups of operations, work places and tariffs, adding and deleting lines, the
// change rules (times, values, servicing duplicates, numbers, start rules), the current line's materials and
// colours, the execution duration, the title buttons, the labour import and the Gantt column.
#include "production/recipes/NLocMuncaDB.h"
#include "production/recipes/NOperatiiDB.h"
#include "production/recipes/NTarifeManDB.h"
#include "production/recipes/OperatiiFrm.h"
#include "production/recipes/ProdCompFrm.h"
#include "production/recipes/RetetaLinii.h"
#include "production/recipes/SelNrOper.h"
#include "production/recipes/TarifeManFrm.h"

#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "production/data/NProdCompDB.h"
#include "tools/Validatori.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvEditMemo.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/NumCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <cmath>

using retete_linii::Cod;
using retete_linii::Editeaza;
using retete_linii::Real;
using retete_linii::TRevineLa;

namespace
{
// CuloarePaleta wraps its index with the literal 48, so the table size and that number must change
// together.
const TColor Paleta[48] = {
    0xC2FAFE, 0xA3DFFF, 0xA5BFFC, 0xDDD9F3, 0xF6F0FD, 0xF7ECED, 0xEAD2DF, 0xF1DAC7, 0xE0E5D6, 0xFBEDD7,
    0xFEF8E9, 0xE8EFD5, 0xBBDFA2, 0xBFF1E6, 0xF2FAF9, 0xC1D8E2, 0xA4F5FD, 0x83C9FE, 0xE3E5A9, 0xC7C2E9,
    0xEEE4FB, 0xEFDDDE, 0xDAB8C9, 0xE5C3AB, 0xCBD2BD, 0xF6DFBF, 0xFDF1D9, 0xD7E2BC, 0x9DC982, 0xA1E5D4,
    0xE7F5F3, 0xA3C0CE, 0x8CF1FC, 0x69B8FE, 0xD9DC92, 0xB5B0E1, 0xE8DAF9, 0xE9D1D2, 0xCDA4B8, 0xDCB195,
    0xBBC3A9, 0xF2D4AC, 0xFCECCC, 0xC9D8A8, 0x85B868, 0x89DCC6, 0xDEF1EF, 0x8BADBE};

// Accepts null and a closed dataset, giving false for both; callers use it before Post, which
// needs an edit or insert state.
bool InEditare(TDataSet *d)
{
    return d && d->Active() && (d->State() == dsEdit || d->State() == dsInsert);
}

void Mesaj(const String &Text, const String &Titlu)
{
    qlvdata::ShowMessage(Text, Titlu, qlvdata::TMsgDlgKind::Error);
}

int64_t Constanta(const String &Simbol)
{
    // Gives 0 when the module or its hook is missing; btAddManClick reads that as no default set.
    return ProdCompDB && ProdCompDB->Constanta ? ProdCompDB->Constanta(Simbol) : 0;
}

// The clone of the labour lines, unfiltered, on its first line.
TMemTable *Toate(TDataSet *Man)
{
    // A second cursor over the same lines: walking it leaves the grid's current line in place,
    // while edits through it reach the shared data. The cast requires Man to be a TQlvDBTable.
    TMemTable *c = static_cast<TQlvDBTable *>(Man)->Clone();
    c->SetFiltered(false);
    c->First();
    return c;
}

// Writes the derived fields of a line with the module's change rules held.
struct TDerivate
{
    TRevineLa r;
    // While this object lives, DSProdManDataChange returns at once. That is what lets the TU rule
    // write tuh without the TUH rule writing TU back. The module must not be null.
    explicit TDerivate(TProdCompDB *m) : r(m->SkipChange, true) {}
};
} // namespace

TColor TFrmProdComp::CuloarePaleta(int64_t Numar, int Decalaj)
{
    // The second modulo keeps negative sums in range: -1 % 48 is -1, adding 48 gives 47, and the
    // index is 47.
    const int64_t i = ((Numar + Decalaj) % 48 + 48) % 48;
    return Paleta[i];
}

TColor TFrmProdComp::CuloareRand(int64_t NrOp) const
{
    // The slider at its maximum switches the colouring off. The -1 means no colour, and callers
    // then keep the grid's own.
    if (!TrackBar || TrackBar->Position() >= TrackBar->Max())
        return TColor(-1);
    return CuloarePaleta(NrOp, TrackBar->Position());
}

// Builds the page's buttons, columns, lookups and events. pMan, gMan and TrackBar must exist
// before the call, since they are used here without being created.
void TFrmProdComp::CreeazaManopera()
{
    auto *sus = CardPanel(this, pMan, "PButMan", 0, 0, 600, 30);
    sus->SetAlign(alTop);
    btAddMan = CardButton(this, sus, "btAddMan", "&+", 4, 2, 30, 24);
    btAddMan->OnClick = [this](TObject *) { btAddManClick(); };
    btDelMan = CardButton(this, sus, "btDelMan", "&-", 38, 2, 30, 24);
    btDelMan->OnClick = [this](TObject *) { btDelManClick(); };
    bAddSpecMan = CardButton(this, sus, "bAddSpecMan", "...", 72, 2, 30, 24);
    bAddSpecMan->SetHint("Import manopera din alta reteta");
    bAddSpecMan->SetShowHint(true);
    bAddSpecMan->OnClick = [this](TObject *) { bAddSpecManClick(); };
    edDurataExec = CardEdit(this, sus, MainSource(), "edDurataExec", "Durata executie :", "durataafis", 120, 4, 80, 110);
    edDurataExec->SetReadOnly(true);
    auto *minute = new TLabel(this);
    minute->SetName("LMinuteExec");
    minute->SetParent(sus);
    minute->SetBounds(316, 8, 50, 16);
    minute->SetCaption("minute");

    const auto coloana = [this](const char *Camp) { return gMan->GetColumnByFieldName(Camp); };
    for (const auto &[camp, latime] : {std::pair{"NrOp", 44}, {"Den_Operatie", 110}, {"Fix", 60}, {"CodExtern", 60},
                                       {"BPS", 36}, {"Dificultate", 80}, {"Tarif", 50}, {"TU", 56}, {"tuh", 56},
                                       {"Valoare", 60}, {"Den_LocMunca", 80}, {"DECALAJ", 110}, {"Incepere", 44},
                                       {"Bara", 220}})
        if (TQlvDBColumn *c = coloana(camp))
            c->SetWidth(latime);
    if (TQlvDBColumn *c = coloana("Fix"))
    {
        // The number before == is the stored value. DeseneazaBara ignores BPS for values above 0.
        c->SetTranslateValue(true);
        for (const char *v : {"0==Functie de cant.lansata", "1==Fix indiferent de cant. lansata",
                              "2==Fix indiferent de cant. lansata cu relansare", "3==Manopera tert"})
            c->PickList()->Add(v);
    }
    if (TQlvDBColumn *c = coloana("DECALAJ"))
    {
        // Value 4 is reserved for the first line; DSProdManDataChange refuses it elsewhere and
        // refuses the others there.
        c->SetTranslateValue(true);
        for (const char *v : {"1==Incepe dupa precedenta", "2==Incepe odata cu precedenta",
                              "3==Se termina cu precedenta", "4==Prima din reteta"})
            c->PickList()->Add(v);
    }
    // These are filled by code: CodExtern and Tarif by the lookups, Valoare and ValoareLei by the
    // change rules, and Bara is painted.
    for (const char *camp : {"CodExtern", "Tarif", "Valoare", "Bara", "ValoareLei"})
        if (TQlvDBColumn *c = coloana(camp))
            c->SetReadOnly(true);
    // The button leads to gManEditButtonClick, which picks its action by field name, so a column
    // added here also needs a branch there.
    for (const char *camp : {"Den_Operatie", "Dificultate", "Den_LocMunca", "TU", "tuh", "OBS", "CoefBPS"})
        if (TQlvDBColumn *c = coloana(camp))
            c->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    if (TQlvDBColumn *c = coloana("CoefBPS"))
        c->CheckMarkColor = clBlack;
    if (TQlvDBColumn *c = coloana("Den_LocMunca"))
        c->OnTitleButtonClick = [this](TObject *) { LocMuncaTitleButtonClick(); };
    if (TQlvDBColumn *c = coloana("Dificultate"))
        c->OnTitleButtonClick = [this](TObject *) { CategDificultateTitleButtonClick(); };
    gMan->OnEditButtonClick = [this](TObject *)
    {
        if (TField *f = gMan->SelectedField())
            gManEditButtonClick(f->FieldName(), gMan->InplaceEditor());
    };
    gMan->OnDeleteSelected = [this](TDataSource *) { gManDeleteRecord(); };
    gMan->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &, int, TColumn *, uint32_t, bool &)
    {
        TDataSet *l = ProdCompDB ? static_cast<TDataSet *>(ProdCompDB->ProdMan) : nullptr;
        // The row colour follows the operation number, so lines sharing a number share a colour.
        if (const TColor k = l && l->Active() ? CuloareRand(Cod(l, "NrOp")) : TColor(-1); k != TColor(-1))
            c->Brush()->SetColor(k);
    };
    gMan->OnDrawColumnCell = [this](TObject *, const TRect &r, int, TColumn *col, TGridDrawState)
    {
        if (col && SameText(col->FieldName(), "Bara"))
            DeseneazaBara(gMan->Canvas(), r);
    };
    // A new offset changes the row colours and also the materials panel, which
    // DSProdManRecordChanged paints in the current line's colour.
    TrackBar->OnChange = [this](TObject *)
    {
        gMan->Invalidate();
        DSProdManRecordChanged();
    };

    // The connection is read when the lookup calls this function, not while the page is being
    // built.
    const auto principala = [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); };
    auto *op = new TCardLookup<TOperatiiDB>(this, "DCOperatii", OperatiiDB, &TOperatiiDB::Make, principala,
                                            [](TOperatiiDB *x) { return x->ViewMicQuelvar; },
                                            [](TComponent *o) -> TComponent * { return new TFrmOperatii(o); });
    op->DupaConectare = [this](TDataSet *) { DCOperatiiConnect(); };
    DCOperatii = op;
    auto *lm = new TCardLookup<TLocMuncaDB>(this, "DCLocMunca", LocMuncaDB, &TLocMuncaDB::Make, principala,
                                            [](TLocMuncaDB *x) { return x->ViewMic; }, FindEditFormClass("TFrmLocMunca"));
    lm->DupaConectare = [this](TDataSet *) { DCLocMuncaConnect(); };
    DCLocMunca = lm;
    auto *tr = new TCardLookup<TTarifeManDB>(this, "DCTarife", TarifeManDB, &TTarifeManDB::Make, principala,
                                             [](TTarifeManDB *x) { return x->ViewMic; },
                                             [](TComponent *o) -> TComponent * { return new TFrmTarifeMan(o); });
    tr->DupaConectare = [this](TDataSet *) { DCTarifeConnect(); };
    DCTarife = tr;
    // A replaceable function that returns true just when the search ends with mrOk; btAddManClick
    // relies on that answer to know whether to go on adding lines.
    CautaOperatie = [this](TControl *Ancora)
    {
        static_cast<TCardLookup<TOperatiiDB> *>(DCOperatii)->Conecteaza();
        TQlvDBDataViewProps *p = DCOperatii->Props();
        if (!p)
            return false;
        // ShowSearch takes the key by reference, hence the local variable; 13 is Enter.
        QChar tasta(13);
        TDataSet *l = ProdCompDB->ProdMan;
        return p->ShowSearch(tasta, Ancora, 0, Cod(l, "CodOp"), 0) == mrOk;
    };
    // The default button is No, so pressing Enter does not overwrite a whole column in Multiplica.
    Confirma = [](const String &Intrebare)
    {
        return MultiLangMsgDlg(Intrebare, String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) == mrYes;
    };
    DSProdMan->OnDataChange = [this](TObject *, TField *f)
    {
        if (FInchis)
            return;
        // A null field means the current record changed as a whole; a given field means that one
        // value did.
        if (!f)
            DSProdManRecordChanged();
        else
            DSProdManDataChange(f);
    };
}

// ---- lookups

void TFrmProdComp::DCOperatiiConnect()
{
    TDataSet *v = DCOperatii->DataSet();
    // ValidOp marks that the setup was done, so connecting again does not add a second validator.
    if (!v || ValidOp)
        return;
    // Inactive operations are kept out of the choices, and also out of the Locate for the default
    // operation.
    v->SetFilter(" Activ = 1 ");
    v->SetFiltered(true);
    ValidOp = new TValidareOperatie(v);
    ValidOp->AfterOpSelected = [this](TDataSet *d) { AfterChooseOperatie(d); };
}

void TFrmProdComp::DCLocMuncaConnect()
{
    if (TQlvDBDataViewProps *p = DCLocMunca->Props())
        p->OnChoose = [this](QChar &, TDataSet *d, bool &) { AfterChooseLocMunca(d); };
}

void TFrmProdComp::DCTarifeConnect()
{
    TQlvDBDataViewProps *p = DCTarife->Props();
    if (!p)
        return;
    p->BeforeShowSearch = [this](TObject *, TDataSet *d) { BeforeShowTarife(d); };
    if (TDataSet *v = DCTarife->DataSet(); v && !v->Active())
        v->Open();
    p->OnChoose = [this](QChar &, TDataSet *d, bool &) { AfterChooseDif(d); };
}

void TFrmProdComp::BeforeShowTarife(TDataSet *DataSet)
{
    if (!TarifeManDB || !ProdCompDB)
        return;
    // The order matters: the view is closed, the currency of the recipe is set, the SQL text is
    // rebuilt with it, and then the view is opened. Reopening without the rebuild would keep the
    // text made for an earlier currency.
    if (DataSet && DataSet->Active())
        DataSet->Close();
    TarifeManDB->CodMoneda = Cod(ProdCompDB->ProdComp, "CodMoneda");
    if (TarifeManDB->ViewMic->OnCustomizeSqlText)
        TarifeManDB->ViewMic->OnCustomizeSqlText(TarifeManDB->ViewMic);
    if (DataSet)
        DataSet->Open();
}

// Copies the chosen operation and its tariff into the current labour line. It serves both the
// search and the default operation in btAddManClick.
void TFrmProdComp::AfterChooseOperatie(TDataSet *DataSet)
{
    TProdCompDB *m = ProdCompDB;
    if (!m || !DataSet || DataSet->IsEmpty())
        return;
    TDataSet *l = m->ProdMan;
    Editeaza(l);
    retete_linii::Scrie(l, "CodOp", DataSet->FieldByName("CodOp")->Value());
    retete_linii::Scrie(l, "CodExtern", DataSet->FieldByName("CodExtern")->Value());
    retete_linii::Scrie(l, "Den_Operatie", DataSet->FieldByName("Denumire")->Value());
    Editeaza(l);
    retete_linii::Scrie(l, "CodTarif", DataSet->FieldByName("CodTarif")->Value());
    Editeaza(l);
    retete_linii::Scrie(l, "Tarif", Variant(Real(DataSet, "Tarif")));
    // Writing Tarif runs the TARIF rule, which writes Valoare, whose rule posts the line. It
    // therefore has to be reopened before the next field, and the final Post needs its state test.
    Editeaza(l);
    retete_linii::Scrie(l, "Dificultate", DataSet->FieldByName("DenTarif")->Value());
    if (InEditare(l))
        l->Post();
}

void TFrmProdComp::AfterChooseLocMunca(TDataSet *DataSet)
{
    TProdCompDB *m = ProdCompDB;
    if (!m || !DataSet || DataSet->IsEmpty())
        return;
    TDataSet *l = m->ProdMan;
    Editeaza(l);
    l->FieldByName("CodLoc")->SetValue(DataSet->FieldByName("CodLoc")->Value());
    l->FieldByName("Den_LocMunca")->SetValue(DataSet->FieldByName("Denumire")->Value());
    {
        // The servicing count is reset to 1 with the rules held, so the DSV rule does not run in
        // the middle of this change.
        TDerivate d(m);
        l->FieldByName("DSV")->SetAsInteger(1);
    }
    l->Post();
}

void TFrmProdComp::AfterChooseDif(TDataSet *DataSet)
{
    TProdCompDB *m = ProdCompDB;
    if (!m || !DataSet || DataSet->IsEmpty())
        return;
    TDataSet *l = m->ProdMan;
    Editeaza(l);
    l->FieldByName("CodTarif")->SetValue(DataSet->FieldByName("CodTarif")->Value());
    l->FieldByName("Dificultate")->SetValue(DataSet->FieldByName("Denumire")->Value());
    Editeaza(l);
    // Written last, because the TARIF rule recomputes Valoare and may post the line; code and name
    // must already be in it.
    l->FieldByName("Tarif")->SetAsFloat(Real(DataSet, "Tarif"));
    if (InEditare(l))
        l->Post();
}

// ---- cell buttons

void TFrmProdComp::gManEditButtonClick(const String &Camp, TWinControl *Editor)
{
    TProdCompDB *m = ProdCompDB;
    if (!m || !m->ProdMan->Active())
        return;
    TDataSet *l = m->ProdMan;
    const String c = UpperCase(Camp);
    // Without an inplace editor the search or memo is anchored to the grid itself.
    TWinControl *ancora = Editor ? Editor : static_cast<TWinControl *>(gMan);
    if (c == "TU" || c == "TUH")
    {
        // A section code of 0 stands for a recipe with no section selected.
        const int64_t gest = m->ProdGest->Active() && !m->ProdGest->IsEmpty() ? Cod(m->ProdGest, "CodGest") : 0;
        SetTimpOper(dynamic_cast<TCustomMaskEdit *>(Editor), l->FieldByName(Camp), gest,
                    l->FieldByName("Den_Operatie")->AsString());
    }
    else if (c == "OBS")
    {
        // Posts when the memo reports a positive result and the line is in edit or insert state;
        // otherwise the line is left as it is.
        if (InplaceGetMemo(ancora, gMan->Font(), l->FieldByName("OBS"), true, "Observatii") > 0 && InEditare(l))
            l->Post();
    }
    else if (c == "COEFBPS")
    {
        Editeaza(l);
        // A two-way switch: 1 becomes 0, and anything else becomes 1.
        l->FieldByName("CoefBPS")->SetAsInteger(Cod(l, "CoefBPS") == 1 ? 0 : 1);
        l->Post();
    }
    else if (c == "DEN_OPERATIE")
    {
        if (CautaOperatie)
            CautaOperatie(ancora);
        // A new line left without an operation is dropped, so closing the search does not leave an
        // empty line behind.
        if (l->State() == dsInsert && Cod(l, "CodOp") == 0)
            l->Cancel();
    }
    else if (c == "DEN_LOCMUNCA")
    {
        static_cast<TCardLookup<TLocMuncaDB> *>(DCLocMunca)->Conecteaza();
        if (TDataSet *v = DCLocMunca->DataSet(); v && !v->Active())
            v->Open();
        if (TQlvDBDataViewProps *p = DCLocMunca->Props())
        {
            QChar tasta(13);
            p->ShowSearch(tasta, ancora, 0, Cod(l, "CodLoc"), 0);
        }
    }
    else if (c == "DIFICULTATE")
    {
        static_cast<TCardLookup<TTarifeManDB> *>(DCTarife)->Conecteaza();
        if (TDataSet *v = DCTarife->DataSet())
        {
            // Closed and opened again on each click, so the list is read afresh before the search.
            v->Close();
            v->Open();
        }
        if (TQlvDBDataViewProps *p = DCTarife->Props())
        {
            QChar tasta(13);
            p->ShowSearch(tasta, ancora, 0, Cod(l, "CodTarif"), 0);
        }
    }
}

// ---- adding and deleting

void TFrmProdComp::LocUnicAlSectiei()
{
    // Fills the current line's work place when the section leaves no choice, and otherwise changes
    // nothing. Without a section it returns before querying.
    TProdCompDB *m = ProdCompDB;
    if (!m->ProdGest->Active() || m->ProdGest->IsEmpty())
        return;
    const int64_t gest = Cod(m->ProdGest, "CodGest");
    if (gest == 0)
        return;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("select lm.codloc, lm.denumire from <owner>.locmunca1 lm1"
                 "     inner join <owner>.locmunca lm on lm1.codloc = lm.codloc where lm1.CodGest = " +
                 IntToStr(gest) + " and COALESCE(lm.tip,0) = 0");
    q.Open();
    int n = 0;
    for (q.First(); !q.Eof(); q.Next())
        ++n;
    // None or several matching work places leave the line for the user to complete.
    if (n != 1)
        return;
    q.First();
    TDataSet *l = m->ProdMan;
    // The line may have been posted by the tariff rules by now, so it is reopened first.
    Editeaza(l);
    l->FieldByName("CodLoc")->SetValue(q.Fields(0)->Value());
    l->FieldByName("Den_LocMunca")->SetValue(q.Fields(1)->Value());
    l->Post();
}

void TFrmProdComp::btAddManClick()
{
    TProdCompDB *m = ProdCompDB;
    // Lines are added just while the recipe itself is being edited.
    if (!m || !m->ProdMan->Active() || !InEditare(m->ProdComp))
        return;
    static_cast<TCardLookup<TOperatiiDB> *>(DCOperatii)->Conecteaza();
    if (TDataSet *v = DCOperatii->DataSet(); v && !v->Active())
        v->Open();
    static_cast<TCardLookup<TTarifeManDB> *>(DCTarife)->Conecteaza();
    if (TDataSet *v = DCTarife->DataSet(); v && !v->Active())
        v->Open();
    TDataSet *l = m->ProdMan;
    const int64_t implicita = Constanta("OpImplicit"), tarif = Constanta("TarifImplicit");
    // Without a default operation this repeats, one line per search, until a search ends without a
    // choice. With a default it adds one line and leaves at the bottom.
    while (true)
    {
        // A line still pending is posted before the next one is appended.
        if (InEditare(l))
            l->Post();
        l->Append();
        bool completata = false;
        // Accepting the search is not enough: the line must also have received an operation code.
        if (implicita < 1)
            completata = CautaOperatie && CautaOperatie(btAddMan) && Cod(l, "CodOp") != 0;
        else if (TDataSet *v = DCOperatii->DataSet(); v && v->Locate("CodOp", Variant(implicita)))
        {
            AfterChooseOperatie(v);
            completata = true;
        }
        if (!completata)
            break;
        // A default tariff replaces the one AfterChooseOperatie just took from the operation, and
        // writing Tarif recomputes the value.
        if (tarif > 0)
            if (TDataSet *v = DCTarife->DataSet(); v && v->Locate("CodTarif", Variant(tarif)))
            {
                Editeaza(l);
                l->FieldByName("CodTarif")->SetValue(v->FieldByName("CodTarif")->Value());
                l->FieldByName("Dificultate")->SetValue(v->FieldByName("Denumire")->Value());
                Editeaza(l);
                l->FieldByName("Tarif")->SetAsFloat(Real(v, "Tarif"));
                if (InEditare(l))
                    l->Post();
            }
        LocUnicAlSectiei();
        if (implicita >= 1)
            break;
    }
    // Removes the line appended for the search that was closed without a choice.
    if (l->State() == dsInsert)
        l->Cancel();
    m->RecalculGant();
}

int TFrmProdComp::NrInGrup(int64_t NrOp, int64_t Sectie, int64_t &MaxDetalii, int64_t Fara)
{
    // Counts the lines with this operation number in this section, leaving out the line whose
    // CodMan is Fara; 0 leaves none out. For copies with Detalii 1, 2 and 3 it returns 3 and sets
    // MaxDetalii to 3. With no match both are 0.
    TMemTable *c = Toate(ProdCompDB->ProdMan);
    int n = 0;
    MaxDetalii = 0;
    for (; !c->Eof(); c->Next())
        if (Cod(c, "NrOp") == NrOp && Cod(c, "CodProdGest") == Sectie && (Fara == 0 || Cod(c, "CodMan") != Fara))
        {
            ++n;
            MaxDetalii = std::max(MaxDetalii, Cod(c, "Detalii"));
        }
    return n;
}

void TFrmProdComp::gManDeleteRecord()
{
    TProdCompDB *m = ProdCompDB;
    TDataSet *l = m ? static_cast<TDataSet *>(m->ProdMan) : nullptr;
    if (!l || !l->Active() || l->IsEmpty())
        return;
    // Read before the deletion, because afterwards the current line is a different one.
    const int64_t nrOp = Cod(l, "NrOp"), sectie = Cod(l, "CodProdGest"), detalii = Cod(l, "Detalii");
    int64_t maxDetalii = 0;
    const int n = NrInGrup(nrOp, sectie, maxDetalii);
    // In a group of copies just the highest number may go, so deleting from 1, 2, 3 leaves 1, 2
    // and no gap.
    if (n >= 2 && detalii != maxDetalii)
    {
        Mesaj("Stergere imposibila !", "Eroare");
        return;
    }
    l->Delete();
    if (n < 2)
        return;
    // The remaining copies get the lowered count: after deleting number 3 of 3, both others hold
    // DSV 2. The rules must be held, or writing 2 would reach Dubleaza and add lines again.
    TDerivate d(m);
    TMemTable *c = Toate(l);
    for (; !c->Eof(); c->Next())
        if (Cod(c, "NrOp") == nrOp && Cod(c, "CodProdGest") == sectie)
        {
            c->Edit();
            c->FieldByName("DSV")->SetAsInteger(int32_t(maxDetalii - 1));
            c->Post();
        }
}

void TFrmProdComp::btDelManClick()
{
    TProdCompDB *m = ProdCompDB;
    if (!m || !m->ProdMan->Active() || m->ProdMan->IsEmpty())
        return;
    // The totals, the reference values, the Gantt and the duration below are refreshed once for
    // the whole selection, not per deleted line.
    gMan->DeleteSelectedRecords();
    {
        TDerivate d(m);
        m->SetTotalMan();
    }
    if (Cod(m->ProdComp, "TipPret") == 1)
        m->ActualizareValoriRef();
    m->RecalculGant();
    CalculDurata();
}

void TFrmProdComp::bAddSpecManClick()
{
    TProdCompDB *m = ProdCompDB;
    if (!m)
        return;
    if (!m->ProdGest->Active() || m->ProdGest->IsEmpty())
    {
        qlvdata::ShowMessage("Selecteaza cel putin o sectie de executie !", "Atentie", qlvdata::TMsgDlgKind::Error);
        return;
    }
    // The chosen recipe's code comes back through the callback, which imports its labour into this
    // recipe.
    CopiazaDinCautare(bAddSpecMan, "Import manopera", [this](int64_t Sursa) { ImportManReteta(Sursa); });
}

// ---- change rules

void TFrmProdComp::Dubleaza(int N)
{
    // Adds N - 1 copies of the current line, numbered 2 to N; with N = 3, two lines are appended.
    // The source line is posted first and then not written again.
    TProdCompDB *m = ProdCompDB;
    TDataSet *l = m->ProdMan;
    if (InEditare(l))
        l->Post();
    struct TLinie
    {
        Variant v[15];
    } sursa;
    static const char *const Campuri[15] = {"NrOp",    "CodOp", "CodLoc", "CodTarif",     "TU",
                                            "Valoare", "IndexLocal", "BPS", "TPI",        "OBS",
                                            "Den_Operatie", "Den_LocMunca", "Dificultate", "Tarif", "CodProdGest"};
    // Values are kept aside because Append moves the cursor off the source line. The literal 15
    // must match the array and the field list.
    for (int i = 0; i < 15; ++i)
        sursa.v[i] = l->FieldByName(Campuri[i])->Value();
    const double tu = Real(l, "TU"), tpi = Real(l, "TPI");
    // Needed for the whole loop: with the rules active, writing DSV = N into a copy would call
    // Dubleaza from within itself.
    TDerivate d(m);
    for (int k = 2; k <= N; ++k)
    {
        l->Append();
        for (int i = 0; i < 15; ++i)
            l->FieldByName(Campuri[i])->SetValue(sursa.v[i]);
        // The hourly time is derived because the TU rule is held: 90 minutes give 1.5 hours.
        l->FieldByName("tuh")->SetAsFloat(tu / 60);
        // The tpih field is optional in the dataset, here and in the TPI rule.
        if (TField *f = l->FindField("tpih"))
            f->SetAsFloat(tpi / 60);
        l->FieldByName("DSV")->SetAsInteger(N);
        l->FieldByName("Detalii")->SetAsInteger(k);
        l->Post();
    }
}

void TFrmProdComp::DSProdManDataChange(TField *Field)
{
    TProdCompDB *m = ProdCompDB;
    // Writes made under TDerivate end here. Those made without it come back through this method,
    // so one change can run on to others, such as TU to Valoare to the totals.
    if (!m || !Field || m->SkipChange)
        return;
    TDataSet *l = m->ProdMan;
    const String c = UpperCase(Field->FieldName());
    // Used outside a TDerivate on purpose: the write must trigger the VALOARE rule, which posts
    // the line and refreshes the totals.
    const auto valoare = [&](double v)
    {
        Editeaza(l);
        l->FieldByName("Valoare")->SetAsFloat(v);
    };
    if (c == "NROP")
    {
        int64_t maxDetalii = 0;
        // A number already used by another line of the same section is refused; the line's own
        // CodMan is passed so that it does not count against itself. Qlv_Testare switches the
        // check off.
        if (!Qlv_Testare && NrInGrup(Field->AsLargeInt(), Cod(l, "CodProdGest"), maxDetalii, Cod(l, "CodMan")) > 0)
        {
            TDerivate d(m);
            // OldNrOp was stored when the line became current; the rules are held so that
            // restoring it is not checked again.
            Field->SetAsLargeInt(OldNrOp);
            MessageBeep(MB_BEEP_DEFAULT);
            return;
        }
        m->CheckUpdateDecalaje();
        m->RecalculGant();
    }
    else if (c == "TU")
    {
        double tuh = 0;
        {
            TDerivate d(m);
            // Minutes become hours with five decimals: TU 90 gives tuh 1.5, and at a tariff of 20
            // the value is 30.
            tuh = QlvRound(Field->AsFloat() / 60, 5);
            l->FieldByName("tuh")->SetAsFloat(tuh);
        }
        valoare(QlvRound(tuh * Real(l, "Tarif"), 5));
        m->RecalculGant();
    }
    else if (c == "TUH")
    {
        {
            TDerivate d(m);
            l->FieldByName("TU")->SetAsFloat(QlvRound(Field->AsFloat() * 60, 5));
        }
        // Runs after the TDerivate block has closed; inside it the VALOARE rule would be skipped
        // and the totals would stay old.
        valoare(QlvRound(Field->AsFloat() * Real(l, "Tarif"), 5));
        m->RecalculGant();
    }
    else if (c == "TARIF")
        valoare(QlvRound(Real(l, "TU") * Field->AsFloat() / 60, 5));
    else if (c == "VALOARE")
    {
        {
            TDerivate d(m);
            l->FieldByName("ValoareLei")->SetAsFloat(Field->AsFloat() * Curs());
        }
        // Posted before the totals are computed, so that the new value is already stored in the
        // line.
        if (InEditare(l))
            l->Post();
        m->SetTotalMan();
        if (Cod(m->ProdComp, "TipPret") == 1)
            m->ActualizareValoriRef();
    }
    else if (c == "DSV")
    {
        const double v = Field->AsFloat();
        // Accepts fractions up to 1 and whole numbers above it: 0.5, 1 and 3 pass, while 0, -1 and
        // 1.5 are refused.
        if (v <= 0 || (v > 1 && v != std::floor(v)))
        {
            Mesaj("Deservire invalida !", "Eroare");
            {
                TDerivate d(m);
                // An existing line goes back to its stored values; a new one has none, so it gets
                // 1 and stays open.
                if (l->State() == dsEdit)
                    l->Cancel();
                else
                    Field->SetAsInteger(1);
            }
            // Abort raises a silent exception, which stops the action that set the wrong value
            // without a second message.
            Abort();
        }
        if (v > 1)
            Dubleaza(int(v));
        // Dubleaza moved the cursor with the rules held, so the record handler left early; this
        // call brings the materials filter, colours and read-only columns up to date.
        DSProdManRecordChanged();
    }
    else if (c == "BPS")
        m->RecalculGant();
    else if (c == "TPI")
    {
        // TPI and tpih mirror each other, so each is written with the rules held, or the two would
        // keep setting one another.
        TDerivate d(m);
        if (TField *f = l->FindField("tpih"))
            f->SetAsFloat(QlvRound(Field->AsFloat() / 60, 5));
    }
    else if (c == "TPIH")
    {
        TDerivate d(m);
        l->FieldByName("TPI")->SetAsFloat(QlvRound(Field->AsFloat() * 60, 5));
    }
    else if (c == "DECALAJ")
    {
        const int64_t v = Field->AsLargeInt();
        const bool primul = l->RecNo() == 1;
        // The first line must have 4 and the others must not: 1 on line one and 4 on line two are
        // both refused.
        const char *eroare = primul && v != 4    ? "Pe prima operatie se poare selecta doar: # Prima din reteta !"
                             : !primul && v == 4 ? "Optiunea:  Prima din reteta # se poate selecta numai pe prima operatie !"
                                                 : nullptr;
        if (eroare)
        {
            Mesaj(eroare, "Eroare");
            TDerivate d(m);
            // Puts back the value remembered when the line became current and skips the Gantt,
            // since nothing changed.
            Field->SetAsInteger(OldDecalaj);
            return;
        }
        m->RecalculGant();
    }
    else if (c == "INCEPERE")
        CalculDurata();
}

void TFrmProdComp::DSProdManRecordChanged()
{
    TProdCompDB *m = ProdCompDB;
    if (!m || FInchis || !m->ProdMan->Active())
        return;
    TDataSet *l = m->ProdMan;
    // Remembered before the early return below, so the NROP and DECALAJ rules have a value to
    // restore even when the rest is skipped.
    OldNrOp = Cod(l, "NrOp");
    OldDecalaj = int32_t(Cod(l, "Decalaj"));
    if (m->SkipChange || SkipFilterMat)
        return;
    if (tabComp->ActivePage() == pMan)
    {
        // Shows just the materials of the current labour line. With no labour line the condition 1
        // = 0 matches nothing, so the grid is empty instead of showing the whole recipe's
        // materials.
        m->ProdMat->SetFilter(l->IsEmpty() ? String("1 = 0") : "CodMan = " + IntToStr(Cod(l, "CodMan")));
        m->ProdMat->SetFiltered(true);
        m->ProdMat->First();
        const TColor k = CuloareRand(Cod(l, "NrOp"));
        const TColor culoare = k != TColor(-1) ? k : gMan->Color();
        PMatMan->SetColor(culoare);
        gMatMan->SetFixedColor(culoare);
        for (TQlvGlassButton *b : {btAddMatMan, btDelMatMan})
            b->SetColor(culoare);
    }
    int64_t maxDetalii = 0;
    // Lines without a number or a copy index skip the scan. In a group of several copies the
    // operation number and work place are locked, because the deletion rule finds the copies by
    // NrOp and section.
    const bool singur = Cod(l, "NrOp") == 0 || Cod(l, "Detalii") == 0 ||
                        NrInGrup(Cod(l, "NrOp"), Cod(l, "CodProdGest"), maxDetalii) <= 1;
    for (const char *camp : {"NrOp", "Den_LocMunca"})
        if (TQlvDBColumn *c = gMan->GetColumnByFieldName(camp))
            c->SetReadOnly(!singur);
}

void TFrmProdComp::CalculDurata()
{
    // The duration is the latest end over all lines, an end being TU times the recipe quantity
    // plus the start. For quantity 10, TU 2 from 0 ends at 20 and TU 1 from 15 ends at 25, so
    // durataafis is 25.
    TProdCompDB *m = ProdCompDB;
    if (!m || !m->ProdMan->Active() || !m->ProdComp->Active())
        return;
    const double cant = Real(m->ProdComp, "Cant");
    double d = 0;
    bool are = false;
    for (TMemTable *c = Toate(m->ProdMan); !c->Eof(); c->Next())
    {
        const double v = Real(c, "TU") * cant + Real(c, "Incepere");
        // The first line sets the maximum rather than competing with 0; a recipe without labour
        // lines gives 0.
        d = are ? std::max(d, v) : v;
        are = true;
    }
    {
        TDerivate x(m);
        Editeaza(m->ProdComp);
        m->ProdComp->FieldByName("durataafis")->SetAsFloat(are ? d : 0);
    }
    // Pending messages are handled here, so other event handlers can run before this method
    // returns.
    if (Application)
        Application->ProcessMessages();
    gMan->Invalidate();
}

// ---- title buttons

void TFrmProdComp::Multiplica(const std::function<void(TDataSet *Din, TDataSet *In)> &Copiaza)
{
    // Applies Copiaza from the current line to every line the dataset shows, once the user agrees.
    // An unset Confirma counts as a refusal.
    TProdCompDB *m = ProdCompDB;
    if (!m)
        return;
    if (!InEditare(m->ProdComp))
    {
        const TPoint p = gMan->ClientToScreen(TPoint(0, 0));
        ShowTimeMessage(1, Nav ? Nav->BtnEdit() : nullptr, p.X, p.Y, 140, 70, faceStopMark);
        return;
    }
    TDataSet *l = m->ProdMan;
    if (!l->Active() || l->IsEmpty() || !Confirma || !Confirma("``Multiplici valoarea curenta ?"))
        return;
    // The current values must be posted before the loop leaves the line and before the second
    // cursor reads them.
    if (InEditare(l))
        l->Post();
    TMemTable sursa(nullptr);
    // A separate cursor stays on the source line while l walks through all of them; reading the
    // source from l would follow the loop.
    sursa.CloneCursor(*static_cast<TDataSet *>(l));
    sursa.Locate("CodMan", l->FieldByName("CodMan")->Value());
    const int64_t curenta = Cod(l, "CodMan");
    for (l->First(); !l->Eof(); l->Next())
    {
        l->Edit();
        Copiaza(&sursa, l);
        // Copiaza may already have posted the line through the TARIF and VALOARE rules, so the
        // state is tested first.
        if (InEditare(l))
            l->Post();
    }
    // Brings the user back to the line the copy started from.
    l->Locate("CodMan", Variant(curenta));
}

void TFrmProdComp::LocMuncaTitleButtonClick()
{
    Multiplica(
        [this](TDataSet *Din, TDataSet *In)
        {
            In->FieldByName("CodLoc")->SetValue(Din->FieldByName("CodLoc")->Value());
            In->FieldByName("Den_LocMunca")->SetValue(Din->FieldByName("Den_LocMunca")->Value());
            // The servicing count goes back to 1 without running its rule, as when a work place is
            // chosen for a single line.
            TDerivate d(ProdCompDB);
            In->FieldByName("DSV")->SetAsInteger(1);
        });
}

void TFrmProdComp::CategDificultateTitleButtonClick()
{
    Multiplica(
        [](TDataSet *Din, TDataSet *In)
        {
            In->FieldByName("CodTarif")->SetValue(Din->FieldByName("CodTarif")->Value());
            In->FieldByName("Dificultate")->SetValue(Din->FieldByName("Dificultate")->Value());
            // Tarif is written last and with the rules active, so each line recomputes its own
            // value from its own time.
            Editeaza(In);
            In->FieldByName("Tarif")->SetValue(Din->FieldByName("Tarif")->Value());
        });
}

// ---- drawing

void TFrmProdComp::DeseneazaBara(TCanvas *Canvas, const TRect &Rect)
{
    // Paints one line's bar in the Bara cell: the start time as text before it, and the duration
    // centred on it.
    TProdCompDB *m = ProdCompDB;
    if (!m || !m->ProdComp->Active() || !m->ProdMan->Active())
        return;
    const double durata = Real(m->ProdComp, "Durata");
    // A zero duration gives no scale and would be a divisor below, so the cell is left alone.
    if (durata == 0)
        return;
    TDataSet *l = m->ProdMan;
    Canvas->Brush()->SetColor(clWhite);
    Canvas->FillRect(Rect);
    // Pixels per minute: a cell 220 wide and a duration of 110 give 2, so a start at 20 is drawn
    // 40 pixels in and a time of 30 takes 60 pixels.
    const double k = double(Rect.Right - Rect.Left) / durata;
    TRect r = Rect;
    r.Top += 2;
    r.Bottom -= 2;
    const double incepere = Real(l, "Incepere");
    const int start = Rect.Left + int(std::lround(k * incepere));
    const String textStart = FormatFloat("#,##0.#", incepere) + " min";
    TRect inainte(Rect.Left, r.Top, start, r.Bottom);
    // The text ends just before the bar; when there is too little room it begins at the cell's
    // left edge and is clipped by the rectangle.
    if (start > Rect.Left)
        Canvas->TextRect(inainte, std::max(Rect.Left, start - Canvas->TextWidth(textStart) - 1), r.Top, textStart);
    // a line of kind 0 that processes no pieces at once is drawn as processing one
    const int64_t bps = int64_t(Real(l, "BPS"));
    // The time is shared among the pieces processed at once: TU 30 with BPS 3 is drawn as 10. A
    // Fix above 0 uses the full time whatever BPS says, and the minimum of 1 avoids dividing by
    // zero.
    const double b = Cod(l, "Fix") > 0 || bps <= 0 ? 1.0 : double(bps);
    const double tu = Real(l, "TU") / b;
    TRect bara(start, r.Top, start + int(std::lround(k * tu)), r.Bottom);
    const TColor culoare = CuloareRand(Cod(l, "NrOp"));
    // With the colouring off the bar takes the grid's background colour, leaving just its text to
    // show.
    Canvas->Brush()->SetColor(culoare != TColor(-1) ? culoare : gMan->Color());
    Canvas->FillRect(bara);
    const String text = FormatFloat("#,##0.#", tu) + " min";
    const int w = Canvas->TextWidth(text);
    // A text wider than the bar starts at the bar's left edge instead of before it.
    Canvas->TextRect(bara, bara.Left + std::max(0, (bara.Right - bara.Left - w) / 2), r.Top, text);
}
