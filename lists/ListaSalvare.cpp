// A list's result kept on disk: the stem of a saved result, the question of what to open, the header file
// and the rows file, and saving the result interactively or as an export.

#include "lists/Lista.h"
#include "lists/ListaWnd.h"

#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/text/Texte1.h"
#include "framework/utils/WinOpenDlg.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"


namespace
{
// The built-in text is used both when the text module is absent, where callers pass null, and when
// the entry is empty.
String Txt(TmlText *t, const char *def)
{
    return t && !t->Text().isEmpty() ? t->Text() : String(def);
}

// Used where a path goes into a message text: D:\Liste becomes D:\\Liste. Paths used for file
// access are not passed through it.
String Doubled(const String &s)
{
    return StringReplace(s, "\\", "\\\\", {rfReplaceAll});
}

// Stored names become one folder each: no separator may split them and none may climb out of the base.
String FolderSegment(String s)
{
    // Separators go first, so "A/B" becomes "A_B" and "../X" becomes ".._X". After that only a
    // name that is exactly "." or ".." still needs replacing.
    s.replace(u'/', u'_');
    s.replace(u'\\', u'_');
    if (s == "." || s == "..")
        s = "_";
    return s;
}

// The list's own constants win, and the global ones serve when it has none. An object that is not
// a TKConst gives an empty text, without falling back to the global set.
String ConstText(TObject *FKConst, const String &Simbol)
{
    TKConst *k = FKConst ? dynamic_cast<TKConst *>(FKConst) : KConst;
    return k ? k->AsString(Simbol) : String();
}

// Gives 0 when there are no constants. For TipListare this means a freshly computed list.
int64_t ConstInt(TObject *FKConst, const String &Simbol)
{
    TKConst *k = FKConst ? dynamic_cast<TKConst *>(FKConst) : KConst;
    return k ? k->AsInteger(Simbol) : 0;
}

// The formats by index, in the order the save dialog offers them from index 0.
struct TFormatLista
{
    // Index is the value kept in Defaults.Ini under Ext, Filtru the entry for the save dialog, and
    // Ext the extension without its dot.
    const char *Index, *Filtru, *Ext;
};
// Each row's position equals its Index, and SaveLista goes through the table with a fixed count of
// 7. A new format needs that count changed too.
const TFormatLista Formate[] = {{"0", "Quelvar|*.QL0", "QL0"},      {"1", "Format XLS|*.XLS", "XLS"},
                                {"2", "Format PDF|*.PDF", "PDF"},   {"3", "Format CSV|*.CSV", "CSV"},
                                {"4", "Format HTM|*.HTM", "HTM"},   {"5", "Format TXT|*.TXT", "TXT"},
                                {"6", "Format XLSX|*.XLSX", "XLSX"}};

// Each user has separate export settings per firm: user 12 in firm 3 gets ExportLst12_Firma_3.
String SectiuneExport()
{
    return "ExportLst" + IntToStr(g_UserID()) + "_Firma_" + IntToStr(g_FirmaCurenta());
}

// "\x" is a network path written with one backslash too few.
String Prefix(const String &Path)
{
    // Returns just the missing backslash, for the caller to put in front: "\server\liste" gives
    // "\", while "\\server\liste" and "D:\Liste" give an empty text.
    return Path.startsWith("\\") && !Path.startsWith("\\\\") ? String("\\") : String();
}

uint16_t KindsToBits(TQlvListColumnTypes t)
{
    // Keeps the 13 lowest bits. LoadHeader applies the same mask, so a column kind beyond them
    // would need both places changed to survive saving.
    return t.Bits & 0x1FFF;
}

// A folder as given ("?" = not given), else the value of a path constant; "?" empty, no trailing delimiter.
String ExportFolder(TObject *FKConst, const String &aPath, const String &Constanta)
{
    String f = aPath != "?" ? aPath : ConstText(FKConst, Constanta);
    // The constant itself may hold "?", which also counts as not given.
    if (f == "?")
        f.clear();
    // All trailing delimiters go, not just one, because callers add their own backslash:
    // "D:\Liste\\" becomes "D:\Liste".
    while (f.endsWith("\\") || f.endsWith("/"))
        f.chop(1);
    return f;
}

String ExportSeparator(TObject *FKConst)
{
    const String s = ConstText(FKConst, "SeparatorExportListe");
    return s.isEmpty() ? String(",") : s;
}
} // namespace

