// What the offer window hands to other parts, offscreen over the sandbox: the print of the offer with its
// watermark, the comparison's preconditions, the pro-forma dialog (its copies, prices, colours and totals, a
// picture, its print, one at a time) and the export to a document template (the tags and their values, a
// natural person's delegate, the units' parity, the session's firm, a twelve-line offer, the server's sums).
#include "tests/sales/OfferWindowFixture.h"

#include "sales/offers/FakeOfe.h"
#include "sales/offers/ListOferta.h"
#include "sales/offers/OfeToWord.h"
#include "sales/orders/CmdToWord.h"

#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDataEnv.h"
#include "session/NConstDB.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/os/Zip.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/RichEdit.h"

#include <QTemporaryDir>

using offertests::OfferWindow;

namespace
{
// Replaces the window's two print steps, choosing a list version and running the list, with hooks
// that record what they were given. A test sets the offer's state, presses the print button and
// then compares the recorded versions and lists; versiune decides whether the choice of a version
// succeeds. The hooks sit on the window, so Tiparire has to be called again after each new window.
class OfferPrint : public OfferWindow
{
protected:
    // The window's print hooks: every version accepted unless told otherwise, the list recorded, not run.
    void Tiparire()
    {
        f->CereVersiuneLista = [this](int64_t Id, TComponent *) {
            versiuni.push_back(Id);
            return versiune;
        };
        f->TiparesteLista = [this](TListOferta &l) {
            tiparite.push_back({l.Id, l.WallPaper, l.CodDoc, l.TipDoc});
            return true;
        };
    }
    // Copies of the list's settings, so that they can be checked after the print call has
    // returned.
    struct Tiparit
    {
        int32_t Id;
        String WallPaper;
        int64_t CodDoc, TipDoc;
    };
    std::vector<int64_t> versiuni;
    std::vector<Tiparit> tiparite;
    bool versiune = true;
};

TEST_F(OfferPrint, TheWatermarkFollowsTheOffersState)
{
    struct Caz
    {
        const char *nume;
        int32_t tip;
        // OFERTAT carries the approval: the saved supplier offer counts as approved when it is 1.
        int anulat, operat, ofertat;
        const char *neoperat, *neaprobat;
        bool tiparit;
        const char *wallpaper;
    };
    // The cancelled mark wins over a missing approval and even over the ban on printing unapproved
    // offers, as the first case shows. An unapproved supplier offer is refused unless
    // PrintNeaprobat allows it, and an unsaved one is printed either way, PrintNeoperat deciding
    // just the mark.
    const Caz cazuri[] = {
        {"cancelled, even unapproved", tipofe::Furnizor, 1, 1, 0, "0", "0", true, "Anulat"},
        {"saved, unapproved, not allowed", tipofe::Furnizor, 0, 1, 0, "0", "0", false, ""},
        {"saved, unapproved, allowed", tipofe::Furnizor, 0, 1, 0, "0", "1", true, "Neaprobat"},
        {"saved and approved", tipofe::Furnizor, 0, 1, 1, "0", "0", true, ""},
        {"unsaved, marked", tipofe::Furnizor, 0, 0, 0, "1", "0", true, "Neoperat"},
        {"unsaved, unmarked", tipofe::Furnizor, 0, 0, 0, "0", "0", true, ""},
        {"saved client offer: no approvals", tipofe::Client, 0, 1, 0, "0", "0", true, ""},
    };
    // With approvals switched on, the client offer in the last case shows that they concern
    // supplier offers and leave client ones alone.
    K("AprobariOferte", "1");
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        K("PrintNeoperat", c.neoperat);
        K("PrintNeaprobat", c.neaprobat);
        Fereastra(c.tip);
        Tiparire();
        // The recordings belong to the fixture and would otherwise carry over from the previous
        // case.
        tiparite.clear();
        versiuni.clear();
        Pune("Anulat", Variant(int64_t(c.anulat)));
        Pune("Operat", Variant(int64_t(c.operat)));
        Pune("OFERTAT", Variant(int64_t(c.ofertat)));
        Pune("CodOferta", Variant(int64_t(98777)));
        h.Click(f->BPrint);
        const int32_t lista = c.tip == tipofe::Client ? 128 : 150;
        // The version is asked for exactly once, even in the case where the print is then refused,
        // so the approval check comes after that question.
        ASSERT_EQ(versiuni, std::vector<int64_t>{lista});
        EXPECT_EQ(f->BPrint->Tag(), lista);
        // An assertion, because the checks below read the first recorded list.
        ASSERT_EQ(tiparite.size(), c.tiparit ? 1u : 0u);
        if (c.tiparit)
        {
            EXPECT_EQ(tiparite[0].WallPaper, c.wallpaper);
            EXPECT_EQ(tiparite[0].Id, lista);
            EXPECT_EQ(tiparite[0].CodDoc, 98777);
            EXPECT_EQ(tiparite[0].TipDoc, c.tip);
        }
        EXPECT_TRUE(mesaje.empty()) << "nothing printed goes without a word";
    }
}

