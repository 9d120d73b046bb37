// The credit-note window's off-invoice discounts of the volume lines, and the small actions of the line pages: the
// price-difference column, a volume line's document, the quantity page's exclusions and the penalty title button.
#include "sales/creditnotes/NoteCreditFrm.h"

#include "sales/creditnotes/NNoteCreditDB.h"
#include "sales/creditnotes/NNoteCreditDBCampuri.h"

#include "documents/DeschideDoc.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvProgres.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "framework/controls/QlvButtons.h"

#include <cmath>
#include <memory>

using notecredit::Cod;
using notecredit::Val;

namespace
{
// Writes several named fields of the current row between a single Edit and a single Post, so a
// line's value and percentage are stored together and not as two separate changes. The caller must
// already stand on an existing row.
void Pune(TDataSet *d, std::initializer_list<std::pair<const char *, double>> Valori)
{
    d->Edit();
    for (const auto &[c, v] : Valori)
        d->FieldByName(c)->SetAsFloat(v);
    d->Post();
}

// Ties the progress window to a block: the destructor closes it, so an exception in the middle of
// the computation closes it too. With Arata false both Pas and the destructor do nothing, which
// lets the caller step without testing.
struct TProgres
{
    explicit TProgres(bool Arata) : FArata(Arata) {}
    ~TProgres()
    {
        if (FArata)
            CloseProgress();
    }
    void Pas()
    {
        if (FArata)
            RunProgress("Centralizare date ...");
    }
    bool FArata;
};
} // namespace

// Returns the total percentage of one line, 15.5 meaning 15.5%. Proc must come in as a fraction
// and the table must be ordered by Nivel, both arranged by BDiscountClick. The first pass turns
// the compounding rows into increments and stores them; the second adds up the line's rows.
// Because the stored rates are rewritten, the table serves one call per line: a second call would
// compound the increments again.
double TFrmNoteCredit::GetProcent(TMemTable &Procente, int64_t CodNCredit1)
{
    const String cod = IntToStr(CodNCredit1);
    double s = 0;
    try
    {
        // the non-cumulative off-invoice levels compound, lowest level first
        Procente.SetFilter("CodNCredit1 = " + cod + " and cumulat = 0 and offinvoice = 1 and nivel > 0");
        Procente.SetFiltered(true);
        Procente.First();
        if (!Procente.Eof())
        {
            double t = Val(&Procente, "Proc");
            for (Procente.Next(); !Procente.Eof(); Procente.Next())
            {
                // Each further level applies to the value already raised by the earlier ones. With
                // 0.10 and 0.05, t starts at 0.10, p becomes 1.10 * 0.05 = 0.055 and t ends at
                // 0.155, so the second pass yields 15.5.
                const double p = (t + 1) * Val(&Procente, "Proc");
                Pune(&Procente, {{"Proc", p}});
                t += p;
            }
        }
        // The wider filter brings in the line's remaining rows, such as the cumulative ones or
        // those of level 0. They are added at their plain rate, while the compounded rows now hold
        // their increments.
        Procente.SetFilter("CodNCredit1 = " + cod);
        for (Procente.First(); !Procente.Eof(); Procente.Next())
            if (Val(&Procente, "Proc") != 0)
                s += Val(&Procente, "Proc");
    }
    catch (...)
    {
        // The filter is lifted on both ways out, since the caller goes on using the same table for
        // the next line.
        Procente.SetFiltered(false);
        throw;
    }
    Procente.SetFiltered(false);
    return s * 100;
}

