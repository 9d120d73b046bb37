// The unit relation by dimensions over the sandbox: the conversions of every kind with unit coefficients and
// article factors, the line object's writes, the label, the accepted dimensions, and the dialog (panels by kind,
// accepted and correlated lists, rounding back, closing) with its picture.
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/FrmRelatieUMDimensiuni.h"

#include "tests/tools/DocTestsFixture.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/grids/QlvDBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Messages.h"

#include <QImage>
#include <cmath>
#include <limits>

namespace
{
using doctests::DocTests;

class RelatieUM : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        // units: metre (coef 1, 3 decimals), centimetre (0.01), two without a usable coefficient; a roll of
        // 10 m as a secondary unit with no decimals
        Exec("INSERT INTO num (codum, den_um, coef) VALUES (101, 'metru', 1), (102, 'centimetru', 0.01), "
             "(103, 'mp', 0), (104, 'fara coef', NULL)");
        Exec("INSERT INTO num1 (codum1, codum, den_um1, zecimale, secundara, raport) VALUES "
             "(201, 101, 'metru', 3, 0, 1), (202, 102, 'centimetru', 2, 0, 1), (203, 101, 'rola 10m', 0, 1, 10)");
        // articles: none with accepted dimensions, correlated, independent, one with factors
        for (int a : {901, 902, 903, 904, 905})
        {
            Exec(QString("INSERT INTO nart (codarticol, den_articol, codum) VALUES (%1, 'Profil %1', 101)").arg(a));
            Exec(QString("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (%1, %1, 'Profil %1')").arg(a));
        }
        Exec("UPDATE nart SET paritated1 = 0.5 WHERE codarticol = 904");
        Exec("INSERT INTO nartdim (codarticol, tip, d1, d2, d3, codobiect) VALUES "
             "(902, 1, 1, 2, 3, 0), (902, 1, 1, 2, 4, 0), (902, 1, 2, 3, 5, 0), (902, 1, 3, 2, 6, 0), "
             "(903, 0, 4, NULL, NULL, 0), (903, 0, 6, NULL, NULL, 0), (903, 0, NULL, 10, NULL, 0), "
             "(905, 0, 2, NULL, NULL, 0), (905, 0, 3, NULL, NULL, 0), (905, 0, 99, NULL, NULL, 905)");
        Holder();
        KConst->ResetNUM1();
    }

    // A document line with the fields the relation reads.
    std::unique_ptr<TMemTable> Linie(int rel, double d1, double d2, double d3, double cant, double cantUM1, double par,
                                     int64_t obiect = 0)
    {
        auto t = std::make_unique<TMemTable>(nullptr);
        for (const char *f : {"Cant", "CantUM1", "D1", "D2", "D3", "Paritate"})
            t->FieldDefs().Add(f, ftFMTBcd);
        for (const char *f : {"RelatieUM1", "CodObiect", "UMSec", "UM1"})
            t->FieldDefs().Add(f, ftInteger);
        t->CreateDataSet();
        t->Append();
        const double v[] = {cant, cantUM1, d1, d2, d3, par};
        for (int i = 0; i < 6; ++i)
            t->Fields(i)->SetAsFloat(v[i]);
        t->FieldByName("RelatieUM1")->SetAsInteger(rel);
        t->FieldByName("CodObiect")->SetAsLargeInt(obiect);
        t->FieldByName("UMSec")->SetAsInteger(201);
        t->FieldByName("UM1")->SetAsInteger(102);
        t->Post();
        return t;
    }
};

