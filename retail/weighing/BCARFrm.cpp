/*
 * Keeps the form's figures in step with the ticket record. Two memory tables, one for the ticket's
 * analysis and one for the client's, hold the standard, the analysis and two differences as rows 0
 * to 3. Formulas stored as constants and computed by the database turn them into deductions and
 * useful quantities. BaseDSDataChange starts the dependent calculations when a field changes, and
 * the skip flags hold them back during the form's own writes. A weighing taken offline is locked
 * in Cantar before its weights are copied, and is tied to the ticket once the ticket is posted.
 */
#include "retail/weighing/BCARFrm.h"
#include "retail/weighing/BCARDB.h"
#include "retail/weighing/CantarDB.h"

#include "documents/QlvDBDocObj.h"

#include "nomenclatures/NPartDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"
#include "tools/SelectArtObj.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"

// The order is part of the data. Position plus one is the PARAMETRU of a contract row, so 3 means
// IIncoltit, and UmpleIndiciStas reads its query columns by the same position. Each row ties a
// memory table column to the ticket's standard, analysis and client columns and to the article's
// column, so inserting in the middle would shift the contract values.
const std::array<TIndiceCalitate, 20> &IndiciCalitate()
{
    static const std::array<TIndiceCalitate, 20> indici = {{
        {"IUmiditate", "ISUmiditate", "IAUmiditate", "ICUmiditate", "Umiditate", "Umiditate"},
        {"IStraine", "ISStraine", "IAStraine", "ICStraine", "Corpuri_straine", "Corpuri straine"},
        {"IIncoltit", "ISIncoltit", "IAIncoltit", "ICIncoltit", "Incoltit", "din care Incoltit"},
        {"IHectolitrica", "ISHectolitrica", "IAHectolitrica", "ICHectolitrica", "Hectolitrica", "Hectolitrica"},
        {"IGluten", "ISGluten", "IAGluten", "ICGluten", "Gluten", "Gluten"},
        {"IFuzaritate", "ISFuzaritate", "IAFuzaritate", "ICFuzaritate", "Fuzaritate", "Fuzaritate"},
        {"ICadere", "ISCadere", "IACadere", "ICCadere", "Cadere", "indic. Cadere"},
        {"IDeformare", "ISDeformare", "IADeformare", "ICDeformare", "Deformare", "Deformare"},
        {"ISticlozitate", "ISSticlozitate", "IASticlozitate", "ICSticlozitate", "Sticlozitate", "Sticlozitate"},
        {"ISparturi", "ISSparturi", "IASparturi", "ICSparturi", "Sparturi", "Sparturi"},
        {"IProteina", "isproteina", "iaproteina", "icproteina", "Proteina", "Proteina"},
        {"IAflatoxina", "isaflatoxina", "iaaflatoxina", "icaflatoxina", "Aflatoxina", "Aflatoxina"},
        {"IAtac_plosnita", "isatac_plosnita", "iaatac_plosnita", "icatac_plosnita", "Atac_plosnita", "Atac plosnita"},
        {"IContinut_ulei", "iscontinut_ulei", "iacontinut_ulei", "iccontinut_ulei", "Continut_ulei", "Continut ulei"},
        {"IAciditate", "isaciditate", "iaaciditate", "icaciditate", "Aciditate", "Aciditate"},
        {"ISistave", "ISSISTAVE", "IASISTAVE", "ICSISTAVE", "Sistave", "Sistave"},
        {"IRefractie", "ISREFRACTIE", "IAREFRACTIE", "ICREFRACTIE", "Refractie", "Ind.refractie"},
        {"IIndiceW", "ISINDICEW", "IAINDICEW", "ICINDICEW", "Indice_W", "IndiceW"},
        {"IToxinaDON", "ISTOXINADON", "IATOXINADON", "ICTOXINADON", "Toxina_DON", "Toxina DON"},
        {"IBoabeToxice", "ISBOABETOXICE", "IABOABETOXICE", "ICBOABETOXICE", "Boabe_Toxice", "Boabe toxice"},
    }};
    return indici;
}

