// The order window's outside sources of lines and reservations over the sandbox, shown offscreen: reservations
// taken from text files (a table of fixture files, also in UTF-8 with a byte-order mark and in windows-1250) and
// resolved on the named batches only; the remarks of terminal files, invalid dimensions, scanned lines without
// price, optional items of the current line, template table lists, remarks of linked client orders, and the checks
// before lines are taken from other documents or parcels; an input invoice's terminal file taken into an order of
// another session.
#include "tests/sales/OrderWindowFixture.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/inputs/IntrariFrm.h"
#include "documents/inputs/NIntrariDB.h"
#include "documents/linesources/CImpLiniiDoc.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBTables.h"
#include "framework/utils/DocsBackUp.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NDescriptoriDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "retail/bcs/InterfataBCS.h"
#include "retail/fiscal/EmulDRV.h"
#include "sales/offers/FisaMasFrm.h"

#include <QTemporaryDir>

#include <filesystem>
#include <map>
#include <vector>

FORMS_TEST_ENVIRONMENT;

void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using ordertests::OrderWindow;

namespace
{
constexpr int32_t fRez = TFrmComenzi::fCOMANDA1_Rezervat, fNec = TFrmComenzi::fCOMANDA1_Necesar;
const String Dir = String(TESTS_FIXTURES) + "/rezervari/";

class OrderSources : public OrderWindow
{
protected:
    TFrmComenzi *Comanda(const std::function<void(TDataSet *)> &Antet = {})
    {
        return Fereastra(18, {},
                         [&](TDataSet *t)
                         {
                             t->FieldByName("Operat")->SetAsInteger(1);
                             if (Antet)
                                 Antet(t);
                         });
    }
    // Article 1 in stock in unit 7201: serials LOT1 (4), LOT2 (5) and LOTĂ1 (6) of one receipt.
    void StocSerii()
    {
        for (const char *s : {
                 "INSERT INTO ncont (codcont, simbol) VALUES (9371, '371') ON CONFLICT DO NOTHING",
                 "INSERT INTO ioart (codioart, den_ioart) VALUES (11, 'Marfuri') ON CONFLICT DO NOTHING",
                 "INSERT INTO ioart1 (codioart1, codioart, alstart, alstop, anstart, lunastart, mg, cont, difpret, "
                 "aretvaneex) VALUES (9011, 11, 0, 999999, 2020, 1, 0, 9371, 0, 0) ON CONFLICT DO NOTHING",
                 "INSERT INTO ngest (codgest, den_gest, codsubunit) VALUES (7201, 'Depozit rezervari', 1793) "
                 "ON CONFLICT DO NOTHING",
                 "INSERT INTO nartobjimp (codobjimp, codobiect, codsubunit, gestimplicita, contimplicit) VALUES "
                 "(97601, 1, 1793, 7201, 11)",
                 "INSERT INTO nir (codnir, gest, operat, anulat, datanir, tipnir) VALUES (97201, 7201, 1, 0, "
                 "'2024-01-02', 1)",
                 "INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, umsec, pret, adaos, tva, tipserie, "
                 "rest, restum1, restum2, cantnir, tipdocachiz) VALUES (97211, 97201, 1, 11, 1, 10, 2, 0.19, 1, 15, "
                 "0, 0, 15, 1)",
                 "INSERT INTO nserii (codserie, serie) VALUES (97301, 'LOT1'), (97302, 'LOT2'), (97303, 'LOTĂ1')",
                 "INSERT INTO nirser (codnirser, codnirstoc, codserie, cantnir, rest) VALUES (97311, 97211, 97301, "
                 "4, 4), (97312, 97211, 97302, 5, 5), (97313, 97211, 97303, 6, 6)",
             })
            Exec(s);
    }
    // An article-1 line needing N (nothing reserved yet).
    int64_t LinieNecesar(double N)
    {
        Linie(
            [&](TDataSet *d)
            {
                d->FieldByName("TipLinie")->SetAsString("=");
                d->FieldByName("CuLansare")->SetAsInteger(0);
                d->FieldByName("Paritate")->SetAsFloat(1);
                d->FieldByName("CantComandat")->SetAsFloat(N);
                d->FieldByName("CantAcceptat")->SetAsFloat(N);
                d->FieldByName("RestAcceptat")->SetAsFloat(N);
                d->FieldByName("NecesarIni")->SetAsFloat(N);
                d->Fields(fNec)->SetAsFloat(N);
            });
        return L()->FieldByName("CodComanda1")->AsLargeInt();
    }
    double Rezervat(int64_t Linie)
    {
        EXPECT_TRUE(L()->Locate("CodComanda1", Variant(static_cast<long long>(Linie)), {}));
        return L()->Fields(fRez)->AsFloat();
    }
    // What the resolved reservations take of each serial.
    std::map<String, double> Luate()
    {
        std::map<String, double> r;
        for (m->Livr1->First(); !m->Livr1->Eof(); m->Livr1->Next())
            r[m->Livr1->FieldByName("Serie")->AsString()] += m->Livr1->FieldByName("Cant")->AsFloat();
        return r;
    }
    // Runs the command on a fixture file; the message box's and the error window's texts are kept.
    void Importa(const String &Fisier, String &Mesaj, String &Erori, bool AsteaptaMesaj, bool AsteaptaErori)
    {
        const String cale = Dir + Fisier;
        h.ExpectCommonDialog(
            [cale](TCommonDialog &d)
            {
                dynamic_cast<TOpenDialog &>(d).SetFileName(cale);
                return true;
            });
        doctests::DocTests::Mesaj msg;
        if (AsteaptaMesaj)
            ExpectMessage(msg);
        if (AsteaptaErori)
            h.ExpectModal(
                [&Erori](TCustomForm &f)
                {
                    TStrings *l = dynamic_cast<TEartNeidentif &>(f).Memo1->Lines();
                    for (int i = 0; i < l->Count(); ++i)
                        Erori += l->Strings(i) + "\n";
                    f.SetModalResult(mrOk);
                });
        f->Meniu("Preluare rezervari din fisier text")->OnClick(nullptr);
        Mesaj = msg.text;
    }
};
} // namespace

