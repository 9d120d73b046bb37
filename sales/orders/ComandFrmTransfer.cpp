// Transfers and delivery notes from an order, through the document generator: a transfer between management units
// whose lines the order writes itself (client orders) or the transfer window takes from the order (orders between
// management units), and the delivery note made as the client invoice is.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/ComandFrmCampuri.h"
#include "sales/orders/NComandDB.h"

#include "documents/generator/AddNewDoc.h"
#include "documents/transfers/NTransfDB.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"

using comandfrm::Cod;
using comandfrm::Eroare;
using comandfrm::Real;

namespace
{
// Clears, on the global TransfDB, the same three fields that GenerareDateTransfer sets on the
// generator's transfer object, so that they do not outlast the run that needed them.
void LiberTransfer()
{
    if (!TransfDB)
        return;
    TransfDB->FromComandaClient = false;
    TransfDB->FromComanda = false;
    TransfDB->DoarDePeComanda = 0;
}

// The client line's extension values copied by name into the transfer line's extension (a column that cannot be
// copied is passed over).
void PropagaExtDinCmdCli(TTransfDB *m, int64_t CodTransf1, int64_t CodComanda1)
{
    // Without the order's extension table, or with the transfer's extension dataset missing or
    // closed, there is nothing to copy from or to.
    if (!CheckExistaExtensie("ComandC1") || !m->Transf1Ext || !m->Transf1Ext->Active())
        return;
    TDataSet *e = m->Transf1Ext;
    TField *cheie = e->FindField("CodTransf1");
    if (!cheie)
        return;
    // The extension row is found by CodTransf1. A missing one is created and posted with just its
    // key first, so the loop below always has a row to edit.
    if (!e->Locate("CodTransf1", Variant(static_cast<long long>(CodTransf1)), {}))
    {
        e->Append();
        cheie->SetAsLargeInt(CodTransf1);
        e->Post();
    }
    TQlvDBSQLTable c(nullptr);
    c.SetConnection(Qlv32_MainSQLConnection);
    c.SetSQLText("SELECT * FROM <OWNER>.COMANDC1 WHERE CODCOMANDA1 = " + IntToStr(CodComanda1));
    c.Open();
    if (c.IsEmpty())
        return;
    // Copying starts at index 2, so the first two columns of the SELECT * are left out. The result
    // therefore depends on the column order of COMANDC1.
    for (int i = 2; i < c.FieldCount(); ++i)
    {
        TField *d = e->FindField(c.Fields(i)->FieldName());
        if (!d)
            continue;
        try
        {
            // Each column gets its own Edit and Post, so a refused value costs only that column:
            // if the second of three fails, the first and the third are still saved.
            e->Edit();
            d->SetAsString(c.Fields(i)->AsString());
            e->Post();
        }
        catch (const Exception &x)
        {
            // After a failed assignment or Post the row can still be in edit state. Cancel brings
            // it back to browse, so the next column starts without the refused value.
            if (e->State() != dsBrowse)
                e->Cancel();
            qlvdata::TraceIgnoredError("Transf1Ext." + d->FieldName() + ": " + x.Message());
        }
    }
}
} // namespace

void TFrmComenzi::LeagaTransfer()
{
    // Items are looked up by caption, and the space at the end of this one is part of the text
    // searched for. An item that is not found is simply left unconnected.
    if (TMenuItem *i = Meniu("Generare transfer "))
        i->OnClick = [this](TObject *s) { Generaretransfer1Click(s); };
    if (TMenuItem *i = Meniu("Generare aviz de expeditie"))
        i->OnClick = [this](TObject *s) { GenerareAviz1Click(s); };
    // The default sound is installed only when no other handler is set, so one assigned earlier
    // stays in force.
    if (!Beep)
        Beep = [] { MessageBeep(0); };
}

void TFrmComenzi::Generaretransfer1Click(TObject *)
{
    if (AccesAlteLuni())
        DoGenereazaTransfer();
}

