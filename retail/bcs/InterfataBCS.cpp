// The exchange handler: its settings, the exchange folder of a kind and direction, the menu of files waiting, the
// file-name dialog and the bookkeeping of imported files.
#include "retail/bcs/InterfataBCS.h"
#include "retail/bcs/NumeFisierBCS.h"

#include "session/cContCon.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// One row per document kind, matched against FTipDoc. A null name means the kind has no exchange
// in that direction: kind 3 can be imported, but an export makes DirectorBCSValid return false.
struct DirectorTip
{
    int32_t Tip;
    const char *Import, *Export;
};

// the folder constants by document kind and direction
const DirectorTip Directoare[] = {
    {1, "DirImportFactInt", "DirExportFactInt"},
    {2, "DirImportAEFurn", "DirExportAEFurn"},
    {9, "DirImportAEFurn", "DirExportAEFurn"},
    {3, "DirImportChitIntr", nullptr},
    {4, "DirImportBonIntr", nullptr},
    {5, "DirImportDVI", "DirExportDVI"},
    {6, "DirImportAISub", nullptr},
    {7, "DirImportIntrProd", "DirExportGenNP"},
    {8, "DirImportCmdFurn", "DirExportCmdFurn"},
    {10, "DirImpContracteF", "DirImpContracteF"},
    {12, "DirImpTransfBCS", nullptr},
    {13, "DirImpTransfBCS", nullptr},
    {14, "DirImpMariri", nullptr},
    {15, "DirImpMariri", nullptr},
    {16, "DirImpMonetar", nullptr},
    {-16, "DirImpEmul", nullptr},
    {18, "DirImportCmdCl", "DirExportCmdClienti"},
    {19, "DirImportFactIes", "DirExportFactIes"},
    {20, "DirImportAEClienti", "DirExportAEClienti"},
    {21, "DirImportBonIes", nullptr},
    {23, "DirImportAESub", "DirExportAESub"},
    {24, "DirImportBonCons", nullptr},
    {26, "DirImportFactIesAviz", "DirExportFactIesAviz"},
    {43, "DirImportCmdGest", nullptr},
    {44, "DirImportCmdSub", "DirExportCmdSub"},
    {51, "DirImpOferte", "DirImpOferte"},
    {53, "DirImpProdComp", nullptr},
    {56, "DirImportPromo", "DirImportPromo"},
    {555, "DirImportGenNP", "DirExportGenNP"},
};

// Keyed by the constant and not by the kind, since several kinds share a constant: 2 and 9 both
// use DirImportAEFurn.
struct MesajConstanta
{
    const char *Constanta, *Mesaj;
};