// The splitting and number check the import stands on keep an empty last piece and set the decimal comma.
TEST_F(OrderSources, TheSplitKeepsAnEmptyLastPieceAndTheNumberCheckSetsTheComma)
{
    struct Caz
    {
        const char *linie;
        std::vector<String> bucati;
    };
    for (const Caz &c : {Caz{"", {""}}, Caz{"a;;b;", {"a", "", "b", ""}}, Caz{"abc", {"abc"}}})
    {
        TStringList l;
        l.Add("inainte");
        emuldrv::SpargeLinie(c.linie, u';', &l);
        std::vector<String> r;
        for (int i = 1; i < l.Count(); ++i)
            r.push_back(l.Strings(i));
        EXPECT_EQ(r, c.bucati) << "[" << c.linie << "]";
        EXPECT_EQ(l.Strings(0), "inainte");
    }
    FormatSettings().DecimalSeparator = u'.';
    EXPECT_FALSE(emuldrv::IsFloat("12.5"));
    EXPECT_EQ(FormatSettings().DecimalSeparator, u',');
    EXPECT_TRUE(emuldrv::IsFloat("3,14"));
    EXPECT_FALSE(emuldrv::IsFloat(""));
    EXPECT_FALSE(emuldrv::IsFloat("1,000,5"));
}

// Each fixture file against the same order: one line of article 1 needing 10, with 1 already reserved.
TEST_F(OrderSources, ReservationsFromTextFilesAreCheckedWholeAndResolvedOnTheNamedSerialsOnly)
{
    StocSerii();
    Seteaza("ImpDateCheieArt", "0");
    struct Caz
    {
        const char *fisier;
        int cheie; // ImpDateCheieArt
        const char *mesaj;
        const char *erori;
        double rezervat;
        std::map<String, double> luate;
    };
    const std::vector<Caz> cazuri = {
        {"linie_goala.txt", 0, "Fisierul selectat nu respecta structura asteptata", "", 1, {}},
        {"linie_goala_final.txt", 0, "Fisierul selectat nu respecta structura asteptata", "", 1, {}},
        {"punct_si_virgula.txt", 0, "", "", 4, {{"LOT1", 4}}},
        {"serie_goala.txt", 0, "", "Serie necompletata ... Articol : 5940000000011\n", 1, {}},
        {"necunoscut.txt",
         0,
         "",
         "ID articol necunosctut ... NU-EXISTA\nCantitate eronata ... Articol : NU-EXISTA\n",
         1,
         {}},
        {"cod_intern.txt", 2, "", "", 3, {{"LOT2", 3}}},
        {"cod_intern.txt", 0, "", "ID articol necunosctut ... P001\n", 1, {}},
        {"punct_si_virgula.txt",
         2,
         "",
         "ID articol necunosctut ... 5940000000011\nID articol necunosctut ... "
         "5940000000011\n",
         1,
         {}},
        {"peste_stoc.txt", 0, "", "", 6, {{"LOT1", 4}}},
        {"utf8_bom.txt", 0, "", "", 2, {{"LOTĂ1", 2}}},
        {"windows1250.txt", 0, "", "", 3, {{"LOTĂ1", 3}}},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE((String(c.fisier) + " key " + IntToStr(c.cheie)).toStdString());
        Seteaza("ImpDateCheieArt", IntToStr(c.cheie));
        Comanda();
        const int64_t linie = LinieNecesar(10);
        L()->Edit();
        L()->Fields(fRez)->SetAsFloat(1);
        L()->Post();
        String mesaj, erori;
        Importa(c.fisier, mesaj, erori, *c.mesaj, *c.erori);
        EXPECT_EQ(mesaj, *c.mesaj ? doctests::Shown(c.mesaj) : String());
        EXPECT_EQ(erori, String(c.erori));
        EXPECT_DOUBLE_EQ(Rezervat(linie), c.rezervat);
        EXPECT_EQ(Luate(), c.luate);
        EXPECT_FALSE(f->PrelRezervariDinTxt);
        if (*c.mesaj || *c.erori)
            EXPECT_TRUE(f->RestRezervStoc.empty()) << "a refused file caps nothing later";
    }
}

// Two order lines of the article: the file's whole quantity goes on the first; the second keeps nothing.
TEST_F(OrderSources, ReservationsOfAnArticleGoOnItsFirstOrderLine)
{
    StocSerii();
    Comanda();
    const int64_t prima = LinieNecesar(5), aDoua = LinieNecesar(5);
    String mesaj, erori;
    Importa("punct_si_virgula.txt", mesaj, erori, false, false);
    EXPECT_DOUBLE_EQ(Rezervat(prima), 4);
    EXPECT_DOUBLE_EQ(Rezervat(aDoua), 0);
    EXPECT_EQ(Luate(), (std::map<String, double>{{"LOT1", 4}}));
    EXPECT_DOUBLE_EQ(f->RestRezervStoc["1"]["LOT1"], 0) << "what the take-over used is gone from the rest";
}

// Terminal file remarks follow the order's own without a separator, and the import flag falls again.
TEST_F(OrderSources, RemarksOfATerminalFileFollowTheOrdersOwn)
{
    Seteaza("InterfataBCS", "1");
    Seteaza("DirImportCmdCl", ProgramFolder());
    Comanda([](TDataSet *t) { t->FieldByName("Obs")->SetAsString("X"); });
    auto camp = [](const String &Obs)
    {
        QStringList r;
        for (int i = 0; i < TStructura::NrCampuri; ++i)
            r << (i == 0 ? String("5940000000011") : i == 1 ? String("0") : i == 2 ? String("1") : i == 18 ? Obs : String());
        return r.join(",");
    };
    const String cale = IncludeTrailingPathDelimiter(ProgramFolder()) + "cmdsrc_bcs.txt";
    TStringList fisier;
    fisier.Add(camp("A"));
    fisier.Add(camp("B"));
    fisier.SaveToFile(cale);
    f->BCS_Comandat->DoImportBCS("cmdsrc_bcs.txt");
    DeleteFile(cale);
    EXPECT_EQ(H()->FieldByName("Obs")->AsString(), "XA B");
    EXPECT_FALSE(f->flgFromImport);
}

