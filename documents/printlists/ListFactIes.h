#pragma once
// The printed output document (invoice, delivery note and the other outputs whose lines share its tables),
// also as labels. The lines are computed on the server; the partner's balances and loyalty points are read
// here and handed to the list as named parameters.

#include "lists/QlvDocLst.h"

#include "platform/rtl/DateTime.h"

#include <cstdint>

class TComponent;
class TKConst;
class TQlvSQLConnection;

class TListFactIes : public TListDoc
{
public:
    TListFactIes(int64_t CodIes, int16_t aTipDoc, TComponent *Sender, bool aQuietMode, TQlvListeDoc *aFrame = nullptr,
                 bool aFiltruClasaArt = false, int64_t aCodBon = 0, TQlvSQLConnection *aConnection = nullptr,
                 TKConst *aKConst = nullptr);

    // The list of an output type: 109, 140, 142, 86, 110, 141, any other 101
    static int32_t ListId(int32_t aTipDoc);

    TQlvSQLConnection *FConnection = nullptr;
    TKConst *FKConst = nullptr;
    int64_t CodBon = 0; // the linked emulated receipt; 0 = none
    bool FiltruClasaArt = false;
    bool ZPL2 = false;
    bool EPL2 = false;
    bool FormatEticheta = false;
    double SoldPart = 0, SoldComercialPart = 0, SoldPartValuta = 0, SoldComercialPartValuta = 0;
    double PunctePart = 0, ValPunctePart = 0, PMinusBon = 0, PPlusBon = 0, PuncteBon = 0, ValPuncteBon = 0;

    using TListDoc::AdaugaParametri;
    using TListDoc::DoListare;
    using TListDoc::ListareDetalii;

    void SetParamsOnServer() override;
    virtual bool MakeStructureX();
    // The header parameters: the balances, the points and "FILTRU"; beside the base's, not over it
    virtual void AdaugaParametri(TQlvLista &L);
    // aForma has no effect: the dialog's owner is Forma
    virtual bool ListareDetalii(const String &NumeDoc, TForm *aForma);
    virtual bool DoListare(const String &NumeDoc, TForm *aForma);
    virtual void DoConfig(const String &NumeDoc);

protected:
    TQlvSQLConnection *Conn() const;
    // The client balance and commercial balance of the partner in Moneda at Data
    void IncarcaSoldPart(int64_t Partener, int64_t Locatie, int64_t Moneda, TDateTime Data, double &Sold,
                         double &SoldComercial);
    void IncarcaPunctePart(int64_t Partener);
};
