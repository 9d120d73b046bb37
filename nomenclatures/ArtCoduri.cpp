// The article card's barcodes: a new EAN code from the firm's series, the check digit of a typed root, the
// clean-up of codes scanned from medical-device labels, and the alternative codes.
#include "nomenclatures/FrmArticol.h"

#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/BarCodeManager.h"

#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"

namespace
{
// The control itself or one inside it (a grid's cell editor).
bool In(TWinControl *Focus, TControl *c)
{
    // Climbs from the focused control through its parents. A null c ends the loop at once, so a
    // control that the form lacks never matches.
    for (TControl *x = Focus; x && c; x = x->Parent())
        if (x == c)
            return true;
    return false;
}

// A missing module counts as browsing too, which makes GenereazaCodBare leave before it writes.
bool Rasfoire()
{
    if (!ArticoleDB)
        return true;
    const TQlvDBNetState s = ArticoleDB->NArtTable->NetState();
    return s != dsNetInsert && s != dsNetEdit;
}
} // namespace

void TFrmArticol::PopUpCodBarePopup()
{
    // Both entries are shown first, so one hidden by an earlier popup over a grid comes back.
    Generezcodbare1->SetVisible(true);
    generarecifradecontrol1->SetVisible(true);
    TWinControl *f = ActiveControl();
    if (In(f, GCE) || In(f, GCI))
    {
        // EAN132Click writes only to the object's own two codes, so the check digit is not offered
        // over the grids of alternative codes.
        Generezcodbare1->SetVisible(InclusivCodAlt);
        generarecifradecontrol1->SetVisible(false);
    }
}

void TFrmArticol::EAN131Click(bool EAN8, TWinControl *Focus)
{
    if (!Focus)
        Focus = ActiveControl();
    // The focus chooses the field here and the table in GenereazaCodBare, so the same Focus is
    // handed on.
    const bool externCod = In(Focus, dynamic_cast<TControl *>(FindComponent("ECodExtern"))) || In(Focus, GCE);
    GenereazaCodBare(Constanta(EAN8 ? "ValInceputEAN8" : "ValInceputEAN13"), externCod ? "CodExtern" : "CodIntern",
                     EAN8 ? bctEAN8 : bctEAN13, false, Focus);
}

void TFrmArticol::LoadCoduriExistente(TCodeManager *Generator, const String &aField)
{
    TArticoleDB *a = ArticoleDB;
    if (!a || !Generator)
        return;
    auto inregistreaza = [&](TDataSet *t)
    {
        if (!t || !t->Active() || !t->FindField(aField))
            return;
        TMemTable k(nullptr);
        k.CloneCursor(*t, true);
        // Without the filter the codes of the article's other objects are handed over too, not
        // just those of the current one.
        k.SetFiltered(false);
        for (k.First(); !k.Eof(); k.Next())
            Generator->AddFromField(k.FieldByName(aField)->AsString());
    };
    inregistreaza(a->NArtObj);
    if (InclusivNartAmb)
        inregistreaza(a->NArtAmb);
    // The table of alternative codes follows the field: CodExtern in any case of letters takes the
    // external ones, another name the internal ones.
    if (InclusivCodAlt)
        inregistreaza(aField.compare("CodExtern", Qt::CaseInsensitive) == 0 ? a->CodExternAlternativ
                                                                             : a->CodInternAlternativ);
}

void TFrmArticol::GenereazaCodBare(int64_t Start, const String &aField, TBarCodeTip TipEAN, bool FromNartAmb,
                                   TWinControl *Focus)
{
    TArticoleDB *a = ArticoleDB;
    if (!a || Rasfoire())
        return;
    const bool ean8 = TipEAN == bctEAN8;
    const int tip = int(Constanta(ean8 ? "TipCodEAN8" : "TipCodEAN13"));
    // Only code type 2 uses a prefix.
    const String prefix = tip == 2 ? ConstantaText(ean8 ? "PrefixEAN8" : "PrefixEAN13") : String();
    if (!Focus)
        Focus = ActiveControl();
    String cod;
    {
        // a refusal of the generator (its message shown) ends here with nothing written
        TCodeManager m(Start, aField, ean8 ? bctEAN8 : bctEAN13, nart, int16_t(tip), prefix,
                       [this, aField](TObject *g) { LoadCoduriExistente(static_cast<TCodeManager *>(g), aField); },
                       InclusivNartAmb, InclusivCodAlt);
        cod = m.GetNext();
    }
    // FromNartAmb outranks the focus; outside the two grids the code goes to the object's row.
    TDataSet *t = FromNartAmb ? a->NArtAmb
                  : In(Focus, GCE) ? a->CodExternAlternativ
                  : In(Focus, GCI) ? a->CodInternAlternativ
                                   : a->NArtObj;
    if (!t || !t->Active())
        return;
    // An empty table gets a first row; otherwise the code replaces the one on the current row.
    if (t->IsEmpty())
        t->Append();
    else if (t->State() != dsEdit && t->State() != dsInsert)
        t->Edit();
    t->FieldByName(aField)->SetAsString(cod);
    t->Post();
}

void TFrmArticol::EAN132Click(TBarCodeTip Tip, TWinControl *Focus)
{
    TArticoleDB *a = ArticoleDB;
    if (!a || a->NArtObj->IsEmpty())
        return;
    if (!Focus)
        Focus = ActiveControl();
    auto *ext = dynamic_cast<TWinControl *>(FindComponent("ECodExtern"));
    auto *intr = dynamic_cast<TWinControl *>(FindComponent("ECodIntern"));
    const bool externCod = In(Focus, ext);
    TWinControl *sursa = externCod ? ext : intr;
    // The root is the text in the box, which may not have reached the field yet.
    const String radacina = sursa ? sursa->Text() : String();
    const String cifra = GetCheckDigit(radacina, Tip, false);
    // No digit means nothing is written. By the EAN-13 rule the root 400000000001 has the sum 4 +
    // 3 * 1 = 7, so its digit is 3 and the field gets 4000000000013.
    if (cifra.isEmpty())
        return;
    TDataSet *o = a->NArtObj;
    if (o->State() != dsEdit && o->State() != dsInsert)
        o->Edit();
    o->FieldByName(externCod ? "CODEXTERN" : "CODINTERN")->SetAsString(radacina + cifra);
}

void TFrmArticol::PrelucreazaCodBare(const String &aCol)
{
    TDataSet *o = ArticoleDB ? ArticoleDB->NArtObj : nullptr;
    if (!ScanUdiDiPi || !o || !o->Active() || o->IsEmpty() || InPrelucrareCod)
        return;
    TField *f = o->FieldByName(aCol);
    const String text = f->AsString();
    // Pos counts from 1 and gives 0 when the sign is absent. In "+12345/678" plus is 1 and bara is
    // 7, so 7 - 1 - 1 = 5 characters are copied from position 2: "12345". A text without both
    // signs in this order stays as typed.
    const int plus = Pos("+", text), bara = Pos("/", text);
    if (plus == 0 || bara == 0 || plus > bara)
        return;
    // Writing the field can lead back into this method; the flag makes that inner call return.
    InPrelucrareCod = true;
    f->SetAsString(Copy(text, plus + 1, bara - plus - 1));
    InPrelucrareCod = false;
}
