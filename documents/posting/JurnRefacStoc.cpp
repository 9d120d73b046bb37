// The journal rebuild of the stock families (inputs, outputs, internal movements): the server puts one packet of
// the kind's documents at a time into the kind's working tables, queries over them are narrowed by filters to each
// document in turn, and the family's engine posts it into the rebuild's packet datasets through a cursor set.
#include "documents/posting/JurnRefac.h"

#include "documents/posting/CBase.h"
#include "documents/posting/JurnRefacTabele.h"
#include "documents/posting/RefacJurnCursors.h"
#include "documents/posting/cbaseIes.h"
#include "documents/posting/cbaseInt.h"
#include "documents/transfers/cbaseTr.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvProgres.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

#include <utility>

namespace
{
// What narrows a working table to the current document.
enum TFiltru
{
    // PregatesteInregistrari skips such a table, so the engine sees its rows for the whole packet.
    fNimic,
    fCod,     // the document's code
    fDVI,     // the first column of the document's first customs row
    fPartDoc, // the header's partner column
    fPartVama // the customs partner of the document's first customs row
};

// One working table of a kind: its query, its indexes, how it is narrowed to a document and where
// the engine finds it. Entry i of Tabele describes query i of Q, so the two must keep the same
// order and length.
struct TTabela
{
    String Sql;
    std::vector<std::pair<String, String>> Indexuri; // name, fields
    String Curent;                                   // the index made current
    TFiltru Filtru = fNimic;
    String Camp;                // the filtered field
    // This is the address of a pointer field inside the cursor set, written again for each
    // document; it is valid only while that set lives.
    TDataSet **Legat = nullptr; // the cursor set's field
    bool Vama = false;          // the customs rows the later filters read
};

std::pair<String, String> Ix(const String &Nume)
{
    return {Nume, Nume};
}

// The argument is a difference of two date-times, counted in days: 0.25 prints as 06 ore 00 min 00
// sec. Only the time of day is formatted, so whole days do not show.
String Durata(double Zile)
{
    return FormatDateTime("hh 'ore' mm 'min' ss 'sec'", TDateTime(Zile));
}

// The input, output or transfer engine over the rebuild's cursor set, made once and asked once per document.
template <class TMotor> class TMotorStoc final : public TMotorRefacere
{
public:
    // The engine gets a plain pointer to the cursor set and the caller keeps ownership, so the set
    // must outlive this object.
    TMotorStoc(int32_t aIOConst, TRefacJurnCursors *RefacereObj)
        : Motor(std::make_unique<TMotor>(aIOConst, nullptr, RefacereObj, nullptr))
    {
    }
    bool MakeJurnRecs(TDataSet *aErrTable, bool Flag) override { return Motor->MakeJurnRecs(aErrTable, Flag); }

private:
    std::unique_ptr<TMotor> Motor;
};

// One stock kind's run over its working tables.
class TRefacereStoc
{
public:
    TRefacereStoc(TRefacereJurnal &aR, int32_t aIOConst) : R(aR), IOConst(aIOConst) {}

    void Ruleaza();

private:
    void Descrie();
    void CreateTables();
    void OpenTables();
    void CloseTables();
    void FreeTables();
    int32_t GetRecordCount();
    void GetForJurnal(int32_t StartRec, int32_t EndRec);
    void Prelucreaza(int32_t StartRec, int32_t EndRec);
    void PregatesteInregistrari();
    void GetNomArtInCash();
    bool Iesiri() const { return IOConst == 1; }