// A terminal line with dimensions the article does not accept warns and opens the unit dialog; valid ones do not.
TEST_F(OrderSources, InvalidDimensionsOfATerminalLineWarnAndOpenTheUnitDialog)
{
    Exec("INSERT INTO nartdim (codnartdim, codarticol, tip, d1, d2, d3) VALUES (97701, 1, 0, 10, 0, 0)");
    Comanda();
    int dialoguri = 0;
    f->CereCantDinRelatiiUM = [&] { ++dialoguri; };
    Linie(
        [](TDataSet *d)
        {
            d->FieldByName("Den_Articol")->SetAsString("Paine 500g");
            d->FieldByName("D1")->SetAsFloat(5);
        });
    Mesaj mesaj;
    ExpectMessage(mesaj);
    f->AfterLinieBCSImportata(L());
    EXPECT_EQ(mesaj.text, doctests::Shown("Dimensiuni invalide la articolul:##Paine 500g##Corecteaza situatia.#"));
    EXPECT_EQ(dialoguri, 1);
    L()->Edit();
    L()->FieldByName("D1")->SetAsFloat(10);
    L()->Post();
    f->AfterLinieBCSImportata(L());
    EXPECT_EQ(dialoguri, 1) << "valid dimensions: no warning, no dialog";
}

// A scanned line that finds no price asks it only with "CerePret" on.
TEST_F(OrderSources, AScannedLineWithoutPriceAsksItOnlyWhenTheFirmSaysSo)
{
    for (const auto &[cere, intrebari] : {std::pair{"1", 1}, std::pair{"0", 0}})
    {
        SCOPED_TRACE(cere);
        Seteaza("CerePret", cere);
        Comanda();
        int n = 0;
        f->CereValoare = [&](const String &Coloana, const String &Text, bool)
        {
            ++n;
            EXPECT_EQ(Coloana, "PU");
            EXPECT_EQ(Text, "Pret|");
            return 0;
        };
        Linie([](TDataSet *d) { d->FieldByName("CodObiect")->SetAsInteger(3); });
        f->AfterLinieScanImportata(L());
        EXPECT_EQ(n, intrebari);
        EXPECT_DOUBLE_EQ(L()->FieldByName("PU")->AsFloat(), 0);
    }
}

// Optional items of the current line: the base is not added again; unticked rows and rows of quantity 0 are
// skipped; a ticked row of 2 on a base of 3 gives 6; a service gets "S".
TEST_F(OrderSources, OptionalItemsOfTheCurrentLineMultiplyByTheBaseQuantity)
{
    Exec("UPDATE nart SET tiparticol = 1 WHERE codarticol = 3");
    Exec("INSERT INTO nartopt (codnartopt, codobiect, codobiectopt, standard, cant) VALUES (97801, 1, 2, 1, 2), "
         "(97802, 1, 4, 1, 0), (97803, 1, 5, 0, 1), (97804, 1, 3, 1, 1)");
    Comanda();
    Linie(
        [](TDataSet *d)
        {
            d->FieldByName("CantAcceptat")->SetAsFloat(3);
            d->FieldByName("Den_Articol")->SetAsString("Paine 500g");
        });
    String titlu;
    int randuri = 0;
    f->RuleazaOptionale = [&](TDataSet *o, const String &t)
    {
        titlu = t;
        randuri = o->RecordCount();
        return true;
    };
    h.ExpectModal(
        [&](TCustomForm &d)
        {
            EXPECT_EQ(h.Find<TEdit>(&d, "MsgEdit")->Text(), "3");
            h.Click(h.Find<TButton>(&d, "BtnOK"));
        });
    f->Meniu("Optionale pentru linia curenta")->OnClick(f->Meniu("Optionale pentru linia curenta"));
    EXPECT_EQ(titlu, "Paine 500g");
    EXPECT_EQ(randuri, 4);
    std::vector<String> linii;
    for (L()->First(); !L()->Eof(); L()->Next())
        linii.push_back(L()->FieldByName("CodObiect")->AsString() + " " + L()->FieldByName("TipLinie")->AsString() +
                        " " + FloatToStr(L()->FieldByName("CantComandat")->AsFloat()) + "/" +
                        FloatToStr(L()->FieldByName("CantAcceptat")->AsFloat()));
    ASSERT_EQ(linii.size(), 3u);
    EXPECT_EQ(linii[1], "2 = 6/6");
    EXPECT_EQ(linii[2], "3 S 3/3");
    EXPECT_EQ(f->CodOptionale, 0);
    EXPECT_FALSE(f->flgFromImport);

    // a cancelled base quantity adds nothing
    h.ExpectModal([&](TCustomForm &d) { h.Click(h.Find<TButton>(&d, "BtnRenunt")); });
    L()->First();
    f->Optionalepentruliniacurenta1Click(nullptr);
    EXPECT_EQ(L()->RecordCount(), 3);
    EXPECT_EQ(f->CodOptionale, 0);
}

// A production order's template also carries its materials and labour; other kinds the header, lines and the two
// extension tables.
TEST_F(OrderSources, TheTemplateTableListFollowsTheOrderKind)
{
    Fereastra(53);
    EXPECT_EQ(f->ListaTabeleSablon(), "COMANDTABLE;M0;\r\nCOMAND1;U0;M1;\r\nCOMANDC;U0;U1;\r\nCOMANDC1;U0;U1;\r\n"
                                      "CMDPRODMAT;U0;U1;\r\nCMDPRODMAN;U0;U1;");
    Fereastra(18);
    EXPECT_EQ(f->ListaTabeleSablon(), "COMANDTABLE;M0;\r\nCOMAND1;U0;M1;\r\nCOMANDC;U0;U1;\r\nCOMANDC1;U0;U1;");
}

// The distinct remarks of the client orders linked to a production order, joined by ";" and cut at 200.
TEST_F(OrderSources, RemarksOfLinkedClientOrdersAreJoinedAndCutAt200)
{
    const String lung(150, QChar('a')), scurt(80, QChar('b'));
    Exec("INSERT INTO comanda (codcomanda, tipdoc, datadoc, an, luna, subunitatea, obs) VALUES (97901, 18, "
         "DATE '2024-01-10', 2024, 1, 1793, '" +
         lung + "'), (97902, 18, DATE '2024-01-11', 2024, 1, 1793, '" + scurt +
         "'), (97903, 18, DATE '2024-01-12', 2024, 1, 1793, '" + lung + "')");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect) VALUES (97911, 97901, 1), (97912, 97902, 1), "
         "(97913, 97903, 1)");
    Fereastra(53, {}, [](TDataSet *t) { t->FieldByName("Obs")->SetAsString("vechi"); });
    Linie();
    for (int64_t l : {97911, 97912, 97913})
    {
        m->CmdLink->Append();
        m->CmdLink->FieldByName("CodComanda1")->SetAsLargeInt(L()->FieldByName("CodComanda1")->AsLargeInt());
        m->CmdLink->FieldByName("CodLinieComanda")->SetAsLargeInt(l);
        m->CmdLink->Post();
    }
    ASSERT_TRUE(f->PreiaObsCli);
    f->PreiaObsCli();
    const String tot = lung + ";" + scurt;
    EXPECT_EQ(H()->FieldByName("Obs")->AsString(), tot.left(200)) << "each remark once, replacing the old";
}

