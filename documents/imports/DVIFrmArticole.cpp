// The customs import window around its article selector: the checks before an article is taken, the prompts and
// defaults after it, the invoice grid's cell buttons, fixed-asset improvements, and the supplier's choice with the
// take-over of its delivery notes and open orders.
#include "documents/imports/DVIFrm.h"

#include "documents/imports/DVICols.h"
#include "documents/imports/NDVIDB.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/linesources/SelAvizCmd.h"
#include "documents/obligations/ScadenteStorno.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "assets/MifixDB.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/ListUtils.h"
#include "nomenclatures/NCentreCostDB.h"
#include "nomenclatures/NContDB.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "pricing/DiscUnit.h"
#include "session/cContCon.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/QlvToolsStari.h"
#include "tools/SelectArtObj.h"
#include "tools/SelectLimbaUMSec.h"
#include "tools/Validatori.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/RichEdit.h"

#include <cmath>

using namespace intrarifrm;

namespace
{
void Mesaj(const String &Text, TMsgDlgType Tip)
{
    MultiLangMsgDlg(Text, String(), Tip, taCenter, {mbOK}, mbOK, 0);
}
// Gives null both for a missing dataset and for a missing column, so views of different shapes can
// feed the same code. Callers must test the result before reading it.
TField *Optional(TDataSet *d, const char *Nume)
{
    return d ? d->FindField(Nume) : nullptr;
}
// Shared by the refusals on changing the service account, on changing the article and on turning
// an improvement into a stock article.
const char *const kStinsa = "Aceasta linie figureaza in evidenta imbunatatirilor de MIFIX ca fiind deja stinsa.#Nu "
                            "poti schimba tipul articolului ";
// An unfiltered clone of a table standing on the first row where the column holds the value.
bool Gaseste(TMemTable &c, TDataSet *Sursa, int Coloana, int64_t Valoare)
{
    // On success the caller reads the found row straight from the clone, so c must outlive that
    // use. The source's own row and filter are not touched.
    c.CloneCursor(*Sursa, true);
    c.SetFiltered(false);
    for (c.First(); !c.Eof(); c.Next())
        if (c.Fields(Coloana)->AsLargeInt() == Valoare)
            return true;
    return false;
}
} // namespace

// A constant whose Cod is not above 0 counts as undefined, and then Implicit is returned whatever
// value was read.
double TFrmDVI::ConstantaFloat(const String &Simbol, double Implicit)
{
    if (!KConst)
        return Implicit;
    TConstObj *c = KConst->GetConstObj(Simbol, true);
    const double v = c->AsFloat();
    return c->Cod <= 0 ? Implicit : v;
}

// Same rule as ConstantaFloat, with empty text standing for an undefined constant.
String TFrmDVI::ConstantaText(const String &Simbol)
{
    if (!KConst)
        return String();
    TConstObj *c = KConst->GetConstObj(Simbol, true);
    const String v = c->AsString();
    return c->Cod <= 0 ? String() : v;
}

// ---- prompts ----

bool TFrmDVI::Cere(TDataSource *Sursa, const String &Field, const String &Text, TDataSet *Vedere, bool Ascuns)
{
    // The prompt belongs to the article search form when one exists for the view, otherwise to
    // this window.
    TQlvDBDataViewProps *p = Vedere ? GetDataViewProps(Vedere) : nullptr;
    TComponent *parinte = p && p->SearchForm() ? static_cast<TComponent *>(p->SearchForm()) : this;
    const int r = TQlvDataPanelFrm::Execute(parinte, Sursa, Field, Text, [this](TRichEdit *l) { GetInfoStocArticol(l); },
                                            100, 100, "CantPret", nullptr, Ascuns, false, false, String(), nullptr,
                                            false);
    // The record is posted only when the prompt is confirmed. Callers that go on to use the typed
    // value must test the result.
    if (r == 1)
        TryToPost(Sursa->DataSet());
    return r == 1;
}

void TFrmDVI::GetInfoStocArticol(TRichEdit *Lista)
{
    if (DocArtObj && DocArtObj->FSelArt && Lista)
        DocArtObj->FSelArt->GetInfoStocArticol(Modul()->Intrari1, Lista, Modul()->KConstBlind, nullptr);
}

// ---- before the selector ----

bool TFrmDVI::checkRequirementsForTaxConstraints()
{
    // A partner is required only when automatic taxing is on and tax constraints are defined;
    // otherwise articles may be chosen without one.
    if (!DocArtObj || !DocArtObj->FAutoTaxare || !KConst || !KConst->getExistaConstrangeriTaxe())
        return true;
    return TestAsInteger(Modul()->IntrTable->Fields(fINTRARI_Partener), 0, "Selecteaza partenerul !", BPart);
}

void TFrmDVI::GetTipLinieServiciu(int64_t ContServiciu, QChar &CharServiciu)
{
    // An advance account turns the line into type V. For other accounts the letter stays as the
    // caller gave it; the two numbers returned by the test are not used.
    int32_t icont = 0, ipart = 0;
    if (EsteContAvansFactura(Modul()->IoPartDoc, ContServiciu, icont, ipart))
        CharServiciu = QChar('V');
}

void TFrmDVI::DoBeforeSelectContServ(int64_t CodCont, bool Quiet, bool &CanSelect)
{
    TDataSet *l = Modul()->Intrari1;
    CanSelect = true;
    // The change is refused only if all of these hold: the line is an improvement, the new account
    // is not an improvement account, it differs from the present one, and the improvement is
    // already settled. That last test comes at the end, so it is made only when it matters.
    if (l->Fields(fINTRARI1_EsteImbMF)->AsLargeInt() != 1 || EsteImbunatatireMF(CodCont) ||
        CodCont == l->Fields(fINTRARI1_ContServ)->AsLargeInt() ||
        !Modul()->ImbunatatireStinsa(l->Fields(fINTRARI1_CodIntr1)->AsLargeInt()))
        return;
    CanSelect = false;
    // Quiet leaves out the message; CanSelect is false all the same.
    if (!Quiet)
        Mesaj(kStinsa, mtInformation);
}

