// The transfer window's line lookups and cell commands over the sandbox, through the headless driver: an analysis
// node giving its cost centre, an internal order of the ordering unit, the note's own number books, the serial
// numbers behind a delivery line, a receipt line's supplier (a unit or a partner), series handed over by
// weighings and the auto-completed receipt price.
#include "documents/transfers/TransferFrm.h"

#include "tests/documents/transfers/TransferFrmFixture.h"
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"

#include "documents/transfers/NTransfDB.h"
#include "documents/transfers/NTransfDBTools.h"
#include "documents/transfers/TransferFrmTools.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/grids/QlvDBSearchGrids.h"
#include "framework/grids/QlvSearchForm.h"
#include "nomenclatures/NAnalizaDB.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>

#include <memory>
#include <string>

FORMS_TEST_ENVIRONMENT;

namespace
{
using transfdb::I;
using transfdb::S;
using transfertests::TransferFrmDb;

class TransferLookupsTr155 : public TransferFrmDb
{
protected:
    // The search that opens next: moved to the row of Cheie = Cod (Cod <= 0: left where it opened), its current
    // key kept (0 when none), then chosen with Enter or cancelled.
    void Alege(TQlvDBDataConnection *dc, const char *Cheie, int64_t Cod, bool Ok, int64_t *Curent = nullptr)
    {
        h.ExpectModal(
            [this, dc, Cheie, Cod, Ok, Curent](TCustomForm &m)
            {
                auto *sf = dynamic_cast<TQlvSForm *>(&m);
                ASSERT_NE(sf, nullptr) << m.ClassName().toStdString();
                h.ProcessMessages();
                TDataSet *v = sf->Grid->GetTable();
                ASSERT_NE(v, nullptr);
                if (Cod > 0 && !v->Locate(Cheie, Variant(static_cast<long long>(Cod)), {}))
                    dc->Props()->SetToPos(QChar(13), Cod);
                if (Curent)
                    *Curent = v->Active() && !v->IsEmpty() ? v->FieldByName(Cheie)->AsLargeInt() : 0;
                if (Ok)
                    h.Key(sf->Grid, VK_RETURN);
                if (sf->ModalResult() == mrNone)
                    sf->SetModalResult(mrCancel);
            });
    }
    int Coloana(TQlvDBGrid *g, const char *Camp)
    {
        for (int i = 0; i < g->Columns()->Count(); ++i)
            if (g->Columns()->Items(i)->FieldName().compare(Camp, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
};

// A node of type 87 chosen in the lines' "Nod analiza" gives the line its associated cost centre; another node
// leaves the centre alone. Only node 0 and the nodes of the note's analysis are offered.
TEST_F(TransferLookupsTr155, AnAnalysisNodeOfKind87GivesTheLineItsCostCentre)
{
    QlvSearchFormsInstall();
    Exec("INSERT INTO analiza (codanaliza, den_analiza, inactiv) VALUES (0, 'Nedefinit', 0), (15571, 'Centre', 0), "
         "(15572, 'Altele', 0) ON CONFLICT DO NOTHING");
    Exec("INSERT INTO analizanod (codanalizanod, codanaliza, nodparinte, simbolnod, dennod, tip, codasociat, "
         "indexlocal) VALUES (0, 0, 0, '', 'Nedefinit', 0, 0, 0), (155701, 15571, 0, 'C.1', 'Atelier', 87, 8861, 1), "
         "(155702, 15571, 0, 'C.2', 'Birou', 0, 8862, 2), (155703, 15572, 0, 'A.1', 'Strain', 87, 8863, 1) "
         "ON CONFLICT DO NOTHING");
    Fereastra(12);
    T()->Fields(fTRANSF_CodAnaliza)->SetAsLargeInt(15571);
    ASSERT_EQ(EXPERT_CodAnaliza, 15571);
    Linie(1, 1);
    TDataSet *l = TransfDB->Transf1;
    const int col = Coloana(f->LArtDoc, "CodAnalizaNod");
    ASSERT_GE(col, 0);
    struct Caz
    {
        int64_t nod, centru;
    } const cazuri[] = {{155702, 0}, {155701, 8861}};
    for (const Caz &c : cazuri)
    {
        // the search opens on the line's node
        l->Edit();
        l->Fields(fTRANSF1_CodCentru)->SetAsLargeInt(0);
        l->Fields(fTRANSF1_CodAnalizaNod)->SetAsLargeInt(c.nod);
        l->Post();
        int64_t curent = 0;
        Alege(f->DCAnalizaNod, "CODANALIZANOD", c.nod, true, &curent);
        f->LArtDoc->EditButtonClick(col, f->LArtDoc);
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_EQ(curent, c.nod);
        EXPECT_EQ(I(l, fTRANSF1_CodAnalizaNod), c.nod);
        EXPECT_EQ(I(l, fTRANSF1_CodCentru), c.centru) << c.nod;
    }
    // the nodes offered: node 0 and those of the note's analysis
    const String sql = UpperCase(f->DCAnalizaNod->Props()->Info()->SQL()->Text());
    EXPECT_TRUE(sql.contains("CODANALIZANOD = 0 OR CODANALIZA = 15571")) << sql.toStdString();
}

// "Nr.cmd.int" offers the open internal orders of the ordering unit, of any article; a cancelled search leaves
// the line as it was, a chosen order line gives the line its id and number.
TEST_F(TransferLookupsTr155, TheInternalOrdersOfferedAreThoseOfTheOrderingUnit)
{
    QlvSearchFormsInstall();
    auto comanda = [this](int cod, int gest)
    {
        Exec("INSERT INTO comanda (codcomanda, tipdoc, an, luna, subunitatea, userid, codgest, nrdoc, operat, anulat, "
             "inchisa, datadoc) VALUES (" +
             IntToStr(cod) + ", 53, 2024, 1, 2, 1, " + IntToStr(gest) + ", " + IntToStr(cod) +
             ", 1, 0, 0, DATE '2024-01-05') ON CONFLICT DO NOTHING");
        Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, consum) VALUES (" + IntToStr(cod * 10 + 1) +
             ", " + IntToStr(cod) + ", 1, 1) ON CONFLICT DO NOTHING");
        Exec("INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, codobiect, tip, cant, rest) VALUES (" +
             IntToStr(cod * 10 + 1) + ", " + IntToStr(cod * 10 + 1) + ", 1, 0, 5, 5) ON CONFLICT DO NOTHING");
    };
    comanda(15581, 1);
    comanda(15582, 2);
    Fereastra(12);
    T()->Fields(fTRANSF_CodGestCmd)->SetAsLargeInt(1);
    Linie(1, 1);
    TDataSet *l = TransfDB->Transf1;
    l->Edit();
    l->Fields(fTRANSF1_CodComanda1)->SetAsLargeInt(7);
    l->Fields(fTRANSF1_NrCmdInt)->SetAsString("7");
    l->Post();
    String sql;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            sql = f->DCCmdInt1->Props()->Info()->SQL()->Text();
            m.SetModalResult(mrCancel);
        });
    f->LArtDocEditButtonClick(fTRANSF1_NrCmdInt);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(I(l, fTRANSF1_CodComanda1), 7) << "a cancel";
    EXPECT_EQ(S(l, fTRANSF1_NrCmdInt).toStdString(), "7");
    EXPECT_TRUE(sql.contains("C.CODGEST = 1")) << sql.toStdString();
    EXPECT_FALSE(sql.contains("C1.CodObiect =")) << "any article";
    // the rows the search offers
    sql.replace("<where_filter>", String()).replace("<OWNER>.", String());
    EXPECT_EQ(Val("SELECT string_agg(codcomanda1::text, ',' ORDER BY codcomanda1) FROM (" + sql +
                  ") x WHERE codcomanda1 IN (0, 155811, 155821)")
                  .toStdString(),
              "0,155811");
    // a chosen order line: its id and number on the line
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            auto *sf = dynamic_cast<TQlvSForm *>(&m);
            ASSERT_NE(sf, nullptr);
            f->DCCmdInt1->Props()->SetSQLFilterText("CODCOMANDA1=155811");
            h.ProcessMessages();
            TDataSet *v = sf->Grid->GetTable();
            ASSERT_TRUE(v->Locate("CODCOMANDA1", Variant(155811LL), {}));
            h.Key(sf->Grid, VK_RETURN);
            if (sf->ModalResult() == mrNone)
                sf->SetModalResult(mrCancel);
        });
    f->LArtDocEditButtonClick(fTRANSF1_NrCmdInt);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(I(l, fTRANSF1_CodComanda1), 155811);
    EXPECT_EQ(S(l, fTRANSF1_NrCmdInt).toStdString(), "15581");
}

