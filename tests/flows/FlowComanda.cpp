// The first week's order: the client orders milk in the order window, the order is turned into a second invoice by
// the document generator (the invoice window opened over the generated header, the order's rests taken in its
// order chooser), delivered from the receipt's position and saved.
#include "tests/flows/FlowFixture.h"

#include "documents/generator/AddNewDoc.h"
#include "documents/linesources/SelAvizCmd.h"
#include "documents/outputs/IesiriCols.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/orders/ComandFrm.h"
#include "sales/orders/NComandDB.h"
#include "tests/framework/data/BrowseList.h"

namespace flows
{

void FirstWeek::Pas6Comanda()
{
    // the orders' book of the subunit
    Carnet(7018, "CM", {18});
    const std::string facturiInainte = V("SELECT count(*) FROM iesiri");
    BrowseList list(a, "SELECT codcomanda FROM comanda ORDER BY codcomanda", "PKG_COMANDA");
    list.SetName("ViewMareC");
    TQlvDBModule::AllocModule(ComandDB, &TComandDB::Make, a);
    TComandDB *m = ComandDB;
    m->SetTag(18);
    TQlvDBMasterTable *t = m->ComandTable;
    t->SetConnection(a);
    t->SetCurrentView(&list);
    t->Open();
    t->SkipCancelMess = true;
    t->NetAppend();
    t->FieldByName("DataDoc")->SetAsDateTime(EncodeDate(2024, 1, 13));
    t->FieldByName("Partener")->SetAsLargeInt(Client);
    t->FieldByName("CodLocatie")->SetAsLargeInt(ClientLoc);
    t->FieldByName("CodFiscal")->SetAsLargeInt(ClientFisc);
    auto fc = std::make_unique<TFrmComenzi>(nullptr);
    fc->Show();
    h.ProcessMessages();
    // numbered from its book
    t->FieldByName("DinCarnet")->SetAsInteger(1);
    EXPECT_EQ(t->FieldByName("NrDoc")->AsString(), "1");
    // 5 of milk at 4.5, accepted whole and closed by invoicing
    TDataSet *l = m->Comand1;
    l->Append();
    l->FieldByName("CodObiect")->SetAsLargeInt(2);
    // in the article's main unit, as the article's pick fills it
    l->FieldByName("UmSec")->SetAsLargeInt(UMPrincipala(2));
    l->FieldByName("CantComandat")->SetAsFloat(5);
    l->FieldByName("CantAcceptat")->SetAsFloat(5);
    l->FieldByName("RestAcceptat")->SetAsFloat(5);
    l->FieldByName("PU")->SetAsFloat(4.5);
    l->FieldByName("ModInchidere")->SetAsInteger(0);
    l->Post();
    try
    {
        t->NetPost();
    }
    catch (const Exception &e)
    {
        ADD_FAILURE() << "the order's save stopped: " << e.Message().toStdString() << " -- " << Toate();
    }
    Comanda = t->NetState() == dsNetBrowse ? list.ViewRecordCode() : 0;
    EXPECT_TRUE(Afisate.empty()) << Toate();
    ASSERT_GT(Comanda, 0) << Toate();

    // the invoice generated from the order: its window opens over the header the order gives and first offers
    // the order's rests in its chooser, all taken as it proposes
    std::string alegere, fereastra, vazute;
    std::function<void(TCustomForm &)> factura = [&](TCustomForm &w)
        {
            fereastra = w.ClassName().toStdString();
            auto *fi = dynamic_cast<TFrmIesiri *>(&w);
            if (!fi || !IesiriDB)
            {
                w.SetModalResult(mrCancel);
                return;
            }
            Raspunsuri(IesiriDB);
            TQlvDBMasterTable *T = IesiriDB->IesTable;
            EXPECT_EQ(T->Fields(fIESIRI_Partener)->AsLargeInt(), Client);
            AlegeClient(fi);
            EXPECT_EQ(IesiriDB->Iesiri1->RecordCount(), 1) << Toate();
            if (IesiriDB->Iesiri1->RecordCount() == 1)
            {
                TFrmIesiri *vechi = fe.release();
                fe.reset(fi);
                LivrareLinie(2, 5, Pozitii[1]);
                fe.release();
                fe.reset(vechi);
                try
                {
                    T->NetPost();
                }
                catch (const Exception &e)
                {
                    ADD_FAILURE() << "the invoice's save stopped: " << e.Message().toStdString();
                }
            }
            w.SetModalResult(T->NetState() == dsNetBrowse ? mrOk : mrCancel);
        };
    auto oricare = [&](TCustomForm &w)
    {
        vazute += w.ClassName().toStdString() + " ";
        if (dynamic_cast<TESelAvizCmd *>(&w))
        {
            alegere = w.ClassName().toStdString();
            h.Click(h.Find<TButton>(&w, "BClose"));
        }
        else if (dynamic_cast<TFrmIesiri *>(&w))
            factura(w);
        else if (auto *d = dynamic_cast<TMessageForm *>(&w))
        {
            Afisate.push_back(doctests::Shown(d->MsgLAbel->Caption()).toStdString());
            h.Click(d->BtnDa && d->BtnDa->Visible() ? d->BtnDa : d->BtnOk);
        }
        else
        {
            Afisate.push_back(w.ClassName().toStdString() + " " + w.Caption().toStdString());
            w.SetModalResult(mrOk);
        }
    };
    for (int i = 0; i < 2; ++i)
        h.ExpectModal(oricare);
    fc->DoGenereazaFactura(19);
    EXPECT_EQ(h.PendingExpectations(), 0) << vazute << Toate();
    EXPECT_EQ(alegere, "TESelAvizCmd");
    EXPECT_EQ(fereastra, "TFrmIesiri");
    Factura2 = m->CodIesGen;
    std::string mesaje;
    for (const String &x : Mesaje)
        mesaje += x.toStdString() + " | ";
    EXPECT_TRUE(Mesaje.empty()) << mesaje;
    fc.reset();
    if (t->Active())
        t->Close();
    t->SetCurrentView(nullptr);
    while (ComandDB)
        TQlvDBModule::ReleaseModule(ComandDB);
    ASSERT_GT(Factura2, 0) << mesaje << Toate();

    const String f2 = IntToStr(Factura2);
    EXPECT_EQ(V("SELECT count(*) FROM iesiri"), std::to_string(std::stoi(facturiInainte) + 1));
    EXPECT_EQ(V("SELECT valdoc::float8 || ' ' || tvadoc::float8 || ' ' || operat || ' ' || partener FROM iesiri WHERE "
                "codies = " + f2),
              "24.53 2.03 1 " + std::to_string(Client))
        << "the order's line at the article's own VAT rate of 9%";
    // the second invoice's number is the next of its book: no gap, no repeat
    EXPECT_EQ(V("SELECT nrdoc FROM iesiri WHERE codies = " + f2), "2");
    NumereFaraGoluri("iesiri", "carnetdoc", "nrdoc", 7019);
    // the stock, the client's obligation, the journal
    EXPECT_EQ(Stoc(2), "1:7");
    // the first invoice was collected in step 5: the client owes the second one
    EXPECT_EQ(SoldPartener(Client, 200), "24.53/24.53");
    EXPECT_EQ(Jurnal(19, Factura2), "4111/4427=2.03 4111/707=22.5 607/371=15");
    JurnalEchilibrat(19, Factura2);
    // the order's line invoiced: linked to the invoice's line, nothing left to invoice
    EXPECT_EQ(V("SELECT COALESCE(sum(k.cant), 0)::float8::text FROM ieslink k JOIN iesiri1 i ON i.codies1 = "
                "k.codies1 WHERE i.codies = " + f2),
              "5");
}

} // namespace flows
