// The checks an order line's article choice passes before the line engine writes anything: one line per article,
// no replacement on a line later documents cover, no unsellable article bought, and the warnings of no stock, old
// receipts, no supplier offer and a recent order of the same client.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/NComandDB.h"
#include "sales/orders/FakeCmd.h"
#include "sales/orders/ComandFrmCampuri.h"

#include "documents/outputs/IesiriFrmUtil.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/Rotunjiri.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "tools/QlvToolsNirLivr.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsProc.h"
#include "tools/QlvToolsStari.h"
#include "tools/SelectArtObj.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <memory>

using qlvtools::OpenSql;
using comandfrm::Cod;
using comandfrm::Eroare;


void TFrmComenzi::LeagaLinii()
{
    // Bound before the early return, so the delete button works even without the article object.
    // The article handlers and LeagaComenziLinii need that object and are skipped when it is
    // missing.
    BDelArt->OnClick = [this](TObject *s) { BDelArtClick(s); };
    if (!DocArtObj)
        return;
    InitDocArtContext();
    DocArtObj->BeforeArtSelected = [this](TDataSet *d, bool &poate) { BeforeArticolSelectat(d, poate); };
    DocArtObj->AfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    LeagaComenziLinii();
}

// With WarnArtFaraStoc at 1 the stock of the whole firm counts; any other value looks just in the
// default delivery store. An entry with nothing left does not count as stock.
bool TFrmComenzi::ArticolFaraStoc(int64_t CodObiect) const
{
    const String sql = WarnArtFaraStoc == 1
                           ? "SELECT  COUNT(*) FROM <OWNER>.NIRSTOC WHERE CODOBIECT = " + IntToStr(CodObiect) +
                                 " AND REST > 0"
                           : "SELECT  COUNT(*) FROM <OWNER>.NIRSTOC NS, <OWNER>.NIR N WHERE N.CODNIR = NS.CODNIR AND "
                             "N.GEST = " +
                                 IntToStr(Modul()->GestLivrareImplicita) + " AND CODOBIECT = " + IntToStr(CodObiect) +
                                 " AND NS.REST > 0";
    auto q = OpenSql(sql, Qlv32_MainSQLConnection);
    return q->Fields(0)->AsLargeInt() == 0;
}

// Finds other processed, not cancelled type 18 orders of the same partner containing the article,
// and returns them as text with one order per row. The current order is excluded, so its own saved
// lines do not trigger the message.
bool TFrmComenzi::ExistaComandaRecenta(int64_t CodObiect, String &Comenzi) const
{
    Comenzi = String();
    TField *data = H("DataDoc");
    const String d = FormatDateTime("dd.mm.yyyy", data->AsDateTime());
    // Age in days relative to this document's date, not today. With ZileArtCmd at 30, an order of
    // the same day (0) or 30 days older counts, one 31 days older does not, and a later one is
    // negative and is left out.
    const String zile = "(TO_DATE('" + d + "', 'dd.mm.yyyy') - C.DATADOC::date)::NUMERIC";
    auto q = OpenSql("SELECT DISTINCT C.CODCOMANDA, C.DATADOC, C.NRDOC FROM <OWNER>.COMANDA C, <OWNER>.COMANDA1 C1\r\n"
                     "WHERE C1.CODCOMANDA = C.CODCOMANDA AND C1.CODOBIECT = " +
                         IntToStr(CodObiect) + " AND C.CODCOMANDA <> " + IntToStr(HI("CodComanda")) +
                         " AND C.OPERAT = 1 AND C.ANULAT = 0 AND C.TIPDOC = 18 AND C.PARTENER = " +
                         IntToStr(HI("Partener")) + " AND " + zile + " >= 0 AND " + zile +
                         " <= " + IntToStr(ZileArtCmd) + "\r\nORDER BY C.DATADOC, C.CODCOMANDA",
                     Qlv32_MainSQLConnection);
    for (q->First(); !q->Eof(); q->Next())
        Comenzi += "Cc " + q->FieldByName("NRDOC")->AsString() + "/" +
                   FormatDateTime("dd.mm.yyyy", q->FieldByName("DATADOC")->AsDateTime()) + "\r";
    return !q->IsEmpty();
}

