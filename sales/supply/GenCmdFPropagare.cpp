// A warehouse or accounting type chosen once goes onto every need source with its display text; the need document
// goes back to an unsaved one with a fresh number; the articles whose accepted quantity was changed by hand are
// marked for the order planning; the purchase-price history of the current article.
#include "sales/supply/GenCmdF.h"

#include "documents/CarneteDoc.h"
#include "documents/DeschideDoc.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/utils/QlvProgres.h"
#include "lists/ListUtils.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/Forms.h"
#include "tools/QlvTools.h"

#include <functional>

using gencmdf::Cod;
using gencmdf::Editeaza;

namespace
{
// Every need source, whatever need line the grid shows, gets the text of PeRand; the range comes back with the
// need line's refresh.
void PeToateSursele(TGenComFurn *f, const String &Titlu, const std::function<void(TDataSet *)> &PeRand)
{
    // Both propagations run through here and differ only in what PeRand writes. The row is already
    // in edit state when PeRand gets it and is posted right after, so PeRand should neither post
    // nor move the table.
    TQlvDBMemTable *c = f->TCom.get();
    const TCursor vechi = Screen->Cursor();
    Screen->SetCursor(crHourGlass);
    f->ComGrid->BeginUpdate();
    struct R
    {
        TGenComFurn *f;
        TCursor c;
        ~R()
        {
            // Runs on an exception too. The refresh of the need line comes last, once the grid is
            // released, and it brings back the range dropped below.
            f->ComGrid->EndUpdate();
            Screen->SetCursor(c);
            CloseProgress();
            f->DSArtRecordChanged();
        }
    } r{f, vechi};
    // Dropped before the count is taken: the walk and the progress total both cover the sources of
    // all need lines, not just the current one's.
    c->CancelRange();
    InitProgress(nullptr, nullptr, nullptr, Titlu, false);
    SetProgressMsg(Titlu, 0, c->RecordCount(), Titlu);
    int n = 0;
    for (c->First(); !c->Eof(); c->Next())
    {
        Editeaza(c);
        PeRand(c);
        c->Post();
        ProgressTo(++n, String());
    }
}
} // namespace

// The warehouse name is the same for all rows and comes ready from the caller. Location and
// accounting type differ from row to row, so their names are looked up for each. The text reads
// "warehouse, location", then the accounting type on a second line.
void TGenComFurn::PropagaGestPeCom(int64_t CodGest, const String &Den_Gest)
{
    PeToateSursele(this, "Propagare gestiune",
                   [&](TDataSet *c)
                   {
                       c->FieldByName("CodGest")->SetAsLargeInt(CodGest);
                       c->FieldByName("GestLocCont")
                           ->SetAsString(Den_Gest + ", " + GetDenLocatie(Cod(c, "CodLocatie")) + "\n" +
                                         GetDenIoArt(Cod(c, "CodIOArt")));
                   });
}

// Mirrors the warehouse propagation with the same text layout; here the accounting name is fixed,
// and warehouse and location are looked up per row.
void TGenComFurn::PropagaIOArtPeCom(int64_t CodIOArt, const String &Den_IOArt)
{
    PeToateSursele(this, "Propagare tip contabil",
                   [&](TDataSet *c)
                   {
                       c->FieldByName("CodIOArt")->SetAsLargeInt(CodIOArt);
                       c->FieldByName("GestLocCont")
                           ->SetAsString(GetDenGest(Cod(c, "CodGest")) + ", " + GetDenLocatie(Cod(c, "CodLocatie")) +
                                         "\n" + Den_IOArt);
                   });
}