// what an unset folder constant says
const MesajConstanta Mesaje[] = {
    {"DirImportFactInt", "Nu ai setat in constante \" Director import Facturi de intrare de la furnizori\""},
    {"DirImportDVI", "Nu ai setat in constante \" Director import Facturi de intrare de la furnizori\""},
    {"DirExportFactInt", "Nu ai setat in constante exista director pentru export facturi intrare"},
    {"DirExportDVI", "Nu ai setat in constante exista director pentru export facturi intrare"},
    {"DirImportAEFurn", "Nu ai setat in constante director import avize furnizori"},
    {"DirExportAEFurn", "Nu ai setat in constante directorul pentru export Avize de la furnizori"},
    {"DirImportChitIntr", "Nu ai setat in constante director import intrari pe chitanta/bon"},
    {"DirImportBonIntr", "Nu ai setat in constante director import bon achizitie"},
    {"DirImportAISub", "Nu ai setat in constante \" Director import Avize de intrare de la subunitati\""},
    {"DirImportAESub", "Nu ai setat in constante \" Director import Avize de intrare de la subunitati\""},
    {"DirImportIntrProd", "Nu ai setat in constante \"Director import intrari din productie\""},
    {"DirImportCmdFurn", "Nu ai setat in constante directorul pentru import comenzi furnizori"},
    {"DirExportCmdFurn", "Nu ai setat in constante directorul pentru export comenzi furnizori"},
    {"DirImpContracteF", "Nu ai setat in constante directorul pentru import contracte furnizori"},
    {"DirImpTransfBCS", "Nu ai setat in constante directorul pentru import transferuri"},
    {"DirImpMariri", "Nu ai setat in constante directorul pentru import mariri de stoc"},
    {"DirImpMonetar", "Nu ai setat in constante directorul pentru import monetare"},
    {"DirImpEmul", "Nu ai setat in constante directorul pentru import bonuri"},
    {"DirImportCmdCl", "Nu ai setat in constante directorul pentru import comenzi clienti"},
    {"DirExportCmdClienti", "Nu ai setat in constante directorul pentru export comenzi clienti"},
    {"DirImportFactIes", "Nu ai setat in constante \" Director import import facturi de iesire\""},
    {"DirImportFactIesAviz", "Nu ai setat in constante \" Director import import facturi de iesire\""},
    {"DirExportFactIes", "Nu ai setat in constante \" Director export facturi de iesire \""},
    {"DirExportFactIesAviz", "Nu ai setat in constante \" Director export facturi de iesire \""},
    {"DirImportAEClienti", "Nu ai setat in constante director import avize clienti"},
    {"DirExportAEClienti", "Nu ai setat in constante directorul de export facturi iesire"},
    {"DirImportBonIes", "Nu ai setat in constante director import iesiri pe chitanta/bon"},
    {"DirExportAESub", "Nu ai setat in constante \" Director export Avize iesire catre subunitati\""},
    {"DirExportCmdSub", "Nu ai setat in constante \" Director export Avize iesire catre subunitati\""},
    {"DirImportBonCons", "Nu ai setat in constante director import iesiri pe bon de consum"},
    {"DirImportCmdGest", "Nu ai setat in constante directorul pentru import comenzi de la gestiuni"},
    {"DirImportCmdSub", "Nu ai setat in constante directorul pentru import comenzi catre subunitati"},
    {"DirImpOferte", "Nu ai setat in constante directorul pentru import oferte"},
    {"DirImpProdComp", "Nu a setat in constante directorul pentru import comenzi interne"},
    {"DirImportPromo", "Nu ai setat in constante directorul pentru import promotii"},
    {"DirImportGenNP", "Nu ai setat in constante directorul de import NP din ##Raportare realizare productie"},
};

// DirExportGenNP is handled apart because kinds 7 and 555 share it but need different texts. A
// constant missing from the table gives an empty message.
String MesajNesetat(const char *Constanta, int32_t TipDoc)
{
    if (String(Constanta) == "DirExportGenNP")
        return TipDoc == 555 ? "Nu ai setat in constante directorul de export NP din ##Raportare realizare productie"
                             : "Nu ai setat in constante directorul de export NP";
    for (const MesajConstanta &m : Mesaje)
        if (String(m.Constanta) == Constanta)
            return m.Mesaj;
    return String();
}

// The file-name patterns of a kind, as upper-case extensions: whole, or a beginning ("*.XLS*").
bool ExtensiePotrivita(tTipFisierBCS Tip, const String &Nume)
{
    // Upper-cased first, so "a.txt" and "A.TXT" count alike. The default case takes a beginning,
    // so ".XLSX" passes as well, while a renamed ".XL~" does not.
    const String ext = UpperCase(ExtractFileExt(Nume));
    switch (Tip)
    {
    case tBCSText:
        return ext == ".TXT";
    case tBCSCSV_OMV:
        return ext == ".CSV";
    default:
        return ext.startsWith(".XLS");
    }
}

// The file's name in upper case with its first What replaced by With; its folder stays as written (folder names
// are case-sensitive here).
String InlocuiestePrima(const String &Cale, const String &What, const String &With)
{
    // The empty flags make the replacement case-sensitive and limited to the first match, hence
    // the upper-casing: "in/Bon1.txt" with ".TXT" to ".TX~" gives "in/BON1.TX~". A name without
    // What is still returned in upper case.
    return ExtractFilePath(Cale) + StringReplace(UpperCase(ExtractFileName(Cale)), What, With, {});
}
} // namespace

