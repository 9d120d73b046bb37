// The sales window's take-overs: red positions from earlier outputs (of one article, from the former database,
// from invoices for delivery notes, from red invoices), lines from inputs, transfers, delivery notes, consumption
// notes and internal parcels, credit-note differences as service lines, and the scanner's article check and
// take-over from stock. Every take-over but the parcels runs one frame over the line-source module.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/inputs/IntrariFrmUtil.h"

#include "documents/QlvDBDocObj.h"
#include "documents/linesources/CImpLiniiDoc.h"
#include "documents/linesources/NIesRosuDB.h"
#include "documents/linesources/ScanareCodBare.h"
#include "documents/linesources/SelAvizCmd.h"
#include "documents/outputs/IesiriCols.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NContDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "pricing/DiscUnit.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsLivrare.h"
#include "tools/SelectArtObj.h"

#include <memory>

using iesirifrm::In;

using intrarifrm::Edit;
using intrarifrm::Post;

namespace
{
// The line-source module of one command (allocated unless an earlier step of the command already holds a use).
struct TModulRosu
{
    explicit TModulRosu(bool Aloca)
    {
        if (Aloca)
            TQlvDBModule::AllocModule(IesRosuDB, &TIesRosuDB::Make, Qlv32_MainSQLConnection);
    }
    // Releases one use even when Aloca was false, so the object then takes over the use that the
    // caller acquired. Passing false without such a use would release somebody else's.
    ~TModulRosu() { TQlvDBModule::ReleaseModule(IesRosuDB); }
    // A copy would release the same use twice.
    TModulRosu(const TModulRosu &) = delete;
    TModulRosu &operator=(const TModulRosu &) = delete;
};
} // namespace

// Prepares both connections without opening anything; the OnConnect handlers attach the views on
// first use.
void TFrmIesiri::CreeazaComenziPreluari()
{
    LeagaMeniuriPreluari();
    DCServDifNC = new TQlvDBDataConnection(this);
    DCServDifNC->SetName("DCServDifNC");
    DCServDifNC->AutoConnect = false;
    DCServDifNC->OnConnect = [this](TObject *s) { DCServDifNCConnect(s); };
    DCServFact = new TQlvDBDataConnection(this);
    DCServFact->SetName("DCServFact");
    DCServFact->AutoConnect = false;
    DCServFact->OnConnect = [this](TObject *s) { DCServFactConnect(s); };
}

// The numbers passed to DoPreluarearticoledepeintrari and ImportaDinIntrari are source document
// types and travel unchanged to PreluareLinii. Both custody items share one handler, which tells
// them apart by Tag.
void TFrmIesiri::LeagaMeniuriPreluari()
{
    const std::pair<const char *, std::function<void(TObject *)>> meniuri[] = {
        {"Generarepozitiiinrosupentruarticolul1", [this](TObject *s) { Generarepozitiiinrosupentruarticolul1Click(s); }},
        {"GenerarepozitiiinrosuQlv", [this](TObject *s) { GenerarepozitiiinrosuQlvClick(s); }},
        {"GenerarepozitiiinrosuQlv_Art", [this](TObject *s) { GenerarepozitiiinrosuQlv_ArtClick(s); }},
        {"Generarepozitiiinrosudinfacturi1", [this](TObject *s) { Generarepozitiiinrosudinfacturi1Click(s); }},
        {"Preluarearticoledepefacturiiesireretur1",
         [this](TObject *s) { Preluarearticoledepefacturiiesireretur1Click(s); }},
        {"Facturidelafurnizori1", [this](TObject *) { DoPreluarearticoledepeintrari(1, false, false); }},
        {"Avizedelafurnizori1", [this](TObject *) { DoPreluarearticoledepeintrari(2, false, false); }},
        {"Facturidinimport1", [this](TObject *) { DoPreluarearticoledepeintrari(5, false, false); }},
        {"Intraridelasubunitati1", [this](TObject *) { DoPreluarearticoledepeintrari(6, false, false); }},
        {"Intraridinproductie1", [this](TObject *) { DoPreluarearticoledepeintrari(7, false, false); }},
        {"PreluarearticoledinavizeintrareCUSTODIE1",
         [this](TObject *s) { PreluarearticoledinavizeintrareCUSTODIE1Click(s); }},
        {"PreluarearticoledinavizeintrareCUSTODIE2",
         [this](TObject *s) { PreluarearticoledinavizeintrareCUSTODIE1Click(s); }},
        {"Importarticoledepeavidedelafurnizori1", [this](TObject *s) { UltimaComanda(s), ImportaDinIntrari(2); }},
        {"Importarticoledepeintraridelasubunitati1", [this](TObject *s) { UltimaComanda(s), ImportaDinIntrari(6); }},
        {"PrelDinTransf1", [this](TObject *s) { PrelDinTransf1Click(s); }},
        {"Preluarearticoledepetransferuri1", [this](TObject *s) { PrelDinTransf1Click(s); }},
        {"Importarticoledepeavizecatreclienti1", [this](TObject *s) { Importarticoledepeavizecatreclienti1Click(s); }},
        {"ImportArticoleDePeBonuriDeConsum", [this](TObject *s) { ImportArticoleDePeBonuriDeConsumClick(s); }},
        {"PrelArtBonConsumMenuItem", [this](TObject *s) { ImportArticoleDePeBonuriDeConsumClick(s); }},
        {"PrelDinColet", [this](TObject *s) { PrelDinColetClick(s); }},
        {"PrelDifNC", [this](TObject *s) { PrelDifNCClick(s); }},
        {"Reordonarediscounturipelinie1", [this](TObject *s) { Reordonarediscounturipelinie1Click(s); }},
    };
    // Items missing from the window are skipped, and a handler already set is kept, so calling
    // this twice is harmless.
    for (const auto &[nume, fn] : meniuri)
        if (TMenuItem *i = Meniu(nume); i && !i->OnClick)
            i->OnClick = fn;
}

