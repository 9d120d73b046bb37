// The input document window's commands on article lines: adding and deleting lines (with the tax lines generated
// for them), the cell buttons of the article grid, the partner account of a line, the fixed asset improved and the
// vehicle of a line, and the grid's small editing hooks.
#include "documents/inputs/IntrariFrm.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/NIntrariDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NMonedeDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "pricing/DiscUnit.h"
#include "production/reporting/FisaMasProd.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/QlvToolsStari.h"
#include "tools/Validatori.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Menus.h"

using namespace intrarifrm;

namespace
{
int64_t I(TDataSet *d, int c)
{
    return d->Fields(c)->AsLargeInt();
}
bool AreTaxe(TDataSet *l)
{
    // The codes are added up, so a single one is enough: 0, 0 and 5 give true.
    return I(l, fINTRARI1_CodTaxa1) + I(l, fINTRARI1_CodTaxa2) + I(l, fINTRARI1_CodAccize) > 0;
}
} // namespace

// ---- adding ----

void TFrmIntrari::bAddArtClick(TObject *)
{
    TIntrariDB *m = Modul();
    const int32_t t = TipDoc();
    // Either constant can demand a partner before articles are chosen. Type 9 is covered by
    // RefreshViewArt alone: with just DenLaClient_F set to 1, types up to 5 need the partner and
    // type 9 does not.
    const bool cerePartener =
        (Constanta("RefreshViewArt") == 1 && (t <= 5 || t == 9)) || (Constanta("DenLaClient_F") == 1 && t <= 5);
    if (cerePartener &&
        !TestAsInteger(m->IntrTable->Fields(fINTRARI_Partener), 0, "Nu ai selectat partenerul ...", BPart))
        return;
    // The article search opens at the grid or at the button, depending on the firm's alignment
    // setting.
    TControl *ancora = Constanta("CtrlAlign") == 2 ? static_cast<TControl *>(LArtDoc) : bAddArt;
    checkRequirementsForTaxConstraints();
    if (!DocArtObj)
        return;
    // Stand-in: fixed assets: the improvement path of MifixExtins needs the fixed-asset view's
    // document parameters; lines are added through the plain article choice
    DocArtObj->SelecteazaArticole(ancora, true);
}

// ---- deleting ----

void TFrmIntrari::DeleteLArtDoc(TDataSource *)
{
    TIntrariDB *m = Modul();
    TDataSet *l = m->Intrari1;
    // The module has the last word on whether the line may go; a refusal leaves the line and its
    // details as they are.
    if (!m->StergereValidaIntrari1(l, false))
        return;
    if (NIR_Negru && NIR_Rosu)
    {
        // The stock details sit on one of two sides chosen by the sign of the quantity: zero and
        // positive on NIR_Negru, negative on NIR_Rosu. They are cleared while the line still
        // exists, since its code and sign are needed for it.
        const int64_t linie = I(l, fINTRARI1_CodIntr1);
        if (l->Fields(fINTRARI1_Cant)->AsFloat() >= 0)
            NIR_Negru->CurataDetaliiKNIRLIVR(linie, false);
        else
            NIR_Rosu->CurataDetaliiKNIRLIVR(linie, false);
    }
    // Matches a line whose type occurs within "GTXAC", with an empty type excluded explicitly. Its
    // quantity becomes 0 before the deletion. This must follow the clearing of the details: a line
    // of -2 set to 0 earlier would be looked up on NIR_Negru.
    if (Pos(l->Fields(fINTRARI1_TipLinie)->AsString(), "GTXAC") > 0 && !l->Fields(fINTRARI1_TipLinie)->AsString().isEmpty())
    {
        Edit(l);
        l->Fields(fINTRARI1_Cant)->SetAsFloat(0);
        Post(l);
    }
    if (DocArtObj)
        DocArtObj->DeleteRecord(true);
    else
        l->Delete();
    // The total discount is computed after the line is gone, so that it no longer includes it.
    if (DiscObj)
        DiscObj->CalculDiscountTotal(false);
}

