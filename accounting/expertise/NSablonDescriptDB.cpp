// Descriptor templates' data module: the template and its lines, the checks before a save, the value choice,
// the equal split and the lookup of one descriptor's templates.
#include "accounting/expertise/NSablonDescriptDB.h"

#include "accounting/expertise/SablonDescriptFrm.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"

#include <memory>

// Maintains templates that split a descriptor into values with percentages. Lines enter through
// AdaugaValoare, get their shares by editing or from ImparteEgal, and sablonDescriptValidatePost
// lets the template be saved only when the shares make 100. The methods work on the current
// position of the one shared line table, and each first settles a line still being edited: they
// post it, except StergeLiniile, which cancels it. CodDescriptor narrows the small list and must
// be set before that list builds its SQL.
TDBSablonDescript *DBSablonDescript = nullptr;

namespace
{
// New lines carry keys below 0 until the server gives them theirs.
int64_t cheieNoua = 0;

bool InEditare(TDataSet *d)
{
    return d->State() == dsEdit || d->State() == dsInsert;
}

// Needs m->sablonDescript to exist already, since the view is tied to it here.
TQlvDBDataViewInfo *Vedere(TDBSablonDescript *m, const char *Name)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(Name);
    v->SetCaption("Sabloane descriptori");
    v->Package = "PKG_SABLONDESCRIPT";
    v->PermissionName = "DESCRIPT";
    v->ViewMode = vmQuery;
    v->SetTable(m->sablonDescript);
    return v;
}
} // namespace

TDBSablonDescript::TDBSablonDescript(TComponent *AOwner, TConnection *UseSQLConnection)
    : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBSablonDescript");
    sablonDescript = new TQlvDBMasterTable(this);
    sablonDescript->SetName("sablonDescript");
    sablonDescript->SetTableName("TMP_SABLONDESCRIPT");
    sablonDescript->UpdateOptions().KeyFields = "CODSABLON";
    sablonDescript->SetClearTempsName("EMPTY_TEMPTABLES");
    sablonDescript->SetCachedUpdates(true);
    sablonDescript->SetEditMode({eoAdd, eoAddChild, eoView, eoEdit, eoDelete});
    sablonDescript->OnValidatePost = [this](TObject *s, bool &c) { sablonDescriptValidatePost(s, c); };

    sablonDescript1 = new TQlvDBDetailTable(this);
    sablonDescript1->SetName("sablonDescript1");
    sablonDescript1->SetTableName("TMP_SABLONDESCRIPT1");
    sablonDescript1->UpdateOptions().KeyFields = "CODSABLONDESCRIPT1";
    sablonDescript1->SetCachedUpdates(true);
    sablonDescript1->SetMasterTable(sablonDescript);
    sablonDescript1->AfterOpen = [](TDataSet *d)
    {
        // The check skips the format when the opened table has fewer columns. Five decimals match
        // the precision at which the sum is checked before a save.
        if (fSD1_Procent < d->FieldCount())
            d->Fields(fSD1_Procent)->SetDisplayFormat("##0.#####");
    };

    ViewMare = Vedere(this, "ViewMare");
    ViewMare->Columns = {{"DEN_SABLON", "Sablon"}, {"DEN_DESCRIPTOR", "Descriptor"}};
    ViewMare->Detailed = true;
    ViewMare->SetEditMode({eoAdd, eoAddChild, eoView, eoEdit, eoDelete});
    ViewMare->SQL()->SetText("SELECT * FROM <OWNER>.V_SABLONDESCRIPT");
    ViewMic = Vedere(this, "ViewMic");
    ViewMic->Columns = {{"DEN_SABLON", "Sablon"}};
    ViewMic->SetEditMode({eoAddChild, eoView});
    ViewMic->InfoDecodeTable = "SABLONDESCRIPT";
    ViewMic->PersistanceEnabled = true;
    ViewMic->OnCustomizeSqlText = [this](TObject *s) { ViewMicBeforeOpen(s); };
    // Run once by hand so that the view has its SQL before the event first fires.
    ViewMicBeforeOpen(ViewMic);
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMic})
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmSablonDescript(o); });
}

TDBSablonDescript::~TDBSablonDescript()
{
    if (DBSablonDescript == this)
        DBSablonDescript = nullptr;
}

TQlvDBModule *TDBSablonDescript::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBSablonDescript(AOwner, UseSQLConnection);
}

// Rewrites the whole text at each call, so a changed CodDescriptor replaces the former filter; 0
// or less lists the templates of all descriptors.
void TDBSablonDescript::ViewMicBeforeOpen(TObject *)
{
    String sql = "SELECT * FROM <owner>.V_SABLONDESCRIPT";
    if (CodDescriptor > 0)
        sql += " where CODDESCRIPTOR = " + IntToStr(CodDescriptor);
    ViewMic->SQL()->SetText(sql);
}

