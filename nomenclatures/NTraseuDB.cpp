// Delivery and visiting routes.
#include "nomenclatures/NTraseuDB.h"

#include "tools/QlvTools.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/os/HttpServer.h"
#include "platform/rtl/Exceptions.h"

#include <random>

// Keeps routes and their stops, and holds the rules the route editor relies on. The data module
// checks a route before posting and copies the start row's address and position into it. The free
// functions work on a plain list of entries and keep the start first, then the checked stops in
// route order, then the rest. Map clicks arrive at TMapMessageServer on the server's thread; its
// handler can pass them to TExecutionThread, which holds one waiting message under a lock and runs
// it on the user-interface thread. That thread is created suspended and must be started.
TTraseeDB *TraseeDB = nullptr;

namespace
{
void Eroare(const String &Msg, const String &Caption = String())
{
    qlvdata::ShowMessage(Msg, Caption, qlvdata::TMsgDlgKind::Error);
}

// Moves the focus to the control of a field. A null field or a failed focus is ignored, so the
// check that called it can still show its message.
void Focus(TField *f)
{
    try
    {
        if (f)
            f->FocusControl();
    }
    catch (...)
    {
        // no control shows the field
    }
}

TQlvDBDataViewInfo *View(TQlvDBModule *m, TQlvDBTable *t, const String &Name, const String &Caption)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(Name);
    v->SetCaption(Caption);
    v->Package = "PKG_TRASEULIVR";
    v->PermissionName = "TRASEELIVR";
    v->InfoDecodeTable = "TRASEULIVR";
    v->ViewMode = vmQuery;
    v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    v->SetTable(t);
    return v;
}

// To is the index in the list after the entry was taken out. In S, A, B, C, moving 1 to 3 first
// leaves S, B, C and then gives S, B, C, A. To is clamped, but From must be a valid index.
void Move(TTraseuItems &L, int From, int To)
{
    TTraseuItem e = L[std::size_t(From)];
    L.erase(L.begin() + From);
    To = std::clamp(To, 0, int(L.size()));
    L.insert(L.begin() + To, e);
}
} // namespace

TTraseeDB::TTraseeDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("TraseeDB");
    TraseuLivr = new TQlvDBMasterTable(this);
    TraseuLivr->SetName("TraseuLivr");
    TraseuLivr->SetTableName("TMP_TRASEULIVR");
    TraseuLivr->UpdateOptions().KeyFields = "CODTRASEULIVR";
    TraseuLivr->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    TraseuLivr->OnValidatePost = [this](TObject *s, bool &c) { TraseuLivrValidatePost(s, c); };
    Agenda = new TQlvDBDetailTable(this);
    Agenda->SetName("Agenda");
    Agenda->SetTableName("TMP_NAGENDA_TRASEU");
    Agenda->UpdateOptions().KeyFields = "CODAGENDA";
    Agenda->SetAutoNumberingFieldName("Autonumbering");
    Agenda->SetAutoNumbering(true);
    Agenda->SetMasterTable(TraseuLivr);
    Agenda->BeforeOpen = [this](TDataSet *d) { AgendaBeforeOpen(d); };
    Agenda->AfterOpen = [this](TDataSet *d) { AgendaAfterOpen(d); };
    Agenda->OnNewRecord = [this](TDataSet *d) { AgendaNewRecord(d); };

    ViewTraseeLivr = View(this, TraseuLivr, "ViewTraseeLivr", "Nomenclator trasee distributie");
    ViewTraseeLivr->Detailed = true;
    ViewTraseeLivr->EditOnDblClick = true;
    ViewTraseeLivr->OnCustomizeSqlText = [this](TObject *s) { ViewTraseeLivrCustomizeSqlText(s); };
    ViewMicTrasee = View(this, TraseuLivr, "ViewMicTrasee", "Trasee distributie");
    ViewMicTrasee->OnCustomizeSqlText = [this](TObject *s) { ViewMicTraseeCustomizeSqlText(s); };
    // Both texts are set once here. ViewMicTrasee starts with TipTraseu 0, so a later change of
    // TipTraseu shows only after its customize method runs again.
    ViewTraseeLivrCustomizeSqlText(ViewTraseeLivr);
    ViewMicTraseeCustomizeSqlText(ViewMicTrasee);
}

