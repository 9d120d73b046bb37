// A receipt's validation and saving at the counter: the checks of the header, payment modes, cash ceiling and
// lines, the card payment, the receipt writer's article list and print options, the totals and the copy of the
// lines taken before the post, and the sale link and the minimum-stock warning after it.
#include "retail/emulation/EmulareCMDB.h"
#include "retail/emulation/BonuriTabele.h"

#include "retail/cardterminals/CposBancar.h"
#include "retail/emulation/CListEmu.h"
#include "retail/emulation/EmulareCMFrm.h"
#include "retail/fiscal/EmulDRV.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/text/MlText.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NPersDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/db/Params.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"

#include <cmath>
#include <memory>

using namespace bonuri;

// The checks run in order and the first refusal ends the hook with CanPost false. CanPost keeps
// the caller's value until the print step, which sets it from DoListare or from the cashier's
// answer.
void TEmulareDB::EmulareValidatePost(TObject *, bool &CanPost)
{
    TDataSet *h = Emulare;
    // whatever the outcome: the writer freed, the screen usable again
    struct Final
    {
        TEmulareDB *m;
        ~Final()
        {
            // Casa lives only while this hook runs. The destructor runs on each early return and
            // also when an exception such as the Abort of DateValideBon leaves the hook. Before
            // Casa is created the pointer is null, and deleting null does nothing.
            delete m->Casa;
            m->Casa = nullptr;
            if (m->FormaEditare)
                m->FormaEditare->SetEnabled(true);
            if (Screen)
                Screen->SetCursor(crDefault);
        }
    } final{this};
    // Returns void, so "return refuza(...)" reports, refuses and leaves the hook in one statement.
    auto refuza = [&](const String &Text, TMsgDlgType Tip)
    {
        Mesaj(Text, Tip);
        CanPost = false;
    };
    if (Cod(h, fEMULARE_CodCasaMarcat) == 0)
        return refuza(Ml("mlNuAiSelectatCasaLaCareListezi", "Nu ai selectat casa la care listezi"), mtInformation);
    if ((Constanta("EmulCodAgent") == 1 || Constanta("EmulCodAgentUsr") == 1) && Cod(h, fEMULARE_CodAgent) == 0)
        return refuza(Ml("mlIntroduAgentul", "Introdu agentul"), mtInformation);
    // A ValMaximaBon of 0 means no ceiling. A receipt exactly at the ceiling passes.
    if (ValMaximaBon != 0 && Real(h, fEMULARE_Valoare) > ValMaximaBon)
        return refuza("``Depasire plafon la vanzarea pe casa de marcat !", mtWarning);
    if (Constanta("CereOperatorEmul") == 1 && Cod(h, fEMULARE_CodPers) == 0)
        return refuza(Ml("mlSelecteazaOperatorul", "Selecteaza operatorul"), mtInformation);
    if (DepasireLimitaIncasarePrinCasa())
    {
        CanPost = false;
        return;
    }
    if (Constanta("ValidareComisionar") == 1 &&
        !TestAsInteger(h->Fields(fEMULARE_CodPartComis), 0, Ml("mlIntroduComisionarul", "Introdu comisionarul"),
                       nullptr))
    {
        CanPost = false;
        return;
    }
    if (Cod(h, fEMULARE_NrBon) == 0)
        return refuza(Ml("mlNumarDeBonInexistent", "Numar de bon inexistent"), mtInformation);
    if (h->Fields(fEMULARE_DataBon)->IsNull())
        return refuza(Ml("mlSelectatiDataBonului", "Selectati data bonului"), mtInformation);
    {
        int an = 0, luna = 0, zi = 0;
        DecodeDate(h->Fields(fEMULARE_DataBon)->AsDateTime(), an, luna, zi);
        // Months are compared as one running number: March 2024 gives 2024 * 12 + 3 = 24291. The
        // working month's Cod() has to use the same numbering. Without g_AnLuna the test is
        // skipped.
        if (g_AnLuna && an * 12 + luna != g_AnLuna->Lucru().Cod())
            return refuza("``Data bonului nu corespunde lunii de lucru", mtInformation);
    }
    bool raportat = false;
    if (!ModPlataValid(raportat))
    {
        // The flag is set when ModPlataValid has already told the cashier about a negative amount,
        // so the general message does not follow it.
        if (!raportat)
            Mesaj(Ml("mlSumaModurilorDePlataDepastesteValoareaBonului",
                        "Suma modurilor de plata depasteste valoarea bonului"),
                     mtInformation);
        CanPost = false;
        return;
    }
    // The terminal is used for the values 1 and 3 to 7; with any other value, 2 included, a card
    // amount is accepted without a transaction here.
    if (const int64_t pos = Constanta("ComunicPosEMUL"); pos == 1 || (pos >= 3 && pos <= 7))
    {
        const int32_t card = TipPlataCard(Tag());
        double suma = 0;
        TMemTable c(nullptr);
        c.CloneCursor(*Emulare2);
        // The amount is that of the last non-zero card row, not a sum, so it relies on the payment
        // table holding one row per payment type.
        for (c.First(); !c.Eof(); c.Next())
            if (c.Fields(fEMULARE2_TipPlata)->AsInteger() == card && c.Fields(fEMULARE2_Valoare)->AsFloat() != 0)
                suma = c.Fields(fEMULARE2_Valoare)->AsFloat();
        if (suma != 0 && !TranzactieBancaOK(suma))
        {
            CanPost = false;
            return;
        }
    }
    // Casa has to exist before DateValideBon, which reads the register's parameters into it and
    // fills its article list, and before the print options are set on it.
    Casa = CasaBon(Tag(), EmulareRemote, IPServerEmulare, PortServerEmulare, TimeOutServerEmulare);
    if (!DateValideBon())
    {
        CanPost = false;
        return;
    }
    OptiuniListare(Casa, h, Cod(h, fEMULARE_CodPers));
    if (Constanta("ListComisionar") == 1)
    {
        Casa->ListComisionar = true;
        const int64_t comis = Cod(h, fEMULARE_CodPartComis);
        Casa->Comisionar = comis == 0 ? String() : GetDenumire(comis, "CODPART", "CODEXTERN", "NPART");
    }
    // The form is disabled and the hourglass shown while printing; the destructor of "final"
    // restores both, so no path needs to do it itself. The result of DoListare decides whether the
    // receipt is stored.
    auto listeaza = [&]
    {
        if (FormaEditare)
            FormaEditare->SetEnabled(false);
        if (Screen)
            Screen->SetCursor(crHourGlass);
        CanPost = DoListare();
    };
    // With ListBon at 1 the receipt is printed at once; otherwise the cashier chooses in the
    // dialog below.
    if (Constanta("ListBon") == 1)
    {
        listeaza();
        return;
    }
    std::unique_ptr<TEListEmu> dialog(new TEListEmu(nullptr));
    dialog->Valoare = QlvRound(Real(h, fEMULARE_Valoare), 2);
    dialog->DejaListat = h->Fields(fEMULARE_Listat)->AsInteger() == 1;
    {
        TMemTable c(nullptr);
        c.CloneCursor(*Emulare2);
        // Payment type 0 is cash; the dialog keeps its own default for Numerar when there is no
        // such row.
        for (c.First(); !c.Eof(); c.Next())
            if (c.Fields(fEMULARE2_TipPlata)->AsInteger() == 0)
                dialog->Numerar = c.Fields(fEMULARE2_Valoare)->AsFloat();
    }
    const TModalResult r = dialog->ShowModal();
    // OK prints and stores only if printing succeeds. Retry stores the receipt without printing
    // it. Any other answer, such as closing the dialog, cancels the post.
    if (r == mrOk)
        listeaza();
    else
        CanPost = r == mrRetry;
}

