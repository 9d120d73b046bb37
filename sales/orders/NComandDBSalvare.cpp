// The orders module around saving: the header's net operations, the approval steps, the exports of a saved order,
// the mail mark of a line, the line pass of the save validation and the balance of reservations.
#include "sales/orders/NComandDB.h"
#include "retail/bcs/InterfataBCS.h"

#include "accounting/payments/ExportEDI.h"
#include "documents/stockpicking/RezervariFrm.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/FrmPassPers.h"
#include "printing/eMailFrm.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

namespace
{
// Kinds of message understood by Mesaj. The last two are both yes/no questions and differ in the
// preselected button: Yes for tmIntrebare, No for tmIntrebareNu.
constexpr int32_t tmAvertizare = 0, tmEroare = 1, tmInfo = 2, tmIntrebare = 3, tmIntrebareNu = 4;

// Reads by column position, as most of the checks below do. The positions are tied to the column
// order of each dataset, so a column added in the middle of a select shifts what they read.
double F(TDataSet *d, int pos)
{
    return d->Fields(pos)->AsFloat();
}
int64_t I(TDataSet *d, int pos)
{
    return d->Fields(pos)->AsLargeInt();
}
// A date and time in whole minutes (milliseconds rounded first), as rentals compare them.
int64_t Minute(double d)
{
    // Rounding comes first so that a time stored a hair under a full minute is not cut to the
    // minute before. Seconds are then dropped: 90 seconds give 1, and half a day gives 720.
    return int64_t(std::llround(d * 86400000.0)) / 60000;
}
bool InEditare(const TDataSet *d)
{
    return d->State() == dsEdit || d->State() == dsInsert;
}
// Calls Edit only when the row is not already open, so a row being inserted stays an insert.
void Editeaza(TDataSet *d)
{
    if (!InEditare(d))
        d->Edit();
}
TQlvSQLConnection *ModuleConn(TQlvDBModule *m)
{
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}
// Removes a temporary filter on every exit.
struct FiltruTemporar
{
    // On exit the filter is cleared, not put back to an earlier one. Do not nest two of these on
    // the same dataset, and do not use it where a filter must survive.
    TDataSet *d;
    FiltruTemporar(TDataSet *t, const String &f) : d(t)
    {
        d->SetFilter(f);
        d->SetFiltered(true);
    }
    ~FiltruTemporar()
    {
        d->SetFiltered(false);
        d->SetFilter(String());
    }
    int Numar() const { return d->RecordCount(); }
};
} // namespace