// DocTbl is borrowed from the caller and must outlive this object. The column layout is read from
// ImportXLS.ini only for a spreadsheet import; in other cases the members keep their declared
// defaults.
TBCS::TBCS(int32_t TipDoc, tOpBCS TipOperatie, TDataSet *DocTbl, tTipFisierBCS aTipFisierBCS,
           const String &XLS_Section)
    : FTipDoc(TipDoc), FTipOperatie(TipOperatie), FDocTbl(DocTbl), TipFisierBCS(aTipFisierBCS)
{
    // Without the constants object the interface counts as switched off, and DirectorBCSValid then
    // refuses every folder.
    InterfataActivata = KConst && KConst->GetConstObj("InterfataBCS", true)->AsBoolean();
    FFisiereImportate = new TStringList;
    DateLinie = new TStringList;
    ObsDoc = new TStringList;
    if (TipOperatie != TImportBCS || aTipFisierBCS != tBCSXLS)
        return;
    TMemIniFile ini(platform::InProgramFolder("ImportXLS.ini"));
    // The default serves twice: for a missing key and for a value that is not a number.
    auto intreg = [&](const char *Cheie, int Implicit)
    { return int(StrToIntDef(ini.ReadString(XLS_Section, Cheie, IntToStr(int64_t(Implicit))), Implicit)); };
    UMCant = UpperCase(ini.ReadString(XLS_Section, "UM_CANT", "BUC"));
    // Only 1 switches a flag on; any other number reads as off.
    UseUMSec = intreg("USE_UM_SEC", 0) == 1;
    ForceAppend = intreg("FORCE_APPEND", 1) == 1;
    // Goes through the setter so that a changed name also refreshes FNumeCampIdArt.
    SetForceNumeCampIdArt(ini.ReadString(XLS_Section, "IDENTIF_NAME", String()));
    LinieStart = intreg("LINIE_START", 0);
    CodExternCol = intreg("IDENTIF_COL", 0);
    PretCol = intreg("PU_COL", -1);
    Cant1Col = intreg("CANT1_COL", 1);
    Cant2Col = intreg("CANT2_COL", 2);
    DivizorCant = intreg("DIVIZOR", 1);
    ObsCol = intreg("OBS_COL", -1);
    DenCol = intreg("DENUMIRE_COL", -1);
    TermenCol = intreg("TERMEN_COL", -1);
    DenUMCol = intreg("DENUM_COL", -1);
    D1Col = intreg("D1_COL", -1);
    D2Col = intreg("D2_COL", -1);
    D3Col = intreg("D3_COL", -1);
    CantUM1Col = intreg("CANTUM1_COL", -1);
    // Matched by part of the word, the first hit winning in the order SUM, MAX, MIN, MED: "SUMA"
    // selects the sum, and "MINMAX" the maximum. The default "CANT1" contains none of them and
    // takes the first quantity alone.
    const String calcul = UpperCase(ini.ReadString(XLS_Section, "TIP_CALCUL", "CANT1"));
    TipPreluareCant = calcul.contains("SUM")   ? tSumaCant1Cant2
                      : calcul.contains("MAX") ? tMaxCant1Cant2
                      : calcul.contains("MIN") ? tMinCant1Cant2
                      : calcul.contains("MED") ? tMedCant1Cant2
                                               : tNumaiCant1;
}

// Frees the three lists made in the constructor; FDocTbl remains the caller's.
TBCS::~TBCS()
{
    delete FFisiereImportate;
    delete DateLinie;
    delete ObsDoc;
}

// A forced name comes before the BCSArtKey constant. Without one, 2 gives CodIntern, 3 gives
// Denumire, and any other value, or no constants object, gives CodExtern. The result is worked out
// again on each call and also stored in FNumeCampIdArt.
String TBCS::NumeCampIdArt()
{
    if (!FForceNumeCampIdArt.isEmpty())
        FNumeCampIdArt = FForceNumeCampIdArt;
    else
    {
        const int64_t cheie = KConst ? KConst->GetConstObj("BCSArtKey", true)->AsInteger() : 0;
        FNumeCampIdArt = cheie == 2 ? "CodIntern" : cheie == 3 ? "Denumire" : "CodExtern";
    }
    return FNumeCampIdArt;
}

