// The document types a new document can be opened for, by the families whose modules and forms are built: each
// type's module, view, master table, caption and settings.
#include "documents/generator/AddNewDoc.h"

#include "accounting/notes/NCDB.h"
#include "accounting/notes/NCFrm.h"
#include "accounting/treasury/TrezorFrm.h"
#include "documents/imports/DVIFrm.h"
#include "documents/imports/NDVIDB.h"
#include "documents/inputs/IntrariFrm.h"
#include "documents/inputs/NIntrariDB.h"
#include "documents/obligations/NTrezorDB.h"
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/NIesiriDB.h"
#include "documents/transfers/NTransfDB.h"
#include "documents/transfers/TransferFrm.h"
#include "retail/emulation/EmulareCMDB.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "production/RaportPDB.h"
#include "sales/orders/ComandFrm.h"
#include "sales/orders/NComandDB.h"

namespace
{
template <typename M> TTipDocNou Familie(M *&Variabila, TTipDocNou::TSetter Setter)
{
    TTipDocNou t;
    t.Setter = Setter;
    t.CitesteModul = [&Variabila] { return static_cast<TQlvDBModule *>(Variabila); };
    t.ScrieModul = [&Variabila](TQlvDBModule *m) { Variabila = static_cast<M *>(m); };
    t.ClasaModul = &M::Make;
    return t;
}

template <typename M> M *Modul(TQlvDBModule *m) { return static_cast<M *>(m); }

template <typename F> TComponent *Forma(TComponent *Owner) { return new F(Owner); }

void Iesire(int32_t Tip, TQlvDBDataViewInfo *TIesiriDB::*View, const char *Caption, bool Permisiune = false,
            bool DeschideInainte = false)
{
    TTipDocNou t = Familie(IesiriDB, TTipDocNou::tsIesire);
    t.View = [View](TQlvDBModule *m, int32_t) { return Modul<TIesiriDB>(m)->*View; };
    t.TabelaMaster = [](TQlvDBModule *m) { return static_cast<TQlvDBTable *>(Modul<TIesiriDB>(m)->IesTable); };
    t.Caption = Caption;
    t.FormaEditare = &Forma<TFrmIesiri>;
    t.PermisiuneTemporara = Permisiune;
    t.DeschideViewInainte = DeschideInainte;
    RegisterTipDocNouImplicit(Tip, std::move(t));
}

void Intrare(int32_t Tip, std::function<TQlvDBDataViewInfo *(TIntrariDB *, int32_t)> View, const char *Caption,
             TTipDocNou::TSetter Setter = TTipDocNou::tsIntrare)
{
    TTipDocNou t = Familie(IntrariDB, Setter);
    t.View = [View](TQlvDBModule *m, int32_t v) { return View(Modul<TIntrariDB>(m), v); };
    t.TabelaMaster = [](TQlvDBModule *m) { return static_cast<TQlvDBTable *>(Modul<TIntrariDB>(m)->IntrTable); };
    t.Caption = Caption;
    t.FormaEditare = &Forma<TFrmIntrari>;
    if (Tip == 2)
        t.Setari = [](TQlvDBModule *m, int32_t v) { Modul<TIntrariDB>(m)->isFactInAsteptare = v == 1; };
    if (Tip == 7)
    {
        t.PermisiuneTemporara = true;
        t.Setari = [](TQlvDBModule *m, int32_t v)
        {
            Modul<TIntrariDB>(m)->isNotaReparatii = (v & 1) != 0;
            Modul<TIntrariDB>(m)->isNotaDeRebut = (v & 2) != 0;
        };
    }
    RegisterTipDocNouImplicit(Tip, std::move(t));
}

void Transfer(int32_t Tip, const char *Caption)
{
    TTipDocNou t = Familie(TransfDB, TTipDocNou::tsMiscareInterna);
    t.View = [](TQlvDBModule *m, int32_t) { return Modul<TTransfDB>(m)->ViewMare; };
    t.TabelaMaster = [](TQlvDBModule *m) { return static_cast<TQlvDBTable *>(Modul<TTransfDB>(m)->TransfTable); };
    t.Caption = Caption;
    t.FormaEditare = &Forma<TFrmTransf>;
    RegisterTipDocNouImplicit(Tip, std::move(t));
}
} // namespace