TEST_F(RelatieUM, ConversionsOfEveryKind)
{
    struct Caz
    {
        int rel;
        int64_t um, um1;
        bool principala;
        double d1, d2, d3, cant, coef, specific;
    };
    const Caz cazuri[] = {
        {1, 0, 0, true, 2, 0, 0, 20, 1, 10},       // unit 20 over D1 2
        {1, 0, 0, true, 0, 0, 0, 20, 1, 0},        // a zero D1 gives 0, not an error
        {2, 0, 0, true, 2, 0, 0, 20, 1, 10},       // a zero D2 is skipped
        {2, 0, 0, true, 2, 5, 0, 20, 1, 2},
        {3, 0, 0, true, 2, 5, 2, 20, 1, 1},
        {4, 0, 0, true, 2, 0, 0, 20, 1, 40},       // kind 4 does not use D2
        {5, 0, 0, true, 2, 0, 0, 20, 1, 0},        // kind 5 multiplies by the zero D2
        {6, 0, 0, true, 2, 5, 2, 20, 1, 400},
        {7, 0, 0, true, 2, 0, 0, 20, 1, 10},       // the same equations typed from the other side
        {10, 0, 0, true, 2, 0, 0, 20, 1, 40},
        {0, 0, 0, true, 2, 5, 2, 20, 1, 0},        // independent units relate nothing
        {13, 0, 0, true, 2, 5, 2, 20, 1, 0},
        {1, 0, 0, true, 2, 0, 0, 20, 2, 5},        // the article's factors divide ...
        {4, 0, 0, true, 2, 0, 0, 20, 2, 80},       // ... or multiply
        {1, 0, 0, true, 2, 0, 0, 20, 0, 10},       // a zero factor counts as 1
        {1, 102, 101, true, 2, 0, 0, 20, 1, 0.1},  // 20 cm = 0.2 m, over 2
        {1, 101, 102, true, 2, 0, 0, 20, 1, 1000}, // 10 m are 1000 cm
        {1, 103, 104, true, 2, 0, 0, 20, 1, 10},   // coefficients 0 and null count as 1
        {1, 203, 102, false, 2, 0, 0, 20, 1, 1000}, // a secondary unit takes its main unit's coefficient
    };
    for (const Caz &c : cazuri)
        EXPECT_NEAR(GetSpecificCantUM1(c.um, c.um1, c.principala, true, c.rel, c.d1, c.d2, c.d3, c.cant, c.coef),
                    c.specific, 1e-9)
            << "kind " << c.rel << " um " << c.um << "/" << c.um1 << " D " << c.d1 << "," << c.d2 << "," << c.d3;

    struct Invers
    {
        int rel;
        int64_t um;
        double d1, d2, cant1, unit;
    };
    const Invers inverse[] = {
        {7, 0, 2, 0, 10, 20},        // kind 7 turns a specific 10 into 20
        {1, 0, 2, 0, 10, 20},
        {4, 0, 2, 0, 40, 20},
        {5, 0, 2, 0, 40, 20},        // dividing back skips the zero D2
        {4, 0, 0, 0, 40, 0},         // and gives 0 for a zero D1
        {10, 0, 3, 0, 1, 0.333333},  // 6 decimals without a unit
        {10, 101, 3, 0, 1, 0.333},   // the unit's decimals
        {0, 0, 2, 0, 10, 0},
        {13, 0, 2, 0, 10, 0},
    };
    for (const Invers &c : inverse)
        EXPECT_NEAR(GetSpecificCantUM(c.um, 0, true, true, c.rel, c.d1, c.d2, 0, c.cant1, 1), c.unit, 1e-9)
            << "kind " << c.rel << " um " << c.um;

    EXPECT_TRUE(DimensiuneActiva(1, 7));
    EXPECT_FALSE(DimensiuneActiva(2, 7));
    EXPECT_TRUE(DimensiuneActiva(3, 12));
    EXPECT_FALSE(DimensiuneActiva(1, 0));
    EXPECT_FALSE(DimensiuneActiva(4, 3));
}

TEST_F(RelatieUM, AcceptedDimensions)
{
    struct Caz
    {
        int64_t obiect;
        double d1, d2, d3;
        bool valid;
    };
    const Caz cazuri[] = {
        {901, 7, 8, 9, true},  // no rows: anything goes
        {902, 1, 2, 3, true},  {902, 1, 2, 4, true},
        {902, 1, 2, 6, false}, // each value occurs, the triple does not
        {902, 3, 2, 0, false},
        {903, 4, 0, 0, true},  {903, 5, 0, 0, false}, {903, 4, 10, 0, true},
        {903, 0, 11, 0, false}, {903, 4, 10, 1, false},
        {903, 0, 0, 0, true}, // a zero dimension is never refused
    };
    for (const Caz &c : cazuri)
        EXPECT_EQ(DimensiuniValideObiect(c.obiect, c.d1, c.d2, c.d3), c.valid)
            << c.obiect << ": " << c.d1 << "," << c.d2 << "," << c.d3;
}