bool TEmulareDB::DepasireLimitaIncasarePrinCasa()
{
    TDataSet *h = Emulare;
    const int64_t client = Cod(h, fEMULARE_CodPart);
    // A receipt without a client has no daily ceiling to respect.
    if (client <= 0)
        return false;
    // A client flagged as a natural person takes the ceiling for persons, any other client the
    // general one. A ceiling of 0 or less switches the check off.
    const double plafon =
        GetDenumire(client, "CODPART", "PERSOANAFIZICA", "NPART") == "1" ? ValMaxIncasariPF : ValMaxIncasariClienti;
    if (plafon <= 0)
        return false;
    double total = 0;
    {
        // every cash row, whatever filter the payment table has
        TMemTable c(nullptr);
        c.CloneCursor(*Emulare2);
        c.SetFiltered(false);
        for (c.First(); !c.Eof(); c.Next())
            if (c.Fields(fEMULARE2_TipPlata)->AsInteger() == 0)
                total += c.Fields(fEMULARE2_Valoare)->AsFloat();
    }
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // The client's other cash of the receipt's date, without annulled rows and without the desk
    // named by CasaImplicitaCard. The date is formatted to the same mask that TO_DATE reads, so
    // the session's date format plays no part.
    q.SetSQLText("SELECT SUM(T1.VALDOC) AS VALDOC FROM <OWNER>.TREZOR1 T1, <OWNER>.TREZOR T WHERE T.TIPDOC = 29 AND "
                 "T.CODTREZOR = T1.CODTREZOR AND T1.TIPTRANZ = 1 AND T1.CODPART = " +
                 IntToStr(client) + " AND T1.OBIECTTRANZ = 0 AND COALESCE(T1.ANULAT, 0)= 0 AND T.CODBANCA <> " +
                 IntToStr(Constanta("CasaImplicitaCard")) + " AND T.DATADOC = TO_DATE('" +
                 FormatDateTime("dd.mm.yyyy", h->Fields(fEMULARE_DataBon)->AsDateTime()) + "', 'DD.MM.YYYY')");
    q.Open();
    // SUM over no rows still returns one row, holding NULL, which counts here as no earlier cash.
    total += q.Fields(0)->IsNull() ? 0 : q.Fields(0)->AsFloat();
    // Reaching the ceiling is allowed, passing it is not. With a ceiling of 5000 and 3000
    // collected earlier, 2000 in cash passes and 2001 is refused.
    if (total != 0 && total > plafon)
    {
        Mesaj("``Depasire plafon incasari clienti ", mtWarning);
        return true;
    }
    return false;
}

