// The bill of an internal order line: the product itself, the recipe's materials scaled to the line, its operations
// scheduled backwards from the line's term by the work places' or the section's hours per day, and its residues,
// written into the order generator's component tables with the line.
#include "sales/supply/GenCmdF.h"

#include "documents/generator/DocGenerator.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/NGestDB.h"
#include "production/data/NProdCompDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "session/cContCon.h"
#include "tools/QlvToolsProc.h"

#include <map>
#include <memory>

using gencmdf::Cod;
using gencmdf::Nr;
using gencmdf::Zero;

namespace
{
void Scrie(TDataSet *d, const char *Camp, const Variant &v)
{
    d->FieldByName(Camp)->SetValue(v);
}

// The quantity in the second unit of a component row, rounded to that unit's decimals.
double CantUM1(TDataSet *Componenta, TDataSet *Rand, double Cant)
{
    // The first row supplies units, relation and parity, the second the dimensions; both callers
    // below pass the same row twice.
    return QlvRoundZecimale(GetSpecificCantUM1(Cod(Componenta, "CODUM1"), 0, false, true,
                                               int(Cod(Componenta, "RELATIEUM1")), Nr(Rand, "D1"), Nr(Rand, "D2"),
                                               Nr(Rand, "D3"), Cant, Nr(Componenta, "PARITATEDURI")),
                            Cod(Componenta, "UM1"), false, KConst);
}
} // namespace