// The expression text hangs on the list entry as an object. An entry with no object, or one of
// another type, gives an empty text.
String TQlvLista::Expresie(const TStringList *L, int i)
{
    const auto *e = dynamic_cast<const TListaExpresie *>(L->Objects(i));
    return e ? e->Text : String();
}

// ---------------------------------------------------------------------------------------------------------
// Saved results

String TQlvLista::CaleSalvare(const String &Constanta)
{
    const String base = ConstText(FKConst, Constanta);
    // A question mark anywhere in the constant counts as not configured. The empty stem then takes
    // this source out of the choice.
    if (base.isEmpty() || base.contains(u'?'))
        return String();
    const String folder = ExcludeTrailingPathDelimiter(base) + "\\" + FolderSegment(g_DenFirmaPresc(FConnection)) +
                          "\\" + FolderSegment(StringReplace(DenSubunitateCurentaLista, " ", "_", {rfReplaceAll}));
    // The folders are created even when the path is wanted only to look for a saved result. If
    // that fails, the user is told and the source is treated as not configured.
    if (!ForceDirectories(folder))
    {
        ListMultiLangMsgDlg(
            MlFormat(Txt(Ml ? Ml->mlNuPotCreaDirectorulS : nullptr, "Nu pot crea directorul #%s"), {Doubled(folder)}),
            String(), mtInformation);
        return String();
    }
    // A stem without extension, to which callers add .QL0 for the rows or .QL1 for the header.
    // List 120, version 1, subunit 3 ends in \ID120V1S3.
    return folder + "\\ID" + IntToStr(FID) + "V" + IntToStr(FVer) + "S" + IntToStr(SubunitateCurentaLista);
}

// Returns 1 for a fresh list, 2 for the local save, 3 for the common one and -100 when cancelled.
// GetProviderLista handles these like the values of TipListare.
int TQlvLista::IntrebareSalvare(TComponent *Anchor)
{
    TQlvListDlg dlg(nullptr);
    dlg.SetCaption(Txt(Ml1 ? Ml1->mlCeVreiSaListezi : nullptr, "Ce vrei sa listezi?"));
    // Without sorting, the fresh list stays first, so the preselected index 0 points to it.
    dlg.SetSorted(false);
    dlg.UseColors = true;
    auto add = [&](const String &text, const String &hint, int value, TColor color)
    {
        auto *it = new TQlvDBListDlgItem;
        it->Display = text;
        it->Hint = hint;
        it->Cod = value;
        it->BkColor = color;
        it->FntStyle = {fsBold};
        dlg.Add(it);
    };
    add(Txt(Ml1 ? Ml1->mlListaProaspatGenerata : nullptr, "Lista proaspat GENERATA ?"), String(), 1, CuloriMulti[0]);
    // The value is at once the code returned for the choice and the index of its colour in
    // CuloriMulti.
    struct
    {
        const String &Stem;
        TmlText *Text;
        const char *Def;
        int Value;
    } salvari[] = {{SourceFileL, Ml1 ? Ml1->mlSalvareLocalaS : nullptr, "Salvare locala (%s)", 2},
                   {SourceFileC, Ml1 ? Ml1->mlSalvareComunaS : nullptr, "Salvare comuna (%s)", 3}};
    for (const auto &s : salvari)
        if (!s.Stem.isEmpty() && FileExists(s.Stem + ".QL0"))
        {
            String f;
            // One call gives two texts: the returned one is displayed, while f receives the date
            // and filter, which the hint later carries into FInfoFile.
            const String d = GetDataFisier(false, s.Stem, f);
            add(MlFormat(Txt(s.Text, s.Def), {d}) + "   .", MlFormat(Txt(s.Text, s.Def), {" " + f}), s.Value,
                CuloriMulti[s.Value]);
        }
    dlg.SetVisibleItems(dlg.Count() + 1);
    // With no saved result there is nothing to choose, so the question is skipped and the list is
    // computed.
    if (dlg.Count() == 1)
    {
        FInfoFile = "@20 ~»~|~«~ @11 % ";
        return 1;
    }
    dlg.SetSelectedIndex(0);
    const int r = dlg.Execute(dynamic_cast<TControl *>(Anchor));
    if (r < 0)
    {
        FInfoFile = "?";
        return -100;
    }
    auto *it = static_cast<TQlvDBListDlgItem *>(dlg.GetItem(r));
    FInfoFile = "@20 ~»~|~«~ @11 % " + it->Hint;
    return int(it->Cod);
}

