// The obligations object of a document: its document properties, the journal analysis into totals by account,
// the due-date shares of the document's lines and the delivery-note obligations.
#include "documents/obligations/Scadente.h"
#include "documents/obligations/ScadenteStorno.h"

#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLBulk.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "nomenclatures/NContDB.h"
#include "nomenclatures/NPartDB.h"
#include "framework/data/QlvDBSQLTable.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>

// The pointer leads into Chei, so a later Adauga that adds a key can leave it dangling. Null means
// the key is absent, which AnalizaLatura treats as nothing to take.
std::vector<std::pair<String, TProcTVAValori>> *TListaProcTVA::Gaseste(const String &Cheie)
{
    for (auto &[k, v] : Chei)
        if (k == Cheie)
            return &v;
    return nullptr;
}

// Finds or creates the entry and returns it for adding to; a new one starts at zero. Use the
// reference before the next Adauga call, because a new rate or key can move the vectors' storage.
TProcTVAValori &TListaProcTVA::Adauga(const String &Cheie, const String &Rata)
{
    auto *l = Gaseste(Cheie);
    if (!l)
    {
        Chei.emplace_back(Cheie, std::vector<std::pair<String, TProcTVAValori>>{});
        // The list pointer is taken after the insertion, since growing Chei may move its elements.
        l = &Chei.back().second;
    }
    for (auto &[r, v] : *l)
        if (r == Rata)
            return v;
    l->emplace_back(Rata, TProcTVAValori{});
    return l->back().second;
}

void PeRanduriInvers(TDataSet *D, const std::function<void(TDataSet *)> &Fn)
{
    // All positions are gathered before Fn runs, so what Fn does to one row does not change which
    // rows are still to be visited.
    std::vector<TBookmark> b;
    for (D->First(); !D->Eof(); D->Next())
        b.push_back(D->GetBookmark());
    for (auto it = b.rbegin(); it != b.rend(); ++it)
    {
        D->GotoBookmark(*it);
        Fn(D);
    }
}

bool NeedRepartizare(const String &)
{
    return true;
}

// ---- TObligPIF ----

TObligPIF::TObligPIF(TQlvDBMasterTable *MasterTable, TDataSet *IOPartDoc, TDataSet *Jurnal1,
                     TQlvSQLConnection *aConnection, TKConst *aKConst)
    : FConnection(aConnection), FKConst(aKConst), FJurnal1Orig(Jurnal1), FIoPArtDoc(IOPartDoc),
      FMasterTable(MasterTable), FAntet(MasterTable)
{
    CreazaClonaJurnal1();
    FConstZileImplicite = ConstInt("ZilePlata");
    FConstTipTermenPlata = ConstInt("TipTermenPlata");
    // Zero is a valid manual term, so -1 stands for no manual days; MakeAnalizaTermeneDoc tests
    // for >= 0.
    FZileSetateManual = -1;
}

// The object owns the elements and both storno objects handed to it, so they must be allocated
// with new and not deleted elsewhere. The datasets and the connection received by the constructor
// are not deleted here.
TObligPIF::~TObligPIF()
{
    ReleaseClonaJurnal1();
    for (TObligPIFElement *e : FElemente)
        delete e;
    FElemente.clear();
    delete FElementStorno;
    delete FElementStornoGarantie;
}

int32_t TObligPIF::ConstInt(const char *Simbol) const
{
    // The object's own constants holder takes precedence; the global one serves when none was
    // given.
    TKConst *k = FKConst ? FKConst : KConst;
    if (!k)
        return 0;
    // a constant the firm does not have reads 0, without a message
    TConstObj *c = k->GetConstObj(Simbol, true);
    return c ? int32_t(c->AsInteger()) : 0;
}

void TObligPIF::CreazaClonaJurnal1()
{
    ReleaseClonaJurnal1();
    // With no open journal FJurnal1 stays null. LoadScadenteFromJurnal tries again later and skips
    // the walk if it is still null.
    if (!FJurnal1Orig || !FJurnal1Orig->Active())
        return;
    FJurnal1 = std::make_unique<TMemTable>();
    FJurnal1->CloneCursor(*FJurnal1Orig, true);
    FJurnal1->SetCachedUpdates(true);
}

void TObligPIF::ReleaseClonaJurnal1()
{
    FJurnal1.reset();
}

// Takes ownership of the element. The order of adding matters: PreCheck and the delivery-note
// analysis look at the first element alone.
void TObligPIF::AddScadentaElement(TObligPIFElement *aScadentaSemnif)
{
    FElemente.push_back(aScadentaSemnif);
    aScadentaSemnif->FOwner = this;
}

void TObligPIF::AddElementStorno(TStornoAvans *aElementStorno)
{
    FElementStorno = aElementStorno;
    aElementStorno->FOwner = this;
}

void TObligPIF::AddElementStornoGarantie(TStornoGarantie *aElementStorno)
{
    FElementStornoGarantie = aElementStorno;
    aElementStorno->FOwner = this;
}

TObligPIFElement *TObligPIF::GetElementScadenta(int32_t Semnificatie) const
{
    for (TObligPIFElement *e : FElemente)
        if (e->FSemnificatie == Semnificatie)
            return e;
    return nullptr;
}

bool TObligPIF::PoateModifica() const
{
    // Tested before the master table, so the generator may change rows even when there is no
    // master table.
    if (FromGenerareDocumente)
        return true;
    if (!FMasterTable)
        return false;
    return FMasterTable->NetState() == dsNetInsert || FMasterTable->NetState() == dsNetEdit;
}

