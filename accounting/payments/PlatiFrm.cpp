// Supplier bank data of payment lines and the bank file export of payment orders.
#include "accounting/payments/PlatiFrm.h"

#include "accounting/payments/MT103.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLBulk.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NPartDB.h"
#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"

#include <memory>

namespace
{
// Finds the bank account, address and commission of a supplier for a payment line, and exports
// approved payment orders to files. Each export first asks DirExportAprobat for the folder, and an
// empty answer stops it before anything is written. A bank order then gets its file name and
// layout from TintaExportBanca and is written by TMT103 or TMT100; a treasury order goes to
// TExportKyriba, one call per table.
TQlvSQLConnection *Conn() { return NVLConnection(Qlv32_MainSQLConnection); }

void Informeaza(const String &Mesaj)
{
    MultiLangMsgDlg(Mesaj, String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
}
} // namespace

String DecodeComision(int64_t TipComision)
{
    switch (TipComision)
    {
    case 1:
        return "OUR";
    case 2:
        return "BEN";
    case 3:
        return "SHA";
    default:
        return String();
    }
}

String GetContFurn(int64_t CodPart, int64_t CodMoneda, int32_t SplitTVA, String &CodSwift, String &CodBNR,
                   int64_t &CodBank, int64_t &TipComision)
{
    // The outputs are cleared before the query, so a supplier without a matching account leaves no
    // values of an earlier line behind; commission 0 then decodes to an empty text.
    CodSwift = String();
    CodBNR = String();
    CodBank = 0;
    TipComision = 0;
    // A stored null currency or split-VAT flag counts as 0, so CodMoneda 0 also finds accounts
    // with no currency set. The order by CODPARTB fixes which row counts as the first.
    const TQlvSQLRows r = TQlvSQLBulk(Conn()).Query(
        "SELECT CONTBANCA, BK.CODSWIFT, BK.CODBNR, BK.CODBANK, COALESCE(B.IMPLICIT, 0) AS IMPLICIT, B.TIPCOMISION "
        "FROM <OWNER>.NPARTB B, <OWNER>.NBANK BK WHERE B.CODPART = :p AND COALESCE(B.CODMONEDA, 0) = :m AND "
        "BK.CODBANK = B.CODBANK AND COALESCE(CONTTVA, 0) = :s ORDER BY B.CODPARTB",
        {CodPart, CodMoneda, int64_t(SplitTVA == 1 ? 1 : 0)});
    if (r.RowCount() == 0)
        return String();
    int rand = 0;
    if (r.RowCount() > 1)
    {
        int implicite = 0, primul = -1;
        for (int i = 0; i < r.RowCount(); ++i)
            if (r.AsInt64(i, 4) == 1)
            {
                ++implicite;
                if (primul < 0)
                    primul = i;
            }
        // With IMPLICIT 0, 1, 1 in three rows primul is 1 and the second row is taken; with no
        // default among them rand stays 0, the first row.
        if (implicite >= 1)
            rand = primul;
    }
    CodSwift = r.AsString(rand, 1);
    CodBNR = r.AsString(rand, 2);
    CodBank = r.AsInt64(rand, 3);
    TipComision = r.AsInt64(rand, 5);
    return StringReplace(Trim(r.AsString(rand, 0)), " ", "", {rfReplaceAll});
}

String AdresaFurnDin(const String &Adresa, const String &Localitate, const String &Judet, const String &Tara)
{
    String r;
    if (!Trim(Adresa).isEmpty())
        r = Adresa;
    // The word is searched for anywhere and in any letter case, so a county "Judet nedefinit" is
    // skipped too. Street "Lunga 5", locality "Cluj" and country "Romania" then give "Lunga 5,
    // Cluj, Romania".
    for (const String &parte : {Localitate, Judet})
        if (!Trim(parte).isEmpty() && Pos("NEDEFINIT", UpperCase(parte)) == 0)
            r += ", " + parte;
    if (Pos("NEDEFINIT", UpperCase(Tara)) > 0)
        return r;
    if (!Trim(Tara).isEmpty())
        r += ", " + Tara;
    return r;
}

String GetAdresaFurn(int64_t CodPart)
{
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    if (!GetInfoSediuSocial(CodPart, q.get()))
        return String();
    return AdresaFurnDin(q->FieldByName("Adresa")->AsString(), q->FieldByName("Den_Localit")->AsString(),
                         q->FieldByName("Den_Judet")->AsString(), q->FieldByName("Den_tara")->AsString());
}

String GetCodStatisticBNR(int64_t CodPart)
{
    const TQlvSQLRows r =
        TQlvSQLBulk(Conn()).Query("SELECT CODSTATISTICBNR FROM <OWNER>.NPART WHERE CODPART = :p", {CodPart});
    return r.RowCount() > 0 ? r.AsString(0, 0) : String();
}

TTintaExport TintaExportBanca(const String &DirExport, const String &NrCont, TDateTime Data, int64_t CodMoneda)
{
    String dir = DirExport;
    // the folder as the constant holds it, written with either separator
    if (!dir.isEmpty() && (dir.endsWith(u'\\') || dir.endsWith(u'/')))
        dir = Copy(dir, 1, dir.length() - 1);
    const String cont = UpperCase(NrCont);
    TTintaExport t;
    for (const char *banca : {"BRD", "BTRL", "BACX", "RNCB", "RZBR", "PIRB"})
        if (Pos(banca, cont) > 0)
            t.MT100 = true;
    if (!t.MT100)
    {
        // Date and currency play no part in the MT103 name.
        t.Fisier = dir + "/TXT";
        return t;
    }
    int an = 0, luna = 0, zi = 0;
    DecodeDate(Data, an, luna, zi);
    const String ext = Pos("BACX", NrCont) > 0 ? ".TXT" : CodMoneda != 0 ? ".INT" : ".ROI";
    // Year 2024, month 3 and day 5 give 24030501, each part padded to two digits; for a BTRL
    // account .ROI follows with currency 0 and .INT with any other.
    t.Fisier = dir + "/" + FormatFloat("00", an % 100) + FormatFloat("00", luna) + FormatFloat("00", zi) + "01" + ext;
    return t;
}

namespace
{
// The export folder of an approved order; empty, with the message shown, when either is missing.
String DirExportAprobat(TDataSet *Antet)
{
    const TAnLuna l = fg_AnLuna_Lucru(Conn());
    const String dir = Trim(GetValConstanta("DirExpMT103", l.An, l.Luna, Conn()));
    // The folder is checked before the approval, so an order failing both tests shows just the
    // first message. A constant made of blanks is trimmed to empty and counts as not set.
    if (dir.isEmpty())
    {
        Informeaza("Seteaza in constante directorul pentru export");
        return String();
    }
    if (Antet->FieldByName("Aprobat")->AsLargeInt() == 0)
    {
        Informeaza("Documentul nu este aprobat");
        return String();
    }
    return dir;
}
} // namespace

bool ExportaPlatiBanca(TDataSet *Antet, TDataSet *Linii, bool DeschideFisier)
{
    const String dir = DirExportAprobat(Antet);
    if (dir.isEmpty())
        return false;
    const TTintaExport t = TintaExportBanca(dir, Antet->FieldByName("NrCont")->AsString(),
                                            Antet->FieldByName("Data")->AsDateTime(),
                                            Antet->FieldByName("CodMoneda")->AsLargeInt());
    const String codBNR = GetDenumire(Antet->FieldByName("CodBank")->AsLargeInt(), "CODBANK", "CODBNR", "NBANK", Conn());
    // The base pointer can own either writer because the destructor is virtual. The payer's bank
    // code and the opening choice have to be set before DoExport, which does the whole job in one
    // call.
    std::unique_ptr<TMT103> w(t.MT100 ? new TMT100(Antet, Linii, t.Fisier) : new TMT103(Antet, Linii, t.Fisier));
    w->CodBNRPlatitor = codBNR;
    w->DeschideFisier = DeschideFisier;
    w->DoExport();
    return true;
}

std::vector<String> ExportaPlatiKyriba(TDataSet *Antet, TDataSet *Linii, TDataSet *PlatiPers, TTipExportKyriba Tip,
                                       bool Informeaza)
{
    std::vector<String> scrise;
    const String dir = DirExportAprobat(Antet);
    if (dir.isEmpty())
        return scrise;
    TExportKyriba k(Antet, dir, Tip);
    k.Informeaza = Informeaza;
    // For SEPA and external orders DoExport is called even when Linii is empty, and PlatiPers is
    // ignored. A domestic order with no rows in either table returns an empty list, just as a
    // refused order does.
    if (Tip != kyrDomestice)
        scrise.push_back(k.DoExport(Linii, false));
    else
    {
        if (!Linii->IsEmpty())
            scrise.push_back(k.DoExport(Linii, false));
        if (PlatiPers && !PlatiPers->IsEmpty())
            scrise.push_back(k.DoExport(PlatiPers, true));
    }
    return scrise;
}