// Decides where the rows come from. It leaves the stem in ListaPath, empty for a computed list,
// and returns false only when the user gives up.
bool TQlvLista::GetProviderLista(const String &NumeDepozitare)
{
    SourceFileL = CaleSalvare("CaleListeLocale");
    SourceFileC = CaleSalvare("CaleListeComune");
    // A result named by the caller is used directly, without reading TipListare or asking.
    if (!NumeDepozitare.isEmpty())
    {
        ListaPath = NumeDepozitare;
        String f;
        FInfoFile = "@20 ~»~|~«~ @9  DataWareHouse:  @11 % " +
                    StringReplace(ListaPath, "\\", " \\\\ ", {rfReplaceAll}) + " % - " +
                    GetDataFisier(true, ListaPath, f);
    }
    else
    {
        std::unique_ptr<TControl> anchor;
        if (FMDIFrame)
        {
            // An empty control serves as the anchor for the question, 50 to the left of and 70
            // above the mouse but never outside the top left edge: (30, 200) gives (0, 130). It is
            // freed when the choice has been made.
            anchor = std::make_unique<TControl>(nullptr);
            const TPoint m = FMDIFrame->ScreenToClient(Mouse_CursorPos());
            anchor->SetBounds(std::max(0, m.X - 50), std::max(0, m.Y - 70), 0, 0);
            if (FID >= 0)
                anchor->SetTag(PackListTag(FID, FVer));
            anchor->SetParent(FMDIFrame);
        }
        // 2 stands for the local save, 3 for the common one and 4 for asking. Any other value
        // computes the list.
        int t = int(ConstInt(FKConst, "TipListare"));
        // Every branch except the cancelled question overwrites this value, so "abort" remains
        // only then.
        String rezultat = "abort";
        // A second pass happens only after the question, to act on its answer. The answer is never
        // 4, so the loop ends there.
        for (bool again = true; again;)
        {
            again = false;
            // Nobody can be asked outside the desktop application, so the common save is used.
            if (t == 4 && !Quelvar_DeskTopApp)
                t = 3;
            if (t == 2 || t == 3)
            {
                const String &stem = t == 2 ? SourceFileL : SourceFileC;
                // If the file is missing, the text stays empty after the message and the list is
                // computed instead.
                rezultat = String();
                if (!stem.isEmpty())
                {
                    if (FileExists(stem + ".QL0"))
                        rezultat = stem;
                    else
                        ListMultiLangMsgDlg(MlFormat("Nu gasesc lista salvata!##%s.QL0#", {Doubled(stem)}), String(),
                                            mtInformation);
                }
            }
            else if (t == 4)
            {
                t = IntrebareSalvare(anchor.get());
                again = true;
            }
            else if (t != -100)
                rezultat = String();
        }
        ListaPath = rezultat;
    }
    // "abort" is not empty either, so this flag is set in that case too. Callers must stop on the
    // false result and not rely on the flag.
    IsLoadedFromDisk = !ListaPath.isEmpty();
    return ListaPath != "abort";
}

// Describes a saved result by the date of its rows file. With DenDinFiltru it returns date and
// filter, otherwise date and title; aFltr receives date and filter in both cases.
String TQlvLista::GetDataFisier(bool DenDinFiltru, const String &Fisier, String &aFltr)
{
    const String d =
        DateTimeToStr(FileAge(Fisier + ".QL0"));
    String titlu;
    aFltr.clear();
    if (FileExists(Fisier + ".QL1"))
    {
        TMemTable t;
        t.LoadFromFile(platform::ToNativePath(Fisier + ".QL1"));
        for (t.First(); !t.Eof(); t.Next())
        {
            // SaveHeader writes the names in mixed case, such as Titlu, so they are compared in
            // capitals.
            const String nume = UpperCase(t.FieldByName("NUME")->AsString());
            if (nume == "TITLU")
                titlu = t.FieldByName("VALOARE")->AsString();
            else if (nume == "FILTRU")
                aFltr = t.FieldByName("VALOARE")->AsString();
        }
    }
    aFltr = aFltr.isEmpty() ? d : d + " -" + aFltr;
    return DenDinFiltru ? aFltr : d + " (" + titlu;
}

