// The price-change labels list and its take-over selection form.
#include "lists/ListSelSyncPretRetailFrm.h"

#include "printing/CEtichete.h"
#include "printing/MPrintDialog.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvListeDoc.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

// The category and the dataset are stored for SetParamsOnServer, which reads them later. The
// dataset must therefore outlive the listing.
TListSync::TListSync(int64_t aCodCatPret, TDataSet *aSyncDatSet, TComponent *Sender, bool aQuietMode,
                     TQlvListeDoc *aFrame)
{
    FCodCatPret = aCodCatPret;
    FSyncDatSet = aSyncDatSet;
    QuietMode = aQuietMode;
    UseFrame(aFrame);
    CreeazaLista(495, Sender);
}

bool TListSync::DoListare(bool PrintEtichete, const String &NumeDoc, TForm *)
{
    // Kept in a member because ListareDetalii chooses between labels and dialog by it. A false
    // result does not always mean failure: the label branch returns false after printing too.
    FPrintEtichete = PrintEtichete;
    return MakeStructureX() && ListareDetalii(NumeDoc, Forma);
}

bool TListSync::MakeStructureX()
{
    // The parameters must be on the server before InitforDoc is given the procedure that works
    // with them.
    SetParamsOnServer();
    Lista->IsDocument = true;
    Lista->AddField("ART", "Articol", ftString, 200, {ctStandard});
    Lista->AddField("CODINTERN", "Cod intern", ftString, 80, {ctStandard});
    Lista->AddField("CODEXTERN", "Cod extern", ftString, 80, {ctStandard});
    Lista->AddField("PretVechi", "Pret Vechi", ftBCD, 0, {ctStandard});
    Lista->AddField("PretNou", "Pret Nou", ftBCD, 0, {ctStandard});
    Lista->ClearParams();
    return Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LST_SSPR", "PKG_LIST_BASE_SYNCPRETRETAIL.PROCESSLIST",
                             String(), true);
}

void TListSync::SetParamsOnServer()
{
    qlvtools::CallProc("PKG_LIST_BASE_SYNCPRETRETAIL.SetParams", {FCodCatPret}, Qlv32_MainSQLConnection);
    CurataTabla("TMP_MANEVRA", Qlv32_MainSQLConnection);
    // Without a dataset just the price category is passed, with no take-over codes.
    if (FSyncDatSet)
        SetCoduriFiltru(FSyncDatSet, "IDPRELUARE", tfAll, true, {}, Qlv32_MainSQLConnection);
}

// Three outcomes: labels with rows print without a dialog; labels without rows in unattended mode
// end with a message; everything else, including an empty label list with a user present, opens
// the print dialog.
bool TListSync::ListareDetalii(const String &NumeDoc, TForm *aForma)
{
    MPrintDialog = new TMPrintDialog(aForma, nullptr, nullptr);
    std::unique_ptr<TMPrintDialog> guard(MPrintDialog);
    // Declared after the guard, so it is destroyed first: the global is null before the dialog it
    // pointed to is freed. ClearE below does the same for the label window.
    struct Clear
    {
        ~Clear() { MPrintDialog = nullptr; }
    } clear;
    Lista->WallPaper = WallPaper;
    MPrintDialog->SetLista(Lista);
    MPrintDialog->SetWallPaper(WallPaper);
    MPrintDialog->CodDocSursa = int32_t(CodDoc);
    MPrintDialog->TipDocSursa = int32_t(TipDoc);
    // Checks for a missing or closed dataset before asking whether it is empty.
    const bool randuri = Lista->FDataSet && Lista->FDataSet->Active() && !Lista->FDataSet->IsEmpty();
    if (FPrintEtichete && randuri)
    {
        EEtichete = new TEEtichete(Application, Lista);
        std::unique_ptr<TEEtichete> eticheta(EEtichete);
        struct ClearE
        {
            ~ClearE() { EEtichete = nullptr; }
        } clearE;
        // The label window is driven from code: muted first, then its show step is called directly
        // and its print-all button pressed.
        EEtichete->Mute = true;
        EEtichete->DoOnShowForm();
        EEtichete->BPrintAll->Click();
        return false;
    }
    if (FPrintEtichete && Nesupravegheat)
    {
        // nobody would answer the print dialog
        if (Mesaj)
            Mesaj(NumeDoc + ": nici un articol de listat, nu s-a listat nici o eticheta");
        return false;
    }
    return MPrintDialog->Execute(true);
}

int64_t CategoriePretEmulare()
{
    TKConst *k = KConst;
    if (!k)
        return 0;
    const int64_t usr = k->AsInteger("CodCatPretEmulUsr");
    // The user's own category wins when it is not 0: user 7 and general 12 give 7, user 0 and
    // general 12 give 12. Without the constants object the result is 0.
    return usr != 0 ? usr : k->AsInteger("CodCatPretEmul");
}

// ---- the take-over selection form ----

