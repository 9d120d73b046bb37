// Pick lists of the administration schema's user groups and of the users allowed in a firm.
#include "tools/QlvTools.h"

#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/text/Texte1.h"
#include "framework/text/Texte4.h"

#include "platform/db/MemTable.h"

namespace
{
// Builds list dialogs of user groups or of a firm's users from rows read on the main connection.
// Citeste fills a memory table, by SQL on PostgreSQL and by a stored procedure otherwise, and the
// list builder then reads the code from column 0 and the text from column 1. The dialog is
// returned without an owner and not yet shown, so the caller has to show it and free it.
TQlvListDlg *ListaDinRanduri(const String &Caption, TMemTable &Rows)
{
    auto *dlg = new TQlvListDlg(nullptr);
    dlg->SetSorted(true);
    dlg->SetCaption(Caption);
    int n = 0;
    for (Rows.First(); !Rows.Eof(); Rows.Next(), ++n)
    {
        auto *item = new TQlvDBListDlgItem;
        item->Display = Rows.Fields(1)->AsString();
        item->Cod = Rows.Fields(0)->AsLargeInt();
        item->FntStyle = {fsBold};
        item->FntColor = TColor(0);
        // Rows alternate between two shared colours by their position in the source: the first
        // takes idxEdit, the second idxGrid.
        item->BkColor = TColor(MColors[n % 2 ? idxGrid : idxEdit].Value);
        dlg->Add(item);
    }
    // Short lists get one spare line: 5 items show 6 lines. From 12 items on the height stays at
    // 12.
    dlg->SetVisibleItems(dlg->GetCount() < 12 ? dlg->GetCount() + 1 : 12);
    return dlg;
}

// Sql and Proc must return the same first two columns. ProcArgs serves the procedure alone, since
// the SQL text already contains its values.
void Citeste(const String &Sql, const String &Proc, const std::vector<int64_t> &ProcArgs, TMemTable &Rows)
{
    if (Quelvar_POSTGRES)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText(Sql);
        q.Open();
        Rows.SetData(q);
    }
    else
    {
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(Qlv32_MainSQLConnection);
        sp.SetProcName(Proc);
        sp.Prepare();
        // The arguments start at slot 1; slot 0 is left unset. A double holds whole numbers
        // exactly up to 2^53.
        for (size_t i = 0; i < ProcArgs.size(); ++i)
            sp.Params()[int(i) + 1].SetAsFloat(double(ProcArgs[i]));
        sp.Open();
        Rows.SetData(sp);
    }
}
} // namespace

TQlvListDlg *GetDLGGroups()
{
    TMemTable rows;
    // With SELECT * the dialog depends on the table's own column order: the code first, the name
    // second.
    Citeste("SELECT * FROM QLVADMIN.GRUPUSER", "QLVADMIN.PKG_USERFIRME.GETGRUPS", {}, rows);
    return ListaDinRanduri(Ml4 ? Ml4->mlGrupuriUtilizatori->Text() : String("Grupuri utilizatori"), rows);
}

TQlvListDlg *GetDLGUsersByCodFirma(int64_t CodFirma)
{
    TMemTable rows;
    Citeste("SELECT u.codutilizator, u.username FROM QLVADMIN.RESTRICTUSER r JOIN QLVADMIN.utilizator u ON "
            "r.coduser = u.codutilizator WHERE r.codfirma = " +
                IntToStr(CodFirma),
            "QLVADMIN.PKG_USERFIRME.GETUSERBYCODFIRMA", {CodFirma}, rows);
    return ListaDinRanduri(Ml1 ? Ml1->mlUtilizarori->Text() : String("Utilizarori"), rows);
}