// Removes every part from .QL0 to .QL6, so nothing left from an earlier save can mix with the new
// one.
void TQlvLista::DeleteSalvare(const String &Cale)
{
    for (int n = 0; n <= 6; ++n)
        if (FileExists(Cale + ".QL" + IntToStr(n)))
            DeleteFile(Cale + ".QL" + IntToStr(n));
}

// The layout of the .QL1 file, shared by parameters and columns. LoadHeader reads these fields by
// name, so a renamed one would make older saves unreadable.
std::unique_ptr<TMemTable> TQlvLista::CreateTbl()
{
    auto t = std::make_unique<TMemTable>();
    t->FieldDefs().Add("NUME", ftString, 100);
    t->FieldDefs().Add("VALOARE", ftString, 250);
    t->FieldDefs().Add("TIP", ftSmallint, 0);
    t->FieldDefs().Add("LEN", ftInteger, 0);
    t->FieldDefs().Add("TIPCOL", ftInteger, 0);
    t->FieldDefs().Add("TAG", ftInteger, 0);
    t->FieldDefs().Add("CODEFIELD", ftString, 30);
    t->CreateDataSet();
    return t;
}

void TQlvLista::SaveHeader(const String &Cale)
{
    // This also deletes the rows file, so the rows must be written after the header, as SaveLista
    // does.
    DeleteSalvare(Cale);
    auto t = CreateTbl();
    auto rand = [&](const String &nume, const String &valoare, int tip, int len, int tipcol, int tag, const String &cod)
    {
        t->Append();
        t->FieldByName("NUME")->SetAsString(nume);
        t->FieldByName("VALOARE")->SetAsString(valoare);
        t->FieldByName("TIP")->SetAsInteger(tip);
        t->FieldByName("LEN")->SetAsInteger(len);
        t->FieldByName("TIPCOL")->SetAsInteger(tipcol);
        t->FieldByName("TAG")->SetAsInteger(tag);
        t->FieldByName("CODEFIELD")->SetAsString(cod);
        t->Post();
    };
    // The first five rows have a fixed order that LoadHeader follows step by step. A row inserted
    // among them would be read as a parameter, along with those after it.
    rand("ID", IntToStr(FID), -1, -1, -1, -1, String());
    rand("Ver", IntToStr(FVer), -1, -1, -1, -1, String());
    rand("Subunit", IntToStr(SubunitateCurentaLista), -1, -1, -1, -1, String());
    // Cut to 250 characters, the width of the VALOARE field.
    rand("Titlu", Copy(FForm ? FForm->Titlu : FDisplayName, 1, 250), -1, -1, -1, -1, String());
    rand("Filtru", Copy(FForm ? FForm->Filtru : String(), 1, 250), -1, -1, -1, -1, String());
    // A type of -1 marks a parameter. A name without a matching value is saved with an empty one.
    for (int i = 0; i < ParmNames->Count(); ++i)
        rand(ParmNames->Strings(i), i < ParmValues->Count() ? ParmValues->Strings(i) : String(), -1, -1, -1, -1,
             String());
    for (int i = 0; i < FFields->Count(); ++i)
    {
        const auto *f = static_cast<const TQlvListField *>(FFields->Objects(i));
        // Columns carry their real field type in TIP, which is how LoadHeader tells them from
        // parameters.
        rand(f->Name, f->DisplayName, int(f->FieldType), f->FieldLen, KindsToBits(f->ColumnType), f->Tag,
             f->CodeFieldName);
    }
    t->SaveToFile(platform::ToNativePath(Cale + ".QL1"));
    t.reset();
    SaveConfig(Cale);
}

