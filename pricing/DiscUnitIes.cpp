// The automatic discounts of sales documents: the partner's criteria, the fixed criteria and what the gathering
// records for each line.
#include "pricing/DiscUnit.h"

#include "nomenclatures/NPartDB.h"
#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace
{
// The value is looked up for the working year and month, so one symbol can answer differently once
// the user moves to another month. The trim lets a padded number still convert.
String Constanta(const String &Simbol)
{
    const TAnLuna l = fg_AnLuna_Lucru();
    return GetValConstanta(Simbol, l.An, l.Luna).trimmed();
}

// A missing or non-numeric constant counts as 0, so the tests against 1, 2 or 3 in
// CitesteConstante fail and the switch takes its default side.
int ConstantaInt(const String &Simbol)
{
    return StrToIntDef(Constanta(Simbol), 0);
}

// The caller owns the opened table. Short queries let it go at the end of the block, while the two
// long-lived cursors take it over with release().
std::unique_ptr<TQlvDBSQLTable> Query(const String &Sql)
{
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    q->SetSQLText(Sql);
    q->Open();
    return q;
}

String DataText(TDateTime d)
{
    return FormatDateTime("dd.mm.yyyy", d);
}
} // namespace

// The qualified name ties the call to this class's own InitConstante, whatever a derived class may
// declare. The accounts and the switches are read once here, so an object that lives through a
// change of working month keeps the old values.
TDiscountIesObj::TDiscountIesObj(TDataSource *aSursa, TDataChange DataChangeEvent)
    : TDiscountObj(aSursa, std::move(DataChangeEvent))
{
    TDiscountIesObj::InitConstante();
    CitesteConstante();
}

// Both cursors were released from their smart pointers when built, so they are freed here by hand.
// Either may still be null if no gathering has run, which delete accepts.
TDiscountIesObj::~TDiscountIesObj()
{
    delete FCriteriiCursor;
    delete FExceptii;
}

void TDiscountIesObj::InitConstante()
{
    FContDiscount = StrToIntDef(Constanta("CDiscountFact"), 0);
    FContMajorari = StrToIntDef(Constanta("CMajorareFact"), 0);
    // Without an account of their own the increases go to the discount account. If that one is 0
    // too, both stay 0.
    if (FContMajorari == 0)
        FContMajorari = FContDiscount;
}

// The switches do not share one "on" value: some answer to 2 and others to 1, so the number has to
// be checked for each constant.
void TDiscountIesObj::CitesteConstante()
{
    FDiscManualBrut = ConstantaInt("DiscManualPretBrut") == 2;
    FPromotieStilNou = ConstantaInt("PromotieStilNou") == 2;
    DiscColAgregat = ConstantaInt("ModCalcDiscCol") == 2;
    ExclusPretPromo = ConstantaInt("ExclusPretPromo") == 1 || ConstantaInt("ExclusPretPromoUsr") == 1;
    // One constant drives two flags. With 0 or 1 a promotion shuts out the criteria; with 2 both
    // are recorded; with 3 both are tried and AddDiscColoanaExt keeps the larger. An unset
    // constant therefore means exclusion.
    const int v = ConstantaInt("ExclusDiscountPromo");
    ExclusDiscountPromo = v != 2 && v != 3;
    CheckMaxDiscPromo = v == 3;
    ValCuTVA6 = ConstantaInt("ValCuTVA6");
    SkipLiniiReturFact = ConstantaInt("SkipLiniiReturFact") == 1;
}

// The key has 20 characters for either sign: 25 gives 00000000000000000025 and -25 gives
// -0000000000000000025. AddLinieDoc and AddDiscount both build their line codes here, so the two
// lists can be matched by text.
String TDiscountIesObj::CodLinieStr(int64_t CodLinie)
{
    if (CodLinie < 0)
        return "-" + String::number(-CodLinie).rightJustified(19, '0');
    return String::number(CodLinie).rightJustified(20, '0');
}

// The key is 20 characters of criterion followed by 7 of percent with two decimals. Criterion 4 at
// 5.5 ends in "4   5.50". Percents that differ only past the second decimal, such as 5.001 and
// 5.004, share a key and so a group.
String TDiscountIesObj::CheieDiscount(int32_t Criteriu, double Procent)
{
    return String::number(Criteriu).rightJustified(20, ' ') + String::number(Procent, 'f', 2).rightJustified(7, ' ');
}

