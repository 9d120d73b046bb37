// The raw data of a list: the working table made from the declared fields, the list's procedure into it, the
// dynamic columns its procedure describes and the article pictures of the list's object.
#include "lists/Lista.h"

#include "lists/ListaRunUtil.h"
#include "lists/ListaWnd.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/text/MlText.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/db/Params.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Dialogs.h"

namespace
{
// The server takes at most five chunks of 4000 characters of column declarations.
constexpr int PiesaDeclaratii = 4000, MaxDeclaratii = 5 * PiesaDeclaratii;

// A known type ends in a comma, which parts it from the next column; the caller chops the last
// one. A text field of length 30 gives "V2(30),".
String TipDeclarat(const TQlvListField &f)
{
    switch (f.FieldType)
    {
    case ftString:
    case ftWideString:
        return "V2(" + IntToStr(f.FieldLen) + "),";
    case ftBCD:
    case ftFMTBcd:
        return "N(27,7),";
    case ftDate:
        return "DATE,";
    // PostgreSQL's DATE has no time of day, while Oracle's does, so only PostgreSQL needs a
    // timestamp here.
    case ftDateTime:
        return Quelvar_POSTGRES ? "TIMESTAMP(0)," : "DATE,";
    case ftBlob:
        return Quelvar_POSTGRES ? "BYTEA," : "BLOB,";
    case ftTimeStamp:
        return "DATE,";
    case ftWideMemo:
        return Quelvar_POSTGRES ? "TEXT," : "NCLOB,";
    default:
        return String();
    }
}

bool EsteText(TFieldType t) { return t == ftString || t == ftWideString; }

} // namespace

// Takes the field name out of one item of a layout row. "<IM=<&_POZA>" in quotes is cut to
// IM=<&_POZA and then to POZA; another quoted item, being fixed text, gives an empty string, and a
// plain name comes back unchanged.
String CampDinEtaj(String tok)
{
    if (tok.startsWith("\"<IM="))
    {
        const int a = Pos("<", tok), b = Pos(">", tok);
        if (a > 0 && b > a + 1)
        {
            tok = Copy(tok, a + 1, b - a - 1);
            if (tok.startsWith("IM=<&_"))
                tok = Copy(tok, 7);
        }
    }
    return tok.startsWith("\"") ? String() : tok;
}


// Expects a list that ends in a comma: after the leading comma the last character is removed
// whatever it is. ",A=0,B=0," becomes "A=0,B=0" and a lone "," becomes empty.
void TQlvLista::ClearCommas(String &S)
{
    if (S.isEmpty())
        return;
    if (S.startsWith(","))
        S.remove(0, 1);
    if (!S.isEmpty())
        S.chop(1);
}

