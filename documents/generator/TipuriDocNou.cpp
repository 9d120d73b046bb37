// The document types a new document can be opened for, by the families whose modules and forms are built: each
// type's module, view, master table, caption and settings.
#include "documents/generator/AddNewDoc.h"

#include "accounting/expertise/ExpertFrm.h"
#include "accounting/expertise/NExpertDB.h"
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
#include "production/data/NLansareDB.h"
#include "production/launch/LansareFrm.h"
#include "sales/creditnotes/NNoteCreditDB.h"
#include "sales/creditnotes/NoteCreditFrm.h"
#include "sales/orders/ComandFrm.h"
#include "sales/orders/NComandDB.h"
#include "sales/supply/NPreComandaDB.h"
#include "sales/supply/PreComandaFrm.h"

namespace
{
// Builds a descriptor for each document type and registers it under the type's number with
// RegisterTipDocNouImplicit. Familie fills in what depends on the module class alone; Iesire,
// Intrare, Comanda and Transfer add the view, master table and form for types that differ little,
// and InregistreazaTipuriDocNou calls them or completes a descriptor in place. The descriptors
// hold callbacks that are given the module when they run, so registering reads no view or table.
// The variant, the callbacks' integer argument, picks between forms of one type.
// TipuriDocNouAsteptate returns a separate fixed list of types and variants.
template <typename M> TTipDocNou Familie(M *&Variabila, TTipDocNou::TSetter Setter)
{
    TTipDocNou t;
    t.Setter = Setter;
    // The capture refers to the family's module variable itself, so the callback sees the pointer
    // as it is when called, not as it was at registration. The variable must therefore outlive the
    // descriptor.
    t.CitesteModul = [&Variabila] { return static_cast<TQlvDBModule *>(Variabila); };
    // The cast is unchecked: the module stored must be an M, as the one made through ClasaModul
    // is.
    t.ScrieModul = [&Variabila](TQlvDBModule *m) { Variabila = static_cast<M *>(m); };
    t.ClasaModul = &M::Make;
    return t;
}

// An unchecked downcast: M must be the class whose variable was given to Familie for the same
// descriptor. When a type moves to another module, change both together.
template <typename M> M *Modul(TQlvDBModule *m) { return static_cast<M *>(m); }

// Gives every form class the same plain function signature, so its address can be stored as
// FormaEditare.
template <typename F> TComponent *Forma(TComponent *Owner) { return new F(Owner); }

// The view is passed as a pointer to member because no module is at hand during registration; it
// is applied to the module only when the view is asked for.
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

// Takes a function where Iesire takes a pointer to member, because type 2 chooses its view by the
// variant. Setter can be overridden for a document that is kept in the inputs module but set up as
// another kind.
void Intrare(int32_t Tip, std::function<TQlvDBDataViewInfo *(TIntrariDB *, int32_t)> View, const char *Caption,
             TTipDocNou::TSetter Setter = TTipDocNou::tsIntrare)
{
    TTipDocNou t = Familie(IntrariDB, Setter);
    t.View = [View](TQlvDBModule *m, int32_t v) { return View(Modul<TIntrariDB>(m), v); };
    t.TabelaMaster = [](TQlvDBModule *m) { return static_cast<TQlvDBTable *>(Modul<TIntrariDB>(m)->IntrTable); };
    t.Caption = Caption;
    t.FormaEditare = &Forma<TFrmIntrari>;
    // Written for every variant, not just for 1, so that a module used earlier for a waiting note
    // does not keep the flag.
    if (Tip == 2)
        t.Setari = [](TQlvDBModule *m, int32_t v) { Modul<TIntrariDB>(m)->isFactInAsteptare = v == 1; };
    if (Tip == 7)
    {
        t.PermisiuneTemporara = true;
        t.Setari = [](TQlvDBModule *m, int32_t v)
        {
            // The variant is a set of two bits: 1 sets only the first flag, 2 only the second, 3
            // both, and 0 clears both.
            Modul<TIntrariDB>(m)->isNotaReparatii = (v & 1) != 0;
            Modul<TIntrariDB>(m)->isNotaDeRebut = (v & 2) != 0;
        };
    }
    RegisterTipDocNouImplicit(Tip, std::move(t));
}

// an order kind through one of the orders module's views, asked with Ident (0: the type)
void Comanda(int32_t Tip, const char *View, int32_t Ident = 0)
{
    TTipDocNou t = Familie(ComandDB, TTipDocNou::tsNiciunul);
    // The callbacks below capture this String by value and so hold their own copy of the name.
    const String nume = View;
    t.View = [nume](TQlvDBModule *m, int32_t) { return Modul<TComandDB>(m)->View(nume); };
    t.IdentView = Ident;
    t.TabelaMaster = [](TQlvDBModule *m) { return static_cast<TQlvDBTable *>(Modul<TComandDB>(m)->ComandTable); };
    t.FormaEditare = &Forma<TFrmComenzi>;
    // the families' browse views are built without edit modes of their own: the new order is added through them
    if (Tip == 8 || Tip == 44)
        t.Setari = [nume](TQlvDBModule *m, int32_t)
        {
            TQlvDBDataViewInfo *v = Modul<TComandDB>(m)->View(nume);
            // Include yields the widened set, which has to be assigned back; the modes already
            // there are kept, and adding the same one again changes nothing.
            v->SetEditMode(v->EditMode().Include(eoAdd));
        };
    if (Tip == 53)
    {
        t.PermisiuneTemporara = true;
        // Any variant but 1 clears the flag, so it follows the document being opened and not the
        // previous one.
        t.Setari = [](TQlvDBModule *m, int32_t v) { Modul<TComandDB>(m)->isComandaReparatii = v == 1; };
    }
    RegisterTipDocNouImplicit(Tip, std::move(t));
}

// The types registered here share the module, view, table and form; only the number and the
// caption tell them apart.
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
                // Reached for every variant but 1. The caption is set on the chosen view because
                // one caption registered for the type could not serve both variants.
                m->V_INTRARI_AE->SetCaption("Intrari : Avize expeditie");
                return m->V_INTRARI_AE;
            },
            "");
    Intrare(4, [](TIntrariDB *m, int32_t) { return m->V_INTRARI_PERSF; }, "Intrari : Persoane fizice");
    // Kept in the inputs module and edited in its form, yet set up as an output, hence the
    // explicit setter. Type 24 carries the same caption but goes through the outputs module.
    Intrare(7, [](TIntrariDB *m, int32_t) { return m->ViewMareIntrProd; }, "Iesiri: Bonuri de CONSUM",
            TTipDocNou::tsIesire);
    Intrare(9, [](TIntrariDB *m, int32_t) { return m->V_INTRARI_FACTAVIZ; }, "Intrari : Facturi la avize furnizori");
    {
        // Completed in place because Intrare is tied to IntrariDB and its form, while this type
        // has a module and form of its own. The setter is still that of an input.
        TTipDocNou t = Familie(DVIDB, TTipDocNou::tsIntrare);
        t.View = [](TQlvDBModule *m, int32_t) { return Modul<TDVIDB>(m)->ViewMare; };
        t.TabelaMaster = [](TQlvDBModule *m) { return static_cast<TQlvDBTable *>(Modul<TDVIDB>(m)->IntrTable); };
        t.Caption = "Intrari din import";
        t.FormaEditare = &Forma<TFrmDVI>;
        RegisterTipDocNouImplicit(5, std::move(t));
    }
    Transfer(12, "Miscari interne : Transferuri intre gestiuni");
    Transfer(13, "Modificari de pret");
    // This type and the next two open the same view and differ only in number and caption.
    Iesire(14, &TIesiriDB::ViewMareDimin, "Diminuari de stoc");
    Iesire(15, &TIesiriDB::ViewMareDimin, "Mariri de stoc");
    Iesire(16, &TIesiriDB::ViewMareDimin, "Monetare");
    {
        // Stand-in: touch point of sale and retail invoices (TIesiriRetailDB): the retail-invoice module is not built;
        // the retail variant has no view
        TTipDocNou t = Familie(IesiriDB, TTipDocNou::tsIesire);
        // Variant 1 gets a null view, so the result must be tested before use. The same pair, 19
        // with 1, is listed in TipuriDocNouAsteptate; every other variant gets the generator view.
        t.View = [](TQlvDBModule *m, int32_t v)
        { return v == 1 ? nullptr : Modul<TIesiriDB>(m)->V_IESIRI_GENERATOR; };
        t.TabelaMaster = [](TQlvDBModule *m) { return static_cast<TQlvDBTable *>(Modul<TIesiriDB>(m)->IesTable); };
        t.Caption = "Iesiri : Facturi fiscale";
        t.FormaEditare = &Forma<TFrmIesiri>;
        RegisterTipDocNouImplicit(19, std::move(t));
    }
    Iesire(20, &TIesiriDB::V_Iesiri_AE, "Iesiri : Avize expeditie");
    Iesire(23, &TIesiriDB::ViewIesiriSubunit, "Iesiri: Avize catre subunitati");
    // The only type registered through Iesire that asks for both the temporary permission and the
    // view opened beforehand.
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
        // The view is a member of the module here, while Comanda looks its views up by name.
        t.View = [](TQlvDBModule *m, int32_t) { return Modul<TComandDB>(m)->V_LISTA_COMANDA; };
        t.TabelaMaster = [](TQlvDBModule *m) { return static_cast<TQlvDBTable *>(Modul<TComandDB>(m)->ComandTable); };
        t.FormaEditare = &Forma<TFrmComenzi>;
        RegisterTipDocNouImplicit(57, std::move(t));
    }
    Comanda(8, "ViewMareF");
    // a client order and the kind that shares its view: both through the view of the client orders
    Comanda(18, "V_CMD_EDIT_ONE_RECORD");
    // The last argument makes the view be asked for with 18 although the document is registered as
    // 43. Type 18 leaves it at 0, which already stands for its own number.
    Comanda(43, "V_CMD_EDIT_ONE_RECORD", 18);
    Comanda(44, "ViewMareCmdSubunit");
    Comanda(53, "V_CMDMEN_EDIT_ONE_RECORD");
    {
        // the expertise of a document, in its form: made in any working month
        TTipDocNou t = Familie(ExpertDB, TTipDocNou::tsNiciunul);
        t.View = [](TQlvDBModule *m, int32_t) { return Modul<TExpertDB>(m)->ViewMare; };
        t.TabelaMaster = [](TQlvDBModule *m) { return static_cast<TQlvDBTable *>(Modul<TExpertDB>(m)->Expert); };
        t.FormaEditare = &Forma<TFrmExpert>;
        t.FaraVerificareLuna = true;
        t.Setari = [](TQlvDBModule *m, int32_t)
        {
            // Adding is switched on in the view before a new document goes through it, as Comanda
            // does for types 8 and 44.
            TQlvDBDataViewInfo *v = Modul<TExpertDB>(m)->ViewMare;
            v->SetEditMode(v->EditMode().Include(eoAdd));
        };
        RegisterTipDocNouImplicit(11, std::move(t));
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
    // the credit notes of a client (58) and of a supplier (59): one module, its type the note's
    for (int32_t tip : {tipnc::Client, tipnc::Furnizor})
    {
        TTipDocNou t = Familie(NoteCreditDB, TTipDocNou::tsNiciunul);
        // The type is captured by value since the loop variable is gone by the time the callback
        // runs. Each pass registers its own descriptor: the client's number leads to ViewMareC,
        // the supplier's to ViewMareF.
        t.View = [tip](TQlvDBModule *m, int32_t)
        { return tip == tipnc::Client ? Modul<TNoteCreditDB>(m)->ViewMareC : Modul<TNoteCreditDB>(m)->ViewMareF; };
        t.TabelaMaster = [](TQlvDBModule *m) { return static_cast<TQlvDBTable *>(Modul<TNoteCreditDB>(m)->NoteCredit); };
        t.FormaEditare = &Forma<TFrmNoteCredit>;
        t.Setari = [tip](TQlvDBModule *m, int32_t)
        {
            // Both kinds of note share one module, so its tag and note type are set again for each
            // opening; otherwise a supplier's note opened after a client's would keep the client's
            // type.
            m->SetTag(tip);
            Modul<TNoteCreditDB>(m)->TipNota = tip;
        };
        RegisterTipDocNouImplicit(tip, std::move(t));
    }
    // pre-orders, whose lines the supplier-order generator takes
    {
        TTipDocNou t = Familie(PreComandaDB, TTipDocNou::tsNiciunul);
        t.View = [](TQlvDBModule *m, int32_t) { return Modul<TPreComandaDB>(m)->ViewMare; };
        t.TabelaMaster = [](TQlvDBModule *m) { return static_cast<TQlvDBTable *>(Modul<TPreComandaDB>(m)->PreComanda); };
        t.FormaEditare = &Forma<TFrmPreComanda>;
        RegisterTipDocNouImplicit(96, std::move(t));
    }
    {
        TTipDocNou t = Familie(LansareDB, TTipDocNou::tsNiciunul);
        t.View = [](TQlvDBModule *m, int32_t) { return Modul<TLansareDB>(m)->ViewMare; };
        t.TabelaMaster = [](TQlvDBModule *m) { return static_cast<TQlvDBTable *>(Modul<TLansareDB>(m)->Lansare); };
        t.FormaEditare = &Forma<TFrmLansare>;
        // The number comes from the module's own constant, so the registration follows if that
        // constant changes.
        RegisterTipDocNouImplicit(TLansareDB::TipDoc, std::move(t));
    }
    // cmdpos: the cash-register receipts of the emulation
    InregistreazaBonuriEmulare();
}

const std::vector<TTipDocNouAsteptat> &TipuriDocNouAsteptate()
{
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the returned reference. The second value is the variant: 1 for type 19, whose other variants
    // do have a view, and 0 in the remaining rows.
    static const std::vector<TTipDocNouAsteptat> t = {
        {10, 0, "contracte furnizori", "the contracts"},
        {19, 1, "facturi retail", "the retail invoices"},
        {27, 0, "contracte clienti", "the contracts"},
        {34, 0, "contracte", "the contracts"},
        {50, 0, "oferte", "the customer offers"},
        {54, 0, "taskuri", "the CRM tasks"},
        {70, 0, "cantariri", "the weighing"},
        {90, 0, "asigurari mijloace fixe", "the equipment and maintenance"},
        {91, 0, "bugete mijloace fixe", "the equipment and maintenance"},
        {97, 0, "reclamatii", "the complaints"},
        {508, 0, "utilaje", "the equipment and maintenance"},
    };
    return t;
}
