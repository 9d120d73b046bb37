// The choice of a source document: its lines with what may still be taken go into the working table, and the
// run of the engine with its all-documents listing.
#include "documents/linesources/CImpLiniiDoc.h"

#include "documents/linesources/CImpLiniiDocForma.h"
#include "platform/vcl/Forms.h"

#include "documents/inputs/NIntrariDB.h"
#include "documents/outputs/NIesiriDB.h"
#include "documents/transfers/NTransfDB.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Controls.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

namespace
{
// Yields 0 while there is no constants object, so the callers that compare the result with 1 treat
// the option as switched off.
int64_t ConstQuiet(const String &Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0;
}

// Copies a source column into the working table's column when the source has it.
void Copiaza(TDataSet *Dest, const char *CampDest, TDataSet *Sursa, const char *CampSursa)
{
    // The source column is optional because the line queries differ in the columns they select;
    // when it is absent the working column keeps its value. The destination column must exist,
    // since FieldByName raises an error for an unknown name.
    if (TField *s = Sursa->FindField(CampSursa))
        Dest->FieldByName(CampDest)->SetAsVariant(s->AsVariant());
}
// For columns that carry the same name in the lines query and in the working table.
void Copiaza(TDataSet *Dest, TDataSet *Sursa, std::initializer_list<const char *> Campuri)
{
    for (const char *c : Campuri)
        Copiaza(Dest, c, Sursa, c);
}
// The first present of the source columns into CampDest.
void PrimulPrezent(TDataSet *Dest, const char *CampDest, TDataSet *Sursa, std::initializer_list<const char *> Campuri)
{
    // Presence is judged by the column, not by its value: the first name the query has wins even
    // if it is null on this row, and the names after it are not tried.
    for (const char *c : Campuri)
        if (Sursa->FindField(c))
        {
            Copiaza(Dest, CampDest, Sursa, c);
            return;
        }
}
// The stock position, its prices and serial, the guarantee and the source line key of a candidate row.
void CopiazaPozitia(TDataSet *m, TDataSet *v)
{
    // Shared by both row fillers. The target row must already be in insert or edit state, because
    // fields are assigned here without posting.
    Copiaza(m, v,
            {"CodGest", "PretInreg", "Adaos", "CodNirSer", "AdDim", "ProcDisc", "CodDoc", "IndexLocal", "PUMaximal",
             "CodSerie", "CodCertif", "DataProd", "Provizion", "CodCentru", "Serie"});
    // A null or zero value is not copied, so the column stays as the new row left it.
    if (TField *tg = v->FindField("TG"))
        if (!tg->IsNull() && tg->AsFloat() != 0)
            m->FieldByName("TG")->SetAsVariant(tg->AsVariant());
    // CodCMD1AE receives the key of the source line. ChooseDoc later looks up the quantity left to
    // invoice by this same value, so the column picked here and the key column chosen there have
    // to agree.
    PrimulPrezent(m, "CodCMD1AE", v, {"CodIes1", "CodTransf1", "CodIntr1"});
}
} // namespace

// An assigned Mesaj handler replaces the dialog completely and its return value is passed on as
// the modal result, so it must answer with codes such as mrYes, which the callers compare against.
int TImportLiniiDoc::Intreaba(const String &Msg, const String &Titlu, TMsgDlgType Tip, const TMsgDlgButtons &Butoane,
                              TMsgDlgBtn Implicit)
{
    if (Mesaj)
        return Mesaj(Msg, Titlu, Tip, Butoane, Implicit);
    return MultiLangMsgDlg(Msg, Titlu, Tip, taCenter, Butoane, Implicit, 0);
}

// Asks for confirmation when an output of kind 23 is taken into an input of kind 6 and the current
// subunit already has a kind 6 input with the same number and series. Other pairs of kinds pass
// without a query. False means the user declined.
bool TImportLiniiDoc::ContinuiPreluareaAlegere(TDataSet *DataSet)
{
    if (!(FTipDocImportat == 23 && FTipDocDestinatie == 6))
        return true;
    TField *nr = DataSet->FindField("NrDoc");
    TField *serie = DataSet->FindField("SeriaDoc");
    const String s = serie ? Trim(serie->AsString()) : String();
    // The number and series come from the chosen row: bound, never spliced into the text.
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // An empty series matches both null and empty text in the table, while a filled one is
    // compared without regard to case. The :ser parameter exists only in the second form of the
    // text, which is why it is bound under the same condition below.
    q.SetSQLText(String("SELECT COUNT(*) FROM <OWNER>.INTRARI WHERE TIPDOC = 6 AND NRDOC = :nr AND SUBUNITATEA = :sub "
                        "AND ") +
                 (s.isEmpty() ? "COALESCE(SERIADOC, '') = ''" : "UPPER(SERIADOC) = UPPER(:ser)"));
    q.ParamByName("nr").SetAsFloat(nr ? nr->AsFloat() : 0);
    q.ParamByName("sub").SetAsLargeInt(g_SubunitateDoc);
    if (!s.isEmpty())
        q.ParamByName("ser").SetAsString(s);
    q.Open();
    const int64_t n = q.Eof() ? 0 : q.Fields()[0]->AsLargeInt();
    q.Close();
    if (n <= 0)
        return true;
    // Yes is the default button, but a result other than mrYes stops the choice.
    return Intreaba("Exista deja  un aviz de intrare cu acest numar ! Este posibil ca importul sa fie deja facut ## "
                    "Continui preluarea ?",
                    String(), mtConfirmation, {mbYes, mbNo}, mbYes) == mrYes;
}

