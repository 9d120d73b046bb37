// The transfer window's lines from devices and files: the scale mode and its two take-overs, the weighing of one
// line, the lines imported from exchange files, the scanned labels of internal orders.
#include "documents/transfers/TransferFrm.h"
#include "documents/transfers/NTransfDB.h"
#include "documents/transfers/NTransfDBTools.h"
#include "documents/transfers/TransferFrmTools.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/linesources/CScanAndAdd.h"
#include "retail/weighing/CantarFrm.h"
#include "retail/weighing/SelArtBCAR.h"
#include "retail/weighing/SelArtCantar.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsLivrare.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Messages.h"

using namespace transfdb;

namespace
{
// Lets the transfer window take its lines from a scale, from weighing tickets, from imported file
// rows and from scanned labels. The scale mode has no variable of its own: it is the lowered bevel
// of the CuCantar panel, set by InitCantar and BCuCantarClick and read back here. Invoice type 8
// opens the weighing take-over and type 11 the ticket take-over. Once a line carries a positive
// CodCantar, PreluateCantarBCAR reports it and the mode can no longer be switched. Lines from
// choosers and labels end in AfterArticolSelectat, while file rows pass through
// AfterLinieBCSImportata, which settles their deliveries.
bool ModCantar(TPanel *CuCantar) { return CuCantar->BevelOuter() == bvLowered; }
} // namespace

// Wires handlers to buttons that must already exist, since BCuCantar, bPrelCantar, bPrelBCAR and
// LArtDoc are dereferenced here. Only the popup menu and its item are created in this method.
void TFrmTransf::CreeazaComenzileCantar()
{
    BCuCantar->OnClick = [this](TObject *) { BCuCantarClick(); };
    bPrelCantar->OnClick = [this](TObject *) { bPrelCantarClick(); };
    bPrelBCAR->OnClick = [this](TObject *) { bPrelBCARClick(); };
    PopupLinii = new TPopupMenu(this);
    PopupLinii->SetName("PopupLinii");
    Scanareeticheteprovenitedincomenziinterne11 =
        intrarifrm::Meniu(this, PopupLinii, "Scanareeticheteprovenitedincomenziinterne11",
                          "Scanare etichete provenite din comenzi interne");
    Scanareeticheteprovenitedincomenziinterne11->OnClick = [this](TObject *)
    { Scanareeticheteprovenitedincomenziinterne11Click(); };
    LArtDoc->SetPopupMenu(PopupLinii);
}

// Tells whether the note already holds a line taken from the scale or a ticket, stopping at the
// first positive CodCantar. Zero or negative codes do not count, so lines typed by hand leave the
// mode free to change.
bool TFrmTransf::PreluateCantarBCAR()
{
    TMemTable *l = Toate(M()->Transf1);
    for (l->First(); !l->Eof(); l->Next())
        if (I(l, fTRANSF1_CodCantar) > 0)
            return true;
    return false;
}

// Brings the scale controls in line with the note just shown, and does nothing until its table is
// active. The mode is on when the CuCantar constant is set or the type is 8 or 11. The switch
// itself is enabled only while the header is editable and nothing has been taken over yet.
void TFrmTransf::InitCantar()
{
    TTransfDB *m = M();
    if (!m || !m->TransfTable->Active())
        return;
    const int64_t tf = I(m->TransfTable, fTRANSF_TipFactura);
    const bool activ = KcB("CuCantar") || tf == 8 || tf == 11;
    BCuCantar->SetEnabled(EditareAntet() && !PreluateCantarBCAR());
    // Both take-over buttons start hidden and disabled, so nothing is left over from the note
    // shown before. With type 11, for example, bPrelBCAR becomes visible again and bPrelCantar
    // stays hidden.
    for (TQlvGlassButton *b : {bPrelCantar, bPrelBCAR})
    {
        b->SetEnabled(false);
        b->SetVisible(false);
    }
    CuCantar->SetBevelOuter(activ ? bvLowered : bvRaised);
    TogglePrelSel(activ && BCuCantar->Enabled());
    bPrelCantar->SetVisible(activ && tf == 8);
    bPrelCantar->SetEnabled(BCuCantar->Enabled());
    bPrelBCAR->SetVisible(activ && tf == 11);
    bPrelBCAR->SetEnabled(BCuCantar->Enabled());
}

void TFrmTransf::TogglePrelSel(bool cVisible)
{
    rgPreluare->SetEnabled(cVisible);
}

