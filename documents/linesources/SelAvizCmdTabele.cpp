// The chooser's work tables: the exchange rates of the sources' currencies, the materials of composite articles,
// and the extension columns that the order views append from the documents' extension tables.
#include "documents/linesources/SelAvizCmd.h"
#include "documents/linesources/SelAvizCmdSql.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "nomenclatures/NBanciDB.h"
#include "nomenclatures/NClasePartFrm.h"
#include "nomenclatures/NContDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Graphics.h"

#include <memory>
#include <vector>

using selaviz::Constanta;

// ---- exchange rates

void TESelAvizCmd::MakeManevraCursuri()
{
    ManCursuri = std::make_unique<TMemTable>();
    ManCursuri->FieldDefs().Add("CodMoneda", ftInteger);
    ManCursuri->FieldDefs().Add("CodBanca", ftInteger);
    ManCursuri->FieldDefs().Add("Moneda", ftString, 30);
    ManCursuri->FieldDefs().Add("Curs", ftFloat);
    ManCursuri->FieldDefs().Add("MajCurs", ftFloat);
    ManCursuri->FieldDefs().Add("Contract", ftInteger);
    ManCursuri->CreateDataSet();
    ManCursuri->FieldByName("Curs")->SetDisplayFormat("#,##0.00##");
    ManCursuri->FieldByName("MajCurs")->SetDisplayFormat("#,##0.##");
    // The grid reads through DSManCurs, so a repeated call only has to point that source at the
    // new table; the columns built earlier stay valid because they bind by field name.
    DSManCurs->SetDataSet(ManCursuri.get());
    GCursuri->SetDataSource(DSManCurs);
    // Columns and the DCBank connection are created only while the grid has none. A second call
    // therefore neither doubles the columns nor makes another component named DCBank.
    if (GCursuri->Columns()->Count() == 0)
    {
        auto adauga = [this](const char *Camp, const char *Titlu)
        {
            auto *c = static_cast<TQlvDBColumn *>(GCursuri->Columns()->Add());
            c->SetFieldName(Camp);
            c->Title()->SetCaption(Titlu);
            return c;
        };
        TQlvDBColumn *banca = adauga("CodBanca", "Banca");
        // CodBanca holds a bank code, while the user sees the SIMBOL found by matching that code
        // with CODBANK in the data set that DCBankConnect supplies.
        banca->SetQlvButtonStyle(cbsLookupOnly);
        banca->SetLookupField("CODBANK");
        banca->SetLookupDisplay("SIMBOL");
        DCBank = new TQlvDBDataConnection(this);
        DCBank->SetName("DCBank");
        DCBank->OnConnect = [this](TObject *Sender) { DCBankConnect(Sender); };
        banca->SetLookupSource(DCBank);
        adauga("Moneda", "Moneda")->SetReadOnly(true);
        adauga("Curs", "Curs")->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
        adauga("MajCurs", "%maj");
        GCursuri->OnEditButtonClick = [this](TObject *Sender) { GCursuriEditButtonClick(Sender); };
        GCursuri->OnDrawACell = [this](TObject *Sender, TCanvas *Canvas, const TRect &Rect, int DataCol,
                                       TColumn *Column, unsigned State, bool &)
        { GCursuriDrawACell(Sender, Canvas, Rect, DataCol, Column, State); };
    }
    // For document types 1 to 5 the rate and its percentage are locked unless the user holds the
    // CURSCFINTRARI right. This stands outside the column setup so that it also reaches columns
    // kept from an earlier call.
    if (FTipDoc >= 1 && FTipDoc <= 5 && !AccesGranted("CURSCFINTRARI"))
        for (const char *c : {"Curs", "MajCurs"})
            if (TQlvDBColumn *col = GCursuri->GetColumnByFieldName(c))
                col->SetReadOnly(true);
}

