/*
 * Maintains equivalence groups: a group record with its member articles, one of them generic, and
 * tells which group an object belongs to. The constructor ties the member table to the group table
 * and builds two browsing views over one query. AdaugaObiect, FaGeneric and StergeMembru change
 * the member rows, each settling a half-edited row first, and GrEchivValidatePost decides whether
 * the group may be posted. GetCodGrupa stands apart: it reads the stored NEchiv table with a query
 * of its own.
 */
#include "nomenclatures/NGrEchivDB.h"
#include "nomenclatures/GrEchivFrm.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "tools/QlvTools.h"

#include <vector>

TGrEchivDB *GrEchivDB = nullptr;

namespace
{
void Eroare(const String &Msg) { qlvdata::ShowMessage(Msg, "Eroare", qlvdata::TMsgDlgKind::Error); }

// A connection of another class, or none, becomes null in the cast, and NVLConnection receives
// that null.
TQlvSQLConnection *ModuleConn(TQlvDBModule *m)
{
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}

// Posts a row still being edited or inserted, so that the scans, deletes and row moves that follow
// start from a settled row. A closed or merely browsing dataset is left alone.
void PostPending(TDataSet *d)
{
    if (d->Active() && (d->State() == dsEdit || d->State() == dsInsert))
        d->Post();
}
} // namespace

TGrEchivDB::TGrEchivDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("GrEchivDB");
    // The group table has to exist before NECHIV, which takes it as master, and before the views,
    // which edit through it.
    GrEchiv = new TQlvDBMasterTable(this);
    GrEchiv->SetName("GrEchiv");
    GrEchiv->SetTableName("TMP_GRECHIV");
    GrEchiv->UpdateOptions().KeyFields = "CODGRECHIV";
    GrEchiv->SetCachedUpdates(true);
    GrEchiv->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    GrEchiv->OnValidatePost = [this](TObject *s, bool &c) { GrEchivValidatePost(s, c); };

    // the article module keeps its own working copy of the members, so the group's has a name of its own
    NECHIV = new TQlvDBDetailTable(this);
    NECHIV->SetName("NECHIV");
    NECHIV->SetTableName("TMP_GRECHIVMEMBRI");
    NECHIV->UpdateOptions().KeyFields = "INDEXLOCAL";
    NECHIV->SetCachedUpdates(true);
    NECHIV->SetMasterTable(GrEchiv);
    NECHIV->SetAutoNumberingFieldName("INDEXLOCAL");
    NECHIV->SetAutoNumbering(true);
    NECHIV->OnNewRecord = [](TDataSet *d)
    {
        // AdaugaObiect does not set these two fields and relies on the values given here. A fresh
        // member passes the parity check with 1, but a group of fresh members has no generic one
        // until FaGeneric runs.
        d->FieldByName("PARITATE")->SetAsInteger(1);
        d->FieldByName("GENERIC")->SetAsInteger(0);
    };

    auto view = [this](const char *name, TQlvDBEditMode modes)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(name);
        v->SetCaption("Grupe de echivalente");
        v->Package = "PKG_GRECHIV";
        v->PermissionName = "GRUPEECHIV";
        v->InfoDecodeTable = "GRECHIV";
        v->ViewMode = vmQuery;
        v->SetEditMode(modes);
        v->Columns = {{"DENUMIRE", "Denumire"}, {"COD", "Cod extern"}, {"IND", "Index"}};
        v->SetTable(GrEchiv);
        // Must be set before the SQL builder runs below, because the builder picks its branch by
        // this flag and fills the primary-key text in the filtered branch alone.
        v->SQLFiltered = true;
        v->OnCustomizeSqlText = [this, v](TObject *) { ViewMareCustomizeSqlText(v); };
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmGrEchiv(o); });
        ViewMareCustomizeSqlText(v);
        return v;
    };
    ViewMare = view("ViewMare", {eoAdd, eoView, eoEdit, eoDelete});
    ViewMic = view("ViewMic", {eoView});
}