// ---- the take-over frame ----

void TFrmIesiri::PreluareLinii(TObject *Sender, int32_t TipSursa, bool ModulAlocat,
                               const std::function<void(TIesRosuDB *)> &Modul_,
                               const std::function<void(TImportLiniiDoc &)> &Motor, bool FaraRupere)
{
    // The common frame: allocate the module, note the source type and VAT rate, let Modul_ set up
    // the module, get the view, set up the engine, let Motor adjust it, run. Modul_ comes before
    // the view so that its settings are in place when the view is obtained, and Motor comes after
    // the defaults so that it can override them. Callers that have already run UltimaComanda pass
    // a null Sender.
    UltimaComanda(Sender);
    // ModulAlocat is true when the caller already holds a use for this command; allocating again
    // would leave one use unreleased.
    TModulRosu rosu(!ModulAlocat);
    TIesiriDB *m = Modul();
    SetTipDocImportat(TipSursa);
    // -1 stands for a document without a rate of its own, which keeps it apart from a true rate of
    // 0. The field may be absent or null, and then -1 remains.
    g_ProcTVADoc = -1;
    if (TField *p = m->IesTable->FindField("ProcTVADoc"); p && !p->IsNull())
        g_ProcTVADoc = p->AsFloat();
    struct TCurata
    {
        TFrmIesiri *F;
        bool Rupere;
        TDataSet *Vedere = nullptr;
        // Undoes the shared state on normal and failed runs alike. Being declared after the module
        // holder, it runs first, so the view is closed while its module still exists.
        ~TCurata()
        {
            F->flgFromImport = false;
            // Lowered only by a run that asked for it.
            if (Rupere && F->Livrari)
                F->Livrari->FaraRupereLagaturiLivr1 = false;
            if (Vedere && Vedere->Active())
                Vedere->Close();
            g_ProcTVADoc = -1;
        }
    } curata{this, FaraRupere};
    if (Modul_)
        Modul_(IesRosuDB);
    // The window's address, cut to 30 bits, is the view number, so repeated take-overs from one
    // window ask for the same view.
    TDataSet *v = IesRosuDB->ViesiriInRosu->GetView(intptr_t(this) & 0x3FFFFFFF);
    curata.Vedere = v;
    TImportLiniiDoc imp(m->Iesiri1, TipSursa, TipDoc(), v, BAddSpec, true);
    imp.DataModule = m;
    imp.FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    if (Motor)
        Motor(imp);
    // Both flags go up only once the setup is complete, so they cover the import itself.
    flgFromImport = true;
    if (FaraRupere && Livrari)
        Livrari->FaraRupereLagaturiLivr1 = true;
    if (RuleazaImportLinii)
        RuleazaImportLinii(imp);
    else
        imp.Execute(false);
    // Copied out before the engine is destroyed. ReturArticole reads it to decide whether the line
    // discounts need reordering.
    UltimeleDiscounturi = imp.Discounturi;
}

