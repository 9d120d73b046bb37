#pragma once
// Customer and supplier offers: the data module of both offer types (50 to clients, 51 from suppliers), the update of a document's lines from the offers that hold for its partner,
// currency, date and subunit (for each article the offer line with the largest minimal quantity that the
// document's total quantity of the article reaches).

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class TDataSet;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;
class TQlvDBSQLTable;
class TCarnetDoc;
class TQlvDocStatus;
class TPanel;
class TDataSource;

// The offer types (the module's tag).
namespace tipofe
{
inline constexpr int32_t Client = 50, Furnizor = 51;
}

// The kinds of message the save checks show.
namespace mesofe
{
inline constexpr int32_t Eroare = 0, Avertizare = 1, IntrebareDaNu = 2, Info = 3;
}

class TOfertaDB : public TQlvDBModule
{
public:
    TOfertaDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TOfertaDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *Oferta = nullptr;
    TQlvDBDetailTable *Oferta1 = nullptr, *CMDAprobari = nullptr, *OfertaExt = nullptr, *Oferta1Ext = nullptr,
                      *OFERTAFEXT = nullptr, *OFERTAF1EXT = nullptr, *OfertaExt_INI = nullptr,
                      *OFERTA1EXT_INI = nullptr, *OFERTAFEXT_INI = nullptr, *OFERTAF1EXT_INI = nullptr;
    // Every view by component name (null when the module has none of that name).
    TQlvDBDataViewInfo *View(const String &Name) const;
    // the listed offer, by which the document layer opens one
    TQlvDBDataViewInfo *V_Oferta = nullptr;

    // The offer type served (the component tag).
    int32_t TipOferta() const { return int32_t(Tag()); }

    // ---- state the callers set or read
    TComponent *EditForm = nullptr;
    int32_t LastOfe1Idx = 0;
    int64_t TipOfe = 0;
    bool FromOportunitate = false;
    int64_t OldCodOferta = 0;
    int64_t CodObjArt = 0;
    TDateTime DataRef = 0;
    double CantMin = 0, CantMinUM1 = 0;
    bool MatGeneric = false;
    bool isExtNArtObj = false, NeedExtensieOferta1Ext = false, NeedExtensieOfertaExt = false;
    std::unique_ptr<TQlvDBSQLTable> InfoOferta1Ext, InfoOfertaExt, InfoOferta_Predef;
    TStringList Coloane_OfertaExtC, TipColoane_OfertaExtC, Coloane_LkpOfertaExtC;
    TQlvDocStatus *DocStatus() const { return FDocStatus.get(); }
    TCarnetDoc *CarnetOferta() const { return FCarnet.get(); }

    // ---- views: the row sources written anew at every open, refresh and filter
    void Make_Sql_Views(TQlvDBDataViewInfo *V);
    // ", X.<c> AS OFEEXT_<c>, ... " over the header extension columns; empty without columns.
    String Lista_Coloane_OfertaExtC() const;
    // The header extension columns offered to the client browse grid's column configuration.
    void AddColConfigOfertaC(TObject *Sender);
    // Reads the extension configuration (done at creation on an open connection).
    void CitesteStructuri();

    // Totals of the lines' margin and purchase value into the header; the panel shows "***" when blind.
    void SetTotalMarja(TPanel *Panel, bool Blind);
    void SetTotalAchiz(TPanel *Panel, bool Blind);

    // ---- what the module reads, each replaceable (the session's by default)
    std::function<int64_t(const String &Simbol)> Constanta;
    std::function<String(const String &Simbol)> ConstantaText;
    std::function<bool(const String &Tabela)> TabelaExista;
    std::function<void(int32_t &An, int32_t &Luna)> LunaLucru;
    std::function<TDateTime()> DataCurenta;
    std::function<int64_t()> SubunitateDoc;
    // whether the offer current in the browse view may be deleted (the document layer's test by default)
    std::function<bool(int32_t TipDoc)> PoateSterge;

