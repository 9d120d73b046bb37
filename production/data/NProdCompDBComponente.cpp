// A recipe's components copied onto an order line: its product, materials and results scaled to the accepted
// quantity and the batch multiple, and its operations scheduled backwards from the line's deadline.
#include "production/data/NProdCompDB.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/NGestDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace retete_componente
{
// A null dataset, a missing column and a NULL value all read as 0, so callers can ask for columns
// that a given table may lack. The price of that is that a stored zero and an absent value look
// the same.
double RealC(TDataSet *d, const char *c)
{
    TField *f = d ? d->FindField(c) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// Codes are read through a double and rounded to the nearest integer, so 41.9999 gives 42 instead
// of being cut to 41. As in RealC, 0 stands for an absent value, which is why callers test codes
// with > 0.
int64_t CodC(TDataSet *d, const char *c)
{
    TField *f = d ? d->FindField(c) : nullptr;
    return f && !f->IsNull() ? static_cast<int64_t>(std::llround(f->AsFloat())) : 0;
}

// The target's columns are written by name; one the working table does not keep is left out.
void Pune(TDataSet *d, const char *c, const Variant &v)
{
    if (TField *f = d->FindField(c))
    {
        // A null variant empties the column instead of writing 0. The material rows rely on this
        // to clear D2, D3 and TipEchiv.
        if (v.IsNull())
            f->Clear();
        else
            f->SetValue(v);
    }
}

int64_t Constanta(TKConst *k, const String &s)
{
    // Without constants of its own the caller gets the global ones. When neither exists, or the
    // constant is not found, the result is 0, and the callers' tests against 1, 2, 4 or 5 then
    // fail, so no special rule applies.
    k = k ? k : KConst;
    if (!k)
        return 0;
    TConstObj *c = k->GetConstObj(s, true);
    return c ? c->AsInteger() : 0;
}

// The rows of the order line only, emptied; new keys below every key the table holds.
int64_t Goleste(TDataSet *T, int64_t Linie)
{
    // The filter must be off while the keys are scanned, since a key used by another order line
    // would otherwise be missed and could be given out twice.
    T->SetFiltered(false);
    // Starting from 0 means that positive keys have no effect and new rows get negative ones. If
    // the lowest key is -3, the function returns -3 and the caller's first row becomes -4; in an
    // empty table it becomes -1.
    int64_t cheie = 0;
    for (T->First(); !T->Eof(); T->Next())
        cheie = std::min(cheie, T->Fields(0)->AsLargeInt());
    // From here the table shows just this line's rows, so the deletion below leaves the other
    // order lines alone.
    T->SetFilter("CodComanda1 = " + IntToStr(Linie));
    T->SetFiltered(true);
    T->Last();
    while (!T->IsEmpty())
    {
        T->Last();
        T->Delete();
    }
    // the callers walk the table whole afterwards (and a new row has no line yet for the filter to read)
    T->SetFiltered(false);
    return cheie;
}

// The caller owns the returned query, which is already open; the connection is borrowed and has to
// outlive it.
std::unique_ptr<TQlvDBSQLTable> Deschide(TQlvSQLConnection *c, const String &Sql)
{
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(c);
    q->SetSQLText(Sql);
    q->Open();
    return q;
}
} // namespace retete_componente
using namespace retete_componente;

namespace NProdCompDB
{
namespace
{
void Materiale(TDataSet *ProdMat, TDataSet *Comanda1, int &aMDS, int64_t CodReteta, double CantReteta,
               double CantUM1Reteta, double PretReteta, bool NoSemif, TQlvSQLConnection *Connection, TKConst *aKConst,
               bool Detaliu);
void PuneRetetaLaPU(TDataSet *Comanda1, double Pret)
{
    // An edit already under way is continued instead of being opened again. The Post that follows
    // also saves whatever other changes were pending on the order line.
    if (Comanda1->State() != dsEdit && Comanda1->State() != dsInsert)
        Comanda1->Edit();
    Comanda1->FieldByName("PU")->SetAsFloat(Pret);
    Comanda1->Post();
}
} // namespace

// Settles the line's price first and builds the rows afterwards. The order matters, because the
// product row copies PU from the order line.
void GetRecordsProdMat(TDataSet *ProdMat, TDataSet *Comanda1, int &aMDS, int64_t CodReteta, double CantReteta,
                       double CantUM1Reteta, double PretReteta, TDateTime DataRef, double PretCmdCli)
{
    // the line's price: the recipe's, the served client line's, or the article's reference price, as the firm says
    const int64_t regula = ProdCompDB && ProdCompDB->Constanta ? ProdCompDB->Constanta("PretCmdInt")
                                                               : Constanta(nullptr, "PretCmdInt");
    // Rule 1 asks the user only when the recipe costs more: with 12.5 in the recipe and 10 on the
    // client line the question appears, with equal prices it does not. Any answer but yes leaves
    // PU as it was.
    if (regula == 1 && PretReteta > PretCmdCli)
    {
        if (MultiLangMsgDlg(Format("Pretul din linia de comanda este mai mic decat cel din reteta## %s < %s ## "
                                   "Modificam pretul in linia de comanda cu pretul retetei ?",
                                   {FloatToStr(PretCmdCli), FloatToStr(PretReteta)}),
                            String(), mtWarning, taCenter, {mbYes, mbNo}, mbYes, 0) == mrYes)
            PuneRetetaLaPU(Comanda1, QlvRound(PretReteta, 7));
    }
    else if (regula == 2)
        PuneRetetaLaPU(Comanda1, QlvRound(PretReteta, 7));
    else if (regula == 4 || regula == 5)
    {
        // Rules 4 and 5 try the client line's price, then the article's reference price, then the
        // recipe's price. If there is no client price and the article's record cannot be selected,
        // PU stays unchanged.
        TQlvSQLConnection *c = NVLConnection(nullptr);
        if (PretCmdCli > 0)
            PuneRetetaLaPU(Comanda1, QlvRound(PretCmdCli, 7));
        else if (KConst && c && KConst->SetRecordNartObj1(CodC(Comanda1, "CodObiect"), c->VS.AnLucru, c->VS.LunaLucru))
        {
            TDataSet *o = KConst->GetNArtObj1();
            const double ref = RealC(o, "PretReferinta");
            const int64_t moneda = CodC(o, "CodMoneda");
            // A reference price with a currency code is multiplied by the rate for DataRef, so 10
            // at a rate of 4.5 gives 45. Without a currency code it is taken as it stands, and a
            // zero one gives way to the recipe's price.
            if (ref != 0)
                PuneRetetaLaPU(Comanda1, moneda > 0 ? ref * GetCursMoneda(int32_t(moneda), int32_t(GetBancaProdV()),
                                                                          FormatDateTime("dd.mm.yyyy", DataRef))
                                                    : ref);
            else
                PuneRetetaLaPU(Comanda1, QlvRound(PretReteta, 7));
        }
    }
    // Passing true for Detaliu also switches off the price rule inside Materiale, so the user is
    // not asked a second time. The null connection and constants select the defaults.
    Materiale(ProdMat, Comanda1, aMDS, CodReteta, CantReteta, CantUM1Reteta, PretReteta, false, nullptr, nullptr,
              true);
}

void GetRecordsProdMat1(TDataSet *ProdMat, TDataSet *Comanda1, int &aMDS, int64_t CodReteta, double CantReteta,
                        double CantUM1Reteta, double PretReteta, TDateTime, bool NoSemif,
                        TQlvSQLConnection *Connection, TKConst *aKConst)
{
    // The price rule is left to Materiale here, which handles rules 1 and 2; under any other value
    // PU keeps what the order line already holds. The date argument is not used.
    Materiale(ProdMat, Comanda1, aMDS, CodReteta, CantReteta, CantUM1Reteta, PretReteta, NoSemif, Connection, aKConst,
              false);
}

namespace
{
// Replaces the line's rows with one product row (Tip 0), then the materials (Tip 1) and the
// results (Tip 2), all scaled from the recipe's quantity to the accepted one. The batch multiple
// is known once the materials have been read, so it is applied in a last pass. Comanda1 must stand
// on the order line being built.
void Materiale(TDataSet *ProdMat, TDataSet *Comanda1, int &aMDS, int64_t CodReteta, double CantReteta,
               double CantUM1Reteta, double PretReteta, bool NoSemif, TQlvSQLConnection *Connection, TKConst *aKConst,
               bool Detaliu)
{
    aMDS = 1;
    TQlvSQLConnection *c = NVLConnection(Connection);
    const int64_t linie = Comanda1->Fields(0)->AsLargeInt();
    int64_t cheie = Goleste(ProdMat, linie);
    const String r = IntToStr(CodReteta);
    // The left joins keep a material whose article or unit is missing, with empty names. Limiting
    // the unit to SECUNDARA = 0 keeps secondary units from repeating the material. With NoSemif,
    // materials of Tip below 3 are left out.
    auto mat = Deschide(c, "SELECT PM.CODMAT, PM.CODOBIECT, COALESCE(PM.CANT,0) CANT, COALESCE(PM.PRET,0) PRET, PM.D1, "
                           "PM.D2, PM.D3, PM.INDEXLOCAL, COALESCE(PM.CANTUM1,0) CANTUM1, PM.CONSUM CONSUMOPTIM, PM.TIP, "
                           "PM.CODMAN, O.DENUMIRE, UM1.DEN_UM1 DEN_UM, UM1.CODUM1, A.RELATIEUM1, A.UM1, PM.COPYD1, PM.COPYD2, "
                           "PM.COPYD3, O.CODINTERN, O.CODEXTERN, COALESCE(A.PARITATED1,1) * COALESCE(A.PARITATED2,1) * "
                           "COALESCE(A.PARITATED3,1) PARITATEDURI FROM "
                           "<OWNER>.PRODMAT PM INNER JOIN <OWNER>.PRODCOMP P ON P.CODPRODCOMP = PM.CODPRODCOMP LEFT "
                           "JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = PM.CODOBIECT LEFT JOIN <OWNER>.NART A ON "
                           "A.CODARTICOL = O.CODARTICOL LEFT JOIN <OWNER>.NUM1 UM1 ON A.CODUM = UM1.CODUM AND "
                           "UM1.SECUNDARA = 0 WHERE PM.CODPRODCOMP = " +
                               r + (NoSemif ? String(" AND PM.Tip >= 3") : String()) +
                               " ORDER BY PM.INDEXLOCAL, PM.CODMAT");
    // NoSemif has no effect here: the recipe's results are copied whole in both builds.
    auto rez = Deschide(c, "SELECT PR.*, O.DENUMIRE, UM1.DEN_UM1 DEN_UM, UM1.CODUM1, A.RELATIEUM1, A.UM1, O.CODINTERN, "
                           "O.CODEXTERN FROM <OWNER>.PRODREZ PR LEFT JOIN "
                           "<OWNER>.NARTOBJ O ON O.CODOBIECT = PR.CODOBIECT LEFT JOIN <OWNER>.NART A ON A.CODARTICOL = "
                           "O.CODARTICOL LEFT JOIN <OWNER>.NUM1 UM1 ON A.CODUM = UM1.CODUM AND UM1.SECUNDARA = 0 WHERE "
                           "PR.CODPRODCOMP = " +
                               r + " ORDER BY PR.INDEXLOCAL, PR.CODREZ");
    // the line's price from the recipe, as the firm says
    const int64_t pretCmdInt = Detaliu ? 0 : Constanta(aKConst, "PretCmdInt");
    // Rule 1 compares with the price now on the order line, whereas GetRecordsProdMat compares
    // with the client price it was given.
    const double pu = RealC(Comanda1, "PU");
    bool iaPret = pretCmdInt == 2;
    if (pretCmdInt == 1 && pu < PretReteta)
        iaPret = MultiLangMsgDlg(Format("Pretul din linia de comanda este mai mic decat cel din reteta## %s < %s ## "
                                        "Modificam pretul in linia de comanda cu pretul retetei ?",
                                        {FloatToStr(pu), FloatToStr(PretReteta)}),
                                 String(), mtWarning, taCenter, {mbYes, mbNo}, mbYes, 0) == mrYes;
    // The new price is posted before the product row is built, so that row reads the changed PU.
    if (iaPret)
    {
        if (Comanda1->State() != dsEdit && Comanda1->State() != dsInsert)
            Comanda1->Edit();
        Comanda1->FieldByName("PU")->SetAsFloat(QlvRound(PretReteta, 7));
        Comanda1->Post();
    }
    const double acceptat = RealC(Comanda1, "CantAcceptat");
    // A zero or missing parity counts as 1; otherwise every scaled quantity would become 0.
    const double paritate = RealC(Comanda1, "Paritate") == 0 ? 1 : RealC(Comanda1, "Paritate");
    // A recipe without a quantity counts as made for 1, which keeps the divisions by lot defined.
    const double lot = CantReteta == 0 ? 1 : CantReteta;
    // Leaves the new row in insert state, so the caller must fill in the rest and post it before
    // the next call. Keys count downwards from the lowest one found by Goleste, which keeps them
    // unique in the table.
    const auto comun = [&](int Tip, int64_t Obiect, const String &Den)
    {
        ProdMat->Append();
        ProdMat->Fields(0)->SetAsLargeInt(--cheie);
        Pune(ProdMat, "CodComanda1", Variant(static_cast<long long>(linie)));
        Pune(ProdMat, "CodObiect", Variant(static_cast<long long>(Obiect)));
        Pune(ProdMat, "Tip", Variant(Tip));
        Pune(ProdMat, "Den_Obiect", Variant(Den));
        Pune(ProdMat, "Den_Orig", Variant(Den));
        // The original object and name start equal to the current ones, with an equivalence parity
        // of 1.
        Pune(ProdMat, "CodObiectOrig", Variant(static_cast<long long>(Obiect)));
        Pune(ProdMat, "TipEchiv", Variant(0));
        Pune(ProdMat, "ParitateEchiv", Variant(1.0));
    };
    const auto cantitati = [&](double q)
    {
        Pune(ProdMat, "Cant", Variant(q));
        Pune(ProdMat, "Rest", Variant(q));
    };
    // the product itself
    comun(0, CodC(Comanda1, "CodObiect"), Comanda1->FindField("DenObiect") ? Comanda1->FieldByName("DenObiect")->AsString()
                                                                          : String());
    // The product is not divided by the recipe's lot, as its quantity comes from the order itself:
    // 50 accepted with parity 2 gives 100.
    cantitati(acceptat * paritate);
    Pune(ProdMat, "Pret", Variant(RealC(Comanda1, "PU")));
    for (const char *d : {"D1", "D2", "D3"})
        Pune(ProdMat, d, Variant(RealC(Comanda1, d)));
    Pune(ProdMat, "UMSec", Variant(static_cast<long long>(CodC(Comanda1, "UMSec"))));
    Pune(ProdMat, "CodUM1", Variant(static_cast<long long>(CodC(Comanda1, "UMSec"))));
    if (TField *f = Comanda1->FindField("DenUM"))
        Pune(ProdMat, "Den_UM", Variant(f->AsString()));
    // the product leads the line's rows
    Pune(ProdMat, "IndexLocal", Variant(0));
    if (Detaliu)
    {
        Pune(ProdMat, "CantUM1", Variant(RealC(Comanda1, "AcceptUM1")));
        Pune(ProdMat, "RelatieUM1", Variant(static_cast<long long>(CodC(Comanda1, "RelatieUM1"))));
        Pune(ProdMat, "UM1", Variant(static_cast<long long>(CodC(Comanda1, "UM1"))));
        for (const char *k : {"CodIntern", "CodExtern"})
            if (TField *f = Comanda1->FindField(k))
                Pune(ProdMat, k, Variant(f->AsString()));
    }
    ProdMat->Post();
    // With this constant set to 1, materials keep the recipe's own dimensions instead of taking
    // them from the ordered article. It matters only to the order form's build.
    const bool dimProprii = Detaliu && Constanta(nullptr, "ConsDInd") == 1;
    int64_t multiplu = 1;
    for (mat->First(); !mat->Eof(); mat->Next())
    {
        const double cant = RealC(mat.get(), "CANT");
        const int64_t tip = CodC(mat.get(), "TIP");
        // For a recipe made for 10 that uses 2 of a material, 50 accepted at parity 1 gives 2 * 50
        // / 10 = 10. Tip 5 is a fixed quantity and stays 2 whatever is accepted.
        double q = tip == 5 ? cant : QlvRound(cant * acceptat * paritate / lot, 7);
        // The multiple is the whole number of times the material's quantity fits into CONSUMOPTIM:
        // 12.5 over 4 gives 3. When several materials have a CONSUMOPTIM, the last one in recipe
        // order decides for the whole line.
        if (RealC(mat.get(), "CONSUMOPTIM") > 0 && cant != 0)
            multiplu = Trunck(RealC(mat.get(), "CONSUMOPTIM") / cant);
        comun(1, CodC(mat.get(), "CODOBIECT"), mat->FieldByName("DENUMIRE")->AsString());
        Pune(ProdMat, "Pret", Variant(RealC(mat.get(), "PRET")));
        for (const char *d : {"D1", "D2", "D3"})
            Pune(ProdMat, d, Variant(RealC(mat.get(), d)));
        // the order form's build: a material measured by dimensions takes them from the ordered article
        const int relM = int(CodC(mat.get(), "RELATIEUM1"));
        const int64_t um1M = CodC(mat.get(), "UM1");
        double dm[3] = {RealC(mat.get(), "D1"), RealC(mat.get(), "D2"), RealC(mat.get(), "D3")};
        // The columns start with the recipe's own dimensions, so those values are written back
        // when nothing below replaces them.
        Variant col[3] = {Variant(dm[0]), Variant(dm[1]), Variant(dm[2])};
        // Overrides the 0 set by comun. In this build TipEchiv stays empty unless the material
        // turns out to be measured by dimensions.
        if (Detaliu)
            Pune(ProdMat, "TipEchiv", Variant::Null());
        if (Detaliu && um1M > 0 && relM > 0 && (dm[0] > 0 || dm[1] > 0 || dm[2] > 0))
        {
            const int relC = int(CodC(Comanda1, "RelatieUM1"));
            const int64_t um1C = CodC(Comanda1, "UM1");
            int tipEchiv = 0;
            // The order's dimensions are used only if the ordered article has a unit and a
            // relation of its own and the constant does not forbid it. Otherwise the recipe's
            // dimensions stay and TipEchiv is 0.
            if (!(um1C < 1 || relC < 1 || dimProprii))
            {
                const double o[3] = {RealC(Comanda1, "D1"), RealC(Comanda1, "D2"), RealC(Comanda1, "D3")};
                const double cp[3] = {RealC(mat.get(), "COPYD1"), RealC(mat.get(), "COPYD2"), RealC(mat.get(), "COPYD3")};
                int P[3], M[3];
                for (int i = 0; i < 3; ++i)
                {
                    // P tells which dimensions count for the ordered article and M which count for
                    // the material. DimensiuneActiva numbers them from 1, hence i + 1.
                    P[i] = DimensiuneActiva(i + 1, relC) ? 1 : 0;
                    M[i] = DimensiuneActiva(i + 1, relM) ? 1 : 0;
                }
                // When the material uses its second dimension, each one is copied separately: a
                // factor of 2 on an ordered 1.5 gives 3, and a factor of 0 keeps the recipe's
                // value. A nonzero factor on a dimension inactive on either side gives 0.
                if (M[1] == 1)
                    for (int i = 0; i < 3; ++i)
                        col[i] = Variant(cp[i] != 0 ? M[i] * P[i] * cp[i] * o[i] : dm[i]);
                else
                {
                    // Otherwise the ordered dimensions are added up into one. With factors 2, 2, 0
                    // and an active first and second dimension of 1.5 and 0.8, the result is 3 +
                    // 1.6 = 4.6.
                    col[0] = Variant(P[0] * cp[0] * o[0] + P[1] * cp[1] * o[1] + P[2] * cp[2] * o[2]);
                    col[1] = Variant::Null();
                    col[2] = Variant::Null();
                }
                const auto zero = [&](int i) { return M[i] == 1 && (col[i].IsNull() || col[i].AsFloat() == 0); };
                // 7 marks a material with at least one active dimension still empty or zero; 6
                // means that all its active dimensions have a value.
                tipEchiv = zero(0) || zero(1) || zero(2) ? 7 : 6;
            }
            Pune(ProdMat, "D1", col[0]);
            Pune(ProdMat, "D2", col[1]);
            Pune(ProdMat, "D3", col[2]);
            Pune(ProdMat, "TipEchiv", Variant(tipEchiv));
            // With a unit on the order line, the quantity worked out earlier is replaced by one
            // computed from the dimensions just chosen, empty ones counting as 0.
            if (um1C > 0)
            {
                const auto v = [&](int i) { return col[i].IsNull() ? 0.0 : col[i].AsFloat(); };
                q = GetSpecificCantUM(CodC(mat.get(), "CODUM1"), 0, false, true, relM, v(0), v(1), v(2),
                                      RealC(mat.get(), "CANTUM1"), RealC(mat.get(), "PARITATEDURI"));
                // The computed quantity belongs to one recipe lot, so it is scaled to the order: 4
                // for a lot of 10 becomes 20 for 50 accepted. Fixed materials are left alone.
                if (tip != 5)
                    q = QlvRound(q * acceptat / lot, 7);
            }
        }
        cantitati(q);
        if (Detaliu)
        {
            Pune(ProdMat, "RelatieUM1", Variant(static_cast<long long>(relM)));
            Pune(ProdMat, "UM1", Variant(static_cast<long long>(um1M)));
            Pune(ProdMat, "CodIntern", Variant(mat->FieldByName("CODINTERN")->AsString()));
            Pune(ProdMat, "CodIntern1", Variant(mat->FieldByName("CODINTERN")->AsString()));
            Pune(ProdMat, "CodExtern", Variant(mat->FieldByName("CODEXTERN")->AsString()));
        }
        Pune(ProdMat, "IndexLocal", Variant(static_cast<long long>(CodC(mat.get(), "INDEXLOCAL"))));
        Pune(ProdMat, "CodProdMat", Variant(static_cast<long long>(CodC(mat.get(), "CODMAT"))));
        Pune(ProdMat, "UMSec", Variant(static_cast<long long>(CodC(Comanda1, "UMSec"))));
        Pune(ProdMat, "CodUM1", Variant(static_cast<long long>(CodC(mat.get(), "CODUM1"))));
        Pune(ProdMat, "Den_UM", Variant(mat->FieldByName("DEN_UM")->AsString()));
        // The column is written only for a material tied to an operation; otherwise the new row
        // keeps it as Append left it.
        if (const int64_t man = CodC(mat.get(), "CODMAN"); man > 0)
            Pune(ProdMat, "CodCmdProdMan", Variant(static_cast<long long>(man)));
        // the quantity in the specific unit follows the lot, or the accepted one for a fixed line
        const double cantUM1 = RealC(mat.get(), "CANTUM1");
        if (Detaliu)
        {
            // The dimensions are read back from the row being built, so they must have been
            // written before this point.
            const auto dim = [&](const char *k) { return RealC(ProdMat, k); };
            double u = GetSpecificCantUM1(CodC(mat.get(), "CODUM1"), 0, false, true, relM, dim("D1"), dim("D2"),
                                          dim("D3"), q, RealC(mat.get(), "PARITATEDURI"));
            // A material with a specific unit but no dimension relation cannot be converted
            // through dimensions, so its stored CANTUM1 is used, scaled like the main quantity or
            // left fixed for Tip 5.
            if (um1M > 0 && relM == 0)
                u = tip == 5 ? cantUM1 : QlvRound(cantUM1 * acceptat * paritate / lot, 7);
            Pune(ProdMat, "CantUM1", Variant(u));
        }
        else if (tip == 5)
        {
            // Fixed materials follow the ratio of the accepted to the recipe's specific quantity:
            // 6 with 20 accepted against 10 in the recipe gives 12. A zero on either side counts
            // as 1.
            const double a1 = RealC(Comanda1, "AcceptUM1") == 0 ? 1 : RealC(Comanda1, "AcceptUM1");
            const double r1 = CantUM1Reteta == 0 ? 1 : CantUM1Reteta;
            Pune(ProdMat, "CantUM1", Variant(QlvRound(cantUM1 * a1 / r1, 7)));
        }
        else
            Pune(ProdMat, "CantUM1", Variant(QlvRound(cantUM1 * acceptat * paritate / lot, 7)));
        ProdMat->Post();
    }
    for (rez->First(); !rez->Eof(); rez->Next())
    {
        comun(2, CodC(rez.get(), "CODOBIECT"), rez->FieldByName("DENUMIRE")->AsString());
        // Results scale in the same proportion as the materials: 3 from a lot of 10 become 15 for
        // 50 accepted at parity 1.
        cantitati(RealC(rez.get(), "CANT") * acceptat * paritate / lot);
        Pune(ProdMat, "Pret", Variant(RealC(rez.get(), "PRET")));
        for (const char *d : {"D1", "D2", "D3"})
            Pune(ProdMat, d, Variant(RealC(rez.get(), d)));
        Pune(ProdMat, "IndexLocal", Variant(static_cast<long long>(CodC(rez.get(), "INDEXLOCAL"))));
        Pune(ProdMat, "Reziduu", Variant(static_cast<long long>(CodC(rez.get(), "REZIDUU"))));
        // For results this column holds the PRODREZ key, while for materials it holds the PRODMAT
        // key, so it must be read together with Tip.
        Pune(ProdMat, "CodProdMat", Variant(static_cast<long long>(CodC(rez.get(), "CODREZ"))));
        Pune(ProdMat, "CodUM1", Variant(static_cast<long long>(CodC(rez.get(), "CODUM1"))));
        Pune(ProdMat, "Den_UM", Variant(rez->FieldByName("DEN_UM")->AsString()));
        if (Detaliu)
        {
            Pune(ProdMat, "RelatieUM1", Variant(static_cast<long long>(CodC(rez.get(), "RELATIEUM1"))));
            Pune(ProdMat, "UM1", Variant(static_cast<long long>(CodC(rez.get(), "UM1"))));
            Pune(ProdMat, "CodIntern", Variant(rez->FieldByName("CODINTERN")->AsString()));
            Pune(ProdMat, "CodExtern", Variant(rez->FieldByName("CODEXTERN")->AsString()));
        }
        ProdMat->Post();
    }
    // The multiple applies to the product, the materials and the results alike, fixed materials
    // included. With a multiple of 3, a product quantity of 100 becomes 300.
    if (multiplu != 1)
        for (ProdMat->First(); !ProdMat->Eof(); ProdMat->Next())
        {
            // Goleste left the table unfiltered, so rows of other order lines pass by here and
            // must not be multiplied.
            if (CodC(ProdMat, "CodComanda1") != linie)
                continue;
            ProdMat->Edit();
            for (const char *k : {"Cant", "Rest", "CantUM1"})
                if (ProdMat->FindField(k))
                    ProdMat->FieldByName(k)->SetAsFloat(RealC(ProdMat, k) * double(multiplu));
            ProdMat->Post();
        }
    // The caller hands this on to the operations build, which has to multiply by the same value to
    // match the quantities here.
    aMDS = int(multiplu);
}
} // namespace

namespace
{
void Operatii(TDataSet *ProdMan, TDataSet *Comanda1, int64_t CodReteta, double CantReteta, int64_t Sectie,
              int unTermen, int aMDS, TQlvSQLConnection *Connection, bool Detaliu);
} // namespace

// Run it after the materials build, which yields the aMDS expected here. The unnamed quantity is
// not used.
void GetRecordsProdMan(TDataSet *ProdMan, TDataSet *Comanda1, int64_t CodReteta, double CantReteta, double,
                       int64_t Sectie, int unTermen, int aMDS)
{
    Operatii(ProdMan, Comanda1, CodReteta, CantReteta, Sectie, unTermen, aMDS, nullptr, true);
}

// Differs from GetRecordsProdMan in the connection used and in how runs are counted; the
// operation, workplace and difficulty names are not filled in either.
void GetRecordsProdMan1(TDataSet *ProdMan, TDataSet *Comanda1, int64_t CodReteta, double CantReteta, double,
                        int64_t Sectie, int unTermen, int aMDS, TQlvSQLConnection *Connection)
{
    Operatii(ProdMan, Comanda1, CodReteta, CantReteta, Sectie, unTermen, aMDS, Connection, false);
}

namespace
{
// Replaces the line's operations with the recipe's, walking from the last operation to the first
// so that the deadline of each can be the start of the one that follows it.
void Operatii(TDataSet *ProdMan, TDataSet *Comanda1, int64_t CodReteta, double CantReteta, int64_t Sectie,
              int unTermen, int aMDS, TQlvSQLConnection *Connection, bool Detaliu)
{
    TQlvSQLConnection *c = NVLConnection(Connection);
    const int64_t linie = Comanda1->Fields(0)->AsLargeInt();
    int64_t cheie = Goleste(ProdMan, linie);
    // The descending NrOp order is what makes the backward scheduling work. Taking the largest
    // hours per workplace gives one row for each, so an operation is not repeated when its
    // workplace has several LOCMUNCA1 rows.
    auto man = Deschide(c, "SELECT PM.*, PC.Cant LotOptim, OP.Denumire Den_Operatie, LM.Denumire Den_LocMunca, "
                           "T.Denumire Dificultate, COALESCE(LM1.ore,0) OrePeZi FROM <OWNER>.PRODMAN PM INNER JOIN "
                           "<OWNER>.PRODCOMP PC ON PC.CODPRODCOMP = PM.CODPRODCOMP LEFT JOIN <OWNER>.NOPER OP ON "
                           "OP.CodOp = PM.CodOp LEFT JOIN <OWNER>.LOCMUNCA LM ON LM.CodLoc = PM.CodLoc LEFT JOIN "
                           "<OWNER>.TARIFEMAN T ON T.CodTarif = PM.CodTarif LEFT JOIN (SELECT CodLoc, MAX(ore) ore FROM "
                           "<OWNER>.LOCMUNCA1 GROUP BY CodLoc) LM1 ON LM1.CodLoc = PM.CodLoc WHERE PM.CODPRODCOMP = " +
                               IntToStr(CodReteta) + " ORDER BY PM.NrOp DESC, PM.Detalii DESC");
    const double acceptat = RealC(Comanda1, "CantAcceptat");
    const double lot = CantReteta == 0 ? 1 : CantReteta;
    const bool rotunjit = Constanta(nullptr, "OperBPSRotunjit") == 1;
    // the section's start hour and its shift hours
    int ora = 0;
    double oreSchimb = 0;
    {
        TQlvDBSQLTable g(nullptr);
        // Without a section, or when its data cannot be read, the start hour stays 0 and the shift
        // hours 0, which later leads to a 24 hour day.
        if (Sectie > 0 && GetInfoGestiune(Sectie, g, c))
        {
            TField *os = g.FindField("OraStart");
            if (os && !os->IsNull())
            {
                int h = 0, m = 0, s = 0, ms = 0;
                DecodeTime(os->AsDateTime(), h, m, s, ms);
                ora = h == 24 ? 0 : h;
            }
            // Two shifts of 8 hours give a working day of 16.
            oreSchimb = RealC(&g, "NrSchimburi") * RealC(&g, "OreSchimb");
        }
    }
    // The deadline is a day number, so subtracting 1 moves it back a day. Zero or less means no
    // deadline, and the operations are then written without a start date.
    double termen = double(unTermen);
    int64_t ultimaOp = -1;
    for (man->First(); !man->Eof(); man->Next())
    {
        const int64_t fix = CodC(man.get(), "FIX");
        const double bpsStocat = RealC(man.get(), "BPS");
        // A zero BPS counts as 1 because it is used as a divisor below.
        const double bps = bpsStocat == 0 ? 1 : bpsStocat;
        // the order form's build counts whole operations of the accepted quantity, the pieces per run dividing
        // the executions and the unit time; the query build counts runs
        double cant = Detaliu ? (fix == 1 ? 1 : acceptat) : (fix < 1 ? acceptat / bps : 1);
        // Rounding comes before the executions are derived, so both NrExec and Cant follow the
        // rounded value.
        if (rotunjit)
            cant = QlvRoundSupl(cant, 0);
        const bool coef = CodC(man.get(), "COEFBPS") == 1;
        // This count stands for the query build: 100 accepted at BPS 4 are 25 runs, and with a
        // multiple of 2 they become 50. A fixed operation is executed once, whatever the multiple.
        double tu = RealC(man.get(), "TU"), executii = fix < 1 ? cant * aMDS : 1.0;
        if (Detaliu)
        {
            // With 100 accepted, BPS 4, TU 8 and a multiple of 1, the coefficient gives 100
            // executions at 2 each. Without it there are 25 executions at 8, so the total of 200
            // is the same.
            if (fix < 1 && coef)
            {
                executii = cant * aMDS;
                tu = tu / bps;
            }
            else if (fix < 1)
                executii = cant * aMDS / bps;
            else if (coef && bps != 1)
            {
                // A fixed operation is split in the same way: BPS 4 and TU 8 give 4 executions at
                // 2, which still add up to 8.
                executii = cant * aMDS * bps;
                tu = tu / bps;
            }
            else
                executii = 1;
        }
        ProdMan->Append();
        ProdMan->Fields(0)->SetAsLargeInt(--cheie);
        Pune(ProdMan, "CodComanda1", Variant(static_cast<long long>(linie)));
        for (const char *k : {"CodMan", "NrOp", "CodOp", "CodLoc", "CodTarif", "CodProdGest", "IndexLocal", "DSV",
                              "Fix", "Nivel", "Decalaj", "CoefBPS"})
            Pune(ProdMan, k, Variant(static_cast<long long>(CodC(man.get(), k))));
        for (const char *k : {"TPI", "Incepere"})
            Pune(ProdMan, k, Variant(RealC(man.get(), k)));
        Pune(ProdMan, "TU", Variant(tu));
        // The form's build stores the divisor actually used, so an empty BPS shows as 1; the query
        // build keeps the recipe's value.
        Pune(ProdMan, "BPS", Variant(Detaliu ? bps : bpsStocat));
        Pune(ProdMan, "Detalii", man->FieldByName("Detalii")->Value());
        Pune(ProdMan, "Obs", Variant(String()));
        Pune(ProdMan, "NrExec", Variant(executii));
        if (Detaliu)
            for (const char *k : {"Den_Operatie", "Den_LocMunca", "Dificultate"})
                Pune(ProdMan, k, Variant(man->FieldByName(k)->AsString()));
        Pune(ProdMan, "Cant", Variant(cant * aMDS));
        Pune(ProdMan, "Valoare", Variant(RealC(man.get(), "VALOARE") * aMDS));
        // A default for rows that are not scheduled; the block below overwrites it when a start is
        // computed.
        Pune(ProdMan, "OraStart", Variant(String("00:00")));
        const int64_t nrOp = CodC(man.get(), "NRop");
        // Rows sharing an operation number are scheduled once, through the first of them. The
        // others get no start date and do not move the deadline again.
        if (termen > 0 && nrOp != ultimaOp)
        {
            ultimaOp = nrOp;
            const double orePeZi = RealC(man.get(), "OREPEZI");
            // Hours for the whole order: the number of lots times the preparation plus the run
            // time of one lot, over 60. With 100 accepted, lot 50, TPI 30, BPS 1, TU 2 and a
            // multiple of 1, that is 2 * (30 + 100) / 60, about 4.33 hours.
            const double ore = acceptat * aMDS / lot * (RealC(man.get(), "TPI") + lot / bps * tu) / 60;
            // The workplace's daily hours come first, then the section's shift hours, then a full
            // day. This keeps the divisor above zero.
            const double h = orePeZi >= 1 ? orePeZi : (oreSchimb > 0 ? oreSchimb : 24);
            // Whole days plus one are taken off, so even a short operation starts the day before
            // its deadline: 4.33 hours in an 8 hour day take 1 day, 20 hours take 3.
            const double start = termen - double(Trunck(ore / h) + 1);
            Pune(ProdMan, "DataStart", Variant(TDateTime(start)));
            Pune(ProdMan, "OraStart", Variant(String(ora < 10 ? "0" : "") + IntToStr(ora) + ":00"));
            // Only an operation whose workplace has daily hours pushes the earlier ones back. The
            // others get a start date but leave the deadline where it was.
            if (orePeZi >= 1)
                termen = start;
        }
        ProdMan->Post();
    }
}
} // namespace

// Hands the recipe's components to the caller as three open queries, with the quantities unscaled.
// Each pointer passed in is given a new query, so its previous one is released.
void AduComponenteReteta(int64_t CodReteta, std::unique_ptr<TQlvDBSQLTable> &Materiale,
                         std::unique_ptr<TQlvDBSQLTable> &Reziduuri, std::unique_ptr<TQlvDBSQLTable> &Operatii)
{
    const String r = IntToStr(CodReteta);
    // CANTTOT carries the recipe's own quantity on every row, so the caller can scale without
    // another query. The trailing space separates it from the FROM added later.
    const String articol =
        "O.DENUMIRE, UM.DEN_UM1 DEN_UM, UM.CODUM1, COALESCE(A.RELATIEUM1, 0) RELATIEUM1, A.UM1, "
        "COALESCE(A.PARITATED1, 1) * COALESCE(A.PARITATED2, 1) * COALESCE(A.PARITATED3, 1) PARITATEDURI, "
        "PC.CANT CANTTOT ";
    // The article joins are inner ones, so a component without an article drops out here, while
    // Materiale keeps it. A unit with no SECUNDARA value counts as the main one.
    const String legaturi = "JOIN <OWNER>.PRODCOMP PC ON PC.CODPRODCOMP = X.CODPRODCOMP "
                            "JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = X.CODOBIECT "
                            "JOIN <OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL "
                            "LEFT JOIN <OWNER>.NUM1 UM ON UM.CODUM = A.CODUM AND COALESCE(UM.SECUNDARA, 0) = 0 ";
    Materiale = qlvtools::OpenSql(
        "SELECT X.CODOBIECT, X.CODPRODMAT CODMAT, X.PRET, X.CODMAN, X.D1, X.D2, X.D3, X.TIP, X.CANT, " + articol +
        "FROM <OWNER>.PRODMAT X " + legaturi + "WHERE X.CODPRODCOMP = " + r + " ORDER BY X.INDEXLOCAL, X.CODPRODMAT");
    Reziduuri = qlvtools::OpenSql("SELECT X.CODOBIECT, X.CANT, X.PRET, X.D1, X.D2, X.D3, X.REZIDUU, " + articol +
                                  "FROM <OWNER>.PRODREZ X " + legaturi + "WHERE X.CODPRODCOMP = " + r +
                                  " ORDER BY X.INDEXLOCAL, X.CODREZ");
    // The operations come last first, the order needed for backward scheduling. One without
    // workplace hours gets an OREPEZI of 0.
    Operatii = qlvtools::OpenSql(
        "SELECT PM.CODMAN, PM.NROP, PM.CODOP, PM.CODLOC, PM.CODTARIF, PM.TU, PM.BPS, PM.TPI, PM.VALOARE, "
        "PM.CODPRODGEST, PM.INDEXLOCAL, PM.DSV, PM.NIVEL, PM.FIX, PM.OBS, PM.DETALII, "
        "COALESCE(LM1.ORE, 0) OREPEZI "
        "FROM <OWNER>.PRODMAN PM LEFT JOIN (SELECT CODLOC, MAX(ORE) ORE FROM <OWNER>.LOCMUNCA1 GROUP BY CODLOC) LM1 "
        "ON LM1.CODLOC = PM.CODLOC WHERE PM.CODPRODCOMP = " +
        r + " ORDER BY PM.NROP DESC, PM.CODMAN");
}

} // namespace NProdCompDB
