#pragma once
// Taxes and excises: a tax with its partner restriction and its monthly descriptions (how it is computed, its
// value, accounts, whether it is billed and with which service, withholding at source, base limits), the lookups
// of the suite, and the billed tax lines a document gets for its articles.

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <memory>

class TDataSet;
class TField;
class TDetailAnLuna;
class TDocArticole;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;

class TDBTaxe : public TQlvDBModule
{
public:
    explicit TDBTaxe(TComponent *AOwner = nullptr, TConnection *UseSQLConnection = nullptr);
    ~TDBTaxe() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    // Positions of the monthly descriptions the card and the rules address.
    enum : int32_t
    {
        cValoare = 2,
        cLaCeAplic = 3,
        cCont = 4,
        cContChelt = 5,
        cOricareTip = 6,
        cTipContabil = 7,
        cExclusExport = 8,
        cExclusAccize = 9,
        cJAchiz = 10,
        cServFact = 16,
        cFacturabil = 17,
        cStopaj = 18,
        cAnStart = 19,
        cLunaStart = 20,
        cAnSfarsit = 27,
        cLunaSfarsit = 28
    };

    TQlvDBMasterTable *TaxeTable = nullptr;
    TQlvDBDetailTable *Taxe1 = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr, *ViewMicImpoz = nullptr;
    std::unique_ptr<TDetailAnLuna> Taxe_DetailObj;
    // Whether an account may be copied into a new month: the card answers from its account view; without one,
    // an existing account not marked inactive.
    std::function<bool(int64_t Cont)> ContActiv;
    bool ContCopiabil(int64_t Cont);
    bool ContActivInNomenclator(int64_t Cont);

    void TaxeTableNewRecord(TDataSet *DataSet);
    void Taxe1AfterInsert(TDataSet *DataSet);
    void TaxeTableValidatePost(TObject *Sender, bool &CanPost);
    void TaxeTableAfterNetPost(TObject *Sender);
    void DescriereLunaraNoua(TDataSet *DataSet1, TDataSet *DataSet2);
    void ViewMicImpozCustomizeSqlText();
    // The field a refused save points the user at (nullptr: none).
    TField *CampEroare = nullptr;
};

extern TDBTaxe *DBTaxe;

// Rebuilds the billed tax lines of a document (Tip 1 purchase, 2 sale). On a failure the old lines and the
// discount percentages come back as they were and the error passes on.
void AdaugaTaxeAccize(const String &CodFisc, int32_t Tip, double Curs, TDataSet *Detaliu, TDocArticole *DocArtObj,
                      int64_t CodPart);
// The partner condition of the tax query for a fiscal code ("" for any partner).
String ConditiePartenerTaxe(const String &CodFisc);
