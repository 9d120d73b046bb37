// The save validation of an output document: the header and line checks and the ordered steps of the save, each
// writing its trace line, refusing (the steps that need permission skipped afterwards) or aborting silently.
#include "documents/outputs/NIesiriDB.h"

#include "documents/obligations/Scadente.h"
#include "documents/obligations/TrezorCodes.h"
#include "documents/outputs/IesiriConst.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/posting/cbaseIes.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/PerisabilDB.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"
#include "session/cContCon.h"

#include "session/ConstGlobals.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "documents/JurnDocs.h"
#include "platform/db/MemTable.h"

#include "platform/db/DataSet.h"
#include "platform/vcl/Controls.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <map>

using iesiri::Kc;
using iesiri::KcF;

namespace
{

// The silent end of a save after its message.
struct TAbandon
{
};

// Membership test over a short literal list, used mostly to ask whether a document type or a
// transaction type belongs to a group. The first match ends the walk, and an empty list answers
// false.
bool In(int32_t v, std::initializer_list<int32_t> l)
{
    for (int32_t x : l)
        if (x == v)
            return true;
    return false;
}

// the line's price in the document's currency (0 when not entered)
double PretValuta(TDataSet *Linii)
{
    const TField *f = Linii->FindField("PRETVALUTA");
    return f ? f->AsFloat() : 0;
}

// a named column beyond the positions, 0 when the table lacks it
int64_t CampNumeric(TDataSet *D, const char *Nume)
{
    // The lookup goes by name because the column is optional, so a caller cannot tell a missing
    // column from a stored 0. CheckMaster relies on this: a table without CODPERSCONSUM is treated
    // like a document on which no person was entered.
    const TField *f = D->FindField(Nume);
    return f ? f->AsLargeInt() : 0;
}

// Turns a date into a running month number, so year and month compare as one integer. March 2024
// gives 2024 * 12 + 3 = 24291, and December 2023 (24288) is directly followed by January 2024
// (24289). The day and the hour are dropped. CheckMaster builds the same number from the
// document's An and Luna, so both places must keep the same formula.
int32_t LunaDin(TDateTime d)
{
    int a = 0, l = 0, z = 0;
    DecodeDate(d, a, l, z);
    return a * 12 + l;
}
} // namespace

// A question counts as accepted when the answer is exactly Yes; any other result of the dialog
// reads as a refusal. Callers therefore write the negated form and abandon the save when this
// returns false.
bool TIesiriDB::Intreaba(const String &Msg, TMsgDlgType Tip, TMsgDlgBtn Implicit)
{
    return Mesaj(Msg, Tip, mbYesNo, Implicit) == mrYes;
}

// Showing a message decides nothing by itself. The caller still has to return false, clear CanPost
// or abandon, which is why the same call serves for mere warnings and for refusals.
void TIesiriDB::Arata(const String &Msg, TMsgDlgType Tip)
{
    Mesaj(Msg, Tip, {mbOK}, mbOK);
}

// The trace lines mark how far a save came: the validation writes one after a step has passed, so
// the last line in the trace tells after which step a save stopped.
void TIesiriDB::Urma(const String &Text)
{
    qlvdata::TraceMsg(Text, String());
}

// Builds or refreshes the client due dates when the document is saved without its edit form; step
// 28 of the save calls it in that case. False means the due-date check asked to give up, and the
// caller then refuses the save. Obligations written by someone else are left alone and count as
// success.
bool TIesiriDB::ScadenteFaraFereastra()
{
    TDataSet *h = IesTable;
    // a program that wrote the document's obligations itself (a generator, an import with its own due dates) keeps
    // them; the module's own object keeps those it wrote at an earlier save
    if (!FScadenteProprii && AreObligatii(ObligPIF, tsObligClient))
        return true;
    // The object is made once and kept for later saves, and its existence is also the mark that
    // the obligations are the module's own. That is why the test above looks at it before creating
    // it: created earlier, obligations written by another program would no longer be recognised
    // and would be recalculated.
    if (!FScadenteProprii)
    {
        FScadenteProprii = std::make_unique<TObligPIF>(IesTable, IoPartDoc, Jurnal1Doc);
        FScadenteProprii->AddScadentaElement(new TObligPIFElement(General, ObligPIF, tsObligClient, true));
    }
    TObligPIF *o = FScadenteProprii.get();
    // Since the object outlives a save, the header values are copied into it again on each call,
    // before CheckScadente uses them. A setter left out here would make the due dates follow the
    // partner, currency, rate or date of an earlier save.
    o->CodCentruModificat = false;
    o->TipDoc = TipDocument();
    o->CodDoc = h->Fields(fIESIRI_Codies)->AsLargeInt();
    o->ValDoc = ValoareDeAcoperit();
    o->SetDataReferinta(h->Fields(fIESIRI_Datadoc)->AsDateTime());
    o->SetCodPart(int32_t(h->Fields(fIESIRI_Partener)->AsLargeInt()));
    o->SetMoneda(int32_t(h->Fields(fIESIRI_Moneda)->AsLargeInt()));
    o->SetCurs(h->Fields(fIESIRI_Curs)->AsFloat());
    // These columns are read by name and may be missing from the header table, in which case the
    // due dates get 0. The surcharge below differs: without its column the setter is not called at
    // all, so the object keeps the value it has.
    auto intreg = [h](const char *Camp)
    {
        TField *f = h->FindField(Camp);
        return f ? int32_t(f->AsLargeInt()) : 0;
    };
    o->SetFaraReg(intreg("FaraReg"));
    o->SetExclusPlata(int32_t(h->Fields(fIESIRI_Faraincasare)->AsLargeInt()));
    o->SetGratie(intreg("Gratie"));
    o->SetZileImplicite(intreg("ScadentaV"));
    if (TField *maj = h->FindField("MajorariClient"))
        o->SetMajorari(maj->AsFloat());
    o->SetZileSetateManual(-1);
    bool abandon = false;
    o->CheckScadente(true, abandon);
    if (abandon)
        return false;
    // what the save covers and what the due dates hold differ by the rounding of the lines at most
    TObligPIFElement *client = o->GetElementScadenta(tsObligClient);
    // The difference is taken after the due dates were calculated and is rounded to two decimals.
    // With due dates of 100.01 and 100.00 to cover, 0.01 is handed over for adjustment. The extra
    // 1e-9 lets a difference of exactly one hundredth through, because 0.01 has no exact binary
    // form. A missing client element counts as no difference.
    const double dif = client ? QlvRound(client->SumaValori() - ValoareDeAcoperit(), 2) : 0;
    if (dif != 0 && std::fabs(dif) <= 0.01 + 1e-9)
        client->AjusteazaDiferenta(dif);
    return true;
}

// The amount the due dates must add up to. It is shared by the due dates built without a form, by
// the comparison with the form's due dates and by the test whether there is anything to cover, so
// the three agree to the last hundredth.
double TIesiriDB::ValoareDeAcoperit() const
{
    const double val = IesTable->Fields(fIESIRI_Valdoc)->AsFloat(), tva = IesTable->Fields(fIESIRI_Tvadoc)->AsFloat();
    // With Tiptva 2 the VAT is left out of the amount to be covered. The save may switch the
    // document to this value itself, in its reverse-charge step, which therefore has to come
    // before the due dates are compared.
    if (IesTable->Fields(fIESIRI_Tiptva)->AsInteger() == 2)
        return QlvRound(val - tva, 2);
    if (TipDocument() == 26)
        return QlvRound(val, 2);
    // Net and VAT are rounded apart and then added, which may differ from rounding the total. For
    // a value of 10.008 with VAT 1.604, the net 8.404 becomes 8.40 and the VAT 1.60, together
    // 10.00, while the total rounded at once would give 10.01.
    return QlvRound(QlvRound(val - tva, 2) + QlvRound(tva, 2), 2);
}

// Asks for an approval of the save, labelled with the document's prefix and number. A positive
// result grants it, and zero or less refuses. The save uses it where a rule may be overridden by
// an approver rather than failing outright.
bool TIesiriDB::TestAcces()
{
    return Aprobare("DOC", String(), String(),
                    "Salvare " + IesTable->Fields(fIESIRI_Prefixdoc)->AsString() +
                        IesTable->Fields(fIESIRI_Nrdoc)->AsString()) > 0;
}

// Goes through the lines that have no cost centre and hands them to BagaCodCentru together with an
// account and a management unit. It reports nothing back, so it cannot refuse the save. It runs
// just before the postings are made.
void TIesiriDB::CheckCCLipsa()
{
    if (!KConst)
        return;
    TDataSet *h = IesTable;
    for (Iesiri1->First(); !Iesiri1->Eof(); Iesiri1->Next())
    {
        // Lines that already have a centre are left as they are, so a centre chosen by hand
        // survives the save.
        if (Iesiri1->Fields(fIESIRI1_Codcentru)->AsLargeInt() != 0)
            continue;
        const String kind = Iesiri1->Fields(fIESIRI1_Tiplinie)->AsString();
        const int64_t obiect = Iesiri1->Fields(fIESIRI1_Codobiect)->AsLargeInt();
        int64_t centru = 0;
        // A service line carries its own account and management unit. An "=" line has neither to
        // offer here, so they come from its delivery total, and the Locate in the condition both
        // tests that a total exists and places LivrTot on it for the reads below. Lines of other
        // kinds stay without a centre.
        if (kind == "S")
            KConst->BagaCodCentru(Iesiri1, obiect, Iesiri1->Fields(fIESIRI1_Contserviciu)->AsLargeInt(),
                                  Iesiri1->Fields(fIESIRI1_Gestact)->AsLargeInt(), 1, centru, 0);
        else if (kind == "=" &&
                 LivrTot->Locate("CODIESINT1",
                                 Variant(static_cast<long long>(Iesiri1->Fields(fIESIRI1_Codies1)->AsLargeInt())), {}))
        {
            const int64_t cont = KConst->GetContIOArt(LivrTot->Fields(fLIVRTOT_CodIoArt)->AsLargeInt(), "Cheltuieli");
            // For type 24 the unit is the header's Codgestprod instead of the one the goods leave
            // from, and the header's transaction type plus one is passed where the other branch
            // passes 1.
            if (TipDocument() == 24)
                KConst->BagaCodCentru(Iesiri1, obiect, cont, h->Fields(fIESIRI_Codgestprod)->AsLargeInt(),
                                      int32_t(h->Fields(fIESIRI_Tiptranzactie)->AsInteger() + 1), centru, 0);
            else
                KConst->BagaCodCentru(Iesiri1, obiect, cont, LivrTot->Fields(fLIVRTOT_Gest)->AsLargeInt(), 1, centru,
                                      0);
        }
    }
}

// Counts the obligations whose SEMNIFICATIE is 400; fewer than two of them pass without a message.
// From two on, setting 2 shows a warning and lets the save continue, while the other value the
// save calls this for, 3, refuses it.
bool TIesiriDB::CheckTermM()
{
    int n = 0;
    for (ObligPIF->First(); !ObligPIF->Eof(); ObligPIF->Next())
        if (TField *f = ObligPIF->FindField("SEMNIFICATIE"))
            n += f->AsInteger() == 400 ? 1 : 0;
    if (n < 2)
        return true;
    if (Kc("IesTermM") == 2)
    {
        Arata("Termene multiple !", mtWarning);
        return true;
    }
    Arata("Termene multiple !");
    return false;
}

// Keeps the quantity in the value links equal to the line's quantity in base units. A line of 5
// with parity 12 must have 60 in its link, and a parity of 0 counts as 1. Links with a line code
// of zero or less, or whose line is not on the document, are passed over untouched.
void TIesiriDB::CheckCoerentaIesValLink()
{
    for (IESVALLINK->First(); !IESVALLINK->Eof(); IESVALLINK->Next())
    {
        const int64_t linie = IESVALLINK->Fields(0)->AsLargeInt();
        if (linie <= 0 || !Iesiri1->Locate("CODIES1", Variant(static_cast<long long>(linie)), {}))
            continue;
        const double par = Iesiri1->Fields(fIESIRI1_Paritate)->AsFloat();
        const double cant = Iesiri1->Fields(fIESIRI1_Cant)->AsFloat() * (par == 0 ? 1 : par);
        // The row is opened for editing only when the figure really differs, so links that already
        // agree are not marked as changed by a save.
        if (IESVALLINK->Fields(2)->AsFloat() != cant)
        {
            IESVALLINK->Edit();
            IESVALLINK->Fields(2)->SetAsFloat(cant);
            IESVALLINK->Post();
        }
    }
}

// Tells whether an article on the document belongs to a reverse-charge category. The distinct
// article codes are put into a temporary table and counted by one joined query, instead of one
// query per line. The table is emptied first, since codes left there by an earlier use would be
// counted too.
bool TIesiriDB::existaLiniiTaxareInversa()
{
    auto *conn = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    conn->ExecuteDirect("DELETE FROM TMP_MANEVRA");
    String coduri;
    for (Iesiri1->First(); !Iesiri1->Eof(); Iesiri1->Next())
    {
        const String c = IntToStr(Iesiri1->Fields(fIESIRI1_Codobiect)->AsLargeInt());
        // Both the list and the code are wrapped in commas so that whole codes are compared.
        // Searching for ",12," in ",112,7," finds nothing, whereas a plain search for 12 would hit
        // inside 112 and drop an article from the test.
        if (Pos("," + c + ",", "," + coduri + ",") == 0)
            coduri += (coduri.isEmpty() ? "" : ",") + c;
    }
    if (coduri.isEmpty())
        return false;
    conn->ExecuteDirect("INSERT INTO TMP_MANEVRA (CODUNIC) SELECT unnest('{" + coduri + "}'::numeric[])");
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(conn);
    q.SetSQLText("SELECT COUNT(*) FROM <OWNER>.NARTOBJ O, TMP_MANEVRA M WHERE O.CODOBIECT = M.CODUNIC AND "
                 "COALESCE(O.CODCATEGARTTI, 0) <> 0");
    q.Open();
    return q.Fields(0)->AsInteger() > 0;
}

// Looks for another document with the same number in the same document book. This is tested for
// types 19 and 20; for the rest the answer is true without a query. On a duplicate the message is
// already shown here, so the caller has only to repair and refuse.
bool TIesiriDB::DocumentIesireUnic()
{
    const int32_t tip = TipDocument();
    if (tip != 19 && tip != 20)
        return true;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
    // The document's own code is excluded from the count, otherwise saving an existing document
    // again would find itself and be refused as a duplicate.
    q.SetSQLText("SELECT COUNT(*) FROM <OWNER>.IESIRI WHERE CODIES <> :COD AND NRDOC = :NR AND CARNETDOC = :CARNET");
    q.ParamByName("COD").SetAsLargeInt(IesTable->Fields(fIESIRI_Codies)->AsLargeInt());
    q.ParamByName("NR").SetAsString(IesTable->Fields(fIESIRI_Nrdoc)->AsString());
    q.ParamByName("CARNET").SetAsLargeInt(IesTable->Fields(fIESIRI_Carnetdoc)->AsLargeInt());
    q.Open();
    if (q.Fields(0)->AsInteger() == 0)
        return true;
    Mesaj("Atentie, acest numar de document a mai fost atribuit !#Voi incerca sa rezolv automat incoerenta din "
          "carnetul de documente.",
          mtConfirmation, {mbOK}, mbOK);
    return false;
}

// Removes a number that is in use from the list of free numbers, after a duplicate was found. It
// deals with a row that covers exactly this one number, meaning STARTNR and ENDNR both equal it. A
// wider range is not touched, and the user is pointed to the rebuilding of the books instead.
void TIesiriDB::ElibereazaDinDocFree()
{
    auto *conn = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    const int64_t carnet = IesTable->Fields(fIESIRI_Carnetdoc)->AsLargeInt();
    // The number is held as text. One that does not convert to an integer becomes -1 and ends the
    // method here, as the free ranges are numeric and cannot contain it.
    const int64_t nr = StrToInt64Def(IesTable->Fields(fIESIRI_Nrdoc)->AsString(), -1);
    if (nr < 0)
        return;
    const String unde = " WHERE CODCARNET = " + IntToStr(carnet) + " AND STARTNR = " + IntToStr(nr) +
                        " AND STARTNR = ENDNR";
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(conn);
    q.SetSQLText("SELECT COUNT(*) FROM <OWNER>.DOCFREE" + unde);
    q.Open();
    if (q.Fields(0)->AsInteger() == 0)
    {
        Arata("Pentru rezolvarea incoerentei se recomanda lansarea din service a optiunii de \"Refacere carnete\"#",
              mtInformation);
        return;
    }
    // the repair stays whatever becomes of the refused save
    conn->ExecuteDirect("DECLARE PRAGMA AUTONOMOUS_TRANSACTION; BEGIN DELETE FROM <OWNER>.DOCFREE" + unde +
                        "; COMMIT; END;");
}