// A call with criterion 0 and percent 0 only registers the line, which is how a line without
// discounts still gets into the list. Repeated calls for a line append to its entry, and the same
// discount given twice is kept twice.
void TDiscountIesObj::AddLinieDoc(int64_t CodLinie, int32_t Criteriu, double Procent)
{
    const String k = CodLinieStr(CodLinie);
    auto it = std::find_if(FLiniiDoc.begin(), FLiniiDoc.end(), [&](const TLinie &l) { return l.Cheie == k; });
    if (it == FLiniiDoc.end())
    {
        FLiniiDoc.push_back({k, {}});
        // The iterator is taken again because push_back may move the elements and leave the old
        // one dangling.
        it = FLiniiDoc.end() - 1;
    }
    if (Criteriu != 0 && Procent != 0)
        it->Disc.push_back(CheieDiscount(Criteriu, Procent));
}

void TDiscountIesObj::AddDiscount(int64_t CodLinie, int32_t Criteriu, double Procent)
{
    const String k = CheieDiscount(Criteriu, Procent);
    auto it = std::find_if(FListaDisc.begin(), FListaDisc.end(), [&](const TGrupDisc &g) { return g.Cheie == k; });
    if (it == FListaDisc.end())
    {
        FListaDisc.push_back({k, {}});
        it = FListaDisc.end() - 1;
    }
    it->Linii.push_back(CodLinieStr(CodLinie));
}

// The column list is kept by criterion and then by line, with plain unpadded numbers as keys;
// ProcentColoana must build its keys the same way to find anything.
void TDiscountIesObj::AddDiscColoanaExt(int64_t CodLinie, int32_t Criteriu, double Procent)
{
    const String linie = IntToStr(CodLinie);
    auto coloana = [this](int32_t c)
    {
        const String k = IntToStr(int64_t(c));
        return std::find_if(FListaDiscColoana.begin(), FListaDiscColoana.end(),
                            [&](const TColoana &x) { return x.Criteriu == k; });
    };
    // Criterion 8 is the promotion. The comparison relies on the gathering having stored it for
    // the line before the other criteria are tried. With a promotion of 10, a criterion of 7 is
    // dropped, while one of 12 removes the promotion and is stored.
    if (CheckMaxDiscPromo && Criteriu != 8)
    {
        auto promo = coloana(8);
        if (promo != FListaDiscColoana.end())
        {
            auto l = std::find_if(promo->Linii.begin(), promo->Linii.end(), [&](const auto &x) { return x.first == linie; });
            if (l != promo->Linii.end())
            {
                // the larger of the two stays; a tie goes to the criterion
                if (std::fabs(l->second) > std::fabs(Procent))
                    return;
                // Once the promotion is gone, later criteria of the same line find nothing to
                // compare with and are stored whatever their size.
                promo->Linii.erase(l);
            }
        }
    }
    auto it = coloana(Criteriu);
    if (it == FListaDiscColoana.end())
    {
        FListaDiscColoana.push_back({IntToStr(int64_t(Criteriu)), {}});
        it = FListaDiscColoana.end() - 1;
    }
    // The first percent stored for a line under a criterion stays. If a partner criterion has
    // already filled the column, a fixed check with the same code adds nothing.
    if (std::none_of(it->Linii.begin(), it->Linii.end(), [&](const auto &x) { return x.first == linie; }))
        it->Linii.push_back({linie, Procent});
}

// On false, Procent keeps the value the caller gave it. A stored 0 does return true, so the result
// and not the percent tells whether the line has a discount.
bool TDiscountIesObj::ProcentColoana(int32_t Criteriu, int64_t CodLinie, double &Procent) const
{
    const String k = IntToStr(int64_t(Criteriu)), linie = IntToStr(CodLinie);
    for (const TColoana &c : FListaDiscColoana)
        if (c.Criteriu == k)
            for (const auto &l : c.Linii)
                if (l.first == linie)
                {
                    Procent = l.second;
                    return true;
                }
    return false;
}

