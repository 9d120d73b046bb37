// The tax office's company-data lookup and the parsing of its address lines.
#include "nomenclatures/WebUtils.h"

#include "session/cContCon.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/Http.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/JsonTree.h"
#include "platform/rtl/Numbers.h"

#include <memory>
#include <vector>

// Looks up fiscal codes at the ANAF web service in batches of up to ten and writes the answers
// into the rows that asked. The stare column drives it: 0 is waiting, 2 is sent, 1 is done.
// Filters on that column pick the rows, so a Post that changes it also takes the row out of view.
// Check_is_Contribuabil builds and sends a batch, then Check matches the answers to rows and
// passes the address line to ParseAdresa. The text helpers count positions from 1, with 0 for not
// found.
String AnafServiceUrl = QStringLiteral("https://webservicesp.anaf.ro/PlatitorTvaRest/api/v7/ws/tva");
String AnafTlsHelpUrl = QStringLiteral("https://www.openssl.org/docs/");

namespace
{
// Pieces between separators, untrimmed; an empty piece between two separators counts, an empty last one not.
std::vector<String> SplitLine(const String &S, QChar Sep)
{
    std::vector<String> r;
    if (S.isEmpty())
        return r;
    const QStringList parts = S.split(Sep);
    for (const QString &p : parts)
        r.push_back(p);
    // Only one empty piece is dropped: "A,," still gives "A" and an empty piece.
    if (!r.empty() && r.back().isEmpty())
        r.pop_back();
    return r;
}

// The text without the first occurrence of the tag (compared without regard to case), trimmed
String RemoveFirst(const String &S, const String &Tag)
{
    // AnsiPosText is 1-based, so with "STR. LUNGA" and "STR." p is 1, the first Copy is empty and
    // the second starts at 5, which leaves "LUNGA".
    const int p = AnsiPosText(Tag, S);
    return p == 0 ? S.trimmed() : (Copy(S, 1, p - 1) + Copy(S, p + Length(Tag))).trimmed();
}

// The first piece that matches wins. "STR." may stand anywhere in a piece and is cut out, while
// the other kinds must open the piece and stay in the result, so "CALEA X" is kept whole. Pieces 0
// and 1 are skipped because ParseAdresa reads them as county and locality.
String GetStrada(const std::vector<String> &L)
{
    static const char *const kinds[] = {"CALEA", "CAL.", "SOS.", "PTA.", "BLD.", "ALEEA"};
    for (std::size_t i = 2; i < L.size(); ++i)
    {
        const String s = L[i].trimmed(), u = s.toUpper();
        if (u.contains(QStringLiteral("STR.")))
            return RemoveFirst(s, QStringLiteral("STR."));
        for (const char *k : kinds)
            if (u.startsWith(QLatin1String(k)))
                return s;
    }
    return String();
}

// Both sides are upper-cased for the test and RemoveFirst ignores case as well, so the tag "Ap."
// also finds "AP.12" and gives "12". No match gives an empty text.
String GetInfo(const std::vector<String> &L, const String &Tag)
{
    const String t = Tag.toUpper();
    for (std::size_t i = 2; i < L.size(); ++i)
    {
        const String s = L[i].trimmed();
        if (s.toUpper().contains(t))
            return RemoveFirst(s, Tag);
    }
    return String();
}

// The dash is tried before the slash: "12-14" gives 12 and "14", and "12/A" is split on the second
// pass into 12 and "A". A first part that is no whole number gives 0.
void PrelNumar(const String &Nr, TAdresaRec &A)
{
    for (QChar sep : {QChar(u'-'), QChar(u'/')})
    {
        const std::vector<String> p = SplitLine(Nr, sep);
        if (p.size() > 1)
        {
            A.Numar1 = StrToIntDef(p[0], 0);
            A.Numar2 = p[1];
            return;
        }
    }
}

TField *Find(TDataSet *D, const char *Name) { return D->FindField(QString::fromLatin1(Name)); }

// An empty result, whether the constants are not loaded or the symbol is not found, makes
// UrlServiciuAnaf fall back to the default address.
String ConstText(const char *Simbol)
{
    if (!KConst)
        return String();
    TConstObj *c = KConst->GetConstObj(QString::fromLatin1(Simbol), true);
    return c ? c->AsString() : String();
}

// The limit dates may be absent from an answer, so a short or unreadable text gives 0 here instead
// of an exception.
TDateTime DateOrZero(const String &Ymd)
{
    TDateTime d;
    if (Ymd.size() >= 10 && TryStrToDate(YMDtoDMY(Ymd), d))
        return d;
    return TDateTime(0);
}

// Writes one answer list into the rows still in state 2.
void Check(TDataSet *Clienti, const platform::JsonValue &List, bool Found)
{
    TField *fCui = Find(Clienti, "CUI"), *fData = Find(Clienti, "data"), *fStare = Find(Clienti, "stare"),
           *fContrib = Find(Clienti, "contribuabil"), *fDen = Find(Clienti, "denumire"),
           *fAdresa = Find(Clienti, "adresa"), *fRegCom = Find(Clienti, "NrRegCom"), *fMesaj = Find(Clienti, "Mesaj"),
           *fSplit = Find(Clienti, "SplitTVA");
    for (const platform::JsonValue &e : List.Elements())
    {
        const platform::JsonValue &gen = e.Member("date_generale"), &tva = e.Member("inregistrare_scop_Tva"),
                                  &split = e.Member("inregistrare_SplitTVA");
        const String cui = gen.Member("cui").Text(), denumire = gen.Member("denumire").Text(),
                     adresa = gen.Member("adresa").Text(), regcom = gen.Member("nrRegCom").Text(),
                     scp = tva.Member("scpTVA").Text(), mesaj = e.Member("mesaj").Text(),
                     splitTva = split.Member("statusSplitTVA").Text();
        const TDateTime sfarsit = DateOrZero(tva.Member("data_sfarsit_ScpTVA").Text()),
                        anulImp = DateOrZero(tva.Member("data_anul_imp_ScpTVA").Text());
        // the date asked: a bad one ends the batch
        const TDateTime data = StrToDate(YMDtoDMY(gen.Member("data").Text()));
        if (cui.isEmpty())
            continue;
        bool gasit = false;
        // The casts drop the time of day, so only the day has to agree. The filter set by the
        // caller leaves only rows in state 2, so a row already answered can't match again, and a
        // second row with the same code and date is left for a second answer.
        for (Clienti->First(); !Clienti->Eof(); Clienti->Next())
            if (fCui->AsString() == cui && int64_t(double(fData->AsDateTime())) == int64_t(double(data)))
            {
                gasit = true;
                break;
            }
        if (!gasit)
            continue;
        // -1 means no usable answer and is what the rows of the notFound list get, since both
        // branches below need Found.
        int status = -1;
        if (Found && scp == QLatin1String("true"))
            status = 1;
        else if (Found && scp == QLatin1String("false"))
        {
            status = 0;
            // For a date from sfarsit up to, but not including, anulImp the row keeps the value it
            // came with, which must be read before the column is overwritten below. If anulImp is
            // missing it is 0, so a present-day date fails the test and the status stays 0.
            if (data >= sfarsit && data < anulImp && fContrib)
                status = fContrib->AsInteger();
        }
        // An entry without a company name counts as no answer, even when it carries a VAT flag.
        if (Found && denumire.isEmpty())
            status = -1;
        Clienti->Edit();
        if (fContrib)
            fContrib->SetAsInteger(status);
        if (fDen)
            fDen->SetAsString(denumire);
        if (fRegCom)
            fRegCom->SetAsString(regcom);
        if (fMesaj)
            fMesaj->SetAsString(mesaj);
        if (fSplit)
            fSplit->SetAsInteger(splitTva == QLatin1String("true") ? 1 : 0);
        // The address parts are written without a null test, unlike the optional columns above, so
        // a dataset that has adresa needs these columns too.
        if (fAdresa)
        {
            fAdresa->SetAsString(adresa);
            const TAdresaRec a = ParseAdresa(adresa);
            Clienti->FieldByName("Judet")->SetAsString(a.Judet);
            Clienti->FieldByName("Localitate")->SetAsString(a.Localitate);
            Clienti->FieldByName("Strada")->SetAsString(a.Strada);
            Clienti->FieldByName("Numar1")->SetAsString(IntToStr(int64_t(a.Numar1)));
            Clienti->FieldByName("Numar2")->SetAsString(a.Numar2);
            Clienti->FieldByName("Etaj")->SetAsString(a.Etaj);
            Clienti->FieldByName("Scara")->SetAsString(a.Scara);
            Clienti->FieldByName("Bloc")->SetAsString(a.Bloc);
            Clienti->FieldByName("Apart")->SetAsString(a.Apart);
        }
        // Once posted, the row leaves the state 2 filter, and the closing loop of
        // Check_is_Contribuabil won't overwrite its status with -1.
        fStare->SetAsInteger(1);
        Clienti->Post();
    }
}

String ConnectError(const String &Detail)
{
    String d = Detail;
    d.replace(QStringLiteral("\n"), QStringLiteral("\r\r"));
    return QStringLiteral("Eroare la conectarea la serviciul ANAF\r\r") + d;
}
} // namespace

