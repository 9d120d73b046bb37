// The storno of advances and guarantees: the links between a storno line and the obligations it settles, written
// from the open-obligations picker, checked at save and kept in step with the document.
#include "documents/obligations/ScadenteStorno.h"

#include "documents/obligations/CObligPIF.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLBulk.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/NTvaDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"

#include <cmath>
#include <vector>

namespace
{
void Eroare(const String &Msg)
{
    MultiLangMsgDlg(Msg, String(), mtError, taCenter, {mbOK}, mbOK, 0);
}

// The position comes from the fld_ members, which are tested for being at least 0 where a field is
// optional. There is no such test here, so the caller must make it.
TField *F(TDataSet *d, int Pozitie)
{
    return d->Fields(Pozitie);
}

// Reads by name and gives 0 when the dataset has no such field, so callers can treat a missing
// column like an empty link or amount. The D and S helpers follow the same rule with 0 and an
// empty string.
int64_t I(TDataSet *d, const char *Nume)
{
    TField *f = d->FindField(Nume);
    return f ? f->AsLargeInt() : 0;
}

double D(TDataSet *d, const char *Nume)
{
    TField *f = d->FindField(Nume);
    return f ? f->AsFloat() : 0;
}

String S(TDataSet *d, const char *Nume)
{
    TField *f = d->FindField(Nume);
    return f ? f->AsString() : String();
}

// Besides answering, a successful search leaves the dataset on the row found, and most callers
// edit or delete that row straight after. A null or closed dataset simply counts as not found.
bool LocateCod(TDataSet *d, const char *Camp, int64_t Cod)
{
    return d && d->Active() && d->Locate(Camp, Variant(static_cast<long long>(Cod)));
}

// The picker lives for one call: freed, and its program-wide variable cleared, however the call ends.
struct TPickerDeschis
{
    TPickerDeschis() = default;
    TPickerDeschis(const TPickerDeschis &) = delete;
    TPickerDeschis &operator=(const TPickerDeschis &) = delete;
    ~TPickerDeschis()
    {
        delete EObligPIF;
        EObligPIF = nullptr;
    }
};

// DOC and NRDOC are joined without a separator and DATADOC follows the slash. The translated text
// must keep the three %s places in that order.
String TextStorno(TDataSet *V)
{
    return Format(TextModul("Ml1", "mlStornoSs", "Storno %s%s/%s"), {S(V, "DOC"), S(V, "NRDOC"), S(V, "DATADOC")});
}
} // namespace

// FGeneral, FStingere and FKStoc stay the caller's own datasets, so work here moves their cursors.
// The obligations are reached through filtered clones instead, while FObligOriginal is kept
// because new keys are asked from it and not from the clone.
TStornoAvans::TStornoAvans(TDataSet *KStoc, TDataSet *General, TDataSet *ObligPIF, TDataSet *ObligPIFInitial,
                           TDataSet *Stingere, TDataSet *StingereInitial, int32_t Semnificatie,
                           TQlvSQLConnection *aConnection)
    : FConnection(aConnection), FGeneralOriginal(General), FObligOriginal(ObligPIF), FKStoc(KStoc),
      FStingereInitial(StingereInitial), FSemnificatie(Semnificatie), FStingere(Stingere), FGeneral(General)
{
    // A missing or closed source leaves the clone null, which is why later methods test FObligPIF
    // and FObligPIFInitial before walking them.
    if (ObligPIF && ObligPIF->Active())
    {
        FObligPIF = std::make_unique<TMemTable>();
        FObligPIF->CloneCursor(*ObligPIF, true);
        FObligPIF->SetCachedUpdates(true);
        // The filter sits on the clone, so this object walks only the obligations of its own
        // Semnificatie and the caller's view is left as it was.
        FiltruSemnif(FObligPIF.get());
    }
    if (ObligPIFInitial && ObligPIFInitial->Active())
    {
        FObligPIFInitial = std::make_unique<TMemTable>();
        FObligPIFInitial->CloneCursor(*ObligPIFInitial, true);
        FObligPIFInitial->SetCachedUpdates(true);
        FiltruSemnif(FObligPIFInitial.get());
    }
}

TStornoAvans::~TStornoAvans() = default;

void TStornoAvans::FiltruSemnif(TDataSet *d) const
{
    const String text = "Semnificatie = " + IntToStr(FSemnificatie);
    // Nothing is done when the same filter is already on, which also keeps the current row.
    // Otherwise the old filter is switched off before the text changes, so that the rows are
    // refiltered once, with the new condition.
    if (d->Filtered() && d->Filter() == text)
        return;
    d->SetFiltered(false);
    d->SetFilter(text);
    d->SetFiltered(true);
}

bool TStornoAvans::GateDeschis() const
{
    // Without an owner the gate counts as closed, so the maintenance methods that ask it leave the
    // obligations alone.
    return FOwner && FOwner->PoateModifica();
}

TDataSet *TStornoAvans::Picker() const
{
    // The view exists only while a picker is open. Code that can also run outside the picker must
    // be ready for null here.
    return EObligPIF ? EObligPIF->ViewObligPIF : nullptr;
}

// ICont is a result as well: EsteStornoAvans hands it on as the analysed account and to the
// picker. The partner account that the call also returns is dropped.
bool TStornoAvans::EsteContStorno(int64_t Cont, int32_t &ICont) const
{
    int32_t icontPart = 0;
    return EsteContAvansFactura(FOwner->FIoPArtDoc, Cont, ICont, icontPart);
}

bool TStornoGarantie::EsteContStorno(int64_t Cont, int32_t &ICont) const
{
    int32_t icontPart = 0;
    return EsteContGarantieFactura(FOwner->FIoPArtDoc, Cont, ICont, icontPart);
}

int32_t TStornoAvans::TipPicker() const
{
    // Only the supplier code is tested. Whatever other Semnificatie the object holds is treated as
    // the client side.
    return FSemnificatie == tsStornoAvansFurn ? tOblAvansFurnFactura : tOblAvansClientFactura;
}

int32_t TStornoGarantie::TipPicker() const
{
    return FSemnificatie == tsStornoGarantieFurn ? toblGarantieFurn : toblGarantieClient;
}

bool TStornoAvans::SemnStornoPozCurenta(int32_t Semnif) const
{
    // Both sides are accepted, whichever one this object was built for, because the rows it is
    // asked about were already narrowed by the Semnificatie filter.
    return Semnif == tsStornoAvansFurn || Semnif == tsStornoAvansClient;
}

bool TStornoGarantie::SemnStornoPozCurenta(int32_t Semnif) const
{
    return Semnif == tsStornoGarantieFurn || Semnif == tsStornoGarantieClient;
}

// ---- recognising a storno and choosing the advances ----

