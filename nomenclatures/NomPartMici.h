#pragma once
// The small lists partners, articles and customer relations pick from: reasons (scrap, labour delays, general),
// the clients' own article ranges, activities, competitors and fields of activity; each a one-table module with
// its browse and lookup views, and its card.

#include "framework/controls/QlvDBEditForm.h"
#include "framework/data/QlvDBDataModule.h"

#include <cstdint>

class TDataSet;
class TLabel;
class TQlvDBActiveEdit;
class TQlvDBActiveMemo;
class TQlvDBActiveRadioGroup;
class TQlvDBMasterTable;
class TQlvDBDataViewInfo;

// Reasons; the module's tag is the kind it edits: 0 scrap, 1 labour delay, 2 general.
class TDBMotiveP : public TQlvDBModule
{
public:
    TDBMotiveP(TComponent *AOwner, TConnection *UseSQLConnection);
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);
    TQlvDBMasterTable *Motive = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMicOp = nullptr, *ViewMicRebut = nullptr, *ViewMicInt = nullptr;
    void MotiveNewRecord(TDataSet *DataSet);
    void MotiveValidatePost(TObject *Sender, bool &CanPost);
    // No other reason of the kind carries the code (blanks around it do not count).
    bool EsteCodUnic(const String &Cod, int32_t Tip, int64_t CodMotiv);
};

class TDBGame : public TQlvDBModule
{
public:
    TDBGame(TComponent *AOwner, TConnection *UseSQLConnection);
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);
    TQlvDBMasterTable *GameTable = nullptr;
    TQlvDBDataViewInfo *ViewMic = nullptr, *ViewMare = nullptr;
    void GameTableBeforeNetDelete(TObject *Sender);
    // A range still named by a client's article code.
    bool GamaFolosita(int64_t CodGama);
};

class TDBActivit : public TQlvDBModule
{
public:
    TDBActivit(TComponent *AOwner, TConnection *UseSQLConnection);
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);
    TQlvDBMasterTable *ActivitTable = nullptr;
    TQlvDBDataViewInfo *DBVActivit = nullptr, *DBVActivit1 = nullptr;
};

// The secondary CAEN activities of the sales declaration, chosen on a management unit.
class TDBCaenSec : public TQlvDBModule
{
public:
    TDBCaenSec(TComponent *AOwner, TConnection *UseSQLConnection);
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);
    TQlvDBMasterTable *CaenSecTable = nullptr;
    TQlvDBDataViewInfo *ViewMic = nullptr;
};

class TDBConcurenti : public TQlvDBModule
{
public:
    TDBConcurenti(TComponent *AOwner, TConnection *UseSQLConnection);
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);
    TQlvDBMasterTable *ConcurentiTable = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr;
};

class TDBDomeniiAct : public TQlvDBModule
{
public:
    TDBDomeniiAct(TComponent *AOwner, TConnection *UseSQLConnection);
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);
    TQlvDBMasterTable *DomeniiTable = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr;
};

extern TDBMotiveP *DBMotiveP;
extern TDBGame *DBGame;
extern TDBActivit *DBActivit;
extern TDBCaenSec *DBCaenSec;
extern TDBConcurenti *DBConcurenti;
extern TDBDomeniiAct *DBDomeniiAct;

class TMotivePForm : public TQlvDBEditForm
{
public:
    explicit TMotivePForm(TComponent *AOwner);
    String ClassName() const override { return "TMotivePForm"; }
    TQlvDBActiveEdit *edContinut = nullptr, *edCod = nullptr;
    TQlvDBActiveMemo *amMotiv = nullptr;
    TLabel *LTip = nullptr;
    TQlvDBActiveRadioGroup *rgTip = nullptr;

protected:
    void DoShow() override;
};

class TFrmGame : public TQlvDBEditForm
{
public:
    explicit TFrmGame(TComponent *AOwner);
    String ClassName() const override { return "TFrmGame"; }
};

class TFrmActivit : public TQlvDBEditForm
{
public:
    explicit TFrmActivit(TComponent *AOwner);
    String ClassName() const override { return "TFrmActivit"; }
};

class TConcurentiForm : public TQlvDBEditForm
{
public:
    explicit TConcurentiForm(TComponent *AOwner);
    String ClassName() const override { return "TConcurentiForm"; }
};

class TDomeniiActForm : public TQlvDBEditForm
{
public:
    explicit TDomeniiActForm(TComponent *AOwner);
    String ClassName() const override { return "TDomeniiActForm"; }
};
