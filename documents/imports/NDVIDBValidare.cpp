// The save checks of a customs import: the header, the customs declaration, the invoice lines and their totals,
// the e-Transport obligation, the receipt and delivery notes and lines with their serials, the agreement of the
// layers, the stock left against what was and is being delivered, the obligations, the fixed assets and the
// prices of supplier orders. They read the window's engines and obligation objects through DVIEditForm.
#include "documents/imports/NDVIDB.h"

#include "documents/JurnDocs.h"
#include "documents/QlvDBDocObj.h"
#include "documents/imports/DVIFrm.h"
#include "documents/inputs/NIntrariDBSaveTools.h"
#include "documents/obligations/Scadente.h"
#include "documents/posting/CBase.h"
#include "documents/posting/cbaseInt.h"

#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "nomenclatures/NContDB.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/QlvToolsStari.h"

#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <map>
#include <set>

using namespace intrsave;

namespace
{
// The cast yields null when the module's connection is of another class, and that null is what
// NVLConnection then receives.
TQlvSQLConnection *Conn(TDVIDB *m)
{
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}

// A detail table's pending edit posted.
void Posteaza(TDataSet *d)
{
    // Post is reached only in edit or insert state, so a null table or one that is just being
    // browsed passes through untouched.
    if (d && (d->State() == dsEdit || d->State() == dsInsert))
        d->Post();
}

// The first occurrence of two carriage returns and up to 255 characters after it taken out of a detail text.
String FaraDetalii(const String &Text)
{
    const String cr2 = String(QChar(13)) + String(QChar(13));
    const int p = Pos(cr2, Text);
    if (p == 0)
        return Text;
    // With the pair found at p = 11, characters 1 to 10 stay and the text resumes at 266, so the
    // 255 characters dropped include the two carriage returns themselves.
    return Copy(Text, 1, p - 1) + Copy(Text, p + 255);
}

// One object serves one save attempt. It keeps a reference to the caller's CanPost, so both must
// outlive the run, and it carries totals from one check to a later one, which ties the checks to
// the order set in Ruleaza.
class TValidareDVI
{
public:
    // The header table is fetched once here, so IntrTable has to exist before the validator is
    // built and must not be replaced during the run.
    TValidareDVI(TDVIDB *Modul, bool &CanPost) : m(Modul), CanPost(CanPost), h(Modul->IntrTable) {}
    void Ruleaza();

private:
    TDVIDB *m;
    bool &CanPost;
    TDataSet *h;
    // Read anew at each use and may be null; CheckCoerenta and Obligatii then return without
    // checking anything.
    TFrmDVI *f() const { return m->DVIEditForm; }
    // Sum of the neded part of VAT on the "=" customs lines. CheckDVI fills it and CheckNirStoc
    // adds it to the supplement that the receipt lines must carry.
    double SuplimTVANeded = 0;
    // The two Fara flags start true and are cleared by the first fiscal-risk line with a quantity
    // above or below zero. Both false therefore means that the document mixes the two signs.
    bool ETranspActiv = false, FaraPozitive = true, FaraNegative = true;
    // Mass and value of the fiscal-risk lines, summed as absolute amounts in CheckIntrari1 and
    // compared with the limits in DecizieETransp.
    double MasaET = 0, ValET = 0;
    // Keys of the form "object|serial" met so far in this run. It spans all receipt lines, so a
    // serial repeated on two lines of the same object is found before anything is stored.
    std::set<String> ValidareSerii;

