// The equipment and the vehicle of contract lines: their lookups bound on first use, the equipment search kept on
// the line's main unit, the vehicle search of a rent-a-car subscription on every partner's vehicles, and the
// equipment of all rows shown filled in one go.

#include "sales/contracts/ContractFrm.h"

#include "sales/contracts/NContractDB.h"

#include "assets/ParcAutoDB.h"
#include "assets/UtilajeDB.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvMent32Global.h"
#include "nomenclatures/NUmDB.h"
#include "sales/LookupConexiuni.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

namespace
{
// delivery-row columns of the equipment (positions from 0)
constexpr int CodUtilaj = 44, UtilajNou = 52, TextUtilaj = 71;
} // namespace

// Installs the callbacks the equipment and vehicle lookups run through, then registers both
// connections with lookupconexiuni::Conexiune. The data module and the view are asked for inside
// the callbacks, so nothing is requested while this method runs. The callbacks are stored and
// capture the form by pointer, so they must not be called after the form is gone.
void TFrmContract::CreeazaConexiuniUtilaje()
{
    // Stand-in: assets/UtilajeDB (TDBUtilaje): no article and main-unit filters, no LastUM, no meters' view
    // (ViewMicContor) and no edit form; the plain view, narrowed to the article here
    Utilaje.View = [this](bool)
    {
        // The module is requested on each call, before DBUtilaje is dereferenced. The form's
        // address, cut to its low 30 bits, serves as the number handed to GetView: 0x7FFE12345678
        // becomes 0x12345678, which fits a positive 32-bit integer.
        TQlvDBModule::AllocModule(DBUtilaje, &TDBUtilaje::Make, Qlv32_MainSQLConnection);
        return DBUtilaje->ViewMic->GetView(intptr_t(this) & 0x3FFFFFFF);
    };
    Utilaje.Redeschide = [this](TDataSet *v)
    {
        // The view may be missing when the connection could not supply one, and there is then
        // nothing to reopen.
        if (!v)
            return;
        v->Close();
        // With CodObiect 57 the filter reads "CODOBIECT = 57". With 0 it is empty, and the next
        // line switches filtering off, so the equipment of all articles is shown.
        v->SetFilter(Utilaje.CodObiect > 0 ? "CODOBIECT = " + IntToStr(Utilaje.CodObiect) : String());
        v->SetFiltered(!v->Filter().isEmpty());
        v->Open();
    };
    Utilaje.GenereazaUtilajNou = [](int64_t o, int64_t um, int64_t p) { GenereazaUtilajNou(o, um, p); };
    // Stand-in: assets/ParcAutoDB (ViewMicRAC): no rent-a-car view and no filter fields; every active vehicle
    ParcAuto.ViewMicRAC = [this]
    {
        TQlvDBModule::AllocModule(ParcAutoDB, &TParcAutoDB::Make, Qlv32_MainSQLConnection);
        return ParcAutoDB->ViewMic->GetView(intptr_t(this) & 0x3FFFFFFF);
    };
    ParcAuto.Deschide = [](TDataSet *v)
    {
        if (v)
            v->Open();
    };
    lookupconexiuni::Conexiune(this, DCUtilaje, "DCUtilaje",
                               [this](TQlvDBDataConnection *c)
                               {
                                   c->SetDataSet(Utilaje.View(Modul()->TipDocument() == tipcontr::Abonament));
                                   // The hook is attached only if the connection has view
                                   // properties. It runs UMBefShow before the search appears,
                                   // which is where the list is brought in line with the current
                                   // contract line.
                                   if (TQlvDBDataViewProps *p = c->Props())
                                       p->BeforeShowSearch = [this](TObject *, TDataSet *) { UMBefShow(); };
                               });
    lookupconexiuni::Conexiune(this, DCParcAuto, "DCParcAuto",
                               [this](TQlvDBDataConnection *c)
                               {
                                   c->SetDataSet(ParcAuto.ViewMicRAC());
                                   if (TQlvDBDataViewProps *p = c->Props())
                                       p->BeforeShowSearch = [this](TObject *, TDataSet *) { BeforeAuto(); };
                               });
    AlegeUtilaj = [this](std::map<String, String> &u) { return AlegeUtilajImpl(u); };
}

// Reopens the equipment list before the search is shown, but only when the main unit differs from
// the one it was last opened for. LastUM carries that memory between calls.
void TFrmContract::UMBefShow()
{
    TContractDB *m = Modul();
    TDataSet *l = m->ContractL, *r = m->Contract1;
    // EnsureConnected stands last on purpose: with no contract line to search for, the test stops
    // earlier and the lookup is not bound.
    if (!l->Active() || l->IsEmpty() || !DCUtilaje->EnsureConnected())
        return;
    Utilaje.UM = GetCodUMPrincipala(l->Fields(lc::UMSec)->AsLargeInt());
    if (Utilaje.UM == Utilaje.LastUM)
        return;
    TDataSet *v = DCUtilaje->DataSet();
    Utilaje.Redeschide(v);
    // Recorded only after the reopening, so if that raises an exception the next search tries
    // again instead of taking the list as current.
    Utilaje.LastUM = Utilaje.UM;
    // Reopening loses the position in the list, so the cursor is put back on the equipment already
    // chosen on the delivery row.
    if (v && r->Active() && !r->IsEmpty())
        v->Locate("CodUtilaj", Variant(static_cast<long long>(r->Fields(CodUtilaj)->AsLargeInt())), {});
}