// Takes the rate for DataRef and raises it by the partner's percentage: a rate of 5 with 2 percent
// gives 5 * 1.02 = 5.1. A product of zero comes back as 1, which leaves prices unchanged.
double TESelAvizCmd::GetCursZi(int32_t CodMoneda, int32_t CodBanca)
{
    const double curs = GetCursMoneda(CodMoneda, CodBanca, FormatDateTime("dd.mm.yyyy", DataRef)) *
                        (1 + GetProcCursTransf(FPartGestSubunit) / 100);
    // no price is ever multiplied by a missing rate
    return curs == 0 ? 1 : curs;
}

// Builds one rate row for each pair of bank and currency met in ViewNesosite. Needs
// MakeManevraCursuri to have run, since it appends to ManCursuri. Without a MonedaAviz field it
// returns at once and leaves both table and grid as they were.
void TESelAvizCmd::UmpleManCursuri()
{
    TField *moneda = CampSursa("MonedaAviz");
    if (!moneda)
        return;
    // These three fields are optional. Without them the firm's bank is used, the percentage is 0
    // and the currency name stays empty.
    TField *bancaSursa = CampSursa("CodBanca");
    TField *procMaj = CampSursa("ProcMaj");
    TField *simbol = CampSursa("Simbol");
    const int32_t bancaFirma = int32_t(Constanta("BancaCursPUV"));
    TMemTable *clona = ViewNesosite->Clone();
    // The walk goes from the last row to the first, so the percentage and name of a pair come from
    // its lowest row, and rate rows are appended in that reversed order.
    for (clona->Last(); !clona->Bof(); clona->Prior())
    {
        const int32_t codMoneda = clona->FieldByName(moneda->FieldName())->AsInteger();
        // A row with no currency needs no rate.
        if (codMoneda == 0)
            continue;
        // The bank starts as the BancaCursPUV constant. A nonzero bank on the source row replaces
        // it and sets Contract to 1, the mark that colours the row and decides which one is
        // selected at the end.
        int32_t banca = bancaFirma, contract = 0;
        if (bancaSursa)
        {
            const int32_t b = clona->FieldByName(bancaSursa->FieldName())->AsInteger();
            if (b != 0)
            {
                banca = b;
                contract = 1;
            }
        }
        bool gasit = false;
        // The pair is the key: the same currency at two banks gives two rows, while ten lines
        // sharing bank and currency give one.
        for (ManCursuri->First(); !ManCursuri->Eof(); ManCursuri->Next())
            if (ManCursuri->FieldByName("CodBanca")->AsInteger() == banca &&
                ManCursuri->FieldByName("CodMoneda")->AsInteger() == codMoneda)
            {
                gasit = true;
                break;
            }
        if (gasit)
        {
            // For a known pair only the Contract mark is rewritten; the rate already stored is not
            // computed again.
            ManCursuri->Edit();
            ManCursuri->FieldByName("Contract")->SetAsInteger(contract);
            ManCursuri->Post();
            continue;
        }
        ManCursuri->Append();
        ManCursuri->FieldByName("CodBanca")->SetAsInteger(banca);
        ManCursuri->FieldByName("MajCurs")
            ->SetAsFloat(procMaj ? clona->FieldByName(procMaj->FieldName())->AsFloat() : 0);
        ManCursuri->FieldByName("CodMoneda")->SetAsInteger(codMoneda);
        ManCursuri->FieldByName("Moneda")
            ->SetAsString(simbol ? clona->FieldByName(simbol->FieldName())->AsString() : String());
        ManCursuri->FieldByName("Contract")->SetAsInteger(contract);
        // Zero is normalised to 1 in the member itself, and 1 stands for no imposed rate.
        if (CursFacturare == 0)
            CursFacturare = 1;
        // An invoicing rate other than 1 is used for every currency in place of the bank's rate;
        // GetCursZi is asked only when none is imposed.
        double curs = CursFacturare != 1 ? CursFacturare : GetCursZi(codMoneda, banca);
        const int64_t zecimale = GetValInt(codMoneda, "CODMONEDA", "ZECIMALE", "NMONEDE");
        // Rounds to the currency's own number of decimals: with 4 decimals, 4.97656 becomes
        // 4.9766. A currency with zero decimals set keeps its rate unrounded.
        if (zecimale > 0)
            curs = QlvRound(curs, int(zecimale));
        ManCursuri->FieldByName("Curs")->SetAsFloat(curs);
        ManCursuri->Post();
    }
    GCursuri->SetVisible(!ManCursuri->IsEmpty());
    ManCursuri->First();
    // Selects the last row marked Contract, or the first row when none is. The counter starts at 1
    // because record numbers do; marks on rows 2 and 4 of 5 select row 4.
    int rand = 1;
    for (int i = 1; !ManCursuri->Eof(); ManCursuri->Next(), ++i)
        if (ManCursuri->FieldByName("Contract")->AsInteger() != 0)
            rand = i;
    if (!ManCursuri->IsEmpty())
        ManCursuri->SetRecNo(rand);
}