// The header's "Carnet document" lists the books of the note's own kind.
TEST_F(TransferLookupsTr155, TheDocumentBookLookupListsTheBooksOfTheNotesKind)
{
    Fereastra(12);
    ASSERT_EQ(f->LkCarnet->LookupSource(), f->DCCarnetDoc);
    ASSERT_TRUE(f->DCCarnetDoc->EnsureConnected());
    TDataSet *v = f->DCCarnetDoc->DataSet();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->Locate("CODCARNET", Variant(7712LL), {}));
    EXPECT_FALSE(v->Locate("CODCARNET", Variant(7713LL), {})) << "the price-change notes' book";
}

// The delivery grid's "Nr" shows the serial numbers its line delivered; a line without series shows nothing.
TEST_F(TransferLookupsTr155, TheDeliveryLinesNumberShowsItsSerialNumbers)
{
    Exec("INSERT INTO nserii (codserie, serie) VALUES (155901, 'SR-A'), (155902, 'SR-B') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO nirser (codnirser, codnirstoc, codserie) VALUES (155901, 1, 155901), (155902, 1, 155902) "
         "ON CONFLICT DO NOTHING");
    Fereastra(12);
    Linie(2, 1);
    TDataSet *livr = TransfDB->Livr, *t = TransfDB->LivrTot, *l1 = TransfDB->Livr1;
    livr->Append();
    livr->Fields(fLIVR_DataLivr)->SetAsDateTime(EncodeDate(2024, 1, 12));
    livr->Post();
    t->Append();
    t->Fields(fLIVRTOT_CodLivr)->SetValue(livr->Fields(fLIVR_CodLivr)->Value());
    t->Fields(fLIVRTOT_CodIesInt1)->SetValue(TransfDB->Transf1->Fields(fTRANSF1_CodTransf1)->Value());
    t->Fields(fLIVRTOT_CodObiect)->SetAsInteger(1);
    t->Fields(fLIVRTOT_Paritate)->SetAsFloat(1);
    t->Fields(fLIVRTOT_Cant)->SetAsFloat(2);
    t->Fields(fLIVRTOT_DenUM)->SetAsString("buc");
    t->Post();
    const int col = Coloana(f->LLivrTot, "AutoNumbering");
    ASSERT_GE(col, 0);
    f->LLivrTot->EditButtonClick(col, f->LLivrTot);
    EXPECT_EQ(h.PendingExpectations(), 0) << "no series, no dialog";
    for (int64_t serie : {155901, 155902})
    {
        l1->Append();
        l1->FieldByName("CodLivr")->SetValue(livr->Fields(fLIVR_CodLivr)->Value());
        l1->FieldByName("CodLivrTot")->SetValue(t->Fields(fLIVRTOT_CodLivrTot)->Value());
        l1->FieldByName("CodNirSer")->SetAsLargeInt(serie);
        l1->FieldByName("Cant")->SetAsFloat(1);
        l1->Post();
    }
    String primul;
    int numar = 0;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            auto &d = dynamic_cast<TQlvListDialogFrm &>(m);
            numar = d.Dlg->Count();
            primul = d.Dlg->GetItem(0)->Display;
            h.Key(d.Grid, VK_ESCAPE);
        });
    f->LLivrTot->EditButtonClick(col, f->LLivrTot);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(numar, 2);
    EXPECT_EQ(primul.toStdString(), "SR-A ... 1 buc");
}

