// The common pattern of the monthly accounting configurations.
#include "nomenclatures/ConfigLunaDB.h"

#include "documents/JurnDocs.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"
#include "tools/QlvTools.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/utils/QlvCtrl32Tools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <cmath>

namespace
{
// Runs a master record with monthly descriptions through its editing cycle. Opening the monthly
// table creates the helper that knows the current month and the tracked values; closing it
// destroys the helper, so the methods here test for null. Initial tracked values are read before
// an edit and current ones when a save check visits the current description. The save then
// compares the two, marks the affected documents, and lets the post go on only if nothing was
// declined. After the post the cached configuration is refreshed.
void Eroare(const String &Msg, const String &Titlu)
{
    qlvdata::ShowMessage(Msg, Titlu, qlvdata::TMsgDlgKind::Error);
}

String LunaScurta(int32_t Luna)
{
    static const char *const nume[] = {"Ian", "Feb", "Mar", "Apr", "Mai", "Iun",
                                       "Iul", "Aug", "Sep", "Oct", "Noi", "Dec"};
    // Months count from 1 and the array from 0; a month outside 1 to 12 gives an empty text
    // instead of reading past the array.
    return Luna >= 1 && Luna <= 12 ? String(nume[Luna - 1]) : String();
}

// A column the dataset does not have reads as 0, just like a null one, so the account checks work
// on views with fewer columns.
int64_t Val(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}
} // namespace

TConfigLunaDB::TConfigLunaDB(TComponent *AOwner, TConnection *UseSQLConnection, const TConfigLunaKind &Kind)
    : TQlvDBModule(AOwner, UseSQLConnection), FKind(Kind)
{
    Table = new TQlvDBMasterTable(this);
    Table->SetName("Table");
    Table->SetTableName(FKind.Master);
    Table->UpdateOptions().KeyFields = FKind.Key;
    Table->SetClearTempsName("EMPTY_TEMPTABLES");
    Table->SetCachedUpdates(true);
    Table->SetEditMode({eoAdd, eoAddChild, eoView, eoEdit, eoDelete});
    Luna = new TQlvDBDetailTable(this);
    Luna->SetName("Luna");
    Luna->SetTableName(FKind.Luna);
    Luna->UpdateOptions().KeyFields = FKind.LunaKey;
    Luna->SetCachedUpdates(true);
    Luna->SetMasterTable(Table);

    Table->OnNewRecord = [this](TDataSet *d) { TableNewRecord(d); };
    Table->OnValidatePost = [this](TObject *s, bool &c) { TableValidatePost(s, c); };
    Table->BeforeNetEdit = [this](TObject *s) { TableBeforeNetEdit(s); };
    Table->AfterNetPost = [this](TObject *s) { TableAfterNetPost(s); };
    // The index name is cleared before each open because LunaAfterOpen indexes the newly opened
    // data itself through IndexAnLuna.
    Luna->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    Luna->AfterOpen = [this](TDataSet *d) { LunaAfterOpen(d); };
    Luna->OnNewRecord = [this](TDataSet *d) { LunaNewRecord(d); };
    Luna->AfterInsert = [this](TDataSet *d) { LunaAfterInsert(d); };
    Luna->AfterPost = [this](TDataSet *)
    {
        if (DetailObj)
            DetailObj->CompleteazaCampuriAdaugate();
    };
    // The helper is built on the open monthly table, so it goes when the table closes;
    // LunaAfterOpen makes a new one at the next open.
    Luna->AfterClose = [this](TDataSet *) { DetailObj.reset(); };
}

// Defined here and not in the header, where TDetailAnLuna is only declared: unique_ptr needs the
// complete type to delete it.
TConfigLunaDB::~TConfigLunaDB() = default;

TQlvDBDataViewInfo *TConfigLunaDB::NewView(const char *Name, const String &Caption, const String &Sql)
{
    auto *v = new TQlvDBDataViewInfo(this);
    v->SetName(Name);
    v->SetCaption(Caption);
    v->Package = FKind.Package;
    v->PermissionName = FKind.Rights;
    v->ViewMode = vmQuery;
    v->SQL()->SetText(Sql);
    // one record by its code: TMP_X is the working copy of X, V_X its browse view
    v->SQLFilteredByPK()->SetText("SELECT * FROM <OWNER>.V_" + Copy(FKind.Master, 5) + " WHERE " + FKind.Key +
                                  " = <pk_code>");
    v->SetEditMode({eoAdd, eoAddChild, eoView, eoEdit, eoDelete});
    v->SetTable(Table);
    if (auto f = FindEditFormClass(FKind.EditForm))
        v->SetEditClass(f);
    return v;
}