TTraseeDB::~TTraseeDB()
{
    // The global pointer is cleared only when it points at this instance, so destroying another
    // instance leaves it usable.
    if (TraseeDB == this)
        TraseeDB = nullptr;
}

TQlvDBModule *TTraseeDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TTraseeDB(AOwner, UseSQLConnection);
}

void TTraseeDB::ViewTraseeLivrCustomizeSqlText(TObject *)
{
    ViewTraseeLivr->SQL()->SetText(
        String("SELECT T.*, (case when coalesce(t.tip,0) = 0 then 'Livrare' else 'Vizitare' end)") +
        (Quelvar_POSTGRES ? "::varchar" : "") + " AS TIPSTR FROM <OWNER>.TRASEULIVR T");
}

void TTraseeDB::ViewMicTraseeCustomizeSqlText(TObject *)
{
    String s = "SELECT * FROM <OWNER>.TRASEULIVR";
    // Routes without a Tip count as 0 and are therefore listed with the delivery routes.
    if (TipTraseu != -1)
        s += " where COALESCE(Tip,0) = " + IntToStr(int64_t(TipTraseu));
    ViewMicTrasee->SQL()->SetText(s);
}

void TTraseeDB::AgendaBeforeOpen(TDataSet *d) { d->SetIndexFieldNames(String()); }

// Rows are ordered by position, with CodAgenda deciding between equal positions. The order is
// removed before opening and set again here.
void TTraseeDB::AgendaAfterOpen(TDataSet *d) { d->SetIndexFieldNames("PozTraseu;CodAgenda"); }

void TTraseeDB::AgendaNewRecord(TDataSet *d)
{
    // Marks a stop added in this session. TraseuLivrValidatePost looks for this mark before it
    // asks about moving clients.
    if (TField *f = d->FindField("Nou"))
        f->SetAsInteger(1);
}

void TTraseeDB::TraseuLivrValidatePost(TObject *, bool &CanPost)
{
    TQlvDBMasterTable *t = TraseuLivr;
    // Refused until the end is reached, so each early return below blocks the post.
    CanPost = false;
    if (t->FieldByName("DenTraseu")->AsString().trimmed().isEmpty())
    {
        Eroare("Introdu denumire traseu");
        Focus(t->FieldByName("DenTraseu"));
        return;
    }
    // Minutes and hours are both checked before leaving, so a route with two wrong values shows
    // both messages.
    bool ok = true;
    const int64_t minute = t->FieldByName("Minute")->AsLargeInt();
    if (minute < 0 || minute > 59)
    {
        ok = false;
        Focus(t->FieldByName("Minute"));
        Eroare("Minute invalide !", "Atentie");
    }
    if (t->FieldByName("Ore")->AsLargeInt() < 0)
    {
        ok = false;
        Focus(t->FieldByName("Ore"));
        Eroare("Ore invalide !", "Atentie");
    }
    if (!ok)
        return;
    if (t->FieldByName("Tip")->IsNull())
    {
        Eroare("Tip traseu nedefinit.``");
        return;
    }
    if (Agenda->Active())
    {
        for (Agenda->First(); !Agenda->Eof(); Agenda->Next())
        {
            const int64_t cod = Agenda->FieldByName("CodAgenda")->AsLargeInt();
            if (cod == 0)
            {
                // The row with code 0 is the start. Its address and position belong to the route
                // itself and are copied into the master record.
                t->FieldByName("Adresa")->SetAsString(Agenda->FieldByName("Adresa")->AsString());
                t->FieldByName("Lat")->SetAsFloat(Agenda->FieldByName("Lat")->AsFloat());
                t->FieldByName("Lng")->SetAsFloat(Agenda->FieldByName("Lng")->AsFloat());
            }
            else if (Agenda->FieldByName("Nou")->AsInteger() == 1)
            {
                if (MultiLangMsgDlg("Clientii adaugati vor fi mutati de pe traseul vechi pe acest traseu.#Salvez?``",
                                    "Atentie", mtWarning, taCenter, {mbYes, mbNo}, mbNo, 0) != qmrYes)
                    return;
                // One confirmation covers all added clients, so the walk ends at the first new
                // row. Answering no leaves CanPost false.
                break;
            }
        }
    }
    CanPost = true;
}

// The check list -----------------------------------------------------------------------------------------

