// Need documents of method 2: the need of a planning week kept as a numbered server document with its detailings and
// lines, saved, reopened, printed and deleted.
#include "sales/supply/GenCmdF.h"

#include "documents/CarneteDoc.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvClock.h"
#include "lists/ListUtils.h"
#include "nomenclatures/NProiectSecDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/NumCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"

using gencmdf::Cod;
using gencmdf::Editeaza;

namespace
{
// Wait cursor, the top panel's clock and the settings record's change handler held off for one step of a reopening.
struct PasRedeschidere
{
    TGenComFurn *f;
    TCursor vechi;
    gencmdf::Steag s;
    explicit PasRedeschidere(TGenComFurn *w) : f(w), vechi(Screen->Cursor()), s(w->SkipChanges)
    {
        Screen->SetCursor(crHourGlass);
        ShowClock(f->PTop, nullptr, nullptr, "", f);
    }
    // The flag is a member, so it is released after this body has run, once the clock is gone and
    // the old cursor is back.
    ~PasRedeschidere()
    {
        HideClock();
        Screen->SetCursor(vechi);
    }
};

// Codes are sent as decimal numbers, not as text; i is the zero-based position in the procedure's
// parameter list.
void ParamNumar(TQlvDBStoredProc &sp, int i, int64_t v)
{
    sp.Params()[i].SetDataType(ftFMTBcd);
    sp.Params()[i].SetAsFMTBCD(TBcd(v));
}
} // namespace

// A document that has a code keeps its detailings: adding and removing are open just while it is
// unsaved.
void TGenComFurn::SetVisualNecesar(bool NecPreluat)
{
    bAddDetalieri->SetEnabled(!NecPreluat);
    bDelDetalieri->SetEnabled(!NecPreluat);
}

