// Reference data (constants, alerts, server procedure dates) shipped as XML files in the archive that accompanies
// the program, loaded into the firm schema's working tables.
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/text/MlText.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvProgres.h"
#include "framework/utils/WinOpenDlg.h"

#include "platform/db/Fields.h"
#include "platform/os/Zip.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Encodings.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Forms.h"

using namespace qlvtools;

namespace
{
// Loads reference data from an archive into working tables, one XML file for each table, through
// the server procedure INCARCA_XML. ImportDateDinVevoza first makes sure that the procedure
// exists, then lets the user choose the archive and clears the scratch folder Manevra. It unpacks
// the version file alone and compares it with the program's version before unpacking the rest. The
// files of the requested kind are then sent in table order, and from that stage on the scratch
// folder is dropped on exit.
struct FisierReferinta
{
    const char *Tip, *Tabela, *Fisier;
};
// Entries of one Tip are loaded in the order written here; "CONSTANTE" has five of them.
const FisierReferinta Fisiere[] = {
    {"CONSTANTE", "TMP_CATEGCONST", "CATEGCONST.XML"},     {"CONSTANTE", "TMP_CONST1", "CONST1.XML"},
    {"CONSTANTE", "TMP_CONSTLUNA", "CONSTLUNA.XML"},       {"CONSTANTE", "TMP_CONSTVALPOS", "CONSTVALPOS.XML"},
    {"CONSTANTE", "TMP_CONSTVAL", "CONSTVAL.XML"},         {"ALERTE", "TMP_ALERTE_DEF", "ALERTE_DEF.XML"},
    {"PROCEDURI", "TMP_PROC_ACT_DEF", "PROC_ACT_DEF.XML"},
};

void Mesaj(const String &Text, TMsgDlgType Tip = mtError)
{
    MultiLangMsgDlg(Text, Tip == mtError ? Ml->mlEroare->Text() : Ml->mlAtentie->Text(), Tip, taCenter, {mbOK}, mbOK,
                    0);
}

// PostgreSQL folds unquoted names to lower case and Oracle to upper case, hence the two spellings.
// current_schemas(false) leaves out the implicit system schemas. COUNT(*) returns a row even when
// nothing matches, so no Eof test is needed.
bool ProceduraIncarcareExista()
{
    auto q = OpenSql(
        Quelvar_POSTGRES
            ? String("SELECT COUNT(*) FROM pg_proc p, pg_namespace n WHERE n.oid = p.pronamespace AND "
                     "n.nspname = ANY (current_schemas(false)) AND n.nspname <> 'qlvadmin' AND p.prokind = 'f' AND "
                     "p.proname = "
                     "'incarca_xml'")
            : String("SELECT COUNT(*) FROM ALL_OBJECTS WHERE OWNER = UPPER('<OWNER>') AND OBJECT_NAME = "
                     "'INCARCA_XML' AND OBJECT_TYPE = 'PROCEDURE'"));
    return q->Fields(0)->AsInteger() > 0;
}

// The version after "VERSIUNE: " (process number format); -1 when no line holds one.
double VersiuneArhiva(const String &FisierInfo)
{
    TStringList linii;
    linii.LoadFromFile(FisierInfo);
    // The prefix is ten characters long, so the number starts at position 11: "VERSIUNE: 3.125"
    // gives 3.125. The first line with the prefix decides.
    for (int i = 0; i < linii.Count(); ++i)
        if (linii[i].startsWith("VERSIUNE: "))
            return StrToFloat(Trim(Copy(linii[i], 11)));
    return -1;
}

// The file's text: by its byte-order mark, else UTF-8 when valid, else windows-1250.
String TextXml(const String &Fisier)
{
    const QByteArray bytes = ReadFileBytes(Fisier);
    int bom = 0;
    // Detect sets bom to the length of the byte-order mark, and the text is decoded from after it,
    // so the mark does not end up in the XML.
    const TEncoding *e = TEncoding::Detect(bytes, bom, TEncoding::ANSI());
    return e->GetString(bytes.mid(bom));
}

void Incarca(const String &Tabela, const String &Fisier)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Conn(nullptr));
    sp.SetProcName("INCARCA_XML");
    sp.Params()[0].SetAsString(Tabela);
    sp.Params()[1].SetAsString(TextXml(Fisier));
    sp.ExecProc();
}
} // namespace