// A receipt line's supplier: a unit for supplier kind 7, a partner otherwise; the chosen name goes with it and a
// cancelled search changes nothing.
TEST_F(TransferLookupsTr155, AReceiptLinesSupplierIsAUnitForKindSevenElseAPartner)
{
    QlvSearchFormsInstall();
    Exec("INSERT INTO ngest (codgest, den_gest, simbol) VALUES (15561, 'Productie Nord', 'PN') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO npart (codpart, den_part) VALUES (15562, 'Furnizor Est SRL') ON CONFLICT DO NOTHING");
    Fereastra(12);
    Linie(1, 1);
    Receptie(1);
    LinieReceptie(1, Variant());
    TDataSet *n = TransfDB->NirStoc;
    struct Caz
    {
        int tip;
        bool alege;
        int camp, alt;
        int64_t cod;
        const char *den;
    } const cazuri[] = {{7, false, fNIRSTOC_CodGestProd, fNIRSTOC_Furn, 15561, ""},
                        {7, true, fNIRSTOC_CodGestProd, fNIRSTOC_Furn, 15561, "Productie Nord"},
                        {0, true, fNIRSTOC_Furn, fNIRSTOC_CodGestProd, 15562, "Furnizor Est SRL"}};
    for (const Caz &c : cazuri)
    {
        n->Edit();
        n->Fields(fNIRSTOC_TipDocAchiz)->SetAsInteger(c.tip);
        // the search opens on the line's current supplier
        n->Fields(c.camp)->SetAsLargeInt(c.cod);
        n->Fields(c.alt)->SetAsLargeInt(0);
        n->Fields(fNIRSTOC_DenFurn)->SetAsString(String());
        n->Post();
        int64_t curent = 0;
        Alege(c.tip == 7 ? f->DCGest : f->DCPart, c.tip == 7 ? "CODGEST" : "CODPART", c.cod, c.alege, &curent);
        f->LNirStocEditButtonClick(fNIRSTOC_DenFurn);
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_EQ(curent, c.cod) << c.tip;
        EXPECT_EQ(I(n, c.camp), c.cod) << c.tip << c.alege;
        EXPECT_EQ(I(n, c.alt), 0) << c.tip;
        EXPECT_EQ(S(n, fNIRSTOC_DenFurn).toStdString(), c.den) << c.tip << c.alege;
    }
}

