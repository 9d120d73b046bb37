// The root of the posting engines: creation and binding, account nests and configuration codes, journal
// entries, the writing of the journal tables, the checks and messages, the weights and the VAT pro-rata split.
#include "documents/posting/CBase.h"

#include "documents/posting/Cjurnal.h"

#include "integrations/EvaluareTVA.h"
#include "nomenclatures/NGestDB.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/text/MlText.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace
{
const QChar CR(13);
// Count of leading bytes of TJurnRec, up to Observatii, that CompactToBufColl compares as a key.
// Moving a field across Observatii in the record changes which entries are merged.
constexpr int kCheieCompact = int(offsetof(TJurnRec, Observatii));

String Text(const char *Modul, const char *Nume, const char *Implicit)
{
    return TextModul(Modul, Nume, Implicit);
}

// Line Index of a multi-line text, counted from 0.
String Linie(const String &S, int Index)
{
    // Both line endings are brought to a single character first, so one Delete step skips exactly
    // one line. For "a\r\nb", index 1 gives "b" and index 2 gives an empty string.
    String rest = StringReplace(S, "\r\n", "\n", {rfReplaceAll});
    for (int i = 0; i < Index; ++i)
    {
        const int p = Pos("\n", rest);
        if (p == 0)
            return String();
        Delete(rest, 1, p);
    }
    const int p = Pos("\n", rest);
    return p == 0 ? rest : Copy(rest, 1, p - 1);
}

String TitluBaza(int32_t Tip)
{
    return Linie(Text("Ml", "BazaTitle",
                      "Atentie \r\nConstante generale QUELVAR\r\nNomenclator Articole\r\nNomenclator Parteneri\r\n"
                      "Nomenclator Personal\r\nNomenclator Banca/Casa\r\nNomenclator Filiale\r\nPlan Conturi\r\n"
                      "Avans Parteneri\r\nRetur Avans Parteneri\r\nPartener Vama\r\nInchidere conturi\r\n"
                      "Clasa 9 gestiuni"),
                 Tip < 0 ? 0 : Tip);
}

String TitluNest(int32_t Tip)
{
    return Linie(Text("Ml", "NestTitle",
                      "??\r\nConstante\r\nTVA\r\nTip contabil stoc\r\nTip contabil parteneri\r\nTip contabil personal\r\n"
                      "Tip contabil trezorerie\r\nTip contabil filiale\r\nConturi\r\nTaxe\r\nTip contabil  gestiuni"),
                 Tip < 0 ? 0 : Tip);
}

void Eroare(const String &Msg, const String &Capt)
{
    MultiLangMsgDlg(Msg, Capt, mtError, taCenter, {mbOK}, mbOK, 0);
}

// For these kinds the compact journal carries the document code as its local index in place of the
// line code, as CompactToBufColl and BagaFentaDirty do.
bool Stoc(TDocsKind k)
{
    return k == dkIntrari || k == dkDVI || k == dkInterne || k == dkIesiri;
}

// NaN and infinity have no decimal form, so they are refused with an exception before the
// conversion.
TBcd Rotunjit(double v, int Zecimale)
{
    if (!std::isfinite(v))
        throw EConvertError(String("Valoare nenumerica: ") + FloatToStr(v));
    return TBcd::FromDouble(v).Rounded(Zecimale);
}

// The finite test comes first because Rotunjit would throw. An amount such as 0.004 counts as
// zero, since it would be written as 0.00.
bool ZeroLa2(double v)
{
    return !std::isfinite(v) || Rotunjit(v, 2).IsZero();
}

// A value column; a value that cannot be written ends the journal with the reason.
void PuneValoare(TDataSet *t, int Col, double v, int Zecimale)
{
    TField *f = t->Fields(Col);
    try
    {
        f->SetAsBCD(Rotunjit(v, Zecimale));
    }
    catch (const Exception &e)
    {
        throw Exception(f->FieldName() + ": " + e.Message());
    }
}

void PuneCod(TDataSet *t, int Col, int64_t v)
{
    t->Fields(Col)->SetAsLargeInt(v);
}

void PuneText(TDataSet *t, int Col, const String &v)
{
    t->Fields(Col)->SetAsString(v);
}

TAnLuna LunaLucru()
{
    return g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
}


// Skips the search when the cursor already stands on the code. This holds only for tables whose
// first column is the key that FindKey searches by.
bool Pozitionat(TDataSet *t, int64_t Cod)
{
    if (!t || !t->Active())
        return false;
    if (!t->IsEmpty() && !t->Fields(0)->IsNull() && t->Fields(0)->AsLargeInt() == Cod)
        return true;
    return t->FindKey({Variant(static_cast<long long>(Cod))});
}
} // namespace

// A null reads as 0, which the checks of this unit treat as "no code".
int64_t CodCamp(TDataSet *t, int Col)
{
    TField *f = t->Fields(Col);
    return f->IsNull() ? 0 : f->AsLargeInt();
}

double ValCamp(TDataSet *t, int Col)
{
    TField *f = t->Fields(Col);
    return f->IsNull() ? 0.0 : f->AsFloat();
}

String TextCamp(TDataSet *t, int Col)
{
    TField *f = t->Fields(Col);
    return f->IsNull() ? String() : f->AsString();
}

// The table returned has no owner, so the caller must delete it. A null source gives null.
TMemTable *ClonaCursor(TDataSet *Sursa)
{
    if (!Sursa)
        return nullptr;
    auto *m = new TMemTable(nullptr);
    m->CloneCursor(*Sursa, true);
    m->SetCachedUpdates(true);
    return m;
}

// ---- TJurnBuf ----

TJurnRec *TJurnBuf::AddCopy(const TJurnRec &r)
{
    // The record is copied byte by byte into a malloc block, so TJurnRec must stay a plain record,
    // and the block must be released with free and not with delete. The caller keeps its own r.
    auto *p = static_cast<TJurnRec *>(std::malloc(sizeof(TJurnRec)));
    std::memcpy(p, &r, sizeof(TJurnRec));
    Add(p);
    return p;
}

// The list holds bare pointers, so the blocks are freed before the list is cleared. Pointers taken
// from it earlier, LastJurnRec among them, are invalid afterwards.
void TJurnBuf::Empty()
{
    for (int i = 0; i < Count(); ++i)
        std::free(Get(i));
    Clear();
}

// ---- creation and binding ----

TToolsBase::TToolsBase(int32_t aIOConst, TQlvDBModule *aDBModule, TRefacJurnCursors *RefacereObj, TKConst *aKConst)
    : IOConst(aIOConst), DBModule(aDBModule), RefacereCursors(RefacereObj), KConst(aKConst ? aKConst : ::KConst)
{
    // The constant object already held by KConst is preferred to a lookup by name. With no KConst
    // at all, SitV keeps its default.
    if (KConst && KConst->K_ctSitV)
        SitV = KConst->K_ctSitV->AsBoolean();
    else if (KConst)
        SitV = KConst->AsBoolean("SitValuta");
    JurnColl = std::make_unique<TSearchJurnColl>(int16_t(sizeof(tJKeySize)));
    const int16_t mod = aIOConst == 1 ? 0 : 1;
    for (std::unique_ptr<TMyColl> *c :
         {&ProrataColl, &PartColl, &GestColl, &LiniiColl, &DiscContColl, &DiscTVAColl, &DiscStornoColl})
        *c = std::make_unique<TMyColl>(mod, int16_t(16), int16_t(sizeof(TPondereRec)), int16_t(2));
    if (KConst)
    {
        // CodeLineColl belongs to KConst and is shared by the engines built on it: creating
        // another engine empties the advance lines gathered so far.
        if (KConst->CodeLineColl)
            KConst->CodeLineColl->Empty();
        else
            KConst->CodeLineColl = std::make_unique<TMyColl>(mod, int16_t(24), int16_t(sizeof(TLineRec)), int16_t(1));
    }
    // the root's own versions: a family completes its constants and nests in its own constructor
    TToolsBase::InitConstante();
    TToolsBase::InitNesturi();
    TVAEval = std::make_unique<TEvaluareTVA>();
    if (KConst)
    {
        auto k = [this](const char *s) { return KConst->GetConstObj(s, true)->AsInteger(); };
        TVAEval->InitProcTVA(k("ProcTVAArt315"), k("ProcTVAMed"), k("ProcTVAMin"), k("ProcTVAMax"), k("ProcTVAReg"),
                             k("ProcTVAReg2"));
    }
}

TToolsBase::~TToolsBase()
{
    // The derived part is already destroyed here, so this releases the root's nests alone. The
    // buffers hold bare pointers and have to be emptied by hand before their lists go.
    TToolsBase::FreeNesturi();
    EmptyJurnColl(JurnColl.get(), false);
    BufColl.Empty();
    EmptyCasaColl(&CasaColl);
}

void TToolsBase::InitConstante()
{
    if (!KConst)
        return;
    // Clasa9 must be read before K_C9Chelt, whose lookup takes its negation as an argument.
    Clasa9 = KConst->GetConstObj("DoClasa9Prod", true)->AsInteger() == 1;
    K_C9Chelt = KConst->GetConstObj("C9Chelt", !Clasa9);
    K_CViramenteInterne = KConst->GetConstObj("CViramenteInterne");
    K_CM = KConst->GetConstObj("CIntermedCM");
    K_PartidaSimpla = KConst->GetConstObj("CPartidaSimpla");
    K_TVAImplicit = KConst->GetConstObj("TIPTVAImplicit");
    K_CheltTVA = KConst->GetConstObj("CCheltTVADed");
}