void TraseuClickCheck(TTraseuItems &L, int i)
{
    const int n = int(L.size());
    if (i < 0 || i >= n)
        return;
    // The start cannot be unchecked: a click on it sets the check again.
    if (i == 0)
    {
        L[0].Checked = true;
        return;
    }
    if (L[std::size_t(i)].Checked)
    {
        // A newly checked entry goes behind the nearest checked one above it. With S and A
        // checked, B unchecked and C just checked at 3, j stops at 1 and the order becomes S, A,
        // C, B.
        int j = i - 1;
        while (j > 0 && !L[std::size_t(j)].Checked)
            --j;
        Move(L, i, j + 1);
        return;
    }
    if (i == n - 1)
        return;
    // With checked entries kept first, a checked last entry means there is no unchecked one to
    // join, so this entry goes to the end.
    if (L.back().Checked)
    {
        Move(L, i, n - 1);
        return;
    }
    // Finds the first unchecked entry below. In S, A, B, C, D, E with A just unchecked and B and C
    // checked, k is 4 and the result is S, B, C, D, A, E. The last entry is unchecked here, so k
    // stays inside the list.
    int k = i + 1;
    while (k < n && L[std::size_t(k)].Checked)
        ++k;
    // taken out first, so inserting at k lands just behind that unchecked entry
    Move(L, i, k);
}

bool TraseuCanDrag(int From) { return From > 0; }
bool TraseuCanDrop(int To) { return To > 0; }

void TraseuDrop(TTraseuItems &L, int From, int To)
{
    if (!TraseuCanDrag(From) || !TraseuCanDrop(To) || From >= int(L.size()))
        return;
    Move(L, From, To);
    // Move clamps the target, so the landing index is worked out the same way. From above 0 means
    // at least two entries, so p is at least 1 and p - 1 is valid.
    const int p = std::min(To, int(L.size()) - 1);
    TTraseuItem &e = L[std::size_t(p)];
    const bool susBifat = L[std::size_t(p - 1)].Checked;
    const bool josBifat = p + 1 < int(L.size()) && L[std::size_t(p + 1)].Checked;
    // The neighbours decide the check. Below an unchecked entry it is cleared, and between two
    // checked ones it is set. At the border, with a checked entry above and none checked below,
    // the entry keeps its own state.
    if (!susBifat)
        e.Checked = false;
    else if (josBifat)
        e.Checked = true;
}

void TraseuDblClick(TTraseuItems &L, int Selected, int64_t Cod)
{
    if (L.empty())
        return;
    if (Cod == 0)
    {
        // Only the checks are cleared; the order of the entries stays.
        for (std::size_t i = 0; i < L.size(); ++i)
            L[i].Checked = i == 0;
        return;
    }
    if (Selected < 0 || Selected >= int(L.size()))
        return;
    // an entry already on the route keeps its place
    if (L[std::size_t(Selected)].Checked)
        return;
    // Selected should be the entry of the marker, because its text is kept while its value becomes
    // Cod. With S and A checked and C selected at 3, j stops at 1 and C is put at 2.
    int j = Selected;
    while (j > 0 && !L[std::size_t(j)].Checked)
        --j;
    TTraseuItem e = L[std::size_t(Selected)];
    e.Value = Cod;
    e.Checked = true;
    L.erase(L.begin() + Selected);
    L.insert(L.begin() + j + 1, e);
}

String TraseuWay(const TTraseuItems &L)
{
    String w = "\"START\"";
    // Stops at the first unchecked entry, so it depends on the checked stops standing first. With
    // checked stops 12 and 7 the result is "START","12","7".
    for (std::size_t i = 1; i < L.size() && L[i].Checked; ++i)
        w += ",\"" + IntToStr(L[i].Value) + "\"";
    return w;
}

void DoRenumber(TDataSet *Agenda)
{
    int poz = 0;
    for (Agenda->First(); !Agenda->Eof(); Agenda->Next())
    {
        TField *f = Agenda->FieldByName("PozTraseu");
        // Rows without a position are skipped and take no number. Positions 2, 5, 9 become 1, 2,
        // 3, and a row that already has its number is not written.
        if (f->AsLargeInt() > 0)
        {
            ++poz;
            if (f->AsLargeInt() != poz)
            {
                Agenda->Edit();
                f->SetAsInteger(poz);
                Agenda->Post();
            }
        }
    }
}