// Series handed over by a weighing: a row only for a line kept by series, never for a serial-number line whose
// quantity is not 1; the series id when the series exists, -1 otherwise; the production date by "DataProd".
TEST_F(TransferLookupsTr155, ASeriesFromAWeighingGoesOnlyOnALineKeptBySeries)
{
    Exec("INSERT INTO nserii (codserie, serie) VALUES (155951, '2024032') ON CONFLICT DO NOTHING");
    Constanta(15595, "DataProd", "0");
    Fereastra(12);
    Linie(3, 1);
    Receptie(1);
    LinieReceptie(3, Variant());
    TDataSet *n = TransfDB->NirStoc, *s = TransfDB->NirSer;
    auto rand = std::make_unique<TMemTable>(nullptr);
    rand->FieldDefs().Add("CODSERIE", ftLargeint);
    rand->FieldDefs().Add("SERIE", ftString, 30);
    rand->CreateDataSet();
    struct Caz
    {
        int tip;
        double cant;
        int64_t serie;
        const char *dataProd;
        bool rand;
        int64_t id;
        const char *prod;
    } const cazuri[] = {
        {0, 1, 155951, "0", false, 0, ""},
        {1, 3, 155951, "0", false, 0, ""},
        {1, 1, 155951, "0", true, 155951, ""},
        {2, 3, 155951, "0", true, 155951, ""},
        {2, 3, 155999, "0", true, -1, ""},
        {2, 3, 155951, "3", true, 155951, "12.01.2024"},
        {2, 3, 155951, "1", true, 155951, "01.02.2024"},
    };
    for (const Caz &c : cazuri)
    {
        SetConstant(15595, "DataProd", c.dataProd);
        KConst->ResetOne("DataProd");
        s->SetFiltered(false);
        while (!s->IsEmpty())
        {
            s->First();
            s->Delete();
        }
        n->Edit();
        n->Fields(fNIRSTOC_TipSerie)->SetAsInteger(c.tip);
        n->Fields(fNIRSTOC_CantNir)->SetAsFloat(c.cant);
        n->Post();
        rand->EmptyDataSet();
        rand->Append();
        rand->Fields(0)->SetAsLargeInt(c.serie);
        rand->Fields(1)->SetAsString(c.serie == 155951 ? "2024032" : "X-9");
        rand->Post();
        f->ImportaSeriePeLot(rand.get());
        s->SetFiltered(false);
        ASSERT_EQ(s->RecordCount(), c.rand ? 1 : 0) << c.tip << " " << c.cant;
        if (!c.rand)
            continue;
        s->First();
        EXPECT_EQ(I(s, fNIRSER_CodNirStoc), I(n, fNIRSTOC_CodNirStoc));
        EXPECT_DOUBLE_EQ(s->Fields(fNIRSER_CantNir)->AsFloat(), c.cant);
        EXPECT_EQ(I(s, fNIRSER_CodSerie), c.id);
        EXPECT_EQ(S(s, fNIRSER_Serie).toStdString(), c.serie == 155951 ? "2024032" : "X-9");
        const String prod = s->Fields(fNIRSER_DataProd)->IsNull()
                                ? String()
                                : FormatDateTime("dd.mm.yyyy", s->Fields(fNIRSER_DataProd)->AsDateTime());
        EXPECT_EQ(prod.toStdString(), c.prod) << "DataProd " << c.dataProd;
    }
}