void TESelAvizCmd::GCursuriEditButtonClick(TObject *)
{
    // The button acts only in the Curs column; the name is compared in upper case so its spelling
    // in the column does not matter.
    if (!GCursuri->SelectedField() || UpperCase(GCursuri->SelectedField()->FieldName()) != "CURS")
        return;
    ManCursuri->Edit();
    // the server's rate as it is: no partner percentage, no rounding
    ManCursuri->FieldByName("Curs")->SetAsFloat(GetCursMoneda(ManCursuri->FieldByName("CodMoneda")->AsInteger(),
                                                              ManCursuri->FieldByName("CodBanca")->AsInteger(),
                                                              FormatDateTime("dd.mm.yyyy", DataRef)));
    ManCursuri->Post();
}

void TESelAvizCmd::GCursuriDrawACell(TObject *, TCanvas *Canvas, const TRect &, int, TColumn *, unsigned)
{
    // While the grid paints a row, its data set stands on that row's record, so reading Contract
    // here gives the value of the row being drawn. The checks cover painting before the table
    // exists or is open.
    if (ManCursuri && ManCursuri->Active() && ManCursuri->FieldByName("Contract")->AsInteger() == 1)
        Canvas->Brush()->SetColor(TColor(7721603));
}

// Runs when DCBank first needs its data. The bank module must be allocated before the next lines,
// which reach into DBNBanci.
void TESelAvizCmd::DCBankConnect(TObject *)
{
    TQlvDBModule::AllocModule(DBNBanci, &TDBNBanci::Make, Qlv32_MainSQLConnection);
    DCBank->SetDataSet(DBNBanci->ViewMicBanci->GetView(0));
    DBNBanci->ViewMicBanci->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmNBanci(o); });
    // The search window is hooked through the view's properties, when it has any, so that it opens
    // on the firm's bank.
    if (TQlvDBDataViewProps *p = GetDataViewProps(DCBank->GetDataSet()))
        p->BeforeShowSearch = [this](TObject *Sender, TDataSet *DataSet) { BeforeShowBanci(Sender, DataSet); };
}

void TESelAvizCmd::BeforeShowBanci(TObject *, TDataSet *DataSet)
{
    // This is the same constant that UmpleManCursuri falls back on. If the code is not found, the
    // cursor stays where it was.
    if (DataSet)
        DataSet->Locate("CODBANK", Variant(int64_t(Constanta("BancaCursPUV"))), {});
}

// ---- materials of composite articles