    // ---- the save checks
    // The validation event of the header: header, lines, the agent's limits, the user's minimal prices, the
    // approval levels of supplier offers and the header extension values; aborts or clears CanPost to refuse.
    void OfertaValidatePost(TObject *Sender, bool &CanPost);
    // Brings the approval levels of the offer to the configured number and sets OFERTAT.
    void CheckNrAprobari();
    // Every approval level is approved.
    bool CompletAprobat();
    // The offer form's data source of the header extension (asked on save).
    TDataSource *DsOfertaExt = nullptr;

    // A message of the kind (mesofe); the button pressed (mrYes ... for questions).
    std::function<int32_t(const String &Msg, int32_t Tip)> Mesaj;
    // A monthly constant of the working month, as text.
    std::function<String(const String &Simbol)> ConstantaLunara;
    // The person of the current user (0 when none) and whether that person is a sales agent.
    std::function<int64_t()> PersoanaUtilizator;
    std::function<bool()> UtilizatorAgent;
    // The user's minimal price of the article on the subunit, and its currency (-1 when none).
    std::function<double(int64_t CodObiect, int64_t CodSubunit, int64_t &CodMoneda)> PretMinimUtilizator;
    // Lei per unit of the currency, from the bank, on the date.
    std::function<double(int64_t Moneda, int64_t Banca, TDateTime Data)> CursValutar;
    // The privileged persons' consent to the listed prices: false when there is none or it was refused.
    std::function<bool(const String &Lista)> AprobarePreturi;
    // The supervisors to be mailed, chosen into TMP_NPERS_MANEVRA: true when closed with OK and someone chosen.
    std::function<bool()> AlegeSupervizori;
    // The header extension values: false when refused.
    std::function<bool()> CereExtensie;

private:
    void ColoaneViews();
    void OfertaNewRecord(TDataSet *d);
    void OfertaAfterOpen(TDataSet *d);
    void OfertaAfterClose(TDataSet *d);
    void OfertaAfterNetEdit();
    void OfertaBeforeNetCancel();
    void OfertaBeforeNetDelete();
    void Oferta1AfterOpen(TDataSet *d);
    void Oferta1NewRecord(TDataSet *d);
    void Oferta1AfterInsert(TDataSet *d);
    void SetTotal(const char *Camp, TPanel *Panel, bool Blind);
    void LegaValidare();
    bool ValidareOferta1();
    bool CheckProcVal();
    bool CheckAgPreturi();
    int64_t FCheieLinieNoua = 0;
    std::map<String, TQlvDBDataViewInfo *> FViews;
    std::unique_ptr<TQlvDocStatus> FDocStatus;
    std::unique_ptr<TCarnetDoc> FCarnet;
};

extern TOfertaDB *OfertaDB;

class TActualizareFromOferta
{
public:
    TActualizareFromOferta(int32_t TipDoc, TDataSet *DocTbl);

    // Positions of the line columns; -1 where the document has no such column.
    int32_t fld_Cant = -1, fld_PU = -1, fld_Paritate = -1, fld_Scadenta = -1, fld_TipLinie = -1, fld_Termen = -1,
            fld_AdDim = -1, fld_ProcDisc = -1, fld_CodOferta1 = -1, fld_CodObiect = -1;
    int32_t FTipDoc = 0;
    TDataSet *FDocTbl = nullptr;
    int32_t Moneda = 0;
    int32_t CodPart = 0;
    int32_t CodLocatie = 0;
    TDateTime DataDoc = 0;

    void Execute();

private:
    void LinkFields();
};

// ---- cmdtools: prices from supplier offers
#include "platform/rtl/Strings.h"

namespace NOfertaDB
{
// The highest, lowest and middle price (the midpoint of the two) of the supplier offers that hold for the article
// object at the date, in the national currency, provided some line's minimal quantity is reached by Cant; all 0
// when none.
void GetPretFromOferte(int64_t CodObiect, TDateTime DataRef, double Cant, double &PretMax, double &PretMin,
                       double &PretMediu);
// The quantity as the query writes it: at most two decimals, a point as separator.
String CantitateOferta(double Cant);
} // namespace NOfertaDB