bool ImportDateDinVevoza(const String &Tip)
{
    const String program = ExtractFilePath(Application->ExeName());
    const String manevra = IncludeTrailingPathDelimiter(program + "Manevra");
    const String arhiva = Quelvar_POSTGRES ? String("PGVevoza.zip") : String("Vevoza.zip");
    String fisier = program + arhiva;
    // Asked before the disk is touched: without the procedure nothing could be loaded.
    if (!ProceduraIncarcareExista())
    {
        Mesaj("Nu gasesc procedura INCARCA_XML! Este necesara o verificare de structuri!");
        return false;
    }
    String filtru = arhiva;
    // Turns "Vevoza.zip" into "Vevoza*.zip", so copies with a suffix in the name are listed too.
    filtru.replace(".", "*.");
    if (!Open_FileName("VEVOZA  |" + filtru, fisier))
        return false;
    if (!FileExists(fisier))
    {
        Mesaj("Nu gasesc arhiva cu firma vevoza !");
        return false;
    }
    // Files left by an earlier run must go, or the loop at the end could load an old XML that the
    // new archive does not contain.
    DropFolder(manevra);
    // Looks at the disk again, because a folder that is still there means the deletion did not
    // succeed.
    if (DirectoryExists(manevra))
    {
        Mesaj("Nu am putut sterge directorul '" + manevra + "'!");
        return false;
    }
    std::unique_ptr<platform::ZipReader> zip;
    try
    {
        zip = std::make_unique<platform::ZipReader>(fisier);
    }
    catch (const platform::EZipError &)
    {
        Mesaj("Nu pot dezarhiva baza de date vevoza ");
        return false;
    }
    try
    {
        ForceDirectories(manevra);
        const String info = manevra + "___Info___.dat";
        // The version file is extracted alone, so an archive of another version is refused before
        // the rest is unpacked.
        if (zip->IndexOf("___Info___.dat") >= 0)
            zip->Extract("___Info___.dat", info);
        if (!FileExists(info))
        {
            Mesaj("Arhiva nu este valida !!! Nu pot detecta versiunea");
            return false;
        }
        const double versiune = VersiuneArhiva(info);
        // Also catches the -1 that VersiuneArhiva gives when no line holds a version.
        if (versiune <= 0)
        {
            Mesaj("Arhiva nu este valida !!! Nu pot detecta versiunea");
            return false;
        }
        // Compared as text with three decimals, because two doubles for the same version may
        // differ in their last bits: 3.1 and 3.1000001 both give "3.100".
        if (FormatFloat("0.000", versiune) != FormatFloat("0.000", QlvVersiuneProgram))
        {
            Mesaj("Versiunea executabilului nu coincide cu cea arhivei VEVOZA.ZIP ! # Nu pot actualiza constantele !",
                  mtWarning);
            return false;
        }
        // Refuses, writing nothing, an archive with an entry that would land outside the scratch folder.
        zip->ExtractAll(manevra);
    }
    catch (const Exception &)
    {
        // Ends the import without a message of its own. The folder stays on disk here, since its
        // cleanup object is created further down, and the next run drops it first.
        return false;
    }
    zip.reset();
    // Drops the folder and closes the progress window on the way out, also after a missing file or
    // an exception from Incarca.
    struct Curatare
    {
        String dir;
        ~Curatare()
        {
            DropFolder(dir);
            CloseProgress();
        }
    } curatare{manevra};
    // A Tip that matches no entry loads nothing and still returns true.
    for (const FisierReferinta &r : Fisiere)
    {
        if (Tip != r.Tip)
            continue;
        const String f = manevra + "Date/" + r.Fisier;
        // A missing file stops the import here; the tables before it have already been sent.
        if (!FileExists(f))
        {
            Mesaj("Nu gasesc fisierele necesare");
            return false;
        }
        Incarca(r.Tabela, f);
    }
    return true;
}
