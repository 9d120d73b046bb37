// String lists: sorting and duplicates, name=value lines, delimited text, change events, files.
#include "Printing.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Digest.h"
#include "platform/rtl/Encodings.h"
#include "platform/rtl/Files.h"

#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Of equal texts the first spelling stays: "pret" and "COD" are dropped because "PRET" and "cod"
// came earlier.
TEST(StringList, SortedCaseInsensitiveWithoutDuplicates)
{
    TStringList l;
    l.SetSorted(true);
    l.SetDuplicates(dupIgnore);
    for (const char* s : {"PRET", "cod", "Denumire", "pret", "COD", "an"})
        l.Add(s);
    EXPECT_EQ(l.Text(), "an\r\ncod\r\nDenumire\r\nPRET\r\n");
    int i = -1;
    EXPECT_TRUE(l.Find("denumire", i));
    EXPECT_EQ(i, 2);
    EXPECT_FALSE(l.Find("b", i));
    EXPECT_EQ(i, 1); // where it would go
    EXPECT_EQ(l.IndexOf("PRET"), 3);
    // In a sorted list the order decides the position, so calls that name one are refused, even
    // where the text would fit.
    EXPECT_THROW(l.Insert(0, "x"), EStringListError);
    EXPECT_THROW(l.Put(0, "x"), EStringListError);
    // The setting acts when a line is added: "An" equals "an" without regard to case, so the same
    // Add raises here and is accepted under dupAccept below.
    l.SetDuplicates(dupError);
    EXPECT_THROW(l.Add("An"), EStringListError);
    l.SetDuplicates(dupAccept);
    l.Add("An");
    EXPECT_EQ(l.Count(), 5);

    TStringList cs;
    // Case must count before the adds, so that "a" and "A" are two entries, each found at its own
    // index.
    cs.SetCaseSensitive(true);
    cs.SetSorted(true);
    cs.Add("a");
    cs.Add("A");
    EXPECT_EQ(cs.Count(), 2);
    EXPECT_EQ(cs.IndexOf("a"), cs.IndexOf("a"));
    EXPECT_NE(cs.IndexOf("a"), cs.IndexOf("A"));
}

// Keeps the ten newest entries: each goes in at the top and the eleventh is deleted. After 0 to 11
// the list runs from 11 down to 2, so number 5 sits at index 6.
TEST(StringList, UnsortedInsertAtTopDeleteAtIndexAndObjects)
{
    TStringList recent;
    for (int k = 0; k < 12; ++k) {
        // The objects are plain numbers cast to pointers. That works only because this list does
        // not own its objects; an owning one would try to free them on Delete.
        recent.InsertObject(0, QString::number(k), reinterpret_cast<TObject*>(intptr_t(k)));
        if (recent.Count() > 10)
            recent.Delete(10);
    }
    EXPECT_EQ(recent.Count(), 10);
    EXPECT_EQ(recent[0], "11");
    EXPECT_EQ(recent[9], "2");
    EXPECT_EQ(reinterpret_cast<intptr_t>(recent.Objects(0)), 11);
    EXPECT_EQ(recent.IndexOfObject(reinterpret_cast<TObject*>(intptr_t(5))), 6);
    EXPECT_THROW(recent.Delete(10), EStringListError);
    EXPECT_THROW(recent.Get(-1), EStringListError);
    // Move shifts the entries in between, while Exchange swaps just the two ends.
    recent.Move(0, 9);
    EXPECT_EQ(recent[9], "11");
    recent.Exchange(0, 9);
    EXPECT_EQ(recent[0], "11");
}

TEST(StringList, OwnedObjectsAreFreedOnDeleteClearAndDestruction)
{
    // Static because a local struct cannot use automatic variables of the function around it.
    static int alive = 0;
    struct Counted : TObject
    {
        Counted() { ++alive; }
        ~Counted() override { --alive; }
    };
    {
        // The argument true makes the list the owner of its objects. The inner block ends its life
        // before the last check, which covers the two objects still held.
        TStringList l(true);
        l.AddObject("a", new Counted);
        l.AddObject("b", new Counted);
        l.AddObject("c", new Counted);
        l.Delete(0);
        EXPECT_EQ(alive, 2);
    }
    EXPECT_EQ(alive, 0);
}