// An unchanged value returns early; a new one is stored first, because NumeCampIdArt reads it to
// refresh the field's name.
void TBCS::SetForceNumeCampIdArt(const String &Value)
{
    if (Value == FForceNumeCampIdArt)
        return;
    FForceNumeCampIdArt = Value;
    NumeCampIdArt();
}

// Finds the exchange folder for the kind and direction and leaves it in DirectorLucruBCS. That
// member is cleared first, so after a failure it is empty and does not hold an earlier folder.
// MesajEroare is written only when the constant is unset or its folder is missing; with the
// interface off, or no constant for the direction, it stays as the caller passed it.
bool TBCS::DirectorBCSValid(String &MesajEroare)
{
    DirectorLucruBCS = String();
    if (!InterfataActivata)
        return false;
    const char *constanta = nullptr;
    // The loop runs to the end, so a kind listed twice would take its last row; each kind must
    // appear once.
    for (const DirectorTip &d : Directoare)
        if (d.Tip == FTipDoc)
            constanta = FTipOperatie == TImportBCS ? d.Import : d.Export;
    if (!constanta || !KConst)
        return false;
    const String valoare = KConst->GetConstObj(constanta)->AsString();
    if (!valoare.isEmpty() && DirectoryExists(valoare))
    {
        DirectorLucruBCS = valoare;
        return true;
    }
    // Tells the two failures apart: an unset constant gets its text from the table, a set one
    // names the folder that was not found.
    MesajEroare = valoare.isEmpty() ? MesajNesetat(constanta, FTipDoc) : "Nu exista directorul \"" + valoare + "\"";
    return false;
}

// Cutting a trailing delimiter before adding one leaves exactly one between folder and name.
// ExtensieDir is joined directly to Nume, so a subfolder in it must bring its own delimiter.
String TBCS::CaleFisier(const String &Nume) const
{
    return ExcludeTrailingPathDelimiter(DirectorLucruBCS) + PathDelim + ExtensieDir + Nume;
}

// Rebuilds the submenu from scratch on each call, so it shows the files present at that moment.
// The error text is not shown; a missing folder gets a line of its own in the menu.
void TBCS::CheckFilesToImport(TMenuItem *ParentItem)
{
    if (!ParentItem)
        return;
    String mesaj;
    DirectorBCSValid(mesaj);
    // Trimmed because the listing below adds its own delimiter.
    DirectorLucruBCS = ExcludeTrailingPathDelimiter(DirectorLucruBCS);
    // Remove only takes an item out of the menu, so it is deleted separately. Working from the
    // end, the loop finishes when Count reaches 0.
    while (ParentItem->Count() > 0)
    {
        TMenuItem *i = ParentItem->Items(ParentItem->Count() - 1);
        ParentItem->Remove(i);
        delete i;
    }
    // A null Click makes an item that does nothing, used for the notice about the missing folder.
    auto adauga = [ParentItem](const String &Caption, std::function<void(TObject *)> Click, int Tag = 0)
    {
        auto *i = new TMenuItem(nullptr);
        i->SetCaption(Caption);
        i->SetTag(Tag);
        i->OnClick = std::move(Click);
        ParentItem->Add(i);
    };
    // The empty folder stands for the failure here, since DirectorBCSValid clears it before its
    // checks.
    if (DirectorLucruBCS.isEmpty())
    {
        adauga("!!! Cale fisiere import negasita  !!!", nullptr);
        return;
    }
    // For tBCSXLSIesSub the menu holds just the files, without the search and scan items.
    if (TipFisierBCS != tBCSXLSIesSub)
    {
        adauga("Cauta fisier ", [this](TObject *s) { CereNumeFisier(s); });
        adauga("Import BCS prin scanare coduri 2D ", [this](TObject *s) { Import2dClick(s); }, -1100);
    }
    std::vector<String> fisiere;
    for (const TFolderEntry &e : FolderEntries(DirectorLucruBCS + PathDelim + ExtensieDir, "*", false))
        if (ExtensiePotrivita(TipFisierBCS, e.Name))
            fisiere.push_back(e.Name);
    // Compared without regard to case, so "a.txt" comes before "B.TXT".
    std::sort(fisiere.begin(), fisiere.end(), [](const String &a, const String &b) { return CompareText(a, b) < 0; });
    // The caption doubles as the file name that ImportBCSClick imports, so it must be the plain
    // name without decoration.
    for (const String &f : fisiere)
        adauga(f, [this](TObject *s) { ImportBCSClick(s); });
}

