// The compensation window: taking open obligations into a side, the writers of lines, general records and
// settlements, and what an edited line carries to its general record and to its side's total.
#include "accounting/payments/CompensFrm.h"

#include "accounting/treasury/CCmpBase.h"
#include "accounting/treasury/NCompensDB.h"
#include "documents/obligations/CObligPIF.h"
#include "documents/obligations/TrezorCodes.h"
#include "nomenclatures/NContDB.h"
#include "nomenclatures/NMonedeDB.h"
#include "session/NConstDB.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>
#include <memory>

namespace
{
int64_t I(TDataSet *d, int f) { return d->Fields(f)->AsLargeInt(); }
double F(TDataSet *d, int f) { return d->Fields(f)->AsFloat(); }
TField *C(TDataSet *d, const char *Nume) { return d->FieldByName(Nume); }
Variant V(int64_t v) { return Variant(static_cast<long long>(v)); }
// A dataset already in edit or insert is left as it is, so an appended line that is still pending
// keeps its state when a cell button writes to it.
void Edit(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}
// Does nothing in browse state, so it can be called before any walk or Locate. Callers use it so
// that a line still being typed is counted with its final values.
void Posteaza(TDataSet *d)
{
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
}
// A cursor of its own over a table's rows, unfiltered: the grids stay where they are.
std::unique_ptr<TMemTable> Clona(TDataSet *Sursa)
{
    auto c = std::make_unique<TMemTable>(nullptr);
    c->CloneCursor(*Sursa, false, true);
    c->SetFiltered(false);
    return c;
}
// The module's own connection when it has one of the expected class, otherwise the main session
// connection. The fallback also covers the case where the module does not exist.
TQlvSQLConnection *Conexiune()
{
    TConnection *c = CompensDB ? CompensDB->SQLConnection() : nullptr;
    auto *q = dynamic_cast<TQlvSQLConnection *>(c);
    return q ? q : Qlv32_MainSQLConnection;
}
} // namespace

// ---- taking obligations -----------------------------------------------------------------------------------------

bool TFrmCompens::GetCodObligStins(int64_t Stingator, TDataSet *Stingere, int64_t &CodStins)
{
    // The search runs on a clone, so the settlement table's own cursor does not move while a
    // caller is walking or editing it. On false CodStins is left untouched, so the result must be
    // tested before the code is used.
    auto c = Clona(Stingere);
    if (!c->Locate("CodStingatorPIF", V(Stingator), {}))
        return false;
    CodStins = I(c.get(), fSTINGERE_CodStinsPIF);
    return true;
}

String TFrmCompens::GetDenDocLegatura(TDataSet *View)
{
    // Gives, for example, "FF123/05.03.2024/EUR/4.97". The rate is added only for a currency other
    // than 0, which is lei here. PreiaMoneda later cuts this text at its first slash, so what
    // stands before that slash is the part that survives a change of currency.
    String s = C(View, "DOC")->AsString() + C(View, "NRDOC")->AsString() + "/" + C(View, "DATADOC")->AsString() +
               "/" + C(View, "SIMBOLMONEDA")->AsString();
    if (C(View, "CODMONEDA")->AsLargeInt() != 0)
        s += "/" + FormatFloat("0.##", C(View, "CURS")->AsFloat());
    return s;
}

void TFrmCompens::AduObligatiiPlataIncasare(TTipTranzCompens Tip, bool StingereTVA)
{
    const int32_t k = TipCompens();
    // The age limit in days handed to the picker. Kind 1 takes it from the days field, but a text
    // that is not a whole number leaves the 270 in place without a message.
    int32_t zile = 270;
    if (k == 1)
    {
        int v = 0;
        if (TryStrToInt(Trim(ZileCreanta->Text()), v))
            zile = v;
    }
    const int64_t part = GetCodPart(Tip);
    TQlvSQLConnection *conn = Conexiune();
    SetPartenerCurent(part, conn);
    SetMonedaCurenta(-1, conn);
    // the server offers again what this document had settled when it was loaded
    SetCoduriFiltru(CompensDB->StingereInitial, "CodStinsPIF", tfAll, false, {}, conn);
    TDataSet *h = CompensDB->CompensTable;
    TDateTime data = h->Fields(fCOMPENS_DataDoc)->IsNull() ? TDateTime()
                                                           : h->Fields(fCOMPENS_DataDoc)->AsDateTime();
    // Without a document date the picker works at the last day of the working month: February 2024
    // gives 29.02.2024. EndOfTheMonth returns the last moment of that day, and floor drops its
    // time part so that a plain date is compared.
    if (double(data) == 0)
        data = TDateTime(std::floor(double(EndOfTheMonth(EncodeDate(uint16_t(Qlv32_MainSQLConnection->VS.AnLucru),
                                                                     uint16_t(Qlv32_MainSQLConnection->VS.LunaLucru), 1)))));
    EObligPIF = new TEObligPIF(nullptr, Tip == tcDebit ? toblFurn : toblClient, ValoareDeCompensat(Tip), 28, 0, part,
                               -1, 0, data, k, zile, StingereTVA);
    // Frees the picker on every way out, the early returns and exceptions included, and clears the
    // global pointer. The clearing matters because ScrieInOblig and ScrieInStingere test EObligPIF
    // to decide whether there is a source row to copy from; a stale pointer would make them read
    // freed memory.
    struct Elibereaza
    {
        ~Elibereaza()
        {
            delete EObligPIF;
            EObligPIF = nullptr;
        }
    } elibereaza;
    TDataSet *v = EObligPIF->ViewObligPIF;
    if (!v->Active() || v->IsEmpty())
    {
        MultiLangMsgDlg("Nu gasesc documente de legatura pentru acest partener !!", String(), mtInformation, taCenter,
                        {mbOK}, mbOK, 0);
        return;
    }
    // Has to run before the window is shown: the user must find the amounts this document already
    // takes marked, because CheckLegaturi later reads a line without an amount as one to be
    // removed.
    ScadeStinse(Tip, StingereTVA);
    if (EObligPIF->ShowModal() != mrOk)
        return;
    // The flag is read back from the picker, not taken from the parameter, so the lines are
    // written in the mode the picker holds when it closes. Kinds 1 to 4 then bring the debit side
    // in step with the credit lines just changed.
    CheckLegaturi(Tip, EObligPIF->StingereTVA);
    if (k >= 1 && k <= 4)
        DoLitigii();
}

