// Extra billed services: definitions and tiers.
#include "sales/invoicing/ServFactDB.h"
#include "sales/invoicing/ServFactFrm.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"

// Holds the definitions of billed services as a master table with a detail table of tiers, and
// describes the two lists they are chosen from. The module's constructor creates both tables and
// hooks their events. The card form edits them through this pointer, which starts null and which
// the form tests before use. When a definition is posted, the validation checks it together with
// its tiers, so that the charge query can later find one tier for a number of units.
TDBServFact *DBServFact = nullptr;

namespace
{
TQlvDBDataViewInfo *View(TDBServFact *m, const String &Name, bool CuMod)
{
    // The view belongs to the module and goes away with it.
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(Name);
    v->SetCaption("Servicii suplimentare pentru facturare");
    v->Package = "PKG_SERVFACT";
    v->PermissionName = "ALERTE";
    v->ViewMode = vmQuery;
    // The outer join keeps definitions whose article is not found. MODCALCUL is selected for the
    // lookup but is not among the columns declared below.
    v->SQL()->SetText(String("SELECT S.CODSERVFACT, S.DENUMIRE, S.COD, A.DENUMIRE DENSERVICIU") +
                      (CuMod ? ", S.MODCALCUL" : "") +
                      " FROM <OWNER>.SERVFACT S LEFT OUTER JOIN <OWNER>.NARTOBJ A ON A.CODOBIECT = S.CODOBIECT "
                      "<where_filter> ORDER BY S.DENUMIRE");
    v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    v->Columns = {{"DENUMIRE", "Denumire"}, {"COD", "Cod"}, {"DENSERVICIU", "Serviciu facturat"}};
    v->SetTable(m->ServFactTbl);
    // The card is created only when the view calls this, under the owner passed in.
    v->SetEditClass([](TComponent *o) -> TComponent * { return new TEServFactFrm(o); });
    return v;
}

void Eroare(const String &Text) { qlvdata::ShowMessage(Text, String(), qlvdata::TMsgDlgKind::Error); }

// An empty cell reads as 0, which the validation below treats as not filled in.
double Numar(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}
} // namespace

// The tables come before the views, because View attaches ServFactTbl to each one it makes.
TDBServFact::TDBServFact(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBServFact");
    ServFactTbl = new TQlvDBMasterTable(this);
    ServFactTbl->SetName("ServFactTbl");
    ServFactTbl->SetTableName("TMP_SERVFACT");
    ServFactTbl->UpdateOptions().KeyFields = "CODSERVFACT";
    // Changes to definitions and tiers are held in memory until they are applied.
    ServFactTbl->SetCachedUpdates(true);
    ServFactTbl->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    ServFactTbl->OnNewRecord = [this](TDataSet *d) { ServFactTblNewRecord(d); };
    ServFactTbl->OnValidatePost = [this](TObject *s, bool &c) { ServFactTblValidatePost(s, c); };
    ServFact1 = new TQlvDBDetailTable(this);
    ServFact1->SetName("ServFact1");
    ServFact1->SetTableName("TMP_SERVFACT1");
    ServFact1->UpdateOptions().KeyFields = "CODSERVFACT1";
    ServFact1->SetCachedUpdates(true);
    ServFact1->SetMasterTable(ServFactTbl);
    ServFact1->BeforeOpen = [this](TDataSet *d) { ServFact1BeforeOpen(d); };
    ServFact1->AfterOpen = [this](TDataSet *d) { ServFact1AfterOpen(d); };
    ViewMare = View(this, "ViewMare", false);
    ViewMare->Detailed = true;
    ViewMic = View(this, "ViewMic", true);
    ViewMic->InfoDecodeTable = "SERVFACT";
}

TDBServFact::~TDBServFact() = default;

TQlvDBModule *TDBServFact::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBServFact(AOwner, UseSQLConnection);
}

// Gives a new definition a mode from the start, so the card's radio group has a choice to show.
void TDBServFact::ServFactTblNewRecord(TDataSet *d) { d->FieldByName("MODCALCUL")->SetAsInteger(0); }

// Drops the order left by an earlier opening; ServFact1AfterOpen sets it again once the rows are
// in.
void TDBServFact::ServFact1BeforeOpen(TDataSet *d) { d->SetIndexFieldNames(String()); }

void TDBServFact::ServFact1AfterOpen(TDataSet *d)
{
    // Affects the display only: 0.12345 is shown with four decimals while the field keeps its full
    // value.
    for (const char *camp : {"PANALA", "VALOARE"})
        if (TField *f = d->FindField(camp))
            f->SetDisplayFormat("#,##0.####");
    d->SetIndexFieldNames("PANALA");
}

// Refuses by default: CanPost turns true only on the last line, so each return on the way blocks
// the post.
void TDBServFact::ServFactTblValidatePost(TObject *, bool &CanPost)
{
    CanPost = false;
    TQlvDBMasterTable *t = ServFactTbl;
    // A tier still being typed is posted first; otherwise the count and the cloned cursor below
    // could miss it.
    if (ServFact1->Active() && (ServFact1->State() == dsEdit || ServFact1->State() == dsInsert))
        ServFact1->Post();
    // Stops at the first test that fails, so the article is not checked while the name is missing.
    if (!TestAsString(t->FieldByName("DENUMIRE"), String(), "Introdu denumire serviciu suplimentar", nullptr) ||
        !TestAsInteger(t->FieldByName("CODOBIECT"), 0, "Introdu serviciu facturat", nullptr))
        return;
    const int64_t mod = t->FieldByName("MODCALCUL")->AsLargeInt();
    const bool faraTrepte = !ServFact1->Active() || ServFact1->RecordCount() == 0;
    // Mode 5 is charged as a fixed amount and needs no tiers; any left over from another mode are
    // neither checked nor removed.
    if (faraTrepte && mod != 5)
    {
        Eroare("Nu ai introdus nici o valoare");
        return;
    }
    if (mod != 5)
    {
        // in "pana la" order, on a cursor of its own so that the grid stays where it is
        TMemTable c(nullptr);
        c.CloneCursor(*ServFact1);
        // Sorting puts equal limits next to each other, so comparing with the previous row is
        // enough: 10, 50, 50 is refused at the third.
        c.SetIndexFieldNames("PANALA");
        bool primul = true;
        double precedent = 0;
        for (c.First(); !c.Eof(); c.Next())
        {
            const double panala = Numar(&c, "PANALA");
            if (panala == 0)
            {
                Eroare("Introdu \"Pana la\"");
                return;
            }
            if (Numar(&c, "VALOARE") == 0)
            {
                Eroare("Introdu valoare");
                return;
            }
            // Two tiers with the same limit would both match the charge query and bill the service
            // twice. The flag spares the first row, which has nothing before it.
            if (!primul && panala == precedent)
            {
                Eroare("Exista doua linii care au aceeasi valoare : \"pana la\"");
                return;
            }
            primul = false;
            precedent = panala;
        }
    }
    CanPost = true;
}
