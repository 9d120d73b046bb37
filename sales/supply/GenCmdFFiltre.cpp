// The filters of "Date de pornire" kept consistent (the list boxes with their add and remove buttons, the boxes that
// enable or hide other controls, the suppliers of method 6) and the window's choices saved between two openings,
// per user and per firm.
#include "sales/supply/GenCmdF.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "lists/ListUtils.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/StdCtrls.h"
#include "tools/QlvTools.h"

#include <initializer_list>

using gencmdf::Cod;

// Saving and loading both build the path here, so the two sides cannot drift apart. With firm 3
// and a box named lstSelGest the path ends in "_3_lstSelGest"; without a main connection the firm
// part is 0.
String TGenComFurn::FisierLista(TListBox *aListBox) const
{
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    return QlvAppDataPath() + SaveName + "_" + IntToStr(c ? c->VS.g_FirmaCurenta : 0) + "_" + aListBox->Name();
}

// Writes only the codes, one per line. The names are not stored, because LoadSelListItems looks
// them up again from the codes.
void TGenComFurn::SaveSelListItems(TListBox *aListBox)
{
    TStringList coduri;
    for (int i = 0; i < aListBox->Items()->Count(); ++i)
        coduri.Add(CodOfItem(aListBox->Items()->Objects(i)));
    // an empty list keeps the file saved before
    if (coduri.Count() > 0)
        coduri.SaveToFile(FisierLista(aListBox));
}

void TGenComFurn::LoadSelListItems(TListBox *aListBox)
{
    const String fisier = FisierLista(aListBox);
    if (!FileExists(fisier))
        return;
    TStringList coduri;
    coduri.LoadFromFile(fisier);
    for (int i = 0; i < coduri.Count(); ++i)
    {
        const int64_t cod = StrToInt64(Trim(coduri[i]));
        // Entries are appended to what the box already holds. Each gets its own code object, the
        // form in which SaveSelListItems and chk1Changing expect it.
        aListBox->Items()->AddObject(aListBox == lstSelGest ? GetDenGest(cod) : GetDenIoArt(cod),
                                     NewCodItem(IntToStr(cod)));
    }
    objGest->ClearLoadedRecs();
    objIOArt->ClearLoadedRecs();
}

void TGenComFurn::ReadChild()
{
    TQlvDBEditForm::ReadChild();
    // DinCodBife stays raised during the load, so the handlers that test it return at once.
    // Without it a restored chkGest could clear chk1 to chk4, an unticked one could open the
    // selection dialog on a still empty list, and chk1 to chk4 could add rows to a list that is
    // about to be read from its file.
    gencmdf::Steag dinCod(DinCodBife);
    for (auto [c, n] : {std::pair{Gen1Grid, "Gen1Grid_Height"}})
        c->SetHeight(LoadInteger(n, c->Height()));
    // Either panel may be null and is then skipped. The current height serves as the default, so a
    // first opening keeps the designed size.
    for (auto [c, n] : {std::pair{static_cast<TControl *>(pComenzi), "pComenzi_Height"},
                        std::pair{static_cast<TControl *>(PInfo), "pInfo_Height"}})
        if (c)
            c->SetHeight(LoadInteger(n, c->Height()));
    cTipAfectareStoc1->SetItemIndex(LoadInteger("cTipAfectareStoc1_Index", 0));
    for (TCheckBox *c : {chk1, chk2, chk3, chk4, chkGest, chkIOArt, chkToateVanz, ckFactIes, ckChitIes, ckSubunitIes,
                         ckAvizIes, ckMonetare, chkTransf, ckBonuriIes, chkTermen, chkLastAchiz})
        c->SetChecked(LoadBoolean(c->Name(), false));
    // Only controls that really are edits take a text, and the text already present is the default
    // when nothing was saved.
    for (TControl *e : {txtDataCIni, txtDataCScad, txtDataVIni, txtDataVScad, txtTermen})
        if (auto *m = dynamic_cast<TCustomEdit *>(e))
            m->SetText(LoadString(e->Name(), m->Text()));
    {
        gencmdf::Steag s(ksSkipPRETChange);
        PretSperatChecked = LoadBoolean("PRETSPERAT_CK", false);
    }
    LoadSelListItems(lstSelGest);
    LoadSelListItems(lstSelIOART);
    for (TCheckBox *c : {chkPeZile, chkTerCmdCli, chkFaraRez, chkCentr, chkProdFurn})
        c->SetChecked(LoadBoolean(c->Name(), false));
}