// Turning down the version ends the print: the question was asked once and no list was run.
TEST_F(OfferPrint, WithoutAListVersionNothingIsPrinted)
{
    Fereastra(tipofe::Client);
    Tiparire();
    versiune = false;
    h.Click(f->BPrint);
    EXPECT_EQ(versiuni.size(), 1u);
    EXPECT_TRUE(tiparite.empty());
}

// The checks are tried one at a time, each case breaking a single condition, and the last case
// meets them all and must open the comparison.
TEST_F(OfferPrint, TheComparisonOpensOnlyForAValidPeriodWithLines)
{
    struct Caz
    {
        const char *nume;
        bool start, inversat, linie;
        const char *mesaj;
    };
    const Caz cazuri[] = {
        {"no start date", false, false, true, "Introdu data de inceput a ofertei !"},
        {"start after end", true, true, true, "Perioada de valabilitate invalida !"},
        {"no lines", true, false, false, "Nu ai introdus linii in oferta !"},
        {"all there", true, false, true, nullptr},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(tipofe::Client);
        Antet();
        if (c.linie)
            Linie(10, 2.5, 98905, 5);
        if (!c.start)
            Pune("DataStart", Variant());
        // The header's period ends on 31 March 2024, so a start on 1 April turns it around.
        if (c.inversat)
            Pune("DataStart", Variant(EncodeDate(2024, 4, 1)));
        std::vector<std::tuple<int64_t, int64_t, int64_t, double, double>> deschise;
        // Records the arguments of the comparison instead of opening it.
        f->ComparaOferte = [&](int64_t t, int64_t o, int64_t u, TDateTime s, TDateTime e)
        { deschise.emplace_back(t, o, u, s.Value(), e.Value()); };
        mesaje.clear();
        Mesaj mesaj;
        // The missing start date is reported through a message window, which must be expected
        // before the click. The other two refusals arrive in mesaje, hence the two ways of
        // checking the text below.
        if (!c.start)
            ExpectMessage(mesaj);
        f->bCompareOfeClick();
        if (!c.start)
            EXPECT_EQ(mesaj.text, doctests::Shown(c.mesaj));
        else if (c.mesaj)
            EXPECT_EQ(mesaje, std::vector<String>{c.mesaj});
        if (c.mesaj)
        {
            EXPECT_TRUE(deschise.empty());
            // A refused case must not have opened anything, so there are no arguments to look at.
            continue;
        }
        ASSERT_EQ(deschise.size(), 1u);
        // The article and the unit come from the offer's line and the two dates from its header.
        EXPECT_EQ(deschise[0], std::make_tuple(int64_t(tipofe::Client), int64_t(98011), int64_t(98905),
                                               EncodeDate(2024, 3, 1).Value(), EncodeDate(2024, 3, 31).Value()));
    }
}

// ---- the pro-forma dialog

