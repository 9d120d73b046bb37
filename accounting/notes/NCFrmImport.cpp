// The note window's add-menu copies: an earlier note (reversed) or a template poured in place of the note's
// lines, and the balance corrections of a dataset file appended after them.
#include "accounting/notes/NCDB.h"
#include "accounting/notes/NCFrm.h"
#include "accounting/notes/NcCols.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/utils/WinOpenDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/DataPacket.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <memory>

namespace
{
// Brings lines into the open note from three sources: a template, an earlier note with its values
// reversed, or a dataset file of corrections. The first two share ImportaNota, which lets the user
// pick a note, deletes the present lines while lowering the header total, and leaves the filling
// to ImportaDinSablonul. The file path goes through ImportaCorectii, which keeps the present lines
// and appends after them. SkipLastZero is held on during these runs by a scope guard.
constexpr auto *I = &NcInt;
constexpr auto *F = &NcFloat;

// The note being edited when it has a date; otherwise the date is asked for.
TDataSet *NotaCuData()
{
    TDataSet *t = DBNc ? DBNc->NcTable : nullptr;
    if (!t)
        return nullptr;
    // A date of 0 counts as missing, just like null. The focus goes to the date field so that the
    // user can fill it and repeat the command.
    if (t->Fields(fNC_DataDoc)->IsNull() || F(t, fNC_DataDoc) == 0)
    {
        NcEroare("Introdu data document !!");
        t->Fields(fNC_DataDoc)->FocusControl();
        return nullptr;
    }
    return t;
}

// Holds SkipLastZero on for a scope and turns it off on every way out, exceptions included. It
// sets false instead of restoring the earlier value, so two of these must not be nested.
struct FaraZero
{
    TDBNc *m;
    explicit FaraZero(TDBNc *M) : m(M) { m->SkipLastZero = true; }
    ~FaraZero() { m->SkipLastZero = false; }
};
} // namespace

void TFrmNc::ComandaAdaug(int Tag)
{
    switch (Tag)
    {
    case 1:
        Importdinsabloane1Click();
        break;
    case 2:
        ImportdinQuelvar1Click();
        break;
    case 3:
        Repunerenotadinlunileprecedente1Click();
        break;
    case 4:
        ImportnotecontabileCDS1Click();
        break;
    case 5:
        ImportnotecontabiledinformatXLS1Click();
        break;
    case 6:
        ImportnotecontabiledinformatXLS2Click();
        break;
    default:
        break;
    }
}

void TFrmNc::Importdinsabloane1Click()
{
    TDataSet *t = NotaCuData();
    if (!t)
        return;
    FaraZero f(DBNc);
    // Sign 1 keeps the template's values as they are.
    ImportaNota(DBNc->ViewMicSabloane, 1);
    DBNc->SetTag(35);
}

void TFrmNc::Repunerenotadinlunileprecedente1Click()
{
    TDataSet *t = NotaCuData();
    if (!t)
        return;
    // The subunit is set before ImportaNota asks for the view. The sign -1 then turns a stored 150
    // into -150, so the copy cancels the earlier note.
    DBNc->SubunitateNC = I(t, fNC_Subunitatea);
    FaraZero f(DBNc);
    ImportaNota(DBNc->ViewMic, -1);
}

void TFrmNc::ImportaNota(TQlvDBDataViewInfo *View, int32_t Semn)
{
    TQlvDBMasterTable *t = DBNc->NcTable;
    TDataSet *l = DBNc->Nc1;
    // the search's rows must not take the note's place as the table's current view
    TComponent *vedere = t->CurrentView();
    // The view number is derived from the window's address, so that windows open together tend to
    // get different views. The mask keeps 30 bits, so the sum stays positive and fits an int.
    TDataSet *v = View->GetView(int(intptr_t(this) & 0x3FFFFFFF) + 7);
    t->SetCurrentView(vedere);
    TQlvDBDataViewProps *p = v ? GetDataViewProps(v) : nullptr;
    QChar key(13);
    const bool ales = p && p->ShowSearch(key, BAddSpec, 0, 0, 0) == 1;
    // The current view is put back again, because the search dialog has run since the first time,
    // and this must happen even when nothing was chosen.
    t->SetCurrentView(vedere);
    if (!ales)
        return;
    // The key is taken before the lines are touched; from here on the present lines are replaced.
    const int64_t cod = v->FieldByName("CODNC")->AsLargeInt();
    if (t->State() != dsEdit && t->State() != dsInsert)
        t->Edit();
    if (l->State() == dsEdit || l->State() == dsInsert)
        l->Post();
    // Lines hidden by a filter would survive the deletion below, so the filter goes first.
    NcFiltreaza(l, String());
    for (l->Last(); !l->IsEmpty(); l->Last())
    {
        // The value is read before the delete, as afterwards the cursor stands on another line.
        // With lines of 100 and 50 and a total of 150, the total goes to 100 and then to 0.
        const double valoare = F(l, fNC1_Valoare);
        l->Delete();
        // The edit state is checked on every pass, since a line's deletion may have taken the
        // header out of it.
        if (t->State() != dsEdit && t->State() != dsInsert)
            t->Edit();
        t->Fields(fNC_Valoare)->SetAsFloat(F(t, fNC_Valoare) - valoare);
    }
    ImportaDinSablonul(cod, Semn);
}

