// The keyed collections of fixed-size records, the unit-of-measure rounding and the small shared routines.
#include "session/cContCon.h"

#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/Rotunjiri.h"

#include <cstdlib>

bool UseJurnIndex = true;
bool UseJurnOld = false;
bool ShuntareEroareDeKKTdelaFreeLaIndexTbl = false;
// CC_UpdateTable returns without writing while this is false, which is its value at the start.
bool Service_CentreC = false;

// The text of delivery type k sits at index k - 1, so the entries must keep the order of the codes
// 1 to 5 that AlegeTipLivrare gives out.
const char *const TipLivrareTexte[5] = {"1.Ridicata  ", "2.Custodie", "3.Nesosita   ", "4.De ridicat ",
                                        "5.Custodie curier/terti"};

// Turns a nest kind into the hundreds that ContForJurnal takes: 9 gives 900 and -2 gives -200,
// while 11 is out of range and gives 0. GetContForJurnal divides by 100 again.
int32_t NestVal(int Kind)
{
    return (Kind >= -2 && Kind <= 10) ? Kind * 100 : 0;
}

int32_t BazaVal(int Kind)
{
    return (Kind >= 0 && Kind <= 14) ? Kind * 100 : 0;
}

// ---- key index ----

int TKeyIndex::Find(const void *key) const
{
    // fromRawData wraps the caller's bytes without copying them, which is enough for a search;
    // KeySize bytes must be readable at key.
    const auto it = map_.find(QByteArray::fromRawData(static_cast<const char *>(key), KeySize));
    return it == map_.end() ? -1 : it->second;
}

void TKeyIndex::Add(const void *key, int pos)
{
    // Here the bytes are copied, because the entry outlives the caller's buffer.
    map_.emplace(QByteArray(static_cast<const char *>(key), KeySize), pos);
}

void TKeyIndex::Remove(const void *key)
{
    map_.erase(QByteArray::fromRawData(static_cast<const char *>(key), KeySize));
}

// Closes the gap left by a removed list position: with position 2 gone, the entries at 3 and 4
// become 2 and 3.
void TKeyIndex::ShiftAfter(int pos)
{
    for (auto &kv : map_)
        if (kv.second > pos)
            --kv.second;
}

namespace
{
// Raw byte copy allocated with malloc, so the collections must release it with free, and records
// must not own memory through pointers.
uint8_t *CopyRec(const void *p, int size)
{
    auto *r = static_cast<uint8_t *>(std::malloc(size_t(size)));
    std::memcpy(r, p, size_t(size));
    return r;
}
} // namespace

// ---- TSearchColl ----

TSearchColl::TSearchColl(int16_t aRecType, int16_t aKeySize, int16_t aRecSize)
    : RecType(aRecType), KeySize(aKeySize), RecSize(aRecSize), FIndex(aKeySize)
{
}

TSearchColl::~TSearchColl()
{
    Empty();
}

// Compares just the first KeySize bytes, padding included, so callers start from a zeroed record
// and fill in the key fields.
int32_t TSearchColl::ItemIndex(const void *aP) const
{
    return FIndex.Find(aP);
}

void TSearchColl::AddRecSearch(const void *aP)
{
    // A key already present keeps its first record; the new one is dropped, not merged.
    if (FIndex.Find(aP) >= 0)
        return;
    FIndex.Add(aP, Add(CopyRec(aP, RecSize)));
}

// The key is read from the record itself, so the index entry goes before the memory is freed; the
// later positions move down last.
void TSearchColl::DeleteSincron(int I)
{
    if (I < 0 || I >= Count())
        return;
    void *rec = Get(I);
    FIndex.Remove(rec);
    Delete(I);
    std::free(rec);
    FIndex.ShiftAfter(I);
}

void TSearchColl::Empty()
{
    for (int i = 0; i < Count(); ++i)
        std::free(Get(i));
    Clear();
    FIndex.Clear();
}

int64_t TSearchColl::CodContValue(const void *aP) const
{
    const int i = ItemIndex(aP);
    return i < 0 ? -1 : static_cast<const TFindNest *>(Get(i))->Cont;
}

