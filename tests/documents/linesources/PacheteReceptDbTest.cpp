// The parcels window over the sandbox in internal mode: sources from the session's received positions, the open
// parcels of the subunit, taken quantities, building, completing and emptying parcels.
#include "documents/linesources/CPacheteRecept.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/documents/linesources/ScanareFixture.h"

#include "documents/CarneteDoc.h"
#include "documents/DeschideDoc.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include <QImage>
#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

FORMS_TEST_ENVIRONMENT;

using platform::testing::Harness;

namespace
{
// Keeps one window alive in f and seeds the tables it reads. The tests insert their rows first and
// then build the window, so a test that needs fresh sources or no leftover taken quantities builds
// it again. Handlers are called directly, so a test moves the cursors and fills the fields itself
// before each call.
class PacheteReceptDb : public ScanareFixture
{
protected:
    void SetUp() override
    {
        ScanareFixture::SetUp();
        // The subunit is set twice, here for the program and below through
        // pkg_globals_setsubunitate for the database session. The windows are built with 2 as
        // well, so all three have to agree with the seeded rows.
        g_SubunitateDoc = 2;
        for (const char *s :
             {"SELECT pkg_globals_setsubunitate(2)",
              "UPDATE nartobj SET masa = 2, volum = 0.5 WHERE codobiect = 1",
              // the book of parcels
              "INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
              "VALUES (4201, 'COL', 'Colete', 'COL', 1, 100, 0, 2)",
              "INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (4201, 4201, 42)",
              "INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 4201, 1, "
              "100)",
              // open internal parcels: 1 of client 7 in subunit 2, 2 delivered, 3 of another subunit, 4 closed
              "INSERT INTO pachete (codpachete, nrdoc, datap, codpart, subunitate, operat, blocat, tippachet, "
              "tiplivrare) VALUES (1, 1, '2024-03-01', 7, 2, 0, 0, 1, 3), (2, 2, '2024-03-01', 0, 2, 0, 1, 1, 3), "
              "(3, 3, '2024-03-01', 0, 3, 0, 0, 1, 3), (4, 4, '2024-03-01', 0, 2, 1, 0, 1, 3)",
              // client 9's order behind a received position
              "INSERT INTO npart (codpart, den_part) VALUES (9, 'Client 9'), (7, 'Client 7') ON CONFLICT DO NOTHING",
              "INSERT INTO comanda (codcomanda, tipdoc, anulat, operat, nrdoc, datadoc, an, luna, subunitatea, "
              "partener) VALUES (600, 18, 0, 1, 1, '2024-03-01', 2024, 3, 2, 9)",
              "INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, umsec) VALUES (6001, 600, 1, 1, 1)",
              "INSERT INTO cmdlink (codcmdlink, codcomanda1, codliniecomanda, cant) VALUES (1, 6100, 6001, 1)",
              "INSERT INTO intrprodlink (codintrprodlink, codintr1, codliniecomanda) VALUES (1, 77, 6100)",
              "INSERT INTO nserii (codserie, serie, codobiect) VALUES (1, 'S1', 1), (2, 'S2', 1)"})
            Sql(s);
    }
    void TearDown() override
    {
        // The window has to go before the base fixture is torn down. As a member of the test
        // class, it would otherwise live until the destructor, after TearDown has finished.
        f.reset();
        ScanareFixture::TearDown();
    }


