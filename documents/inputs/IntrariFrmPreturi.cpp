// The input document window's prices taken in bulk: from the currency supplier orders of a delivery note's lines
// (else from offers), from the supplying subunit's output document of the same number, and the purchase-price
// history of the current line's article.
#include "documents/inputs/IntrariFrm.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/NIntrariDB.h"

#include "documents/DeschideDoc.h"
#include "documents/generator/AddNewDoc.h"
#include "documents/transfers/NTransfDB.h"
#include "nomenclatures/NUmDB.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvDataPanel.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/vcl/Menus.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"

#include <cmath>
#include <map>

using namespace intrarifrm;

// Returns true only when the panel closes with result 1. The rate is not returned here:
// LPUAvizColumns4TitleButtonClick reads CursDoc from the header once the panel has closed.
bool TFrmIntrari::CereCursFacturare()
{
    const int r = TQlvDataPanelFrm::Execute(this, MainSource(), "CursDoc", "Curs Facturare|", nullptr,
                                            (Screen->Width() - 380) / 2, (Screen->Height() - 190) / 2, Name(),
                                            nullptr, false, false, false, String(), nullptr, false);
    return r == 1;
}

// Prices the current row of Intrari1 for the header's partner, location, currency and date, so a
// caller looping over lines must be positioned on the line it wants. A result of 0 is taken by the
// caller as no offer.
double TFrmIntrari::PretDinOferta()
{
    TIntrariDB *m = Modul();
    TDataSet *h = m->IntrTable, *l = m->Intrari1;
    // Paritate divides the quantity in the call below. With Cant 24 and Paritate 12 the call gets
    // 2; a Paritate of 0 sends quantity 0 instead of dividing by it.
    const double paritate = l->Fields(fINTRARI1_Paritate)->AsFloat();
    double disc = 0, adDim = 0;
    String obs;
    return GetPretDinOferte(paritate != 0 ? l->Fields(fINTRARI1_Cant)->AsFloat() / paritate : 0,
                            l->Fields(fINTRARI1_CodObiect)->AsLargeInt(), h->Fields(fINTRARI_Partener)->AsLargeInt(),
                            h->Fields(fINTRARI_CodLocatie)->AsLargeInt(), h->Fields(fINTRARI_Moneda)->AsLargeInt(),
                            h->Fields(fINTRARI_DataDoc)->AsFloat(), RNrAviz, 51, disc, adDim, obs, -1.0);
}