// Checks that something is left to deliver, then runs the generator for document type 12. The
// generator calls back GenerareDateTransfer to fill the new document, and the order header is
// refreshed afterwards.
void TFrmComenzi::DoGenereazaTransfer()
{
    bool resturi = false;
    {
        TMemTable c(nullptr);
        // The search runs on a clone with its own cursor, so the current line in the grid does not
        // move. It stops at the first line whose RestAcceptat is not zero.
        c.CloneCursor(*Linii(), true);
        for (c.First(); !c.Eof() && !resturi; c.Next())
            resturi = Real(&c, "RestAcceptat") != 0;
    }
    if (!resturi)
    {
        Eroare("Comanda a fost livrata integral  !");
        return;
    }
    // Cleans up on every way out, exceptions included. It holds the member TA by reference, so it
    // deletes the generator created after it and leaves TA null.
    struct Final
    {
        TAddNewDoc *&G;
        ~Final()
        {
            delete G;
            G = nullptr;
            LiberTransfer();
        }
    } final{TA};
    TA = new TAddNewDoc(12, 0, false);
    TA->OnGenerareDocument = [this](TObject *s) { GenerareDateTransfer(s); };
    // AdaugaFactura, when set, replaces the generator's own DoAdaugaDoc and receives the same
    // prepared generator.
    const int64_t cod = AdaugaFactura ? AdaugaFactura(*TA) : TA->DoAdaugaDoc();
    TQlvDBMasterTable *h = Modul()->ComandTable;
    // The header is refreshed only after a document was really made (a code above 0) and only in
    // browse state, so an edit in progress is not disturbed.
    if (cod > 0 && h->Active() && h->NetState() == dsNetBrowse)
        h->NetRefresh();
}

