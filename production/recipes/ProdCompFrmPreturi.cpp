// The recipe's price commands: material and result prices from a chosen source, the cost estimation written to the
// recipe and the catalogue, and the export of the recipe's price and cost to the catalogue.
#include "production/recipes/ProdCompFrm.h"
#include "production/recipes/RetetaLinii.h"

#include "nomenclatures/CardControls.h"
#include "nomenclatures/NCategPretDB.h"
#include "production/costing/ProdPretFrm.h"
#include "production/data/NProdCompDB.h"
#include "sales/offers/NOfertaDB.h"
#include "sales/orders/NComandDB.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Forms.h"

#include <map>

using retete_linii::Cod;
using retete_linii::Editeaza;
using retete_linii::Real;
using retete_linii::TFaraCommitPeServer;

namespace
{
// Checked before material prices are taken from a source, before the estimation and before the
// export to the catalogue.
const char *const DreptPret = "MODIFPRETRETETE";

bool InEditare(TDataSet *d)
{
    return d && d->Active() && (d->State() == dsEdit || d->State() == dsInsert);
}
} // namespace

// Adds the two price buttons beside edPretRef, ties the price column titles to their commands and
// fills in the function members that ask the user something. The commands call these members
// instead of opening dialogs themselves, so another function can be put in their place.
void TFrmProdComp::CreeazaPreturi()
{
    TWinControl *p = edPretRef->Parent();
    bPret = CardButton(this, p, "bPret", "...", 616, 60, 28, 22);
    bPret->SetHint("Pret de referinta =#PU semifabricate (din reteta) + PU materiale (din stoc)");
    bPret->OnClick = [this](TObject *) { bPretClick(); };
    bExportPret = CardButton(this, p, "bExportPret", "Export in nomenclator...", 648, 60, 170, 22);
    bExportPret->SetHint("Export in nomenclator articole ca#\"pret referinta prestabilit\"");
    bExportPret->OnClick = [this](TObject *) { bExportPretClick(); };
    if (TQlvDBColumn *c = gMat->GetColumnByFieldName("Pret"))
        c->OnTitleButtonClick = [this](TObject *) { grdMatColumns4TitleButtonClick(); };
    if (TQlvDBColumn *c = gRez->GetColumnByFieldName("Pret"))
        c->OnTitleButtonClick = [this](TObject *) { grdRezColumns4TitleButtonClick(); };
    AlegeSursaPret = [](uint8_t Tip, TControl *Ancora) { return AlegePret(Tip, Ancora); };
    // Returns the key of the chosen price category, or 0 when the view can't be reached or nothing
    // is chosen. The key is read from the first field of the chosen row.
    AlegeCategoriePret = [this](TControl *Ancora) -> int64_t
    {
        if (!DCCatPret->EnsureConnected() || !DCCatPret->Props())
            return 0;
        int64_t ales = 0;
        TQlvDBDataViewProps *p = DCCatPret->Props();
        p->OnChoose = [&ales](QChar &, TDataSet *d, bool &)
        {
            if (d && !d->IsEmpty())
                ales = d->Fields(0)->AsLargeInt();
        };
        // 13 is the Enter key, handed to the search as if it had been pressed.
        QChar tasta(13);
        p->ShowSearch(tasta, Ancora, 0, 0, 0);
        // The handler holds a reference to the local variable ales, so it must be removed before
        // this function returns.
        p->OnChoose = nullptr;
        return ales;
    };
    // The result is read from the form after it closes and before it is destroyed; bPretClick
    // decides from it what to update.
    EstimeazaPret = [](int64_t CodProdComp, bool Generica)
    {
        auto f = std::make_unique<TFormProdPret>(nullptr, CodProdComp, Generica, 1, true);
        f->DinReteta = true;
        f->ShowModal();
        return f->Actiune;
    };
    ConfirmaPret = [](const String &Intrebare) {
        return MultiLangMsgDlg(Intrebare, String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) == mrYes;
    };
}