// The obligations know two payment modes more than the partner tools' mapping (penalties and compensation).
int32_t TObligPIF::ModPlataImplicit() const
{
    switch (FModPlataPart)
    {
    case 128:
        return 7;
    case 256:
        return 8;
    default:
        // The :: is required, because the member of the same name hides the free function.
        return ::ModPlataImplicit(FModPlataPart);
    }
}

// Turns a payment type into a single bit, 0 for types without one. The bits do not follow one
// shift: type 5 gives 16 (bit 4) but type 7 gives 128 (bit 7), and type 6 has none, so the table
// cannot be replaced by a formula such as 1 << (type - 1).
int32_t TObligPIF::TipPlataToByte(int32_t aTipPlata)
{
    switch (aTipPlata)
    {
    case 1:
        return 1;
    case 2:
        return 2;
    case 3:
        return 4;
    case 4:
        return 8;
    case 5:
        return 16;
    case 7:
        return 128;
    case 8:
        return 256;
    default:
        return 0;
    }
}

// Finds the row whose first column is the document's partner and reads the account from column
// ICont + 1, so index 2 is read from column 3. The search moves the cursor of FIoPArtDoc, and the
// position is not restored.
String TObligPIF::GetContFromICont(int32_t ICont) const
{
    if (!FIoPArtDoc || !FIoPArtDoc->Active())
        return String();
    TDataSet *d = FIoPArtDoc;
    bool gasit = false;
    for (d->First(); !d->Eof(); d->Next())
        if (d->Fields(0)->AsInteger() == FCodPart)
        {
            gasit = true;
            break;
        }
    if (!gasit || ICont + 1 >= d->FieldCount() || ICont + 1 < 0)
        return String();
    const int64_t cont = d->Fields(ICont + 1)->AsLargeInt();
    if (cont == 0)
        return String();
    const String s = GetSimbolCont(cont, FKConst);
    // An account without a symbol is shown by its numeric code, so an empty result means that no
    // account was found.
    return s.isEmpty() ? IntToStr(cont) : s;
}

// ---- setters ----

void TObligPIF::PreCheck()
{
    if (FElemente.empty())
        return;
    TObligPIFElement *e = FElemente.front();
    if (e->FObligPIF && e->FObligPIF->Active())
    {
        // The working copy is first limited to this element's meaning; otherwise rows of another
        // meaning would make it look filled.
        e->FiltruSemnif(e->FObligPIF.get());
        if (!e->FObligPIF->IsEmpty())
            return;
    }
    // The check runs here without the journal and outside a save, so its request to abort is
    // dropped.
    bool ignorat = false;
    CheckScadente(false, ignorat);
}

void TObligPIF::RefreshModPlata()
{
    // Other document types keep the FModPlataPart they have. The mode is looked up by partner and
    // reference date, which is why both of those setters call this method.
    if (TipDoc != 19 && TipDoc != 26)
        return;
    FModPlataPart = GetModPlataPartener(FCodPart, FDataReferinta, FConnection);
    for (TObligPIFElement *e : FElemente)
        e->DoSetModPlataImplicit();
}

void TObligPIF::SetCodPart(int32_t Value)
{
    if (Value != FCodPart)
    {
        // Runs before the field changes: the default rows must exist under the old partner for the
        // elements to have something to update. The other setters keep the same order.
        PreCheck();
        FCodPart = Value;
        for (TObligPIFElement *e : FElemente)
            e->DoSetCodPart();
        // The linked advances were chosen for the previous partner, so the links are broken.
        // Documents made by the generator keep theirs.
        if (!FromGenerareDocumente && FElementStorno)
            FElementStorno->DoRupeLegaturiStornoAvans();
    }
    // Placed outside the test, so setting the same partner again still refreshes the payment mode.
    RefreshModPlata();
}

void TObligPIF::SetMoneda(int32_t Value)
{
    if (Value == FMoneda)
        return;
    PreCheck();
    FMoneda = Value;
    for (TObligPIFElement *e : FElemente)
        e->DoSetMoneda();
    if (!FromGenerareDocumente && FElementStorno)
        FElementStorno->DoRupeLegaturiStornoAvans();
}

void TObligPIF::SetFaraReg(int32_t Value)
{
    if (Value == FFaraReg)
        return;
    PreCheck();
    FFaraReg = Value;
    for (TObligPIFElement *e : FElemente)
        e->DoSetFaraReg();
}

void TObligPIF::SetGratie(int32_t Value)
{
    // There is no test for an unchanged value here, nor in SetSplitTVA and SetExclusPlata, so
    // setting the same value again passes it to the elements once more.
    PreCheck();
    FGratie = Value;
    for (TObligPIFElement *e : FElemente)
        e->DoSetGratie();
}

void TObligPIF::SetSplitTVA(int32_t Value)
{
    PreCheck();
    FSplitTVA = Value;
    for (TObligPIFElement *e : FElemente)
        e->DoSetSplitTVA();
}

void TObligPIF::SetExclusPlata(int32_t Value)
{
    PreCheck();
    FExclusPlata = Value;
    for (TObligPIFElement *e : FElemente)
        e->DoSetExclusPlata();
}

