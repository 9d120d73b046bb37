// The work tables kept consistent while the need lines are edited: a need line's order rows follow it, deleting it
// takes its sources, order rows and supplier lines, a price typed on it reaches its only supplier line, and the
// proposals keep the numbers of their book (a number freed by an abandoned proposal is given to the next one).
#include "sales/supply/GenCmdF.h"

#include "documents/CarneteDoc.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "framework/grids/QlvDBGrids.h"

#include <initializer_list>
#include <vector>
#include "sales/orders/NComandDB.h"
#include "nomenclatures/NUmDB.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/rtl/DateTime.h"
#include "tools/QlvTools.h"

#include <memory>
#include <set>

using gencmdf::Cod;
using gencmdf::Editeaza;
using gencmdf::Nr;

namespace
{
// Raises a flag for the length of a scope and puts back the value it had before, not simply false,
// so nested uses on the same flag leave the outer one still raised.
struct Steag
{
    bool &b;
    bool vechi;
    explicit Steag(bool &x) : b(x), vechi(x) { b = true; }
    ~Steag() { b = vechi; }
};
} // namespace

void TGenComFurn::LegaTabeleLucru()
{
    TArt->BeforeDelete = [this](TDataSet *) { TArtBeforeDelete(); };
    // A change without a field means the whole record changed, so the order rows are repositioned;
    // a change with a field is an edit of that value.
    DSArt->OnDataChange = [this](TObject *, TField *f)
    {
        if (f)
            DSArtDataChange(f);
        else
            DSArtRecordChanged();
    };
    TGen->OnNewRecord = [this](TDataSet *) { TGenNewRecord(); };
    TGen->BeforeDelete = [this](TDataSet *) { TGenBeforeDelete(); };
    TGen->AfterScroll = [this](TDataSet *) { TGenAfterScroll(); };
    TGen1->AfterScroll = [this](TDataSet *) { TGen1AfterScroll(); };
}

// The grid column has one read-only state for all its rows, while the contract differs from line
// to line, so the state is worked out again at each scroll of TGen1.
void TGenComFurn::TGen1AfterScroll()
{
    TColumn *c = Gen1Grid ? Gen1Grid->GetColumnByFieldName("Cant") : nullptr;
    if (!c || !TGen1 || !TGen1->Active())
        return;
    // a contracted quantity stays as the contract has it; the method's own lock stands too
    const bool contract = (ValidCantCtrF == 1 || ValidCantCtrF == 2) && Cod(TGen1.get(), "CodContract1") > 0;
    c->SetReadOnly(contract || HM("Tip") != 6);
}

void TGenComFurn::ArtGridKeyDown(TObject *Sender, uint16_t &Key)
{
    if (Key == VK_F3)
    {
        InfoArt();
        return;
    }
    if (Key != VK_DOWN)
        return;
    TDataSet *d = nullptr;
    if (Sender == GNecesar || Sender == gNecesarSupl)
        d = tNecesar1;
    else if (Sender == GStocMed)
        d = tStocMed;
    // Any other grid leaves d null and returns with Key untouched, so its own handling of the down
    // key goes on.
    if (!d || !d->Active())
        return;
    // stays on the last row rather than appending an empty one
    d->Next();
    // A zeroed key counts as handled; without it the grid would act on the same press a second
    // time after Next.
    Key = 0;
}

// Toggles the stock panel. The text is built on opening because TArtAfterScroll refreshes it only
// while the panel is visible, so a hidden panel may hold the text of another article.
void TGenComFurn::InfoArt()
{
    const bool arata = !PInfo->Visible();
    PInfo->SetVisible(arata);
    if (arata)
        GetIStoc();
}

void TGenComFurn::CDoarContulClick()
{
    CmbDoarContul->SetVisible(CDoarContul->Checked());
    GetIStoc();
}

void TGenComFurn::CDoarGestiuneaClick()
{
    CmbDoarGestiunea->SetVisible(CDoarGestiunea->Checked());
    GetIStoc();
}

// The combo keeps each id in the pointer slot beside its text, hence the cast back to a number. An
// unticked box or no selection gives 0, which GetIStoc passes on as it is.
int32_t TGenComFurn::GetGestInfoStoc() const
{
    if (!CDoarGestiunea->Checked() || CmbDoarGestiunea->ItemIndex() < 0)
        return 0;
    return int32_t(reinterpret_cast<intptr_t>(CmbDoarGestiunea->Items()->Objects(CmbDoarGestiunea->ItemIndex())));
}

