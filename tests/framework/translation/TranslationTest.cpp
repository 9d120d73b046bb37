/*
 * Tests the translation code below the dialogs: store files, the shared reader, key normalisation,
 * lexicons, and the runs that build a lexicon from stores (GenerateLexicon) or stores from
 * lexicons (GenerateLang). A typical test writes small RO and EN files, runs one function and
 * reads the result back from disk through new objects. The language globals and the shared reader
 * and writer outlive a test, so the fixture resets them on both sides.
 */
#include "framework/translation/QlvPersistentTrad.h"
#include "framework/translation/QlvTranslate.h"

#include "framework/controls/QlvButtons.h"
#include "framework/text/TextModule.h"
#include "framework/text/TextModules.h"
#include "framework/text/TexteCtrl32.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/testing/Harness.h"

#include <memory>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// One store entry. Key and Kind together identify it: the same key under another kind is a
// separate entry, and a repeated pair replaces the earlier text.
struct TEntry
{
    const char* Key;
    int Kind;
    const char* Text;
};

String Multilang()
{
    return ProgramFolder() + "Multilang/";
}

// A store file written the way the suite writes it.
void WriteStore(const String& File, std::initializer_list<TEntry> Entries)
{
    // On an existing file the writer keeps the entries already there, so calling this twice merges
    // both lists.
    TQlvXMLControlWriterT w;
    w.SetFileName(File);
    for (const TEntry& e : Entries)
        w.WriteProperty(e.Key, e.Kind, e.Text);
    w.Flush();
}

// Makes a new reader for each call, so the answer comes from the named file and not from the
// shared reader, which holds on to its first one.
String ReadStore(const String& File, const String& Key, int Kind, const String& Default = "?")
{
    TQlvXMLControlReaderT r;
    r.SetFileName(File);
    return r.ReadValue(Key, Kind, Default);
}

// A store is a saved TMemTable, so it can be loaded without the reader. Counting rows also shows
// duplicates, which a look-up by key would hide.
int StoreRows(const String& File)
{
    TMemTable t;
    t.LoadFromFile(File);
    return t.RecordCount();
}

struct TranslationTest : ::testing::Test
{
    void SetUp() override
    {
        RemoveFolderTree(Multilang());
        Qlv_Lang = "EN";
        Qlv_AltaLimba = true;
        // A reader or writer left from earlier would go on with its old file, so both are dropped
        // before a test sets its own path.
        TQlvPersistenceTrad::ReleaseReader();
        TQlvPersistenceTrad::ReleaseWriter();
    }
    void TearDown() override
    {
        Qlv_Lang = "RO";
        Qlv_AltaLimba = false;
        TQlvPersistenceTrad::ReleaseReader();
        TQlvPersistenceTrad::ReleaseWriter();
    }
    // Call it before the code that asks. The handler runs after this method has returned, so Yes
    // is captured by value and the question is kept in a member.
    void AnswerWarning(bool Yes)
    {
        h.ExpectModal([this, Yes](TCustomForm& f) {
            auto& m = dynamic_cast<TMessageForm&>(f);
            asked = m.MsgLAbel->Caption();
            h.Click(Yes ? m.BtnDa : m.BtnNu);
        });
    }
    Harness h;
    String asked;
};

TEST_F(TranslationTest, StorePathAddsTheExtensionOnlyWhenAbsent)
{
    struct
    {
        // The test for the extension is case-sensitive: Ml.FDS stays as it is, while ml.fds gets a
        // second extension.
        const char *Name, *Path;
    } cases[] = {{"Ml", "Multilang/EN/Ml.FDS"}, {"Ml.FDS", "Multilang/EN/Ml.FDS"}, {"ml.fds", "Multilang/EN/ml.fds.FDS"}};
    for (const auto& c : cases)
    {
        TQlvPersistenceTrad::SetPersistencePath(c.Name);
        EXPECT_EQ(TQlvPersistenceTrad::GetPersistencePath(), ProgramFolder() + c.Path) << c.Name;
    }
    // The folder follows the current language, so a path set after the change lies under DE.
    Qlv_Lang = "DE";
    TQlvPersistenceTrad::SetPersistencePath("FrmArt");
    EXPECT_EQ(TQlvPersistenceTrad::GetPersistencePath(), ProgramFolder() + "Multilang/DE/FrmArt.FDS");
}

