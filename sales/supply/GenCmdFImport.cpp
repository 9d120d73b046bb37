// "Import XLS": a spreadsheet of articles and quantities laid out by the section APROVIZIONARE of ImportXLS.ini adds
// every identified article's quantity to the need; the unidentified ones are told one by one and listed at the end.
#include "sales/supply/GenCmdF.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvForms.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/V_SQL.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvProgres.h"
#include "framework/utils/WinOpenDlg.h"
#include "nomenclatures/NDescriptoriDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/XlsToCds.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/StdCtrls.h"
#include "session/cContCon.h"

#include <memory>

using gencmdf::Cod;

namespace
{
// Column numbers count from 0, as Celula expects, and the starting values match the defaults used
// when a key is absent from the ini file.
struct TMachetaImport
{
    String Coloana;
    int32_t Identif = 1, Cant = 3, LinieStart = 10, NrCol = 0;
};

// The text of the sheet table's field for a layout column (the layout counts from the first used column, 0).
String Celula(TDataSet *t, int32_t Coloana)
{
    // Layout column 0 is field 1 of the table and column 3 is field 4; field 0 is never returned.
    // A column outside the table gives an empty text rather than an error.
    const int p = Coloana + 1;
    return p >= 1 && p < t->FieldCount() ? t->Fields(p)->AsString() : String();
}
} // namespace

void TGenComFurn::ImportArtXLS()
{
    TStringList mesaje;
    TMachetaImport m;
    {
        std::unique_ptr<TIniFile> ini(CreateIni("ImportXLS"));
        m.Coloana = Trim(ini->ReadString("APROVIZIONARE", "IDENTIF_NAME", ""));
        m.Identif = ini->ReadInteger("APROVIZIONARE", "IDENTIF_COL", 1);
        m.Cant = ini->ReadInteger("APROVIZIONARE", "CANT_COL", 3);
        m.LinieStart = ini->ReadInteger("APROVIZIONARE", "LINIE_START", 10);
        m.NrCol = ini->ReadInteger("APROVIZIONARE", "NR_COL", 0);
    }
    if (m.Coloana.isEmpty())
    {
        // With no column named in the layout, the article key constant decides: 2 means CodIntern,
        // 3 means Denumire and anything else CodExtern.
        const int64_t k = KConst ? KConst->GetConstObj("BCSArtKey", true)->AsInteger() : 0;
        m.Coloana = k == 2 ? "CodIntern" : k == 3 ? "Denumire" : "CodExtern";
    }
    // The column name becomes part of the query text further down and cannot be passed as a
    // parameter, so it must be a plain name; the identifiers themselves go in through :ident.
    if (!SQL_NumeSimplu(m.Coloana))
    {
        ArataMesaj("Coloana de identificare " + m.Coloana + " nu este valida !", mtError);
        return;
    }
    String fisier;
    if (AlegeFisierImport)
        fisier = AlegeFisierImport();
    else if (!Open_FileName("Fisiere excel|*.xls;*.xlsx", fisier))
        fisier.clear();
    if (fisier.isEmpty())
        return;

    TXLS_TO_CDS convertor;
    const auto arataLista = [&]
    {
        if (mesaje.Count() == 0)
            return;
        if (ArataNeidentificate)
            ArataNeidentificate(&mesaje);
        else
        {
            TEartNeidentif d(this);
            d.Memo1->Lines()->Assign(&mesaje);
            d.ShowModal();
        }
    };
    // the list is shown on every way out; the guard holds its own copy of the routine
    struct Lista
    {
        std::function<void()> f;
        ~Lista() { f(); }
    } lista{arataLista};
    if (!convertor.Convert(fisier))
    {
        ArataMesaj("Nu pot citi fisierul selectat", mtError);
        return;
    }

    // ImportaDate
    TMemTable *t = convertor.Table();
    InitProgress(PTop, nullptr, nullptr, "Preiau materiale", false);
    SetProgressMsg("Preiau materiale", 0, t->RecordCount() - 3, "Preiau materiale");
    // Declared after the list's guard and so destroyed before it: the progress window closes first
    // and the list of unidentified articles is shown afterwards.
    struct Progres
    {
        ~Progres() { CloseProgress(); }
    } progres;
    // The data begins at the sheet row given by LINIE_START; if the sheet has no such row, nothing
    // is imported.
    if (!t->Locate("RowIndex", Variant(qlonglong(m.LinieStart)), {}))
        return;
    GetMaxCodU();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT CODOBIECT FROM NARTOBJ WHERE " + m.Coloana + " = :ident");
    for (; !t->Eof(); t->Next())
    {
        // The first row with an empty NR_COL cell ends the import, even if filled rows follow it.
        if (Celula(t, m.NrCol).isEmpty())
            break;
        // ImportaLinie
        TRecImportArt rec;
        rec.Identificator = Copy(Celula(t, m.Identif), 1, 250);
        q.Close();
        q.ParamByName("ident").SetAsString(rec.Identificator);
        q.Open();
        // If several articles share the identifier, the first row returned is taken. When none has
        // it, CodObiect is not set from the query and the message goes both to the screen and to
        // the final list.
        if (!q.IsEmpty())
            rec.CodObiect = q.Fields(0)->AsLargeInt();
        else
        {
            const String msg = Format("Identificatorul %s : %s nu se regaseste in baza de date !",
                                      {m.Coloana, rec.Identificator});
            mesaje.Add(msg);
            ArataMesaj(msg, mtWarning);
        }
        // The point is replaced by the local decimal separator before conversion, so 12.5 is read
        // as 12,5 where the comma is in use.
        const String cant = StringReplace(Celula(t, m.Cant), ".", String(FormatSettings().DecimalSeparator), {rfReplaceAll});
        rec.Cant = StrToFloat(cant);
        if (rec.CodObiect > 0)
            RezolvaArticol(rec);
    }
}