// Adds the discounts whose interval contains an article's volume, on top of what the lines already
// hold. It reads the volumes from TMP_NCVDISC_VOL and so depends on the server calls made earlier
// in BDiscountClick. An article that matches several discounts gets them one after the other. The
// cursor is left at the end of the lines.
void TFrmNoteCredit::AduPeVolum(TDataSet *Linii)
{
    auto q = qlvtools::OpenSql(
        "select vol.codobiect, vol.valoare, di.procent, COALESCE(CD.NIVEL,0) nivel\r\n"
        "from <owner>.TMP_NCVDISC_VOL VOL\r\n"
        "     INNER JOIN <owner>.DISCART DA ON DA.CODOBIECT = VOL.CODOBIECT\r\n"
        "     INNER JOIN <owner>.DISCOUNT D ON DA.CODDISCOUNT = D.CODDISCOUNT\r\n"
        "     INNER JOIN <owner>.criteriidisc CD ON CD.CODCRITERIU = D.CODCRITERIU\r\n"
        "     INNER JOIN <owner>.criteriidisc1 CD1 ON CD.CODCRITERIU = CD1.CODCRITERIU and CD1.CODCRITERIU1 = "
        "D.CODCRITERIU1\r\n"
        "     INNER JOIN <owner>.NPARTDISC PD ON PD.CODCATEGDISC = CD.CODCRITERIU\r\n"
        "     INNER JOIN <owner>.DISCINTERVAL DI ON DI.CODDISCOUNT = D.CODDISCOUNT\r\n"
        "where CD.peclase = 0 and CD.offinvoice = 1 \r\n"
        "     and CD1.Subunitatea = " +
        SQL_GETSUBUNITATE() +
        "\r\n     and PD.CodPart = " + IntToStr(HI("CODPART")) +
        " and cd.tipinterval = 1 and vol.valoare between COALESCE(di.liminf,0) and COALESCE(di.limsup, "
        "9999999999999999)\r\n"
        "order by COALESCE(cd.nivel,0)");
    // The query is ordered by level and this loop is the outer one, so a lower level reaches all
    // of an article's lines before a higher one builds on it.
    for (; !q->Eof(); q->Next())
    {
        const int64_t obiect = q->FieldByName("codobiect")->AsLargeInt();
        const double procent = q->FieldByName("procent")->AsFloat();
        for (Linii->First(); !Linii->Eof(); Linii->Next())
            if (Cod(Linii, "CodObiect") == obiect)
            {
                const double v = Val(Linii, "Valoare");
                // The rate applies to ValLei plus the discount gathered so far, while ProcDisc is
                // a plain sum of rates. With ValLei 1000, Valoare 100, ProcDisc 10 and a rate of
                // 5, the step adds 55: Valoare becomes 155 and ProcDisc 15.
                Pune(Linii, {{"Valoare", v + QlvRound((Val(Linii, "ValLei") + v) * procent / 100, 2)},
                             {"ProcDisc", Val(Linii, "ProcDisc") + procent}});
            }
    }
}

// Asks the server package for the current partner's percentage at a date, subunit and location.
// Data goes into the call as text, which the caller formats as dd.mm.yyyy. No row counts as 0%,
// and the line's discount then becomes 0.
double TFrmNoteCredit::GetProcOffInvoice(const String &Data, int64_t Subunitate, int64_t Locatie)
{
    auto q = qlvtools::OpenSql(SQL_GET("PKG_NOTECREDIT.GetProcOffInvoice",
                                       IntToStr(HI("CODPART")) + ", '" + Data + "', " + IntToStr(Subunitate) + ", " +
                                           IntToStr(Locatie),
                                       false) +
                               SQL_FromDual());
    return q->Eof() ? 0.0 : q->Fields(0)->AsFloat();
}

// Finds the location of the document a volume line refers to. When the document isn't found the
// result is 0, and GetProcOffInvoice receives that as its location.
int64_t TFrmNoteCredit::GetSediuIes(int64_t CodIes)
{
    auto q = qlvtools::OpenSql("SELECT CodLocatie FROM Iesiri where codies = " + IntToStr(CodIes));
    return q->Eof() ? 0 : q->Fields(0)->AsLargeInt();
}

