// "Completare#stoc disponibil": the free stock of every need article, read in one grouped statement and split into
// the wanted warehouses and the others, covers the need lines and is spread over their sources in their order; the
// accounting-type filter of that stock, the page switching and the article panel's other subunits.
#include "sales/supply/GenCmdF.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvClock.h"
#include "framework/utils/QlvProgres.h"
#include "lists/ListUtils.h"
#include "nomenclatures/IOArtDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/Validatori.h"

using gencmdf::Cod;
using gencmdf::Nr;

namespace
{
// The last day of the working month.
TDateTime SfarsitLunaLucru()
{
    // Without g_AnLuna the month of today's date is taken, and the day that DecodeDate puts in z
    // is not used. February 2024 gives 29.02.2024.
    TAnLuna l{0, 0};
    if (g_AnLuna)
        l = g_AnLuna->Lucru();
    else
    {
        int z = 0;
        DecodeDate(Date(), l.An, l.Luna, z);
    }
    return EncodeDate(l.An, l.Luna, DaysInAMonth(l.An, l.Luna));
}
} // namespace

// A value of 0 or less, as when the button does not exist, leaves the stock unfiltered in
// RezolvaDinStoc.
int64_t TGenComFurn::TipContStoc() const
{
    return BTipCont ? BTipCont->Tag() : 0;
}

