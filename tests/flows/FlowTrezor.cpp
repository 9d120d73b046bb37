// The first week's collection and payment: the client's invoice collected in cash and the supplier's receipt paid
// from the bank, each line's obligation taken in the treasury window's obligation picker, then saved and posted.
#include "tests/flows/FlowFixture.h"

#include "accounting/treasury/TrezorFrm.h"
#include "accounting/treasury/ValoriLinii.h"
#include "documents/obligations/CObligPIF.h"
#include "documents/obligations/NTrezorDB.h"
#include "documents/obligations/TrezorCodes.h"
#include "framework/data/QlvDBSQLTable.h"
#include "platform/rtl/Bcd.h"
#include "tests/framework/data/BrowseList.h"


namespace flows
{


// One treasury document of the kind on the account: one line of the partner, its obligation taken whole in the
// picker, saved. Its code, 0 when it was not saved.
int64_t FirstWeek::DocTrezor(int32_t Tip, int64_t Cont, int32_t TipTranz, int64_t Part, double Valoare,
                             int64_t ObligDeStins)
{
    std::string oferite;
    bool vazut = false;
    // the picker, or a message kept and answered with a cancel
    auto raspuns =
        [&](TCustomForm &w)
        {
            auto *p = dynamic_cast<TEObligPIF *>(&w);
            if (!p)
            {
                if (auto *d = dynamic_cast<TMessageForm *>(&w))
                    Afisate.push_back(doctests::Shown(d->MsgLAbel->Caption()).toStdString());
                else
                    Afisate.push_back(w.ClassName().toStdString() + " " + w.Caption().toStdString());
                w.SetModalResult(mrCancel);
                return;
            }
            vazut = true;
            TQlvDBSQLTable *v = p->ViewObligPIF;
            for (v->First(); !v->Eof(); v->Next())
                oferite += v->FieldByName("CODOBLIGPIF")->AsString().toStdString() + ":" +
                           FormatFloat("0.##", v->FieldByName("REST")->AsFloat()).toStdString() + " ";
            if (v->Locate("CodObligPIF", Variant(static_cast<long long>(ObligDeStins)), {}))
            {
                p->DSObligPIFRecordChanged(p->DSObligPIF);
                v->Edit();
                v->FieldByName("Preluat")->SetAsBCD(TBcd::FromDouble(Valoare));
                v->Post();
            }
            else
                ADD_FAILURE() << "the picker does not offer obligation " << ObligDeStins << ": " << oferite;
            w.SetModalResult(TModalResult(1));
        };
    TQlvDBModule::AllocModule(TrezorDB, &TTrezorDB::Make, a);
    TrezorDB->SetTag(Tip);
    // the browse list of the kind's documents the window stands on
    BrowseList list(a, "SELECT codtrezor FROM trezor WHERE tipdoc = " + IntToStr(Tip) + " ORDER BY codtrezor",
                    "PKG_TREZOR");
    TQlvDBMasterTable *T = TrezorDB->TrezorTable;
    T->SetConnection(a);
    T->SetCurrentView(&list);
    T->Open();
    T->SkipCancelMess = true;
    T->NetAppend();
    T->Fields(fTREZOR_DataDoc)->SetAsDateTime(EncodeDate(2024, 1, 12));
    T->Fields(fTREZOR_CodBanca)->SetAsLargeInt(Cont);
    T->Fields(fTREZOR_NrCont)->SetAsString(Tip == 29 ? "CASA" : "RO49BTRL");
    T->Fields(fTREZOR_SimbolMoneda)->SetAsString("RON");
    T->Fields(fTREZOR_CodMoneda)->SetAsLargeInt(0);
    auto f = std::make_unique<TFrmTrezor>(nullptr);
    f->Show();
    h.ProcessMessages();
    TQlvDBDetailTable *l = TrezorDB->Trezor1;
    l->Append();
    l->Fields(fTREZOR1_TipTranz)->SetAsLargeInt(TipTranz);
    l->Fields(fTREZOR1_ObiectTranz)->SetAsLargeInt(0);
    l->Fields(fTREZOR1_ValDoc)->SetAsFloat(Valoare);
    l->Fields(fTREZOR1_Doc)->SetAsString(Tip == 29 ? "CH" : "OP");
    l->Fields(fTREZOR1_NrDoc)->SetAsLargeInt(1);
    l->Fields(fTREZOR1_CodPart)->SetAsLargeInt(Part);
    l->Fields(fTREZOR1_DataDoc)->SetAsDateTime(EncodeDate(2024, 1, 12));
    l->Post();
    // the picker offers the partner's open obligations: the one to settle is taken whole (the window's own route
    // from the line's partner, as the obligations grid's button brings them)
    h.ExpectModal(raspuns);
    f->AduObligatiiPlataIncasare(Part, nullptr);
    EXPECT_TRUE(vazut) << "the picker was shown " << Toate();
    EXPECT_EQ(h.PendingExpectations(), 0);
    f->ValLinii->SetValoareLinie(l, -1, -1);
    f->ValLinii->SetValoriDoc();
    int64_t cod = 0;
    try
    {
        T->NetPost();
        // the list stands on the document saved
        if (T->NetState() == dsNetBrowse)
            cod = list.ViewRecordCode();
    }
    catch (const Exception &e)
    {
        ADD_FAILURE() << "the save stopped: " << e.Message().toStdString() << " -- " << Toate();
    }
    EXPECT_GT(cod, 0) << Toate();
    f.reset();
    if (T->NetState() == dsNetEdit || T->NetState() == dsNetInsert)
        T->NetCancel();
    T->SetCurrentView(nullptr);
    while (TrezorDB)
        TQlvDBModule::ReleaseModule(TrezorDB);
    return cod;
}

void FirstWeek::Pas5Trezorerie()
{
    // the cash register and the bank account of the subunit with their accounting types (cash on 5311, bank on
    // 5121), as the firm's accountant configured them
    Exec("INSERT INTO nbank (codbank, simbol) VALUES (7300, 'BTR') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO iobank (codiobank, den_iobank) VALUES (7301, 'Casa lei'), (7302, 'Banca lei')");
    Exec("INSERT INTO iobank1 (codiobank1, codiobank, anstart, lunastart, cont) VALUES (7301, 7301, 2024, 1, 5311), "
         "(7302, 7302, 2024, 1, 5121)");
    Exec("INSERT INTO nbankcont (codbankcont, nrcont, codbank, codmoneda, subunitatea) VALUES "
         "(7311, 'CASA', 1, 0, 2), (7312, 'RO49BTRL', 7300, 0, 2)");
    Exec("INSERT INTO nbankcont1 (codnbankcont1, codbankcont, codiobanca, anstart, lunastart) VALUES "
         "(7311, 7311, 7301, 2024, 1), (7312, 7312, 7302, 2024, 1)");
    // internal transfers go through 581; lines take the normal VAT regime
    Exec("INSERT INTO ncont (codcont, simbol, denumire, tipcont) VALUES (581, '581', 'Cont 581', 0)");
    Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (581, 581, 2024, 1)");
    Seteaza(97103, "CViramenteInterne", "581");
    Seteaza(97104, "TipTVAImplicit", "1");
    // the month's configuration built again, now with the cash and bank types, as the month's choice builds it
    a->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    Holder();
    const String f = IntToStr(Factura), r = IntToStr(Receptie);
    const String obligFactura = " FROM obligpif o JOIN general g ON g.codgeneral = o.codgeneral WHERE g.tipdoc = 19 "
                                "AND g.coddoc = " + f + " AND o.semnificatie = 200";
    const String obligReceptie = " FROM obligpif o JOIN general g ON g.codgeneral = o.codgeneral WHERE g.tipdoc = 1 "
                                 "AND g.coddoc = " + r + " AND o.semnificatie = 100";
    const int64_t oF = std::stoll(V("SELECT COALESCE(min(o.codobligpif), 0)" + obligFactura));
    const int64_t oR = std::stoll(V("SELECT COALESCE(min(o.codobligpif), 0)" + obligReceptie));
    ASSERT_GT(oF, 0) << "the invoice's obligation";
    ASSERT_GT(oR, 0) << "the receipt's obligation";
    // the client pays the invoice in cash, the supplier is paid from the bank
    Incasare = DocTrezor(29, 7311, 1, Client, 66.64, oF);
    ASSERT_GT(Incasare, 0);
    Plata = DocTrezor(30, 7312, 0, Furnizor, 154.7, oR);
    ASSERT_GT(Plata, 0);
    EXPECT_TRUE(Afisate.empty()) << Toate();

    // both obligations settled: nothing left, by their settlements and by the rest they store
    EXPECT_EQ(SoldPartener(Client, 200), "0/0");
    EXPECT_EQ(SoldPartener(Furnizor, 100), "0/0");
    // the settlements recorded: each obligation settled by its treasury line, for its whole value
    auto stins = [&](int64_t Oblig)
    {
        return V("SELECT COALESCE(string_agg(g.tipdoc || ':' || t1.codtrezor || ':' || s.valoare::float8, ' '), '') "
                 "FROM stingere s JOIN obligpif o ON o.codobligpif = s.codstingatorpif JOIN general g ON g.codgeneral "
                 "= o.codgeneral JOIN trezor1 t1 ON t1.codtrezor1 = g.coddoc WHERE s.codstinspif = " +
                 IntToStr(Oblig));
    };
    EXPECT_EQ(stins(oF), "29:" + std::to_string(Incasare) + ":66.64");
    EXPECT_EQ(stins(oR), "30:" + std::to_string(Plata) + ":154.7");
    // the documents' totals are their lines'
    EXPECT_EQ(V("SELECT string_agg(t.tipdoc || ':' || t.incasari::float8 || '/' || t.plati::float8 || ':' || "
                "(SELECT sum(valdoc)::float8 FROM trezor1 l WHERE l.codtrezor = t.codtrezor), ' ' ORDER BY t.tipdoc) "
                "FROM trezor t WHERE t.codtrezor IN (" + IntToStr(Incasare) + ", " + IntToStr(Plata) + ")"),
              "29:66.64/0:66.64 30:0/154.7:154.7");
    // the journal: cash from the client, the supplier from the bank
    EXPECT_EQ(Jurnal(29, Incasare), "5311/4111=66.64");
    EXPECT_EQ(Jurnal(30, Plata), "401/5121=154.7");
    JurnalEchilibrat(29, Incasare);
    JurnalEchilibrat(30, Plata);
    // the partners' accounts in the month's journal: nothing left on the client's nor on the supplier's
    for (const char *cont : {"4111", "401"})
        EXPECT_EQ(V(String("SELECT (COALESCE(sum(j.valoare) FILTER (WHERE d.simbol = '") + cont +
                    "'), 0) - COALESCE(sum(j.valoare) FILTER (WHERE c.simbol = '" + cont +
                    "'), 0))::float8::text FROM jurnal j JOIN ncont d ON d.codcont = j.contd JOIN ncont c ON "
                    "c.codcont = j.contc WHERE j.an = 2024 AND j.luna = 1"),
                  "0")
            << cont;
}

} // namespace flows