void TGenComFurn::ResetDateNecesar()
{
    if (tNecesar1 && tNecesar1->Active())
        for (tNecesar1->Last(); !tNecesar1->IsEmpty(); tNecesar1->Last())
            tNecesar1->Delete();
    bCarnetNecesar->SetEnabled(true);
    rgSupliment->SetEnabled(bCarnetNecesar->Enabled());
    bNecesar->SetText("?");
    bNecesar->SetKeyValue(0);
    // Raised before TManevra is touched and kept until the method ends, so the field changes below
    // happen with SkipChanges set.
    gencmdf::Steag s(SkipChanges);
    Editeaza(TManevra.get());
    // Zero is what marks the document as unsaved: bPreluareClick and bPropagTLClick both refuse to
    // work with it.
    TManevra->FieldByName("CodNecesar")->SetAsInteger(0);
    SetVisualNecesar(false);
    TManevra->FieldByName("SeriaNecesar")->SetAsString(String());
    TManevra->FieldByName("DataNecesar")->SetAsDateTime(TManevra->FieldByName("DataRef")->AsDateTime());
    // Built once and kept for later resets. It gets TManevra and the positions of the notebook,
    // number and series fields there, so those fields must exist before this point.
    if (!CarnetNecesar)
    {
        CarnetNecesar = std::make_unique<TCarnetDoc>(84, TManevra.get(), TManevra->FieldByName("CarnetNecesar")->Index(),
                                                     TManevra->FieldByName("NrNecesar")->Index(),
                                                     TManevra->FieldByName("SeriaNecesar")->Index(), -1, true, false,
                                                     false);
        // Set before the notebook and the number are asked for, in that order.
        CarnetNecesar->SubunitateDocument = int32_t(GetSubunitateDoc(-1, false));
        DCCarnetNecesar->SetDataSet(CarnetNecesar->ViewCarnet());
        CarnetNecesar->SetCarnetDoc();
        CarnetNecesar->SetNrDoc();
    }
}

// The procedure at the end is called without parameters. The document code and the changed article
// codes are put down beforehand through SetFiltre on the same connection, after CleanTemp has
// cleared what was there.
void TGenComFurn::bPropagTLClick()
{
    if (HM("CodNecesar") <= 0)
        return;
    // Saving comes first so that the stored document has the quantities the planning is told
    // about.
    SalveazaNecesar();
    CleanTemp(Qlv32_MainSQLConnection, true, false);
    SetFiltre(Qlv32_MainSQLConnection, "CODNECESAR", IntToStr(HM("CodNecesar")), String(), String(), String(),
              String(), false);
    bool marcat = false;
    {
        GNecesar->BeginUpdate();
        // Remembered so the user's filter returns as it was; it is off during the walk so that
        // changed lines it hides are found too.
        const bool filtrat = tNecesar1->Filtered();
        struct R
        {
            TGenComFurn *f;
            bool filtrat;
            ~R()
            {
                f->tNecesar1->SetFiltered(filtrat);
                f->GNecesar->EndUpdate();
            }
        } r{this, filtrat};
        tNecesar1->SetFiltered(false);
        gencmdf::Steag s(SkipChanges);
        for (tNecesar1->First(); !tNecesar1->Eof(); tNecesar1->Next())
        {
            // Lines never changed by hand are passed over. With marks 0, 1 and 1, two article
            // codes are sent, and both marks go back to 0 so the next click doesn't send them
            // again.
            if (Cod(tNecesar1, "AccModif") <= 0)
                continue;
            tNecesar1->Edit();
            tNecesar1->FieldByName("AccModif")->SetAsInteger(0);
            tNecesar1->Post();
            SetFiltre(Qlv32_MainSQLConnection, "CODOBIECT", IntToStr(Cod(tNecesar1, "CodObiect")), String(), String(),
                      String(), String(), false);
            marcat = true;
        }
    }
    // Without a changed line the procedure isn't called, though the closing message still appears.
    if (marcat)
    {
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(Qlv32_MainSQLConnection);
        sp.SetProcName("PKG_planifcmd.SetDirtyDinTS");
        sp.ExecProc();
    }
    ArataMesaj("Gata !", mtInformation);
}

void TGenComFurn::BPUClick()
{
    if (!TArt->Active() || TArt->IsEmpty())
        return;
    // A handler set on the window takes the place of the standard price window; both get the code
    // of the current article.
    if (ArataPretIntrare)
        ArataPretIntrare(Cod(TArt.get(), "CodObiect"));
    else
        ViewPretIntrare(Cod(TArt.get(), "CodObiect"), false);
}
