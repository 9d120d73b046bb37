// Small helpers the sources of the sales document window share: the controls its resource is made of.
#include "documents/outputs/IesiriFrmUtil.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvDBEditForm.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "lists/ListUtils.h"

#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace iesirifrm
{


// The form f owns the combo and p shows it, so p must already exist; each item is added before the
// field is bound.
TQlvDBActiveCombo *Combo(TQlvDBEditForm *f, TWinControl *p, const char *Name, const String &Field, int L, int T,
                         int W, std::initializer_list<const char *> Items)
{
    auto *c = new TQlvDBActiveCombo(f);
    c->SetName(Name);
    c->SetParent(p);
    c->SetBounds(L, T, W, 22);
    c->SetTranslateValue(true);
    for (const char *i : Items)
        c->Items()->Add(i);
    c->SetDataSource(f->MainSource());
    c->SetDataField(Field);
    return c;
}

// The owner o and the parent p are separate arguments. The grid gets no columns here; Coloane adds
// them afterwards.
TQlvDBGrid *Grila(TComponent *o, TWinControl *p, const char *Name, TDataSource *Sursa, TAlign Al)
{
    auto *g = new TQlvDBGrid(o);
    g->SetName(Name);
    g->SetParent(p);
    g->SetAlign(Al);
    g->SetDataSource(Sursa);
    return g;
}

void Coloane(TQlvDBGrid *g, std::initializer_list<std::pair<const char *, const char *>> Lista)
{
    // The field name is compared without regard to case: "DenObiect" gets width 200, "Cant" gets
    // 70.
    for (const auto &[camp, titlu] : Lista)
        AdaugaColoana(g, camp, titlu, UpperCase(camp) == "DENOBIECT" ? 200 : 70);
}
} // namespace iesirifrm

namespace iesirifrm
{
double Nr(TDataSet *d, const char *Camp)
{
    // A null dataset is accepted here and reads as a missing column, so callers need no check of
    // their own.
    TField *f = d ? d->FindField(Camp) : nullptr;
    if (!f || f->IsNull())
        return 0;
    // Text is trimmed and parsed without raising: " 12 " gives 12, while "abc" or an empty text
    // gives 0.
    if (f->DataType() == ftString || f->DataType() == ftWideString)
    {
        double v = 0;
        return TryStrToFloat(Trim(f->AsString()), v) ? v : 0;
    }
    return f->AsFloat();
}

int64_t Intreg(TDataSet *d, const char *Camp)
{
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. The value passes through a
    // double, which holds whole numbers exactly up to 2^53.
    return int64_t(std::llround(Nr(d, Camp)));
}

String Text(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f ? f->AsString() : String();
}

void ScrieNr(TDataSet *d, const char *Camp, double Valoare)
{
    // Unlike the reading helpers, this one needs a non-null dataset; just the column may be
    // missing.
    if (TField *f = d->FindField(Camp))
        f->SetAsFloat(Valoare);
}

bool LaLinieCuCantitate(TDataSet *Linii, int64_t CodIes1, double &Cant)
{
    bool gasit = false;
    Cant = 0;
    // Searching a clone leaves the cursor of Linii where it is until the line is known to qualify.
    // If several rows share the code, Cant keeps the quantity of the last one.
    PeClona(Linii, "CodIes1 = " + IntToStr(CodIes1),
            [&](TDataSet *c)
            {
                gasit = true;
                Cant = c->FieldByName("Cant")->AsFloat();
            });
    // A missing line and a line with quantity 0 end alike: false, Cant 0 and Linii not moved.
    if (!gasit || Cant == 0)
        return false;
    // Locate is skipped when the lines already stand on that code, so the current row is not left
    // and found again.
    if (Linii->FieldByName("CodIes1")->AsLargeInt() != CodIes1)
        Linii->Locate("CodIes1", Variant(static_cast<long long>(CodIes1)), {});
    return true;
}

double ValoareRanduri(TDataSet *Sursa, const String &KeyField, int64_t Cod, int PozCant, int PozPret)
{
    // The clone is filled from the dataset, so a row still being typed is posted first to count in
    // the sum.
    if (Sursa->State() == dsEdit || Sursa->State() == dsInsert)
        Sursa->Post();
    double s = 0;
    // PozCant and PozPret are field positions, not names. Rows of 2 × 10 and 3 × 5 give 35; no
    // matching row, or a closed dataset, gives 0.
    PeClona(Sursa, KeyField + " = " + IntToStr(Cod),
            [&](TDataSet *c) { s += c->Fields(PozCant)->AsFloat() * c->Fields(PozPret)->AsFloat(); });
    return s;
}
// Takes a Variant, so it serves any field type; d itself must not be null.
void PuneCamp(TDataSet *d, const char *Camp, const Variant &v)
{
    if (TField *f = d->FindField(Camp))
        f->SetValue(v);
}

Variant IdVal(int64_t v)
{
    return Variant(static_cast<long long>(v));
}
} // namespace iesirifrm
