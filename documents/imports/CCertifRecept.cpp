/*
 * Shows the serials held in TMP_NIRSER and lets a certificate be attached to each of them.
 * Defaults typed at the top sit in a one-record memory table and are handed to the certificate
 * window opened from a grid row. The certificate chosen there goes into the grid and, committed at
 * once, into TMP_NIRSER. When the form closes, the grid is walked and the codes are written to
 * NIRSER as well, so the rows must stay loaded until then.
 */
#include "documents/imports/CCertifRecept.h"

#include "documents/imports/ActualizareCertif.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/GeografieFrm.h"
#include "nomenclatures/NLocalitDB.h"
#include "session/cContCon.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/db/Params.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

namespace
{
TConnection *Main() { return Qlv32_MainSQLConnection; }
} // namespace

// Builds controls only; the rows are read in DoShow. The four arguments are merely stored, to be
// passed on to the certificate window.
TECertifRecept::TECertifRecept(int64_t aCodPart, int aTipPart, TDateTime aDataPrimire, int aTipDoc)
    : TQlvDBEditForm(Application), FCodPart(aCodPart), FTipPart(aTipPart), FDataPrimire(aDataPrimire), FTipDoc(aTipDoc)
{
    SetName("ECertifRecept");
    CreateTitleBar();
    SetCaption("Receptie certificate pe serii");
    SetBounds(80, 60, 720, 480);

    // the defaults typed once for the certificates to be made
    DS = new TMemTable(this);
    DS->SetName("DS");
    TFieldDefs &d = DS->FieldDefs();
    d.Add("CodTara", ftLargeint);
    d.Add("NrCertif", ftString, 100);
    d.Add("Provenienta", ftString, 250);
    d.Add("Obs", ftString, 250);
    DS->CreateDataSet();
    // The table needs one record from the start, as the edits bound to it have nowhere to write
    // otherwise.
    DS->Append();
    DS->Post();
    DSBaza = new TDataSource(this);
    DSBaza->SetName("DSBaza");
    DSBaza->SetDataSet(DS);
    DSNirSer = new TDataSource(this);
    DSNirSer->SetName("DSNirSer");

    PanelGrid = CardPanel(this, this, "PanelGrid", 0, 32, 720, 448);
    PanelGrid->SetAlign(alClient);
    edNrCertif = CardEdit(this, PanelGrid, DSBaza, "edNrCertif", "Nr &certificat", "NrCertif", 8, 8, 200);
    DCTari = new TCardLookup<TDBTari>(this, "DCTari", DBTari, &TDBTari::Make, Main,
                                      [](TDBTari *x) { return x->ViewMic; },
                                      [](TComponent *o) -> TComponent * { return new TFrmTari(o); });
    lkbTara = CardLookupButton(this, PanelGrid, DSBaza, "lkbTara", "&Tara de productie", "CODTARA", DCTari, "CODTARA",
                               "DEN_TARA", 360, 6, 340);
    edProvenienta = CardEdit(this, PanelGrid, DSBaza, "edProvenienta", "&Provenienta", "Provenienta", 8, 38, 580);
    edObs = CardEdit(this, PanelGrid, DSBaza, "edObs", "&Observatii", "Obs", 8, 66, 580);
    LLiv1 = CardGrid(this, PanelGrid, DSNirSer, "LLiv1",
                     {{"Denumire", "Articol"}, {"Serie", "Serie"}, {"CantNir", "Cant"}, {"NrCertif", "Certificat"}}, 8,
                     96, 700, 300);
    for (int i = 0; i < 3; ++i)
        LLiv1->Columns()->Items(i)->SetReadOnly(true);
    // Index 3 is the certificate column, the one left writable by the loop above; its button
    // starts the choice.
    LLiv1->Columns()->Items(3)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    LLiv1->OnEditButtonClick = [this](TObject *) { LLiv1EditButtonClick(); };
    BClose = CardButton(this, PanelGrid, "BClose", "I&esire", 620, 404, 90, 28);
    BClose->SetHint("Iesire#<Esc>");
    // Leaving by this button or Esc still writes the certificates, because DoClose runs for a
    // cancelled modal form too.
    BClose->SetModalResult(mrCancel);
    BClose->SetCancel(true);
}

TECertifRecept::~TECertifRecept()
{
    LLiv1->OnEditButtonClick = nullptr;
    // The source lets go of the rows before they are deleted. NirSer was created without an owner,
    // so it has to be freed here, unlike DS and the sources.
    DSNirSer->SetDataSet(nullptr);
    delete NirSer;
}

