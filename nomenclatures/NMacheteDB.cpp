// The template lookups: each view keeps the templates of TMP_MACHETE its forms may choose, some with
// constant rows for the nomenclatures that are no documents.
#include "nomenclatures/NMacheteDB.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"

TMacheteDB *MacheteDB = nullptr;

// The one list that excludes: a template code added to the table later shows up here by itself,
// while for the other lists it must be written in. Each text is appended straight after WHERE, so
// it has to be a complete condition.
const char *const sCarnete = " CODMACHETA not in (0,2,3,5,6,11,17,25,30,31,32, 36,37,38,39,45,46,47,48,49,52)";
const char *const sStrVar = " CODMACHETA in (1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 15, 16, 17, 18, 19, 21, 23, 24, "
                            "27, 35,36, 43, 44, 50, 51, 52, 53,54,63,67,69,77,82,89,92,94,97,101,102,103,104,105, "
                            "106)";
const char *const sExpert =
    " CODMACHETA in (0,1,2,3,4,5,6,7,9,11,12,13,14,15,16,19,20,21,23,24,25,26,28,29,30,31,33,35,36,37,45,46,47,52)";
const char *const sStoc = " CODMACHETA in (1,2,3,4,5,6,7,12,13,14,15,16, 18, 19,20,21,23,24,53)";
const char *const sDocLink =
    " CODMACHETA in (1,2,3,4,5,6,7,8,9,12,13,14,15,16,19,20,26,21,23,24,18,44,43,53,54,29,30,31,33,27,10,82,92,94,97)";
const char *const sDocRecl = " CODMACHETA in (1,2,3,4,5,8,9,10,18,19,20,21,26,27,92,94)";

namespace
{
// One constant row for a nomenclature that has no template of its own in the table query; its
// fields follow the four columns of that query.
struct TMachetaFixa
{
    int Cod;
    const char *Prefix, *NumePresc, *NumeExt;
};

// The nomenclatures that carry extensions, in the order the extension lookup lists them.
const TMachetaFixa MacheteNomenclatoare[] = {
    {500, "npa", "nomPart", "Nomenclator parteneri"},
    {501, "nar", "nomArt", "Nomenclator articole"},
    {503, "nce", "nomCertif", "Certificat de calitate"},
    {506, "nge", "nomGest", "Nomenclator gestiuni"},
    {507, "npr", "nomProiect", "Proiecte - produse complexe"},
    {508, "nut", "nomUtilaje", "Utilaje"},
    {517, "ncc", "nomCC", "Centre de cost"},
    {519, "ncb", "nomCasaBanca", "Nomenclator Casa/Banca"},
    {520, "nse", "nomSedii", "Nomenclator sedii parteneri"},
    {505, "nat", "nomAuto", "Nomenclator parc auto"},
    {521, "plc", "nomPlanConturi", "Plan de conturi``"},
    {502, "npe", "nomPers", "Nomenclator personal``"},
    {525, "pls", "nomPlanConturiS", "Plan de conturi secundar"},
    {526, "cla", "nomClaseA", "Clase de incadrare articole"},
    {504, "npc", "nomProdComp", "Articole compuse"},
};

// Gives one union member whose columns stand in the order SqlPentru selects them, since a union
// matches columns by position. Code 506 becomes: union all select 506 CodMacheta,'nge'
// PREFIX,'nomGest' NUMEPRESC, 'Nomenclator gestiuni' AS NUMEEXT, followed by FROM DUAL except on
// PostgreSQL, which needs no FROM. Only NumeExt goes through QuotedStr, so Prefix and NumePresc
// must not contain an apostrophe.
String RandFix(const TMachetaFixa &m)
{
    return " union all select " + IntToStr(int64_t(m.Cod)) + " CodMacheta,'" + m.Prefix + "' PREFIX,'" +
           m.NumePresc + "' NUMEPRESC, " + QuotedStr(String::fromUtf8(m.NumeExt)) + " AS NUMEEXT " +
           (Quelvar_POSTGRES ? "" : "FROM DUAL");
}

// A code that is not in the table gives the first row, 500, and raises no error, so check that the
// code exists before asking for it.
const TMachetaFixa &Macheta(int Cod)
{
    for (const TMachetaFixa &m : MacheteNomenclatoare)
        if (m.Cod == Cod)
            return m;
    return MacheteNomenclatoare[0];
}
} // namespace