TEST_F(TranslationTest, WriterSkipsNonTextsAndKeepsOneEntryPerKeyAndKind)
{
    const String file = Multilang() + "EN/FrmTest.FDS";
    WriteStore(file, {{"BtnOk", 1, "Save"}, {"BtnOk", 2, "Saves the record"}, {"LTotal", 1, "Total"},
                      {"LTotal", 1, "Grand total"}});
    // A second session of the writer over the existing file: non-texts never clear a stored translation.
    WriteStore(file, {{"BtnOk", 1, "123"}, {"BtnOk", 1, "-"}, {"BtnOk", 1, ""}, {"BtnOk", 1, "..."},
                      {"BtnOk", 1, "%"}, {"BtnOk", 1, "="}, {"LNew", 1, "42"}});
    // The three rows are BtnOk 1, BtnOk 2 and LTotal 1, whose second text replaced the first. LNew
    // was given only a number and has no row.
    EXPECT_EQ(StoreRows(file), 3);
    // Keys are found whatever their case, but the kind must match: kind 3 of the same key gives
    // the default.
    EXPECT_EQ(ReadStore(file, "btnok", 1), "Save");
    EXPECT_EQ(ReadStore(file, "BTNOK", 2), "Saves the record");
    EXPECT_EQ(ReadStore(file, "btnok", 3), "?");
    EXPECT_EQ(ReadStore(file, "LTotal", 1), "Grand total");
    EXPECT_EQ(ReadStore(file, "LNew", 1), "?");
    // A missing store answers every read with the default.
    EXPECT_EQ(ReadStore(Multilang() + "EN/Absent.FDS", "BtnOk", 1, "Salveaza"), "Salveaza");
}

TEST_F(TranslationTest, FlushSizesTheFieldsToTheLongestEntry)
{
    const String file = Multilang() + "EN/FrmSizes.FDS";
    WriteStore(file, {{"Key1", 1, "abc"}, {"LongerKey", 3, "A longer text"}});
    TMemTable t;
    t.LoadFromFile(file);
    // LongerKey has 9 characters and A longer text has 13. Each field takes its own longest value,
    // whichever entry it comes from.
    EXPECT_EQ(t.FieldByName("Obj")->Size(), 9);
    EXPECT_EQ(t.FieldByName("Trad")->Size(), 13);
    EXPECT_EQ(t.FieldByName("Obj")->DataType(), ftString);
    EXPECT_EQ(t.FieldByName("Trad")->DataType(), ftWideString);
    // An empty store is still a readable file.
    WriteStore(Multilang() + "EN/Empty.FDS", {});
    EXPECT_EQ(ReadStore(Multilang() + "EN/Empty.FDS", "Key1", 1, "d"), "d");
}

TEST_F(TranslationTest, SharedReaderKeepsItsFileUntilReleased)
{
    WriteStore(Multilang() + "EN/A.FDS", {{"K", 1, "from A"}});
    WriteStore(Multilang() + "EN/B.FDS", {{"K", 1, "from B"}});
    TQlvPersistenceTrad::SetPersistencePath("A");
    IQlvReader* r = TQlvPersistenceTrad::GetReader();
    TQlvPersistenceTrad::SetPersistencePath("B");
    // A new path alone does not touch a reader that is already open: the same object comes back
    // and still reads A. ReleaseReader makes the next GetReader open B.
    EXPECT_EQ(TQlvPersistenceTrad::GetReader(), r);
    EXPECT_EQ(r->ReadValue("K", 1, "?"), "from A");
    TQlvPersistenceTrad::ReleaseReader();
    EXPECT_EQ(TQlvPersistenceTrad::GetReader()->ReadValue("K", 1, "?"), "from B");
    // A class that makes no file reader is refused.
    TQlvPersistenceTrad::SetReaderClass(&QlvReaderClass<TQlvXMLControlReader>);
    TQlvPersistenceTrad::SetReaderClass(+[]() -> IQlvReader* { return nullptr; });
    // The reader for B was open until now, so the exception also shows that setting a class drops
    // the reader in use.
    EXPECT_THROW(TQlvPersistenceTrad::GetReader(), Exception);
    // The reader class is shared by the whole process; left as it is, later calls of GetReader
    // would throw too.
    TQlvPersistenceTrad::SetReaderClass(&QlvReaderClass<TQlvXMLControlReaderT>);
}