void TFrmDVI::BeforeArticolSelectat(TDataSet *DataSet, bool &CanSelect)
{
    // The checks run in order and the first one that fails ends the method. Replacing an article
    // already on the line is judged last, because accepting it also removes the line's links.
    CanSelect = true;
    TDVIDB *m = Modul();
    TDataSet *l = m->Intrari1;
    const String tipArt = DataSet->FieldByName("TipArticol")->AsString();
    auto refuza = [&](const String &Text, TMsgDlgType Tip)
    {
        CanSelect = false;
        Mesaj(Text, Tip);
    };
    if (tipArt == "0" && Constanta("IntrJustCziFurn") == 1)
        return refuza("Documentul trebuie sa contina doar articole provenite din comenzile furnizorului",
                      mtInformation);
    // A customs document without receptions takes services only, so type 0 is refused.
    if (tipArt == "0" && m->DVIFaraNir)
        return refuza("Trebuie sa selectezi un serviciu ....", mtError);
    const int64_t v = Constanta("ValidCheltVenitDoc");
    const String clasa = ConstantaText("ClasaVenit");
    // The income check needs a class to compare with: an empty prefix would match every account.
    // With class 7 an account 704 is refused and 628 passes.
    if ((v == 1 || v == 3) && tipArt == "1" && !clasa.isEmpty())
    {
        const int64_t cont = Optional(DataSet, "ContServiciu") ? DataSet->FieldByName("ContServiciu")->AsLargeInt() : 0;
        if (LeftStr(GetSimbolCont(cont), Length(clasa)) == clasa)
            return refuza("Nu poti selecta un serviciu cu cont de venit !``", mtError);
    }
    if (MijlocFixDejaRezolvat())
    {
        CanSelect = false;
        Mesaj(kStinsa, mtInformation);
        return;
    }
    const int64_t actual = l->Fields(fINTRARI1_CodObiect)->AsLargeInt();
    // The selector's own object code wins over the one in the view, when it has one.
    const int64_t ales = DocArtObj && DocArtObj->FSelArt && DocArtObj->FSelArt->FCodObiect != 0
                             ? DocArtObj->FSelArt->FCodObiect
                             : DataSet->FieldByName("CodObiect")->AsLargeInt();
    // Only a real replacement is checked: an empty line, or the same article chosen again, passes.
    // Going from 15 to 20 needs DetaliiValide to agree.
    if (actual != 0 && actual != ales)
    {
        CanSelect = DetaliiValide(tipArt);
        if (CanSelect)
        {
            // The links to order lines were made for the old article. They are deleted and the
            // link text emptied, so the new article does not appear as coming from that order.
            m->StergeDinIntrLink(l->Fields(fINTRARI1_CodIntr1)->AsLargeInt());
            Edit(l);
            l->Fields(fINTRARI1_NrDocLink)->SetAsString(String());
        }
    }
}

bool TFrmDVI::MijlocFixDejaRezolvat()
{
    // Follows the invoice line to its customs lines, and each of those to its reception lines,
    // where the asset descriptions are recorded. One description found anywhere on that path is
    // enough.
    TDVIDB *m = Modul();
    const int64_t linie = m->Intrari1->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
    TMemTable vama, stoc;
    // Both tables are walked as clones without filter, so the grids stay where they are and rows
    // filtered out are examined too.
    vama.CloneCursor(*m->DVI1, true);
    vama.SetFiltered(false);
    stoc.CloneCursor(*m->NirStoc, true);
    stoc.SetFiltered(false);
    for (vama.First(); !vama.Eof(); vama.Next())
    {
        if (vama.Fields(fDVI1_CodIntr1)->AsLargeInt() != linie)
            continue;
        const int64_t cod = vama.Fields(fDVI1_CodDVI1)->AsLargeInt();
        for (stoc.First(); !stoc.Eof(); stoc.Next())
            if (stoc.Fields(fNIRSTOC_CodDVI1)->AsLargeInt() == cod &&
                ExistaDetaliiMifix(stoc.Fields(fNIRSTOC_CodNirStoc)->AsLargeInt(), "MF"))
            {
                Mesaj("Ai generat deja descrieri de Mijloace Fixe pornind de la aceasta  pozitie.## Nu poti sterge !",
                      mtError);
                return true;
            }
    }
    return false;
}

bool TFrmDVI::DetaliiValide(const String &TipArticolNou)
{
    TDVIDB *m = Modul();
    TDataSet *l = m->Intrari1;
    const int64_t linie = l->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
    TMemTable vama, stoc;
    // A line with no customs line yet has no receptions either, so only the improvement check
    // below applies to it.
    if (Gaseste(vama, m->DVI1, fDVI1_CodIntr1, linie))
    {
        const int64_t cod = vama.Fields(fDVI1_CodDVI1)->AsLargeInt();
        stoc.CloneCursor(*m->NirStoc, true);
        stoc.SetFiltered(false);
        for (stoc.First(); !stoc.Eof(); stoc.Next())
        {
            if (stoc.Fields(fNIRSTOC_CodDVI1)->AsLargeInt() != cod)
                continue;
            const int64_t poz = stoc.Fields(fNIRSTOC_CodNirStoc)->AsLargeInt();
            // deliveries win over reservations on the first receipt line that has either
            if (GetNumarLivrariDinNir(poz) > 0)
            {
                Mesaj("Nu poti inlocui articolul existent cu un altul ## deoarece exista deja livrari de la aceasta "
                      "pozitie !!",
                      mtError);
                return false;
            }
            if (GetNumarRezervariDinNir(poz) > 0)
            {
                Mesaj("Nu poti inlocui articolul existent cu un altul deoarece exista rezervari de stoc pentru el",
                      mtError);
                return false;
            }
        }
    }
    // Only an improvement turned into a type 0 article is refused here. Moving to another service
    // passes, because DoBeforeSelectContServ judges that by its account.
    if (l->Fields(fINTRARI1_EsteImbMF)->AsLargeInt() == 1 && l->Fields(fINTRARI1_TipLinie)->AsString() == "S" &&
        TipArticolNou == "0" && m->ImbunatatireStinsa(linie))
    {
        Mesaj(kStinsa, mtInformation);
        return false;
    }
    return true;
}

// ---- after an article is taken ----

