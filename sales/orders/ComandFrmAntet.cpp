// The order window following the current order: the per-record memories reset on every record change, and the
// full refresh of everything that depends on the header (panels per kind, the partner's lookups, the number book,
// the currency, the production buttons, the term column) after the order became current.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/NComandDB.h"

#include "documents/CarneteDoc.h"
#include "documents/outputs/IesiriFrmUtil.h"
#include "documents/outputs/NIesiriDB.h"
#include "documents/transfers/NTransfDB.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "nomenclatures/PersContactFrm.h"
#include "session/ConstGlobals.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/SelectArtObj.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"

using iesirifrm::In;

namespace
{
// Closing and opening again makes the dataset fetch its rows afresh under the values set just
// before the call. A null connection, or one without a dataset, is passed over, so callers don't
// check for it.
void Redeschide(TQlvDBDataConnection *dc)
{
    TDataSet *d = dc ? dc->DataSet() : nullptr;
    if (!d)
        return;
    d->Close();
    d->Open();
}
} // namespace

// Clears what the previous record left in the window's own fields and lets the line and
// number-book helpers follow. Panels and lookups are left to AfterMasterTableRecordChanged.
void TFrmComenzi::BaseDSRecordChanged(TObject *)
{
    OldValAdaos = 0;
    OldValMin = 0;
    bToate->SetEnabled(AmAccesLaLunaBlocata);
    if (DocArtObj)
        DocArtObj->MasterRecordChange();
    // Unlike the two memories above, this one starts from the order's stored discount. Not every
    // header has the field, and without it the memory is 0.
    OldValDiscount = H("ValDiscount") ? H("ValDiscount")->AsFloat() : 0;
    if (Modul() && Modul()->CarnetComenzi() && Antet()->Active())
        Modul()->CarnetComenzi()->RecordChange();
}

// In each pair the partner is set before its dataset is reopened. The other way round, the lookup
// would still show the rows fetched for the previous partner.
void TFrmComenzi::ReimprospateazaParteneri(int64_t Part)
{
    SetPartenerCurent_Locatii(Part);
    Redeschide(DsLocatii);
    SetPartenerCurent_CF(Part);
    Redeschide(DSCodFiscal);
}

