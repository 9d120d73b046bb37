// The recipe's supply norms: the norms and the materials of the current one, the default and active marks, a norm
// deleted with its materials, a norm filled from the recipe's materials.
#include "production/recipes/ProdCompFrm.h"
#include "production/recipes/RetetaLinii.h"

#include "nomenclatures/CRelatieUM.h"
#include "production/data/NProdCompDB.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/SelectLimbaUMSec.h"

#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

using namespace retete_linii;

namespace
{
// True only for an open dataset with at least one row. Null and closed give false, so callers can
// pass a dataset that may not be there and read its current row once this holds.
bool Are(TDataSet *d)
{
    return d && d->Active() && !d->IsEmpty();
}

// Stores a pending edit or insert and leaves a dataset in any other state alone. Unlike Are, it
// dereferences d at once, so d must not be null.
void Posteaza(TDataSet *d)
{
    if (d->Active() && (d->State() == dsEdit || d->State() == dsInsert))
        d->Post();
}
} // namespace

// A new material of the current norm: its norm and recipe.
void TFrmProdComp::ImpliciteNormaMat(TDataSet *nm)
{
    TProdCompDB *m = ProdCompDB;
    // Stand-in: production norm synchronisation (the norm materials' new-line defaults): set here until the module
    // gives them
    nm->FieldByName("CodNorma")->SetAsLargeInt(Cod(m->ProdNorme, "CodNorma"));
    nm->FieldByName("CodProdComp")->SetAsLargeInt(Cod(m->ProdComp, "CodProdComp"));
}

// A new norm appended: a key below the others', the recipe, the next number, active from today, the first one the
// default.
void TFrmProdComp::NormaNoua()
{
    TProdCompDB *m = ProdCompDB;
    TDataSet *n = m->ProdNorme;
    // Read before Append, so the number is worked out from the norms that already exist.
    const int32_t urmatorul = m->GetIdxNorme() + 1;
    // Starting at 0 and taking minimums keeps new keys negative and apart from positive ones: with
    // keys 12 and 15 the new norm gets -1, with 12 and -3 it gets -4. The walk uses a clone so
    // that the cursor of ProdNorme stays where it is.
    int64_t cheie = 0;
    {
        TMemTable *c = m->ProdNorme->Clone();
        for (c->First(); !c->Eof(); c->Next())
            cheie = std::min(cheie, Cod(c, "CodNorma"));
    }
    n->Append();
    // Stand-in: production norm synchronisation (the norms' new-record defaults): set here until the module gives them
    if (n->FieldByName("CodNorma")->IsNull())
        n->FieldByName("CodNorma")->SetAsLargeInt(cheie - 1);
    n->FieldByName("CodProdComp")->SetAsLargeInt(Cod(m->ProdComp, "CodProdComp"));
    // A number already given to the record is kept; only null or 0 is replaced.
    if (n->FieldByName("IndexLocal")->IsNull() || n->FieldByName("IndexLocal")->AsInteger() == 0)
        n->FieldByName("IndexLocal")->SetAsInteger(urmatorul);
    n->FieldByName("Implicit")->SetAsInteger(0);
    n->FieldByName("Activ")->SetAsInteger(1);
    n->FieldByName("DATAACTIV")->SetAsDateTime(Date());
    // The new record is not posted yet, so a count of 0 means the recipe had no norm before this
    // one.
    if (n->RecordCount() == 0)
        n->FieldByName("Implicit")->SetAsInteger(1);
}

// Narrows the materials to the current norm by a filter on CodNorma, then sets the column locks
// for it. Other methods call it directly whenever they need that filter to match the current norm.
// With no current norm it returns early and leaves the filter as it was.
void TFrmProdComp::ProdNormeAfterScroll()
{
    TProdCompDB *m = ProdCompDB;
    if (FInchis || !m || !Are(m->ProdNorme) || !m->NormeMat->Active())
        return;
    m->NormeMat->SetFilter("CodNorma = " + IntToStr(Cod(m->ProdNorme, "CodNorma")));
    m->NormeMat->SetFiltered(true);
    SetReadOnlyColumnsNorme();
}

// Locks follow the marks of the current norm, so this must run again after a scroll and after
// either mark changes. Both directions are written each time, since the columns are shared by all
// norms and keep the last setting.
void TFrmProdComp::SetReadOnlyColumnsNorme()
{
    TProdCompDB *m = ProdCompDB;
    if (!m || !Are(m->ProdNorme))
        return;
    const bool retrasa = Cod(m->ProdNorme, "Activ") == 0;
    for (const char *c : {"Activ", "Implicit"})
        if (TQlvDBColumn *col = gNorme->GetColumnByFieldName(c))
            col->SetReadOnly(retrasa);
    // the default norm's materials follow the recipe's
    const bool implicita = Cod(m->ProdNorme, "Implicit") == 1;
    for (int i = 0; i < gNormeMat->Columns()->Count(); ++i)
        gNormeMat->Columns()->Items(i)->SetReadOnly(implicita);
}

