// The save checks of a transfer: header, lines, e-Transport obligation, deliveries, receipts and their series, the
// stock the note leaves behind, the order lines it settles, and the posting step.
#include "documents/transfers/NTransfDB.h"
#include "documents/transfers/NTransfDBTools.h"
#include "documents/transfers/TransferFrm.h"

#include "documents/JurnDocs.h"
#include "documents/transfers/cbaseTr.h"
#include "documents/QlvDBDocObj.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"

#include "platform/rtl/DateTime.h"

#include <cmath>
#include <exception>
#include <map>
#include <set>
#include <utility>

using namespace transfdb;

namespace
{
// A stored parity of 0 reads as 1, so a quantity of 5 with no parity filled in still counts as 5
// in stock units. CheckNirStoc also divides by the result, so the substitution keeps that division
// away from zero.
double Paritate(TDataSet *d, int f)
{
    const double p = d->Fields(f)->AsFloat();
    return p == 0 ? 1 : p;
}

// The checks of one save: they share its state; a check that aborts shows its message and abandons the save.
class TValidareTransf
{
public:
    TValidareTransf(TTransfDB &M, bool &CanPost) : m(M), canPost(CanPost), conn(NVLConnection(nullptr)) {}

    void Executa();

private:
    // Both references belong to the caller, so the object must not outlive the one call of the
    // save event that builds it. canPost is the event's own answer: what Refuza and Inchidere
    // write here is what the caller sees.
    TTransfDB &m;
    bool &canPost;
    TQlvSQLConnection *conn;
    // The latest delivery date, gathered by CheckLIVR and compared by CheckNIR with each operated
    // receipt. At 0, when there are no deliveries, it raises no date warning.
    TDateTime maxDataLivr = 0;
    // Set by CheckNIR when at least one receipt is not operated. Executa reads it to decide
    // whether the receipt lines are checked in detail.
    bool nirNeoperat = false;
    bool transfer() const { return m.TipDocument() == 12; }
    TDataSet *h() const { return m.TransfTable; }

