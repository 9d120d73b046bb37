// The ticket window's life and header: opening and closing, the current ticket, the counterpart of its kind, the
// location, delegate and vehicle, the default warehouse and location, the article, the contract price, the
// partner's pending invoices, save and add, extension data and the utilities.
#include "retail/weighing/BCARDB.h"
#include "retail/weighing/BCARFrm.h"
#include "retail/weighing/CantarDB.h"

#include "documents/CarneteDoc.h"
#include "documents/CfgTableEdit.h"
#include "documents/QlvDBDocObj.h"
#include "nomenclatures/DelegatiFrm.h"
#include "nomenclatures/NPartDB.h"
#include "sales/contracts/NContractDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"
#include "tools/SelectArtObj.h"
#include "tools/Validatori.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/ATableView.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Shows the text with a single OK button and hands nothing back, so each caller has to leave its
// own method afterwards.
void Eroare(const String &Text)
{
    MultiLangMsgDlg(Text, "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
}
} // namespace

// Wider than InEditare(): it also accepts the set-key state, where field values are search keys
// and not ticket data. Use it where a choice should work for searching too, and plain InEditare()
// where the value must belong to a ticket being edited.
bool TFrmBCAR::InEditareSauCheie() const
{
    return InEditare() || (BCARTable && BCARTable->State() == dsSetKey);
}

// ---- opening and closing

void TFrmBCAR::QlvDBEditFormShow()
{
    // The previous subunit is kept before the server is switched, so that QlvDBEditFormClose can
    // hand it back. A refused close returns earlier and leaves the subunit set here in force.
    OldSubunit = g_SubunitateDoc;
    SetSubunitDocOnServer(1, DCGestProd->DataSet());
    // The status controls and the ticket book need field values, so both blocks are skipped while
    // the table is closed.
    const bool deschis = BCARTable && BCARTable->Active();
    if (DM && DM->DocStatus && deschis)
        DM->DocStatus->InitControls(this, nullptr, nullptr, nullptr, nullptr, ChkOperat, nullptr, nullptr, POpBloc,
                                    PRedCross, BCARTable->FieldByName("CodSubunitate")->AsLargeInt(),
                                    BCARTable->FieldByName("CodBCAR")->AsLargeInt(), nullptr);
    if (DM && DM->CarnetBCAR && deschis)
        DM->CarnetBCAR->SubunitateDocument = int32_t(BCARTable->FieldByName("CodSubunitate")->AsLargeInt());
    const String tip = IntToStr(int64_t(DM ? int64_t(TDBBCAR::TipDocBCAR) : 0));
    GridIndici->InitConfig(Name(), tip, "?");
    GridIndiciClient->InitConfig(Name(), tip, "?");
    // Blind masks the purchase price on screen, and bPretAchizClick refuses to compute a price
    // under the same flag.
    if (Blind)
        edPretAchiz->SetPasswordChar(u'*');
    // the accompanying document: only in a month not closed yet, for a user who may edit
    const TAnLuna al = fg_AnLuna_Lucru();
    // Year and month become one running number so that they compare correctly across a year's end:
    // December 2023 gives 24288 and January 2024 gives 24289. Comparing the month alone would put
    // January before December.
    const int64_t lucru = int64_t(al.An) * 12 + al.Luna;
    int an = 0, luna = 0, zi = 0;
    DecodeDate(Date(), an, luna, zi);
    // The working month must not be earlier than the calendar month. The right to edit is read
    // from the toolbar's Edit button, so this line depends on the toolbar having set that button
    // already.
    BGenDoc->SetEnabled(lucru >= int64_t(an) * 12 + luna && QlvDBDefNavigatorToolbar1->BtnEdit() &&
                        QlvDBDefNavigatorToolbar1->BtnEdit()->Enabled());
    if (DM)
    {
        DSExtMaster->SetDataSet(DM->BCAREXT);
        DM->BCARTable->SetTblExtensie(DM->BCAREXT);
    }
    // The window may open on a record that is already current, so the refresh is called by hand.
    // It returns at once if the table is closed.
    BaseDSRecordChanged();
}