    // output 700 of client 7 delivering position 950: 3 pieces to be picked up (701), 1 in custody (702)
    void Livrare()
    {
        // The window lists the livr1 rows, so 701 and 702 are the position codes the tests look
        // for. Each gets its delivery kind from its iesiri1 line: 7001 is kind 4, 7002 is kind 2.
        // Parcel 6 differs from parcel 5 only by client and number, so a list that ignored the
        // client would show both.
        for (const char *q :
             {"INSERT INTO nirstoc (codnirstoc, codnir, codobiect, cantnir, rest, umsec) VALUES (950, 1, 1, 9, 9, 1)",
              "INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, an, luna, partener, codlocatie, subunitatea) VALUES "
              "(700, 19, 1, '2024-03-10', 2024, 3, 7, 0, 2)",
              "INSERT INTO iesiri1 (codies1, codies, codobiect, cant, tiplivrare) VALUES (7001, 700, 1, 3, 4), "
              "(7002, 700, 1, 1, 2)",
              "INSERT INTO livr (codlivr, codies) VALUES (70, 700)",
              "INSERT INTO livr1 (codlivr1, codlivr, cant, codies1, codnirstoc) VALUES (701, 70, 3, 7001, 950), "
              "(702, 70, 1, 7002, 950)",
              // open delivery parcels to be picked up: 5 of client 7 at no location, 6 of another client
              "INSERT INTO pachete (codpachete, nrdoc, datap, codpart, sediu, subunitate, operat, blocat, tippachet, "
              "tiplivrare) VALUES (5, 5, '2024-03-01', 7, 0, 2, 0, 0, 0, 4), (6, 6, '2024-03-01', 9, 0, 2, 0, 0, 0, 4)"})
            Sql(q);
    }
    void FereastraLivrare()
    {
        // The separate reset destroys the old window before the new one is constructed. With a
        // single reset(new ...) the new window would be built while the old one still existed.
        f.reset();
        f.reset(new TEPacheteRecept(EncodeDate(2024, 3, 15), 2));
        // Mode and output are set between construction and Show, so the window already knows both
        // when it is first shown.
        f->ColetDeLivrat = true;
        f->CodIes = 700;
        f->Show();
    }

    // received positions of the document: 901 (5 pieces, client 9, two serials) and 902 (4 pieces, no client)
    void Pozitii()
    {
        // Only 901 carries codintr1 77, the start of the chain to client 9. Position 902 has 0
        // there, so it has no client and can go into a parcel of any client.
        Sql("INSERT INTO tmp_nirstoc (codnirstoc, codobiect, cantnir, umsec, codintr1, cantum1) VALUES "
            "(901, 1, 5, 1, 77, 0), (902, 1, 4, 1, 0, 0)");
        // The serial quantities 3 and 2 add up to the 5 pieces of 901, and the two serials make
        // the position appear on two source rows.
        Sql("INSERT INTO nirser (codnirser, codnirstoc, codserie, cantnir, rest) VALUES (1, 901, 1, 3, 3), "
            "(2, 901, 2, 2, 2)");
    }

    // The returned pointer stays owned by f and dangles as soon as this method or FereastraLivrare
    // runs again. Calling it again also drops whatever was taken in the previous window.
    TEPacheteRecept *Fereastra()
    {
        f.reset();
        f.reset(new TEPacheteRecept(EncodeDate(2024, 3, 15), 2));
        f->Show();
        return f.get();
    }

    // takes Cant on the first source row of the position
    void Preia(int64_t Pozitie, double Cant)
    {
        // Field 0 holds the position code. Position 901 has two rows and only the first one found
        // gets the quantity. If the position is missing, the loop ends at Eof and the assert
        // fails, which leaves this helper but not the calling test.
        TDataSet *s = f->TSursa.get();
        for (s->First(); !s->Eof(); s->Next())
            if (s->Fields(0)->AsLargeInt() == Pozitie)
                break;
        ASSERT_FALSE(s->Eof());
        s->Edit();
        s->FieldByName("PRELUAT")->SetAsFloat(Cant);
        // The change handler is called by hand with the field's name while the row is still in
        // edit. It does the work behind a typed quantity: cutting it back to the rest and updating
        // the masses.
        f->DSPrelDataChange("PRELUAT");
        // The handler may have ended the edit already, so the row is posted only if it is still
        // being edited.
        if (s->State() != dsBrowse)
            s->Post();
    }

    // Checks that the window is back to its starting state after an action: nothing taken, total
    // mass 0, and each listed parcel's MASAP equal to its own MASA, with no taken mass on top.
    // Both cursors end at Eof, so a caller that needs a certain row afterwards has to find it
    // again.
    void Reincarcat()
    {
        TDataSet *s = f->TSursa.get();
        for (s->First(); !s->Eof(); s->Next())
            EXPECT_EQ(s->FieldByName("PRELUAT")->AsFloat(), 0);
        EXPECT_EQ(f->DS->FieldByName("Masa")->AsFloat(), 0);
        TDataSet *l = f->TColeteL.get();
        for (l->First(); !l->Eof(); l->Next())
            EXPECT_EQ(l->FieldByName("MASAP")->AsFloat(), l->FieldByName("MASA")->AsFloat());
    }