// Deletes the selected lines, or the current one when nothing is selected, then puts the scale
// mode and the generated tax lines in order.
void TFrmIntrari::BDelArtClick(TObject *)
{
    TIntrariDB *m = Modul();
    TDataSet *l = m->Intrari1;
    if (!l->Active() || l->IsEmpty() || !InEditare())
        return;
    Post(l);
    // Position, taxes and line count are noted beforehand, because the line can no longer be read
    // once deleted.
    const int64_t index = I(l, fINTRARI1_IndexLocal);
    const bool taxe = AreTaxe(l);
    const int inainte = l->RecordCount();
    auto curataTaxe = [&]
    {
        if (!taxe || l->RecordCount() >= inainte)
            return;
        while (!l->IsEmpty() && !l->Eof() && I(l, fINTRARI1_Taxa) == 1)
        {
            // After a deletion the loop tests the record that is now current, without stepping on;
            // Next is used just for a tax line that is kept.
            if (I(l, fINTRARI1_IndexLocal) > index)
            {
                if (DocArtObj)
                    DocArtObj->DeleteRecord(true);
                else
                    l->Delete();
            }
            else
                l->Next();
        }
    };
    try
    {
        // The selection is copied, so the walk does not depend on the grid's own list while lines
        // disappear. A code that can no longer be located is passed over.
        std::vector<int64_t> alese = LArtDoc->MultiSelectColl;
        if (alese.empty())
            DeleteLArtDoc(DsIntrari1);
        else
            for (int64_t cod : alese)
                if (l->Locate(l->Fields(fINTRARI1_CodIntr1)->FieldName(), Variant(cod), {}))
                    DeleteLArtDoc(DsIntrari1);
        LArtDoc->ClearSelection();
    }
    catch (...)
    {
        // Lines already deleted before the failure may have left tax lines behind, so these are
        // cleared before the exception goes on.
        curataTaxe();
        throw;
    }
    const int64_t tipFactura = m->IntrTable->Fields(fINTRARI_TipFactura)->AsLargeInt();
    // When the last line taken from the scale or a ticket is gone, the document loses its
    // take-over kind, and InitCantar unlocks the mode for a new choice.
    if ((tipFactura == 8 || tipFactura == 11) && !PreluateCantarBCAR())
    {
        Edit(m->IntrTable);
        m->IntrTable->Fields(fINTRARI_TipFactura)->SetAsInteger(0);
        InitCantar();
    }
    curataTaxe();
}

// ---- cell buttons ----

void TFrmIntrari::LArtDocEditButtonClick(TObject *)
{
    TField *f = LArtDoc->SelectedField();
    if (!f)
        return;
    // Searches open at the cell being edited, or at the grid when no cell editor exists.
    TControl *ancora = LArtDoc->InplaceEditor() ? static_cast<TControl *>(LArtDoc->InplaceEditor()) : LArtDoc;
    ComandaColoana(f->FieldName(), ancora);
}

bool TFrmIntrari::CereValoare(double &Valoare)
{
    // The limits apply to the typed value, not to the price derived from it. A false result means
    // that the caller keeps the old price.
    return InputFloatValue("Pret = Valoare / Cantitate:", "Valoare: ", Valoare, -999999999, 999999999);
}