class OfferProforma : public OfferWindow
{
protected:
    // A client offer in the module alone (no window reacting to its lines), in that currency and rate.
    void Oferta(int64_t Moneda, double Curs)
    {
        // Closes what an earlier case left open, so that every call starts from a fresh module and
        // a new offer.
        Inchide();
        Module(tipofe::Client);
        m->Oferta->Open();
        m->Oferta->NetAppend();
        Pune("CodOferta", Variant(int64_t(98555)));
        Pune("TipDoc", Variant(int64_t(tipofe::Client)));
        Pune("Partener", Variant(int64_t(98100)));
        Pune("Moneda", Variant(Moneda));
        Pune("Curs", Variant(Curs));
        // A value no set of lines here adds up to; finding it unchanged later proves that the
        // dialog wrote to its own copy.
        Pune("Valoare", Variant(777.0));
    }
    // A line as stored: its kind, quantity, price before markup, unit price, discount percent.
    void Rand(const char *Tip, double Cant, double Pret, double PU, double Disc, const char *Den = "Profil 40")
    {
        L()->Append();
        // The keys go on rising across the calls in one test, the first being 98701. The line
        // number is derived from the key, so 98700 here and in the member's initial value must
        // stay the same.
        L()->FieldByName("CodOferta1")->SetAsLargeInt(++linie);
        L()->FieldByName("IndexLocal")->SetAsLargeInt(linie - 98700);
        L()->FieldByName("CodObiect")->SetAsLargeInt(98011);
        L()->FieldByName("DenObiect")->SetAsString(Den);
        L()->FieldByName("TipLinie")->SetAsString(Tip);
        L()->FieldByName("CantMin")->SetAsFloat(Cant);
        L()->FieldByName("Pret")->SetAsFloat(Pret);
        L()->FieldByName("PU")->SetAsFloat(PU);
        L()->FieldByName("ProcDiscount")->SetAsFloat(Disc);
        L()->FieldByName("Paritate")->SetAsFloat(1);
        // Deliberately not quantity times price, so a correct value in the dialog must have been
        // computed there.
        L()->FieldByName("Valoare")->SetAsFloat(1);
        L()->Post();
    }
    // Copies the header, then the lines, then applies the discounts, which need the copied lines.
    // The tables stay the module's, so the dialog must not outlive them.
    std::unique_ptr<TEFakeOfe> Dialog()
    {
        auto d = std::make_unique<TEFakeOfe>(nullptr, m->Oferta, m->Oferta1);
        d->PreiaOfe();
        d->PreiaOfe1();
        d->AplicaDiscountAutomat();
        return d;
    }
    static double N(TDataSet *d, const char *c) { return d->FieldByName(c)->AsFloat(); }
    int64_t linie = 98700;
};

TEST_F(OfferProforma, TheCurrencyPartsShowOnlyForAForeignOfferWithARate)
{
    struct Caz
    {
        const char *nume;
        int64_t moneda;
        double curs;
        bool valuta;
        double pulei;
    };
    // The price in lei is the price times the rate, 10 * 4.97 = 49.7, and it is computed even
    // where its column stays hidden. A rate of 0 counts as 1, giving 10 and not 0, and like the
    // rate of 0.5 it does not bring up the currency parts.
    const Caz cazuri[] = {
        {"lei", 0, 4.97, false, 49.7},
        {"foreign, rate below one", 2, 0.5, false, 5},
        {"foreign with a rate", 2, 4.97, true, 49.7},
        {"foreign without a rate: counts as 1", 2, 0, false, 10},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Oferta(c.moneda, c.curs);
        Rand("=", 2, 10, 10, 0);
        auto d = Dialog();
        EXPECT_EQ(d->PMoneda->Visible(), c.valuta);
        EXPECT_EQ(d->PValDocV->Visible(), c.valuta);
        EXPECT_EQ(d->LArtDoc->GetColumnByFieldName("PULei")->Visible(), c.valuta);
        EXPECT_NEAR(N(d->TOfe1, "PULei"), c.pulei, 1e-9);
    }
}

