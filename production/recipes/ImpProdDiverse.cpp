// The production-structure importer: its settings, the structure sheet of a client order valued at stock prices,
// the recipe and project made of it, and the check of the design program's exchange files.
#include "production/recipes/ImpProdDiverse.h"
#include "production/recipes/IncoerenteView.h"
#include "production/recipes/RetetaLinii.h"

#include "documents/generator/DocGenerator.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBViewHooks.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvClock.h"
#include "nomenclatures/NDescriptoriDB.h"
#include "nomenclatures/NGestDB.h"
#include "production/data/NProdCompDB.h"
#include "production/data/NProiectDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/XlsToCds.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>

using retete_linii::Cod;
using retete_linii::Real;

namespace
{
// Imports a client order's structure sheet as a priced recipe and, separately, checks exchange
// text files against the article list. PreiaStructura validates the folder and settings, opens the
// article and operation lists and calls ImportaDate, which values each row, gathers the accepted
// ones in ClonaStruct and lets MakeReteta save them in one transaction. CheckFilesToImport fills a
// menu whose items lead to ImportaDateDinFisiere, which only reports problems. Both paths share
// the column positions, the key field and the article list, so InitVariabileIni and AduArticole
// must run before any row is read. NrCmd and FCodObiect must be set before the sheet import.
void Eroare(const String &Text, const String &Titlu = String())
{
    qlvdata::ShowMessage(Text, Titlu, qlvdata::TMsgDlgKind::Error);
}

TConstObj *Constanta(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true) : nullptr;
}

// An absent constant and one without a positive Cod both give an empty text, so callers need only
// one test for not set.
String ConstantaText(const char *Simbol)
{
    TConstObj *c = Constanta(Simbol);
    return c && c->Cod > 0 ? Trim(c->AsString()) : String();
}

// Gives 0 for an unset constant, which callers take as switched off or as the default choice.
int64_t ConstantaNumar(const char *Simbol)
{
    TConstObj *c = Constanta(Simbol);
    return c && c->Cod > 0 ? c->AsInteger() : 0;
}

// Text fields get a width of 250 and the other types 0, as their size is fixed by the type. The
// definitions must be complete before CreateDataSet, which builds the table from them.
std::unique_ptr<TMemTable> Tabel(std::initializer_list<std::pair<const char *, TFieldType>> Campuri)
{
    auto t = std::make_unique<TMemTable>(nullptr);
    for (const auto &[n, tip] : Campuri)
        t->FieldDefs().Add(n, tip, tip == ftString ? 250 : 0);
    t->CreateDataSet();
    return t;
}

// The unidentified codes' window over the texts, modal.
void ArataNeidentificate(const TStrings &Mesaje)
{
    // Without messages no window opens, so the caller can run this at every exit.
    if (Mesaje.Count() == 0)
        return;
    TEartNeidentif d(nullptr);
    d.Memo1->Lines()->Assign(&Mesaje);
    d.ShowModal();
}
} // namespace

TImpProdKELTA::TImpProdKELTA()
{
    Incoerente = Tabel({{"Fisier", ftString}, {"Linie", ftString}, {"Mesaj", ftString}, {"Cod", ftString},
                        {"Cant", ftString}});
    ClonaStruct = Tabel({{"CodObiect", ftLargeint}, {"Cant", ftFloat}, {"Pret", ftFloat}, {"Tip", ftInteger},
                         {"CodExtern", ftString}});
}

TImpProdKELTA::~TImpProdKELTA() = default;

// Reports its own errors, so callers just stop on false. The folder is stored without a trailing
// separator and DirImpProd changes only on success; PreiaStructura adds the separator when it
// builds the file name.
bool TImpProdKELTA::DirectorImpValid()
{
    const String dir = ConstantaText("XDirImpSysProd");
    if (dir.isEmpty())
    {
        Eroare("Nu ai setat in constanta directorul pentru import date !");
        return false;
    }
    if (!DirectoryExists(dir))
    {
        Eroare(Format("Nu exista directorul \"%s\"", {dir}));
        return false;
    }
    DirImpProd = ExcludeTrailingPathDelimiter(dir);
    return true;
}

