// What other documents ask of credit notes, the services the credit-note form calls on a whole note, and the checks
// of a note's save and delete.
#include "sales/creditnotes/NNoteCreditDB.h"
#include "sales/creditnotes/NNoteCreditDBCampuri.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/Rotunjiri.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace
{
using namespace notecredit;

// Answers with count queries whether credit notes already use a document, runs the form's
// operations over all rows of a note, and decides whether a note may be saved or deleted. Numar is
// the common base: the lookups and the blocking conditions build a count statement and compare its
// number with zero. The save handler runs its checks from cheap to costly, stops at the first
// refusal and asks for the accounting entry only when the others have passed. The delete handler
// refuses by raising Abort. Passes that move a table's own cursor freeze its controls through
// TFaraControale, while the checks walk a cloned cursor.
int64_t Numar(const String &Sql)
{
    auto q = qlvtools::OpenSql(Sql);
    return q->Eof() ? 0 : q->Fields(0)->AsLargeInt();
}

// Controls of the tables off for a while, back on at every exit.
class TFaraControale
{
public:
    // The list is copied into the member because an initializer_list does not keep its elements
    // alive after the constructor call.
    explicit TFaraControale(std::initializer_list<TDataSet *> t) : FTabele(t)
    {
        for (TDataSet *d : FTabele)
            d->DisableControls();
    }
    ~TFaraControale()
    {
        for (TDataSet *d : FTabele)
            d->EnableControls();
    }
    // A copy would run the destructor a second time and enable controls more often than they were
    // disabled.
    TFaraControale(const TFaraControale &) = delete;
    TFaraControale &operator=(const TFaraControale &) = delete;

private:
    // Not owned: the tables must outlive the guard, since the destructor calls them again.
    std::vector<TDataSet *> FTabele;
};
} // namespace

// ---- services for other documents

bool DiscNotaCredit(int64_t CodDoc, int32_t TipDoc)
{
    // The direct link comes first: id and type must both match, because the two document tables
    // number their rows separately.
    if (Numar("SELECT count(*) FROM <OWNER>.NOTECREDITFACT WHERE CODDOC = " + I(CodDoc) +
              " and TipDoc = " + I(TipDoc)) > 0)
        return true;
    // The link can also hang on a line: CODDOC1 is then an IESIRI1 id, which is joined back to its
    // header to compare with CodDoc.
    if (TipDoc == 19)
        return Numar("SELECT count(*) FROM <OWNER>.NOTECREDITFACT F INNER JOIN <OWNER>.IESIRI1 I1 ON I1.CODIES1 = "
                     "F.CODDOC1 INNER JOIN <OWNER>.IESIRI I ON I1.CODIES = I.CODIES AND F.TIPDOC = I.TIPDOC WHERE "
                     "I.CODIES = " +
                     I(CodDoc) + " AND I.TIPDOC = " + I(TipDoc)) > 0;
    // The same search through the lines for inputs, with INTRARI1 and INTRARI in place of the
    // output tables.
    if (TipDoc == 1)
        return Numar("SELECT count(*) FROM <OWNER>.NOTECREDITFACT F INNER JOIN <OWNER>.INTRARI1 I1 ON I1.CODINTR1 = "
                     "F.CODDOC1 INNER JOIN <OWNER>.INTRARI I ON I1.CODINTR = I.CODINTR AND F.TIPDOC = I.TIPDOC WHERE "
                     "I.CODINTR = " +
                     I(CodDoc) + " AND I.TIPDOC = " + I(TipDoc)) > 0;
    return false;
}