    bool Wiz() const { return m->Accelerator && m->Accelerator->WizRunning; }
    // The message is given to the test, which is why Refuza gets an empty text. Inside this helper
    // f is the field index and hides the method f().
    void Intreg(TDataSet *d, int f, const String &Mesaj)
    {
        if (!TestAsInteger(d->Fields(f), 0, Mesaj, nullptr))
            Refuza(CanPost, String());
    }
    void Data(TDataSet *d, int f, const String &Mesaj)
    {
        if (!TestAsDateTime(d->Fields(f), 0, Mesaj, nullptr))
            Refuza(CanPost, String());
    }
    void CheckMaster();
    void CheckDVI();
    void CheckIntrari1();
    void DoValidareTG(int64_t CodIntr1);
    void DecizieETransp();
    void CheckNIR();
    void CheckLIVR();
    void CheckNirStoc();
    void CheckNirSer(TDataSet *Poz);
    void CheckLivrTot();
    void CheckCoerenta();
    bool ValidareStocNegativ();
    bool ValidareLivrariDinStocNegativ();
    void CheckCC();
    void Obligatii();
    bool TestImbCuMifixOblige();
    bool TestBugeteMF();
    int32_t DepasireBuget(TDataSet *Linie);
    bool TestModificariMF();
};

// The order matters: the customs declaration comes before the receipt lines because of
// SuplimTVANeded, the invoice lines before the e-Transport decision because of its sums, and the
// document totals before the obligations that read them. Later checks assign CanPost only while it
// is still true, otherwise a passing check would erase an earlier refusal.
void TValidareDVI::Ruleaza()
{
    // 1-2
    m->SuplimentChanged = false;
    // Rows left by an earlier attempt are cleared before MakeJurnRecs writes the journal records
    // again.
    CurataTabla("TMP_JURNAL_MAN", Conn(m));
    // The list is emptied first because CheckNirStoc and CheckLivrTot hand it on line by line;
    // without this a second save attempt would start from the entries of the first.
    if (m->PMPObj)
        ClearPMPObj(m->PMPObj.get());
    // Read once here and tested for each serial in CheckNirSer.
    m->ValidareSerieUnica = KcS("SerieUnicaArt") == 1;
    // Stored before CheckDVI runs, since that check takes its pro rata factor from this header
    // field.
    h->Fields(fINTRARI_ProRata)->SetValue(Variant(static_cast<long long>(KcS("ProRata"))));
    // 3-5
    CheckMaster();
    SuplimTVANeded = 0;
    CheckDVI();
    // Both totals are built up by CheckIntrari1, so they must start from zero on every attempt.
    m->ValTotala = 0;
    m->TVATotal = 0;
    CheckIntrari1();
    // 6-7
    DecizieETransp();
    // Only documents with a transport type chosen are held to one sign. Risk lines of 5 and -2
    // clear both flags and are refused, while lines of 5 and 3 leave FaraNegative true and pass.
    if (I(h, fINTRARI_TipET) != 0 && !FaraPozitive && !FaraNegative)
        Refuza(CanPost, "Un document cu E-Trasport nu poate contine atat cantitati pozitive cat si negative.##"
                        "Trebuie intocmite documente separate pentru retururi.");
    // 8
    CheckNIR();
    CheckLIVR();
    CheckNirStoc();
    CheckLivrTot();
    // 9
    CheckCoerenta();
    // 10-11
    if (CanPost)
        CanPost = ValidareStocNegativ();
    if (CanPost)
        CanPost = ValidareLivrariDinStocNegativ();
    // 12
    if (CanPost && KcS("TipButonCC") == 6)
        CheckCC();
    // 13: the journal records into the journal working tables; a document that cannot be posted is not saved
    if (CanPost)
    {
        // The guard removes the journal tool however the block is left, an exception included, and
        // sets the pointer to null so that the module never keeps the address of a deleted object.
        struct Garda
        {
            TDVIDB *m;
            ~Garda()
            {
                delete m->JurnTool;
                m->JurnTool = nullptr;
            }
        } garda{m};
        m->JurnTool = new TToolsIntr(0, m, nullptr, nullptr);
        CanPost = m->JurnTool->MakeJurnRecs(nullptr, true);
    }
    // 14
    h->Fields(fINTRARI_ValDoc)->SetAsFloat(QlvRound(m->ValTotala + m->TVATotal, 7));
    // The totals are written even when the save has been refused. They have to be in the header
    // before Obligatii, which reads ValDoc and TVADoc.
    h->Fields(fINTRARI_TVADoc)->SetAsFloat(QlvRound(m->TVATotal, 7));
    // 15
    if (CanPost)
        Obligatii();
    // 16
    if (CanPost && KcS("MifixExtins") == 1)
    {
        // The three fixed asset tests stop at the first failure, so the budget test runs only when
        // every improvement line has its asset.
        CanPost = TestImbCuMifixOblige();
        if (CanPost)
            CanPost = TestBugeteMF();
        if (CanPost)
            CanPost = TestModificariMF();
    }
    // 17
    if (CanPost && KcS("AprobariCmdFurn") == 1 && !AccesGranted("MODIFPRETFCF"))
        CanPost = CheckPreturiDepeComandaFurn(5, int32_t(I(h, fINTRARI_TipFactura)), F(h, fINTRARI_CursDoc),
                                              m->Intrari1, m->IntrLink);
    // 18
    if (CanPost && KConst && KConst->K_BlocajIntrari && KConst->K_BlocajIntrari->AsInteger() != 0 &&
        I(h, fINTRARI_Operat) == 1)
        h->Fields(fINTRARI_Blocat)->SetAsInteger(1);
}

// ---- header ----

void TValidareDVI::CheckMaster()
{
    // A subunit below 2 is raised to 2 rather than refused.
    if (I(h, fINTRARI_Subunitate) < 2)
        h->Fields(fINTRARI_Subunitate)->SetAsInteger(2);
    Intreg(h, fINTRARI_Partener, "Selecteaza partenerul !");
    Intreg(h, fINTRARI_NrDoc, "Introdu numar document.");
    Data(h, fINTRARI_DataDoc, "Introdu data document !!");
    // The parts stay at zero when the date is null, so an empty date also fails the year test
    // below.
    int an = 0, luna = 0, zi = 0;
    if (!h->Fields(fINTRARI_DataDoc)->IsNull())
        DecodeDate(h->Fields(fINTRARI_DataDoc)->AsDateTime(), an, luna, zi);
    if (an < 2000)
        Refuza(CanPost, "An eronat");
    // Year and month are compared as one month count: December 2023 gives 24288 and January 2024
    // gives 24289, so the turn of the year needs no special case. The day plays no part, and any
    // day of the working month is accepted.
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    if (an * 12 + luna > lucru.An * 12 + lucru.Luna)
        Refuza(CanPost, "Data documentului nu poate depasi luna de lucru !");
    if (I(h, fINTRARI_Moneda) < 1)
    {
        // Without a currency the rate has to be 1. A rate of 4.97 with no currency is taken as a
        // forgotten currency and asks for it; a tolerance is used because the rate is a floating
        // number.
        if (std::fabs(F(h, fINTRARI_Curs) - 1) > 1e-12)
            Intreg(h, fINTRARI_Moneda, "Introdu moneda!");
    }
    else if (!TestAsFloat(h->Fields(fINTRARI_Curs), 0, "Introdu curs in vama!", nullptr))
        Refuza(CanPost, String());
    // A negative supplement needs its account just as a positive one does.
    if (F(h, fINTRARI_ValSuplim) != 0)
        Intreg(h, fINTRARI_ContSuplim, "Introdu cont suplimentare !");
    // Must be settled before the invoice lines are checked: there a changed amount, account or
    // distribution type keeps a linked line from counting as having no effect on the journal.
    m->SuplimentChanged = F(h, fINTRARI_ValSuplim) != m->SuplimentInitial ||
                          I(h, fINTRARI_ContSuplim) != m->ContSuplimInitial ||
                          I(h, fINTRARI_TipRepSuplim) != m->TipSuplimInitial;
    // ValDoc is compared as it stands before Ruleaza rewrites it. DocumentRegularizat is asked
    // only for a document in currency whose value differs from the initial one.
    if (I(h, fINTRARI_Moneda) != 0 && F(h, fINTRARI_ValDoc) != m->ValoareInitiala &&
        DocumentRegularizat(5, I(h, fINTRARI_CodIntr), "Nu-i poti modifica soldul"))
        Refuza(CanPost, String());
    if (!TestDocumentIntrareUnic(I(h, fINTRARI_CodIntr), S(h, fINTRARI_SeriaDoc), S(h, fINTRARI_NrDoc),
                                 I(h, fINTRARI_Partener), 5, h->Fields(fINTRARI_DataDoc)->AsDateTime()))
    {
        // With the setting at 1 a duplicate document only gives a warning and the save goes on;
        // with other values it is refused.
        if (KcS("TipVerifUnic") == 1)
            Dlg("Acest document a mai fost introdus !", mtWarning);
        else
            Refuza(CanPost, "Acest document a mai fost introdus !");
    }
}

// ---- customs declaration ----

void TValidareDVI::CheckDVI()
{
    TDataSet *d = m->DVI;
    // Pending edits are posted first so that the values read below include what the user has just
    // typed.
    Posteaza(d);
    Posteaza(m->DVI1);
    Intreg(d, fDVI_NrDoc, "Nu ai introdus numar document vamal !");
    Data(d, fDVI_DataDoc, "Nu ai introdus data document vamal !");
    // The customs side needs one of two things: the customs office when FisaVama is 1, otherwise
    // the account for VAT.
    if (I(d, fDVI_FisaVama) == 1)
        Intreg(d, fDVI_CodVama, "Nu ai introdus vama !");
    else
        Intreg(d, fDVI_ContTVA, "Nu ai introdus contul pentru TVA !");
    // When the taxes are not included, both the expense option and the expense account become
    // mandatory.
    if (I(d, fDVI_TaxeIncluse) == 0)
    {
        Intreg(d, fDVI_TaxePeChelt, "Selecteaza optiunea \"Taxe-Comision-Accize pe cheltuieli\"");
        Intreg(d, fDVI_ContChelt, "Nu ai introdus cont de cheltuieli !");
    }
    if (F(d, fDVI_ValSuplim) != 0)
        Intreg(d, fDVI_ContSuplim, "Introdu cont suplimentare ! DVI");
    // Starts at the declared supplement and is reduced by the share of each customs line; what is
    // left at the end must round to zero.
    double rest = F(d, fDVI_ValSuplim);
    // The factor is the part outside the pro rata: a ProRata of 80 gives 0.2.
    const double curs = F(h, fINTRARI_Curs), kProRata = 1 - F(h, fINTRARI_ProRata) / 100;
    TMemTable *l = Toate(m->DVI1);
    for (l->First(); !l->Eof(); l->Next())
    {
        // AdDim is a percentage. With AdDim 5, a price of 10, a quantity of 20 and a rate of 5,
        // the line takes 0.05 * 10 * 20 * 5 = 50 off the remainder.
        rest -= F(l, fDVI1_AdDim) / 100 * F(l, fDVI1_PretValuta) * F(l, fDVI1_Cant) * curs;
        if (S(l, fDVI1_TipLinie) == "=")
        {
            double chelt = 0, kChelt = 0, neded = 0, kNeded = 0;
            // Of the four results only neded is kept, and only for "=" lines, because it is added
            // to what the receipt lines must carry.
            CalcNededProRata(false, int32_t(I(h, fINTRARI_TipTVA)), int32_t(I(l, fDVI1_TVANeded)), kProRata,
                             F(l, fDVI1_TVA), 0, chelt, kChelt, neded, kNeded, 0, KConst);
            SuplimTVANeded += neded;
        }
    }
    // Rounding absorbs the residue of the products: 0.004 left over passes, 0.01 is refused. Too
    // much distributed is refused as well as too little.
    if (QlvRound(rest, 2) != 0)
        Refuza(CanPost, "Supliment repartizat incorect! DVI");
}

// ---- invoice lines ----

void TValidareDVI::CheckIntrari1()
{
    Posteaza(m->Intrari1);
    TMemTable *l = Toate(m->Intrari1);
    if (l->IsEmpty())
        Refuza(CanPost, "Nu ai introdus linii pe document!");
    // When this flag is set, the journal check of the lines linked to a delivery note is skipped.
    const bool marcaj = GetFlagOk("DVI_AE.dat", false);
    ETranspActiv = KcS("UseETransport") == 1;
    MasaET = ValET = 0;
    FaraPozitive = FaraNegative = true;
    // A zero rate counts as 1, otherwise the e-Transport value would come out as zero and could
    // never reach its limit.
    const double cursET = F(h, fINTRARI_Curs) == 0 ? 1 : F(h, fINTRARI_Curs);
    for (l->First(); !l->Eof(); l->Next())
    {
        const String tip = S(l, fINTRARI1_TipLinie);
        const double cant = F(l, fINTRARI1_Cant);
        // Discount lines have no article or quantity to check, but they still go through the cost
        // centre, price and total steps further down.
        if (!LinieDiscount(tip))
        {
            // The name is shared through sLastFind: the messages below use it, and so does
            // DoValidareTG.
            sLastFind = S(l, fINTRARI1_DenObiect);
            Intreg(l, fINTRARI1_CodObiect, "ai linii pe document la care nu ai selectat articolul !");
            if (!TestAsFloat(l->Fields(fINTRARI1_Cant), 0,
                             Cu("ai linii pe document la care nu ai introdus cantitatea ##( %s )", sLastFind), nullptr))
                Refuza(CanPost, String());
            if (tip == "S")
            {
                // A value of 1 makes the store mandatory for services and 3 only asks for it. The
                // comparison with 1 stands last so that the test, with its message, runs in both
                // cases.
                const int64_t g = KcS("GestServValidare");
                const String msg = Cu("Nu ai introdus gestiune pentru servicii ## ( %s )", sLastFind);
                if ((g == 1 || g == 3) && !TestAsInteger(l->Fields(fINTRARI1_GestAct), 0, msg, nullptr) && g == 1)
                    Refuza(CanPost, String());
            }
            // Returns, with a negative quantity, need no certificate, and the value 2 of the
            // setting turns the demand off.
            if (I(l, fINTRARI1_Certificat) == 1 && cant >= 0 && KcS("ValidCertifCalit") != 2 &&
                !TestAsString(l->Fields(fINTRARI1_NrCertif), String(),
                              Cu("Nu ai introdus certificat de garantie la##( %s )", sLastFind), nullptr))
                Refuza(CanPost, String());
            if (I(l, fINTRARI1_AreTG) == 1 && cant >= 0)
                DoValidareTG(I(l, fINTRARI1_CodIntr1));
            if (I(h, fINTRARI_TipFactura) == 10)
            {
                const Variant cod(static_cast<long long>(I(l, fINTRARI1_CodIntr1)));
                TMemTable *link = Toate(m->IntrLink);
                TMemTable *vama = Toate(m->DVI1);
                // Both searches must succeed, since they also place the link and customs tables on
                // the rows whose fields are read below. DoValidareTG moves the customs table, so
                // this search has to come after it.
                if (link->Locate("CodIntr1", cod, {}) && vama->Locate("CodIntr1", cod, {}))
                {
                    // The product is negative only when the signs differ: 10 on the note and -2
                    // here is refused, while a zero on either side passes.
                    if (F(link, fINTRLINK_CantAviz) * cant < 0)
                        Refuza(CanPost, "``Nu poti modifica semnul cantitatilor de pe aviz" + String(QChar(13)) +
                                            String(QChar(13)) + sLastFind);
                    // The line changes nothing when the note carried no VAT, the supplement is
                    // unchanged and the value difference is at most 0.001. For 100 pieces noted at
                    // 5 with a rate of 5, an import price of 25 gives 100 * (25 - 25) = 0 and
                    // needs no journal check; 25.01 gives 1 and does.
                    const bool faraEfect =
                        F(link, fINTRLINK_TVAAviz) == 0 && !m->SuplimentChanged &&
                        std::fabs(QlvRound(F(link, fINTRLINK_CantAviz) *
                                               (F(vama, fDVI1_PretImport) -
                                                F(link, fINTRLINK_PretAviz) * F(link, fINTRLINK_CursAviz)),
                                           7)) <= 0.001;
                    if (!marcaj && !faraEfect)
                    {
                        // the journal check marks the link it stands on: the link of this line
                        TDataSet *lk = m->IntrLink;
                        // The filter could hide the link of this line from the search, so it is
                        // lifted for the moment and then put back as it was. A link that is not
                        // found counts as accepted.
                        const bool filtrat = lk->Filtered();
                        lk->SetFiltered(false);
                        const bool ok = !lk->Locate("CodIntr1", cod, {}) || CheckAfectareJurnal_AE(5, lk, sLastFind);
                        lk->SetFiltered(filtrat);
                        if (!ok)
                            Refuza(CanPost, String());
                    }
                }
            }
        }
        // Values 1 and 3 both run the test with its message, but only 3 turns a missing cost
        // centre into a refusal. The comparison with 3 comes last for that reason. Lines other
        // than "=" and "S" are exempt.
        const int64_t centru = KcS("WarnCentruCost");
        if ((centru == 1 || centru == 3) && (tip == "=" || tip == "S") &&
            !TestAsInteger(l->Fields(fINTRARI1_CodCentru), 0, Cu("Nu ai introdus centre cost la %s", sLastFind),
                           nullptr) &&
            centru == 3)
            Refuza(CanPost, String());
        // Works like the cost centre setting above: 1 tells the user, 3 also refuses.
        const int64_t nod = KcS("WarnNodAnaliza");
        if ((nod == 1 || nod == 3) && (tip == "=" || tip == "S") &&
            !TestAsInteger(l->Fields(fINTRARI1_CodAnalizaNod), 0, Cu("Nu ai introdus nod analiza la#%s", sLastFind),
                           nullptr) &&
            nod == 3)
            Refuza(CanPost, String());
        if (KcS("WarnPUModif") == 1)
        {
            const double ultim =
                GetLastPretFurn(I(l, fINTRARI1_CodObiect), I(h, fINTRARI_Partener), I(h, fINTRARI_CodIntr),
                                I(h, fINTRARI_Moneda), h->Fields(fINTRARI_DataDoc)->AsString());
            // A result of -1 is treated as having no earlier price. Prices are compared to two
            // decimals, so 10.001 and 10.004 count as equal, and a difference only warns.
            if (ultim != -1 && QlvRound(ultim, 2) != QlvRound(F(l, fINTRARI1_PU), 2))
                Dlg(Format("Pret de intrare diferit fata de ultima intrare de la acelasi furnizor##%s##Pret precedent "
                           ": %s - Pret actual : %s##Cod intern: %s - Cod extern: %s",
                           {sLastFind, FormatFloat("0.00", QlvRound(ultim, 2)),
                            FormatFloat("0.00", QlvRound(F(l, fINTRARI1_PU), 2)), S(l, fINTRARI1_CodIntern),
                            S(l, fINTRARI1_CodExtern)}),
                    mtWarning);
        }
        // Lines of type G and T enter the totals only when they have a discount account; all other
        // types always do.
        if ((tip != "G" && tip != "T") || I(l, fINTRARI1_ContDiscount) != 0)
        {
            m->ValTotala += F(l, fINTRARI1_Valoare);
            // a line's VAT is stored to the cent: the header sums what the lines keep
            m->TVATotal += QlvRound(F(l, fINTRARI1_TVA), 2);
        }
        // The object table of KConst is placed on the article by this call, and the fields read
        // below come from that record. Lines whose object is not found add nothing to the
        // e-Transport sums.
        if (ETranspActiv && tip == "=" && KConst && KConst->SetRecordNartObj(I(l, fINTRARI1_CodObiect)))
        {
            TMemTable *o = KConst->GetNArtObj();
            TField *art = o->FindField("CODARTICOL");
            TField *masa = o->FindField("MASA");
            // An article record without a mass field counts with mass zero, so such a line can
            // reach only the value limit.
            const double mas = masa ? masa->AsFloat() : 0;
            // the firm keeps the fiscal risk on the article object; an article record that carries it is read too
            TField *riscObj = o->FindField("RISCFISCAL");
            bool risc = riscObj && riscObj->AsInteger() == 1;
            // The article record is consulted only when the object itself does not already carry
            // the risk.
            if (!risc && art && KConst->SetRecordNart(art->AsLargeInt()))
            {
                TField *r = KConst->GetNArt() ? KConst->GetNArt()->FindField("RISCFISCAL") : nullptr;
                risc = r && r->AsInteger() == 1;
            }
            {
                if (risc)
                {
                    // Absolute amounts make returns count towards the limits too. A quantity of -4
                    // with parity 10 and unit mass 2.5 adds 100 to the mass; at a price of 50 and
                    // a rate of 5 it adds 1000 to the value.
                    MasaET += std::fabs(cant * F(l, fINTRARI1_Paritate) * mas);
                    ValET += std::fabs(cant * F(l, fINTRARI1_PU) * cursET);
                    // A zero quantity clears neither flag.
                    if (cant > 0)
                        FaraPozitive = false;
                    if (cant < 0)
                        FaraNegative = false;
                }
            }
        }
    }
}

// Follows one invoice line down to its serials: customs lines by CodIntr1, receipt lines by
// CODDVI1, then serials by CODNIRSTOC. Each level is narrowed by a temporary filter that lives as
// long as its loop needs it.
void TValidareDVI::DoValidareTG(int64_t CodIntr1)
{
    auto valideaza = [&](TDateTime TG, const String &Serie)
    {
        const String nume = Serie.isEmpty() ? sLastFind : sLastFind + " - Serie " + Serie;
        // Zero stands for a missing date, and callers turn a null into zero for this test.
        if (double(TG) == 0)
        {
            Dlg(Cu("Nu ai introdus data expirarii la## ( %s )", nume), mtInformation);
            Refuza(CanPost, String());
        }
        // An expiry on the document date itself is accepted. The message for an earlier one always
        // appears, but with the setting at 2 it does not refuse the save.
        if (double(TG) < double(h->Fields(fINTRARI_DataDoc)->AsDateTime()))
        {
            Dlg(Cu("Termen de garantie mai mic decat data documentului ##(%s)", nume), mtError);
            if (KcS("TipValidTG") != 2)
                Refuza(CanPost, String());
        }
    };
    TMemTable *vama = Toate(m->DVI1);
    TFiltruTemporar fv(vama, "CODINTR1 = " + IntToStr(CodIntr1));
    for (vama->First(); !vama->Eof(); vama->Next())
    {
        TMemTable *poz = Toate(m->NirStoc);
        TFiltruTemporar fp(poz, "CODDVI1 = " + IntToStr(I(vama, fDVI1_CodDVI1)));
        for (poz->First(); !poz->Eof(); poz->Next())
        {
            const TDateTime tg =
                poz->Fields(fNIRSTOC_TG)->IsNull() ? TDateTime(0) : poz->Fields(fNIRSTOC_TG)->AsDateTime();
            // A receipt line without serials is judged by its own date, and the serial table is
            // not looked at.
            if (I(poz, fNIRSTOC_TipSerie) == 0)
            {
                valideaza(tg, String());
                continue;
            }
            TMemTable *ser = Toate(m->NirSer);
            TFiltruTemporar fs(ser, "CODNIRSTOC = " + IntToStr(I(poz, fNIRSTOC_CodNirStoc)));
            for (ser->First(); !ser->Eof(); ser->Next())
                valideaza(ser->Fields(fNIRSER_TG)->IsNull() || double(ser->Fields(fNIRSER_TG)->AsDateTime()) == 0
                              ? tg
                              : ser->Fields(fNIRSER_TG)->AsDateTime(),
                          S(ser, fNIRSER_Serie));
        }
    }
}

void TValidareDVI::DecizieETransp()
{
    // Cleared on each save, so a document that has dropped below the limits loses the mark it had.
    h->Fields(fINTRARI_Is_ETransp)->SetAsInteger(0);
    // Reaching one limit is enough, because the way out needs both sums below theirs. With limits
    // of 500 and 10000, a mass of 500 and a value of 20 still set the mark.
    if (!ETranspActiv || (MasaET < KcF("ETranspMasaTotala") && ValET < KcF("ETranspValTotala")))
        return;
    h->Fields(fINTRARI_Is_ETransp)->SetAsInteger(1);
    const String tone = KConst ? KConst->GetConstObj("ETranspToneMasina", true)->AsString() : String();
    // The question is put only when no transport type has been chosen, and declining it refuses
    // the save. The missing UIT code further down gives just a warning.
    if (I(h, fINTRARI_TipET) == 0 &&
        !Intreaba("Acest document necesita inregistrare eTransport!#Daca mijlocul de transport e de minim " + tone +
                      " tone, ar trebui ales Tip UIT!##Continui salvarea?",
                  mtConfirmation, mbYes))
        Refuza(CanPost, String());
    if (Trim(S(h, fINTRARI_UIT)).isEmpty())
        Dlg("Daca mijlocul de transport e de minim " + tone + " tone, genereaza cod UIT!", mtWarning);
}

// ---- receipt and delivery notes ----

void TValidareDVI::CheckNIR()
{
    Posteaza(m->NIR);
    TMemTable *n = Toate(m->NIR);
    for (n->First(); !n->Eof(); n->Next())
    {
        Intreg(n, fNIR_CarnetNir, "Selecteaza carnet NIR !");
        Intreg(n, fNIR_NrNir, "Nu ai introdus numar NIR !");
        Data(n, fNIR_DataNir, "Nu ai introdus data NIR !");
        Intreg(n, fNIR_Gest, "Nu ai introdus gestiune NIR !");
    }
}

void TValidareDVI::CheckLIVR()
{
    Posteaza(m->Livr);
    TMemTable *n = Toate(m->Livr);
    for (n->First(); !n->Eof(); n->Next())
    {
        Intreg(n, fLIVR_CarnetLivr, "Selecteaza carnet livrari !!");
        Intreg(n, fLIVR_NrLivr, "Selecteaza numar  livrare !");
        Data(n, fLIVR_DataLivr, "Nu ai introdus data livrarii !");
    }
}

// Goes through the receipt lines once, checking each against its note and serials, passing it to
// the journal check, and taking its supplement off the amount that has to be distributed.
void TValidareDVI::CheckNirStoc()
{
    Posteaza(m->NirStoc);
    const int64_t modLocatii = KcS("MesajLocatii");
    // The lines must carry the header supplement together with the neded VAT from customs: 100 and
    // 19 require line supplements that add up to 119.
    double supl = F(h, fINTRARI_ValSuplim) + SuplimTVANeded;
    // Cleared once for the whole pass and not per line, otherwise the same serial on two lines
    // would go unnoticed.
    ValidareSerii.clear();
    const bool operat = I(h, fINTRARI_Operat) == 1 && I(h, fINTRARI_Anulat) == 0;
    const bool dvot = I(m->DVI, fDVI_TipImport) == 1;
    TMemTable *poz = Toate(m->NirStoc);
    TMemTable *note = Toate(m->NIR);
    for (poz->First(); !poz->Eof(); poz->Next())
    {
        const bool areNota = note->Locate("CodNir", Variant(static_cast<long long>(I(poz, fNIRSTOC_CodNir))), {});
        // A line whose note is not found gets -1, which keeps the SQL text below valid.
        const String gest = areNota ? IntToStr(I(note, fNIR_Gest)) : String("-1");
        if (I(poz, fNIRSTOC_CodLocatie) == 0)
        {
            // A row comes back only if the store has locations. The second table is there to
            // supply the store's name for the message.
            auto q = OpenSql("SELECT L.CodLocatie, G.Den_Gest FROM <owner>.NLOCATII L, <owner>.NGEST G WHERE "
                             "L.CodGest = " +
                                 gest + " AND G.CodGest = " + gest,
                             Conn(m));
            if (!q->Eof())
            {
                // The setting grades the reaction to a missing location: 3 says nothing, 2 shows
                // the message and refuses, other values only show it.
                if (modLocatii != 3)
                    Dlg(Cu("Gestiunea %s contine locatii. Selectati una din locatiile acestei gestiuni",
                           q->Fields(1)->AsString()),
                        mtError);
                if (modLocatii == 2)
                    Refuza(CanPost, String());
            }
        }
        Intreg(poz, fNIRSTOC_CodIoArt, "Selecteaza Tip Contabil pe receptie !");
        sLastFind = S(poz, fNIRSTOC_Denobiect);
        if (!TestCantUM1_2(poz, m->SkipValidareUM1, m->SkipValidareUM2))
            Refuza(CanPost, String());
        // With the setting at 1 the state of the note itself decides, and a line without a note
        // counts as operated; otherwise the state of the document decides.
        const bool nirOperat = KcS("NirIntrNeoperat") == 1 ? (!areNota || I(note, fNIR_Operat) == 1)
                                                            : I(h, fINTRARI_Operat) == 1;
        // Serials are demanded only once the document is operated and not cancelled, so a draft
        // can be saved with its serials incomplete.
        if (I(poz, fNIRSTOC_TipSerie) > 0 && I(poz, fNIRSTOC_MG) != 5 && operat && nirOperat)
            CheckNirSer(poz);
        // The accounting type may change freely until fixed asset descriptions exist for the line.
        // A line that had no initial type is not held back.
        if (I(poz, fNIRSTOC_CodIoArtInitial) != 0 && I(poz, fNIRSTOC_CodIoArtInitial) != I(poz, fNIRSTOC_CodIoArt) &&
            ExistaDetaliiMifix(I(poz, fNIRSTOC_CodNirStoc), "MF"))
            Refuza(CanPost, "Nu poti modifica tipul contabil la o receptie la care ai generat descrieri de mijloace "
                            "fixe");
        // The two lists are passed as raw pointers, so the module gives up ownership for the
        // length of the call and takes it back on both ways out. Without the catch, an exception
        // would leak them and leave the module with empty pointers.
        TStringList *pmp = m->PMPObj.release(), *pmpInit = m->PMPObjInitial.release();
        try
        {
            CheckAfectareJurnal_NS(Wiz(), pmp, pmpInit, poz, fNIRSTOC_Pret, fNIRSTOC_PretInitial, fNIRSTOC_Adaos,
                                   fNIRSTOC_AdaosInitial, fNIRSTOC_CodIoArt, fNIRSTOC_CodIoArtInitial, 0, -1);
        }
        catch (...)
        {
            m->PMPObj.reset(pmp);
            m->PMPObjInitial.reset(pmpInit);
            CanPost = false;
            throw;
        }
        m->PMPObj.reset(pmp);
        m->PMPObjInitial.reset(pmpInit);
        supl -= F(poz, fNIRSTOC_Supliment);
        // For import type 1 the account behind the accounting type must satisfy EClasa8, that is,
        // be off balance sheet as the message says.
        if (dvot && KConst)
        {
            const int64_t cont = KConst->GetContIOArt(I(poz, fNIRSTOC_CodIoArt), "Cont");
            if (!KConst->EClasa8(GetSimbolCont(cont, KConst)))
            {
                Dlg("Pe documente de tip DVIT trebuie sa utilizezi tipuri contabile extrabilantiere", mtWarning);
                Refuza(CanPost, String());
            }
        }
    }
    // Compared to two decimals, and an excess on the lines is refused just like a shortfall.
    if (QlvRound(supl, 2) != 0)
        Refuza(CanPost, "Supliment repartizat incorect!");
}

// Checks the serials of one receipt line: each must be filled in and, if the setting asks for it,
// unused so far, and their quantities must add up to the line.
void TValidareDVI::CheckNirSer(TDataSet *Poz)
{
    Posteaza(m->NirSer);
    TMemTable *ser = Toate(m->NirSer);
    TFiltruTemporar fs(ser, "CodNirStoc = " + IntToStr(I(Poz, fNIRSTOC_CodNirStoc)));
    double suma = 0;
    const String den = S(Poz, fNIRSTOC_Denobiect);
    for (ser->First(); !ser->Eof(); ser->Next())
    {
        if (!TestAsString(ser->Fields(fNIRSER_Serie), String(), Cu("Nu ai introdus serie la  ##%s", den), nullptr))
            Refuza(CanPost, String());
        suma += F(ser, fNIRSER_CantNir);
        if (KcS("DataProdValid") == 1 && !TestAsDateTime(ser->Fields(fNIRSER_DataProd), 0,
                                                         "Nu ai introdus data productiei la articol cu serie", nullptr))
            Refuza(CanPost, String());
        // The skip comes after the quantity has been added, so the sum is right even when
        // uniqueness is not checked.
        if (!m->ValidareSerieUnica)
            continue;
        const String serie = S(ser, fNIRSER_Serie);
        // The object is part of the key, so two different articles may have the same serial.
        const String cheie = IntToStr(I(Poz, fNIRSTOC_CodObiect)) + "|" + serie;
        bool folosita = ValidareSerii.count(cheie) > 0;
        // The database is asked only when this document has not already shown the serial to be
        // repeated.
        if (!folosita)
        {
            TQlvDBSQLTable q(nullptr);
            q.SetConnection(Conn(m));
            // Cancelled notes do not block a serial, and the document being saved is left out by
            // its code, otherwise saving it again would collide with its own stored serials. The
            // serial is passed as a parameter because it is free text.
            q.SetSQLText("SELECT COUNT(*) FROM <OWNER>.NIRSER NSE INNER JOIN <OWNER>.NIRSTOC NS ON NSE.CODNIRSTOC   = "
                         "NS.CODNIRSTOC INNER JOIN <OWNER>.NIR N ON NS.CODNIR    = N.CODNIR INNER JOIN "
                         "<OWNER>.NSERII SER ON SER.CODSERIE = NSE.CODSERIE WHERE COALESCE(N.ANULAT, 0) = 0 AND "
                         "NS.CODOBIECT = " +
                         IntToStr(I(Poz, fNIRSTOC_CodObiect)) +
                         " AND N.CODINTR <> " + IntToStr(I(h, fINTRARI_CodIntr)) + " AND SER.SERIE = :SERIE");
            q.ParamByName("SERIE").SetAsString(serie);
            q.Open();
            folosita = !q.Eof() && q.Fields(0)->AsLargeInt() > 0;
        }
        if (folosita)
        {
            Dlg(Format("Seria %s a mai fost introdusa in stoc pentru articolul %s", {serie, sLastFind}),
                mtInformation);
            Refuza(CanPost, String());
        }
        ValidareSerii.insert(cheie);
    }
    // Three serials of 1 match a line of 3. Rounding to five decimals keeps the summing of
    // fractions from causing a false difference.
    if (QlvRound(F(Poz, fNIRSTOC_CantNir), 5) != QlvRound(suma, 5))
        Refuza(CanPost, Cu("Neconcordanta intre cantitate de pe Nir si descrierea pe serii##(%s) ", den));
}

void TValidareDVI::CheckLivrTot()
{
    // A document that is not operated may keep unresolved delivery lines.
    if (I(h, fINTRARI_Operat) != 1)
        return;
    Posteaza(m->LivrTot);
    TMemTable *t = Toate(m->LivrTot);
    for (t->First(); !t->Eof(); t->Next())
    {
        TStringList *pmp = m->PMPObj.release(), *pmpInit = m->PMPObjInitial.release();
        AddLIVRTOT_PMP(pmp, pmpInit, t);
        m->PMPObj.reset(pmp);
        m->PMPObjInitial.reset(pmpInit);
        Intreg(t, fLIVRTOT_Gest, "Selecteaza Gestiune pe livrari !");
        Intreg(t, fLIVRTOT_CodIoArt, "Selecteaza Tip Contabil pe livrari !");
        // An operated document cannot be saved while a delivery line is still not resolved to
        // stock.
        Intreg(t, fLIVRTOT_StocRezolvat, "Sunt linii nerezolvate pe livrari !");
    }
}

// ---- the layers agree ----

void TValidareDVI::CheckCoerenta()
{
    // The comparison objects belong to the window, so without one there is nothing to compare.
    // Each object may also be absent on its own.
    TFrmDVI *w = f();
    if (!w)
        return;
    String det;
    if (w->Intr1_DVI1_Obj && !w->Intr1_DVI1_Obj->CoerentaKStoc_KNIRLIVR(trAllInclusivServicii, det))
    {
        // The shared text gets the shortened detail, while the message shows it in full.
        sLastFind = FaraDetalii(det);
        Refuza(CanPost, Cu("Cantitatea de pe Intrari difera de cea de pe DVI !## %s", det));
    }
    // Positive quantities are compared with the receipt notes and negative ones, below, with the
    // delivery notes.
    if (w->NIR_Negru && !w->NIR_Negru->CoerentaKStoc_KNIRLIVR(trPozitive, det))
    {
        sLastFind = FaraDetalii(det);
        Refuza(CanPost, Cu("Cantitatea de pe DVI difera de cea de pe NIR !##  %s", det));
    }
    if (w->NIR_Rosu && !w->NIR_Rosu->CoerentaKStoc_KNIRLIVR(trNegative, det))
        Refuza(CanPost, Cu("Cantitatea de pe document difera de cea de pe Livrari !## %s", det));
}

// ---- stock ----

bool TValidareDVI::ValidareStocNegativ()
{
    // Checks that receipts already stored still cover what has been delivered from them, since
    // lowering a received quantity could leave deliveries without stock.
    TMemTable *poz = Toate(m->NirStoc);
    bool are = false;
    // A positive code marks a stored line. A document with new lines only has nothing delivered
    // yet and skips the locking and the query.
    for (poz->First(); !poz->Eof() && !are; poz->Next())
        are = I(poz, fNIRSTOC_CodNirStoc) > 0;
    if (!are)
        return true;
    // Done before the sums are read, so that the figures compared belong to positions already held
    // by this save.
    BlocheazaPozitiiStoc(m->IntrTable, {m->NirStoc, m->Livr1, m->Livr1Initial});
    // The codes of the receipt lines are handed over here and the query reads them back as CODUNIC
    // from TMP_MANEVRA, so this call has to come before it.
    SetCoduriFiltru(m->NirStoc, "CODNIRSTOC", tfAll, false, {}, Conn(m));
    const String crlf = String(QChar(13)) + String(QChar(10));
    auto q = OpenSql("SELECT " + crlf + " CODUNIC CODNIRSTOC, " + crlf +
                         SQL_GET("PKG_INTRARI.SUMA_LIVRARI_DIN_NIR", "CODUNIC") + " AS LIVRARI," + crlf +
                         SQL_GET("PKG_INTRARI.SUMA_MARIRI_NIR", "CODUNIC") + " AS MARIRI," + crlf +
                         "  (SELECT SUM(REST) FROM <OWNER>.REZERVATS R WHERE R.CODNIRSTOC = CODUNIC) AS REZERVAT " +
                         crlf + "FROM " + crlf + "  <OWNER>.TMP_MANEVRA ",
                     Conn(m));
    std::map<int64_t, std::pair<double, double>> r;
    for (; !q->Eof(); q->Next())
        r[q->Fields(0)->AsLargeInt()] = {q->Fields(1)->AsFloat(), q->Fields(2)->AsFloat()};
    for (poz->First(); !poz->Eof(); poz->Next())
    {
        const int64_t cod = I(poz, fNIRSTOC_CodNirStoc);
        auto g = cod > 0 ? r.find(cod) : r.end();
        if (g == r.end())
            continue;
        // Received quantity in base units, less deliveries, plus increases. Ten boxes of 12 with
        // 125 delivered and 6 added leave 1 and pass; without the 6 the result is -5 and the save
        // is refused.
        const double stoc = F(poz, fNIRSTOC_CantNir) * F(poz, fNIRSTOC_Paritate) - g->second.first + g->second.second;
        // A shortage of up to 0.0001 is put down to rounding.
        if (stoc < -0.0001 - 1e-9)
        {
            sLastFind = S(poz, fNIRSTOC_Denobiect);
            Dlg(Cu("Atentie, Stoc negativ la articolul  ##%s  ## Receptia este mai mica decat suma livrarilor.",
                   sLastFind),
                mtError);
            return false;
        }
    }
    return true;
}

// Checks the opposite direction: whether the receipts that this document delivers from, its own or
// others', have enough left once its current lines and the quantities held in STOCLOCK are
// counted.
bool TValidareDVI::ValidareLivrariDinStocNegativ()
{
    TMemTable *livr = Toate(m->Livr1);
    if (livr->IsEmpty())
        return true;
    BlocheazaPozitiiStoc(m->IntrTable, {m->NirStoc, m->Livr1, m->Livr1Initial});
    SetCoduriFiltru(m->Livr1, "CODNIRSTOC", tfAll, false, {}, Conn(m));
    const String user = IntToStr(g_UserID());
    // The outer join gives one row per serial for positions with serials, and a single row with
    // CODNIRSER 0 for the rest. Received, delivered and held quantities therefore refer to the
    // same level in each row.
    auto q = OpenSql(
        "SELECT NS.CODNIRSTOC, COALESCE(NSE.CODNIRSER, 0) AS CODNIRSER, NS.CODOBIECT, CASE WHEN "
        "COALESCE(NS.TIPSERIE, 0) > 0 THEN NSE.CANTNIR ELSE NS.CANTNIR END AS CANTNIR, " +
            SQL_GET("PKG_INTRARI.SUMA_LIVRARI_DIN_NIR", "NS.CODNIRSTOC") + " - " +
            SQL_GET("PKG_INTRARI.SUMA_MARIRI_NIR", "NS.CODNIRSTOC") +
            " AS LIVRAT, CASE WHEN NSE.CODNIRSER IS NULL THEN 0 ELSE " +
            SQL_GET("PKG_INTRARI.SUMA_LIVRARI_DIN_NIRSER", "NSE.CODNIRSER") + " - " +
            SQL_GET("PKG_INTRARI.SUMA_MARIRI_NIRSER", "NSE.CODNIRSER") +
            " END AS LIVRATSER, (SELECT COALESCE(SUM(K.CANT), 0) FROM <OWNER>.STOCLOCK K WHERE K.CODNIRSTOC = "
            "NS.CODNIRSTOC AND COALESCE(K.CODNIRSER, 0) = COALESCE(NSE.CODNIRSER, 0) AND " +
            SQL_STOCLOCK_STRAIN("K", user) +
            ") AS BLOCAT FROM <OWNER>.NIRSTOC NS LEFT OUTER JOIN <OWNER>.NIRSER NSE ON NSE.CODNIRSTOC = "
            "NS.CODNIRSTOC AND COALESCE(NS.TIPSERIE, 0) > 0 WHERE EXISTS (SELECT * FROM <OWNER>.TMP_MANEVRA WHERE "
            "CODUNIC = NS.CODNIRSTOC)",
        Conn(m));
    struct Rand
    {
        int64_t obiect = 0;
        double cantNir = 0, livrat = 0, blocat = 0, initial = 0, curent = 0;
    };
    // Keyed by receipt line and serial, with 0 as the serial where there is none, to match the key
    // built from the delivery lines below.
    std::map<std::pair<int64_t, int64_t>, Rand> r;
    for (; !q->Eof(); q->Next())
    {
        const int64_t ser = q->Fields(1)->AsLargeInt();
        Rand &x = r[{q->Fields(0)->AsLargeInt(), ser}];
        x.obiect = q->Fields(2)->AsLargeInt();
        x.cantNir = q->Fields(3)->AsFloat();
        // Column 5 holds what was delivered from the serial and column 4 what was delivered from
        // the whole line.
        x.livrat = q->Fields(ser != 0 ? 5 : 4)->AsFloat();
        x.blocat = q->Fields(6)->AsFloat();
    }
    // The database sums already include this document's deliveries as last stored, so both the
    // stored and the current lines are needed to replace the one with the other.
    for (TQlvDBDetailTable *t : {m->Livr1Initial, m->Livr1})
    {
        if (!t->Active())
            continue;
        TMemTable *c = Toate(t);
        for (c->First(); !c->Eof(); c->Next())
        {
            auto g = r.find({I(c, fLIVR1_CodNirStoc), I(c, fLIVR1_CodNirSer)});
            if (g == r.end())
                continue;
            // Brought to base units through the parity before being added, and rounded so that
            // sums of fractions stay comparable.
            const double v = QlvRound(F(c, fLIVR1_Cant) * F(c, fLIVR1_Paritate), 7);
            (t == m->Livr1 ? g->second.curent : g->second.initial) += v;
        }
    }
    for (const auto &[cheie, x] : r)
    {
        // With 100 received, 90 delivered of which 30 by this document, 35 on it now and 10 held,
        // the result is 90 - 30 + 35 + 10 = 105, which exceeds 100 and is refused.
        const double livrat = QlvRound(x.livrat - x.initial + x.curent + x.blocat, 7);
        if (livrat > QlvRound(x.cantNir, 7))
        {
            sLastFind = GetDenObiectEXT(x.obiect);
            String serie;
            if (cheie.second != 0)
            {
                // The serial text is looked up only for the message, when a serial is what ran
                // short.
                auto s = OpenSql("SELECT SERIE FROM <OWNER>.NSERII WHERE CODSERIE = (SELECT CODSERIE FROM "
                                 "<OWNER>.NIRSER WHERE CODNIRSER = " +
                                     IntToStr(cheie.second) + ")",
                                 Conn(m));
                if (!s->Eof())
                    serie = " Seria " + s->Fields(0)->AsString();
            }
            Dlg(Format("Atentie, Stoc negativ la articolul## %s %s## Receptia este mai mica decat suma livrarilor.",
                       {sLastFind, serie}),
                mtError);
            return false;
        }
    }
    return true;
}

// ---- cost centres ----

void TValidareDVI::CheckCC()
{
    if (!KConst)
        return;
    TDataSet *l = m->Intrari1;
    for (l->First(); !l->Eof(); l->Next())
    {
        // A cost centre already chosen on the line is never replaced.
        if (I(l, fINTRARI1_CodCentru) != 0)
            continue;
        int64_t centru = 0;
        // Lines other than "=" take the centre from their own service account and store. For "="
        // lines the account comes from the accounting type of the receipt line and the store from
        // the receipt note.
        if (S(l, fINTRARI1_TipLinie) != "=")
            KConst->BagaCodCentru(l, I(l, fINTRARI1_CodObiect), I(l, fINTRARI1_ContServ), I(l, fINTRARI1_GestAct), 1,
                                  centru, 0);
        else
            KConst->BagaCodCentru(l, I(l, fINTRARI1_CodObiect),
                                  KConst->GetContIOArt(I(m->NirStoc, fNIRSTOC_CodIoArt), "Diverse"),
                                  I(m->NIR, fNIR_Gest), 1, centru, 0);
    }
}

// ---- obligations ----

void TValidareDVI::Obligatii()
{
    // Brings the payment terms in line with the new total, then has each group of obligations
    // check itself. It relies on ValDoc and TVADoc having been rewritten just before.
    TFrmDVI *w = f();
    if (!w)
        return;
    if (w->ScadenteDoc)
    {
        TObligPIF *s = w->ScadenteDoc;
        bool stinsa = false;
        TMemTable *init = Toate(m->OBLIGPIFINITIAL);
        // One settled obligation is enough to end the search and to leave the terms as they are,
        // because redistributing them would disturb what has been paid.
        for (init->First(); !init->Eof() && !stinsa; init->Next())
            stinsa = Obligatie_Stinsa(init->Fields(fOBLIGPIF::CodObligPIF)->AsLargeInt(), Conn(m)) > 0;
        // Terms are rebuilt only if nothing is settled, the user has not set them by hand, the
        // window keeps them automatic and the document has a value.
        if (!stinsa && I(h, fINTRARI_ScadenteSetateManual) == 0 && w->ScadenteAutomate && F(h, fINTRARI_ValDoc) != 0)
        {
            TListaTermene lista;
            s->MakeAnalizaTermeneDoc(m->Intrari1, lista);
            TObligPIFElement *e = s->GetElementScadenta(100);
            // Two or more terms are always applied, and a single one only if NeedRepartizare says
            // so. An empty list is applied only when the cost centre has changed.
            if (e && (!lista.empty() || s->CodCentruModificat) &&
                (lista.size() != 1 || NeedRepartizare(lista.front().first)))
                e->SetTermeneFromLista(lista);
        }
        bool abort = false;
        s->CheckScadente(true, abort);
        if (I(m->DVI, fDVI_TipImport) == 1)
            s->AnuleazaObligatii(false);
        // The refusal waits until the obligations of an import of type 1 have been cancelled,
        // which happens whether or not the check asked to stop.
        if (abort)
            Refuza(CanPost, String());
        if (I(h, fINTRARI_Operat) == 1 && w->ScadentaElemFurn)
        {
            const double val = F(h, fINTRARI_ValDoc), tva = F(h, fINTRARI_TVADoc);
            // Net and VAT are rounded separately: 100.004 and 19.004 give 119.00, while their sum
            // of 119.008 would round to 119.01. A mismatch is reported but does not stop the save.
            if (QlvRound(w->ScadentaElemFurn->SumaValori(), 2) != QlvRound(val - tva, 2) + QlvRound(tva, 2))
                Dlg("Verifica rezolvare termene multiple !## Suma valorilor introduse difera de valoarea facturii !",
                    mtError);
        }
    }
    if (w->ObligAvizeFurn)
    {
        bool abort = false;
        w->ObligAvizeFurn->CheckScadente(true, abort);
    }
    if (w->ScadenteVama)
    {
        // The value is set to zero before the check, so for VAT type 2 the customs terms are
        // checked against zero.
        if (I(h, fINTRARI_TipTVA) == 2)
            w->ScadenteVama->ValDoc = 0;
        bool abort = false;
        w->ScadenteVama->CheckScadente(true, abort);
        if (abort)
            Refuza(CanPost, String());
    }
    // The advance element is optional and is consulted only when the supplier element has passed.
    if (CanPost && w->ScadentaElemFurn)
        CanPost = w->ScadentaElemFurn->Valid_Neconcord_Stingeri_Oblig() &&
                  (!w->ScadentaElemAvans || w->ScadentaElemAvans->Valid_Neconcord_Stingeri_Oblig());
    if (CanPost && w->ScadentaElemVama)
        CanPost = w->ScadentaElemVama->Valid_Neconcord_Stingeri_Oblig();
}

// ---- fixed assets ----

bool TValidareDVI::TestImbCuMifixOblige()
{
    TMemTable *l = Toate(m->Intrari1);
    // Only lines marked as improvements need an asset, and the first one without it ends the test.
    for (l->First(); !l->Eof(); l->Next())
        if (I(l, fINTRARI1_EsteImbMF) == 1 && I(l, fINTRARI1_CodMifix) == 0)
        {
            Dlg("Imbunatatire fara mijloc fix/imobilizare ales !``", mtError);
            return false;
        }
    return true;
}

// Returns 0 when the line fits, 1 when the budget is dated after the document, 2 when it is
// exceeded and 3 when no budget in an accepted stage exists. TestBugeteMF uses the result as an
// index into its messages.
int32_t TValidareDVI::DepasireBuget(TDataSet *Linie)
{
    const String mifix = IntToStr(I(Linie, fINTRARI1_CodMifix)), cod = IntToStr(I(h, fINTRARI_CodIntr));
    // Documents without a currency are counted at rate 1, whatever rate they store.
    const String curs = "CASE WHEN COALESCE(i.moneda, 0) = 0 THEN 1 ELSE i.curs END";
    const String faraAviz = " AND NOT EXISTS (SELECT 1 FROM <owner>.intrlink l WHERE l.codintr1 = i1.codintr1)";
    auto q = OpenSql(
        "SELECT COALESCE(SUM(bmf1.valoare), 0) + (SELECT COALESCE(SUM(" + curs +
            " * i1.pu * i1.cant), 0) FROM <owner>.intrari1 i1 JOIN <owner>.intrari i ON i.codintr = i1.codintr WHERE "
            "i1.codmifix = " +
            mifix + " AND i.codintr = " + cod + faraAviz +
            ") - (SELECT COALESCE(SUM(CASE WHEN COALESCE(c.moneda, 0) = 0 THEN 1 ELSE c.curs END * c1.pu * "
            "c1.cantacceptat), 0) FROM <owner>.comanda1 c1 JOIN <owner>.comanda c ON c.codcomanda = c1.codcomanda "
            "WHERE c1.codmifix = " +
            mifix + " AND COALESCE(c.anulat, 0) = 0) - (SELECT COALESCE(SUM(" + curs +
            " * i1.pu * i1.cant), 0) FROM <owner>.intrari1 i1 JOIN <owner>.intrari i ON i.codintr = i1.codintr WHERE "
            "i1.codmifix = " +
            mifix + " AND i.codintr <> " + cod + " AND COALESCE(i.anulat, 0) = 0" + faraAviz +
            ") AS rest, MIN(bmf1.databuget) AS databuget FROM <owner>.bugetmf bmf JOIN <owner>.bugetmf1 bmf1 ON "
            "bmf1.codbugetmf = bmf.codbugetmf WHERE bmf.codmifix = " +
            mifix + " AND COALESCE(bmf1.stadiu,0) in (1,3) HAVING COUNT(*) > 0",
        Conn(m));
    // The HAVING clause makes the query return no row when there is no matching budget; a plain
    // aggregate would return one row regardless, and this case could not be told apart.
    if (q->Eof())
        return 3;
    if (double(h->Fields(fINTRARI_DataDoc)->AsDateTime()) < double(q->Fields(1)->AsDateTime()))
        return 1;
    // Brought to the home currency in the same way as the sums in the query, so that the two can
    // be compared.
    double valoare = F(Linie, fINTRARI1_PU) * F(Linie, fINTRARI1_Cant);
    if (I(h, fINTRARI_Moneda) != 0)
        valoare *= F(h, fINTRARI_Curs);
    // Using the budget up exactly is allowed; only a negative remainder counts as exceeded.
    return q->Fields(0)->AsFloat() - valoare < 0 ? 2 : 0;
}

bool TValidareDVI::TestBugeteMF()
{
    // The order must follow the return codes of DepasireBuget, with an empty text at 0 because
    // that code is never shown.
    static const char *const mesaje[] = {"", "Exista mijloace fixe cu buget aprobat ulterior !",
                                         "Exista mijloace fixe cu depasire de buget !",
                                         "Exista mijloace fixe cu buget neaprobat !``"};
    TMemTable *l = Toate(m->Intrari1);
    TMemTable *link = Toate(m->IntrLink);
    for (l->First(); !l->Eof(); l->Next())
    {
        // Lines linked to a delivery note are passed over, in agreement with the query, which
        // leaves them out of its sums.
        if (I(l, fINTRARI1_EsteImbMF) != 1 || I(l, fINTRARI1_CodMifix) <= 0 ||
            link->Locate("CodIntr1", Variant(static_cast<long long>(I(l, fINTRARI1_CodIntr1))), {}))
            continue;
        const int32_t stare = DepasireBuget(l);
        if (stare > 0)
        {
            Dlg(mesaje[stare], mtError);
            return false;
        }
    }
    return true;
}

// Looks for lines still in the database but gone from the document, and refuses if the transfer an
// improvement line fed has deliveries of its own.
bool TValidareDVI::TestModificariMF()
{
    auto q = OpenSql("SELECT T.CodTransf, I1.CodIntr1 FROM <owner>.intrari1 i1 JOIN <owner>.imbmifixlink l on "
                     "i1.codintr1 = l.codintr1 JOIN <owner>.transf1 t1 on t1.codtransf1 = l.codtransf1 JOIN "
                     "<owner>.transf t on t1.codtransf = t.codtransf WHERE i1.codintr = " +
                         IntToStr(I(h, fINTRARI_CodIntr)),
                     Conn(m));
    TMemTable *l = Toate(m->Intrari1);
    for (; !q->Eof(); q->Next())
        if (!l->Locate("CodIntr1", Variant(static_cast<long long>(q->Fields(1)->AsLargeInt())), {}) &&
            GetNumarLivrariDinTransfer(q->Fields(0)->AsLargeInt(), Conn(m)) != 0)
        {
            Dlg("Exista linii care figureaza in evidenta imbunatatirilor de mijloace fixe ca fiind stinse !``",
                mtError);
            return false;
        }
    return true;
}
} // namespace

// The single way in. CanPost is both input and result: if it arrives false, the steps that depend
// on it are skipped, though the header, line and note checks still run.
void ValidareSalvareDVI(TDVIDB *m, bool &CanPost)
{
    TValidareDVI v(m, CanPost);
    v.Ruleaza();
}