// Reads the import settings again at each import. Any exception, from the ini file or from the
// server call for a suffix, is traced and turned into false, and the callers then stop.
bool TImpProdKELTA::InitVariabileIni()
{
    try
    {
        std::unique_ptr<TIniFile> ini(CreateIni("ImportProd"));
        const String s = "KELTA";
        KeyArt = Trim(ini->ReadString(s, "IDENTIF_NAME", String()));
        // KeyArt is used directly as the field name when searching NArtObj, so it must be one of
        // that query's columns. The constant decides only if the ini names none: 2 gives
        // CodIntern, 3 gives Denumire, and anything else, 0 for unset included, gives CodExtern.
        if (KeyArt.isEmpty())
        {
            const int64_t k = ConstantaNumar("BCSArtKey");
            KeyArt = k == 2 ? "CodIntern" : k == 3 ? "Denumire" : "CodExtern";
        }
        // Positions are kept one higher than the ini gives them, and the sheet readers take the
        // one off again: the default quantity position 5 is held as 6 and the sheet is read at 5.
        // The text-file check uses the held value as it is.
        IDENTIF_COL = ini->ReadInteger(s, "IDENTIF_COL", 0) + 1;
        CANT_COL = ini->ReadInteger(s, "CANT_COL", 5) + 1;
        SECTIE = Trim(ini->ReadString(s, "SECTIE_SIMBOL", String()));
        PalSufixe = Trim(ini->ReadString(s, "SUFIXE", String())) + ";";
        Sufixe.clear();
        TStringList parti;
        SpargeLinie(PalSufixe, QChar(';'), &parti);
        // Empty pieces, such as the one left by the added semicolon, are skipped. The server turns
        // each suffix into its number once here, so the rows need no call of their own. The list
        // keeps the ini's order, which matters because the first match wins.
        for (int i = 0; i < parti.Count(); ++i)
        {
            const String sufix = Trim(parti.Strings(i));
            if (sufix.isEmpty())
                continue;
            const Variant v = qlvtools::CallFunc("PKG_LIST_BASE_UTILS.GETVALFRACTIE", {sufix});
            Sufixe.push_back({sufix, qlvtools::AsFloat0(v)});
        }
        NrSufixe = int32_t(Sufixe.size());
        return true;
    }
    catch (const std::exception &)
    {
        qlvdata::TraceIgnoredError("ImportProd.ini KELTA");
        return false;
    }
}

// Takes only articles of type '0', so the code of a service is not found as a material. The
// default list price of the document subunit comes through a left join, so articles without one
// are still found; GetValoareDinStoc falls back on that price.
void TImpProdKELTA::AduArticole()
{
    NArtObj = qlvtools::OpenSql(
        "select OBJ.codobiect, ART.CodArticol, ART.TipSerie, ART.TipArticol, ART.ARETG, ART.CODUM UM, ART.UM1, "
        "OBJ.Denumire, OBJ.CODEXTERN, U.DEN_UM, U1.DEN_UM DEN_UM1, U2.DEN_UM DEN_UM2, PROD.DEN_PART PRODUCATOR, "
        "OBJ.CODINTERN, PRETM.Lei from <OWNER>.nartobj obj inner join <OWNER>.nart art on obj.codarticol = "
        "art.codarticol and art.tiparticol = '0' inner join <OWNER>.NUM U on ART.CODUM = U.CODUM left join "
        "<OWNER>.NUM U1 on ART.UM1 = U1.CODUM left join <OWNER>.NUM U2 on ART.UM2 = U2.CODUM left join <OWNER>.NPART "
        "PROD on OBJ.CODPRODUCATOR = PROD.CODPART left join <OWNER>.PRETM on PRETM.CODOBIECT = OBJ.CODOBIECT AND "
        "PRETM.IMPLICIT = 1 AND PRETM.SUBUNITATEA = " +
        IntToStr(g_SubunitateDoc));
}

