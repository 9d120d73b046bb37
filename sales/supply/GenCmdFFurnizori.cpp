// Supplier lines of a need line: made from a partner picked in the partner list or from the need line's own supplier,
// their unique codes and local indexes, the need line's final quantity, and the supplier grid's locks and colours.
#include "sales/supply/GenCmdF.h"

#include "accounting/treasury/CSitDatorii.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/text/TextModules.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/NMonedeDB.h"
#include "nomenclatures/NPartDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Graphics.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include <algorithm>
#include <memory>

using gencmdf::Cod;
using gencmdf::Editeaza;
using gencmdf::Nr;

namespace
{

// Resets a flag on every way out of a scope.
struct Steag
{
    bool &f;
    bool vechi;
    // Remembers the earlier value instead of assuming false, so a nested use on a flag that is
    // already up leaves it up for the outer scope. The flag is held by reference and must outlive
    // this object.
    explicit Steag(bool &F) : f(F), vechi(F) { f = true; }
    ~Steag() { f = vechi; }
};
} // namespace

int32_t TGenComFurn::GetNextCodUnic()
{
    // the clone sees every supplier line whatever the grid's filter
    TMemTable c(nullptr);
    c.CloneCursor(*TFurn, true, false);
    c.SetFiltered(false);
    int32_t maxim = 0;
    for (c.First(); !c.Eof(); c.Next())
        maxim = std::max<int32_t>(maxim, int32_t(c.FieldByName("CodUnic")->AsInteger()));
    // Tested before the addition, since adding 1 to the largest int32_t would overflow.
    if (maxim == INT32_MAX)
        throw EIntOverflow("Integer overflow");
    return maxim + 1;
}

// Accepts every supplier. OnChoosePart asks it before adding a line and stops on false.
bool TGenComFurn::SelectieFurnValida(int64_t, int64_t, bool)
{
    return true;
}

// Recomputes CantFinal of the current need line from its supplier lines. The row is not posted
// here.
void TGenComFurn::SetRestArt()
{
    Editeaza(TArt.get());
    TArt->FieldByName("CantFinal")->SetAsFloat(GetCantTFurn(int32_t(Cod(TArt.get(), "CodU"))));
}

void TGenComFurn::NewRcdTFurn(TDataSet *)
{
    MessageBeep(1);
}

