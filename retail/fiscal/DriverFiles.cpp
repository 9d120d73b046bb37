// The driver-folder exchange of the receipt writers.
#include "retail/fiscal/DriverFiles.h"

#include "retail/fiscal/EmulDRV.h"

#include "framework/data/QlvSQLConnection.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Encodings.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Threads.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"

#include <memory>

// Carries one request to a register's driver program and brings back its verdict, using files in
// the driver's folder. SchimbCuDriverul checks the folder, has the caller's function fill the
// records, removes old answers, saves the request and passes to AsteaptaRaspunsul, which polls for
// the answer, waits until it opens and reads it. The TMembruDriver constants hold what differs
// between models. Request and answer names depend on the user's number, not on the exchange, so
// old answers must go before a new request is saved.
const TMembruDriver kDriverXKube = {" Nu ai definit in constante calea catre driver-ul XKubeDrv !!",
                                    " Calea catre driver-ul XKubeDrv definita in constante NU EXISTA !!", 120, true,
                                    0, false};
const TMembruDriver kDriverOptima1020 = {" Nu ai definit in constante calea catre driver-ul QCommDRV !",
                                         " Calea catre driver-ul QCommDrv definita in constante NU EXISTA !", 120,
                                         false, 0, true};
const TMembruDriver kDriverSuccesM = {" Nu ai definit in constante calea catre driver-ul SuccesDRV !",
                                      " Calea catre driver-ul SuccesDrv definita in constante NU EXISTA !", 60, false,
                                      1, true};
const TMembruDriver kDriverKubeJE = {" Nu ai definit in constante calea catre driver-ul XKubeDrv !!",
                                     " Calea catre driver-ul Kube_Drv definita in constante NU EXISTA !!", 60, false,
                                     0, false};

namespace
{
String Utilizator()
{
    return IntToStr(g_UserID());
}

// The folder as this system names it: "\" stands for the path delimiter.
String CaleLocala(const String &Folder)
{
    String s = Folder;
    s.replace(u'\\', u'/');
    return s;
}

// Read as text: a byte-order mark chooses the encoding, else the ANSI code page.
void CitesteRaspuns(const String &Fisier, TStrings &Linii)
{
    // A file of fewer than two bytes cannot match a mark. The stream goes back to 0 after the
    // test, so that LoadFromStream meets the mark itself when it gets no encoding.
    TFileStream f(Fisier, fmOpenRead);
    char bom[3] = {};
    const int n = f.Read(bom, 3);
    const bool cuBom = (n >= 3 && bom[0] == '\xEF' && bom[1] == '\xBB' && bom[2] == '\xBF') ||
                       (n >= 2 && ((bom[0] == '\xFF' && bom[1] == '\xFE') || (bom[0] == '\xFE' && bom[1] == '\xFF')));
    f.SetPosition(0);
    Linii.LoadFromStream(f, cuBom ? nullptr : TEncoding::ANSI());
}

// Tied to a scope, so the cursor is reset on every way out of the wait, exceptions included. It
// returns to crDefault, whatever was shown before.
struct Cursor
{
    bool activ;
    explicit Cursor(bool a) : activ(a)
    {
        if (activ && Screen)
            Screen->SetCursor(crHourGlass);
    }
    ~Cursor()
    {
        if (activ && Screen)
            Screen->SetCursor(crDefault);
    }
};

// The driver's answer as it spells its name: the drivers run on a system that ignores letter case.
String RaspunsPeDisc(const String &Folder)
{
    return FindFileAnyCase(Folder, ExtractFileName(FisierRaspuns(Folder)));
}

bool AsteaptaRaspunsul(const String &Folder, const TMembruDriver &Membru, String &MesajEroare)
{
    String raspuns;
    {
        Cursor c(Membru.Clepsidra);
        const int start = TEmulare::SecundeAzi();
        for (;;)
        {
            // Handlers of the application can run here, in the middle of an exchange.
            Application->ProcessMessages();
            if (Membru.PauzaPollMs > 0)
                Sleep(Membru.PauzaPollMs);
            raspuns = RaspunsPeDisc(Folder);
            // The answer is tested before the clock, so one found on the last pass still counts.
            if (!raspuns.isEmpty() || TEmulare::_TimeOut(start, uint16_t(Membru.AsteptareSec)))
                break;
        }
    }
    // Opening has its own limit of 25 seconds, on top of AsteptareSec.
    if (raspuns.isEmpty() || !PotDeschideRaspunsul(raspuns))
        return false;
    TStringList linii;
    CitesteRaspuns(raspuns, linii);
    if (linii.Count() > 0 && linii.Strings(0) == "0 OK")
        return true;
    // The first line is left out of the message: "5", "abc", "def" gives "abc\rdef\r". A refusal
    // of one line leaves MesajEroare as the caller set it.
    if (linii.Count() >= 2)
    {
        String text;
        for (int i = 1; i < linii.Count(); ++i)
            text += linii.Strings(i) + u'\r';
        MesajEroare = text;
    }
    return false;
}
} // namespace