void TImpProdKELTA::AduNomenclatoare()
{
    ShowClock(nullptr, nullptr, nullptr, String(), nullptr);
    // Hides the clock through a destructor, so it also goes away when one of the queries throws.
    struct TCeas
    {
        ~TCeas() { HideClock(); }
    } ceas;
    AduArticole();
    // a service row is priced at its service article's list price in the document subunit
    NOper = qlvtools::OpenSql(
        "select Op.CodOp, case when art.codarticol > 0 and art.tiparticol = '1' then OBJ.CodExtern else '' end "
        "CodExtern, Op.CodServiciu, Op.CodTarif, COALESCE((SELECT MAX(PS.Lei) FROM <OWNER>.PRETM PS WHERE "
        "PS.CODOBIECT = Op.CodServiciu AND PS.IMPLICIT = 1 AND PS.SUBUNITATEA = " +
        IntToStr(g_SubunitateDoc) +
        "), 0) Lei from <OWNER>.noper Op left join <OWNER>.nartobj obj on op.codserviciu = obj.codobiect left join "
        "<OWNER>.nart art on obj.codarticol = art.codarticol");
}

// Only records the message. Whether the row is refused depends on what the caller returns, so the
// same log holds both errors and mere price warnings.
void TImpProdKELTA::BagaIncoerenta(const String &Linie, const String &Mesaj, const String &Cod, const String &Cant)
{
    Incoerente->Append();
    Incoerente->FieldByName("Fisier")->SetAsString(Fisier);
    Incoerente->FieldByName("Linie")->SetAsString(Linie);
    Incoerente->FieldByName("Mesaj")->SetAsString(Mesaj);
    Incoerente->FieldByName("Cod")->SetAsString(Cod);
    Incoerente->FieldByName("Cant")->SetAsString(Cant);
    Incoerente->Post();
}

bool TImpProdKELTA::PreiaStructura()
{
    // The order number is also the file's name, so without it there is nothing to look for.
    if (Trim(NrCmd).isEmpty())
        return false;
    if (!DirectorImpValid() || !InitVariabileIni())
        return false;
    const String baza = DirImpProd + PathDelim + Trim(NrCmd);
    // the reader tells the two formats by their names: the newer file is read as it is, the shared folder left alone
    if (FileExists(baza + ".xlsx"))
        Fisier = baza + ".xlsx";
    else if (FileExists(baza + ".xls"))
        Fisier = baza + ".xls";
    else
    {
        Eroare("Fisier de import inexistent !", "Eroare");
        return false;
    }
    // Releases both lists on every way out, including an exception. They must live until
    // ImportaDate returns, because MakeReteta still searches NOper.
    struct TElibereaza
    {
        TImpProdKELTA *i;
        ~TElibereaza()
        {
            i->NArtObj.reset();
            i->NOper.reset();
        }
    } elibereaza{this};
    AduNomenclatoare();
    return ImportaDate();
}

// Holds an accepted row until the whole sheet is read, so nothing is saved from a sheet that is
// refused later. Tip 2 marks a service, which is found again by CodExtern, and Tip 1 a material,
// known by CodObiect.
void TImpProdKELTA::Colecteaza(int64_t CodObiect, double Cant, double Pret, int Tip, const String &CodExtern)
{
    ClonaStruct->Append();
    ClonaStruct->FieldByName("CodObiect")->SetAsLargeInt(CodObiect);
    ClonaStruct->FieldByName("Cant")->SetAsFloat(Cant);
    ClonaStruct->FieldByName("Pret")->SetAsFloat(Pret);
    ClonaStruct->FieldByName("Tip")->SetAsInteger(Tip);
    ClonaStruct->FieldByName("CodExtern")->SetAsString(CodExtern);
    ClonaStruct->Post();
}

