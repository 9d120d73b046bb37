// One obligation meaning of a document: its working copies of the general and obligation rows, the propagation
// of the header, the due terms the windows show and the writing of the rows from the journal's totals.
#include "documents/obligations/Scadente.h"

#include "framework/data/QlvDBTables.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/CSetTermene.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace
{
// Only shows the message with an OK button; it neither throws nor stops anything, so the calling
// method must itself return false or raise AbortSaveDoc.
void Eroare(const String &Msg)
{
    MultiLangMsgDlg(Msg, String(), mtError, taCenter, {mbOK}, mbOK, 0);
}

// Access is by column position, not by name, so the fGENERAL and fOBLIGPIF constants must match
// the column order of the data set they are used on. The term table works with fOBLIGPIF because
// its fields are copied from the obligation table.
TField *F(TDataSet *d, int Pozitie)
{
    return d->Fields(Pozitie);
}

// "0.19" whatever the decimal separator of the program.
String RataText(double R)
{
    // The text is both spliced into filter expressions, where a comma would break the number, and
    // compared as a key. Two decimals make rates read from a float column comparable: 0.19 held
    // with binary noise still gives "0.19".
    return StringReplace(FormatFloat("0.00", R), ",", ".", {rfReplaceAll});
}

// Guarantees count as advances here; EsteGarantie narrows the test when the contractual term
// matters.
bool EsteAvans(int32_t s)
{
    return s == tsAvansFurn || s == tsGarantieFurn || s == tsAvansClient || s == tsGarantieClient;
}

bool EsteGarantie(int32_t s)
{
    return s == tsGarantieFurn || s == tsGarantieClient;
}

// The codes of a copy's rows as it is filtered, first to last.
std::vector<int64_t> Coduri(TDataSet *d)
{
    // The codes are gathered before any deletion, so callers can delete rows and find the next one
    // by code instead of relying on a cursor that Delete has moved. Column 0 must therefore be the
    // key column that the caller later passes to Locate.
    std::vector<int64_t> c;
    for (d->First(); !d->Eof(); d->Next())
        c.push_back(d->Fields(0)->AsLargeInt());
    return c;
}
} // namespace

// The originals are only borrowed, while the copies and the term table belong to this object. The
// term table is built only when it is asked for and there is an obligation table to take the
// fields from; otherwise Termene and ObligPIFAfisat stay unset, which is why so many methods test
// them first. For guarantees, customs and delivery note meanings FTip keeps its declared initial
// value.
TObligPIFElement::TObligPIFElement(TDataSet *General, TDataSet *ObligPIF, int32_t Semnificatie, bool CuTermene)
    : FGeneralOriginal(General), FObligOriginal(ObligPIF), FSemnificatie(Semnificatie)
{
    if (Semnificatie == tsObligFurn || Semnificatie == tsObligClient)
        FTip = "I";
    else if (Semnificatie == tsAvansFurn || Semnificatie == tsAvansClient)
        FTip = "E";
    CreeazaCopii();
    if (CuTermene && FObligOriginal)
    {
        FTermene = std::make_unique<TMemTable>();
        // Taking the field definitions of the obligation table keeps the positions identical,
        // which lets LoadTermene copy a row field by field and lets the fOBLIGPIF constants serve
        // both tables.
        FTermene->CopyFieldDefs(*FObligOriginal);
        FTermene->CreateDataSet();
        FTermene->SetIndexFieldNames("Termen");
        if (TField *f = FTermene->FindField("Termen"))
            f->SetEditMask("99.99.9999");
        if (TField *f = FTermene->FindField("Valoare"))
            f->SetDisplayFormat("#,##0.00");
        if (TField *f = FTermene->FindField("Procent"))
            f->SetDisplayFormat("0.00");
        // Termene is a plain pointer into FTermene, which keeps the ownership; do not delete or
        // outlive it.
        Termene = FTermene.get();
        FManTermene = std::make_unique<TMemTable>();
        FManTermene->CloneCursor(*FTermene, true);
        FManTermene->SetCachedUpdates(true);
        ObligPIFAfisat = std::make_unique<TMemTable>();
        ObligPIFAfisat->CloneCursor(*FTermene, true);
        ObligPIFAfisat->SetCachedUpdates(true);
        // With the rows ordered by due date, Last() lands on the latest term. DoSetZileImplicite
        // and the calls that reposition the display after a change depend on this.
        ObligPIFAfisat->SetIndexFieldNames("Termen");
        if (TField *f = ObligPIFAfisat->FindField("Termen"))
            f->SetEditMask("99.99.9999");
        ObligPIFAfisat->BeforeInsert = [this](TDataSet *d) { BeforeInsertObligPIFAfisat(d); };
    }
}

TObligPIFElement::~TObligPIFElement()
{
    // The cursors cloned from FTermene go before FTermene itself, so no clone is left standing on
    // a table that has been destroyed.
    EliberareCopii();
    ObligPIFAfisat.reset();
    FManTermene.reset();
    FTermene.reset();
}

// A copy is made only from an original that is open; otherwise its pointer stays null and the
// methods that need it do nothing. The new row handlers are attached here, so a row appended
// through a copy gets its key and defaults without the caller's help.
void TObligPIFElement::CreeazaCopii()
{
    if (FGeneralOriginal && FGeneralOriginal->Active())
    {
        FGeneral = std::make_unique<TMemTable>();
        FGeneral->CloneCursor(*FGeneralOriginal, true);
        FGeneral->SetCachedUpdates(true);
        FGeneral->OnNewRecord = [this](TDataSet *d) { OnGeneralNewRecord(d); };
        FiltruSemnif(FGeneral.get());
    }
    if (FObligOriginal && FObligOriginal->Active())
    {
        FObligPIF = std::make_unique<TMemTable>();
        FObligPIF->CloneCursor(*FObligOriginal, true);
        FObligPIF->SetCachedUpdates(true);
        // The order by key decides which row is first and last in the methods below, for example
        // the row that receives the cent in AjusteazaDiferentaValDoc.
        FObligPIF->SetIndexFieldNames("CodObligPIF");
        FObligPIF->OnNewRecord = [this](TDataSet *d) { OnObligNewRecord(d); };
        FiltruSemnif(FObligPIF.get());
    }
}

// The handlers capture this object, so they are detached before the copies are destroyed and
// cannot fire during the release.
void TObligPIFElement::EliberareCopii()
{
    for (TMemTable *c : {FGeneral.get(), FObligPIF.get()})
        if (c)
            c->OnNewRecord = nullptr;
    FGeneral.reset();
    FObligPIF.reset();
}

// Both copies are replaced by new objects, so a pointer taken from FGeneral or FObligPIF before
// this call must not be used after it.
void TObligPIFElement::RefreshClone()
{
    EliberareCopii();
    CreeazaCopii();
}

// Restricts a copy to this element's meaning, plus an optional condition, giving for example
// "Semnificatie = 100 and CodTermen = 2". The filter stays on after the call, so a method that
// needs another set of rows must set its own filter first and not assume the one it finds.
void TObligPIFElement::FiltruSemnif(TDataSet *D, const String &Extra) const
{
    if (!D)
        return;
    String text = "Semnificatie = " + IntToStr(FSemnificatie);
    if (!Extra.isEmpty())
        text += " and " + Extra;
    // When the same filter is already active nothing is touched and the cursor stays where it was,
    // so callers that need the first row must still call First().
    if (D->Filtered() && D->Filter() == text)
        return;
    D->SetFiltered(false);
    D->SetFilter(text);
    D->SetFiltered(true);
}

void TObligPIFElement::FiltruTermen()
{
    // LoadTermene numbers the terms from 1, so with no current term the 0 used here is not the
    // number of any term it loaded.
    const int64_t cod = Termene && !Termene->IsEmpty() ? F(Termene, fOBLIGPIF::CodTermen)->AsLargeInt() : 0;
    FiltruSemnif(FObligPIF.get(), "CodTermen = " + IntToStr(cod));
}

int32_t TObligPIFElement::NetState() const
{
    if (!FOwner || !FOwner->FMasterTable)
        return dsNetInactive;
    return FOwner->FMasterTable->NetState();
}