// The header checks, stopping at the first one that refuses with its message already shown; the
// caller then abandons the save. Some steps also correct the header as they go, such as the
// VAT-on-collection flag, the subunit and the invoice type. Later steps read those corrected
// values.
bool TIesiriDB::CheckMaster()
{
    TDataSet *h = IesTable;
    const int32_t tip = TipDocument();
    // Cleared first because the partner's kind is worked out only for document types that have a
    // partner. Step 40 of the save reads it to decide on companion documents and must not see the
    // kind left from another document.
    TipPartener = 0;
    // The duplicate number is looked for before the exit for cancelled documents below, so a
    // cancelled document too must have a number of its own. The repair of the free numbers is done
    // although this save is refused, so that a later attempt can find the list in order.
    if (h->Fields(fIESIRI_Carnetdoc)->AsLargeInt() != 0 && !h->Fields(fIESIRI_Nrdoc)->AsString().isEmpty() &&
        !DocumentIesireUnic())
    {
        ElibereazaDinDocFree();
        return false;
    }
    // A cancelled document has passed once its number is known to be unique. None of the demands
    // for a partner, a rate, a contract and so on apply to it.
    if (h->Fields(fIESIRI_Anulat)->AsInteger() != 0)
        return true;
    // A contradiction that is corrected rather than refused: the flag is taken off, the user is
    // told, and the checks continue with the new value.
    if (h->Fields(fIESIRI_Valdoc)->AsFloat() == 0 && h->Fields(fIESIRI_Tvaincasare)->AsInteger() == 1)
    {
        Arata("\"TVA la incasare\" pe document de valoare ZERO!", mtWarning);
        h->Fields(fIESIRI_Tvaincasare)->SetAsInteger(0);
    }
    const int64_t moneda = h->Fields(fIESIRI_Moneda)->AsInteger();
    const int64_t validCurs = Kc("ValidCurs");
    // With ValidCurs 2 the message is shown and the checks continue, with 3 the save is refused at
    // this point.
    if (moneda > 0 && validCurs > 1 && h->Fields(fIESIRI_Curs)->AsFloat() == 0)
    {
        Arata("Introdu curs");
        if (validCurs == 3)
            return false;
    }
    if (tip == 14 && Kc("TipCheltValid") == 1 && h->Fields(fIESIRI_Codtipchelt)->AsLargeInt() == 0)
    {
        Arata("Selecteaza tip inregistrare");
        return false;
    }
    if (h->Fields(fIESIRI_Subunitatea)->AsInteger() < 2)
        h->Fields(fIESIRI_Subunitatea)->SetAsInteger(2);
    // For the types in this list no partner, location or fiscal code is asked for, and TipPartener
    // stays 0.
    if (!In(tip, {14, 15, 16, 23, 24}))
    {
        if (h->Fields(fIESIRI_Partener)->AsLargeInt() == 0)
        {
            Arata("Selecteaza clientul!!");
            return false;
        }
        if (h->Fields(fIESIRI_Codlocatie)->AsLargeInt() == 0)
        {
            Arata("Selecteaza sediul partenerului !");
            return false;
        }
        // The two flags are filled by GetTipPartener, which returns the partner's kind and reports
        // through them whether the fiscal code and the location fit. They are judged separately
        // because transaction type 3 forgives a wrong fiscal code but not a wrong location.
        bool codFiscalOk = true, locatieOk = true;
        TipPartener = GetTipPartener(h->Fields(fIESIRI_Partener)->AsLargeInt(),
                                     h->Fields(fIESIRI_Codfiscal)->AsLargeInt(),
                                     h->Fields(fIESIRI_Codlocatie)->AsLargeInt(), codFiscalOk, locatieOk,
                                     dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
        if (!codFiscalOk && h->Fields(fIESIRI_Tiptranzactie)->AsInteger() != 3)
        {
            Arata("Cod fiscal eronat");
            return false;
        }
        if (!locatieOk)
        {
            Arata("Sediu eronat");
            return false;
        }
        if ((tip == 19 || tip == 26) && TipPartener == 3 && h->Fields(fIESIRI_Tvaincasare)->AsInteger() == 1)
        {
            Arata("Nu poate fi TVA la incasare pentru partener din grup");
            return false;
        }
        // A partner without an expiry date is not limited. The comparison is strict, so a document
        // dated exactly at the expiry still passes and a later one is refused.
        if (Kc("ValidareExpirare") == 1)
        {
            TQlvDBSQLTable q(nullptr);
            q.SetConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
            q.SetSQLText("SELECT EXPIRAREAUTORIZ FROM <OWNER>.NPART WHERE CODPART = :P");
            q.ParamByName("P").SetAsLargeInt(h->Fields(fIESIRI_Partener)->AsLargeInt());
            q.Open();
            if (!q.Eof() && !q.Fields(0)->IsNull() &&
                h->Fields(fIESIRI_Datadoc)->AsDateTime() > q.Fields(0)->AsDateTime())
            {
                Arata("Expirare autorizatie/contract pentru clientul selectat", mtWarning);
                return false;
            }
        }
    }
    if (tip == 23 && h->Fields(fIESIRI_Codsubunit)->AsLargeInt() == 0)
    {
        Arata("Selecteaza subunitatea destinatie !!");
        return false;
    }
    if (tip == 26 && moneda > 0 && h->Fields(fIESIRI_Csuplimcurs)->AsLargeInt() == 0)
    {
        Arata("Introdu cont suplimentare curs");
        return false;
    }
    if (tip == 24)
    {
        // the consumption's destination: 1 a section, 2 a person, 3 a vehicle
        const int64_t destinatie = h->Fields(fIESIRI_Bonconsum)->AsInteger();
        if (destinatie == 1 && h->Fields(fIESIRI_Codgestprod)->AsLargeInt() == 0)
        {
            Arata("Introdu sectia consumatoare !!");
            return false;
        }
        // The consuming person can be demanded in two ways, by destination 2 or by the setting for
        // the whole firm, whatever the destination. The section and the vehicle are demanded
        // solely by their own destination.
        if ((Kc("ValidarePersBC") == 1 || destinatie == 2) && CampNumeric(h, "CODPERSCONSUM") == 0)
        {
            Arata("Introdu persoana care consuma!!");
            return false;
        }
        if (destinatie == 3 && h->Fields(fIESIRI_Codauto)->AsLargeInt() == 0)
        {
            Arata("Introdu masina !!");
            return false;
        }
    }
    if (h->Fields(fIESIRI_Datadoc)->IsNull() || h->Fields(fIESIRI_Datadoc)->AsDateTime() == 0)
    {
        Arata("Introdu data document !!");
        return false;
    }
    if (!FFaraCarnetDoc && h->Fields(fIESIRI_Carnetdoc)->AsLargeInt() == 0)
    {
        Arata("Selecteaza carnet document !!");
        return false;
    }
    // The text "0" counts as no number at all, just like an empty field.
    if (h->Fields(fIESIRI_Nrdoc)->AsString().isEmpty() || h->Fields(fIESIRI_Nrdoc)->AsString() == "0")
    {
        Arata("Introdu numar document.");
        return false;
    }
    if (tip == 22 && moneda == 0)
    {
        Arata("Introdu moneda!");
        return false;
    }
    if (moneda > 0 && h->Fields(fIESIRI_Curs)->AsFloat() == 0)
    {
        Arata("Introdu Curs valuta");
        return false;
    }
    // the header discount (and its VAT) at 14 and 15, its account at 16
    if (tip != 16 && h->Fields(fIESIRI_Dincasa)->AsInteger() == 0 && !iesiri::KcBool("DiscPeArticol") &&
        h->Fields(fIESIRI_Valmonetar)->AsFloat() != 0 && h->Fields(fIESIRI_Contdisc)->AsLargeInt() == 0)
    {
        Arata("Introdu cont discount");
        return false;
    }
    // Type 16 spreads its discount over rows by VAT rate. When the rows hold amounts, their sums
    // overwrite the header, for instance rows of 10 and 5 store 15 as the discount. When they add
    // up to nothing but the header has a discount, the save is refused, since there would be no
    // split by rate.
    if (tip == 16)
    {
        double disc = 0, tvaDisc = 0;
        for (DiscMonetar->First(); !DiscMonetar->Eof(); DiscMonetar->Next())
        {
            disc += DiscMonetar->FieldByName("Discount")->AsFloat();
            tvaDisc += DiscMonetar->FieldByName("TVADiscount")->AsFloat();
        }
        if (disc + tvaDisc != 0)
        {
            h->Fields(fIESIRI_Valmonetar)->SetAsFloat(disc);
            h->Fields(fIESIRI_Tvamonetar)->SetAsFloat(tvaDisc);
        }
        else if (std::fabs(h->Fields(fIESIRI_Valmonetar)->AsFloat()) + std::fabs(h->Fields(fIESIRI_Tvamonetar)->AsFloat()) !=
                 0)
        {
            // The header amounts were added as absolute values for this test. A discount of 5 with
            // a VAT of -5 gives 10 and is still caught, where a plain sum would cancel to 0.
            Arata("Discountul total trebuie repartizat pe cote de TVA!", mtWarning);
            return false;
        }
    }
    // a settled currency document keeps its value
    if (moneda != 0 && h->Fields(fIESIRI_Valdoc)->AsFloat() != ValoareInitiala &&
        DocumentRegularizat(tip, h->Fields(fIESIRI_Codies)->AsLargeInt(), "Nu-i poti modifica soldul"))
        return false;
    // The rule applies to a currency document with invoice type 7, which the message describes as
    // collected through the cash register. The due-date steps of the save also treat type 7 apart.
    if (moneda > 0 && h->Fields(fIESIRI_Tipfactura)->AsInteger() == 7)
    {
        Arata("Incasarea prin casa de marcat nu este permisa la facturile in valuta");
        return false;
    }
    if (tip == 19)
    {
        // Separates surcharge lines, those with a positive Codobligmajorat, from the rest. The
        // invoice type follows from the lines: surcharges alone make it 15, a mixture is refused,
        // and a 15 left from an earlier state goes back to 0 when no surcharge line remains.
        bool majorari = false, altele = false;
        // The conditional expression chooses which of the two flags is set, so after the walk both
        // may be true. That is the mixed case refused below.
        for (Iesiri1->First(); !Iesiri1->Eof(); Iesiri1->Next())
            (Iesiri1->Fields(fIESIRI1_Codobligmajorat)->AsLargeInt() > 0 ? majorari : altele) = true;
        if (majorari)
        {
            h->Fields(fIESIRI_Tipfactura)->SetAsInteger(15);
            if (altele)
            {
                Arata("Factura de majorari nu poate sa contina si alte tipuri de articole");
                return false;
            }
        }
        else if (h->Fields(fIESIRI_Tipfactura)->AsInteger() == 15)
            h->Fields(fIESIRI_Tipfactura)->SetAsInteger(0);
    }
    if ((tip == 19 || tip == 20) && Kc("ValidContract") == 1 && h->Fields(fIESIRI_Codcontract)->AsLargeInt() == 0)
    {
        Arata("Selecteaza contractul");
        return false;
    }
    // an invoice issued by a third party names its issuer
    if (CampNumeric(h, "TIPEMITENT") == 2 && CampNumeric(h, "CODEMITENT") == 0)
    {
        Arata("Selecteaza emitentul facturii !``");
        return false;
    }
    const TDateTime data = h->Fields(fIESIRI_Datadoc)->AsDateTime();
    // The working month stored on the document and the month of its date are compared as running
    // month numbers. An 2024 with Luna 3 gives 24291, which a date in March 2024 matches and one
    // in March 2023 (24279) does not.
    if (h->Fields(fIESIRI_An)->AsInteger() * 12 + h->Fields(fIESIRI_Luna)->AsInteger() != LunaDin(data))
    {
        Arata("Data facturii nu corespunde lunii de lucru in care a fost creat documentul !``");
        return false;
    }
    return true;
}

// Checks the lines in three stages: the articles are read in advance, the rules run line by line
// and gather totals, and then the whole document is judged by those totals. It also leaves results
// in the object for the later steps of the save, among them the e-transport figures, the approver
// and the sign of the lines.
bool TIesiriDB::CheckIesiri1()
{
    TDataSet *h = IesTable;
    const int32_t tip = TipDocument();
    // A line still being edited is posted first. Without this the walk would begin on a row with
    // pending input, and the rules below open the current row for editing themselves.
    if (Iesiri1->State() == dsEdit || Iesiri1->State() == dsInsert)
        Iesiri1->Post();
    if (Iesiri1->IsEmpty())
    {
        Arata("Nu ai introdus linii pe document!");
        return false;
    }
    const int64_t tranz = h->Fields(fIESIRI_Tiptranzactie)->AsInteger();
    // The e-transport figures are gathered only with the setting on, and then for types 19 and 20
    // with transaction types 1 to 3, or for type 23. Otherwise they keep the neutral values set
    // next, and the sign test in the save has nothing to object to.
    const bool et = Kc("UseETransport") == 1 && ((In(tip, {19, 20}) && In(int32_t(tranz), {1, 2, 3})) || tip == 23);
    // These are fields of the object and not locals, so they would carry over from one save to the
    // next. The two sign flags begin true and are turned off by the first line of that sign whose
    // article has the fiscal-risk mark.
    ETMasaRisc = ETValRisc = 0;
    ETFaraPozitive = ETFaraNegative = true;
    bool faraPozitive = true;
    // The rate brings line values to lei. A document without a rate counts with 1, so 4 pieces at
    // 10 in a currency worth 5 add 200, while the same line in lei adds 40.
    double cursET = h->Fields(fIESIRI_Curs)->AsFloat();
    if (cursET == 0)
        cursET = 1;
    ExistaStornoAvans = false;
    ExistaCustodieIntrare = false;
    ValoareVanzare = 0;
    PersAprobare = 0;
    const int64_t warnPU = Kc("WarnPUIesModif");
    std::vector<String> diferente;
    auto *conn = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    const bool custodie = tip == 20 && h->Fields(fIESIRI_Custodie)->AsInteger() == 1;
    // Flags the line rules switch over as they go. doarNestoc begins true and the first "=" line
    // clears it, and the other two begin false and are raised by a matching line. No line may set
    // them back, because they speak for the whole document.
    bool doarNestoc = true, facturaNegativa = false, faraPretValuta = false;
    double masaProduse = 0;
    // Without an edit form the settings are a default-constructed set, so the rules that depend on
    // the form's settings work with those values instead of reading through a null pointer.
    const IIesiriEditForm::TSetari setari = IesiriEditForm ? IesiriEditForm->SetariValidare() : IIesiriEditForm::TSetari{};
    const bool umSpecPeDoc = Kc("UmSpecPeDoc") == 1;
    // A maximum of 0 means there is no limit. Otherwise the sizes are compared without their
    // signs, so with a maximum of 10 a discount of -12 is refused just like one of 12.
    const double procDiscMax = iesiri::KcF("ProcDiscMaxIes");
    // the line's special-unit quantity in its delivery totals
    auto CantUM1Livrtot = [this](int64_t Linie)
    {
        // The sum is taken on a clone so that walking it does not move the row on which LivrTot
        // itself stands.
        double s = 0;
        TDataSet *t = LivrTot->Clone();
        for (t->First(); !t->Eof(); t->Next())
            if (t->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt() == Linie)
                s += t->Fields(fLIVRTOT_CantUM1)->AsFloat();
        return s;
    };
    // the rules of one line; false refuses the save
    auto judeca = [&]() -> bool
    {
        // The order of the rules matters to the user, since the first refusal ends the walk and
        // its message is the one that gets seen. "=" marks the lines that are matched with stock
        // deliveries and "S" the services; several rules look at just these two kinds.
        const String kind = Iesiri1->Fields(fIESIRI1_Tiplinie)->AsString();
            const double cant = Iesiri1->Fields(fIESIRI1_Cant)->AsFloat();
            const double pu = Iesiri1->Fields(fIESIRI1_Pu)->AsFloat();
            // A line counts as positive when quantity times price is above zero. Two negatives
            // therefore make a positive line, and a line with a zero price leaves the flag alone.
            // The flag ends up in ToateLiniileNegative, which decides whether the save offers the
            // 381 marking.
            if (cant * pu > 0)
                faraPozitive = false;
            if (kind == "=" && Iesiri1->Fields(fIESIRI1_Staresosire)->AsInteger() == 2)
                ExistaCustodii = true;
            if (custodie)
            {
                if (kind != "=")
                {
                    Arata("Avizele CUSTODIE sunt doar pentru stocuri");
                    return false;
                }
                // Custody notes carry no VAT, so an amount found on the line is reset to 0 here
                // instead of being refused. The line is posted at once and the walk goes on from
                // it.
                if (Iesiri1->Fields(fIESIRI1_Tva)->AsFloat() != 0)
                {
                    Iesiri1->Edit();
                    Iesiri1->Fields(fIESIRI1_Tva)->SetAsFloat(0);
                    Iesiri1->Post();
                }
            }
            if (Iesiri1->Fields(fIESIRI1_Custodieintrare)->AsInteger() == 1)
                ExistaCustodieIntrare = true;
            // a consumption note keeping its special-unit quantity by hand: the deliveries must hold the same
            if (tip == 24 && umSpecPeDoc && Iesiri1->Fields(fIESIRI1_Um1)->AsLargeInt() != 0 &&
                Iesiri1->Fields(fIESIRI1_Relatieum1)->AsLargeInt() == 0)
            {
                const double cantUM1 = Iesiri1->Fields(fIESIRI1_Cantum1)->AsFloat();
                if (cantUM1 != 0 && std::fabs(cantUM1 - CantUM1Livrtot(Iesiri1->Fields(fIESIRI1_Codies1)->AsLargeInt())) >
                                        0.001)
                {
                    Arata("Neconcordanta cantitate in UMspec dintre document si livrari \r\r" +
                              Iesiri1->Fields(fIESIRI1_Denobiect)->AsString(),
                          mtWarning);
                    return false;
                }
            }
            // With this setting only reductions and returns may be entered by hand. Documents with
            // the Dincasa mark are let through.
            if (setari.PlusNotAllowed && cant > 0 && h->Fields(fIESIRI_Dincasa)->AsInteger() == 0)
            {
                Arata("Nu ai voie sa introduci cantitati pozitive\r\r" + Iesiri1->Fields(fIESIRI1_Denobiect)->AsString(),
                      mtWarning);
                return false;
            }
            if ((kind == "=" || kind == "S") && PretValuta(Iesiri1) == 0)
                faraPretValuta = true;
            if (In(tip, {19, 20, 21, 22, 26}) && (warnPU == 1 || warnPU == 3) && (kind == "=" || kind == "S"))
            {
                const double acum = QlvRound(pu, 2);
                const double ultim =
                    GetLastPretClient(Iesiri1->Fields(fIESIRI1_Codobiect)->AsLargeInt(),
                                      h->Fields(fIESIRI_Partener)->AsLargeInt(), h->Fields(fIESIRI_Codies)->AsLargeInt(),
                                      h->Fields(fIESIRI_Moneda)->AsLargeInt(),
                                      FormatDateTime("dd.mm.yyyy", h->Fields(fIESIRI_Datadoc)->AsDateTime()));
                // -1 stands for no earlier price. Both prices are rounded to two decimals first,
                // so 10.004 against 10.00 is no difference. The lines are only collected here and
                // are shown in groups after the walk, which spares the user a message per line.
                if (ultim != -1 && QlvRound(ultim, 2) != acum)
                    diferente.push_back(Iesiri1->Fields(fIESIRI1_Denobiect)->AsString() + "\t: " +
                                        FormatFloat("0.00", QlvRound(ultim, 2)) + "-" + FormatFloat("0.00", acum));
            }
            // The unit is queried only for a quantity that has a fraction, so whole quantities
            // cost nothing. Truncation works for returns too: -2.5 becomes -2 and differs. A unit
            // that is not found in the table does not refuse the line.
            if (Kc("LockZecimaleIes") == 1 && cant != std::trunc(cant))
            {
                TQlvDBSQLTable q(nullptr);
                q.SetConnection(conn);
                q.SetSQLText("SELECT DEN_UM, COALESCE(ZECIMALE, 0) FROM <OWNER>.NUM WHERE CODUM = :UM");
                q.ParamByName("UM").SetAsLargeInt(Iesiri1->Fields(fIESIRI1_Umsec)->AsLargeInt());
                q.Open();
                if (!q.Eof() && q.Fields(1)->AsInteger() == 0)
                {
                    Arata("La unitatea de masura " + q.Fields(0)->AsString() + " nu sunt admise cantitati fractionare  ",
                          mtWarning);
                    return false;
                }
            }
            // a line whose discount is limited keeps it within the firm's maximum
            if (procDiscMax != 0)
                if (const TField *limitat = Iesiri1->FindField("DISCLIMITAT");
                    limitat && limitat->AsInteger() == 1 &&
                    std::fabs(Iesiri1->Fields(fIESIRI1_Procdisc)->AsFloat()) > std::fabs(procDiscMax))
                {
                    Arata("``Depasire procent maxim discount permis   \r\r" +
                          Iesiri1->Fields(fIESIRI1_Denobiect)->AsString());
                    return false;
                }
            const int64_t cadou = Iesiri1->Fields(fIESIRI1_Codpromocadou)->AsLargeInt(),
                          promo = Iesiri1->Fields(fIESIRI1_Codpromo1)->AsLargeInt();
            if (In(tip, {19, 20, 21, 26}) && Kc("ValidareCantPromotie") == 1 && kind == "=" && (cadou >= 1 || promo >= 1))
            {
                const double rest = RestCantOptim(Iesiri1->Fields(fIESIRI1_Codies1)->AsLargeInt(), cadou, promo, cant);
                // A negative remainder is the excess over the promotion's quantity. With an
                // optimum of 100, 90 on other lines and 15 here, the remainder is -5, and at
                // parity 12 the message reports 60 in the unit named on the line.
                if (rest < 0)
                {
                    const double par = Iesiri1->Fields(fIESIRI1_Paritate)->AsFloat();
                    Arata("Depasire " + FormatFloat("#,##0.#", -rest * (par == 0 ? 1 : par)) +
                          Iesiri1->Fields(fIESIRI1_Denum)->AsString() + " promotie la# " +
                          Iesiri1->Fields(fIESIRI1_Denobiect)->AsString() + "``");
                    return false;
                }
            }
            // The sales value of the stock lines in lei, with services left out. It is added
            // before the gift, markup and remaining rules have judged the line, so after a refusal
            // the total is incomplete.
            if (kind == "=")
                ValoareVanzare += cant * pu * cursET;
            if (kind == "=" && cadou >= 1 && !Valideaza_Conditii_Articol_Cadou())
                return false;
            const int64_t adaosGen = Kc("AdaosGenerator");
            if (kind == "=" && h->Fields(fIESIRI_Operat)->AsInteger() == 1 && h->Fields(fIESIRI_Anulat)->AsInteger() == 0 &&
                (adaosGen == 1 || adaosGen == 3))
            {
                const double par = Iesiri1->Fields(fIESIRI1_Paritate)->AsFloat();
                if (!CheckDepasireAdaos(pu * (par == 0 ? 1 : par)))
                    return false;
            }
            // The remaining rules were split off into their own method. They receive the three
            // running results by reference and add to them, so the call must be made once per
            // line.
            if (!RegulileLiniei(kind, cant, pu, doarNestoc, facturaNegativa, masaProduse))
                return false;
            if (et && kind == "=")
            {
                TQlvDBSQLTable q(nullptr);
                q.SetConnection(conn);
                q.SetSQLText("SELECT COALESCE(O.MASA, 0), COALESCE(A.RISC_FISCAL, 0) FROM <OWNER>.NARTOBJ O, <OWNER>.NART A "
                             "WHERE O.CODOBIECT = :OBJ AND A.CODARTICOL = O.CODARTICOL");
                q.ParamByName("OBJ").SetAsLargeInt(Iesiri1->Fields(fIESIRI1_Codobiect)->AsLargeInt());
                q.Open();
                // Only articles with the fiscal-risk mark count towards e-transport. Mass and
                // value are added as absolute amounts, so a return of 10 pieces weighs as much as
                // a sale of 10, while the sign is remembered separately. The mass per piece is
                // multiplied by the quantity in base units: 2 boxes of 12 at 0.5 give 12.
                if (!q.Eof() && q.Fields(1)->AsInteger() == 1)
                {
                    const double par = Iesiri1->Fields(fIESIRI1_Paritate)->AsFloat();
                    ETMasaRisc += std::fabs(cant * (par == 0 ? 1 : par) * q.Fields(0)->AsFloat());
                    ETValRisc += std::fabs(cant * pu * cursET);
                    if (cant > 0)
                        ETFaraPozitive = false;
                    if (cant < 0)
                        ETFaraNegative = false;
                }
            }
            return true;
    };
    bool ok = true;
    // The advance reading must come before the walk below, because it goes through Iesiri1 itself
    // and would otherwise move the row being judged. It also fills the map in which RegulileLiniei
    // looks up the articles.
    CitesteArticoleLinii();
    for (Iesiri1->First(); !Iesiri1->Eof() && ok; Iesiri1->Next())
        ok = judeca();
    // read for this walk only: a later save reads them again
    ArticoleLinii.clear();
    // Back to -1, meaning not yet known. The location may be changed before the next save, so the
    // answer must not be reused.
    SediuCuConditii = -1;
    ToateLiniileNegative = faraPozitive;
    // one warning for every ten differing prices and one for the rest, also after a refusal
    for (size_t i = 0; i < diferente.size(); i += 10)
    {
        String rand;
        for (size_t j = i; j < std::min(diferente.size(), i + 10); ++j)
            rand += diferente[j] + "\r";
        Arata("``Pret de vanzare diferit fata de ultima iesire catre acest client. \r\r" + rand, mtWarning);
    }
    if (!ok)
        return false;
    // the vehicle's payload
    const int64_t masaUtila = Kc("ValidMasaUtila"), vehicul = h->Fields(fIESIRI_Codauto)->AsLargeInt();
    // From 2 on the check is active. An overload then gives a message, and with 3 a refusal as
    // well. A vehicle with no payload entered gives a message and goes on. masaProduse was added
    // up under the same condition by the line rules, so the two conditions must be kept alike.
    if (masaUtila >= 2 && vehicul > 0)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText("SELECT COALESCE(MASAU, 0) AS MASAU FROM <OWNER>.NPARCAUT WHERE CODNPARCAUT = :V");
        q.ParamByName("V").SetAsLargeInt(vehicul);
        q.Open();
        const double masaU = q.Eof() ? 0 : q.Fields(0)->AsFloat();
        if (masaU == 0)
            Arata("Nu ai precizat in nomenclatorul pentru parcul auto masa utila a mijlocului de transport folosit");
        else if (masaU < masaProduse)
        {
            Arata("Masa produselor continute de document depaseste cu \"" + FormatFloat("0.00", masaProduse - masaU) +
                  "\" masa utila a mijlocului de transport");
            if (masaUtila == 3)
                return false;
        }
    }
    // A type 19 document with a negative stock or service line needs an approval when the setting
    // asks for it. The approver is stored in the header, but an approver of prices or markup found
    // during the walk is written over it further down.
    if (facturaNegativa && Kc("StornoFParolat") == 1)
    {
        const int64_t p = Aprobare("DOC", String(), String(), "Generare storno");
        if (p <= 0)
            return false;
        h->Fields(fIESIRI_Codpersaprob)->SetAsLargeInt(p);
    }
    // prices entered in a currency on a document in lei
    if (In(tip, {19, 20}) && setari.FactInValuta && h->Fields(fIESIRI_Moneda)->AsInteger() == 0)
    {
        // Checks that a conversion currency and its rate come together. Missing prices in the
        // currency give a warning, missing prices with a currency but no rate refuse the save, and
        // so does a rate without a currency. Documents taken from a contract are spared the
        // warning and the last of these demands.
        const bool monedaConv = h->Fields(fIESIRI_Monedatransf)->AsInteger() != 0;
        const double cursConv = h->Fields(fIESIRI_Curstransf)->AsFloat();
        if (!FromContract && monedaConv && faraPretValuta)
            Arata("Sunt preturi pe document pe care nu le-ai transformat in lei", mtWarning);
        if (faraPretValuta && monedaConv && cursConv == 0)
        {
            Arata("Introdu curs transformare");
            return false;
        }
        if (!FromContract && cursConv != 0 && !monedaConv)
        {
            Arata("Introdu moneda transformare");
            return false;
        }
    }
    if (PersAprobare > 0)
        h->Fields(fIESIRI_Codpersaprob)->SetAsLargeInt(PersAprobare);
    // doarNestoc is still true when the walk met no "=" line. Setting 2 forbids such a document.
    if (doarNestoc && Kc("FactOnlyServ") == 2)
    {
        Arata("Nu poti factura doar servicii !``");
        return false;
    }
    return true;
}