bool TEmulareDB::ModPlataValid(bool &SkipMsg)
{
    SkipMsg = false;
    const double valoare = QlvRound(Real(Emulare, fEMULARE_Valoare), 2);
    // Each payment is taken off the receipt's value and the remainder must end at zero: 100.00
    // paid as 60 and 40 leaves 0. The last test takes the absolute value, so paying too little is
    // refused just like paying too much.
    double rest = valoare;
    TMemTable c(nullptr);
    c.CloneCursor(*Emulare2);
    for (c.First(); !c.Eof(); c.Next())
    {
        const double v = c.Fields(fEMULARE2_Valoare)->AsFloat();
        // Tested row by row because a negative amount could hide in the sum: 120 and -20 would
        // also settle a receipt of 100.
        if (v < 0)
        {
            MultiLangMsgDlg("``Nu sunt admise moduri de plata cu valori negative !", String(), mtError, taCenter,
                            {mbOK}, mbOK, 0);
            SkipMsg = true;
            return false;
        }
        // This names the payment mode that alone exceeds the receipt. A row over by a single cent
        // gets past this test but still fails the final comparison.
        if (QlvRound(v - valoare, 2) > 0.01)
        {
            MultiLangMsgDlg("``Plata pe " + c.Fields(fEMULARE2_Denumire)->AsString() +
                                " nu poat depasi valoarea bonului ",
                            String(), mtConfirmation, taCenter, {mbOK}, mbOK, 0);
            return false;
        }
        rest -= v;
    }
    // to the cent as the amount is shown: a rest of -0.005000000000002558 shows as 0.01
    return FormatFloat("0.00", QlvRound(std::fabs(rest), 2)) == FormatFloat("0.00", 0);
}

bool TEmulareDB::TranzactieBancaOK(double SumaCard)
{
    // PosBancar is a global, so it is set only for the length of this call. The guard frees and
    // clears it even if the dialog throws, and it does so after the return value has been read
    // from it.
    PosBancar = new TPosBancar(Application, int(Constanta("ComunicPosEMUL")));
    struct Elibereaza
    {
        ~Elibereaza()
        {
            delete PosBancar;
            PosBancar = nullptr;
        }
    } elibereaza;
    PosBancar->SetSuma(SumaCard);
    const int64_t port = Constanta("PortPosEmul");
    // A port of 0 means none was configured, and port 1 is used.
    PosBancar->PosPort = port == 0 ? 1 : int32_t(port);
    PosBancar->SetIPPosViva(ConstantaText("IPVivaEmul"));
    // The terminal session is numbered with the last value of the receipt sequence, or 1 when that
    // value is not a number.
    PosBancar->SessionID = StrToIntDef(GetLastSequenceValue("SEQ_EMULARE_CODEMULARE"), 1);
    PosBancar->ShowModal();
    return PosBancar->PlataAcceptata();
}