// A true result also guarantees that FOwner is set, and several methods use the owner without a
// further test once this has passed.
bool TObligPIFElement::DocumentInEditare() const
{
    return FOwner && FOwner->PoateModifica();
}

// ---- new rows ----

void TObligPIFElement::OnGeneralNewRecord(TDataSet *DataSet)
{
    // While documents are being generated the key comes from the owner's callback or, without one,
    // from a counter that runs downwards: after -4 comes -5. The value is stored back in
    // FGeneralContor so the next row continues from it. Otherwise the detail table supplies its
    // next key, and if the original is of another type the key stays 0.
    int32_t cod = 0;
    if (FOwner && FOwner->FromGenerareDocumente)
    {
        FOwner->FGeneralContor = FOwner->GetContorGeneral ? FOwner->GetContorGeneral(DataSet)
                                                          : FOwner->FGeneralContor - 1;
        cod = FOwner->FGeneralContor;
    }
    else if (auto *t = dynamic_cast<TQlvDBDetailTable *>(FGeneralOriginal))
        cod = t->GetNextPKValue();
    F(DataSet, fGENERAL::CodGeneral)->SetAsInteger(cod);
}

// Runs inside Append(), before the caller fills its fields, so whatever the caller sets afterwards
// replaces these defaults.
void TObligPIFElement::OnObligNewRecord(TDataSet *DataSet)
{
    int32_t cod = 0;
    if (FOwner && FOwner->FromGenerareDocumente)
        cod = --FOwner->FObligPIFContor;
    else if (auto *t = dynamic_cast<TQlvDBDetailTable *>(FObligOriginal))
        cod = t->GetNextPKValue();
    F(DataSet, fOBLIGPIF::CodObligPIF)->SetAsInteger(cod);
    F(DataSet, fOBLIGPIF::TipPlata)->SetAsInteger(FOwner ? FOwner->ModPlataImplicit() : 0);
    F(DataSet, fOBLIGPIF::CodCentru)->SetAsInteger(0);
    F(DataSet, fOBLIGPIF::CodAnalizaNod)->SetAsInteger(0);
    // The link goes to the row on which FGeneral stands at this moment. A caller must therefore
    // have created and positioned the general row before it appends an obligation, as
    // CheckAvansFurnClient does by posting the general row first. With no general row visible the
    // link is left unset.
    if (FGeneral && !FGeneral->IsEmpty())
        F(DataSet, fOBLIGPIF::CodGeneral)->SetAsLargeInt(F(FGeneral.get(), fGENERAL::CodGeneral)->AsLargeInt());
    F(DataSet, fOBLIGPIF::CodPart)->SetAsInteger(FOwner ? FOwner->FCodPart : 0);
}

void TObligPIFElement::BeforeInsertObligPIFAfisat(TDataSet *)
{
    // Abort() cancels the insertion silently. A term can be added in the display only when this
    // meaning already has at least one obligation row.
    if (!FObligPIF)
        Abort();
    FiltruSemnif(FObligPIF.get());
    if (FObligPIF->IsEmpty())
        Abort();
}

// ---- propagation of the header ----

namespace
{
// Each row is edited and posted on its own while walking forward. The function passed in must not
// change the index column or a column used in the active filter, because after Post the row would
// move or vanish and Next() would skip or repeat rows.
template <typename Fn> void PeRanduri(TDataSet *d, Fn fn)
{
    if (!d)
        return;
    for (d->First(); !d->Eof(); d->Next())
    {
        d->Edit();
        fn(d);
        d->Post();
    }
}
} // namespace

// Writes one header value into the same column of all the rows of this meaning, and only while the
// document may be modified. It leaves the copy filtered on the whole meaning.
void TObligPIFElement::Propaga(TMemTable *Copie, int Pozitie, const Variant &Valoare)
{
    if (!DocumentInEditare() || !Copie)
        return;
    FiltruSemnif(Copie);
    PeRanduri(Copie, [&](TDataSet *d) { F(d, Pozitie)->SetValue(Valoare); });
}

// The owner's field is read to build the argument, before Propaga makes its own test, so this
// method and the similar ones below require FOwner to be set.
void TObligPIFElement::DoSetCodPart()
{
    Propaga(FObligPIF.get(), fOBLIGPIF::CodPart, Variant(FOwner->FCodPart));
}

void TObligPIFElement::DoSetSplitTVA()
{
    Propaga(FObligPIF.get(), fOBLIGPIF::SplitTVA, Variant(FOwner->FSplitTVA));
}

void TObligPIFElement::DoSetGratie()
{
    Propaga(FObligPIF.get(), fOBLIGPIF::Gratie, Variant(FOwner->FGratie));
}

void TObligPIFElement::DoSetMajorari()
{
    Propaga(FObligPIF.get(), fOBLIGPIF::Majorari, Variant(FOwner->FMajorari));
}

// Only rows with a negative key take the new payment type; rows with a key of 0 or more keep
// theirs.
void TObligPIFElement::DoSetModPlataImplicit()
{
    if (!DocumentInEditare() || !FObligPIF)
        return;
    FiltruSemnif(FObligPIF.get());
    for (FObligPIF->First(); !FObligPIF->Eof(); FObligPIF->Next())
        if (F(FObligPIF.get(), fOBLIGPIF::CodObligPIF)->AsLargeInt() < 0)
        {
            FObligPIF->Edit();
            F(FObligPIF.get(), fOBLIGPIF::TipPlata)->SetAsInteger(FOwner->ModPlataImplicit());
            FObligPIF->Post();
        }
}

void TObligPIFElement::DoSetMoneda()
{
    Propaga(FGeneral.get(), fGENERAL::Moneda, Variant(FOwner->FMoneda));
}

void TObligPIFElement::DoSetExclusPlata()
{
    Propaga(FGeneral.get(), fGENERAL::ExclusPlata, Variant(FOwner->FExclusPlata));
}

void TObligPIFElement::DoSetFaraReg()
{
    Propaga(FGeneral.get(), fGENERAL::FaraReg, Variant(FOwner->FFaraReg));
}

void TObligPIFElement::DoSetCurs()
{
    Propaga(FGeneral.get(), fGENERAL::Curs, Variant(FOwner->FCurs));
}

// The number of days on each row is kept and the due date is recalculated from it: with a
// reference of 1 March and 30 days the term becomes 31 March. The terms are then rebuilt even when
// the document cannot be modified, but in that case LoadTermene does not write links into the
// obligation rows.
void TObligPIFElement::DoSetDataReferinta()
{
    const bool poate = DocumentInEditare();
    if (poate && FObligPIF)
    {
        FiltruSemnif(FObligPIF.get());
        PeRanduriInvers(FObligPIF.get(),
                        [&](TDataSet *d)
                        {
                            d->Edit();
                            F(d, fOBLIGPIF::Termen)->SetAsDateTime(DataReferinta() + F(d, fOBLIGPIF::Zile)->AsInteger());
                            d->Post();
                        });
    }
    if (Termene)
        LoadTermene(poate);
}

void TObligPIFElement::DoSetZileImplicite()
{
    if (DocumentInEditare() && FObligPIF)
        FiltruSemnif(FObligPIF.get());
    if (!ObligPIFAfisat || ObligPIFAfisat->IsEmpty())
        return;
    // Outside document generation the master table must be in insert or edit state. With no owner
    // NetState() answers inactive and the method leaves here, so FOwner can be used below without
    // a test.
    if (!(FOwner && FOwner->FromGenerareDocumente) &&
        !(NetState() == dsNetInsert || NetState() == dsNetEdit))
        return;
    const int32_t zile = FOwner->FZileImplicite;
    // Of the shown terms only the latest one is changed, while the loop further down gives the
    // same days and date to all the obligation rows the filter lets through.
    ObligPIFAfisat->Last();
    ObligPIFAfisat->Edit();
    F(ObligPIFAfisat.get(), fOBLIGPIF::Zile)->SetAsInteger(zile);
    F(ObligPIFAfisat.get(), fOBLIGPIF::Termen)->SetAsDateTime(DataReferinta() + zile);
    ObligPIFAfisat->Post();
    if (!FObligPIF)
        return;
    PeRanduri(FObligPIF.get(),
              [&](TDataSet *d)
              {
                  F(d, fOBLIGPIF::Zile)->SetAsInteger(zile);
                  F(d, fOBLIGPIF::Termen)->SetAsDateTime(DataReferinta() + zile);
              });
}