// Works on the current row of TmpComanda1, just posted by BagaComenzi, and numbers its own rows by
// carrying on the caller's countdown in Rand. Operations are written before materials because a
// material stores the temporary code of its operation's row. In TmpCmdProdMat, Tip 0 is the
// product, 1 a material and 2 a residue.
void TGenComFurn::AdaugaCmdProdMat(TGenerareComenzi &Gen, TDataSet *InfoReteta, int64_t &Rand)
{
    TDataSet *linie = Gen.TmpComanda1;
    const int64_t codLinie = Cod(linie, "CodComanda1"), obiect = Cod(linie, "CodObiect");
    std::unique_ptr<TQlvDBSQLTable> materiale, reziduuri, operatii;
    NProdCompDB::AduComponenteReteta(Cod(linie, "CodReteta"), materiale, reziduuri, operatii);

    // PreiaDate(price, quantity)
    const double aPret = Nr(linie, "PU"), cantProd = Nr(linie, "CantAcceptat");
    TDataSet *mat = Gen.TmpCmdProdMat;
    TDataSet *man = Gen.TmpCmdProdMan;

    // 1. the product
    mat->Append();
    Scrie(mat, "CodCmdProdMat", Variant(qlonglong(--Rand)));
    Scrie(mat, "CodComanda1", Variant(qlonglong(codLinie)));
    Scrie(mat, "Tip", Variant(0));
    Scrie(mat, "CodObiect", Variant(qlonglong(obiect)));
    Scrie(mat, "CodObiectOrig", Variant(qlonglong(obiect)));
    Scrie(mat, "Cant", Variant(cantProd));
    Scrie(mat, "Pret", Variant(aPret));
    for (const char *c : {"Rest", "CCant", "NecesarIni", "Necesar"})
        Scrie(mat, c, Variant(cantProd));
    Scrie(mat, "TipLinie", Variant(String("=")));
    for (const char *d : {"D1", "D2", "D3"})
        Scrie(mat, d, Variant(Nr(linie, d)));
    // Copied from the line, where BagaComenzi has already converted and rounded it.
    Scrie(mat, "CantUM1", Variant(Nr(linie, "AcceptUM1")));
    mat->Post();

    // 2-3. the section's start hour and hours per day, the recipe's lot
    int ora = 0;
    // Stays 0 when the section is not found; the schedule then counts 24 hours a day, unless the
    // operation brings its own.
    double orePeZiSectie = 0;
    {
        TQlvDBSQLTable s(nullptr);
        if (GetInfoGestiune(Cod(TGen.get(), "CodGest"), s))
        {
            if (TField *f = s.FindField("OraStart"); f && !f->IsNull())
            {
                int h = 0, m = 0, sec = 0, ms = 0;
                DecodeTime(f->AsDateTime(), h, m, sec, ms);
                // Minutes are dropped: a start at 07:30 is written as 07:00, and hour 24 as 00:00.
                ora = h == 24 ? 0 : h;
            }
            orePeZiSectie = Nr(&s, "NrSchimburi") * Nr(&s, "OreSchimb");
        }
    }
    // A missing or zero lot counts as 1, because quantities and hours below are divided by it.
    const double lotReteta = InfoReteta && !Zero(Nr(InfoReteta, "CANT")) ? Nr(InfoReteta, "CANT") : 1;
    const String oraStart = (ora < 10 ? "0" : "") + IntToStr(ora) + ":00";

    // 4-5. the operations, from the last one back, each ending when the one after it starts
    TField *termen = TGen1->FieldByName("Termen");
    // This is the proposal line's term, not the one computed for the order line. A null term
    // leaves 0, and the operations are then written without a start.
    TDateTime t = termen->IsNull() ? TDateTime(0) : termen->AsDateTime();
    int64_t ultimaOp = 0;
    // the first operation row of each recipe operation of this line, which its materials point at
    std::map<int64_t, int64_t> operatiiLinie;
    // The first operation read ends at the term and later ones end before it, so the schedule
    // rests on the order in which the rows arrive.
    for (operatii->First(); !operatii->Eof(); operatii->Next())
    {
        TDataSet *o = operatii.get();
        const double bps = Zero(Nr(o, "BPS")) ? 1 : Nr(o, "BPS");
        man->Append();
        Scrie(man, "CodCmdProdMan", Variant(qlonglong(--Rand)));
        // emplace leaves an existing key alone, so a CodMan met again keeps pointing at its first
        // row.
        operatiiLinie.emplace(Cod(o, "CodMan"), Rand);
        Scrie(man, "CodComanda1", Variant(qlonglong(codLinie)));
        for (const char *c : {"CodMan", "NrOp", "CodOp", "CodLoc", "CodTarif", "CodProdGest", "IndexLocal", "DSV"})
            Scrie(man, c, Variant(qlonglong(Cod(o, c))));
        for (const char *c : {"TU", "Valoare", "BPS", "TPI", "Nivel", "Fix"})
            Scrie(man, c, Variant(Nr(o, c)));
        // 100 pieces at a BPS of 4 give 25.
        Scrie(man, "Cant", Variant(cantProd / bps));
        Scrie(man, "NrExec", Variant(cantProd / bps));
        Scrie(man, "Obs", o->FieldByName("OBS")->Value());
        Scrie(man, "Detalii", o->FieldByName("DETALII")->Value());
        man->Post();
        // Neighbouring rows with the same NrOp count as one step: the first gets the start, the
        // others neither move t nor receive a date.
        if (double(t) > 0 && Cod(o, "NrOp") != ultimaOp)
        {
            ultimaOp = Cod(o, "NrOp");
            // TPI counts once per lot and TU once per BPS pieces; dividing by 60 gives hours. For
            // 100 pieces in lots of 50 with TPI 30, TU 2 and BPS 1 that is 2 * (30 + 50 * 2) / 60
            // = 4.33 hours.
            const double ore = (cantProd / lotReteta) * (Nr(o, "TPI") + lotReteta / bps * Nr(o, "TU")) / 60;
            // The operation's own hours win if they are at least 1, then the section's, such as 2
            // shifts of 8 making 16, then 24.
            const double orePeZi =
                Nr(o, "OrePeZi") >= 1 ? Nr(o, "OrePeZi") : (Zero(orePeZiSectie) ? 24 : orePeZiSectie);
            // The added day keeps a short operation from taking no time: 4.33 hours at 16 a day
            // still move the start back by 1 day.
            const double zile = double(Trunck(ore / orePeZi) + 1);
            t = TDateTime(double(t) - zile);
            man->Edit();
            Scrie(man, "DataStart", Variant(t));
            Scrie(man, "OraStart", Variant(oraStart));
            man->Post();
        }
    }

    // 6. materials, each at the first operation row of this line with its operation
    for (materiale->First(); !materiale->Eof(); materiale->Next())
    {
        TDataSet *m = materiale.get();
        // A row of TIP 5 keeps the recipe's quantity whatever the size of the order. Others scale
        // by lots: 3 per lot of 50 become 6 for 100 pieces.
        const double cant = Cod(m, "TIP") == 5 ? Nr(m, "CANT") : cantProd / lotReteta * Nr(m, "CANT");
        const auto op = operatiiLinie.find(Cod(m, "CODMAN"));
        // 0 can stand for no operation because the temporary codes count down from below 0; the
        // link is then left unwritten.
        const int64_t operatie = op == operatiiLinie.end() ? 0 : op->second;
        mat->Append();
        Scrie(mat, "CodCmdProdMat", Variant(qlonglong(--Rand)));
        Scrie(mat, "CodComanda1", Variant(qlonglong(codLinie)));
        Scrie(mat, "Tip", Variant(1));
        Scrie(mat, "CodObiect", Variant(qlonglong(Cod(m, "CODOBIECT"))));
        Scrie(mat, "CodObiectOrig", Variant(qlonglong(Cod(m, "CODOBIECT"))));
        Scrie(mat, "CodProdMat", Variant(qlonglong(Cod(m, "CODMAT"))));
        Scrie(mat, "Cant", Variant(cant));
        Scrie(mat, "Pret", Variant(Nr(m, "PRET")));
        for (const char *c : {"Rest", "CCant", "NecesarIni"})
            Scrie(mat, c, Variant(cant));
        Scrie(mat, "TipLinie", Variant(String("=")));
        for (const char *d : {"D1", "D2", "D3"})
            Scrie(mat, d, Variant(Nr(m, d)));
        Scrie(mat, "Den_Obiect", m->FieldByName("DENUMIRE")->Value());
        Scrie(mat, "Den_UM", m->FieldByName("DEN_UM")->Value());
        if (operatie != 0)
            Scrie(mat, "CodCmdProdMan", Variant(qlonglong(operatie)));
        Scrie(mat, "CantUM1", Variant(CantUM1(m, m, cant)));
        mat->Post();
    }

    // 7. residues, in the recipe's lot proportion
    for (reziduuri->First(); !reziduuri->Eof(); reziduuri->Next())
    {
        TDataSet *r = reziduuri.get();
        // A residue is divided by its own CANTTOT, not by the lot used for materials: 2 in 50
        // become 4 for 100 pieces. A zero total counts as 1.
        const double lot = Zero(Nr(r, "CANTTOT")) ? 1 : Nr(r, "CANTTOT");
        const double cant = cantProd * Nr(r, "CANT") / lot;
        mat->Append();
        Scrie(mat, "CodCmdProdMat", Variant(qlonglong(--Rand)));
        Scrie(mat, "CodComanda1", Variant(qlonglong(codLinie)));
        Scrie(mat, "Tip", Variant(2));
        Scrie(mat, "CodObiect", Variant(qlonglong(Cod(r, "CODOBIECT"))));
        Scrie(mat, "Cant", Variant(cant));
        Scrie(mat, "Pret", Variant(Nr(r, "PRET")));
        Scrie(mat, "Rest", Variant(cant));
        for (const char *d : {"D1", "D2", "D3"})
            Scrie(mat, d, Variant(Nr(r, d)));
        Scrie(mat, "Den_Obiect", r->FieldByName("DENUMIRE")->Value());
        Scrie(mat, "Den_UM", r->FieldByName("DEN_UM")->Value());
        Scrie(mat, "Reziduu", Variant(Nr(r, "REZIDUU")));
        Scrie(mat, "CantUM1", Variant(CantUM1(r, r, cant)));
        mat->Post();
    }
}
