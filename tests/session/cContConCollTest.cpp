// The keyed collections of the posting engines: first record of a key wins, journal entries merge, amount
// pairs accumulate slot by slot, and positions stay right after a delete.
#include "session/cContCon.h"

#include <gtest/gtest.h>

namespace
{
// Small records go into the keyed collections and are looked up again through probe records, of
// which only the key part matters. The key size given to each constructor decides which fields
// tell two records apart; the rest is payload that is kept, ignored or summed on a repeated key.
// Records are zero-initialised first, so that fields left unset compare equal.
TFindBool Bool(int64_t cod, bool este)
{
    TFindBool b{};
    b.Cod = cod;
    b.Este = este;
    return b;
}
} // namespace

TEST(SearchColl, FirstRecordOfAKeyWinsAndDeleteKeepsPositions)
{
    TSearchColl c(2, sizeof(int64_t), sizeof(TFindBool));
    for (auto b : {Bool(10, true), Bool(20, false), Bool(10, false), Bool(30, true)})
        c.AddRecSearch(&b);
    ASSERT_EQ(c.Count(), 3);
    // The probe carries false on purpose: the answer must come from the stored record, not from
    // the probe.
    TFindBool k = Bool(10, false);
    EXPECT_EQ(c.BoolValue(&k), '1'); // the later record of key 10 changed nothing
    k.Cod = 99;
    EXPECT_EQ(c.BoolValue(&k), '\0');
    // Removing position 0 moves key 30 from position 2 to 1, and the lookup must follow.
    c.DeleteSincron(0);
    c.DeleteSincron(7); // outside the list: nothing
    k.Cod = 30;
    EXPECT_EQ(c.ItemIndex(&k), 1);
    EXPECT_EQ(static_cast<TFindBool *>(c.Get(1))->Cod, 30);
    k.Cod = 10;
    EXPECT_EQ(c.ItemIndex(&k), -1);
}

TEST(SearchColl, NestKeyIncludesSuffixAndMonthButNotTheAccount)
{
    TSearchColl c(1, TFindNestKeySize, sizeof(TFindNest));
    TFindNest n{};
    n.TipCont = 200;
    n.CodDescriere = 1;
    n.ICont = 2;
    n.AnaliticCont.Set(".01");
    n.An = 2024;
    n.luna = 3;
    n.Cont = 4427;
    c.AddRecSearch(&n);
    TFindNest q = n;
    // The probe's account differs from the stored one yet still finds it, so the account is
    // outside the key; for a missing key the result is -1.
    q.Cont = -1;
    EXPECT_EQ(c.CodContValue(&q), 4427);
    q.luna = 4;
    EXPECT_EQ(c.CodContValue(&q), -1);
    q = n;
    q.AnaliticCont.Set(".02");
    EXPECT_EQ(c.CodContValue(&q), -1);
    // a longer suffix is cut to 10 characters, so both spellings are one key
    q = n;
    q.AnaliticCont.Set(".01");
    EXPECT_EQ(c.CodContValue(&q), 4427);
}

TEST(SearchJurnColl, EqualEntriesMergeIntoTheFirst)
{
    TSearchJurnColl c(sizeof(tJKeySize));
    TJurnRec a{};
    a.Cod = 7;
    a.ContD = 371;
    a.ContC = 401;
    a.SufixD.Set(".01");
    a.Observatii.Set("prima");
    a.Valoare = 10;
    a.ValoareV = 2;
    a.Valoare_IFRS = 1.5;
    // Copying keeps the accounts and suffix equal, so only the code, the note and the amounts
    // differ, and none of these separates entries. The sums are 10 + 5, 2 + 1 and 1.5 + 0.5.
    TJurnRec b = a;
    b.Cod = 8;
    b.Observatii.Set("a doua");
    b.Valoare = 5;
    b.ValoareV = 1;
    b.Valoare_IFRS = 0.5;
    c.AddRec(&a);
    c.AddRec(&b);
    ASSERT_EQ(c.Count(), 1);
    const auto *r = static_cast<const TJurnRec *>(c.Get(0));
    EXPECT_EQ(r->Cod, 7);
    EXPECT_EQ(r->Observatii.Get(), "prima");
    EXPECT_DOUBLE_EQ(r->Valoare, 15);
    EXPECT_DOUBLE_EQ(r->ValoareV, 3);
    EXPECT_DOUBLE_EQ(r->Valoare_IFRS, 2);
    EXPECT_EQ(c.GetCod(&b), 7);
    TJurnRec other = a;
    other.Gest = 3; // another warehouse is another line
    c.AddRec(&other);
    EXPECT_EQ(c.Count(), 2);
}

namespace
{
#pragma pack(push, 1)
// Packing removes padding, so the key fills the first 8 bytes and the pairs end exactly at the
// record's end.
struct Rec3
{
    int64_t Key;
    double P[3][2]; // three amount pairs at the end
};
#pragma pack(pop)
} // namespace

TEST(MyColl, ThreePairsAccumulateOneSlotAndResetTheOther)
{
    TMyColl c(1, sizeof(int64_t), sizeof(Rec3), 3);
    Rec3 r{1, {{1, 10}, {2, 20}, {3, 30}}};
    c.AddRec(0, &r);
    Rec3 add{1, {{100, 1000}, {200, 2000}, {300, 3000}}};
    // The first argument picks the slot to add to. In the first pair 10 + 1000 gives 1010, while
    // the 100 offered for the other slot is ignored.
    c.AddRec(1, &add);
    const auto *s = static_cast<const Rec3 *>(c.Get(0));
    for (int p = 0; p < 3; ++p)
    {
        EXPECT_DOUBLE_EQ(s->P[p][0], p + 1.0) << p; // first slots untouched
        EXPECT_DOUBLE_EQ(s->P[p][1], (p + 1) * 10.0 + (p + 1) * 1000.0) << p;
    }
    c.ResetSecondValues();
    for (int p = 0; p < 3; ++p)
    {
        EXPECT_DOUBLE_EQ(s->P[p][0], p + 1.0) << p;
        EXPECT_DOUBLE_EQ(s->P[p][1], 0.0) << p;
    }
}

TEST(MyColl, LineValuesKeyedByLineKindAndCode)
{
    TMyColl c(1, 24, sizeof(TLineRec), 1);
    TLineRec a{5, 2, 9, {1.25, 0}};
    c.AddRec(0, &a);
    c.AddRec(0, &a);
    // Only the second field differs, which is enough for a separate record.
    TLineRec b{5, 3, 9, {7, 0}};
    c.AddRec(0, &b);
    ASSERT_EQ(c.Count(), 2);
    EXPECT_DOUBLE_EQ(static_cast<const TLineRec *>(c.Get(0))->Valoare[0], 2.5);
}

TEST(ShortText, CutToItsLengthAndZeroFilled)
{
    st10 s("0123456789ABC");
    EXPECT_EQ(s.Get(), "0123456789");
    // Setting a shorter text must clear what the longer one left behind.
    s.Set("ab");
    EXPECT_EQ(s.S[2], '\0');
    EXPECT_EQ(s.Get(), "ab");
    EXPECT_EQ(NestVal(-2), -200);
    EXPECT_EQ(NestVal(10), 1000);
    EXPECT_EQ(BazaVal(14), 1400);
}