namespace
{
// The position is the row's Idx. TDBBCAR::RandAnaliza finds its row by the text "ANALIZA", so that
// label must stay the same in both places. The column for these labels holds 10 characters, and
// "DEP.CONTR." fills it exactly.
const char *const kRanduri[] = {"STAS", "ANALIZA", "DEPASIRE", "DEP.CONTR."};

// A number of a formula: general format, 15 significant digits, "." for the decimals
String NumarFormula(double v)
{
    // SQL reads a comma as a separator: under a locale that writes 14,5 one operand would become
    // two arguments of ROUND.
    TFormatSettings fs = FormatSettings();
    fs.DecimalSeparator = '.';
    fs.ThousandSeparator = ',';
    return FloatToStrF(v, ffGeneral, 15, 0, fs);
}

// The formula of the constant with its placeholders replaced in order, computed by the database; 0 for an empty or
// unusable formula (no message)
double Evalueaza(const String &Simbol, std::initializer_list<std::pair<const char *, double>> Valori)
{
    String f = KConst ? Trim(KConst->GetConstObj(Simbol, true)->AsString()) : String();
    if (f.isEmpty() || f == "NULL")
        return 0;
    // one arithmetic expression: a second statement is no formula
    if (Pos(";", f) > 0)
        return 0;
    // typed as decimals: PostgreSQL divides whole numbers as integers
    for (const auto &[nume, valoare] : Valori)
        f = StringReplace(f, nume, "(" + NumarFormula(valoare) + SQL_Cast_AsNumeric() + ")",
                          {rfReplaceAll, rfIgnoreCase});
    // A formula the database rejects, for example through a division by zero, counts as 0 and
    // leaves only a trace. The form goes on with that 0 as the deduction or quantity.
    try
    {
        // With CantNeta 1000 and CantStas 14, a formula such as CantNeta*(100-CantStas)/100 gives
        // 860. The brackets around each number also keep a negative one from following a minus
        // sign directly, since "--" starts a comment in SQL. A null result is read as 0.
        auto q = qlvtools::OpenSql("SELECT ROUND(" + f + ", 7) " + SQL_FromDual());
        return q->IsEmpty() || q->Fields(0)->IsNull() ? 0 : q->Fields(0)->AsFloat();
    }
    catch (const Exception &)
    {
        qlvdata::TraceIgnoredError("Formula " + Simbol);
        return 0;
    }
}

// The standard floor: the analysis counts as the standard when it is better than it
double CuPodea(const String &Camp, double Analiza, double Stas)
{
    // Higher is worse for the first three and lower is worse for IHectolitrica. With a standard of
    // 14, a moisture of 12 counts as 14 and 16 stays 16; with a standard of 75, a hectolitre value
    // of 80 counts as 75 and 72 stays 72. Other indexes pass through unchanged.
    const String c = UpperCase(Camp);
    if (c == "IUMIDITATE" || c == "ISTRAINE" || c == "ISPARTURI")
        return Stas > Analiza ? Stas : Analiza;
    if (c == "IHECTOLITRICA")
        return Analiza > Stas ? Stas : Analiza;
    return Analiza;
}

// A null dataset or a missing column reads as 0 instead of raising an error.
double Camp(TDataSet *d, const char *Nume)
{
    TField *f = d ? d->FindField(Nume) : nullptr;
    return f ? f->AsFloat() : 0;
}

// Holds a flag at true until the end of the block, also when an exception leaves it. The
// destructor sets false rather than the earlier value, so two of these must not be nested on the
// same flag: the inner one would end the outer one's protection.
struct TSkip
{
    bool &f;
    explicit TSkip(bool &F) : f(F) { f = true; }
    ~TSkip() { f = false; }
};
} // namespace

TFrmBCAR::TFrmBCAR(TComponent *AOwner, TDBBCAR *Modul) : TQlvDBEditForm(AOwner), DM(Modul)
{
    SetName("FrmBCAR");
    SetCaption("Bon de cantarire si analiza");
    srcIndici = new TQlvDBDataSource(this);
    srcIndici->SetName("srcIndici");
    srcIndiciClient = new TQlvDBDataSource(this);
    srcIndiciClient->SetName("srcIndiciClient");
    DSExtMaster = new TQlvDBDataSource(this);
    DSExtMaster->SetName("DSExtMaster");
    Construieste();
    SelArt = std::make_unique<TSelectArtObj>(tavJoined);
    SelArt->SetDoarCantaribile(true);
    BExtBCAR->SetVisible(DM != nullptr);
    // The sense is inverted: the flag is set for a user who lacks the BLIND permission.
    Blind = !AccesGranted("BLIND");
    if (DM)
    {
        BCARTable = DM->BCARTable;
        ContractXX = DM->ContractXX.get();
        // From here the module's post checks can reach this form's index tables. Without a module
        // the form stays unbound, with BCARTable unset, which is why so many methods test it
        // first.
        DM->EditForm = this;
        MainSource()->SetDataSet(DM->BCARTable);
        MainSource()->SetOnDataChange([this](TObject *, TField *f) { BaseDSDataChange(f); });
        MainSource()->SetOnRecordChanged([this](TObject *) { BaseDSRecordChanged(); });
        MainSource()->SetOnStateChange([this](TObject *) { BaseDSStateChange(); });
    }
}

TFrmBCAR::~TFrmBCAR()
{
    // Cleared only if it still points here, since another form may have registered itself in the
    // meantime.
    if (DM && DM->EditForm == this)
        DM->EditForm = nullptr;
    // the strip's pictures go with this window
    if (DM && DM->DocStatus && DM->DocStatus->EditFrm == this)
        DM->ResetDocStatus();
    // The handlers capture this form, so they are removed before its members go; a later change in
    // the ticket table would otherwise call into a destroyed object.
    MainSource()->SetOnDataChange(nullptr);
    MainSource()->SetOnRecordChanged(nullptr);
    MainSource()->SetOnStateChange(nullptr);
    ValidareSubunit.reset();
    if (cantarModul)
        TQlvDBModule::ReleaseModule(DBCantar);
    // The index tables are members and are freed after this body, so the sources let go of them
    // first.
    srcIndici->SetDataSet(nullptr);
    srcIndiciClient->SetDataSet(nullptr);
}

bool TFrmBCAR::InEditare() const
{
    return BCARTable && (BCARTable->State() == dsEdit || BCARTable->State() == dsInsert);
}

