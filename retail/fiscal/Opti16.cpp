// The Optima 715 and 655 registers' commands and their keyboard text.
#include "retail/fiscal/Opti16.h"

#include "retail/fiscal/EmulDRV.h"
#include "tools/QlvTools.h"

#include "platform/rtl/Numbers.h"
#include "platform/rtl/Threads.h"

#include <cstring>

using namespace ifprot;

int32_t CNrTaxe = 0, CNrCoup = 0, CNrPercent = 0;

namespace
{
const TOptima::TTaste kTasteOptima16 = {96, 106, 193, 136, 137, 138, 133, 128};

// Seconds since a start of the clock, also across midnight
int Trecut(int Start)
{
    int d = TEmulare::SecundeAzi() - Start;
    if (d < 0)
        d += 86400;
    return d;
}
} // namespace

void CodBarPLU16(int NrPlu, char *CodBar)
{
    const String z = ZString64(NrPlu, 13, u'0');
    auto cifra = [&z](int i) { return z[i - 1].unicode() - u'0'; };
    for (int c = 0; c < 6; ++c)
        CodBar[c] = char(cifra(12 - 2 * c) * 16 + cifra(13 - 2 * c));
    CodBar[6] = char(cifra(1));
}

TOptima16::TOptima16(TipOptima16 aTipCasa) : FTipCasa16(aTipCasa)
{
}

const TOptima::TTaste &TOptima16::Taste() const
{
    return kTasteOptima16;
}

void TOptima16::PuneNumar(uint8_t *p, int v) const
{
    p[0] = uint8_t(v & 0xFF);
    p[1] = uint8_t((v >> 8) & 0xFF);
}

bool TOptima16::ReadInfoBlock()
{
    if (!TOptima::ReadInfoBlock())
        return false;
    NrPLUs = uint16_t(Cr_In[18] | Cr_In[19] << 8);
    NrCoup = Cr_In[43];
    NrPercent = Cr_In[62];
    CNrTaxe = NrTaxe;
    CNrCoup = NrCoup;
    CNrPercent = NrPercent;
    return true;
}

bool TOptima16::ReadSystemFlags()
{
    TVAList.clear();
    if (Comanda(130, 0) <= 0)
    {
        NrCasa = -1;
        return false;
    }
    for (int i = 0; i < NrTaxe && 2 + (i + 1) * int(sizeof(RecTaxa)) <= LEN_PUFF + 1; ++i)
    {
        RecTaxa t;
        std::memcpy(&t, Cr_In + 2 + i * sizeof(RecTaxa), sizeof t);
        TVAList.push_back(t.Taxa / 10000.0);
    }
    return true;
}

bool TOptima16::CitDailyRep(double &, double &, double &, double &, double &, double &)
{
    return false;
}

bool TOptima16::CitHourlyRep()
{
    if (Comanda(66, 0) <= 0)
        return false;
    EmptyHourlyList();
    for (int n = 1; n <= NrOre; ++n)
    {
        THourlyRep16 h;
        std::memcpy(&h, Cr_In + 12 * n - 10, sizeof h);
        if (h.CantVanduta != 0 || h.ValVanduta != 0)
            HourlyList.push_back({ZString64(n - 1, 2, u'0') + "-" + ZString64(n, 2, u'0'),
                                  {h.CantVanduta, int32_t(h.ValVanduta)}});
    }
    return true;
}

String TOptima16::NumeDepartament(int Dep) const
{
    String nume;
    for (int i = 11; i <= 30; ++i)
    {
        const uint8_t b = Cr_In[i];
        if (b == 0)
            break;
        if (b >= 32 && b <= 127)
            nume += QChar(b);
    }
    return Copy(nume + "..." + IntToStr(Dep), 1, 24);
}

bool TOptima16::CitPlu(int NrPlu)
{
    if (NrPlu <= 0 || NrPlu > NrPLUs)
        return true;
    PuneNumar(Cr_Out, NrPlu - 1);
    if (Comanda(4, 2) < 0)
        return false;
    if (FTipCasa16 == Opt715)
        std::memcpy(&RecPLU715, Cr_In + 1, sizeof RecPLU715);
    else
        std::memcpy(&RecPLU655, Cr_In + 1, sizeof RecPLU655);
    return true;
}

bool TOptima16::ScrPlu(int NrPlu, bool Stoc)
{
    if (NrPlu <= 0 || NrPlu > NrPLUs)
        return true;
    PuneNumar(Cr_Out, NrPlu - 1);
    const int n = FTipCasa16 == Opt715 ? int(sizeof RecPLU715) : int(sizeof RecPLU655);
    Cr_Out[2] = uint8_t(n);
    if (FTipCasa16 == Opt715)
        std::memcpy(Cr_Out + 3, &RecPLU715, sizeof RecPLU715);
    else
        std::memcpy(Cr_Out + 3, &RecPLU655, sizeof RecPLU655);
    for (int i = 0; i < kIncercariScriere; ++i)
        if (Comanda(Stoc ? 21 : 5, 3 + n) >= 0)
            return Cr_In[1] == 0;
    return false;
}

bool TOptima16::CasaAsteaptaText()
{
    return CitesteStareCasa() > 0 && Cr_In[4] == 5;
}

void TOptima16::Send_PLUEnter()
{
    Tastatura({122});
}

bool TOptima16::SetStarePLU_Enter(bool &ModDiferit11)
{
    ModDiferit11 = false;
    if (!StatusEmulareOK())
        return false;
    Send_PLUEnter();
    if (Cr_In[1] != 0)
        return false;
    const int start = TEmulare::SecundeAzi();
    bool r = false;
    while (!(r = CasaAsteaptaText()) && Trecut(start) < 3)
        Sleep(10);
    if (!r)
        ModDiferit11 = true;
    return r;
}

uint8_t TOptima16::MapChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u == u'W')
        return 138;
    if (u >= u'A' && u <= u'Z')
        return uint8_t(u < u'W' ? u - u'A' + 1 : u - u'A');
    if (u >= u'0' && u <= u'9')
        return uint8_t(96 + (u - u'0'));
    if (u == u',')
        return 106;
    if (u == u'.')
        return 136;
    return 137;
}

bool TOptima16::StareFavorabila()
{
    const int start = TEmulare::SecundeAzi();
    for (;;)
    {
        bool bun = CitesteStareCasa() > 0 && Cr_In[2] == 0 && Cr_In[3] == 0;
        Sleep(100);
        bun = CitesteStareCasa() > 0 && Cr_In[2] == 0 && Cr_In[3] == 0 && bun;
        if (bun)
            return true;
        if (Trecut(start) >= 3)
            return false;
    }
}

bool TOptima16::ScrieLinieText(const String &Text)
{
    if (!StareFavorabila())
        return false;
    std::vector<uint8_t> keys;
    const int n = Text.length();
    for (int i = 1; i <= n; ++i)
    {
        keys.push_back(MapChar(Text[i - 1].toUpper()));
        if ((i + 1) % 25 == 0)
        {
            if (!Tastatura(keys))
                return false;
            keys.clear();
        }
    }
    if (!keys.empty() && !Tastatura(keys))
        return false;
    return Tastatura({128});
}

bool TOptima16::ScrieTextSpecial(const TStrings &Lista)
{
    for (int i = 0; CasaAsteaptaText(); ++i)
    {
        const String linie = i < Lista.Count() ? Copy(Lista.Strings(i), 1, 40) : String();
        if (!ScrieLinieText(linie))
            return false;
        Sleep(1000);
    }
    return true;
}