int64_t TConfigLunaDB::Cod() const
{
    // The key must be the first column of the master table, since it is read by position; 0 stands
    // for no current record.
    return Table->Active() && !Table->IsEmpty() ? Table->Fields(0)->AsLargeInt() : 0;
}

bool TConfigLunaDB::AreDescriereCurenta() const
{
    return DetailObj && !(DetailObj->AnStartCurent == 0 && DetailObj->LunaStartCurenta == 0);
}

int32_t TConfigLunaDB::StartCurent() const
{
    // March 2024 gives 2024 * 12 + 3 = 24291, so months compare as plain numbers across years.
    return DetailObj ? CodLuna(DetailObj->AnStartCurent, DetailObj->LunaStartCurenta) : 0;
}

int32_t TConfigLunaDB::SfarsitCurent() const
{
    if (!DetailObj || (DetailObj->AnSfarsitCurent == 0 && DetailObj->LunaSfarsitCurenta == 0))
        return 0;
    return CodLuna(DetailObj->AnSfarsitCurent, DetailObj->LunaSfarsitCurenta);
}

void TConfigLunaDB::TableNewRecord(TDataSet *)
{
    if (!Luna->Active())
        return;
    // Append runs LunaNewRecord, which ties the row to the master, and then LunaAfterInsert, which
    // sets its start month. A new configuration thus has its first description from the beginning.
    Luna->Append();
    Luna->Post();
    if (DetailObj)
        DetailObj->CompleteazaCampuriAdaugate();
}

void TConfigLunaDB::LunaAfterOpen(TDataSet *d)
{
    IndexAnLuna(d, Luna->Clone());
    // the months by name in the descriptions grid
    for (const char *n : {"LunaStart", "LunaSfarsit"})
        if (TField *f = d->FindField(n))
            f->OnGetText = [](TField *f, String &Text, bool)
            {
                const int l = f->IsNull() ? 0 : f->AsInteger();
                // ctTabLuni is indexed from 1, unlike the array in LunaScurta. An end month gets
                // leading dots so that it reads as the close of an interval; a null or invalid
                // month stays blank.
                const String nume = l >= 1 && l <= 12 ? ctTabLuni[l] : String();
                Text = f->FieldName().compare("LunaSfarsit", Qt::CaseInsensitive) == 0 && !nume.isEmpty() ? "..." + nume
                                                                                                          : nume;
            };
    DetailObj = std::make_unique<TDetailAnLuna>(Luna);
    for (int32_t c : FKind.Tracked)
        DetailObj->AddDirty({c}, {FKind.Kind});
    if (!FKind.Text.empty())
    {
        // AddDirtyStr takes exactly four columns, so unused places stay 0. TextSchimbat skips
        // indexes that are not above 0, which means column 0 cannot be tracked as text.
        int32_t t[4] = {0, 0, 0, 0};
        for (size_t i = 0; i < FKind.Text.size() && i < 4; ++i)
            t[i] = FKind.Text[i];
        DetailObj->AddDirtyStr(t[0], t[1], t[2], t[3]);
    }
    DetailObj->OnAddNewMonthRecord = [this](TDataSet *p, TDataSet *n) { DescriereLunaraNoua(p, n); };
}

void TConfigLunaDB::LunaNewRecord(TDataSet *d)
{
    // Links by position: the second monthly column has to be the master's key, and the first
    // master column supplies it.
    if (Table->Active() && d->FieldCount() > 1)
        d->Fields(1)->SetValue(Table->Fields(0)->Value());
}

void TConfigLunaDB::LunaAfterInsert(TDataSet *d)
{
    // the first description of a new configuration starts in the firm's first month, later ones in the working month
    bool primul = true;
    // The scan stops at the first row that already has a start year. Rows whose AnStart is null do
    // not count, so the row being added cannot pass for an earlier description.
    if (TMemTable *k = Luna->Clone())
        for (k->First(); primul && !k->Eof(); k->Next())
            primul = k->FieldByName("AnStart")->IsNull();
    IncepeRandLunar(d->FieldByName("AnStart"), d->FieldByName("LunaStart"), DetailObj.get(),
                    LunaRandNou(primul && !FKind.FirstAtWorkingMonth));
}