// Works in two passes. The first gives back to the rests what this document had settled when
// loaded, the second marks what its present lines take. An obligation of 1000 with 400 settled
// here arrives with a rest of 600: the first pass makes it 1000, the second sets PRELUAT to 400.
// If the line was deleted since loading, the rest is still 1000 but nothing is marked.
void TFrmCompens::ScadeStinse(TTipTranzCompens Tip, bool StingereTVA)
{
    TDataSet *v = EObligPIF->ViewObligPIF;
    v->DisableControls();
    // Rewinds the view and lets the picker's controls follow it again on every exit, exceptions
    // included.
    struct Reia
    {
        TDataSet *v;
        ~Reia()
        {
            v->First();
            v->EnableControls();
        }
    } reia{v};
    auto ini = Clona(CompensDB->ObligPIFInitial);
    for (ini->First(); !ini->Eof(); ini->Next())
    {
        int64_t stins = 0;
        if (!GetCodObligStins(I(ini.get(), fOBLIGPIF_CodObligPIF), CompensDB->StingereInitial, stins) ||
            !v->Locate("CODOBLIGPIF", V(stins), {}))
            continue;
        // In VAT mode the amount of a line sits in DinCareTVA and Valoare is 0, so the sum of the
        // two gives back the settled amount for either sort of line.
        const double inapoi = F(ini.get(), fOBLIGPIF_Valoare) + F(ini.get(), fOBLIGPIF_DinCareTVA);
        v->Edit();
        C(v, "REST")->SetAsFloat(C(v, "REST")->AsFloat() + inapoi);
        C(v, "RAMAS")->SetAsFloat(C(v, "RAMAS")->AsFloat() + inapoi);
        v->Post();
    }
    auto linii = Clona(GetObligCursor(Tip));
    for (linii->First(); !linii->Eof(); linii->Next())
    {
        const int64_t cod = I(linii.get(), fOBLIGPIF_CodObligPIF);
        int64_t stins = 0;
        // Lines without a source document have no settlement, and an obligation may be absent from
        // the picker's list. Both are passed over, since there is no row to mark.
        if (!GetCodObligStins(cod, GetStingereCursor(Tip), stins) || !v->Locate("CODOBLIGPIF", V(stins), {}))
            continue;
        const double luat = StingereTVA ? F(linii.get(), fOBLIGPIF_DinCareTVA) : F(linii.get(), fOBLIGPIF_Valoare);
        v->Edit();
        C(v, "CODSTINGATOR")->SetAsLargeInt(cod);
        C(v, "PRELUAT")->SetAsFloat(QlvRound(C(v, "PRELUAT")->AsFloat() + luat, 7));
        v->Post();
    }
}

// A row not marked ROSU, or an obligation whose stored value is not negative, gives 1 at once. For
// a new settlement the sign is -1 only when the whole positive rest is taken: with VALOARE -500
// and REST 500, taking 500 gives -1 and taking 300 gives 1. For an existing one a positive rest is
// enough, and with a rest of 0 the sign of the settlement at load decides.
int TFrmCompens::SemnStingere(bool Existenta)
{
    TDataSet *v = EObligPIF->ViewObligPIF;
    if (C(v, "ROSU")->AsLargeInt() != 1)
        return 1;
    const int64_t cod = C(v, "CODOBLIGPIF")->AsLargeInt();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conexiune());
    q.SetSQLText("SELECT * FROM <OWNER>.OBLIGPIF WHERE CODOBLIGPIF = " + IntToStr(cod));
    q.Open();
    if (q.IsEmpty() || q.FieldByName("VALOARE")->AsFloat() >= 0)
        return 1;
    // The rest is the one stored in the database. The picker's own REST may already have been
    // raised by ScadeStinse and would give a different answer.
    const double rest = q.FieldByName("REST")->AsFloat();
    if (!Existenta)
        return rest > 0 && QlvRound(rest - C(v, "PRELUAT")->AsFloat(), 7) == 0 ? -1 : 1;
    if (rest > 0)
        return -1;
    if (rest == 0)
    {
        auto ini = Clona(CompensDB->StingereInitial);
        if (ini->Locate("CodStinsPIF", V(cod), {}) && F(ini.get(), fSTINGERE_Valoare) < 0)
            return -1;
    }
    return 1;
}

// Each picker row falls into one of four cases. An amount with a settling line corrects that line
// and its settlement; an amount without one creates a general record, a line and a settlement; a
// settling line without an amount is deleted; a row with neither is ignored. The amounts are
// compared before writing, so an unchanged line or settlement is not edited or posted.
void TFrmCompens::CheckLegaturi(TTipTranzCompens Tip, bool StingereTVA)
{
    TDataSet *v = EObligPIF->ViewObligPIF;
    TQlvDBDetailTable *linii = GetObligCursor(Tip), *stingeri = GetStingereCursor(Tip);
    for (v->First(); !v->Eof(); v->Next())
    {
        const double preluat = C(v, "PRELUAT")->AsFloat();
        const int64_t stingator = C(v, "CODSTINGATOR")->AsLargeInt(), oblig = C(v, "CODOBLIGPIF")->AsLargeInt();
        const int64_t semnOblig = C(v, "SEMNIFCODSTINS")->AsLargeInt();
        const double valoare = C(v, "VALOARE")->AsFloat(), tva = C(v, "TVA")->AsFloat();
        if (preluat != 0 && stingator != 0)
        {
            Posteaza(linii);
            // The settlement carries the sign, while the line keeps the amount as marked in the
            // picker. This is why the two are compared with different values below.
            const double val = SemnStingere(true) * preluat;
            if (stingeri->Locate("CodStingatorPIF", V(stingator), {}))
            {
                const double acum = StingereTVA ? F(stingeri, fSTINGERE_DinCareTVA) : F(stingeri, fSTINGERE_Valoare);
                if (acum != val)
                {
                    stingeri->Edit();
                    if (StingereTVA)
                    {
                        stingeri->Fields(fSTINGERE_DinCareTVA)->SetAsFloat(val);
                        stingeri->Fields(fSTINGERE_Valoare)->SetAsFloat(0);
                    }
                    else
                        stingeri->Fields(fSTINGERE_Valoare)->SetAsFloat(val);
                    stingeri->Post();
                }
            }
            if (linii->Locate("CodObligPIF", V(stingator), {}))
            {
                const double acum = StingereTVA ? F(linii, fOBLIGPIF_DinCareTVA) : F(linii, fOBLIGPIF_Valoare);
                if (acum != std::fabs(preluat))
                {
                    linii->Edit();
                    if (StingereTVA)
                    {
                        // The lei amount has to be written here by hand. DsDebitDataChange derives
                        // it from Valoare and Curs, and a VAT line has Valoare 0.
                        linii->Fields(fOBLIGPIF_DinCareTVA)->SetAsFloat(preluat);
                        linii->Fields(fOBLIGPIF_SumaLei)->SetAsFloat(preluat);
                    }
                    else
                        linii->Fields(fOBLIGPIF_Valoare)->SetAsFloat(preluat);
                    // The VAT still open is spread over the rest still open. With VAT 190, of
                    // which 95 settled by other documents, a rest of 595 and 119 taken, the line
                    // gets 119 * 95 / 595 = 19. The two figures match because ScadeStinse has
                    // added this document's loaded settlements back to the rest and TVAStins
                    // leaves those same settlements out.
                    if (CompensareAvans(semnOblig) && I(linii, fOBLIGPIF_Moneda) == 0)
                        linii->Fields(fOBLIGPIF_TVA)->SetAsFloat(
                            PondereTVA(preluat, tva - TVAStins(oblig), C(v, "REST")->AsFloat()));
                    linii->Post();
                }
            }
        }
        else if (preluat != 0)
        {
            // The VAT in proportion to the whole obligation: 119 taken from 1190 with VAT 190
            // gives 19. ScrieInGeneral stores it for kind 2 alone, and the line receives it only
            // for that kind, unless the obligation is one of the CompensareAvans codes, which go
            // by the open rest instead.
            const double t = valoare != 0 ? tva / valoare * preluat : 0;
            // The order of the three writers is fixed. The line takes its key, currency, rate and
            // meaning from the general record that is current after this call, and the settlement
            // needs the code of the line once it is posted.
            ScrieInGeneral(Tip, C(v, "CODMONEDA")->AsLargeInt(), C(v, "CURS")->AsFloat(), t);
            double tLinie = 0;
            if (CompensareAvans(semnOblig))
                tLinie = PondereTVA(preluat, tva - TVAStins(oblig), C(v, "REST")->AsFloat());
            else if (TipCompens() == 2)
                tLinie = t;
            const TDateTime data = C(v, "DATADOC")->IsNull() ? TDateTime() : C(v, "DATADOC")->AsDateTime();
            const int64_t nou = ScrieInOblig(Tip, preluat, GetDenDocLegatura(v), semnOblig, C(v, "ICONT")->AsLargeInt(),
                                             C(v, "SIMBOLCONT")->AsString(), tLinie, data, StingereTVA);
            // The settled amount is read from the line just posted, on which the cursor still
            // stands, so the settlement agrees with what the line really stores.
            const double luat = StingereTVA ? F(linii, fOBLIGPIF_DinCareTVA) : F(linii, fOBLIGPIF_Valoare);
            ScrieInStingere(Tip, oblig, nou, SemnStingere(false) * luat, StingereTVA);
        }
        else if (stingator != 0)
        {
            // the data module takes the general record, the settlement and the side's total with the line
            Posteaza(linii);
            if (linii->Locate("CodObligPIF", V(stingator), {}))
                linii->Delete();
        }
    }
}

