// The offer window's lines grid offscreen over the sandbox: a line moved to another position, the recipe's price in
// the offer's currency, the production section missing, the day title buttons for the following lines, and the
// lines over a discount limit painted.
#include "tests/sales/OfferWindowFixture.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvMessage.h"
#include "lists/ListaExport.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Dialogs.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using offertests::OfferWindow;

namespace
{
// Fixture for the lines grid. Each line's CantMin doubles as its identity, so the order after a
// move can be read back as a string of numbers, whatever happened to IndexLocal.
class OfferGrid : public OfferWindow
{
protected:
    // An offer of n lines in the article's order 1..n, each CantMin equal to its number.
    void Oferta(int n)
    {
        Fereastra(tipofe::Client);
        Antet();
        // The lines are posted with the reactions off, so they hold just the values put here; the
        // flag is lowered again so that the action under test runs as usual.
        f->fSkipFromPost = true;
        for (int i = 1; i <= n; ++i)
        {
            L()->Append();
            PuneL("CodObiect", Variant(int64_t(98011)));
            PuneL("DenObiect", Variant(String("Profil 40")));
            PuneL("CantMin", Variant(double(i)));
            L()->Post();
        }
        f->fSkipFromPost = false;
        // Makes record numbers and traversal follow the line order, which SetRecNo and Ordine
        // depend on.
        L()->SetIndexName("IndexLocal");
    }
    // Leaves the cursor past the last line, so a caller that needs a current line has to position
    // it again.
    String Ordine()
    {
        String s;
        for (L()->First(); !L()->Eof(); L()->Next())
            s += String(s.isEmpty() ? "" : " ") + FloatToStr(L()->FieldByName("CantMin")->AsFloat());
        return s;
    }
    // The position typed in the panel.
    void Pozitie(int Poz)
    {
        // Only queues the answer; it has to be called before the action that opens the panel.
        h.ExpectModal(
            [Poz](TCustomForm &form)
            {
                auto &p = dynamic_cast<TQlvDataPanelFrm &>(form);
                TDataSet *d = p.MainFieldEdit->DataSource()->DataSet();
                d->Edit();
                d->FieldByName("Pozitie")->SetAsInteger(Poz);
                d->Post();
                p.SetModalResult(mrOk);
            });
    }
};
} // namespace

TEST_F(OfferGrid, ALineMovedToAnotherPosition)
{
    Oferta(8);
    L()->SetRecNo(5);
    Pozitie(2);
    f->MutaLinia();
    EXPECT_EQ(Ordine(), "1 5 2 3 4 6 7 8");
    L()->First();
    EXPECT_EQ(L()->FieldByName("IndexLocal")->AsInteger(), 1);
    L()->Next();
    EXPECT_EQ(L()->FieldByName("IndexLocal")->AsInteger(), 2);
    // From the third line on, only strictly rising IndexLocal values are required; gaps in the
    // numbering are allowed.
    int anterior = 2;
    for (L()->Next(); !L()->Eof(); L()->Next())
    {
        EXPECT_GT(L()->FieldByName("IndexLocal")->AsInteger(), anterior);
        anterior = L()->FieldByName("IndexLocal")->AsInteger();
    }
    // With 8 lines, 0 and 9 fall outside the valid positions, and 3 is where the line already
    // stands. None of them may change the order.
    for (int poz : {0, 9, 3})
    {
        SCOPED_TRACE(poz);
        L()->SetRecNo(3);
        Pozitie(poz);
        f->MutaLinia();
        EXPECT_EQ(Ordine(), "1 5 2 3 4 6 7 8");
    }
}

