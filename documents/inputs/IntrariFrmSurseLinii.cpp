// The input document window's line sources: contract articles, client and car-service orders, output invoices and
// delivery notes, transfers and the barcode scanner, the improvement values handed to the fixed-asset chooser; and
// the header's delegate and remark.
#include "documents/inputs/IntrariFrm.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/NIntrariDB.h"

#include "documents/QlvDBDocObj.h"

#include "documents/linesources/CImpLiniiDoc.h"
#include "documents/linesources/NIesRosuDB.h"
#include "documents/linesources/ScanareCodBare.h"
#include "documents/linesources/SelArtContract.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvDBEditForm.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/DelegatiFrm.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

using namespace intrarifrm;

namespace
{
// A line importer over a view of the source-document module, which lives for the command only.
struct TImportRosu
{
    // Stays null until ImportDinRosu obtains the view, so the destructor also copes with an
    // exception thrown between allocating the module and opening the view.
    TDataSet *Vedere = nullptr;
    // The module is reached through the global IesRosuDB, so its views may be used only while an
    // object of this type lives.
    TImportRosu() { TQlvDBModule::AllocModule(IesRosuDB, &TIesRosuDB::Make, Qlv32_MainSQLConnection); }
    ~TImportRosu()
    {
        // The view belongs to the module, so it is closed before the module is released.
        if (Vedere && Vedere->Active())
            Vedere->Close();
        TQlvDBModule::ReleaseModule(IesRosuDB);
    }
    // A copy would release the same module a second time when it is destroyed.
    TImportRosu(const TImportRosu &) = delete;
    TImportRosu &operator=(const TImportRosu &) = delete;
};

// Keeps the menu item on the split button as its last command. When Sender is not a menu item, or
// the button object does not exist yet, the previously kept item stays.
void UltimaComanda(TSpeedBtnObj *Obj, TObject *Sender)
{
    if (auto *m = dynamic_cast<TMenuItem *>(Sender); m && Obj)
        Obj->SpeedBTN_LastMenuItem = m;
}
} // namespace

// The partner is tested only after the date has passed, so the user is told about one missing
// value at a time. Both values are needed because SelecteazaArtContr reads the same two header
// fields without testing them again.
bool TFrmIntrari::DataSiPartenerImport()
{
    TDataSet *h = Modul()->IntrTable;
    return TestAsDateTime(h->Fields(fINTRARI_DataDoc), 0, "Introdu data document !!", RData) &&
           TestAsInteger(h->Fields(fINTRARI_Partener), 0, "Nu ai selectat partenerul ...", BPart);
}

// ---- offers and contracts ----

void TFrmIntrari::ImportOferteClick(TObject *Sender)
{
    // The command is remembered before the check, so it stays the button's last one even when a
    // missing date or partner stops the import.
    UltimaComanda(SpeedBtnObj, Sender);
    if (DataSiPartenerImport())
        SelecteazaArtOferte();
}

void TFrmIntrari::ImportContracteClick(TObject *Sender)
{
    UltimaComanda(SpeedBtnObj, Sender);
    if (DataSiPartenerImport())
        SelecteazaArtContr();
}

// Runs a selection object that SelecteazaArtContr has already filled and connected. The object
// stays owned by that caller and is gone once it returns.
void TFrmIntrari::RuleazaSelectieContract(TESelArtContract &Sel)
{
    Sel.DoSelectArtContr();
}

void TFrmIntrari::SelecteazaArtContr()
{
    TIntrariDB *m = Modul();
    TDataSet *h = m->IntrTable;
    // Both flags are true for the whole selection, so handlers that run meanwhile can tell an
    // import from typing. TGarda sets them to false at exit rather than to their former value, so
    // a nested guard on the same flag would end the outer one early.
    TGarda import(flgFromImport);
    TGarda contract(PrelDinContract);
    TESelArtContract sel(TipDoc(), h->Fields(fINTRARI_Partener)->AsLargeInt(),
                         h->Fields(fINTRARI_CodLocatie)->AsLargeInt(), h->Fields(fINTRARI_DataDoc)->AsDateTime(), h,
                         m->Intrari1, 0);
    // The callbacks capture this window, and sel is a local object, so they cannot be called
    // through it after the method returns.
    sel.FDoDeleteDocRecord = [this](TObject *s) { BDelArtClick(s); };
    sel.FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    sel.FAfterLineImported = [this](TDataSet *d) { AfterLinieComandaImportata(d); };
    // SelContract points to a local object and is therefore valid only while the selection runs;
    // code that reads it must expect null at other times.
    SelContract = &sel;
    struct Sfarsit
    {
        TESelArtContract *&s;
        // Locals are destroyed in reverse order, so this guard, declared after sel, clears
        // SelContract before sel itself goes, also when an exception leaves the method.
        ~Sfarsit() { s = nullptr; }
    } sfarsit{SelContract};
    RuleazaSelectieContract(sel);
}

// ---- orders, outputs and transfers ----

void TFrmIntrari::RuleazaImport(TImportLiniiDoc &Imp)
{
    Imp.Execute(false);
}