// Gathers in one query the credit notes that hold the output document CodDoc, and lists them in
// Info. Info is written only when a note is found, so on a false result the caller's text stays as
// it was.
bool CheckDocInNCredit(int64_t CodDoc, int32_t TipDoc, String &Info)
{
    const String cond = " WHERE I.CODIES = " + I(CodDoc) + " and NC1.TipDoc = " + I(TipDoc);
    const String sel = "SELECT nc.nrdoc, nc.datastart, nc.datastop FROM <OWNER>.NOTECREDIT1 NC1 INNER JOIN "
                       "<OWNER>.NOTECREDIT NC ON NC.CODNCREDIT = NC1.CODNCREDIT ";
    const String doc = " INNER JOIN <OWNER>.IESIRI I ON NC1.CODDOC = I.CODIES AND NC1.TIPDOC = I.TIPDOC ";
    // NC1.CODDOC holds a document id in some notes and a line id in others. This join reads it as
    // a line and climbs to the header, while the one above reads it as the header itself.
    const String linie = " INNER JOIN <OWNER>.IESIRI1 I1 ON NC1.CODDOC = I1.CODIES1 INNER JOIN <OWNER>.IESIRI I ON "
                         "I1.CODIES = I.CODIES AND NC1.TIPDOC = I.TIPDOC ";
    const String contr = " INNER JOIN <OWNER>.CONTRACT C ON C.CODCONTRACT = NC.CODCONTRACT ";
    // The LEFT JOIN serves the branches that ask for C.CODCONTRACT IS NULL, that is, notes without
    // a contract; an inner join would return nothing there.
    const String faraContr = " LEFT JOIN <OWNER>.CONTRACT C ON C.CODCONTRACT = NC.CODCONTRACT ";
    // Each branch covers one way of storing the link: through IESDISC for kind 5, by document or
    // by line for kind 2, by line for kinds 1 and 3. For kind 2 the contract's TIPTARGETV decides
    // between document and line, or VOLUMPEARTICOLE when there is no contract. UNION ALL keeps
    // duplicates, so a note with three lines of the document is listed three times.
    const String sql =
        "SELECT nrdoc||'/'||to_char(datastart,'dd.mm.yyyy')||'-'||to_char(datastop,'dd.mm.yyyy') FROM (" + sel +
        " INNER JOIN <OWNER>.IESDISC D ON NC1.CODDOC = D.CODIESDISC INNER JOIN <OWNER>.IESIRI I ON D.CODIES = "
        "I.CODIES" +
        cond + " AND NC1.TIP = 5 UNION ALL " + sel + doc + contr + cond +
        " AND NC1.TIP = 2 AND NC.CODCONTRACT > 0 AND COALESCE(C.TIPTARGETV,0) IN (0,1) UNION ALL " + sel + linie +
        contr + cond + " AND NC1.TIP = 2 AND NC.CODCONTRACT > 0 AND COALESCE(C.TIPTARGETV,0) = 2 UNION ALL " + sel +
        doc + faraContr + cond +
        " AND NC1.TIP = 2 AND C.CODCONTRACT IS NULL AND COALESCE(NC.VOLUMPEARTICOLE,0) = 0 UNION ALL " + sel + linie +
        faraContr + cond + " AND NC1.TIP = 2 AND C.CODCONTRACT IS NULL AND NC.VOLUMPEARTICOLE = 1 UNION ALL " + sel +
        linie + cond + " AND NC1.TIP IN (1, 3)) APG";
    auto q = qlvtools::OpenSql(sql);
    if (q->Eof())
        return false;
    String info = "\r";
    for (; !q->Eof(); q->Next())
        info += q->Fields(0)->AsString() + "\r";
    Info = info;
    return true;
}

// Tells whether notes of this kind go to accounting. A missing constant, an empty text or one that
// is not a number counts as 0 and gives false; only the value 1 turns it on.
bool ContabilizareNoteCredit(int32_t Tip)
{
    if (!KConst)
        return false;
    TConstObj *c = KConst->GetConstObj(Tip == tipnc::Client ? "ContaNCreditC" : "ContaNCreditF", true);
    return c && StrToIntDef(Trim(c->AsString()), 0) == 1;
}

// ---- services on the whole note

void TNoteCreditDB::SetNrDocInitial(int64_t NrDoc, int64_t CarnetDoc)
{
    qlvtools::CallProc("PKG_NOTECREDIT.SETNRDOC_I", {NrDoc, CarnetDoc});
}

// Changes the currency on the rows that have no document behind them (CodDoc 0); rows taken from a
// document keep theirs. Walking a clone leaves the cursor of NoteCreditZ in place.
void TNoteCreditDB::UpdateNewMon(const String &NewMon)
{
    TMemTable *c = NoteCreditZ->Clone();
    if (!c)
        return;
    for (c->First(); !c->Eof(); c->Next())
        if (Cod(c, "CodDoc") == 0 && c->FieldByName("Moneda")->AsString() != NewMon)
        {
            TryToEdit(c);
            c->FieldByName("Moneda")->SetAsString(NewMon);
            TryToPost(c);
        }
}