TEST_F(TranslationTest, PrepareTradKeyNormalisesRomanianTexts)
{
    struct
    {
        // Spaces and most punctuation go and a to z become capitals, but the colon stays: Nr.
        // doc.: gives NRDOC:. Letters such as ă keep their case, and the [SHOWRECORD] list gives
        // an empty key.
        String In, Out;
    } cases[] = {{"Nr. doc.:", "NRDOC:"},
                 {"Salvez & ies?", "SALVEZIES"},
                 {"[SHOWRECORD] \r\nCODEFIELD=CODCMDINT1 \r\nLOOKUPFIELD=CODCOMANDA1", ""},
                 {"Cont (debit)/credit; \"x\" #1", "CONTDEBITCREDITX1"},
                 {String::fromUtf8("Ţară_ă"), String::fromUtf8("ŢARăă")},
                 {"a\nb\rc|d^e@f*g!h'i", "ABCDEFGHI"}};
    for (const auto& c : cases)
        EXPECT_EQ(PrepareTradKey(c.In), c.Out) << c.In.toStdString();
}

TEST_F(TranslationTest, LexiconWritesWordsOnlyAndFindsByNormalisedKey)
{
    {
        TQlvLexicon lex("RO", "Lexicon_EN", true, true);
        lex.Write("Nr. doc.:", "Doc. no.:");
        lex.Write("Cantitate", "12");
        lex.Write("Pret", "1,5");
        lex.Write("Total", "...");
        lex.Write("Total", "Total");
        lex.Write("Total", "Sum");
        // Six writes leave two rows, NRDOC: and TOTAL. The values 12 and 1,5 are numbers, and the
        // three writes for Total end in a single entry, Sum.
        EXPECT_EQ(lex.LexTbl->RecordCount(), 2);
        EXPECT_EQ(lex.Find("nr doc:", "x"), "Doc. no.:");
        EXPECT_EQ(lex.Find("Cantitate", "Cantitate"), "Cantitate");
        // The second argument is the fallback. When it is a number or dots it comes back
        // unchanged, though Total has an entry; with the fallback Total the entry is used.
        EXPECT_EQ(lex.Find("Total", "12"), "12");
        EXPECT_EQ(lex.Find("Total", "..."), "...");
        EXPECT_EQ(lex.Find("TOTAL", "Total"), "Sum");
        lex.Flush(true);
    }
    TQlvLexicon back("RO", "Lexicon_EN", false, false);
    EXPECT_EQ(back.Find("Nr.doc.:", "?"), "Doc. no.:");
    // Flush sized the fields to the longest values: NRDOC: has 6 characters and Doc. no.: has 9.
    EXPECT_EQ(back.LexTbl->FieldByName("Key")->Size(), 6);
    EXPECT_EQ(back.LexTbl->FieldByName("Text")->Size(), 9);
    // With true as the last argument the table starts empty although the file exists; with false,
    // as above, the stored rows are loaded.
    TQlvLexicon empty("RO", "Lexicon_EN", false, true);
    EXPECT_EQ(empty.LexTbl->RecordCount(), 0);
}