void TObligPIF::SetCurs(double Value)
{
    if (Value == FCurs)
        return;
    PreCheck();
    FCurs = Value;
    for (TObligPIFElement *e : FElemente)
        e->DoSetCurs();
}

void TObligPIF::SetMajorari(double Value)
{
    if (Value == FMajorari)
        return;
    PreCheck();
    FMajorari = Value;
    for (TObligPIFElement *e : FElemente)
        e->DoSetMajorari();
}

void TObligPIF::SetDataReferinta(TDateTime Value)
{
    // Compared as numbers, time of day included, so a change of hour within the same day also
    // reaches the elements.
    if (double(Value) == double(FDataReferinta))
        return;
    PreCheck();
    FDataReferinta = Value;
    for (TObligPIFElement *e : FElemente)
        e->DoSetDataReferinta();
    // Has to follow the assignment, because the payment mode is looked up with the new date.
    RefreshModPlata();
}

void TObligPIF::SetZileImplicite(int32_t Value)
{
    // The flag is raised before the equality test, and the guard below lowers it on every way out,
    // exceptions included. Code called meanwhile can thus tell that the default days are being
    // set.
    inSetareZileImplicite = true;
    struct Iesire
    {
        bool &f;
        ~Iesire() { f = false; }
    } iesire{inSetareZileImplicite};
    if (Value == FZileImplicite)
        return;
    PreCheck();
    FZileImplicite = Value;
    for (TObligPIFElement *e : FElemente)
        e->DoSetZileImplicite();
}

// ---- the check ----

void TObligPIF::CheckScadente(bool FromJurnal, bool &AbortSaveDoc)
{
    // Cleared first, so that each early return below lets the save go on.
    AbortSaveDoc = false;
    if (!FAntet || !FAntet->Active())
        return;
    TField *operat = FAntet->FindField("Operat"), *anulat = FAntet->FindField("Anulat");
    // Rows are checked for documents with Operat 1 that are not cancelled. A header without Operat
    // is skipped, while a missing Anulat counts as not cancelled.
    if (!operat || operat->AsInteger() != 1 || (anulat && anulat->AsInteger() != 0))
        return;
    // LoadElementScadenta adds to the existing totals, so without this reset a second check would
    // count the journal twice.
    for (TObligPIFElement *e : FElemente)
    {
        e->ResetTotalElement();
        e->ResetListaTermene();
    }
    if (FromJurnal)
        LoadScadenteFromJurnal();
    // Done before the test for editing, so a document that is merely being viewed gets its terms
    // too.
    LoadRepartizareTermene();
    if (!PoateModifica())
        return;
    CheckValori(FromJurnal, AbortSaveDoc);
}

void TObligPIF::CheckValori(bool FromJurnal, bool &AbortSaveDoc)
{
    for (TObligPIFElement *e : FElemente)
    {
        // The first element that asks to abort ends the loop, and the elements after it are not
        // checked.
        e->CheckValoriElement(FromJurnal, AbortSaveDoc);
        if (AbortSaveDoc)
            return;
    }
}

void TObligPIF::AnuleazaObligatii(bool FromTCM)
{
    for (TObligPIFElement *e : FElemente)
        e->DoAnuleazaObligatii();
    // FromTCM leaves the storno object untouched and cancels the elements' obligations alone.
    if (!FromTCM && FElementStorno)
        FElementStorno->DoAnuleazaObligatii();
}

void TObligPIF::ReactiveazaObligatii()
{
    if (FElementStorno)
        FElementStorno->DoReactiveazaObligatii();
}

void TObligPIF::RefreshClone()
{
    for (TObligPIFElement *e : FElemente)
        e->RefreshClone();
}

void TObligPIF::ResetTotaluri()
{
    for (TObligPIFElement *e : FElemente)
        e->ResetTotalElement();
}

void TObligPIF::ResetListaTermene()
{
    for (TObligPIFElement *e : FElemente)
        e->ResetListaTermene();
}

void TObligPIF::LoadRepartizareTermene()
{
    for (TObligPIFElement *e : FElemente)
        if (e->Termene)
            e->LoadRepartizareTermene();
}

// ---- journal analysis ----

namespace
{
bool AcelasiGrup(int32_t Semnif, const TGrupareOblig &a, const TGrupareOblig &b)
{
    // Advances and guarantees are kept apart by VAT rate, cost centre and analysis node: 300 at
    // 19% and 200 at 9% on one account stay two totals. Other meanings have one total per account.
    // The rates can be compared exactly because they are parsed from the same two-decimal text.
    if (Semnif == tsAvansFurn || Semnif == tsGarantieFurn || Semnif == tsAvansClient || Semnif == tsGarantieClient)
        return a.ICont == b.ICont && a.ProcTVA == b.ProcTVA && a.CodCentru == b.CodCentru &&
               a.CodAnalizaNod == b.CodAnalizaNod;
    return a.ICont == b.ICont;
}

int32_t Int(TDataSet *d, const char *Camp)
{
    // A column the dataset lacks reads as 0, the same as a stored 0, so one analysis can serve
    // datasets with different columns.
    TField *f = d->FindField(Camp);
    return f ? int32_t(f->AsInteger()) : 0;
}

double Float(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f ? f->AsFloat() : 0;
}

bool ContObligatie(int32_t ICont)
{
    // Indices 6 and 7 are absent from this list; TObligAvize handles them in its own analysis.
    return ICont == 2 || ICont == 3 || ICont == 8 || ICont == 9 || ICont == 10 || ICont == 16 ||
           (ICont >= 25 && ICont <= 59);
}
} // namespace

