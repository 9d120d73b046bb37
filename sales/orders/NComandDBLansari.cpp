// The orders module: launches and the weekly programme, the structure of internal order lines, production batches.
#include "sales/orders/NComandDB.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"

#include <algorithm>

namespace
{
// A throw-away query on the main connection, opened.
std::unique_ptr<TQlvDBSQLTable> Deschide(const String &Sql)
{
    // No owner is passed, so the unique_ptr alone keeps the query alive. Rows and fields taken
    // from it must be used before the returned pointer goes out of scope.
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(NVLConnection(nullptr));
    q->SetSQLText(Sql);
    q->Open();
    return q;
}

// First column of the first row. No row and a null both come back as 0, so a caller cannot tell a
// missing value from a real zero.
double Real(const String &Sql)
{
    auto q = Deschide(Sql);
    return q->IsEmpty() || q->Fields(0)->IsNull() ? 0 : q->Fields(0)->AsFloat();
}

// Same rule as Real for whole numbers. SUM or MAX over no rows yields one row holding null, which
// becomes 0; GenerateNextLot counts on that to start at 1.
int64_t Intreg(const String &Sql)
{
    auto q = Deschide(Sql);
    return q->IsEmpty() || q->Fields(0)->IsNull() ? 0 : q->Fields(0)->AsLargeInt();
}

String Cod(int64_t v)
{
    return IntToStr(v);
}

// Through the module when there is one, so that a caller's constants hold; else the session's.
int64_t KCmd(const String &Simbol)
{
    if (ComandDB && ComandDB->Constanta)
        return ComandDB->Constanta(Simbol);
    // With neither the module nor the session constants loaded the answer is 0, which callers read
    // as the option being off.
    return KConst ? KConst->AsInteger(Simbol) : 0;
}

// Columns of lansz1, one for each weekday, each able to point to an order line. SqlPlanificari
// builds one count from each name, so a name here must match a column exactly.
const char *const ZileLansz[] = {"codcmd1_luni",   "codcmd1_marti",   "codcmd1_miercuri", "codcmd1_joi",
                                 "codcmd1_vineri", "codcmd1_sambata", "codcmd1_duminica"};

// The weekday counts of the weekly programme over the lines of an order.
String SqlPlanificari(int64_t CodComanda)
{
    String s;
    for (const char *zi : ZileLansz)
    {
        // The separator goes before each piece but the first, so seven selects are joined by six
        // unions. The result is only a fragment: callers wrap it in "select sum(nr) from (...)A".
        if (!s.isEmpty())
            s += "union all\n";
        s += "select count(*) as nr from <OWNER>.lansz1 z, <OWNER>.comanda1 c1\n where z." + String(zi) +
             " = c1.codcomanda1 and c1.codcomanda = " + Cod(CodComanda) + "\n";
    }
    return s;
}

// Product rows of a line by its consumption kind; the material rows are the others.
String CondProduse()
{
    // Expects the aliases c1 for the order line and cmd for cmdprodmat in the surrounding query. A
    // null tip counts as 0. With consum 1 the product rows are tip 0 and 2, with consum 2 only tip
    // 2.
    return "((c1.consum = 1 and COALESCE(cmd.tip, 0) in (0, 2)) or (c1.consum = 2 and COALESCE(cmd.tip, 0) = 2))";
}

String CondMateriale()
{
    // For consum 1 or 2 and tip 0 to 2 this takes exactly the rows CondProduse leaves out. A line
    // with another consum matches neither, so change the two conditions together, and with them
    // the list in PreiaStructuraComandaInterna.
    return "((c1.consum = 1 and COALESCE(cmd.tip, 0) = 1) or (c1.consum = 2 and COALESCE(cmd.tip, 0) in (0, 1)))";
}

// The rows of a filtered detail table, from the first.
template <class F> void PeRanduri(TDataSet *t, F f)
{
    // The callback may edit and post the current row but must not move the cursor, since the loop
    // steps on by itself. The table is left at its end.
    t->First();
    while (!t->Eof())
    {
        f();
        t->Next();
    }
}

// A column that is absent and one that is null both read as 0, so optional columns can be asked
// for without a check first.
double Camp(TDataSet *t, const char *nume)
{
    const TField *f = t->FindField(nume);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}
} // namespace