// Cancels by setting the value to 0 and keeps the rows. Without a DoarIConturile list all the rows
// of the meaning are cleared; with a list only the rows of the accounts in it, so an empty list
// clears none.
void TObligPIFElement::DoAnuleazaObligatii()
{
    if (!DocumentInEditare() || !FObligPIF)
        return;
    FiltruSemnif(FObligPIF.get());
    std::set<String> conturi;
    if (FOwner->DoarIConturile)
        for (int i = 0; i < FOwner->DoarIConturile->Count(); ++i)
            conturi.insert(Trim(FOwner->DoarIConturile->Strings(i)));
    PeRanduriInvers(FObligPIF.get(),
                    [&](TDataSet *d)
                    {
                        if (FOwner->DoarIConturile && !conturi.count(F(d, fOBLIGPIF::ICont)->AsString()))
                            return;
                        d->Edit();
                        F(d, fOBLIGPIF::Valoare)->SetAsFloat(0);
                        d->Post();
                    });
}

// ---- due terms ----

TDateTime TObligPIFElement::DataReferinta() const
{
    // For supplier obligations, when Scadenda_LDOM is on, terms are counted from the last day of
    // the month: a document of 10 March with 30 days falls due on 30 April, that is 31 March plus
    // 30. floor() drops the time of day that EndOfTheMonth brings along. An unset date, held as 0,
    // is returned unchanged.
    if (!FOwner)
        return TDateTime();
    const TDateTime d = FOwner->FDataReferinta;
    if (FSemnificatie == tsObligFurn && Scadenda_LDOM && double(d) != 0)
        return std::floor(double(EndOfTheMonth(d)));
    return d;
}

bool TObligPIFElement::AreDataReferinta() const
{
    return FOwner && double(FOwner->FDataReferinta) != 0;
}

int32_t TObligPIFElement::ZileImplicite() const
{
    return FOwner ? FOwner->FZileImplicite : 0;
}

// Rebuilds the term table from the obligation rows. Rows with the same day, payment type, centre
// and analysis node are merged into one term and their values added. For a document of 238, rows
// of 100 and 19 due the same day give one term of 119 with a percentage of 50. With MakeLink each
// obligation row also receives the number of its term in CodTermen, which the later term methods
// use to find it again.
void TObligPIFElement::LoadTermene(bool MakeLink)
{
    if (!Termene || !FObligPIF)
        return;
    fTermenCriticalOperation = true;
    struct Sfarsit
    {
        TObligPIFElement *e;
        ~Sfarsit()
        {
            // The destructor runs on any exit, an exception included, so the critical flag cannot
            // stay raised and the display is brought up to date with the rebuilt rows.
            e->fTermenCriticalOperation = false;
            if (e->ObligPIFAfisat)
            {
                e->ObligPIFAfisat->Resync();
                e->ObligPIFAfisat->Last();
            }
        }
    } sfarsit{this};
    FiltruSemnif(FObligPIF.get());
    Termene->EmptyDataSet();
    IndexTermene = 0;
    const double valDoc = FOwner ? FOwner->ValDoc : 0;
    for (FObligPIF->First(); !FObligPIF->Eof(); FObligPIF->Next())
    {
        TDataSet *o = FObligPIF.get();
        // A row without a due date joins the first term that agrees on payment type, centre and
        // node, whatever that term's date.
        const bool faraTermen = F(o, fOBLIGPIF::Termen)->IsNull();
        bool gasit = false;
        for (Termene->First(); !Termene->Eof(); Termene->Next())
        {
            if (F(Termene, fOBLIGPIF::TipPlata)->AsInteger() != F(o, fOBLIGPIF::TipPlata)->AsInteger() ||
                F(Termene, fOBLIGPIF::CodCentru)->AsInteger() != F(o, fOBLIGPIF::CodCentru)->AsInteger() ||
                F(Termene, fOBLIGPIF::CodAnalizaNod)->AsInteger() != F(o, fOBLIGPIF::CodAnalizaNod)->AsInteger())
                continue;
            // Dates are compared as day texts, so two terms on the same day match even if their
            // time parts differ.
            if (!faraTermen && FormatDateTime("dd.mm.yyyy", F(Termene, fOBLIGPIF::Termen)->AsDateTime()) !=
                                   FormatDateTime("dd.mm.yyyy", F(o, fOBLIGPIF::Termen)->AsDateTime()))
                continue;
            gasit = true;
            break;
        }
        if (gasit)
        {
            Termene->Edit();
            F(Termene, fOBLIGPIF::Valoare)
                ->SetAsFloat(F(Termene, fOBLIGPIF::Valoare)->AsFloat() + F(o, fOBLIGPIF::Valoare)->AsFloat());
            // With a document value of 0 no percentage can be computed, and the one copied from
            // the obligation row remains.
            if (valDoc != 0)
                F(Termene, fOBLIGPIF::Procent)->SetAsFloat(F(Termene, fOBLIGPIF::Valoare)->AsFloat() * 100 / valDoc);
            if (MakeLink)
            {
                // CodTermen is neither the index column nor part of the filter active here, so
                // posting it does not disturb the walk over the obligation rows.
                o->Edit();
                F(o, fOBLIGPIF::CodTermen)->SetAsLargeInt(F(Termene, fOBLIGPIF::CodTermen)->AsLargeInt());
                o->Post();
            }
        }
        else
        {
            IndexTermene += 1;
            Termene->Append();
            for (int i = 0; i < o->FieldCount() && i < Termene->FieldCount(); ++i)
                Termene->Fields(i)->SetValue(o->Fields(i)->Value());
            // The copy above also brought the row's old CodTermen, so the new number has to be
            // written after it.
            F(Termene, fOBLIGPIF::CodTermen)->SetAsInteger(IndexTermene);
            if (valDoc != 0)
                F(Termene, fOBLIGPIF::Procent)
                    ->SetAsFloat(F(o, fOBLIGPIF::Valoare)->AsFloat() * 100 / QlvRound(valDoc, 2));
            if (MakeLink)
            {
                o->Edit();
                F(o, fOBLIGPIF::CodTermen)->SetAsInteger(IndexTermene);
                o->Post();
            }
        }
        // Closes both branches: the Edit() of an existing term and the Append() of a new one.
        Termene->Post();
    }
}

// Records how the value is currently split over terms, so that AppendOblig can apply the same
// split to an account that has no rows yet. For a document of 1000, a row at 25 percent gives a
// term of 250. The list is not emptied here: a term already in it is kept and a second one with
// the same date, payment type, centre and node is not added.
void TObligPIFElement::LoadRepartizareTermene()
{
    if (!FObligPIF)
        return;
    FiltruSemnif(FObligPIF.get());
    TDataSet *o = FObligPIF.get();
    PeRanduriInvers(o,
                    [&](TDataSet *)
                    {
                        TTermenOblig t;
                        t.Termen = F(o, fOBLIGPIF::Termen)->AsFloat();
                        t.TipPlata = int32_t(F(o, fOBLIGPIF::TipPlata)->AsInteger());
                        t.CodCentru = int32_t(F(o, fOBLIGPIF::CodCentru)->AsInteger());
                        t.CodAnalizaNod = int32_t(F(o, fOBLIGPIF::CodAnalizaNod)->AsInteger());
                        t.Procent = F(o, fOBLIGPIF::Procent)->AsFloat();
                        t.Valoare = ValoareTotala() * t.Procent / 100;
                        t.TVA = ValoareTotalaTVA() * t.Procent / 100;
                        const bool exista =
                            std::any_of(FListaTermene.begin(), FListaTermene.end(),
                                        [&](const TTermenOblig &x)
                                        {
                                            return x.Termen == t.Termen && x.TipPlata == t.TipPlata &&
                                                   x.CodCentru == t.CodCentru && x.CodAnalizaNod == t.CodAnalizaNod;
                                        });
                        if (!exista)
                            FListaTermene.push_back(t);
                    });
}