// "Autocompletare pret" switches the receipt price column's auto-completion, on a transfer note's reception tab.
TEST_F(TransferLookupsTr155, TheReceiptPriceAutoCompletesExactlyWhileTheBoxIsChecked)
{
    Fereastra(12);
    ASSERT_NE(f->AutocompletarePU, nullptr);
    auto *c = dynamic_cast<TQlvDBColumn *>(transfdb::Coloana(f->LNirStoc, "Pret"));
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->IsAutoComplete());
    for (const bool bifat : {true, false})
    {
        f->AutocompletarePU->SetChecked(bifat);
        EXPECT_EQ(c->IsAutoComplete(), bifat);
    }
}

} // namespace

namespace
{
// The marks the grids paint: a line's order over its article name, the series mark on "Nr" of a delivery line and
// of a receipt line kept by series, the composite mark with its text on a delivery line's name.
TEST_F(TransferLookupsTr155, TheGridsPaintTheOrderTheSeriesAndTheCompositeMarks)
{
    Fereastra(12);
    // the first page control a process makes draws its tabs otherwise than the later ones: the pictures are of a
    // second window
    f.reset();
    Arata();
    Linie(2, 1);
    TDataSet *l = TransfDB->Transf1;
    l->Edit();
    l->Fields(fTRANSF1_DenObiect)->SetAsString("Surub M8");
    l->Fields(fTRANSF1_InfoCmd)->SetAsString("CMD 12/05.01");
    l->Post();
    TDataSet *livr = TransfDB->Livr, *t = TransfDB->LivrTot;
    livr->Append();
    livr->Fields(fLIVR_DataLivr)->SetAsDateTime(EncodeDate(2024, 1, 12));
    livr->Post();
    t->Append();
    t->Fields(fLIVRTOT_CodLivr)->SetValue(livr->Fields(fLIVR_CodLivr)->Value());
    t->Fields(fLIVRTOT_CodIesInt1)->SetValue(l->Fields(fTRANSF1_CodTransf1)->Value());
    t->Fields(fLIVRTOT_CodObiect)->SetAsInteger(1);
    t->Fields(fLIVRTOT_Paritate)->SetAsFloat(1);
    t->Fields(fLIVRTOT_Cant)->SetAsFloat(2);
    t->Fields(fLIVRTOT_DenObiect)->SetAsString("Surub M8");
    t->Fields(fLIVRTOT_TipSerie)->SetAsInteger(1);
    t->Fields(fLIVRTOT_CodProdComp)->SetAsInteger(1);
    t->Fields(fLIVRTOT_NrDocLink)->SetAsString("Kit 3");
    t->Post();
    Receptie(1);
    LinieReceptie(2, Variant());
    TDataSet *n = TransfDB->NirStoc;
    n->Edit();
    n->Fields(fNIRSTOC_TipSerie)->SetAsInteger(2);
    n->Post();
    for (TQlvDBGrid *g : {f->LArtDoc, f->LLivrTot, f->LNirStoc})
        for (const char *c : {"AutoNumbering", "DenObiect"})
            if (TColumn *x = transfdb::Coloana(g, c))
                x->SetWidth(std::string(c) == "DenObiect" ? 200 : 40);
    // the grid gives its height factor to the rows shown when its columns are laid out, as on a scroll
    f->LLivrTot->SetRowHeights();
    h.ProcessMessages();
    for (const auto &[tab, poza] : {std::pair{f->tbDoc, "TransferMarcajeLinii.png"},
                                    {f->tbLivrare, "TransferMarcajeLivrare.png"},
                                    {f->tbReceptie, "TransferMarcajeReceptie.png"}})
    {
        f->PCTransf->SetActivePage(tab);
        h.ProcessMessages();
        String why;
        EXPECT_TRUE(h.MatchGolden(h.Grab(f.get()), String(TESTS_FIXTURES) + "/" + poza, &why)) << why.toStdString();
    }
}
} // namespace