// True means that no launch points to the lines of the current order. It is also the answer when
// there is no view, when the view is empty, and for families other than supplier, internal and
// client.
bool TComandDB::TestLansari()
{
    TDataSet *v = ComandTable->CurrentViewDataset();
    if (!v)
        return true;
    if (!v->Active())
        v->Open();
    if (v->IsEmpty())
        return true;
    // The view may not carry the key under its name; the first column is then taken as the order's
    // key.
    const TField *f = v->FindField("CodComanda");
    const int64_t cod = (f ? f : v->Fields(0))->AsLargeInt();
    int64_t n = 0;
    switch (Familie())
    {
    case tipcmd::Furnizor:
    case tipcmd::Interna:
        // Supplier and internal orders are looked up in lansare1 and in the weekly programme
        // together; one hit in either is enough. Client orders use the separate table lansare.
        n = Intreg("select sum(nr) from (\nselect count(*) as nr from <OWNER>.lansare1 l1, <OWNER>.comanda1 c1\n"
                   " where l1.codcmd1 = c1.codcomanda1 and c1.codcomanda = " +
                   Cod(cod) + "\nunion all\n" + SqlPlanificari(cod) + ")A ");
        break;
    case tipcmd::Client:
        n = Intreg("select count(*) from <OWNER>.lansare l, <OWNER>.comanda1 c1\n where l.codcmd1 = c1.codcomanda1 and "
                   "c1.codcomanda = " +
                   Cod(cod));
        break;
    default:
        break;
    }
    return n == 0;
}

// Counts the weekly programme alone, without lansare1, and takes the order from the header table,
// not from the current view as TestLansari does.
bool TComandDB::ExistaPlanificari()
{
    return Intreg("select sum(nr) from (\n" + SqlPlanificari(ComandTable->Fields(0)->AsLargeInt()) + ")A ") > 0;
}

// Narrows the structure rows to the current order line. The filter stays on after the return, and
// CheckModifLansat walks the table relying on it, so call this again whenever Comand1 moves to
// another line.
void TComandDB::FiltreazaCmdProdMat()
{
    CmdProdMat->SetFilter("CodComanda1 = " + Cod(Comand1->Fields(0)->AsLargeInt()));
    CmdProdMat->SetFiltered(true);
    CmdProdMat->First();
}

void TComandDB::FiltreazaCmdProdMan()
{
    CmdProdMan->SetFilter("CodComanda1 = " + Cod(Comand1->Fields(0)->AsLargeInt()));
    CmdProdMan->SetFiltered(true);
    CmdProdMan->First();
}

void TComandDB::FiltreazaNodEchiv()
{
    NodEchiv->SetFilter("CodComanda1 = " + Cod(Comand1->Fields(0)->AsLargeInt()));
    NodEchiv->SetFiltered(true);
    NodEchiv->First();
}