bool TStornoAvans::EsteStornoAvans(bool Blind)
{
    // Both column positions are needed before the line can be recognised at all. A line of another
    // type, or on an account that is not one for this kind of storno, is turned away before any
    // picker is built.
    if (!FOwner || !FKStoc || fld_TipLinie < 0 || fld_ContServ < 0)
        return false;
    if (F(FKStoc, fld_TipLinie)->AsString() != TipLinie())
        return false;
    int32_t icont = 0;
    if (!EsteContStorno(F(FKStoc, fld_ContServ)->AsLargeInt(), icont))
        return false;
    SetPartenerCurent(FOwner->FCodPart, FConnection);
    SetPartenerIContAnalizat(icont);
    SetMonedaCurenta(FOwner->FMoneda, FConnection);
    // TMP_MANEVRA is a shared list of codes on the connection. It receives the obligations settled
    // by the initial rows, or is emptied, so that codes left there by an earlier use do not reach
    // this picker.
    if (FStingereInitial && FStingereInitial->Active())
        SetCoduriFiltru(FStingereInitial, "CodStinsPIF", tfAll, false, {}, FConnection);
    else
        CurataTabla("TMP_MANEVRA", FConnection);
    // The line holds a percentage while the picker is given a fraction: 19 becomes 0.19.
    const double procTVA = D(FKStoc, "ProcTVA") / 100;
    EObligPIF = new TEObligPIF(Application, TTipObligPIF(TipPicker()), LimitaPicker(), FOwner->TipDoc, procTVA,
                               FOwner->FCodPart, FOwner->FMoneda, icont, FOwner->FDataReferinta, 0, 270, false);
    const TPickerDeschis eliberare;
    TDataSet *v = Picker();
    if (!v || !v->Active() || v->IsEmpty())
        return false;
    // This has to come before any choice is made: it corrects REST and RAMAS and marks the rows
    // already linked, and both the blind path and CheckLegaturiStornoAvans rely on those values.
    ScadeStinse();
    // The blind path shows no dialog. It looks for the document in CodDocStins and takes
    // everything still remaining on that row, so a RAMAS of 119 becomes a PRELUAT of 119. If the
    // document is not among the open ones, no link is touched.
    if (Blind)
    {
        if (!LocateCod(v, "CodDoc", CodDocStins))
            return false;
        v->Edit();
        v->FieldByName("Preluat")->SetAsFloat(v->FieldByName("Ramas")->AsFloat());
        v->Post();
        CheckLegaturiStornoAvans();
        return true;
    }
    if (EObligPIF->ShowModal() == mrOk && SelectieValida())
    {
        CheckLegaturiStornoAvans();
        return true;
    }
    return false;
}

bool TStornoAvans::SelectieValida()
{
    TDataSet *v = Picker();
    // Works on the row the picker stands on and asks the database which document issued that
    // obligation. An obligation with no row found there passes.
    TQlvSQLRows r = TQlvSQLBulk(NVLConnection(FConnection))
                        .Query("SELECT G.CODDOC FROM <OWNER>.OBLIGPIF O JOIN <OWNER>.GENERAL G ON G.CODGENERAL = "
                               "O.CODGENERAL WHERE O.CODOBLIGPIF = " +
                               IntToStr(I(v, "CODOBLIGPIF")));
    if (r.RowCount() && r.AsInt64(0, 0) == FOwner->CodDoc)
    {
        Eroare("``Nu poti storna un avans emis pe chiar factura curenta ");
        return false;
    }
    return true;
}

bool TStornoAvans::GetCodObligStins(int64_t CodStingator, int64_t &CodStins) const
{
    // The current settlements are searched first and the initial ones second. A link changed in
    // this session therefore gives its new target, while one already deleted can still be traced
    // through the initial rows, which ScadeStinse needs in order to give the amount back.
    for (TDataSet *s : {FStingere, FStingereInitial})
    {
        if (!s || !s->Active())
            continue;
        TMemTable c;
        // The search runs on a clone so that the row on which FStingere stands, perhaps in the
        // middle of a caller's work, does not move.
        c.CloneCursor(*s, true);
        if (c.Locate("CodStingatorPIF", Variant(static_cast<long long>(CodStingator))))
        {
            CodStins = I(&c, "CodStinsPIF");
            return true;
        }
    }
    return false;
}

void TStornoAvans::ScadeStinse()
{
    TDataSet *v = Picker();
    if (!v)
        return;
    // First pass: what this document had settled when it was loaded is given back to the advance.
    // With a REST of 69 and an initial obligation of 50, the row shows 119 again, so the user can
    // keep, raise or lower the amount without being limited by the document's own earlier storno.
    if (FObligPIFInitial)
        for (FObligPIFInitial->First(); !FObligPIFInitial->Eof(); FObligPIFInitial->Next())
        {
            int64_t stins = 0;
            if (!GetCodObligStins(I(FObligPIFInitial.get(), "CODOBLIGPIF"), stins) || !LocateCod(v, "CODOBLIGPIF", stins))
                continue;
            const double val = D(FObligPIFInitial.get(), "VALOARE");
            v->Edit();
            v->FieldByName("REST")->SetAsFloat(D(v, "REST") + val);
            v->FieldByName("RAMAS")->SetAsFloat(D(v, "RAMAS") + val);
            v->Post();
        }
    // Second pass: the links as they stand now are shown as already taken. CODSTINGATOR receives
    // the storno obligation and later tells an existing link from a new one. PRELUAT is added to,
    // not replaced, so several obligations that settle the same advance sum up.
    if (FObligPIF)
        for (FObligPIF->First(); !FObligPIF->Eof(); FObligPIF->Next())
        {
            if (!SemnStornoPozCurenta(int32_t(I(FObligPIF.get(), "SEMNIFICATIE"))))
                continue;
            int64_t stins = 0;
            if (!GetCodObligStins(I(FObligPIF.get(), "CODOBLIGPIF"), stins) || !LocateCod(v, "CODOBLIGPIF", stins))
                continue;
            v->Edit();
            v->FieldByName("CODSTINGATOR")->SetAsLargeInt(I(FObligPIF.get(), "CODOBLIGPIF"));
            v->FieldByName("PRELUAT")->SetAsFloat(D(v, "PRELUAT") + D(FObligPIF.get(), "VALOARE"));
            v->Post();
        }
}

// Sums the VAT of the documents that already settled this obligation. The supplier kinds look for
// those documents in INTRARI, the others in IESIRI, and only operated documents that are not
// cancelled count. Documents of TIPDOC 28 are added by the second branch without that test.
double TStornoAvans::TVAStins(int64_t CodObligStins) const
{
    const String cod = IntToStr(CodObligStins);
    const bool furn = FSemnificatie == tsStornoAvansFurn || FSemnificatie == tsStornoGarantieFurn;
    const String doc = furn ? "SELECT 1 FROM <OWNER>.INTRARI D WHERE D.TIPDOC = G.TIPDOC AND D.CODINTR = G.CODDOC "
                              "AND D.OPERAT = 1 AND COALESCE(D.ANULAT, 0) = 0"
                            : "SELECT 1 FROM <OWNER>.IESIRI D WHERE D.TIPDOC = G.TIPDOC AND D.CODIES = G.CODDOC "
                              "AND D.OPERAT = 1 AND COALESCE(D.ANULAT, 0) = 0";
    // Settlements listed in TMP_STINGERE_INITIAL are left out, otherwise the document being edited
    // would lower the VAT available to itself. The table must therefore be filled on the same
    // connection before this runs.
    const String initiale = " AND NOT EXISTS (SELECT 1 FROM TMP_STINGERE_INITIAL I WHERE I.CODSTINGERE = S.CODSTINGERE)";
    const String parte = "SELECT COALESCE(G.TVA, 0) AS TVA FROM <OWNER>.STINGERE S JOIN <OWNER>.OBLIGPIF O ON "
                         "O.CODOBLIGPIF = S.CODSTINGATORPIF JOIN <OWNER>.GENERAL G ON G.CODGENERAL = O.CODGENERAL "
                         "WHERE S.CODSTINSPIF = " +
                         cod + initiale;
    TQlvSQLRows r = TQlvSQLBulk(NVLConnection(FConnection))
                        .Query("SELECT SUM(TVA) FROM (" + parte + " AND EXISTS (" + doc + ") UNION ALL " + parte +
                               " AND G.TIPDOC = 28) X");
    return r.AsFloat(0, 0);
}