    // Sole owner of the current window; null until a test builds one.
    std::unique_ptr<TEPacheteRecept> f;
};
} // namespace

// With no rows in tmp_nirstoc the sources are empty, yet the parcel list must still load. Parcels
// 1 and 2 qualify, the blocked one included; 3 falls out by subunit and 4 by operat = 1.
TEST_F(PacheteReceptDb, EmptyPositionsStillListTheSubunitsOpenParcels)
{
    Fereastra();
    EXPECT_EQ(f->Caption(), "Colete interne");
    EXPECT_TRUE(f->TSursa->IsEmpty());
    EXPECT_TRUE(f->TColete->IsEmpty());
    std::vector<int64_t> l;
    for (f->TColeteL->First(); !f->TColeteL->Eof(); f->TColeteL->Next())
        l.push_back(f->TColeteL->Fields(0)->AsLargeInt());
    EXPECT_EQ(l, (std::vector<int64_t>{1, 2}));
}

// Choosing the client keeps the chosen location only when it is one of that client's, also before the locations'
// lookup was ever opened.
TEST_F(PacheteReceptDb, ChoosingTheClientClearsALocationThatIsNotItsOwn)
{
    // One location for each client: 71 belongs to client 7 and 91 to client 9. The cases below all
    // choose client 9.
    Sql("INSERT INTO nagenda (codagenda, codpart, obs, tip, sediusocial) VALUES (71, 7, 'Sediu 7', 0, 1), "
        "(91, 9, 'Sediu 9', 0, 1)");
    Fereastra();
    struct Caz
    {
        // The location set before the client is chosen and the one expected afterwards: 91 stays,
        // 71 is cleared to 0, and 0 remains 0.
        int64_t locatie, ramasa;
    } cazuri[] = {{91, 91}, {71, 0}, {0, 0}};
    for (const Caz &c : cazuri)
    {
        f->DS->Edit();
        f->DS->FieldByName("CodPart")->SetAsLargeInt(9);
        f->DS->FieldByName("CodLocatie")->SetAsLargeInt(c.locatie);
        // The values are posted straight into the row, without the lookups, so the step that
        // follows a choice of client has to be called by hand.
        f->DS->Post();
        f->DoAfterPartSelectat();
        EXPECT_EQ(f->DS->FieldByName("CodLocatie")->AsLargeInt(), c.ramasa) << c.locatie;
    }
}

// A double click on an open parcel opens its document: an internal parcel (86), or, to deliver, one to be picked up
// (78) or in custody (77).
TEST_F(PacheteReceptDb, ADoubleClickOnAParcelOpensItsDocumentOfItsKind)
{
    Harness h;
    std::vector<std::pair<int64_t, int32_t>> deschise;
    // One recorder stands in for the three document forms and notes the code and kind it was asked
    // to open. It holds a reference to the local vector, so the registrations are removed before
    // the test ends.
    for (int32_t t : {86, 77, 78})
        InregistreazaEditForm(t, [&](const TDeschideEditFormArgs &a) { deschise.emplace_back(a.CodDoc, a.TipDoc); });
    Fereastra();
    ASSERT_FALSE(f->TColeteL->IsEmpty());
    f->TColeteL->First();
    const int64_t intern = f->TColeteL->Fields(0)->AsLargeInt();
    h.DblClick(f->gColeteL);
    Livrare();
    FereastraLivrare();
    ASSERT_FALSE(f->TColeteL->IsEmpty());
    const int64_t deLivrat = f->TColeteL->Fields(0)->AsLargeInt();
    h.DblClick(f->gColeteL);
    // an open parcel of client 7 in custody
    Sql("INSERT INTO pachete (codpachete, nrdoc, datap, codpart, sediu, subunitate, operat, blocat, tippachet, "
        "tiplivrare) VALUES (8, 8, '2024-03-01', 7, 0, 2, 0, 0, 0, 2)");
    // Item 0 is custody. Parcel 8 was inserted after the window had opened with the other kind, so
    // it can be listed only if the change handler reads the parcels again.
    f->cbTipLivrare->SetItemIndex(0);
    f->cbTipLivrareChange();
    ASSERT_FALSE(f->TColeteL->IsEmpty());
    f->TColeteL->First();
    const int64_t custodie = f->TColeteL->Fields(0)->AsLargeInt();
    h.DblClick(f->gColeteL);
    for (int32_t t : {86, 77, 78})
        StergeRandEditForm(t);
    EXPECT_EQ(deschise, (std::vector<std::pair<int64_t, int32_t>>{{intern, 86}, {deLivrat, 78}, {custodie, 77}}));
}

