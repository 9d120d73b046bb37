// The batch generator's currencies: what a change of the header does (currency and its rate, client, location, date
// and VAT on collection, retail prices, ordering unit), the rates taken from the banks, and the line prices turned
// into the national currency by a rate and back.
#include "sales/invoicing/GenFact.h"
#include "sales/invoicing/GetCurs.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "nomenclatures/NBanciDB.h"
#include "nomenclatures/NMonedeDB.h"
#include "nomenclatures/NPartDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "session/cContCon.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"

#include <set>

namespace
{
double Real(TDataSet *d, const char *Camp)
{
    // A null dataset, a field the table lacks and a NULL value all read as 0, so callers cannot
    // tell them from a stored 0. The rate code relies on this and takes 0 as "no rate given".
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

int Rot(TDataSet *l) { return int(Real(l, "Rotunjire")); }

void Editeaza(TDataSet *d)
{
    // A row already being edited or inserted is left as it is, so this can be called before any
    // write without disturbing values still pending.
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}

void Posteaza(TDataSet *d)
{
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
}

int32_t Constanta(const char *Simbol)
{
    // Without KConst the constant reads as 0, which the callers below take as "not configured",
    // for instance no bank or no automatic currency.
    return KConst ? int32_t(KConst->GetConstObj(Simbol, true)->AsInteger()) : 0;
}

// The currencies allowed for conversion in the working month.
std::vector<String> MoneziPermise()
{
    TMemTable t(nullptr);
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    GetValConstantaInCursor("MONEDAFACTINVALUTA", l.An, l.Luna, t);
    std::vector<String> v;
    // A cursor that did not open gives an empty list. Values are trimmed because they are later
    // compared as text with the codes of the currency list.
    if (t.Active())
        for (t.First(); !t.Eof(); t.Next())
            v.push_back(Trim(t.FieldByName("Valoare")->AsString()));
    return v;
}
} // namespace

void TEGenFact::DsMasterDataChange(TField *Field)
{
    // A change without a field concerns the whole record (a scroll or refresh), not a typed value,
    // and must not trigger the recalculations below.
    if (!Field)
        return;
    const String camp = Field->FieldName().toUpper();
    TDataSet *m = ManevraMaster.get();
    if (camp == "PRETCUAMANUNT")
        RecalculeazaPret(int32_t(Field->AsInteger()));
    // A new partner matters here only once lines have been taken, since their link to orders
    // belongs to the earlier choice.
    if (camp == "PARTENER" && !ManevraFact->IsEmpty())
        RupeLinkCmd();
    else if (camp == "CODLOCATIE")
    {
        const int64_t loc = HI("CodLocatie");
        // No location counts as type 0, and types 0 and 1 both make the sale indirect; from 2 up
        // it is direct.
        VanzIndirecta = (loc != 0 ? GetTipSediuVanzare(loc) : 0) < 2;
        TDataSet *s = DsLocatii ? DsLocatii->DataSet() : nullptr;
        // The location's own due term replaces the header's only when it is filled in and not
        // zero. Writing it raises this handler again for SCADENTAV, which matches no branch, so
        // there is no loop.
        if (TField *sv = s && s->Active() ? s->FindField("ScadentaVSediu") : nullptr; sv && sv->AsInteger() != 0)
            m->FieldByName("ScadentaV")->SetAsInteger(sv->AsInteger());
    }
    else if (camp == "CODMONEDA")
    {
        SetCursInfo();
        SetMonedaTransf();
    }
    else if (camp == "DATADOC" && TipDoc == 19)
        SincronizeazadataDocDataTVA();
    else if (camp == "TVAINCASARE")
    {
        if (Field->AsInteger() == 1)
            SincronizeazadataDocDataTVA();
        else
            m->FieldByName("DataTVA")->Clear();
    }
    // another ordering unit orders anew: every line goes with its stock
    if (camp == "CODGESTPROD" && TipDoc == 43)
        StergeLinii([](TDataSet *) { return true; }, true);
}

void TEGenFact::SetCursInfo()
{
    // CodMoneda 0 stands for the national currency: its rate is forced to 1 and the rate controls
    // are hidden, as there is nothing to choose. The header must already be in edit state, as it
    // is when DsMasterDataChange calls this.
    const bool valuta = HI("CodMoneda") != 0;
    if (!valuta)
        ManevraMaster->FieldByName("Curs")->SetAsFloat(1);
    for (TControl *c : {static_cast<TControl *>(LCurs), static_cast<TControl *>(RCurs), static_cast<TControl *>(BCurs)})
        if (c)
            c->SetVisible(valuta);
}

void TEGenFact::SincronizeazadataDocDataTVA()
{
    TDataSet *m = ManevraMaster.get();
    m->DisableControls();
    // The destructor re-enables the controls on each way out, including an exception from the
    // assignment, because every DisableControls needs its matching EnableControls.
    struct Reactiveaza
    {
        TDataSet *d;
        ~Reactiveaza() { d->EnableControls(); }
    } r{m};
    // Only a header with VAT on collection carries a VAT date. Otherwise DataTVA is left alone
    // here, and DsMasterDataChange clears it when the option is switched off.
    if (HI("TVAIncasare") == 1)
        m->FieldByName("DataTVA")->SetValue(m->FieldByName("DataDoc")->Value());
}

void TEGenFact::SetMonedaTransf()
{
    // Conversion is offered only for headers in the national currency and for kinds 19, 20 and 21;
    // a document already in a foreign currency has its own rate in Curs.
    const bool vizibil = FactInvaluta && HI("CodMoneda") == 0 && (TipDoc == 19 || TipDoc == 20 || TipDoc == 21);
    if (PMonedaTransf)
        PMonedaTransf->SetVisible(vizibil);
    if (!vizibil)
        return;
    MonedaTransf = 0;
    if (!FactInvaluta || Constanta("AutomatMonedaTransf") != 1)
        return;
    const std::vector<String> v = MoneziPermise();
    // A currency is proposed only when exactly one is allowed. With none or several the user has
    // to choose, and the header's MonedaTransf is not touched.
    if (v.size() != 1)
        return;
    int64_t cod = 0;
    // A constant that is not a whole number gives 0, that is, no conversion currency.
    if (!TryStrToInt64(v.front(), cod))
        cod = 0;
    MonedaTransf = cod;
    ManevraMaster->FieldByName("MonedaTransf")->SetAsLargeInt(cod);
}

void TEGenFact::RecalculeazaPret(int32_t Cuamanuntul)
{
    TDataSet *l = ManevraFact.get();
    for (l->First(); !l->Eof(); l->Next())
    {
        // The calculation starts from PretOrig and not from Pret, so switching the option
        // repeatedly does not pile up rounding. With PretOrig 100 and ProcTVA 19, retail gives 100
        // * 1.19 = 119.
        const double p = Real(l, "PretOrig"), t = Real(l, "ProcTVA");
        l->Edit();
        l->FieldByName("Pret")->SetAsFloat(Cuamanuntul == 1 ? RoundPret(p * (t / 100 + 1), Rot(l))
                                                             : RoundPret(p / (t / 100 + 1), Rot(l)));
        l->Post();
    }
}

void TEGenFact::DCMonedeConnect()
{
    // Connecting is done once; a lookup that already has its list keeps it.
    if (DCMonede->DataSet())
        return;
    TQlvDBModule::AllocModule(DBMonede, &TDBMonede::Make, Qlv32_MainSQLConnection);
    DBMonede->ViewMic->SetEditClass(FindEditFormClass("TFrmMonede"));
    DCMonede->SetDataSet(DBMonede->ViewMic->GetView(0));
}

void TEGenFact::DCMonedeTransfConnect()
{
    if (DCMonedeTransf->DataSet())
        return;
    // DBMonede is the same module that DCMonedeConnect uses, so whichever lookup is opened first
    // brings it up for both.
    TQlvDBModule::AllocModule(DBMonede, &TDBMonede::Make, Qlv32_MainSQLConnection);
    DBMonede->ViewMic->SetEditClass(FindEditFormClass("TFrmMonede"));
    DCMonedeTransf->SetDataSet(DBMonede->ViewMic->GetView(0));
    if (TQlvDBDataViewProps *p = DCMonedeTransf->Props())
    {
        // This lookup gets an empty edit mode, unlike DCMonede, and its list is cut down to the
        // allowed currencies just before each search is shown.
        p->SetEditMode({});
        p->BeforeShowSearch = [this](TObject *s, TDataSet *d) { BeforeShowMonedeTransf(s, d); };
    }
}

void TEGenFact::DCBankConnect()
{
    if (DCBank->DataSet())
        return;
    TQlvDBModule::AllocModule(DBNBanci, &TDBNBanci::Make, Qlv32_MainSQLConnection);
    DBNBanci->ViewMicBanci->SetEditClass(FindEditFormClass("TFrmNBanci"));
    DCBank->SetDataSet(DBNBanci->ViewMicBanci->GetView(0));
    if (TQlvDBDataViewProps *p = DCBank->Props())
        p->BeforeShowSearch = [this](TObject *s, TDataSet *d) { BeforeShowBanci(s, d); };
}

void TEGenFact::BeforeShowMonedeTransf(TObject *, TDataSet *DataSet)
{
    const std::vector<String> v = MoneziPermise();
    const std::set<String> permise(v.begin(), v.end());
    // the rows go from the lookup's list only, never from the stored currencies
    std::vector<Variant> straine;
    // The rows to drop are collected first and deleted afterwards, since deleting moves the cursor
    // and would upset the scan. If no currency is allowed, the list ends up empty.
    for (DataSet->First(); !DataSet->Eof(); DataSet->Next())
        if (!permise.count(DataSet->Fields(0)->AsString()))
            straine.push_back(DataSet->Fields(0)->Value());
    for (auto i = straine.rbegin(); i != straine.rend(); ++i)
        if (DataSet->Locate(DataSet->Fields(0)->FieldName(), *i, {}))
            DataSet->Delete();
}

void TEGenFact::BeforeShowBanci(TObject *, TDataSet *DataSet)
{
    // The search opens on the configured bank, so the usual choice needs only a confirmation.
    DataSet->Locate("CODBANK", Variant(qlonglong(Constanta("BancaCursPUV"))), {});
}

void TEGenFact::BCursClick()
{
    // The document's own currency uses the bank in BancaCursTrezor, while conversion rates below
    // use BancaCursPUV. A result of 0 means no rate was found, and the typed Curs is then kept.
    const double curs = GetCursMoneda(int32_t(HI("CodMoneda")), Constanta("BancaCursTrezor"),
                                      ManevraMaster->FieldByName("DataDoc")->AsString());
    if (curs == 0)
        return;
    Editeaza(ManevraMaster.get());
    ManevraMaster->FieldByName("Curs")->SetAsFloat(curs);
}

// The partner's percentage becomes a factor on the bank rate: 2 percent gives 1.02, so a rate of 5
// becomes 5.1. A percentage of 0 leaves the rate as it is.
double TEGenFact::AdaosCursClient() { return 1 + GetProcCursTransf(int32_t(HI("Partener"))) / 100; }

void TEGenFact::BCursTransfClick()
{
    TDataSet *m = ManevraMaster.get();
    Editeaza(m);
    if (m->FieldByName("DataDoc")->IsNull())
        return;
    const String data = m->FieldByName("DataDoc")->AsString();
    // The configured bank's rate is written before the choice of a bank, so giving up that choice
    // still leaves a usable CursDoc.
    if (const int32_t banca = Constanta("BancaCursPUV"); banca != 0)
    {
        const double curs = GetCursMoneda(int32_t(HI("MonedaTransf")), banca, data);
        if (curs != 0)
            m->FieldByName("CursDoc")->SetAsFloat(curs * AdaosCursClient());
    }
    int64_t aleasa = 0;
    // AlegeBanca, when set, takes the place of the search window; both report through the return
    // value whether a bank was chosen.
    if (AlegeBanca ? !AlegeBanca(aleasa) : !AlegeBancaDinCautare(aleasa))
        return;
    const double curs = GetCursMoneda(int32_t(HI("MonedaTransf")), int32_t(aleasa), data);
    if (curs == 0)
    {
        qlvdata::ShowMessage("Nu gasesc curs la aceasta banca in moneda selectata", String(),
                             qlvdata::TMsgDlgKind::Information);
        return;
    }
    // A search window may have run since the first call, so the edit state is ensured again before
    // writing.
    Editeaza(m);
    m->FieldByName("CursDoc")->SetAsFloat(curs * AdaosCursClient());
}

bool TEGenFact::AlegeBancaDinCautare(int64_t &Banca)
{
    if (!DCBank || !DCBank->EnsureConnected())
        return false;
    TQlvDBDataViewProps *p = DCBank->Props();
    if (!p)
        return false;
    p->CreateSearch();
    // Character 13 is Enter, passed as the key that opens the search.
    QChar key(13);
    if (p->ShowSearch(key, BCursTransf, 0, 0, 0) != mrOk)
        return false;
    TDataSet *v = DCBank->DataSet();
    TField *f = v ? v->FindField("CODBANK") : nullptr;
    if (!f)
        return false;
    // After a confirmed search the chosen bank is the current row of the lookup's dataset, so its
    // code is read from there.
    Banca = f->AsLargeInt();
    return true;
}

String TEGenFact::GetCodSubunitate()
{
    const int64_t s = g_Subunitate();
    // Subunits up to 2 share the prices stored under 2: 0, 1 and 2 give "2", while 5 gives "5".
    return s > 2 ? IntToStr(s) : String("2");
}

int64_t TEGenFact::GetMonedaDinPretM()
{
    int64_t moneda = 0;
    TDataSet *l = ManevraFact.get();
    for (l->First(); !l->Eof() && HI("CodCatPret") != 0; l->Next())
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT MONEDA FROM <OWNER>.PRETM WHERE CODOBIECT = " + IntToStr(int64_t(Real(l, "CodObiect"))) +
                     " AND CODCATPRET = " + IntToStr(HI("CodCatPret")) + " AND SUBUNITATEA = " + GetCodSubunitate());
        q.Open();
        moneda = q.IsEmpty() || q.Fields(0)->IsNull() ? 0 : q.Fields(0)->AsLargeInt();
    }
    return moneda;
}

