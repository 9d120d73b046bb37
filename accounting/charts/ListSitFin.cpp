// The printed financial statement.
#include "accounting/charts/ListSitFin.h"

#include "accounting/charts/ListSitFinFrm.h"

#include "lists/ListUtils.h"
#include "lists/Lista.h"
#include "lists/QlvSaveRestore.h"
#include "session/ConstGlobals.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvListeDoc.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"

// Turns a computed statement into a printable document. The constructor takes just the statement's
// code and the list settings, so the caller must set TempName, Coloane and the period fields
// before DoListare. MakeStructure then walks Coloane to declare fixed columns on the list and
// month columns in tmp_dinamic_cols, passes the job to the server and initialises the document;
// the details are listed only if that succeeds.
TListSitFin::TListSitFin(int64_t aCodSitFin, TComponent *Sender, int32_t aID, bool aQuietMode, TQlvListeDoc *aFrame)
    : CodSitFin(aCodSitFin)
{
    Clear_g_ListaMailuri_SMS();
    Id = aID;
    QuietMode = aQuietMode;
    UseFrame(aFrame);
    CreeazaLista(Id, Sender);
}

String TListSitFin::LunaAn(int32_t AnLuna)
{
    static const char *const luni[] = {"Ianuarie ", "Februarie ", "Martie ",     "Aprilie ",   "Mai ",       "Iunie ",
                                       "Iulie ",    "August ",    "Septembrie ", "Octombrie ", "Noiembrie ", "Decembrie "};
    // The names carry their own trailing blank, so a month outside 1 to 12 gives the year alone,
    // without a leading space.
    int32_t an = 0, luna = 0;
    TFrmListSitFin::DecodeAnLuna(AnLuna, an, luna);
    return String(luna >= 1 && luna <= 12 ? luni[luna - 1] : "") + IntToStr(an);
}

bool TListSitFin::MakeStructure()
{
    Lista->CuColDinamice = true;
    Lista->IsDocument = true;
    TQlvSQLConnection *k = Qlv32_MainSQLConnection;
    // Emptied and committed first, so that columns of an earlier print do not mix with this one's.
    k->ExecuteDirect("DELETE FROM tmp_dinamic_cols");
    k->ExecuteDirect("COMMIT");
    // the column names are the user's: they go to the server as bound values
    const auto dinamica = [k](const String &Camp, const String &Titlu, int32_t Index)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(k);
        q.SetSQLText("INSERT INTO tmp_dinamic_cols (FieldName, Display, IndexLocal) VALUES (:f, :d, :i)");
        q.ParamByName("f").SetAsString(Camp);
        q.ParamByName("d").SetAsString(Titlu);
        q.ParamByName("i").SetAsInteger(Index);
        q.ExecSQL();
        k->ExecuteDirect("COMMIT");
    };
    // Each counter numbers one family of field names from 1: c for text, n for single numeric
    // columns, d for months, t for totals and b for budgets.
    int c = 0, n = 0, d = 0, t = 0, b = 0;
    for (Coloane->First(); !Coloane->Eof(); Coloane->Next())
    {
        const int32_t tip = Coloane->FieldByName("TIPCOL")->AsInteger();
        const String den = Coloane->FieldByName("DENUMIRE")->AsString();
        // Types 1 and 33 become text. Type 2, or any remaining type when the statement is not by
        // months, becomes one numeric column; the rest get one column per month and a total.
        if (tip == 1 || tip == 33)
            Lista->AddField("c" + IntToStr(++c), den, ftString, 250, {ctStandard});
        else if (tip == 2 || !FPeLuni)
            Lista->AddField("n" + IntToStr(++n), den, ftBCD, 0, {ctStandard});
        else
        {
            // With two such columns over three months this gives d1 to d3 and t1, then d4 to d6
            // and t2.
            for (int32_t m = FAnLunaIni; m <= FAnLunaFin; ++m)
            {
                int32_t an = 0, luna = 0;
                TFrmListSitFin::DecodeAnLuna(m, an, luna);
                ++d;
                dinamica("d" + IntToStr(d), TFrmListSitFin::NumeLunaScurt(luna) + " " + IntToStr(an) + " " + den, d);
            }
            ++t;
            dinamica("t" + IntToStr(t), "Total " + den, t);
        }
    }
    for (int32_t m = FAnLunaIni; m <= FAnLunaFin; ++m)
    {
        int32_t an = 0, luna = 0;
        TFrmListSitFin::DecodeAnLuna(m, an, luna);
        // d is not restarted here, so in the same example b1 to b3 get the indexes 7 to 9, after
        // the last month column.
        ++d;
        ++b;
        dinamica("b" + IntToStr(b), "Buget " + TFrmListSitFin::NumeLunaScurt(luna) + " " + IntToStr(an), d);
    }
    Lista->AddField("TipLinie", "Tip linie", ftString, 250, {ctStandard});
    Lista->AddField("ObsLinie", "Obs. linie", ftString, 250, {ctStandard});
    Lista->AddField("ValSuplim", "Val. bugetata", ftBCD, 0, {ctStandard});
    Lista->AddField("Corelatie", "Corelatie", ftString, 1500, {ctStandard});
    SetParamsOnServer();
    Lista->ClearParams();
    Lista->AddParam("Perioada actuala inceput", LunaAn(FAnLunaIni));
    Lista->AddParam("Perioada actuala sfarsit", LunaAn(FAnLunaFin));
    // A start code of 0, the field's default, means there is no previous period, and its two
    // header parameters are left out.
    if (FAnLunaIniP > 0)
    {
        Lista->AddParam("Perioada precedenta inceput", LunaAn(FAnLunaIniP));
        Lista->AddParam("Perioada precedenta sfarsit", LunaAn(FAnLunaFinP));
    }
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(k);
    q.SetSQLText("SELECT CodF, Denumire, Sectiune FROM SITFIN WHERE CodSitFin = :cod");
    q.ParamByName("cod").SetAsLargeInt(CodSitFin);
    q.Open();
    q.FetchAll();
    Lista->AddParam("Cod formular", q.FieldByName("CODF")->AsString());
    Lista->AddParam("Denumire formular", q.FieldByName("DENUMIRE")->AsString());
    Lista->AddParam("Sectiune", q.FieldByName("SECTIUNE")->AsString());
    return Lista->InitforDoc(k, "TMP_LST_SF", "PKG_LIST_BASE_SITFIN.PROCESSLIST", String(), true);
}

void TListSitFin::SetParamsOnServer()
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Qlv32_MainSQLConnection);
    sp.SetProcName("PKG_LIST_BASE_SITFIN.SETPARAMS");
    sp.Params()[0].SetAsString(TempName);
    // The job code travels as a floating-point parameter, hence the conversion from integer.
    sp.Params()[1].SetAsFloat(double(aCodJob1));
    sp.ExecProc();
    SetVariabileLista(&sp, JOBS_Subunitatea, aCodJob1);
}

bool TListSitFin::ListareDetalii()
{
    return TListDoc::ListareDetalii(String());
}

bool TListSitFin::DoListare()
{
    return MakeStructure() && ListareDetalii();
}