// Lines from other documents: no date refuses before any window; custody needs the partner and is taken without
// merging, with automatic reservation; the group's supplier orders arrive as client-order lines.
TEST_F(OrderSources, TakingArticlesFromOtherDocumentsChecksFirstAndSetsTheSourceKind)
{
    Comanda([](TDataSet *t) { t->FieldByName("DataDoc")->Clear(); });
    int ferestre = 0;
    std::vector<std::tuple<int, int, bool, bool, bool, int64_t, String>> importuri;
    auto hook = [&](TImportLiniiDoc &i)
    {
        ++ferestre;
        importuri.emplace_back(i.FTipDocImportat, i.FTipDocDestinatie, i.StornoAvizCustodieIntrare, i.FaraCumulare,
                               i.AutoRezervare, i.CodPart, i.Caption);
    };
    f->RuleazaImportLinii = hook;
    Mesaj mesaj;
    ExpectMessage(mesaj);
    f->Meniu("Preluare articole de pe facturi de la furnizori")->OnClick(nullptr);
    EXPECT_EQ(mesaj.text, doctests::Shown("Introdu mai intai data documentului"));
    EXPECT_EQ(ferestre, 0);

    Comanda();
    f->RuleazaImportLinii = hook;
    ExpectMessage(mesaj);
    f->PrelAvizCustClick(nullptr);
    EXPECT_EQ(mesaj.text, doctests::Shown("Selecteaza partenerul !"));
    EXPECT_EQ(ferestre, 0);

    Comanda([](TDataSet *t) { t->FieldByName("Partener")->SetAsInteger(7001); });
    f->RuleazaImportLinii = hook;
    f->PrelAvizCustClick(nullptr);
    f->Preluarearticoledepefacturiintraredelafurnizori1Click(nullptr);
    f->PreluarearticoledepecomenzifurnizoriHoldingClick(nullptr);
    ASSERT_EQ(importuri.size(), 3u);
    EXPECT_EQ(importuri[0], std::make_tuple(2, 18, true, true, true, int64_t(7001), String("Documente de intrare")));
    EXPECT_EQ(importuri[1], std::make_tuple(1, 18, false, false, false, int64_t(0), String("Documente de intrare")));
    EXPECT_EQ(std::get<0>(importuri[2]), 8);
    EXPECT_EQ(std::get<1>(importuri[2]), 18);
    EXPECT_FALSE(f->flgFromImport);
    EXPECT_EQ(g_ProcTVADoc, -1);

    Fereastra(8, {}, [](TDataSet *t) { t->FieldByName("Partener")->SetAsInteger(7001); });
    importuri.clear();
    f->RuleazaImportLinii = hook;
    f->PreluarearticoledepecomenzifurnizoriHoldingClick(nullptr);
    ASSERT_EQ(importuri.size(), 1u);
    EXPECT_EQ(std::get<1>(importuri[0]), 18) << "whatever the destination order's own kind";
}

// A partner without internal parcels gets the message and no chooser.
TEST_F(OrderSources, NoParcelsForThePartnerSaysSo)
{
    Comanda([](TDataSet *t) { t->FieldByName("Partener")->SetAsInteger(7001); });
    int alegeri = 0;
    f->RuleazaSelAvizCmd = [&](TESelAvizCmd &) { ++alegeri; };
    Mesaj mesaj;
    ExpectMessage(mesaj);
    f->PrelDinColetClick(nullptr);
    EXPECT_EQ(mesaj.text, doctests::Shown("Nu exista articole coletate pentru acest partener !"));
    EXPECT_EQ(alegeri, 0);
}

// Red lines: the partner's output invoices, in red, from the chosen number of past months (none on Cancel); the
// window's red flag is on only while the import runs.
TEST_F(OrderSources, RedLinesComeFromThePartnersOutputInvoicesOfTheMonthsAsked)
{
    for (const bool ok : {true, false})
    {
        SCOPED_TRACE(ok);
        Comanda([](TDataSet *t) { t->FieldByName("Partener")->SetAsInteger(7001); });
        int rulari = 0;
        f->RuleazaImportLinii = [&](TImportLiniiDoc &i)
        {
            ++rulari;
            EXPECT_EQ(i.FTipDocImportat, 19);
            EXPECT_EQ(i.FTipDocDestinatie, 18);
            EXPECT_TRUE(i.DocRosu);
            EXPECT_EQ(i.CodPart, 7001);
            EXPECT_EQ(i.Caption, "Preluare documente in rosu");
            EXPECT_EQ(i.LuniAnterioare, ok ? 6 : -1);
            EXPECT_TRUE(f->flgFromPozRosu);
            EXPECT_EQ(g_TipDocImportat, 19);
        };
        h.ExpectModal(
            [&](TCustomForm &d)
            {
                if (!ok)
                {
                    h.Click(h.Find<TButton>(&d, "BtnRenunt"));
                    return;
                }
                h.SetText(h.Find<TEdit>(&d, "MsgEdit"), "6");
                h.Click(h.Find<TButton>(&d, "BtnOK"));
            });
        f->Meniu("Generare pozitii in rosu pentru documentul ...")->OnClick(nullptr);
        EXPECT_EQ(rulari, 1);
        EXPECT_FALSE(f->flgFromPozRosu);
        EXPECT_EQ(g_ProcTVADoc, -1);
    }
}