TEST_F(OfferGrid, TheRecipesPriceInTheOffersCurrency)
{
    // The currencies may already be in the sandbox, in which case the existing rows are kept.
    Exec("INSERT INTO nmonede (codmoneda, simbol) VALUES (0, 'LEI'), (2, 'EUR'), (3, 'USD') ON CONFLICT DO NOTHING");
    // The day is stored as a count from 1899-12-30, the zero of the Delphi date type, so 1 March
    // 2024 is 45352.
    Exec("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES (2, 96, DATE '2024-03-01' - DATE "
         "'1899-12-30', 5), (3, 96, DATE '2024-03-01' - DATE '1899-12-30', 4)");
    K("BancaSitV", "96");
    // a recipe in euro: 10 euro, 48 lei
    Exec("INSERT INTO prodcomp (codprodcomp, codobiect, pret, pretvaluta, codmoneda) VALUES (98601, 98011, 48, 10, 2)");
    struct Caz
    {
        const char *nume;
        int64_t moneda;
        double pu;
    };
    // In euro the recipe's 10 is taken directly. In lei it is 10 x 5 = 50, not the stored 48. In
    // the third currency the stored lei price is used, 48 / 4 = 12, where going through the euro
    // price would give 12.5. The figures are chosen so that each route gives a different result.
    for (const Caz &c : {Caz{"the recipe's currency", 2, 10}, Caz{"lei: at the reference rate", 0, 50},
                         Caz{"a third currency: the lei price at its rate", 3, 12}})
    {
        SCOPED_TRACE(c.nume);
        Oferta(1);
        Pune("Moneda", Variant(c.moneda));
        // The offer is dated two weeks after the rates, so the expected prices rely on the rate of
        // 1 March being found for a later day of that month.
        Pune("DATAOFERTA", Variant(EncodeDate(2024, 3, 15)));
        Pune("An", Variant(int64_t(2024)));
        Pune("Luna", Variant(int64_t(3)));
        // The recipe is set without reactions, so the price checked below comes from the explicit
        // call to PreiaPretDinReteta.
        f->fSkipFromPost = true;
        PuneL("CodReteta", Variant(int64_t(98601)));
        L()->Post();
        f->fSkipFromPost = false;
        f->PreiaPretDinReteta();
        EXPECT_DOUBLE_EQ(L()->FieldByName("PU")->AsFloat(), c.pu);
    }
}

TEST_F(OfferGrid, ARecipeNeedsAProductionSection)
{
    Oferta(1);
    // No section is added for subunit 97, so the recipe has to stop with the message. The import
    // test below adds one for its own subunit.
    Pune("Subunitatea", Variant(int64_t(97)));
    f->Reteta();
    ASSERT_FALSE(mesaje.empty());
    EXPECT_EQ(mesaje.back(), "Nu exista sectie de productie in subunitatea de lucru !``");
}

