// The credit-note window's provisions page: the detailed or centralised view, a line's value or a criterion's
// total carried into the centralisation and the totals, and the lines deleted one by one or a criterion at once.
#include "sales/creditnotes/NoteCreditFrm.h"

#include "sales/creditnotes/NNoteCreditDB.h"
#include "sales/creditnotes/NNoteCreditDBCampuri.h"

#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>
#include <vector>

using notecredit::Cod;
using notecredit::Val;

namespace
{
// A missing field and a null one both give an empty string, so names can be compared without a
// separate test for either.
String TextCamp(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f && !f->IsNull() ? f->AsString() : String();
}

// A rate as the centralised rows keep it: two decimals.
bool AcelasiProcent(double a, double b)
{
    // Rounding to hundredths hides differences left by floating-point storage: 19.001 and 19 both
    // become 1900 and match, while 19.01 becomes 1901 and doesn't.
    return std::llround(a * 100) == std::llround(b * 100);
}
} // namespace

// Exactly one of the two grids is visible. The same check box tells bDelProvClick whether to
// delete a single line or a whole criterion.
void TFrmNoteCredit::chkCentralizatAfterChange(TObject *)
{
    const bool c = chkCentralizat->Checked();
    grdProvC->SetVisible(c);
    grdProv->SetVisible(!c);
}

// Passes three pairs of line column and header field, by index: document value, lei value and
// discount value.
void TFrmNoteCredit::TotaluriProvizioane()
{
    TNoteCreditDB *m = Modul();
    TQlvDBDetailTable *z = m->NoteCreditZ;
    TDataSet *h = m->NoteCredit;
    m->SetTotaluri(z, z->FieldByName("VALDOC")->Index(), h->FieldByName("TOTALZ")->Index(),
                   z->FieldByName("VALLEI")->Index(), h->FieldByName("TOTALLEIZ")->Index(),
                   z->FieldByName("VALOARE")->Index(), h->FieldByName("TOTALDISCZ")->Index());
}

// Carries a typed line value upwards: the line is posted, the centralisation updated, the
// criterion's row recomputed and the totals renewed. Changes to other fields are ignored.
void TFrmNoteCredit::DSNoteCreditZDataChange(TObject *, TField *Field)
{
    TNoteCreditDB *m = Modul();
    if (!Field || UpperCase(Field->FieldName()) != "VALOARE" || m->SkipChanges || m->InStergere)
        return;
    TDataSet *z = m->NoteCreditZ;
    // Keeps this handler from entering itself again when the Post and the centralisation raise
    // further data changes.
    m->InStergere = true;
    try
    {
        if (z->State() == dsEdit || z->State() == dsInsert)
            z->Post();
        UpdateCentralizare(4, z);
    }
    catch (...)
    {
        m->InStergere = false;
        throw;
    }
    m->InStergere = false;
    // Recomputing the criterion's row changes its Valoare, which would make the centralised grid's
    // handler spread that sum back over the lines; this flag stops it.
    FaraRepartizare = true;
    try
    {
        m->CentralizeazaPeCriteriu(TextCamp(z, "DenCriteriu"), Val(z, "ProcTVA"));
    }
    catch (...)
    {
        FaraRepartizare = false;
        throw;
    }
    FaraRepartizare = false;
    TotaluriProvizioane();
}

// The opposite direction: a total typed on a centralised row is passed down to the lines of its
// criterion and VAT rate. It stays idle while the row is being written from the lines.
void TFrmNoteCredit::DSNoteCreditZCDataChange(TObject *, TField *Field)
{
    TNoteCreditDB *m = Modul();
    if (!Field || UpperCase(Field->FieldName()) != "VALOARE" || FaraRepartizare || m->SkipChanges)
        return;
    TDataSet *c = m->NoteCreditZC;
    m->RepartizeazaPeCriteriu(TextCamp(c, "DenCriteriu"), Val(c, "Valoare"), Val(c, "ProcTVA"));
    TotaluriProvizioane();
}

// Deletes only the detail lines; the centralised row, the centralisation and the totals are left
// to the caller.
void TFrmNoteCredit::StergeTotCriteriu(const String &DenCriteriu, double ProcTVA, const String &DenClasa)
{
    // the stored names are compared as values: a name with an apostrophe matches only itself
    TQlvDBDetailTable *z = Modul()->NoteCreditZ;
    // The matches are collected before anything is deleted, so the walk isn't disturbed by rows
    // vanishing under it; the deletions then run from last to first.
    std::vector<TBookmark> ale;
    for (z->First(); !z->Eof(); z->Next())
        if (TextCamp(z, "DenCriteriu") == DenCriteriu && AcelasiProcent(Val(z, "ProcTVA"), ProcTVA) &&
            TextCamp(z, "Den_ClaseDisc") == DenClasa)
            ale.push_back(z->GetBookmark());
    for (auto it = ale.rbegin(); it != ale.rend(); ++it)
    {
        z->GotoBookmark(*it);
        z->Delete();
    }
}

void TFrmNoteCredit::bDelProvClick(TObject *)
{
    TNoteCreditDB *m = Modul();
    TDataSet *z = m->NoteCreditZ;
    // On a correction of kind 2, a line that has a CodObligStins can't be removed.
    if (HI("CORECTIE") == 2 && z->Active() && !z->IsEmpty() && Cod(z, "CodObligStins") > 0)
        return;
    if (chkCentralizat->Checked())
    {
        TDataSet *c = m->NoteCreditZC;
        if (!c->Active() || c->IsEmpty())
            return;
        c->DisableControls();
        try
        {
            // The criterion, rate and class are read from the centralised row, so its lines have
            // to go before the row itself does.
            StergeTotCriteriu(TextCamp(c, "DenCriteriu"), Val(c, "ProcTVA"), TextCamp(c, "Den_ClaseDisc"));
            c->Delete();
            UpdateCentralizare(4, z);
            TotaluriProvizioane();
        }
        catch (...)
        {
            c->EnableControls();
            throw;
        }
        c->EnableControls();
        return;
    }
    if (!z->Active() || z->IsEmpty())
        return;
    z->DisableControls();
    try
    {
        // Criterion and rate are taken before the deletion, because afterwards the cursor stands
        // on another line, possibly of another criterion.
        const String criteriu = TextCamp(z, "DenCriteriu");
        const double tva = Val(z, "ProcTVA");
        z->Delete();
        // Marks the line that took the deleted one's place, to return there once the recomputation
        // is over.
        const TBookmark loc = z->GetBookmark();
        UpdateCentralizare(4, z);
        TotaluriProvizioane();
        // The criterion's row is rebuilt from the remaining lines without being spread over them
        // again; the catch block also clears the flag.
        FaraRepartizare = true;
        m->CentralizeazaPeCriteriu(criteriu, tva);
        FaraRepartizare = false;
        if (!z->IsEmpty() && z->BookmarkValid(loc))
            z->GotoBookmark(loc);
    }
    catch (...)
    {
        FaraRepartizare = false;
        z->EnableControls();
        throw;
    }
    z->EnableControls();
}