// A pending edit is posted first, so the new key and number are worked out with that norm already
// stored. ProdNormeAfterScroll then moves the materials filter to the new norm.
void TFrmProdComp::bAddNormaClick()
{
    TProdCompDB *m = ProdCompDB;
    if (!m || !m->ProdNorme->Active())
        return;
    TDataSet *n = m->ProdNorme;
    Posteaza(n);
    NormaNoua();
    n->Post();
    ProdNormeAfterScroll();
}

// The marks change by a click, not by typing. A click on the default mark moves it to the current
// norm; a click on the active mark retires the norm for good.
void TFrmProdComp::gNormeEditButtonClick(const String &Camp)
{
    TProdCompDB *m = ProdCompDB;
    if (!m || !Are(m->ProdNorme))
        return;
    TDataSet *n = m->ProdNorme;
    const String camp = UpperCase(Camp);
    if (camp == "IMPLICIT")
    {
        // The default mark can't be cleared by clicking it; it leaves a norm when another one
        // takes it or when the norm is retired.
        if (Cod(n, "Implicit") == 1)
            return;
        const int64_t curenta = Cod(n, "CodNorma");
        TMemTable *c = m->ProdNorme->Clone();
        // The old default is cleared through the clone, so the current norm stays current. The
        // loop stops at the first match because at most one norm is expected to hold the mark.
        for (c->First(); !c->Eof(); c->Next())
            if (Cod(c, "CodNorma") != curenta && Cod(c, "Implicit") == 1)
            {
                c->Edit();
                c->FieldByName("Implicit")->SetAsInteger(0);
                c->Post();
                break;
            }
        Editeaza(n);
        n->FieldByName("Implicit")->SetAsInteger(1);
        n->Post();
    }
    else if (camp == "ACTIV")
    {
        // Retiring is one way: a norm whose Activ is not 1 ignores the click.
        if (Cod(n, "Activ") != 1)
            return;
        const char *intrebare = "Atentie! O norma bifata ca INACTIVA nu se mai poate activa ulterior !## Continui ?";
        // Intreaba, when set, answers in place of the dialog.
        const bool da = Intreaba ? Intreaba(intrebare)
                                 : MultiLangMsgDlg(intrebare, "Confirmare", mtConfirmation, taCenter, {mbYes, mbNo},
                                                   mbYes, 0) == mrYes;
        if (!da)
            return;
        Editeaza(n);
        n->FieldByName("Activ")->SetAsInteger(0);
        n->FieldByName("DATAINACTIV")->SetAsDateTime(Date());
        // A retired norm gives up the default mark in the same post, so it is never stored as
        // both.
        if (Cod(n, "Implicit") == 1)
            n->FieldByName("Implicit")->SetAsInteger(0);
        n->Post();
    }
    SetReadOnlyColumnsNorme();
}

// Turns the first letter typed in the NORMA column into a capital while the recipe is being
// edited. It counts as first when the cell is empty or its whole text is selected and about to be
// replaced. Only a to z change: 'm' is 12 past 'a' and becomes 'M', 12 past 'A'.
void TFrmProdComp::gNormeKeyPress(const String &Camp, const String &Text, bool SelectatTot, char16_t &Key)
{
    TProdCompDB *m = ProdCompDB;
    if (!m || UpperCase(Camp) != "NORMA")
        return;
    TDataSet *h = m->ProdComp;
    if (h->State() != dsEdit && h->State() != dsInsert)
        return;
    if (Key >= u'a' && Key <= u'z' && (SelectatTot || Text.isEmpty()))
        Key = char16_t(Key - u'a' + u'A');
}

void TFrmProdComp::gNormeDeleteRecord()
{
    TProdCompDB *m = ProdCompDB;
    if (!m || !Are(m->ProdNorme))
        return;
    TDataSet *h = m->ProdComp;
    // A norm can be deleted only while the recipe itself is in edit or insert.
    if (h->State() != dsEdit && h->State() != dsInsert)
        return;
    TDataSet *nm = m->NormeMat;
    // The loop below deletes until nothing is visible, so this filter is what keeps the other
    // norms' materials out of it.
    nm->SetFilter("CodNorma = " + IntToStr(Cod(m->ProdNorme, "CodNorma")));
    nm->SetFiltered(true);
    for (nm->Last(); !nm->IsEmpty(); nm->Last())
        nm->Delete();
    // The old filter names a norm about to disappear. ProdNormeAfterScroll sets a new one for the
    // norm that becomes current; if none is left, the filter stays off.
    nm->SetFiltered(false);
    m->ProdNorme->Delete();
    ProdNormeAfterScroll();
}

void TFrmProdComp::bPrelMatClick()
{
    TProdCompDB *m = ProdCompDB;
    if (!m || !Are(m->ProdNorme))
        return;
    // Brings the filter up to date, so the emptiness test looks at this norm's materials alone.
    // The question is asked only when there is something to lose.
    ProdNormeAfterScroll();
    if (!m->NormeMat->IsEmpty())
    {
        const char *intrebare = "Materialele existente vor fi sterse ##Preiau din materialele retetei ?";
        const bool da = Intreaba ? Intreaba(intrebare)
                                 : MultiLangMsgDlg(intrebare, "Confirmare", mtConfirmation, taCenter, {mbYes, mbNo},
                                                   mbYes, 0) == mrYes;
        if (!da)
            return;
    }
    PreiaNormeMatDinMat();
}

