#pragma once
// Paying, collecting or compensating a document from its own window: a new cash/bank document (or compensation)
// whose lines already settle the document's open obligations, opened in its usual edit form; the link swaps its own
// treasury or compensation module in as the session's current one while it lives.

#include "documents/obligations/TrezorCodes.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>

class TDataSet;
class TObject;
class TQlvDBSQLTable;
class TQlvDBDataViewInfo;
class TTrezorDB;
class TCompensDB;

class TTrezorLink
{
public:
    // aTipDoc: 28 compensation, 29 cash desk, 30 bank, 31 cheques and bills in progress, 33 advances for settlement.
    TTrezorLink(int32_t aTipDoc, TTipTrezorTranz aTipTranz, double ValTransa, bool InterfataCashCarry);
    virtual ~TTrezorLink();
    TTrezorLink(const TTrezorLink &) = delete;
    TTrezorLink &operator=(const TTrezorLink &) = delete;

    // What the caller knows of the settled document (written before GenereazaTranzactie).
    int64_t FCodPart = 0;
    TDateTime FDataDoc = 0;
    int64_t FCodDocStins = 0;
    int32_t FTipDocStins = 0;
    int64_t FNrDocStins = 0;
    String FNumeDocStins;
    double FProcStopaj = 0;

    int64_t CodPart() const { return FCodPart; }
    void SetCodPart(int64_t v) { FCodPart = v; }
    TDateTime DataDoc() const { return FDataDoc; }
    void SetDataDoc(TDateTime v) { FDataDoc = v; }
    int64_t CodDocStins() const { return FCodDocStins; }
    void SetCodDocStins(int64_t v) { FCodDocStins = v; }
    int32_t TipDocStins() const { return FTipDocStins; }
    void SetTipDocStins(int32_t v) { FTipDocStins = v; }
    int64_t NrDocStins() const { return FNrDocStins; }
    void SetNrDocStins(int64_t v) { FNrDocStins = v; }
    const String &NumeDocStins() const { return FNumeDocStins; }
    void SetNumeDocStins(const String &v) { FNumeDocStins = v; }
    double ProcStopaj() const { return FProcStopaj; }
    void SetProcStopaj(double v) { FProcStopaj = v; }
    int32_t TipDoc() const { return FTipDoc; }
    TTipTrezorTranz TipTranz() const { return FTipTranz; }
    // the document type generated, under the name the document windows know
    const int32_t &TipDocTrezor = FTipDoc;

    double Curs = 1;
    // used only to choose the message when nothing is left to settle
    double RestPlataDocStins = 0;
    int32_t Moneda = 0;
    // result: the generated document's code, 0 when none was made
    int64_t CodTrezor = 0;
    // with NrDocStins positive: 0 saved without the user, 1 shown for completion, 2 card payment saved
    int32_t ShowEditForm = 0;
    // compensation only: settle only the obligations whose rest is negative
    bool DoarNegative = false;

    // Checks, reads the open obligations and, when something is left, opens the new document in its form.
    void GenereazaTranzactie();
    // (Re)builds the open obligations of the settled document, by due date.
    void GetObligDeStins();
    TQlvDBSQLTable *ObligDeStins() const { return FObligDeStins; }
    // Fill the freshly appended header's document (from the master table's AfterNetAppend).
    void GenTrezorDoc();
    void GenCompensDoc();

private:
    void FLocalAfterNetAppend(TObject *Sender);
    // One line for the rows of one sign of the obligations, with their settlements; none when no row has it.
    void LinieSemn(bool Plus);
    String SimbolContOblig(int32_t Semnificatie, int32_t ICont) const;
    // What an obligation takes of the current row of the obligations settled: value, partner, name, account.
    void ObligatieDinRand(TDataSet *Oblig, int32_t Semnificatie, double Valoare) const;
    // The settlement of the current row of the obligations settled by the obligation CodStingator.
    void Stinge(TDataSet *Stingere, int64_t CodStingator, double Valoare, double Rest) const;
    String Constanta(const String &Simbol) const;

    int32_t FTipDoc = 0;
    TTipTrezorTranz FTipTranz = tTranzPlata;
    TDataSet *FView = nullptr;
    TQlvDBDataViewInfo *FViewInfo = nullptr;
    int32_t FContPlatiCEC = 0;
    int32_t FContIncasariCEC = 0;
    TQlvDBSQLTable *FObligDeStins = nullptr;
    double FValTransa = 0;
    TTrezorDB *XTrezorDB = nullptr, *OldTrezorDB = nullptr;
    TCompensDB *XCompensDB = nullptr, *OldCompensDB = nullptr;
};

// Collects the output document aCodIes with a new document of type aTipTrezor (the point of sale: (0, 29) cash,
// (2, 29) card, (1, 31) cheque); the new document's code, 0 when none was made.
int64_t GenDocIncasare(int32_t aShowEditForm, int32_t aTipTrezor, int64_t aCodIes, double aValTransa,
                       bool InterfataCashCarry);
