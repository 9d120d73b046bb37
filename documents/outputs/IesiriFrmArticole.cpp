// The sales document window: the checks before a chosen article is written into a line, the kind of a service
// line, and the questions and defaults after it is written.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/inputs/IntrariFrmUtil.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/obligations/ScadenteStorno.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CentreCostFrm.h"
#include "nomenclatures/NCentreCostDB.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NContDB.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/QlvToolsStari.h"
#include "tools/SelectArtObj.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/RichEdit.h"

#include <cmath>

using namespace iesirifrm;
using namespace intrarifrm;

namespace
{
// FindField gives null for a column the dataset lacks, where FieldByName would raise. A null
// dataset gives null too, so callers can test the result once and skip the copy.
TField *Optional(TDataSet *d, const char *Nume)
{
    return d ? d->FindField(Nume) : nullptr;
}
} // namespace

// This shows the message and returns; it neither raises nor stops the selection. A caller that
// refuses an article has to clear CanSelect itself, as refuza does.
void TFrmIesiri::Eroare(const String &Text) const
{
    MultiLangMsgDlg(Text, String(), mtError, taCenter, {mbOK}, mbOK, 0);
}

void TFrmIesiri::Info(const String &Text) const
{
    MultiLangMsgDlg(Text, String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
}

bool TFrmIesiri::EsteContAvans(int64_t Cont) const
{
    int32_t a = 0, b = 0;
    // an account the partner does not have reads 0: no account is an advance account
    return Cont != 0 && EsteContAvansFactura(IesiriDB->IoPartDoc, Cont, a, b);
}

bool TFrmIesiri::EsteContGarantie(int64_t Cont) const
{
    int32_t a = 0, b = 0;
    return Cont != 0 && EsteContGarantieFactura(IesiriDB->IoPartDoc, Cont, a, b);
}

// ---- before the article is written ----

void TFrmIesiri::BeforeArticolSelectat(TDataSet *DataSet, bool &CanSelect)
{
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable, *l = m->Iesiri1;
    const int32_t t = TipDoc();
    // The article is allowed until a check says otherwise. The checks run in number order and a
    // refusal leaves the method at once. The line still holds its old article here, which lets the
    // checks compare it with the chosen one.
    CanSelect = true;
    const String tipArt = DataSet->FieldByName("TipArticol")->AsString();
    const int64_t contServ = DataSet->FieldByName("ContServiciu")->AsLargeInt();
    const int64_t obiectAles = DataSet->FieldByName("CodObiect")->AsLargeInt();
    const int64_t linie = l->Fields(fIESIRI1_Codies1)->AsLargeInt();
    // refuza returns nothing, which lets a check refuse, show its message and leave in a single
    // return statement. With CaEroare false an information box replaces the error box.
    auto refuza = [&](const String &Text, bool CaEroare = true)
    {
        CanSelect = false;
        if (CaEroare)
            Eroare(Text);
        else
            Info(Text);
    };
    // 2
    if (t == 26 && tipArt == "0")
        return refuza("Trebuie sa selectezi un serviciu ....");
    // 3
    if (TField *p = Optional(l, "CodLivr1ProdVal"); p && p->AsLargeInt() != 0)
    {
        // Abort raises a silent exception, so CanSelect stays true here and the caller is stopped
        // by the exception instead of the flag.
        Info("Articol provenit de pe descarcare articole compuse. ##Nu poti sterge !");
        Abort();
    }
    // 4
    if ((In(t, {14, 15}) || (t == 20 && h->Fields(fIESIRI_Custodie)->AsLargeInt() == 1)) && tipArt == "1")
        return refuza("Articolele de tip serviciu nu sunt permise pe acest tip de document ....");
    // 5
    if (t == 20 && tipArt == "1" && EsteContAvans(contServ))
        return refuza("Nu poti selecta avansuri de facturat pe avize !");
    // 6
    if (t == 20 && linie != 0 && LinieAvizIesireStinsa(linie))
        return refuza("Nu poti inlocui articolul existent cu un altul ## deoarece exista deja factura emisa pentru "
                      "avizul curent  !!");
    // 7
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT COUNT(*) FROM <OWNER>.CHELTAVANS WHERE CODIES1 = " + IntToStr(linie));
        q.Open();
        if (q.Fields(0)->AsLargeInt() > 0)
            return refuza("``Articolul figureaza deja in evidenta veniturilor in avans.\r\r Nu-l poti inlocui cu un "
                          "altul",
                          false);
    }
    // 8
    if (!DetaliiValide())
        return refuza("Nu poti inlocui articolul existent cu un altul ## deoarece el creaza NIR-uri din care s-au "
                      "facut livrari. !");
    // 9
    const int64_t obiectLinie = l->Fields(fIESIRI1_Codobiect)->AsLargeInt();
    // The links belong to the article being replaced. With object 120 on the line, choosing 120
    // again keeps them; choosing 121 deletes them and clears the link text and the storno
    // reference. A line without an article skips this.
    if (obiectLinie != 0 && obiectLinie != obiectAles)
    {
        if (t == 23)
            m->StergeDinIesProdLink(linie);
        else
            m->StergeDinIesLink(linie);
        Edit(l);
        l->Fields(fIESIRI1_Nrdoclink)->SetAsString(String());
        l->Fields(fIESIRI1_Codies1storno)->SetAsLargeInt(0);
    }
    // 10
    if (In(t, {19, 20, 21}) && tipArt == "1")
    {
        const int64_t v = Constanta("ValidCheltVenitDoc");
        const String clasa = ConstantaText("ClasaChelt");
        // The account's symbol is compared by prefix: with ClasaChelt "6", 628 is refused and 704
        // passes. An empty class must skip the test, since a prefix of length 0 would equal it for
        // every account.
        if ((v == 1 || v == 3) && !clasa.isEmpty() && LeftStr(GetSimbolCont(contServ), Length(clasa)) == clasa)
            return refuza("Nu poti selecta un serviciu cu cont de cheltuiala !``");
    }
    // 11
    if (In(t, {19, 20, 21}) && Constanta("WarnAreContract") == 1)
    {
        // Contracts are looked up by partner and date, so both must be filled. If either is
        // missing, the selection is refused before the lookup.
        if (!TestAsDateTime(h->Fields(fIESIRI_Datadoc), 0, "Introdu data document !!", RData) ||
            !TestAsInteger(h->Fields(fIESIRI_Partener), 0, "Selecteaza partenerul !", BPart))
        {
            CanSelect = false;
            return;
        }
        const int64_t part = h->Fields(fIESIRI_Partener)->AsLargeInt();
        const TDateTime data = h->Fields(fIESIRI_Datadoc)->AsDateTime();
        if (AmContractLaArticolul(27, obiectAles, part, data) || AmContractLaArticolul(34, obiectAles, part, data))
            MultiLangMsgDlg("Atentie, exista contract la acest articol.", String(), mtWarning, taCenter, {mbOK},
                            mbOK, 0);
    }
    // 12
    if (In(t, {19, 20}) && DoarCuOfertaFurn)
    {
        if (!TestAsDateTime(h->Fields(fIESIRI_Datadoc), 0, "Introdu data document !!", RData))
        {
            CanSelect = false;
            return;
        }
        // A missing offer only informs and does not refuse the article; within this check, only
        // the missing date above does that.
        if (!CheckOfertaFurn(h->Fields(fIESIRI_Datadoc)->AsDateTime(), int32_t(obiectAles)))
            Info("``Nu exista o oferta activa de la furnizori pentru acest articol ");
    }
}