void TFrmDVI::AfterArticolSelectat(TDataSet *DataSet)
{
    // Completes the line after a choice, in numbered steps: defaults first, then prompts. The same
    // method serves the lines taken over from notes and orders, which leave it before the price
    // prompts.
    TDVIDB *m = Modul();
    TDataSet *l = m->Intrari1;
    auto S = [l](int c) { return l->Fields(c)->AsString(); };
    auto N = [l](int c) { return l->Fields(c)->AsFloat(); };
    auto I = [l](int c) { return l->Fields(c)->AsLargeInt(); };
    // When the source is the invoice lines themselves there is nothing to copy, as each field
    // would be copied onto itself.
    const bool dinView = DataSet && DataSet != l;
    // 1
    if (Constanta("MifixExtins") == 1 && TipArticolLinie() == 2)
    {
        // An article of type 2 is only reported. ImbunatatireMifix, which opened the selector,
        // finds the flag and goes on to choose the asset, so no defaults or prompts run here.
        MifixWay = true;
        return;
    }
    // 2
    TQlvDataPanelFrm::GetForm()->ClearInfo();
    // The control beside which lookups open: the add button for a multiple selection, otherwise
    // the grid.
    TControl *ancora = DocArtObj && DocArtObj->SelectareMultipla ? static_cast<TControl *>(bAddArt)
                                                                   : static_cast<TControl *>(LArtDoc);
    Edit(l);
    // 3
    const int64_t gest = GestImplicitaLinie();
    // Zero means no default was found, and the line then keeps the warehouse it has.
    if (gest != 0)
        l->Fields(fINTRARI1_GestImplicita)->SetAsLargeInt(gest);
    // 4
    if (dinView)
    {
        // Pairs of line column and view column. A column missing from the view leaves the line's
        // value alone; the markup comes from the view's ProcAdaosNir.
        for (auto [c, nume] : {std::pair{fINTRARI1_D1, "D1"}, std::pair{fINTRARI1_D2, "D2"},
                               std::pair{fINTRARI1_D3, "D3"}, std::pair{fINTRARI1_AreTG, "AreTG"},
                               std::pair{fINTRARI1_Certificat, "Certificat"},
                               std::pair{fINTRARI1_ProcAdaos, "ProcAdaosNir"}})
            if (TField *f = Optional(DataSet, nume))
                l->Fields(c)->SetValue(f->Value());
    }
    // 5: the stock lines counted now; the engine's flags keep its last count, which a line written by a take-over
    // (offers, contracts, files) never made, and the customs header went as if the document had none
    if (Intr1_DVI1_Obj && DocArtObj)
        Intr1_DVI1_Obj->CheckNIRLIVR(DocArtObj->GetArticoleDeStoc(), false);
    // 6
    const double implicit = ConstantaFloat("IntIesCantImpl");
    // The default quantity fills only an empty one: with the constant at 1 a quantity of 0 becomes
    // 1, while 5 stays 5.
    if (implicit != 0 && N(fINTRARI1_Cant) == 0)
    {
        Edit(l);
        l->Fields(fINTRARI1_Cant)->SetAsFloat(implicit);
    }
    // 7
    if (NIR_Negru)
        NIR_Negru->PropagaProcAdaos(N(fINTRARI1_ProcAdaos), TNIR_LIVR_Obj::nsProcentAdaos, true);
    // 8
    if (dinView)
    {
        Edit(l);
        // The maximal price comes from the view's PUMaxLuna. CereDupaArticol then offers it for
        // correction where the price type asks for that.
        for (auto [c, nume] : {std::pair{fINTRARI1_TipPretMax, "TipPretMax"}, std::pair{fINTRARI1_PUMaximal, "PUMaxLuna"},
                               std::pair{fINTRARI1_AreTG, "AreTG"}, std::pair{fINTRARI1_Certificat, "Certificat"}})
            if (TField *f = Optional(DataSet, nume))
                l->Fields(c)->SetValue(f->Value());
    }
    // 9
    if (Constanta("TipButonCC") == 2 && KConst && KConst->SetRecordNartObj(I(fINTRARI1_CodObiect)))
        if (TField *a = KConst->GetNArtObj()->FindField("CodArticol");
            a && KConst->SetRecordNart(a->AsLargeInt()) && KConst->GetNArt()->FindField("CodCentru"))
        {
            // The cost centre sits on the article's card, reached in two moves: the object gives
            // the article code, and the code positions the card. It is read only after both moves
            // succeeded.
            Edit(l);
            l->Fields(fINTRARI1_CodCentru)->SetValue(KConst->GetNArt()->FieldByName("CodCentru")->Value());
        }
    // 10
    const String tip = S(fINTRARI1_TipLinie);
    // Only service lines keep an actual warehouse. If the line was a service before, its old
    // warehouse would otherwise stay on the new article.
    if (tip != "S" && I(fINTRARI1_GestAct) != 0)
    {
        Edit(l);
        l->Fields(fINTRARI1_GestAct)->SetAsLargeInt(0);
    }
    // 11
    if (!flgFromImport)
    {
        if (gest != 0)
        {
            Edit(l);
            l->Fields(fINTRARI1_GestImplicita)->SetAsLargeInt(gest);
        }
        // A line that came from another document already has its quantity, and an advance has none
        // to ask for, so both go past the unit and quantity prompts.
        if (!S(fINTRARI1_NrDocLink).isEmpty() || tip == "V")
        {
            if (tip == "V")
            {
                Edit(l);
                // An advance counts as one piece, so its price is also its value.
                l->Fields(fINTRARI1_Cant)->SetAsFloat(1);
                l->Fields(fINTRARI1_NrDocLink)->SetAsString("Avans ");
                TryToPost(l);
            }
        }
        else
        {
            if (Constanta("CereUM") == 1 && DocArtObj)
                DocArtObj->SelecteazaUMSec(ancora);
            TDataSet *ns = m->NirStoc;
            bool areStoc = false;
            if (Pozitionare_Record_Intrari1_DVI1())
            {
                const int64_t vama = m->DVI1->Fields(fDVI1_CodDVI1)->AsLargeInt();
                // A filter standing on another customs line would hide the reception row looked
                // for, so it is lifted before Locate. It is not put back here.
                if (ns->Active() && ns->Filtered() && !ns->IsEmpty() && ns->Fields(fNIRSTOC_CodDVI1)->AsLargeInt() != vama)
                    ns->SetFiltered(false);
                areStoc = ns->Active() && ns->Locate("CodDVI1", Variant(static_cast<long long>(vama)), {});
            }
            // The reception line is read only when Locate has found it; otherwise the cursor could
            // be on another article's row.
            const bool special = tip == "=" && areStoc && ns->Fields(fNIRSTOC_UM1)->AsLargeInt() > 0;
            if (Constanta("CereCantitate") == 1)
            {
                // Relations 1 to 12 have their own way of getting the quantity from the special
                // unit. Any other value, such as 0 or 13, falls back to the plain quantity prompt.
                const int64_t rel = areStoc ? ns->Fields(fNIRSTOC_RelatieUM1)->AsLargeInt() : 0;
                if (special && rel >= 1 && rel <= 12)
                    GetCantFromRelatiiUM(true);
                else
                    Cere(DsIntrari1, "Cant", "Cantitate|" + S(fINTRARI1_DenUM), DataSet, false);
            }
            // The separate quantity in the special unit is asked only while supplier quantity
            // times parity still equals the line's quantity, for instance 10 x 0.5 against 5. The
            // small tolerance absorbs floating point error.
            if (special && KConst && UMIndependente(KConst) &&
                std::fabs(ns->Fields(fNIRSTOC_CantFurn)->AsFloat() * ns->Fields(fNIRSTOC_Paritate)->AsFloat() -
                          N(fINTRARI1_Cant)) < 1e-9)
                Cere(DsNirStoc, "CantUM1",
                     "Cant. UMSpec|" + GetDenUMPrincipala(ns->Fields(fNIRSTOC_UM1)->AsLargeInt()), DataSet, false);
        }
    }
    // 12, 13: lines taken over keep what their source gave them
    if (flgFromImport)
        return;
    // An advance reversal keeps its price and its link to the obligation, so it goes past the
    // block below.
    const bool stornoAvans = StornoAvans && StornoAvans->EsteStornoAvans(false);
    if (!stornoAvans)
    {
        const int64_t oblig = I(fINTRARI1_CodObligStorno);
        // The line still points to a reversed obligation although it is no reversal any more. The
        // link is broken first; a line still of type V is then turned back into an advance.
        if (oblig != 0 && StornoAvans)
        {
            StornoAvans->RupeLegaturiStorno(oblig);
            if (S(fINTRARI1_TipLinie) == "V")
                StornoAvans->ChangeStornoIntoAvans();
        }
        PropagaValoarePeDVI1(fINTRARI1_PUMaximal, fDVI1_PUMaximal);
        CereDupaArticol(DataSet, ancora);
    }
    // Asked for advance reversals too, but not for lines taken over.
    if (Constanta("CereCentru") == 1)
        CautaCentruCost(ancora);
}

