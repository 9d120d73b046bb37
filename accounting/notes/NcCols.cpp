// Reading the notes' working tables by position.
#include "accounting/notes/NcCols.h"

#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

// Gives the notes code null-tolerant reads by column position, message helpers and small dataset
// operations. The readers work on the current row and turn a null into zero or empty text, so
// callers cannot tell the two apart.
int64_t NcInt(TDataSet *t, int Col)
{
    TField *f = t->Fields(Col);
    return f->IsNull() ? 0 : f->AsLargeInt();
}

double NcFloat(TDataSet *t, int Col)
{
    TField *f = t->Fields(Col);
    return f->IsNull() ? 0.0 : f->AsFloat();
}

String NcStr(TDataSet *t, int Col)
{
    TField *f = t->Fields(Col);
    return f->IsNull() ? String() : f->AsString();
}

void NcEroare(const String &Mesaj)
{
    MultiLangMsgDlg(Mesaj, String(), mtError, taCenter, {mbOK}, mbOK, 0);
}

bool NcConfirmat(const String &Mesaj)
{
    return MultiLangMsgDlg(Mesaj, String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) == qmrYes;
}

void NcFiltreaza(TDataSet *t, const String &Text)
{
    // Filtering is switched off first, so the new text is not applied until it is complete.
    t->SetFiltered(false);
    t->SetFilter(Text);
    t->SetFiltered(!Text.isEmpty());
}

void NcPosteaza(TDataSet *t)
{
    if (t->State() == dsEdit || t->State() == dsInsert)
        t->Post();
}

void NcCopieUltimaLinie(TDataSet *Linii, TDataSet *Buffer)
{
    // Only browse state qualifies, because moving to the last row would post a pending edit.
    if (Linii->Active() && !Linii->IsEmpty() && Linii->State() == dsBrowse)
    {
        Linii->Last();
        if (Buffer->IsEmpty())
            Buffer->Append();
        else
            Buffer->Edit();
        for (int i = 0; i < Linii->FieldCount() && i < Buffer->FieldCount(); ++i)
            Buffer->Fields(i)->SetValue(Linii->Fields(i)->AsVariant());
        Buffer->Post();
    }
    else
    {
        // A pending row is posted first, so Delete then removes a stored row.
        NcPosteaza(Buffer);
        if (!Buffer->IsEmpty())
            Buffer->Delete();
    }
}
