// The advance lines of an invoice against an order.
#include "documents/sales-commands/LiniiAvans.h"

#include "documents/outputs/IesiriCols.h"
#include "nomenclatures/NContDB.h"
#include "session/cContCon.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"

namespace liniiavans
{
// Builds the advance line for one VAT rate. The percentage becomes text with a dot as decimal
// separator, that text selects the name of a constant, and the article code passed in is looked up
// in the session's month cache to fill a new invoice line. The lookup moves the current record of
// the shared KConst tables, so the fields are read from whichever record was positioned last.
String TextCota(double Procent)
{
    return StringReplace(FormatFloat("0.#######", Procent), ",", ".", {rfReplaceAll});
}

String SimbolArticolAvans(const String &Cota)
{
    // The comparison is on exact text: 19.0 is formatted as "19" and yields "ArtFactAvans19",
    // while 19.5 or 5 match nothing.
    for (const char *c : {"24", "9", "20", "19"})
        if (Cota == c)
            return String("ArtFactAvans") + c;
    return String();
}

bool ScrieLinieAvans(TDataSet *Linii, int64_t CodObiect)
{
    // Positioned before the Append, so a failed lookup leaves the invoice lines untouched.
    if (!KConst || CodObiect == 0 || !KConst->SetInfoObiectLuna(CodObiect))
        return false;
    TMemTable *luna = KConst->GetNArtObjLuna();
    // The month's object row is searched first; a field it lacks is taken from the article record
    // found through CodArticol, or is null when neither has it.
    auto camp = [luna](const char *Nume) -> TField *
    {
        TField *f = luna->FindField(Nume);
        if (f)
            return f;
        TField *a = luna->FindField("CodArticol");
        return a && KConst->SetRecordNart(a->AsLargeInt()) ? KConst->GetNArt()->FindField(Nume) : nullptr;
    };
    auto cod = [&](const char *Nume) -> int64_t
    {
        TField *f = camp(Nume);
        return f && !f->IsNull() ? f->AsLargeInt() : 0;
    };
    auto text = [&](const char *Nume)
    {
        TField *f = camp(Nume);
        return f ? f->AsString() : String();
    };
    TField *procent = camp("Procent");
    const double proc = procent && !procent->IsNull() ? procent->AsFloat() : 0;
    const int64_t cont = cod("ContServiciu");
    TDataSet *l = Linii;
    l->Append();
    l->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(CodObiect);
    l->Fields(fIESIRI1_Denobiect)->SetAsString(text("Denumire"));
    l->Fields(fIESIRI1_Tiplinie)->SetAsString("V");
    l->Fields(fIESIRI1_Nrdoclink)->SetAsString("Avans");
    l->Fields(fIESIRI1_Codtva)->SetAsLargeInt(cod("CodTVA"));
    l->Fields(fIESIRI1_Proctva)->SetAsFloat(proc);
    l->Fields(fIESIRI1_Umsec)->SetAsLargeInt(cod("UmSec"));
    l->Fields(fIESIRI1_Denum)->SetAsString(text("Den_UM1"));
    l->Fields(fIESIRI1_Contserviciu)->SetAsLargeInt(cont);
    l->Fields(fIESIRI1_Simbolcontserv)->SetAsString("(" + GetSimbolCont(cont) + ")");
    l->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
    l->Fields(fIESIRI1_Cant)->SetAsFloat(1);
    return true;
}
} // namespace liniiavans