// Binds the module to its dialogs, article lookups and save events. It has to run before the first
// save, because the checks below call these functions without testing whether they are set. The
// events capture this module and must not outlive it.
void TComandDB::LegaSalvare()
{
    // The return value is the button pressed, which matters for the questions: CheckExportVararoz
    // compares it with qmrYes. An unknown kind is shown as a warning.
    Mesaj = [](const String &m, int32_t tip) -> int32_t
    {
        switch (tip)
        {
        case tmEroare:
            return MultiLangMsgDlg(m, String(), mtError, taCenter, {mbOK}, mbOK, 0);
        case tmInfo:
            return MultiLangMsgDlg(m, "Atentie", mtInformation, taCenter, {mbOK}, mbOK, 0);
        case tmIntrebare:
            return MultiLangMsgDlg(m, String(), mtError, taCenter, {mbYes, mbNo}, mbYes, 0);
        case tmIntrebareNu:
            return MultiLangMsgDlg(m, String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0);
        default:
            return MultiLangMsgDlg(m, String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
        }
    };
    // An article that cannot be found, or a table without the BLOCAT column, counts as not
    // blocked.
    ArticolBlocat = [](int64_t cod)
    {
        if (!KConst || !KConst->SetRecordNartObj(cod))
            return false;
        TField *f = KConst->GetNArtObj()->FindField("BLOCAT");
        return f && f->AsInteger() == 1;
    };
    DirExista = [](const String &d) { return DirectoryExists(d); };
    GrupaAuto = [] { return String(); };
    UltimulPretClient = [](int64_t obiect, int64_t client, int64_t moneda, TDateTime data)
    { return GetLastPretClient(obiect, client, 0, moneda, FormatDateTime("dd.mm.yyyy", data)); };
    // 0 stands for no characteristic, and also for an article not found; ValideazaRezervare
    // compares this with a nonzero constant only.
    CaracteristicaArticol = [](int64_t cod) -> int64_t
    {
        if (!KConst || !KConst->SetRecordNartObj(cod))
            return 0;
        TField *f = KConst->GetNArtObj()->FindField("CODCARACT");
        return f ? f->AsLargeInt() : 0;
    };
    AdaosMinimArticol = [](int64_t cod) -> double
    {
        if (!KConst || !KConst->SetRecordNartObj(cod))
            return 0;
        TField *f = KConst->GetNArtObj()->FindField("ADAOSMINIM");
        return f ? f->AsFloat() : 0;
    };
    CursValutar = [](int64_t moneda, int64_t banca, TDateTime data)
    { return GetCursMoneda(int32_t(moneda), int32_t(banca), FormatDateTime("dd.mm.yyyy", data)); };
    // Returns the person who unlocked the action. 0 means refused, either because nobody holds the
    // privilege, in which case no window opens, or because the window was cancelled.
    DeblocarePrivilegiata = [](const String &tabla, const String &camp, const String &vechi, const String &nou,
                               const String &actiune) -> int64_t
    {
        std::unique_ptr<TFrmPassPers> f(new TFrmPassPers(nullptr));
        if (!f->ExistaPrivilegiati(tabla, camp, vechi, nou, actiune, true))
            return 0;
        return f->ShowModal() == qmrOk ? f->CodPers : 0;
    };
    // The window is modal, so the caller goes on only after it closes; CheckRezFurn uses that to
    // read the reservations a second time.
    DeschideRezervari = [](int64_t cod1, double cant, double rest)
    {
        std::unique_ptr<TFrmRezervari> f(new TFrmRezervari(nullptr, false, 0));
        f->Aproviz = true;
        f->CodComanda1F = cod1;
        f->Cant = cant;
        f->Rest = rest;
        f->ShowModal();
    };
    LocatieCuConditii = [](int64_t loc) { return loc > 0 && SediuCuConditiiLivrare(int32_t(loc)); };
    ArticolPermisPeLocatie = [](int64_t loc, int64_t obiect)
    { return Clasa_Obiect_Valid_Pe_Locatie(loc, GetClasaOfObj(int32_t(obiect)), obiect); };
    CereExtensie = [this](TDataSet *ext, TQlvDBSQLTable *info, TQlvDBSQLTable *predef, TDataSource *ds)
    { CereValoriExtensie(ext, ComandTable, info, predef, nullptr, ds, {}, ComandTable->Fields(6)->AsString()); };
    ExtensieConfigurata = [this](const String &e) { return CheckExistaExtensie(e, ModuleConn(this)); };
    // A save passes through these in order: append or edit first, then the checks before the post,
    // and the exports once the post has succeeded.
    ComandTable->BeforeNetAppend = [this](TObject *s) { ComandTableBeforeNetAppend(s); };
    ComandTable->BeforeNetEdit = [this](TObject *s) { ComandTableBeforeNetEdit(s); };
    ComandTable->BeforeNetPost = [this](TObject *s) { ComandTableBeforeNetPost(s); };
    ComandTable->AfterNetPost = [this](TObject *s) { ComandTableAfterNetPost(s); };
}

// 0 also when the header has no such column, which the callers take as an order without a vehicle.
int64_t TComandDB::Vehicul() const
{
    // by name: the server's order header keeps the vehicle in MIJLTRANSP, not at the 35th column
    TField *f = ComandTable->FindField("MIJLTRANSP");
    return f ? f->AsLargeInt() : 0;
}

// ---- net operations

void TComandDB::ComandTableBeforeNetAppend(TObject *)
{
    SetNrDocInitial(0, 0);
    // The month check below concerns only client orders entered by someone without this right.
    if (Familie() != tipcmd::Client || Drept("COMENZIALTAZI"))
        return;
    int32_t an = 0, luna = 0;
    LunaLucru(an, luna);
    int a = 0, l = 0, z = 0;
    const TDateTime azi = Acum();
    DecodeDate(azi, a, l, z);
    // Year and month are folded into one number, so December 2024 gives 24300 and January 2025
    // gives 24301. Any difference between the working month and today's month refuses the new
    // order.
    if (a * 12 + l != an * 12 + luna)
    {
        Mesaj(Format("Nu aveti drept de introducere comenzi clienti decat in ziua %s!", {DateToStr(azi)}), tmInfo);
        MessageAccesDenied("COMENZIALTAZI");
        // Abort raises a silent exception, which is what stops the append; the messages before it
        // are all the user sees.
        Abort();
    }
}

void TComandDB::ComandTableBeforeNetEdit(TObject *)
{
    // Remembers the number the order had before the change; for a new order the append handler
    // sets both values to zero.
    SetNrDocInitial(F(ComandTable, 6), I(ComandTable, 7));
}

void TComandDB::ComandTableBeforeNetPost(TObject *)
{
    TDataSet *h = ComandTable;
    // Whether the order is new is noted now, while its key is still below 1. After the post the
    // key is filled in, and ComandTableAfterNetPost could no longer tell.
    Operation = I(h, 0) < 1 ? 1 : 0;
    // an order not validated, cancelled or closed keeps no reserved batches (each deletion gives back its lock)
    if (I(h, 4) == 0 || I(h, 2) == 1 || I(h, 26) == 1)
    {
        if (Livr1->Active())
        {
            Livr1->First();
            // Each Delete moves to a neighbouring row, so the loop runs until the table is empty
            // and never calls Next.
            while (!Livr1->IsEmpty())
                Livr1->Delete();
        }
    }
    if (Familie() == tipcmd::Furnizor && AprobariCmdFurn && CMDAprobari->Active() && !CMDAprobari->IsEmpty())
    {
        // the first step approved lets the refused ones (state 3) be asked again
        TMemTable *c = CMDAprobari->Clone();
        if (c)
        {
            int64_t primul = -1, stare = 0;
            for (c->First(); !c->Eof(); c->Next())
                if (primul < 0 || c->FieldByName("NIVEL")->AsLargeInt() < primul)
                {
                    // The lowest NIVEL is searched for instead of taking the first row, so the
                    // order of the rows does not matter. The search runs on a clone and leaves the
                    // cursor of CMDAprobari where it was.
                    primul = c->FieldByName("NIVEL")->AsLargeInt();
                    stare = c->FieldByName("STARE")->AsLargeInt();
                }
            // With level 1 approved and level 2 refused, level 2 goes back to 0 and can be decided
            // again. If the lowest level is not approved, the refusals stand.
            if (stare == 1)
                for (CMDAprobari->First(); !CMDAprobari->Eof(); CMDAprobari->Next())
                    if (CMDAprobari->FieldByName("NIVEL")->AsLargeInt() > primul &&
                        CMDAprobari->FieldByName("STARE")->AsLargeInt() == 3)
                    {
                        CMDAprobari->Edit();
                        CMDAprobari->FieldByName("STARE")->SetAsInteger(0);
                        CMDAprobari->Post();
                    }
        }
    }
    // the terminal and CSV exports wait for the save to succeed (after post): a failed write-back must not leave
    // an order in the terminals or the warehouse system that was never saved
    if (Familie() == tipcmd::Client)
    {
        // The extra data is asked for before the post, so it is complete when the order is saved.
        // Orders with a disposition other than these two are not asked.
        const int64_t disp = I(h, 36);
        if (disp == displivr::Niciuna && NeedExtensieComandC && Constanta("CereDateComandC") == 1)
            CereExtensie(ComandC, InfoComandC.get(), InfoComandC_Predef.get(), DsComandC);
        else if (disp == displivr::Livrare && NeedExtensieComandL && Constanta("CereDateDL") == 1)
            CereExtensie(ComandL, InfoComandL.get(), InfoComandL_Predef.get(), DsComandL);
    }
}

void TComandDB::ComandTableAfterNetPost(TObject *)
{
    TDataSet *h = ComandTable;
    // Only a newly created order is announced, not a changed one. By now the key in column 0 is
    // the final one.
    if (Operation == 1)
        ModuleConn(this)->ExecSQL("SELECT notifymodif(-2, " + IntToStr(I(h, 0)) + ", 'COMANDA')");
    Operation = 0;
    // barcode terminals: families 8, 18 and 44, their constant on and their folder present
    const int32_t fam = Familie();
    if ((fam == tipcmd::Furnizor || fam == tipcmd::Client || fam == tipcmd::Subunitate) && Constanta("InterfataBCS"))
    {
        const char *exp = fam == tipcmd::Furnizor ? "ExportCmdFurn"
                          : fam == tipcmd::Client ? "ExportCmdClienti"
                                                  : "ExportCmdSub";
        const char *dir = fam == tipcmd::Furnizor ? "DirExportCmdFurn"
                          : fam == tipcmd::Client ? "DirExportCmdClienti"
                                                  : "DirExportCmdSub";
        const String d = ConstantaText(dir);
        // A missing folder gives a message and nothing more, since the order is already saved and
        // must not appear to have failed. An empty folder setting skips the export silently.
        if (Constanta(exp) == 1 && !d.isEmpty())
        {
            if (!DirExista(d))
                Mesaj("Directorul de export " + d + " nu exista", tmEroare);
            else
                ExportaLaTerminale();
        }
    }
    if (fam == tipcmd::Client && Constanta("CmdExpCSV") == 1)
    {
        TExportDoc e(tExpDocCSV, tipcmd::Client, ComandTable, Comand1);
        e.DoExport();
    }
    CheckExportVararoz();
}

// The order's lines into the family's terminal folder under the order's number; the save goes on whatever happens.
void TComandDB::ExportaLaTerminale()
{
    // The export walks a clone, so the cursor of Comand1 stays on the user's line. The clone is
    // declared before the exporter that points to it and so outlives it.
    TMemTable clona;
    clona.CloneCursor(*Comand1);
    TBCS bcs(Familie(), TExportBCS, &clona, tBCSText);
    if (!bcs.InterfataActivata)
        return;
    String mesaj;
    if (!bcs.DirectorBCSValid(mesaj))
    {
        Mesaj(mesaj, tmEroare);
        return;
    }
    // Column positions in the lines table, the same numbers the line pass uses: 3 is the article,
    // 5 the price, 67 the factor and 73 the line type. They must follow any change in the column
    // order.
    bcs.fld_TipLinie = 73;
    bcs.fld_CodObiect = 3;
    bcs.fld_Cant = 6;
    bcs.fld_Pret = 5;
    bcs.fld_Paritate = 67;
    bcs.fld_ObsLinie = 15;
    bcs.DoExportBCS(ComandTable->Fields(6)->AsString(), false);
}

void TComandDB::CheckExportVararoz()
{
    // Marks the export as running for the whole method. The destructor clears the mark on the
    // early returns and on exceptions too, always to false and not to an earlier value.
    struct Flag
    {
        bool &b;
        explicit Flag(bool &x) : b(x) { b = true; }
        ~Flag() { b = false; }
    } f(FromExportXML);
    if (Familie() != tipcmd::Furnizor || Constanta("CmdFurnExpXML") != 1)
        return;
    // The extension is offered first so that its data is there for the export. It is skipped when
    // the call already comes from saving the extensions, which would otherwise open them again.
    if (!FromSalvareExtensii && BExtCmd && ExtensieConfigurata("ComandF"))
        BExtCmd();
    if (Mesaj("``Exporti comanda catre sistemul VARAROZ ?", tmIntrebare) != qmrYes)
        return;
    // The order's number names the file, so order 125 gives Order_125.XML in the configured
    // folder.
    const String fis = IncludeTrailingPathDelimiter(ConstantaText("DirExpCmdFurnXML")) + "Order_" +
                       ComandTable->Fields(6)->AsString() + ".XML";
    TExportCmdFurnVararoz x(ComandTable, Comand1, fis);
    x.DoExport();
}

// ---- approval steps

bool TComandDB::CompletAprobat()
{
    // Without an open table of steps there is nothing to wait for, and the order counts as
    // approved.
    if (!CMDAprobari || !CMDAprobari->Active())
        return true;
    // One step not in state 1 is enough to answer false. An empty table is at its beginning
    // straight away, so the loop is not entered and the result is true. The cursor is moved.
    for (CMDAprobari->Last(); !CMDAprobari->Bof(); CMDAprobari->Prior())
    {
        if (CMDAprobari->FieldByName("STARE")->AsLargeInt() != 1)
            return false;
        // Ends at the first row without stepping in front of it.
        if (CMDAprobari->RecNo() <= 1)
            break;
    }
    return true;
}

// Works out how many approval steps the order needs from its kinds of lines, brings the table of
// steps to that number and sets the approved flag. Mixtures of lines that have no common number of
// steps are refused with a message and an abort.
void TComandDB::CheckNrAprobari()
{
    int stoc = 0, serv = 0, fara = 0;
    {
        // Each count sits in its own block so that its filter is removed before the next one is
        // set on the same table.
        FiltruTemporar f(Comand1, " ((FARANIVELAPROB = 0)OR(FARANIVELAPROB = NULL))AND(TipLinie = '=')");
        stoc = f.Numar();
    }
    {
        FiltruTemporar f(Comand1, " ((FARANIVELAPROB = 0)OR(FARANIVELAPROB = NULL))AND(TipLinie = 'S')");
        serv = f.Numar();
    }
    {
        FiltruTemporar f(Comand1, " FARANIVELAPROB = 1 ");
        fara = f.Numar();
    }
    // Abort throws, so nothing after a refusal runs; the code below relies on that and does not
    // return by itself.
    auto refuz = [this](const char *m)
    {
        Mesaj(m, tmAvertizare);
        Abort();
    };
    // Goods and services may share an order only if their limits are equal. That is why the
    // service limit can overwrite the goods limit further down without changing the result.
    if (stoc > 0 && serv > 0 && MaxAprobArtStoc != MaxAprobServ)
        refuz("Comanda nu poate contine atat articole de stoc cat si servicii#cu numar maxim de aprobari diferite !");
    int32_t nivele = 0;
    if (stoc > 0)
    {
        nivele = MaxAprobArtStoc;
        if (nivele == 0)
            refuz("Nu ai setat in constante numarul maxim de aprobari pentru comenzile de tip stoc");
    }
    if (serv > 0)
    {
        nivele = MaxAprobServ;
        if (nivele == 0)
            refuz("Nu ai setat in constante numarul maxim de aprobari pentru comenzile de tip serviciu");
    }
    if (stoc + serv > 0 && fara > 0)
        refuz("Documentul nu poate contine atat articole fara nivele de aprobare #cat si cele cu nivele de aprobare !");
    TDataSet *h = ComandTable;
    Editeaza(h);
    h->Fields(59)->SetAsInteger(nivele);
    // An order whose lines need no approval is marked approved at once, in column 42.
    if (nivele <= 0)
    {
        h->Fields(42)->SetAsInteger(1);
        return;
    }
    TDataSet *a = CMDAprobari;
    // Only the missing levels are added, so steps already decided keep their state when an order
    // is checked again.
    for (int32_t n = 1; n <= nivele; ++n)
    {
        bool are = false;
        for (a->First(); !a->Eof() && !are; a->Next())
            are = a->FieldByName("NIVEL")->AsLargeInt() == n;
        if (are)
            continue;
        a->Append();
        a->FieldByName("NIVEL")->SetAsInteger(n);
        // The comparison becomes 1 or 0: the first step of a client order starts approved if the
        // constant says so, and every other new step starts undecided.
        a->FieldByName("STARE")->SetAsInteger(n == 1 && Familie() == tipcmd::Client && Constanta("Niv1Aprobat") == 1);
        a->FieldByName("TIPDOC")->SetAsInteger(Familie());
        a->Post();
    }
    a->Last();
    // If the limit drops from 3 to 2, one row goes. It is the last row that is removed, whatever
    // its NIVEL, so the rows have to stand in level order for the right step to disappear.
    while (a->RecordCount() > nivele && !a->IsEmpty())
    {
        a->Last();
        a->Delete();
    }
    h->Fields(42)->SetAsInteger(CompletAprobat() ? 1 : 0);
    const int64_t limita = Constanta("LimitaCmdFAprobate");
    if (I(h, 42) == 1 && Familie() == tipcmd::Furnizor && limita > 0)
    {
        // Without a currency, or with a rate of zero, the value is taken as it is. An order of
        // 1000 at rate 5 is compared as 5000; a value equal to the limit still passes.
        double curs = 1;
        if (I(h, 14) > 0 && F(h, 43) != 0)
            curs = F(h, 43);
        if (F(h, 10) * curs > double(limita))
        {
            Mesaj(
                "Valoarea comenzii depaseste limita data de constanta \r\r\"Comenzi furnizori: limita valoare comanda "
                "aprobata\"``",
                tmEroare);
            Abort();
        }
    }
}

// ---- mail about a line

void TComandDB::TrimiteMail()
{
    std::unique_ptr<TFrmMail> f(TFrmMail::MyCreate(nullptr, NVLConnection(nullptr)));
    // The line's key and the document type passed here are the pair by which RefreshInfoMail later
    // looks for sent mails.
    f->CodDoc1 = I(Comand1, 0);
    f->CodDoc = I(ComandTable, 0);
    f->TipDoc = int32_t(I(ComandTable, 1));
    f->FromLista = false;
    f->MailTxt = "Articol: " + Comand1->Fields(64)->AsString() + " Cantitate: " + Comand1->Fields(7)->AsString();
    f->ShowModal();
}

// ---- mail mark

void TComandDB::RefreshInfoMail()
{
    // The refresh is left to the destructor, so it runs after the update and the commit below and
    // shows the new mark. It also runs if one of the statements fails.
    struct Reimprospatare
    {
        TQlvDBMasterTable *t;
        ~Reimprospatare() { t->Refresh(); }
    } r{ComandTable};
    const String cod = IntToStr(I(Comand1, 0));
    const int64_t n = SQLNumar(ModuleConn(this), "SELECT count(*) FROM <OWNER>.mailuri where coddoc1 = " + cod +
                                                     " and tipdoc = " + IntToStr(I(ComandTable, 1)));
    // Any mail for this line and document type gives "Trimis", none gives a dash. The mark goes
    // into TMP_COMANDA1, not into the order line itself.
    ModuleConn(this)->ExecSQL("UPDATE TMP_COMANDA1 SET INFOMF = '" + String(n == 0 ? "-" : "Trimis") +
                              "' WHERE CODCOMANDA1 = " + cod);
    ModuleConn(this)->ExecSQL("COMMIT");
}

// ---- line pass

bool TComandDB::ConditieVerificarePretMinim(int64_t BlocajPretMinim, int64_t BlocajPretMinimUtil, int64_t Scutit)
{
    // Value 2 hands the decision to the user's own setting. The outcome 1 checks always and 3
    // checks unless the line is exempt: (2, 3, 0) gives true, while (3, 1, 1) gives false.
    const int64_t v = BlocajPretMinim == 2 ? BlocajPretMinimUtil : BlocajPretMinim;
    return v == 1 || (v == 3 && Scutit == 0);
}

// Checks each line in turn and adds up the order's totals on the way. A refusal shows a message
// and aborts, so the first bad line ends the pass and the totals are then incomplete. Some lines
// are also corrected here, which means the pass writes as well as reads.
void TComandDB::ValidareComand1(bool &CanPost)
{
    TDataSet *h = ComandTable;
    TDataSet *l = Comand1;
    const int32_t fam = Familie();
    const bool client = fam == tipcmd::Client, furnizor = fam == tipcmd::Furnizor, interna = fam == tipcmd::Interna;
    const bool dispLivr = I(h, 36) == displivr::Livrare, dispProd = I(h, 36) == displivr::Productie;
    // The constant loosens this rule for client orders only; other families have to give a date
    // whatever it says. The next flag works the same way.
    const bool termenObligatoriu = !client || Constanta("ValidTermenL") != 0;
    const bool termenDupaData = !client || Constanta("ValidareTerDataL") != 2;
    const bool gestUnica = client && Constanta("GestLivrUnica") == 1;
    const bool termenContract = (client || furnizor) && !dispLivr && !dispProd && Constanta("ValidCmdTermenContr") == 1;
    const bool gestObligatorie =
        (client && Constanta("GestLivrCompletata") == 1) || (furnizor && Constanta("GestLivrFCompletata") == 1);
    const bool skipTermen = dispLivr && Constanta("SkipValidareTermen") == 1;
    const int64_t pretZero = Constanta("ValidPretZero"), blocajAll = Constanta("BlocajPretAll");
    const int64_t blocaj = Constanta("BlocajPretMinim"), blocajUtil = Constanta("BlocajPretMinimUtil");
    const int64_t nodAnaliza = Constanta("WarnNodAnaliza");
    // Under value 2 a line must have an ordered quantity, except on orders marked for production
    // when DispProdCantZero is 1.
    const bool cantZero = Constanta("CantComandatZero") == 2 && (!dispProd || Constanta("DispProdCantZero") != 1);
    const bool discNegativ = client && Constanta("DiscDoarNegativ") == 1;
    const bool rezF = client && Constanta("ValidCantRezF") == 1;
    // Columns 4 and 2 of the header: validated and not cancelled. The stock and contract checks
    // below look only at such orders.
    const bool operatActiv = I(h, 4) == 1 && I(h, 2) != 1;
    int64_t doarContractat = -1; // the location's type allows only contracted articles (read once)
    const bool masaUtila = Constanta("ValidMasaUtila") >= 2 && Vehicul() >= 1 && client && dispLivr;
    const int64_t adaosRez = client && operatActiv ? Constanta("AdaosRezCmd") : 0;
    RezervariEchilibrate = false;
    // the forecast's units, on an operated client order
    std::vector<int64_t> gestPreviz;
    if (client && operatActiv)
    {
        // These units are put into the temporary list before the lines are read, because the
        // forecast check after the loop works on them.
        gestPreviz = GestiuniPrevizionate(ConstantaText("LockStocPrevizCmd"));
        if (!gestPreviz.empty())
            PuneGestiuniInTemporar(gestPreviz);
    }
    std::vector<std::pair<int64_t, double>> previz; // per article, in first-seen order
    double masa = 0;
    // every article of the lines into the article cache at once
    if (KConst && !l->IsEmpty())
    {
        // Loads all articles with one query, so that the lookups made for each line, such as the
        // blocked test, need not go to the server one by one.
        SetCoduriFiltru(l, "CODOBIECT", tfAll, false, {}, ModuleConn(this));
        KConst->GetNartObjInCash(false);
    }
    const bool conditiiLocatie = client && LocatieCuConditii(I(h, 20));
    // The loop only adds to these fields, so they must start from zero each time; a second save
    // would otherwise double the totals. The car counters are used the same way by
    // ValideazaRezervare.
    ValDoc = TVADoc = ValDiscLinie = 0;
    CateMasini = 0;
    FMasini = 0;
    ClasaMasina = String();
    int32_t deblocare = 0;
    std::set<int64_t> gestiuni;
    // Shows the reason and leaves the pass by an exception. The code after each call may assume
    // that the condition held.
    auto refuz = [this](const String &m, int32_t tip = tmEroare)
    {
        Mesaj(m, tip);
        Abort();
    };
    // Turns screen updates back on by destructor, since an abort in the middle of the loop would
    // otherwise leave the grid frozen.
    struct Controale
    {
        TDataSet *d;
        ~Controale() { d->EnableControls(); }
    } ctl{l};
    l->DisableControls();
    const bool diferente = client && Constanta("WarnPUIesModif") == 3;
    String preturi;
    // the price differences collected so far are shown on every exit of the pass, an abort too
    auto avertizeaza = [&]
    {
        if (!preturi.isEmpty())
            Mesaj("``Preturi de vanzare diferite fata de ultima iesire catre acest client. \r\r" + preturi,
                  tmAvertizare);
    };
    try
    {
        for (l->First(); !l->Eof(); l->Next())
        {
            const String den = l->Fields(64)->AsString();
            NumeArticolCurent = den;
            const int64_t obiect = I(l, 3);
            if (obiect != 0 && ArticolBlocat(obiect))
            {
                CanPost = false;
                refuz(Format("Articol blocat ! ## (%s)", {den}));
            }
            if (obiect == 0)
                refuz("Selecteaza articolul");
            // The minimum price is checked only on orders without a currency. Once somebody has
            // unlocked one line, deblocare is no longer zero and the remaining lines are not
            // checked again.
            if ((fam == tipcmd::Client || fam == tipcmd::Rezervare) && I(h, 14) == 0 && deblocare == 0)
            {
                // The price is brought to one base unit: 120 for a pack with factor 12 is compared
                // as 10. A factor of zero is read as 1 to keep the division valid.
                const double par = F(l, 67) != 0 ? F(l, 67) : 1;
                if (ConditieVerificarePretMinim(blocaj, blocajUtil, I(l, 49)))
                    CheckPretMinim("COMANDA", int32_t(obiect), F(l, 5) / par, deblocare, false);
                // Under this setting an unlock is good for one line only, so the next line below
                // its minimum asks again.
                if (blocajAll == 1)
                    deblocare = 0;
            }
            if (conditiiLocatie && !ArticolPermisPeLocatie(I(h, 20), obiect))
                refuz("Partenerul nu are dreptul sa cumpere acest articol !\r\r" + den, tmAvertizare);
            // The query runs only if the accepted quantity was lowered against the saved line; an
            // increase cannot break an existing reservation.
            if (rezF && COMAND1_INITIAL->Active() && COMAND1_INITIAL->Locate("CodComanda1", I(l, 0)) &&
                F(COMAND1_INITIAL, 7) > F(l, 7) && !TestRezF(I(l, 0), F(l, 7)))
                refuz("Acceptatul nu poate fi mai mic decat cantitatile dedicate#din comenzile furnizor``");
            if (fam != tipcmd::Custodie && fam != tipcmd::Tip65 && fam != tipcmd::Tip66 && fam != tipcmd::Tip88 &&
                fam != tipcmd::Rezervare)
            {
                const double termen = F(l, 11);
                if (termenObligatoriu && termen == 0)
                    refuz(interna ? "Introdu termenul de executie !" : "Introdu termen de livrare  !");
                // A date equal to the order date is allowed, only an earlier one is refused. An
                // empty date reads as 0 and belongs to the rule above, so it is left out here.
                if (termenDupaData && termen != 0 && termen < F(h, 8) && !skipTermen)
                    refuz(interna ? "Termenul de executie nu poate fi mai mic decat data comenzii !"
                                  : "Termenul de livrare nu poate fi mai mic decat data comenzii !");
            }
            // CheckRezFurn has already told the user what is wrong and offered the reservations
            // window, so the abort adds no message of its own.
            if (furnizor && !CheckRezFurn(I(l, 0), F(l, 7), F(l, 8), l->Fields(65)->AsString()))
                Abort();
            if (fam == tipcmd::Rezervare)
                ValideazaRezervare(l, den, obiect, refuz);
            if ((client || fam == tipcmd::Gestiune || fam == tipcmd::Custodie) && NeconcordantaRezervari())
                Abort();
            // Column 70 holds the quantity reserved in batches, as EchilibreazaRezervari writes
            // it. On a validated custody document it must equal the remaining quantity in column
            // 8.
            if (fam == tipcmd::Custodie && I(h, 4) == 1 && F(l, 70) != F(l, 8))
                refuz(Format("Cantitatea de pe document difera de cea de pe Livrari !## %s", {den}));
            if (I(l, 39) != 0 && l->Fields(73)->AsString() == "=")
                Valideaza_Conditii_Articol_Cadou(l, den);
            if (client && cantZero && F(l, 6) == 0)
                refuz("Introdu cantitate comandata");
            // On lines with this mark the ordered quantity follows the accepted one. The row is
            // posted at once, so that the loop moves on from a saved row.
            if (client && I(l, 53) == 1 && F(l, 6) != F(l, 7))
            {
                l->Edit();
                l->Fields(6)->SetAsFloat(F(l, 7));
                l->Post();
            }
            ValDoc += F(l, 5) * F(l, 7);
            TVADoc += F(l, 79);
            // the discount percentage by name: the server's lines table does not keep it at the position
            // the line pass was written for
            const double procDisc = l->FieldByName("ProcDisc")->AsFloat();
            // Kept apart from ValDoc, which stays before discount: price 10, quantity 3 and 5
            // percent add 30 to ValDoc and 1.5 here.
            ValDiscLinie += F(l, 5) * F(l, 7) * procDisc / 100;
            const int64_t gest = I(l, 47);
            if (gestUnica && gest != 0)
            {
                // The first unit found fixes the choice, and a different one on a later line is
                // refused. Lines without a unit do not take part in the comparison.
                if (!gestiuni.empty() && !gestiuni.count(gest))
                    refuz("Trebuie sa setezi doar o gestiune de livrare !");
                gestiuni.insert(gest);
            }
            if (gestObligatorie && gest == 0)
                refuz(furnizor ? "Trebuie sa introduci gestiunea de receptie"
                               : "Trebuie sa introduci gestiunea de livrare !");
            if (interna && (nodAnaliza == 1 || nodAnaliza == 3) && I(l, 44) == 0)
            {
                // Value 1 warns and lets the order through, value 3 warns and stops it. The zero
                // price check below has the same pair of levels, numbered 2 and 3.
                Mesaj(Format("Nu ai introdus nod analiza la#%s", {den}), tmAvertizare);
                if (nodAnaliza == 3)
                    Abort();
            }
            if (client && (pretZero == 2 || pretZero == 3) && !dispLivr && !dispProd && F(l, 5) == 0)
            {
                Mesaj("``Pret de vanzare zero\r\r" + den, tmAvertizare);
                if (pretZero == 3)
                    Abort();
            }
            if (termenContract && F(l, 54) == 0)
                refuz("Termen contract necompletat !");
            const bool articolStoc = l->Fields(73)->AsString() == "=";
            if (!gestPreviz.empty() && articolStoc && F(l, 7) > 0)
            {
                auto it = std::find_if(previz.begin(), previz.end(), [&](const auto &p) { return p.first == obiect; });
                if (it == previz.end())
                    it = previz.insert(previz.end(), {obiect, 0.0});
                // An article can stand on several lines, so the need is added up in base units, 2
                // packs of 12 counting as 24, and compared with the forecast only after the loop.
                it->second += F(l, 7) * F(l, 67);
            }
            if (fam == tipcmd::Service && I(h, 53) == 1 && I(l, 52) != 2)
            {
                l->Edit();
                l->Fields(52)->SetAsInteger(2);
                l->Post();
            }
            if (masaUtila && articolStoc)
                masa += F(l, 7) * F(l, 67) * GetMasaArticol(obiect);
            if (diferente)
            {
                // Both prices are rounded to two decimals before comparing, so 10.004 against
                // 9.996 is no difference. A last price of -1 is taken as no earlier sale and is
                // skipped.
                const double pu = std::round(F(l, 5) * 100) / 100;
                const double ultim = UltimulPretClient(obiect, I(h, 9), I(h, 14), F(h, 8));
                const double ultimR = std::round(ultim * 100) / 100;
                if (std::fabs(ultim + 1) > 1e-9 && std::fabs(ultimR - pu) > 0.001)
                    preturi += den + "\t: " + FormatFloat("0.00", ultimR) + "-" + FormatFloat("0.00", pu) + "\r";
            }
            if (client && operatActiv && F(l, 7) > 0 && I(l, 46) == 0)
            {
                // The rule depends on the delivery location in the header, so it is the same for
                // all lines and is read at the first line without a contract. Location types that
                // do not set it count as 0.
                if (doarContractat < 0)
                    doarContractat = SQLNumar(
                        ModuleConn(this), "SELECT COALESCE(MAX(t.contronly), 0) FROM <OWNER>.nagenda a JOIN "
                                          "<OWNER>.ntipsedii t ON t.codtipsediu = a.codtipsediu WHERE a.codagenda = " +
                                              IntToStr(I(h, 20)));
                if (doarContractat == 1)
                {
                    CanPost = false;
                    refuz("``Clientul are voie sa comande doar articole contractate");
                }
            }
            if (discNegativ && procDisc > 0)
            {
                CanPost = false;
                refuz("Reducerile comerciale trebuie sa fie in procente negative");
            }
            // Locate also places LivrTot on the planned delivery of this line before the margin
            // check; lines without one are passed over.
            if ((adaosRez == 1 || adaosRez == 3) && LivrTot->Locate("CodIesInt1", I(l, 0)))
                CheckDepasireAdaos(F(l, 5) * F(l, 67), CanPost);
        }
        // These two checks need the sums of the whole order and so cannot run inside the loop.
        if (!previz.empty())
            CheckDepasireStocPrevizionat(previz);
        if (masaUtila)
            CheckMasaUtila(masa, CanPost);
    }
    catch (...)
    {
        // The exception is passed on after the warning. Swallowing it would let an order that was
        // refused be saved.
        avertizeaza();
        throw;
    }
    avertizeaza();
}

// Checks one line of a reservation order. It is called from the loop of ValidareComand1, which
// resets the car counters first; the count then grows from line to line, so the lines must be
// passed once each.
void TComandDB::ValideazaRezervare(TDataSet *l, const String &den, int64_t obiect,
                                   const std::function<void(const String &, int32_t)> &refuz)
{
    TDataSet *h = ComandTable, *r = RAC_REZ;
    // The reservation details may be absent. The type then counts as 0, the rules on the line
    // still apply, and the checks of required details at the end are skipped.
    const bool areRez = r && r->Active() && !r->IsEmpty();
    const int64_t tipRez = areRez ? I(r, 20) : 0;
    // an agent is needed for articles of the constant's characteristic
    const int64_t caract = Constanta("CodCaractCuAgentRAC");
    if (I(l, 39) < 1 && caract != 0 && CaracteristicaArticol(obiect) == caract)
        refuz("Alege agentul pentru " + den + "``", tmEroare);
    // These two only warn about a ceded percentage that does not fit the unit in the header; the
    // save goes on.
    if (areRez)
    {
        if (I(h, 25) == 0 && F(r, 39) != 0)
            Mesaj("Exista procent cedat fara gestiune completata``", tmAvertizare);
        else if (I(h, 25) > 0 && F(r, 39) == 0)
            Mesaj("Procent cedat ZERO!``", tmAvertizare);
    }
    if (tipRez != 4 && tipRez != 5 && tipRez != 7 && F(l, 5) == 0)
        refuz("``Pret de vanzare zero\r\r" + den, tmEroare);
    const String grupa = GrupaAuto();
    if (tipRez != 1)
    {
        // Type 6 counts one car for a line whatever its quantity. For the other types two lines of
        // quantity 1, or one line of 2, bring the sum to 2 and the document is refused below.
        if (!grupa.isEmpty() && l->Fields(85)->AsString() == grupa)
            FMasini += tipRez == 6 ? 1 : F(l, 7);
        if (F(l, 7) > 0)
            ClasaMasina = l->Fields(84)->AsString();
        CateMasini = int32_t(FMasini);
        if (FMasini > 1)
            refuz("Pe un document nu pot fi 2 masini rezervate``", tmEroare);
    }
    // All three times are compared in whole minutes, so seconds cannot cause a refusal. A start in
    // the same minute as the order is accepted, while the end must be at least one minute after
    // the start.
    const int64_t data = Minute(F(h, 8)), start = Minute(F(l, 58)), stop = Minute(F(l, 11));
    if (start < data || stop <= start)
        refuz("Perioada de valabilitate invalida !", tmEroare);
    if (!areRez)
        return;
    // A detail is required only when its constant is 1. Texts made of blanks alone and numbers
    // equal to zero count as not filled in.
    auto camp = [&](const char *simbol, int pos, const char *mesaj, bool text)
    {
        if (Constanta(simbol) != 1)
            return;
        if (text ? Trim(r->Fields(pos)->AsString()).isEmpty() : F(r, pos) == 0)
            refuz(mesaj, tmEroare);
    };
    camp("ValidTelClient", 19, "Introdu nr de telefon client", true);
    // Fuel, deposit and mileage limit make sense only once a vehicle is assigned; the telephone
    // above is asked for in any case.
    if (Vehicul() > 0)
    {
        camp("ValidCombustPlec", 31, "Introdu combustibil plecare", false);
        camp("ValidGarant", 11, "Introdu garantie", false);
        camp("ValidLimitaKm", 32, "Introdu limita km", false);
    }
}

// Compares what is reserved on a supplier line with the accepted quantity. If the reservations are
// larger, the user gets one chance to change them in the window, and the answer comes from a
// second reading.
bool TComandDB::CheckRezFurn(int64_t CodComanda1, double CantAcceptat, double RestAcceptat, const String &Um)
{
    if (CodComanda1 <= 0 || CantAcceptat <= 0)
        return true;
    // A function and not a stored value, because the sum has to be read again after the window has
    // closed.
    auto rezervat = [&]
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(ModuleConn(this));
        q.SetSQLText("SELECT COALESCE(SUM(REST), 0) FROM <OWNER>.REZERVATS WHERE COALESCE(REST, 0) > 0 AND "
                     "CODCOMANDA1F = " +
                     IntToStr(CodComanda1));
        q.Open();
        return q.Fields(0)->AsFloat();
    };
    const double suma = rezervat();
    if (suma <= CantAcceptat)
        return true;
    Mesaj("Cantitatea nu acopera rezervarile din comenzi clienti : \r" + FormatFloat("0.##", suma) + " " + Um +
              "\rDeschid gestionarea rezervarilor",
          tmEroare);
    GoToRezervari(CodComanda1, CantAcceptat, RestAcceptat);
    return rezervat() <= CantAcceptat;
}