// Recomputes ValLei at the header's rate for the rows without a document: ValDoc 100 at rate 5
// gives 500. The pass moves the table's own cursor and leaves it at the end.
void TNoteCreditDB::UpdateNewCurs()
{
    const double curs = Val(NoteCredit, "CURS");
    TFaraControale fc({NoteCreditZ});
    for (NoteCreditZ->First(); !NoteCreditZ->Eof(); NoteCreditZ->Next())
        if (Cod(NoteCreditZ, "CodDoc") == 0)
        {
            TryToEdit(NoteCreditZ);
            NoteCreditZ->FieldByName("ValLei")->SetAsFloat(Val(NoteCreditZ, "ValDoc") * curs);
            TryToPost(NoteCreditZ);
        }
}

// Sets each value as a percentage of ValoareOld, not of the current Valoare, so repeated changes
// do not compound: with ValoareOld 200, 15 percent gives 30 and a later 10 percent gives 20.
void TNoteCreditDB::ActualizeazaPrinProcent(TDataSet *DataSet, double Proc, int64_t CodServiciu, int32_t TipDisc)
{
    {
        // The inner block ends the freeze before the differences are recomputed below.
        TFaraControale fc({DataSet});
        for (DataSet->First(); !DataSet->Eof(); DataSet->Next())
        {
            TryToEdit(DataSet);
            DataSet->FieldByName("Valoare")->SetAsFloat(QlvRound(Val(DataSet, "ValoareOld") * Proc / 100, 7));
            TryToPost(DataSet);
        }
    }
    // the page's own discount article: without it only the term kinds would be centralised again
    ActualizeazaDiferente(CodServiciu, DataSet, TipDisc);
}

// Copies the lines of another note into the open one, through the TMP_..._MAN tables on the
// server.
void TNoteCreditDB::PreiaDateDinNotaCredit(int64_t CodNCredit)
{
    // Must run before the temporary tables are read, since the loop below copies whatever they
    // hold.
    qlvtools::CallProc("PKG_NOTECREDIT.SP_GOTORECORD_SEC", {CodNCredit});
    TFaraControale fc({NoteCreditC, NoteCreditT, NoteCreditV, NoteCreditFact, NoteCreditP, NoteCreditZ, NoteCreditZC});
    struct TPereche
    {
        const char *Sursa;
        TDataSet *Tinta;
        // Insereaza picks Insert at the cursor over Append at the end; Origine asks for the source
        // line's id to be kept in CodNCredit1Orig.
        bool Insereaza, Origine;
    };
    const TPereche perechi[] = {{"TMP_NOTECREDITC_MAN", NoteCreditC, true, false},
                                {"TMP_NOTECREDITT_MAN", NoteCreditT, true, false},
                                {"TMP_NOTECREDITV_MAN", NoteCreditV, false, true},
                                {"TMP_NOTECREDITZ_MAN", NoteCreditZ, false, true},
                                {"TMP_NOTECREDITZC_MAN", NoteCreditZC, false, false}};
    const int64_t nota = Cod(NoteCredit, "CODNCREDIT");
    for (const TPereche &p : perechi)
    {
        auto q = qlvtools::OpenSql(String("SELECT * FROM <OWNER>.") + p.Sursa);
        for (; !q->Eof(); q->Next())
        {
            if (p.Insereaza)
                p.Tinta->Insert();
            else
                p.Tinta->Append();
            // every column but the line's id, which the new row gets anew
            for (int i = 1; i < p.Tinta->FieldCount(); ++i)
            {
                // Columns are paired by name, so their order in the source does not matter, and a
                // column the source lacks is left alone.
                TField *t = p.Tinta->Fields(i);
                if (TField *s = q->FindField(t->FieldName()))
                    t->SetValue(s->Value());
            }
            // Comes after the copy, which may have brought in the source note's own code.
            p.Tinta->FieldByName("CodNCredit")->SetAsLargeInt(nota);
            // This back reference is what the delete check looks up to refuse deleting a
            // correction note whose lines were taken over; it relies on the line id being the
            // source's first column.
            if (p.Origine)
                p.Tinta->FieldByName("CodNCredit1Orig")->SetAsLargeInt(q->Fields(0)->AsLargeInt());
            p.Tinta->Post();
        }
    }
}