double TObligPIFElement::ValoareTotala() const
{
    return FOwner ? QlvRound(FOwner->ValDoc, 2) : 0;
}

double TObligPIFElement::ValoareTotalaTVA() const
{
    return FOwner ? QlvRound(FOwner->TVADoc, 2) : 0;
}

// Adds up through a separate cursor so that the current row of Termene, which may be the one being
// edited, does not move. A pending edit is posted first so that its new value is counted.
double TObligPIFElement::SumaValori() const
{
    if (!Termene)
        return 0;
    // a term being added is not part of the sum yet: posting it here would end its insertion half filled
    if (Termene->State() != dsInsert)
        Termene->CheckBrowseMode();
    TMemTable c;
    c.CloneCursor(*Termene, true);
    double s = 0;
    for (c.First(); !c.Eof(); c.Next())
        s += F(&c, fOBLIGPIF::Valoare)->AsFloat();
    return s;
}

// Unlike SumaValori it posts nothing, so a pending edit must be closed by the caller, as
// ValideazaProcent does.
double TObligPIFElement::SumaProcente() const
{
    if (!Termene)
        return 0;
    TMemTable c;
    c.CloneCursor(*Termene, true);
    double s = 0;
    for (c.First(); !c.Eof(); c.Next())
        s += F(&c, fOBLIGPIF::Procent)->AsFloat();
    return s;
}

double TObligPIFElement::GetRestValoare() const
{
    return (FOwner ? FOwner->ValDoc : 0) - SumaValori();
}

void TObligPIFElement::GetTermene()
{
    if (!FOwner)
        return;
    bool abort = false;
    // The owner's totals are checked before ValDoc is tested, since a value of 0 leaves nothing to
    // split.
    FOwner->CheckScadente(false, abort);
    if (FOwner->ValDoc == 0)
    {
        Eroare(Format("Valoarea documentului este %s ! Nu ai ce sa repartizezi pe termene !", {String(" zero")}));
        return;
    }
    ModificareManuala = false;
    {
        // The inner block destroys the editing window before the display is repositioned; the flag
        // is read while the window still exists.
        TESetTermene ed(this, nullptr);
        ed.ShowModal();
        ModificareManuala = ed.Modificari;
    }
    if (ObligPIFAfisat)
        ObligPIFAfisat->Last();
}

// Uses the same editor class as GetTermene but never shows it. The connection and the list must be
// set before the distribution starts, and the data set events are attached only while it runs.
void TObligPIFElement::SetTermeneFromLista(const TListaTermene &Lista)
{
    if (!FOwner || FOwner->ValDoc == 0)
        return;
    {
        TESetTermene ed(this, nullptr);
        ed.FConnection = FOwner->FConnection;
        ed.ListaTermene = Lista;
        ed.HandleDatasetsEvents();
        ed.DoRepartizareFromLista();
        ed.ResetDatasetsEvents();
    }
    if (ObligPIFAfisat)
        ObligPIFAfisat->Last();
}

// Two terms are duplicates when date, payment type, centre and node all read the same. The walk
// does not stop at the first hit: three identical terms produce two messages.
bool TObligPIFElement::TermeneValide()
{
    if (!Termene)
        return true;
    TMemTable c;
    c.CloneCursor(*Termene, true);
    std::set<String> vazute;
    bool ok = true;
    for (c.First(); !c.Eof(); c.Next())
    {
        const String d = F(&c, fOBLIGPIF::Termen)->AsString() + ";" + F(&c, fOBLIGPIF::TipPlata)->AsString() + ";" +
                         F(&c, fOBLIGPIF::CodCentru)->AsString() + ";" + F(&c, fOBLIGPIF::CodAnalizaNod)->AsString();
        if (!vazute.insert(d).second)
        {
            Eroare("Sunt linii cu descrieri identice de scadente !");
            ok = false;
        }
    }
    return ok;
}

// If the terms add up to more than the document, the current term is set to 0 and the others are
// left alone. With a document of 100 and terms of 60 and 50, the sum is 110, so the current term,
// say the 50, becomes 0. An exact match is accepted.
bool TObligPIFElement::ValideazaValoare()
{
    if (!Termene)
        return true;
    Termene->CheckBrowseMode();
    if (QlvRound(SumaValori(), 2) > ValoareTotala())
    {
        // The flag is raised around the method's own writes to mark them as corrections, and must
        // be lowered again before returning.
        fSkipTermenDataChange = true;
        Termene->Edit();
        F(Termene, fOBLIGPIF::Procent)->SetAsFloat(0);
        F(Termene, fOBLIGPIF::Valoare)->SetAsFloat(0);
        Termene->Post();
        fSkipTermenDataChange = false;
        Eroare("Valoare prea mare !#Suma valorilor depaseste valoarea documentului !");
        return false;
    }
    return true;
}

// Same approach as ValideazaValoare, applied to percentages. The sum is rounded to two decimals
// first, so 100.004 passes, while three terms of 33.34 give 100.02 and are refused.
bool TObligPIFElement::ValideazaProcent()
{
    if (!Termene)
        return true;
    Termene->CheckBrowseMode();
    if (QlvRound(SumaProcente(), 2) > 100)
    {
        fSkipTermenDataChange = true;
        Termene->Edit();
        F(Termene, fOBLIGPIF::Procent)->SetAsFloat(0);
        F(Termene, fOBLIGPIF::Valoare)->SetAsFloat(0);
        Termene->Post();
        fSkipTermenDataChange = false;
        Eroare("Suma procentelor depaseste 100 % !");
        return false;
    }
    return true;
}

// Creates, for the current term, one obligation row per account total, each with the term's share:
// a total of 1000 plus 190 VAT at 50 percent gives 595.
void TObligPIFElement::NewObligFromTermen()
{
    if (!FObligPIF || !Termene)
        return;
    // Without totals the whole document value goes to the default account of the meaning. The
    // entry stays in FTotaluri, so later calls find it there.
    if (FTotaluri.empty())
    {
        TGrupareOblig t;
        t.ICont = IContImplicit();
        t.Valoare = QlvRound(FOwner->ValDoc, 2);
        FTotaluri.push_back(t);
    }
    FiltruSemnif(FObligPIF.get());
    for (const TGrupareOblig &t : FTotaluri)
    {
        TDataSet *o = FObligPIF.get();
        o->Append();
        F(o, fOBLIGPIF::CodTermen)->SetAsLargeInt(F(Termene, fOBLIGPIF::CodTermen)->AsLargeInt());
        F(o, fOBLIGPIF::Valoare)->SetAsFloat((t.Valoare + t.TVA) * F(Termene, fOBLIGPIF::Procent)->AsFloat() / 100);
        F(o, fOBLIGPIF::Termen)->SetValue(F(Termene, fOBLIGPIF::Termen)->Value());
        F(o, fOBLIGPIF::TipPlata)->SetAsInteger(F(Termene, fOBLIGPIF::TipPlata)->AsInteger());
        F(o, fOBLIGPIF::CodCentru)->SetAsInteger(F(Termene, fOBLIGPIF::CodCentru)->AsInteger());
        F(o, fOBLIGPIF::CodPart)->SetAsInteger(FOwner->FCodPart);
        // Semnificatie must be written before Post, because the active filter is on that column
        // and the row would otherwise drop out of it.
        F(o, fOBLIGPIF::Semnificatie)->SetAsInteger(FSemnificatie);
        F(o, fOBLIGPIF::Tip)->SetAsString(FTip);
        F(o, fOBLIGPIF::ICont)->SetAsInteger(t.ICont);
        o->Post();
    }
}

// Deletes the rows linked to the current term, going back to the first one until none is left. It
// does not ask whether a row has been settled; ObligatiiStinse answers that and has to be
// consulted beforehand.
void TObligPIFElement::DeleteObligFromTermen()
{
    if (!FObligPIF)
        return;
    FiltruTermen();
    while (!FObligPIF->IsEmpty())
    {
        FObligPIF->First();
        FObligPIF->Delete();
    }
}