double TStornoAvans::GetValTotalOblig(int64_t CodObligPIF) const
{
    // The obligation leads to its CODGENERAL, and from there all obligations of the same document
    // entry are summed. This is the base for sharing the VAT in TVARamas.
    TQlvSQLRows r = TQlvSQLBulk(NVLConnection(FConnection))
                        .Query("SELECT SUM(O2.VALOARE) FROM <OWNER>.OBLIGPIF O JOIN <OWNER>.OBLIGPIF O2 ON "
                               "O2.CODGENERAL = O.CODGENERAL WHERE O.CODOBLIGPIF = " +
                               IntToStr(CodObligPIF));
    return r.AsFloat(0, 0);
}

double TStornoAvans::PondereTVA(double Preluat, double TVARamas, double Rest) const
{
    // The remaining VAT is split in proportion to the part taken. Taking 59.5 from a REST of 119
    // with 19 VAT left gives 59.5 * 19 / 119 = 9.5. A REST of 0 gives 0 instead of a division by
    // zero.
    return Rest == 0 ? 0 : Preluat * TVARamas / Rest;
}

double TStornoAvans::TVARamas(TDataSet *V) const
{
    // The VAT belongs to the whole entry, but the entry may be split into several obligations.
    // With 19 VAT on a total of 119, an obligation of 59.5 carries 59.5 * 19 / 119 = 9.5, and the
    // VAT already settled on it is then subtracted.
    const double total = GetValTotalOblig(I(V, "CODOBLIGPIF"));
    const double cota = total == 0 ? 0 : D(V, "VALOARE") * D(V, "TVA") / total;
    return cota - TVAStins(I(V, "CODOBLIGPIF"));
}

double TStornoGarantie::TVARamas(TDataSet *V) const
{
    // Unlike an advance, a guarantee takes the whole VAT of the row, with no share by the total of
    // the entry.
    return D(V, "TVA") - TVAStins(I(V, "CODOBLIGPIF"));
}

double TStornoAvans::ValoareLink(double Preluat, double TVA) const
{
    // The amount taken in the picker includes VAT, but the line's price follows the document.
    // Taking 119 with 19 VAT gives a price of 119 when prices include VAT and 100 when they do
    // not.
    return FOwner->DocCuTVAInclus() ? Preluat : Preluat - TVA;
}

String TStornoAvans::TextLinieNoua(TDataSet *V) const
{
    return TextStorno(V);
}

String TStornoGarantie::TextLinieNoua(TDataSet *V) const
{
    return "Storno garantie " + S(V, "DOC") + S(V, "NRDOC") + "/" + S(V, "DATADOC");
}

String TStornoAvans::TextLinie(TDataSet *V) const
{
    return TextStorno(V);
}

void TStornoAvans::PretLinieNoua(double Valoare, double TVA)
{
    // The sign is turned, not forced: 100 becomes -100, and an amount that is already negative
    // would become positive. PreiaInfoOblig forces the minus itself when asked for Absolut.
    F(FKStoc, fld_PU)->SetAsFloat(-QlvRound(Valoare, 7));
    // VAT that rounds to 0 at three decimals, such as 0.0004, is written as a clean 0, so the line
    // does not carry a remainder left by the proportional split.
    F(FKStoc, fld_TVA)->SetAsFloat(QlvRound(TVA, 3) != 0 ? -QlvRound(TVA, 7) : 0);
}

// A guarantee storno line carries negative amounts like the advance's: the updates and the break of a link
// already treat it so.
void TStornoGarantie::PretLinieNoua(double Valoare, double TVA)
{
    TStornoAvans::PretLinieNoua(Valoare, TVA);
}

// ---- writing the links ----

void TStornoAvans::CheckLegaturiStornoAvans()
{
    TDataSet *v = Picker();
    if (!v || !FKStoc)
        return;
    // The line the user started from serves as a template and is copied to memory first, since
    // each append to FKStoc moves away from it. Its line keys and AUTONUMBERING are left out, as
    // each new line needs its own.
    FBuffer = std::make_unique<TMemTable>();
    FBuffer->CopyFieldDefs(*FKStoc);
    FBuffer->CreateDataSet();
    FBuffer->Append();
    for (int i = 0; i < FKStoc->FieldCount(); ++i)
    {
        const String n = FKStoc->Fields(i)->FieldName().toUpper();
        if (n != "CODINTR1" && n != "CODIES1" && n != "AUTONUMBERING")
            if (TField *f = FBuffer->FindField(FKStoc->Fields(i)->FieldName()))
                f->SetValue(FKStoc->Fields(i)->Value());
    }
    FBuffer->Post();
    // Remembers which line was the template. After the loop the cursor may be on any line, so the
    // template has to be found again by this value.
    const Variant cheie = fld_KStoc >= 0 ? F(FKStoc, fld_KStoc)->Value() : FKStoc->Fields(0)->Value();
    // Being a destructor, this also runs when writing a link throws, so the template line and the
    // buffer do not outlive the call. A CodObligStorno of 0 is the sign that the line was never
    // linked.
    struct Sfarsit
    {
        TStornoAvans *s;
        Variant cheie;
        ~Sfarsit()
        {
            // the template line goes when it did not become a link itself
            if (s->FKStoc->Locate(s->FKStoc->Fields(0)->FieldName(), cheie) &&
                s->FKStoc->FieldByName("CodObligStorno")->AsLargeInt() == 0 && s->DoDeleteDocRecord)
                s->DoDeleteDocRecord(s);
            s->FBuffer.reset();
        }
    } sfarsit{this, cheie};
    for (v->First(); !v->Eof(); v->Next())
    {
        const double preluat = D(v, "PRELUAT");
        const int64_t stingator = I(v, "CODSTINGATOR");
        // PRELUAT and CODSTINGATOR together decide the action. 50 with a settler updates the
        // existing link, 50 without one creates a new link, 0 with a settler removes the link, and
        // 0 without one leaves the row alone.
        if (preluat != 0 && stingator != 0)
            CheckValoare(v, preluat, false);
        else if (preluat != 0)
        {
            const double tva = PondereTVA(preluat, TVARamas(v), D(v, "REST"));
            const double valoare = ValoareLink(preluat, tva);
            // These four calls depend on their order. ScrieInGeneral leaves its key in
            // FCodGeneralNou for the obligation, ScrieInOblig leaves its own in FCodObligNou, and
            // both the settlement and the document line point to that one.
            ScrieInGeneral(tva);
            ScrieInOblig(v, tva, false, true);
            ScrieInStingere(v, false);
            ScrieInKStoc(v, valoare, tva);
        }
        else if (stingator != 0)
            ElibereazaLegaturi(v);
    }
}

