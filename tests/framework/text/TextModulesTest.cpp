/*
 * Checks the modules that own the program's text templates: their lifetime, their contents against
 * the catalogue file, lookup by name and position, the copying of control captions, and
 * translation. Seven modules are expected to exist when a test starts and have no owner;
 * InitTextModules and DoneTextModules create and free them. Ml and Ml0 exist only from
 * CreateMainTextModules until the component passed to it is destroyed, which is what the fixture
 * arranges. The modules are reached through globals, so a test that frees or edits a start-up
 * module has to restore it before it ends.
 */
#include "framework/text/TextModules.h"

#include "framework/text/Texte.h"
#include "framework/text/Texte0.h"
#include "framework/text/Texte1.h"
#include "framework/text/Texte2.h"
#include "framework/text/Texte3.h"
#include "framework/text/Texte4.h"
#include "framework/text/Texte5.h"
#include "framework/text/Texte6.h"
#include "framework/text/TexteCtrl32.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace
{
const String CRLF = "\r\n";

// The main window's modules live only inside a test that needs them, owned by a stand-in application.
class TextMainModules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The owner has to exist first, because the two modules are attached to it on creation.
        app = std::make_unique<TComponent>(nullptr);
        CreateMainTextModules(app.get());
    }
    // Destroying the owner frees Ml and Ml0 and clears their globals, so tests that expect them to
    // be null pass in any order. The reset does nothing if a test has already released the owner.
    void TearDown() override { app.reset(); }
    std::unique_ptr<TComponent> app;
};

// The globals are read at the moment of the call. Use this only while the main modules exist,
// otherwise the first two entries are null and the loops below would dereference them.
std::vector<TTextModule*> AllModules()
{
    return {Ml, Ml0, Ml1, Ml2, Ml3, Ml4, Ml5, Ml6, MLCtrl32};
}

// Records, while it is freed with its module, whether the module's global was already cleared.
class GlobalProbe : public TComponent
{
public:
    // The answer goes out through a pointer because the probe itself is gone by the time the test
    // looks; the bool must outlive the module that owns the probe.
    GlobalProbe(TComponent* owner, std::function<bool()> cleared, bool* clearedFirst)
        : TComponent(owner), cleared_(std::move(cleared)), clearedFirst_(clearedFirst) {}
    ~GlobalProbe() override { *clearedFirst_ = cleared_(); }

private:
    std::function<bool()> cleared_;
    bool* clearedFirst_;
};

String Unescape(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i)
    {
        // An escape consumes two characters, so an escaped backslash followed by n gives a
        // backslash and an n, not a line break. Other escaped characters stand for themselves, and
        // a lone backslash at the end is kept. Working on bytes is fine here, as UTF-8 never uses
        // the backslash byte inside a longer character.
        if (s[i] == '\\' && i + 1 < s.size())
        {
            const char c = s[++i];
            out += c == 'r' ? '\r' : c == 'n' ? '\n' : c == 't' ? '\t' : c;
        }
        else
            out += s[i];
    }
    return String::fromUtf8(out);
}
} // namespace

TEST(TextStartUpModules, ExistBeforeAnyWindowAndMainModulesDoNot)
{
    // The casts give the braced list a single element type; with different pointer types the loop
    // would not compile.
    for (TTextModule* m : {static_cast<TTextModule*>(Ml1), static_cast<TTextModule*>(Ml2),
                           static_cast<TTextModule*>(Ml3), static_cast<TTextModule*>(Ml4),
                           static_cast<TTextModule*>(Ml5), static_cast<TTextModule*>(Ml6),
                           static_cast<TTextModule*>(MLCtrl32)})
    {
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->Owner(), nullptr);
    }
    EXPECT_EQ(Ml, nullptr);
    EXPECT_EQ(Ml0, nullptr);
    EXPECT_EQ(ExistingTextModules().size(), 7u);
    EXPECT_EQ(FindTextModule("ml4"), Ml4);
    EXPECT_EQ(FindTextModule("Ml"), nullptr);
    // Created once: a second start-up call keeps the same modules.
    TMl1* before = Ml1;
    InitTextModules();
    EXPECT_EQ(Ml1, before);
}