void TESelAvizCmd::MakeManevraMateriale()
{
    // The cumulated mode needs a quantity for each line, the other only the line codes, hence two
    // work tables. The queries below join the whole table, so rows left from an earlier run would
    // bring in their materials too.
    CurataTabla(MaterialeCumulate ? "TMP_MANEVRA_CONSUM" : "TMP_MANEVRA");
    TMemTable *clona = ViewNesosite->Clone();
    // Only lines from which something was taken count.
    clona->SetFilter("PRELUAT <> 0");
    clona->SetFiltered(true);
    if (MaterialeCumulate)
    {
        for (clona->First(); !clona->Eof(); clona->Next())
        {
            // The quantity is pasted into the SQL text, where a decimal comma would split it into
            // two values: "2,5" has to become "2.5".
            const String cant = StringReplace(clona->FieldByName("Preluat")->AsString(), ",", ".", {rfReplaceAll});
            // The autonomous transaction commits the inserted row by itself, without committing
            // whatever the session has pending on the connection.
            Qlv32_MainSQLConnection->ExecuteDirect(
                "DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\rBEGIN\r INSERT INTO TMP_MANEVRA_CONSUM(CODCOMANDA1, CANT) "
                "VALUES (" +
                clona->FieldByName("CodLinieStinsa")->AsString() + "," + cant + ");\rCOMMIT;\rEND;\r");
        }
    }
    else
        SetCoduriFiltru(clona, "CODLINIESTINSA", tfAll, false);
    // The filter is removed so that later use of this table object sees all the lines again.
    clona->SetFiltered(false);
    clona->SetFilter(String());

    // Article type 1 gives 'S', which AdaugaMaterialeCumulate treats as a service line. Types 0, 2
    // and null give '='; other types give null.
    const String tip = "CASE WHEN COALESCE(A.TIPARTICOL, '0') = '0' THEN '=' WHEN COALESCE(A.TIPARTICOL, '0') = '2' "
                       "THEN '=' WHEN COALESCE(A.TIPARTICOL, '0') = '1' THEN 'S' END" +
                       SQL_Cast_AsVarchar();
    // Builds the head of the select and stops before FROM, so that a caller can still add a column
    // such as CANTPROD. It relies on the aliases O, A, NART1LUNA, NTVALUNA and U1, which the joins
    // from nume define.
    auto coloane = [&](const String &Livr1, const String &Obiect, const String &Cant)
    {
        return "SELECT " + Livr1 + " CODLIVR1, " + Obiect + " CODOBIECT, " + Cant +
               " CANT, O.DENUMIRE DENOBIECT, NART1LUNA.CODTVA, NTVALUNA.PROCENT PROCTVA, U1.CODUM1 UMSEC, U1.DEN_UM1 "
               "DENUM, " +
               tip + " TIPLINIE, A.CONTSERVICIU, A.GESTIMPLICITA, A.ARETG ";
    };
    // Must receive the same object expression as coloane. The joins are all LEFT, so a material
    // without an article, monthly VAT or main unit still appears, with nulls.
    auto nume = [&](const String &Obiect)
    {
        return " LEFT JOIN NARTOBJ O ON O.CODOBIECT = " + Obiect +
               " \n LEFT JOIN NART A ON A.CODARTICOL = O.CODARTICOL \n"
               " LEFT JOIN TMP_NART_LUNA NART1LUNA ON NART1LUNA.CODARTICOL = A.CODARTICOL \n"
               " LEFT JOIN TMP_NTVA_LUNA NTVALUNA ON NTVALUNA.CODTVA = NART1LUNA.CODTVA \n"
               " LEFT JOIN NUM1 U1 ON U1.CODUM = A.CODUM AND U1.SECUNDARA = 0 \n";
    };
    // Replaces the previous table, if any, then opens the query and orders the result by the given
    // field.
    auto deschide = [this](std::unique_ptr<TQlvDBSQLTable> &T, const String &Sql, const char *Index,
                           const char *Campuri)
    {
        T = std::make_unique<TQlvDBSQLTable>(nullptr);
        T->SetConnection(Qlv32_MainSQLConnection);
        T->SetSQLText(Sql);
        T->Open();
        T->IndexDefs().Add(Index, Campuri);
        T->SetIndexName(Index);
    };
    if (MaterialeCumulate)
    {
        // Scales each material to the quantity taken. Lines of 10 and 15 on one recipe are first
        // added to 25; a recipe written for 10 that uses 4 of a material then gives 4 * 25 / 10 =
        // 10. Lines with a project go only through the second branch, which the first excludes, so
        // no line counts twice. The outer sum leaves one row per material.
        const String matx =
            "SELECT CODOBIECT, SUM(CANT) CANT FROM ( \n"
            " SELECT MAT.CODOBIECT, MAT.CANT * PC.CANT / COMP.CANT CANT FROM (SELECT L1.CODPRODCOMP, SUM(M.CANT) CANT "
            "FROM TMP_MANEVRA_CONSUM M JOIN LIVR1 L1 ON M.CODCOMANDA1 = L1.CODLIVR1 WHERE COALESCE(L1.CODPRODCOMP, 0) "
            "<> 0 AND COALESCE(L1.CODPROIECT, 0) = 0 GROUP BY L1.CODPRODCOMP) PC \n"
            " JOIN PRODMAT MAT ON MAT.CODPRODCOMP = PC.CODPRODCOMP JOIN PRODCOMP COMP ON COMP.CODPRODCOMP = "
            "PC.CODPRODCOMP \n UNION ALL \n"
            " SELECT PNOD.CODOBIECT, PROX.CANT * PNOD.CANT / PNOD0.CANT CANT FROM (SELECT L1.CODPROIECT, SUM(M.CANT) "
            "CANT FROM TMP_MANEVRA_CONSUM M JOIN LIVR1 L1 ON M.CODCOMANDA1 = L1.CODLIVR1 WHERE COALESCE(L1.CODPROIECT, "
            "0) <> 0 GROUP BY L1.CODPROIECT) PROX \n"
            " JOIN PROIECTNOD PNOD ON PNOD.CODPROIECT = PROX.CODPROIECT AND PNOD.TIP = 3 JOIN PROIECTNOD PNOD0 ON "
            "PNOD0.CODPROIECT = PROX.CODPROIECT AND COALESCE(PNOD0.NODORIGINAL, 0) = 0 \n ) " +
            SQL_AliasUnic() + " GROUP BY CODOBIECT";
        // CODLIVR1 is 0 because a summed material no longer belongs to a single source line. The
        // index on DenObiect makes the materials reach the document in name order.
        deschide(Materiale1, coloane("0", "MATX.CODOBIECT", "MATX.CANT") + " FROM (" + matx + ") MATX \n" +
                                 nume("MATX.CODOBIECT"),
                 "DenObiect", "DenObiect");
    }
    else
        deschide(Materiale1,
                 coloane("L1.CODLIVR1", "MAT.CODOBIECT", "MAT.CANT") +
                     ", COMP.CANT CANTPROD FROM TMP_MANEVRA MAN JOIN LIVR1 L1 ON MAN.CODUNIC = L1.CODLIVR1 \n"
                     " JOIN PRODMAT MAT ON L1.CODPRODCOMP = MAT.CODPRODCOMP \n"
                     " JOIN PRODCOMP COMP ON COMP.CODPRODCOMP = MAT.CODPRODCOMP \n" +
                     nume("MAT.CODOBIECT"),
                 "CodLivr1", "CodLivr1");
    // Project materials are kept per source line, with CANT as stored in the project and CANTPROD
    // beside it, so the reader has to scale them. The LEFT JOIN keeps materials whose project has
    // no base node; their CANTPROD is null.
    deschide(Materiale2,
             coloane("L1.CODLIVR1", "PNOD.CODOBIECT", "PNOD.CANT") +
                 ", PNOD0.CANT CANTPROD FROM TMP_MANEVRA MAN JOIN LIVR1 L1 ON MAN.CODUNIC = L1.CODLIVR1 \n"
                 " JOIN PROIECTNOD PNOD ON PNOD.CODPROIECT = L1.CODPROIECT AND PNOD.TIP = 3 \n"
                 " LEFT JOIN PROIECTNOD PNOD0 ON PNOD0.CODPROIECT = L1.CODPROIECT AND COALESCE(PNOD0.NODORIGINAL, 0) "
                 "= 0 \n" +
                 nume("PNOD.CODOBIECT"),
             "CodLivr1", "CodLivr1");
}

