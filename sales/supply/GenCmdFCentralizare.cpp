// "Centralizare necesar": the gathered rows of the method become need lines; the redistribution of a need source's
// quantities when its need changes; the edit buttons of the order-lines grid and of the supplier-choice need grid;
// and the lines of a need document sent to the server.
#include "sales/supply/GenCmdF.h"

#include "documents/DeschideDoc.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/text/TextModules.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NUmDB.h"
#include "production/data/NProdCompDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/db/Params.h"
#include "platform/rtl/Bcd.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "tools/SelectLimbaUMSec.h"

#include <algorithm>
#include <memory>

using gencmdf::Cod;
using gencmdf::Editeaza;
using gencmdf::Nr;

namespace
{

// The columns of a need-document line as the server procedure takes them, after the document's key.
const char *const kLinieNecesar[] = {"CodObiect", "acceptat", "acceptatum1", "DETPER", "DETPERPREC", "stoc",
                                     "stocmin", "stocoptim", "stocmax", "REZERVAT", "CmdCli", "CmdFurn", "DispProd",
                                     "CmdCliPanaLa", "DispProdPanaLa", "PMP", "ValPMP", "CmdFurnPer", "Teoretic",
                                     "CmdFurnNext", "Planif", "Consum", "ConsumPrec"};
} // namespace

// Maps the method code in Tip to the dataset that holds its rows. Methods 1 and 3 share DSStocMed.
// An unknown code gives nullptr, so the caller must test the result before using it.
TDataSet *TGenComFurn::SetDateMetoda() const
{
    switch (HM("Tip"))
    {
    case 0:
        return DsCmd->DataSet();
    case 1:
    case 3:
        return DSStocMed->DataSet();
    case 2:
        return DSNecesar1->DataSet();
    case 4:
        return DSNecVanz->DataSet();
    case 5:
        return DSNecVanzPrev->DataSet();
    case 6:
        return DSNecVanzPrevZ->DataSet();
    default:
        return nullptr;
    }
}

void TGenComFurn::BCentralizClick()
{
    // The production-order mode only builds its proposals and shows their page; nothing below runs
    // for it.
    if (IsGenCmdInt)
    {
        bPrecomenziClick();
        Tab->SetActivePage(TSPrecomenzi);
        return;
    }
    StocPreluat = false;
    const int64_t tip = HM("Tip");
    TDataSet *d = SetDateMetoda();
    // Leaving here, before EmptyTables, means a method with no rows does not wipe the need
    // gathered earlier.
    if (!d || !d->Active() || d->IsEmpty())
        return;
    // Checked before the tables are emptied, so a refusal leaves the previous need in place.
    if (tip == 3 && !TestSubunit0())
        return;
    // Method 5 skips the emptying, so its rows are added to a need that was not cleared here.
    if (tip != 5)
        EmptyTables(false, false);
    CodU = 0;
    UmpleTabeleNecesar();
    if (tip == 2)
        SalveazaNecesar();
    if (AsigMat == 1)
        TArt->SetIndexName("Mat");
    // With no need lines the button stays enabled for another try. Once lines exist it is
    // disabled, and ticking Active1 enables it again through Active1Changing, which guards against
    // gathering twice by accident.
    const bool gol = TArt->IsEmpty();
    Active1->SetChecked(gol);
    BCentraliz->SetEnabled(gol);
    DaPagina();
    if (tip == 0)
        Tab->SetActivePage(TSNecesar);
    else
    {
        Tab->SetActivePage(TSRezolvare);
        if (HM("TipListaFurn") == 0)
        {
            // The filter text holds the CodU read at this moment, as a plain number. It does not
            // follow TArt, so moving to another need line requires a new filter.
            TFurn->SetFilter("CodTART=" + IntToStr(Cod(TArt.get(), "CodU")));
            TFurn->SetFiltered(true);
        }
        else
        {
            TFurn->SetFiltered(false);
            TFurn->SetFilter(String());
        }
    }
    // The codes 2, 3 and 4 choose the same stock column here as in UpdateRestArt, which adds that
    // column to the need. A new code has to be handled in both switches.
    switch (HM("TipNecesar"))
    {
    case 2:
        ColAfectareStoc = "StocMin";
        break;
    case 3:
        ColAfectareStoc = "StocMed";
        break;
    case 4:
        ColAfectareStoc = "StocMax";
        break;
    default:
        ColAfectareStoc.clear();
        break;
    }
}