    TRefacereJurnal &R;
    // 0 stands for inputs, 1 for outputs, and any other value is handled as internal movements.
    int32_t IOConst;
    String Fel, Progres;
    std::unique_ptr<TRefacJurnCursors> Cursors;
    std::unique_ptr<TMotorRefacere> JurnTool;
    std::vector<TTabela> Tabele;
    std::vector<std::unique_ptr<TQlvDBSQLTable>> Q;
    TDataSet *Linii = nullptr; // the output lines, for the article objects of a packet
    // The two totals are in days and add up over the packets; OraStart is the start of the stretch
    // being timed.
    double OraStart = 0, TimpSql = 0, TimpJurnal = 0;
};

// Fills the table list for the kind. Other methods rely on its order: entry 0 must be the header,
// entry 1 of the outputs must be the lines, and the customs table must stand before the tables
// filtered through it.
void TRefacereStoc::Descrie()
{
    const String o = "SELECT * FROM <OWNER>.";
    if (IOConst == 0)
    {
        // The derived pointer is kept beside the owning one because Cursors has the base type,
        // while the list needs the addresses of the derived set's fields.
        auto *c = new TRefacIntrCursors(true);
        Cursors.reset(c);
        Fel = "INTRARI";
        Progres = "Parcurg intrari ...";
        Tabele = {
            {o + "TMP_INTRARI ORDER BY DATADOC", {}, "", fNimic, "", &c->Intrari},
            {o + "TMP_INTRARI1 ORDER BY CodIntr, IndexLocal",
             {{"Ordine", "CodIntr;IndexLocal"}},
             "Ordine",
             fCod,
             "CodIntr",
             &c->Intrari1},
            {o + "TMP_STINGERE ", {Ix("CodStingatorPIF")}, "", fNimic, "", &c->Stingere},
            {o + "TMP_INTRLINK", {Ix("CodIntr1")}, "", fNimic, "", &c->IntrLink},
            {o + "TMP_INTRASTEPTLINK", {Ix("CodIntr1")}, "", fNimic, "", &c->IntrAsteptLink},
            {o + "TMP_NIR", {Ix("CodNIR")}, "", fCod, "CodIntr", &c->Nir},
            {o + "TMP_NIRSTOC", {Ix("CodIntr1"), Ix("CodDVI1")}, "", fNimic, "", &c->NirStoc},
            {o + "TMP_LIVR", {}, "", fCod, "CodIntr", &c->Livr},
            {o + "TMP_LIVR1", {Ix("CodIntr1"), Ix("CodDVI1")}, "", fNimic, "", &c->Livr1},
            {o + "TMP_LIVRTOT", {Ix("CodLivrTot")}, "", fNimic, "", &c->LivrTot},
            {o + "TMP_DVI", {}, "", fCod, "CodIntr", &c->DVI, true},
            {o + "TMP_DVI1", {Ix("IndexLocal")}, "", fDVI, "CodDVI", &c->DVI1},
            {o + "TMP_IOPARTDOC", {}, "", fPartDoc, "CodPart", &c->IOPartDoc},
            {o + "TMP_IOPARTVAMA", {}, "", fPartVama, "CodPart", &c->IOVamaDoc},
        };
    }
    else if (IOConst == 1)
    {
        auto *c = new TRefacIesCursors(true);
        Cursors.reset(c);
        Fel = "IESIRI";
        Progres = "Parcurg iesiri";
        Tabele = {
            {o + "TMP_IESIRI ORDER BY DATADOC", {}, "", fNimic, "", &c->Iesiri},
            {o + "TMP_IESIRI1 ORDER BY CodIes, IndexLocal",
             {{"Ordine", "CodIes;IndexLocal"}},
             "Ordine",
             fCod,
             "CodIes",
             &c->Iesiri1},
            {o + "TMP_STINGERE", {Ix("CodStingatorPIF")}, "", fNimic, "", &c->Stingere},
            {o + "TMP_IESLINK", {Ix("CodIes1")}, "", fNimic, "", &c->IesLink},
            {o + "TMP_NIR", {Ix("CodNIR")}, "", fCod, "CodIes", &c->Nir},
            {o + "TMP_NIRSTOC", {Ix("CodIntr1")}, "", fNimic, "", &c->NirStoc},
            {o + "TMP_LIVR", {}, "", fCod, "CodIes", &c->Livr},
            {o + "TMP_LIVR1", {Ix("CodIes1")}, "", fNimic, "", &c->Livr1},
            {o + "TMP_LIVRTOT", {Ix("CodLivrTot")}, "", fNimic, "", &c->LivrTot},
            {o + "TMP_MODURIPLATI", {}, "", fCod, "CodIes", &c->ModPlata},
            {o + "TMP_IesDisc", {}, "", fCod, "CodIes", &c->IesDisc},
            {o + "TMP_DiscMonetar", {{"Proc", "ProcTVA"}}, "Proc", fCod, "CodIes", &c->DiscMon},
            {o + "TMP_IOPARTDOC", {}, "", fPartDoc, "CodPart", &c->IOPartDoc},
        };
    }
    else
    {
        auto *c = new TRefacInterneCursors(true);
        Cursors.reset(c);
        Fel = "INTERNE";
        Progres = "Parcurg miscari interne ...";
        Tabele = {
            {o + "TMP_TRANSF ORDER BY DATADOC", {}, "", fNimic, "", &c->Transf},
            {o + "TMP_TRANSF1 ORDER BY CodTransf, IndexLocal",
             {{"Ordine", "CodTransf;IndexLocal"}},
             "Ordine",
             fCod,
             "CodTransf",
             &c->Transf1},
            {o + "TMP_NIR", {Ix("CodNIR")}, "", fCod, "CodTransf", &c->Nir},
            {o + "TMP_NIRSTOC", {Ix("CodLivr1")}, "", fNimic, "", &c->NirStoc},
            {o + "TMP_LIVR", {}, "", fCod, "CodTransf", &c->Livr},
            {o + "TMP_LIVR1", {Ix("CodIes1")}, "", fNimic, "", &c->Livr1},
            {o + "TMP_LIVRTOT", {Ix("CodLivrTot")}, "", fNimic, "", &c->LivrTot},
        };
    }
}

void TRefacereStoc::CreateTables()
{
    // The queries are made in the order of the list, which keeps Q[i] matched with Tabele[i].
    // Nothing is opened yet.
    for (const TTabela &t : Tabele)
    {
        auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
        q->SetConnection(Qlv32_MainSQLConnection);
        q->SetSQLText(t.Sql);
        q->SetCachedUpdates(true);
        Q.push_back(std::move(q));
    }
    Linii = Iesiri() ? Q[1].get() : nullptr;
}

// Works in three passes: current indexes are cleared, all the tables are opened, then the indexes
// are defined again. It runs again for every packet, so an index name left from the previous
// packet must not be in force when a table opens.
void TRefacereStoc::OpenTables()
{
    for (auto &q : Q)
        q->SetIndexName("");
    for (auto &q : Q)
        q->Open();
    for (size_t i = 0; i < Q.size(); ++i)
    {
        // The definitions of the previous opening are dropped first, otherwise each packet would
        // add the same names once more.
        Q[i]->IndexDefs().Clear();
        for (const auto &[nume, campuri] : Tabele[i].Indexuri)
            Q[i]->IndexDefs().Add(nume, campuri);
        // An index can be made current only after its definition has been added above.
        if (!Tabele[i].Curent.isEmpty())
            Q[i]->SetIndexName(Tabele[i].Curent);
    }
}

void TRefacereStoc::CloseTables()
{
    for (auto &q : Q)
        q->Close();
}

void TRefacereStoc::FreeTables()
{
    // Linii points into Q, so it is cleared before the queries are destroyed.
    Linii = nullptr;
    Q.clear();
}

int32_t TRefacereStoc::GetRecordCount()
{
    // a NULL counts as 0
    return int32_t(qlvtools::AsInt0(qlvtools::CallFunc("PKG_SERVICE.GET_" + Fel + "_RECORDCOUNT", {})));
}

// Both bounds are counted from 1 and inclusive. For the inputs the name becomes
// PKG_SERVICE.GET_INTRARI_FOR_JURNAL.
void TRefacereStoc::GetForJurnal(int32_t StartRec, int32_t EndRec)
{
    qlvtools::CallProc("PKG_SERVICE.GET_" + Fel + "_FOR_JURNAL", {int64_t(StartRec), int64_t(EndRec)});
}

void TRefacereStoc::GetNomArtInCash()
{
    // The article codes are needed for the whole packet, so no filter to a single document may be
    // in force on the lines.
    Linii->SetFiltered(false);
    CurataTabla("TMP_MANEVRA");
    SetCoduriFiltru(Linii, "CodObiect", tfAll, true, [this](int64_t Cod) { return R.CheckConditieNartObj(Cod); });
    if (KConst)
        KConst->GetNartObjInCash(false);
}

// Narrows the tables to the header's current row, then binds them to the cursor set. It reads the
// header's position, so it must run after each move of the header and before the engine.
void TRefacereStoc::PregatesteInregistrari()
{
    TDataSet *antet = Q[0].get();
    const String cod = IntToStr(antet->Fields(0)->AsLargeInt());
    TDataSet *dvi = nullptr;
    // Reads a column of the document's first customs row. With no customs table met yet, or no row
    // for the document, it gives "0", so the filter becomes for instance "CodDVI = 0" and is still
    // valid text.
    auto dviCol = [&dvi](int i) -> String
    {
        if (!dvi)
            return "0";
        dvi->First();
        return dvi->Eof() ? String("0") : IntToStr(dvi->Fields(i)->AsLargeInt());
    };
    for (size_t i = 0; i < Tabele.size(); ++i)
    {
        const TTabela &t = Tabele[i];
        String valoare;
        switch (t.Filtru)
        {
        case fNimic:
            continue;
        case fCod:
            valoare = cod;
            break;
        case fDVI:
            valoare = dviCol(0);
            break;
        case fPartDoc:
            // The partner column sits at a different position in the outputs' header, index 9
            // against 8.
            valoare = IntToStr(antet->Fields(Iesiri() ? 9 : 8)->AsLargeInt());
            break;
        case fPartVama:
            valoare = dviCol(2);
            break;
        }
        // For an input with code 1234 the lines get "CodIntr = 1234". The customs table is
        // remembered only after its own filter is set, so dviCol reads a row of this document and
        // not of another one.
        FiltreazaRefacere(Q[i].get(), t.Camp + " = " + valoare);
        if (t.Vama)
            dvi = Q[i].get();
    }
    FiltreazaRefacere(R.TmpJurnalDoc.get(), "CodDoc = " + cod);
    FiltreazaRefacere(R.TmpJurnal1Doc.get(), "CodDoc = " + cod);
    // Every table is bound here, the ones left unfiltered included.
    for (size_t i = 0; i < Tabele.size(); ++i)
        *Tabele[i].Legat = Q[i].get();
    Cursors->JurnalDoc = R.TmpJurnalDoc.get();
    Cursors->Jurnal1Doc = R.TmpJurnal1Doc.get();
    Cursors->RulajDoc = R.TmpRulajDoc.get();
}

void TRefacereStoc::Prelucreaza(int32_t StartRec, int32_t EndRec)
{
    // The tables are closed before the server refills them, so that opening them again reads the
    // new packet's rows.
    CloseTables();
    OraStart = double(Now());
    GetForJurnal(StartRec, EndRec);
    OpenTables();
    if (Iesiri())
        GetNomArtInCash();
    TimpSql += double(Now()) - OraStart;
    OraStart = double(Now());
    // The posting time is added on both ways out; an exception is passed on after it, so the
    // caller does not go on to save the packet.
    try
    {
        TDataSet *antet = Q[0].get();
        for (antet->First(); !antet->Eof(); antet->Next())
        {
            RunProgress(" ");
            // The stock type comes from the header's second column and can differ from one
            // document to the next, so it is set before the engine runs.
            Cursors->TipDoc = antet->Fields(1)->AsInteger();
            PregatesteInregistrari();
            JurnTool->MakeJurnRecs(R.JurnErr.get(), false);
            // PreiaInregContabile: the engine wrote straight into the packet datasets
        }
    }
    catch (...)
    {
        TimpJurnal += double(Now()) - OraStart;
        throw;
    }
    TimpJurnal += double(Now()) - OraStart;
}

// Runs the whole kind: description, engine, tables, count, then the packets. The engine needs the
// cursor set made by Descrie, and a missing engine stops the run before any table is created.
void TRefacereStoc::Ruleaza()
{
    Descrie();
    JurnTool = R.CreareMotor(IOConst, Cursors.get());
    if (!JurnTool)
        throw Exception("Nu am motor de contare pentru " + Fel);
    // The clean-up sits in a destructor so that it also runs when a packet throws. The speed
    // report is written for the outputs only.
    struct Final
    {
        TRefacereStoc *s;
        ~Final()
        {
            s->CloseTables();
            s->FreeTables();
            // the engine reads the cursor set: it goes first
            s->JurnTool.reset();
            s->Cursors.reset();
            SetProgressMsg("...", 0, 1, " ");
            if (s->Iesiri())
            {
                MsgHolderTraceSQL("Refacere jurnal speed  =============================");
                MsgHolderTraceSQL("****** SQL    " + Durata(s->TimpSql));
                MsgHolderTraceSQL("****** Jurnal " + Durata(s->TimpJurnal));
                MsgHolderTraceSQL("=========================================");
            }
        }
    } final{this};
    CreateTables();
    OpenTables();
    OraStart = double(Now());
    R.DocRecordCount = GetRecordCount();
    TimpSql += double(Now()) - OraStart;
    int32_t StartRec = 1;
    if (R.DocRecordCount > 0)
        SetProgressMsg(Progres, 0, R.DocRecordCount, " ");
    // With 250 documents and packets of 100 the ranges would be 1 to 100, 101 to 200 and 201 to
    // 300; the last may pass the count. With a count of 0 no packet is run.
    while (StartRec <= R.DocRecordCount)
    {
        R.ConnectToManevraJurnale();
        Prelucreaza(StartRec, StartRec + PacketCount - 1);
        // The packet datasets are saved after all documents of the packet are posted, and
        // ConnectToManevraJurnale prepares them again for the next one.
        R.SaveAndClearManevraJurnale();
        StartRec += PacketCount;
    }
}
} // namespace

