// The line engine of a document form.
#include "documents/DocArticole.h"

#include "tools/QlvToolsProc.h"
#include "tools/SelectArtObj.h"
#include "tools/SelectLimbaUMSec.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

namespace
{
// A null dataset or a position outside 0 to FieldCount() - 1 gives nullptr, so callers that test
// the result can treat a column as optional.
TField *Camp(TDataSet *t, int32_t pos) { return t && pos >= 0 && pos < t->FieldCount() ? t->Fields(pos) : nullptr; }

String Text(TDataSet *d, const char *c)
{
    TField *f = d ? d->FindField(c) : nullptr;
    return f && !f->IsNull() ? f->AsString() : String();
}

bool InEditare(TDataSet *t) { return t->State() == dsEdit || t->State() == dsInsert; }
} // namespace

TDocArticole::TDocArticole(bool WithSelector)
{
    if (WithSelector)
        FSelArt = new TSelectArtObj(TArtViewTip{});
}

TDocArticole::~TDocArticole()
{
    delete FSelArt;
    delete FSelUM;
}

void TDocArticole::SelecteazaArticole(TControl *Control, bool Multi)
{
    // Without a selector, a line table or edit rights nothing opens. The callback then adds a line
    // when several articles may be chosen or the table is empty, and otherwise overwrites the
    // current line.
    if (!FSelArt || !DocTable || !FEditabil)
        return;
    FSelArt->FMultiSelect = Multi;
    FSelArt->Execute(QChar(13), Control, false, Multi,
                     [this, Multi](TDataSet *Ales) { ScrieArticol(Ales, Multi || DocTable->IsEmpty()); });
}

void TDocArticole::ScrieArticol(TDataSet *Ales, bool LinieNoua)
{
    if (!DocTable || !Ales)
        return;
    bool poate = true;
    if (FBeforeArtSelected)
        FBeforeArtSelected(Ales, poate);
    // The veto is read before the query and before any change to DocTable, so a refused article
    // leaves the line table untouched.
    if (!poate)
        return;
    // A non-zero object code held by the selector wins over the CODOBIECT of the chosen row.
    const int64_t obiect = FSelArt && FSelArt->FCodObiect != 0 ? FSelArt->FCodObiect
                                                                : Ales->FieldByName("CODOBIECT")->AsLargeInt();
    // the article's main unit, its name and VAT
    // the line starts in the article's main unit (its own row among the units, parity 1)
    auto q = qlvtools::OpenSql(
        "SELECT O.DENUMIRE, U.CODUM1, U.DEN_UM1, COALESCE(T.PROCENT, 0), O.CODEXTERN, O.CODINTERN "
        "FROM <OWNER>.NARTOBJ O JOIN <OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL "
        "LEFT JOIN <OWNER>.NUM1 U ON U.CODUM1 = (SELECT MIN(U2.CODUM1) FROM <OWNER>.NUM1 U2 WHERE U2.CODUM = A.CODUM "
        "AND COALESCE(U2.SECUNDARA, 0) = 0) LEFT JOIN <OWNER>.NTVA T ON T.CODTVA = A.CODTVA WHERE O.CODOBIECT = " +
        IntToStr(obiect));
    // While this is set, DetailDataChange returns at once, so the field writes below do not move
    // the totals one by one.
    FInScriere = true;
    // Clears the flag on exit by exception too; left set, it would stop DetailDataChange from
    // counting later edits.
    struct Gata
    {
        bool &f;
        ~Gata() { f = false; }
    } gata{FInScriere};
    if (LinieNoua)
        DocTable->Append();
    else if (!InEditare(DocTable))
        DocTable->Edit();
    auto pune = [this](int32_t pos, const Variant &v)
    {
        if (TField *f = Camp(DocTable, pos))
            f->SetValue(v);
    };
    pune(fld_Obiect, Variant(obiect));
    const String den = Text(Ales, "DENOBIECT");
    // The name comes from DENOBIECT, then from the query; DENUMIRE of the chosen row serves when
    // the query found no object.
    pune(fld_DenObiect, Variant(!den.isEmpty() ? den : q->Eof() ? Text(Ales, "DENUMIRE") : q->Fields(0)->AsString()));
    if (!q->Eof())
    {
        pune(fld_UMSec, Variant(q->Fields(1)->AsLargeInt()));
        pune(fld_DenUM, Variant(q->Fields(2)->AsString()));
        pune(fld_ProcTVA, Variant(q->Fields(3)->AsFloat()));
        pune(fld_CodExtern, Variant(q->Fields(4)->AsString()));
        pune(fld_CodIntern, Variant(q->Fields(5)->AsString()));
    }
    // Parity 1 goes with the main unit written above; SelecteazaUMSec replaces both together.
    pune(fld_Paritate, Variant(1.0));
    DocTable->Post();
    // Cleared before the after-hook runs, so quantities or prices that the hook sets are counted
    // by DetailDataChange.
    FInScriere = false;
    DetailRecordChange();
    if (FAfterArtSelected)
        FAfterArtSelected(Ales);
}

