// What an imported statement line closes at once: the supplier payment orders named in its details, the
// transfer that left another own account, a promissory note or cheque recorded as in course, and the
// obligation of a paid employee.
#include "accounting/treasury/TrezorFrm.h"

#include "accounting/treasury/MT940.h"
#include "documents/obligations/NTrezorDB.h"
#include "documents/obligations/TrezorCodes.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

#include <cmath>
#include <functional>

namespace
{
const char CR = '\r';

int64_t CodL(TDataSet *d, int f)
{
    return d->Fields(f)->AsLargeInt();
}

// An insert under way stays an insert; Edit is called only when the dataset is merely browsing, so
// callers may use this without checking the state first.
void Editeaza(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}

// "PREFIX12(dd.mm.yyyy)" of a closed document's row.
String DenDoc(TDataSet *q, const char *Prefix, const char *Nr, const char *Data)
{
    // A document without a date keeps its empty brackets: prefix "F" and number 12 give "F12()".
    TField *d = q->FieldByName(Data);
    return q->FieldByName(Prefix)->AsString() + q->FieldByName(Nr)->AsString() + "(" +
           (d->IsNull() ? String() : DateToStr(d->AsDateTime())) + ")";
}
} // namespace

// Each piece of FFacturiStinse carries the code of a PLATI1 row. Every code that is found and
// still fits its obligation's rest gets a settling obligation from ScrieObligImport, whose
// returned code ScrieStingereImport then ties to the obligation paid. A piece that fails a test is
// skipped without a message and the next one is tried, so one line can settle several orders.
void TFrmTrezor::CheckInchiderePlatiMT103()
{
    TTrezorDB *m = Modul();
    TDataSet *l = m->Trezor1;
    auto *conn = NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
    const TAnLuna luna = fg_AnLuna_Lucru(conn);
    // Statements of these two formats put a blank between the parts of a piece where the others
    // put a dash.
    const bool blanc = dynamic_cast<TMT940_BCR *>(MT940) || dynamic_cast<TMT940_Transilvania_Nou *>(MT940);
    TStringList bucati;
    // Upper-casing comes first so that a small "x" separates pieces as well.
    SpargeLinie(UpperCase(MT940->FFacturiStinse), "X", &bucati);
    bool primul = true;
    for (int i = 0; i < bucati.Count(); ++i)
    {
        TStringList parti;
        SpargeLinie(bucati[i], blanc ? " " : "-", &parti);
        // With a dash as separator "7-345" gives 345, and a lone "345" gives the same; three or
        // more parts leave the code empty.
        const String cod = parti.Count() == 2 ? parti[1] : parti.Count() == 1 ? parti[0] : String();
        // Guards the StrToInt64 below, so that only a number is joined into the SQL text.
        if (!IsInt64(cod))
            continue;
        const String an = IntToStr(luna.An), ln = IntToStr(luna.Luna);
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        // Apart from the monthly rate the joins are inner, so an order whose obligation does not
        // come from an INTRARI document returns no row and is skipped. The rate of
        // TMP_CURS_REGULARIZAT_LUNA goes before the document's own: 4.97 there beats 4.95 in
        // GENERAL, a missing one leaves 4.95, and a zero result becomes 1 so that it can serve as
        // a rate.
        q.SetSQLText(
            "SELECT P1.*, O.REST, O.ICONT, O.CODPART AS CODPARTOBLIG, P.DEN_PART, I.PREFIXDOC, I.NRDOC AS NRDOCINTR, "
            "I.DATADOC AS "
            "DATADOCINTR, CASE WHEN COALESCE(GREG.CURS, G.CURS) = 0 THEN 1 ELSE COALESCE(GREG.CURS, G.CURS) END AS "
            "CURS, " +
            SQL_GET("PKG_PLANCONTURI.GETSIMBOLCONT",
                    SQL_GET("PKG_GLOBALS.GET_CONT_CONTABIL_OBLIG",
                            "O.SEMNIFICATIE, O.ICONT, " +
                                SQL_GET("PKG_NOMPART.GET_PART_COD_CARACT_LUNA", "O.CODPART, " + an + ", " + ln))) +
            " AS SIMBOLCONT FROM <OWNER>.PLATI1 P1 JOIN <OWNER>.OBLIGPIF O ON O.CODOBLIGPIF = P1.CODOBLIGPIF JOIN "
            "<OWNER>.NPART P ON P.CODPART = O.CODPART JOIN <OWNER>.GENERAL G ON G.CODGENERAL = O.CODGENERAL LEFT "
            "JOIN <OWNER>.TMP_CURS_REGULARIZAT_LUNA GREG ON GREG.CODGENERAL = O.CODGENERAL JOIN <OWNER>.INTRARI I "
            "ON I.CODINTR = G.CODDOC WHERE P1.CODPLATA1 = " +
            IntToStr(StrToInt64(cod)));
        q.Open();
        if (q.IsEmpty())
            continue;
        const double valoare = q.FieldByName("VALOARE")->AsFloat();
        // Partial payments pass: 80 against a rest of 100 goes on, 120 against 100 is left alone.
        if (valoare > q.FieldByName("REST")->AsFloat())
            continue;
        const bool split = q.FieldByName("SPLITTVA")->AsLargeInt() == 1;
        // Needed even when no field changes below, because Post expects a dataset in edit or
        // insert state.
        Editeaza(l);
        // Only the first accepted order may name the partner, and only on a line that has none.
        // Pieces skipped above do not use up this chance, since primul is cleared further down.
        if (primul && CodL(l, fTREZOR1_CodPart) == 0)
        {
            const String den = q.FieldByName("DEN_PART")->AsString();
            l->Fields(fTREZOR1_CodPart)->SetAsLargeInt(q.FieldByName("CODPARTOBLIG")->AsLargeInt());
            l->Fields(fTREZOR1_DenTranz)->SetAsString(l->Fields(fTREZOR1_DenTranz)->AsString() + CR + den);
            // A split VAT order also changes the line's kind, and its description replaces the
            // imported text instead of being added to it.
            if (split)
            {
                l->Fields(fTREZOR1_TipTranz)->SetAsLargeInt(2);
                l->Fields(fTREZOR1_PlataTVA)->SetAsLargeInt(1);
                l->Fields(fTREZOR1_DenTranz)->SetAsString("Furnizori : " + String(CR) + den);
            }
        }
        primul = false;
        // The line is posted before its code is read, as the GENERAL and OBLIGPIF rows written
        // next refer to it by that code.
        l->Post();
        TObligImport r;
        r.CodTrezor1 = CodL(l, fTREZOR1_CodTrezor1);
        r.Moneda = CodL(m->TrezorTable, fTREZOR_CodMoneda);
        r.Semnificatie = tsPlataFurn;
        r.Curs = q.FieldByName("CURS")->AsFloat();
        r.ICont = q.FieldByName("ICONT")->AsLargeInt();
        r.CodPart = q.FieldByName("CODPARTOBLIG")->AsLargeInt();
        r.Valoare = valoare;
        r.DenDocLegatura = DenDoc(&q, "PREFIXDOC", "NRDOCINTR", "DATADOCINTR");
        r.SimbolCont = q.FieldByName("SIMBOLCONT")->AsString();
        const int64_t o =
            ScrieObligImport(r,
                             [&](TDataSet *d)
                             {
                                 // ScrieObligImport puts the rate on the GENERAL row only, so it
                                 // is repeated here for the obligation. In a split order the whole
                                 // amount is VAT, hence the same value in all three VAT fields.
                                 d->Fields(fOBLIGPIF_Curs)->SetAsFloat(r.Curs);
                                 if (split)
                                     for (int f : {fOBLIGPIF_DinCareTVA, fOBLIGPIF_RestTVA, fOBLIGPIF_TVAAfisat})
                                         d->Fields(f)->SetAsFloat(valoare);
                             });
        // The payment order's code goes on the link here; the other callers pass 0.
        ScrieStingereImport(q.FieldByName("CODOBLIGPIF")->AsLargeInt(), o, valoare,
                            q.FieldByName("CODPLATA1")->AsLargeInt(), split);
    }
}