// Leaves currency 0 and rate 1 unless the source header is found; FCursGasit tells a rate that was
// read from this default.
void TImportLiniiDoc::GetInfoMonedaDoc(TDataSet *DataSet)
{
    FCursGasit = false;
    FMoneda = 0;
    FCurs = 1;
    if (FTipDocImportat == TipDocEmulare)
        return;
    String sql;
    TField *cod = nullptr;
    // The destination kind selects the header table, and the key is assigned inside the condition.
    // If the kind is in neither list, or the view lacks the key column, cod stays null and the
    // method ends with the defaults.
    if (TipIn(FTipDocDestinatie, {19, 20, 21, 26}) && (cod = DataSet->FindField("CodIes")))
        sql = "SELECT MONEDA, CURS FROM <OWNER>.IESIRI WHERE CODIES = :c";
    else if (TipIn(FTipDocDestinatie, {1, 2, 3}) && (cod = DataSet->FindField("CodIntr")))
        sql = "SELECT MONEDA, CURS FROM <OWNER>.INTRARI WHERE CODINTR = :c";
    if (!cod)
        return;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(sql);
    q.ParamByName("c").SetAsLargeInt(cod->AsLargeInt());
    q.Open();
    if (!q.Eof())
    {
        FMoneda = q.Fields()[0]->AsLargeInt();
        FCurs = q.Fields()[1]->AsFloat();
        FCursGasit = true;
    }
    q.Close();
}