// The three checks stop through Abort, which raises a silent exception, before anything is
// written. Then the steps build on each other: the stored procedure saves the header and yields
// the code, a new document takes over its need, the lines are saved, and the view is read again to
// show what the server holds.
void TGenComFurn::SalveazaNecesar()
{
    if (lstDetalieri->Items()->Count() == 0)
    {
        ArataMesaj(TextModul("Ml4", "mlSelecteazaCelPutinUnDocDeDetaliere", "Selecteaza cel putin un doc. de detaliere !"),
                   mtWarning);
        Abort();
    }
    if (HM("CarnetNecesar") == 0)
    {
        ArataMesaj(TextModul("Ml2", "mlSelectatiUnCarnetDeDocumente", "Selecteaza un carnet de documente !"), mtError);
        // Focusing a disabled or hidden control raises an error, so the control is asked first.
        if (bCarnetNecesar->CanFocus())
            bCarnetNecesar->SetFocus();
        Abort();
    }
    if (HM("NrNecesar") == 0)
    {
        ArataMesaj(TextModul("Ml4", "mlIntroduNumarulDeDocument", "Introdu numarul de document !"), mtError);
        if (auto *e = dynamic_cast<TWinControl *>(edNrNecesar); e && e->CanFocus())
            e->SetFocus();
        Abort();
    }
    TSelListBoxObj *sel = HM("Supliment") == 1 ? objDetalieriSupliment.get() : objDetalieriBaza.get();
    // The clearing comes before the chosen detailings are read, and both use the connection on
    // which the procedure runs later.
    CleanTemp(Qlv32_MainSQLConnection, true, false);
    sel->ReadCodMaster(Qlv32_MainSQLConnection, "CODPLANIFPROD");
    // Noted before the procedure fills in CodNecesar; afterwards a new document could not be told
    // from an existing one.
    CuPreluareDate = HM("CodNecesar") == 0;
    {
        gencmdf::Steag s(SkipChanges);
        Editeaza(TManevra.get());
        // A note already typed is kept. For a new document with an empty one, detailings A and B
        // give "Detalieri: A;B".
        if (CuPreluareDate && Trim(TManevra->FieldByName("ObsNecesar")->AsString()).isEmpty())
        {
            // ConstruiesteObs: the detailings in list order
            String obs = "Detalieri: ";
            for (int i = 0; i < lstDetalieri->Items()->Count(); ++i)
                obs += (i > 0 ? ";" : "") + lstDetalieri->Items()->Strings(i);
            TManevra->FieldByName("ObsNecesar")->SetAsString(obs);
        }
        // SalvareNecesar
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(Qlv32_MainSQLConnection);
        sp.SetProcName("PKG_NECESAR.POSTNECESAR");
        // 0 goes out for a document not saved yet. Parameter 7 gets a type but no value, because
        // it brings back the document's code.
        ParamNumar(sp, 0, HM("CodNecesar"));
        ParamNumar(sp, 1, HM("CarnetNecesar"));
        ParamNumar(sp, 2, HM("NrNecesar"));
        sp.Params()[3].SetAsString(TManevra->FieldByName("SeriaNecesar")->AsString());
        sp.Params()[4].SetAsString(FormatDateTime("dd.mm.yyyy", TManevra->FieldByName("DataNecesar")->AsDateTime()));
        sp.Params()[5].SetAsString(TManevra->FieldByName("ObsNecesar")->AsString());
        ParamNumar(sp, 6, Setimana->Value());
        sp.Params()[7].SetDataType(ftFMTBcd);
        // A list without a selection has index -1, which is sent as 0.
        ParamNumar(sp, 8, CTipAfectareStoc->ItemIndex() < 0 ? 0 : CTipAfectareStoc->ItemIndex());
        ParamNumar(sp, 9, HM("Supliment"));
        sp.ExecProc();
        TManevra->FieldByName("CodNecesar")->SetAsLargeInt(sp.Params()[7].AsLargeInt());
        TManevra->Post();
        TManevra->Edit();
    }
    SetVisualNecesar(HM("CodNecesar") > 0);
    // The need is taken over now that the new document has its code, and before the lines are
    // saved. An existing document skips this and saves its lines as they stand.
    if (CuPreluareDate)
        bPreluareClick();
    SalveazaLiniiNecesar();
    bCarnetNecesar->SetEnabled(false);
    rgSupliment->SetEnabled(bCarnetNecesar->Enabled());
    // The view has to be read again before the search, as it was opened before this save and would
    // lack a new document.
    CitesteViewNecesar();
    TDataSet *v = DCNecesar->DataSet();
    if (v && v->Locate("CodNecesar", Variant(qlonglong(HM("CodNecesar"))), {}))
    {
        bNecesar->SetKeyValue(HM("CodNecesar"));
        bNecesar->SetText(v->FieldByName("NrDoc")->AsString());
        bNecesar->Invalidate();
        gencmdf::Steag s(SkipChanges);
        Editeaza(TManevra.get());
        TManevra->FieldByName("ObsNecesar")->SetAsString(v->FieldByName("Obs")->AsString());
        TManevra->Post();
        TManevra->Edit();
    }
    CuPreluareDate = false;
}

// Connects once and returns at once afterwards. It also sets up ProiectSecDB, which
// CitesteViewNecesar needs before it can set the week.
void TGenComFurn::DCNecesarConnect()
{
    if (DCNecesar->DataSet())
        return;
    TQlvDBModule::AllocModule(ProiectSecDB, &TProiectSecDB::Make, Qlv32_MainSQLConnection);
    DCNecesar->SetDataSet(ProiectSecDB->ViewMicNecesar->GetView(0));
}

void TGenComFurn::CitesteViewNecesar()
{
    if (!DCNecesar->DataSet())
        DCNecesarConnect();
    ProiectSecDB->SetSaptamana(Setimana->Value());
    TDataSet *v = DCNecesar->DataSet();
    // Closing and reopening makes the view fetch its rows again, for the week just set.
    v->Close();
    v->Open();
}