bool TEmulareDB::DateValideBon()
{
    const int64_t modStocUT = Constanta("ValidStocLaSalvBUT");
    // The first constant wins only when it is 1 or 3; otherwise the second decides. With 1 in the
    // first and 3 in the second the mode is 1; with 0 in the first it is 3.
    const int64_t modStoc = modStocUT == 1 || modStocUT == 3 ? modStocUT : Constanta("ValidStocLaSalvB");
    if (!Casa->CitesteParametriCasa(int(Cod(Emulare, fEMULARE_CodCasaMarcat))))
        return false;
    const bool fortezPretRaft = Constanta("FortezPretRaft") == 1;
    TDataSet *l = Emulare1;
    Posteaza(l);
    if (l->IsEmpty())
    {
        Mesaj(Ml("mlNuAiSelectatNiciUnArticolPeBon", "Nu ai selectat nici un articol pe bon"), mtError);
        return false;
    }
    if (Constanta("ParolaCantNegativ") == 1)
    {
        bool negativ = false;
        TMemTable c(nullptr);
        c.CloneCursor(*l);
        // The scan stops at the first negative quantity, so the supervisor is asked once per
        // receipt, however many such lines it has.
        for (c.First(); !c.Eof() && !negativ; c.Next())
            negativ = c.Fields(fEMULARE1_Cant)->AsFloat() < 0;
        const String motiv = "Acces privilegiat pentru listat cantitati negative";
        if (negativ && !TEmulareFrm::AccesSupervizor(motiv, String()))
            return false;
    }
    const bool lockZecimale = Constanta("LockZecimaleIes") == 1;
    // The text may use a comma or a point: "12,5" and "12.5" both give 12.5. An empty or
    // unreadable text gives 0, which the discount test below takes as no maximum.
    const double procDiscMax = [] {
        double v = 0;
        return TryStrToFloat(StringReplace(Trim(ConstantaText("ProcDiscMaxBon")), ",", ".", {rfReplaceAll}), v,
                             InvariantFormatSettings())
                   ? v
                   : 0.0;
    }();
    const int64_t adaos = Constanta("EmulWarnAdaosnegativ");
    const bool cumulat = Constanta("ListareCumulata") == 1;
    // CheckPretMinim receives this by reference. Once it is no longer 0, the remaining lines skip
    // the minimum-price check.
    int32_t deblocare = 0;
    // The loop moves the receipt's own line cursor, not a clone, so a refusal leaves the table on
    // the line that caused it.
    for (l->First(); !l->Eof(); l->Next())
    {
        const double cant = Real(l, fEMULARE1_Cant);
        const String den = l->Fields(fEMULARE1_DenObiect)->AsString();
        if (cant == 0)
        {
            Mesaj(Ml("mlIntroduCantitate", "Introdu Cantitate"), mtError);
            return false;
        }
        // The unit's decimals are looked up only for a fractional quantity: 1.5 is refused for a
        // unit with "0" decimals, while 2 passes without the lookup.
        if (lockZecimale && cant != std::trunc(cant) && ZecimaleUM(Cod(l, fEMULARE1_UmSec)) == "0")
        {
            Mesaj("La unitatea de masura " + l->Fields(fEMULARE1_DenUM)->AsString() +
                         " nu sunt admise cantitati fractionare  ",
                     mtWarning);
            return false;
        }
        if (deblocare == 0)
            CheckPretMinim("EMULARE", int32_t(Cod(l, fEMULARE1_CodObiect)), Real(l, fEMULARE1_Pret), deblocare,
                           false);
        if (Real(l, fEMULARE1_PretArt) == 0)
        {
            Mesaj(Ml("mlArticolCuPretLaRaft0", "Articol cu pret la raft = 0"), mtError);
            return false;
        }
        const double disc = Real(l, fEMULARE1_Discount);
        // The sign of the discount is ignored here and when it is passed to the article, so -10 is
        // checked and sent as 10.
        if (std::fabs(disc) > 100)
        {
            Mesaj("``Procent discount eronat. ##" + den, mtError);
            return false;
        }
        // The maximum binds only discounts entered by hand; those that came otherwise have just
        // the limit of 100.
        if (l->Fields(fEMULARE1_DiscManual)->AsInteger() == 1 && procDiscMax != 0 &&
            std::fabs(disc) > std::fabs(procDiscMax))
        {
            Mesaj("``Depasire procent maxim discount permis pe bon  ##" + den, mtError);
            return false;
        }
        // Only "=" lines not marked FaraStoc are tested. Mode 1 warns and goes on. Mode 3 warns
        // and then raises the silent Abort, which leaves the whole validation instead of returning
        // false.
        if ((modStoc == 1 || modStoc == 3) && l->Fields(fEMULARE1_TipLinie)->AsString() == "=" &&
            l->Fields(fEMULARE1_FaraStoc)->AsInteger() == 0 &&
            GetStocRealEmul(Cod(l, fEMULARE1_CodObiect), Cod(l, fEMULARE1_CodGest),
                            Cod(l, fEMULARE1_CodIoArt), Real(l, fEMULARE1_PretNirStoc)) < 0)
        {
            Mesaj("``Depasire de stoc la articolul ##" + den, mtWarning);
            if (modStoc == 3)
                Abort();
        }
        // A rise of up to 0.1 over the shelf price is tolerated: with a shelf price of 10.00, a
        // price of 10.05 passes and 10.20 is refused. FortezPretRaft at 1 turns the test off.
        if (!fortezPretRaft && Real(l, fEMULARE1_Pret) - Real(l, fEMULARE1_PretArt) > 0.1)
        {
            Mesaj(Ml("mlNuSuntPermiseMajorariDePret", "Nu sunt permise majorari de pret"), mtError);
            return false;
        }
        // The article belongs to this pointer until release() hands it to Casa below; the refusals
        // in between free it.
        auto art = std::make_unique<TInfoArt>();
        art->Pret = Real(l, fEMULARE1_Pret);
        art->PretArt = Real(l, fEMULARE1_PretArt);
        art->Cant = cant;
        art->Discount = std::fabs(disc);
        art->SetDenUM(l->Fields(fEMULARE1_DenUM)->AsString());
        art->Art = int32_t(Cod(l, fEMULARE1_CodObiect));
        int dep = 0;
        // The register prints by department, so the line's VAT rate must map to one; a rate
        // without a department refuses the receipt.
        if (!Casa->GetDepArticol(Real(l, fEMULARE1_ProcTVA), dep))
            return false;
        art->ProcTVA_DEP = dep;
        // Set before GetInfoArticol, so that the class name is in place when the line's text is
        // built.
        if (Casa->TipInfoArt == 5)
            Casa->DenClasaArt = GetDenClasaObiect(int32_t(Cod(l, fEMULARE1_CodObiect)));
        if ((adaos == 1 || adaos == 3) && !CheckAdaosNegativ(l, int32_t(adaos)))
            return false;
        const String text = Casa->GetInfoArticol(l);
        if (cumulat)
            Casa->TotalizeazaArticol(text, art.release());
        else
            Casa->ListaArticole->AddObject(text, art.release());
    }
    TMemTable s(nullptr);
    s.CloneCursor(*EmulStingeri);
    // Each settled obligation needs a line with its code and exactly its amount. The two values
    // are compared unrounded, so they must be stored identically. The check goes one way: a line
    // without an obligation is not looked for.
    for (s.First(); !s.Eof(); s.Next())
    {
        bool gasit = false;
        TMemTable c(nullptr);
        c.CloneCursor(*l);
        for (c.First(); !c.Eof() && !gasit; c.Next())
            gasit = Cod(&c, fEMULARE1_CodEmulStingere) == Cod(&s, fEMULSTINGERI_CodEmulstingere) &&
                    Real(&c, fEMULARE1_Valoare) == Real(&s, fEMULSTINGERI_Valoare);
        if (!gasit)
        {
            MultiLangMsgDlg(Ml("mlNeconcordantaIntreStingeriFacturiSiLiniiBon",
                               "Neconcordanta intre stingeri facturi si linii bon"),
                            String(), mtConfirmation, taCenter, {mbOK}, mbOK, 0);
            return false;
        }
    }
    return true;
}