// Copies the listed columns of a term to its linked rows. The list must not contain CodTermen or
// CodObligPIF: the first is in the filter and the second is the index, so changing them would
// disturb the walk.
void TObligPIFElement::SetObligFieldsFromTermenFields(TDataSet *aTermenCursor, const std::vector<int> &FieldsList)
{
    if (!FObligPIF || !aTermenCursor)
        return;
    FiltruSemnif(FObligPIF.get(), "CodTermen = " + IntToStr(F(aTermenCursor, fOBLIGPIF::CodTermen)->AsLargeInt()));
    PeRanduri(FObligPIF.get(),
              [&](TDataSet *d)
              {
                  for (int i : FieldsList)
                      d->Fields(i)->SetValue(aTermenCursor->Fields(i)->Value());
              });
}

// Recomputes the rows of the current term as the term's percentage of their account total: 1190 at
// 25 percent gives 297.50. If there are totals but none for the row's account, the base stays 0
// and so does the value; ValImplicita is used only when there are no totals at all.
void TObligPIFElement::ValoareObligFromProcent(double ValImplicita)
{
    if (!FObligPIF || !Termene)
        return;
    const double procent = F(Termene, fOBLIGPIF::Procent)->AsFloat();
    FiltruTermen();
    PeRanduri(FObligPIF.get(),
              [&](TDataSet *d)
              {
                  double baza = 0;
                  if (FTotaluri.empty())
                      baza = ValImplicita;
                  else
                      for (const TGrupareOblig &t : FTotaluri)
                          if (t.ICont == F(d, fOBLIGPIF::ICont)->AsInteger())
                          {
                              baza = t.Valoare + t.TVA;
                              break;
                          }
                  F(d, fOBLIGPIF::Valoare)->SetAsFloat(baza * procent / 100);
              });
}

// Stops at the first settled row linked to the current term. Mute gives the same answer without
// the message.
bool TObligPIFElement::ObligatiiStinse(bool Mute)
{
    if (!Termene || !FObligPIF)
        return false;
    FiltruTermen();
    for (FObligPIF->First(); !FObligPIF->Eof(); FObligPIF->Next())
        if (!CanDeleteOblig(FObligPIF.get()))
        {
            if (!Mute)
                Eroare("Obligatie deja stinsa ! N-o poti sterge !");
            return true;
        }
    return false;
}

// Keeps Termen and Zile of a shown term consistent and copies the change to the linked obligation
// rows. Writing one of the two fields triggers a change of the other, so the flags stop the
// handler from answering its own writes.
void TObligPIFElement::ScadentaDataChange(TObject *, TField *Field)
{
    // A nested call returns here while flgSkipDataChange is raised, before the guard below is
    // created. Otherwise the inner guard would clear the flags the outer call still needs.
    if (!Field || flgSkipDataChange || !DocumentInEditare() || !ObligPIFAfisat || !FObligPIF)
        return;
    FOwner->inScadenteDataChange = true;
    struct Iesire
    {
        TObligPIFElement *e;
        ~Iesire()
        {
            e->FOwner->inScadenteDataChange = false;
            e->flgSkipDataChange = false;
        }
    } iesire{this};
    TDataSet *t = ObligPIFAfisat.get();
    // Finds the rows by the term's CodTermen, so it reaches only rows that LoadTermene has linked
    // or NewObligFromTermen has created.
    auto copiaza = [&](int Pozitie)
    {
        FiltruSemnif(FObligPIF.get(), "CodTermen = " + IntToStr(F(t, fOBLIGPIF::CodTermen)->AsLargeInt()));
        PeRanduri(FObligPIF.get(), [&](TDataSet *d) { d->Fields(Pozitie)->SetValue(t->Fields(Pozitie)->Value()); });
    };
    const String nume = Field->FieldName().toUpper();
    if (nume == "TERMEN")
    {
        if (!flgFromZile)
        {
            flgFromTermen = true;
            flgSkipDataChange = true;
            if (t->State() == dsBrowse)
                t->Edit();
            // The days follow from the date typed by the user: a term of 31 March against a
            // reference of 1 March gives 30. The owner is told as well, through
            // SetZileSetateManual.
            const int32_t zile = int32_t(std::trunc(double(F(t, fOBLIGPIF::Termen)->AsDateTime()) -
                                                    double(FOwner->FDataReferinta)));
            F(t, fOBLIGPIF::Zile)->SetAsInteger(zile);
            FOwner->SetZileSetateManual(zile);
            t->Post();
            copiaza(fOBLIGPIF::Zile);
            flgFromTermen = false;
        }
        copiaza(fOBLIGPIF::Termen);
    }
    else if (nume == "MAJORARI")
    {
        flgSkipDataChange = true;
        copiaza(fOBLIGPIF::Majorari);
        if (t->State() != dsBrowse)
            t->Post();
    }
    else if (nume == "ZILE")
    {
        if (!flgFromTermen)
        {
            flgSkipDataChange = true;
            flgFromZile = true;
            if (t->State() == dsBrowse)
                t->Edit();
            // Without a reference date there is nothing to count from, so the term is cleared
            // instead of being calculated from day 0.
            if (double(FOwner->FDataReferinta) != 0)
                F(t, fOBLIGPIF::Termen)->SetAsDateTime(DataReferinta() + F(t, fOBLIGPIF::Zile)->AsInteger());
            else
                F(t, fOBLIGPIF::Termen)->Clear();
            t->Post();
            copiaza(fOBLIGPIF::Termen);
            FOwner->SetZileSetateManual(int32_t(F(t, fOBLIGPIF::Zile)->AsInteger()));
            flgFromZile = false;
        }
        copiaza(fOBLIGPIF::Zile);
    }
}

// Warns once, at the first row whose due day is before the reference day, and changes nothing. An
// empty term reads as 0 and is skipped. It walks the rows under whichever filter is active.
void TObligPIFElement::AtentionareTermenInvalid()
{
    if (!FObligPIF)
        return;
    for (FObligPIF->First(); !FObligPIF->Eof(); FObligPIF->Next())
    {
        const double t = F(FObligPIF.get(), fOBLIGPIF::Termen)->AsFloat();
        if (t != 0 && std::floor(t) < std::floor(double(DataReferinta())))
        {
            MultiLangMsgDlg("Termen de plata mai mic decat data document", String(), mtWarning, taCenter, {mbOK},
                            mbOK, 0);
            return;
        }
    }
}

// ---- queries of the save checks ----

bool TObligPIFElement::ObligatiiNegative()
{
    if (!FObligPIF)
        return false;
    // Replaces the copy's filter directly and leaves it on. The next FiltruSemnif sees a different
    // text and restores the usual one.
    FObligPIF->SetFiltered(false);
    FObligPIF->SetFilter("Valoare < 0 AND Semnificatie = 100");
    FObligPIF->SetFiltered(true);
    return !FObligPIF->IsEmpty();
}

// Counts how often the account changes from one row to the next, in the current order and filter:
// accounts 2, 2, 3 give 2, while 2, 3, 2 give 3.
int32_t TObligPIFElement::IConturi()
{
    if (!FObligPIF)
        return 0;
    int32_t n = 0;
    bool primul = true;
    int64_t anterior = 0;
    for (FObligPIF->First(); !FObligPIF->Eof(); FObligPIF->Next())
    {
        const int64_t c = F(FObligPIF.get(), fOBLIGPIF::ICont)->AsLargeInt();
        // The flag for the first row is needed because an account of 0 equals the starting value
        // of anterior and would not be counted.
        if (primul || c != anterior)
            ++n;
        primul = false;
        anterior = c;
    }
    return n;
}

// Works on the row where the copy stands, so the caller must position it first. The difference is
// subtracted, 100.01 less 0.01 giving 100.00, and ValoareAfisata is kept equal to Valoare.
void TObligPIFElement::AjusteazaDiferenta(double Diferenta)
{
    if (!FObligPIF || FObligPIF->IsEmpty())
        return;
    FObligPIF->Edit();
    const double v = F(FObligPIF.get(), fOBLIGPIF::Valoare)->AsFloat() - Diferenta;
    F(FObligPIF.get(), fOBLIGPIF::Valoare)->SetAsFloat(v);
    F(FObligPIF.get(), fOBLIGPIF::ValoareAfisata)->SetAsFloat(v);
    FObligPIF->Post();
}

