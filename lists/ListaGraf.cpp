/*
 * Loads and stores a chart's settings as one row of a database table. A single table of columns,
 * each with a getter and a setter, drives both directions, so reading and writing cover the same
 * fields. Loading tries the list's own row first and then the user's default row; saving deletes
 * both and inserts both again from the same chart object. The series name, the RAZA value and the
 * binary chart definition lie outside that table and are handled by hand.
 */
#include "lists/ListaGraf.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/grafic.h"

#include "platform/db/Fields.h"
#include "platform/db/Params.h"

#include <functional>
#include <vector>

namespace
{
struct Col
{
    // Upper case here; WriteRow lowers it and uses it both as column name and as parameter name,
    // so it must be unique in the table.
    const char* name;
    std::function<int64_t(const Tgraf&)> get;
    std::function<void(Tgraf&, int64_t)> set;
    bool optional = false;   // mark and background columns: kept when the row has none
};

// The cast back to the field's own type lets one macro serve integers, enumerations and colours,
// all carried as int64_t.
#define QLV_INT(col, field) Col {col, [](const Tgraf& g) { return int64_t(g.field); }, \
    [](Tgraf& g, int64_t v) { g.field = decltype(g.field)(v); }}
#define QLV_BOOL(col, field) Col {col, [](const Tgraf& g) { return int64_t(g.field ? 1 : 0); }, \
    [](Tgraf& g, int64_t v) { g.field = v != 0; }}
// Copies the entry and flags the copy; the lambda is called on the spot so that the result can
// stand in the initializer list.
#define QLV_OPT(c) [] { Col x = c; x.optional = true; return x; }()

const std::vector<Col>& Cols()
{
    // Built once, on the first call. Order matters when two entries share a field: EAXVERT follows
    // VERTICAL, so a non-null EAXVERT decides the value read.
    static const std::vector<Col> cols = {
        QLV_INT("TIP", fTipGraf), QLV_BOOL("IS3D", is3d),
        Col {"INVERSAT", [](const Tgraf& g) { return int64_t(g.GraficNormal ? 0 : 1); },
             [](Tgraf& g, int64_t v) { g.GraficNormal = v == 0; }},
        QLV_INT("PROCALTE", Altele), QLV_BOOL("ROUNDPIE", RoundPie), QLV_INT("BARWIDTH", BarWidth),
        QLV_BOOL("AREETICHETA", AreEticheta), QLV_INT("TIPETICHETA", TipEticheta),
        QLV_INT("ALINIAMENTLEG", AliniamentLeg), QLV_INT("TIPMULTIBAR", TipMultiBar), QLV_INT("TIPBAR", TipBar),
        QLV_INT("TIPROUND", TipRound), QLV_INT("TRANSPARENTA", Transparenta), QLV_BOOL("VERTICAL", Vertical),
        QLV_BOOL("EAXVERT", Vertical), QLV_INT("CHARTCOLOR", ChartColor), QLV_INT("PALETACULORI", PaletaCulori),
        // of each pair the second wins when read; both are written
        QLV_INT("DEEP3D", Chart3DPercent), QLV_INT("CHART3DPERCENT", Chart3DPercent),
        QLV_INT("ANGLE3D", OrthoAngle), QLV_INT("ORTHOANGLE", OrthoAngle), QLV_INT("PERSPECTIVE", Perspective),
        QLV_INT("TILT", Tilt), QLV_BOOL("ISSMOOTH", IsSmooth), QLV_INT("BEVELPERCENT", BevelPercent),
        QLV_INT("ROTATIONANGLE", RotationAngle), QLV_INT("EXPLODEBIGGEST", ExplodeBiggest),
        QLV_BOOL("CHECKBOXES", CheckBoxes), QLV_INT("LINEPEN", LinePen),
        QLV_OPT(QLV_BOOL("EONBAR", OnBar)), QLV_OPT(QLV_BOOL("ETRANSP", Transp)), QLV_OPT(QLV_BOOL("EBOLD", Bold)),
        QLV_OPT(QLV_BOOL("EALB", Albe)), QLV_OPT(QLV_BOOL("EVERT", VertMark)),
        QLV_OPT(QLV_BOOL("BGRADIENT", Gradient)), QLV_OPT(QLV_INT("BSTARTCOLOR", ChartColorStart)),
        QLV_OPT(QLV_INT("BMIDCOLOR", ChartColorMid)), QLV_OPT(QLV_INT("BENDCOLOR", ChartColorEnd)),
    };
    return cols;
}
#undef QLV_INT
#undef QLV_BOOL
#undef QLV_OPT