double TFrmBCAR::Valoare(TMemTable *Tabel, int Idx, const String &Camp)
{
    if (!Tabel || !Tabel->Active())
        return 0;
    // Searches through a cloned cursor, so the row selected in the original table stays where it
    // is while values are read.
    TMemTable c;
    c.CloneCursor(*Tabel, false, false);
    for (c.First(); !c.Eof(); c.Next())
        if (c.FieldByName("Idx")->AsInteger() == Idx)
            return c.FieldByName(Camp)->AsFloat();
    return 0;
}

// Moves the table's own cursor and leaves it on the written row. The edit and the post raise data
// events, so the callers here hold skipDataChange during the writes. If no row has this Idx,
// nothing is written.
void TFrmBCAR::Scrie(TMemTable *Tabel, int Idx, const String &Camp, double V)
{
    for (Tabel->First(); !Tabel->Eof(); Tabel->Next())
        if (Tabel->FieldByName("Idx")->AsInteger() == Idx)
        {
            Tabel->Edit();
            Tabel->FieldByName(Camp)->SetAsFloat(V);
            Tabel->Post();
            return;
        }
}

void TFrmBCAR::ResetIndici()
{
    for (auto *p : {&setIndici, &setIndiciClient})
    {
        // Each table is built completely before it replaces the earlier one. After a failure the
        // unfinished table is stored all the same, which is why the methods that use it test
        // Active first.
        auto t = std::make_unique<TMemTable>(nullptr);
        try
        {
            t->FieldDefs().Add("Idx", ftInteger, 0);
            t->FieldDefs().Add("TipI", ftString, 10);
            for (const TIndiceCalitate &i : IndiciCalitate())
                t->FieldDefs().Add(i.Camp, ftFloat, 0);
            t->CreateDataSet();
            t->Open();
            for (const TIndiceCalitate &i : IndiciCalitate())
                t->FieldByName(i.Camp)->SetDisplayFormat("#,##0.00");
            // The four rows are fixed for the life of the table: 0 standard, 1 analysis, 2
            // difference from the standard, 3 difference from the contract. Later code only
            // changes their values.
            for (int k = 0; k < 4; ++k)
            {
                t->Append();
                t->FieldByName("Idx")->SetAsInteger(k);
                t->FieldByName("TipI")->SetAsString(kRanduri[k]);
                t->Post();
            }
            t->First();
        }
        catch (const Exception &)
        {
            qlvdata::TraceIgnoredError("ResetIndici");
        }
        *p = std::move(t);
    }
    // The move above frees the earlier tables, so both sources must be pointed at the new ones
    // after each rebuild.
    srcIndici->SetDataSet(setIndici.get());
    srcIndiciClient->SetDataSet(setIndiciClient.get());
}

void TFrmBCAR::UmpleIndiciStas()
{
    if (!BCARTable)
        return;
    const TDateTime data = BCARTable->FieldByName("DataDoc")->AsDateTime();
    int an = 0, luna = 0, zi = 0;
    DecodeDate(data, an, luna, zi);
    An = an;
    Luna = luna;
    String coloane;
    for (const TIndiceCalitate &i : IndiciCalitate())
        coloane += String(coloane.isEmpty() ? "" : ", ") + "AO1." + i.NArtObj1;
    const String obiect = IntToStr(BCARTable->FieldByName("CodObiect")->AsLargeInt());
    // Takes the latest standard that had begun by the ticket's month, with months counted as year
    // * 12 + month. For March 2024 that is 24291: a standard from November 2023 (24287) qualifies,
    // one from June 2024 (24294) does not yet. The columns are listed in the order of
    // IndiciCalitate, as the reading below expects.
    auto q = qlvtools::OpenSql("SELECT " + coloane + " FROM <OWNER>.NArtObj1 AO1 WHERE AO1.CodObiect = " + obiect +
                               " AND AO1.AnStart * 12 + AO1.LunaStart = (SELECT MAX(AO2.AnStart * 12 + AO2.LunaStart) "
                               "FROM <OWNER>.NArtObj1 AO2 WHERE AO2.CodObiect = " +
                               obiect +
                               " AND AO2.AnStart * 12 + AO2.LunaStart <= " + IntToStr(int64_t(An) * 12 + Luna) + ")");
    // With no standard for that month, row 0 of both tables keeps the values it had.
    if (q->IsEmpty())
        return;
    TSkip skip(skipDataChange);
    for (TMemTable *t : {setIndici.get(), setIndiciClient.get()})
        if (t && t->Active())
            for (size_t k = 0; k < IndiciCalitate().size(); ++k)
                Scrie(t, 0, IndiciCalitate()[k].Camp, q->Fields(int(k))->AsFloat());
}

// Loads row 1 of both tables from the ticket, the ticket's analysis into one and the client's into
// the other. Values typed in the tables but not yet carried over by TransferaIndici are
// overwritten.
void TFrmBCAR::UmpleIndiciAnaliza()
{
    TSkip skip(skipDataChange);
    for (const TIndiceCalitate &i : IndiciCalitate())
    {
        if (setIndici && setIndici->Active())
            Scrie(setIndici.get(), 1, i.Camp, Camp(BCARTable, i.Analiza));
        if (setIndiciClient && setIndiciClient->Active())
            Scrie(setIndiciClient.get(), 1, i.Camp, Camp(BCARTable, i.Client));
    }
}

