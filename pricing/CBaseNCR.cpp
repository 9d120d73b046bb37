// The postings of credit notes for commercial discounts.
#include "pricing/CBaseNCR.h"

#include "framework/data/QlvDBDataModule.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"

#include <functional>

namespace
{
// One kind of posting: Litera selects it in Make, Obs goes in brackets after the partner's name in
// the journal remark, and Nr becomes CodDetaliuDoc. Rows of kind 'T' thus end in "(disc.termen)"
// and carry 2.
struct TFelNota
{
    QChar Litera;
    const char *Obs;
    int Nr;
};
// 'Z' and 'z' are separate kinds read from the same table, so the letter must never be compared
// without regard to case.
const TFelNota kFeluri[] = {{'V', "disc.volum", 1}, {'T', "disc.termen", 2},      {'C', "disc.cantitate", 3},
                            {'P', "penalitati", 4}, {'Z', "corectie proviz.", 5}, {'z', "corectie discount", 6}};

const TFelNota *Fel(QChar c)
{
    for (const TFelNota &f : kFeluri)
        if (f.Litera == c)
            return &f;
    return nullptr;
}

// Num, Cod and Text accept a null table and an absent field and answer 0 or an empty string, so a
// cursor without an optional column does not raise an error. The price is that a misspelt column
// name goes unnoticed.
double Num(TDataSet *t, const char *camp)
{
    TField *f = t ? t->FindField(camp) : nullptr;
    return f ? f->AsFloat() : 0.0;
}

int64_t Cod(TDataSet *t, const char *camp)
{
    TField *f = t ? t->FindField(camp) : nullptr;
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

String Text(TDataSet *t, const char *camp)
{
    TField *f = t ? t->FindField(camp) : nullptr;
    return f ? f->AsString() : String();
}
} // namespace

TToolsNCredit::~TToolsNCredit()
{
    // The nests are plain owning pointers, so nothing else would release them. Inside a destructor
    // the call reaches this class's version even if a derived class overrides it.
    FreeNesturi();
}

void TToolsNCredit::InitConstante()
{
    TToolsBase::InitConstante();
}

// Takes the pointer by reference and fills it only when it is null; an existing nest keeps its old
// name.
TContNestObj *TToolsNCredit::Nest(TContNestObj *&n, const char *Nume)
{
    if (!n)
        n = new TContNestObj(Nume, KConst);
    return n;
}

void TToolsNCredit::InitNesturi()
{
    TToolsBase::InitNesturi();
    // Needed because Nest leaves existing objects alone: the partner nest's name depends on Kind,
    // which must be settled before this runs. Pointers obtained from the getters earlier are dead
    // afterwards.
    FreeNesturi();
    Nest(FNest_IOPart, Kind == dkIesiri ? "Cont partener facturi de intocmit" : "Cont partener facturi de primit");
    Nest(FNest_V, "Cont discount volum");
    Nest(FNest_T, "Cont discount termen");
    Nest(FNest_C, "Cont discount cantitate");
    Nest(FNest_P, "Cont penalitati");
    Nest(FNest_Z, "Cont provizion");
}

void TToolsNCredit::ResetNesturi()
{
    TToolsBase::ResetNesturi();
    for (TContNestObj *n : {FNest_IOPart, FNest_V, FNest_T, FNest_C, FNest_P, FNest_Z})
        if (n)
            n->Reset();
}

// The pointers are set to null as well as deleted, since the getters and IncarcaConturi take null
// as the sign to build the nests anew.
void TToolsNCredit::FreeNesturi()
{
    TToolsBase::FreeNesturi();
    for (TContNestObj **n : {&FNest_IOPart, &FNest_V, &FNest_T, &FNest_C, &FNest_P, &FNest_Z})
    {
        delete *n;
        *n = nullptr;
    }
}

// Any other TipDoc leaves Kind as it was.
void TToolsNCredit::SetDocKind()
{
    if (TipDoc == 58)
        Kind = dkIesiri;
    else if (TipDoc == 59)
        Kind = dkIntrari;
}

void TToolsNCredit::BindCursors()
{
    TToolsBase::BindCursors();
}

// Each general table slot holds one kind of discount, and MakeJurnRecs relies on this pairing:
// DTable is 'T', HTable 'V', LTable 'C', H1Table 'P' and L1Table 'Z' or 'z'. A name the module
// lacks gives null, which Make treats as nothing to post.
void TToolsNCredit::BindFromModule()
{
    auto t = [this](const char *nume) { return dynamic_cast<TDataSet *>(DBModule->FindComponent(nume)); };
    MTable = t("NoteCredit");
    DTable = t("NoteCreditT");
    HTable = t("NoteCreditV");
    LTable = t("NoteCreditC");
    H1Table = t("NoteCreditP");
    L1Table = t("NoteCreditZ");
    JTable = t("Jurnal1Doc");
    Jurnal = t("JurnalDoc");
    Rulaj = t("RulajDoc");
}

// Fills the same slots from the cursor object, in the same pairing as BindFromModule. If the
// object is of another type, the tables bound so far stay.
void TToolsNCredit::BindFromRefacereObj()
{
    auto *c = dynamic_cast<TRefacNoteCreditCursors *>(RefacereCursors);
    if (!c)
        return;
    MTable = c->NoteCredit;
    DTable = c->NoteCreditT;
    HTable = c->NoteCreditV;
    LTable = c->NoteCreditC;
    H1Table = c->NoteCreditP;
    L1Table = c->NoteCreditZ;
    JTable = c->Jurnal1Doc;
    Jurnal = c->JurnalDoc;
    Rulaj = c->RulajDoc;
}

// Builds the nests at first use and resolves the account only while the nest is still Virgin, so
// repeated calls per row cost little.
TContNestObj *TToolsNCredit::GetNest_IOPart()
{
    if (!FNest_IOPart)
        InitNesturi();
    if (FNest_IOPart->Virgin)
        FNest_IOPart->InitCont();
    return FNest_IOPart;
}

#define NCR_NEST_GETTER(Name, Field)                                                                                   \
    TContNestObj *TToolsNCredit::Name()                                                                                \
    {                                                                                                                  \
        if (!Field)                                                                                                    \
            InitNesturi();                                                                                             \
        if (Field->Virgin)                                                                                             \
            Field->InitCont();                                                                                         \
        return Field;                                                                                                  \
    }
NCR_NEST_GETTER(GetNest_V, FNest_V)
NCR_NEST_GETTER(GetNest_T, FNest_T)
NCR_NEST_GETTER(GetNest_C, FNest_C)
NCR_NEST_GETTER(GetNest_P, FNest_P)
NCR_NEST_GETTER(GetNest_Z, FNest_Z)
#undef NCR_NEST_GETTER

void TToolsNCredit::IncarcaConturi()
{
    // The local table below copies the nest pointers, so the nests have to exist before it is
    // filled.
    if (!FNest_V)
        InitNesturi();
    struct Cont
    {
        TContNestObj *n;
        const char *camp;
        bool *chelt, *venit;
    } conturi[] = {{FNest_V, "CODCONTV", &CheltV, &VenitV},
                   {FNest_T, "CODCONTT", &CheltT, &VenitT},
                   {FNest_C, "CODCONTC", &CheltC, &VenitC},
                   {FNest_P, "CODCONTP", &CheltP, &VenitP},
                   {FNest_Z, "CODCONTZ", &CheltZ, &VenitZ}};
    // Cleared for every document, because the loop skips accounts without a code and would leave
    // them the previous document's flags.
    for (bool *f : {&CheltV, &CheltT, &CheltC, &CheltP, &CheltZ, &CheltZmic, &VenitV, &VenitT, &VenitC, &VenitP,
                    &VenitZ, &VenitZmic})
        *f = false;
    for (const Cont &c : conturi)
    {
        const int64_t cod = Cod(MTable, c.camp);
        // Done before the check on the code, so a missing account also overwrites what the nest
        // held for the previous document.
        c.n->SetNest(0, 0, 0, 8, cod, 0, String());
        if (cod <= 0 || !KConst)
            continue;
        const String simbol = c.n->AsSimbolCont();
        // For the provision nest both answers are inverted: an expense account that is not also an
        // income account gives CheltZ false and VenitZ true.
        const bool chelt = KConst->EChelt(simbol, cod), venit = KConst->EVenit(simbol, cod);
        // a provision account counts the other way round
        *c.chelt = c.n == FNest_Z ? !chelt : chelt;
        *c.venit = c.n == FNest_Z ? !venit : venit;
    }
    CodPart = Cod(MTable, "CODPART");
    if (FromModule && KConst && CodPart > 0)
        KConst->SetNPartArray(IntToStr(CodPart));
    CIOPart = CodPart > 0 ? GetCodIOPart(CodPart) : 0;
    // Emptied first, so a partner that cannot be found leaves no name from the document before.
    DenPart.clear();
    if (KConst && CodPart > 0)
        if (TDataSet *p = KConst->GetNPartCaractLuna();
            p && p->Active() && p->Locate("CODPART", Variant(static_cast<long long>(CodPart)), {}))
            if (TField *f = p->FindField("Den_Part"))
                DenPart = f->AsString();
    FNest_IOPart->SetNest(3, CodPart, 2, 4, CIOPart, Kind == dkIntrari ? 17 : 18, String());
}

// Prepares the document, posts each discount table in turn and then solves the journal. A document
// that InitDocument marks with StopContabilitate counts as a success without postings. Exceptions
// from any step end as a message and a false result, and MesajAbandon receives the outcome in
// either case.
bool TToolsNCredit::MakeJurnRecs(TDataSet *aErrTable, bool WithProgress)
{
    bool ok = false;
    try
    {
        InitDocument(StopContabilitate);
        if (StopContabilitate)
            ok = true;
        else
        {
            SetCursSitValuta(true);
            // Must come before the Make calls: they use the partner name, the nests and the
            // expense and income flags loaded here.
            IncarcaConturi();
            Document = "NCR " + Text(MTable, "SERIADOC") + "-" + Text(MTable, "NRDOC");
            CodDocument = MTable && MTable->FieldCount() > 0 ? MTable->Fields(0)->AsLargeInt() : 0;
            SubunitateJurnal = Cod(MTable, "SUBUNITATEA");
            CodTVASubunit = KConst ? KConst->GetCodTVAFilial(SubunitateJurnal) : 0;
            const int64_t corectie = Cod(MTable, "CORECTIE");
            // The chain stops at the first table that fails, so SolveJurnal runs only when all of
            // them were posted. CORECTIE 1 posts the last table as 'Z', 2 posts it as 'z', and any
            // other value leaves it out.
            ok = Make(DTable, 'T', WithProgress) && Make(HTable, 'V', WithProgress) &&
                 Make(LTable, 'C', WithProgress) && Make(H1Table, 'P', WithProgress) &&
                 (corectie == 1   ? Make(L1Table, 'Z', WithProgress)
                  : corectie == 2 ? Make(L1Table, 'z', WithProgress)
                                  : true) &&
                 SolveJurnal();
        }
    }
    catch (const Exception &e)
    {
        // the reason first, then the abandon message
        MultiLangMsgDlg(e.Message(), Document, mtError, taCenter, {mbOK}, mbOK, 0);
        ok = false;
    }
    MesajAbandon(ok, aErrTable);
    return ok;
}

bool TToolsNCredit::Make(TDataSet *Table, QChar Tip, bool WithProgress)
{
    // A table that is null or closed has nothing to post and must not break the chain in
    // MakeJurnRecs.
    if (!Table || !Table->Active())
        return true;
    if (Tip == QChar(0))
        Tip = 'V';
    const TFelNota *fel = Fel(Tip);
    Table->DisableControls();
    // Switches the controls back on at every exit, including the early return for a failed row and
    // an exception.
    struct Reactivare
    {
        TDataSet *t;
        ~Reactivare() { t->EnableControls(); }
    } reactivare{Table};
    for (Table->First(); !Table->Eof(); Table->Next())
    {
        if (WithProgress && OnProgres)
            OnProgres();
        ObservatiiJurnal = LeftStr(DenPart, 100) + "(" + (fel ? fel->Obs : "") + ")";
        // The buffer is emptied before each row and added to the journal after it, so one row's
        // entries do not mix with the next. A row that fails returns before AddToJurnColl.
        EmptyJurnColl(&BufColl, false);
        Gest = 0;
        CodDetaliuDoc = fel ? fel->Nr : 0;
        if (!DoJurnNoteCredit(Table, Tip))
            return false;
        AddToJurnColl();
    }
    return true;
}

// Posts one row: picks the two accounts and the expense and income flags by letter, works out the
// signed amount, then lets Kind and the flags decide the order of the accounts. An unknown letter
// posts nothing and still succeeds.
bool TToolsNCredit::DoJurnNoteCredit(TDataSet *Table, QChar Tip)
{
    // Only the change is posted: VALOARE 120 with VALOAREOLD 100 gives 20, and equal values give
    // 0.
    const double a = Num(Table, "VALOARE") - Num(Table, "VALOAREOLD");
    const bool split = KConst && KConst->K_SplitJurnal && KConst->K_SplitJurnal->AsBoolean();
    const int64_t subunit = split ? SubunitateGest(Gest) : SubunitateJurnal;
    CentruCost = Cod(Table, "CODCENTRU");
    AnalizaNod = Cod(Table, "CODANALIZANOD");
    TContNestObj *primul = nullptr, *doilea = nullptr;
    bool chelt = false, venit = false;
    double suma = a;
    switch (Tip.unicode())
    {
    case 'V':
        primul = GetNest_V(), chelt = CheltV, venit = VenitV;
        break;
    case 'T':
        primul = GetNest_T(), chelt = CheltT, venit = VenitT;
        break;
    case 'C':
        primul = GetNest_C(), chelt = CheltC, venit = VenitC;
        break;
    case 'P':
        primul = GetNest_P(), chelt = CheltP, venit = VenitP;
        break;
    case 'Z':
    case 'z':
        // Here the partner nest comes first and the provision nest second, the reverse of the
        // other kinds, where doilea is filled in after the switch.
        primul = GetNest_IOPart(), doilea = GetNest_Z(), chelt = CheltZ, venit = VenitZ;
        if (Tip == 'Z')
            suma = -a;
        else
        {
            if (Kind == dkIesiri)
                suma = -a;
            // Applies to rows without a source document on a note in foreign currency. On a
            // dkIesiri note, a difference of 20 at CURS 5 becomes -20 and then -100.
            if (Cod(MTable, "CORECTIE") == 2 && Cod(MTable, "CODMONEDA") > 0 && Cod(Table, "CODDOC") == 0)
                suma *= Num(MTable, "CURS");
        }
        break;
    default:
        return true;
    }
    if (!doilea)
        doilea = GetNest_IOPart();
    // Swapping the accounts and negating the amount go together. With suma 20 the usual call is
    // primul, doilea, 20, while an income account gives doilea, primul, -20. Changing only one of
    // the two would reverse the posting.
    if (Kind == dkIntrari)
        return venit ? PutInBook(doilea->Cell, primul->Cell, -suma, Gest, subunit, 0)
                     : PutInBook(primul->Cell, doilea->Cell, suma, Gest, subunit, 0);
    // The mirror case, tested on the expense flag. A 'Z' row with a difference of 20 has suma -20:
    // with CheltZ set it posts partner, provision, 20, otherwise provision, partner, -20.
    if (Kind == dkIesiri)
        return chelt ? PutInBook(primul->Cell, doilea->Cell, -suma, Gest, subunit, 0)
                     : PutInBook(doilea->Cell, primul->Cell, suma, Gest, subunit, 0);
    return true;
}
