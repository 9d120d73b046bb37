#pragma once
// The storno of advances and guarantees of a document: a line that reverses an advance (guarantee) of the partner
// is linked, through the open-obligations picker, to the advance obligations it settles by four records in the
// document's working tables (a general row, a storno obligation, a settlement and the storno line itself); the
// links then follow the document: checked at save, cancelled, reactivated, broken on a change of partner.

#include "documents/obligations/Scadente.h"

#include <cstdint>
#include <functional>
#include <memory>

class TDataSet;
class TMemTable;
class TObligPIF;
class TQlvSQLConnection;

class TStornoAvans
{
public:
    TStornoAvans(TDataSet *KStoc, TDataSet *General, TDataSet *ObligPIF, TDataSet *ObligPIFInitial,
                 TDataSet *Stingere, TDataSet *StingereInitial, int32_t Semnificatie,
                 TQlvSQLConnection *aConnection = nullptr);
    virtual ~TStornoAvans();
    TStornoAvans(const TStornoAvans &) = delete;
    TStornoAvans &operator=(const TStornoAvans &) = delete;

    TQlvSQLConnection *FConnection = nullptr;
    // called with the lines after a new storno line was filled from the template, before its link values
    std::function<void(TDataSet *)> AfterAddStornoInKStoc;
    TDataSet *FGeneralOriginal = nullptr;
    TDataSet *FObligOriginal = nullptr;
    TDataSet *FKStoc = nullptr;
    std::unique_ptr<TMemTable> FObligPIFInitial;
    TDataSet *FStingereInitial = nullptr;
    int32_t FSemnificatie = 0;
    TObligPIF *FOwner = nullptr;
    // deletes the lines table's current line (the window's delete command)
    std::function<void(TStornoAvans *)> DoDeleteDocRecord;
    double LimitaDeStins = 0;
    int32_t fld_TipLinie = -1, fld_ContServ = -1, fld_PU = -1, fld_TVA = -1, fld_NrDocLink = -1,
            fld_CodObligStorno = -1, fld_CursFacturaAvans = -1, fld_Obs = -1, fld_KStoc = -1, fld_Valoare = -1;
    int64_t CodDocStins = 0;
    TDataSet *FStingere = nullptr;
    TDataSet *FGeneral = nullptr;
    std::unique_ptr<TMemTable> FObligPIF;
    TDataSet *AvansuriDataset = nullptr;

    TObligPIF *Owner() const { return FOwner; }

    // On the current line: recognises a storno, lets the user (blind: CodDocStins) choose and writes the links.
    bool EsteStornoAvans(bool Blind);
    void ScadeStinse();
    bool GetCodObligStins(int64_t CodStingator, int64_t &CodStins) const;
    // VAT already reversed from an advance obligation by other documents.
    double TVAStins(int64_t CodObligStins) const;
    void CheckLegaturiStornoAvans();
    void DoStornoAvansuriDePeComenzi(TDataSet *aIesLink, int32_t TipDoc, TDataSet *aAvansuriDataset);
    void CheckLegaturiStornoAvansDinComenzi();

    bool ValidareStingeriDinRestNegativ();
    void DoAnuleazaObligatii();
    void DoReactiveazaObligatii();
    void DoRupeLegaturiStornoAvans();
    void ChangeStornoIntoAvans();
    void RupeLegaturiStorno(int64_t CodObligStorno);
    void DoPropagaTVA(int64_t CodObligStorno, double TVA, double Valoare);

    // The generic advance article of the current picker row's VAT rate; false (after the message) for a rate
    // without one.
    bool GetCodArtGenericAvans(int64_t &CodObiectAvans);
    // The advance the picker stands on was not issued by this very document (false after the message).
    virtual bool SelectieValida();
    int64_t GetCodObiectAvans(const String &ProcTVA);

protected:
    // guarantees differ in a few points
    virtual String TipLinie() const { return "V"; }
    virtual bool EsteContStorno(int64_t Cont, int32_t &ICont) const;
    virtual int32_t TipPicker() const;
    virtual double LimitaPicker() const { return LimitaDeStins; }
    virtual double TVARamas(TDataSet *V) const;
    virtual double ValoareLink(double Preluat, double TVA) const;
    virtual String TextLinieNoua(TDataSet *V) const;
    virtual String TextLinie(TDataSet *V) const;
    virtual int32_t FldCurs() const { return fld_CursFacturaAvans; }
    virtual void PretLinieNoua(double Valoare, double TVA);
    virtual bool SemnStornoPozCurenta(int32_t Semnif) const;
    virtual bool EsteGarantie() const { return false; }

    bool GateDeschis() const;
    void FiltruSemnif(TDataSet *D) const;
    TDataSet *Picker() const;
    double GetValTotalOblig(int64_t CodObligPIF) const;
    double PondereTVA(double Preluat, double TVARamas, double Rest) const;
    void ScrieInGeneral(double TVA);
    void ScrieInOblig(TDataSet *V, double TVA, bool ValoareMereu, bool CuCentru);
    void ScrieInStingere(TDataSet *V, bool ValoareMereu);
    void ScrieInKStoc(TDataSet *V, double Valoare, double TVA);
    void ScrieInKStocComenzi(TDataSet *V, double Valoare, double TVA, int64_t CodObiectAvans);
    void PreiaInfoOblig(TDataSet *V, double Valoare, double TVA, bool CuCentru, bool Absolut);
    void CheckValoare(TDataSet *V, double Valoare, bool DinComenzi);
    void ElibereazaLegaturi(TDataSet *V);
    String GetInfoAvans(TDataSet *V) const;
    // The current line back to a plain advance (guarantee) line with that linked-document text.
    void RedevineLinieSimpla(const String &Text);

    std::unique_ptr<TMemTable> FBuffer;
    int64_t FCodGeneralNou = 0, FCodObligNou = 0;
};

class TStornoGarantie : public TStornoAvans
{
public:
    using TStornoAvans::TStornoAvans;
    TDataSet *GarantiiDataset = nullptr;
    int32_t &fld_CursFacturaGarantie = fld_CursFacturaAvans;

    bool EsteStornoGarantie(bool Blind) { return EsteStornoAvans(Blind); }
    void CheckLegaturiStornoGarantie() { CheckLegaturiStornoAvans(); }
    void DoRupeLegaturiStornoGarantie() { DoRupeLegaturiStornoAvans(); }
    void ChangeStornoIntoGarantie();
    bool SelectieValida() override { return true; }

protected:
    bool EsteContStorno(int64_t Cont, int32_t &ICont) const override;
    int32_t TipPicker() const override;
    double LimitaPicker() const override { return 0; }
    String TipLinie() const override { return "R"; }
    double TVARamas(TDataSet *V) const override;
    double ValoareLink(double Preluat, double TVA) const override { return Preluat - TVA; }
    String TextLinieNoua(TDataSet *V) const override;
    void PretLinieNoua(double Valoare, double TVA) override;
    bool SemnStornoPozCurenta(int32_t Semnif) const override;
    bool EsteGarantie() const override { return true; }
};
