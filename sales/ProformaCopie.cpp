// The pro-forma windows' shared pieces.
#include "sales/ProformaCopie.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvDBEditForm.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBLookup.h"
#include "pricing/DiscUnit.h"
#include "tools/QlvToolsDocArticole.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace proforma
{
// A null table counts as one without the column, so N, I, S and P, which all go through here,
// accept it too.
TField *F(TDataSet *d, const char *Camp)
{
    return d ? d->FindField(Camp) : nullptr;
}

double N(TDataSet *d, const char *Camp)
{
    TField *f = F(d, Camp);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

int64_t I(TDataSet *d, const char *Camp)
{
    TField *f = F(d, Camp);
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

String S(TDataSet *d, const char *Camp)
{
    TField *f = F(d, Camp);
    return f ? f->AsString() : String();
}

// The position holds only as long as the table keeps its columns in the same order; after a change
// of structure the engines have to be bound again.
int32_t P(TDataSet *d, const char *Camp)
{
    TField *f = F(d, Camp);
    return f ? f->Index() : -1;
}

// QlvRound settles the second decimal before FormatFloat writes it; 0 shows with two decimals, not
// as an empty text.
String Suma2(double v)
{
    return FormatFloat("#,##0.00", QlvRound(v, 2));
}

// Each control is made with the form as owner, so the form frees them and the returned struct only
// points to them.
TPanouMoneda PanouMoneda(TQlvDBEditForm *f, TWinControl *Sus, TDataSource *Antet)
{
    TPanouMoneda r;
    r.Panou = intrarifrm::Panou(f, Sus, "PMoneda", String(), 2, 2, 300, 30);
    r.Panou->SetEnabled(false);
    r.Moneda = new TQlvDBLookup(f);
    r.Moneda->SetName("BtnMoneda");
    r.Moneda->SetParent(r.Panou);
    r.Moneda->SetBounds(2, 3, 90, 24);
    r.Moneda->SetDataSource(Antet);
    r.Moneda->SetDataField("MONEDA");
    intrarifrm::Eticheta(f, r.Panou, "LCurs", "Curs", 98, 7, 30);
    r.Curs = new TQlvDBActiveEdit(f);
    r.Curs->SetName("RCurs");
    r.Curs->SetParent(r.Panou);
    r.Curs->SetBounds(130, 4, 100, 22);
    r.Curs->SetDataSource(Antet);
    r.Curs->SetDataField("Curs");
    r.Banca = intrarifrm::Buton(f, r.Panou, "BBanca", "...", 234, 3, 26);
    return r;
}

void LeagaDiscount(TDiscountIesObj *o, TDataSet *l, const TColoane &c)
{
    o->fld_CodLinie = P(l, c.CodLinie);
    o->fld_Obiect = P(l, "CodObiect");
    o->fld_Cont = P(l, "CodObiect");
    o->fld_DenDiscount = P(l, c.DenObiect);
    o->fld_PretOrig = P(l, c.PretOrig);
    o->fld_PU = P(l, "PU");
    o->fld_Cant = P(l, c.Cant);
    o->fld_Valoare = P(l, "Valoare");
    o->fld_DenUM = P(l, "DenUM");
    // A null name leaves the engine's own position as it was, while a name the table lacks sets it
    // to -1.
    if (c.TVA)
        o->fld_TVA = P(l, c.TVA);
    o->fld_ProcTVA = P(l, "ProcTVA");
    o->fld_AdDim = P(l, c.AdDim);
    o->fld_ProcDisc = P(l, c.ProcDisc);
    o->fld_Paritate = P(l, "Paritate");
    o->fld_CoefDiscMaj = P(l, "CoefDiscMaj");
    o->fld_TipLinie = P(l, "TipLinie");
    o->fld_CodCriteriu = P(l, "CodCriteriu");
    o->fld_PUReal = P(l, "PUReal");
    if (c.Rotunjire)
        o->fld_Roto = P(l, c.Rotunjire);
    // Called last, once the positions above are in place.
    o->FilterManDataSets();
}

// The rate, the document's value and its discount are positions in the header table, the rest in
// the lines table; mixing the two would point the engine at unrelated columns.
void LeagaArticole(TDocArticole *a, TDataSet *Antet, TDataSet *l, const TColoane &c, TQlvPaintedPanel *ValDoc,
                   TQlvPaintedPanel *ValDocV)
{
    a->PanelValDoc = ValDoc;
    if (ValDocV)
        a->PanelValDocV = ValDocV;
    a->MasterTable = Antet;
    a->DocTable = l;
    a->fld_Curs = P(Antet, "Curs");
    a->fld_ValDoc = P(Antet, "Valoare");
    a->fld_ValDiscount = P(Antet, "ValDiscount");
    a->fld_CodLinie = P(l, c.CodLinie);
    a->fld_Obiect = P(l, "CodObiect");
    a->fld_TipLinie = P(l, "TipLinie");
    a->fld_Pret = P(l, "PU");
    a->fld_Pret2 = P(l, c.PretOrig);
    a->fld_Pret3 = P(l, "PUReal");
    a->fld_Cant = P(l, c.Cant);
    a->fld_UMSec = P(l, "UMSec");
    a->fld_DenObiect = P(l, c.DenObiect);
    a->fld_DenUM = P(l, "DenUM");
    a->fld_Valoare = P(l, "Valoare");
    a->fld_Paritate = P(l, "Paritate");
    if (c.TVA)
        a->fld_TVA = P(l, c.TVA);
    a->fld_ProcTVA = P(l, "ProcTVA");
    a->fld_ProcDisc = P(l, c.ProcDisc);
}

// The flag belongs to the window and must outlive this object. Scopes on one flag must not nest,
// since the inner one would lower it while the outer still works. R stays 0 when no position is
// asked for or the table is empty.
TCopiere::TCopiere(TDataSet *d, bool &InCopiere, bool Pozitie) : D(d), F(InCopiere)
{
    F = true;
    R = Pozitie && !D->IsEmpty() ? D->RecNo() : 0;
    D->DisableControls();
}

TCopiere::~TCopiere()
{
    // The move happens with the controls still disabled and the flag still up, so it counts as
    // part of the copying. If the row was 5 and the refill left 3 rows, the cursor stays where it
    // is.
    if (R > 0 && R <= D->RecordCount())
        D->SetRecNo(R);
    D->EnableControls();
    F = false;
}

void LaSchimbareLinie(TDocArticole *a, TDiscountIesObj *o, TField *Field, const std::function<void()> &LaPret)
{
    a->DetailDataChange(Field);
    // Read after DetailDataChange and kept, so that both tests below judge the same state even if
    // LaPret changes more fields.
    const bool paritate = a->InParitateChanged();
    // A price written while the discount engine is in process, or during a parity change, was not
    // typed and must not become the original price.
    if (SameText(Field->FieldName(), "PU") && !o->inProcess && !paritate)
        LaPret();
    // ModificareCampDiscount comes first in the condition, so the discount engine is told of every
    // field change, even when no recalculation follows.
    if (o->ModificareCampDiscount(Field) && !paritate && !o->PrelucrareGlobala())
        o->CalculDiscountTotal(false);
}
} // namespace proforma
