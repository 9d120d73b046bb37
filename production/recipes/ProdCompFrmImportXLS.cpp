// The consumed articles of the edited recipe replaced by the rows of a spreadsheet: each row names an article by the
// identifier field "ImportXLS.ini" section "MAT" chooses, its quantity and unit price, and optionally a unit, an
// observation and three dimensions; rows whose article is not found are reported and skipped.
#include "production/recipes/ProdCompFrm.h"
#include "production/recipes/RetetaLinii.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBViewHooks.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvProgres.h"
#include "framework/utils/WinOpenDlg.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/NDescriptoriDB.h"
#include "production/data/NProdCompDB.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/XlsToCds.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

using namespace retete_linii;

namespace
{
// The layout of section "MAT": column numbers from the sheet's first used column, row numbers from 0.
struct TMapareMat
{
    // Name of the NArtObj field that ImportMatXLS passes to Locate with the identifier cell.
    String Camp;
    // A column of -1 is not configured: AreColoana turns it down, and ImportMatXLS tests UMSec for
    // >= 0 itself.
    int Identif = 2, Pu = 5, Cant = 4, UMSec = -1, UMSpec = -1, Obs = -1, D[3] = {-1, -1, -1}, LinieStart = 0,
        NrCol = 1;
};

// Fills the mapping from the ini file. BCSArtKey matters just when IDENTIF_NAME is missing or
// blank: 2 searches by CodIntern, 3 by Denumire, and other values, 0 included, by CodExtern.
TMapareMat CitesteMaparea(int64_t BCSArtKey)
{
    TMapareMat r;
    std::unique_ptr<TIniFile> ini(CreateIni("ImportXLS"));
    const String s = "MAT";
    r.Camp = Trim(ini->ReadString(s, "IDENTIF_NAME", String()));
    if (r.Camp.isEmpty())
        r.Camp = BCSArtKey == 2 ? "CodIntern" : BCSArtKey == 3 ? "Denumire" : "CodExtern";
    r.Identif = ini->ReadInteger(s, "IDENTIF_COL", 2);
    r.Pu = ini->ReadInteger(s, "PU_COL", 5);
    r.Cant = ini->ReadInteger(s, "CANT_COL", 4);
    r.UMSec = ini->ReadInteger(s, "UMSEC_COL", -1);
    r.UMSpec = ini->ReadInteger(s, "UMSPEC_COL", -1);
    r.Obs = ini->ReadInteger(s, "OBS_COL", -1);
    r.D[0] = ini->ReadInteger(s, "D1_COL", -1);
    r.D[1] = ini->ReadInteger(s, "D2_COL", -1);
    r.D[2] = ini->ReadInteger(s, "D3_COL", -1);
    r.LinieStart = ini->ReadInteger(s, "LINIE_START", 0);
    r.NrCol = ini->ReadInteger(s, "NR_COL", 1);
    return r;
}

// A configured column that the converted sheet has.
bool AreColoana(TDataSet *Foaie, int Coloana)
{
    // The + 1 leaves out one field of the converted table: with 6 fields, columns 0 to 4 pass and
    // 5 does not.
    return Coloana >= 0 && Coloana + 1 < Foaie->FieldCount();
}

// The derived unit of base unit CodUM named Nume (upper case); with DoarSpeciale only the non-secondary ones.
bool GasesteUM(TDataSet *NUM, int64_t CodUM, const String &Nume, bool DoarSpeciale)
{
    // Scans from the first row and stops on the match, leaving NUM there; callers then read
    // PARITATE and CODUM1 from that row, so NUM must not move in between.
    for (NUM->First(); !NUM->Eof(); NUM->Next())
        if (Cod(NUM, "CODUM") == CodUM && NUM->FieldByName("DEN_UM1")->AsString() == Nume &&
            (!DoarSpeciale || Cod(NUM, "SECUNDARA") == 0))
            return true;
    return false;
}

double ParitateUM(TDataSet *NUM)
{
    // A parity of 0 counts as 1, because RezolvaImport divides the quantity by it.
    const double p = Real(NUM, "PARITATE");
    return p == 0 ? 1 : p;
}
} // namespace

