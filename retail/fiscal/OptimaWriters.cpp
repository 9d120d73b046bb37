// The Optima and Optima 715 receipt writers over the serial line.
#include "retail/fiscal/EmulDRV.h"
#include "retail/fiscal/Opti16.h"
#include "retail/fiscal/OptiUnit.h"

#include "platform/rtl/Encodings.h"
#include "platform/rtl/Threads.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstring>
#include <memory>

using namespace ifprot;

namespace
{
constexpr int kPluriDriver = 2560;
constexpr int kDepartamente = 100;

// The PLU numbers of the lines in list order: each department counts its lines from (department - 1) x 100.
// False when a line's department has no counter, or a department more lines than its 100 numbers (they would
// take the numbers of the next department and sell its articles).
bool NumerePLU(const TStringList &Linii, std::vector<int> &Numere)
{
    // Each slot holds the last number given out for its department, so slot 0 stays unused.
    // Department 3 starts at 200 and its first line gets 201.
    int contor[kDepartamente + 1];
    for (int d = 1; d <= kDepartamente; ++d)
        contor[d] = (d - 1) * 100;
    Numere.clear();
    for (int i = 0; i < Linii.Count(); ++i)
    {
        const int d = static_cast<TInfoArt *>(Linii.Objects(i))->ProcTVA_DEP;
        // The range test comes first because d indexes the array. The limit is tested before the
        // increment: department 1 gives out 1 to 100 and its 101st line makes the whole list fail.
        if (d < 1 || d > kDepartamente || contor[d] >= d * 100)
            return false;
        Numere.push_back(++contor[d]);
    }
    return true;
}

// The price in bani, halves to the even neighbour
int32_t PretBani(double Pret)
{
    // nearbyint follows the current rounding mode, so the mode is set for this one call and then
    // put back for the caller's other arithmetic. 2.5 gives 2 and 3.5 gives 4.
    const int mod = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(Pret);
    std::fesetround(mod);
    return int32_t(r);
}

String TextLinie(const TStringList &Linii, int i)
{
    return ClearChars({u'\r', u'\n', u';'}, Linii.Strings(i));
}

// The four stages shared by both writers; Programeaza fills and writes one PLU over the open connection.
template <class TDriver, class TProgram>
bool ScrieBonOptima(TEmulare &e, TDriver &o, int LungimeDen, bool PauzaLinie, TProgram Programeaza)
{
    CuMesaje = false;
    o.NrPLUs = kPluriDriver;
    o.NrCasa = e.NumarCasa;
    // IndexPort counts from 1 and the port type from 0. Index 3 becomes 2, anything below 1
    // becomes 0, and the cast below is capped at Com9.
    const int port = std::max(0, e.IndexPort - 1);
    o.InitPort(tPort(std::min(port, int(Com9))), b___9600, db_8, sb_10, p_None);
    // A null article list is treated as an empty one: nothing is programmed or sold, but the total
    // line is still written.
    TStringList gol;
    const TStringList &linii = e.ListaArticole ? *e.ListaArticole : gol;
    std::vector<int> plu;
    // The numbers are worked out for the whole list before anything is programmed, so a list that
    // cannot be numbered fails with no article changed.
    if (!NumerePLU(linii, plu))
        return false;
    if (!o.PotListaBon())
        return false;
    // programming, over one connection
    o.TComPort1->OpenLine();
    // Set before the T1 calls, neither of which is handed a port.
    ifComPort = o.TComPort1;
    T1InitProtocol();
    // From here a failure is only noted in bun. It skips the remaining steps but still reaches
    // OffLine and closeLine.
    bool bun = T1Init_Dialog(uint8_t(0x80 + o.NrCasa)) && o.OnLine();
    for (int i = 0; bun && i < linii.Count(); ++i)
        bun = Programeaza(plu[i], *static_cast<TInfoArt *>(linii.Objects(i)), TextLinie(linii, i));
    // Reached after success and failure alike. The return on failure has to stay below these two
    // calls, or the line would be left open.
    o.OffLine();
    o.TComPort1->closeLine();
    if (!bun)
        return false;
    for (int i = 0; i < linii.Count(); ++i)
    {
        const TInfoArt &a = *static_cast<TInfoArt *>(linii.Objects(i));
        if (PauzaLinie)
            Sleep(500);
        // The sale refers to the PLU programmed above through the same plu[i]. The casts are in
        // range, since NumerePLU gives at most 100 x 100 = 10000. The text is cut and padded to
        // exactly LungimeDen characters.
        if (!o.ScrieLinieBon(FillRight(Copy(TextLinie(linii, i), 1, LungimeDen), LungimeDen, u' '), a.Pret, a.Cant,
                             a.Discount, int16_t(plu[i]), int16_t(a.ProcTVA_DEP)))
            return false;
    }
    TModPlataOptima numerar;
    auto *p = dynamic_cast<TModPlataOptima *>(e.ModPlata);
    // With no payment object, or one of another type, a local default stands in, so the code below
    // needs no null test.
    if (!p)
        p = &numerar;
    // Cash is what the other means leave: 100 with 30 on CARD1 and 20 on CEC gives 50. When p
    // points to the caller's object, the result is stored there too.
    p->CASH = e.ValoareBon - (((p->CARD1 + p->CARD2) + p->CARD3) + p->CEC);
    o.Cash = p->CASH;
    o.CEC = p->CEC;
    o.Card1 = p->CARD1;
    o.Card2 = p->CARD2;
    o.Card3 = p->CARD3;
    return o.ScrieLinieTotal();
}
} // namespace