// Half of the width left over goes to each side: 1000 for PTop and 600 for PCenter put it at 200.
// With PTop at 500 the result is -50, so the panel is cut equally at both edges.
void TFrmBCAR::QlvDBEditFormResize()
{
    PCenter->SetLeft((PTop->Width() - PCenter->Width()) / 2);
    GridIndici->ExpandToGridWidth();
    GridIndiciClient->ExpandToGridWidth();
}

// A false result means the user has not confirmed the extension data. The question is asked when
// the reminder flag is on, the ticket table is open and the extension structure is defined;
// otherwise closing goes straight on to restoring the subunit.
bool TFrmBCAR::QlvDBEditFormClose()
{
    if (DM && DM->AtentieExtBCAR && BCARTable && BCARTable->Active())
    {
        // The object is built just to learn whether an extension structure exists. Its flag is
        // copied out before the delete, because the question below is asked after the object is
        // gone.
        auto *o = new TCFGObj("BCAREXT", BCARTable,
                              "SELECT * FROM <OWNER>.BCAREXT WHERE CODBCAR = " +
                                  BCARTable->FieldByName("CodBCAR")->AsString());
        const bool definit = o->FInitializat;
        delete o;
        // Any answer other than Yes, including dismissing the dialog, counts as a refusal.
        if (definit && MultiLangMsgDlg("Ai completat datele pe ''Informatii suplimentare BCAR''?", "Atentie",
                                       mtWarning, taCenter, {mbYes, mbNo}, mbYes, 0) != mrYes)
            return false;
    }
    SetSubunitDocOnServer(OldSubunit);
    return true;
}

// ---- the current ticket

void TFrmBCAR::ToggleProd(int32_t Tip)
{
    // The kind decides which counterpart can be chosen: partner and location for 0 and 2,
    // producing warehouse for 1, 5 and 6, subunit for 3 and 4. Any other kind hides them all.
    // QlvDBDefNavigatorToolbar1BSaveClick groups the kinds the same way, so a new kind has to be
    // added in both places.
    BPart->SetVisible(Tip == 0 || Tip == 2);
    BSediu->SetVisible(Tip == 0 || Tip == 2);
    BGestProd->SetVisible(Tip == 1 || Tip == 5 || Tip == 6);
    BSubunit->SetVisible(Tip == 3 || Tip == 4);
    bPA->SetVisible(Tip == 0);
    // the kind's button shows the ticket's kind also when the group missed the value
    const int buton = Tip >= 0 && Tip <= 6 ? Tip : -1;
    // A kind outside 0 to 6 becomes -1, which leaves no button selected. The index is written only
    // when it differs, so a group that is already right is not disturbed.
    if (rgTip->ItemIndex() != buton)
        rgTip->SetItemIndex(buton);
}

