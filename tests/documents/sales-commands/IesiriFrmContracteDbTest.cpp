// The sales window's offers and contracts over the sandbox: the offers' agent onto the header, a contract's
// billing terms ticked into the session's list, and the contract prices: one contract line per article priced by the parities of
// both units, a price of 0 keeping the line's price, the choice among several contract lines of an article, lines
// of other kinds untouched, and no valid contract reported. The valid contract lines are given as the contract
// chooser lists them (price per contract unit and that unit's parity).
#include "documents/outputs/IesiriFrm.h"

#include "tests/documents/outputs/IesiriFrmFixture.h"

#include "documents/outputs/IesiriCols.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMessage.h"
#include "sales/offers/SelArtOferta.h"
#include "sales/contracts/SelContrTermene.h"
#include "session/ConstGlobals.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Grids.h"

#include <memory>
#include <tuple>
#include <vector>

namespace
{
using doctests::Shown;

class IesiriContracteDb : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriContracteDb() : IesiriFrmDbBase(94870) {}
    static int64_t Linie(const char *Tip, int64_t Obiect, double PU)
    {
        TDataSet *l = IesiriDB->Iesiri1;
        l->Append();
        l->Fields(fIESIRI1_Indexlocal)->SetAsInteger(l->RecordCount() + 1);
        l->Fields(fIESIRI1_Tiplinie)->SetAsString(Tip);
        l->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(Obiect);
        l->Fields(fIESIRI1_Denobiect)->SetAsString("Articol " + IntToStr(Obiect));
        l->Fields(fIESIRI1_Cant)->SetAsFloat(1);
        l->Fields(fIESIRI1_Pu)->SetAsFloat(PU);
        l->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
        l->Fields(fIESIRI1_Procdisc)->SetAsFloat(0);
        l->Post();
        return l->Fields(fIESIRI1_Codies1)->AsLargeInt();
    }
    // The valid contract lines: article, price per contract unit, its parity, mark-up, discount, days.
    static std::unique_ptr<TMemTable> Contracte(std::initializer_list<std::tuple<int, double, double, double, double, int>> Linii)
    {
        auto t = std::make_unique<TMemTable>(nullptr);
        t->FieldDefs().Add("CodObiect", ftFloat, 0);
        t->FieldDefs().Add("Pret", ftFloat, 0);
        t->FieldDefs().Add("Paritate", ftFloat, 0);
        t->FieldDefs().Add("AdDim", ftFloat, 0);
        t->FieldDefs().Add("ProcDisc", ftFloat, 0);
        t->FieldDefs().Add("ZileC", ftFloat, 0);
        t->FieldDefs().Add("NrDoc", ftString, 20);
        t->FieldDefs().Add("DataStart", ftString, 20);
        t->FieldDefs().Add("DataStop", ftString, 20);
        t->FieldDefs().Add("Obs", ftString, 50);
        t->CreateDataSet();
        t->Open();
        for (const auto &[obiect, pret, par, addim, disc, zile] : Linii)
        {
            t->Append();
            t->FieldByName("CodObiect")->SetAsFloat(obiect);
            t->FieldByName("Pret")->SetAsFloat(pret);
            t->FieldByName("Paritate")->SetAsFloat(par);
            t->FieldByName("AdDim")->SetAsFloat(addim);
            t->FieldByName("ProcDisc")->SetAsFloat(disc);
            t->FieldByName("ZileC")->SetAsFloat(zile);
            t->FieldByName("NrDoc")->SetAsString("9487");
            t->FieldByName("DataStart")->SetAsString("01.01.2024");
            t->FieldByName("DataStop")->SetAsString("31.12.2024");
            t->FieldByName("Obs")->SetAsString(par == 10 ? "cutie" : "");
            t->Post();
        }
        return t;
    }
    // price, mark-up, discount, days of a line
    static std::tuple<double, double, double, double> Valori(int64_t CodIes1)
    {
        TDataSet *l = IesiriDB->Iesiri1;
        EXPECT_TRUE(l->Locate("CodIes1", Variant(static_cast<long long>(CodIes1)), {}));
        return {l->Fields(fIESIRI1_Pu)->AsFloat(), l->Fields(fIESIRI1_Addim)->AsFloat(),
                l->Fields(fIESIRI1_Procdisc)->AsFloat(), l->FieldByName("ZileCmd")->AsFloat()};
    }
};