void TQlvLista::LoadHeader(String &Titlu, String &Filtru)
{
    // Without a header file the title and filter keep their values, and no columns or parameters
    // are added.
    if (!FileExists(ListaPath + ".QL1"))
        return;
    TMemTable t;
    t.LoadFromFile(platform::ToNativePath(ListaPath + ".QL1"));
    t.First();
    // Gives an empty name at the end of the table, so the checks below also work on a short or
    // empty file.
    auto nume = [&] { return t.Eof() ? String() : UpperCase(t.FieldByName("NUME")->AsString()); };
    // These rows are stepped over when present and in this order. Their values are not compared
    // with the list being opened.
    for (const char *n : {"ID", "VER", "SUBUNIT"})
        if (nume() == n)
            t.Next();
    if (nume() == "TITLU")
    {
        Titlu = t.FieldByName("VALOARE")->AsString();
        t.Next();
    }
    if (nume() == "FILTRU")
    {
        Filtru = t.FieldByName("VALOARE")->AsString();
        t.Next();
    }
    for (; !t.Eof(); t.Next())
    {
        const String n = t.FieldByName("NUME")->AsString();
        const String v = t.FieldByName("VALOARE")->AsString();
        const int tip = t.FieldByName("TIP")->AsInteger();
        // Parameters and columns go through the same AddParam and AddField as a computed list's,
        // so later steps need not know the source.
        if (tip == -1)
        {
            AddParam(n, v);
            continue;
        }
        TQlvListColumnTypes kinds;
        kinds.Bits = uint16_t(t.FieldByName("TIPCOL")->AsInteger() & 0x1FFF);
        AddField(n, v, TFieldType(tip), t.FieldByName("LEN")->AsInteger(), kinds, t.FieldByName("TAG")->AsInteger(),
                 t.FieldByName("CODEFIELD")->AsString());
    }
}

void TQlvLista::InitFromFile()
{
    if (Quelvar_DeskTopApp)
        Screen->SetCursor(crSQLWait);
    // Init has already detached the window from these rows. The new table is owned by Application,
    // but the next load from disk deletes it here.
    delete FDataSet;
    FDataSet = new TMemTable(Application);
    FDataSet->LoadFromFile(platform::ToNativePath(ListaPath + ".QL0"));
    if (FForm)
    {
        // The whole result is in memory, so there is nothing more to fetch and large-table mode is
        // switched off.
        FForm->EOFTbl = true;
        SetLargeTableMode(false);
        FForm->Titlu = dskTitlu;
        FForm->CaptionText = dskTitlu;
        AddToHintLista(dskTitlu);
        BagaLWorkCaption(FInfoFile);
        // A single row counts as an empty list: the window is hidden, the user is told, and the
        // window closes.
        if (FDataSet->RecordCount() == 1)
        {
            FForm->SetVisible(false);
            ListMultiLangMsgDlg(Txt(Ml ? Ml->mlListaNuContineNimic : nullptr, "Lista nu contine nimic!"), String(),
                                mtWarning);
            FForm->Close();
        }
        else
        {
            FForm->TablaLista = FDataSet;
            FForm->GrilaLista = FGrid;
            if (FGrid)
                FGrid->EditForm = FForm;
            FForm->PrepareGFilter();
        }
    }
    if (Quelvar_DeskTopApp)
        Screen->SetCursor(crDefault);
}

// ---------------------------------------------------------------------------------------------------------
// Saving the result to a file