// The criteria are read in level order, and the gathering tries them in that order. The filter on
// PUNCTE keeps point criteria and money criteria apart, so a run sees only the kind chosen by
// Puncte.
void TDiscountIesObj::PreiaCoduriDiscPart()
{
    FCategDiscPart.clear();
    const String filtru = Puncte ? " AND coalesce(C.PUNCTE, 0) = 1" : " AND coalesce(C.PUNCTE, 0) = 0";
    String sql;
    if (RetailOffline)
    {
        // With this flag the order comes from the criterion's NIVEL alone. Without it a missing
        // NIVEL falls back to the partner's INDEXLOCAL and then to 0.
        if (DiscountBrelmont)
            sql = "SELECT PD.CODCATEGDISC, C.NIVEL AS INDEXLOCAL FROM <OWNER>.NPARTDISCRETAIL PD, <OWNER>.CRITERIIDISC C "
                  "WHERE CODPARTRETAIL = " +
                  IntToStr(CodPartRetail) + " AND C.CODCRITERIU = PD.CODCATEGDISC " + filtru + " ORDER BY NIVEL ";
        else
            sql = "SELECT * FROM (SELECT PD.CODCATEGDISC, coalesce(C.NIVEL, coalesce(PD.INDEXLOCAL, 0)) AS INDEXLOCAL "
                  "FROM <OWNER>.NPARTDISCRETAIL PD, <OWNER>.CRITERIIDISC C WHERE CODPARTRETAIL = " +
                  IntToStr(CodPartRetail) + " AND C.CODCRITERIU = PD.CODCATEGDISC " + filtru +
                  " ) A_PG ORDER BY INDEXLOCAL";
    }
    else if (DiscountBrelmont)
        sql = "SELECT PD.CODCATEGDISC, C.NIVEL AS INDEXLOCAL FROM <OWNER>.NPARTDISC PD, <OWNER>.CRITERIIDISC C "
              "WHERE CODPART = " +
              IntToStr(FCodPart) + " AND C.CODCRITERIU = PD.CODCATEGDISC " + filtru + " ORDER BY NIVEL ";
    else
        sql = "SELECT * FROM (SELECT PD.CODCATEGDISC, coalesce(C.NIVEL, coalesce(PD.INDEXLOCAL, 0)) AS INDEXLOCAL "
              "FROM <OWNER>.NPARTDISC PD, <OWNER>.CRITERIIDISC C WHERE CODPART = " +
              IntToStr(FCodPart) + " AND C.CODCRITERIU = PD.CODCATEGDISC " + filtru + "  ) A_PG  ORDER BY INDEXLOCAL";
    auto q = Query(sql);
    // The four queries put CODCATEGDISC first, and the loop reads it by position, so that column
    // order has to be kept.
    for (; !q->Eof(); q->Next())
        FCategDiscPart.push_back(q->Fields(0)->AsInteger());
}

void TDiscountIesObj::MakeCriteriiCursor()
{
    delete FCriteriiCursor;
    // The pointer is cleared before the query runs. If opening fails with an exception, the
    // destructor would otherwise delete the old cursor a second time.
    FCriteriiCursor = nullptr;
    FCriteriiCursor = Query(" SELECT * FROM <OWNER>.CRITERIIDISC").release();
    // The gathering looks criteria up with FindKey, which needs this index to be the active one.
    FCriteriiCursor->IndexDefs().Add("CodCRITERIU", "CodCRITERIU");
    FCriteriiCursor->SetIndexName("CodCRITERIU");
}

// The pairs of object and criterion that get no discount are loaded in one go, so CheckDiscount
// needs no query for each test. The gathering builds the cursor only when it is null, so
// exceptions entered later are not seen until this method is called again.
void TDiscountIesObj::MakeExceptiiCursor()
{
    delete FExceptii;
    FExceptii = nullptr;
    FExceptii = Query("select codobiect, codcriteriu\nfrom <owner>.discexceptii e,\n<owner>.discount d\nwhere\n"
                      "e.coddiscount = d.coddiscount")
                    .release();
    // The field order matters: CheckDiscount passes the object first and the criterion second.
    FExceptii->IndexDefs().Add("CodUnic", "codobiect;codcriteriu");
    FExceptii->SetIndexName("CodUnic");
}