void TToolsBase::InitNesturi()
{
    // Creates a nest only where the pointer is still null, so calling InitNesturi again loses no
    // existing nest.
    auto nou = [this](TContNestObj *&n, const String &Nume)
    {
        if (!n)
            n = new TContNestObj(Nume, KConst);
    };
    nou(FNest_DecontC9, "Decontari cheltuieli clasa 9");
    nou(FNest_Chelt9, "CheltuieliCl.9");
    nou(FNest_Venit9, "VenituriCl.9");
    nou(FNest_IOFilDoc, "Cont decontari subunit.DOCUMENT");
    nou(FNest_IOFilMaster, "Cont decontari subunit. MASTER");
    nou(FNest_IOFilSlave, "Cont decontari subunit. SLAVE");
    nou(FNest_CViramenteInterne, "Cont viramente interne");
    nou(FNest_CM, "Cont intermediar CasaDeMArcat");
    nou(FNest_999, "Corespondent partida simpla");
    nou(FNest_TVADed_K, "Cont TVA deductibilimplicit");
    nou(FNest_TVACole_K, "Cont TVA colectatimplicit");
    nou(FNest_TVAChelt_K, "Cont TVA ProRata");
}

void TToolsBase::ResetNesturi()
{
    // A nest created in InitNesturi belongs in this list and in FreeNesturi too: left out here it
    // would not be reset with the others, left out there it would not be deleted.
    for (TContNestObj *n : {FNest_DecontC9, FNest_Chelt9, FNest_Venit9, FNest_IOFilDoc, FNest_IOFilMaster,
                            FNest_IOFilSlave, FNest_CViramenteInterne, FNest_CM, FNest_999, FNest_TVADed_K,
                            FNest_TVACole_K, FNest_TVAChelt_K})
        if (n)
            n->Reset();
}

void TToolsBase::FreeNesturi()
{
    // Works on the addresses of the members so that they can be set to null; a second call then
    // deletes nothing, and InitNesturi can create the nests again.
    for (TContNestObj **n : {&FNest_DecontC9, &FNest_Chelt9, &FNest_Venit9, &FNest_IOFilDoc, &FNest_IOFilMaster,
                             &FNest_IOFilSlave, &FNest_CViramenteInterne, &FNest_CM, &FNest_999, &FNest_TVADed_K,
                             &FNest_TVACole_K, &FNest_TVAChelt_K})
    {
        delete *n;
        *n = nullptr;
    }
}

void TToolsBase::EmptyCollections()
{
    EmptyJurnColl(JurnColl.get(), false);
    EmptyJurnColl(&BufColl, false);
    EmptyCasaColl(&CasaColl);
    EmptyPonderi();
}

void TToolsBase::EmptyPonderi()
{
    // The total must be cleared together with PartColl, because BagaPonderePart adds the same
    // value to both.
    TotalPentruPondere = 0;
    for (TMyColl *c : {ProrataColl.get(), PartColl.get(), GestColl.get(), LiniiColl.get(), DiscContColl.get(),
                       DiscTVAColl.get(), DiscStornoColl.get()})
        if (c)
            c->Empty();
}

void TToolsBase::InitCodJurnal()
{
    // New rows are numbered downwards from a counter kept in the cursors object: from 0 come -1,
    // -2 and so on. The counter outlives a document, so the codes do not repeat from one document
    // to the next. Without RefacereCursors no code is set here.
    if (RefacereCursors && Jurnal)
        PuneCod(Jurnal, fTMP_JURNAL_CODJURNAL, --RefacereCursors->ContorJurnal);
}

void TToolsBase::InitCodJurnal1()
{
    if (RefacereCursors && JTable)
        PuneCod(JTable, fTMP_JURNAL1_CODJURNAL1, --RefacereCursors->ContorJurnal1);
}

void TToolsBase::CodDocumentDescriptor()
{
    // The first column of MTable is taken as the document code.
    if (MTable && MTable->Active() && MTable->FieldCount() > 0)
        SetCodDocOnServer("CODDOC", IntToStr(CodCamp(MTable, 0)), true);
}

void TToolsBase::InitDocument(bool &)
{
    // Number of bytes that AddToBufColl compares as its key; it has to match the leading fields of
    // TJurnRec that are filled in there.
    SaizuKeii = 24;
    SubunitateJurnal = 0;
    BindCursors();
    if (KConst)
        KConst->ResetMessages();
    EmptyJurnColl(JurnColl.get(), true);
    EmptyCollections();
    JurnCode = 0;
    // A rate of 1 is neutral: until SetCursSitValuta runs, currency values equal the plain ones.
    CursSitV = 1.0;
    isDiscOffInvoice = false;
}

void TToolsBase::BindCursors()
{
    // A bound module takes precedence: the document type comes from its Tag, otherwise from the
    // cursors object, and failing both TipDoc stays as it was.
    FromModule = DBModule != nullptr;
    TipDoc = FromModule ? int32_t(DBModule->Tag()) : (RefacereCursors ? RefacereCursors->TipDoc : TipDoc);
    if (TipDoc == -35)
        TipDoc = 35;
    // Must come after TipDoc is settled and before Kind is tested below.
    SetDocKind();
    // Types 36, 52 and 106 need the detailed journal: AddToJurnal takes their document code from
    // the entry's Index, which PutInBook fills with CodDetaliuDoc only when JurnalDetaliat is set.
    // In the short form their document code would be 0.
    if (TipDoc == 36 || TipDoc == 52 || TipDoc == 106 || Kind == dkTrezor)
        JurnalDetaliat = true;
    else
        JurnalDetaliat = !(KConst && KConst->IsJurnalShort(TipDoc));
    if (FromModule)
        BindFromModule();
    else
        BindFromRefacereObj();
}

// ---- nests and configuration codes ----

void TToolsBase::NesturiNoi(std::initializer_list<std::pair<TContNestObj **, const char *>> Nesturi)
{
    for (const auto &[n, nume] : Nesturi)
        if (!*n)
            *n = new TContNestObj(nume, KConst);
}

void TToolsBase::NesturiReset(std::initializer_list<TContNestObj *> Nesturi)
{
    for (TContNestObj *n : Nesturi)
        if (n)
            n->Reset();
}

void TToolsBase::NesturiLibere(std::initializer_list<TContNestObj **> Nesturi)
{
    for (TContNestObj **n : Nesturi)
    {
        delete *n;
        *n = nullptr;
    }
}

void TToolsBase::LeagaJurnale(TRefacJurnCursors *Cursori)
{
    JTable = Cursori->Jurnal1Doc;
    Jurnal = Cursori->JurnalDoc;
    Rulaj = Cursori->RulajDoc;
}

void TToolsBase::LeagaJurnaleModul()
{
    // A component that is absent or is no dataset gives null; SolveJurnal tests the three tables
    // before it writes.
    auto t = [this](const char *n) { return dynamic_cast<TDataSet *>(DBModule->FindComponent(n)); };
    JTable = t("Jurnal1Doc");
    Jurnal = t("JurnalDoc");
    Rulaj = t("RulajDoc");
}

// The account is worked out at the first use and not when the nest is filled, so SetNest has to
// come before the first Rezolvat. A null nest passes through as null.
TContNestObj *TToolsBase::Rezolvat(TContNestObj *n)
{
    if (n && n->Virgin)
        n->InitCont();
    return n;
}

// The constant is applied only while the nest is still Virgin, so a nest already resolved is not
// overwritten. Without a constant the nest is resolved from whatever it holds.
TContNestObj *TToolsBase::NestConst(TContNestObj *n, TConstObj *k)
{
    if (n && n->Virgin && k)
        n->SetNest(1, k->AsCode(), 0, 8, k->AsCont(), 0, String());
    return Rezolvat(n);
}

// The getters backed by a configuration constant fill their nest themselves. Those that call
// Rezolvat alone expect it to have been filled earlier, as InitNestSlave does for
// FNest_IOFilSlave.
TContNestObj *TToolsBase::GetNest_DecontC9() { return NestConst(FNest_DecontC9, K_C9Chelt); }
TContNestObj *TToolsBase::GetNest_Chelt9() { return Rezolvat(FNest_Chelt9); }
TContNestObj *TToolsBase::GetNest_Venit9() { return Rezolvat(FNest_Venit9); }
TContNestObj *TToolsBase::GetNest_IOFilDoc() { return Rezolvat(FNest_IOFilDoc); }
TContNestObj *TToolsBase::GetNest_IOFilMaster() { return Rezolvat(FNest_IOFilMaster); }
TContNestObj *TToolsBase::GetNest_IOFilSlave() { return Rezolvat(FNest_IOFilSlave); }
TContNestObj *TToolsBase::GetNest_TVAChelt_K() { return NestConst(FNest_TVAChelt_K, K_CheltTVA); }
TContNestObj *TToolsBase::GetNest_999() { return NestConst(FNest_999, K_PartidaSimpla); }
TContNestObj *TToolsBase::GetNest_CViramenteInterne() { return NestConst(FNest_CViramenteInterne, K_CViramenteInterne); }
TContNestObj *TToolsBase::GetNest_CM() { return NestConst(FNest_CM, K_CM); }

TContNestObj *TToolsBase::GetNest_TVADed_K()
{
    if (FNest_TVADed_K && FNest_TVADed_K->Virgin)
    {
        // The subunit's own VAT code wins over the implicit one from the configuration. The
        // deductible and the collected nest differ in the last index alone, 3 here and 4 in
        // GetNest_TVACole_K.
        if (CodTVASubunit != 0)
            FNest_TVADed_K->SetNest(6, SubunitateJurnal, 8, 2, CodTVASubunit, 3, String());
        else if (K_TVAImplicit)
            FNest_TVADed_K->SetNest(1, K_TVAImplicit->AsCode(), 0, 2, K_TVAImplicit->AsInteger(), 3, String());
    }
    return Rezolvat(FNest_TVADed_K);
}

TContNestObj *TToolsBase::GetNest_TVACole_K()
{
    if (FNest_TVACole_K && FNest_TVACole_K->Virgin)
    {
        if (CodTVASubunit != 0)
            FNest_TVACole_K->SetNest(6, SubunitateJurnal, 8, 2, CodTVASubunit, 4, String());
        else if (K_TVAImplicit)
            FNest_TVACole_K->SetNest(1, K_TVAImplicit->AsCode(), 0, 2, K_TVAImplicit->AsInteger(), 4, String());
    }
    return Rezolvat(FNest_TVACole_K);
}