// The articles' blocking and, at a location with delivery conditions, their right to be sold there: one statement
// for all the lines instead of two or three per line.
void TIesiriDB::CitesteArticoleLinii()
{
    // The map and the location's answer start empty, and for types other than 19, 20 and 21 they
    // stay so. RegulileLiniei takes a missing entry as a sign to query by itself, so leaving early
    // here costs speed but changes no result.
    ArticoleLinii.clear();
    SediuCuConditii = -1;
    const int32_t tip = TipDocument();
    if (!In(tip, {19, 20, 21}))
        return;
    TDataSet *h = IesTable;
    std::vector<int64_t> obiecte;
    bool cuLocatie = false;
    for (Iesiri1->First(); !Iesiri1->Eof(); Iesiri1->Next())
    {
        const int64_t o = Iesiri1->Fields(fIESIRI1_Codobiect)->AsLargeInt();
        // Articles are kept once however many lines they have, and lines without an article are
        // passed over because they would match nothing. The list becomes the IN clause of the
        // query below.
        if (o != 0 && std::find(obiecte.begin(), obiecte.end(), o) == obiecte.end())
            obiecte.push_back(o);
        // The location's delivery conditions matter only to stock lines not linked to another
        // document. If there is none, the question about the location is not asked and
        // SediuCuConditii stays unknown.
        if (In(tip, {19, 20}) && Iesiri1->Fields(fIESIRI1_Tiplinie)->AsString() == "=" &&
            Iesiri1->Fields(fIESIRI1_Nrdoclink)->AsString().isEmpty())
            cuLocatie = true;
    }
    if (obiecte.empty())
        return;
    const int64_t loc = h->Fields(fIESIRI_Codlocatie)->AsLargeInt();
    if (cuLocatie)
        SediuCuConditii = SediuCuConditiiLivrare(int32_t(loc)) ? 1 : 0;
    String lista;
    for (int64_t o : obiecte)
        lista += (lista.isEmpty() ? "" : ", ") + IntToStr(o);
    // With delivery conditions the query gets an expression that judges each article at this
    // location, and without them a constant 1 in the same column. The reading loop can then take
    // three columns in both cases.
    const String valid =
        SediuCuConditii == 1
            ? SQL_GET("PKG_SELECTARTICOLE.CLASA_OBIECT_VALID_PE_LOCATIE",
                      IntToStr(loc) + ", COALESCE((SELECT A.CLASA FROM <OWNER>.NART A WHERE A.CODARTICOL = "
                                      "O.CODARTICOL), 0), O.CODOBIECT")
            : String("1");
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
    q.SetSQLText("SELECT O.CODOBIECT, COALESCE(O.BLOCAT, 0), " + valid + " FROM <OWNER>.NARTOBJ O WHERE O.CODOBIECT IN (" +
                 lista + ")");
    q.Open();
    // The third member tells whether the second was really evaluated. When the constant stood in
    // for the expression, the entry says so, and its positive answer is not mistaken for a verdict
    // of the conditions.
    for (; !q.Eof(); q.Next())
        ArticoleLinii[q.Fields(0)->AsLargeInt()] = {q.Fields(1)->AsString() == "1", q.Fields(2)->AsFloat() > 0,
                                                    SediuCuConditii == 1};
}

