// Discount articles and the off-invoice discounts of a sales invoice.
#include "pricing/DiscUnit.h"

#include "nomenclatures/NPartDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "session/NConstDB.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Graphics.h"

#include <algorithm>
#include <memory>

namespace
{
// A constant that is missing or is not a number comes back as 0, which EsteObiect must not take
// for an object code.
int64_t ConstantaObiect(const String &Simbol)
{
    const TAnLuna l = fg_AnLuna_Lucru();
    return StrToIntDef(GetValConstanta(Simbol, l.An, l.Luna).trimmed(), 0);
}

// The test for 0 comes first: without it, object 0 would match each constant that has not been
// set.
bool EsteObiect(const String &Simbol, int64_t Obiect)
{
    return Obiect != 0 && ConstantaObiect(Simbol) == Obiect;
}

// The table is opened before it is returned, and the caller becomes its owner.
std::unique_ptr<TQlvDBSQLTable> Query(const String &Sql)
{
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    q->SetSQLText(Sql);
    q->Open();
    return q;
}
} // namespace

bool EsteArtDiscPrimVol(int64_t Obiect) { return EsteObiect("ArtDiscPrimVol", Obiect); }
bool EsteArtDiscAcVol(int64_t Obiect) { return EsteObiect("ArtDiscAcVol", Obiect); }
bool EsteArtDiscPrimTer(int64_t Obiect) { return EsteObiect("ArtDiscPrimTer", Obiect); }
bool EsteArtDiscPrimCant(int64_t Obiect) { return EsteObiect("ArtDiscPrimCant", Obiect); }
bool EsteArtDiscAcCant(int64_t Obiect) { return EsteObiect("ArtDiscAcCant", Obiect); }

// Where the neighbouring tests compare with one constant, this one accepts several codes. Until
// KConst exists the answer is false.
bool EsteArtDiscAcTer(int64_t Obiect)
{
    // the payment-term discounts granted are a list: kind 16 of the firm's code classification
    return Obiect != 0 && KConst && KConst->ECevaCod(16, Obiect);
}

bool EsteArtDiscPeObiecte(int64_t Obiect)
{
    return EsteArtDiscPrimTer(Obiect) || EsteArtDiscAcTer(Obiect) || EsteArtDiscPrimCant(Obiect) ||
           EsteArtDiscAcCant(Obiect) || EsteArtDiscPrimVol(Obiect) || EsteArtDiscAcVol(Obiect);
}

// The result is 0 with no valid contract, with a cancelled dialog, and when the first row, which
// stands for no article, is chosen. Den is left untouched in the first case and is empty in the
// other two.
int64_t ArtDiscountContract(TControl *AlignControl, int32_t TipDoc, TDateTime DataDoc, int64_t Part, int64_t Obiect,
                            String &Den)
{
    const String cond = "where C.Partener = " + IntToStr(Part) + "\n      and C.TipDoc = " + IntToStr(int64_t(TipDoc)) +
                        "\n      and TO_DATE('" + FormatDateTime("dd.mm.yyyy", DataDoc) +
                        "','DD.MM.YYYY') between c.DataStart and c.DataStop\n      and c.CodContract = c1.CodContract\n";
    // A contract lists either objects (tiparticol 0) or classes (tiparticol 1), and the second
    // half of the union turns a class into the objects of its articles. Both halves share the
    // partner, type and date condition, and both end dates are included.
    auto q = Query("select c1.CodObiect, a.Denumire from <OWNER>.Contract1 c1, <OWNER>.Contract C, <OWNER>.NartObj a\n" +
                   cond + "      and a.CodObiect = c1.CodObiect and coalesce(c.tiparticol,0) = 0 \nunion all \n"
                          "select a.CodObiect, a.Denumire from <OWNER>.Contract1 c1, <OWNER>.Contract C, "
                          "<OWNER>.NartObj a, <OWNER>.Nart art\n" +
                   cond + "      and art.Clasa = c1.CodClasa and c.tiparticol = 1 and art.codarticol = a.codarticol ");
    if (q->Eof())
        return 0;
    Den.clear();
    TQlvListDlg dlg(nullptr);
    // Sorting has to stay off: the chosen index is used directly in coduri, which keeps the order
    // of insertion.
    dlg.SetSorted(false);
    dlg.UseGlife = true;
    dlg.UseColors = true;
    dlg.GridFont()->SetStyle({fsBold});
    dlg.SetCaption("Lista de articole contractate            ");
    std::vector<int64_t> coduri;
    // The row and its code are added together, so position i in the dialog is position i in
    // coduri. Adding a row in another way would shift the codes.
    auto adauga = [&](const String &text, int64_t cod, bool nimic)
    {
        auto *it = new TQlvListDlgItem;
        it->Display = text;
        it->BkColor = nimic ? clBlack : clWhite;
        it->FntColor = nimic ? clWhite : clBlack;
        it->FntStyle = {fsBold};
        it->GlifeKind = nimic ? glInterzis : glPermis;
        dlg.Add(it);
        coduri.push_back(cod);
    };
    adauga("- Alege articol asociat discountului.............", 0, true);
    // The selection starts on the row for no article and moves only if the current object is among
    // the contracted ones.
    int selectat = 0;
    for (; !q->Eof(); q->Next())
    {
        adauga(q->Fields(1)->AsString(), q->Fields(0)->AsLargeInt(), false);
        if (coduri.back() == Obiect)
            selectat = int(coduri.size()) - 1;
    }
    dlg.SetSelectedIndex(selectat);
    // The height follows the list up to a limit: 4 rows give 6 visible lines, while 20 rows give
    // 15.
    dlg.SetVisibleItems(std::min(int(coduri.size()) + 2, 15));
    const int ales = dlg.Execute(AlignControl);
    // A cancelled dialog gives an index outside the list, so the range is checked before coduri is
    // read.
    if (ales < 0 || ales >= int(coduri.size()))
        return 0;
    if (coduri[size_t(ales)] > 0)
        Den = dlg.GetItem(ales) ? dlg.GetItem(ales)->Display : String();
    return coduri[size_t(ales)];
}