// Carries out the button of one grid column, found by its name regardless of case. A column that
// is not listed does nothing. The branches check their own preconditions, so a caller needs just a
// current line and an anchor for the windows.
void TFrmIntrari::ComandaColoana(const String &Camp, TControl *Ancora)
{
    TIntrariDB *m = Modul();
    TDataSet *l = m->Intrari1, *h = m->IntrTable;
    const String c = UpperCase(Camp);
    const int32_t t = TipDoc();
    if (c == "CANT")
    {
        // The scale is asked for one line just when the panel shows, the line can be weighed, the
        // mode is on, the destination is known and the document takes scale weighings (8). With
        // tickets (11) the button stays idle.
        if (PCantar->Visible() && Cantaribil() && CuCantar->BevelOuter() == bvLowered && AreCodDestCantar() &&
            I(h, fINTRARI_TipFactura) == 8)
            PreiaDeLaCantar(l);
    }
    else if (c == "CUSTODIE")
    {
        Edit(l);
        // The flag is stored before the TVA is recomputed: CalculeazaTVA receives just the value
        // and the rate, so whatever else it reads from the line must already be in place.
        l->Fields(fINTRARI1_Custodie)->SetAsInteger(I(l, fINTRARI1_Custodie) == 0 ? 1 : 0);
        double tva = 0;
        CalculeazaTVA(l->Fields(fINTRARI1_Valoare)->AsFloat(), l->Fields(fINTRARI1_ProcTVA)->AsFloat(), tva);
        l->Fields(fINTRARI1_TVA)->SetAsFloat(tva);
        Post(l);
    }
    else if (c == "TVANEDED")
    {
        const int64_t regim = I(h, fINTRARI_TipTVA);
        int64_t v = 0;
        // Under regimes 1, 2 and 4 each press moves the value on: 0 becomes 1, 1 becomes 3, and 3
        // goes back to 0. Under another regime a press resets it to 0.
        if (regim == 1 || regim == 2 || regim == 4)
        {
            const int64_t acum = I(l, fINTRARI1_TVANeded);
            v = acum == 0 ? 1 : acum == 1 ? 3 : 0;
        }
        Edit(l);
        l->Fields(fINTRARI1_TVANeded)->SetAsLargeInt(v);
        // Whether GestAct may be edited is judged again after the new value is on the line, and
        // just while its grid is showing.
        if (LPUAviz->Visible())
            if (TQlvDBColumn *g = Coloana(LPUAviz, "GestAct"))
                g->SetReadOnly(!GestActEditabil());
        Post(l);
    }
    else if (c == "DENOBIECT")
    {
        if (Constanta("DenLaClient_F") == 1 && t <= 5 &&
            !TestAsInteger(h->Fields(fINTRARI_Partener), 0, "Nu ai selectat partenerul ...", BPart))
            return;
        // The article cannot be replaced on a "V" line or on one that came with ticket data. For
        // the latter the ticket link has to be cancelled first.
        if (l->Fields(fINTRARI1_TipLinie)->AsString() == "V" || !l->Fields(fINTRARI1_InfoBCAR)->AsString().isEmpty())
            return;
        checkRequirementsForTaxConstraints();
        const String tip = l->Fields(fINTRARI1_TipLinie)->AsString();
        // Lines whose type occurs in "GTXAC" choose among discount kinds; the others, including
        // those with an empty type, choose an article.
        if (DiscObj && !tip.isEmpty() && Pos(tip, "GTXAC") > 0)
            DiscObj->SelectTipDiscount(Ancora, ValidareCont, false, -1);
        else if (DocArtObj)
            DocArtObj->SelecteazaArticole(Ancora, false);
    }
    else if (c == "DENUM")
    {
        if (DocArtObj)
            DocArtObj->SelecteazaUMSec(Ancora);
    }
    else if (c == "VALOARE")
    {
        const double cant = l->Fields(fINTRARI1_Cant)->AsFloat();
        // The price is derived by division, so a line without a quantity is not asked for a value.
        if (cant == 0)
            return;
        double v = l->Fields(fINTRARI1_Valoare)->AsFloat();
        if (CereValoare(v) && v != 0)
        {
            Edit(l);
            // The price, not the value, is what gets written, to five decimals: 100 over a
            // quantity of 3 gives 33.33333. An entered 0 is ignored and the price stays.
            l->Fields(fINTRARI1_PU)->SetAsFloat(QlvRound(v / cant, 5));
        }
    }
    else if (c == "INFOMF")
    {
        // One column serves three purposes, tested in this order: the asset of an improvement
        // line, the contract discount, and otherwise the vehicle. SchimbaLookupInfoMF follows the
        // same order when it sets the column's lookup.
        if (I(l, fINTRARI1_EsteImbMF) == 1)
            SelectMF(Ancora);
        else if (DiscountContract())
            SolveDiscountContract(dynamic_cast<TWinControl *>(Ancora), true);
        else
            SelectAuto(Ancora);
    }
    else if (c == "FISAMASURATORI")
    {
        // the sheet follows the recipe of the internal order line's product row
        int64_t produs = 0;
        // Stays 0 for a line without an internal order and for an order without a product row,
        // where MIN over no rows returns NULL.
        if (!l->Fields(fINTRARI1_CodCmdInt1)->IsNull())
        {
            TQlvDBSQLTable q(nullptr);
            q.SetConnection(Qlv32_MainSQLConnection);
            q.SetSQLText("SELECT MIN(CODCMDPRODMAT) FROM <OWNER>.CMDPRODMAT WHERE TIP = 0 AND CODCOMANDA1 = :CMD");
            q.ParamByName("CMD").SetAsLargeInt(l->Fields(fINTRARI1_CodCmdInt1)->AsLargeInt());
            q.Open();
            produs = q.Fields(0)->IsNull() ? 0 : q.Fields(0)->AsLargeInt();
        }
        const String text = GetFisaMasuratori(l->Fields(fINTRARI1_FisaMasuratori)->AsString(),
                                              l->Fields(fINTRARI1_CodIntr1)->AsLargeInt(),
                                              l->Fields(fINTRARI1_CodObiect)->AsLargeInt(), produs, m->FisaMas,
                                              m->FisaMas1, m->CarnetFisaMas);
        // The line goes into edit just when the text really changed, so closing the sheet
        // unchanged does not mark the line as modified.
        if (text != l->Fields(fINTRARI1_FisaMasuratori)->AsString())
        {
            Edit(l);
            l->Fields(fINTRARI1_FisaMasuratori)->SetAsString(text);
        }
    }
    else if (c == "CMDINT")
        CmdIntButonClick(Ancora);
    else if (c == "CONTRACT")
        AlegeContractLinie(Ancora);
    else if (c == "DATASTARTS" || c == "DATAENDS")
    {
        TField *f = l->FindField(Camp);
        LArtDoc->GetTouchScreen_DateTime(f, f, false);
    }
    else if (c == "INFOBCAR")
        SelecteazaArtBCAR(true);
    else if (c == "SIMBOLIOPART")
        SchimbaContIoPart(Ancora);
}