TContNestRec TToolsBase::MakeNest(int32_t aTipBaza, int64_t aCodBaza, int32_t aIndexBaza, int32_t aTip, int64_t aCod,
                                  int32_t aIndex, const String &aSufix)
{
    TContNestRec r{};
    r.TipBaza = aTipBaza;
    r.CodBaza = aCodBaza;
    r.IndexBaza = aIndexBaza;
    r.Tip = aTip;
    r.Cod = aCod;
    r.Index = aIndex;
    // The suffix is cut to 10 characters before the account lookup, so the lookup sees the same
    // suffix that is stored.
    r.Sufix.Set(Copy(aSufix, 1, 10));
    // Must be the last step, since GetCodCont reads the type, code, index and suffix set above.
    r.Cont = GetCodCont(r);
    return r;
}

int64_t TToolsBase::GetCodCont(const TContNestRec &Cell)
{
    // The base fields of the nest play no part in the lookup. Without KConst the result is 0,
    // which Bagare refuses with a message.
    return KConst ? KConst->ContForJurnal(NestVal(Cell.Tip), Cell.Cod, Cell.Index, Cell.Sufix.Get()) : 0;
}

int64_t TToolsBase::GetCodIOFilial(int64_t Cod)
{
    TDataSet *t = KConst ? KConst->GetNSubunitCaractLuna() : nullptr;
    return Pozitionat(t, Cod) ? t->FieldByName("CodIoFilial")->AsLargeInt() : 0;
}

int64_t TToolsBase::GetCodIOPart(int64_t Cod)
{
    TDataSet *t = KConst ? KConst->GetNPartCaractLuna() : nullptr;
    return Pozitionat(t, Cod) ? t->FieldByName("CodIoPart")->AsLargeInt() : 0;
}

int64_t TToolsBase::GetCodIOPers(int64_t Cod)
{
    TDataSet *t = KConst ? KConst->GetNPersCaractLuna() : nullptr;
    if (!Pozitionat(t, Cod))
        return 0;
    // Side effect: the person's name and a slash are put in front of the note that later entries
    // carry. Each successful call adds them again, so call it once for a given note.
    ObservatiiJurnal =
        t->FieldByName("Nume")->AsString() + " " + t->FieldByName("Prenume")->AsString() + "/" + ObservatiiJurnal;
    return t->FieldByName("CodIoPers")->AsLargeInt();
}

int64_t TToolsBase::SubunitateGest(int64_t CodGest)
{
    // No gestiune, or one that is not found, means the document's own subunit, so the result can
    // be used without a test.
    if (CodGest == 0 || !KConst)
        return SubunitateJurnal;
    TDataSet *g = KConst->GetNGest();
    if (!g || !g->FindKey({Variant(static_cast<long long>(CodGest))}))
        return SubunitateJurnal;
    return g->FieldByName("CodSubunit")->AsLargeInt();
}

int64_t TToolsBase::GestMasterSubunit(int64_t CodSubunit)
{
    return KConst ? KConst->GestMasterSubunit(CodSubunit) : 0;
}

bool TToolsBase::SplitJurnal() const
{
    return KConst && KConst->K_SplitJurnal && KConst->K_SplitJurnal->AsBoolean();
}

void TToolsBase::InitSubunitSlave(int64_t Gestiune)
{
    if (!SplitJurnal())
        return;
    // SubunitSlave has to be set before InitNestSlave, which builds the slave nest from it.
    // Without a split journal the slave fields are left untouched.
    SubunitSlave = SubunitateGest(Gestiune);
    GestSlave = Gestiune;
    InitNestSlave();
}

void TToolsBase::InitNestSlave()
{
    // Within the document's own subunit the code already found for the document is reused; the
    // lookup is made for a different subunit only.
    CIOFilSlave = SubunitSlave == SubunitateJurnal ? CIOFilDoc : GetCodIOFilial(SubunitSlave);
    if (FNest_IOFilSlave)
        FNest_IOFilSlave->SetNest(6, SubunitSlave, 2, 7, CIOFilSlave, 3, String());
}

int64_t TToolsBase::GetSubunitateStingeri(int64_t CodOblig, int64_t &GestOblig)
{
    // The function has two results: the subunit it returns and the master gestiune in GestOblig.
    // Both are 0 without a code or a table, while an unknown obligation, or one with no subunit,
    // falls back to the document's subunit.
    GestOblig = 0;
    if (CodOblig == 0 || !StingTable)
        return 0;
    int64_t s = 0;
    if (StingTable->FindKey({Variant(static_cast<long long>(CodOblig))}))
        s = StingTable->FieldByName("CodSubunitStins")->AsLargeInt();
    if (s == 0)
        s = SubunitateJurnal;
    GestOblig = GestMasterSubunit(s);
    return s;
}

int64_t TToolsBase::GetCod(int64_t Cod, int ind, TDataSet *Tbl)
{
    // ind is a column position, and one outside the table gives 0 just as a missing row does. A
    // successful search leaves Tbl on the row found.
    if (!Tbl || !Tbl->FindKey({Variant(static_cast<long long>(Cod))}) || ind < 0 || ind >= Tbl->FieldCount())
        return 0;
    return CodCamp(Tbl, ind);
}

int64_t TToolsBase::GetNestJurnal(int64_t aD, int64_t aC, int64_t aG, int64_t aCC)
{
    // All four codes are required; with one missing the database is not called and the result is
    // 0.
    if (aD == 0 || aC == 0 || aG == 0 || aCC == 0)
        return 0;
    const Variant r = qlvtools::CallFunc("PKG_JURNAL.GetCodNestJurnal", {aD, aC, aG, aCC});
    return r.IsNull() ? 0 : r.AsInt64();
}

void TToolsBase::SetCodDocOnServer(const String &pFiltru, const String &pVal, bool CurataTemp)
{
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    const bool pg = Quelvar_POSTGRES;
    // PostgreSQL gets a plain block, executed inside a transaction guard below. The other form
    // declares an autonomous transaction and commits it itself, so pending work on the same
    // connection is neither committed nor rolled back with it.
    String s = pg ? String("BEGIN ") + CR : String("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;BEGIN ") + CR;
    // With CurataTemp the new row replaces whatever the list held; without it the row is added to
    // the earlier ones.
    if (CurataTemp)
        s += String("DELETE FROM TMP_MANEVRA_LISTE; ") + CR;
    s += "INSERT INTO TMP_MANEVRA_LISTE (FILTRU,VALOARE) VALUES (" + QuotedStr(pFiltru) + "," + QuotedStr(pVal) +
         ");";
    s += pg ? "END;" : "COMMIT;END;";
    if (pg)
    {
        TTransactionGuard g(*c);
        c->ExecuteDirect(s);
        g.Commit();
    }
    else
        c->ExecuteDirect(s);
}

// ---- entries ----

String TToolsBase::NumeTipDoc() const
{
    if (FactAsteptare)
        return "Facturi in asteptare";
    if (AvizFactAsteptare)
        return "Avize la facturi in asteptare";
    if (TipDoc < 0 || TipDoc > 108)
        return "...?...";
    // The title is the third line of the text named after the type, for example mlM007 for type 7.
    // A type outside 0 to 108, or an empty title, gives "...?...".
    const String t = TextModul("Ml0", Format("mlM%.3d", {TipDoc}), String());
    const String n = Linie(t, 2);
    return n.isEmpty() ? String("...?...") : n;
}

bool TToolsBase::Bagare(bool Debit, const TContNestRec &N, int64_t aCentruCost, int64_t aGest, double Val)
{
    // Fills one side of the record that JurnRec points to and checks it afterwards, so a refused
    // nest leaves a half-filled record. PutInBook drops that record when the result is false;
    // outside PutInBook JurnRec is null and this must not be called.
    const String latura = Debit ? "DEBIT" : "CREDIT";
    TJurnRec &r = *JurnRec;
    // In the short journal the base fields stay 0 for base type 2, so entries that differ only in
    // that base carry the same fields.
    if (JurnalDetaliat || N.TipBaza != 2)
    {
        (Debit ? r.CodBazaD : r.CodBazaC) = N.CodBaza;
        (Debit ? r.TipBazaD : r.TipBazaC) = N.TipBaza;
        (Debit ? r.IndexBazaD : r.IndexBazaC) = N.IndexBaza;
    }
    (Debit ? r.CodD : r.CodC) = N.Cod;
    (Debit ? r.ContD : r.ContC) = N.Cont;
    (Debit ? r.TipD : r.TipC) = N.Tip;
    (Debit ? r.IndexD : r.IndexC) = N.Index;
    (Debit ? r.SufixD : r.SufixC) = N.Sufix;

    const String capt = N.Nume.Get();
    const String inceput = NumeTipDoc() + " " + Document + CR + CR + "[ " + TitluBaza(N.TipBaza) + " ]" + CR + CR;
    const String cuSursa = inceput + "[ " + TitluNest(N.Tip) + " ]" + CR + CR;
    const String codZero = Text("Ml", "mlCodZeroUtilizat", "COD ZERO utilizat");
    const int tb = N.TipBaza;
    // a nest on a firm constant that is missing or empty is refused with its message too: the save's abandon
    // alone would not say which account is lacking
    if (N.CodBaza == 0 && tb != 0 && tb != 6 && tb != 11 && tb != 12)
    {
        Eroare(inceput + codZero + " " + latura + "!", capt);
        return false;
    }
    if (N.Cod == 0)
    {
        // Base type 12 is excused from having a code, but it still needs an account, which is
        // checked next.
        if (tb != 12)
        {
            Eroare(cuSursa + codZero + " " + latura + "!", capt);
            return false;
        }
    }
    if (N.Cont == 0)
    {
        Eroare(cuSursa + Text("Ml", "mlContnecompletat", "Cont NECOMPLETAT") + "!-" + latura, capt);
        return false;
    }
    // For these nest types the index is required; for the others 0 is accepted.
    if (N.Index == 0 && ((N.Tip >= 3 && N.Tip <= 7) || N.Tip == 10))
    {
        Eroare(cuSursa + " Index zero utilizat " + latura + "!", capt);
        return false;
    }
    // True means refused here, the message having been shown inside. The call also sets
    // CentruCostCont and AnalizaNodCont, which PutInBook reads after each side.
    if (AreAnalitice(N.Cont, aGest, aCentruCost, true))
        return false;
    if (PutInBook_MsgHolder)
    {
        MsgHolderTrace(latura + " " + TitluBaza(tb), "  Cont= " + IntToStr(N.Cont));
        MsgHolderTrace("Valoare   = ", FloatToStr(Rumburak(Val)));
        MsgHolderTrace("CodBaza   = ", IntToStr(N.CodBaza));
        MsgHolderTrace("TipBaza   = ", IntToStr(N.TipBaza));
        MsgHolderTrace("IndexBaza = ", IntToStr(N.IndexBaza));
        MsgHolderTrace("Cod       = ", IntToStr(N.Cod));
        MsgHolderTrace("Cont      = ", IntToStr(N.Cont));
        MsgHolderTrace("Tip       = ", IntToStr(N.Tip));
        MsgHolderTrace("Index     = ", IntToStr(N.Index));
    }
    return true;
}