// For kind 2 the debit line is rebuilt, not corrected: the first line's account is remembered, the
// line deleted, a new one made by DoCompensFaralegatura to balance the credit side, and the
// account put back on it. An account chosen by the user therefore survives each new picking of
// obligations. The other kinds go to DoPreluareLitigii.
void TFrmCompens::DoLitigii()
{
    const int32_t k = TipCompens();
    if (k != 2)
    {
        DoPreluareLitigii(tcDebit);
        return;
    }
    TQlvDBDetailTable *d = GetObligCursor(tcDebit);
    Posteaza(d);
    // Write-off goes directly on an account, so the debit side must be without partner before
    // DoCompensFaralegatura decides which sort of line to make.
    CompensDB->CompensTable->Fields(fCOMPENS_PartD)->Clear();
    int64_t icont = 0;
    String simbol;
    if (d->Active() && !d->IsEmpty())
    {
        d->First();
        icont = I(d, fOBLIGPIF_ICont);
        simbol = d->Fields(fOBLIGPIF_SimbolCont)->AsString();
        d->Delete();
    }
    DoCompensFaralegatura(tcDebit);
    if (d->IsEmpty())
        return;
    d->Edit();
    d->Fields(fOBLIGPIF_ICont)->SetAsLargeInt(icont);
    d->Fields(fOBLIGPIF_SimbolCont)->SetAsString(simbol);
    d->Post();
}

