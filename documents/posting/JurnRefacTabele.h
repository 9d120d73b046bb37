#pragma once
// What the rebuild kinds that walk their documents one by one share: the queries over a kind's working tables,
// the filters that narrow them to a document, and the packet loop between the count and the last packet.

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class TDataSet;
class TQlvDBSQLTable;
class TRefacJurnCursors;
class TRefacereJurnal;

// One query an unordered select of all the table's columns, on the main connection; the header table first.
class TTabeleRefacere
{
public:
    explicit TTabeleRefacere(std::initializer_list<const char *> Tabele);
    ~TTabeleRefacere();
    TTabeleRefacere(const TTabeleRefacere &) = delete;
    TTabeleRefacere &operator=(const TTabeleRefacere &) = delete;

    TDataSet *operator[](size_t i) const;
    size_t Count() const { return Q.size(); }
    // FaraIndex: each table's current index is cleared before it opens.
    void Deschide(bool FaraIndex);
    void Inchide();
    void Elibereaza();

private:
    std::vector<std::unique_ptr<TQlvDBSQLTable>> Q;
};

// Filtering off, the text, filtering on.
void FiltreazaRefacere(TDataSet *t, const String &Filtru);

// A kind's packets: the tables opened, the count of PKG_SERVICE.GET_<Fel>_RECORDCOUNT in R.DocRecordCount and
// the progress text with it; then per packet of PacketCount documents the packet datasets reopened, the tables
// closed, refilled by PKG_SERVICE.GET_<Fel>_FOR_JURNAL and reopened (Deschise runs after), Document run on each
// header row after a progress step, DupaPachet run, and the packet saved.
void RuleazaPacheteRefacere(TRefacereJurnal &R, TTabeleRefacere &T, const String &Fel, const String &Progres,
                            bool FaraIndex, const std::function<void()> &Deschise,
                            const std::function<void()> &Document, const std::function<void()> &DupaPachet);

// Runs its action when the scope is left, an exception included.
struct TLaIesireRefacere
{
    std::function<void()> f;
    ~TLaIesireRefacere() { f(); }
};

// A kind posted document by document over its packets: for each header row the detail tables are filtered to it
// (Coloana = its code), the packet journals to the document and bound to the cursor set with the kind's type;
// Posteaza binds the rest of the set and runs the engine. The tables are closed and freed on leaving.
void RefacereDocumente(TRefacereJurnal &R, std::initializer_list<const char *> Tabele, const String &Fel,
                       const String &Progres, const String &Coloana, TRefacJurnCursors &Cursori, int32_t Tip,
                       const std::function<void(TTabeleRefacere &)> &Posteaza);
