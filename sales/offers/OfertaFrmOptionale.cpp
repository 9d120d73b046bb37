// The offer window's approvals: the levels of a supplier offer reviewed in the approvals dialog, the offer marked
// as approved when every level is, and the offer kept editable only for the first level's approver while that
// level is undecided.
#include "sales/offers/OfertaFrm.h"

#include "sales/offers/AprobariCmd.h"
#include "sales/offers/NOfertaDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tools/QlvToolsStari.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "nomenclatures/COptionale.h"
#include "nomenclatures/NProiectSecDB.h"
#include "nomenclatures/NomPartMici.h"
#include "session/cContCon.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

// Three flows act on the offer's lines here. Approvals go from BaprobariClick through
// CheckAprobari, which writes OFERTAT, to SetAccesNivelAprobare, which locks or frees the controls
// by the state StareAprobareNivel finds for level 1; a level with no record, or a closed approvals
// set, counts as 0, undecided. Optionals go from a click that sets CodOptionale to
// ProceseazaOptionale and AdaugaLinieOptional. Ranges go from AllArtFromGamaClick to OnChooseGama
// for each range picked. The last two flows raise flgFromImport while they append lines and lower
// it on every way out.
int32_t TFrmOferta::StareAprobareNivel(int32_t Nivel) const
{
    TDataSet *a = OfertaDB ? OfertaDB->CMDAprobari : nullptr;
    if (!a || !a->Active())
        return 0;
    // The search runs on a clone with its own cursor, so the current record of the approvals set
    // does not move.
    TMemTable c(nullptr);
    c.CloneCursor(*a, true);
    for (c.First(); !c.Eof(); c.Next())
        if (c.FieldByName("Nivel")->AsLargeInt() == Nivel)
            return int32_t(c.FieldByName("Stare")->AsLargeInt());
    return 0;
}

