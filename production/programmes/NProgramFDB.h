#pragma once
// Production programmes (document type 68): one programme's header and its detail tables (lines, labour lines,
// work-place remarks and loads, special tools per section, the stock filter's management units and accounting
// types), the views through which programmes are browsed and chosen, the defaults of a new programme (next week),
// its save checks and its numbering.

#include "framework/data/QlvDBDataModule.h"

#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <memory>

class TCarnetDoc;
class TDataSet;
class TObject;
class TQlvDBDataViewInfo;
class TQlvDBDetailTable;
class TQlvDBMasterTable;
class TQlvDocStatus;

class TProgramfDB : public TQlvDBModule
{
public:
    static constexpr int32_t TipDoc = 68;
    // positions of the header's working table
    enum
    {
        pCodProgramF = 0,
        pDataInreg = 1,
        pVDela = 2,
        pVPanaLa = 3,
        pNou = 4,
        pSubunitatea = 9,
        pAn = 10,
        pLuna = 11,
        pModPreluare = 12,
        pNrDoc = 13,
        pCarnetDoc = 16,
        pSeriaDoc = 17,
        pToateGest = 18,
        pToateTipC = 19,
        pDelaOra = 20,
        pPanaLaOra = 21,
        pZileN = 22,
        pCantitate = 23
    };

    TProgramfDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TProgramfDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBDetailTable *Programf1 = nullptr;
    TQlvDBMasterTable *Programf = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr;
    TQlvDBDetailTable *LocMObs = nullptr, *SDVGest = nullptr, *LocMCmd = nullptr, *ProgramFMan = nullptr,
                      *ProgramFGest = nullptr, *ProgramFCont = nullptr;
    TQlvDBDataViewInfo *V_LISTA_PROGRAMF = nullptr, *ViewMicLuna = nullptr;

    // made when the header opens, freed when it closes
    std::unique_ptr<TQlvDocStatus> DocStatus;
    std::unique_ptr<TCarnetDoc> CarnetProgram;
    // ViewMic: the day a programme must cover (0 none) and the section one of its orders belongs to (0 none);
    // ViewMicLuna: the days DataRef to DataRef2 a programme's start or end falls in
    TDateTime DataRef, DataRef2;
    int64_t CodGest = 0;
    bool SkipChanges = false;

    // The number and book of the programme being added (0, 0) or edited, told to the server.
    void SetNrDocInitial(int64_t NrDoc, int64_t CarnetDoc);
    void Make_Sql_Views(TQlvDBDataViewInfo *V);

    void ProgramfNewRecord(TDataSet *DataSet);
    void ProgramfValidatePost(TObject *Sender, bool &CanPost);
    void ProgramfAfterOpen(TDataSet *DataSet);
    void ProgramfAfterClose(TDataSet *DataSet);
    void Programf1AfterOpen(TDataSet *DataSet);
    void LocMCmdAfterOpen(TDataSet *DataSet);

    // "h:m:s" a valid time of the day.
    static bool OraValida(const String &Ora);
};

extern TProgramfDB *ProgramfDB;