namespace
{
// A line's vehicle ("Auto" of the lines) is saved with the note and read back equal in a new session.
class TransferAutoTr155 : public doctests::DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        SetMachete();
        // the note posts through the posting engine on the shared chart
        PlanConturi();
        Holder();
        oldSub = g_SubunitateDoc;
        g_SubunitateDoc = 2;
        a->VS.g_Subunitate = 2;
        Exec("SELECT pkg_globals_setsubunitate(2)");
        InstallQlvMultiLangDlgHooks();
        for (int m : {12, 40, 41})
        {
            const String c = IntToStr(15500 + m);
            Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
                 "VALUES (" +
                 c + ", 'V" + IntToStr(m) + "', 'Carnet " + IntToStr(m) + "', 'V" + IntToStr(m) +
                 "', 1, 900, 0, 2) ON CONFLICT DO NOTHING");
            Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (" + c + ", " + c + ", " +
                 IntToStr(m) + ") ON CONFLICT DO NOTHING");
            Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), " + c +
                 ", 1, 900)");
        }
        Exec("INSERT INTO nir (codnir, gest, datanir, operat, tipnir) VALUES (15531, 1, '2024-01-03', 1, 1)");
        Exec("INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, codioart, cantnir, cantitate, rest, pret) "
             "VALUES (15532, 15531, 1, 1, 1, 10, 10, 10, 12)");
    }
    void TearDown() override
    {
        Elibereaza();
        g_SubunitateDoc = oldSub;
        DocTests::TearDown();
    }
    static TQlvDBMasterTable *T() { return TransfDB->TransfTable; }
    void Elibereaza()
    {
        while (TransfDB)
        {
            if (T()->Active())
                T()->Close();
            TQlvDBModule::ReleaseModule(TransfDB);
        }
    }
    void Deschide(const String &Sql, TQlvSQLConnection *c)
    {
        TQlvDBModule::AllocModule(TransfDB, &TTransfDB::Make, c);
        TQlvDBDataViewInfo *v = TransfDB->V_TRANSF_EDIT_ONE_RECORD;
        if (!Sql.isEmpty())
            v->SQL()->SetText(Sql);
        TDataSet *lista = v->GetView(12);
        if (lista->Active())
            lista->Close();
        lista->Open();
        T()->Open();
        T()->SkipCancelMess = true;
    }
    int64_t oldSub = 0;
};