// Two sources are added up: issued documents of types 19 and 26, and receipts whose FACTURARE is
// 0. TipAnaliza 1 limits both to the working month; other values take the whole working year.
double TDiscountIesObj::GetVolTranzForDiscount(int64_t CodDoc, int32_t TipDoc, int32_t TipAnaliza)
{
    const TAnLuna l = fg_AnLuna_Lucru();
    String fIes, fEm;
    if (TipAnaliza == 1)
    {
        fIes = " AND I.AN * 12 + I.LUNA = " + IntToStr(int64_t(l.Cod()));
        fEm = " AND EXTRACT(YEAR FROM DATABON) = " + IntToStr(int64_t(l.An)) + " AND EXTRACT(MONTH FROM DATABON) = " +
              IntToStr(int64_t(l.Luna));
    }
    else
    {
        fIes = " AND I.AN  = " + IntToStr(int64_t(l.An));
        fEm = " AND EXTRACT(YEAR FROM DATABON) = " + IntToStr(int64_t(l.An));
    }
    // The document being priced must not count towards its own threshold. Its code is excluded
    // from the receipts when the type is 16 or -16, and from the issued documents otherwise,
    // because the codes belong to different tables.
    const bool bon = std::abs(TipDoc) == 16;
    const String part = IntToStr(FCodPart);
    String sql = " SELECT SUM(VALDOC) FROM ( SELECT SUM(VALDOC) AS VALDOC FROM <OWNER>.IESIRI I WHERE OPERAT = 1 AND "
                 "ANULAT = 0 AND PARTENER = " +
                 part;
    if (!bon)
        sql += "\n AND CODIES <> " + IntToStr(CodDoc);
    sql += "\n AND TIPDOC IN (19, 26) " + fIes + "\nUNION ALL\n  SELECT SUM(VALOARE) AS VALDOC FROM <OWNER>.EMULARE E "
                                                 "WHERE coalesce(E.FACTURARE, 0) = 0" +
           fEm;
    if (bon)
        sql += "\n AND CODEMULARE <> " + IntToStr(CodDoc);
    sql += "\n AND CodPart= " + part + (bon ? "\n) A_PG " : "\n) APG ");
    auto q = Query(sql);
    // SUM over no rows still returns one record with a null in it, so the null test matters as
    // much as the test for the end.
    return q->Eof() || q->Fields(0)->IsNull() ? 0.0 : q->Fields(0)->AsFloat();
}

// A missing partner and a partner code with no record both give 0, the first without a query.
int32_t TDiscountIesObj::GetModAplicProcDisc()
{
    if (FCodPart <= 0)
        return 0;
    auto q = Query("SELECT  MODAPLICPROCDISC FROM <OWNER>.NPART WHERE CODPART = " + IntToStr(FCodPart));
    return q->Eof() ? 0 : q->Fields(0)->AsInteger();
}

// The criterion of the current FClone line is looked up by a scan that moves FDiscounturiBrute.
// The first match decides: its own mark of 1 is enough, and otherwise the general switch applies,
// as it does when nothing matches.
bool TDiscountIesObj::LinieInModBrut()
{
    TField *crit = FClone ? FClone->FindField("CodCriteriu") : nullptr;
    if (crit && FDiscounturiBrute && FDiscounturiBrute->Active())
    {
        const int64_t c = crit->AsLargeInt();
        for (FDiscounturiBrute->First(); !FDiscounturiBrute->Eof(); FDiscounturiBrute->Next())
            if (FDiscounturiBrute->Fields(0)->AsLargeInt() == c)
                return FDiscounturiBrute->Fields(1)->AsInteger() == 1 || FDiscManualBrut;
    }
    return FDiscManualBrut;
}

// The result is true on each path, even with neither column present. The fields are written
// without an Edit or Post here, so the state of the record is the caller's concern.
bool TDiscountIesObj::DescrieLinieCriteriu(int32_t CodCriteriu)
{
    if (TField *c = T(fld_CodCriteriu))
        c->SetAsInteger(CodCriteriu);
    TField *den = T(fld_DenDiscount);
    if (!den)
        return true;
    // Criterion 2 has a fixed text and needs no query. For others an unknown code leaves the part
    // after the colon empty.
    if (CodCriteriu == 2)
    {
        den->SetAsString("Discount client");
        return true;
    }
    auto q = Query("SELECT DENCRITERIU FROM <OWNER>.CRITERIIDISC WHERE CODCRITERIU = " + IntToStr(int64_t(CodCriteriu)));
    den->SetAsString(Format("Discount : %s", {q->Eof() ? String() : q->Fields(0)->AsString()}));
    return true;
}