// Looks for the other side of a transfer between accounts, CodCasa being the account the money
// left and also the partner written on the new obligation. When several rows match, the one with
// the lowest CODOBLIGPIF is taken, as only the first row is read.
void TFrmTrezor::CheckInchidereVirament(int64_t CodCasa)
{
    TTrezorDB *m = Modul();
    TDataSet *l = m->Trezor1;
    auto *conn = NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
    const TAnLuna luna = fg_AnLuna_Lucru(conn);
    if (l->State() == dsEdit || l->State() == dsInsert)
        l->Post();
    // Goes into the SQL as text with a point for the decimal sign: where the locale writes 1250,5
    // the query gets 1250.5.
    const double val = l->Fields(fTREZOR1_ValDoc)->AsFloat();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(conn);
    // the transfer recorded as leaving that account on the same day, still open for exactly this amount
    q.SetSQLText("SELECT O.*, T1.DOC AS DOCVIR, T1.NRDOC AS NRDOCVIR, T1.DATADOC AS DATADOCVIR, " +
                 SQL_GETSIMBOLCONT(SQL_GETVALCONSTBYCODE("O.ICONT, " + IntToStr(luna.An) + ", " +
                                                         IntToStr(luna.Luna)) +
                                   SQL_TypeCast("numeric")) +
                 " AS SIMBOLVIR FROM <OWNER>.OBLIGPIF O JOIN <OWNER>.GENERAL G ON G.CODGENERAL = O.CODGENERAL JOIN "
                 "<OWNER>.TREZOR1 T1 ON T1.CODTREZOR1 = G.CODDOC WHERE O.SEMNIFICATIE = " +
                 IntToStr(int64_t(tsPlataVirament)) + " AND O.CONTBANKTRANZACTIE = " + IntToStr(CodCasa) +
                 " AND O.REST = " + ReplaceStr(FormatFloat("0.#######", val), ",", ".") +
                 " AND T1.DATADOC = :data ORDER BY O.CODOBLIGPIF");
    // DATADOC is compared for equality, so a time of day left in the value would prevent a match.
    q.ParamByName("data").SetAsDateTime(DateOf(l->Fields(fTREZOR1_DataDoc)->AsDateTime()));
    q.Open();
    if (q.IsEmpty())
        return;
    TObligImport r;
    r.CodTrezor1 = CodL(l, fTREZOR1_CodTrezor1);
    r.Moneda = MonedaDoc();
    r.Semnificatie = tsIncasareVirament;
    r.ICont = q.FieldByName("ICONT")->AsLargeInt();
    r.CodPart = CodCasa;
    r.Valoare = val;
    r.DenDocLegatura = DenDoc(&q, "DOCVIR", "NRDOCVIR", "DATADOCVIR");
    r.SimbolCont = q.FieldByName("SIMBOLVIR")->AsString();
    const int64_t o = ScrieObligImport(r);
    ScrieStingereImport(q.FieldByName("CODOBLIGPIF")->AsLargeInt(), o, val, 0, false);
}