bool TObligPIFElement::CanDeleteOblig(TDataSet *ObligPIF) const
{
    const int64_t cod = F(ObligPIF, fOBLIGPIF::CodObligPIF)->AsLargeInt();
    // A key below 1 belongs to a row numbered by the downward counter or left without a key, so it
    // can go without asking Obligatie_Stinsa.
    if (cod < 1)
        return true;
    return Obligatie_Stinsa(cod, FOwner ? FOwner->FConnection : nullptr) < 1;
}

bool TObligPIFElement::Valid_Neconcord_Stingeri_Oblig()
{
    if (!FObligPIF)
        return true;
    FiltruSemnif(FObligPIF.get());
    bool tva = false;
    // The leading :: is required: without it the name would resolve to this method and not to the
    // free function, which also reports through tva whether the mismatch concerns VAT.
    const bool ok = ::Valid_Neconcord_Stingeri_Oblig(FObligPIF.get(), tva);
    if (!ok)
    {
        String s;
        switch (FSemnificatie)
        {
        case tsObligFurn:
            s = "obligatii de plata";
            break;
        case tsAvansFurn:
        case tsAvansClient:
            s = "avansuri";
            break;
        case tsGarantieFurn:
        case tsGarantieClient:
            s = "garantii";
            break;
        case tsObligVama:
            s = "obligatii de plata catre VAMA";
            break;
        case tsObligClient:
            s = "obligatii de incasat";
            break;
        default:
            break;
        }
        if (tva)
            s += " (TVA)";
        Eroare(Format("Sunt %s deja stinse la care acum ## valoarea stingerilor depaseste valoarea obligatiei !!", {s}));
    }
    return ok;
}

// The account used when the journal has supplied no totals. Advances and guarantees get 0.
int32_t TObligPIFElement::IContImplicit() const
{
    switch (FSemnificatie)
    {
    case tsObligFurn:
    case tsObligVama:
        return 2;
    case tsAvizeFurn:
        return 6;
    case tsObligClient:
        return 3;
    case tsAvizeClient:
        return 7;
    default:
        return 0;
    }
}

// Returns the VAT part to store on a row, or 0 when split VAT does not apply. It applies when set
// for the whole firm or, for supplier and customs obligations, when the document asks for it. For
// document type 9 the VAT takes the sign of a negative value: -119 with 19 gives -19.
double TObligPIFElement::AnalizaSplitTVA(double aValTVA, double aVAL) const
{
    double r = aValTVA;
    if (!g_SplitTVAFirma && !((FSemnificatie == tsObligFurn || FSemnificatie == tsObligVama) && FOwner &&
                              FOwner->FSplitTVA == 1))
        r = 0;
    if (FOwner && FOwner->TipDoc == 9 && aVAL < 0 && r > 0)
        r = -r;
    return r;
}

// ---- writing the rows from the totals ----

void TObligPIFElement::ValoareSiTVA(const TGrupareOblig &T, double &Valoare, double &TVA) const
{
    // The order of adding and rounding depends on the document type. For 10.004 plus 1.904, these
    // types round the sum, 11.908, to 11.91, while the others round each part first and get 11.90.
    // Delivery notes of these types keep the unrounded amounts.
    const int32_t tip = FOwner->TipDoc;
    if (tip == 2 || tip == 9 || tip == 20 || tip == 26)
    {
        if (FSemnificatie == tsAvizeFurn || FSemnificatie == tsAvizeClient)
        {
            Valoare = T.Valoare + T.TVA;
            TVA = T.TVA;
        }
        else
        {
            Valoare = QlvRound(T.Valoare + T.TVA, 2);
            TVA = QlvRound(T.TVA, 2);
        }
        return;
    }
    Valoare = QlvRound(T.Valoare, 2) + QlvRound(T.TVA, 2);
    TVA = QlvRound(T.TVA, 2);
}

void TObligPIFElement::CheckValoriElement(bool FromJurnal, bool &AbortSaveDoc)
{
    if (!FOwner || !FGeneral || !FObligPIF)
        return;
    switch (FSemnificatie)
    {
    case tsObligFurn:
    case tsObligVama:
    case tsAvizeFurn:
    case tsObligClient:
    case tsAvizeClient:
        CheckObligFurnClient(AbortSaveDoc);
        break;
    case tsAvansFurn:
    case tsGarantieFurn:
    case tsAvansClient:
    case tsGarantieClient:
        // Advances and guarantees are rebuilt only from the journal's totals. Without them, the
        // deletion step in CheckAvansFurnClient would find no matching total and treat the
        // existing rows as dropped.
        if (FromJurnal)
            CheckAvansFurnClient(AbortSaveDoc);
        break;
    default:
        break;
    }
}

void TObligPIFElement::CheckObligFurnClient(bool &AbortSaveDoc)
{
    FiltruSemnif(FGeneral.get());
    // The general row has to exist before any obligation is appended, because OnObligNewRecord
    // takes CodGeneral from it.
    if (FGeneral->IsEmpty())
    {
        FGeneral->Append();
        F(FGeneral.get(), fGENERAL::TipDoc)->SetAsInteger(FOwner->TipDoc);
        F(FGeneral.get(), fGENERAL::CodDoc)->SetAsLargeInt(FOwner->CodDoc);
        F(FGeneral.get(), fGENERAL::Moneda)->SetAsInteger(FOwner->FMoneda);
        F(FGeneral.get(), fGENERAL::Curs)->SetAsFloat(FOwner->FCurs);
        F(FGeneral.get(), fGENERAL::Semnificatie)->SetAsInteger(FSemnificatie);
        FGeneral->Post();
    }
    // When the document carries no obligations no rows are written, but the deletion check and the
    // reload of the terms below still run.
    if (!FOwner->FFaraObligatii)
    {
        if (FTotaluri.empty())
        {
            TGrupareOblig t;
            t.ICont = IContImplicit();
            t.Valoare = QlvRound(FOwner->ValDoc - FOwner->TVADoc, 2);
            t.TVA = QlvRound(FOwner->TVADoc, 2);
            FTotaluri.push_back(t);
        }
        const bool avertizare =
            (FOwner->TipDoc == 1 || FOwner->TipDoc == 9) && FOwner->ConstInt("WarnDataScadFurn") == 1;
        for (size_t i = 0; i < FTotaluri.size(); ++i)
        {
            const TGrupareOblig &t = FTotaluri[i];
            // One account can have several rows, one for each term. The filter selects them
            // together so that DoDistribuieValoare can split the account's total among them.
            FiltruSemnif(FObligPIF.get(), "ICont = " + IntToStr(t.ICont));
            if (!FObligPIF->IsEmpty())
            {
                FObligPIF->First();
                const double termen = F(FObligPIF.get(), fOBLIGPIF::Termen)->AsFloat();
                if (avertizare && termen != 0 && std::floor(termen) < std::floor(double(Date())))
                    AbortSaveDoc = MultiLangMsgDlg("Data scadenta mai mica decat ziua de azi.#Continui?", "Atentie !",
                                                   mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) != mrYes;
                ValoareSiTVA(t, FValoare, FTVA);
                if (i + 1 == FTotaluri.size() &&
                    (FSemnificatie == tsObligFurn || FSemnificatie == tsObligVama || FSemnificatie == tsObligClient))
                {
                    // A rounding cent between the document and the total is added to the value
                    // before it is split: 119.01 against 119.00 gives 0.01. With several accounts
                    // the last total differs from the document by far more, so nothing is added.
                    const double d = QlvRound(QlvRound(FOwner->ValDoc, 2) - QlvRound(FValoare, 2), 2);
                    // Comparing through two-decimal text keeps binary noise in a difference of
                    // 0.01 from failing the test. If the text cannot be read back, the default of
                    // 1 means no correction.
                    if (StrToFloatDef(FormatFloat("0.00", std::fabs(d)), 1) <= 0.01)
                        FValoare += d;
                }
                DoDistribuieValoare(0);
            }
            else
                AppendOblig(t, !FListaTermene.empty());
        }
    }
    // The order matters: rows of dropped accounts go first, then the remaining cent is corrected
    // on the rows that stay, and only then are the terms rebuilt from the final values.
    CheckStergeri(AbortSaveDoc);
    AjusteazaDiferentaValDoc();
    if (Termene)
        LoadTermene(FOwner->PoateModifica());
}

