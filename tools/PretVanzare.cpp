// The selling price of a document line from the article's price list (PRETM, PRETMAMB for secondary units).
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBSQLTable.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"

#include <memory>

using namespace qlvtools;

namespace
{
// Shared by the price queries below, which must give PRETM the alias P. A price without a subunit
// counts as belonging to subunit 2.
const String SubunitPret = "COALESCE(P.SUBUNITATEA, 2) = qlv_subunit_pret()";

// The columns of a price row: category, values, currency, kind and the object's two rounding codes.
String ColoanePret(int64_t CodObiect)
{
    // The query that uses these columns must name PRETM as P and NCATPRET as N. CODCATPRET has to
    // stay first, because AreRand examines the first field.
    return "P.CODCATPRET, P.PRET AS LEI, COALESCE(P.VALUTA, 0) AS VALUTA, COALESCE(P.MONEDA, 0) AS MONEDA, N.TIP, "
           "COALESCE((SELECT O.ROTUNJIRE FROM <OWNER>.NARTOBJ O WHERE O.CODOBIECT = " +
           IntToStr(CodObiect) +
           "), 0) AS ROTLEI, COALESCE((SELECT O.ROTVALUTA FROM <OWNER>.NARTOBJ O WHERE O.CODOBIECT = " +
           IntToStr(CodObiect) + "), 0) AS ROVALUTA";
}

// Copies the rows into memory, so that they remain usable after the caller's query object is gone,
// and leaves the copy on its first row.
void Copiaza(TDataSet &q, TMemTable &DataSet)
{
    DataSet.Close();
    DataSet.CopyDataSet(q, true);
    DataSet.First();
}

double F(TDataSet &t, const String &c)
{
    TField *f = t.FindField(c);
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// A row with -1 in its first field counts as no row, the same as an empty or closed set.
bool AreRand(TDataSet &t)
{
    return t.Active() && !t.Eof() && t.Fields(0)->AsFloat() != -1;
}

void Cheama(const TNotifyEvent &e, TObject *s)
{
    if (e)
        e(s);
}
} // namespace

// Loads the names of the unit together with its code. Setting the same code again returns at once
// and keeps the names already read.
void TPretVanzare::SetUmSec(int64_t Valoare)
{
    if (Valoare == FUMSec)
        return;
    FUMSec = Valoare;
    auto q = OpenSql("SELECT U1.DEN_UM1, COALESCE(U1.SECUNDARA, 0) AS SECUNDARA, U.DEN_UM FROM <OWNER>.NUM1 U1 "
                     "JOIN <OWNER>.NUM U ON U.CODUM = U1.CODUM WHERE U1.CODUM1 = " +
                     IntToStr(Valoare));
    // A code that is not found counts as a main unit with an empty name. For a main unit both
    // names are the same; a secondary one takes the main name from NUM.
    FEsteUMPrincipala = q->Eof() || q->FieldByName("SECUNDARA")->AsLargeInt() == 0;
    FDenUMSec = q->Eof() ? String() : q->FieldByName("DEN_UM1")->AsString();
    FDenUMPrincipala = FEsteUMPrincipala || q->Eof() ? FDenUMSec : q->FieldByName("DEN_UM")->AsString();
}

// The third argument is an output of the database function. Index 0 of the parameters holds the
// result, so the flag is at 3, and the lambda picks it up from the procedure object of the call.
int64_t TPretVanzare::GetCatPretVanzare(bool &NeedManualSelection)
{
    double flag = 0;
    const Variant r = CallFunc("PKG_PRETURI.GETCATPRETVANZARE", {double(CodObiect), double(CodPart), 0.0}, nullptr,
                               [&](TQlvDBStoredProc &sp) { flag = AsFloat0(sp.Params()[3].Value()); });
    NeedManualSelection = flag > 0;
    return AsInt0(r);
}

int64_t TPretVanzare::GetCatPretVanzareSubunit(bool &NeedManualSelection)
{
    double flag = 0;
    const Variant r = CallFunc("PKG_PRETURI.GETCATPRETVANZARESUBUNIT", {double(CodObiect), double(CodSubunit), 0.0},
                               nullptr, [&](TQlvDBStoredProc &sp) { flag = AsFloat0(sp.Params()[3].Value()); });
    NeedManualSelection = flag > 0;
    return AsInt0(r);
}

// Lists the object's prices with their categories in the order of INDEXLOCAL, which is also the
// order shown by SelecteazaCatPret. The left join keeps prices without a currency.
void TPretVanzare::GetListaCatPreturi(TMemTable &DataSet)
{
    auto q = OpenSql("SELECT P.CODCATPRET, N.DENUMIRE AS DEN_CATPRET, P.PRET AS LEI, COALESCE(P.VALUTA, 0) AS VALUTA, "
                     "N.TIP, COALESCE(P.IMPLICIT, 0) AS IMPLICIT, P.CODPRETM, M.SIMBOL, COALESCE(P.MONEDA, 0) AS "
                     "MONEDA FROM <OWNER>.PRETM P JOIN <OWNER>.NCATPRET N ON N.CODCATPRET = P.CODCATPRET LEFT JOIN "
                     "<OWNER>.NMONEDE M ON M.CODMONEDA = COALESCE(P.MONEDA, 0) WHERE P.CODOBIECT = " +
                     IntToStr(CodObiect) + " AND " + SubunitPret + " ORDER BY P.CODOBIECT, P.INDEXLOCAL, P.CODPRETM");
    Copiaza(*q, DataSet);
}

void TPretVanzare::Get_Record_Pret_Articol(TMemTable &DataSet)
{
    auto q = OpenSql("SELECT " + ColoanePret(CodObiect) +
                     " FROM <OWNER>.PRETM P JOIN <OWNER>.NCATPRET N ON N.CODCATPRET = P.CODCATPRET WHERE "
                     "P.CODOBIECT = " +
                     IntToStr(CodObiect) + " AND P.CODCATPRET = " + IntToStr(CatPret) + " AND " + SubunitPret);
    Copiaza(*q, DataSet);
}

// The inner joins give a row only if the object has the unit FUMSec and the category a price of
// its own for it. An empty result is normal and makes GetPretVanzare fall back on the price of the
// main unit.
void TPretVanzare::Get_Record_Pret_Articol_UMSec(TMemTable &DataSet)
{
    // an empty subunit reads as 2 here too, as in the other price queries
    auto q = OpenSql("SELECT " + ColoanePret(CodObiect) +
                     ", PAMB.LEI AS LEIUMSEC, COALESCE(PAMB.VALUTA, 0) AS VALUTAUMSEC FROM <OWNER>.PRETM P JOIN "
                     "<OWNER>.NCATPRET N ON N.CODCATPRET = P.CODCATPRET JOIN <OWNER>.NARTAMB AMB ON AMB.CODOBIECT = "
                     "P.CODOBIECT AND AMB.UMSEC = " +
                     IntToStr(FUMSec) +
                     " JOIN <OWNER>.PRETMAMB PAMB ON PAMB.CODPRETM = P.CODPRETM AND PAMB.CODAMB = AMB.CODNARTAMB "
                     "WHERE P.CODOBIECT = " +
                     IntToStr(CodObiect) + " AND P.CODCATPRET = " + IntToStr(CatPret) + " AND " + SubunitPret);
    Copiaza(*q, DataSet);
}

// Turns a price row into a price according to its TIP. The first switch obtains the base price
// where one is needed, the second computes with it, so the order of the two matters. Coloana names
// the field with the value or percentage, and K converts from the unit of the row to that of the
// document.
double TPretVanzare::PretRand(TDataSet &Rand, const String &Coloana, double K, int TipDoc, bool Lei)
{
    const int T = int(F(Rand, "TIP"));
    // lei prices round by the object's lei code, currency prices by its currency code
    const int R = int(F(Rand, Lei ? "ROTLEI" : "ROVALUTA"));
    switch (T)
    {
    case 3:
    case 8:
        Cheama(OnGetPretInreg, this);
        break;
    case 4:
    case 9:
        Cheama(OnGetPretAchiz, this);
        break;
    case 5:
        Cheama(OnGetPretMaximal, this);
        break;
    case 6:
        Cheama(OnGetPretInregProcStoc, this);
        break;
    case 7:
        Cheama(OnGetPretAchizProcStoc, this);
        break;
    case 10:
        FLastPretAchiz = GetLastPretAchiz(CodObiect, 0);
        // When no last purchase price is found, the purchase price obtained through the event
        // takes its place.
        if (FLastPretAchiz == 0 && OnGetPretAchiz)
        {
            OnGetPretAchiz(this);
            FLastPretAchiz = PretAchiz;
        }
        break;
    case 11:
        FLastPretAchiz = GetLastPretAchizValuta(CodObiect, Moneda, 0);
        break;
    default:
        break;
    }
    const double v = F(Rand, Coloana);
    // These two document types work with prices that include VAT, the others with prices without
    // it. ProcTVA is a fraction, 0.2 standing for 20 %.
    const bool cuTVA = TipDoc == 16 || TipDoc == 21;
    double P = 0;
    switch (T)
    {
    case 1:
        // The stored price includes VAT: 120 with ProcTVA 0.2 stays 120 for types 16 and 21 and
        // becomes 100 for the rest.
        P = K * v;
        if (!cuTVA)
            P /= 1 + ProcTVA;
        break;
    case 2:
        // The stored price is without VAT and is rounded before it is multiplied, so the
        // conversion starts from the rounded unit price. For types 16 and 21, 100 becomes 120.
        P = K * RoundPret(v, R);
        if (cuTVA)
            P *= 1 + ProcTVA;
        break;
    case 3:
        // From here on the stored value is a percentage added to a base price: 50 with 20 gives
        // 60.
        P = K * PretInreg * (1 + v / 100);
        break;
    case 4:
        P = K * PretAchiz * (1 + v / 100);
        if (cuTVA)
            P *= 1 + ProcTVA;
        break;
    case 5:
        // VAT is first taken out of the maximal price, then the percentage applies: 120 with
        // ProcTVA 0.2 and -10 gives 100, then 90.
        P = K * (PretMaximal / (1 + ProcTVA)) * (1 + v / 100);
        break;
    case 6:
        P = K * PretInregProcStoc;
        break;
    case 7:
        P = K * PretAchizProcStoc;
        break;
    case 10:
    case 11:
        // The percentage is read from LEI whatever Coloana says, so for these kinds a price in
        // currency uses the same field.
        P = K * FLastPretAchiz * (1 + F(Rand, "LEI") / 100);
        break;
    default:
        break;
    }
    return RoundPret(P, R);
}

// Prefers the price set for the secondary unit, then that of the main unit. A result of 0 means
// that there is no usable price.
double TPretVanzare::GetPretVanzare(int TipDoc)
{
    TMemTable sec(nullptr), rand(nullptr);
    Get_Record_Pret_Articol_UMSec(sec);
    Get_Record_Pret_Articol(rand);
    const bool areSec = AreRand(sec), areRand = AreRand(rand);
    const int tip = areRand ? int(F(rand, "TIP")) : 0;
    // Kinds 3 and 4 are percentages on a base price and need no matching currency, so they go
    // through the lei columns even for a document in currency.
    if (Moneda == 0 || tip == 3 || tip == 4)
    {
        // The secondary price is already per secondary unit, hence the factor 1. The main price is
        // multiplied by Paritate: 5 per main unit with a Paritate of 12 gives 60.
        if (areSec)
            return PretRand(sec, "LEIUMSEC", 1, TipDoc, true);
        if (areRand)
            return PretRand(rand, "LEI", Paritate, TipDoc, true);
        return 0;
    }
    // A price in currency is used only if its currency is that of the document; there is no
    // conversion between currencies here.
    if (areSec && int64_t(F(sec, "MONEDA")) == Moneda)
        return PretRand(sec, "VALUTAUMSEC", 1, TipDoc, false);
    if (areRand && int64_t(F(rand, "MONEDA")) == Moneda)
        return PretRand(rand, "VALUTA", Paritate, TipDoc, false);
    return 0;
}

int64_t TPretVanzare::SelecteazaCatPret(TWinControl *, const String &DenArticol)
{
    TMemTable cat(nullptr);
    GetListaCatPreturi(cat);
    if (cat.Eof())
        return 0;
    // Reads the secondary prices of the object's whole list at once, and the loop then locates the
    // one it needs by price line and unit.
    auto amb =
        OpenSql("SELECT P.CODPRETM, AMB.UMSEC, PAMB.LEI, COALESCE(PAMB.VALUTA, 0) AS VALUTA FROM <OWNER>.PRETM P, "
                "<OWNER>.PRETMAMB PAMB, <OWNER>.NARTAMB AMB WHERE P.CODOBIECT = " +
                IntToStr(CodObiect) +
                " AND PAMB.CODPRETM = P.CODPRETM AND PAMB.CODAMB = AMB.CODNARTAMB AND AMB.CODOBIECT = "
                "P.CODOBIECT AND " +
                SubunitPret);
    TQlvListDlg dlg(nullptr);
    dlg.SetSorted(false);
    int sel = 0;
    for (cat.First(); !cat.Eof(); cat.Next())
    {
        const int tip = int(F(cat, "TIP"));
        const int64_t mon = int64_t(F(cat, "MONEDA"));
        if (Moneda >= 1)
        {
            // For a document in currency, kinds 1, 2 and 11 must be in that same currency, 3 and 4
            // pass in any, and the remaining kinds are not offered.
            const bool trece = ((tip == 1 || tip == 2 || tip == 11) && mon == Moneda) || tip == 3 || tip == 4;
            if (!trece)
                continue;
        }
        double v = Moneda < 1 || tip == 3 || tip == 4 || tip == 11 ? F(cat, "LEI") : F(cat, "VALUTA");
        bool peSec = false;
        if (!FEsteUMPrincipala && FUMSec != 0)
        {
            Variant key = VarArrayOf({Variant(F(cat, "CODPRETM")), Variant(double(FUMSec))});
            // A price of its own for the secondary unit replaces that of the main unit, and peSec
            // makes the text name the matching unit.
            if (amb->Locate("CODPRETM;UMSEC", key))
            {
                peSec = true;
                v = Moneda < 1 ? F(*amb, "LEI") : F(*amb, "VALUTA");
            }
        }
        String info;
        if (tip == 1 || tip == 2)
            info = FloatToStr(v) + " " + (Moneda > 0 ? cat.FieldByName("SIMBOL")->AsString() : String("lei")) + "/" +
                   (peSec ? FDenUMSec : FDenUMPrincipala);
        else
            info = FormatFloat("0.##", v + 100) + " % " +
                   (tip == 3    ? "PU inregistrare"
                    : tip == 4  ? "PU achizitie"
                    : tip == 5  ? "PU Maximal"
                    : tip == 11 ? "ultimul PU achiz.in valuta"
                                : "?");
        auto *item = new TQlvDBListDlgItem;
        item->Cod = int64_t(F(cat, "CODCATPRET"));
        item->Display = cat.FieldByName("DEN_CATPRET")->AsString() + "............  " + info;
        // The index comes from the dialog because skipped categories have no row. If several are
        // marked as implicit, the last one stays selected; with none marked it is the first row.
        const int i = dlg.Add(item);
        if (F(cat, "IMPLICIT") == 1)
            sel = i;
    }
    if (dlg.Count() == 0)
        return 0;
    dlg.SetCaption(DenArticol.isEmpty() ? String("Alege o categorie pret") : DenArticol);
    dlg.SetVisibleItems(dlg.Count() > 10 ? 10 : dlg.Count() + 1);
    if (sel < dlg.Count())
        dlg.SetSelectedIndex(sel);
    const int r = dlg.Execute(nullptr);
    // The cast holds because the loop above adds only items of this type. A cancelled dialog gives
    // 0, the same as an empty list.
    return r >= 0 ? static_cast<TQlvDBListDlgItem *>(dlg.GetItem(r))->Cod : 0;
}