// Checks the name, then the descriptor, then the sum, and stops at the first that fails. CanPost
// starts false so that the early returns refuse the save.
void TDBSablonDescript::sablonDescriptValidatePost(TObject *, bool &CanPost)
{
    CanPost = false;
    if (!TestAsString(sablonDescript->Fields(fSD_Denumire), String(), "Introdu denumire sablon !", nullptr))
        return;
    if (!TestAsInteger(sablonDescript->Fields(fSD_CodDescriptor), 0, "Alege un descriptor !", nullptr))
        return;
    TDataSet *l = sablonDescript1;
    // A line still being edited is posted first, so that its percentage counts in the sum.
    if (InEditare(l))
        l->Post();
    double suma = 0;
    {
        l->DisableControls();
        // The destructor turns the controls back on even when reading a line throws.
        struct Reda
        {
            TDataSet *d;
            ~Reda() { d->EnableControls(); }
        } reda{l};
        const TBookmark semn = l->GetBookmark();
        for (l->First(); !l->Eof(); l->Next())
            suma += l->Fields(fSD1_Procent)->AsFloat();
        l->GotoBookmark(semn);
    }
    // Rounding removes the binary residue of adding fractions, which is what makes the exact
    // comparison with 100 below workable. Three lines of 33.33333 give 99.99999, so the save is
    // refused with 0.00001 reported as missing.
    suma = QlvRound(suma, 5);
    if (suma < 100)
        MultiLangMsgDlg(Format("Mai ai de distribuit o diferenta de %s procente", {FloatToStr(QlvRound(100 - suma, 5))}),
                        String(), mtError, taCenter, {mbOK}, mbOK, 0);
    else if (suma > 100)
        MultiLangMsgDlg(Format("Ai distribuit cu %s procente mai mult !", {FloatToStr(QlvRound(suma - 100, 5))}),
                        String(), mtError, taCenter, {mbOK}, mbOK, 0);
    CanPost = suma == 100;
}

// Returns false and adds nothing when the value is already on a line, the current one included, so
// a template holds each value once. On an empty table PeLiniaCurenta has no line to replace and a
// new one is appended.
bool TDBSablonDescript::AdaugaValoare(int64_t CodDescriptor1, const String &Valoare, bool PeLiniaCurenta)
{
    TDataSet *l = sablonDescript1;
    if (InEditare(l))
        l->Post();
    int linii = 0;
    bool exista = false;
    {
        const TBookmark semn = l->GetBookmark();
        for (l->First(); !l->Eof(); l->Next())
        {
            ++linii;
            exista = exista || l->Fields(fSD1_CodDescriptor1)->AsLargeInt() == CodDescriptor1;
        }
        if (!l->IsEmpty())
            l->GotoBookmark(semn);
    }
    if (exista)
        return false;
    const bool inLocul = PeLiniaCurenta && !l->IsEmpty();
    if (inLocul)
        l->Edit();
    else
    {
        l->Append();
        // Decremented before use: the first new line gets -1, the next -2, so unsaved lines never
        // share a key.
        l->Fields(fSD1_Cheie)->SetAsLargeInt(--cheieNoua);
    }
    l->Fields(fSD1_CodSablon)->SetValue(sablonDescript->Fields(fSD_CodSablon)->Value());
    l->Fields(fSD1_CodDescriptor1)->SetAsLargeInt(CodDescriptor1);
    l->Fields(fSD1_Valoare)->SetAsString(Valoare);
    // Counts the lines besides the one written. A sole line takes 100 %; with others present it
    // gets 0, even when it replaces a line that had a share, and the other lines keep theirs.
    // Replacing one of 3 lines leaves 2 others, hence 0.
    const int altele = inLocul ? linii - 1 : linii;
    l->Fields(fSD1_Procent)->SetAsFloat(altele == 0 ? 100 : 0);
    l->Post();
    return true;
}

// Each share is rounded to 2 decimals and the last one absorbs the difference, so that the total
// stays 100. For 3 lines the share is 33.33, the rest ends at 0.01 and the last gets 33.34; for 6
// the share is 16.67, the rest ends at -0.02 and the last gets 16.65. N below 1 gives an empty
// list.
std::vector<double> TDBSablonDescript::ProcenteEgale(int N)
{
    std::vector<double> r;
    if (N < 1)
        return r;
    const double cota = QlvRound(100.0 / N, 2);
    double rest = 100;
    for (int i = 1; i <= N; ++i)
    {
        rest = QlvRound(rest - cota, 2);
        r.push_back(i == N ? QlvRound(cota + rest, 2) : cota);
    }
    return r;
}

// Overwrites the percentages already set, in the table's order, so the last line takes the
// rounding difference. The pending line is posted before counting, otherwise the shares might not
// match the number of lines.
void TDBSablonDescript::ImparteEgal()
{
    TDataSet *l = sablonDescript1;
    if (InEditare(l))
        l->Post();
    const std::vector<double> p = ProcenteEgale(l->RecordCount());
    size_t i = 0;
    for (l->First(); !l->Eof() && i < p.size(); l->Next(), ++i)
    {
        l->Edit();
        l->Fields(fSD1_Procent)->SetAsFloat(p[i]);
        l->Post();
    }
}

void TDBSablonDescript::StergeLiniile()
{
    TDataSet *l = sablonDescript1;
    // Cancelled rather than posted, since the line is to disappear anyway; a line never posted is
    // gone at this point.
    if (InEditare(l))
        l->Cancel();
    while (!l->IsEmpty())
    {
        l->Last();
        l->Delete();
    }
}
