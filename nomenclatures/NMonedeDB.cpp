// Currencies and exchange rates.
#include "nomenclatures/NMonedeDB.h"

#include "nomenclatures/FrmMonede.h"
#include "nomenclatures/NBanciDB.h"

#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvProgres.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/Http.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

#include <set>

TDBMonede *DBMonede = nullptr;
// File names are joined to it directly, so it must end with a slash.
String CursBNR_AdresaBaza = "https://www.bnr.ro/";
String CursBNR_CertificateCA;

namespace
{
// A connection of another class turns into null here, the same argument the free functions below
// pass to NVLConnection.
TQlvSQLConnection *ModuleConn(TQlvDBModule *m)
{
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}

void Eroare(const String &Msg, const String &Caption = String())
{
    qlvdata::ShowMessage(Msg, Caption, qlvdata::TMsgDlgKind::Error);
}

// Binds the view to MonedeTable, so it may be called only after that table is created.
TQlvDBDataViewInfo *View(TDBMonede *m, const String &Name, const String &Caption, const String &Sql)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(Name);
    v->SetCaption(Caption);
    v->Package = "PKG_MONEDE";
    v->PermissionName = "MONEDE";
    v->ViewMode = vmQuery;
    v->SQL()->SetText(Sql);
    v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    v->Columns.push_back({"DEN_MONEDA", "Denumire"});
    v->Columns.push_back({"SIMBOL", "Simbol"});
    v->SetTable(m->MonedeTable);
    return v;
}

// The definition is added only when missing, so opening the table again does not add it twice.
void IndexData(TDataSet *d)
{
    if (d->IndexDefs().IndexOf("Data") < 0)
        d->IndexDefs().Add("Data", "Data");
    d->SetIndexName("Data");
}
} // namespace

TDBMonede::TDBMonede(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBMonede");
    MonedeTable = new TQlvDBMasterTable(this);
    MonedeTable->SetName("MonedeTable");
    MonedeTable->SetTableName("TMP_NMONEDE");
    MonedeTable->UpdateOptions().KeyFields = "CODMONEDA";
    MonedeTable->SetClearTempsName("EMPTY_MONEDE_TEMPTABLES");
    MonedeTable->SetCachedUpdates(true);
    MonedeTable->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    MonedeTable->OnValidatePost = [this](TObject *s, bool &c) { MonedeTableValidatePost(s, c); };

    Monede1 = new TQlvDBDetailTable(this);
    Monede1->SetName("Monede1");
    Monede1->SetTableName("TMP_NMONEDE1");
    Monede1->UpdateOptions().KeyFields = "CODMONEDA1";
    Monede1->SetCachedUpdates(true);
    Monede1->SetMasterTable(MonedeTable);
    // the index is made once the rows are there; an open must not name it before
    Monede1->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    Monede1->AfterOpen = [](TDataSet *d)
    {
        IndexData(d);
        if (TField *f = d->FindField("Data"))
            f->SetEditMask("99/99/9999");
        if (TField *f = d->FindField("Valoare"))
            f->SetDisplayFormat("0.00####");
    };
    // The new rate gets its currency key and bank by column position, so the order of columns 1
    // and 2 in TMP_NMONEDE1 matters.
    Monede1->OnNewRecord = [this](TDataSet *d)
    {
        d->Fields(1)->SetAsLargeInt(MonedeTable->FieldByName("CODMONEDA")->AsLargeInt());
        d->Fields(2)->SetAsLargeInt(CodBankCurent);
    };

    ViewMare = View(this, "ViewMare", "Monede si cursuri valutare", "SELECT * FROM   <OWNER>.NMONEDE");
    ViewMare->Detailed = true;
    ViewMic = View(this, "ViewMic", "Moneda", "SELECT * FROM <OWNER>.NMONEDE");
    ViewMic->InfoDecodeTable = "NMONEDE";
    ViewMic->DecodeFromServerObj = true;
    ViewMic->GetViewClosed = true;
}