// Replaces the current norm's materials with copies of the recipe's. It relies on a current norm,
// which bPrelMatClick checks beforehand, because the filter set for it limits the deletion. The
// old materials go first, so a recipe without materials leaves the norm empty.
void TFrmProdComp::PreiaNormeMatDinMat()
{
    TProdCompDB *m = ProdCompDB;
    if (!m)
        return;
    TDataSet *nm = m->NormeMat;
    ProdNormeAfterScroll();
    for (nm->Last(); !nm->IsEmpty(); nm->Last())
        nm->Delete();
    // Posted so that the line still being edited is in the copy.
    Posteaza(m->ProdMat);
    if (!Are(m->ProdMat) || !Are(m->ProdNorme))
        return;
    TMemTable *c = m->ProdMat->Clone();
    // A filter on the recipe's materials must not leave lines out of the norm.
    if (c->Filtered())
        c->SetFiltered(false);
    for (c->First(); !c->Eof(); c->Next())
    {
        nm->Append();
        ImpliciteNormaMat(nm);
        nm->FieldByName("CodMat")->SetAsLargeInt(Cod(c, "CodMat"));
        // These fields are copied only where both tables have them; CodMat and Den_Obiect are read
        // and written without that test.
        for (const char *camp : {"CodObiect", "Cant", "Pret", "D1", "D2", "D3", "IndexLocal", "CantUM1", "RelatieUM1",
                                 "DenUM", "Paritate", "CodUM", "CodUMSpec"})
            if (TField *f = c->FindField(camp))
                if (TField *t = nm->FindField(camp))
                    t->SetValue(f->Value());
        nm->FieldByName("Den_Obiect")->SetValue(c->FieldByName("Den_Obiect")->Value());
        nm->Post();
    }
}

void TFrmProdComp::InitDocNormeMatContext()
{
    if (TProdCompDB *m = ProdCompDB; m && DocArtObjNM)
    {
        LegaMotor(DocArtObjNM, m->NormeMat, "CODNORMEMAT", "CodObiect", "Pret", "Cant", "CodUM", "Den_Obiect",
                  "Paritate");
        DocArtObjNM->AfterArtSelected = [this](TDataSet *d) { AfterNormeMatSelectat(d); };
    }
}

void TFrmProdComp::bAddMatNormaClick(TControl *Sender)
{
    TProdCompDB *m = ProdCompDB;
    if (!m || !m->ProdNorme->Active())
        return;
    // Posting comes before the emptiness test, so a norm still being entered counts and its
    // materials have a stored norm to belong to.
    Posteaza(m->ProdNorme);
    if (m->ProdNorme->IsEmpty())
        return;
    Selecteaza(DocArtObjNM, Sender, true);
}

void TFrmProdComp::gNormeMatEditButtonClick(const String &Camp, TWinControl *Editor)
{
    TProdCompDB *m = ProdCompDB;
    if (m && UpperCase(Camp) == "DEN_OBIECT" && Are(m->ProdNorme) && Are(m->NormeMat))
        Selecteaza(DocArtObjNM, Editor ? Editor : gNormeMat, false);
}

void TFrmProdComp::AfterNormeMatSelectat(TDataSet *DataSet)
{
    TProdCompDB *m = ProdCompDB;
    // An empty table is accepted only while a line is being inserted; otherwise there is no line
    // to receive the chosen article.
    if (!m || !DataSet || !m->NormeMat->Active() || (m->NormeMat->IsEmpty() && m->NormeMat->State() != dsInsert))
        return;
    TDataSet *l = m->NormeMat;
    Editeaza(l);
    // Only a line without a norm gets the keys; changing the article on an existing line leaves
    // its norm alone.
    if (Cod(l, "CodNorma") == 0)
        ImpliciteNormaMat(l);
    PreiaArticol(l, DataSet, {"RelatieUM1", "D1", "D2", "D3"});
    // Asked for again because PreiaArticol may have left the line out of edit.
    Editeaza(l);
    l->FieldByName("Paritate")->SetAsFloat(1);
    l->Post();
    TQlvDataPanelFrm::GetForm()->ClearInfo();
    // The quantity is asked for last, once the line is posted with its article and a Paritate of
    // 1.
    CereCantitatea(l, DocArtObjNM, &TFrmProdComp::GetCantNormeMatFromRelatiiUM);
}

void TFrmProdComp::bDelMatNormaClick()
{
    TProdCompDB *m = ProdCompDB;
    if (m && Are(m->NormeMat))
        gNormeMat->DeleteSelectedRecords();
}

void TFrmProdComp::gNormeMatDeleteRecord()
{
    if (ProdCompDB)
        StergeLinie(DocArtObjNM, ProdCompDB->NormeMat);
}