void TFrmNc::ImportnotecontabileCDS1Click()
{
    String fisier;
    if (!Open_FileName("Fisiere CDS (*.CDS)|*.CDS", fisier))
        return;
    TMemTable corectii(nullptr);
    // the other database layer's data packet, else the memory table's own storage
    String eroare;
    // The second reader is tried only when the first refuses the file; the error text of the first
    // is not shown.
    if (!LoadDataPacket(fisier, corectii, eroare))
        try
        {
            corectii.LoadFromFile(fisier);
        }
        catch (const Exception &)
        {
            NcEroare("Structura fisierului nu corespunde formatului de import Nota Contabila !");
            return;
        }
    ImportaCorectii(&corectii);
}

void TFrmNc::ImportaCorectii(TDataSet *Corectii)
{
    TDataSet *t = DBNc->NcTable, *l = DBNc->Nc1;
    FaraZero f(DBNc);
    try
    {
        // The fields are fetched only for the exception a missing column raises, so a wrong file
        // is refused before any line is added.
        for (const char *c : {"Gest", "Debit", "Credit", "Val", "Obs"})
            Corectii->FieldByName(c);
        if (l->State() == dsEdit || l->State() == dsInsert)
            l->Post();
        // new keys below every temporary key of the note: two files, or lines added by hand, never share one
        int64_t cheie = 0;
        // Without the filter, hidden lines are counted as well. With keys -2 and 15 the minimum is
        // -2, and the first new line gets -3.
        NcFiltreaza(l, String());
        for (l->First(); !l->Eof(); l->Next())
            cheie = std::min(cheie, I(l, fNC1_CodNC1));
        for (Corectii->First(); !Corectii->Eof(); Corectii->Next())
        {
            AnaliticGest.clear();
            const int64_t gest = GetCodGestBySimbol(Corectii->FieldByName("Gest")->AsString());
            // A negative code skips the row, while 0 is accepted and written to the line.
            if (gest < 0)
                continue;
            String simbolD = Corectii->FieldByName("Debit")->AsString();
            String simbolC = Corectii->FieldByName("Credit")->AsString();
            const int64_t contD = GetCodContBySimbol(simbolD);
            const int64_t contC = GetCodContBySimbol(simbolC);
            l->Append();
            l->Fields(fNC1_CodNC1)->SetAsLargeInt(--cheie);
            l->Fields(fNC1_CodNC)->SetAsLargeInt(I(t, fNC_CodNC));
            l->Fields(fNC1_ContD)->SetAsLargeInt(contD);
            // An account that was not found is stored as 0 and its symbol is left unset.
            if (contD != 0)
                l->Fields(fNC1_SimbolContD)->SetAsString(simbolD);
            l->Fields(fNC1_ContC)->SetAsLargeInt(contC);
            if (contC != 0)
                l->Fields(fNC1_SimbolContC)->SetAsString(simbolC);
            l->Fields(fNC1_Valoare)->SetAsFloat(Corectii->FieldByName("Val")->AsFloat());
            l->Fields(fNC1_Obs)->SetAsString(Corectii->FieldByName("Obs")->AsString());
            l->Fields(fNC1_CodGest)->SetAsLargeInt(gest);
            l->Post();
            // PartD and PartC are not written here, so they are read back from the line after the
            // post to decide which sides need an obligation row.
            if (I(l, fNC1_PartD) == 1)
                ScrieLinieObligatii(Func_tsNotaContabilaDebit());
            if (I(l, fNC1_PartC) == 1)
                ScrieLinieObligatii(Func_tsNotaContabilaCredit());
            // Writing the obligations may leave the line in edit, and it has to be posted before
            // the next append.
            if (l->State() == dsEdit || l->State() == dsInsert)
                l->Post();
            NcFiltreaza(DBNc->ObligPIF, String());
        }
    }
    catch (const EAbort &)
    {
        // EAbort is a kind of Exception, so it must be caught first; otherwise a deliberate stop
        // would be reported as a wrong file structure.
        throw;
    }
    catch (const Exception &)
    {
        // Only the half-filled line is dropped; rows posted before it stay in the note.
        if (l->State() == dsInsert)
            l->Cancel();
        NcEroare("Structura fisierului nu corespunde formatului de import Nota Contabila !");
    }
}