// Fills or extends the working table in one of three ways, chosen at the end of the method: a full
// run of doGetDateBruteLista, new columns added to the existing table, or just the column names
// read from a stored table. The result is false only when the declarations are too long; server
// errors go to listarun::Eroare instead.
bool TQlvLista::GetDateBruteLista(bool ForConfigChanged)
{
    TInitDB2Var &v = InitDB2Var;
    // Called once before GenerateTMP and once before the list's own procedure, so that the second
    // doesn't inherit the parameters of the first.
    auto renewSP = [this]
    {
        TQlvSQLConnection *c = FSP ? dynamic_cast<TQlvSQLConnection *>(FSP->SqlConnection()) : nullptr;
        FSP = std::make_unique<TQlvDBStoredProc>(nullptr);
        FSP->SetSqlConnection(c ? c : Conn());
    };
    const String admin = Conn()->Admin();

    auto doGetDateBruteLista = [&]() -> bool
    {
        BagaLWorkCaption("Date brute lista...");
        renewSP();
        // In a bulk run the later rounds skip this block and go on with the table and the column
        // lists of the first round.
        if (!(ListareBulk && !FirstBulk))
        {
            v.createcols.clear();
            // The list begins and ends with a comma so that a search for ",NAME," matches whole
            // names only: ",A," isn't found in ",AB,".
            v.BrutCols = ",";
            v.BlindCols = ",";
            String insCols, insVals;
            for (int i = 0; i < FFields->Count(); ++i)
            {
                const auto *f = static_cast<TQlvListField *>(FFields->Objects(i));
                const String name = FFields->Strings(i);
                const auto &k = f->ColumnType;
                // A ctSkipTemp field still gets its column when it is also ctPivot, because the
                // pivot reads it from the working table. A ctCod field gets none in either case.
                if (k.Contains(ctCod) || (k.Contains(ctSkipTemp) && !k.Contains(ctPivot)))
                {
                    qlvdata::TraceMsg("Ilegal " + name, "");
                    continue;
                }
                v.createcols += name + " ";
                // A pivot field is declared in createcols but stays out of BrutCols, the list from
                // which Pivoteaza picks the columns it carries over.
                if (k.Contains(ctPivot))
                    qlvdata::TraceMsg("Skip pivot " + name, "");
                else
                {
                    v.BrutCols += name + ",";
                    if (k.Contains(ctBlind))
                        v.BlindCols += name + "=0,";
                }
                v.createcols += TipDeclarat(*f);
                // Alongside the declarations one sample row is built for FConfigMODE. A text field
                // holds its own name cut to its length so that it fits, as 'DENUM' for DENUMIRE at
                // length 5; a number that isn't hidden holds 1.
                if (EsteText(f->FieldType))
                {
                    insCols += name + ",";
                    insVals += "'" + LeftStr(name, f->FieldLen) + "',";
                }
                else if ((f->FieldType == ftBCD || f->FieldType == ftFMTBcd) && !k.Contains(ctHidden))
                {
                    insCols += name + ",";
                    insVals += "1,";
                }
            }
            ClearCommas(v.BlindCols);
            insCols.chop(insCols.isEmpty() ? 0 : 1);
            insVals.chop(insVals.isEmpty() ? 0 : 1);
            v.NullRecord = "Insert into " + Internal_FTmpTable + "(" + insCols + ")" + " values(" + insVals + ")";
            if (v.createcols.endsWith(","))
                v.createcols.chop(1);
            // a cut declaration would make a table without some columns or fail on half a type
            if (v.createcols.size() > MaxDeclaratii)
            {
                ListMultiLangMsgDlg(MlFormat("Lista are prea multe coloane: declaratiile au %s caractere, cel mult "
                                             "%s pot fi trimise.##Lista nu poate fi calculata.#",
                                             {IntToStr(v.createcols.size()), IntToStr(MaxDeclaratii)}),
                                    "Eroare", mtError, true);
                return false;
            }
            try
            {
                FSP->SetProcName(admin + ".PKG_LIST_STRUCT.GenerateTMP");
                auto &p = FSP->Params();
                String call = FSP->ProcName() + "('" + Internal_FTmpTable;
                p[0].SetAsString(Internal_FTmpTable);
                // A procedure with up to three parameters takes the declarations whole. Otherwise
                // the first piece goes to p[1], the user to p[2] and the rest from p[3] on: 9000
                // characters make pieces of 4000, 4000 and 1000, and the parameters left over get
                // empty text.
                if (p.Count() <= 3)
                {
                    p[1].SetAsString(v.createcols);
                    p[2].SetAsString(g_sUser(Conn()));
                    call += "','" + v.createcols + "','" + g_sUser(Conn());
                }
                else
                {
                    p[1].SetAsString(Copy(v.createcols, 1, PiesaDeclaratii));
                    p[2].SetAsString(g_sUser(Conn()));
                    call += "','" + p[1].AsString() + "','" + g_sUser(Conn());
                    for (int k = 1; k < 5 && k + 2 < p.Count(); ++k)
                    {
                        // Copy counts from 1, so piece k starts at k * 4000 + 1; the second one
                        // begins at character 4001.
                        p[k + 2].SetAsString(Copy(v.createcols, k * PiesaDeclaratii + 1, PiesaDeclaratii));
                        call += "','" + p[k + 2].AsString();
                    }
                }
                qlvdata::TraceMsg(Internal_FTmpTable + ".createcols " + v.createcols, "");
                qlvdata::TraceMsg(call + "');", "");
                // For a job the call is prepared and traced but not executed here.
                if (!SetParamJob)
                    FSP->ExecProc();
            }
            catch (const std::exception &e)
            {
                listarun::Eroare(*this, e);
            }
        }
        // While configuring, the table gets the sample row alone and the list's own procedure
        // isn't run.
        if (FConfigMODE)
        {
            try
            {
                Conn()->ExecuteDirect("BEGIN " + v.NullRecord + ";COMMIT; END;");
            }
            catch (const std::exception &e)
            {
                listarun::Eroare(*this, e);
            }
            return true;
        }
        renewSP();
        try
        {
            FSP->SetProcName(admin + "." + FProcName);
            auto &p = FSP->Params();
            p[0].SetAsString(Internal_FTmpTable);
            qlvdata::TraceMsg("ListPKG: " + UpperCase(FProcName) + " ID:" + IntToStr(FID) + " ver." + IntToStr(FVer), "");
            String second, third;
            // With more than two parameters the second and third say which list is meant: the
            // custom view and the user for a user list, otherwise FID and FVer, both sent as 0 in
            // safe mode.
            if (p.Count() > 2)
            {
                if (FUserList)
                {
                    p[1].SetAsString(FCustomView);
                    p[2].SetAsString(g_sUser(Conn()));
                    second = FCustomView;
                    third = g_sUser(Conn());
                }
                else
                {
                    const int64_t a = FSafeMODE ? 0 : FID, b = FSafeMODE ? 0 : FVer;
                    p[1].SetAsBCD(TBcd(a));
                    p[2].SetAsBCD(TBcd(b));
                    second = IntToStr(a);
                    third = IntToStr(b);
                }
            }
            // Item k goes to parameter k + 1, so the first two items replace the identification
            // set above. The first letter gives the type: "B12" sends the number 12 and "Sabc" the
            // text abc. A number that can't be read is sent as 0, and an item with another first
            // letter leaves its parameter alone.
            for (int k = 0; k < FParams->Count() && k + 1 < p.Count(); ++k)
            {
                const String e = FParams->Strings(k);
                if (e.startsWith("B"))
                    p[k + 1].SetAsBCD(TBcd(int64_t(StrToInt64Def(Copy(e, 2), 0))));
                else if (e.startsWith("S"))
                    p[k + 1].SetAsString(Copy(e, 2));
            }
            FSPInProgress = false;
            // FSP is left with its name and parameters set, but not executed.
            if (SetParamJob)
                return true;
            // The execution is left to RequestStep, so on this path true doesn't tell that this
            // method has run the procedure.
            if (OnThread)
            {
                RequestStep(false);
                return true;
            }
            qlvdata::TraceMsg(Internal_FTmpTable + " ProcName " + FSP->ProcName(), "");
            qlvdata::TraceMsg(FSP->ProcName() + "('" + Internal_FTmpTable + "'," + second + "," + third + ");", "");
            FSPInProgress = true;
            // FSPInProgress has to be cleared on failure too, before the outer handler reports the
            // error. The debug step also runs on both ways out, so a failed run can be looked at.
            try
            {
                FSP->ExecProc();
                CateInreg(Conn(), Internal_FTmpTable);
            }
            catch (...)
            {
                FSPInProgress = false;
                if (DebugMODE)
                    DebugList(Conn());
                throw;
            }
            FSPInProgress = false;
            if (DebugMODE)
                DebugList(Conn());
        }
        catch (const std::exception &e)
        {
            listarun::Eroare(*this, e);
            CheckIsFieldSizeErr(listarun::MesajEroare(e));
        }
        return true;
    };

    // The job case is tested first: a job takes the full path even when ForConfigChanged is set.
    bool ok = true;
    if (SetParamJob)
        ok = doGetDateBruteLista();
    else if (ForConfigChanged)
    {
        // The table already exists on this path, so only the calculated and document layout
        // columns it lacks are gathered and added.
        v.NewRecords.clear();
        v.NewSuplRecords.clear();
        auto addNew = [&](TStringList *L, const String &pgType, const String &oraType)
        {
            for (int i = 0; i < L->Count(); ++i)
            {
                const String n = L->Strings(i);
                // A name just added is also put into BrutCols below, so one that stands in both
                // FCalculate and FEtajateDoc is declared once.
                if (v.BrutCols.contains("," + n + ","))
                    continue;
                // For a new number T1, PostgreSQL gets "ADD COLUMN T1 NUMERIC(30,7)," and
                // "null::NUMERIC(30,7) T1,", the other server "T1 NUMBER(30,7)," and "null as
                // T1,".
                if (Quelvar_POSTGRES)
                {
                    v.NewRecords += "ADD COLUMN " + n + " " + pgType + ",";
                    v.NewSuplRecords += "null::" + pgType + " " + n + ",";
                }
                else
                {
                    v.NewRecords += n + " " + oraType + ",";
                    v.NewSuplRecords += "null as " + n + ",";
                }
                v.SuplimentCols += n + ",";
                v.BrutCols += n + ",";
            }
        };
        addNew(FCalculate.get(), "NUMERIC(30,7)", "NUMBER(30,7)");
        addNew(FEtajateDoc.get(), "VARCHAR(3000)", "VARCHAR2(3000)");
        v.S = v.cols + "," + v.SuplimentCols + ",";
        // Fields that appear only in the layout rows are added to SuplimentCols, but no table
        // column is made for them. The search is on upper-cased names between commas, so fixed
        // text, which CampDinEtaj turns into an empty string, has to be left out first.
        for (int i = 0; i < Bloc->Etaje->Count(); ++i)
            for (const String &tok0 : Bloc->Etaje->Strings(i).split(',', Qt::SkipEmptyParts))
            {
                const String tok = CampDinEtaj(tok0.trimmed());
                if (!tok.isEmpty() && !v.S.contains("," + UpperCase(tok) + ","))
                    v.SuplimentCols += tok + ",";
            }
        // With no new column the table is left alone; otherwise the comma after the last entry is
        // removed before the lists are sent.
        if (!v.NewRecords.isEmpty())
        {
            v.NewRecords.chop(1);
            v.NewSuplRecords.chop(1);
            AlterTMP(v.NewRecords, v.NewSuplRecords);
        }
    }
    else if (TemporarDepozitatFinal || TemporarDepozitatBrut)
    {
        v.BrutCols = ",";
        // The stored table is read directly only in quiet mode, and then only if neither
        // GenerareEtalon nor TemporarDepozitatBrut is set; otherwise the names come from the
        // working table.
        const String t = (!QuietMode || GenerareEtalon || TemporarDepozitatBrut) ? Internal_FTmpTable
                                                                                : v.Global_NumeDepozitare;
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Conn());
        // The condition is false for any row, so the query brings the column names without data.
        q.SetSQLText("SELECT * FROM " + t + " WHERE 1 = 0");
        q.Open();
        for (int i = 0; i < q.FieldCount(); ++i)
            v.BrutCols += q.Fields(i)->FieldName() + ",";
    }
    else
        ok = doGetDateBruteLista();
    return ok;
}

