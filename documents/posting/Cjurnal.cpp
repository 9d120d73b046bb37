// The journal viewer.
#include "documents/posting/Cjurnal.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "session/ConstGlobals.h"

TEJurnal *EJurnal = nullptr;

TEJurnal::TEJurnal(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetName("EJurnal");
    CreateTitleBar();
    SetCaption("Inregistrari contabile automate");
    SetClientSize(760, 420);
    Jurnal = new TQlvDBSQLTable(this);
    Jurnal->SetName("Jurnal");
    Jurnal->SetConnection(Qlv32_MainSQLConnection);
}

TEJurnal::~TEJurnal()
{
    if (EJurnal == this)
        EJurnal = nullptr;
}

void TEJurnal::GetJurnal(int32_t TipDoc)
{
    // a contract, a fixed asset and a prepaid expense or advance income post every month: only this month's rows
    String luna;
    if (TipDoc == 25 || TipDoc == 36 || TipDoc == 52 || TipDoc == 106)
    {
        const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
        luna = " AND J.AN = " + IntToStr(int64_t(l.An)) + " AND J.LUNA = " + IntToStr(int64_t(l.Luna));
    }
    Jurnal->Close();
    Jurnal->SetSQLText("SELECT J.* FROM <OWNER>.JURNAL J WHERE J.TIPDOC = " + IntToStr(int64_t(TipDoc)) + luna +
                       " AND J.CODDOC IN (SELECT CAST(M.VALOARE AS NUMERIC) FROM TMP_MANEVRA_LISTE M "
                       "WHERE M.FILTRU = 'CODDOC') ORDER BY J.CODJURNAL");
    Jurnal->Open();
}