// Recomputes the discount of every volume line in one of two ways. With VOLUMPEARTICOLE equal to 1
// the lines are handed to the server as a set, and the percentages come back through temporary
// tables and are compounded here. Otherwise the server is asked for one percentage per line, and
// ProcDisc is left as it was. Values entered earlier in Valoare are overwritten in both.
void TFrmNoteCredit::BDiscountClick(TObject *)
{
    TNoteCreditDB *m = Modul();
    TQlvDBDetailTable *v = m->NoteCreditV;
    if (!v || !v->Active())
        return;
    // a second cursor over the lines: the grid's line events stay out of the computation
    TMemTable l;
    l.CloneCursor(*v);
    const int n = l.RecordCount();
    if (HI("VOLUMPEARTICOLE") == 1)
    {
        TProgres progres(ArataProgres);
        if (ArataProgres)
        {
            InitProgress(this, nullptr, nullptr, "Centralizare date ...", false);
            // The range is twice the line count because the lines are walked twice, once to hand
            // them over and once to store the result, with one step per line each time.
            SetProgressMsg("Centralizare date ...", 0, 2 * n, "Centralizare date ...");
        }
        // The three temporary tables are emptied first, so that rows left by an earlier run don't
        // enter this one's percentages.
        Qlv32_MainSQLConnection->ExecuteDirect("begin delete from TMP_NCVDISC; delete FROM TMP_NCVDISC_MAN; delete "
                                               "FROM TMP_NCVDISC_VOL; commit; end;");
        for (l.First(); !l.Eof(); l.Next())
        {
            qlvtools::CallProc("PKG_NOTECREDIT.ADAUGASTRUCT",
                               {double(Cod(&l, "CodNCredit1")), double(Cod(&l, "CodDoc")), Val(&l, "ValLei")});
            // Valoare must start from zero here, because AduPeVolum later adds to what it finds.
            Pune(&l, {{"Valoare", 0}, {"ProcDisc", 0}});
            progres.Pas();
        }
        // Called once, after all the lines have been passed to ADAUGASTRUCT; the query below reads
        // its tables only afterwards.
        qlvtools::CallProc("PKG_NOTECREDIT.PreiaProcente", {});
        TMemTable procente;
        {
            auto q = qlvtools::OpenSql("SELECT t1.codncredit1, COALESCE(t2.proc,0) proc, coalesce(c.nivel,0) Nivel, "
                                       "c.offinvoice, coalesce(c.cumulat,0) cumulat \r\n"
                                       "from TMP_NCVDISC T1\r\n"
                                       "     inner join TMP_NCVDISC_MAN T2 ON T1.CODDISCOUNT = T2.CODDISCOUNT\r\n"
                                       "     inner join discount d on t2.coddiscount = d.coddiscount\r\n"
                                       "     inner join criteriidisc c on c.codcriteriu = d.codcriteriu");
            procente.SetData(*q);
        }
        procente.Open();
        // This index gives GetProcent its walk from the lowest level up. Rewriting Proc doesn't
        // move a row, as the order depends on Nivel alone.
        procente.IndexDefs().Add("Nivel", "Nivel", {});
        procente.SetIndexName("Nivel");
        // Percentages become fractions, 10 turning into 0.10, because GetProcent multiplies them
        // by 1 + t.
        for (procente.First(); !procente.Eof(); procente.Next())
            Pune(&procente, {{"Proc", Val(&procente, "Proc") / 100}});
        for (l.First(); !l.Eof(); l.Next())
        {
            // The percentage applies to ValLei: 15.5 on a line of 200 gives 31.00.
            const double p = GetProcent(procente, Cod(&l, "CodNCredit1"));
            if (p != 0)
                Pune(&l, {{"Valoare", QlvRound(Val(&l, "ValLei") * p / 100, 2)}, {"ProcDisc", p}});
            else
                Pune(&l, {{"Valoare", 0}, {"ProcDisc", 0}});
            progres.Pas();
        }
        // This has to follow the loop above, since the volume discounts are computed on ValLei
        // plus the value just stored.
        AduPeVolum(&l);
    }
    else
    {
        // The session's subunit comes from an optional callback; without one, 0 is sent.
        const int64_t subunitate = m->SubunitateSesiune ? m->SubunitateSesiune() : 0;
        for (l.First(); !l.Eof(); l.Next())
        {
            const TField *d = l.FieldByName("DataDoc");
            const String data = d->IsNull() ? String() : FormatDateTime("dd.mm.yyyy", d->AsDateTime());
            const double p = GetProcOffInvoice(data, subunitate, GetSediuIes(Cod(&l, "CodDoc")));
            Pune(&l, {{"Valoare", QlvRound(Val(&l, "ValLei") * p / 100, 2)}});
        }
    }
    // The centralisation is brought up to date once, after all lines are final; 2 is the volume
    // page's number.
    UpdateCentralizare(2, v);
}

// ---- the line pages' small actions

void TFrmNoteCredit::DSNoteCreditVRecordChanged()
{
    TDataSet *v = Modul()->NoteCreditV;
    if (!v || !v->Active() || v->IsEmpty())
        return;
    // The price difference can be typed only when BAZAVOLUM is something other than 0, 1 or 3. The
    // column's state is set again at each record change, and stays as it was while the page has no
    // lines.
    const int64_t tinta = HI("BAZAVOLUM");
    if (TQlvDBColumn *c = Coloana(grdVol, "ValDif"))
        c->SetReadOnly(tinta == 0 || tinta == 1 || tinta == 3);
}

