#pragma once
// The Optima 715 and 655 registers (model emOptima715): the twin of TOptima with the class byte 0xC0, numbers in
// little-endian order, their own keys and PLU records, and text typed on the register's keyboard.
#include "retail/fiscal/OptiUnit.h"

enum TipOptima16 : uint8_t { Opt715, Opt655 };

#pragma pack(push, 1)
struct TRecPlu16_715
{
    char CodBar[7];
    char DptLnk, Flag, Flag2, Flag3, Flag4;
    int32_t Price;
    int32_t Quantity;
    double Amount;
    char Name[26];
    int32_t Inventory;
    uint16_t PluLink;
    char Unknown;
};
struct TRecPlu16_655
{
    char CodBar[7];
    char DptLnk, Flag, Flag2, Flag3, Flag4;
    int32_t Price;
    int32_t Price1;
    int32_t Quantity;
    int32_t Quantity1;
    double Amount;
    double Amount1;
    char Name[26];
    int32_t Inventory;
    uint16_t PluLink;
    char Unknown;
};
struct THourlyRep16
{
    int32_t CantVanduta;
    double ValVanduta;
};
struct RecTaxa
{
    char Nume[26];
    int32_t Taxa;
    uint16_t rezerved;
};
#pragma pack(pop)
static_assert(sizeof(TRecPlu16_715) == 61 && sizeof(TRecPlu16_655) == 77);
static_assert(sizeof(THourlyRep16) == 12 && sizeof(RecTaxa) == 32);

// The PLU number's 13 decimal digits packed two to a character, the lowest pair first.
void CodBarPLU16(int NrPlu, char *CodBar);

// Written by ReadInfoBlock of the last TOptima16
extern int32_t CNrTaxe, CNrCoup, CNrPercent;

class TOptima16 : public TOptima
{
public:
    explicit TOptima16(TipOptima16 aTipCasa);

    bool ReadInfoBlock() override;
    bool ReadSystemFlags() override;
    bool CitDailyRep(double &DiscTotal, double &TVATotal, double &CecTotal, double &Card1Total, double &Card2Total,
                     double &Card3Total) override;
    bool CitHourlyRep() override;
    // Into the record of the register's type
    bool CitPlu(int NrPlu);
    // The record of the register's type
    bool ScrPlu(int NrPlu, bool Stoc);

    bool CasaAsteaptaText();
    void Send_PLUEnter();
    bool SetStarePLU_Enter(bool &ModDiferit11);
    bool ScrieLinieText(const String &Text);
    bool ScrieTextSpecial(const TStrings &Lista);
    static uint8_t MapChar(QChar c);

    TipOptima16 FTipCasa16;
    TRecPlu16_715 RecPLU715{};
    TRecPlu16_655 RecPLU655{};
    uint8_t NrCoup = 0, NrPercent = 0;

protected:
    uint8_t Clasa() const override { return ifprot::CLA_PR16; }
    const TTaste &Taste() const override;
    void PuneNumar(uint8_t *p, int v) const override;
    int BufferStare() const override { return 2000; }
    String NumeDepartament(int Dep) const override;
    uint8_t OctetTaxaDepartament() const override { return Cr_In[3]; }

private:
    bool StareFavorabila();
};