    // Writes the refusal into canPost before leaving, because the exit does not return to the
    // caller and nothing after the call would run. Callers pass an empty text where the user has
    // already answered a question or read a message.
    [[noreturn]] void Refuza(const String &Mesaj)
    {
        canPost = false;
        Opreste(Mesaj);
    }
    void CheckMaster();
    void CheckTransf1();
    void CheckLIVR();
    void CheckLivrTot();
    void CheckNIR();
    void CheckNirStoc();
    void CheckNirSer(TDataSet *Linie);
    void Inchidere();
    bool ValidareLivrariDinStocNegativ();
    bool ValidareStocnegativLaData();
    bool ValidareStingeri();
    bool ValidareStocNegativ();
    bool ValidareStocSerNegativ();
    bool CheckBCAR();
    bool CoerentaImbMifix();
    void VerificaMifix(TDataSet *Pozitie);
    void AlertaCentruPeLivr();
};

// The order matters: CheckLIVR must find the latest delivery date before CheckNIR uses it, and
// CheckNIR must set nirNeoperat before the choice about CheckNirStoc. Inchidere comes last because
// its stock and order checks rely on lines that have already passed the tests on single fields.
void TValidareTransf::Executa()
{
    // The work table and the average-price list are filled again on each run. Emptying them first
    // keeps the rows of an earlier, refused attempt at saving from being counted with those of
    // this one.
    CurataTabla("TMP_JURNAL_MAN", conn);
    if (m.PMPObj)
        m.PMPObj->Clear();
    // Deliveries and receipt lines still being edited are posted first, so the sums over their
    // rows include the values the user typed last.
    TryToPost(m.Livr1);
    TryToPost(m.NirStoc);
    CheckMaster();
    CheckTransf1();
    CheckLIVR();
    // The delivery positions are checked just for an operated note. On an unoperated one they may
    // still be unresolved without stopping the save.
    if (I(h(), fTRANSF_Operat) == 1)
        CheckLivrTot();
    CheckNIR();
    if (nirNeoperat)
        Dlg("NIR neoperat!", mtWarning, "Atentie");
    else
        CheckNirStoc();
    Inchidere();
}

void TValidareTransf::CheckMaster()
{
    // A missing or too small subunit becomes 2, the lowest value the note is saved with.
    // CheckNirStoc later compares this value with the subunit of the receiving store.
    if (I(h(), fTRANSF_Subunitatea) < 2)
        h()->Fields(fTRANSF_Subunitatea)->SetAsInteger(2);
    // The tests are joined by ||, so the first one that fails ends the chain: the user gets one
    // message at a time, in the order date, document book, number.
    if (!TestAsDateTime(h()->Fields(fTRANSF_DataDoc), 0, "Introdu data document !!", nullptr) ||
        !TestAsInteger(h()->Fields(fTRANSF_CarnetDoc), 0, "Selecteaza carnet document !!", nullptr) ||
        !TestAsFloat(h()->Fields(fTRANSF_NrDoc), 0, "Introdu numar document.", nullptr))
        Abort();
    // An additional value needs an account to be posted to. A value of 0 asks for none, and the
    // account may then stay empty.
    if (F(h(), fTRANSF_ValSuplim) != 0 &&
        !TestAsInteger(h()->Fields(fTRANSF_ContSuplim), 0, "Introdu cont suplimentare !", nullptr))
        Abort();
}

// Walks the lines once and does three jobs on the way: it refuses incomplete lines, carries the
// maximum price over to the receipts, and sums mass and value for e-Transport. The decision on
// e-Transport comes after the loop, when both sums are complete.
void TValidareTransf::CheckTransf1()
{
    TryToPost(m.Transf1);
    TMemTable *l = Toate(m.Transf1);
    if (l->IsEmpty())
        Opreste("Nu ai introdus linii pe document!");
    // the articles of the lines, for their fiscal risk and mass
    CurataTabla("TMP_MANEVRA", conn);
    // The article codes go into TMP_MANEVRA, and the query below picks its articles from there, so
    // one statement serves all the lines. The stock and order checks reuse the same table, which
    // is why each of them empties it before filling it.
    SetCoduriFiltru(l, "CODOBIECT", tfAll, true);
    if (KConst)
    {
        KConst->GetNartObjInCash(false);
        KConst->GetNartObj1InCash();
        KConst->GetNartInCash();
    }
    // Keyed by article code: the first value tells whether the article carries a fiscal risk, the
    // second is its mass per unit. An article that the query does not return is left out of the
    // e-Transport sums.
    std::map<int64_t, std::pair<bool, double>> art;
    {
        auto q = OpenSql("SELECT O.CODOBIECT, COALESCE(O.RISCFISCAL, 0), COALESCE(O.MASA, 0) FROM <OWNER>.NARTOBJ O "
                         "WHERE O.CODOBIECT IN (SELECT CODUNIC FROM <OWNER>.TMP_MANEVRA)",
                         conn);
        for (; !q->Eof(); q->Next())
            art[q->Fields(0)->AsLargeInt()] = {q->Fields(1)->AsInteger() == 1, q->Fields(2)->AsFloat()};
    }
    // With the setting off, or for a document type other than 12, both sums stay 0 and the two
    // sign flags stay true, so neither the threshold test nor the mixed-sign refusal can fire.
    const bool isEtransp = Kc("UseETransport") == 1 && transfer();
    double masaET = 0, valET = 0;
    bool allPositive = true, allNegative = true;
    const int64_t warnCentru = Kc("WarnCentruCost"), warnNod = Kc("WarnNodAnaliza");
    for (l->First(); !l->Eof(); l->Next())
    {
        const String den = S(l, fTRANSF1_DenObiect), tip = S(l, fTRANSF1_TipLinie);
        if (I(l, fTRANSF1_CodObiect) == 0)
            Opreste("ai linii pe document la care nu ai selectat articolul !");
        if (F(l, fTRANSF1_Cant) == 0)
            Opreste(Cu("ai linii pe document la care nu ai introdus cantitatea ##( %s )", {den}));
        // For document type 13 a maximum price set on the line is copied to its receipt lines,
        // except in price mode 3. The loop changes PUMaximal while the filter tests CodTransf1, so
        // a posted row stays inside the filter and the walk is not disturbed.
        if (m.TipDocument() == 13 && F(l, fTRANSF1_PUMaximal) != 0 && I(h(), fTRANSF_TipModifPret) != 3)
        {
            TFiltru f(m.NirStoc, "CodTransf1 = " + IntToStr(I(l, fTRANSF1_CodTransf1)));
            for (; !m.NirStoc->Eof(); m.NirStoc->Next())
            {
                m.NirStoc->Edit();
                m.NirStoc->Fields(fNIRSTOC_PUMaximal)->SetAsFloat(F(l, fTRANSF1_PUMaximal));
                m.NirStoc->Post();
            }
        }
        const bool deArticol = tip == "=" || tip == "S";
        // WarnCentruCost has two active values: 1 shows the message and goes on, 3 shows it and
        // abandons the save. With other values the missing cost centre passes silently, as it does
        // on lines whose type is neither "=" nor "S".
        if ((warnCentru == 1 || warnCentru == 3) && deArticol && I(l, fTRANSF1_CodCentru) == 0)
        {
            Dlg(Cu("Nu ai introdus centre cost la %s", {den}), mtError);
            if (warnCentru == 3)
                Abort();
        }
        // The same two levels as for the cost centre, driven by WarnNodAnaliza: 1 tells the user,
        // 3 also stops.
        if ((warnNod == 1 || warnNod == 3) && deArticol && I(l, fTRANSF1_CodAnalizaNod) == 0)
        {
            Dlg(Cu("Nu ai introdus nod analiza la#%s", {den}), mtError);
            if (warnNod == 3)
                Abort();
        }
        if (isEtransp && tip == "=")
        {
            const auto a = art.find(I(l, fTRANSF1_CodObiect));
            if (a != art.end() && a->second.first)
            {
                // Mass goes through the parity, since it is held per stock unit, while the value
                // uses the quantity and price of the line as they stand. A line of 10 with parity
                // 2 and mass 1.5 adds 30 to the mass; at price 4 it adds 40 to the value. Absolute
                // values make returns count towards the thresholds instead of cancelling
                // deliveries.
                const double cant = F(l, fTRANSF1_Cant);
                masaET += std::fabs(cant * Paritate(l, fTRANSF1_Paritate) * a->second.second);
                valET += std::fabs(cant * F(l, fTRANSF1_Pret));
                // Each sign rules out the opposite flag. Quantities 5 and -2 clear both flags,
                // which the test after the loop reads as a mixed document; 5 and 2 leave
                // allPositive true.
                if (cant > 0)
                    allNegative = false;
                if (cant < 0)
                    allPositive = false;
            }
        }
    }
    // e-Transport: a sum at its threshold already counts
    h()->Fields(fTRANSF_Is_ETransp)->SetAsInteger(0);
    // Reaching either sum is enough. The flag on the header was reset just before, so a note that
    // drops below both thresholds after an edit loses the mark at its next save.
    if (isEtransp && (masaET >= KcF("ETranspMasaTotala") || valET >= KcF("ETranspValTotala")))
    {
        h()->Fields(fTRANSF_Is_ETransp)->SetAsInteger(1);
        const String tone = KcS("ETranspToneMasina");
        // The question is put just when no e-Transport type has been chosen. Answering no refuses
        // the save; answering yes lets it go on with the type still unset.
        if (I(h(), fTRANSF_TipET) == 0 &&
            !Intreaba("Acest document necesita inregistrare eTransport!#Daca mijlocul de transport e de minim " + tone +
                          " tone, ar trebui ales Tip UIT!##Continui salvarea?",
                      mtConfirmation, mbNo))
            Refuza(String());
        // A missing UIT code is a reminder and does not stop the save.
        if (Trim(S(h(), fTRANSF_UIT)).isEmpty())
            Dlg("Daca mijlocul de transport e de minim " + tone + " tone, genereaza cod UIT!", mtWarning);
    }
    // Stops a document that has an e-Transport type and mixes signs. The flags follow the lines
    // counted for e-Transport, so a negative line of an article without fiscal risk does not
    // trigger the refusal.
    if (I(h(), fTRANSF_TipET) != 0 && !allPositive && !allNegative)
        Refuza("Un document cu E-Trasport nu poate contine atat cantitati pozitive cat si negative.##Trebuie "
               "intocmite documente separate pentru retururi.");
}

// Requires a book, a number and a date on each delivery, and collects the latest date for CheckNIR
// along the way. It has to run even when CheckLivrTot is skipped, because the receipts are
// compared with that date in any case.
void TValidareTransf::CheckLIVR()
{
    TryToPost(m.Livr);
    TMemTable *l = Toate(m.Livr);
    const TDateTime doc = m.DataDoc();
    for (; !l->Eof(); l->Next())
    {
        if (!TestAsInteger(l->Fields(fLIVR_CarnetLivr), 0, "Selecteaza carnet livrari !!", nullptr) ||
            !TestAsFloat(l->Fields(fLIVR_NrLivr), 0, "Selecteaza numar  livrare !", nullptr) ||
            !TestAsDateTime(l->Fields(fLIVR_DataLivr), 0, "Nu ai introdus data livrarii !", nullptr))
            Abort();
        const TDateTime d = l->Fields(fLIVR_DataLivr)->AsDateTime();
        if (double(d) > double(maxDataLivr))
            maxDataLivr = d;
        // The whole part of a date is the day, so the time of day does not count: a delivery at
        // 45000.25 for a document at 45000.75 gives no warning, one at 44999.9 does. The save goes
        // on either way.
        if (std::floor(double(d)) < std::floor(double(doc)))
            Dlg("Data livrarii este inaintea datei documentului.#", mtWarning, "Atentie");
    }
}

// Compares each delivery position with the deliveries that make it up, then applies the rules on
// prices, units, stores and mark-up. A position must have a store, an accounting type and resolved
// stock before its figures are looked at.
void TValidareTransf::CheckLivrTot()
{
    TryToPost(m.LivrTot);
    TMemTable *p = Toate(m.LivrTot);
    TStringList *pmp = m.PMPObj.get(), *pmpInitial = m.PMPObjInitial.get();
    std::set<int64_t> gestiuni;
    for (; !p->Eof(); p->Next())
    {
        if (pmp && pmpInitial)
            AddLIVRTOT_PMP(pmp, pmpInitial, p);
        if (!TestAsInteger(p->Fields(fLIVRTOT_Gest), 0, "Selecteaza Gestiune pe livrari !", nullptr) ||
            !TestAsInteger(p->Fields(fLIVRTOT_CodIoArt), 0, "Selecteaza Tip Contabil pe livrari !", nullptr) ||
            !TestAsInteger(p->Fields(fLIVRTOT_StocRezolvat), 0, "Sunt linii nerezolvate pe livrari !", nullptr))
            Abort();
        // The position's quantity must equal the sum of its deliveries within 0.0001, which
        // absorbs the residue of adding floating-point numbers. A position of 10 against
        // deliveries of 9.99995 passes; against 9.999 it stops the save.
        double livrat = 0;
        {
            TFiltru f(m.Livr1, "CODLIVRTOT = " + IntToStr(I(p, fLIVRTOT_CodLivrTot)));
            for (; !m.Livr1->Eof(); m.Livr1->Next())
                livrat += F(m.Livr1, fLIVR1_Cant);
        }
        if (std::fabs(F(p, fLIVRTOT_Cant) - livrat) > 0.0001)
            Opreste("Neconcordanta cantitati intre Livrtot si Livr");
        // Group 5 holds the articles kept by value, as the messages call them. They get price
        // rules, while the others get the check on alternative units.
        if (I(p, fLIVRTOT_MG) == 5)
        {
            if (transfer() || Kc("ModifPUVal") != 1)
            {
                // Whether the article is discharged depends on its accounting type as recorded for
                // the working month, so the record is read for that year and month. If it is not
                // found, or has no DescarcareG field, zero prices are accepted.
                TQlvDBMemTable io(nullptr);
                const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
                if (GetRecordIoArt(I(p, fLIVRTOT_CodIoArt), io, lucru.An, lucru.Luna) && io.FindField("DescarcareG") &&
                    io.FieldByName("DescarcareG")->AsInteger() == 1)
                {
                    if (F(p, fLIVRTOT_PretInreg) == 0)
                        Opreste("Articole valorice cu descarcare : Pretul de inregistrare nu poate fi zero !");
                    if (F(p, fLIVRTOT_PretAchiz) == 0)
                        Opreste("Articole valorice cu descarcare : Pretul de achizitie    nu poate fi zero !");
                }
            }
            // The registration price is stripped of VAT before it is compared, both sides at two
            // decimals. With 119 and a rate of 19 the net price is 119 / 1.19 = 100: an
            // acquisition price of 100 passes, one of 100.01 stops the save. A TESTPUVAL of 2
            // switches the rule off.
            if (Kc("TESTPUVAL") != 2 && I(p, fLIVRTOT_DifPret) == 1 &&
                Rot(F(p, fLIVRTOT_PretInreg) / (F(p, fLIVRTOT_ProcTVA) / 100 + 1), 2) < Rot(F(p, fLIVRTOT_PretAchiz), 2))
                Opreste(Cu("Articol valoric : pretul de inregistrare nu poate fi mai mic decat cel de achizitie ##  ( "
                           "%s )",
                           {S(p, fLIVRTOT_DenObiect)}));
        }
        else
        {
            // The two alternative units follow the same rule, so one loop serves both: it picks
            // the flag on the position, the skip switch and the quantity field by the unit in
            // hand.
            const std::pair<int, const char *> um[] = {{fLIVRTOT_UM1, "prima"}, {fLIVRTOT_UM2, " a doua"}};
            for (const auto &[poz, care] : um)
            {
                const bool sari = poz == fLIVRTOT_UM1 ? m.SkipValidareUM1 : m.SkipValidareUM2;
                if (sari || I(p, poz) != 1)
                    continue;
                TFiltru f(m.Livr1, "CODLIVRTOT = " + IntToStr(I(p, fLIVRTOT_CodLivrTot)));
                // Reports each delivery that lacks the quantity, and does not abort: the message
                // is an error in look, but the save continues.
                for (; !m.Livr1->Eof(); m.Livr1->Next())
                    if (m.Livr1->FieldByName(poz == fLIVRTOT_UM1 ? "CANTUM1" : "CANTUM2")->AsFloat() == 0)
                        Dlg(Cu("Nu ai introdus cantitatea la %s unitate de masura alternativa !##%s",
                               {care, S(p, fLIVRTOT_DenObiect)}),
                            mtError, "Eroare");
            }
        }
        if (EsteMifix(I(p, fLIVRTOT_Cont)))
            VerificaMifix(p);
        if (Kc("LivrJustOneGest") == 1)
        {
            // A set ignores repeats, so three positions from the same store keep its size at 1.
            // The first position from a second store makes it 2 and stops the save.
            gestiuni.insert(I(p, fLIVRTOT_Gest));
            if (gestiuni.size() > 1)
                Opreste("Nu sunt permise livrari din mai multe gestiuni");
        }
        // Warns when the line of a type 13 document sells below the acquisition price of what it
        // takes. Locate has to stand before the price test, because it moves Transf1 to the line
        // that the position belongs to. MesajAdaos 3 silences the warning and 2 turns it into a
        // stop.
        if (m.TipDocument() == 13 && I(p, fLIVRTOT_DifPret) == 1 && Kc("MesajAdaos") != 3 &&
            m.Transf1->Locate("CODTRANSF1", V(I(p, fLIVRTOT_CodIesInt1)), {}) &&
            F(m.Transf1, fTRANSF1_Pret) < F(p, fLIVRTOT_PretAchiz))
        {
            Dlg(Cu("Ai grija ! Adaos NEGATIV:##%s", {S(p, fLIVRTOT_DenObiect)}), mtWarning);
            if (Kc("MesajAdaos") == 2)
                Abort();
        }
    }
}

// Sorts the receipts by their operated mark. Operated ones must be complete and have lines, or are
// removed at the end; others set nirNeoperat and, on a transfer, must not have been delivered from
// already.
void TValidareTransf::CheckNIR()
{
    nirNeoperat = false;
    TryToPost(m.NIR);
    TryToPost(m.NirStoc);
    TMemTable *n = Toate(m.NIR);
    // With exactly one receipt the destination on the header can be taken from it. With several
    // receipts there is no single answer, so the field is left as the user had it.
    if (transfer() && I(h(), fTRANSF_CodGestCmd) == 0 && n->RecordCount() == 1)
        h()->Fields(fTRANSF_CodGestCmd)->SetValue(n->Fields(fNIR_Gest)->Value());
    // The codes of the empty receipts are kept aside and deleted after the loop, since deleting a
    // row of the table being walked would move its cursor and could skip the next receipt.
    std::vector<int64_t> goale;
    bool livrariDinNeoperat = false;
    for (n->First(); !n->Eof(); n->Next())
    {
        const int64_t cod = I(n, fNIR_CodNir);
        TMemTable *linii = Toate(m.NirStoc);
        const bool areLinii = linii->Locate("CodNir", V(cod), {});
        if (I(n, fNIR_Operat) == 1)
        {
            // An empty receipt is going to be removed, so it skips the tests on book, number, date
            // and store that follow.
            if (!areLinii)
            {
                goale.push_back(cod);
                continue;
            }
            if (transfer() && (!TestAsInteger(n->Fields(fNIR_CarnetNir), 0, "Selecteaza carnet NIR !", nullptr) ||
                               !TestAsFloat(n->Fields(fNIR_NrNir), 0, "Nu ai introdus numar NIR !", nullptr)))
                Abort();
            if (!TestAsDateTime(n->Fields(fNIR_DataNir), 0, "Nu ai introdus data NIR !", nullptr))
                Abort();
            if (double(n->Fields(fNIR_DataNir)->AsDateTime()) < double(maxDataLivr))
                Dlg("Data NIR-ului este anterioara datei de livrare", mtWarning, "Atentie");
            if (!TestAsInteger(n->Fields(fNIR_Gest), 0, "Nu ai introdus gestiune NIR !", nullptr))
                Abort();
            // On a transfer the receiving store may belong to somebody else. The user may mark the
            // receipt as operated just for a store they have access to.
            if (transfer() && !AccesLaGestiuneaExt(I(n, fNIR_Gest)))
            {
                Dlg("``Nu poti seta ca operat un NIR pe o gestiune la care nu ai acces ", mtWarning);
                Abort();
            }
        }
        else
        {
            // The mark is set for other document types too, before the early exit, so Executa
            // skips the detailed line checks for them as well.
            nirNeoperat = true;
            if (!transfer())
                continue;
            // Undoing a receipt would take away stock that later documents have already used, so
            // each of its lines is looked up for deliveries. The stop is delayed until after the
            // outer loop, so the user sees a message for each line concerned.
            for (linii->First(); !linii->Eof(); linii->Next())
                if (I(linii, fNIRSTOC_CodNir) == cod && GetNumarLivrariDinNir(I(linii, fNIRSTOC_CodNirStoc)) > 0)
                {
                    Dlg("Nu poti seta  ca neoperat un NIR din care s-au facut livrari", mtError);
                    livrariDinNeoperat = true;
                }
        }
    }
    if (livrariDinNeoperat)
        Abort();
    // an operated receipt without lines goes
    for (int64_t cod : goale)
        if (m.NIR->Locate("CodNir", V(cod), {}))
            m.NIR->Delete();
}

// Checks each receipt line against its store, accounting type, series, provision and subunit,
// while spreading the additional value of the header over the lines. Executa calls it when no
// receipt is left unoperated.
void TValidareTransf::CheckNirStoc()
{
    const int64_t mesajLocatii = Kc("MesajLocatii");
    // Starts at the additional value of the header and loses each line's share. A value of 100
    // shared as 60 and 40 ends at 0; shared as 60 and 39.99 it leaves 0.01, and the test after the
    // loop stops the save.
    double rest = F(h(), fTRANSF_ValSuplim);
    const int64_t mod = I(h(), fTRANSF_TipModifPret);
    // In price modes 0, 2 and 3 of a type 13 document the price change ends up in the mark-up, so
    // each line must have an accounting type that keeps one.
    const bool cuAdaos = m.TipDocument() == 13 && (mod == 0 || mod == 2 || mod == 3);
    TMemTable *linii = Toate(m.NirStoc);
    TMemTable *receptii = Toate(m.NIR);
    for (linii->First(); !linii->Eof(); linii->Next())
    {
        const String den = S(linii, fNIRSTOC_Denobiect);
        int64_t gest = 0;
        // The store is held on the receipt, not on its line. If the receipt is not found the store
        // stays 0, and the queries below look for store 0.
        if (receptii->Locate("CodNir", V(I(linii, fNIRSTOC_CodNir)), {}))
            gest = I(receptii, fNIR_Gest);
        if (mesajLocatii != 3 && I(linii, fNIRSTOC_CodLocatie) == 0)
        {
            // The query returns a row just when the store is divided into locations, so a store
            // without any is not asked for one. MesajLocatii 3 skips the question altogether, 2
            // abandons the save after the message.
            auto q = OpenSql("SELECT L.CodLocatie, G.Den_Gest FROM <owner>.NLOCATII L, <owner>.NGEST G WHERE L.CodGest = " +
                                 IntToStr(gest) + " AND G.CodGest = " + IntToStr(gest),
                             conn);
            if (!q->Eof())
            {
                Dlg(Cu("Gestiunea %s contine locatii. Selectati una din locatiile acestei gestiuni",
                       {q->Fields(1)->AsString()}),
                    mtError);
                if (mesajLocatii == 2)
                    Abort();
            }
        }
        if (cuAdaos && I(linii, fNIRSTOC_DifPret) != 1)
            Opreste("La  tip contabil fara adaos e valabila doar optiunea 3:##\"PU inreg. nou  + reevaluare PU "
                    "achizitie astfel incat Adaos=0\"#");
        if (!TestAsInteger(linii->Fields(fNIRSTOC_CodIoArt), 0, "Selecteaza Tip Contabil pe receptie !", nullptr) ||
            !TestAsFloat(linii->Fields(fNIRSTOC_CantNir), 0, "Introdu cantitate receptionata !", nullptr))
            Abort();
        TestCantUM1_2(linii, m.SkipValidareUM1, m.SkipValidareUM2);
        bool cuSerii = I(linii, fNIRSTOC_TipSerie) > 0;
        // For an article kept by value the series on the receipt matter just if its delivery took
        // from a series position. Otherwise the article's series type alone would demand series
        // that the source does not have.
        if (cuSerii && I(linii, fNIRSTOC_MG) == 5)
        {
            TMemTable *livr = Toate(m.Livr1);
            cuSerii = livr->Locate("CodLivr1", V(I(linii, fNIRSTOC_CodLivr1)), {}) && I(livr, fLIVR1_CodNirSer) > 0;
        }
        if (cuSerii)
            CheckNirSer(linii);
        rest -= F(linii, fNIRSTOC_Supliment);
        // The provision may not exceed the acquisition price per stock unit, which is the price
        // less the mark-up, divided by the parity. Price 120, mark-up 20 and parity 10 allow 10: a
        // provision of 10 passes and 10.01 is refused.
        if (F(linii, fNIRSTOC_Provizion) != 0 &&
            Rot(F(linii, fNIRSTOC_Provizion) -
                    (F(linii, fNIRSTOC_Pret) - F(linii, fNIRSTOC_Adaos)) / Paritate(linii, fNIRSTOC_Paritate),
                2) > 0)
            Opreste(Cu("Provizionul depaseste PU achizitie %s", {den}));
        // The fixed-asset descriptions were generated for the accounting type the receipt had when
        // loaded, so the type is frozen once they exist. An initial type of 0 means there is
        // nothing to compare with.
        if (I(linii, fNIRSTOC_CodIoArtInitial) != 0 && I(linii, fNIRSTOC_CodIoArtInitial) != I(linii, fNIRSTOC_CodIoArt) &&
            ExistaDetaliiMifix(I(linii, fNIRSTOC_CodNirStoc), "MF"))
            Opreste("Nu poti modifica tipul contabil la o receptie la care ai generat descrieri de mijloace fixe");
        if (g_Subunitate() > 1 && Kc("TransfSubunit") != 1)
        {
            // A store with no subunit is free of the rule, as are lines on fixed-asset or
            // inventory-object accounts. The rule applies when there is more than one subunit and
            // TransfSubunit is not 1.
            auto q = OpenSql("SELECT COALESCE(CODSUBUNIT, 0) FROM <OWNER>.NGEST WHERE CODGEST = " + IntToStr(gest), conn);
            const int64_t sub = q->Eof() ? 0 : q->Fields(0)->AsLargeInt();
            const int64_t cont = I(linii, fNIRSTOC_Cont);
            if (sub != 0 && sub != I(h(), fTRANSF_Subunitatea) && !EsteMifix(cont) && !EsteObInv(cont))
                Opreste("Transferul intre gestiuni apartinand unor subunitati diferite#este permis doar pentru "
                        "#mijloace fixe si obiecte de inventar");
        }
        // the line's changes of price, mark-up and accounting type, for the average-price propagation
        if (m.PMPObj && m.PMPObjInitial)
        {
            TStringList *pmp = m.PMPObj.get(), *pmpInitial = m.PMPObjInitial.get();
            CheckAfectareJurnal_NS(m.Accelerator && m.Accelerator->WizRunning, pmp, pmpInitial, linii, fNIRSTOC_Pret,
                                   fNIRSTOC_PretInitial, fNIRSTOC_Adaos, fNIRSTOC_AdaosInitial, fNIRSTOC_CodIoArt,
                                   fNIRSTOC_CodIoArtInitial, 0, -1);
        }
        // Parities are compared just when the line and its receipt use the same secondary unit;
        // with different units they may differ. Paritate turns 0 into 1 on both sides, so an empty
        // parity and an explicit 1 count as equal.
        if (transfer() && m.Transf1->Locate("CodTransf1", V(I(linii, fNIRSTOC_CodTransf1)), {}) &&
            I(m.Transf1, fTRANSF1_UMSec) == I(linii, fNIRSTOC_UMSec) &&
            Paritate(m.Transf1, fTRANSF1_Paritate) != Paritate(linii, fNIRSTOC_Paritate))
            Opreste("``Paritate eronata in tabela NirStoc pentru articolul \r\r" + den);
    }
    if (Rot(rest, 2) != 0)
        Opreste("Supliment repartizat incorect!");
}

// Adds up the series of one receipt line and holds the sums against the line. It walks NirSer and
// leaves the cursor of NirStoc alone, which CheckNirStoc needs for the rest of its pass over the
// same line.
void TValidareTransf::CheckNirSer(TDataSet *Linie)
{
    TryToPost(m.NirSer);
    const String den = S(Linie, fNIRSTOC_Denobiect);
    double cant = 0, um1 = 0, um2 = 0;
    {
        // Limits the walk to the series of this line. With no rows the sums stay 0, so a line that
        // receives 3 pieces and has no series is refused by the comparison below.
        TFiltru f(m.NirSer, "CodNirStoc = " + IntToStr(I(Linie, fNIRSTOC_CodNirStoc)));
        for (; !m.NirSer->Eof(); m.NirSer->Next())
        {
            if (Trim(S(m.NirSer, fNIRSER_Serie)).isEmpty())
                Opreste(Cu("Nu ai introdus serie la  ##%s", {den}));
            cant += F(m.NirSer, fNIRSER_CantNir);
            um1 += F(m.NirSer, fNIRSER_CantUM1);
            um2 += F(m.NirSer, fNIRSER_CantUM2);
        }
    }
    // Both sides are rounded before the comparison, so the residue of adding up does not count:
    // 0.1 + 0.2 matches 0.3. The alternative units are held to six decimals, and just where the
    // article has them and their check is not switched off.
    if (Rot(F(Linie, fNIRSTOC_CantNir), 5) != Rot(cant, 5))
        Opreste(Cu("Neconcordanta intre cantitate de pe Nir si descrierea pe serii##(%s) ", {den}));
    if (!m.SkipValidareUM1 && I(Linie, fNIRSTOC_UM1) != 0 && Rot(F(Linie, fNIRSTOC_CantUM1), 6) != Rot(um1, 6))
        Opreste(Cu("Neconcordanta intre cantitate in UM1 de pe Nir si descrierea pe serii  ##( %s )", {den}));
    if (!m.SkipValidareUM2 && I(Linie, fNIRSTOC_UM2) != 0 && Rot(F(Linie, fNIRSTOC_CantUM2), 6) != Rot(um2, 6))
        Opreste(Cu("Neconcordanta intre cantitate in UM2 de pe Nir si descrierea pe serii  ##( %s )", {den}));
}

// The steps that need the whole note. Each one runs only if canPost is still true after the
// previous, so the user meets the first problem alone, and the journal is built once nothing else
// can refuse the note.
void TValidareTransf::Inchidere()
{
    // Both comparisons are made by the edit form, so they are left out when a note is saved
    // without one, and for a note that is not operated.
    if (I(h(), fTRANSF_Operat) == 1 && m.TransfEditForm)
    {
        String raport;
        if (!m.TransfEditForm->CoerentaLivrari(raport))
            Opreste(Cu("Cantitatea de pe document difera de cea de pe Livrari !## %s", {raport}));
        if (!m.TransfEditForm->CoerentaReceptii(raport))
            Opreste(Cu("Cantitatea Livrata difera de cea de pe NIR !##  %s", {raport}));
    }
    if (StocuriBlocate(Toate(m.NirStoc)))
        Refuza("In acest moment alti utilizatori fac livrari din receptiile acestui document.## Nu poti sa-l "
               "salvezi !");
    if (transfer() && Kc("DelegatTransf") == 1 &&
        !TestAsInteger(h()->Fields(fTRANSF_Delegat), 0, "Introdu delegatul", nullptr))
        Abort();
    // an unoperated or cancelled note keeps no deliveries or receipts (they are emptied before the post): it
    // moves no stock, so the stock it would move is not checked
    const bool misca = I(h(), fTRANSF_Operat) == 1 && I(h(), fTRANSF_Anulat) != 1;
    // This line gives canPost its value afresh, so an earlier refusal must have left by exception.
    // For a note that moves no stock the result is true without reading the positions.
    canPost = !misca || ValidareLivrariDinStocNegativ();
    // The stock on the document's date is a stricter test than today's stock, so it is made on
    // request, at setting 2, and after the cheaper reason for refusal has been ruled out.
    if (canPost && misca && Kc("LivrUlterioare") == 2)
        canPost = ValidareStocnegativLaData();
    if (canPost)
        canPost = ValidareStingeri();
    // The series are looked at just when the positions as a whole hold, since && stops at the
    // first false.
    if (canPost && misca)
        canPost = ValidareStocNegativ() && ValidareStocSerNegativ();
    if (canPost && transfer() && I(h(), fTRANSF_Operat) == 1 && (Kc("DateTransfValide") == 2 || Kc("DateTransfValide") == 3) &&
        !m.NIR->IsEmpty() && I(m.NIR, fNIR_Operat) == 1)
    {
        const double d = std::floor(double(m.DataDoc()));
        // Compares days without the time, and a note with no deliveries counts as having the right
        // delivery date. Setting 2 tells the user about a difference, 3 refuses the save.
        const bool egale = (m.Livr->IsEmpty() || std::floor(double(m.Livr->Fields(fLIVR_DataLivr)->AsDateTime())) == d) &&
                           std::floor(double(m.NIR->Fields(fNIR_DataNir)->AsDateTime())) == d;
        if (!egale)
        {
            Dlg("Data documentului, data livrarii si data receptiei trebuie sa fie egale", mtError);
            if (Kc("DateTransfValide") == 3)
                Refuza(String());
        }
    }
    if (canPost)
        canPost = CoerentaImbMifix();
    // This step may put a question to the user, so it waits until the automatic checks have
    // passed. Nobody is asked to confirm a note that would be refused anyway.
    if (canPost)
        canPost = CheckBCAR();
    // the note's journal; a note that cannot be posted is not saved
    if (canPost)
        canPost = TTransfDB::MakeJurnRecs ? TTransfDB::MakeJurnRecs(m)
                                          : TToolsTransf(2, &m, nullptr, KConst).MakeJurnRecs(nullptr, true);
    // The note is locked at its first successful save as operated, if the setting asks for it. It
    // comes after the journal, so a note whose journal failed stays open for correction.
    if (canPost && KConst && KConst->K_BlocajTransf && KConst->K_BlocajTransf->AsBoolean() &&
        I(h(), fTRANSF_Operat) == 1)
        h()->FieldByName("Blocat")->SetAsInteger(1);
    if (canPost && Kc("AlertaCentruPeLivr") == 1)
        AlertaCentruPeLivr();
}

// The stock positions the deliveries take from: what they hold less what everybody took, the loaded deliveries of
// this note given back, the current ones and other users' locks taken.
bool TValidareTransf::ValidareLivrariDinStocNegativ()
{
    // The call comes before the query, so the positions it locks are already held when the sums
    // are read.
    intrsave::BlocheazaPozitiiStoc(m.TransfTable, {m.NirStoc, m.Livr1, m.Livr1Initial});
    CurataTabla("TMP_MANEVRA", conn);
    SetCoduriFiltru(Toate(m.Livr1), "CODNIRSTOC", tfAll, true);
    // The positions of the loaded deliveries are added to the current ones, so a position dropped
    // from the note is still read and its old quantity is found when it is given back.
    SetCoduriFiltru(Toate(m.Livr1Initial), "CODNIRSTOC", tfAll, true);
    const String user = IntToStr(g_UserID());
    // Returns one row for each position and series, with series 0 where the position has none.
    // Quantity and locks are per series in the first case and per position in the second; the sum
    // delivered comes both ways, and the final comparison picks the right one.
    auto q = OpenSql(
        "SELECT S.CODNIRSTOC, COALESCE(R.CODNIRSER, 0), S.CODOBIECT, CASE WHEN COALESCE(S.TIPSERIE, 0) > 0 AND "
        "R.CODNIRSER IS NOT NULL THEN R.CANTNIR ELSE S.CANTNIR END, " +
            SQL_GET("PKG_INTRARI.SUMA_LIVRARI_DIN_NIR", "S.CODNIRSTOC") + " - " +
            SQL_GET("PKG_INTRARI.SUMA_MARIRI_NIR", "S.CODNIRSTOC") + ", CASE WHEN R.CODNIRSER IS NULL THEN 0 ELSE " +
            SQL_GET("PKG_INTRARI.SUMA_LIVRARI_DIN_NIRSER", "R.CODNIRSER") + " - " +
            SQL_GET("PKG_INTRARI.SUMA_MARIRI_NIRSER", "R.CODNIRSER") +
            " END, (SELECT COALESCE(SUM(K.CANT), 0) FROM <OWNER>.STOCLOCK K WHERE K.CODNIRSTOC = S.CODNIRSTOC AND "
            "COALESCE(K.CODNIRSER, 0) = COALESCE(R.CODNIRSER, 0) AND " +
            SQL_STOCLOCK_STRAIN("K", user) +
            ") FROM <OWNER>.NIRSTOC S LEFT JOIN <OWNER>.NIRSER R ON R.CODNIRSTOC = S.CODNIRSTOC AND "
            "COALESCE(S.TIPSERIE, 0) > 0 WHERE S.CODNIRSTOC IN (SELECT CODUNIC FROM <OWNER>.TMP_MANEVRA)",
        conn);
    struct Rand
    {
        // The order of the fields matters: the rows are built from the query by position, which
        // fills the first five. The last two start at 0 and are added up afterwards from the
        // tables of the note.
        int64_t obiect = 0;
        double cant = 0, livrat = 0, livratSer = 0, blocat = 0, initial = 0, curent = 0;
    };
    std::map<std::pair<int64_t, int64_t>, Rand> r;
    for (; !q->Eof(); q->Next())
        r[{q->Fields(0)->AsLargeInt(), q->Fields(1)->AsLargeInt()}] = {q->Fields(2)->AsLargeInt(),
                                                                     q->Fields(3)->AsFloat(), q->Fields(4)->AsFloat(),
                                                                     q->Fields(5)->AsFloat(), q->Fields(6)->AsFloat()};
    // Adds the deliveries of one table to the matching rows, in stock units. It returns 0 when all
    // is well, or the article of the first current delivery whose position is gone from the
    // database. A loaded delivery without a row is passed over, since the position it used can no
    // longer run short.
    auto aduna = [&r](TMemTable *l, bool Curent) -> int64_t
    {
        for (l->First(); !l->Eof(); l->Next())
        {
            const auto k = std::make_pair(I(l, fLIVR1_CodNirStoc), I(l, fLIVR1_CodNirSer));
            auto it = r.find(k);
            if (it == r.end())
            {
                if (Curent && k.first > 0)
                    return I(l, fLIVR1_CodObiect);
                continue;
            }
            (Curent ? it->second.curent : it->second.initial) += Rot(F(l, fLIVR1_Cant) * Paritate(l, fLIVR1_Paritate), 7);
        }
        return 0;
    };
    aduna(Toate(m.Livr1Initial), false);
    if (const int64_t lipsa = aduna(Toate(m.Livr1), true))
    {
        auto d = OpenSql("SELECT DENUMIRE FROM <OWNER>.NARTOBJ WHERE CODOBIECT = " + IntToStr(lipsa), conn);
        Opreste(Cu("S-au facut livrari din pozitii de stoc care nu mai exista in baza de date ## %s",
                   {d->Eof() ? String() : d->Fields(0)->AsString()}));
    }
    for (const auto &[k, v] : r)
    {
        // Suppose a position holds 100, the database shows 90 taken, 30 of them by this note when
        // loaded, and the note now takes 45: 90 - 30 + 45 = 105, so 5 too many and the save is
        // refused. With 40 it comes to 100 and passes. Another user's lock of 1 would refuse that
        // as well.
        const double folosit = Rot((k.second > 0 ? v.livratSer : v.livrat) - v.initial + v.curent + v.blocat, 7);
        const double dif = folosit - Rot(v.cant, 7);
        // A shortage below 0.0001 is taken as a rounding residue. The first real one ends the
        // method, so one article is named at a time.
        if (dif > 0 && std::fabs(dif) > 0.0001)
        {
            String serie;
            if (k.second > 0)
            {
                auto s = OpenSql("SELECT SERIE FROM <OWNER>.NSERII WHERE CODSERIE = (SELECT CODSERIE FROM "
                                 "<OWNER>.NIRSER WHERE CODNIRSER = " +
                                     IntToStr(k.second) + ")",
                                 conn);
                serie = " Seria " + (s->Eof() ? String() : s->Fields(0)->AsString());
            }
            Dlg(Cu("Atentie, Stoc negativ la articolul## %s %s## Receptia este mai mica decat suma livrarilor.",
                   {GetDenObiectEXT(v.obiect), serie}),
                mtError);
            return false;
        }
    }
    return true;
}

// Repeats the test on deliveries for the stock as it stood on the document's date, so goods
// received later cannot cover an earlier delivery. It works for whole positions, without series or
// locks.
bool TValidareTransf::ValidareStocnegativLaData()
{
    CurataTabla("TMP_MANEVRA", conn);
    SetCoduriFiltru(Toate(m.Livr1), "CODNIRSTOC", tfAll, true);
    SetCoduriFiltru(Toate(m.Livr1Initial), "CODNIRSTOC", tfAll, true);
    // The package procedure fills TMP_NIRSTOC_LA_DATA, which the query below reads. It takes just
    // the date, so TMP_MANEVRA has to be filled with the positions before the call.
    conn->ExecuteDirect("BEGIN <PERFORM> PKG_INTRARI.MAKE_NIRSTOC_LA_DATA('" +
                        FormatDateTime("dd.mm.yyyy", m.DataDoc()) + "'); END;");
    auto q = OpenSql("SELECT T.CODNIRSTOC, T.CANTNIR, O.DENUMIRE FROM <OWNER>.TMP_NIRSTOC_LA_DATA T JOIN "
                     "<OWNER>.NIRSTOC S ON S.CODNIRSTOC = T.CODNIRSTOC JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = "
                     "S.CODOBIECT",
                     conn);
    struct Rand
    {
        double cant = 0, initial = 0, curent = 0;
        String den;
    };
    std::map<int64_t, Rand> r;
    for (; !q->Eof(); q->Next())
        r[q->Fields(0)->AsLargeInt()] = {q->Fields(1)->AsFloat(), 0, 0, q->Fields(2)->AsString()};
    auto aduna = [&r](TMemTable *l, bool Curent)
    {
        for (l->First(); !l->Eof(); l->Next())
        {
            auto it = r.find(I(l, fLIVR1_CodNirStoc));
            // A delivery whose position is missing at that date is passed over here; the check on
            // today's stock has already refused positions that no longer exist.
            if (it != r.end())
                (Curent ? it->second.curent : it->second.initial) += F(l, fLIVR1_Cant) * Paritate(l, fLIVR1_Paritate);
        }
    };
    // what the note took when loaded is in the stock at the date only when the date did not move back
    if (double(m.DataDoc()) >= double(m.DataInitiala))
        aduna(Toate(m.Livr1Initial), false);
    aduna(Toate(m.Livr1), true);
    for (const auto &[k, v] : r)
    {
        // Just the increase over the loaded note has to fit in. If 20 were left on that date and
        // the note goes from 5 to 30, the increase is 25 and the save is refused; going to 25
        // needs exactly 20 and passes.
        const double dif = Rot(v.curent - v.initial, 7) - Rot(v.cant, 7);
        if (dif > 0 && std::fabs(dif) > 0.0001)
        {
            Dlg("Atentie livrare din stoc ulterior la \r\r" + v.den, mtError);
            return false;
        }
    }
    return true;
}

// Holds the quantities by which the note settles customer order lines against what the orders
// accepted. A note that is unoperated or cancelled settles nothing and passes.
bool TValidareTransf::ValidareStingeri()
{
    if (I(h(), fTRANSF_Operat) != 1 || I(h(), fTRANSF_Anulat) == 1)
        return true;
    TMemTable *l = Toate(m.TransfLink);
    if (l->IsEmpty())
        return true;
    CurataTabla("TMP_MANEVRA", conn);
    SetCoduriFiltru(l, "CODLINIECOMANDA", tfAll, true);
    // For each order line, reads the accepted quantity and what other notes have settled. This
    // note is left out of the sum, since its saved quantities are about to be replaced by the
    // current ones. Empty marks are read as operated and not cancelled.
    auto q = OpenSql("SELECT C1.CODCOMANDA1, COALESCE(C1.CANTACCEPTAT, 0), (SELECT COALESCE(SUM(TL.CANT), 0) FROM "
                     "<OWNER>.TRANSFLINK TL JOIN <OWNER>.TRANSF1 T1 ON T1.CODTRANSF1 = TL.CODTRANSF1 JOIN "
                     "<OWNER>.TRANSF T ON T.CODTRANSF = T1.CODTRANSF WHERE TL.CODLINIECOMANDA = C1.CODCOMANDA1 AND "
                     "COALESCE(T.OPERAT, 1) = 1 AND COALESCE(T.ANULAT, 0) = 0 AND T.CODTRANSF <> " +
                         IntToStr(I(h(), fTRANSF_CodTransf)) +
                         ") FROM <OWNER>.COMANDA1 C1 JOIN <OWNER>.COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA WHERE "
                         "C1.CODCOMANDA1 IN (SELECT CODUNIC FROM <OWNER>.TMP_MANEVRA)",
                     conn);
    std::map<int64_t, std::pair<double, double>> cmd;
    for (; !q->Eof(); q->Next())
        cmd[q->Fields(0)->AsLargeInt()] = {q->Fields(1)->AsFloat(), q->Fields(2)->AsFloat()};
    for (l->First(); !l->Eof(); l->Next())
    {
        auto it = cmd.find(I(l, fTRANSFLINK_CodLinieComanda));
        // The order line was there when the link was made, but another user may have deleted it
        // since. Without a row there is no accepted quantity to compare with, so the save stops.
        if (it == cmd.end())
        {
            Dlg("Aceast transfer stinge o linie #care intre timp a fost stearsa din baza de date!``", mtError);
            return false;
        }
        // With 10 accepted and 7 settled elsewhere, a link of 3 passes and one of 3.5 exceeds by
        // 0.5 and is refused. Absolute values let the rule serve orders with negative quantities
        // too: -7 and -4 against -10 exceed by 1. Up to 0.01 is tolerated.
        if (std::fabs(it->second.second + F(l, fTRANSFLINK_Cant)) - std::fabs(it->second.first) > 0.01)
        {
            Dlg("Aceast transfer stinge o cantitate mai mare# decat cea care a fost operata pe comanda!``", mtError);
            return false;
        }
    }
    return true;
}

// The other side of the stock test: what this note receives must still cover what later documents
// have delivered from it. It matters when a saved note is edited and a received quantity is
// reduced.
bool TValidareTransf::ValidareStocNegativ()
{
    intrsave::BlocheazaPozitiiStoc(m.TransfTable, {m.NirStoc, m.Livr1, m.Livr1Initial});
    TMemTable *linii = Toate(m.NirStoc);
    CurataTabla("TMP_MANEVRA", conn);
    SetCoduriFiltru(linii, "CODNIRSTOC", tfAll, true);
    // New lines have no positive code yet and cannot have been delivered from, so they are left
    // out of the query.
    auto q = OpenSql("SELECT M.CODUNIC, " + SQL_GET("PKG_INTRARI.SUMA_LIVRARI_DIN_NIR", "M.CODUNIC") + ", " +
                         SQL_GET("PKG_INTRARI.SUMA_MARIRI_NIR", "M.CODUNIC") +
                         " FROM (SELECT DISTINCT CODUNIC FROM <OWNER>.TMP_MANEVRA WHERE CODUNIC > 0) M",
                     conn);
    std::map<int64_t, double> net;
    for (; !q->Eof(); q->Next())
        net[q->Fields(0)->AsLargeInt()] = q->Fields(2)->AsFloat() - q->Fields(1)->AsFloat();
    for (linii->First(); !linii->Eof(); linii->Next())
    {
        if (I(linii, fNIRSTOC_MG) == 5)
            continue;
        if (F(linii, fNIRSTOC_CantNir) < 0)
        {
            Dlg("Nu sunt admise pe transferuri cantitati negative decat pentru livrari valorice !!", mtError);
            return false;
        }
        const int64_t cod = I(linii, fNIRSTOC_CodNirStoc);
        // If 10 are received, other documents added 1 and 12 were delivered, the result is 10 + 1
        // - 12 = -1 and the save is refused. For a line missing from the query net[cod] yields 0,
        // leaving the received quantity alone.
        const double s = F(linii, fNIRSTOC_CantNir) * Paritate(linii, fNIRSTOC_Paritate) + net[cod];
        if (cod > 0 && s < 0 && s < -0.0001)
        {
            Dlg(Cu("Atentie, Stoc negativ la articolul  ##%s  ## Receptia este mai mica decat suma livrarilor.",
                   {S(linii, fNIRSTOC_Denobiect)}),
                mtError);
            return false;
        }
    }
    return true;
}

// The same balance as ValidareStocNegativ, kept for each series: a position may hold enough in
// total while one of its series is overdrawn.
bool TValidareTransf::ValidareStocSerNegativ()
{
    TMemTable *ser = Toate(m.NirSer);
    if (ser->IsEmpty())
        return true;
    CurataTabla("TMP_MANEVRA", conn);
    SetCoduriFiltru(ser, "CODNIRSER", tfAll, true);
    auto q = OpenSql("SELECT M.CODUNIC, " + SQL_GET("PKG_INTRARI.SUMA_LIVRARI_DIN_NIRSER", "M.CODUNIC") + ", " +
                         SQL_GET("PKG_INTRARI.SUMA_MARIRI_NIRSER", "M.CODUNIC") +
                         " FROM (SELECT DISTINCT CODUNIC FROM <OWNER>.TMP_MANEVRA WHERE CODUNIC > 0) M",
                     conn);
    std::map<int64_t, double> net;
    for (; !q->Eof(); q->Next())
        net[q->Fields(0)->AsLargeInt()] = q->Fields(2)->AsFloat() - q->Fields(1)->AsFloat();
    TMemTable *linii = Toate(m.NirStoc);
    for (ser->First(); !ser->Eof(); ser->Next())
    {
        const int64_t cod = I(ser, fNIRSER_CodNirSer);
        // New series have nothing delivered from them, and articles kept by value are exempt.
        // Locate must come before the group test, as it moves the cursor to the line whose group
        // and name are then read.
        if (cod <= 0 || !linii->Locate("CodNirStoc", V(I(ser, fNIRSER_CodNirStoc)), {}) || I(linii, fNIRSTOC_MG) == 5)
            continue;
        if (F(ser, fNIRSER_CantNir) * Paritate(ser, fNIRSER_Paritate) + net[cod] < -0.0001)
        {
            Dlg(Cu("Atentie, suma livrarilor pe serii depaseste cantitatea din stoc ## %s",
                   {S(linii, fNIRSTOC_Denobiect)}),
                mtError);
            return false;
        }
    }
    return true;
}

// Looks for source documents in BCAR whose delegate or store no longer agrees with the transfer,
// and asks whether to go on. The first difference decides: the answer is returned at once and
// holds for the remaining lines.
bool TValidareTransf::CheckBCAR()
{
    if (!transfer())
        return true;
    TMemTable *l = Toate(m.Transf1);
    for (l->First(); !l->Eof(); l->Next())
    {
        const int64_t linie = I(l, fTRANSF1_CodTransf1);
        // A line without a positive code has not been saved yet, so no BCAR row can point to it.
        if (linie <= 0)
            continue;
        auto q = OpenSql("SELECT CODBCAR, COALESCE(CODDELEGAT, 0), COALESCE(CODPARTENER, 0) FROM <OWNER>.BCAR WHERE "
                         "CODDOC1 = " +
                             IntToStr(linie) + " and TIPDOC = " + IntToStr(m.TipDocument()),
                         conn);
        if (q->Eof())
            continue;
        if (q->Fields(1)->AsLargeInt() == I(h(), fTRANSF_Delegat) && q->Fields(2)->AsLargeInt() == I(h(), fTRANSF_CodGestCmd))
            continue;
        return Intreaba("Documentul provine dintr-un BCA#Modificarea delegatului sau a gestiunii#va actualiza si "
                        "documentul de provenienta cu noile valoari##Continui ?``",
                        mtConfirmation, mbNo);
    }
    return true;
}
// A delivery of fixed assets from positions whose description was started this month: the description is to be
// checked (a warning; the save goes on).
void TValidareTransf::VerificaMifix(TDataSet *Pozitie)
{
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    TFiltru f(m.Livr1, "CODLIVRTOT = " + IntToStr(I(Pozitie, fLIVRTOT_CodLivrTot)));
    for (; !m.Livr1->Eof(); m.Livr1->Next())
    {
        // Looks for descriptions of this position that start in the working month and year; those
        // started earlier give no row and no warning.
        auto q = OpenSql("SELECT CODMIFIX1, CANT, STARE FROM <OWNER>.MIFIX1 WHERE CODNIRSTOC = " +
                             IntToStr(I(m.Livr1, fLIVR1_CodNirStoc)) + " AND ANSTART = " + IntToStr(lucru.An) +
                             " AND LUNASTART = " + IntToStr(lucru.Luna),
                         conn);
        if (q->Eof() || q->Fields(0)->AsLargeInt() <= 0)
            continue;
        const int64_t stare = q->Fields(2)->AsLargeInt();
        // One warning is enough for a delivery position, so the method returns at the first
        // description in state 1 or 2 with a positive quantity.
        if ((stare == 1 || stare == 2) && q->Fields(1)->AsFloat() > 0)
        {
            Dlg(Cu("Verifica rezolvare mijloc fix pentru ## %s", {S(Pozitie, fLIVRTOT_DenObiect)}), mtWarning);
            return;
        }
    }
}

// A price change of fixed assets in progress carries the account of the source it improves: on the line (price
// mode 4) or on every delivery position of the line.
bool TValidareTransf::CoerentaImbMifix()
{
    if (m.TipDocument() != 13 || !m.ImbMifixLink->Active())
        return true;
    TMemTable *k = Toate(m.ImbMifixLink);
    if (k->IsEmpty())
        return true;
    k->First();
    // A missing source row gives account 0, which then fails to match the account on the line and
    // is reported as a difference.
    auto cont = [this](const String &Sql)
    {
        auto q = OpenSql(Sql, conn);
        return q->Eof() ? int64_t(0) : q->Fields(0)->AsLargeInt();
    };
    // The expected account comes from the first source filled in on the link: an entry line, an
    // issue line, the general setting, and failing these an accounting note. The order of the
    // tests decides when more than one is present.
    int64_t c = 0;
    if (I(k, fIMBMIFIXLINK_CodIntr1) != 0)
        c = cont("SELECT CONTSERV FROM <OWNER>.INTRARI1 WHERE CODINTR1 = " + IntToStr(I(k, fIMBMIFIXLINK_CodIntr1)));
    else if (I(k, fIMBMIFIXLINK_CodIes1) != 0)
        c = cont("SELECT CONT FROM <OWNER>.IESIRI1 WHERE CODIES1 = " + IntToStr(I(k, fIMBMIFIXLINK_CodIes1)));
    else if (I(k, fIMBMIFIXLINK_EsteImbMF) != 0)
        c = Kc("CImbMifix");
    else
        c = cont("SELECT CONTD FROM <OWNER>.NC1  WHERE CODNC1 = " + IntToStr(I(k, fIMBMIFIXLINK_CodNC1)));
    const int64_t linie = I(k, fIMBMIFIXLINK_CodTransf1);
    TMemTable *l = Toate(m.Transf1);
    // The price change may concern a line that has since been removed from the note. There is then
    // no account to compare, and the save goes on.
    if (!l->Locate("CodTransf1", V(linie), {}))
        return true;
    const String den = S(l, fTRANSF1_DenObiect);
    bool bun = true;
    if (I(h(), fTRANSF_TipModifPret) == 4)
        bun = I(l, fTRANSF1_Cont) == c;
    else
    {
        TMemTable *p = Toate(m.LivrTot);
        // The loop ends at the first position with another account. A line with no delivery
        // positions leaves the result true.
        for (p->First(); bun && !p->Eof(); p->Next())
            if (I(p, fLIVRTOT_CodIesInt1) == linie && I(p, fLIVRTOT_Cont) != c)
                bun = false;
    }
    if (!bun)
        Dlg(Cu("Neconcordanta cont modificare de pret - cont imobilizari in curs ##%s", {den}), mtError);
    return bun;
}

// The cost centres of the lines against those of the positions they deliver from: a warning at the first difference.
void TValidareTransf::AlertaCentruPeLivr()
{
    TMemTable *d = Toate(m.Livr1);
    TMemTable *l = Toate(m.Transf1);
    for (d->First(); !d->Eof(); d->Next())
    {
        if (!l->Locate("CodTransf1", V(I(d, fLIVR1_CodIes1)), {}))
            continue;
        // The position's cost centre is taken from the entry line that created it and, if that has
        // none, from the transfer line that did.
        auto q = OpenSql("SELECT COALESCE(I1.CodCentru,T1.CodCentru) FROM <OWNER>.NIRSTOC N LEFT JOIN <OWNER>.INTRARI1 I1 ON "
                         "I1.CODINTR1 = N.CODINTR1 LEFT JOIN <OWNER>.TRANSF1 T1 ON T1.CODTRANSF1 = N.CODTRANSF1 WHERE "
                         "N.CODNIRSTOC = " +
                             IntToStr(I(d, fLIVR1_CodNirStoc)),
                         conn);
        // A position that is missing or has no centre counts as 0, which agrees with a line that
        // has none either.
        const int64_t centru = q->Eof() || q->Fields(0)->IsNull() ? 0 : q->Fields(0)->AsLargeInt();
        if (centru != I(l, fTRANSF1_CodCentru))
        {
            Dlg("Exista centre de cost pe document ##care difera de##centrul de cost din livrare !", mtWarning);
            return;
        }
    }
}
} // namespace

void TTransfDB::TransfTableValidatePost(TObject *, bool &CanPost)
{
    // the wizard learns of a refused save; a check that aborts refuses it as well, whatever CanPost still says
    struct Final
    {
        TTransfDB &m;
        bool &CanPost;
        // The count of exceptions under way is noted at the start and compared at the end. A plain
        // test for any exception would misread a save that is itself run while another exception
        // is being handled.
        int erori = std::uncaught_exceptions();
        // Being a destructor, it runs both on a normal return and when a check throws, so flag 10
        // is brought up to date in either case. It is true for a refused save and false for an
        // accepted one, and is left alone when no wizard is attached.
        ~Final()
        {
            if (m.Accelerator)
                m.Accelerator->UserFlag[10] = !CanPost || std::uncaught_exceptions() > erori;
        }
    } final{*this, CanPost};
    TValidareTransf v(*this, CanPost);
    v.Executa();
}