// Adds the rows of an account that has none yet. With a term split, 1000 plus 190 VAT over 30 and
// 70 percent gives rows of 357 and 833; otherwise a single row takes 100 percent at the default
// number of days.
void TObligPIFElement::AppendOblig(const TGrupareOblig &T, bool RepartizarePeTermene)
{
    TDataSet *o = FObligPIF.get();
    auto comune = [&]
    {
        F(o, fOBLIGPIF::CodPart)->SetAsInteger(FOwner->FCodPart);
        F(o, fOBLIGPIF::Semnificatie)->SetAsInteger(FSemnificatie);
        F(o, fOBLIGPIF::Tip)->SetAsString(FTip);
        F(o, fOBLIGPIF::ICont)->SetAsInteger(T.ICont);
    };
    if (RepartizarePeTermene)
    {
        const double total = QlvRound(T.Valoare + T.TVA, 2);
        for (const TTermenOblig &tr : FListaTermene)
        {
            o->Append();
            const double v = QlvRound((T.Valoare + T.TVA) * tr.Procent / 100, 2);
            F(o, fOBLIGPIF::Valoare)->SetAsFloat(v);
            F(o, fOBLIGPIF::DinCareTVA)->SetAsFloat(QlvRound(AnalizaSplitTVA(T.TVA * tr.Procent / 100, v), 2));
            // The percentage is recalculated from the rounded value so that the two agree: 33.333
            // percent of 10 is stored as 3.33 and 33.3 percent. A total of 0 cannot be divided by,
            // so the percentage is then not written.
            if (total != 0)
                F(o, fOBLIGPIF::Procent)->SetAsFloat(v * 100 / total);
            comune();
            F(o, fOBLIGPIF::Termen)->SetAsDateTime(tr.Termen);
            F(o, fOBLIGPIF::Zile)->SetAsInteger(int32_t(std::trunc(tr.Termen - double(FOwner->FDataReferinta))));
            F(o, fOBLIGPIF::TipPlata)->SetAsInteger(tr.TipPlata);
            F(o, fOBLIGPIF::CodCentru)->SetAsInteger(tr.CodCentru);
            F(o, fOBLIGPIF::CodAnalizaNod)->SetAsInteger(tr.CodAnalizaNod);
            o->Post();
        }
        return;
    }
    ValoareSiTVA(T, FValoare, FTVA);
    o->Append();
    F(o, fOBLIGPIF::Valoare)->SetAsFloat(FValoare);
    F(o, fOBLIGPIF::DinCareTVA)->SetAsFloat(AnalizaSplitTVA(FTVA, FValoare));
    F(o, fOBLIGPIF::Procent)->SetAsFloat(100);
    comune();
    F(o, fOBLIGPIF::Termen)->SetAsDateTime(FOwner->FDataReferinta + FOwner->FZileImplicite);
    F(o, fOBLIGPIF::Zile)->SetAsInteger(FOwner->FZileImplicite);
    if (FSemnificatie == tsObligClient)
        F(o, fOBLIGPIF::Majorari)->SetAsFloat(FOwner->FMajorari);
    o->Post();
}

// Spreads FValoare and FTVA over the rows under the current filter, so the caller must set both
// fields and the filter beforehand. Obligations use the percentage stored on each row, 1190 at 50
// percent giving 595; advances and guarantees give each row the full amount. Rounding row by row
// can leave the sum a cent away from the total.
void TObligPIFElement::DoDistribuieValoare(double TermenGarantie)
{
    TDataSet *o = FObligPIF.get();
    for (o->First(); !o->Eof(); o->Next())
    {
        o->Edit();
        const double procent = EsteAvans(FSemnificatie) ? 100 : F(o, fOBLIGPIF::Procent)->AsFloat();
        if (EsteGarantie(FSemnificatie) && TermenGarantie != 0)
            F(o, fOBLIGPIF::Termen)->SetAsDateTime(TermenGarantie);
        // With FValObligZero, delivery note rows are kept but carry no value.
        if (FOwner->FValObligZero && (FSemnificatie == tsAvizeFurn || FSemnificatie == tsAvizeClient))
        {
            F(o, fOBLIGPIF::Valoare)->SetAsFloat(0);
            F(o, fOBLIGPIF::DinCareTVA)->SetAsFloat(0);
        }
        else
        {
            const double v = QlvRound(FValoare * procent / 100, 2);
            F(o, fOBLIGPIF::Valoare)->SetAsFloat(v);
            F(o, fOBLIGPIF::DinCareTVA)->SetAsFloat(AnalizaSplitTVA(FTVA * procent / 100, v));
        }
        o->Post();
    }
}

// Removes the rows whose account no longer appears in the totals. A settled row cannot be removed:
// the user is told, the save is aborted and the check stops there, without restoring rows it has
// already deleted.
void TObligPIFElement::CheckStergeri(bool &AbortSaveDoc)
{
    FiltruSemnif(FObligPIF.get());
    std::vector<int64_t> coduri = Coduri(FObligPIF.get());
    for (auto it = coduri.rbegin(); it != coduri.rend(); ++it)
    {
        // Delete() moves the cursor, so each row is found again by its key.
        if (!FObligPIF->Locate("CodObligPIF", Variant(static_cast<long long>(*it))))
            continue;
        const int32_t icont = int32_t(F(FObligPIF.get(), fOBLIGPIF::ICont)->AsInteger());
        if (std::any_of(FTotaluri.begin(), FTotaluri.end(), [&](const TGrupareOblig &t) { return t.ICont == icont; }))
            continue;
        if (CanDeleteOblig(FObligPIF.get()))
        {
            FObligPIF->Delete();
            continue;
        }
        Eroare(Format("Atentie, acest document contine obligatii de plata pe contul %s  deja stinse##la care acum "
                      "doresti sa renunti !!",
                      {FOwner->GetContFromICont(icont)}));
        AbortSaveDoc = true;
        return;
    }
}

// Puts a difference of one cent between the document and the sum of its rows on the last row:
// three rows of 33.33 for a document of 100 make 99.99, so the last becomes 33.34. Larger
// differences are left as they are.
void TObligPIFElement::AjusteazaDiferentaValDoc()
{
    FiltruSemnif(FObligPIF.get());
    if (FObligPIF->IsEmpty())
        return;
    double suma = 0;
    for (FObligPIF->First(); !FObligPIF->Eof(); FObligPIF->Next())
        suma += F(FObligPIF.get(), fOBLIGPIF::Valoare)->AsFloat();
    const double d = QlvRound(FOwner->ValDoc - suma, 2);
    // d is already rounded to cents, so the limit of 0.011 accepts exactly one cent while allowing
    // for its inexact binary form.
    if (FormatFloat("0.00", std::fabs(d)) != FormatFloat("0.00", 0) && std::fabs(d) <= 0.011)
    {
        FObligPIF->Last();
        FObligPIF->Edit();
        F(FObligPIF.get(), fOBLIGPIF::Valoare)->SetAsFloat(F(FObligPIF.get(), fOBLIGPIF::Valoare)->AsFloat() + d);
        FObligPIF->Post();
    }
}

// Returns the contractual due date of a guarantee, or 0 when there is none, in which case the
// callers keep another date. The rate is matched as percentage text: "0.19" becomes 19 and then
// "19.00", so the list must hold its rates formatted the same way.
double TObligPIFElement::GetTermenGarantie(const String &ProcTVAAvans, int32_t ICont) const
{
    if (!EsteGarantie(FSemnificatie))
        return 0;
    auto *l = FOwner->FListaProcTVAGarantie.Gaseste(IntToStr(ICont));
    if (!l)
        return 0;
    const String rata = FormatFloat("0.00", StrToFloatDef(ProcTVAAvans, 0, InvariantFormatSettings()) * 100);
    for (const auto &[r, v] : *l)
        if (r == rata)
            return v.TermenContract;
    return 0;
}

