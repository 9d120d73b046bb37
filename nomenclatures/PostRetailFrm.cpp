// The retail workstation card.
#include "nomenclatures/PostRetailFrm.h"

#include "nomenclatures/CardLookup.h"
#include "nomenclatures/NSubunitDB.h"
#include "nomenclatures/NSubunitFrm.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBLookup.h"

#include "platform/vcl/StdCtrls.h"

namespace
{
// Builds the edit card for one retail workstation entirely in code, with no form resource. This
// helper makes a label and an edit field at the same height and binds the edit to one column of
// the form's main data source. The constructor calls it for each of the three text fields, then
// adds a subunit picker that writes to the same record.
TQlvDBActiveEdit *Camp(TEpostRetail *f, const char *Name, const char *Caption, const char *Field, int T, int W)
{
    auto *l = new TLabel(f);
    // Copy counts from 1, so the two-letter prefix is dropped: "edDenumire" gives a label named
    // "LDenumire". A new edit name needs a prefix of two letters as well.
    l->SetName(String("L") + Copy(Name, 3));
    l->SetParent(f);
    l->SetCaption(Caption);
    l->SetBounds(16, T + 3, 160, 16);
    auto *e = new TQlvDBActiveEdit(f);
    e->SetName(Name);
    e->SetParent(f);
    e->SetBounds(180, T, W, 22);
    e->SetDataSource(f->MainSource());
    e->SetDataField(Field);
    return e;
}
} // namespace

TEpostRetail::TEpostRetail(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("EpostRetail");
    SetCaption("Posturi de lucru QlvRetail");
    SetBounds(80, 60, 560, 220);
    edDenumire = Camp(this, "edDenumire", "&Denumire", "DENUMIRE", 44, 340);
    edID = Camp(this, "edID", "&ID", "ID", 72, 60);
    edID->SetMaxLength(3);
    edNumeFirma = Camp(this, "edNumeFirma", "&Nume prescurtat firma", "NUMEFIRMA", 100, 200);
    // Created before the lookup control, which receives it as its source further down.
    DCSubunit = new TCardLookup<TDBSubunit>(
        this, "DCSubunit", DBSubunit, &TDBSubunit::Make, [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); },
        [](TDBSubunit *m) { return m->ViewMic; }, [](TComponent *o) -> TComponent * { return new TFrmSubunit(o); });
    dblkSubunit = new TQlvDBLookup(this);
    dblkSubunit->SetName("dblkSubunit");
    dblkSubunit->SetParent(this);
    dblkSubunit->SetCaption("S&ubunitatea");
    dblkSubunit->SetBounds(16, 130, 504, 28);
    dblkSubunit->SetEditMode({eoAdd, eoView, eoEdit});
    dblkSubunit->SetDataSource(MainSource());
    dblkSubunit->SetDataField("SUBUNITATEA");
    dblkSubunit->SetLookupSource(DCSubunit);
    // CODSUBUNIT is the lookup's key field, tied to this record's SUBUNITATEA; DEN_SUBUNIT is what
    // the user sees.
    dblkSubunit->SetLookupField("CODSUBUNIT");
    dblkSubunit->SetLookupDisplay("DEN_SUBUNIT");
}

TEpostRetail::~TEpostRetail() = default;
