#include "nomenclatures/CAmbalaj.h"

#include "framework/data/QlvDataEnv.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

#include <cmath>

bool PoateInchideAmbalaje(TDataSet *t)
{
    if (!t || !t->Active() || (t->State() != dsEdit && t->State() != dsInsert))
        return true;
    t->Post();
    const TBookmark b = t->GetBookmark();
    bool bun = true;
    t->DisableControls();
    for (t->First(); !t->Eof(); t->Next())
        if (t->FieldByName("Cant")->AsFloat() <= 0)
        {
            bun = false;
            break;
        }
    if (bun && t->BookmarkValid(b))
        t->GotoBookmark(b);
    t->EnableControls();
    if (!bun)
        qlvdata::ShowMessage("Cantitate ambalata invalida !", String(), qlvdata::TMsgDlgKind::Error);
    return bun;
}

void ComutaReturnabil(TDataSet *t)
{
    if (!t || t->IsEmpty())
        return;
    if (t->State() != dsEdit && t->State() != dsInsert)
        t->Edit();
    TField *f = t->FieldByName("returnabil");
    f->SetAsInteger(int(std::abs(f->AsInteger() - 1)));
}