TEST_F(IesiriContracteDb, LinesTakeTheirContractPricesByBothParities)
{
    Fereastra(19);
    const int64_t paine = Linie("=", 1, 99), cafea = Linie("=", 4, 12), lapte = Linie("S", 2, 99),
                  ambalaj = Linie("T", 1, 77), fara = Linie("=", 5, 8);
    // bread by the box of 10 at 50; coffee without a price; milk by the litre at 4 and by the box at 30; a box
    // without parity for the water gives nothing
    auto k = Contracte({{1, 50, 10, 3, 2, 30},
                        {4, 0, 1, 7, 6, 45},
                        {2, 4, 1, 1, 1, 10},
                        {2, 30, 10, 2, 9, 20},
                        {5, 20, 0, 4, 4, 4}});
    std::vector<String> oferite;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto *d = dynamic_cast<TQlvListDialogFrm *>(&form);
            ASSERT_NE(d, nullptr);
            h.ProcessMessages();
            int cutie = -1;
            for (int i = 0; i < d->Grid->RowCount(); ++i)
            {
                oferite.push_back(d->Grid->Cells(1, i));
                if (Pos("/cutie", d->Grid->Cells(1, i)) > 0)
                    cutie = i;
            }
            ASSERT_GE(cutie, 0);
            d->Selection = cutie;
            d->SetModalResult(mrOk);
        });
    f->AplicaPreturiContract(k.get());
    EXPECT_EQ(h.PendingExpectations(), 0);
    using T4 = std::tuple<double, double, double, double>;
    // 5 a piece, written per piece whatever the contract's unit (the line engine then puts the mark-up on it)
    EXPECT_EQ(Valori(paine), T4(5 * 1.03, 3, 2, 30));
    // no contract price: the line's own price stays, the rest is written
    EXPECT_EQ(Valori(cafea), T4(12 * 1.07, 7, 6, 45));
    // the box's 30 is 3 a litre; the discount is never taken from the list
    EXPECT_EQ(Valori(lapte), T4(3 * 1.02, 2, 0, 20));
    EXPECT_EQ(Valori(ambalaj), T4(77, 0, 0, 0));
    EXPECT_EQ(Valori(fara), T4(8, 0, 0, 0));
    ASSERT_EQ(oferite.size(), 2u);
    for (const String &o : oferite)
        EXPECT_GT(Pos("  Contr.9487/(01.01.2024 - 31.12.2024)", o), 0) << o.toStdString();
    // the list is left unfiltered
    EXPECT_FALSE(k->Filtered());
}

TEST_F(IesiriContracteDb, NoValidContractIsReported)
{
    Fereastra(19);
    const int64_t paine = Linie("=", 1, 99);
    auto k = Contracte({});
    Mesaj m;
    ExpectMessage(m);
    f->AplicaPreturiContract(k.get());
    EXPECT_EQ(Shown(m.text), Shown("Nu gasesc contracte valabile pentru clientul curent"));
    EXPECT_DOUBLE_EQ(std::get<0>(Valori(paine)), 99);
}
} // namespace

namespace
{
// The offer chooser and the contract lookup of the sales window: the offers' agent onto the header, the flags and
// VAT percent the chooser sees, and the contract's billing terms the invoice covers.
class IesiriOferteDb : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriOferteDb() : IesiriFrmDbBase(94880) {}
    void TearDown() override
    {
        TESelArtOferta::DupaSelectie() = nullptr;
        IesiriFrmDbBase::TearDown();
    }
    TFrmIesiri *Factura(int64_t Agent)
    {
        return Fereastra(19,
                         [Agent](TIesiriDB *m)
                         {
                             m->IesTable->Fields(fIESIRI_Partener)->SetAsInteger(7001);
                             m->IesTable->Fields(fIESIRI_Agent)->SetAsLargeInt(Agent);
                             m->IesTable->FieldByName("ProcTVADoc")->SetAsFloat(9);
                         });
    }
    int64_t Agent() const { return IesiriDB->IesTable->Fields(fIESIRI_Agent)->AsLargeInt(); }
    String Termene()
    {
        return Val("SELECT coalesce(string_agg(codcontract2::text, ',' ORDER BY codcontract2), '') FROM "
                   "tmp_ies_contr2");
    }
};