// Carries a changed line quantity over to its material and labour rows. It first finds the share p
// already produced, then raises a new quantity that falls below that share, and last scales each
// row by the ratio of new to old.
void TComandDB::CheckModifLansat(double CantVechi, double ParitateDoc, double CantNou)
{
    FiltreazaCmdProdMat();
    FiltreazaCmdProdMan();
    // the share already produced: a row used up binds the whole quantity, a started one its used part
    double p = 0;
    // A row with Cant 10 and Rest 4 has 6 used, so p becomes at least 0.6; the largest share among
    // the rows wins. With totiRest a used-up row sets p to 1 even when rand would not pick it.
    auto share = [&p](TDataSet *t, const std::function<bool()> &rand, bool totiRest)
    {
        PeRanduri(t,
                  [&]
                  {
                      const double rest = Camp(t, "Rest"), cant = Camp(t, "Cant");
                      if (rest <= 0 && (totiRest || rand()))
                          p = 1;
                      else if (rest > 0 && rand() && cant != 0)
                          p = std::max(p, (cant - rest) / cant);
                  });
    };
    auto tip = [this] { return int32_t(Camp(CmdProdMat, "Tip")); };
    if (Constanta("LegaturaCmdIesProd") == 1)
        share(
            CmdProdMat, [&tip] { return tip() == 1; }, true);
    // Unlike the other two links, a used-up row counts here only if its Tip is 0 or 2, as totiRest
    // is false.
    if (Constanta("LegaturaCmdIntrProd") == 1)
        share(
            CmdProdMat, [&tip] { return tip() == 0 || tip() == 2; }, false);
    if (Constanta("LegaturaCmdRaportP") == 1)
        share(
            CmdProdMan, [] { return true; }, true);
    // The old quantity is the divisor of k below, so a line that had none is left without scaling.
    // The two filters set above stay on.
    if (CantVechi == 0)
        return;
    if (CantNou < CantVechi * ParitateDoc && p != 0)
        Semnal();
    // The new quantity may not fall under what is produced: with 100 before, p 0.6 and 50 asked,
    // it is raised to 60, and the structure below is scaled by 0.6 instead of 0.5.
    if (p > 0 && CantNou < CantVechi * p)
    {
        CantNou = CantVechi * p;
        // Puts the caller's flag back to its former value on every exit, also when Post throws.
        // The flag is optional, hence the null tests.
        struct TGarda
        {
            bool *g;
            bool vechi;
            ~TGarda()
            {
                if (g)
                    *g = vechi;
            }
        } garda{ReentryGuard, ReentryGuard ? *ReentryGuard : false};
        if (ReentryGuard)
            *ReentryGuard = true;
        if (Comand1->State() != dsEdit && Comand1->State() != dsInsert)
            Comand1->Edit();
        const double acceptat = CantNou / ParitateDoc;
        Comand1->Fields(7)->SetAsFloat(acceptat);
        Comand1->Fields(8)->SetAsFloat(Comand1->Fields(8)->AsFloat() + acceptat - CantVechi);
        Comand1->Post();
    }
    // ModificaCantRest: the structure follows the new quantity
    const double k = CantNou / CantVechi;
    for (TDataSet *t : {static_cast<TDataSet *>(CmdProdMat), static_cast<TDataSet *>(CmdProdMan)})
        PeRanduri(t,
                  [&]
                  {
                      // The old Cant has to be read before it is overwritten, because Rest is
                      // corrected by the difference. With k 0.6, Cant 10 and Rest 4 become Cant 6
                      // and Rest 0, so the used 6 stays the same.
                      const double cant = Camp(t, "Cant");
                      t->Edit();
                      t->FieldByName("Rest")->SetAsFloat(Camp(t, "Rest") + k * cant - cant);
                      t->FieldByName("Cant")->SetAsFloat(k * cant);
                      if (TField *cc = t->FindField("CCant"))
                          cc->SetAsFloat(k * (cc->IsNull() ? 0 : cc->AsFloat()));
                      t->Post();
                  });
}

// True when nothing has been booked on the order's lines: no issue, no receipt and no production
// report. Cancelled issues and receipts are ignored, while a production report counts whenever it
// exists.
bool CmdIntLibera(int64_t CodComanda)
{
    const String c = Cod(CodComanda);
    return Intreg("select sum(nr) from (\n"
                  "select count(*) as nr from <OWNER>.iesiri1 i1, <OWNER>.iesiri i, <OWNER>.comanda1 c1\n"
                  " where i1.codcmdint1 = c1.codcomanda1 and i.codies = i1.codies and COALESCE(i.anulat,0) = 0 and "
                  "c1.codcomanda = " +
                  c +
                  "\nunion all\n"
                  "select count(*) as nr from <OWNER>.intrari1 i1, <OWNER>.intrari i, <OWNER>.comanda1 c1\n"
                  " where i1.codcmdint1 = c1.codcomanda1 and i.codintr = i1.codintr and COALESCE(i.anulat,0) = 0 and "
                  "c1.codcomanda = " +
                  c +
                  "\nunion all\n"
                  "select count(*) as nr from <OWNER>.raportp0 r0, <OWNER>.raportp r, <OWNER>.comanda1 c1\n"
                  " where r0.codcomanda1 = c1.codcomanda1 and r.codraportp = r0.codraportp and c1.codcomanda = " +
                  c + "\n)A ") == 0;
}

