#pragma once
// The complaints (document type 97): a header about one document of a partner and one line per article of it.
// Stand-in: CRM, complaints and attachments: only the new complaint's header and lines in memory
// (the columns the documents fill, by position); its working tables, save, view V_LISTA_Reclamatii, form missing.

#include "platform/rtl/Classes.h"

#include <cstdint>
#include <functional>
#include <memory>

class TMemTable;

class TReclamatiiDB : public TObject
{
public:
    TReclamatiiDB();
    ~TReclamatiiDB() override;
    // Header by position: 0 code, 4 CODDOC, 5 TIPDOC, 8 DataDoc, 14 CODPART, 23 CODPERSC, 24 CODLOCATIE.
    TMemTable *Reclamatii = nullptr;
    // Lines by position: 0 code, 1 header, 2 source line, 3 Cant, 5-7 D1-D3, 8 secondary-unit quantity, 9 PU,
    // 11 DenObiect, 12 DenUM, 13 article, 14 main unit, 15 Valoare.
    TMemTable *Reclamatii1 = nullptr;
    // A new complaint: the header appended, Genereaza fills it and its lines, the header posted. Its code (the
    // number of complaints made by this module).
    int64_t Adauga(const std::function<void()> &Genereaza);

private:
    std::unique_ptr<TMemTable> FAntet, FLinii;
    int64_t FUltimul = 0;
};

extern TReclamatiiDB *ReclamatiiDB;

// The complaint's lines into the session's TMP_RECLAMATII1 (CodObiect, Cant), replacing what it held.
void GOTORECCLAMATIE(int64_t CodReclamatie);
