// The credit-note window's "Actualizare date" of every page, and the term page's tools: a line deleted with its
// totals and centralisation, the global value spread over the lines; the penalty page's line deletion.
#include "sales/creditnotes/NoteCreditFrm.h"

#include "sales/creditnotes/NNoteCreditDB.h"
#include "sales/creditnotes/NNoteCreditDBCampuri.h"

#include "framework/data/QlvDBTables.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBLookup.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"

using notecredit::Cod;
using notecredit::Val;

namespace
{
// The hourglass and the module's guard for a generation, both given back however it ends.
struct TGenerare
{
    TNoteCreditDB *m;
    // The cursor in force before the generation, put back in place of a fixed default.
    TCursor vechi;
    explicit TGenerare(TNoteCreditDB *M) : m(M), vechi(Screen->Cursor())
    {
        Screen->SetCursor(crHourGlass);
        m->InStergere = true;
    }
    ~TGenerare()
    {
        // Covers the early returns and exceptions; on the paths that already lowered the flag,
        // clearing it again changes nothing.
        m->InStergere = false;
        Screen->SetCursor(vechi);
    }
};

// Serves the pages whose lines have VALDOC and VALLEI; the caller names the two header totals. The
// closing -1 pair means that no discount total is kept.
void Totaluri(TNoteCreditDB *m, TQlvDBDetailTable *Linii, const char *TotalDoc, const char *TotalLei)
{
    m->SetTotaluri(Linii, Linii->FieldByName("VALDOC")->Index(), m->NoteCredit->FieldByName(TotalDoc)->Index(),
                   Linii->FieldByName("VALLEI")->Index(), m->NoteCredit->FieldByName(TotalLei)->Index(), -1, -1);
}
} // namespace

// Generates the lines of whichever page is active. The term, volume, quantity and penalty pages
// then update the centralisation under their own numbers, 1, 2, 3 and 5, which must match those
// used by the same pages' other actions. Gifts and provisions make no such call here.
void TFrmNoteCredit::btGenTerClick(TObject *)
{
    TNoteCreditDB *m = Modul();
    TGenerare g(m);
    TTabSheet *p = tabNC->ActivePage();
    if (p == pTermen)
    {
        m->GenerareTermene();
        // The guard covers only the generation: it is lowered by hand so that UpdateCentralizare
        // runs with InStergere off, instead of waiting for the destructor at the end of the
        // method.
        m->InStergere = false;
        UpdateCentralizare(1, m->NoteCreditT);
    }
    else if (p == pVolum)
    {
        m->GenerareVolum();
        m->InStergere = false;
        UpdateCentralizare(2, m->NoteCreditV);
    }
    else if (p == pCantitate)
    {
        m->GenerareCant();
        m->InStergere = false;
        UpdateCentralizare(3, m->NoteCreditC);
    }
    else if (p == pCadouri)
        m->GenerareCadouri();
    else if (p == pProviz)
        m->GenerareProvizioane(bDisc ? bDisc->KeyValue() : 0);
    else if (p == pPenalizari)
    {
        // Penalties need a partner; without one nothing is generated, and the destructor restores
        // the cursor and the guard.
        const int64_t part = HI("CODPART");
        if (part == 0)
            return;
        auto q = qlvtools::OpenSql("SELECT COALESCE(FARAPENALIZARI, 0) FROM <OWNER>.NPART WHERE CODPART = " +
                                   IntToStr(part));
        // Only a FARAPENALIZARI of 1 excludes the partner. A null is read as 0, and generation
        // also goes ahead when the query returns no row.
        if (!q->Eof() && q->Fields(0)->AsInteger() == 1)
        {
            Informeaza("Partener exclus de la penalitati !``", "Atentie");
            return;
        }
        m->GenerarePenalitati();
        m->InStergere = false;
        UpdateCentralizare(5, m->NoteCreditP);
    }
}

// Deletes the current term line, then renews the centralisation and the header's term totals with
// the grid's controls disabled, and enables them again on failure too.
void TFrmNoteCredit::bDelTerClick(TObject *)
{
    TNoteCreditDB *m = Modul();
    TQlvDBDetailTable *t = m->NoteCreditT;
    if (!t->Active() || t->IsEmpty())
        return;
    t->DisableControls();
    try
    {
        t->Delete();
        // Taken after the deletion, so it marks the neighbouring line. It is used only if lines
        // remain and it is still valid after the recomputation.
        const TBookmark loc = t->GetBookmark();
        UpdateCentralizare(1, t);
        Totaluri(m, t, "TOTALT", "TOTALLEIT");
        if (!t->IsEmpty() && t->BookmarkValid(loc))
            t->GotoBookmark(loc);
    }
    catch (...)
    {
        t->EnableControls();
        throw;
    }
    t->EnableControls();
}