// Shared by the double click and the grid's edit button. The document is identified by
// CodDocMaster together with its type, not by the line's CodDoc.
void TFrmNoteCredit::DeschideDocVolum()
{
    TDataSet *v = Modul()->NoteCreditV;
    if (!v || !v->Active() || v->IsEmpty())
        return;
    const int64_t cod = Cod(v, "CodDocMaster");
    const int32_t tip = int32_t(Cod(v, "TipDoc"));
    // An installed DeschideDoc handler takes precedence; the general edit form is the fallback.
    if (DeschideDoc)
        DeschideDoc(cod, tip);
    else
        DeschideEditForm(this, cod, tip, true);
}

void TFrmNoteCredit::grdVolDblClick(TObject *)
{
    // While the note is being edited a double click opens nothing; the edit button has no such
    // restriction.
    if (InEditare())
        return;
    DeschideDocVolum();
}

void TFrmNoteCredit::grdVolEditButtonClick(TObject *)
{
    DeschideDocVolum();
}

// Removes the current quantity line or, with Document true, all lines sharing its CodObligStins
// and TipDoc. Afterwards it renews the centralisation and the header totals and returns to the
// line that was current after the deletion.
void TFrmNoteCredit::Excludere(bool Document)
{
    TNoteCreditDB *m = Modul();
    TQlvDBDetailTable *c = m->NoteCreditC;
    if (!c || !c->Active() || c->IsEmpty())
        return;
    c->DisableControls();
    try
    {
        if (!Document)
            c->Delete();
        else
        {
            // The key is copied before anything is deleted, because the current line is itself
            // among those that go.
            const int64_t oblig = Cod(c, "CodObligStins"), tip = Cod(c, "TipDoc");
            TMemTable k;
            k.CloneCursor(*c);
            // With the filter off, the document's lines that the page's filter hides are deleted
            // as well.
            k.SetFiltered(false);
            // compared as values: the clone's filter text is not built from the line
            for (k.Last(); !k.Bof() && !k.IsEmpty();)
            {
                if (Cod(&k, "CodObligStins") == oblig && Cod(&k, "TipDoc") == tip)
                {
                    k.Delete();
                    if (k.IsEmpty())
                        break;
                    if (k.Eof())
                        k.Last();
                    else
                        k.Prior();
                    continue;
                }
                if (k.Bof())
                    break;
                k.Prior();
            }
        }
        // The place is kept by the line's key; 0 stands for an emptied page, in which case no
        // search is made.
        const int64_t ramas = c->IsEmpty() ? 0 : Cod(c, "CodNCredit1");
        UpdateCentralizare(3, c);
        // The two -1 arguments take the place of the value column and discount total that the
        // provisions page passes; this page has only the document and lei totals.
        m->SetTotaluri(c, c->FieldByName("VAL")->Index(), m->NoteCredit->FieldByName("TOTALC")->Index(),
                       c->FieldByName("VALLEI")->Index(), m->NoteCredit->FieldByName("TOTALLEIC")->Index(), -1, -1);
        if (ramas != 0)
            c->Locate("CodNCredit1", Variant(static_cast<long long>(ramas)));
    }
    catch (...)
    {
        c->EnableControls();
        throw;
    }
    c->EnableControls();
}

void TFrmNoteCredit::bDelCantClick(TObject *)
{
    // The popup menu expects screen coordinates, so the button's lower left corner is converted
    // first.
    const TPoint p = bDelCant->ClientToScreen(TPoint(0, bDelCant->Height()));
    PopUpDel->Popup(p.X, p.Y);
}

void TFrmNoteCredit::ExcludereLinieClick(TObject *)
{
    Excludere(false);
}

void TFrmNoteCredit::ExcluderedocumentClick(TObject *)
{
    Excludere(true);
}

// On a correction the header's PENALIZARI is applied through ActualizeazaPrinProcent with the
// article and discount kind of page 5. Otherwise each line's Discount is copied into its Valoare.
void TFrmNoteCredit::grdPenColumns12TitleButtonClick(TObject *)
{
    if (!InEditare())
        return;
    TNoteCreditDB *m = Modul();
    TQlvDBDetailTable *p = m->NoteCreditP;
    if (HI("CORECTIE") != 0)
    {
        m->ActualizeazaPrinProcent(p, Val(m->NoteCredit, "PENALIZARI"), ArticolPagina(5), TipDiscPagina(5));
        return;
    }
    if (!p->Active() || p->IsEmpty())
        return;
    // each change goes through the penalty line event, which brings the centralisation up to date
    for (p->First(); !p->Eof(); p->Next())
    {
        p->Edit();
        p->FieldByName("Valoare")->SetAsFloat(Val(p, "Discount"));
        p->Post();
    }
}
