// The BRD terminal: the sale request byte for byte against the worked example, and the judgement of answers as
// they come in reads (assembled, acknowledged, dropped when intermediate, their kinds and response codes).
#include "retail/cardterminals/POSBRD.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string Hex(const std::string &b)
{
    static const char *d = "0123456789ABCDEF";
    std::string r;
    // The bytes are read as unsigned, since a negative char from 80 up would index outside the
    // digit table. Byte 1C gives d[1] and d[12], hence "1C".
    for (const unsigned char c : b)
    {
        if (!r.empty())
            r += ' ';
        r += d[c >> 4];
        r += d[c & 15];
    }
    return r;
}

TEST(BrdFrames, SaleOfTwelveThirtyFour)
{
    TPosBRD p;
    TWriteMsg m;
    TPosBRD::CerereVanzare(m, 12.34);
    p.PutRecMsgInBuffer(m);
    EXPECT_EQ(p.OffSet, 46);
    // The amount 12.34 travels as the digits 31 32 33 34, closed by a 1C separator. The last byte,
    // 16, is the XOR of what follows the two leading 02 bytes, the 03 included, so changing a
    // field changes it too.
    EXPECT_EQ(Hex(p.Cadru()), "02 02 30 30 30 30 30 30 30 30 30 31 30 31 31 30 30 1C 31 32 33 34 1C 1C 2B 30 1C 39 34 36 "
                              "1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 30 30 1C 1C 1C 1C 1C 03 16");
    // Hundredths without leading zeros: the amount is not padded, so the length of the request
    // varies with it.
    TPosBRD::CerereVanzare(m, 0.5);
    EXPECT_EQ(m.TransAmount1, "50");
}

void Da(TPosBRD &p, const std::string &b)
{
    p.Primeste(reinterpret_cast<const uint8_t *>(b.data()), int(b.size()));
}

// A transaction answer with the response code at positions 13-14 and the refusal's reason at 131-152.
std::string Tranzactie(const char *cod, const std::string &motiv = std::string())
{
    // The literal is split after \x02 because a hex escape would swallow the digits that follow.
    // One byte, eight and four put the code at 13; the zeros then fill up to 130. The closing 7F
    // is fixed, not computed from the contents.
    std::string r = "\x02" "10000000" "0000" + std::string(cod);
    r.resize(131, '0');
    return r + motiv + "\x03\x7F";
}

TEST(BrdAnswers, AssembledAcknowledgedAndJudged)
{
    struct Caz
    {
        const char *nume;
        std::string raspuns;
        bool acceptata, refuzata, comunicatie, format;
        String tip, mesaj;
    };
    // 23 characters, one more than the reason field holds, so the expected message loses the final
    // 0.
    const std::string motiv = "CARD EXPIRAT 1234567890";
    const Caz cazuri[] = {
        {"approved 01", Tranzactie("01"), true, false, false, false, "10", ""},
        {"approved 02", Tranzactie("02"), true, false, false, false, "10", ""},
        {"format", Tranzactie("00"), false, false, false, true, "10", "Eroare format mesaj "},
        {"refused", Tranzactie("04", motiv), false, true, false, false, "10",
         "Tranzactie refuzata : " + String::fromStdString(motiv.substr(0, 22))},
        {"communication", Tranzactie("06"), false, false, true, false, "10", "Eroare comunicatie"},
        {"unknown code", Tranzactie("03"), false, false, false, false, "10", ""},
        {"terminal error", std::string("\x02" "22000000" "EROARE PIN\x03", 20), false, false, false, false,
         "22000000", "EROARE"},
        {"other kind", std::string("\x02" "33000000\x03", 10), false, false, false, false, "33000000", ""},
    };
    for (const Caz &c : cazuri)
    {
        TPosBRD p;
        // The ACK goes in a read of its own, because a read that begins with it is not kept as
        // answer data.
        Da(p, "\x06");
        EXPECT_TRUE(p.acKPrimit);
        // in three reads; the answer is complete only with its ETX
        const std::size_t t = c.raspuns.size() / 3;
        Da(p, c.raspuns.substr(0, t));
        EXPECT_FALSE(p.MesajCoerentPrimit()) << c.nume;
        Da(p, c.raspuns.substr(t, t));
        EXPECT_FALSE(p.MesajCoerentPrimit()) << c.nume;
        // The last read takes the division's remainder too: ten bytes arrive as 3, 3 and 4.
        Da(p, c.raspuns.substr(2 * t));
        EXPECT_TRUE(p.MesajCoerentPrimit()) << c.nume;
        EXPECT_EQ(p.TranzactieAcceptata, c.acceptata) << c.nume;
        EXPECT_EQ(p.TranzactieRefuzata, c.refuzata) << c.nume;
        EXPECT_EQ(p.EroareComunicatie, c.comunicatie) << c.nume;
        EXPECT_EQ(p.EroareFormatMesaj, c.format) << c.nume;
        EXPECT_EQ(p.TipMesajPrimit, c.tip) << c.nume;
        EXPECT_EQ(p.MesajEroare, c.mesaj) << c.nume;
        EXPECT_EQ(p.BytesPrimiti, 0) << c.nume;
    }
}

TEST(BrdAnswers, IntermediateDroppedThenApproved)
{
    TPosBRD p;
    Da(p, std::string("\x02" "20000000\x03", 10));
    EXPECT_FALSE(p.MesajCoerentPrimit());
    // Left in the buffer, these ten bytes would shift the next answer's response code away from
    // 13-14.
    EXPECT_EQ(p.BytesPrimiti, 0);
    Da(p, Tranzactie("01"));
    EXPECT_TRUE(p.MesajCoerentPrimit());
    EXPECT_TRUE(p.TranzactieAcceptata);
}

TEST(BrdAnswers, AcknowledgementWithinTwoSecondsAndMoreThanTheBuffer)
{
    TPosBRD p;
    p.Dif = 1;
    EXPECT_FALSE(p.notAckPrimit());
    p.Dif = 2;
    EXPECT_TRUE(p.notAckPrimit());
    // Dif is still 2 here, so the acknowledgement outweighs the elapsed time.
    Da(p, "\x06" "garbage");
    EXPECT_FALSE(p.notAckPrimit()); // a read that begins with ACK is the acknowledgement
    EXPECT_EQ(p.BytesPrimiti, 0);
    // Without an ETX no answer completes, so the count can only grow until it stops at kBuffer.
    const std::string mult(1500, '\x02');
    Da(p, mult);
    Da(p, mult);
    EXPECT_EQ(p.BytesPrimiti, TPosBRD::kBuffer);
}
} // namespace