// Writes one material line's prices from the base price P. Both surcharges are percentages of P
// and do not compound: P 100 with ADDDIM 10 and ADDDIM_TRANSP 5 gives 115, and with Cant 2 the
// valoare is 230. PRETORIG keeps the 100. ProdCompDB must exist, which the caller has checked.
void TFrmProdComp::PretMaterial(TDataSet *Linie, double P)
{
    TProdCompDB *m = ProdCompDB;
    {
        // the line's own price rules stay out while its prices are written here
        retete_linii::TRevineLa skip(SkipRelatieUM, true);
        Editeaza(Linie);
        Linie->FieldByName("PRETORIG")->SetAsFloat(P);
        const double ad = Real(Linie, "ADDDIM"), transp = Real(Linie, "ADDDIM_TRANSP");
        const double pret = ad != 0 || transp != 0 ? P + P * ad / 100 + P * transp / 100 : P;
        // Repeated before each write, so the field finds the line in edit even if the previous
        // write ended it.
        Editeaza(Linie);
        Linie->FieldByName("Pret")->SetAsFloat(pret);
        Editeaza(Linie);
        // With CodMoneda below 1 PRETV equals the price; otherwise it is divided by the rate, so
        // 115 at a rate of 5 gives 23.
        Linie->FieldByName("PRETV")->SetAsFloat(Cod(m->ProdComp, "CodMoneda") < 1 ? pret : pret / Curs());
        Editeaza(Linie);
        Linie->FieldByName("valoare")->SetAsFloat(pret * Real(Linie, "Cant"));
        if (InEditare(Linie))
            Linie->Post();
    }
    // Runs after the block has ended, when the line is posted and SkipRelatieUM has its former
    // value back.
    m->SetTotalMat();
}

void TFrmProdComp::grdMatColumns4TitleButtonClick(TControl *Sender)
{
    TProdCompDB *m = ProdCompDB;
    if (!m || !m->ProdComp->Active())
        return;
    // Prices may change only while the recipe is being edited; otherwise a short message appears
    // at the grid's corner and nothing is written.
    if (!InEditare(m->ProdComp))
    {
        const TPoint p = gMat->ClientToScreen(TPoint(0, 0));
        ShowTimeMessage(1, Nav ? Nav->BtnEdit() : nullptr, p.X, p.Y, 140, 70, faceStopMark);
        return;
    }
    if (!AccesGranted(DreptPret))
    {
        MessageAccesDenied(DreptPret);
        return;
    }
    TControl *ancora = Sender ? Sender : static_cast<TControl *>(gMat);
    // The numbers choose the source: 0 to 2 are the lowest, mean and highest from stock, 3 to 5
    // the same from offers, 6 the reference price, 7 a price category, and above 7
    // GetLastPretAchizFirma. A negative number means no choice.
    const int32_t sursa = AlegeSursaPret ? AlegeSursaPret(1, ancora) : -1;
    if (sursa < 0)
        return;
    TDataSet *l = m->ProdMat;
    // Any filter is lifted so that the loops below reach all the material lines.
    l->SetFiltered(false);
    if (sursa == 7)
    {
        const int64_t categorie = AlegeCategoriePret ? AlegeCategoriePret(ancora) : 0;
        if (categorie != 0)
        {
            // The category's prices are read once into a map instead of one query per line. If an
            // article comes up twice, the row read last wins. Lines whose article is not in the
            // list keep their prices.
            std::map<int64_t, double> preturi;
            TQlvDBSQLTable q(nullptr);
            q.SetConnection(Qlv32_MainSQLConnection);
            q.SetSQLText("select codobiect, lei, valuta, moneda from <owner>.pretm where subunitatea = " +
                         IntToStr(g_SubunitateDoc) + " and codcatpret = " + IntToStr(categorie));
            q.Open();
            for (q.First(); !q.Eof(); q.Next())
                preturi[q.Fields(0)->AsLargeInt()] = q.Fields(1)->AsFloat();
            for (l->First(); !l->Eof(); l->Next())
                if (const auto i = preturi.find(Cod(l, "CodObiect")); i != preturi.end())
                    PretMaterial(l, i->second);
        }
    }
    else
    {
        TBookmarkList *alese = gMat->SelectedRows();
        // With rows selected in the grid only those are priced; with none selected, all of them
        // are.
        const bool doarAlese = alese && alese->Count() > 0;
        const TDateTime data = l->Active() ? m->ProdComp->FieldByName("Data")->AsDateTime() : TDateTime();
        l->DisableControls();
        // The destructor switches the controls back on even when a price lookup throws; otherwise
        // the grid would stay frozen.
        struct TReia
        {
            TDataSet *d;
            ~TReia() { d->EnableControls(); }
        } reia{l};
        for (l->First(); !l->Eof(); l->Next())
        {
            if (doarAlese && !alese->CurrentRowSelected())
                continue;
            const int64_t obiect = Cod(l, "CodObiect");
            // Reset for each line, so no price carries over from the article before.
            double p = 0, max = 0, min = 0, mediu = 0;
            if (sursa <= 2)
            {
                GetPretFromStoc(obiect, max, min, mediu);
                p = QlvRound(sursa == 0 ? min : sursa == 1 ? mediu : max, 6);
            }
            else if (sursa <= 5)
            {
                NOfertaDB::GetPretFromOferte(obiect, data, Real(l, "Cant"), max, min, mediu);
                // Rounded to 6 decimals as for stock. Source 4, for example, takes mediu, worked
                // out for the recipe's date and the line's own quantity.
                p = QlvRound(sursa == 3 ? min : sursa == 4 ? mediu : max, 6);
            }
            else if (sursa == 6)
                p = NProdCompDB::GetPretReferinta(obiect);
            else
                p = GetLastPretAchizFirma(obiect, 0);
            // The price found is written as it is, while the category branch skips articles it has
            // no price for.
            PretMaterial(l, p);
        }
        m->SetTotalMat();
    }
    m->ActualizareValoriRef();
}

