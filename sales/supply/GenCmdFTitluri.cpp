// The grids' title buttons that apply one choice to many rows: one supplier for the selected need lines, today's
// rates for the proposals in foreign currency, one warehouse for the need sources of a line, the automatic stock
// reservation of those sources; and the lookups of the sections and subunits.
#include "sales/supply/GenCmdF.h"

#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NSubunitDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "production/data/StocLinkInvFrm.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/Validatori.h"

using gencmdf::Cod;
using gencmdf::Editeaza;
using gencmdf::Nr;

// Lets the user pick a row and returns true only when the choice is confirmed. The result is the
// cursor position: callers read the chosen row from View afterwards. A missing view and a
// cancelled search both give false.
bool TGenComFurn::CautaView(TDataSet *View, TControl *Ancora, int64_t Initial)
{
    if (!View)
        return false;
    // the search shows the view's rows: it opens it when nothing did yet
    if (!View->Active())
        View->Open();
    // When the Cauta hook is set, it replaces the search window completely and its answer is
    // returned unchanged.
    if (Cauta)
        return Cauta(View, Ancora, Initial);
    TQlvDBDataViewProps *p = GetDataViewProps(View);
    if (!p)
        return false;
    p->CreateSearch();
    // Character 13 is the Enter key, passed as the key that starts the search.
    QChar key(13);
    return p->ShowSearch(key, Ancora, Initial, 0, 0) == mrOk;
}