// Net value and VAT arrive as separate records, one per journal line, and meet here: 100 with no
// VAT and then 19 as VAT on the same account become one total of 100 and 19. The first record of a
// group fixes its centre, node and rate.
void TObligPIF::LoadElementScadenta(int32_t Semnificatie, const TGrupareOblig &Rec)
{
    TObligPIFElement *e = GetElementScadenta(Semnificatie);
    if (!e)
        return;
    for (TGrupareOblig &t : e->FTotaluri)
        if (AcelasiGrup(Semnificatie, t, Rec))
        {
            t.Valoare += Rec.Valoare;
            t.TVA += Rec.TVA;
            return;
        }
    e->FTotaluri.push_back(Rec);
}

void TObligPIF::LoadScadenteFromJurnal()
{
    // Both lists must be ready before the walk, because AnalizaLatura takes advance and guarantee
    // amounts from them and not from the journal line.
    MakeListaProcTVAAvans();
    MakeListaProcTVAGarantie();
    // Keys already taken during this walk. They start empty on each load, so every load takes each
    // key afresh.
    std::vector<String> avansuri, garantii;
    ValDinTaxe = 0;
    IConTVAFactlaAviz = 0;
    if (!FJurnal1)
        CreazaClonaJurnal1();
    if (FJurnal1)
        for (FJurnal1->First(); !FJurnal1->Eof(); FJurnal1->Next())
        {
            // A journal line is examined once for each side, since the partner may stand on the
            // debit or the credit.
            AnalizaLatura(true, avansuri, garantii);
            AnalizaLatura(false, avansuri, garantii);
        }
    // Runs after the walk, because the account that receives the transfer is known only once the
    // obligation lines have been met.
    if (FSplitTVA == 1 && TipDoc == 9 && IConTVAFactlaAviz != 0)
        MutaTVAFactLaAviz();
}

// Examines one side of the current journal line. X is the side being read and Y the opposite one,
// so cx("ICont") reads IContD when Debit is true, and cy("TipCont") then reads TipContC. Each
// recognised combination adds to the totals of one meaning; the rest are ignored.
void TObligPIF::AnalizaLatura(bool Debit, std::vector<String> &AvansLuate, std::vector<String> &GarantiiLuate)
{
    TDataSet *j = FJurnal1.get();
    const char *X = Debit ? "D" : "C";
    const char *Y = Debit ? "C" : "D";
    auto cx = [&](const char *c) { return Int(j, (String(c) + X).toUtf8().constData()); };
    auto cy = [&](const char *c) { return Int(j, (String(c) + Y).toUtf8().constData()); };
    // Only the side that carries the document's own partner matters.
    if (cx("CodBaza") != FCodPart)
        return;
    const int32_t tipBaza = cx("TipBaza"), icont = cx("ICont"), tipContY = cy("TipCont");
    const int32_t icontD = Int(j, "IContD"), icontC = Int(j, "IContC");
    // A line on the side that reduces the obligation counts as negative for the listed indices:
    // 500 debited on index 2 of an incoming document adds -500. Other indices keep a plus sign on
    // both sides.
    double semn = 1;
    if (DocIntrare() && Debit && (icontD == 2 || icontD == 8 || icontD == 9))
        semn = -1;
    else if (!DocIntrare() && !Debit && (icontC == 3 || icontC == 10 || (icontC >= 30 && icontC <= 34)))
        semn = -1;
    const double valoare = Float(j, "Valoare");
    const int32_t centru = Int(j, "CodCentru"), nod = Int(j, "CodAnalizaNod");
    const int32_t semnAvans = DocIntrare() ? tsAvansFurn : tsAvansClient;

    // Loads every VAT rate gathered under a key, using the first journal line that has the key for
    // the sign, centre and node. With rates 19.00 and 9.00 under one key, two records are added.
    auto iaDinLista = [&](TListaProcTVA &Lista, const String &Cheie, std::vector<String> &Luate, int32_t Semnif)
    {
        auto *l = Lista.Gaseste(Cheie);
        if (!l || std::find(Luate.begin(), Luate.end(), Cheie) != Luate.end())
            return;
        // Marked as taken, since another journal line with the same key would otherwise add the
        // full amounts again.
        Luate.push_back(Cheie);
        for (const auto &[rata, v] : *l)
        {
            TGrupareOblig r;
            r.ICont = icont;
            r.CodCentru = centru;
            r.CodAnalizaNod = nod;
            r.Valoare = semn * v.Valoare;
            r.TVA = semn * v.TVA;
            // The rate was formatted as text and may carry a decimal comma; it is brought to a
            // point and parsed independently of the locale. "19,00" becomes 0.19, and unreadable
            // text gives 0.
            r.ProcTVA = StrToFloatDef(StringReplace(rata, ",", ".", {rfReplaceAll}), 0,
                                      InvariantFormatSettings()) /
                        100;
            LoadElementScadenta(Semnif, r);
        }
    };

    if (tipBaza == 800 && (tipContY == 400 || tipContY == 700))
    {
        // The key must be built exactly as in MakeListaProcTVAAvans, account index then centre, or
        // the amounts are not found.
        iaDinLista(FListaProcTVAAvans, IntToStr(icont) + "|" + IntToStr(centru), AvansLuate, semnAvans);
        return;
    }
    const bool vama = ObligatiiVama();
    // With a customs element present, lines of base type 1000 are taken in place of 300.
    if (tipBaza == (vama ? 1000 : 300) && ContObligatie(icont))
    {
        TGrupareOblig r;
        r.ICont = icont;
        if (TipDoc == 9)
            IConTVAFactlaAviz = icont;
        if (vama)
        {
            // The customs obligation keeps the journal amount as it is: no division by the
            // exchange rate and no separate VAT.
            r.Valoare = semn * valoare;
            LoadElementScadenta(tsObligVama, r);
            return;
        }
        double suma = semn * valoare;
        // Journal amounts are divided by the rate to reach the document's currency: 500 at a rate
        // of 5 gives 100. A rate of 0 leaves the amount undivided and avoids a division by zero.
        if (FMoneda != 0 && FCurs != 0)
            suma /= FCurs;
        if (DocIntrare() && tipContY == 900)
            ValDinTaxe += suma;
        // The opposite account's type decides whether the amount is VAT or net value; both 200 and
        // -200 mean VAT.
        if (std::abs(tipContY) == 200)
            r.TVA = suma;
        else
            r.Valoare = suma;
        LoadElementScadenta(DocIntrare() ? tsObligFurn : tsObligClient, r);
        return;
    }
    if (tipBaza == 800 && tipContY == 200)
    {
        // ProcTVA stays 0 here, so this VAT is grouped apart from the records that iaDinLista adds
        // with a non-zero rate.
        TGrupareOblig r;
        r.ICont = icont;
        r.CodCentru = centru;
        r.CodAnalizaNod = nod;
        r.TVA = semn * valoare;
        if (FMoneda != 0 && FCurs != 0)
            r.TVA /= FCurs;
        LoadElementScadenta(semnAvans, r);
        return;
    }
    if (tipBaza == 1300 && tipContY == 400)
        iaDinLista(FListaProcTVAGarantie, IntToStr(icont), GarantiiLuate,
                   DocIntrare() ? tsGarantieFurn : tsGarantieClient);
}