// Both rows of 901 show the whole position's 5 pieces, not the 3 and 2 of their serials.
TEST_F(PacheteReceptDb, TwoSerialsGiveTwoRowsAndATakenQuantityIsCutBackToTheRest)
{
    Pozitii();
    Fereastra();
    int randuri901 = 0;
    for (f->TSursa->First(); !f->TSursa->Eof(); f->TSursa->Next())
        if (f->TSursa->Fields(0)->AsLargeInt() == 901)
        {
            ++randuri901;
            EXPECT_EQ(f->TSursa->FieldByName("CANT")->AsFloat(), 5);
            EXPECT_EQ(f->TSursa->FieldByName("CODPART")->AsLargeInt(), 9);
        }
    EXPECT_EQ(randuri901, 2);
    // Asking for 10 of the 4 pieces leaves 4 taken and a rest of 0. The mass is then 4 * 2 = 8,
    // and parcel 1, which has no lines of its own, shows the same 8 as its MASAP.
    Preia(902, 10);
    EXPECT_EQ(f->TSursa->FieldByName("PRELUAT")->AsFloat(), 4);
    EXPECT_EQ(f->TSursa->FieldByName("REST")->AsFloat(), 0);
    EXPECT_EQ(f->DS->FieldByName("Masa")->AsFloat(), 8);
    f->TColeteL->First();
    EXPECT_EQ(f->TColeteL->FieldByName("MASAP")->AsFloat(), 8);
}

TEST_F(PacheteReceptDb, NewParcelHoldsTheTakenQuantitiesAndTheWindowReloads)
{
    Pozitii();
    Fereastra();
    Preia(902, 3);
    f->btnPacheteClick();
    // Codes 1 to 4 are seeded, so anything above 4 is the new parcel. The assert stops the test
    // when no parcel was saved, before id is pasted into the queries below.
    const String id = conn->ExecSQLScalar("SELECT max(codpachete) FROM pachete WHERE codpachete > 4").AsString();
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(Num("SELECT tippachet FROM pachete WHERE codpachete = " + id), 1);
    EXPECT_EQ(Num("SELECT tiplivrare FROM pachete WHERE codpachete = " + id), 3);
    EXPECT_EQ(Num("SELECT subunitate FROM pachete WHERE codpachete = " + id), 2);
    EXPECT_EQ(Num("SELECT carnetdoc FROM pachete WHERE codpachete = " + id), 4201);
    EXPECT_GT(Num("SELECT nrdoc FROM pachete WHERE codpachete = " + id), 0);
    // Quantity and rest are equal in a new parcel, since nothing has been taken out of it yet.
    EXPECT_EQ(Num("SELECT sum(cant) FROM pacheteobj WHERE codpachete = " + id), 3);
    EXPECT_EQ(Num("SELECT sum(rest) FROM pacheteobj WHERE codpachete = " + id), 3);
    Reincarcat();
    // the position now shows its parcel and its smaller rest
    for (f->TSursa->First(); !f->TSursa->Eof(); f->TSursa->Next())
        if (f->TSursa->Fields(0)->AsLargeInt() == 902)
            break;
    // 4 received minus 3 packed leaves 1, so the reload counts the new parcel's lines against the
    // position.
    EXPECT_EQ(f->TSursa->FieldByName("REST")->AsFloat(), 1);
    // TColete holds the parcels of the current source row, so the record change is signalled by
    // hand after the cursor has moved.
    f->DSPrelRecordChanged();
    EXPECT_FALSE(f->TColete->IsEmpty());
}