// Works like the term page's deletion, but with centralisation number 5 and the totals TOTALP and
// TOTALLEIP.
void TFrmNoteCredit::bDelPenClick(TObject *)
{
    TNoteCreditDB *m = Modul();
    TQlvDBDetailTable *t = m->NoteCreditP;
    if (!t->Active() || t->IsEmpty())
        return;
    t->DisableControls();
    try
    {
        t->Delete();
        const TBookmark loc = t->GetBookmark();
        UpdateCentralizare(5, t);
        Totaluri(m, t, "TOTALP", "TOTALLEIP");
        if (!t->IsEmpty() && t->BookmarkValid(loc))
            t->GotoBookmark(loc);
    }
    catch (...)
    {
        t->EnableControls();
        throw;
    }
    t->EnableControls();
}

// Sums ValPlata over the lines of one article, or over all lines when CodObiect is below 1. The
// walk runs on a clone, so callers that are themselves looping over the lines keep their place.
// The sum isn't rounded.
double TFrmNoteCredit::GetTotalPlata(int64_t CodObiect) const
{
    TMemTable c;
    c.CloneCursor(*Modul()->NoteCreditT);
    double t = 0;
    for (c.First(); !c.Eof(); c.Next())
        if (CodObiect < 1 || Cod(&c, "CodObiect") == CodObiect)
            t += Val(&c, "ValPlata");
    return t;
}

// Fills the term lines in one of three ways. A correction applies DISCTER through
// ActualizeazaPrinProcent. A client's note takes each line's own Discount when there is a
// contract, and otherwise shares DISCTER in proportion to ValPlata. The remaining note types
// share, article by article, the amount found in the centralisation.
void TFrmNoteCredit::grdTerColumns12TitleButtonClick(TObject *)
{
    TNoteCreditDB *m = Modul();
    TDataSet *h = m->NoteCredit;
    if (!InEditare())
        return;
    TQlvDBDetailTable *t = m->NoteCreditT;
    const double disc = Val(h, "DISCTER");
    if (HI("CORECTIE") != 0)
    {
        // the note type's own term article and kind: a supplier's correction stays on the supplier's side
        m->ActualizeazaPrinProcent(t, disc, ArticolPagina(1), TipDiscPagina(1));
        return;
    }
    TMemTable c;
    c.CloneCursor(*t);
    if (HI("TIPDOC") == tipnc::Client)
    {
        const bool contract = HI("CODCONTRACT") != 0;
        double total = 0;
        if (!contract)
        {
            // Both tests come before the first write, so a zero value or a zero total leaves the
            // lines untouched and the division below always has a divisor.
            if (disc == 0)
                return;
            total = QlvRound(GetTotalPlata(0), 2);
            if (total == 0)
                return;
        }
        for (c.First(); !c.Eof(); c.Next())
        {
            c.Edit();
            // With a total of 400 and a DISCTER of 50, a line with ValPlata 100 gets 100 / 400 *
            // 50 = 12.50.
            c.FieldByName("Valoare")->SetAsFloat(contract ? Val(&c, "Discount")
                                                          : QlvRound(Val(&c, "ValPlata") / total * disc, 2));
            c.Post();
        }
        UpdateCentralizare(1, t);
        return;
    }
    TDataSet *z = m->Centralizare;
    for (c.First(); !c.Eof(); c.Next())
    {
        const int64_t obiect = Cod(&c, "CodObiect");
        const double total = GetTotalPlata(obiect);
        if (total == 0)
            break;
        // Remains 0 when the centralisation has no matching row, and the line's value then becomes
        // 0.
        double facturat = 0;
        TMemTable zc;
        // The search uses its own clone and stops at the first row that holds the term discount
        // article and is associated with the line's article.
        zc.CloneCursor(*static_cast<TQlvDBDetailTable *>(z));
        for (zc.First(); !zc.Eof(); zc.Next())
            if (Cod(&zc, "CodObiect") == m->KArtDiscPrimTer && Cod(&zc, "CodObiectAsoc") == obiect)
            {
                facturat = Val(&zc, "Facturat");
                break;
            }
        c.Edit();
        // A line paying 300 of its article's 1200, with 80 invoiced, receives 20.00.
        c.FieldByName("Valoare")->SetAsFloat(QlvRound(Val(&c, "ValPlata") / total * facturat, 2));
        c.Post();
    }
}