bool TToolsBase::PutInBook(const TContNestRec &D, const TContNestRec &C, double Val, int64_t aGest, int64_t Subunit,
                           double DataCurs)
{
    // Cleared first, because a zero or NaN value returns true without an entry. Callers that want
    // to touch the entry must test LastJurnRec for null and not rely on the result.
    LastJurnRec = nullptr;
    if (std::isnan(Val) || Val == 0.0)
        return true;
    TJurnRec rec{};
    // Bagare writes through this pointer to a local record; it is set back to null below whether
    // or not the sides are accepted.
    JurnRec = &rec;
    rec.Index = JurnalDetaliat ? CodDetaliuDoc : 0;
    rec.Observatii.Set(Copy(ObservatiiJurnal, 1, 100));
    rec.Document.Set(Copy(Document, 1, 30));
    // A negative aGest is a marker and not a code: it says that DataCurs holds the currency amount
    // itself. It is replaced by a real gestiune or 0 before it reaches the record.
    const bool valutaFortata = aGest < 0;
    // Settles subunit and gestiune so that they agree. Without a split journal everything goes to
    // the document's subunit. With one, a missing subunit is derived from the gestiune, and where
    // both are given the subunit wins: if gestiune 7 belongs to subunit 2 and Subunit is 3, the
    // master gestiune of 3 replaces 7.
    if (!SplitJurnal())
    {
        Subunit = SubunitateJurnal;
        if (valutaFortata)
            aGest = 0;
    }
    else if (valutaFortata)
    {
        aGest = Subunit < 0 ? 0 : GestMasterSubunit(SubunitateJurnal);
        Subunit = SubunitateJurnal;
    }
    else if (Subunit <= 0)
    {
        Subunit = SubunitateJurnal;
        if (aGest > 0)
            Subunit = SubunitateGest(aGest);
        else
            aGest = GestMasterSubunit(Subunit);
    }
    else if (aGest == 0 || SubunitateGest(aGest) != Subunit)
        aGest = GestMasterSubunit(Subunit);

    const bool ok = [&]
    {
        if (!Bagare(true, D, CentruCost, aGest, Val))
            return false;
        // The credit check overwrites both members through AreAnalitice, so the debit's values are
        // set aside first.
        const int64_t ccD = CentruCostCont, nodD = AnalizaNodCont;
        if (!Bagare(false, C, CentruCost, aGest, Val))
            return false;
        // The debit's defaults win and the credit's fill the gaps: with cost centre 0 on debit and
        // 12 on credit the entry gets 12.
        CentruCostCont = ccD != 0 ? ccD : CentruCostCont;
        AnalizaNodCont = nodD != 0 ? nodD : AnalizaNodCont;
        return true;
    }();
    JurnRec = nullptr;
    if (!ok)
        return false;
    rec.CodSubunitate = Subunit;
    UltimaSubunitate = Subunit;
    rec.Gest = aGest;
    // The line's own cost centre goes before the one deduced from the accounts.
    rec.CodCentru = CentruCost > 0 ? CentruCost : CentruCostCont;
    if (FromModule && TipLinie == tlAvans)
    {
        auto e = [](const TContNestRec &n, int tb, int t) { return n.TipBaza == tb && n.Tip == t; };
        // For dkIesiri the sides are swapped, so one pair of tests serves both directions. The
        // line is recorded with type 0 when side a has base 8 and type 4, and with type 1 when it
        // has base 2 and type 2; side b must have base 3 and type 4 in both cases.
        const TContNestRec &a = Kind == dkIesiri ? C : D, &b = Kind == dkIesiri ? D : C;
        if (Kind == dkIntrari || Kind == dkDVI || Kind == dkIesiri)
        {
            if (e(a, 8, 4) && e(b, 3, 4))
                BagaLinieAvans(int32_t(rec.CodCentru), 0, Val);
            else if (e(a, 2, 2) && e(b, 3, 4))
                BagaLinieAvans(int32_t(rec.CodCentru), 1, Val);
        }
    }
    rec.CodAnalizaNod = AnalizaNod != 0 ? AnalizaNod : AnalizaNodCont;
    rec.CmdInt = CodCmdInterna;
    (IsIFRS ? rec.Valoare_IFRS : rec.Valoare) = Val;
    if (SitV)
    {
        // DataCurs has three readings: the finished amount when the marker is set, a date whose
        // rate is looked up when positive, and otherwise unused, so that the document's rate
        // applies. A value of 500 at a rate of 5 gives 100.
        double v;
        if (valutaFortata)
            v = DataCurs;
        else if (DataCurs > 0)
        {
            double curs = KConst ? KConst->GetCurs(DataCurs) : 1.0;
            // A zero rate is replaced by 1, which avoids the division by zero and leaves the
            // amount unconverted.
            if (std::fabs(curs) < 1e-12)
                curs = 1.0;
            v = Val / curs;
        }
        else
            v = Val / CursSitV;
        (IsIFRS ? rec.ValoareV_IFRS : rec.ValoareV) = v;
    }
    // The entry goes to BufColl and reaches JurnColl only through AddToJurnColl. LastJurnRec
    // points into BufColl and is valid until that buffer is emptied.
    LastJurnRec = BufColl.AddCopy(rec);
    return true;
}

bool TToolsBase::PutInBookSpec9(int32_t DC, const TContNestRec &D, const TContNestRec &C, double Val, int64_t aGest,
                                int64_t Subunit, double DataCurs)
{
    // The result is that of the main entry alone. DC multiplies the value of the class 9 entry, so
    // -1 records it reversed; if such an entry is written, LastJurnRec points to it and not to the
    // main one.
    const bool r = PutInBook(D, C, Val, aGest, Subunit, DataCurs);
    if (r && Clasa9)
        DoCheltClasa9(0, GetNest_Chelt9(), GetNest_DecontC9(), DC * Val, aGest, Subunit);
    return r;
}

bool TToolsBase::PutInBookSpec9Fin(int32_t DC, const TContNestRec &D, const TContNestRec &C, double Val,
                                   int64_t aGest, int64_t Subunit, double DataCurs)
{
    return PutInBookSpec9(DC, D, C, Val, aGest, Subunit, DataCurs);
}

bool TToolsBase::DoCheltClasa9(int64_t CodCmd1, TContNestObj *D, TContNestObj *C, double Val, int64_t aGest,
                               int64_t Subunit)
{
    // Having nothing to record is a success: without class 9, a cost centre or a gestiune the
    // function returns true and writes nothing.
    if (!Clasa9 || CentruCost == 0 || aGest == 0 || !KConst || !D || !C)
        return true;
    TQlvDBSQLTable *cc = KConst->NCentre.get();
    if (!cc || !cc->Active() || !cc->FindKey({Variant(static_cast<long long>(CentruCost))}))
        return false;
    if (cc->FieldByName("TipAloc")->AsInteger() == 2)
        return true;
    const int tip = cc->FieldByName("TIPChelt")->AsInteger();
    if (tip == 0)
    {
        Eroare("Centru de cost cu tip cheltuiala nedefinit", Text("Ml", "mlAtentie", "Atentie !"));
        return false;
    }
    int col;
    // The expense type picks the column of the gestiuni table that holds the account: type 14
    // reads column 5, type 11 column 4. GetCod below returns 0 if the gestiune is not found, and
    // Bagare then refuses the entry.
    switch (tip)
    {
    case 1: col = 3; break;
    case 2: case 3: case 14: col = 5; break;
    case 11: col = 4; break;
    case 12: col = 6; break;
    case 13: col = 7; break;
    default: return false; // no class 9 account is defined for this expense type
    }
    const int64_t cont = GetCod(aGest, col, KConst->GetNGest());
    // D is reused, so each call overwrites the previous contents. The account is set by hand and
    // Virgin cleared, which keeps Rezolvat from working it out again. Base types 0 and 12 both let
    // Bagare accept a CodCmd1 of 0, which is what PutInBookSpec9 passes.
    D->SetNest(tip == 13 ? 0 : 12, CodCmd1, 1, 10, aGest, col, String());
    D->SetCont(cont);
    D->Virgin = false;
    return PutInBook(D->Cell, C->Cell, Val, aGest, Subunit, 0);
}

