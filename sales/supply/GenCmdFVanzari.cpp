// Methods 4, 5 and 6: the need from what was sold, from the forecast sales and from the forecast of one supply day
// for its suppliers. The server's sales-need lists compute it from the filters of "Date de pornire"; the window
// opens their working tables joined to the article catalogue.
#include "sales/supply/GenCmdF.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "lists/Lista.h"
#include "lists/ListUtils.h"
#include "lists/QlvSaveRestore.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Bcd.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"

#include <memory>

namespace
{
// A box that was not created counts as unticked.
bool Bifat(const TCheckBox *c) { return c && c->Checked(); }
// A hidden box counts as unticked even if its state is still ticked, so an option that is not
// offered cannot reach the server.
bool VizibilBifat(const TCheckBox *c) { return c && c->Visible() && c->Checked(); }

// A silent test, unlike DataBuna below: it only tells whether the text reads as a date, ignoring
// spaces around it.
bool EsteData(const String &Text)
{
    TDateTime d;
    return TryStrToDate(Trim(Text), d);
}

// The date check of the suite (its own message for a text that is no date); false for such a text.
bool DataBuna(TForm *Form, TControl *Edit) { return !VerificData(Form, Edit->Text()).isEmpty(); }

// The value goes as a decimal, with its type set before it, even for codes and 0/1 flags.
// ParamIntreg is for the parameters sent as plain integers.
void ParamDecimal(TQlvDBStoredProc &sp, int i, double v)
{
    sp.Params()[i].SetDataType(ftFMTBcd);
    sp.Params()[i].SetAsFMTBCD(TBcd::FromDouble(v));
}

void ParamIntreg(TQlvDBStoredProc &sp, int i, bool v) { sp.Params()[i].SetAsInteger(v ? 1 : 0); }
} // namespace

// Builds the comma-separated list of document types that count as sales: with ckFactIes and
// ckAvizIes ticked it is 19,20. Nothing ticked gives an empty text, which PreiaNecesarVanzari
// refuses.
String TGenComFurn::ListaDocumente() const
{
    const bool toate = Bifat(chkToateVanz);
    String lista;
    const auto adauga = [&](bool Intra, const char *Tip)
    {
        if (!Intra)
            return;
        // The comma goes before each type but the first, so the list never begins or ends with
        // one.
        if (!lista.isEmpty())
            lista += ",";
        lista += Tip;
    };
    adauga(toate || Bifat(ckFactIes), "19");
    adauga(toate || Bifat(ckChitIes), "21");
    adauga(toate || Bifat(ckMonetare), "16");
    adauga(toate || Bifat(ckAvizIes), "20");
    adauga(toate || Bifat(ckSubunitIes), "23");
    adauga(toate || Bifat(ckBonuriIes), "24");
    // transfers count only where the window offers them
    adauga(chkTransf && chkTransf->Visible() && (toate || chkTransf->Checked()), "12");
    return lista;
}

// Replaces the stored choice of one filter and leaves the rows of the other filters alone. The
// block commits the delete itself, so a later rollback does not bring the old rows back.
void TGenComFurn::ScrieFiltruLista(TSelListBoxObj *Obj, const String &Filtru)
{
    // the rows of an earlier take-over would be counted with this one's choice
    Qlv32_MainSQLConnection->ExecuteDirect("BEGIN DELETE FROM TMP_MANEVRA_LISTE WHERE FILTRU = " + QuotedStr(Filtru) +
                                           ";COMMIT;END;");
    // With no list object the filter is left empty, since the delete has already run.
    if (Obj)
        Obj->ReadCodMaster(Qlv32_MainSQLConnection, Filtru);
}

void TGenComFurn::ReadGest() { ScrieFiltruLista(objGest.get(), "CODGEST"); }

void TGenComFurn::ReadGestS() { ScrieFiltruLista(objGestS.get(), "CODGEST"); }

