// Synchronisation of the register of VAT on collection with the server's copy.
#include "nomenclatures/RTVAIFrm.h"

#include "tools/QlvTools.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLBulk.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvProgres.h"

#include "platform/db/Errors.h"
#include "platform/os/Http.h"
#include "platform/os/Zip.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"

// Brings the local register up to date by a conversation with the server's package. START_SINCRO
// decides whether this user may run, NEXT_SINCRO names one archive at a time, and each archive is
// downloaded, unpacked, split into lines and sent in batches through a working table. STOP_SINCRO
// closes the conversation on success and on failure alike. Files already on disk are reused, so a
// repeated run fetches only what is absent.
String RTVAIArhiveUrl = QStringLiteral("https://static.invalid/static/10/Anaf/TVA_incasare/");
String RTVAIFolderLocal;
int RTVAIBulkSize = 3000;

namespace
{
// The result is absolute and ends in "/", because callers append archive names to it directly.
String Folder()
{
    String f = RTVAIFolderLocal;
    if (f.isEmpty())
        f = ExtractFilePath(Application->ExeName()) + "RTVAI";
    ForceDirectories(f);
    return ExpandFileName(f) + "/";
}

// Tests only that both files exist, not what they hold. It decides both whether a download can be
// skipped and whether an unpacking succeeded.
bool Complet(const String &Dir)
{
    return FileExists(Dir + "/agenti.txt") && FileExists(Dir + "/istoric.txt");
}

void EroareMesaj(const String &Prefix, const String &Text)
{
    String t = Text;
    // Each line break becomes an empty line in the dialog, setting the parts of the message apart.
    t.replace("\n", "\r\n\r\n");
    qlvdata::ShowMessage(Prefix + "\r\n\r\n" + t, "Eroare", qlvdata::TMsgDlgKind::Error);
}

TQlvSQLConnection *Main() { return NVLConnection(Qlv32_MainSQLConnection); }

// A routine of the administration schema's package, parameters by position (0: a function's result)
TQlvDBStoredProc *Rutina(TQlvDBStoredProc &sp, const char *Nume)
{
    sp.SetSqlConnection(Main());
    sp.SetProcName(String("QLVADMIN.PKG_RTAVI.") + Nume);
    // Returns the caller's own object so that calls can be chained; the pointer is valid only as
    // long as that object.
    return &sp;
}

std::vector<String> CitesteLinii(const String &Fisier)
{
    std::vector<String> linii;
    try
    {
        linii = ReadTextLines(Fisier);
    }
    catch (const EFOpenError &)
    {
        // Only a failure to open is reworded to name the file; other exceptions pass through
        // unchanged.
        throw Exception("Nu pot citi fisierul " + Fisier);
    }
    std::vector<String> r;
    for (const String &l : linii)
        if (!l.trimmed().isEmpty())
            r.push_back(l);
    return r;
}

// One batch into the working table, then moved into the register by the server
void TrimiteLot(std::vector<TQlvSQLValues> &Randuri)
{
    if (Randuri.empty())
        return;
    TQlvSQLConnection *c = Main();
    std::unique_ptr<EDBEngineError> eroare;
    int rand = -1;
    // The eight placeholders match the eight values Incarca puts in a row, in the same order.
    // Changing one side means changing the other.
    if (!TQlvSQLBulk(c).ExecArray("INSERT INTO TMP_RTVAI_ISTORIC VALUES (:P0, :P1, :P2, :P3, :P4, :P5, :P6, :P7)",
                                  Randuri, 0, int(Randuri.size()), eroare, rand))
        throw EDBEngineError(eroare ? eroare->Message() : String("Eroare la incarcarea registrului"));
    TQlvDBStoredProc sp(nullptr);
    Rutina(sp, "LOAD_TMP")->ExecProc();
    // Emptied only after both server steps succeed, so the caller can go on filling the same
    // vector.
    Randuri.clear();
}

// Loads one unpacked history file. Batches are sent as they fill, so an error in a later line
// comes after earlier batches have already gone to the server.
void Incarca(const String &Dir, bool Full)
{
    // The file is read before anything is deleted, so an unreadable file leaves the register
    // untouched even in full mode.
    const std::vector<String> linii = CitesteLinii(Dir + "/istoric.txt");
    InitProgress(nullptr, nullptr, nullptr, "Analizez inregistrarile...", false);
    try
    {
        SetProgressMsg("Analizez inregistrarile...", 0, int(linii.size()), " ");
        if (Full)
        {
            TQlvDBStoredProc sp(nullptr);
            Rutina(sp, "GOLESTE_RTVAI")->ExecProc();
        }
        // Removes rows an interrupted run may have left, which LOAD_TMP would otherwise meet along
        // with the first batch.
        TQlvSQLBulk(Main()).Exec("DELETE FROM TMP_RTVAI_ISTORIC");
        std::vector<TQlvSQLValues> lot;
        for (std::size_t i = 0; i < linii.size(); ++i)
        {
            const std::vector<String> e = ElementeLinieRTVAI(linii[i]);
            // Seven elements are the minimum; further ones are ignored.
            if (e.size() < 7)
                throw Exception("Linie eronata in istoric.txt (" + IntToStr(int64_t(i + 1)) + ")");
            TQlvSQLValues r;
            for (int k = 0; k < 7; ++k)
                r.push_back(e[std::size_t(k)]);
            // The eighth value is derived from the seventh: 1 when it is exactly "I", otherwise 0.
            r.push_back(int64_t(e[6] == "I" ? 1 : 0));
            lot.push_back(std::move(r));
            // The second condition sends the incomplete last batch. With 7000 lines and a size of
            // 3000, the batches hold 3000, 3000 and 1000 rows.
            if (int(lot.size()) >= RTVAIBulkSize || i + 1 == linii.size())
            {
                TrimiteLot(lot);
                SetProgressMsg("Analizez inregistrarile...", int(i + 1), int(linii.size()), " ");
            }
        }
    }
    catch (...)
    {
        // The progress window must be closed before the exception leaves, since the normal close
        // below is skipped.
        CloseProgress();
        throw;
    }
    CloseProgress();
}
} // namespace

