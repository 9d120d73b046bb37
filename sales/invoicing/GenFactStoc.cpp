// The batch generator's bulk take-overs from stock: every stock line expiring by the header's limit date, and for
// orders from management units the day's order proposed from the unit's weekday stock norms; the lookup
// connections of the consuming unit, cost centres and vehicles.
#include "sales/invoicing/GenFact.h"
#include "sales/invoicing/CSelFromStoc.h"

#include "assets/ParcAutoDB.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "nomenclatures/NCentreCostDB.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NUmDB.h"
#include "production/programmes/ScanRivuVidInterna.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "session/cContCon.h"

#include <memory>

namespace
{
// Unlike the text lookup below, an absent value becomes 0 here, which lets the columns of
// unmatched outer joins enter the arithmetic directly. The data set itself must exist.
double Real(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

String Sir(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f ? f->AsString() : String();
}
} // namespace

// Returns 0 both when the unit is not found and when it has no price category. PreiaArtGest puts
// the result straight into its price join.
int64_t TEGenFact::GetCategPretGest(int64_t CodGest)
{
    TQlvDBSQLTable g(nullptr);
    if (!GetInfoGestiune(CodGest, g, Qlv32_MainSQLConnection))
        return 0;
    TField *f = g.FindField("CODCATPRET");
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

void TEGenFact::bPrelExpirateClick()
{
    // Orders from management units share this button but take their lines from stock norms, so
    // they leave before the expiry checks.
    if (TipDoc == 43)
    {
        PreiaArtGest();
        return;
    }
    if (!DateValide(false))
        return;
    if (!TestAsDateTime(ManevraMaster->FieldByName("TG"), TDateTime(0),
                        "Introdu data limita pentru termenul de expirare !", RTG))
        return;
    // Raised before the stock is opened, and kept up until the selection has finished.
    Expirate = true;
    // The destructor lowers the flag on every way out, exceptions included. It is declared before
    // the selection form, so the form is destroyed first, while the flag still holds.
    struct Gata
    {
        TEGenFact *f;
        ~Gata() { f->Expirate = false; }
    } gata{this};
    // The form gets its work through callbacks: chosen rows go to DoSelectArt and the view is
    // refreshed through RefreshStocView. Both capture this object, which must outlive the form.
    TESelFromStoc s(nullptr, StocLocal.get(), [this](TDataSet *d) { DoSelectArt(d); },
                    [this] { RefreshStocView(); }, ManevraMaster.get());
    s.StocReal = DCStoc.get();
    s.VanzIndirecta = VanzIndirecta;
    s.FilterCaption = FilterCaption;
    s.Blind = !AccesGranted("BLIND");
    s.SpeedButton = true;
    s.ProcessLines = true;
    s.ShowProgres = true;
    StocBeforeOpen(DCStoc.get());
    // An open data set would keep its old rows, so it is closed to make Open run the query again.
    if (DCStoc->Active())
        DCStoc->Close();
    DCStoc->Open();
    // The column button's handler is called directly to process the lines; this method never shows
    // the form.
    s.GridStocLocalColumns1TitleButtonClick();
}

// Rebuilds the whole order: existing lines are removed, then one line is added for each row of the
// norms query, with a quantity that brings the stock up to the weekday's norm.
void TEGenFact::PreiaArtGest()
{
    const int64_t gest = HI("CodGestProd");
    // Checked before anything is deleted, so a missing unit leaves the current lines alone.
    if (gest < 1)
    {
        qlvdata::ShowMessage("Selecteaza gestiunea care comanda", String(), qlvdata::TMsgDlgKind::Error);
        return;
    }
    // every line goes, each with its stock lock
    StergeLinii([](TDataSet *) { return true; }, true);
    const TDateTime data = ManevraMaster->FieldByName("DataDoc")->AsDateTime();
    // The weekday number becomes part of a column name. Monday is 1, so a document dated on a
    // Wednesday reads its norm from OBJG.D3.
    const String d = IntToStr(DayOfTheWeek(data));
    // Goes ahead of the query, which reads the TMP_..._LUNA tables over the same connection.
    Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    const String g = IntToStr(gest), sub = IntToStr(g_Subunitate()), cat = IntToStr(GetCategPretGest(gest));
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // Inner joins keep only articles with a norm above 0 for this unit; outer joins keep those
    // without stock, orders or prices. The price of the unit's own category comes before the
    // implicit one. Orders already placed are the uncancelled type 43 ones of the same date and
    // unit, and stock counts the serial rows' rest where the article is tracked by series.
    q.SetSQLText(
        "SELECT O.CODOBIECT, O.DENUMIRE, O.CODEXTERN, O.CODINTERN, O.ROTUNJIRE, A.TIPARTICOL, NUM.CODUM, T1.CODTVA, "
        "T1.PROCENT, ST.STOC, OBJG.D" +
        d + " AS STOCMED, cmd.cant AS comandat, COALESCE(PMG.Lei, PM.Lei) AS Pret FROM <OWNER>.NARTOBJ O INNER JOIN "
            "<OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL INNER JOIN <OWNER>.NARTOBJGEST OBJG ON OBJG.CODOBIECT = "
            "O.CODOBIECT AND OBJG.CODGEST = " +
        g + " INNER JOIN <OWNER>.NUM NUM ON A.CODUM = NUM.CODUM LEFT OUTER JOIN <OWNER>.PRETM PM ON PM.CODOBIECT = "
            "O.CODOBIECT AND PM.IMPLICIT = 1 AND PM.SUBUNITATEA = " +
        sub + " LEFT OUTER JOIN <OWNER>.PRETM PMG ON PMG.CODOBIECT = O.CODOBIECT AND PMG.CODCATPRET = " + cat +
        " AND PMG.SUBUNITATEA = " + sub +
        " LEFT OUTER JOIN TMP_NARTOBJ_LUNA O1 ON O1.CODOBIECT = O.CODOBIECT LEFT OUTER JOIN TMP_NART_LUNA A1 ON "
        "A1.CODARTICOL = O.CODARTICOL LEFT OUTER JOIN TMP_NTVA_LUNA T1 ON T1.CODTVA = A1.CODTVA LEFT OUTER JOIN "
        "(SELECT c1.codobiect, SUM(c1.restacceptat) cant FROM <OWNER>.comanda1 c1 INNER JOIN <OWNER>.comanda c ON "
        "c.codcomanda = c1.codcomanda WHERE COALESCE(c.anulat, 0) = 0 AND c.tipdoc = 43 AND c.datadoc = TO_DATE('" +
        FormatDateTime("dd.mm.yyyy", data) + "', 'DD.MM.YYYY') AND c.codgest = " + g +
        " GROUP BY c1.codobiect) cmd ON cmd.codobiect = O.CODOBIECT LEFT OUTER JOIN (SELECT NS.CODOBIECT, "
        "SUM(ROUND(CASE WHEN NS.TIPSERIE > 0 THEN NSR.REST ELSE NS.REST END, 12)) STOC FROM <OWNER>.NIRSTOC NS "
        "INNER JOIN <OWNER>.NIR NIR ON NIR.CODNIR = NS.CODNIR LEFT OUTER JOIN <OWNER>.NIRSER NSR ON NSR.CODNIRSTOC = "
        "NS.CODNIRSTOC AND NS.TIPSERIE > 0 LEFT OUTER JOIN TMP_IOART_LUNA IO ON IO.CODIOART = NS.CODIOART WHERE "
        "NIR.OPERAT = 1 AND NIR.GEST = " +
        g + " AND COALESCE(IO.MG, 0) <> 5 GROUP BY NS.CODOBIECT) ST ON ST.CODOBIECT = O.CODOBIECT WHERE O.CODOBIECT "
            "> 0 AND OBJG.D" +
        d + " > 0");
    q.Open();
    TDataSet *l = ManevraFact.get();
    for (q.First(); !q.Eof(); q.Next())
    {
        l->Append();
        l->FieldByName("CodObiect")->SetAsLargeInt(q.FieldByName("CODOBIECT")->AsLargeInt());
        l->FieldByName("Rotunjire")->SetAsFloat(Real(&q, "ROTUNJIRE"));
        const String den = Sir(&q, "DENUMIRE");
        // Prefix type 2 puts the external code before the name and type 3 the internal one,
        // separated by a semicolon; other values leave the name bare.
        l->FieldByName("DenObiect")->SetAsString(TipPrefixDenObiect == 2   ? Sir(&q, "CODEXTERN") + ";" + den
                                                 : TipPrefixDenObiect == 3 ? Sir(&q, "CODINTERN") + ";" + den
                                                                           : den);
        l->FieldByName("TipArticol")->SetAsString(Sir(&q, "TIPARTICOL"));
        int64_t um = 0;
        String denUm;
        // Fills both um and denUm from the article's base unit, so the line gets the code and the
        // name of the same unit.
        GetInfoUMImplicita(q.FieldByName("CODUM")->AsLargeInt(), um, denUm);
        l->FieldByName("UMSec")->SetAsLargeInt(um);
        l->FieldByName("DenUM")->SetAsString(denUm);
        l->FieldByName("CodTVA")->SetAsLargeInt(q.FieldByName("CODTVA")->AsLargeInt());
        l->FieldByName("ProcTVA")->SetAsFloat(Real(&q, "PROCENT"));
        l->FieldByName("Paritate")->SetAsFloat(1);
        l->FieldByName("Pret")->SetAsFloat(Real(&q, "PRET"));
        const double stoc = Real(&q, "STOC"), norma = Real(&q, "STOCMED"), comandat = Real(&q, "COMANDAT");
        // A norm of 10 with 3 in stock and 2 already ordered proposes 5. With 12 in stock the
        // result is negative and 0 is written, but the line is still added.
        const double cant = norma - stoc - comandat;
        l->FieldByName("Cant")->SetAsFloat(cant < 0 ? 0 : cant);
        // The three figures behind the proposal stay on the line beside the quantity.
        l->FieldByName("Stoc")->SetAsFloat(stoc);
        l->FieldByName("StocMed")->SetAsFloat(norma);
        l->FieldByName("Comandat")->SetAsFloat(comandat);
        l->Post();
    }
}

// Binds the lookup on first use; later calls return at once because the data set is already there.
// The module must be allocated before its view can be given an edit form and handed to the
// connection.
void TEGenFact::DCGestConnect()
{
    if (DCGest->DataSet())
        return;
    TQlvDBModule::AllocModule(DBGest, &TDBGest::Make, Qlv32_MainSQLConnection);
    DBGest->ViewMic->SetEditClass(FindEditFormClass("TFrmGest"));
    DCGest->SetDataSet(DBGest->ViewMic->GetView(0));
}

void TEGenFact::DCTipCheltConnect()
{
    // Stand-in: CRM, complaints and attachments (TDBTipChelt): the module of record types is not built; the
    // lookup stays unbound
}

// Follows the same steps as DCGestConnect, with the shared cost centre module; a connection that
// is already bound is left as it is.
void TEGenFact::DCCentreCostConnect()
{
    if (DCCentreCost->DataSet())
        return;
    TQlvDBModule::AllocModule(CentreCostDB, &TCentreCostDB::Make, Qlv32_MainSQLConnection);
    CentreCostDB->ViewMic->SetEditClass(FindEditFormClass("TFrmCentreCost"));
    DCCentreCost->SetDataSet(CentreCostDB->ViewMic->GetView(0));
}

// The vehicle lookup is also bound just once, to the first view of its module.
void TEGenFact::DCParcAutoConnect()
{
    if (DCParcAuto->DataSet())
        return;
    TQlvDBModule::AllocModule(ParcAutoDB, &TParcAutoDB::Make, Qlv32_MainSQLConnection);
    ParcAutoDB->ViewMic->SetEditClass(FindEditFormClass("TParcAutoFrm"));
    DCParcAuto->SetDataSet(ParcAutoDB->ViewMic->GetView(0));
}

// Scans a material, moves the header to the scanned unit and then takes the matching stock through
// the same selection form as the expiry take-over.
void TEGenFact::BList2DClick()
{
    if (!TestAsDateTime(ManevraMaster->FieldByName("DataDoc"), TDateTime(0), "Introdu data document !!", RData))
        return;
    std::unique_ptr<TEScanRivuVidInterna> d(new TEScanRivuVidInterna(Application));
    // Declared after the dialog, so it runs before the dialog is freed: the global pointer is
    // cleared while its target still exists. It also resets the negative stock flag when the user
    // cancels or no stock is found.
    struct Garda
    {
        TEGenFact *f;
        ~Garda()
        {
            EScanRivuVidInterna = nullptr;
            f->InclusivStocnegativ = false;
        }
    } garda{this};
    // Published before the dialog runs and still set while the stock is opened and processed.
    EScanRivuVidInterna = d.get();
    // When RuleazaScanare is set it replaces the modal dialog, and its true result counts as OK.
    if (!(RuleazaScanare ? RuleazaScanare(d.get()) : d->ShowModal() == mrOk))
        return;
    TDataSet *m = d->Man.get();
    if (ManevraMaster->State() != dsEdit && ManevraMaster->State() != dsInsert)
        ManevraMaster->Edit();
    // The scanned unit has to be on the header before the stock is opened and the selection form
    // works from that header.
    ManevraMaster->FieldByName("CodGestProd")->SetAsLargeInt(m->FieldByName("CodGest")->AsLargeInt());
    // the stock of the scanned material and batch, below zero too for a return
    TESelFromStoc s(nullptr, StocLocal.get(), [this](TDataSet *x) { DoSelectArt(x); },
                    [this] { RefreshStocView(); }, ManevraMaster.get());
    // Set before the reopening below, so that a return already includes stock below zero when the
    // rows are read.
    InclusivStocnegativ = d->CRetur->Checked();
    s.SpeedButton = true;
    s.ProcessLines = true;
    s.NumarParcurgeri = 1;
    s.StocReal = DCStoc.get();
    if (DCStoc->Active())
        DCStoc->Close();
    DCStoc->Open();
    // With nothing in stock the user is warned and no line is processed, but the header keeps the
    // scanned unit.
    if (StocLocal->IsEmpty())
    {
        qlvdata::ShowMessage("Stoc inexistent pentru acest articol", String(), qlvdata::TMsgDlgKind::Warning);
        return;
    }
    s.GridStocLocal->FilterCaption = String();
    s.GridStocLocalColumns1TitleButtonClick();
}
