#pragma once
// The weighings of the industrial scales (CANTAR, edited through the session's TMP_CANTAR): the context of one
// weighing between its callers and the weighing form, the scale's packaging and transport means, the views on both
// database dialects, the defaults of a new weighing and its validation; and whether a unit, an article or an
// article object is weighed.

#include "framework/data/QlvDBDataModule.h"

#include "platform/rtl/Strings.h"

#include <array>
#include <cstdint>
#include <memory>

class TCarnetDoc;
class TDataSet;
class TQlvDBDataViewInfo;
class TQlvDBMasterTable;
class TStringList;

// True when the unit is a mass unit; CoefUM always gets the unit's factor (0 when the unit is missing).
bool EsteUMCantaribila(int64_t CodUM, double &CoefUM);
// The article's unit through the firm's article cache (no unit when the article is not found).
bool EsteArticolCantaribil(int64_t CodArticol, double &CoefUM);
// The object's article.
bool EsteObiectCantaribil(int64_t CodObiect, double &CoefUM);

// TMP_CANTAR, in the table's order
enum : int32_t
{
    fCANTAR_CodCantar = 0,
    fCANTAR_CodObiect = 1,
    fCANTAR_TipDoc = 2,
    fCANTAR_CodDoc1 = 3,
    fCANTAR_Total_Kg = 4,
    fCANTAR_Tara_Kg = 5,
    fCANTAR_Net_Kg = 6,
    // slot i (1 to 4) of packaging: 7 + 4 (i - 1) the object, then the mass, the count and the returnable flag
    fCANTAR_Amb1_Cod = 7,
    fCANTAR_Palet_Kg = 23,
    fCANTAR_Transp1_Cod = 24,
    fCANTAR_Transp2_Cod = 27,
    fCANTAR_An = 30,
    fCANTAR_Luna = 31,
    fCANTAR_Subunitatea = 32,
    fCANTAR_UserID = 33,
    fCANTAR_DataCreare = 34,
    fCANTAR_UserIDBlocaj = 35,
    fCANTAR_Anulat = 36,
    fCANTAR_IndexCantar = 37,
    fCANTAR_Retur = 38,
    fCANTAR_Serie = 39,
    fCANTAR_IDCantar = 40,
    fCANTAR_Furnizor = 41,
    fCANTAR_NrAviz = 42,
    fCANTAR_Destinatie = 43,
    fCANTAR_Client = 44,
    fCANTAR_Subunitate = 45,
    fCANTAR_Gestiune = 46,
    fCANTAR_CarnetDoc = 47,
    fCANTAR_SeriaDoc = 48,
    fCANTAR_CodCmd1 = 49,
    fCANTAR_Amb5_Cod = 50,
    fCANTAR_Amb6_Cod = 54,
    fCANTAR_Lot = 58,
    fCANTAR_DenObiect = 59,
    fCANTAR_Amb1_Den = 60,
    fCANTAR_Transp1_Den = 64,
    fCANTAR_Transp2_Den = 65,
    fCANTAR_AreCarnetDoc = 66,
    fCANTAR_SerieTxt = 67,
    fCANTAR_Amb5_Den = 68,
    fCANTAR_Amb6_Den = 69
};
// The position of the object of packaging slot 1 to 6; the mass, count and returnable flag follow it
int32_t fCANTAR_Amb_Cod(int Slot);
int32_t fCANTAR_Amb_Den(int Slot);
// The same of transport means 1 or 2 (object, mass, count)
int32_t fCANTAR_Transp_Cod(int Slot);

// A firm constant of the weighing as an integer (0 without the firm's constants)
int64_t ConstantaCantar(const char *Simbol);

// The party column of a destination (1 supplier ... 7 transfer); -1 for any other code
int32_t ColoanaDestinatie(int32_t Destinatie);

class TDBCantar : public TQlvDBModule
{
public:
    TDBCantar(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TDBCantar() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *Cantar = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr, *ViewMicAviz = nullptr, *V_LISTA_CANTAR = nullptr,
                       *ViewAll = nullptr;

    // the packaging (1 to 6) and transport means (1, 2) configured for the scale; index 0 unused
    std::array<int64_t, 7> CodAmb{};
    std::array<String, 7> DenAmb;
    std::array<double, 7> Kg_Amb{};
    std::array<int16_t, 7> RetAmb{};
    std::array<int64_t, 3> CodTransp{};
    std::array<String, 3> DenTransp;
    std::array<double, 3> Kg_Transp{};

    String LotBuffer;
    bool OK = false;
    bool FromDocument = false, FromBCAR = false, FromViewAviz = false;
    bool FromNewRecord = false;
    int32_t Retur = 0;
    int32_t TipDoc = 0;
    int64_t CodDoc1 = 0;
    int32_t TipDestinatie = 0, CodDestinatie = 0;
    int64_t CodObiect = 0;
    String DenObiect;
    String SerieFromBCAR;
    int32_t OldPart = 0, OldClient = 0, OldGest = 0, OldSubunit = 0;
    double Necesar = 0;
    double CantaritNet = 0;
    int64_t CodCantar = 0, NrAviz = 0;
    // per-batch accumulator of a document caller: name = batch text, value = weight (not owned)
    TStringList *SeriiColl = nullptr;
    // row 0: the caller's line, row 1: the context's weighings; net, gross, six counts, six masses
    double V[2][14] = {};
    std::unique_ptr<TCarnetDoc> CarnetCantar;

    void InitV_Articole(TDataSet *Articole);
    void InitV_Cantariri(TDataSet *NCantariri);
    void Make_Sql_Views(TObject *View);
    // The texts of the three views for the context (both dialects through the framework's dialect functions)
    String TextViewMare() const;
    String TextViewMic() const;
    String TextViewMicAviz() const;

    void CantarAfterOpen(TDataSet *DataSet);
    void CantarNewRecord(TDataSet *DataSet);
    void CantarValidatePost(TObject *Sender, bool &CanPost);
    void CantarAfterPost(TObject *Sender);
    void CantarBeforeCancel(TObject *Sender);
    void CantarAfterClose(TDataSet *DataSet);

private:
    String FiltruSubunitate() const;
    String FiltruLuna() const;
    String ConditiiDocument() const;
};

extern TDBCantar *DBCantar;
