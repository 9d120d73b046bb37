// The sales window's follow-on work over the sandbox: links kept in step with the delivery rows, the consuming unit
// breaking production links, the destination subunit, the links menu; lines from terminal files and weighings.
#include "documents/outputs/IesiriFrm.h"
#include "pricing/DiscUnit.h"

#include "tests/documents/outputs/IesiriFrmFixture.h"

#include "documents/inputs/IntrariCols.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"

#include "documents/linesources/CImpLiniiDoc.h"
#include "documents/linesources/NIesRosuDB.h"
#include "integrations/Emag.h"
#include "printing/MPrintDialog.h"
#include "platform/os/HttpServer.h"
#include "retail/bcs/InterfataBCS.h"
#include "tools/QlvToolsLivrare.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Menus.h"

#include <fstream>
#include <memory>

FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::Shown;

// Shared base of the fixtures below. Rand, LivrTot and ProdLink write lines, delivery rows and
// production links straight into the module's tables; Antet changes one header field. A test first
// opens the window with Fereastra, then seeds, because Rand and Antet go through f. The codes
// returned by Rand are the keys that tie the other tables to a line.
class IesiriUrmariDb : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriUrmariDb() : IesiriFrmDbBase(95700) {}
    // Partner 7001 is part of what later tests compare with: the first activation test recognises
    // a click on the partner lookup by OldPart becoming 7001.
    void AntetNou() override { T()->Fields(fIESIRI_Partener)->SetAsInteger(7001); }
    static TQlvDBDetailTable *L() { return IesiriDB->Iesiri1; }
    // A line written as a loaded document holds it (no reaction of the window); its code.
    int64_t Rand(double Cant, const String &NrDocLink = String())
    {
        // The former value is kept and put back, not simply cleared, so that Rand can also run
        // inside a callback where the flag may already be set, such as the replaced import run.
        const bool vechi = f->SkipDtCh;
        f->SkipDtCh = true;
        L()->Append();
        L()->Fields(fIESIRI1_Indexlocal)->SetAsInteger(L()->RecordCount() + 1);
        L()->Fields(fIESIRI1_Tiplinie)->SetAsString("=");
        L()->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(1);
        L()->Fields(fIESIRI1_Cant)->SetAsFloat(Cant);
        L()->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
        L()->Fields(fIESIRI1_Denobiect)->SetAsString("Articol");
        L()->Fields(fIESIRI1_Nrdoclink)->SetAsString(NrDocLink);
        L()->Post();
        f->SkipDtCh = vechi;
        // Rand never sets this code itself, so it is read back after the Post. Callers keep it as
        // the key for LivrTot, ProdLink and the lookups by CodIes1.
        return L()->Fields(fIESIRI1_Codies1)->AsLargeInt();
    }
    // Adds a delivery row holding just the line's code and a quantity. Unit, price and order
    // columns are left unset, which lets a test tell later who filled them.
    static void LivrTot(int64_t CodIes1, double Cant)
    {
        TDataSet *t = IesiriDB->LivrTot;
        t->Append();
        t->Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(CodIes1);
        t->Fields(fLIVRTOT_Cant)->SetAsFloat(Cant);
        t->Post();
    }
    // The named column of every delivery row of the line, in order.
    static std::vector<String> DinLivrTot(int64_t CodIes1, const char *Camp)
    {
        // The walk ends at Eof, so the current delivery row is lost; a test that reads LivrTot
        // directly afterwards has to position it again. A field without a value comes out as an
        // empty string, which is how the tests state that a row was not stamped.
        std::vector<String> r;
        TDataSet *t = IesiriDB->LivrTot;
        for (t->First(); !t->Eof(); t->Next())
            if (t->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt() == CodIes1)
                r.push_back(t->FieldByName(Camp)->AsString());
        return r;
    }
    // Changes a header field without the window reacting to it. The header stays in edit
    // afterwards, with nothing posted, so values seen by the window are those of the open record.
    void Antet(int Camp, const Variant &V)
    {
        // The flag goes up before Edit, so entering edit is covered as well as the change of
        // value. It is set to false at the end whatever it was before, so a caller that needs it
        // raised must raise it again.
        f->SkipDataCh = true;
        if (T()->State() != dsEdit && T()->State() != dsInsert)
            T()->Edit();
        T()->Fields(Camp)->SetValue(V);
        f->SkipDataCh = false;
    }
    // The quantity is fixed at 1, since the tests care about which line and which ordered material
    // the link joins. Post leaves the new link current, and two tests rely on that when they call
    // Edit right afterwards.
    static void ProdLink(int64_t CodIes1, int64_t CodCmdProdMat)
    {
        TDataSet *p = IesiriDB->IesProdLink;
        p->Append();
        p->FieldByName("CodIes1")->SetAsLargeInt(CodIes1);
        p->FieldByName("CodCmdProdMat")->SetAsLargeInt(CodCmdProdMat);
        p->FieldByName("Cant")->SetAsFloat(1);
        p->Post();
    }
    // Counts by walking the dataset, so a filter left on would lower the result; that is one
    // reason the unit test below also checks Filtered. Like DinLivrTot it leaves the cursor at the
    // end.
    static int ProdLinks(int64_t CodIes1)
    {
        int n = 0;
        TDataSet *p = IesiriDB->IesProdLink;
        for (p->First(); !p->Eof(); p->Next())
            n += p->FieldByName("CodIes1")->AsLargeInt() == CodIes1 ? 1 : 0;
        return n;
    }
};

// ---- links and delivery rows ----

TEST_F(IesiriUrmariDb, OrderLineOfALinkReachesOnlyThatLinesDeliveryRowsAndOtherFieldsNothing)
{
    // The argument is the document kind. The case tables further down call 19 an invoice, 20 a
    // delivery note, 21 a receipt, 24 a consumption and 26 an invoice for delivery notes.
    Fereastra(19);
    // Line c1 gets two delivery rows of 1 and line c2 one row of 3. Two rows on c1 show that all
    // its rows are reached and not just the first; c2 shows that the stamping stops at the line of
    // the link.
    const int64_t c1 = Rand(2, "CMD 5"), c2 = Rand(3, "CMD 6");
    LivrTot(c1, 1);
    LivrTot(c1, 1);
    LivrTot(c2, 3);
    TDataSet *k = IesiriDB->IesLink;
    k->Append();
    k->FieldByName("CodIes1")->SetAsLargeInt(c1);
    k->FieldByName("Cant")->SetAsFloat(2);
    k->Post();
    // The link is posted once without an order line and then edited, so what is tested is the
    // change of CodLinieComanda. Besides the code 55, the rows also receive the line's own link
    // text, CMD 5.
    k->Edit();
    k->FieldByName("CodLinieComanda")->SetAsLargeInt(55);
    k->Post();
    EXPECT_EQ(DinLivrTot(c1, "CodLinieComanda"), (std::vector<String>{"55", "55"}));
    EXPECT_EQ(DinLivrTot(c1, "NrDocLink"), (std::vector<String>{"CMD 5", "CMD 5"}));
    EXPECT_EQ(DinLivrTot(c2, "CodLinieComanda"), (std::vector<String>{""})) << "another line's rows stay";
    // The window has to give the dataset back unfiltered, otherwise the next walk over the
    // delivery rows would miss the rows of other lines.
    EXPECT_FALSE(IesiriDB->LivrTot->Filtered());
    k->Edit();
    k->FieldByName("CodComand1Orig")->SetAsLargeInt(44);
    k->Post();
    EXPECT_EQ(DinLivrTot(c1, "CodComand1Orig"), (std::vector<String>{"44", "44"}));
    // Quantity and delivery note line are not order fields. After this Post the rows of c1 must
    // still carry 55, and the row of c2 must still be empty.
    k->Edit();
    k->FieldByName("Cant")->SetAsFloat(7);
    k->FieldByName("CodLinieAviz")->SetAsLargeInt(9);
    k->Post();
    EXPECT_EQ(DinLivrTot(c1, "CodLinieComanda"), (std::vector<String>{"55", "55"}));
    EXPECT_EQ(DinLivrTot(c2, "CodComand1Orig"), (std::vector<String>{""}));
}

TEST_F(IesiriUrmariDb, ProductionLinkStampsTheClientOrderLineAndTheMaterialOnItsRows)
{
    Fereastra(24);
    const int64_t c1 = Rand(2, "CI 3");
    LivrTot(c1, 2);
    ProdLink(c1, 811);
    TDataSet *p = IesiriDB->IesProdLink;
    p->Edit();
    p->FieldByName("CodLinieComanda")->SetAsLargeInt(70012);
    p->Post();
    EXPECT_EQ(DinLivrTot(c1, "CodLinieComanda"), (std::vector<String>{"70012"}));
    EXPECT_EQ(DinLivrTot(c1, "CodCMDProdmat"), (std::vector<String>{"811"}));
    EXPECT_EQ(DinLivrTot(c1, "CodComand1Orig"), (std::vector<String>{"70012"})) << "a line without links is its own";
    EXPECT_EQ(DinLivrTot(c1, "NrDocLink"), (std::vector<String>{"CI 3"}));
}

// ---- the consuming unit ----