TEST_F(PacheteReceptDb, CompletingChecksTheClientAndAddsToTheParcel)
{
    Pozitii();
    Fereastra();
    Harness h;
    String text;
    f->TColeteL->First(); // parcel 1, client 7
    Mesaj(h, text);
    f->bAddClick();
    EXPECT_EQ(Trim(text), "Nu exista date de preluare !");
    // Position 901 belongs to client 9 and parcel 1 to client 7, so the click must be refused
    // before a line is written.
    Preia(901, 2); // a row of client 9
    f->TColeteL->First();
    Mesaj(h, text);
    f->bAddClick();
    EXPECT_EQ(Trim(text), "Client invalid !");
    EXPECT_EQ(Num("SELECT count(*) FROM pacheteobj WHERE codpachete = 1"), 0);
    // a row without client passes
    Fereastra();
    // The window was built anew just above, which drops the 2 pieces of 901 left over from the
    // refused attempt. With them still taken, client 9 would be in the way again.
    Preia(902, 2);
    // The button completes the current parcel of TColeteL, so the cursor is put on parcel 1 before
    // the click.
    f->TColeteL->First();
    Mesaj(h, text);
    f->bAddClick();
    EXPECT_EQ(Trim(text), "Colet actualizat !");
    EXPECT_EQ(Num("SELECT sum(cant) FROM pacheteobj WHERE codpachete = 1 AND codnirstoc = 902"), 2);
    Reincarcat();
}

TEST_F(PacheteReceptDb, DeliveredParcelKeepsItsLinesAndARemovedLineFreesTheRest)
{
    Pozitii();
    // Both lines come from 902: 1 piece in blocked parcel 2 and 2 pieces in open parcel 1. Of the
    // 4 received, 4 - 1 - 2 = 1 is left.
    Sql("INSERT INTO pacheteobj (codpacheteobj, codpachete, codnirstoc, cant, rest) VALUES (11, 2, 902, 1, 1), "
        "(12, 1, 902, 2, 2)");
    Fereastra();
    for (f->TSursa->First(); !f->TSursa->Eof(); f->TSursa->Next())
        if (f->TSursa->Fields(0)->AsLargeInt() == 902)
            break;
    f->DSPrelRecordChanged();
    EXPECT_EQ(f->TSursa->FieldByName("REST")->AsFloat(), 1);
    Harness h;
    String text;
    f->TColete->First();
    ASSERT_EQ(f->TColete->Fields(0)->AsLargeInt(), 1);
    f->bDelLinieColetClick();
    EXPECT_EQ(Num("SELECT count(*) FROM pacheteobj WHERE codpachete = 1"), 0);
    EXPECT_EQ(f->TSursa->Fields(0)->AsLargeInt(), 902); // the same source row stays in view
    // The removed line held 2 pieces, so the rest goes from 1 to 3. The last piece stays bound in
    // parcel 2.
    EXPECT_EQ(f->TSursa->FieldByName("REST")->AsFloat(), 3);
    f->TColete->First();
    ASSERT_EQ(f->TColete->Fields(0)->AsLargeInt(), 2);
    // With parcel 1 gone from the list, parcel 2 comes first. It is blocked, so the removal ends
    // in a message and its line stays.
    Mesaj(h, text);
    f->bDelLinieColetClick();
    EXPECT_EQ(Trim(text), "Colet livrat !");
    EXPECT_EQ(Num("SELECT count(*) FROM pacheteobj WHERE codpachete = 2"), 1);
}

TEST_F(PacheteReceptDb, ExhaustedBookWarnsEvenWithNothingTaken)
{
    Fereastra();
    // the book chosen at creation has run out since
    Sql("DELETE FROM docfree WHERE codcarnet = 4201");
    Harness h;
    String text;
    Mesaj(h, text);
    // Nothing has been taken, so the message shows that the book is checked without waiting for a
    // taken quantity.
    f->btnPacheteClick();
    EXPECT_EQ(Trim(text), "Carnetul de colete nu mai are numere disponibile !!");
}

TEST_F(PacheteReceptDb, ConsecutiveParcelsFromOneBookGetDifferentNumbers)
{
    Pozitii();
    Fereastra();
    Preia(902, 1);
    f->btnPacheteClick();
    // The first build reloads the window with nothing taken, so the second parcel needs its own
    // quantity. Position 902 has 4 pieces, enough for both.
    Preia(902, 1);
    f->btnPacheteClick();
    EXPECT_EQ(Num("SELECT count(DISTINCT nrdoc) FROM pachete WHERE carnetdoc = 4201"), 2);
}