void TStornoAvans::ScrieInGeneral(double TVA)
{
    FGeneral->Append();
    // a table that gives new rows no key gets a temporary one, so that the obligation keeps its link
    if (auto *t = dynamic_cast<TQlvDBDetailTable *>(FGeneral); t && FGeneral->FieldByName("CODGENERAL")->IsNull())
        FGeneral->FieldByName("CODGENERAL")->SetAsLargeInt(t->GetNextPKValue());
    FGeneral->FieldByName("TIPDOC")->SetAsInteger(FOwner->TipDoc);
    FGeneral->FieldByName("CODDOC")->SetAsLargeInt(FOwner->CodDoc);
    FGeneral->FieldByName("MONEDA")->SetAsInteger(FOwner->FMoneda);
    FGeneral->FieldByName("CURS")->SetAsFloat(FOwner->FCurs);
    FGeneral->FieldByName("SEMNIFICATIE")->SetAsInteger(FSemnificatie);
    FGeneral->FieldByName("TVA")->SetAsFloat(QlvRound(TVA, 7));
    FGeneral->Post();
    // The key is read after the post and kept for ScrieInOblig, which attaches the new obligation
    // to this entry.
    FCodGeneralNou = I(FGeneral, "CODGENERAL");
}

void TStornoAvans::ScrieInOblig(TDataSet *V, double TVA, bool ValoareMereu, bool CuCentru)
{
    // While the document is not operated, its storno must not settle anything yet, so the amount
    // is written as 0 unless ValoareMereu asks for it. Without a header the document counts as
    // operated. The VAT is written in both cases.
    const bool operat = !FOwner->FAntet || I(FOwner->FAntet, "OPERAT") != 0;
    int64_t cod = 0;
    // The key is asked from the original table because FObligPIF is only a memory clone of it. It
    // is needed at once, before any save, as the settlement and the line refer to it.
    if (auto *t = dynamic_cast<TQlvDBDetailTable *>(FObligOriginal))
        cod = t->GetNextPKValue();
    TDataSet *o = FObligPIF.get();
    o->Append();
    o->FieldByName("CODOBLIGPIF")->SetAsLargeInt(cod);
    o->FieldByName("CODGENERAL")->SetAsLargeInt(FCodGeneralNou);
    o->FieldByName("VALOARE")->SetAsFloat(ValoareMereu || operat ? D(V, "PRELUAT") : 0);
    o->FieldByName("TVA")->SetAsFloat(TVA);
    o->FieldByName("PROCENT")->SetAsFloat(100);
    o->FieldByName("CODPART")->SetAsInteger(FOwner->FCodPart);
    o->FieldByName("SEMNIFICATIE")->SetAsInteger(FSemnificatie);
    o->FieldByName("TIP")->SetAsString("E");
    o->FieldByName("ICONT")->SetAsLargeInt(I(V, "ICONT"));
    if (CuCentru)
        o->FieldByName("CODCENTRU")->SetAsLargeInt(I(V, "CodCentru"));
    o->Post();
    // From here on this code identifies the new link: it goes into CODSTINGATORPIF of the
    // settlement and into CodObligStorno of the line.
    FCodObligNou = cod;
}

void TStornoAvans::ScrieInStingere(TDataSet *V, bool ValoareMereu)
{
    // Same rule as in ScrieInOblig, so the settlement and the obligation that makes it always
    // start with equal amounts.
    const bool operat = !FOwner->FAntet || I(FOwner->FAntet, "OPERAT") != 0;
    FStingere->Append();
    if (auto *t = dynamic_cast<TQlvDBDetailTable *>(FStingere); t && FStingere->FieldByName("CODSTINGERE")->IsNull())
        FStingere->FieldByName("CODSTINGERE")->SetAsLargeInt(t->GetNextPKValue());
    // The direction matters: the settled side is the advance chosen in the picker, and the
    // settling side is the storno obligation just written. Searches by CodStingatorPIF therefore
    // start from the storno line.
    FStingere->FieldByName("CODSTINSPIF")->SetAsLargeInt(I(V, "CODOBLIGPIF"));
    FStingere->FieldByName("CODSTINGATORPIF")->SetAsLargeInt(FCodObligNou);
    FStingere->FieldByName("VALOARE")->SetAsFloat(ValoareMereu || operat ? D(V, "PRELUAT") : 0);
    FStingere->FieldByName("CodSubunitStins")->SetAsLargeInt(I(V, "SUBUNITATEA"));
    FStingere->Post();
}

String TStornoAvans::GetInfoAvans(TDataSet *V) const
{
    // Collects the non-empty OBS texts from the lines of the IESIRI document that issued the
    // advance and joins them with semicolons, as in "A;B". When no such document or text is found,
    // the result is empty.
    TQlvSQLRows r =
        TQlvSQLBulk(NVLConnection(FConnection))
            .Query("SELECT L.OBS FROM <OWNER>.OBLIGPIF O JOIN <OWNER>.GENERAL G ON G.CODGENERAL = O.CODGENERAL JOIN "
                   "<OWNER>.IESIRI D ON D.TIPDOC = G.TIPDOC AND D.CODIES = G.CODDOC JOIN <OWNER>.IESIRI1 L ON "
                   "L.CODIES = D.CODIES WHERE O.CODOBLIGPIF = " +
                   IntToStr(I(V, "CODOBLIGPIF")) + " AND L.OBS IS NOT NULL AND L.OBS <> ''");
    String s;
    for (int i = 0; i < r.RowCount(); ++i)
        s += (s.isEmpty() ? String() : String(";")) + r.AsString(i, 0);
    return s;
}

void TStornoAvans::ScrieInKStoc(TDataSet *V, double Valoare, double TVA)
{
    FKStoc->Append();
    // Every new line starts as a copy of the template, so partner, account and the other line data
    // carry over. The fields that tie it to the advance are overwritten afterwards.
    for (int i = 0; i < FBuffer->FieldCount(); ++i)
    {
        const String n = FBuffer->Fields(i)->FieldName().toUpper();
        if (n == "CODINTR1" || n == "CODIES1" || n == "AUTONUMBERING")
            continue;
        if (TField *f = FKStoc->FindField(FBuffer->Fields(i)->FieldName()))
            f->SetValue(FBuffer->Fields(i)->Value());
    }
    if (fld_Obs >= 0)
        F(FKStoc, fld_Obs)->SetAsString(GetInfoAvans(V));
    // The hook runs while the line is still being inserted and before the link data is written, so
    // a price or VAT it sets is replaced by PreiaInfoOblig, which also posts the line.
    if (AfterAddStornoInKStoc)
        AfterAddStornoInKStoc(FKStoc);
    PreiaInfoOblig(V, Valoare, TVA, true, false);
}