// Hands the choices of the window to the server package. The list procedure does not receive them
// as arguments, so this has to run before it on the same connection.
void TGenComFurn::SetParamsCaz5()
{
    // A sales date that cannot be read is replaced from the working month: for February 2024 the
    // period becomes 01.02.2024 to 29.02.2024. Dates already valid are kept, each box on its own.
    if (g_AnLuna)
    {
        const TAnLuna &l = g_AnLuna->Lucru();
        const String luna = (l.Luna < 10 ? "0" : "") + IntToStr(l.Luna);
        if (!EsteData(txtDataVIni->Text()))
            txtDataVIni->SetText(VerificData(this, "01." + luna + "." + IntToStr(l.An)));
        if (!EsteData(txtDataVScad->Text()))
            txtDataVScad->SetText(IntToStr(DaysInAMonth(l.An, l.Luna)) + "." + luna + "." + IntToStr(l.An));
    }
    const String documente = ListaDocumente();

    auto sp = std::make_unique<TQlvDBStoredProc>(nullptr);
    sp->SetSqlConnection(Qlv32_MainSQLConnection);
    sp->SetProcName("PKG_list_base_naproviz2.SetParams");
    // The parameters are set by position, not by name, so their indexes must follow the
    // procedure's declaration; inserting one there shifts those after it.
    ParamIntreg(*sp, 0, Bifat(chkGest));
    ParamIntreg(*sp, 1, Bifat(chkIOArt));
    sp->Params()[2].SetAsString(txtDataCIni->Text());
    sp->Params()[3].SetAsString(txtDataCScad->Text());
    sp->Params()[4].SetAsString(documente);
    ParamIntreg(*sp, 5, Bifat(chkPerVanz));
    sp->Params()[6].SetAsString(txtDataVIni->Text());
    sp->Params()[7].SetAsString(txtDataVScad->Text());
    ParamIntreg(*sp, 8, Bifat(chkLastAchiz));
    ParamIntreg(*sp, 9, Bifat(chkTermen));
    const String termen = txtTermen ? txtTermen->Text() : String();
    // On PostgreSQL a text that is no date is not set at all; on the other server it is passed as
    // it stands, even empty.
    if (!Quelvar_POSTGRES || EsteData(termen))
        sp->Params()[10].SetAsString(termen);
    ParamIntreg(*sp, 11, Bifat(chkPeZile));
    ParamDecimal(*sp, 12, TManevra->FieldByName("NrZile")->AsFloat());
    ParamDecimal(*sp, 13, cTipAfectareStoc1 ? cTipAfectareStoc1->ItemIndex() : 0);
    ParamDecimal(*sp, 14, double(HM("CodClasa")));
    ParamDecimal(*sp, 15, double(HM("CodClasaS")));
    ParamDecimal(*sp, 16, double(HM("CodPart")));
    ParamDecimal(*sp, 17, 0);
    ParamDecimal(*sp, 18, aCodJob1);
    ParamDecimal(*sp, 19, 0);
    // A box that is disabled counts as unticked here, whatever its mark.
    ParamDecimal(*sp, 20, chkRestCmd && chkRestCmd->Enabled() && chkRestCmd->Checked() ? 1 : 0);
    ParamDecimal(*sp, 22, VizibilBifat(chkVanzEmul) ? 1 : 0);
    ParamDecimal(*sp, 23, double(HM("CodClasaW")));
    ParamDecimal(*sp, 24, VizibilBifat(chkPerCom) ? 1 : 0);
    ParamDecimal(*sp, 25, VizibilBifat(chkArtFaraVanz) ? 1 : 0);
    sp->ExecProc();
    SetVariabileLista(sp.get(), JOBS_Subunitatea, aCodJob1);
}

namespace
{
// The rows of a list's working table joined to the catalogue, opened into the window's query.
void Deschide(TQlvDBSQLTable *t, const String &Sql)
{
    // Closed first, because connection and text are to be changed on a closed query; this also
    // lets the same query object be reopened at each take-over.
    t->Close();
    t->SetConnection(Qlv32_MainSQLConnection);
    t->SetSQLText(Sql);
    t->Open();
}

// Joins the external code and its suffix with an underscore: ABC with suffix 2 gives ABC_2. The
// expression uses the alias a, so the query that contains it must join NART under that name.
String CodCatalog()
{
    return "(a.CODEXTERNART||case when not a.SUFIXCODEXTERN is null then '_'||a.SUFIXCODEXTERN end)" +
           String(Quelvar_POSTGRES ? "::varchar" : "");
}
} // namespace

void TGenComFurn::PreiaDateNecVanz() { PreiaNecesarVanzari(4); }

void TGenComFurn::PreiaDateNecVanzPrev() { PreiaNecesarVanzari(5); }