// Fills the supplier line the caller has just appended, from the need line on which TArt stands.
// It neither appends nor posts, and leaves the supplier, currency, location and remarks to
// OnChoosePart and AdaugaLinieFurn1, which differ in them.
void TGenComFurn::CompleteazaLinieFurn(int32_t IndexLocal, double Cant)
{
    TDataSet *a = TArt.get();
    TDataSet *f = TFurn.get();
    const int64_t obiect = Cod(a, "CodObiect");
    f->FieldByName("CodUnic")->SetAsInteger(GetNextCodUnic());
    f->FieldByName("CodTArt")->SetAsInteger(int32_t(Cod(a, "CodU")));
    f->FieldByName("CodObiect")->SetAsInteger(int32_t(obiect));
    f->FieldByName("UMSec")->SetAsInteger(int32_t(Cod(a, "UMSEC")));
    // Positions KConst on the article object. When that fails the name, external code and
    // secondary unit are left unset, but the line is still made.
    const bool areObiect = KConst && KConst->SetRecordNartObj(obiect);
    if (areObiect)
    {
        TDataSet *o = KConst->GetNArtObj();
        f->FieldByName("Facturabil")->SetAsInteger(int32_t(Cod(o, "FARANIVELAPROB")));
        if (TField *d = o->FindField("Denumire"))
            f->FieldByName("Articol")->SetAsString(d->AsString());
        if (TField *d = o->FindField("CodExtern"))
            f->FieldByName("CodExtern")->SetAsString(d->AsString());
    }
    f->FieldByName("IndexL")->SetAsInteger(IndexLocal + 1);
    const TDateTime dataRef = TManevra->FieldByName("DataRef")->AsDateTime();
    f->FieldByName("DataStart")->SetAsDateTime(dataRef);
    f->FieldByName("TipProvenienta")->SetAsInteger(500);
    f->FieldByName("Pret")->SetAsFloat(Nr(a, "Pret"));
    f->FieldByName("PretL")->SetAsFloat(Nr(a, "Pret"));
    f->FieldByName("PretUMP")->SetAsFloat(Nr(a, "PretUMP"));
    f->FieldByName("Zecimale")->SetAsInteger(int32_t(Cod(a, "Zecimale")));
    f->FieldByName("Subunitatea")->SetAsInteger(int32_t(Cod(a, "Subunitatea")));
    f->FieldByName("Paritate")->SetAsFloat(Nr(a, "Paritate"));
    const int32_t zile = GetDurMaxAprov(obiect, Cod(a, "Subunitatea"));
    f->FieldByName("ZileL")->SetAsInteger(zile);
    // A date counts in days, so the supply time is added directly: a DataRef of 10 March with 5
    // days gives a Termen of 15 March.
    f->FieldByName("Termen")->SetAsDateTime(dataRef + double(zile));
    f->FieldByName("Curs")->SetAsFloat(1);
    f->FieldByName("Sold")->SetAsString("...");
    f->FieldByName("Cant")->SetAsFloat(Cant);
    // The need line's Paritate converts the quantity: 12 with a parity of 0.5 gives 6. A change to
    // Cant has to carry CantUMP along.
    f->FieldByName("CantUMP")->SetAsFloat(Cant * Nr(a, "Paritate"));
    f->FieldByName("TipPret")->SetAsInteger(0);
    // the secondary unit, when the article has one
    if (areObiect && KConst->SetRecordNart(Cod(KConst->GetNArtObj(), "CodArticol")))
    {
        TDataSet *n = KConst->GetNArt();
        const int64_t um1 = Cod(n, "UM1");
        if (um1 > 0)
        {
            const double d1 = Nr(n, "D1"), d2 = Nr(n, "D2"), d3 = Nr(n, "D3");
            const int32_t rel = int32_t(Cod(n, "RelatieUM1"));
            f->FieldByName("D1")->SetAsFloat(d1);
            f->FieldByName("D2")->SetAsFloat(d2);
            f->FieldByName("D3")->SetAsFloat(d3);
            f->FieldByName("RelatieUM1")->SetAsInteger(rel);
            f->FieldByName("UM1")->SetAsInteger(int32_t(um1));
            // A missing, null or zero parity counts as 1, so it cannot turn the whole product into
            // zero: 2, null and 0 give 2.
            const auto par = [n](const char *c) { TField *x = n->FindField(c); return x && !x->IsNull() && x->AsFloat() != 0 ? x->AsFloat() : 1.0; };
            const double cantUM1 = GetSpecificCantUM1(Cod(a, "UMSEC"), um1, false, true, rel, d1, d2, d3, Cant,
                                                      par("ParitateD1") * par("ParitateD2") * par("ParitateD3"));
            // Rounded with the decimals of the secondary unit, not those of the main one.
            f->FieldByName("CantUM1")->SetAsFloat(QlvRoundZecimale(cantUM1, um1, false, KConst));
        }
    }
}