// Keeps one mirror line in Destinatie for each settled obligation of the credit side, matched by
// CodObligAsociat. The partner is aligned first, then mirrors are added or brought to the new
// amount, and at the end those whose settlement has gone are deleted. Running it again with
// unchanged credit lines adds no duplicates, because Locate finds the existing mirrors.
void TFrmCompens::DoPreluareLitigii(TTipTranzCompens Destinatie)
{
    const int32_t k = TipCompens();
    const int64_t partC = GetCodPart(tcCredit);
    // The debit partner follows the credit one, since the new lines' accounts are looked up from
    // the debit partner's settings. A credit side without partner leaves the debit side as it is.
    if (partC != 0 && GetCodPart(tcDebit) != partC)
        SetPartener(tcDebit, partC);
    TQlvDBDetailTable *dest = GetObligCursor(Destinatie);
    Posteaza(dest);
    auto sursa = Clona(GetObligCursor(tcCredit));
    for (sursa->First(); !sursa->Eof(); sursa->Next())
    {
        int64_t stins = 0;
        if (!GetCodObligStins(I(sursa.get(), fOBLIGPIF_CodObligPIF), GetStingereCursor(tcCredit), stins))
            continue;
        const double val = F(sursa.get(), fOBLIGPIF_Valoare);
        if (dest->Locate("CodObligAsociat", V(stins), {}))
        {
            if (F(dest, fOBLIGPIF_Valoare) != val)
            {
                dest->Edit();
                dest->Fields(fOBLIGPIF_Valoare)->SetAsFloat(val);
                dest->Post();
            }
            continue;
        }
        // the mirror line: the settled obligation read with its general record and its source document
        // the output documents keep their numbers as text already
        const String nr = "TRIM(E.NRDOC)";
        // In kind 3 the obligation being settled can itself be a 1303 mirror written by this
        // method. Its VAT was put in its general record, so it is read from there and not from an
        // output or input document.
        const String tvaDoc = k == 3 ? "CASE WHEN G.SEMNIFICATIE = 1303 THEN G.TVA ELSE COALESCE(E.TVADOC, I.TVADOC) END"
                                     : "COALESCE(E.TVADOC, I.TVADOC)";
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Conexiune());
        // The rate is the month's regularised one if the general record has a row for it,
        // otherwise the record's own, with 0 turned into 1. The outer joins try the three sources
        // of a document: IESIRI, INTRARI, and NC through NC1 for type 35. An obligation that
        // matches none of them still returns its row, with the document columns null.
        q.SetSQLText(
            "SELECT O.*, CASE WHEN COALESCE(GREG.CURS, G.CURS) = 0 THEN 1 ELSE COALESCE(GREG.CURS, G.CURS) END AS "
            "CURSLEG, G.MONEDA AS MONEDALEG, CASE WHEN E.CODIES IS NOT NULL THEN E.PREFIXDOC || " +
            nr + " || '/' || TO_CHAR(E.DATADOC, 'DD.MM.YYYY') WHEN I.CODINTR IS NOT NULL THEN I.PREFIXDOC || " +
            SQL_NumberToChar("I.NRDOC") +
            " || '/' || TO_CHAR(I.DATADOC, 'DD.MM.YYYY') WHEN N.CODNC IS NOT NULL THEN 'NC' || " +
            SQL_NumberToChar("N.NRDOC") +
            " || '/' || TO_CHAR(N.DATADOC, 'DD.MM.YYYY') END AS DENDOCLEG, COALESCE(E.VALDOC, I.VALDOC) AS "
            "VALDOCLEG, " +
            tvaDoc +
            " AS TVADOCLEG, COALESCE(E.DATADOC, I.DATADOC, N.DATADOC) AS DATADOCLEG FROM <OWNER>.OBLIGPIF O, "
            "<OWNER>.GENERAL G LEFT OUTER JOIN <OWNER>.TMP_CURS_REGULARIZAT_LUNA GREG ON GREG.CODGENERAL = "
            "G.CODGENERAL LEFT OUTER JOIN <OWNER>.IESIRI E ON E.TIPDOC = G.TIPDOC AND E.CODIES = G.CODDOC LEFT "
            "OUTER JOIN <OWNER>.INTRARI I ON I.TIPDOC = G.TIPDOC AND I.CODINTR = G.CODDOC LEFT OUTER JOIN "
            "<OWNER>.NC1 N1 ON G.TIPDOC = 35 AND N1.CODNC1 = G.CODDOC LEFT OUTER JOIN <OWNER>.NC N ON N1.CODNC = "
            "N.CODNC WHERE O.CODOBLIGPIF = " +
            IntToStr(stins) + " AND O.CODGENERAL = G.CODGENERAL");
        q.Open();
        if (q.IsEmpty())
            continue;
        const int64_t semnOblig = q.FieldByName("SEMNIFICATIE")->AsLargeInt();
        // Obligations with other meanings get no mirror and are skipped without a message. The
        // codes 1303 and 1353, which this method itself writes, are accepted in kind 3 alone.
        const bool oglindit = semnOblig == 100 || semnOblig == 200 || semnOblig == 1200 || semnOblig == 1201 ||
                              (k == 3 && (semnOblig == 1303 || semnOblig == 1353));
        if (!oglindit)
            continue;
        TMemTable caract(nullptr);
        GetRecordPartCaractLuna(int32_t(GetCodPart(tcDebit)), Qlv32_MainSQLConnection->VS.AnLucru,
                                Qlv32_MainSQLConnection->VS.LunaLucru, caract, Conexiune());
        // The VAT share of the amount, measured against the obligation's value in kind 3 and
        // against the document's total in the other kinds. A document of 1190 with VAT 190 gives
        // 95 for an amount of 595. A missing or zero base gives no VAT instead of a division by
        // zero.
        const double baza = k == 3 ? q.FieldByName("VALOARE")->AsFloat() : q.FieldByName("VALDOCLEG")->AsFloat();
        const double t = baza != 0 ? q.FieldByName("TVADOCLEG")->AsFloat() / baza * val : 0;
        double curs = q.FieldByName("CURSLEG")->AsFloat();
        if (curs == 0)
            curs = 1;
        const int64_t moneda = q.FieldByName("MONEDALEG")->AsLargeInt();
        const int32_t semn = Destinatie == tcCredit ? 1353 : 1303;
        // The general record is posted before the line is appended, because the line stores its
        // CodGeneral and the propagation from the line searches for it by that key.
        TQlvDBDetailTable *g = CompensDB->General;
        g->Append();
        g->Fields(fGENERAL_TipDoc)->SetAsLargeInt(28);
        g->Fields(fGENERAL_CodDoc)->SetAsLargeInt(I(CompensDB->CompensTable, fCOMPENS_CodCompens));
        g->Fields(fGENERAL_Moneda)->SetAsLargeInt(moneda);
        g->Fields(fGENERAL_Curs)->SetAsFloat(curs);
        g->Fields(fGENERAL_TVA)->SetAsFloat(t);
        g->Fields(fGENERAL_Semnificatie)->SetAsLargeInt(semn);
        g->Post();
        dest->Append();
        dest->Fields(fOBLIGPIF_CodGeneral)->SetAsLargeInt(I(g, fGENERAL_CodGeneral));
        // Currency goes before rate. DsDebitDataChange puts any rate back to 1 while the line's
        // currency is 0, so with the two swapped a currency line would lose its rate.
        dest->Fields(fOBLIGPIF_Moneda)->SetAsLargeInt(moneda);
        dest->Fields(fOBLIGPIF_Curs)->SetAsFloat(curs);
        dest->Fields(fOBLIGPIF_Valoare)->SetAsFloat(val);
        if (!q.FieldByName("TERMEN")->IsNull())
            dest->Fields(fOBLIGPIF_Termen)->SetAsDateTime(q.FieldByName("TERMEN")->AsDateTime());
        if (!q.FieldByName("DATADOCLEG")->IsNull())
            dest->Fields(fOBLIGPIF_DataDoc)->SetAsDateTime(q.FieldByName("DATADOCLEG")->AsDateTime());
        dest->Fields(fOBLIGPIF_Majorari)->SetAsFloat(q.FieldByName("MAJORARI")->AsFloat());
        dest->Fields(fOBLIGPIF_Semnificatie)->SetAsLargeInt(semn);
        dest->Fields(fOBLIGPIF_CodPart)->SetAsLargeInt(q.FieldByName("CODPART")->AsLargeInt());
        dest->Fields(fOBLIGPIF_CodObligAsociat)->SetAsLargeInt(stins);
        dest->Fields(fOBLIGPIF_DenDocLegatura)
            ->SetAsString("Litigiu " + q.FieldByName("DENDOCLEG")->AsString() + "/" + GetSimbolMoneda(moneda));
        // Stays after the rate. A change of rate makes PropagaCurs_TVA copy the line's VAT, still
        // empty at that point, over the general record; setting the VAT now propagates the right
        // value again.
        dest->Fields(fOBLIGPIF_TVA)->SetAsFloat(t);
        dest->Fields(fOBLIGPIF_TVALei)->SetAsFloat(t * curs);
        const int64_t icont = q.FieldByName("ICONT")->AsLargeInt();
        // Kind 1, and kind 3 for an account index other than 10, move the debt to index 11 with
        // the partner's ContLitigii account. Otherwise the obligation keeps its index, which also
        // serves as the column number in the partner's settings: index 5 reads column 5. Outside 2
        // to 34, or without settings for the month, the symbol is left unset.
        if (k == 1 || (k == 3 && icont != 10))
        {
            dest->Fields(fOBLIGPIF_ICont)->SetAsLargeInt(11);
            if (TField *l = caract.FindField("ContLitigii"); l && caract.Active() && !caract.IsEmpty())
                dest->Fields(fOBLIGPIF_SimbolCont)->SetAsString(GetSimbolCont(l->AsLargeInt()));
        }
        else
        {
            dest->Fields(fOBLIGPIF_ICont)->SetAsLargeInt(icont);
            if (icont >= 2 && icont <= 34 && caract.Active() && !caract.IsEmpty() && caract.FieldCount() > icont)
                dest->Fields(fOBLIGPIF_SimbolCont)->SetAsString(GetSimbolCont(caract.Fields(int(icont))->AsLargeInt()));
        }
        dest->Post();
    }
    // a mirror whose credit line went goes too
    auto legaturi = Clona(GetStingereCursor(tcCredit));
    // Delete leaves the cursor on the following row, so the loop advances by hand only when a line
    // is kept. An unconditional Next would skip the line after each deleted one.
    for (dest->First(); !dest->Eof();)
    {
        const int64_t asociat = I(dest, fOBLIGPIF_CodObligAsociat);
        if (!legaturi->Locate("CodStinsPIF", V(asociat), {}))
            dest->Delete();
        else
            dest->Next();
    }
}