TEST_F(TransferAutoTr155, ALinesVehicleIsSavedAndReadBackInANewSession)
{
    Deschide(String(), a);
    T()->NetAppend();
    T()->Fields(fTRANSF_CarnetDoc)->SetAsInteger(15512);
    T()->Fields(fTRANSF_NrDoc)->SetAsInteger(1);
    T()->Fields(fTRANSF_DataDoc)->SetAsDateTime(EncodeDate(2024, 1, 12));
    T()->Fields(fTRANSF_CodGestCmd)->SetAsInteger(3);
    TTransfDB *m = TransfDB;
    TDataSet *l = m->Transf1;
    l->Append();
    l->Fields(fTRANSF1_CodObiect)->SetAsLargeInt(1);
    l->Fields(fTRANSF1_Cant)->SetAsFloat(2);
    l->Fields(fTRANSF1_Pret)->SetAsFloat(12);
    l->Fields(fTRANSF1_DenObiect)->SetAsString("Articol 1");
    ASSERT_NE(l->FindField("CodAuto"), nullptr) << "the lines' working table has the vehicle";
    l->FieldByName("CodAuto")->SetAsLargeInt(15577);
    l->Post();
    const int64_t linie = l->Fields(fTRANSF1_CodTransf1)->AsLargeInt();
    m->Livr->Append();
    m->Livr->Fields(fLIVR_CarnetLivr)->SetAsInteger(15540);
    m->Livr->Fields(fLIVR_NrLivr)->SetAsInteger(1);
    m->Livr->Fields(fLIVR_DataLivr)->SetAsDateTime(EncodeDate(2024, 1, 12));
    m->Livr->Post();
    m->LivrTot->Append();
    m->LivrTot->Fields(fLIVRTOT_CodLivr)->SetValue(m->Livr->Fields(fLIVR_CodLivr)->Value());
    m->LivrTot->Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(linie);
    m->LivrTot->Fields(fLIVRTOT_CodObiect)->SetAsInteger(1);
    m->LivrTot->Fields(fLIVRTOT_Cant)->SetAsFloat(2);
    m->LivrTot->Fields(fLIVRTOT_Gest)->SetAsInteger(1);
    m->LivrTot->Fields(fLIVRTOT_CodIoArt)->SetAsInteger(1);
    m->LivrTot->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(1);
    m->LivrTot->Fields(fLIVRTOT_DenObiect)->SetAsString("Articol 1");
    m->LivrTot->Post();
    m->NIR->Append();
    m->NIR->Fields(fNIR_CarnetNir)->SetAsInteger(15541);
    m->NIR->Fields(fNIR_NrNir)->SetAsInteger(1);
    m->NIR->Fields(fNIR_Gest)->SetAsInteger(3);
    m->NIR->Fields(fNIR_DataNir)->SetAsDateTime(EncodeDate(2024, 1, 12));
    m->NIR->Post();
    m->Livr1->Append();
    m->Livr1->Fields(fLIVR1_CodLivr)->SetValue(m->Livr->Fields(fLIVR_CodLivr)->Value());
    m->Livr1->Fields(fLIVR1_CodIes1)->SetAsLargeInt(linie);
    m->Livr1->Fields(fLIVR1_CodNirStoc)->SetAsInteger(15532);
    m->Livr1->Fields(fLIVR1_Cant)->SetAsFloat(2);
    m->Livr1->Fields(fLIVR1_CodObiect)->SetAsInteger(1);
    m->Livr1->FieldByName("CODLIVRTOT")->SetValue(m->LivrTot->Fields(fLIVRTOT_CodLivrTot)->Value());
    m->Livr1->Post();
    m->NirStoc->Append();
    m->NirStoc->Fields(fNIRSTOC_CodNir)->SetValue(m->NIR->Fields(fNIR_CodNir)->Value());
    m->NirStoc->Fields(fNIRSTOC_CodTransf1)->SetAsLargeInt(linie);
    m->NirStoc->Fields(fNIRSTOC_CodNirStocParinte)->SetAsInteger(15532);
    m->NirStoc->Fields(fNIRSTOC_CodLivr1)->SetValue(m->Livr1->Fields(fLIVR1_CodLivr1)->Value());
    m->NirStoc->Fields(fNIRSTOC_CantNir)->SetAsFloat(2);
    m->NirStoc->Fields(fNIRSTOC_CantFurn)->SetAsFloat(2);
    m->NirStoc->Fields(fNIRSTOC_CodObiect)->SetAsInteger(1);
    m->NirStoc->Fields(fNIRSTOC_CodIoArt)->SetAsInteger(1);
    m->NirStoc->Fields(fNIRSTOC_Pret)->SetAsFloat(12);
    m->NirStoc->Fields(fNIRSTOC_Paritate)->SetAsInteger(1);
    m->NirStoc->Fields(fNIRSTOC_Denobiect)->SetAsString("Articol 1");
    m->NirStoc->Post();
    T()->NetPost();
    const int64_t cod = T()->Fields(fTRANSF_CodTransf)->AsLargeInt();
    ASSERT_GT(cod, 0);
    Elibereaza();
    EXPECT_EQ(Val("SELECT codauto FROM transf1 WHERE codtransf = " + IntToStr(cod)).toStdString(), "15577");
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    b->VS.g_UserID = 1;
    Deschide("select * from <owner>.v_MISCARI_INTERNE where codtransf = " + IntToStr(cod), b);
    ASSERT_EQ(TransfDB->Transf1->RecordCount(), 1);
    EXPECT_EQ(TransfDB->Transf1->FieldByName("CodAuto")->AsLargeInt(), 15577);
    Elibereaza();
}
} // namespace

