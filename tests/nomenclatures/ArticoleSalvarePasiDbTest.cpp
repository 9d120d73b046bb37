// The article's save check against the sandbox, one case per refusing step: each case starts from the fixture's
// article, which saves, and changes one firm constant or one value, so only the step it names can refuse it.
#include "nomenclatures/ArticoleDB.h"

#include "tests/nomenclatures/ArticoleFixture.h"

#include "framework/data/QlvDBTables.h"
#include "tools/DetailAnLuna.h"

#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// Like the fixture of the save tests, but the check returns its message as text, so one comparison
// covers both acceptance and refusal.
class ArticoleSalvarePasi : public ArticoleFixture
{
public:
    TArticoleDB *Deschide()
    {
        Modul();
        // The unit is kept before the edit starts, as the reference for a later unit change.
        ArticoleDB->OldCodUM = ArticoleDB->NArtTable->Fields(4)->AsLargeInt();
        // the card's edit: the objects may be changed too
        ArticoleDB->NArtTable->NetEdit();
        if (ArticoleDB->Art1_DetailObj)
            ArticoleDB->Art1_DetailObj->CompleteazaCampuriAdaugate();
        return ArticoleDB;
    }
    // The last message of a refusal ("abort" without one), empty when the save may go on.
    String Valideaza(TArticoleDB *m)
    {
        // Messages left from opening the article or changing it are dropped, so the last one
        // belongs to this check.
        mesaje.clear();
        bool can = false;
        try
        {
            m->NArtTableValidatePost(m->NArtTable, can);
        }
        catch (const EAbort &)
        {
            // A refusal without a message still gives a text: abort when it was thrown, refused
            // when can stayed false. It can therefore never look like an accepted save.
            return mesaje.empty() ? String("abort") : mesaje.back();
        }
        return can ? String() : (mesaje.empty() ? String("refused") : mesaje.back());
    }
};

// Sets a column by position of the article or of its current object.
void Pune(TDataSet *d, int pozitie, const Variant &v)
{
    // Works on the global module, so it may be called only after Deschide().
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
    d->Fields(pozitie)->SetValue(v);
    // The article row stays in edit because the check runs on it before its post. An object row is
    // posted at once, which also lets a second Pune() start a new edit on it.
    if (d != ArticoleDB->NArtTable)
        d->Post();
}
TDataSet *Art() { return ArticoleDB->NArtTable; }
TDataSet *Obj() { return ArticoleDB->NArtObj; }
} // namespace