int32_t TGenComFurn::GetContInfoStoc() const
{
    if (!CDoarContul->Checked() || CmbDoarContul->ItemIndex() < 0)
        return 0;
    return int32_t(reinterpret_cast<intptr_t>(CmbDoarContul->Items()->Objects(CmbDoarContul->ItemIndex())));
}

void TGenComFurn::GetIStoc()
{
    if (!InfoText || !TArt || !TArt->Active())
        return;
    // Cleared before the empty check, so that an empty need table leaves a blank panel and not the
    // last article's stock.
    InfoText->Lines()->Clear();
    if (TArt->IsEmpty())
        return;
    const TCursor vechi = Screen->Cursor();
    Screen->SetCursor(crSQLWait);
    // Puts the cursor back on every way out, an exception from the stock query included.
    struct R
    {
        TCursor c;
        ~R() { Screen->SetCursor(c); }
    } r{vechi};
    // A date typed in XD wins; text that does not parse as a date falls back to the reference date
    // of TManevra.
    TDateTime data;
    if (!TryStrToDate(Trim(XD->Text()), data))
        data = TManevra->FieldByName("DataRef")->AsDateTime();
    String denEchiv;
    double paritateEchiv = 1;
    const int64_t um = Cod(TArt.get(), "UM");
    GetInfoStoc(data, Cod(TArt.get(), "CodObiect"), 0, 1, um > 0 ? GetDenUmPrincipalaExt(um) : String(), InfoText,
                denEchiv, paritateEchiv, DetaliatStoc->Checked(), DetaliatRezervari->Checked(),
                DetaliuPrevizionat->Checked(), AlteSubunitati->Checked(), GetGestInfoStoc(), GetContInfoStoc());
}

// Counts the supplier lines of the current need line on a cloned cursor with its filter off. TFurn
// itself may be filtered or stand on another row, and moving it would run its scroll handling.
int TGenComFurn::FurnRecordCount()
{
    int n = 0;
    const int64_t codU = Cod(TArt.get(), "CodU");
    TMemTable c(nullptr);
    c.CloneCursor(*TFurn, true, false);
    c.SetFiltered(false);
    for (c.First(); !c.Eof(); c.Next())
        if (c.FieldByName("CodTArt")->AsLargeInt() == codU)
            ++n;
    return n;
}

// Runs while the row still exists, so CodU can be read to find the dependants. Both bMinusClick
// and the emptying of TArt rely on it and delete no dependants of their own.
void TGenComFurn::TArtBeforeDelete()
{
    const int64_t codU = Cod(TArt.get(), "CodU");
    if (TArt1 && TArt1->Active())
    {
        TArt1->SetFilter("CodUSursa=" + IntToStr(codU));
        TArt1->SetFiltered(true);
        // Each delete takes the row out of the filtered set, so the loop ends when no source of
        // this line is left.
        while (!TArt1->IsEmpty())
            TArt1->Delete();
    }
    if (TCom && TCom->Active())
    {
        // the order rows of this line only, whatever the table showed
        const String index = TCom->IndexName();
        // The range bounds are values of the active index, so the index is switched first, and the
        // former one returns only after the range is cancelled.
        TCom->SetIndexName("CodObiect");
        TCom->SetRange({Variant(qlonglong(codU))}, {Variant(qlonglong(codU))});
        while (!TCom->IsEmpty())
            TCom->Delete();
        TCom->CancelRange();
        TCom->SetIndexName(index);
    }
    ClearFurn();
}

// Shows in TCom just the order rows of the current need line, by filter when AsigMat is 1 and by
// index range otherwise. Either flag stops it, so routines that edit several tables do not have
// the rows shifted under them.
void TGenComFurn::DSArtRecordChanged()
{
    if (ksSkipRecordChange || SkipFilterCom || !TArt->Active() || TArt->IsEmpty() || !TCom || !TCom->Active())
        return;
    if (AsigMat == 1)
    {
        // A range left from the other mode would combine with the filter and hide rows, so it goes
        // first.
        TCom->CancelRange();
        TCom->SetFilter("IndexLocal=" + IntToStr(Cod(TArt.get(), "IndexLocal")) +
                        " and CodTArt=" + IntToStr(Cod(TArt.get(), "CodU")));
        TCom->SetFiltered(true);
    }
    else
    {
        // Any of these three indexes is kept, so the sort in use survives the move to another
        // line; with a different one active, the range by CodU is set on Primar.
        if (TCom->IndexName() != "CodObiect" && TCom->IndexName() != "Primar" && TCom->IndexName() != "ArtTerm")
            TCom->SetIndexName("Primar");
        const int64_t codU = Cod(TArt.get(), "CodU");
        TCom->SetRange({Variant(qlonglong(codU))}, {Variant(qlonglong(codU))});
    }
    TCom->First();
}