// Flips the bevel that stands for the mode. The conditions that enable the button are tested again
// here, so a call from elsewhere cannot switch the mode after a take-over.
void TFrmTransf::BCuCantarClick()
{
    TDataSet *h = M()->TransfTable;
    if (!EditareAntet() || PreluateCantarBCAR())
        return;
    if (ModCantar(CuCantar))
    {
        CuCantar->SetBevelOuter(bvRaised);
        // Leaving the mode clears the type, because 8 or 11 would make InitCantar lower the panel
        // again the next time it runs.
        h->Fields(fTRANSF_TipFactura)->SetAsInteger(0);
    }
    else
        CuCantar->SetBevelOuter(bvLowered);
    const bool activ = ModCantar(CuCantar);
    TogglePrelSel(activ);
    DsTransf1RecordChanged();
    bPrelCantar->SetEnabled(activ);
    bPrelBCAR->SetEnabled(activ);
}

// Shows the take-over that matches the new invoice type and starts it at once. The type cannot be
// 8 and 11 together, so at most one button is visible and at most one click is sent.
void TFrmTransf::TipFacturaSchimbat()
{
    const int64_t tf = I(M()->TransfTable, fTRANSF_TipFactura);
    const bool p = PreluateCantarBCAR(), activ = ModCantar(CuCantar);
    bPrelCantar->SetVisible(activ && tf == 8);
    bPrelBCAR->SetVisible(activ && tf == 11);
    for (TQlvGlassButton *b : {bPrelBCAR, bPrelCantar})
    {
        // Lines already taken over block both buttons, and with them the automatic click below.
        b->SetEnabled(!p);
        if (b->Visible() && b->Enabled())
            PostMessage(b->Handle(), BM_CLICK, 0, 0);
    }
}

// Tells whether the current line's article can be weighed, keeping the coefficient on the line. A
// zero coefficient means it has not been found yet, so it is looked up and written, which puts the
// line in edit. Articles that cannot be weighed stay at zero and are looked up again on the next
// call.
bool TFrmTransf::Cantaribil()
{
    TDataSet *l = M()->Transf1;
    if (F(l, fTRANSF1_CoefUMCantar) == 0)
    {
        double c = 0;
        if (EsteObiectCantaribil(I(l, fTRANSF1_CodObiect), c))
        {
            InEditare(l);
            l->Fields(fTRANSF1_CoefUMCantar)->SetAsFloat(c);
        }
    }
    return F(l, fTRANSF1_CoefUMCantar) > 0;
}

// Cantaribil can put the line in edit, so an empty table and a line that already has a weighing
// code are ruled out before it is called.
bool TFrmTransf::PoateCantari()
{
    TDataSet *l = M()->Transf1;
    return !l->IsEmpty() && I(l, fTRANSF1_CodCantar) <= 0 && PCantar->Visible() && Cantaribil() &&
           ModCantar(CuCantar);
}

// Weighs the current line and replaces its quantity with the result; the old quantity is passed in
// along with the parity and the weighing coefficient, not added to.
void TFrmTransf::PreiaDeLaCantar(TDataSet *)
{
    TDataSet *l = M()->Transf1;
    InEditare(l);
    const double q = GetCantarFromDocument(nullptr, nullptr, M()->TipDocument(), I(l, fTRANSF1_CodTransf1),
                                           I(M()->TransfTable, fTRANSF_CodGestCmd), I(l, fTRANSF1_CodObiect),
                                           l->Fields(fTRANSF1_DenObiect)->AsString(), 0, F(l, fTRANSF1_Cant),
                                           F(l, fTRANSF1_Paritate), F(l, fTRANSF1_CoefUMCantar), LArtDoc, nullptr);
    // The weighing ran since the first call, so the edit state is ensured again before the
    // quantity is written.
    InEditare(l);
    l->Fields(fTRANSF1_Cant)->SetAsFloat(q);
    l->Post();
}

// ---- lines from weighings and from weighing-and-analysis tickets ----

void TFrmTransf::bPrelCantarClick()
{
    if (AccesDenied("BCAR") || !PCantar->Visible() || !ModCantar(CuCantar))
        return;
    // The chooser's outcome is read from the lines, not from a return value: one line with a
    // weighing code is enough to lock the mode switch.
    SelecteazaArtCantar();
    if (PreluateCantarBCAR())
        BCuCantar->SetEnabled(false);
}

