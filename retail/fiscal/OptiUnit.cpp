// The Optima register's commands over the block protocol.
#include "retail/fiscal/OptiUnit.h"

#include "framework/text/TextModules.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tools/QlvTools.h"

#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Dialogs.h"

#include <cstring>

using namespace ifprot;

int32_t InvertLong(int32_t v)
{
    const uint32_t u = uint32_t(v);
    return int32_t((u >> 24) | ((u >> 8) & 0xFF00u) | ((u << 8) & 0xFF0000u) | (u << 24));
}

uint16_t InvertWord(uint16_t v)
{
    return uint16_t((v >> 8) | (v << 8));
}

namespace
{
int32_t BE32(const uint8_t *p)
{
    return int32_t(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]));
}

void PuneBE16(uint8_t *p, int v)
{
    p[0] = uint8_t((v >> 8) & 0xFF);
    p[1] = uint8_t(v & 0xFF);
}

const TOptima::TTaste kTasteOptima = {64, 74, 146, 140, 141, 142, 139, 129};

// The record's four numbers between the register's byte order and the host's
void InverseazaPlu(TRecPlu &r)
{
    r.Price = InvertLong(r.Price);
    r.Inventory = InvertLong(r.Inventory);
    r.Quantity = InvertLong(r.Quantity);
    r.Amount = InvertLong(r.Amount);
}

void Eroare(const String &Nume, const String &Text)
{
    MultiLangMsgDlg(TextModul("Ml", Nume, Text), TextModul("Ml", "mlEroare", "Eroare"), mtError, taCenter, {mbOK},
                    mbOK, 0);
}
} // namespace

TOptima::TOptima() : TComPort1(new tComPort(nullptr))
{
    ifComPort = TComPort1;
}

TOptima::~TOptima()
{
    if (ifComPort == TComPort1)
        ifComPort = nullptr;
    delete TComPort1;
}

void TOptima::InitPort(tPort Port, tBaudRate Bauds, tDataBits DB, tStopBits SB, tParity P)
{
    TComPort1->setCP(Port);
    TComPort1->setBD(Bauds);
    TComPort1->setDB(DB);
    TComPort1->setSB(SB);
    TComPort1->setPr(P);
}

void TOptima::EmptyHourlyList()
{
    HourlyList.clear();
}

const TOptima::TTaste &TOptima::Taste() const
{
    return kTasteOptima;
}

void TOptima::PuneNumar(uint8_t *p, int v) const
{
    PuneBE16(p, v);
}

int TOptima::Comanda(uint8_t Ins, int OLength, int ILength)
{
    return CR_Command(Nod(), Clasa(), Ins, Cr_Out, OLength, Cr_In, ILength);
}

bool TOptima::ReadInfoBlock()
{
    if (Comanda(1, 0) <= 0)
    {
        NrTaxe = 0;
        NrPLUs = 0;
        NrDep = 0;
        return false;
    }
    NrTaxe = Cr_In[42];
    NrDep = Cr_In[21];
    NrClerks = Cr_In[23];
    NrOre = Cr_In[34];
    NrPLUs = uint16_t(Cr_In[18] << 8 | Cr_In[19]);
    return true;
}

bool TOptima::ReadSystemFlags()
{
    TVAList.clear();
    if (Comanda(2, 0) <= 0)
    {
        NrCasa = -1;
        return false;
    }
    for (int i = 0; i < NrTaxe; ++i)
        TVAList.push_back(BE32(Cr_In + 43 + 4 * i) / 10000.0);
    return true;
}

bool TOptima::CitPlu(int NrPlu, TRecPlu &RecPlu)
{
    if (NrPlu <= 0 || NrPlu > NrPLUs)
        return true;
    PuneBE16(Cr_Out, NrPlu - 1);
    if (Comanda(4, 2) < 0)
        return false;
    std::memcpy(&RecPlu, Cr_In + 1, sizeof RecPlu);
    InverseazaPlu(RecPlu);
    return true;
}

bool TOptima::ScrPlu(int NrPlu, const TRecPlu &RecPlu, bool Stoc)
{
    if (NrPlu <= 0 || NrPlu > NrPLUs)
        return true;
    PuneBE16(Cr_Out, NrPlu - 1);
    Cr_Out[2] = uint8_t(sizeof(TRecPlu));
    TRecPlu r = RecPlu;
    InverseazaPlu(r);
    std::memcpy(Cr_Out + 3, &r, sizeof r);
    // the exchange is repeated while it fails, a bounded number of times
    for (int i = 0; i < kIncercariScriere; ++i)
        if (Comanda(Stoc ? 21 : 5, 3 + int(sizeof r)) >= 0)
            return Cr_In[1] == 0;
    return false;
}

bool TOptima::CitDep(uint16_t Dep)
{
    PuneNumar(Cr_Out, uint16_t(Dep - 1));
    return Comanda(6, 2, 100) > 0;
}