void TEGenFact::AduUltimulCurs()
{
    const double cursDoc = Real(ManevraMaster.get(), "CursDoc");
    // A rate of 1 counts as not given, just like 0, because it would convert nothing; the rate is
    // then sought through the currency of the prices.
    if (cursDoc != 0 && cursDoc != 1)
    {
        CursFacturare = cursDoc;
        return;
    }
    try
    {
        if (const int64_t moneda = GetMonedaDinPretM(); moneda != 0)
            CursFacturare = GetCursMoneda(int32_t(moneda), Constanta("BancaCursPUV"),
                                          ManevraMaster->FieldByName("DataDoc")->AsString());
    }
    catch (...)
    {
        // no proposal: the rate stays as it was
        qlvdata::TraceIgnoredError("EGenFact: the rate of the prices' currency");
    }
}

bool TEGenFact::GetCursFacturare()
{
    TDataSet *m = ManevraMaster.get();
    Editeaza(m);
    const String data = m->FieldByName("DataDoc")->AsString();
    // Only an empty rate is filled in, so one entered earlier is what the question opens with.
    if (Real(m, "CursDoc") == 0)
        m->FieldByName("CursDoc")->SetAsFloat(
            GetCursMoneda(int32_t(HI("MonedaTransf")), Constanta("BancaCursPUV"), data) * AdaosCursClient());
    int32_t moneda = int32_t(HI("MonedaTransf"));
    double curs = Real(m, "CursDoc");
    bool ok = false;
    // CereCursFacturare, when set, answers instead of the modal window. A refusal returns false,
    // and the caller then converts nothing.
    if (CereCursFacturare)
        ok = CereCursFacturare(moneda, curs);
    else
    {
        TEGetCurs d(nullptr, moneda, curs, m->FieldByName("DataDoc")->AsDateTime());
        ok = d.ShowModal() == mrOk;
        moneda = d.Moneda;
        curs = d.Curs;
    }
    if (!ok)
        return false;
    Editeaza(m);
    m->FieldByName("MonedaTransf")->SetAsInteger(moneda);
    m->FieldByName("CursDoc")->SetAsFloat(curs * AdaosCursClient());
    CursFacturare = Real(m, "CursDoc");
    return true;
}

