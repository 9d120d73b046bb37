// The import side of the terminals' exchange: the records of an exchange file written into the caller's line table
// through its slots, the caller's hooks around each line and around the file, and the imported files' bookkeeping.
#include "retail/bcs/BCS.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/cContCon.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"

namespace
{
// positions of the record's fields the import writes
enum
{
    // Zero-based positions in the comma-split record; numbers left out are fields the import
    // passes over. rIDArt is only looked up, and the text at rObsDocument goes to ObsDoc instead
    // of the line.
    rIDArt = 0,
    rCant = 2,
    rPret = 3,
    rDenArt = 4,
    rDenUM = 5,
    rAdDim = 8,
    rProcDisc = 9,
    rZile = 10,
    rTipLivrare = 12,
    rObsLinie = 14,
    rD1 = 15,
    rD2 = 16,
    rD3 = 17,
    rObsDocument = 18,
    rPretMaximal = 33,
    rCodLinieDocImp = 43,
    rTipDocImp = 44
};
// The files write numbers with a point (or a comma), whatever the workstation's decimal separator.
double NumarText(const String &s)
{
    // Works on a copy of the workstation's settings with the separator set to a point, after
    // commas have become points: "12,5" and "12.5" both give 12.5. Empty or unreadable text gives
    // 0.
    TFormatSettings punct = FormatSettings();
    punct.DecimalSeparator = u'.';
    return s.isEmpty() ? 0.0 : StrToFloatDef(StringReplace(s, ",", ".", {rfReplaceAll}), 0.0, punct);
}
} // namespace

TBCS::~TBCS()
{
    delete DateLinie;
    delete ObsDoc;
}

// 0 stands for "no code": a blank symbol, a symbol without a row and a NULL code all return it.
int64_t GetCodGestiune(const String &Simbol)
{
    if (Trim(Simbol).isEmpty())
        return 0;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT CODGEST FROM <OWNER>.NGEST WHERE SIMBOL = :SIMBOL");
    q.ParamByName("SIMBOL").SetAsString(Trim(Simbol));
    q.Open();
    return q.IsEmpty() || q.Fields(0)->IsNull() ? 0 : q.Fields(0)->AsLargeInt();
}

void TBCS::CereNumeFisier(TObject *)
{
    String mesaj, cale;
    DirectorBCSValid(mesaj);
    // A chooser set by the caller replaces the dialog; an empty path from either one imports
    // nothing.
    if (AlegeFisier)
        cale = AlegeFisier(FDirector);
    else
    {
        TOpenDialog d(nullptr);
        d.SetInitialDir(FDirector);
        d.SetFilter(FTipFisier == 0 ? "Fisiere text (*.txt)|*.TXT;*.txt" : "Fisiere (*.*)|*.*");
        if (d.Execute())
            cale = d.FileName();
    }
    if (!cale.isEmpty())
        ImportFisier(cale);
}