// Shifts VAT out of the net value without changing the obligation's total: from 1190 and no VAT, a
// matching line of 190 leaves 1000 and 190.
void TObligPIF::MutaTVAFactLaAviz()
{
    TMemTable c;
    // A separate cursor carries the filter, so FJurnal1 keeps its own. FJurnal1 is not null here:
    // the caller requires an account index that is set only while walking it.
    c.CloneCursor(*FJurnal1, true);
    c.SetFilter("(TipBazaD = 200 AND TipBazaC = 200 AND TipContD = 200 AND TipContC = 200 AND IContD = 3 AND "
                "IContC = 5)  or (TipBazaD = 0   AND TipBazaC = 200 AND TipContD = -200 AND TipContC = 200 AND "
                "IContD = 5 AND IContC = 5) ");
    c.SetFiltered(true);
    for (c.First(); !c.Eof(); c.Next())
    {
        TGrupareOblig r;
        r.ICont = IConTVAFactlaAviz;
        // The absolute value is used, so the direction of the transfer does not depend on the sign
        // of the journal line.
        const double v = std::fabs(Float(&c, "Valoare"));
        r.Valoare = -v;
        r.TVA = v;
        LoadElementScadenta(tsObligFurn, r);
    }
}

void TObligPIF::MakeListaProcTVAAvans()
{
    // Emptied before the checks, so a missing or closed storno dataset gives an empty list and not
    // the previous one.
    FListaProcTVAAvans.Clear();
    if (!FElementStorno || !FElementStorno->FKStoc || !FElementStorno->FKStoc->Active())
        return;
    TMemTable c;
    c.CloneCursor(*FElementStorno->FKStoc, true);
    // Takes type V lines not yet linked to an obligation; linked ones have a non-zero
    // CodObligStorno.
    c.SetFilter("(TIPLINIE = 'V') AND ((CODOBLIGSTORNO IS NULL)OR (CODOBLIGSTORNO = 0))");
    c.SetFiltered(true);
    for (c.First(); !c.Eof(); c.Next())
    {
        if (c.FieldByName("TipLinie")->AsString() != "V" || Int(&c, "CodObligStorno") != 0)
            continue;
        int32_t icontAvans = 0, icontPart = 0;
        const int64_t cont = FElementStorno->fld_ContServ >= 0 ? c.Fields(FElementStorno->fld_ContServ)->AsLargeInt()
                                                               : int64_t(Int(&c, "ContServ"));
        // Lines whose account is not one of the partner's advance accounts are left out; the call
        // also supplies the account index used in the key.
        if (!EsteContAvansFactura(FIoPArtDoc, cont, icontAvans, icontPart))
            continue;
        int32_t centru = Int(&c, "codcentru");
        // A line without a centre gets one through the constants holder, from its first column,
        // because the centre is part of the key.
        if (centru == 0)
            if (TKConst *k = FKConst ? FKConst : KConst)
                centru = int32_t(k->GetCodInLine(c.Fields(0)->AsLargeInt(), 1));
        // Formatting to two decimals makes 19 and 19.001 share one entry, "19.00" with a point as
        // the separator.
        TProcTVAValori &v = FListaProcTVAAvans.Adauga(IntToStr(icontAvans) + "|" + IntToStr(centru),
                                                      FormatFloat("0.00", Float(&c, "ProcTVA")));
        v.Valoare += Float(&c, "Valoare");
        v.TVA += Float(&c, "TVA");
    }
}

