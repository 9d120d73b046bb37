// The edit buttons of the need sources' grid: stock reserved for a source through the stock-resolution dialog, a
// source's reservations on supplier orders removed, its need reserved on open supplier-order lines, its warehouse,
// location and accounting type; and "Rezervare#automata stoc" over all need lines.
#include "sales/supply/GenCmdF.h"

#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvProgres.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Numbers.h"
#include "production/data/RezComFrm.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/Validatori.h"

#include <algorithm>

using gencmdf::Cod;
using gencmdf::Editeaza;
using gencmdf::Nr;
using platform::FloatToSqlText;

namespace
{
// The text begins with AND, so it must follow an existing condition. Subunit 3 with alias C gives
// " AND C.SUBUNITATEA = 3"; values below 2 take the subunits listed in TMP_SUBUNITDEDICATE
// instead.
String ConditieSubunitate(const String &Alias)
{
    return g_Subunitate() < 2 ? " AND " + Alias + ".SUBUNITATEA IN (SELECT CODSUBUNIT from TMP_SUBUNITDEDICATE)"
                              : " AND " + Alias + ".SUBUNITATEA = " + IntToStr(g_Subunitate());
}

// The reservation of the client-order line (material line) on the supplier-order line, 0 when there is none.
int64_t GetCodRez(int64_t CodComanda1F, int64_t CodComanda1, int64_t CodCmdProdMat)
{
    // The material code is compared through COALESCE, so passing 0 finds a reservation stored with
    // either 0 or null.
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT COALESCE(CODREZERVATS, 0) FROM rezervats WHERE codcomanda1f = " + IntToStr(CodComanda1F) +
                 " AND codcomanda1 = " + IntToStr(CodComanda1) +
                 " AND COALESCE(CodCmdProdMat,0) = " + IntToStr(CodCmdProdMat));
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0)->AsLargeInt();
}

// What the supplier-order line still has free, read under a lock of the line that the caller's commit releases:
// another session adding to the line's reservations waits until then.
double LiberPeLinie(int64_t CodComanda1F)
{
    // Only reservations not yet tied to stock are subtracted: with 100 still accepted and such
    // reservations of 30 and 20, 50 is free. A line that no longer exists gives 0.
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT COALESCE(C1.RESTACCEPTAT, 0) - COALESCE((SELECT SUM(R.REZERVATINI) FROM REZERVATS R WHERE "
                 "R.CODCOMANDA1F = C1.CODCOMANDA1 AND COALESCE(R.CODNIRSTOC, 0) = 0), 0) CANT FROM COMANDA1 C1 "
                 "WHERE C1.CODCOMANDA1 = " +
                 IntToStr(CodComanda1F) + " FOR UPDATE");
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0)->AsFloat();
}
} // namespace

// Lists what a customer line has reserved on stock, as opposed to on awaited supplier lines.
// FaraComenziF narrows it to reservations without a supplier-order line. Those stored without an
// object code are taken as belonging to the requested object.
String TGenComFurn::SqlRezervariStoc(int64_t CodComanda1, int64_t CodObiect, bool FaraComenziF) const
{
    return "select " + SQL_RowNum() +
           " CodRezolvare, r.codcomanda1, r.CodNIRStoc, r.rest Rezolvat, 0 RezolvatUM1, 0 RezolvatUM2, ns.pret - "
           "COALESCE(ns.adaos,0) PretAchiz, ns.pret PretInreg, ns.CodIOArt, NS.furn CodPart, \r       r.CodNIRSer, "
           "ns.tva, ns.TG, ns.pumaximal PretMaximal, ns.CodLocatie, nir.gest codgest, ns.D1, ns.D2, ns.D3, "
           "r.codobiect \rfrom rezervats r \r     inner join nirstoc ns on r.codnirstoc = ns.codnirstoc \r     inner "
           "join nir on ns.codnir = nir.codnir \rwhere r.codnirstoc > 0 and " +
           String(FaraComenziF ? "COALESCE(r.codcomanda1f,0) = 0 and " : "") + "r.codcomanda1 = " +
           IntToStr(CodComanda1) + " and (COALESCE(r.codobiect,0) = 0 or r.codobiect = " + IntToStr(CodObiect) + ")";
}

// Raises the need by what the stock lacks against the norm: norm 20, stock 15 and need 8 give 13.
// It neither opens nor posts the edit, so the caller must have the row in edit state with Stoc and
// Necesar already updated.
void TGenComFurn::AplicaNormaStoc(TDataSet *a)
{
    if (ColAfectareStoc.isEmpty() || !a->FindField(ColAfectareStoc))
        return;
    const double norma = a->FieldByName(ColAfectareStoc)->AsFloat();
    if (Nr(a, "Stoc") < norma)
        a->FieldByName("Necesar")->SetAsFloat(Nr(a, "Necesar") + norma - Nr(a, "Stoc"));
}