// Checks what a red take-over needs from the header. Type 23 works against a subunit and needs
// only that; other types need a partner and then a date. The first missing item is reported and
// stops the command.
bool TFrmIesiri::PreconditiiRosu()
{
    TDataSet *h = Antet();
    if (TipDoc() == 23)
    {
        if (h->Fields(fIESIRI_Codsubunit)->AsLargeInt() == 0)
        {
            Eroare("Selecteaza mai intai subunitatea!");
            return false;
        }
        return true;
    }
    if (h->Fields(fIESIRI_Partener)->AsLargeInt() == 0)
    {
        Eroare("Selecteaza mai intai partenerul!!");
        return false;
    }
    // An empty date reads as 0, so the float test catches it.
    if (h->Fields(fIESIRI_Datadoc)->AsFloat() == 0)
    {
        Eroare("Introdu mai intai data documentului");
        return false;
    }
    return true;
}

// Shared engine settings for the red take-overs. Partner and subunit come from the lookup
// controls' keys and not from the header fields. Schema must be the one given to the module, so
// that view and engine agree.
void TFrmIesiri::OptiuniRosu(TImportLiniiDoc &Imp, const String &Schema)
{
    IesRosuDB->ViesiriInRosu->SetCaption("Documente de iesire");
    Imp.Caption = "Preluare documente in rosu";
    Imp.CodPart = BPart->KeyValue();
    Imp.CodSubunit = BSubunit->KeyValue();
    Imp.DocRosu = true;
    Imp.StornoAvans = StornoAvans;
    Imp.SkemaFirmaRupta = Schema;
}

// ---- red positions ----

void TFrmIesiri::AlegeArticolRetur(bool CuPartener, const std::function<void(TDataSet *)> &Retur)
{
    // With this hook set, the callback gets its article from the hook and no search window opens.
    if (AlegeArticolReturTest)
    {
        AlegeArticolReturTest(Retur);
        return;
    }
    TSelectArtObj sel(tavJoined);
    // Passes the header's partner to the article search; otherwise the search runs without one.
    if (CuPartener)
        sel.CodPart = int32_t(Antet()->Fields(fIESIRI_Partener)->AsLargeInt());
    sel.Execute(QChar(13), BAddSpec, false, true, Retur);
}

// The header is checked first, so the user does not pick an article for a document that cannot
// receive it.
void TFrmIesiri::Generarepozitiiinrosupentruarticolul1Click(TObject *Sender)
{
    UltimaComanda(Sender);
    if (!PreconditiiRosu())
        return;
    AlegeArticolRetur(true, [this](TDataSet *d) { ReturArticole(d); });
}

// Callback of the article choice: takes over red positions for that one article. An object code of
// 0 or less ends it quietly.
void TFrmIesiri::ReturArticole(TDataSet *DataSet)
{
    const int64_t obiect = DataSet->FieldByName("CodObiect")->AsLargeInt();
    if (obiect <= 0)
        return;
    TDataSet *h = Antet();
    TDateTime tg = 0;
    // The warranty date is asked for only when the article has AreTG 1 and the constant ReturCuTG
    // is 1. In other cases tg stays 0.
    if (TField *a = DataSet->FindField("AreTG"); a && a->AsInteger() == 1 && Constanta("ReturCuTG") == 1)
    {
        // today proposed; a warranty date is never refused for lying after a fixed year
        double v = double(Date());
        // Cancelling the question does not cancel the take-over; it goes on with date 0, the same
        // as for an article without warranty.
        if (!InputDateValue("Introdu termen garantie", "Introdu termen garantie", v, double(EncodeDate(2000, 1, 1)),
                            double(EncodeDate(9999, 12, 31)), String()))
            v = 0;
        tg = TDateTime(v);
    }
    // Resolved once, before the frame starts, so module and engine receive the same value.
    const String schema = SchemaImport ? SchemaImport() : GetSkemaImport(BAddSpec);
    PreluareLinii(
        nullptr, TipDoc(), false,
        [&](TIesRosuDB *r)
        {
            r->CodObiectRetur = obiect;
            r->TGObiectRetur = tg;
            r->SkemaFirmaRupta = schema;
            r->Custodie = int32_t(h->Fields(fIESIRI_Custodie)->AsInteger());
        },
        [&](TImportLiniiDoc &i)
        {
            OptiuniRosu(i, schema);
            i.CodObiectRetur = obiect;
        },
        true);
    // The module survives the frame if another holder still uses it, so the article is cleared to
    // keep it from narrowing a later take-over.
    if (IesRosuDB)
        IesRosuDB->CodObiectRetur = 0;
    // The null sender is fine here, because the handler ignores it.
    if (UltimeleDiscounturi)
        Reordonarediscounturipelinie1Click(nullptr);
}