String TQlvLista::SaveLista(const String &aName, const String &aPath)
{
    if (!lstExport)
    {
        MessageAccesDenied(String());
        return String();
    }
    // "?" as the name means an interactive save with a dialog. A given name is saved without
    // asking and always as PDF, since the format stays "2".
    const bool cuNume = aName != "?";
    String folder, format = "2";
    if (cuNume)
        folder = ExportFolder(FKConst, aPath, "CaleListeComune");
    else
    {
        folder = aPath != "?" ? aPath : ConstText(FKConst, "CaleListeLocale");
        // The interactive folder is the given path, else the local constant, else the common one.
        // Turning an empty text into "?" is what makes ExportFolder use the common constant.
        folder = ExportFolder(FKConst, folder.isEmpty() || folder == "?" ? String("?") : folder, "CaleListeComune");
        format = ReadValueWithDefault(SectiuneExport(), "Ext", String(), "Defaults.Ini");
        if (format.isEmpty())
            format = "2";
    }

    // An index in the settings that matches no format falls back to 3, CSV.
    int start = 3;
    for (int i = 0; i < 7; ++i)
        if (format == Formate[i].Index)
            start = i;
    // The filters are rotated so that the last used format comes first: with "5" the order is TXT,
    // XLSX, QL0, XLS, PDF, CSV, HTM.
    String filtru;
    for (int i = 0; i < 7; ++i)
        filtru += (i ? "|" : "") + String(Formate[(start + i) % 7].Filtru);
    const String ext = Formate[start].Ext;

    const String separator = ExportSeparator(FKConst);
    // List 487 is exported without header and footer whatever the constant says.
    InclusivHeader = FID != 487 && ConstInt(FKConst, "ExportHeaderFooter") == 1;
    InclusivFooter = InclusivHeader;

    String cale;
    bool salvat = true;
    if (cuNume)
        cale = folder + "\\" + aName + "." + ext;
    else
    {
        filtru += "|Quelvar comparare|*.FDS";
        String nume = Trim(NamesParsed[hfListFName]->Text());
        if (nume.isEmpty())
        {
            nume = Trim(FDisplayName);
            // The display name may hold characters Windows does not accept in file names, so they
            // get lookalikes. The dot goes too, leaving the extension's as the only one: "Stoc
            // 01.02/A" becomes "Stoc 01,02{A".
            for (auto [a, b] : {std::pair<const char *, const char *>("/", "{"),
                                {"\\", "}"},
                                {".", ","},
                                {":", "!"},
                                {"*", "x"},
                                {"\"", "`"},
                                {"?", "$"},
                                {"<", "«"},
                                {">", "»"}})
                nume = StringReplace(nume, a, b, {rfReplaceAll});
        }
        if (nume.isEmpty())
            nume = "*";
        cale = folder + "\\" + nume + "." + ext;
        salvat = Save_FileName(filtru, cale);
    }

    if (salvat)
    {
        const String prefix = Prefix(cale);
        // What gets written depends on the extension now in the path, not on the one proposed.
        const String e = UpperCase(ExtractFileExt(cale));
        if (e != ".QL0")
        {
            // Finds the index to remember for next time. The .FDS extension is not in the table,
            // so the earlier format stays remembered.
            for (const auto &f : Formate)
                if (e == "." + String(f.Ext))
                    format = f.Index;
            DoExport(prefix + cale, e, separator);
        }
        else
        {
            format = "0";
            // Drops the four characters of .QL0, so D:\L\Stoc.QL0 gives D:\L\Stoc, the stem shared
            // by the header and the rows.
            const String stem = Copy(cale, 1, cale.length() - 4);
            if (FDataSet && !stem.isEmpty())
            {
                // The header must come first, because SaveHeader deletes any existing .QL0.
                // Writing the rows earlier would lose them.
                SaveHeader(prefix + stem);
                FDataSet->SaveToFile(platform::ToNativePath(prefix + stem + ".QL0"));
            }
        }
    }
    WriteDefaultValue(SectiuneExport(), "Cale", ExtractFilePath(cale), "Defaults.Ini");
    WriteDefaultValue(SectiuneExport(), "Ext", format, "Defaults.Ini");
    return cale;
}

// Exports without a dialog and without touching the remembered settings. Here aName brings its own
// extension, which selects the format.
String TQlvLista::SaveListaWebServer(const String &aName, const String &aPath)
{
    const String separator = ExportSeparator(FKConst);
    InclusivHeader = ConstInt(FKConst, "ExportHeaderFooter") == 1;
    InclusivFooter = InclusivHeader;
    const String cale = ExportFolder(FKConst, aPath, "CaleListeComune") + "\\" + aName;
    // With "?" nothing is written, yet the composed path is still returned, so a returned path
    // does not prove that a file exists.
    if (aName != "?")
        DoExport(Prefix(cale) + cale, UpperCase(ExtractFileExt(cale)), separator);
    return cale;
}