// Shares Cant over the open supplier-order lines of the current article, earliest term first, and
// returns what was really reserved. That can be less than asked, so the caller must book the
// result and not its own request.
double TGenComFurn::AlocaRezervariComDisp(double Cant)
{
    TDataSet *c = TCom.get();
    const int64_t obiect = Cod(TArt.get(), "CodObiect");
    int32_t an = 0, luna = 0;
    if (g_AnLuna)
    {
        an = g_AnLuna->Lucru().An;
        luna = g_AnLuna->Lucru().Luna;
    }
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // An inner query takes supplier-order lines with something left to deliver, up to the working
    // month, and the outer one subtracts their reservations and keeps those with a free rest. Year
    // times 12 plus month puts months on one scale: 2020/12 is 24252 and 2021/1 is 24253.
    q.SetSQLText("SELECT X.CODCOMANDA1, X.TERMEN, X.CODOBIECT, X.RESTACCEPTAT - COALESCE(Y.REZ, 0) CANT FROM "
                 "(SELECT C1.CODCOMANDA1, C1.TERMEN, C1.CODOBIECT, COALESCE(C1.RESTACCEPTAT, 0) RESTACCEPTAT "
                 "FROM COMANDA C INNER JOIN COMANDA1 C1 ON C.CODCOMANDA = C1.CODCOMANDA WHERE C.TIPDOC = 8 "
                 "AND COALESCE(C.ANULAT, 0) = 0 AND C1.RESTACCEPTAT > 0 AND C.AN * 12 + C.LUNA <= " +
                 IntToStr(an) + " * 12 + " + IntToStr(luna) + ConditieSubunitate("C") +
                 ") X LEFT JOIN (SELECT R.CODCOMANDA1F, SUM(R.REZERVATINI) REZ FROM REZERVATS R WHERE "
                 "R.CODCOMANDA1F > 0 AND COALESCE(R.CODNIRSTOC, 0) = 0 GROUP BY R.CODCOMANDA1F) Y ON "
                 "Y.CODCOMANDA1F = X.CODCOMANDA1 WHERE X.RESTACCEPTAT - COALESCE(Y.REZ, 0) > 0 AND X.CODOBIECT = " +
                 IntToStr(obiect) + " ORDER BY X.TERMEN");
    q.Open();
    if (DupaCitireComenziDisp)
        DupaCitireComenziDisp();

    // These two codes identify the customer side of a reservation: the order line and, where there
    // is one, its material line.
    const int64_t linie = Cod(c, "CodComanda1"), material = Cod(c, "CodCmdProdMat");
    double ramas = Cant, rezervat = 0;
    for (q.First(); !q.Eof() && ramas > 0; q.Next())
    {
        const int64_t linieF = q.FieldByName("CODCOMANDA1")->AsLargeInt();
        // Decides between the two ways below: a pair already linked has its reservation enlarged,
        // so that no second row appears for it; otherwise a new one is created.
        const int64_t existent = GetCodRez(linieF, linie, material);
        if (existent == 0)
        {
            bool articol = false;
            int64_t cod = 0;
            double luat = 0;
            RezComFrm::CreazaRezervare(linie, material, 0, 0, ramas, UMSecObiect(obiect, articol), obiect, cod,
                                       linieF, nullptr, &luat);
            // the window records what the server reserved, which is at most what the line had free
            rezervat += luat;
            // The whole rest was asked for in that one call, so the walk ends here.
            ramas = 0;
            break;
        }
        // the free quantity read above may have gone to another session since: read again under the line's lock,
        // held until the reservation is committed
        TTransactionGuard tx(*Qlv32_MainSQLConnection);
        // The smaller of the two readings is used. If 12 were free at first, 5 are free now and 8
        // are wanted, 5 are added and the remaining 3 go on to the next line.
        const double liber = std::min(q.FieldByName("CANT")->AsFloat(), LiberPeLinie(linieF));
        const double adaos = std::min(liber, ramas);
        // Nothing is written when the line has been used up in the meantime, as the free quantity
        // can then be zero or below.
        if (adaos > 0)
        {
            // Both columns must grow together: the free quantity of a line is worked out from
            // REZERVATINI, so raising REST alone would leave the same goods looking free.
            const String v = FloatToSqlText(adaos);
            Qlv32_MainSQLConnection->ExecuteDirect("UPDATE REZERVATS SET   REST = REST + " + v + ",\r  REZERVATINI = "
                                                   "REZERVATINI + " + v + "\rWHERE CODREZERVATS = " +
                                                   IntToStr(existent));
            rezervat += adaos;
            ramas -= adaos;
        }
        // Reached without an update too, so the lock on the line is released before the next one
        // is tried.
        tx.Commit();
    }
    return rezervat;
}