TGrEchivDB::~TGrEchivDB()
{
    // Destroying one instance must not clear the pointer while it refers to another.
    if (GrEchivDB == this)
        GrEchivDB = nullptr;
}

TQlvDBModule *TGrEchivDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TGrEchivDB(AOwner, UseSQLConnection);
}

void TGrEchivDB::ViewMareCustomizeSqlText(TQlvDBDataViewInfo *v)
{
    // The join on GENERIC = 1 gives one row per group as long as the group has a single generic
    // member, which validation demands; with two, the group would be listed twice. A group without
    // one still shows, with empty article columns.
    const String s = "select * from ( "
                     "select GE.CodGrEchiv, GE.Denumire, GE.Cod, GE.Ind, OBJ.Denumire DenObiect, NE.Paritate, NUM.Den_UM "
                     "from <owner>.GRECHIV GE "
                     "     left join <owner>.NECHIV NE ON GE.CODGRECHIV = NE.CodGrupa AND NE.GENERIC = 1 "
                     "     left join <owner>.NARTOBJ OBJ ON NE.CodOBIECT = OBJ.CodObiect "
                     "     left join <owner>.NART ART ON OBJ.CodArticol = ART.CodArticol "
                     "     left join <owner>.NUM ON ART.CodUM = NUM.CodUM ) A ";
    if (v->SQLFiltered)
    {
        // The outer select lets a filter use its output names, such as DenObiect.
        v->SQLFilteredByPK()->SetText(s + " WHERE CodGrEchiv = <pk_code>");
        v->SQL()->SetText(s + " <where_filter>");
    }
    else
        v->SQL()->SetText(s);
}

void TGrEchivDB::GrEchivValidatePost(TObject *, bool &CanPost)
{
    // Refused until the checks have passed, so the early returns and the Abort below leave the
    // post refused.
    CanPost = false;
    if (!TestAsString(GrEchiv->FieldByName("DENUMIRE"), String(), "Introdu denumirea grupei de echivalenta !", nullptr))
        return;
    if (!TestAsString(GrEchiv->FieldByName("COD"), String(), "Introdu codul extern al grupei de echivalenta !",
                      nullptr))
        return;
    // A parity typed but not yet posted must reach the table before the scan reads it.
    PostPending(NECHIV);

    // a copy of the members, so that the grid keeps its row
    TMemTable m(nullptr);
    std::vector<int64_t> obiecte;
    int generice = 0;
    if (NECHIV->Active())
    {
        m.CloneCursor(*NECHIV);
        for (m.First(); !m.Eof(); m.Next())
        {
            if (m.FieldByName("PARITATE")->AsFloat() <= 0)
            {
                qlvdata::ShowMessage(Format("%s   %s : ##Articol echivalent fara paritate precizata !",
                                            {m.FieldByName("DENOBIECTECHIV")->AsString(),
                                             m.FieldByName("DEN_UM")->AsString()}),
                                     "Eroare", qlvdata::TMsgDlgKind::Error);
                // Abort raises an exception, so the scan ends at the first member with a bad
                // parity and nothing after the loop runs.
                Abort();
            }
            if (m.FieldByName("GENERIC")->AsInteger() == 1)
                ++generice;
            obiecte.push_back(m.FieldByName("CODOBIECT")->AsLargeInt());
        }
    }
    // None and several are refused alike, and a closed member table lands here with 0. Past this
    // point obiecte holds at least one id, so the IN list below cannot be empty.
    if (generice != 1)
    {
        Eroare("Alege un obiect generic !");
        return;
    }

    String coduri;
    // Members 12 and 40 give "12,40".
    for (int64_t o : obiecte)
        coduri += (coduri.isEmpty() ? "" : ",") + IntToStr(o);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(ModuleConn(this));
    // Names the members that the stored table also has in a group other than this one; distinct
    // keeps a name found in two such groups from appearing twice.
    q.SetSQLText(" Select distinct o.denumire from <owner>.NEchiv ne inner join <owner>.nartobj o on "
                 "o.codobiect = ne.codobiect where ne.CodObiect in (" +
                 coduri + ") and ne.codgrupa <> " + IntToStr(GrEchiv->FieldByName("CODGRECHIV")->AsLargeInt()));
    q.Open();
    if (!q.Eof())
    {
        String msg = "Articolele \n\n";
        for (; !q.Eof(); q.Next())
            msg += q.Fields(0)->AsString() + "\n";
        msg += "\napartin altor grupe de echivalenta si vor fi eliminate\nContinui ?";
        // No is the preset button, and an answer other than Yes leaves the post refused.
        if (MultiLangMsgDlg(msg, "Atentie", mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) != qmrYes)
            return;
    }
    CanPost = true;
}