// Stops at the first taken line with subunit 0 and leaves the cursor there, so the user sees which
// line to fill in. A missing dataset passes the test.
bool TGenComFurn::TestSubunit0()
{
    TDataSet *d = DSStocMed->DataSet();
    if (!d)
        return true;
    // Enables the controls again on both returns, the early one included.
    struct R
    {
        TDataSet *d;
        ~R() { d->EnableControls(); }
    } r{d};
    d->DisableControls();
    for (d->First(); !d->Eof(); d->Next())
        if (Cod(d, "Preluat") > 0 && Cod(d, "Subunitatea") == 0)
        {
            ArataMesaj("Subunitati necompletate pe linii de preluare !", mtError);
            return false;
        }
    return true;
}

void TGenComFurn::ActivChanging(bool NewChecked)
{
    BPreluare->SetEnabled(NewChecked);
}

void TGenComFurn::Active1Changing(bool NewChecked)
{
    BCentraliz->SetEnabled(NewChecked);
}

// Reacts only to an edit of Necesar; Field is null when the event is not about a single field. The
// spread runs first and the article total second. The flag keeps the writes those two methods make
// from starting the handler again.
void TGenComFurn::DSComDataChange(TField *Field)
{
    if (!Field || ksSkipDataChange || Field->FieldName().toUpper() != "NECESAR")
        return;
    RepartizeazaDinComenzi();
    UpdateRestArt();
}

// Pools the ComenziDisp and DinStoc of the lines in TCom and hands them out again from the first
// line on, a line taking the smaller of its Necesar and what is left. With 12 to spread over needs
// of 10 and 5, the lines get 10 and 2.
void TGenComFurn::RepartizeazaDinComenzi()
{
    TDataSet *c = TCom.get();
    const int64_t curent = Cod(c, "CodComanda1");
    // Puts back the flag value found on entry instead of plain false, so a caller that had already
    // set it keeps it set.
    struct R
    {
        TDataSet *c;
        bool &skip;
        bool vechi;
        ~R()
        {
            skip = vechi;
            c->EnableControls();
        }
    } r{c, ksSkipDataChange, ksSkipDataChange};
    c->DisableControls();
    // the writes below are the spread's own
    ksSkipDataChange = true;
    // The value just typed is posted before the walk moves the cursor, and after the flag is set,
    // so the post does not re-enter the handler.
    if (c->State() == dsEdit || c->State() == dsInsert)
        c->Post();
    double A = 0, S = 0;
    for (c->Last(); !c->Bof(); c->Prior())
    {
        A += Nr(c, "ComenziDisp");
        S += Nr(c, "DinStoc");
        // Record 1 is added before the test, so the walk ends with the first line counted exactly
        // once.
        if (c->RecNo() <= 1)
            break;
    }
    c->First();
    while (!c->Eof())
    {
        const double nec = Nr(c, "Necesar");
        c->Edit();
        if (A != 0)
        {
            // When the need covers what is left, v is A itself and the subtraction gives exactly
            // 0, so the comparisons with 0 need no tolerance.
            const double v = nec <= A ? nec : A;
            c->FieldByName("ComenziDisp")->SetAsFloat(v);
            A -= v;
        }
        if (S != 0)
        {
            const double v = std::min(nec, S);
            c->FieldByName("DinStoc")->SetAsFloat(v);
            S -= v;
        }
        c->Post();
        if (A == 0 && S == 0)
            break;
        c->Next();
    }
    // With 20 to spread over needs of 10 and 5, the walk leaves 5, and the last line goes from 5
    // to 10, above its own need.
    if (A != 0 || S != 0)
    {
        // the walk ran out of lines: the rest lands on the last one
        c->Last();
        c->Edit();
        c->FieldByName("ComenziDisp")->SetAsFloat(Nr(c, "ComenziDisp") + A);
        c->FieldByName("DinStoc")->SetAsFloat(Nr(c, "DinStoc") + S);
        c->Post();
    }
    // The walks moved the cursor, so the line the user was editing is found again by its
    // CodComanda1.
    if (!c->Locate("CodComanda1", Variant(qlonglong(curent))))
        ArataMesaj("?", mtInformation);
}