bool TImpProdKELTA::ImportaLinieServiciu(TDataSet *Rand, const String &Linie)
{
    const String cod = Trim(NProdCompDB::CelulaXLS(Rand, IDENTIF_COL - 1));
    const String celula = Trim(NProdCompDB::CelulaXLS(Rand, CANT_COL - 1));
    // An unknown service code is logged and returns false, which later stops the whole recipe, not
    // only this row.
    if (!NOper->Locate("CodExtern", Variant(cod)))
    {
        BagaIncoerenta(Linie, "Identificatorul " + KeyArt + ": " + cod + " nu se regaseste in operatiile tehnologice !",
                       cod, celula);
        return false;
    }
    const double cant = NProdCompDB::NumarXLS(celula), pret = Real(NOper.get(), "LEI");
    ValServ += cant * pret;
    // A row with quantity 0 is accepted but produces no operation.
    if (cant > 0)
        Colecteaza(0, cant, pret, 2, cod);
    return true;
}

bool TImpProdKELTA::ImportaLinieMat(TDataSet *Rand, const String &Linie, bool CuSufixe)
{
    String cod = Trim(NProdCompDB::CelulaXLS(Rand, IDENTIF_COL - 1));
    const String celula = Trim(NProdCompDB::CelulaXLS(Rand, CANT_COL - 1));
    double factor = 1;
    // Suffixes are tried in order and the first match ends the search. With suffix AB worth 0.5,
    // the code P10_AB loses the suffix and its underscore to become P10, and its quantity is
    // halved. A code without a known suffix keeps factor 1.
    if (CuSufixe)
        for (const TRecSufix &s : Sufixe)
            if (cod.endsWith("_" + s.Sufix))
            {
                cod = Copy(cod, 1, cod.length() - s.Sufix.length() - 1);
                factor = s.SufixN;
                break;
            }
    if (!NArtObj->Locate(KeyArt, Variant(cod)))
    {
        BagaIncoerenta(Linie, "Identificatorul " + KeyArt + ": " + cod + " nu se regaseste in baza de date !", cod,
                       celula);
        return false;
    }
    double cant = 0;
    try
    {
        cant = NProdCompDB::NumarXLS(celula) * factor;
    }
    catch (const EConvertError &)
    {
        // a material left out would price the recipe without it: the row is refused as an unknown code is
        BagaIncoerenta(Linie, "Identificatorul " + KeyArt + ": " + cod + " are cantitate invalida: " + celula + " !",
                       cod, celula);
        return false;
    }
    // A quantity of 0 passes without a line, which also keeps the unit price below from dividing
    // by zero.
    if (cant > 0)
    {
        // Read before the valuation, because GetValoareDinStoc may move NArtObj to search for the
        // list price.
        const int64_t obiect = Cod(NArtObj.get(), "CODOBIECT");
        const double valoare = GetValoareDinStoc(obiect, cant);
        ValPal += valoare;
        // Stores an average unit price, so that quantity times price gives back the line's value:
        // 5 pieces worth 54 are stored at 10.8.
        Colecteaza(obiect, cant, valoare / cant, 1, cod);
    }
    return true;
}