void InregistreazaTipuriDocNou()
{
    Intrare(1, [](TIntrariDB *m, int32_t) { return m->V_INTRARI_FACT; }, "Intrari : Facturi fiscale");
    // a waiting delivery note keeps its view's own caption
    Intrare(2, [](TIntrariDB *m, int32_t v)
            {
                if (v == 1)
                    return m->V_INTRARI_AE_ASTEPTARE;
                m->V_INTRARI_AE->SetCaption("Intrari : Avize expeditie");
                return m->V_INTRARI_AE;
            },
            "");
    Intrare(4, [](TIntrariDB *m, int32_t) { return m->V_INTRARI_PERSF; }, "Intrari : Persoane fizice");
    Intrare(7, [](TIntrariDB *m, int32_t) { return m->ViewMareIntrProd; }, "Iesiri: Bonuri de CONSUM",
            TTipDocNou::tsIesire);
    Intrare(9, [](TIntrariDB *m, int32_t) { return m->V_INTRARI_FACTAVIZ; }, "Intrari : Facturi la avize furnizori");
    {
        TTipDocNou t = Familie(DVIDB, TTipDocNou::tsIntrare);
        t.View = [](TQlvDBModule *m, int32_t) { return Modul<TDVIDB>(m)->ViewMare; };
        t.TabelaMaster = [](TQlvDBModule *m) { return static_cast<TQlvDBTable *>(Modul<TDVIDB>(m)->IntrTable); };
        t.Caption = "Intrari din import";
        t.FormaEditare = &Forma<TFrmDVI>;
        RegisterTipDocNouImplicit(5, std::move(t));
    }
    Transfer(12, "Miscari interne : Transferuri intre gestiuni");
    Transfer(13, "Modificari de pret");
    Iesire(14, &TIesiriDB::ViewMareDimin, "Diminuari de stoc");
    Iesire(15, &TIesiriDB::ViewMareDimin, "Mariri de stoc");
    Iesire(16, &TIesiriDB::ViewMareDimin, "Monetare");
    {
        // Stand-in: output documents data module (TIesiriRetailDB): the retail-invoice module is not built; the
        // retail variant has no view
        TTipDocNou t = Familie(IesiriDB, TTipDocNou::tsIesire);
        t.View = [](TQlvDBModule *m, int32_t v)
        { return v == 1 ? nullptr : Modul<TIesiriDB>(m)->V_IESIRI_GENERATOR; };
        t.TabelaMaster = [](TQlvDBModule *m) { return static_cast<TQlvDBTable *>(Modul<TIesiriDB>(m)->IesTable); };
        t.Caption = "Iesiri : Facturi fiscale";
        t.FormaEditare = &Forma<TFrmIesiri>;
        RegisterTipDocNouImplicit(19, std::move(t));
    }
    Iesire(20, &TIesiriDB::V_Iesiri_AE, "Iesiri : Avize expeditie");
    Iesire(23, &TIesiriDB::ViewIesiriSubunit, "Iesiri: Avize catre subunitati");
    Iesire(24, &TIesiriDB::ViewIesiriConsum, "Iesiri: Bonuri de CONSUM", true, true);
    Iesire(26, &TIesiriDB::V_IESIRI_FACTAVIZ, "Iesiri : Facturi la avize clienti");
    {
        TTipDocNou t = Familie(TrezorDB, TTipDocNou::tsNiciunul);
        t.View = [](TQlvDBModule *m, int32_t) { return Modul<TTrezorDB>(m)->ViewMare; };
        t.IdentView = 29;
        t.TabelaMaster = [](TQlvDBModule *m) { return static_cast<TQlvDBTable *>(Modul<TTrezorDB>(m)->TrezorTable); };
        t.FormaEditare = &Forma<TFrmTrezor>;
        RegisterTipDocNouImplicit(29, std::move(t));
    }
    {
        // packaging in the delegate's custody: an order of its own kind, the view's variant sets the module's kind
        TTipDocNou t = Familie(ComandDB, TTipDocNou::tsNiciunul);
        t.View = [](TQlvDBModule *m, int32_t) { return Modul<TComandDB>(m)->V_LISTA_COMANDA; };
        t.TabelaMaster = [](TQlvDBModule *m) { return static_cast<TQlvDBTable *>(Modul<TComandDB>(m)->ComandTable); };
        t.FormaEditare = &Forma<TFrmComenzi>;
        RegisterTipDocNouImplicit(57, std::move(t));
    }
    {
        TTipDocNou t = Familie(DBNc, TTipDocNou::tsIntrare);
        t.View = [](TQlvDBModule *m, int32_t) { return Modul<TDBNc>(m)->ViewMare; };
        t.TabelaMaster = [](TQlvDBModule *m) { return static_cast<TQlvDBTable *>(Modul<TDBNc>(m)->NcTable); };
        t.FormaEditare = &Forma<TFrmNc>;
        RegisterTipDocNouImplicit(35, std::move(t));
    }
    // production reports (generated from internal orders)
    {
        TTipDocNou t = Familie(DBRaportP, TTipDocNou::tsNiciunul);
        t.View = [](TQlvDBModule *m, int32_t) { return Modul<TDBRaportP>(m)->ViewMareAll; };
        t.TabelaMaster = [](TQlvDBModule *m) { return static_cast<TQlvDBTable *>(Modul<TDBRaportP>(m)->RaportP); };
        t.FormaEditare = [](TComponent *o) -> TComponent * { return new TFrmRaportP(o); };
        RegisterTipDocNouImplicit(63, std::move(t));
    }
    // cmdpos: the cash-register receipts of the emulation
    InregistreazaBonuriEmulare();
}