bool TConfigLunaDB::ContActiv(const Variant &Cont)
{
    if (Cont.IsNull() || !ConturiView)
        return false;
    // the copy looks at every account of the view, not only those its filter shows
    if (FKind.Kind != 2 && ConturiView->Filtered())
        ConturiView->SetFiltered(false);
    if (!ConturiView->Active())
        ConturiView->Open();
    // This moves the cursor of the accounts view, and a filter removed above is not put back. An
    // account missing from the view counts as inactive.
    return ConturiView->Locate("CodCont", Cont) && ConturiView->FieldByName("Activ")->AsInteger() > 0;
}

void TConfigLunaDB::PreiaRecord(TDataSet *Src)
{
    Src->First();
    TryToEdit(Luna);
    const std::set<int32_t> conturi(FKind.Accounts.begin(), FKind.Accounts.end());
    // Columns are paired by position, so Src must have the same column order as the monthly table;
    // the shorter of the two sets the limit. NeverCopied and Accounts hold these same positions.
    for (int32_t i = 0; i < Luna->FieldCount() && i < Src->FieldCount(); ++i)
    {
        if (FKind.NeverCopied.count(i))
            continue;
        // the derived end is not a setting
        const String n = Luna->Fields(i)->FieldName().toUpper();
        if (n == "ANSFARSIT" || n == "LUNASFARSIT")
            continue;
        const Variant v = Src->Fields(i)->Value();
        if (conturi.count(i))
        {
            // An account that is no longer active is not copied, and the new description keeps
            // whatever its field already held.
            if (ContActiv(v))
                Luna->Fields(i)->SetValue(v);
        }
        else
            Luna->Fields(i)->SetValue(v);
    }
    TryToPost(Luna);
}

void TConfigLunaDB::DescriereLunaraNoua(TDataSet *Prior, TDataSet *Next)
{
    // The earlier description is preferred, the later one serves when there is no single earlier
    // row, and with neither nothing is copied. The form's callback runs in all three cases.
    TDataSet *src = Prior && Prior->RecordCount() == 1 ? Prior : Next && Next->RecordCount() == 1 ? Next : nullptr;
    if (src)
        PreiaRecord(src);
    if (OnDescriereNoua)
        OnDescriereNoua();
}

void TConfigLunaDB::BeforeChooseCont(TDataSet *Row, bool &CanSelect)
{
    CanSelect = false;
    const int64_t cont = Val(Row, "CodCont");
    const int32_t an = DetailObj ? DetailObj->AnStartCurent : 0, luna = DetailObj ? DetailObj->LunaStartCurenta : 0;
    int64_t descriere = 0;
    if (!ContulExistaInLuna(int32_t(cont), an, luna, descriere))
    {
        Eroare(Format("Acest cont nu este valabil incepand cu luna %s_%s",
                      {IntToStr(an), String("%1").arg(luna, 2, 10, QChar('0'))}),
               String());
        return;
    }
    const int32_t lucru = fg_AnLuna_Lucru().Cod();
    // Both sides are month codes. A null CopiiActivi reads as 0 and so refuses an account with
    // Copil above 0.
    if (Val(Row, "Copil") > 0 && Val(Row, "CopiiActivi") <= lucru)
    {
        Eroare("Aceasta alegere nu este permisa ! ## Contul selectat ARE ANALITICE", "Eroare");
        return;
    }
    if (Val(Row, "Echivalat") > 0)
    {
        Eroare("Contul selectat a fost echivalat cu alte conturi", "Eroare");
        return;
    }
    const int64_t inactiv = Val(Row, "AnLunaInactiv");
    if (inactiv > 0 && inactiv <= lucru)
    {
        // Subtracting 1 first keeps December in its own year: 24288 gives (24288 - 1) / 12 = 2023
        // and month 12, where a plain division would give 2024 and month 0.
        const int32_t a = int32_t((inactiv - 1) / 12), l = int32_t(inactiv - a * 12);
        Eroare(Format("Contul selectat a fost setat ca inactiv incepand cu ##%s %s", {LunaScurta(l), IntToStr(a)}),
               "Eroare");
        return;
    }
    CanSelect = true;
}

void TConfigLunaDB::PosteazaLuna()
{
    if (Luna->Active() && (Luna->State() == dsEdit || Luna->State() == dsInsert))
        Luna->Post();
}