// ---- the checks of a save

bool TNoteCreditDB::Test2()
{
    const int64_t nota = Cod(NoteCredit, "CODNCREDIT");
    // True when no other note gives a nonzero value to the same document under the same kind; the
    // note's own rows are excluded by its code.
    auto consistent = [nota](int32_t Tip, int64_t CodDoc, int64_t TipDoc)
    {
        return Numar("select count(*) from <OWNER>.notecredit1 where codncredit <> " + I(nota) + " and tip = " +
                     I(Tip) + " and coddoc = " + I(CodDoc) + " and tipdoc = " + I(TipDoc) + " and valoare <> 0.0") == 0;
    };
    const std::pair<TDataSet *, int32_t> pagini[] = {{NoteCreditV, tipnc::Volum},
                                                     {NoteCreditT, tipnc::Termen},
                                                     {NoteCreditC, tipnc::Cantitate},
                                                     {NoteCreditP, tipnc::Penalitate}};
    for (const auto &[t, tip] : pagini)
    {
        if (!t->Active())
            continue;
        TMemTable c;
        c.CloneCursor(*t);
        // The value is tested first, so rows with zero cost no query; the first conflict ends the
        // check.
        for (c.First(); !c.Eof(); c.Next())
            if (Val(&c, "Valoare") != 0 && !consistent(tip, Cod(&c, "CodDoc"), Cod(&c, "TipDoc")))
                return false;
    }
    return true;
}

// Checks provisions only when CORECTIE is neither 0 nor 2, and only on rows that have a document
// and whose value was changed.
bool TNoteCreditDB::TestProv()
{
    const int64_t corectie = Cod(NoteCredit, "CORECTIE");
    if (corectie == 0 || corectie == 2 || !NoteCreditZ->Active())
        return true;
    TMemTable c;
    c.CloneCursor(*NoteCreditZ);
    for (c.First(); !c.Eof(); c.Next())
    {
        if (Cod(&c, "CodDoc") <= 0 || QlvRound(Val(&c, "Valoare"), 7) == QlvRound(Val(&c, "ValoareOld"), 7))
            continue;
        const double a = QlvRound(Val(&c, "Valoare"), 2);
        const double discount = Val(&c, "Discount");
        const double l = QlvRound(discount - Val(&c, "Creditat"), 2);
        // The value may not pass what is left to credit. With Discount 100 and Creditat 30 the
        // limit is 70, so 70 passes and 70.01 fails; with -100 and -30 the limit is -70 and the
        // value may not go below it.
        const bool ok = discount > 0 ? a <= l : a >= l;
        if (!ok)
            return false;
    }
    return true;
}

// Every centralised row needs a discount article. It shows its own message, so the caller only
// refuses the save.
bool TNoteCreditDB::TestCentralizare()
{
    if (!Centralizare->Active())
        return true;
    TMemTable c;
    c.CloneCursor(*Centralizare);
    for (c.First(); !c.Eof(); c.Next())
        if (Cod(&c, "CodObiect") <= 0)
        {
            Mesaj("Articol pentru discount lipsa pe o categorie de TVA !", mesnc::Eroare);
            return false;
        }
    return true;
}

bool TNoteCreditDB::CheckDif()
{
    if (Val(NoteCredit, "TotalDif") == 0)
        return true;
    // With the value 1 the differences only raise a warning and the save goes on; with any other
    // value they block it.
    if (Constanta("ValidNCreditDif") == 1)
    {
        Mesaj("Diferente intre valoarea de discount facturata si cea repartizata !", mesnc::Avertizare);
        return true;
    }
    Mesaj("Diferente nenule !", mesnc::Eroare);
    return false;
}

