// The contract window's optional articles: a base article added with the options the user ticks (or the current
// line's options alone), each option tied to its base line; the generic articles of the contract's rental
// categories; the articles of the outputs issued to the partner.

#include "sales/contracts/ContractFrm.h"

#include "sales/contracts/NContractDB.h"

#include "documents/QlvDBDocObj.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/linesources/NIesRosuDB.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvDataPanel.h"
#include "nomenclatures/COptionale.h"
#include "nomenclatures/NProiectSecDB.h"
#include "session/cContCon.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

namespace optionalecontract
{
// A column of an object's month record, else of its object record, else of its article's record (null when none).
TField *CampObiect(const char *Nume)
{
    // The order decides which value wins: a column present in the month record hides the same
    // column of the object and of the article, even when its value there is null.
    for (TDataSet *d : {static_cast<TDataSet *>(KConst->GetNArtObjLuna()), static_cast<TDataSet *>(KConst->GetNArtObj()),
                        static_cast<TDataSet *>(KConst->GetNArt())})
        if (TField *f = d->FindField(Nume))
            return f;
    return nullptr;
}

Variant ValoareObiect(const char *Nume)
{
    // A column found in none of the three records gives an empty Variant, which callers write to
    // the line as it is.
    TField *f = CampObiect(Nume);
    return f ? f->Value() : Variant();
}

// The object's month record and its object and article records made current; false when it has none.
bool ObiectCunoscut(int64_t CodObiect)
{
    if (!KConst || !KConst->SetInfoObiectLuna(CodObiect) || !KConst->SetRecordNartObj(CodObiect))
        return false;
    // The article is reached through the object record, so the object must be made current first.
    TField *a = KConst->GetNArtObj()->FindField("CodArticol");
    if (a)
        KConst->SetRecordNart(a->AsLargeInt());
    return true;
}

// While lines are added in bulk: the import flag up and both line tables quiet, whatever happens.
class TInImport
{
public:
    TInImport(bool &Flag, TDataSet *Linii, TDataSet *Randuri) : F(Flag), L(Linii), R(Randuri)
    {
        F = true;
        R->SetFiltered(false);
        L->DisableControls();
        R->DisableControls();
    }
    ~TInImport()
    {
        R->EnableControls();
        L->EnableControls();
        F = false;
    }
    // A copy would run the destructor twice, dropping the flag early and enabling the controls
    // once too often.
    TInImport(const TInImport &) = delete;
    TInImport &operator=(const TInImport &) = delete;

private:
    bool &F;
    TDataSet *L, *R;
};

void RetineMeniu(TSpeedBtnObj *Bara, TObject *Sender)
{
    if (auto *i = dynamic_cast<TMenuItem *>(Sender); i && Bara)
        Bara->SpeedBTN_LastMenuItem = i;
}
} // namespace optionalecontract

namespace oc = optionalecontract;

// Builds the inside of the IN list for the option query. 0 is always in it and matches options
// without a location type; a location of type 4 gives "0,4", and a contract without a location, or
// with one that has no type, gives "0".
String TFrmContract::TipuriLocatieOptionale()
{
    const int64_t loc = HI(hc::CodLocatie);
    if (loc == 0)
        return "0";
    // Coalesce covers a location whose type is null; the default of StrToInt64Def covers a result
    // that is not a number.
    const int64_t tip = StrToInt64Def(
        Trim(Qlv32_MainSQLConnection
                 ->ExecSQLScalar("SELECT Coalesce(CODTIPSEDIU,0) FROM NAGENDA WHERE CODAGENDA = " +
                                 IntToStr(loc))
                 .AsString()),
        0);
    return tip == 0 ? String("0") : "0," + IntToStr(tip);
}

