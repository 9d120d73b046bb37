// Carrying out the planned cancellations of the reservations window on the server, and deleting the incoherent
// reservations.
#include "documents/stockpicking/RezervariFrm.h"

#include "documents/stockpicking/Clepsidra.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte4.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvProgres.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

#include <memory>

namespace
{
// The progress window lives as long as this object: the constructor opens it and the destructor
// closes it, so it also goes away when a database call throws halfway through the rows.
struct Progres
{
    Progres(TWinControl *Ctrl, const String &Titlu, const String &Mesaj, int Pasi)
    {
        InitProgress(Ctrl, nullptr, nullptr, Titlu, false);
        SetProgressMsg(Mesaj, 0, Pasi, Titlu);
    }
    void Pas() const { RunProgress(" "); }
    ~Progres() { CloseProgress(); }
};

// DisableControls and EnableControls are counted, so pairing them in a constructor and a
// destructor keeps the count balanced on early returns and exceptions.
struct FaraControale
{
    TDataSet *d;
    explicit FaraControale(TDataSet *t) : d(t) { d->DisableControls(); }
    ~FaraControale() { d->EnableControls(); }
};

} // namespace

// Cancels the planned quantity Anulat of the current row on the server, then brings the row in
// line with the answer. Returns true when the row was deleted; the cursor then already stands on
// the following row, so a loop must not call Next.
bool TFrmRezervari::AnuleazaRand(TDataSet *Table, bool Jurnal, bool CuOra, bool Commit)
{
    const double q = Table->FieldByName("Anulat")->AsFloat();
    if (q == 0)
        return false;
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    // decided on the server's row as it stands when locked, not on what the window read: a reservation lowered
    // meanwhile by another session is deleted instead of going negative
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(c);
    sp.SetProcName("PKG_REZERVARI.ANULEAZA");
    sp.Params().ParamByName("PCODREZERVATS").SetAsLargeInt(Table->FieldByName("CodRezervats")->AsLargeInt());
    sp.Params().ParamByName("PCANT").SetAsFloat(q);
    sp.ExecProc();
    // An answer of 6 keeps the row with Rezervat 6 and Anulat 0, while 0 or -1 removes it from the
    // window's table.
    const double ramas = sp.Params()[0].AsFloat();
    // Inventory rows carry 0 or -1 here, so the later test for a positive code keeps them out of
    // MODIFICARI.
    const int64_t comanda = Table->FieldByName("CodComanda")->AsLargeInt();
    // -1: another session had already removed it; nothing was cancelled here, nothing to record
    if (Jurnal && comanda > 0 && ramas >= 0)
        c->ExecuteDirect("INSERT INTO <OWNER>.MODIFICARI (CODMODIFICARE, CODMASTER, TABLENAME, DATAMODIF, USERMODIF, "
                         "TIPMODIF) VALUES (" +
                         Sql_GetSeqNextVal("SEQ_MODIFICARI_CODMODIFICARE", "<OWNER>") + ", " + IntToStr(comanda) +
                         ", 'COMANDA', " + (CuOra ? SQL_SysDateWithTime() : SQL_SysDate()) + ", " +
                         IntToStr(c->VS.g_UserID) + ", 4)");
    // The commit follows the journal insert, so a single COMMIT covers the cancellation and its
    // record.
    if (Commit)
        c->ExecuteDirect("COMMIT");
    bool sters = ramas <= 0;
    if (sters)
        Table->Delete();
    else
    {
        Table->Edit();
        Table->FieldByName("Rezervat")->SetAsFloat(ramas);
        SkipChange = true;
        Table->FieldByName("Anulat")->SetAsFloat(0);
        SkipChange = false;
        Table->Post();
    }
    return sters;
}

bool TFrmRezervari::StergeComProdAnulat()
{
    return AnuleazaRand(tComProd, false, false, true);
}

bool TFrmRezervari::StergeComCliAnulat()
{
    return AnuleazaRand(tComCli, true, true, true);
}