// Writes the lot into column 50 of the order header, so the dataset must already be in edit or
// insert state. Any value of GenerareLot other than 1 or 2 leaves the field alone.
void GenerateNextLot(TDataSet *ComandTable)
{
    TField *lot = ComandTable->Fields(50);
    switch (KCmd("GenerareLot"))
    {
    // Lots are numbered separately for each unit, day and shift. All three must be filled in, and
    // a lot already given is kept.
    case 1:
    {
        const TField *gest = ComandTable->Fields(25), *data = ComandTable->Fields(8), *schimb = ComandTable->Fields(44);
        if (gest->IsNull() || gest->AsLargeInt() == 0 || data->IsNull() || schimb->IsNull() ||
            schimb->AsLargeInt() == 0 || (!lot->IsNull() && lot->AsLargeInt() != 0))
            return;
        // Both dates are cut to the day so that the hour does not split the series. The order
        // itself is left out of the maximum. If the highest lot of that shift is 4 this gives 5,
        // and the first order of a shift gives 1.
        lot->SetAsLargeInt(1 + Intreg("SELECT MAX(COALESCE(C.LOT,0)) FROM <OWNER>.COMANDA C\n WHERE C.CODGEST = " +
                                      Cod(gest->AsLargeInt()) +
                                      "\n AND to_date(to_char(C.DATADOC,'DD.MM.YYYY'),'DD.MM.YYYY') = to_date('" +
                                      FormatDateTime("dd.mm.yyyy", data->AsDateTime()) +
                                      "','DD.MM.YYYY')\n AND C.SCHIMB = " + Cod(schimb->AsLargeInt()) +
                                      "\n AND C.CODCOMANDA <> " + Cod(ComandTable->Fields(0)->AsLargeInt())));
        break;
    }
    case 2:
        lot->SetAsLargeInt(1 + Intreg("SELECT MAX(COALESCE(C.LOT,0)) FROM <OWNER>.COMANDA C"));
        break;
    default:
        break;
    }
}

// Loads either the materials or the products of an internal order into the caller's query and
// leaves it open. The union has no ordering, so callers must not rely on the sequence of the rows.
void PreiaStructuraComandaInterna(int64_t CodComanda, TQlvDBSQLTable *LiniiCMD, bool Materiale)
{
    auto parte = [CodComanda, Materiale](int consum)
    {
        // The same split as CondProduse and CondMateriale, written out for one consum at a time:
        // materials are tip 1 under consum 1, and tip 0 or 1 under consum 2.
        const String tip = consum == 1 ? (Materiale ? "= 1" : "in (0, 2)") : (Materiale ? "in (0, 1)" : "= 2");
        return "select c1.codcomanda1, cmd.codobiect, cmd.codcmdprodmat, cmd.codobiect as component,\n"
               "  CAST(c.nrdoc AS VARCHAR(20)) || '/' || to_char(c.datadoc, 'dd.mm.yyyy') as comanda\n"
               "from <OWNER>.comanda c, <OWNER>.comanda1 c1, <OWNER>.cmdprodmat cmd\n"
               "where c1.codcomanda = c.codcomanda and cmd.codcomanda1 = c1.codcomanda1 and c.codcomanda = " +
               Cod(CodComanda) + "\n  and c1.consum = " + IntToStr(consum) + " and COALESCE(cmd.tip, 0) " + tip + "\n";
    };
    LiniiCMD->Close();
    LiniiCMD->SetConnection(NVLConnection(nullptr));
    LiniiCMD->SetSQLText(parte(2) + "union all\n" + parte(1));
    LiniiCMD->Open();
}