// Handles the user's choice in the candidate view: reads the chosen document's lines and appends
// them to the working table. CanChoose is set to true only after the duplicate question has
// passed; the early returns leave it as the caller gave it and touch neither the lines query nor
// the working table.
void TImportLiniiDoc::ChooseDoc(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    if (!DataSet || !DataSet->Active() || DataSet->IsEmpty())
        return;
    if (!ContinuiPreluareaAlegere(DataSet))
        return;
    CanChoose = true;
    // The flag is raised here and not lowered, so it stays set for the rows chosen afterwards.
    if (FViewDocProps && FViewDocProps->Info() && FViewDocProps->Info()->InSelectAll)
        FFromSelectAll = true;
    // A view can list several document kinds, so the row's own kind replaces the requested one.
    // The engine's own kinds are negative and are kept. This has to precede the rest of the
    // method, whose branches, like those of CompleteazaRand, test the kind.
    if (FTipDocImportat > 0)
        if (TField *t = DataSet->FindField("TipDoc"))
            FTipDocImportat = int32_t(t->AsLargeInt());
    SetSqlText(DataSet);
    TQlvDBSQLTable *v = FViewLiniiDoc;
    v->Close();
    // A VAT filter left from an earlier choice would hide lines of the new document, so it is
    // switched off before opening and set again below only if needed.
    v->SetFiltered(false);
    v->Open();
    // A value of -1 means no restriction by VAT percent. Otherwise only lines with the document's
    // percent remain visible, and since the working table is filled by walking this query, the
    // others are not offered. For example 9.5 formatted as "9,5" becomes the filter "PROCTVA =
    // 9.5".
    if (g_ProcTVADoc != -1 && v->FindField("ProcTVA"))
    {
        // The filter parser reads "." whatever the workstation's separator.
        const String p = StringReplace(FormatFloat("0.##", g_ProcTVADoc), String(FormatSettings().DecimalSeparator),
                                       ".", {rfReplaceAll});
        v->SetFilter("PROCTVA = " + p);
        v->SetFiltered(true);
    }
    GetInfoMonedaDoc(DataSet);

    // A kind 6 input takes over the number and series of the chosen document. The header is left
    // in edit state; nothing is posted here. Its fields are addressed by position, so the indexes
    // depend on the column order of IntrTable.
    if (IntrariDB && FTipDocDestinatie == 6 && !DataSet->IsEmpty())
    {
        TDataSet *h = IntrariDB->IntrTable;
        if (h->State() != dsEdit && h->State() != dsInsert)
            h->Edit();
        if (TField *f = DataSet->FindField("NrDoc"))
            h->Fields()[6]->SetAsString(f->AsString());
        if (TField *f = DataSet->FindField("SeriaDoc"))
            h->Fields()[22]->SetAsString(f->AsString());
        // A date already entered on the header is kept; null and 0 both count as not entered.
        if (TField *f = DataSet->FindField("DataDoc"))
            if (h->Fields()[7]->IsNull() || h->Fields()[7]->AsFloat() == 0)
                h->Fields()[7]->SetAsVariant(f->AsVariant());
        if (TField *f = DataSet->FindField("CodGest"))
            IntrariDB->CodGestFixata = f->AsLargeInt();
    }

    const bool restFact = TipIn(FTipDocDestinatie, {2, 20}) && TipIn(FTipDocImportat, {2, 20});
    // Source line key to what is left to invoice of it.
    std::map<String, double> restDeFacturat;
    // The map is filled for 2 to 2, 20 to 20 and 2 to 20. For 20 to 2 it stays empty, and the
    // later pass then finds no key and leaves the rows unchanged.
    if (restFact && (FTipDocImportat == FTipDocDestinatie || (FTipDocImportat == 2 && FTipDocDestinatie == 20)))
    {
        const char *cheie = FTipDocImportat == 20 ? "CodIes1" : "CodIntr1";
        TField *k = v->FindField(cheie), *r = v->FindField("RestFact");
        if (k && r)
        {
            TField *st = v->FindField("STORNAT_AE_IESIRE");
            // A source line can appear on several rows, one per delivery, with RestFact repeated,
            // so only its first row counts; adding them up would multiply the rest. With RestFact
            // 10 and STORNAT_AE_IESIRE 2 the map holds 8.
            for (v->First(); !v->Eof(); v->Next())
                if (!restDeFacturat.count(k->AsString()))
                    restDeFacturat[k->AsString()] = r->AsFloat() - (st ? st->AsFloat() : 0);
        }
    }

    // Taking kind 19 lines into kind 23 turns the sign: a quantity of 5 enters the working table
    // as -5.
    const double semn = (FTipDocDestinatie == 23 && FTipDocImportat == 19) ? -1 : 1;
    // Lives outside the row filler because the rest of one source line has to carry over from one
    // of its rows to the next.
    std::map<String, double> restDeReturnat;
    TDataSet *m = FManLinii;
    AdaugaRanduri([&] { CompleteazaRand(DataSet, semn, restDeReturnat); });

    if (restFact)
    {
        bool deSters = false;
        // Shares each line's rest over its rows in table order. With a rest of 8 and rows of 5, 5
        // and 2, the first keeps 5, the second gets 3 and the third is marked for deletion. Rows
        // whose key is not in the map, such as those of another document, are passed over.
        for (m->First(); !m->Eof(); m->Next())
        {
            auto it = restDeFacturat.find(m->FieldByName("CodCMD1AE")->AsString());
            if (it == restDeFacturat.end())
                continue;
            m->Edit();
            // Rounding to 4 decimals keeps a floating-point remainder such as 0.00001 from
            // counting as something left to invoice.
            if (QlvRound(it->second, 4) <= 0)
            {
                m->FieldByName("Stergere")->SetAsInteger(1);
                deSters = true;
            }
            else
            {
                const double c = std::min(it->second, m->FieldByName("Cant")->AsFloat());
                m->FieldByName("Cant")->SetAsFloat(c);
                m->FieldByName("Vevoza")->SetAsFloat(c);
                it->second = QlvRound(it->second - c, 4);
            }
            m->Post();
        }
        // Deletion is a separate pass because Delete already moves the cursor to the following
        // row. Deleting inside the loop above, which calls Next after each row, would skip one.
        if (deSters)
        {
            m->First();
            while (!m->Eof())
                if (m->FieldByName("Stergere")->AsInteger() == 1)
                    m->Delete();
                else
                    m->Next();
        }
    }
}