TEST_F(PacheteReceptDb, RefusedNewParcelIsReportedAndNothingIsSaved)
{
    Pozitii();
    // The constraint sits on the parcel's lines, not on the parcel itself. A line of 3 pieces
    // breaks cant < 1, so the test can tell whether the parcel row is undone together with its
    // line.
    testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(),
                                 "ALTER TABLE demo.pacheteobj ADD CONSTRAINT test_refuz CHECK (cant < 1)");
    Fereastra();
    Preia(902, 3);
    Harness h;
    String text;
    Mesaj(h, text);
    f->btnPacheteClick();
    // Only the start of the message is compared, because further error text may follow it.
    EXPECT_EQ(Pos("Eroare la update colet !!!", text), 1) << text.toStdString();
    EXPECT_EQ(Num("SELECT count(*) FROM pachete WHERE codpachete > 4"), 0);
    // The window reloads after a failed save too, so the 3 pieces taken have to be entered again.
    Reincarcat();
}

TEST_F(PacheteReceptDb, DeliveryModePacksTheOutputsPositionsForItsPartner)
{
    Livrare();
    FereastraLivrare();
    EXPECT_EQ(f->Caption(), "Colete de livrat");
    EXPECT_EQ(f->DS->FieldByName("CodPart")->AsInteger(), 7);
    ASSERT_EQ(f->TSursa->RecordCount(), 1); // only the positions delivered to be picked up
    EXPECT_EQ(f->TSursa->Fields(0)->AsInteger(), 701);
    ASSERT_EQ(f->TColeteL->RecordCount(), 1);
    EXPECT_EQ(f->TColeteL->Fields(0)->AsInteger(), 5);
    Preia(701, 2);
    f->btnPacheteClick();
    // Livrare adds parcels 5 and 6, so here the new one is looked for above 6.
    const String id = conn->ExecSQLScalar("SELECT max(codpachete) FROM pachete WHERE codpachete > 6").AsString();
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(Num("SELECT tippachet FROM pachete WHERE codpachete = " + id), 0);
    EXPECT_EQ(Num("SELECT tiplivrare FROM pachete WHERE codpachete = " + id), 4);
    EXPECT_EQ(Num("SELECT codpart FROM pachete WHERE codpachete = " + id), 7);
    // Parcels to deliver keep their lines in pacheteobjl, while internal ones use pacheteobj.
    EXPECT_EQ(Num("SELECT sum(cant) FROM pacheteobjl WHERE codpachete = " + id), 2);
    // Position 701 had 3 pieces and 2 were packed, which leaves 1.
    for (f->TSursa->First(); !f->TSursa->Eof(); f->TSursa->Next())
        EXPECT_EQ(f->TSursa->FieldByName("REST")->AsFloat(), 1);
}

// ---- the window's controls