bool TBCS::ImportFisier(const String &Cale)
{
    // Stand-in: barcode terminals: only the text records are read (a spreadsheet is read as one);
    // an article not found by the files' article key is passed over without a message
    TStringList fisier;
    try
    {
        fisier.LoadFromFile(Cale);
    }
    catch (const Exception &e)
    {
        MultiLangMsgDlg("Nu pot citi fisierul " + Cale + "##" + e.Message(), String(), mtError, taCenter, {mbOK}, mbOK,
                        0);
        return false;
    }
    // Listed before its lines are handled, so a hook calling ExtractNrDoc during the import gets
    // this file's name. A file that could not be read has already returned and is not listed.
    FFisiereImportate.push_back(Cale);
    ObsDoc->Clear();
    const String cheie = NumeCampIdArt();
    if (FBeforeImportStart)
        FBeforeImportStart(this);
    // Clears InImportLinie on every way out, also when a hook or a Post throws in the middle of a
    // line; otherwise the flag would stay set.
    struct Sfarsit
    {
        TBCS *B;
        ~Sfarsit() { B->InImportLinie = false; }
    } sfarsit{this};
    TDataSet *d = FDocTbl;
    for (int i = 0; i < fisier.Count(); ++i)
    {
        if (Trim(fisier.Strings(i)).isEmpty())
            continue;
        DateLinie->Clear();
        DateLinie->SetDelimiter(',');
        // Only commas split the record, so a name with spaces stays one field.
        DateLinie->SetStrictDelimiter(true);
        DateLinie->SetDelimitedText(fisier.Strings(i));
        auto camp = [this](int Poz) { return Poz < DateLinie->Count() ? Trim(DateLinie->Strings(Poz)) : String(); };
        // Gathered before the article is checked, so a record without a known article still adds
        // its remark; a repeated remark is kept once.
        if (const String obs = camp(rObsDocument); !obs.isEmpty() && ObsDoc->IndexOf(obs) < 0)
            ObsDoc->Add(obs);
        if (camp(rIDArt).isEmpty())
            continue;
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        // the column is one of three fixed names, the key a bound value
        q.SetSQLText("SELECT CODOBIECT, DENUMIRE FROM <OWNER>.NARTOBJ WHERE " + cheie + " = :CHEIE ORDER BY CODOBIECT");
        q.ParamByName("CHEIE").SetAsString(camp(rIDArt));
        q.Open();
        // Tested before Append, so an unknown article leaves no row behind. When several articles
        // share the key, the one with the lowest CODOBIECT is taken.
        if (q.IsEmpty())
            continue;
        InImportLinie = true;
        if (FBeforeLinieImportata)
            FBeforeLinieImportata(d);
        d->Append();
        // A negative slot means the caller's table has no such column, and the value is dropped.
        auto scrie = [d](int Slot, const Variant &V)
        {
            if (Slot >= 0)
                d->Fields(Slot)->SetValue(V);
        };
        // An empty field leaves what the slot already holds, while a written "0" overwrites it.
        auto scrieNr = [&](int Slot, int Poz)
        {
            if (Slot >= 0 && !camp(Poz).isEmpty())
                d->Fields(Slot)->SetAsFloat(NumarText(camp(Poz)));
        };
        scrie(fld_TipLinie, Variant(String("=")));
        scrie(fld_CodObiect, Variant(static_cast<long long>(q.Fields(0)->AsLargeInt())));
        scrie(fld_DenObiect, Variant(camp(rDenArt).isEmpty() ? q.Fields(1)->AsString() : camp(rDenArt)));
        if (fld_Paritate >= 0 && d->Fields(fld_Paritate)->AsFloat() == 0)
            d->Fields(fld_Paritate)->SetAsFloat(1);
        // The row is posted with the article alone so that FAfterArtSelected sees a stored line.
        // The file's quantities and prices are written after that hook and win over what it filled
        // in.
        d->Post();
        if (FAfterArtSelected)
            FAfterArtSelected(d);
        // The hook may have left the row in edit already; Edit is called only when it has not.
        if (d->State() != dsEdit && d->State() != dsInsert)
            d->Edit();
        scrieNr(fld_Cant, rCant);
        scrieNr(fld_Pret, rPret);
        scrieNr(fld_AdDim, rAdDim);
        scrieNr(fld_ProcDisc, rProcDisc);
        scrieNr(fld_ZilePlata, rZile);
        scrieNr(fld_TipLivrare, rTipLivrare);
        scrieNr(fld_D1, rD1);
        scrieNr(fld_D2, rD2);
        scrieNr(fld_D3, rD3);
        scrieNr(fld_PretMaximal, rPretMaximal);
        scrieNr(fld_CodLinieDocimp, rCodLinieDocImp);
        scrieNr(fld_TipDocImp, rTipDocImp);
        if (fld_DenUM >= 0 && !camp(rDenUM).isEmpty())
            d->Fields(fld_DenUM)->SetAsString(camp(rDenUM));
        if (fld_ObsLinie >= 0 && !camp(rObsLinie).isEmpty())
            d->Fields(fld_ObsLinie)->SetAsString(camp(rObsLinie));
        d->Post();
        if (FAfterLinieImportata)
            FAfterLinieImportata(d);
        InImportLinie = false;
    }
    if (FAfterImportDone)
        FAfterImportDone(this);
    // True means the file was read, even when no record matched an article.
    return true;
}

// Uses the last imported file: the first "&" is removed, then the last four characters, so
// "FA&12.TXT" gives "FA12". With no file imported the number is empty.
void TBCS::ExtractNrDoc(String &NrDoc) const
{
    NrDoc = String();
    if (FFisiereImportate.empty())
        return;
    String nume = ExtractFileName(FFisiereImportate.back());
    if (const int p = Pos("&", nume); p > 0)
        Delete(nume, p, 1);
    NrDoc = LeftStr(nume, Length(nume) - 4);
}

void TBCS::RenameFisiereImportate()
{
    for (const String &f : FFisiereImportate)
    {
        const String ext = UpperCase(ExtractFileExt(f));
        // "F1.TXT" becomes "F1.TX~", which the menu of waiting files no longer lists; other
        // extensions keep their names.
        if (ext == ".TXT" || ext == ".XLS")
            RenameFile(f, LeftStr(f, Length(f) - 1) + "~");
    }
    EmptyListaFisiereImportate();
}

void TBCS::EmptyListaFisiereImportate()
{
    FFisiereImportate.clear();
}
