// The RomPos 2000 register through its program's exchange folder: the receipt as the tab-separated
// "vanzari.txt", printed when the program takes it away without leaving "err.txt"; its "TVA.TXT" checked first.
#include "retail/fiscal/EmulDRV.h"

#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Encodings.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Threads.h"
#include "platform/vcl/Dialogs.h"

namespace
{
void MesajRomPos(const String &Text)
{
    MultiLangMsgDlg(Text, String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
}

// The number in the program's format with its first comma turned into a point
String NumarRomPos(const char *Format, double v)
{
    // The point goes in at the position the comma was taken from, so "1,5" becomes "1.5". Text
    // without a comma is returned as it is.
    String s = FormatFloat(Format, v);
    if (const int p = Pos(",", s))
    {
        Delete(s, p, 1);
        Insert(".", s, p);
    }
    return s;
}
} // namespace

// Checks the folder and the rate file, builds the whole receipt in memory, clears old errors and
// then saves "vanzari.txt" for the program. Each check comes before the first change in the
// folder, so a refused receipt leaves nothing behind for the program to pick up.
bool TEmulare::ScrieBonRomPos2000()
{
    if (KonstDirDriver.isEmpty() || !DirectoryExists(platform::ToNativePath(KonstDirDriver)))
    {
        MesajRomPos("Nu ai definit in configurari calea catre fisierele RomPos!");
        return false;
    }
    // The member itself gets the delimiter, and the messages below print it in that form.
    if (!KonstDirDriver.endsWith(u'\\') && !KonstDirDriver.endsWith(u'/'))
        KonstDirDriver += u'\\';
    const String folder = IncludeTrailingPathDelimiter(platform::ToNativePath(KonstDirDriver));
    const String tva = FindFileAnyCase(folder, "TVA.TXT");
    if (tva.isEmpty())
    {
        MesajRomPos(Format("Nu exista fisierul ##%s TVA.txt", KonstDirDriver));
        return false;
    }
    TStringList cote;
    cote.LoadFromFile(tva, TEncoding::ANSI());
    if (cote.Count() == 0)
    {
        MesajRomPos(Format("Fisierul ##%s", KonstDirDriver));
        return false;
    }
    TStringList campuri;
    emuldrv::SpargeLinie(cote.Strings(0), u'\t', &campuri);
    // Only the number of tab-separated fields in the first line is tested; their values are not
    // used afterwards.
    if (campuri.Count() < 4)
    {
        MesajRomPos(Format("Fisierul ## %s TVA.txt are o structura eronata", KonstDirDriver));
        return false;
    }

    TStringList r;
    for (int i = 0; i < ListaArticole->Count(); ++i)
    {
        const auto &a = *static_cast<const TInfoArt *>(ListaArticole->Objects(i));
        // The code is turned into a letter from A to D below. One bad line refuses the whole
        // receipt.
        if (a.ProcTVA_DEP < 1 || a.ProcTVA_DEP > 4)
        {
            MesajRomPos("Cod TVA trebuie sa aiba una din valorile : 1, 2, 3, 4");
            return false;
        }
        // Quantity 1.5 at list price 10 with code 2 and 15 percent gives the fields name, 1.5, 10,
        // B and -15, each followed by a tab. Without a percentage the final price is sent and the
        // last field is absent.
        String l = ClearChars({u'\r', u'\n', u';'}, ListaArticole->Strings(i)) + "\t" + NumarRomPos("0.###", a.Cant) + "\t" +
                   NumarRomPos("0.##", a.Discount != 0 ? a.PretArt : a.Pret) + "\t" +
                   QChar(u'A' + a.ProcTVA_DEP - 1) + "\t";
        if (a.Discount != 0)
            l += "-" + NumarRomPos("0", a.Discount) + "\t";
        r.Add(l);
    }
    if (const auto *p = dynamic_cast<const TModPlataROMPOS2000 *>(ModPlata))
        if (QlvRound(p->CREDIT + p->CEC + p->CARTECREDIT, 2) != 0)
        {
            String l = "\x07\t";
            for (const auto &[litera, suma] :
                 {std::pair{"N", p->CREDIT}, std::pair{"E", p->CEC}, std::pair{"A", p->CARTECREDIT}})
                if (suma != 0)
                    l += String(litera) + "\t" + NumarRomPos("0.00", suma) + "\t";
            r.Add(l);
        }

    // The search ignores case and returns one file at a time, so it is repeated until none is
    // left. A file that cannot be deleted ends the loop, which would otherwise find it for ever.
    for (String f = FindFileAnyCase(folder, "err.txt"); !f.isEmpty(); f = FindFileAnyCase(folder, "err.txt"))
        if (!DeleteFile(f))
            break;
    const String vanzari = folder + "vanzari.txt";
    r.SaveToFile(vanzari, TEncoding::ANSI());
    const int start = SecundeAzi();
    for (;;)
    {
        // Removal of the file ends the wait but does not yet mean success; the error file is
        // looked for once more after the loop.
        if (FindFileAnyCase(folder, "vanzari.txt").isEmpty())
            break;
        if (!FindFileAnyCase(folder, "err.txt").isEmpty())
            return false;
        if (_TimeOut(start, 60))
            return false;
        Sleep(1);
    }
    // Catches an error file that appeared together with the removal of the request, which the loop
    // leaves without testing.
    return FindFileAnyCase(folder, "err.txt").isEmpty();
}
