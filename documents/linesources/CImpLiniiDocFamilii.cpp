// The line queries of inputs, customs imports, orders, offers, internal and car-service orders, transfers and
// emulation receipts.
#include "documents/linesources/CImpLiniiDoc.h"

#include "framework/data/QlvDBSQLTable.h"

namespace
{
// Stand-in: CImpLiniiDoc line families: line queries of inputs, imports, orders, offers, transfers, emulation
void FaraInterogare(TQlvDBSQLTable *View)
{
    View->SQL().Clear();
}
} // namespace

void TImportLiniiDoc::MakeSqlIntrari(TDataSet *)
{
    FaraInterogare(FViewLiniiDoc);
}
void TImportLiniiDoc::MakeSqlDVI(TDataSet *)
{
    FaraInterogare(FViewLiniiDoc);
}
void TImportLiniiDoc::MakeSqlComenzi(TDataSet *)
{
    FaraInterogare(FViewLiniiDoc);
}
void TImportLiniiDoc::MakeSqlTransfForTransf(TDataSet *)
{
    FaraInterogare(FViewLiniiDoc);
}
void TImportLiniiDoc::MakeSqlConsumIntrenForTransf(TDataSet *)
{
    FaraInterogare(FViewLiniiDoc);
}
void TImportLiniiDoc::MakeSqlOferte(TDataSet *)
{
    FaraInterogare(FViewLiniiDoc);
}
void TImportLiniiDoc::MakeSqlComenziInterne(TDataSet *)
{
    FaraInterogare(FViewLiniiDoc);
}
void TImportLiniiDoc::MakeSqlComenziRAC(TDataSet *)
{
    FaraInterogare(FViewLiniiDoc);
}
void TImportLiniiDoc::MakeSqlEmulare(TDataSet *)
{
    FaraInterogare(FViewLiniiDoc);
}
