// The ZPL II and EPL2 command streams of the label shown, written to the program folder's "Eticheta.txt".
#include "printing/CZPL2.h"

#include "framework/controls/QlvPanels.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Encodings.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Numbers.h"

#include <algorithm>
#include <cmath>

namespace
{
// Drops the fraction after nudging the value away from zero, so that 8 x 11.0 stays 88
int Truncate(double v) { return int(v > 0 ? v + 1e-10 : v - 1e-10); }
// Follows the current rounding mode, by default to the even neighbour: 2.5 gives 2 and 3.5 gives
// 4.
int RoundHalfEven(double v) { return int(std::nearbyint(v)); }

String N(int64_t v) { return IntToStr(v); }

// The visible elements keyed by their y in dots, written as five digits and sorted as text
std::vector<TElementEtichetaZPL *> InOrdineaY(const std::vector<TElementEtichetaZPL *> &Elemente)
{
    // Text order equals number order because of the padding: 40 becomes "00040" and sorts before
    // "00120", while plain "120" would come before "40". A minus sign sorts before the digits, so
    // elements above the label's top come first.
    std::vector<std::pair<String, TElementEtichetaZPL *>> keyed;
    for (TElementEtichetaZPL *e : Elemente)
        if (e && e->Visible())
        {
            const int y = TEZPL2::TopMargin(e);
            String key = String::number(std::abs(y)).rightJustified(5, u'0');
            if (y < 0)
                key.prepend(u'-');
            keyed.emplace_back(key, e);
        }
    // Stable, so elements at the same y keep the order in which they came in.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<TElementEtichetaZPL *> out;
    for (auto &k : keyed)
        out.push_back(k.second);
    return out;
}

// The x of every label of a row: one position, or n with the row's offsets before the element's own x
std::vector<int> Pozitii(int x, const TFormatEticheta &Format, const TSetariListareEticheta &S)
{
    // A single label per row takes x as it is, without the row's offsets.
    if (S.Randuri < 2)
        return {x};
    std::vector<int> out;
    // With a left margin of 2, a width of 50, a distance of 3 and x = 16, the first label gets 2 *
    // 8 + 16 = 32 and the second (2 + 53) * 8 + 16 = 456.
    for (int i = 1; i <= S.Randuri; ++i)
        out.push_back(RoundHalfEven((MargineStanga + (i - 1) * (Format.Latime + DistantaEtichete)) * 8) + x);
    return out;
}

// Data between ^FD and ^FS under ^FH: the printer's command and escape characters as _hex codes
String ZplFieldData(const String &s)
{
    String out;
    for (QChar c : s)
    {
        // "A^B_1" becomes "A_5EB_5F1". The underscore must be coded too, since under ^FH it would
        // otherwise start a hex code of its own.
        if (c == u'^')
            out += "_5E";
        else if (c == u'~')
            out += "_7E";
        else if (c == u'_')
            out += "_5F";
        else
            out += c;
    }
    return out;
}

// Data between double quotes: a backslash escapes the next character, so a quote inside the data is written
// \" and a backslash \\ (a bare quote would end the field there)
String EplQuoted(const String &s)
{
    String out = "\"";
    for (QChar c : s)
    {
        if (c == u'\\')
            out += "\\\\";
        else if (c == u'"')
            out += "\\\"";
        else
            out += c;
    }
    return out + "\"";
}

void StoreMargins(const TSetariListareEticheta &S)
{
    // LeftMargin, Pozitii and LatimeEticheta read these globals instead of taking the settings, so
    // both streams call this before they compute a position or a width.
    MargineStanga = S.MS;
    MargineDreapta = S.MD;
    DistantaEtichete = S.Dist;
}

String JoinLines(const std::vector<String> &lines)
{
    String out;
    // The last line gets its line end as well, so the closing command of the stream is complete
    // for the printer.
    for (const String &l : lines)
        out += l + "\r\n";
    return out;
}

void ScrieFisier(const String &Text)
{
    const String name = ManDrive + "Eticheta.txt";
    platform::FileWriter w;
    // A failed open or write throws, which ends the print before the sender could pick up a file
    // that was not written properly.
    if (!w.Open(name) || !w.Write(TEncoding::ANSI()->GetBytes(Text)))
        throw EInOutError("Nu pot scrie fisierul " + name);
    // Closed before the callers go on, because the sending code opens the same file by name.
    w.Close();
}
} // namespace