TMacheteDB::TMacheteDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("MacheteDB");
    MacheteTable = new TQlvDBMasterTable(this);
    MacheteTable->SetName("MacheteTable");
    MacheteTable->SetTableName("TMP_MACHETE");
    MacheteTable->UpdateOptions().KeyFields = "CODMACHETA";
    MacheteTable->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    // The six views differ only in name, caption and SQL; they share one permission and offer no
    // editing.
    auto view = [this](const String &Name, const String &Caption) {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(Name);
        v->SetCaption(Caption);
        v->PermissionName = "MacheteDB.ViewMic";
        v->ViewMode = vmQuery;
        v->SetEditMode({});
        v->SQL()->SetText(SqlPentru(v));
        v->OnCustomizeSqlText = [this](TObject *s) { ViewMicCustomizeSqlText(s); };
        return v;
    };
    ViewMic = view("ViewMic", "Machete de documente");
    ViewMicExpert = view("ViewMicExpert", "Machete de documente");
    ViewMicStoc = view("ViewMicStoc", "Machete de documente");
    ViewMicDocLink = view("ViewMicDocLink", "Machete de documente");
    ViewMicDocRecl = view("ViewMicDocRecl", "Machete de documente");
    ViewStructVar = view("ViewStructVar", "Extensii structuri variabile");
    // While the lambda runs, the member its result goes to is still null, so SqlPentru recognises
    // no view and returns the unrestricted statement. Only now, with all six members assigned, can
    // each view get its own subset; without this pass they would keep the full list until the
    // customize event fires.
    for (TQlvDBDataViewInfo *v : {ViewMic, ViewMicExpert, ViewMicStoc, ViewMicDocLink, ViewMicDocRecl, ViewStructVar})
        v->SQL()->SetText(SqlPentru(v));
}

TMacheteDB::~TMacheteDB() = default;

TQlvDBModule *TMacheteDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TMacheteDB(AOwner, UseSQLConnection);
}

// Chooses the condition by comparing Sender with the module's view pointers, not by name.
// ViewMicStoc, for instance, gets the common select followed by the sStoc list; a Sender that is
// none of the six gets 1=1, which is every template.
String TMacheteDB::SqlPentru(TObject *Sender) const
{
    String s = Quelvar_POSTGRES ? "SELECT CODMACHETA, PREFIX, NUMEPRESC, CAST(NUMEEXT || '                    ' AS "
                                  "varchar(100)) AS NUMEEXT FROM  <OWNER>.TMP_MACHETE WHERE "
                                : "SELECT CODMACHETA, PREFIX, NUMEPRESC, NUMEEXT || '                    ' AS NUMEEXT "
                                  "FROM  <OWNER>.TMP_MACHETE WHERE ";
    // The null test matters because a null Sender would otherwise equal a view not yet created.
    // The sCarnete condition filters only the first select; the constant row 503 and the rows of
    // MaketeProprii are added beside it. Coalesce turns a null flag into 0, so such a row is left
    // out.
    if (Sender && Sender == ViewMic)
        s += String(sCarnete) + RandFix(Macheta(503)) +
             " union all Select IDDocument CodMacheta,PREFIX,Denumire NUMEPRESC, Caption AS NUMEEXT from "
             "QLVADMIN.MaketeProprii where Coalesce(ISDOCUMENT,0) = 2 and Coalesce(CUCARNET,0) = 2";
    else if (Sender && Sender == ViewStructVar)
    {
        // The fifteen constant rows have codes from 500 up and the list ends at 106, so union all
        // brings no code twice.
        s += sStrVar;
        for (const TMachetaFixa &m : MacheteNomenclatoare)
            s += RandFix(m);
    }
    else if (Sender && Sender == ViewMicExpert)
        s += sExpert;
    else if (Sender && Sender == ViewMicStoc)
        s += sStoc;
    else if (Sender && Sender == ViewMicDocLink)
        s += sDocLink;
    else if (Sender && Sender == ViewMicDocRecl)
        s += sDocRecl;
    else
        s += " 1=1";
    return s;
}

// Rebuilds the text from scratch at each event, so earlier changes to the view's SQL are lost. A
// Sender that is null or not a view is ignored.
void TMacheteDB::ViewMicCustomizeSqlText(TObject *Sender)
{
    if (auto *v = dynamic_cast<TQlvDBDataViewInfo *>(Sender))
        v->SQL()->SetText(SqlPentru(v));
}