// Only the first equals sign splits a line, so the password is "a=b". A line without one has an
// empty name but keeps its index.
TEST(StringList, NameValueLines)
{
    TStringList p;
    p.SetText("DriverID=PG\r\nServer=host\r\nUser_Name=admin\r\nPassword=a=b\r\nnoequals\r\n");
    EXPECT_EQ(p.Values("server"), "host");
    EXPECT_EQ(p.Values("Password"), "a=b");
    EXPECT_EQ(p.Values("missing"), "");
    EXPECT_EQ(p.Names(3), "Password");
    EXPECT_EQ(p.Names(4), "");
    EXPECT_EQ(p.ValueFromIndex(3), "a=b");
    p.SetValues("Port", "5432");
    EXPECT_EQ(p[5], "Port=5432");
    p.SetValues("SERVER", "other");
    EXPECT_EQ(p[1], "SERVER=other");
    // An empty value removes the line, which brings the six lines back to five.
    p.SetValues("DriverID", "");
    EXPECT_EQ(p.IndexOfName("DriverID"), -1);
    EXPECT_EQ(p.Count(), 5);
}

// Empty items count: "a,,b" has three and "a,b," ends with an empty one, yet an empty text has
// none.
TEST(StringList, CommaAndDelimitedText)
{
    struct Case { const char* text; bool strict; QChar delim; QStringList items; };
    const Case cases[] = {
        {"a,b,c", false, u',', {"a", "b", "c"}},
        {"a b,c", false, u',', {"a", "b", "c"}},          // blanks separate unless strict
        {"a b,c", true, u',', {"a b", "c"}},
        {"\"a b\",\"say \"\"hi\"\"\"", false, u',', {"a b", "say \"hi\""}},
        {"a,,b", false, u',', {"a", "", "b"}},
        {"a,b,", false, u',', {"a", "b", ""}},
        {"  a ,  b  ", false, u',', {"a", "b"}},
        {"x;y z;w", true, u';', {"x", "y z", "w"}},
        {"", false, u',', {}},
    };
    for (const Case& c : cases) {
        TStringList l;
        // Both options are set before the text because they steer how it is split into items.
        l.SetStrictDelimiter(c.strict);
        l.SetDelimiter(c.delim);
        l.SetDelimitedText(c.text);
        EXPECT_EQ(l.ToStringList(), c.items) << c.text;
    }
    TStringList l;
    l.SetStringList({"a b", "c", "d\"e", ""});
    // Items with blanks or quotes are wrapped in quotes and inner quotes are doubled. The last
    // item is empty, so the text ends with a bare comma.
    EXPECT_EQ(l.CommaText(), "\"a b\",c,\"d\"\"e\",");
    TStringList back;
    back.SetCommaText(l.CommaText());
    EXPECT_EQ(back.ToStringList(), l.ToStringList());
    // A single empty item has to be written as a pair of quotes, or it would read back as an empty
    // list.
    TStringList one;
    one.Add("");
    EXPECT_EQ(one.CommaText(), "\"\"");
}

// CR, LF and CRLF each end one line, so the CRLF pair after "c" gives just one empty line. Text
// ends the last line with CRLF too, although the input had none there.
TEST(StringList, TextSplitsAtAnyLineBreakAndJoinsWithCrlf)
{
    TStringList l;
    l.SetText("a\rb\nc\r\n\r\nd");
    EXPECT_EQ(l.ToStringList(), QStringList({"a", "b", "c", "", "d"}));
    EXPECT_EQ(l.Text(), "a\r\nb\r\nc\r\n\r\nd\r\n");
    l.SetText("");
    EXPECT_EQ(l.Count(), 0);
    EXPECT_EQ(l.Text(), "");
}

namespace {
// A list that reacts to its own changes, as the SQL property lists do.
class TWatchedList : public TStringList
{
public:
    int changes = 0;

protected:
    // The base call comes first and must stay, since the list's own change handling is in it. The
    // count goes up only outside an update block, where UpdateCount is 0.
    void Changed() override
    {
        TStringList::Changed();
        if (UpdateCount() == 0)
            ++changes;
    }
};
}