void TFrmIntrari::LPUAvizColumns4TitleButtonClick(TObject *)
{
    TIntrariDB *m = Modul();
    TDataSet *h = m->IntrTable, *l = m->Intrari1, *link = m->IntrLink;
    // The loop below searches the links of every article line, so a filter left on the link table
    // would hide rows it needs.
    link->SetFiltered(false);
    // The query further down reads its codes from TMP_MANEVRA. The table therefore has to be
    // emptied and loaded with the CODLINIEAVIZ codes before q.Open(), or codes from an earlier use
    // would take part.
    CurataTabla("TMP_MANEVRA");
    SetCoduriFiltru(link, "CODLINIEAVIZ", tfAll, true);
    std::map<int64_t, double> pretCmd;
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        // A null currency counts as 0, so order lines without a currency drop out here and their
        // article lines go on to the offer branch. If one delivery note line is tied to several
        // currency orders, the last row read gives the price kept in the map.
        q.SetSQLText("SELECT IL.CODINTR1 AS CODLINIEAVIZ, C1.PU AS PUCMD FROM <OWNER>.INTRLINK IL "
                     "JOIN <OWNER>.COMANDA1 C1 ON C1.CODCOMANDA1 = IL.CODLINIECOMANDA "
                     "JOIN <OWNER>.COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA "
                     "WHERE IL.CODINTR1 IN (SELECT CODUNIC FROM <OWNER>.TMP_MANEVRA) AND COALESCE(C.MONEDA, 0) > 0");
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            pretCmd[q.Fields(0)->AsLargeInt()] = q.Fields(1)->AsFloat();
    }
    // The rate is asked once for the whole run, and only when at least one currency order price
    // was found. Offer prices do not use it.
    if (!pretCmd.empty())
        CereCursFacturare();
    // Read after the panel, so that a rate just entered there is the one applied to the lines.
    const double curs = h->Fields(fINTRARI_CursDoc)->AsFloat();
    TFaraAfisare a(l);
    for (l->First(); !l->Eof(); l->Next())
    {
        bool areCmd = false;
        double pu = 0;
        // Stops at the first link of this article line that has a price in the map; links without
        // one are passed over. An order price of 2.5 at a rate of 4 gives a PU of 10.
        for (link->First(); !link->Eof() && !areCmd; link->Next())
            if (link->Fields(fINTRLINK_CodIntr1)->AsLargeInt() == l->Fields(fINTRARI1_CodIntr1)->AsLargeInt())
                if (auto p = pretCmd.find(link->Fields(fINTRLINK_CodLinieAviz)->AsLargeInt()); p != pretCmd.end())
                {
                    areCmd = true;
                    pu = p->second * curs;
                }
        if (!areCmd)
        {
            // PretDinOferta works on the row where the loop now stands. When it finds nothing the
            // line is skipped before Edit, so its existing PU stays as it was.
            const double oferta = PretDinOferta();
            if (oferta == 0)
                continue;
            pu = oferta * l->Fields(fINTRARI1_Paritate)->AsFloat();
        }
        Edit(l);
        l->Fields(fINTRARI1_PU)->SetAsFloat(pu);
        Post(l);
    }
}

void TFrmIntrari::Actualizarepreturidindocumentuldeiesirecatresubuniiate1Click(TObject *)
{
    TIntrariDB *m = Modul();
    TDataSet *h = m->IntrTable, *l = m->Intrari1;
    // Prices are written into the lines, so nothing happens while the header is merely being
    // browsed.
    if (m->IntrTable->NetState() == dsNetBrowse)
        return;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // If either PRET or ADAOS is null the difference is null too, and COALESCE falls back to
    // PRETACHIZ. The two LEFT JOINs keep a delivered line in the result even when it has no stock
    // row or no value row. With PRET 120 and ADAOS 20 the price is 100.
    q.SetSQLText("SELECT I1.CODOBIECT, L1.CANT AS CANTLIVR, COALESCE((NS.PRET - NS.ADAOS), LV.PRETACHIZ) AS PU, "
                 "I1.CANT FROM <OWNER>.IESIRI I "
                 "JOIN <OWNER>.IESIRI1 I1 ON I1.CODIES = I.CODIES "
                 "JOIN <OWNER>.LIVR L ON L.CODIES = I.CODIES "
                 "JOIN <OWNER>.LIVR1 L1 ON L1.CODLIVR = L.CODLIVR AND L1.CODIES1 = I1.CODIES1 "
                 "LEFT JOIN <OWNER>.NIRSTOC NS ON NS.CODNIRSTOC = L1.CODNIRSTOC "
                 "LEFT JOIN <OWNER>.LIVRVAL LV ON LV.CODLIVR1 = L1.CODLIVR1 "
                 "WHERE I.NRDOC = :NRDOC AND I.SUBUNITATEA = :SUB AND I.TIPDOC = 23");
    q.ParamByName("NRDOC").SetAsLargeInt(h->Fields(fINTRARI_NrDoc)->AsLargeInt());
    q.ParamByName("SUB").SetAsLargeInt(h->Fields(fINTRARI_CodSubunit)->AsLargeInt());
    q.Open();
    TFaraAfisare a(l);
    for (q.First(); !q.Eof(); q.Next())
    {
        const int64_t obiect = q.Fields(0)->AsLargeInt();
        const double cant = q.Fields(1)->AsFloat(), pu = q.Fields(2)->AsFloat();
        // A line matches on article and quantity together, with a 1e-9 tolerance because the
        // quantities are floating-point numbers. A delivered 5 does not price a line of 4, even
        // for the same article.
        for (l->First(); !l->Eof(); l->Next())
            if (l->Fields(fINTRARI1_CodObiect)->AsLargeInt() == obiect &&
                std::fabs(l->Fields(fINTRARI1_Cant)->AsFloat() - cant) < 1e-9)
            {
                Edit(l);
                l->Fields(fINTRARI1_PretOrig)->SetAsFloat(pu);
                l->Fields(fINTRARI1_PU)->SetAsFloat(pu);
                Post(l);
                // One delivered row prices a single article line, the first that matches.
                break;
            }
    }
}