bool TEmulareDB::CheckAdaosNegativ(TDataSet *Linie, int32_t Mod)
{
    const double cant = Real(Linie, fEMULARE1_Cant);
    // The VAT below is divided by the quantity, so a zero quantity leaves before it.
    if (cant == 0)
        return true;
    double paritate = Real(Linie, fEMULARE1_Paritate);
    if (paritate == 0)
        paritate = 1;
    // The line's TVA covers the whole quantity, so it is brought to one unit first. A price of
    // 11.90 with 3.80 VAT on 2 pieces gives 11.90 - 1.90 = 10.00; a Paritate of 10 would make it
    // 1.00.
    const double pretNet =
        QlvRound((Real(Linie, fEMULARE1_Pret) - Real(Linie, fEMULARE1_TVA) / cant) / paritate, 2);
    const int64_t gest = Cod(Linie, fEMULARE1_CodGest), io = Cod(Linie, fEMULARE1_CodIoArt);
    if (gest == 0 || io == 0)
        return true;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // The purchase price is PRET less ADAOS, a missing ADAOS counting as 0, and the lowest one in
    // the line's own GEST is taken.
    q.SetSQLText("SELECT MIN (PRET - COALESCE(ADAOS, 0)) AS PA FROM <OWNER>.NIRSTOC NS, <OWNER>.NIR N WHERE "
                 "N.CODNIR = NS.CODNIR AND NS.CODOBIECT = " +
                 IntToStr(Cod(Linie, fEMULARE1_CodObiect)) + " AND N.GEST = " + IntToStr(gest) +
                 " AND NS.CODIOART = " + IntToStr(io));
    q.Open();
    // NULL means no purchase was found, so there is nothing to compare with. Both sides are
    // rounded to 2 decimals, and an equal price passes.
    if (q.Fields(0)->IsNull() || pretNet >= QlvRound(q.Fields(0)->AsFloat(), 2))
        return true;
    Mesaj(" Vanzare sub pretul de achizitie la articolul " + Linie->Fields(fEMULARE1_DenObiect)->AsString(),
             mtWarning);
    // The warning is shown in both modes; only mode 3 turns it into a refusal.
    return Mod != 3;
}