// Opens the reservations window for a supplier line. Without the right it returns having changed
// nothing, and the second reading in CheckRezFurn then still refuses the line.
void TComandDB::GoToRezervari(int64_t CodComanda1, double CantAcceptat, double RestAcceptat)
{
    if (!Drept("REZSTOC"))
    {
        MessageAccesDenied("REZSTOC");
        return;
    }
    // the window lists the line's article; the list is committed on its own
    try
    {
        // The list is replaced in a transaction of its own, so its commit does not also commit the
        // order being saved. The article is that of the current line of Comand1, so the cursor
        // must stand on the line being checked.
        ModuleConn(this)->ExecuteDirect(
            "DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\nBEGIN\nDELETE FROM TMP_MANEVRA_LISTE WHERE FILTRU = 'CODOBIECT'; "
            "INSERT INTO TMP_MANEVRA_LISTE (FILTRU,VALOARE) VALUES ('CODOBIECT', " +
            IntToStr(I(Comand1, 3)) + "); COMMIT;\nEND;");
    }
    catch (const Exception &e)
    {
        // the window opens without the article preselected
        Mesaj(e.Message(), tmAvertizare);
    }
    DeschideRezervari(CodComanda1, CantAcceptat, RestAcceptat);
}

void TComandDB::Valideaza_Conditii_Articol_Cadou(TDataSet *l, const String &Den)
{
    const String cadou = IntToStr(I(l, 39));
    TQlvDBSQLTable p(nullptr), s(nullptr);
    p.SetConnection(ModuleConn(this));
    p.SetSQLText("SELECT  * FROM <OWNER>.PROMO1CADOU  WHERE CODCADOU = " + cadou);
    p.Open();
    // No row for this gift, or a limit type of zero or less, means there is no condition to check.
    const int64_t tipLimita = p.IsEmpty() ? 0 : p.FieldByName("TIPLIMITA")->AsLargeInt();
    if (tipLimita <= 0)
        return;
    s.SetConnection(ModuleConn(this));
    s.SetSQLText("SELECT  * FROM <OWNER>.PROMO1CADOUSER  WHERE CODCADOU = " + cadou);
    s.Open();
    std::set<String> serii;
    for (s.First(); !s.Eof(); s.Next())
        serii.insert(s.FieldByName("SERIE")->AsString());
    const TDateTime dataCmd = ComandTable->Fields(8)->AsDateTime();
    // Leaves only the batches of this line in view until the method ends, including the exits by
    // Abort.
    FiltruTemporar f(Livr1, "CodIes1 = " + IntToStr(I(l, 0)));
    for (Livr1->First(); !Livr1->Eof(); Livr1->Next())
    {
        if (tipLimita == 1 || tipLimita == 2)
        {
            TField *tg = Livr1->FindField("TG");
            // A batch without a guarantee date cannot be measured against a date limit and is
            // passed over.
            if (!tg || tg->IsNull() || tg->AsFloat() == 0)
                continue;
            if (tipLimita == 1 && !p.FieldByName("TG_MAX")->IsNull() &&
                DateOf(tg->AsDateTime()) > DateOf(p.FieldByName("TG_MAX")->AsDateTime()))
            {
                Mesaj(Format("Conditie pe termen de garantie neindeplinita la livrare articol cadou #%s", {Den}),
                      tmEroare);
                Abort();
            }
            // Counts whole days from the order date to the guarantee date, without hours. With 30
            // days allowed, a batch expiring 35 days after the order is refused and one at exactly
            // 30 passes.
            if (tipLimita == 2 && int64_t(std::floor(DateOf(tg->AsDateTime()))) - int64_t(std::floor(DateOf(dataCmd))) >
                                      p.FieldByName("ZILE_EXP")->AsLargeInt())
            {
                Mesaj(Format("Conditie pe zile de expirare neindeplinita la articol cadou #%s", {Den}), tmEroare);
                Abort();
            }
        }
        else
        {
            // Every limit type above 2 comes here. The serial must be among those listed for the
            // gift; a batch without a serial is not checked.
            const String serie = Livr1->FindField("SERIE") ? Livr1->FieldByName("SERIE")->AsString() : String();
            if (!serie.isEmpty() && !serii.count(serie))
            {
                Mesaj(Format("Conditie pe serie neindeplinita la livrare articol cadou#%s", {Den}), tmEroare);
                Abort();
            }
        }
    }
}