// Uses the same keys as ReadChild. For check boxes and edits the key is the control's name, so
// renaming a control loses its saved value, and a control added to one method must be added to the
// other.
void TGenComFurn::WriteChild()
{
    TQlvDBEditForm::WriteChild();
    SaveInteger("Gen1Grid_Height", Gen1Grid->Height(), -1);
    for (auto [c, n] : {std::pair{static_cast<TControl *>(pComenzi), "pComenzi_Height"},
                        std::pair{static_cast<TControl *>(PInfo), "pInfo_Height"}})
        if (c)
            SaveInteger(n, c->Height(), -1);
    SaveInteger("cTipAfectareStoc1_Index", cTipAfectareStoc1->ItemIndex(), -1);
    SaveBoolean("PRETSPERAT_CK", PretSperatChecked);
    for (TCheckBox *c : {chk1, chk2, chk3, chk4, chkGest, chkIOArt, chkTermen, chkToateVanz, ckFactIes, ckChitIes,
                         ckSubunitIes, ckAvizIes, ckMonetare, chkTransf, ckBonuriIes, chkLastAchiz})
        SaveBoolean(c->Name(), c->Checked());
    for (TControl *e : {txtDataCIni, txtDataCScad, txtDataVIni, txtDataVScad, txtTermen})
        if (auto *m = dynamic_cast<TCustomEdit *>(e))
            SaveString(e->Name(), m->Text());
    for (TCheckBox *c : {chkPeZile, chkTerCmdCli, chkFaraRez})
        SaveBoolean(c->Name(), c->Checked());
    SaveSelListItems(lstSelGest);
    SaveSelListItems(lstSelIOART);
    for (TCheckBox *c : {chkCentr, chkProdFurn})
        SaveBoolean(c->Name(), c->Checked());
}

void TGenComFurn::bAddListaClick(TSelListBoxObj *Obj, TControl *Sender)
{
    if (Obj)
        Obj->GetListDlg(Sender);
}

void TGenComFurn::bDelListaClick(TSelListBoxObj *Obj, TListBox *Lista)
{
    // The position is read before the removal so that a neighbour can be selected afterwards. Of 5
    // entries, removing index 2 selects the new index 2, while removing index 4 leaves 4 entries
    // and selects index 3.
    const int i = Lista->ItemIndex();
    if (!Obj || i < 0)
        return;
    Obj->RemoveItem();
    const int n = Lista->Items()->Count();
    if (n > 0)
        Lista->SetItemIndex(i < n ? i : n - 1);
}

// Serves three boxes; a sender other than chkGest or chkIOArt is handled as the one for
// lstSelGestS. It works from NewChecked and not from the box's own state.
void TGenComFurn::chkToataListaChanging(TCheckBox *Sender, bool NewChecked)
{
    if (DinCodBife)
        return;
    TListBox *lista = Sender == chkGest ? lstSelGest : Sender == chkIOArt ? lstSelIOART : lstSelGestS;
    TControl *add = Sender == chkGest ? bAddGest : Sender == chkIOArt ? bAddIOArt : bAddGestS;
    TControl *del = Sender == chkGest ? bDelGest : Sender == chkIOArt ? bDelIOArt : bDelGestS;
    TSelListBoxObj *obj = Sender == chkGest ? objGest.get() : Sender == chkIOArt ? objIOArt.get() : objGestS.get();
    for (TControl *c : {static_cast<TControl *>(lista), add, del})
        c->SetEnabled(!NewChecked);
    if (Sender == chkGest)
    {
        if (NewChecked)
        {
            // Raised before the four boxes are cleared, otherwise chk1Changing would take their
            // rows out of lstSelGest and the user's selection would be lost.
            NoChanging = true;
            for (TCheckBox *c : {chk1, chk2, chk3, chk4})
                c->SetChecked(false);
        }
        // The flag stays up for as long as chkGest is ticked, and unticking it lets chk1Changing
        // work again.
        NoChanging = NewChecked;
        for (TControl *c : {static_cast<TControl *>(chk1), static_cast<TControl *>(chk2),
                            static_cast<TControl *>(chk3), static_cast<TControl *>(chk4),
                            static_cast<TControl *>(chkRestCmd)})
            c->SetEnabled(!NewChecked);
    }
    // Leaving "the whole list" with nothing selected opens the selection dialog straight away.
    if (!NewChecked && lista->Items()->Count() == 0 && obj)
        obj->GetListDlg(Sender);
}

// Each box stands for one Tip value, chk1 for 0 up to chk4 for 3. Ticking adds the tGest rows of
// that type to lstSelGest and unticking takes them out. The filter remains on tGest afterwards.
void TGenComFurn::chk1Changing(TCheckBox *Sender, bool NewChecked)
{
    if (NoChanging || DinCodBife)
        return;
    const int tip = Sender == chk1 ? 0 : Sender == chk2 ? 1 : Sender == chk3 ? 2 : 3;
    tGest->SetFilter("Tip = " + IntToStr(tip));
    tGest->SetFiltered(true);
    for (tGest->First(); !tGest->Eof(); tGest->Next())
    {
        const String den = tGest->FieldByName("Den_Gest")->AsString();
        if (NewChecked)
            lstSelGest->Items()->AddObject(den, NewCodItem(IntToStr(Cod(tGest, "CodGest"))));
        else
        {
            // Rows are matched by name, not by code, and one already removed by hand is simply
            // passed over.
            const int i = lstSelGest->Items()->IndexOf(den);
            if (i >= 0)
            {
                lstSelGest->SetItemIndex(i);
                // Deleting a list entry does not free its attached object, so the code object is
                // freed first, while the index still points to it.
                delete lstSelGest->Items()->Objects(i);
                lstSelGest->Items()->Delete(i);
            }
        }
    }
}