TEST_F(ArticoleSalvarePasi, EveryStepRefusesOnItsOwn)
{
    struct Caz
    {
        const char *nume;
        const char *simbol, *valoare; // the constant switched on, or nullptr
        std::function<void(ArticoleSalvarePasi &)> inainte;
        std::function<void()> dupa;
        const char *mesaj; // "" saves; a text ending in "*" is a beginning
    };
    // The first case changes nothing and must save. It is the control for the rest: if it fails,
    // the refusals below prove little.
    const std::vector<Caz> cazuri = {
        {"the article as stored saves", nullptr, nullptr, nullptr, nullptr, ""},
        {"no name", nullptr, nullptr, nullptr, [] { Pune(Art(), 1, String("  ")); }, "Introdu denumire"},
        {"no unit", nullptr, nullptr, nullptr, [] { Pune(Art(), 4, Variant()); }, "Selecteaza unitate de masura"},
        {"articles by classes, no class", "ArtPeClase", "1", nullptr, nullptr, "Introdu clasa"},
        {"class required, no class", "ValidClasaArt", "1", nullptr, nullptr, "Introdu clasa"},
        {"no statistical class", "ValidClasaStatArt", "1", nullptr, nullptr, "Introdu clasa statistica"},
        {"no web class", "ValidClasaWebArt", "1", nullptr, nullptr, "Introdu clasa web"},
        {"a name with a quote taken", "DenumireUnicaObj", "1",
         [](ArticoleSalvarePasi &t)
         {
             // The doubled quote stores the name as Cutie d'or. Both articles carry it, so the
             // uniqueness search must also work with a quote inside the name.
             t.Exec("UPDATE nart SET den_articol = 'Cutie d''or' WHERE codarticol = 9600");
             t.Exec("INSERT INTO nart (codarticol, den_articol, codum, tiparticol) VALUES (9610, 'Cutie d''or', 9600, '0')");
         },
         nullptr, "Mai exista un articol cu aceasta denumire!"},
        {"no VAT rate in the working month", nullptr, nullptr,
         [](ArticoleSalvarePasi &t) { t.Exec("UPDATE nart1 SET codtva = NULL WHERE codnart1 = 9600"); }, nullptr,
         "Nu ai selectat cota de TVA"},
        {"distribution days beyond the limit", nullptr, nullptr, nullptr,
         [] {
             // Column 31 holds 1 and column 32 holds 5, which is refused. The next case sets both
             // to 5 and saves, so equality is still allowed.
             Pune(Obj(), 31, 1);
             Pune(Obj(), 32, 5);
         },
         "Zile limita de distributie prea mare*"},
        {"distribution days at the limit save", nullptr, nullptr, nullptr,
         [] {
             Pune(Obj(), 31, 5);
             Pune(Obj(), 32, 5);
         },
         ""},
        {"no internal code", "ObligCodInternArt", "1", nullptr, nullptr, "Introdu codul intern !"},
        {"no external code", "ObligCodExternArt", "1", nullptr, nullptr, "Introdu codul extern !"},
        {"external code not numeric", "CodExtNumeric", "1", nullptr, [] { Pune(Obj(), 3, String("12A")); },
         "Codul extern trebuie sa fie numeric "},
        {"external code numeric saves", "CodExtNumeric", "1", nullptr, [] { Pune(Obj(), 3, String("9612")); }, ""},
        {"no mass", "ObligMasaArt", "1", nullptr, nullptr, "Introdu masa !"},
        {"no volume", "ObligVolumArt", "1", nullptr, nullptr, "Introdu volum !"},
        {"validation markup above the receipt's", nullptr, nullptr, nullptr,
         [] {
             // Column 15 at 10.5 exceeds column 13 at 10.0 and is refused, while 10.0 against 10.0
             // passes in the next case.
             Pune(Obj(), 13, 10.0);
             Pune(Obj(), 15, 10.5);
         },
         "\"Adaos minim validare\" trebuie sa fie mai mic sau egal cu \"Adaos formare pret la NIR\""},
        {"validation markup equal to the receipt's saves", nullptr, nullptr, nullptr,
         [] {
             Pune(Obj(), 13, 10.0);
             Pune(Obj(), 15, 10.0);
         },
         ""},
        {"no minimum price", "ValidPretMin", "1", nullptr, nullptr, "Pret minim neintrodus !"},
        {"no article mass", "ValidMasaArt", "1", nullptr, nullptr, "Nu este completata masa articolului*"},
        {"a negative article mass", "ValidMasaArt", "1", nullptr, [] { Pune(Obj(), 6, -1.0); },
         "Nu este completata masa articolului*"},
        {"no customs code, refusing", "ValidArtCodVamal", "3", nullptr, nullptr, "Introdu codul vamal!"},
        {"validity days asked, none given", nullptr, nullptr, nullptr, [] { Pune(Obj(), 33, 1); },
         "Completeaza zile valabilitate !"},
    };
    // Each constant gets a fresh code, the first being 96101. Cases without a constant do not
    // advance the counter.
    int cod = 96100;
    for (const Caz &c : cazuri)
    {
        // The case name is attached to each failure in this pass, since the comparisons themselves
        // do not print it.
        SCOPED_TRACE(c.nume);
        // A new fixture for each case removes the previous constant and rows, which would
        // otherwise add a second reason to refuse.
        TearDown();
        SetUp();
        if (c.simbol)
            Constanta(++cod, c.simbol, c.valoare);
        if (c.inainte)
            c.inainte(*this);
        TArticoleDB *m = Deschide();
        String raspuns;
        try
        {
            if (c.dupa)
                c.dupa();
            raspuns = Valideaza(m);
        }
        catch (const std::exception &e)
        {
            // An unexpected exception fails this case only. The loop goes on, so one broken step
            // does not hide the results of the others.
            ADD_FAILURE() << e.what();
            continue;
        }
        const String asteptat = c.mesaj;
        // The star is cut off before comparing: a text ending in it has to match only the start of
        // the answer. The other texts must match in full, and an empty one means that the save was
        // accepted.
        if (asteptat.endsWith('*'))
            EXPECT_TRUE(raspuns.startsWith(asteptat.chopped(1))) << raspuns.toStdString();
        else
            EXPECT_EQ(raspuns, asteptat);
    }
    EXPECT_EQ(Scalar(conn, "SELECT 1"), "1") << "the connection still works after the refusals";
}
