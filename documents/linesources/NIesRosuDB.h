#pragma once
// The candidate source documents of the line-source commands: ten views whose texts are rebuilt before every
// open from the imported document kind, partner (or warehouse) and subunit of the session and from the context
// the calling command sets on the module.

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <memory>

class TQlvDBDataViewInfo;
class TQlvDBMasterTable;

// The views, in the module's order.
#define IESROSUDB_VIEWS(X)                                                                                             \
    X(ViesiriInRosu)                                                                                                   \
    X(VComenziClienti)                                                                                                 \
    X(VOferteClienti)                                                                                                  \
    X(VIesiriLaClientul) X(VComenziInterne) X(VDocIesire) X(VEmulare) X(VIntrariDeLaFurnizorul) X(VMaririStoc)         \
        X(VEmulareRetail)

class TIesRosuDB : public TQlvDBModule
{
public:
    TIesRosuDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TIesRosuDB() override;
    static TQlvDBModule *Make(TComponent *o, TConnection *c) { return new TIesRosuDB(o, c); }
    bool SavesNothing() const override { return true; }

    TQlvDBMasterTable *IesTable = nullptr;
#define IESROSUDB_VIEW_FIELD(N) TQlvDBDataViewInfo *N = nullptr;
    IESROSUDB_VIEWS(IESROSUDB_VIEW_FIELD)
#undef IESROSUDB_VIEW_FIELD

    // The user columns of the transfers' extension table, their lookup definitions and lookup kinds (as text).
    std::unique_ptr<TStringList> Coloane_TransfExt, LookUpColoane_TransfExt, TipColoane_TransfExt;

    // Context set by the calling command.
    int64_t CodFurnizor = 0;
    int64_t ClientIesiri = 0;
    int32_t Custodie = 0;
    TDateTime TGObiectRetur = 0;
    int64_t CodObiectRetur = 0;
    String SkemaFirmaRupta;
    bool FactInAsteptare = false, FacturareAvans = false, IndiferentSubunitate = false,
         StornoAvizCustodieIntrare = false, ToateIntrarile = false, FromParadox = false, Retur = false,
         DoarFacturiInRosu = false, FacturareCashCarry = false, SkipCustodie = false;

    // Adds the transfers' extension columns to the search grid (Sender) when the source kind is 12.
    void AddColConfigTransf(TObject *Sender);

#define IESROSUDB_HANDLER(N) void N##CustomizeSqlText(TObject *Sender);
    IESROSUDB_VIEWS(IESROSUDB_HANDLER)
#undef IESROSUDB_HANDLER

private:
    void QlvDBModuleCreate();
    void QlvDBModuleDestroy();
    // The select-list items and the joins of the transfers' extension columns.
    String Lista_Coloane_TransfEXT() const;
    String JoinCfgTransf() const;
    // The schema of the source documents' main tables.
    String GetOwner() const;
    bool FAreTransfExt = false;
};

extern TIesRosuDB *IesRosuDB;