bool NumeArhivaRTVAIValid(const String &Nume)
{
    // The name becomes part of both a local path and a download address, so anything that could
    // change folder is refused. A single inner dot passes, as in "a.b", but "a..b" and ".a" do
    // not.
    if (Nume.isEmpty() || Nume.contains("..") || Nume.startsWith('.'))
        return false;
    // The limit of 128 matters because isLetterOrNumber also accepts accented letters and other
    // scripts.
    for (QChar c : Nume)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != '_' && c != '-' && c != '.')
            return false;
    return true;
}

std::vector<String> ElementeLinieRTVAI(const String &Linie)
{
    std::vector<String> r;
    String cur;
    bool inGhilimele = false, are = false;
    for (QChar c : Linie)
    {
        if (c == '"')
        {
            inGhilimele = !inGhilimele;
            // Marks an element as begun even if the quotes enclose nothing, so "" at the end of a
            // line still yields an empty element.
            are = true;
            continue;
        }
        const bool sep = c == '#' || (!inGhilimele && (c == ' ' || c.unicode() < 32));
        if (sep && !inGhilimele)
        {
            // "#" always ends an element; blanks only end one that has begun
            if (c == '#' || are)
            {
                r.push_back(cur);
                cur.clear();
                are = false;
            }
            continue;
        }
        cur += c;
        are = true;
    }
    // Only an element that has begun is added, so a closing "#" does not produce an extra empty
    // one.
    if (are)
        r.push_back(cur);
    return r;
}