// ---- the pieces both streams share

int TEZPL2::TopMargin(const TElementEtichetaZPL *aElem) { return Truncate(8.0 * aElem->Top() / 8.0); }

// For ZPL II the left margin in mm is turned into dots with the position: a margin of 2 and Left
// 40 give 8 * (2 + 5) = 56. EPL2 starts from Left alone, and for a quarter or half turn from the
// right edge, as the printed text then runs back from its origin: Left 40 and width 100 give 140.
int TEZPL2::LeftMargin(TTipImprimanta Tip, const TElementEtichetaZPL *aElem)
{
    if (Tip == tiZPL2)
        return Truncate(8.0 * (MargineStanga + aElem->Left() / 8.0));
    int x = aElem->Left();
    if (aElem->FAngle == trPiPeDoi || aElem->FAngle == trPi)
        x += aElem->Width();
    return x;
}

int TEZPL2::LeftMargin(const TElementEtichetaZPL *aElem) const { return LeftMargin(FTipImprimanta, aElem); }

// The ZPL II letter of the angle. Rotation gives the EPL2 digit for the same angle, so a new angle
// has to be added to both.
String TEZPL2::Rotire(const TElementEtichetaZPL *aElem)
{
    switch (aElem->FAngle)
    {
    case trPiPeDoi: return "R";
    case trTreiPiPeDoi: return "B";
    case trPi: return "I";
    default: return "N";
    }
}

int TEZPL2::Rotation(const TElementEtichetaZPL *aElem)
{
    switch (aElem->FAngle)
    {
    case trPiPeDoi: return 1;
    case trPi: return 2;
    case trTreiPiPeDoi: return 3;
    default: return 0;
    }
}

// Font, rotation, height and width as ^A expects them: font 3 unrotated with factor 2 gives
// "DN,36,20". The sizes repeat the ZPL columns of Metrici in the designer's drawing code; if they
// differ, the screen no longer shows what is printed.
String TEZPL2::InfoFont(const TElementEtichetaZPL *aElem)
{
    struct Font
    {
        const char *Litera;
        int H, W;
    };
    static const Font Fonts[] = {{"A", 9, 5}, {"B", 11, 7}, {"D", 18, 10}, {"E", 28, 15}, {"F", 26, 13}, {"G", 60, 40}};
    const String o = Rotire(aElem);
    // An unknown font number takes font D at its base size, without the factor.
    if (aElem->FTipFont < 1 || aElem->FTipFont > 6)
        return "D" + o + ",18,10";
    const Font &f = Fonts[aElem->FTipFont - 1];
    return String(f.Litera) + o + "," + N(f.H * aElem->FFactor) + "," + N(f.W * aElem->FFactor);
}

// The result is in dots for ZPL II but in mm for EPL2, where EPLStream multiplies by 8 itself. Two
// labels of 50 with margins of 2 and a distance of 3 give 2 + 53 * 2 + 2 = 110 mm, or 880 dots. A
// single label per row ignores the margins.
double TEZPL2::LatimeEticheta(TTipImprimanta Tip, const TFormatEticheta &Format, int EticheteRand)
{
    const double mm = EticheteRand < 2
                          ? Format.Latime
                          : MargineStanga + (Format.Latime + DistantaEtichete) * EticheteRand + MargineDreapta;
    return Tip == tiZPL2 ? 8.0 * mm : mm;
}

double TEZPL2::LatimeEticheta(int EticheteRand) const
{
    // An index outside the list gives the default format here, while the methods that write the
    // file use at() and throw.
    const TFormatEticheta f = FCurrentFormat >= 0 && FCurrentFormat < int(FormatEtichete.size())
                                  ? FormatEtichete[size_t(FCurrentFormat)]
                                  : TFormatEticheta{};
    return LatimeEticheta(FTipImprimanta, f, EticheteRand);
}

// The same rule is written out in the Q line of EPLStream; change both together.
int TEZPL2::GapLength(const TSetariListareEticheta &Setari) const { return Setari.TipGap == 0 ? 24 : 0; }