// Fills the document that the generator is making. The header is written for every order type;
// what follows depends on the type: 43 passes on the order's code, 18 writes the lines here, and
// others stop at the header.
void TFrmComenzi::GenerareDateTransfer(TObject *Sender)
{
    auto *ta = dynamic_cast<TAddNewDoc *>(Sender);
    TTransfDB *m = ta ? dynamic_cast<TTransfDB *>(ta->XDB) : nullptr;
    if (!m)
        return;
    TDataSet *t = m->TransfTable;
    auto pune = [t](const char *Camp, const Variant &v) { comandfrm::Pune(t, Camp, v); };
    // Year and month come from the working month, not from the order's date. An order from March
    // handled while April is the working month gets Luna 4, with the March date in DataDoc if
    // DataCorecta accepts it.
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    const TDateTime dataCmd = H("DataDoc")->AsDateTime();
    pune("Subunitatea", Variant(static_cast<long long>(GetSubunitateDoc(HI("Subunitatea"), false))));
    pune("TipDoc", Variant(12));
    pune("An", Variant(int32_t(lucru.An)));
    pune("Luna", Variant(int32_t(lucru.Luna)));
    pune("Anulat", Variant(0));
    pune("Blocat", Variant(0));
    pune("Operat", Variant(1));
    if (DataCorecta(dataCmd))
        pune("DataDoc", Variant(dataCmd));
    pune("Delegat", Variant(static_cast<long long>(HI("Delegat"))));
    pune("MijlTransp", Variant(H("MijlTransp") ? H("MijlTransp")->AsString() : String()));
    pune("NrTransp", Variant(H("NrTransp") ? H("NrTransp")->AsString() : String()));
    // With the constant set to 1, the notes name the source order instead of repeating its own
    // notes: prefix AB and number 15 give "AB15/" followed by the order's date.
    if (Constanta("ObsPlusCmdTransf") == 1)
        pune("Obs", Variant((H("PrefixDoc") ? H("PrefixDoc")->AsString() : String()) +
                            (H("NrDoc") ? H("NrDoc")->AsString() : String()) + "/" +
                            FormatDateTime("DD.MM.YYYY", dataCmd)));
    else
        pune("Obs", Variant(H("OBS") ? H("OBS")->AsString() : String()));
    const int32_t tip = TipDoc();
    if (tip == 43)
    {
        pune("CodGestCmd", Variant(static_cast<long long>(HI("CodGest"))));
        pune("CodAuto", Variant(static_cast<long long>(HI("MijlTransp"))));
        m->FromComanda = true;
        // DoarDePeComanda holds the order's code, not a yes/no value; LiberTransfer sets it back
        // to 0.
        m->DoarDePeComanda = HI("CodComanda");
        return;
    }
    if (tip != 18)
        return;
    m->FromComandaClient = true;
    // the lines: every stock line with an accepted quantity, in the order's order
    TDataSet *l = Linii();
    TDataSet *d = m->Transf1;
    const bool pastreazaRez = Constanta("LivrDinRezTransf") == 1;
    const bool ext = CheckExistaExtensie("Transf1ext") && Constanta("TransfExtCmdCli") == 1;
    // The total starts from what the header already holds and grows with each line.
    double valDoc = Real(t, "ValDoc");
    for (l->First(); !l->Eof(); l->Next())
    {
        const double cant = Real(l, "CantAcceptat");
        if (cant == 0 || comandfrm::TextCamp(l, "TipLinie") != "=")
            continue;
        const int64_t obiect = Cod(l, "CodObiect");
        const double pu = Real(l, "PU"), valoare = pu * cant;
        comandfrm::TObiectLuna o;
        // An article without a record for the month still gets its line, but with VAT percent and
        // VAT code 0.
        const bool gasit = comandfrm::ObiectLuna(obiect, o);
        d->Append();
        auto linie = [d](const char *Camp, const Variant &v) { comandfrm::Pune(d, Camp, v); };
        linie("TipLinie", Variant(String("=")));
        linie("CodObiect", Variant(static_cast<long long>(obiect)));
        linie("DenObiect", Variant(comandfrm::TextCamp(l, "Den_Articol")));
        linie("UmSec", Variant(static_cast<long long>(Cod(l, "UMSec"))));
        linie("DenUM", Variant(comandfrm::TextCamp(l, "DenUM")));
        linie("Paritate", Variant(Real(l, "Paritate")));
        linie("PU", Variant(pu));
        linie("Cant", Variant(cant));
        linie("Valoare", Variant(valoare));
        // A line with a reserved quantity loses its link to the order line (CodComanda1 becomes 0)
        // unless LivrDinRezTransf is 1. With Rezervat 5 and the constant at 0 the link is 0; with
        // Rezervat 0 it is kept.
        linie("CodComanda1", Variant(static_cast<long long>(
                                 !pastreazaRez && l->Fields(fCOMANDA1_Rezervat)->AsFloat() > 0 ? 0 : Cod(l, "CodComanda1"))));
        linie("ProcTVA", Variant(gasit ? o.Nr("Procent") : 0.0));
        linie("CodTVA", Variant(static_cast<long long>(gasit ? o.Cod("CodTVA") : 0)));
        // The line is posted before its CodTransf1 is read back as the key of the extension row.
        d->Post();
        valDoc += valoare;
        // The header total is rewritten after each line: from 0, lines worth 10 and 5 give 10,
        // then 15.
        pune("ValDoc", Variant(valDoc));
        if (ext)
            PropagaExtDinCmdCli(m, Cod(d, "CodTransf1"), Cod(l, "CodComanda1"));
    }
}

void TFrmComenzi::GenerareAviz1Click(TObject *)
{
    if (PartenerBlocat(int32_t(HI("Partener"))) || !AccesAlteLuni())
        return;
    // Where delivery orders are in use, an order with Facturabil 0 gets no delivery note, just the
    // sound set up in LeagaTransfer.
    if (Modul()->DispozitieLivrare() && HI("Facturabil") == 0)
    {
        if (Beep)
            Beep();
        return;
    }
    DoGenereazaFactura(20);
}