// ---- the gathering ----

struct TDiscountIesObj::TStareColectare
{
    TTipDiscount TipDisc = discLinie;
    // These totals are filled by the first pass over the document and read by the second, because
    // a quantity threshold is tested on the whole document and not on one line.
    std::map<int64_t, double> CantPeClase, ValPeClaseExt, CantPeArticole, ValPeArticoleExt;
    std::map<int64_t, std::map<int64_t, double>> ValPeArticole; // discount -> article -> value
    // A class of -1 stands for no class, and such lines stay out of the class totals.
    int64_t CodLinie = 0, Clasa = -1;
    TDateTime DataLinie;
    int32_t TipInterval = 0;
    int DiscCantTip = 0;
};

// One criterion is tried on the current line: the percent is searched for, the exceptions can
// cancel it, and what is left goes to the list that suits the mode. In points mode criteria up to
// 99 are refused at once.
void TDiscountIesObj::CheckDiscount(TStareColectare &s, int64_t Obiect, int32_t Criteriu, double Valoare)
{
    if (Puncte && Criteriu <= 99)
        return;
    double valoareClasa = Valoare;
    // Suppose an article has 12 pieces, its class 30 and another class 20. With DiscCantTip 0 or 1
    // the class value is 30, with 3 it is 50 over the classes, and with other settings it stays
    // 12.
    if (fld_Clasa >= 0 && (Criteriu == 4 || s.TipInterval == 2))
    {
        if (s.DiscCantTip == 0 || s.DiscCantTip == 1)
        {
            auto it = s.CantPeClase.find(s.Clasa);
            if (it != s.CantPeClase.end())
                valoareClasa = it->second;
        }
        else if (s.DiscCantTip == 3)
        {
            valoareClasa = 0;
            for (const auto &c : s.CantPeClase)
                valoareClasa += c.second;
        }
    }
    double procent = 0;
    bool da;
    // The document's reference date comes first, then the line's own date, and without a date
    // column the search runs undated. A zero percent is accepted only with a document date in
    // column mode; elsewhere it counts as not found.
    if (FDataReferintaDoc.Value() != 0)
        da = ArtAreDiscountExt(Obiect, Criteriu, Valoare, valoareClasa, DateToStr(FDataReferintaDoc), FTipSediu,
                               procent) &&
             (procent != 0 || s.TipDisc == discColoana);
    else if (fld_DataRef1 < 0)
        da = ArtAreDiscount(Obiect, Criteriu, Valoare, valoareClasa, FTipSediu, procent) && procent != 0;
    else
        da = ArtAreDiscountExt(Obiect, Criteriu, Valoare, valoareClasa, DateToStr(s.DataLinie), FTipSediu, procent) &&
             procent != 0;
    if (!da)
        return;
    // The exception is checked last because it matters only for a discount that was found.
    if (FExceptii && FExceptii->Active() && FExceptii->FindKey({Variant(Obiect), Variant(int64_t(Criteriu))}))
        return;
    // In column mode the percent is stored at once, since the comparison with the promotion
    // happens there. Otherwise it waits in FListaDiscGrupate until the lines have been walked.
    if (s.TipDisc == discColoana)
        AddDiscColoanaExt(s.CodLinie, Criteriu, procent);
    else
        FListaDiscGrupate.push_back({IntToStr(s.CodLinie), {Criteriu, procent}});
}

// DePeComanda answers for the whole document. Otherwise the line has to be found in LinkTable, and
// a missing table, column or row means no order. Locate moves the table's current record.
bool TDiscountIesObj::ConditieComanda(int64_t CodLinie)
{
    if (DePeComanda)
        return true;
    if (!LinkTable || !LinkTable->Active() || !LinkTable->FindField("CodIes1") || !LinkTable->FindField("CodLinieComanda") ||
        !LinkTable->FindField("CodLinieAviz"))
        return false;
    if (!LinkTable->Locate("CodIes1", Variant(CodLinie)))
        return false;
    // Type 26 has no direct test: its link gives the CodLinieAviz first, and that line is then
    // looked up in IESLINK for an order line.
    if (TipDoc == 26)
    {
        const int64_t aviz = LinkTable->FieldByName("CodLinieAviz")->AsLargeInt();
        if (aviz == 0)
            return false;
        auto q = Query("SELECT CODLINIECOMANDA AS NR FROM <OWNER>.IESLINK WHERE CODIES1 = " + IntToStr(aviz));
        return !q->Eof() && q->Fields(0)->AsLargeInt() > 0;
    }
    return LinkTable->FieldByName("CodLinieComanda")->AsLargeInt() != 0;
}