// The rules for one line that need the article, the partner's settings or the accounts. A refusal
// shows its message and returns false, and warnings go on. The three reference parameters collect
// over the whole walk, so they are raised or added to here but not reset. It expects Iesiri1 to
// stand on the line that is judged.
bool TIesiriDB::RegulileLiniei(const String &kind, double cant, double pu, bool &DoarNestoc, bool &FacturaNegativa,
                               double &MasaProduse)
{
    TDataSet *h = IesTable, *l = Iesiri1;
    auto *conn = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    const int32_t tip = TipDocument();
    const bool stocServ = kind == "=" || kind == "S";
    const int64_t obiect = l->Fields(fIESIRI1_Codobiect)->AsLargeInt();
    const String den = l->Fields(fIESIRI1_Denobiect)->AsString();
    const double valoare = l->Fields(fIESIRI1_Valoare)->AsFloat(), tva = l->Fields(fIESIRI1_Tva)->AsFloat();
    // A parity of 0 is read as 1, so it can be used both as a factor and as a divisor below.
    const double par = l->Fields(fIESIRI1_Paritate)->AsFloat() == 0 ? 1 : l->Fields(fIESIRI1_Paritate)->AsFloat();
    const int64_t storno = l->Fields(fIESIRI1_Codobligstorno)->AsLargeInt();
    const bool operat = h->Fields(fIESIRI_Operat)->AsInteger() == 1, viu = h->Fields(fIESIRI_Anulat)->AsInteger() == 0;
    const int64_t tranz = h->Fields(fIESIRI_Tiptranzactie)->AsInteger();
    // Joins the message and the refusal in one expression, so a rule can end with a single return.
    auto refuz = [this](const String &m, TMsgDlgType t = mtError)
    {
        Arata(m, t);
        return false;
    };
    // Runs a one-value query for the line's article. The text must contain the parameter OBJ,
    // because it is set unconditionally. An article that is not found gives an empty string, which
    // the callers treat as not blocked, as no account, or as a mass of 0.
    auto articol = [&](const String &Sql)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText(Sql);
        q.ParamByName("OBJ").SetAsLargeInt(obiect);
        q.Open();
        return q.Eof() ? String() : q.Fields(0)->AsString();
    };
    // revenue and expense services: their account begins with 6 or 7
    auto contVenitChelt = [&]
    {
        const String simbol = articol("SELECT C.SIMBOL FROM <OWNER>.NARTOBJ O JOIN <OWNER>.NART A ON A.CODARTICOL = "
                                      "O.CODARTICOL JOIN <OWNER>.NCONT C ON C.CODCONT = A.CONTSERVICIU WHERE "
                                      "O.CODOBIECT = :OBJ");
        return !simbol.isEmpty() && (simbol.startsWith("6") || simbol.startsWith("7"));
    };
    if (kind == "=")
        DoarNestoc = false;
    // Looked up once and used by two rules: the right to buy at the location and the blocking.
    // When the article was not read in advance, both fall back to a query of their own.
    const auto citit = ArticoleLinii.find(obiect);
    // Works as a three-state memory: -1 is unknown, 0 no and 1 yes. The location is asked at most
    // once during a walk, and not at all when the reading in advance has already answered.
    auto sediuCuConditii = [&]
    {
        if (SediuCuConditii < 0)
            SediuCuConditii = SediuCuConditiiLivrare(int32_t(h->Fields(fIESIRI_Codlocatie)->AsLargeInt())) ? 1 : 0;
        return SediuCuConditii == 1;
    };
    // The cheap tests stand first, so the location and the article are examined only for an
    // unlinked stock line. The result read in advance counts only if it was really evaluated;
    // otherwise the article's class is fetched and judged singly.
    if (In(tip, {19, 20}) && kind == "=" && l->Fields(fIESIRI1_Nrdoclink)->AsString().isEmpty() &&
        sediuCuConditii() &&
        !(citit != ArticoleLinii.end() && citit->second.ValidCitit
              ? citit->second.ValidPeLocatie
              : Clasa_Obiect_Valid_Pe_Locatie(h->Fields(fIESIRI_Codlocatie)->AsLargeInt(),
                                              GetClasaOfObj(int32_t(obiect)), obiect)))
        return refuz("Partenerul nu are dreptul sa cumpere acest articol !\r\r" + den, mtWarning);
    if (In(tip, {19, 20}))
    {
        if (l->Fields(fIESIRI1_Pretpromo)->AsFloat() != 0)
            SuntPreturiPromo = true;
        if (tranz == 4 && kind == "=")
            return refuz("Pe documentele de tip \"Autofacturare\" sunt permise doar articole de tip serviciu  \r\r" + den,
                         mtWarning);
        if (kind == "=" && cant < 0 && Kc("ObsCantNegativa") == 1 && Trim(l->Fields(fIESIRI1_Obs)->AsString()).isEmpty())
            return refuz("Introdu observatii linie retur##" + den);
    }
    // A negative advance is accepted only as the reversal of an earlier one, recognised by a
    // nonzero Codobligstorno. Entered freely, it is refused.
    if (In(tip, {19, 26}) && kind == "V" && valoare < 0 && storno == 0)
        return refuz("``Nu poti introduce avans negativ.\r\rO astfel de tranzactie se inregistreaza prin stornare avans.");
    // A line with a VAT rate and a value but no VAT amount gives a warning and no more. Custody,
    // documents the form treats as without VAT and, by setting, type 20 are exempt, because a zero
    // amount is expected there.
    if (In(tip, {19, 20, 21, 26}) && l->Fields(fIESIRI1_Proctva)->AsFloat() != 0 && valoare != 0 && kind != "G" &&
        kind != "T" && tva == 0 && h->Fields(fIESIRI_Custodie)->AsInteger() == 0 &&
        !(IesiriEditForm && IesiriEditForm->DocumentFaraTVA()) && !(tip == 20 && iesiri::KcBool("AVIZFARATVANEEX")))
        Arata("Atentie ! Articol cu TVA zero !# " + den, mtWarning);
    if (kind == "R" && pu >= 0 && storno == 0)
        return refuz("Liniile corespunzatoare garantiilor trebuie inregistrate cu pret negativ");
    if (In(tip, {19, 20}) && Kc("ValidNrAuto") == 1 && kind == "=" && l->Fields(fIESIRI1_Codauto)->AsLargeInt() == 0)
        return refuz("Selecteaza numar auto");
    const IIesiriEditForm::TSetari setari = IesiriEditForm ? IesiriEditForm->SetariValidare() : IIesiriEditForm::TSetari{};
    const int64_t warnDisc = Kc("WarnDiscPart");
    const TField *faraDiscPart = l->FindField("FARADISCPART");
    if (In(tip, {19, 20}) && (warnDisc == 1 || warnDisc == 2) && stocServ &&
        !(faraDiscPart && faraDiscPart->AsInteger() != 0) && setari.DiscountPart != 0)
    {
        // ColDiscPart says in which of the two columns the partner's discount is kept. The amounts
        // are compared without sign, so -5 on the line satisfies a partner discount of 5. Setting
        // 1 warns about a difference and setting 2 refuses it.
        const double disc = l->Fields(setari.ColDiscPart == 2 ? fIESIRI1_Procdisc : fIESIRI1_Addim)->AsFloat();
        if (std::fabs(disc) != std::fabs(setari.DiscountPart))
        {
            Arata("Nu ai aplicat discontul fix la nivel de partener ##" + den, mtWarning);
            if (warnDisc == 2)
                return false;
        }
    }
    // A discount line needs only its account. The rules for an article, a quantity, a price and
    // blocking belong to the other branch, as a discount line need not have an article.
    if (LinieDiscount(kind))
    {
        if (l->Fields(fIESIRI1_Contdiscount)->AsLargeInt() == 0)
            return refuz("Nu ai introdus cont discount / majorare la CLIENT !");
    }
    else
    {
        if (obiect == 0)
            return refuz("ai linii pe document la care nu ai selectat articolul !");
        // Type 26 lines that are tied to a source through IesLink are exempt from the demand for a
        // management unit. The Locate runs for type 26 alone and moves IesLink to the row it
        // finds.
        const bool conditieAviz = !(tip == 26 && IesLink->Locate("CODIES1", Variant(static_cast<long long>(
                                                                                l->Fields(fIESIRI1_Codies1)->AsLargeInt())),
                                                                 {}));
        if (In(tip, {16, 19, 20, 21, 26}) && kind == "S" && conditieAviz && l->Fields(fIESIRI1_Gestact)->AsLargeInt() == 0)
        {
            // Here 1 refuses and 3 only warns, the reverse of settings such as WarnCentruCost
            // further down, where 3 refuses. The meaning of the number has to be read at each
            // setting.
            const int64_t g = Kc("GestServValidare");
            if ((g == 1 || g == 3) && contVenitChelt())
            {
                Arata("Nu ai introdus gestiune pentru servicii ## ( " + den + " )");
                if (g == 1)
                    return false;
            }
        }
        if (tip != 14 && tip != 15 && cant == 0)
            return refuz("ai linii pe document la care nu ai introdus cantitatea ##( " + den + " )");
        if (In(tip, {19, 20, 21}) && UMCorelate(KConst) && !Corelatia(operat, cant, pu, den))
            return false;
        if (In(tip, {19, 20, 21}))
        {
            const double coef = l->Fields(fIESIRI1_Coefdiscmaj)->AsFloat();
            // The price per base unit. With a coefficient it starts from the original price, for
            // example 1.1 * 100 / 10 = 11, and otherwise from the line's own price divided by the
            // parity. This is the figure compared with the minimum price.
            const double pretBaza = coef != 0 ? coef * l->Fields(fIESIRI1_Pretorig)->AsFloat() / par : pu / par;
            const bool conditieComanda =
                Kc("BlocajPretFact") == 1 || Pos("CC", UpperCase(l->Fields(fIESIRI1_Nrdoclink)->AsString())) == 0;
            // The minimum price is checked for documents in lei that act on stock and are not
            // cancelled. Once an approver is known, the remaining lines are not asked about again.
            // With BlocajPretAll 1 the approver is not kept, so the next line is checked anew.
            if (h->Fields(fIESIRI_Moneda)->AsInteger() == 0 && operat && viu && conditieComanda && PersAprobare == 0)
            {
                int32_t p = 0;
                CheckPretMinim("IESIRI", int32_t(obiect), pretBaza, p, false);
                if (Kc("BlocajPretAll") != 1 && p > 0)
                    PersAprobare = p;
            }
            const bool dinComanda = Pos("CC", UpperCase(l->Fields(fIESIRI1_Nrdoclink)->AsString())) > 0;
            // Goods without an order are refused to everyone with setting 1, and with 3 only to
            // partners marked for it. A line whose link contains CC, in upper or lower case,
            // counts as ordered. Returns, having a negative quantity, are not held back.
            if (operat && viu && cant > 0 && !dinComanda &&
                (setari.IesFaraCmd == 1 || (setari.IesFaraCmd == 3 && setari.PartIesCuComanda == 1)))
                return refuz("``Clientul are voie sa cumpere doar articole comandate");
            // Blocking stops sales and not returns, so a blocked article can still come back with
            // a negative quantity.
            if (cant > 0 && (citit != ArticoleLinii.end()
                                 ? citit->second.Blocat
                                 : articol("SELECT COALESCE(BLOCAT, 0) FROM <OWNER>.NARTOBJ WHERE CODOBIECT = :OBJ") == "1"))
                return refuz("Articol blocat ! ## (" + den + ")");
        }
    }
    if (In(tip, {19, 20}) && Kc("SelUtilajIes") == 1 && l->Fields(fIESIRI1_Codutilaj)->AsLargeInt() > 0 && cant != 1)
        return refuz("Cantitate invalida pt selectarea utilajului !``");
    if (tip == 19 && stocServ && cant < 0)
        FacturaNegativa = true;
    // Values 1 and 3 ask for a centre on stock, service and advance lines, 4 and 5 only on
    // services whose account begins with 6 or 7. Within each pair the first value warns and the
    // second refuses.
    const int64_t wc = Kc("WarnCentruCost");
    if (l->Fields(fIESIRI1_Codcentru)->AsLargeInt() == 0 &&
        (((wc == 1 || wc == 3) && (stocServ || kind == "V")) || ((wc == 4 || wc == 5) && kind == "S" && contVenitChelt())))
    {
        Arata("Nu ai introdus centre cost la " + den);
        if (wc == 3 || wc == 5)
            return false;
    }
    const int64_t wn = Kc("WarnNodAnaliza");
    if ((wn == 1 || wn == 3) && (stocServ || kind == "V") && l->Fields(fIESIRI1_Codanalizanod)->AsLargeInt() == 0)
    {
        Arata("Nu ai introdus nod analiza la#" + den);
        if (wn == 3)
            return false;
    }
    if (h->Fields(fIESIRI_Tipdoc)->AsInteger() == 24 && tranz == 3 && l->Fields(fIESIRI1_Codcmdint1)->AsLargeInt() == 0)
        return refuz("Introdu comanda interna#" + den);
    // The mass is quantity times parity times mass per piece, taken with its sign, so a returned
    // article lowers the load. The query is made only when a vehicle is chosen and the payload
    // check is on.
    if (kind == "=" && Kc("ValidMasaUtila") >= 2 && h->Fields(fIESIRI_Codauto)->AsLargeInt() > 0)
        MasaProduse += cant * par * StrToFloatDef(articol("SELECT COALESCE(MASA, 0) FROM <OWNER>.NARTOBJ WHERE CODOBIECT = :OBJ"), 0);
    if (In(tip, {19, 20}) && WarnPuVanzPuInreg == 1)
    {
        const double p = GetPretInregMediu(cant, l->Fields(fIESIRI1_Codies1)->AsLargeInt());
        // An average registration price of 0 means there is nothing to compare with. A gap of up
        // to 0.1 is accepted silently, and a greater one gives a warning but does not stop the
        // save.
        if (p != 0 && std::fabs(p - pu) > 0.1)
            Arata("Pretul de vanzare difera de pretul de inregistrare ##" + den, mtWarning);
    }
    // an advance account of the partner makes the service an advance
    int32_t iAvans = 0, iPart = 0;
    // A service posted to an advance account of the partner is turned into a "V" line. The
    // parameter kind was read before the change, so the tests that follow still see "S" for this
    // line; the new kind is seen by code that reads the column again.
    if (!In(tip, {14, 15, 16, 23, 24}) && kind == "S" && IoPartDoc->Active() &&
        l->Fields(fIESIRI1_Contserviciu)->AsLargeInt() != 0 &&
        EsteContAvansFactura(IoPartDoc, l->Fields(fIESIRI1_Contserviciu)->AsLargeInt(), iAvans, iPart))
    {
        l->Edit();
        l->Fields(fIESIRI1_Tiplinie)->SetAsString("V");
        l->Post();
    }
    if (Kc("DiscDoarNegativ") == 1 && (l->Fields(fIESIRI1_Procdisc)->AsFloat() > 0 || l->Fields(fIESIRI1_Addim)->AsFloat() > 0))
        return refuz("Reducerile comerciale trebuie sa fie in procente negative");
    // Remembers that the document reverses an advance. The save needs this right after the line
    // checks, where a partner with open advances can oblige the document to contain such a
    // reversal.
    if (kind == "V" && valoare < 0 && storno < 0)
        ExistaStornoAvans = true;
    return true;
}

// Checks that the quantity and price in the correlated unit describe the same sale as the line's
// own. A table without the three columns has nothing to correlate and passes. It is called for
// types 19, 20 and 21 when correlated units are in use.
bool TIesiriDB::Corelatia(bool Operat, double Cant, double PU, const String &Den)
{
    TDataSet *h = IesTable, *l = Iesiri1;
    TField *um = l->FindField("UMCORELAT"), *cc = l->FindField("CANTCORELAT"), *pc = l->FindField("PUCORELAT");
    if (!um || !cc || !pc)
        return true;
    if (!Operat)
    {
        // a document that does not act on stock keeps no correlation and no values
        l->Edit();
        cc->SetAsFloat(0);
        l->Fields(fIESIRI1_Pu)->SetAsFloat(0);
        l->Fields(fIESIRI1_Tva)->SetAsFloat(0);
        l->Post();
        // The header totals are cleared together with the line, because a document whose lines
        // have no value must not keep a total, VAT or discount.
        for (int32_t c : {fIESIRI_Valdoc, fIESIRI_Tvadoc, fIESIRI_Valmonetar, fIESIRI_Tvamonetar})
            h->Fields(c)->SetAsFloat(0);
        return true;
    }
    if (cc->AsFloat() == 0)
    {
        Arata("Introdu cantitate##(CantCorelat) #(" + Den + ")");
        return false;
    }
    if (um->AsLargeInt() == 0)
    {
        Arata("Alege unitatea de masura##(CantCorelat) ##(" + Den + ")");
        return false;
    }
    // When both units are the same, the two quantities must be equal exactly, with no tolerance.
    if (um->AsLargeInt() == l->Fields(fIESIRI1_Umsec)->AsLargeInt() && cc->AsFloat() != Cant)
    {
        Arata("Cantitati necorelate.##(" + Den + ")");
        return false;
    }
    // The two values may differ through price rounding, by less than a hundredth. 3 at 33.333
    // makes 99.999 against 1 at 100, a gap of 0.001 that passes. The difference is rounded to
    // three decimals first, so that binary noise does not decide the case.
    if (std::fabs(QlvRound(cc->AsFloat() * pc->AsFloat() - Cant * PU, 3)) >= 0.01)
    {
        Arata("Preturi necorelate.##(" + Den + ")");
        return false;
    }
    return true;
}

