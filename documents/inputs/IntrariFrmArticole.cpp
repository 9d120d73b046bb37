// The article chosen on a line of the input document window, the prompts that complete it, and the small line
// services around it: unit relations, wholesale and production prices, weighing and shelf labels.
#include "documents/inputs/IntrariFrm.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/NIntrariDB.h"
#include "documents/obligations/ScadenteStorno.h"
#include "documents/printlists/ListNirDoc.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/ListUtils.h"
#include "nomenclatures/FrmRelatieUMDimensiuni.h"
#include "nomenclatures/NCentreCostDB.h"
#include "nomenclatures/NContDB.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NUmDB.h"
#include "retail/weighing/CantarFrm.h"
#include "session/ConstGlobals.h"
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
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>
#include <limits>

using namespace intrarifrm;

namespace
{
// A notice with a single OK button and no answer to read back, so a caller that refuses something
// has to set its own result as well as show the text.
void Mesaj(const String &Text, TMsgDlgType Tip)
{
    MultiLangMsgDlg(Text, String(), Tip, taCenter, {mbOK}, mbOK, 0);
}
// Gives null both for a missing dataset and for a field the dataset lacks. Selector views differ
// in the columns they offer, so callers test the result before they read a value.
TField *Optional(TDataSet *d, const char *Nume)
{
    return d ? d->FindField(Nume) : nullptr;
}
// The NirStoc row of a document line made current; false when it has none.
bool NirStocDeLinie(TDataSet *NirStoc, int64_t CodIntr1)
{
    // Locate moves NirStoc itself, and that is relied upon: after a true result the callers read
    // the fNIRSTOC columns directly from the current row. The Active test stands first so that a
    // closed table is not searched.
    return NirStoc->Active() && NirStoc->Locate("CodIntr1", Variant(CodIntr1), {});
}
// Counts the rows of a detail table that belong to one document line by narrowing the table's own
// filter for a moment. A null or closed table counts as having no rows.
bool AreRandCuLinie(TDataSet *Tabela, int64_t CodIntr1)
{
    if (!Tabela || !Tabela->Active())
        return false;
    // The filter belongs to the shared table, so its text and its on/off state are kept here and
    // put back by the destructor. That covers the return as well as an exception raised while
    // filtering or counting.
    struct Garda
    {
        TDataSet *t;
        String vechi;
        bool filtrat;
        ~Garda()
        {
            t->SetFilter(vechi);
            t->SetFiltered(filtrat);
        }
    } g{Tabela, Tabela->Filter(), Tabela->Filtered()};
    Tabela->SetFilter("CodIntr1 = " + IntToStr(CodIntr1));
    Tabela->SetFiltered(true);
    return Tabela->RecordCount() > 0;
}
} // namespace

// ---- prompts ----

bool TFrmIntrari::Cere(TDataSource *Sursa, const String &Field, const String &Text, TQlvDBDataViewProps *Props,
                       TControl *Ancora, bool Masca)
{
    // The prompt is attached to the article search form when there is one, otherwise to the anchor
    // control, and to this window as the last resort.
    TComponent *parinte = Props && Props->SearchForm() ? Props->SearchForm() : Ancora ? Ancora : this;
    const int r = TQlvDataPanelFrm::Execute(parinte, Sursa, Field, Text, [this](TRichEdit *l) { ShowArtInfo(l); },
                                            100, 100, "CantPret", nullptr, Masca, false, false, String(), nullptr,
                                            false);
    // Only a confirmed prompt, result 1, is posted. The return value lets callers tie further work
    // to the confirmation, as the markup prompt does before it passes the new percentage on to the
    // receipt note.
    if (r == 1)
        TryToPost(Sursa->DataSet());
    return r == 1;
}

// Passed by Cere to every prompt as the callback that fills its information text. It does nothing
// when there is no selector object or no rich edit, so prompts can also run without article
// information.
void TFrmIntrari::ShowArtInfo(TRichEdit *InfoText)
{
    if (DocArtObj && DocArtObj->FSelArt && InfoText)
        DocArtObj->FSelArt->GetInfoStocArticol(Modul()->Intrari1, InfoText, Modul()->KConstBlind, nullptr);
}

// Fills the information text of the wholesale price prompt. PretRidicata is refreshed from
// PretOrig before anything can return, so the member changes even when no markup bracket is found
// or Lista is null.
void TFrmIntrari::InfoPretRidicata(TRichEdit *Lista)
{
    TDataSet *l = Modul()->Intrari1;
    PretRidicata = l->Fields(fINTRARI1_PretOrig)->AsFloat();
    double cota = 0;
    if (!GetIncadrareAdaosM(Modul()->IntrTable->Fields(fINTRARI_DataDoc)->AsString(), PretRidicata, cota) || !Lista)
        return;
    TStrings *s = Lista->Lines();
    s->Add("Pret achiz..." + FormatFloat("0.00", l->Fields(fINTRARI1_PU)->AsFloat()));
    s->Add("Discount  ..." + FormatFloat("0.00", l->Fields(fINTRARI1_AdDim)->AsFloat()) + " %");
    s->Add("Cota adaos total..." + FormatFloat("0.00", cota) + " %");
    // PretRidicata is the divisor below, so a zero price leaves out the ceded markup line
    // altogether.
    if (PretRidicata != 0)
    {
        const double proc = l->Fields(fINTRARI1_ProcTVA)->AsFloat();
        // The maximal price is stripped of VAT, compared with the wholesale price, and the
        // discount is taken off the result. With PUMaximal 119, VAT 19, PretRidicata 80 and AdDim
        // 5: 119 / 1.19 = 100, 100 / 80 - 1 gives 25 %, less 5 leaves 20 %.
        const double cedat = ((l->Fields(fINTRARI1_PUMaximal)->AsFloat() / (1 + proc / 100)) / PretRidicata - 1) * 100 -
                             l->Fields(fINTRARI1_AdDim)->AsFloat();
        s->Add("Adaos cedat  ..." + FormatFloat("0.0###", cedat) + " %");
    }
}

// ---- before the selector opens ----

void TFrmIntrari::checkRequirementsForTaxConstraints()
{
    const int32_t t = TipDoc();
    if (!(t == 1 || t == 2 || t == 4 || t == 9) || !DocArtObj || !DocArtObj->FAutoTaxare || !KConst ||
        !KConst->getExistaConstrangeriTaxe())
        return;
    if (!TestAsInteger(Modul()->IntrTable->Fields(fINTRARI_Partener), 0, "Selecteaza partenerul !", BPart))
        Abort();
}

// ---- before an article is accepted ----