// Red positions from the former database. Obiect 0 means no particular article, as
// GenerarepozitiiinrosuQlvClick passes it. FromParadox must be set on the module and on the engine
// alike.
void TFrmIesiri::ReturQlv(int64_t Obiect)
{
    TDataSet *h = Antet();
    PreluareLinii(
        nullptr, TipDoc(), false,
        [&](TIesRosuDB *r)
        {
            r->FromParadox = true;
            r->Custodie = int32_t(h->Fields(fIESIRI_Custodie)->AsInteger());
            r->CodObiectRetur = Obiect;
        },
        [&](TImportLiniiDoc &i)
        {
            OptiuniRosu(i, String());
            i.FromParadox = true;
            i.CodObiectRetur = Obiect;
        },
        false);
    // Turned off in case the module is still in use elsewhere; otherwise later take-overs would
    // read the former database too.
    if (IesRosuDB)
        IesRosuDB->FromParadox = false;
}

void TFrmIesiri::GenerarepozitiiinrosuQlvClick(TObject *Sender)
{
    UltimaComanda(Sender);
    if (PreconditiiRosu())
        ReturQlv(0);
}

void TFrmIesiri::GenerarepozitiiinrosuQlv_ArtClick(TObject *Sender)
{
    UltimaComanda(Sender);
    if (!PreconditiiRosu())
        return;
    AlegeArticolRetur(false, [this](TDataSet *d) { ReturArticoleQlv(d); });
}

// Only a positive object code is passed on, since 0 would mean no particular article in ReturQlv.
void TFrmIesiri::ReturArticoleQlv(TDataSet *DataSet)
{
    if (const int64_t o = DataSet->FieldByName("CodObiect")->AsLargeInt(); o > 0)
        ReturQlv(o);
}

// Uses source type 26 in place of the document's own type and has the module disregard the
// subunit. The last argument keeps FaraRupereLagaturiLivr1 up during the run.
void TFrmIesiri::Generarepozitiiinrosudinfacturi1Click(TObject *Sender)
{
    UltimaComanda(Sender);
    if (!PreconditiiRosu())
        return;
    TDataSet *h = Antet();
    const String schema = SchemaImport ? SchemaImport() : GetSkemaImport(BAddSpec);
    PreluareLinii(
        nullptr, 26, false,
        [&](TIesRosuDB *r)
        {
            r->IndiferentSubunitate = true;
            r->SkemaFirmaRupta = schema;
            r->Custodie = int32_t(h->Fields(fIESIRI_Custodie)->AsInteger());
        },
        [&](TImportLiniiDoc &i) { OptiuniRosu(i, schema); }, true);
}

// Runs without the header checks of the other red commands and without OptiuniRosu; the engine
// receives only the StornoAvans setting.
void TFrmIesiri::Preluarearticoledepefacturiiesireretur1Click(TObject *Sender)
{
    UltimaComanda(Sender);
    PreluareLinii(
        nullptr, 19, false, [](TIesRosuDB *r) { r->DoarFacturiInRosu = true; },
        [&](TImportLiniiDoc &i) { i.StornoAvans = StornoAvans; }, false);
}

// ---- lines from other documents ----

void TFrmIesiri::TipTranzactieDupaPreluare()
{
    // On type 24 the transaction type can be changed only while the document has no lines, so this
    // is called after each take-over that may have added some.
    if (TipDoc() == 24 && cbTipTranzactie)
        cbTipTranzactie->SetEnabled(Linii()->IsEmpty());
}