// Recomputes the article's Necesar from scratch instead of adjusting it: the sum of its order
// lines plus the stock level chosen by TipNecesar. Order lines of 4 and 6 with TipNecesar 2 and a
// StocMin of 5 give 15.
void TGenComFurn::UpdateRestArt()
{
    struct R
    {
        bool &skip;
        ~R() { skip = false; }
    } r{ksSkipDataChange};
    ksSkipDataChange = true;
    // The clone below reads stored rows, so a pending edit must be posted first or its new value
    // would be left out of the sum.
    if (TCom->State() == dsEdit || TCom->State() == dsInsert)
        TCom->Post();
    const int64_t codU = Cod(TArt.get(), "CodU");
    double suma = 0;
    {
        // The sum runs on a clone with its own filter and position, so the cursor of TCom stays on
        // the line being edited.
        TMemTable clona(nullptr);
        clona.CloneCursor(*TCom, true, false);
        clona.SetFilter("CodTArt = " + IntToStr(codU));
        clona.SetFiltered(true);
        for (clona.First(); !clona.Eof(); clona.Next())
            suma += Nr(&clona, "Necesar");
        clona.SetFiltered(false);
    }
    Editeaza(TArt.get());
    switch (HM("TipNecesar"))
    {
    case 2:
        suma += Nr(TArt.get(), "StocMin");
        break;
    case 3:
        suma += Nr(TArt.get(), "StocMed");
        break;
    case 4:
        suma += Nr(TArt.get(), "StocMax");
        break;
    default:
        break;
    }
    TArt->FieldByName("Necesar")->SetAsFloat(suma);
    TArt->Post();
}

void TGenComFurn::GCmdEditButtonClick()
{
    if (!ViewNesosite->Active() || ViewNesosite->IsEmpty())
        return;
    TField *f = GCmd->SelectedField();
    if (!f)
        return;
    const String camp = f->FieldName().toUpper();
    if (camp == "PRELUAT")
    {
        ViewNesosite->Edit();
        // A value of 1 becomes 0, and whatever else the field holds becomes 1.
        ViewNesosite->FieldByName("Preluat")->SetAsInteger(Cod(ViewNesosite, "Preluat") == 1 ? 0 : 1);
        ViewNesosite->Post();
    }
    else if (camp == "RETETA")
    {
        DCProdComp->EnsureConnected();
        TDataSet *v = DCProdComp->DataSet();
        TQlvDBDataViewProps *p = v ? GetDataViewProps(v) : nullptr;
        if (!p || !ProdCompDB)
            return;
        ProdCompDB->FCodObiect = Cod(ViewNesosite, "CodObiect");
        ProdCompDB->Filtrat = true;
        // the list is read anew for the row's article
        v->Open();
        v->Close();
        QChar key(13);
        // The search list is anchored to the cell editor when one exists, otherwise to the grid
        // itself.
        TComponent *ancora = GCmd->InplaceEditor() ? static_cast<TComponent *>(GCmd->InplaceEditor()) : GCmd;
        if (p->ShowSearch(key, ancora, -1, Cod(ViewNesosite, "CodProdComp"), 0) != 1 || !v->Active() || v->IsEmpty())
            return;
        ViewNesosite->Edit();
        // The recipe's code and its text are written in one edit, so they stay a pair.
        // ConstruiesteCmdInt uses a row only when this code is above zero.
        ViewNesosite->FieldByName("CodProdComp")->SetAsLargeInt(v->Fields(0)->AsLargeInt());
        ViewNesosite->FieldByName("Reteta")->SetAsString(v->FieldByName("Obs")->AsString());
        ViewNesosite->Post();
    }
}

void TGenComFurn::GFilterDblClick()
{
    GCmd->DoFiltrate();
}

void TGenComFurn::GFilter1DblClick()
{
    GStocMed->DoFiltrate();
}