// ---- ZPL II

String TEZPL2::ZPLStream(const std::vector<TElementEtichetaZPL *> &Elemente, const TFormatEticheta &Format,
                         const TSetariListareEticheta &S, int Exemplare)
{
    // Has to come first: the width and the positions below depend on the stored margins.
    StoreMargins(S);
    std::vector<String> l;
    l.push_back("^XA^MCY^XZ");
    l.push_back("^XA^MCY^XZ");
    l.push_back("^XA^FWN^PW" + FormatFloat("0", LatimeEticheta(tiZPL2, Format, S.Randuri)) + "^LH0,0^XZ");
    l.push_back("^XA");
    l.push_back(S.Directie == 1 ? "^PON" : "^POI");
    for (TElementEtichetaZPL *e : InOrdineaY(Elemente))
    {
        const int x = LeftMargin(tiZPL2, e);
        const String y = N(TopMargin(e));
        if (e->TipElement() == teImage)
        {
            // An image whose file is missing is left out and the rest of the label still prints.
            if (!FileExists(e->Text()))
                continue;
            // The lines are joined without breaks, so the graphic's data follows the command as
            // one run.
            String data;
            for (const String &line : ReadTextLines(e->Text()))
                data += line;
            // For an image the bar fields hold the numbers of ^GFA: FBarHeight the byte count,
            // written twice, and FBarWidth the bytes per row.
            l.push_back("^FO" + N(x) + "," + y + "^GFA," + N(e->FBarHeight) + "," + N(e->FBarHeight) + "," +
                        N(e->FBarWidth) + "," + data + "^FS");
        }
        else if (e->TipElement() == teBarCode)
        {
            String cmd, data = e->Text();
            // EAN data goes out without its check digit, which the printer works out:
            // "1234567890128" is sent as "123456789012".
            if (e->FBarTyp == bcCodeEAN8)
                cmd = "^B8", data = LeftStr(data, 7);
            else if (e->FBarTyp == bcCodeEAN13)
                cmd = "^BE", data = LeftStr(data, 12);
            else if (e->FBarTyp == bcCodeEAN128A)
                cmd = "^BC";
            else
                cmd = "^B3";
            const int h = Truncate(8.0 * e->FBarHeight / 8.0);
            for (int px : Pozitii(x, Format, S))
            {
                l.push_back("^FO" + N(px) + "," + y + "^BY" + N(e->FBarWidth));
                l.push_back(cmd + Rotire(e) + "," + N(h) + ",Y,N");
                // ^FH has to stand before ^FD, or the printer would print the codes of
                // ZplFieldData as plain text.
                l.push_back("^FH^FD" + ZplFieldData(data) + "^FS");
            }
        }
        else
        {
            const String font = InfoFont(e);
            for (int px : Pozitii(x, Format, S))
                l.push_back("^A" + font + "^FO" + N(px) + "," + y + "^FH^FD" + ZplFieldData(e->Text()) + "^FS");
        }
    }
    l.push_back("^PQ" + N(Exemplare) + ",0,1,Y");
    l.push_back("^XZ");
    return JoinLines(l);
}

// ---- EPL2