namespace
{
// "Imb.Mifix": an asset another line already refers to is refused; an asset without improvements is refused and,
// with no improvement link, the line is left without an asset; a line without an article opens no search.
TEST_F(TransferLookupsTr155, AFixedAssetGoesOnALineOnlyOnceAndOnlyWithImprovements)
{
    QlvSearchFormsInstall();
    Exec("INSERT INTO mifix (codmifix, nrinventar, tip, codobiect) VALUES (15591, 'INV-1', 'MF', 1), "
         "(15592, 'INV-2', 'MF', 1) ON CONFLICT DO NOTHING");
    Fereastra(12);
    Linie(1, 1);
    TDataSet *l = TransfDB->Transf1;
    l->Edit();
    l->Fields(fTRANSF1_CodMifix)->SetAsLargeInt(15591);
    l->Fields(fTRANSF1_InfoMF)->SetAsString("INV-1/Articol");
    l->Post();
    Linie(1, 1);
    struct Caz
    {
        int64_t mf;
        const char *mesaj;
    } const cazuri[] = {{15591, "Exista deja pe document o referinta la acest mijloc fix"},
                        {15592, "Nu exista in evidenta imbunatatiri pentru acest mijloc fix"}};
    for (const Caz &c : cazuri)
    {
        Alege(f->DSMifix, "CODMIFIX", c.mf, true);
        Mesaj m;
        Mesajul(m);
        f->LArtDocEditButtonClick(fTRANSF1_InfoMF);
        EXPECT_EQ(h.PendingExpectations(), 0) << c.mf;
        EXPECT_EQ(doctests::Shown(m.text).toStdString(), doctests::Shown(c.mesaj).toStdString());
        EXPECT_EQ(I(l, fTRANSF1_CodMifix), 0) << "no improvement link: no asset";
        EXPECT_EQ(S(l, fTRANSF1_InfoMF).toStdString(), "");
    }
    // the first line keeps its asset while it has its improvement link
    TDataSet *k = TransfDB->ImbMifixLink;
    l->First();
    k->Append();
    k->Fields(fIMBMIFIXLINK_CodTransf1)->SetValue(l->Fields(fTRANSF1_CodTransf1)->Value());
    k->Post();
    f->DoCheckLinkImbunatatiri();
    EXPECT_EQ(I(l, fTRANSF1_CodMifix), 15591);
    // no article: no search
    l->Last();
    l->Edit();
    l->Fields(fTRANSF1_CodObiect)->SetAsLargeInt(0);
    l->Post();
    f->LArtDocEditButtonClick(fTRANSF1_InfoMF);
    EXPECT_EQ(h.PendingExpectations(), 0);
}
} // namespace

namespace
{
// The lines' code columns show the names of their codes: the cost centre, the special unit.
TEST_F(TransferLookupsTr155, TheLinesCodeColumnsShowTheNamesOfTheirCodes)
{
    Exec("INSERT INTO centrecost (codcentru, denumire) VALUES (15598, 'Atelier Vest') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO num (codum, den_um, simbol) VALUES (15599, 'metru patrat', 'mp') ON CONFLICT DO NOTHING");
    Fereastra(12);
    struct Caz
    {
        const char *camp;
        int64_t cod;
        const char *text;
    } const cazuri[] = {{"CodCentru", 15598, "Atelier Vest"}, {"UM1", 15599, "metru patrat"}};
    for (const Caz &c : cazuri)
    {
        auto *col = dynamic_cast<TQlvDBColumn *>(transfdb::Coloana(f->LArtDoc, c.camp));
        ASSERT_NE(col, nullptr) << c.camp;
        ASSERT_TRUE(col->HasLookup()) << c.camp;
        EXPECT_EQ(col->GetLookupText(c.cod).toStdString(), c.text) << c.camp;
    }
    auto *um1 = dynamic_cast<TQlvDBColumn *>(transfdb::Coloana(f->LArtDoc, "UM1"));
    EXPECT_TRUE(um1->ReadOnly()) << "the special unit comes from the article";
}
} // namespace
