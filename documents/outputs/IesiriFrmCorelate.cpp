// The sales window's lines in correlated units of measure (their quantity and price recomputed for all lines) and
// the columns the lines grid may fill down.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"
#include "documents/inputs/IntrariFrmUtil.h"

#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

using namespace iesirifrm;
using namespace intrarifrm;

// Recomputes correlated values by calling DoCorelatie line by line, and answers the grid's
// questions while a column is filled down. The button and the two titles differ in the quantity
// and price flags they pass. For the fill, StartAutocomplete must run first: it stores the partner
// account in IContPartAutocompletare, and AfterLineCompleted writes that account on a completed
// line next to its symbol.
void TFrmIesiri::CorelatieLinii(bool Cant, bool Pret)
{
    TIesiriDB *m = Modul();
    TDataSet *l = m->Iesiri1;
    // from the last line back past the first
    for (l->Last(); !l->Bof(); l->Prior())
    {
        DoCorelatie(SkipDtCh, TipDoc(), m->IesTable, l, m->LivrTot, m->Livr1, Cant, Pret);
        if (l->RecNo() <= 1)
            break;
    }
}

bool TFrmIesiri::PretCorelatEditabil()
{
    TQlvDBColumn *c = Coloana(LArtDoc, "PUCorelat");
    // A grid without this column counts as not editable, so the price is then left alone.
    return c && !c->ReadOnly();
}

void TFrmIesiri::BCorelatieClick(TObject *Sender)
{
    UltimaComanda(Sender);
    CorelatieLinii(true, PretCorelatEditabil());
}

void TFrmIesiri::LArtDoc_CANTCOREL_TitleButtonClick(TObject *)
{
    CorelatieLinii(true, false);
}

void TFrmIesiri::LArtDoc_PUCOREL_TitleButtonClick(TObject *)
{
    if (PretCorelatEditabil())
        CorelatieLinii(false, true);
}

// ---- filling a column down ----

namespace
{
String NumeColoana(TObject *Sender)
{
    // A sender that is not a grid column gives an empty name, which matches none of the upper-case
    // names compared below.
    auto *c = dynamic_cast<TQlvDBColumn *>(Sender);
    return c ? UpperCase(c->FieldName()) : String();
}
} // namespace

void TFrmIesiri::CheckCanAutoCompleteCol(TObject *Sender, bool &CanModify)
{
    TDataSet *l = Linii();
    CanModify = true;
    const String n = NumeColoana(Sender);
    if (n == "GESTACT")
    {
        const String tip = l->Fields(fIESIRI1_Tiplinie)->AsString();
        // An empty line type becomes a blank, which is refused.
        const QChar c = tip.isEmpty() ? QChar(' ') : tip[0];
        CanModify = c == '=' || c == 'G' || c == 'S' || c == 'T';
    }
    else if (n == "CODCENTRU" && TipDoc() == 26)
        CanModify = Trim(l->Fields(fIESIRI1_Nrdoclink)->AsString()).isEmpty() ||
                    l->Fields(fIESIRI1_Codcentru)->AsLargeInt() == 0;
}

void TFrmIesiri::StartAutocomplete(TObject *Sender, bool &CanModify)
{
    CanModify = true;
    // Other columns reset the stored account to 0.
    IContPartAutocompletare = NumeColoana(Sender) == "SIMBOLIOPART" ? Intreg(Linii(), "IContPart") : 0;
}

void TFrmIesiri::AfterLineCompleted(TObject *Sender)
{
    if (NumeColoana(Sender) != "SIMBOLIOPART")
        return;
    TDataSet *l = Linii();
    Edit(l);
    l->FieldByName("IContPart")->SetAsLargeInt(IContPartAutocompletare);
    Post(l);
}
