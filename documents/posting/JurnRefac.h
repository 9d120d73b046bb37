#pragma once
// The month's journal rebuild: the server is told which documents take part, the journal working tables are
// emptied, each kind's documents are posted again in packets into the packet tables (_MAN), every packet is moved
// into the working tables, and the server takes the rebuilt journal over.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TDataSet;
class TMemTable;
class TQlvDBSQLTable;
class TRefacJurnCursors;
class TWinControl;

enum TTipRefacJurn : uint8_t
{
    trjAll,
    trjDirty,
    trjDirtyNoInk
};

// Documents per packet (100 at start; the firm constant "PacketCount" changes it for the rest of the run).
extern int32_t PacketCount;
// The label of the step being run.
extern String LastOperation;

// A kind's posting engine as the rebuild drives it: made once per kind over the kind's cursor set, then asked once
// per document to post the document the set points at into the set's journal datasets.
class TMotorRefacere
{
public:
    virtual ~TMotorRefacere() = default;
    // A document it cannot post is a row of aErrTable; the rebuild does not use the answer.
    virtual bool MakeJurnRecs(TDataSet *aErrTable, bool Flag) = 0;
};
// Makes a stock kind's engine: aIOConst 0 for inputs, 1 for outputs, 2 for internal movements.
using TCreareMotorStoc = std::function<std::unique_ptr<TMotorRefacere>(int32_t aIOConst, TRefacJurnCursors *)>;
// The engines of the stock families, over a rebuild cursor set.
std::unique_ptr<TMotorRefacere> CreareMotorStoc(int32_t aIOConst, TRefacJurnCursors *RefacereObj);

class TRefacereJurnal : public TObject
{
public:
    explicit TRefacereJurnal(TTipRefacJurn aTipRefacere);
    ~TRefacereJurnal() override;
    TRefacereJurnal(const TRefacereJurnal &) = delete;
    TRefacereJurnal &operator=(const TRefacereJurnal &) = delete;

    static void CopyOneRecord(TDataSet *Sursa, TDataSet *Dest);
    static void CopyAllRecords(TDataSet *Sursa, TDataSet *Dest);
    TTipRefacJurn TipRefacere() const { return FTipRefacere; }
    void SetTipRefacere(TTipRefacJurn Value);
    // True when the constants' article-object cache has no row for the object.
    bool CheckConditieNartObj(int64_t Cod);
    void InitErrJurn();
    bool SalvareJurnalePeServer();
    void MakeManevraDirtyDocs();
    void ClearRulajeForJurnal();
    void GetDocsFromServer();
    void ConnectToManevraJurnale();
    // Applies one packet to the _MAN tables and moves it into the journal working tables.
    void SaveAndClearManevraJurnale();
    // Warns about replaced accounts that the month's journal still uses.
    void CheckContVechiInJurnal();
    // The whole rebuild; false when the error list was not closed with OK. An exception rolls the rebuild back.
    bool DoRefacereJurnal(TWinControl *aCtrl1, TWinControl *aCtrl2, TWinControl *aCtrl3, bool RefacereDinService);
    // The kinds, in the rebuild's order.
    void RefacereIntrari();
    void RefacereIesiri();
    void RefacereMiscariInterne();
    void RefacereMifix();
    void RefacereCheltAvans(int Tip);
    void RefacereTrezor();
    void RefacereCompens();
    void RefacereNC();
    void RefacereReg();
    void RefacereRegTrezor();
    void RefacereRegPers();
    void RefacereRegOSS();
    void RefacereNoteCredit();
    void RefacereContract();
    void RefacereProdNet();
    void RefacereDifPretProd();
    void RefacereDistribChelt();
    void RefacerePostCalcul();

    std::unique_ptr<TQlvDBSQLTable> TmpJurnalDoc, TmpJurnal1Doc, TmpRulajDoc;
    int32_t DocRecordCount = 0;
    std::unique_ptr<TMemTable> JurnErr;
    // How the stock kinds make their engines.
    TCreareMotorStoc CreareMotor = CreareMotorStoc;

private:
    TTipRefacJurn FTipRefacere = trjAll;
};

// Rebuilds the working month's journal (every document, or the dirty ones); true when the journal may be used.
bool MakeJurnal(TTipRefacJurn aTipRefacere, TWinControl *aCtrl1, TWinControl *aCtrl2, TWinControl *aCtrl3,
                bool RefacereDinService);
// The month's checks of the rebuild: true when nothing stops it.
void RefacerePMP();
bool CheckRegulLuna();
bool CheckRegulPers();
bool CheckRegulOSS();
void CheckRegTrezorLuna();
bool CheckTransferuriNeoperate();
bool CheckDirty2();

// The text of the replaced-accounts warning: "@20 " and each symbol followed by "; ", two carriage returns after
// every tenth.
String TextConturiVechi(const std::vector<String> &Simboluri);