// Compares the markup reached on the current line with the article's minimum. The sale price and
// the average purchase price are first brought to one currency, lei or the one in MonedaSitV. True
// lets the line through, possibly after a message; false means that a required approval was not
// given.
bool TIesiriDB::CheckDepasireAdaos(double PretV)
{
    TDataSet *h = IesTable;
    auto *conn = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    const int32_t monSit = int32_t(Kc("MonedaSitV")), banca = int32_t(Kc("BancaSitV"));
    const bool inLei = Kc("MonedaAdaosMin") == 2;
    const String dataDoc = FormatDateTime("dd.mm.yyyy", h->Fields(fIESIRI_Datadoc)->AsDateTime());
    // A missing rate becomes 1, which keeps the divisions below defined and leaves the amount
    // unchanged.
    auto unu = [](double x) { return x == 0 ? 1.0 : x; };
    const double cursBanca = unu(GetCursMoneda(monSit, banca, dataDoc, conn));
    const double cursDoc = unu(h->Fields(fIESIRI_Curs)->AsFloat()), cursConv = unu(h->Fields(fIESIRI_Curstransf)->AsFloat());
    const int64_t moneda = h->Fields(fIESIRI_Moneda)->AsInteger();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(conn);
    q.SetSQLText("SELECT COALESCE(ADAOSMINIM, 0), DENUMIRE FROM <OWNER>.NARTOBJ WHERE CODOBIECT = :OBJ");
    q.ParamByName("OBJ").SetAsLargeInt(Iesiri1->Fields(fIESIRI1_Codobiect)->AsLargeInt());
    q.Open();
    // An article without a minimum is let through before the deliveries are walked and rates are
    // asked for.
    if (q.Eof() || q.Fields(0)->AsFloat() == 0)
        return true;
    // the article's minimum markup is both the limit and the value shown
    const double limita = q.Fields(0)->AsFloat();
    const String den = Iesiri1->Fields(fIESIRI1_Denobiect)->AsString();
    double vanzare = 0;
    // A document in another currency than the comparison goes through lei: a price of 10 at a
    // document rate of 5 and a bank rate of 4 becomes 10 * 5 / 4 = 12.5. If the two currencies are
    // the same, the price stays as it is and no rounding is introduced.
    if (moneda > 0)
        vanzare = inLei ? PretV * cursDoc : moneda != monSit ? PretV * cursDoc / cursBanca : PretV;
    else
        vanzare = inLei ? PretV : h->Fields(fIESIRI_Monedatransf)->AsInteger() == monSit ? PretV / cursConv
                                                                                           : PretV / cursBanca;
    // Quantity and value are summed over the line's deliveries to obtain a weighted average. 10
    // pieces at 4 and 30 at 8 give 280 over 40, so 7. The plain average of the prices would be 6
    // and would overstate the markup.
    double Q = 0, V = 0;
    const int64_t linie = Iesiri1->Fields(fIESIRI1_Codies1)->AsLargeInt();
    for (LivrTot->First(); !LivrTot->Eof(); LivrTot->Next())
    {
        if (LivrTot->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt() != linie)
            continue;
        const double cant = LivrTot->Fields(fLIVRTOT_Cant)->AsFloat();
        // With MG 3 the price is the average price kept on the total itself, in lei or in
        // currency. For the other values the stock rows below the total are read, each with its
        // own purchase price.
        if (LivrTot->Fields(fLIVRTOT_MG)->AsInteger() == 3)
        {
            Q += cant;
            V += cant * LivrTot->Fields(inLei ? fLIVRTOT_PMP : fLIVRTOT_PMPValuta)->AsFloat();
            continue;
        }
        const int64_t tot = LivrTot->Fields(fLIVRTOT_CodLivrTot)->AsLargeInt();
        for (Livr1->First(); !Livr1->Eof(); Livr1->Next())
        {
            if (Livr1->Fields(fLIVR1_CodLivrTot)->AsLargeInt() != tot)
                continue;
            const double c = Livr1->Fields(fLIVR1_Cant)->AsFloat(), p = Livr1->Fields(fLIVR1_PretAchiz)->AsFloat();
            Q += c;
            if (inLei)
                V += c * p;
            else
            {
                TField *d = Livr1->Fields(fLIVR1_DataAchiz);
                // Each purchase is converted at the rate of its own day. A row without a purchase
                // date uses the rate of the document's date.
                const String zi = d->IsNull() ? dataDoc : FormatDateTime("dd.mm.yyyy", d->AsDateTime());
                V += c * p / unu(GetCursMoneda(monSit, banca, zi, conn));
            }
        }
    }
    const double achiz = Q == 0 ? 0 : V / Q;
    double realizat = 0;
    // Setting 2 measures the margin on the sale price, the others the markup on the purchase
    // price. Buying at 100 and selling at 125 is a margin of 20% but a markup of 25%. A zero
    // divisor counts as 0%, which lies below a positive minimum.
    if (Kc("AdaosOrMarja") == 2)
        realizat = vanzare == 0 ? 0 : (1 - achiz / vanzare) * 100;
    else
        realizat = achiz == 0 ? 0 : (vanzare / achiz - 1) * 100;
    if (!(limita > realizat))
        return true;
    Arata("Depasire adaos minim valuta : " + FormatFloat("0.00", realizat) + "%  (min=" + FloatToStr(limita) +
          "%) Pierdere " + FormatFloat("0.00", limita - realizat) + "%  ## " + den + " ");
    // The message alone does not refuse. An approval is required only with setting 1 on a document
    // without the Dincasa mark, and the approver is kept in PersAprobare, which CheckIesiri1
    // writes to the header after the walk.
    if (h->Fields(fIESIRI_Dincasa)->AsInteger() == 0 && Kc("AdaosGenerator") == 1)
    {
        PersAprobare = Aprobare("ADAOS", FloatToStr(limita), FloatToStr(realizat), den);
        return PersAprobare > 0;
    }
    return true;
}

// Tests the stock rows delivered for a gift line against the condition set for the gift. The kind
// of limit decides what is compared: 1 a latest warranty date, 2 a number of days until expiry,
// and other positive values a list of serials. No limit, or an unknown gift, passes.
bool TIesiriDB::Valideaza_Conditii_Articol_Cadou()
{
    auto *conn = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    const int64_t cadou = Iesiri1->Fields(fIESIRI1_Codpromocadou)->AsLargeInt();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(conn);
    q.SetSQLText("SELECT COALESCE(TIPLIMITA, 0), TG_MAX, COALESCE(ZILE_EXP, 0) FROM <OWNER>.PROMO1CADOU WHERE "
                 "CODCADOU = :C");
    q.ParamByName("C").SetAsLargeInt(cadou);
    q.Open();
    if (q.Eof() || q.Fields(0)->AsInteger() <= 0)
        return true;
    const int64_t limita = q.Fields(0)->AsInteger();
    const bool areTG = !q.Fields(1)->IsNull();
    const TDateTime tgMax = areTG ? q.Fields(1)->AsDateTime() : TDateTime(0);
    const double zileExp = q.Fields(2)->AsFloat();
    std::vector<String> serii;
    TQlvDBSQLTable s(nullptr);
    s.SetConnection(conn);
    s.SetSQLText("SELECT SERIE FROM <OWNER>.PROMO1CADOUSER WHERE CODCADOU = :C");
    s.ParamByName("C").SetAsLargeInt(cadou);
    for (s.Open(); !s.Eof(); s.Next())
        serii.push_back(s.Fields(0)->AsString());
    const String den = Iesiri1->Fields(fIESIRI1_Denobiect)->AsString();
    const int64_t linie = Iesiri1->Fields(fIESIRI1_Codies1)->AsLargeInt();
    const TDateTime doc = IesTable->Fields(fIESIRI_Datadoc)->AsDateTime();
    for (Livr1->First(); !Livr1->Eof(); Livr1->Next())
    {
        if (Livr1->Fields(fLIVR1_CodIes1)->AsLargeInt() != linie)
            continue;
        if (limita == 1 || limita == 2)
        {
            TField *tg = Livr1->Fields(fLIVR1_TG);
            // A stock row without a date cannot break a date condition and is passed over.
            if (tg->IsNull() || tg->AsDateTime() == 0)
                continue;
            if (limita == 1 && areTG && tg->AsDateTime() > tgMax)
            {
                Arata("Conditie pe termen de garantie neindeplinita la livrare articol cadou #" + den);
                return false;
            }
            // The whole days between the document and the expiry date may not exceed the allowed
            // number. With a limit of 30, goods expiring 45 days after the document are refused
            // and those expiring after 20 are accepted.
            if (limita == 2 && zileExp < std::trunc(double(tg->AsDateTime()) - double(doc)))
            {
                Arata("Conditie pe zile de expirare neindeplinita la articol cadou #" + den);
                return false;
            }
        }
        else
        {
            const String serie = Livr1->Fields(fLIVR1_Serie)->AsString();
            // The serial must be one of those listed for the gift. A row without a serial is
            // accepted, so the condition binds only goods that are tracked by serial.
            if (!serie.isEmpty() && std::find(serii.begin(), serii.end(), serie) == serii.end())
            {
                Arata("Conditie pe serie neindeplinita la livrare articol cadou#" + den);
                return false;
            }
        }
    }
    return true;
}

// Tells how much of a promotion's optimum quantity is left once this line is counted; CheckIesiri1
// takes a negative result as exceeded. The line's own stored quantity is left out of the sum and
// its present one subtracted instead, so saving a changed line again does not count it twice.
double TIesiriDB::RestCantOptim(int64_t CodIes1, int64_t CodCadou, int64_t CodPromo1, double Cant)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
    // A gift code takes precedence over a promotion code. Both queries return the optimum first
    // and the quantity used by other lines second, so the result is read in the same way
    // afterwards.
    if (CodCadou < 1)
    {
        q.SetSQLText("SELECT P1.CANTOPTIM, (SELECT SUM(I1.CANT) FROM <OWNER>.IESIRI1 I1 WHERE I1.CODPROMO1 = "
                     "P1.CODPROMO1 AND I1.CODIES1 <> :LINIE) FROM <OWNER>.PROMO1 P1 WHERE P1.CODPROMO1 = :PROMO AND "
                     "P1.MODAPLIC = 0 AND P1.TIPLIMITA = 0 AND COALESCE(P1.CANTOPTIM,0) > 0");
        q.ParamByName("PROMO").SetAsLargeInt(CodPromo1);
    }
    else
    {
        q.SetSQLText("SELECT P1.CANTOPTIM, (SELECT SUM(I1.CANT) FROM <OWNER>.IESIRI1 I1 WHERE I1.CODPROMOCADOU = "
                     "PC1.CODCADOU AND I1.CODIES1 <> :LINIE) / PC1.CANT FROM <OWNER>.PROMO1CADOU PC1, <OWNER>.PROMO1 P1 "
                     "WHERE P1.CODPROMO1 = PC1.CODPROMO1 AND PC1.CODCADOU = :CADOU AND COALESCE(PC1.CANT,0) <> 0 AND "
                     "P1.MODAPLIC = 0 AND P1.TIPLIMITA = 0 AND COALESCE(P1.CANTOPTIM,0) > 0");
        q.ParamByName("CADOU").SetAsLargeInt(CodCadou);
    }
    q.ParamByName("LINIE").SetAsLargeInt(CodIes1);
    q.Open();
    // The queries accept only promotions that are of the plain kind and have a positive optimum.
    // If none is found there is no limit to measure against, and the line's own quantity is
    // returned.
    if (q.RecordCount() == 1 && q.Fields(0)->AsFloat() > 0)
        return q.Fields(0)->AsFloat() - q.Fields(1)->AsFloat() - Cant;
    return Cant;
}

// Checks that each delivery has a book, a number and a date. A delivery dated before the document
// is only pointed out. The times are cut off on both sides, so a delivery on the same day but at
// an earlier hour gives no warning.
bool TIesiriDB::CheckLIVR()
{
    if (Livr->State() == dsEdit || Livr->State() == dsInsert)
        Livr->Post();
    const TDateTime doc = DateOf(IesTable->Fields(fIESIRI_Datadoc)->AsDateTime());
    for (Livr->First(); !Livr->Eof(); Livr->Next())
    {
        if (Livr->Fields(fLIVR_CarnetLivr)->AsLargeInt() == 0)
        {
            Arata("Selecteaza carnet livrari !!");
            return false;
        }
        if (Livr->Fields(fLIVR_NrLivr)->AsLargeInt() == 0)
        {
            Arata("Selecteaza numar  livrare !");
            return false;
        }
        TField *data = Livr->Fields(fLIVR_DataLivr);
        if (data->IsNull() || data->AsDateTime() == 0)
        {
            Arata("Nu ai introdus data livrarii !");
            return false;
        }
        if (DateOf(data->AsDateTime()) < doc)
            Arata("Data livrarii este inaintea datei documentului.#", mtWarning);
    }
    return true;
}