void TFrmDVI::CereDupaArticol(TDataSet *DataSet, TControl *Ancora)
{
    // Runs the prompts one after another. Closing one without confirming does not stop those that
    // follow.
    TDVIDB *m = Modul();
    TDataSet *l = m->Intrari1;
    const String tip = l->Fields(fINTRARI1_TipLinie)->AsString();
    Cere(DsIntrari1, "PU", "Pret|" + BMoneda->Caption(), DataSet, m->KConstBlind);
    // Price types 1 to 3 ask for a maximal price, and type 7 allows none and resets it to 0. Other
    // types leave the field alone, and type 1 also asks for the wholesale price.
    const int64_t tpm = l->Fields(fINTRARI1_TipPretMax)->AsLargeInt();
    if (tpm >= 1 && tpm <= 3)
        Cere(DsIntrari1, "PUMaximal", "Pret maximal|lei", DataSet, false);
    else if (tpm == 7 && l->Fields(fINTRARI1_PUMaximal)->AsFloat() != 0)
    {
        Edit(l);
        l->Fields(fINTRARI1_PUMaximal)->SetAsFloat(0);
        TryToPost(l);
    }
    if (tpm == 1)
        BagaPretCuRidicata(DataSet);
    if (tip == "S")
    {
        // The service's default warehouse is written first, because CautaGestiune opens its search
        // on the warehouse found on the line.
        Edit(l);
        if (TField *f = Optional(DataSet, "GestImplicita"); f && DataSet != l)
            l->Fields(fINTRARI1_GestAct)->SetValue(f->Value());
        CautaGestiune(Ancora);
    }
    else if (tip == "=")
    {
        // The markup goes on to the receptions only if the prompt was confirmed.
        if (NIR_Negru && NIR_Negru->AdaosLaNir() && Cere(DsIntrari1, "ProcAdaos", "Adaos|%", DataSet, false))
            NIR_Negru->PropagaProcAdaos(l->Fields(fINTRARI1_ProcAdaos)->AsFloat(), TNIR_LIVR_Obj::nsProcentAdaos, true);
        if (l->Fields(fINTRARI1_Certificat)->AsLargeInt() == 1)
            Cere(DsIntrari1, "NrCertif", "Certif.calit.|", DataSet, false);
        // Serial numbers need three things: a view that has the TipSerie column with a value above
        // 0, a reception object, and the constant that asks for them.
        if (Optional(DataSet, "TipSerie") && DataSet->FieldByName("TipSerie")->AsLargeInt() > 0 && NIR_Negru &&
            Constanta("CereSerii") == 1)
            NIR_Negru->CereSeriiNIR();
        if (Constanta("CereDataExp") == 1 && l->Fields(fINTRARI1_AreTG)->AsLargeInt() == 1)
            Cere(DsIntrari1, "TG", "Expira la|", DataSet, false);
    }
}

int64_t TFrmDVI::TipArticolLinie() const
{
    TDataSet *l = Modul()->Intrari1;
    // Returns -1 when the object, its card or the column cannot be found, so a missing article is
    // not mistaken for one of type 2. It moves the current record of the shared article tables.
    if (!KConst || !KConst->SetRecordNartObj(l->Fields(fINTRARI1_CodObiect)->AsLargeInt()))
        return -1;
    TField *a = KConst->GetNArtObj()->FindField("CodArticol");
    if (!a || !KConst->SetRecordNart(a->AsLargeInt()) || !KConst->GetNArt()->FindField("TipArticol"))
        return -1;
    return KConst->GetNArt()->FieldByName("TipArticol")->AsLargeInt();
}

int64_t TFrmDVI::GestImplicitaLinie() const
{
    // The warehouse forced by the constant wins without any check. The object's own default counts
    // only if Gest_Dedicata accepts it; 0 tells the caller there is no default.
    const int64_t forta = Constanta("GestIntrari");
    if (forta != 0)
        return forta;
    TDataSet *l = Modul()->Intrari1;
    if (!KConst || !KConst->SetRecordNartObj(l->Fields(fINTRARI1_CodObiect)->AsLargeInt()))
        return 0;
    TField *g = KConst->GetNArtObj()->FindField("GestImplicita");
    const int64_t gest = g ? g->AsLargeInt() : 0;
    return gest != 0 && Gest_Dedicata(gest) ? gest : 0;
}

void TFrmDVI::CautaGestiune(TControl *Ancora)
{
    TDataSet *l = Modul()->Intrari1;
    // The connection must be made before its properties are asked for.
    DCAllGestConnect(this);
    TQlvDBDataViewProps *p = DCAllGest->Props();
    if (!p)
        return;
    // the units of the user's warehouse class, where the firm works by classes
    GetClasaGest(Ancora, DCAllGest->DataSet());
    QChar k(13);
    // The search starts on the line's present warehouse. Only a confirmed choice is written, and
    // the line stays in edit for the caller to post.
    if (p->ShowSearch(k, Ancora, -1, l->Fields(fINTRARI1_GestAct)->AsLargeInt(), -1) == mrOk)
    {
        Edit(l);
        l->Fields(fINTRARI1_GestAct)->SetAsLargeInt(p->View()->Fields(0)->AsLargeInt());
    }
}

void TFrmDVI::CautaCentruCost(TControl *Ancora)
{
    TDataSet *l = Modul()->Intrari1;
    DCCentreCostConnect(this);
    if (TQlvDBDataViewProps *p = DCCentreCost->Props())
    {
        QChar k(13);
        // Like the warehouse search, but the line is posted at once, as this is the last step of
        // AfterArticolSelectat.
        if (p->ShowSearch(k, Ancora, -1, l->Fields(fINTRARI1_CodCentru)->AsLargeInt(), -1) == mrOk)
        {
            Edit(l);
            l->Fields(fINTRARI1_CodCentru)->SetAsLargeInt(p->View()->Fields(0)->AsLargeInt());
            TryToPost(l);
        }
    }
}

// ---- wholesale price ----