// Both selectors work on the same list box, so the old ones are released before new ones are
// built. The new ones take the week and the document code as they are now, so a change of either
// calls for another refresh.
void TGenComFurn::RefreshLstDetalieri()
{
    ClearCodItems(lstDetalieri);
    objDetalieriBaza.reset();
    objDetalieriSupliment.reset();
    objDetalieriBaza =
        std::make_unique<TSelListBoxObj>(lstDetalieri, CT_DETALIERI(Setimana->Value(), HM("CodNecesar")), false);
    objDetalieriSupliment =
        std::make_unique<TSelListBoxObj>(lstDetalieri, CT_DETALIERI_S(Setimana->Value(), HM("CodNecesar")), false);
}

// Appends without clearing, so the caller empties the list first, as bNecesarClick does. An item
// shows number and date and carries its CODPLANIFPROD as the attached code.
void TGenComFurn::IncarcaSalvareNecesar()
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("select P.CODPLANIFPROD, P.NRDOC||'/'||TO_CHAR(P.DATADOC,'DD.MM.YYYY') DOC FROM NECESARDOC N INNER "
                 "JOIN PLANIFPROD P ON N.CODPLANIFPROD = P.CODPLANIFPROD WHERE N.CODNECESAR = " +
                 IntToStr(HM("CodNecesar")));
    q.Open();
    // BagaItemInLista
    for (; !q.Eof(); q.Next())
        lstDetalieri->Items()->AddObject(q.Fields(1)->AsString(), NewCodItem(q.Fields(0)->AsString()));
}

// Reopens the document chosen in the view; leaving the search without a choice keeps the document
// on screen. The header goes into TManevra in a first step, because IncarcaSalvareNecesar in the
// second looks up the detailings by the CodNecesar stored there.
void TGenComFurn::bNecesarClick()
{
    CitesteViewNecesar();
    TDataSet *v = DCNecesar->DataSet();
    if (!CautaView(v, bNecesar, HM("CodNecesar")))
        return;
    ClearCodItems(lstDetalieri);
    bNecesar->SetKeyValue(v->FieldByName("CodNecesar")->AsLargeInt());
    bNecesar->SetText(v->FieldByName("NrDoc")->AsString());
    bNecesar->Invalidate();
    // Lets the emptied list and the new number be painted before the loading starts.
    Application->ProcessMessages();
    bCarnetNecesar->SetEnabled(false);
    rgSupliment->SetEnabled(bCarnetNecesar->Enabled());
    {
        PasRedeschidere p(this);
        Editeaza(TManevra.get());
        const int64_t supl = v->FieldByName("Supliment")->AsLargeInt();
        TManevra->FieldByName("Supliment")->SetAsLargeInt(supl);
        // The panels exclude each other: Supliment 0 shows PNecesar and 1 shows PNecesarSupl, and
        // the grid of the chosen one is widened.
        PNecesar->SetVisible(supl == 0);
        PNecesarSupl->SetVisible(supl == 1);
        (supl == 1 ? gNecesarSupl : GNecesar)->ExpandToGridWidth();
        TManevra->FieldByName("CodNecesar")->SetAsLargeInt(bNecesar->KeyValue());
        SetVisualNecesar(HM("CodNecesar") > 0);
        TManevra->FieldByName("NrNecesar")->SetAsLargeInt(v->FieldByName("NrDoc")->AsLargeInt());
        TManevra->FieldByName("SeriaNecesar")->SetAsString(v->FieldByName("SeriaDoc")->AsString());
        TManevra->FieldByName("DataNecesar")->SetAsDateTime(v->FieldByName("DataDoc")->AsDateTime());
        TManevra->FieldByName("ObsNecesar")->SetAsString(v->FieldByName("Obs")->AsString());
        TManevra->Post();
        TManevra->Edit();
    }
    {
        PasRedeschidere p(this);
        IncarcaSalvareNecesar();
        PreiaDateDinDocNecesar();
    }
}

// Supliment picks the selector that opens. It is used without a null test, so RefreshLstDetalieri
// must have built both before the button is pressed.
void TGenComFurn::bAddDetClick()
{
    (HM("Supliment") == 1 ? objDetalieriSupliment : objDetalieriBaza)->GetListDlg(bAddDetalieri);
}

void TGenComFurn::bDelDetClick()
{
    bDelListaClick(HM("Supliment") == 1 ? objDetalieriSupliment.get() : objDetalieriBaza.get(), lstDetalieri);
}