void TFrmIesiri::PreluarearticoledinavizeintrareCUSTODIE1Click(TObject *Sender)
{
    // Tag 45 marks the menu item that asks for a single article first. A null sender or one that
    // is not a component counts as the plain variant.
    UltimaComanda(Sender);
    DoPreluarearticoledepeintrari(2, true, Sender && dynamic_cast<TComponent *>(Sender) &&
                                               static_cast<TComponent *>(Sender)->Tag() == 45);
}

// Takes lines from input documents of type TipDoc_. The custody variant also requires a partner,
// and with DoarObiectul it first asks for an article. If none is chosen, the take-over still runs,
// without that limit.
void TFrmIesiri::DoPreluarearticoledepeintrari(int32_t TipDoc_, bool DoarAvizIntrareCustodie, bool DoarObiectul)
{
    TDataSet *h = Antet();
    if (h->Fields(fIESIRI_Datadoc)->AsFloat() == 0)
    {
        Eroare("Introdu mai intai data documentului");
        return;
    }
    if (DoarAvizIntrareCustodie && h->Fields(fIESIRI_Partener)->AsLargeInt() == 0)
    {
        // Gives the user one chance to pick the partner; the test below then refuses a header that
        // is still without one.
        if (BPart && !AlegeArticolReturTest)
            BPart->Click();
        if (!TestAsInteger(h->Fields(fIESIRI_Partener), 0, "Selecteaza partenerul !", BPart))
            return;
    }
    // the chosen article of the custody variant is held in the module, whose use the take-over then releases
    bool alocat = false;
    // The callback may run more than once. The first run allocates and returns true, a second
    // finds the module and returns false; the "or" keeps the true, so the frame does not allocate
    // a second use.
    if (DoarObiectul)
        AlegeArticolRetur(false, [&](TDataSet *d) { alocat = ReturIntrareCustodie(d) || alocat; });
    // Types 1, 2 and 3 share one title. A type without a title here, such as 6, gives an empty
    // text, and the view keeps the caption it has.
    const String titlu = In(TipDoc_, {1, 2, 3}) ? String("Documente de intrare")
                         : TipDoc_ == 5        ? String("Intrari din import")
                         : TipDoc_ == 7        ? String("Intrari din productie")
                                               : String();
    struct TReset
    {
        // The module pointer is tested because the frame may have released the last use by then.
        // Clearing in a destructor also covers a take-over that ends in an exception.
        ~TReset()
        {
            if (IesRosuDB)
                IesRosuDB->CodObiectRetur = 0;
        }
    };
    {
        // The inner block makes the reset happen before TipTranzactieDupaPreluare is called.
        TReset reset;
        PreluareLinii(
            nullptr, TipDoc_, alocat,
            [&](TIesRosuDB *r)
            {
                SetPartDocRosu(0);
                if (!titlu.isEmpty())
                    r->ViesiriInRosu->SetCaption(titlu);
                if (DoarAvizIntrareCustodie)
                    r->StornoAvizCustodieIntrare = true;
            },
            [&](TImportLiniiDoc &i)
            {
                // The article is read back from the module, where ReturIntrareCustodie stored it,
                // so that engine and view are limited alike. The partner comes from the header
                // field checked above.
                if (DoarAvizIntrareCustodie)
                {
                    i.CodPart = h->Fields(fIESIRI_Partener)->AsLargeInt();
                    i.StornoAvizCustodieIntrare = true;
                    i.FaraCumulare = true;
                    i.CodObiectRetur = IesRosuDB->CodObiectRetur;
                }
                // These lines are ordinary ones, not reversals, even in the custody variant.
                i.DocRosu = false;
                i.Caption = "Import facturi intrare";
            },
            false);
    }
    TipTranzactieDupaPreluare();
}

// The result tells the caller whether this call allocated the module. It is false when a holder
// already existed, and the frame then allocates a use of its own, which keeps allocations and
// releases paired.
bool TFrmIesiri::ReturIntrareCustodie(TDataSet *DataSet)
{
    const int64_t o = DataSet->FieldByName("CodObiect")->AsLargeInt();
    if (o < 1)
        return false;
    const bool nou = IesRosuDB == nullptr;
    if (nou)
        TQlvDBModule::AllocModule(IesRosuDB, &TIesRosuDB::Make, Qlv32_MainSQLConnection);
    IesRosuDB->CodObiectRetur = o;
    return nou;
}