bool TFrmDVI::PreiaInfoPretcuRidicata(double &Cota)
{
    TDVIDB *m = Modul();
    // The price is kept in a member because both the prompt and its information panel use it. It
    // is overwritten even when no markup bracket is found and the method returns false.
    PretRidicata = m->Intrari1->Fields(fINTRARI1_PretOrig)->AsFloat();
    Cota = 0;
    return GetIncadrareAdaosM(m->IntrTable->Fields(fINTRARI_DataDoc)->AsString(), PretRidicata, Cota);
}

void TFrmDVI::BagaPretCuRidicata(TDataSet *Vedere)
{
    TDVIDB *m = Modul();
    double cota = 0;
    // The markup bracket depends on the document's date, so without a date there is nothing to
    // offer.
    if (!TestAsDateTime(m->IntrTable->Fields(fINTRARI_DataDoc), 0, "Introdu data document !!", RData) ||
        !PreiaInfoPretcuRidicata(cota))
        return;
    TDataSet *l = m->Intrari1;
    Edit(l);
    // Written before the prompt, so that the user starts from the price just found. Without
    // confirmation the value stays in the line's open edit.
    l->Fields(fINTRARI1_PURidicata)->SetAsFloat(PretRidicata);
    TQlvDBDataViewProps *p = Vedere ? GetDataViewProps(Vedere) : nullptr;
    TComponent *parinte = p && p->SearchForm() ? static_cast<TComponent *>(p->SearchForm()) : this;
    if (TQlvDataPanelFrm::Execute(parinte, DsIntrari1, "PURidicata", "PURidicata|",
                                  [this](TRichEdit *x) { InfoPretRidicata(x); }, 100, 100, "CantPret", nullptr, false,
                                  false, false, String(), nullptr, false) == 1)
        TryToPost(l);
}

double TFrmDVI::AdaosCedat(double PUMaximal, double ProcTVA, double PretRidicata, double AdDim)
{
    // Takes VAT out of the maximal price, compares it with the wholesale price and subtracts the
    // discount. Maximal 119, VAT 19, wholesale 80 and discount 5 give 100 / 80 - 1 = 25%, less 5 =
    // 20%. The wholesale price must not be 0.
    return ((PUMaximal / (ProcTVA / 100 + 1)) / PretRidicata - 1) * 100 - AdDim;
}

void TFrmDVI::InfoPretRidicata(TRichEdit *Lista)
{
    // Works the price out again each time the panel is filled, so it follows changes on the line.
    double cota = 0;
    if (!Lista || !PreiaInfoPretcuRidicata(cota))
        return;
    TDataSet *l = Modul()->Intrari1;
    TStrings *s = Lista->Lines();
    s->Add("Pret achiz..." + FormatFloat("0.00", l->Fields(fINTRARI1_PU)->AsFloat()));
    s->Add("Discount  ..." + FormatFloat("0.00", l->Fields(fINTRARI1_AdDim)->AsFloat()) + " %");
    s->Add("Cota adaos total..." + FormatFloat("0.00", cota) + " %");
    // The granted markup divides by the wholesale price, so its row is left out when that is 0.
    if (PretRidicata != 0)
        s->Add("Adaos cedat  ..." +
               FormatFloat("0.0###", AdaosCedat(l->Fields(fINTRARI1_PUMaximal)->AsFloat(),
                                                l->Fields(fINTRARI1_ProcTVA)->AsFloat(), PretRidicata,
                                                l->Fields(fINTRARI1_AdDim)->AsFloat())) +
               " %");
}

// ---- adding lines, fixed-asset improvements ----

void TFrmDVI::bAddArtClick(TObject *)
{
    if (!checkRequirementsForTaxConstraints())
        return;
    TDVIDB *m = Modul();
    // In the ordinary way the selector adds the lines itself, provided the document has a date.
    if (Constanta("MifixExtins") != 1)
    {
        if (!TestAsDateTime(m->IntrTable->Fields(fINTRARI_DataDoc), 0, "Introdu data document !!", RData))
            return;
        if (DocArtObj)
            DocArtObj->SelecteazaArticole(bAddArt, true);
        return;
    }
    TDataSet *l = m->Intrari1;
    // ImbunatatireMifix writes on the current line, so an empty one is added and posted before the
    // selection starts.
    l->Append();
    TryToPost(l);
    if (!ImbunatatireMifix(bAddArt))
    {
        // no asset chosen: the appended line goes
        if (!l->IsEmpty())
            l->Delete();
    }
}

bool TFrmDVI::ImbunatatireMifix(TControl *Ancora)
{
    struct Garda
    {
        TFrmDVI *f;
        // Runs on every way out, exceptions included, so that an asset chosen once does not carry
        // over to the next line.
        ~Garda()
        {
            f->CodMifix = 0;
            f->MifixWay = false;
        }
    } garda{this};
    TDataSet *l = Modul()->Intrari1;
    // Must be false before the selector opens: AfterArticolSelectat only raises the flag, and the
    // test after the selection would otherwise see an old answer.
    MifixWay = false;
    if (DocArtObj)
    {
        if (DocArtObj->FSelArt)
            DocArtObj->FSelArt->CloseViewArt();
        DocArtObj->SelecteazaArticole(Ancora, false);
    }
    // no fixed asset: the line stands when an ordinary article was chosen, an appended line without one goes
    if (!MifixWay)
        return l->Active() && !l->IsEmpty() && l->Fields(fINTRARI1_CodObiect)->AsLargeInt() != 0;
    BagaValoriMFCurenteInManevra();
    // The article code is put aside before the line is emptied, because AlegeMifix offers only
    // that article's assets. The line must hold no article meanwhile: a service takes that place
    // at the end.
    MifixArticol = l->Fields(fINTRARI1_CodObiect)->AsLargeInt();
    Edit(l);
    l->Fields(fINTRARI1_CodObiect)->SetAsLargeInt(0);
    l->Fields(fINTRARI1_UMSec)->SetAsLargeInt(0);
    l->Fields(fINTRARI1_DenObiect)->SetAsString(String());
    l->Fields(fINTRARI1_DenUM)->SetAsString(String());
    TryToPost(l);
    // Giving up the asset returns false, and on that answer bAddArtClick deletes the line it had
    // added.
    if (!AlegeMifix(Ancora, l->Fields(fINTRARI1_CodMifix)->AsLargeInt(), "-"))
        return false;
    Edit(l);
    l->Fields(fINTRARI1_CodMifix)->SetAsLargeInt(CodMifix);
    l->Fields(fINTRARI1_InfoMF)->SetAsString(InfoMF);
    l->Fields(fINTRARI1_GestAct)->SetAsLargeInt(GestAct);
    TryToPost(l);
    // The asset is already posted on the line, so the answer stays true even if no service is
    // chosen now.
    AlegeServiciuImbunatatire(Ancora);
    return true;
}

