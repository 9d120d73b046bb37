#pragma once
// The e-Transport details of a document: the transport declaration data kept beside a document's header and
// lines while the document is edited.

#include "platform/rtl/Strings.h"

#include <cstdint>

class TDataSet;

// The declaration state a document form keeps of its e-Transport declaration.
struct TVarEDecl
{
    String IDINCARCARE, IDDESCARCARE, STATUS, UIT;
    int32_t TIPMEDIU = 0;
    int32_t TipQlv = 0, TipDoc = 0, UE = 0, TipTranz = 0, OldUE = 0, OldTipTranz = 0;
};

// The document types that carry an e-Transport declaration.
bool Is_ETransport(int32_t aTipDoc);
// The e-Transport constants' last-used markers (-2: to be read again).
extern int32_t ET_LastRO, ET_LastUE;

class TDetaliiETObj
{
public:
    // Binds the object to a document type and its header (and line) tables.
    void InitDoc(int32_t aTipDoc, TDataSet *aMaster, TDataSet *aLines);

    int32_t TipDoc() const { return FTipDoc; }
    TDataSet *Master() const { return FMaster; }
    TDataSet *Lines() const { return FLines; }

private:
    int32_t FTipDoc = 0;
    TDataSet *FMaster = nullptr;
    TDataSet *FLines = nullptr;
};

class TControl;
class TStrings;

// The e-Transport operation types valid for the declaration version, the document type and the partner's EU flag
// and country (read from the header at the two positions given) go into Items.
void SetTipETOnFrm(const String &Versiune, int32_t TipDoc, int32_t PozUE, int32_t PozTara, TDataSet *Master,
                   TStrings *Items);
// Captions and colours of a document's e-Transport controls from the declaration's state.
void SetDesignEF_ET(TControl *Panou, const TVarEDecl &Stare, TControl *BStatus, TControl *BTrimite,
                    TControl *LMediu);
// Sends or edits the declaration of the document; the state comes back updated.
void Do_BETranspClick(TDataSet *Master, TDataSet *Linii, TControl *Buton, TVarEDecl &Stare, int32_t Optiune);
// Asks the tax office for the declaration's state.
void DO_BStatusETClick(TDataSet *Master, TDataSet *Linii, TVarEDecl &Stare, int32_t Optiune);