// Checks the deliveries in two parts. The stock rows are cleaned and tested for every document,
// while the totals are judged only for one that acts on stock. The second part also refills the
// purchase value, the average-price lists, the fixed-asset kinds by line and the flags for
// companion documents, which later steps of the save read.
bool TIesiriDB::CheckLivrTot()
{
    TDataSet *h = IesTable;
    const int32_t tip = TipDocument();
    auto *conn = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    std::map<int64_t, bool> feluriCont; // an account's fixed-asset kind, by account
    EmptyValorice();
    // rows of stock positions made in this session and removed since go silently
    Livr1->SetFiltered(false);
    // The filter was taken off above so that the walk reaches the rows outside the current view
    // too. The loop has no step of its own: after a Delete the dataset already stands on the
    // following row, and a further Next would jump over it.
    for (Livr1->First(); !Livr1->Eof();)
    {
        // A negative code marks a position that was created in this session and is not stored yet.
        // If it is gone from NIRSTOC, the delivery row points at nothing and is removed.
        const int64_t poz = Livr1->Fields(fLIVR1_CodNirStoc)->AsLargeInt();
        if (poz < 0 && !NIRSTOC->Locate("CODNIRSTOC", Variant(static_cast<long long>(poz)), {}))
            Livr1->Delete();
        else
            Livr1->Next();
    }
    // a cash-register sale delivering another serial than the receipt sold is confirmed
    if (tip == 16 && Kc("MonetModifSerieArt") == 2)
        for (Livr1->First(); !Livr1->Eof(); Livr1->Next())
        {
            // Rows without a serial position, or whose line cannot be found, are skipped. The
            // Locate also puts Iesiri1 on the line, from which the serial and later the article's
            // name in the question are read.
            if (Livr1->Fields(fLIVR1_CodNirSer)->AsLargeInt() == 0 ||
                !Iesiri1->Locate("CODIES1", Variant(static_cast<long long>(Livr1->Fields(fLIVR1_CodIes1)->AsLargeInt())),
                                 {}))
                continue;
            const int64_t serieLinie = CampNumeric(Iesiri1, "CODSERIE"),
                          serieRand = Livr1->Fields(fLIVR1_CodSerie)->AsLargeInt();
            if (serieLinie != 0 && serieLinie != serieRand && !ContinuaSalvareSerie(serieLinie, serieRand))
                return false;
        }
    // returns on a delivery note come from the supplier of the custody they return
    if (tip == 20)
        for (Livr1->First(); !Livr1->Eof(); Livr1->Next())
        {
            TQlvDBMemTable io(nullptr);
            // The accounting type of the row is read to learn its stock account. If it is missing
            // or has no such column, the row cannot be recognised as custody and is not judged.
            if (!GetRecordIoArt(Livr1->Fields(fLIVR1_CodIOArt)->AsLargeInt(), io, 0, 0, conn) || !io.FindField("CONTSTOC"))
                continue;
            if (EsteCustodie(io.FieldByName("CONTSTOC")->AsLargeInt()) &&
                Livr1->Fields(fLIVR1_Furn)->AsLargeInt() != h->Fields(fIESIRI_Partener)->AsLargeInt())
            {
                Mesaj("La retururi pe avize trebuie sa selectezi pozitii provenite de la furnizorul de pe aviz", mtError,
                      {mbOK}, mbOK);
                return false;
            }
        }
    const int64_t validExp = Kc("ValidDataExp");
    if ((tip == 19 || tip == 20) && (validExp == 1 || validExp == 3))
        for (Livr1->First(); !Livr1->Eof(); Livr1->Next())
        {
            TField *tg = Livr1->Fields(fLIVR1_TG);
            // Only goods already expired on the document's date go further, and goods expiring
            // exactly then still pass. Setting 1 warns about each such row, and 3 refuses at the
            // first.
            if (tg->IsNull() || tg->AsDateTime() == 0 || tg->AsDateTime() >= h->Fields(fIESIRI_Datadoc)->AsDateTime())
                continue;
            TQlvDBSQLTable q(nullptr);
            q.SetConnection(conn);
            q.SetSQLText("SELECT DENUMIRE FROM <OWNER>.NARTOBJ WHERE CODOBIECT = :OBJ");
            q.ParamByName("OBJ").SetAsLargeInt(Livr1->Fields(fLIVR1_CodObiect)->AsLargeInt());
            q.Open();
            Arata("``Termen de expirare depasit la articolul \r\r" + (q.Eof() ? String() : q.Fields(0)->AsString()),
                  mtWarning);
            if (validExp == 3)
                return false;
        }
    // A document that does not act on stock ends here. Its totals are not judged, and the results
    // prepared below keep what they held before.
    if (h->Fields(fIESIRI_Operat)->AsInteger() != 1)
        return true;
    if (LivrTot->State() == dsEdit || LivrTot->State() == dsInsert)
        LivrTot->Post();
    ValoareAchizitie = 0;
    MifixPeLinie.clear();
    const int64_t testPU = Kc("TestPUValIes");
    std::vector<int64_t> gestiuni;
    int64_t gestAgent = 0;
    // If the agent has a management unit of his own, deliveries are bound to it. 0 stands for no
    // agent, an agent who was not found or one without a unit, and lifts the restriction.
    if ((tip == 19 || tip == 20) && h->Fields(fIESIRI_Agent)->AsLargeInt() != 0)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText("SELECT CODGEST FROM <OWNER>.NPERS WHERE CODPERS = " +
                     IntToStr(h->Fields(fIESIRI_Agent)->AsLargeInt()));
        q.Open();
        gestAgent = q.Eof() ? 0 : q.Fields(0)->AsLargeInt();
    }
    const bool custodieAviz = tip == 20 && h->Fields(fIESIRI_Custodie)->AsInteger() == 1;
    const int32_t anLucru = h->Fields(fIESIRI_An)->AsInteger(), lunaLucru = h->Fields(fIESIRI_Luna)->AsInteger();
    // the location's default management unit, unless deliveries from others are allowed
    const int64_t gestSediu = Kc("GestLivrGestSediu") == 2 ? 0 : CampNumeric(h, "GESTLIVRARESEDIU");
    // The loop advances only at its last statement. A continue added in the body without its own
    // Next would stay on the same total for ever.
    for (LivrTot->First(); !LivrTot->Eof();)
    {
        const String den = LivrTot->Fields(fLIVRTOT_DenObiect)->AsString();
        const int64_t linie = LivrTot->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt();
        // Besides proving that the total belongs to a line, this places Iesiri1 on that line. The
        // comparison of the articles and the custody reversal further down read the line from
        // there.
        if (!Iesiri1->Locate("CODIES1", Variant(static_cast<long long>(linie)), {}))
        {
            Arata("``Exista pe livrari linii care nu au corespondent pe document !!!");
            return false;
        }
        // The wrong delivery is removed together with its stock rows, and the save is refused all
        // the same. The user has to choose the delivery again, and no stock rows remain without
        // their total.
        if (Iesiri1->Fields(fIESIRI1_Codobiect)->AsLargeInt() != LivrTot->Fields(fLIVRTOT_CodObiect)->AsLargeInt())
        {
            Arata("``Atentie, articolul descarcat din stoc difera de cel de pe document !\r\r" + den +
                  "\r\rVoi sterge linia de livrare ");
            const int64_t tot = LivrTot->Fields(fLIVRTOT_CodLivrTot)->AsLargeInt();
            for (Livr1->First(); !Livr1->Eof();)
                if (Livr1->Fields(fLIVR1_CodLivrTot)->AsLargeInt() == tot)
                    Livr1->Delete();
                else
                    Livr1->Next();
            LivrTot->Delete();
            return false;
        }
        if (LivrTot->Fields(fLIVRTOT_Gest)->AsLargeInt() == 0)
        {
            Arata("Selecteaza Gestiune pe livrari !");
            return false;
        }
        if (LivrTot->Fields(fLIVRTOT_CodIoArt)->AsLargeInt() == 0)
        {
            Arata("Selecteaza Tip Contabil pe livrari !");
            return false;
        }
        if (LivrTot->Fields(fLIVRTOT_StocRezolvat)->AsInteger() == 0)
        {
            Arata("Sunt linii nerezolvate pe livrari !");
            return false;
        }
        // value-tracked articles discharged from the books need both prices, except those sold through the cash
        // register's own accounting type
        if (LivrTot->Fields(fLIVRTOT_MG)->AsInteger() == 5 &&
            !(tip == 16 && LivrTot->Fields(fLIVRTOT_CodIoArt)->AsLargeInt() == Kc("ContIncasareFactura")))
        {
            TQlvDBMemTable io(nullptr);
            if (GetRecordIoArt(LivrTot->Fields(fLIVRTOT_CodIoArt)->AsLargeInt(), io, anLucru, lunaLucru, conn) &&
                io.FindField("DESCARCAREG") && io.FieldByName("DESCARCAREG")->AsInteger() == 1)
            {
                if (LivrTot->Fields(fLIVRTOT_PretInreg)->AsFloat() == 0)
                {
                    Arata("Articole valorice cu descarcare : Pretul de inregistrare nu poate fi zero !");
                    return false;
                }
                if (LivrTot->Fields(fLIVRTOT_PretAchiz)->AsFloat() == 0)
                {
                    Arata("Articole valorice cu descarcare : Pretul de achizitie    nu poate fi zero !");
                    return false;
                }
            }
        }
        // value-tracked articles with VAT in the registered price: the registered price without VAT is compared
        // with the purchase price, both to 3 decimals
        if (LivrTot->Fields(fLIVRTOT_MG)->AsInteger() == 5 && LivrTot->Fields(fLIVRTOT_AreTVANeex)->AsInteger() == 1 &&
            (testPU == 1 || testPU == 3))
        {
            // VAT is taken out of the registered price before the comparison: 119 at 19% becomes
            // 119 / 1.19 = 100, which just equals a purchase price of 100 and passes. Sizes are
            // compared, so signs do not matter. Setting 1 refuses and 3 only warns.
            const double inreg = QlvRound(LivrTot->Fields(fLIVRTOT_PretInreg)->AsFloat() /
                                              (LivrTot->Fields(fLIVRTOT_ProcTVA)->AsFloat() / 100 + 1),
                                          3);
            if (std::fabs(inreg) < std::fabs(QlvRound(LivrTot->Fields(fLIVRTOT_PretAchiz)->AsFloat(), 3)))
            {
                Arata("Articol valoric : pretul de inregistrare nu poate fi mai mic decat cel de achizitie ##  ( " +
                      den + " )");
                if (testPU == 1)
                    return false;
            }
        }
        {
            // The call works with plain pointers. They are taken out of their owners for its
            // duration and put back afterwards, so whatever the two variables hold after the call
            // is owned by the object again.
            TStringList *pmp = PMPObj.release(), *pmpIni = PMPObjInitial.release();
            AddLIVRTOT_PMP(pmp, pmpIni, LivrTot);
            PMPObj.reset(pmp);
            PMPObjInitial.reset(pmpIni);
        }
        if (gestSediu != 0 && LivrTot->Fields(fLIVRTOT_Gest)->AsLargeInt() != gestSediu)
        {
            Arata("Gestiunea de livrare difera de gestiunea implicita a sediului.");
            return false;
        }
        if (gestAgent != 0 && LivrTot->Fields(fLIVRTOT_Gest)->AsLargeInt() != gestAgent)
        {
            Arata("Nu este permisa livrarea dintr-o alta gestiune decat cea asignata agentului ##" + den);
            return false;
        }
        // an intermediate accounting type other than the total's makes a companion document after the save
        int64_t referinta = LivrTot->Fields(fLIVRTOT_ContIntermed)->AsLargeInt();
        // The total's own intermediate type goes before the one in the header. If neither is set
        // there is no intermediate step.
        if (referinta == 0)
            referinta = h->Fields(fIESIRI_Codioartintermed)->AsLargeInt();
        const bool intermed = referinta != 0 && referinta != LivrTot->Fields(fLIVRTOT_CodIoArt)->AsLargeInt();
        // Goods that have not arrived and totals with MG 5 do not raise this flag, whereas
        // ExistaIntermedProd below is raised for them as well. Both are only candidates; step 40
        // drops them when the settings do not provide for the document.
        if (LivrTot->Fields(fLIVRTOT_MG)->AsInteger() != 5 && !MarfaNesosita(linie) && intermed)
            ExistaIntermed = true;
        if (LivrTot->Fields(fLIVRTOT_MG)->AsInteger() != 5)
        {
            // A total that has a second or a special unit must have its quantity in that unit on
            // the stock rows. The two units are switched off by separate settings, and totals with
            // MG 5 are not asked.
            if (!iesiri::KcBool("SkipValidareUM1") && LivrTot->Fields(fLIVRTOT_UM1)->AsLargeInt() != 0 &&
                !CheckLivrUMAlt(true))
                return false;
            if (!iesiri::KcBool("SkipValidareUM2") && LivrTot->Fields(fLIVRTOT_UM2)->AsLargeInt() != 0 &&
                !CheckLivrUMAlt(false))
                return false;
        }
        if (intermed)
            ExistaIntermedProd = true;
        // When goods in custody are reversed, the accounting type must be the one used on the
        // reversed line. That line is looked up through its stored code, and if it has no custody
        // type the check is left out.
        if (custodieAviz && Iesiri1->Fields(fIESIRI1_Codies1storno)->AsLargeInt() != 0)
        {
            TQlvDBSQLTable q(nullptr);
            q.SetConnection(conn);
            q.SetSQLText("SELECT CODIOARTCUST, DEN_IOART FROM <OWNER>.IESIRI1 I1, <OWNER>.IOART IO WHERE CODIES1 = " +
                         IntToStr(Iesiri1->Fields(fIESIRI1_Codies1storno)->AsLargeInt()) +
                         " AND IO.CODIOART = I1.CODIOARTCUST");
            q.Open();
            if (!q.Eof() && q.Fields(0)->AsLargeInt() != LivrTot->Fields(fLIVRTOT_CodIoArt)->AsLargeInt())
            {
                Arata("La stornari articole in custodie nu poti schimba tipul contabil  #Vezi " + den +
                      " # Tip contabil corect : " + q.Fields(1)->AsString());
                return false;
            }
        }
        const int64_t gest = LivrTot->Fields(fLIVRTOT_Gest)->AsLargeInt();
        // The list holds the different management units met so far, so a second entry means that
        // the goods leave from more than one.
        if (Kc("LivrJustOneGest") == 1 && std::find(gestiuni.begin(), gestiuni.end(), gest) == gestiuni.end())
        {
            gestiuni.push_back(gest);
            if (gestiuni.size() > 1)
            {
                Arata("Nu sunt permise livrari din mai multe gestiuni");
                return false;
            }
        }
        ValoareAchizitie += LivrTot->Fields(fLIVRTOT_PretAchiz)->AsFloat() * LivrTot->Fields(fLIVRTOT_Cant)->AsFloat();
        // the deliveries share few accounts: each account's kind asked once per save
        const int64_t cont = LivrTot->Fields(fLIVRTOT_Cont)->AsLargeInt();
        auto felCont = feluriCont.find(cont);
        if (felCont == feluriCont.end())
            felCont = feluriCont.emplace(cont, EsteMifix(cont)).first;
        const bool mifix = felCont->second;
        if (tip == 20)
        {
            // the fixed-asset kinds of the line's deliveries, for the delivery note's line flag
            std::vector<String> &feluri = MifixPeLinie[linie];
            const String fel = mifix ? "1" : "0";
            // Keeps the distinct kinds for each line, "1" for a fixed asset and "0" for stock. Two
            // kinds on one line refuse the save, because the flag is kept per line and cannot
            // describe both.
            if (std::find(feluri.begin(), feluri.end(), fel) == feluri.end())
                feluri.push_back(fel);
            if (feluri.size() > 1)
            {
                Arata("Un articol receptionat atat ca mijloc fix cat si ca articol de stoc ## trebuie evidentiat pe aviz "
                      "pe pozitii separate ## ( " + den + " )");
                return false;
            }
        }
        else if ((tip == 14 || tip == 19) && mifix)
            CheckMifixRezolvat(LivrTot->Fields(fLIVRTOT_CodLivrTot)->AsLargeInt(), anLucru, lunaLucru, den);
        LivrTot->Next();
    }
    return true;
}

bool TIesiriDB::ContinuaSalvareSerie(int64_t SerieLinie, int64_t SerieRand)
{
    // Asks whether a serial other than the one sold may be delivered. The codes are translated to
    // readable serials, an unknown one being shown empty. The article's name comes from the
    // current row of Iesiri1, so the caller has to place it first. Only Yes continues.
    auto *conn = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    auto serie = [conn](int64_t Cod)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText("SELECT SERIE FROM <OWNER>.NSERII WHERE CODSERIE = :COD");
        q.ParamByName("COD").SetAsLargeInt(Cod);
        q.Open();
        return q.Eof() ? String() : q.Fields(0)->AsString();
    };
    return Mesaj("``Articolul " + Iesiri1->Fields(fIESIRI1_Denobiect)->AsString() +
                     "\r\r a fost descarcat pe bon de la seria " + serie(SerieLinie) +
                     " iar monetarul il descarca de la seria " + serie(SerieRand) + "\r\rContinui salvarea ?",
                 mtConfirmation, {mbYes, mbNo}, mbYes) == mrYes;
}

// Looks over the stock rows of the current total for a missing quantity in the special unit or the
// second unit. False means that the user chose not to continue. It reads the row on which LivrTot
// stands and moves Livr1.
bool TIesiriDB::CheckLivrUMAlt(bool UM1)
{
    const int64_t tot = LivrTot->Fields(fLIVRTOT_CodLivrTot)->AsLargeInt();
    const int32_t camp = UM1 ? fLIVR1_CantUM1 : fLIVR1_CantUM2;
    // the second unit's quantity a weighing ticket imposed on the total
    const double impusa = UM1 ? 0 : LivrTot->Fields(fLIVRTOT_CantUM2)->AsFloat();
    double suma = 0;
    for (Livr1->First(); !Livr1->Eof(); Livr1->Next())
    {
        if (Livr1->Fields(fLIVR1_CodLivrTot)->AsLargeInt() != tot)
            continue;
        suma += Livr1->Fields(camp)->AsFloat();
        // A row is of interest when it has a real quantity but none in the other unit; anything up
        // to 0.00001 counts as zero. If a quantity was imposed on the total, the rows are not
        // questioned singly and the sum is compared at the end.
        if (Livr1->Fields(camp)->AsFloat() != 0 || std::fabs(Livr1->Fields(fLIVR1_Cant)->AsFloat()) <= 0.00001 ||
            (!UM1 && impusa != 0))
            continue;
        if (UM1)
        {
            // Three answers are possible: Cancel refuses the save, Yes calculates the quantity for
            // this row, and No leaves it at zero and goes on. For the second unit there is no
            // calculation, only the choice to go on or stop.
            const int r = Mesaj("``Nu ai introdus cantitatea la unitatea de masura specifica.##Calculez automat?",
                                mtError, {mbYes, mbNo, mbCancel}, mbNo);
            if (r == mrCancel)
                return false;
            if (r == mrYes)
                CalcPreluatUM1();
        }
        else if (Mesaj("Nu ai introdus cantitatea la  a doua unitate de masura alternativa !## Continui?", mtError,
                       {mbYes, mbNo}, mbNo) != mrYes)
            return false;
    }
    if (!UM1 && impusa != 0 && std::fabs(suma - impusa) > 0.00001 &&
        Mesaj("Cantitatea totala in UM alternativa difera de cea preluata din BCAR  a douaContinui?", mtError,
              {mbYes, mbNo}, mbNo) != mrYes)
        return false;
    return true;
}