TEST_F(TranslationTest, GenerateLexiconPairsKeyAndKindAndKeepsPickListCodes)
{
    // BSave occurs under kinds 1 and 2, so texts must be paired by key and kind; by key alone,
    // Salveaza could get the translation of the hint.
    WriteStore(Multilang() + "RO/FrmDoc.FDS",
               {{"BSave", 1, "Salveaza"}, {"BSave", 2, "Salveaza documentul"}, {"CTip.PickList", 3, "1==Da\r\n2==Nu"},
                {"CStare.PickList", 3, "1==Deschis\r\n2==Inchis"}, {"LSemn", 1, "%="}, {"LLipsa", 1, "Lipsa"},
                {"GridX.PickList.F", 3, "[SHOWRECORD]\r\nCODEFIELD=A"}});
    // The codes of CTip differ between the languages (1, 2 against 1, 3), while those of CStare
    // agree.
    WriteStore(Multilang() + "EN/FrmDoc.FDS",
               {{"BSave", 1, "Save"}, {"BSave", 2, "Saves the document"}, {"CTip.PickList", 3, "1==Yes\r\n3==No"},
                {"CStare.PickList", 3, "1==Open\r\n2==Closed"}, {"LSemn", 1, "%=x"},
                {"GridX.PickList.F", 3, "[SHOWRECORD]\r\nCODEFIELD=B"}});
    WriteStore(Multilang() + "RO/Lexicon_DE.FDS", {}); // never read as a store
    AnswerWarning(true);
    GenerateLexicon();
    EXPECT_EQ(asked, "Refaci lexiconul?");
    TQlvLexicon lex("RO", "Lexicon_EN", false, false);
    EXPECT_EQ(lex.Find("Salveaza", "?"), "Save");
    EXPECT_EQ(lex.Find("Salveaza documentul", "?"), "Saves the document");
    // As the codes do not match, the Romanian list is entered as its own translation; taking the
    // English one would turn code 2 into 3.
    EXPECT_EQ(lex.Find("1==Da\r\n2==Nu", "?"), "1==Da\r\n2==Nu");
    EXPECT_EQ(lex.Find("1==Deschis\r\n2==Inchis", "?"), "1==Open\r\n2==Closed");
    // Two BSave texts and two pick lists. LSemn holds only signs, LLipsa has no EN entry, and the
    // [SHOWRECORD] list has an empty key.
    EXPECT_EQ(lex.LexTbl->RecordCount(), 4);
}

TEST_F(TranslationTest, GenerateLexiconAsksFirstAndStopsOnRomanianOrNo)
{
    WriteStore(Multilang() + "RO/FrmDoc.FDS", {{"BSave", 1, "Salveaza"}});
    WriteStore(Multilang() + "EN/FrmDoc.FDS", {{"BSave", 1, "Save"}});
    {
        TQlvLexicon old("RO", "Lexicon_EN", true, true);
        old.Write("Vechi", "Old");
        old.Flush(true);
    }
    // The raw bytes serve as witness: they must be the same after No, after the Romanian run and
    // after the failed run.
    const QByteArray before = ReadFileBytes(Multilang() + "RO/Lexicon_EN.FDS");
    AnswerWarning(false);
    GenerateLexicon();
    EXPECT_EQ(ReadFileBytes(Multilang() + "RO/Lexicon_EN.FDS"), before);
    Qlv_Lang = "RO";
    GenerateLexicon(); // asks nothing
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(ReadFileBytes(Multilang() + "RO/Lexicon_EN.FDS"), before);
    // A Romanian store without its translated twin stops the run and the old lexicon stays.
    Qlv_Lang = "EN";
    WriteStore(Multilang() + "RO/FrmOther.FDS", {{"L1", 1, "Altul"}});
    AnswerWarning(true);
    // FrmOther exists only under RO. The user has said Yes by then, so the old file may be
    // replaced only once the whole run has succeeded.
    EXPECT_THROW(GenerateLexicon(), Exception);
    EXPECT_EQ(ReadFileBytes(Multilang() + "RO/Lexicon_EN.FDS"), before);
}

TEST_F(TranslationTest, GenerateLangLetsTheLocalLexiconWinThenTheOldStore)
{
    WriteStore(Multilang() + "RO/FrmDoc.FDS",
               {{"BSave", 1, "Salveaza"}, {"BExit", 1, "Iesire"}, {"LOld", 1, "Vechi"}, {"LNone", 1, "Nimic"}});
    // Stale must lose to the lexicon. LOld is in neither lexicon, so its old translation stays.
    WriteStore(Multilang() + "EN/FrmDoc.FDS", {{"LOld", 1, "Formerly"}, {"BSave", 1, "Stale"}});
    {
        TQlvLexicon lex("RO", "Lexicon_EN", true, true);
        lex.Write("Salveaza", "Save");
        lex.Write("Iesire", "Exit");
        lex.Flush(true);
        TQlvLexicon local(String(), "LexiconLocal_EN", true, true);
        // Iesire is in both lexicons, Exit in the shared one and Quit here, and the local one
        // wins.
        local.Write("Iesire", "Quit");
        local.Flush(true);
    }
    const QByteArray lexBefore = ReadFileBytes(Multilang() + "RO/Lexicon_EN.FDS");
    EXPECT_TRUE(GenerateLang());
    const String out = Multilang() + "EN/FrmDoc.FDS";
    EXPECT_EQ(ReadStore(out, "BSave", 1), "Save");
    EXPECT_EQ(ReadStore(out, "BExit", 1), "Quit");
    EXPECT_EQ(ReadStore(out, "LOld", 1), "Formerly");
    // Found nowhere, so the Romanian text itself is stored. The order is local lexicon, shared
    // lexicon, old EN store, source text.
    EXPECT_EQ(ReadStore(out, "LNone", 1), "Nimic");
    EXPECT_EQ(ReadFileBytes(Multilang() + "RO/Lexicon_EN.FDS"), lexBefore);
    Qlv_Lang = "RO";
    EXPECT_FALSE(GenerateLang());
}