// Tells whether a client line can go down to the given quantity. Counted are its open reservations
// on supplier orders with no codnirstoc yet: with 8 reserved, 8 passes and 5 does not.
bool TComandDB::TestRezF(int64_t CodComanda1, double CantAcceptat)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(ModuleConn(this));
    q.SetSQLText("SELECT COALESCE(SUM(rest), 0) FROM <OWNER>.rezervats WHERE rest > 0 AND COALESCE(codnirstoc, 0) = 0 "
                 "AND codcomanda1f > 0 AND codcomanda1 = " +
                 IntToStr(CodComanda1));
    q.Open();
    const double rezervat = q.Fields(0)->AsFloat();
    q.Close();
    return rezervat <= CantAcceptat;
}

// ---- reservations

void TComandDB::EchilibreazaRezervari(bool InclusivAcceptat)
{
    // planned deliveries never resolved go, their batches (and stock locks) with them
    LivrTot->First();
    // Delete already brings the following row under the cursor, so Next is called only for rows
    // that are kept. Calling it after a delete would skip a row.
    while (!LivrTot->Eof())
    {
        // by name, as the stock checks read it: the server's planned deliveries keep the flag in STOCREZOLVAT
        if (LivrTot->FieldByName("STOCREZOLVAT")->AsLargeInt() == 0)
            LivrTot->Delete();
        else
            LivrTot->Next();
    }
    const bool dispLivr = I(ComandTable, 36) == displivr::Livrare;
    for (Comand1->First(); !Comand1->Eof(); Comand1->Next())
    {
        double rezervat = 0;
        {
            FiltruTemporar f(Livr1, "CODIES1 = " + IntToStr(I(Comand1, 0)));
            for (Livr1->First(); !Livr1->Eof(); Livr1->Next())
                // by name: the server's batch table does not (yet) hold quantity and factor at 13 and 25
                rezervat += Livr1->FieldByName("CANT")->AsFloat() * Livr1->FieldByName("PARITATE")->AsFloat();
        }
        Comand1->Edit();
        // The reserved sum is written on every line, zero included when no batch is left, so an
        // old value does not remain.
        Comand1->Fields(70)->SetAsFloat(rezervat);
        if (InclusivAcceptat)
        {
            // The old quantity is read before it is overwritten, since the order total is
            // corrected by the difference. With price 10, 5 accepted and 3 reserved, the
            // correction is -50 + 30 = -20.
            const double vechi = F(Comand1, 7), pu = F(Comand1, 5);
            Comand1->Fields(7)->SetAsFloat(rezervat);
            Comand1->Fields(66)->SetAsFloat(rezervat * pu);
            Comand1->Fields(8)->SetAsFloat(rezervat);
            if (CorecteazaValTot)
                CorecteazaValTot(-pu * vechi + pu * rezervat);
            // On delivery orders the ordered quantity is brought along as well, together with the
            // row in CmdLink if the line has one.
            if (dispLivr)
            {
                Comand1->Fields(6)->SetAsFloat(rezervat);
                if (CmdLink && CmdLink->Active() && CmdLink->Locate("CodComanda1", I(Comand1, 0)))
                {
                    CmdLink->Edit();
                    CmdLink->Fields(2)->SetAsFloat(rezervat * F(Comand1, 67));
                    CmdLink->Post();
                }
            }
        }
        Comand1->Post();
    }
}