// Tells whether the materials issued cover the quantity handed over, in proportion to the planned
// structure. False also when the article is not a product of the line or its planned quantity is
// zero.
bool CheckConsConfPredari(int64_t CodObiect, int64_t CodComanda1, int64_t CodIntr1, double Predat)
{
    const String linie = Cod(CodComanda1);
    auto prod = Deschide("select cmd.cant from <OWNER>.cmdprodmat cmd, <OWNER>.comanda1 c1\n"
                         "where cmd.codcomanda1 = c1.codcomanda1 and c1.codcomanda1 = " +
                         linie + " and cmd.codobiect = " + Cod(CodObiect) + " and " + CondProduse() +
                         "\norder by cmd.codcmdprodmat");
    if (prod->IsEmpty())
        return false;
    const double cantProdus = prod->Fields(0)->AsFloat();
    if (cantProdus == 0)
        return false;
    // The receipt line being checked is left out of the sum, since its quantity arrives separately
    // in Predat and would otherwise count twice.
    const double primit =
        Real("select COALESCE(sum(i1.cant),0) from <OWNER>.intrari1 i1, <OWNER>.intrari i\n"
             "where i.codintr = i1.codintr and COALESCE(i.anulat,0) = 0 and i1.codcmdint1 = " +
             linie + " and i1.codobiect = " + Cod(CodObiect) + " and i1.codintr1 <> " + Cod(CodIntr1));
    const double predat = primit + Predat;
    auto mat =
        Deschide("select cmd.codcmdprodmat, max(cmd.cant) as cant,\n"
                 "  COALESCE((select sum(pl.cant) from <OWNER>.iesprodlink pl, <OWNER>.iesiri1 i1, <OWNER>.iesiri i\n"
                 "    where pl.codcmdprodmat = cmd.codcmdprodmat and i1.codies1 = pl.codies1 and i.codies = i1.codies\n"
                 "      and COALESCE(i.anulat,0) = 0), 0) as consumat\n"
                 "from <OWNER>.cmdprodmat cmd, <OWNER>.comanda1 c1\n"
                 "where cmd.codcomanda1 = c1.codcomanda1 and c1.codcomanda1 = " +
                 linie + " and " + CondMateriale() + "\ngroup by cmd.codcmdprodmat\norder by cmd.codcmdprodmat");
    // With 100 planned, 30 received before and 20 now, half the product is delivered, so a
    // material planned at 40 needs 20 issued; 19.5 fails. A line without material rows passes.
    for (mat->First(); !mat->Eof(); mat->Next())
    {
        // Both sides are rounded to seven decimals, so that an exact match is not refused over
        // floating-point noise.
        const double consumat = SimpleRoundTo(mat->FieldByName("consumat")->AsFloat(), -7);
        const double necesar = SimpleRoundTo(predat / cantProdus * mat->FieldByName("cant")->AsFloat(), -7);
        if (necesar > consumat)
            return false;
    }
    return true;
}

// Only rows with something left are added, so a product made beyond its plan, with a negative
// rest, does not hide what another still owes.
double GetRestDePredat(int64_t CodComanda)
{
    return Real("select COALESCE(sum(cmd.rest),0) from <OWNER>.cmdprodmat cmd, <OWNER>.comanda1 c1\n"
                "where cmd.codcomanda1 = c1.codcomanda1 and c1.codcomanda = " +
                Cod(CodComanda) + " and cmd.rest > 0 and " + CondProduse());
}

double GetCantProdCmd(int64_t CodComanda1)
{
    return Real("select cant from <OWNER>.cmdprodmat where codcomanda1 = " + Cod(CodComanda1) +
                " and COALESCE(tip, 0) = 0 order by codcmdprodmat");
}

// An article may appear on several rows of the line; the lowest key is chosen so the answer is
// stable. 0 means it is not in the structure.
int64_t GetCodCmdProdMatByMat(int64_t CodComanda1, int64_t CodObiect)
{
    return Intreg("select min(codcmdprodmat) from <OWNER>.cmdprodmat where codcomanda1 = " + Cod(CodComanda1) +
                  " and codobiect = " + Cod(CodObiect));
}

bool Comanda1InScenariuDef(int64_t CodCmd1)
{
    return Intreg("select count(*) from <OWNER>.scenariilivr1 s1, <OWNER>.scenariilivr s, <OWNER>.comanda1 c1\n"
                  "where s.codscenariu = s1.codscenariu and s.definitiv = 1 and s1.codcomanda1 = c1.codcomanda1\n"
                  "  and COALESCE(c1.consum, 0) > 0 and COALESCE(c1.codproiect, 0) > 0 and c1.codcomanda1 = " +
                  Cod(CodCmd1)) > 0;
}

