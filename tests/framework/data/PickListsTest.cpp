/*
 * Checks the helpers that translate field values to pick list texts and back, validate typed text,
 * switch a table between local indexes and cut strings apart. The field tests share a memory table
 * with one column per data type and one row already being inserted, so they set a field, decode or
 * encode it and compare. A pick list entry is either value==text or plain text, and which of the
 * two it is decides how a value is matched.
 */
#include "framework/data/ParsareUtils.h"
#include "framework/data/QlvDBCtrl32Tools.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

namespace
{
TStringList List(std::initializer_list<const char *> items)
{
    TStringList l;
    for (const char *i : items)
        l.Add(QString::fromUtf8(i));
    return l;
}

class FieldsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved_ = FormatSettings();
        FormatSettings().DecimalSeparator = u',';
        FormatSettings().ThousandSeparator = u'.';
        t_.FieldDefs().Add("I", ftInteger);
        t_.FieldDefs().Add("S", ftString, 20);
        t_.FieldDefs().Add("B", ftBoolean);
        t_.FieldDefs().Add("D", ftDate);
        t_.FieldDefs().Add("N", ftFMTBcd, 2);
        t_.CreateDataSet();
        t_.FieldByName("N")->SetPrecision(5);
        t_.FieldByName("N")->SetScale(2);
        t_.Open();
        // The row stays in insert state, so tests can assign fields at once and TryToPost has
        // something to post.
        t_.Append();
    }
    void TearDown() override { FormatSettings() = saved_; }
    TMemTable t_{nullptr};
    TFormatSettings saved_;
};

TEST_F(FieldsTest, IntegerCodesDecodeThroughValuesPositionsAndTheElseEntry)
{
    // Spaces around value and text are ignored, so 2 finds Blocat at index 1. A value that is not
    // listed takes the text of the != entry, and the result is the value less one, 7 giving 6.
    TStringList stari = List({"1==Activ", " 2==Blocat ", "!=Altul"});
    TField *f = t_.FieldByName("I");
    String v;
    f->SetAsInteger(2);
    EXPECT_EQ(DecodeField(f, v, &stari), 1);
    EXPECT_EQ(v, "Blocat");
    f->SetAsInteger(7);
    EXPECT_EQ(DecodeField(f, v, &stari), 6);
    EXPECT_EQ(v, "Altul");
    EncodeField(f, "Blocat", Variant(0), &stari);
    EXPECT_EQ(f->AsInteger(), 2);
    EncodeField(f, "Necunoscut", Variant(5), &stari);
    EXPECT_EQ(f->AsInteger(), 5);

    // Entries without == are numbered from 1: Da is the second, so 2 decodes to it and encoding Da
    // stores 2, while the returned index still starts at 0.
    TStringList daNu = List({"Nu", "Da"});
    f->SetAsInteger(2);
    EXPECT_EQ(DecodeField(f, v, &daNu), 1);
    EXPECT_EQ(v, "Da");
    EncodeField(f, "Da", Variant(0), &daNu);
    EXPECT_EQ(f->AsInteger(), 2);

    // A null field and a missing one both return 0; the text tells them apart, a space or ?!.
    f->Clear();
    EXPECT_EQ(DecodeField(f, v, &stari), 0);
    EXPECT_EQ(v, " ");
    EXPECT_EQ(DecodeField(nullptr, v, &stari), 0);
    EXPECT_EQ(v, "?!");
}

TEST_F(FieldsTest, TextAndLogicalFields)
{
    TStringList tipuri = List({"1==Factura", "2==Aviz"});
    TField *s = t_.FieldByName("S");
    String v;
    s->SetAsString("2");
    EXPECT_EQ(DecodeField(s, v, &tipuri), 1);
    EXPECT_EQ(v, "Aviz");
    // With neither a matching entry nor a != one, the number less one comes back with an empty
    // text.
    s->SetAsString("9");
    EXPECT_EQ(DecodeField(s, v, &tipuri), 8);
    EXPECT_EQ(v, "");
    // X is neither a listed value nor a number, so there is no index to return.
    s->SetAsString("X");
    EXPECT_THROW(DecodeField(s, v, &tipuri), EConvertError);
    // a value of the list that is no number decodes through the list
    TStringList litere = List({"N==Nu", " D==Da"});
    s->SetAsString("D");
    EXPECT_EQ(DecodeField(s, v, &litere), 1);
    EXPECT_EQ(v, "Da");
    EncodeField(s, "Factura", Variant(String("?")), &tipuri);
    EXPECT_EQ(s->AsString(), "1");

    TStringList logic = List({" Nu", " Da"});
    TField *b = t_.FieldByName("B");
    b->SetAsBoolean(true);
    EXPECT_EQ(DecodeField(b, v, &logic), 1);
    EXPECT_EQ(v, " Da");
    EncodeField(b, "", Variant(false), &logic);
    EXPECT_FALSE(b->AsBoolean());
}

TEST(PickLists, EntryPartsAndLineSplitting)
{
    EXPECT_EQ(ExtractPickListValue(" 3 ==Trei"), "3");
    EXPECT_EQ(ExtractPickListText("3== Trei "), "Trei");
    EXPECT_EQ(ExtractPickListText("Trei"), "Trei");
    TStringList l = List({"1==Unu", "  2==Doi", "Trei"});
    EXPECT_EQ(FindPickListValue("2", &l), 1);
    EXPECT_EQ(FindPickListValue("3", &l), -1);
    EXPECT_EQ(FindPickListText(" Trei ", &l), 2);
    EXPECT_EQ(FindPickListText("Doi", &l), 1);
    EXPECT_EQ(FindPickListText("doi", &l), -1);

    TStringList parts;
    // The empty part between two separators is kept, but the separator at the end adds no fourth
    // part.
    SpargeLinie("a;;b;", ";", &parts);
    ASSERT_EQ(parts.Count(), 3);
    EXPECT_EQ(parts.Strings(0), "a");
    EXPECT_EQ(parts.Strings(1), "");
    EXPECT_EQ(parts.Strings(2), "b");
}