// Runs in a fixed order: check the choices, store the lists, set the parameters, let the server
// fill its working table, then open that table. The checks come first, so a refused choice leaves
// the stored lists and the open rows as they were.
void TGenComFurn::PreiaNecesarVanzari(int32_t Tip)
{
    if (Tip == 6)
    {
        PreiaDateNecVanzPrevZ();
        return;
    }
    // Stops at the first text that is no date, so the user gets one message at a time.
    for (TControl *e : {txtDataCIni, txtDataCScad, txtDataVIni, txtDataVScad})
        if (!DataBuna(this, e))
            return;
    if (ListaDocumente().isEmpty())
    {
        ArataMesaj("Alege cel putin un tip de document", mtError);
        return;
    }
    // A ticked chkGest means no restriction, so the list may be empty; unticked, at least one
    // store must be chosen. The same rule holds below for chkIOArt.
    if (!Bifat(chkGest) && lstSelGest->Items()->Count() == 0)
    {
        ArataMesaj("Selectati cel putin o gestiune !", mtWarning);
        return;
    }
    if (!Bifat(chkIOArt) && lstSelIOART->Items()->Count() == 0)
    {
        ArataMesaj("Selectati cel putin un tip contabil!", mtWarning);
        return;
    }
    // The list is stored only when it restricts something. The state of the box itself reaches the
    // server as the first parameter of SetParamsCaz5.
    if (!Bifat(chkGest))
        ReadGest();
    if (!Bifat(chkIOArt))
        ScrieFiltruLista(objIOArt.get(), "CODIOART");
    SetParamsCaz5();

    const bool vanz = Tip == 4;
    {
        auto sp = std::make_unique<TQlvDBStoredProc>(nullptr);
        sp->SetSqlConnection(Qlv32_MainSQLConnection);
        sp->SetProcName(vanz ? "PKG_list_base_naproviz2.PROCESSLIST" : "PKG_list_base_naproviz6.PROCESSLIST");
        // The name passed is the working table which the query below reads; the two must stay the
        // same.
        sp->Params()[0].SetAsString(vanz ? "TMP_LST_NAPR2" : "TMP_LST_NAPR6");
        ParamDecimal(*sp, 1, 0);
        ParamDecimal(*sp, 2, 0);
        sp->ExecProc();
    }

    TQlvDBSQLTable *t = vanz ? tNecVanz : tNecVanzPrev;
    String sql;
    if (vanz)
    {
        sql = "select TMP.*, " + CodCatalog() + " codcatalog";
        // Folds the inactive mark and the blocking states 1, 2 and 4 into one 0/1 column.
        // PreiaNecVanz and the forecast methods pass over the rows where it is not 0.
        const String blocat =
            "case when o.inactiv = 1 or o.blocat in (1,2,4) then 1 else 0 end Blocat, CLS.DEN_CLASEA, CLSS.DEN_CLASEAS, ";
        // sFieldsExt is appended straight after a column, so it has to bring its own leading
        // comma; without the extension the comma is added here.
        if (IsObjExt)
            sql += sFieldsExt + " ," + blocat;
        else
            sql += "," + blocat;
        // The inner joins drop rows whose article is not in the catalogue. Classes and producer
        // are joined with LEFT JOIN, so an article without them still appears, with those columns
        // null.
        sql += " CLSW.DEN_CLASEAS DEN_CLASEAW, PART.DEN_PART AS PRODUCATOR, O.CODPRODUCATOR "
               "FROM TMP_LST_NAPR2 TMP INNER JOIN NARTOBJ O ON O.CODOBIECT = TMP.CODOBIECT "
               "INNER JOIN NART A ON O.CODARTICOL = A.CODARTICOL "
               "LEFT JOIN NCLASEA CLS ON A.CLASA = CLS.CODCLASEA AND CLS.CODCLASEA > 0 "
               "LEFT JOIN NCLASEAS CLSS ON A.CLASAS = CLSS.CODCLASEAS AND CLSS.CODCLASEAS > 0 "
               "LEFT JOIN NCLASEAS CLSW ON A.CLASAW = CLSW.CODCLASEAS AND CLSW.CODCLASEAS > 0 "
               "LEFT JOIN NPART PART ON PART.CODPART = O.CODPRODUCATOR ";
        if (IsObjExt)
            sql += "LEFT JOIN nartobjext objext ON objext.codobiect = tmp.codobiect ";
        sql += "ORDER BY TMP.ARTICOL";
    }
    else
    {
        sql = "select tmp.*, " + CodCatalog() + " codcatalog " + (IsObjExt ? sFieldsExt : String()) +
              "       ,case when o.inactiv = 1 or o.blocat in (1,2,4) then 1 else 0 end Blocat,"
              "       part.den_part as producator, o.codproducator "
              "FROM TMP_LST_NAPR6 tmp INNER JOIN nartobj o ON o.codobiect = tmp.codobiect "
              "INNER JOIN nart a ON a.codarticol = o.codarticol ";
        if (IsObjExt)
            sql += "LEFT JOIN nartobjext objext ON objext.codobiect = tmp.codobiect ";
        sql += "LEFT JOIN npart part ON part.codpart = o.codproducator";
    }
    Deschide(t, sql);
    if (vanz)
    {
        // A default order is set only if none is chosen, so an order already set on the query is
        // kept at the next take-over.
        if (t->IndexName().isEmpty())
        {
            // The definition outlives the reopening of the query, so it is looked for first;
            // adding it each time would repeat the name.
            if (t->IndexDefs().IndexOf("Vanz") < 0)
                t->IndexDefs().Add("Vanz", "TOTVANZ;ARTICOL");
            t->SetIndexName("Vanz");
        }
    }
    else
    {
        // Done after the opening, when the result's fields exist. FindField lets a missing column
        // pass without an error.
        if (TField *f = t->FindField("Necesar2"))
            f->SetDisplayFormat("#,##0");
        for (const char *c : {"Ies12", "Ies3"})
            if (TField *f = t->FindField(c))
                f->SetDisplayFormat("#,##0.##");
    }
    const String nr = IntToStr(t->RecordCount()) + " inreg.";
    lbNrLinii->SetCaption(nr);
    lbSuplNrLinii->SetCaption(nr);
}