bool TConfigLunaDB::PeDescriereaCurenta(const std::function<bool(TDataSet &)> &F)
{
    if (!AreDescriereCurenta() || !Luna->Active())
        return false;
    const int32_t start = StartCurent();
    TMemTable k;
    // The search runs on a cloned cursor, so the row the user is on in the monthly table does not
    // move. F receives the clone, and its result is returned; no matching month gives false.
    k.CloneCursor(*Luna, true);
    for (k.First(); !k.Eof(); k.Next())
        if (CodLuna(k.FieldByName("AnStart")->AsInteger(), k.FieldByName("LunaStart")->AsInteger()) == start)
        {
            DetailObj->DirtyGetCurrent(&k);
            return F(k);
        }
    return false;
}

bool TConfigLunaDB::TestCont(TDataSet &Curenta, int32_t Col, const String &Msg)
{
    if (Curenta.Fields(Col)->AsLargeInt() != 0)
        return true;
    // the message goes with the field of the edited description
    DetailObj->GoToCurrentMonthlyRecord();
    return TestAsInteger(Luna->Fields(Col), 0, Msg, nullptr);
}

void TConfigLunaDB::AvertizareAnaliticTVANeex(const String &Analitic)
{
    try
    {
        // Only EAbort is swallowed; any other exception still reaches the caller.
        ValideazaAnaliticTVANeex(Analitic);
    }
    catch (EAbort &)
    {
        // told, not refused
    }
}

bool TConfigLunaDB::TextSchimbat() const
{
    if (!DetailObj)
        return false;
    for (int i = 0; i < 4; ++i)
        if (DetailObj->DirtyStr_Index[i] > 0 && DetailObj->DirtyStr[i][0] != DetailObj->DirtyStr[i][1])
            return true;
    return false;
}

bool TConfigLunaDB::MarcheazaSchimbari()
{
    if (!DetailObj)
        return true;
    const int64_t cod = Cod();
    // Compares values loaded earlier by TableBeforeNetEdit and PeDescriereaCurenta; nothing is
    // reread here. A difference of 0.4 rounds to 0 and is ignored, one of 1 is marked. The slot is
    // the entry's type times 100, so type 4 marks under 400. The first refusal ends the loop,
    // after earlier entries were already marked.
    for (const TDetailAnLuna::TDirtyEntry &e : DetailObj->DirtyColl)
        if (std::nearbyint(e.Initial - e.Current) != 0 &&
            !SetDirtyICont(int64_t(e.JurnType) * 100, cod, e.Index, StartCurent(), SfarsitCurent()))
            return false;
    if (TextSchimbat() && !SetDirtyICont(200, -1, 5, StartCurent(), SfarsitCurent()))
        return false;
    return true;
}

void TConfigLunaDB::TableValidatePost(TObject *, bool &CanPost)
{
    // Refused until proven otherwise, so each early return blocks the save. Verifica comes first,
    // so that a record failing its checks marks no documents.
    CanPost = false;
    if (!Verifica())
        return;
    if (MarcheazaLaSalvare() && !MarcheazaSchimbari())
        return;
    CanPost = true;
}

void TConfigLunaDB::TableBeforeNetEdit(TObject *)
{
    if (!DetailObj || !Luna->Active())
        return;
    // Runs before the initial values are read, so that they come from completed rows.
    DetailObj->CompleteazaCampuriAdaugate();
    if (!AreDescriereCurenta())
        return;
    const int32_t start = StartCurent();
    TMemTable k;
    k.CloneCursor(*Luna, true);
    for (k.First(); !k.Eof(); k.Next())
        if (CodLuna(k.FieldByName("AnStart")->AsInteger(), k.FieldByName("LunaStart")->AsInteger()) == start)
            DetailObj->DirtyGetInitial(&k);
}

void TConfigLunaDB::TableAfterNetPost(TObject *)
{
    // LastRecId is used when it holds a code; otherwise the record the table already stands on was
    // saved.
    const int64_t cod = Table->LastRecId() > 0 ? Table->LastRecId() : Table->MasterRecord();
    // With a constants object its own collection is updated; without one the flag of the kind is
    // reset. The list is indexed by Kind, the two empty entries filling 0 and 1, so 3 picks
    // IOART_FLG. A kind above 7 would read past the end, so a new kind needs its entry here.
    if (TKConst *k = NVLKConst(nullptr))
        k->UpdateGlobalNestColl(int16_t(FKind.Kind), cod);
    else
        Reset_Luna_Flags(std::vector<const char *>{"", "", "NTVA_FLG", "IOART_FLG", "IOPART_FLG", "IOPERS_FLG",
                                                   "IOBANK_FLG", "IOFILIAL_FLG"}[size_t(FKind.Kind)],
                         dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
}