// Takes the dataset as an argument because the dedicated reservations are walked on a clone of
// tComFurn. With Aproviz set, no COMMIT is sent from here.
bool TFrmRezervari::StergeComFurnAnulat(TDataSet *Rand)
{
    return AnuleazaRand(Rand, true, false, !Aproviz);
}

// BAnulare, BAnulareArt and BAnulareTot are told apart here by Sender. BAnulareTot has already
// asked its own question, so the confirmation is not repeated for each article.
void TFrmRezervari::BAnulareClick(TObject *Sender)
{
    if (tMat->IsEmpty())
    {
        MultiLangMsgDlg("Nu ai selectat nimic !", String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    if (Sender != BAnulareTot &&
        MultiLangMsgDlg("Sigur doresti sa renunti la rezervarile selectate ?", String(), mtConfirmation, taCenter,
                        {mbYes, mbNo}, mbNo, 0) != mrYes)
        return;
    auto treci = [this](TDataSet *t, const String &Titlu, const std::function<bool()> &Rand)
    {
        FaraControale fc(t);
        Progres p(PMat, Titlu, "... ", t->RecordCount());
        t->First();
        // Deleting leaves the cursor on the row after the deleted one. With rows A, B, C and B
        // deleted, the cursor is on C, and calling Next as well would skip it.
        while (!t->Eof())
        {
            const bool sters = Rand();
            p.Pas();
            if (!sters)
                t->Next();
        }
    };
    treci(tComProd, "Stergere rezervari din comenzi de productie",
          [this] { return tComProd->FieldByName("Anulat")->AsFloat() > 0 && StergeComProdAnulat(); });
    treci(tComCli, "Stergere rezervari din comenzi clienti/inventar ",
          [this]
          {
              // Inventory rows have CodComanda 0 or -1 and are passed over, even when Anulat is
              // positive.
              return tComCli->FieldByName("CodComanda")->AsLargeInt() > 0 &&
                     tComCli->FieldByName("Anulat")->AsFloat() > 0 && StergeComCliAnulat();
          });
    // Only the plain button reloads here; under BAnulareTot a reload would disturb tMat while the
    // outer loop is walking it.
    if (Sender == BAnulare)
    {
        for (TQlvDBSQLTable **t : {&tMat, &tComProd, &tComCli})
            InitT(*t);
        Leaga();
    }
}

namespace
{
void PlanificaTot(TDataSet *t, bool DoarComenzi)
{
    for (t->First(); !t->Eof(); t->Next())
    {
        if (DoarComenzi && t->FieldByName("CodComanda1")->AsLargeInt() <= 0)
            continue;
        t->Edit();
        t->FieldByName("Anulat")->SetAsFloat(t->FieldByName("Rezervat")->AsFloat());
        t->Post();
    }
}
} // namespace

// The inner blocks end before BAnulareClick, so the controls are live again and can show the
// planned quantities while the confirmation is open.
void TFrmRezervari::BAnulareArtClick()
{
    {
        FaraControale a(tComProd);
        PlanificaTot(tComProd, false);
    }
    {
        FaraControale b(tComCli);
        PlanificaTot(tComCli, true);
    }
    BAnulareClick(BAnulareArt);
}

void TFrmRezervari::BAnulareTotClick()
{
    if (MultiLangMsgDlg("Sigur doresti sa renunti la toate rezervarile ?", String(), mtConfirmation, taCenter,
                        {mbYes, mbNo}, mbNo, 0) != mrYes)
        return;
    // Declared before the controls are disabled, so its destructor restores them even after an
    // exception. The while loop is needed because the disable count may be above one when it runs.
    struct Sfarsit
    {
        TFrmRezervari *f;
        ~Sfarsit()
        {
            for (TDataSet *t : {static_cast<TDataSet *>(f->tMat), static_cast<TDataSet *>(f->tComProd),
                                static_cast<TDataSet *>(f->tComCli)})
                if (t)
                    while (t->ControlsDisabled())
                        t->EnableControls();
            CloseProgress();
            // whatever happened, the window shows the articles that still hold reservations
            f->BAllClick();
        }
    } sfarsit{this};
    for (TDataSet *t : {static_cast<TDataSet *>(tMat), static_cast<TDataSet *>(tComProd),
                        static_cast<TDataSet *>(tComCli)})
        t->DisableControls();
    const String titlu = Ml4 && Ml4->mlAnulareRezervari && !Ml4->mlAnulareRezervari->Text().isEmpty()
                             ? Ml4->mlAnulareRezervari->Text()
                             : String("Anulare rezervari");
    InitProgress(PMat, nullptr, nullptr, titlu, false);
    SetProgressMsg("?", 0, tMat->RecordCount() - 1, titlu);
    // Filters come off first because PlanificaTot sees only the rows a filter lets through, and
    // the plan must cover all articles.
    for (TQlvDBSQLTable *t : {tComProd, tComCli})
    {
        t->SetFiltered(false);
        PlanificaTot(t, t == tComCli);
    }
    // Each pass narrows both tables to one article, for example CodObiect = 15, so BAnulareClick
    // carries out only that article's rows.
    for (tMat->First(); !tMat->Eof(); tMat->Next())
    {
        const String f = "CodObiect = " + tMat->FieldByName("CodObiect")->AsString();
        for (TQlvDBSQLTable *t : {tComProd, tComCli})
        {
            t->SetFilter(f);
            t->SetFiltered(true);
        }
        BAnulareClick(BAnulareTot);
        RunProgress(" ");
    }
}

void TFrmRezervari::bAnuleazaDedClick()
{
    TMemTable *c = tComFurn->Clone();
    struct Sfarsit
    {
        TFrmRezervari *f;
        TMemTable *c;
        ~Sfarsit()
        {
            if (f->Aproviz)
                f->SetTotaluri();
            c->EnableControls();
        }
    } sfarsit{this, c};
    c->DisableControls();
    c->SetFiltered(false);
    c->First();
    // A fully cancelled row is deleted, which moves the cursor on; a partly cancelled one stays
    // with Anulat 0, so the following pass steps over it. That is why the return value can be
    // ignored.
    while (!c->Eof())
    {
        if (c->FieldByName("Anulat")->AsFloat() > 0)
            StergeComFurnAnulat(c);
        else
            c->Next();
    }
}

// ---- incoherences

void TFrmRezervari::bCurataClick()
{
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    FaraControale fc(tIncoerente);
    try
    {
        TTransactionGuard tx(*c);
        // There is no step expression: each Delete shrinks the list, and the commit is reached
        // only once it is empty. An exception jumps past the commit to the error message.
        for (tIncoerente->Last(); !tIncoerente->IsEmpty();)
        {
            c->ExecuteDirect("DELETE FROM <OWNER>.REZERVATS WHERE CODREZERVATS = " +
                             IntToStr(tIncoerente->FieldByName("CodRezervats")->AsLargeInt()));
            tIncoerente->Delete();
            tIncoerente->Last();
        }
        tx.Commit();
    }
    catch (const Exception &e)
    {
        qlvdata::TraceMsg(e.Message(), "bCurataClick");
        MultiLangMsgDlg("Eroare la stergere rezervari !", "Info", mtError, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    MultiLangMsgDlg("Rezervarile incoerente au fost sterse !", "Info", mtInformation, taCenter, {mbOK}, mbOK, 0);
}

void TFrmRezervari::bAllIncoerenteClick()
{
    TClepsidra c;
    struct Sfarsit
    {
        TFrmRezervari *f;
        ~Sfarsit()
        {
            if (f->tIncoerente)
                f->tIncoerente->First();
        }
    } sfarsit{this};
    // The query has no condition, so SetMateriale receives every article object before tIncoerente
    // is loaded again.
    std::unique_ptr<TQlvDBSQLTable> q(new TQlvDBSQLTable(nullptr));
    q->SetConnection(Qlv32_MainSQLConnection);
    q->SetSQLText("SELECT CODOBIECT FROM <OWNER>.NARTOBJ");
    q->Open();
    if (!SetMateriale(q.get()))
        return;
    tIncoerente->Close();
    InitT(tIncoerente);
    DSIncoerente->SetDataSet(tIncoerente);
}