void TFrmProdComp::ImportmaterialedinformatXLSClick()
{
    ImportMatXLS();
}

void TFrmProdComp::ImportMatXLS()
{
    TProdCompDB *m = ProdCompDB;
    if (!m || !m->ProdComp->Active() || !m->ProdMat->Active())
        return;
    const TMapareMat map = CitesteMaparea(m->Constanta ? m->Constanta("BCSArtKey") : 0);
    // The configured folder is where the choice starts. The same variable then goes to Convert as
    // the chosen file.
    String fisier = KConst ? Trim(KConst->GetConstObj("DirImpReteteXLS", true)->Valoare) : String();
    if (!fisier.isEmpty())
        fisier += "\\";
    // AlegeFisierXLS, when set, takes the place of the file dialog; a false answer from either
    // ends the import with the recipe untouched.
    const bool ales = AlegeFisierXLS ? AlegeFisierXLS(fisier) : Open_FileName("Fisiere excel|*.xls;*.xlsx", fisier);
    if (!ales)
        return;
    // UM is the article's main unit and UM1 its second one. ParitateDuri multiplies the three
    // dimension parities with null taken as 1, so 2, null and 3 give 6.
    auto art = qlvtools::OpenSql(
        "select OBJ.codobiect, OBJ.codarticol, Trim(OBJ.Denumire) Denumire, Trim(OBJ.CODEXTERN) CodExtern, "
        "Trim(OBJ.CODINTERN) CodIntern, cls.den_claseas, ART.CODUM UM, ART.UM1, PROD.DEN_PART, ART.RelatieUM1, ART.D1, "
        "ART.D2, ART.D3, COALESCE(ART.ParitateD1,1)*COALESCE(ART.ParitateD2,1)*COALESCE(ART.ParitateD3,1) "
        "ParitateDuri from <OWNER>.nartobj obj inner join <OWNER>.nart art on obj.codarticol = art.codarticol left "
        "join <OWNER>.NCLASEAS CLS on art.CLASAS = cls.CODclaseas left join <OWNER>.NPART PROD on PROD.CODPART "
        "= OBJ.CODPRODUCATOR");
    auto um = qlvtools::OpenSql("select u1.codum1, u1.secundara, upper(u1.den_um1) den_um1, u1.paritate, U1.CODUM from "
                         "<OWNER>.num1 U1");
    // the form's references live as long as the queries
    struct TInterogari
    {
        // Declared after art and um, so it is destroyed before them: NArtObj and NUM are cleared
        // while the queries still exist, on every way out, exceptions included.
        TFrmProdComp *f;
        ~TInterogari() { f->NArtObj = f->NUM = nullptr; }
    } interogari{this};
    NArtObj = art.get();
    NUM = um.get();
    TStringList mesaje;
    TXLS_TO_CDS xls;
    // Conversion comes before the deletion below, so an unreadable file leaves the recipe's
    // articles as they were.
    if (!xls.Convert(fisier))
    {
        qlvdata::ShowMessage("Nu pot citi fisierul selectat", "Eroare", qlvdata::TMsgDlgKind::Error);
        return;
    }
    // Shared by the early return, the normal end and the exception path; it shows nothing when no
    // row was rejected.
    const auto arataMesaje = [&mesaje]
    {
        if (mesaje.Count() == 0)
            return;
        TEartNeidentif d(nullptr);
        d.Memo1->Lines()->Assign(&mesaje);
        d.ShowModal();
    };
    try
    {
        TMemTable *foaie = xls.Table();
        struct TProgres
        {
            // Lives inside the try block, so the progress display is closed before the message
            // list opens after the loop or in the catch.
            ~TProgres() { CloseProgress(); }
        } progres;
        InitProgress(dynamic_cast<TWinControl *>(FindComponent("PSus")), nullptr, nullptr, "Preiau materiale", false);
        SetProgressMsg("Preiau materiale", 0, foaie->RecordCount() - 3, "Preiau materiale");
        // If the sheet has no row numbered LINIE_START the import stops here, before any article
        // is deleted.
        if (!foaie->Locate("RowIndex", Variant(map.LinieStart)))
            return arataMesaje();
        // every consumed article goes, whatever the page shows; the module takes its equivalents and norms with it
        {
            // The labour page can leave ProdMat filtered on one labour line; with that filter on,
            // IsEmpty would end the loop while other lines' articles remained.
            const bool filtrat = m->ProdMat->Filtered();
            m->ProdMat->SetFiltered(false);
            while (!m->ProdMat->IsEmpty())
            {
                m->ProdMat->First();
                m->ProdMat->Delete();
            }
            m->ProdMat->SetFiltered(filtrat);
        }
        // The first row whose NrCol cell is blank ends the import, so rows below a gap in that
        // column are not read.
        for (; !foaie->Eof() && !Trim(NProdCompDB::CelulaXLS(foaie, map.NrCol)).isEmpty(); foaie->Next())
        {
            TRecImportMat r;
            r.Identificator = Copy(Trim(NProdCompDB::CelulaXLS(foaie, map.Identif)), 1, 250);
            // A successful Locate also leaves NArtObj on the article; the unit searches and
            // RezolvaImport read it from there.
            if (!NArtObj->Locate(map.Camp, Variant(r.Identificator)))
            {
                const String text = Format("Identificatorul %s : %s nu se regaseste in baza de date !",
                                           {map.Camp, r.Identificator});
                // Shown at once and also kept for the list at the end; the continue still advances
                // to the next row.
                mesaje.Add(text);
                qlvdata::ShowMessage(text, "Atentie!", qlvdata::TMsgDlgKind::Warning);
                continue;
            }
            r.CodObiect = Cod(NArtObj, "CODOBIECT");
            r.Cant = NProdCompDB::NumarXLS(NProdCompDB::CelulaXLS(foaie, map.Cant));
            r.Pret = NProdCompDB::NumarXLS(NProdCompDB::CelulaXLS(foaie, map.Pu));
            // a secondary-unit column counts once configured, a special-unit one only when the sheet has it
            if (map.UMSec >= 0)
            {
                // An unknown unit name is not reported: r keeps its default parity and units, and
                // the row is still imported.
                if (GasesteUM(NUM, Cod(NArtObj, "UM"), UpperCase(NProdCompDB::CelulaXLS(foaie, map.UMSec)), false))
                {
                    r.Paritate = ParitateUM(NUM);
                    r.UMSec = Cod(NUM, "CODUM1");
                }
            }
            else if (AreColoana(foaie, map.UMSpec))
            {
                const String nume = UpperCase(NProdCompDB::CelulaXLS(foaie, map.UMSpec));
                // The name is tried first under the article's second unit, giving a special unit,
                // then under the main unit, giving a secondary one. Both searches skip units
                // marked as secondary.
                if (GasesteUM(NUM, Cod(NArtObj, "UM1"), nume, true))
                {
                    r.Paritate = ParitateUM(NUM);
                    r.UMSpec = Cod(NUM, "CODUM1");
                }
                else if (GasesteUM(NUM, Cod(NArtObj, "UM"), nume, true))
                {
                    r.Paritate = ParitateUM(NUM);
                    r.UMSec = Cod(NUM, "CODUM1");
                }
            }
            if (AreColoana(foaie, map.Obs))
                r.Obs = NProdCompDB::CelulaXLS(foaie, map.Obs);
            // Pointers to the three dimensions let one loop fill them; a dimension without a
            // usable column keeps its default.
            double *d[3] = {&r.D1, &r.D2, &r.D3};
            for (int i = 0; i < 3; ++i)
                if (AreColoana(foaie, map.D[i]))
                    *d[i] = NProdCompDB::NumarXLS(NProdCompDB::CelulaXLS(foaie, map.D[i]));
            RezolvaImport(r);
        }
        // Totals are computed once, after the last row.
        m->SetTotalMat();
    }
    catch (...)
    {
        // Shows the rejections gathered so far before the exception goes on, so they are not lost
        // with it.
        arataMesaje();
        throw;
    }
    arataMesaje();
}