TEST_F(IesiriUrmariDb, NewConsumingUnitBreaksOnlyTheLinkedLineOnceAndTheSameUnitOrTransactionOneNothing)
{
    // Each case starts from unit 1 and comes back from the lookup with gestNoua. The links break
    // when the unit differs and the transaction is 0 or 2; with the same unit, or with transaction
    // 1, both links and the link text stay.
    struct Caz
    {
        const char *nume;
        int64_t tranzactie, gestNoua;
        bool rupt;
    } cazuri[] = {
        {"new unit", 0, 2, true},
        {"transaction 2 counts too", 2, 2, true},
        {"same unit again", 0, 1, false},
        {"transaction 1 does nothing", 1, 2, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(24);
        // The selection is replaced by a function that does nothing, so the comeback runs to its
        // end without a chooser waiting for the user.
        f->RuleazaSelectie = [](TESelAvizCmd *) {};
        Antet(fIESIRI_Tiptranzactie, Variant(static_cast<long long>(c.tranzactie)));
        Antet(fIESIRI_Codgestprod, Variant(static_cast<long long>(1)));
        // Three lines separate the conditions: l1 has no link at all, l2 has a link text and two
        // production links, l3 has a link text but no production link. Only l2 may lose its text,
        // so FACT 4 must survive even when the unit changes.
        const int64_t l1 = Rand(1), l2 = Rand(2, "CI 9"), l3 = Rand(3, "FACT 4");
        ProdLink(l2, 901);
        ProdLink(l2, 902);
        // OldPart holds the unit the lookup started from, and the comeback compares the header
        // with it. Setting it by hand takes the place of the button click, so it has to be done
        // before BGestComeback.
        f->OldPart = 1;
        Antet(fIESIRI_Codgestprod, Variant(static_cast<long long>(c.gestNoua)));
        // The message is expected just in the breaking case. One expectation is made although l2
        // has two links, so the user must be told once and not once per link.
        Mesaj m;
        if (c.rupt)
            ExpectMessage(m);
        f->BGestComeback(nullptr);
        EXPECT_EQ(m.text, c.rupt ? String("Am rupt legaturile directe cu comenzile interne") : String());
        EXPECT_EQ(ProdLinks(l2), c.rupt ? 0 : 2);
        EXPECT_FALSE(IesiriDB->IesProdLink->Filtered());
        // The literals decay to const char *, which gives the three pairs the same type and lets
        // the list be deduced. Locate is asserted, because reading the link text after a failed
        // search would check some other line.
        for (auto [cod, nr] : {std::pair{l1, ""}, std::pair{l2, c.rupt ? "" : "CI 9"}, std::pair{l3, "FACT 4"}})
        {
            ASSERT_TRUE(L()->Locate("CodIes1", Variant(static_cast<long long>(cod)), {}));
            EXPECT_EQ(L()->Fields(fIESIRI1_Nrdoclink)->AsString(), String(nr)) << cod;
        }
    }
}

// The unit's comeback shows the ordered recipes of the current unit positioned on the current line's order line.
TEST_F(IesiriUrmariDb, TheUnitsComebackPositionsTheOrderedRecipesOnTheLinesOrderLine)
{
    // One internal order of unit 1 with two order lines, each with one ordered material: 957111
    // has 957121 and 957112 has 957122. Both must appear in the recipes, hence the count of 2
    // below.
    Exec("INSERT INTO comanda (codcomanda, tipdoc, operat, anulat, inchisa, codgest, prefixdoc, nrdoc, datadoc) VALUES "
         "(957101, 53, 1, 0, 0, 1, 'CI', 957101, DATE '2024-03-05')");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, consum) VALUES (957111, 957101, 1, 1), "
         "(957112, 957101, 1, 1)");
    Exec("INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, codobiect, rest) VALUES (957121, 957111, 1, 2), "
         "(957122, 957112, 1, 3)");
    Exec("SELECT pkg_nomgest_set_gest_curenta_locatii(1, 0)");
    Fereastra(24);
    f->RuleazaSelectie = [](TESelAvizCmd *) {};
    Antet(fIESIRI_Tiptranzactie, Variant(static_cast<long long>(0)));
    Antet(fIESIRI_Codgestprod, Variant(static_cast<long long>(1)));
    const int64_t l1 = Rand(1, "CI 957101");
    // The link names the material of the second order line, so a dataset merely opened, without
    // being positioned on the line's order line, would not be expected to stand on 957112.
    ProdLink(l1, 957122);
    TDataSet *p = IesiriDB->IesProdLink;
    p->Edit();
    p->FieldByName("CodLinieComanda")->SetAsLargeInt(957112);
    p->Post();
    // OldPart equals the unit in the header, so this comeback is one without a change: the recipes
    // are refreshed and positioned, while the production link stays, as the last check confirms.
    f->OldPart = 1;
    f->BGestComeback(nullptr);
    TDataSet *r = f->DCProdComp->DataSet();
    // Both assertions stop the test before the dataset is read; a null or closed dataset could not
    // give a record count or a current order line.
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->Active());
    EXPECT_EQ(r->RecordCount(), 2);
    EXPECT_EQ(r->FieldByName("CodComanda1")->AsLargeInt(), 957112);
    EXPECT_EQ(ProdLinks(l1), 1) << "the same unit keeps the links";
}

// The missing date is reported by a message and the click is then left through EAbort, the
// exception that the VCL does not show to the user. That is why there is one message and no second
// error box.
TEST_F(IesiriUrmariDb, ConsumptionWithoutDateRefusesTheUnitLookupQuietlyAfterTheDateMessage)
{
    Fereastra(24);
    Antet(fIESIRI_Datadoc, Variant());
    Mesaj m;
    ExpectMessage(m);
    EXPECT_THROW(f->BGestClick(nullptr), EAbort);
    EXPECT_EQ(m.text, String("Introdu data document !!"));
}

// ---- the destination subunit ----

TEST_F(IesiriUrmariDb, OutputToTheOwnSubunitKeepsTheConsumingUnitAndToAnotherHidesAndClearsIt)
{
    Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (1794, 'Depozit') ON CONFLICT DO NOTHING");
    // The header's own subunit is 1793. Going to 1793 keeps the unit button visible and unit 1 in
    // place; going to 1794 hides the button and the unit reads 0. The explicit int64_t gives both
    // pairs one type.
    for (auto [sub, vizibil] : {std::pair{int64_t(1793), true}, std::pair{int64_t(1794), false}})
    {
        SCOPED_TRACE(sub);
        Fereastra(23);
        Antet(fIESIRI_Subunitatea, Variant(static_cast<long long>(1793)));
        Antet(fIESIRI_Codgestprod, Variant(static_cast<long long>(1)));
        Antet(fIESIRI_Codsubunit, Variant(static_cast<long long>(sub)));
        f->BSubunitComeback(nullptr);
        EXPECT_EQ(f->BGest->Visible(), vizibil);
        EXPECT_EQ(T()->Fields(fIESIRI_Codgestprod)->AsLargeInt(), vizibil ? 1 : 0);
        EXPECT_FALSE(f->flgFromImport);
    }
}

// ---- the links menu ----

TEST_F(IesiriUrmariDb, TemplateItemsOfTheLinksMenuFollowTheHeadersEditState)
{
    // The freshly opened header is in edit, so loading a template and recalculating are offered
    // and saving a template is not. The states are worked out in PopupLinkPopup, so it is called
    // again after Cancel; without that second call the items would keep the former states.
    Fereastra(19);
    f->PopupLinkPopup(nullptr);
    EXPECT_TRUE(f->Meniu("ImportdinSABLON")->Enabled());
    EXPECT_TRUE(f->Meniu("Recalculvaloridocument1")->Enabled());
    EXPECT_FALSE(f->Meniu("SalvareSABLON")->Enabled());
    T()->Cancel();
    f->PopupLinkPopup(nullptr);
    EXPECT_FALSE(f->Meniu("ImportdinSABLON")->Enabled());
    EXPECT_FALSE(f->Meniu("Recalculvaloridocument1")->Enabled());
    EXPECT_TRUE(f->Meniu("SalvareSABLON")->Enabled());
}
// ---- terminals and files ----

