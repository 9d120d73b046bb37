#pragma once
// The printout of an order as a list: the server computes the order's lines into the list's working table, the
// list id chooses the columns (client, supplier and subunit orders; production orders' materials, labour, both or
// maintenance; vehicle-service and rent-a-car orders), and the print dialog prints it, at once, in label format or
// after showing itself.

#include "lists/QlvDocLst.h"

#include <cstdint>

class TComponent;
class TQlvLista;

namespace listcomand
{
// Prints the list through a print dialog made for it (the global one meanwhile): at once when quiet, in label format,
// or after showing the dialog; the source document goes to the dialog when CodDocSursa is not 0.
bool Tipareste(TQlvLista *Lista, const String &WallPaper, bool QuietMode, bool FormatEticheta, int32_t CodDocSursa,
               int32_t TipDocSursa);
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