TEST_F(IesiriOferteDb, OfferAgentTakenSilentlyOrAskedOnce)
{
    struct Caz
    {
        const char *nume;
        int64_t agent;
        std::vector<const char *> agenti;
        int raspuns; // 0: no question expected
        int64_t asteptat;
    };
    const std::vector<Caz> cazuri = {
        {"header without agent", 0, {"7", "9"}, 0, 7},
        {"another agent, taken", 5, {"7", "9"}, mrYes, 7},
        {"another agent, kept", 5, {"7"}, mrNo, 5},
        {"same agent", 7, {"7"}, 0, 7},
        {"offers without agent", 5, {}, 0, 5},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Factura(c.agent);
        double tvaVazut = 0;
        bool importVazut = false, ofertaVazuta = false;
        TESelArtOferta::DupaSelectie() = [&](TESelArtOferta &s)
        {
            tvaVazut = g_ProcTVADoc;
            importVazut = f->flgFromImport;
            ofertaVazuta = f->PrelDinOferta;
            EXPECT_EQ(s.FPart, 7001);
            for (const char *a : c.agenti)
                s.ListaAgenti->Add(a);
        };
        String intrebare;
        if (c.raspuns != 0)
            h.ExpectModal(
                [&](TCustomForm &form)
                {
                    auto &m = dynamic_cast<TMessageForm &>(form);
                    intrebare = m.MsgLAbel->Caption();
                    h.Click(c.raspuns == mrYes ? m.BtnDa : m.BtnNu);
                });
        f->ImportOferteClick(nullptr);
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_EQ(Agent(), c.asteptat);
        if (c.raspuns != 0)
        {
            EXPECT_GT(Pos("Agentul de pe oferta difera de agentul deja introdus", Shown(intrebare)), 0)
                << Shown(intrebare).toStdString();
        }
        EXPECT_DOUBLE_EQ(tvaVazut, 9);
        EXPECT_TRUE(importVazut);
        EXPECT_TRUE(ofertaVazuta);
        EXPECT_DOUBLE_EQ(g_ProcTVADoc, -1);
        EXPECT_FALSE(f->flgFromImport);
        EXPECT_FALSE(f->PrelDinOferta);
    }
}