TEST(TextStartUpModules, GlobalIsClearedBeforeTheModuleIsFreed)
{
    bool ml3Cleared = false, ctrlCleared = false;
    // No delete is needed: the module owns the probe and frees it during its own destruction,
    // which is the moment being observed.
    new GlobalProbe(Ml3, [] { return Ml3 == nullptr; }, &ml3Cleared);
    new GlobalProbe(MLCtrl32, [] { return MLCtrl32 == nullptr; }, &ctrlCleared);
    DoneTextModules();
    EXPECT_TRUE(ml3Cleared);
    EXPECT_TRUE(ctrlCleared);
    EXPECT_EQ(Ml1, nullptr);
    EXPECT_EQ(MLCtrl32, nullptr);
    DoneTextModules(); // a second end is harmless
    // Later tests rely on the start-up modules, so they have to be created again here.
    InitTextModules();
    ASSERT_NE(Ml1, nullptr);
    ASSERT_NE(MLCtrl32, nullptr);
    EXPECT_EQ(Ml1->mlAcestCont->Text(), "acest cont");
}

TEST_F(TextMainModules, CreatedWithTheMainWindowOwnedAndFreedByTheApplication)
{
    ASSERT_NE(Ml, nullptr);
    ASSERT_NE(Ml0, nullptr);
    EXPECT_EQ(Ml->Owner(), app.get());
    EXPECT_EQ(Ml0->Owner(), app.get());
    EXPECT_EQ(app->FindComponent("Ml"), Ml);
    EXPECT_EQ(FindTextModule("Ml0"), Ml0);
    EXPECT_EQ(ExistingTextModules().size(), 9u);
    TMl* first = Ml;
    CreateMainTextModules(app.get());
    EXPECT_EQ(Ml, first);
    // Frees the application early, inside the test, so that the globals can be checked afterwards.
    app.reset();
    // No dangling globals once the application is gone.
    EXPECT_EQ(Ml, nullptr);
    EXPECT_EQ(Ml0, nullptr);
}

// Counts per module as the catalogue declares them.
TEST_F(TextMainModules, EntriesPerModuleMatchTheCatalogue)
{
    const std::map<String, int> expected = {
        {"Ml", 1179}, {"Ml0", 119}, {"Ml1", 1399}, {"Ml2", 547}, {"Ml3", 512},
        {"Ml4", 1121}, {"Ml5", 332}, {"Ml6", 297}, {"MLCtrl32", 184},
    };
    std::map<String, int> actual;
    for (TTextModule* m : AllModules())
    {
        actual[m->ModuleName()] = m->TemplateCount();
        // Equal counts mean the module owns nothing except its templates; any other component
        // given to it would break this.
        EXPECT_EQ(m->ComponentCount(), m->TemplateCount()) << m->ModuleName().toStdString();
    }
    // Comparing whole maps also catches a module that is missing or reports another name.
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(Ml1->ClassName(), "TMl1");
    EXPECT_EQ(MLCtrl32->ClassName(), "TMLCtrl32");
}

TEST_F(TextMainModules, NamesSharedBetweenModules)
{
    // Names compare case-insensitively, as component names do.
    std::map<String, int> modulesOfName;
    for (TTextModule* m : AllModules())
        for (int i = 0; i < m->TemplateCount(); ++i)
            ++modulesOfName[m->Templates(i)->Name().toLower()];
    int shared = 0;
    for (const auto& [name, n] : modulesOfName)
        shared += n > 1;
    EXPECT_EQ(shared, 209);
    // Indexing inserts a missing name with 0, so these lookups come after the counting loop.
    EXPECT_EQ(modulesOfName["mleroare"], 7);
    EXPECT_EQ(modulesOfName["mlatentie"], 7);
    EXPECT_EQ(Ml->mlEroare->Text(), "Eroare");
    EXPECT_EQ(Ml3->mlAtentie->Text(), "Atentie!");

    // Names without the "ml" prefix matter because TextFromName returns an empty text for them, so
    // any text they have must come from the layout.
    std::set<String> notMl;
    for (TTextModule* m : AllModules())
        for (int i = 0; i < m->TemplateCount(); ++i)
            if (!m->Templates(i)->Name().startsWith("ml"))
                notMl.insert(m->ModuleName() + "." + m->Templates(i)->Name());
    std::set<String> expected = {"Ml.BazaTitle", "Ml.NestTitle", "Ml1.qlvStructVariabile",
                                 "Ml1.qlvStructVariabileAll", "Ml2.s"};
    for (int k = 1; k <= 13; ++k)
        expected.insert("Ml1.qlvStructVariabile" + QString::number(k));
    EXPECT_EQ(notMl, expected);
    EXPECT_NE(Ml->mlAtentie->Text(), Ml3->mlAtentie->Text());
}