void TObligPIF::MakeListaProcTVAGarantie()
{
    FListaProcTVAGarantie.Clear();
    if (!FElementStornoGarantie || !FElementStornoGarantie->FKStoc || !FElementStornoGarantie->FKStoc->Active())
        return;
    TMemTable c;
    c.CloneCursor(*FElementStornoGarantie->FKStoc, true);
    c.SetFilter("(TIPLINIE = 'R') AND ((CODOBLIGSTORNO IS NULL)OR (CODOBLIGSTORNO = 0))");
    c.SetFiltered(true);
    for (c.First(); !c.Eof(); c.Next())
    {
        if (c.FieldByName("TipLinie")->AsString() != "R" || Int(&c, "CodObligStorno") != 0)
            continue;
        int32_t icontGar = 0, icontPart = 0;
        const int64_t cont = FElementStornoGarantie->fld_ContServ >= 0
                                 ? c.Fields(FElementStornoGarantie->fld_ContServ)->AsLargeInt()
                                 : int64_t(Int(&c, "ContServ"));
        if (!EsteContGarantieFactura(FIoPArtDoc, cont, icontGar, icontPart))
            continue;
        TProcTVAValori &v = FListaProcTVAGarantie.Adauga(IntToStr(icontGar), FormatFloat("0.00", Float(&c, "ProcTVA")));
        v.Valoare += Float(&c, "Valoare");
        v.TVA += Float(&c, "TVA");
        // The entry holds a single contract term, so among lines with the same account and rate
        // the last one read prevails.
        if (TField *t = c.FindField("TermenContract"))
            v.TermenContract = t->AsFloat();
    }
}

// ---- delivery notes ----

void TObligAvize::LoadScadenteFromJurnal()
{
    // This replaces the base analysis and does not call it, so the advance and guarantee lists and
    // ValDinTaxe are not rebuilt for delivery notes.
    FCentruCostAviz = 0;
    int luate = 0;
    if (!FJurnal1)
        CreazaClonaJurnal1();
    if (FJurnal1)
        for (FJurnal1->First(); !FJurnal1->Eof(); FJurnal1->Next())
            for (bool debit : {true, false})
            {
                TDataSet *j = FJurnal1.get();
                const char *X = debit ? "D" : "C";
                const char *Y = debit ? "C" : "D";
                auto cx = [&](const char *c) { return Int(j, (String(c) + X).toUtf8().constData()); };
                const int32_t icont = cx("ICont");
                // Accepts only the partner's side, base type 300 and indices 6 or 7, the two
                // missing from ContObligatie.
                if (cx("CodBaza") != FCodPart || cx("TipBaza") != 300 || (icont != 6 && icont != 7))
                    continue;
                // The last non-zero centre in the journal prevails.
                if (const int32_t centru = Int(j, "CodCentru"); centru != 0)
                    FCentruCostAviz = centru;
                double semn = 1;
                if (DocIntrare() && debit && Int(j, "IContD") == 6)
                    semn = -1;
                else if (!DocIntrare() && !debit && Int(j, "IContC") == 7)
                    semn = -1;
                TGrupareOblig r;
                r.ICont = icont;
                double suma = semn * Float(j, "Valoare");
                if (FMoneda != 0 && FCurs != 0)
                    suma /= FCurs;
                if (Int(j, (String("TipCont") + Y).toUtf8().constData()) == 200)
                    r.TVA = suma;
                else
                    r.Valoare = suma;
                LoadElementScadenta(DocIntrare() ? tsAvizeFurn : tsAvizeClient, r);
                ++luate;
            }
    // Both flags are reset before the early returns, so no answer from an earlier load remains.
    FFaraObligatii = false;
    FValObligZero = false;
    if (FElemente.empty())
        return;
    TObligPIFElement *e = FElemente.front();
    if (e->FSemnificatie != tsAvizeFurn && e->FSemnificatie != tsAvizeClient)
        return;
    // No matching line in the journal: the totals are emptied and FValObligZero records it, which
    // sets this case apart from lines that add up to zero.
    if (luate == 0)
    {
        e->ResetTotalElement();
        FValObligZero = true;
        return;
    }
    // The centre found in the journal is written into each row the working copy currently shows.
    if (FCentruCostAviz != 0 && e->FObligPIF)
        for (e->FObligPIF->First(); !e->FObligPIF->Eof(); e->FObligPIF->Next())
        {
            e->FObligPIF->Edit();
            e->FObligPIF->Fields(fOBLIGPIF::CodCentru)->SetAsInteger(FCentruCostAviz);
            e->FObligPIF->Post();
        }
}

// ---- due-date shares of the lines ----

namespace
{
struct TCheieTermen
{
    String Cheie;
    double Suma = 0;
};

// Keys stay in the order they were first met. That order matters, because the last key later
// receives the remainder of the percents.
void Adauga(std::vector<TCheieTermen> &L, const String &Cheie, double Suma)
{
    for (TCheieTermen &k : L)
        if (k.Cheie == Cheie)
        {
            k.Suma += Suma;
            return;
        }
    L.push_back({Cheie, Suma});
}

// Thirty days with payment type 1 and neither centre nor node gives "30|1|0|0". The order of the
// parts is relied on later, where the third is read back as the centre.
String Cheie(int32_t Zile, int32_t TipPlata, int32_t Centru, int32_t Nod)
{
    return IntToStr(Zile) + "|" + IntToStr(TipPlata) + "|" + IntToStr(Centru) + "|" + IntToStr(Nod);
}
} // namespace