String TSearchColl::SimbolValue(const void *aP) const
{
    const int i = ItemIndex(aP);
    return i < 0 ? String("-1") : static_cast<const TFindSimbol *>(Get(i))->Simbol.Get();
}

int32_t TSearchColl::TipValue(const void *aP) const
{
    const int i = ItemIndex(aP);
    return i < 0 ? -1 : static_cast<const TFindSimbol *>(Get(i))->Tip;
}

// Three answers: '\0' for a key not stored, otherwise '1' or '0' from the byte right after the
// key. CachedBool needs the first to tell unknown from false.
char TSearchColl::BoolValue(const void *aP) const
{
    const int i = ItemIndex(aP);
    if (i < 0)
        return '\0';
    return static_cast<const uint8_t *>(Get(i))[KeySize] ? '1' : '0';
}

// ---- TSearchJurnColl ----

TSearchJurnColl::TSearchJurnColl(int16_t akeySize) : KeySize(akeySize), FIndex(akeySize) {}

TSearchJurnColl::~TSearchJurnColl()
{
    Empty();
}

int32_t TSearchJurnColl::ItemIndex(const TJurnRec *aP) const
{
    return FIndex.Find(&aP->Index);
}

int64_t TSearchJurnColl::GetCod(const TJurnRec *aP) const
{
    const int i = ItemIndex(aP);
    return i < 0 ? 0 : static_cast<const TJurnRec *>(Get(i))->Cod;
}

// A second record with the same key adds its five amounts to the stored one; the other fields stay
// as the first record brought them.
void TSearchJurnColl::AddRec(const TJurnRec *aP)
{
    const int i = ItemIndex(aP);
    if (i < 0)
    {
        auto *r = reinterpret_cast<TJurnRec *>(CopyRec(aP, sizeof(TJurnRec)));
        FIndex.Add(&r->Index, Add(r));
        return;
    }
    auto *r = static_cast<TJurnRec *>(Get(i));
    r->Valoare += aP->Valoare;
    r->ValoareV += aP->ValoareV;
    r->ValoareG += aP->ValoareG;
    r->Valoare_IFRS += aP->Valoare_IFRS;
    r->ValoareV_IFRS += aP->ValoareV_IFRS;
}

void TSearchJurnColl::Empty()
{
    for (int i = 0; i < Count(); ++i)
        std::free(Get(i));
    Clear();
    FIndex.Clear();
}

// ---- TMyColl ----

TMyColl::TMyColl(int16_t aIO, int16_t aKeySize, int16_t aRecSize, int16_t aArrays)
    : IO(aIO), KeySize(aKeySize), RecSize(aRecSize), Arrays(aArrays), FIndex(aKeySize)
{
}

TMyColl::~TMyColl()
{
    Empty();
}

int32_t TMyColl::KeyIndex(const void *aP) const
{
    return FIndex.Find(aP);
}

double *TMyColl::Pair(uint8_t *rec, int k) const
{
    // Pairs counted from the record's end: one pair the last; two the second-to-last and the last; three the
    // second-to-last, the third-to-last and the last.
    static const int Supliment[3][3] = {{0, 0, 0}, {16, 0, 0}, {16, 32, 0}};
    // With Arrays 3 and RecSize 80, pairs 1, 2 and 3 start at bytes 48, 32 and 64. Arrays and k
    // must lie between 1 and 3.
    const int back = Supliment[Arrays - 1][k - 1];
    return reinterpret_cast<double *>(rec + RecSize - 16 - back);
}

