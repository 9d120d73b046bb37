// The article card's discount categories: per criterion the category the current object (or its article's
// class) is linked to, and the removal of an object's link.
#include "nomenclatures/FrmArticol.h"

#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CardControls.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"

namespace
{
// Lets the user see and undo the discount link of the row on which ArticoleDB->CriteriiDisc
// stands. PECLASE drives the flow: it decides what may be edited or removed as the cursor moves,
// and on removal whose code is looked up in DiscArt. The links go first and the criterion row is
// blanked after, so that the grid matches them. With no criterion row, nothing is changed.
TDataSet *Criterii() { return ArticoleDB ? ArticoleDB->CriteriiDisc : nullptr; }

bool AreRand(TDataSet *d) { return d && d->Active() && !d->IsEmpty(); }

int64_t Cod(TDataSet *d, const char *Camp)
{
    TField *f = AreRand(d) ? d->FindField(Camp) : nullptr;
    return f ? f->AsLargeInt() : 0;
}
} // namespace

void TFrmArticol::CreeazaDiscount()
{
    BDelDiscount = CardButton(this, PcategDiscount, "BDelDiscount", "-", 4, 404, 28);
    BDelDiscount->SetVisible(false);
    BDelDiscount->OnClick = [this](TObject *) { BDelDiscountClick(); };
    DsCriteriiDisc->OnDataChange = [this](TObject *, TField *f)
    {
        // A null field means that the whole record changed, as after a move to another row; an
        // edit in a single field leaves the rights as they are.
        if (!f)
            DsCriteriiDiscRecordChanged();
    };
    // the criteria are listed, not typed into
    GCatDisc->SetReadOnly(true);
    if (GCatDisc->Columns()->Count() == 3)
    {
        GCatDisc->Columns()->Items(0)->SetWidth(40);
        GCatDisc->Columns()->Items(1)->SetWidth(300);
        GCatDisc->Columns()->Items(2)->SetWidth(260);
    }
}

void TFrmArticol::DsCriteriiDiscRecordChanged()
{
    TDataSet *c = Criterii();
    if (!AreRand(c))
        return;
    const int64_t tip = Cod(c, "PECLASE");
    for (int i = 0; i < GCatDisc->Columns()->Count(); ++i)
        if (UpperCase(GCatDisc->Columns()->Items(i)->FieldName()) == "INFODISCOUNTCURENT")
            GCatDisc->Columns()->Items(i)->SetReadOnly(tip == 1);
    // only an object's own link can be broken here
    if (BDelDiscount)
        BDelDiscount->SetEnabled(BDelDiscount->Enabled() && tip == 0);
}

void TFrmArticol::BDelDiscountClick()
{
    TDataSet *c = Criterii();
    if (!AreRand(c))
        return;
    // The category code is the search key, so the links have to go while the row still holds it.
    RupeLagaturiDiscount(Cod(c, "CODDISCOUNTCURENT"), Cod(c, "CODOBIECT"));
    c->Edit();
    c->FieldByName("CODDISCOUNTCURENT")->SetAsLargeInt(0);
    c->FieldByName("INFODISCOUNTCURENT")->SetAsString(String());
    c->Post();
}

void TFrmArticol::RupeLagaturiDiscount(int64_t CodDiscount, int64_t CodObiect)
{
    TDataSet *c = Criterii();
    TDataSet *l = ArticoleDB ? ArticoleDB->DiscArt : nullptr;
    if (!AreRand(c) || !l || !l->Active())
        return;
    // a criterion by object links the object, any other the article's class
    const int64_t tinta = Cod(c, "PECLASE") == 0 ? CodObiect : Cod(ArticoleDB->NArtTable, "CLASA");
    // The filter is lifted so that links it hides are found too, and its earlier state is put back
    // after the scan.
    const bool filtrat = l->Filtered();
    l->SetFiltered(false);
    // Delete already brings the following row under the cursor, so Next is called just for rows
    // that stay; calling it after a delete would skip one.
    for (l->First(); !l->Eof();)
        if (l->FieldByName("CODDISCOUNT")->AsLargeInt() == CodDiscount &&
            l->FieldByName("CODOBIECT")->AsLargeInt() == tinta)
            l->Delete();
        else
            l->Next();
    l->SetFiltered(filtrat);
    if (c->State() == dsEdit || c->State() == dsInsert)
        c->Post();
}