// False as soon as one stock position tied to the line has deliveries, which makes check 8 of
// BeforeArticolSelectat refuse the replacement. With either dataset closed there is nothing to
// compare and the answer is true.
bool TFrmIesiri::DetaliiValide()
{
    TIesiriDB *m = Modul();
    TDataSet *l1 = m->Livr1, *ns = m->NIRSTOC;
    if (!l1 || !l1->Active() || !ns || !ns->Active())
        return true;
    const int64_t linie = m->Iesiri1->Fields(fIESIRI1_Codies1)->AsLargeInt();
    TMemTable c(nullptr);
    // The clone has its own cursor and filter over the same rows, so narrowing it to this line
    // leaves Livr1 where the window has it. The filter is off while its text changes.
    c.CloneCursor(*l1);
    c.SetFiltered(false);
    c.SetFilter("CodIes1 = " + IntToStr(linie));
    c.SetFiltered(true);
    for (c.First(); !c.Eof(); c.Next())
    {
        const int64_t poz = c.Fields(fLIVR1_CodNirStoc)->AsLargeInt();
        // Rows with position 0 are skipped. Locate moves the cursor of NIRSTOC itself, which is
        // not cloned, and deliveries are counted just for positions found in it.
        if (poz != 0 && ns->Locate("CodNirStoc", Variant(poz), {}) &&
            m->GetNumarLivrariDinNirstoc(poz, c.Fields(fLIVR1_CodLivr1)->AsLargeInt()) > 0)
            return false;
    }
    return true;
}