void TToolsBase::SetCursSitValuta(bool LastDay)
{
    if (LastDay)
    {
        const TAnLuna l = LunaLucru();
        TDateTime d;
        // Changes the document's own date, not just the date of the rate: SolveJurnal uses
        // DataDocument later. The floor drops the time of day that the end of a month carries.
        if (TryEncodeDate(l.An, l.Luna, 1, d))
            DataDocument = std::floor(double(EndOfTheMonth(d)));
    }
    if (SitV && KConst)
    {
        CursSitV = KConst->GetCurs(DataDocument);
        if (std::fabs(CursSitV) < 1e-12)
            CursSitV = 1.0;
    }
    else
        CursSitV = 1.0;
}

bool TToolsBase::PasFinalDocument(const std::function<bool()> &Creare)
{
    // A step starts from an empty buffer, and its entries are passed on only if Creare succeeds.
    // After a failure JurnColl has gained nothing from the step, and the leftovers stay in BufColl
    // until it is next emptied.
    EmptyJurnColl(&BufColl, false);
    IndexLocal = 0;
    if (!Creare())
        return false;
    AddToJurnColl();
    return true;
}

bool TToolsBase::SubunitateFaraConta(int64_t Subunit) const
{
    // A subunit that cannot be found is taken as one that has accounts.
    TDataSet *s = KConst ? KConst->GetNSubunitCaractLuna() : nullptr;
    return s && s->Active() && s->FindKey({Variant(static_cast<long long>(Subunit))}) &&
           s->FieldByName("FaraConta")->AsInteger() == 1;
}

void TToolsBase::AddToJurnColl()
{
    if (BufColl.Count() == 0)
        return;
    int64_t comun = -1;
    bool acelasi = true;
    for (int i = 0; i < BufColl.Count(); ++i)
    {
        TJurnRec *r = BufColl.Rec(i);
        // The code found for each entry is stored in the entry itself, where the second loop tests
        // it.
        r->Cod = JurnColl->GetCod(r);
        if (i == 0)
            comun = r->Cod;
        else if (r->Cod != comun)
            acelasi = false;
    }
    int64_t cod = comun;
    // One new code serves the whole step, and only entries that still have 0 receive it. Codes 0
    // and 0 both become the new one, 5 and 5 stay 5, while 5 and 0 keep the 5 and give the new
    // code to the second.
    if (!acelasi || cod == 0)
        cod = ++JurnCode;
    for (int i = 0; i < BufColl.Count(); ++i)
    {
        TJurnRec *r = BufColl.Rec(i);
        if (r->Cod == 0)
            r->Cod = cod;
        // BufColl keeps its records and frees them the next time it is emptied.
        JurnColl->AddRec(r);
    }
}

void TToolsBase::EmptyJurnColl(TList *aColl, bool ResetPondereColl)
{
    // The kind of list decides how it is emptied. A plain TList is taken to hold malloc blocks, so
    // a list of objects made with new, such as CasaColl, must go through EmptyCasaColl instead.
    if (aColl == JurnColl.get() && JurnColl)
        JurnColl->Empty();
    else if (auto *b = dynamic_cast<TJurnBuf *>(aColl))
        b->Empty();
    else if (aColl)
    {
        for (int i = 0; i < aColl->Count(); ++i)
            std::free(aColl->Get(i));
        aColl->Clear();
    }
    if (ResetPondereColl)
    {
        EmptyCasaColl(&CasaColl);
        EmptyPonderi();
    }
}

// ---- writing ----

bool TToolsBase::AddToBufColl(TJurnBuf *aBufColl, int32_t Semn, int64_t D, int64_t C, int64_t S, double V, double VV,
                              double VIFRS, double VVIFRS, double VG, int32_t KeySize)
{
    // A group value of 0 means it was not given, and the plain value stands in for it.
    if (std::fabs(VG) < 1e-300)
        VG = V;
    // Each entry adds to two totals, one for the debit account and one for the credit account. In
    // these records Cod is the account, Index the side (0 debit, 1 credit) and CodD the subunit;
    // AddRulaj reads them with the same meaning.
    for (int latura = 0; latura < 2; ++latura)
    {
        TJurnRec k{};
        k.Cod = latura == 0 ? D : C;
        k.Index = latura;
        k.CodD = S;
        TJurnRec *gasit = nullptr;
        for (int i = 0; i < aBufColl->Count() && !gasit; ++i)
            if (std::memcmp(aBufColl->Rec(i), &k, size_t(KeySize)) == 0)
                gasit = aBufColl->Rec(i);
        if (!gasit)
            gasit = aBufColl->AddCopy(k);
        // With Semn -1 for the old journal and +1 for the new one, the total is the change in
        // turnover: 100 before and 120 after leaves 20.
        gasit->Valoare += Semn * V;
        gasit->ValoareV += Semn * VV;
        gasit->Valoare_IFRS += Semn * VIFRS;
        gasit->ValoareV_IFRS += Semn * VVIFRS;
        gasit->ValoareG += Semn * VG;
    }
    return true;
}

void TToolsBase::MemoRulajInitial(TJurnBuf *aBufColl)
{
    // Loads the stored journal with a minus sign. It has to run before the rows of Jurnal are
    // rewritten or deleted, or the old turnover could no longer be taken back.
    aBufColl->Empty();
    if (!Jurnal || !Jurnal->Active())
        return;
    for (Jurnal->First(); !Jurnal->Eof(); Jurnal->Next())
        AddToBufColl(aBufColl, -1, CodCamp(Jurnal, fTMP_JURNAL_CONTD), CodCamp(Jurnal, fTMP_JURNAL_CONTC),
                     CodCamp(Jurnal, fTMP_JURNAL_SUBUNITATEA), ValCamp(Jurnal, fTMP_JURNAL_VALOARE),
                     ValCamp(Jurnal, fTMP_JURNAL_VALOAREV), ValCamp(Jurnal, fTMP_JURNAL_VALOARE_IFRS),
                     ValCamp(Jurnal, fTMP_JURNAL_VALOAREV_IFRS), ValCamp(Jurnal, fTMP_JURNAL_VALOAREGRUP), SaizuKeii);
}

void TToolsBase::AddRulaj()
{
    if (!Rulaj || !Rulaj->Active())
        return;
    // Writes each total, including those that came to 0 because nothing changed for the account.
    // The debit or credit letter comes from Index.
    for (int i = 0; i < BufColl.Count(); ++i)
    {
        const TJurnRec &r = *BufColl.Rec(i);
        Rulaj->Append();
        try
        {
            PuneCod(Rulaj, fTMP_RULAJ_CONT, r.Cod);
            PuneText(Rulaj, fTMP_RULAJ_DC, r.Index == 0 ? "D" : "C");
            PuneValoare(Rulaj, fTMP_RULAJ_VALOARE, r.Valoare, 2);
            PuneValoare(Rulaj, fTMP_RULAJ_VALOAREV, r.ValoareV, 2);
            PuneCod(Rulaj, fTMP_RULAJ_SUBUNITATEA, r.CodD);
            PuneValoare(Rulaj, fTMP_RULAJ_VALOARE_IFRS, r.Valoare_IFRS, 2);
            PuneValoare(Rulaj, fTMP_RULAJ_VALOAREV_IFRS, r.ValoareV_IFRS, 2);
            Rulaj->Post();
        }
        catch (...)
        {
            // The half-filled row is dropped before the exception goes on to the caller.
            Rulaj->Cancel();
            throw;
        }
    }
}

void TToolsBase::CompactToBufColl(const TJurnRec &e)
{
    TJurnRec k{};
    // The same choice of document code as in AddToJurnal; the two must be kept alike, or the
    // detailed and the compact journal would point to different documents.
    k.Cod = TipDoc == 32 ? e.IndexBazaD : (TipDoc == 36 || TipDoc == 52 || TipDoc == 106) ? e.Index : CodDocument;
    // For stock kinds the line code gives way to the document code, so lines merge: 10 and 15 on
    // the same accounts, gestiune, subunit, cost centre and analysis node become one row of 25.
    // For other kinds entries with different Index values stay apart.
    k.Index = Stoc(Kind) ? CodDocument : e.Index;
    k.ContD = e.ContD;
    k.ContC = e.ContC;
    k.Gest = e.Gest;
    k.CodSubunitate = e.CodSubunitate;
    k.CodCentru = e.CodCentru;
    k.CodAnalizaNod = e.CodAnalizaNod;
    // The fallback is applied per entry, before summing, so entries with and without a group value
    // can be added together.
    const double g = std::fabs(e.ValoareG) < 1e-300 ? e.Valoare : e.ValoareG;
    for (int i = 0; i < BufColl.Count(); ++i)
    {
        TJurnRec *r = BufColl.Rec(i);
        if (std::memcmp(r, &k, size_t(kCheieCompact)) == 0)
        {
            r->Valoare += e.Valoare;
            r->ValoareV += e.ValoareV;
            r->Valoare_IFRS += e.Valoare_IFRS;
            r->ValoareV_IFRS += e.ValoareV_IFRS;
            r->ValoareG += g;
            return;
        }
    }
    // These texts lie outside the key, so a merged row keeps those of its first entry.
    k.Observatii = e.Observatii;
    k.Document = TipDoc == 36 ? st30(String("Imobilizari")) : e.Document;
    k.Valoare = e.Valoare;
    k.ValoareV = e.ValoareV;
    k.Valoare_IFRS = e.Valoare_IFRS;
    k.ValoareV_IFRS = e.ValoareV_IFRS;
    k.ValoareG = g;
    BufColl.AddCopy(k);
}

namespace
{
// Positions the table on row i of a rewrite in place: an existing row is edited, a missing one appended.
bool RandNou(TDataSet *t, int i)
{
    // Must be called with i rising from 0, since Next counts on the cursor standing on the row
    // written just before. Reused rows keep their code; the caller numbers only those for which
    // the result is true.
    if (i == 0)
        t->First();
    else
        t->Next();
    if (t->Eof() || t->IsEmpty())
    {
        t->Append();
        return true;
    }
    t->Edit();
    return false;
}

void TaieSurplus(TDataSet *t, int Ramase)
{
    // Removes rows from the end, so the ones that RandNou will reuse stay in place.
    while (t->RecordCount() > Ramase)
    {
        t->Last();
        t->Delete();
    }
}
} // namespace