bool TOptima::ReadDepartamente(int FirstDep, int LastDep)
{
    DepList.clear();
    for (int d = FirstDep; d <= LastDep; ++d)
    {
        if (!CitDep(uint16_t(d)))
            return false;
        const String nume = NumeDepartament(d);
        const uint8_t taxa = OctetTaxaDepartament() & 7;
        if (taxa != 0)
            DepList.push_back({nume, {uint8_t(d), taxa}});
        if (OnDepRead)
            OnDepRead(uint16_t(d));
    }
    return true;
}

String TOptima::NumeDepartament(int) const
{
    String nume;
    for (int i = 9; i <= 20; ++i)
    {
        const uint8_t b = Cr_In[i];
        if (b == 0)
            break;
        if (b >= 32 && b <= 127)
            nume += QChar(b);
    }
    return nume;
}

String TOptima::GetDenDep(int CodDep, bool DouaRanduri, bool FmtLabel) const
{
    for (const TDepartament &d : DepList)
    {
        if (d.Info.Cod != CodDep)
            continue;
        const String sep = DouaRanduri ? String("\r") : String(" ");
        if (d.Info.Taxa >= 1 && d.Info.Taxa <= 4 && !TVAList.empty() && d.Info.Taxa <= TVAList.size())
            return d.Nume + sep + " tva " + FormatFloat("#,##0", TVAList[d.Info.Taxa - 1]) +
                   (FmtLabel ? " \\%" : " %");
        if (d.Info.Taxa == 5)
            return Format("%s %s Scutit de TVA", {d.Nume, sep});
        if (d.Info.Taxa == 6)
            return Format("%s %s Exceptat de TVA", {d.Nume, sep});
        return d.Nume;
    }
    return String();
}

double TOptima::GetProcentTVA(int CodDep) const
{
    for (const TDepartament &d : DepList)
        if (d.Info.Cod == CodDep && d.Info.Taxa >= 1 && d.Info.Taxa <= 4 && d.Info.Taxa <= TVAList.size())
            return TVAList[d.Info.Taxa - 1];
    return 0;
}

int TOptima::GetDepApropiat(double Procent) const
{
    for (const TDepartament &d : DepList)
        if (d.Info.Taxa >= 1 && d.Info.Taxa <= 4 && d.Info.Taxa <= TVAList.size() &&
            TVAList[d.Info.Taxa - 1] / 100 == Procent)
            return d.Info.Cod;
    return 0;
}

bool TOptima::ReadDateTime(int &An, int &Luna, int &Zi)
{
    An = Luna = Zi = 0;
    if (Comanda(14, 0) <= 0)
        return false;
    Zi = Cr_In[3];
    Luna = Cr_In[4];
    An = Cr_In[5] + 2000;
    return true;
}

int TOptima::CitesteStareCasa()
{
    return Comanda(53, 0, BufferStare());
}

bool TOptima::PrintOK() const
{
    if (Cr_In[3] == 0)
        return true;
    MessageBeep(MB_BEEP_DEFAULT);
    return false;
}

bool TOptima::StatusEmulareOK()
{
    return CitesteStareCasa() > 0 && BusyOK() && ErrorFlagOK() && BarRecFlagOK() && CheiePozitiaR() && TransOK();
}

bool TOptima::CitDailyRep(double &DiscTotal, double &TVATotal, double &CecTotal, double &Card1Total,
                          double &Card2Total, double &Card3Total)
{
    DiscTotal = 0;
    TVATotal = 0;
    if (Comanda(64, 0) <= 0)
        return false;
    const uint8_t *r = Cr_In + 2;
    auto v = [r](int i) { return BE32(r + 4 * i); };
    DiscTotal = (v(3) - v(7)) / 100.0;
    TVATotal = (double(v(48)) + v(49) + v(50) + v(51)) / 100.0;
    CecTotal = v(13) / 100.0;
    Card1Total = v(26) / 100.0;
    Card2Total = v(31) / 100.0;
    Card3Total = v(36) / 100.0;
    return true;
}

bool TOptima::CitHourlyRep()
{
    if (Comanda(66, 0) <= 0)
        return false;
    EmptyHourlyList();
    for (int n = 1; n <= NrOre; ++n)
    {
        const uint8_t *p = Cr_In + 8 * n - 7;
        const THourlyRep h{BE32(p), BE32(p + 4)};
        if (h.CantVanduta != 0 || h.ValVanduta != 0)
            HourlyList.push_back({ZString64(n - 1, 2, u'0') + "-" + ZString64(n, 2, u'0'), h});
    }
    return true;
}

bool TOptima::ClearDailyReport()
{
    return Comanda(67, 0) >= 0 && Cr_In[1] == 0;
}

bool TOptima::ClearHourlyReport()
{
    return Comanda(69, 0) >= 0 && Cr_In[1] == 0;
}

bool TOptima::ClearPLUReport(int FirstPLU, int LastPLU)
{
    PuneNumar(Cr_Out, FirstPLU - 1);
    PuneNumar(Cr_Out + 2, LastPLU - 1);
    return Comanda(70, 4) >= 0 && Cr_In[1] == 0;
}