TEST_F(OfferGrid, ALineWithoutRecipeGetsOneImportedFromTheChosenSheet)
{
    // the layout file lives in the program folder: one of this process's own
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const String vechi = ProgramFolder();
    platform::SetProgramFolder(dir.path() + "/");
    QFile ini(ProgramFolder() + "ImportXLS.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Columns are counted from 0: code, quantity, price. LINIE_START=1 matches the sheet written
    // below, whose row 0 holds the headings.
    ini.write("[MATERIALE]\nID_ART=0\nCANT=1\nPRET=2\nLINIE_START=1\n");
    // Closed here so that the content is on disk before the import reads it.
    ini.close();
    const String fisier = dir.path() + "/profil.xlsx";
    {
        auto x = ListaExport::NewXlsxWriter(fisier);
        x->AddSheet("Foaie");
        const std::vector<std::vector<String>> randuri = {{"Cod", "Cant", "Pret"}, {"PR-98012", "2", "12.5"},
                                                         {"PR-98013", "4", "1.25"}};
        for (size_t r = 0; r < randuri.size(); ++r)
            for (size_t c = 0; c < randuri[r].size(); ++c)
                x->WriteString(0, int(c), int(r), -1, randuri[r][c]);
        x->Save();
    }
    // The codextern values equal the codes in the sheet's first column; this is how the imported
    // rows find their articles.
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, codextern) VALUES (98012, 98001, 'Surub', "
         "'PR-98012'), (98013, 98001, 'Piulita', 'PR-98013')");
    Oferta(1);
    Pune("Subunitatea", Variant(int64_t(2)));
    Exec("INSERT INTO ngest (codgest, den_gest, tip, codsubunit) VALUES (98021, 'Sectie oferte', 2, 2)");
    String initial;
    // Stands in for the file dialog: keeps the filter it was opened with, names the sheet and
    // returns true as if confirmed.
    h.ExpectCommonDialog(
        [&](TCommonDialog &d)
        {
            auto &o = dynamic_cast<TOpenDialog &>(d);
            initial = o.Filter();
            o.SetFileName(fisier);
            return true;
        });
    f->Reteta();
    // Put back before the checks, because a failed ASSERT leaves the test at once and later tests
    // would keep the temporary folder.
    platform::SetProgramFolder(vechi);
    EXPECT_EQ(initial, "Fisiere excel|*.xls;*.xlsx");
    const int64_t reteta = L()->FieldByName("CodReteta")->AsLargeInt();
    ASSERT_GT(reteta, 0) << (mesaje.empty() ? std::string() : mesaje.back().toStdString());
    EXPECT_GT(L()->FieldByName("CodProiect")->AsLargeInt(), 0);
    EXPECT_EQ(L()->FieldByName("Consum")->AsInteger(), 1);
    // what was saved, as another session reads it
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    const String r = IntToStr(reteta);
    // The recipe belongs to the line's article, and its remark is the file name without the
    // folder.
    EXPECT_EQ(Scalar(b, "SELECT codobiect || ':' || obs FROM prodcomp WHERE codprodcomp = " + r), "98011:profil.xlsx");
    EXPECT_EQ(Scalar(b, "SELECT string_agg(codobiect || ':' || cant::float8 || ':' || pret::float8, ' ' ORDER BY "
                        "indexlocal) FROM prodmat WHERE codprodcomp = " +
                            r),
              "98012:2:12.5 98013:4:1.25");
    EXPECT_EQ(Scalar(b, "SELECT min(codgest)::text FROM prodgest WHERE codprodcomp = " + r), "98021");
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM proiectnod WHERE codreteta = " + r + " AND codproiect = " +
                            IntToStr(L()->FieldByName("CodProiect")->AsLargeInt())),
              "1");
}

TEST_F(OfferGrid, TheDayTitleButtonsChangeOnlyTheFollowingLines)
{
    Oferta(4);
    L()->SetRecNo(2);
    PuneL("ZileL", Variant(int64_t(15)));
    L()->Post();
    // The answer for the confirmation is queued before the click; the question text is collected
    // in intrebari.
    raspunsuri = {true};
    f->ZileLTitleButtonClick();
    ASSERT_EQ(intrebari.size(), 1u);
    EXPECT_EQ(intrebari.back(), "Pun 15 zile livrare la toate articolele care urmeaza ?");
    String zile;
    for (L()->First(); !L()->Eof(); L()->Next())
        zile += IntToStr(L()->FieldByName("ZileL")->AsLargeInt()) + " ";
    EXPECT_EQ(zile, "0 15 15 15 ");

    // No: nothing; a browsed offer: not asked
    raspunsuri = {false};
    // The loop above ended past the last line, so the cursor is set back to the first. After a No,
    // that line alone holds 30.
    L()->SetRecNo(1);
    PuneL("ZileC", Variant(int64_t(30)));
    L()->Post();
    f->ZileCTitleButtonClick();
    int cu = 0;
    for (L()->First(); !L()->Eof(); L()->Next())
        cu += L()->FieldByName("ZileC")->AsLargeInt() == 30;
    EXPECT_EQ(cu, 1);
}