class IesiriTerminaleDb : public IesiriUrmariDb
{
protected:
    // the exchange switched on, the invoices' import folder the test's
    void SetUp() override
    {
        // DirImportFactIes must name the same folder that Fisier writes to, because DoImportBCS is
        // handed a file name without a path and finds the folder through this setting.
        IesiriUrmariDb::SetUp();
        Seteaza("InterfataBCS", "1");
        Seteaza("DirImportFactIes", String::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR")));
    }
    // Article 1 kept with serials and, in the working month, that reference price.
    void ArticolCuSerii(const char *PretReferinta)
    {
        // The price is pasted into the statement as it is, so it has to be a number written with a
        // decimal point, such as 12.50. KConst is reset last, because the updates go straight to
        // the tables and pass it by.
        Exec("UPDATE nartobj SET tipserie = 1 WHERE codobiect = 1");
        Exec(String("UPDATE nartobj1 SET pretreferinta = ") + PretReferinta + " WHERE codobiect = 1");
        KConst->ResetOne(String());
    }
    // The terminal's record of a line: the fields at the positions given, the rest empty (position 1 "0").
    static String Inregistrare(std::initializer_list<std::pair<int, const char *>> Campuri)
    {
        // Builds a record of 45 comma-separated fields. For {0, "594..."} and {2, "1"} the result
        // begins "594...,0,1," and goes on with empty fields. Positions must stay below 45, as
        // they are not checked, and a value with a comma in it would shift the fields after it.
        std::vector<String> c(45);
        c[1] = "0";
        for (const auto &[poz, v] : Campuri)
            c[size_t(poz)] = v;
        String r;
        for (size_t i = 0; i < c.size(); ++i)
            r += (i ? "," : "") + c[i];
        return r;
    }
    // The file in the invoices' import folder, the exchange switched on; its name as the menu shows it.
    String Fisier(const String &Nume, std::initializer_list<String> Linii)
    {
        // The ampersand marks the shortcut letter in a menu caption and is no part of the file
        // name: "&125.txt" is written as 125.txt and returned as "&125.txt", which is the form the
        // import receives. The stream closes when the function returns, so the content is on disk
        // before DoImportBCS, whose argument this call is, starts reading.
        const String dir = String::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
        std::ofstream o((IncludeTrailingPathDelimiter(dir) + StringReplace(Nume, "&", "", {rfReplaceAll})).toStdString());
        for (const String &l : Linii)
            o << l.toStdString() << "\n";
        return Nume;
    }
    // A line of article 1 with one unresolved delivery row of that quantity from warehouse 1 and account type 1.
    int64_t LinieRetur(double Cant)
    {
        // The quantity goes both to the line and to its delivery row, negative for a return.
        // StocRezolvat starts at 0, and this mark is what the serial step below has to turn into
        // 1, or leave alone.
        const int64_t c = Rand(Cant);
        TDataSet *t = IesiriDB->LivrTot;
        t->Append();
        t->Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(c);
        t->Fields(fLIVRTOT_CodObiect)->SetAsLargeInt(1);
        t->Fields(fLIVRTOT_Cant)->SetAsFloat(Cant);
        t->Fields(fLIVRTOT_Paritate)->SetAsFloat(1);
        t->Fields(fLIVRTOT_Gest)->SetAsLargeInt(1);
        t->Fields(fLIVRTOT_CodIoArt)->SetAsLargeInt(1);
        t->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(0);
        t->Fields(fLIVRTOT_MG)->SetAsInteger(0);
        t->Post();
        return c;
    }
    // Fills the terminal's current line directly, without a file: 45 entries as in Inregistrare,
    // all empty but the serial at position 6. The list is cleared first so that the positions are
    // right on a second call.
    void SerieInBCS(const char *Serie)
    {
        f->BCS->DateLinie->Clear();
        for (int i = 0; i < 45; ++i)
            f->BCS->DateLinie->Add(i == 6 ? String(Serie) : String());
    }
};

// Follows one returned piece through the whole chain. The step has to create an input document,
// its line, a receipt, a stock position and a serial, then a delivery of -1 that points to the
// last two, and finally mark the delivery row as resolved. Three conditions are set up for it: an
// article with serials, a reference price above zero and delivery at reference prices.
TEST_F(IesiriTerminaleDb, ReturnedSerialAtAReferencePriceBecomesAnEmptyInputPositionThatResolvesTheRow)
{
    ArticolCuSerii("12.50");
    Fereastra(19);
    f->KConstDoarPretReferinta = true;
    LinieRetur(-1);
    SerieInBCS("SN-77");
    f->CheckLivrBCSDeLaSerii(f->BCS);
    TQlvDBDetailTable *m1 = IesiriDB->Intrari, *i1 = IesiriDB->Intrari1, *n = IesiriDB->NIR,
                      *ns = IesiriDB->NIRSTOC, *ser = IesiriDB->NIRSER, *l1 = IesiriDB->Livr1, *lt = IesiriDB->LivrTot;
    // The record counts are asserted before the fields are read, since a field of an empty table
    // would say nothing. Each count is 1, so a single return makes a single document.
    ASSERT_EQ(m1->RecordCount(), 1);
    EXPECT_EQ(m1->FieldByName("TIPDOC")->AsInteger(), 1);
    EXPECT_EQ(m1->FieldByName("OPERAT")->AsInteger(), 1);
    ASSERT_EQ(i1->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(i1->FieldByName("PU")->AsFloat(), 12.5);
    // The input line has a price but a quantity of 0, and the stock position likewise has 0
    // received and 0 remaining. The piece comes back through the delivery of -1 checked further
    // down, so an input quantity of 1 would count it twice.
    EXPECT_DOUBLE_EQ(i1->FieldByName("CANT")->AsFloat(), 0);
    ASSERT_EQ(n->RecordCount(), 1);
    EXPECT_EQ(n->FieldByName("GEST")->AsInteger(), 1);
    EXPECT_EQ(n->FieldByName("TIPNIR")->AsInteger(), 19);
    ASSERT_EQ(ns->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(ns->FieldByName("PRET")->AsFloat(), 12.5);
    EXPECT_DOUBLE_EQ(ns->FieldByName("CANTNIR")->AsFloat(), 0);
    EXPECT_DOUBLE_EQ(ns->FieldByName("REST")->AsFloat(), 0);
    // The records are tied by keys: the stock position points to the input line, and the delivery
    // to the stock position and to the serial. A later step that follows these codes would
    // otherwise lose the serial or the price.
    EXPECT_EQ(ns->FieldByName("CODINTR1")->AsLargeInt(), i1->FieldByName("CODINTR1")->AsLargeInt());
    ASSERT_EQ(ser->RecordCount(), 1);
    EXPECT_EQ(ser->FieldByName("SERIE")->AsString(), String("SN-77"));
    EXPECT_EQ(ser->FieldByName("CODSERIE")->AsInteger(), -1) << "a serial the firm does not know";
    ASSERT_EQ(l1->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(l1->FieldByName("CANT")->AsFloat(), -1);
    EXPECT_EQ(l1->FieldByName("CODNIRSTOC")->AsLargeInt(), ns->FieldByName("CODNIRSTOC")->AsLargeInt());
    EXPECT_EQ(l1->FieldByName("CODNIRSER")->AsLargeInt(), ser->FieldByName("CODNIRSER")->AsLargeInt());
    lt->First();
    EXPECT_EQ(lt->Fields(fLIVRTOT_StocRezolvat)->AsInteger(), 1);
    EXPECT_DOUBLE_EQ(lt->Fields(fLIVRTOT_PretInreg)->AsFloat(), 12.5);
    EXPECT_DOUBLE_EQ(lt->Fields(fLIVRTOT_PretAchiz)->AsFloat(), 12.5) << "the new position carries no margin";
    // The serial and the non-modal mode are lent to the delivery chooser for this one step. Both
    // have to be given back, together with the filter, or the next delivery would start limited to
    // SN-77.
    EXPECT_TRUE(f->Livrari->DoarSeria.isEmpty());
    EXPECT_FALSE(f->Livrari->Nemodal);
    EXPECT_FALSE(lt->Filtered());
}

// Each case takes away one condition of the previous test: first the price is 0 although reference
// prices are required, then the price is 12.50 but they are not required. Either one is enough to
// leave the input and stock tables empty and the row unresolved.
TEST_F(IesiriTerminaleDb, NoReturnWithoutAReferencePriceOrWithoutDeliveringAtReferencePrices)
{
    for (auto [pret, laReferinta] : {std::pair{"0", true}, std::pair{"12.50", false}})
    {
        SCOPED_TRACE((String(pret) + (laReferinta ? " at reference" : " any price")).toStdString());
        ArticolCuSerii(pret);
        Fereastra(19);
        f->KConstDoarPretReferinta = laReferinta;
        LinieRetur(-1);
        SerieInBCS("SN-78");
        f->CheckLivrBCSDeLaSerii(f->BCS);
        EXPECT_TRUE(IesiriDB->NIRSTOC->IsEmpty());
        EXPECT_TRUE(IesiriDB->Intrari->IsEmpty());
        IesiriDB->LivrTot->First();
        EXPECT_EQ(IesiriDB->LivrTot->Fields(fLIVRTOT_StocRezolvat)->AsInteger(), 0);
    }
}

// "&125.txt" gives the document number 125, the ampersand and the extension being dropped, while
// A125.txt leaves the number at 7. The remark at position 18 is added to the existing text without
// a separator, so "Obs:" becomes "Obs:livrare rapida".
TEST_F(IesiriTerminaleDb, TerminalFileNamesTheDocumentNumberOnlyWhenNumericAndAddsItsRemarks)
{
    struct Caz
    {
        const char *fisier;
        bool numar;
    } cazuri[] = {{"&125.txt", true}, {"A125.txt", false}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.fisier);
        Fereastra(19);
        Antet(fIESIRI_Obs, Variant(String("Obs:")));
        // a document outside the books: its number is the user's
        Antet(fIESIRI_Carnetdoc, Variant(static_cast<long long>(0)));
        Antet(fIESIRI_Nrdoc, Variant(static_cast<long long>(7)));
        f->BCS->DoImportBCS(Fisier(c.fisier, {Inregistrare({{0, "5940000000011"}, {2, "1"}, {18, "livrare rapida"}})}));
        EXPECT_EQ(T()->Fields(fIESIRI_Nrdoc)->AsString(), String(c.numar ? "125" : "7"));
        EXPECT_EQ(T()->Fields(fIESIRI_Obs)->AsString(), String("Obs:livrare rapida"));
        // The warehouse restriction is a global variable, so an import that left it set would
        // limit the stock of whatever runs next. The value -1 is its state outside an import.
        EXPECT_EQ(g_DoarStocDinGestiunea, -1);
        EXPECT_FALSE(f->flgFromImport);
    }
}

// Imports two records of the same article: the first with a quantity of 4, dimensions 2 and 3 and
// the warehouse symbol DEP, the second with a quantity of 1 and nothing else. The second shows
// that the steps depend on the fields being filled.
TEST_F(IesiriTerminaleDb, FileLinesTakeDimensionsTheirWarehouseAndNoPricePanelWhenExcluded)
{
    Seteaza("CerePret", "1");
    Seteaza("ExclCerePretIes", "3");
    Exec("UPDATE ngest SET simbol = 'DEP' WHERE codgest = 2");
    Fereastra(19);
    // The window's own handlers are kept and called from the replacements, so its steps still run.
    // The restriction has to be read inside the handler, after the window's part, since it is back
    // to -1 once the import ends.
    int64_t gestInLinie = 0;
    auto inainte = f->BCS->FBeforeLinieImportata;
    f->BCS->FBeforeLinieImportata = [&](TDataSet *d)
    {
        inainte(d);
        gestInLinie = g_DoarStocDinGestiunea;
    };
    auto dupa = f->BCS->FAfterLinieImportata;
    // The order matters: the delivery row and the unit relation are written first and the window's
    // step runs last, because that step is what puts the warehouse on the row and works out the
    // quantity in the second unit.
    f->BCS->FAfterLinieImportata = [&](TDataSet *d)
    {
        // a delivery row still to resolve, as the line engine leaves it, before the window's step
        LivrTot(L()->Fields(fIESIRI1_Codies1)->AsLargeInt(), 1);
        L()->Edit();
        L()->Fields(fIESIRI1_Relatieum1)->SetAsInteger(2);
        L()->Post();
        dupa(d);
    };
    f->BCS->DoImportBCS(Fisier("F_9.txt", {Inregistrare({{0, "5940000000011"}, {2, "4"}, {15, "2"}, {16, "3"},
                                                         {19, "DEP"}}),
                                           Inregistrare({{0, "5940000000011"}, {2, "1"}})}));
    EXPECT_EQ(gestInLinie, 2) << "the stock choice of the line is limited to the named warehouse";
    EXPECT_EQ(g_DoarStocDinGestiunea, -1);
    ASSERT_EQ(L()->RecordCount(), 2);
    L()->First();
    EXPECT_EQ(L()->FieldByName("D1D3BCS")->AsInteger(), 1);
    // One unit is 2 by 3, that is 6, so a quantity of 4 makes 4 / 6 = 0.6667 units. The value has
    // no exact binary form, hence the comparison with a tolerance.
    EXPECT_NEAR(L()->Fields(fIESIRI1_Cantum1)->AsFloat(), 4.0 / 6, 1e-9) << "4 over a unit of 2 by 3";
    EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Pu)->AsFloat(), 0) << "no price panel";
    const std::vector<String> gest = DinLivrTot(L()->Fields(fIESIRI1_Codies1)->AsLargeInt(), "Gest");
    EXPECT_EQ(gest, (std::vector<String>{"2"}));
    L()->Next();
    EXPECT_EQ(L()->FieldByName("D1D3BCS")->AsInteger(), 0) << "a line without dimensions is left alone";
    EXPECT_NE(DinLivrTot(L()->Fields(fIESIRI1_Codies1)->AsLargeInt(), "Gest"), (std::vector<String>{"2"}))
        << "a line without a warehouse symbol";
}

// ---- weighing ----

TEST_F(IesiriTerminaleDb, WeighingNeedsItsDestinationAfterTheLookupIsLeftEmpty)
{
    // Each kind has its own destination field: the partner for 19, the subunit for 23 and the
    // production unit for 24. The message has to name the one that is missing.
    struct Caz
    {
        int32_t tip;
        int camp;
        const char *mesaj;
    } cazuri[] = {
        {19, fIESIRI_Partener, "Nu ai selectat partenerul ..."},
        {23, fIESIRI_Codsubunit, "Nu ai selectat subunitatea !"},
        {24, fIESIRI_Codgestprod, "Nu ai selectat sectia de productie !"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.tip);
        Fereastra(c.tip);
        Antet(c.camp, Variant(static_cast<long long>(0)));
        int cerut = 0;
        // The replacement only counts the call and chooses nothing, like a user who closes the
        // lookup. The field is therefore still 0 when the window looks again, and the message
        // follows. With 2 in the field the same call succeeds and leaves 2 in CodDestCantar.
        f->CereDestinatieCantar = [&](TQlvDBLookup *) { ++cerut; };
        Mesaj m;
        ExpectMessage(m);
        EXPECT_FALSE(f->AreCodDestCantar());
        EXPECT_EQ(m.text, String(c.mesaj));
        EXPECT_EQ(cerut, 1) << "the lookup is offered first";
        Antet(c.camp, Variant(static_cast<long long>(2)));
        EXPECT_TRUE(f->AreCodDestCantar());
        EXPECT_EQ(f->CodDestCantar, 2);
    }
    Fereastra(21);
    EXPECT_TRUE(f->AreCodDestCantar()) << "a receipt needs no destination";
}

// The first click runs in a document being entered and clears both the mark and the ticket text.
// The mark is then set again and the net state turned to browse, and the second click must leave
// it at 1. The insert state is restored before the checks, so the rest of the test sees the window
// as it was opened.
TEST_F(IesiriTerminaleDb, CancellingAWeighingTicketLinkChangesNothingWhileBrowsing)
{
    Fereastra(19);
    Rand(2);
    L()->Edit();
    L()->FieldByName("PRELUAT")->SetAsInteger(1);
    L()->Fields(fIESIRI1_Infobcar)->SetAsString("BCAR 5");
    L()->Post();
    f->AnulareLegaturaBCARClick(nullptr);
    EXPECT_EQ(L()->FieldByName("PRELUAT")->AsInteger(), 0);
    EXPECT_EQ(L()->Fields(fIESIRI1_Infobcar)->AsString(), String());
    L()->Edit();
    L()->FieldByName("PRELUAT")->SetAsInteger(1);
    L()->Post();
    // the document only viewed
    T()->SetNetState(dsNetBrowse);
    f->AnulareLegaturaBCARClick(nullptr);
    T()->SetNetState(dsNetInsert);
    EXPECT_EQ(L()->FieldByName("PRELUAT")->AsInteger(), 1);
    EXPECT_EQ(L()->Fields(fIESIRI1_Infobcar)->AsString(), String());
}
// ---- printing ----

class IesiriListareDb : public IesiriUrmariDb
{
protected:
    // OnPrint is a static member, shared by all print dialogs, and takes the place of real
    // printing. It stores the watermark of each printed list and answers with PrintReusit, so a
    // test can count the prints and decide whether they succeed.
    void SetUp() override
    {
        IesiriUrmariDb::SetUp();
        TMPrintDialog::OnPrint = [this](TMPrintDialog &d, bool)
        {
            Tiparite.push_back(d.FWallPaper);
            return PrintReusit;
        };
    }
    // The hook holds the address of this fixture. It has to be removed before the fixture is
    // destroyed, or a later print would call into an object that no longer exists.
    void TearDown() override
    {
        TMPrintDialog::OnPrint = nullptr;
        IesiriUrmariDb::TearDown();
    }
    // One version of the list, so that it prints without a choice.
    void Versiune(int ListId)
    {
        Exec("INSERT INTO qlvadmin.lists (listid, listver, codset, name) VALUES (" + IntToStr(int64_t(ListId)) +
             ", 1, 1, 'Lista " + IntToStr(int64_t(ListId)) + "') ON CONFLICT DO NOTHING");
    }
    // A saved document under the window's header, not yet printed.
    void DocumentSalvat(int32_t Tip)
    {
        // The row on the server and the open header carry the same code, 96001, so the print finds
        // the document and can mark it. An existing row is left as it is, including its listat;
        // tests that loop over cases delete the row after each one for that reason.
        Exec("INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, partener, listat, operat) VALUES (96001, " +
             IntToStr(int64_t(Tip)) + ", 5, DATE '2024-01-15', 7001, 0, 1) ON CONFLICT (codies) DO NOTHING");
        Antet(fIESIRI_Codies, Variant(static_cast<long long>(96001)));
        Antet(fIESIRI_Operat, Variant(static_cast<long long>(1)));
    }
    // The print dialog of the next list is confirmed.
    void Confirma()
    {
        // One call answers one dialog, and it has to be made before the click that opens the
        // dialog, because a modal window holds up the code after it. The cast to a reference
        // throws if another form appears, so an unexpected question does not pass for a print
        // dialog.
        h.ExpectModal([this](TCustomForm &form) { h.Click(dynamic_cast<TMPrintDialog &>(form).OKButton); });
    }
    std::vector<String> Tiparite;
    bool PrintReusit = true;
};

// Prints an invoice, a delivery note and kind 15 on their own lists, 101, 140 and 107. The printed
// mark is read from the server, not from the header, because the row there is what must change.
TEST_F(IesiriListareDb, EachKindPrintsItsListAndASuccessfulPrintMarksTheDocumentOnTheServer)
{
    for (auto [tip, lista] : {std::pair{19, 101}, std::pair{15, 107}, std::pair{20, 140}})
    {
        SCOPED_TRACE(tip);
        Versiune(lista);
        Fereastra(tip);
        DocumentSalvat(tip);
        Tiparite.clear();
        Confirma();
        f->BPrintClick(f->BPrint);
        ASSERT_EQ(Tiparite.size(), 1u);
        // The list number sits in the lower 16 bits of the button's Tag, so the mask removes
        // whatever the upper bits hold before the comparison.
        EXPECT_EQ(f->BPrint->Tag() & 0xFFFF, lista);
        EXPECT_EQ(Val("SELECT listat FROM iesiri WHERE codies = 96001"), "1");
        Exec("DELETE FROM iesiri WHERE codies = 96001");
    }
}

// The hook records the print and then answers false, so there is one attempt and still no mark. If
// the mark did not depend on the answer, a jammed print would make the next one count as a
// reprint.
TEST_F(IesiriListareDb, AFailedPrintLeavesTheDocumentUnmarked)
{
    Versiune(101);
    Fereastra(19);
    DocumentSalvat(19);
    PrintReusit = false;
    Confirma();
    f->BPrintClick(f->BPrint);
    EXPECT_EQ(Tiparite.size(), 1u);
    EXPECT_EQ(Val("SELECT listat FROM iesiri WHERE codies = 96001"), "0");
}

// Each case starts from the same printable invoice and spoils one thing through its own function.
// The text of the dialog is kept and the dialog refused, after which no list may have been
// printed.
TEST_F(IesiriListareDb, TransportWithoutCodeReprintAndNonOperatedInvoiceEachStopThePrint)
{
    Versiune(101);
    struct Caz
    {
        const char *nume, *mesaj;
        std::function<void()> pregatire;
    } cazuri[] = {
        {"e-Transport without UIT",
         "Acest document necesita inregistrare eTransport!#Daca transportati cu vehicol de minim 3.5 tone, ar trebui "
         "generat cod UIT!##Listezi fara cod UIT?",
         [this]
         {
             Seteaza("ETranspToneMasina", "3.5");
             Antet(T()->FieldByName("TipET")->Index(), Variant(static_cast<long long>(1)));
         }},
        {"already printed", "Acest document a fost deja listat la imprimanta !  ## Printezi inca o data ?",
         [this] { Antet(T()->FieldByName("Listat")->Index(), Variant(static_cast<long long>(1))); }},
        {"not operated", "Document neoperat.## Nu-l poti printa",
         [this]
         {
             Seteaza("NeopFaraListare", "1");
             Antet(fIESIRI_Operat, Variant(static_cast<long long>(0)));
         }},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(19);
        DocumentSalvat(19);
        c.pregatire();
        Tiparite.clear();
        String text;
        h.ExpectModal(
            [&](TCustomForm &form)
            {
                // The caption is copied while the form is still open, because it belongs to the
                // form. A question has a No button and is answered with it; the error has none, so
                // BtnNu is null and OK is clicked.
                auto &d = dynamic_cast<TMessageForm &>(form);
                text = d.MsgLAbel->Caption();
                // the questions are refused with their default (No); the error has only OK
                h.Click(d.BtnNu ? d.BtnNu : d.BtnOk);
            });
        f->BPrintClick(f->BPrint);
        EXPECT_EQ(Shown(text), Shown(c.mesaj));
        EXPECT_TRUE(Tiparite.empty());
        // NeopFaraListare is put back after each case, as it is a setting of the firm and would
        // otherwise go on blocking documents that are not operated.
        Seteaza("NeopFaraListare", "0");
        Exec("DELETE FROM iesiri WHERE codies = 96001");
    }
}

// The table fixes the priority: a cancelled document shows Anulat even on a reprint, and Neoperat
// appears only if the firm prints such documents. The reprint text is the firm's own setting and
// applies when TipListatINI is 1. One window serves all the cases, because each of them sets every
// value that is read.
TEST_F(IesiriListareDb, WatermarkIsCancelledNonOperatedOrTheReprintText)
{
    Seteaza("ListIesDuplicat", "DUPLICAT");
    struct Caz
    {
        const char *nume;
        int64_t anulat, operat, printNeoperat, listatIni;
        const char *asteptat;
    } cazuri[] = {
        {"plain", 0, 1, 0, 0, ""},
        {"cancelled", 1, 1, 0, 0, "Anulat"},
        {"not operated, firm prints it", 0, 0, 1, 0, "Neoperat"},
        {"not operated, firm does not", 0, 0, 0, 0, ""},
        {"re-printed", 0, 1, 0, 1, "DUPLICAT"},
        {"re-printed but cancelled", 1, 1, 0, 1, "Anulat"},
    };
    Fereastra(19);
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Seteaza("PrintNeoperat", IntToStr(c.printNeoperat));
        Antet(fIESIRI_Anulat, Variant(static_cast<long long>(c.anulat)));
        Antet(fIESIRI_Operat, Variant(static_cast<long long>(c.operat)));
        f->TipListatINI = c.listatIni;
        EXPECT_EQ(f->WallPaperDocument(), String(c.asteptat));
    }
}