void TEmulareDB::EmulareBeforeNetPost()
{
    TDataSet *l = Emulare1;
    Posteaza(l);
    // Both flags are reset first, because the module keeps them from one post to the next.
    ExistaCustodii = false;
    ExistaIntermed = false;
    {
        TMemTable c(nullptr);
        c.CloneCursor(*l);
        for (c.First(); !c.Eof(); c.Next())
        {
            if (c.Fields(fEMULARE1_TipLinie)->AsString() == "=")
            {
                const int32_t livrare = c.Fields(fEMULARE1_TipLivrare)->AsInteger();
                if (livrare == 2)
                    ExistaCustodii = true;
                // Once one line has set the flag no further lookups are made. Lines with delivery
                // type 3 or without a stock article code are left out.
                if (const int64_t io = Cod(&c, fEMULARE1_CodIoArt); livrare != 3 && io != 0 && !ExistaIntermed)
                {
                    TQlvDBMemTable r(nullptr);
                    ExistaIntermed = GetRecordIoArt(io, r, 0, 0) && r.Active() && !r.IsEmpty() &&
                                     r.FieldByName("DifPret")->AsInteger() == 0;
                }
            }
        }
    }
    const TTotaluriBon t = TotaluriLiniiBon(l);
    SalvareBackUp();
    TDataSet *h = Emulare;
    ScrieTotaluriBon(h, t);
    // The custody flag survives only when the header has no custody document yet and AutoAECust is
    // above 1. Until here it only says that some line has delivery type 2.
    ExistaCustodii = ExistaCustodii && Cod(h, fEMULARE_CodAECustodie) == 0 && Constanta("AutoAECust") > 1;
}