// An editor may outlive the module, so its back pointer is cleared to keep it from using a
// destroyed object.
TDBMonede::~TDBMonede()
{
    if (FormaEditare)
        FormaEditare->Module = nullptr;
}

TQlvDBModule *TDBMonede::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBMonede(AOwner, UseSQLConnection);
}

// Parameter 0 is the server's answer, 1 the symbol, 2 the code of the currency being saved. An
// answer of 0 means the symbol is free, 1 or more that it is taken. A failed call counts as taken,
// so the save is refused whenever uniqueness could not be confirmed.
bool TDBMonede::TestUnicitateSimbol(const String &Simbol, int64_t Cod)
{
    bool ok = false;
    try
    {
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(ModuleConn(this));
        sp.SetProcName("PKG_MONEDE.TESTUNICITATESIMBOL");
        sp.Params()[1].SetAsString(Simbol);
        sp.Params()[2].SetAsLargeInt(Cod);
        sp.ExecProc();
        ok = sp.Params()[0].AsLargeInt() <= 0;
    }
    catch (Exception &)
    {
        qlvdata::TraceIgnoredError("TestUnicitateSimbol");
        ok = false;
    }
    if (!ok)
        Eroare("Exista deja o moneda cu acelasi simbol in baza de date ...");
    return ok;
}

// Removes the rates with neither date nor value, working through a clone so that the cursor of
// Monede1 does not move. Rows with just one of the two stay, for TestConsistentaCursuri to report.
void TDBMonede::StergeInregistrariGoale()
{
    TMemTable c;
    c.CloneCursor(*Monede1, true);
    c.First();
    while (!c.Eof())
    {
        // Delete leaves the cursor on the following row, so Next is called only when nothing was
        // deleted. With two empty rows followed by a full one, both are deleted in turn and then
        // the full one is passed.
        if (c.FieldByName("Data")->IsNull() && c.FieldByName("Valoare")->IsNull())
            c.Delete();
        else
            c.Next();
    }
    if (c.State() == dsEdit || c.State() == dsInsert)
        c.Post();
}

// True when at least one rate meets the condition. An active filter is kept and narrowed: CodBanca
// = 3 with Data = NULL becomes CodBanca = 3 AND Data = NULL.
bool TDBMonede::RateGoale(const String &Conditie)
{
    TMemTable c;
    c.CloneCursor(*Monede1, true);
    const String oldFilter = c.Filter();
    const bool oldFiltered = c.Filtered();
    c.SetFilter(oldFiltered && !oldFilter.isEmpty() ? oldFilter + " AND " + Conditie : Conditie);
    c.SetFiltered(true);
    const bool goale = !c.IsEmpty();
    c.SetFiltered(oldFiltered);
    c.SetFilter(oldFilter);
    return goale;
}

// Returns the first repeated pair as bank|date, or an empty string when there is none. With the
// keys 3|D1, 4|D1, 3|D1 the third insert fails and 3|D1 is returned; the same date at two banks is
// allowed.
String TDBMonede::TestUnicitateDateCursuri()
{
    TMemTable c;
    c.CloneCursor(*Monede1, true);
    std::set<String> chei;
    for (c.First(); !c.Eof(); c.Next())
    {
        const String cheie = c.FieldByName("CodBanca")->AsString() + "|" + c.FieldByName("Data")->AsString();
        if (!chei.insert(cheie).second)
            return cheie;
    }
    return String();
}