// Called for types 2 and 6, which is why a two-way choice of caption is enough. Unlike
// DoPreluarearticoledepeintrari, it hands the header's custody and the partner and subunit keys to
// the take-over and keeps FaraRupereLagaturiLivr1 up during the run.
void TFrmIesiri::ImportaDinIntrari(int32_t TipDoc_)
{
    TDataSet *h = Antet();
    if (h->Fields(fIESIRI_Datadoc)->AsFloat() == 0)
    {
        Eroare("Introdu mai intai data documentului");
        return;
    }
    PreluareLinii(
        nullptr, TipDoc_, false,
        [&](TIesRosuDB *r)
        {
            r->Custodie = int32_t(h->Fields(fIESIRI_Custodie)->AsInteger());
            r->ViesiriInRosu->SetCaption(TipDoc_ == 2 ? "Avize de intrare" : "Avize de intrare de la subunitati");
        },
        [&](TImportLiniiDoc &i)
        {
            i.Caption = "Preluare documente in rosu";
            i.CodPart = BPart->KeyValue();
            i.CodSubunit = BSubunit->KeyValue();
            i.DocRosu = false;
            i.StornoAvans = StornoAvans;
            // The schema is whatever the module holds at this point; none is asked for here.
            i.SkemaFirmaRupta = IesRosuDB->SkemaFirmaRupta;
        },
        true);
}

void TFrmIesiri::PrelDinTransf1Click(TObject *Sender)
{
    PreluareLinii(
        Sender, 12, false,
        [](TIesRosuDB *r)
        {
            SetPartDocRosu(0);
            r->ViesiriInRosu->SetCaption("Transferuri intre gestiuni");
        },
        [](TImportLiniiDoc &i) { i.Caption = "Preluare documente in rosu"; }, false);
    TipTranzactieDupaPreluare();
}

// Common part of the take-overs from delivery notes (type 20) and consumption notes (type 24).
// SkipCustodie is set on the module before the view is obtained, and the combo of transaction
// types is refreshed at the end.
void TFrmIesiri::PreluareDinIesiri(TObject *Sender, int32_t TipSursa, const String &TitluVedere,
                                   const String &Titlu)
{
    struct TSkip
    {
        ~TSkip()
        {
            if (IesRosuDB)
                IesRosuDB->SkipCustodie = false;
        }
    };
    PreluareLinii(
        Sender, TipSursa, false,
        [&](TIesRosuDB *r)
        {
            r->SkipCustodie = true;
            SetPartDocRosu(0);
            r->ViesiriInRosu->SetCaption(TitluVedere);
        },
        [&](TImportLiniiDoc &i) { i.Caption = Titlu; }, false);
    TipTranzactieDupaPreluare();
}

void TFrmIesiri::Importarticoledepeavizecatreclienti1Click(TObject *Sender)
{
    PreluareDinIesiri(Sender, 20, "Avize catre clienti", "Preluare articole de pe avize catre clienti");
}

void TFrmIesiri::ImportArticoleDePeBonuriDeConsumClick(TObject *Sender)
{
    PreluareDinIesiri(Sender, 24, "Bonuri de consum", "Preluare din bonuri de consum");
}

// Works through its own selection object and not through the line-source module, so none of
// PreluareLinii's settings apply. The object works directly on the window's line and package
// datasets.
void TFrmIesiri::PrelDinColetClick(TObject *Sender)
{
    UltimaComanda(Sender);
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable;
    auto s = std::make_unique<TESelAvizCmd>(86, int32_t(BPart->KeyValue()), h->Fields(fIESIRI_Datadoc)->AsDateTime(),
                                            m->Iesiri1, m->PacheteLink, m->PacheteLinkInitial,
                                            int32_t(h->Fields(fIESIRI_Moneda)->AsLargeInt()),
                                            int32_t(h->Fields(fIESIRI_Codlocatie)->AsLargeInt()), 0, false);
    ESelAvizCmd = s.get();
    struct TGlobal
    {
        // Declared after the selection object, so the global pointer is cleared before the object
        // is freed.
        ~TGlobal() { ESelAvizCmd = nullptr; }
    } global;
    // These callbacks lead back into the window, so imported and deleted lines go through the same
    // reactions as lines handled by hand.
    s->AfterLineImported = [this](TDataSet *d) { AfterLinieAvizImportata(d); };
    s->DoDeleteDocRecord = [this](TObject *o) { BDelArtClick(o); };
    s->AfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    s->TipTVADoc = h->Fields(fIESIRI_Tiptva)->AsInteger();
    s->DsLocatiiPart = DsLocatii;
    if (RuleazaSelectie)
        RuleazaSelectie(s.get());
    else
        s->DoSelectAvizCmd();
}