void TBCS::ImportBCSClick(TObject *Sender)
{
    // A sender that is not a menu item gives a null pointer and is ignored.
    if (auto *i = dynamic_cast<TMenuItem *>(Sender))
        DoImportBCS(i->Caption());
}

// Unlike the menu, this shows the folder's error message and stops. On success the typed name goes
// to DoImportBCS, without its folder.
void TBCS::CereNumeFisier(TObject *)
{
    String mesaj;
    if (!DirectorBCSValid(mesaj))
    {
        MultiLangMsgDlg(mesaj, String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    auto d = std::make_unique<TEFileNameBCS>(nullptr);
    d->DirLucru = DirectorLucruBCS;
    d->Ext = ".txt";
    if (d->ShowModal() != mrOk)
        return;
    // The extension is added here, so the user types only the name: "BON12" becomes "BON12.TXT".
    const String nume = Trim(d->EFileName->Text()) + ".TXT";
    // The name has been copied out, so the dialog is destroyed before the import starts and is not
    // kept through it.
    d.reset();
    DoImportBCS(nume);
}

// Takes the number from the name in FFisierImportat: the first "&" is dropped, then the last four
// characters, so "FA&12.TXT" gives "FA12". The result is always true.
bool TBCS::ExtractNrDoc(String &NrDoc)
{
    String nume = ExtractFileName(FFisierImportat);
    if (const int p = Pos("&", nume); p > 0)
        Delete(nume, p, 1);
    // The lower bound of 0 covers names shorter than four characters: "AB" gives an empty number
    // instead of a negative length.
    NrDoc = LeftStr(nume, std::max(0, Length(nume) - 4));
    return true;
}

// Forgets the files without renaming them, so they stay in the menu as waiting.
void TBCS::EmptyListaFisiereImportate()
{
    FFisiereImportate->Clear();
}

// Marks the imported files as done by changing their extension, which ExtensiePotrivita then no
// longer accepts, and empties the list so a second call does not try them again.
void TBCS::RenameFisiereImportate()
{
    for (int i = 0; i < FFisiereImportate->Count(); ++i)
    {
        const String f = FFisiereImportate->Strings(i);
        // an entry that is no file (a scanned run's folder) is left alone
        if (!FileExists(f))
            continue;
        if (TipFisierBCS == tBCSXLS)
        {
            RenameFile(f, InlocuiestePrima(f, ".XLS", ".XL~"));
            // A spreadsheet may have a text file of the same name beside it: for "LIST.XLS" this
            // also turns "LIST.TXT" into "LIST.TX~". The result of the rename is not looked at, so
            // a missing text file changes nothing.
            const String text = InlocuiestePrima(f, ".XLS", ".TXT");
            RenameFile(text, InlocuiestePrima(text, ".TXT", ".TX~"));
        }
        else
            RenameFile(f, InlocuiestePrima(f, ".TXT", ".TX~"));
    }
    EmptyListaFisiereImportate();
}

// Sql must contain the parameter :V, to which Valoare is bound, and have the wanted code as its
// first column. Only the first row is read; no row and a NULL both give 0, so callers cannot tell
// them apart.
int64_t TBCS::PrimulCod(const String &Sql, const String &Valoare)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(Sql);
    q.ParamByName("V").SetAsString(Valoare);
    q.Open();
    return q.IsEmpty() || q.Fields(0)->IsNull() ? 0 : q.Fields(0)->AsLargeInt();
}

// The symbol is matched as given, without trimming; an empty one returns 0 without a query.
int64_t GetCodGestiune(const String &SimbolGest)
{
    if (SimbolGest.isEmpty())
        return 0;
    return TBCS::PrimulCod("SELECT CODGEST FROM <OWNER>.NGEST WHERE SIMBOL = :V", SimbolGest);
}
