// A recipe's materials imported from a spreadsheet: one row per material (article identifier, quantity, unit
// price), the columns named in "ImportXLS.ini", the recipe written through the recipe generator.
#include "production/data/NProdCompDB.h"

#include "documents/generator/DocGenerator.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/WinOpenDlg.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/NDescriptoriDB.h"
#include "nomenclatures/NGestDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/XlsToCds.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

namespace
{
// Without KConst the result is 0, which ImportMatXLSDinFisier treats like every value other than 2
// and 3.
int64_t KonstImport(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0;
}

// The quantity in the article's specific unit, for a relation 1 to 12.
void UnitateSpecifica(TDataSet *Art, TDataSet *Rand, double Cant)
{
    const int rel = Art->FieldByName("RELATIEUM1")->AsInteger();
    // Outside 1 to 12 nothing is written: CantUM1 and D1 to D3 keep what the new row already
    // holds.
    if (rel < 1 || rel > 12)
        return;
    auto nr = [Art](const char *c) { return Art->FieldByName(c)->AsFloat(); };
    // A parity of 0 counts as 1, so that it drops out of the product instead of turning it into
    // zero: 2, 0 and 5 give 10.
    const double par = (nr("PARITATED1") ? nr("PARITATED1") : 1) * (nr("PARITATED2") ? nr("PARITATED2") : 1) *
                       (nr("PARITATED3") ? nr("PARITATED3") : 1);
    // A zero quantity is written as 0 directly, without going through the conversion.
    Rand->FieldByName("CantUM1")->SetAsFloat(Cant == 0 ? 0
                                                       : GetSpecificCantUM1(Art->FieldByName("UM")->AsLargeInt(), 0,
                                                                            true, false, rel, nr("D1"), nr("D2"),
                                                                            nr("D3"), Cant, par));
    for (const char *d : {"D1", "D2", "D3"})
        Rand->FieldByName(d)->SetAsFloat(nr(d));
}
} // namespace