void TFrmBCAR::Depasiri(TMemTable *t)
{
    if (!t || !t->Active())
        return;
    TSkip skip(skipDataChange);
    for (const TIndiceCalitate &i : IndiciCalitate())
    {
        // Standard minus counted analysis, so the sign depends on the index. Moisture of 16
        // against a standard of 14 gives -2, while 12 is first raised to 14 and gives 0. A
        // hectolitre value of 72 against 75 gives 3.
        const double s = Valoare(t, 0, i.Camp), a = Valoare(t, 1, i.Camp);
        Scrie(t, 2, i.Camp, s - CuPodea(i.Camp, a, s));
    }
    for (size_t n = 1; n <= IndiciCalitate().size(); ++n)
    {
        const char *camp = IndiciCalitate()[n - 1].Camp;
        // Without a contract row for this index the reference is 0, and row 3 then shows the
        // analysis itself. With VALSTART 13 and an analysis of 16 it shows 3. If several rows
        // carry the same PARAMETRU, the first one met counts.
        double c = 0;
        if (ContractXX && ContractXX->Active())
        {
            TMemTable r;
            r.CloneCursor(*static_cast<TMemTable *>(ContractXX), false, false);
            for (r.First(); !r.Eof(); r.Next())
                if (r.FieldByName("PARAMETRU")->AsInteger() == int(n))
                {
                    c = r.FieldByName("VALSTART")->AsFloat();
                    break;
                }
        }
        Scrie(t, 3, camp, Valoare(t, 1, camp) - c);
    }
}

// Gathers the analysis (row 1) and the standard (row 0) of the seven indexes that can bring a
// deduction. The parameters of CalculeazaCantUtila are plain numbers in pairs, analysis before
// standard, so a swapped pair would compile unnoticed.
double TFrmBCAR::CantUtila(TMemTable *t, double Brut, double Net, bool Stas)
{
    auto p = [t](const char *c, int Idx) { return Valoare(t, Idx, c); };
    return CalculeazaCantUtila(Brut, Net, p("IUmiditate", 1), p("IUmiditate", 0), p("IStraine", 1), p("IStraine", 0),
                               p("IHectolitrica", 1), p("IHectolitrica", 0), p("ISparturi", 1), p("ISparturi", 0),
                               p("IContinut_ulei", 1), p("IContinut_ulei", 0), p("IProteina", 1), p("IProteina", 0),
                               p("IBoabeToxice", 1), p("IBoabeToxice", 0), p("IGluten", 1), p("IGluten", 0),
                               Camp(BCARTable, "PierderiTeh"), Stas);
}

// The differences are refreshed even when the ticket is only viewed; the quantities are written
// only while it is being edited.
void TFrmBCAR::CalculeazaIndiciDepasire()
{
    Depasiri(setIndici.get());
    if (!InEditare())
        return;
    const double brut = Camp(BCARTable, "BrutKg"), net = Camp(BCARTable, "NetKg");
    // UtilKg counts an index better than the standard as the standard itself, while UtilStasKg
    // uses the analysis as measured. Both writes raise a field change that recalculates
    // PretLaStas, and the second one leaves it based on both new quantities.
    BCARTable->FieldByName("UtilKg")->SetAsFloat(CantUtila(setIndici.get(), brut, net, false));
    BCARTable->FieldByName("UtilStasKg")->SetAsFloat(CantUtila(setIndici.get(), brut, net, true));
}

void TFrmBCAR::CalculeazaIndiciDepasireClient()
{
    // Blocks the NETKGCLIENT reaction, so that refreshing the differences does not start the
    // client's quantity calculation.
    TSkip skip(skipCantUtilaClient);
    Depasiri(setIndiciClient.get());
}

void TFrmBCAR::CalculeazaCantUtilaClient()
{
    if (!InEditare())
        return;
    // The client gives only a net weight, so it stands in for the gross weight in the formulas
    // too.
    const double net = Camp(BCARTable, "NetKgClient");
    BCARTable->FieldByName("UtilKgClient")->SetAsFloat(CantUtila(setIndiciClient.get(), net, net, false));
}

void TFrmBCAR::TransferaIndici()
{
    if (!InEditare())
        return;
    // Only the standard and the analyses go back to the ticket. Rows 2 and 3 are derived and are
    // calculated again when needed.
    for (const TIndiceCalitate &i : IndiciCalitate())
    {
        if (setIndici && setIndici->Active())
        {
            BCARTable->FieldByName(i.Stas)->SetAsFloat(Valoare(setIndici.get(), 0, i.Camp));
            BCARTable->FieldByName(i.Analiza)->SetAsFloat(Valoare(setIndici.get(), 1, i.Camp));
        }
        if (setIndiciClient && setIndiciClient->Active())
            BCARTable->FieldByName(i.Client)->SetAsFloat(Valoare(setIndiciClient.get(), 1, i.Camp));
    }
}

