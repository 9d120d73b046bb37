#pragma once
// A new document of a type, generated without its form: the generation event fills the new document's
// header before it is added.

#include "platform/rtl/Classes.h"

#include <cstdint>
#include <functional>

class TMemTable;

class TAddNewDoc : public TObject
{
public:
    explicit TAddNewDoc(int32_t TipDoc);
    // Receives the header of the new document (and the module it belongs to).
    std::function<void(TObject *Modul, TMemTable *Antet)> OnGenerare;
    // Adds the document; its code, or 0 when the type cannot be generated here or the generation failed
    // (the error is shown).
    int64_t DoAdaugaDoc();

private:
    int32_t FTipDoc;
};
