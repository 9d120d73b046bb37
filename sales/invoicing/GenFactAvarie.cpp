// The batch generator's generate command, its close, and the copy of the work kept on disk: written before every
// generation and on request at close, loaded back when the window is shown again with its stock locks taken again.
#include "sales/invoicing/GenFact.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/ListUtils.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "session/cContCon.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"

#include <memory>

namespace
{
// Runs a generation from its checks to the printing of labels, and saves, deletes and restores the
// working sets as files named by these prefixes. IncarcaAvarie sets FBackUpDirectory, which the
// saving and deleting rely on, so it must run before them. On restore the header comes first, then
// the lines, which fill IndexRestaurat with their new numbers, and then the links, which are
// translated through it. A generation deletes the files only after GenereazaFacturi has returned
// without an exception.
const char *const Fisiere[] = {"FMaster_", "FDetail_", "FAccize_", "FLink_", "FStocLock_"};

// Gives 0 for a null dataset, an absent column or NULL; LoadStocLock uses this to skip rows
// without a stock code.
int64_t Cod(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

// Enables the dataset's controls again however the block ends.
struct FaraControale
{
    TDataSet *d;
    explicit FaraControale(TDataSet *D) : d(D) { d->DisableControls(); }
    // Runs on early returns too, such as DoFile finding no file, so each disable is matched by one
    // enable.
    ~FaraControale() { d->EnableControls(); }
};
} // namespace

// Company, subunit, document type and user each get a folder level, so copies of different
// sessions do not overwrite each other. Company 3, subunit 1, type 19, user 7 ends in Firma_3,
// Subunitatea_1, TipDoc_19, User_7.
String TEGenFact::FolderAvarie() const
{
    const String s(PathDelim);
    return IncludeTrailingPathDelimiter(ProgramFolder()) + "BackUps" + s + "Generatoare" + s + "Firma_" +
           IntToStr(g_FirmaCurenta()) + s + "Subunitatea_" + IntToStr(g_Subunitate()) + s + "TipDoc_" +
           IntToStr(TipDoc) + s + "User_" + IntToStr(g_UserID()) + s;
}

// For TipDoc 19 the prefix FMaster_ gives FMaster_19.cds. Saving, deleting and loading all build
// their names here, so a change applies to them together.
String TEGenFact::FisierAvarie(const char *Prefix) const
{
    return IncludeTrailingPathDelimiter(FBackUpDirectory) + Prefix + IntToStr(TipDoc) + ".cds";
}

// One try covers all the files: a failure at one skips those after it, and the caller is not told.
void TEGenFact::SalveazaAvarie()
{
    try
    {
        ForceDirectories(FBackUpDirectory);
        ManevraMaster->SaveToFile(FisierAvarie("FMaster_"));
        ManevraFact->SaveToFile(FisierAvarie("FDetail_"));
        ManevraAccize->SaveToFile(FisierAvarie("FAccize_"));
        ManLink->SaveToFile(FisierAvarie("FLink_"));
        SaveStocLock();
    }
    catch (...)
    {
        // the generation goes on without its copy
        qlvdata::TraceIgnoredError("EGenFact: crash-save");
    }
}

// A file that does not exist counts as deleted, and one failure does not stop the others from
// being tried. The result is false if at least one file could not be removed.
bool TEGenFact::StergeAvarie()
{
    bool toate = true;
    for (const char *p : Fisiere)
        if (FileExists(FisierAvarie(p)) && !DeleteFile(FisierAvarie(p)))
            toate = false;
    return toate;
}

// Two nested handlers undo two different things. The inner one restores the button, the total and
// the balance through reface; the outer one enables the grid's controls again through sfarsit.
// Both rethrow, so the error still reaches the caller.
void TEGenFact::BGenerareClick()
{
    if (ManevraFact->IsEmpty())
    {
        MultiLangMsgDlg("Nu ai selectat nici un articol", String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    const TDateTime start = Now();
    qlvdata::TraceMsg(FormatDateTime("hh nn:ss:zzz", start) + " Start GENERARE ", " ");
    // This check comes before the copy is written and the controls are disabled, so a plain return
    // is enough here.
    if (!ValidareCredit(false))
        return;
    PaketGenerat = false;
    SalveazaAvarie();
    // Must run exactly once on every way out after DisableControls below: the closed month,
    // invalid dates, an exception and the normal end each call it.
    const auto sfarsit = [&]
    {
        ManevraFact->EnableControls();
        qlvdata::TraceMsg("crono=" + FormatDateTime("nn:ss:zzz", Now() - start) + " End GENERARE ", " ");
    };
    // Runs after success and failure alike. For the listed document types with a partner, the
    // balance is read again, and the header is left in edit state rather than posted.
    const auto reface = [this]
    {
        BGenerare->SetEnabled(true);
        BTotal->SetCaption("Total =");
        if ((TipDoc == 19 || TipDoc == 20 || TipDoc == 22 || TipDoc == 26) && HI("Partener") >= 1)
        {
            if (ManevraMaster->State() != dsEdit && ManevraMaster->State() != dsInsert)
                ManevraMaster->Edit();
            ManevraMaster->FieldByName("SoldPart")->SetAsFloat(GetSoldPartener(HI("Partener")));
        }
    };
    ManevraFact->DisableControls();
    try
    {
        // a closed month generates nothing; its copy stays
        if (g_AnLuna && g_AnLuna->Lucru() < g_AnLuna->Curent())
        {
            sfarsit();
            return;
        }
        // A line still being edited is posted first, otherwise its latest values would not yet be
        // in the record when the dates are checked and the documents generated.
        if (ManevraFact->State() == dsEdit || ManevraFact->State() == dsInsert)
            ManevraFact->Post();
        if (!DateValide(true))
        {
            sfarsit();
            return;
        }
        try
        {
            BGenerare->SetEnabled(false);
            // Emptied so that the loop over FactEmise below does not handle documents of an
            // earlier run again.
            FactEmise->EmptyDataSet();
            GenereazaFacturi();
            // An exception from GenereazaFacturi jumps past this, so the copy stays on disk. A
            // failure in the later steps, such as the label printing, comes when the copy is
            // already deleted.
            StergeAvarie();
            // the list owns its records
            LInfoColete->Clear();
            CleanTemp(Qlv32_MainSQLConnection, true, false);
            for (FactEmise->First(); !FactEmise->Eof(); FactEmise->Next())
                SetFiltre(Qlv32_MainSQLConnection, "CODIES", FactEmise->FieldByName("CodIes")->AsString(), String(),
                          String(), String(), String(), false);
            if (UtilizareColete)
                GenereazaPachete();
            if (TipDoc == 24 && !FactEmise->IsEmpty())
            {
                // Without session constants, or with a value of 0 or less, no labels are printed.
                // The field holds a value only while PrintEtichete runs and goes back to 0 on both
                // ways out.
                TipListEt = KConst ? int32_t(KConst->GetConstObj("ListEticheteNP", true)->AsInteger()) : 0;
                if (TipListEt > 0)
                {
                    try
                    {
                        PrintEtichete();
                    }
                    catch (...)
                    {
                        TipListEt = 0;
                        throw;
                    }
                    TipListEt = 0;
                }
            }
        }
        catch (...)
        {
            reface();
            throw;
        }
        reface();
    }
    catch (...)
    {
        sfarsit();
        throw;
    }
    sfarsit();
}

// Returns false only when the user does not confirm leaving; with no lines there is nothing to
// lose and no question is asked.
bool TEGenFact::QlvTitleFormCloseQuery()
{
    if (ManevraFact->IsEmpty())
        return true;
    if (MultiLangMsgDlg("Ai selectat articole dar nu ai generat documentul.##Vrei totusi sa iesi din generator ?",
                        String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) != mrYes)
        return false;
    // Any answer but Yes also deletes a copy saved earlier, so the next opening does not bring old
    // work back. A failed deletion only beeps, and the window still closes.
    if (MultiLangMsgDlg("Daca salvez inregistrarile, la urmatoarea ## intrare in generator se vor incarca automat!## "
                        "Vrei sa le salvez ?",
                        String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) == mrYes)
        SalveazaAvarie();
    else if (!StergeAvarie())
        MessageBeep(0);
    return true;
}

void TEGenFact::QlvTitleFormClose()
{
    // The answer to the save question comes before this, so a copy kept at close was written while
    // the locks were still held. LoadStocLock and DoFile take them again from it.
    ReleaseAllStocLock();
    ReleaseAllCmdCantLock();
    if (PretObj)
    {
        // The callbacks are detached so that PretObj cannot call into this window after it has
        // closed.
        PretObj->OnGetPretInreg = nullptr;
        PretObj->OnGetPretAchiz = nullptr;
    }
    if (LInfoColete)
        LInfoColete->Clear();
    SaveDefaults();
    if (GridArt)
        GridArt->SaveConfig();
    Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.DROPVIEWSTOC(); END;");
}

void TEGenFact::SaveDefaults()
{
    std::unique_ptr<TIniFile> ini(CreateIni("Quelvar"));
    // The company name is part of the section, so each company keeps its own default codes.
    const String sectiune = "StocFact_" + g_DenFirmaPresc();
    ini->WriteInteger(sectiune, "CodGest", int32_t(DefaultCodGest));
    ini->WriteInteger(sectiune, "CodCont", int32_t(DefaultCodCont));
    ini->WriteInteger(sectiune, "CodClasa", int32_t(DefaultCodClasa));
}

// Appends the file's rows to the working set, matching fields by name, so a column present on only
// one side is passed over. Lines and links get extra treatment, recognised by comparing Dest with
// the two datasets. A missing file is not an error.
void TEGenFact::DoFile(TDataSet *Dest, const char *Name)
{
    FaraControale fc(Dest);
    const String fisier = FisierAvarie(Name);
    if (!FileExists(fisier))
        return;
    const bool linii = Dest == ManevraFact.get(), legaturi = Dest == ManLink.get();
    try
    {
        TMemTable t(nullptr);
        t.LoadFromFile(fisier);
        // Opened only if loading has not already made the table active.
        if (!t.Active())
            t.Open();
        for (t.First(); !t.Eof(); t.Next())
        {
            // a link of a line that did not come back is left out
            if (legaturi && !IndexRestaurat.count(Cod(&t, "CodIes1")))
                continue;
            Dest->Append();
            for (int i = 0; i < Dest->FieldCount(); ++i)
            {
                TField *d = Dest->Fields(i);
                TField *s = t.FindField(d->FieldName());
                // An auto-increment value is left to the destination, which numbers the row
                // itself.
                if (!s || d->DataType() == ftAutoInc)
                    continue;
                // NULL is written explicitly, so a default that the new record received does not
                // survive in its place.
                if (s->IsNull())
                    d->Clear();
                else if (legaturi && SameText(d->FieldName(), "CodIes1"))
                    // the line's new number: restored lines are numbered again
                    d->SetAsLargeInt(IndexRestaurat[s->AsLargeInt()]);
                else
                    d->SetValue(s->Value());
            }
            Dest->Post();
            if (linii)
                IndexRestaurat[Cod(&t, "IndexLocal")] = Cod(Dest, "IndexLocal");
            if (legaturi)
                // the settled quantity is held again under the line's new number (the close let every one go)
                LockCantStinsaCmd(Dest->FieldByName(CampCodLinieComanda())->AsLargeInt(), Cod(Dest, "CodIes1"),
                                  Dest->FieldByName("Cant")->AsFloat());
        }
    }
    catch (...)
    {
        // what was copied stays; the rest of the file is given up
        if (Dest->State() == dsEdit || Dest->State() == dsInsert)
            Dest->Cancel();
        // Only a half-filled row is cancelled above, which leaves the dataset out of insert state.
        // The error is traced, not passed on, so IncarcaAvarie continues with the next file.
        qlvdata::TraceIgnoredError("EGenFact: restore " + String(Name));
    }
}

// Does not catch errors itself: IncarcaAvarie does, and locks taken before the failing row remain.
void TEGenFact::LoadStocLock()
{
    const String fisier = FisierAvarie("FStocLock_");
    if (!FileExists(fisier))
        return;
    TMemTable t(nullptr);
    t.LoadFromFile(fisier);
    if (!t.Active())
        t.Open();
    // Rows with a stock code below 1 are skipped, since they name no position to lock.
    for (t.First(); !t.Eof(); t.Next())
        if (Cod(&t, "CODNIRSTOC") >= 1)
            LockStocCant(Cod(&t, "CODNIRSTOC"), Cod(&t, "CODNIRSER"), t.FieldByName("CANT")->AsFloat(),
                         Qlv32_MainSQLConnection);
}

void TEGenFact::IncarcaAvarie()
{
    FBackUpDirectory = FolderAvarie();
    ForceDirectories(FBackUpDirectory);
    // Numbers left from an earlier restore would attach links to the wrong lines.
    IndexRestaurat.clear();
    DoFile(ManevraMaster.get(), "FMaster_");
    // DoFile leaves the header posted, or untouched when there was no file, so edit state is set
    // here for both cases.
    if (ManevraMaster->State() != dsEdit && ManevraMaster->State() != dsInsert && ManevraMaster->State() != dsSetKey)
        ManevraMaster->Edit();
    // Read after the header is restored, so the rate controls show only when the restored document
    // has a currency.
    const bool valuta = HI("CodMoneda") != 0;
    for (TControl *c : {static_cast<TControl *>(LCurs), static_cast<TControl *>(RCurs), static_cast<TControl *>(BCurs)})
        if (c)
            c->SetVisible(valuta);
    // The lines must come before the links: with the map still empty, every link would be left
    // out.
    DoFile(ManevraFact.get(), "FDetail_");
    DoFile(ManLink.get(), "FLink_");
    DoFile(ManevraAccize.get(), "FAccize_");
    try
    {
        LoadStocLock();
    }
    catch (...)
    {
        qlvdata::TraceIgnoredError("EGenFact: restore the stock locks");
    }
    // The partner is set first and the lookup then closed and reopened, so that it reads its rows
    // again for the restored partner.
    SetPartenerCurent_Locatii(HI("Partener"));
    if (TDataSet *loc = DsLocatii ? DsLocatii->DataSet() : nullptr)
    {
        loc->Close();
        loc->Open();
    }
    LcatDisc->SetCaption(Format("Categ.discount %s", {GetCatDiscClient(HI("Partener"))}));
}
