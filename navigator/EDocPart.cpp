// The partner's documents.
#include "navigator/EDocPart.h"

#include "tools/QlvTools.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/rtl/SysUtils.h"

#include <tuple>

namespace
{
// One kind of document: its caption, table, key, partner column, series, date and value expressions.
struct TSursaDoc
{
    // Column names and SQL expressions pasted into the query as they stand. The text "NULL" fills
    // a column the kind does not supply, while a null Anulat leaves out the filter on cancelled
    // documents.
    const char *Tip, *Tabela, *Cheie, *Partener, *Serie, *Data, *Valoare, *Anulat;
};
const TSursaDoc Surse[] = {
    {"Intrari", "INTRARI", "CODINTR", "PARTENER", "SERIADOC", "DATADOC", "VALDOC", "ANULAT"},
    {"Iesiri", "IESIRI", "CODIES", "PARTENER", "SERIADOC", "DATADOC", "VALDOC", "ANULAT"},
    {"Comenzi", "COMANDA", "CODCOMANDA", "PARTENER", "SERIADOC", "DATADOC", "VALOARE", "ANULAT"},
    {"Oferte", "OFERTA", "CODOFERTA", "PARTENER", "NULL", "DATASTART", "NULL", "ANULAT"},
    {"Contracte", "CONTRACT", "CODCONTRACT", "PARTENER", "SERIADOC", "DATADOC", "NULL", "ANULAT"},
    {"Reclamatii", "RECLAMATII", "CODRECLAMATIE", "CODPART", "SERIADOC", "DATADOC", "NULL", nullptr},
    {"Oportunitati", "OPORTUNITATI", "CODOPORTUNITATE", "CODPARTENER", "SERIADOC", "DATADOC", "VENITESTIMAT", nullptr},
};
} // namespace

// Builds the grid and its dataset without running a query; the rows come from Incarca when the
// form is shown. The components are owned by the form, so the destructor has nothing to free.
TEDocPart::TEDocPart(TComponent *AOwner) : TForm(AOwner)
{
    SetName("EDocPart");
    SetCaption("Istoric partener");
    SetBounds(60, 60, 760, 480);
    Docs = new TQlvDBSQLTable(this);
    Docs->SetName("Docs");
    FSursa = new TDataSource(this);
    FSursa->SetDataSet(Docs);
    Grid = new TQlvDBGrid(this);
    Grid->SetName("Grid");
    Grid->SetParent(this);
    Grid->SetAlign(alClient);
    Grid->SetDataSource(FSursa);
    // The field names must match the column aliases that Incarca gives in its SELECT. CODDOC is
    // selected too but has no column here.
    for (const auto &[f, t, w] : {std::tuple{"TIP", "Document", 120}, std::tuple{"SERIADOC", "Serie", 70},
                                  std::tuple{"NRDOC", "Numar", 90}, std::tuple{"DATADOC", "Data", 90},
                                  std::tuple{"VALOARE", "Valoare", 110}})
    {
        TColumn *c = Grid->Columns()->Add();
        c->SetFieldName(f);
        c->Title()->SetCaption(t);
        c->SetWidth(w);
    }
}

TEDocPart::~TEDocPart() = default;

// Joins one SELECT per entry of Surse into a single list of the partner's documents.
void TEDocPart::Incarca()
{
    const String p = IntToStr(CodPart), c = SQL_Cast_AsVarchar();
    String sql;
    for (const TSursaDoc &s : Surse)
    {
        if (!sql.isEmpty())
            sql += " UNION ALL ";
        // Each branch must give the same columns in the same order for the union. The offers
        // branch, for example, has NULL as SERIADOC and VALOARE and takes DATASTART as DATADOC.
        // NRDOC is cast to text so that the numbers of all kinds share one type.
        sql += String("SELECT '") + s.Tip + "'" + c + " TIP, " + s.Cheie + " CODDOC, " + s.Serie + c + " SERIADOC, CAST(NRDOC AS VARCHAR(30)) NRDOC, " + s.Data + " DATADOC, " + s.Valoare +
               " VALOARE FROM <OWNER>." + s.Tabela + " WHERE " + s.Partener + " = " + p;
        // An empty flag counts as 0, so documents never marked as cancelled stay in the list.
        if (s.Anulat)
            sql += String(" AND COALESCE(") + s.Anulat + ", 0) = 0";
    }
    Docs->Close();
    Docs->SetConnection(NVLConnection(Qlv32_MainSQLConnection));
    // Newest first, undated documents last. NRDOC is text here, so within one date and kind "10"
    // comes before "9".
    Docs->SetSQLText("SELECT * FROM (" + sql + ") a_pg ORDER BY DATADOC DESC NULLS LAST, TIP, NRDOC");
    Docs->Open();
}

void TEDocPart::DoShow()
{
    TForm::DoShow();
    // Runs at each showing, so CodPart must be set before the form is shown, and a reused form
    // reloads its rows.
    Incarca();
}
