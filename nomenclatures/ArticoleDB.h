#pragma once
// The articles data module: the article catalogue's lookups that documents pick from (articles, the objects
// of the server session's current article, objects joined with their articles), the selection flags their
// queries apply and the handlers of the stock-information panel. Shared by use count through ArticoleDB.

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>

class TDataSet;
class TQlvDBMasterTable;
class TQlvDBDataViewInfo;

class TArticoleDB : public TQlvDBModule
{
public:
    TArticoleDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TArticoleDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *NArtTable = nullptr;
    TQlvDBDataViewInfo *ViewMicNart = nullptr;     // articles
    TQlvDBDataViewInfo *ViewMicNartObj = nullptr;  // objects of the session's current article
    TQlvDBDataViewInfo *ViewMic_Obj_Art = nullptr; // objects joined with their articles

    // Row filters of the object lookups.
    bool DoarFacturabile = false, DoarObiecteCuStoc = false, DoarCantaribile = false, DoarProduseProprii = false,
         DoarServiciiPostVanz = false, DoarImbMF = false;
    int64_t Clasa = 0, ClasaCurenta = 0;
    int64_t CodPart = 0, ClasaPart = 0; // the partner whose codes, names and prices the lookups show
    TDateTime DataReferinta;
    // A new article with several objects was saved: the chooser reopens its list on it.
    bool AdaugareArtCuAtribute = false;

    // Handlers of the stock-information panel of the object lookups.
    void ShowStocInfo(TDataSet *DataSet, TComponent *InfoText, TDateTime RefDate, bool DetaliatStoc,
                      bool DetaliatRezervari, bool DetaliuPrevizionat, bool AlteSubunitati, int DoarGestiunea,
                      int DoarContul);
    void BeforeShowInfo(TObject *Sender);
    void ShowPretIntrare(TDataSet *DataSet);
    void ShowInfoPromise(TDataSet *DataSet, TDateTime RefDate, bool AlteSubunitati);
    void ShowInfoNesosite(TDataSet *DataSet, TDateTime RefDate, bool AlteSubunitati);
    void ShowEkiv(TDataSet *DataSet);

private:
    // The text of the object lists: all objects (joined) or the current article's, with the flags that apply.
    String SqlObiecte(bool Toate) const;
};

// The module instance while one is allocated, else null.
extern TArticoleDB *ArticoleDB;