// CharServiciu is written only for an advance ('V') or a guarantee ('R') account. Otherwise it
// keeps what the caller put in, so it needs a default beforehand. An account matching both gives
// 'V'. AfterArticolSelectat tests these same letters in the line type.
void TFrmIesiri::GetTipLinieServiciu(int64_t ContServiciu, QChar &CharServiciu)
{
    if (EsteContAvans(ContServiciu))
        CharServiciu = 'V';
    else if (EsteContGarantie(ContServiciu))
        CharServiciu = 'R';
}

// ---- after the article is written ----

bool TFrmIesiri::PartenerSelectat()
{
    const int32_t t = TipDoc();
    // The partner is demanded only on new documents of types 19 and 20 with CerePartFirst set; in
    // other cases the answer is true even with no partner chosen.
    if (!(t == 19 || t == 20) || Modul()->IesTable->NetState() != dsNetInsert || !CerePartFirst)
        return true;
    TField *p = Antet()->Fields(fIESIRI_Partener);
    // the partner lookup is offered first; the message only when it is still empty
    if (p->AsLargeInt() == 0 && BPart->Enabled())
        BPart->Click();
    return TestAsInteger(p, 0, "Nu ai selectat partenerul ...", BPart);
}

// The steps depend on their order: values copied from the article, then quantity, storno state,
// price and cost centre, with coada posting the last changes on each normal way out. Later steps
// read what earlier ones wrote into the line.
void TFrmIesiri::AfterArticolSelectat(TDataSet *DataSet)
{
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable, *l = m->Iesiri1;
    const int32_t t = TipDoc();
    // These readers go to the field on each call, so they see what earlier steps or dialogs
    // changed. The variable tip in step 10, by contrast, is a copy taken at one moment.
    auto S = [l](int c) { return l->Fields(c)->AsString(); };
    auto N = [l](int c) { return l->Fields(c)->AsFloat(); };
    auto I = [l](int c) { return l->Fields(c)->AsLargeInt(); };
    const bool interactiv = !flgFromImport;
    // A null DataSet, or the line's own dataset, gives no view properties and so no search window.
    // cere then returns false without asking, as it has no window to attach the panel to.
    TQlvDBDataViewProps *props = DataSet && DataSet != l ? GetDataViewProps(DataSet) : nullptr;
    TComponent *fereastra = props ? props->SearchForm() : nullptr;
    auto cere = [&](const String &Field, const String &Text, bool ReadOnly, bool FaraMinus = false,
                    TNotifyEvent AltText = nullptr)
    {
        if (!fereastra)
            return false;
        const int r = TQlvDataPanelFrm::Execute(fereastra, DsIesiri1, Field, Text, {}, 100, 100, "CantPret", AltText,
                                                false, false, FaraMinus, String(), nullptr, ReadOnly);
        if (r == 1)
            Post(l);
        return r == 1;
    };
    auto cereCant = [&]
    {
        // a click on the unit's name changes the line's unit
        cere("Cant", "Cantitate|" + S(fIESIRI1_Denum), false, MinusNotAllowed, [this](TObject *s) { ModiUM(s); });
    };
    const bool cerePret = KConst && KConst->GetConstObj("CerePret", true)->AsString() == "1" &&
                          !In(int32_t(Constanta("ExclCerePretIes")), {1, 3});
    // inCache places the cache on the line's article; campCache then reads the record the cache
    // stands on. Calling campCache without a successful inCache first could read another article's
    // values.
    auto inCache = [&] { return KConst && KConst->SetRecordNartObj(I(fIESIRI1_Codobiect)); };
    auto campCache = [&](const char *Nume) { return KConst ? KConst->GetNArtObj()->FindField(Nume) : nullptr; };
    // An advance or guarantee line gets quantity 1, so that its price is also its value, and a
    // fixed link text. The true result tells the caller not to ask for a quantity.
    auto avansSauGarantie = [&]
    {
        const String tip = S(fIESIRI1_Tiplinie);
        if (tip != "V" && tip != "R")
            return false;
        Edit(l);
        l->Fields(fIESIRI1_Cant)->SetAsFloat(1);
        l->Fields(fIESIRI1_Nrdoclink)->SetAsString(tip == "V" ? "Avans " : "Garantie ");
        Post(l);
        return true;
    };
    auto storno = [&](bool &Avans, bool &Garantie)
    {
        const String tip = S(fIESIRI1_Tiplinie);
        if (StornoAvans)
        {
            // With StornoValDoc at 1 the limit is the document's value rounded to two decimals, so
            // 119.996 becomes 120.00; other settings give 0. It is set before EsteStornoAvans is
            // asked.
            StornoAvans->LimitaDeStins =
                Constanta("StornoValDoc") == 1 ? std::round(h->Fields(fIESIRI_Valdoc)->AsFloat() * 100) / 100 : 0;
            Avans = StornoAvans->EsteStornoAvans(false);
            // The line still names an obligation but is no longer an advance storno. Its links are
            // broken with the number read from the line, and then it is turned back into an
            // advance.
            if (!Avans && I(fIESIRI1_Codobligstorno) != 0 && tip == "V")
            {
                StornoAvans->RupeLegaturiStorno(I(fIESIRI1_Codobligstorno));
                StornoAvans->ChangeStornoIntoAvans();
            }
        }
        if (StornoGarantie)
        {
            Garantie = StornoGarantie->EsteStornoGarantie(false);
            if (!Garantie && I(fIESIRI1_Codobligstorno) != 0 && tip == "R")
            {
                StornoGarantie->RupeLegaturiStorno(I(fIESIRI1_Codobligstorno));
                StornoGarantie->ChangeStornoIntoGarantie();
            }
        }
    };
    // The interactive, import and type 26 paths all finish here. Columns the chosen row lacks
    // leave the line's values alone, and the Post at the end also stores edits that earlier steps
    // left open.
    auto coada = [&]
    {
        if (ObsArticolIes == 3)
        {
            Edit(l);
            l->Fields(fIESIRI1_Obs)->SetAsString(GetObsObiect(I(fIESIRI1_Codobiect)));
        }
        if (inCache())
            if (TField *v = campCache("CODVAMAL"))
            {
                Edit(l);
                l->Fields(fIESIRI1_Codvamal)->SetAsString(v->AsString());
            }
        if (TField *f = Optional(DataSet, "RISC_FISCAL"))
        {
            Edit(l);
            l->Fields(fIESIRI1_Riscfiscal)->SetValue(f->Value());
        }
        if (TField *f = Optional(DataSet, "CODCPV"))
        {
            Edit(l);
            l->Fields(fIESIRI1_Codcpv)->SetValue(f->Value());
        }
        Post(l);
    };

    // 1
    TQlvDataPanelFrm::GetForm()->ClearInfo();
    if (TField *f = h->FindField("ScadenteSetateManual"); f && f->AsLargeInt() != 0)
    {
        Edit(h);
        f->SetAsInteger(0);
    }
    TControl *ancora = DocArtObj && DocArtObj->SelectareMultipla ? static_cast<TControl *>(bAddArt)
                                                                   : static_cast<TControl *>(LArtDoc);
    const bool cereCentru = KConst && KConst->GetConstObj("CereCentru", true)->AsString() == "1";
    // 2: invoices for earlier delivery notes
    if (t == 26)
    {
        // Type 26 is handled whole in this block and returns, so the later numbered steps do not
        // apply to it. An import skips the questions and goes straight to coada.
        if (interactiv)
        {
            if (!avansSauGarantie())
                if (KConst && KConst->GetConstObj("CereCantitate", true)->AsString() == "1")
                    cereCant();
            // The price is worked out before the question, so the panel opens on what SolvePret
            // left in the line.
            if (S(fIESIRI1_Tiplinie) == "S")
                SolvePret();
            bool a = false, g = false;
            storno(a, g);
            if (!a && !g && cerePret)
                cere("PU", "Pret|" + BMoneda->Caption(), PretReadOnly);
            if (S(fIESIRI1_Tiplinie) == "S")
            {
                // The default warehouse is written first because CautaGestiune passes the line's
                // Gestact to the search as the current choice.
                if (TField *g1 = Optional(DataSet, "GestImplicita"))
                {
                    Edit(l);
                    l->Fields(fIESIRI1_Gestact)->SetValue(g1->Value());
                }
                if (ConditiiConstante())
                    CautaGestiune(ancora);
            }
            if (cereCentru)
                CautaCentruCost(ancora);
        }
        coada();
        return;
    }
    // 3-4
    if (!interactiv)
    {
        if (inCache())
        {
            if (t == 16)
            {
                Edit(l);
                if (TField *f = campCache("CodIntern"))
                    l->Fields(fIESIRI1_Codintern)->SetAsString(f->AsString());
                if (TField *f = campCache("CodExtern"))
                    l->Fields(fIESIRI1_Codextern)->SetAsString(f->AsString());
            }
            if (TField *f = campCache("lunigarantie"))
            {
                Edit(l);
                l->Fields(fIESIRI1_Garantie)->SetValue(f->Value());
            }
        }
    }
    else
    {
        for (auto [c, nume] : {std::pair{fIESIRI1_D1, "D1"}, std::pair{fIESIRI1_D2, "D2"},
                               std::pair{fIESIRI1_D3, "D3"}, std::pair{fIESIRI1_Relatieum1, "RelatieUM1"},
                               std::pair{fIESIRI1_Um1, "UM1"}})
            if (TField *f = Optional(DataSet, nume))
            {
                Edit(l);
                l->Fields(c)->SetValue(f->Value());
            }
        Post(l);
        if (TField *f = Optional(DataSet, "UM2"); f && l->FindField("UM2"))
        {
            Edit(l);
            l->FieldByName("UM2")->SetValue(f->Value());
            Post(l);
        }
        if (inCache())
            if (TField *f = campCache("lunigarantie"))
            {
                Edit(l);
                l->Fields(fIESIRI1_Garantie)->SetValue(f->Value());
            }
        if (props)
        {
            if (TField *r = Optional(DataSet, "Rotunjire"); r && l->FindField("Rotunjire"))
            {
                Edit(l);
                l->FieldByName("Rotunjire")->SetValue(r->Value());
            }
            if (TField *p = Optional(DataSet, "Promotie"); p && l->FindField("Promotie"))
            {
                Edit(l);
                l->FieldByName("Promotie")->SetValue(p->Value());
            }
        }
    }
    // 5
    if (h->Fields(fIESIRI_Rivuvi)->AsLargeInt() == 0 && LIVR_Obj && DocArtObj)
        LIVR_Obj->CheckNIRLIVR(DocArtObj->ArticoleDeStoc(), false);
    // 6
    if (interactiv && In(t, {19, 20, 21}) && inCache())
        if (TField *f = campCache("CantVanz"); f && f->AsFloat() != 0)
        {
            // CantVanz replaces whatever quantity the line had. With CantVanz 6 the line gets 6,
            // and step 7 finds a non-zero quantity and does nothing. With CantVanz 0, quantity 0
            // and IntIesCantImpl 1, the line gets 1.
            Edit(l);
            l->Fields(fIESIRI1_Cant)->SetAsFloat(f->AsFloat());
        }
    // 7
    const double implicit = ConstantaFloat("IntIesCantImpl");
    if (interactiv && implicit != 0 && N(fIESIRI1_Cant) == 0)
    {
        Edit(l);
        l->Fields(fIESIRI1_Cant)->SetAsFloat(implicit);
    }
    // 8
    if (DocArtObj && DocArtObj->SchimbServiciuInArtStoc && LIVR_Obj)
        LIVR_Obj->DistribuieCant();
    // Imports end here, after the distribution: no discount, storno or price step below runs for
    // them.
    if (!interactiv)
    {
        coada();
        return;
    }
    // 9
    if (In(t, {19, 20}) && DiscountPart != 0 && (ColDiscPart == 1 || ColDiscPart == 2))
    {
        // A promotion line takes no partner discount, and a missing Promotie column counts as no
        // promotion. ColDiscPart picks where the discount goes: 2 to Procdisc, 1 to Addim.
        TField *promo = l->FindField("Promotie");
        if (!promo || promo->AsLargeInt() == 0)
        {
            Edit(l);
            l->Fields(ColDiscPart == 2 ? fIESIRI1_Procdisc : fIESIRI1_Addim)->SetAsFloat(DiscountPart);
        }
    }
    if (DiscountContract())
        SolveDiscountContract(LArtDoc, false);
    // the service account (FModificareCServicii 2) was asked as the engine wrote the article, through this window's
    // account validator (DocArtObj->ValidSelCont): asking here again would ask twice
    if (Constanta("TipButonCC") == 2 && inCache())
        if (TField *a = campCache("CodArticol"); a && KConst->SetRecordNart(a->AsLargeInt()))
            if (TField *c = KConst->GetNArt()->FindField("CodCentru"))
            {
                Edit(l);
                l->Fields(fIESIRI1_Codcentru)->SetValue(c->Value());
            }
    // 10
    const String tip = S(fIESIRI1_Tiplinie);
    if (S(fIESIRI1_Nrdoclink).isEmpty() && tip != "V" && tip != "R" && !m->FromUtilaje)
    {
        if (KConst && KConst->GetConstObj("CereCantitate", true)->AsString() == "1" &&
            !(t == 15 && h->Fields(fIESIRI_Tiptranzactie)->AsLargeInt() == 2))
        {
            const double inainte = N(fIESIRI1_Cant);
            // a weighed article on a weighing invoice takes its quantity from the scale
            if (CereCantarului(false))
                PreiaDeLaCantar(l);
            else if (const int64_t r = I(fIESIRI1_Relatieum1); r >= 1 && r <= 12 && I(fIESIRI1_Um1) > 0)
            {
                // the quantity follows from the units of measure, on stock lines only
                if (S(fIESIRI1_Tiplinie) == "=")
                    GetCantFromRelatiiUM();
            }
            else
                cereCant();
            // A quantity that ends where it began is distributed from here: 1 confirmed as 1 gives
            // a difference of 0 and makes the call, 1 changed to 5 does not. The 1e-12 absorbs
            // floating-point noise.
            if (std::fabs(N(fIESIRI1_Cant) - inainte) < 1e-12 && LIVR_Obj)
                LIVR_Obj->DistribuieCant();
        }
    }
    else
        avansSauGarantie();
    // 11
    bool stornoAvans = false, stornoGarantie = false;
    if (I(fIESIRI1_Codobligstorno) != 0 && tip != "V" && StornoAvans)
    {
        // The link is broken while its number is still on the line, and only then is the number
        // set to 0; the other order would lose it. stornoAvans stays false, so the price step
        // follows unless a guarantee storno is found.
        StornoAvans->RupeLegaturiStorno(I(fIESIRI1_Codobligstorno));
        Edit(l);
        l->Fields(fIESIRI1_Codobligstorno)->SetAsLargeInt(0);
        Post(l);
        if (StornoGarantie)
            stornoGarantie = StornoGarantie->EsteStornoGarantie(false);
    }
    else
        storno(stornoAvans, stornoGarantie);
    // 12
    if (!stornoAvans && !stornoGarantie)
    {
        // A storno line skips this whole block, price included. On a promotion a discount of, say,
        // 10 is reset to 0 before SolvePret runs, except on the four listed document types.
        if (!In(t, {14, 15, 23, 24}))
            if (TField *p = Optional(DataSet, "Promotie"); p && p->AsLargeInt() == 1 && N(fIESIRI1_Procdisc) != 0)
            {
                Edit(l);
                l->Fields(fIESIRI1_Procdisc)->SetAsFloat(0);
            }
        // avansSauGarantie may already have set 1 for an advance; this setting lets the user
        // change it before the price is solved.
        if (props && Constanta("CereCantAvans") == 1 && tip == "V")
            cereCant();
        SolvePret();
        if (props && cerePret)
            cere("PU", "Pret|" + BMoneda->Caption(), PretReadOnly);
        if (tip == "S")
        {
            if (TField *g = Optional(DataSet, "GestImplicita"))
            {
                Edit(l);
                l->Fields(fIESIRI1_Gestact)->SetValue(g->Value());
            }
            if (ConditiiConstante())
                CautaGestiune(ancora);
        }
    }
    // 13
    if (cereCentru)
        CautaCentruCost(ancora);
    // The panel hangs on the search window when there is one, otherwise on this window. The
    // callback asks the selector for the line's stock information and does nothing without a
    // selector.
    if (In(t, {19, 20}) && m->NeedExtensieIesiri1EXT && Constanta("CereDateIesiri1EXT") == 1 && m->Iesiri1EXT &&
        m->Iesiri1EXT->Active())
        CereValoriExtensie(
            m->Iesiri1EXT, l, m->InfoIesiri1EXT.get(), m->InfoIesiri1Ext_Predef.get(), fereastra ? fereastra : this,
            DsIesiri1EXT,
            [this, l](TRichEdit *re)
            {
                if (DocArtObj && DocArtObj->FSelArt && re)
                    DocArtObj->FSelArt->GetInfoStocArticol(l, re, DocArtObj->FSelArt->Blind, nullptr);
            },
            S(fIESIRI1_Denobiect));
    coada();
}

