#pragma once
// The printouts of an offer (lists 128 client, 150 supplier), of the pro-forma made from an offer (397) and of a
// rent-a-car voucher (420).

#include "lists/QlvDocLst.h"

#include <cstdint>

class TComponent;
class TDataSet;

class TListOferta : public TListDoc
{
public:
    TListOferta(int64_t aCodOferta, TComponent *Sender, int32_t aId, bool aQuietMode = false,
                TQlvListeDoc *aFrame = nullptr);

    int64_t CodOferta = 0;
    int64_t CodGest = 0;
    int64_t CodSubunit = 0;
    int64_t CodLocatie = 0;
    int64_t CodPart = 0;
    int64_t CodContact = 0;

    bool MakeStructure() override;
    void SetParamsOnServer() override;
};

class TListVoucherRAC : public TListDoc
{
public:
    TListVoucherRAC(int64_t aCodVoucher, TComponent *Sender, int32_t aId = 420, bool aQuietMode = false,
                    TQlvListeDoc *aFrame = nullptr);

    int64_t CodVoucher = 0;

    bool MakeStructure() override;
    void SetParamsOnServer() override;
};

class TListProformaOfe : public TListDoc
{
public:
    // aOferta1: the offer's lines (read by column name), left past its last row.
    TListProformaOfe(int64_t CodOferta, TDataSet *aOferta1, TComponent *Sender, int32_t aID = 397,
                     bool aQuietMode = false, TQlvListeDoc *aFrame = nullptr);

    int64_t CodGest = 0;
    int64_t CodSubunit = 0;
    int64_t CodLocatie = 0;
    int64_t CodPart = 0;
    int64_t CodContact = 0;
    String AliasConfig;
    String FieldConfig;

    bool MakeStructure() override;
    void SetParamsOnServer() override;

private:
    void ScrieLinii(TDataSet *Linii);
};
