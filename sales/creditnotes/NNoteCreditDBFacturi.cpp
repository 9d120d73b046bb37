// Discount invoices against the differences of a credit note: an invoice's discount lines move between what is
// left to invoice and what was invoiced when the invoice is attached to the note, detached or counted in part.
#include "sales/creditnotes/NNoteCreditDB.h"
#include "sales/creditnotes/NNoteCreditDBCampuri.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

#include <cstdlib>

namespace
{
using namespace notecredit;

} // namespace

// Gives the discount and penalty lines of one invoice, looked for among both the incoming and the
// outgoing documents, with the article, the associated article, the settled obligation, the value
// and the VAT rate. Either the document's code or the code of one line selects them, together with
// the document type. The query comes back open on its first row and belongs to the caller.
std::unique_ptr<TQlvDBSQLTable> TNoteCreditDB::GetDateFact(int64_t aCodIntr, int32_t aTipDoc, int64_t aCodIntr1)
{
    // The sign of the code is the direction of the change in UpdateDiferente and means nothing to
    // the database, so it is dropped here.
    const String cod = I(std::llabs(aCodIntr)), linie = I(aCodIntr1), tip = I(aTipDoc);
    // the article's and the rate's records valid in the document's month
    const String luna = " AND ART1.ANSTART * 12 + ART1.LUNASTART = (SELECT MAX(Y.ANSTART * 12 + Y.LUNASTART) FROM "
                        "<OWNER>.NART1 Y WHERE Y.CODARTICOL = ART.CODARTICOL AND Y.ANSTART * 12 + Y.LUNASTART <= I.AN "
                        "* 12 + I.LUNA) AND TVA1.ANSTART * 12 + TVA1.LUNASTART = (SELECT MAX(Z.ANSTART * 12 + "
                        "Z.LUNASTART) FROM <OWNER>.NTVA1 Z WHERE Z.CODTVA = ART1.CODTVA AND Z.ANSTART * 12 + "
                        "Z.LUNASTART <= I.AN * 12 + I.LUNA)";
    // These joins reach all the dated records of an article and of its rate. They must go together
    // with the luna condition, which keeps the one in force; without it an invoice line would
    // return once per record and be counted several times.
    const String joinuri =
        " INNER JOIN <OWNER>.NARTOBJ OBJ ON OBJ.CODOBIECT = I1.CODOBIECT INNER JOIN <OWNER>.NART ART "
        "ON ART.CODARTICOL = OBJ.CODARTICOL INNER JOIN <OWNER>.NART1 ART1 ON ART1.CODARTICOL = "
        "ART.CODARTICOL INNER JOIN <OWNER>.NTVA1 TVA1 ON TVA1.CODTVA = ART1.CODTVA";
    // The rate is worked out from the line's amounts, 19 of tax on 100 giving 19, and passed with
    // the document's month to the server function. A base of 0 cannot be divided by, so the rate
    // then comes from the article's record. UpdateDiferente compares the result exactly with the
    // rate of the rows.
    auto proc = [](const String &baza)
    {
        return "CASE WHEN " + baza + " = 0 THEN TVA1.PROCENT ELSE " +
               SQL_GET("PKG_LIST_BASE_UTILS.MATCH_TVA_PROC",
                       "ROUND(COALESCE(I1.TVA,0) * 100 / (" + baza + "), 2), I.AN * 12 + I.LUNA") +
               " END";
    };
    // For document type 3 the tax is taken out of price times quantity before the rate is
    // computed: 119 with 19 of tax leaves a base of 100.
    const String bazaIntr = "(I1.PU * I1.CANT - CASE WHEN I.TIPDOC = 3 THEN COALESCE(I1.TVA,0) ELSE 0 END)";
    // The same correction on the outgoing side, for types 16 and 21.
    const String bazaIes = "(I1.CANT * I1.PU - CASE WHEN I.TIPDOC = 16 THEN COALESCE(I1.TVA,0) WHEN I.TIPDOC = 21 "
                           "THEN COALESCE(I1.TVA,0) ELSE 0 END)";
    // For type 21 the value is lowered by the percentage the server function returns, so 200 at 10
    // becomes 180. A missing COEFDISCMAJ counts as 1, since a null would make the whole product
    // null.
    const String valIes = "CASE WHEN I.TIPDOC = 21 THEN I1.PRETORIG * I1.CANT * COALESCE(I1.COEFDISCMAJ,1) - "
                          "I1.PRETORIG * I1.CANT * COALESCE(I1.COEFDISCMAJ,1) * " +
                          SQL_GET("pkg_list_base_utils.get_cota_tva_art", "I1.CODOBIECT, I.AN, I.LUNA") +
                          " / 100 ELSE I1.PRETORIG * I1.CANT * COALESCE(I1.COEFDISCMAJ,1) END";
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    // The union takes its column names from the first SELECT, so the second must list the same
    // columns in the same order. Each half has its own list of articles; a new discount article
    // must be added to the right one, or its lines are ignored.
    q->SetSQLText(
        "SELECT I1.CODOBIECT AS CodObiect, COALESCE(I1.CODOBIECTORIG, 0) AS CodObiectOrig, COALESCE(I1.CODOBLIGSTORNO, "
        "0) AS CodObligStorno, I1.PRETORIG * I1.CANT * COALESCE(I1.COEFDISCMAJ,1) AS valoare, " +
        proc(bazaIntr) + " AS ProcTVA FROM <OWNER>.INTRARI I INNER JOIN <OWNER>.INTRARI1 I1 ON I1.CODINTR = I.CODINTR" +
        joinuri + " where I1.CodObiect in (" + I(KArtDiscPrimTer) + ", " + I(KArtDiscPrimVol) + ", " +
        I(KArtDiscPrimCant) + ", " + I(KArtPenPrimTer) + ", " + I(KArtDiscOffInvoiceF) +
        ")      AND (I.CodIntr = " + cod + " or I1.CodIntr1 = " + linie + ") and I.TipDoc = " + tip + luna +
        " UNION ALL SELECT I1.CODOBIECT, COALESCE(I1.CODOBIECTORIG, 0), COALESCE(I1.CODOBLIGSTORNO, 0), " + valIes +
        ", " + proc(bazaIes) + " FROM <OWNER>.IESIRI I INNER JOIN <OWNER>.IESIRI1 I1 ON I1.CODIES = I.CODIES" +
        joinuri + " where I1.CodObiect in (" + I(KArtDiscAcTer) + ", " + I(KArtDiscAcVol) + ", " + I(KArtDiscAcCant) +
        ", " + I(KArtPenAcTer) + ")      AND (I.CodIes = " + cod + " or CodIes1 = " + linie +
        ") and I.TipDoc = " + tip + luna);
    q->Open();
    return q;
}