int64_t CodMarker(const String &ID)
{
    if (ID.trimmed().toUpper() == "START")
        return 0;
    bool ok = false;
    const qlonglong v = ID.trimmed().toLongLong(&ok);
    if (!ok)
        throw EConvertError("'" + ID + "' is not a valid integer value");
    return v;
}

// The map page's endpoint ----------------------------------------------------------------------------------

TMapMessageServer::TMapMessageServer(THandler Handler, int Port) : FHandler(std::move(Handler)), FPort(Port)
{
    std::random_device rd;
    std::mt19937_64 g(rd());
    // Two 64-bit numbers, each padded with zeros to 16 hex digits, give a token of 32 characters.
    FToken = QStringLiteral("%1%2").arg(qulonglong(g()), 16, 16, QChar(u'0')).arg(qulonglong(g()), 16, 16, QChar(u'0'));
}

TMapMessageServer::~TMapMessageServer() { Stop(); }

void TMapMessageServer::Start()
{
    // A second call keeps the running server.
    if (FServer)
        return;
    FServer = std::make_unique<platform::LoopbackHttpServer>(
        [this](const platform::HttpServerRequest &r) {
            String op, id, token;
            bool areOp = false, areId = false;
            for (const auto &[name, value] : r.Parameters())
            {
                const String n = name.toUpper();
                if (n == "OP")
                    op = value, areOp = true;
                else if (n == "ID")
                    id = value, areId = true;
                else if (n == "TOKEN")
                    token = value;
            }
            platform::HttpServerResponse a;
            a.Headers = {{"Access-Control-Allow-Origin", "*"}};
            // A request without both parameters gets a plain answer and does not reach the
            // handler.
            if (!areOp || !areId)
                return a;
            if (token != FToken)
            {
                a.StatusCode = 403;
                a.Reason = "Forbidden";
                return a;
            }
            // Both texts are passed on in upper case, so the receiver can compare them with fixed
            // upper-case words.
            if (FHandler)
                FHandler(op.toUpper(), id.toUpper());
            return a;
        },
        "127.0.0.1", FPort);
}

void TMapMessageServer::Stop() { FServer.reset(); }

bool TMapMessageServer::Active() const { return FServer != nullptr; }

// While running, the port comes from the server itself, which matters when port 0 asked for a free
// one.
int TMapMessageServer::Port() const { return FServer ? FServer->Port() : FPort; }

// The worker thread ----------------------------------------------------------------------------------------

TExecutionThread::TExecutionThread(TProcess Process) : TThread(true), FProcess(std::move(Process)) {}

TExecutionThread::~TExecutionThread()
{
    // The flag is set before the event so that the woken loop sees it. The wait must end before
    // the members the loop uses are destroyed.
    Terminate();
    FEvent1.SetEvent();
    WaitFor();
}

void TExecutionThread::Post(const String &Op, const String &ID)
{
    {
        std::lock_guard<std::mutex> g(FLock);
        FOp = Op;
        FID = ID;
        FPending = true;
    }
    FEvent1.SetEvent();
}

String TExecutionThread::ErrorMessage() const
{
    std::lock_guard<std::mutex> g(FLock);
    return FErrorMessage;
}

void TExecutionThread::Execute()
{
    while (!Terminated())
    {
        // The wait is limited to 100 ms, so the loop looks at the terminate flag even without a
        // message.
        if (FEvent1.WaitFor(100) != wrSignaled)
            continue;
        String op, id;
        {
            std::lock_guard<std::mutex> g(FLock);
            // The event can be set without a message, by Wake or by the destructor.
            if (!FPending)
                continue;
            // The message is copied out under the lock, so the process runs without holding it and
            // Post is not kept waiting.
            op = FOp;
            id = FID;
            FPending = false;
        }
        if (Terminated())
            break;
        try
        {
            Synchronize([&] {
                try
                {
                    FProcess(op, id);
                }
                catch (const std::exception &e)
                {
                    // The failure is stored here so that it does not leave the synchronized call.
                    // The text stays until another failure replaces it.
                    std::lock_guard<std::mutex> g(FLock);
                    FErrorMessage = String::fromUtf8(e.what());
                }
            });
        }
        catch (const std::exception &e)
        {
            std::lock_guard<std::mutex> g(FLock);
            FErrorMessage = String::fromUtf8(e.what());
        }
    }
}