bool TOptima::CitPLURep(TRecPluRep &RecPlu)
{
    if (Cr_In[1] != 0)
        return false;
    for (int i = 0; i < kMaxInregistrariPLU; ++i)
    {
        if (Comanda(72, 0) < 0)
            return false;
        if (Cr_In[0] == 0x90 && Cr_In[1] == 0x06)
            return true;
        if (Cr_In[0] == 0x90 || Cr_In[0] == 6)
            continue;
        RecPlu.PluNumber = uint16_t(Cr_In[0] * 256 + Cr_In[1] + 1);
        std::memcpy(&RecPlu.Plu, Cr_In + 3, sizeof RecPlu.Plu);
        InverseazaPlu(RecPlu.Plu);
    }
    return false;
}

bool TOptima::OnLine()
{
    return Comanda(254, 0) >= 0 && Cr_In[1] == 0;
}

void TOptima::OffLine()
{
    Comanda(255, 0);
}

bool TOptima::Deschide()
{
    TComPort1->OpenLine();
    ifComPort = TComPort1;
    T1InitProtocol();
    return T1Init_Dialog(Nod());
}

void TOptima::Inchide()
{
    TComPort1->closeLine();
}

bool TOptima::TasteNumar(const String &Text, std::vector<uint8_t> &Keys) const
{
    for (const QChar c : Text)
    {
        if (c == FormatSettings().DecimalSeparator)
            Keys.push_back(Taste().Separator);
        else if (c >= u'0' && c <= u'9')
            Keys.push_back(uint8_t(Taste().Cifra0 + (c.unicode() - u'0')));
        else
            return false; // a sign or a grouping character has no key
    }
    return true;
}

bool TOptima::Tastatura(const std::vector<uint8_t> &Keys)
{
    Cr_Out[0] = uint8_t(Keys.size());
    std::memcpy(Cr_Out + 1, Keys.data(), Keys.size());
    return CR_Command(Nod(), Clasa(), 50, Cr_Out, int(Keys.size()) + 1, Cr_In, 100) >= 0 && Cr_In[1] == 0;
}

bool TOptima::StareaPermiteBonul()
{
    if (CitesteStareCasa() > 0 && ErrorFlagOK() && CheiePozitiaR())
        return true;
    Eroare("mlStareaCaseiNuPermiteTransmisia", "Starea casei nu permite transmisia");
    return false;
}

bool TOptima::PotListaBon()
{
    if (!Deschide())
    {
        Inchide();
        return false;
    }
    const bool r = StatusEmulareOK();
    Inchide();
    return r;
}

bool TOptima::ScrieLinieBon(const String &, double, double Cant, double Discount, int16_t CodPLU, int16_t)
{
    if (!Deschide())
    {
        Inchide();
        return false;
    }
    bool gata = false;
    for (int i = 0; i < kIncercariImprimanta && !gata; ++i)
    {
        if (!StareaPermiteBonul())
        {
            Inchide();
            return false;
        }
        gata = PrintOK();
    }
    std::vector<uint8_t> keys;
    // the quantity, the PLU and the discount have no key for a sign: a negative one is not sold
    bool bune = gata && Cant >= 0 && CodPLU >= 0 && TasteNumar(FormatFloat("0.###", Cant), keys);
    keys.push_back(120);
    bune = bune && TasteNumar(IntToStr(int(CodPLU)), keys);
    keys.push_back(123);
    if (Discount > 0)
    {
        bune = bune && TasteNumar(FormatFloat("0", Discount), keys);
        keys.push_back(Taste().Discount);
    }
    const bool r = bune && Tastatura(keys);
    Inchide();
    return r;
}

bool TOptima::ScrieLinieTotal()
{
    if (!Deschide())
    {
        Inchide();
        return false;
    }
    if (!StareaPermiteBonul())
    {
        Inchide();
        return false;
    }
    const TTaste &t = Taste();
    const std::pair<double, uint8_t> plati[] = {{Card1, t.Card1}, {Card2, t.Card2}, {Card3, t.Card3}, {CEC, t.Cec}};
    for (const auto &[suma, tasta] : plati)
    {
        if (suma == 0)
            continue;
        std::vector<uint8_t> keys;
        const bool bune = suma > 0 && TasteNumar(FormatFloat("0.##", suma * 100), keys);
        keys.push_back(tasta);
        if (!bune || !Tastatura(keys))
        {
            Inchide();
            return false;
        }
    }
    // a receipt paid without cash is closed by its last payment, which the register took
    const bool r = Cash == 0 || Tastatura({t.Cash});
    Inchide();
    return r;
}

bool TOptima::AnuleazaBon()
{
    if (!Deschide())
    {
        Eroare("mlNuMaPotConectaLaCasa", "Nu ma pot conecta la casa");
        Inchide();
        return false;
    }
    const bool r = Tastatura({112, 115, 115});
    Inchide();
    return r;
}