// Opens the chooser of weighings for the note. A missing document date stops it first and points
// the user to the date field. The chooser writes straight into Transf1 and calls back here to
// delete a line, complete an article or bring in series per lot.
void TFrmTransf::SelecteazaArtCantar()
{
    TTransfDB *m = M();
    if (!TestAsDateTime(m->TransfTable->Fields(fTRANSF_DataDoc), 0, "Introdu data document !!", EdDataDoc))
        return;
    ExecStoredProc("PKG_CANTAR.ELIBEREAZA_ALL_USER_RECORDS");
    TPornit import(flgFromImport);
    auto loturi = TESelArtCantar::CreeazaLoturi();
    TESelArtCantar sel(LkGestCmd->Text(), m->TransfTable, m->Transf1, loturi.get(), 0, nullptr);
    sel.DoDeleteDocRecord = [this](TObject *) { DeleteLArtDoc(); };
    sel.AfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    sel.SetSeriePeLot = [this](TDataSet *d) { ImportaSeriePeLot(d); };
    sel.DoSelectArtCantar();
}

void TFrmTransf::bPrelBCARClick()
{
    if (AccesDenied("BCAR") || !PCantar->Visible() || !ModCantar(CuCantar))
        return;
    SelecteazaArtBCAR(false);
    if (PreluateCantarBCAR())
    {
        BCuCantar->SetEnabled(false);
        bPrelBCAR->SetEnabled(false);
        TogglePrelSel(false);
    }
}

// Opens the chooser of tickets, which needs both the document date and the destination unit. The
// result is false only when one of these is missing; a take-over that fails midway still gives
// true, so bPrelBCARClick looks at the lines instead.
bool TFrmTransf::SelecteazaArtBCAR(bool Editare)
{
    TDataSet *h = M()->TransfTable;
    if (!TestAsDateTime(h->Fields(fTRANSF_DataDoc), 0, "Introdu data document !!", EdDataDoc))
        return false;
    if (!TestAsInteger(h->Fields(fTRANSF_CodGestCmd), 0, " Selecteaza gestiunea destinatie", LkGestCmd))
        return false;
    TPornit import(flgFromImport);
    try
    {
        TTransfDB *m = M();
        auto info = TESelArtBCAR::CreeazaInfoAditionale();
        TESelArtBCAR sel(LkGestCmd->Text(), h, m->Transf1, info.get());
        sel.flgEditare = Editare;
        // When editing, the chooser is narrowed to the article of the current line.
        if (Editare)
            sel.FilterBCAR(m->Transf1->Fields(fTRANSF1_CodObiect)->AsLargeInt());
        sel.FDoDeleteDocRecord = [this](TObject *) { DeleteLArtDoc(); };
        sel.FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
        sel.FSetInfoAditionale = [this](TDataSet *d) { ImportaInfoAditionale(d); };
        sel.DoSelectArtBCAR();
        InEditare(h);
        // The note's remarks are replaced by the text the chooser gathered. An exception before
        // this point leaves them as they were.
        h->Fields(fTRANSF_Obs)->SetAsString(sel.DocObs);
    }
    catch (const Exception &e)
    {
        // the lines already taken stay; the take-over ends quietly
        qlvdata::TraceIgnoredError("SelecteazaArtBCAR: " + e.Message());
    }
    return true;
}

// ---- lines imported from exchange files ----

void TFrmTransf::AfterLinieBCSImportata(const std::vector<String> &Date)
{
    TTransfDB *m = M();
    TDataSet *l = m->Transf1;
    if (KConst && KConst->SetRecordNartObj(I(l, fTRANSF1_CodObiect)))
    {
        TDataSet *o = KConst->GetNArtObj();
        InEditare(l);
        l->Fields(fTRANSF1_CodExtern)->SetValue(o->FieldByName("CodExtern")->Value());
        l->Fields(fTRANSF1_CodIntern)->SetValue(o->FieldByName("CodIntern")->Value());
        l->Post();
    }
    if (Date.size() > 19 && !Date[19].isEmpty())
        ModiGestLivrare(Date[19]);
    if (Date.size() > 6 && !Date[6].isEmpty())
        CheckLivrBCSDeLaSerii(Date);
}