// Rebuilds everything on the window that depends on the current ticket. The order matters: the
// scale mode and the gross lock are set before ButoaneCantar reads them, the indices are filled
// before the excess is calculated, and Preluat is known before the controls are enabled.
void TFrmBCAR::BaseDSRecordChanged()
{
    if (!BCARTable || !BCARTable->Active())
        return;
    auto I = [this](const char *c) { return BCARTable->FieldByName(c)->AsLargeInt(); };
    if (DM && DM->CarnetBCAR)
        DM->CarnetBCAR->RecordChange();
    ResetIndici();
    // Starts false for each record and turns true below when the ticket already has a weighing.
    // AlegeArticol then takes the article from the ticket instead of opening the picker.
    skipSelArt = false;
    // The hint holds the fixed part of the text. Building from it, and not from the caption, keeps
    // earlier document numbers from piling up.
    BGenDoc->SetCaption(BGenDoc->Hint() + "#" + BCARTable->FieldByName("Document")->AsString());
    // A tare above zero means the empty vehicle has been weighed. ButoaneCantar uses this to block
    // a new gross weighing when the constant FixareCantBruta is 1.
    lockCantBruta = BCARTable->FieldByName("Tara")->AsFloat() > 0;
    // A ticket without a code yet takes its scale mode from the constant CuCantar; a saved one
    // follows its own ModCantar, whatever the constant says now.
    SetCuCantar(I("CodBCAR") == 0 ? ConstantaCantar("CuCantar") == 1 : I("ModCantar") == 1);
    ButoaneCantar();
    PArticol->SetText(String());
    ELot->SetText(String());
    // The incoming weighing is preferred and the outgoing one is used when there is no incoming
    // code. Codes 12 and 57 show weighing 12; codes 0 and 57 show weighing 57.
    if (I("CodCantarIn") > 0 || I("CodCantarOut") > 0)
    {
        skipSelArt = true;
        SetStrings(I("CodCantarIn") <= 0, I("CodCantarIn") > 0 ? I("CodCantarIn") : I("CodCantarOut"));
    }
    if (I("CodPartener") > 0)
    {
        SetPartenerCurent_Locatii(I("CodPartener"));
        // An open set still holds the rows of the earlier partner, so it is closed and opened
        // again. A closed one is left closed here, while BPartComeback opens it in either case.
        if (TDataSet *l = LocatiiPartener(); l && l->Active())
        {
            l->Close();
            l->Open();
        }
    }
    UmpleIndiciStas();
    UmpleIndiciAnaliza();
    CalculeazaIndiciDepasire();
    CalculeazaIndiciDepasireClient();
    ToggleProd(int32_t(I("TipBCAR")));
    if (DM)
        DM->SetZecimale(BCARTable);
    Preluat = false;
    // The server is asked only in dsEdit. In the other states Preluat stays false and does not
    // hold back the controls below.
    if (BCARTable->State() == dsEdit)
        try
        {
            Preluat = qlvtools::AsInt0(qlvtools::CallFunc("PKG_BCAR.BCAR_PRELUAT", {I("CodBCAR")})) > 0;
        }
        catch (const Exception &)
        {
            // the ticket counts as not taken over
            qlvdata::TraceIgnoredError("BCAR_PRELUAT");
        }
    if (DM)
        DM->Preluat = Preluat;
    for (TControl *c : std::initializer_list<TControl *>{PStare, BPart, BGestProd, BSubunit, BSediu, PCenter, BPrel,
                                                          PMid, BDelContract, PUtil, rgTip})
        c->SetEnabled(!Preluat);
    BExtBCAR->SetEnabled(!Preluat && BCARTable->State() == dsBrowse);
    PartenerDestinatar();
    const int64_t tip = I("TipBCAR");
    // The contract button starts disabled. It opens for kinds 0, 2 and 6 on a ticket not taken
    // over; failing that, it opens when both contract constants are 2, a case that looks at
    // neither the kind nor Preluat.
    bContract->SetEnabled(false);
    if (!Preluat && (tip == 0 || tip == 2 || tip == 6))
        bContract->SetEnabled(true);
    else if (ConstantaCantar("BCARPUContrIntr") == 2 && ConstantaCantar("BCARPUContrIes") == 2)
        bContract->SetEnabled(true);
}

// Sets what may be changed on the client's side of the ticket. Weights and indices there can be
// typed only in dsEdit and for kinds other than 4; kind 4 is read-only and gets the BPrelBCA
// button instead, when InfoClient is 1.
void TFrmBCAR::PartenerDestinatar()
{
    BPrelBCA->SetEnabled(false);
    bool clientRO = BCARTable->State() != dsEdit;
    if (BCARTable->FieldByName("TipBCAR")->AsInteger() == 4)
    {
        BPrelBCA->SetEnabled(BCARTable->FieldByName("InfoClient")->AsInteger() == 1);
        clientRO = true;
    }
    edNetKgClient->SetReadOnly(clientRO);
    edUtilKgClient->SetReadOnly(clientRO);
    GridIndiciClient->SetReadOnly(clientRO);
    // This runs after the grid itself has been opened or locked, because the TIPI column has to
    // stay read-only even in an editable grid. The name is compared in upper case so that the
    // spelling used in the column does not matter.
    for (int i = 0; i < GridIndiciClient->Columns()->Count(); ++i)
        if (UpperCase(GridIndiciClient->Columns()->Items(i)->FieldName()) == "TIPI")
            GridIndiciClient->Columns()->Items(i)->SetReadOnly(true);
}