// aCare, 0 or 1, picks which double of each pair is summed; a new key stores the whole record,
// both doubles included.
void TMyColl::AddRec(uint8_t aCare, const void *aP)
{
    const int i = KeyIndex(aP);
    if (i < 0)
    {
        FIndex.Add(aP, Add(CopyRec(aP, RecSize)));
        return;
    }
    auto *stored = static_cast<uint8_t *>(Get(i));
    auto *src = const_cast<uint8_t *>(static_cast<const uint8_t *>(aP));
    for (int k = 1; k <= Arrays; ++k)
    {
        double a, b;
        std::memcpy(&a, reinterpret_cast<uint8_t *>(Pair(src, k)) + 8 * aCare, 8);
        std::memcpy(&b, reinterpret_cast<uint8_t *>(Pair(stored, k)) + 8 * aCare, 8);
        b += a;
        std::memcpy(reinterpret_cast<uint8_t *>(Pair(stored, k)) + 8 * aCare, &b, 8);
    }
}

// Zeroes the double that IO selects in each pair, and keeps the records and the index in place.
void TMyColl::ResetSecondValues()
{
    const double zero = 0;
    for (int i = 0; i < Count(); ++i)
        for (int k = 1; k <= Arrays; ++k)
            std::memcpy(reinterpret_cast<uint8_t *>(Pair(static_cast<uint8_t *>(Get(i)), k)) + 8 * IO, &zero, 8);
}

void TMyColl::Empty()
{
    for (int i = 0; i < Count(); ++i)
        std::free(Get(i));
    Clear();
    FIndex.Clear();
}

// ---- routines ----

double QlvRoundZecimale(double V, int64_t CodUM1, bool Principala, TKConst *aKconst)
{
    // Six decimals stand when the unit is 0, the units table is missing or closed, or the unit is
    // not found.
    int Z = 6;
    TKConst *k = aKconst ? aKconst : KConst;
    if (CodUM1 != 0 && k && k->NUM1 && k->NUM1->Active())
    {
        TQlvDBSQLTable *t = k->NUM1.get();
        if (Principala)
        {
            // FindKey searches by the current index, so the index has to be chosen first.
            if (t->IndexName().compare("CODUMP", Qt::CaseInsensitive) != 0)
                t->SetIndexName("CODUMP");
            if (t->FindKey({Variant(CodUM1), Variant(0)}))
                Z = t->FieldByName("ZECIMALE")->AsInteger();
        }
        else
        {
            if (t->IndexName().compare("CODUM1", Qt::CaseInsensitive) != 0)
                t->SetIndexName("CODUM1");
            if (t->FindKey({Variant(CodUM1)}))
                Z = t->FieldByName("ZECIMALE")->AsInteger();
        }
    }
    return QlvRound(V, Z);
}

namespace
{
int64_t TipUMSpeciale(TKConst *aKConst)
{
    TKConst *k = aKConst ? aKConst : KConst;
    return (k && k->K_TipUMSpeciale) ? k->K_TipUMSpeciale->AsInteger() : 0;
}
} // namespace

bool UMIndependente(TKConst *aKConst)
{
    return TipUMSpeciale(aKConst) < 2;
}

bool UMCorelate(TKConst *aKConst)
{
    return TipUMSpeciale(aKConst) == 2;
}

bool UMRelationate(TKConst *aKConst)
{
    return TipUMSpeciale(aKConst) == 3;
}

int AlegeTipLivrare(TWinControl *Sender, int aTip)
{
    // A type of 0 becomes 1 before the list opens, so a cancelled choice also returns 1 for it.
    if (aTip == 0)
        aTip = 1;
    TQlvListDlg dlg(nullptr);
    dlg.SetSorted(true);
    dlg.SetCaption("Tip marfa");
    for (int k = 1; k <= 5; ++k)
    {
        auto *item = new TQlvDBListDlgItem;
        item->Display = TipLivrareTexte[k - 1];
        item->Cod = k;
        dlg.Add(item);
    }
    for (int i = 0; i < dlg.Count(); ++i)
        if (static_cast<TQlvDBListDlgItem *>(dlg.GetItem(i))->Cod == aTip)
            dlg.SetSelectedIndex(i);
    dlg.SetVisibleItems(dlg.Count() + 1);
    const int i = dlg.Execute(Sender);
    return i < 0 ? aTip : int(static_cast<TQlvDBListDlgItem *>(dlg.GetItem(i))->Cod);
}