// Calculates the special-unit quantity for the current row of Livr1. LivrTot must stand on the
// row's total, since the unit and the kind of relation come from there. Relations outside 1 to 12
// are not calculated and leave the row unchanged.
void TIesiriDB::CalcPreluatUM1()
{
    // the relation kind and the first unit are the total's, the dimensions and the quantity the row's
    const int rel = LivrTot->Fields(fLIVRTOT_RelatieUM1)->AsInteger();
    if (rel < 1 || rel > 12)
        return;
    TRelatieUMSpecObj um(Livr1, "Cant", "CantUM1");
    // The values are supplied through a callback that refers to the local object itself. That is
    // sound because the object lives until after the calculation called below. The quantity is
    // passed in base units, so 3 at parity 12 enters as 36.
    um.FOnInitValues = [this, rel, &um](TObject *)
    {
        um.D1 = Livr1->Fields(fLIVR1_D1)->AsFloat();
        um.D2 = Livr1->Fields(fLIVR1_D2)->AsFloat();
        um.D3 = Livr1->Fields(fLIVR1_D3)->AsFloat();
        um.Par = Livr1->Fields(fLIVR1_Paritate)->AsFloat();
        um.Rel = rel;
        um.Cant = Livr1->Fields(fLIVR1_Cant)->AsFloat() * um.Par;
        um.Cant1 = 0;
    };
    um.CalcPreluatUM1(Livr1->Fields(fLIVR1_UmSec)->AsLargeInt(), LivrTot->Fields(fLIVRTOT_UM1)->AsLargeInt());
    // A row still open for editing after the calculation is posted, so that the caller can move on
    // from it.
    if (Livr1->State() == dsEdit || Livr1->State() == dsInsert)
        Livr1->Post();
}

// Warns when a stock position of this delivery has a fixed-asset detail begun in the working month
// that still looks unresolved. It returns nothing, so the save goes on. After the first message it
// stops, which keeps it to one warning per delivery total.
void TIesiriDB::CheckMifixRezolvat(int64_t CodLivrTot, int32_t An, int32_t Luna, const String &Den)
{
    auto *conn = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    for (Livr1->First(); !Livr1->Eof(); Livr1->Next())
    {
        if (Livr1->Fields(fLIVR1_CodLivrTot)->AsLargeInt() != CodLivrTot)
            continue;
        // a fixed-asset detail of the stock position started in the working month
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText("SELECT CODMIFIX1, CANT, STARE FROM <OWNER>.MIFIX1 WHERE CODNIRSTOC = :POZ AND ANSTART = :AN AND "
                     "LUNASTART = :LUNA ORDER BY CODMIFIX1");
        q.ParamByName("POZ").SetAsLargeInt(Livr1->Fields(fLIVR1_CodNirStoc)->AsLargeInt());
        q.ParamByName("AN").SetAsInteger(An);
        q.ParamByName("LUNA").SetAsInteger(Luna);
        q.Open();
        // Only the first detail by code is considered, and a position without one is passed over.
        // States 1 and 2 with a positive quantity are those that need attention.
        if (q.Eof() || q.Fields(0)->AsLargeInt() <= 0)
            continue;
        const int64_t stare = q.Fields(2)->AsInteger();
        if ((stare == 1 || stare == 2) && q.Fields(1)->AsFloat() > 0)
        {
            Arata("Verifica rezolvare mijloc fix pentru ## " + Den);
            return;
        }
    }
}