bool DescarcaRTVAI(const String &Folder, const String &Nume, String &Mesaj)
{
    Mesaj.clear();
    if (!NumeArhivaRTVAIValid(Nume))
    {
        Mesaj = "Nume de arhiva invalid: " + Nume;
        return false;
    }
    const String dir = Folder + Nume, zip = Folder + Nume + ".zip";
    // An archive already unpacked needs neither the network nor the zip file.
    if (Complet(dir))
        return true;
    // A zip kept from an earlier run is unpacked again without a new download.
    if (!FileExists(zip))
    {
        try
        {
            platform::HttpClient http;
            SetPropIdHTTP(http, "zip");
            const platform::HttpResponse r = http.Get(RTVAIArhiveUrl + Nume + ".zip");
            if (r.StatusCode != 200)
                throw Exception(IntToStr(int64_t(r.StatusCode)) + " " + r.Reason);
            platform::FileWriter f;
            if (!f.Open(zip + ".part") || !f.Write(r.Body.data(), int64_t(r.Body.size())))
                throw Exception("Nu pot scrie " + zip);
            // Closed before the rename so that the complete content is in the file that takes the
            // final name.
            f.Close();
            // a half-written archive never passes for a whole one
            DeleteFile(zip);
            if (!RenameFile(zip + ".part", zip))
                throw Exception("Nu pot scrie " + zip);
        }
        catch (const std::exception &e)
        {
            DeleteFile(zip + ".part");
            Mesaj = "Eroare la descarcare arhiva : ";
            EroareMesaj(Mesaj, QString::fromUtf8(e.what()));
            return false;
        }
    }
    try
    {
        // Reaching this point means the folder is absent or lacks a file, so it is rebuilt from
        // nothing rather than mixed with old remains.
        RemoveFolderTree(dir);
        ForceDirectories(dir);
        platform::ZipReader z(zip);
        for (const char *fisier : {"agenti.txt", "istoric.txt"})
        {
            const int i = z.IndexOf(fisier, false);
            // The target name comes from the fixed list, not from the archive entry, so an entry
            // cannot choose where it is written. A missing entry is skipped here and shows up in
            // the final Complet test.
            if (i >= 0)
                z.Extract(z.Entries()[std::size_t(i)].Name, dir + "/" + fisier);
        }
    }
    catch (const std::exception &e)
    {
        Mesaj = "Eroare la dezarhivare : ";
        EroareMesaj(Mesaj, QString::fromUtf8(e.what()));
        return false;
    }
    return Complet(dir);
}

void SincronizareRTVAI(bool Full, bool Quiet)
{
    const String folder = Folder();
    const int64_t user = QLVDB_UserCode;
    TCursor vechi = Screen->Cursor();
    Screen->SetCursor(crHourGlass);
    bool eroriDescarcare = false;
    // Runs on both the normal and the error path. It swallows its own failure so that the cursor
    // is still restored and an exception already being handled is not replaced by this one.
    auto final = [&]
    {
        try
        {
            TQlvDBStoredProc sp(nullptr);
            Rutina(sp, "STOP_SINCRO")->Params()[0].SetAsLargeInt(user);
            sp.ExecProc();
        }
        catch (...)
        {
            qlvdata::TraceIgnoredError("STOP_SINCRO");
        }
        Screen->SetCursor(vechi);
    };
    try
    {
        TQlvDBStoredProc start(nullptr);
        Rutina(start, "START_SINCRO");
        // Position 0 holds the function's result, so the arguments start at 1.
        start.Params()[1].SetAsLargeInt(user);
        start.Params()[2].SetAsInteger(Full ? 1 : 0);
        start.ExecProc();
        const int64_t stare = start.Params()[0].AsLargeInt();
        if (stare == 2)
            qlvdata::ShowMessage("Procedura de preluare Registrului TVA a fost initiata de alt utilizator!", String(),
                                 qlvdata::TMsgDlgKind::Information);
        // The state does not change inside the loop; it ends through a break, on an empty name or
        // a failed download, or through an exception.
        while (stare == 1)
        {
            TQlvDBStoredProc next(nullptr);
            Rutina(next, "NEXT_SINCRO")->Params()[1].SetAsLargeInt(user);
            next.ExecProc();
            const String nume = next.Params()[0].AsString().trimmed();
            if (nume.isEmpty())
                break;
            String mesaj;
            if (!DescarcaRTVAI(folder, nume, mesaj))
            {
                eroriDescarcare = true;
                break;
            }
            // Reached only when both files are present, as DescarcaRTVAI returned true.
            Incarca(folder + nume, Full);
        }
    }
    catch (...)
    {
        final();
        throw;
    }
    final();
    if (!Quiet)
        qlvdata::ShowMessage(String("Sincronizare terminata ") +
                                 (eroriDescarcare ? "cu erori la preluarea datelor de pe site-ul ANAF!" : "cu succes!"),
                             String(), qlvdata::TMsgDlgKind::Information);
}