// Refuses an offer without lines by a message and Abort, whose silent exception also stops the
// caller, so BaprobariClick does not go on to set the access.
void TFrmOferta::CheckAprobari()
{
    TOfertaDB *m = Modul();
    TDataSet *l = Linii();
    if (!l || !l->Active() || l->IsEmpty())
    {
        MultiLangMsgDlg("Oferta nu contine nici o linie", String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
        Abort();
    }
    m->CheckNrAprobari();
    TDataSet *h = Antet();
    // Starts as true, so a NrMaxAprobari of 0 skips the dialog and the offer counts as approved.
    bool complet = true;
    const int32_t nivele = int32_t(HI("NrMaxAprobari"));
    if (nivele >= 1)
        DoCheckAprobari(m->CMDAprobari, int32_t(m->Tag()), nivele, DsOferta1, complet);
    // In the net browse state the header is left as it is; otherwise it is put into edit before
    // OFERTAT is set.
    if (m->Oferta->NetState() == dsNetBrowse)
        return;
    if (h->State() != dsEdit && h->State() != dsInsert)
        h->Edit();
    h->FieldByName("OFERTAT")->SetAsLargeInt(complet ? 1 : 0);
}

void TFrmOferta::BaprobariClick()
{
    CheckAprobari();
    SetAccesNivelAprobare();
}

// Remembers each column's ReadOnly as it was when first asked, keyed by the upper-case field name.
// SetAccesNivelAprobare overwrites ReadOnly, so without this a column once locked would look
// locked by design and not open again.
bool TFrmOferta::ReadOnlyDesign(TColumn *c)
{
    const String camp = UpperCase(c->FieldName());
    auto it = FReadOnlyDesign.find(camp);
    if (it == FReadOnlyDesign.end())
        it = FReadOnlyDesign.emplace(camp, c->ReadOnly()).first;
    return it->second;
}

// Returns whether the user may edit the offer. Without approvals it answers true and touches no
// control; with them it takes the level 1 right for this kind of offer and a level 1 that is still
// at 0.
bool TFrmOferta::SetAccesNivelAprobare()
{
    if (!AprobariOferta)
        return true;
    const int32_t tip = Modul() ? int32_t(Modul()->Tag()) : 51;
    const bool editabil = Drept(PrefixDreptAprobare(tip) + "_1") && StareAprobareNivel(1) == 0;
    for (TControl *b : {static_cast<TControl *>(bAddArt), static_cast<TControl *>(BDelArt),
                        static_cast<TControl *>(BAddSpec)})
        if (b)
            b->SetEnabled(editabil);
    BPart->SetEnabled(editabil);
    for (TControl *c : {static_cast<TControl *>(ChkOperat), static_cast<TControl *>(ChkBlocat),
                        static_cast<TControl *>(ChkAnulat)})
        if (c)
            c->SetEnabled(editabil);
    LArtDoc->AutoAppendOnMove = editabil;
    const bool certificate = Drept("DATELINIIOFERTE");
    TDBGridColumns *cols = LArtDoc->Columns();
    for (int i = 1; i < cols->Count(); ++i)
    {
        TColumn *c = cols->Items(i);
        const String camp = UpperCase(c->FieldName());
        if (camp == "SELECTIE" || camp == "DENUM1" || camp == "CODEXTERN" || camp == "CODINTERN" ||
            camp == "CODVAMAL" || camp == "PRODUCATOR" || camp == "CLASAARTICOL" || camp == "MARJA" ||
            camp == "VALMARJA")
            continue;
        const bool proiectat = ReadOnlyDesign(c);
        // The two certificate dates follow the DATELINIIOFERTE right alone, so they can stay open
        // after level 1 has decided.
        if (camp == "DATACERTIFI" || camp == "DATACERTIFF")
            c->SetReadOnly(!certificate);
        else
            c->SetReadOnly(proiectat || !editabil);
    }
    return editabil;
}

// ---- optionals: a base article's optional articles added as lines, their quantities times the base's

void TFrmOferta::AdaugaLinieOptional(double Cant, int64_t CodObiect, double CantBaza)
{
    TDataSet *l = Linii();
    flgFromImport = true;
    // A guard, since the method can leave early or by an exception, and a raised flgFromImport
    // must not outlive it.
    struct Coboara
    {
        bool &f;
        ~Coboara() { f = false; }
    } coboara{flgFromImport};
    if (!KConst || !KConst->SetInfoObiectLuna(CodObiect))
        return;
    TDataSet *luna = KConst->GetNArtObjLuna();
    auto camp = [luna](const char *c) { return luna->FindField(c) ? luna->FieldByName(c)->Value() : Variant(); };
    // field by field: a field's reaction may post the line
    auto pune = [l](const char *c, const Variant &v)
    {
        if (l->State() != dsEdit && l->State() != dsInsert)
            l->Edit();
        l->FieldByName(c)->SetValue(v);
    };
    l->Append();
    pune("CodObiect", Variant(CodObiect));
    pune("DenObiect", camp("Denumire"));
    pune("Paritate", Variant(1.0));
    if (KConst->SetRecordNartObj(CodObiect))
    {
        pune("ProcTVA", camp("Procent"));
        pune("UMSec", camp("UmSec"));
        pune("DenUM", camp("Den_UM1"));
    }
    // Cant is per unit of the base article: 2 per base with a base of 5 gives 10. The base line
    // itself comes with 1, so it gets the base quantity.
    pune("CantMin", Variant(Cant * CantBaza));
    if (l->State() != dsEdit && l->State() != dsInsert)
        l->Edit();
    l->Post();
    SolvePret();
    AfterArticolSelectat(l);
}

// Asks for the base quantity, lets the user tick optionals in the query's rows and adds a line for
// each ticked one, after the base's own line when CuBaza is set. CodOptionale must hold the base
// article on entry; the guard sets it back to 0 on every exit, a cancelled question included.
void TFrmOferta::ProceseazaOptionale(bool CuBaza, const String &DenBaza, double CantBaza)
{
    struct Zero
    {
        int64_t &c;
        ~Zero() { c = 0; }
    } zero{CodOptionale};
    double baza = CantBaza;
    if (!CereNumar("Cantitate pentru articol de baza:", DenBaza, baza, 0, 999999999))
        return;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // the server keys an optional link as CODNARTOPT
    q.SetSQLText("SELECT A.CODNARTOPT CODOPT, A.CODOBIECT, CODOBIECTOPT, STANDARD, CANT, A.Obs, CODTIPLOCATIE, ForceLei, "
                 "O.DENUMIRE DenObiectOpt, O.CODEXTERN, O.CODINTERN, O.CODVAMAL, 0 Stoc, 0 Pret, A.STANDARD AS  "
                 "Selectat\r\nFROM <OWNER>.NARTOPT A LEFT JOIN <OWNER>.NARTOBJ O on O.CODOBIECT = A.CODOBIECTOPT "
                 "WHERE A.CODOBIECT=" +
                 IntToStr(CodOptionale));
    q.Open();
    if (!(AlegeOptionale ? AlegeOptionale(&q, DenBaza) : AlegeOptionaleDocument(this, &q, DenBaza)))
        return;
    const int64_t codBaza = CodOptionale;
    if (CuBaza)
        AdaugaLinieOptional(1, codBaza, baza);
    // Selectat starts as the link's STANDARD value, so optionals with a 1 there come ticked. A
    // ticked row with a CANT of 0 adds nothing.
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName("Selectat")->AsLargeInt() == 1 && q.FieldByName("CANT")->AsFloat() != 0)
        {
            // The row is bookmarked and restored around the call, so the walk goes on from the
            // same row after the line has been added.
            const TBookmark b = q.GetBookmark();
            AdaugaLinieOptional(q.FieldByName("CANT")->AsFloat(), q.FieldByName("CODOBIECTOPT")->AsLargeInt(), baza);
            q.GotoBookmark(b);
        }
}