bool TEmulare::ScrieBonOptimaLaCasa()
{
    TOptima o;
    return ScrieBonOptima(*this, o, 12, true,
                          [&](int Plu, const TInfoArt &a, const String &Text)
                          {
                              TRecPlu r{};
                              // The record is read before it is changed, so members not assigned
                              // below go back as CitPlu left them. A failed read ends the
                              // programming loop.
                              if (!o.CitPlu(Plu, r))
                                  return false;
                              // The department link counts from 0: department 1 is stored as 0.
                              // NumerePLU has already limited departments to 1..100, so the value
                              // fits the byte.
                              r.DptLnk = uint8_t(a.ProcTVA_DEP - 1);
                              r.Flag = 8;
                              r.Price = PretBani(PretDenominat(a.PretArt));
                              r.Unknown = 31;
                              const QByteArray den = TEncoding::ANSI()->GetBytes(Copy(Text, 1, 14));
                              // The copy is capped at 12 bytes, although up to 14 characters were
                              // taken from the text.
                              std::memcpy(r.Name, den.constData(), std::size_t(std::min<qsizetype>(den.size(), 12)));
                              return o.ScrPlu(Plu, r, true);
                          });
}

bool TEmulare::ScrieBonOptima16LaCasa()
{
    TOptima16 o(Opt715);
    return ScrieBonOptima(*this, o, 23, false,
                          [&](int Plu, const TInfoArt &a, const String &Text)
                          {
                              if (!o.CitPlu(Plu))
                                  return false;
                              // A reference into the driver object, so the assignments below land
                              // in its own record. ScrPlu is handed only the number and a flag.
                              TRecPlu16_715 &r = o.RecPLU715;
                              // Cleared after the read, so nothing of an earlier article stays in
                              // members that are not set below.
                              r = TRecPlu16_715{};
                              r.DptLnk = char(a.ProcTVA_DEP - 1);
                              r.Flag = 8;
                              r.Price = PretBani(PretDenominat(a.PretArt));
                              r.Unknown = 69;
                              r.Inventory = 50000;
                              r.PluLink = 0;
                              CodBarPLU16(Plu, r.CodBar);
                              const QByteArray den =
                                  TEncoding::ANSI()->GetBytes(FillRight(Copy(Text, 1, 23), 23, u' '));
                              // The name takes 24 bytes: the marker first, then 23 of text from
                              // index 1. Padding with spaces fills a short name up to the end.
                              r.Name[0] = char(31);
                              std::memcpy(r.Name + 1, den.constData(), std::size_t(std::min<qsizetype>(den.size(), 23)));
                              return o.ScrPlu(Plu, true);
                          });
}