// ---------------------------------------------------------------------------------------------------------
// Dynamic columns

namespace
{
// Keeps the letters A to Z alone, so "Val_1" and "VAL2" share the root VAL and count as one family
// of dynamic columns.
String Radacina(const String &Name)
{
    String r;
    for (QChar c : UpperCase(Name))
        if (c >= 'A' && c <= 'Z')
            r += c;
    return r;
}

// FTYPE 1 declares a timestamp, 2 a text of FSIZE characters and any other value a number. FSIZE
// is read for text only; the other types get length 0.
void DeclaraDinamica(TQlvLista &l, TDataSet &q)
{
    const int tip = int(q.FieldByName("FTYPE")->AsInteger());
    const TFieldType ft = tip == 1 ? ftTimeStamp : tip == 2 ? ftString : ftBCD;
    l.AddField(q.FieldByName("FIELDNAME")->AsString(), q.FieldByName("Display")->AsString(), ft,
               tip == 2 ? int32_t(q.FieldByName("FSIZE")->AsInteger()) : 0, {ctStandard});
}
} // namespace

void TQlvLista::GetDinamicColls(const String &aTable)
{
    CateDinamice = 0;
    try
    {
        String source, cond;
        if (TemporarDepozitatBrut)
        {
            // For stored raw data the columns are looked up by table name. aTable is used when it
            // begins with JLST and not with the administrator's name; otherwise the job code
            // stands in for it.
            const String up = UpperCase(aTable);
            const String name = up.startsWith("JLST") && !up.startsWith(UpperCase(Conn()->Admin())) ? up : JCL_CodJob1;
            source = "JOB_DINAMIC_COLS";
            // Quotes are doubled so that the name stays inside its literal.
            cond = " WHERE UPPER(tableName) = '" + String(name).replace("'", "''") + "'";
        }
        else if (CuColDinamice)
            source = "TMP_DINAMIC_COLS";
        if (!source.isEmpty())
        {
            TQlvDBSQLTable q(nullptr);
            q.SetConnection(Conn());
            q.SetSQLText("SELECT FIELDNAME, Display, IndexLocal, FTYPE, FSIZE FROM " + source + cond +
                         " ORDER BY INDEXLOCAL");
            q.Open();
            for (q.First(); !q.Eof(); q.Next())
            {
                ++CateDinamice;
                DeclaraDinamica(*this, q);
                const String f = q.FieldByName("FIELDNAME")->AsString();
                DinamicColls->Add(UpperCase(f) + "=" + UpperCase(q.FieldByName("Display")->AsString()));
                const String r = Radacina(f);
                // A root is entered once however many columns share it, while CateDinamice counts
                // the columns themselves.
                if (DinamicRoots->IndexOf(r) < 0)
                    DinamicRoots->AddObject(r, reinterpret_cast<TObject *>(intptr_t(1)));
            }
        }
        // The count turns into an average per root plus two spare places, in whole numbers: 7
        // columns over 2 roots give 3 + 2 = 5. Without roots it is 2.
        CateDinamice = DinamicRoots->Count() > 0 ? CateDinamice / DinamicRoots->Count() + 2 : 2;
        for (int i = 0; i < DinamicRoots->Count(); ++i)
        {
            const String r = DinamicRoots->Strings(i);
            CheckDinamicColls(r, CateDinamice);
            // For a root VAL the names VAL1 to VAL1000 are entered as possible, whether or not
            // such a column was described.
            for (int k = 1; k <= 1000; ++k)
                PosibleDinamicColls->Add(r + IntToStr(k));
            if (DinamicColls->Text().trimmed() == r + "0")
                PosibleDinamicColls->Add(r + "0");
        }
    }
    catch (const std::exception &)
    {
        // the list runs with what was declared
        qlvdata::TraceIgnoredError("GetDinamicColls");
    }
}

