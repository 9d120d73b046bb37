#pragma once
// The journal viewer: the automatic accounting entries that posting wrote for a document.

#include "framework/controls/QlvForms.h"

#include <cstdint>

class TQlvDBSQLTable;

// Stand-in: TEJurnal: the viewer's grids, its secondary and group charts and its totals are missing; it only loads the published document's journal rows
class TEJurnal : public TQlvTitleForm
{
public:
    explicit TEJurnal(TComponent *AOwner);
    ~TEJurnal() override;
    String ClassName() const override { return "TEJurnal"; }

    // Loads the journal rows of the document published in TMP_MANEVRA_LISTE under "CODDOC".
    void GetJurnal(int32_t TipDoc);

    bool FromLista = false;
    TQlvDBSQLTable *Jurnal = nullptr;
};

// The viewer being shown.
extern TEJurnal *EJurnal;