bool TImpProdKELTA::ImportaDate()
{
    TXLS_TO_CDS xls;
    if (!xls.Convert(Fisier))
    {
        Eroare("Nu pot citi fisierul selectat", "Eroare");
        return false;
    }
    ValPal = ValServ = 0;
    ClonaStruct->EmptyDataSet();
    // Empties the gathered rows at every exit, so nothing is carried over to another import.
    // MakeReteta must therefore be called within this method.
    struct TGoleste
    {
        TMemTable *t;
        ~TGoleste() { t->EmptyDataSet(); }
    } goleste{ClonaStruct.get()};
    bool refuzat = false;
    String sectiune;
    TMemTable *foaie = xls.Table();
    // a section's marker stands in the code column; rows before the first marker and rows without a code are not
    // the structure's
    for (foaie->First(); !foaie->Eof(); foaie->Next())
    {
        const String cod = Trim(NProdCompDB::CelulaXLS(foaie, IDENTIF_COL - 1));
        const String marcaj = UpperCase(cod);
        // The marker row itself is not imported; it only sets how the rows below are read.
        // SERVICII rows are operations and the others materials, and only MATERIAL rows have their
        // suffixes interpreted.
        if (marcaj == "SERVICII" || marcaj == "MATERIAL" || marcaj == "CANT" || marcaj == "FERONERIE")
        {
            sectiune = marcaj;
            continue;
        }
        if (sectiune.isEmpty() || cod.isEmpty())
            continue;
        const String linie = IntToStr(foaie->FieldByName("RowIndex")->AsInteger() + 1);
        const bool ok = sectiune == "SERVICII" ? ImportaLinieServiciu(foaie, linie)
                                                : ImportaLinieMat(foaie, linie, sectiune == "MATERIAL");
        // The row has already been processed when this is evaluated, so reading goes on after a
        // refusal and the log covers the whole sheet.
        refuzat = refuzat || !ok;
    }
    PretPrj = ValServ + ValPal;
    bool rezultat = false;
    // One refused row or a total of zero is enough to save nothing. With services worth 60 and
    // materials worth 54, the recipe is made at 114.
    if (!refuzat && PretPrj != 0)
        rezultat = MakeReteta();
    else
        PretPrj = 0;
    if (Incoerente->RecordCount() > 1)
    {
        TIncoerenteFrm f(nullptr, Incoerente.get());
        f.ShowModal();
    }
    return rezultat;
}

// Values a quantity from the stock lots of the document subunit, oldest purchase first, at the lot
// price without its markup and counting only what is not reserved. With no lots at all it takes
// the list price and logs a warning, which does not refuse the row.
double TImpProdKELTA::GetValoareDinStoc(int64_t CodObiect, double Cant)
{
    auto q = qlvtools::OpenSql(
        "select ns.rest - COALESCE(rez.cant,0) disponibil, ns.pret - COALESCE(ns.adaos,0) pret, 0 preluat from "
        "<OWNER>.nirstoc ns inner join <OWNER>.nartobj obj on ns.codobiect = obj.codobiect inner join <OWNER>.nir on "
        "nir.codnir = ns.codnir inner join <OWNER>.ngest g on nir.gest = g.codgest left join (select sum(r.rest) "
        "cant, r.codnirstoc from <OWNER>.rezervats r inner join <OWNER>.nirstoc nst on nst.codnirstoc = "
        "r.codnirstoc where r.rest > 0 group by r.codnirstoc ) rez on rez.codnirstoc = ns.codnirstoc where "
        "obj.codobiect = " +
        IntToStr(CodObiect) + " and g.codsubunit = " + IntToStr(g_SubunitateDoc) + " order by ns.dataachiz ");
    if (q->IsEmpty())
    {
        const String nume = GetDenObiectEXT(CodObiect);
        BagaIncoerenta(String(),
                       "Articolul: " + nume + " nu are intrari in stoc ! Pretul va fi preluat din Nomenclator !");
        const double lei = NArtObj && NArtObj->Locate("CODOBIECT", Variant(static_cast<long long>(CodObiect)))
                               ? Real(NArtObj.get(), "LEI")
                               : 0;
        if (lei == 0)
            BagaIncoerenta(String(), "Articol: " + nume + " Pret zero in Nomenclator !");
        return Cant * lei;
    }
    q->First();
    const double primul = Real(q.get(), "PRET");
    double disponibil = 0, ramas = Cant, valoare = 0, ultimul = 0;
    for (; !q->Eof(); q->Next())
    {
        const double d = Real(q.get(), "DISPONIBIL"), p = Real(q.get(), "PRET");
        // A lot that is fully reserved adds no quantity, and its price does not become the last
        // price.
        if (d <= 0)
            continue;
        disponibil += d;
        ultimul = p;
        if (ramas > 0)
        {
            // Takes from each lot at most what is still needed. With 3 available at 10 and 4 at
            // 12, a quantity of 5 costs 3 × 10 + 2 × 12 = 54. The loop still runs on afterwards,
            // to complete the available total and the last price.
            const double luat = std::min(d, ramas);
            valoare += luat * p;
            ramas -= luat;
        }
    }
    // Lots exist but nothing in them is free: the whole quantity is valued at the oldest lot's
    // price.
    if (disponibil <= 0)
        return Cant * primul;
    // When the stock does not cover the quantity, all of it is valued at the newest available
    // lot's price: 8 needed against 7 available, the last at 12, gives 96.
    return Cant > disponibil ? Cant * ultimul : valoare;
}