void TNoteCreditDB::NoteCreditValidatePost(TObject *, bool &CanPost)
{
    TDataSet *h = NoteCredit;
    if (StrToIntDef(Trim(h->FieldByName("NRDOC")->AsString()), 0) == 0)
    {
        Mesaj("Introdu numar document!", mesnc::Eroare);
        // Abort leaves the handler by exception, unlike the later refusals, which clear CanPost
        // and return.
        Abort();
    }
    const int64_t corectie = Cod(h, "CORECTIE");
    if (Constanta("NotaCreditAlert") == 1 && corectie == 0)
    {
        CanPost = Mesaj("Esti sigur ca toate facturile preluate sunt pentru perioada de analiza a acestei note de "
                        "credit?",
                        mesnc::IntrebareDaNu);
        if (!CanPost)
            return;
    }
    if (Cod(h, "CODPART") == 0)
    {
        Mesaj("Selecteaza partenerul!", mesnc::Eroare);
        CanPost = false;
        return;
    }
    // Applies only to notes already saved that are neither corrections nor quarterly. Test2 stands
    // last because it sends a query for each row with a value.
    if (Cod(h, "CODNCREDIT") > 0 && corectie == 0 && Cod(h, "Trimestriala") != 1 &&
        Constanta("NoteCreditMultiple") == 2 && !Test2())
    {
        CanPost = false;
        Mesaj("Exista documente care se afla #pe alte note de credit ## cu valoare repartizata nenula !", mesnc::Info);
        return;
    }
    if (!TestProv())
    {
        CanPost = false;
        Mesaj("Valoare eronata la provizioane !", mesnc::Info);
        return;
    }
    if (!TestCentralizare())
    {
        CanPost = false;
        return;
    }
    // Differences are checked on supplier notes only. Of the two values that lead here, 1 ends in
    // a warning and 3 in a refusal.
    const int64_t valid = Constanta("ValidNCreditDif");
    if (Cod(h, "TIPDOC") == tipnc::Furnizor && (valid == 1 || valid == 3) && !CheckDif())
    {
        CanPost = false;
        return;
    }
    // Stays last, so that nothing is sent to accounting for a note that another check would
    // refuse.
    if (ContabilizareNoteCredit(int32_t(Cod(h, "TIPDOC"))))
        CanPost = Contabilizare(this);
}

// ---- the checks of a delete

void TNoteCreditDB::NoteCreditBeforeNetDelete(TDataSet *)
{
    // Supplier notes leave at once; the checks below concern client notes.
    TDataSet *r = RandView();
    if (Cod(r, "TipDoc") == tipnc::Furnizor)
        return;
    const int64_t nota = Cod(r, "CODNCREDIT");
    const int64_t corectie = Cod(r, "Corectie");
    if (corectie == 2 && Numar("select count(*) from <OWNER>.notecredit1 nc1 where codncredit1orig in(select "
                               "codncredit1 from <OWNER>.notecredit1 where codncredit = " +
                               I(nota) + ")") > 0)
    {
        Mesaj("Nota de credit preluata ## Stergere anulata !", mesnc::Eroare);
        Abort();
    }
    if (Numar("select count(*) from <OWNER>.notecreditfact NCF INNER JOIN <OWNER>.iesiri i on NCF.coddoc = I.CodIes "
              "where codncredit = " +
              I(nota)) > 0)
    {
        Mesaj("Exista facturi de discount emise din aceasta nota ## Stergere anulata !", mesnc::Eroare);
        Abort();
    }
    if (Client() && ContabilizareNoteCredit(tipnc::Client))
    {
        // the browse list shows the differences; the header alone knows them from the saved note
        const double dif = r->FindField("Diferente") ? Val(r, "Diferente") : GetDiferenteNota();
        int32_t an = 0, luna = 0;
        LunaLucru(an, luna);
        // Year and month become one month number, so 2024/3 gives 24291 and 2024/4 gives 24292. A
        // note with differences, other than a correction of kind 2, can be deleted only while its
        // month is the working month.
        if (dif != 0 && corectie != 2 && Cod(r, "An") * 12 + Cod(r, "Luna") != int64_t(an) * 12 + luna)
        {
            Mesaj("Contabilizare note credit !## Stergere imposibila !", mesnc::Eroare);
            Abort();
        }
    }
}