// Groups the lines' amounts by due-date key, turns the sums into percents of ValDoc, then spreads
// shares of the contrary sign over the others. ValDoc must be set beforehand. A missing or closed
// KStoc gives an empty list, and the walk moves the cursor of KStoc.
void TObligPIF::MakeAnalizaTermeneDoc(TDataSet *KStoc, TListaTermene &ListaTermene)
{
    ListaTermene.clear();
    if (!KStoc || !KStoc->Active())
        return;
    // Settles a pending edit first, so the walk does not start with a line half edited.
    KStoc->CheckBrowseMode();
    std::vector<TCheieTermen> lucru;
    // Unless these constants are 1, centre and node go into the key as 0 and do not split the
    // shares.
    const bool costAuto = ConstInt("ScadenteAutomateCost") == 1, nodAuto = ConstInt("ScadenteAutomateNodA") == 1;
    const double dataDoc = FAntet && FAntet->FindField("DataDoc") ? FAntet->FieldByName("DataDoc")->AsFloat() : 0;
    auto termenContract = [&]() -> double
    {
        TField *f = KStoc->FindField("TermenContract");
        return f && !f->IsNull() ? f->AsFloat() : 0;
    };
    // Picks the days by priority: the contract term, then for incoming documents the line's own
    // days or the header's, and for outgoing ones the line's days, penalties due at once, or the
    // partner's terms.
    auto zileScadente = [&](int32_t &TipPlata) -> int32_t
    {
        // TipPlata is purely an output; whatever the caller passed in is discarded.
        TipPlata = 0;
        int32_t zile = 0;
        const double tc = termenContract();
        const int32_t zileCmd = Int(KStoc, "ZileCmd");
        if (tc != 0 && dataDoc != 0 && std::floor(tc) >= std::floor(dataDoc))
        {
            // A contract term on or after the document date becomes a number of days: 45300
            // against 45270 gives 30.
            zile = int32_t(std::trunc(tc - dataDoc));
            TipPlata = 1;
        }
        else if (DocIntrare())
            zile = zileCmd != 0 ? zileCmd : Int(FAntet, "ScadentaC");
        else if (zileCmd >= 1)
        {
            zile = zileCmd;
            if (KStoc->FindField("TipPlata"))
                TipPlata = Int(KStoc, "TipPlata");
        }
        else if (Int(KStoc, "CodObligMajorat") >= 1)
        {
            zile = 0;
            TipPlata = 7;
        }
        else
        {
            // The partner's days are the starting point; a location with a non-zero term of its
            // own replaces them.
            int32_t zilePart = Int(FAntet, "ScadentaV");
            if (FAntet->FindField("CodLocatie") && Int(FAntet, "CodLocatie") != 0)
            {
                TQlvDBSQLTable q(nullptr);
                int32_t an = 0, luna = 0;
                if (g_AnLuna)
                {
                    an = g_AnLuna->Lucru().An;
                    luna = g_AnLuna->Lucru().Luna;
                }
                if (GetRecordNAgenda1(Int(FAntet, "CodLocatie"), an, luna, &q) && q.FindField("ScadentaV") &&
                    q.FieldByName("ScadentaV")->AsInteger() != 0)
                    zilePart = int32_t(q.FieldByName("ScadentaV")->AsInteger());
            }
            zile = AnalizaTermenPlata(FConstZileImplicite, zilePart, Int(KStoc, "Zile"), FConstTipTermenPlata);
        }
        // The partner's default mode fills in only when no rule above chose a payment type.
        if (TipPlata == 0 && ModPlataImplicit() != 0)
            TipPlata = ModPlataImplicit();
        return zile;
    };

    for (KStoc->First(); !KStoc->Eof(); KStoc->Next())
    {
        const int32_t centru = KStoc->FindField("CodCentru") && costAuto ? Int(KStoc, "CodCentru") : 0;
        const int32_t nod = KStoc->FindField("CodAnalizaNod") && nodAuto ? Int(KStoc, "CodAnalizaNod") : 0;
        int32_t tipPlata = KStoc->FindField("TipPlata") ? Int(KStoc, "TipPlata") : 0;
        if (tipPlata == 0)
            tipPlata = 1;
        const String tip = KStoc->FieldByName("TipLinie")->AsString();
        // Other line types do not take part in the due-date shares.
        if (tip != "=" && tip != "S" && tip != "V" && tip != "R")
            continue;
        const double cant = Float(KStoc, "Cant");
        double suma = Float(KStoc, "PretOrig") * cant;
        const double baza = Float(KStoc, "PU") * cant;
        // The line's VAT belongs to PU and is scaled to the original price: quantity 10, PU 50,
        // VAT 95 and original price 10 give 95 * 100 / 500 = 19. A zero base or reverse charge
        // gives no VAT.
        const double tva = baza != 0 && !TaxareInversa ? Float(KStoc, "TVA") * suma / baza : 0;
        if (!DocCuTVAInclus())
            suma += tva;
        // A non-zero coefficient multiplies the amount: 119 with 0.9 becomes 107.1. Without one, a
        // ProcDisc of -100 removes the line's amount altogether.
        if (const double coef = Float(KStoc, "CoefDiscMaj"); coef != 0)
            suma *= coef;
        else if (KStoc->FindField("ProcDisc") && Float(KStoc, "ProcDisc") == -100)
            suma = 0;
        auto adaugaLinie = [&](int32_t Zile, int32_t TipPlata)
        {
            // Amounts that round to zero create no key, so they cannot end up as the last key and
            // take the remainder.
            if (QlvRound(suma, 4) != 0)
                Adauga(lucru, Cheie(Zile, TipPlata, centru, nod), suma);
        };
        const int32_t zileCmd = Int(KStoc, "ZileCmd");
        const double tc = termenContract();
        const bool contractFixat = tc != 0 && std::floor(tc) >= std::floor(dataDoc);
        // Days set by hand override both the line's own days and the contract term.
        if (FZileSetateManual >= 0)
            adaugaLinie(FZileSetateManual, tipPlata);
        else if (zileCmd >= 0 || contractFixat)
        {
            int32_t tp = tipPlata;
            // Lines of type R are due at once and keep their own payment type.
            const int32_t zile = tip == "R" ? 0 : zileScadente(tp);
            adaugaLinie(zile, tip == "R" ? tipPlata : tp);
        }
        else
        {
            // A negative ZileCmd is an order code with its sign changed: -1234 reads the terms of
            // order 1234. Each term takes its percent, so 119 at 30 percent gives 35.7. The cast
            // comes before the negation, so the lowest 32-bit value does not overflow.
            TQlvSQLRows r = TQlvSQLBulk(NVLConnection(FConnection))
                                .Query("SELECT ZILE, TIPPLATA, PROCENT FROM <OWNER>.TERMENECMD WHERE CODCOMANDA = " +
                                       IntToStr(-int64_t(zileCmd)));
            for (int i = 0; i < r.RowCount(); ++i)
                Adauga(lucru, Cheie(int32_t(r.AsInt64(i, 0)), int32_t(r.AsInt64(i, 1)), centru, nod),
                       QlvRound(suma * r.AsFloat(i, 2) / 100, 4));
        }
    }

    double rest = 100, pozitive = 0, negative = 0;
    for (size_t i = 0; i < lucru.size(); ++i)
    {
        // The last key takes what is left of 100, so the shares add up to 100 despite rounding. A
        // single key gets 100 whatever ValDoc is; with ValDoc 0 the earlier keys get 0.
        double p = i + 1 == lucru.size() ? rest : (ValDoc != 0 ? lucru[i].Suma * 100 / ValDoc : 0);
        (p >= 0 ? pozitive : negative) += p;
        rest -= p;
        ListaTermene.emplace_back(lucru[i].Cheie, p);
    }
    // Redistribution is needed only when shares of both signs exist.
    if (!(std::fabs(pozitive) > 0.0001 && std::fabs(negative) >= 0.0001))
        return;
    // shares of the wrong sign without a cost centre are spread over the others in proportion to them
    auto semnCorect = [&](double p) { return ValDoc >= 0 ? p >= 0 : p < 0; };
    // Corrections are collected apart and applied after the loop, so each one is computed from the
    // original percents.
    std::vector<double> credit(ListaTermene.size(), 0);
    for (size_t i = 0; i < ListaTermene.size(); ++i)
    {
        const double p = ListaTermene[i].second;
        if (semnCorect(p))
            continue;
        // the key's parts: days, payment type, centre, node
        std::vector<String> parti;
        for (String rest = ListaTermene[i].first;;)
        {
            const int p2 = Pos("|", rest);
            if (p2 == 0)
            {
                parti.push_back(rest);
                break;
            }
            parti.push_back(Copy(rest, 1, p2 - 1));
            rest = Copy(rest, p2 + 1, rest.length());
        }
        // A share with a cost centre keeps its contrary sign and is not spread over other centres.
        if (parti.size() < 2 || (parti.size() > 2 && StrToIntDef(parti[2], 0) != 0))
            continue;
        // The base is the sum of the shares that receive the correction. With 80, 40 and -20 it is
        // 120, and -20 splits into -13.33 and -6.67, leaving 66.67 and 33.33, still 100 together.
        const double baza = p >= 0 ? negative : pozitive;
        if (baza != 0)
            for (size_t j = 0; j < ListaTermene.size(); ++j)
                if (j != i && semnCorect(ListaTermene[j].second))
                    credit[j] += ListaTermene[j].second * p / baza;
        // Set to zero and not erased here, because the positions must keep matching those in
        // credit.
        ListaTermene[i].second = 0;
    }
    for (size_t i = 0; i < ListaTermene.size(); ++i)
        ListaTermene[i].second += credit[i];
    // Going backwards keeps the positions still to be examined valid after each erase.
    for (size_t i = ListaTermene.size(); i-- > 0;)
        if (ListaTermene[i].second == 0)
            ListaTermene.erase(ListaTermene.begin() + std::ptrdiff_t(i));
}

bool AreObligatii(TDataSet *ObligPIF, int32_t Semnificatie)
{
    if (!ObligPIF || !ObligPIF->Active())
        return false;
    // The search uses its own cursor, so the caller's current row and filter stay as they were.
    TMemTable c;
    c.CloneCursor(*ObligPIF, true);
    for (c.First(); !c.Eof(); c.Next())
        if (c.FieldByName("Semnificatie")->AsInteger() == Semnificatie)
            return true;
    return false;
}