// Adds a supplier line to the current need line for the partner picked in the list, after settling
// the location and checking that some quantity is still uncovered. CanChoose is refused on every
// path, because the method makes the line itself.
void TGenComFurn::OnChoosePart(QChar &Key, TDataSet *DataSet, bool &CanChoose)
{
    CanChoose = false;
    const int64_t part = DataSet->Fields(0)->AsLargeInt();
    SetPartenerCurent_Locatii(part);
    if (!DSLocatii->DataSet())
        DsLocatiiConnect();
    TDataSet *loc = DSLocatii->DataSet();
    // The view is reopened after the current partner is set, so that its rows are read again for
    // that partner.
    loc->Close();
    loc->Open();
    TControl *ancora = plus;
    // A key other than Enter is turned into Enter, and the location search is then anchored to the
    // grid instead of the plus button.
    if (Key != QChar(13))
    {
        Key = QChar(13);
        ancora = ArtGridSec;
    }
    // A single location is taken without asking. With none or several the user must choose,
    // through Cauta when it is set and otherwise through the view's own search; giving up adds no
    // line.
    if (loc->RecordCount() != 1)
    {
        bool ales = false;
        if (Cauta)
            ales = Cauta(loc, ancora, 0);
        else if (TQlvDBDataViewProps *p = GetDataViewProps(loc))
        {
            QChar k = Key;
            ales = p->ShowSearch(k, ancora, -1, 0, -1) == 1;
        }
        if (!ales)
            return;
    }
    const int64_t locatie = loc->Fields(0)->AsLargeInt();
    const String obsLocatie = loc->FindField("Obs") ? loc->FieldByName("Obs")->AsString() : String();

    // Holds back the data-change handling until the method ends, including the returns below.
    Steag skip(ksSkipDataChange);
    if (!SelectieFurnValida(part, 500, true))
        return;
    // The new line takes the entire uncovered quantity, so with nothing left it is refused before
    // anything is appended.
    const double rest = RestDeComandat();
    if (rest <= 0)
    {
        ArataMesaj(TextModul("Ml2", "mlNuMaiExistaRestNeacoperit", "Nu mai exista rest neacoperit !"), mtError);
        return;
    }
    const int32_t codU = int32_t(Cod(TArt.get(), "CodU"));
    // Read before Append, while only the existing lines count.
    const int32_t index = GetLastTFurnIndexLocal(codU);
    TFurn->Append();
    CompleteazaLinieFurn(index, rest);
    TFurn->FieldByName("CodProvenienta")->SetAsInteger(int32_t(part));
    TFurn->FieldByName("Furn")->SetAsInteger(int32_t(part));
    if (TField *d = DataSet->FindField("Den_Part"))
        TFurn->FieldByName("DFurn")->SetAsString(d->AsString());
    TFurn->FieldByName("Mon")->SetAsInteger(int32_t(Cod(DataSet, "Codmoneda")));
    TFurn->FieldByName("CodLocatie")->SetAsInteger(int32_t(locatie));
    TFurn->FieldByName("Obs")->SetAsString(obsLocatie);
    TFurn->Post();
    Editeaza(TArt.get());
    TArt->FieldByName("TFurnVid")->SetAsInteger(0);
    // Computed after the supplier line is posted, so that its quantity can enter the total. The
    // need line is posted last, with TFurnVid cleared because it now has a supplier line.
    TArt->FieldByName("CantFinal")->SetAsFloat(GetCantTFurn(codU));
    TArt->Post();
}

// Gives the current need line a first supplier line from its own Furn, and does nothing if it
// already has one. As no other line shares the need, the quantity is the full Necesar and not a
// remainder.
void TGenComFurn::AdaugaLinieFurn1()
{
    Steag scroll(FromScroll);
    const int32_t codU = int32_t(Cod(TArt.get(), "CodU"));
    // Takes the filter off TFurn on every way out, the early return and exceptions included.
    // Locals are destroyed in reverse order, so the filter goes while FromScroll is still up but
    // after ksSkipDataChange has been restored. A filter set before the call is not brought back.
    struct Curata
    {
        TDataSet *t;
        ~Curata()
        {
            t->SetFiltered(false);
            t->SetFilter(String());
        }
    } curata{TFurn.get()};
    TFurn->SetFilter("CodTART=" + IntToStr(codU));
    TFurn->SetFiltered(true);
    if (!TFurn->IsEmpty())
        return;
    Steag skip(ksSkipDataChange);
    const int32_t index = GetLastTFurnIndexLocal(codU);
    const int64_t furn = Cod(TArt.get(), "Furn");
    TQlvDBSQLTable sediu(nullptr);
    sediu.SetConnection(Qlv32_MainSQLConnection);
    // The registered office supplies the location and remarks. If none is found the line gets
    // location 0 and empty remarks.
    const bool areSediu = GetInfoSediuSocial(furn, &sediu);
    TFurn->Append();
    CompleteazaLinieFurn(index, Nr(TArt.get(), "Necesar"));
    TFurn->FieldByName("CodProvenienta")->SetAsInteger(int32_t(furn));
    TFurn->FieldByName("Furn")->SetAsInteger(int32_t(furn));
    TFurn->FieldByName("DFurn")->SetAsString(TArt->FieldByName("DFurn")->AsString());
    TFurn->FieldByName("Mon")->SetAsInteger(0);
    TFurn->FieldByName("CodLocatie")->SetAsInteger(areSediu ? int32_t(sediu.Fields(0)->AsLargeInt()) : 0);
    TFurn->FieldByName("Obs")->SetAsString(areSediu && sediu.FindField("Obs") ? sediu.FieldByName("Obs")->AsString()
                                                                               : String());
    TFurn->Post();
    Editeaza(TArt.get());
    TArt->FieldByName("TFurnVid")->SetAsInteger(0);
    TArt->Post();
}

