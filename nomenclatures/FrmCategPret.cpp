// The price category card.
#include "nomenclatures/FrmCategPret.h"

#include "nomenclatures/NCategPretDB.h"

#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Builds the price category card in code and keeps the percentage field in step with the kind of
// price forming. The fields and the radio group share the form's main data source. A change of
// kind, or showing the form, runs SetProcReadOnly, which locks the percentage and may empty it.
TLabel *Eticheta(TFrmCategPret *f, const char *Name, const String &Caption, int T)
{
    auto *l = new TLabel(f);
    l->SetName(Name);
    l->SetParent(f);
    l->SetCaption(Caption);
    l->SetBounds(16, T + 3, 110, 16);
    return l;
}

TQlvDBActiveEdit *Camp(TFrmCategPret *f, const char *Name, const String &Field, int T, int W)
{
    auto *e = new TQlvDBActiveEdit(f);
    e->SetName(Name);
    e->SetParent(f);
    e->SetBounds(130, T, W, 22);
    e->SetDataSource(f->MainSource());
    e->SetDataField(Field);
    return e;
}
} // namespace

TFrmCategPret::TFrmCategPret(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmCategPret");
    SetCaption("Categorii de pret");
    SetBounds(80, 60, 430, 450);
    LDen = Eticheta(this, "LDen", "&Denumire", 40);
    edDen = Camp(this, "edDen", "denumire", 40, 270);
    LSimb = Eticheta(this, "LSimb", "&Simbol listare", 70);
    edSimb = Camp(this, "edSimb", "simbol", 70, 90);
    LProc = Eticheta(this, "LProc", "% din &implicit", 100);
    edProc = Camp(this, "edProc", "procdinimplicit", 100, 90);
    rgTip = new TQlvDBActiveRadioGroup(this);
    rgTip->SetName("rgTip");
    rgTip->SetParent(this);
    rgTip->SetCaption("&Tip formare pret");
    rgTip->SetBounds(16, 134, 396, 300);
    TStringList items, values;
    for (int t = 1; t <= NrTipuriCategorie; ++t)
    {
        // Kinds are numbered from 1, and the stored value is that number, not the zero-based
        // position of the item.
        items.Add("- " + TipCategorie(t));
        values.Add(IntToStr(t));
    }
    rgTip->SetItems(&items);
    rgTip->SetValues(&values);
    rgTip->SetDataSource(MainSource());
    rgTip->SetDataField("tip");
    rgTip->OnChange = [this](TObject *) { SetProcReadOnly(); };
}

void TFrmCategPret::DoShow()
{
    TQlvDBEditForm::DoShow();
    // Sets the starting state for the record shown, without waiting for the user to change the
    // kind.
    SetProcReadOnly();
}

void TFrmCategPret::SetProcReadOnly()
{
    TDataSet *d = MainSource()->DataSet();
    if (!d || !d->Active())
        return;
    const int tip = d->FieldByName("TIP")->AsInteger();
    const bool nominal = tip == 1 || tip == 2;
    edProc->SetReadOnly(!nominal);
    auto *t = dynamic_cast<TQlvDBTable *>(d);
    // Browsing never alters a stored percentage. During an edit, going from kind 1 to 3 with 15
    // entered clears the 15; the null test avoids a needless write.
    if (!nominal && t && t->NetState() != dsNetBrowse && !d->FieldByName("PROCDINIMPLICIT")->IsNull())
    {
        // The data set must be in edit or insert state before a field is written.
        if (d->State() != dsEdit && d->State() != dsInsert)
            d->Edit();
        d->FieldByName("PROCDINIMPLICIT")->Clear();
    }
}