// Refusals are reported through CanSelect, warnings leave it unchanged. Steps 3 and 4 do not
// return after refusing, so the steps that follow have to test CanSelect themselves where it
// matters.
void TFrmComenzi::BeforeArticolSelectat(TDataSet *DataSet, bool &CanSelect)
{
    TComandDB *m = Modul();
    TDataSet *l = Linii();
    const int32_t t = TipDoc();
    // The picker's own selection takes precedence over the dataset's current record when a picker
    // exists.
    const int64_t ales = DocArtObj && DocArtObj->FSelArt ? DocArtObj->FSelArt->FCodObiect : Cod(DataSet, "CodObiect");
    CanSelect = true;
    // 2: the current line counts too, so its own article chosen again is refused as well
    if (Constanta("ArtUnicCmd") == 1 && (t == 8 || t == 18))
    {
        // The search runs on a clone so that the current line of the grid, into which the article
        // is going, does not change.
        TMemTable *c = m->Comand1->Clone();
        for (c->First(); !c->Eof(); c->Next())
            if (Cod(c, "CodObiect") == ales)
            {
                Eroare("Nu poti selecta acelasi articol de mai multe ori");
                CanSelect = false;
                return;
            }
    }
    // 3
    const int64_t actual = Cod(l, "CodObiect");
    // An empty line, or the same article chosen again, skips this block: only a real replacement
    // can break the tie with later documents.
    if (actual != 0 && actual != ales)
    {
        // Each document type has its own test for a covered line; types other than 8, 18 and 44
        // are not checked for coverage here.
        const int64_t linie = Cod(l, "CodComanda1");
        if ((t == 8 && LinieComandaIntrareStinsa(linie)) || (t == 18 && LinieComandaIesireStinsa(linie)) ||
            (t == 44 && LinieComandaSubunitStinsa(linie)))
        {
            Eroare("Nu poti inlocui articolul existent cu un altul ## deoarece exista deja factura emisa pentru "
                   "comanda curenta  !!");
            CanSelect = false;
        }
        else if (t == 18 && m->DispozitieLivrare() && l->FindField("NrDocLink") &&
                 !l->FieldByName("NrDocLink")->AsString().isEmpty() && DLArtCC == 1)
        {
            Eroare("Acest articol a fost preluat de pe o comanda si nu poate fi inlocuit cu un altul");
            CanSelect = false;
        }
    }
    // 4
    if (t == 8 && DataSet && DataSet->FindField("Nevandabil") && Cod(DataSet, "Nevandabil") == 1)
    {
        Eroare("Articol nevandabil !");
        CanSelect = false;
    }
    // 5
    if (CanSelect && t == 18 && Cod(DataSet, "TipArticol") == 0 && (WarnArtFaraStoc == 1 || WarnArtFaraStoc == 3) &&
        ArticolFaraStoc(ales))
    {
        // The warning names the same area that ArticolFaraStoc searched: the firm for 1, the
        // default store for 3. It does not refuse the article.
        const String unde =
            WarnArtFaraStoc == 1 ? String(" firma") : " gestiunea " + GetDenGest(m->GestLivrareImplicita);
        MultiLangMsgDlg("Articolul nu are stoc in " + unde, String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
    }
    // 6
    if (t == 8 && ZileAchiz > 0)
    {
        // The age of receipts is measured from the document date, so without a date the choice is
        // refused and the method ends before the check.
        if (!TestAsDateTime(H("DataDoc"), 0, "Introdu data document !!", RData))
        {
            CanSelect = false;
            return;
        }
        CheckExistaReceptiiVechi(H("DataDoc")->AsDateTime(), ZileAchiz, DataSet, int32_t(ales));
    }
    // 7
    if (t == 18 && DoarCuOfertaFurn)
    {
        // A missing document date refuses the article, since the offer is looked up for that date.
        // A missing offer only produces a message.
        if (!TestAsDateTime(H("DataDoc"), 0, "Introdu data document !!", RData))
            CanSelect = false;
        else if (!CheckOfertaFurn(double(H("DataDoc")->AsDateTime()), int32_t(Cod(DataSet, "CodObiect"))))
            MultiLangMsgDlg("Nu exista o oferta activa de la furnizori pentru acest articol", String(), mtInformation,
                            taCenter, {mbOK}, mbOK, 0);
    }
    // 8
    if (CanSelect && t == 18 && ZileArtCmd > 0 && !m->DispozitieProductie() &&
        TestAsDateTime(H("DataDoc"), 0, "Introdu data document !!", RData) &&
        TestAsInteger(H("Partener"), 0, "Nu ai selectat partenerul ...", BPart))
    {
        // Filled by the search below and placed into the message; the user is informed and the
        // article is still accepted.
        String comenzi;
        if (ExistaComandaRecenta(ales, comenzi))
            MultiLangMsgDlg(StringReplace("Exista deja comanda pentru acest articol si acest client # %s", "%s",
                                          comenzi, {}),
                            String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
    }
}

// ---- deleting a line

void TFrmComenzi::BDelArtClick(TObject *)
{
    // Runs in three stages: tests that may refuse, removal of what hangs on the line, then the
    // deletion with its tax lines. Everything in the second stage needs the line to be still
    // current.
    TComandDB *m = Modul();
    TDataSet *l = Linii();
    if (m->DoarInchidere() || !l->Active() || l->IsEmpty())
        return;
    const int32_t t = TipDoc();
    // Kept in a variable because the tests, the reservations and the link all need the same line
    // code.
    const int64_t linie = Cod(l, "CodComanda1");
    // Settlements and launches block the deletion, with different tests by type: an internal order
    // reads Lansari from the line, a type 18 order asks through ExistaLansariComCli.
    if (t == 53 && LinieComandaInternaStinsa(linie))
    {
        Eroare("Sunt stingeri pe linia de comanda ## Nu se poate sterge !");
        return;
    }
    if ((t == 53 && Cod(l, "Lansari") > 0) || (t == 18 && ExistaLansariComCli(linie)))
    {
        Eroare("Sunt lansari pe linia de comanda # Nu se poate sterge !");
        return;
    }
    // the module's refusals first: a refused delete must keep the line's reservations, link and margin share
    m->VerificaStergereLinie(linie);
    // the share, the reservations and the link read the current line: they go before it does
    CalcAdaosPretMinim_Old();
    ScadeCotaLinie();
    OldValMin = 0;
    OldValAdaos = 0;
    // the reservations object holds details only once the reservations context gave it its tables
    if (RezervareStoc && RezervareStoc->KNIRLIVR && RezervareStoc->TNIRLIVR)
        RezervareStoc->CurataDetaliiKNIRLIVR(linie, false);
    m->StergeDinCmdLink(linie);
    CurataNodEchiv();
    if (EFakeCmd)
        EFakeCmd->DeleteRecord();
    // Both values are taken before deleting: the count later shows whether the line really went,
    // and its index tells which tax lines came after it.
    const int nrInainte = l->RecordCount();
    const int64_t index = Cod(l, "IndexLocal");
    // through the line engine, which takes the line's value and discount off the header's totals
    auto sterge = [&]
    {
        // The engine is used only if it works on this very dataset; otherwise the record is
        // deleted directly.
        if (DocArtObj && DocArtObj->DocTable == l)
            DocArtObj->DeleteRecord(true);
        else
            l->Delete();
    };
    auto taxe = [&]
    {
        // A count that has not dropped means the line is still there, so its tax lines must stay
        // as well.
        if (l->RecordCount() >= nrInainte)
            return;
        // the tax lines that followed the deleted one go with it; a tax line before it stays
        while (!l->Eof() && Cod(l, "Taxa") == 1)
        {
            // After a deletion the next record becomes current, so only a kept line needs Next.
            // With 1 article, 2 tax, 3 tax, 4 article, deleting 1 also removes 2 and 3 and stops
            // at 4. If the last line was deleted, the cursor may fall back on an earlier tax line,
            // which the index test spares.
            if (Cod(l, "IndexLocal") > index)
                sterge();
            else
                l->Next();
        }
    };
    // The deletion can fail after the line is already gone; the tax lines are then still cleaned
    // up before the error goes on. If the line remained, the count test makes that cleanup do
    // nothing.
    try
    {
        sterge();
    }
    catch (...)
    {
        taxe();
        throw;
    }
    taxe();
    // Packing data and credit are worked out last, on the lines that remain; an error in the
    // deletion skips both.
    updatePackingData();
    CheckCreditAcordat();
}