void TFrmIntrari::BeforeArticolSelectat(TDataSet *DataSet, bool &CanSelect)
{
    CanSelect = true;
    TIntrariDB *m = Modul();
    TDataSet *h = m->IntrTable, *l = m->Intrari1;
    const int32_t t = TipDoc();
    const String tipArt = DataSet->FieldByName("TipArticol")->AsString();
    // Turns the choice down and shows the reason. An empty text refuses silently, which suits the
    // missing document date, where the test is given its own message.
    auto refuza = [&](const String &Text, TMsgDlgType Tip)
    {
        CanSelect = false;
        if (!Text.isEmpty())
            Mesaj(Text, Tip);
    };
    const bool fa = t == 1 || t == 2;
    if (fa && tipArt == "0" && Constanta("IntrJustCziFurn") == 1)
        return refuza("Documentul trebuie sa contina doar articole provenite din comenzile furnizorului", mtInformation);
    // The presence of FaraCmdFurn is tested before its value, because FieldByName raises an error
    // on a column the view does not have. A value of 0 marks the article that needs an order.
    if (fa && Constanta("AprobariCmdFurn") == 1 && Optional(DataSet, "FaraCmdFurn") &&
        DataSet->FieldByName("FaraCmdFurn")->AsLargeInt() == 0)
        return refuza("Acest articol poate intra in firma doar daca provine de pe o comanda", mtInformation);
    if (fa && ZileAchiz > 0)
    {
        if (!TestAsDateTime(h->Fields(fINTRARI_DataDoc), 0, "Introdu data document !!", RData))
            return refuza(String(), mtInformation);
        CheckExistaReceptiiVechi(h->Fields(fINTRARI_DataDoc)->AsDateTime(), ZileAchiz, DataSet,
                                 int32_t(DataSet->FieldByName("CodObiect")->AsLargeInt()));
    }
    // On type 9 the articles of type 0 and 2 are turned away unless FactInAsteptare holds. In that
    // case stock articles are let in, and CereCantPret asks for their account at its end.
    if (t == 9 && !m->FactInAsteptare() && (tipArt == "0" || tipArt == "2"))
        return refuza("Trebuie sa selectezi un serviciu ....", mtError);
    const int64_t contServ = Optional(DataSet, "ContServiciu") ? DataSet->FieldByName("ContServiciu")->AsLargeInt() : 0;
    if ((fa || t == 3) && tipArt == "1")
    {
        // The service's account symbol is compared by prefix with the configured class. With
        // ClasaVenit "7", an account "704" is refused and "628" passes; an empty class switches
        // the test off, since an empty prefix would match every account.
        const int64_t v = Constanta("ValidCheltVenitDoc");
        const String clasa = ConstantaText("ClasaVenit");
        if ((v == 1 || v == 3) && !clasa.isEmpty() && LeftStr(GetSimbolCont(contServ), Length(clasa)) == clasa)
            return refuza("Nu poti selecta un serviciu cu cont de venit !``", mtError);
    }
    if (t == 2 && tipArt == "1")
    {
        int32_t icont = 0, ipart = 0;
        if (EsteContAvansFactura(m->IoPartDoc, contServ, icont, ipart))
            return refuza("Nu poti selecta avansuri de facturat pe avize !", mtError);
    }
    const int64_t linie = l->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
    const int64_t obiectAles = DataSet->FieldByName("CodObiect")->AsLargeInt();
    const String stinsa = "Aceasta linie figureaza in evidenta imbunatatirilor de MIFIX ca fiind deja stinsa.#Nu poti "
                          "schimba tipul articolului ";
    // A settled fixed-asset improvement blocks only a change of article. Choosing the same
    // CodObiect again passes this test.
    if (l->Fields(fINTRARI1_EsteImbMF)->AsLargeInt() == 1 && l->Fields(fINTRARI1_TipLinie)->AsString() == "S" &&
        obiectAles != l->Fields(fINTRARI1_CodObiect)->AsLargeInt() && m->ImbunatatireStinsa(linie))
        return refuza(stinsa, mtInformation);
    {
        // fixed-asset descriptions made from this line's receptions
        TMemTable c(nullptr);
        // The scan uses a cloned cursor with its own filter, so NirStoc keeps its current row and
        // filter while the receipts of this line are walked. The inherited filter is switched off
        // before the new one is set.
        c.CloneCursor(*m->NirStoc);
        c.SetFiltered(false);
        c.SetFilter("CodIntr1 = " + IntToStr(linie));
        c.SetFiltered(true);
        bool gasit = false;
        // One receipt position with fixed-asset details is enough to refuse, so the loop ends at
        // the first hit.
        for (c.First(); !c.Eof() && !gasit; c.Next())
            gasit = ExistaDetaliiMifix(c.Fields(fNIRSTOC_CodNirStoc)->AsLargeInt(), "MF");
        c.SetFiltered(false);
        if (gasit)
        {
            refuza("Ai generat deja descrieri de Mijloace Fixe pornind de la aceasta  pozitie.## Nu poti sterge !",
                   mtError);
            Mesaj(stinsa, mtInformation);
            return;
        }
    }
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT COUNT(*) FROM <OWNER>.CHELTAVANS WHERE CODINTR1 = " + IntToStr(linie));
        q.Open();
        // COUNT returns one row even when nothing matches, so the field can be read without
        // testing for an empty result.
        if (q.Fields(0)->AsLargeInt() > 0)
            return refuza("``Articolul figureaza deja in evidenta cheltuielilor in avans.\r\r Nu-l poti inlocui cu un "
                          "altul",
                          mtInformation);
    }
    // A line with CodObiect 0 has no article to replace, and one that keeps its article loses
    // nothing, so both skip DetaliiValide. Only a real replacement reaches it and has the old
    // links removed.
    const int64_t obiectLinie = l->Fields(fINTRARI1_CodObiect)->AsLargeInt();
    // The object code held by the selector takes precedence over the one in the dataset row, which
    // serves only when there is no selector.
    const int64_t obiectSelector = DocArtObj && DocArtObj->FSelArt ? DocArtObj->FSelArt->FCodObiect : obiectAles;
    if (obiectLinie != 0 && obiectLinie != obiectSelector && !DetaliiValide(DataSet))
    {
        CanSelect = false;
        return;
    }
    if (t >= 1 && t <= 4 && Constanta("WarnAreContract") == 1)
    {
        const bool dataOk = TestAsDateTime(h->Fields(fINTRARI_DataDoc), 0, "Introdu data document !!", RData);
        // The partner control is enabled just for the test that may need to point the user to it,
        // then gets its earlier state back, so a locked partner stays locked.
        const bool activ = BPart->Enabled();
        BPart->SetEnabled(true);
        const bool partOk = TestAsInteger(h->Fields(fINTRARI_Partener), 0, "Selecteaza partenerul !", BPart);
        BPart->SetEnabled(activ);
        if (dataOk && partOk &&
            AmContractLaArticolul(10, obiectAles, h->Fields(fINTRARI_Partener)->AsLargeInt(),
                                  h->Fields(fINTRARI_DataDoc)->AsDateTime()))
            Mesaj("Atentie, exista contract la acest articol.", mtWarning);
    }
}