// The partner's date is used when there is a partner, and the retail partner is asked only without
// one. A missing or unreadable date gives false.
bool TDiscountIesObj::AreZiuaDeNastere()
{
    String sql;
    if (FCodPart != 0)
        sql = "SELECT DATANASTERE FROM <OWNER>.NPART WHERE CODPART = " + IntToStr(FCodPart);
    else if (CodPartRetail != 0)
        sql = "SELECT DATANASTERE FROM <OWNER>.NPARTRETAIL WHERE CODPARTRETAIL = " + IntToStr(CodPartRetail);
    else
        return false;
    auto q = Query(sql);
    if (q->Eof() || q->Fields(0)->IsNull())
        return false;
    TDateTime n;
    if (!TryStrToDate(q->Fields(0)->AsString(), n))
        return false;
    // compared with the document's reference date, or the day of the sale without one
    const TDateTime azi = FDataReferintaDoc.Value() != 0 ? FDataReferintaDoc : Date();
    int a1, l1, z1, a2, l2, z2;
    DecodeDate(n, a1, l1, z1);
    DecodeDate(azi, a2, l2, z2);
    // The year is left out. Someone born on 29 February therefore matches only when the reference
    // date is itself a 29 February.
    return l1 == l2 && z1 == z2;
}

// Two passes are made over the lines: the first adds up quantities and values, the second tests
// promotions, partner criteria and fixed criteria against them. An article on two lines of 6 and 4
// pieces is thus tested with 10 on both.
void TDiscountIesObj::PreiaDiscounturiAutomate(TTipDiscount TipDisc)
{
    TStareColectare s;
    s.TipDisc = TipDisc;
    s.DiscCantTip = ConstantaInt("DiscCantTip");
    FTipSediu = FCodLocatie != 0 ? GetCodTipSediu(FCodLocatie) : 0;
    // The lists are emptied first, since the Add methods only append and a second run would
    // otherwise pile up on the first.
    EmptyListaLiniiDoc();
    EmptyListaDisc();
    EmptyListaDiscColoana();
    EmptyListaDiscGrupate();
    PreiaCoduriDiscPart();
    if (!FCriteriiCursor)
        MakeCriteriiCursor();
    if (!FExceptii)
        MakeExceptiiCursor();
    // The lines are read through FClone, so a record still being edited is posted before the
    // totals are made.
    if (FTable->State() == dsEdit || FTable->State() == dsInsert)
        FTable->Post();

    // Without a column set for the line code, the first field of the record serves as one.
    auto cod = [this] { return fld_CodLinie >= 0 ? C(fld_CodLinie)->AsLargeInt() : FClone->Fields(0)->AsLargeInt(); };
    auto obiect = [this] { return fld_Obiect >= 0 ? C(fld_Obiect)->AsLargeInt() : int64_t(0); };
    // A quantity of 3 with a ratio of 12 counts as 36, so lines in different units can be added
    // up. No ratio column means 1.
    auto cant = [this] { return CV(fld_Cant) * (fld_Paritate >= 0 ? CV(fld_Paritate) : 1.0); };
    auto valoare = [this] { return fld_Valoare >= 0 ? CV(fld_Valoare) : CV(fld_Cant) * CV(fld_PU); };
    auto clasa = [this, &obiect]
    {
        if (fld_Clasa >= 0)
            return C(fld_Clasa)->AsLargeInt();
        return GetClasaOfObj(int32_t(obiect()));
    };
    const String dataRef = DataText(FDataReferintaDoc.Value() != 0 ? FDataReferintaDoc : Date());

    // the criteria on the value of the articles of a discount group
    std::vector<int32_t> criteriiValArt;
    // These are the partner's criteria with interval type 6, each taken from its latest start on
    // or before the reference date. The list usually decides whether the first pass has to search
    // discounts at all.
    if (FCodPart != 0)
    {
        auto q = Query("SELECT DISTINCT C1.CODCRITERIU FROM <OWNER>.CRITERIIDISC1 C1, <OWNER>.CRITERIIDISC C, "
                       "<OWNER>.NPARTDISC PD WHERE PD.CODPART = " +
                       IntToStr(FCodPart) +
                       "\nAND PD.CODCATEGDISC = C.CODCRITERIU\nAND C1.DATASTART = (SELECT MAX(DATASTART) FROM "
                       "<OWNER>.CRITERIIDISC1 WHERE CODCRITERIU = C1.CODCRITERIU AND DATASTART <= TO_DATE('" +
                       dataRef + "', 'DD.MM.YYYY'))\nAND C.CODCRITERIU = C1.CODCRITERIU\nAND C.TIPINTERVAL = 6\nAND "
                                 "C1.SUBUNITATEA = " +
                       IntToStr(g_Subunitate()));
        for (; !q->Eof(); q->Next())
            criteriiValArt.push_back(q->Fields(0)->AsInteger());
    }
    const int n = FClone->RecordCount();
    for (int i = 1; i <= n; ++i)
    {
        FClone->SetRecNo(i);
        // Existing discount lines are left out in both passes, so a discount never feeds the
        // totals it is calculated from.
        if (LinieDiscount(CloneTip()))
            continue;
        const int64_t art = obiect(), cls = clasa();
        const double q = cant(), v = valoare();
        if (cls != -1)
        {
            s.CantPeClase[cls] += q;
            s.ValPeClaseExt[cls] += v;
        }
        s.CantPeArticole[art] += q;
        s.ValPeArticoleExt[art] += v;
        for (int32_t c : criteriiValArt)
        {
            const int64_t d = GetCodDiscountForCriteriu(art, c, FTipSediu, dataRef);
            if (d <= 0)
                continue;
            double val = CV(fld_Valoare);
            if (DiscountEmulare && ValCuTVA6 == 1 && fld_TVA >= 0)
                val -= CV(fld_TVA);
            // Values are grouped by discount and then by article. If two articles worth 300 and
            // 200 fall under one discount, each is later tested with 500.
            s.ValPeArticole[d][art] += val;
        }
    }

    const bool doarPromo = ConstantaInt("EmulDiscDoarPromo") == 1;
    TField *pretPromo = FClone->FindField("PretPromo");
    // With ExclusPretPromo on, a line already at a promotional price gets neither the promotion
    // discount nor the criteria. A document without that column lets its lines through.
    auto trecePretPromo = [&] { return !ExclusPretPromo || !pretPromo || pretPromo->AsInteger() != 1; };
    for (int i = 1; i <= n; ++i)
    {
        FClone->SetRecNo(i);
        if (LinieDiscount(CloneTip()))
            continue;
        s.CodLinie = cod();
        // Both signs of a return are needed, the link to a returned line and a negative quantity.
        // The skip comes before AddLinieDoc, so such a line is absent from the list of lines
        // altogether.
        if (SkipLiniiReturFact && fld_CodLinieRetur >= 0 && C(fld_CodLinieRetur)->AsLargeInt() != 0 &&
            CV(fld_Cant) < 0)
            continue;
        // The line is registered before anything is found, so that it is listed even without a
        // discount.
        AddLinieDoc(s.CodLinie, 0, 0);
        const int64_t art = obiect();
        s.Clasa = clasa();
        s.DataLinie = fld_DataRef1 >= 0 ? C(fld_DataRef1)->AsDateTime() : TDateTime();
        bool promotie = false;
        if (!Puncte)
        {
            double discPromo = 0;
            const bool gasit = CodPostRetail != 0 ? ArticolPromotionalRetail(art, CodPostRetail, discPromo)
                                                  : ArticolPromotional(art, discPromo);
            if (gasit && trecePretPromo())
            {
                // The mark is set even when the promotion's percent is 0. Such an article records
                // nothing but still shuts out the criteria when ExclusDiscountPromo is on.
                promotie = true;
                if (discPromo != 0)
                {
                    // The promotion has to be stored here, before the criteria: the column mode
                    // compares each later criterion with it.
                    if (TipDisc == discColoana)
                        AddDiscColoanaExt(s.CodLinie, 8, discPromo);
                    else
                    {
                        AddDiscount(s.CodLinie, 8, discPromo);
                        AddLinieDoc(s.CodLinie, 8, discPromo);
                    }
                }
            }
        }
        if (doarPromo || (promotie && ExclusDiscountPromo) || !trecePretPromo())
            continue;
        bool exVol = false, exCant = false, exTermen = false, exVal = false, exDist = false;
        for (int32_t c : FCategDiscPart)
        {
            s.TipInterval = 0;
            if (FCriteriiCursor->FindKey({Variant(int64_t(c))}))
            {
                // Each criterion found overwrites the flags, so the last one in level order
                // decides which fixed criteria are skipped below.
                exVol = FCriteriiCursor->FieldByName("EXCLUDVOLTR")->AsInteger() == 1;
                exCant = FCriteriiCursor->FieldByName("EXCLUDCANTFACT")->AsInteger() == 1;
                exTermen = FCriteriiCursor->FieldByName("EXCLUDTERMEN")->AsInteger() == 1;
                exVal = FCriteriiCursor->FieldByName("EXCLUDVALDOC")->AsInteger() == 1;
                exDist = FCriteriiCursor->FieldByName("EXCLUDDISTANTA")->AsInteger() == 1;
                s.TipInterval = FCriteriiCursor->FieldByName("TIPINTERVAL")->AsInteger();
            }
            if (s.TipInterval == 2)
                FCantitateFacturata = s.CantPeArticole.count(art) ? s.CantPeArticole[art] : 0;
            if (s.TipInterval == 6)
            {
                FValoareArticol = 0;
                const int64_t d = GetCodDiscountForCriteriu(art, c, FTipSediu, dataRef);
                auto it = s.ValPeArticole.find(d);
                // The group total is used only if this article added to it in the first pass;
                // otherwise the analysed value stays 0.
                if (it != s.ValPeArticole.end() && it->second.count(art))
                    for (const auto &x : it->second)
                        FValoareArticol += x.second;
            }
            double analizat = 0;
            // The interval type chooses what is measured against the thresholds. An unknown type,
            // or a criterion not found in the cursor, is tested with 0.
            switch (s.TipInterval)
            {
            case 1: analizat = FVolumTranzactii; break;
            case 2: analizat = FCantitateFacturata; break;
            case 3: analizat = FZilePlata; break;
            case 4: analizat = FValoareFacturata; break;
            case 5: analizat = FDistantaClient; break;
            case 6: analizat = FValoareArticol; break;
            default: break;
            }
            CheckDiscount(s, art, c, analizat);
        }
        if (!exVol)
            CheckDiscount(s, art, 3, FVolumTranzactii);
        // The quantity is set again because the loop above does so only for interval type 2, and
        // the field could still hold the previous article's total.
        FCantitateFacturata = s.CantPeArticole.count(art) ? s.CantPeArticole[art] : 0;
        if (!exCant)
            CheckDiscount(s, art, 4, FCantitateFacturata);
        if (!exVal)
            CheckDiscount(s, art, 6, FValoareFacturata);
        if (!exDist)
            CheckDiscount(s, art, 7, FDistantaClient);
        if (ConditieComanda(s.CodLinie))
            CheckDiscount(s, art, 9, 0);
        if (DelegatPropriu)
            CheckDiscount(s, art, 10, 0);
        if (!exTermen)
            CheckDiscount(s, art, 5, FZilePlata);
        if (DiscountEmulare && AreZiuaDeNastere())
        {
            const int64_t tip = FTipSediu;
            // The location type is put to 0 for this one test, since CheckDiscount reads it from
            // the field, and is restored for the next line.
            FTipSediu = 0;
            CheckDiscount(s, art, 11, 0);
            FTipSediu = tip;
        }
    }
    // The waiting discounts go into both views, by discount and by line. They land after the
    // promotions, which were written during the walk.
    for (const auto &g : FListaDiscGrupate)
    {
        const int64_t linie = g.first.toLongLong();
        AddDiscount(linie, g.second.CodCriteriu, g.second.Procent);
        AddLinieDoc(linie, g.second.CodCriteriu, g.second.Procent);
    }
}