// The off-invoice discounts are rebuilt from nothing at each call, and their percents are summed
// into the header. Only types 19 and 26 take part, and not when field 30 is 5; the other documents
// are left exactly as they were.
void CompleteazaIesDisc_OFFINVOICE(TDataSet *IesTable, TDataSet *Ies1, TDataSet *IesDisc)
{
    const int32_t tipDoc = IesTable->Fields(1)->AsInteger();
    if (IesTable->Fields(30)->AsInteger() == 5 || (tipDoc != 19 && tipDoc != 26))
        return;
    const TDateTime data = IesTable->Fields(8)->AsDateTime();
    // the head office works with the criteria defined for subunit 2
    const int64_t s = g_Subunitate();
    const String subunit = s == 1 ? String("2") : IntToStr(s);
    double totalCredit = 0, totalBillBack = 0;
    // Deleting from the end and returning to the last record each time avoids skipping rows, as a
    // forward walk would when the cursor moves on after a delete.
    auto Goleste = [IesDisc]
    {
        for (IesDisc->Last(); !IesDisc->IsEmpty(); IesDisc->Last())
            IesDisc->Delete();
    };
    // The header is put into edit state only if it is not there already, and it is not posted
    // here, so saving the totals is left to the caller.
    auto scrieTotaluri = [&]
    {
        if (IesTable->State() != dsEdit && IesTable->State() != dsInsert)
            IesTable->Edit();
        IesTable->Fields(110)->SetAsFloat(totalBillBack);
        IesTable->Fields(111)->SetAsFloat(totalCredit);
    };
    // Without a location no type of location can be matched. The old rows still have to go and
    // both totals become 0, or the document would keep discounts of the location it had before.
    if (IesTable->Fields(29)->AsLargeInt() == 0)
    {
        Goleste();
        scrieTotaluri();
        return;
    }
    // The query below checks articles against TMP_MANEVRA, so the codes of the document's lines
    // have to be prepared before it is opened.
    SetCoduriFiltru(Ies1, "CODOBIECT", tfAll, false);
    const int64_t tipSediu = GetCodTipSediu(IesTable->Fields(29)->AsLargeInt());
    const String d = FormatDateTime("dd.mm.yyyy", data);
    // A criterion row has no end date of its own: LEAD takes the day before the next start of the
    // same criterion. Rows starting on 1 January and 1 April make the first end on 31 March, and
    // the last has a null end and stays open. PeClase 3 applies without looking at the lines,
    // while 0 requires the article on the document.
    const String sql =
        "SELECT \r  CRITERII.*, DI.PROCENT, PD.CODPART, PD.CODCATEGDISC, coalesce(D.CODTIPSEDIU, 0) AS CODTIPSEDIU,\r"
        "  D.CODDISCOUNT, DA.CodObiect, O.Denumire DenObiect, CRITERII.PeClase, CRITERII.OFFINVOICE, "
        "CRITERII.CUMULAT\rFROM \r  ( \r  SELECT \r    C1.CODCRITERIU1, \r    C1.CODCRITERIU,  \r    C1.DATASTART,    \r"
        "    C.OFFINVOICE,    \r    C.PeClase,       \r    C.Cumulat,       \r"
        "    LEAD(DATASTART - 1) OVER (PARTITION BY C1.CODCRITERIU ORDER BY DATASTART) AS DATAEND \r  FROM \r"
        "    <OWNER>.CRITERIIDISC1 C1, \r    <OWNER>.CRITERIIDISC C    \r  WHERE \r    C1.SUBUNITATEA = " +
        subunit + "\r" + "    AND C.CODCRITERIU = C1.CODCRITERIU \r" + "    AND C.OFFINVOICE IN (2, 3) \r" +
        "  ) CRITERII \r" + "     inner join <OWNER>.DISCOUNT D on D.CODCRITERIU1 = CRITERII.CODCRITERIU1 \r" +
        "     inner join <OWNER>.DISCINTERVAL DI on D.CODDISCOUNT = DI.CODDISCOUNT    \r" +
        "     left join  <OWNER>.DISCART DA on DA.CODDISCOUNT = DI.CODDISCOUNT        \r" +
        "     left join  <OWNER>.NArtObj O on coalesce(DA.CODOBIECT,0) = O.CODOBIECT,      \r" +
        "     <OWNER>.NPARTDISC PD                                                    \r" +
        "   WHERE                                                                   \r" +
        "    DATASTART <= To_Date('" + d + "', 'DD.MM.YYYY')  \r" +
        "    AND (DATAEND IS NULL OR DATAEND >= To_Date('" + d + "', 'DD.MM.YYYY')) \r" +
        "    AND PD.CODCATEGDISC = CRITERII.CODCRITERIU \r" + "    AND PD.CODPART = " +
        IntToStr(IesTable->Fields(9)->AsLargeInt()) + "\r" +
        "    AND (CRITERII.PeClase = 3 or (CRITERII.PeClase = 0 and Exists (Select M.CODUNIC from <OWNER>.TMP_MANEVRA "
        "M where M.CODUNIC = DA.CodObiect)))\r" +
        "  ORDER BY CRITERII.CODCRITERIU, CRITERII.DATASTART ";
    auto q = Query(sql);
    Goleste();
    for (; !q->Eof(); q->Next())
    {
        // A discount with type 0 is meant for each type of location; others must match the
        // document's location.
        const int64_t tip = q->FieldByName("CODTIPSEDIU")->AsLargeInt();
        if (tip != 0 && tip != tipSediu)
            continue;
        const TDateTime start = q->FieldByName("DATASTART")->AsDateTime();
        TField *end = q->FieldByName("DATAEND");
        if (start.Value() > data.Value() || (!end->IsNull() && end->AsDateTime().Value() < data.Value()))
            continue;
        const int64_t disc = q->FieldByName("CODDISCOUNT")->AsLargeInt();
        const int64_t obiect = q->FieldByName("CodObiect")->AsLargeInt();
        bool gasit = false;
        // A row is identified by discount and object together. If the query returns the pair
        // again, the existing row is overwritten and no second one is added.
        for (IesDisc->First(); !IesDisc->Eof(); IesDisc->Next())
            if (IesDisc->Fields(2)->AsLargeInt() == disc && IesDisc->Fields(5)->AsLargeInt() == obiect)
            {
                gasit = true;
                break;
            }
        if (gasit)
            IesDisc->Edit();
        else
            IesDisc->Append();
        // The query lets through only kinds 2 and 3, so the else branch below stands for 3.
        const int32_t fel = q->FieldByName("OFFINVOICE")->AsInteger();
        const double procent = q->FieldByName("PROCENT")->AsFloat();
        IesDisc->Fields(2)->SetAsLargeInt(disc);
        IesDisc->Fields(3)->SetAsInteger(fel);
        IesDisc->Fields(4)->SetAsFloat(procent);
        IesDisc->Fields(5)->SetAsLargeInt(obiect);
        IesDisc->Fields(7)->SetAsLargeInt(q->FieldByName("CODCATEGDISC")->AsLargeInt());
        IesDisc->Fields(8)->SetAsString(q->FieldByName("DenObiect")->AsString());
        IesDisc->Fields(9)->SetAsInteger(q->FieldByName("CUMULAT")->AsInteger());
        IesDisc->Post();
        // The totals are sums of percents, not of money: two credit discounts of 2 and 3 give 5.
        if (fel == 2)
            totalCredit += procent;
        else
            totalBillBack += procent;
    }
    scrieTotaluri();
}