bool TToolsBase::AddToJurnal()
{
    // BufColl must arrive holding the negated old journal from MemoRulajInitial. The first pass
    // writes the entries to JTable and adds them to BufColl, AddRulaj then writes the difference,
    // and BufColl is emptied and refilled with merged entries for Jurnal. A refusal midway returns
    // false and leaves the rows already posted.
    const TAnLuna l = LunaLucru();
    const int n = JurnColl->Count();
    auto intrare = [this](int i) { return static_cast<TJurnRec *>(JurnColl->Get(i)); };
    for (int i = 0; i < n; ++i)
        intrare(i)->Cod = i;
    const bool split = SplitJurnal();
    const String atentie = Text("Ml1", "mlAtentie", "Atentie !");

    TaieSurplus(JTable, n);
    for (int i = 0; i < n; ++i)
    {
        const TJurnRec &r = *intrare(i);
        // With a split journal a subunit of 1 or less counts as unknown and stops the journal,
        // except during an automatic closing.
        if (split && r.CodSubunitate <= 1 && !InchidereAutomata)
        {
            Eroare(NumeTipDoc() + " " + Document + "##" +
                       Text("Ml1", "mlSubunitateNecunoscuta", "Subunitate necunoscuta!"),
                   atentie);
            return false;
        }
        if (RandNou(JTable, i))
            InitCodJurnal1();
        try
        {
            // Types 36, 52 and 106 carry their document code in Index, and type 32 in IndexBazaD.
            // That is why the two ICONTBAZA columns are written as 0 for type 32.
            const int64_t codDoc =
                TipDoc == 32 ? r.IndexBazaD : (TipDoc == 36 || TipDoc == 52 || TipDoc == 106) ? r.Index : CodDocument;
            PuneCod(JTable, fTMP_JURNAL1_CODDOC, codDoc);
            PuneCod(JTable, fTMP_JURNAL1_TIPDOC, TipDoc);
            PuneCod(JTable, fTMP_JURNAL1_INDEXLOCAL, r.Index);
            PuneCod(JTable, fTMP_JURNAL1_CODBAZAD, r.CodBazaD);
            // Types are stored multiplied by 100: base type 3 is written as 300. The four type
            // columns of this table follow the same rule.
            PuneCod(JTable, fTMP_JURNAL1_TIPBAZAD, int64_t(r.TipBazaD) * 100);
            PuneCod(JTable, fTMP_JURNAL1_ICONTBAZAD, TipDoc == 32 ? 0 : r.IndexBazaD);
            PuneCod(JTable, fTMP_JURNAL1_CODDESCRD, r.CodD);
            PuneCod(JTable, fTMP_JURNAL1_ICONTD, r.IndexD);
            PuneCod(JTable, fTMP_JURNAL1_TIPCONTD, int64_t(r.TipD) * 100);
            PuneText(JTable, fTMP_JURNAL1_ANALITICCONTD, r.SufixD.Get());
            PuneCod(JTable, fTMP_JURNAL1_CODBAZAC, r.CodBazaC);
            PuneCod(JTable, fTMP_JURNAL1_TIPBAZAC, int64_t(r.TipBazaC) * 100);
            PuneCod(JTable, fTMP_JURNAL1_ICONTBAZAC, TipDoc == 32 ? 0 : r.IndexBazaC);
            PuneCod(JTable, fTMP_JURNAL1_CODDESCRC, r.CodC);
            PuneCod(JTable, fTMP_JURNAL1_ICONTC, r.IndexC);
            PuneCod(JTable, fTMP_JURNAL1_TIPCONTC, int64_t(r.TipC) * 100);
            PuneText(JTable, fTMP_JURNAL1_ANALITICCONTC, r.SufixC.Get());
            PuneCod(JTable, fTMP_JURNAL1_GEST, r.Gest);
            PuneValoare(JTable, fTMP_JURNAL1_VALOARE, r.Valoare, 6);
            PuneValoare(JTable, fTMP_JURNAL1_VALOAREV, r.ValoareV, 6);
            PuneText(JTable, fTMP_JURNAL1_OBS, r.Observatii.Get());
            PuneCod(JTable, fTMP_JURNAL1_AN, l.An);
            PuneCod(JTable, fTMP_JURNAL1_LUNA, l.Luna);
            PuneCod(JTable, fTMP_JURNAL1_DIRTY, 0);
            PuneCod(JTable, fTMP_JURNAL1_SUBUNITATEA, r.CodSubunitate);
            JTable->Fields(fTMP_JURNAL1_DATADOC)->SetAsDateTime(TDateTime(DataDocForJurnal));
            PuneText(JTable, fTMP_JURNAL1_DOCUMENT, r.Document.Get());
            PuneCod(JTable, fTMP_JURNAL1_CODCENTRU, r.CodCentru);
            PuneValoare(JTable, fTMP_JURNAL1_VALOAREGRUP, r.ValoareG, 6);
            PuneCod(JTable, fTMP_JURNAL1_CODANALIZANOD, r.CodAnalizaNod);
            PuneValoare(JTable, fTMP_JURNAL1_VALOARE_IFRS, r.Valoare_IFRS, 6);
            PuneValoare(JTable, fTMP_JURNAL1_VALOAREV_IFRS, r.ValoareV_IFRS, 6);
            JTable->Post();
        }
        catch (const Exception &e)
        {
            JTable->Cancel();
            Eroare(NumeTipDoc() + " " + Document + "##" + e.Message(), atentie);
            return false;
        }
        AddToBufColl(&BufColl, 1, r.ContD, r.ContC, r.CodSubunitate, r.Valoare, r.ValoareV, r.Valoare_IFRS,
                     r.ValoareV_IFRS, r.ValoareG, SaizuKeii);
    }
    try
    {
        AddRulaj();
    }
    catch (const Exception &e)
    {
        Eroare(NumeTipDoc() + " " + Document + "##" + e.Message(), atentie);
        return false;
    }
    // The same buffer now changes its use from turnover to merged entries, so it can be emptied
    // only after AddRulaj.
    BufColl.Empty();

    for (int i = 0; i < n; ++i)
        CompactToBufColl(*intrare(i));
    // Runs backwards because Delete shifts the records that follow. Entries of 50 and -50 that
    // merged to zero are dropped here, provided the IFRS and group values are zero as well.
    for (int i = BufColl.Count() - 1; i >= 0; --i)
    {
        TJurnRec *r = BufColl.Rec(i);
        if (ZeroLa2(r->Valoare) && ZeroLa2(r->Valoare_IFRS) && ZeroLa2(r->ValoareG))
        {
            std::free(r);
            BufColl.Delete(i);
        }
    }
    const int m = BufColl.Count();
    TaieSurplus(Jurnal, m);
    for (int i = 0; i < m; ++i)
    {
        const TJurnRec &r = *BufColl.Rec(i);
        if (RandNou(Jurnal, i))
            InitCodJurnal();
        try
        {
            PuneCod(Jurnal, fTMP_JURNAL_CODDOC, r.Cod);
            PuneCod(Jurnal, fTMP_JURNAL_TIPDOC, TipDoc);
            PuneCod(Jurnal, fTMP_JURNAL_INDEXLOCAL, r.Index);
            PuneCod(Jurnal, fTMP_JURNAL_CONTD, r.ContD);
            PuneCod(Jurnal, fTMP_JURNAL_CONTC, r.ContC);
            PuneCod(Jurnal, fTMP_JURNAL_GEST, r.Gest);
            // Rounding to 2 decimals comes after merging, while JTable keeps 6. Three entries of
            // 0.004 give 0.012 and are written as 0.01; rounded one by one they would have been
            // lost.
            PuneValoare(Jurnal, fTMP_JURNAL_VALOARE, r.Valoare, 2);
            PuneValoare(Jurnal, fTMP_JURNAL_VALOAREV, r.ValoareV, 2);
            PuneText(Jurnal, fTMP_JURNAL_OBS, r.Observatii.Get());
            PuneCod(Jurnal, fTMP_JURNAL_AN, l.An);
            PuneCod(Jurnal, fTMP_JURNAL_LUNA, l.Luna);
            PuneCod(Jurnal, fTMP_JURNAL_SUBUNITATEA, r.CodSubunitate);
            Jurnal->Fields(fTMP_JURNAL_DATADOC)->SetAsDateTime(TDateTime(DataDocForJurnal));
            PuneText(Jurnal, fTMP_JURNAL_DOCUMENT, r.Document.Get());
            PuneCod(Jurnal, fTMP_JURNAL_CODCENTRU, r.CodCentru);
            PuneValoare(Jurnal, fTMP_JURNAL_VALOAREGRUP, r.ValoareG, 2);
            PuneCod(Jurnal, fTMP_JURNAL_CODANALIZANOD, r.CodAnalizaNod);
            PuneValoare(Jurnal, fTMP_JURNAL_VALOARE_IFRS, r.Valoare_IFRS, 2);
            PuneValoare(Jurnal, fTMP_JURNAL_VALOAREV_IFRS, r.ValoareV_IFRS, 2);
            Jurnal->Post();
        }
        catch (const Exception &e)
        {
            Jurnal->Cancel();
            Eroare(NumeTipDoc() + " " + Document + "##" + e.Message(), atentie);
            return false;
        }
    }
    return true;
}