// Settles a recorded instrument when the statement shows its money moving. The search goes by
// partner first and by series second, and whichever succeeds leaves q on the matching row, from
// which the rest of the method reads.
void TFrmTrezor::CheckInchidereBO()
{
    TTrezorDB *m = Modul();
    TDataSet *l = m->Trezor1;
    auto *conn = NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
    const String doc = UpperCase(l->Fields(fTREZOR1_Doc)->AsString());
    const String nr = l->Fields(fTREZOR1_NrDoc)->AsString();
    // A line that already has a counterpart kind other than 0, or no number to search by, is left
    // as it is.
    if ((doc != "BO" && doc != "CEC") || nr.isEmpty() || CodL(l, fTREZOR1_ObiectTranz) != 0)
        return;
    const bool incasare = CodL(l, fTREZOR1_TipTranz) == 1;
    const int32_t semn = incasare ? tsIncasareInCurs : tsPlataInCurs;
    const double val = l->Fields(fTREZOR1_ValDoc)->AsFloat();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(conn);
    // the only open instrument of that number (and partner, else series) with exactly the line's amount
    auto cauta = [&](const String &Conditie, const std::function<void()> &Leaga) -> bool
    {
        q.Close();
        q.SetSQLText("SELECT O.*, T1.DOC AS DOCBO, T1.NRDOC AS NRDOCBO, T1.DATADOC AS DATADOCBO FROM <OWNER>.OBLIGPIF "
                     "O JOIN <OWNER>.GENERAL G ON G.CODGENERAL = O.CODGENERAL JOIN <OWNER>.TREZOR1 T1 ON "
                     "T1.CODTREZOR1 = G.CODDOC WHERE O.SEMNIFICATIE = " +
                     IntToStr(int64_t(semn)) + " AND UPPER(T1.DOC) = 'BO' AND T1.NRDOC = " +
                     IntToStr(CodL(l, fTREZOR1_NrDoc)) + " AND " + Conditie);
        // Runs after the text is set, because the :serie parameter exists only from then on.
        Leaga();
        q.Open();
        // Two candidates count as none, so an ambiguous number settles nothing. The amounts may
        // differ by less than half a hundredth: a rest of 100.004 matches 100, one of 100.01 does
        // not.
        return q.RecordCount() == 1 && std::abs(q.FieldByName("REST")->AsFloat() - val) < 0.005;
    };
    bool gasit = CodL(l, fTREZOR1_CodPart) != 0 && cauta("T1.CODPART = " + IntToStr(CodL(l, fTREZOR1_CodPart)), [] {});
    // Also reached when the line has a partner but the search by it failed; a match by series then
    // replaces that partner with the instrument's.
    if (!gasit)
    {
        const String serie = l->Fields(fTREZOR1_SerieDoc)->AsString();
        if (serie.isEmpty() || !cauta("T1.SERIEDOC = :serie", [&] { q.ParamByName("serie").SetAsString(serie); }))
            return;
        const int64_t part = q.FieldByName("CODPART")->AsLargeInt();
        Editeaza(l);
        l->Fields(fTREZOR1_CodPart)->SetAsLargeInt(part);
        l->Fields(fTREZOR1_DenTranz)
            ->SetAsString(String(incasare ? "Client: " : "Furnizor :") + CR +
                          GetDenumire(part, "CODPART", "DEN_PART", "NPART", conn));
        l->Post();
    }
    const int64_t stins = q.FieldByName("SEMNIFICATIE")->AsLargeInt();
    if (l->State() == dsEdit || l->State() == dsInsert)
        l->Post();
    TObligImport r;
    r.CodTrezor1 = CodL(l, fTREZOR1_CodTrezor1);
    r.Moneda = MonedaDoc();
    // The instrument in course turns into the real thing: a payment in course is settled by a
    // supplier payment, a receipt in course by a client receipt.
    r.Semnificatie = stins == tsPlataInCurs ? tsPlataFurn : tsIncasareClient;
    r.ICont = q.FieldByName("ICONT")->AsLargeInt();
    r.CodPart = q.FieldByName("CODPART")->AsLargeInt();
    r.Valoare = val;
    r.DenDocLegatura = DenDoc(&q, "DOCBO", "NRDOCBO", "DATADOCBO");
    r.SimbolCont = stins == tsPlataInCurs ? m->SimbolPlatiCEC : m->SimbolIncasariCEC;
    const int64_t cont = q.FieldByName("CONTBANKTRANZACTIE")->AsLargeInt();
    const int64_t o = ScrieObligImport(r,
                                       [&](TDataSet *d)
                                       {
                                           // The new row remembers which meaning it settled and
                                           // takes over the bank account of the instrument's row.
                                           d->Fields(fOBLIGPIF_SemnifCodStins)->SetAsLargeInt(stins);
                                           d->Fields(fOBLIGPIF_ContBankTranzactie)->SetAsLargeInt(cont);
                                       });
    ScrieStingereImport(q.FieldByName("CODOBLIGPIF")->AsLargeInt(), o, val, 0, false);
}