bool TEGenFact::GetCursPentruFacturare()
{
    // The user is asked only when the currency or the rate is missing from the header.
    if (HI("MonedaTransf") != 0 && Real(ManevraMaster.get(), "CursDoc") != 0)
        return true;
    return GetCursFacturare();
}

void TEGenFact::TransformarePretPrinCursClick()
{
    TDataSet *l = ManevraFact.get();
    // A line still being edited is posted first, so that its typed price takes part in the
    // conversion.
    Posteaza(l);
    if (ManevraMaster->FieldByName("DataDoc")->IsNull())
    {
        qlvdata::ShowMessage("Introdu mai intai data documentului", String(), qlvdata::TMsgDlgKind::Information);
        return;
    }
    AduUltimulCurs();
    if (!GetCursPentruFacturare())
        return;
    // Lines converted earlier are taken back before the new conversion; without this a second
    // click would multiply their prices by the rate twice. It must run before the new rate is
    // written to the lines.
    AnulareTrecerePrinCursClick();
    Editeaza(ManevraMaster.get());
    ManevraMaster->FieldByName("CursDoc")->SetAsFloat(CursFacturare);
    for (l->First(); !l->Eof(); l->Next())
    {
        // The AdDim percentage is taken out before the rate is applied. Pret 110 with AdDim 10 at
        // a rate of 5 gives 110 / 1.1 = 100, then 500.
        l->Edit();
        l->FieldByName("Pret")->SetAsFloat(
            RoundPret(Real(l, "Pret") / (Real(l, "AdDim") / 100 + 1) * CursFacturare, Rot(l)));
        // The rate is kept on the line itself, which marks it as converted and lets the
        // cancellation work without the header.
        l->FieldByName("CursFacturare")->SetAsFloat(CursFacturare);
        l->Post();
    }
}

void TEGenFact::AnulareTrecerePrinCursClick()
{
    if (Real(ManevraMaster.get(), "CursDoc") == 0)
        return;
    TDataSet *l = ManevraFact.get();
    Posteaza(l);
    for (l->First(); !l->Eof(); l->Next())
    {
        // each line back by the rate it was converted at: the header's rate may have changed since
        const double curs = Real(l, "CursFacturare");
        // A line with rate 0 was never converted, or was already taken back; skipping it also
        // avoids a division by zero.
        if (curs == 0)
            continue;
        l->Edit();
        l->FieldByName("Pret")->SetAsFloat(RoundPret(Real(l, "Pret") / (Real(l, "AdDim") / 100 + 1) / curs, Rot(l)));
        // Clearing the mark makes a repeated cancellation pass over this line.
        l->FieldByName("CursFacturare")->SetAsFloat(0);
        l->Post();
    }
}