// Expects MakeManevraMateriale to have run with MaterialeCumulate on, since only then does
// Materiale1 hold summed and scaled quantities. Each material becomes one new document row.
void TESelAvizCmd::AdaugaMaterialeCumulate()
{
    if (!Materiale1 || !DocTbl)
        return;
    // A negative position means that the document has no such column, and the value is dropped.
    auto scrie = [this](int32_t Pos, const Variant &v)
    {
        if (Pos >= 0)
            DocTbl->Fields(Pos)->SetValue(v);
    };
    for (Materiale1->First(); !Materiale1->Eof(); Materiale1->Next())
    {
        DocTbl->Append();
        scrie(fDoc_TipLinie, Materiale1->FieldByName("TipLinie")->Value());
        scrie(fDoc_CodObiect, Materiale1->FieldByName("CodObiect")->Value());
        scrie(fDoc_DenObiect, Materiale1->FieldByName("DenObiect")->Value());
        scrie(fDoc_Paritate, Variant(1.0));
        scrie(fDoc_ProcTVA, Materiale1->FieldByName("ProcTVA")->Value());
        // If the record has left insert mode by this point it is reopened, because setting a field
        // in browse state raises an exception.
        if (DocTbl->State() == dsBrowse)
            DocTbl->Edit();
        scrie(fDoc_UM, Materiale1->FieldByName("UMSec")->Value());
        scrie(fDoc_DenUM, Materiale1->FieldByName("DenUM")->Value());
        scrie(fDoc_CodTVA, Materiale1->FieldByName("CodTVA")->Value());
        const int64_t gest = Materiale1->FieldByName("GestImplicita")->AsLargeInt();
        if (fDoc_GestImplicita != -1)
        {
            const int64_t art = GetArtOfObject(Materiale1->FieldByName("CodObiect")->AsLargeInt());
            // The conditions are evaluated left to right: the access check on the store is reached
            // only once the article is known and KConst has been placed on it. If one fails, the
            // row is left without a default store.
            if (art != 0 && KConst && KConst->SetRecordNart(art) && AccesLaGestiunea(gest))
                scrie(fDoc_GestImplicita, Variant(gest));
        }
        if (Materiale1->FieldByName("TipLinie")->AsString() == "S")
        {
            const int64_t cont = Materiale1->FieldByName("ContServiciu")->AsLargeInt();
            scrie(fDoc_ContServiciu, Variant(cont));
            // The account symbol is shown in brackets, so 628 appears as (628).
            if (fDoc_SimbolContServ >= 0)
                scrie(fDoc_SimbolContServ, Variant("(" + GetSimbolCont(cont) + ")"));
            scrie(fDoc_GestAct, Variant(gest));
        }
        // The scaling division can give endless decimals, so the quantity is cut to 7: one third
        // is stored as 0.3333333.
        scrie(fDoc_Cant, Variant(QlvRound(Materiale1->FieldByName("Cant")->AsFloat(), 7)));
        DocTbl->Post();
        // Called after Post, so the callback finds the row already saved.
        if (AfterLineImported)
            AfterLineImported(DocTbl);
    }
}

