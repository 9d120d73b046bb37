// A scanned code resolved into a receipt line: scale labels, HIBC and GS1 codes, client cards, alternative codes,
// the stock positions and services of a code, articles without stock and packagings, and the choice among several.
#include "retail/emulation/EmulareCMFrm.h"

#include "retail/emulation/EStocEmulare.h"
#include "retail/emulation/EmulareCMDB.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/FrmPassPers.h"
#include "retail/fiscal/EmulDRV.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/Fields.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

namespace
{
const char *const NL = "\r\n";

// Gives an empty text when there is no KConst; PrelCodBare reads an empty constant as "no
// restriction".
String Constanta(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsString() : String();
}
} // namespace

// Returns the code to search for. For a scale label it also leaves the quantity in the caption of
// ECant, where CantitateScanata and DoSelectArt pick it up. Any other code goes to
// PrelucrareCodHIBC.
String PrelCodBare(const String &CodBare, TButton *ECant)
{
    const String prefixExclus = Constanta("PrefixExclusCantar");
    const String cifra2 = Constanta("Cifra2Cantar");
    // A scale label is 13 digits starting with 2. It must also not begin with the excluded prefix
    // and, when a second digit is configured, must carry that one.
    const bool eticheta = emuldrv::IsNumeric(CodBare) && Length(CodBare) == 13 && Copy(CodBare, 1, 1) == "2" &&
                          (prefixExclus.isEmpty() || Pos(prefixExclus, CodBare) != 1) &&
                          (cifra2.isEmpty() || cifra2 == Copy(CodBare, 2, 1));
    if (!eticheta)
        return PrelucrareCodHIBC(CodBare);
    // Digits 1 to 7 identify the article and the rest become zeros, so labels with different
    // weights lead to the same code: 2012345012349 is searched as 2012345000000.
    const String cod = Copy(CodBare, 1, 7) + "000000";
    int n = 0;
    if (TryStrToInt(Copy(CodBare, 8, 5), n))
    {
        // Digits 8 to 12 hold the number, 01234 in that example. With second digit 1 it is taken
        // whole, as 1234; otherwise it is divided, so a fraction of 1000 gives 1.234.
        const bool cuPretFix = Copy(CodBare, 2, 1) == "1";
        const double q = cuPretFix ? double(n) : double(n) / FractieCantCantar(CodBare);
        if (ECant)
            ECant->SetCaption(FormatFloat("0.000", q, InvariantFormatSettings()));
    }
    return cod;
}