namespace NProdCompDB
{
// Takes the zero-based column number of the ini file. A column outside the sheet gives an empty
// text rather than an error, so it reads like an empty cell.
String CelulaXLS(TDataSet *Rand, int Coloana)
{
    // the converted sheet has one leading column, its row index
    const int p = Coloana + 1;
    // With 4 fields, columns 0 to 2 read fields 1 to 3; column 3 would need field 4 and gives an
    // empty text.
    return p >= 1 && p < Rand->FieldCount() ? Rand->Fields(p)->AsString() : String();
}

// Blank text is 0. A dot is taken as the decimal mark, never as a thousands mark, and is replaced
// by the local separator because StrToFloat expects that one: "12.5" becomes "12,5" where the
// separator is a comma.
double NumarXLS(const String &Text)
{
    String s = Trim(Text);
    if (s.isEmpty())
        return 0;
    s = StringReplace(s, ".", String(FormatSettings().DecimalSeparator), {rfReplaceAll});
    return StrToFloat(s);
}

// Asks for the file and leaves the work to ImportMatXLSDinFisier. Gives the key of the new recipe,
// or 0 when the dialog is cancelled or no recipe was written.
int64_t ImportMatXLS(int64_t CodObiect, int64_t CodMoneda, int64_t CodGest, TDateTime DataRef)
{
    String dir = KConst ? KConst->GetConstObj("DirImpReteteXLS", true)->Valoare : String();
    // The separator is added to a folder only; an empty constant stays empty instead of becoming
    // the root "\".
    if (!dir.isEmpty() && !dir.endsWith("\\"))
        dir += "\\";
    String fisier = dir;
    if (!Open_FileName("Fisiere excel|*.xls;*.xlsx", fisier))
        return 0;
    TStringList mesaje;
    const int64_t cod = ImportMatXLSDinFisier(fisier, CodObiect, CodMoneda, CodGest, DataRef, mesaje);
    // The list opens only when it has lines. A result of 0 with an empty list comes from the other
    // exits, such as a file that cannot be read or an empty sheet.
    if (cod == 0 && mesaje.Count() > 0)
    {
        TEartNeidentif d(nullptr);
        d.Memo1->Lines()->Assign(&mesaje);
        d.ShowModal();
    }
    return cod;
}

// Fills the generator's temporary tables with a header, one section and the material rows, and
// posts them only at the very end, so each earlier return leaves the recipe unwritten. An unknown
// article does not stop the walk: all of them are gathered in Neidentificate first, and a single
// one is enough to keep the recipe from being posted.
int64_t ImportMatXLSDinFisier(const String &Fisier, int64_t CodObiect, int64_t CodMoneda, int64_t CodGest,
                              TDateTime DataRef, TStrings &Neidentificate)
{
    int colId = 0, colCant = 1, colPret = 2, linieStart = 0;
    {
        std::unique_ptr<TIniFile> ini(CreateIni("ImportXLS"));
        colId = ini->ReadInteger("MATERIALE", "ID_ART", 0);
        colCant = ini->ReadInteger("MATERIALE", "CANT", 1);
        colPret = ini->ReadInteger("MATERIALE", "PRET", 2);
        // The number of rows to drop from the top, such as 1 for a sheet with one heading row; 0
        // keeps them all.
        linieStart = ini->ReadInteger("MATERIALE", "LINIE_START", 0);
    }
    const int64_t k = KonstImport("BCSArtKey");
    // The column of art in which the sheet's identifiers are searched; the same name goes into the
    // message for an identifier that is not found.
    const String cheie = k == 2 ? "CodIntern" : k == 3 ? "Denumire" : "CodExtern";
    // the recipe identifier: the file's name without its folder
    const String obs = Copy(Fisier, LastDelimiter("\\/", Fisier) + 1, Fisier.length());

    TXLS_TO_CDS convertor;
    if (!convertor.Convert(Fisier))
    {
        MultiLangMsgDlg("Nu pot citi fisierul selectat", "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
        return 0;
    }
    TQlvDBSQLTable art(nullptr);
    art.SetConnection(Qlv32_MainSQLConnection);
    // The articles are read once, with their unit data, so that each sheet row needs only a Locate
    // and no query of its own. The alias UM is the name UnitateSpecifica reads.
    art.SetSQLText("SELECT O.CODOBIECT, O.CODARTICOL, O.DENUMIRE, O.CODEXTERN, O.CODINTERN, A.RELATIEUM1, A.D1, "
                   "A.PARITATED1, A.D2, A.PARITATED2, A.D3, A.PARITATED3, A.CODUM UM\r"
                   "  FROM <OWNER>.NARTOBJ O INNER JOIN <OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL");
    art.Open();

    TGenerareReteta g(0, true, Qlv32_MainSQLConnection);
    // Besides checking that the object exists, this places art on it: UnitateSpecifica below reads
    // the header's unit data from the row art stands on.
    if (!art.Locate("CODOBIECT", Variant(CodObiect)))
        return 0;
    TDataSet *pc = g.TmpProdComp;
    pc->Append();
    pc->FieldByName("CodProdComp")->SetAsLargeInt(0);
    pc->FieldByName("CodObiect")->SetAsLargeInt(CodObiect);
    pc->FieldByName("CodMoneda")->SetAsLargeInt(CodMoneda);
    pc->FieldByName("Operat")->SetAsInteger(1);
    pc->FieldByName("Cant")->SetAsFloat(1);
    pc->FieldByName("TipReteta")->SetAsInteger(1);
    pc->FieldByName("Data")->SetAsDateTime(Date());
    pc->FieldByName("Obs")->SetAsString(obs);
    pc->FieldByName("TipPret")->SetAsInteger(2);
    UnitateSpecifica(&art, pc, 1);
    pc->Post();

    TDataSet *pg = g.TmpProdGest;
    pg->Append();
    // The header has key 0 and the section key -1; the material rows repeat both values to belong
    // to them.
    pg->FieldByName("CodProdComp")->SetAsLargeInt(0);
    pg->FieldByName("CodProdGest")->SetAsLargeInt(-1);
    pg->FieldByName("CodGest")->SetAsLargeInt(CodGest);
    {
        TQlvDBSQLTable info(nullptr);
        // When the lookup fails the section is still posted, only without the two coefficients.
        if (GetInfoGestiune(CodGest, info, Qlv32_MainSQLConnection))
        {
            pg->FieldByName("CoefMat")->SetAsFloat(info.FieldByName("CoefCheltMat")->AsFloat());
            pg->FieldByName("CoefMan")->SetAsFloat(info.FieldByName("CoefCheltMan")->AsFloat());
        }
    }
    pg->Post();

    TMemTable *t = convertor.Table();
    if (t->IsEmpty())
        return 0;
    t->First();
    // Each pass deletes the row that is first at that moment; the test for an empty table ends the
    // loop when the sheet has fewer rows than linieStart.
    for (int i = 0; i < linieStart && !t->IsEmpty(); ++i)
    {
        t->First();
        t->Delete();
    }
    // The sheet's prices are in the recipe's currency. At a rate of 5, a price of 10 is stored as
    // Pret 50 and PretV 10; without a currency the rate is 1 and both are equal.
    const double curs = CodMoneda > 0 ? GetCursMoneda(int32_t(CodMoneda), int32_t(GetBancaProdV()),
                                                      FormatDateTime("dd.mm.yyyy", DataRef))
                                      : 1;
    int contor = 0;
    bool toate = true;
    TDataSet *pm = g.TmpProdMat;
    for (t->First(); !t->Eof(); t->Next())
    {
        const String id = CelulaXLS(t, colId);
        // A hit leaves art on the article, and its key and unit data are read from there below.
        if (!art.Locate(cheie, Variant(id)))
        {
            Neidentificate.Add(Format("Identificatorul %s : %s nu se regaseste in baza de date !", {cheie, id}));
            toate = false;
            continue;
        }
        const double cant = NumarXLS(CelulaXLS(t, colCant));
        const double pret = NumarXLS(CelulaXLS(t, colPret));
        // Counts downwards: the keys are -1, -2, -3 and IndexLocal, its negative, is 1, 2, 3. Rows
        // with an unknown article take no number.
        --contor;
        pm->Append();
        pm->FieldByName("CodProdMat")->SetAsLargeInt(contor);
        pm->FieldByName("CodMat")->SetAsLargeInt(contor);
        pm->FieldByName("IndexLocal")->SetAsInteger(-contor);
        pm->FieldByName("CodProdComp")->SetAsLargeInt(0);
        pm->FieldByName("CodProdGest")->SetAsLargeInt(-1);
        pm->FieldByName("CodObiect")->SetAsLargeInt(art.FieldByName("CODOBIECT")->AsLargeInt());
        pm->FieldByName("Tip")->SetAsInteger(3);
        pm->FieldByName("Cant")->SetAsFloat(cant);
        pm->FieldByName("Pret")->SetAsFloat(pret * curs);
        pm->FieldByName("PretV")->SetAsFloat(pret);
        UnitateSpecifica(&art, pm, cant);
        pm->Post();
    }
    if (!toate)
        return 0;
    // A refused post gives 0, like the other failures; RecID is read only after a successful one.
    return g.DoPostRecord(5, true) ? g.RecID : 0;
}
} // namespace NProdCompDB