TFrmListSelSyncPretRetail::TFrmListSelSyncPretRetail(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmListSelSyncPretRetail");
    SetCaption("Modificari de pret");
    SetBorderStyle(bsDialog);
    SetPosition(poMainFormCenter);
    SetBounds(0, 0, 360, 320);
    auto *titlu = new TLabel(this);
    titlu->SetName("LTitlu");
    titlu->SetParent(this);
    titlu->SetAlign(alTop);
    titlu->SetCaption("ID Preluare");
    auto *jos = new TPanel(this);
    jos->SetName("PJos");
    jos->SetParent(this);
    jos->SetAlign(alBottom);
    jos->SetHeight(36);
    jos->SetCaption(String());
    bOK = new TButton(this);
    bOK->SetName("bOK");
    bOK->SetParent(jos);
    bOK->SetCaption("O&K");
    // The button sets the modal result, but CloseQuery can still refuse to close when nothing is
    // ticked.
    bOK->SetModalResult(mrOk);
    bOK->SetBounds(170, 6, 80, 25);
    bRenunt = new TButton(this);
    bRenunt->SetName("bRenunt");
    bRenunt->SetParent(jos);
    bRenunt->SetCaption("&Renunt");
    bRenunt->SetModalResult(mrCancel);
    bRenunt->SetBounds(260, 6, 80, 25);
    bRenunt->OnClick = [this](TObject *s) { bRenuntClick(s); };
    DS = new TDataSource(this);
    Grid = new TQlvDBGrid(this);
    Grid->SetName("Grid");
    Grid->SetParent(this);
    Grid->SetAlign(alClient);
    Grid->SetDataSource(DS);
    TColumn *id = Grid->Columns()->Add();
    id->SetFieldName("IDpreluare");
    id->Title()->SetCaption("ID preluare");
    id->SetReadOnly(true);
    id->SetAlignment(taRightJustify);
    TColumn *data = Grid->Columns()->Add();
    data->SetFieldName("DataSync");
    data->Title()->SetCaption("Data sincronizarii");
    data->SetReadOnly(true);
    TColumn *sel = Grid->Columns()->Add();
    sel->SetFieldName("Selectat");
    sel->Title()->SetCaption(String());
    sel->Font()->SetColor(clRed);
    sel->Font()->SetStyle({fsBold});
    // The ellipsis button raises OnEditButtonClick, which flips the tick.
    sel->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    // 0 shows blank, 1 the tick
    sel->PickList()->Add(" ");
    sel->PickList()->Add(QString(QChar(0x2713)));
    Grid->OnEditButtonClick = [this](TObject *s) { GridEditButtonClick(s); };
    Grid->InitConfig(Name(), "0", "?");

    // Must come before the query, whose text contains the category.
    CodCatPret = CategoriePretEmulare();
    Tmp = std::make_unique<TQlvDBSQLTable>(nullptr);
    Tmp->SetConnection(Qlv32_MainSQLConnection);
    // The window maximum puts the latest date on every row of a take-over, and distinct then folds
    // them into one. Take-over 5 with rows of 1 and 3 March appears once, dated 3 March. The
    // constant 0 makes each start unticked, and the highest id comes first.
    Tmp->SetSQLText("select  distinct IDPreluare, max(data) over (partition by idpreluare) dataSync, 0 selectat from "
                    "syncpretretail \rwhere \r  codcatpret = " +
                    IntToStr(CodCatPret) + "\rorder by idpreluare desc");
    Tmp->Open();
    DS->SetDataSet(Tmp.get());
}

TFrmListSelSyncPretRetail::~TFrmListSelSyncPretRetail()
{
    // Tmp is freed as a member right after this body, while DS belongs to the form and goes later,
    // so it must let go of the table here.
    if (DS)
        DS->SetDataSet(nullptr);
}

void TFrmListSelSyncPretRetail::GridEditButtonClick(TObject *)
{
    if (!Tmp || !Tmp->Active() || Tmp->IsEmpty())
        return;
    if (Tmp->State() != dsEdit && Tmp->State() != dsInsert)
        Tmp->Edit();
    TField *f = Tmp->FieldByName("SELECTAT");
    // Flips the value: 0 becomes 1, and 1 gives 2 % 2 = 0.
    f->SetAsInteger((f->AsInteger() + 1) % 2);
    // Posted at once, so that the tick is already in the row when CloseQuery looks for it.
    Tmp->Post();
}

void TFrmListSelSyncPretRetail::bRenuntClick(TObject *) { SetModalResult(mrCancel); }

bool TFrmListSelSyncPretRetail::CloseQuery()
{
    // The check applies to OK alone; cancelling needs no selection.
    if (ModalResult() != mrOk)
        return TQlvDBEditForm::CloseQuery();
    // The filter goes on a clone, so the grid's own table keeps all its rows and its position.
    TMemTable alese;
    alese.CloneCursor(*Tmp);
    alese.SetFilter("SELECTAT = 1");
    alese.SetFiltered(true);
    if (alese.IsEmpty())
    {
        MultiLangMsgDlg("Nu ai selectat nici o sincronizare de pret pentru a lansa lista ", String(), mtWarning, taCenter,
                        {mbOK}, mbOK, 0);
        // Refusing to close leaves the form open for the user to tick a row or cancel.
        return false;
    }
    return TQlvDBEditForm::CloseQuery();
}
