/*
 * Turns the lines of a document's dataset into comma-separated records for barcode terminals, then
 * saves them as a text file or passes them to the 2D listing. DirectorBCSValid fills FDirector, so
 * it has to succeed before a file export. DoExportBCS finds each line's article through KConst and
 * either lets OnProcessDocLine add the records or fills Structura and appends it. The caller sets
 * the fld_ column positions beforehand; without a handler, the quantity and price positions are
 * required.
 */
#include "retail/bcs/BCS.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/SelectLimbaUMSec.h"

#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"

namespace
{
String ConstText(const char *Simbol)
{
    // Trimmed, so a constant that holds only spaces counts as not set.
    return KConst ? Trim(KConst->GetConstObj(Simbol, true)->AsString()) : String();
}
} // namespace

TBCS::TBCS(int32_t TipDoc, int32_t, TDataSet *DocTbl, int32_t TipFisier, const String &)
    : FTipDoc(TipDoc), FDocTbl(DocTbl), FTipFisier(TipFisier)
{
    DateLinie = new TStringList;
    ObsDoc = new TStringList;
    ClearStructura();
}

void TBCS::ClearStructura()
{
    Structura.fill(String());
}

void TBCS::AddStructuraToList(TStringList *List) const
{
    // The second field is a fixed 0 and Structura[1] is never written, so the record still has
    // NrCampuri fields. Empty ones remain as adjacent commas, which keeps the later fields in
    // their positions.
    String linie = Structura[0] + ",0";
    for (int i = 2; i < NrCampuri; ++i)
        linie += "," + Structura[i];
    List->Add(linie);
}

String TBCS::NumeCampIdArt() const
{
    const int64_t cheie = KConst ? KConst->GetConstObj("BCSArtKey", true)->AsInteger() : 0;
    // Any key other than 2 or 3 means the external code, including the 0 used when KConst is
    // missing.
    return cheie == 2 ? "CodIntern" : cheie == 3 ? "Denumire" : "CodExtern";
}

bool TBCS::InterfataActivata() const
{
    return KConst && KConst->GetConstObj("InterfataBCS", true)->AsBoolean();
}

bool TBCS::DirectorBCSValid(String &Message)
{
    if (FTipDoc == 555)
    {
        // Kind 555 is the only one that asks for the interface here; when it is off, Message stays
        // as the caller passed it.
        if (!InterfataActivata())
            return false;
        FDirector = ConstText("DirExportGenNP");
        if (FDirector.isEmpty())
        {
            Message = "Nu ai setat in constante directorul de export NP din ##Raportare realizare productie";
            return false;
        }
        if (!DirectoryExists(FDirector))
        {
            Message = "Nu exista directorul \"" + FDirector + "\"";
            return false;
        }
        // The delimiter is needed because DoExportBCS joins the folder and the file name directly.
        FDirector = IncludeTrailingPathDelimiter(FDirector);
        return true;
    }
    // A kind outside this list gets a null name, hence an empty folder, and is refused with a
    // message that names no constant.
    const char *constanta = FTipDoc == 1                   ? "DirExportFactInt"
                            : FTipDoc == 2 || FTipDoc == 9 ? "DirExportAEFurn"
                            : FTipDoc == 7                 ? "DirExportGenNP"
                            : FTipDoc == 19                ? "DirExportFactIes"
                            : FTipDoc == 20                ? "DirExportAEClienti"
                            : FTipDoc == 23                ? "DirExportAESub"
                            : FTipDoc == 26                ? "DirExportFactIesAviz"
                                                           : nullptr;
    FDirector = constanta ? ConstText(constanta) : String();
    if (FDirector.isEmpty() || !DirectoryExists(FDirector))
    {
        Message = "Nu ai setat directorul de export pentru terminale" +
                  (constanta ? String(" (") + constanta + ")" : String()) + " !";
        return false;
    }
    FDirector = IncludeTrailingPathDelimiter(FDirector);
    return true;
}

void TBCS::DoListare2d(TStringList *Lista, const String &NumeFisier)
{
    // Stand-in: barcode terminals (2D-barcode documents): the QR-code pages, their print settings and the printed
    // list are not built; nothing is printed
    if (Listare2dHook)
        Listare2dHook(*Lista, NumeFisier);
}