// The waiting exchange files of a kind's folder, by name, each an item; files already taken (".TX~") are not.
TEST_F(OrderSources, TheImportMenuListsTheWaitingExchangeFilesByName)
{
    const String dir = IncludeTrailingPathDelimiter(ProgramFolder()) + "cmdsrc_bcs/";
    ForceDirectories(dir);
    for (const char *n : {"F_2.txt", "F_1.TXT", "F_0.TX~", "AE_1.txt", "F_3.xls"})
    {
        TStringList l;
        l.SaveToFile(dir + n);
    }
    Comanda();
    Seteaza("InterfataBCS", "1");
    Seteaza("DirImportCmdCl", dir);
    TBCS b(18, TImportBCS, L(), tBCSText);
    TMenuItem item(nullptr);
    b.CheckFilesToImport(&item);
    std::vector<String> r;
    for (int i = 0; i < item.Count(); ++i)
        r.push_back(item.Items(i)->Caption());
    EXPECT_EQ(r, (std::vector<String>{"Cauta fisier ", "Import BCS prin scanare coduri 2D ", "AE_1.txt", "F_1.TXT",
                                      "F_2.txt"}));
    Seteaza("DirImportCmdCl", dir + "lipsa");
    b.CheckFilesToImport(&item);
    ASSERT_EQ(item.Count(), 1);
    EXPECT_EQ(item.Items(0)->Caption(), "!!! Cale fisiere import negasita  !!!");
    for (const char *n : {"F_2.txt", "F_1.TXT", "F_0.TX~", "AE_1.txt", "F_3.xls"})
        DeleteFile(dir + n);
}

// A template saved from an order and loaded into a new one brings the lines as new rows; a saved
// order takes none; a client order's template has no materials or labour tables.
TEST_F(OrderSources, ATemplateGoesOnlyIntoANewOrderAndCarriesItsKindsTables)
{
    Comanda();
    const String director = [&]
    {
        const String cod = QlvMacheteCod ? QlvMacheteCod(m->Tag()) : String();
        TDocBackUp b(m, m->Tag(), 0, "Sablon_" + cod, true);
        return b.GetDirectory();
    }();
    std::filesystem::remove_all(director.toStdString());
    Linie([](TDataSet *d) { d->FieldByName("CodObiect")->SetAsInteger(1); });
    Linie([](TDataSet *d) { d->FieldByName("CodObiect")->SetAsInteger(2); });
    // the template list also offers the folder the save makes for the kind itself
    auto alege = [&](const String &Text)
    {
        h.ExpectModal(
            [this, Text](TCustomForm &d)
            {
                auto &l = dynamic_cast<TQlvListDialogFrm &>(d);
                h.ProcessMessages();
                h.Type(l.Grid, Text);
                h.Key(l.Grid, VK_RETURN);
            });
    };
    alege("...sablon nou");
    h.ExpectModal(
        [&](TCustomForm &d)
        {
            h.SetText(h.Find<TEdit>(&d, "MsgEdit"), "S1");
            h.Click(h.Find<TButton>(&d, "BtnOK"));
        });
    Mesaj ok;
    ExpectMessage(ok);
    f->SalvareSABLONnou1Click(nullptr);
    EXPECT_EQ(ok.text, doctests::Shown("Salvare OK."));
    std::set<String> fisiere;
    for (const auto &e : std::filesystem::directory_iterator((director + "S1").toStdString()))
        fisiere.insert(UpperCase(String::fromStdString(e.path().filename().string())));
    EXPECT_TRUE(fisiere.count("COMANDTABLE.FDS") && fisiere.count("COMAND1.FDS"));
    EXPECT_FALSE(fisiere.count("CMDPRODMAT.FDS") || fisiere.count("CMDPRODMAN.FDS"));

    // a saved order, browsed: nothing comes
    Stocata(18);
    f->ImportdinSABLON1Click(nullptr);
    EXPECT_EQ(L()->RecordCount(), 0);

    // a new one
    Comanda();
    alege("S1");
    Mesaj restaurat;
    ExpectMessage(restaurat);
    f->ImportdinSABLON1Click(nullptr);
    EXPECT_EQ(restaurat.text, doctests::Shown("Restaurare OK."));
    std::vector<int64_t> obiecte;
    for (L()->First(); !L()->Eof(); L()->Next())
    {
        obiecte.push_back(L()->FieldByName("CodObiect")->AsLargeInt());
        EXPECT_LE(L()->FieldByName("CodComanda1")->AsLargeInt(), 0) << "a new row";
    }
    EXPECT_EQ(obiecte, (std::vector<int64_t>{1, 2}));
    std::filesystem::remove_all(director.toStdString());
}

namespace
{
// The article row the sheet's article search answers.
std::unique_ptr<TMemTable> ArticolFisa(int Relatie, int64_t UM1)
{
    auto a = std::make_unique<TMemTable>(nullptr);
    a->FieldDefs().Add("CodObiect", ftLargeint, 0);
    a->FieldDefs().Add("DenObiect", ftString, 100);
    a->FieldDefs().Add("UM", ftLargeint, 0);
    a->FieldDefs().Add("UM1", ftLargeint, 0);
    a->FieldDefs().Add("RelatieUM1", ftInteger, 0);
    a->FieldDefs().Add("ProcTVA", ftFloat, 0);
    a->FieldDefs().Add("TipArticol", ftInteger, 0);
    a->CreateDataSet();
    a->Append();
    a->Fields(0)->SetAsLargeInt(1);
    a->Fields(1)->SetAsString("Paine 500g");
    a->Fields(2)->SetAsLargeInt(1);
    a->Fields(3)->SetAsLargeInt(UM1);
    a->Fields(4)->SetAsInteger(Relatie);
    a->Fields(5)->SetAsFloat(19);
    a->Fields(6)->SetAsInteger(0);
    a->Post();
    return a;
}
} // namespace