// Follows five lines from the stored offer to the dialog's captions. The prices are chosen so that
// rounding too early, dividing by a zero price or counting the wrong kinds of line would each
// change an expected number.
TEST_F(OfferProforma, PricesAndTotalsOfTheCopy)
{
    Oferta(0, 1);
    // Half of 10.005 is 5.0025, which has more than two decimals; a real price rounded to cents
    // would be caught here.
    Rand("=", 1, 10.005, 10.005, -50);
    // With no price before markup there is nothing to take a ratio from: the coefficient falls
    // back to 1 and the real price is 0, though the unit price is 4.
    Rand("=", 3, 0, 4, 0);
    Rand("=", 2, 20, 20, -10);
    // The T and G lines, 100 apiece, stay out of the captions but are part of the copy's own
    // value, so 62.005 is shown as the total while the copy holds 262.005.
    Rand("T", 1, 100, 100, 0);
    Rand("G", 1, 100, 100, 0);
    auto d = Dialog();
    TDataSet *l = d->TOfe1;
    l->First();
    EXPECT_NEAR(N(l, "PUReal"), 5.0025, 1e-9);
    l->Next();
    EXPECT_EQ(N(l, "CoefDiscMaj"), 1) << "no price before markup";
    EXPECT_EQ(N(l, "PUReal"), 0);
    l->Next();
    EXPECT_NEAR(N(l, "PUReal"), 0.9 * 20, 1e-9);
    EXPECT_NEAR(N(l, "CoefDiscMaj"), 0.9, 1e-9);
    EXPECT_EQ(N(l, "Valoare"), 40) << "quantity times unit price";
    // gross 10.005 + 12 + 40, net 5.0025 + 0 + 36: the discount rounded after subtracting
    EXPECT_EQ(d->PValoare->Caption(), "62,01");
    EXPECT_EQ(d->PValDoc->Caption(), "41,00");
    // The exact difference is 62.005 - 41.0025 = 21.0025, shown as 21,00; subtracting the two
    // rounded captions would give 21,01.
    EXPECT_EQ(d->PValDiscount->Caption(), "21,00") << "not 62.01 - 41.00";
    EXPECT_NEAR(N(d->TOfe, "Valoare"), 10.005 + 12 + 40 + 200, 1e-9) << "the copy's value sums every line";
    // the offer's tables are left as they were
    EXPECT_EQ(N(m->Oferta, "Valoare"), 777);
    for (L()->First(); !L()->Eof(); L()->Next())
        EXPECT_EQ(N(L(), "Valoare"), 1);
    // Read on the last line, where the loop above stopped: the real price was worked out in the
    // copy and not written back to the offer.
    EXPECT_TRUE(L()->FieldByName("PUReal")->IsNull());
}

// Kinds G and T have their own colours, and a true second argument changes the colour of the same
// kind. An empty kind and the = kind stand for the ordinary lines, black and white.
TEST_F(OfferProforma, LineKindsAreColoured)
{
    EXPECT_EQ(TEFakeOfe::GetFontColor("G", false), 0xFF0000);
    EXPECT_EQ(TEFakeOfe::GetFontColor("G", true), 0xFFFF00);
    EXPECT_EQ(TEFakeOfe::GetFontColor("T", false), 0x0000FF);
    EXPECT_EQ(TEFakeOfe::GetFontColor("T", true), 0xFF80FF);
    EXPECT_EQ(TEFakeOfe::GetFontColor("", false), 0x000000);
    EXPECT_EQ(TEFakeOfe::GetFontColor("=", true), 0xFFFFFF);
}

TEST_F(OfferProforma, PictureOfTheDialog)
{
    // A foreign currency with a rate above one, so that the currency parts appear in the picture
    // as well; the three lines show the three kinds of colouring.
    Oferta(2, 4.97);
    Rand("=", 2, 20, 20, -10, "Profil 40");
    Rand("T", 1, 5, 5, 0, "Transport");
    Rand("G", 1, 0, 0, 0, "Garantie");
    auto d = Dialog();
    d->Show();
    // Lets the pending paint events run, otherwise the picture could be taken before the dialog is
    // drawn.
    h.ProcessMessages();
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(d.get()), String(TESTS_FIXTURES) + "/offer_proforma.png", &why))
        << why.toStdString();
    d->Hide();
}

