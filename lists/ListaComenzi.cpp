// The list window's configuration commands: calculated, stacked and coloured columns, visible columns and
// grouping, extra columns and SQL parameters, saving the configuration and saving it as a new version.

#include "lists/Lista.h"
#include "lists/ListaConfigDlg.h"
#include "lists/ListaWnd.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/text/Texte1.h"
#include "framework/text/Texte2.h"
#include "framework/utils/OptiuniVizualizare.h"
#include "framework/utils/QlvListeDoc.h"
#include "session/ConstGlobals.h"

#include "platform/db/Params.h"
#include "platform/rtl/Bcd.h"
#include "platform/vcl/ActnMenus.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

#include <algorithm>
#include <set>

namespace
{
// Falls back to the built-in text when the translation is missing or empty, so a message is never
// blank for lack of one.
String Txt(TmlText *t, const char *def)
{
    return t && !t->Text().isEmpty() ? t->Text() : String(def);
}

// Matches anywhere in the name and in any case, unlike the prefix tests used when a column is
// loaded: "SUMNRG1" is excluded too.
bool NumeExclus(const String &FieldName)
{
    const String u = UpperCase(FieldName);
    return u.contains("NRCRT") || u.contains("EXP_") || u.contains("NRG");
}

using TColoane = std::vector<std::unique_ptr<TQlvListColumn>>;

// Upper must already be in upper case; only the column's side is converted here.
bool AreColoana(const TColoane &v, const String &Upper)
{
    for (const auto &c : v)
        if (UpperCase(c->FieldName()) == Upper)
            return true;
    return false;
}

// Waits for all rows: beeps otherwise.
bool TotIncarcat(TListaForm *F)
{
    if (F->EOFTbl)
        return true;
    ++F->Beeps;
    MessageBeep(MB_BEEP_DEFAULT);
    return false;
}

// The editor reports how it was closed through the list's delimiter: R gives 4 (apply and
// regenerate), K gives 1 (apply), anything else 2, after which no refresh follows.
int RezultatEditor(const TStringList &R)
{
    return R.Delimiter() == u'R' ? 4 : R.Delimiter() == u'K' ? 1 : 2;
}
} // namespace

TQlvEtaj::TQlvEtaj(TQlvLista *List, const String &FieldName, const String &Expression)
    : Lista(List), NumeCamp(FieldName), Expresie(Expression)
{
}

// ---------------------------------------------------------------------------------------------------------
// Calculated, stacked and coloured columns

void TQlvLista::BDivCalcClick(intptr_t Tag)
{
    // FForm is tested first because TotIncarcat dereferences it.
    if (!FForm || !TotIncarcat(FForm))
        return;
    // A list loaded from disk is refused here, while GroupConfigButtonClick accepts one.
    if (InUpdate || !FGrid || IsLoadedFromDisk)
        return;
    // Grid and buttons are locked while the editor is open, so no second command can start on
    // columns being changed.
    FGrid->SetEnabled(false);
    FForm->EnableBotoane(false);
    try
    {
        // Tag selects the editor: 1 calculated, 2 stacked, 3 coloured. Any other tag counts as 2,
        // the result for nothing to do.
        const int r = Tag == 1 ? ShowCalculate() : Tag == 2 ? ShowEtaje() : Tag == 3 ? ShowColorate() : 2;
        if (r == 1 || r == 4)
            DupaConfigurare(true, r == 4);
    }
    catch (const std::exception &)
    {
        // the command ends quietly; the grid and buttons come back below
    }
    // Placed after the catch so that a failed command also gives the grid and buttons back.
    FGrid->SetEnabled(true);
    FForm->EnableBotoane(true);
    // The visibility tests matter: VCL raises an exception when an invisible window is given the
    // focus.
    if (Liste && Liste->Visible && FForm->Visible())
        FForm->SetFocus();
}