// Asks the database whether the unit exists and is not marked secondary; a null mark counts as
// principal, an unknown id gives false. Each call runs a query.
bool TGenComFurn::esteUMPrincipala(int64_t CodUM1)
{
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    q->SetSQLText("select codum1 from num1 where COALESCE(secundara,0) = 0 and codum1 = " + IntToStr(CodUM1));
    q->Open();
    return q->RecordCount() == 1;
}

// Carries an edit of the need line onward: a price goes to PretUMP and to a lone supplier line, a
// final quantity of zero clears the chosen supplier. The fields written here raise the same event
// again, which is why the flags are needed.
void TGenComFurn::DSArtDataChange(TField *Field)
{
    if (ksSkipDataChange || !Field)
        return;
    const String camp = Field->FieldName().toUpper();
    TDataSet *a = TArt.get();
    if (camp == "PRET")
    {
        // a line being filled (inserted) takes the price with its other fields and has no supplier line yet
        const bool nou = a->State() == dsInsert;
        // The price can be copied to PretUMP unchanged only if the line's unit is a principal one;
        // for other units nothing is written here.
        if (esteUMPrincipala(Cod(a, "UM")))
        {
            Steag d(ksSkipDataChange);
            a->FieldByName("PretUMP")->SetAsFloat(Nr(a, "Pret"));
            if (!nou)
                a->Post();
        }
        // With two or more supplier lines the typed price reaches none of them, since nothing
        // tells which one it belongs to.
        if (!nou && !ksSkipPRETChange && FurnRecordCount() == 1)
        {
            if (a->State() == dsEdit)
                a->Post();
            Steag p(ksSkipPRETChange), r(ksSkipRecordChange);
            const int64_t codU = Cod(a, "CodU");
            // The price is written through a clone, which shares TFurn's rows but has its own
            // position, so the grid's current supplier line does not move.
            TMemTable c(nullptr);
            c.CloneCursor(*TFurn, true, false);
            c.SetFiltered(false);
            for (c.First(); !c.Eof(); c.Next())
                if (c.FieldByName("CodTArt")->AsLargeInt() == codU)
                {
                    c.Edit();
                    c.FieldByName("Pret")->SetAsFloat(Nr(a, "Pret"));
                    c.Post();
                    break;
                }
        }
    }
    else if (camp == "CANTFINAL")
    {
        if (Field->AsFloat() == 0 && HM("Sursa") > 0)
        {
            a->FieldByName("DFurn")->SetAsString(String());
            a->FieldByName("Furn")->SetAsInteger(0);
            a->Post();
        }
    }
}

void TGenComFurn::bMinusClick()
{
    if (!TArt->IsEmpty())
        TArt->Delete();
}

// Takes one customer order out of a need line: its amounts are subtracted from the line, its
// sources and its share of the supplier lines go, and the order row itself is deleted last.
// Example: a line needing 100 with an order row of 30 is left needing 70.
void TGenComFurn::bMinusComCClick()
{
    TDataSet *c = TCom.get();
    if (!c->Active() || c->IsEmpty())
        return;
    Steag d(ksSkipDataChange), r(ksSkipRecordChange);
    TDataSet *a = TArt.get();
    Editeaza(a);
    a->FieldByName("Necesar")->SetAsFloat(Nr(a, "Necesar") - Nr(c, "Necesar"));
    a->FieldByName("DinStoc")->SetAsFloat(Nr(a, "DinStoc") - Nr(c, "DinStoc"));
    // A row whose CodCom is -1 leaves the line's accepted quantity as it is.
    if (Cod(c, "CodCom") != -1)
        a->FieldByName("Acceptat")->SetAsFloat(Nr(a, "Acceptat") - Nr(c, "Acceptat"));
    a->Post();
    const int64_t codTArt = Cod(c, "CodTArt"), codCom = Cod(c, "CodCom");
    if (TCom1 && TCom1->Active())
    {
        // The range below has two key values and needs an index to apply to; an index already
        // chosen is kept.
        if (TCom1->IndexName().isEmpty())
            TCom1->SetIndexName("Primar");
        TCom1->SetRange({Variant(qlonglong(codTArt)), Variant(qlonglong(codCom))},
                        {Variant(qlonglong(codTArt)), Variant(qlonglong(codCom))});
        while (!TCom1->IsEmpty())
            TCom1->Delete();
        TCom1->CancelRange();
    }
    if (TFurn1 && TFurn1->Active())
    {
        TFurn1->SetFilter("CodTArt=" + IntToStr(codTArt) + " and CodCom=" + IntToStr(codCom));
        TFurn1->SetFiltered(true);
        while (!TFurn1->IsEmpty())
        {
            // Each source gives back its quantity before it is deleted. Example: a supplier line
            // of 80 with a source of 30 from this order drops to 50 and stays in the table, even
            // if it reaches 0.
            TFurn1->Last();
            TMemTable f(nullptr);
            f.CloneCursor(*TFurn, true, false);
            f.SetFiltered(false);
            for (f.First(); !f.Eof(); f.Next())
                if (f.FieldByName("CodTArt")->AsLargeInt() == codTArt &&
                    f.FieldByName("IndexL")->AsLargeInt() == Cod(TFurn1.get(), "CodTFurn"))
                {
                    f.Edit();
                    f.FieldByName("Cant")->SetAsFloat(f.FieldByName("Cant")->AsFloat() - Nr(TFurn1.get(), "Cant"));
                    f.Post();
                    break;
                }
            TFurn1->Delete();
        }
        // The filter is released once the sources are gone, so that the sources of other orders
        // show again.
        TFurn1->SetFiltered(false);
        TFurn1->SetFilter(String());
    }
    c->Delete();
}