void TFrmDVI::AlegeServiciuImbunatatire(TControl *Ancora)
{
    if (!DocArtObj || !DocArtObj->FSelArt)
        return;
    TSelectArtObj *s = DocArtObj->FSelArt;
    struct Garda
    {
        TSelectArtObj *s;
        // The selector object is shared with ordinary selections, so the restriction to
        // improvements is lifted on leaving, even after an exception.
        ~Garda() { s->SetDoarImbMF(false); }
    } garda{s};
    s->SetDoarImbMF(true);
    // Closed after the restriction is set, so that a list opened earlier without it is not shown
    // again.
    s->CloseViewArt();
    if (s->FArtProps && s->FArtProps->Info())
        s->FArtProps->Info()->SetCaption("Imbunatatiri mijloace fixe");
    DocArtObj->SelecteazaArticole(Ancora, false);
}

// The result comes back in the members CodMifix, InfoMF and GestAct, and nothing is written on the
// line. On false they keep their former values, so callers must test the answer first.
bool TFrmDVI::AlegeMifix(TControl *Ancora, int64_t Pozitie, const String &Separator)
{
    // the search offers the article's assets with what is left of their improvement budgets
    DCMifix->ReleaseDataConnection();
    TQlvDBModule::AllocModule(MifixDB, &TMifixDB::Make, Qlv32_MainSQLConnection);
    struct Restrictii
    {
        // The asset module is shared by other windows. The article restriction is removed on every
        // way out, provided the module still exists.
        ~Restrictii()
        {
            if (MifixDB)
                MifixDB->CodObiect = 0;
        }
    } restrictii;
    // Has to be set before the view is asked for, since it is what ties the list to one article.
    MifixDB->CodObiect = MifixArticol;
    DCMifix->SetDataSet(MifixDB->ViewImbunatatiri());
    TQlvDBDataViewProps *p = DCMifix->Props();
    QChar k(13);
    if (!p || p->ShowSearch(k, Ancora, -1, Pozitie, -1) != mrOk)
        return false;
    TDataSet *v = p->View();
    CodMifix = v->FieldByName("CodMifix")->AsLargeInt();
    // Inventory number, separator and name in one text, such as 1023-Lathe. The separator is a
    // dash when a line is being built and a slash when the asset is changed from the grid.
    InfoMF = v->FieldByName("NrInventar")->AsString() + Separator + v->FieldByName("Denumire")->AsString();
    GestAct = v->FieldByName("Gest")->AsLargeInt();
    return true;
}

void TFrmDVI::SelectMF()
{
    TDataSet *l = Modul()->Intrari1;
    // The asset is looked up here without tying the search to an article, unlike in
    // ImbunatatireMifix.
    MifixArticol = 0;
    if (!AlegeMifix(LArtDoc, l->Fields(fINTRARI1_CodMifix)->AsLargeInt(), "/"))
        return;
    Edit(l);
    l->Fields(fINTRARI1_CodMifix)->SetAsLargeInt(CodMifix);
    // A chosen row without an asset code also empties the description, so code and text stay in
    // step.
    l->Fields(fINTRARI1_InfoMF)->SetAsString(CodMifix != 0 ? InfoMF : String());
    l->Fields(fINTRARI1_GestAct)->SetAsLargeInt(GestAct);
    TryToPost(l);
}

void TFrmDVI::BagaValoriMFCurenteInManevra()
{
    TDVIDB *m = Modul();
    intrarifrm::ValoriMFInManevra(m->IntrTable, m->Intrari1, nullptr);
}

// ---- the invoice grid's cell buttons ----

void TFrmDVI::PUDinValoare(double Valoare)
{
    TDataSet *l = Modul()->Intrari1;
    const double cant = l->Fields(fINTRARI1_Cant)->AsFloat();
    // Without a quantity there is nothing to divide by, and a value of 0 is taken as not given; in
    // both cases the price stays.
    if (cant == 0 || Valoare == 0)
        return;
    Edit(l);
    // The price is rounded to 5 decimals, so quantity times price may miss the typed value
    // slightly: 100 for 3 pieces gives 33.33333, which multiplies back to 99.99999.
    l->Fields(fINTRARI1_PU)->SetAsFloat(QlvRound(Valoare / cant, 5));
    TryToPost(l);
}

void TFrmDVI::LArtDocEditButtonClick(const String &Coloana)
{
    TDVIDB *m = Modul();
    TDataSet *l = m->Intrari1;
    // Column names are compared in upper case, and a column not named below does nothing.
    const String c = UpperCase(Coloana);
    if (c == "DENOBIECT")
    {
        // Lines already taken further and advance lines keep their article. The partner is asked
        // for here too when taxes depend on it.
        if (l->Fields(fINTRARI1_Preluat)->AsFloat() > 0 || l->Fields(fINTRARI1_TipLinie)->AsString() == "V" ||
            !checkRequirementsForTaxConstraints())
            return;
        if (Constanta("MifixExtins") == 1)
        {
            // A line without an asset goes through the whole choice, first asset and then service.
            // One that has its asset only changes the service.
            if (l->Fields(fINTRARI1_CodMifix)->AsLargeInt() == 0)
                ImbunatatireMifix(LArtDoc);
            else
                AlegeServiciuImbunatatire(LArtDoc);
        }
        else if (LinieDiscount(l->Fields(fINTRARI1_TipLinie)->AsString()) && DiscObj)
            DiscObj->SelectTipDiscount(LArtDoc, ValidareCont, false);
        else if (DocArtObj)
            DocArtObj->SelecteazaArticole(LArtDoc, false);
    }
    else if (c == "DENUM")
    {
        if (DocArtObj)
            DocArtObj->SelecteazaUMSec(LArtDoc);
    }
    else if (c == "VALOARE")
    {
        // Tested before the question, as no price could be worked out from the answer.
        if (l->Fields(fINTRARI1_Cant)->AsFloat() == 0)
            return;
        double v = 0;
        if (InputFloatValue("Pret = Valoare / Cantitate:", "Valoare: ", v, 0, 999999999))
            PUDinValoare(v);
    }
    else if (c == "INFOMF")
        SelectMF();
    else if (c == "CMDINT")
    {
        // Internal orders are listed for one warehouse, so a line without one has nothing to
        // choose from.
        const int64_t gest = l->Fields(fINTRARI1_GestProdAvizSub)->AsLargeInt();
        if (gest < 1)
            return;
        DCCmdInt1Connect(this);
        ProiectSecDB->SetIntVar(15, gest);
        ProiectSecDB->SetIntVar(17, 0);
        TDataSet *v = DCCmdInt1->DataSet();
        // The view is closed and opened again so that it is read with the warehouse just set, not
        // with that of the line before.
        v->Close();
        v->Open();
        if (TQlvDBDataViewProps *p = DCCmdInt1->Props())
        {
            QChar k(13);
            if (p->ShowSearch(k, LArtDoc, -1, l->Fields(fINTRARI1_CodCmdInt1)->AsLargeInt(), -1) == mrOk)
            {
                Edit(l);
                l->Fields(fINTRARI1_CodCmdInt1)->SetAsLargeInt(v->Fields(0)->AsLargeInt());
                l->Fields(fINTRARI1_CmdInt)->SetAsString(v->FieldByName("NrDoc")->AsString());
            }
        }
    }
}