TEST_F(RelatieUM, LineObjectWritesTheDependentQuantity)
{
    // kind 1: the specific quantity follows the unit quantity (times the parity), in the specific unit's decimals
    auto l = Linie(1, 3, 0, 0, 10, 0, 2);
    TRelatieUMSpecObj o(l.get(), "Cant", "CantUM1");
    o.CalcUMuri(201, 101);
    EXPECT_DOUBLE_EQ(l->FieldByName("CantUM1")->AsFloat(), 6.667);
    EXPECT_FALSE(o.SkipRelatieUM);

    // kind 7: the unit quantity is computed and divided back by the parity
    l = Linie(7, 2, 0, 0, 0, 10, 4);
    o.StocTbl = l.get();
    o.CalcUMuri(201, 101);
    EXPECT_DOUBLE_EQ(l->FieldByName("Cant")->AsFloat(), 5);
    // a parity of 0 counts as 1 instead of an infinite quantity
    l = Linie(7, 2, 0, 0, 0, 10, 0);
    o.StocTbl = l.get();
    o.CalcUMuri(201, 101);
    EXPECT_DOUBLE_EQ(l->FieldByName("Cant")->AsFloat(), 20);
    l = Linie(1, 2, 0, 0, 0, 10, 0);
    o.StocTbl = l.get();
    o.CalcPreluatUM(201, 101);
    EXPECT_TRUE(std::isfinite(l->FieldByName("Cant")->AsFloat()));
    EXPECT_DOUBLE_EQ(l->FieldByName("Cant")->AsFloat(), 20);

    // a zero typed quantity writes 0 into the other one
    l = Linie(1, 2, 0, 0, 0, 5, 1);
    o.StocTbl = l.get();
    o.CalcUMuri(201, 101);
    EXPECT_DOUBLE_EQ(l->FieldByName("CantUM1")->AsFloat(), 0);

    // both zero, an independent kind, or no specific unit: nothing is written (the line is not even edited)
    for (auto [rel, cant, cant1, um1] : {std::tuple{1, 0.0, 0.0, int64_t(101)}, std::tuple{0, 4.0, 5.0, int64_t(101)},
                                         std::tuple{13, 4.0, 5.0, int64_t(101)}, std::tuple{1, 4.0, 5.0, int64_t(0)}})
    {
        l = Linie(rel, 2, 0, 0, cant, cant1, 1);
        o.StocTbl = l.get();
        o.CalcUMuri(201, um1);
        EXPECT_EQ(l->State(), dsBrowse) << "kind " << rel;
        EXPECT_DOUBLE_EQ(l->FieldByName("CantUM1")->AsFloat(), cant1);
        EXPECT_DOUBLE_EQ(l->FieldByName("Cant")->AsFloat(), cant);
    }

    // the article's factors enter through the line's object; recomputing takes over whatever the kind
    l = Linie(4, 2, 0, 0, 3, 0, 1, 904);
    o.StocTbl = l.get();
    o.CalcPreluatUM1(201, 101);
    EXPECT_DOUBLE_EQ(o.Coef, 0.5);
    EXPECT_DOUBLE_EQ(l->FieldByName("CantUM1")->AsFloat(), 3);
}

TEST_F(RelatieUM, Label)
{
    auto l = Linie(7, 2, 0, 0, 20, 10, 1);
    TRelatieUMSpecObj o(l.get(), "Cant", "CantUM1");
    // the kind and the unit names from the line: UMSec 201 is metre, UM1 102 centimetre
    EXPECT_EQ(o.PuneDimensiuni(0, true, false),
              QString::fromUtf8("Relatie UM «-» UMSpecifica: 20 metru = 10 centimetru x 2"));
    EXPECT_EQ(o.CodUM, 101);
    o.DenUM = "kg";
    o.DenUM1 = "buc";
    l->Edit();
    l->FieldByName("Cant")->SetAsFloat(1234.5);
    l->FieldByName("D1")->SetAsFloat(2.5);
    l->Post();
    // decimal comma and dot for thousands: the comma turns into a dot as well
    EXPECT_EQ(o.PuneDimensiuni(0, false, true), "1.234.5 kg = 10 buc x 2,5");
    o.Rel = 0;
    EXPECT_EQ(o.PuneDimensiuni(0, false, false), "");
    o.Rel = 13;
    EXPECT_EQ(o.PuneDimensiuni(0, false, true), "");
}

// ---- the dialog ----