// Brings the window in line with the supplier line just reached: the price choice, the locations
// list, the minus button and the column locks.
void TGenComFurn::DSFurnRecordChanged()
{
    if (!TFurn || !TFurn->Active())
        return;
    PretSperatChecked = Cod(TFurn.get(), "TipPret") == 1;
    const int64_t furn = Cod(TFurn.get(), "Furn");
    // The locations are reread only for a real supplier and only once the list has been connected;
    // moving through lines does not connect it.
    if (!TFurn->IsEmpty() && furn > 0 && DCLocatii->DataSet())
    {
        SetPartenerCurent_Locatii(furn);
        DCLocatii->DataSet()->Close();
        DCLocatii->DataSet()->Open();
    }
    // A line with a CodPreComanda1 comes from a pre-order: it can't be removed with the minus
    // button and the columns below are locked.
    const bool dinPrecomanda = Cod(TFurn.get(), "CodPreComanda1") > 0;
    minus->SetEnabled(!dinPrecomanda);
    // Sets the ordinary rule for the price, editable when KPretEditabil is set or the need line's
    // Sursa is "S". It must come before the loop, which can only tighten it.
    if (TColumn *c = FurnGrid->GetColumnByFieldName("Pret"))
        c->SetReadOnly(!(KPretEditabil || TArt->FieldByName("Sursa")->AsString() == "S"));
    for (const char *n : {"CodLocatie", "Pret", "TipPret", "PretSperat", "Cant", "Termen", "DataStart", "Mon", "ObsOf",
                          "D1", "D2", "D3", "CantUM1"})
        if (TColumn *c = FurnGrid->GetColumnByFieldName(n))
        {
            if (dinPrecomanda)
                c->SetReadOnly(true);
            else if (String(n) != "Pret")
                c->SetReadOnly(false);
        }
}

void TGenComFurn::FurnGridEditButtonClick()
{
    TField *f = FurnGrid->SelectedField();
    if (!f)
        return;
    const String camp = f->FieldName().toUpper();
    // The balance is shown in the line's own currency at DataRef. A line without a supplier has
    // none to show.
    if (camp == "SOLD")
    {
        const int64_t furn = Cod(TFurn.get(), "Furn");
        if (furn < 1)
            return;
        const int64_t mon = Cod(TFurn.get(), "Mon");
        const TDateTime data = TManevra->FieldByName("DataRef")->AsDateTime();
        if (ArataSold)
            ArataSold(furn, mon, data);
        else
        {
            double sold = 0, soldCom = 0;
            int32_t depasire = 0, facturi = 0, zile = 0;
            bool blocare = false;
            GetDatoriiPartener(tdFurn, furn, int32_t(mon), data, sold, soldCom, depasire, facturi, zile, true, 0,
                               false, 0, blocare, 0, false);
        }
    }
    else if (camp == "TIPPRET")
    {
        // Switches between the two prices: 1 becomes 0 and any other value becomes 1. The repaint
        // is needed because CuloareCelulaFurn picks the highlighted price cell from TipPret.
        Editeaza(TFurn.get());
        TFurn->FieldByName("TipPret")->SetAsInteger(Cod(TFurn.get(), "TipPret") == 1 ? 0 : 1);
        TFurn->Post();
        FurnGrid->Invalidate();
    }
}

