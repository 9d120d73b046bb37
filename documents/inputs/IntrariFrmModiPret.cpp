// The input document window's price modification: the new prices of the document's receptions carried to the
// other stock of their articles, in the management units of the receptions or in those the user ticks.
#include "documents/inputs/IntrariFrm.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/NIntrariDB.h"

#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"
#include "tools/ModifPret.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"

using namespace intrarifrm;

void TFrmIntrari::DoModiPret(int Tip)
{
    if (g_AnLuna && g_AnLuna->Lucru().Cod() < g_AnLuna->Curent().Cod())
    {
        MultiLangMsgDlg("Luna inchisa", String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    // the month's price flag is cleared whatever the modification did
    struct Final
    {
        ~Final() { Reset_Luna_Flags("PRETM_FLG"); }
    } final;
    TDataSet *h = Modul()->IntrTable;
    CurataTabla("TMP_MANEVRA");
    if (Tip == 1)
    {
        TMemTable nir(nullptr);
        nir.CloneCursor(*Modul()->NIR);
        SetCoduriFiltru(&nir, "GEST", tfAll, true);
    }
    else
        SetListaGestModiPret(TipDoc(), h->Fields(fINTRARI_CodIntr)->AsLargeInt());
    ModiPretDePeNIR(h->Fields(fINTRARI_CodIntr)->AsLargeInt(), h->Fields(fINTRARI_DataDoc)->AsDateTime(),
                    Modul()->NirStoc, Modul()->NIR);
}