// The field under the button decides the action: open the source document, switch the taken mark,
// choose a secondary unit or choose a supplier. Field names are compared in upper case.
void TGenComFurn::ArtGridSecEditButtonClick()
{
    TField *f = ArtGridSec->SelectedField();
    if (!f || !TArt->Active() || TArt->IsEmpty())
        return;
    const String camp = f->FieldName().toUpper();
    if (camp == "NRDOC")
        DeschideEditForm(this, Cod(TArt.get(), "CodComanda"), int32_t(Cod(TArt.get(), "TipDoc")));
    else if (camp == "PRELUAT")
    {
        Editeaza(TArt.get());
        TArt->FieldByName("Preluat")->SetAsInteger(Cod(TArt.get(), "Preluat") == 1 ? 0 : 1);
        TArt->Post();
    }
    else if (camp == "DUM")
    {
        // The unit can be changed only for method 3.
        if (HM("Tip") != 3)
            return;
        const int64_t um = Cod(TArt.get(), "UM");
        SelUMSec->FCurrentUMSec = um;
        TQlvDBModule::AllocModule(DBUm, &TDBUm::Make, Qlv32_MainSQLConnection);
        DBUm->SetCodObiectCurent(Cod(TArt.get(), "CodObiect"));
        // Nothing is written to the line here; the chosen unit comes back through OnSelectUMSec.
        SelUMSec->Execute(QChar(13), ArtGridSec, GetCodUMPrincipala(um), [this](TDataSet *d) { OnSelectUMSec(d); });
    }
    else if (camp == "DFURN")
    {
        // A supplier can be chosen only while the line still has a need above zero.
        if (Nr(TArt.get(), "Necesar") <= 0)
        {
            ArataMesaj(TextModul("Ml2", "mlNuMaiExistaRestDeAcoperit", "Nu mai exista rest de acoperit !"), mtError);
            return;
        }
        DCPartConnect();
        TDataSet *v = DCPart->DataSet();
        bool ales = false;
        // A search routine set in Cauta replaces the view's own search. With neither available,
        // ales stays false and the line is left unchanged.
        if (Cauta)
            ales = Cauta(v, ArtGridSec, Cod(TArt.get(), "Furn"));
        else if (TQlvDBDataViewProps *p = GetDataViewProps(v))
        {
            QChar k = QChar(13);
            ales = p->ShowSearch(k, ArtGridSec, -1, Cod(TArt.get(), "Furn"), -1) == 1;
        }
        if (!ales)
            return;
        // The price is kept aside and written back after the supplier fields, so the line keeps it
        // whatever the change of Furn sets off.
        const double pret = Nr(TArt.get(), "Pret");
        Editeaza(TArt.get());
        TArt->FieldByName("Furn")->SetAsInteger(int32_t(v->Fields(0)->AsLargeInt()));
        TArt->FieldByName("DFurn")->SetAsString(v->FindField("Den_Part") ? v->FieldByName("Den_Part")->AsString()
                                                                           : String());
        TArt->FieldByName("Pret")->SetAsFloat(pret);
        TArt->Post();
        ClearFurn();
        // The key and the flag only fill the parameters of OnChoosePart; the flag's answer is not
        // read.
        QChar k;
        bool poate = false;
        OnChoosePart(k, v, poate);
    }
}

void TGenComFurn::DsLocatiiConnect()
{
    // Connects once: a dataset already attached makes later calls return at once.
    if (DSLocatii->DataSet())
        return;
    TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Qlv32_MainSQLConnection);
    DBPart->ViewMicLocatiiPart->SetEditClass(FindEditFormClass("TFrmAgenda"));
    DSLocatii->SetDataSet(DBPart->ViewMicLocatiiPart->GetView(0));
}

// Sends the need lines one procedure call at a time. Parameters go by position: 0 is the document
// key, and the columns of kLinieNecesar follow, CodObiect at 1 and ConsumPrec at 23. Reordering
// that list would put values into the wrong parameters without an error here.
void TGenComFurn::SalveazaLiniiNecesar()
{
    TDataSet *n = tNecesar1;
    if (!n || !n->Active() || n->IsEmpty())
        return;
    struct R
    {
        TDataSet *d;
        ~R() { d->EnableControls(); }
    } r{n};
    n->DisableControls();
    const int64_t document = HM("CodNecesar");
    for (n->First(); !n->Eof(); n->Next())
    {
        // A fresh procedure object per line, so no parameter value carries over from the previous
        // one.
        auto sp = std::make_unique<TQlvDBStoredProc>(nullptr);
        sp->SetSqlConnection(Qlv32_MainSQLConnection);
        sp->SetProcName("PKG_NECESAR.UpdateLinieObj");
        // every position goes as an exact decimal, whole numbers included
        sp->Params()[0].SetDataType(ftFMTBcd);
        sp->Params()[0].SetAsFMTBCD(TBcd(document));
        int i = 1;
        for (const char *c : kLinieNecesar)
        {
            TField *f = n->FindField(c);
            sp->Params()[i].SetDataType(ftFMTBcd);
            // A column that is absent or null is sent as NULL and still takes its position, which
            // keeps the following parameters aligned.
            if (!f || f->IsNull())
                sp->Params()[i].Clear();
            else
                sp->Params()[i].SetAsFMTBCD(f->AsBCD());
            ++i;
        }
        sp->ExecProc();
    }
}