// Every template of the catalogue file reaches its module in order, by name and with its text.
TEST_F(TextMainModules, EveryCatalogueEntryIsLoadedInLayoutOrder)
{
    std::ifstream in(TEXT_CATALOGUE);
    ASSERT_TRUE(in.good()) << TEXT_CATALOGUE;
    std::map<String, TTextModule*> byName;
    for (TTextModule* m : AllModules())
        byName[m->ModuleName()] = m;
    std::string line;
    int rows = 0;
    while (std::getline(in, line))
    {
        if (line.empty() || line[0] == '#' || line[0] == '!')
            continue;
        std::vector<std::string> cols;
        size_t start = 0, tab;
        // Splitting by hand keeps empty fields, so a row whose text is empty still yields six
        // columns. The part after the last tab is added once the loop ends.
        while ((tab = line.find('\t', start)) != std::string::npos)
        {
            cols.push_back(line.substr(start, tab - start));
            start = tab + 1;
        }
        cols.push_back(line.substr(start));
        ASSERT_EQ(cols.size(), 6u) << line;
        // Using at() makes an unknown module name throw instead of inserting a null pointer that
        // would be dereferenced below.
        TTextModule* m = byName.at(String::fromStdString(cols[0]));
        const int index = std::stoi(cols[1]);
        const String name = String::fromStdString(cols[2]);
        TmlText* t = m->Templates(index);
        ASSERT_EQ(t->Name(), name);
        ASSERT_EQ(m->FindTemplate(name), t);
        ASSERT_EQ(m->HasLayoutText(index), cols[4] == "T") << name.toStdString();
        // A row marked T carries its own escaped text; for the others the module must hold the
        // text spelled out from the name.
        const String text = cols[4] == "T" ? Unescape(cols[5]) : TextFromName(name);
        ASSERT_EQ(t->Text(), text) << cols[0] << "." << cols[2];
        ++rows;
    }
    // The total is 5690. Without this check a truncated or empty catalogue would pass, since the
    // loop would simply compare fewer rows.
    EXPECT_EQ(rows, 1179 + 119 + 1399 + 547 + 512 + 1121 + 332 + 297 + 184);
}