// Replaces one character with one, so the length doesn't change; letters not listed pass through
// as they are.
String ReplaceDiacritice(const String &S)
{
    String r = S;
    for (QChar &c : r)
        switch (c.unicode())
        {
        case 0x00D3: c = u'O'; break;
        case 0x0103: case 0x00E2: c = u'a'; break;
        case 0x0102: case 0x00C2: c = u'A'; break;
        case 0x00EE: c = u'i'; break;
        case 0x00CE: c = u'I'; break;
        case 0x015F: c = u's'; break;
        case 0x015E: c = u'S'; break;
        case 0x0163: c = u't'; break;
        case 0x0162: c = u'T'; break;
        default: break;
        }
    return r;
}

// Piece 0 is read as the county, piece 1 as the locality, and the rest are searched by tag in any
// order. With fewer than two pieces the record comes back with its defaults. The prefix tests are
// case-sensitive, and a county or locality without a known prefix leaves its field empty.
TAdresaRec ParseAdresa(const String &Adresa)
{
    TAdresaRec A;
    std::vector<String> L = SplitLine(ReplaceDiacritice(Adresa), u',');
    if (L.size() < 2)
        return A;
    // The dash becomes a space, so "JUD. BISTRITA-NASAUD" ends up as "BISTRITA NASAUD" in Judet.
    L[0] = L[0].trimmed().replace(u'-', u' ');
    L[1] = L[1].trimmed();
    const String &jud = L[0], &loc = L[1];
    if (jud.startsWith(QStringLiteral("MUNICIPIUL BUCUR")))
    {
        A.Judet = QStringLiteral("Bucuresti");
        String l = loc;
        const int p = Pos("SECTOR ", l);
        // "SECTOR 3" has p = 1: deleting 7 characters leaves "3", the insert makes "SECTORUL 3",
        // and Localitate becomes "BUCURESTI SECTORUL 3".
        if (p > 0)
        {
            Delete(l, p, 7);
            Insert("SECTORUL ", l, p);
        }
        A.Localitate = QStringLiteral("BUCURESTI ") + l;
    }
    else
    {
        if (jud.startsWith(QStringLiteral("JUD.")))
            A.Judet = Copy(jud, 5, 100).trimmed();
        auto cutBefore = [](String &s, const String &what) {
            const int p = Pos(what, s);
            if (p > 0)
                s = Copy(s, 1, p - 1).trimmed();
        };
        if (loc.startsWith(QStringLiteral("MUN.")) || loc.startsWith(QStringLiteral("ORS.")))
            A.Localitate = Copy(loc, 5, 100).trimmed();
        else if (loc.startsWith(QStringLiteral("SAT")))
        {
            // A village may be followed by its commune or town: "SAT X COM. Y" keeps only "X".
            A.Localitate = Copy(loc, 4, 100).trimmed();
            cutBefore(A.Localitate, QStringLiteral(" COM. "));
            cutBefore(A.Localitate, QStringLiteral(" ORS. "));
        }
        else if (loc.startsWith(QStringLiteral("COM.")))
            A.Localitate = Copy(loc, 5, 100).trimmed();
        else if (loc.startsWith(QStringLiteral("LOC.")))
        {
            // cut before whichever of the two comes first
            String s = Copy(loc, 5, 100).trimmed();
            const int o = Pos(" ORS. ", s), m = Pos(" MUN. ", s);
            // Zero means not found, so a plain minimum would pick the missing one; the two are
            // compared only when both are present.
            const int p = o == 0 ? m : (m == 0 ? o : std::min(o, m));
            if (p > 0)
                s = Copy(s, 1, p - 1).trimmed();
            A.Localitate = s;
        }
    }
    A.Strada = GetStrada(L);
    const String nr = GetInfo(L, QStringLiteral("NR."));
    if (nr.contains(u'-') || nr.contains(u'/'))
        PrelNumar(nr, A);
    else
    {
        // A number with a letter doesn't convert: "12A" leaves Numar1 at 0 and goes whole into
        // Numar2.
        A.Numar1 = StrToIntDef(nr, 0);
        if (A.Numar1 == 0 && !nr.isEmpty())
            A.Numar2 = nr;
    }
    A.Bloc = GetInfo(L, QStringLiteral("BL."));
    A.Scara = GetInfo(L, QStringLiteral("SC."));
    A.Etaj = GetInfo(L, QStringLiteral("ET."));
    A.Apart = GetInfo(L, QStringLiteral("Ap."));
    return A;
}

