// The offer window's links with orders: a client offer opens a new client order filled from it, and a saved supplier
// offer carries its prices into the supplier orders it covers.
#include "sales/offers/OfertaFrm.h"

#include "sales/offers/NOfertaDB.h"
#include "sales/orders/ComandFrm.h"
#include "sales/orders/NComandDB.h"

#include "documents/generator/AddNewDoc.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLBulk.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"

#include <memory>

// Turns an offer into an order in two steps and, separately, sends a supplier offer's prices to
// its orders. The click hands AdaugaComanda a generator whose callback is GenerareComanda, which
// fills the header and lines and remembers the order in FComandaNoua. When the order window
// becomes active, OnActivareComanda writes the quantities. That has to happen before AdaugaComanda
// returns, because FComandaNoua is cleared as this method ends. The price update shares none of
// this state: it runs a server procedure and reports its text.
void TFrmOferta::Generarecomandacatreclient1Click()
{
    auto gen = std::make_unique<TAddNewDoc>(18, 0, false);
    gen->OnGenerareDocument = [this](TObject *s) { GenerareComanda(s); };
    struct TGata
    {
        // A reference to the member itself, so the destructor clears FComandaNoua even when
        // AdaugaComanda throws.
        TComandDB *&c;
        ~TGata() { c = nullptr; }
    } gata{FComandaNoua};
    if (AdaugaComanda)
        AdaugaComanda(*gen);
}

void TFrmOferta::GenerareComanda(TObject *Sender)
{
    auto *ta = dynamic_cast<TAddNewDoc *>(Sender);
    auto *cmd = ta ? dynamic_cast<TComandDB *>(ta->XDB) : nullptr;
    if (!cmd)
        return;
    FComandaNoua = cmd;
    // the header: the offer's partner and what goes with it
    TDataSet *h = cmd->ComandTable;
    // A header field missing from the order is skipped, but the offer must have each one it is
    // asked for.
    for (const char *c : {"Partener", "CodLocatie", "CodFiscal", "Agent", "Moneda"})
        if (TField *d = h->FindField(c))
            d->SetValue(Antet()->FieldByName(c)->Value());
    // With another kind of edit form no handler is set, and the quantities stay at the 0 written
    // below.
    if (auto *f = dynamic_cast<TFrmComenzi *>(cmd->EditForm))
        f->OnComandaActivated = [this](TFrmComenzi *x) { OnActivareComanda(x); };
    // the lines, in the offer's order, with temporary keys; their quantities wait for the order window
    TDataSet *l = cmd->Comand1;
    TMemTable o;
    // A second cursor over the same lines, so the walk does not move the user's current line.
    o.CloneCursor(*Linii(), true);
    int64_t cheie = 0;
    int32_t nr = 0;
    for (o.First(); !o.Eof(); o.Next())
    {
        l->Append();
        auto pune = [l](const char *Camp, const Variant &v)
        {
            if (TField *f = l->FindField(Camp))
                f->SetValue(v);
        };
        auto din = [&](const char *Camp, const char *Sursa) { pune(Camp, o.FieldByName(Sursa)->Value()); };
        // The first line gets key -1 and position 1, the third -3 and 3.
        pune("CodComanda1", Variant(--cheie));
        pune("IndexLocal", Variant(int64_t(++nr)));
        din("CodObiect", "CodObiect");
        din("CodOferta1", "CodOferta1");
        din("Paritate", "Paritate");
        pune("CantComandat", Variant(0.0));
        pune("CantAcceptat", Variant(0.0));
        din("UMSec", "UMSec");
        // the order lines name the article's text Den_Articol
        din(l->FindField("DenObiect") ? "DenObiect" : "Den_Articol", "DenObiect");
        din("DenUM", "DenUM");
        din("TipLinie", "TipLinie");
        din("D1", "D1");
        din("D2", "D2");
        din("D3", "D3");
        din("RelatieUM1", "RelatieUM1");
        din("AdDim", "ProcAdaos");
        din("PretOrig", "Pret");
        // a stored offer keeps no unit price: its price with the markup
        TField *pu = o.FieldByName("PU");
        // With Pret 50 and ProcAdaos 20, an empty PU becomes 50 * 1.2 = 60. The discount is not
        // included, as it travels in ProcDisc.
        pune("PU", pu->IsNull() ? Variant(o.FieldByName("Pret")->AsFloat() *
                                          (1 + o.FieldByName("ProcAdaos")->AsFloat() / 100))
                                : pu->Value());
        din("ProcDisc", "ProcDiscount");
        l->Post();
    }
}

void TFrmOferta::OnActivareComanda(TFrmComenzi *Comanda)
{
    TComandDB *cmd = FComandaNoua;
    // The handler works once, so activating the window again does not overwrite quantities changed
    // there since.
    if (Comanda)
        Comanda->OnComandaActivated = nullptr;
    if (!cmd)
        return;
    TDataSet *l = cmd->Comand1;
    TMemTable o;
    o.CloneCursor(*Linii(), true);
    // Walking backwards leaves the order on the line matching the offer's first one. Lines are
    // paired by CodOferta1, and an offer line without a pair is passed over.
    for (o.Last(); !o.Bof(); o.Prior())
    {
        if (!l->Locate("CodOferta1", o.FieldByName("CodOferta1")->Value(), {}))
            continue;
        l->Edit();
        l->FieldByName("CantComandat")->SetAsFloat(o.FieldByName("CantMin")->AsFloat());
        l->FieldByName("CantAcceptat")->SetAsFloat(o.FieldByName("CantMin")->AsFloat());
        l->Post();
    }
}

void TFrmOferta::updateComandaXOferta(const String &spProcName)
{
    const int64_t cod = HI("CodOferta");
    // An offer without a positive code, or a partner whose PREOFEFURNVAR is not 1, ends here
    // without a message.
    if (cod <= 0 || GetValInt(HI("Partener"), "CODPART", "PREOFEFURNVAR", "NPART") != 1)
        return;
    // The empty second argument holds the place of the procedure's text, read back from r[1].
    const auto r = TQlvSQLBulk(Qlv32_MainSQLConnection).CallProc("PKG_OFERTA." + spProcName, {cod, String()});
    const String text = r.size() > 1 && r[1] ? *r[1] : String();
    // The marker has five characters, so "ERR#$12, 15" is shown as "12, 15". Text without it lists
    // the updated orders, and empty text shows nothing.
    if (Pos("ERR#$", text) > 0)
        Informeaza(StringReplace(
            "Nu se pot actualiza comenzile! ## Urmatoarele comenzi : ## %s ## sunt in editare de catre un alt "
            "utilizator!",
            "%s", Copy(text, Pos("ERR#$", text) + 5), {}));
    else if (!text.isEmpty())
        Informeaza(StringReplace("Au fost actualizate preturile in urmatoarele comezi: ## %s", "%s", text, {}));
}

void TFrmOferta::Actualizarecomenzicupreturidinoferta1Click()
{
    if (HI("TipDoc") == tipofe::Furnizor)
        updateComandaXOferta("updateComandaXOfertaNoua");
}

void TFrmOferta::updatePretComandaFromOfertaClick()
{
    Actualizarecomenzicupreturidinoferta1Click();
}