// Moves the unresolved deliveries of the current line to the unit with this symbol. An unknown
// symbol changes nothing.
void TFrmTransf::ModiGestLivrare(const String &Simbol)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT CODGEST, DEN_GEST FROM <OWNER>.NGEST WHERE SIMBOL = :SIMBOL");
    q.ParamByName("SIMBOL").SetAsString(Simbol);
    q.Open();
    if (q.IsEmpty())
        return;
    const int64_t gest = q.Fields(0)->AsLargeInt();
    const String denGest = q.Fields(1)->AsString();
    TTransfDB *m = M();
    TDataSet *t = m->LivrTot;
    // The filter rests on the line code and StocRezolvat. The loop writes neither, so posting a
    // row does not drop it from the walk.
    TFiltru f(t, "CodIesInt1 = " + IntToStr(I(m->Transf1, fTRANSF1_CodTransf1)) + " AND STOCREZOLVAT = 0");
    for (t->First(); !t->Eof(); t->Next())
    {
        const String denIoArt = GetDenumire(I(t, fLIVRTOT_CodIoArt), "CODIOART", "DEN_IOART", "IOART");
        InEditare(t);
        t->Fields(fLIVRTOT_Gest)->SetAsLargeInt(gest);
        t->Fields(fLIVRTOT_DenGestIoArt)->SetAsString(denGest + "\r" + denIoArt);
        t->Post();
    }
}

// Offers stock of the scanned series for each open delivery of the current line. Date must have at
// least seven columns, which the caller checks; column 24 is optional and an empty text stands in
// for it.
void TFrmTransf::CheckLivrBCSDeLaSerii(const std::vector<String> &Date)
{
    if (!Livrari)
        return;
    TTransfDB *m = M();
    TDataSet *t = m->LivrTot;
    TFiltru f(t, "CODIESINT1 = " + IntToStr(I(m->Transf1, fTRANSF1_CodTransf1)));
    for (t->First(); !t->Eof(); t->Next())
    {
        if (I(t, fLIVRTOT_StocRezolvat) != 0 || I(t, fLIVRTOT_MG) == 5 || F(t, fLIVRTOT_Cant) == 0)
            continue;
        SetCodIntrExclus(0);
        Livrari->DoarSeria = Date[6];
        Livrari->DoarTG = Date.size() > 24 ? Date[24] : String();
        Livrari->Nemodal = true;
        Livrari->PretReferinta = 0;
        // The destructor clears the series restrictions and the non-modal flag when the iteration
        // ends, even by an exception, so a later manual choice from stock is not limited to this
        // series.
        struct Modal
        {
            TLivrare *L;
            ~Modal()
            {
                L->DoarSeria = String();
                L->DoarTG = String();
                L->Nemodal = false;
            }
        } modal{Livrari};
        Livrari->Selecteaza_din_Stoc(MainSource(), I(m->TransfTable, fTRANSF_Subunitatea));
    }
}

// ---- labels of internal orders ----

void TFrmTransf::Scanareeticheteprovenitedincomenziinterne11Click()
{
    DoScanAndAdd("Etichete provenite din comenzi interne", [this](TObject *s) { OnScanCodProdMat(s); });
}

void TFrmTransf::OnScanCodProdMat(TObject *Sender)
{
    auto *f = dynamic_cast<TEScanAndAdd *>(Sender);
    if (f && f->ECodBare)
        PreiaEticheta(f->ECodBare->Text());
}

