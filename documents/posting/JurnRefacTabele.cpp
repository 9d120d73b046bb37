// What the rebuild kinds that walk their documents one by one share.
#include "documents/posting/JurnRefacTabele.h"

#include "documents/posting/JurnRefac.h"
#include "documents/posting/RefacJurnCursors.h"

#include "tools/QlvToolsProc.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvProgres.h"

#include "platform/db/DataSet.h"

// The order of the names is the order of the indexes, with the header at 0. The queries are only
// prepared here; Deschide opens them.
TTabeleRefacere::TTabeleRefacere(std::initializer_list<const char *> Tabele)
{
    for (const char *t : Tabele)
    {
        auto x = std::make_unique<TQlvDBSQLTable>(nullptr);
        x->SetConnection(Qlv32_MainSQLConnection);
        x->SetSQLText(String("SELECT * FROM <OWNER>.") + t);
        x->SetCachedUpdates(true);
        Q.push_back(std::move(x));
    }
}

// Defined here because the header only forward-declares TQlvDBSQLTable, and destroying the owned
// queries needs the full type.
TTabeleRefacere::~TTabeleRefacere() = default;

// The object keeps ownership. An index out of range throws, which includes any index after
// Elibereaza.
TDataSet *TTabeleRefacere::operator[](size_t i) const
{
    return Q.at(i).get();
}

void TTabeleRefacere::Deschide(bool FaraIndex)
{
    if (FaraIndex)
        for (auto &x : Q)
            x->SetIndexName("");
    for (auto &x : Q)
        x->Open();
}

void TTabeleRefacere::Inchide()
{
    for (auto &x : Q)
        x->Close();
}

// Destroys the queries, so pointers taken earlier through the index operator are no longer valid;
// Inchide alone keeps them usable.
void TTabeleRefacere::Elibereaza()
{
    Q.clear();
}

// The new text replaces the previous document's filter and does not add to it.
void FiltreazaRefacere(TDataSet *t, const String &Filtru)
{
    t->SetFiltered(false);
    t->SetFilter(Filtru);
    t->SetFiltered(true);
}

void RuleazaPacheteRefacere(TRefacereJurnal &R, TTabeleRefacere &T, const String &Fel, const String &Progres,
                            bool FaraIndex, const std::function<void()> &Deschise,
                            const std::function<void()> &Document, const std::function<void()> &DupaPachet)
{
    T.Deschide(FaraIndex);
    // a NULL counts as 0
    R.DocRecordCount = int32_t(qlvtools::AsInt0(qlvtools::CallFunc("PKG_SERVICE.GET_" + Fel + "_RECORDCOUNT", {})));
    if (R.DocRecordCount > 0)
        SetProgressMsg(Progres, 0, R.DocRecordCount, " ");
    // Closing and reopening keeps the same dataset object, so this pointer serves all the packets.
    TDataSet *antet = T[0];
    // The start moves by PacketCount from 1 and both ends are inclusive, so no document is in two
    // packets. A count of 0 runs none.
    for (int32_t start = 1; start <= R.DocRecordCount; start += PacketCount)
    {
        R.ConnectToManevraJurnale();
        T.Inchide();
        qlvtools::CallProc("PKG_SERVICE.GET_" + Fel + "_FOR_JURNAL", {int64_t(start), int64_t(start + PacketCount - 1)});
        T.Deschide(FaraIndex);
        if (Deschise)
            Deschise();
        for (antet->First(); !antet->Eof(); antet->Next())
        {
            RunProgress(" ");
            Document();
        }
        if (DupaPachet)
            DupaPachet();
        // Reached only when every document of the packet was posted; an exception leaves the loop
        // before this save.
        R.SaveAndClearManevraJurnale();
    }
}

void RefacereDocumente(TRefacereJurnal &R, std::initializer_list<const char *> Tabele, const String &Fel,
                       const String &Progres, const String &Coloana, TRefacJurnCursors &Cursori, int32_t Tip,
                       const std::function<void(TTabeleRefacere &)> &Posteaza)
{
    TTabeleRefacere t{Tabele};
    // Declared after the tables, so its action runs while they still exist, also when a packet
    // throws.
    const TLaIesireRefacere final{[&]
                                  {
                                      t.Inchide();
                                      t.Elibereaza();
                                      SetProgressMsg("...", 0, 1, " ");
                                  }};
    TDataSet *antet = t[0];
    RuleazaPacheteRefacere(
        R, t, Fel, Progres, false, nullptr,
        [&]
        {
            const String cod = IntToStr(antet->Fields(0)->AsLargeInt());
            Cursori.TipDoc = Tip;
            // Starts at 1 because the header drives the loop and must keep all its rows visible.
            for (size_t i = 1; i < t.Count(); ++i)
                FiltreazaRefacere(t[i], Coloana + " = " + cod);
            FiltreazaRefacere(R.TmpJurnalDoc.get(), "CodDoc = " + cod);
            FiltreazaRefacere(R.TmpJurnal1Doc.get(), "CodDoc = " + cod);
            Cursori.JurnalDoc = R.TmpJurnalDoc.get();
            Cursori.Jurnal1Doc = R.TmpJurnal1Doc.get();
            Cursori.RulajDoc = R.TmpRulajDoc.get();
            // Runs last, when filters, type and journals are all set for the document.
            Posteaza(t);
        },
        nullptr);
}