void TFrmOferta::OptionaleClick()
{
    CodOptionale = 0;
    if (!ProiectSecDB)
        TQlvDBModule::AllocModule(ProiectSecDB, &TProiectSecDB::Make, Qlv32_MainSQLConnection);
    TQlvDBDataViewInfo *info = ProiectSecDB->ViewMicOptionale;
    TDataSet *v = info ? info->GetView(0) : nullptr;
    if (!v)
        return;
    if (!v->Active())
        v->Open();
    TQlvDBDataViewProps *p = GetDataViewProps(v);
    QChar key(13);
    if (!p || p->ShowSearch(key, BAddSpec, -1, -1, 0) != 1)
        return;
    CodOptionale = v->FieldByName("CodObiect")->AsLargeInt();
    // The base article comes from a search and not from a line, so it is added too, with 1
    // proposed as its quantity.
    ProceseazaOptionale(true, v->FieldByName("Denumire")->AsString(), 1);
}

// The current line already is the base: no line is added for it, and its CantMin is proposed as
// the base quantity.
void TFrmOferta::Optionalepentruliniacurenta1Click()
{
    TDataSet *l = Linii();
    if (!l || !l->Active() || l->IsEmpty())
        return;
    CodOptionale = l->FieldByName("CodObiect")->AsLargeInt();
    ProceseazaOptionale(false, l->FieldByName("DenObiect")->AsString(), l->FieldByName("CantMin")->AsFloat());
}

// ---- ranges: every article of a range that the beneficiary has among its article codes

