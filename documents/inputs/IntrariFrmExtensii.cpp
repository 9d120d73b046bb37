// The input document window's extension records: the editor of the firm's own fields of the document and of its
// lines, over the extension tables of the document's kind.
#include "documents/inputs/IntrariFrm.h"

#include "documents/CfgTableEdit.h"
#include "documents/inputs/IntrariCols.h"
#include "documents/inputs/NIntrariDB.h"

#include "framework/data/QlvDBTables.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

#include <vector>

void TabeleExtensieIntrare(int32_t TipDoc, bool FactInAsteptare, String &Antet, String &Linii)
{
    Antet = Linii = String();
    switch (TipDoc)
    {
    case 1:
        Antet = "INTRARIF", Linii = "INTRARIF1";
        break;
    case 2:
        Antet = FactInAsteptare ? "INTRFAST" : "INTRARIAE";
        Linii = FactInAsteptare ? "INTR1FAST" : "INTRARIAE1";
        break;
    case 3:
        Antet = "INTRARICF", Linii = "INTRARICF1";
        break;
    case 4:
        Antet = "INTRPF", Linii = "INTR1PF";
        break;
    case 6:
        Antet = "INTRSUB", Linii = "INTR1SUB";
        break;
    case 7:
        Antet = "INTRARIP", Linii = "INTRARIP1";
        break;
    case 9:
        Antet = FactInAsteptare ? "INTRAST" : "INTRARIFA";
        Linii = FactInAsteptare ? "INTR1AST" : "INTRARIFA1";
        break;
    default:
        break;
    }
}

void TFrmIntrari::BExtIntrClick(TObject *)
{
    TIntrariDB *m = Modul();
    TDataSet *h = m->IntrTable;
    if (!h->Active())
        return;
    String antet, linii;
    TabeleExtensieIntrare(TipDoc(), m->FactInAsteptare(), antet, linii);
    if (antet.isEmpty())
        return;
    // the code is a number: the queries take it as one
    const String cod = IntToStr(h->Fields(fINTRARI_CodIntr)->AsLargeInt());
    std::vector<TCFGObj *> obiecte;
    obiecte.push_back(new TCFGObj(antet, h, "SELECT * FROM <OWNER>." + antet + " WHERE CODINTR = " + cod));
    auto *randuri = new TCFGObj(linii, m->Intrari1,
                                "SELECT * FROM <OWNER>." + linii +
                                    " WHERE CODINTR1 IN (SELECT CODINTR1 FROM <OWNER>.INTRARI1 WHERE CODINTR = " + cod +
                                    ")");
    if (randuri->FInitializat)
    {
        randuri->AddFrontField("AutoNumbering", "Nr.", 30, taRightJustify);
        randuri->AddFrontField("DenObiect", "Articol", 275, taLeftJustify);
        randuri->AddFrontField("CodExtern", "CodExtern", 150, taLeftJustify);
        randuri->AddFrontField("CodIntern", "CodIntern", 150, taLeftJustify);
    }
    obiecte.push_back(randuri);
    const String titlu = "Document: " + h->Fields(fINTRARI_PrefixDoc)->AsString() +
                         h->Fields(fINTRARI_SeriaDoc)->AsString() + h->Fields(fINTRARI_NrDoc)->AsString() + " din " +
                         h->Fields(fINTRARI_DataDoc)->AsString();
    // objects the firm never defined are freed unseen; with none the editor is not shown
    ArataInformatiiSuplimentare(titlu, TipDoc(), obiecte);
}
