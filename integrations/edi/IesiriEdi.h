#pragma once
// The EDI exporter of one sales document: the document in the EDI dialect of the customer's provider, written
// into a folder the provider's software takes it from.

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>

class TEdiIes
{
public:
    // The document's id and kind, its partner location (whose export kind chooses the dialect), the folder of the
    // last export (offered first) and a flag kept for the callers (0).
    TEdiIes(int64_t aCodIes, int32_t aTipDoc, int64_t aCodLocatie, const String &aPath, int32_t aOptiuni);

    int64_t CodIes = 0, CodLocatie = 0;
    int32_t TipDoc = 0, Optiuni = 0;
    // The folder used, for the next export.
    String ExpPath;

    // Lets the user export the document; true when a file was written.
    bool DoExport();

    // Stand-in: sales document exports: the dialect writers and the folder dialog are not built; without them
    // nothing is written and ExpPath stays. A test answers here (it may set ExpPath).
    static std::function<bool(TEdiIes &Exportator)> Export;
};