class RelatieUMDialog : public RelatieUM
{
protected:
    // Opens the dialog over a line of the object; the answer runs while it is shown.
    void Arata(int64_t obiect, int rel, double d1, double d2, double d3, double cant, double cant1,
               const std::function<void(TFrmRelatieUMSpec &)> &raspuns, int64_t umSec = 0)
    {
        FrmRelatieUMSpec = new TFrmRelatieUMSpec(nullptr);
        FrmRelatieUMSpec->CodObiect = obiect;
        FrmRelatieUMSpec->PDen->SetCaption("Profil " + QString::number(obiect));
        FrmRelatieUMSpec->FOnInitData = [=](TObject *s)
        {
            auto *f = static_cast<TFrmRelatieUMSpec *>(s);
            TMemTable *m = f->Manevra.get();
            m->FieldByName("Cant")->SetAsFloat(cant);
            m->FieldByName("CantUM1")->SetAsFloat(cant1);
            m->FieldByName("D1")->SetAsFloat(d1);
            m->FieldByName("D2")->SetAsFloat(d2);
            m->FieldByName("D3")->SetAsFloat(d3);
            m->FieldByName("Par")->SetAsFloat(1);
            m->FieldByName("RelatieUM1")->SetAsInteger(rel);
            f->Rel = rel;
            f->Par = 1;
            f->D1 = d1;
            f->D2 = d2;
            f->D3 = d3;
            f->Cod_UM = 101;
            f->Cod_UM1Sec = umSec;
            f->Den_UM = "m";
            f->Den_UM1 = "buc";
        };
        FrmRelatieUMSpec->FOnSaveData = [this](TObject *s)
        {
            TMemTable *m = static_cast<TFrmRelatieUMSpec *>(s)->Manevra.get();
            salvat = {m->FieldByName("Cant")->AsFloat(), m->FieldByName("CantUM1")->AsFloat(),
                      m->FieldByName("D1")->AsFloat(), m->FieldByName("D2")->AsFloat(),
                      m->FieldByName("D3")->AsFloat()};
        };
        h.ExpectModal([&](TCustomForm &f) { raspuns(dynamic_cast<TFrmRelatieUMSpec &>(f)); });
        rezultat = FrmRelatieUMSpec->ShowModal();
        delete FrmRelatieUMSpec;
        EXPECT_EQ(FrmRelatieUMSpec, nullptr);
    }
    // The values a list shows, without moving its cursor for good.
    static std::vector<double> Valori(TFrmRelatieUMSpec &f, int i)
    {
        TMemTable *t = f.DimTbl[size_t(i - 1)].get();
        auto scroll = std::move(t->AfterScroll);
        t->AfterScroll = nullptr;
        std::vector<double> v;
        const Variant pozitie = t->IsEmpty() ? Variant() : Variant(t->Fields(i - 1)->AsFloat());
        for (t->First(); !t->Eof(); t->Next())
            v.push_back(t->Fields(i - 1)->AsFloat());
        if (!pozitie.IsNull())
            t->Locate("D" + QString::number(i), pozitie);
        t->AfterScroll = std::move(scroll);
        return v;
    }
    static void Alege(TFrmRelatieUMSpec &f, int i, double v)
    {
        f.DimTbl[size_t(i - 1)]->Locate("D" + QString::number(i), Variant(v));
    }
    static double Camp(TFrmRelatieUMSpec &f, const char *c) { return f.Manevra->FieldByName(c)->AsFloat(); }

    std::vector<double> salvat;
    TModalResult rezultat = mrNone;
};

TEST_F(RelatieUMDialog, PanelsByKindAndAcceptedValues)
{
    // kind 7 over an article accepting D1 4 or 6 (and D2 10): a D1 of 6 opens as 4, the first of the list
    Arata(903, 7, 6, 0, 0, 0, 0,
          [&](TFrmRelatieUMSpec &f)
          {
              for (TPanel *p : {f.P1, f.p2, f.P6})
                  EXPECT_TRUE(p->Visible()) << p->Name().toStdString();
              for (TPanel *p : {f.P0, f.p3, f.p4, f.P5})
                  EXPECT_FALSE(p->Visible()) << p->Name().toStdString();
              EXPECT_EQ(Valori(f, 1), (std::vector<double>{4, 6}));
              EXPECT_EQ(Valori(f, 2), (std::vector<double>{10}));
              EXPECT_FALSE(f.g3->Visible());
              EXPECT_EQ(f.p4->Height(), 30);
              EXPECT_DOUBLE_EQ(Camp(f, "D1"), 4);
              // a D1 of 5 moves to the nearest accepted one not below it
              f.Manevra->FieldByName("D1")->SetAsFloat(5);
              EXPECT_DOUBLE_EQ(Camp(f, "D1"), 6);
              // typing the specific quantity fills the unit quantity
              f.Manevra->FieldByName("CantUM1")->SetAsFloat(2.5);
              EXPECT_DOUBLE_EQ(Camp(f, "Cant"), 15);
              EXPECT_EQ(f.GetCaption(), "Relatie UM «-» UMSpecifica: 15 m = 2.5 buc x 6");
              h.Key(f.eCantS, VK_RETURN);
          });
    EXPECT_EQ(rezultat, mrOk) << "Enter closes with OK";
    // D2 snapped to its only accepted value, although kind 7 does not use it
    EXPECT_EQ(salvat, (std::vector<double>{15, 2.5, 6, 10, 0}));

    // rows of the object win over those of the whole article; an article without rows hides the three lists
    Arata(905, 1, 0, 0, 0, 0, 0,
          [&](TFrmRelatieUMSpec &f)
          {
              EXPECT_EQ(Valori(f, 1), (std::vector<double>{99}));
              h.Click(f.BIesire);
          });
    EXPECT_EQ(rezultat, mrCancel);
    Arata(901, 3, 7, 8, 9, 0, 0,
          [&](TFrmRelatieUMSpec &f)
          {
              for (TQlvDBGrid *g : {f.g1, f.g2, f.g3})
                  EXPECT_FALSE(g->Visible());
              for (TPanel *p : {f.p2, f.p3, f.p4})
                  EXPECT_EQ(p->Height(), 30);
              EXPECT_DOUBLE_EQ(Camp(f, "D1"), 7);
              f.SetModalResult(mrOk);
          });
    EXPECT_EQ(salvat, (std::vector<double>{0, 0, 7, 8, 9}));
}