// Adds one piece to the line of the internal order named by a label. The code before the first
// underscore counts, or the whole text if there is none: "123_45" gives material 123. Text that is
// not a number, or a material without an order line, is ignored without a message.
void TFrmTransf::PreiaEticheta(const String &Cod)
{
    const int p = Pos("_", Cod);
    const String prima = p > 0 ? Copy(Cod, 1, p - 1) : Cod;
    int64_t mat = 0;
    if (!TryStrToInt64(Trim(prima), mat))
        return;
    TQlvSQLConnection *c = NVLConnection(nullptr);
    const int64_t linie = GetValInt(mat, "CODCMDPRODMAT", "CODCOMANDA1", "CMDPRODMAT", c);
    if (linie == 0)
        return;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    // The unit, order link and partner come through left joins, so an order line without a linked
    // customer order is still found, only with empty columns for it.
    q.SetSQLText("SELECT c1.CODOBIECT, o.DENOBIECT, c1.CANTACCEPTAT, c1.CODUM UMSEC, u.DEN_UM1 DENUM, c1.D1, c1.D2, "
                 "c1.D3, a.UM1, a.RELATIEUM1, cc.NRDOC, cc.DATADOC, p.DEN_PART FROM <OWNER>.COMANDA1 c1 "
                 "JOIN <OWNER>.NARTOBJ o ON o.CODOBIECT = c1.CODOBIECT LEFT JOIN <OWNER>.NART a ON a.CODARTICOL = "
                 "o.CODARTICOL LEFT JOIN <OWNER>.NUM1 u ON u.CODUM1 = c1.CODUM "
                 "LEFT JOIN <OWNER>.CMDLINK k ON k.CODCOMANDA1 = c1.CODCOMANDA1 LEFT JOIN <OWNER>.COMANDA1 cl ON "
                 "cl.CODCOMANDA1 = k.CODLINIECOMANDA LEFT JOIN <OWNER>.COMANDA cc ON cc.CODCOMANDA = cl.CODCOMANDA "
                 "LEFT JOIN <OWNER>.NPART p ON p.CODPART = cc.PARTENER WHERE c1.CODCOMANDA1 = " + IntToStr(linie));
    q.Open();
    if (q.IsEmpty())
    {
        MultiLangMsgDlg("``Nu pot identifica linia de comanda cu acest cod", String(), mtError, taCenter, {mbOK}, mbOK,
                        0);
        return;
    }
    TDataSet *l = M()->Transf1;
    {
        // DoPreluareFromLinieDoc
        TPornit import(flgFromImport);
        // The order line is the key: scanning a second label of the same order finds the line
        // added by the first instead of making another.
        if (!l->Locate("CodComanda1", Variant(static_cast<long long>(linie)), {}))
        {
            l->Append();
            l->Fields(fTRANSF1_CodComanda1)->SetAsLargeInt(linie);
            l->Fields(fTRANSF1_Obs)->SetAsString("Cc" + q.FieldByName("NRDOC")->AsString() + "/" +
                                                 q.FieldByName("DATADOC")->AsString() + "-" +
                                                 q.FieldByName("DEN_PART")->AsString());
        }
        // An existing line has its article data refreshed too; only the remarks and order code are
        // set solely on a new one.
        InEditare(l);
        l->Fields(fTRANSF1_CodObiect)->SetValue(q.FieldByName("CODOBIECT")->Value());
        l->Fields(fTRANSF1_DenObiect)->SetValue(q.FieldByName("DENOBIECT")->Value());
        l->Fields(fTRANSF1_Paritate)->SetAsFloat(1);
        l->Fields(fTRANSF1_TipLinie)->SetAsString("=");
        l->Fields(fTRANSF1_UMSec)->SetValue(q.FieldByName("UMSEC")->Value());
        l->Fields(fTRANSF1_DenUM)->SetValue(q.FieldByName("DENUM")->Value());
        l->Fields(fTRANSF1_UM1)->SetValue(q.FieldByName("UM1")->Value());
        l->Fields(fTRANSF1_D1)->SetValue(q.FieldByName("D1")->Value());
        l->Fields(fTRANSF1_D2)->SetValue(q.FieldByName("D2")->Value());
        l->Fields(fTRANSF1_D3)->SetValue(q.FieldByName("D3")->Value());
        l->Fields(fTRANSF1_RelatieUM1)->SetValue(q.FieldByName("RELATIEUM1")->Value());
        if (KConst && KConst->SetInfoObiectLuna(I(l, fTRANSF1_CodObiect)))
        {
            TDataSet *o = KConst->GetNArtObjLuna();
            l->Fields(fTRANSF1_CodTVA)->SetValue(o->FieldByName("CodTVA")->Value());
            l->Fields(fTRANSF1_ProcTVA)->SetValue(o->FieldByName("Procent")->Value());
        }
        l->Post();
        AfterArticolSelectat(&q);
    }
    InEditare(l);
    // The count goes to CantUM1 when EticheteCantPeLinie is 2 and to Cant otherwise. Three scans
    // of one order's labels therefore raise the same field by three.
    const int poz = EticheteCantPeLinie == 2 ? fTRANSF1_CantUM1 : fTRANSF1_Cant;
    l->Fields(poz)->SetAsFloat(F(l, poz) + 1);
    l->Post();
}

// Adds the note's code and subunit to what the base form sets. Without an active table the base
// values remain.
void TFrmTransf::SetCommonInfo()
{
    TQlvDBEditForm::SetCommonInfo();
    TTransfDB *m = M();
    if (!m || !m->TransfTable->Active())
        return;
    Qlv_CodDoc = I(m->TransfTable, fTRANSF_CodTransf);
    Qlv_SubunitateDoc = I(m->TransfTable, fTRANSF_Subunitatea);
}