// ---- credit-note differences ----

void TFrmIesiri::DCServDifNCConnect(TObject *)
{
    // A second connect leaves here, so the module is allocated once for this connection.
    if (DCServDifNC->DataSet())
        return;
    TQlvDBModule::AllocModule(ProiectSecDB, &TProiectSecDB::Make, Qlv32_MainSQLConnection);
    ProiectSecDBAlocat = true;
    ProiectSecDB->ViewServDifNC->SetCaption("Note credit");
    DCServDifNC->SetDataSet(ProiectSecDB->ViewServDifNC->GetView(intptr_t(this) & 0x3FFFFFFF));
    // Choosing a row runs OnChooseNC, which does the actual import.
    if (TQlvDBDataViewProps *p = DCServDifNC->Props())
        p->OnChoose = [this](QChar &k, TDataSet *d, bool &c) { OnChooseNC(k, d, c); };
}

// Connecting comes first because it allocates ProiectSecDB, on which the variables are then set.
// The view is closed and reopened so that it is read again with this document's partner. The
// result of ShowSearch is not needed, since lines are added while the search is open.
void TFrmIesiri::PrelDifNCClick(TObject *Sender)
{
    UltimaComanda(Sender);
    DCServDifNC->EnsureConnected();
    ProiectSecDB->SetIntVar(6, Antet()->Fields(fIESIRI_Partener)->AsLargeInt());
    ProiectSecDB->SetIntVar(35, 58);
    TDataSet *v = DCServDifNC->DataSet();
    v->Close();
    v->Open();
    if (TQlvDBDataViewProps *p = DCServDifNC->Props())
    {
        QChar k(13);
        p->ShowSearch(k, BAddSpec, -1, 0, -1);
    }
}

// Adds the difference of the chosen credit note as a service line.
void TFrmIesiri::OnChooseNC(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    // Refuses the row as the search's answer in every case, because the work is done here and not
    // by whoever opened the search.
    CanChoose = false;
    TDataSet *l = Linii();
    const int64_t centr = DataSet->FieldByName("CodCentralizare")->AsLargeInt();
    bool exista = false;
    // Looks for the note's CodCentralizare among the lines, which prevents taking the same note
    // twice. The walk goes over a clone, so the current line does not move.
    iesirifrm::PeClona(l, String(),
                       [&](TDataSet *c) { exista = exista || c->Fields(fIESIRI1_Codcentralizare)->AsLargeInt() == centr; });
    if (exista)
    {
        Info("Ai preluat aceasta linie ! ");
        return;
    }
    // Keeps ImportNC raised through the append, the article reactions and the post.
    intrarifrm::TGarda nc(ImportNC);
    l->Append();
    const int64_t asoc = DataSet->FieldByName("CodObiectAsoc")->AsLargeInt();
    // The associated object goes to one of two fields: to the obligation being reversed when the
    // article is the one in constant ArtPenAcTer, otherwise to the original object.
    if (DataSet->FieldByName("CodObiect")->AsLargeInt() == Constanta("ArtPenAcTer"))
        l->Fields(fIESIRI1_Codobligstorno)->SetAsLargeInt(asoc);
    else
        l->FieldByName("CodObiectOrig")->SetAsLargeInt(asoc);
    l->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(DataSet->FieldByName("CodObiect")->AsLargeInt());
    l->FieldByName("DenObiectOrig")->SetAsString(DataSet->FieldByName("DenAsoc")->AsString());
    l->Fields(fIESIRI1_Denobiect)->SetAsString(DataSet->FieldByName("Denumire")->AsString());
    l->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
    l->Fields(fIESIRI1_Tiplinie)->SetAsString("S");
    l->Fields(fIESIRI1_Umsec)->SetAsLargeInt(DataSet->FieldByName("UmSec")->AsLargeInt());
    l->Fields(fIESIRI1_Codcentru)->SetAsLargeInt(DataSet->FieldByName("CodCentru")->AsLargeInt());
    l->Fields(fIESIRI1_Denum)->SetAsString(DataSet->FieldByName("Den_UM1")->AsString());
    // The rate comes from the note's row but the VAT code from the article's monthly data; without
    // that data neither is written.
    if (KConst && KConst->SetInfoObiectLuna(DataSet->FieldByName("CodObiect")->AsLargeInt()))
    {
        l->Fields(fIESIRI1_Proctva)->SetAsFloat(DataSet->FieldByName("ProcTVA")->AsFloat());
        l->Fields(fIESIRI1_Codtva)->SetAsLargeInt(iesirifrm::Intreg(KConst->GetNArtObjLuna(), "CodTVA"));
    }
    if (KConst && KConst->SetRecordNart(DataSet->FieldByName("CodArticol")->AsLargeInt()))
    {
        const int64_t cont = iesirifrm::Intreg(KConst->GetNArt(), "CONTSERVICIU");
        l->Fields(fIESIRI1_Contserviciu)->SetAsLargeInt(cont);
        l->Fields(fIESIRI1_Simbolcontserv)->SetAsString("(" + GetSimbolCont(cont) + ")");
    }
    // The reactions run before quantity and price are set, so they cannot change the amounts
    // written below.
    AfterArticolSelectat(l);
    Edit(l);
    l->Fields(fIESIRI1_Cant)->SetAsFloat(1);
    // The whole difference becomes the price of a single unit: a Diferente of -50 gives quantity 1
    // at -50.
    l->Fields(fIESIRI1_Pretorig)->SetAsFloat(DataSet->FieldByName("Diferente")->AsFloat());
    l->Fields(fIESIRI1_Pu)->SetAsFloat(l->Fields(fIESIRI1_Pretorig)->AsFloat());
    // This is the key that the duplicate check above looks for on the next choice.
    l->Fields(fIESIRI1_Codcentralizare)->SetAsLargeInt(centr);
    l->Post();
}

