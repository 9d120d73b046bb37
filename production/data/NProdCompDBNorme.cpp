// A recipe's supply norms kept in step with its material lines: copies of a new line, a changed line's values and
// a deleted line's product, into the implicit norms or into all, as the recipe form chose.
#include "production/data/NProdCompDB.h"

#include "framework/data/QlvDBTables.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <vector>

namespace
{
// The norms' keys, of the implicit ones only or of all; the clone's filter goes on the way out.
std::vector<int64_t> Norme(TQlvDBDetailTable *ProdNorme, int Implicita)
{
    TMemTable *c = ProdNorme->Clone();
    struct Fara
    {
        TMemTable *c;
        ~Fara()
        {
            c->SetFiltered(false);
            c->SetFilter(String());
        }
    } fara{c};
    // A negative Implicita clears the filter and takes all norms. Otherwise the rows with that
    // very value stay, so 1 gives "Implicit = 1".
    c->SetFilter(Implicita < 0 ? String() : "Implicit = " + IntToStr(Implicita));
    c->SetFiltered(Implicita >= 0);
    // The keys are gathered before the callers write to NormeMat, so no edit happens while the
    // norms are being walked.
    std::vector<int64_t> r;
    for (c->First(); !c->Eof(); c->Next())
        r.push_back(c->FieldByName("CodNorma")->AsLargeInt());
    return r;
}

// Copies by field name, so each name must exist in both tables. The caller must have Din on the
// right row and In already in insert or edit state.
void Copiaza(TDataSet *Din, TDataSet *In, std::initializer_list<const char *> Campuri)
{
    for (const char *c : Campuri)
        In->FieldByName(c)->SetValue(Din->FieldByName(c)->Value());
}

// Deletes from the last backwards the rows of a table that a filter shows; the filter goes on the way out.
void StergeFiltrate(TDataSet *d, const String &Filtru)
{
    d->SetFilter(Filtru);
    d->SetFiltered(true);
    struct Fara
    {
        TDataSet *d;
        ~Fara()
        {
            d->SetFiltered(false);
            d->SetFilter(String());
        }
    } fara{d};
    // Going back to the last row after each delete avoids stepping over rows as they vanish; the
    // loop ends when the filter shows none.
    for (d->Last(); !d->IsEmpty(); d->Last())
        d->Delete();
}
} // namespace

// The handlers capture this, so the tables must not fire them once this object is gone.
void TProdCompDB::LeagaNorme()
{
    ProdNorme->OnNewRecord = [this](TDataSet *t) { ProdNormeNewRecord(t); };
    NormeMat->OnNewRecord = [this](TDataSet *t) { NormeMatNewRecord(t); };
    ProdMat->BeforeDelete = [this](TDataSet *t) { ProdMatBeforeDelete(t); };
}

// A new norm starts active but not implicit, so with flgAddDelNormeMat at 1 it gets no copies of
// new lines until it is marked implicit.
void TProdCompDB::ProdNormeNewRecord(TDataSet *d)
{
    d->FieldByName("CodProdComp")->SetAsLargeInt(CodReteta());
    d->FieldByName("Activ")->SetAsInteger(1);
    d->FieldByName("Implicit")->SetAsInteger(0);
    d->FieldByName("DataActiv")->SetAsDateTime(Date());
    d->FieldByName("IndexLocal")->SetAsInteger(MaxIndexLocal(ProdNorme, "IndexLocal"));
}

void TProdCompDB::NormeMatNewRecord(TDataSet *d)
{
    d->FieldByName("CodProdComp")->SetAsLargeInt(CodReteta());
    // A line entered by hand joins the current norm. With no norm to join, CodNorma is left as it
    // was.
    if (ProdNorme->Active() && !ProdNorme->IsEmpty())
        d->FieldByName("CodNorma")->SetAsLargeInt(ProdNorme->FieldByName("CodNorma")->AsLargeInt());
}

// Flag 0 copies nothing, 1 copies to the implicit norms, other values to all. The source is the
// current row of ProdMat, so it must be the new line.
void TProdCompDB::AdaugaInNormeMat()
{
    if (flgAddDelNormeMat == 0)
        return;
    for (int64_t norma : Norme(ProdNorme, flgAddDelNormeMat == 1 ? 1 : -1))
    {
        NormeMat->Append();
        NormeMat->FieldByName("CodProdComp")->SetAsLargeInt(CodReteta());
        NormeMat->FieldByName("CodMat")->SetAsLargeInt(ProdMat->FieldByName("CodMat")->AsLargeInt());
        // Append has already run NormeMatNewRecord, which put in the current norm's key. The loop
        // does not move ProdNorme, so the key must be set again here.
        NormeMat->FieldByName("CodNorma")->SetAsLargeInt(norma);
        Copiaza(ProdMat, NormeMat,
                {"CodObiect", "Cant", "Pret", "D1", "D2", "D3", "IndexLocal", "CantUM1", "Den_Obiect", "RelatieUM1",
                 "DenUM", "Paritate", "CodUM", "CodUMSpec"});
        NormeMat->Post();
    }
}

// The line is found by key on a clone, so it need not be the current one in ProdMat; an unknown
// key changes nothing. Pret and IndexLocal are not among the copied fields, so the norm keeps its
// own.
void TProdCompDB::TryToUpdateNormeMat(int64_t aCodMat, int32_t Implicita)
{
    TMemTable *mat = ProdMat->Clone();
    if (!mat->Locate("CodMat", Variant(aCodMat)))
        return;
    for (int64_t norma : Norme(ProdNorme, Implicita))
    {
        // A norm without a copy of the line is skipped rather than given one.
        if (!NormeMat->Locate("CodNorma;CodMat", VarArrayOf({Variant(norma), Variant(aCodMat)})))
            continue;
        NormeMat->Edit();
        Copiaza(mat, NormeMat,
                {"CodObiect", "Den_Obiect", "DenUM", "Cant", "CantUM1", "D1", "D2", "D3", "RelatieUM1", "Paritate",
                 "CodUM", "CodUMSpec"});
        NormeMat->Post();
    }
}

// The match is on the product, not on CodMat, so other lines of the same product in those norms go
// too.
void TProdCompDB::StergeMatDinNorme(int64_t aCodObiect, int32_t Implicita)
{
    for (int64_t norma : Norme(ProdNorme, Implicita))
        StergeFiltrate(NormeMat, "CodNorma = " + IntToStr(norma) + " and CodObiect = " + IntToStr(aCodObiect));
}

void TProdCompDB::ProdMatBeforeDelete(TDataSet *d)
{
    // This runs before the delete, while the line's keys can still be read. The equivalents go
    // whatever the flag says.
    StergeFiltrate(ProdMatEchiv, "CodMat = " + IntToStr(d->FieldByName("CodMat")->AsLargeInt()));
    const int64_t obiect = d->FieldByName("CodObiect")->AsLargeInt();
    if (flgAddDelNormeMat > 0)
        StergeMatDinNorme(obiect, 1);
    // The implicit norms were done just above, so with flag 2 this second pass over Implicit = 0
    // covers the rest.
    if (flgAddDelNormeMat == 2)
        StergeMatDinNorme(obiect, 0);
}