// ---- extension columns

void TESelAvizCmd::GetCampuriSupl(const String &COD, const String &CI1, const String &ComandaI1, const String &C1,
                                  const String &, String &CampuriComanda1, String &FromComanda1,
                                  const String &IndexCamp)
{
    // Without the extension table both fragments come back empty, and a query that includes them
    // stays valid.
    if (!ExistaTabela(UpperCase(ComandaI1), Qlv32_MainSQLConnection))
    {
        CampuriComanda1 = String();
        FromComanda1 = String();
        return;
    }
    // Besides returning the field list, this call appends the matching columns to AvizeGrid.
    CampuriComanda1 = GetCampuriExtCuInsert(CI1, ComandaI1, IndexCamp) + " \n";
    // The outer join keeps documents that have no extension row. With COD "CODX", C1 "A" and CI1
    // "E" the condition reads A.CODX = E.CODX.
    FromComanda1 = " LEFT OUTER JOIN " + ComandaI1 + " " + CI1 + " ON " + C1 + "." + COD + " = " + CI1 + "." + COD +
                   " \n";
}

// Returns the select fragment and, in the same pass, adds one grid column per field. The fragment
// begins with a comma, so it must follow at least one selected column. Nothing here removes
// columns from an earlier call, so repeating it for the same table adds them again.
String TESelAvizCmd::GetCampuriExtCuInsert(const String &AliasTbl, const String &Tbl, const String &IndexCamp)
{
    String rezultat;
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    // The impossible condition brings the table's structure without any rows.
    q->SetSQLText("SELECT * FROM " + Tbl + " WHERE 1=0");
    q->Open();
    // Remembers each column with its original field name for the caption lookup below; the grid
    // owns the columns.
    std::vector<std::pair<TQlvDBColumn *, String>> adaugate;
    // The first two fields are skipped by position, so their order in the table matters. A table
    // with only two fields gives an empty fragment.
    for (int i = 2; i < q->FieldDefs().Count(); ++i)
    {
        const TFieldDef &d = q->FieldDefs().Items(i);
        ++SuplIndex;
        // The prefix keeps fields of the same name from different extension tables apart: CULOARE
        // with index "1" becomes S1_CULOARE. The grid column must use this alias too, or it would
        // find no field.
        const String fld = "S" + IndexCamp + "_" + d.Name;
        rezultat += ", " + AliasTbl + "." + d.Name + " as " + fld;
        auto *c = static_cast<TQlvDBColumn *>(AvizeGrid->Columns()->Add());
        // DataType is 2 for dates, 1 for decimals and 0 for everything else, so integer fields
        // also end up left-aligned.
        if (d.DataType == ftTimeStamp || d.DataType == ftDateTime)
        {
            c->DataType = 2;
            c->SetAlignment(taCenter);
        }
        else if (d.DataType == ftFMTBcd || d.DataType == ftBCD)
        {
            c->DataType = 1;
            c->SetAlignment(taRightJustify);
        }
        else
        {
            c->DataType = 0;
            c->SetAlignment(taLeftJustify);
        }
        c->SetQlvButtonStyle(cbsNone);
        c->SetFieldName(fld);
        c->Title()->SetAlignment(taCenter);
        // The raw field name serves as caption until a configured one is found below.
        c->Title()->SetCaption(d.Name);
        c->Title()->SetColor(TColor(0xFFE6CC));
        c->SetWidth(50);
        c->SetVisible(true);
        c->SetTranslateValue(false);
        c->SetHidden(false);
        c->SetIsSecondary(false);
        c->SetDynamicWidth(true);
        c->InvisibleWidth = 0;
        c->LookupStyle = lcsView;
        c->Separator = ";";
        c->SetLockable(false);
        c->SetLockableCheck(false);
        c->SetOldVisible(true);
        c->SetCanSelect(true);
        c->SetSortable(true);
        c->SetReadOnly(true);
        adaugate.emplace_back(c, d.Name);
    }
    q->Close();
    q->SetSQLText("SELECT * FROM CfgTables WHERE UPPER(NUMETABELA) = '" + UpperCase(Tbl) + "'");
    q->Open();
    if (!q->IsEmpty())
    {
        // The table's code is taken from the first column of CfgTables, so that column's position
        // matters.
        const String cod = q->Fields(0)->AsString();
        q->Close();
        q->SetSQLText("SELECT * FROM CfgTables1 WHERE CODCFGTABLE = " + cod);
        q->Open();
        // Names are compared without regard to case, since the database and the configuration may
        // spell them differently. A field with no configured entry keeps its own name as caption.
        for (auto &[c, nume] : adaugate)
            if (q->Locate("NUMECAMP", Variant(nume), {loCaseInsensitive}))
                c->Title()->SetCaption(q->FieldByName("CAPTION")->AsString());
    }
    return rezultat;
}