// Moves amounts between Facturat and Diferente, keeping a row's sum unchanged up to rounding.
// Attaching 40 to a row with 0 invoiced and 100 left gives 40 and 60, and detaching it, with a
// negative aCodIntr, gives 0 and 100 again. Paritate multiplies the invoice's values before they
// are booked. The header's totals are refreshed at the end on both paths.
void TNoteCreditDB::UpdateDiferente(int64_t aCodIntr, int32_t aTipDoc, double Paritate, int64_t aCodIntr1)
{
    const double semn = aCodIntr < 0 ? -1 : 1;
    auto q = GetDateFact(aCodIntr, aTipDoc, aCodIntr1);
    TDataSet *c = Centralizare;
    if (q->Eof())
    {
        // nothing of the invoice counts: every row back to not invoiced
        for (c->First(); !c->Eof(); c->Next())
        {
            TryToEdit(c);
            // Diferente is computed while Facturat still holds its amount; clearing Facturat first
            // would lose it. Amounts of 60 left and 40 invoiced become 100 and 0.
            c->FieldByName("Diferente")->SetAsFloat(QlvRound(Val(c, "Diferente") + Val(c, "Facturat"), 2));
            c->FieldByName("Facturat")->SetAsFloat(0);
            TryToPost(c);
        }
        SetTotalC();
        return;
    }
    for (; !q->Eof(); q->Next())
    {
        const int64_t obiect = q->FieldByName("CodObiect")->AsLargeInt();
        // The second test matters when no penalty article is set up: with the constant at 0, a
        // line with article 0 would otherwise pass for a penalty.
        const bool penalitate = obiect == KArtPenAcTer && KArtPenAcTer != 0;
        // Penalty rows are told apart by the obligation they settle, as RefaPenalitate writes
        // them, and the others by the article the discount was given for.
        const int64_t asoc =
            penalitate ? q->FieldByName("CodObligStorno")->AsLargeInt() : q->FieldByName("CodObiectOrig")->AsLargeInt();
        const double proc = q->FieldByName("ProcTVA")->AsFloat();
        const double valoare = q->FieldByName("valoare")->AsFloat();
        // Taken afresh for each line, so the reversal below does not carry over to the next one.
        double s = semn;
        // supplier notes that count output invoices in the volume take their volume discounts the other way
        if (!penalitate && obiect == KArtDiscPrimVol && Cod(NoteCredit, "TIPDOC") == tipnc::Furnizor &&
            (aTipDoc == 1 || aTipDoc == 3 || aTipDoc == 4 || aTipDoc == 5 || aTipDoc == 9) &&
            Cod(NoteCredit, "IesiriPeVolum") == 1)
            s = -s;
        bool gasit = false;
        // All three parts of the key must agree, the rate exactly; the cursor then stays on the
        // row for the update and for the final check.
        for (c->First(); !c->Eof(); c->Next())
            if (Cod(c, "CodObiect") == obiect && Cod(c, "CodObiectAsoc") == asoc && Val(c, "ProcTVA") == proc)
            {
                gasit = true;
                break;
            }
        if (gasit)
        {
            TryToEdit(c);
            c->FieldByName("Facturat")->SetAsFloat(Val(c, "Facturat") + s * valoare * Paritate);
            // The same amount goes into one column and out of the other. Just the difference is
            // rounded, which lets it reach an exact 0 for the check below.
            c->FieldByName("Diferente")->SetAsFloat(QlvRound(Val(c, "Diferente") - s * valoare * Paritate, 2));
            TryToPost(c);
        }
        else
        {
            int64_t art = 0, a = 0;
            String den, denAsoc;
            // An article that is not found makes the line be passed over, before anything is
            // appended.
            if (!InfoObiect(obiect, art, den))
                continue;
            if (!InfoObiect(q->FieldByName("CodObiectOrig")->AsLargeInt(), a, denAsoc))
                denAsoc = String();
            int64_t um = 0;
            String denUm;
            GetCodDenUMSec(obiect, um, denUm);
            // The note has no computed amount behind this line, so an attached invoice of 25 gives
            // 25 invoiced and -25 left, and the row's sum is 0.
            const double v = QlvRound(valoare * Paritate, 2);
            c->Append();
            c->FieldByName("CodArticol")->SetAsLargeInt(art);
            c->FieldByName("Denumire")->SetAsString(den);
            c->FieldByName("CodObiect")->SetAsLargeInt(obiect);
            c->FieldByName("CodObiectAsoc")->SetAsLargeInt(asoc);
            c->FieldByName("DenumireAsoc")->SetAsString(denAsoc);
            c->FieldByName("UMSec")->SetAsLargeInt(um);
            c->FieldByName("Den_UM1")->SetAsString(denUm);
            c->FieldByName("Facturat")->SetAsFloat(s * v);
            c->FieldByName("Diferente")->SetAsFloat(-s * v);
            c->FieldByName("TipArticol")->SetAsLargeInt(1);
            c->FieldByName("ProcTVA")->SetAsFloat(proc);
            c->Post();
        }
        // The current row is the one just updated or just added. It goes once nothing is left on
        // either side, for example after detaching an invoice that had no computed difference.
        if (Val(c, "Facturat") == 0 && Val(c, "Diferente") == 0)
            c->Delete();
    }
    SetTotalC();
}
