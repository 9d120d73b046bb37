#pragma once
// What a partner owes the firm, or the firm owes it, at a reference date: every open obligation of both sides in
// lei (positive: the partner owes), cheques received and not cashed, unbilled orders and delivery notes, and how
// late it pays. The window computes it when it is made; callers that want only the figures never show it.

#include "framework/controls/QlvDBEditForm.h"

#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <memory>

class TDataSource;
class TLabel;
class TMemTable;
class TPageControl;
class TPanel;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TQlvGlassButton;
class TStringGrid;
class TTabSheet;

enum TTipDatorie
{
    tdFurn,
    tdClient
};

// aZileDep goes in as the caller's accepted delay and comes back as the largest delay; nothing is written back when
// the date or the partner is missing.
void GetDatoriiPartener(TTipDatorie aTipDatorie, int64_t aCodPart, int32_t aMoneda, TDateTime aDataReferinta,
                        double &aSoldPart, double &aSoldComercialPart, int32_t &aDepasireTermen,
                        int32_t &aFacturiCuSold, int32_t &aZileDep, bool DoShowForm, int64_t aCodLocatie,
                        bool aDoarObligTipDatorie, int32_t aLimitaCredCMD, bool &aForceBlocareDepasireTermen,
                        int32_t aTipDoc, bool aForceTipDoc);

class TESitutiiDatorii : public TQlvDBEditForm
{
public:
    TESitutiiDatorii(TComponent *aOwner, TTipDatorie aTipDatorie, int64_t aCodPart, int32_t aMoneda,
                     TDateTime aDataReferinta, int64_t aCodLocatie, bool DoarObligTipDatorie, int32_t aLimitaCredCMD,
                     int32_t aZileNAgenda1, int32_t aTipDoc, bool aForceTipDoc);
    ~TESitutiiDatorii() override;
    String ClassName() const override { return "TESitutiiDatorii"; }

    // The reference date as SQL.
    String DataRef() const;
    String Sql_Comenzi_Nefacturate() const;
    String SqlObligatii() const;
    double ValComenziClient();
    double ValAvizeClient();
    void CreazaManIntervale();
    void GridObligDblClick();
    void PCChange();
    void bPrintClick(TObject *Sender);
    // The printout's preparation: the pages copied into TMP_LST_SitDatorii (batches of 500 rows) and the
    // list's parameters; false when the list engine refused.
    void PregatireTmp();
    void AdaugaParametri(class TQlvLista *Lista);

    // the figures, as the entry hands them back
    TTipDatorie TipDatorie;
    int32_t TipDoc;
    int32_t Moneda;
    int64_t CodPart;
    int64_t CodLocatie;
    TDateTime DataReferinta;
    double SoldPart = 0, SoldGarantii = 0, SoldAvansFurn = 0, TotalCecuri = 0, SOldComenziClient = 0,
           SoldPartCurat = 0, SoldComercial = 0, SoldAvizeClient = 0, Credit = 0;
    int32_t FacturiCuSold = 0, DepasireTermen = 0, LimitaCredCMD;
    int32_t ZileNAgenda1;
    int32_t ZileDepasire = 0;
    bool ForceTipDoc;
    bool ForceBlocareDepasireTermen = false;
    bool DoarOblTipdatorie;

    TMemTable *ManIntervale = nullptr;
    TQlvDBSQLTable *ViewObligPIF = nullptr, *ViewCECuri = nullptr, *ViewComenzi = nullptr, *ViewIncasari = nullptr;
    TDataSource *dsObligPIF = nullptr, *dsCECuri = nullptr, *dsComenzi = nullptr, *DsIncasari = nullptr,
                *dsIntervale = nullptr;
    TPanel *PTop = nullptr, *PBottom = nullptr;
    TQlvGlassButton *bClose = nullptr, *bParteneri = nullptr, *bPrint = nullptr;
    TLabel *LInfo = nullptr;
    TPageControl *PC = nullptr;
    TTabSheet *TDocumente = nullptr, *TCec = nullptr, *TComenzi = nullptr, *TIncasari = nullptr;
    TQlvDBGrid *GridOblig = nullptr, *GCec = nullptr, *GComenzi = nullptr, *GIncasari = nullptr, *gInt = nullptr;
    TStringGrid *GFilter = nullptr;
    TLabel *LSold = nullptr, *FSold = nullptr, *LCEC = nullptr, *FCEC = nullptr, *LSoldComercial = nullptr,
           *FSoldComercial = nullptr, *LComenzi = nullptr, *FComenzi = nullptr, *LAvize = nullptr, *FAvize = nullptr,
           *LCredit = nullptr, *FCredit = nullptr;

protected:
    void DoShow() override;

private:
    void QlvTitleFormCreate();
    void InitCecuriNeincasate(TQlvDBSQLTable &Cecuri);
    void RecalculRestReal(TQlvDBSQLTable &Cecuri);
    void MarkeazaObligcuCECNeincasat(TQlvDBSQLTable &Cecuri);
    void SetInfoSuplim();
    void Totaluri();
    void AduIncasari();
    void IncadreazaInInterval(int32_t Zile, bool Neajuns, double Rest);
    double Marja() const;
    String SqlValoareLinii(bool Comenzi) const;
};

extern TESitutiiDatorii *ESitutiiDatorii;
