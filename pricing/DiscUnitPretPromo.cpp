// Promotional prices of document lines: each article line against the promotion lines of its article, article,
// equivalence group or generic article, then packages whose every article is on the document.
#include "pricing/DiscPromoCadou.h"
#include "pricing/DiscInterogari.h"

#include "nomenclatures/NGrEchivDB.h"
#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "tools/QlvTools.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/QlvServerTexts.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace
{
using discsql::Constanta;
using discsql::Deschide;
using discsql::Unic;

// A promotion line as the individual prices read it.
struct TLiniePromo
{
    int32_t TipConditie = 0, Moneda = 0, TipLimita = 0;
    // A CodGrupa of -1 means that the promotion does not extend to equivalent articles; the query
    // produces the same value.
    int64_t CodObiect = 0, CodPromo1 = 0, CodArticol = 0, CodPromo = 0, CodGrupa = -1;
    double Pret = 0, PretAmanunt = 0, Cant = 0, CantMax = 0;
    // This date has a meaning only when AreTgMax is true.
    TDateTime TgMax;
    bool AreTgMax = false;
    String GrupaPret;
};

// The column may hold a real date or a text, depending on the source table, and both are accepted.
// After a false result d must not be used.
bool DataDin(TField *f, TDateTime &d)
{
    if (!f || f->IsNull() || f->AsString().trimmed().isEmpty())
        return false;
    if (f->DataType() == ftDate || f->DataType() == ftDateTime || f->DataType() == ftTimeStamp)
    {
        d = f->AsDateTime();
        return true;
    }
    return TryStrToDate(f->AsString(), d);
}
} // namespace

struct TPretPromo::TStare
{
    int64_t Subunitate = 0;
    String Data;
    // Quantities are summed for each object over the document, in basic units. The individual
    // promotions and the packages both test their minimum against them.
    std::map<int64_t, double> Cantitati;
    std::vector<TLiniePromo> Promotii;
    // The pairs of promotion line and serial are loaded once, so checking a delivery takes no
    // query.
    std::set<std::pair<int64_t, String>> Promo1Ser;
    std::map<int64_t, double> CantPromotionat; // promotion line -> quantity priced in this run
    // This points into Promotii, so the vector must not grow while the pointer is in use. It is
    // filled completely before the first search.
    const TLiniePromo *Gasita = nullptr;
    int64_t CodLinie = 0; // the line under test (its deliveries)
};

TPretPromo::TPretPromo(TDataSet *aDocTbl) : FDocTable(aDocTbl)
{
    OfertaInValuta = StrToIntDef(Constanta("OfertaInValuta"), 0) == 1;
    BancaCursPUV = StrToIntDef(Constanta("BancaCursPUV"), 0);
}

// Only the clone is owned here. The document table belongs to whoever passed it in.
TPretPromo::~TPretPromo()
{
    delete FClone;
}

// Each call frees the clone handed out before, so a pointer kept from an earlier call is no longer
// valid. The object stays the owner of the new one.
TMemTable *TPretPromo::aClone()
{
    delete FClone;
    FClone = new TMemTable(nullptr);
    FClone->CloneCursor(*FDocTable, true);
    return FClone;
}

// The text needs PROMO under the alias P, and it reads ModServire and CodClasaPart, which
// CheckPreturiPromo sets beforehand. Demana 0 selects individual promotions and 1 the packages.
String TPretPromo::Filtru(TStare &s, int Demana) const
{
    const String d = "TO_DATE('" + s.Data + "', 'DD.MM.YYYY')";
    const String part = IntToStr(CodPart);
    return "P.OPERAT = 1 AND (P.TIPSERVIRE = 0 OR P.TIPSERVIRE = " + IntToStr(ModServire) +
           ") AND coalesce(P.ANULAT, 0) = 0 AND P.TIPPROMOTIE = 1 AND coalesce(P.DEMANA, 0) = " + IntToStr(Demana) +
           "\nAND " + d + " >= P.DATASTART AND " + d + " <= P.DATAEND\nAND " + discsql::ConditieSubunitate(s.Subunitate) +
           "\nAND (P.PARTENER = " + part +
           " OR (coalesce(P.PARTENER, 0) = 0 AND (SELECT COUNT(*) FROM <OWNER>.PROMOPART PP WHERE PP.CODPROMO = "
           "P.CODPROMO) = 0) OR EXISTS (SELECT 1 FROM <OWNER>.PROMOPART PP WHERE PP.CODPROMO = P.CODPROMO AND "
           "PP.PARTENER = " +
           part + " AND (coalesce(PP.CODLOCATIE, 0) = 0 OR PP.CODLOCATIE = " + IntToStr(CodLocatie) +
           ")) OR EXISTS (SELECT 1 FROM <OWNER>.PROMOPART PP WHERE PP.CODPROMO = P.CODPROMO AND "
           "coalesce(PP.CODCLASEP, 0) <> 0 AND PP.CODCLASEP = " +
           IntToStr(CodClasaPart) + "))";
}