void TEmulareDB::SalvareBackUp()
{
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    // Emptied before the test for lines, so a receipt without lines does not leave the previous
    // receipt's copy behind.
    c->ExecuteDirect("BEGIN DELETE FROM TMP_EMULARE1_BACKUP;END;");
    TDataSet *l = Emulare1;
    if (l->IsEmpty())
        return;
    const int n = l->FieldCount();
    String valori;
    // Three columns would give ":P0,:P1,:P2". The INSERT names no columns, so the backup table
    // must have the same columns in the same order as the line table.
    for (int i = 0; i < n; ++i)
        valori += (i ? ",:P" : ":P") + IntToStr(int64_t(i));
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    q.SetSQLText("INSERT INTO TMP_EMULARE1_BACKUP  VALUES (" + valori + ")");
    TMemTable r(nullptr);
    r.CloneCursor(*l);
    const int rows = r.RecordCount();
    // All lines go in one execution: each parameter holds an array with one value per line, and
    // the sizes must be set before the values are filled in.
    q.Params().SetArraySize(rows);
    for (int i = 0; i < n; ++i)
    {
        TParam &p = q.Params()[i];
        p.SetDataType(l->Fields(i)->DataType());
        p.SetArraySize(rows);
    }
    int k = 0;
    // k is the line's place in the arrays and has to advance together with the cursor.
    for (r.First(); !r.Eof(); r.Next(), ++k)
        for (int i = 0; i < n; ++i)
            q.Params()[i].SetValues(k, r.Fields(i)->Value());
    q.Execute(rows);
}

void TEmulareDB::EmulareAfterNetPost()
{
    BonSalvat = true;
    MakeLinkVanzare();
    ValoareBon = QlvRound(Real(Emulare, fEMULARE_Valoare), 2);
    LastOperator = Cod(Emulare, fEMULARE_CodPers);
    // The operator is remembered per user, outside the database.
    WriteDefaultValue(g_sUser(), "EMULARE_OPERATOR", IntToStr(LastOperator), "Defaults.Ini");
    if (Constanta("WarnStocMinEmul") == 1)
        CheckStocMinim();
}

void TEmulareDB::MakeLinkVanzare()
{
    // False writes the receipt into CODEMULARE, not into CODEMULAREFACT.
    LeagaBonDeVanzare(CodVanzare, Cod(Emulare, fEMULARE_CodEmulare), false);
}

TTotaluriBon TotaluriLiniiBon(TDataSet *Linii)
{
    TTotaluriBon t;
    TMemTable c(nullptr);
    c.CloneCursor(*Linii);
    for (c.First(); !c.Eof(); c.Next())
    {
        // A shelf price of 11.90 for 2 pieces gives 23.80; sold for 21.42, the discount is 2.38.
        // At 19% VAT it holds 2.38 * 0.19 / 1.19 = 0.38 of VAT. A line sold above the shelf price
        // counts as no discount, so it does not reduce that of the others.
        const double brut = QlvRound(Real(&c, fEMULARE1_PretArt) * Real(&c, fEMULARE1_Cant), 2);
        const double d = std::max(0.0, brut - Real(&c, fEMULARE1_Valoare));
        const double p = Real(&c, fEMULARE1_ProcTVA) / 100;
        t.Discount += d;
        t.TVADiscount += d * p / (p + 1);
        t.Valoare += Real(&c, fEMULARE1_Valoare);
        t.TVA += Real(&c, fEMULARE1_TVA);
    }
    return t;
}

void ScrieTotaluriBon(TDataSet *h, const TTotaluriBon &t)
{
    // Fields can be written only in edit or insert state. An edit already open is kept, and the
    // header is left unposted for the caller.
    if (h->State() != dsEdit && h->State() != dsInsert)
        h->Edit();
    h->Fields(fEMULARE_ValoareDiscount)->SetAsFloat(QlvRound(t.Discount, 7));
    h->Fields(fEMULARE_TVADiscount)->SetAsFloat(QlvRound(t.TVADiscount, 7));
    h->Fields(fEMULARE_Valoare)->SetAsFloat(QlvRound(t.Valoare, 7));
    h->Fields(fEMULARE_TVATotal)->SetAsFloat(QlvRound(t.TVA, 7));
}