// Asks for a supplier, then writes it on every need line with Preluat equal to 1. With Sursa other
// than 0 that is all, and quantity and price are zeroed. With Sursa 0 a location is chosen too,
// and each selected line gets one new supplier line for its whole need.
void TGenComFurn::ArtGridSecColumns10TitleButtonClick()
{
    TDataSet *a = TArt.get();
    if (!a->Active() || a->IsEmpty())
        return;
    if (!DCPart->DataSet())
        DCPartConnect();
    TDataSet *p = DCPart->DataSet();
    if (!CautaView(p, ArtGridSec, 0))
        return;
    // Code and name are copied now, but p is read again later for the currency, so its cursor must
    // stay on the chosen supplier.
    const int64_t part = p->Fields(0)->AsLargeInt();
    const String den = p->FieldByName("Den_Part")->AsString();
    struct Final
    {
        TGenComFurn *f;
        // Runs on every way out from here, including a cancelled location search or an exception.
        // Cancelling the supplier search returns earlier and leaves TipListaFurn as it was.
        ~Final()
        {
            gencmdf::Editeaza(f->TManevra.get());
            f->TManevra->FieldByName("TipListaFurn")->SetAsInteger(0);
        }
    } final{this};
    // every selected need line of the walked table takes the supplier and loses its supplier lines
    const auto peSelectate = [&](TDataSet *d, bool Manual, const std::function<void(TDataSet *)> &Apoi)
    {
        d->DisableControls();
        struct R
        {
            TDataSet *d;
            ~R() { d->EnableControls(); }
        } r{d};
        // The fields changed in this walk belong to no index of TArt, so posting a row does not
        // move it and Next neither skips nor repeats lines.
        for (d->First(); !d->Eof(); d->Next())
        {
            if (Cod(d, "Preluat") != 1)
                continue;
            Editeaza(d);
            d->FieldByName("Furn")->SetAsLargeInt(part);
            d->FieldByName("DFurn")->SetAsString(den);
            // With a need of 12, the manual case sets a final quantity of 12 and the other case
            // sets 0.
            d->FieldByName("CantFinal")->SetAsFloat(Manual ? Nr(d, "Necesar") : 0);
            if (!Manual)
                d->FieldByName("Pret")->SetAsFloat(0);
            d->Post();
            // The old supplier lines go before Apoi runs. In the opposite order the line that Apoi
            // has just added would be removed as well.
            CurataTFurnPeArticol(int32_t(Cod(d, "CodU")));
            if (Apoi)
                Apoi(d);
        }
    };
    if (HM("Sursa") != 0)
    {
        peSelectate(a, false, nullptr);
        return;
    }
    SetPartenerCurent_Locatii(part);
    if (!DSLocatii->DataSet())
        DsLocatiiConnect();
    TDataSet *loc = DSLocatii->DataSet();
    // Closed and reopened so that the list is read again for the supplier set above.
    loc->Close();
    loc->Open();
    // A single location is taken without asking. With none or several the search opens, and
    // cancelling it leaves the need lines untouched.
    if (loc->RecordCount() != 1 && !CautaView(loc, ArtGridSec, 0))
        return;
    // Walks the clone, so the current row of TArt does not follow the loop.
    peSelectate(TArtClone.get(), true, [&](TDataSet *c)
    {
        const int32_t codU = int32_t(Cod(c, "CodU"));
        // one supplier line for the whole need
        const int32_t index = GetLastTFurnIndexLocal(codU) + 1;
        TDataSet *f = TFurnClone.get();
        f->Append();
        f->FieldByName("CodUnic")->SetAsInteger(GetNextCodUnic());
        f->FieldByName("Furn")->SetAsLargeInt(part);
        f->FieldByName("CodProvenienta")->SetAsLargeInt(part);
        f->FieldByName("CodLocatie")->SetAsLargeInt(loc->Fields(0)->AsLargeInt());
        f->FieldByName("CodTArt")->SetAsInteger(codU);
        f->FieldByName("CodObiect")->SetAsLargeInt(Cod(c, "CodObiect"));
        f->FieldByName("DataStart")->SetAsDateTime(TManevra->FieldByName("DataRef")->AsDateTime());
        f->FieldByName("IndexL")->SetAsInteger(index);
        f->FieldByName("TipProvenienta")->SetAsInteger(500);
        f->FieldByName("Pret")->SetAsFloat(Nr(c, "Pret"));
        f->FieldByName("PretUMP")->SetAsFloat(Nr(c, "PretUMP"));
        f->FieldByName("Zecimale")->SetAsInteger(int32_t(Cod(c, "Zecimale")));
        f->FieldByName("Paritate")->SetAsFloat(Nr(c, "Paritate"));
        // The currency comes from the chosen supplier's row, or is 0 when that view has no such
        // column.
        f->FieldByName("Mon")->SetAsLargeInt(p->FindField("CodMoneda") ? Cod(p, "CodMoneda") : 0);
        const int32_t zile = GetDurMaxAprov(Cod(c, "CodObiect"), Cod(c, "Subunitatea"));
        f->FieldByName("ZileL")->SetAsInteger(zile);
        // Dates count in whole days, so a reference date of 10 March and a duration of 5 give 15
        // March.
        f->FieldByName("Termen")->SetAsDateTime(TManevra->FieldByName("DataRef")->AsDateTime() + zile);
        f->FieldByName("Curs")->SetAsFloat(1);
        f->FieldByName("Articol")->SetAsString(c->FieldByName("DenObiect")->AsString());
        f->FieldByName("DFurn")->SetAsString(den);
        f->FieldByName("Sold")->SetAsString("...");
        {
            // The flag covers only this assignment, keeping the change handler of the supplier
            // lines out of it. That is why the next statement computes CantUMP explicitly.
            gencmdf::Steag s(ksSkipDataChange);
            f->FieldByName("Cant")->SetAsFloat(Nr(c, "Necesar"));
        }
        f->FieldByName("CantUMP")->SetAsFloat(Nr(f, "Cant") * Nr(c, "Paritate"));
        f->FieldByName("Obs")->SetAsString(loc->FindField("Obs") ? loc->FieldByName("Obs")->AsString() : String());
        f->FieldByName("Subunitatea")->SetAsLargeInt(Cod(c, "Subunitatea"));
        f->Post();
        // The row was posted before this callback, so it has to be put in edit mode again.
        Editeaza(c);
        c->FieldByName("TFurnVid")->SetAsInteger(0);
        c->Post();
    });
}

// Each proposal takes the rate of its own DataDoc, not of the current day, so two proposals in the
// same currency can receive different rates. Rows whose Mon is 0 or negative keep their Curs.
void TGenComFurn::GenGridColumns3TitleButtonClick()
{
    TDataSet *g = TGen.get();
    g->DisableControls();
    struct R
    {
        TDataSet *d;
        ~R() { d->EnableControls(); }
    } r{g};
    for (g->First(); !g->Eof(); g->Next())
    {
        const int64_t mon = Cod(g, "Mon");
        if (mon <= 0)
            continue;
        Editeaza(g);
        g->FieldByName("Curs")->SetAsFloat(GetCursMoneda(int32_t(mon), int32_t(KBancaCursPUV),
                                                         FormatDateTime("dd.mm.yyyy", g->FieldByName("DataDoc")->AsDateTime())));
        g->Post();
    }
}