// Lines of two client offers, one in euro, taken into a lei invoice through the chooser's dialog, the invoice saved
// and read back in another session: each line names its offer line, at the offer's price (the euro one at the
// dialog's rate), with its quantity and the rate; the invoice's value is the server's sum of its lines.
TEST_F(IesiriOferteDb, AnInvoiceFromOffersIsSavedWithItsOfferLinesAndPrices)
{
    ContabilitateFactura();
    // the stock information follows no retail workstation here
    Exec("DELETE FROM constval WHERE codconstluna IN (SELECT l.codconstluna FROM constluna l JOIN const1 c ON "
         "c.codconst1 = l.codconst1 WHERE upper(c.simbol) IN ('POSTRETINFOSOC', 'POSTRETINFOSOCUSR'))");
    Exec("INSERT INTO nart (codarticol, den_articol, tiparticol, contserviciu, codtva) SELECT 94871, 'Montaj', "
         "tiparticol, contserviciu, codtva FROM nart WHERE codarticol = (SELECT codarticol FROM nartobj WHERE "
         "codobiect = 3)");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (94871, 94871, 'Montaj')");
    // services: the lines deliver nothing from stock
    Exec("UPDATE nart SET tiparticol = '1', contserviciu = (SELECT min(codcont) FROM ncont) WHERE codarticol IN "
         "(SELECT codarticol FROM nartobj WHERE codobiect IN (3, 94871))");
    Seteaza("BancaCursPUV", "3");
    Exec("INSERT INTO nmonede (codmoneda, simbol, den_moneda) VALUES (2, 'EUR', 'Euro') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES "
         "(2, 3, DATE '2024-01-15' - DATE '1899-12-30', 4.9)");
    Exec("INSERT INTO oferta (codoferta, tipdoc, operat, anulat, partener, datastart, dataend, moneda, nrdoc, "
         "toatesubunit) VALUES (94871, 50, 1, 0, 7001, '2024-01-01', '2024-12-31', 0, '1', 1), "
         "(94872, 50, 1, 0, 7001, '2024-01-01', '2024-12-31', 2, '2', 1)");
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, procdiscount, procadaos, cantmin) VALUES "
         "(948711, 94871, 3, 40, 0, 0, 0), (948721, 94872, 94871, 2.5, 0, 0, 0)");
    Fereastra(19,
              [](TIesiriDB *m)
              {
                  TDataSet *h = m->IesTable;
                  h->Fields(fIESIRI_Partener)->SetAsInteger(7001);
                  h->Fields(fIESIRI_Codlocatie)->SetAsInteger(7002);
                  h->Fields(fIESIRI_Codfiscal)->SetAsInteger(7005);
                  h->Fields(fIESIRI_Datadoc)->SetAsDateTime(EncodeDate(2024, 1, 15));
              });
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto *g = h.Find<TQlvDBGrid>(&form, "gOferte");
            ASSERT_TRUE(g && g->DataSource() && g->DataSource()->DataSet());
            TDataSet *v = g->DataSource()->DataSet();
            for (v->First(); !v->Eof(); v->Next())
            {
                v->Edit();
                v->FieldByName("CANT")->SetAsFloat(v->FieldByName("CodSursa")->AsLargeInt() == 948711 ? 2 : 3);
                v->Post();
            }
            h.Click(h.Find<TControl>(&form, "BClose"));
        });
    f->ImportOferteClick(nullptr);
    EXPECT_EQ(h.PendingExpectations(), 0);
    TDataSet *l = IesiriDB->Iesiri1;
    ASSERT_EQ(l->RecordCount(), 2);
    ContPartenerDocument(IesiriDB->IoPartDoc, 7001);
    T()->Fields(fIESIRI_Operat)->SetAsInteger(1);
    T()->NetPost();
    const int64_t cod = T()->Fields(fIESIRI_Codies)->AsLargeInt();
    ASSERT_GT(cod, 0);
    TQlvSQLConnection *b = Sesiune();
    // 2.5 x 4.9 = 12.25
    EXPECT_EQ(Scalar(b, "SELECT string_agg(concat_ws(':', codoferta1, codobiect, cant::float8, pu::float8), ',' "
                        "ORDER BY codoferta1) FROM iesiri1 WHERE codies = " +
                            IntToStr(cod))
                  .toStdString(),
              "948711:3:2:40,948721:94871:3:12.25");
    const String centi =
        Scalar(b, "SELECT (round(sum(cant * pu), 2) * 100)::bigint FROM iesiri1 WHERE codies = " + IntToStr(cod));
    EXPECT_EQ(Scalar(b, "SELECT (round(valdoc - tvadoc, 2) * 100)::bigint FROM iesiri WHERE codies = " + IntToStr(cod)),
              centi);
    EXPECT_EQ(centi, "11675") << "2 x 40 + 3 x 12.25";
    b->Close();
}

TEST_F(IesiriOferteDb, OffersNeedAPartner)
{
    Fereastra(19);
    bool rulat = false;
    TESelArtOferta::DupaSelectie() = [&](TESelArtOferta &) { rulat = true; };
    Mesaj m;
    ExpectMessage(m);
    f->ImportOferteClick(nullptr);
    EXPECT_EQ(Shown(m.text), Shown("Nu ai selectat partenerul ..."));
    EXPECT_FALSE(rulat);
}