void TGenComFurn::RezolvaDinStoc()
{
    TDataSet *a = TArtClone.get();
    // With the filter off, rows it would hide are zeroed too and can be found by the Locate
    // further down.
    a->SetFiltered(false);
    for (a->First(); !a->Eof(); a->Next())
    {
        // The statement returns only articles with something free, so a row it leaves out would
        // keep the figures of the previous run if it were not zeroed here.
        a->Edit();
        a->FieldByName("DinStocA")->SetAsFloat(0);
        a->FieldByName("DinStoc")->SetAsFloat(0);
        a->Post();
    }

    // The statement takes the article codes from TMP_MANEVRA and the wanted warehouses from
    // TMP_MANEVRA_LISTE, so the temporary tables are prepared on the same connection before it is
    // opened.
    CleanTemp(Qlv32_MainSQLConnection, true, false);
    SetCoduriFiltru(a, "CodObiect", tfAll, false);
    // When checked, no warehouse is preferred: the wanted part gets no condition and the other
    // part gets 1 = 0, so all the stock lands in REST and RESTA is 0.
    const bool indiferent = chkGestStoc->Checked();
    if (!indiferent)
        ReadGestS();

    const String data = "TO_DATE('" + FormatDateTime("dd.mm.yyyy", SfarsitLunaLucru()) + "', 'DD.MM.YYYY')";
    // PostgreSQL does not compare a number with text implicitly, hence the explicit cast of the
    // listed value there.
    const String cast = Quelvar_POSTGRES ? "::numeric" : "";
    const String dorite = indiferent ? String()
                                     : " AND EXISTS (SELECT TMP.VALOARE FROM TMP_MANEVRA_LISTE TMP WHERE N.GEST = TMP.VALOARE" +
                                           cast + " AND TMP.FILTRU = 'CODGEST') ";
    const String altele = indiferent ? String(" AND 1 = 0 ")
                                     : " AND NOT EXISTS (SELECT TMP.VALOARE FROM TMP_MANEVRA_LISTE TMP WHERE N.GEST = TMP.VALOARE " +
                                           cast + " AND TMP.FILTRU = 'CODGEST') ";
    const int64_t tipCont = TipContStoc();
    // The same condition goes into the stock and the reservations; filtering just one of them
    // would subtract quantities of different accounts.
    const String cont = tipCont > 0 ? " AND NS.CODIOART = " + IntToStr(tipCont) : String();
    const String sub = g_Subunitate() < 2 ? String(" AND SUB.CODSUBUNIT IN (SELECT CODSUBUNIT from TMP_SUBUNITDEDICATE)")
                                          : " AND SUB.CODSUBUNIT = " + IntToStr(g_Subunitate());
    // Remaining stock for one group of warehouses. Grouping by article gives one row per article,
    // so the joins in the final statement cannot multiply rows.
    const auto stoc = [&](const String &Gest)
    {
        return "(SELECT NS.CODOBIECT, SUM(NS.REST) REST FROM NIRSTOC NS "
               "INNER JOIN NIR N ON N.CODNIR = NS.CODNIR INNER JOIN NGEST G ON N.GEST = G.CODGEST "
               "INNER JOIN NSUBUNIT SUB ON SUB.CODSUBUNIT = G.CODSUBUNIT WHERE N.DATANIR <= " +
               data + Gest + cont + sub +
               " AND NS.CODOBIECT IN (SELECT CODUNIC FROM TMP_MANEVRA) AND N.GEST IN (SELECT CODGEST FROM "
               "TMP_GESTDEDICATE) GROUP BY NS.CODOBIECT)";
    };
    // Reserved quantities under the same warehouse, subunit and account conditions as the stock,
    // but with no limit on the receipt date.
    const auto rezervat = [&](const String &Gest)
    {
        return "(SELECT NS.CODOBIECT, SUM(R.REST) CANT FROM REZERVATS R "
               "INNER JOIN NIRSTOC NS ON NS.CODNIRSTOC = R.CODNIRSTOC INNER JOIN NIR N ON N.CODNIR = NS.CODNIR "
               "INNER JOIN NGEST G ON N.GEST = G.CODGEST INNER JOIN NSUBUNIT SUB ON SUB.CODSUBUNIT = G.CODSUBUNIT "
               "WHERE 1 = 1" +
               sub + Gest + cont +
               " AND NS.CODOBIECT IN (SELECT CODUNIC FROM TMP_MANEVRA) AND N.GEST IN (SELECT CODGEST FROM "
               "TMP_GESTDEDICATE) GROUP BY NS.CODOBIECT)";
    };
    // Free stock is stock minus reservations, worked out per group, with a missing side counted as
    // 0 instead of turning the result to null. With 10 wanted and 4 reserved, and 3 elsewhere all
    // reserved, REST is 6 and RESTA 0; the row is kept because one of them is positive.
    const String sql =
        "SELECT NAO.CODUNIC CODOBIECT, COALESCE(STOC.REST, 0) - COALESCE(REZ.CANT, 0) REST, "
        "COALESCE(STOCA.REST, 0) - COALESCE(REZA.CANT, 0) RESTA FROM TMP_MANEVRA NAO "
        "LEFT JOIN " + stoc(dorite) + " STOC ON STOC.CODOBIECT = NAO.CODUNIC "
        "LEFT JOIN " + stoc(altele) + " STOCA ON STOCA.CODOBIECT = NAO.CODUNIC "
        "LEFT JOIN " + rezervat(dorite) + " REZ ON REZ.CODOBIECT = NAO.CODUNIC "
        "LEFT JOIN " + rezervat(altele) + " REZA ON REZA.CODOBIECT = NAO.CODUNIC "
        "WHERE COALESCE(STOC.REST, 0) - COALESCE(REZ.CANT, 0) > 0 OR COALESCE(STOCA.REST, 0) - COALESCE(REZA.CANT, 0) > 0";

    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(sql);
    {
        const TCursor vechi = Screen->Cursor();
        Screen->SetCursor(crSQLWait);
        ShowClock(PTop, nullptr, nullptr, "", this);
        // The destructor puts the cursor back and hides the clock even when Open throws.
        struct R
        {
            TCursor c;
            ~R()
            {
                HideClock();
                Screen->SetCursor(c);
            }
        } r{vechi};
        q.Open();
    }

    const String index = a->IndexName();
    InitProgress(nullptr, nullptr, nullptr, "Completare stoc", false);
    SetProgressMsg("Completare stoc", 0, q.RecordCount(), "Completare stoc");
    // Closes the progress window and gives the clone its former index on every way out, errors
    // included.
    struct Final
    {
        TDataSet *a;
        String index;
        ~Final()
        {
            CloseProgress();
            a->SetIndexName(index);
        }
    } final{a, index};
    a->SetIndexName("CodObiect");
    int n = 0;
    for (q.First(); !q.Eof(); q.Next())
    {
        ProgressTo(++n, String());
        if (!a->Locate("CodObiect", Variant(qlonglong(q.FieldByName("CODOBIECT")->AsLargeInt())), {}))
            continue;
        const double rest = q.FieldByName("REST")->AsFloat();
        const double necesar = Nr(a, "Necesar");
        a->Edit();
        a->FieldByName("DinStocA")->SetAsFloat(q.FieldByName("RESTA")->IsNull() ? 0 : q.FieldByName("RESTA")->AsFloat());
        // The smaller of need and free stock: a need of 8 with 5 free takes 5, a need of 3 takes
        // 3.
        a->FieldByName("DinStoc")->SetAsFloat(necesar <= rest ? necesar : rest);
        a->Post();
        // CodU ties the article row to its sources; the quantity is read back from the row just
        // posted.
        PropagaNecesarInCom(int32_t(Cod(a, "CodU")), Nr(a, "DinStoc"));
    }
}