// Inside BeginUpdate and EndUpdate the two adds stay silent and are reported once at the end.
// SetText replaces all lines and also reports once.
TEST(StringList, ChangedRunsOnceAfterAnUpdateBlock)
{
    TWatchedList l;
    int events = 0;
    l.OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, &l);
        ++events;
    };
    l.Add("select 1");
    EXPECT_EQ(l.changes, 1);
    l.BeginUpdate();
    l.Add("from dual");
    l.Add("where 1=1");
    EXPECT_EQ(events, 1);
    l.EndUpdate();
    EXPECT_EQ(events, 2);
    EXPECT_EQ(l.changes, 2);
    l.SetText("a\r\nb");
    EXPECT_EQ(events, 3);
    l.Clear();
    EXPECT_EQ(events, 4);
}

// A list remembers the encoding it was loaded with and saves in it again, including the byte order
// mark if there was one.
TEST(StringList, FilesKeepTheirEncoding)
{
    QTemporaryDir dir;
    const String ansi = dir.path() + "/ansi.txt";
    // bytes as a Windows editor writes them: Ş=AA, â=E2, ă=E3, ţ=FE
    QByteArray raw;
    // The literal is split after FE because "a" is a hex digit and would be taken into the escape.
    raw.append("\xAA" "tefan\r\nBr\xE2nz\xE3 \xFE" "ar\xE3\r\n");
    WriteFileBytes(ansi, raw);
    TStringList l;
    l.LoadFromFile(ansi);
    EXPECT_EQ(l[0], QStringLiteral("Ştefan"));
    EXPECT_EQ(l[1], QStringLiteral("Brânză ţară"));
    EXPECT_EQ(l.Encoding(), TEncoding::ANSI());
    l.Add(QStringLiteral("ș nou")); // comma-below goes out as the cedilla form the code page holds
    l.SaveToFile(ansi);
    EXPECT_EQ(ReadFileBytes(ansi), raw + QByteArray("\xBA nou\r\n"));

    const String utf = dir.path() + "/utf.txt";
    WriteFileBytes(utf, QByteArray("\xEF\xBB\xBF") + QStringLiteral("ț\r\n").toUtf8());
    TStringList u;
    u.LoadFromFile(utf);
    EXPECT_EQ(u[0], QStringLiteral("ț"));
    u.SaveToFile(utf);
    EXPECT_TRUE(ReadFileBytes(utf).startsWith("\xEF\xBB\xBF"));

    // text the code page cannot hold is written as UTF-8 rather than lost
    const String lossy = dir.path() + "/lossy.txt";
    // This list was not loaded from a file, so no encoding has been picked up before the save.
    TStringList z;
    z.Add(QStringLiteral("Привет"));
    z.SaveToFile(lossy);
    TStringList zz;
    zz.LoadFromFile(lossy);
    EXPECT_EQ(zz[0], QStringLiteral("Привет"));

    EXPECT_THROW(l.LoadFromFile(dir.path() + "/missing.txt"), EFOpenError);
    EXPECT_THROW(l.SaveToFile(dir.path() + "/no/such/dir/x.txt"), EFCreateError);
}