void TFrmBCAR::CalculeazaPretlaSTAS()
{
    // Spreads the same total value over the standard quantity. With 980 kg useful at a price of
    // 1.2 and 1000 kg by the standard, the result is 980 * 1.2 / 1000 = 1.176. A zero quantity
    // would divide by zero, so the earlier price then stays.
    const double stas = Camp(BCARTable, "UtilStasKg");
    if (stas == 0)
        return;
    TryToEdit(BCARTable);
    BCARTable->FieldByName("PretLaStas")
        ->SetAsFloat(QlvRound(Camp(BCARTable, "UtilKg") * Camp(BCARTable, "PretAchiz") / stas, 6));
}

// The deduction formulas share these four placeholder names. CantAnaliza and CantStas therefore
// mean whichever index the constant in Simbol is about.
double TFrmBCAR::CalculeazaScaz(const String &Simbol, double Brut, double Net, double Analiza, double Stas)
{
    return Evalueaza(Simbol, {{"CantBruta", Brut}, {"CantNeta", Net}, {"CantAnaliza", Analiza}, {"CantStas", Stas}});
}

// Works in two stages: eight deductions, each from its own constant, then the final formula that
// takes them as placeholders. A formula that is not set gives 0 without a query, so one call runs
// nine queries at most.
double TFrmBCAR::CalculeazaCantUtila(double Brut, double Net, double UmidA, double UmidS, double StraineA,
                                     double StraineS, double HectoA, double HectoS, double SparturiA, double SparturiS,
                                     double UleiA, double UleiS, double ProteinaA, double ProteinaS, double ToxiceA,
                                     double ToxiceS, double GlutenA, double GlutenS, double Pierderi, bool Stas)
{
    // Only these four indexes have a floor. Without it, goods better than the standard could bring
    // a negative deduction and raise the useful quantity.
    if (!Stas)
    {
        UmidA = CuPodea("IUmiditate", UmidA, UmidS);
        StraineA = CuPodea("IStraine", StraineA, StraineS);
        SparturiA = CuPodea("ISparturi", SparturiA, SparturiS);
        HectoA = CuPodea("IHectolitrica", HectoA, HectoS);
    }
    const double umid = CalculeazaScaz("ScazUmiditate", Brut, Net, UmidA, UmidS),
                 straine = CalculeazaScaz("ScazStraine", Brut, Net, StraineA, StraineS),
                 hecto = CalculeazaScaz("ScazHectolitric", Brut, Net, HectoA, HectoS),
                 sparturi = CalculeazaScaz("ScazSparturi", Brut, Net, SparturiA, SparturiS),
                 ulei = CalculeazaScaz("ScazUlei", Brut, Net, UleiA, UleiS),
                 proteina = CalculeazaScaz("ScazProteina", Brut, Net, ProteinaA, ProteinaS),
                 toxice = CalculeazaScaz("ScazBoabeIncoltite", Brut, Net, ToxiceA, ToxiceS),
                 gluten = CalculeazaScaz("ScazGluten", Brut, Net, GlutenA, GlutenS);
    return Evalueaza("CantUtila", {{"CantBruta", Brut},
                                   {"CantNeta", Net},
                                   {"ScazUmiditate", umid},
                                   {"ScazStraine", straine},
                                   {"ScazHectolitric", hecto},
                                   {"ScazSparturi", sparturi},
                                   {"ScazUlei", ulei},
                                   {"ScazProteina", proteina},
                                   {"ScazBoabeIncoltite", toxice},
                                   {"ScazGluten", gluten},
                                   {"PierderiTeh", Pierderi}});
}

// ---- fields of the ticket ----

TDataSet *TFrmBCAR::LocatiiPartener()
{
    // The connection is made first, because callers use the returned dataset at once.
    DCSediu->EnsureConnected();
    return DCSediu->DataSet();
}

void TFrmBCAR::MonedaDinContract()
{
    // Goes from the contract line to its contract and from there to the currency. With no contract
    // the currency is 0 and the rate 1; otherwise the rate is taken for the document's date, which
    // is why a change of DATADOC also leads here.
    const int64_t contract =
        GetValInt(BCARTable->FieldByName("CodContract1")->AsLargeInt(), "CODCONTRACT1", "CODCONTRACT", "CONTRACT1");
    const int64_t moneda = contract > 0 ? GetValInt(contract, "CODCONTRACT", "MONEDA", "CONTRACT") : 0;
    BCARTable->FieldByName("Moneda")->SetAsLargeInt(moneda);
    BCARTable->FieldByName("Curs")->SetAsFloat(
        moneda > 0 ? GetCursMoneda(int32_t(moneda), int32_t(KConst->GetConstObj("BancaCursPUV", true)->AsInteger()),
                                   DateToStr(BCARTable->FieldByName("DataDoc")->AsDateTime()))
                   : 1.0);
}