// Returns -1 when the cell has no colour of its own. The rules run from general to specific and a
// later one overrides an earlier one, so their order is part of the result.
int32_t TGenComFurn::CuloareCelulaFurn(const String &Camp) const
{
    const String c = Camp.toUpper();
    int32_t culoare = -1;
    TDataSet *f = TFurn.get();
    // Marks the supplier lines of the current need line. TIPPRET and the price in force stay
    // white, so with TipPret 1 PRETSPERAT is white and PRET takes the tint of the other cells.
    if (Cod(f, "CodTArt") == Cod(TArt.get(), "CodU"))
    {
        const bool sperat = Cod(f, "TipPret") == 1;
        if (c == "TIPPRET" || (sperat && c == "PRETSPERAT") || (!sperat && c == "PRET"))
            culoare = int32_t(clWhite);
        else
            culoare = 8372223;
    }
    // These two columns show where the line came from, and so replace the tint even on the current
    // need line's rows.
    if (c == "FURN" || c == "CODLOCATIE")
    {
        switch (Cod(f, "TipProvenienta"))
        {
        case 10:
            culoare = 8441984;
            break;
        case 51:
            culoare = 13675108;
            break;
        case 75:
            culoare = 10872058;
            break;
        default:
            culoare = 12171440;
            break;
        }
    }
    // Signals a quantity under the supplier's minimum: a CantMin of 100 against a Cant of 60 gives
    // 255, while an equal quantity does not.
    if (c == "CANTMIN" && Cod(f, "TipProvenienta") == 50 && Nr(f, "CantMin") > 0 && Nr(f, "CantMin") > Nr(f, "Cant"))
        culoare = 255;
    if (c == "VALMIN")
    {
        // the value at the price in force of the current line
        const double pret = PretSperatChecked ? Nr(f, "PretSperat") : Nr(f, "Pret");
        // With a ValMin of 500, a Cant of 10 and a price of 40, the value is 400 and the cell gets
        // 255.
        if (Nr(f, "ValMin") > 0 && Nr(f, "ValMin") > Nr(f, "Cant") * pret)
            culoare = 255;
    }
    return culoare;
}

void TGenComFurn::FurnGridDrawACell(TCanvas *Canvas, TColumn *Column, bool &)
{
    if (!Column || !Column->Field())
        return;
    const int32_t c = CuloareCelulaFurn(Column->Field()->FieldName());
    // The brush is touched only for a real colour, so other cells keep the one the grid prepared.
    if (c >= 0)
        Canvas->Brush()->SetColor(TColor(c));
}

void TGenComFurn::LSoldCliClick()
{
    if (!TFurn->Active() || TFurn->IsEmpty())
        return;
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    // The balance is taken at the end of the working month, so year 2024 and month 2 give 29
    // February 2024. Without a working month today's date is used.
    const TDateTime data = l.An > 0 ? EncodeDate(l.An, l.Luna, DaysInAMonth(l.An, l.Luna)) : Date();
    // Currency 0 is passed here, unlike the SOLD button of the grid, which passes the line's Mon.
    if (ArataSold)
        ArataSold(Cod(TFurn.get(), "Furn"), 0, data);
    else
    {
        double sold = 0, soldCom = 0;
        int32_t depasire = 0, facturi = 0, zile = 0;
        bool blocare = false;
        GetDatoriiPartener(tdFurn, Cod(TFurn.get(), "Furn"), 0, data, sold, soldCom, depasire, facturi, zile, true, 0,
                           false, 0, blocare, 0, false);
    }
}

// Connects the partner list on first need; later calls return at once. The module must be
// allocated before its view is used.
void TGenComFurn::DCPartConnect()
{
    if (DCPart->DataSet())
        return;
    TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Qlv32_MainSQLConnection);
    DBPart->ViewMic->SetEditClass(FindEditFormClass("TFrmPart"));
    DCPart->SetDataSet(DBPart->ViewMic->GetView(0));
}

void TGenComFurn::DCLocatiiConnect()
{
    if (DCLocatii->DataSet())
        return;
    // The locations come from the same DBPart module as the partner list, and both methods
    // allocate it, so either may be called first.
    TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Qlv32_MainSQLConnection);
    DBPart->ViewMicLocatiiPart->SetEditClass(FindEditFormClass("TFrmAgenda"));
    DCLocatii->SetDataSet(DBPart->ViewMicLocatiiPart->GetView(0));
}

// Follows the same connect-once pattern for the currencies, with a module of their own.
void TGenComFurn::DCMonedeConnect()
{
    if (DCMonede->DataSet())
        return;
    TQlvDBModule::AllocModule(DBMonede, &TDBMonede::Make, Qlv32_MainSQLConnection);
    DBMonede->ViewMic->SetEditClass(FindEditFormClass("TFrmMonede"));
    DCMonede->SetDataSet(DBMonede->ViewMic->GetView(0));
}