// Common ending of the column editors and the grouping dialog: it brings filter, fields, headers
// and grid columns in line with the new configuration. FForm, FGrid and Bloc must exist; the
// inspector is optional and is tested each time.
void TQlvLista::DupaConfigurare(bool MarcheazaRefacere, bool Regenereaza)
{
    // The column editors always ask for this mark; the grouping dialog decides through its own
    // NeedRefacere.
    if (MarcheazaRefacere)
        FForm->SetRefacere(true);
    FForm->SetModified(true);
    GetFiltrareBuffer = GetFiltrare(true);
    if (FInspectorForm)
        FInspectorForm->MakeHeaderMenu();
    Bloc->InitFields();
    CalcRowHeights();
    CompleteazaCampuri();
    BuildFilter();
    ParseHeaders();
    FGrid->InitColumns3(true);
    if (FInspectorForm)
        FInspectorForm->SetupGroups();
    BagaLWorkCaption(FForm->Filtru);
    // Comes last, so the list is regenerated from fields, filter and columns that are already up
    // to date.
    if (Regenereaza)
        RefacereLista(true);
}

// Takes the editor's calculated or stacked columns into the set, the declared fields and the grid.
int TQlvLista::AplicaColoane(TStringList *Set, const TStringList &R, bool Etajate)
{
    // Set is emptied before R is read, so R must be a separate list. The callers pass the one the
    // editor returned.
    ClearStringList(Set);
    // Upper-case names the editor kept; the last pass removes columns of this kind that are not
    // among them.
    std::set<String> nume;
    for (int i = 0; i < R.Count(); ++i)
    {
        const String n = UpperCase(R.Strings(i));
        const String e = Expresie(&R, i);
        nume.insert(n);
        Set->AddObject(n, new TListaExpresie(e));
        if (Etajate)
        {
            // Stacked columns are declared as text of 3000 characters, calculated ones as FMTBcd
            // numbers in the other branch.
            AddField(n, n, ftString, 3000, {ctStandard, ctEtaj});
            // a level edited again replaces the one registered before
            const int k = Bloc->Etaje->IndexOf(n);
            if (k >= 0)
                Bloc->Etaje->Delete(k);
            auto *etaj = new TQlvEtaj(this, n, e);
            // Registered under the upper-case name, which is why the IndexOf calls in this method
            // convert to upper case first.
            Bloc->Etaje->AddObject(etaj->NumeCamp, etaj);
        }
        else
            AddField(n, n, ftFMTBcd, 0, {ctStandard, ctCalc});
    }
    // Creates only columns found in neither set. One that exists already, shown or hidden, keeps
    // its place, width and titles while its expression is replaced above.
    for (int i = 0; i < R.Count(); ++i)
    {
        const String n = R.Strings(i);
        if (AreColoana(FGrid->FVisibleCols, UpperCase(n)) || AreColoana(FGrid->FNeafisateCols, UpperCase(n)))
            continue;
        auto c = std::make_unique<TQlvListColumn>();
        c->SetFieldName(n);
        c->FDisplayName = n;
        c->GetTitle(0)->FCaption = n;
        // Set for stacked columns as well, so FCalculata alone does not separate the two kinds.
        c->FCalculata = true;
        c->FEtajataDoc = Etajate;
        c->FNumericField = !Etajate;
        c->FDateField = false;
        c->SetType(Etajate ? TQlvListColumnTypes{ctStandard, ctEtaj} : TQlvListColumnTypes{ctStandard, ctCalc});
        FGrid->FVisibleCols.push_back(std::move(c));
    }
    // Drops what the editor removed: with TOTAL1 and TOTAL2 in the grid and only TOTAL1 in R,
    // TOTAL2 goes. The index runs downwards because erase shifts the entries behind it.
    for (TColoane *v : {&FGrid->FVisibleCols, &FGrid->FNeafisateCols})
        for (int i = int(v->size()) - 1; i >= 0; --i)
        {
            TQlvListColumn *c = (*v)[size_t(i)].get();
            // Excluding FEtajataDoc is essential: otherwise editing the calculated columns would
            // delete the stacked ones, which also carry FCalculata.
            const bool felul = Etajate ? c->FEtajataDoc : c->FCalculata && !c->FEtajataDoc;
            if (!felul || nume.count(UpperCase(c->FieldName())))
                continue;
            if (Etajate)
            {
                const int k = Bloc->Etaje->IndexOf(UpperCase(c->FieldName()));
                if (k >= 0)
                    Bloc->Etaje->Delete(k);
            }
            // Must precede the erase, which destroys the column that supplies the name.
            DelField(c->FieldName());
            v->erase(v->begin() + i);
        }
    return RezultatEditor(R);
}