// Common path of the order, output and transfer imports: the caller gives the source and
// destination kinds and the module member that holds the right view. The member pointer is
// resolved only after the module has been allocated, so callers can name a view of a module that
// does not exist yet.
void TFrmIntrari::ImportDinRosu(int32_t TipSursa, int32_t TipDest, TQlvDBDataViewInfo *TIesRosuDB::*View,
                                const String &Titlu)
{
    TIntrariDB *m = Modul();
    TGarda import(flgFromImport);
    // Declared before imp, so the importer is destroyed first and only then is the view closed and
    // the module released. Moving it below the importer would leave imp holding a view already
    // gone.
    TImportRosu r;
    SetTipDocImportat(TipSursa);
    SetPartDocRosu(0);
    // The view is asked for under a key taken from this window's address, cut to its low 30 bits
    // so that it is a non-negative number that fits a 32-bit integer. An address of
    // 0x7F0052345678, for example, gives 0x12345678.
    r.Vedere = (IesRosuDB->*View)->GetView(intptr_t(this) & 0x3FFFFFFF);
    TImportLiniiDoc imp(m->Intrari1, TipSursa, TipDest, r.Vedere, BAddSpec, true);
    imp.DocRosu = false;
    imp.Caption = Titlu;
    imp.DataModule = m;
    // Each imported line goes through the same AfterArticolSelectat as a line chosen from a
    // contract or read by the scanner, so a change there affects all three sources.
    imp.FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    RuleazaImport(imp);
}

// The source kind comes from the calling menu handler, while the destination kind 1 and the
// client-order view are fixed here.
void TFrmIntrari::ImportCom(TObject *Sender, int32_t TipSursa)
{
    UltimaComanda(SpeedBtnObj, Sender);
    ImportDinRosu(TipSursa, 1, &TIesRosuDB::VComenziClienti, "Preluare documente in rosu");
}

void TFrmIntrari::Importarticoledepefacturisiavizeiesire1Click(TObject *Sender)
{
    UltimaComanda(SpeedBtnObj, Sender);
    // The source kind and the view belong together: 19 is read through VDocIesire, while the
    // transfer command below pairs 12 with ViesiriInRosu. Changing one without the other would
    // give the importer rows of a different kind from the one it was told.
    ImportDinRosu(19, 2, &TIesRosuDB::VDocIesire, "Preluare documente in rosu");
}

void TFrmIntrari::Importarticoledepetransferuri1Click(TObject *Sender)
{
    UltimaComanda(SpeedBtnObj, Sender);
    ImportDinRosu(12, 2, &TIesRosuDB::ViesiriInRosu, "``Preluare transferuri intre gestiuni");
}

// ---- barcode scanner ----

void TFrmIntrari::Scannercodbare1Click(TObject *Sender)
{
    UltimaComanda(SpeedBtnObj, Sender);
    auto *s = NewForm<TEScanCodBare>(Application);
    // Takes over the form at once, so it is freed when the method ends, even if one of the
    // assignments below or the modal run throws.
    std::unique_ptr<TEScanCodBare> paznic(s);
    s->FDocTbl = Modul()->Intrari1;
    // The scanner finds its columns by these positions, which are valid only for Intrari1. Giving
    // it another table means replacing the whole set, not just FDocTbl.
    s->fld_TipLinie = fINTRARI1_TipLinie;
    s->fld_CodObiect = fINTRARI1_CodObiect;
    s->fld_Cant = fINTRARI1_Cant;
    s->fld_DenObiect = fINTRARI1_DenObiect;
    s->fld_CodTVA = fINTRARI1_CodTVA;
    s->fld_ProcTVA = fINTRARI1_ProcTVA;
    s->fld_UmSec = fINTRARI1_UMSec;
    s->fld_DenUM = fINTRARI1_DenUM;
    s->fld_GestImplicita = fINTRARI1_GestImplicita;
    // These handlers capture the window, which is sound because ShowModal returns and the form is
    // destroyed before this method ends.
    s->AfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    s->BeforeImportStart = [this](TObject *o) { BeforeBCSImpStart(o); };
    s->AfterImportDone = [this](TObject *o) { AfterBCSImpStop(o); };
    s->AfterLinieImportata = [this](TDataSet *d) { AfterLinieBCSImportata(d); };
    s->ShowModal();
}

// ---- fixed-asset improvements ----

void TFrmIntrari::BagaValoriMFCurenteInManevra()
{
    TIntrariDB *m = Modul();
    // The link table goes along so that lines taken from an order can be marked; the rows are
    // written by ValoriMFInManevra, which works on clones and leaves the user's current line where
    // it was.
    ValoriMFInManevra(m->IntrTable, m->Intrari1, m->IntrLink);
}

// ---- delegate ----