// Fills the row that AdaugaRanduri has just appended, from the current row of the lines query and
// the chosen document's row. It computes the quantity that may still be taken but does not post: a
// result of 0 makes AdaugaRanduri discard the row. RestDeReturnat carries state between calls and
// must be the same map for all rows of one choice.
void TImportLiniiDoc::CompleteazaRand(TDataSet *DataSet, double Semn, std::map<String, double> &RestDeReturnat)
{
    TDataSet *m = FManLinii, *v = FViewLiniiDoc;
    auto f = [v](const char *n) { return v->FindField(n); };
    auto val = [v](const char *n) { return v->FieldByName(n)->AsFloat(); };
    const int32_t s = FTipDocImportat, d = FTipDocDestinatie;

    // Receipts from cash-register emulation name their number and date columns differently, NrBon
    // and DataBon.
    if (s == TipDocEmulare)
    {
        Copiaza(m, "NrDoc", DataSet, "NrBon");
        Copiaza(m, "DataDoc", DataSet, "DataBon");
        Copiaza(m, "CodGest", v, "CodGest");
    }
    else
    {
        Copiaza(m, "NrDoc", DataSet, "NrDoc");
        Copiaza(m, "DataDoc", DataSet, "DataDoc");
    }
    Copiaza(m, "DenObiect", v, "Denumire");
    Copiaza(m, v, {"CodExtern", "CodIntern", "CodObiect"});
    Copiaza(m, "Pret", v, "PU");
    Copiaza(m, v, {"CantUM1", "CantUM2", "ContIntermed", "CodAuto"});
    if (DocRosu || (d == 8 && s == 18) || (d == 12 && s == 92))
        Copiaza(m, v, {"ObsLinie"});
    Copiaza(m, v, {"CmdInt", "CodComanda1"});

    // What may still be taken of the line.
    double k = val("Cant");
    // Starts from the line's own quantity; the branches below replace it with the delivery row's
    // quantity on lines of type "=" when the query has CantLivr1.
    TField *cl = f("CantLivr1");
    const bool stoc = f("TipLinie") && v->FieldByName("TipLinie")->AsString() == "=";
    if (TipIn(s, {1, 2, 3, 5}))
    {
        // Without a serial row the delivery quantity is used if it is positive, otherwise the line
        // quantity stays. With a serial row the quantity of that serial, CantNirSer, is used when
        // the query supplies it.
        if (stoc && cl)
        {
            if (v->FieldByName("CodNirSer")->AsFloat() < 1)
            {
                if (cl->AsFloat() > 0)
                    k = cl->AsFloat();
            }
            else if (f("CantNirSer"))
                k = val("CantNirSer");
        }
        // What was already reversed or taken by orders is subtracted. With a delivery quantity of
        // 10, STORNAT_AE_IESIRE 2 and PREL_CMD 3, 5 remain.
        if (s == 2 && TipIn(d, {18, 20}) && cl && !cl->IsNull())
        {
            if (f("STORNAT_AE_IESIRE"))
                k -= val("STORNAT_AE_IESIRE");
            if (f("PREL_CMD"))
                k -= val("PREL_CMD");
        }
    }
    else
    {
        // The returned quantity comes with a negative sign, which is why it is added: 10 delivered
        // and -4 returned leave 6.
        TField *ret = f("CANTRETURNATA");
        if (!stoc || !cl)
            k = val("Cant");
        else if (s == 26 && TipIn(d, {19, 20, 26}))
        {
            k = cl->IsNull() ? val("Cant") : cl->AsFloat();
            if (DocRosu && ret)
            {
                k += ret->AsFloat();
                if (k < 0)
                    k = 0;
            }
        }
        else if (cl->IsNull() || s == 26)
        {
            k = val("Cant");
            if (DocRosu && ret)
                k += ret->AsFloat();
        }
        else if (s != TipDocEmulare)
        {
            // Here a source line spans several delivery rows while the returned quantity belongs
            // to the whole line. With Cant 10, returned -4 and two delivery rows of 5, the rest
            // starts at 6: the first row offers 5, the second 1, and a further row would get 0 and
            // be dropped.
            k = cl->AsFloat();
            if (DocRosu && ret)
            {
                // The line's rest to return is shared out over its delivery rows in order.
                const String cheie = v->FieldByName("CodIes1")->AsString();
                auto it = RestDeReturnat.find(cheie);
                if (it == RestDeReturnat.end())
                    it = RestDeReturnat.emplace(cheie, val("Cant") + ret->AsFloat()).first;
                if (it->second <= 0)
                    k = 0;
                else if (it->second < k)
                    k = it->second;
                it->second -= k;
            }
        }
    }
    // For destinations 12 and 13 the quantity is entered as a positive number, whatever sign the
    // source line had.
    if (TipIn(d, {12, 13}))
        k = std::abs(k);
    // CantLinieDoc keeps the full quantity of the source line for comparison, while Cant and
    // Vevoza start from what may still be taken. All three carry the same sign factor.
    m->FieldByName("CantLinieDoc")->SetAsFloat(Semn * val("Cant"));
    m->FieldByName("Cant")->SetAsFloat(Semn * k);
    m->FieldByName("Vevoza")->SetAsFloat(Semn * k);

    Copiaza(m, v,
            {"UmSec", "DenUM", "TipLinie", "ProcTVA", "Paritate", "ContServiciu", "CodTVA", "DataAchiz", "Furn",
             "Mifix", "CodGestProd", "CantRezervat", "CodNirStoc", "CodIoArt"});
    // True when the output being edited has 1 in header field 59 and the source is of kind 20.
    const bool custodieIesire =
        s == 20 && IesiriDB && IesiriDB->IesTable->Active() && IesiriDB->IesTable->Fields()[59]->AsInteger() == 1;
    if (custodieIesire)
    {
        if (TField *c = DataSet->FindField("Custodie"))
            if (c->AsInteger() == 1)
                m->FieldByName("Custodie")->SetAsInteger(1);
        // Must come after the general copy above, which writes the ordinary CodIoArt; a custody
        // type other than 0 then replaces it.
        if (TField *c = f("CodIoArtCust"))
            if (c->AsLargeInt() != 0)
                m->FieldByName("CodIoArt")->SetAsLargeInt(c->AsLargeInt());
    }
    else if ((s == 2 && TipIn(d, {2, 20})) || (s == 26 && d == 26))
        Copiaza(m, v, {"Custodie"});
    CopiazaPozitia(m, v);
    Copiaza(m, v, {"GestAct", "D1", "D2", "D3", "RelatieUM1", "UM1", "TVANeex", "TVALinieDoc"});
    // On a kind 26 source taken into another kind, the link points to an output line, so it is
    // resolved to the client-order line behind that one, or 0 when there is none. The output
    // itself stays traceable through the text in InfoAviz. In the other cases the link is copied
    // as it is.
    if (TField *l = f("CodLinieDocLink"))
    {
        if (s != 26 || d == 26)
            m->FieldByName("CodLinieDocLink")->SetAsVariant(l->AsVariant());
        else
        {
            m->FieldByName("CodLinieDocLink")->SetAsLargeInt(GetCodLinieComandaAviz(l->AsLargeInt()));
            m->FieldByName("InfoAviz")->SetAsString(GetInfoAvizClient(l->AsLargeInt()));
        }
    }
    Copiaza(m, v, {"Rest", "RestSer"});
    // What other documents already took of the line is not carried here: the copy asks only about rows of 1 or more.
    if (f("RETURNATE"))
        m->FieldByName("Importate")->SetAsInteger(0);
    // Without the line form nobody enters quantities, so the whole available quantity is marked as
    // taken; ImportaLinii copies the rows that have something taken.
    if (!FSelectionGrid)
        m->FieldByName("Preluat")->SetAsFloat(m->FieldByName("Cant")->AsFloat());
    // These two pairs also record which source line and document kind the row came from.
    if ((s == 2 && d == 18) || (s == 18 && d == 43))
    {
        Copiaza(m, "CodLinieDocImp", v, s == 2 ? "CodIntr1" : "CodComanda1");
        Copiaza(m, "TipDocImp", v, "TipDoc");
    }
}