// Unlike methods 4 and 5 it takes the suppliers from tPart and reads none of the document, store
// or sales date choices. Without an open tPart holding rows it returns and changes nothing.
void TGenComFurn::PreiaDateNecVanzPrevZ()
{
    if (!tPart || !tPart->Active() || tPart->IsEmpty())
        return;
    Qlv32_MainSQLConnection->ExecuteDirect("BEGIN DELETE FROM TMP_MANEVRA_LISTE WHERE FILTRU = 'CODPART';COMMIT;END;");
    {
        tPart->DisableControls();
        // Turns the controls back on even if storing a supplier throws. The walk has its own block
        // so that this happens before the server procedure starts.
        struct R
        {
            TDataSet *d;
            ~R() { d->EnableControls(); }
        } r{tPart};
        // The code is taken by position, so the supplier's code must remain the first column of
        // tPart.
        for (tPart->First(); !tPart->Eof(); tPart->Next())
            SetFiltre(Qlv32_MainSQLConnection, "CODPART", tPart->Fields(0)->AsString(), "", "", "", "", false);
    }
    try
    {
        auto sp = std::make_unique<TQlvDBStoredProc>(nullptr);
        sp->SetSqlConnection(Qlv32_MainSQLConnection);
        sp->SetProcName("PKG_LIST_BASE_NAPROVIZ6.UMPLETABELA6Z");
        // The reference day travels as text in a fixed dd.mm.yyyy form, independent of the
        // regional settings of the machine.
        sp->Params()[0].SetAsString(FormatDateTime("dd.mm.yyyy", TManevra->FieldByName("DataRef")->AsDateTime()));
        ParamDecimal(*sp, 1, double(HM("CodClasa")));
        ParamDecimal(*sp, 2, double(HM("CodClasaS")));
        ParamDecimal(*sp, 3, double(HM("CodPart")));
        ParamDecimal(*sp, 4, double(HM("CodClasaW")));
        sp->ExecProc();
    }
    catch (const Exception &)
    {
        // the window shows what the working table holds all the same
        qlvdata::TraceIgnoredError("GenCmdF: the supply day's forecast list");
        // The beep is the only sign the user gets here; after it the query is opened just as after
        // a success.
        MessageBeep(MB_BEEP_DEFAULT);
    }
    String sql = "select tmp.*, case when o.inactiv = 1 or o.blocat in (1,2,4) then 1 else 0 end Blocat";
    if (IsObjExt)
        sql += sFieldsExt + "       ,part.den_part as producator, o.codproducator ";
    else
        sql += ",         part.den_part as producator, o.codproducator ";
    sql += "FROM TMP_LST_NAPR6 tmp INNER JOIN nartobj o ON o.codobiect = tmp.codobiect "
           "LEFT JOIN npart part ON part.codpart = o.codproducator ";
    if (IsObjExt)
        sql += "LEFT JOIN nartobjext objext ON objext.codobiect = tmp.codobiect";
    Deschide(tNecVanzPrevZ, sql);
    // The walk above left the cursor at the end, so it is put back on the first supplier.
    tPart->First();
    lbNrLinii6->SetCaption(IntToStr(tNecVanzPrevZ->RecordCount()) + " inreg.");
}