bool TImpProdKELTA::MakeReteta()
{
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    // Cleared first, so after a failure no code from an earlier import is left in them.
    CodReteta = CodProiect = 0;
    try
    {
        // Declared before the transaction guard and so destroyed after it, which means it is still
        // in place while the guard ends.
        retete_linii::TFaraCommitPeServer comutator;
        TTransactionGuard tx(*c);
        // the recipe made earlier for this order: the importer's two marks, not a recipe that only shares the name
        {
            TQlvDBSQLTable q(nullptr);
            q.SetConnection(c);
            q.SetSQLText("SELECT CODPRODCOMP FROM <OWNER>.PRODCOMP WHERE OBS = :NRCMD AND CODOBIECT = :PRODUS AND "
                         "TIPRETETA = 1");
            q.ParamByName("NRCMD").SetAsString(Trim(NrCmd));
            q.ParamByName("PRODUS").SetAsLargeInt(FCodObiect);
            q.Open();
            // The codes are copied and the query closed before deleting, so no cursor is open on
            // the table that the deletion changes. Deletion takes place in the same transaction as
            // the new recipe.
            std::vector<int64_t> vechi;
            for (q.First(); !q.Eof(); q.Next())
                vechi.push_back(q.Fields(0)->AsLargeInt());
            q.Close();
            for (int64_t r : vechi)
                NProdCompDB::StergeRetetaSiProiect(r);
        }
        TGenerareReteta g(0, false, c);
        TDataSet *pc = g.TmpProdComp;
        pc->Append();
        // The rows added below carry the same recipe code 0, which ties them to this header before
        // the real code is known.
        pc->FieldByName("CodProdComp")->SetAsLargeInt(0);
        pc->FieldByName("CodObiect")->SetAsLargeInt(FCodObiect);
        // The recipe is for one unit of the product, so the sheet's total is its price as it
        // stands.
        pc->FieldByName("Cant")->SetAsFloat(1);
        pc->FieldByName("TipReteta")->SetAsInteger(1);
        pc->FieldByName("Operat")->SetAsInteger(1);
        pc->FieldByName("Anulat")->SetAsInteger(0);
        pc->FieldByName("Blocat")->SetAsInteger(0);
        pc->FieldByName("Data")->SetAsDateTime(Date());
        pc->FieldByName("Pret")->SetAsFloat(PretPrj);
        // Written trimmed, exactly as the search above compares it, so that importing the same
        // order again finds this recipe and replaces it.
        pc->FieldByName("Obs")->SetAsString(Trim(NrCmd));
        pc->Post();
        TDataSet *pg = g.TmpProdGest;
        pg->Append();
        pg->FieldByName("CodProdComp")->SetAsLargeInt(0);
        // A temporary key: the operations and materials below all carry -1, which puts them in
        // this single section. An unset SECTIE gives section code 0.
        pg->FieldByName("CodProdGest")->SetAsLargeInt(-1);
        pg->FieldByName("CodGest")->SetAsLargeInt(SECTIE.isEmpty() ? 0 : GetCodGestBySymbol(SECTIE));
        pg->Post();
        int operatii = 0, materiale = 0;
        for (ClonaStruct->First(); !ClonaStruct->Eof(); ClonaStruct->Next())
        {
            TDataSet *r = ClonaStruct.get();
            const double cant = Real(r, "Cant"), pret = Real(r, "Pret");
            if (Cod(r, "Tip") == 2)
            {
                // The gathered row keeps only the external code of the service, so the operation
                // is searched again to get its CodOp and tariff.
                if (!NOper->Locate("CodExtern", Variant(r->FieldByName("CodExtern")->AsString())))
                    continue;
                TDataSet *o = g.TmpProdMan;
                o->Append();
                o->FieldByName("CodProdComp")->SetAsLargeInt(0);
                o->FieldByName("NrOp")->SetAsInteger(++operatii);
                o->FieldByName("CodProdGest")->SetAsLargeInt(-1);
                o->FieldByName("CodOp")->SetAsLargeInt(Cod(NOper.get(), "CODOP"));
                // The sheet's quantity goes in as TU and the value is quantity times price, the
                // same product that was added to ValServ: 2 at 30 gives 60 in both places.
                o->FieldByName("TU")->SetAsFloat(cant);
                o->FieldByName("DSV")->SetAsFloat(1);
                o->FieldByName("BPS")->SetAsFloat(1);
                o->FieldByName("Detalii")->SetAsInteger(1);
                o->FieldByName("Valoare")->SetAsFloat(cant * pret);
                // Without a tariff the field is left unset and not written as 0.
                if (Cod(NOper.get(), "CODTARIF") > 0)
                    o->FieldByName("CodTarif")->SetAsLargeInt(Cod(NOper.get(), "CODTARIF"));
                o->Post();
            }
            else
            {
                TDataSet *m = g.TmpProdMat;
                m->Append();
                m->FieldByName("CodProdComp")->SetAsLargeInt(0);
                // Materials and operations are numbered separately, each from 1 in sheet order.
                m->FieldByName("IndexLocal")->SetAsInteger(++materiale);
                m->FieldByName("CodProdGest")->SetAsLargeInt(-1);
                m->FieldByName("CodObiect")->SetAsLargeInt(Cod(r, "CodObiect"));
                m->FieldByName("Cant")->SetAsFloat(cant);
                // the line keeps the stock price the recipe's price was made of
                m->FieldByName("Pret")->SetAsFloat(pret);
                m->FieldByName("Tip")->SetAsInteger(3);
                m->Post();
            }
        }
        if (pc->RecordCount() != 1)
            return false;
        // A failed save is turned into an exception, so it takes the same way out as any other
        // error, with its text shown to the user.
        if (!g.DoPostRecord(99, false))
            throw Exception(g.EroareOracle);
        tx.Commit();
        CodReteta = g.RecID;
    }
    catch (const std::exception &e)
    {
        // nothing of the import stays, the earlier recipe neither gone
        if (c->InTransaction())
            c->Rollback();
        Eroare("Reteta nu a putut fi salvata !#" + String(e.what()), "Eroare");
        return false;
    }
    // Runs after the commit and outside the try block, so the saved recipe stays even if making
    // the project throws.
    CodProiect = NProiectDB::GenPrjFromReteta(CodReteta);
    return true;
}