// ---- the run and the all-documents listing ----

void TImportLiniiDoc::AdaugaObs(TField *Obs, const String &Nou)
{
    // A missing column is accepted and does nothing, so callers need not check for it. The header
    // is put into edit state when necessary and left unposted. "A" followed by "B" gives "A;B"; an
    // empty remark is replaced without a leading separator.
    if (!Obs)
        return;
    TDataSet *h = Obs->DataSet();
    if (h->State() != dsEdit && h->State() != dsInsert)
        h->Edit();
    const String vechi = Obs->AsString();
    Obs->SetAsString(vechi.isEmpty() ? Nou : vechi + ";" + Nou);
}

// With FSelectionGrid the result is the user's confirmation in the line form, and this method does
// not call ImportaLinii on that path. Without it the lines are copied here, directly after the
// choice.
bool TImportLiniiDoc::Execute(bool AllDocs)
{
    bool rez = false;
    TDataSet *v = FViewDoc;
    if (FSelectionGrid)
    {
        // The engine's own line form when the caller gave none; freed also after an error.
        std::unique_ptr<TEImpLiniiDoc> forma;
        if (!AlegeDocument || !ArataFormaLinii)
        {
            forma = std::make_unique<TEImpLiniiDoc>(Application);
            forma->SetCaption(Caption);
            forma->ImpObj = this;
            if (FAllignControl)
            {
                // Places the form just below the control with their right edges aligned. For a
                // control at screen x 300, 200 wide, and a form 400 wide, the left edge is 300 +
                // 200 - 400 = 100.
                const TPoint p = FAllignControl->ClientToScreen(TPoint(0, 0));
                forma->SetBounds(p.X + FAllignControl->Width() - forma->Width(), p.Y + FAllignControl->Height(),
                                 forma->Width(), forma->Height());
            }
            TEImpLiniiDoc *f = forma.get();
            if (!AlegeDocument)
                AlegeDocument = [f] { return f->DocSelected(); };
            if (!ArataFormaLinii)
                ArataFormaLinii = [f] { return f->ShowModal() == mrOk; };
        }
        // The listing of all documents needs no choice, so the form opens straight after the
        // working table is filled, even if no line was found.
        if (AllDocs)
        {
            GetAllDocsInfo();
            rez = ArataFormaLinii && ArataFormaLinii();
        }
        else if (AlegeDocument && AlegeDocument())
        {
            // A document can be chosen and still have nothing left to take, because rows with
            // quantity 0 are not kept. The user is then told so and the result stays false.
            if (!FManLinii->IsEmpty())
                rez = ArataFormaLinii && ArataFormaLinii();
            else
                Intreaba(DocRosu ? "Nu exista linii de returnat de pe acest document"
                                 : "Nu exista linii de preluat de pe acest document",
                         "Atentie!", mtInformation, {mbOK}, mbOK);
        }
        // After a confirmed transfer made from another transfer, the source's remark is added to
        // the edited header. A column supplied by the caller takes precedence over the one in the
        // transfer module.
        if (rez && FTipDocImportat == 12 && FTipDocDestinatie == 12 && v && v->FindField("Obs"))
        {
            TField *obs = ObsTransferDest;
            if (!obs && TransfDB && DataModule == TransfDB && TransfDB->TransfTable->Active())
                obs = TransfDB->TransfTable->Fields(fTRANSF_Obs);
            AdaugaObs(obs, v->FieldByName("Obs")->AsString());
        }
        return rez;
    }

    // A caller's handler takes precedence over the view's own search, where a result of 1 means a
    // row was chosen.
    if (AlegeDocument)
        rez = AlegeDocument();
    else if (FViewDocProps)
    {
        QChar k(13);
        rez = FViewDocProps->ShowSearch(k, FAllignControl, -1, 0, 0) == 1;
    }
    if (!rez)
        return rez;
    // The copy goes on only when the user agrees to add to lines already on the document.
    if (FTipDocImportat == 23 && FTipDocDestinatie == 6 && FDocDest && !FDocDest->IsEmpty() &&
        Intreaba("Sunt deja articole pe document.##Sigur preiei linii de pe avizul de iesire ?", String(),
                 mtConfirmation, {mbYes, mbNo}, mbYes) != mrYes)
        return rez;
    // Closing steps shared by the normal and the failing path: the source remark goes to the input
    // header and the destination lines are positioned on the last one.
    auto final = [&]
    {
        if (FTipDocImportat == 23 && FTipDocDestinatie == 6 && v && v->FindField("Obs") && IntrariDB)
        {
            AdaugaObs(IntrariDB->IntrTable->Fields()[16], v->FieldByName("Obs")->AsString());
        }
        if (FDocDest && FDocDest->Active())
            FDocDest->Last();
    };
    // When the copy fails midway, the closing steps still run and the error is then passed on to
    // the caller.
    try
    {
        ImportaLinii(false);
    }
    catch (...)
    {
        final();
        throw;
    }
    final();
    return rez;
}