// Looks for other validated reservations of the same client that have a vehicle and whose Predat
// is zero or null. The order given is left out, and only partners marked as natural persons are
// considered. With the flag off it answers without showing anything.
bool TComandDB::ExistaRezervariActiveRAC(int64_t CodComanda, int64_t CodPart, bool Mesaj_)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(ModuleConn(this));
    q.SetSQLText("Select C.SeriaDoc||C.Nrdoc from <owner>.Comanda C\n"
                 "inner join <owner>.NPart P on P.CodPart = C.Partener and P.Persoanafizica = 1\n"
                 "inner join <owner>.Rac_Rez R on R.Codcomanda = C.CodComanda and COALESCE(R.Predat,0) = 0\n"
                 "where C.CodComanda <> " +
                 IntToStr(CodComanda) + "\n      and P.Codpart = " + IntToStr(CodPart) +
                 "\n      and C.Operat = 1 and C.Mijltransp > 0");
    q.Open();
    const bool are = !q.IsEmpty();
    if (are && Mesaj_)
    {
        String lista;
        int n = 0;
        for (q.First(); !q.Eof(); q.Next())
        {
            lista += "   " + q.Fields(0)->AsString();
            // A mark is added after each tenth number so that a long list is split up: 25 orders
            // get it after the 10th and the 20th.
            if (++n % 10 == 0)
                lista += "#";
        }
        Mesaj("Acest client mai are rezervari neinchise.# Rezervari:#" + lista + "``", tmAvertizare);
    }
    q.Close();
    return are;
}