void TGenComFurn::BPrintNecClick()
{
    const int64_t cod = HM("CodNecesar");
    if (cod == 0)
        return;
    // A ListeazaNecesar that has been set takes over the printing, and the version dialog does not
    // appear.
    if (ListeazaNecesar)
    {
        ListeazaNecesar(cod);
        return;
    }
    if (!CereVerLista(358, BPrintNec, false, "Versiuni posibile", false))
        return;
    // Stand-in: production/planning need list (TListNecesar, list 358): the need list of the document is printed by it
}

// The code is taken from the settings record, so this has to run before ClearDate sets it to 0.
void TGenComFurn::StergeDocNecesar()
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Qlv32_MainSQLConnection);
    sp.SetProcName("PKG_NECESAR.DELETE");
    ParamNumar(sp, 0, HM("CodNecesar"));
    sp.ExecProc();
}

// Brings the window back to a new document: the list and lookup are emptied, the notebook and
// supplement choice opened again, and the need lines removed. With CodNecesar at 0 the next
// SalveazaNecesar creates a document instead of updating one.
void TGenComFurn::ClearDate()
{
    // the date of the row the need-document view stands on, read before the lookup lets go of it
    TDataSet *v = DCNecesar->DataSet();
    const bool areData = v && v->Active() && !v->IsEmpty();
    const TDateTime data = areData ? v->FieldByName("DataDoc")->AsDateTime() : TDateTime(0);
    ClearCodItems(lstDetalieri);
    bNecesar->SetKeyValue(0);
    bNecesar->SetText("?");
    bNecesar->Invalidate();
    Application->ProcessMessages();
    bCarnetNecesar->SetEnabled(true);
    rgSupliment->SetEnabled(bCarnetNecesar->Enabled());
    {
        gencmdf::Steag s(SkipChanges);
        Editeaza(TManevra.get());
        TManevra->FieldByName("CodNecesar")->SetAsInteger(0);
        SetVisualNecesar(false);
        if (CarnetNecesar)
            CarnetNecesar->SetNrDoc();
        // SetNrDoc has run in between, so the record is put into edit again, and the date is
        // written after that call so that it has the last word.
        Editeaza(TManevra.get());
        if (areData)
            TManevra->FieldByName("DataNecesar")->SetAsDateTime(data);
        TManevra->FieldByName("ObsNecesar")->SetAsString(String());
        TManevra->Post();
        TManevra->Edit();
        // Deletes from the end until the table is empty, going to the last row again after each
        // delete.
        if (tNecesar1->Active())
            for (tNecesar1->Last(); !tNecesar1->IsEmpty(); tNecesar1->Last())
                tNecesar1->Delete();
    }
    BPreluare->SetEnabled(true);
    BCentraliz->SetEnabled(true);
    Activ->SetChecked(true);
    Active1->SetChecked(true);
}

void TGenComFurn::bDelNecesarClick()
{
    const int64_t cod = HM("CodNecesar");
    if (cod == 0)
        return;
    // Tested before the confirmation, so nobody is asked about a deletion that would then be
    // refused.
    if (ExistaCmdFInNecesar(cod))
    {
        ArataMesaj(TextModul("Ml4", "mlExistaComenziFurnizorGenerateStergereImposibila",
                             "Exista comenzi furnizor generate ## Stergere imposibila !"),
                   mtWarning);
        return;
    }
    if (!Confirma(TextModul("Ml4", "mlStergDocumentulDeNecesar", "Sterg documentul de necesar ?")))
        return;
    // the view stays on the deleted document: the new one takes its date
    if (TDataSet *v = DCNecesar->DataSet(); v && v->Active())
        v->Locate("CodNecesar", Variant(qlonglong(cod)), {});
    // The order counts: the server delete needs the code that ClearDate sets to 0, and ClearDate
    // reads its date from the row located above. Reading the view again in between would lose that
    // row.
    StergeDocNecesar();
    RefreshLstDetalieri();
    ClearDate();
    GNecesarCreateFiltered();
}
