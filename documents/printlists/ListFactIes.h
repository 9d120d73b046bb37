#pragma once
// The printed output document (invoice, delivery note and the other outputs whose lines share its tables),
// also as labels. The lines are computed on the server; the partner's balances and loyalty points are read
// here and handed to the list as named parameters.

#include "lists/QlvDocLst.h"

#include "platform/rtl/DateTime.h"

#include <cstdint>

class TComponent;
class TDataSet;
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
    // For the lists that run neither this constructor nor the base's: main connection, session constants,
    // no receipt, no label flags, the e-mail list left as it was
    struct TFaraInit
    {
    };
    explicit TListFactIes(TFaraInit) {}
    // Stores the document, the type and the quiet flag and creates list ID over aFrame or a window of its own
    void InitFaraFactura(int64_t CodIes, int16_t aTipDoc, int32_t ID, TComponent *Sender, bool aQuietMode,
                         TQlvListeDoc *aFrame);
    TQlvSQLConnection *Conn() const;
    // The client balance and commercial balance of the partner in Moneda at Data
    void IncarcaSoldPart(int64_t Partener, int64_t Locatie, int64_t Moneda, TDateTime Data, double &Sold,
                         double &SoldComercial);
    void IncarcaPunctePart(int64_t Partener);
};

// A stock decrease (14, list 108) or increase (15 and any other, list 107): header parameters from the server,
// no label routes.
class TListMarDimDoc : public TListDoc
{
public:
    TListMarDimDoc(int64_t CodIes, int16_t aTipDoc, TComponent *Sender, bool aQuietMode,
                   TQlvListeDoc *aFrame = nullptr);
    static int32_t ListId(int32_t aTipDoc);

    using TListDoc::DoListare;
    using TListDoc::ListareDetalii;
    void SetParamsOnServer() override;
    virtual bool MakeStructureX();
    // aForma has no effect: the dialog's owner is Forma
    virtual bool DoListare(const String &NumeDoc, TForm *aForma);
    virtual bool ListareDetalii(const String &NumeDoc, TForm *aForma);
};

// Cash-register sales (16, list 109); made with the invoice list's constructor.
class TListMonetare : public TListFactIes
{
public:
    using TListFactIes::TListFactIes;
    void SetParamsOnServer() override;
    bool MakeStructureX() override;
};

// A consumption note (24, list 110); made with the invoice list's constructor.
class TListBonConsum : public TListFactIes
{
public:
    using TListFactIes::TListFactIes;
    void SetParamsOnServer() override;
    bool MakeStructureX() override;
};

// A retail invoice (list 404).
class TListFactRetail : public TListFactIes
{
public:
    TListFactRetail(int64_t CodIes, int16_t aTipDoc, TComponent *Sender, bool aQuietMode,
                    TQlvListeDoc *aFrame = nullptr);
    void SetParamsOnServer() override;
    bool MakeStructureX() override;
};

// The stock positions each line of a document is delivered from, for one warehouse or every one (-1).
class TListDispLivr : public TListFactIes
{
public:
    TListDispLivr(int64_t aCodDoc, int64_t aCodGest, int16_t aTipDoc, TComponent *Sender, bool aQuietMode,
                  TQlvListeDoc *aFrame = nullptr);
    // Input documents (1-7) have their own delivery procedures
    static bool EsteIntrare(int64_t aTipDoc) { return aTipDoc >= 1 && aTipDoc <= 7; }

    int64_t CodGest = -1;
    bool DoarInRosu = false; // only the lines marked in red

    void SetParamsOnServer() override;
    bool MakeStructureX() override;
};

// The delivery columns of a disposition, and the packaging-unit columns.
void AddFieldsLivrDoc(TQlvLista *Lista);

// Invoice lines whose delivery from stock is not resolved; the lines come from what the sales document left in
// the session.
class TListLivrNerez : public TListDoc
{
public:
    TListLivrNerez(TComponent *Sender, int32_t aID, bool aQuietMode, TQlvListeDoc *aFrame = nullptr);
    String AliasConfig, FieldConfig;
    bool MakeStructure() override;
};

// The weighing note of an output (list 232), its header read here.
class TListNotaCantarIes : public TListFactIes
{
public:
    TListNotaCantarIes(int64_t CodIes, int16_t aTipDoc, TComponent *Sender, bool aQuietMode,
                       TQlvListeDoc *aFrame = nullptr);
    void SetParamsOnServer() override;
    bool MakeStructureX() override;
    void AdaugaParametri(TQlvLista &L) override;
};

// Prints every document of FacturiEmise (field CodIes) of type TipDoc, asking before a printed one; marks the
// printed ones (not orders).
void ListeazaFacturi(TDataSet *FacturiEmise, int16_t TipDoc);
// The list of a batch print by type: 14 108, 18 122, 43 104, the others the invoice list's (16 109, 20 140, 21 142,
// 23 86, 24 110, 26 141, other 101).
int32_t ListaFacturi(int32_t TipDoc);
// Prints the delivery disposition of a document per warehouse, asking which when its lines have several.
void ListeazaLivrare(TComponent *Sender, int64_t CodDoc, int16_t TipDoc);
// Prints one output document at the partner's, the cash register's warehouse's or the chosen version; marks it
// printed and blocks it as "IesListatBlocat" says.
void DocFacturaPrint(TComponent *Sender, int64_t aCodIes, int64_t aCodCaseMarcat);