String EscapeValue(const String &S)
{
    String r = S;
    // Working from the end keeps the positions still to be visited valid, although each
    // replacement makes the text longer.
    for (int i = int(r.size()) - 1; i >= 0; --i)
    {
        const char16_t c = r.at(i).unicode();
        String rep;
        switch (c)
        {
        case 8: rep = QStringLiteral("\\b"); break;
        case 9: rep = QStringLiteral("\\t"); break;
        case 10: rep = QStringLiteral("\\n"); break;
        case 12: rep = QStringLiteral("\\f"); break;
        case 13: rep = QStringLiteral("\\r"); break;
        case u'/': rep = QStringLiteral("\\/"); break;
        case u'\\':
            // This backslash already escapes a quote; doubling it would end the JSON string early.
            // The quote itself is printable and was left alone one step before.
            if (i + 1 < r.size() && r.at(i + 1) == u'"')
                continue;
            rep = QStringLiteral("\\\\");
            break;
        default:
            if (c >= 32 && c <= 126)
                continue;
            rep = QStringLiteral("\\u%1").arg(unsigned(c), 4, 16, QChar(u'0')).toUpper().replace(QStringLiteral("\\U"), QStringLiteral("\\u"));
        }
        r.replace(i, 1, rep);
    }
    return r;
}