// Builds the query for all of the partner's output lines, with one row per line and stock
// position. An empty text means the kind has no such listing, and GetAllDocsInfo relies on that to
// stop.
String TImportLiniiDoc::SqlAllDocs() const
{
    const int32_t t = FTipDocImportat;
    if (!TipIn(t, {19, 20, 21, 22, 24}))
        return String();
    // Only positive lines are offered, which leaves out the negative lines of returns.
    const String cant = " AND I1.CANT > 0 ";
    const String tipLinie = "  AND I1.TIPLINIE IN ('S', 'V', '=')";
    String tipDoc = "  I.TIPDOC = " + IntToStr(t);
    // Kind 19 is listed together with 26, and also with 20 when InclusivAvize is set; the other
    // kinds are listed alone.
    if (t == 19)
        tipDoc = InclusivAvize ? "  I.TIPDOC in(19, 20, 26) " : "  I.TIPDOC in(19, 26) ";
    String luni;
    // Months are compared as year * 12 + month. For a working month of January 2024 that is 24289
    // and for November 2023 it is 24287, a distance of 2, so LuniAnterioare must be at least 2 to
    // include it. A value of -1 removes the limit.
    if (LuniAnterioare >= 0 && g_AnLuna)
        luni = " AND " + IntToStr(int64_t(g_AnLuna->Lucru().An) * 12 + g_AnLuna->Lucru().Luna) +
               " - (I.AN * 12 + I.LUNA) <= " + IntToStr(LuniAnterioare);
    const String inactive =
        DocRosu && ConstQuiet("ReturFaraInactive") == 1 ? String(" AND COALESCE(O.INACTIV, 0) = 0") : String();
    const String unArticol = CodObiectRetur > 0 ? " AND I1.CODOBIECT = " + IntToStr(CodObiectRetur) : String();
    const String tipuriRetur = "I1R.TIPDOCIMP IN (19, 20, 21, 26)";
    // Adds up the output lines that name this line as their source, whichever document they are
    // on.
    const String sumaLinii = "(SELECT COALESCE(SUM(I1R.CANT), 0) FROM <OWNER>.IESIRI1 I1R WHERE I1R.CODLINIEDOCIMP = "
                             "I1.CODIES1 AND " +
                             tipuriRetur + ")";
    String returnata;
    // With the constant at 1 the returned quantity is taken per source line. Otherwise a row with
    // a stock position counts what was returned to that same position and serial, and only rows
    // without one fall back to the line total. Missing serials compare as 0 on both sides, so they
    // match each other.
    if (ConstQuiet("ReturInchisModifLivr") == 1)
        returnata = sumaLinii;
    else
        returnata = "CASE WHEN NS.CODNIRSTOC IS NOT NULL THEN (SELECT COALESCE(SUM(LR.CANT), 0) FROM <OWNER>.LIVR1 LR, "
                    "<OWNER>.IESIRI1 I1R WHERE LR.CODIES1 = I1R.CODIES1 AND I1R.CODLINIEDOCIMP = I1.CODIES1 AND " +
                    tipuriRetur +
                    " AND LR.CODNIRSTOC = NS.CODNIRSTOC AND COALESCE(LR.CODNIRSER, 0) = COALESCE(L1.CODNIRSER, 0)) "
                    "ELSE " +
                    sumaLinii + " END";
    // The L1 subquery merges delivery rows of the same line, position, serial and intermediate
    // account, so these do not repeat the line. Its delivery-kind condition sits inside the
    // subquery, and the outer joins are left joins, so a line without deliveries is still listed.
    // FiltruCustodie directly follows a join condition and therefore has to be empty or continue
    // it. The article block joins by comma and gets its link to the line in the WHERE clause.
    return "SELECT I1.CODOBIECT, I1.PRETORIG AS PU, I1.CANT, I1.RESTFACT, I1.UMSEC, I1.TIPLINIE, I1.MIFIX, "
           "O.DENUMIRE, O.CODEXTERN, O.CODINTERN, U1.DEN_UM1 AS DENUM, U1.PARITATE, " +
           SQL_ProcTVAArticol() +
           " AS PROCTVA, A.CONTSERVICIU, NART1LUNA.CODTVA, L1.CANT AS CANTLIVR1, NS.FURN, NS.DATAACHIZ, "
           "NS.CODNIRSTOC, NS.CODIOART, N.GEST AS CODGEST, NS.PRET AS PRETINREG, NS.ADAOS AS ADAOS, L1.CODNIRSER, "
           "I1.ADDIM, I1.PROCDISC, I1.INDEXLOCAL, I1.CODIES AS CODDOC, NS.PUMAXIMAL, NSER.CODSERIE, SER.SERIE, "
           "COALESCE(NSER.TG, NS.TG) AS TG, I1.CODIES1, I1.GESTACT, 0 AS CANTNIRSER, NS.D1, NS.D2, NS.D3, "
           "NS.TVA AS TVANEEX, I1.TVA AS TVALINIEDOC, IL.CODLINIECOMANDA AS CODLINIEDOCLINK, I1.CODIOARTCUST, "
           "I1.CODCENTRU, L1.CONTINTERMED, I1.OBS AS OBSLINIE, COALESCE(I1.CODAUTO, I.CODAUTO) AS CODAUTO, "
           "(SELECT COUNT(*) FROM <OWNER>.IESIRI1 I1R WHERE I1R.CODLINIEDOCIMP = I1.CODIES1 AND " +
           tipuriRetur + ") AS RETURNATE, O.CODVAMAL, " + returnata +
           " AS CANTRETURNATA, L1.CANTUM2, I.NRDOC, I.DATADOC, I.CUSTODIE "
           "FROM <OWNER>.IESIRI1 I1 INNER JOIN <OWNER>.IESIRI I ON I.CODIES = I1.CODIES" +
           FiltruCustodie +
           " LEFT JOIN <OWNER>.IESLINK IL ON IL.CODIES1 = I1.CODIES1 "
           "LEFT JOIN (SELECT LL.CODIES1, COALESCE(LL.CODNIRSTOC, 0) AS CODNIRSTOC, COALESCE(LL.CODNIRSER, 0) AS "
           "CODNIRSER, COALESCE(LL.CONTINTERMED, 0) AS CONTINTERMED, SUM(COALESCE(LL.CANTUM2, 0)) AS CANTUM2, "
           "SUM(LL.CANT) AS CANT FROM <OWNER>.LIVR1 LL LEFT JOIN <OWNER>.LIVR LV ON LV.CODLIVR = LL.CODLIVR WHERE "
           "COALESCE(LV.TIPLIVR, 0) = " +
           IntToStr(t) +
           " GROUP BY LL.CODIES1, COALESCE(LL.CODNIRSTOC, 0), COALESCE(LL.CODNIRSER, 0), "
           "COALESCE(LL.CONTINTERMED, 0)) L1 ON L1.CODIES1 = I1.CODIES1 "
           "LEFT JOIN <OWNER>.NIRSTOC NS ON NS.CODNIRSTOC = L1.CODNIRSTOC "
           "LEFT JOIN <OWNER>.NIRSER NSER ON NSER.CODNIRSER = L1.CODNIRSER "
           "LEFT JOIN <OWNER>.NSERII SER ON SER.CODSERIE = NSER.CODSERIE "
           "LEFT JOIN <OWNER>.NIR N ON N.CODNIR = NS.CODNIR "
           "LEFT JOIN <OWNER>.NUM1 U1 ON U1.CODUM1 = I1.UMSEC, " +
           SQL_BlocArticol() + " WHERE " + tipDoc + luni + " AND I.PARTENER = " + IntToStr(CodPart) + tipLinie +
           inactive + " AND O.CODOBIECT = I1.CODOBIECT AND COALESCE(I.ANULAT,0) = 0 " + cant + unArticol +
           " ORDER BY I1.INDEXLOCAL";
}