void TStornoAvans::PreiaInfoOblig(TDataSet *V, double Valoare, double TVA, bool CuCentru, bool Absolut)
{
    // After an append the line is already in insert state and must stay so. Only a line at rest is
    // put into edit.
    if (FKStoc->State() == dsBrowse)
        FKStoc->Edit();
    FKStoc->FieldByName("CodObligStorno")->SetAsLargeInt(FCodObligNou);
    // With Absolut the amounts are made negative whatever sign they came with, and VAT that rounds
    // to 0 leaves the field as it is. Otherwise PretLinieNoua decides, which a derived class can
    // replace.
    if (Absolut)
    {
        F(FKStoc, fld_PU)->SetAsFloat(-std::fabs(QlvRound(Valoare, 7)));
        if (QlvRound(TVA, 3) != 0)
            F(FKStoc, fld_TVA)->SetAsFloat(-std::fabs(QlvRound(TVA, 7)));
    }
    else
        PretLinieNoua(Valoare, TVA);
    if (fld_NrDocLink >= 0)
        F(FKStoc, fld_NrDocLink)->SetAsString(TextLinieNoua(V));
    if (FldCurs() >= 0)
        F(FKStoc, FldCurs())->SetAsFloat(D(V, "CURS"));
    if (CuCentru)
        if (TField *c = FKStoc->FindField("CodCentru"))
            c->SetAsLargeInt(I(V, "CodCentru"));
    FKStoc->Post();
}

// Changes an existing link to a new amount in all the places that hold it: settlement, obligation,
// general entry and document line. They must stay equal, since later steps read the amount from
// any of them.
void TStornoAvans::CheckValoare(TDataSet *V, double Valoare, bool DinComenzi)
{
    const double tva = PondereTVA(Valoare, TVARamas(V), D(V, "REST"));
    // Storno made from orders takes the VAT out of the price whatever the document's setting. In
    // the other case ValoareLink follows that setting.
    const double valoare = DinComenzi ? Valoare - tva : ValoareLink(Valoare, tva);
    const int64_t stingator = I(V, "CODSTINGATOR");
    if (FStingere && LocateCod(FStingere, "CodStingatorPIF", stingator) && D(FStingere, "VALOARE") != Valoare)
    {
        FStingere->Edit();
        FStingere->FieldByName("VALOARE")->SetAsFloat(QlvRound(Valoare, 7));
        FStingere->FieldByName("CodSubunitStins")->SetAsLargeInt(I(V, "SUBUNITATEA"));
        FStingere->Post();
    }
    // Both searches must succeed before anything is written, and they also place the two cursors
    // on the rows edited below.
    if (LocateCod(FObligPIF.get(), "CODOBLIGPIF", stingator) && LocateCod(FKStoc, "CodObligStorno", stingator))
    {
        FObligPIF->Edit();
        FObligPIF->FieldByName("VALOARE")->SetAsFloat(QlvRound(Valoare, 7));
        FObligPIF->FieldByName("TVA")->SetAsFloat(tva);
        FObligPIF->Post();
        FKStoc->Edit();
        F(FKStoc, fld_PU)->SetAsFloat(-std::fabs(valoare));
        if (LocateCod(FGeneral, "CODGENERAL", I(FObligPIF.get(), "CODGENERAL")))
        {
            FGeneral->Edit();
            FGeneral->FieldByName("TVA")->SetAsFloat(tva);
            FGeneral->Post();
            // The VAT is read back from the posted entry, so the line shows the value as FGeneral
            // holds it.
            F(FKStoc, fld_TVA)->SetAsFloat(-std::fabs(D(FGeneral, "TVA")));
        }
    }
    if (FKStoc->State() == dsBrowse)
        FKStoc->Edit();
    if (fld_NrDocLink >= 0)
        F(FKStoc, fld_NrDocLink)->SetAsString(TextLinie(V));
    if (FldCurs() >= 0)
        F(FKStoc, FldCurs())->SetAsFloat(D(V, "CURS"));
    FKStoc->Post();
}

void TStornoAvans::ElibereazaLegaturi(TDataSet *V)
{
    // The search puts FKStoc on the storno line, and the delete hook is then called with no line
    // named, so this order matters. Without a line or a hook nothing is removed.
    if (LocateCod(FKStoc, "CodObligStorno", I(V, "CODSTINGATOR")) && DoDeleteDocRecord)
        DoDeleteDocRecord(this);
}

// ---- advances invoiced on orders ----

void TStornoAvans::DoStornoAvansuriDePeComenzi(TDataSet *aIesLink, int32_t TipDoc, TDataSet *aAvansuriDataset)
{
    // Kept for GetCodObiectAvans, which looks through it for an article with the right VAT rate.
    AvansuriDataset = aAvansuriDataset;
    TQlvSQLConnection *c = NVLConnection(FConnection);
    CurataTabla("TMP_MANEVRA", c);
    if (aIesLink && aIesLink->Active())
        SetCoduriFiltru(aIesLink, TipDoc == 26 ? "CODLINIEAVIZ" : "CODLINIECOMANDA", tfAll, true, {}, c);
    // Document lines lead to their orders, through IESLINK for TipDoc 26 and directly otherwise.
    // An order can name its advance in COMANDA or in CMDAVANS, so both are read, and UNION drops
    // an advance found twice before the codes are inserted.
    const String sql =
        TipDoc == 26
            ? String("SELECT C.CODIESAVANS FROM <OWNER>.IESLINK L JOIN <OWNER>.COMANDA1 C1 ON C1.CODCOMANDA1 = "
                     "L.CODLINIECOMANDA JOIN <OWNER>.COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA WHERE L.CODIES1 IN "
                     "(SELECT CODUNIC FROM TMP_MANEVRA) AND C.CODIESAVANS IS NOT NULL UNION SELECT A.CODIESAVANS "
                     "FROM <OWNER>.IESLINK L JOIN <OWNER>.COMANDA1 C1 ON C1.CODCOMANDA1 = L.CODLINIECOMANDA JOIN "
                     "<OWNER>.CMDAVANS A ON A.CODCOMANDA = C1.CODCOMANDA WHERE L.CODIES1 IN (SELECT CODUNIC FROM "
                     "TMP_MANEVRA)")
            : String("SELECT C.CODIESAVANS FROM <OWNER>.COMANDA1 C1 JOIN <OWNER>.COMANDA C ON C.CODCOMANDA = "
                     "C1.CODCOMANDA WHERE C1.CODCOMANDA1 IN (SELECT CODUNIC FROM TMP_MANEVRA) AND C.CODIESAVANS IS "
                     "NOT NULL UNION SELECT A.CODIESAVANS FROM <OWNER>.COMANDA1 C1 JOIN <OWNER>.CMDAVANS A ON "
                     "A.CODCOMANDA = C1.CODCOMANDA WHERE C1.CODCOMANDA1 IN (SELECT CODUNIC FROM TMP_MANEVRA)");
    TQlvSQLRows r = TQlvSQLBulk(c).Query(sql);
    // TMP_MANEVRA changes its meaning here: it held line codes for the query above and now
    // receives the advance documents. The result is already in memory, so the table can be emptied
    // first.
    CurataTabla("TMP_MANEVRA", c);
    for (int i = 0; i < r.RowCount(); ++i)
        TQlvSQLBulk(c).Exec("INSERT INTO TMP_MANEVRA (CODUNIC) VALUES (" + IntToStr(r.AsInt64(i, 0)) + ")");
    SetPartenerCurent(FOwner->FCodPart, c);
    SetPartenerIContAnalizat(0);
    SetMonedaCurenta(FOwner->FMoneda, c);
    EObligPIF = new TEObligPIF(Application, tOblAvansClientFactura, 0, -FOwner->TipDoc, 0, FOwner->FCodPart,
                               FOwner->FMoneda, 0, FOwner->FDataReferinta, 0, 270, false);
    const TPickerDeschis eliberare;
    TDataSet *v = Picker();
    if (!v || !v->Active() || v->IsEmpty())
        return;
    ScadeStinse();
    if (EObligPIF->ShowModal() == mrOk)
        CheckLegaturiStornoAvansDinComenzi();
}