// The order counts: pending edits are posted, article codes and quantities are collected, old
// promotional prices are withdrawn, and only then are new ones given. Packages come last, so on a
// shared line their price replaces the individual one.
void TPretPromo::CheckPreturiPromo()
{
    if (FDocTable->State() == dsEdit || FDocTable->State() == dsInsert)
        FDocTable->Post();
    TStare s;
    // Subunit 1 works with the promotions defined for subunit 2.
    s.Subunitate = g_Subunitate() == 1 ? 2 : g_Subunitate();
    FillTemporare();
    s.Data = FormatDateTime("dd.mm.yyyy", DataReferintaDoc);
    SumCantitati(s);
    ModServire = Unic("SELECT MODSERVIRE FROM <OWNER>.NAGENDA WHERE CODAGENDA = " + IntToStr(CodLocatie));
    CodClasaPart = Unic("SELECT CODCLASA FROM <OWNER>.NPART WHERE CODPART = " + IntToStr(CodPart));
    // Lines are first brought back to their normal price, so one that no longer meets its
    // condition does not keep the promotion.
    AnuleazaPreturiPromo();
    CheckPromotiiIndividuale(s);
    CheckPromotiiPachet(s);
}

// The individual query keeps only objects found in TMP_MANEVRA. The generic objects are added to
// it because a promotion may be defined on the generic one while the document holds a concrete
// article.
void TPretPromo::FillTemporare()
{
    // gift lines are no sale at a price
    const std::vector<int64_t> obiecte = discsql::ObiecteInManevra(FDocTable, fld_CodObiect,
                                                                   [](TDataSet &c)
                                                                   {
                                                                       TField *cadou = c.FindField("CADOU");
                                                                       return !cadou || cadou->IsNull() ||
                                                                              cadou->AsInteger() != 1;
                                                                   });
    std::vector<int64_t> generice;
    for (int64_t obj : obiecte)
        if (obj != 0 && !ObiectFaraAtribute(obj))
            if (const int64_t g = GetCodObiectGeneric(obj))
                generice.push_back(g);
    // The autonomous transaction commits the inserted code by itself, without committing what the
    // caller has open on the same connection.
    for (int64_t g : generice)
        Qlv32_MainSQLConnection->ExecuteDirect(String("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\rBEGIN\r") +
                                               " INSERT INTO TMP_MANEVRA (CODUNIC) VALUES (" + IntToStr(g) + ");\r" +
                                               "COMMIT;\r" + "END;\r");
}

// The sum runs over a clone, so the current record of the document does not move. Lines of 2 with
// ratio 6 and 3 with ratio 1 give 15 for the same object. With DoarArticolul set, other objects
// are not counted.
void TPretPromo::SumCantitati(TStare &s)
{
    std::unique_ptr<TMemTable> c(new TMemTable(nullptr));
    c->CloneCursor(*FDocTable, true);
    for (c->First(); !c->Eof(); c->Next())
    {
        const int64_t obj = fld_CodObiect >= 0 ? c->Fields(fld_CodObiect)->AsLargeInt() : 0;
        if (DoarArticolul != 0 && obj != DoarArticolul)
            continue;
        const double par = fld_Paritate >= 0 ? c->Fields(fld_Paritate)->AsFloat() : 1.0;
        s.Cantitati[obj] += (fld_Cant >= 0 ? c->Fields(fld_Cant)->AsFloat() : 0.0) * par;
    }
}