// Numbers a new proposal: a number from the deleted list is tried first and, if one is taken, the
// rest is skipped. Otherwise the book is set before the number, because both number calls depend
// on the current book.
void TGenComFurn::TGenNewRecord()
{
    if (!CarnetComenzi)
        return;
    if (CarnetComenzi->GetFromDeletedList())
        return;
    CarnetComenzi->SetCarnetDoc();
    if (ComandDB)
        ComandDB->SetNrDocInitial(0, CarnetComenzi->CarnetCurent());
    CarnetComenzi->SetNrDoc();
}

// A proposal already generated has an order behind it using the number, so only a row with Generat
// 0 returns its number to the list.
void TGenComFurn::TGenBeforeDelete()
{
    if (!CarnetComenzi || Cod(TGen.get(), "Generat") != 0)
        return;
    CarnetComenzi->AddDeletedNrDoc(Cod(TGen.get(), "CodCarnet"), Nr(TGen.get(), "NrDoc"));
}

void TGenComFurn::TGenAfterScroll()
{
    if (CarnetComenzi && !TGen->IsEmpty())
        CarnetComenzi->RecordChange();
}

// Deletes row by row from the end. The table's own BeforeDelete handler therefore runs for each
// row, which emptying it in one step would not ensure. Range and filter go first, or the rows they
// hide would stay.
void TGenComFurn::EmptyTable(TDataSet *Table)
{
    if (!Table || !Table->Active())
        return;
    Table->CancelRange();
    Table->SetFiltered(false);
    while (!Table->IsEmpty())
    {
        Table->Last();
        Table->Delete();
    }
}

// Resets the work tables. All also closes the gathered need queries, and ComenzileRaman keeps the
// proposals. FromScroll stays raised throughout, so that the scrolling caused by the deletes does
// not refilter or relocate the tables being emptied.
void TGenComFurn::EmptyTables(bool All, bool ComenzileRaman)
{
    const bool scroll = FromScroll;
    FromScroll = true;
    std::vector<TDataSet *> oprite;
    // Only the tables whose controls were switched off are recorded, and the destructor switches
    // those back on, also when a delete throws.
    struct Reia
    {
        std::vector<TDataSet *> &v;
        ~Reia()
        {
            for (TDataSet *d : v)
                d->EnableControls();
        }
    } reia{oprite};
    for (TDataSet *t : std::initializer_list<TDataSet *>{ViewNesosite, tNecesar1, tStocMed, TArt.get(), TCom.get(),
                                                         TFurn.get(), TFurn1.get(), TOferta.get(), TCom1.get(),
                                                         TGen.get(), TGen1.get(), TGen2.get()})
        if (t)
        {
            t->DisableControls();
            oprite.push_back(t);
        }
    if (All)
    {
        // the gathered rows are the window's own: closing the queries drops them as deleting would, at once
        for (TDataSet *t : std::initializer_list<TDataSet *>{ViewNesosite, tStocMed, tNecesar1})
            if (t && t->Active())
                t->Close();
        if (TManevra && TManevra->Active() && !TManevra->IsEmpty() && TManevra->State() == dsBrowse)
            TManevra->Edit();
    }
    // Emptying TArt first already removes each line's dependants through TArtBeforeDelete; the
    // later passes catch rows that belong to no need line.
    for (TDataSet *t : std::initializer_list<TDataSet *>{TArt.get(), TArt1.get(), TCom.get(), TFurn.get(),
                                                         TOferta.get(), TCom1.get(), TFurn1.get()})
        EmptyTable(t);
    if (!ComenzileRaman)
    {
        // Deleting the proposals hands the numbers of those not yet generated back to the book,
        // through TGenBeforeDelete.
        EmptyTable(TGen.get());
        EmptyTable(TGen1.get());
        EmptyTable(TGen2.get());
    }
    else
    {
        // the proposals stay: the open ones with their lines, so that a later run still generates them whole
        std::set<int64_t> deschise;
        if (TGen && TGen->Active())
            for (TGen->First(); !TGen->Eof(); TGen->Next())
                if (Cod(TGen.get(), "Generat") == 0)
                    deschise.insert(Cod(TGen.get(), "CodU"));
        for (TDataSet *t : {static_cast<TDataSet *>(TGen1.get()), static_cast<TDataSet *>(TGen2.get())})
        {
            if (!t || !t->Active())
                continue;
            t->CancelRange();
            t->SetFiltered(false);
            t->First();
            while (!t->Eof())
            {
                // After a delete the next row becomes current by itself, so Next is called just
                // for kept rows. Example: with proposal 1 open and 2 generated, the lines of 1
                // stay and those of 2 go.
                if (deschise.count(Cod(t, "CodU")))
                    t->Next();
                else
                    t->Delete();
            }
        }
    }
    FromScroll = scroll;
    if (TManevra && TManevra->Active() && !TManevra->IsEmpty() && TManevra->State() == dsBrowse)
        TManevra->Edit();
}