// The order kind from TipDoc() selects one branch for the panels and lookups; the numbered steps
// after it run for every kind. Later steps override earlier ones, so their order matters. Nothing
// happens until the header dataset is active.
void TFrmComenzi::AfterMasterTableRecordChanged()
{
    TComandDB *m = Modul();
    TDataSet *h = Antet();
    if (!m || !h || !h->Active())
        return;
    const int32_t t = TipDoc();
    const int64_t docSub = GetSubunitateDoc(-1, true);
    // 1
    PInCoT->SetVisible(In(t, {8, 18}));
    BList2D->SetVisible(false);
    AratMeniu({"Generare bon la casa de marcat"}, t == 18);
    AratMeniu({"Generare dispozitie de livrare pt rezervari"}, t == 18 && !m->DispozitieLivrare());
    // Only kind 8 can set this flag. The kind 8 branch below uses it to lock the partner, number
    // and currency controls.
    CmdDinNecesar = t == 8 && m->ComandaDinNecesar();
    PromotiiAplicate = false;
    DiscDupaPromo = Constanta("DiscDupaPromo") == 1;
    bRecept->SetVisible(t == 92);
    // 2
    auto urmeazaAntetul = [this, h](bool CuLocatie)
    {
        // Shared by kinds 18, 8 and 57: hands the header's partner and subunit to the price
        // object, and its partner and date to the article selector. Either object may be absent.
        if (PretObj)
        {
            PretObj->CodPart = HI("Partener");
            PretObj->CodSubunit = HI("Subunitatea");
        }
        if (DocArtObj && DocArtObj->FSelArt)
        {
            // The line object is told of the new record first, and the selector's fields are
            // filled afterwards, so the header's values are the last ones written.
            DocArtObj->MasterRecordChange();
            TSelectArtObj *s = DocArtObj->FSelArt;
            s->CodPart = int32_t(HI("Partener"));
            s->DataReferinta = h->FieldByName("DataDoc")->AsDateTime();
            s->ValidareBlocate = true;
            s->ValidareObiectGeneric = Constanta("ExclusFaraAtribute") == 3;
            // Only kind 18 passes true here. For kinds 8 and 57 the selector's location is left as
            // it was.
            if (CuLocatie)
                s->CodLocatie = HI("CodLocatie");
        }
    };
    // The key in the partner lookup wins over the header field; 0 there means nothing is chosen.
    // With a lookup key of 0 and Partener 512, part is 512.
    const int64_t part = BPart->KeyValue() ? BPart->KeyValue() : HI("Partener");
    if (In(t, {8, 18}))
    {
        if (H("ValoareAvans"))
            BFactAvans->SetCaption(FormatFloat("0.00", H("ValoareAvans")->AsFloat()));
        ReimprospateazaParteneri(part);
        if (BDiscPart->Visible())
            BDiscPart->SetCaption("%Disc: " + FormatFloat("0.##", H("DiscountPart") ? H("DiscountPart")->AsFloat() : 0));
        SetPartenerCurent(part, Qlv32_MainSQLConnection);
        // Variable 100 carries the partner, so it has to be set before DSPersC is reopened below.
        if (DBPersContact)
            DBPersContact->SetIntVar(100, part);
        Redeschide(DSPersC);
        urmeazaAntetul(t == 18);
        // The call works in both directions: an order with CmdDinNecesar set locks these controls,
        // and the next kind 8 order without it unlocks them again.
        if (t == 8)
            for (TControl *c :
                 {static_cast<TControl *>(PPart), static_cast<TControl *>(BSold), static_cast<TControl *>(BCodFiscal),
                  static_cast<TControl *>(BSediu), static_cast<TControl *>(BPart), static_cast<TControl *>(PanelNrDoc),
                  static_cast<TControl *>(PMoneda), static_cast<TControl *>(BMoneda),
                  static_cast<TControl *>(PButoane), static_cast<TControl *>(bStocMed),
                  static_cast<TControl *>(BDiscount)})
                c->SetEnabled(!CmdDinNecesar);
        // Each kind has its own approval switch. The print button is hidden only when Operat is 1,
        // the switch is on, Facturabil is still 0 and PrintNeaprobat is not 1.
        const bool aprobari = (t == 8 && AprobariCmdFurn) || (t == 18 && AprobariCmdCl);
        if (HI("Operat") == 1 && aprobari && HI("Facturabil") == 0 && Constanta("PrintNeaprobat") != 1)
            BPrint->SetVisible(false);
    }
    else if (t == 44)
    {
        if (HI("Operat") == 1 && AprobariCmdSub && HI("Facturabil") == 0 && Constanta("PrintNeaprobat") != 1)
            BPrint->SetVisible(false);
    }
    else if (t == 53)
    {
        BInstructiuni->SetVisible(true);
        if (DocArtObj && DocArtObj->FSelArt)
        {
            DocArtObj->FSelArt->ValidareBlocate = true;
            DocArtObj->FSelArt->ValidareObiectGeneric = Constanta("ExclusFaraAtribute") == 3;
        }
        // BList2D was hidden for every kind near the top, so this is the one place in the refresh
        // that can show it again.
        BList2D->SetVisible(Constanta("InterfataBCS") == 1);
    }
    else if (t == 57)
    {
        // All three source filters are cleared before the custody type sets its own one, so that a
        // filter from the previous order can't narrow this order's list.
        if (IesiriDB)
            IesiriDB->FiltruPart = IesiriDB->FiltruSub = 0;
        if (TransfDB)
            TransfDB->FiltruGest = 0;
        // The type decides which panel shows: 1 the partner, 2 PGest, 3 the subunit. With another
        // value, such as 0, all three are hidden.
        OldTipCust = int32_t(HI("TipCustodie"));
        PPart->SetVisible(OldTipCust == 1);
        PGest->SetVisible(OldTipCust == 2);
        PSubunit->SetVisible(OldTipCust == 3);
        urmeazaAntetul(false);
        if (OldTipCust == 2)
        {
            // Type 2 takes its sources from the transfers, the other types from DCIesiri. The
            // filter is set between connecting and reopening, so the reopened list already obeys
            // it.
            BSursa->SetLookupSource(DCTransf);
            DCTransf->EnsureConnected();
            if (TransfDB)
                TransfDB->FiltruGest = int32_t(BGestCmd->KeyValue() ? BGestCmd->KeyValue() : HI("CodGest"));
            Redeschide(DCTransf);
        }
        else
        {
            BSursa->SetLookupSource(DCIesiri);
            DCIesiri->EnsureConnected();
            if (OldTipCust == 1)
            {
                ReimprospateazaParteneri(part);
                if (IesiriDB)
                    IesiriDB->FiltruPart = part;
            }
            else if (OldTipCust == 3 && IesiriDB)
                IesiriDB->FiltruSub = BSubunit->KeyValue() ? BSubunit->KeyValue() : HI("SubunitSursa");
            Redeschide(DCIesiri);
        }
    }
    else if (t == 92)
    {
        // The type comes from the NParcCom dataset, not from the header. If that dataset is closed
        // or lacks the field, the type is 0 and the order is shown with the partner panel.
        TDataSet *v = m->NParcCom;
        TField *tip = v && v->Active() ? v->FindField("TipComSA") : nullptr;
        OldTipComSA = tip ? tip->AsInteger() : 0;
        PPart->SetVisible(OldTipComSA != 4);
        BProforma->SetVisible(OldTipComSA != 4);
        PGest->SetVisible(OldTipComSA == 4);
        if (PPart->Visible())
            ReimprospateazaParteneri(part);
        // The two menu entries exclude each other, because exactly one of PPart and PGest is
        // visible here. Both stay disabled while the order is being edited or the month is closed.
        const bool liber = !InEditare() && LunaDeschisa;
        if (TMenuItem *i = Meniu("Generare factura catre client"))
            i->SetEnabled(PPart->Visible() && liber);
        if (TMenuItem *i = Meniu("Generare transfer "))
            i->SetEnabled(PGest->Visible() && liber);
        if (PretObj)
        {
            PretObj->CodPart = HI("Partener");
            PretObj->CodSubunit = HI("Subunitatea");
        }
        if (H("ValoareAvans"))
            BFactAvans->SetCaption(FormatFloat("0.00", H("ValoareAvans")->AsFloat()));
    }
    // the advance label follows the order stood on
    PainBFactAvans(H("ValoareAvans") ? H("ValoareAvans")->AsFloat() : 0);
    // 3: the number book
    TQlvDBTable *tab = m->ComandTable;
    if (TCarnetDoc *c = m->CarnetComenzi())
        c->SubunitateDocument = int32_t(HI("Subunitatea"));
    const bool inEdit = tab->NetState() == dsNetInsert || tab->NetState() == dsNetEdit;
    if (inEdit && t == 8)
        RNrDoc->SetReadOnly(HI("DinCarnet") == 1 && !AccesGranted("MODIFNRCF"));
    // Runs before BCarnetDoc and RSerieDoc are set below, so that both already follow the
    // DinCarnet value written here.
    if (tab->NetState() == dsNetInsert)
    {
        // Kinds other than 53, 43, 44 and 60 have no constant here; k stays null and DinCarnet
        // keeps its value. For the others, any non-zero constant is stored as 1.
        const char *k = t == 53 ? "CarneteCmdInterna" : t == 43 ? "CarneteCmdGest" : In(t, {44, 60}) ? "CarneteCmdSubunit"
                                                                                                 : nullptr;
        if (k && H("DinCarnet"))
        {
            // A field can be written only in edit or insert state, so the header is put into edit
            // unless it is already in one of them.
            if (h->State() != dsEdit && h->State() != dsInsert)
                h->Edit();
            H("DinCarnet")->SetAsInteger(Constanta(k) != 0 ? 1 : 0);
        }
    }
    BCarnetDoc->SetVisible(Qlv_Testare || HI("DinCarnet") == 1);
    RSerieDoc->SetReadOnly(HI("DinCarnet") == 1);
    // 4: the currency
    if (PretObj)
        PretObj->Moneda = HI("Moneda");
    // Without a currency the rate can't be edited; choosing currency 0 makes BaseDSDataChange
    // write a rate of 1.
    RCurs->SetEnabled(HI("Moneda") != 0);
    // 5: production buttons
    const bool furnizoare = t == 44 && HI("SubunitSursa") == docSub;
    bShowRez->SetVisible(t == 18 || furnizoare);
    BProiect->SetVisible(In(t, {18, 44, 53}));
    BProiect->SetHint(t == 53 ? "Structura reteta" : "Proiect");
    BGant->SetVisible(In(t, {18, 53}) || furnizoare);
    BOper->SetVisible(t == 53);
    // 6: the accepted quantity's title control
    if (TQlvDBColumn *c = Col("CantAcceptat"))
        c->SetCanSelect(In(t, {8, 18, 43, 44, 60, 92}));
    // 7-8
    m->ValoareInitiala = m->GetValoareComanda();
    SetAccesNivelAprobare();
    GetCreditClient();
    // 9: also the hidden pro-forma, so that a cancelled edit's coefficients never reach the stored order
    ProformaPreiaComanda(Constanta("DiscProforma") != 2);
    // 10
    AratMeniu({"Preluare articole din colete interne"}, t == 18 && HI("DispLivrare") == 1);
    AratMeniu({"Import sistem de productie din aplicatii externe"}, t == 18);
    AratMeniu({"Export varianta .TXT(Comanda client)"}, In(t, {18, 53}));
    AratMeniu({"Export varianta .TXT(Comanda interna)"}, t == 53);
    // 11: the delivery term
    {
        // On a fully approved order the right AccesGrantedTermenA governs the term, otherwise
        // AccesGrantedTermen does. A current line with FaraNivelAprob 1 falls back to the second
        // right even if the order is approved. Closed lines or a missing field count as no
        // exemption.
        TDataSet *l = Linii();
        TField *fara = l && l->Active() ? l->FindField("FaraNivelAprob") : nullptr;
        const bool aprobat = AprobariCmdFurn && m->CompletAprobat() && !(fara && fara->AsInteger() == 1);
        ColoanaReadOnly("Termen", aprobat ? !AccesGrantedTermenA : !AccesGrantedTermen);
    }
    // 12-14
    bNMVS->SetVisible(t == 18 && HI("DispLivrare") == 1);
    if (t == 18)
        ZileLivrClient = int32_t(GetValInt(HI("Partener"), "CODPART", "ZILELIVRARE", "NPART"));
    // Cleared for every kind, then read in two steps from the inside out: the location gives its
    // CODTIPSEDIU in NAGENDA, and that type gives CONTRONLY in NTIPSEDII.
    SediuCuContract = 0;
    if (t == 18 && HI("CodLocatie") != 0)
        SediuCuContract = int32_t(GetValInt(GetValInt(HI("CodLocatie"), "CODAGENDA", "CODTIPSEDIU", "NAGENDA"),
                                            "CODTIPSEDIU", "CONTRONLY", "NTIPSEDII"));
    // 15-17
    CheckFaraAlegere();
    // Has to follow the steps above: it disables RCurs, which step 4 may have enabled, and makes
    // Termen writable whatever step 11 decided.
    if (m->ComPlanifVendrik)
        SetControlsVendrik();
    CheckObiecteEditabile();
}