// Hands the quantity out greedily, in the order of the Primar index: 10 over needs of 4, 5 and 3
// gives 4, 5 and 1. TCom keeps this index and range after the return.
void TGenComFurn::PropagaNecesarInCom(int32_t CodArt, double DinStoc)
{
    TDataSet *c = TCom.get();
    if (!c->Active() || c->IsEmpty())
        return;
    TCom->SetIndexName("Primar");
    // Equal bounds on the leading key field leave just the sources of this article in the walk.
    TCom->SetRange({Variant(qlonglong(CodArt))}, {Variant(qlonglong(CodArt))});
    double ramas = DinStoc;
    for (c->First(); !c->Eof(); c->Next())
    {
        const double nec = Nr(c, "Necesar");
        c->Edit();
        if (nec <= ramas)
        {
            c->FieldByName("DinStoc")->SetAsFloat(nec);
            ramas -= nec;
        }
        else
        {
            // The first source that cannot be covered in full takes what is left; later ones with
            // a need then get 0, which also overwrites their older values.
            c->FieldByName("DinStoc")->SetAsFloat(ramas);
            ramas = 0;
        }
        c->Post();
    }
}

void TGenComFurn::bRezolvareStocClick()
{
    // The destructor refreshes the article panel even if the calculation throws, whereas
    // StocPreluat is set only after it succeeds.
    struct R
    {
        TGenComFurn *f;
        ~R() { f->DSArtRecordChanged(); }
    } r{this};
    RezolvaDinStoc();
    StocPreluat = true;
}

void TGenComFurn::IOArtNefiltrat()
{
    // Has to come first, since the next lines use DBIOArt.
    TQlvDBModule::AllocModule(DBIOArt, &TDBIOArt::Make, Qlv32_MainSQLConnection);
    DBIOArt->PentruInventar = false;
    DBIOArt->ViewMic->SQLFiltered = false;
}

void TGenComFurn::BTipContClick()
{
    IOArtNefiltrat();
    // A list already connected is closed and reopened so that it is read again; one not yet
    // connected is left to DCIOArtConnect.
    if (DCIOArt && DCIOArt->DataSet())
    {
        DCIOArt->DataSet()->Close();
        DCIOArt->DataSet()->Open();
    }
}

void TGenComFurn::DCIOArtConnect()
{
    // Connecting happens once; a later call returns here and keeps the existing view and its
    // validator.
    if (DCIOArt->DataSet())
        return;
    IOArtNefiltrat();
    DBIOArt->ViewMic->SetEditClass(FindEditFormClass("TFrmIOArt"));
    DCIOArt->SetDataSet(DBIOArt->ViewMic->GetView(0));
    ValidareIoArt = std::make_unique<TIoArtLuna>(DBIOArt->ViewMic->GetView(0));
    ValidareIoArt->TipDoc = 1;
}

void TGenComFurn::TabChange()
{
    TTabSheet *p = Tab->ActivePage();
    const int64_t tip = HM("Tip");
    // For types 3 to 5 the need page is refused: the user goes back to OldTab, or to TConfig when
    // there is none.
    if (p == TSNecesar && tip >= 3 && tip <= 5)
    {
        Tab->SetActivePage(OldTab ? OldTab : TConfig);
        return;
    }
    if (p == TSNecesar && TArt->Active())
        TArt->First();
    if (p == TSRezolvare && TArt->Active())
        TArt->First();
}

void TGenComFurn::AlteSubunitatiClick()
{
    GetIStoc();
}