// Decides whether a service line gets the warehouse search. GestServValidare 2 turns it off;
// otherwise it is on for every line, unless GestServValidChV is 1 and an income class is given.
bool TFrmIesiri::ConditiiConstante() const
{
    if (Constanta("GestServValidare") == 2)
        return false;
    const String clasa = ConstantaText("ClasaVenit");
    if (Constanta("GestServValidChV") != 1 || clasa.isEmpty())
        return true;
    // One character more than the class is compared because the symbol is expected to open with a
    // bracket: with ClasaVenit "7", "(704" matches "(7" and "(628" does not.
    return LeftStr(Linii()->Fields(fIESIRI1_Simbolcontserv)->AsString(), Length(clasa) + 1) == "(" + clasa;
}

void TFrmIesiri::DCCentreCostConnect()
{
    if (DCCentreCost->DataSet())
        return;
    TQlvDBModule::AllocModule(CentreCostDB, &TCentreCostDB::Make, Qlv32_MainSQLConnection);
    CentreCostDB->ViewMic->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmCentreCost(o); });
    DCCentreCost->SetDataSet(CentreCostDB->ViewMic->GetView(intptr_t(this) & 0x3FFFFFFF));
    if (TQlvDBDataViewProps *p = DCCentreCost->Props())
        p->BeforeShowSearch = [this](TObject *s, TDataSet *d) { BeforeShowCC(s, d); };
}