void TPretPromo::AnuleazaPreturiPromo()
{
    TDataSet *t = FDocTable;
    // A negative position means that the document has no such column. The helper then gives null,
    // and each use has to test for it.
    auto f = [t](int32_t p) { return p >= 0 ? t->Fields(p) : nullptr; };
    for (t->First(); !t->Eof(); t->Next())
    {
        const int64_t obj = f(fld_CodObiect) ? f(fld_CodObiect)->AsLargeInt() : 0;
        // A run for one article touches only that article. A general run passes over lines with
        // bit 4, which were priced by such a single run and keep that price.
        if (DoarArticolul != 0 ? obj != DoarArticolul : (f(fld_Promotionat) && (f(fld_Promotionat)->AsInteger() & 4)))
            continue;
        const String tip = f(fld_TipLinie) ? f(fld_TipLinie)->AsString() : String();
        if ((tip != "=" && tip != "S") || !f(fld_PretPromo) || f(fld_PretPromo)->AsInteger() != 1)
            continue;
        // The caller's callback may refuse the line; without a callback it is accepted.
        bool accept = true;
        if (CondResetarePretPromo)
            CondResetarePretPromo(t, accept);
        if (!accept)
            continue;
        TryToEdit(t);
        // without a price to go back to the line keeps the one it has
        if (f(fld_PretNepromo) && f(fld_PretNepromo)->AsFloat() != 0)
        {
            if (f(fld_PU))
                f(fld_PU)->SetAsFloat(f(fld_PretNepromo)->AsFloat());
            if (f(fld_PretOrig))
                f(fld_PretOrig)->SetAsFloat(f(fld_PretNepromo)->AsFloat());
        }
        f(fld_PretPromo)->SetAsInteger(0);
        // Bit 1 is subtracted only when it is set, so the other bits survive: 5 becomes 4 and 1
        // becomes 0.
        if (f(fld_Promotionat) && (f(fld_Promotionat)->AsInteger() & 1))
            f(fld_Promotionat)->SetAsInteger(f(fld_Promotionat)->AsInteger() - 1);
        if (f(fld_CodPromo1))
            f(fld_CodPromo1)->SetAsLargeInt(0);
        t->Post();
    }
}

// The check concerns types 16 and -16 only, and it needs a partner or a retail partner; otherwise
// the answer is false without a query. When both are known, the partner is used.
bool TPretPromo::PromotieAplicataAzi(int64_t CodPromo1)
{
    if ((TipDoc != 16 && TipDoc != -16) || CodPart + CodPArtRetail == 0)
        return false;
    const String d = "TO_DATE('" + FormatDateTime("dd.mm.yyyy", DataReferintaDoc) + "', 'DD.MM.YYYY')";
    const String part = CodPart != 0 ? "E.CODPART = " + IntToStr(CodPart) : "E.CODPARTRETAIL = " + IntToStr(CodPArtRetail);
    // The day is taken from midnight to before the next midnight, so receipts stored with an hour
    // are counted too. The current document is left out by its code, or pricing it again would
    // block its own promotion.
    return Unic("SELECT COUNT(*) FROM <OWNER>.EMULARE E WHERE " + part + " AND E.DATABON >= " + d +
                " AND E.DATABON < " + d + " + 1 AND E.CODEMULARE <> " + IntToStr(CodMaster) +
                " AND EXISTS (SELECT 1 FROM <OWNER>.EMULARE1 E1 WHERE E1.CODEMULARE = E.CODEMULARE AND E1.CODPROMO1 = " +
                IntToStr(CodPromo1) + ")") > 0;
}

// The result multiplies the promotional price, and 1 means no conversion. A price of 10 at a rate
// of 5 becomes 50. The document's own rate, when it has one, goes before the bank's.
double TPretPromo::CursMoneda(TStare &s, int32_t Moneda)
{
    auto curs = [&] { return CursDoc != 0 ? CursDoc : GetCursMoneda(Moneda, BancaCursPUV, s.Data); };
    if (MonedaDoc == 0 && Moneda != 0 && OfertaInValuta)
        return curs();
    TField *avans = FDocTable->FindField("CursFacturaAvans");
    if (MonedaDoc != 0 && Moneda != 0 && FacturaInvaluta && avans && avans->AsFloat() != 0)
    {
        const double r = curs();
        // The rate is also written into the line, but only when it differs, so an unchanged record
        // is not put into edit state for nothing.
        if (avans->AsFloat() != r)
        {
            TryToEdit(FDocTable);
            avans->SetAsFloat(r);
        }
        return r;
    }
    return 1;
}