bool TDBMonede::TestConsistentaCursuri()
{
    // With the currency not being edited there is nothing to check.
    if (MonedeTable->NetState() == dsNetBrowse)
        return true;
    // A rate still being typed has to be posted first, or the clones used by the checks would not
    // see it.
    if (Monede1->State() == dsEdit || Monede1->State() == dsInsert)
        Monede1->Post();
    // Empty rows go before the test for blanks, so that a blank found afterwards means a
    // half-filled rate and not an unused line.
    StergeInregistrariGoale();
    if (RateGoale("Data = NULL") || RateGoale("Valoare = NULL"))
    {
        Eroare("Exista campuri necompletate cu valoarea cursului ...");
        return false;
    }
    const String dublura = TestUnicitateDateCursuri();
    if (dublura.isEmpty())
        return true;
    // Splits the key at the bar: for 3|D1 the position is 2, so the bank is 3 and the date is
    // everything from position 3. A rate without a bank has nothing before the bar, fails the
    // conversion and counts as bank 0.
    const int sep = Pos("|", dublura);
    int banca = 0;
    if (!TryStrToInt(sep > 0 ? Copy(dublura, 1, sep - 1) : dublura, banca))
        banca = 0;
    const String data = Copy(dublura, sep + 1);
    String simbol;
    // An open editor is given the bank and date and supplies the symbol for the message; without
    // one the symbol is looked up by bank.
    if (FormaEditare)
        simbol = FormaEditare->PozitioneazaCurs(banca, data);
    else
        simbol = GetSimbolBanca(banca);
    Eroare("Exista date duplicate ...##Vezi curs " + simbol + " din " + data);
    return false;
}

void TDBMonede::MonedeTableValidatePost(TObject *, bool &CanPost)
{
    TQlvDBMasterTable *t = MonedeTable;
    // The checks stop at the first failure, so the user gets one message at a time and the server
    // is asked about the symbol only when the rest is in order. The symbol is trimmed for that
    // question, so blanks around it do not make it look different.
    CanPost = TestConsistentaCursuri() &&
              TestAsString(t->Fields(1), String(), "Introdu denumire moneda !", nullptr) &&
              TestAsString(t->Fields(2), String(), "Introdu simbol moneda !", nullptr) &&
              TestUnicitateSimbol(Trim(t->Fields(2)->AsString()), t->Fields(0)->AsLargeInt());
    // Reached only after every check has passed; a null constants object is skipped.
    if (CanPost)
        if (TKConst *k = NVLKConst(nullptr))
            k->ResetNCurs();
}

// The answer comes back in parameter 0. Unlike in TestUnicitateSimbol, a server error is not
// caught here and goes to the caller.
String GetSimbolMoneda(int64_t Cod)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(NVLConnection(nullptr));
    sp.SetProcName("PKG_MONEDE.GET_SIMBOL_MONEDA");
    sp.Params()[1].SetAsLargeInt(Cod);
    sp.ExecProc();
    return sp.Params()[0].AsString();
}

bool ExistaMoneda(int64_t Cod)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    q.SetSQLText("SELECT COUNT(*) FROM <OWNER>.NMONEDE WHERE CODMONEDA = :cod");
    q.ParamByName("cod").SetAsLargeInt(Cod);
    q.Open();
    // COUNT gives one row even when nothing matches, so the field can be read without testing for
    // an empty result.
    return q.Fields(0)->AsInteger() > 0;
}

namespace
{
// One of the bank's files, handed whole to the server; false (and the error shown) when it was not served.
bool ProceseazaXML(const String &Fisier)
{
    platform::HttpClient http;
    http.TlsV12Only = true;
    http.CaCertificatesFile = CursBNR_CertificateCA;
    http.Accept = "application/json, text/plain, text/xml; q=0.9, text/html;q=0.8,";
    http.AcceptCharset = "UTF-8, *;q=0.8";
    const platform::HttpResponse r = http.Get(CursBNR_AdresaBaza + Fisier);
    // Any status but 200 counts as a failure, and the server procedure is then not called.
    if (r.StatusCode != 200)
    {
        String motiv = r.Reason;
        // Messages here mark a line break with ##, so the breaks in the reason are rewritten that
        // way.
        motiv.replace("\n", "##");
        Eroare("``Eroare la descarcare XML : ##" + IntToStr(int64_t(r.StatusCode)) + " " + motiv, "Eroare");
        return false;
    }
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(NVLConnection(nullptr));
    sp.SetProcName("QLVADMIN.PKG_CURSBNR.INSERT_DATA");
    sp.Params()[0].SetAsString(String::fromUtf8(r.Body.data(), qsizetype(r.Body.size())));
    sp.ExecProc();
    return true;
}

// Counts a step and moves the progress on; skipped files count too, so the total matches the
// number announced.
void Pas(TSincronizareCurs &s)
{
    ++s.Pasi;
    RunProgress(" ");
}
} // namespace