void TFrmBCAR::BaseDSDataChange(TField *Field)
{
    // A null field means that the record as a whole changed, not one value. Writes made from the
    // branches below raise this event again, so one change can run through several branches.
    if (!Field || !BCARTable || skipDataChange)
        return;
    const String c = UpperCase(Field->FieldName());
    if (c == "NRDOC")
    {
        if (DM && DM->CarnetBCAR)
            DM->CarnetBCAR->TryChangeNrDoc();
    }
    else if (c == "DATADOC" || c == "CODCONTRACT1")
    {
        if (InEditare())
            MonedaDinContract();
    }
    else if (c == "CODOBIECT")
    {
        if (DM)
            DM->SetZecimale(BCARTable);
    }
    else if (c == "UTILKG" || c == "PRETACHIZ" || c == "UTILSTASKG")
        CalculeazaPretlaSTAS();
    else if (c == "CODPARTENER")
    {
        if (!InEditare())
            return;
        // The partner is set before the dataset is reopened, so that the new rows are that
        // partner's locations.
        SetPartenerCurent_Locatii(Field->AsLargeInt());
        TDataSet *l = LocatiiPartener();
        l->Close();
        l->Open();
        // a single location is the ticket's at once; with more the user chooses
        BCARTable->FieldByName("CodSediu")->SetAsLargeInt(l->RecordCount() == 1 ? l->Fields(0)->AsLargeInt() : 0);
        // A contract line belongs to the earlier partner. Clearing it raises CODCONTRACT1, which
        // in turn brings currency and rate back to those of a ticket without a contract.
        BCARTable->FieldByName("CodContract1")->SetAsLargeInt(0);
    }
    else if (c == "TIPBCAR")
    {
        // The code in CodPartener refers to another table for another type, so a kept number could
        // name an unrelated entry. Setting it to 0 runs the CODPARTENER branch, which clears the
        // contract as well.
        ToggleProd(Field->AsInteger());
        if (InEditare())
            BCARTable->FieldByName("CodPartener")->SetAsLargeInt(0);
    }
    else if (c == "INFOCLIENT")
        PartenerDestinatar();
    else if (c == "NETKGCLIENT")
    {
        if (!skipCantUtilaClient)
            CalculeazaCantUtilaClient();
    }
    else if (c == "PIERDERITEH")
        CalculeazaIndiciDepasire();
    else if (c == "MONEDA")
    {
        if (Field->AsLargeInt() == 0 && InEditare())
            BCARTable->FieldByName("Curs")->SetAsFloat(1);
        edCurs->SetEnabled(Field->AsLargeInt() != 0);
    }
}

// ---- weighing records taken offline ----

bool TFrmBCAR::TestContrapartida()
{
    if (!BCARTable)
        return false;
    TField *p = BCARTable->FieldByName("CodPartener");
    bool ok = false;
    // The groups follow what CodPartener refers to for each type. An unknown type fails without a
    // message, and the date is tested only once the counterpart is in place.
    switch (BCARTable->FieldByName("TipBCAR")->AsInteger())
    {
    case 0:
    case 2:
        ok = TestAsInteger(p, 0, "Selecteaza partenerul!", nullptr);
        break;
    case 1:
    case 5:
    case 6:
        ok = TestAsInteger(p, 0, "Selecteaza gestiunea producatoare!", nullptr);
        break;
    case 3:
    case 4:
        ok = TestAsInteger(p, 0, "Selecteaza subunitatea", nullptr);
        break;
    default:
        break;
    }
    return ok && TestAsDateTime(BCARTable->FieldByName("DataDoc"), 0, "Introdu data documentului!", nullptr);
}

int32_t TFrmBCAR::TipDestinatie(int32_t TipBCAR)
{
    // The position is the ticket type: type 4 gives 6, while types 5 and 6 both give 5. A type
    // outside 0 to 6 gives -1 instead of reading past the table.
    static const int32_t dest[] = {1, 3, 2, 4, 6, 5, 5};
    return TipBCAR >= 0 && TipBCAR <= 6 ? dest[TipBCAR] : -1;
}

void TFrmBCAR::BPrelClick(TObject *Sender)
{
    // Typed index values go to the ticket first, because PreiaAviz later reloads the tables from
    // it and would otherwise lose them.
    TransferaIndici();
    if (!TestContrapartida())
        return;
    if (BCARTable->FieldByName("CodObiect")->AsLargeInt() > 0)
        skipSelArt = true;
    AlegeArticol(dynamic_cast<TControl *>(Sender));
    // The counterpart and its kind are handed over before the view is reopened below, so the list
    // is read with the values of this ticket. DBCantar must exist from here on.
    DBCantar->FromViewAviz = true;
    DBCantar->CodDestinatie = int32_t(BCARTable->FieldByName("CodPartener")->AsLargeInt());
    DBCantar->TipDestinatie = TipDestinatie(BCARTable->FieldByName("TipBCAR")->AsInteger());
    if (!DCAviz)
    {
        DCAviz = new TQlvDBDataConnection(this);
        DCAviz->SetName("DCAviz");
        // The view is keyed by the form's address, cut to 30 bits so that it stays a positive int.
        // The connection is made once and reused at later clicks.
        DCAviz->SetDataSet(DBCantar->ViewMicAviz->GetView(int(intptr_t(this) & 0x3FFFFFFF)));
    }
    TDataSet *v = DCAviz->DataSet();
    v->Close();
    v->Open();
    TQlvDBDataViewProps *p = DCAviz->Props();
    if (!p)
        return;
    bool ales = false;
    // The handler holds references to local variables, so it is removed as soon as the search
    // returns; a later call would write into a stack frame that is gone.
    p->OnChoose = [&](QChar &, TDataSet *d, bool &CanChoose)
    {
        CanChoose = true;
        ales = PreiaAviz(d);
    };
    QChar k(13);
    p->ShowSearch(k, dynamic_cast<TComponent *>(Sender), -1, 0, -1);
    p->OnChoose = nullptr;
    // Nothing was chosen and the ticket still has no article, so the article selection is allowed
    // again.
    if (!ales && BCARTable->FieldByName("CodObiect")->AsLargeInt() <= 0)
        skipSelArt = false;
}