// ---- the contract of a line, the weighing-ticket article, the original price ----

void TFrmIntrari::AlegeContractLinie(TControl *Ancora)
{
    TIntrariDB *m = Modul();
    TDataSet *l = m->Intrari1, *h = m->IntrTable;
    const int64_t part = I(h, fINTRARI_Partener);
    // Contracts belong to a partner, so without one, or without the connection, the button does
    // nothing.
    if (part == 0 || !DCContr->EnsureConnected())
        return;
    // the partner's contract lines valid at the document date
    ProiectSecDB->SetCodPart(part);
    // These variables are shared with other searches, so all four are set again before the view is
    // reopened; it would otherwise show rows for somebody else's last choice.
    ProiectSecDB->SetCodObiect(0);
    ProiectSecDB->SetTipDoc(TipDoc());
    ProiectSecDB->SetDataRef(h->Fields(fINTRARI_DataDoc)->AsDateTime());
    TDataSet *v = DCContr->DataSet();
    v->Close();
    v->Open();
    if (!AlegeDinCautare(DCContr, Ancora, I(l, fINTRARI1_CodContract1)))
        return;
    // v is still on the row chosen in the search, so the code and the number come from the same
    // contract line.
    Edit(l);
    l->Fields(fINTRARI1_CodContract1)->SetAsLargeInt(v->Fields(0)->AsLargeInt());
    l->Fields(fINTRARI1_Contract)->SetAsLargeInt(v->FieldByName("NrDoc")->AsLargeInt());
    Post(l);
}