// Resolves a code, or an article when CodObiect is at least 1, by trying several queries from the
// most specific source to the least and stopping at the first that finds rows. CodObiect -1 asks
// for the alternative codes to be searched first. With StocCursor and a known article it just
// hands back the stock rows and adds nothing to the receipt.
void TEmulareFrm::GetCitireFromScanner(const String &CodBare, int64_t CodObiect, TMemTable *StocCursor)
{
    TEmulareDB *m = Modul();
    if (!m)
        return;
    // In cursor mode the code is used as received and PrelCodBare is not called, so the quantity
    // in ECant stays as it was.
    const bool cursor = StocCursor != nullptr;
    const String cod = cursor ? CodBare : PrelCodBare(CodBare, ECant);
    // 1. a client card
    if (Pos("PART", UpperCase(cod)) == 1)
    {
        // The digits follow the four letters: PART123 gives partner 123. An unreadable number
        // becomes 0, and the partner goes on the receipt just when it is found by name in NPART.
        // Either way the scan ends here with the box emptied.
        int64_t part = 0;
        if (!TryStrToInt64(Trim(Copy(cod, 5, 100)), part))
            part = 0;
        if (part != 0 && !GetDenumire(part, "CODPART", "CODPART", "NPART").isEmpty())
        {
            TDataSet *h = m->Emulare;
            // The header may already be in edit or insert mode; calling Edit is needed just when
            // it is not.
            if (h->State() != dsEdit && h->State() != dsInsert)
                h->Edit();
            h->Fields(fEMULARE_CodPart)->SetAsLargeInt(part);
        }
        ECodBare->SetText(String());
        return;
    }
    // 2.
    SetGestiuniCasaOnServer(m->Emulare->Fields(fEMULARE_CodCasaMarcat)->AsLargeInt());
    const bool intern = ColoanaCodBare == 2;
    // 3. an alternative code
    if (CodObiect == -1 && cautareCodAlt)
    {
        TQlvDBSQLTable a(nullptr);
        a.SetConnection(Qlv32_MainSQLConnection);
        a.SetSQLText(intern ? "SELECT CODOBIECT FROM <OWNER>.CodIntAlt WHERE CodIntern = :COD"
                            : "SELECT CODOBIECT FROM <OWNER>.CodExtAlt WHERE CodExtern = :COD");
        a.ParamByName("COD").SetAsString(cod);
        a.Open();
        // Finding nothing turns -1 into 0, so the steps below go on by the code itself. With
        // several matches the first row is taken.
        CodObiect = a.IsEmpty() ? 0 : a.Fields(0)->AsLargeInt();
    }
    // 4.
    if (CodObiect >= 1)
        GetFromStocByCodObiect(CodObiect);
    else if (CautareCodBareExtinsa)
        GetFromStocByCodBare_Ext(cod, ColoanaCodBare);
    else
        GetFromStocByCodBare(cod, ColoanaCodBare);
    // 5.
    const String inactiv = EmulFaraInactive ? String(" AND COALESCE(O.INACTIV, 0) = 0") + NL : String();
    // Built once and added to several of the queries, so the same class filter holds whichever of
    // them finds the article.
    const String dedicate = FiltruClaseDedicate();
    std::unique_ptr<TQlvDBSQLTable> q(new TQlvDBSQLTable(nullptr));
    q->SetConnection(Qlv32_MainSQLConnection);
    // DoSelectArt and the quantity methods read this flag to take the scanned quantity and to
    // allow merging into an existing line. It stays up until the method ends, the selection window
    // included, and Curata lowers it on exceptions too.
    inScanareCodbare = true;
    struct Curata
    {
        TEmulareFrm *f;
        ~Curata() { f->inScanareCodbare = false; }
    } curata{this};
    const String coloana = intern ? "O.CODINTERN" : "O.CODEXTERN";
    // Follows the same three cases, in the same order, as the GetFromStoc calls above: by article,
    // extended, exact code. The two must change together, or the stock and the services would be
    // searched by different rules. The extended form also accepts the code as a part of the
    // article's name.
    String conditieColoana;
    if (CodObiect >= 1)
        conditieColoana = " AND O.CODOBIECT = " + IntToStr(CodObiect);
    else if (CautareCodBareExtinsa)
        conditieColoana = " AND (TRIM(" + coloana + ") = :COD OR UPPER(O.DENUMIRE) LIKE :CODLIKE)";
    else
        conditieColoana = " AND TRIM(" + coloana + ") = :COD";
    // Runs each query on the same dataset, so the previous result is gone once it is called.
    // Parameters are looked up with FindParam because not every statement has them: a search by
    // article has no COD, and CODLIKE exists just in the extended form.
    auto leaga = [&](const String &Sql)
    {
        q->Close();
        q->SetSQLText(Sql);
        if (TParam *p = q->FindParam("COD"))
            p->SetAsString(cod);
        if (TParam *p = q->FindParam("CODLIKE"))
            p->SetAsString("%" + UpperCase(cod) + "%");
        q->Open();
    };
    const String sub = GetCodSubunitate();
    // A left join, with subunit and price category inside the ON clause, so an article without a
    // price in that category still appears. In the WHERE clause the same conditions would drop it.
    const String pretm = " LEFT OUTER JOIN <OWNER>.PRETM PM ON PM.CODOBIECT = O.CODOBIECT AND PM.SUBUNITATEA = " + sub +
                         " AND CODCATPRET = " + IntToStr(int64_t(GetCodCatPretEmul())) + NL;
    const String gestCasa = String(" AND N.GEST IN (SELECT CODGEST FROM <OWNER>.TMP_GEST_CASA)") + NL;
    // Unless the accounting type is ignored, just the accounts with DIFPRET 1 are kept; a null
    // counts as 0 and is left out.
    const String adaos = IndiferentTipContabil ? String() : String("AND COALESCE(IOAL.DIFPRET, 0) = 1");
    // Shared by both forms of the stock query, so each must keep the aliases N, NS and IOAL used
    // here.
    const String conditiiStoc = " WHERE N.CODNIR = NS.CODNIR" + gestCasa +
                                " AND IOAL.CODIOART = NS.CODIOART AND IOAL.MG <> 5 AND COALESCE(IOAL.ESTEMIFIX, 0) = 0"
                                " AND COALESCE(IOAL.ESTEOBINV, 0) = 0 " +
                                adaos + NL;
    // query A: the code's stock positions and services; C the same over its packagings
    auto interogareStoc = [&](bool Ambalaj)
    {
        // REST is summed per article, store, account and stock price: two entries of 3 and 5 with
        // the same key make one row of 8, while a different stock price makes a second row and so
        // leads to the manual choice. The services are joined in the plain form alone, and they
        // carry the code condition themselves because they are read from the article tables.
        const String s1 =
            Ambalaj
                ? "(SELECT * FROM (SELECT 0 AS TIPARTICOL, 0 Culoare, 0 Clasa, NS.CODOBIECT, NS.CODARTICOL, "
                  "N.GEST AS CODGEST, NS.CODIOART, NS.PRETNIRSTOC, NS.UMAMBALARE, U1.DEN_UM1 AS DEN_UMAMB, "
                  "U1.PARITATE AS PARITATEAMB, IOAL.DIFPRET, SUM(NS.REST) AS STOC" +
                      String(NL) +
                      " FROM <OWNER>.TMP_EMUL_CODBARE_AMB NS, <OWNER>.NUM1 U1, <OWNER>.NIR N, <OWNER>.TMP_IOART_LUNA "
                      "IOAL" +
                      NL + conditiiStoc + " AND NS.UMAMBALARE = U1.CODUM1" + NL +
                      " GROUP BY NS.CODOBIECT, NS.CODARTICOL, N.GEST, NS.CODIOART, NS.PRETNIRSTOC, IOAL.DIFPRET, "
                      "NS.UMAMBALARE, U1.DEN_UM1, U1.PARITATE" +
                      NL + ") I_PG ) S1 "
                : "(SELECT * FROM (SELECT 0 AS TIPARTICOL, 0 Culoare, 0 AS CLASA, NS.CODOBIECT, NS.CODARTICOL, "
                  "N.GEST AS CODGEST, NS.CODIOART, NS.PRETNIRSTOC, IOAL.DIFPRET, SUM(NS.REST) AS STOC" +
                      String(NL) + " FROM <OWNER>.TMP_EMUL_CODBARE NS, <OWNER>.NIR N, <OWNER>.TMP_IOART_LUNA IOAL" +
                      NL + conditiiStoc +
                      " GROUP BY NS.CODOBIECT, NS.CODARTICOL, N.GEST, NS.CODIOART, NS.PRETNIRSTOC, IOAL.DIFPRET" + NL +
                      "UNION ALL" + NL +
                      "SELECT 1 AS TIPARTICOL, A.Culoare, A.Clasa, O.CODOBIECT, A.CODARTICOL, 0 AS CODGEST, "
                      "0 AS CODIOART, 0 AS PRETNIRSTOC, 0 AS DIFPRET, 0 AS STOC" +
                      NL + " FROM <OWNER>.NARTOBJ O, <OWNER>.NART A" + NL +
                      " WHERE A.TIPARTICOL = '1' AND O.CODARTICOL = A.CODARTICOL" + dedicate + conditieColoana + NL +
                      ") H_PG ) S1 ";
        // The outer part adds names, codes and prices to the rows of S1. The column names must
        // stay those DoSelectArt looks up, since a missing one is read there as 0 or empty without
        // an error.
        return "SELECT S1.TIPARTICOL, A.Culoare, A.Clasa, " + String(NL) + Col_DenObiect() +
               " O.CODEXTERN, O.CODINTERN, O.DENUMIRE, S1.CODOBIECT, S1.CODGEST, S1.CODIOART, S1.PRETNIRSTOC, " +
               (Ambalaj ? "S1.UMAMBALARE, S1.DEN_UMAMB, S1.PARITATEAMB, " : "") + "CODPRETM, " +
               LiniePret("S1.DIFPRET", "S1.PRETNIRSTOC") + " S1.STOC" + NL + " FROM <OWNER>.NARTOBJ O" + NL +
               " INNER JOIN <OWNER>.NART A ON O.CODARTICOL = A.CODARTICOL" +
               (dedicate.isEmpty() ? String() : dedicate) + NL + pretm + ", " + NL + s1 +
               ConditieJoinTVA("S1.CODARTICOL") + NL + " WHERE O.CODOBIECT = S1.CODOBIECT" + NL + inactiv +
               FiltruBlocat();
    };
    // query B: articles without stock by their code or an alternative code; D those of a packaging code
    auto selectFaraStoc = [&](const String &ColoanaArticol)
    {
        // Both halves of the UNION ALL below start from this text, which keeps their columns equal
        // in number and order. The constant 2 and the zero store and account are what DoSelectArt
        // uses to recognise such a row and fill in the defaults.
        return "SELECT 2 AS TIPARTICOL, A.Culoare, A.Clasa, A.CODEXTERNART, O.CODVAMAL, " + String(NL) +
               Col_DenObiect() +
               " O.CODEXTERN, O.CODINTERN, O.DENUMIRE, O.CODOBIECT, 0 AS CODGEST, 0 AS CODIOART, 0 AS PRETNIRSTOC, "
               "CODPRETM, " +
               LiniePretMultiplu() + " 0 AS STOC" + NL + " FROM <OWNER>.NART A" + ConditieJoinTVA(ColoanaArticol) +
               ", " + NL + " <OWNER>.NARTOBJ O" + NL + pretm;
    };
    const String vandut = DoarVandutCM ? String(" AND A.CASADEMARCAT = 1 ") : String();
    auto interogareFaraStoc = [&]
    {
        String sql = selectFaraStoc("A.CODARTICOL") + " WHERE A.CODARTICOL = O.CODARTICOL AND A.TIPARTICOL = '0'" +
                     vandut + dedicate + conditieColoana + NL + inactiv + FiltruBlocat();
        // The alternative codes are joined in just for a search by code; with a known article the
        // first half is enough.
        if (CodObiect < 1)
            sql += String(NL) + "UNION ALL" + NL + selectFaraStoc("A.CODARTICOL") + ", " + (intern ? "<OWNER>.CODINTALT CODALT" : "<OWNER>.CODEXTALT CODALT") + NL +
                   " WHERE A.CODARTICOL = O.CODARTICOL" + inactiv + FiltruBlocat() + dedicate +
                   "AND CODALT.CODOBIECT = O.CODOBIECT AND A.TIPARTICOL = '0'" + vandut + " AND TRIM(" +
                   (intern ? "CODALT.CODINTERN" : "CODALT.CODEXTERN") + ") = :COD";
        return sql;
    };
    // The code is compared with that of the packaging, and the row brings its unit, name and
    // parity, which GetInfoUMAmbalare then prefers to the article's storage unit.
    auto interogareFaraStocAmb = [&]
    {
        return "SELECT 2 AS TIPARTICOL, A.Culoare, A.Clasa, " + String(NL) + Col_DenObiect() +
               " O.CODEXTERN, O.CODINTERN, O.DENUMIRE, O.CODOBIECT, 0 AS CODGEST, 0 AS CODIOART, 0 AS PRETNIRSTOC, "
               "AMB.UMSEC AS UMAMBALARE, U1.DEN_UM1 AS DEN_UMAMB, U1.PARITATE AS PARITATEAMB, CODPRETM, " +
               LiniePretMultiplu() + " 0 AS STOC" + NL +
               " FROM <OWNER>.NARTAMB AMB, <OWNER>.NUM1 U1, <OWNER>.NART A, <OWNER>.NARTOBJ O" + NL + pretm +
               ConditieJoinTVA("O.CODARTICOL") + NL +
               " WHERE AMB.CODOBIECT = O.CODOBIECT AND U1.CODUM1 = AMB.UMSEC AND  A.CODARTICOL = O.CODARTICOL AND "
               "A.TIPARTICOL = '0'" +
               vandut + dedicate + " AND TRIM(" + (intern ? "AMB.CODINTERN" : "AMB.CODEXTERN") + ") = :COD";
    };
    // 6.
    leaga(interogareStoc(false));
    // 7. cursor mode: the rows only
    if (CodObiect >= 1 && StocCursor)
    {
        // An open cursor is closed first, because CopyDataSet rebuilds its structure from the
        // query and then copies the rows.
        if (StocCursor->Active())
            StocCursor->Close();
        StocCursor->CopyDataSet(*q, true);
        return;
    }
    // 8.-10.
    if (q->IsEmpty() && AduArticoleFaraStoc)
        leaga(interogareFaraStoc());
    // Each fallback runs just if all before it found nothing, so an article without stock is
    // preferred to a packaging with the same code. The packaging queries search by code, hence
    // they are skipped when the article is already known.
    if (q->IsEmpty() && CodObiect < 1)
        leaga(interogareStoc(true));
    if (q->IsEmpty() && AduArticoleFaraStoc && CodObiect < 1)
        leaga(interogareFaraStocAmb());
    // 11.
    const int n = q->RecordCount();
    // One row goes straight onto the receipt, several open the selection window, none leads to the
    // unknown code message.
    if (n == 1)
        DoSelectArt(q.get());
    else if (n > 1)
    {
        // the manual choice among the rows found
        auto t = std::make_unique<TQlvDBMemTable>(nullptr);
        // The rows move to a table in memory because the window also shows store and account
        // names, two columns the query does not have. They have to be added before CreateDataSet.
        t->CopyFieldDefs(*q);
        t->FieldDefs().Add("Den_Gest", ftString, 30);
        t->FieldDefs().Add("Den_Ioart", ftString, 30);
        t->CreateDataSet();
        for (q->First(); !q->Eof(); q->Next())
        {
            t->Append();
            // Copied by field name, so the order of the columns does not matter and a field
            // missing from the copy is passed over.
            for (int i = 0; i < q->FieldCount(); ++i)
                if (TField *f = t->FindField(q->Fields(i)->FieldName()))
                    f->SetValue(q->Fields(i)->Value());
            t->FieldByName("Den_Gest")->SetAsString(GetDenGest(q->FieldByName("CODGEST")->AsLargeInt()));
            t->FieldByName("Den_IoArt")->SetAsString(GetDenIoArt(q->FieldByName("CODIOART")->AsLargeInt()));
            // The codes shown are those of the article's own record when it is found; otherwise
            // the ones from the query stay.
            if (KConst && KConst->SetRecordNartObj(q->FieldByName("CODOBIECT")->AsLargeInt()))
            {
                TDataSet *o = KConst->GetNArtObj();
                t->FieldByName("CodExtern")->SetAsString(o->FieldByName("CodExtern")->AsString());
                t->FieldByName("CodIntern")->SetAsString(o->FieldByName("CodIntern")->AsString());
            }
            t->Post();
        }
        t->First();
        // The window calls DoSelectArt itself for the chosen row while ShowModal is running. It
        // works on t without owning it, and being declared later it is destroyed first, before the
        // table it points to.
        std::unique_ptr<TEStocEmulare> f(new TEStocEmulare(this, t.get(), [this](TDataSet *d) { DoSelectArt(d); }));
        f->SingleSelection = true;
        f->StocReal = t.get();
        f->SetBounds(Left(), Top() + Height(), f->Width(), f->Height());
        f->ShowModal();
    }
    else
    {
        if (SupervizCodInexist)
        {
            std::unique_ptr<TFrmPassPers> p(new TFrmPassPers(nullptr));
            // When privileged users exist for this action, the loop lets nobody past until one of
            // them confirms with a non-zero code; cancelling just opens the window again. The
            // confirmation acknowledges the unknown code and adds no line, and the message below
            // still follows.
            if (p->ExistaPrivilegiati("EMULARE", "BarCode", String(), String(), "Accept cod necunoscut " + cod, true))
                while (!(p->ShowModal() == mrOk && p->CodPers != 0))
                    ;
        }
        MultiLangMsgDlg(TextModul("Ml", "mlCodDeBareInexistentInBazaDeDate", "Cod de bare inexistent in baza de date !"), String(), mtError, taCenter, {mbOK}, mbOK,
                        0);
    }
    // 12.
    ECodBare->SetText(String());
    // Puts the quantity back to 1, otherwise the 1.234 of a scale label would be applied to the
    // next article scanned.
    if (ECant->Caption() != "1")
        ECant->SetCaption("1");
}