TEST_F(TextMainModules, TextsAsWritten)
{
    // These expected texts are written out here, independent of the catalogue file. Many hold
    // leading spaces, quotes or # marks that a name cannot express, so they would fail if the text
    // were derived from the name.
    struct Case
    {
        TTextModule* module;
        const char* name;
        const char* text;
    } cases[] = {
        {MLCtrl32, "mlNuPotCreaDirectorulS", "Nu pot crea directorul # %s"},
        {MLCtrl32, "mlObiectulAFostModificatRenuntiLaModificarileFacute",
         "Obiectul a fost modificat !#Renunti la modificarile facute ?"},
        {Ml, "ml2010LunaBlocataPentruOperare", "  Luna blocata pentru operare!"},
        {Ml, "mlSuntSUtilizatoriLogatiToataLumeaTrebuieSaIasaDinAceastaFirma",
         "Sunt %s utilizatori logati ## Toata lumea trebuie sa \"iasa\" din aceasta firma.##"},
        {Ml, "mlUserulSEsteDejaConectatLaQuelvarFirmaDeLucru20S11ForteziReconectarea",
         "User-ul %s este deja conectat la Quelvar !##( Firma  de lucru : %s )## Fortezi reconectarea ? #"},
        {Ml1, "mlExistaDejaUnMasterActivss", "Exista deja un MASTER activ:##%s(%s)"},
        {Ml2, "mlPentruHoldingconstantaseparareInregistrariContabilePeSubunitatitrebuieSaFieDa",
         "Pentru holding,constanta##\"Separare inregistrari contabile pe subunitati\"##trebuie sa fie \"DA\""},
        {Ml3, "mlNuEstePermisaCombinatiaLaListareaFacturiiProcentulDeDiscountSeEvidentiazaPeLinieSeparataDq",
         "Nu este permisa combinatia : # \"La listarea facturii procentul de discount se evidentiaza pe linie "
         "separata\" = DA # \"Listare discount separat langa factura\" = NU !!!"},
        {Ml4, "mlNuPotiRulaQuelvarPeOFirmaDeTipRetail", "Nu poti rula Quelvar pe o firma de tip retail"},
        {Ml6, "mlAtentieparolaExpiraInSZileschimbatiParola", "Parola expira in %s zile#Schimbati parola!"},
        {Ml6, "mlText1", ""},
        {Ml1, "qlvStructVariabileAll", ""},
    };
    for (const Case& c : cases)
    {
        const TmlText* t = c.module->FindTemplate(c.name);
        ASSERT_NE(t, nullptr) << c.name;
        EXPECT_EQ(t->Text(), String::fromUtf8(c.text)) << c.name;
    }
    EXPECT_EQ(Ml1->mlTopSecretS->Format({"x"}), "TOP SECRET: x");
    EXPECT_EQ(Ml->mlNuPotiAdaugaInregistrariPe1026S811InregistrarileAdaugateVorFiPentruSubunitatea10261SAtentie
                  ->Format({"Sediu", "Magazin 2"}),
              "Nu poti adauga inregistrari pe ##Sediu## Inregistrarile adaugate vor fi pentru subunitatea: "
              "##Magazin 2## ATENTIE !");
}

TEST_F(TextMainModules, TemplatesReachableOnlyByNameOrPosition)
{
    for (const char* name : {"qlvStructVariabile", "qlvStructVariabile1", "qlvStructVariabile13",
                             "qlvStructVariabileAll", "mltxt1"})
        EXPECT_NE(Ml1->FindTemplate(name), nullptr) << name;
    EXPECT_NE(Ml->FindTemplate("mlAceastaEsteOListaSpecialaLaCareSchimbareasortariiImplicitePoateFace"
                               "NeutilizabileColoaneleDeTipSoldqs"),
              nullptr);
    EXPECT_EQ(Ml2->FindTemplate("s"), Ml2->s);
    EXPECT_EQ(Ml1->FindTemplate("MLACESTCONT"), Ml1->mlAcestCont); // names compare case-insensitively
    EXPECT_EQ(Ml1->FindTemplate("mlNuExista"), nullptr);
    // The three lookups fail differently: FindTemplate returns null, TextOf returns an empty text,
    // and Templates raises an error. Position 1399 equals the count, which makes it the first
    // invalid one.
    EXPECT_EQ(Ml1->TextOf("mlNuExista"), "");
    EXPECT_THROW(Ml1->Templates(1399), EListError);
}

TEST_F(TextMainModules, DocumentTypeDescriptions)
{
    EXPECT_EQ(Ml0->Templates(0), Ml0->mlM000);
    EXPECT_EQ(Ml0->mlM000->Text(), "X" + CRLF + "?" + CRLF + "nimic");
    EXPECT_EQ(Ml0->mlM018->Linie(0), "Cc");
    EXPECT_EQ(Ml0->mlM018->Linie(1), "Cm");
    EXPECT_EQ(Ml0->mlM018->Linie(2), "Comenzi clienti");
    EXPECT_EQ(Ml0->mlM100->Linie(1), "");
    EXPECT_EQ(Ml0->mlM100->Linie(2), "Fisa mas. prod. Fisa masuratori productie");
    // Layout order is the catalogue's, not numeric: the nomenclatures 5xx come after 108, then 105 and 106.
    EXPECT_EQ(Ml0->Templates(107)->Name(), "mlM520");
    EXPECT_EQ(Ml0->Templates(118)->Name(), "mlM106");
    std::set<String> names;
    for (int i = 0; i < Ml0->TemplateCount(); ++i)
    {
        const TmlText* t = Ml0->Templates(i);
        names.insert(t->Name());
        EXPECT_TRUE(t->Name().startsWith("mlM") && t->Name().size() == 6) << t->Name().toStdString();
        // Linie raises an error for a missing line, so this proves that each entry has at least
        // three lines.
        EXPECT_NO_THROW(t->Linie(2)) << t->Name().toStdString();
    }
    // Numbers are padded to three digits, so 7 is looked up as "mlM007". The loop covers 109 of
    // the 119 entries; the rest have numbers above 108, such as 520.
    for (int k = 0; k <= 108; ++k)
        EXPECT_TRUE(names.count("mlM" + QString::number(k).rightJustified(3, u'0'))) << k;
}