// ---- writers ----------------------------------------------------------------------------------------------------

bool TFrmCompens::CompensareAvans(int64_t Semnificatie)
{
    // The codes whose lines carry their own VAT. CheckLegaturi uses the answer to compute the VAT
    // and ScrieInOblig to store it, so both have to ask here.
    switch (Semnificatie)
    {
    case 110:
    case 210:
    case 310:
    case 330:
    case 410:
    case 430:
        return true;
    default:
        return false;
    }
}

// Leaves the General cursor on the new record, which ScrieInOblig relies on. VAT is written here
// for kind 2 only; in other kinds it arrives through PropagaCurs_TVA when the line's VAT is set.
// Lei gets rate 1 whatever was passed, and a currency with rate 0 gets 1 as well.
void TFrmCompens::ScrieInGeneral(TTipTranzCompens Tip, int64_t Moneda, double Curs, double TVA)
{
    TQlvDBDetailTable *g = CompensDB->General;
    g->Append();
    g->Fields(fGENERAL_TipDoc)->SetAsLargeInt(CompensDB->Tag());
    g->Fields(fGENERAL_CodDoc)->SetAsLargeInt(I(CompensDB->CompensTable, fCOMPENS_CodCompens));
    g->Fields(fGENERAL_Moneda)->SetAsLargeInt(Moneda);
    if (TipCompens() == 2)
        g->Fields(fGENERAL_TVA)->SetAsFloat(TVA);
    if (Curs == 0)
        Curs = 1;
    g->Fields(fGENERAL_Curs)->SetAsFloat(Moneda != 0 ? Curs : 1);
    g->Fields(fGENERAL_Semnificatie)->SetAsLargeInt(GetSemnificatieCompens(Tip));
    g->Post();
}

// Expects General to stand on the record this line belongs to. With the picker open, its current
// row also supplies the centre, analysis node, term and provision data; without it those fields
// stay unset. The code returned is read after the post and is what ScrieInStingere needs as
// settling line.
int64_t TFrmCompens::ScrieInOblig(TTipTranzCompens Tip, double Suma, const String &DenDoc, int64_t Semnificatie,
                                  int64_t ICont, const String &SimbolCont, double TVA, TDateTime DataDoc,
                                  bool StingereTVA)
{
    TQlvDBDetailTable *g = CompensDB->General, *t = GetObligCursor(Tip);
    TDataSet *v = EObligPIF && EObligPIF->ViewObligPIF->Active() && !EObligPIF->ViewObligPIF->IsEmpty()
                      ? EObligPIF->ViewObligPIF
                      : nullptr;
    const int32_t k = TipCompens();
    const double cursGeneral = F(g, fGENERAL_Curs);
    t->Append();
    t->Fields(fOBLIGPIF_CodGeneral)->SetAsLargeInt(I(g, fGENERAL_CodGeneral));
    // The order inside this branch matters. Writing Valoare makes DsDebitDataChange set SumaLei to
    // rate times 0, so the real SumaLei comes after it. The "T" comes first because it stops the
    // later change of rate from recomputing SumaLei from that same zero.
    if (StingereTVA)
    {
        t->Fields(fOBLIGPIF_Tip)->SetAsString("T");
        t->Fields(fOBLIGPIF_DinCareTVA)->SetAsFloat(Suma);
        t->Fields(fOBLIGPIF_Valoare)->SetAsFloat(0);
        t->Fields(fOBLIGPIF_SumaLei)->SetAsFloat(Suma);
    }
    else
        t->Fields(fOBLIGPIF_Valoare)->SetAsFloat(Suma);
    t->Fields(fOBLIGPIF_SemnifCodStins)->SetAsLargeInt(Semnificatie);
    if (v)
    {
        t->Fields(fOBLIGPIF_CoefProvizion)->SetAsFloat(C(v, "COEFPROVIZION")->AsFloat());
        t->Fields(fOBLIGPIF_CodCentru)->SetAsLargeInt(C(v, "CODCENTRU")->AsLargeInt());
        t->Fields(fOBLIGPIF_CodAnalizaNod)->SetAsLargeInt(C(v, "CodAnalizaNod")->AsLargeInt());
        if (!C(v, "TERMEN")->IsNull())
            t->Fields(fOBLIGPIF_Termen)->SetAsDateTime(C(v, "TERMEN")->AsDateTime());
    }
    if (double(DataDoc) != 0)
        t->Fields(fOBLIGPIF_DataDoc)->SetAsDateTime(DataDoc);
    t->Fields(fOBLIGPIF_Moneda)->SetAsLargeInt(I(g, fGENERAL_Moneda));
    // The adjustment in lei is rate * coefficient * amount: 4.95 * 0.3 * 1000 = 1485. The rate is
    // the regularised one for the working month when the constant RegProviz is 1, and the picker's
    // historic rate otherwise, also when the constants are not available.
    if ((k == 2 || k == 3) && v)
    {
        const double coef = C(v, "COEFPROVIZION")->AsFloat();
        const double r = KConst && KConst->GetConstObj("RegProviz", true)->AsInteger() == 1
                             ? GetCursRegProvizion(C(v, "CODOBLIGPIF")->AsLargeInt(),
                                                   Qlv32_MainSQLConnection->VS.AnLucru,
                                                   Qlv32_MainSQLConnection->VS.LunaLucru)
                             : C(v, "CURSISTORIC")->AsFloat();
        t->Fields(fOBLIGPIF_ValPROVIZION)->SetAsFloat(r * coef * Suma);
    }
    // The currency was set above, so the handler accepts a rate other than 1 here. This assignment
    // is also what brings SumaLei to the right value, since Valoare was written before the line
    // had its rate.
    if (I(g, fGENERAL_Moneda) != 0)
    {
        t->Fields(fOBLIGPIF_Curs)->SetAsFloat(cursGeneral);
        t->Fields(fOBLIGPIF_CursDocStins)->SetAsFloat(cursGeneral);
        if (v)
            t->Fields(fOBLIGPIF_CursIstoric)->SetAsFloat(C(v, "CURSISTORIC")->AsFloat());
    }
    else
    {
        t->Fields(fOBLIGPIF_Curs)->SetAsFloat(1);
        t->Fields(fOBLIGPIF_CursDocStins)->SetAsFloat(1);
    }
    // Written after the rate, whose propagation has just overwritten the general record's VAT with
    // the line's empty one. The other kinds of line store no VAT.
    if (k == 2 || CompensareAvans(Semnificatie))
    {
        t->Fields(fOBLIGPIF_TVA)->SetAsFloat(TVA);
        t->Fields(fOBLIGPIF_TVALei)->SetAsFloat(TVA * F(g, fGENERAL_Curs));
    }
    t->Fields(fOBLIGPIF_Semnificatie)->SetAsLargeInt(I(g, fGENERAL_Semnificatie));
    t->Fields(fOBLIGPIF_CodPart)->SetAsLargeInt(GetCodPart(Tip));
    // An ICont of -1 tells the writer to leave the account fields alone; 0 is written like any
    // other index.
    if (ICont != -1)
    {
        t->Fields(fOBLIGPIF_ICont)->SetAsLargeInt(ICont);
        t->Fields(fOBLIGPIF_SimbolCont)->SetAsString(SimbolCont);
    }
    t->Fields(fOBLIGPIF_DenDocLegatura)->SetAsString(DenDoc);
    t->Post();
    return I(t, fOBLIGPIF_CodObligPIF);
}

