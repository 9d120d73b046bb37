// One owner's extension records of one extension table: the working rows kept in step with the owner cursor,
// their defaults and totals, and their write-back.
#include "documents/CfgTableEdit.h"

#include "tools/QlvTools.h"

#include "session/cContCon.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Graphics.h"

#include <algorithm>

namespace
{
bool EsteText(TFieldType t)
{
    return t == ftString || t == ftWideString || t == ftFixedChar || t == ftFixedWideChar;
}
bool EsteData(TFieldType t)
{
    return t == ftDate || t == ftDateTime || t == ftTimeStamp;
}
bool EsteZecimal(TFieldType t)
{
    return t == ftBCD || t == ftFMTBcd;
}

// Whether a column of the kind may have the type (other letters take any type).
bool TipPotrivit(const String &Tip, TFieldType t)
{
    // The kind letter is trimmed and upper-cased first, so " n " is read as "N".
    const String k = Tip.trimmed().toUpper();
    if (k == "A")
        return EsteText(t);
    // Kind M also accepts plain text columns, while kind A above rejects memo columns.
    if (k == "M")
        return EsteText(t) || t == ftMemo || t == ftWideMemo;
    if (k == "D")
        return EsteData(t);
    // Only the decimal types pass for N. An integer or float column defined as N fails, and
    // GoToRecord counts it as an inconsistency.
    if (k == "N")
        return EsteZecimal(t);
    return true;
}

void MesajEroare(const String &Msg)
{
    MultiLangMsgDlg(Msg, "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
}

// The catalogue is searched from index 1, so 0 is free to mean "not found". The loop doesn't stop
// at a match, so with duplicate names the last entry wins.
int IndexCatalog(const String &Nume)
{
    int gasit = 0;
    const String n = Nume.trimmed().toUpper();
    for (int i = 1; i <= NrConfigTable; ++i)
        if (ConfigTable[i].NumeTabela.toUpper() == n)
            gasit = i;
    return gasit;
}

// A row that is being inserted stays an insert; Edit is called only when no change is open.
void InEditare(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}
} // namespace

// Finds the table's catalogue entry, checks that the table exists, then opens its column
// definitions. FTable is created only when these checks pass, so GoToRecord and CopyDataToTable,
// which use it without a test, need FInitializat to be true.
TCFGObj::TCFGObj(const String &aNumeModul, TDataSet *MasterCursor, const String &ComandText, TCfgState CfgState)
{
    const int idx = IndexCatalog(aNumeModul);
    if (idx > 0)
        FModulDef = ConfigTable[idx];
    // cfgUndefined keeps the state from the catalogue; any other value replaces it.
    if (CfgState != cfgUndefined)
        FModulDef.State = CfgState;
    FMasterCursor = MasterCursor;
    FComandText = ComandText;
    FCfgStructure = new TQlvDBSQLTable(nullptr);
    FCfgStructure->SetConnection(Qlv32_MainSQLConnection);
    if (idx > 0)
    {
        const String nume = FModulDef.NumeTabela;
        FInitializat = ExistaTabela(nume);
        if (FInitializat)
        {
            // The condition 1=0 fetches the columns without any rows. Columns 0 and 1 are the row
            // key and the link to the owner, so a table needs a third column before there is
            // anything to edit.
            TQlvDBSQLTable s(nullptr);
            s.SetConnection(Qlv32_MainSQLConnection);
            s.SetSQLText("SELECT * FROM <OWNER>." + nume + " WHERE 1=0");
            s.Open();
            FInitializat = s.FieldCount() > 2;
        }
        if (FInitializat)
        {
            // VALPREDEF is a count of the CFGTABLES2 rows under each definition, so 0 means the
            // column has none.
            FCfgStructure->SetSQLText(
                "SELECT C.NUMETABELA, C1.*, (SELECT COUNT(*) FROM <OWNER>.CFGTABLES2 C2 WHERE C2.CODCFGTABLE1 = "
                "C1.CODCFGTABLE1) VALPREDEF FROM <OWNER>.CFGTABLES C, <OWNER>.CFGTABLES1 C1 WHERE C.NUMETABELA = "
                ":NUME AND C1.CODCFGTABLE = C.CODCFGTABLE ORDER BY C1.INDEXLOCAL");
            FCfgStructure->ParamByName("NUME").SetAsString(nume);
            FCfgStructure->Open();
            FTable = new TQlvDBSQLTable(nullptr);
            FTable->SetConnection(Qlv32_MainSQLConnection);
            // With cached updates, the posts and deletes made by CopyDataToTable stay in memory
            // until they are applied.
            FTable->SetCachedUpdates(true);
        }
    }
    else
        MesajEroare("Acest modul nu este nedefinit in structurile aplicatiei");
    NumeModul = aNumeModul;
    FFrontFields = new TStringList;
}

// The working tables go first, while the data source and editor links can still be detached. The
// list doesn't own its attached objects, so they are deleted one by one before it.
TCFGObj::~TCFGObj()
{
    ElibereazaTabele();
    delete FTable;
    delete FCfgStructure;
    if (FFrontFields)
        for (int i = 0; i < FFrontFields->Count(); ++i)
            delete FFrontFields->Objects(i);
    delete FFrontFields;
}

// Data sources are detached and handlers cleared before the tables are deleted, so no control or
// callback reaches a freed table. The pointers are reset to null, which makes GoToRecord build new
// tables and a second call harmless.
void TCFGObj::ElibereazaTabele()
{
    if (FDataSource && (FDataSource->DataSet() == FTmpTable))
        FDataSource->SetDataSet(nullptr);
    if (FTmpTable)
    {
        FTmpTable->OnNewRecord = nullptr;
        FTmpTable->AfterPost = nullptr;
    }
    if (ECfgEditor && ECfgEditor->DsTotal && ECfgEditor->DsTotal->DataSet() == FTotalTable && FTotalTable)
        ECfgEditor->DsTotal->SetDataSet(nullptr);
    delete FTmpTable;
    FTmpTable = nullptr;
    delete FTotalTable;
    FTotalTable = nullptr;
}

// Front fields become columns of the working table only in GoToRecord, so they must be added
// before it runs. DoSincronizare skips a name that has no column yet.
void TCFGObj::AddFrontField(const String &FieldName, const String &Caption, int ColWidth, TAlignment Alignment)
{
    auto *i = new TFrontFieldInfo;
    i->Caption = Caption;
    i->ColWidth = ColWidth;
    i->Alignment = Alignment;
    FFrontFields->AddObject(FieldName, i);
}

// On success the definition cursor stays on the matching row, and the getters below read their
// value from there. Don't call this, or any getter, inside a loop over FCfgStructure, because it
// moves the same cursor.
bool TCFGObj::Defineste(const String &FieldName)
{
    if (!FCfgStructure->Active())
        return false;
    const String n = FieldName.trimmed().toUpper();
    for (FCfgStructure->First(); !FCfgStructure->Eof(); FCfgStructure->Next())
        if (FCfgStructure->FieldByName("NUMECAMP")->AsString().trimmed().toUpper() == n)
            return true;
    return false;
}

String TCFGObj::GetFieldType(const String &F)
{
    return Defineste(F) ? FCfgStructure->FieldByName("TIP")->AsString().trimmed() : String();
}
// An undefined column is shown under its own field name.
String TCFGObj::GetFieldCaption(const String &F)
{
    return Defineste(F) ? FCfgStructure->FieldByName("CAPTION")->AsString() : F;
}
int32_t TCFGObj::GetFieldColor(const String &F)
{
    return Defineste(F) ? int32_t(FCfgStructure->FieldByName("COLOR")->AsInteger()) : 0;
}
int32_t TCFGObj::GetFieldNomLink(const String &F)
{
    return Defineste(F) ? int32_t(FCfgStructure->FieldByName("NOMLINK")->AsInteger()) : 0;
}
String TCFGObj::GetFieldLookUpDisplay(const String &F)
{
    return Defineste(F) ? FCfgStructure->FieldByName("LOOKUPDISPLAY")->AsString() : String();
}
String TCFGObj::GetFieldFiltruAfisare(const String &F)
{
    return Defineste(F) ? FCfgStructure->FieldByName("FILTRUAFIS")->AsString() : String();
}
int64_t TCFGObj::GetCodCfgTable1(const String &F)
{
    return Defineste(F) ? FCfgStructure->FieldByName("CODCFGTABLE1")->AsLargeInt() : 0;
}
int32_t TCFGObj::GetFieldValPredef(const String &F)
{
    return Defineste(F) ? int32_t(FCfgStructure->FieldByName("VALPREDEF")->AsInteger()) : 0;
}
int32_t TCFGObj::GetFieldObligatoriu(const String &F)
{
    return Defineste(F) ? int32_t(FCfgStructure->FieldByName("OBLIGATORIU")->AsInteger()) : 0;
}
int32_t TCFGObj::GetFieldHasTotal(const String &F)
{
    return Defineste(F) ? int32_t(FCfgStructure->FieldByName("HASTOTAL")->AsInteger()) : 0;
}
int32_t TCFGObj::GetFieldColWidth(const String &F)
{
    return Defineste(F) ? int32_t(FCfgStructure->FieldByName("COLWIDTH")->AsInteger()) : 0;
}
int32_t TCFGObj::GetFieldZecimale(const String &F)
{
    return Defineste(F) ? int32_t(FCfgStructure->FieldByName("ZECIMALE")->AsInteger()) : 0;
}
// Default is returned both for an undefined column and for a definition whose index is null.
int32_t TCFGObj::GetFieldIndexLocal(const String &F, int32_t Default)
{
    if (!Defineste(F))
        return Default;
    TField *f = FCfgStructure->FieldByName("INDEXLOCAL");
    return f->IsNull() ? Default : int32_t(f->AsInteger());
}

String TCFGObj::SectiuneVizibilitate() const
{
    return "CFGTBL_" + FModulDef.NumeTabela + "_" + IntToStr(g_UserID());
}

// Only the value NU, in any letter case, hides a column; empty text leaves it visible. The section
// name contains the user's code, so each user has separate settings.
bool TCFGObj::ColIsVisible(const String &FieldName) const
{
    return ReadDefaultValue(SectiuneVizibilitate(), FieldName, "Defaults.Ini").trimmed().toUpper() != "NU";
}

// Measures labels as they are numbered, such as "3.Caption", and never returns less than 100.
// Without a canvas it allows 7 per character: a 20-character caption in third place has 22
// characters and gives 154.
int TCFGObj::GetMaxLabelWidth(TCanvas *Canvas)
{
    int w = 100;
    if (!FCfgStructure->Active())
        return w;
    int n = 0;
    for (FCfgStructure->First(); !FCfgStructure->Eof(); FCfgStructure->Next())
    {
        const String t = IntToStr(++n) + "." + FCfgStructure->FieldByName("CAPTION")->AsString();
        w = std::max(w, Canvas ? Canvas->TextWidth(t) : int(t.size()) * 7);
    }
    return w;
}

void TCFGObj::CreeazaTmp()
{
    FTmpTable = new TQlvDBMemTable(nullptr);
    // the grid column set-up finds the extension table by this name
    FTmpTable->SetName("TMP_" + FModulDef.NumeTabela);
    InstaleazaHandler();
}

void TCFGObj::InstaleazaHandler()
{
    if (FTmpTable)
        FTmpTable->OnNewRecord = [this](TDataSet *d) { FTmpTableOnNewRecord(d); };
}

// Reloads the stored rows, rebuilds the working table to match them, checks the columns against
// the definitions, copies the rows, adds those missing for the owner cursor and computes the
// totals. The order matters, since synchronising before the copy would create new rows for owners
// that already have stored ones.
void TCFGObj::GoToRecord()
{
    FTable->Close();
    FTable->SetSQLText(FComandText);
    FTable->UpdateOptions().UpdateTableName = FModulDef.NumeTabela;
    FTable->Open();
    // The key name comes from the opened result, so this has to follow Open.
    FTable->UpdateOptions().KeyFields = FTable->Fields(0)->FieldName();
    if (!FTmpTable)
        CreeazaTmp();
    FTmpTable->Close();
    FTmpTable->FieldDefs().Clear();
    FTmpTable->CopyFieldDefs(*FTable);
    for (int i = 0; i < FTmpTable->FieldDefs().Count(); ++i)
    {
        // Rows are posted before the user has filled them and the key is written by code, so the
        // required and read-only marks are lifted in the working copy.
        FTmpTable->FieldDefs()[i].Required = false;
        FTmpTable->FieldDefs()[i].ReadOnly = false;
    }
    for (int i = 0; i < FFrontFields->Count(); ++i)
    {
        const String n = FFrontFields->Strings(i);
        if (TField *f = FMasterCursor ? FMasterCursor->FindField(n) : nullptr)
        {
            if (FTmpTable->FieldDefs().IndexOf(n) < 0)
                FTmpTable->FieldDefs().Add(n, f->DataType(), f->Size());
        }
        else if (n.toUpper() == "AUTONUMBERING")
            FTmpTable->FieldDefs().Add("Autonumbering", ftInteger);
    }
    FTmpTable->SetIndexFieldNames(String());
    FTmpTable->CreateDataSet();

    // the table's columns against the definitions
    Incoerente = 0;
    // The key and link columns are skipped, as they are not checked against the definitions.
    for (int i = 2; i < FTable->FieldCount(); ++i)
    {
        TField *f = FTable->Fields(i);
        // The type test reads the row on which Defineste has just stopped, so the two conditions
        // can't be swapped.
        if (!Defineste(f->FieldName()) ||
            !TipPotrivit(FCfgStructure->FieldByName("TIP")->AsString(), f->DataType()))
            ++Incoerente;
    }
    for (FCfgStructure->First(); !FCfgStructure->Eof(); FCfgStructure->Next())
        if (!FTable->FindField(FCfgStructure->FieldByName("NUMECAMP")->AsString().trimmed()))
            ++Incoerente;
    if (Incoerente > 0)
        MesajEroare(Format("Exista incoerente intre structura definita de utilizator si structura tabelei %s",
                           {FModulDef.NumeTabela}));

    if (FTable->RecordCount() > 0)
    {
        // The new-record handler is set aside so that stored rows keep their own keys and don't
        // use up sequence values.
        auto handler = FTmpTable->OnNewRecord;
        FTmpTable->OnNewRecord = nullptr;
        for (FTable->First(); !FTable->Eof(); FTable->Next())
        {
            FTmpTable->Append();
            // Copying by position works because the table's columns were defined first and the
            // front fields were added after them.
            for (int i = 0; i < FTable->FieldCount(); ++i)
                FTmpTable->Fields(i)->SetValue(FTable->Fields(i)->Value());
            FTmpTable->Post();
        }
        FTmpTable->OnNewRecord = handler;
        FTmpTable->First();
    }
    if (FDataSource)
        FDataSource->SetDataSet(FTmpTable);

    if (FMasterCursor)
    {
        // In these cases only the owner's current record gets a row. Otherwise the whole owner
        // cursor is walked, which leaves it at its end.
        if (dynamic_cast<TQlvDBMasterTable *>(FMasterCursor) || ForceMasterTableType ||
            FModulDef.State == cfgSingleRecord || FModulDef.State == cfgMasterDetail)
            DoSincronizare();
        else
            for (FMasterCursor->First(); !FMasterCursor->Eof(); FMasterCursor->Next())
                DoSincronizare();
    }
    FTmpTable->First();

    if (!FTotalTable)
    {
        FTotalTable = new TQlvDBMemTable(nullptr);
        FTotalTable->CopyFieldDefs(*FTable);
        for (int i = 0; i < FTotalTable->FieldDefs().Count(); ++i)
        {
            FTotalTable->FieldDefs()[i].Required = false;
            FTotalTable->FieldDefs()[i].ReadOnly = false;
        }
        FTotalTable->CreateDataSet();
    }
    AfiseazaTotaluri();
    if (ECfgEditor && ECfgEditor->DsTotal)
        ECfgEditor->DsTotal->SetDataSet(FTotalTable);
}

// Makes sure the owner's current record has a working row, then refreshes its front fields. With
// stored rows for owners 10 and 12, a walk over 10, 11 and 12 appends one row, for 11.
void TCFGObj::DoSincronizare()
{
    const int64_t v = FMasterCursor->FieldByName(FModulDef.LinkKey)->AsLargeInt();
    const String legatura = FTmpTable->Fields(1)->FieldName();
    if (!FTmpTable->Locate(legatura, v))
    {
        // The flag keeps OnDataChange from recalculating totals while the row is being filled.
        // Append runs FTmpTableOnNewRecord, which sets the key and the link.
        FInSincronizare = true;
        FTmpTable->Append();
        FInSincronizare = false;
        if (FTmpTable->State() == dsInsert)
            FTmpTable->Post();
    }
    if (FFrontFields->Count() == 0)
        return;
    InEditare(FTmpTable);
    for (int i = 0; i < FFrontFields->Count(); ++i)
    {
        const String n = FFrontFields->Strings(i);
        TField *dest = FTmpTable->FindField(n);
        if (!dest)
            continue;
        // An owner field takes precedence, so the row number is used only when the owner has no
        // field named AUTONUMBERING.
        if (TField *src = FMasterCursor->FindField(n))
            dest->SetValue(src->Value());
        else if (n.toUpper() == "AUTONUMBERING")
            dest->SetAsInteger(FTmpTable->RecNo() > 0 ? FTmpTable->RecNo() : FTmpTable->RecordCount() + 1);
    }
    FTmpTable->Post();
}

// Gives a new row its key from a sequence named after the table and key column: table T with key K
// uses SEQ_T_K. The link is copied from the owner's current record, so the owner must be on the
// right row before Append.
void TCFGObj::FTmpTableOnNewRecord(TDataSet *DataSet)
{
    const String secventa = "SEQ_" + FModulDef.NumeTabela + "_" + FTable->Fields(0)->FieldName();
    DataSet->Fields(0)->SetAsLargeInt(GetNextSeqVal(secventa));
    if (FMasterCursor && FMasterCursor->Active())
        DataSet->Fields(1)->SetAsLargeInt(FMasterCursor->FieldByName(FModulDef.LinkKey)->AsLargeInt());
    const bool dataAzi = ECfgEditor && ECfgEditor->DataField_is_SysDate;
    const int32_t pers = ECfgEditor ? ECfgEditor->CodPersUser : 0;
    // The first bound stops at the table's own columns, so front fields get no defaults.
    for (int i = 2; i < FTable->FieldCount() && i < DataSet->FieldCount(); ++i)
    {
        TField *f = DataSet->Fields(i);
        if (!f->IsNull())
            continue;
        if (EsteData(f->DataType()) && dataAzi)
            f->SetAsDateTime(Date());
        else if (pers != 0 && GetFieldNomLink(f->FieldName()) == 3)
            f->SetAsInteger(pers);
    }
}

// Posts any pending edit so that its value is counted, then sums the column, taking nulls as zero:
// 10, null and 5.5 give 15.5.
double TCFGObj::SetTotalField(const String &FieldName)
{
    if (!FTmpTable || !FTotalTable)
        return 0;
    if (FTmpTable->State() == dsEdit || FTmpTable->State() == dsInsert)
        FTmpTable->Post();
    double suma = 0;
    TMemTable c;
    // The sum runs over a cloned cursor, so the user's current row in the working table doesn't
    // move.
    c.CloneCursor(*FTmpTable, true);
    for (c.First(); !c.Eof(); c.Next())
        if (TField *f = c.FindField(FieldName))
            suma += f->IsNull() ? 0.0 : f->AsFloat();
    // The totals table holds a single row, appended the first time and edited afterwards, so the
    // columns' totals collect side by side.
    if (FTotalTable->IsEmpty())
        FTotalTable->Append();
    else
        FTotalTable->Edit();
    if (TField *t = FTotalTable->FindField(FieldName))
        t->SetAsFloat(suma);
    FTotalTable->Post();
    return suma;
}

void TCFGObj::AfiseazaTotaluri()
{
    if (!FTmpTable)
        return;
    for (int i = 0; i < FTable->FieldCount(); ++i)
    {
        const String n = FTable->Fields(i)->FieldName();
        if (GetFieldHasTotal(n) == 1)
            SetTotalField(n);
    }
}

// A null Field means that the record as a whole changed, not one value, so there is no column to
// total.
void TCFGObj::OnDataChange(TObject *, TField *Field)
{
    if (!Field || FInSincronizare)
        return;
    if (FModulDef.State != cfgMultiRecord && FModulDef.State != cfgMasterDetail)
        return;
    if (GetFieldHasTotal(Field->FieldName()) == 1)
        SetTotalField(Field->FieldName());
}

// Brings the stored rows in line with the working rows in two passes: the first updates or appends
// by key, the second deletes what is gone. Stored keys 1, 2 and working keys 2, 3 end as 2
// updated, 3 appended and 1 deleted.
void TCFGObj::CopyDataToTable()
{
    if (FTmpTable->State() == dsEdit || FTmpTable->State() == dsInsert)
        FTmpTable->Post();
    // A filter left on would hide working rows, and the second pass would then delete their stored
    // counterparts.
    FTmpTable->SetFilter(String());
    FTmpTable->SetFiltered(false);
    const String cheie = FTable->Fields(0)->FieldName();
    for (FTmpTable->First(); !FTmpTable->Eof(); FTmpTable->Next())
    {
        const Variant k = FTmpTable->Fields(0)->Value();
        if (FTable->Locate(cheie, k))
            FTable->Edit();
        else
        {
            FTable->Append();
            FTable->Fields(0)->SetValue(k);
        }
        for (int i = 1; i < FTable->FieldCount(); ++i)
        {
            const Variant v = FTmpTable->Fields(i)->Value();
            // In an existing row only changed values are assigned; in a new row all of them are.
            if (FTable->Fields(i)->Value() != v || FTable->State() == dsInsert)
                FTable->Fields(i)->SetValue(v);
        }
        FTable->Post();
    }
    FTable->First();
    while (!FTable->Eof())
    {
        // Delete already moves to the following row, so Next is called only when the row is kept.
        if (!FTmpTable->Locate(FTmpTable->Fields(0)->FieldName(), FTable->Fields(0)->Value()))
            FTable->Delete();
        else
            FTable->Next();
    }
}

// Puts today's date in the empty date columns from the third on, if the constant is 1. The record
// is left in edit state for the caller to post.
void InitExtensie_SysDate(TDataSet *DataSet)
{
    TKConst *k = NVLKConst(nullptr);
    TConstObj *c = k ? k->GetConstObj("DataFieldisSysDate", true) : nullptr;
    if (!DataSet || !c || c->AsInteger() != 1)
        return;
    InEditare(DataSet);
    for (int i = 2; i < DataSet->FieldCount(); ++i)
    {
        TField *f = DataSet->Fields(i);
        if (EsteData(f->DataType()) && f->IsNull())
            f->SetAsDateTime(Date());
    }
}

// Moves the extension data set to the row linked to Code. If there is none, a row is appended only
// in edit mode; Code itself isn't written here, so the link must come from the data set's
// new-record handling.
void SincExtDS(bool EditMode, TDataSource *ExtDataSource, int64_t Code)
{
    if (!ExtDataSource || !ExtDataSource->DataSet() || Code == 0)
        return;
    TDataSet *d = ExtDataSource->DataSet();
    if (d->FieldCount() < 2)
        return;
    if (!d->Locate(d->Fields(1)->FieldName(), Code) && EditMode)
        d->Append();
}