// Gives the hint for the price column and an empty text for another column, an empty document, or
// a line type other than "=" and "S". Callers take the empty text as nothing to show.
String TFrmIntrari::TextPretInitial(const String &Camp)
{
    TIntrariDB *m = Modul();
    TDataSet *l = m->Intrari1;
    if (UpperCase(Camp) != "PU" || !l->Active() || l->IsEmpty())
        return String();
    const String tip = l->Fields(fINTRARI1_TipLinie)->AsString();
    if (tip != "=" && tip != "S")
        return String();
    // A user who may not see prices gets "***" in place of the amount, while the currency is still
    // shown.
    const String pret = m->KConstBlind ? String("***") : FormatFloat("#,##0.00", l->Fields(fINTRARI1_PretOrig)->AsFloat());
    return Format("Pret initial : %s - %s", {pret, GetSimbolMoneda(I(m->IntrTable, fINTRARI_Moneda))});
}

void TFrmIntrari::LArtDocDblClick(TObject *)
{
    TField *f = LArtDoc->SelectedField();
    const String text = f ? TextPretInitial(f->FieldName()) : String();
    if (text.isEmpty())
        return;
    TMenuItem *r = PopupPretOrig->Items();
    // The menu is reused between double clicks, so the entry of the previous line is removed
    // before the new one is added. The popup owns its item, which is why nothing is deleted here.
    r->Clear();
    auto *i = new TMenuItem(PopupPretOrig);
    i->SetCaption(text);
    r->Add(i);
    const TPoint p = Mouse_CursorPos();
    PopupPretOrig->Popup(p.X, p.Y);
}

// ---- the partner account of a line ----

bool TFrmIntrari::IContValid(int32_t ICont)
{
    // Accepts 2, 8, 9, 25 to 29 and 35 to 59. For example, 29 and 35 pass, while 30 to 34 are
    // refused.
    return ICont == 2 || ICont == 8 || ICont == 9 || (ICont >= 25 && ICont <= 29) || (ICont >= 35 && ICont <= 59);
}