// In the default address the piece "V7" gives 7. A piece that starts with V but doesn't go on as a
// number is passed over.
double VerAPI(const String &Address)
{
    String a = Address.toUpper();
    a.remove(u' ');
    for (const String &p : SplitLine(a, u'/'))
    {
        if (!p.startsWith(u'V'))
            continue;
        bool ok = false;
        const double v = Copy(p, 2).toDouble(&ok); // "." is the decimal separator here
        if (ok)
            return v;
    }
    return 0;
}

// "2024-03-15" becomes "15.03.2024". The input isn't checked here: an empty text comes out as
// "..", so DateOrZero tests the length first.
String YMDtoDMY(const String &S) { return Copy(S, 9, 2) + "." + Copy(S, 6, 2) + "." + Copy(S, 1, 4); }

String UrlServiciuAnaf(const String &UrlAnaf)
{
    const String u = UrlAnaf.trimmed();
    return !u.isEmpty() && VerAPI(u) >= 7 ? u : AnafServiceUrl;
}

// The field definitions must be complete before CreateDataSet builds the columns from them. The
// lookup asks for "data", "stare" and "contribuabil" in lower case, so it relies on FindField
// ignoring case.
TDataSet *GetStructuraANAF()
{
    auto *t = new TMemTable(nullptr);
    TFieldDefs &d = t->FieldDefs();
    d.Add("CUI", ftBCD);
    d.Add("Data", ftDate);
    d.Add("Stare", ftInteger);
    d.Add("Contribuabil", ftInteger);
    d.Add("denumire", ftString, 200);
    d.Add("adresa", ftString, 500);
    d.Add("Localitate", ftString, 50);
    d.Add("Judet", ftString, 30);
    d.Add("Strada", ftWideString, 100);
    d.Add("Bloc", ftString, 30);
    d.Add("Scara", ftString, 5);
    d.Add("Numar1", ftInteger);
    d.Add("Numar2", ftString, 3);
    d.Add("Etaj", ftString, 10);
    d.Add("Apart", ftString, 10);
    d.Add("Mesaj", ftString, 50);
    d.Add("SplitTVA", ftInteger);
    d.Add("NrRegCom", ftString, 30);
    t->CreateDataSet();
    return t;
}

// MesajEroare is written only when TLS is unavailable.
bool TestOpenSSL(String &MesajEroare)
{
    if (platform::HttpClient::TlsAvailable())
        return true;
    MesajEroare = QStringLiteral("Verificati fisierele libeay32.dll si ssleay32.dll necesare pentru Secure Socket Layer (SSL).\r"
                                 "Pentru mai multe informatii accesati : ") +
                  AnafTlsHelpUrl;
    return false;
}