namespace
{
// The consumed materials of a line through the shared module's lookup view: the chosen row, or the only one without
// asking when DoarUnul; false when the user cancels or there is none.
template <class F> bool AlegeMaterial(int64_t CodComanda1, bool DoarUnul, F f)
{
    // The module is taken for the length of this call and given back by the guard on each exit,
    // cancel and exceptions included. The callback therefore has to copy what it needs from the
    // row before returning.
    TQlvDBModule::AllocModule(ComandDB, &TComandDB::Make, NVLConnection(nullptr));
    struct TElibereaza
    {
        ~TElibereaza()
        {
            if (ComandDB)
                TQlvDBModule::ReleaseModule(ComandDB);
        }
    } elibereaza;
    ComandDB->MainCodComanda1 = CodComanda1;
    TQlvDBDataViewInfo *info = ComandDB->View("ViewMicSerCons");
    TDataSet *v = info->GetView(0);
    if (!v->Active())
        v->Open();
    if (DoarUnul && v->RecordCount() == 1)
    {
        v->First();
        f(v);
        return true;
    }
    TQlvDBDataViewProps *p = GetDataViewProps(v);
    QChar key(13);
    // The search window moves the view to the chosen row, and only the result 1 means a choice was
    // made. A view without display properties is treated like a cancel.
    if (!p || p->ShowSearch(key, nullptr, -1, -1, 0) != 1)
        return false;
    f(v);
    return true;
}
} // namespace

// Asks even when there is just one material, as DoarUnul is false. A cancel gives an empty text.
String GetSerieMateriale(int64_t CodComanda1)
{
    String r;
    AlegeMaterial(CodComanda1, false, [&r](TDataSet *v) { r = v->FieldByName("Serie")->AsString(); });
    return r;
}

// Takes a single material without asking. The slash is written even if one part is empty, so an
// empty Obs with Serie A1 gives "/A1".
String GetObsMateriale(int64_t CodComanda1, TDateTime &DP)
{
    String r;
    AlegeMaterial(CodComanda1, true,
                  [&](TDataSet *v)
                  {
                      r = v->FieldByName("Obs")->AsString() + "/" + v->FieldByName("Serie")->AsString();
                      // The production date is handed back under this setting only; otherwise, and
                      // after a cancel, the caller's DP keeps its value.
                      if (KCmd("DataProd") == 4)
                          DP = v->FieldByName("DataProd")->AsDateTime();
                  });
    return r;
}

// Finds the order behind a structure row. The unit and the team are outer joins, so their absence
// does not lose the row. When the row is not found the result is false and the output texts are
// untouched.
bool GetRivuVidLot(int64_t CodCmdProdMat, String &GestProd, String &Formatie, String &Schimb, String &Lot,
                   String &CmdInt, String &NrCmdInt)
{
    auto q = Deschide("select g.simbol as gest, f.simbol as formatie, c.schimb, c.lot,\n"
                      "  COALESCE(c.seriadoc, '') || CAST(c.nrdoc AS VARCHAR(20)) as cmdint,\n"
                      "  CAST(c.nrdoc AS VARCHAR(20)) as nrcmdint\n"
                      "from <OWNER>.cmdprodmat cmd\n"
                      "  inner join <OWNER>.comanda1 c1 on c1.codcomanda1 = cmd.codcomanda1\n"
                      "  inner join <OWNER>.comanda c on c.codcomanda = c1.codcomanda\n"
                      "  left join <OWNER>.ngest g on g.codgest = c.codgest\n"
                      "  left join <OWNER>.formatii f on f.codformatie = c.codformatie\n"
                      "where cmd.codcmdprodmat = " +
                      Cod(CodCmdProdMat));
    if (q->IsEmpty())
        return false;
    GestProd = q->Fields(0)->AsString();
    Formatie = q->Fields(1)->AsString();
    Schimb = q->Fields(2)->AsString();
    Lot = q->Fields(3)->AsString();
    CmdInt = q->Fields(4)->AsString();
    NrCmdInt = q->Fields(5)->AsString();
    return true;
}

int64_t GetCodMifixFromComanda1(int64_t CodComanda1)
{
    return Intreg("select codmifix from <OWNER>.comanda1 where codcomanda1 = " + Cod(CodComanda1));
}