bool PotDeschideRaspunsul(const String &Fisier)
{
    const int start = TEmulare::SecundeAzi();
    for (;;)
    {
        try
        {
            // Opening is the whole test; the stream closes on return, and the caller opens the
            // file again to read it. A missing file is retried just like a held one.
            TFileStream f(Fisier, fmOpenRead);
            return true;
        }
        catch (const std::exception &)
        {
            // still held by the driver: try again until the time is up
        }
        if (TEmulare::_TimeOut(start, 25))
            return false;
        Sleep(1);
    }
}

void StergeFisierele(const String &Folder, std::initializer_list<String> Nume)
{
    for (const String &n : Nume)
    {
        TStringList gasite;
        // The names are collected first and deleted afterwards, so several spellings of one name
        // all go.
        FindFiles(Folder, n, gasite);
        for (int i = 0; i < gasite.Count(); ++i)
            DeleteFile(IncludeTrailingPathDelimiter(Folder) + gasite.Strings(i));
    }
}

bool AsteaptaFisierele(const String &Folder, std::initializer_list<String> Nume, int Secunde, int PauzaMs)
{
    const int start = TEmulare::SecundeAzi();
    for (;;)
    {
        Application->ProcessMessages();
        // The pause comes before the first check, so even a file already present costs one
        // PauzaMs. Such a file ends the wait at once; leftovers have to be deleted beforehand.
        if (PauzaMs > 0)
            Sleep(PauzaMs);
        for (const String &n : Nume)
            if (!FindFileAnyCase(Folder, n).isEmpty())
                return true;
        if (TEmulare::_TimeOut(start, uint16_t(Secunde)))
            return false;
    }
}

String FisierCerere(const String &Folder)
{
    // Plain joining: for user 7, "/drv/" gives "/drv/ONLINE_7.TXT", but "/drv" would give
    // "/drvONLINE_7.TXT".
    return Folder + "ONLINE_" + Utilizator() + ".TXT";
}

String FisierRaspuns(const String &Folder)
{
    return Folder + "ERROR_" + Utilizator() + ".TXT";
}

bool SchimbCuDriverul(TEmulare &Scriitor, const TMembruDriver &Membru,
                      const std::function<bool(TStrings &)> &Inregistrari, String &MesajEroare, TStrings *Cerere)
{
    if (Scriitor.KonstDirDriver.isEmpty())
    {
        MesajEroare = Membru.MesajFaraCale;
        return false;
    }
    if (!DirectoryExists(CaleLocala(Scriitor.KonstDirDriver)))
    {
        MesajEroare = Membru.MesajCaleLipsa;
        return false;
    }
    const String incheiat = IncludeTrailingPathDelimiter(Scriitor.KonstDirDriver);
    // The writer keeps its own spelling of the path, with "\" where it had it; only the local copy
    // below is converted. This change stays even if the exchange later fails.
    if (!Membru.CaleInCopie)
        Scriitor.KonstDirDriver = incheiat;
    const String folder = CaleLocala(incheiat);

    std::unique_ptr<TStringList> proprie;
    TStrings *lista = Cerere;
    if (!lista)
    {
        proprie = std::make_unique<TStringList>();
        lista = proprie.get();
    }
    // Runs before any file is touched, so with nothing to send the previous request and answer
    // stay in the folder.
    if (!Inregistrari(*lista))
        return false;

    SetCurrentDir(folder);
    // an earlier exchange's answer, in whatever spelling, is never taken for this one
    TStringList vechi;
    FindFiles(folder, ExtractFileName(FisierRaspuns(folder)), vechi);
    for (int i = 0; i < vechi.Count(); ++i)
        DeleteFile(folder + vechi.Strings(i));
    lista->SaveToFile(FisierCerere(folder), TEncoding::ANSI());
    // Frees the routine's own list before the long wait; a list given by the caller is not
    // affected.
    proprie.reset();
    Sleep(500);
    return AsteaptaRaspunsul(folder, Membru, MesajEroare);
}