void TStornoAvans::CheckLegaturiStornoAvansDinComenzi()
{
    TDataSet *v = Picker();
    if (!v)
        return;
    for (v->First(); !v->Eof(); v->Next())
    {
        const double preluat = D(v, "PRELUAT");
        const int64_t stingator = I(v, "CODSTINGATOR");
        if (preluat != 0)
        {
            int64_t obiect = 0;
            // The article depends on the rate of the current picker row, so it is looked up for
            // each row taken. A rate with no known article ends the loop after the message, and
            // later rows are not handled.
            if (!GetCodArtGenericAvans(obiect))
                return;
            if (stingator != 0)
                CheckValoare(v, preluat, true);
            else
            {
                // Here the whole VAT of the row, less what is already settled, is shared out,
                // without the split by entry total that TVARamas makes for advances.
                const double tva = PondereTVA(preluat, D(v, "TVA") - TVAStins(I(v, "CODOBLIGPIF")), D(v, "REST"));
                const double valoare = preluat - tva;
                ScrieInGeneral(tva);
                // On this path the amount is stored even while the document is not operated, and
                // the cost centre is not copied. The settlement below uses the same choice so that
                // both amounts agree.
                ScrieInOblig(v, tva, true, false);
                ScrieInStingere(v, true);
                ScrieInKStocComenzi(v, valoare, tva, obiect);
            }
        }
        else if (stingator != 0)
            ElibereazaLegaturi(v);
    }
}

bool TStornoAvans::GetCodArtGenericAvans(int64_t &CodObiectAvans)
{
    CodObiectAvans = 0;
    TDataSet *v = Picker();
    const double rata = v ? D(v, "ProcTVAAvans") : 0;
    // The comma is fixed here so that the comparisons below do not depend on the user's regional
    // settings.
    TFormatSettings fs = FormatSettings();
    fs.DecimalSeparator = ',';
    // Comparing text at two decimals avoids testing binary fractions for equality: a rate of 0.19
    // gives "0,19" and so "19". A rate such as 0.05 matches nothing and ends in the message with a
    // false result.
    const String text = FormatFloat("0.00", rata, fs);
    String cota;
    if (text == "0,24")
        cota = "24";
    else if (text == "0,09")
        cota = "9";
    else if (text == "0,20")
        cota = "20";
    else if (text == "0,19")
        cota = "19";
    else
    {
        Eroare(Format(TextModul("Ml3", "mlNuExistaConstantaEchivalentaPentruCotaDeTvaS",
                                "Nu exista constanta echivalenta pentru cota de TVA %s"),
                      {FloatToStr(rata)}));
        return false;
    }
    CodObiectAvans = GetCodObiectAvans(cota);
    return true;
}

int64_t TStornoAvans::GetCodObiectAvans(const String &ProcTVA)
{
    if (ArticoleDB)
        ArticoleDB->CodPart = FOwner->FCodPart;
    TQlvSQLConnection *c = NVLConnection(FConnection);
    c->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    if (AvansuriDataset)
    {
        // Reopening rereads the articles after the procedure above has run, so rows from an
        // earlier month or partner are not reused.
        AvansuriDataset->Close();
        AvansuriDataset->Open();
        const double p = StrToFloatDef(ProcTVA, 0);
        int32_t an = 0, luna = 0;
        if (g_AnLuna)
        {
            an = g_AnLuna->Lucru().An;
            luna = g_AnLuna->Lucru().Luna;
        }
        // The first article whose VAT code has the wanted rate in the working month is taken. The
        // small tolerance allows for binary fractions. When none matches, the search goes on with
        // the constants.
        for (AvansuriDataset->First(); !AvansuriDataset->Eof(); AvansuriDataset->Next())
            if (std::fabs(GetProcTVALuna(I(AvansuriDataset, "CODTVA"), an, luna, c) - p) < 1e-9)
                return I(AvansuriDataset, "CODOBIECT");
    }
    // The constants of the document come before the program-wide ones. The name is built from the
    // rate, so "19" looks up ArtFactAvans19. A result of 0 means no article was found, and the
    // line is then written without article data.
    TKConst *k = FOwner->FKConst ? FOwner->FKConst : KConst;
    if (!k)
        return 0;
    if (ProcTVA == "9" || ProcTVA == "24" || ProcTVA == "20" || ProcTVA == "19")
        if (TConstObj *a = k->GetConstObj("ArtFactAvans" + ProcTVA, true))
            return a->AsInteger();
    return 0;
}

void TStornoAvans::ScrieInKStocComenzi(TDataSet *V, double Valoare, double TVA, int64_t CodObiectAvans)
{
    FKStoc->Append();
    TKConst *k = FOwner->FKConst ? FOwner->FKConst : KConst;
    if (k && CodObiectAvans != 0 && k->SetInfoObiectLuna(CodObiectAvans))
    {
        TDataSet *a = k->GetNArtObjLuna();
        // Copies one field from the article to the line and passes over it when either side lacks
        // it, since not every document line has the same columns.
        auto pune = [&](const char *Camp, const char *Din)
        {
            if (TField *f = FKStoc->FindField(Camp))
                if (TField *g = a->FindField(Din))
                    f->SetValue(g->Value());
        };
        FKStoc->FieldByName("CodObiect")->SetAsLargeInt(CodObiectAvans);
        pune("DenObiect", "Denumire");
        FKStoc->FieldByName("TipLinie")->SetAsString("V");
        pune("CodTVA", "CodTVA");
        pune("ProcTVA", "Procent");
        pune("UMSec", "UmSec");
        pune("DenUM", "Den_UM1");
        pune("ContServ", "ContServiciu");
        if (TField *f = FKStoc->FindField("Paritate"))
            f->SetAsFloat(1);
        // With a quantity of 1 the price written by PreiaInfoOblig is also the amount of the line.
        if (TField *f = FKStoc->FindField("Cant"))
            f->SetAsFloat(1);
    }
    if (fld_Obs >= 0)
        F(FKStoc, fld_Obs)->SetAsString(GetInfoAvans(V));
    if (AfterAddStornoInKStoc)
        AfterAddStornoInKStoc(FKStoc);
    PreiaInfoOblig(V, Valoare, TVA, false, true);
}