// Works with zero, one and two source units in turn. ListeDispLivrTiparite is never reset here, so
// it grows from 0 to 1 and then, with two more lists, to 3.
TEST_F(IesiriListareDb, DeliveryListsFollowTheUnitsTheDeliveriesComeFrom)
{
    Versiune(102);
    Fereastra(19);
    DocumentSalvat(19);
    int intrebari = 0;
    // Stands in for the question about how several units are printed. The answer given here leads
    // to a list for each unit, and the counter shows that the question comes up only once there is
    // a choice to make.
    f->AlegeModGestiuni = [&]
    {
        ++intrebari;
        return int64_t(-100);
    };
    f->BPrintLivrareClick(f->BPrintLivrare);
    EXPECT_EQ(f->ListeDispLivrTiparite, 0) << "no delivery, nothing to print";
    // The delivery goes straight into the session's temporary table on the server, past the
    // module's dataset, so the units must be looked up there at the time of the click.
    Exec("INSERT INTO pg_temp.tmp_livr1 (codlivr1, gest) VALUES (-1, 1)");
    Confirma();
    f->BPrintLivrareClick(f->BPrintLivrare);
    EXPECT_EQ(f->ListeDispLivrTiparite, 1);
    EXPECT_EQ(intrebari, 0) << "one unit is printed without a question";
    Exec("INSERT INTO pg_temp.tmp_livr1 (codlivr1, gest) VALUES (-2, 2)");
    // Two lists mean two print dialogs, one after the other, so two confirmations are lined up
    // before the single click.
    Confirma();
    Confirma();
    f->BPrintLivrareClick(f->BPrintLivrare);
    EXPECT_EQ(intrebari, 1);
    EXPECT_EQ(f->ListeDispLivrTiparite, 3) << "every unit on a list of its own";
}
// ---- red positions ----