void TGenComFurn::chkCumulatClick()
{
    if (!TManevra || !TManevra->Active())
        return;
    // The subunit controls follow chkCumulat only for Tip 3; for other types they stay hidden
    // whatever the box says.
    if (HM("Tip") == 3)
    {
        MTipGenSubunit->SetVisible(chkCumulat->Checked());
        BCmdSub->SetVisible(chkCumulat->Checked());
        if (chkCumulat->Checked())
            BCmdSub->SetLeft(50);
        chkDefalcat->SetEnabled(chkCumulat->Checked());
        // chkDefalcat is cleared as well as disabled, so that no tick remains in a box the user
        // can't reach.
        if (!chkCumulat->Checked())
            chkDefalcat->SetChecked(false);
    }
    else
    {
        MTipGenSubunit->SetVisible(false);
        BCmdSub->SetVisible(false);
    }
}

void TGenComFurn::chkPerComClick()
{
    txtDataCIni->SetEnabled(chkPerCom->Checked());
    txtDataCScad->SetEnabled(chkPerCom->Checked());
}

void TGenComFurn::chkPerVanzClick()
{
    txtDataVIni->SetVisible(chkPerVanz->Checked());
    txtDataVScad->SetVisible(chkPerVanz->Checked());
}

void TGenComFurn::chkPeZileClick()
{
    // The control is looked up by name at run time, and nothing happens when the form has none.
    if (TControl *z = dynamic_cast<TControl *>(FindComponent("ENrZile")))
        z->SetEnabled(chkPeZile->Checked());
}

void TGenComFurn::chkPrelAutClick()
{
    for (TCheckBox *c : {chkImplicit, chkGeneric, chkUnica})
        c->SetVisible(chkPrelAut->Checked());
}

void TGenComFurn::chkToateVanzClick()
{
    PIesiri->SetVisible(!chkToateVanz->Checked());
}

void TGenComFurn::chkTermenChanging(bool NewChecked)
{
    if (DinCodBife)
        return;
    txtTermen->SetVisible(NewChecked);
}

void TGenComFurn::bAddPartClick()
{
    if (!tPart || !tPart->Active())
        return;
    if (!DCPart->DataSet())
        DCPartConnect();
    TDataSet *v = DCPart->DataSet();
    if (!CautaView(v, bAddPart, 0))
        return;
    const int64_t part = v->Fields(0)->AsLargeInt();
    // The duplicate check runs on an unfiltered clone, so it also finds suppliers hidden by a
    // filter and does not move the current row of tPart.
    TMemTable c(nullptr);
    c.CloneCursor(*tPart, true, false);
    c.SetFiltered(false);
    if (c.Locate("CodPart", Variant(qlonglong(part)), {}))
    {
        ArataMesaj("Furnizor selectat deja !", mtError);
        return;
    }
    {
        struct R
        {
            TGenComFurn *f;
            // Runs on every way out, even when Post throws. The flag must drop before the call,
            // because DSPartRecordChanged returns at once while it is up.
            ~R()
            {
                f->ksSkipRecordChange = false;
                f->DSPartRecordChanged();
            }
        } r{this};
        // Keeps DSPartRecordChanged from filtering on a row whose CodPart is not filled in yet;
        // the detail is filtered once, after the row is complete.
        ksSkipRecordChange = true;
        tPart->Append();
        tPart->FieldByName("CodPart")->SetAsLargeInt(part);
        tPart->Post();
    }
}

// Narrows tNecVanzPrevZ to the current supplier: on CodPart 25 the filter becomes "CodPart = 25".
// With no supplier left the last filter stays.
void TGenComFurn::DSPartRecordChanged()
{
    if (ksSkipRecordChange || !tNecVanzPrevZ || !tNecVanzPrevZ->Active() || !tPart || !tPart->Active() ||
        tPart->IsEmpty())
        return;
    tNecVanzPrevZ->SetFilter("CodPart = " + IntToStr(Cod(tPart, "CodPart")));
    tNecVanzPrevZ->SetFiltered(true);
}

void TGenComFurn::bDelPartClick()
{
    if (!tPart || !tPart->Active() || tPart->IsEmpty())
        return;
    // The supplier's detail rows go first, relying on the filter set by DSPartRecordChanged. Once
    // tPart moves to another row that filter follows it, and the old supplier's rows would be left
    // behind.
    if (tNecVanzPrevZ && tNecVanzPrevZ->Active())
        for (tNecVanzPrevZ->Last(); !tNecVanzPrevZ->IsEmpty(); tNecVanzPrevZ->Last())
            tNecVanzPrevZ->Delete();
    tPart->Delete();
}
