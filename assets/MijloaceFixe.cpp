/*
 * Looks up the earliest operation of type 12 on an asset's card with a single aggregate query.
 */
#include "assets/MijloaceFixe.h"

#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Strings.h"

TDateTime GetDataPunere(int64_t CodMifix, TQlvSQLConnection *aConnection)
{
    auto q = qlvtools::OpenSql("SELECT MIN(DATAOPERATIE) FROM <OWNER>.FISAMF WHERE CODMIFIX = " + IntToStr(CodMifix) +
                                   " AND TIPOPERATIE = 12",
                               aConnection);
    // MIN over no rows still returns one row holding NULL, so testing Eof alone would miss an
    // asset without that operation.
    return q->Eof() || q->Fields(0)->IsNull() ? TDateTime(0) : q->Fields(0)->AsDateTime();
}
