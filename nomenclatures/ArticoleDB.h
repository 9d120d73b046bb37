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

// ---- one fact about an article object, each one query on the main connection ----

// The server session's object whose equivalents the equivalents view lists.
void SetObiectEchivalat(int64_t aObiect);
// Supply lead time in days: the subunit's setting whenever it has one (even 0), else the object's; 0 when none.
int32_t GetDurMaxAprov(int64_t CodObiect, int64_t CodSubunit);
// The object's own subunit default when above 0, else the article's subunit default; 0 when none.
int64_t GetTipContabilImplicit(int64_t CodObiect, int64_t CodSubunit);
int64_t GetGestImplicita(int64_t CodObiect, int64_t CodSubunit);
// The default list price in the subunit, in the currency CodMoneda gives (0 national); CodMoneda -1 and 0 when
// none.
double GetPretImplicitLei(int64_t CodObiect, int64_t CodSubunit, int64_t &CodMoneda);
// The list price of the price category of the person logged on as CodUser; as above when none.
double GetPretMByUser(int64_t CodObiect, int64_t CodSubunit, int64_t CodUser, int64_t &CodMoneda);
// The working month's reference price in national currency, with its currency and price in currency; 0 and
// the outputs untouched when the session's monthly object table has no row.
double GetPretRefMon(int64_t CodObiect, int64_t &CodMoneda, double &PretV);
// The default supplier of the object; 0 when none.
int64_t GetPartImpObj(int64_t CodObiect);
// The object's name at the partner; an empty or missing one falls back to the name at the partner's class.
String GetDenLaPartener(int64_t CodObiect, int64_t CodPart);
String GetObsObiect(int64_t Cod);
// The server's estimated output (Tip not 0) or input price, to four decimals.
double PretEstimat(int Tip, int64_t Art, int64_t Part, int64_t LocatiePart, int64_t Subunit, TDateTime DataRef);