// Writes the obligation alone, with no STINGERE link, so nothing older is marked as settled. The
// employee must already be the line's partner, since CodPart is read from there and not from
// RecordPers.
void TFrmTrezor::DoPlataAngajat(TDataSet *RecordPers)
{
    TTrezorDB *m = Modul();
    TDataSet *l = m->Trezor1;
    auto *conn = NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
    if (l->State() == dsEdit || l->State() == dsInsert)
        l->Post();
    const double val = l->Fields(fTREZOR1_ValDoc)->AsFloat();
    // FindField gives null for a missing column where FieldByName would raise, so a record without
    // this account still gets its obligation, with an empty symbol.
    TField *cont = RecordPers->FindField("CONTAVANSDECONT");
    const String simbol = cont ? GetDenumire(cont->AsLargeInt(), "CODCONT", "SIMBOL", "NCONT", conn) : String();
    TObligImport r;
    r.CodTrezor1 = CodL(l, fTREZOR1_CodTrezor1);
    r.Moneda = MonedaDoc();
    r.Semnificatie = tsPlataAngajat;
    r.ICont = 2;
    r.CodPart = CodL(l, fTREZOR1_CodPart);
    r.Valoare = val;
    r.DenDocLegatura = "Angajat";
    r.SimbolCont = simbol;
    ScrieObligImport(r);
}