void LeagaBonDeVanzare(int64_t CodVanzare, int64_t CodEmulare, bool Facturare)
{
    if (CodVanzare <= 0)
        return;
    const String v = IntToStr(CodVanzare);
    // Sums one column over both receipts the sale may name, so linking the second receipt adds to
    // the first. The result is 0 when neither exists.
    auto suma = [](const char *Camp)
    {
        return String("COALESCE((SELECT SUM(E.") + Camp +
               ") FROM <OWNER>.EMULARE E WHERE E.CODEMULARE IN (V.CODEMULARE, V.CODEMULAREFACT)), 0)";
    };
    // The autonomous transaction commits on its own and does not see uncommitted work of the
    // session, so the receipt must be committed before this call or the sums miss it. The link is
    // written first because the second UPDATE finds the receipts through it.
    Qlv32_MainSQLConnection->ExecuteDirect(
        String("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\rBEGIN\r") + " UPDATE <OWNER>.VANZARI SET " +
        (Facturare ? "CODEMULAREFACT" : "CODEMULARE") + " = " + IntToStr(CodEmulare) + " WHERE CODVANZARE = " + v +
        ";\r" + " UPDATE <OWNER>.VANZARI V SET VALDOC = " + suma("VALOARE") + ", TVADOC = " + suma("TVATOTAL") +
        ", VALDISCOUNT = " + suma("VALOAREDISCOUNT") + ", TVADISCOUNT = " + suma("TVADISCOUNT") +
        " WHERE V.CODVANZARE = " + v + ";\r COMMIT;\rEND;");
}

void TEmulareDB::CheckStocMinim()
{
    {
        TMemTable c(nullptr);
        c.CloneCursor(*Emulare1);
        // This has to come before the query, which takes its articles from TMP_MANEVRA.
        SetCoduriFiltru(&c, "CODOBIECT", tfAll, false);
    }
    const String sub = IntToStr(g_Subunitate());
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // Stock is what remains in the subunit's stores less the quantities on receipts not yet taken
    // over (PRELUAT 0). With 12 remaining and 5 on such receipts the stock is 7, which is below a
    // minimum of 10.
    q.SetSQLText(
        "SELECT O.CODOBIECT, O.DENUMIRE, O.CODINTERN, O.CODEXTERN, SUB.STOCMIN,\n"
        " COALESCE((SELECT SUM(NS.REST) FROM <OWNER>.NIRSTOC NS, <OWNER>.NIR N WHERE N.CODNIR = NS.CODNIR AND "
        "N.OPERAT = 1 AND NS.CODOBIECT = O.CODOBIECT AND N.GEST IN (SELECT G.CODGEST FROM <OWNER>.NGEST G "
        "WHERE G.CODSUBUNIT = " +
        sub +
        ")), 0)\n - COALESCE((SELECT SUM(E1.CANT) FROM <OWNER>.EMULARE1 E1, <OWNER>.EMULARE E, "
        "<OWNER>.NCASEMARCAT C WHERE E.CODEMULARE = E1.CODEMULARE AND C.CODCASEMARCAT = E.CODCASAMARCAT AND "
        "COALESCE(E.PRELUAT, 0) = 0 AND C.SUBUNITATEA = " +
        sub +
        " AND E1.CODOBIECT = O.CODOBIECT), 0) AS STOC\n"
        "FROM <OWNER>.NARTOBJ O, <OWNER>.NARTOBJSUBUNIT SUB\n"
        "WHERE SUB.CODOBIECT = O.CODOBIECT AND SUB.SUBUNITATE = " +
        sub + " AND SUB.CODGEST IS NULL AND O.CODOBIECT IN (SELECT CODUNIC FROM <OWNER>.TMP_MANEVRA)");
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
    {
        const double minim = q.FieldByName("StocMin")->AsFloat(), stoc = q.FieldByName("Stoc")->AsFloat();
        // A minimum of 0 means none is set, and stock equal to the minimum gives no warning. Each
        // article below it gets its own message; nothing is refused, as the receipt is already
        // posted.
        if (minim == 0 || stoc >= minim)
            continue;
        Mesaj(MlFormat(Ml("mlStoculCurentEsteMaiMicDecatStoculMinimSstocCurentSStocMinimS",
                             "Stocul curent este mai mic decat stocul minim ##%s (Cod extern %s, Cod intern "
                             "%s)##Stoc curent %s ##Stoc minim %s##"),
                          std::vector<String>{q.FieldByName("Denumire")->AsString(),
                                              q.FieldByName("CodExtern")->AsString(),
                                              q.FieldByName("CodIntern")->AsString(), FormatFloat("0.00", stoc),
                                              FormatFloat("0.00", minim)}),
                 mtWarning);
    }
}
