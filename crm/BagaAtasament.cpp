/*
 * Records a file as an attachment of a document with a single anonymous block sent to the server.
 * Only the file's name is stored, its content is not read. A row with the same document, type and
 * name, in any letter case, makes the insert do nothing, so a repeated call adds no second row.
 */
#include "crm/NDocumenteDB.h"

#include "framework/data/QlvSQLConnection.h"
#include "tools/QlvTools.h"

#include "platform/rtl/SysUtils.h"

void BagaAtasament(const String &Fisier, int64_t CodDoc, int64_t TipDoc, TQlvSQLConnection *aConnection)
{
    // The name goes into the statement as a quoted literal, so its quotes are doubled: d'or.pdf
    // becomes d''or.pdf.
    const String cale = StringReplace(Fisier, "'", "''", {rfReplaceAll});
    const String doc = IntToStr(CodDoc), tip = IntToStr(TipDoc);
    // committed on its own, so the row stays whatever the caller's transaction does
    NVLConnection(aConnection)
        ->ExecuteDirect("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\rBEGIN\r INSERT INTO DOCUMENTE (CODDOCUMENT, CODDOC, "
                        "TIPDOC, FILENAME, OBS, TIPDOCUMENT, USERID, DATACREARE) SELECT "
                        "NEXTVAL('seq_documente_coddocument'), " +
                        doc + ", " + tip + ", '" + cale +
                        "', 'Automat', 2, QLV_USERID(), CURRENT_DATE WHERE NOT EXISTS (SELECT 1 FROM DOCUMENTE WHERE "
                        "TIPDOCUMENT = 2 AND CODDOC = " +
                        doc + " AND TIPDOC = " + tip + " AND UPPER(FILENAME) = UPPER('" + cale +
                        "'));\r COMMIT;\rEND;");
}