void TFrmContract::ArtCuOptionaleClick(TObject *Sender)
{
    oc::RetineMeniu(SpeedBtnObj, Sender);
    // both are this run's only, however it ends
    struct TZero
    {
        // References to the window's fields, so each return below, a cancelled dialog included,
        // clears them. A code left behind would make the next menu click run for the old line
        // instead of asking for a base article.
        int64_t &Cod, &Index;
        ~TZero() { Cod = Index = 0; }
    } zero{CodOptionale, IndexParinte};
    TContractDB *m = Modul();
    TDataSet *l = m->ContractL, *r = m->Contract1;
    // 1-2
    const bool cuBaza = CodOptionale == 0;
    String den;
    double cant = 1;
    if (!cuBaza)
    {
        // The delivery row gives the name and quantity when there is one, else the contract line
        // does.
        den = r->Active() && !r->IsEmpty() ? r->Fields(lc::DenObiect)->AsString() : l->Fields(lc::DenObiect)->AsString();
        cant = r->Active() && !r->IsEmpty() ? r->Fields(lc::Cant)->AsFloat() : l->Fields(lc::Cant)->AsFloat();
    }
    else if (!AlegeArticolCuOptionale || !AlegeArticolCuOptionale(CodOptionale, den))
        return;
    // 3
    if (CodOptionale == 0)
        return;
    // The quantity entered here goes to a newly added base line. Cancelling ends the run before
    // anything is added, also for the current line's options.
    if (!CereNumar || !CereNumar("Cantitate pentru articol de baza:", den, cant, 0, 999999999))
        return;
    // 4-5: options without a location type always apply, those of one type only at a location of that type
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // Selectat starts as a copy of STANDARD, so the standard options come up already ticked. The
    // chooser works on this result, and the loop below reads the ticks and quantities back from
    // it.
    q.SetSQLText("SELECT AO.CODNARTOPT CODOPT, AO.CODOBIECT, AO.CODOBIECTOPT, AO.STANDARD, AO.CANT, AO.ForceLei, "
                 "AO.Obs, AO.CodTipLocatie, O.DENUMIRE DenObiectOpt, O.CODEXTERN, O.CODINTERN, 0 Stoc, 0 Pret, "
                 "AO.STANDARD Selectat FROM <OWNER>.NARTOPT AO INNER JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = "
                 "AO.CODOBIECTOPT WHERE AO.CODOBIECT = " +
                 IntToStr(CodOptionale) + " AND COALESCE(AO.CODTIPLOCATIE, 0) IN (" + TipuriLocatieOptionale() +
                 ") ORDER BY AO.CODNARTOPT");
    q.Open();
    // 6
    if (!GetOptionale(&q, den))
        return;
    // 7
    {
        // The braces end the import before the scroll handlers are called, so these run with the
        // flag down and the controls enabled.
        const oc::TInImport import(flgFromImport, l, r);
        if (cuBaza)
        {
            AdaugaLiniePeDocument(CodOptionale, cant);
            // Read right after the base line is added, while the table still stands on it.
            // AdaugaLiniePeDocument writes this index on every option that follows, which ties
            // them to their base.
            IndexParinte = l->Fields(lc::IndexLocal)->AsLargeInt();
        }
        // A ticked option with quantity 0 is passed over, and one whose object cannot be loaded is
        // skipped without stopping the others.
        for (q.First(); !q.Eof(); q.Next())
            if (q.FieldByName("Selectat")->AsLargeInt() == 1 && q.FieldByName("CANT")->AsFloat() != 0)
            {
                // 8: the option's own quantity, not times the base's
                if (!AdaugaLiniePeDocument(q.FieldByName("CODOBIECTOPT")->AsLargeInt(), q.FieldByName("CANT")->AsFloat()))
                    continue;
                SolvePret();
            }
    }
    // Called by hand so that what depends on the current line and row catches up after the bulk
    // adding.
    m->ContractLAfterScroll(l);
    m->Contract1AfterScroll(r);
}

// The AlegeOptionale hook replaces the standard dialog when set. False means the user gave up, and
// both callers then add nothing. DenBaza is empty when there is no base article, as for the rental
// categories.
bool TFrmContract::GetOptionale(TDataSet *Optionale, const String &DenBaza)
{
    if (AlegeOptionale)
        return AlegeOptionale(Optionale, DenBaza);
    return AlegeOptionaleDocument(Application, Optionale, DenBaza);
}

// Adds one posted line for the object, priced and tied to IndexParinte. The object is looked up
// before the append, so an unknown one returns false and leaves no half-filled line.
bool TFrmContract::AdaugaLiniePeDocument(int64_t CodObiect, double Cant)
{
    if (!oc::ObiectCunoscut(CodObiect))
        return false;
    TContractDB *m = Modul();
    TDataSet *l = m->ContractL;
    // 1
    l->Append();
    // 2
    const bool stoc = Trim(oc::ValoareObiect("TipArticol").AsString()) == "0";
    l->Fields(lc::TipLinie)->SetAsString(stoc ? "=" : "S");
    l->Fields(lc::CodObiect)->SetAsLargeInt(CodObiect);
    l->FieldByName("IndexParinte")->SetAsLargeInt(IndexParinte);
    l->Fields(lc::DenObiect)->SetValue(oc::ValoareObiect("Denumire"));
    l->Fields(lc::UMSec)->SetValue(oc::ValoareObiect("UmSec"));
    l->Fields(lc::DenUM)->SetValue(oc::ValoareObiect("Den_UM1"));
    l->Fields(lc::Paritate)->SetAsFloat(1);
    l->Fields(lc::ProcTVA)->SetValue(oc::ValoareObiect("Procent"));
    if (!stoc)
        l->Fields(lc::GestAct)->SetValue(oc::ValoareObiect("GESTIMPLICITA"));
    // 3: the price asked only when none was found
    const bool gasit = SolvePret();
    // Edit is asked for again after each outside call, so the writes do not depend on the state
    // that call leaves the line in.
    intrarifrm::Edit(l);
    const int64_t excl = Constanta("ExclCerePretIes");
    // A price found but equal to 0 counts as none. The prompt needs CerePret at 1 and is switched
    // off by ExclCerePretIes at 1 or 3.
    if ((!gasit || l->Fields(lc::PU)->AsFloat() == 0) && Constanta("CerePret") == 1 && excl != 1 && excl != 3 &&
        CereValoareLinie)
        CereValoareLinie("PU", "Pret|" + (BMoneda ? BMoneda->Text() : String()));
    // 4
    intrarifrm::Edit(l);
    // Copied after the prompt, so a price typed there reaches both fields.
    l->Fields(lc::Pret)->SetValue(l->Fields(lc::PU)->Value());
    l->Fields(lc::Cant)->SetAsFloat(Cant);
    AfterArticolSelectatX(l);
    intrarifrm::Edit(l);
    intrarifrm::Post(l);
    return true;
}