bool TGrEchivDB::AdaugaObiect(int64_t CodObiect, const String &Denumire, const String &DenUM,
                              const String &CodExtern, const String &CodIntern, const String &CodCatalog)
{
    PostPending(NECHIV);
    TMemTable m(nullptr);
    // Searching through a clone leaves the grid on its current row.
    m.CloneCursor(*NECHIV);
    for (m.First(); !m.Eof(); m.Next())
        if (m.FieldByName("CODOBIECT")->AsLargeInt() == CodObiect)
        {
            Eroare("Ai mai selectat acest articol !");
            return false;
        }
    NECHIV->Append();
    NECHIV->FieldByName("CODOBIECT")->SetAsLargeInt(CodObiect);
    NECHIV->FieldByName("DENOBIECTECHIV")->SetAsString(Denumire);
    NECHIV->FieldByName("DEN_UM")->SetAsString(DenUM);
    NECHIV->FieldByName("CODEXTERN")->SetAsString(CodExtern);
    NECHIV->FieldByName("CODINTERN")->SetAsString(CodIntern);
    NECHIV->FieldByName("CODCATALOG")->SetAsString(CodCatalog);
    NECHIV->Post();
    return true;
}

void TGrEchivDB::FaGeneric()
{
    PostPending(NECHIV);
    // Leaving here, before the controls are disabled, keeps DisableControls and EnableControls
    // paired.
    if (NECHIV->IsEmpty())
        return;
    const int64_t curent = NECHIV->FieldByName("CODOBIECT")->AsLargeInt();
    const TBookmark b = NECHIV->GetBookmark();
    // The loop moves the live cursor, so the bookmark is taken first and the bound controls are
    // held still until the row is restored.
    NECHIV->DisableControls();
    for (NECHIV->First(); !NECHIV->Eof(); NECHIV->Next())
    {
        NECHIV->Edit();
        // Rewrites the flag on each row, which also clears the former generic member: with objects
        // 12, 40 and 55 and the cursor on 40, the flags become 0, 1, 0. Matching by CODOBIECT
        // depends on AdaugaObiect refusing duplicates, or two rows could be marked.
        NECHIV->FieldByName("GENERIC")->SetAsInteger(NECHIV->FieldByName("CODOBIECT")->AsLargeInt() == curent ? 1 : 0);
        NECHIV->Post();
    }
    if (NECHIV->BookmarkValid(b))
        NECHIV->GotoBookmark(b);
    NECHIV->EnableControls();
}

void TGrEchivDB::StergeMembru()
{
    PostPending(NECHIV);
    if (!NECHIV->IsEmpty())
        NECHIV->Delete();
}

int64_t GetCodGrupa(int64_t CodObiect, int64_t &IndGrupa)
{
    // Cleared first, so that a result of 0 comes with index 0 whatever the caller passed in.
    IndGrupa = 0;
    if (CodObiect == 0)
        return 0;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    q.SetSQLText(" Select CodGrupa, Ind from <owner>.NEchiv  where CodObiect = " + IntToStr(CodObiect));
    q.Open();
    if (q.Eof())
        return 0;
    const int64_t grupa = q.Fields(0)->AsLargeInt();
    const int64_t ind = q.Fields(1)->AsLargeInt();
    // A second row means that no single group can be named. The values are read before this step
    // because it moves the cursor, and IndGrupa is set after it.
    q.Next();
    if (!q.Eof())
        return 0;
    IndGrupa = ind;
    return grupa;
}