// ---- validation and maintenance of the links ----

bool TStornoAvans::ValidareStingeriDinRestNegativ()
{
    if (!FStingere || !FStingere->Active())
        return true;
    TQlvSQLConnection *c = NVLConnection(FConnection);
    // The filter is lifted so that all settlements of the document are checked, not just those a
    // view was showing.
    FStingere->SetFiltered(false);
    SetCoduriFiltru(FStingere, "CodStinsPIF", tfAll, false, {}, c);
    // The columns are read by position below: code, value, VAT, total settled, VAT settled, and
    // amounts locked by other users. IS DISTINCT FROM also counts locks with no user, which a
    // plain inequality would drop.
    const String sql =
        "SELECT O.CODOBLIGPIF, O.VALOARE, G.TVA, "
        "(SELECT QUELVAR_RESULT FROM PKG_TREZOR_TOTAL_STINS_OBLIGATIE(NULL, O.CODOBLIGPIF)) AS TOTALSTINS, "
        "(SELECT QUELVAR_RESULT FROM PKG_TREZOR_TOTAL_STINS_TVA(NULL, O.CODOBLIGPIF)) AS TOTALTVASTINS, "
        "(SELECT COALESCE(SUM(L.VALOARE), 0) FROM <OWNER>.OBLIGPIFLOCK L WHERE L.CODOBLIGPIF = O.CODOBLIGPIF AND "
        "L.USERID IS DISTINCT FROM " +
        IntToStr(c->VS.g_UserID) +
        ") AS BLOCAT FROM <OWNER>.OBLIGPIF O JOIN <OWNER>.GENERAL G ON G.CODGENERAL = O.CODGENERAL WHERE "
        "O.CODOBLIGPIF IN (SELECT CODUNIC FROM TMP_MANEVRA) ORDER BY O.CODOBLIGPIF";
    TQlvSQLRows r = TQlvSQLBulk(c).Query(sql);
    const int n = r.RowCount();
    std::vector<double> stinsInitial(size_t(n), 0), stinsCurent(size_t(n), 0), tvaInitial(size_t(n), 0),
        tvaCurent(size_t(n), 0);
    auto rand = [&](int64_t cod)
    {
        for (int i = 0; i < n; ++i)
            if (r.AsInt64(i, 0) == cod)
                return i;
        return -1;
    };
    // Adds up, for each settled obligation, the amounts from one set of settlements, so several
    // links to the same advance are judged together. The VAT comes from the settling obligation
    // and is added only when that obligation is in the given clone.
    auto preia = [&](TDataSet *Temp, TDataSet *TempTVA, std::vector<double> &Dest, std::vector<double> &DestTVA)
    {
        if (!Temp || !Temp->Active())
            return;
        TMemTable s;
        s.CloneCursor(*Temp, true);
        std::unique_ptr<TMemTable> o;
        if (TempTVA && TempTVA->Active())
        {
            o = std::make_unique<TMemTable>();
            o->CloneCursor(*TempTVA, true);
        }
        for (s.First(); !s.Eof(); s.Next())
        {
            const int i = rand(I(&s, "CodStinsPIF"));
            if (i < 0)
                continue;
            Dest[size_t(i)] += QlvRound(D(&s, "Valoare"), 7);
            if (o && LocateCod(o.get(), "CodObligPIF", I(&s, "CodStingatorPIF")))
                DestTVA[size_t(i)] += QlvRound(D(o.get(), "TVA"), 7);
        }
    };
    preia(FStingereInitial, FObligPIFInitial.get(), stinsInitial, tvaInitial);
    preia(FStingere, FObligPIF.get(), stinsCurent, tvaCurent);
    for (int i = 0; i < n; ++i)
    {
        const size_t k = size_t(i);
        // The database total counts this document as it was loaded, so that part is taken out and
        // the current one put in. For an obligation of 119 with 119 settled, of which 50 was
        // initial, a new amount of 50 gives 119 and passes, while 60 gives 129 and is refused.
        // Locks of other users count as used.
        const double stins = QlvRound(r.AsFloat(i, 3) - stinsInitial[k] + stinsCurent[k] + r.AsFloat(i, 5), 7);
        const double tvaStins = QlvRound(r.AsFloat(i, 4) - tvaInitial[k] + tvaCurent[k], 7);
        const String doc = [&] { return GetInfoDocObligStins(r.AsInt64(i, 0)); }();
        // the differences are compared at 7 decimals: a difference of exactly a cent must pass, as binary
        // fractions would not let it
        if (QlvRound(std::fabs(stins) - QlvRound(std::fabs(r.AsFloat(i, 1)), 7), 7) > 0.01)
        {
            Eroare(Format(TextModul("Ml", "mlAtentieValoareaStingerilorDepasesteValoareObligatieiCreateDeDocumentul26S",
                                    "Atentie ! Valoarea stingerilor depaseste valoare obligatiei create de "
                                    "documentul  #%s"),
                          {doc}));
            return false;
        }
        // An obligation without VAT has nothing to compare, so only its value is checked.
        if (r.AsFloat(i, 2) == 0)
            continue;
        // VAT has a tighter tolerance than the value: a difference of 0.0001 still passes, against
        // 0.01 above.
        if (QlvRound(std::fabs(tvaStins) - QlvRound(std::fabs(r.AsFloat(i, 2)), 7), 7) > 0.0001)
        {
            Eroare(Format(TextModul("Ml", "mlAtentieValoareaTvauluiStinsDepasesteValoareTvauluiInitialDePeDocumentul26S",
                                    "Atentie ! Valoarea TVA-ului stins depaseste valoare TVA-ului initial de pe "
                                    "documentul  # %s"),
                          {doc}));
            return false;
        }
    }
    return true;
}

void TStornoAvans::DoAnuleazaObligatii()
{
    if (GateDeschis() && FObligPIF)
        PeRanduriInvers(FObligPIF.get(),
               [&](TDataSet *o)
               {
                   // The rows are set to 0 and not deleted, so their keys and links survive and
                   // DoReactiveazaObligatii can fill the amounts in again from the document lines.
                   o->Edit();
                   o->FieldByName("VALOARE")->SetAsFloat(0);
                   o->FieldByName("TVA")->SetAsFloat(0);
                   o->Post();
                   if (LocateCod(FGeneral, "CODGENERAL", I(o, "CODGENERAL")))
                   {
                       FGeneral->Edit();
                       FGeneral->FieldByName("TVA")->SetAsFloat(0);
                       FGeneral->Post();
                   }
               });
    if (FStingere && FStingere->Active())
        PeRanduriInvers(FStingere,
               [](TDataSet *s)
               {
                   s->Edit();
                   s->FieldByName("VALOARE")->SetAsFloat(0);
                   s->Post();
               });
}