// Prepares the vehicle search, for a subscription contract with IsRAC set. Contracts of another
// kind keep the list as it is.
void TFrmContract::BeforeAuto()
{
    TContractDB *m = Modul();
    if (!m->IsRAC || m->TipDocument() != tipcontr::Abonament)
        return;
    const int64_t partener = HI(hc::Partener);
    if (ParcAuto.CodPart != 0 && ParcAuto.CodPart == partener)
        return;
    ParcAuto.CodGest = 0;
    ParcAuto.CodSubunit = 0;
    ParcAuto.Nerezervate = 0;
    ParcAuto.CuGenerice = 0;
    ParcAuto.CodComanda = 0;
    // The view is closed before the remaining criteria change and opened again at the end. When
    // the connection fails, v is null, and Deschide accepts that.
    TDataSet *v = DCParcAuto->EnsureConnected() ? DCParcAuto->DataSet() : nullptr;
    if (v)
        v->Close();
    ParcAuto.CodPart = 0;
    ParcAuto.CuParteneri = 1;
    ParcAuto.Deschide(v);
}

// Runs the equipment search starting from the row's current equipment and copies the chosen record
// into the map as text. It returns false, with the map untouched, when the lookup cannot connect
// or CautaInView reports no choice.
bool TFrmContract::AlegeUtilajImpl(std::map<String, String> &Utilaj)
{
    if (!DCUtilaje->EnsureConnected())
        return false;
    TDataSet *v = DCUtilaje->DataSet();
    TDataSet *r = Modul()->Contract1;
    // 0 stands for no current equipment, used when the delivery rows are closed or empty.
    const int64_t curent = r->Active() && !r->IsEmpty() ? r->Fields(CodUtilaj)->AsLargeInt() : 0;
    if (!CautaInView(v, LArtDocA, curent))
        return false;
    // the line reads the columns by the module's names
    for (const char *c : {"CodUtilaj", "Denumire", "Model", "SerieF", "Tip_Index", "DenContor", "PlafonCantF"})
        if (TField *f = v->FindField(c))
            Utilaj[c] = f->AsString();
    return true;
}

// Goes through the delivery rows shown and assigns equipment where there is none yet. For each
// such row the list is narrowed to the row's article. An empty list triggers generation and a
// second look, and the row is filled only if exactly one candidate remains.
void TFrmContract::LArtDocUtilajTitleButtonClick(TObject *)
{
    if (!Mesaj("Completare automata/generare utilaje !##Continui ?", 3, true))
        return;
    TContractDB *m = Modul();
    TDataSet *l = m->ContractL, *r = m->Contract1;
    if (!r->Active() || !DCUtilaje->EnsureConnected())
        return;
    TDataSet *v = DCUtilaje->DataSet();
    r->DisableControls();
    // The destructor turns the controls back on at every exit, including an exception raised while
    // a row is being posted.
    struct TReda
    {
        TDataSet *R;
        ~TReda() { R->EnableControls(); }
    } reda{r};
    auto asigneaza = [&]
    {
        // The three parts are joined by semicolons, for example "Excavator;X200;F123"; an empty
        // part still leaves its separator.
        const String text = v->FieldByName("Denumire")->AsString() + ";" + v->FieldByName("Model")->AsString() + ";" +
                            v->FieldByName("SerieF")->AsString();
        const int64_t cod = v->FieldByName("CodUtilaj")->AsLargeInt();
        // the line's own data-change rules stay out of the copy
        const bool skip = SkipChanges;
        // The previous value is kept and put back by TSkip's destructor, so a caller that had
        // already set SkipChanges finds it still set.
        SkipChanges = true;
        struct TSkip
        {
            bool &S;
            bool V;
            ~TSkip() { S = V; }
        } reda{SkipChanges, skip};
        // the rows shown are the current line's
        for (TDataSet *t : {r, l})
        {
            intrarifrm::Edit(t);
            t->Fields(CodUtilaj)->SetAsLargeInt(cod);
            t->Fields(TextUtilaj)->SetAsString(text);
            t->Fields(UtilajNou)->SetAsLargeInt(0);
            intrarifrm::Post(t);
        }
    };
    // Two or more candidates leave the row without equipment, since nothing here can choose
    // between them.
    auto unic = [v] { return v->Active() && v->RecordCount() == 1; };
    for (r->First(); !r->Eof(); r->Next())
    {
        // Equipment already on a row is never replaced, so running the command again only touches
        // rows still at 0.
        if (r->Fields(CodUtilaj)->AsLargeInt() != 0)
            continue;
        Utilaje.CodObiect = r->Fields(lc::CodObiect)->AsLargeInt();
        Utilaje.Redeschide(v);
        if (v->IsEmpty())
        {
            Utilaje.GenereazaUtilajNou(Utilaje.CodObiect, r->Fields(lc::UMSec)->AsLargeInt(), HI(hc::Partener));
            // The list was opened before the new equipment existed, so it must be read again for
            // that record to be seen.
            Utilaje.Redeschide(v);
        }
        if (unic())
            asigneaza();
    }
}