TEST_F(RelatieUMDialog, CorrelatedListsFollowThePickedValues)
{
    Arata(902, 9, 1, 2, 3, 0, 0,
          [&](TFrmRelatieUMSpec &f)
          {
              EXPECT_TRUE(f.Cumulat);
              EXPECT_EQ(Valori(f, 1), (std::vector<double>{1, 2, 3}));
              EXPECT_EQ(Valori(f, 2), (std::vector<double>{2}));
              EXPECT_EQ(Valori(f, 3), (std::vector<double>{3, 4}));
              String w;
              EXPECT_TRUE(h.MatchGolden(h.Grab(&f), TESTS_FIXTURES "/relatie_um.png", &w)) << w.toStdString();
              Alege(f, 1, 3);
              EXPECT_EQ(Valori(f, 2), (std::vector<double>{2}));
              EXPECT_EQ(Valori(f, 3), (std::vector<double>{6}));
              EXPECT_DOUBLE_EQ(Camp(f, "D3"), 6);
              Alege(f, 1, 2);
              EXPECT_EQ(Valori(f, 2), (std::vector<double>{3}));
              EXPECT_DOUBLE_EQ(Camp(f, "D2"), 3);
              EXPECT_DOUBLE_EQ(Camp(f, "D3"), 5);
              f.SetModalResult(mrOk);
          });
    EXPECT_EQ(salvat, (std::vector<double>{0, 0, 2, 3, 5}));
}

TEST_F(RelatieUMDialog, RoundingBackAndInvalidDimensionsOnlyBeep)
{
    // 10 m over D1 3 is 3.33 rolls, rounded to 3 (no decimals): with "RotAutomCantUMS" 1 the unit quantity
    // becomes the 9 m that 3 rolls give back
    Constant(5901, "RotAutomCantUMS", "1");
    Arata(901, 1, 3, 0, 0, 0, 0,
          [&](TFrmRelatieUMSpec &f)
          {
              f.Manevra->FieldByName("Cant")->SetAsFloat(10);
              EXPECT_DOUBLE_EQ(Camp(f, "CantUM1"), 3);
              EXPECT_DOUBLE_EQ(Camp(f, "Cant"), 9);
              f.SetModalResult(mrOk);
          },
          203);
    SetConstant(5901, "RotAutomCantUMS", "0");
    Arata(901, 1, 3, 0, 0, 0, 0,
          [&](TFrmRelatieUMSpec &f)
          {
              f.Manevra->FieldByName("Cant")->SetAsFloat(10);
              EXPECT_DOUBLE_EQ(Camp(f, "CantUM1"), 3);
              EXPECT_DOUBLE_EQ(Camp(f, "Cant"), 10);
              f.SetModalResult(mrOk);
          },
          203);

    // a D3 the article does not accept: the dialog still closes with OK and hands the values back, with a beep
    const int beeps = platform::BeepCount();
    Arata(903, 9, 4, 10, 7, 0, 0, [&](TFrmRelatieUMSpec &f) { f.SetModalResult(mrOk); });
    EXPECT_EQ(rezultat, mrOk);
    EXPECT_EQ(salvat, (std::vector<double>{0, 0, 4, 10, 7}));
    EXPECT_EQ(platform::BeepCount(), beeps + 1);
    Arata(903, 9, 4, 10, 0, 0, 0, [&](TFrmRelatieUMSpec &f) { f.SetModalResult(mrOk); });
    EXPECT_EQ(platform::BeepCount(), beeps + 1);
}
} // namespace