// The condition of s.Gasita is tested, and PretPromo is written only when it holds. TipLimita 1
// and 3 are looked at first and leave TipConditie out of it; a TipConditie other than 0 and 1 is
// refused.
bool TPretPromo::ConditiePromo(TStare &s, double &PretPromo)
{
    const TLiniePromo &p = *s.Gasita;
    // One matching delivery of the line is enough, even if its other deliveries fail the test.
    // Without a delivery table, or without its CodIes1 column, the condition fails.
    auto livrari = [&](auto test)
    {
        if (!Livr1Table || !Livr1Table->Active())
            return false;
        std::unique_ptr<TMemTable> c(new TMemTable(nullptr));
        c->CloneCursor(*Livr1Table, true);
        TField *linie = c->FindField("CodIes1");
        if (!linie)
            return false;
        for (c->First(); !c->Eof(); c->Next())
            if (linie->AsLargeInt() == s.CodLinie && test(*c))
                return true;
        return false;
    };
    bool ok = false;
    if (p.TipLimita == 1)
        ok = livrari(
            [&](TDataSet &l)
            {
                // expiry dates compared as dates: their text does not sort
                TDateTime tg;
                return p.AreTgMax && DataDin(l.FindField("TG"), tg) && tg.Value() <= p.TgMax.Value();
            });
    else if (p.TipLimita == 3)
        ok = livrari(
            [&](TDataSet &l)
            {
                // An empty serial is refused, so a delivery without one cannot match by accident.
                TField *ser = l.FindField("Serie");
                return ser && !ser->AsString().isEmpty() && s.Promo1Ser.count({p.CodPromo1, ser->AsString()});
            });
    else if (p.TipConditie == 0)
        ok = true;
    else if (p.TipConditie == 1)
    {
        const double q = s.Cantitati.count(p.CodObiect) ? s.Cantitati[p.CodObiect] : 0.0;
        // With a minimum of 5 and a maximum of 10, the document needs at least 5 and this run must
        // have priced fewer than 10 so far. The query for today's receipts stands last, so it runs
        // only when the cheaper tests have passed.
        if (p.CantMax != 0)
            ok = q >= p.Cant && s.CantPromotionat[p.CodPromo1] < p.CantMax && !PromotieAplicataAzi(p.CodPromo1);
        else
            ok = DoarArticolul != 0 || q >= p.Cant;
    }
    if (ok)
        PretPromo = PretCuAmanuntul ? p.PretAmanunt : p.Pret;
    return ok;
}

// The first promotion in the order of Promotii whose condition holds gives the price. s.Gasita has
// a meaning for the caller only after true, since it also moves over candidates that failed.
bool TPretPromo::ArticolCuPretPromoIndividual(TStare &s, int64_t CodObiect, double &PretPromo)
{
    int64_t ind = 0;
    const int64_t art = GetArtOfObject(CodObiect);
    const int64_t grupa = GetCodGrupa(CodObiect, ind);
    // A direct match by object, article or equivalence group is tried before the generic one, so a
    // generic promotion counts only if none of these holds.
    for (const TLiniePromo &p : s.Promotii)
        if (p.CodObiect == CodObiect || p.CodArticol == art || p.CodGrupa == grupa)
        {
            s.Gasita = &p;
            if (ConditiePromo(s, PretPromo))
                return true;
        }
    if (ObiectFaraAtribute(CodObiect))
        return false;
    const int64_t generic = GetCodObiectGeneric(CodObiect);
    if (generic == 0)
        return false;
    const String grupaPret = GetGrupaPret(CodObiect).toUpper();
    // On the generic object the price group must agree as well, compared without regard to case.
    // Two empty groups count as equal.
    for (const TLiniePromo &p : s.Promotii)
        if (p.CodObiect == generic && p.GrupaPret.toUpper() == grupaPret)
        {
            s.Gasita = &p;
            if (ConditiePromo(s, PretPromo))
                return true;
        }
    return false;
}