// The engine is chosen by the actual type of the cursor set, not by the constant: outputs and
// internal movements get a fixed 1 and 2, and only inputs pass the caller's value on. A set of
// another type gives null.
std::unique_ptr<TMotorRefacere> CreareMotorStoc(int32_t aIOConst, TRefacJurnCursors *RefacereObj)
{
    if (dynamic_cast<TRefacIntrCursors *>(RefacereObj))
        return std::make_unique<TMotorStoc<TToolsIntr>>(aIOConst, RefacereObj);
    if (dynamic_cast<TRefacIesCursors *>(RefacereObj))
        return std::make_unique<TMotorStoc<TToolsIes>>(1, RefacereObj);
    if (dynamic_cast<TRefacInterneCursors *>(RefacereObj))
        return std::make_unique<TMotorStoc<TToolsTransf>>(2, RefacereObj);
    return nullptr;
}

// The temporary object holds all the state of the run and lives until Ruleaza returns, so nothing
// carries over between kinds.
void TRefacereJurnal::RefacereIntrari()
{
    TRefacereStoc(*this, 0).Ruleaza();
}

void TRefacereJurnal::RefacereIesiri()
{
    TRefacereStoc(*this, 1).Ruleaza();
}

void TRefacereJurnal::RefacereMiscariInterne()
{
    TRefacereStoc(*this, 2).Ruleaza();
}