void TFrmComenzi::SetControlsVendrik()
{
    for (TControl *c :
         {static_cast<TControl *>(PCenter), static_cast<TControl *>(PStare), static_cast<TControl *>(PPart),
          static_cast<TControl *>(PAltele), static_cast<TControl *>(PMoneda), static_cast<TControl *>(PAprobari),
          static_cast<TControl *>(BAnaliza), static_cast<TControl *>(Verif), static_cast<TControl *>(Facturabil),
          static_cast<TControl *>(CExportVUZ), static_cast<TControl *>(BBanca), static_cast<TControl *>(RCurs),
          static_cast<TControl *>(StareRestituire), static_cast<TControl *>(Baprobari),
          static_cast<TControl *>(cmbPrelucrareWMS), static_cast<TControl *>(bAddArt),
          static_cast<TControl *>(BDelArt), static_cast<TControl *>(bStocMed), static_cast<TControl *>(BBuget),
          static_cast<TControl *>(BPretIntrare)})
        c->SetEnabled(false);
    // The lambda calls itself for submenus, so it needs a named std::function captured by
    // reference; with auto it could not refer to itself in its own initializer.
    std::function<void(TMenuItem *)> toate = [&toate](TMenuItem *i)
    {
        for (int k = 0; k < i->Count(); ++k)
        {
            i->Items(k)->SetEnabled(false);
            toate(i->Items(k));
        }
    };
    toate(PopUpAdd->Items());
    // Enabled after the walk, which would otherwise disable it again.
    if (TMenuItem *i = Meniu("Actualizare date din oferte"))
        i->SetEnabled(true);
    TDBGridColumns *cols = LArtDoc->Columns();
    for (int i = 0; i < cols->Count(); ++i)
        cols->Items(i)->SetReadOnly(true);
    // These two exceptions must come after the loop that makes every column read-only.
    ColoanaReadOnly("Termen", false);
    ColoanaReadOnly("CantAcceptat", false);
}