// The promotions and their serials are loaded first, then each sale line is given the first price
// that fits. Quantities above a promoted maximum are set aside and appended as new lines at the
// end.
void TPretPromo::CheckPromotiiIndividuale(TStare &s)
{
    const String filtru = Filtru(s, 0);
    // The largest minimum comes first, so 12 pieces with promotions from 10 and from 5 take the
    // one from 10. For a single article the order is turned round. CODPROMO1 settles ties, which
    // keeps the choice the same from run to run.
    auto q = Deschide(
        "SELECT coalesce(P.PARTENER, 0) AS PARTENER, P.TIPCONDITIE, P.MONEDA, P1.CODOBIECT, P1.PRET, P1.CANT, "
        "P1.CANT_MAX, P1.CODPROMO1, P1.TIPLIMITA, P1.TG_MAX, P1.ZILE_EXP, P1.GRUPAPRET, P1.ZILEC, P.TIPSERVIRE, "
        "P1.CODARTICOL, P1.PRETAMANUNT, P.CODPROMO,\n CASE WHEN P1.CUECHIVALENTE = 1 THEN coalesce(E.CODGRUPA, -1) "
        "ELSE -1 END AS CODGRUPA, 0.00 AS CANTPROMOTIONAT\nFROM <OWNER>.PROMO P JOIN <OWNER>.PROMO1 P1 ON "
        "P1.CODPROMO = P.CODPROMO\nLEFT JOIN <OWNER>.NECHIV E ON E.CODOBIECT = P1.CODOBIECT\nWHERE " +
        filtru + "\nAND P1.CODOBIECT IN (SELECT CODUNIC FROM TMP_MANEVRA)\nORDER BY P1.CANT " +
        (DoarArticolul != 0 ? "ASC" : "DESC") + ", P1.CODPROMO1");
    for (; !q->Eof(); q->Next())
    {
        TLiniePromo p;
        p.TipConditie = q->FieldByName("TIPCONDITIE")->AsInteger();
        p.Moneda = q->FieldByName("MONEDA")->AsInteger();
        p.TipLimita = q->FieldByName("TIPLIMITA")->AsInteger();
        p.CodObiect = q->FieldByName("CODOBIECT")->AsLargeInt();
        p.CodPromo1 = q->FieldByName("CODPROMO1")->AsLargeInt();
        p.CodArticol = q->FieldByName("CODARTICOL")->AsLargeInt();
        p.CodPromo = q->FieldByName("CODPROMO")->AsLargeInt();
        p.CodGrupa = q->FieldByName("CODGRUPA")->AsLargeInt();
        p.Pret = q->FieldByName("PRET")->AsFloat();
        p.PretAmanunt = q->FieldByName("PRETAMANUNT")->AsFloat();
        p.Cant = q->FieldByName("CANT")->AsFloat();
        p.CantMax = q->FieldByName("CANT_MAX")->AsFloat();
        p.AreTgMax = DataDin(q->FieldByName("TG_MAX"), p.TgMax);
        p.GrupaPret = q->FieldByName("GRUPAPRET")->AsString();
        // a line without an article of its own matches no line by article
        if (p.CodArticol == 0)
            p.CodArticol = -1;
        s.Promotii.push_back(p);
    }
    {
        auto ser = Deschide("SELECT P1.CODPROMO1, PS.SERIE FROM <OWNER>.PROMO P JOIN <OWNER>.PROMO1 P1 ON P1.CODPROMO = "
                            "P.CODPROMO JOIN <OWNER>.PROMO1SER PS ON PS.CODPROMO1 = P1.CODPROMO1\nWHERE " +
                            filtru + "\nAND P1.CODOBIECT IN (SELECT CODUNIC FROM TMP_MANEVRA)");
        for (; !ser->Eof(); ser->Next())
            s.Promo1Ser.insert({ser->Fields(0)->AsLargeInt(), ser->Fields(1)->AsString()});
    }

    // The excess lines are kept as values, because the record they come from is no longer current
    // when they are written.
    struct TDiferenta
    {
        Variant Obiect, Den, Tip, ProcTVA, UMSec, DenUM, Paritate, PretNepromo, PretInainte, PretOrigInainte;
        double Cant = 0;
    };
    std::vector<TDiferenta> diferente;
    TDataSet *t = FDocTable;
    auto f = [t](int32_t p) { return p >= 0 ? t->Fields(p) : nullptr; };
    auto v = [&](int32_t p) { return f(p) ? f(p)->Value() : Variant(); };
    for (t->First(); !t->Eof(); t->Next())
    {
        const String tip = f(fld_TipLinie) ? f(fld_TipLinie)->AsString() : String();
        // Only lines of type "=" and "S" are priced here, the same types that AnuleazaPreturiPromo
        // brings back.
        if (tip != "=" && tip != "S")
            continue;
        bool accept = true;
        if (CondSuplimPretPromo)
            CondSuplimPretPromo(t, accept);
        if (!accept)
            continue;
        const int64_t obj = f(fld_CodObiect) ? f(fld_CodObiect)->AsLargeInt() : 0;
        // The first field is the line code, by which ConditiePromo finds the deliveries in
        // Livr1Table.
        s.CodLinie = t->Fields(0)->AsLargeInt();
        double pret = 0;
        if (!ArticolCuPretPromoIndividual(s, obj, pret))
            continue;
        const TLiniePromo &p = *s.Gasita;
        // without a column for it, the price before the promotion is kept here for what goes over the maximum
        const Variant pretInainte = v(fld_PU), pretOrigInainte = v(fld_PretOrig);
        TryToEdit(t);
        if (ResetDiscount)
            for (const char *n : {"ProcDisc", "AdDim"})
                if (TField *d = t->FindField(n); d && d->AsFloat() != 0)
                    d->SetAsFloat(0);
        // The normal price is saved only into an empty column. On a repeated run PretOrig may
        // already be promotional, and copying it would lose the real price.
        if (f(fld_PretNepromo) && f(fld_PretNepromo)->AsFloat() == 0 && f(fld_PretOrig))
            f(fld_PretNepromo)->SetAsFloat(f(fld_PretOrig)->AsFloat());
        const double paritate = f(fld_Paritate) ? f(fld_Paritate)->AsFloat() : 1.0;
        const double pretOrig = pret * CursMoneda(s, p.Moneda) * paritate;
        TryToEdit(t);
        if (f(fld_PretOrig))
            f(fld_PretOrig)->SetAsFloat(pretOrig);
        if (f(fld_PU))
            f(fld_PU)->SetAsFloat(pretOrig);
        PreturiAfectate = true;
        if (f(fld_PretPromo))
            f(fld_PretPromo)->SetAsInteger(1);
        // The bits are added to those already there: an unmarked line gets 1, or 5 when it was
        // priced as the single article. Bit 4 later protects it from a general run.
        if (TField *pr = f(fld_Promotionat))
            pr->SetAsInteger(pr->AsInteger() | 1 | (DoarArticolul != 0 && obj == DoarArticolul ? 4 : 0));
        if (f(fld_CodPromo1))
            f(fld_CodPromo1)->SetAsLargeInt(p.CodPromo1);
        // Suppose the maximum is 10, earlier lines took 6 and this one has 7. The total reaches
        // 13, the excess is 3, the line is cut to 4 and the remaining 3 wait in diferente.
        if (p.CantMax != 0 && f(fld_Cant))
        {
            double &total = s.CantPromotionat[p.CodPromo1];
            const double cant = f(fld_Cant)->AsFloat();
            total += cant;
            if (total > p.CantMax)
            {
                const double exces = total - p.CantMax;
                if (cant > exces)
                {
                    f(fld_Cant)->SetAsFloat(cant - exces);
                    t->Post();
                    diferente.push_back({v(fld_CodObiect), v(fld_DenObiect), v(fld_TipLinie), v(fld_ProcTVA),
                                         v(fld_UMSec), v(fld_DenUM), v(fld_Paritate), v(fld_PretNepromo), pretInainte,
                                         pretOrigInainte, exces});
                    // The running total is set back to the maximum, so ConditiePromo refuses this
                    // promotion for the lines that follow.
                    total = p.CantMax;
                }
            }
        }
        TryToPost(t);
    }
    // what goes over the promoted maximum is sold at the price without promotion
    for (const TDiferenta &d : diferente)
    {
        // Appending waits until the walk is over. Lines added during it could be reached by the
        // same loop and priced again.
        t->Append();
        auto pune = [&](int32_t p, const Variant &x)
        {
            if (f(p))
                f(p)->SetValue(x);
        };
        pune(fld_CodObiect, d.Obiect);
        pune(fld_DenObiect, d.Den);
        pune(fld_TipLinie, d.Tip);
        pune(fld_ProcTVA, d.ProcTVA);
        pune(fld_UMSec, d.UMSec);
        pune(fld_DenUM, d.DenUM);
        pune(fld_Paritate, d.Paritate);
        if (f(fld_Cant))
            f(fld_Cant)->SetAsFloat(d.Cant);
        if (f(fld_PretPromo))
            f(fld_PretPromo)->SetAsInteger(0);
        // Where the document keeps the normal price in a column, that one is used. Otherwise the
        // prices read before the promotion was written are put back.
        if (f(fld_PretNepromo))
        {
            pune(fld_PretOrig, d.PretNepromo);
            pune(fld_PU, d.PretNepromo);
            pune(fld_PretNepromo, d.PretNepromo);
        }
        else
        {
            pune(fld_PretOrig, d.PretOrigInainte);
            pune(fld_PU, d.PretInainte);
        }
        t->Post();
    }
}

