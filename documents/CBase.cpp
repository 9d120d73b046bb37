// The root of the posting engines.
#include "documents/CBase.h"

#include "nomenclatures/NGestDB.h"
#include "tools/QlvTools.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Numbers.h"

namespace
{
// Writes the value only if the table has that column, so journal tables with fewer columns are
// accepted and the missing ones skipped.
void Scrie(TDataSet *t, const char *camp, const Variant &v)
{
    if (TField *f = t->FindField(camp))
        f->SetValue(v);
}
} // namespace

TToolsBase::TToolsBase(TQlvDBModule *aDBModule, int32_t aTipDoc, TKConst *aKConst)
    : TipDoc(aTipDoc), DBModule(aDBModule), KConst(NVLKConst(aKConst))
{
}

TToolsBase::TToolsBase(TRefacereCursors *aRefacere, TKConst *aKConst)
    : RefacereCursors(aRefacere), KConst(NVLKConst(aKConst))
{
}

TToolsBase::~TToolsBase() = default;

// A data module takes precedence over rebuild cursors. TipDoc is taken from the cursors before
// SetDocKind, and that runs before the binding, so a family's overrides can rely on both.
void TToolsBase::BindCursors()
{
    FromModule = DBModule != nullptr;
    if (!FromModule && RefacereCursors)
        TipDoc = RefacereCursors->TipDoc;
    SetDocKind();
    if (FromModule)
        BindFromModule();
    else
        BindFromRefacereObj();
}

// Lets one engine post several documents in turn: entries and errors of the previous one are
// dropped. SubunitateJurnal is zeroed before BindCursors so that a value set by a family's binding
// survives.
void TToolsBase::InitDocument(bool &)
{
    SubunitateJurnal = 0;
    BindCursors();
    JurnColl.clear();
    BufColl.clear();
    Erori.clear();
}

int64_t TToolsBase::GetCodIOPart(int64_t CodPart)
{
    if (CodPart <= 0)
        return 0;
    const TAnLuna l = fg_AnLuna_Lucru();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // Months are numbered year * 12 + month, so they run on across years: December 2023 is 24288
    // and January 2024 is 24289. The descending order puts the latest configuration already
    // started by the working month in the first row.
    q.SetSQLText("SELECT CODIOPART FROM <OWNER>.NPART1 WHERE CODPART = :p AND ANSTART * 12 + LUNASTART <= :m "
                 "ORDER BY ANSTART * 12 + LUNASTART DESC");
    q.ParamByName("p").SetAsLargeInt(CodPart);
    q.ParamByName("m").SetAsLargeInt(int64_t(l.An) * 12 + l.Luna);
    q.Open();
    return q.Eof() || q.Fields(0)->IsNull() ? 0 : q.Fields(0)->AsLargeInt();
}

int64_t TToolsBase::SubunitateGest(int64_t aGest)
{
    return aGest > 0 ? GetSubunitGest(aGest) : SubunitateJurnal;
}

// The buffer is emptied after the copy; otherwise this line's entries would be added again with
// the next line.
void TToolsBase::AddToJurnColl()
{
    JurnColl.insert(JurnColl.end(), BufColl.begin(), BufColl.end());
    BufColl.clear();
}

// The entry goes only into BufColl and reaches the journal after AddToJurnColl. A refused entry
// adds nothing, but those buffered before it stay.
bool TToolsBase::PutInBook(TContNestObj *D, TContNestObj *C, double Val, int64_t aGest, int64_t Subunit, double)
{
    for (TContNestObj *n : {D, C})
    {
        if (!n)
            return false;
        // Accounts are resolved on first use, so this must come before the test of Cont below.
        if (n->Virgin && n->Tip() != 0)
            n->InitCont();
        // an account that could not be resolved is kept as -1
        if (n->Cont() < 0)
        {
            Erori.push_back("Cont nedefinit: " + n->Cell.Nume.Get());
            return false;
        }
    }
    TJurnRec r{};
    r.Index = CodDetaliuDoc;
    r.CodD = D->Cod();
    r.ContD = D->Cont();
    r.TipD = D->Tip();
    r.IndexD = D->Index();
    r.SufixD.Set(D->Sufix());
    r.CodBazaD = D->CodBaza();
    r.TipBazaD = D->TipBaza();
    r.IndexBazaD = D->IndexBaza();
    r.CodC = C->Cod();
    r.ContC = C->Cont();
    r.TipC = C->Tip();
    r.IndexC = C->Index();
    r.SufixC.Set(C->Sufix());
    r.CodBazaC = C->CodBaza();
    r.TipBazaC = C->TipBaza();
    r.IndexBazaC = C->IndexBaza();
    r.Gest = aGest;
    r.CodSubunitate = Subunit;
    r.CodCentru = CentruCost;
    r.CodAnalizaNod = AnalizaNod;
    // Only the entry's copies are cut; SolveJurnal writes the full Document to the journal table.
    r.Observatii.Set(LeftStr(ObservatiiJurnal, 100));
    r.Document.Set(LeftStr(Document, 30));
    r.Valoare = Val;
    BufColl.push_back(r);
    return true;
}

// Having no open journal table counts as success. Only JurnColl is written, so entries still in
// BufColl are left out.
bool TToolsBase::SolveJurnal()
{
    if (!Jurnal || !Jurnal->Active())
        return true;
    int ordine = 0;
    for (const TJurnRec &r : JurnColl)
    {
        Jurnal->Append();
        Scrie(Jurnal, "CODDOC", Variant(static_cast<long long>(CodDocument)));
        Scrie(Jurnal, "TIPDOC", Variant(TipDoc));
        Scrie(Jurnal, "DOCUMENT", Variant(Document));
        Scrie(Jurnal, "OBS", Variant(r.Observatii.Get()));
        Scrie(Jurnal, "SUBUNITATEA", Variant(static_cast<long long>(r.CodSubunitate)));
        Scrie(Jurnal, "CONTD", Variant(static_cast<long long>(r.ContD)));
        Scrie(Jurnal, "CONTC", Variant(static_cast<long long>(r.ContC)));
        Scrie(Jurnal, "VALOARE", Variant(r.Valoare));
        Scrie(Jurnal, "CODCENTRU", Variant(static_cast<long long>(r.CodCentru)));
        // Numbering starts at 1 for each call and follows the order in which the entries were
        // gathered.
        Scrie(Jurnal, "ORDINE", Variant(++ordine));
        Jurnal->Post();
    }
    return true;
}

void TToolsBase::MesajAbandon(bool Ok, TDataSet *ErrTable)
{
    if (Ok)
        return;
    String m = "Documentul " + Document + " nu a fost contabilizat !";
    // Each error follows a "##" mark, so two errors give the headline, then "##" and the first,
    // then "##" and the second.
    for (const String &e : Erori)
        m += "##" + e;
    if (ErrTable && ErrTable->Active())
    {
        ErrTable->Append();
        // The text goes into the last column, whatever its name, so the error table must keep its
        // message column at the end.
        if (ErrTable->FieldCount() > 0)
            ErrTable->Fields(ErrTable->FieldCount() - 1)->SetAsString(m);
        ErrTable->Post();
        return;
    }
    MultiLangMsgDlg(m, "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
}