// A VAT settlement keeps its sign and puts 0 in Valoare. An ordinary one is stored as an absolute
// amount unless ReglareRestNegativ is set: -500 becomes 500 when the flag is off.
void TFrmCompens::ScrieInStingere(TTipTranzCompens Tip, int64_t CodStins, int64_t CodStingator, double Valoare,
                                  bool StingereTVA)
{
    TQlvDBDetailTable *s = GetStingereCursor(Tip);
    s->Append();
    s->Fields(fSTINGERE_CodStinsPIF)->SetAsLargeInt(CodStins);
    s->Fields(fSTINGERE_CodStingatorPIF)->SetAsLargeInt(CodStingator);
    if (StingereTVA)
    {
        s->Fields(fSTINGERE_DinCareTVA)->SetAsFloat(Valoare);
        s->Fields(fSTINGERE_Valoare)->SetAsFloat(0);
    }
    else
        s->Fields(fSTINGERE_Valoare)->SetAsFloat(ReglareRestNegativ ? Valoare : std::fabs(Valoare));
    if (EObligPIF && EObligPIF->ViewObligPIF->Active() && !EObligPIF->ViewObligPIF->IsEmpty())
        s->Fields(fSTINGERE_CodSubunitStins)->SetAsLargeInt(C(EObligPIF->ViewObligPIF, "SUBUNITATEA")->AsLargeInt());
    s->Post();
}

// Adds up the VAT of the general records behind the lines that settle the obligation. The
// settlements this document had at load are excluded through TMP_STINGERE_INITIAL, since its lines
// are being decided anew. With no other settlement the sum is null and 0 is returned.
double TFrmCompens::TVAStins(int64_t CodObligPIF)
{
    TQlvSQLConnection *c = Conexiune();
    // the settlements at load are this module's rows of the working table
    if (Quelvar_POSTGRES && c->Connected())
        c->SetInstantaModul(CompensDB->Instanta(), CompensDB->GrupInstanta());
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    q.SetSQLText("SELECT SUM(COALESCE(G.TVA, 0)) FROM <OWNER>.STINGERE S, <OWNER>.OBLIGPIF O, <OWNER>.GENERAL G "
                 "WHERE S.CODSTINSPIF = " +
                 IntToStr(CodObligPIF) +
                 " AND O.CODOBLIGPIF = S.CODSTINGATORPIF AND G.CODGENERAL = O.CODGENERAL AND NOT EXISTS (SELECT "
                 "CODSTINGERE FROM <OWNER>.TMP_STINGERE_INITIAL WHERE CODSTINGERE = S.CODSTINGERE)");
    q.Open();
    return q.IsEmpty() || q.Fields(0)->IsNull() ? 0 : q.Fields(0)->AsFloat();
}

// ---- propagation ------------------------------------------------------------------------------------------------

void TFrmCompens::PropagaCurs_TVA(TDataSet *Linie)
{
    // Rate and VAT are written together, so a change of either one also rewrites the other from
    // the line. Locate moves the General cursor to the line's record; if the record is not found
    // nothing is changed.
    TQlvDBDetailTable *g = CompensDB->General;
    if (!g->Active() || !g->Locate("CodGeneral", V(I(Linie, fOBLIGPIF_CodGeneral)), {}))
        return;
    g->Edit();
    g->Fields(fGENERAL_Curs)->SetAsFloat(F(Linie, fOBLIGPIF_Curs));
    g->Fields(fGENERAL_TVA)->SetAsFloat(F(Linie, fOBLIGPIF_TVA));
    g->Post();
}

void TFrmCompens::PropagaMoneda(TDataSet *Linie)
{
    TQlvDBDetailTable *g = CompensDB->General;
    if (!g->Active() || !g->Locate("CodGeneral", V(I(Linie, fOBLIGPIF_CodGeneral)), {}))
        return;
    g->Edit();
    g->Fields(fGENERAL_Moneda)->SetAsLargeInt(I(Linie, fOBLIGPIF_Moneda));
    g->Post();
}