// ---- the supplier ----

void TFrmDVI::BPartClick(TObject *)
{
    // Kept from before the choice: BPartComeback compares with it to see whether the partner
    // changed, and puts it back if the change is refused.
    OldPart = BPart->KeyValue();
}

void TFrmDVI::AfterPartenerSelectat(TDataSet *DataSet)
{
    TDVIDB *m = Modul();
    TDataSet *h = m->IntrTable;
    const int64_t moneda = DataSet->FieldByName("CodMoneda")->AsLargeInt();
    // The partner's currency is only a default: a currency already on the document stays.
    if (h->Fields(fINTRARI_Moneda)->AsLargeInt() == 0 && moneda != 0)
    {
        Edit(h);
        h->Fields(fINTRARI_Moneda)->SetAsLargeInt(moneda);
    }
    // This record carries the accounts configured for the partner. GetTipLinieServiciu reads it to
    // recognise advance accounts, so it must follow each choice.
    TDataSet *io = m->IoPartDoc;
    Edit(io);
    io->Fields(0)->SetAsLargeInt(DataSet->FieldByName("CodPart")->AsLargeInt());
    TDataSet *cfg = ValidarePart ? ValidarePart->DecrContPart.get() : nullptr;
    // Starts at 1 because field 0, the partner code, was set above. The others are matched by
    // name; those missing from the configuration keep their old value.
    if (cfg && cfg->Active())
        for (int i = 1; i < io->FieldCount(); ++i)
            if (TField *f = cfg->FindField(io->Fields(i)->FieldName()))
                io->Fields(i)->SetValue(f->Value());
    io->Post();
}

void TFrmDVI::BPartComeback(TObject *)
{
    TDVIDB *m = Modul();
    TDataSet *h = m->IntrTable;
    const int64_t part = BPart->KeyValue(), cod = h->Fields(fINTRARI_CodIntr)->AsLargeInt();
    const bool schimbat = part != OldPart;
    // Only a document with a code above 0 is tested for settled obligations. The old partner is
    // put back and Abort leaves silently, so no default of the refused partner is applied.
    if (schimbat && cod > 0 && DocCuObligatiiStinse(5, cod, String(), nullptr, false))
    {
        Edit(h);
        h->Fields(fINTRARI_Partener)->SetAsLargeInt(OldPart);
        Abort();
    }
    if (TDataSet *p = DCPart->DataSet(); p && p->Active() && !p->IsEmpty())
        DoAfterFurnSelectat(p);
    // The line being edited is posted first, since the steps below move through the lines or
    // delete them.
    Post(m->Intrari1);
    // Links to the former supplier's orders cannot stay. Without receptions the lines themselves
    // are removed; with receptions the lines are kept and only lose their links.
    if (schimbat && m->IntrLink->Active() && !m->IntrLink->IsEmpty())
    {
        if (m->DVIFaraNir)
            CurataLiniiDocument();
        else
            RupeLegaturiIntrLink();
    }
    // Offered also when the same partner is confirmed again, which lets the user return to the
    // list of notes and orders.
    SelecteazaAvizeComenzi();
}

void TFrmDVI::DoAfterFurnSelectat(TDataSet *DataSet)
{
    TDataSet *h = Modul()->IntrTable;
    Edit(h);
    // The write starts the ScadentaC branch of the header, which hands the new number of days to
    // the due dates.
    h->Fields(fINTRARI_ScadentaC)->SetAsLargeInt(DataSet->FieldByName("ScadentaC")->AsLargeInt());
    // Filled only when empty. After a change of partner it is, because the partner branch of the
    // header sets it to 0.
    if (h->Fields(fINTRARI_CodFiscal)->AsLargeInt() == 0)
        h->Fields(fINTRARI_CodFiscal)->SetAsLargeInt(DataSet->FieldByName("Cod_CodFiscal")->AsLargeInt());
    const int64_t part = DataSet->Fields(0)->AsLargeInt();
    // The current partner must be set before the two views are reopened below, so that they are
    // read for the new partner.
    SetPartenerCurent_CF(part);
    SetPartenerCurent_Locatii(part);
    DsLocatiiConnect(this);
    for (TDataSource *s : {static_cast<TDataSource *>(DSCodFiscal), static_cast<TDataSource *>(DsLocatii)})
        if (TDataSet *d = s->DataSet())
        {
            d->Close();
            d->Open();
        }
    TDataSet *loc = DsLocatii->DataSet();
    // A location already on the document is respected. A single one is taken without asking, while
    // with several the location button is pressed for the user.
    if (loc && loc->Active() && !loc->IsEmpty() && h->Fields(fINTRARI_CodLocatie)->AsLargeInt() == 0)
    {
        if (loc->RecordCount() == 1)
        {
            h->Fields(fINTRARI_CodLocatie)->SetAsLargeInt(loc->Fields(0)->AsLargeInt());
            AfterLocatieChoosen(loc);
        }
        else
            BLocatie->Click();
    }
}

void TFrmDVI::RupeLegaturiIntrLink()
{
    TDVIDB *m = Modul();
    TDataSet *l = m->Intrari1, *link = m->IntrLink;
    struct Garda
    {
        TDataSet *d;
        ~Garda()
        {
            // The link table ends up with no filter at all, even if an exception breaks the walk,
            // because other code expects to find all the links.
            d->SetFiltered(false);
            d->SetFilter(String());
        }
    } garda{link};
    for (l->First(); !l->Eof(); l->Next())
    {
        link->SetFilter("CodIntr1 = " + IntToStr(l->Fields(fINTRARI1_CodIntr1)->AsLargeInt()));
        link->SetFiltered(true);
        // Each deletion takes the row out of the filtered view, so the loop deletes the current
        // row until none is left, with no move to the next.
        while (!link->IsEmpty())
            link->Delete();
        link->SetFiltered(false);
        Edit(l);
        l->Fields(fINTRARI1_NrDocLink)->SetAsString(String());
        Post(l);
    }
}