// Hands the current line to ArtCuOptionaleClick as the base through the two fields, which that
// method clears at its end.
void TFrmContract::OptionalePtLiniaCurentaClick(TObject *Sender)
{
    oc::RetineMeniu(SpeedBtnObj, Sender);
    TDataSet *l = Modul()->ContractL;
    if (!l->Active() || l->IsEmpty())
        return;
    CodOptionale = l->Fields(lc::CodObiect)->AsLargeInt();
    IndexParinte = l->Fields(lc::IndexLocal)->AsLargeInt();
    // With no sender the menu item remembered above stays the last one used.
    ArtCuOptionaleClick(nullptr);
}

bool TFrmContract::AlegeArticolCuOptionaleImpl(int64_t &Cod, String &Den)
{
    if (!dcOptionale->EnsureConnected())
        return false;
    TDataSet *v = dcOptionale->DataSet();
    // Cod and Den are written only once an article is chosen; a failed connection or a cancelled
    // search leaves them as they were.
    if (!CautaInView(v, bAddSpec, -1))
        return false;
    Cod = v->FieldByName("CodObiect")->AsLargeInt();
    Den = v->FieldByName("Denumire")->AsString();
    return true;
}

// ---- the articles of the outputs issued to the partner

void TFrmContract::Importarticoledepeiesiricatreclientulcurent1Click(TObject *Sender)
{
    TDataSet *h = Antet();
    if (!TestAsInteger(h->Fields(hc::Partener), 0, "Selecteaza partenerul", BPart))
        return;
    oc::RetineMeniu(SpeedBtnObj, Sender);
    TQlvDBModule::AllocModule(IesRosuDB, &TIesRosuDB::Make, Qlv32_MainSQLConnection);
    TDataSet *v = nullptr;
    struct TElibereaza
    {
        // A reference, because the view is fetched only after this guard is made. It is still null
        // if fetching fails, and then only the module is released. The view is closed first, while
        // its module still exists.
        TDataSet *&V;
        ~TElibereaza()
        {
            if (V && V->Active())
                V->Close();
            TQlvDBModule::ReleaseModule(IesRosuDB);
        }
    } elibereaza{v};
    // The partner is set before the view is fetched, so the module already knows whose outputs are
    // wanted.
    IesRosuDB->ClientIesiri = HI(hc::Partener);
    // The view's number comes from this window's address; the mask keeps the low 30 bits, so it
    // fits an int and is never negative.
    v = IesRosuDB->VIesiriLaClientul->GetView(int(intptr_t(this) & 0x3FFFFFFF));
    if (CautaArticoleDoc)
        CautaArticoleDoc(v, [this](TDataSet *d, bool &poate) { OnChooseArtIesire(d, poate); });
}

// Called by the search for each article picked; adds it as a posted contract line with the
// output's price and parity.
void TFrmContract::OnChooseArtIesire(TDataSet *DataSet, bool &CanChoose)
{
    // the search stays open for the next article
    CanChoose = false;
    TContractDB *m = Modul();
    TDataSet *l = m->ContractL;
    // A delivery row still being edited is posted before the append moves the table off its line.
    intrarifrm::Post(m->Contract1);
    l->Append();
    l->Fields(lc::CodObiect)->SetValue(DataSet->FieldByName("CodObiect")->Value());
    l->Fields(lc::UMSec)->SetValue(DataSet->FieldByName("CodUM1")->Value());
    l->Fields(lc::DenObiect)->SetValue(DataSet->FieldByName("Denumire")->Value());
    l->Fields(lc::DenUM)->SetValue(DataSet->FieldByName("Den_UM1")->Value());
    l->Fields(lc::PU)->SetValue(DataSet->FieldByName("PretOrig")->Value());
    l->Fields(lc::Paritate)->SetValue(DataSet->FieldByName("Paritate")->Value());
    // Unless Arenda() holds, the line starts and stops on the date of the output document.
    if (!m->Arenda())
    {
        l->Fields(lc::DataStart)->SetValue(DataSet->FieldByName("DataDoc")->Value());
        l->Fields(lc::DataStop)->SetValue(DataSet->FieldByName("DataDoc")->Value());
    }
    intrarifrm::Post(l);
}

