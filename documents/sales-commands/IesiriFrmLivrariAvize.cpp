// The deliveries of the delivery notes an invoice of delivery notes bills: the server copies the notes' delivery
// groups and stock positions, and the groups are re-pointed to the invoice lines that bill those notes' lines.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/outputs/IesiriCols.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

namespace
{
// An open internal order keeps its material reservations in the same working tables: only the copies, whose
// copied key is set, are the notes' deliveries.
void DoarCopiile(TMemTable &t, const char *Cheie)
{
    for (t.First(); !t.Eof();)
    {
        TField *f = t.FindField(Cheie);
        if (!f || f->IsNull())
            t.Delete();
        else
            t.Next();
    }
}
} // namespace

void TFrmIesiri::GetLivrariAvize(TMemTable &LivrTot, TMemTable &Livr1)
{
    TIesiriDB *m = Modul();
    TDataSet *k = m->IesLink;
    intrarifrm::Post(k);
    CurataTabla("TMP_MANEVRA");
    SetCoduriFiltru(k, "CodLinieAviz", tfAll, false);
    Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_IESIRI.MAKE_LIVRARI_AVIZE(); END;");
    {
        auto q = qlvtools::OpenSql("SELECT * FROM <OWNER>.TMP_LIVRTOT_MAT");
        LivrTot.SetData(*q);
    }
    {
        auto q = qlvtools::OpenSql("SELECT * FROM <OWNER>.TMP_LIVR1_MAT");
        Livr1.SetData(*q);
    }
    // the copies go once read: an internal order open on this connection writes back what its working tables hold,
    // and a copied position whose group code meets one of the order's would be saved as its reservation
    CurataTabla("TMP_MANEVRA");
    Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_IESIRI.MAKE_LIVRARI_AVIZE(); END;");
    DoarCopiile(LivrTot, "CodLivrTot");
    DoarCopiile(Livr1, "CodLivr1");
    // each invoice line takes the groups of the note lines it bills; a note line billed by two lines stays with the
    // first
    iesirifrm::PeClona(m->Iesiri1, String(),
                       [&](TDataSet *l)
                       {
                           const int64_t cod = l->Fields(fIESIRI1_Codies1)->AsLargeInt();
                           iesirifrm::PeClona(k, "CodIes1 = " + IntToStr(cod),
                                              [&](TDataSet *x)
                                              {
                                                  const int64_t aviz = iesirifrm::Intreg(x, "CodLinieAviz");
                                                  for (LivrTot.First(); !LivrTot.Eof(); LivrTot.Next())
                                                      if (iesirifrm::Intreg(&LivrTot, "CodIesInt1") == aviz)
                                                      {
                                                          LivrTot.Edit();
                                                          LivrTot.FieldByName("CodIesInt1")->SetAsLargeInt(cod);
                                                          LivrTot.Post();
                                                      }
                                              });
                       });
}