class IesiriRosuDb : public IesiriUrmariDb
{
protected:
    // What the import engine was given, and the lines it "takes" (one line a run).
    struct Rulare
    {
        // The defaults double as proof that nothing ran: tipImportat stays 0 unless the replaced
        // import was called, and the consumption test depends on it.
        bool docRosu = false, toate = false;
        String filtru, caption;
        double procTVA = 0;
        int32_t tipImportat = 0;
    };
    void Ruleaza(Rulare &R, const String &InfoDoc = String())
    {
        // R is captured by reference and must outlive the window's use of the hook, while InfoDoc
        // is copied because its default argument is a temporary. The two globals are read during
        // the run, as they are valid only while an import is going on. The line of -1 plays the
        // part of a line taken from the chosen document.
        f->RuleazaImportRosu = [this, &R, InfoDoc](TImportLiniiDoc &Imp, bool Toate)
        {
            R = {Imp.DocRosu, Toate, Imp.FiltruCustodie, Imp.Caption, g_ProcTVADoc, int32_t(g_TipDocImportat)};
            Imp.InfoDoc = InfoDoc;
            Rand(-1);
        };
    }
    TMenuItem *M(const char *Nume) { return f->Meniu(Nume); }
};

// For a delivery note the window adds a condition on custody to the query of the import, with 1 or
// 0 taken from the header. A document without a value counts as 0 through COALESCE, so an ordinary
// delivery note still finds it.
TEST_F(IesiriRosuDb, CustodyDeliveryNoteOffersOnlyCustodyDocumentsAndAnOrdinaryOneOnlyTheOthers)
{
    for (auto [custodie, filtru] : {std::pair{1, " AND COALESCE(I.CUSTODIE, 0) = 1"},
                                    std::pair{0, " AND COALESCE(I.CUSTODIE, 0) = 0"}})
    {
        SCOPED_TRACE(custodie);
        Fereastra(20);
        Antet(T()->FieldByName("Custodie")->Index(), Variant(static_cast<long long>(custodie)));
        Rulare r;
        Ruleaza(r);
        f->Generarepozitiiinrosu1Click(M("Generarepozitiiinrosu1"));
        EXPECT_TRUE(r.docRosu);
        EXPECT_FALSE(r.toate);
        EXPECT_EQ(r.filtru, String(filtru));
        EXPECT_EQ(r.tipImportat, 20);
    }
}

// One handler serves all five menu items and tells them apart by the sender, so each case passes
// the item itself. Red mark and list of documents vary separately: the second item is red with all
// documents, the fourth is not red with all of them, and the last is neither.
TEST_F(IesiriRosuDb, EachCommandSetsTheRedMarkAndTheDocumentsItOffers)
{
    struct Caz
    {
        const char *meniu;
        bool rosu, toate;
        const char *caption;
    } cazuri[] = {
        {"Generarepozitiiinrosu1", true, false, "Preluare documente in rosu"},
        {"Generarepozitiiinrosu2", true, true, "Preluare documente in rosu"},
        {"GenerarepozitiiinrosuFBO", true, false, "Preluare documente in rosu"},
        {"Preluareliniidepealtefacturideiesire1", false, true, "Preluare din facturi de iesire"},
        {"Generarepozitiiinrosu1BO", false, false, "Preluare documente in rosu"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.meniu);
        Fereastra(19);
        Rulare r;
        Ruleaza(r);
        // Meniu is asked by name, and a name that matches no item must stop the case here; the
        // handler needs a real item as its sender.
        ASSERT_NE(M(c.meniu), nullptr);
        f->Generarepozitiiinrosu1Click(M(c.meniu));
        EXPECT_EQ(r.docRosu, c.rosu);
        EXPECT_EQ(r.toate, c.toate);
        EXPECT_EQ(r.caption, String(c.caption));
        EXPECT_TRUE(r.filtru.isEmpty()) << "only delivery notes filter on custody";
    }
}

// An import that brought discount lines has the discounts regrouped on the lines; one without them has not.
TEST_F(IesiriRosuDb, DiscountLinesTakenByAnImportAreRegroupedOnTheLines)
{
    for (bool discounturi : {true, false})
    {
        SCOPED_TRACE(discounturi);
        Fereastra(19);
        ASSERT_NE(f->DiscObj, nullptr);
        int regrupate = 0;
        // This event fires after the automatic discounts have been applied, so counting it shows
        // whether the regrouping ran, without looking at prices.
        f->DiscObj->AfterDiscAutomatApplied = [&](TObject *) { ++regrupate; };
        // The replacement brings an ordinary line of -2 in both cases and then, in the first one
        // only, a discount line with the mark Discounturi. That mark is how the import tells the
        // window about discounts, so the second case must end with a count of 0.
        f->RuleazaImportRosu = [&](TImportLiniiDoc &Imp, bool)
        {
            Rand(-2);
            if (!discounturi)
                return;
            // the reversed document's discount line
            const bool vechi = f->SkipDtCh;
            // The discount line is written by hand, since Rand can only make lines of type "=" for
            // article 1. The flag is handled as in Rand, so that the window does not react to a
            // line still being filled in.
            f->SkipDtCh = true;
            L()->Append();
            L()->Fields(fIESIRI1_Indexlocal)->SetAsInteger(L()->RecordCount() + 1);
            L()->Fields(fIESIRI1_Tiplinie)->SetAsString("G");
            L()->Fields(fIESIRI1_Cant)->SetAsFloat(1);
            L()->Fields(fIESIRI1_Pu)->SetAsFloat(2);
            L()->Post();
            f->SkipDtCh = vechi;
            Imp.Discounturi = true;
        };
        f->Generarepozitiiinrosu1Click(M("Generarepozitiiinrosu1"));
        EXPECT_EQ(regrupate, discounturi ? 1 : 0);
    }
}

// Both runs report the same document. The first makes "Storno " into "Storno F 12/10.01.2024;",
// and the second must recognise the text already there and add nothing.
TEST_F(IesiriRosuDb, ReversedDocumentsJoinTheRemarksOnceOverTwoRuns)
{
    Seteaza("InfoDocStornat", "1");
    Fereastra(19);
    Antet(fIESIRI_Obs, Variant(String("Storno ")));
    Rulare r;
    Ruleaza(r, "F 12/10.01.2024");
    f->Generarepozitiiinrosu1Click(M("Generarepozitiiinrosu1"));
    f->Generarepozitiiinrosu1Click(M("Generarepozitiiinrosu1"));
    EXPECT_EQ(T()->Fields(fIESIRI_Obs)->AsString(), String("Storno F 12/10.01.2024;"));
}

// The first run has a date and no partner and must reach the import, shown by kind 24 in the
// record. After the record is emptied and the date removed, the click ends in EAbort with the date
// message, and the 0 shows that the import was not reached.
TEST_F(IesiriRosuDb, ConsumptionNeedsADateButNoPartner)
{
    Fereastra(24);
    Antet(fIESIRI_Partener, Variant(static_cast<long long>(0)));
    Rulare r;
    Ruleaza(r);
    f->Generarepozitiiinrosu1Click(M("Generarepozitiiinrosu1"));
    EXPECT_EQ(r.tipImportat, 24) << "ran without a partner";
    r = {};
    Antet(fIESIRI_Datadoc, Variant());
    Mesaj m;
    ExpectMessage(m);
    EXPECT_THROW(f->Generarepozitiiinrosu1Click(M("Generarepozitiiinrosu1")), EAbort);
    EXPECT_EQ(m.text, String("Introdu data document !!"));
    EXPECT_EQ(r.tipImportat, 0);
    EXPECT_EQ(IesRosuDB, nullptr) << "nothing allocated before the checks";
}

// The replaced import throws in the middle of the run. The exception has to reach the caller, yet
// the clean-up must still happen: IesRosuDB is null again, the VAT percent is back to -1 and the
// import flag is down. Otherwise the next import would start from the state of the failed one.
TEST_F(IesiriRosuDb, AFailingImportStillReleasesTheModuleAndTheDocumentsVATPercent)
{
    Fereastra(19);
    Antet(T()->FieldByName("ProcTVADoc")->Index(), Variant(19.0));
    // The percent is copied from inside the import, the only moment when the global holds the
    // document's 19. After the exception it reads -1 again.
    double vazut = 0;
    f->RuleazaImportRosu = [&](TImportLiniiDoc &, bool)
    {
        vazut = g_ProcTVADoc;
        EXPECT_TRUE(f->flgFromImport);
        throw Exception("import oprit");
    };
    EXPECT_THROW(f->Generarepozitiiinrosu1Click(M("Generarepozitiiinrosu1")), Exception);
    EXPECT_DOUBLE_EQ(vazut, 19);
    EXPECT_DOUBLE_EQ(g_ProcTVADoc, -1);
    EXPECT_EQ(IesRosuDB, nullptr);
    EXPECT_FALSE(f->flgFromImport);
    // Livrari may not exist yet, so the pointer is tested first; the check then demands that, if
    // it does exist, the flag for keeping the links is down.
    EXPECT_FALSE(f->Livrari && f->Livrari->FaraRupereLagaturiLivr1);
}
// ---- automatic export ----

