// The EDI exporter of one sales document.
#include "integrations/edi/IesiriEdi.h"

std::function<bool(TEdiIes &)> TEdiIes::Export;

TEdiIes::TEdiIes(int64_t aCodIes, int32_t aTipDoc, int64_t aCodLocatie, const String &aPath, int32_t aOptiuni)
    : CodIes(aCodIes), CodLocatie(aCodLocatie), TipDoc(aTipDoc), Optiuni(aOptiuni), ExpPath(aPath)
{
}

bool TEdiIes::DoExport()
{
    // Without a handler the result is false; a handler gets this very object, so its change to
    // ExpPath stays visible afterwards.
    return Export ? Export(*this) : false;
}