// The changes run as a chain: Valoare or Curs recomputes SumaLei, and the change of SumaLei
// corrects the side's total in the header. Rate, VAT and currency also go to the general record.
// Events without a field, or from another dataset, are ignored, and any sender other than DsDebit
// counts as the credit side.
void TFrmCompens::DsDebitDataChange(TObject *Sender, TField *Field)
{
    if (skipDataChange || !Field || !CompensDB)
        return;
    const bool debit = Sender == DsDebit;
    TDataSet *t = GetObligCursor(debit ? tcDebit : tcCredit);
    if (Field->DataSet() != t)
        return;
    const int n = Field->Index();
    if (n == fOBLIGPIF_Valoare)
        t->Fields(fOBLIGPIF_SumaLei)->SetAsFloat(QlvRound(F(t, fOBLIGPIF_Curs) * F(t, fOBLIGPIF_Valoare), 6));
    else if (n == fOBLIGPIF_ValPROVIZION)
    {
        if (debit)
        {
            // SetValProvizion posts the line being edited. The flag keeps the events raised by
            // that from entering this handler again.
            skipDataChange = true;
            SetValProvizion();
            skipDataChange = false;
        }
    }
    else if (n == fOBLIGPIF_Curs)
    {
        // A lei line cannot hold another rate. Assigning 1 raises this same event again, and that
        // inner call does the recomputing and the propagation, so the outer one stops here.
        if (I(t, fOBLIGPIF_Moneda) == 0 && F(t, fOBLIGPIF_Curs) != 1)
        {
            t->Fields(fOBLIGPIF_Curs)->SetAsFloat(1);
            return;
        }
        if (t->Fields(fOBLIGPIF_Tip)->AsString() != "T")
            t->Fields(fOBLIGPIF_SumaLei)->SetAsFloat(QlvRound(F(t, fOBLIGPIF_Valoare) * F(t, fOBLIGPIF_Curs), 6));
        PropagaCurs_TVA(t);
    }
    else if (n == fOBLIGPIF_TVA)
        PropagaCurs_TVA(t);
    else if (n == fOBLIGPIF_SumaLei)
    {
        // The total is moved by the difference and not summed again: a line going from 100 to 150
        // takes a total of 1000 to 1050. This holds only while OldSumaDebit or OldSumaCredit is
        // the amount already counted for the current line, so it is updated right after.
        TDataSet *h = CompensDB->CompensTable;
        double &vechi = debit ? OldSumaDebit : OldSumaCredit;
        const double nou = F(t, fOBLIGPIF_SumaLei);
        Edit(h);
        TField *total = h->Fields(debit ? fCOMPENS_ValDebit : fCOMPENS_ValCredit);
        total->SetAsFloat(QlvRound(total->AsFloat() - vechi + nou, 6));
        vechi = nou;
    }
    else if (n == fOBLIGPIF_Moneda)
        PropagaMoneda(t);
}

void TFrmCompens::DsStingereDataChange(TObject *Sender, TField *Field)
{
    if (!Field || !CompensDB)
        return;
    TDataSet *s = Sender == DsStingere_Debit ? CompensDB->Stingere_Debit : CompensDB->Stingere_Credit;
    // Only the settled amount is of interest. A VAT settlement has its amount in DinCareTVA, and a
    // change of that field does not pass this test.
    if (Field->DataSet() != s || Field->Index() != fSTINGERE_Valoare)
        return;
    // others see the amount as taken while this document is open
    LockValStinsaOblig(I(s, fSTINGERE_CodStinsPIF), I(s, fSTINGERE_CodStingatorPIF), F(s, fSTINGERE_Valoare));
}

// ---- rates, totals and cell buttons -----------------------------------------------------------------------------

void TFrmCompens::DoCalculCurs(TTipTranzCompens Tip)
{
    // The rate is (other side's total - this side's lei lines) / sum of the currency lines. With
    // 5000 on the other side, 500 in lei and 900 in currency here, it is 4500 / 900 = 5. Amounts
    // in different currencies are added together and share the one rate. Without currency lines,
    // or with a rate of 0, nothing is written.
    if (!Editare())
        return;
    TDataSet *h = CompensDB->CompensTable;
    const double b = F(h, Tip == tcDebit ? fCOMPENS_ValCredit : fCOMPENS_ValDebit);
    TQlvDBDetailTable *t = GetObligCursor(Tip);
    Posteaza(t);
    double valuta = 0, lei = 0;
    {
        auto c = Clona(t);
        for (c->First(); !c->Eof(); c->Next())
            (I(c.get(), fOBLIGPIF_Moneda) != 0 ? valuta : lei) += F(c.get(), fOBLIGPIF_Valoare);
    }
    if (valuta == 0)
        return;
    const double r = QlvRound((b - lei) / valuta, 7);
    if (r == 0)
        return;
    // every line through the grid's source, so that each one's propagation runs
    for (t->First(); !t->Eof(); t->Next())
    {
        DsDebitRecordChanged(GetObligDataSource(Tip));
        t->Edit();
        // Lei lines are given the rate too, but DsDebitDataChange returns them to 1.
        t->Fields(fOBLIGPIF_Curs)->SetAsFloat(r);
        t->Post();
    }
}

// Adds the amounts in the line's own currency, not in lei. "?" appears when there are no such
// lines and also when their amounts cancel out.
String TFrmCompens::GetTotalInMoneda(TTipTranzCompens Tip, int64_t Moneda)
{
    double s = 0;
    auto c = Clona(GetObligCursor(Tip));
    for (c->First(); !c->Eof(); c->Next())
        if (I(c.get(), fOBLIGPIF_Moneda) == Moneda)
            s += F(c.get(), fOBLIGPIF_Valoare);
    return s == 0 ? String("?") : FormatFloat("#,##0.00", s);
}

void TFrmCompens::BTotDebitClick(TTipTranzCompens Tip)
{
    // the choice comes back to the search's return, which writes the caption and the sum
    (Tip == tcDebit ? BTotMonedaD : BTotMonedaC)->Click();
}

// The line is left in edit, to be posted later. From the first slash on, the description is
// replaced by the new symbol: "Avans/ EUR" becomes "Avans/ USD". A description without a slash is
// not changed.
void TFrmCompens::PreiaMoneda(TTipTranzCompens Tip, int64_t Moneda)
{
    TDataSet *t = GetObligCursor(Tip);
    Edit(t);
    t->Fields(fOBLIGPIF_Moneda)->SetAsLargeInt(Moneda);
    if (Moneda == 0)
        t->Fields(fOBLIGPIF_Curs)->SetAsFloat(1);
    const String den = t->Fields(fOBLIGPIF_DenDocLegatura)->AsString();
    if (const int p = Pos("/", den); p > 0)
        t->Fields(fOBLIGPIF_DenDocLegatura)->SetAsString(Copy(den, 1, p - 1) + "/ " + GetSimbolMoneda(Moneda));
}

void TFrmCompens::PreiaCont(TTipTranzCompens Tip, int64_t ICont, const String &Simbol)
{
    TDataSet *t = GetObligCursor(Tip);
    Edit(t);
    t->Fields(fOBLIGPIF_ICont)->SetAsLargeInt(ICont);
    t->Fields(fOBLIGPIF_SimbolCont)->SetAsString(Simbol);
}