TEST(IesiriExportMod, FirmModeIsAdjustedForMarketplaceInvoicesAndPrintedDocuments)
{
    using M = TFrmIesiri::TModExport;
    // ModExport works on its arguments alone, so no window or database is opened. The expected
    // values stand in the order Mod, Mail, Atasament, Exporta. Constant 5 becomes mode 4 and works
    // on printed invoices too; 6 gives Mod 0 with Mail, and 7 gives Mod 0 with Atasament. Exporta
    // therefore cannot be derived from Mod: it is true for those two and false for constants 1 and
    // 9.
    struct Caz
    {
        const char *nume;
        int32_t tip;
        int64_t constanta;
        bool marketplace, listat;
        M asteptat;
    } cazuri[] = {
        {"0 nothing", 19, 0, false, false, {0, false, false, false}},
        {"1 nothing", 19, 1, false, false, {1, false, false, false}},
        {"2 opens", 19, 2, false, false, {2, false, false, true}},
        {"3 announces", 19, 3, false, false, {3, false, false, true}},
        {"3 on a printed invoice exports nothing", 19, 3, false, true, {0, false, false, false}},
        {"4 silent", 26, 4, false, false, {4, false, false, true}},
        {"5 silent even when printed", 19, 5, false, true, {4, false, false, true}},
        {"6 mails at every save", 19, 6, false, true, {0, true, false, true}},
        {"7 attaches", 20, 7, false, false, {0, false, true, true}},
        {"8 mails the agent", 19, 8, false, false, {1, true, false, true}},
        {"marketplace invoice with 0", 19, 0, true, true, {4, false, false, true}},
        {"other value", 19, 9, false, false, {9, false, false, false}},
        {"consumption never", 24, 4, true, false, {0, false, false, false}},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        const M m = TFrmIesiri::ModExport(c.tip, c.constanta, c.marketplace, c.listat);
        EXPECT_EQ(m.Mod, c.asteptat.Mod);
        EXPECT_EQ(m.Mail, c.asteptat.Mail);
        EXPECT_EQ(m.Atasament, c.asteptat.Atasament);
        EXPECT_EQ(m.Exporta, c.asteptat.Exporta);
    }
}

// Marketplace turns the header into an online order with the given order number. The tests change
// it between uploads without opening a new window.
class IesiriExportDb : public IesiriUrmariDb
{
protected:
    void Marketplace(const char *Nri)
    {
        Antet(T()->FieldByName("Platforma_Online")->Index(), Variant(static_cast<long long>(1)));
        Antet(fIESIRI_Nri, Variant(String(Nri)));
    }
};

// Uploads run against a local server that stores the requests and answers with the chosen status.
// The first request is checked whole: the path is cut to the file name, the public address ends in
// that name with the space written as %20, and order 4455-2 is sent as 4455.
TEST_F(IesiriExportDb, MarketplaceInvoiceFileIsAttachedToTheOrderNumberBeforeItsSuffix)
{
    // The list and the status are captured by reference and declared before the server, so they
    // are destroyed after it and stay valid for as long as it can answer. Changing stare later
    // changes the next answer.
    std::vector<platform::HttpServerRequest> cereri;
    int stare = 200;
    platform::LoopbackHttpServer server(
        [&](const platform::HttpServerRequest &r)
        {
            cereri.push_back(r);
            platform::HttpServerResponse a;
            a.StatusCode = stare;
            a.Body = stare == 200 ? "{\"isError\":false,\"results\":[]}" : "eroare";
            return a;
        });
    // BaseUrl is static and shared by the whole program, so the former address is kept here and
    // put back at the end of the test.
    const String vechi = TEmag::BaseUrl;
    TEmag::BaseUrl = server.BaseUrl() + "/";
    Seteaza("URLPDF_Emag", "http://public.test/facturi");
    Seteaza("emag_UserName", "vanzator");
    Seteaza("emag_Password", "p4r0la");
    Fereastra(19);
    Marketplace("4455-2");
    f->CheckUploadEMag("/tmp/export/FF 12.pdf");
    ASSERT_EQ(cereri.size(), 1u);
    EXPECT_EQ(cereri[0].Method, String("POST"));
    EXPECT_EQ(cereri[0].Target, String("/api-3/order/attachments/save"));
    EXPECT_EQ(String::fromStdString(cereri[0].Body),
              String("[{\"order_id\":\"4455\",\"name\":\"FF 12.pdf\",\"url\":\"http://public.test/facturi/FF%2012.pdf\","
                     "\"type\":\"1\",\"force_download\":\"1\"}]"));
    EXPECT_EQ(cereri[0].Header("Authorization"), String("Basic dmFuemF0b3I6cDRyMGxh"));
    // an order number without a suffix, and a marketplace that refuses: nothing reaches the user
    Marketplace("4456");
    // From here the server refuses. The request must still be sent, with 4456 unchanged because it
    // has no suffix, and the refusal must cause neither an exception nor a message.
    stare = 500;
    f->CheckUploadEMag("/tmp/export/FF 13.pdf");
    ASSERT_EQ(cereri.size(), 2u);
    EXPECT_NE(String::fromStdString(cereri[1].Body).indexOf("\"order_id\":\"4456\""), -1);
    // not a marketplace document
    Antet(T()->FieldByName("Platforma_Online")->Index(), Variant(static_cast<long long>(0)));
    // With the marketplace mark taken off, the method has to return before any request, so the
    // count stays at 2.
    f->CheckUploadEMag("/tmp/export/FF 14.pdf");
    EXPECT_EQ(cereri.size(), 2u);
    TEmag::BaseUrl = vechi;
}

// Constant 4 for an invoice is a mode that exports, as the table of ModExport shows. What stops
// the export here is the lack of a list configuration, and that must be told in one message.
TEST_F(IesiriExportDb, WithoutThePartnersListConfigurationNothingIsExported)
{
    Fereastra(19);
    Antet(fIESIRI_Operat, Variant(static_cast<long long>(1)));
    Seteaza("AutoExportF", "4");
    Mesaj m;
    ExpectMessage(m);
    f->TryAutoPrintDoc();
    EXPECT_EQ(Shown(m.text), Shown("Nu gasesc configurare implicita pentru aceasta lista#"));
}
// ---- production reports ----

class IesiriRaportareDb : public IesiriUrmariDb
{
protected:
    // The fixture owns both tables, while the module gets plain pointers to them. The test has to
    // set those pointers back to null before the tables are destroyed with the fixture.
    std::unique_ptr<TMemTable> Consum, Rez;
    void Tabele()
    {
        Consum = std::make_unique<TMemTable>(nullptr);
        // The order of the columns is part of the contract with Material, which appends its values
        // by position. A column added here needs its value at the same place there.
        for (const char *c : {"CodIes1", "Supliment", "CODOBIECT", "CODCOMANDA1", "Raportat", "CodGest", "CodIOArt",
                              "UMSec", "Paritate"})
            Consum->FieldDefs().Add(c, ftFloat, 0);
        Consum->FieldDefs().Add("DENUMIRE", ftString, 100);
        Consum->FieldDefs().Add("NrDoc", ftString, 30);
        Consum->CreateDataSet();
        Consum->Open();
        Rez = std::make_unique<TMemTable>(nullptr);
        for (const char *c : {"CodRezolvare", "CodNIRStoc", "CodNIRSer", "CodIOArt", "CodObiect", "CodLocatie",
                              "Rezolvat", "RezolvatUM1", "RezolvatUM2"})
            Rez->FieldDefs().Add(c, ftFloat, 0);
        Rez->CreateDataSet();
        Rez->Open();
    }
    void Material(int Cod, int Supliment, int Obiect, double Raportat, int Comanda = 0)
    {
        Consum->AppendRecord({Cod, Supliment, Obiect, Comanda, Raportat, 1, 1, 0, 1, String("Material"),
                              String("CI 7")});
    }
    void Luat(int Cod, int Pozitie, double Cant)
    {
        // Cod is the CodIes1 of a material and Cant the quantity taken from stock position
        // Pozitie. The article column is 1 in each row, even for a material of another article, so
        // it is the code that joins a take to its material.
        Rez->AppendRecord({Cod, Pozitie, 0, 1, 1, 0, Cant, 0, 0});
    }
    // The line of the article, and its delivery row's resolved mark and number of deliveries.
    void Linie(int64_t Obiect, String &TipLinie, double &Cant, int &Rezolvat, int &Livrari)
    {
        // The assertions need a function that returns nothing, hence the results by reference. A
        // failed search leaves only this function; the test goes on with the values the variables
        // had before.
        ASSERT_TRUE(L()->Locate("CodObiect", Variant(static_cast<long long>(Obiect)), {}));
        TipLinie = L()->Fields(fIESIRI1_Tiplinie)->AsString();
        Cant = L()->Fields(fIESIRI1_Cant)->AsFloat();
        const int64_t cod = L()->Fields(fIESIRI1_Codies1)->AsLargeInt();
        ASSERT_TRUE(IesiriDB->LivrTot->Locate("CodIesInt1", Variant(static_cast<long long>(cod)), {}))
            << Obiect << " of " << IesiriDB->LivrTot->RecordCount();
        Rezolvat = int(IesiriDB->LivrTot->Fields(fLIVRTOT_StocRezolvat)->AsInteger());
        Livrari = 0;
        TDataSet *l1 = IesiriDB->Livr1;
        for (l1->First(); !l1->Eof(); l1->Next())
            Livrari += l1->Fields(fLIVR1_CodIes1)->AsLargeInt() == cod ? 1 : 0;
    }
};

// Material 1 is planned and must not become a line, while 2, 3 and 4 are supplementary, which
// makes three lines. Material 2 takes 3 + 2 = 5 of 5 and is resolved. Material 3 takes 3 + 1 = 4
// of 5, so its row stays open although both deliveries are kept.
TEST_F(IesiriRaportareDb, SupplementaryMaterialsArriveWithTheirStockAndOnlyAFullTakeResolvesTheRow)
{
    Exec("UPDATE nart SET tiparticol = 1 WHERE codarticol = 3");
    KConst->ResetOne(String());
    Tabele();
    Material(1, 0, 4, 2, 55);
    Material(2, 1, 1, 5, 56);
    Material(3, 1, 2, 5);
    Material(4, 1, 3, 1);
    Luat(2, 801, 3);
    Luat(2, 802, 2);
    Luat(3, 803, 3);
    Luat(3, 804, 1);
    Fereastra(24);
    IesiriDB->TablaConsum = Consum.get();
    IesiriDB->TablaRez = Rez.get();
    f->SuplimentareBCFromTabela();
    // The pointers are needed for this one call and are cleared at once, so the checks below
    // already run without the module holding the fixture's tables.
    IesiriDB->TablaConsum = IesiriDB->TablaRez = nullptr;
    EXPECT_EQ(L()->RecordCount(), 3) << "the planned material is the chooser's";
    EXPECT_FALSE(L()->Locate("CodObiect", Variant(static_cast<long long>(4)), {}));
    String tip;
    double cant = 0;
    int rezolvat = 0, livrari = 0;
    Linie(1, tip, cant, rezolvat, livrari);
    EXPECT_EQ(tip, String("="));
    EXPECT_DOUBLE_EQ(cant, 5);
    EXPECT_EQ(rezolvat, 1) << "3 + 2 of 5";
    EXPECT_EQ(livrari, 2);
    EXPECT_EQ(L()->FieldByName("CmdInt")->AsString(), String("CI 7"));
    Linie(2, tip, cant, rezolvat, livrari);
    EXPECT_EQ(rezolvat, 0) << "3 + 1 of 5";
    EXPECT_EQ(livrari, 2);
    // The service line is searched for directly, because Linie would also demand a delivery row,
    // and this check says nothing about one.
    ASSERT_TRUE(L()->Locate("CodObiect", Variant(static_cast<long long>(3)), {}));
    EXPECT_EQ(L()->Fields(fIESIRI1_Tiplinie)->AsString(), String("S")) << "a service article";
    EXPECT_FALSE(Rez->Filtered());
    EXPECT_FALSE(f->flgFromImport);
}
// ---- first activation ----