bool TToolsBase::SolveJurnal()
{
    bool Result = false;
    // Set only for a save from a module outside SafeMODE_JurnRefac. The flag cleared at the end
    // must then be cleared on both ways out, the normal one and the exception.
    bool flag = false;
    if (SafeMODE_JurnRefac)
    {
        if (FromModule && !_JurnRefacFlagOK() && !_JurnalLiber())
            return false;
    }
    else if (FromModule)
        flag = true;
    try
    {
        if (!flag || AsteaptaTerminareJurnal(1))
        {
            const TAnLuna l = LunaLucru();
            int y = 0, m = 0, d = 0;
            DecodeDate(TDateTime(DataDocument), y, m, d);
            // The journal date must fall in the working month: a document dated outside it is
            // entered on the first day of that month.
            DataDocForJurnal = (y == l.An && m == l.Luna) ? DataDocument : double(EncodeDate(l.An, l.Luna, 1));
            MemoRulajInitial(&BufColl);
            // A missing table gives false before anything is written.
            Result = JTable && Jurnal && Rulaj && AddToJurnal();
            // Reads the rows of Jurnal, so it can run only after AddToJurnal has written them.
            if (!SafeMODE_JurnRefac && FromModule && Result)
                Result = CCVenitCheltValid();
            if (KConst && KConst->DEBUG_MODE && CodDocument == KConst->Debug_CodDoc && TipDoc == KConst->Debug_TipDoc)
            {
                // a query's rows go through a memory table, whose own file format the dump is
                const String fisier = FromModule ? KConst->Debug_FSalvez : KConst->Debug_FRefac;
                if (auto *mt = dynamic_cast<TMemTable *>(JTable))
                    mt->SaveToFile(fisier);
                else
                {
                    TMemTable copie;
                    copie.SetData(*JTable);
                    copie.SaveToFile(fisier);
                }
            }
        }
    }
    catch (...)
    {
        if (flag)
            ClearFlag_RefacereJurnal(1);
        throw;
    }
    if (flag)
        ClearFlag_RefacereJurnal(1);
    return Result;
}

void TToolsBase::CurataJurnal()
{
    // The old journal is summed before its rows are deleted. With no new entries added, AddRulaj
    // writes the full old turnover with a minus sign.
    MemoRulajInitial(&BufColl);
    for (TDataSet *t : {JTable, Jurnal})
        if (t && t->Active())
            while (!t->IsEmpty())
            {
                t->Last();
                t->Delete();
            }
    AddRulaj();
}

void TToolsBase::EmptyCasaColl(TList *aColl)
{
    // These nests are made with new in BagaPondereCasa, so they are deleted and not freed like the
    // journal records.
    for (int i = 0; i < aColl->Count(); ++i)
        delete static_cast<TContNestObj *>(aColl->Get(i));
    aColl->Clear();
}

// ---- checks and messages ----

bool TToolsBase::AreAnalitice(int64_t Cont, int64_t aGest, int64_t aCentruCost, bool CuMesaj)
{
    // Both results are cleared first, so nothing from the previous account is carried over. The
    // function returns true when the account must not be used, whether it is zero, unknown or
    // split into analytic accounts; without KConst the account is accepted unchecked.
    AnalizaNodCont = 0;
    CentruCostCont = 0;
    const String doc = NumeTipDoc() + " " + Document;
    if (Cont == 0)
    {
        Eroare(doc + CR + CR + Text("Ml", "mlContNecunoscut", "Cont necunoscut") + ":" +
                   Text("Ml", "mlCodZeroUtilizat", "COD ZERO utilizat") + CR + CR,
               String());
        return true;
    }
    if (!KConst)
        return false;
    // Defaults are looked up only when the entry has no cost centre and class 9 is off. The centre
    // definitions come first, and the account's own centre is used further down if they give 0.
    if (aCentruCost == 0 && !Clasa9 && KConst->CentreDef && KConst->CentreDef->Active() &&
        !KConst->CentreDef->IsEmpty())
        CentruCostCont = KConst->GetCodCentru(Cont, aGest, 0, 1);
    TDataSet *t = KConst->GetNContLuna();
    // FindKey searches by the current index, so the account code index must be selected first. It
    // stays selected afterwards.
    t->SetIndexName("CODCONT");
    if (!t->FindKey({Variant(static_cast<long long>(Cont))}))
    {
        Eroare(MlFormat(Text("Ml", "mlSNuGasescContulS", "%s ## Nu gasesc contul %s !"),
                        std::vector<String>{doc, IntToStr(Cont)}),
               "*");
        return true;
    }
    if (aCentruCost == 0 && CentruCostCont == 0 && !Clasa9)
        CentruCostCont = CodCamp(t, fNCONTLUNA_CODCENTRU);
    AnalizaNodCont = CodCamp(t, fNCONTLUNA_CODANALIZANOD);
    const TAnLuna l = LunaLucru();
    const int64_t copii = CodCamp(t, fNCONTLUNA_CopiiActivi);
    // CopiiActivi is compared with the working month counted as year times 12 plus month. A value
    // at or before that month refuses the account; a later one, or 0, still lets it be used
    // directly.
    if (copii > 0 && copii <= int64_t(l.An) * 12 + l.Luna)
    {
        if (CuMesaj)
            Eroare(doc + CR + CR + t->Fields(fNCONTLUNA_SIMBOL)->AsString() + " : " +
                       Text("Ml", "mlContCuAnalitice", "Cont cu analitice") + CR + CR +
                       Text("Ml", "mlTrebuieFolositeAnaliticele", "Trebuie folosite analiticele") + ".",
                   String());
        return true;
    }
    return false;
}

