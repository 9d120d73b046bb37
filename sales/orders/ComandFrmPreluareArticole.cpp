// Articles of an order copied from other documents: supplier invoices, custody delivery notes, output invoices,
// inputs from subunits, client orders and the group's supplier orders through the line-import window; internal
// parcels through the delivery-selection window; and the lines' prices and data refreshed from the customer offers.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/ComandFrmCampuri.h"
#include "sales/orders/NComandDB.h"

#include "documents/linesources/CImpLiniiDoc.h"
#include "documents/linesources/NIesRosuDB.h"
#include "documents/linesources/SelAvizCmd.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBLookup.h"
#include "sales/offers/NOfertaDB.h"
#include "session/ConstGlobals.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsLivrare.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

#include <memory>

using comandfrm::Cod;

namespace
{
// the window's import flag on for a take-over, off again on every exit
struct TImportare
{
    // Holds a reference, so the flag must outlive this object. The destructor writes false and not
    // the earlier value, which means take-overs guarded by it are not to be nested; copying is
    // forbidden because a second destructor would lower the flag early.
    bool &F;
    explicit TImportare(bool &f) : F(f) { F = true; }
    ~TImportare() { F = false; }
    TImportare(const TImportare &) = delete;
    TImportare &operator=(const TImportare &) = delete;
};
} // namespace

// The common path of the line take-overs. The callers give the source and destination types and
// whether the source is orders, and Setari adds what is particular to them just before the window
// runs.
void TFrmComenzi::PreluareArticole(int32_t aTipDoc, int32_t aTipDest, bool DinComenzi, const String &Titlu,
                                   const std::function<void(TImportLiniiDoc &Imp)> &Setari)
{
    TComandDB *m = Modul();
    // 2
    TQlvDBModule::AllocModule(IesRosuDB, &TIesRosuDB::Make, Qlv32_MainSQLConnection);
    TDataSet *vedere = nullptr;
    const bool bulk = aTipDoc == 6;
    // Declared before imp, so it is destroyed after it: the window goes first, then the view is
    // closed and the module released, also when the import raises. V refers to the pointer itself
    // because the view is obtained only later.
    struct Sfarsit
    {
        TDataSet *&V;
        bool &Import;
        TLivrare *L;
        bool Bulk;
        ~Sfarsit()
        {
            if (V && V->Active())
                V->Close();
            Import = false;
            if (Bulk && L)
                L->PrelucrareBulk = false;
            TQlvDBModule::ReleaseModule(IesRosuDB);
        }
    } sfarsit{vedere, flgFromImport, Livrari, bulk};
    flgFromImport = true;
    g_TipDocImportat = aTipDoc;
    // The partner left by an earlier take-over is dropped, except for type 6, which keeps the
    // value it finds.
    if (aTipDoc != 6)
        g_PartDocRosu = 0;
    if (aTipDoc == 1 || aTipDoc == 2)
        IesRosuDB->ToateIntrarile = true;
    if (aTipDoc == 2)
        IesRosuDB->StornoAvizCustodieIntrare = true;
    TQlvDBDataViewInfo *info = DinComenzi ? IesRosuDB->VComenziClienti : IesRosuDB->ViesiriInRosu;
    // One view serves several kinds of documents, so its title is set on each run. The orders'
    // view keeps its own.
    if (!DinComenzi)
        info->SetCaption(aTipDoc == 19  ? "Documente de iesire"
                         : aTipDoc == 6 ? "Avize de intrare de la subunitati"
                                        : "Documente de intrare");
    // The view's number is the low 30 bits of this window's address, which keeps it from being
    // negative as an int: 0x7FFE12345678 gives 0x12345678.
    vedere = info->GetView(int(intptr_t(this) & 0x3FFFFFFF));
    // 3
    TImportLiniiDoc imp(m->Comand1, aTipDoc, aTipDest, vedere, BAddSpec, true);
    imp.Caption = Titlu;
    imp.DataModule = m;
    imp.DocRosu = false;
    imp.FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    // Called after the common settings, so a caller can override them.
    if (Setari)
        Setari(imp);
    // Raised only for type 6 and only for the run itself; the guard above lowers it again.
    if (bulk && Livrari)
        Livrari->PrelucrareBulk = true;
    // 4
    if (RuleazaImportLinii)
        RuleazaImportLinii(imp);
    else
        imp.Execute(false);
}

void TFrmComenzi::DoPreluarearticoledepeintrari(int32_t aTipDoc, bool DoarAvizIntrareCustodie)
{
    // 1
    TDataSet *h = Antet();
    // An empty date can be a null or a stored 0, and both are refused before anything is opened.
    if (h->FieldByName("DataDoc")->IsNull() || h->FieldByName("DataDoc")->AsFloat() == 0)
    {
        comandfrm::Eroare("Introdu mai intai data documentului");
        return;
    }
    // The custody take-over passes the partner to the import below, so it cannot start without
    // one.
    if (DoarAvizIntrareCustodie && HI("Partener") == 0)
    {
        comandfrm::Eroare("Selecteaza partenerul !");
        if (BPart && BPart->CanFocus())
            BPart->SetFocus();
        return;
    }
    g_ProcTVADoc = -1;
    // The global is set to -1 before the run and again by this destructor, so no value from one
    // take-over reaches the next, even after an exception.
    struct Tva
    {
        ~Tva() { g_ProcTVADoc = -1; }
    } tva;
    PreluareArticole(aTipDoc, TipDoc(), false, "Documente de intrare",
                     [&](TImportLiniiDoc &Imp)
                     {
                         if (!DoarAvizIntrareCustodie)
                             return;
                         // These settings hold only for custody notes; the plain invoice take-over
                         // runs with the common ones and no partner set.
                         Imp.StornoAvizCustodieIntrare = true;
                         Imp.FaraCumulare = true;
                         Imp.AutoRezervare = true;
                         Imp.CodPart = HI("Partener");
                     });
}