// Result prices come from stock only: 0 takes the lowest, 1 the mean, 2 the highest, and any other
// answer ends the command. The price goes straight into the line without the surcharges of
// PretMaterial, and the totals are worked out once, after the last line.
void TFrmProdComp::grdRezColumns4TitleButtonClick(TControl *Sender)
{
    TProdCompDB *m = ProdCompDB;
    if (!m || !InEditare(m->ProdComp))
        return;
    const int32_t sursa = AlegeSursaPret ? AlegeSursaPret(0, Sender ? Sender : static_cast<TControl *>(gRez)) : -1;
    if (sursa < 0 || sursa > 2)
        return;
    TDataSet *l = m->ProdRez;
    for (l->First(); !l->Eof(); l->Next())
    {
        double max = 0, min = 0, mediu = 0;
        GetPretFromStoc(Cod(l, "CodObiect"), max, min, mediu);
        Editeaza(l);
        l->FieldByName("Pret")->SetAsFloat(QlvRound(sursa == 0 ? min : sursa == 1 ? mediu : max, 6));
        if (InEditare(l))
            l->Post();
    }
    m->SetTotalRez();
}

// Runs the estimation form and writes its outcome in one transaction. The checks and the
// confirmation come first, so a refusal leaves before the transaction starts.
void TFrmProdComp::bPretClick()
{
    TProdCompDB *m = ProdCompDB;
    if (!m || !m->ProdComp->Active() || !DreptDeModificare("Pret reteta"))
        return;
    if (!AccesGranted(DreptPret))
    {
        MessageAccesDenied(DreptPret);
        return;
    }
    if (!ConfirmaPret || !ConfirmaPret(bPret->Hint() + "##" + "Continui?"))
        return;
    const int64_t cod = Cod(m->ProdComp, "CodProdComp");
    {
        // Declared before the transaction guard, so it is destroyed after it and covers the whole
        // transaction.
        TFaraCommitPeServer comutator;
        TTransactionGuard tx(*Qlv32_MainSQLConnection);
        try
        {
            // The form is shown inside the transaction. A result of 0 means that nothing is to be
            // updated.
            const int32_t actiune = EstimeazaPret ? EstimeazaPret(cod, Cod(m->ProdComp, "Generic") == 1) : 0;
            if (actiune != 0)
            {
                struct TClepsidra
                {
                    // The cursor is restored when the block is left, by an exception too.
                    TClepsidra() { Screen->SetCursor(crHourGlass); }
                    ~TClepsidra() { Screen->SetCursor(crDefault); }
                } clepsidra;
                const int64_t zero = NProdCompDB::ActualizeazaPret(cod);
                // The result combines two choices: 1 runs only UpdateDateRete, 2 only
                // UpdateNArtObj1AnteC, and 3 runs both. ActualizeazaPret runs for each of them.
                if (actiune % 2 == 1)
                    NProdCompDB::UpdateDateRete();
                if (actiune > 1)
                    NProdCompDB::UpdateNArtObj1AnteC();
                if (TQlvDBDataViewProps *v = GetDataViewProps(m->ProdComp->CurrentViewDataset()))
                    v->ViewRefreshRecord(cod);
                tx.Commit();
                qlvdata::ShowMessage("Procedura de actualizare s-a incheiat cu succes !", String(),
                                     qlvdata::TMsgDlgKind::Information);
                // The warning about zero prices comes after the commit, so it informs but does not
                // hold the update back.
                if (zero > 0)
                    qlvdata::ShowMessage("Preturi zero !", "Atentie", qlvdata::TMsgDlgKind::Warning);
                if (ComandDB)
                    qlvdata::ShowMessage("Pentru actualizarea datelor reincarca macheta !", String(),
                                         qlvdata::TMsgDlgKind::Information);
            }
        }
        catch (const std::exception &)
        {
            // Undoes the updates together, tells the user and passes the exception on to the
            // caller.
            tx.Rollback();
            qlvdata::ShowMessage("Eroare la actualizare !", String(), qlvdata::TMsgDlgKind::Error);
            throw;
        }
    }
    // The recipe is reloaded only when it is not being edited, so unsaved changes are not lost.
    // With ComandDB present, the user was asked to reload instead.
    if (!ComandDB && m->ProdComp->NetState() == dsNetBrowse)
        m->ProdComp->NetRefresh();
}