// The measurement sheet of a client order: pieces of the main unit asked one by one until one is cancelled; on OK
// one line per piece with parity 1 and value 0, the term from the delivery days, nothing accepted under
// "AcceptZero"; OK without an article stays.
TEST_F(OrderSources, TheMeasurementSheetAddsOneLinePerPiece)
{
    for (const bool zero : {false, true})
    {
        SCOPED_TRACE(zero);
        Seteaza("ValidTermenL", "1");
        Seteaza("ZileLivrare", "5");
        Seteaza("AcceptZero", zero ? "1" : "0");
        Seteaza("CerePret", "0");
        Comanda();
        auto articol = ArticolFisa(0, 0);
        String total;
        f->RuleazaFisaMas = [&](TFrmFisaMas &s)
        {
            EXPECT_FALSE(s.PoateInchide()) << "no article yet";
            std::vector<double> piese = {2, 3.5};
            s.AlegeArticol = [&]() -> TDataSet * { return articol.get(); };
            s.CereValoare = [&](TDataSet *t, const String &Camp, const String &Text)
            {
                EXPECT_EQ(Camp, "Cant");
                EXPECT_EQ(Text.left(9), "Comandat|");
                if (piese.empty())
                    return 0;
                t->FieldByName(Camp)->SetAsFloat(piese.front());
                piese.erase(piese.begin());
                return 1;
            };
            s.AlegeCatPret = [] { return int64_t(0); };
            s.bArticolClick();
            total = s.PValoare->Caption();
            EXPECT_EQ(s.Fisa->RecordCount(), 2) << "the cancelled piece is gone";
            EXPECT_TRUE(s.PoateInchide());
            s.DupaOk();
        };
        Mesaj inexistent;
        ExpectMessage(inexistent);
        f->Meniu("Fisa de masuratori")->OnClick(f->Meniu("Fisa de masuratori"));
        EXPECT_EQ(inexistent.text, doctests::Shown("Articol inexistent !"));
        EXPECT_EQ(total, "5,5");
        std::vector<String> linii;
        for (L()->First(); !L()->Eof(); L()->Next())
            linii.push_back(L()->FieldByName("CodObiect")->AsString() + " " + L()->FieldByName("TipLinie")->AsString() +
                            " " + FloatToStr(L()->FieldByName("CantComandat")->AsFloat()) + "/" +
                            FloatToStr(L()->FieldByName("CantAcceptat")->AsFloat()) + " p" +
                            FloatToStr(L()->FieldByName("Paritate")->AsFloat()) + " " +
                            FormatDateTime("dd.mm.yyyy", L()->FieldByName("Termen")->AsDateTime()));
        const String a = zero ? "0" : "2", b = zero ? "0" : "3,5";
        EXPECT_EQ(linii, (std::vector<String>{"1 = 2/" + a + " p1 20.01.2024", "1 = 3,5/" + b + " p1 20.01.2024"}));
    }
}

// A dimension copied down the pieces from its title, only where the relation uses it.
TEST_F(OrderSources, TheMeasurementSheetCopiesAnActiveDimensionDown)
{
    Comanda();
    TFrmFisaMas s(L(), 18, 0, false, EncodeDate(2024, 1, 15), 0, 0);
    auto articol = ArticolFisa(1, 2);
    ASSERT_TRUE(s.AfterChooseArt(articol.get()));
    s.ShowForComp();
    int piese = 0;
    s.CereRelatiiUM = [&]
    {
        if (++piese > 3)
            return false;
        s.Fisa->FieldByName("D1")->SetAsFloat(piese);
        s.Fisa->FieldByName("D2")->SetAsFloat(piese);
        return true;
    };
    s.bAddClick();
    ASSERT_EQ(s.Fisa->RecordCount(), 3);
    s.Fisa->First();
    s.CopiazaDimensiunea(2);
    s.CopiazaDimensiunea(1);
    std::vector<String> r;
    for (s.Fisa->First(); !s.Fisa->Eof(); s.Fisa->Next())
        r.push_back(FloatToStr(s.Fisa->FieldByName("D1")->AsFloat()) + "x" +
                    FloatToStr(s.Fisa->FieldByName("D2")->AsFloat()));
    EXPECT_EQ(r, (std::vector<String>{"1x1", "1x2", "1x3"})) << "D2 is not used by relation 1";
}

// A browsed order takes no file: the stop mark, no file dialog, the line as it was.
TEST_F(OrderSources, ABrowsedOrderTakesNoReservationFile)
{
    Stocata(18, "operat = 1");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, tiplinie, cantcomandat, cantacceptat, "
         "restacceptat, paritate, culansare) VALUES (97921, " +
         IntToStr(codComanda) + ", 1, '=', 10, 10, 10, 1, 0)");
    // the order read again with its line
    f.reset();
    m->ComandTable->Close();
    ASSERT_TRUE(list->Go(codComanda));
    m->ComandTable->Open();
    f = std::make_unique<TFrmComenzi>(nullptr);
    f->Show();
    h.ProcessMessages();
    ASSERT_EQ(m->ComandTable->NetState(), dsNetBrowse);
    ASSERT_FALSE(L()->IsEmpty());
    int semne = 0;
    auto vechi = QlvDBTablesHooks().ShowStopMark;
    QlvDBTablesHooks().ShowStopMark = [&](TComponent *, TObject *) { ++semne; };
    f->Meniu("Preluare rezervari din fisier text")->OnClick(nullptr);
    QlvDBTablesHooks().ShowStopMark = vechi;
    EXPECT_EQ(semne, 1);
    EXPECT_DOUBLE_EQ(L()->Fields(fRez)->AsFloat(), 0);
}

namespace
{
// A terminal file waiting in the client orders' folder is taken from the add menu into a new order; saved, the
// order's lines are read back by another session and the file is marked processed and leaves the menu.
TEST_F(OrderSources, ATerminalFileTakenFromTheMenuIsSavedWithTheOrderAndThenMarkedProcessed)
{
    const String dir = IncludeTrailingPathDelimiter(ProgramFolder()) + "cmdsrc_meniu/";
    ForceDirectories(dir);
    TStringList fisier;
    fisier.Add("5940000000011,0,2,3.5");
    fisier.Add("5940000000028,0,1.25,10.04");
    fisier.SaveToFile(dir + "F_77.TXT");
    Seteaza("InterfataBCS", "1");
    Seteaza("DirImportCmdCl", dir);
    Fereastra(18, {},
              [](TDataSet *h)
              {
                  h->FieldByName("NrDoc")->SetAsInteger(77);
                  h->FieldByName("Partener")->SetAsInteger(1);
                  h->FieldByName("CodLocatie")->SetAsInteger(3);
                  h->FieldByName("CodFiscal")->SetAsInteger(1);
                  h->FieldByName("DataDoc")->SetAsDateTime(EncodeDate(2024, 3, 15));
                  h->FieldByName("Curs")->SetAsFloat(1);
                  h->FieldByName("Operat")->SetAsInteger(1);
              });
    if (!f->Nav->DataSource())
        f->Nav->SetDataSource(f->MainSource());
    auto fisiere = [&]
    {
        f->PopUpAdd->OnPopup(f->PopUpAdd);
        TMenuItem *meniu = nullptr;
        for (int i = 0; i < f->PopUpAdd->Items()->Count(); ++i)
            if (f->PopUpAdd->Items()->Items(i)->Name() == "ImportdelainterfataBCS1")
                meniu = f->PopUpAdd->Items()->Items(i);
        std::vector<TMenuItem *> r;
        for (int i = 0; meniu && i < meniu->Count(); ++i)
            if (meniu->Items(i)->Caption() == "F_77.TXT")
                r.push_back(meniu->Items(i));
        return r;
    };
    std::vector<TMenuItem *> f77 = fisiere();
    ASSERT_EQ(f77.size(), 1u);
    MsgDlgUnattended = true;
    f77[0]->OnClick(f77[0]);
    f->Nav->DoOperation(nopPost);
    MsgDlgUnattended = false;
    ASSERT_EQ(H()->State(), dsBrowse);
    const String cod = IntToStr(H()->FieldByName("CodComanda")->AsLargeInt());
    TQlvSQLConnection *alta = NewConnection();
    alta->Open();
    EXPECT_EQ(Scalar(alta, "SELECT count(*) || '/' || sum(cantcomandat * pu)::numeric(12, 4) FROM comanda1 "
                           "WHERE codcomanda = " + cod),
              "2/19.5500") << "2 × 3.5 + 1.25 × 10.04";
    alta->Close();
    EXPECT_FALSE(FileExists(dir + "F_77.TXT"));
    EXPECT_TRUE(FileExists(dir + "F_77.TX~"));
    EXPECT_TRUE(fisiere().empty()) << "gone from the menu";
    DeleteFile(dir + "F_77.TX~");
}
} // namespace

