#pragma once
// Delivery and visiting routes: the route nomenclature with its stops, the save checks, the rules that keep
// the order of a route's list of stops, and the local endpoint through which the map page reports clicks on
// its markers (handed to a worker thread that runs each message on the user-interface thread).

#include "framework/data/QlvDBDataModule.h"

#include "platform/rtl/Threads.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class TDataSet;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;
namespace platform { class LoopbackHttpServer; }

class TTraseeDB : public TQlvDBModule
{
public:
    TTraseeDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TTraseeDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *TraseuLivr = nullptr;
    TQlvDBDetailTable *Agenda = nullptr;
    TQlvDBDataViewInfo *ViewTraseeLivr = nullptr, *ViewMicTrasee = nullptr;
    // The kind of route the lookup lists: 0 delivery, 1 visiting, -1 every route
    int32_t TipTraseu = 0;

    void TraseuLivrValidatePost(TObject *Sender, bool &CanPost);
    void ViewTraseeLivrCustomizeSqlText(TObject *Sender);
    void ViewMicTraseeCustomizeSqlText(TObject *Sender);
    void AgendaBeforeOpen(TDataSet *DataSet);
    void AgendaAfterOpen(TDataSet *DataSet);
    void AgendaNewRecord(TDataSet *DataSet);
};

extern TTraseeDB *TraseeDB;

// One entry of the route's check list: the start (value 0) first, then the stops on the route in order
// (checked), then the listed stops that are not on it.
struct TTraseuItem
{
    String Text;
    int64_t Value = 0;
    bool Checked = false;
    bool operator==(const TTraseuItem &o) const { return Text == o.Text && Value == o.Value && Checked == o.Checked; }
};
using TTraseuItems = std::vector<TTraseuItem>;

// A box was clicked (entry i now has its new state): the entry moves to keep checked entries first
void TraseuClickCheck(TTraseuItems &L, int i);
// Drag and drop: only entries above 0 move, and only onto indexes above 0
bool TraseuCanDrag(int From);
bool TraseuCanDrop(int To);
void TraseuDrop(TTraseuItems &L, int From, int To);
// A double click on a marker: the start empties the route; another marker's entry goes just behind the
// nearest checked entry at or above the selected one (an entry already on the route stays where it is)
void TraseuDblClick(TTraseuItems &L, int Selected, int64_t Cod);
// The route as the map draws it: "START" and the checked stops in order, each in double quotes
String TraseuWay(const TTraseuItems &L);
// Gives the positioned stops of the dataset (in its order) the positions 1, 2, 3, ...
void DoRenumber(TDataSet *Agenda);

// The map page's messages: on the loopback interface, a request whose parameters hold "ID" and "OP" (names
// without regard to case) and the page's own token. The handler runs on the server's thread.
class TMapMessageServer
{
public:
    using THandler = std::function<void(const String &Op, const String &ID)>;
    // port 0 picks a free one (tests)
    TMapMessageServer(THandler Handler, int Port = 8082);
    ~TMapMessageServer();
    void Start();
    void Stop();
    bool Active() const;
    int Port() const;
    // written into the page; a message without it is refused
    const String &Token() const { return FToken; }

private:
    THandler FHandler;
    int FPort;
    String FToken;
    std::unique_ptr<platform::LoopbackHttpServer> FServer;
};

// Waits for map messages and runs each on the user-interface thread; a message that arrives while another
// waits replaces it. An exception there is kept in ErrorMessage.
class TExecutionThread : public TThread
{
public:
    using TProcess = std::function<void(const String &Op, const String &ID)>;
    explicit TExecutionThread(TProcess Process);
    ~TExecutionThread() override;
    void Post(const String &Op, const String &ID);
    void Wake() { FEvent1.SetEvent(); }
    String ErrorMessage() const;

protected:
    void Execute() override;

private:
    TProcess FProcess;
    TEvent FEvent1{false, false};
    mutable std::mutex FLock;
    String FOp, FID, FErrorMessage;
    bool FPending = false;
};

// The code of a marker id: 0 for "START", otherwise the id read as an integer (EConvertError otherwise)
int64_t CodMarker(const String &ID);
