// The printouts of a treasury document.
#include "accounting/treasury/ListTrezor.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvListeDoc.h"
#include "lists/ListUtils.h"
#include "printing/MPrintDialog.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"

#include <memory>

// Prints lists of a treasury document whose rows are computed by a server package. The constructor
// keeps the document and line codes, then creates the list; MakeStructure declares the columns,
// passes both codes to the package through SetParamsOnServer and finally binds the list to its
// temporary table and procedure. DoConfig opens the same structure in the print dialog for layout
// work, while DocChitantaPrint finds the document's line, settles the version of list 199 and only
// then prints.
TListTrezor::TListTrezor(int64_t aCodTrezor, int64_t aCodTrezor1, TComponent *Sender, int32_t ID, bool aQuietMode,
                         TQlvListeDoc *aFrame)
    : CodTrezor(aCodTrezor), CodTrezor1(aCodTrezor1), IDLista(ID)
{
    QuietMode = aQuietMode;
    UseFrame(aFrame);
    // Only the low 16 bits choose the list, while IDLista keeps the whole number: 65735 (0x100C7)
    // creates list 199.
    CreeazaLista(ID & 0xFFFF, Sender);
}

bool TListTrezor::MakeStructure()
{
    Lista->IsDocument = true;
    struct Camp
    {
        const char *Nume, *Titlu;
        TFieldType Tip;
        int Lungime;
    };
    for (const Camp &c : {Camp{"DOCTREZOR", "Document", ftString, 100}, Camp{"DOC", "Document asociat", ftString, 100},
                          Camp{"VAL", "Valoare", ftBCD, 0}, Camp{"VALLIT", "Valoare litere", ftString, 200},
                          Camp{"MONEDA", "Moneda", ftString, 100}, Camp{"TIPDECONT", "Tip decont", ftString, 100},
                          Camp{"TIPTRANZ", "Tip tranzactie", ftString, 100},
                          Camp{"PART", "Beneficiar/Platitor", ftString, 200},
                          Camp{"OBS", "Observatii", ftString, 100}})
        Lista->AddField(c.Nume, c.Titlu, c.Tip, c.Lungime, {ctStandard});
    // The codes go to the package before InitforDoc names the procedure that works with them.
    SetParamsOnServer();
    Lista->ClearParams();
    Lista->ReadParamsFromOracle = true;
    return Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LST_DT", "PKG_LIST_BASE_DOCTREZOR.PROCESSLIST");
}

void TListTrezor::SetParamsOnServer()
{
    qlvtools::CallProc("PKG_LIST_BASE_DOCTREZOR.SETPARAMS", {double(CodTrezor), double(CodTrezor1)},
                       Qlv32_MainSQLConnection);
}

void TListTrezor::DoConfig(const String &NumeDoc)
{
    if (!MakeStructure())
        return;
    MPrintDialog = NewForm<TMPrintDialog>(nullptr);
    std::unique_ptr<TMPrintDialog> guard(MPrintDialog);
    // Declared after guard, so it is destroyed first: the global pointer is null before the dialog
    // it pointed to is freed.
    struct Clear
    {
        ~Clear() { MPrintDialog = nullptr; }
    } clear;
    MPrintDialog->SetLista(Lista);
    MPrintDialog->DocPrint()->NumeLista = NumeDoc;
    MPrintDialog->ExecuteForConfig();
}

void DocChitantaPrint(TObject *Sender, int64_t aCodTrezor, int64_t aCodCaseMarcat)
{
    auto *alege = dynamic_cast<TComponent *>(Sender);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT T.TipDoc, T1.CodTrezor1 FROM <OWNER>.TREZOR T INNER JOIN <OWNER>.TREZOR1 T1 ON T1.CODTREZOR = "
                 "T.CODTREZOR WHERE T.CODTREZOR = " +
                 IntToStr(aCodTrezor));
    q.Open();
    // A document without lines yields no row because of the inner join, and nothing is printed.
    if (q.IsEmpty())
        return;
    const int64_t linie = q.Fields(1)->AsLargeInt();
    int64_t gest = 0;
    if (aCodCaseMarcat != 0)
    {
        TQlvDBSQLTable g(nullptr);
        g.SetConnection(Qlv32_MainSQLConnection);
        g.SetSQLText("SELECT CODGESTIUNE FROM <OWNER>.NCASEMARCAT1 WHERE COALESCE(CodGestiune,0) <> 0 AND "
                     "CODCASEMARCAT = " +
                     IntToStr(aCodCaseMarcat));
        g.Open();
        // a register of several units has no default of its own
        if (g.RecordCount() == 1)
            gest = g.Fields(0)->AsLargeInt();
    }
    // The user is asked only when there is no single unit or its default version was not accepted;
    // a refusal there ends the printing.
    const bool versiune = (gest != 0 && VerListaImplicitaPeGestiune(gest, 199, alege)) ||
                          CereVerLista(199, alege, false, "Versiuni posibile", true);
    if (!versiune)
        return;
    TListTrezor l(aCodTrezor, linie, alege, 199, false);
    l.DoListare(String());
}