// Writes a GENERAL record and the OBLIGPIF row under it, and returns the latter's code for use as
// the settling side in ScrieStingereImport. R.CodTrezor1 must be the code of the line being
// closed.
int64_t TFrmTrezor::ScrieObligImport(const TObligImport &R, const std::function<void(TDataSet *)> &Extra)
{
    TTrezorDB *m = Modul();
    TDataSet *g = m->General;
    g->Append();
    g->Fields(fGENERAL_TipDoc)->SetAsLargeInt(TipDoc());
    g->Fields(fGENERAL_CodDoc)->SetAsLargeInt(R.CodTrezor1);
    g->Fields(fGENERAL_Moneda)->SetAsLargeInt(R.Moneda);
    g->Fields(fGENERAL_Semnificatie)->SetAsLargeInt(R.Semnificatie);
    g->Fields(fGENERAL_Curs)->SetAsFloat(R.Curs);
    if (R.TVA != 0)
        g->Fields(fGENERAL_TVA)->SetAsFloat(R.TVA);
    g->Post();
    TDataSet *o = m->OBLIGPIF;
    // the rows are written by code: the grid's cell reactions stay out of them
    const bool eraSkip = SkipChanges;
    SkipChanges = true;
    try
    {
        o->Append();
        // GENERAL had to be posted first for this code to be there.
        o->Fields(fOBLIGPIF_CodGeneral)->SetAsLargeInt(CodL(g, fGENERAL_CodGeneral));
        o->Fields(fOBLIGPIF_CodTrezor1)->SetAsLargeInt(R.CodTrezor1);
        o->Fields(fOBLIGPIF_Semnificatie)->SetAsLargeInt(R.Semnificatie);
        o->Fields(fOBLIGPIF_ICont)->SetAsLargeInt(R.ICont);
        o->Fields(fOBLIGPIF_CodPart)->SetAsLargeInt(R.CodPart);
        o->Fields(fOBLIGPIF_Valoare)->SetAsFloat(R.Valoare);
        o->Fields(fOBLIGPIF_ValoareAfisata)->SetAsFloat(R.Valoare);
        // The row starts with nothing left to settle, because its full value is used up by what it
        // closes.
        o->Fields(fOBLIGPIF_Rest)->SetAsFloat(0);
        o->Fields(fOBLIGPIF_DenDocLegatura)->SetAsString(R.DenDocLegatura);
        o->Fields(fOBLIGPIF_SimbolCont)->SetAsString(R.SimbolCont);
        o->Fields(fOBLIGPIF_TVA)->SetAsFloat(R.TVA);
        // Comes after the common fields and before Post, so a caller can add to them or override
        // them.
        if (Extra)
            Extra(o);
        o->Post();
    }
    catch (...)
    {
        // The earlier value is put back, not plain false, so a caller that had already silenced
        // the reactions keeps them silenced. Without this branch a failed Post would leave them
        // off for good.
        SkipChanges = eraSkip;
        throw;
    }
    SkipChanges = eraSkip;
    return CodL(o, fOBLIGPIF_CodObligPIF);
}

// CodStins is the older obligation being closed and CodStingator the new one that closes it;
// swapping them would reverse the settlement.
void TFrmTrezor::ScrieStingereImport(int64_t CodStins, int64_t CodStingator, double Valoare, int64_t CodPlata1,
                                     bool SplitTVA)
{
    TDataSet *s = Modul()->Stingere;
    s->Append();
    s->Fields(fSTINGERE_CodStinsPIF)->SetAsLargeInt(CodStins);
    s->Fields(fSTINGERE_CodStingatorPIF)->SetAsLargeInt(CodStingator);
    // The amount goes into one field only: a split payment of 190 sets DinCareTVA to 190 and does
    // not write Valoare.
    s->Fields(SplitTVA ? fSTINGERE_DinCareTVA : fSTINGERE_Valoare)->SetAsFloat(Valoare);
    s->Fields(fSTINGERE_CodPlata1)->SetAsLargeInt(CodPlata1);
    s->Fields(fSTINGERE_TipDocPlati)->SetAsLargeInt(0);
    s->Post();
}