int TFrmIntrari::AlegeDinLista(const String &Titlu, const std::vector<String> &Variante, TControl *Ancora)
{
    TQlvListDlg dlg(nullptr);
    dlg.SetCaption(Titlu);
    // Sorting stays off because the answer is a position: CereTipulDelegatului compares it with 0,
    // 1 and 2 in the order the texts were given.
    dlg.SetSorted(false);
    TFont bold;
    bold.SetStyle({fsBold});
    dlg.SetGridFont(bold);
    for (const String &v : Variante)
        dlg.Add(v, nullptr);
    dlg.SetSelectedIndex(0);
    return dlg.Execute(Ancora, 300);
}

// Turns the chosen line into the code of the party the delegate belongs to: 0 for the own firm,
// else the partner's or the transporter's code from the header. -1 means there is no usable
// answer, either because nothing was chosen or because that header field is empty. With
// transporter 57 in the header, the third line returns 57.
int64_t TFrmIntrari::CereTipulDelegatului(TControl *Ancora)
{
    TDataSet *h = Modul()->IntrTable;
    const int ales = AlegeDinLista(
        "Alege tip delegat",
        {"Delegatul " + SysNumeFirma(Qlv32_MainSQLConnection), "Delegatul furnizorului", "Delegatul transportatorului"},
        Ancora);
    if (ales == 0)
        return 0;
    if (ales == 1)
        return TestAsInteger(h->Fields(fINTRARI_Partener), 0, "Selecteaza partenerul !", BPart)
                   ? h->Fields(fINTRARI_Partener)->AsLargeInt()
                   : -1;
    if (ales == 2)
        return TestAsInteger(h->Fields(fINTRARI_Transportator), 0, "Selecteaza transportatorul", BTransportator)
                   ? h->Fields(fINTRARI_Transportator)->AsLargeInt()
                   : -1;
    return -1;
}

void TFrmIntrari::BDelegatClick(TObject *Sender)
{
    TQlvDBMasterTable *h = Modul()->IntrTable;
    auto *ancora = dynamic_cast<TControl *>(Sender);
    // A sender that is not a control, such as a menu item, has no place on the screen, so the list
    // and the search open beside PDelegat.
    if (!ancora)
        ancora = PDelegat;
    const bool editat = h->NetState() == dsNetInsert || h->NetState() == dsNetEdit;
    // The click is refused only when the panel is disabled and the header is not being edited.
    // With an enabled panel and a browsing header the search still opens, but the later state
    // check stores nothing.
    if (!PDelegat->Enabled() && !editat)
    {
        const TPoint p = ancora->ClientToScreen(TPoint(0, 0));
        ShowTimeMessage(1, QlvDBDefNavigatorToolbar1 ? QlvDBDefNavigatorToolbar1->BtnEdit() : nullptr,
                        p.X + ancora->Width(), p.Y, 140, 70, faceStopMark);
        return;
    }
    DCDelegati->EnsureConnected();
    // Partner and location are set on the delegate module before the search, whatever kind of
    // delegate is asked for; CodPart follows once the user has chosen the kind.
    DelegatiDB->CodPartLnk = h->Fields(fINTRARI_Partener)->AsLargeInt();
    DelegatiDB->CodSediu = h->Fields(fINTRARI_CodLocatie)->AsLargeInt();
    const int64_t cui = CereTipulDelegatului(ancora);
    // Only a negative answer stops here, since 0 is the valid code of the own firm.
    if (cui < 0)
        return;
    DelegatiDB->CodPart = cui;
    // Closed after CodPart has changed, so rows read for an earlier kind of delegate do not stay
    // in the view.
    if (TDataSet *v = DCDelegati->DataSet(); v && v->Active())
        v->Close();
    if (!AlegeDinCautare(DCDelegati, ancora, h->Fields(fINTRARI_Delegat)->AsLargeInt()))
        return;
    TDataSet *v = DCDelegati->DataSet();
    // The state is read again because the search may have been opened only for looking; the header
    // is never put into edit by choosing a delegate.
    if (h->NetState() != dsNetInsert && h->NetState() != dsNetEdit)
        return;
    TField *activ = v->FindField("Activ");
    // A view without the Activ column counts as inactive too, so only an explicit 1 lets the
    // delegate into the document.
    if (!activ || activ->AsLargeInt() != 1)
    {
        MultiLangMsgDlg("Acest delegat nu este activ !!", String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    Edit(h);
    // The code is taken from the first column of the view and the rest by name, so the view's
    // query must keep the delegate code first. Name and vehicle are copied into the header along
    // with the code, and an earlier delegate's details are overwritten.
    h->Fields(fINTRARI_Delegat)->SetAsLargeInt(v->Fields(0)->AsLargeInt());
    h->Fields(fINTRARI_NumeDelegat)->SetAsString(v->FieldByName("Delegat")->AsString());
    h->Fields(fINTRARI_MijlTransp)->SetAsString(v->FieldByName("MijlTransp")->AsString());
    h->Fields(fINTRARI_NrTransp)->SetAsString(v->FieldByName("NrTransp")->AsString());
}

// ---- remarks ----

void TFrmIntrari::modificaObsBtnClick(TObject *)
{
    // No edit state is required here, because ScrieObsIntrare chooses between the header being
    // edited and a direct update of the saved document.
    CereObsIntrare(Modul()->IntrTable);
}