// The menu item that releases blocked records is shut while a record is being edited, added or
// searched for. A missing table counts as inactive, which leaves the item enabled.
void TFrmBCAR::BaseDSStateChange()
{
    const TDataSetState s = BCARTable ? BCARTable->State() : dsInactive;
    Elibereazainregistrariblocate1->SetEnabled(s != dsEdit && s != dsInsert && s != dsSetKey);
}

// ---- save and add

void TFrmBCAR::QlvDBDefNavigatorToolbar1BSaveClick()
{
    TransferaIndici();
    if (!BCARTable)
        return;
    // the checks ask and warn; the module's validation decides the save
    TField *p = BCARTable->FieldByName("CodPartener");
    // CodPartener holds the counterpart of every kind: a partner for 0 and 2, a producing
    // warehouse for 1, 5 and 6, a subunit for 3 and 4. Its value therefore means nothing without
    // TipBCAR, and each branch has its own message and button. The results of the tests are not
    // used here.
    switch (BCARTable->FieldByName("TipBCAR")->AsInteger())
    {
    case 0:
    case 2:
        TestAsInteger(p, 0, "Selecteaza partenerul!", BPart);
        break;
    case 1:
    case 5:
    case 6:
        TestAsInteger(p, 0, "Selecteaza gestiunea producatoare!", BGestProd);
        break;
    case 3:
    case 4:
        TestAsInteger(p, 0, "Selecteaza subunitatea", BSubunit);
        break;
    default:
        break;
    }
}

void TFrmBCAR::QlvDBDefNavigatorToolbar1BAddClick()
{
    TransferaIndici();
    // Adding a ticket sets or clears the reminder according to the constant. This flag is what
    // makes QlvDBEditFormClose ask about the extension data.
    if (DM)
        DM->AtentieExtBCAR = ConstantaCantar("AtentieExtBCAR") == 1;
}

// ---- partner, location, delegate, vehicle

void TFrmBCAR::BPartComeback()
{
    if (!BCARTable || !BCARTable->Active())
        return;
    // The current partner has to be set before the reopening, because the locations shown are
    // those of that partner.
    SetPartenerCurent_Locatii(BCARTable->FieldByName("CodPartener")->AsLargeInt());
    if (TDataSet *l = LocatiiPartener())
    {
        l->Close();
        l->Open();
    }
}

bool TFrmBCAR::BSediuClick()
{
    // Locations belong to a partner, so the click is refused until one is chosen; a missing table
    // also refuses it.
    return BCARTable && TestAsInteger(BCARTable->FieldByName("CodPartener"), 0, "Selecteaza partenerul!", BPart);
}

void TFrmBCAR::BSediuChange()
{
    if (!BCARTable)
        return;
    const int64_t sediu = BCARTable->FieldByName("CodSediu")->AsLargeInt();
    // The delegate is dropped only when the location really changes during editing. Going from 5
    // to 8 in edit sets CodDelegat to 0, while the same step caused by moving between records
    // leaves it alone. oldSediu is updated in both cases, so the next comparison starts from the
    // location now shown.
    if (sediu != oldSediu && InEditare())
        BCARTable->FieldByName("CodDelegat")->SetAsLargeInt(0);
    oldSediu = sediu;
}

// Passes the ticket's partner and location to the delegates module. It does not set CodPart, which
// decides whose delegates are listed, so the caller must do that before opening the view.
void TFrmBCAR::ConfigureazaDelegati()
{
    DCDelegati->EnsureConnected();
    DelegatiDB->CodPartLnk = BCARTable->FieldByName("CodPartener")->AsLargeInt();
    DelegatiDB->NeedFilterView = ConstantaCantar("DelegatiDedicati") != 0;
    DelegatiDB->CodSediu = BCARTable->FieldByName("CodSediu")->AsLargeInt();
}

// Lets the user say whose delegates to list. Answer 0 sets CodPart to 0, and answer 1 uses the
// ticket's partner, with an error if there is none. That error and any other answer give false,
// and BDelegatAutoClick then stops without opening the list.
bool TFrmBCAR::CereTipulDelegatului(TControl *Ancora)
{
    const int r = AlegeTipDelegat(Ancora);
    ConfigureazaDelegati();
    if (r == 0)
    {
        DelegatiDB->CodPart = 0;
        return true;
    }
    if (r == 1)
    {
        const int64_t part = BCARTable->FieldByName("CodPartener")->AsLargeInt();
        if (part != 0)
        {
            DelegatiDB->CodPart = part;
            return true;
        }
        Eroare("Selecteaza mai intai clientul !");
    }
    return false;
}