TEST_F(TranslationTest, GenerateLangReportsABrokenStoreAndGoesOn)
{
    ForceDirectories(Multilang() + "RO");
    // The name sorts before BGood.FDS, so when files are taken by name a run that gave up here
    // would not reach the good store.
    WriteFileBytes(Multilang() + "RO/ABroken.FDS", "not a table");
    WriteStore(Multilang() + "RO/BGood.FDS", {{"L1", 1, "Bun"}});
    {
        TQlvLexicon lex("RO", "Lexicon_EN", true, true);
        lex.Write("Bun", "Good");
        lex.Flush(true);
    }
    h.ExpectModal([this](TCustomForm& f) {
        auto& m = dynamic_cast<TMessageForm&>(f);
        asked = m.MsgLAbel->Caption();
        h.Click(m.BtnOk);
    });
    // A store that cannot be read is reported in a message, but the run still answers true.
    EXPECT_TRUE(GenerateLang());
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(asked, "Eroare: ABroken.FDS");
    EXPECT_EQ(ReadStore(Multilang() + "EN/BGood.FDS", "L1", 1), "Good");
}

TEST_F(TranslationTest, TraduTexteOfTheControlTextsMakesTheStoresAndRecopiesCaptions)
{
    InitTextModules();
    ASSERT_TRUE(MLCtrl32);
    // Taken before translation, to prove later that the caption really changed.
    const String okRo = MLCtrl32->TextOf("mlOk");
    WriteStore(Multilang() + "RO/MLCtrl32.FDS", {{"mlRefaciLexiconul", 3, "Refaci lexiconul?"}});
    {
        TQlvLexicon lex("RO", "Lexicon_EN", true, true);
        lex.Write("Refaci lexiconul?", "Rebuild the lexicon?");
        lex.Flush(true);
    }
    TControlCaptions seen;
    const int id = AddControlCaptionsListener([&](const TControlCaptions& c) { seen = c; });
    // There is no EN store yet, so TraduTexte has to make one from the RO store and the lexicon
    // before it loads the texts.
    EXPECT_TRUE(TraduTexte(MLCtrl32));
    EXPECT_TRUE(FileExists(Multilang() + "EN/MLCtrl32.FDS"));
    EXPECT_EQ(MLCtrl32->TextOf("mlRefaciLexiconul"), "Rebuild the lexicon?");
    // Translated captions reach the listeners again.
    WriteStore(Multilang() + "EN/MLCtrl32.FDS", {{"mlOk", 3, "Okay"}});
    EXPECT_TRUE(TraduTexte(MLCtrl32));
    // The listener must have received the text that the module holds now. The next check is needed
    // as well, since two equal but untranslated texts would pass this one.
    EXPECT_EQ(seen.OK, MLCtrl32->TextOf("mlOk"));
    EXPECT_NE(MLCtrl32->TextOf("mlOk"), okRo);
    // The listener refers to the local seen, so it must be removed before the test returns.
    RemoveControlCaptionsListener(id);
    // Back to Romanian: nothing is translated and the answer says so.
    Qlv_AltaLimba = false;
    EXPECT_FALSE(TraduTexte(MLCtrl32));
    EXPECT_TRUE(DirectoryExists(Multilang() + "RO"));
    DoneTextModules();
}
} // namespace