// Lets the server decide what to fetch, downloads the files one after another and hands each to
// the server. Tip 1 means one file per year, 2 the ten-day file, 3 the single current file, and 0
// no download. The returned record tells which files were chosen, how many steps ran and whether
// the downloads succeeded.
TSincronizareCurs SincronizareCURSBNR(bool Complet, bool TotFirmele)
{
    TSincronizareCurs s;
    TQlvDBStoredProc start(nullptr);
    start.SetSqlConnection(NVLConnection(nullptr));
    start.SetProcName("QLVADMIN.PKG_CURSBNR.StartActualizareCurs");
    start.Params()[0].SetAsInteger(Complet ? 1 : 0);
    start.ExecProc();
    s.Tip = start.Params()[1].AsInteger();
    int32_t an1 = start.Params()[2].AsInteger();
    const int32_t an2 = start.Params()[3].AsInteger();
    // Yearly files are asked for from 2005 on: a range of 2003 to 2006 gives the files for 2005
    // and 2006. A range that ends before it starts gives none.
    if (s.Tip == 1 && an1 < 2005)
        an1 = 2005;
    if (s.Tip == 1)
        for (int32_t an = an1; an <= an2; ++an)
            s.Fisiere.push_back("files/xml/years/nbrfxrates" + IntToStr(int64_t(an)) + ".xml");
    else if (s.Tip == 2)
        s.Fisiere.push_back("nbrfxrates10days.xml");
    else if (s.Tip == 3)
        s.Fisiere.push_back("nbrfxrates.xml");
    // One step for each file and one for the update of all firms: two files with TotFirmele make
    // 3.
    const int pasi = int(s.Fisiere.size()) + (TotFirmele ? 1 : 0);
    if (s.Tip != 0)
    {
        InitProgress(nullptr, nullptr, nullptr, "``Preluare cursuri valutare de pe serverul BNR", false);
        SetProgressMsg("``Preluare cursuri valutare de pe serverul BNR", 0, pasi, " ");
    }
    try
    {
        for (const String &f : s.Fisiere)
        {
            // After the first failed file the rest are not downloaded, so the user sees one error
            // and not one for each file.
            if (s.Reusit)
                s.Reusit = ProceseazaXML(f);
            Pas(s);
        }
        // The closing call is made only when a download was due and every file went through.
        if (s.Reusit && s.Tip != 0)
        {
            TQlvDBStoredProc stop(nullptr);
            stop.SetSqlConnection(NVLConnection(nullptr));
            stop.SetProcName("QLVADMIN.PKG_CURSBNR.StopActualizareCurs");
            stop.ExecProc();
        }
        // Does not depend on Reusit or Tip, so the firms are updated even after a failed download
        // or when nothing had to be fetched.
        if (TotFirmele)
        {
            TQlvDBStoredProc upd(nullptr);
            upd.SetSqlConnection(NVLConnection(nullptr));
            upd.SetProcName("QLVADMIN.PKG_CURSBNR.UPD_FIRME");
            upd.ExecProc();
            Pas(s);
        }
    }
    catch (...)
    {
        // The progress window is closed before the error goes on to the caller, or it would stay
        // on screen.
        CloseProgress();
        throw;
    }
    CloseProgress();
    return s;
}