// Writes one general row for each account and VAT rate, and obligation rows split further by
// centre. Rows that match no total any more are removed at the end.
void TObligPIFElement::CheckAvansFurnClient(bool &AbortSaveDoc)
{
    FiltruSemnif(FGeneral.get());
    // VAT is accumulated below, because totals for different centres share a general row: 19 and
    // 38 make 57. Without this reset, each further run would add the same amounts again.
    PeRanduri(FGeneral.get(), [](TDataSet *d) { F(d, fGENERAL::TVA)->SetAsFloat(0); });
    const bool tvaInclus = FOwner->DocCuTVAInclus();
    for (const TGrupareOblig &t : FTotaluri)
    {
        const String R = RataText(t.ProcTVA);
        FiltruSemnif(FGeneral.get(), "IContAvans = " + IntToStr(t.ICont) + " and ProcTVAAvans = " + R);
        if (!FGeneral->IsEmpty())
        {
            FGeneral->First();
            FGeneral->Edit();
            F(FGeneral.get(), fGENERAL::TVA)->SetAsFloat(F(FGeneral.get(), fGENERAL::TVA)->AsFloat() + t.TVA);
        }
        else
        {
            FGeneral->Append();
            F(FGeneral.get(), fGENERAL::TipDoc)->SetAsInteger(FOwner->TipDoc);
            F(FGeneral.get(), fGENERAL::CodDoc)->SetAsLargeInt(FOwner->CodDoc);
            F(FGeneral.get(), fGENERAL::Moneda)->SetAsInteger(FOwner->FMoneda);
            F(FGeneral.get(), fGENERAL::Curs)->SetAsFloat(FOwner->FCurs);
            F(FGeneral.get(), fGENERAL::Semnificatie)->SetAsInteger(FSemnificatie);
            F(FGeneral.get(), fGENERAL::TVA)->SetAsFloat(t.TVA);
            F(FGeneral.get(), fGENERAL::IContAvans)->SetAsInteger(t.ICont);
            F(FGeneral.get(), fGENERAL::ProcTVAAvans)->SetAsFloat(StrToFloat(R, InvariantFormatSettings()));
        }
        // After this Post the copy stands on the right general row, and the obligation appended
        // below takes its CodGeneral from there.
        FGeneral->Post();
        const double termen = GetTermenGarantie(R, t.ICont);
        FiltruSemnif(FObligPIF.get(), "ICont = " + IntToStr(t.ICont) + " and ProcTVAAvans = " + R +
                                          " AND CODCENTRU = " + IntToStr(t.CodCentru));
        if (!FObligPIF->IsEmpty())
        {
            // When prices include VAT, the total already contains it and 119 stays 119; otherwise
            // 100 and 19 are rounded separately and added.
            FValoare = QlvRound(t.Valoare, 2) + (tvaInclus ? 0 : QlvRound(t.TVA, 2));
            FTVA = QlvRound(t.TVA, 2);
            DoDistribuieValoare(termen);
        }
        else
        {
            TDataSet *o = FObligPIF.get();
            o->Append();
            F(o, fOBLIGPIF::Valoare)->SetAsFloat(tvaInclus ? t.Valoare : t.Valoare + t.TVA);
            F(o, fOBLIGPIF::Procent)->SetAsFloat(100);
            if (EsteGarantie(FSemnificatie) && termen != 0)
                F(o, fOBLIGPIF::Termen)->SetAsDateTime(termen);
            else
                F(o, fOBLIGPIF::Termen)->SetAsDateTime(FOwner->FDataReferinta);
            F(o, fOBLIGPIF::CodPart)->SetAsInteger(FOwner->FCodPart);
            F(o, fOBLIGPIF::Semnificatie)->SetAsInteger(FSemnificatie);
            F(o, fOBLIGPIF::Tip)->SetAsString(FTip);
            F(o, fOBLIGPIF::ProcTVAAvans)->SetAsFloat(StrToFloat(R, InvariantFormatSettings()));
            F(o, fOBLIGPIF::ICont)->SetAsInteger(t.ICont);
            F(o, fOBLIGPIF::CodCentru)->SetAsInteger(t.CodCentru);
            F(o, fOBLIGPIF::CodAnalizaNod)->SetAsInteger(t.CodAnalizaNod);
            o->Post();
        }
    }
    CheckStergeriAvansuriExt(AbortSaveDoc);
}

// Removes advance and guarantee rows that no total justifies any more, then the general rows left
// without obligations.
void TObligPIFElement::CheckStergeriAvansuriExt(bool &AbortSaveDoc)
{
    const String filtruGeneral = FGeneral->Filter();
    FiltruSemnif(FObligPIF.get());
    // The general rows are opened up completely so that Locate can find the parent of any
    // obligation row, not only those of the last account and rate filtered.
    FGeneral->SetFiltered(false);
    bool sters = false;
    std::vector<int64_t> coduri = Coduri(FObligPIF.get());
    for (auto it = coduri.rbegin(); it != coduri.rend(); ++it)
    {
        if (!FObligPIF->Locate("CodObligPIF", Variant(static_cast<long long>(*it))))
            continue;
        TDataSet *o = FObligPIF.get();
        // Account and rate are read from the general row, so an obligation whose general row is
        // not found cannot be judged and is left in place.
        if (!FGeneral->Locate("CodGeneral", F(o, fOBLIGPIF::CodGeneral)->Value()))
            continue;
        const int32_t icont = int32_t(F(FGeneral.get(), fGENERAL::IContAvans)->AsInteger());
        const double rata = F(FGeneral.get(), fGENERAL::ProcTVAAvans)->AsFloat();
        const int32_t centru = int32_t(F(o, fOBLIGPIF::CodCentru)->AsInteger());
        const int32_t nod = int32_t(F(o, fOBLIGPIF::CodAnalizaNod)->AsInteger());
        const bool are = std::any_of(FTotaluri.begin(), FTotaluri.end(),
                                     [&](const TGrupareOblig &t)
                                     {
                                         // Rates are compared as two-decimal text, since the
                                         // stored float and the one from the total may differ in
                                         // their last bits.
                                         return t.ICont == icont && RataText(t.ProcTVA) == RataText(rata) &&
                                                t.CodCentru == centru && t.CodAnalizaNod == nod;
                                     });
        if (are)
            continue;
        if (CanDeleteOblig(o))
        {
            o->Delete();
            sters = true;
        }
        else
        {
            Eroare(Format("Atentie, sunt obligatii de plata pe contul %s deja stinse ##la care acum doresti sa "
                          "renunti !!",
                          {FOwner->GetContFromICont(icont)}));
            // Unlike CheckStergeri, the walk continues after a settled row, so the user gets a
            // message for each of them.
            AbortSaveDoc = true;
        }
    }
    if (!sters)
    {
        FGeneral->SetFilter(filtruGeneral);
        FGeneral->SetFiltered(true);
        return;
    }
    FGeneral->SetFilter(filtruGeneral.isEmpty() ? "Semnificatie = " + IntToStr(FSemnificatie) : filtruGeneral);
    FGeneral->SetFiltered(true);
    // general rows of the meaning no obligation row refers to any more
    FiltruSemnif(FObligPIF.get());
    // Several obligations can share one general row, so the codes still in use are collected only
    // after all deletions are done.
    std::set<int64_t> folosite;
    for (FObligPIF->First(); !FObligPIF->Eof(); FObligPIF->Next())
        folosite.insert(F(FObligPIF.get(), fOBLIGPIF::CodGeneral)->AsLargeInt());
    FiltruSemnif(FGeneral.get());
    for (const int64_t g : Coduri(FGeneral.get()))
        if (!folosite.count(g) && FGeneral->Locate("CodGeneral", Variant(static_cast<long long>(g))))
            FGeneral->Delete();
}