// Rebuilds the submenu from the files now in the folder. When the interface is switched off or no
// folder is set, the menu is left as it was.
void TImpProdKELTA::CheckFilesToImport(TMenuItem *ParentItem)
{
    if (!ParentItem || ConstantaNumar("InterfataBCS") == 0)
        return;
    const String dir = ConstantaText("XDirImpSysProd");
    if (dir.isEmpty())
        return;
    DirectorLucruBCS = ExcludeTrailingPathDelimiter(dir);
    // Items are taken from the end, so the positions of the others do not shift. They are created
    // without an owner, so they are deleted here once removed.
    while (ParentItem->Count() > 0)
    {
        TMenuItem *i = ParentItem->Items(ParentItem->Count() - 1);
        ParentItem->Remove(i);
        delete i;
    }
    const auto adauga = [ParentItem](const String &Text, std::function<void(TObject *)> Click)
    {
        auto *i = new TMenuItem(nullptr);
        i->SetCaption(Text);
        i->OnClick = std::move(Click);
        ParentItem->Add(i);
    };
    // The setting had text, but removing the trailing separator can leave nothing, as with a lone
    // separator. The menu then shows a notice item without an action.
    if (DirectorLucruBCS.isEmpty())
    {
        adauga("!!! Cale fisiere import negasita  !!!", nullptr);
        return;
    }
    std::vector<String> fisiere;
    for (const TFolderEntry &e : FolderEntries(DirectorLucruBCS, "*.exd", false))
        fisiere.push_back(e.Name);
    // Sorted without regard to case, so the menu order does not depend on the order in which the
    // folder is read.
    std::sort(fisiere.begin(), fisiere.end(), [](const String &a, const String &b) { return CompareText(a, b) < 0; });
    // The click handler keeps a pointer to this importer, so the importer must outlive the menu
    // items or the menu must be cleared first.
    for (const String &f : fisiere)
        adauga(f, [this](TObject *s) { ImportBCSClick(s); });
}

