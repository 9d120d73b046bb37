#pragma once
// The edit forms of the VAT types and of the article, partner, personnel, bank-account and subunit accounting
// types, each over its module's master and monthly tables.

#include "nomenclatures/FrmConfigLuna.h"

class TQlvDBActiveRadioGroup;
class TQlvDBActiveCheckBox;
class TQlvDBDataConnection;
class TQlvDBModule;
class TDBIOArt;

class TFrmNTva : public TFrmConfigLuna
{
public:
    explicit TFrmNTva(TComponent *AOwner);
    String ClassName() const override { return "TFrmNTva"; }
    TQlvDBActiveEdit *edVal = nullptr;
    TQlvDBLookup *lkpDeduct = nullptr, *lkpColec = nullptr, *lkpNeex = nullptr;
};

class TFrmIOArt : public TFrmConfigLuna
{
public:
    explicit TFrmIOArt(TComponent *AOwner);
    ~TFrmIOArt() override;
    String ClassName() const override { return "TFrmIOArt"; }
    TDBIOArt *IoArt() const;

    TQlvDBActiveEdit *edSimbol = nullptr, *edTvaNeex = nullptr;
    TQlvDBLookup *lkpCont = nullptr;
    TQlvDBDataConnection *DcIOArt = nullptr;
    TQlvDBGrid *GrdLink = nullptr;
    TQlvDBDataSource *DsLink = nullptr;
    TButton *BMachAdd = nullptr, *BMachDel = nullptr;
    TPageControl *PcDetalii = nullptr;
    TTabSheet *TsConturi = nullptr, *TsDate = nullptr;
    TQlvDBActiveRadioGroup *rgAccize = nullptr, *rgMG = nullptr, *rgTvaNeex = nullptr;
    TQlvDBActiveCheckBox *cbDescarcare = nullptr, *cbContabGest = nullptr, *cbBaza = nullptr, *cbDifPret = nullptr,
                         *cbPUStandard = nullptr;
    // The search of the templates; answers the chosen template's code and name (false: none chosen).
    std::function<bool(int64_t &Cod, String &Nume)> AlegeMacheta;

    // The captions of the differences, stock-increase and miscellaneous accounts by the representative account.
    void CaptiiDupaCont();
    // Enabled state of the VAT options by the price-difference and non-chargeable settings.
    void ControaleDependente();
    void BMachAddClick();
    void BMachDelClick();

protected:
    void DupaArataForma() override;
    void DupaSchimbareDescriere() override;
    bool ConturiPeConexiuneaPrincipala() const override { return true; }
};

class TFrmIOPart : public TFrmConfigLuna
{
public:
    explicit TFrmIOPart(TComponent *AOwner);
    String ClassName() const override { return "TFrmIOPart"; }
    TQlvDBActiveEdit *edSimbol = nullptr, *edTvaNeexF = nullptr, *edTvaNeexP = nullptr, *edTvaNeexC = nullptr,
                     *edTvaNeexI = nullptr;
    TPageControl *PcDetalii = nullptr, *PcCreditori = nullptr;
    TTabSheet *TsCreditori = nullptr, *TsDebitori = nullptr, *TsStandard = nullptr, *TsSuplimentare = nullptr;

protected:
    void DupaArataForma() override;
};

class TFrmIoPers : public TFrmConfigLuna
{
public:
    explicit TFrmIoPers(TComponent *AOwner);
    String ClassName() const override { return "TFrmIoPers"; }
    TPageControl *PcDetalii = nullptr;
    TTabSheet *TsDrepturi = nullptr, *TsRetineri = nullptr;

protected:
    bool ConturiPeConexiuneaPrincipala() const override { return true; }
};

class TFrmIOBank : public TFrmConfigLuna
{
public:
    explicit TFrmIOBank(TComponent *AOwner);
    String ClassName() const override { return "TFrmIOBank"; }
    TPageControl *PcDetalii = nullptr;
    TTabSheet *TsDirecte = nullptr, *TsInCurs = nullptr;

protected:
    void DupaArataForma() override;
};

class TFrmIoFilial : public TFrmConfigLuna
{
public:
    explicit TFrmIoFilial(TComponent *AOwner);
    String ClassName() const override { return "TFrmIoFilial"; }

protected:
    bool ConturiPeConexiuneaPrincipala() const override { return true; }
};

// The forms' classes for the views of their modules and for the edit-form registry.
void InstallConfigLunaForms();