TEST(Encoding, Cp1250TableAndDetection)
{
    const TEncoding* e = TEncoding::ANSI();
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    // every byte survives a round trip, and the table agrees with the system's converter
    EXPECT_EQ(e->GetBytes(e->GetString(all)), all);
    // The system converter may not know this code page, depending on how Qt was built; the
    // comparison is then skipped.
    QStringDecoder icu("windows-1250");
    if (icu.isValid()) {
        const String viaIcu = icu.decode(all);
        EXPECT_EQ(e->GetString(all), viaIcu);
    }
    EXPECT_EQ(e->GetString("\xE3\xE2\xEE\xBA\xFE\xC3\xC2\xCE\xAA\xDE\x80\x84\x94\x96"), QStringLiteral("ăâîşţĂÂÎŞŢ€„”–"));
    EXPECT_FALSE(e->CanEncode(QStringLiteral("日本")));
    // The comma-below letters count as encodable because they are written in their cedilla forms.
    EXPECT_TRUE(e->CanEncode(QStringLiteral("ȘȚșț")));
    int bom = 0;
    // Detection also returns the length of the mark to skip. Without a mark, valid multi-byte
    // UTF-8 is recognised as such, a lone BA is not valid UTF-8 and means ANSI, and so does plain
    // ASCII, which reads the same either way.
    EXPECT_EQ(TEncoding::Detect("\xEF\xBB\xBFx", bom), TEncoding::UTF8());
    EXPECT_EQ(bom, 3);
    EXPECT_EQ(TEncoding::Detect(QStringLiteral("ș").toUtf8(), bom), TEncoding::UTF8NoBOM());
    EXPECT_EQ(TEncoding::Detect("\xBA", bom), TEncoding::ANSI());
    EXPECT_EQ(TEncoding::Detect("plain", bom), TEncoding::ANSI());
    EXPECT_EQ(TEncoding::FromName("CP1250"), TEncoding::ANSI());
    EXPECT_EQ(platform::ToCommaBelowForms(QStringLiteral("Ştefan")), QStringLiteral("Ștefan"));
}

TEST(Digest, Md5AndBase64OfText)
{
    EXPECT_EQ(platform::Md5Hex(QByteArray("abc")), "900150983CD24FB0D6963F7D28E17F72");
    // The second argument asks for lower-case digits.
    EXPECT_EQ(platform::Md5Hex(QByteArray(""), true), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(platform::Base64Encode("parola"), "cGFyb2xh");
    // Line breaks inside the encoded text are skipped, but characters outside the alphabet raise.
    EXPECT_EQ(platform::Base64Decode("cGFy\r\nb2xh"), "parola");
    // Through the ANSI encoding ș becomes the single byte of ş, so the round trip returns the
    // cedilla letter.
    EXPECT_EQ(platform::Base64Decode(platform::Base64Encode(QStringLiteral("ș"), TEncoding::ANSI()), TEncoding::ANSI()),
              QStringLiteral("ş"));
    EXPECT_THROW(platform::Base64Decode("**"), EConvertError);
}

TEST(StringList, AssignCopiesLinesObjectsAndSeparators)
{
    TStringList src;
    src.SetDelimiter(u';');
    src.AddObject("a=1", reinterpret_cast<TObject*>(intptr_t(1)));
    src.Add("b=2");
    TStringList dst;
    // This line must vanish: Assign replaces the content and does not append.
    dst.Add("old");
    dst.Assign(src);
    EXPECT_EQ(dst.ToStringList(), QStringList({"a=1", "b=2"}));
    // The pointer itself is copied, so both lists refer to the same object afterwards.
    EXPECT_EQ(dst.Objects(0), src.Objects(0));
    EXPECT_EQ(dst.DelimitedText(), "a=1;b=2");
    // A component that is no string list cannot be copied from; the message names both classes.
    TComponent notAList(nullptr);
    try {
        dst.Assign(&notAList);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a TComponent to a TStringList");
    }
}

// A letter with a diacritic sorts after its plain letter, as in the Romanian alphabet: "șir"
// follows "sac" and "țară" follows "tata". Words differing only in case put the lower-case one
// first.
TEST(StringList, SortedListsFollowRomanianOrder)
{
    TStringList l;
    l.SetStringList({"zar", "țară", "tata", "șir", "sac", "îi", "iz", "ăla", "ac", "Ac"});
    l.Sort();
    EXPECT_EQ(l.ToStringList(), QStringList({"ac", "Ac", "ăla", "iz", "îi", "sac", "șir", "tata", "țară", "zar"}));
    // Find needs the sorted state. It ignores case, so "ȘIR" finds "șir".
    l.SetSorted(true);
    int i;
    EXPECT_TRUE(l.Find("ȘIR", i));
    EXPECT_EQ(l[i], "șir");
    EXPECT_FALSE(l.Find("sir", i)); // a diacritic makes another word
    // The literal is split because "b" is a hex digit and would join the escape, leaving one
    // character instead of two.
    EXPECT_LT(AnsiCompareText("a\x01" "b", "ab"), 0); // what the collation ignores still tells strings apart
}