TEST_F(IesiriUrmariDb, PartnerIsAskedFirstOnATypedInvoiceAndOnAnEditedInvoiceForDeliveryNotesWithAPartner)
{
    // The rule has two parts. For 19 and 20 the firm's setting decides, whatever partner is there,
    // as long as the document is not just viewed. For 26 the setting does not count and the
    // partner does: 7001 asks, 0 does not. A receipt does not ask, even with the setting on.
    struct Caz
    {
        const char *nume;
        int32_t tip;
        bool cerePartFirst, browse;
        int64_t partener;
        bool asteptat;
    } cazuri[] = {
        {"typed invoice", 19, true, false, 7001, true},
        {"typed delivery note", 20, true, false, 0, true},
        {"firm does not ask", 19, false, false, 7001, false},
        {"invoice only viewed", 19, true, true, 7001, false},
        {"invoice for delivery notes with a partner", 26, false, false, 7001, true},
        {"invoice for delivery notes without one", 26, false, false, 0, false},
        {"receipt", 21, true, false, 7001, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(c.tip);
        Antet(fIESIRI_Partener, Variant(static_cast<long long>(c.partener)));
        f->CerePartFirst = c.cerePartFirst;
        if (c.browse)
            T()->SetNetState(dsNetBrowse);
        EXPECT_EQ(f->NeedCerePartenerul(), c.asteptat);
        // The net state returns to insert in every case, also where it was not changed, so the
        // next Fereastra does not start from a window left in browse.
        T()->SetNetState(dsNetInsert);
    }
}

// Unlike the test before it, this one goes through the real opening: the setting is stored before
// Fereastra, and the pending messages are then processed, because the click comes after the window
// is up. A click leaves the header's partner, 7001, in OldPart.
TEST_F(IesiriUrmariDb, TypedInvoiceClicksThePartnerLookupAsSoonAsTheWindowIsUp)
{
    // the partner button's click handler remembers the partner the choice starts from
    for (auto [cere, apasat] : {std::pair{"1", true}, std::pair{"0", false}})
    {
        SCOPED_TRACE(cere);
        Seteaza("CerePartFirst", cere);
        Fereastra(19);
        h.ProcessMessages();
        EXPECT_EQ(f->OldPart == 7001, apasat);
    }
}

// A document generated from a weighing ticket, or a consumption note from a client order, opens with its lines'
// remains already as delivery rows; a line already delivered gets none, and the ticket's mark is cleared.
TEST_F(IesiriUrmariDb, AGeneratedDocumentOpensWithItsLinesRemainsAsDeliveryRows)
{
    // The expected list holds the quantities of the delivery rows after opening. In the second
    // case the 2 is the row written before, not a new one: 2 ordered less 2 delivered leaves
    // nothing. The last case shows that without either mark no row is made.
    struct
    {
        const char *caz;
        int32_t tip;
        bool bilet, dinComanda;
        double livrat; // already delivered on the line
        std::vector<String> randuri;
    } cazuri[] = {
        {"from a weighing ticket", 19, true, false, 0, {"2"}},
        {"from a weighing ticket, the line delivered", 19, true, false, 2, {"2"}},
        {"a consumption note from a client order", 24, false, true, 0, {"2"}},
        {"an ordinary document", 19, false, false, 0, {}},
    };
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        int64_t linie = 0;
        Fereastra(c.tip,
                  [&](TIesiriDB *m)
                  {
                      m->Iesiri1->Append();
                      m->Iesiri1->Fields(fIESIRI1_Indexlocal)->SetAsInteger(1);
                      m->Iesiri1->Fields(fIESIRI1_Tiplinie)->SetAsString("=");
                      m->Iesiri1->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(1);
                      m->Iesiri1->Fields(fIESIRI1_Cant)->SetAsFloat(2);
                      m->Iesiri1->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
                      m->Iesiri1->Post();
                      linie = m->Iesiri1->Fields(fIESIRI1_Codies1)->AsLargeInt();
                      if (c.livrat != 0)
                          LivrTot(linie, c.livrat);
                      m->GeneratDinBCAR = c.bilet;
                      m->BonConsFromCmdClient = c.dinComanda;
                  });
        // The test takes back the mark for the client order itself. The mark for the ticket is
        // left alone on purpose, because clearing it is the window's job and is checked two lines
        // below.
        IesiriDB->BonConsFromCmdClient = false;
        EXPECT_TRUE(f->Activated);
        EXPECT_FALSE(IesiriDB->GeneratDinBCAR);
        std::vector<String> cant = DinLivrTot(linie, "Cant");
        // The text of a number may come with decimals, so it is read and written again in a short
        // form; 2.00 and 2 then compare as equal.
        for (String &x : cant)
            x = FormatFloat("0.##", StrToFloat(x));
        EXPECT_EQ(cant, c.randuri);
    }
}

// A production hand-over's lines get their remains delivered from the production's management unit, with the
// accounting type the consumption table names for each line, and the line forgets its link to that table.
TEST_F(IesiriUrmariDb, AProductionHandOverDeliversFromTheProductionsUnitByTheConsumptionTable)
{
    auto consum = std::make_unique<TMemTable>(nullptr);
    for (const char *c : {"CodIntr1", "CodIOArt"})
        consum->FieldDefs().Add(c, ftFloat, 0);
    consum->CreateDataSet();
    consum->Open();
    // The row joins the line through 901, the code that the line below carries in Codcmdint1, and
    // gives accounting type 1 for it. Unit 3 does not come from this table but from the header.
    consum->AppendRecord({901, 1});
    int64_t linie = 0;
    Fereastra(19,
              [&](TIesiriDB *m)
              {
                  m->IesTable->Fields(fIESIRI_Codgestprod)->SetAsLargeInt(3);
                  m->Iesiri1->Append();
                  m->Iesiri1->Fields(fIESIRI1_Indexlocal)->SetAsInteger(1);
                  m->Iesiri1->Fields(fIESIRI1_Tiplinie)->SetAsString("=");
                  m->Iesiri1->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(1);
                  m->Iesiri1->Fields(fIESIRI1_Cant)->SetAsFloat(2);
                  m->Iesiri1->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
                  m->Iesiri1->Fields(fIESIRI1_Codcmdint1)->SetAsLargeInt(901);
                  m->Iesiri1->Post();
                  linie = m->Iesiri1->Fields(fIESIRI1_Codies1)->AsLargeInt();
                  // The table is lent to the module as a plain pointer and must live until the
                  // window has opened. The test clears the pointer and the mark afterwards, before
                  // consum is destroyed.
                  m->TablaConsum = consum.get();
                  m->FromFAZ = true;
                  Seteaza("PrelCMDStocLink", "1");
              });
    IesiriDB->FromFAZ = false;
    IesiriDB->TablaConsum = nullptr;
    EXPECT_EQ(DinLivrTot(linie, "Gest"), (std::vector<String>{"3"}));
    EXPECT_EQ(DinLivrTot(linie, "CodIoArt"), (std::vector<String>{"1"}));
    ASSERT_TRUE(L()->Locate("CodIes1", Variant(static_cast<long long>(linie)), {}));
    // The line's code of 901 is needed only to find the accounting type. Once the delivery row
    // exists it has to be 0, so that it is not taken for a real internal order.
    EXPECT_EQ(L()->Fields(fIESIRI1_Codcmdint1)->AsLargeInt(), 0);
}

// A window opened for a report starts blended out. With no line to work on, the opening must still
// reach the point where the blending is switched off, or the user would be left with an invisible
// window.
TEST_F(IesiriUrmariDb, ReportWithoutLinesBecomesVisible)
{
    Fereastra(24, [](TIesiriDB *m) { m->FromRaportare = true; });
    IesiriDB->FromRaportare = false;
    EXPECT_TRUE(f->Activated);
    EXPECT_FALSE(f->AlphaBlend());
}

// The same report is opened twice, without and with the restriction to one order. The table row
// offers unit 3 in CodGest and unit 2 in CodGestImp; without the restriction the delivery row gets
// 3, with it the row gets 2.
TEST_F(IesiriUrmariDb, OneOrderRestrictionLeavesTheUnitToTheImplicitUnitsOfTheReport)
{
    auto consum = std::make_unique<TMemTable>(nullptr);
    for (const char *c : {"CodIes1", "CodCmdProdMat", "CodGest", "CodIoart", "CodGestImp", "CodIoartImp"})
        consum->FieldDefs().Add(c, ftFloat, 0);
    consum->CreateDataSet();
    consum->Open();
    consum->AppendRecord({0, 811, 3, 1, 2, 1});
    Seteaza("TabCentralizareRP", "1");
    Seteaza("CIBCImplicite", "1");
    for (auto [doarComanda, gest] : {std::pair{int64_t(0), "3"}, std::pair{int64_t(1), "2"}})
    {
        SCOPED_TRACE(doarComanda);
        // the report's line, delivery row and production link are in the module before the window opens
        Fereastra(24,
                  [&](TIesiriDB *m)
                  {
                      m->Iesiri1->Append();
                      m->Iesiri1->Fields(fIESIRI1_Indexlocal)->SetAsInteger(1);
                      m->Iesiri1->Fields(fIESIRI1_Tiplinie)->SetAsString("=");
                      m->Iesiri1->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(1);
                      m->Iesiri1->Fields(fIESIRI1_Cant)->SetAsFloat(2);
                      m->Iesiri1->Post();
                      const int64_t c = m->Iesiri1->Fields(fIESIRI1_Codies1)->AsLargeInt();
                      LivrTot(c, 2);
                      ProdLink(c, 811);
                      m->TablaConsum = consum.get();
                      m->DoarDePeComanda = doarComanda;
                      m->FromRaportare = true;
                      Seteaza("PrelCMDStocLink", "1");
                  });
        const int64_t c1 = L()->Fields(fIESIRI1_Codies1)->AsLargeInt();
        // The marks and the table pointer are cleared in each round, so the second round starts
        // with just the values its own function sets.
        IesiriDB->FromRaportare = false;
        IesiriDB->DoarDePeComanda = 0;
        IesiriDB->TablaConsum = nullptr;
        EXPECT_EQ(DinLivrTot(c1, "Gest"), (std::vector<String>{gest}));
        EXPECT_FALSE(f->AlphaBlend());
    }
}
// ---- projects and templates ----