TEST_F(OfferProforma, ThePrintTakesTheDialogsLines)
{
    Oferta(0, 1);
    // The quotes in the name must reach the print's table unchanged.
    Rand("=", 2, 20, 20, -10, "Profil \"40\"");
    auto d = Dialog();
    int cerute = 0, tiparite = 0;
    // Refuses the first time and accepts the second, so one dialog serves both halves of the test.
    d->CereVersiune = [&](TComponent *) { return ++cerute > 1; };
    d->TiparesteProforma = [&](TListProformaOfe &l) {
        ++tiparite;
        EXPECT_EQ(l.CodDoc, 98555);
        EXPECT_EQ(l.CodPart, 98100);
        return true;
    };
    d->BPrintClick(nullptr);
    EXPECT_EQ(tiparite, 0) << "no version chosen";
    d->BPrintClick(nullptr);
    EXPECT_EQ(tiparite, 1);
    // The value is 2 * 20 = 40 from the dialog and not the 1 stored on the line, and 98701 is the
    // key of the first line Rand added, which ties the printed row to its source.
    EXPECT_EQ(Val("SELECT denobiect || '|' || CAST(valoare AS TEXT) || '|' || CAST(coefdiscmaj AS TEXT) || '|' "
                      "|| CAST(codsursa AS TEXT) FROM tmp_list_proforma1"),
              "Profil \"40\"|40|0.9|98701")
        << "the dialog's value and coefficient, the offer's line";
}

TEST_F(OfferProforma, TheButtonBringsTheOpenDialogForward)
{
    Fereastra(tipofe::Client);
    Antet();
    Linie(2, 10);
    int aratate = 0;
    TEFakeOfe *primul = nullptr;
    // Runs in place of the modal display, while the dialog is open. Pressing the button again from
    // inside it shows that the open dialog is reused: a second dialog would call this hook again
    // and the count would pass one.
    f->ArataModal = [&](TForm *d) {
        ++aratate;
        primul = dynamic_cast<TEFakeOfe *>(d);
        ASSERT_NE(primul, nullptr);
        EXPECT_EQ(EFakeOfe, primul);
        EXPECT_EQ(primul->Caption(), "Info proforma ");
        f->BProformaClick();
        EXPECT_EQ(EFakeOfe, primul) << "no second dialog";
    };
    f->BProformaClick();
    EXPECT_EQ(aratate, 1);
    // The global pointer must be empty after the close, since the button relies on it to tell
    // whether a dialog is open; primul must not be used from here on.
    EXPECT_EQ(EFakeOfe, nullptr) << "freed once closed";
}

// ---- the export to a document template