void TFrmBCAR::BDelegatAutoClick(TObject *Sender)
{
    if (!BCARTable || !BCARTable->Active())
        return;
    auto *ancora = dynamic_cast<TControl *>(Sender);
    auto *master = dynamic_cast<TQlvDBMasterTable *>(BCARTable);
    // A table that is not a TQlvDBMasterTable counts as browsing. The user then gets a timed
    // message about the Edit button, shown at the control that was clicked, and the method ends.
    const TQlvDBNetState net = master ? master->NetState() : dsNetBrowse;
    if (net == dsNetBrowse)
    {
        if (ancora)
        {
            const TPoint p = ancora->ClientToScreen(TPoint(0, 0));
            ShowTimeMessage(1, QlvDBDefNavigatorToolbar1->BtnEdit(), p.X, p.Y, 140, 70, faceStopMark);
        }
        return;
    }
    ConfigureazaDelegati();
    const int64_t delegat = BCARTable->FieldByName("CodDelegat")->AsLargeInt(),
                  part = BCARTable->FieldByName("CodPartener")->AsLargeInt();
    const int32_t tip = BCARTable->FieldByName("TipBCAR")->AsInteger();
    bool valid = true;
    // For partner kinds a delegate already on the ticket decides the list, so that the search can
    // start on that delegate: CodPart is 0 if EsteDelegatulMEU accepts it, otherwise the ticket's
    // partner.
    if (tip == 0 || tip == 2)
    {
        if (delegat != 0)
            DelegatiDB->CodPart = EsteDelegatulMEU(delegat) ? 0 : part;
        else
        {
            // With CereTipDelegat at 1 the type comes from a constant, otherwise from the ticket's
            // location. Type 1 sets CodPart to 0, type 2 uses the partner, and type 3 asks the
            // user.
            TipDelegat = ConstantaCantar("CereTipDelegat") == 1 ? int32_t(ConstantaCantar("TipDelegat"))
                                                         : GetTipDelegat(BCARTable->FieldByName("CodSediu")->AsLargeInt());
            if (TipDelegat == 1)
                DelegatiDB->CodPart = 0;
            else if (TipDelegat == 2)
                DelegatiDB->CodPart = part;
            else if (TipDelegat == 3)
                valid = CereTipulDelegatului(ancora);
        }
    }
    else
        DelegatiDB->CodPart = 0;
    if (!valid)
        return;
    TQlvDBDataViewProps *p = DCDelegati->Props();
    if (!p)
        return;
    // The view is reopened because the module's filter values were changed above; rows already
    // loaded would still follow the old ones.
    p->View()->Close();
    p->View()->Open();
    QChar k(13);
    if (p->ShowSearch(k, BDelegatAuto, -1, delegat, -1) != mrOk)
        return;
    // The first test ruled out browsing only, so other states can get this far. Just insert and
    // edit may write the chosen delegate to the ticket.
    if (master && master->NetState() != dsNetInsert && master->NetState() != dsNetEdit)
        return;
    TDataSet *v = p->View();
    TField *activ = v->FindField("Activ");
    // A view without an Activ field accepts every delegate; with the field, only the value 1
    // passes.
    if (activ && activ->AsInteger() != 1)
    {
        MultiLangMsgDlg("Acest delegat nu este activ !!", String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    TryToEdit(BCARTable);
    // The code is taken by position, so the delegate's code must remain the first column of this
    // view.
    BCARTable->FieldByName("CodDelegat")->SetAsLargeInt(v->Fields(0)->AsLargeInt());
    // Each pair names the view's field first and the ticket's field second. A field missing from
    // the view is skipped and leaves the ticket's value as it was, but the ticket's field has to
    // exist. Codes are copied here as integers, texts in the next loop.
    for (const auto &[din, in] : {std::pair<const char *, const char *>{"CodPers", "CodPers"},
                                  {"MijlTransp", "MijlTransp"},
                                  {"CodAuto", "CodAuto"}})
        if (TField *f = v->FindField(din))
            BCARTable->FieldByName(in)->SetAsLargeInt(f->AsLargeInt());
    for (const auto &[din, in] : {std::pair<const char *, const char *>{"Delegat", "NumeDelegat"},
                                  {"NrTransp", "NrTransp"}})
        if (TField *f = v->FindField(din))
            BCARTable->FieldByName(in)->SetAsString(f->AsString());
}

// The choice of a vehicle goes on only with a delegate that EsteDelegatulMEU accepts, the same
// test that gives CodPart 0 in BDelegatAutoClick.
bool TFrmBCAR::BAutoExpedClick()
{
    if (!BCARTable || !BCARTable->Active())
        return false;
    const int64_t delegat = BCARTable->FieldByName("CodDelegat")->AsLargeInt();
    return delegat != 0 && EsteDelegatulMEU(delegat);
}

void TFrmBCAR::OnChooseAuto(TDataSet *Auto)
{
    TField *nr = Auto ? Auto->FindField("NRINREG") : nullptr;
    if (nr && InEditare())
        BCARTable->FieldByName("NrTransp")->SetAsString(nr->AsString());
}

// ---- default warehouse and location

void TFrmBCAR::AfterChooseGest()
{
    // The location belongs to the warehouse chosen before, so it is cleared first; otherwise the
    // refresh below would look for the old location in the new warehouse. This also applies while
    // a search key is being entered.
    if (InEditareSauCheie())
        BCARTable->FieldByName("CodLocatImpl")->SetAsLargeInt(0);
    OnBeforeShowLocatiiGest();
}

void TFrmBCAR::OnBeforeShowLocatiiGest()
{
    if (!BCARTable || !BCARTable->Active())
        return;
    // Read before the list is reopened, then used to put the cursor back on the ticket's location.
    // The result of Locate is not checked, so a location not in the list raises no message.
    const int64_t loc = BCARTable->FieldByName("CodLocatImpl")->AsLargeInt();
    SetGestCurentaLocatii(BCARTable->FieldByName("CodGestImpl")->AsLargeInt(), loc);
    DCLocatImpl->EnsureConnected();
    if (TDataSet *v = DCLocatImpl->DataSet())
    {
        v->Close();
        v->Open();
        v->Locate("CodLocatie", Variant(loc), {});
    }
}

// ---- the article

void TFrmBCAR::PArticolDblClick()
{
    // The article is compared before and after the picker, so a cancelled choice or the same
    // article does not enable BPrel. A weighing module that does not exist yet counts as article
    // 0.
    const int64_t inainte = DBCantar ? DBCantar->CodObiect : 0;
    SelArt->Execute(QChar(13), PArticol, ConstantaCantar("ArtPeClase") == 1, false,
                    [this](TDataSet *d) { OnSelectArt(d); });
    if (DBCantar && DBCantar->CodObiect != inainte)
        BPrel->SetEnabled(true);
}

// ---- purchase and confirmed price

void TFrmBCAR::bPretAchizClick(TObject *Sender)
{
    // One handler serves both prices, and Sender decides which one is written. The checks run in
    // order: state and Blind, kind 0, 2 or 6, article, partner, document date, contract. The first
    // that fails ends the method with no price written.
    if (!InEditareSauCheie() || Blind || !BCARTable)
        return;
    const int32_t tip = BCARTable->FieldByName("TipBCAR")->AsInteger();
    if (tip != 0 && tip != 2 && tip != 6)
        return;
    if (BCARTable->FieldByName("CodObiect")->AsLargeInt() <= 0)
    {
        Eroare("Nu am informatii despre articolul cantarit!");
        return;
    }
    // The destructor runs on every way out from here on, including the refused checks and an
    // exception. The contract button thus ends up enabled unless the ticket was taken over,
    // replacing what BaseDSRecordChanged had set.
    struct TLaIesire
    {
        TFrmBCAR *f;
        ~TLaIesire() { f->bContract->SetEnabled(!f->Preluat); }
    } laIesire{this};
    if (BCARTable->FieldByName("CodContract1")->AsLargeInt() == 0)
        bContract->SetEnabled(true);
    // Kind 6 is left out because its CodPartener is a producing warehouse, not a partner.
    if ((tip == 0 || tip == 2) &&
        !TestAsInteger(BCARTable->FieldByName("CodPartener"), 0, "Selecteaza partenerul!", BPart))
        return;
    if (!TestAsDateTime(BCARTable->FieldByName("DataDoc"), 0, "Introdu data documentului!", nullptr))
        return;
    if (!TestAsInteger(BCARTable->FieldByName("CodContract1"), 0, "Selecteaza contractul", bContract))
        return;
    const bool confirmat = Sender && Sender == BPretDest;
    TMemTable *tabel = confirmat ? setIndiciClient.get() : setIndici.get();
    // Besides answering, this leaves the cursor on the first row with Idx 1, or at the end if
    // there is none. The price calculation below relies on that position.
    auto areAnaliza = [](TMemTable *t)
    {
        if (!t || !t->Active())
            return false;
        for (t->First(); !t->Eof(); t->Next())
            if (t->FieldByName("Idx")->AsInteger() == 1)
                return true;
        return false;
    };
    // Both sets must have an analysis row, even though the price uses just one of them. If either
    // lacks it, the price field keeps its value.
    if (areAnaliza(setIndici.get()) && areAnaliza(setIndiciClient.get()))
    {
        // positioned on the analysis row
        areAnaliza(tabel);
        const double pret = GetPretContr1(BCARTable->FieldByName("CodContract1")->AsLargeInt(),
                                          BCARTable->FieldByName("DataDoc")->AsDateTime(), tabel);
        BCARTable->FieldByName(confirmat ? "PretConfirmat" : "PretAchiz")->SetAsFloat(pret);
    }
    // The currency step depends on the contract alone, so it also runs when no price was
    // calculated.
    if (BCARTable->FieldByName("CodContract1")->AsLargeInt() > 0)
        MonedaDinContract();
}

// ---- the partner's pending invoices

bool TFrmBCAR::GetFacturiInAsteptare()
{
    // The table is created on first use and kept for later calls, so it must be closed before it
    // gets a new query text.
    if (!FacturiInAsteptare)
    {
        FacturiInAsteptare = std::make_unique<TQlvDBSQLTable>(nullptr);
        FacturiInAsteptare->SetConnection(Qlv32_MainSQLConnection);
    }
    FacturiInAsteptare->Close();
    const int64_t part = BCARTable->FieldByName("CodPartener")->AsLargeInt();
    const TAnLuna al = fg_AnLuna_Lucru();
    // Same running month number as at opening. For a working month of March 2024 the limit is
    // 24291: an invoice from December 2023 (24288) is listed, one from April 2024 (24292) is not.
    const String luna = IntToStr(int64_t(al.An) * 12 + al.Luna);
    // Lists invoice lines for the ticket's own partner and article, oldest first, from documents
    // marked operated and not cancelled. REST and RESTINITIAL start from the same amount, with a
    // missing one read as 0.
    FacturiInAsteptare->SetSQLText(
        "SELECT I.NRDOC, I.DATADOC AS DataDOC, I1.CODINTR1 AS CODLINIESTINSA, I1.PU AS PRET, I1.CODOBIECT, I1.CANT, "
        "COALESCE(I1.RESTASTEPTARE, 0) AS REST, COALESCE(I1.RESTASTEPTARE, 0) AS RESTINITIAL, I1.UMSEC, I1.CONTSERV, "
        "I1.DENUM, COALESCE(I1.PROCTVA, 0) AS PROCTVA, CASE WHEN I1.TIPLINIE = 'S' THEN 'S' ELSE '=' END AS TIPLINIE, "
        "0 AS TVAAVIZ, I1.CODTVA, I1.CODACCIZE, I1.CODTAXA1, I1.CODTAXA2, I1.GESTIMPLICITA, I1.ADDIM, 0 AS PROCDISC, "
        "I1.LOCATIEIMPLICITA AS CODLOCATIE, COALESCE(I1.PARITATE, 1) AS PARITATE, 0 AS AGENT, "
        "'... nedefinit ...' AS DENAGENT, O.DENUMIRE AS DENOBIECT, I1.ARETG, I.OBS AS OBSDOC, I1.OBS AS OBSARTICOL, "
        "O.DENUMIRE AS DENUMPRINCIPALA, I.CODINTR AS CODDOC, I1.INDEXLOCAL, 0 AS ROTVALUTA, ' ' AS CODEXTCLI, "
        "0 AS TIPTVA, O.CODEXTERN, I.NRDOC AS NRI, I.CODSUBUNIT, S.DEN_SUBUNIT, 0 AS MONEDA, 1 AS CURS "
        "FROM <OWNER>.INTRARI1 I1 INNER JOIN <OWNER>.INTRARI I ON I.CODINTR = I1.CODINTR "
        "INNER JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = I1.CODOBIECT "
        "LEFT OUTER JOIN <OWNER>.NSUBUNIT S ON S.CODSUBUNIT = I.CODSUBUNIT "
        "WHERE I.AN * 12 + I.LUNA <= " +
        luna +
        " AND I.TIPDOC = 9 AND COALESCE(I.TIPFACTURA, 0) = 9 AND I1.TIPLINIE NOT IN ('T', 'G', 'S', 'V') "
        "AND I.PARTENER = " +
        IntToStr(part) +
        " AND I.OPERAT = 1 AND I.ANULAT = 0 AND COALESCE(I1.CODINTR1STORNO, 0) = 0 AND I1.CODOBIECT = " +
        BCARTable->FieldByName("CodObiect")->AsString() + " ORDER BY I.DATADOC");
    FacturiInAsteptare->Open();
    if (FacturiInAsteptare->IsEmpty())
    {
        MultiLangMsgDlg("Nu exista facturi in asteptare de stins pentru acest partener", "Atentie", mtWarning,
                        taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    // On true the table is left open for the caller to read.
    return true;
}

// ---- extension data and utilities

void TFrmBCAR::BExtBCARClick()
{
    if (!BCARTable || !BCARTable->Active())
        return;
    const String titlu = "BCA " + BCARTable->FieldByName("PrefixDoc")->AsString() +
                         BCARTable->FieldByName("NrDoc")->AsString() + " din " +
                         BCARTable->FieldByName("DataDoc")->AsString();
    auto *o = new TCFGObj("BCAREXT", BCARTable,
                          "SELECT * FROM <OWNER>.BCAREXT WHERE CODBCAR = " + BCARTable->FieldByName("CodBCAR")->AsString());
    // Without a defined structure no editor will take the object, so it is deleted here. On the
    // normal path it is handed to the editor through AddObject and not deleted in this method.
    if (!o->FInitializat)
    {
        delete o;
        Eroare("Nu ai definit structura tabelelor configurabile pentru acest tip de document");
        return;
    }
    std::unique_ptr<TECfgEditor> e(new TECfgEditor(nullptr));
    // The global points to the editor only while it is shown. It is cleared before the unique_ptr
    // destroys the window, so nothing is left pointing at a dead object.
    ECfgEditor = e.get();
    e->PDoc->SetCaption(titlu);
    e->SetTag(TDBBCAR::TipDocBCAR);
    e->ForceEditMode = ConstantaCantar("ForceEditExtBCAR") == 1;
    e->AddObject(o);
    e->ShowModal();
    ECfgEditor = nullptr;
}

void TFrmBCAR::BUtilsClick()
{
    DoPopUpFromButton(BUtils, PopupUtils);
}

void TFrmBCAR::ConstantePMClick()
{
    DCConst->EnsureConnected();
    if (TQlvDBDataViewProps *p = DCConst->Props())
    {
        QChar k(13);
        p->ShowSearch(k, BUtils, -1, 0, -1);
    }
}

void TFrmBCAR::TabelePMClick()
{
    if (!DM)
        return;
    std::unique_ptr<TFormViewTables> v(new TFormViewTables(nullptr));
    v->InitTables(DM);
    v->ShowModal();
}

void TFrmBCAR::BDocCClick() { DoDocEmiseC(); }