// Makes the supplier table follow the need line, either filtered to its lines or, when
// TipListaFurn is not 0, unfiltered and moved to one of them. A line still being inserted is left
// out.
void TGenComFurn::TArtAfterScroll()
{
    if (PInfo && PInfo->Visible() && !FromScroll)
        GetIStoc();
    if (FromScroll || !TFurn || !TFurn->Active() || !TManevra || TManevra->IsEmpty() || TArt->State() == dsInsert)
        return;
    const int64_t codU = Cod(TArt.get(), "CodU");
    const bool scroll = FromScroll;
    // Raised so that moving TFurn does not make TFurnAfterScroll move the need line in turn.
    FromScroll = true;
    if (HM("TipListaFurn") == 0)
    {
        TFurn->SetFilter("CodTART=" + IntToStr(codU));
        TFurn->SetFiltered(true);
        TFurn->First();
    }
    else
    {
        TFurn->SetFiltered(false);
        TFurn->SetFilter(String());
        const String index = TFurn->IndexName();
        TFurn->SetIndexName("Primar");
        if (!TFurn->Locate("CodTArt", Variant(qlonglong(codU))))
            TFurn->First();
        TFurn->SetIndexName(index);
        TFurn->Locate("CodTArt", Variant(qlonglong(codU)));
    }
    FromScroll = scroll;
}

// Sets which supplier columns can be edited for the current row, remembers its quantity in
// OldCantF and brings the need line along. On an empty table OldCantF is 0, so no quantity of an
// earlier row lingers.
void TGenComFurn::TFurnAfterScroll()
{
    if (!FurnGrid || !TFurn)
        return;
    if (TColumn *c = FurnGrid->GetColumnByFieldName("Mon"))
        c->SetReadOnly(FromMaketaTL > 0);
    if (!TFurn->Active())
        return;
    const int64_t rel = Cod(TFurn.get(), "RelatieUM1");
    // The dimensions can be typed only when RelatieUM1 lies between 1 and 12 and DimArtReadOnly is
    // off.
    for (const char *d : {"D1", "D2", "D3"})
        if (TColumn *c = FurnGrid->GetColumnByFieldName(d))
            c->SetReadOnly(!(rel >= 1 && rel <= 12) || DimArtReadOnly);
    OldCantF = 0;
    if (TFurn->IsEmpty())
        return;
    OldCantF = Nr(TFurn.get(), "Cant");
    if (TArt && TArt->Active() && !FromScroll)
    {
        // the need line follows the supplier line
        const bool scroll = FromScroll;
        FromScroll = true;
        const int64_t codTArt = Cod(TFurn.get(), "CodTArt");
        // Locate is skipped when the need line is already the right one, which spares a needless
        // scroll.
        if (Cod(TArt.get(), "CodU") != codTArt)
            TArt->Locate("CodU", Variant(qlonglong(codTArt)));
        FromScroll = scroll;
        FurnGrid->Invalidate();
    }
}