void TDocArticole::SelecteazaUMSec(TControl *Control)
{
    TField *obiect = Camp(DocTable, fld_Obiect);
    // fld_UMSec is tested here because the code below uses that field without a null check, unlike
    // the unit name and parity.
    if (!obiect || DocTable->IsEmpty() || !FEditabil || fld_UMSec < 0)
        return;
    auto q = qlvtools::OpenSql("SELECT A.CODUM FROM <OWNER>.NARTOBJ O JOIN <OWNER>.NART A ON A.CODARTICOL = "
                               "O.CODARTICOL WHERE O.CODOBIECT = " +
                               IntToStr(obiect->AsLargeInt()));
    if (q->Eof())
        return;
    if (!FSelUM)
        FSelUM = new TSelectUMSec;
    FSelUM->FCurrentUMSec = Camp(DocTable, fld_UMSec)->AsLargeInt();
    FSelUM->Execute(QChar(13), Control, q->Fields(0)->AsLargeInt(),
                    [this](TDataSet *)
                    {
                        if (!InEditare(DocTable))
                            DocTable->Edit();
                        Camp(DocTable, fld_UMSec)->SetAsLargeInt(FSelUM->FUMSec);
                        if (TField *d = Camp(DocTable, fld_DenUM))
                            d->SetAsString(FSelUM->FDenUMSec);
                        // A parity of zero or less is stored as 1. This write happens with
                        // FInScriere off, so DetailDataChange can count it.
                        if (TField *p = Camp(DocTable, fld_Paritate))
                            p->SetAsFloat(FSelUM->FParitate > 0 ? FSelUM->FParitate : 1);
                        DocTable->Post();
                    });
}

// Remembers what the current line contributes to the totals. It has to run whenever the current
// line changes, or the next difference would be taken against another line's figures. No line
// gives 0, 0 and parity 1.
void TDocArticole::DetailRecordChange()
{
    TField *c = Camp(DocTable, fld_Cant), *p = Camp(DocTable, fld_Pret), *r = Camp(DocTable, fld_Paritate);
    const bool are = DocTable && DocTable->Active() && !DocTable->IsEmpty();
    OldCant = are && c ? c->AsFloat() : 0;
    OldPret = are && p ? p->AsFloat() : 0;
    OldParitate = are && r && r->AsFloat() != 0 ? r->AsFloat() : 1;
}

void TDocArticole::DetailDataChange(TField *Field)
{
    if (!Field || FInScriere || !DocTable)
        return;
    const int32_t i = Field->Index();
    if (i != fld_Cant && i != fld_Pret && i != fld_Paritate)
        return;
    TField *c = Camp(DocTable, fld_Cant), *p = Camp(DocTable, fld_Pret), *r = Camp(DocTable, fld_Paritate);
    const double cant = c ? c->AsFloat() : 0, pret = p ? p->AsFloat() : 0;
    const double paritate = r && r->AsFloat() != 0 ? r->AsFloat() : 1;
    // the line's share of the totals moves from what it was to what it is
    TotalCant += cant * paritate - OldCant * OldParitate;
    TotalValoare += cant * pret - OldCant * OldPret;
    // The new figures become the base for the next change; otherwise the same difference would be
    // added twice.
    OldCant = cant;
    OldPret = pret;
    OldParitate = paritate;
}

void TDocArticole::MasterRecordChange()
{
    TotalCant = TotalValoare = 0;
    if (DocTable && DocTable->Active() && !DocTable->IsEmpty())
    {
        TField *c = Camp(DocTable, fld_Cant), *p = Camp(DocTable, fld_Pret), *r = Camp(DocTable, fld_Paritate);
        // The full recount walks the table, so the user's line is bookmarked and the controls are
        // disabled until the cursor is back.
        const TBookmark b = DocTable->GetBookmark();
        DocTable->DisableControls();
        for (DocTable->First(); !DocTable->Eof(); DocTable->Next())
        {
            const double cant = c ? c->AsFloat() : 0;
            TotalCant += cant * (r && r->AsFloat() != 0 ? r->AsFloat() : 1);
            // The value is quantity times price without parity, as in DetailDataChange and
            // DeleteRecord; the three must stay in step.
            TotalValoare += cant * (p ? p->AsFloat() : 0);
        }
        DocTable->GotoBookmark(b);
        DocTable->EnableControls();
    }
    DetailRecordChange();
}

void TDocArticole::DeleteRecord(bool ForceDelete)
{
    if (!DocTable || !DocTable->Active() || DocTable->IsEmpty() || (!FEditabil && !ForceDelete))
        return;
    if (OnBeforeDeleteLine)
        OnBeforeDeleteLine(DocTable);
    // Read again after the hook, which may have altered the line, and before Delete, while its
    // figures can still be subtracted.
    DetailRecordChange();
    TotalCant -= OldCant * OldParitate;
    TotalValoare -= OldCant * OldPret;
    DocTable->Delete();
    // The cursor now stands on another line or on none, so the remembered figures are taken anew.
    DetailRecordChange();
}