void TFrmIntrari::Pretintrare1Click(TObject *)
{
    TIntrariDB *m = Modul();
    if (m->KConstBlind || m->Intrari1->IsEmpty())
        return;
    ViewPretIntrare(m->Intrari1->Fields(fINTRARI1_CodObiect)->AsLargeInt(), false);
}

// ---- the article grid's menu ----

void TFrmIntrari::PopupGrilaPopup(TObject *)
{
    TDataSet *l = Modul()->Intrari1;
    // The three tests run left to right, so the line's fields are read only once the table is
    // known to be open and not empty. Lines of a type other than "S" get dashes in all three
    // captions.
    if (!l->Active() || l->IsEmpty() || l->Fields(fINTRARI1_TipLinie)->AsString() != "S")
    {
        xGestiune->SetCaption("Gestiune: -");
        xCont->SetCaption("Cont: -");
        xArt->SetCaption("Articol asociat: -");
        return;
    }
    xGestiune->SetCaption("Gestiune: " + GetDenGest(l->Fields(fINTRARI1_GestAct)->AsLargeInt()));
    xCont->SetCaption("Cont: " + l->Fields(fINTRARI1_SimbolContServ)->AsString());
    // The fixed-asset case is tested before the contract discount, in the same order as in
    // xArtClick. Keep the two in step, or the caption will announce something other than what the
    // click opens.
    if (LinieImbunatatireMF())
        xArt->SetCaption("Mifix asociat: " + l->Fields(fINTRARI1_InfoMF)->AsString());
    else if (DiscountContract())
        xArt->SetCaption("Articol asociat: " + l->Fields(fINTRARI1_InfoMF)->AsString());
    else
        xArt->SetCaption("Articol asociat: ..?..");
}

// Both the flag on the line and the line's service account must agree; the flag alone is not
// enough.
bool TFrmIntrari::LinieImbunatatireMF()
{
    TDataSet *l = Modul()->Intrari1;
    return l->Fields(fINTRARI1_EsteImbMF)->AsLargeInt() == 1 &&
           EsteImbunatatireMF(l->Fields(fINTRARI1_ContServ)->AsLargeInt());
}

void TFrmIntrari::xArtClick(TObject *)
{
    TDataSet *l = Modul()->Intrari1;
    // Same "S" condition as in the menu's captions, plus edit mode. A line that is neither an
    // improvement nor a contract discount gets no action.
    if (!InEditare() || l->IsEmpty() || l->Fields(fINTRARI1_TipLinie)->AsString() != "S")
        return;
    if (LinieImbunatatireMF())
        SelectMF(LArtDoc);
    else if (DiscountContract())
        SolveDiscountContract(LArtDoc, true);
}

void TFrmIntrari::xGestiuneClick(TObject *)
{
    TDataSet *l = Modul()->Intrari1;
    if (!InEditare() || l->IsEmpty() || l->Fields(fINTRARI1_TipLinie)->AsString() != "S")
        return;
    CautaGestiune(LArtDoc);
}

