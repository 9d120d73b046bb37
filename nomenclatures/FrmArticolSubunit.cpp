// The article card's per-subunit defaults and stock limits: the defaults grids of the article and of the object,
// the location lookup, the mirroring of the stock limits between the firm and the session's subunit, and the
// stock-limits editor.
#include "nomenclatures/FrmArticol.h"

#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CObjStocSub.h"
#include "nomenclatures/NSubunitDB.h"
#include "tools/QlvTools.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/Forms.h"

#include <map>

namespace
{
bool Editare(TDataSet *d) { return d && d->Active() && (d->State() == dsEdit || d->State() == dsInsert); }
void Editeaza(TDataSet *d)
{
    if (!Editare(d))
        d->Edit();
}
// Treats a missing, a closed and an empty dataset alike, so callers need one test before reading
// fields.
bool Gol(TDataSet *d) { return !d || !d->Active() || d->IsEmpty(); }
// Falls back to 1 without a connection. Subunit 1 acts as the firm itself: its session may edit
// the rows of other subunits and writes the firm's limits directly.
int64_t Subunitate() { return Qlv32_MainSQLConnection ? Qlv32_MainSQLConnection->VS.g_Subunitate : 1; }

// Holds a flag up for the length of a scope and lowers it on exceptions too. It ends at false, not
// at the earlier value, so it must not be nested on one flag; the data-change handlers test their
// flag before taking it.
struct TBlocare
{
    bool &f;
    explicit TBlocare(bool &x) : f(x) { f = true; }
    ~TBlocare() { f = false; }
};

// Both lists keep the same order, and so do columns 3, 4 and 5 of NARTOBJSUBUNIT, because one
// index is used for all three.
const char *const LimiteFirma[] = {"STOCMIN", "STOCMAX", "STOCMED"};
const char *const LimiteCard[] = {"STOCMINCARD", "STOCMAXCARD", "STOCMEDCARD"};

int Index(const String &Nume, const char *const (&Lista)[3])
{
    for (int i = 0; i < 3; ++i)
        if (Nume.compare(Lista[i], Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Rows of another subunit are read-only for a session outside subunit 1.
void AplicaCitire(TDataSet *d, TQlvDBGrid *g)
{
    if (Gol(d) || !g)
        return;
    const int64_t s = d->FieldByName("CODSUBUNIT")->AsLargeInt();
    // For session 3, rows of subunit 3 and of 0 stay editable and a row of 5 is locked; for
    // session 1 nothing is. The lock is set on whole columns, so it has to be worked out again
    // whenever the current row changes.
    const bool blocat = Subunitate() > 1 && s != Subunitate() && s != 0;
    for (int i = 0; i < g->Columns()->Count(); ++i)
        g->Columns()->Items(i)->SetReadOnly(blocat);
}
} // namespace

void TFrmArticol::OnBeforeShowLocatiiGest()
{
    TDataSet *d = ArticoleDB ? ArticoleDB->NArtImplicite : nullptr;
    if (Gol(d))
        return;
    SetGestCurentaLocatii(d->FieldByName("GESTIMPLICITA")->AsLargeInt(), d->FieldByName("LOCATIEIMPLICITA")->AsLargeInt());
}

// A location belongs to its warehouse, so a changed GESTIMPLICITA resets the location to 0, here
// and in the object defaults of the same subunit.
void TFrmArticol::DSArtImplicitDataChange(TField *Field)
{
    TArticoleDB *a = ArticoleDB;
    if (!a || fSkipDataChanged || !Field || Field->FieldName().toUpper() != "GESTIMPLICITA")
        return;
    // The writes below can raise this event again; the flag makes such calls return at once.
    TBlocare b(fSkipDataChanged);
    TDataSet *d = a->NArtImplicite;
    d->FieldByName("LOCATIEIMPLICITA")->SetAsInteger(0);
    d->Post();
    const int64_t sub = d->FieldByName("CODSUBUNIT")->AsLargeInt();
    // the object defaults that hang on the warehouse, of that subunit only
    TMemTable *c = a->NArtObjImp->Clone();
    if (!c)
        return;
    // The clone is narrowed by its own filter, for subunit 4 "CodSubunit = 4", so the object grid
    // keeps its row and its view.
    c->SetFiltered(false);
    c->SetFilter("CodSubunit = " + IntToStr(sub));
    c->SetFiltered(true);
    for (c->First(); !c->Eof(); c->Next())
    {
        c->Edit();
        c->FieldByName("LOCATIEIMPLICITA")->SetAsInteger(0);
        c->Post();
    }
    c->SetFiltered(false);
    c->SetFilter(String());
}

void TFrmArticol::DSArtImplicitRecordChanged()
{
    AplicaCitire(ArticoleDB ? ArticoleDB->NArtImplicite : nullptr, dynamic_cast<TQlvDBGrid *>(gImplicite));
}

void TFrmArticol::DSNArtObjImpRecordChanged() { AplicaCitire(ArticoleDB ? ArticoleDB->NArtObjImp : nullptr, gObjImp); }

void TFrmArticol::gImpliciteColumns1TitleButtonClick()
{
    TDataSet *d = ArticoleDB ? ArticoleDB->NArtImplicite : nullptr;
    if (Gol(d) || qlvdata::ShowMessage("Completez cu gestiunile principale pe subunitati ?", String(),
                                       qlvdata::TMsgDlgKind::Confirmation) != mrYes)
        return;
    // Only rows with warehouse 0 are filled, so a choice made by the user is kept; a subunit for
    // which GetGMaster gives nothing above 0 stays empty.
    for (d->First(); !d->Eof(); d->Next())
        if (d->FieldByName("GESTIMPLICITA")->AsLargeInt() == 0)
        {
            const int64_t g = GetGMaster(d->FieldByName("CODSUBUNIT")->AsLargeInt());
            if (g > 0)
            {
                d->Edit();
                d->FieldByName("GESTIMPLICITA")->SetAsLargeInt(g);
                d->Post();
            }
        }
}

void TFrmArticol::gImpliciteEditButtonClick(const String &Coloana)
{
    TDataSet *d = ArticoleDB ? ArticoleDB->NArtImplicite : nullptr;
    if (Gol(d) || Coloana.toUpper() != "NEVANDABIL")
        return;
    Editeaza(d);
    // The button works as a switch: 0 becomes 1 and 1 becomes 0.
    d->FieldByName("NEVANDABIL")->SetAsInteger((d->FieldByName("NEVANDABIL")->AsInteger() + 1) % 2);
    d->Post();
}

// Keeps the firm's limits and the card's limits in step as the user types. A change in STOCMIN is
// copied to STOCMINCARD; a change in a card column goes to the firm or to the subunit, depending
// on the session.
void TFrmArticol::DSVNArtObjDataChange(TField *Field)
{
    TArticoleDB *a = ArticoleDB;
    if (!a || fSkipDataChange || !Field || Gol(a->NArtObj) || !a->NArtObj->FindField(LimiteCard[0]))
        return;
    TDataSet *o = a->NArtObj;
    const String n = Field->FieldName();
    // Each copy changes a column that this handler and DSNArtObjSubunitDataChange watch too; the
    // shared flag stops the value from echoing between them.
    TBlocare b(fSkipDataChange);
    // the object row is being edited already: it is posted with the user's own change, never in the middle of it
    if (const int i = Index(n, LimiteFirma); i >= 0)
        o->FieldByName(LimiteCard[i])->SetValue(Field->Value());
    else if (const int j = Index(n, LimiteCard); j >= 0)
    {
        if (Subunitate() == 1)
            o->FieldByName(LimiteFirma[j])->SetValue(Field->Value());
        else if (TDataSet *s = a->NARTOBJSUBUNIT; !Gol(s))
        {
            Editeaza(s);
            // The position follows from the order of the limits: STOCMAXCARD has index 1 and lands
            // in column 4.
            s->Fields(3 + j)->SetValue(Field->Value());
            s->Post();
        }
    }
}

void TFrmArticol::DSNArtObjSubunitDataChange(TField *Field)
{
    TArticoleDB *a = ArticoleDB;
    TDataSet *s = a ? a->NARTOBJSUBUNIT : nullptr;
    if (!a || fSkipDataChange || !Field || Gol(s) || Gol(a->NArtObj) || !a->NArtObj->FindField(LimiteCard[0]))
        return;
    // The opposite direction: a limit changed in the subunit row is found by comparing field
    // pointers and copied to the card column of the same index.
    for (int j = 0; j < 3; ++j)
        if (Field == s->Fields(3 + j))
        {
            TBlocare b(fSkipDataChange);
            // The object row is put in edit and left unposted here, while the handler above posts
            // the subunit row at once.
            Editeaza(a->NArtObj);
            a->NArtObj->FieldByName(LimiteCard[j])->SetValue(Field->Value());
        }
}

void TFrmArticol::BStocSubunitClick()
{
    TArticoleDB *a = ArticoleDB;
    if (!a)
        return;
    TEStocSubunit e(nullptr);
    e.Grid->SetDataSource(DSNArtObjSubunit);
    const TQlvDBNetState s = a->NArtTable->NetState();
    // Missing subunit rows are created only while the article is being edited or inserted;
    // otherwise both grids are read-only.
    if (s == dsNetInsert || s == dsNetEdit)
        CheckSubunitati();
    else
    {
        e.Grid->SetReadOnly(true);
        e.GestGrid->SetReadOnly(true);
    }
    e.ShowModal();
    // Closing the dialog does not discard a row still being edited; it is posted here.
    if (Editare(a->NARTOBJSUBUNIT))
        a->NARTOBJSUBUNIT->Post();
}

// Brings the current object's limit rows in line with the subunits the session may handle: adds
// the missing ones, then deletes those whose subunit is not in the list.
void TFrmArticol::CheckSubunitati()
{
    TArticoleDB *a = ArticoleDB;
    TDataSet *t = a ? a->NARTOBJSUBUNIT : nullptr;
    if (!t || !t->Active())
        return;
    TBlocare b(a->InCheckSubunitati);
    String sql = "SELECT * FROM <OWNER>.NSUBUNIT WHERE CODSUBUNIT > 1";
    // Session 1 loads the subunits above 1, session 3 only its own.
    if (Subunitate() != 1)
        sql += " and codsubunit = " + IntToStr(Subunitate());
    std::map<int64_t, String> subunitati;
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText(sql);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            subunitati[q.FieldByName("CODSUBUNIT")->AsLargeInt()] = q.FieldByName("DEN_SUBUNIT")->AsString();
    }
    for (const auto &[cod, den] : subunitati)
    {
        if (Editare(t))
            t->Post();
        bool exista = false;
        {
            // The check runs on an unfiltered clone, made after the pending row was posted, so
            // rows hidden by a filter on t also count and are not added twice.
            TMemTable k(nullptr);
            k.CloneCursor(*t, true);
            k.SetFiltered(false);
            for (k.First(); !k.Eof() && !exista; k.Next())
                exista = k.FieldByName("CODOBIECT")->AsLargeInt() == a->ObiectCurent &&
                         k.FieldByName("SUBUNITATE")->AsLargeInt() == cod;
        }
        if (exista || cod < 1)
            continue;
        t->Append();
        t->FieldByName("SUBUNITATE")->SetAsLargeInt(cod);
        t->FieldByName("DENSUBUNIT")->SetAsString(den);
        t->FieldByName("CODOBIECT")->SetAsLargeInt(a->ObiectCurent);
        t->Post();
    }
    // Deleting moves the cursor, so each deletion ends the pass and a new one starts from the
    // first row, until a pass deletes nothing. Rows with subunit 0 are kept.
    for (bool sters = true; sters;)
    {
        sters = false;
        for (t->First(); !t->Eof(); t->Next())
        {
            const int64_t s = t->FieldByName("SUBUNITATE")->AsLargeInt();
            if (s != 0 && !subunitati.count(s))
            {
                t->Delete();
                sters = true;
                break;
            }
        }
    }
}