String TBCS::Prefix(int32_t TipDoc)
{
    switch (TipDoc)
    {
    case 1:
    // A shared prefix does not tell kinds apart: 1 and 19 both write "F_", and only their folder
    // constants differ.
    case 19:
        return "F_";
    case 2:
    case 20:
        return "AE_";
    case 3:
    case 8:
    case 21:
        return "CF_";
    case 4:
        return "PF_";
    case 5:
        return "INV_";
    case 6:
    case 23:
        return "AES_";
    case 7:
        return "NP_";
    case 9:
    case 26:
        return "FAE_";
    case 12:
        return "TR_";
    case 13:
        return "MP_";
    case 14:
        return "PVM_";
    case 15:
        return "PVP_";
    case 16:
        return "M_";
    case 18:
        return "CC_";
    case 24:
        return "BC_";
    case 44:
        return "CS_";
    case 53:
        return "CI_";
    default:
        return String();
    }
}

String TBCS::Numar(double Valoare)
{
    // The comma separates the fields of a record, so a decimal comma from the regional settings
    // would split one number into two fields: "2,5" has to become "2.5".
    return StringReplace(FormatFloat("0.#####", Valoare), ",", ".", {rfReplaceAll});
}

bool TBCS::DoExportBCS(const String &NumeFisier, bool Listare2d)
{
    TStringList lista;
    TDataSet *d = FDocTbl;
    for (d->First(); !d->Eof(); d->Next())
    {
        // When the type column is not set, every line is treated as "=" and exported.
        const String tl = fld_TipLinie >= 0 ? d->Fields(fld_TipLinie)->AsString() : String("=");
        if (tl != "=" && tl != "S")
            continue;
        // SetRecordNartObj places the article record that GetNArtObj returns below; a line whose
        // article is not found gives no record and no message.
        if (!KConst || fld_CodObiect < 0 || !KConst->SetRecordNartObj(d->Fields(fld_CodObiect)->AsLargeInt()))
            continue;
        TDataSet *obiect = KConst->GetNArtObj();
        if (OnProcessDocLine)
        {
            // The handler replaces the built-in record completely and may add none, one or several
            // records for the line.
            OnProcessDocLine(this, &lista, d, obiect);
            continue;
        }
        // A missing or zero factor becomes 1, which also keeps the price division below defined.
        const double paritate =
            fld_Paritate >= 0 && d->Fields(fld_Paritate)->AsFloat() != 0 ? d->Fields(fld_Paritate)->AsFloat() : 1;
        ClearStructura();
        Structura[0] = obiect->FieldByName(NumeCampIdArt())->AsString();
        // The quantity is multiplied and the price divided by the same factor, so the line's value
        // is kept apart from rounding: 3 at 24 with factor 12 becomes 36 at 2.
        Structura[2] = Numar(QlvRound(d->Fields(fld_Cant)->AsFloat() * paritate, 5));
        Structura[3] = Numar(QlvRound(d->Fields(fld_Pret)->AsFloat() / paritate, 5));
        Structura[4] = obiect->FieldByName("Denumire")->AsString();
        TField *um = obiect->FindField("UM");
        Structura[5] = um ? GetDenUMPrincipala(um->AsLargeInt()) : String();
        AddStructuraToList(&lista);
    }
    // the 2D printing writes no file
    if (Listare2d)
    {
        // Returns before the folder checks, so the 2D listing does not need an exchange folder.
        DoListare2d(&lista, NumeFisier);
        return true;
    }
    // The tests run from left to right: the subfolder is created only when one is named and does
    // not exist, and only a failed creation stops the export.
    if (!ExtensieDir.isEmpty() && !DirectoryExists(FDirector + ExtensieDir) && !ForceDirectories(FDirector + ExtensieDir))
    {
        MultiLangMsgDlg("Nu pot crea directorul " + FDirector + ExtensieDir, String(), mtInformation, taCenter, {mbOK},
                        mbOK, 0);
        return false;
    }
    // For kind 7 and NumeFisier "15" the name is "NP_15.TXT". ExtensieDir has to end with its own
    // delimiter, or it would merge with the prefix.
    const String fisier = FDirector + ExtensieDir + Prefix(FTipDoc) + NumeFisier + ".TXT";
    try
    {
        lista.SaveToFile(fisier);
    }
    catch (const Exception &e)
    {
        MultiLangMsgDlg("Nu pot salva fisierul " + fisier + "##" + e.Message(), String(), mtError, taCenter, {mbOK},
                        mbOK, 0);
        return false;
    }
    return true;
}