void TImpProdKELTA::ImportBCSClick(TObject *Sender)
{
    if (auto *i = dynamic_cast<TMenuItem *>(Sender))
        ImportaDateDinFisiere(i->Caption());
}

// Compares a text file with the article list and gathers messages; nothing is written to the
// database and no recipe is made, so the result is false on every path.
bool TImpProdKELTA::ImportaDateDinFisiere(const String &NumeFisier)
{
    Incoerente->EmptyDataSet();
    // The name comes from a menu caption, where an ampersand marks the shortcut letter, so
    // ampersands are removed before the path is built.
    Fisier = DirectorLucruBCS + PathDelim + StringReplace(NumeFisier, "&", String(), {rfReplaceAll});
    if (!FileExists(Fisier))
    {
        Eroare(Format("Nu pot deschide fisierul %s", {Fisier}));
        return false;
    }
    TStringList linii;
    linii.LoadFromFile(Fisier);
    if (linii.Count() == 0)
    {
        Eroare("Fisierul selectat nu contine date");
        return false;
    }
    TStringList mesaje;
    // Frees the article list and shows the gathered messages on every later exit, even when a
    // short line throws. It is declared after mesaje, so the texts still exist when it runs.
    struct TFinal
    {
        TImpProdKELTA *i;
        TStringList &m;
        ~TFinal()
        {
            i->NArtObj.reset();
            ArataNeidentificate(m);
        }
    } final{this, mesaje};
    if (!InitVariabileIni())
        return false;
    AduArticole();
    TStringList valori;
    for (int l = 0; l < linii.Count(); ++l)
    {
        valori.Clear();
        SpargeLinie(linii.Strings(l), QChar(','), &valori);
        // a line shorter than the code's or the quantity's position ends the check, as a list index would
        if (valori.Count() <= std::max(IDENTIF_COL, CANT_COL))
            throw EListError(Format("Linia %s are prea putine valori", {IntToStr(l + 1)}));
        const String cod = Trim(valori.Strings(IDENTIF_COL));
        // This word in the code position, in any case, ends the reading; the lines after it are
        // not checked.
        if (UpperCase(cod) == "SAW")
            break;
        if (!NArtObj->Locate(KeyArt, Variant(cod)))
        {
            mesaje.Add(cod + " - Identificator articol inexistent in baza de date !");
            continue;
        }
        // Points become commas and then the system's decimal separator, so 2.5 and 2,5 are both
        // read as the same number whatever the regional settings.
        const String cant = StringReplace(Trim(valori.Strings(CANT_COL)), ".", ",", {rfReplaceAll});
        double v = 0;
        if (!TryStrToFloat(StringReplace(cant, ",", String(FormatSettings().DecimalSeparator), {rfReplaceAll}), v))
            mesaje.Add(cod + " - cantitate invalida!");
    }
    return false;
}