// ---- the scanner ----

void TFrmIesiri::ValidareArticolScanat(TDataSet *DataSet, bool &CanSelect)
{
    // Starts from a refusal, so an empty scan result is turned down without a message. The error
    // is shown only for a known article that no line contains.
    CanSelect = false;
    if (!DataSet || DataSet->IsEmpty())
        return;
    const int64_t o = DataSet->FieldByName("CodObiect")->AsLargeInt();
    iesirifrm::PeClona(Modul()->Iesiri1, String(),
                       [&](TDataSet *c) { CanSelect = CanSelect || c->Fields(fIESIRI1_Codobiect)->AsLargeInt() == o; });
    if (!CanSelect)
        Eroare("``Documentul nu contine acest articol !");
}

// Runs the automatic take-over from stock on the scanner window's data. It does nothing without
// Livrari or when the sender is not a scanner window.
void TFrmIesiri::PreluareScanariDinStoc(TObject *Sender)
{
    auto *scan = dynamic_cast<TEScanCodBare *>(Sender);
    if (!Livrari || !scan)
        return;
    TDataSet *lt = Modul()->LivrTot;
    // A pending edit is posted first, so that the take-over starts from saved totals.
    if (lt->State() == dsEdit || lt->State() == dsInsert)
        lt->Post();
    // The grid is detached so that it does not follow the cursor during the take-over; the guard
    // below attaches it again on every way out.
    LLivrTot->SetDataSource(nullptr);
    struct TInapoi
    {
        TFrmIesiri *F;
        ~TInapoi()
        {
            F->Livrari->ManScanari = nullptr;
            F->LLivrTot->SetDataSource(F->DsLivrTot);
        }
    } inapoi{this};
    // Only borrowed: the scanner window keeps ownership, so the guard must clear the pointer
    // before that window can go away.
    Livrari->ManScanari = scan->Man.get();
    Livrari->PreluareAutomata();
}

// ---- discounts on the lines ----

void TFrmIesiri::Reordonarediscounturipelinie1Click(TObject *)
{
    TQlvDBMasterTable *h = Modul()->IesTable;
    // Discounts are reordered only while the document is being added or edited; in other states
    // the command ends without a message.
    if (!In(int32_t(h->NetState()), {int32_t(dsNetInsert), int32_t(dsNetEdit)}))
        return;
    if (DiscObj && DiscObj->SuntDiscouturiPeLinie())
        DiscObj->OptimizeazaAplicareDiscLinie();
}