TEST_F(PacheteReceptDb, DeliveryKindAndFirmSettingDecideWhatCanBeTyped)
{
    Livrare();
    struct Caz
    {
        const char *Nume, *Nerid, *Cust;
        int Item; // -1: as shown ("De ridicat")
        bool Editabil;
        int TipLivrare;
        int64_t Pozitie;
    };
    // The two settings get opposite values in each case, so reading the wrong one for a delivery
    // kind would flip the expected result. AutoColetNerid decides for kind 4 and AutoColetCust for
    // kind 2.
    const Caz cazuri[] = {
        {"picked up, allowed", "1", "0", -1, true, 4, 701},
        {"picked up, not allowed", "0", "1", -1, false, 4, 701},
        {"custody, allowed", "0", "1", 0, true, 2, 702},
        {"custody, not allowed", "1", "0", 0, false, 2, 702},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // The settings are written before the window is built, and each case gets a new window, so
        // no state is carried over from the case before.
        Constanta("AutoColetNerid", c.Nerid);
        Constanta("AutoColetCust", c.Cust);
        FereastraLivrare();
        EXPECT_TRUE(f->PTipLivrare->Visible());
        // Client and location come from the output being delivered, so their buttons stay disabled
        // whatever the settings say.
        EXPECT_FALSE(f->BPart->Enabled());
        EXPECT_FALSE(f->BSediu->Enabled());
        if (c.Item >= 0)
        {
            f->cbTipLivrare->SetItemIndex(c.Item);
            f->cbTipLivrareChange();
        }
        EXPECT_EQ(f->DS->FieldByName("TipLivrare")->AsInteger(), c.TipLivrare);
        ASSERT_EQ(f->TSursa->RecordCount(), 1);
        EXPECT_EQ(f->TSursa->Fields(0)->AsLargeInt(), c.Pozitie);
        EXPECT_EQ(!f->gLivr->GetColumnByFieldName("PRELUAT")->ReadOnly(), c.Editabil);
        EXPECT_EQ(!f->gLivr->GetColumnByFieldName("PRELUATUM1")->ReadOnly(), c.Editabil);
        EXPECT_EQ(f->bAdd->Enabled(), c.Editabil);
        EXPECT_EQ(f->btnPachete->Enabled(), c.Editabil);
        EXPECT_EQ(f->bCarnetDoc->Enabled(), c.Editabil);
        // the take-all button does nothing on read-only taken quantities
        f->TitluColoana("REST");
        // When editing is allowed, the whole rest is taken, 3 pieces for 701 or 1 for 702;
        // otherwise the quantity stays 0.
        EXPECT_EQ(f->TSursa->FieldByName("PRELUAT")->AsFloat() > 0, c.Editabil);
        EXPECT_EQ(f->TipDocColet(), c.TipLivrare == 4 ? 78 : 77);
    }
}

TEST_F(PacheteReceptDb, TitleButtonsTakeAndClearAllAndADoubleClickTakesOneRow)
{
    Pozitii();
    Fereastra();
    EXPECT_FALSE(f->PTipLivrare->Visible());
    EXPECT_TRUE(f->gInt->Visible());
    EXPECT_FALSE(f->gLivr->Visible());
    EXPECT_EQ(f->TipDocColet(), 86);
    // Sums the taken quantities by walking the sources, which leaves the cursor at the end. A
    // check on a single row has to position the cursor again first.
    auto preluat = [this]
    {
        double s = 0;
        for (f->TSursa->First(); !f->TSursa->Eof(); f->TSursa->Next())
            s += f->TSursa->FieldByName("PRELUAT")->AsFloat();
        return s;
    };
    f->TitluColoana("REST");
    EXPECT_EQ(preluat(), 5 + 5 + 4) << "every row's rest (901 on two serial rows)";
    // 14 pieces at 2 each. Both rows of 901 count with their full 5, so the total covers 14 pieces
    // although only 9 were received.
    EXPECT_EQ(f->DS->FieldByName("Masa")->AsFloat(), 28);
    f->TitluColoana("PRELUAT");
    EXPECT_EQ(preluat(), 0);
    EXPECT_EQ(f->DS->FieldByName("Masa")->AsFloat(), 0);
    // The last row is position 902, hence the 4 pieces expected after the double click.
    f->TSursa->Last();
    // The selected column decides what the double click does: on REST it takes the row's whole
    // rest, on PRELUAT it clears what was taken.
    f->gInt->SetSelectedField(f->TSursa->FieldByName("REST"));
    f->SursaDblClick(f->gInt);
    EXPECT_EQ(f->TSursa->FieldByName("PRELUAT")->AsFloat(), 4);
    f->gInt->SetSelectedField(f->TSursa->FieldByName("PRELUAT"));
    f->SursaDblClick(f->gInt);
    EXPECT_EQ(f->TSursa->FieldByName("PRELUAT")->AsFloat(), 0);
}

TEST_F(PacheteReceptDb, PicturesOfBothModes)
{
    Pozitii();
    Fereastra();
    // A quantity is taken before the picture so that it also covers a filled row and the masses
    // that follow from it.
    Preia(902, 3);
    Harness h;
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(f.get()), String(TESTS_FIXTURES) + "/colete_interne.png", &why))
        << why.toStdString();
    Livrare();
    // Allows packing for the kind the window opens with, so the picture shows the taken columns
    // and the buttons in their editable state.
    Constanta("AutoColetNerid", "1");
    FereastraLivrare();
    EXPECT_TRUE(h.MatchGolden(h.Grab(f.get()), String(TESTS_FIXTURES) + "/colete_de_livrat.png", &why))
        << why.toStdString();
}
