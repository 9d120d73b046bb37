// The credit-note window's import of the note a correction or an increase/decrease note starts from.
#include "sales/creditnotes/NoteCreditFrm.h"

#include "sales/creditnotes/NNoteCreditDB.h"
#include "sales/creditnotes/NNoteCreditDBCampuri.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBLookup.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/NProiectSecDB.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Forms.h"

using notecredit::Cod;

// Creates the lookup once but asks for the connection on each call. The hook is set before
// connecting, so AfterChooseNC is in place when the view arrives.
void TFrmNoteCredit::DCNoteCreditConnect()
{
    if (!DCNoteCredit)
    {
        auto *dc = new TCardLookup<TProiectSecDB>(
            this, "DCNoteCredit", ProiectSecDB, &TProiectSecDB::Make,
            [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); },
            [](TProiectSecDB *m) { return m->ViewMicNoteCredit; });
        DCNoteCredit = dc;
        dc->DupaConectare = [this](TDataSet *v)
        {
            if (TQlvDBDataViewProps *p = GetDataViewProps(v))
                p->AfterChoose = [this](TObject *) { AfterChooseNC(); };
        };
    }
    DCNoteCredit->EnsureConnected();
}

// Filters the note list by the current note's partner, type and correction kind, then opens the
// search. AfterChooseNC copies the data of the chosen note; this method then only fills in the
// partner.
void TFrmNoteCredit::bImportClick(TObject *)
{
    TNoteCreditDB *m = Modul();
    if (!m || !m->NoteCredit->Active())
        return;
    SetSubunitDocOnServer(HI("SUBUNITATEA"));
    DCNoteCreditConnect();
    TDataSet *v = DCNoteCredit->DataSet();
    TQlvDBDataViewProps *p = v ? GetDataViewProps(v) : nullptr;
    if (!p || !ProiectSecDB)
        return;
    const int64_t K = HI("CORECTIE");
    ProiectSecDB->SetCodPart(HI("CODPART"));
    ProiectSecDB->SetTipDoc(HI("TIPDOC"));
    // CORECTIE 1 offers the kinds "0,2", CORECTIE 2 only "2", and other values pass "-1".
    ProiectSecDB->SetTipCorectieNC(K == 1 ? "0,2" : K == 2 ? "2" : "-1");
    ProiectSecDB->ViewMicNoteCredit->SetCaption(HI("TIPDOC") == tipnc::Client ? "Note credit clienti cu diferente"
                                                                                : "Note credit furnizori cu diferente");
    v->Close();
    v->Open();
    // The search starts from the source note already recorded, if there is one; only a result of 1
    // counts as a choice. CautaNota, when set, replaces the window.
    const int ales = CautaNota ? CautaNota(p, v) : [&]
    {
        QChar key(13);
        return p->ShowSearch(key, bImport, -1, HI("CODNCCORECTIE"), -1);
    }();
    if (ales != 1)
        return;
    // A partner already on the note is kept; only a missing one is taken from the chosen note.
    if (HI("CODPART") != 0)
        return;
    // the partner of the chosen note, without the partner change emptying the pages
    const bool skip = m->SkipChanges;
    m->SkipChanges = true;
    try
    {
        const int64_t part = Cod(v, "CodPart");
        Scrie("CODPART", Variant(part));
        BPart->SetKeyValue(part);
        if (TField *f = v->FindField("Den_Part"))
            BPart->SetText(f->AsString());
    }
    catch (...)
    {
        m->SkipChanges = skip;
        // Runs after the flag is restored and before the exception goes on, as on the normal path.
        if (Proceseaza)
            Proceseaza();
        throw;
    }
    m->SkipChanges = skip;
    if (Proceseaza)
        Proceseaza();
}

void TFrmNoteCredit::AfterChooseNC()
{
    TDataSet *v = DCNoteCredit ? DCNoteCredit->DataSet() : nullptr;
    if (!v || v->IsEmpty())
        return;
    Screen->SetCursor(crHourGlass);
    // Shared by both exits, so the hourglass goes away after a failure too. It reads
    // CODNCCORECTIE, so on success it must run after that field is written.
    auto refa = [this]
    {
        SetVisualDeCorectie(HI("CORECTIE") == 1 && HI("CODNCCORECTIE") > 0);
        Screen->SetCursor(crDefault);
    };
    try
    {
        // The note's code is taken from the view's first column, so the column order of that view
        // matters here.
        const int64_t cod = v->Fields(0)->AsLargeInt();
        Modul()->PreiaDateDinNotaCredit(cod);
        // Written only after the data has been taken over: if that step throws, the note does not
        // record a source it was not filled from.
        Scrie("CODNCCORECTIE", Variant(cod));
    }
    catch (...)
    {
        refa();
        throw;
    }
    refa();
}