TEST_F(OfferGrid, ALineOverADiscountLimitIsPainted)
{
    Oferta(2);
    // Posts the flag on the first line, lets the grid repaint and returns the colour of a point
    // inside that row. Both calls read the same point, so only the flag can account for a
    // difference.
    auto pixel = [this](int64_t Flg)
    {
        L()->First();
        f->fSkipFromPost = true;
        PuneL("flgColor", Variant(Flg));
        L()->Post();
        f->fSkipFromPost = false;
        // the second row current, so that the first shows its own colour
        L()->Last();
        h.ProcessMessages();
        return h.Pixel(h.Grab(f->LArtDoc), 120, 26);
    };
    const TColor simplu = pixel(0), marcat = pixel(1);
    EXPECT_NE(simplu, marcat);
    // TColor keeps red in the lowest byte, then green, then blue. The painted line has to be
    // clearly reddish, with red more than 40 above green.
    const int r = marcat & 0xFF, g = (marcat >> 8) & 0xFF, b = (marcat >> 16) & 0xFF;
    EXPECT_GT(r, g + 40) << std::hex << marcat;
}

TEST_F(OfferGrid, AProjectChosenForALineGivesItsFunctionalOrHiddenProjectAndRootRecipe)
{
    Exec("INSERT INTO prodcomp (codprodcomp, codobiect, pret) VALUES (98602, 98011, 7)");
    // Project 98702 names 98701 in codutilizare, while 98703 names none. 98704 is for another
    // article and must not be offered.
    Exec("INSERT INTO proiect (codproiect, versiune, finalizat, activ, codobiectprod, codutilizare) VALUES "
         "(98701, 'Functional', 1, 1, 98011, 0), (98702, 'Cu functional', 1, 1, 98011, 98701), "
         "(98703, 'Fara', 1, 1, 98011, 0), (98704, 'Alt articol', 1, 1, 98012, 0)");
    // 98702 has no node of its own, so in the first case recipe 98602 can only come from the root
    // node of 98701.
    Exec("INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, tip, nodoriginal, cant, codreteta) VALUES "
         "(987011, 98701, 98011, 1, 0, 1, 98602), (987031, 98703, 98011, 1, 0, 1, 98602)");
    struct Caz
    {
        const char *nume;
        int64_t ales;
        bool ascuns;        // the line gets the hidden copy of the chosen project
        int64_t proiect;    // else this project
    };
    for (const Caz &c : {Caz{"with a functional project", 98702, false, 98701}, Caz{"without", 98703, true, 0}})
    {
        SCOPED_TRACE(c.nume);
        Oferta(1);
        std::vector<int64_t> oferite;
        // Replaces the choice dialog: it notes every project offered, then picks the one of the
        // case. It captures locals of this iteration by reference, so it is valid only until the
        // iteration ends.
        f->AlegeProiect = [&](TDataSet *v, int64_t &Ales)
        {
            for (v->First(); !v->Eof(); v->Next())
                oferite.push_back(v->FieldByName("CodProiect")->AsLargeInt());
            Ales = c.ales;
            return true;
        };
        f->AlegeProiectLinie();
        EXPECT_EQ(oferite, (std::vector<int64_t>{98701, 98702, 98703})) << "the line's article's finished projects";
        const int64_t p = L()->FieldByName("CodProiect")->AsLargeInt();
        // Without a functional project the line gets a new project whose number is not known
        // beforehand, so it is recognised by ascuns = 1 and by codproiectorig pointing back to
        // 98703.
        if (c.ascuns)
            EXPECT_EQ(Val("SELECT ascuns || ':' || codproiectorig FROM proiect WHERE codproiect = " + IntToStr(p)),
                      "1:98703");
        else
            EXPECT_EQ(p, c.proiect);
        EXPECT_EQ(L()->FieldByName("CodReteta")->AsLargeInt(), 98602);
        EXPECT_EQ(L()->FieldByName("Consum")->AsInteger(), 1);
        EXPECT_FALSE(L()->FieldByName("Proiect")->AsString().isEmpty());
        // The flag must be down again after the choice, or later posts of the lines would pass
        // without their reactions.
        EXPECT_FALSE(f->fSkipFromPost);
    }
}
