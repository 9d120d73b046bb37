#pragma once
// The printed quality certificates of a document's goods (an output, an input in red, a receipt or a customs
// import, a transfer) and of one certificate. The lines are computed on the server; the header values are read
// here and handed to the list as named parameters.

#include "lists/QlvDocLst.h"

#include <cstdint>

class TComponent;

// The certificates of an output (types 12 to 26), or of an input recorded in red (types 1 to 7); list 171.
// CodDoc 0 prints the outputs listed under "CODIES" in the list filters.
class TListCertifLivr : public TListDoc
{
public:
    TListCertifLivr(int64_t aCodDoc, int32_t aTipDoc, TComponent *Sender, int32_t aID, bool aQuietMode,
                    TQlvListeDoc *aFrame = nullptr);

    using TListDoc::AdaugaParametri;
    using TListDoc::DoListare;
    using TListDoc::ListareDetalii;

    bool MakeStructure() override;
    void SetParamsOnServer() override;
    virtual void AdaugaParametri();
    virtual bool DoListare();
    virtual bool ListareDetalii();

    // The header groups, each catching its own errors
    void AdaugaParametriComuni();
    void AdaugaParametriComuniLaIntrariInRosu();
    void SetParamCarnetCertificat();
    void SetParamSediuLivr_Client();
    void SetParamsSediuLivrClient();
    void SetParamSubunit();
    void SetParamsSubunit();
    void SetParamConsumIntern();
    void SetParamsProd();
    void SetParamTransfer() {}

private:
    // The outputs the header reads: the one code, or those listed under "CODIES"
    String Documente() const;
    void SetParamsSediuSiClient(const String &Sql);
    void SetParamsSubunitDin(const String &Sql);
};

// The certificates of an input document or a customs import (type 12: a transfer); list 324.
class TListCertifNir : public TListDoc
{
public:
    TListCertifNir(int64_t aCodDoc, int32_t aTipDoc, TComponent *Sender, int32_t aID, bool aQuietMode,
                   TQlvListeDoc *aFrame = nullptr);

    using TListDoc::AdaugaParametri;
    using TListDoc::DoListare;
    using TListDoc::ListareDetalii;

    bool MakeStructure() override;
    void SetParamsOnServer() override;
    virtual void AdaugaParametri();
    virtual bool DoListare();
    virtual bool ListareDetalii();

    // The builders: false when a step failed (their parameters are then empty)
    bool AdaugaParametriLaIntrariFurnizoriPlus();
    bool AdaugaParametriLaIntrariSubunitati();
    bool AdaugaParametriLaTransfIntreGestiuni();
    bool AdaugaParametriLaIntrareDinProductie();
};

// The certificates of a transfer between warehouses; list 171. CodDoc 0 prints those listed under "CODIES".
class TListCertifLivrTransf : public TListDoc
{
public:
    TListCertifLivrTransf(int64_t aCodDoc, int32_t aTipDoc, TComponent *Sender, int32_t aID, bool aQuietMode,
                          TQlvListeDoc *aFrame = nullptr);

    using TListDoc::AdaugaParametri;

    bool MakeStructure() override;
    void SetParamsOnServer() override;
    virtual void AdaugaParametri();
    void AdaugaParametriComuni();
};

// One certificate with its user-defined extension fields; list 172.
class TListCertif : public TListDoc
{
public:
    TListCertif(int64_t aCodCertif, TComponent *Sender, int32_t aID, bool aQuietMode, TQlvListeDoc *aFrame = nullptr);

    int64_t CodCertif = 0;

    using TListDoc::AdaugaParametri;

    bool MakeStructure() override;
    void SetParamsOnServer() override;
    virtual void AdaugaParametri();
};

// The callers' print of the certificates: the list version chosen ("Versiuni posibile") on the print button, the
// list printed and freed on every path; false when no version was chosen or nothing printed.
bool ListareCertificateLivr(int64_t aCodDoc, int32_t aTipDoc, TComponent *Buton); // outputs, list 171
bool ListareCertificateNir(int64_t aCodDoc, int32_t aTipDoc, TComponent *Buton);  // receipts, list 324
bool ListareCertificateTransf(int64_t aCodDoc, int32_t aTipDoc, TComponent *Buton); // transfers, list 171
bool ListareCertificat(int64_t aCodCertif, TComponent *Buton);                  // one certificate, list 172
// No delivered batch of a serial-tracked article that needs a quality certificate (TMP_LIVR1) lacks one.
bool TestCertificate();
// Whether the certificates may print: with the firm's rule (ArtFaraCertif 1) and a batch lacking its certificate,
// only after the user's Yes.
bool CertificateDeListat(int64_t ArtFaraCertif);