void TFrmComenzi::Preluarearticoledepefacturiintraredelafurnizori1Click(TObject *)
{
    DoPreluarearticoledepeintrari(1, false);
}

void TFrmComenzi::PrelAvizCustClick(TObject *)
{
    DoPreluarearticoledepeintrari(2, true);
}

void TFrmComenzi::DoPreluareArticoleDePeIesiri(int32_t aTipDoc)
{
    TDataSet *h = Antet();
    if (h->FieldByName("DataDoc")->IsNull() || h->FieldByName("DataDoc")->AsFloat() == 0)
    {
        comandfrm::Eroare("Introdu mai intai data documentului");
        return;
    }
    g_ProcTVADoc = -1;
    struct Tva
    {
        ~Tva() { g_ProcTVADoc = -1; }
    } tva;
    PreluareArticole(aTipDoc, TipDoc(), false, "Documente de iesire", {});
}

void TFrmComenzi::Preluarearticoledepefacturideiesire1Click(TObject *)
{
    DoPreluareArticoleDePeIesiri(19);
}

void TFrmComenzi::Preluarearticole1Click(TObject *)
{
    g_ProcTVADoc = -1;
    struct Tva
    {
        ~Tva() { g_ProcTVADoc = -1; }
    } tva;
    PreluareArticole(6, TipDoc(), false, "Preluare documente in rosu",
                     [this](TImportLiniiDoc &Imp)
                     {
                         Imp.CodPart = HI("Partener");
                         // The subunit on screen goes first, and the header's is used only if the
                         // window has no such lookup.
                         Imp.CodSubunit = BSubunit ? BSubunit->KeyValue() : HI("SubunitSursa");
                     });
}

void TFrmComenzi::Preluarearticoledepecomenzifurnizori1Click(TObject *)
{
    // Source type 18 with the orders flag on reads VComenziClienti, and the lines arrive under
    // this order's own type.
    PreluareArticole(18, TipDoc(), true, "Preluare documente in rosu", {});
}

void TFrmComenzi::PreluarearticoledepecomenzifurnizoriHoldingClick(TObject *)
{
    // the group's supplier orders always arrive as client-order lines
    PreluareArticole(8, 18, true, "Preluare documente in rosu", {});
}

// ---- internal parcels

void TFrmComenzi::PrelDinColetClick(TObject *)
{
    TComandDB *m = Modul();
    TDataSet *h = Antet();
    const int64_t part = BPart ? BPart->KeyValue() : HI("Partener");
    // The pointer owns the selection object, which is freed on each exit. It works directly on
    // this order's lines and parcel links and calls back into this window for imported and deleted
    // lines.
    std::unique_ptr<TESelAvizCmd> s(new TESelAvizCmd(
        86, int32_t(part), h->FieldByName("DataDoc")->AsDateTime(), m->Comand1, m->Detaliu("PacheteDLLink"),
        m->Detaliu("PacheteDLLinkInitial"), int32_t(HI("Moneda")), int32_t(HI("CodLocatie")), 0, false));
    s->AfterLineImported = [this](TDataSet *d) { AfterLineImp(d); };
    s->TipTVADoc = 0;
    s->DsLocatiiPart = DsLocatii;
    s->DoDeleteDocRecord = [this](TObject *o) { BDelArtClick(o); };
    // Without parcels the window is not opened and the import flag is never raised; a message is
    // shown instead.
    if (s->ViewNesosite && s->ViewNesosite->Active() && !s->ViewNesosite->IsEmpty())
    {
        // The flag is up only while the selection runs and falls at the end of this block.
        TImportare import(flgFromImport);
        if (RuleazaSelAvizCmd)
            RuleazaSelAvizCmd(*s);
        else
            s->DoSelectAvizCmd();
    }
    else
        comandfrm::Informare("Nu exista articole coletate pentru acest partener !");
}

// ---- contract lines

void TFrmComenzi::AfterLinieContractImportata(TDataSet *)
{
    if (DocArtObj)
        DocArtObj->CheckTaxeFacturabile(false);
}

// ---- refresh from the customer offers

void TFrmComenzi::ActualizareDateDinOferta()
{
    // The refresh works on the order's own lines, with the currency, partner, location and date as
    // they stand in the header at this moment, so these must be filled in beforehand.
    TActualizareFromOferta a(TipDoc(), Linii());
    a.Moneda = int32_t(HI("Moneda"));
    a.CodPart = int32_t(HI("Partener"));
    a.CodLocatie = int32_t(HI("CodLocatie"));
    a.DataDoc = Antet()->FieldByName("DataDoc")->AsDateTime();
    if (RuleazaActualizareOferte)
        RuleazaActualizareOferte(a);
    else
        a.Execute();
}

void TFrmComenzi::Actualizaredatedinoferte1Click(TObject *)
{
    ActualizareDateDinOferta();
}