// Copies the current recipe's Pret and TotPretFix to its article as PRETREFERINTA and COST. Both
// go in one transaction, so the article never ends up with one new value and one old.
void TFrmProdComp::bExportPretClick()
{
    TProdCompDB *m = ProdCompDB;
    if (!m || !m->ProdComp->Active() || !DreptDeModificare(bExportPret->Hint()))
        return;
    if (!AccesGranted(DreptPret))
    {
        MessageAccesDenied(DreptPret);
        return;
    }
    if (!ConfirmaPret || !ConfirmaPret(bExportPret->Hint() + "##" + "Continui?"))
        return;
    const int64_t obiect = Cod(m->ProdComp, "CodObiect");
    TFaraCommitPeServer comutator;
    TTransactionGuard tx(*Qlv32_MainSQLConnection);
    try
    {
        // Emptied first, so that the table holds just one row, the recipe's article under the
        // CODOBIECT filter.
        Qlv32_MainSQLConnection->ExecSQL("DELETE FROM TMP_MANEVRA_LISTE");
        Qlv32_MainSQLConnection->ExecSQL("INSERT INTO TMP_MANEVRA_LISTE(FILTRU,VALOARE) VALUES('CODOBIECT'," +
                                         IntToStr(obiect) + ")");
        NProdCompDB::UpdateNArtObj1Double(obiect, "PRETREFERINTA", Real(m->ProdComp, "Pret"));
        NProdCompDB::UpdateNArtObj1Double(obiect, "COST", Real(m->ProdComp, "TotPretFix"));
        tx.Commit();
        qlvdata::ShowMessage("Nomenclatorul a fost actualizat cu succes !", "Succes...",
                             qlvdata::TMsgDlgKind::Information);
    }
    catch (const std::exception &)
    {
        // Takes back the temporary row as well as the two catalogue values, then lets the
        // exception go on after the message.
        tx.Rollback();
        qlvdata::ShowMessage("Eroare la actualizare !", String(), qlvdata::TMsgDlgKind::Error);
        throw;
    }
}