// Returns true to accept the chosen person. Only an Activ value of exactly 0 is refused, with a
// message; a code of 0, an absent Activ column or a null in it lets the choice through. The code
// is taken from the first column, whatever its name.
bool TFrmIntrari::OnChooseAgent(TDataSet *Ales)
{
    if (!Ales || Ales->IsEmpty())
        return false;
    TField *cod = Ales->Fields(0), *activ = Ales->FindField("Activ");
    if (cod->AsLargeInt() == 0 || !activ || activ->IsNull() || activ->AsLargeInt() != 0)
        return true;
    MultiLangMsgDlg("Aceasta persoana figureaza ca inactiva", String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
    return false;
}

// ---- the reception's stock into a price modification or a transfer ----

void TFrmIntrari::PrelModifPretClick(TObject *Sender)
{
    TIntrariDB *m = Modul();
    if (InEditare())
        return;
    // One handler serves two menu commands: PrelStocTransfer produces document type 12, and any
    // other sender produces 13.
    const int32_t tip = Sender == PrelStocTransfer ? 12 : 13;
    std::unique_ptr<TAddNewDoc> gen;
    // at the end, also on a failure: the flag cleared, the generator freed, the document read again
    struct Curata
    {
        TIntrariDB *m;
        std::unique_ptr<TAddNewDoc> &gen;
        ~Curata()
        {
            if (TransfDB)
                TransfDB->FromNIR = false;
            // The generator is released before the refresh, so the document is read again only
            // after the generator is gone.
            gen.reset();
            if (m->IntrTable->Active())
                m->IntrTable->NetRefresh();
        }
    } curata{m, gen};
    gen = std::make_unique<TAddNewDoc>(tip, 0, false);
    if (TransfDB)
        TransfDB->FromNIR = true;
    // tip is captured by value, and TransfDB is tested again when the callback runs, not when it
    // is set.
    gen->OnGenerareDocument = [this, tip](TObject *)
    {
        if (TransfDB)
            GenerareDateTransf(tip, TransfDB->TransfTable, TransfDB->Transf1);
    };
    // The callback must already be assigned at this point, because it is what fills the new
    // document from the reception.
    gen->DoAdaugaDoc();
}

// Fills the new document's header first, then adds a line for each stock row that still has a
// remainder, and finally writes the accumulated total.
void TFrmIntrari::GenerareDateTransf(int32_t TipDoc, TDataSet *Antet, TDataSet *Linii)
{
    TIntrariDB *m = Modul();
    AntetTransfDinReceptie(Antet, TipDoc, m->IntrTable->Fields(fINTRARI_DataDoc)->AsDateTime());
    TMemTable stoc, linii;
    // The loop moves through clones, so the window's own tables keep their position and filters.
    // Filtering is switched off on both clones to reach the stock of the whole document.
    stoc.CloneCursor(*m->NirStoc, true);
    stoc.SetFiltered(false);
    linii.CloneCursor(*m->Intrari1, true);
    linii.SetFiltered(false);
    double total = Antet->Fields(fTRANSF_ValDoc)->AsFloat();
    for (stoc.First(); !stoc.Eof(); stoc.Next())
    {
        const double rest = stoc.Fields(fNIRSTOC_Rest)->AsFloat();
        // Locate does two jobs: it rejects stock rows with no article line, and it places linii on
        // the line that LinieTransfDinStoc reads next. A remainder of 0 or less is dropped before
        // the search.
        if (rest <= 0 ||
            !linii.Locate("CodIntr1", Variant(static_cast<long long>(stoc.Fields(fNIRSTOC_CodIntr1)->AsLargeInt())), {}))
            continue;
        LinieTransfDinStoc(Linii, &linii, rest, stoc.Fields(fNIRSTOC_CodNirStoc)->AsLargeInt(), true, total);
    }
    Antet->Fields(fTRANSF_ValDoc)->SetAsFloat(total);
}