void TECertifRecept::DoShow()
{
    TQlvDBEditForm::DoShow();
    // Showing the form again keeps the rows already loaded, with the certificates chosen on them.
    if (NirSer)
        return;
    NirSer = new TQlvDBSQLTable(nullptr);
    NirSer->SetConnection(Qlv32_MainSQLConnection);
    // Posts on the grid rows stay in memory; the tables are changed by the explicit UPDATE
    // statements below.
    NirSer->SetCachedUpdates(true);
    // only the lines whose serial is in the serials' nomenclature
    NirSer->SetSQLText(String("SELECT ") + "  NS.CODNIRSER, " + "  NS.CODNIRSTOC, " + "  NS.CODSERIE, " +
                       "  NS.CODCERTIF, " + "  NS.CANTNIR, " + "  NS.SERIE, " + "  NS.NRCERTIF, " + "  OBJ.Denumire, " +
                       "  S.CodObiect " + "FROM <owner>.TMP_NIRSER NS  " +
                       "     INNER JOIN <owner>.NSERII S ON NS.CodSerie = S.CodSerie " +
                       "     INNER JOIN <owner>.NARTOBJ OBJ ON S.CodObiect = OBJ.CodObiect ");
    NirSer->Open();
    NirSer->FieldByName("CANTNIR")->SetDisplayFormat("#,##0.####");
    NirSer->SetIndexFieldNames("SERIE");
    DSNirSer->SetDataSet(NirSer);
}

// True when the constant LockStocFaraCertif equals 1; no constants object or no such constant
// counts as false.
bool TECertifRecept::BlocheazaStoc() const
{
    TConstObj *c = KConst ? KConst->GetConstObj("LockStocFaraCertif", true) : nullptr;
    return c && c->AsInteger() == 1;
}

void TECertifRecept::LLiv1EditButtonClick()
{
    TField *col = LLiv1->SelectedField();
    if (!NirSer || NirSer->IsEmpty() || !col || col->FieldName().toUpper() != "NRCERTIF")
        return;
    if (!AccesGranted("ACTCERTIF"))
    {
        MessageAccesDenied("ACTCERTIF");
        return;
    }
    // A value still being typed is posted first, so the defaults read below include it.
    if (DS->State() == dsEdit || DS->State() == dsInsert)
        DS->Post();
    TFrmActualizareCertif w(NirSer->FieldByName("CODCERTIF")->AsLargeInt());
    w.CodObiect = NirSer->FieldByName("CODOBIECT")->AsLargeInt();
    w.CodSerie = NirSer->FieldByName("CODSERIE")->AsLargeInt();
    w.CodPart = FCodPart;
    w.TipPart = FTipPart;
    w.DataPrimire = FDataPrimire;
    w.FromProductie = FTipDoc == 7;
    w.CodTara = lkbTara->KeyValue();
    w.Provenienta = DS->FieldByName("Provenienta")->AsString();
    w.Obs = DS->FieldByName("Obs")->AsString();
    w.NrCertif = DS->FieldByName("NrCertif")->AsString();
    w.ShowModal();
    // A zero or negative code means no certificate came back, and the line is left as it was.
    if (w.CodCertif <= 0)
        return;
    // The rows are sorted by SERIE, which is not changed here, so the same line is still current
    // when CODNIRSER is read below.
    NirSer->Edit();
    NirSer->FieldByName("CODCERTIF")->SetAsLargeInt(w.CodCertif);
    NirSer->FieldByName("NRCERTIF")->SetAsString(w.NrCertif);
    NirSer->Post();
    // the number goes as a parameter: typed text never becomes statement text
    TParams p;
    // Codes travel as doubles, exact up to 2^53, and are cast back to numeric in the statement.
    p.CreateParam(ftFloat, "cod", ptInput).SetAsFloat(double(w.CodCertif));
    p.CreateParam(ftString, "nr", ptInput).SetAsString(w.NrCertif);
    p.CreateParam(ftFloat, "linie", ptInput).SetAsFloat(double(NirSer->FieldByName("CODNIRSER")->AsLargeInt()));
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    // STARE is set to 1 together with the certificate only if BlocheazaStoc holds; otherwise the
    // column keeps its value.
    c->ExecSQL(String("UPDATE TMP_NIRSER SET CodCertif = CAST(:cod AS numeric), NrCertif = :nr") +
                   (BlocheazaStoc() ? ", STARE = 1" : "") + " WHERE CODNIRSER = CAST(:linie AS numeric)",
               p);
    c->ExecuteDirect("COMMIT");
}

// Copies the certificates from the loaded rows to NIRSER, matching on CODNIRSER; a code without a
// row there updates nothing. The walk moves the grid's cursor to the end, which suits a form that
// is closing.
void TECertifRecept::ScrieCertificate()
{
    if (!NirSer || !NirSer->Active())
        return;
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    // Read once, so all lines of one pass follow the same setting.
    const bool blocheaza = BlocheazaStoc();
    for (NirSer->First(); !NirSer->Eof(); NirSer->Next())
    {
        const int64_t cod = NirSer->FieldByName("CODCERTIF")->AsLargeInt();
        if (cod <= 0)
            continue;
        try
        {
            c->ExecuteDirect("UPDATE NIRSER SET CODCERTIF = " + IntToStr(cod) + (blocheaza ? ", STARE = 1" : "") +
                             " WHERE CODNIRSER = " + IntToStr(NirSer->FieldByName("CODNIRSER")->AsLargeInt()));
            // Committing per line keeps the lines already written when a later one fails.
            c->ExecuteDirect("COMMIT");
        }
        catch (const Exception &)
        {
            // a line that cannot be written leaves the others to go on
            qlvdata::TraceIgnoredError("Receptie certificate pe serii");
        }
    }
}

void TECertifRecept::DoClose(TCloseAction &Action)
{
    // Runs before the base class handles the close, while NirSer is still open.
    ScrieCertificate();
    TQlvDBEditForm::DoClose(Action);
}