// Asks once for warehouse, location and account, starting from the values of the current source,
// and writes the answer to every row the loop reaches in TCom.
void TGenComFurn::PreiaAllGestLocCont()
{
    TDataSet *c = TCom.get();
    if (!c->Active() || c->IsEmpty())
        return;
    String denGest = "... nedefinit ...", denLoc = "...nedefinita...", denCont = "... nedefinit ...";
    int64_t gest = Cod(c, "CodGest"), loc = Cod(c, "CodLocatie"), cont = Cod(c, "CodIOArt");
    IOArtNefiltrat();
    if (AlegeGestLocCont)
    {
        // A refused choice does not stop the method: warehouse and account become 0 and are still
        // written to the rows below.
        if (!AlegeGestLocCont(gest, loc, cont, denGest, denLoc, denCont))
            gest = cont = 0;
    }
    else
        AduGestLocIOArt(gest, loc, cont, denGest, denLoc, denCont, c, "CodGest", "CodLocatie", "CodIOArt", DCGest,
                        DCLocatii, DCIOArt, ComGrid, ValidareIoArt.get());
    c->DisableControls();
    struct R
    {
        TDataSet *d;
        ~R() { d->EnableControls(); }
    } r{c};
    for (c->First(); !c->Eof(); c->Next())
    {
        Editeaza(c);
        c->FieldByName("CodGest")->SetAsLargeInt(gest);
        c->FieldByName("CodIOArt")->SetAsLargeInt(cont);
        c->FieldByName("CodLocatie")->SetAsLargeInt(loc);
        // Produces one text on two lines, such as "G1, L1", a carriage return, then "C1".
        c->FieldByName("GestLocCont")->SetAsString(denGest + ", " + denLoc + "\r" + denCont);
        c->Post();
    }
}

// Reserves stock for each source that still has a need and carries the result over to the source
// and its need line. With DinButon set, rows lacking available stock, a warehouse or an account
// are skipped beforehand; without it only the need is checked.
void TGenComFurn::ComGridColumns6TitleButtonClick(bool DinButon)
{
    TDataSet *c = TCom.get();
    TDataSet *a = TArt.get();
    if (!c->Active() || c->IsEmpty())
        return;
    c->DisableControls();
    struct R
    {
        TDataSet *d;
        ~R() { d->EnableControls(); }
    } r{c};
    for (c->First(); !c->Eof(); c->Next())
    {
        if (DinButon && !(Nr(c, "DinStoc") > 0 && Cod(c, "CodGest") > 0 && Cod(c, "CodIOArt") > 0))
            continue;
        if (!(Nr(c, "Necesar") > 0))
            continue;
        TQlvDBSQLTable luate(nullptr);
        luate.SetConnection(Qlv32_MainSQLConnection);
        // the resolver keeps its rows in memory: the reservations themselves it writes on the server
        luate.SetCachedUpdates(true);
        // Gives the resolver the reservations already made for this order line and article, so it
        // works on the full target T and not just on the addition.
        luate.SetSQLText(SqlRezervariStoc(Cod(c, "CodComanda1"), Cod(a, "CodObiect"), true));
        luate.Open();
        // T is the total wanted, S the part that stock can add, and N the reservation that
        // results. With 2 reserved, 5 in stock and a need of 8: T is 10, S is 5, and with deStins
        // 0 N is 7.
        const double T = Nr(c, "Rezervat") + Nr(c, "Necesar");
        if (!(T > 0))
            continue;
        const double R0 = Nr(c, "Rezervat");
        const double S = Nr(c, "DinStoc") < Nr(c, "Necesar") ? Nr(c, "DinStoc") : Nr(c, "Necesar");
        // Stock as if this row had reserved nothing. In the same example it is 7, so after
        // reserving 7 the row shows 0 left.
        const double D0 = Nr(c, "DinStoc") + R0;
        double deStins = 0;
        // If the resolver fails, the loop goes on to the next source and the figures of this one
        // stay as they were.
        if (!RezolvaStocAutomat(&luate, Cod(c, "CodComanda1"), Cod(c, "CodGest"), Cod(c, "CodIOArt"), T, deStins))
            continue;
        const double N = R0 + S - deStins;
        // Passes the old reservation minus the new one, so an increase is negative: 2 - 7 gives
        // -5.
        UpdateComanda1Lansat(Cod(c, "CodComanda1"), Cod(a, "CodObiect"), R0 - N, true);
        {
            gencmdf::Steag s(ksSkipDataChange);
            Editeaza(c);
            c->FieldByName("DinStoc")->SetAsFloat(D0 - N);
            c->FieldByName("Rezervat")->SetAsFloat(N);
            c->FieldByName("NECESAR")->SetAsFloat(Nr(c, "NECESAR") - N);
            c->Post();
        }
        // Held until the end of this pass, so it also covers the Post of the need line while TCom
        // is still being walked.
        gencmdf::Steag s(SkipFilterCom);
        Editeaza(a);
        a->FieldByName("DinStoc")->SetAsFloat(Nr(a, "DinStoc") - N);
        // Only the newly reserved part, S less deStins, comes off the accepted quantity; what was
        // reserved before is not deducted again.
        a->FieldByName("Acceptat")->SetAsFloat(Nr(a, "Acceptat") - (S - deStins));
        a->FieldByName("Necesar")->SetAsFloat(Nr(a, "Acceptat"));
        a->FieldByName("Stoc")->SetAsFloat(Nr(a, "Stoc") - (S - deStins));
        // Called after Necesar has been set from the new Acceptat and before Post, so whatever it
        // changes is saved with the same edit.
        AplicaNormaStoc(a);
        a->Post();
    }
}