void TStornoAvans::DoReactiveazaObligatii()
{
    // The reverse of DoAnuleazaObligatii. The document lines are the source, because they kept
    // their price and VAT while the obligations stood at 0. Lines of another type or without a
    // link are passed over.
    if (!GateDeschis() || !FKStoc || !FObligPIF)
        return;
    for (FKStoc->First(); !FKStoc->Eof(); FKStoc->Next())
    {
        const int64_t storno = FKStoc->FieldByName("CodObligStorno")->AsLargeInt();
        if (F(FKStoc, fld_TipLinie)->AsString() != TipLinie() || storno == 0)
            continue;
        const double tva = F(FKStoc, fld_TVA)->AsFloat();
        const double suma = F(FKStoc, fld_PU)->AsFloat() + tva;
        if (!LocateCod(FObligPIF.get(), "CODOBLIGPIF", storno))
            continue;
        FObligPIF->Edit();
        FObligPIF->FieldByName("VALOARE")->SetAsFloat(std::fabs(suma));
        FObligPIF->FieldByName("TVA")->SetAsFloat(std::fabs(tva));
        FObligPIF->Post();
        if (LocateCod(FGeneral, "CODGENERAL", I(FObligPIF.get(), "CODGENERAL")))
        {
            FGeneral->Edit();
            FGeneral->FieldByName("TVA")->SetAsFloat(std::fabs(tva));
            FGeneral->Post();
        }
        if (LocateCod(FStingere, "CodStingatorPIF", storno))
        {
            FStingere->Edit();
            FStingere->FieldByName("VALOARE")->SetAsFloat(QlvRound(std::fabs(suma), 7));
            // The subunit is known only from an open picker. Without one, the value already on the
            // settlement stays.
            if (TDataSet *v = Picker())
                FStingere->FieldByName("CodSubunitStins")->SetAsLargeInt(I(v, "SUBUNITATEA"));
            FStingere->Post();
        }
    }
}

void TStornoAvans::DoRupeLegaturiStornoAvans()
{
    if (!GateDeschis() || !FKStoc || !FKStoc->Active())
        return;
    // The lines are collected first and changed afterwards, because unlinking posts to the same
    // dataset and could disturb a walk still in progress.
    std::vector<TBookmark> linii;
    for (FKStoc->First(); !FKStoc->Eof(); FKStoc->Next())
        if (F(FKStoc, fld_TipLinie)->AsString() == TipLinie() && FKStoc->FieldByName("CodObligStorno")->AsLargeInt() != 0)
            linii.push_back(FKStoc->GetBookmark());
    for (const TBookmark &b : linii)
    {
        FKStoc->GotoBookmark(b);
        RupeLegaturiStorno(FKStoc->FieldByName("CodObligStorno")->AsLargeInt());
        // The cast is valid only as long as EsteGarantie is true for TStornoGarantie objects and
        // no others. A new derived class must keep to that.
        if (EsteGarantie())
            static_cast<TStornoGarantie *>(this)->ChangeStornoIntoGarantie();
        else
            ChangeStornoIntoAvans();
    }
}

void TStornoAvans::RupeLegaturiStorno(int64_t CodObligStorno)
{
    // The obligation is the way to the other rows: its CODGENERAL finds the general entry, so it
    // is deleted last. If it is not found, none of the three is touched.
    if (!FObligPIF || !LocateCod(FObligPIF.get(), "CODOBLIGPIF", CodObligStorno))
        return;
    if (LocateCod(FGeneral, "CODGENERAL", I(FObligPIF.get(), "CODGENERAL")))
        FGeneral->Delete();
    if (LocateCod(FStingere, "CodStingatorPIF", CodObligStorno))
        FStingere->Delete();
    FObligPIF->Delete();
}

void TStornoAvans::ChangeStornoIntoAvans()
{
    RedevineLinieSimpla(TextModul("Ml1", "mlAvans", "Avans"));
}

void TStornoGarantie::ChangeStornoIntoGarantie()
{
    RedevineLinieSimpla("Garantie ");
}

void TStornoAvans::RedevineLinieSimpla(const String &Text)
{
    if (FKStoc->State() == dsBrowse)
        FKStoc->Edit();
    // The line turns from a storno back into an ordinary one, so a price of -100 becomes 100. With
    // CodObligStorno at 0 the other methods no longer treat it as linked.
    F(FKStoc, fld_PU)->SetAsFloat(std::fabs(F(FKStoc, fld_PU)->AsFloat()));
    FKStoc->FieldByName("CodObligStorno")->SetAsLargeInt(0);
    if (FldCurs() >= 0)
        F(FKStoc, FldCurs())->SetAsFloat(0);
    if (fld_NrDocLink >= 0)
        F(FKStoc, fld_NrDocLink)->SetAsString(Text);
    FKStoc->Post();
}

void TStornoAvans::DoPropagaTVA(int64_t CodObligStorno, double TVA, double Valoare)
{
    // All three rows must exist before any of them is changed, so a link is never updated in part.
    // The searches also place the cursors for the edits below.
    if (!FObligPIF || !LocateCod(FObligPIF.get(), "CODOBLIGPIF", CodObligStorno) ||
        !LocateCod(FGeneral, "CODGENERAL", I(FObligPIF.get(), "CODGENERAL")) ||
        !LocateCod(FStingere, "CodStingatorPIF", CodObligStorno))
        return;
    // Only an operated document carries amounts on its links. For any other state they are left as
    // they are.
    if (!FOwner || !FOwner->FAntet || I(FOwner->FAntet, "OPERAT") != 1)
        return;
    FGeneral->Edit();
    FGeneral->FieldByName("TVA")->SetAsFloat(std::fabs(TVA));
    FGeneral->Post();
    FObligPIF->Edit();
    // The obligation is kept with VAT included. A price of -100 with VAT of -19 gives 119. For an
    // advance on a document with VAT in its prices, -119 already contains it and also gives 119.
    // Guarantees always add the VAT.
    FObligPIF->FieldByName("VALOARE")
        ->SetAsFloat(!EsteGarantie() && FOwner->DocCuTVAInclus() ? QlvRound(std::fabs(Valoare), 6)
                                                                 : QlvRound(std::fabs(Valoare + TVA), 6));
    FObligPIF->FieldByName("TVA")->SetAsFloat(D(FGeneral, "TVA"));
    FObligPIF->Post();
    FStingere->Edit();
    // Taken from the posted obligation and not computed again, so the settlement cannot differ
    // from it by a rounding.
    FStingere->FieldByName("VALOARE")->SetAsFloat(D(FObligPIF.get(), "VALOARE"));
    if (TDataSet *v = Picker())
        FStingere->FieldByName("CodSubunitStins")->SetAsLargeInt(I(v, "SUBUNITATEA"));
    FStingere->Post();
}