// ---- the generic articles of the contract's rental categories

void TFrmContract::OptionaleClick(TObject *)
{
    TContractDB *m = Modul();
    TDataSet *rac = m->ContractRAC;
    if (!rac->Active() || rac->IsEmpty())
        return;
    // 1
    String categorii;
    {
        TMemTable c(nullptr);
        // The clone has its own cursor, so the categories shown in the window do not move. Codes 3
        // and 7 give "3,7"; the test for an empty table above keeps the IN list from being empty.
        c.CloneCursor(*rac, true);
        for (c.First(); !c.Eof(); c.Next())
            categorii += (categorii.isEmpty() ? String() : String(",")) + IntToStr(c.Fields(0)->AsLargeInt());
    }
    // 2: the generic members of the categories' product groups, initially all ticked
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // The columns carry the same names as in the option query of ArtCuOptionaleClick, because both
    // results go through GetOptionale. The quantity offered is the PARITATE of the group member.
    q.SetSQLText("SELECT DISTINCT O.CODOBIECT CODOPT, O.CODOBIECT, O.CODOBIECT CODOBIECTOPT, E.GENERIC STANDARD, "
                 "E.GENERIC Selectat, E.PARITATE CANT, ' ' Obs, 0 CodTipLocatie, 0 ForceLei, O.DENUMIRE DenObiectOpt, "
                 "O.CODEXTERN, O.CODINTERN, 0 Stoc, 0 Pret FROM <OWNER>.RAC_CATP1 C1 INNER JOIN <OWNER>.RAC_P0 P0 ON "
                 "P0.CODRAC_P = C1.CODRAC_P INNER JOIN <OWNER>.RAC_P1 P1 ON P1.CODRAC_P0 = P0.CODRAC_P0 INNER JOIN "
                 "<OWNER>.NECHIV E ON E.CODGRUPA = P1.CODGRUPA INNER JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = "
                 "E.CODOBIECT WHERE C1.CODRAC_CATP IN (" +
                 categorii + ") AND COALESCE(E.GENERIC, 0) = 1 ORDER BY STANDARD, DenObiectOpt");
    q.Open();
    // 3
    if (!GetOptionale(&q, String()))
        return;
    // 4
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName("Selectat")->AsLargeInt() == 1 && q.FieldByName("CANT")->AsFloat() != 0)
            AdaugaLinie(q.FieldByName("CANT")->AsFloat(), 0, q.FieldByName("CODOBIECT")->AsLargeInt(), true);
}

// Appends a line for the object, or rewrites the current one when NewRec is false. The flag is
// raised and dropped within each call, so between two lines of OptionaleClick it is down.
void TFrmContract::AdaugaLinie(double Cant, double Pret, int64_t CodObj, bool NewRec)
{
    struct TCoboara
    {
        bool &F;
        ~TCoboara() { F = false; }
    } coboara{flgFromImport};
    flgFromImport = true;
    // 2
    if (!KConst || !KConst->SetInfoObiectLuna(CodObj))
        return;
    TDataSet *l = Modul()->ContractL;
    // 3
    if (NewRec)
        l->Append();
    else
        intrarifrm::Edit(l);
    l->Fields(lc::CodObiect)->SetAsLargeInt(CodObj);
    l->Fields(lc::DenObiect)->SetValue(oc::ValoareObiect("Denumire"));
    l->Fields(lc::Paritate)->SetAsFloat(1);
    // 4
    if (oc::ObiectCunoscut(CodObj))
    {
        l->Fields(lc::TipLinie)->SetAsString(Trim(oc::ValoareObiect("TipArticol").AsString()) == "0" ? "=" : "S");
        l->Fields(lc::ProcTVA)->SetValue(oc::ValoareObiect("Procent"));
        l->Fields(lc::UMSec)->SetValue(oc::ValoareObiect("UmSec"));
        l->Fields(lc::DenUM)->SetValue(oc::ValoareObiect("Den_UM1"));
    }
    // 5
    AfterArticolSelectat(l);
    // 6
    intrarifrm::Edit(l);
    // Written after AfterArticolSelectat, so the caller's quantity and price win over whatever
    // that step put there.
    l->Fields(lc::Cant)->SetAsFloat(Cant);
    l->Fields(lc::PU)->SetAsFloat(Pret);
    intrarifrm::Post(l);
}