// Runs the steps in a fixed order, because later ones use what earlier ones found or corrected.
// There are two ways to refuse. Clearing CanPost lets the rest run with the guarded steps skipped,
// and abandoning leaves at once through an exception. In both cases the message has been shown
// before.
void TIesiriDB::IesTableValidatePost(TObject *, bool &CanPost)
{
    TDataSet *h = IesTable;
    const int32_t tip = TipDocument();
    auto *conn = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    // The soft refusal. The remaining warnings are still shown, and steps that begin with a test
    // of CanPost are passed over.
    auto refuza = [&CanPost] { CanPost = false; };
    // The hard refusal, also usable from inside the local helpers, since the exception passes
    // through them. The handler at the end turns it into a silent Abort.
    auto abandon = [] { throw TAbandon{}; };
    try
    {
        ValidareSerieUnica = Kc("SerieUnicaArt") == 1;
        conn->ExecuteDirect("DELETE FROM TMP_JURNAL_MAN");
        // The lists of average prices are emptied here because CheckLivrTot adds to them again.
        // Without this a second attempt at the same save would pile its entries on those of the
        // first.
        if (PMPObj)
            PMPObj->Clear();
        // These flags are only raised by the checks that follow, so they have to be lowered at the
        // start of the save.
        ExistaCustodii = ExistaIntermed = ExistaIntermedProd = false;
        if (Livr1->State() == dsEdit || Livr1->State() == dsInsert)
            Livr1->Post();
        Urma("-----Start ValidatePOST:.");
        const bool nou = IesTable->NetState() == dsNetInsert;
        // A new document that is already cancelled has nothing to check and is accepted at once,
        // with none of the steps run.
        if (nou && h->Fields(fIESIRI_Anulat)->AsInteger() == 1)
        {
            CanPost = true;
            return;
        }
        const bool operat = h->Fields(fIESIRI_Operat)->AsInteger() == 1;
        const bool viu = h->Fields(fIESIRI_Anulat)->AsInteger() == 0;
        // 1
        if (tip == 20 && h->Fields(fIESIRI_Custodie)->AsInteger() == 1 && viu && operat && IesiriEditForm)
            IesiriEditForm->ExpandNrLiniiDoc();
        // 2
        if (!CheckMaster())
            abandon();
        Urma(" CheckMaster; ");
        // Must come before the steps on advances and e-transport: it sets ExistaStornoAvans and
        // gathers the mass, value and signs that they judge.
        if (!CheckIesiri1())
            abandon();
        Urma(" CheckIesiri1;");
        // 3
        if (tip == 19 && viu && operat && Kc("ExistaAvansClient") == 3 && !ExistaStornoAvans &&
            ExistaAvansClient(int32_t(h->Fields(fIESIRI_Partener)->AsLargeInt())))
        {
            // The missing reversal is not final. An approver may accept the document through
            // TestAcces, and without that the save is abandoned.
            Arata("Documentul trebuie sa contina macar o stornare de avans");
            if (!TestAcces())
                abandon();
        }
        // 4 e-Transport
        h->Fields(fIESIRI_Is_etransp)->SetAsInteger(0);
        // an unset limit switches its test off
        const double masaK = KcF("ETranspMasaTotala"), valK = KcF("ETranspValTotala");
        if ((masaK > 0 && ETMasaRisc >= masaK) || (valK > 0 && ETValRisc >= valK))
        {
            h->Fields(fIESIRI_Is_etransp)->SetAsInteger(1);
            const String tone = KConst ? KConst->GetConstObj("ETranspToneMasina", true)->AsString() : String();
            // The question is put only while no transport type has been chosen, and No abandons.
            // The reminder about the missing code is separate and appears with a type chosen too,
            // but stops nothing.
            if (h->Fields(fIESIRI_Tipet)->AsInteger() == 0 &&
                !Intreaba("Acest document necesita inregistrare eTransport!#Daca mijlocul de transport e de minim " +
                          tone + " tone, ar trebui ales Tip UIT!##Continui salvarea?"))
                abandon();
            if (h->Fields(fIESIRI_Uit)->AsString().isEmpty())
                Arata("Daca mijlocul de transport e de minim " + tone + " tone, genereaza cod UIT!", mtWarning);
        }
        // 5
        if (h->Fields(fIESIRI_Tipet)->AsInteger() != 0 && !ETFaraPozitive && !ETFaraNegative)
        {
            Arata("Un document cu E-Trasport nu poate contine atat cantitati pozitive cat si negative.##Trebuie "
                  "intocmite documente separate pentru retururi.");
            abandon();
        }
        // 6
        if (In(tip, {19, 20, 26}))
        {
            if (h->Fields(fIESIRI_Tiptva)->AsInteger() == 10 && h->Fields(fIESIRI_Tiptranzactie)->AsInteger() == 2 &&
                h->Fields(fIESIRI_Codtvaoss)->AsInteger() == 0)
            {
                Arata("Selecteaza TVA OSS.");
                abandon();
            }
            // Setting 1 warns about a date outside the current month, and 3 abandons after the
            // message. Other values switch the comparison with the system date off.
            const int64_t warn = Kc("WarnIesLuna");
            if ((warn == 1 || warn == 3) && LunaDin(h->Fields(fIESIRI_Datadoc)->AsDateTime()) != LunaDin(Now()))
            {
                Arata("Data document in afara lunii curente !", warn == 1 ? mtWarning : mtError);
                if (warn == 3)
                    abandon();
            }
        }
        // 7, 8: deliveries, zero prices, markup and received stock
        if (!CheckLIVR())
            abandon();
        Urma(" CheckLivr;   ");
        if (!CheckLivrTot())
            abandon();
        Urma(" CheckLivrTot;");
        // 8
        const int64_t pretZero = Kc("PretZeroIes");
        // The order inside the condition keeps the walk over the prices for last, so it runs only
        // when the setting and the document type call for it.
        if ((pretZero == 1 || pretZero == 3) && In(tip, {19, 20, 21, 26}) && !CheckPreturiZero())
            abandon();
        if (!CheckAdaosMinDoc())
            abandon();
        CheckNir();
        CheckNirStoc();
        Urma(" CheckNirStoc;");
        // 9
        if (tip == 14)
            CheckCoerentaIesValLink();
        // 10
        double disc3 = 0, disc2 = 0;
        // Adds up the discounts of kinds 3 and 2 apart and stores both in the header. The sums
        // replace the earlier values, so a header whose rows have been removed goes back to 0.
        // Rows of another kind are not counted.
        for (IesDisc->First(); !IesDisc->Eof(); IesDisc->Next())
        {
            const int64_t fel = IesDisc->Fields(3)->AsInteger();
            const double v = IesDisc->FindField("VALOARE") ? IesDisc->FieldByName("VALOARE")->AsFloat() : 0;
            if (fel == 3)
                disc3 += v;
            else if (fel == 2)
                disc2 += v;
        }
        h->Fields(fIESIRI_Valdisc3)->SetAsFloat(disc3);
        h->Fields(fIESIRI_Valdisc2)->SetAsFloat(disc2);
        if (Iesiri1->State() == dsEdit || Iesiri1->State() == dsInsert)
            Iesiri1->Post();
        // 11
        const int64_t maxLinii = Kc("LiniiFactura");
        if (In(tip, {19, 20, 26}) && viu && operat && maxLinii > 0 && maxLinii < Iesiri1->RecordCount() &&
            !Intreaba("Ai depasit numarul maxim de linii admise pe document (" + IntToStr(maxLinii) +
                      " linii). ##Salvezi totusi factura ?"))
            abandon();
        // 12
        const int64_t incoterms = Kc("WarnIncoTerms");
        if (In(tip, {19, 20, 26}) && (incoterms == 1 || incoterms == 3) && !CheckIncoTerms())
            abandon();
        // 13
        if ((tip == 19 || tip == 20) && !SuntPreturiPromo && Kc("AtentiePretPromo") == 2)
            Arata("Nu ai lansat analiza de preturi promotionale", mtWarning);
        // 14
        if (!CheckIesLink())
            abandon();
        Urma(" CheckIesLink");
        // 15
        if (tip == 16)
        {
            // The collections are compared with the document's value only when there are some. The
            // payment methods are checked in either case.
            if (!ObligPIF->IsEmpty() && !CheckDepasirIncasari_ValDoc())
                abandon();
            if (!ModuriPlataValide())
                abandon();
        }
        // 16
        if (tip == 24 && Kc("BonConsumCuTip") == 1 && h->Fields(fIESIRI_Codies)->AsLargeInt() < 1 &&
            h->Fields(fIESIRI_Tiptranzactie)->AsInteger() == 0)
        {
            Arata("Selecteaza tipul tranzactiei !");
            abandon();
        }
        // 17
        if (Kc("ValidNRI") == 1 && h->Fields(fIESIRI_Nri)->AsString().isEmpty())
        {
            Arata("Introdu nr.inregistrare``");
            abandon();
        }
        // 18, 19
        auto cereDelegat = [&]
        {
            if (h->Fields(fIESIRI_Delegat)->AsLargeInt() == 0)
            {
                Arata("Introdu delegatul");
                abandon();
            }
        };
        if (((tip == 19 || tip == 21) && Kc("CereDelegat") == 1) || (tip == 20 && Kc("CereDelegatAE") == 1))
            cereDelegat();
        if (In(tip, {19, 20, 21}) && nou)
        {
            // Applies to new documents. With 1 the agent is asked for when missing and must be
            // there afterwards. With 3 the choice is offered even if there is an agent, and the
            // save goes on only if the agent is then different from the one before.
            const int64_t cereAgent = Kc("CereAgent");
            const int64_t inainte = h->Fields(fIESIRI_Agent)->AsLargeInt();
            if (cereAgent == 1 && inainte == 0)
            {
                if (IesiriEditForm)
                    IesiriEditForm->AlegeAgent();
                if (h->Fields(fIESIRI_Agent)->AsLargeInt() == 0)
                {
                    Arata("Introdu agentul");
                    abandon();
                }
            }
            else if (cereAgent == 3)
            {
                if (IesiriEditForm)
                    IesiriEditForm->AlegeAgent();
                if (h->Fields(fIESIRI_Agent)->AsLargeInt() == inainte)
                {
                    Arata("Introdu agentul");
                    abandon();
                }
            }
        }
        if (tip == 23 && Kc("CereDelegatIesSub") == 1)
            cereDelegat();
        // 20
        if (tip != 26 && operat && h->Fields(fIESIRI_Dincasa)->AsInteger() == 0 && IesiriEditForm)
        {
            String m;
            // The description of the first mismatch comes back in the string and is attached to
            // the message. The comparison needs the form, so a document saved without one is not
            // tested here.
            if (!IesiriEditForm->CoerentaKStoc_KNIRLIVR(m))
            {
                Arata("Cantitatea de pe document difera de cea de pe Livrari !## " + m);
                abandon();
            }
            Urma(" CoerentaKStoc_KNIRLIVR");
        }
        // 21: settlements of the sources
        if (CanPost && tip == 26)
            CanPost = ValidareNesositeNegative();
        // The second check runs only if the first accepts, as the && stops at false.
        if (CanPost && tip == 20)
            CanPost = ValidareStinseMaiMult() && ValidareStornateMaiMult();
        if (CanPost && Kc("LegaturaCmdF") == 1)
            CanPost = ValidareStingeriCmd();
        if (CanPost)
            CanPost = ValidareImbMFStinseMaiMult();
        if (CanPost && operat && viu && (tip == 19 || tip == 20) && Kc("ValidarePretUser") == 1)
            CanPost = CheckAgPreturi();
        if (CanPost)
            CanPost = ValidareIesValStinsMaiMult();
        Urma(" ValidareIesValStinsMaiMult");
        // 22: stock
        if (CanPost && tip != 26)
        {
            CanPost = ValidareLivrariDinStocNegativ();
            if (CanPost && Kc("LivrUlterioare") == 2)
                CanPost = ValidareStocnegativLaData();
            Urma(" ValidareLivrariDinStocNegativ");
        }
        if (CanPost)
        {
            CanPost = ValidareStocNegativ();
            Urma(" ValidareStocNegativ");
        }
        if (CanPost)
        {
            CheckIncoerenteIesiriInRosu();
            Urma(" CheckIncoerenteIesiriInRosu");
        }
        // 23
        if (tip == 20 && CanPost)
        {
            if (IncoerentaFurnCustodie())
                abandon();
            Urma(" IncoerentaFurnCustodie");
        }
        // 24: reverse charge for cereals
        if (CanPost && In(tip, {19, 20, 26}) && h->Fields(fIESIRI_Tiptva)->AsInteger() != 2 &&
            Kc("ModulCereale") == 1)
        {
            // Offers reverse charge when the partner's fiscal code begins with RO and the articles
            // qualify. The question comes last, after both facts are known, and its default is No.
            // It has to stand before the postings and the due dates, since both follow the VAT
            // type and Tiptva 2 takes the VAT out of the amount to be covered.
            TQlvDBSQLTable q(nullptr);
            q.SetConnection(conn);
            q.SetSQLText("SELECT CODFISCAL FROM <OWNER>.NPARTCODFISC WHERE COD_CODFISCAL = :C");
            q.ParamByName("C").SetAsLargeInt(h->Fields(fIESIRI_Codfiscal)->AsLargeInt());
            q.Open();
            if (!q.Eof() && UpperCase(Trim(q.Fields(0)->AsString())).startsWith("RO") && AllItemsDecl394() &&
                Intreaba("Documentul intruneste conditiile de a fi setat pe tranzactie inversa.##Doresti sa fac "
                         "automat aceasta modificare ?",
                         mtConfirmation, mbNo))
                h->Fields(fIESIRI_Tiptva)->SetAsInteger(2);
        }
        // 25
        CheckNirStocValues(tip, h->Fields(fIESIRI_Codies)->AsLargeInt(), Livr1->Clone(), tip == 23);
        Urma(" CheckNirStocValues(");
        // 26
        if (Kc("TipButonCC") == 6 && CanPost)
            CheckCCLipsa();
        // 27
        if (CanPost)
        {
            // A hook, when set, takes the place of the normal postings and decides in the same way
            // whether the save goes on. A refusal by either one abandons at once, because the
            // steps that follow would work on incomplete postings.
            if (HookPostings)
                CanPost = HookPostings(this);
            else
            {
                TToolsIes posting(1, this, nullptr, KConst);
                CanPost = posting.MakeJurnRecs(nullptr, false);
            }
            Urma(" JURNAL:.");
            if (!CanPost)
                abandon();
        }
        // 28
        if (h->Fields(fIESIRI_Dincasa)->AsInteger() != 1 && h->Fields(fIESIRI_Tiptranzactie)->AsInteger() != 4 &&
            IesiriEditForm && IesiriEditForm->AreScadente() && operat && viu && ValoareDeAcoperit() != 0 &&
            !DocumentDejaStins() &&
            ((IesiriEditForm->ScadenteAutomateDoc() &&
              (h->Fields(fIESIRI_Termeneimportate)->AsInteger() == 0 ||
               (AccesImportDate && Kc("RefacTermene") == 1))) ||
             FacturareMajorari()))
        {
            // The due dates are drawn up again before their sum is compared below. This is left
            // out for a document that is already settled or has nothing to cover, and imported due
            // dates are kept unless the import is allowed to redo them. A surcharge invoice has
            // them redone in any case.
            IesiriEditForm->ScadentePeArticole();
            Urma(" CheckScadentePeArticole;");
        }
        if (h->Fields(fIESIRI_Dincasa)->AsInteger() != 1 && h->Fields(fIESIRI_Tiptranzactie)->AsInteger() != 4 &&
            IesiriEditForm && IesiriEditForm->AreScadente() && operat && viu &&
            h->Fields(fIESIRI_Tipfactura)->AsInteger() != 7)
        {
            const double deAcoperit = ValoareDeAcoperit();
            // A gap of up to 1 is put down to rounding and is corrected on the client's due date:
            // 100.40 against 100.00 gives 0.40, passed on as -0.40. A gap of 1.50 needs the user,
            // so it refuses the save softly.
            const double dif = QlvRound(IesiriEditForm->SumaScadenteClient() - deAcoperit, 2);
            if (dif != 0)
            {
                // the difference is compared as shown, two decimals
                if (StrToFloat(FormatFloat("0.00", std::fabs(dif))) <= 1)
                    IesiriEditForm->AjusteazaScadentaClient(-dif);
                else
                {
                    Arata("Verifica rezolvare termene multiple !## Suma valorilor introduse difera de valoarea "
                          "facturii !");
                    refuza();
                }
            }
        }
        // The counterpart for a save without the edit form. Here the due dates have no window, so
        // they are calculated in this class, and only while nothing has refused yet.
        if (h->Fields(fIESIRI_Dincasa)->AsInteger() != 1 && h->Fields(fIESIRI_Tiptranzactie)->AsInteger() != 4 &&
            !IesiriEditForm && In(tip, {19, 21, 22, 26}) && operat && viu &&
            h->Fields(fIESIRI_Tipfactura)->AsInteger() != 7 && CanPost && !ScadenteFaraFereastra())
            refuza();
        // 29
        if (In(tip, {19, 20, 26}) && (Kc("IesTermM") == 2 || Kc("IesTermM") == 3) && !CheckTermM())
            abandon();
        // 30
        if (CanPost && IesiriEditForm)
        {
            CanPost = IesiriEditForm->StornoAvansValidareStingeriDinRestNegativ();
            Urma(" StornoAvans.ValidareStingeriDinRestNegativ");
        }
        if (CanPost && tip == 20)
        {
            CheckFlagMifix();
            Urma(" CheckFlagMifix");
        }
        // This sees the mark as it was before the save. The step that sets Blocat by the firm's
        // setting comes later, so a document blocked by this very save does not trigger the
        // warning.
        if (CanPost && h->Fields(fIESIRI_Blocat)->AsInteger() == 1)
        {
            CanPost = AvertizareBlocat();
            Urma(" AvertizareBlocat");
        }
        if (CanPost && tip == 20)
        {
            if (!CheckModificareCurs())
                abandon();
            Urma(" CheckModificareCurs");
        }
        if (CanPost && tip == 16)
        {
            CanPost = ValidareStingeriDinRestNegativ();
            Urma(" ValidareStingeriDinRestNegativ ");
        }
        // 31
        if (tip == 20 && h->Fields(fIESIRI_Custodie)->AsInteger() == 1 && CanPost && IesiriEditForm)
            IesiriEditForm->AnuleazaObligatiiAvizeClient();
        // 32 credit
        if (In(tip, {19, 20, 21, 26}) && !FromEmulare)
        {
            const bool editat = IesTable->NetState() == dsNetEdit;
            bool schimbat = false;
            // Whether the balance is kept by location or by partner decides what counts as a
            // change of client. After a change the document's earlier value belongs to someone
            // else, so 0 is used. With the client unchanged, the earlier value is passed on, and a
            // document raised from 1000 to 1200 is judged knowing the 1000 already counted.
            if (editat)
                schimbat = Kc("SoldPeSediu") == 1 ? h->Fields(fIESIRI_Codlocatie)->AsLargeInt() != OldLocatie
                                                  : h->Fields(fIESIRI_Partener)->AsLargeInt() != OldPart;
            // the perishable-goods check joins an earlier refusal, it never lifts one
            if (tip == 19 || tip == 20)
                CanPost = CanPost && ValidareTG(Livr1, nullptr, h->Fields(fIESIRI_Datadoc)->AsDateTime(),
                                                h->Fields(fIESIRI_Codlocatie)->AsLargeInt());
            const double initiala = schimbat ? 0 : ValoareInitiala;
            if (CanPost && tip != 24)
            {
                // Filled by the credit check when someone approves the excess. It is local so that
                // 0 can mean no approval was needed, in which case the header's approver stays as
                // it was.
                int64_t aprobat = 0;
                // the orders taken into the document leave the balance, the delivery notes it invoices too
                CanPost = ValidareCreditClient(
                    false, h, aprobat, h->Fields(fIESIRI_Curs)->AsFloat(), initiala, GetValDocSitDatorii(),
                    GetValTVASitDatorii(), false, schimbat, int32_t(Kc("LimitaCredCMD")),
                    ValoareInitialaCMD - GetValoareComenzi(), -ValoareAvizeFacturateIni(), AprobareCamp,
                    [this](const String &m) { Arata(m, mtWarning); });
                Urma(" ValidareCreditClient");
                // an approval of this save's markup stays when the credit needed none
                if (CanPost && aprobat > 0)
                    h->Fields(fIESIRI_Codpersaprob)->SetAsLargeInt(aprobat);
            }
        }
        // 33 contracts
        if (operat && viu && In(tip, {19, 20, 21}))
        {
            // Two limits of the contract are tested with the same method, the plain quantity and
            // the optimum one. For the optimum, values 1 and 2 apply everywhere and 4 and 5 only
            // to locations that buy by contract alone.
            const int64_t ctr = Kc("ValidCantCtrC"), optim = Kc("ValidCantOptimCtrC");
            if ((ctr == 1 || ctr == 2) && !CheckDepasireCantContract(false))
                abandon();
            if (((optim == 1 || optim == 2) ||
                 ((optim == 4 || optim == 5) && TipSediuContrOnly(h->Fields(fIESIRI_Codlocatie)->AsLargeInt()))) &&
                !CheckDepasireCantContract(true))
                abandon();
        }
        Urma(" Finally");
        // 35
        if (CanPost)
        {
            // Here true is the bad answer: an obligation already settled would change its sign,
            // and the save is abandoned.
            if (SchimbareSemnObligatiiStinse())
                abandon();
            Urma(" SchimbareSemnObligatiiStinse");
        }
        // 36
        if (CanPost && KConst && KConst->K_BlocajIesiri && KConst->K_BlocajIesiri->AsBoolean() && operat)
            h->Fields(fIESIRI_Blocat)->SetAsInteger(1);
        // 37: an inventory's question asks only while the save may go on
        if (tip == 14 || tip == 15)
        {
            TQlvDBStoredProc sp(nullptr);
            sp.SetSqlConnection(conn);
            sp.SetProcName("PKG_INVENTAR.GETCODINVENTAR");
            // Parameter 0 receives the function's result and parameter 1 is the document's code,
            // so the indices must not be shifted.
            sp.Params()[1].SetAsLargeInt(h->Fields(fIESIRI_Codies)->AsLargeInt());
            sp.ExecProc();
            const int64_t inv = sp.Params()[0].AsLargeInt();
            // -2 and -1 refuse softly, as an incoherent or a blocked inventory. A positive code is
            // an inventory that the save will update, and the user has to agree to that. 0 means
            // that nothing is tied to the document and passes without a question.
            if (inv == -2)
            {
                Arata("Inventarul la care este legat documentul are incoerente.##Nu pot salva#");
                refuza();
            }
            else if (inv == -1)
            {
                Arata("Inventarul la care este legat documentul este blocat.##Nu pot salva#");
                refuza();
            }
            else if (inv > 0 && CanPost)
                CanPost = Mesaj("Salvarea va actualiza si inventarul.##Continui salvarea?#", mtConfirmation, mbYesNo,
                                mbYes) == mrYes;
        }
        // 38
        if (tip == 24 && h->Fields(fIESIRI_Codies)->AsLargeInt() > 0)
        {
            VerificaModificariConsum();
            Urma(" VerificaModificariConsum");
        }
        // 39
        if (CanPost && (tip == 19 || tip == 20))
        {
            if (Kc("GestLivrCmd") == 1)
                CanPost = GestLivrDepeComanda();
            // The promise check runs even when the step before it has just refused, and its result
            // is not used, so it can only inform.
            if (Kc("WarnPromise") == 1)
            {
                ValidarePromise();
                Urma(" ValidarePromise");
            }
        }
        // 40: companion documents after the save
        if (!(h->Fields(fIESIRI_Faracustodieauto)->AsInteger() == 0 && Kc("AutoAECust") > 1))
            ExistaCustodii = false;
        {
            // Decides which partners get the companion document: 2 and 3 for everyone, 4 and 5
            // when CheckMaster found partner kind 2, 6 and 7 for a natural person. The partner is
            // queried for the last pair only. If the setting does not fit, the flag raised by the
            // delivery checks is dropped.
            const int64_t nt = Kc("AutoNTContInt");
            bool persoana = false;
            if (nt == 6 || nt == 7)
            {
                TQlvDBSQLTable q(nullptr);
                q.SetConnection(conn);
                q.SetSQLText("SELECT PERSOANAFIZICA FROM <OWNER>.NPART WHERE CODPART = :P");
                q.ParamByName("P").SetAsLargeInt(h->Fields(fIESIRI_Partener)->AsLargeInt());
                q.Open();
                persoana = !q.Eof() && Trim(q.Fields(0)->AsString()) == "1";
            }
            if (!(nt == 2 || nt == 3 || ((nt == 4 || nt == 5) && TipPartener == 2) || ((nt == 6 || nt == 7) && persoana)))
                ExistaIntermed = false;
            if (Kc("AutoProdContInt") != 1)
                ExistaIntermedProd = false;
        }
        if (ExistaCustodieIntrare && h->Fields(fIESIRI_Custodie)->AsInteger() == 1)
        {
            Arata("Documentul contine pozitii provenite din intrari in custodie si nu poate fi marcat cu flag "
                  "\"Custodie\" la iesire",
                  mtWarning);
            abandon();
        }
        Urma("-----crono ValidatePost= 2");
        // 42
        if (In(tip, {19, 20, 26}) && Kc("CheckDataDocDataSys") == 1 && CanPost &&
            DateOf(h->Fields(fIESIRI_Datadoc)->AsDateTime()) > DateOf(Now()))
            Arata("Data documetului nu poate fi mai mare decat data curenta", mtWarning);
        // 43
        if (CanPost && (tip == 19 || tip == 20) && Kc("LegaturaCmdF") != 0 && !IesLink->IsEmpty())
            CanPost = ValidareComenziStinseMaiMult();
        // 44
        const bool dinCasa = h->Fields(fIESIRI_Dincasa)->AsInteger() == 1;
        if (CanPost && tip == 19 && dinCasa && Kc("AgentBonPeFactura") == 1)
            CanPost = ValidareAgentBonPeFactura();
        // 45
        if (CanPost && (tip == 19 || tip == 20))
        {
            // With 1 the check runs for its messages and the result is ignored, with 3 the result
            // decides. The same method serves both strengths.
            const int64_t fr = Kc("WarnCantFractionar");
            if (fr == 1)
                CheckCantFractionar();
            else if (fr == 3)
                CanPost = CheckCantFractionar();
        }
        // 46
        if (CanPost && Kc("AlertaCentruPeLivr") == 1)
            CheckCC();
        // 47
        if (tip == 19 && dinCasa && DocumentDejaStins())
        {
            // An invoice that comes from the cash register cannot have been settled before. This
            // is a soft refusal, so the steps after it that do not depend on CanPost still run.
            Arata("`` O factura deja incasata nu poate proveni de la casa de marcat ", mtWarning);
            refuza();
        }
        // 48
        if (tip == 19 && h->Fields(fIESIRI_Valdoc)->AsFloat() < 0 && Kc("TermenDataDoc") == 1)
            for (ObligPIF->First(); !ObligPIF->Eof(); ObligPIF->Next())
                if (TField *s = ObligPIF->FindField("SEMNIFICATIE"); s && s->AsInteger() == 200)
                {
                    // On a negative document the due date of these obligations is moved to the
                    // document's date. The row has to be opened and posted because the dataset
                    // accepts the value only in edit state.
                    ObligPIF->Edit();
                    ObligPIF->Fields(2)->SetValue(h->Fields(fIESIRI_Datadoc)->Value());
                    ObligPIF->Post();
                }
        // 49
        if ((tip == 19 || tip == 26) && h->Fields(fIESIRI_Valdoc)->AsFloat() < 0 && ToateLiniileNegative &&
            h->Fields(fIESIRI_Tipsaft)->AsInteger() != 1 &&
            Intreaba("``Toate liniile sunt negative.\r\rSetez automat TipSaft \"381-Storno\"?"))
            h->Fields(fIESIRI_Tipsaft)->SetAsInteger(1);
        // 50
        if (tip == 26 && Kc("MesajAdaos") != 3 && CanPost && !CheckAdaosNegativAviz())
            abandon();
        // 51
        const int64_t taxInv = Kc("MesajTaxInvIes");
        // The search through the articles stands last in the condition because it writes to a
        // temporary table and queries the database. It runs only for a document with normal VAT,
        // and setting 2 warns while 3 also refuses.
        if (In(tip, {19, 20, 26}) && (taxInv == 2 || taxInv == 3) && CanPost &&
            h->Fields(fIESIRI_Tiptva)->AsInteger() == 1 && existaLiniiTaxareInversa())
        {
            Arata("Factura contine un articol cu \"Taxare inversa\" si documentul este setat cu \"Taxare normala\"!",
                  mtWarning);
            if (taxInv == 3)
                refuza();
        }
        // 52
        if (CanPost)
            CanPost = CheckBCAR();
        // 53
        if (tip == 14 && Kc("BlocajDimStoc") == 1 && CanPost)
            CanPost = TestAcces();
    }
    catch (const TAbandon &)
    {
        // Turns the internal end of the save into the silent exception that the framework knows.
        // It is raised from inside a handler, so the EAbort handler below does not catch it again,
        // and the trace line and the window are dealt with once.
        CanPost = false;
        Urma(" Finally");
        FaOpac(CanPost);
        Abort();
    }
    catch (const EAbort &)
    {
        // Catches an abort raised by one of the called methods. The closing steps are the same as
        // above, and the original exception is then passed on unchanged.
        CanPost = false;
        Urma(" Finally");
        FaOpac(CanPost);
        throw;
    }
    // Reached when the steps ran to their end, accepted or softly refused. CanPost goes back to
    // the caller by reference and carries the decision.
    FaOpac(CanPost);
}

// Called at the end of the steps and from both abort handlers, so the window comes back whichever
// way the save was refused. After an accepted save it does nothing.
void TIesiriDB::FaOpac(bool CanPost)
{
    // a refused touch-screen report gets its window back
    if (!CanPost && FromRaportareTouch && (TipDocument() == 14 || TipDocument() == 24) && IesiriEditForm)
        IesiriEditForm->FaOpac();
}