namespace
{
// A decimal text of the exchange files ("-12.5", at most five decimals) in hundred-thousandths, read without
// floating point so that the sum below is the file's own.
long long Zecimi5(const QString &Text)
{
    QString t = Text.trimmed();
    const bool minus = t.startsWith('-');
    if (minus)
        t.remove(0, 1);
    const QStringList parti = t.split('.');
    EXPECT_LE(parti.size(), 2) << Text.toStdString();
    const QString zec = parti.size() > 1 ? parti[1] : QString();
    EXPECT_LE(zec.size(), 5) << Text.toStdString();
    bool ok1 = false, ok2 = false;
    const long long v = parti[0].toLongLong(&ok1) * 100000 + zec.leftJustified(5, '0').toLongLong(&ok2);
    EXPECT_TRUE(ok1 && ok2) << Text.toStdString();
    return minus ? -v : v;
}

// An input invoice saved through its window writes the terminals' file of its lines; another session takes that file
// from a client order's add menu and saves the order: its lines, read back by plain SQL on a third connection,
// are one per line of the file and add up, as the invoice's lines do, to the file's own quantity × price to the cent,
// and the file is marked processed and leaves the menu.
TEST_F(OrderSources, AnInputInvoiceSentToTheTerminalsIsTakenIntoAClientOrderOfAnotherSession)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const String dir = tmp.path();
    // the input half posts through the posting engine in the session's subunit, as a supplier invoice does
    SetMachete();
    Exec("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, anstart, lunastart, faraconta) VALUES (91793, 1793, "
         "2000, 1, 0) ON CONFLICT DO NOTHING");
    PlanConturi();
    ContabilPartener(1);
    Seteaza("InterfataBCS", "1");
    Seteaza("DirExportFactInt", dir);
    Seteaza("DirImportCmdCl", dir);
    Holder();

    TQlvDBModule::AllocModule(IntrariDB, &TIntrariDB::Make, a);
    IntrariDB->SetTag(1);
    if (TDataSet *lista = IntrariDB->V_LISTA_INTRARI->GetView(1); !lista->Active())
        lista->Open();
    TQlvDBMasterTable *t = IntrariDB->IntrTable;
    t->Open();
    t->SkipCancelMess = true;
    t->NetAppend();
    t->Fields(fINTRARI_NrDoc)->SetAsInteger(7311);
    t->Fields(fINTRARI_DataDoc)->SetAsDateTime(EncodeDate(2024, 1, 12));
    t->Fields(fINTRARI_TVAIncasare)->SetAsInteger(0);
    t->Fields(fINTRARI_Partener)->SetAsInteger(1);
    t->Fields(fINTRARI_CodFiscal)->SetAsInteger(1);
    t->Fields(fINTRARI_CodLocatie)->SetAsInteger(3);
    t->Fields(fINTRARI_Operat)->SetAsInteger(1);
    ContPartenerDocument(IntrariDB->IoPartDoc, 1);
    auto fi = std::make_unique<TFrmIntrari>(nullptr);
    fi->Show();
    h.ProcessMessages();
    // bread, and milk by the litre whose value falls between two cents; each received on the invoice's note
    struct Poz
    {
        int64_t obiect;
        double cant, pu;
    };
    const Poz pozitii[] = {{1, 10, 3.57}, {2, 2.125, 10.04}};
    TQlvDBDetailTable *l = IntrariDB->Intrari1, *n = IntrariDB->NIR, *s = IntrariDB->NirStoc;
    bool primaNota = true;
    // the lines as the database would hold them: the window's field-change rules stay out of their making
    fi->SkipDtCh = true;
    fi->SkipNirStocDataChange = true;
    for (const Poz &p : pozitii)
    {
        l->Append();
        l->Fields(fINTRARI1_TipLinie)->SetAsString("=");
        l->Fields(fINTRARI1_CodObiect)->SetAsLargeInt(p.obiect);
        l->Fields(fINTRARI1_Cant)->SetAsFloat(p.cant);
        l->Fields(fINTRARI1_PU)->SetAsFloat(p.pu);
        l->Fields(fINTRARI1_Valoare)->SetAsFloat(RoundTo(p.cant * p.pu, -2));
        l->Fields(fINTRARI1_TVA)->SetAsFloat(0);
        l->Fields(fINTRARI1_Paritate)->SetAsFloat(1);
        l->Fields(fINTRARI1_DenObiect)->SetAsString("Articol " + IntToStr(p.obiect));
        l->Fields(fINTRARI1_CodTVA)->SetAsInteger(1);
        l->Fields(fINTRARI1_ProcTVA)->SetAsFloat(19);
        l->Post();
        if (primaNota)
        {
            // no reception book is defined: the new note says so
            doctests::DocTests::Mesaj carnet;
            ExpectMessage(carnet);
            n->Append();
            n->Fields(fNIR_CarnetNir)->SetAsInteger(41);
            n->Fields(fNIR_NrNir)->SetAsInteger(7311);
            n->Fields(fNIR_DataNir)->SetAsDateTime(EncodeDate(2024, 1, 12));
            n->Fields(fNIR_Gest)->SetAsInteger(1);
            n->Fields(fNIR_Operat)->SetAsInteger(1);
            n->Post();
            primaNota = false;
        }
        s->Append();
        s->Fields(fNIRSTOC_CodNir)->SetAsLargeInt(n->Fields(fNIR_CodNir)->AsLargeInt());
        s->Fields(fNIRSTOC_CodIntr1)->SetAsLargeInt(l->Fields(fINTRARI1_CodIntr1)->AsLargeInt());
        s->Fields(fNIRSTOC_CodObiect)->SetAsLargeInt(p.obiect);
        s->Fields(fNIRSTOC_CodIoArt)->SetAsInteger(1);
        s->Fields(fNIRSTOC_CantNir)->SetAsFloat(p.cant);
        s->Fields(fNIRSTOC_CantFurn)->SetAsFloat(p.cant);
        s->Fields(fNIRSTOC_Pret)->SetAsFloat(p.pu);
        s->Fields(fNIRSTOC_Paritate)->SetAsFloat(1);
        s->Fields(fNIRSTOC_Denobiect)->SetAsString("Articol " + IntToStr(p.obiect));
        s->Fields(fNIRSTOC_TipSerie)->SetAsInteger(0);
        s->Post();
    }
    fi->SkipDtCh = false;
    fi->SkipNirStocDataChange = false;
    ASSERT_NO_THROW(fi->QlvDBDefNavigatorToolbar1->DoOperation(nopPost));
    EXPECT_EQ(h.PendingExpectations(), 0);
    ASSERT_EQ(t->NetState(), dsNetBrowse);
    const String factura = IntToStr(t->Fields(fINTRARI_CodIntr)->AsLargeInt());
    fi.reset();
    t->Close();
    TQlvDBModule::ReleaseModule(IntrariDB);