// Fills the working table with what may be taken from all of the partner's listed documents, using
// the same row loop as a single choice.
void TImportLiniiDoc::GetAllDocsInfo()
{
    // The kind is read again from the session, whatever an earlier choice left in the engine.
    FTipDocImportat = g_TipDocImportat;
    const String sql = SqlAllDocs();
    // For a kind without a listing, the lines query and the working table stay as they were.
    if (sql.isEmpty())
        return;
    TQlvDBSQLTable *v = FViewLiniiDoc;
    v->Close();
    v->SetFiltered(false);
    v->SetSQLText(sql);
    v->Open();
    AdaugaRanduri([this] { CompleteazaRandToateDoc(); });
}

// Walks the lines query from its first row, wherever an earlier pass left the cursor, and lets
// Completeaza fill one new row at a time. Rows are added to those already in the working table;
// nothing is cleared here.
void TImportLiniiDoc::AdaugaRanduri(const std::function<void()> &Completeaza)
{
    TDataSet *m = FManLinii, *v = FViewLiniiDoc;
    for (v->First(); !v->Eof(); v->Next())
    {
        m->Append();
        // The half-filled row is cancelled before the error travels on, so the working table is
        // not left in insert state.
        try
        {
            Completeaza();
        }
        catch (...)
        {
            m->Cancel();
            throw;
        }
        // Only a quantity of exactly 0 drops the row. Negative ones are kept, as they occur when
        // the sign is turned for kind 23.
        if (m->FieldByName("Cant")->AsFloat() == 0)
            m->Cancel();
        else
            m->Post();
    }
}