// Currency and account are refused once other transactions settle the line, while the FaraReg mark
// can still be switched. That mark is copied to the general record as well, so the two agree.
void TFrmCompens::GridDEditButtonClick(TTipTranzCompens Tip, const String &Camp)
{
    TQlvDBDetailTable *t = GetObligCursor(Tip);
    if (!t->Active() || t->IsEmpty())
        return;
    const bool stinsa = Obligatie_Stinsa(I(t, fOBLIGPIF_CodObligPIF)) > 0;
    auto eroare = [](const char *m) { MultiLangMsgDlg(m, String(), mtError, taCenter, {mbOK}, mbOK, 0); };
    if (SameText(Camp, "DenDocLegatura"))
    {
        if (stinsa)
        {
            eroare("Obligatie deja stinsa. Nu poti modifica moneda !");
            return;
        }
        // Both sides share one currency search, and its choice comes back later. The side has to
        // be remembered before the click, or the return would not know which grid's line to
        // change.
        LaturaCurenta = Tip;
        BMonedaLinie->SetKeyValue(I(t, fOBLIGPIF_Moneda));
        BMonedaLinie->Click();
    }
    else if (SameText(Camp, "SimbolCont"))
    {
        if (stinsa)
        {
            eroare("Obligatie deja stinsa. Nu poti modifica contul !");
            return;
        }
        AlegeCont(Tip);
    }
    else if (SameText(Camp, "FaraReg"))
    {
        Edit(t);
        t->Fields(fOBLIGPIF_FaraReg)->SetAsLargeInt(I(t, fOBLIGPIF_FaraReg) == 0 ? 1 : 0);
        TQlvDBDetailTable *g = CompensDB->General;
        if (g->Locate("CodGeneral", V(I(t, fOBLIGPIF_CodGeneral)), {}))
        {
            g->Edit();
            g->Fields(fGENERAL_FaraReg)->SetAsLargeInt(I(t, fOBLIGPIF_FaraReg));
            g->Post();
        }
    }
}

bool TFrmCompens::GridDDrawACell(TDataSet *Linii, TColor &Fond, TColor &Text) const
{
    // False leaves the grid's usual colours. That is the answer when no obligation is being looked
    // at (code 0), when the table is closed or empty, and for every row other than the one asked
    // for.
    if (!CompensDB || CompensDB->CodObligAnalizat == 0 || !Linii || !Linii->Active() || Linii->IsEmpty() ||
        I(Linii, fOBLIGPIF_CodObligPIF) != CompensDB->CodObligAnalizat)
        return false;
    Fond = TColor(4474105);
    Text = clWhite;
    return true;
}

void TFrmCompens::SetValProvizion()
{
    TQlvDBDetailTable *d = GetObligCursor(tcDebit);
    double s = 0;
    if (d->Active())
    {
        // The clone is taken after posting, so the adjustment still being typed enters the sum.
        // With the debit table closed the total shown is 0.
        Posteaza(d);
        auto c = Clona(d);
        for (c->First(); !c->Eof(); c->Next())
            s += F(c.get(), fOBLIGPIF_ValPROVIZION);
    }
    ValTotalProvizion = s;
    LTotalProvizion->SetCaption(FormatFloat("#,##0.00", s));
}

// With a partner the choice is made at once in a dialog and applied only if it is confirmed.
// Without one, the chart search returns later through LaturaCurenta, so the side is stored before
// the click.
void TFrmCompens::AlegeCont(TTipTranzCompens Tip)
{
    TDataSet *t = GetObligCursor(Tip);
    const int64_t part = GetCodPart(Tip);
    if (part != 0)
    {
        int32_t icont = int32_t(I(t, fOBLIGPIF_ICont));
        String simbol;
        bool egal = false;
        if (ChangeContIoPart(int32_t(part), icont, Tip == tcDebit ? GridD : GridC, icont, simbol, egal))
            PreiaCont(Tip, icont, simbol);
        return;
    }
    LaturaCurenta = Tip;
    BContLinie->SetKeyValue(I(t, fOBLIGPIF_ICont));
    BContLinie->Click();
}

void TFrmCompens::GLitigiiEditButtonClick(const String &Camp)
{
    // This grid's button works on the debit lines, because the dispute lines are kept on that
    // side.
    TQlvDBDetailTable *t = GetObligCursor(tcDebit);
    if (SameText(Camp, "SimbolCont") && t->Active() && !t->IsEmpty())
        AlegeCont(tcDebit);
}

// ---- provisions -------------------------------------------------------------------------------------------------

double TFrmCompens::ProcentAn(int32_t An)
{
    // The limits are tested from the newest year down, so the first match decides: 2023 gives 0.5,
    // 2010 gives 0.3, and any year before 2004 gives 0. These are fractions, whereas the typed
    // percentage is divided by 100.
    if (An >= 2022)
        return 0.5;
    if (An >= 2006)
        return 0.3;
    if (An == 2005)
        return 0.25;
    if (An == 2004)
        return 0.2;
    return 0;
}

bool TFrmCompens::Memo100KeyPress(char16_t Key) { return (Key >= u'0' && Key <= u'9') || Key == 8; }

bool TFrmCompens::ZileCreantaKeyPress(char16_t Key) { return Memo100KeyPress(Key) || Key == 9 || Key == 7; }

// A line of 1190 lei with 190 VAT at 30 percent gets 357, or 300 with FaraTVA. Kind 3, or a ticked
// Proc100, uses the typed percentage for every line; otherwise the working year's applies. A typed
// text that is not a number stops the loop at the first line, before anything is written.
void TFrmCompens::BProvizCreantaClick(bool FaraTVA)
{
    TQlvDBDetailTable *d = GetObligCursor(tcDebit);
    if (!d->Active())
        return;
    Posteaza(d);
    const int32_t k = TipCompens();
    d->DisableControls();
    struct Reia
    {
        TDataSet *d;
        ~Reia() { d->EnableControls(); }
    } reia{d};
    for (int i = d->RecordCount(); i >= 1; --i)
    {
        d->SetRecNo(i);
        double p = 0;
        if (k == 3 || Proc100->Checked())
        {
            if (!TryStrToFloat(Trim(Memo100->Text()), p))
            {
                MultiLangMsgDlg("``Procent eronat", String(), mtError, taCenter, {mbOK}, mbOK, 0);
                break;
            }
            p /= 100;
        }
        else
            p = ProcentAn(Qlv32_MainSQLConnection->VS.AnLucru);
        double v = F(d, fOBLIGPIF_SumaLei);
        if (FaraTVA)
            v -= F(d, fOBLIGPIF_TVALei);
        d->Edit();
        d->Fields(fOBLIGPIF_ValPROVIZION)->SetAsFloat(QlvRound(v * p, 6));
        d->Post();
    }
    // While the controls are disabled the data source does not report each changed line, so the
    // total is summed once here, after the loop.
    SetValProvizion();
}
