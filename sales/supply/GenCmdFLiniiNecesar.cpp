// The need grids while the buyer settles the accepted quantities of the need-document lines: the second unit, the
// rest and the value kept in step, the proposed quantities taken by a double click, a line taken in or out, the line
// counters; the stock allocated to the rest, the promised and awaited quantities, a gathered order line dropped.
#include "sales/supply/GenCmdF.h"

#include "documents/linesources/Infocomenzi.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/grids/QlvDBGrids.h"
#include "nomenclatures/CRelatieUM.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "session/cContCon.h"

using gencmdf::Cod;
using gencmdf::Editeaza;
using gencmdf::Nr;

namespace
{
// The article's parity from the firm's article cache, 1 when it has none.
double ParitateArticol(int64_t CodObiect)
{
    if (!KConst || !KConst->SetRecordNartObj(CodObiect))
        return 1;
    TMemTable *n = KConst->GetNArtObj();
    double p = 1;
    for (const char *c : {"ParitateD1", "ParitateD2", "ParitateD3"})
    {
        TField *f = n->FindField(c);
        if (f && !f->IsNull() && f->AsFloat() != 0)
            p *= f->AsFloat();
    }
    return p;
}

// A quantity of the line moved between the main and the secondary unit (SpreUM1: towards the secondary one).
double Converteste(TDataSet *n, double Cant, bool SpreUM1)
{
    if (Cant == 0)
        return 0;
    const int64_t um = Cod(n, "CodUM");
    const int rel = int(Cod(n, "RelatieUM1"));
    const double d1 = Nr(n, "D1"), d2 = Nr(n, "D2"), d3 = Nr(n, "D3");
    const double p = ParitateArticol(Cod(n, "CodObiect"));
    return SpreUM1 ? GetSpecificCantUM1(um, 0, true, true, rel, d1, d2, d3, Cant, p)
                   : GetSpecificCantUM(um, 0, true, true, rel, d1, d2, d3, Cant, p);
}

bool Vizibil(TQlvDBGrid *g)
{
    return g && g->Parent() && g->Parent()->Visible();
}
} // namespace

void TGenComFurn::DSNecesar1DataChange(TField *Field)
{
    if (!Field || SkipChanges)
        return;
    // the field names come upper-cased from the server in both dialects, and as created by the window otherwise
    const String camp = Field->FieldName().toUpper();
    if (camp != "ACCEPTAT" && camp != "ACCEPTATUM1")
        return;
    TDataSet *n = tNecesar1;
    gencmdf::Steag s(SkipChanges);
    if (Cod(n, "AccModif") == 0)
    {
        n->FieldByName("AccModif")->SetAsInteger(1);
        n->Post();
    }
    Editeaza(n);
    if (camp == "ACCEPTAT")
        n->FieldByName("ACCEPTATUM1")->SetAsFloat(Converteste(n, Nr(n, "ACCEPTAT"), true));
    else
        n->FieldByName("ACCEPTAT")->SetAsFloat(Converteste(n, Nr(n, "ACCEPTATUM1"), false));
    const double rest = Nr(n, "ACCEPTAT") - Nr(n, "CmdFurnN");
    n->FieldByName("NECESAR")->SetAsFloat(rest < 0 ? 0 : rest);
    n->FieldByName("NECESARUM1")->SetAsFloat(Converteste(n, Nr(n, "NECESAR"), true));
    n->FieldByName("ValAcceptat")->SetAsFloat(Nr(n, "Acceptat") * Nr(n, "PMP"));
    n->Post();
}

void TGenComFurn::DSNecesar1RecordChanged()
{
    if (!tNecesar1 || !tNecesar1->Active())
        return;
    // the second unit is editable only with a relation, and only by the holder of the need documents' right
    if (TColumn *c = GNecesar->GetColumnByFieldName("AcceptatUM1"))
        c->SetReadOnly(Cod(tNecesar1, "RelatieUM1") < 1 || !AccesGranted("GENCFNECESAR"));
}

