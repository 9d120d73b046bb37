#pragma once
// The root of the posting engines: a family binds the document's tables (from its data module on save, from the
// rebuild's cursors on a rebuild), fills the line state, records each amount between a debit and a credit account
// with PutInBook, gathers the line's entries into the document's journal and writes it with SolveJurnal.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include <cstdint>
#include <vector>

class TDataSet;
class TFDDataSet;
class TQlvDBModule;

// The cursors a journal rebuild hands to an engine: the document's tables by the names the families bind.
struct TRefacereCursors
{
    int32_t TipDoc = 0;
    TDataSet *MTable = nullptr, *DTable = nullptr, *HTable = nullptr, *LTable = nullptr, *H1Table = nullptr,
             *L1Table = nullptr, *JTable = nullptr, *Jurnal = nullptr, *Rulaj = nullptr;
};

class TToolsBase : public TObject
{
public:
    // On save: the document's data module; the family reads its tables.
    TToolsBase(TQlvDBModule *aDBModule, int32_t aTipDoc, TKConst *aKConst = nullptr);
    // On a rebuild: the rebuild's cursors.
    TToolsBase(TRefacereCursors *aRefacere, TKConst *aKConst = nullptr);
    ~TToolsBase() override;

    virtual void InitConstante() {}
    virtual void InitNesturi() {}
    virtual void ResetNesturi() {}
    virtual void FreeNesturi() {}
    virtual void SetDocKind() {}
    virtual void BindCursors();
    virtual void BindFromRefacereObj() {}
    virtual void BindFromModule() {}
    // Writes the document's journal entries into its journal table; false when they could not be written.
    virtual bool SolveJurnal();
    // Binds the tables and empties the journal; a family sets StopConta for a document not to be posted.
    virtual void InitDocument(bool &StopConta);

    void SetCursSitValuta(bool Value) { FCursSitValuta = Value; }
    bool CursSitValuta() const { return FCursSitValuta; }
    // The partner's accounting configuration in the working month; 0 when it has none.
    int64_t GetCodIOPart(int64_t CodPart);
    int64_t SubunitateGest(int64_t aGest);
    void EmptyJurnColl() { JurnColl.clear(); }
    // The entries of the line being posted join the document's journal.
    void AddToJurnColl();
    // One amount, debit D and credit C; false (with the message) when an account could not be resolved.
    bool PutInBook(TContNestObj *D, TContNestObj *C, double Val, int64_t aGest, int64_t Subunit, double DataCurs);
    // The outcome of a document's posting: shown on save, into ErrTable on a rebuild.
    void MesajAbandon(bool Ok, TDataSet *ErrTable);

    TDocsKind Kind = dkIntrari;
    int32_t TipDoc = 0;
    int64_t Gest = 0, CodDocument = 0, CodDetaliuDoc = 0, SubunitateJurnal = 0, SubunitSlave = 0, CodTVASubunit = 0,
            CentruCost = 0, AnalizaNod = 0;
    String Document;
    String ObservatiiJurnal; // at most 100 characters in each entry
    TQlvDBModule *DBModule = nullptr;
    TRefacereCursors *RefacereCursors = nullptr;
    bool FromModule = false;
    TKConst *KConst = nullptr;
    bool StopContabilitate = false;
    std::vector<TJurnRec> BufColl, JurnColl;
    std::vector<String> Erori; // what went wrong in the document being posted
    TDataSet *Jurnal = nullptr;

private:
    bool FCursSitValuta = false;
};