bool TQlvLista::ColoanaPivot(const String &FieldName) const
{
    // The commas make it a whole-name match: "AN,LUNA" and "VAL" join to "AN,LUNA,VAL,", where
    // ",VAL," is found but ",VA," is not.
    return UpperCase(InitDB2Var.PivCols + "," + InitDB2Var.PivTotCols + ",").contains("," + UpperCase(FieldName) + ",");
}

int TQlvLista::ShowCalculate()
{
    // Two parallel lists: entry i of disp is the label for the field at entry i of fields, so they
    // must always be filled together.
    TStringList disp, fields;
    // Only number and date columns are offered, and calculated ones are left out, so a calculated
    // column cannot be picked here as an operand for another.
    for (const auto &c : FGrid->FVisibleCols)
        if (!c->FCalculata && (c->FNumericField || c->FDateField) && !NumeExclus(c->FieldName()))
        {
            disp.Add(c->FDisplayName);
            fields.Add(c->FieldName());
        }
    // Hidden columns are not filtered by NumeExclus here. Under PIVOT_FIRMA only those named in
    // the pivot lists are offered.
    for (const auto &c : FGrid->FNeafisateCols)
        if (!c->FCalculata && (c->FNumericField || c->FDateField) && (!PIVOT_FIRMA || ColoanaPivot(c->FieldName())))
        {
            disp.Add(c->FDisplayName);
            fields.Add(c->FieldName());
        }
    // The last argument tells the shared editor its mode: 0 or -1 for calculated columns, 1 for
    // stacked, 2 for coloured. A null result changes nothing and is reported as 2.
    std::unique_ptr<TStringList> r(TFrmCalculate::Execute(FForm, disp, fields, *FCalculate, PIVOT_FIRMA ? -1 : 0));
    return r ? AplicaColoane(FCalculate.get(), *r, false) : 2;
}

// Unlike ShowCalculate it offers text and calculated columns too; only columns already stacked and
// the excluded names are left out.
int TQlvLista::ShowEtaje()
{
    TStringList disp, fields;
    for (const TColoane *v : {&FGrid->FVisibleCols, &FGrid->FNeafisateCols})
        for (const auto &c : *v)
            if (!c->FEtajataDoc && !c->FTip.Contains(ctEtaj) && !NumeExclus(c->FieldName()) &&
                (v == &FGrid->FVisibleCols || !PIVOT_FIRMA || ColoanaPivot(c->FieldName())))
            {
                disp.Add(c->FDisplayName);
                fields.Add(c->FieldName());
            }
    std::unique_ptr<TStringList> r(TFrmCalculate::Execute(FForm, disp, fields, *FEtajateDoc, 1));
    return r ? AplicaColoane(FEtajateDoc.get(), *r, true) : 2;
}

int TQlvLista::ShowColorate()
{
    TStringList disp, fields;
    for (const TColoane *v : {&FGrid->FVisibleCols, &FGrid->FNeafisateCols})
    {
        // Stopping is enough, since the hidden set is the last one visited: under PIVOT_FIRMA only
        // visible columns can be coloured.
        if (v == &FGrid->FNeafisateCols && PIVOT_FIRMA)
            break;
        for (const auto &c : *v)
            if (!NumeExclus(c->FieldName()) && !c->FTip.Contains(ctSystem))
            {
                // Anything neither calculated, numeric nor date counts as text. The flag is a bare
                // 0 or 1 cast to a pointer, so it must not be dereferenced or freed as an object.
                const bool text = !c->FCalculata && !c->FNumericField && !c->FDateField;
                // the flag travels as the entry's object, as the editor reads it
                disp.AddObject(c->FDisplayName, reinterpret_cast<TObject *>(intptr_t(text ? 1 : 0)));
                fields.Add(c->FieldName());
            }
    }
    std::unique_ptr<TStringList> r(TFrmCalculate::Execute(FForm, disp, fields, *FColorate, 2));
    if (!r)
        return 2;
    // Cleared only once the editor has returned a list, so cancelling keeps the existing
    // colouring. No columns or fields change here, in contrast to AplicaColoane.
    ClearStringList(FColorate.get());
    for (int i = 0; i < r->Count(); ++i)
        FColorate->AddObject(r->Strings(i), new TListaExpresie(Expresie(r.get(), i)));
    return RezultatEditor(*r);
}