TEST_F(TextMainModules, CaptionTablesOfTheFirmConstants)
{
    EXPECT_EQ(Ml->BazaTitle->RowCount(), 13);
    // The trailing space is part of the caption; reading a line does not trim it.
    EXPECT_EQ(Ml->BazaTitle->Linie(0), "Atentie ");
    EXPECT_EQ(Ml->BazaTitle->Linie(12), "Clasa 9 gestiuni");
    EXPECT_EQ(Ml->NestTitle->RowCount(), 11);
    EXPECT_EQ(Ml->NestTitle->Linie(0), "??");
    EXPECT_EQ(Ml->NestTitle->Linie(10), "Tip contabil  gestiuni");
}

TEST(TextControlCaptions, CopiedFromTheControlTextsModule)
{
    TControlCaptions got;
    int calls = 0;
    // The listener captures locals by reference, so it must be removed before this test returns.
    const int id = AddControlCaptionsListener([&](const TControlCaptions& c) {
        got = c;
        ++calls;
    });
    EXPECT_EQ(calls, 1); // at once, since MLCtrl32 exists
    const std::pair<String, const char*> rows[] = {
        {got.Yes, "&Da"}, {got.No, "&Nu"}, {got.OK, "O&K"}, {got.Cancel, "&Renunt"}, {got.Abort, "&Abandon"},
        {got.Retry, "&Retry"}, {got.Ignore, "&Ignora"}, {got.All, "&Toate"}, {got.YesToAll, "Toate=DA"},
        {got.NoToAll, "Toate=NU"}, {got.Help, "S&faturi"}, {got.Warning, "Atentie !"}, {got.Error, "Eroare !"},
        {got.Information, "Informatie :"}, {got.Confirmation, "Confirma :"}, {got.Custom, ""},
    };
    for (const auto& [value, expected] : rows)
        EXPECT_EQ(value, expected);

    // Plain copies: a changed template shows only after the next copy, which a translation makes.
    MLCtrl32->mlDa->SetText("&Yes");
    EXPECT_EQ(got.Yes, "&Da");
    // Returning false leaves a template as it is; returning true stores the new text. The whole
    // pass causes one copy, which also picks up the earlier change to mlDa.
    MLCtrl32->Translate([](const String& name, String& text) {
        if (name != "mlNu")
            return false;
        text = "&No";
        return true;
    });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(got.Yes, "&Yes");
    EXPECT_EQ(got.No, "&No");

    // A freshly created MLCtrl32 holds its own texts again and copies them at once.
    DoneTextModules();
    InitTextModules();
    // The count rises by one over the pair of calls, and the listener outlives the module it was
    // first served from.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(got.Yes, "&Da");
    RemoveControlCaptionsListener(id);
    // A direct copy after removal must not reach the listener, so the count stays at 3.
    CopyControlCaptions();
    EXPECT_EQ(calls, 3);
}

TEST(TextModuleTranslate, ReplacesOnlyKnownTemplates)
{
    const String before = Ml2->mlNimeni->Text();
    Ml2->Translate([](const String& name, String& text) {
        if (name == "mlAlegeTipCasaDeMarcat")
        {
            // The final line break is there on purpose: a translated text loses it just as one
            // passed to SetText does.
            text = "Choose the cash register type" + CRLF;
            return true;
        }
        return false;
    });
    EXPECT_EQ(Ml2->mlAlegeTipCasaDeMarcat->Text(), "Choose the cash register type");
    EXPECT_EQ(Ml2->mlNimeni->Text(), before);
    // Ml2 outlives this test, so the original text is put back for the tests that compare it with
    // the catalogue.
    Ml2->mlAlegeTipCasaDeMarcat->SetText("Alege tip casa de marcat");
}