void TFrmIesiri::CautaGestiune(TControl *Ancora)
{
    TDataSet *l = Linii();
    DCAllGestConnect();
    TQlvDBDataViewProps *p = DCAllGest->Props();
    if (!p)
        return;
    QChar k(13);
    if (p->ShowSearch(k, Ancora, -1, l->Fields(fIESIRI1_Gestact)->AsLargeInt(), -1) == mrOk)
    {
        Edit(l);
        // The key is taken by position, so the view's first column must stay the warehouse number.
        // The line is left unposted here; AfterArticolSelectat posts it through coada.
        l->Fields(fIESIRI1_Gestact)->SetAsLargeInt(p->View()->Fields(0)->AsLargeInt());
    }
}

void TFrmIesiri::CautaCentruCost(TControl *Ancora)
{
    TDataSet *l = Linii();
    DCCentreCostConnect();
    if (TQlvDBDataViewProps *p = DCCentreCost->Props())
    {
        QChar k(13);
        if (p->ShowSearch(k, Ancora, -1, l->Fields(fIESIRI1_Codcentru)->AsLargeInt(), -1) == mrOk)
        {
            Edit(l);
            l->Fields(fIESIRI1_Codcentru)->SetAsLargeInt(p->View()->Fields(0)->AsLargeInt());
        }
    }
    // Unlike CautaGestiune, this posts the line even after a cancelled search, which also stores
    // edits left open by earlier steps.
    Post(l);
}