void TFrmDVI::CurataLiniiDocument()
{
    TDVIDB *m = Modul();
    TDataSet *l = m->Intrari1;
    // Works on whatever line is current until none remains. The customs lines of each invoice line
    // go before the line itself, so none is left pointing to a deleted line.
    l->First();
    while (!l->IsEmpty())
    {
        const int64_t cod = l->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
        TMemTable vama;
        // The clone is made again at each pass, because the deletion below changes the table it
        // was taken from.
        while (Gaseste(vama, m->DVI1, fDVI1_CodIntr1, cod))
        {
            // The clone sees rows that the grid's filter may hide. If the real table cannot reach
            // the row, the loop must stop, or it would find the same row for ever.
            if (!m->DVI1->Locate("CodDVI1", Variant(static_cast<long long>(vama.Fields(fDVI1_CodDVI1)->AsLargeInt())),
                                 {}))
                break;
            if (Intr1_DVI1_Obj && Intr1_DVI1_Obj->DocArtObj)
                Intr1_DVI1_Obj->DocArtObj->DeleteRecord(true);
            else
                m->DVI1->Delete();
        }
        if (LinieDiscount(l->Fields(fINTRARI1_TipLinie)->AsString()))
        {
            Edit(l);
            l->Fields(fINTRARI1_Cant)->SetAsFloat(0);
            TryToPost(l);
        }
        // The count shows whether the article object really deleted the line. If not, or if there
        // is no such object, the line is deleted directly, so the outer loop moves on.
        const int inainte = l->RecordCount();
        if (DocArtObj)
            DocArtObj->DeleteRecord(true);
        if (l->RecordCount() == inainte)
            l->Delete();
    }
    // Calculated once more at the end, when all the lines are gone.
    if (DiscObj)
        DiscObj->CalculDiscountTotal();
}

void TFrmDVI::OnChooseAviz(int64_t Key, TDataSet *, bool &CanChoose)
{
    CanChoose = true;
    // The chosen note is remembered in the module; no choice is refused here.
    Modul()->CodAvizImportat = Key;
}

void TFrmDVI::SelecteazaAvizeComenzi()
{
    TDVIDB *m = Modul();
    TDataSet *h = m->IntrTable;
    // While this flag is up AfterArticolSelectat leaves out its prompts. It covers the whole
    // take-over and is lowered by the guard below.
    flgFromImport = true;
    struct Garda
    {
        TFrmDVI *f;
        ~Garda()
        {
            f->flgFromImport = false;
            // The dialog belongs to this method. It lives until the very end because its lists are
            // still read after it closes, and the pointer is emptied so that nobody uses it later.
            delete f->SelAvizCmd;
            f->SelAvizCmd = nullptr;
        }
    } garda{this};
    // The currency limits the offer only without receptions; otherwise 0 is passed.
    const int32_t moneda = m->DVIFaraNir ? int32_t(h->Fields(fINTRARI_Moneda)->AsLargeInt()) : 0;
    SelAvizCmd = new TESelAvizCmd(5, int32_t(BPart->KeyValue()), h->Fields(fINTRARI_DataDoc)->AsDateTime(), m->Intrari1,
                                  m->IntrLink, m->IntrLinkInitial, moneda, 0, 0, false, nullptr, false, nullptr,
                                  nullptr, false);
    TESelAvizCmd *s = SelAvizCmd;
    // The dialog works through the window's own handlers, so a line taken over is completed or
    // deleted in the same way as one entered by hand.
    s->DoDeleteDocRecord = [this](TObject *x) { BDelArtClick(x); };
    s->AfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    s->AfterLineImported = [this](TDataSet *d) { AfterLinieComandaImportata(d); };
    // Without receptions the dialog opens at once, and the global processing and the order
    // observations below do not apply.
    if (m->DVIFaraNir)
    {
        s->ShowModal();
        return;
    }
    // With nothing left to deliver from this supplier, the dialog is not shown.
    if (!s->ViewNesosite || !s->ViewNesosite->Active() || s->ViewNesosite->IsEmpty())
        return;
    {
        struct GardaGlobala
        {
            TFrmDVI *f;
            ~GardaGlobala()
            {
                if (f->TaxeAccizeObj)
                    f->TaxeAccizeObj->SetPrelucrareGlobala(false);
                if (f->DiscObj)
                {
                    // Global processing must be switched off before the total is calculated. It is
                    // on while the lines come in, so that the discounts are worked out together at
                    // the end and not only line by line.
                    f->DiscObj->SetPrelucrareGlobala(false);
                    f->DiscObj->CalculDiscountTotal();
                }
            }
        } g{this};
        if (DiscObj)
            DiscObj->SetPrelucrareGlobala(true);
        if (TaxeAccizeObj)
            TaxeAccizeObj->SetPrelucrareGlobala(true);
        s->ShowModal();
    }
    // Closing the dialog without taking any article leaves the observations as they were.
    if (!s->ArticoleGenerate)
        return;
    if (s->ListaObs && s->ListaObs->Count() > 0)
    {
        Edit(h);
        // The collected texts replace the header's observations; they are not added to them.
        h->Fields(fINTRARI_Obs)->SetAsString(ObsDinLista(s->ListaObs->Text()));
    }
    if (Constanta("ObsCmdFPeLotPropriu") == 1)
        ObsComenziPeLot(s->ViewNesosite);
}

String TFrmDVI::ObsDinLista(const String &Text)
{
    // The pair has to be replaced before the single characters, otherwise each line end would give
    // two separators: a and b on two lines must become a;b and not a;;b.
    String r = StringReplace(Text, "\r\n", ";", {rfReplaceAll});
    r = StringReplace(r, "\n", ";", {rfReplaceAll});
    return StringReplace(r, "\r", ";", {rfReplaceAll});
}

void TFrmDVI::ObsComenziPeLot(TDataSet *Comenzi)
{
    TDVIDB *m = Modul();
    TDataSet *link = m->IntrLink, *ns = m->NirStoc;
    // The links are walked on a clone, so the document's own link table keeps its row and filter.
    TMemTable legaturi;
    legaturi.CloneCursor(*link, true);
    legaturi.SetFiltered(false);
    for (legaturi.First(); !legaturi.Eof(); legaturi.Next())
    {
        const int64_t linie = legaturi.Fields(fINTRLINK_CodIntr1)->AsLargeInt();
        // Only lines with a negative code are handled; the rest keep the lot text they have.
        if (linie >= 0)
            continue;
        TMemTable vama;
        if (!Gaseste(vama, m->DVI1, fDVI1_CodIntr1, linie))
            continue;
        const int64_t codVama = vama.Fields(fDVI1_CodDVI1)->AsLargeInt();
        // The reception rows may be filtered to another customs line, and Locate would not find
        // the one needed.
        if (ns->Filtered())
            ns->SetFiltered(false);
        if (!ns->Locate("CodDVI1", Variant(static_cast<long long>(codVama)), {}))
            continue;
        // The order line is searched in the dialog's list, which is why this runs while the dialog
        // still exists. A link whose order line is not in the list is passed over.
        if (!Comenzi->Locate("CodComanda1", legaturi.Fields(fINTRLINK_CodLinieComanda)->Value(), {}))
            continue;
        Edit(ns);
        ns->Fields(fNIRSTOC_SerieLot)->SetAsString(Comenzi->FieldByName("ObsArticol")->AsString());
        TryToPost(ns);
    }
}

void TFrmDVI::LegaComenzi()
{
    SelecteazaAvizeComenzi();
}