void Check_is_Contribuabil(TDataSet *Clienti, bool &Eroare, String &MesajEroare)
{
    // Eroare isn't touched on this path and keeps the value the caller gave it.
    if (!Clienti || Clienti->IsEmpty())
        return;
    TField *fCui = Find(Clienti, "CUI"), *fData = Find(Clienti, "data"), *fStare = Find(Clienti, "stare");
    TField *fContrib = Find(Clienti, "contribuabil");
    // Failure is assumed until a batch is accepted, so the early returns below need only set the
    // message.
    Eroare = true;
    if (!fCui)
    {
        MesajEroare = QStringLiteral("Eroare programare - nu gasesc coloana CUI ");
        return;
    }
    if (!fData)
    {
        MesajEroare = QStringLiteral("Eroare programare - nu gasesc coloana Data ");
        return;
    }
    if (!fStare)
    {
        MesajEroare = QStringLiteral("Eroare programare - nu gasesc coloana Stare ");
        return;
    }
    if (!TestOpenSSL(MesajEroare))
        return;

    platform::HttpClient http;
    bool totiTrimisi = false;
    while (!totiTrimisi)
    {
        try
        {
            const String url = UrlServiciuAnaf(ConstText("URLANAF"));
            http.Accept = QStringLiteral("application/json");
            http.AcceptCharset = QStringLiteral("UTF-8, *;q=0.8");
            http.ContentType = QStringLiteral("application/json");

            platform::JsonValue body = platform::JsonValue::MakeArray();
            // Marking a row as 2 takes it out of this filter, so First reaches the next waiting
            // row each time and Next would skip some. With 25 rows the requests carry 10, 10 and
            // 5.
            Clienti->SetFilter(QStringLiteral("STARE = 0"));
            Clienti->SetFiltered(true);
            Clienti->First();
            int luate = 0;
            while (!Clienti->IsEmpty() && luate < 10)
            {
                Clienti->First();
                platform::JsonValue o = platform::JsonValue::MakeObject();
                o.Add("cui", platform::JsonValue::MakeString(fCui->AsString()));
                o.Add("data", platform::JsonValue::MakeString(FormatDateTime("yyyy-mm-dd", fData->AsDateTime())));
                body.Append(std::move(o));
                Clienti->Edit();
                fStare->SetAsInteger(2);
                Clienti->Post();
                ++luate;
            }
            // Must be read while the filter is still on state 0; after the switch to state 2 it
            // would tell about the rows just sent.
            totiTrimisi = Clienti->IsEmpty();

            const platform::HttpResponse resp = http.Post(url, body.ToJson());
            if (!resp.Ok())
                throw Exception(QStringLiteral("HTTP %1 %2").arg(resp.StatusCode).arg(resp.Reason));
            platform::JsonValue ans;
            // The body is parsed as it came, and only if that gives no object is the escaped text
            // tried. The second result isn't checked here, because the IsObject test below covers
            // both attempts.
            if (!platform::ParseJson(resp.Body, ans) || !ans.IsObject())
                platform::ParseJson(EscapeValue(QString::fromUtf8(resp.Body.data(), qsizetype(resp.Body.size())))
                                        .toStdString(),
                                    ans);
            if (ans.IsObject() && ans.Member("cod").Text() == QLatin1String("200") &&
                ans.Member("message").Text() == QLatin1String("SUCCESS"))
            {
                // Set before the rows are written: an exception from Check, such as an unreadable
                // date, lands in the catch below, which sets it back to true.
                Eroare = false;
                Clienti->SetFilter(QStringLiteral("STARE = 2"));
                Check(Clienti, ans.Member("found"), true);
                Check(Clienti, ans.Member("notFound"), false);
                Clienti->First();
                // Rows still in state 2 were in neither list. They get -1 and state 1, and it is
                // this change of state that empties the view and ends the loop.
                while (!Clienti->IsEmpty())
                {
                    Clienti->First();
                    Clienti->Edit();
                    if (fContrib)
                        fContrib->SetAsInteger(-1);
                    fStare->SetAsInteger(1);
                    Clienti->Post();
                }
            }
            else
            {
                // a refused answer ends the lookup, whichever batch it answers
                Eroare = true;
                // Without a JSON object the message quotes at most the first 200 bytes of the
                // body. The rows of this batch stay in state 2.
                String detail;
                if (ans.IsObject())
                    detail = (ans.Member("cod").Text() + " " + ans.Member("message").Text()).trimmed();
                else
                    detail = QString::fromUtf8(resp.Body.data(), qsizetype(std::min<std::size_t>(resp.Body.size(), 200)));
                MesajEroare = ConnectError(detail);
            }
        }
        catch (const std::exception &e)
        {
            Eroare = true;
            MesajEroare = ConnectError(QString::fromUtf8(e.what()));
        }
        if (Eroare)
            break;
    }
    // Reached after a failure as well, so the caller sees all its rows again.
    Clienti->SetFiltered(false);
}