// The counterpart of CompleteazaRand for the listing of all documents. There is no chosen row to
// read from, so number and date come from the lines query itself, and no rest is shared between
// rows.
void TImportLiniiDoc::CompleteazaRandToateDoc()
{
    TDataSet *m = FManLinii, *v = FViewLiniiDoc;
    auto f = [v](const char *n) { return v->FindField(n); };
    Copiaza(m, v, {"NrDoc", "DataDoc"});
    Copiaza(m, "DenObiect", v, "Denumire");
    Copiaza(m, v, {"CodExtern", "CodIntern", "CodVamal", "CodObiect"});
    Copiaza(m, "Pret", v, "PU");
    Copiaza(m, v, {"CantUM1", "CantUM2", "ContIntermed", "Custodie"});
    if (DocRosu)
        Copiaza(m, v, {"ObsLinie"});
    Copiaza(m, v, {"CmdInt", "CodComanda1"});
    // A line of type "=" uses its delivery quantity when there is one, and on a return adds the
    // negative returned quantity of its row: 5 delivered and -2 returned offer 3.
    double k = v->FieldByName("Cant")->AsFloat();
    if (v->FieldByName("TipLinie")->AsString() == "=")
    {
        TField *cl = f("CantLivr1");
        if (cl && !cl->IsNull())
            k = cl->AsFloat();
        if (DocRosu)
            if (TField *r = f("CantReturnata"))
                k += r->AsFloat();
    }
    m->FieldByName("CantLinieDoc")->SetAsFloat(v->FieldByName("Cant")->AsFloat());
    m->FieldByName("Cant")->SetAsFloat(k);
    m->FieldByName("Vevoza")->SetAsFloat(k);
    Copiaza(m, v,
            {"UmSec", "DenUM", "TipLinie", "ProcTVA", "Paritate", "ContServiciu", "CodTVA", "DataAchiz", "Furn",
             "Mifix", "CodNirStoc", "CodIoArt"});
    // Runs after the general copy so that a custody type other than 0 replaces the ordinary
    // CodIoArt when both documents are of kind 20 and header field 59 is 1.
    if (IesiriDB && IesiriDB->IesTable->Active() && FTipDocImportat == 20 && FTipDocDestinatie == 20 &&
        IesiriDB->IesTable->Fields()[59]->AsInteger() == 1)
        if (TField *c = f("CodIoArtCust"))
            if (c->AsLargeInt() != 0)
                m->FieldByName("CodIoArt")->SetAsLargeInt(c->AsLargeInt());
    CopiazaPozitia(m, v);
    Copiaza(m, v,
            {"CodAuto", "GestAct", "D1", "D2", "D3", "TVANeex", "TVALinieDoc", "CodLinieDocLink", "Rest", "RestSer"});
    if (f("RETURNATE"))
        m->FieldByName("Importate")->SetAsInteger(0);
    // With no form to enter quantities in, all that is available counts as taken.
    if (!FSelectionGrid)
        m->FieldByName("Preluat")->SetAsFloat(m->FieldByName("Cant")->AsFloat());
}