namespace
{
// The current user as the server's blocks read it
String UtilizatorServer()
{
    // The second argument makes PostgreSQL return null for a setting that does not exist, instead
    // of raising an error. The comparisons with it then match no row.
    return Quelvar_POSTGRES ? "current_setting('PKG_GLOBALS.USERID', true)::numeric" : "PKG_GLOBALS.UserID";
}

void BlocCantar(const String &Linii)
{
    // The autonomous transaction commits by itself: other users see the change at once, and a
    // rollback of the ticket does not undo it. The callers supply the SET and WHERE parts and must
    // end them with a semicolon.
    Qlv32_MainSQLConnection->ExecuteDirect("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\rBEGIN\r  UPDATE Cantar \r" + Linii +
                                           "\r  COMMIT;\rEND;");
}
} // namespace

bool TFrmBCAR::LOCK_AvizCantar(int64_t CodCantar)
{
    const String cod = IntToStr(CodCantar);
    BlocCantar("  SET UserIDBlocaj = " + UtilizatorServer() + " \r  WHERE CodCantar = " + cod +
               " AND \r        COALESCE(UserIDBlocaj, 0) = 0;");
    // The update changes nothing on a record another user holds: whether the user holds it now decides, and a
    // record a document took meanwhile is not the ticket's either
    auto q = qlvtools::OpenSql("SELECT COALESCE(C.USERIDBLOCAJ, 0), COALESCE(C.TIPDOC, 0), COALESCE(C.CODDOC1, 0) "
                               "FROM <OWNER>.CANTAR C WHERE C.CODCANTAR = " +
                               cod);
    // The holder decides, not the number of rows updated, so a record this user already held
    // passes too.
    if (q->IsEmpty() || q->Fields(0)->AsLargeInt() != g_UserID())
        return false;
    if (q->Fields(1)->AsLargeInt() != 0 || q->Fields(2)->AsLargeInt() != 0)
    {
        // The record is already tied to a document, so the lock is given back. The condition on
        // the user keeps this from removing a lock held by someone else.
        BlocCantar("  SET UserIDBlocaj = Null \r  WHERE CodCantar = " + cod +
                   " AND \r        COALESCE(UserIDBlocaj, 0) = " + UtilizatorServer() + ";");
        return false;
    }
    return true;
}

void TFrmBCAR::LINK_AvizCantar(int64_t CodCantar, int64_t CodBCAR)
{
    // Tying the weighing to the ticket and releasing it happen in one update, so there is no
    // moment when it is both free and unlinked. Nothing changes unless the user still holds the
    // lock. The 67 must match TDBBCAR::TipDocBCAR.
    BlocCantar("  SET TipDoc = 67, \r      CodDoc1 = " + IntToStr(CodBCAR) + ", \r      UserIDBlocaj = Null \r" +
               "  WHERE CodCantar = " + IntToStr(CodCantar) +
               " AND \r        COALESCE(UserIDBlocaj, 0) = " + UtilizatorServer() + "; ");
}

void TFrmBCAR::UNLINK_AvizCantar(int64_t CodCantar, int64_t CodBCAR)
{
    // Clears the link only if it points to this ticket and the user holds the record, so a
    // weighing tied to another ticket keeps its link. The lock itself is not touched.
    BlocCantar("  SET TipDoc = Null, \r      CodDoc1 = Null \r  WHERE CodCantar = " + IntToStr(CodCantar) +
               " AND \r        CodDoc1 = " + IntToStr(CodBCAR) +
               " AND \r        COALESCE(UserIDBlocaj, 0) = " + UtilizatorServer() + "; ");
}

void TFrmBCAR::OnSelectArt(TDataSet *Art)
{
    TField *o = Art ? Art->FindField("CodObiect") : nullptr;
    if (!o || o->AsLargeInt() <= 0)
        return;
    skipSelArt = true;
    // The weighing module learns the article even when the ticket is only viewed; the ticket's own
    // fields are written after the editing test below.
    if (DBCantar)
    {
        DBCantar->CodObiect = o->AsLargeInt();
        TField *d = Art->FindField("DenObiect");
        DBCantar->DenObiect = d ? d->AsString() : String();
    }
    if (!InEditare())
        return;
    BCARTable->FieldByName("CodObiect")->SetAsLargeInt(o->AsLargeInt());
    // A column missing from the selected row leaves the ticket's own value as it is.
    for (const auto &[din, in] : {std::pair<const char *, const char *>{"GestImplicita", "CodGestImpl"},
                                  std::pair<const char *, const char *>{"LocatieImplicita", "CodLocatImpl"}})
        if (TField *f = Art->FindField(din))
            BCARTable->FieldByName(in)->SetAsLargeInt(f->AsLargeInt());
    // The order is needed: the standard is looked up by the CodObiect just written, and the
    // differences are taken from rows 0 and 1, which must be filled first.
    UmpleIndiciStas();
    UmpleIndiciAnaliza();
    CalculeazaIndiciDepasire();
    CalculeazaIndiciDepasireClient();
}