// The column name picks the action, whatever its letter case; an unknown column does nothing. Each
// branch settles the server or the dialog first and then changes the source row in TCom, and all
// but the last bring the article row in TArt in line with it.
void TGenComFurn::ComGridEditButtonClick(const String &Camp)
{
    TDataSet *c = TCom.get();
    TDataSet *a = TArt.get();
    if (!c->Active() || c->IsEmpty())
        return;
    const String camp = Camp.toUpper();
    if (camp == "REZERVAT")
    {
        TQlvDBSQLTable luate(nullptr);
        luate.SetConnection(Qlv32_MainSQLConnection);
        // The reservations already on stock go to the dialog together with the need, so the user
        // decides again over the whole quantity.
        luate.SetSQLText(SqlRezervariStoc(Cod(c, "CodComanda1"), Cod(a, "CodObiect"), false));
        luate.Open();
        // R and N are read before any field changes, and D comes back as the part left uncovered.
        // With R 4, N 6 and D 3, the line ends with 7 reserved and 3 needed, and 3 more are taken
        // from stock.
        const double R = Nr(c, "Rezervat"), N = Nr(c, "Necesar");
        double D = 0;
        const bool confirmat = RezolvaStocDialog ? RezolvaStocDialog(&luate, R + N, D)
                                                 : RezolvaStocFereastra(&luate, Cod(c, "CodComanda1"), R + N, D);
        if (!confirmat)
            return;
        // The change of the need is passed on, negative when more was covered: 3 - 6 = -3.
        UpdateComanda1Lansat(Cod(c, "CodComanda1"), Cod(a, "CodObiect"), D - N, true);
        Editeaza(c);
        // Works out to the old value less N - D, so 3 less in the example; the old reservation
        // cancels out.
        c->FieldByName("DinStoc")->SetAsFloat(Nr(c, "DinStoc") + R - (R + N - D));
        c->FieldByName("Rezervat")->SetAsFloat(R + N - D);
        c->FieldByName("NECESAR")->SetAsFloat(D);
        c->Post();
        Editeaza(a);
        // The article's stock part is adjusted only once the available stock was taken over.
        if (StocPreluat)
            a->FieldByName("DinStoc")->SetAsFloat(Nr(a, "DinStoc") - (N - D));
        // The order of the next steps matters. Take an accepted 10, stock 15, norm 20, 2 on orders
        // and 3 newly covered: accepted becomes 7 and the need starts from 7, stock falls to 12,
        // the norm adds 8 to make 15, and the 2 on orders leave 13.
        a->FieldByName("Acceptat")->SetAsFloat(Nr(a, "Acceptat") - (N - D));
        a->FieldByName("Necesar")->SetAsFloat(Nr(a, "Acceptat"));
        a->FieldByName("Stoc")->SetAsFloat(Nr(a, "Stoc") - (N - D));
        AplicaNormaStoc(a);
        a->FieldByName("Necesar")->SetAsFloat(Nr(a, "Necesar") - Nr(a, "DinComenzi"));
        a->Post();
    }
    else if (camp == "DINCOMENZI")
    {
        // Asked before the question, so the user isn't made to confirm a deletion of nothing.
        if (gencmdf::Zero(Nr(c, "DinComenzi")))
            return;
        if (!Confirma("Sterg rezervarile existente cu comenzile furnizor ?"))
            return;
        // Kept because the field is zeroed below while the same amount is still needed for both
        // rows. The block that follows commits in its own transaction, so the deletion holds
        // whatever the session's transaction does later. Reservations on stock are left alone.
        const double Q = Nr(c, "DinComenzi");
        // the window gives the quantities back only once the server let go of the reservations
        Qlv32_MainSQLConnection->ExecuteDirect(
            "DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\rBEGIN\rDELETE FROM REZERVATS WHERE CODCOMANDA1 = " +
            IntToStr(Cod(c, "CodComanda1")) + " AND (COALESCE(CODOBIECT,0) = 0  OR CODOBIECT = " +
            IntToStr(Cod(a, "CodObiect")) + ") AND CODCOMANDA1F > 0 AND COALESCE(CODNIRSTOC,0) = 0;\rCOMMIT;\rEND;\r");
        gencmdf::Steag s(ksSkipDataChange);
        Editeaza(c);
        // What was on orders becomes available and needed again: 5 on orders, 2 available and 1
        // needed turn into 0, 7 and 6. The article row moves by the same 5.
        c->FieldByName("DinComenzi")->SetAsFloat(0);
        c->FieldByName("ComenziDisp")->SetAsFloat(Nr(c, "ComenziDisp") + Q);
        c->FieldByName("Necesar")->SetAsFloat(Nr(c, "Necesar") + Q);
        c->Post();
        Editeaza(a);
        a->FieldByName("DinComenzi")->SetAsFloat(Nr(a, "DinComenzi") - Q);
        a->FieldByName("Necesar")->SetAsFloat(Nr(a, "Necesar") + Q);
        a->Post();
    }
    else if (camp == "COMENZIDISP")
    {
        const double nec = Nr(c, "Necesar"), disp = Nr(c, "ComenziDisp");
        // With no need or nothing available there is nothing to reserve, and the server isn't
        // asked.
        if (gencmdf::Zero(nec) || gencmdf::Zero(disp))
            return;
        // No more than the need and no more than what is available is requested. With need 8 and 5
        // available, 5 are asked for; if 3 are reserved, the row is left with need 5 and 2
        // available.
        const double r = AlocaRezervariComDisp(std::min(nec, disp));
        // Other sessions may have taken everything meanwhile; the rows then stay untouched.
        if (gencmdf::Zero(r))
            return;
        Editeaza(c);
        c->FieldByName("DinComenzi")->SetAsFloat(Nr(c, "DinComenzi") + r);
        c->FieldByName("ComenziDisp")->SetAsFloat(disp - r);
        c->FieldByName("Necesar")->SetAsFloat(nec - r);
        c->Post();
        gencmdf::Steag s(ksSkipRecordChange);
        Editeaza(a);
        a->FieldByName("DinComenzi")->SetAsFloat(Nr(a, "DinComenzi") + r);
        a->Post();
    }
    else if (camp == "GESTLOCCONT")
    {
        IOArtNefiltrat();
        // The current codes go in as the starting choice, and the variables are read back
        // afterwards as the new one.
        int64_t gest = Cod(c, "CodGest"), loc = Cod(c, "CodLocatie"), cont = Cod(c, "CodIOArt");
        String denGest = "... nedefinit ...", denLoc = "...nedefinita...", denCont = "... nedefinit ...";
        if (AlegeGestLocCont)
        {
            // A refused choice leaves before the row is opened for editing.
            if (!AlegeGestLocCont(gest, loc, cont, denGest, denLoc, denCont))
                return;
        }
        else
            AduGestLocIOArt(gest, loc, cont, denGest, denLoc, denCont, c, "CodGest", "CodLocatie", "CodIOArt", DCGest,
                            DCLocatii, DCIOArt, ComGrid, ValidareIoArt.get());
        Editeaza(c);
        c->FieldByName("CodGest")->SetAsLargeInt(gest);
        c->FieldByName("CodIOArt")->SetAsLargeInt(cont);
        c->FieldByName("CodLocatie")->SetAsLargeInt(loc);
        // The same layout as the two propagation methods write, so the column reads alike
        // whichever way it was filled.
        c->FieldByName("GestLocCont")->SetAsString(denGest + ", " + denLoc + "\n" + denCont);
        c->Post();
    }
}

// Does for each need line what the title button of the stock column does for the current one;
// moving TArt is what selects the line to work on. It needs the available stock to have been taken
// over first.
void TGenComFurn::bRezervAllClick()
{
    if (!StocPreluat)
    {
        ArataMesaj("Nu ai completat stocul disponibil !", mtError);
        return;
    }
    TDataSet *a = TArt.get();
    InitProgress(nullptr, nullptr, nullptr, "Rezervare automata", false);
    SetProgressMsg("Rezervare automata", 0, a->RecordCount(), "Rezervare automata");
    {
        struct R
        {
            // Closes the progress window on an error as well; the inner block ends before the
            // final message, so the two don't overlap.
            ~R() { CloseProgress(); }
        } r;
        int n = 0;
        for (a->First(); !a->Eof(); a->Next())
        {
            // Works on the current article line, so it must run before the table moves on.
            ComGridColumns6TitleButtonClick(false);
            ProgressTo(++n, String());
        }
    }
    ArataMesaj("Gata !", mtInformation);
}
