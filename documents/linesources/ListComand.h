#pragma once
// The printout of an order as a list: the server computes the order's lines into the list's working table, the
// list id chooses the columns (client, supplier and subunit orders; production orders' materials, labour, both or
// maintenance; vehicle-service and rent-a-car orders), and the print dialog prints it, at once, in label format or
// after showing itself.

#include "lists/QlvDocLst.h"

#include <cstdint>
#include <memory>

class TComponent;
class TDataSet;
class TQlvDBSQLTable;
class TQlvLista;

namespace listcomand
{
// Prints the list through a print dialog made for it (the global one meanwhile): at once when quiet, in label format,
// or after showing the dialog; the source document goes to the dialog when CodDocSursa is not 0.
bool Tipareste(TQlvLista *Lista, const String &WallPaper, bool QuietMode, bool FormatEticheta, int32_t CodDocSursa,
               int32_t TipDocSursa);

// The header of an order read once, and the header parameters the order lists share.
class TAntetComanda
{
public:
    // Ambalaje: the order's partner, source subunit and warehouse read as well
    TAntetComanda(TQlvLista *aLista, int64_t CodComanda, bool Ambalaje);
    ~TAntetComanda();
    TQlvLista *Lista;
    std::unique_ptr<TQlvDBSQLTable> Cap;
    int64_t TipDoc = 0;

    void P(const String &Nume, const String &Valoare);
    // a column of the order's row, empty without one
    String C(const char *Camp) const;
    // the user and person, currency, document, value (hidden without "BLIND" when ValoareOarba), remarks, number book
    void Comune(bool ValoareOarba);
    // "CURS", the value with VAT and both values in lei (a rate of 0 counts as 1)
    void Valori(int64_t CodComanda, const String &Format = "#,##0.00");
    void Masa(int64_t CodComanda, const String &Format = "#,##0.00");
    void Transport(TDataSet *d, const String &NumeFaraDelegat);
    void Livrare(int64_t CodLocatie);
    void Agent();
    void Extensie(const String &Tabela, int64_t CodComanda);
};
} // namespace listcomand

class TListComand : public TListDoc
{
public:
    TListComand(int64_t CodComand, TComponent *Sender, int32_t aID, bool aQuietMode = false,
                TQlvListeDoc *aFrame = nullptr);

    // For the e-mail recipients: the order's location, warehouse, subunit and partner.
    int64_t CodLocatie = 0;
    int64_t CodGest = 0;
    int64_t CodSubunit = 0;
    int64_t CodPart = 0;
    bool FormatEticheta = false;
    uint8_t ShortVersion = 0;

    bool MakeStructure() override;
    void SetParamsOnServer() override;
    bool ListareDetalii(const String &NumeDoc) override;
    bool DoListare();
    bool ListareDetalii();
    void DoConfig(const String &NumeDoc);

protected:
    // The order's columns of the list id.
    virtual void AdaugaColoane();
    // The list engine's run over the working table and server procedure, with the recipients loaded.
    bool DeschideLista(const String &TabelaLucru, const String &Procedura);
};

class TDataSet;

// The pro-forma of an order from its lines as the caller holds them, saved or not: the lines are copied into the
// session's table the server's pro-forma package reads, and the list prints what it computes.
class TListProforma : public TListDoc
{
public:
    // aComand1: the order's lines (read by column name), left past its last row.
    TListProforma(int64_t CodComand, TDataSet *aComand1, TComponent *Sender, int32_t aID = 189,
                  bool aQuietMode = false, TQlvListeDoc *aFrame = nullptr);

    int64_t CodGest = 0;
    int64_t CodSubunit = 0;
    int64_t CodLocatie = 0;
    int64_t CodPart = 0;

    bool MakeStructure() override;
    void SetParamsOnServer() override;
    bool ListareDetalii(const String &NumeDoc) override;
    bool ListareDetalii();
    bool DoListare();

private:
    void CopiazaLinii(TDataSet *Linii);
};

// Labels of an order's articles, with their attributes as triples of columns the server counts.
class TListComEtichete : public TListComand
{
public:
    using TListComand::TListComand;
    bool MakeStructure() override;
    void SetParamsOnServer() override;

protected:
    // The list's server package, working table and fixed columns.
    virtual String Pachet() const { return "PKG_LIST_BASE_COMETICHETE"; }
    virtual String TabelaLucru() const { return "TMP_LIST_CE"; }
    void AdaugaColoane() override;
};

// Labels of an internal order's materials.
class TListComEticheteMat : public TListComEtichete
{
public:
    using TListComEtichete::TListComEtichete;

protected:
    String Pachet() const override { return "PKG_LIST_BASE_COMETICHETEMAT"; }
    String TabelaLucru() const override { return "TMP_LIST_CEM"; }
    void AdaugaColoane() override;
};

// Labels of an internal order's labour operations.
class TListComEticheteMan : public TListComEtichete
{
public:
    using TListComEtichete::TListComEtichete;

protected:
    String Pachet() const override { return "PKG_LIST_BASE_COMETICHETEMAN"; }
    String TabelaLucru() const override { return "TMP_LIST_CEN"; }
    void AdaugaColoane() override;
};

// The state of a rent-a-car order: its operations, who pays them, warranty and execution.
class TListCmdRACStare : public TListComand
{
public:
    using TListComand::TListComand;
    bool MakeStructure() override;
    void SetParamsOnServer() override;
};

// A vehicle-service order for a partner and an invoicing location.
class TListComandaSA : public TListDoc
{
public:
    TListComandaSA(int64_t aCodComanda, int64_t aCodPart, int64_t aCodSediu, TComponent *Sender, int32_t aId = 439,
                   bool aQuietMode = false, TQlvListeDoc *aFrame = nullptr);

    int64_t CodSediu = 0;
    int64_t CodPart = 0;
    int64_t CodComanda = 0;
    bool FormatEticheta = false;

    bool MakeStructure() override;
    void SetParamsOnServer() override;
    bool ListareDetalii(const String &NumeDoc) override;
    bool ListareDetalii();
    bool DoListare();
};

// The stock reserved for an order's lines, with the order's header (issuer, parties, delivery, transport).
class TListComandRez : public TListDoc
{
public:
    TListComandRez(int64_t CodComand, TComponent *Sender, int32_t aID, bool aQuietMode = false,
                   TQlvListeDoc *aFrame = nullptr);

    int64_t CodGest = 0;
    int64_t CodSubunit = 0;
    int64_t CodLocatie = 0;
    int64_t CodPart = 0;

    bool MakeStructure() override;
    void SetParamsOnServer() override;
    void AdaugaParametri() override;
    bool ListareDetalii(const String &NumeDoc) override;
    bool ListareDetalii();
    bool DoListare();
};

// The packaging of a packaging order: delivered, returned and outstanding per packaging article, with a party
// block that falls back on the source subunit or the warehouse when the order has no partner.
class TListAmbalaje : public TListComand
{
public:
    using TListComand::TListComand;
    bool MakeStructure() override;
    void SetParamsOnServer() override;
    virtual void AdaugaParametri();
};