    // the file as the terminals get it, summed apart
    const String fisier = IncludeTrailingPathDelimiter(dir) + "F_7311.TXT";
    QFile in(fisier);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << "the invoice's file, prefixed by its kind";
    const QStringList linii = QString::fromLatin1(in.readAll()).split("\r\n", Qt::SkipEmptyParts);
    in.close();
    ASSERT_EQ(linii.size(), 2) << linii.join("\n").toStdString();
    long long suma = 0; // in ten-billionths
    for (const QString &r : linii)
    {
        const QStringList c = r.split(',');
        ASSERT_EQ(c.size(), 45) << r.toStdString();
        suma += Zecimi5(c[2]) * Zecimi5(c[3]);
    }
    const long long centi = (suma + 50000000) / 100000000;
    const String asteptat =
        IntToStr(linii.size()) + "/" + IntToStr(centi / 100) + "." + String::number(centi % 100).rightJustified(2, '0');

    // a new session: its own connection and constants holder
    a = NewConnection("DEMO", "admin");
    a->Open();
    a->VS.g_UserID = 1;
    a->ExecSQL("SELECT pkg_globals_setuserid(1)");
    a->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 1, 0)");
    a->VS.g_Subunitate = 1793;
    a->ExecSQL("SELECT pkg_globals_setsubunitate(1793)");
    Qlv32_MainSQLConnection = a;
    Holder();
    list = std::make_unique<BrowseList>(a, "SELECT codcomanda FROM comanda ORDER BY codcomanda", "PKG_COMANDA");
    list->SetName("ViewMareC");
    Fereastra(18, {},
              [](TDataSet *h)
              {
                  h->FieldByName("NrDoc")->SetAsInteger(7311);
                  h->FieldByName("Partener")->SetAsInteger(1);
                  h->FieldByName("CodLocatie")->SetAsInteger(3);
                  h->FieldByName("CodFiscal")->SetAsInteger(1);
                  h->FieldByName("DataDoc")->SetAsDateTime(EncodeDate(2024, 3, 15));
                  h->FieldByName("Curs")->SetAsFloat(1);
                  h->FieldByName("Operat")->SetAsInteger(1);
              });
    if (!f->Nav->DataSource())
        f->Nav->SetDataSource(f->MainSource());
    auto fisiere = [&]
    {
        f->PopUpAdd->OnPopup(f->PopUpAdd);
        TMenuItem *meniu = nullptr;
        for (int i = 0; i < f->PopUpAdd->Items()->Count(); ++i)
            if (f->PopUpAdd->Items()->Items(i)->Name() == "ImportdelainterfataBCS1")
                meniu = f->PopUpAdd->Items()->Items(i);
        std::vector<TMenuItem *> r;
        for (int i = 0; meniu && i < meniu->Count(); ++i)
            if (meniu->Items(i)->Caption() == "F_7311.TXT")
                r.push_back(meniu->Items(i));
        return r;
    };
    std::vector<TMenuItem *> f7311 = fisiere();
    ASSERT_EQ(f7311.size(), 1u);
    MsgDlgUnattended = true;
    f7311[0]->OnClick(f7311[0]);
    f->Nav->DoOperation(nopPost);
    MsgDlgUnattended = false;
    ASSERT_EQ(H()->State(), dsBrowse);
    const String cod = IntToStr(H()->FieldByName("CodComanda")->AsLargeInt());

    TQlvSQLConnection *alta = NewConnection();
    alta->Open();
    EXPECT_EQ(Scalar(alta, "SELECT count(*) || '/' || round(sum(cantcomandat::numeric * pu::numeric), 2) FROM "
                           "comanda1 WHERE codcomanda = " +
                               cod),
              asteptat);
    EXPECT_EQ(
        Scalar(alta, "SELECT string_agg(codobiect || ':' || trim_scale(cantcomandat::numeric), ',' ORDER BY codobiect) "
                     "FROM comanda1 WHERE codcomanda = " +
                         cod),
        "1:10,2:2.125");
    EXPECT_EQ(Scalar(alta, "SELECT count(*) || '/' || round(sum(cant::numeric * pu::numeric), 2) FROM intrari1 "
                           "WHERE codintr = " +
                               factura),
              asteptat)
        << "the file carries the invoice's lines";
    alta->Close();
    EXPECT_FALSE(FileExists(fisier));
    EXPECT_TRUE(FileExists(IncludeTrailingPathDelimiter(dir) + "F_7311.TX~"));
    EXPECT_TRUE(fisiere().empty()) << "gone from the menu";
}
} // namespace