// Decides whether the article of the current line may be replaced and, if so, prepares the line
// for the new one. Both kinds of refusal come before the first deletion, so a refused replacement
// leaves links and line as they were. Treat it as an action and not as a plain test: a true result
// means the old links are gone.
bool TFrmIntrari::DetaliiValide(TDataSet *)
{
    TIntrariDB *m = Modul();
    TDataSet *l = m->Intrari1;
    const int64_t linie = l->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
    if (TipDoc() == 2 && LinieAvizIntrareStinsa(linie))
    {
        Mesaj("Nu poti inlocui articolul existent cu un altul ## deoarece exista deja factura emisa pentru avizul "
              "curent  !!",
              mtError);
        return false;
    }
    {
        TMemTable c(nullptr);
        c.CloneCursor(*m->NirStoc);
        c.SetFiltered(false);
        c.SetFilter("CodIntr1 = " + IntToStr(linie));
        c.SetFiltered(true);
        // Each receipt position of the line is checked for deliveries and then for stock
        // reservations. One position with either blocks the whole line, since a line can have
        // several positions.
        for (c.First(); !c.Eof(); c.Next())
        {
            const int64_t poz = c.Fields(fNIRSTOC_CodNirStoc)->AsLargeInt();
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
    // Type 7 documents keep their links in IntrProdLink and the others in IntrLink, so the type
    // decides which table is cleaned.
    if (TipDoc() == 7)
        m->StergeDinIntrProdLink(linie);
    else
        m->StergeDinIntrLink(linie);
    Edit(l);
    // The link text has to go with the link rows. AfterArticolSelectat takes a non-empty NrDocLink
    // for a linked line and would then skip the quantity prompts for the new article.
    l->Fields(fINTRARI1_NrDocLink)->SetAsString(String());
    return true;
}

// ---- after an article is chosen ----

void TFrmIntrari::SolveGestImplicita()
{
    TIntrariDB *m = Modul();
    TDataSet *l = m->Intrari1;
    Edit(l);
    const int64_t forta = Constanta("GestIntrari");
    if (forta != 0 && AccesLaGestiunea(forta) && AccesLaGestiuneRetail(int32_t(forta)))
    {
        l->Fields(fINTRARI1_GestImplicita)->SetAsLargeInt(forta);
        return;
    }
    // The article's own unit is taken only if it is set, open to the user for retail, dedicated,
    // and in the same subunit as the document. A unit from another subunit is passed over without
    // a message.
    if (KConst && KConst->SetRecordNartObj(l->Fields(fINTRARI1_CodObiect)->AsLargeInt()))
    {
        TField *g = KConst->GetNArtObj()->FindField("GestImplicita");
        const int64_t gest = g ? g->AsLargeInt() : 0;
        if (gest != 0 && AccesLaGestiuneRetail(int32_t(gest)) && Gest_Dedicata(gest) &&
            GetSubunitGest(gest) == m->IntrTable->Fields(fINTRARI_Subunitate)->AsLargeInt())
            l->Fields(fINTRARI1_GestImplicita)->SetAsLargeInt(gest);
    }
}

// Tells whether a service line should ask for a unit. GestServValidare 2 switches the question off
// whatever else is set; after that, any GestServValidChV other than 1 means asking for every
// service, and 1 limits it to accounts of the expense class.
bool TFrmIntrari::ConditieCereGestiune()
{
    if (Constanta("GestServValidare") == 2)
        return false;
    if (Constanta("GestServValidChV") != 1)
        return true;
    const String clasa = ConstantaText("ClasaChelt");
    if (clasa.isEmpty())
        return false;
    // The symbol is stored with an opening bracket, hence the extra character in the length. With
    // ClasaChelt "6", the first two characters of "(628)" are "(6" and the unit is asked for;
    // "(704)" gives "(7" and is not.
    return LeftStr(Modul()->Intrari1->Fields(fINTRARI1_SimbolContServ)->AsString(), Length(clasa) + 1) == "(" + clasa;
}

// Replaces the line's price and discount with those found in offers or contracts for this partner,
// location, currency and date. A price of 0 means nothing was found, and the line stays untouched.
void TFrmIntrari::PreiaInfoDinOferteContracte()
{
    TIntrariDB *m = Modul();
    TDataSet *h = m->IntrTable, *l = m->Intrari1;
    const double paritate = l->Fields(fINTRARI1_Paritate)->AsFloat();
    const double cant = paritate != 0 ? l->Fields(fINTRARI1_Cant)->AsFloat() / paritate : 0;
    double disc = 0, adDim = 0;
    String obs;
    const double pret = GetPretDinOferte(cant, l->Fields(fINTRARI1_CodObiect)->AsLargeInt(),
                                         h->Fields(fINTRARI_Partener)->AsLargeInt(),
                                         h->Fields(fINTRARI_CodLocatie)->AsLargeInt(),
                                         h->Fields(fINTRARI_Moneda)->AsLargeInt(), h->Fields(fINTRARI_DataDoc)->AsFloat(),
                                         RNrAviz, 51, disc, adDim, obs, -1.0);
    if (pret == 0)
        return;
    Edit(l);
    l->Fields(fINTRARI1_PU)->SetAsFloat(pret * paritate);
    // The price is posted before the discount is written, so the two reach the line as separate
    // changes, each with its own post.
    TryToPost(l);
    Edit(l);
    // The discount is stored as a negative number whatever sign the lookup returned: both 5 and -5
    // become -5.
    l->Fields(fINTRARI1_AdDim)->SetAsFloat(-std::fabs(disc));
    TryToPost(l);
}

// Connects the unit list on first use; later calls return at once because the dataset is already
// set. The view key comes from this window's address, cut to 30 bits so that it stays a positive
// number within 32 bits.
void TFrmIntrari::DCAllGestConnect()
{
    if (DCAllGest->DataSet())
        return;
    TQlvDBModule::AllocModule(DBGest, &TDBGest::Make, Qlv32_MainSQLConnection);
    // AllGest 2: only the units the user's own view offers
    TQlvDBDataViewInfo *v = Constanta("AllGest") == 2 ? DBGest->ViewMic : DBGest->ViewMicAllGest;
    DCAllGest->SetDataSet(v->GetView(intptr_t(this) & 0x3FFFFFFF));
}

// Works like DCAllGestConnect, for cost centres. The early return also means the BeforeShowSearch
// hook is attached once, when the connection is made.
void TFrmIntrari::DCCentreCostConnect()
{
    if (DCCentreCost->DataSet())
        return;
    TQlvDBModule::AllocModule(CentreCostDB, &TCentreCostDB::Make, Qlv32_MainSQLConnection);
    DCCentreCost->SetDataSet(CentreCostDB->ViewMic->GetView(intptr_t(this) & 0x3FFFFFFF));
    if (TQlvDBDataViewProps *p = DCCentreCost->Props())
        p->BeforeShowSearch = [this](TObject *s, TDataSet *d) { BeforeShowCC(s, d); };
}

// Lets the user pick the unit and writes it to GestAct, starting the search from the present
// value. A cancelled search changes nothing. Unlike CautaCentruCost it does not post, so the line
// may stay in edit state for the caller to finish.
void TFrmIntrari::CautaGestiune(TControl *Ancora)
{
    TDataSet *l = Modul()->Intrari1;
    DCAllGestConnect();
    TQlvDBDataViewProps *p = DCAllGest->Props();
    if (!p)
        return;
    // the units of a class the user picks first, where the firm works by classes
    GetClasaGest(Ancora, DCAllGest->DataSet());
    // Character 13 is the Enter key: the search is opened as if the user had pressed Enter in the
    // field.
    QChar k(13);
    if (p->ShowSearch(k, Ancora, -1, l->Fields(fINTRARI1_GestAct)->AsLargeInt(), -1) == mrOk)
    {
        Edit(l);
        l->Fields(fINTRARI1_GestAct)->SetAsLargeInt(p->View()->Fields(0)->AsLargeInt());
    }
}

// Asks for the cost centre and posts the line itself. The post comes after the search whatever its
// outcome, so edits that earlier steps left pending are written here too, even if the user
// cancels.
void TFrmIntrari::CautaCentruCost(TControl *Ancora)
{
    TDataSet *l = Modul()->Intrari1;
    Edit(l);
    DCCentreCostConnect();
    if (TQlvDBDataViewProps *p = DCCentreCost->Props())
    {
        QChar k(13);
        if (p->ShowSearch(k, Ancora, -1, l->Fields(fINTRARI1_CodCentru)->AsLargeInt(), -1) == mrOk)
            l->Fields(fINTRARI1_CodCentru)->SetAsLargeInt(p->View()->Fields(0)->AsLargeInt());
    }
    TryToPost(l);
}

// Completes the line once an article is on it. Three cases leave early: the extended fixed-asset
// mode, type 9 documents, which go to CereCantPret, and imported lines. The rest pass through
// defaults, quantity, storno links, prices and the prompts specific to the kind of line. Later
// steps read what earlier ones wrote, so the numbered order should be kept.
void TFrmIntrari::AfterArticolSelectat(TDataSet *DataSet)
{
    TIntrariDB *m = Modul();
    TDataSet *l = m->Intrari1, *h = m->IntrTable;
    const int32_t t = TipDoc();
    auto S = [l](int c) { return l->Fields(c)->AsString(); };
    auto N = [l](int c) { return l->Fields(c)->AsFloat(); };
    auto I = [l](int c) { return l->Fields(c)->AsLargeInt(); };
    // DataSet may be the document line itself instead of a selector row. Copying columns would
    // then write the line onto itself, so the copies depend on this flag, and so does props
    // further down.
    const bool dinView = DataSet != l;

    // 1. extended fixed-asset mode
    if (Constanta("MifixExtins") == 1 && KConst && KConst->SetRecordNartObj(I(fINTRARI1_CodObiect)))
    {
        TField *a = KConst->GetNArtObj()->FindField("CodArticol");
        if (a && KConst->SetRecordNart(a->AsLargeInt()) && KConst->GetNArt()->FindField("TipArticol") &&
            KConst->GetNArt()->FieldByName("TipArticol")->AsLargeInt() == 2)
        {
            MifixWay = true;
            return;
        }
    }
    // 2. the anchor of the searches
    TQlvDataPanelFrm::GetForm()->ClearInfo();
    TControl *ancora = DocArtObj && DocArtObj->SelectareMultipla ? static_cast<TControl *>(bAddArt)
                                                                   : static_cast<TControl *>(LArtDoc);
    // 3. invoices for earlier delivery notes
    if (t == 9)
    {
        if (DiscountContract())
            SolveDiscountContract(dynamic_cast<TWinControl *>(ancora), false);
        CereCantPret(DataSet, ancora);
        return;
    }
    const String tip = S(fINTRARI1_TipLinie);
    // 4.
    if (tip == "=" || tip == "S" || tip == "V" || tip == "G")
    {
        if (tip == "=")
        {
            // Protects dimensions that came with a linked document. A value is kept when the line
            // has a link text, the object was not changed and the dimension is not 0. So on a
            // linked line D1 = 2.5 stays, while D2 = 0 is filled from the selector.
            auto poateD = [&](int c)
            {
                return !(!S(fINTRARI1_NrDocLink).isEmpty() && DocArtObj && !DocArtObj->SchimbareCodObiect && N(c) != 0);
            };
            for (auto [c, nume] : {std::pair{fINTRARI1_D1, "D1"}, std::pair{fINTRARI1_D2, "D2"},
                                   std::pair{fINTRARI1_D3, "D3"}})
                if (Optional(DataSet, nume) && dinView && poateD(c))
                {
                    Edit(l);
                    l->Fields(c)->SetValue(DataSet->FieldByName(nume)->Value());
                }
            if (Optional(DataSet, "RelatieUM1") && dinView)
            {
                Edit(l);
                l->Fields(fINTRARI1_RelatieUM1)->SetValue(DataSet->FieldByName("RelatieUM1")->Value());
            }
        }
        // the stock lines counted now, this line included (one without its quantity yet counts as received), as the
        // customs window does; the engine's flags keep its last count, which a line written by a take-over (offers,
        // contracts, files) never made, and the receipt notes went as if the document had none
        if (DocArtObj && (NIR_Rosu || NIR_Negru))
            DocArtObj->GetArticoleDeStoc();
        // The sign of the quantity picks the receipt note: below zero goes to the red one, zero
        // and above to the black one. A line that has no quantity yet is therefore handled as a
        // receipt.
        if (N(fINTRARI1_Cant) < 0)
        {
            if (NIR_Rosu)
                NIR_Rosu->CheckNIRLIVR(DocArtObj->ArtStocRosu, false);
        }
        else if (NIR_Negru)
        {
            NIR_Negru->CheckNIRLIVR(DocArtObj->ArtStocNegru, false);
            if (DocArtObj->SchimbServiciuInArtStoc)
                NIR_Negru->DistribuieCant();
        }
        const double implicit = ConstantaFloat("IntIesCantImpl");
        // The default quantity fills only an empty one, and imported lines are left out so that a
        // 0 in the imported data stays 0.
        if (!flgFromImport && implicit != 0 && N(fINTRARI1_Cant) == 0)
        {
            Edit(l);
            l->Fields(fINTRARI1_Cant)->SetAsFloat(implicit);
        }
    }
    // 5. lines being imported ask nothing
    if (flgFromImport)
    {
        // An imported line still needs its maximal price on the receipt note and its implicit
        // unit. Both are set without questions, and the return skips every prompt below.
        if (NIR_Negru)
            NIR_Negru->PropagaPret(N(fINTRARI1_PUMaximal), 27, false, nullptr);
        SolveGestImplicita();
        return;
    }
    // 6. interactive choice
    Edit(l);
    // The unit left from an earlier choice is cleared on anything but a service line. Service
    // lines keep theirs for step 11, where it may be overwritten or used as the start of the
    // search.
    if (tip != "S" && I(fINTRARI1_GestAct) != 0)
        l->Fields(fINTRARI1_GestAct)->SetAsLargeInt(0);
    SolveGestImplicita();
    if (!ImportNC && DiscountContract())
        SolveDiscountContract(dynamic_cast<TWinControl *>(ancora), false);
    Edit(l);
    if (TField *f = Optional(DataSet, "AreTG"); f && dinView)
        l->Fields(fINTRARI1_AreTG)->SetValue(f->Value());
    if (TField *f = Optional(DataSet, "Certificat"); f && dinView)
        l->Fields(fINTRARI1_Certificat)->SetValue(f->Value());
    if (TField *f = Optional(DataSet, "ProcAdaosNir"); f && dinView)
        l->Fields(fINTRARI1_ProcAdaos)->SetValue(f->Value());
    // A markup of 0 counts as not set and is replaced by the general constant, even if the 0 came
    // from the selector's ProcAdaosNir. The result is then passed to the receipt note, so this has
    // to come before the propagation.
    if (N(fINTRARI1_ProcAdaos) == 0)
        l->Fields(fINTRARI1_ProcAdaos)->SetAsFloat(ConstProcAdaos());
    if (NIR_Negru)
        NIR_Negru->PropagaProcAdaos(N(fINTRARI1_ProcAdaos), 16, true);
    if (dinView)
    {
        Edit(l);
        // Each line column is paired with the selector column that feeds it. The names are not
        // always the same: PUMaximal is read from PUMaxLuna. Columns the view lacks are skipped,
        // leaving the line's value in place.
        for (auto [c, nume] : {std::pair{fINTRARI1_TipPretMax, "TipPretMax"},
                               std::pair{fINTRARI1_PUMaximal, "PUMaxLuna"}, std::pair{fINTRARI1_RiscFiscal, "RISC_FISCAL"},
                               std::pair{fINTRARI1_UM1, "UM1"}})
            if (TField *f = Optional(DataSet, nume))
                l->Fields(c)->SetValue(f->Value());
        if (TField *f = Optional(DataSet, "CODCPV"))
            l->Fields(fINTRARI1_CodCPV)->SetAsString(f->AsString());
    }
    if (Constanta("TipButonCC") == 2 && KConst && KConst->SetRecordNartObj(I(fINTRARI1_CodObiect)))
    {
        TField *a = KConst->GetNArtObj()->FindField("CodArticol");
        if (a && KConst->SetRecordNart(a->AsLargeInt()) && KConst->GetNArt()->FindField("CodCentru"))
        {
            Edit(l);
            l->Fields(fINTRARI1_CodCentru)->SetValue(KConst->GetNArt()->FieldByName("CodCentru")->Value());
        }
    }
    // Null when the line itself was passed in. Prompts tied to props, such as price, warranty
    // certificate and expiry date, are then not shown, while the quantity prompt does not depend
    // on it.
    TQlvDBDataViewProps *props = dinView ? GetDataViewProps(DataSet) : nullptr;
    const bool reparatii = m->NotaReparatii(), blind = m->KConstBlind;
    const bool cereCant = Constanta("CereCantitate") == 1;
    const bool cerePret = Constanta("CerePret") == 1;
    // 7. quantity, unless the line is linked or an advance or guarantee
    bool laStorno = !S(fINTRARI1_NrDocLink).isEmpty() || tip == "V" || tip == "R";
    if (!laStorno)
    {
        bool cantitateGata = false;
        if (Constanta("CereUM") == 1 && !ImportNC)
            DocArtObj->SelecteazaUMSec(props && props->SearchForm() ? dynamic_cast<TControl *>(props->SearchForm())
                                                                    : static_cast<TControl *>(this));
        // A production line that already has rows in IntrProdLink keeps its price; only an
        // unlinked one has it looked up.
        if (t == 7 && !AreRandCuLinie(m->IntrProdLink, I(fINTRARI1_CodIntr1)))
            GetPretProductie();
        if (cereCant)
        {
            // The order of these tests matters because two of them have effects. Cantaribil may
            // write the weighing coefficient to the line, and AreCodDestCantar may show a message
            // and sets CodDestCantar, so the cheap test of the visible panel comes first.
            if (PCantar->Visible() && Cantaribil() && CuCantar->BevelOuter() == bvLowered && AreCodDestCantar() &&
                h->Fields(fINTRARI_TipFactura)->AsLargeInt() == 8)
            {
                PreiaDeLaCantar(DataSet);
                cantitateGata = true;
            }
            TDataSet *ns = m->NirStoc;
            // cantitateGata makes the three sources exclusive: the scale, then the unit relation
            // dialog, then the plain prompt. The dialog needs a second unit and a relation
            // numbered 1 to 12 on the receipt position.
            if (!cantitateGata && tip == "=" && NirStocDeLinie(ns, I(fINTRARI1_CodIntr1)) &&
                ns->Fields(fNIRSTOC_UM1)->AsLargeInt() > 0 && ns->Fields(fNIRSTOC_RelatieUM1)->AsLargeInt() >= 1 &&
                ns->Fields(fNIRSTOC_RelatieUM1)->AsLargeInt() <= 12)
            {
                GetCantFromRelatiiUM(true);
                cantitateGata = true;
            }
            if (!cantitateGata)
            {
                if (!ImportNC)
                    Cere(DsIntrari1, "Cant", "Cantitate|" + S(fINTRARI1_DenUM), props, LArtDoc, false);
                if (tip == "=" && NirStocDeLinie(ns, I(fINTRARI1_CodIntr1)) &&
                    ns->Fields(fNIRSTOC_UM1)->AsLargeInt() > 0 && UMIndependente(KConst) &&
                    std::fabs(ns->Fields(fNIRSTOC_CantFurn)->AsFloat() * ns->Fields(fNIRSTOC_Paritate)->AsFloat() -
                              N(fINTRARI1_Cant)) < 1e-9)
                    Cere(DsNirStoc, "CantUM1",
                         "Cant. UMSpec|" + GetDenUMPrincipala(ns->Fields(fNIRSTOC_UM1)->AsLargeInt()), props, this,
                         false);
            }
        }
    }
    else
    {
        // 8. advances and guarantees
        if (tip == "V" || tip == "R")
        {
            Edit(l);
            // Advances and guarantees have no quantity of their own, so it is fixed at 1 and the
            // price alone carries the amount. The text in NrDocLink marks the line as linked from
            // here on.
            l->Fields(fINTRARI1_Cant)->SetAsFloat(1);
            l->Fields(fINTRARI1_NrDocLink)->SetAsString(tip == "V" ? "Avans " : "Garantie ");
            TryToPost(l);
        }
    }
    // 9. storno links
    bool stornoAvans = false, stornoGarantie = false;
    const int64_t oblig = I(fINTRARI1_CodObligStorno);
    // A line that still carries a storno obligation but is not of type V has its ties undone. The
    // code is then set to 0, so the tests below that read the field again no longer find it.
    if (oblig != 0 && tip != "V" && StornoAvans)
    {
        StornoAvans->RupeLegaturiStorno(oblig);
        Edit(l);
        l->Fields(fINTRARI1_CodObligStorno)->SetAsLargeInt(0);
    }
    else
    {
        stornoAvans = StornoAvans && StornoAvans->EsteStornoAvans(false);
        // A V line with an obligation that is no longer recognised as an advance storno is turned
        // back into an ordinary advance, after its old ties are cut.
        if (!stornoAvans && oblig != 0 && tip == "V" && StornoAvans)
        {
            StornoAvans->RupeLegaturiStorno(oblig);
            StornoAvans->ChangeStornoIntoAvans();
        }
    }
    stornoGarantie = StornoGarantie && StornoGarantie->EsteStornoGarantie(false);
    if (!stornoGarantie && I(fINTRARI1_CodObligStorno) != 0 && tip == "R" && StornoGarantie)
    {
        StornoGarantie->RupeLegaturiStorno(I(fINTRARI1_CodObligStorno));
        StornoGarantie->ChangeStornoIntoGarantie();
    }
    // 10. prices
    if (!stornoAvans && !stornoGarantie)
    {
        if (NIR_Negru)
            NIR_Negru->PropagaPret(N(fINTRARI1_PUMaximal), 27, false, nullptr);
        // Offers and contracts are consulted before the price prompt, so the user is shown the
        // price found there and can still change it.
        if (t == 1 || t == 2)
            PreiaInfoDinOferteContracte();
        const String moneda = BMoneda->Text();
        if (!m->FromRaportare && props && !reparatii && cerePret)
            Cere(DsIntrari1, "PU", "Pret|" + moneda, props, this, blind);
        if (Optional(DataSet, "UM1") && !reparatii && !m->FromRaportare && Constanta("CerePretUMS") == 1 &&
            DataSet->FieldByName("UM1")->AsLargeInt() > 0)
            Cere(DsIntrari1, "PretUM1", "PretUMs|" + moneda, props, this, blind);
        const int64_t tpm = I(fINTRARI1_TipPretMax);
        if (tpm == 1 || tpm == 2 || tpm == 3)
        {
            // The field is locked only while the prompt is open, for users who may see the maximal
            // price but not edit it. It has to be unlocked afterwards, because code such as the
            // branch for type 7 below writes to the same field.
            l->Fields(fINTRARI1_PUMaximal)->SetReadOnly(!CanEditPUMaximal());
            Cere(DsIntrari1, "PUMaximal", "Pret maximal|lei", props, this, false);
            l->Fields(fINTRARI1_PUMaximal)->SetReadOnly(false);
        }
        else if (tpm == 7 && N(fINTRARI1_PUMaximal) != 0)
        {
            Edit(l);
            l->Fields(fINTRARI1_PUMaximal)->SetAsFloat(0);
            TryToPost(l);
        }
        // The wholesale price is asked for last and only for price type 1, because its information
        // text computes with the maximal price entered just above.
        if (tpm == 1)
            BagaPretCuRidicata(props);
    }
    // 11. service lines
    if (tip == "S")
    {
        Edit(l);
        // The article's own unit is written first so that CautaGestiune opens the search on it. If
        // the question is not needed, this value simply remains on the line.
        if (TField *f = Optional(DataSet, "GestImplicita"); f && dinView)
            l->Fields(fINTRARI1_GestAct)->SetValue(f->Value());
        if (ConditieCereGestiune())
            CautaGestiune(ancora);
    }
    // 12. stock articles
    const bool doarComanda = t == 7 && (m->DoarDePeComanda >= 1 || m->FromGenerator);
    if (tip == "=")
    {
        if (cerePret && t != 7 && NIR_Negru && NIR_Negru->AdaosLaNir())
        {
            // The flag is up only while the markup prompt and its propagation run. The guard
            // lowers it on leaving the block, also when posting the value raises an exception.
            fromCereProcAdaos = true;
            struct Garda
            {
                bool &b;
                ~Garda() { b = false; }
            } g{fromCereProcAdaos};
            if (Cere(DsIntrari1, "ProcAdaos", "Adaos|%", props, this, false))
                NIR_Negru->PropagaProcAdaos(N(fINTRARI1_ProcAdaos), 16, true);
        }
        // The warranty certificate and, further down, the expiry date are asked only for
        // quantities of 0 or more, so returned goods do not trigger them.
        if (cereCant && I(fINTRARI1_Certificat) == 1 && N(fINTRARI1_Cant) >= 0 && props)
            Cere(DsIntrari1, "NrCertif", "Certif.garantie|", props, this, false);
        TDataSet *ns = m->NirStoc;
        if (!m->FromRaportare && CerePretInreg && NirStocDeLinie(ns, I(fINTRARI1_CodIntr1)) &&
            ns->Fields(fNIRSTOC_DifPret)->AsFloat() > 0)
        {
            // The prompt borrows D3 to take in a price for the receipt position, so the real
            // dimension is kept here and written back at the end. With D3 = 2 and 15.5 entered,
            // NirStoc gets Pret 15.5 and the line has D3 = 2 again.
            const Variant d3 = l->Fields(fINTRARI1_D3)->Value();
            Cere(DsIntrari1, "D3", "Pret inreg.NIR|", props, this, false);
            Edit(ns);
            ns->Fields(fNIRSTOC_Pret)->SetAsFloat(N(fINTRARI1_D3));
            TryToPost(ns);
            Edit(l);
            l->Fields(fINTRARI1_D3)->SetValue(d3);
            TryToPost(l);
        }
        const bool areSerie = Optional(DataSet, "TipSerie") && DataSet->FieldByName("TipSerie")->AsLargeInt() > 0;
        if (areSerie && Constanta("CereSerii") == 1 && !doarComanda && NIR_Negru)
            NIR_Negru->CereSeriiNIR();
        if (Constanta("CereDataExp") == 1 && I(fINTRARI1_AreTG) == 1 && N(fINTRARI1_Cant) >= 0 && !doarComanda && props)
            Cere(DsIntrari1, "TG", "Expira la|", props, this, false);
    }
    // 13. cost centre
    if (Constanta("CereCentru") == 1)
        CautaCentruCost(ancora);
}

// The shorter sequence for type 9 documents, called by AfterArticolSelectat in place of its own
// steps. It asks for quantity, price, unit, cost centre and expiry date, and posts after each
// group of changes. Imported lines return untouched.
void TFrmIntrari::CereCantPret(TDataSet *DataSet, TControl *Ancora)
{
    if (flgFromImport)
        return;
    TIntrariDB *m = Modul();
    TDataSet *l = m->Intrari1;
    const String tip = l->Fields(fINTRARI1_TipLinie)->AsString();
    if (tip == "V" || tip == "R")
    {
        Edit(l);
        l->Fields(fINTRARI1_Cant)->SetAsFloat(1);
        l->Fields(fINTRARI1_NrDocLink)->SetAsString(tip == "V" ? "Avans " : "Garantie ");
        TryToPost(l);
    }
    const int64_t oblig = l->Fields(fINTRARI1_CodObligStorno)->AsLargeInt();
    // Both storno states are kept, as they serve twice: to turn a line with lost ties back into a
    // plain advance or guarantee, and to end the method for a true storno line.
    const bool sa = StornoAvans && StornoAvans->EsteStornoAvans(false);
    if (!sa && oblig != 0 && tip == "V" && StornoAvans)
    {
        StornoAvans->RupeLegaturiStorno(oblig);
        StornoAvans->ChangeStornoIntoAvans();
    }
    const bool sg = StornoGarantie && StornoGarantie->EsteStornoGarantie(false);
    if (!sg && oblig != 0 && tip == "R" && StornoGarantie)
    {
        StornoGarantie->RupeLegaturiStorno(oblig);
        StornoGarantie->ChangeStornoIntoGarantie();
    }
    if (sa || sg)
        return;
    TQlvDBDataViewProps *props = DataSet != l ? GetDataViewProps(DataSet) : nullptr;
    const bool reparatii = m->NotaReparatii(), blind = m->KConstBlind;
    const String moneda = BMoneda->Text();
    // Type V is left out because its quantity was fixed at 1 above.
    if (Constanta("CereCantitate") == 1 && tip != "V")
        Cere(DsIntrari1, "Cant", "Cantitate|" + l->Fields(fINTRARI1_DenUM)->AsString(), props, LArtDoc, false);
    // The price is asked only while it is still 0, so one that came with the line is not
    // questioned again. AfterArticolSelectat has no such condition.
    if (!reparatii && Constanta("CerePret") == 1 && l->Fields(fINTRARI1_PU)->AsFloat() == 0)
        Cere(DsIntrari1, "PU", "Pret|" + moneda, props, this, blind);
    if (!reparatii && Constanta("CerePretUMS") == 1 && l->Fields(fINTRARI1_UM1)->AsLargeInt() > 0)
        Cere(DsIntrari1, "PretUM1", "PretUMs|" + moneda, props, this, blind);
    if (tip == "S")
    {
        Edit(l);
        if (TField *f = Optional(DataSet, "GestImplicita"); f && DataSet != l)
            l->Fields(fINTRARI1_GestAct)->SetValue(f->Value());
        if (ConditieCereGestiune())
            CautaGestiune(Ancora);
        TryToPost(l);
    }
    if (Constanta("CereCentru") == 1)
        CautaCentruCost(Ancora);
    Edit(l);
    if (TField *f = Optional(DataSet, "AreTG"); f && DataSet != l)
        l->Fields(fINTRARI1_AreTG)->SetValue(f->Value());
    TryToPost(l);
    const bool doarComanda = TipDoc() == 7 && (m->DoarDePeComanda >= 1 || m->FromGenerator);
    if (Constanta("CereDataExp") == 1 && l->Fields(fINTRARI1_AreTG)->AsLargeInt() == 1 &&
        l->Fields(fINTRARI1_Cant)->AsFloat() >= 0 && !doarComanda)
        Cere(DsIntrari1, "TG", "Expira la|", props, this, false);
    // A stock article on an invoice still waiting for its goods needs an account. The chosen one
    // goes to ContServ, and its symbol is put in NrDocLink so that it shows on the line; a
    // cancelled search leaves both as they were.
    if (m->FactInAsteptare() && tip == "=" && ValidareCont && ValidareCont->Props)
    {
        QChar k(13);
        if (ValidareCont->Props->ShowSearch(k, LArtDoc, -1, l->Fields(fINTRARI1_ContServ)->AsLargeInt(), -1) == mrOk)
        {
            TDataSet *v = ValidareCont->Props->View();
            Edit(l);
            l->Fields(fINTRARI1_ContServ)->SetAsLargeInt(v->Fields(0)->AsLargeInt());
            l->Fields(fINTRARI1_NrDocLink)->SetAsString(v->FieldByName("Simbol")->AsString());
            TryToPost(l);
        }
    }
}

// ---- unit relations ----

void TFrmIntrari::GetCantFromRelatiiUM(bool aKStoc)
{
    TIntrariDB *m = Modul();
    struct Garda
    {
        TFrmIntrari *f;
        TFrmRelatieUMSpec *d;
        // The dialog is created without an owner, so this guard has to delete it. It also resets
        // FromKStoc, so that the flag does not outlive the dialog, whichever way the method ends.
        ~Garda()
        {
            f->FromKStoc = false;
            delete d;
        }
    } g{this, new TFrmRelatieUMSpec(nullptr)};
    TFrmRelatieUMSpec *d = g.d;
    FromKStoc = aKStoc;
    d->FOnInitData = [this](TObject *s) { OnInitRelatiiUM(s); };
    d->FOnSaveData = [this](TObject *s) { OnSaveRelatiiUM(s); };
    TDataSet *sursa = FromKStoc ? static_cast<TDataSet *>(m->Intrari1) : static_cast<TDataSet *>(m->NirStoc);
    d->PDen->SetCaption(sursa->FieldByName("DenObiect")->AsString());
    d->CodObiect = sursa->FieldByName("CodObiect")->AsLargeInt();
    d->D_uri_ReadOnly = Constanta("DuriReadOnly") == 1;
    // The dimensions are copied to the line only when it was the source. For a receipt position,
    // OnSaveRelatiiUM has already written them to NirStoc.
    if (d->ShowModal() == mrOk && FromKStoc)
    {
        TDataSet *l = m->Intrari1;
        Edit(l);
        l->Fields(fINTRARI1_D1)->SetAsFloat(d->D1);
        l->Fields(fINTRARI1_D2)->SetAsFloat(d->D2);
        l->Fields(fINTRARI1_D3)->SetAsFloat(d->D3);
        TryToPost(l);
    }
}

// Loads the dialog's working table. Quantities are shown in the base unit, that is multiplied by
// Paritate: 3 boxes with Paritate 12 appear as 36. OnSaveRelatiiUM divides by the same factor on
// the way back.
void TFrmIntrari::OnInitRelatiiUM(TObject *Sender)
{
    auto *d = dynamic_cast<TFrmRelatieUMSpec *>(Sender);
    TIntrariDB *m = Modul();
    TDataSet *l = m->Intrari1, *ns = m->NirStoc;
    TMemTable *t = d->Manevra.get();
    auto M = [t](const char *n) { return t->FieldByName(n); };
    if (FromKStoc)
    {
        const double cant = l->Fields(fINTRARI1_Cant)->AsFloat() * l->Fields(fINTRARI1_Paritate)->AsFloat();
        M("Cant")->SetAsFloat(cant);
        M("Par")->SetAsFloat(l->Fields(fINTRARI1_Paritate)->AsFloat());
        // This call also moves NirStoc to the line's position, from which the dimensions below are
        // read. The second-unit quantity is reused only if the position still holds the same base
        // quantity as the line; the small tolerance absorbs floating-point differences.
        if (NirStocDeLinie(ns, l->Fields(fINTRARI1_CodIntr1)->AsLargeInt()) &&
            std::fabs(ns->Fields(fNIRSTOC_CantFurn)->AsFloat() * ns->Fields(fNIRSTOC_Paritate)->AsFloat() - cant) < 1e-9)
            M("CantUM1")->SetAsFloat(ns->Fields(fNIRSTOC_CantUM1)->AsFloat());
    }
    else
    {
        M("Cant")->SetAsFloat(ns->Fields(fNIRSTOC_CantFurn)->AsFloat() * ns->Fields(fNIRSTOC_Paritate)->AsFloat());
        M("CantUM1")->SetAsFloat(ns->Fields(fNIRSTOC_CantUM1)->AsFloat());
        M("Par")->SetAsFloat(ns->Fields(fNIRSTOC_Paritate)->AsFloat());
    }
    M("D1")->SetAsFloat(ns->Fields(fNIRSTOC_D1)->AsFloat());
    M("D2")->SetAsFloat(ns->Fields(fNIRSTOC_D2)->AsFloat());
    M("D3")->SetAsFloat(ns->Fields(fNIRSTOC_D3)->AsFloat());
    d->Par = M("Par")->AsFloat();
    d->D1 = M("D1")->AsFloat();
    d->D2 = M("D2")->AsFloat();
    d->D3 = M("D3")->AsFloat();
    const int64_t linie = ns->Fields(fNIRSTOC_CodIntr1)->AsLargeInt();
    // Dimensions are marked read-only as soon as the line has rows in either link table.
    d->RODim = AreRandCuLinie(m->IntrLink, linie) || AreRandCuLinie(m->IntrProdLink, linie);
    d->Cod_UM = GetCodUMPrincipala(ns->Fields(fNIRSTOC_UMSec)->AsLargeInt());
    d->Den_UM = GetDenumire(d->Cod_UM, "CODUM", "DEN_UM", "NUM");
    d->Den_UM1 = GetDenumire(ns->Fields(fNIRSTOC_UM1)->AsLargeInt(), "CODUM", "DEN_UM", "NUM");
    d->Rel = int(ns->Fields(fNIRSTOC_RelatieUM1)->AsLargeInt());
    M("RelatieUM1")->SetAsInteger(d->Rel);
}

void TFrmIntrari::OnSaveRelatiiUM(TObject *Sender)
{
    auto *d = dynamic_cast<TFrmRelatieUMSpec *>(Sender);
    TIntrariDB *m = Modul();
    TMemTable *t = d->Manevra.get();
    const double par = t->FieldByName("Par")->AsFloat();
    // Converts the base quantity back to the document unit: 36 with Par 12 gives 3. A Par of 0
    // gives quantity 0 instead of a division by zero.
    d->Cant = par != 0 ? t->FieldByName("Cant")->AsFloat() / par : 0;
    d->D1 = t->FieldByName("D1")->AsFloat();
    d->D2 = t->FieldByName("D2")->AsFloat();
    d->D3 = t->FieldByName("D3")->AsFloat();
    if (FromKStoc)
    {
        TDataSet *l = m->Intrari1;
        {
            struct Garda
            {
                bool &b;
                ~Garda() { b = false; }
            } g{SkipRelatieUM};
            // SkipRelatieUM is raised while dimensions and quantity are written and lowered by the
            // guard at the end of this inner block. CantUM1 is written after that, in a post of
            // its own, so the quantity change comes first.
            SkipRelatieUM = true;
            if (NIR_Negru)
                NIR_Negru->PropagaDims(d->D1, d->D2, d->D3);
            Edit(l);
            // The quantity is rounded to the decimals of the line's secondary unit before it is
            // stored, so a division such as 10 / 3 does not leave a long fraction on the line.
            l->Fields(fINTRARI1_Cant)->SetAsFloat(
                QlvRoundZecimale(d->Cant, l->Fields(fINTRARI1_UMSec)->AsLargeInt(), false, KConst));
            TryToPost(l);
        }
        Edit(l);
        l->Fields(fINTRARI1_CantUM1)->SetAsFloat(t->FieldByName("CantUM1")->AsFloat());
        TryToPost(l);
    }
    else
    {
        TDataSet *ns = m->NirStoc;
        Edit(ns);
        ns->Fields(fNIRSTOC_D1)->SetAsFloat(d->D1);
        ns->Fields(fNIRSTOC_D2)->SetAsFloat(d->D2);
        ns->Fields(fNIRSTOC_D3)->SetAsFloat(d->D3);
        ns->Fields(fNIRSTOC_CantFurn)->SetAsFloat(
            QlvRoundZecimale(d->Cant, ns->Fields(fNIRSTOC_UMSec)->AsLargeInt(), false, KConst));
        TryToPost(ns);
    }
}

// ---- wholesale and production prices, weighing ----

bool TFrmIntrari::PreiaInfoPretcuRidicata()
{
    PretRidicata = Modul()->Intrari1->Fields(fINTRARI1_PretOrig)->AsFloat();
    double cota = 0;
    return GetIncadrareAdaosM(Modul()->IntrTable->Fields(fINTRARI_DataDoc)->AsString(), PretRidicata, cota);
}

// Proposes the wholesale price on the line and, if prices are prompted for, lets the user correct
// it. Without a document date or a matching markup bracket the line is not touched.
void TFrmIntrari::BagaPretCuRidicata(TQlvDBDataViewProps *Props)
{
    TIntrariDB *m = Modul();
    if (!TestAsDateTime(m->IntrTable->Fields(fINTRARI_DataDoc), 0, "Introdu data document !!", RData) ||
        !PreiaInfoPretcuRidicata())
        return;
    TQlvDataPanelFrm::GetForm()->ClearInfo();
    TDataSet *l = m->Intrari1;
    Edit(l);
    l->Fields(fINTRARI1_PURidicata)->SetAsFloat(PretRidicata);
    if (Constanta("CerePret") == 1)
    {
        TComponent *parinte = Props && Props->SearchForm() ? Props->SearchForm() : this;
        if (TQlvDataPanelFrm::Execute(parinte, DsIntrari1, "PURidicata", "Pret cu ridicata|",
                                      [this](TRichEdit *x) { InfoPretRidicata(x); }, 100, 100, "CantPret", nullptr,
                                      false, false, false, String(), nullptr, false) == 1)
            TryToPost(l);
    }
}

// Tells whether the line can be weighed, and may change it on the way: a coefficient of 0 is
// replaced by the article's, which leaves the line in edit state. Later calls then find the
// coefficient on the line.
bool TFrmIntrari::Cantaribil()
{
    TDataSet *l = Modul()->Intrari1;
    TField *coef = l->Fields(fINTRARI1_CoefUM_Cantar);
    // a line without a coefficient takes its article's when the article is weighed
    if (coef->AsFloat() == 0)
    {
        double c = 0;
        if (EsteObiectCantaribil(l->Fields(fINTRARI1_CodObiect)->AsLargeInt(), c))
        {
            Edit(l);
            coef->SetAsFloat(c);
        }
    }
    return coef->AsFloat() > 0;
}

// Finds who the weighed goods are registered for and leaves the code in CodDestCantar: the
// partner, the supplying subunit or the producing section, by document type. The member is cleared
// first, so a failed test cannot leave the code of an earlier document.
bool TFrmIntrari::AreCodDestCantar()
{
    TDataSet *h = Modul()->IntrTable;
    CodDestCantar = 0;
    auto test = [&](int Col, const String &Text, TQlvDBLookup *Ctrl)
    {
        if (!TestAsInteger(h->Fields(Col), 0, Text, Ctrl))
            return false;
        CodDestCantar = h->Fields(Col)->AsLargeInt();
        return true;
    };
    switch (TipDoc())
    {
    case 1:
    case 2:
    case 3:
    case 4:
    case 9:
        return test(fINTRARI_Partener, "Selecteaza partenerul !", BPart);
    case 6:
        return test(fINTRARI_CodSubunit, "Selecteaza subunitatea furnizoare !!", BSubunit);
    case 7:
        return test(fINTRARI_CodGestProd, "Selecteaza sectia producatoare !!", BGestProd);
    default:
        // The remaining types need no such code, so weighing goes on with CodDestCantar at 0.
        return true;
    }
}

// Sets the price of a production line. With NPLastPret on, the last handover note is tried first;
// if that gives 0, the article's PretReferinta for the document's year and month is used. When
// both fail, 0 is written and replaces any price the line had.
void TFrmIntrari::GetPretProductie()
{
    TIntrariDB *m = Modul();
    TDataSet *l = m->Intrari1, *h = m->IntrTable;
    const int64_t obiect = l->Fields(fINTRARI1_CodObiect)->AsLargeInt();
    double p = 0;
    if (Constanta("NPLastPret") == 1)
    {
        const double par = l->Fields(fINTRARI1_Paritate)->AsFloat();
        p = par != 0 ? GetLastPretNotaPredare(obiect) / par : 0;
    }
    if (p == 0 && KConst &&
        KConst->SetRecordNartObj1(obiect, int32_t(h->Fields(fINTRARI_An)->AsLargeInt()),
                                  int32_t(h->Fields(fINTRARI_Luna)->AsLargeInt())))
        if (TField *f = KConst->GetNArtObj1()->FindField("PretReferinta"))
            p = f->AsFloat();
    Edit(l);
    l->Fields(fINTRARI1_PU)->SetAsFloat(p);
    TryToPost(l);
}

// ---- shelf labels ----

void TFrmIntrari::Listareetichetaarticolcurent1Click(TObject *Sender)
{
    TIntrariDB *m = Modul();
    const String sectiune = "ETICHETA_RECEPTII_" + IntToStr(Qlv32_MainSQLConnection->VS.g_UserID);
    String tip = UpperCase(Trim(ReadDefaultValue(sectiune, "TipEticheta", "Defaults.Ini")));
    if (tip != "ZPL2" && tip != "EPL2" && tip != "FORMATETICHETA")
    {
        TQlvListDlg dlg(nullptr);
        PregatesteTipEticheta(dlg);
        const int ales = dlg.Execute(BEtichete);
        tip = ales == 0 ? "ZPL2" : ales == 1 ? "EPL2" : ales == 2 ? "FORMATETICHETA" : String();
    }
    const int ver = ReadIntWithDefault(sectiune, "ListVer", -1, "Defaults.Ini");
    // The tag packs two numbers: the version in the high part and the list number 100 in the low
    // 16 bits. Version 2 gives 2 * 65536 + 100 = 131172. With no stored version the user is asked,
    // and cancelling ends the method before anything is printed.
    if (ver >= 0)
        BEtichete->SetTag(ver * 65536 + 100);
    else if (!CereVerLista(100, BEtichete, false, "Versiuni posibile", false))
        return;
    TListNirDoc lista(m->IntrTable->Fields(fINTRARI_CodIntr)->AsLargeInt(), m->NIR->Fields(fNIR_CodNir)->AsLargeInt(),
                      int16_t(TipDoc()), false, BEtichete, false);
    lista.ZPL2 = tip == "ZPL2";
    lista.EPL2 = tip == "EPL2";
    lista.FormatEticheta = tip == "FORMATETICHETA";
    // Only this menu item limits the print to the current receipt position. Another sender of the
    // same handler leaves CodNirStoc at its default.
    if (Sender == Listareetichetaarticolcurent1)
        lista.CodNirStoc = m->NirStoc->Fields(fNIRSTOC_CodNirStoc)->AsLargeInt();
    bool listat = false;
    lista.DoListare(listat);
}