// The interactive counterpart of RezolvaStocAutomat: the user settles the quantity in a window and
// no warehouse is preset. DeStins is written only after confirmation, so on false the caller's
// value stands.
bool TGenComFurn::RezolvaStocFereastra(TDataSet *Luate, int64_t CodComanda1, double DeRezolvat, double &DeStins)
{
    TDataSet *a = TArt.get();
    auto text = [a](const char *Camp) { return a->FindField(Camp) ? a->FieldByName(Camp)->AsString() : String(); };
    TStocLinkInventar f(this, Now(), false, 0, int32_t(Cod(a, "CodObiect")), text("DenUM"), String(), String(),
                        DeRezolvat, 0, 0, text("Denumire"), 0, String(), 0, Now(), String(),
                        a->FindField("UM") ? int32_t(Cod(a, "UM")) : 0, 1.0, Luate, true, CodComanda1, 0, 0, 0, 0, 0,
                        0);
    f.SubunitateDoc = int32_t(g_SubunitateDoc);
    if (f.ShowModal() != mrOk)
        return false;
    DeStins = f.DeStins;
    return true;
}

// Uses the same form without showing it, limited to the given warehouse. DeStins changes only on
// success, which is why the caller starts it at 0.
bool TGenComFurn::RezolvaStocAutomat(TDataSet *Luate, int64_t CodComanda1, int64_t CodGest, int64_t CodIOArt,
                                     double Cant, double &DeStins)
{
    TDataSet *a = TArt.get();
    auto text = [a](const char *Camp) { return a->FindField(Camp) ? a->FieldByName(Camp)->AsString() : String(); };
    TStocLinkInventar f(this, Now(), false, int32_t(CodGest), int32_t(Cod(a, "CodObiect")), text("DenUM"), String(),
                        String(), Cant, 0, 0, text("Denumire"), 0, String(), 0, Now(), String(),
                        a->FindField("UM") ? int32_t(Cod(a, "UM")) : 0, 1.0, Luate, true, CodComanda1, 0, 0, 0, 0,
                        0, 0);
    // The subunit has to be in place before the resolver runs.
    f.SubunitateDoc = int32_t(g_SubunitateDoc);
    // CodIOArt is given for both leading arguments.
    if (!f.RezolvaAutomat(CodIOArt, CodIOArt, Cant, 0, 0))
        return false;
    DeStins = f.DeStins;
    return true;
}

// Connects the lookup on first use only. It shares the DBGest module with DCGestConnect but shows
// another of its views, ViewMicProductie.
void TGenComFurn::DCSectiiConnect()
{
    if (DCSectii->DataSet())
        return;
    TQlvDBModule::AllocModule(DBGest, &TDBGest::Make, Qlv32_MainSQLConnection);
    // Set before the view is requested; since DBGest is shared, the value also remains for its
    // other users.
    DBGest->Tip = 2;
    DBGest->ViewMicProductie->SetEditClass(FindEditFormClass("TFrmGest"));
    DCSectii->SetDataSet(DBGest->ViewMicProductie->GetView(0));
}

void TGenComFurn::DCGestConnect()
{
    if (DCGest->DataSet())
        return;
    TQlvDBModule::AllocModule(DBGest, &TDBGest::Make, Qlv32_MainSQLConnection);
    DBGest->ViewMare->SetEditClass(FindEditFormClass("TFrmGest"));
    DCGest->SetDataSet(DBGest->ViewMare->GetView(0));
}

// Follows the same pattern on its own module: allocate first, register the edit form, then hand
// over the view. The check at the top makes later calls do nothing.
void TGenComFurn::DCSubunitConnect()
{
    if (DCSubunit->DataSet())
        return;
    TQlvDBModule::AllocModule(DBSubunit, &TDBSubunit::Make, Qlv32_MainSQLConnection);
    DBSubunit->ViewMic->SetEditClass(FindEditFormClass("TFrmSubunit"));
    DCSubunit->SetDataSet(DBSubunit->ViewMic->GetView(0));
}