TEST_F(IesiriOferteDb, ContractBillingTermsTickedIntoTheSessionList)
{
    // contract 94881: two open terms of the site, one billed, one suspended, one of another site
    Exec("DELETE FROM contract2 WHERE codcontract IN (94881, 94882)");
    Exec("INSERT INTO contract2 (codcontract2, codcontract, data, suma, sediulivrare, coddoc, tipdoc, nrdoc, suspendat) "
         "VALUES (948811, 94881, '2024-01-31', 100, 7002, 0, 0, 0, 0), (948812, 94881, '2024-02-29', 200, 7002, 0, 0, "
         "0, 0), (948813, 94881, '2024-03-31', 300, 7002, 55, 19, 0, 0), (948814, 94881, '2024-04-30', 400, 7002, 0, "
         "0, 0, 1), (948815, 94881, '2024-05-31', 500, 7003, 0, 0, 0, 0), (948821, 94882, '2024-01-31', 10, 7002, 0, "
         "0, 7, 0)");
    Exec("DELETE FROM tmp_ies_contr2");
    Exec("INSERT INTO tmp_ies_contr2 (codcontract2) VALUES (1)");
    Fereastra(19,
              [](TIesiriDB *m)
              {
                  m->IesTable->Fields(fIESIRI_Partener)->SetAsInteger(7001);
                  m->IesTable->Fields(fIESIRI_Codlocatie)->SetAsInteger(7002);
              });
    TDataSet *a = IesiriDB->IesTable;
    auto alege = [&](int64_t Contract, TModalResult Raspuns, std::vector<String> *Oferite)
    {
        a->Fields(fIESIRI_Codcontract)->SetAsLargeInt(Contract);
        if (Oferite)
            h.ExpectModal(
                [&, Oferite, Raspuns](TCustomForm &form)
                {
                    auto *p = dynamic_cast<TSelContrTermeneFrm *>(&form);
                    ASSERT_NE(p, nullptr);
                    EXPECT_EQ(Shown(p->Caption()), Shown("Facturare multipla"));
                    for (p->dsContrTerm->First(); !p->dsContrTerm->Eof(); p->dsContrTerm->Next())
                    {
                        Oferite->push_back(p->dsContrTerm->FieldByName("Suma")->AsString());
                        if (p->dsContrTerm->FieldByName("Suma")->AsString() == "200")
                        {
                            p->dsContrTerm->Edit();
                            p->dsContrTerm->FieldByName("Sel")->SetAsBoolean(true);
                            p->dsContrTerm->Post();
                        }
                    }
                    p->SetModalResult(Raspuns);
                });
        f->BContractComeback(nullptr);
        EXPECT_EQ(h.PendingExpectations(), 0);
    };
    // every term billed: no picker, the list kept
    alege(94882, mrOk, nullptr);
    EXPECT_EQ(Termene(), "1");
    // cancelled: the list kept
    std::vector<String> oferite;
    alege(94881, mrCancel, &oferite);
    EXPECT_EQ(oferite, (std::vector<String>{"100", "200"}));
    EXPECT_EQ(Termene(), "1");
    oferite.clear();
    alege(94881, mrOk, &oferite);
    EXPECT_EQ(Termene(), "948812");
}
} // namespace

namespace
{
TEST_F(IesiriOferteDb, DiscountLinesOfInvoicesCarryAnAssociatedArticle)
{
    Seteaza("ArtDiscPrimCant", "97011");
    Seteaza("ArtAsocDinNom", "0");
    auto linie = [](const char *Tip, int64_t Obiect)
    {
        TDataSet *l = IesiriDB->Iesiri1;
        l->Append();
        l->Fields(fIESIRI1_Indexlocal)->SetAsInteger(l->RecordCount() + 1);
        l->Fields(fIESIRI1_Tiplinie)->SetAsString(Tip);
        l->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(Obiect);
        l->FieldByName("CodObiectOrig")->SetAsLargeInt(5);
        l->FieldByName("DenObiectOrig")->SetAsString("vechi");
        l->Post();
    };
    struct Caz
    {
        const char *nume;
        int32_t tip;
        const char *linie;
        int64_t obiect;
        bool importNC, asteptat;
    };
    for (const Caz &c : std::vector<Caz>{{"discount line of an invoice", 19, "S", 97011, false, true},
                                         {"delivery note", 20, "S", 97011, false, false},
                                         {"stock line", 19, "=", 97011, false, false},
                                         {"other article", 19, "S", 97012, false, false},
                                         {"taken from a credit note", 19, "S", 97011, true, false}})
    {
        SCOPED_TRACE(c.nume);
        Fereastra(c.tip, [](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Partener)->SetAsInteger(7001); });
        linie(c.linie, c.obiect);
        f->ImportNC = c.importNC;
        EXPECT_EQ(f->DiscountContract(), c.asteptat);
    }
    // the partner has no valid contract: the automatic callers and, without "ArtAsocDinNom", the edit button
    // clear the association without asking
    for (const bool manual : {false, true})
    {
        SCOPED_TRACE(manual ? "edit button" : "automatic");
        Fereastra(19, [](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Partener)->SetAsInteger(7001); });
        linie("S", 97011);
        f->SolveDiscountContract(nullptr, manual);
        TDataSet *l = IesiriDB->Iesiri1;
        EXPECT_EQ(l->FieldByName("CodObiectOrig")->AsLargeInt(), 0);
        EXPECT_EQ(l->FieldByName("DenObiectOrig")->AsString(), "");
    }
}
} // namespace