class OfferWord : public OfferWindow
{
protected:
    // Gives the export its surroundings: the session's firm with its phones, a natural person with
    // a default delegate, and a contact for that person as well as one for the company. The
    // person's contact is there to show that it is passed over.
    void SetUp() override
    {
        OfferWindow::SetUp();
        a->VS.SysNumeFirma = "Firma Sesiunii SRL";
        a->VS.SysTelefon1 = "";
        a->VS.SysTelefon2 = "0722";
        Exec("INSERT INTO npart (codpart, den_part, persoanafizica) VALUES (98101, 'Popescu Ion', 1)");
        Exec("INSERT INTO nparttr (codparttr, codpart, delegat, cnp, implicit) VALUES (98102, 98101, 'Popescu "
             "Delegat', '1800101', 1)");
        Exec("INSERT INTO nperscontact (codpersc, codpart, nume, prenume, functie) VALUES (98103, 98101, 'Alt', "
             "'Contact', 'Sef'), (98104, 98100, 'Ionescu', 'Ana', 'Achizitii')");
    }
    // A stored client offer of the partner with lines (quantity in base units, price per base unit, markup,
    // discount, unit).
    int64_t Oferta(int64_t Part, int64_t Persc,
                   std::initializer_list<std::tuple<double, double, double, double, int64_t>> Linii)
    {
        // A new key for every call, so several offers can be stored in one test.
        const int64_t cod = ++cod_;
        Exec("INSERT INTO oferta (codoferta, tipdoc, nrdoc, seriadoc, datacerere, datastart, dataend, an, luna, "
             "partener, codpersc, moneda, operat, anulat, obs) VALUES (" +
             IntToStr(cod) + ", 50, '31', 'OF', DATE '2024-03-01', DATE '2024-03-01', DATE '2024-03-31', 2024, 3, " +
             IntToStr(Part) + ", " + IntToStr(Persc) + ", 0, 1, 0, 'Valabila')");
        int i = 0;
        for (const auto &[q, p, ad, disc, um] : Linii)
        {
            ++i;
            // Line keys are the offer's key times 100 plus the position, so they stay distinct
            // between offers up to 99 lines. A unit of 0 is stored as NULL, meaning the line stays
            // in base units.
            Exec("INSERT INTO oferta1 (codoferta1, codoferta, indexlocal, codobiect, cantmin, pret, procadaos, "
                 "procdiscount, umsec) VALUES (" +
                 IntToStr(cod * 100 + i) + ", " + IntToStr(cod) + ", " + IntToStr(i) + ", 98011, " + String::number(q) +
                 ", " + String::number(p) + ", " + String::number(ad) + ", " + String::number(disc) + ", " +
                 (um ? IntToStr(um) : String("NULL")) + ")");
        }
        return cod;
    }
    // Finds a tag by its exact text, angle brackets included. A missing tag gives a marker instead
    // of an empty text, so tests can tell a tag with no value from one that does not exist.
    static String Eticheta(const std::vector<std::pair<String, String>> &e, const String &Tag)
    {
        for (const auto &[t, v] : e)
            if (t == Tag)
                return v;
        return "<absent>";
    }
    int64_t cod_ = 98450;
};

TEST_F(OfferWord, TheTagsOfTheHeaderAndTheLines)
{
    // The first line holds 10 base units at 2 in a unit of parity 5, so it must read 10 / 5 = 2
    // units at 2 * 5 = 10, still worth 20. The second has no unit of its own and keeps its
    // figures.
    const int64_t c = Oferta(98100, 98104, {{10, 2, 0, 0, 98905}, {3, 1.5, 0, 0, 0}});
    TEOfeToWord w(c);
    EXPECT_EQ(w.Caption(), "Completare document word din Oferta");
    const String info = w.Info->Lines()->Text();
    EXPECT_TRUE(info.startsWith("Etichete asociate ofertei :")) << info.toStdString();
    EXPECT_TRUE(info.contains("<SERIADOC>; <NRDOC>; <MONEDA>; <DATACERERE>; <DATASTART>; <DATAEND>; <DENFIRMA>"));
    EXPECT_TRUE(info.contains("Etichete asociate liniilor de Oferta (X = Nr.linie) :"));
    EXPECT_TRUE(info.contains("<ARTICOL_X>; <UM_X>; <UMSPEC_X>; <CANTMIN_X>"));
    const auto e = w.Etichete();
    EXPECT_EQ(Eticheta(e, "<DENFIRMA>"), "Firma Sesiunii SRL");
    EXPECT_EQ(Eticheta(e, "<TELFIRMA>"), "0722") << "only the second phone set";
    EXPECT_EQ(Eticheta(e, "<DATASTART>"), "01.03.2024");
    EXPECT_EQ(Eticheta(e, "<NUMEPART>"), "Ionescu");
    EXPECT_EQ(Eticheta(e, "<PRENUMEPART>"), "Ana");
    EXPECT_EQ(Eticheta(e, "<FUNCTIEPART>"), "Achizitii");
    // a line in a unit of parity 5: its quantity and price in that unit
    EXPECT_EQ(Eticheta(e, "<CANTMIN_1>"), "2,00");
    EXPECT_EQ(Eticheta(e, "<PRET_1>"), "10,00");
    EXPECT_EQ(Eticheta(e, "<CANTMIN_2>"), "3,00");
    EXPECT_EQ(Eticheta(e, "<ARTICOL_2>"), "Profil 40");
    // The offer has two lines, so no tags are made for a third.
    EXPECT_EQ(Eticheta(e, "<ARTICOL_3>"), "<absent>");
}