class IesiriProiectDb : public IesiriUrmariDb
{
protected:
    // FloatToStr may write the decimal separator of the locale. A comma inside a list of SQL
    // values would split 1.5 into two values, so it is turned into a point.
    static String Sql(double v) { return FloatToStr(v).replace(',', '.'); }
    // A project made for RootCant units of product (article 4).
    void Proiect(int64_t Cod, double RootCant)
    {
        Exec("INSERT INTO proiect (codproiect) VALUES (" + IntToStr(Cod) + ")");
        // The root node has the project's code times 10, so 9701 gives 97010, and a null
        // nodoriginal marks it as the root. Its quantity is the amount of product that the
        // materials below it are meant for.
        Exec("INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, nodoriginal, cant) VALUES (" +
             IntToStr(Cod * 10) + ", " + IntToStr(Cod) + ", 4, NULL, " + Sql(RootCant) + ")");
    }
    // A material node of the project: article, quantity and the production material's dimensions.
    void Nod(int64_t Proiect, int64_t Nod, int64_t Obiect, double Cant, double D1)
    {
        // The production material and the node share one code, and the node refers to the
        // material, so the material is inserted first. The node hangs under the project's root by
        // the code Proiect * 10, which means Proiect must be called before.
        Exec("INSERT INTO prodmat (codprodmat, codobiect, cant, d1, d2, d3, cantum1) VALUES (" + IntToStr(Nod) + ", " +
             IntToStr(Obiect) + ", " + Sql(Cant) + ", " + Sql(D1) + ", 0, 0, 0)");
        Exec("INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, nodoriginal, cant, codprodmat) VALUES (" +
             IntToStr(Nod) + ", " + IntToStr(Proiect) + ", " + IntToStr(Obiect) + ", " + IntToStr(Proiect * 10) + ", " +
             Sql(Cant) + ", " + IntToStr(Nod) + ")");
    }
    // The project chosen for that quantity of product.
    void Importa(int64_t Proiect, double Produs)
    {
        auto p = std::make_unique<TMemTable>(nullptr);
        p->FieldDefs().Add("CodProiect", ftFloat, 0);
        p->FieldDefs().Add("Cant", ftFloat, 0);
        p->CreateDataSet();
        p->Open();
        p->AppendRecord({double(Proiect), 10.0});
        // Replaces the question about the quantity of product: the number goes into
        // MajorariClient, where the window reads it, and 1 is returned as the accepted answer.
        // Produs is copied, so the hook stays valid after Importa returns.
        f->CereCantitateProdus = [this, Produs]
        {
            T()->FieldByName("MajorariClient")->SetAsFloat(Produs);
            return 1;
        };
        // The choice is made as if by Enter, character 13. The last argument comes back false,
        // which tells the lookup not to write the project's code into its field.
        QChar k(13);
        bool alege = true;
        f->OnChooseProiectImp(k, p.get(), alege);
        EXPECT_FALSE(alege) << "the project never goes into the lookup's field";
    }
    std::vector<std::pair<double, double>> CantitatiSiD1() const
    {
        std::vector<std::pair<double, double>> r;
        for (L()->First(); !L()->Eof(); L()->Next())
            r.emplace_back(L()->Fields(fIESIRI1_Cant)->AsFloat(), L()->Fields(fIESIRI1_D1)->AsFloat());
        return r;
    }
};

// The project is made for 10 units and 25 are typed, so every quantity grows by 25 / 10 = 2.5.
// Article 1 goes from 4 to 10. The two nodes of article 2 with dimension 1.5 join into (2 + 3) *
// 2.5 = 12.5, while the one with dimension 2 keeps its own line of 2.5. A second import adds to
// the same lines and doubles them.
TEST_F(IesiriProiectDb, ProjectMaterialsGrowByTheShareOfTheProductTypedAndSameDimensionsShareALine)
{
    Proiect(9701, 10);
    Nod(9701, 97011, 1, 4, 0);
    Nod(9701, 97012, 2, 2, 1.5);
    Nod(9701, 97013, 2, 3, 1.5);
    Nod(9701, 97014, 2, 1, 2);
    Fereastra(19);
    Importa(9701, 25);
    EXPECT_DOUBLE_EQ(T()->FieldByName("MajorariClient")->AsFloat(), 25);
    using P = std::vector<std::pair<double, double>>;
    EXPECT_EQ(CantitatiSiD1(), (P{{10, 0}, {12.5, 1.5}, {2.5, 2}}));
    Importa(9701, 25);
    EXPECT_EQ(CantitatiSiD1(), (P{{20, 0}, {25, 1.5}, {5, 2}})) << "again into the same lines";
}

// The typed quantity is divided by that of the root node, here 0. The import has to stop with a
// message before the division and before any line is added.
TEST_F(IesiriProiectDb, ProjectForNoProductIsRefusedInsteadOfDividedByZero)
{
    Proiect(9702, 0);
    Nod(9702, 97021, 1, 4, 0);
    Fereastra(19);
    Mesaj m;
    ExpectMessage(m);
    Importa(9702, 25);
    EXPECT_EQ(m.text, String("Proiectul nu are cantitate de produs !"));
    EXPECT_TRUE(L()->IsEmpty());
}

TEST_F(IesiriProiectDb, TemplatesAreSavedOnlyWhileBrowsingAndLoadedOnlyIntoANewDocumentInEdit)
{
    // each refusal is silent: no template menu, no message (an unexpected one fails the test)
    Fereastra(19);
    // Three refusals in turn. The new header is in edit, so saving is refused; with code 96001 the
    // document is no longer new, so loading is refused; after Cancel the header is out of edit, so
    // loading is refused again.
    f->SalvareSABLONClick(nullptr);
    Antet(fIESIRI_Codies, Variant(static_cast<long long>(96001)));
    f->ImportdinSABLONClick(nullptr);
    T()->Cancel();
    f->ImportdinSABLONClick(nullptr);
    EXPECT_TRUE(L()->IsEmpty());
}
// ---- default recipes and automatic discharge ----

TEST_F(IesiriUrmariDb, ValueTrackedRowsTakeTheImplicitProjectsRootRecipeElseTheImplicitRecipe)
{
    // Article 1 has an ordinary recipe, 9801, and an implicit project whose root names it. Article
    // 2 has the implicit recipe 9802, and its project is not implicit. Article 4 has just an
    // implicit recipe, 9803. This separates the path through the project from the path through the
    // recipe.
    Exec("INSERT INTO prodcomp (codprodcomp, codobiect, implicit) VALUES (9801, 1, 0), (9802, 2, 1), (9803, 4, 1)");
    Exec("INSERT INTO proiect (codproiect, codobiectprod, implicit) VALUES (9811, 1, 1), (9812, 2, 0)");
    Exec("INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, nodoriginal, cant, codreteta) VALUES "
         "(98110, 9811, 1, NULL, 1, 9801), (98120, 9812, 2, NULL, 1, 9802)");
    Fereastra(19);
    Exec("INSERT INTO tmp_manevra (codunic) VALUES (1), (2), (4)");
    auto d = std::make_unique<TMemTable>(nullptr);
    for (const char *c : {"MG", "CodIOArt", "CodObiect", "CodProiect", "CodProdComp"})
        d->FieldDefs().Add(c, ftFloat, 0);
    d->CreateDataSet();
    d->Open();
    // a simple implicit project, a recipe without an implicit project, an article not tracked by value
    d->AppendRecord({5, 0, 1, 0, 0});
    d->AppendRecord({5, 0, 2, 0, 0});
    d->AppendRecord({0, 0, 4, 0, 0});
    IesiriDB->SetareRetetaImplicita(d.get(), false);
    std::vector<std::pair<int64_t, int64_t>> r;
    for (d->First(); !d->Eof(); d->Next())
        r.emplace_back(d->FieldByName("CodProiect")->AsLargeInt(), d->FieldByName("CodProdComp")->AsLargeInt());
    EXPECT_EQ(r, (std::vector<std::pair<int64_t, int64_t>>{{9811, 9801}, {0, 9802}, {0, 0}}));
    // The same rows are served again, now in bulk, where MG no longer matters: the third row gets
    // 9803. The rows are not emptied in between, so only the one still without a recipe is
    // checked.
    IesiriDB->SetareRetetaImplicita(d.get(), true);
    d->Last();
    EXPECT_EQ(d->FieldByName("CodProdComp")->AsLargeInt(), 9803) << "in bulk every row is served";
}

// Walks the two stops after the user has confirmed the start. With type 0 in the settings and 0
// chosen by hand there is no accounting type to work with; with type 1 the procedure gets further
// and stops because the view has no value deliveries.
TEST_F(IesiriUrmariDb, AutomaticDischargeNeedsAValueAccountingTypeAndValueDeliveries)
{
    Fereastra(19);
    struct Caz
    {
        const char *nume;
        int64_t ales;
        const char *mesaj;
    } cazuri[] = {
        // the marker "``" of a message is not shown
        {"no type set or chosen", 0, "Nu ai setat in constante si nici nu ai selectat manual un tip contabil implicit "
                                     "la onorare valoric"},
        {"no value delivery in the view", 1, "Nu exista livrari valorice la facturile din view"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Seteaza("CodIoArtVal", IntToStr(c.ales));
        // Plays a user who closes the choice of accounting type without picking one. In the first
        // case the result 0 leads to the first message; in the second the setting already gives a
        // type.
        IesiriDB->AlegeIoArtValoric = [](TDataSet *) { return int64_t(0); };
        String intrebare, eroare;
        // The two dialogs are answered in the order in which they are lined up: Yes to the
        // question, then OK to the error. Both texts are kept while their forms are open and
        // compared after the call has ended.
        h.ExpectModal(
            [&](TCustomForm &form)
            {
                auto &d = dynamic_cast<TMessageForm &>(form);
                intrebare = d.MsgLAbel->Caption();
                h.Click(d.BtnDa);
            });
        h.ExpectModal(
            [&](TCustomForm &form)
            {
                auto &d = dynamic_cast<TMessageForm &>(form);
                eroare = d.MsgLAbel->Caption();
                h.Click(d.BtnOk);
            });
        IesiriDB->DescarcareAutomataStoc(nullptr);
        EXPECT_EQ(Trim(intrebare), String("Incep procedura de descarcare automata stocuri ?"));
        EXPECT_EQ(Trim(eroare), String(c.mesaj));
        // The hook belongs to the module, not to this test, so it is removed after each case and
        // later code gets the normal choice back.
        IesiriDB->AlegeIoArtValoric = nullptr;
    }
}
} // namespace