bool TFrmBCAR::PreiaAviz(TDataSet *Aviz)
{
    const int64_t cod = Aviz ? Aviz->FieldByName("CodCantar")->AsLargeInt() : 0;
    // The answer false tells BPrelClick that nothing was taken. Without an article on the ticket
    // the selection is opened up again, so the user can choose one.
    if (!InEditare() || cod <= 0 || !DBCantar || DBCantar->CodObiect <= 0)
    {
        if (BCARTable && BCARTable->FieldByName("CodObiect")->AsLargeInt() <= 0)
            skipSelArt = false;
        return false;
    }
    // The lock is taken before any field changes, so a refusal leaves the ticket as it was. It
    // stays in force until the ticket is saved, cancelled or deleted.
    if (!LOCK_AvizCantar(cod))
    {
        // two tickets would take one weighing: the one who holds it keeps it
        MultiLangMsgDlg(Format("``Cantarirea %s este blocata de alt utilizator sau preluata deja.", {IntToStr(cod)}),
                        "Atentie", mtError, taCenter, {mbOK}, mbOK, 0);
        if (BCARTable->FieldByName("CodObiect")->AsLargeInt() <= 0)
            skipSelArt = false;
        return false;
    }
    // A ModCantar of 0 together with CodCantarIn is what the handler after the navigator's
    // operations looks for when it links or unlinks the weighing.
    BCARTable->FieldByName("ModCantar")->SetAsInteger(0);
    BCARTable->FieldByName("CodCantarIn")->SetAsLargeInt(cod);
    BCARTable->FieldByName("NrAvizIn")->SetAsLargeInt(Aviz->FieldByName("NrAviz")->AsLargeInt());
    BCARTable->FieldByName("CodObiect")->SetAsLargeInt(Aviz->FieldByName("CodObiect")->AsLargeInt());
    BCARTable->FieldByName("BrutKg")->SetAsFloat(Aviz->FieldByName("Total_Kg")->AsFloat());
    BCARTable->FieldByName("NetKg")->SetAsFloat(Aviz->FieldByName("Net_Kg")->AsFloat());
    BCARTable->FieldByName("Tara")->SetAsFloat(Aviz->FieldByName("Tara_Kg")->AsFloat());
    // Runs after the weights are written, because the useful quantities are calculated from BrutKg
    // and NetKg as they stand on the ticket.
    UmpleIndiciStas();
    UmpleIndiciAnaliza();
    CalculeazaIndiciDepasire();
    CalculeazaIndiciDepasireClient();
    return true;
}

void TFrmBCAR::QlvDBDefNavigatorToolbar1AfterOperation(TObject *, TQlvDBNavigatorOperation Operation)
{
    if (!BCARTable || !BCARTable->Active())
        return;
    const int64_t subunit = BCARTable->FieldByName("CodSubunitate")->AsLargeInt();
    SetSubunitDocOnServer(subunit);
    BPrel->SetEnabled((Operation == nopAppend || Operation == nopEdit) && !ModCantarOn());
    ButoaneCantar();
    // which index cells may be edited now
    if (srcIndici->GetOnRecordChanged())
        srcIndici->GetOnRecordChanged()(srcIndici);
    if (srcIndiciClient->GetOnRecordChanged())
        srcIndiciClient->GetOnRecordChanged()(srcIndiciClient);
    // The cancel has restored the ticket's fields but not the memory tables, so their analysis
    // rows are read again from it.
    if (Operation == nopCancel)
        UmpleIndiciAnaliza();
    const bool navigare = Operation == nopAppend || Operation == nopNext || Operation == nopPrev;
    if (navigare && DM && DM->DocStatus)
        DM->DocStatus->ReflectActualState(subunit, BCARTable->FieldByName("CodBCAR")->AsLargeInt());
    if ((navigare || Operation == nopCancel || Operation == nopPost) && DM && DM->CarnetBCAR)
        DM->CarnetBCAR->SubunitateDocument = int32_t(subunit);
    const bool offline = BCARTable->FieldByName("ModCantar")->AsInteger() == 0;
    const int64_t cantar = BCARTable->FieldByName("CodCantarIn")->AsLargeInt(),
                  bon = BCARTable->FieldByName("CodBCAR")->AsLargeInt();
    switch (Operation)
    {
    case nopCancel:
    case nopPost:
        // Linking must come before the release below, since it changes only a record the user
        // still holds. A cancelled edit comes here too, because the start of the edit asked for
        // the link to be removed.
        if (offline && cantar > 0)
            LINK_AvizCantar(cantar, bon);
        ExecStoredProc("PKG_CANTAR.UNLOCK_ALL_USER_RECORDS");
        break;
    case nopDelete:
    case nopCancelAppend:
        // A deleted or abandoned ticket takes no weighing, so this path has no linking step and
        // calls a different server procedure.
        ExecStoredProc("PKG_CANTAR.ELIBEREAZA_ALL_USER_RECORDS");
        break;
    case nopEdit:
        // While the ticket is being edited another weighing may be chosen, so the link is taken
        // off at the start and set at the end for the code the ticket then holds.
        if (offline && cantar > 0)
            UNLINK_AvizCantar(cantar, bon);
        break;
    default:
        break;
    }
}