bool ReadRow(TQlvSQLConnection* Conn, int64_t ListId, int64_t ListVer, Tgraf* G, bool withSerie)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn);
    q.SQL().SetText("select * from qlvadmin.listgraf where listid = :lid and listver = :lver");
    q.ParamByName("lid").SetAsLargeInt(ListId);
    q.ParamByName("lver").SetAsLargeInt(ListVer);
    q.Open();
    // Leaves before touching G, so the caller can try another row.
    if (q.Eof())
        return false;
    // the mark and background values come only with a row that has them
    const bool marks = !q.FieldByName("EONBAR")->IsNull();
    for (const Col& c : Cols()) {
        TField* f = q.FieldByName(c.name);
        // A null column keeps the value G already has.
        if (f->IsNull() || (c.optional && !marks))
            continue;
        c.set(*G, f->AsLargeInt());
    }
    if (!q.FieldByName("RAZA")->IsNull())
        G->Raza = int(q.FieldByName("RAZA")->AsLargeInt());
    if (withSerie)
        G->SerieCurenta = q.FieldByName("SERIECURENTA")->AsString();
    TField* cfg = q.FieldByName("TEECFG");
    // Tells the caller whether MS was filled from this row.
    G->TeeCfg = !cfg->IsNull();
    if (G->TeeCfg)
        G->MS->SetBytes(cfg->AsBytes());
    return true;
}

void WriteRow(TQlvSQLConnection* Conn, int64_t ListId, int64_t ListVer, Tgraf* G)
{
    String names = "listid, listver, seriecurenta, teecfg", values = ":lid, :lver, :serie, :cfg";
    TParams p;
    p.CreateParam(ftLargeint, "lid", ptInput).SetAsLargeInt(ListId);
    p.CreateParam(ftLargeint, "lver", ptInput).SetAsLargeInt(ListVer);
    p.CreateParam(ftString, "serie", ptInput).SetAsString(G->SerieCurenta);
    p.CreateParam(ftBlob, "cfg", ptInput).SetAsBytes(G->MS->Bytes());
    // One pass builds names, placeholders and parameters together, so the three stay matched.
    for (const Col& c : Cols()) {
        names += ", " + String(c.name).toLower();
        values += ", :" + String(c.name).toLower();
        p.CreateParam(ftLargeint, String(c.name).toLower(), ptInput).SetAsLargeInt(c.get(*G));
    }
    Conn->ExecSQL("insert into qlvadmin.listgraf (" + names + ") values (" + values + ")", p);
}
}

bool CitesteSetariGrafic(TQlvSQLConnection* Conn, int64_t ListId, int64_t ListVer, int64_t UserId, Tgraf* G)
{
    // The default row is read only when the list has none; it is keyed by list 0 with the user's
    // id in place of the version.
    return ReadRow(Conn, ListId, ListVer, G, true) || ReadRow(Conn, 0, UserId, G, false);
}

void SalveazaSetariGrafic(TQlvSQLConnection* Conn, int64_t ListId, int64_t ListVer, int64_t UserId, Tgraf* G)
{
    TParams p;
    p.CreateParam(ftLargeint, "lid", ptInput).SetAsLargeInt(ListId);
    p.CreateParam(ftLargeint, "lver", ptInput).SetAsLargeInt(ListVer);
    p.CreateParam(ftLargeint, "uid", ptInput).SetAsLargeInt(UserId);
    // WriteRow only inserts, so the old rows have to go first.
    Conn->ExecSQL("delete from qlvadmin.listgraf where (listid = :lid and listver = :lver) or "
                  "(listid = 0 and listver = :uid)", p);
    WriteRow(Conn, ListId, ListVer, G);
    WriteRow(Conn, 0, UserId, G);
}