// The offer names a contact, yet the person's default delegate takes the name's place. The first
// name and the function are present but empty, so their tags in a template are replaced with
// nothing rather than left standing.
TEST_F(OfferWord, ANaturalPersonTakesItsDelegateAndNoContactNames)
{
    const int64_t c = Oferta(98101, 98103, {{1, 1, 0, 0, 0}});
    TEOfeToWord w(c);
    const auto e = w.Etichete();
    EXPECT_EQ(Eticheta(e, "<NUMEPART>"), "Popescu Delegat");
    EXPECT_EQ(Eticheta(e, "<PRENUMEPART>"), "");
    EXPECT_EQ(Eticheta(e, "<FUNCTIEPART>"), "");
    EXPECT_EQ(Eticheta(e, "<CNPPART>"), "1800101");
    EXPECT_EQ(Eticheta(e, "<PFPART>"), "1");
}

TEST_F(OfferWord, ValuesEqualTheServersNumericSums)
{
    // The first line is worth 1234.5 * 2.37 * 1.1 * 0.95 = 3057.424425 and the second 0.999,
    // together 3058.42 once rounded. The discount is stored negative, hence the added percentage
    // in the formula.
    const int64_t c = Oferta(98100, 0, {{1234.5, 2.37, 10, -5, 0}, {3, 0.333, 0, 0, 0}});
    TEOfeToWord w(c);
    // Lets the server sum the offer's lines exactly and round once at the end, so rounding line by
    // line in the export could show up as a difference.
    auto num = [&](const String &expr) {
        return Val("SELECT CAST(ROUND(" + expr + ", 2) AS TEXT) FROM oferta1 o1 WHERE o1.codoferta = " + IntToStr(c));
    };
    // Brings the window's floating-point value to the same form as the server's text, two decimals
    // with a point.
    auto cent = [](double v) { return String::number(std::round(v * 100) / 100, 'f', 2); };
    EXPECT_EQ(cent(w.Oferta->FieldByName("VAL")->AsFloat()),
              num("SUM(o1.cantmin * o1.pret * (1 + COALESCE(o1.procadaos, 0) / 100) * (1 + COALESCE(o1.procdiscount, "
                  "0) / 100))"));
    // The VAT percentage comes from the server's function for the article in March 2024, the
    // offer's own month, and a missing one counts as 0.
    EXPECT_EQ(cent(w.Oferta->FieldByName("VALCUTVA")->AsFloat()),
              num("SUM(o1.cantmin * o1.pret * (1 + COALESCE(o1.procadaos, 0) / 100) * (1 + COALESCE(o1.procdiscount, "
                  "0) / 100) * (1 + COALESCE((SELECT quelvar_result FROM pkg_selectarticole_getprocenttva(NULL, "
                  "o1.codobiect, 2024, 3)), 0) / 100))"));
}