bool TToolsBase::CCVenitCheltValid()
{
    if (!KConst)
        return true;
    const int64_t w = KConst->GetConstObj("WarnCentruCost", true)->AsInteger();
    // Only 4 and 5 turn the check on: both warn, and 5 also makes the save fail. With 4 the loop
    // goes on and may warn again for other rows.
    if (w != 4 && w != 5)
        return true;
    const String venit = KConst->AsString("ClasaVenit"), chelt = KConst->AsString("ClasaChelt");
    if (!Jurnal || !Jurnal->Active())
        return true;
    for (Jurnal->First(); !Jurnal->Eof(); Jurnal->Next())
    {
        if (CodCamp(Jurnal, fTMP_JURNAL_CODCENTRU) != 0)
            continue;
        for (int col : {fTMP_JURNAL_CONTD, fTMP_JURNAL_CONTC})
        {
            String s = KConst->SimbolCont(CodCamp(Jurnal, col));
            // An account without a symbol is shown and compared as "0".
            if (s.isEmpty())
                s = "0";
            // The first character of the symbol is its class: if ClasaChelt were 6, an account
            // starting with 6 and lacking a cost centre would bring the warning.
            const String prima = Copy(s, 1, 1);
            if (prima == chelt || prima == venit)
            {
                MultiLangMsgDlg(MlFormat(Text("Ml3", "mlNuAiIntrodusCentreCostLaS", "Nu ai introdus centre cost la %s"),
                                         std::vector<String>{s}),
                                String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
                if (w == 5)
                    return false;
            }
        }
    }
    return true;
}

bool TToolsBase::Inexistent(const String &S, int64_t Cod, TDataSet *Tbl)
{
    // True means the code is missing and the message has been shown. When false is returned the
    // table stands on the row found, which SetViewToCod uses to position a view.
    if (Cod != 0 && Tbl && Tbl->FindKey({Variant(static_cast<long long>(Cod))}))
        return false;
    Eroare(Document + CR + CR + "[ " + S + " ]" + CR + CR + Text("Ml", "mlCodInexistent", "Cod inexistent") + "(" +
               IntToStr(Cod) + ")",
           NumeTipDoc());
    return true;
}

bool TToolsBase::NullValue(const String &Tit, int64_t Cod)
{
    // True reports the error, so callers stop on true, as with Inexistent.
    if (Cod != 0)
        return false;
    Eroare(MlFormat(Text("Ml3", "mlSsValoareNula", "%s[%s]## : valoare nula"), std::vector<String>{Document, Tit}),
           NumeTipDoc());
    return true;
}

bool TToolsBase::SetViewToCod(const String &Titlu, int64_t Cod, TQlvDBSQLTable *aView)
{
    return !Inexistent(Titlu, Cod, aView);
}

void TToolsBase::BagaFentaDirty(int64_t CodDocErr)
{
    // Leaves a marker for a document whose journal could not be made: a row with DIRTY 1 in
    // JTable, where AddToJurnal writes 0, and a row without accounts or values in Jurnal. A table
    // that is absent or closed is skipped.
    const TAnLuna l = LunaLucru();
    if (JTable && JTable->Active())
    {
        JTable->Append();
        InitCodJurnal1();
        PuneCod(JTable, fTMP_JURNAL1_CODDOC, CodDocErr);
        PuneCod(JTable, fTMP_JURNAL1_TIPDOC, TipDoc);
        PuneCod(JTable, fTMP_JURNAL1_INDEXLOCAL, CodDetaliuDoc);
        PuneCod(JTable, fTMP_JURNAL1_AN, l.An);
        PuneCod(JTable, fTMP_JURNAL1_LUNA, l.Luna);
        PuneCod(JTable, fTMP_JURNAL1_DIRTY, 1);
        PuneText(JTable, fTMP_JURNAL1_OBS, Copy(ObservatiiJurnal, 1, 100));
        PuneCod(JTable, fTMP_JURNAL1_SUBUNITATEA, SubunitateJurnal);
        JTable->Fields(fTMP_JURNAL1_DATADOC)->SetAsDateTime(TDateTime(DataDocForJurnal));
        PuneText(JTable, fTMP_JURNAL1_DOCUMENT, Copy(Document, 1, 30));
        JTable->Post();
    }
    if (Jurnal && Jurnal->Active())
    {
        Jurnal->Append();
        InitCodJurnal();
        PuneCod(Jurnal, fTMP_JURNAL_CODDOC, CodDocErr);
        PuneCod(Jurnal, fTMP_JURNAL_TIPDOC, TipDoc);
        // The same index rule as in CompactToBufColl, so the marker is indexed like the document's
        // normal rows.
        PuneCod(Jurnal, fTMP_JURNAL_INDEXLOCAL, Stoc(Kind) ? CodDocument : CodDetaliuDoc);
        PuneCod(Jurnal, fTMP_JURNAL_AN, l.An);
        PuneCod(Jurnal, fTMP_JURNAL_LUNA, l.Luna);
        PuneText(Jurnal, fTMP_JURNAL_OBS, Copy(ObservatiiJurnal, 1, 100));
        PuneCod(Jurnal, fTMP_JURNAL_SUBUNITATEA, SubunitateJurnal);
        Jurnal->Fields(fTMP_JURNAL_DATADOC)->SetAsDateTime(TDateTime(DataDocForJurnal));
        PuneText(Jurnal, fTMP_JURNAL_DOCUMENT, Copy(Document, 1, 30));
        // Codes and values are written as 0 so that these columns are not left null.
        for (int c : {fTMP_JURNAL_CONTD, fTMP_JURNAL_CONTC, fTMP_JURNAL_GEST, fTMP_JURNAL_CODCENTRU,
                      fTMP_JURNAL_CODANALIZANOD})
            PuneCod(Jurnal, c, 0);
        for (int c : {fTMP_JURNAL_VALOARE, fTMP_JURNAL_VALOAREV, fTMP_JURNAL_VALOAREGRUP, fTMP_JURNAL_VALOARE_IFRS,
                      fTMP_JURNAL_VALOAREV_IFRS})
            PuneValoare(Jurnal, c, 0, 2);
        Jurnal->Post();
    }
}

void TToolsBase::MesajAbandon(bool Ok, TDataSet *aErrTable)
{
    // The flag silences a single call and is then cleared, so the next failure is reported again.
    if (ValidareDinJurnal)
    {
        ValidareDinJurnal = false;
        return;
    }
    if (Ok)
        return;
    String doua;
    if (FromModule)
        doua = Text("Ml", "mlAbandonezSalvarea", "#Abandonez salvarea.");
    else
    {
        // Follows the document code rule of AddToJurnal, but with no entry at hand the line code
        // comes from CodDetaliuDoc, and type 32 gets 0.
        const int64_t codDoc =
            TipDoc == 32 ? 0 : (TipDoc == 36 || TipDoc == 52 || TipDoc == 106) ? CodDetaliuDoc : CodDocument;
        // Only a rebuild leaves marker rows and a line in the error table; a save from a module is
        // abandoned and just shows the message.
        BagaFentaDirty(codDoc);
        if (aErrTable && aErrTable->Active())
        {
            aErrTable->Append();
            aErrTable->FieldByName("CodDoc")->SetAsLargeInt(codDoc);
            aErrTable->FieldByName("NumeDoc")->SetAsString(NumeTipDoc());
            aErrTable->FieldByName("TipDoc")->SetAsInteger(TipDoc);
            aErrTable->FieldByName("Obs")->SetAsString(ObservatiiJurnal);
            aErrTable->FieldByName("CodSubunit")->SetAsLargeInt(SubunitateJurnal);
            aErrTable->FieldByName("DataDoc")->SetAsDateTime(TDateTime(DataDocForJurnal));
            aErrTable->FieldByName("Document")->SetAsString(Document);
            aErrTable->Post();
        }
    }
    Eroare(MlFormat(Text("Ml", "mlSNuPotGeneraInregistrarileContabileS",
                         "%s ## Nu pot genera inregistrarile contabile # %s"),
                    std::vector<String>{Document, doua}),
           NumeTipDoc());
}

void TToolsBase::ShowJurnal(TQlvTitleForm *Jalon, bool DinListe)
{
    BindCursors();
    std::unique_ptr<TEJurnal> f(new TEJurnal(Jalon));
    // The global points to a window that f destroys when this function ends, so it must not be
    // used after that.
    EJurnal = f.get();
    f->FromLista = DinListe;
    // The document code is put on the server before GetJurnal is called; keep this order.
    CodDocumentDescriptor();
    f->GetJurnal(TipDoc);
    if (Jalon)
    {
        f->SetLeft(Jalon->Left() + (Jalon->Width() - f->Width()) / 2);
        f->SetTop(Jalon->Top() + 30);
    }
    f->ShowModal();
}

// ---- weights ----

void TToolsBase::BagaPondere(TMyColl *aColl, int16_t Caz, int64_t Cod, double V, double VV)
{
    BagaPondereX(aColl, Caz, Cod, CurrentDTablePos, V, VV);
}

void TToolsBase::BagaPondereX(TMyColl *aColl, int16_t Caz, int64_t Cod, int64_t POZITIE, double V, double VV)
{
    // Caz selects one of two slots in the value arrays; any other value is ignored and nothing is
    // recorded.
    if (!aColl || Caz < 0 || Caz > 1)
        return;
    TPondereRec r;
    // Clears the padding as well as the fields, so records with equal fields are equal byte for
    // byte.
    std::memset(&r, 0, sizeof r);
    r.Cod = Cod;
    r.Pozitie = POZITIE;
    r.Valoare[Caz] = V;
    r.ValoareSec[Caz] = VV;
    aColl->AddRec(uint8_t(Caz), &r);
}

void TToolsBase::BagaPondereGestiuni(int64_t aGest, double V) { BagaPondere(GestColl.get(), 0, aGest, V, 0); }

void TToolsBase::BagaPondereLinii(int64_t Obiect, double V, double VV)
{
    // Without a second value the first is used for both slots.
    if (std::fabs(VV) < 1e-300)
        VV = V;
    BagaPondere(LiniiColl.get(), 0, Obiect, V, VV);
}

void TToolsBase::BagaPonderePart(int64_t Part, double V)
{
    BagaPondere(PartColl.get(), 0, Part, V, 0);
    // The total must grow by the same V as PartColl, so that the parts can be weighed against it.
    TotalPentruPondere += V;
}

void TToolsBase::BagaPondereDisc(int16_t Caz, int16_t ProcTVA, int64_t Cont, double V, double VV)
{
    // The rate is the code in both collections; the position is the account in the first and 0 in
    // the second. One rate used on two accounts therefore has two keys in DiscContColl and a
    // single one in DiscTVAColl.
    BagaPondereX(DiscContColl.get(), Caz, ProcTVA, Cont, V, VV);
    BagaPondereX(DiscTVAColl.get(), Caz, ProcTVA, 0, V, VV);
}

void TToolsBase::BagaLinieAvans(int32_t CodCC, int32_t Tip, double V)
{
    // The line goes into the collection shared through KConst and not into this engine, keyed with
    // the current document line.
    if (!KConst || !KConst->CodeLineColl)
        return;
    TLineRec r;
    std::memset(&r, 0, sizeof r);
    r.CodLinie = CodDetaliuDoc;
    r.TipVal = Tip;
    r.Cod = CodCC;
    r.Valoare[0] = V;
    KConst->CodeLineColl->AddRec(0, &r);
}

void TToolsBase::BagaPondereCasa(int64_t Casa, double V, TQlvSQLConnection *aConnection)
{
    if (Casa == 0)
        return;
    const TAnLuna l = LunaLucru();
    int64_t cod1 = 0, cod = 0;
    BankContAreCaractContabInLuna(Casa, l.An, l.Luna, cod1, cod, aConnection);
    // CasaColl takes ownership and EmptyCasaColl deletes the nest. Its account is resolved at
    // once, and the value is kept in K as its weight.
    auto *n = new TContNestObj("Cont sursa pentru Casa", KConst);
    n->SetNest(5, Casa, 0, 6, cod, 2, String());
    n->InitCont();
    n->K = V;
    CasaColl.Add(n);
}

// ---- VAT pro-rata ----

void CalcNededProRata(bool FactAviz, int32_t TipTVA, int32_t TVANeded, double KProRata, double ValTVAExtern,
                      double UnitTVAExtern, double &ValTVAChelt, double &kTVAChelt, double &ValTVANeded,
                      double &kTVANeded, int32_t CodContIO, TKConst *aKConst)
{
    TKConst *k = aKConst ? aKConst : KConst;
    // The outputs are cleared first because pune adds to them. For TipTVA 3, and for cases that
    // match nothing below, they stay 0.
    ValTVAChelt = kTVAChelt = ValTVANeded = kTVANeded = 0;
    if (TipTVA == 3)
        return;
    // When the account counts as a non-deductible expense, the share goes to the expense outputs,
    // and cases 0 and 2 then take the full VAT without the pro-rata.
    const bool chelt = CodContIO != 0 && k && k->ENededChelt(CodContIO);
    auto pune = [&](double v, double u, const char *Constanta, bool laChelt)
    {
        // A share goes to the non-deductible outputs only when the named constant is 1, the
        // document is not FactAviz and the account is not an expense one. Otherwise it goes to the
        // expense outputs; value and unit value go the same way.
        const bool neded = !laChelt && !FactAviz && k && k->AsInteger(Constanta) == 1;
        (neded ? ValTVANeded : ValTVAChelt) += v;
        (neded ? kTVANeded : kTVAChelt) += u;
    };
    const double v = ValTVAExtern, u = UnitTVAExtern, kp = KProRata;
    switch (TVANeded)
    {
    case 0:
        // With VAT of 100 and a pro-rata of 0.2 the share is 20; for an expense account it is the
        // whole 100.
        if (TipTVA == 4)
            chelt ? pune(v, u, "", true) : pune(v * kp, u * kp, "TipTVAMixtX", false);
        break;
    case 1:
        pune(v, u, "TipTVAMixt100", chelt);
        break;
    case 2:
        chelt ? pune(v, u, "", true) : pune(v * kp, u * kp, "TipTVAMixtX", false);
        break;
    case 3:
        // Half is taken whatever the pro-rata. For TipTVA 4 the pro-rata is then applied to the
        // other half: 100 at 0.2 gives 50 plus 10, so 60. The two parts obey different constants
        // and may land in different outputs. For an expense account only the 50 is taken.
        pune(v * 0.5, u * 0.5, "TipTVAMixt100", chelt);
        if (TipTVA == 4 && !chelt)
            pune(v * 0.5 * kp, u * 0.5 * kp, "TipTVAMixtX", false);
        break;
    default:
        break;
    }
}