// Puts 1 in place of each bracketed name still left in E and reports it to the user. E is passed
// by value, so the caller's expression changes only if it takes the result.
String TQlvLista::ClearCalcNerezolvate(const String &Capt, String E)
{
    for (int a = Pos("[", E); a > 0; a = Pos("[", E))
    {
        // a "[" with no "]" after it cannot be resolved: what is left stays as it is
        const int b = PosEx("]", E, a);
        if (b == 0)
            break;
        // Brackets included: in "[A]*2+[A]/[B]" a is 1 and b is 3, so S is "[A]".
        const String S = Copy(E, a, b - a + 1);
        // Replaces all occurrences at once, so each name is reported a single time: the example
        // becomes "1*2+1/[B]", then "1*2+1/1". Every round removes a "[", which guarantees the
        // loop ends.
        E.replace(S, "1");
        ListMultiLangMsgDlg(MlFormat(Txt(Ml ? Ml->mlCampulCalculatSNuMaiExistaverificaS : nullptr,
                                         "Campul calculat \"%s\" nu mai exista...##Verifica %s #"),
                                     {S, Capt}),
                            Txt(Ml ? Ml->mlEroare : nullptr, "Eroare"), mtError);
    }
    return E;
}

bool TQlvLista::NeedRefacere(const TStringList *GColl, const TStringList *FColl)
{
    // An empty GColl asks for no rebuild, whatever FColl holds.
    if (GColl->Count() == 0)
        return false;
    if (GColl->Count() != FColl->Count())
        return true;
    // Compares position by position, ignoring case, so the same entries in another order count as
    // a difference.
    for (int i = 0; i < GColl->Count(); ++i)
        if (UpperCase(GColl->Strings(i)) != UpperCase(FColl->Strings(i)) ||
            UpperCase(Expresie(GColl, i)) != UpperCase(Expresie(FColl, i)))
            return true;
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// Visible columns and grouping

void TQlvLista::GroupConfigButtonClick()
{
    if (!FForm || !TotIncarcat(FForm))
        return;
    if (InUpdate || !FGrid)
        return;
    auto dlg = std::make_unique<TListGroupDlg>(FForm);
    FGrid->SetEnabled(false);
    dlg->FLista = this;
    dlg->Init(FGrid);
    // the last-visible-group control is lent to the dialog while it is open
    TControl *llv = FForm->LLastVisible.Control;
    // Null when the usual parent is not a window control; the loan is then skipped, as there would
    // be no place to return it to.
    auto *acasa = dynamic_cast<TWinControl *>(FForm->PLastVisible.Control);
    if (llv && acasa)
        llv->SetParent(dlg->PLastVisible);
    FForm->EnableBotoane(false);
    const int r = dlg->ShowModal();
    // Has to happen before the dialog is destroyed, because a VCL window destroys the controls it
    // still contains.
    if (llv && acasa)
        llv->SetParent(acasa);
    FForm->EnableBotoane(true);
    try
    {
        // 1 applies the dialog's choice, 4 also regenerates the list; any other result leaves the
        // configuration alone.
        if (r == 1 || r == 4)
        {
            AplicaGrupare(*dlg);
            DupaConfigurare(dlg->NeedRefacere, r == 4);
        }
    }
    catch (const std::exception &)
    {
        // the command ends quietly; the grid comes back below
    }
    // The dialog has to live until here: AplicaGrupare copies its columns and groups, and its
    // NeedRefacere is read afterwards.
    dlg.reset();
    FGrid->SetEnabled(true);
    if (Liste && Liste->Visible && FForm->Visible())
        FForm->SetFocus();
}

void TQlvLista::AplicaGrupare(TListGroupDlg &Dlg)
{
    MiezColl->Clear();
    // Replaces In with fresh copies of Din. In is cleared first, so the two must be different
    // sets, and pointers kept to the grid's former columns are invalid afterwards.
    auto copiaza = [this](TColoane &Din, TColoane &In, bool Totaluri)
    {
        In.clear();
        for (auto &c : Din)
        {
            // The dialog edits totals in the Temp members; they become real here, for the visible
            // set only.
            if (Totaluri)
            {
                c->FHasTotal = c->TempHasTotal;
                c->FTotalExpresie = c->TempTotalExpresie;
            }
            auto n = CopyListColumn(*c);
            // A column without width would be present but impossible to see, so it gets the grid's
            // default.
            if (n->Width() <= 0)
                n->SetWidth(FGrid->DefaultColWidth());
            In.push_back(std::move(n));
        }
    };
    copiaza(Dlg.NewVizibile, FGrid->FVisibleCols, true);
    copiaza(Dlg.NewDisponibile, FGrid->FNeafisateCols, false);
    FGrid->FGroups = Dlg.NewGroups;
    const int grupuri = int(
        std::count_if(FGrid->FGroups.begin(), FGrid->FGroups.end(), [](const TQlvLGroupItem &g) { return g.FGrup; }));
    const bool total =
        std::any_of(FGrid->FVisibleCols.begin(), FGrid->FVisibleCols.end(), [](const auto &c) { return c->FHasTotal; });
    // Only a notice: the grouping is applied even when no visible column has a total.
    if (grupuri > 0 && !total)
        ListMultiLangMsgDlg("Atentie!#Nu ai nici o coloana cu total in aceasta lista.#Gruparea e de prisos!", String(),
                            mtInformation);
    // Valid values run from 1 to the number of groups plus one. With 2 groups, 0 or 5 becomes 3,
    // while 2 stays.
    if (FGrid->FLastVisibleGroup == 0 || FGrid->FLastVisibleGroup > grupuri + 1)
        FGrid->SetLastVisibleGroup(grupuri + 1);
    FGrid->Centralizat = Centralizat;
    // Shown after the correction above, so the label matches the value in use.
    FForm->LLastVisible.Caption = IntToStr(FGrid->FLastVisibleGroup);
}

// ---------------------------------------------------------------------------------------------------------
// Extra columns and SQL parameters

void TQlvLista::InchideDupaDialog(int Rezultat)
{
    // Only 3 and 4 close the window. Both callers destroy their dialog first and do nothing
    // afterwards, because the form may be closing.
    if (Rezultat != 3 && Rezultat != 4)
        return;
    if (FForm->IsDocument)
    {
        // A document list closes through its host frame, and the flag is set before Close so that
        // it is already visible while the host closes.
        if (auto *host = dynamic_cast<TQlvListeDoc *>(FMDIFrame))
        {
            host->FromColSuplim = true;
            host->Close();
        }
        return;
    }
    // Result 4 also leaves the packed list and version in ListReloadAction before closing; 3 just
    // closes.
    if (Rezultat == 4 && MyAction && FID >= 0)
        ListReloadAction = int32_t(PackListTag(FID, FVer));
    FForm->Close();
}

void TQlvLista::AllDBColsButtonClick()
{
    if (IsLoadedFromDisk)
        return;
    if (!lstModific)
    {
        MessageAccesDenied(String());
        return;
    }
    if (InUpdate || !FGrid || !FForm)
        return;
    auto dlg = std::make_unique<TFrmDBCols>(FForm);
    dlg->FConnection = Conn();
    dlg->FTmpTable = Internal_FTmpTable;
    dlg->FProcName = FProcName;
    dlg->FID = FID;
    dlg->FVer = FVer;
    // The dialog works on the grid's live sets, not copies, so these must stay in place while it
    // is open.
    dlg->FVisibleCols = &FGrid->FVisibleCols;
    dlg->FNeafisateCols = &FGrid->FNeafisateCols;
    dlg->FSuplAddedCols = &FGrid->FVoodooCols;
    dlg->BRestartVisible = !FForm->IsDocument;
    // Needs the connection, table, list and column sets assigned above.
    dlg->BuildDataSet();
    FGrid->SetEnabled(false);
    FForm->EnableBotoane(false);
    // GetColsFromDB stands first in the condition so that it runs for every list; the notice is
    // limited to numbers 1 to 39999.
    if (!dlg->GetColsFromDB() && FID >= 1 && FID <= 39999)
        ListMultiLangMsgDlg(Txt(Ml2 ? Ml2->mlAceastaListaNuAreColoaneSuplimentarePredefinite : nullptr,
                                "Aceasta lista nu are coloane suplimentare predefinite"),
                            String(), mtInformation);
    const int r = dlg->ShowModal();
    FGrid->SetEnabled(true);
    FForm->EnableBotoane(true);
    // Destroyed before InchideDupaDialog, which may close FForm, the form the dialog was created
    // with.
    dlg.reset();
    InchideDupaDialog(r);
}

void TQlvLista::BSQLClick()
{
    if (InUpdate || !FGrid || !FForm)
        return;
    auto dlg = std::make_unique<TFrmListSQL>(FForm, FID, FVer, Conn(), Internal_FTmpTable);
    // Restart is offered only outside documents, matching InchideDupaDialog, where the document
    // branch makes no use of result 4.
    dlg->BRestartVisible = !FForm->IsDocument;
    FForm->EnableBotoane(false);
    const int r = dlg->ShowModal();
    FForm->EnableBotoane(true);
    dlg.reset();
    InchideDupaDialog(r);
}

// ---------------------------------------------------------------------------------------------------------
// Saving the configuration

bool TQlvLista::InchideConfigurarile()
{
    // Checked for both save commands, so each needs this right in addition to its own, lstSave or
    // lstAdauga.
    if (!lstModific)
    {
        MessageAccesDenied(String());
        return false;
    }
    if (FInspectorForm)
        FInspectorForm->Visible = false;
    if (FForm)
        FForm->DownPanel.Visible = false;
    return true;
}

void TQlvLista::BSaveClick()
{
    if (!lstSave)
    {
        MessageAccesDenied(String());
        return;
    }
    // The order counts: InchideConfigurarile hides the inspector and the lower panel, so it runs
    // only once the form is known to exist and all rows are loaded.
    if (!FForm || !TotIncarcat(FForm) || !InchideConfigurarile())
        return;
    // A list loaded from disk is saved back to its own path.
    SaveConfig(IsLoadedFromDisk ? ListaPath : String());
}

void TQlvLista::BSaveAsClick()
{
    if (!lstAdauga)
    {
        MessageAccesDenied(String());
        return;
    }
    if (!FForm || !TotIncarcat(FForm) || !InchideConfigurarile())
        return;
    SaveNewVersion();
}

// False means a negative list number or a cancelled dialog. Confirming with an empty name returns
// true although nothing is saved.
bool TQlvLista::SaveNewVersion()
{
    if (FID < 0)
        return false;
    auto dlg = std::make_unique<TFrmNewName>(Application);
    dlg->edName = FDisplayName;
    if (dlg->ShowModal() != mrOk)
        return false;
    const String nume = dlg->edName;
    if (!nume.isEmpty())
    {
        // 0 and 1 are taken over as they are; any other choice uses the set number held in
        // SetCurent.
        CodSetListe = dlg->SetListe == 0 ? 0 : dlg->SetListe == 1 ? 1 : dlg->SetCurent;
        Application->ProcessMessages();
        try
        {
            // Each call replaces FSP and destroys the previous procedure object, so results must
            // be read before the next call.
            auto apel = [this](const char *Proc)
            {
                FSP = std::make_unique<TQlvDBStoredProc>(nullptr);
                FSP->SetSqlConnection(Conn());
                FSP->SetProcName(Proc);
            };
            apel("QLVADMIN.PKG_LIST_UTILS.GETNEWVER");
            // For GETNEWVER parameter 0 is the returned version and 1 the list. CLEARTEMPINFO
            // returns nothing here, so its inputs start at 0.
            FSP->Params()[1].SetAsFMTBCD(TBcd(FID));
            FSP->ExecProc();
            FOldVer = FVer;
            // Read before the second procedure replaces FSP, and needed by it as the version to
            // clear.
            FVer = FSP->Params()[0].AsLargeInt();
            apel("QLVADMIN.PKG_LIST_UTILS.CLEARTEMPINFO");
            FSP->Params()[0].SetAsFMTBCD(TBcd(FID));
            FSP->Params()[1].SetAsFMTBCD(TBcd(FVer));
            FSP->ExecProc();
        }
        catch (const std::exception &)
        {
            ShowMessage(Txt(Ml1 ? Ml1->mlNuAmPututSalvaVersiuneNoua : nullptr, "Nu am putut salva versiune noua !"));
        }
        // Name and CodSetListe must be set before SaveConfig; the set then goes back to the
        // default, so the dialog's choice applies to this save only.
        FDisplayName = nume;
        SaveConfig(String());
        CodSetListe = g_SetDefID;
        if (auto *old = dynamic_cast<TAction *>(MyAction))
        {
            // The owner frees the new action: the title control if there is one, otherwise the
            // form.
            TComponent *owner = FForm && FForm->TitluLista.Control
                                    ? static_cast<TComponent *>(FForm->TitluLista.Control)
                                    : static_cast<TComponent *>(FForm);
            if (TAction *a = CloneListAction(owner, old, int32_t(FID), int32_t(FVer), nume))
            {
                // From here on the window stands for the new version, so later uses of MyAction
                // reach the clone and not the old entry.
                MyAction = a;
                a->SetCaption(nume);
                a->SetTag(PackListTag(FID, FVer));
                if (KOptiuni)
                    KOptiuni->MenuAdjusted = false;
                if (Liste)
                    Liste->AdjustMenu(-1);
                LastMenuAction = a->Tag();
            }
        }
    }
    return true;
}

void TQlvLista::BindConfigCommands()
{
    if (!FForm)
        return;
    // One handler serves three buttons, told apart by Tag, so their tags must be 1, 2 and 3 as
    // BDivCalcClick expects.
    for (TListaCommand *c : {&FForm->BCalc, &FForm->BEtaj, &FForm->BColorate})
        c->OnClick = [this](TListaCommand *s) { BDivCalcClick(s->Tag); };
    // These handlers capture this, so the commands must not fire once the list object is gone.
    FForm->BSuplim.OnClick = [this](TListaCommand *) { AllDBColsButtonClick(); };
    FForm->BSQL.OnClick = [this](TListaCommand *) { BSQLClick(); };
    FForm->BStruct.OnClick = FForm->Structuralista.OnClick = [this](TListaCommand *) { GroupConfigButtonClick(); };
    FForm->Salvareconfigurari1.OnClick = [this](TListaCommand *) { BSaveClick(); };
    FForm->Salvareversiunenoua1.OnClick = [this](TListaCommand *) { BSaveAsClick(); };
}

// Makes a menu action that behaves like OldAction but carries another version's caption and tag.
// OldAction must not be null; a negative ID gives null, which callers have to test.
TAction *CloneListAction(TComponent *VerListOwner, TAction *OldAction, int32_t ID, int32_t Ver,
                         const String &NewCaption)
{
    if (ID < 0)
        return nullptr;
    auto *a = new TAction(VerListOwner);
    a->SetCategory(OldAction->Category());
    // The handler is shared with the old action, so the tag set below is what distinguishes the
    // two versions.
    a->OnExecute = OldAction->OnExecute;
    a->SetHint(OldAction->Hint());
    a->SetCaption(NewCaption);
    a->SetTag(PackListTag(ID, Ver));
    return a;
}