void TFrmIntrari::SchimbaContIoPart(TControl *Ancora)
{
    TIntrariDB *m = Modul();
    TDataSet *l = m->Intrari1;
    int32_t icont = 0;
    String simbol;
    bool egal = false;
    if (!ChangeContIoPart(int32_t(I(m->IntrTable, fINTRARI_Partener)), int32_t(I(l, fINTRARI1_ICONTPART)), Ancora,
                          icont, simbol, egal))
        return;
    // The choice is checked before the line goes into edit, so a refused account leaves both
    // account fields unchanged. They are written together further down because the symbol must
    // match the code.
    if (!IContValid(icont))
    {
        MultiLangMsgDlg("Cont invalid pentru acest tip de document", String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    Edit(l);
    l->Fields(fINTRARI1_ICONTPART)->SetAsInteger(icont);
    l->Fields(fINTRARI1_SimbolIOPART)->SetAsString(simbol);
    Post(l);
}

// ---- fixed assets and vehicles of a line ----

bool TFrmIntrari::PreluataPeModiPret()
{
    // Answers true, after telling the user, when the line already takes part in a price change.
    // The inner block closes the query before the message waits for an answer.
    const int64_t linie = I(Modul()->Intrari1, fINTRARI1_CodIntr1);
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT COUNT(*) FROM <OWNER>.IMBMIFIXLINK WHERE CODINTR1 = " + IntToStr(linie));
        q.Open();
        if (q.Fields(0)->AsLargeInt() <= 0)
            return false;
    }
    MultiLangMsgDlg("Pozitie implicata in modificari de pret.##Nu poti inlocui mijlocul fix actual", String(),
                    mtError, taCenter, {mbOK}, mbOK, 0);
    return true;
}

void TFrmIntrari::SelectMF(TControl *)
{
    if (PreluataPeModiPret())
        return;
    // Stand-in: fixed assets: the fixed-asset view with the document's parameters is not built;
    // no asset is chosen
}

// Chooses the line's vehicle and copies its registration number into InfoMF. Choosing the record
// with code 0 removes the vehicle and empties the text.
void TFrmIntrari::SelectAuto(TControl *aControl)
{
    TDataSet *l = Modul()->Intrari1;
    if (!DCParcAuto->EnsureConnected() || !AlegeDinCautare(DCParcAuto, aControl, I(l, fINTRARI1_CodAuto)))
        return;
    TDataSet *v = DCParcAuto->DataSet();
    const int64_t cod = v->FieldByName("CODNPARCAUT")->AsLargeInt();
    Edit(l);
    l->Fields(fINTRARI1_CodAuto)->SetAsLargeInt(cod);
    l->Fields(fINTRARI1_InfoMF)->SetAsString(cod != 0 ? v->FieldByName("NrInreg")->AsString() : String());
    Post(l);
}

void TFrmIntrari::SchimbaLookupInfoMF()
{
    TQlvDBColumn *c = Coloana(LArtDoc, "InfoMF");
    TDataSet *l = Modul()->Intrari1;
    if (!c || !l->Active() || l->IsEmpty())
        return;
    if (I(l, fINTRARI1_EsteImbMF) == 1 && EsteImbunatatireMF(I(l, fINTRARI1_ContServ)))
    {
        // Stand-in: fixed assets: the fixed-asset view DCMifix is not built; the column keeps its
        // lookup on an improvement line
        return;
    }
    if (DiscountContract())
    {
        // A contract discount is entered through its own window, so the vehicle lookup is taken
        // off together with its options.
        if (c->LookupSource())
        {
            c->SetLookupSource(nullptr);
            c->PickList()->Clear();
        }
        return;
    }
    // With the vehicle lookup already in place there is nothing to rebuild, which keeps repeated
    // calls cheap.
    if (c->LookupSource() == DCParcAuto)
        return;
    c->SetLookupSource(DCParcAuto);
    c->PickList()->Clear();
    // The options tie the line's CODAUTO to the view's CODNPARCAUT, the same pair that SelectAuto
    // writes when the vehicle is chosen by button.
    for (const char *x : {"[SHOWRECORD]", "CODEFIELD=CODAUTO", "LOOKUPFIELD=CODNPARCAUT"})
        c->PickList()->Add(x);
}

// Refuses to move an improvement line to an account that is not for improvements once the
// improvement is settled. Other lines, the same account again, or another improvement account pass
// without asking the module. Quiet drops just the message; CanSelect is false either way.
void TFrmIntrari::DoBeforeSelectContServ(int64_t CodCont, bool Quiet, bool &CanSelect)
{
    CanSelect = true;
    TDataSet *l = Modul()->Intrari1;
    if (I(l, fINTRARI1_EsteImbMF) != 1 || CodCont == I(l, fINTRARI1_ContServ) || EsteImbunatatireMF(CodCont))
        return;
    if (!Modul()->ImbunatatireStinsa(I(l, fINTRARI1_CodIntr1)))
        return;
    CanSelect = false;
    if (!Quiet)
        MultiLangMsgDlg("Aceasta linie figureaza in evidenta imbunatatirilor de MIFIX ca fiind deja stinsa.#Nu poti "
                        "schimba contul de servicii !",
                        String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
}

// ---- the grid's editing hooks ----

void TFrmIntrari::LArtDocBeforeUpdateData(TObject *, String &aText)
{
    // The typed quantity is checked before it reaches the line, since the stock details depend on
    // its sign. Other columns are not checked.
    TField *f = LArtDoc->SelectedField();
    if (f && f->Index() == fINTRARI1_Cant)
        VerificaSchimbareSemn(aText, Modul()->Intrari1, Modul()->NirStoc);
}

void TFrmIntrari::LArtDocErrorUpdateData(TObject *, String &)
{
    // Just the two date columns have a text of their own; a failure in another column shows
    // nothing here.
    TField *f = LArtDoc->SelectedField();
    if (!f)
        return;
    if (f->Index() == fINTRARI1_DataAchizAvizSub)
        MultiLangMsgDlg("Data tastata este eronata", String(), mtError, taCenter, {mbOK}, mbOK, 0);
    else if (f->Index() == fINTRARI1_TG)
        MultiLangMsgDlg("Data expirarii este eronata", String(), mtError, taCenter, {mbOK}, mbOK, 0);
}

// Remembers the line's account in IContPart when completion starts in the partner account column,
// and sets 0 for other columns. AfterLineCompleted writes IContPart back to the line, so this must
// run first.
void TFrmIntrari::StartAutocomplete(TObject *, bool &CanModify)
{
    CanModify = true;
    TField *f = LArtDoc->SelectedField();
    IContPart = f && f->Index() == fINTRARI1_SimbolIOPART ? int32_t(I(Modul()->Intrari1, fINTRARI1_ICONTPART)) : 0;
}

// Completion is allowed unless a rule for the column forbids it: GestAct needs a line of type
// exactly "S", CodCentru on type 9 needs a line without a linked document, and the partner account
// needs a type that starts with "=" or "S".
void TFrmIntrari::CheckCanAutoCompleteCol(TObject *, bool &CanModify)
{
    TField *f = LArtDoc->SelectedField();
    TDataSet *l = Modul()->Intrari1;
    CanModify = true;
    if (!f)
        return;
    const String tip = l->Fields(fINTRARI1_TipLinie)->AsString();
    if (f->Index() == fINTRARI1_GestAct)
        CanModify = tip == "S";
    else if (f->Index() == fINTRARI1_CodCentru && TipDoc() == 9)
        CanModify = l->Fields(fINTRARI1_NrDocLink)->AsString().isEmpty();
    else if (f->Index() == fINTRARI1_SimbolIOPART)
        CanModify = LeftStr(tip, 1) == "=" || LeftStr(tip, 1) == "S";
}

// Brings the fields that depend on the completed column up to date: the TVA after Custodie, the
// account code after its symbol. The line is posted in each case, whichever column was completed.
void TFrmIntrari::AfterLineCompleted(TObject *)
{
    TField *f = LArtDoc->SelectedField();
    TDataSet *l = Modul()->Intrari1;
    if (!f)
        return;
    Edit(l);
    if (f->Index() == fINTRARI1_Custodie)
    {
        double tva = 0;
        CalculeazaTVA(l->Fields(fINTRARI1_Valoare)->AsFloat(), l->Fields(fINTRARI1_ProcTVA)->AsFloat(), tva);
        l->Fields(fINTRARI1_TVA)->SetAsFloat(tva);
    }
    else if (f->Index() == fINTRARI1_SimbolIOPART)
        l->Fields(fINTRARI1_ICONTPART)->SetAsInteger(IContPart);
    Post(l);
}

void TFrmIntrari::SolveSuplClase()
{
    TDataSet *h = Modul()->IntrTable;
    // Type 7 does not use classes, and a closed header counts as not using them, so the panel
    // stays hidden until a document is loaded.
    SuplimClase = TipDoc() != 7 && h->Active() && h->Fields(fINTRARI_SCHIMB)->AsLargeInt() == 1;
    // the classes' panel shows only while the supplements go by classes
    PSupl->SetVisible(SuplimClase);
}