// Appends one consumed article from a sheet row. NArtObj must stand on that row's article, since
// names, units and dimensions are taken from it and not from Buf.
void TFrmProdComp::RezolvaImport(const TRecImportMat &Buf)
{
    TProdCompDB *m = ProdCompDB;
    TDataSet *l = m->ProdMat, *a = NArtObj;
    l->Append();
    Scrie(l, "CodProdComp", Cod(m->ProdComp, "CodProdComp"));
    Scrie(l, "CodProdGest", Cod(m->ProdGest, "CodProdGest"));
    Scrie(l, "CodObiect", Buf.CodObiect);
    Scrie(l, "Den_Obiect", a->FieldByName("DENUMIRE")->AsString());
    Scrie(l, "CodIntern", a->FieldByName("CODINTERN")->AsString());
    Scrie(l, "CodExtern", a->FieldByName("CODEXTERN")->AsString());
    Scrie(l, "CodUM", Cod(a, "UM"));
    Scrie(l, "Producator", a->FieldByName("DEN_PART")->AsString());
    const int64_t rel = Cod(a, "RELATIEUM1");
    Scrie(l, "RelatieUM1", rel);
    Scrie(l, "Tip", 3);
    if (rel > 0)
    {
        const double d[3] = {Buf.D1, Buf.D2, Buf.D3};
        const char *c[3] = {"D1", "D2", "D3"};
        // A dimension from the sheet wins when it is above 0, otherwise the article's own is used:
        // 0 in the sheet and 2.5 on the article give 2.5.
        for (int i = 0; i < 3; ++i)
            Scrie(l, c[i], d[i] > 0 ? d[i] : Real(a, c[i]));
        Scrie(l, "CodUMSpec", Cod(a, "UM1"));
    }
    // Tip starts as 3 and becomes 1 when the article has recipes of its own.
    if (NProdCompDB::ExistaRetete(Buf.CodObiect))
        Scrie(l, "Tip", 1);
    double cant = Buf.Cant, pret = Buf.Pret, paritate = Buf.Paritate;
    // Taken before any conversion, so the row's value can be restored after rounding the quantity.
    const double valoare = Buf.Cant * Buf.Pret;
    const bool doarSpeciala = Buf.UMSpec > 0 && Buf.UMSec == 0;
    {
        TRevineLa skip(SkipRelatieUM, true);
        Scrie(l, "ProcReal", 100);
        if (doarSpeciala)
        {
            // GetSpecificCantUM does the conversion to the main unit here, so the parity must not
            // be applied a second time.
            paritate = 1;
            const auto inPrincipala = [&](double v)
            {
                return GetSpecificCantUM(Cod(a, "UM"), Buf.UMSpec, true, false, int(rel), Real(a, "D1"), Real(a, "D2"),
                                         Real(a, "D3"), v, Real(a, "PARITATEDURI"));
            };
            cant = inPrincipala(cant);
            pret = inPrincipala(pret);
        }
        // Quantity is divided by the parity and price multiplied by it below, which keeps the
        // value: 10 at 6 with parity 2 becomes 5 at 12, still 60, apart from rounding.
        cant = QlvRoundZecimale(cant / paritate, Cod(a, "UM"), true, NVLKConst(nullptr));
        Scrie(l, "CantT", cant);
    }
    Scrie(l, "Cant", cant);
    pret *= paritate;
    Scrie(l, "Pret", pret);
    // For a special unit the price is derived again from the sheet value and the quantity read
    // back from the line: 60 over a stored 12 gives 5. A zero quantity keeps the converted price,
    // avoiding a division by zero.
    if (doarSpeciala && Real(l, "Cant") != 0)
    {
        Editeaza(l);
        Scrie(l, "Pret", valoare / Real(l, "Cant"));
        l->Post();
    }
    // The post above can have closed the edit, so the line is reopened for the observation.
    Editeaza(l);
    Scrie(l, "Obs", Buf.Obs);
    l->Post();
}