void TGenComFurn::GNecesarDblClick(TQlvDBGrid *Grila, const String &Camp)
{
    if (!AccesGranted("GENCFNECESAR") || !tNecesar1->Active() || tNecesar1->IsEmpty())
        return;
    const String c = Camp.toUpper();
    const auto copiaza = [this](const char *Tinta, const char *Sursa)
    {
        const double v = Nr(tNecesar1, Sursa);
        Editeaza(tNecesar1);
        tNecesar1->FieldByName(Tinta)->SetAsFloat(v);
        tNecesar1->Post();
    };
    if (Grila == gNecesarSupl && Vizibil(gNecesarSupl))
    {
        if (c == "PLANIF")
            copiaza("ACCEPTAT", "PLANIF");
        else if (c == "PLANIFUM1")
            copiaza("ACCEPTATUM1", "PLANIFUM1");
        else if (c == "TEORETIC")
            copiaza("ACCEPTAT", "TEORETIC");
        else if (c == "TEORETICUM1")
            copiaza("ACCEPTATUM1", "TEORETICUM1");
        return;
    }
    if (Grila == GNecesar && Vizibil(GNecesar))
    {
        if (c == "TEORETIC")
            copiaza("ACCEPTAT", "TEORETIC");
        else if (c == "TEORETICUM1")
            copiaza("ACCEPTATUM1", "TEORETICUM1");
    }
}

void TGenComFurn::GNecesarEditButtonClick(const String &Camp)
{
    if (!tNecesar1->Active() || tNecesar1->IsEmpty())
        return;
    if (!(Vizibil(GNecesar) || Vizibil(gNecesarSupl)) || Camp.toUpper() != "PRELUAT")
        return;
    Editeaza(tNecesar1);
    tNecesar1->FieldByName("Preluat")->SetAsInteger(Cod(tNecesar1, "Preluat") == 1 ? 0 : 1);
    tNecesar1->Post();
}

void TGenComFurn::GNecesarCreateFiltered()
{
    const int n = tNecesar1 && tNecesar1->Active() ? tNecesar1->RecordCount() : 0;
    lbNrLinii->SetCaption(IntToStr(n) + " inreg.");
    lbSuplNrLinii->SetCaption(IntToStr(n) + " inreg.");
}

void TGenComFurn::bScadeStocClick()
{
    TDataSet *a = TArt.get();
    if (!a->Active() || a->IsEmpty())
        return;
    const auto afecteaza = [](TDataSet *d)
    {
        const double stoc = Nr(d, "DinStoc"), nec = Nr(d, "Necesar");
        Editeaza(d);
        if (stoc < nec)
        {
            d->FieldByName("Necesar")->SetAsFloat(nec - stoc);
            d->FieldByName("DinStoc")->SetAsFloat(0);
        }
        else
        {
            d->FieldByName("DinStoc")->SetAsFloat(stoc - nec);
            d->FieldByName("Necesar")->SetAsFloat(0);
        }
    };
    for (a->First(); !a->Eof(); a->Next())
    {
        if (!(Nr(a, "DinStoc") > 0) || Cod(a, "AfectareStoc") != 0)
            continue;
        afecteaza(a);
        a->FieldByName("AfectareStoc")->SetAsInteger(1);
        a->Post();
        // PropagaPeComenzi: the need line's order rows, which the move to the line restricted to it
        gencmdf::Steag s(ksSkipDataChange);
        TDataSet *c = TCom.get();
        for (c->First(); !c->Eof(); c->Next())
            if (Nr(c, "DinStoc") > 0)
            {
                afecteaza(c);
                c->Post();
            }
    }
}

TDateTime TGenComFurn::DataPrevizionat() const
{
    if (KConst && KConst->GetConstObj("PrevizionatLaData", true)->AsInteger() == 2)
        return EncodeDate(9999, 12, 31);
    if (!DetaliuPrevizionat->Checked())
        return 0;
    TDateTime d = 0;
    if (auto *e = dynamic_cast<TEdit *>(XD))
        TryStrToDate(Trim(e->Text()), d);
    return d;
}

void TGenComFurn::ArataComenziArticol(bool Promise)
{
    if (!TArt->Active() || TArt->IsEmpty())
        return;
    const int64_t obiect = Cod(TArt.get(), "CodObiect");
    if (ArataInfoComenzi)
        ArataInfoComenzi(Promise, obiect, DataPrevizionat(), AlteSubunitati->Checked());
    else
        DoShowInfoComenzi(obiect, DataPrevizionat(), AlteSubunitati->Checked(), Promise ? tPromise : tNesosite);
}

void TGenComFurn::BPromiseClick()
{
    ArataComenziArticol(true);
}

void TGenComFurn::BNesositeClick()
{
    ArataComenziArticol(false);
}

void TGenComFurn::bDelViewNesClick()
{
    if (ViewNesosite && ViewNesosite->Active() && !ViewNesosite->IsEmpty())
        ViewNesosite->Delete();
}