TEST_F(FieldsTest, TypedTextIsCheckedBeforeItReachesTheField)
{
    TField *d = t_.FieldByName("D");
    String s = "  .  .    ";
    // The same text is emptied under the mask and kept without it; text of spaces alone is emptied
    // even without a mask.
    d->SetEditMask("!99.99.9999;1; ");
    ValidateEditingField(d, s);
    EXPECT_EQ(s, "");
    s = "  .  .    ";
    d->SetEditMask("");
    ValidateEditingField(d, s);
    EXPECT_EQ(s, "  .  .    ");
    s = "        ";
    ValidateEditingField(d, s);
    EXPECT_EQ(s, "");

    TField *n = t_.FieldByName("N");
    // The column has precision 5 and scale 2. The accepted texts have at most five characters,
    // sign and separator included, while 123,45 and -123,4 below have six. 1234 is short enough
    // but has four integer digits where 5 - 2 leaves three.
    for (const char *ok : {"12,34", "123,4", "-12,3", "1.23"})
    {
        String v = ok;
        EXPECT_NO_THROW(ValidateEditingField(n, v)) << ok;
        EXPECT_FALSE(v.isEmpty()) << ok;
    }
    EXPECT_EQ(
        [&]
        {
            String v = "1.23";
            ValidateEditingField(n, v);
            return v;
        }(),
        "123");
    for (const char *bad : {"123,45", "1234", "-123,4"})
    {
        String v = bad;
        try
        {
            ValidateEditingField(n, v);
            ADD_FAILURE() << bad << " accepted";
        }
        catch (const Exception &e)
        {
            EXPECT_EQ(e.Message(), "Valoarea depaseste precizia coloanei") << bad;
        }
        EXPECT_EQ(v, "") << bad;
    }
    String notNumber = "abc";
    EXPECT_THROW(ValidateEditingField(n, notNumber), EConvertError);
}

TEST_F(FieldsTest, TryToPostOnlyWhenEditing)
{
    t_.FieldByName("I")->SetAsInteger(1);
    TryToPost(&t_);
    EXPECT_EQ(t_.State(), dsBrowse);
    // The second call finds the table browsing and does nothing, so the count stays 1.
    TryToPost(&t_);
    EXPECT_EQ(t_.RecordCount(), 1);
}

TEST(LocalIndexes, FieldIndexIsCreatedOnceAndReused)
{
    TMemTable t(nullptr);
    t.FieldDefs().Add("Den", ftString, 20);
    t.CreateDataSet();
    t.Open();
    for (const char *d : {"beta", "alfa", "gama"})
    {
        t.Append();
        t.FieldByName("Den")->SetAsString(d);
        t.Post();
    }
    EXPECT_FALSE(_HasIndex(&t, "Den", false, true));
    SwitchToFieldIndex(&t, "Den", true);
    EXPECT_EQ(t.IndexName(), "Den__IdxD");
    EXPECT_EQ(t.FieldByName("Den")->AsString(), "gama");
    // Taken after the first switch, so an equal count later shows that the second switch reused
    // Den__IdxD.
    const int count = t.IndexDefs().Count();
    SwitchToFieldIndex(&t, "Den", true);
    EXPECT_EQ(t.IndexDefs().Count(), count);
    EXPECT_TRUE(_HasIndex(&t, "DEN", false, true));
    SwitchToFieldIndex(&t, "Den", false);
    EXPECT_EQ(t.IndexName(), "Den__IdxA");
    SearchField(&t, "b");
    EXPECT_EQ(t.FieldByName("Den")->AsString(), "beta");
    SwitchToFieldIndex(&t, "Lipsa", false);
    EXPECT_EQ(t.IndexName(), "Den__IdxA");
}

TEST(ParsareUtils, MarkersPaddingAndClearing)
{
    String s = "a[b]c";
    EXPECT_EQ(ExtractTxtFromBoundary(s, "[", "]"), "b");
    EXPECT_EQ(s, "ac");
    s = "a[bc";
    EXPECT_EQ(ExtractTxtFromBoundary(s, "[", "]"), "bc");
    EXPECT_EQ(s, "bc");
    s = "abc";
    EXPECT_EQ(ExtractTxtFromBoundary(s, "[", "]"), "");
    EXPECT_EQ(s, "abc");
    s = "key=value";
    // An empty opening marker means from the start of the text, an empty closing one up to its
    // end; the other marker is removed with the extracted part.
    EXPECT_EQ(ExtractTxtFromBoundary(s, "", "="), "key");
    EXPECT_EQ(s, "value");
    s = "key=value";
    EXPECT_EQ(ExtractTxtFromBoundary(s, "=", ""), "value");
    EXPECT_EQ(s, "key");
    EXPECT_EQ(ZString(7, 3, u'0'), "007");
    // The width is a minimum: four digits stay whole at width 2.
    EXPECT_EQ(ZString(1234, 2, u'0'), "1234");
    EXPECT_EQ(TrimLR("\t a b \r\n"), "a b");
    const String blanks = String(" a").repeated(150);
    EXPECT_EQ(ClearChar(u' ', blanks), String("a").repeated(150));
}
} // namespace
