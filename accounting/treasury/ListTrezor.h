#pragma once
// The printouts of a treasury document: the whole document (list 199), one line or a person's settlement
// (list 226), computed on the server; and the receipt of a cash document printed for the point of sale.

#include "lists/QlvDocLst.h"

#include <cstdint>

class TComponent;
class TObject;

class TListTrezor : public TListDoc
{
public:
    // aCodTrezor1 0: every line of the document
    TListTrezor(int64_t aCodTrezor, int64_t aCodTrezor1, TComponent *Sender, int32_t ID, bool aQuietMode = false,
                TQlvListeDoc *aFrame = nullptr);

    int64_t CodTrezor = 0;
    int64_t CodTrezor1 = 0;
    int32_t IDLista = 0;

    bool MakeStructure() override;
    void SetParamsOnServer() override;
    // The layout of the list, in the print dialog's configuration mode.
    void DoConfig(const String &NumeDoc);
};

// The receipt of cash document aCodTrezor; with a cash register of one management unit, that unit's default
// version of list 199, otherwise the user's choice under Sender.
void DocChitantaPrint(TObject *Sender, int64_t aCodTrezor, int64_t aCodCaseMarcat);