void TFrmOferta::OnChooseGama(TDataSet *DataSet, bool &CanChoose)
{
    // the search stays open for further ranges
    CanChoose = false;
    TDataSet *l = Linii();
    TryToPost(l);
    const int64_t gama = DataSet->FieldByName("CodGama")->AsLargeInt();
    // the partner's own codes or its class's (the partner's class is NPART's CODCLASA); without a class none
    String filtru;
    // Null classes read as 0, so a partner without a class is given -1; with 0 it would match
    // every code row that has no class.
    if (HI("TipBeneficiar") == 1)
        filtru = " AND COALESCE(AC.CODCLASEP,0) = " + IntToStr(HI("CodClaseP"));
    else
        filtru = " AND (COALESCE(AC.CodPart,0) = " + IntToStr(HI("Partener")) +
                 " OR COALESCE(AC.CODCLASEP,0) = (SELECT CASE WHEN COALESCE(CODCLASA,0) = 0 THEN -1 ELSE CODCLASA "
                 "END FROM <owner>.NPART WHERE CodPart = " +
                 IntToStr(HI("Partener")) + "))";
    auto q = qlvtools::OpenSql(
        "SELECT\r\n  O.CodObiect, U.CodUM1 UMSec, 0 CantMin, 0 CantOptim, 0 CantMax, 0 PretOrig, 0 Pret, 0 PU, "
        "O.Denumire DenObiect, U.Den_UM1 DenUM, U.Paritate,\r\n  0 ZileL, 0 ZileC, 0 ProcAdaos, 0 ProcDiscount, 0 "
        "CantMinUM1, COALESCE(A.D1,0) D1, COALESCE(A.D2,0) D2, COALESCE(A.D3,0) D3, A.RelatieUM1, A.UM1, "
        "UMSpec.Den_UM\r\nFROM (SELECT DISTINCT CODOBIECT FROM <owner>.NARTCLI AC WHERE AC.CODGAMA = " +
            IntToStr(gama) + filtru +
            ") AC\r\n  INNER JOIN <owner>.NARTOBJ O ON O.CODOBIECT = AC.CODOBIECT\r\n  INNER JOIN <owner>.NART A ON "
            "A.CODARTICOL = O.CODARTICOL\r\n  LEFT JOIN <owner>.NUM1 U ON U.CODUM = A.CODUM AND U.SECUNDARA = 0\r\n  "
            "LEFT JOIN <owner>.NUM UMSpec ON UMSpec.CODUM = A.UM1",
        Qlv32_MainSQLConnection);
    flgFromImport = true;
    flgFromImportGama = true;
    struct Coboara
    {
        bool &a, &b;
        ~Coboara() { a = b = false; }
    } coboara{flgFromImport, flgFromImportGama};
    for (q->First(); !q->Eof(); q->Next())
    {
        const int64_t art = q->FieldByName("CodObiect")->AsLargeInt();
        // With OfeValidareDuplicat at 1, an article that GasesteTreapta finds is passed over; with
        // other values it is appended again.
        if (KLunar("OfeValidareDuplicat", 0) == 1 && GasesteTreapta(art, 0, 0))
            continue;
        l->Append();
        // Pairs of line field and query column; the names agree except that DENUM1 is filled from
        // Den_UM. A field that the line set does not have is skipped.
        const std::pair<const char *, const char *> campuri[] = {
            {"CodObiect", "CodObiect"}, {"CantMin", "CantMin"}, {"DenObiect", "DenObiect"}, {"UMSec", "UMSec"},
            {"DenUM", "DenUM"}, {"Paritate", "Paritate"}, {"ZileL", "ZileL"}, {"ZileC", "ZileC"}, {"Pret", "Pret"},
            {"ProcAdaos", "ProcAdaos"}, {"ProcDiscount", "ProcDiscount"}, {"PU", "PU"},
            {"CantMinUM1", "CantMinUM1"}, {"D1", "D1"}, {"D2", "D2"}, {"D3", "D3"}, {"CANTOPTIM", "CantOptim"},
            {"CantMax", "CantMax"}, {"RelatieUM1", "RelatieUM1"}, {"UM1", "UM1"}, {"DENUM1", "Den_UM"}};
        for (const auto &[linie, sursa] : campuri)
            if (TField *f = l->FindField(linie))
                f->SetValue(q->FieldByName(sursa)->Value());
        AfterArticolSelectat(l);
        TryToPost(l);
    }
}

// Requires the partner class or the partner first, whichever TipBeneficiar calls for, because
// OnChooseGama filters the article codes by it.
void TFrmOferta::AllArtFromGamaClick()
{
    TDataSet *h = Antet();
    if (HI("TipBeneficiar") == 1)
    {
        if (!TestAsInteger(h->FieldByName("CodClaseP"), 0, "Selecteaza clasa partener", BClasaPart))
            return;
    }
    else if (!TestAsInteger(h->FieldByName("Partener"), 0, "Selecteaza partenerul", BPart))
        return;
    TDBGame *game = nullptr;
    TQlvDBModule::AllocModule(game, &TDBGame::Make, Qlv32_MainSQLConnection);
    struct Elibereaza
    {
        TDBGame *&g;
        ~Elibereaza() { TQlvDBModule::ReleaseModule(g); }
    } elibereaza{game};
    TDataSet *v = game->ViewMic ? game->ViewMic->GetView(0) : nullptr;
    if (!v)
        return;
    if (!v->Active())
        v->Open();
    TQlvDBDataViewProps *p = GetDataViewProps(v);
    if (!p)
        return;
    // Set before the search opens; each range picked lands in OnChooseGama, which adds its lines
    // at once.
    p->OnChoose = [this](QChar &, TDataSet *d, bool &ok) { OnChooseGama(d, ok); };
    QChar key(13);
    p->ShowSearch(key, BAddSpec, -1, -1, 0);
}