String TEZPL2::EPLStream(const std::vector<TElementEtichetaZPL *> &Elemente, const TFormatEticheta &Format,
                         const TSetariListareEticheta &S, int Exemplare)
{
    if (Elemente.empty())
        return String();
    StoreMargins(S);
    std::vector<String> l;
    // The empty line puts a line end before the first command, which closes a partial command the
    // printer may still hold; N then clears its image buffer.
    l.push_back(String());
    l.push_back("N");
    l.push_back(S.Directie == 0 ? "ZB" : "ZT");
    // Height in dots: a label 38 mm high with gap type 0 gives "Q304,24".
    l.push_back("Q" + FormatFloat("0", Format.Inaltime * 8) + "," + N(S.TipGap == 0 ? 24 : 0));
    l.push_back("q" + FormatFloat("0", LatimeEticheta(tiEPL2, Format, S.Randuri) * 8));
    for (TElementEtichetaZPL *e : InOrdineaY(Elemente))
    {
        const int x = LeftMargin(tiEPL2, e);
        const String y = N(TopMargin(e));
        const String rot = N(Rotation(e));
        if (e->TipElement() == teBarCode)
        {
            String sel, data = e->Text();
            // The EPL2 selectors of the bar codes. As in the ZPL stream, EAN data is cut before
            // the check digit.
            if (e->FBarTyp == bcCodeEAN8)
                sel = "E80", data = LeftStr(data, 7);
            else if (e->FBarTyp == bcCodeEAN13)
                sel = "E30", data = LeftStr(data, 12);
            else if (e->FBarTyp == bcCodeEAN128A)
                sel = "1A";
            else
                sel = "3"; // Code 39, the whole text
            // No comma is added between WideBarWidth() and the bar height, so that text has to
            // bring its own separator.
            for (int px : Pozitii(x, Format, S))
                l.push_back("B" + N(px) + "," + y + "," + rot + "," + sel + "," + N(e->FBarWidth) + "," +
                            WideBarWidth() + N(e->FBarHeight) + "," + "B," + EplQuoted(data));
        }
        else
        {
            // A factor of 0 takes the designer's FHeightFactor. The value multiplies the height
            // only; the horizontal multiplier in the command is fixed at 1, which LengthOfText
            // relies on for EPL2 widths.
            const int mult = e->FFactor == 0 ? FHeightFactor : e->FFactor;
            for (int px : Pozitii(x, Format, S))
                l.push_back("A" + N(px) + "," + y + "," + rot + "," + N(e->FTipFont) + ",1," + N(mult) + "," +
                            "N," + EplQuoted(e->Text()));
        }
    }
    l.push_back("P" + N(Exemplare) + ",1");
    return JoinLines(l);
}

// ---- the window's label

std::vector<TElementEtichetaZPL *> TEZPL2::Elemente() const
{
    std::vector<TElementEtichetaZPL *> out;
    if (!Eticheta)
        return out;
    // Ownership decides what is printed: an element counts when Eticheta owns it, and components
    // of other types are passed over.
    for (int i = 0; i < Eticheta->ComponentCount(); ++i)
        if (auto *e = dynamic_cast<TElementEtichetaZPL *>(Eticheta->Components(i)))
            out.push_back(e);
    return out;
}

int TEZPL2::NrExemplareEticheta() const
{
    // -1 covers a missing, closed or empty table, a missing field and a null value, so callers
    // test for >= 0 and still accept a count of 0.
    if (!LBLTBL1 || !LBLTBL1->Active() || LBLTBL1->IsEmpty())
        return -1;
    TField *f = LBLTBL1->FindField("NrExemplare");
    return f && !f->IsNull() ? f->AsInteger() : -1;
}

void TEZPL2::CopieElementeZPLInFisier(bool ListareToate, const TSetariListareEticheta &Setari)
{
    int copii = Setari.Exemplare;
    // In a run over all labels the record's own count replaces the one from the dialog.
    if (ListareToate && NrExemplareEticheta() >= 0)
        copii = NrExemplareEticheta();
    // With no current format the index is out of range and at() throws before the file is touched.
    const TFormatEticheta f = FormatEtichete.at(size_t(FCurrentFormat));
    ScrieFisier(ZPLStream(Elemente(), f, Setari, copii));
}

bool TEZPL2::CopieElementeEPLInFisier(bool ListareToate, const TSetariListareEticheta &Setari)
{
    const std::vector<TElementEtichetaZPL *> elemente = Elemente();
    if (elemente.empty())
    {
        MultiLangMsgDlg("Eticheta nu contine nici un element !## Nu am ce lista !!", "Eroare", mtError, taCenter,
                        {mbOK}, mbOK, 0);
        // Tells the caller not to send: the file was not rewritten and may still hold an earlier
        // label.
        return false;
    }
    int copii = Setari.Exemplare;
    if (ListareToate && NrExemplareEticheta() >= 0)
        copii = NrExemplareEticheta();
    const TFormatEticheta f = FormatEtichete.at(size_t(FCurrentFormat));
    ScrieFisier(EPLStream(elemente, f, Setari, copii));
    return true;
}
