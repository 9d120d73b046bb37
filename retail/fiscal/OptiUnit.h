#pragma once
// The Optima register (model emOptima) over the block protocol: whether it can take a receipt, articles as PLUs,
// sales and payments by its keyboard, the receipt's cancellation, and the reading and clearing of its data and
// reports. PotListaBon, ScrieLinieBon, ScrieLinieTotal and AnuleazaBon open and close the port themselves; the
// other operations work over a connection the caller opened.
#include "retail/fiscal/If_prot.h"
#include "retail/fiscal/uComPort.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <vector>

#pragma pack(push, 1)
struct TRecPlu
{
    char CodBar[7];
    uint8_t DptLnk;
    uint8_t Flag;
    int32_t Price;
    int32_t Inventory;
    int32_t Quantity;
    int32_t Amount;
    uint8_t Unknown;
    char Name[12];
};
#pragma pack(pop)
static_assert(sizeof(TRecPlu) == 38);

struct TRecPluRep
{
    uint16_t PluNumber = 0;
    TRecPlu Plu{};
};

struct DepInfo
{
    uint8_t Cod = 0;
    uint8_t Taxa = 0;
};

struct THourlyRep
{
    int32_t CantVanduta = 0;
    int32_t ValVanduta = 0;
};

// A department read from the register, with its number and VAT index.
struct TDepartament
{
    String Nume;
    DepInfo Info;
};

// An hour slot of the hourly report, under its label ("00-01").
struct TOraVanzari
{
    String Eticheta;
    THourlyRep Rep;
};

using TOnDepRead = std::function<void(uint16_t Dep)>;

int32_t InvertLong(int32_t v);
uint16_t InvertWord(uint16_t v);

class TOptima : public TObject
{
public:
    TOptima();
    ~TOptima() override;
    TOptima(const TOptima &) = delete;
    TOptima &operator=(const TOptima &) = delete;

    void InitPort(tPort Port, tBaudRate Bauds, tDataBits DB, tStopBits SB, tParity P);
    void EmptyHourlyList();

    virtual bool ReadInfoBlock();
    virtual bool ReadSystemFlags();
    bool CitPlu(int NrPlu, TRecPlu &RecPlu);
    bool ScrPlu(int NrPlu, const TRecPlu &RecPlu, bool Stoc);
    bool CitDep(uint16_t Dep);
    virtual bool ReadDepartamente(int FirstDep, int LastDep);
    bool ReadDateTime(int &An, int &Luna, int &Zi);
    // The status answer's length, or the protocol's negative code
    int CitesteStareCasa();
    virtual bool CitDailyRep(double &DiscTotal, double &TVATotal, double &CecTotal, double &Card1Total, double &Card2Total,
                     double &Card3Total);
    virtual bool CitHourlyRep();
    bool ClearDailyReport();
    bool ClearHourlyReport();
    bool ClearPLUReport(int FirstPLU, int LastPLU);
    bool CitPLURep(TRecPluRep &RecPlu);
    bool OnLine();
    void OffLine();

    String GetDenDep(int CodDep, bool DouaRanduri, bool FmtLabel) const;
    double GetProcentTVA(int CodDep) const;
    int GetDepApropiat(double Procent) const;

    // The status answer's tests, on the answer in Cr_In
    bool BusyOK() const { return Cr_In[1] == 0; }
    bool PrintOK() const;
    bool ErrorFlagOK() const { return Cr_In[4] == 0; }
    bool BarRecFlagOK() const { return Cr_In[5] == 0; }
    bool CheiePozitiaR() const { return Cr_In[12] == 1 && Cr_In[13] == 1; }
    bool TransOK() const { return Cr_In[16] == 0; }
    bool StatusEmulareOK();

    bool PotListaBon();
    bool ScrieLinieBon(const String &DenArt, double Pret, double Cant, double Discount, int16_t CodPLU, int16_t Dep);
    bool ScrieLinieTotal();
    bool AnuleazaBon();

    tComPort *TComPort1 = nullptr;
    uint8_t Cr_In[ifprot::LEN_PUFF + 1] = {};
    uint8_t Cr_Out[ifprot::LEN_PUFF + 1] = {};
    uint8_t NrTaxe = 0, NrDep = 0, NrClerks = 0, NrOre = 0;
    int32_t NrCasa = 0;
    uint16_t NrPLUs = 0;
    std::vector<double> TVAList;
    std::vector<TDepartament> DepList;
    std::vector<TOraVanzari> HourlyList;
    TOnDepRead OnDepRead;
    double Cash = 0, Card1 = 0, Card2 = 0, Card3 = 0, CEC = 0;

    // Tries of the repetitions the register may ask for without end
    static constexpr int kIncercariScriere = 3;    // ScrPlu's exchange
    static constexpr int kIncercariImprimanta = 30; // the printer flag re-read before a line
    static constexpr int kMaxInregistrariPLU = 65536; // answers of the PLU report

    // The keys that differ between the register families
    struct TTaste
    {
        uint8_t Cifra0, Separator, Discount, Card1, Card2, Card3, Cec, Cash;
    };

protected:
    // What the twin register of the 715 and 655 does otherwise: its class byte, its keys, its byte order
    virtual uint8_t Clasa() const { return ifprot::CLA_PR; }
    virtual const TTaste &Taste() const;
    virtual void PuneNumar(uint8_t *p, int v) const;
    virtual int BufferStare() const { return ifprot::LEN_PUFF; }
    // The department's name and its VAT flag byte in the answer
    virtual String NumeDepartament(int Dep) const;
    virtual uint8_t OctetTaxaDepartament() const { return Cr_In[2]; }

    uint8_t Nod() const { return uint8_t(0x80 + NrCasa); }
    int Comanda(uint8_t Ins, int OLength, int ILength = ifprot::LEN_PUFF);
    // The keys of a number written with the pattern, false for a character without a key
    bool TasteNumar(const String &Text, std::vector<uint8_t> &Keys) const;
    // The keyboard command with the keys; true when the register took them
    bool Tastatura(const std::vector<uint8_t> &Keys);
    bool Deschide();
    void Inchide();
    bool StareaPermiteBonul();
};