// A package applies only when each of its articles is on the document in the required quantity.
// Quantities are compared but not used up, so the same goods can satisfy several packages, and the
// one with the higher CODPROMO writes last.
void TPretPromo::CheckPromotiiPachet(TStare &s)
{
    const String filtru = Filtru(s, 1);
    auto linii = Deschide("SELECT P1.* FROM <OWNER>.PROMO P JOIN <OWNER>.PROMO1 P1 ON P1.CODPROMO = P.CODPROMO\nWHERE " +
                          filtru + "\nORDER BY P1.CODPROMO1");
    auto antete = Deschide("SELECT coalesce(P.PARTENER, 0) AS PARTENER, P.TIPCONDITIE, P.TIPSERVIRE, P.CODPROMO FROM "
                           "<OWNER>.PROMO P\nWHERE " +
                           filtru + "\nORDER BY P.CODPROMO");
    TDataSet *t = FDocTable;
    auto f = [t](int32_t p) { return p >= 0 ? t->Fields(p) : nullptr; };
    for (; !antete->Eof(); antete->Next())
    {
        const int64_t promo = antete->FieldByName("CODPROMO")->AsLargeInt();
        struct TL
        {
            int64_t Obiect, Promo1;
            double Pret;
        };
        std::vector<TL> pachet;
        // One article that is missing or short is enough to refuse the package.
        bool tine = true;
        for (linii->First(); !linii->Eof(); linii->Next())
        {
            if (linii->FieldByName("CODPROMO")->AsLargeInt() != promo)
                continue;
            const int64_t obj = linii->FieldByName("CODOBIECT")->AsLargeInt();
            auto it = s.Cantitati.find(obj);
            if (it == s.Cantitati.end() || it->second < linii->FieldByName("CANT")->AsFloat())
                tine = false;
            pachet.push_back({obj, linii->FieldByName("CODPROMO1")->AsLargeInt(),
                              linii->FieldByName(PretCuAmanuntul ? "PRETAMANUNT" : "PRET")->AsFloat()});
        }
        // A promotion without lines would leave tine true, so the empty case is tested separately.
        if (!tine || pachet.empty())
            continue;
        // Each sale line of a package article takes the package price, including quantities above
        // the required one.
        for (t->First(); !t->Eof(); t->Next())
        {
            const String tip = f(fld_TipLinie) ? f(fld_TipLinie)->AsString() : String();
            if (tip != "=" && tip != "S")
                continue;
            const int64_t obj = f(fld_CodObiect) ? f(fld_CodObiect)->AsLargeInt() : 0;
            for (const TL &l : pachet)
                if (l.Obiect == obj)
                {
                    double par = f(fld_Paritate) ? f(fld_Paritate)->AsFloat() : 1.0;
                    // The ratio is a divisor below, so 0 is treated as 1.
                    if (par == 0)
                        par = 1;
                    TryToEdit(t);
                    if (f(fld_PU))
                        f(fld_PU)->SetAsFloat(l.Pret / par);
                    if (f(fld_PretOrig))
                        f(fld_PretOrig)->SetAsFloat(l.Pret / par);
                    if (f(fld_PretPromo))
                        f(fld_PretPromo)->SetAsInteger(1);
                    if (f(fld_CodPromo1))
                        f(fld_CodPromo1)->SetAsLargeInt(l.Promo1);
                    t->Post();
                    // The line takes the first package row for its object, and a second row with
                    // the same object is not reached.
                    break;
                }
        }
    }
}