TEST_F(OfferWord, WFillsTheTemplateWithTheEditedHeaderAndTheTwelfthLine)
{
    QTemporaryDir dir;
    const String sablon = dir.filePath("Oferta.docx");
    // The tags are escaped, as they must be inside XML. The lower-case nrdoc has to be filled like
    // the others, PRET_12 must not be read as PRET_1 followed by a 2, and ARTICOL_13 has no line
    // and must stay as it is.
    const std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document xmlns:w=\"x\"><w:body><w:p><w:r>"
                            "<w:t>&lt;DENPART&gt; oferta &lt;nrdoc&gt;: &lt;PRET_12&gt; &lt;ARTICOL_13&gt;</w:t>"
                            "</w:r></w:p></w:body></w:document>";
    {
        // The archive is closed at the end of this block, before the dialog lists and reads it.
        platform::ZipWriter z(sablon);
        z.AddData("[Content_Types].xml", "<Types/>");
        z.AddData("word/document.xml", doc);
        z.Close();
    }
    // Twelve lines whose price equals their position, so the price that lands in the document
    // tells which line it came from.
    const int64_t c = Oferta(98100, 0,
                             {{1, 1, 0, 0, 0}, {1, 2, 0, 0, 0}, {1, 3, 0, 0, 0}, {1, 4, 0, 0, 0}, {1, 5, 0, 0, 0},
                              {1, 6, 0, 0, 0}, {1, 7, 0, 0, 0}, {1, 8, 0, 0, 0}, {1, 9, 0, 0, 0}, {1, 10, 0, 0, 0},
                              {1, 11, 0, 0, 0}, {1, 12, 0, 0, 0}});
    TEOfeToWord w(c);
    w.FolderDocumente = dir.path();
    String deschis;
    // Keeps the path of the generated document instead of opening it in another program.
    w.DeschideDocument = [&](const String &x) { deschis = x; };
    // The folder has to be listed before a template can be selected, and it holds just the one
    // template at this point.
    w.ListeazaSabloane(dir.path());
    ASSERT_EQ(w.TemplateListBox->Items()->Count(), 1);
    w.TemplateListBox->SetItemIndex(0);
    // the partner's name corrected in the dialog, not in the database
    w.Oferta->Edit();
    w.Oferta->FieldByName("DENPART")->SetAsString("Client Corectat");
    w.BGenerareClick(nullptr);
    ASSERT_FALSE(deschis.isEmpty());
    platform::ZipReader r(deschis);
    EXPECT_EQ(r.Read("word/document.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document xmlns:w=\"x\"><w:body><w:p><w:r><w:t "
              "xml:space=\"preserve\">Client Corectat oferta 31: 12,00 &lt;ARTICOL_13&gt;</w:t></w:r></w:p></w:body>"
              "</w:document>");
    // The partner's record keeps its name: the correction concerned the document alone.
    EXPECT_EQ(Val("SELECT den_part FROM npart WHERE codpart = 98100"), "Client oferte");
}

TEST_F(OfferWord, TheWindowsButtonOpensTheExportOfTheOffer)
{
    const int64_t c = Oferta(98100, 0, {{1, 1, 0, 0, 0}});
    Stocata(tipofe::Client, c);
    int64_t deschisa = 0;
    // Catches the dialog before it is shown and keeps the offer's key it was built with, which
    // must be that of the offer open in the window.
    f->ArataModal = [&](TForm *d) {
        auto *w = dynamic_cast<TEOfeToWord *>(d);
        ASSERT_NE(w, nullptr);
        deschisa = w->FCodOfe;
    };
    h.Click(f->BToWord);
    EXPECT_EQ(deschisa, c);
}
} // namespace

namespace
{
// The inspection tools: the firm's constants behind the constants menu, the module's tables in the tables' viewer.
TEST_F(OfferPrint, TheConstantsConnectionAndTheTablesViewer)
{
    Fereastra(tipofe::Client);
    ASSERT_TRUE(f->DCConst);
    // Has to be checked before EnsureConnected, the call that gives the connection its data set
    // and creates the constants' module.
    EXPECT_FALSE(f->DCConst->DataSet()) << "made on first use";
    ASSERT_TRUE(f->DCConst->EnsureConnected());
    EXPECT_TRUE(ConstDB) << "the constants' module";
    EXPECT_TRUE(f->DCConst->DataSet());
    // the viewer is the administrator's
    QLVDB_UserCode = 0;
    String aratat;
    // Records which form would have been shown, so the viewer never runs modally here.
    f->ArataModal = [&](TForm *d) { aratat = d->ClassName(); };
    // Calls the menu item's handler directly, with the item itself as the sender, as a real click
    // would.
    f->abeleQuelvar1->OnClick(f->abeleQuelvar1);
    EXPECT_EQ(aratat, "TFormViewTables");
}
} // namespace