// Only declares the fields, leaving the roots and counts of GetDinamicColls as they are. A null
// connection means the list's own, and an error here goes on to the caller.
void TQlvLista::AddFieldFromTmpDinamicCols(TQlvSQLConnection *Connection)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Connection ? Connection : Conn());
    q.SetSQLText("SELECT FIELDNAME, Display, IndexLocal, FTYPE, FSIZE FROM TMP_DINAMIC_COLS ORDER BY INDEXLOCAL");
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        DeclaraDinamica(*this, q);
}

// ---------------------------------------------------------------------------------------------------------
// Article pictures

TQlvDBSQLTable *TQlvLista::GetImageTbl()
{
    // The result is null without an object or when the query fails. The table belongs to
    // FImageTbl, so a caller must not delete it, and it is kept for later calls: FImageTbl has to
    // be reset before another CodObiect can take effect.
    if (CodObiect == 0)
        return nullptr;
    if (FImageTbl)
        return FImageTbl.get();
    try
    {
        FImageTbl = std::make_unique<TQlvDBSQLTable>(nullptr);
        FImageTbl->SetConnection(Qlv32_MainSQLConnection);
        FImageTbl->SetSQLText("select d.filename, d.doc\nfrom <OWNER>.documente d\n"
                              "     inner join <OWNER>.nartobj o on o.codarticol = d.coddoc\n"
                              "Where o.codobiect = " +
                              IntToStr(CodObiect) + " and d.tipdoc = 501 and d.TIPDOCUMENT = 1");
        FImageTbl->Open();
    }
    catch (const std::exception &)
    {
        // The table that failed to open is dropped, so the caller gets null and the next call
        // tries again.
        FImageTbl.reset();
        qlvdata::TraceIgnoredError("GetImageTbl");
    }
    return FImageTbl.get();
}
