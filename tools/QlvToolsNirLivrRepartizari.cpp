// The receipt lines engine: remains inserted as details, default management units, quantity spreading, locations
// and the distribution of an additional cost.
#include "tools/QlvToolsNirLivr.h"

#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsNirLivrIntern.h"

#include "documents/imports/CNirSerii.h"
#include "nomenclatures/ArticoleDB.h"
#include "tools/QlvToolsStari.h"

#include "documents/posting/CBase.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvProgres.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include <map>

using namespace nirlivr;

namespace
{
// The destructor sets crDefault, not the cursor found at construction, so an hourglass shown by an
// enclosing scope ends together with this one.
struct Cursor
{
    Cursor()
    {
        if (Screen)
            Screen->SetCursor(crHourGlass);
    }
    ~Cursor()
    {
        if (Screen)
            Screen->SetCursor(crDefault);
    }
};
} // namespace

// Turns one entry of FLResturi into a detail row: InsertDetaliiKNIRLIVR makes it from the document
// line, then quantity, account, maximum price and price are overwritten from the remains. An index
// outside the list, or a line no longer found in KSTOC, inserts nothing. The entry is held by
// reference, so FLResturi must not change until the method ends.
void TNIR_LIVR_Obj::InsertRest(int32_t Index)
{
    if (Index < 0 || size_t(Index) >= FLResturi.size())
        return;
    const int64_t cod = FLResturi[size_t(Index)].first;
    const TCantDoc &r = FLResturi[size_t(Index)].second;
    TMemTable k;
    // The search runs on a clone, so KSTOC keeps its current row.
    k.CloneCursor(*KSTOC, true);
    if (!Gaseste(&k, fldKSTOC_CodKSTOC, cod))
        return;
    InsertDetaliiKNIRLIVR(&k);
    Edit(KNIRLIVR);
    const double par = Par(ND(KNIRLIVR, fldKNIRLIVR_Paritate));
    // The remains are kept in base units and the row in its own unit, hence the division: 100 on
    // the document, 40 already received and a ratio of 12 give 60 / 12 = 5.
    WD(KNIRLIVR, fldKNIRLIVR_Cant, (r.CantKSTOC - r.CantKNIRLIVR) / par);
    // The first secondary quantity is written just when the row has no relation field or the
    // relation is 0; with a non-zero relation the row keeps what it already holds.
    if (Fld(KNIRLIVR, fldKNIRLIVR_CantUM1) &&
        (!Fld(KNIRLIVR, fldKNIRLIVR_RelatieUM1) || ID(KNIRLIVR, fldKNIRLIVR_RelatieUM1) == 0))
        WD(KNIRLIVR, fldKNIRLIVR_CantUM1, r.CantUM1KSTOC - r.CantUM1KNIRLIVR);
    if (Fld(KNIRLIVR, fldKNIRLIVR_IndexMaster))
        WI(KNIRLIVR, fldKNIRLIVR_IndexMaster, r.IndexMaster);
    if (r.ContImplicit != 0)
        WI(KNIRLIVR, fldKNIRLIVR_CodIoArt, r.ContImplicit);
    if (Fld(KNIRLIVR, fldKNIRLIVR_PUMAximal))
        WD(KNIRLIVR, fldKNIRLIVR_PUMAximal, r.PUMAximal);
    if (Fld(KNIRLIVR, fldKNIRLIVR_Pret))
    {
        // The sources are tried in a fixed order: the price already used on a detail, the document
        // price when this is not a stock receipt, the price with markup, the reference price, and
        // last the purchase price without VAT at the document's rate. The remains hold prices per
        // base unit, so these are multiplied by the ratio: 2.5 with a ratio of 12 becomes 30.
        if (!Zero(r.PretKNIRLIVR))
            WD(KNIRLIVR, fldKNIRLIVR_Pret, r.PretKNIRLIVR * par);
        else if (!EsteNirStoc())
            WD(KNIRLIVR, fldKNIRLIVR_Pret, r.PretKSTOC * par);
        else if (Egal(NP(KNIRLIVR, nsPretCuAdaos), 1))
        {
            double p = 0;
            const int tipNeex = int(ID(KNIRLIVR, nsTipTVANeex));
            if (FAutomatizareCalculPret)
                p = GetPretReceptieFromPretM(ID(KNIRLIVR, nsCodObiect), ID(TNIRLIVR, nGest), r.PretKSTOC,
                                             NP(KNIRLIVR, nsProcTVA) / 100, NP(KNIRLIVR, nsParitate), Moneda == 0,
                                             true, tipNeex, NP(KNIRLIVR, nsPUMAximal), 0);
            // Reached with p at 0, either because automatic pricing is off or because it gave
            // nothing. For header type 12 the transfer price is used if the line has a positive
            // DifPret; for other types the document price is taken when nsTipTVANeex is 0.
            // Otherwise the row gets price 0.
            if (Zero(p))
            {
                if (ID(TNIRLIVR, nTipNir) == 12)
                {
                    if (NN(&k, "DifPret") > 0)
                        p = PretTransfer(&k);
                }
                else if (tipNeex == 0)
                    p = r.PretKSTOC;
            }
            WD(KNIRLIVR, fldKNIRLIVR_Pret, p);
            if (!Zero(p))
                WI(KNIRLIVR, nsCodIoArt, ID(KNIRLIVR, nsCodIoArt));
        }
        else if (Egal(NP(KNIRLIVR, nsCuPretReferinta), 1) && !Zero(NP(KNIRLIVR, nsPretReferinta)))
            WD(KNIRLIVR, fldKNIRLIVR_Pret, NP(KNIRLIVR, nsPretReferinta) * par);
        else
            WD(KNIRLIVR, fldKNIRLIVR_Pret, PretAchizFaraTVA(r.PretKSTOC, false) * par * FCurs);
    }
    TryToPost(KNIRLIVR);
    if (AfterLinieRestInserata)
        AfterLinieRestInserata(this);
}

// Inserts the whole list prepared in FLResturi, calling InsertRest by index. InInsertResturi is
// true for the duration, and BeforeStartInsertResturi runs with it already set.
void TNIR_LIVR_Obj::InsertResturi()
{
    // Progress is shown and closed here just when no outer operation has one open, so an outer
    // progress window survives this call.
    const bool progres = !AllreadyProgress();
    FAutomatizareCalculPret = Constanta("PretAutomatReceptie") == 1;
    struct Final
    {
        // Runs on every exit, exceptions included. The flag is cleared before AfterInsertResturi
        // is called, so the handler sees the insertion as finished.
        TNIR_LIVR_Obj *o;
        bool progres;
        ~Final()
        {
            o->InInsertResturi = false;
            if (o->AfterInsertResturi)
                o->AfterInsertResturi(o);
            if (progres)
                CloseProgress();
        }
    };
    Cursor cursor;
    InInsertResturi = true;
    Final final{this, progres};
    if (progres)
    {
        InitProgress(nullptr, nullptr, nullptr, "?", false);
        SetProgressMsg("?", 0, int(FLResturi.size()) - 1, " ");
    }
    if (BeforeStartInsertResturi)
        BeforeStartInsertResturi(this);
    for (size_t i = 0; i < FLResturi.size(); ++i)
    {
        if (progres)
            RunProgress(" ");
        // While spreading over default units, a remain is taken just for the unit in
        // GestiuneImpusa, which DoRepartizareGestImplicite sets before it forces a new header; the
        // others are skipped.
        if (!FRepartizareGestImplicite || FLResturi[i].second.GestImplicita == GestiuneImpusa)
            InsertRest(int32_t(i));
    }
}

void TNIR_LIVR_Obj::InsertResturiSelectiv(TWinControl *AlignControl)
{
    if (!Resturi(trAll, true))
        return;
    TQlvListDlg dlg(nullptr);
    dlg.MultiSelect = true;
    // Sorting has to stay off: RestSelectivOnSelect uses the item's position as an index into
    // FLResturi, and a sorted list would insert a different article from the one picked.
    dlg.SetSorted(false);
    for (const auto &r : FLResturi)
        dlg.Add(r.second.DenArt, nullptr);
    dlg.OnItemSelect = [this](TObject *Sender, int AItem) { RestSelectivOnSelect(Sender, AItem); };
    dlg.Execute(AlignControl);
}

// InsertRest must come first because it reads the entry that is then erased. Removing it on both
// sides keeps them aligned: after item 2 of five is picked, the former item 3 is number 2 in the
// dialog and in the vector.
void TNIR_LIVR_Obj::RestSelectivOnSelect(TObject *Sender, int32_t AItem)
{
    InsertRest(AItem);
    // the dialog's items and the remains keep the same indices
    if (auto *dlg = dynamic_cast<TQlvListDlg *>(Sender))
        dlg->Del(AItem);
    if (AItem >= 0 && size_t(AItem) < FLResturi.size())
        FLResturi.erase(FLResturi.begin() + AItem);
}

// Gives each row reached in KNIRLIVR the default location of its object in the unit CodGest,
// replacing a location already chosen. Without a location field it does nothing.
void TNIR_LIVR_Obj::SetLocatiiImpliciteGest(int64_t CodGest)
{
    if (!Fld(KNIRLIVR, fldKNIRLIVR_CodLocatie))
        return;
    FaraControale fara(KNIRLIVR);
    for (KNIRLIVR->First(); !KNIRLIVR->Eof(); KNIRLIVR->Next())
    {
        Edit(KNIRLIVR);
        WI(KNIRLIVR, fldKNIRLIVR_CodLocatie, GetLocatieImpObjArt(ID(KNIRLIVR, fldKNIRLIVR_CodObiect), CodGest, g_SubunitateDefault));
        TryToPost(KNIRLIVR);
    }
}

// Brings the details of the current KSTOC line back to the line's quantity. Both sides are
// compared in base units, quantity times ratio, since details may use different units.
void TNIR_LIVR_Obj::DistribuieCant()
{
    const int64_t linie = ID(KSTOC, fldKSTOC_CodKSTOC);
    const double total = ValAbsolut(ND(KSTOC, fldKSTOC_Cant) * ND(KSTOC, fldKSTOC_Paritate));
    double existent = 0;
    {
        TMemTable d;
        d.CloneCursor(*KNIRLIVR, true);
        // The sum has to cover the line's details under every header, so no filter may hide rows
        // of the clone.
        d.SetFiltered(false);
        for (d.First(); !d.Eof(); d.Next())
            if (ID(&d, fldKNIRLIVR_CodKSTOC) == linie)
                existent += ND(&d, fldKNIRLIVR_Cant) * ND(&d, fldKNIRLIVR_Paritate);
    }
    if (Egal(total, existent))
        return;
    // Marks the first row Propaga visits, which takes the whole correction. With ratio 1 and
    // details of 3 and 4, a total of 10 gives 6 and 4, while a total of 5 gives 5 and 0.
    bool primul = true;
    Propaga(
        [&]
        {
            const double par = Par(ND(KNIRLIVR, fldKNIRLIVR_Paritate));
            Edit(KNIRLIVR);
            if (total > existent)
            {
                if (primul)
                    WD(KNIRLIVR, fldKNIRLIVR_Cant, ND(KNIRLIVR, fldKNIRLIVR_Cant) + (total - existent) / par);
            }
            else
                WD(KNIRLIVR, fldKNIRLIVR_Cant, primul ? total / par : 0);
            primul = false;
            TryToPost(KNIRLIVR);
        });
}

// Splits the receipt so that each object's rows sit under a header of its default unit. It
// collects the units, finds or makes a header for each, moves the rows together with their value,
// then deletes the headers left empty. The order matters: rows can move only to headers that
// already exist, and emptiness can be judged only after the move.
void TNIR_LIVR_Obj::DoRepartizareGestImplicite()
{
    InGestImplicieProcess = true;
    struct Final
    {
        TNIR_LIVR_Obj *o;
        ~Final()
        {
            // Scrolling back to the first header happens while InGestImplicieProcess is still
            // true; the flag is cleared last. The early return for an empty map passes through
            // here too.
            o->TNIRLIVR->First();
            o->TNIRLIVRAfterScroll(o->TNIRLIVR);
            o->InGestImplicieProcess = false;
        }
    } final{this};

    // Article object -> default unit, the first line of each object; the units in the order they were met.
    std::map<int64_t, int64_t> gestiuni;
    std::vector<int64_t> ordine;
    bool faraGest = false;
    {
        TMemTable k;
        k.CloneCursor(*KSTOC, true);
        for (k.First(); !k.Eof(); k.Next())
        {
            // Only lines of type "=" with a quantity of 0 or more decide an object's unit; an
            // object found just on other lines stays out of the map, and its rows are not moved.
            if (SD(&k, fldKSTOC_TipLinie) != "=" || ND(&k, fldKSTOC_Cant) < 0)
                continue;
            const int64_t obiect = ID(&k, fldKSTOC_CodObiect);
            // The first line met wins: if an object appears with unit 5 and later with unit 7, all
            // its rows go to 5.
            if (gestiuni.count(obiect))
                continue;
            const int64_t g = ID(&k, fldKSTOC_GestImplicita);
            gestiuni[obiect] = g;
            faraGest = faraGest || g == 0;
            if (std::find(ordine.begin(), ordine.end(), g) == ordine.end())
                ordine.push_back(g);
        }
    }
    if (faraGest)
        MultiLangMsgDlg("Nu toate articolele au definite gestiuni implicite", String(), mtInformation, taCenter,
                        {mbOK}, mbOK, 0);
    if (gestiuni.empty())
        return;

    std::map<int64_t, int64_t> antet; // unit -> header code
    for (const int64_t g : ordine)
    {
        // A unit that already has a header reuses it. A header with unit 0 is taken over only if
        // every object has a unit; otherwise it is kept for the objects that have none. Units 5
        // and 7 with one blank header: 5 takes the blank one and 7 forces a new one.
        if (Gaseste(TNIRLIVR, fldTNIRLIVR_Gest, g))
        {
            if (faraGest)
            {
                Edit(TNIRLIVR);
                WI(TNIRLIVR, fldTNIRLIVR_Gest, g);
                TNIRLIVR->Post();
            }
        }
        else if (!faraGest && Gaseste(TNIRLIVR, fldTNIRLIVR_Gest, 0))
        {
            Edit(TNIRLIVR);
            WI(TNIRLIVR, fldTNIRLIVR_Gest, g);
            TNIRLIVR->Post();
        }
        else
        {
            GestiuneImpusa = g;
            TNIRLIVRForceNewRecord();
        }
        // The header is searched again because it may just have been created or renamed. A unit
        // whose header is still not found gets no entry, and its rows stay where they are.
        if (Gaseste(TNIRLIVR, fldTNIRLIVR_Gest, g))
            antet[g] = ID(TNIRLIVR, fldTNIRLIVR_CodTNIRLIVR);
    }

    {
        TMemTable d;
        d.CloneCursor(*KNIRLIVR, true);
        d.SetFilter(String());
        // Rows of all headers are needed, and a row must remain in the scan after its header code
        // is changed.
        d.SetFiltered(false);
        TMemTable h;
        h.CloneCursor(*TNIRLIVR, true);
        TField *valD = d.FindField("Valoare");
        TField *valH = h.FindField("Valoare");
        // Adds v, which may be negative, to a header's value, rounded to 7 decimals. It does
        // nothing when the headers have no Valoare field or the code is not found.
        auto adauga = [&](int64_t codAntet, double v)
        {
            if (!valH || !Gaseste(&h, fldTNIRLIVR_CodTNIRLIVR, codAntet))
                return;
            h.Edit();
            valH->SetAsBCD(TBcd::FromDouble(QlvRound(valH->AsFloat() + v, 7)));
            h.Post();
        };
        for (d.First(); !d.Eof(); d.Next())
        {
            const auto o = gestiuni.find(ID(&d, fldKNIRLIVR_CodObiect));
            if (o == gestiuni.end() || !antet.count(o->second))
                continue;
            const int64_t nou = antet[o->second], vechi = ID(&d, fldKNIRLIVR_CodTNIRLIVR);
            if (nou == vechi)
                continue;
            const double v = valD ? valD->AsFloat() : 0;
            // The value leaves the old header and is added to the new one after the row is posted,
            // so the sum over the headers stays the same: moving a row of 40 turns 100 and 0 into
            // 60 and 40.
            adauga(vechi, -v);
            d.Edit();
            WI(&d, fldKNIRLIVR_CodTNIRLIVR, nou);
            // A location belongs to a unit, so one that is not part of the new unit is cleared
            // instead of being carried along.
            if (Fld(&d, fldKNIRLIVR_CodLocatie) && ID(&d, fldKNIRLIVR_CodLocatie) != 0 &&
                !Locatia_Apartine_Gestiunii(ID(&d, fldKNIRLIVR_CodLocatie), o->second))
                WI(&d, fldKNIRLIVR_CodLocatie, 0);
            d.Post();
            adauga(nou, v);
        }
    }

    // Headers left without value and rows, from the last one back.
    std::vector<int64_t> goale;
    {
        TMemTable d;
        d.CloneCursor(*KNIRLIVR, true);
        d.SetFiltered(false);
        TMemTable h;
        h.CloneCursor(*TNIRLIVR, true);
        TField *valH = h.FindField("Valoare");
        for (h.Last(); !h.Bof(); h.Prior())
        {
            const int64_t cod = ID(&h, fldTNIRLIVR_CodTNIRLIVR);
            // Both conditions are needed: rows with price 0 give a header value of 0 although it
            // still has content. Without a Valoare field the rows alone decide.
            if ((!valH || Zero(valH->AsFloat())) && !Gaseste(&d, fldKNIRLIVR_CodTNIRLIVR, cod))
                goale.push_back(cod);
        }
    }
    for (const int64_t cod : goale)
        if (Gaseste(TNIRLIVR, fldTNIRLIVR_CodTNIRLIVR, cod))
            TNIRLIVR->Delete();
}

// Clears the locations of one header's rows through a clone, so KNIRLIVR does not move. Rows
// already at 0 are not edited.
void TNIR_LIVR_Obj::CancelLocatii(int64_t CodNIR)
{
    if (!Fld(KNIRLIVR, fldKNIRLIVR_CodLocatie))
        return;
    TMemTable d;
    d.CloneCursor(*KNIRLIVR, true);
    for (d.First(); !d.Eof(); d.Next())
        if (ID(&d, fldKNIRLIVR_CodTNIRLIVR) == CodNIR && ID(&d, fldKNIRLIVR_CodLocatie) != 0)
        {
            d.Edit();
            WI(&d, fldKNIRLIVR_CodLocatie, 0);
            d.Post();
        }
}

namespace
{
// Opens the view's search next to the control with Enter; true when a row was chosen.
bool Alege(TQlvDBDataViewProps *p, TObject *Langa, int64_t Initial = -1)
{
    QChar tasta(13);
    return p->ShowSearch(tasta, dynamic_cast<TComponent *>(Langa), -1, Initial, -1) == 1;
}
} // namespace

// Lets the user pick one location and writes it to each row reached in KNIRLIVR, over any earlier
// one. The search is tested last in the condition, so it does not open when there is no view or no
// location field.
void TNIR_LIVR_Obj::SetAllLocatiiGest(TDataSet *DataSet, TObject *Sender)
{
    TQlvDBDataViewProps *p = DataSet ? GetDataViewProps(DataSet) : nullptr;
    if (!p || !Fld(KNIRLIVR, fldKNIRLIVR_CodLocatie) || !Alege(p, Sender))
        return;
    // The first column of the chooser's view has to be the location code, as it is read by
    // position.
    const int64_t locatie = DataSet->Fields(0)->AsLargeInt();
    FaraControale fara(KNIRLIVR);
    for (KNIRLIVR->First(); !KNIRLIVR->Eof(); KNIRLIVR->Next())
    {
        Edit(KNIRLIVR);
        WI(KNIRLIVR, fldKNIRLIVR_CodLocatie, locatie);
        TryToPost(KNIRLIVR);
    }
}

// Sets one accounting type on each row reached in KNIRLIVR, for users holding the
// MODIFTIPCONTARTSETAT right. A cancelled search or a code that is not positive leaves the rows as
// they were.
void TNIR_LIVR_Obj::SelectAllCodIoArt(TQlvDBDataViewProps *IoArtProps, TControl *aControl)
{
    if (!IoArtProps || !IoArtProps->View() || !Fld(KNIRLIVR, fldKNIRLIVR_CodIoArt) ||
        !AccesGranted("MODIFTIPCONTARTSETAT"))
        return;
    TDataSet *v = IoArtProps->View();
    v->Close();
    v->Open();
    int64_t implicit = 0;
    if (Nume(TNIRLIVR, NumeTNIRLIVR) == "NIR" && TNIRLIVR->FindField("Gest"))
    {
        // On a receipt header the unit's own account from NGEST is offered as the starting choice;
        // 0 means there is none, and the search then opens with -1.
        implicit = GetValInt(TNIRLIVR->FieldByName("Gest")->AsLargeInt(), "CODGEST", "CODCONT", "NGEST");
        if (implicit != 0)
            v->Locate("CODIOART", Variant(static_cast<long long>(implicit)));
    }
    if (IoArtProps->Info())
        IoArtProps->Info()->SetCaption("Selecteaza tip contabil");
    // the chooser leaves the chosen code in the tag; a cancelled search must not apply an older one
    IoArtProps->SetTag(0);
    if (!Alege(IoArtProps, aControl, implicit != 0 ? implicit : -1) || IoArtProps->Tag() <= 0)
        return;
    const int64_t cod = int64_t(IoArtProps->Tag());
    FaraControale fara(KNIRLIVR);
    for (KNIRLIVR->First(); !KNIRLIVR->Eof(); KNIRLIVR->Next())
    {
        Edit(KNIRLIVR);
        WI(KNIRLIVR, fldKNIRLIVR_CodIoArt, cod);
        TryToPost(KNIRLIVR);
    }
}

// Replaces a detail's object with another one of the same article. It is allowed when the document
// line names an object without attributes and the article has more than one object. The test looks
// at the document line, not at the detail, so a detail already given a variant can be changed
// again.
void TNIR_LIVR_Obj::ChangeObiectNirLivr(TObject *Sender)
{
    if (!AllowChangeObiectNirLivr || !KNIRLIVR->Active() || KNIRLIVR->IsEmpty())
        return;
    {
        TMemTable k;
        k.CloneCursor(*KSTOC, true);
        if (!Gaseste(&k, fldKSTOC_CodKSTOC, ID(KNIRLIVR, fldKNIRLIVR_CodKSTOC)) ||
            !ObiectFaraAtribute(ID(&k, fldKSTOC_CodObiect)))
            return;
    }
    const int64_t articol = GetValInt(ID(KNIRLIVR, fldKNIRLIVR_CodObiect), "CODOBIECT", "CODARTICOL", "NARTOBJ");
    if (!ArticolCuAtribute(articol))
        return;
    SetCodArtCurent(articol);
    TQlvDBModule::AllocModule(ArticoleDB, TArticoleDB::Make, Qlv32_MainSQLConnection);
    struct Elibereaza
    {
        ~Elibereaza() { TQlvDBModule::ReleaseModule(ArticoleDB); }
    } elibereaza;
    TDataSet *v = ArticoleDB->ViewMicNartObj->GetView(501);
    TQlvDBDataViewProps *p = GetDataViewProps(v);
    if (!p)
        return;
    // a chooser of the document's lines may hold the view's pick; this pick is the detail's alone
    struct Revine
    {
        // Declared after the module guard and so destroyed before it: the handler is put back
        // while the module is still held.
        TQlvDBDataViewProps *p;
        TOnChooseEvent alegere;
        ~Revine() { p->OnChoose = alegere; }
    } revine{p, p->OnChoose};
    p->OnChoose = nullptr;
    v->Close();
    v->Open();
    if (!Alege(p, Sender))
        return;
    Edit(KNIRLIVR);
    WI(KNIRLIVR, fldKNIRLIVR_CodObiect, v->FieldByName("CodObiect")->AsLargeInt());
    WS(KNIRLIVR, fldKNIRLIVR_DenObiect,
       v->FieldByName("Den_Articol")->AsString() + " " + v->FieldByName("DenObiect")->AsString());
    TryToPost(KNIRLIVR);
}

// Spreads ValSupl over the details and recalculates their price, markup and value, correcting the
// header totals. Two passes are needed: the first sums the weights, the second gives each row its
// share. The second pass writes nsPret but not nsPretAchiz, mass or volume, so the weights still
// match their sum.
void TNIR_LIVR_Obj::DistribuieSupliment(double ValSupl, int32_t TipRep, int32_t TipTVA, int32_t ProRata,
                                        const String &SupraFilter)
{
    TryToPost(TNIRLIVR);
    TryToPost(KNIRLIVR);
    TField *cheie = Fld(KSTOC, fldKSTOC_CodKSTOC);
    // The line's VAT is multiplied by the document rate, except when the key field's name contains
    // DVI; there the factor is 1.
    const double r = cheie && Pos("DVI", UpperCase(cheie->FieldName())) > 0 ? 1 : FCurs;
    const bool pastrezPret = Constanta("PUInregCuSuplim") == 2;

    TMemTable d;
    d.CloneCursor(*KNIRLIVR, true);
    struct Final
    {
        TMemTable &d;
        TDataSet *h;
        ~Final()
        {
            d.SetFiltered(false);
            d.SetFilter(String());
            h->First();
        }
    } final{d, TNIRLIVR};
    d.SetFilter(SupraFilter);
    d.SetFiltered(!SupraFilter.isEmpty());
    auto q = [&] { return NP(&d, nsCantNir) * NP(&d, nsParitate); };
    auto pa = [&] { return NP(&d, nsPretAchiz) / Par(NP(&d, nsParitate)); };
    // The weight is the purchase value for 0, the mass for 1 and the volume for 2. Another code
    // weighs 0 everywhere, so nothing is spread.
    auto w = [&]
    {
        switch (TipRep)
        {
        case 0:
            return pa() * q();
        case 1:
            return q() * NP(&d, nsMasa);
        case 2:
            return q() * NP(&d, nsVolum);
        default:
            return 0.0;
        }
    };
    double vs = 0;
    for (d.First(); !d.Eof(); d.Next())
        vs += w();

    TMemTable h;
    h.CloneCursor(*TNIRLIVR, true);
    for (d.Last(); !d.Bof(); d.Prior())
    {
        const double qq = q(), par = Par(NP(&d, nsParitate)), p0 = pa();
        double n = 0, nv = 0;
        if (fldKSTOC_TVANeded >= 0 && Gaseste(KSTOC, fldKSTOC_CodKSTOC, ID(&d, fldKNIRLIVR_CodKSTOC)))
        {
            const double x = ND(KSTOC, fldKSTOC_Cant) * ND(KSTOC, fldKSTOC_Paritate);
            // The part of the line's VAT that falls on the received quantity: a VAT of 20 on 10
            // base units, 4 of them received, at rate 5 gives 20 / 10 * 4 * 5 = 40.
            // CalcNededProRata then returns the non-deductible share in n.
            const double v = Zero(x) ? 0 : NN(KSTOC, "TVA") / x * qq * r;
            double chelt = 0, kChelt = 0, kNeded = 0;
            CalcNededProRata(false, TipTVA, int32_t(ID(KSTOC, fldKSTOC_TVANeded)), 1 - ProRata / 100.0, v, 0, chelt,
                             kChelt, n, kNeded, 0, nullptr);
            nv = !Zero(x) && !Zero(qq) ? QlvRound(n / qq, 7) : 0;
        }
        // A supplement of 30 over weights 100 and 200 gives 10 and 20. With a weight sum of 0 the
        // share is 0, but the row is still recalculated.
        const double s = Zero(vs) ? 0 : QlvRound(ValSupl * w() / vs, 7);
        double mu = NP(&d, nsPret) / par - p0;
        // Read before the field is overwritten, because the old supplement must come out of the
        // margin below; otherwise a second run would add to the first.
        const double vechiSupl = NP(&d, nsSupliment);
        d.Edit();
        WD(&d, nsSupliment, s + n);
        WD(&d, nsValTVANeded, n);
        const double su = Zero(qq) ? 0 : QlvRound(s / qq, 7);
        if (Egal(NP(&d, nsPretCuAdaos), 1))
        {
            const double t = NP(&d, nsProcTVA) / 100;
            const int64_t neex = ID(&d, nsTipTVANeex);
            double tt = 0;
            // Extracts the VAT held in the price: for 1 the whole price includes it, for 2 just
            // the margin does. What remains in mu is the net margin per base unit.
            if (neex == 1)
                tt = NP(&d, nsCantNir) * NP(&d, nsPret) * t / (t + 1);
            else if (neex == 2)
                tt = qq * mu * t / (t + 1);
            if (!Zero(qq))
                mu -= (tt + vechiSupl) / qq;
            // With price 125, purchase 75, VAT 25%, one unit and a new supplement of 5, type 1 has
            // a net margin of 25 and gives (75 + 5 + 25) * 1.25 = 131.25. Type 2 has a net margin
            // of 40 and gives 75 + 5 + 40 * 1.25 = 130.
            double nou = (p0 + su + nv + mu) * par;
            if (neex == 1)
                nou = (p0 + su + nv + mu) * (1 + t) * par;
            else if (neex == 2)
                nou = (p0 + su + nv + mu * (1 + t)) * par;
            // When the constant asks to keep the price, nsPret stays and the markup written next
            // absorbs the supplement.
            if (!pastrezPret)
                WD(&d, nsPret, RotunjirePretNirPe(&d, nou, false));
            WD(&d, nsAdaos, QlvRound(NP(&d, nsPret) - NP(&d, nsPretAchiz) - su - nv, 4));
        }
        else
            WD(&d, nsPret, RotunjirePretNirPe(&d, (p0 + su + nv) * par, false));
        // The header is corrected by the difference between the new and old row value, so rows
        // excluded by SupraFilter keep their part in its total.
        const double vechi = NP(&d, nsValoare);
        WD(&d, nsValoare, NP(&d, nsPret) * NP(&d, nsCantNir));
        WD(&d, nsValSupl, ValSupl);
        if (Gaseste(&h, fldTNIRLIVR_CodTNIRLIVR >= 0 ? fldTNIRLIVR_CodTNIRLIVR : 0, ID(&d, nsCodNir)))
        {
            h.Edit();
            WD(&h, nValoare, NP(&h, nValoare) - vechi + NP(&d, nsValoare));
            h.Post();
        }
        d.Post();
    }
}

namespace
{
// The serial step of the object's article; 0 when the article is not found.
double IncrementSerie(int64_t CodObiect)
{
    TKConst *k = NVLKConst(nullptr);
    if (!k || !k->SetRecordNartObj(CodObiect))
        return 0;
    const int64_t articol = k->GetNArtObj()->FieldByName("CodArticol")->AsLargeInt();
    if (!k->SetRecordNart(articol))
        return 0;
    TField *f = k->GetNArt()->FindField("IncrementSerie");
    return f && !f->IsNull() ? f->AsFloat() : 0;
}
} // namespace

// Opens the serial number form for the current detail and brings back the secondary quantities. A
// row without serial type is skipped unless a data source is given.
void TNIR_LIVR_Obj::ReceptiePeSerii(bool aReadOnly, TDataSource *aDS)
{
    // Reset first, so that after an early return CereSeriiNIR does not take the previous row's
    // result for this one.
    ReceptiiPeSeriiModalResult = 0;
    if (ID(KNIRLIVR, nsTipSerie) <= 0 && !aDS)
        return;
    TryToPost(KNIRLIVR);
    TInfoNirStoc info;
    info.CantNir = NP(KNIRLIVR, nsCantNir);
    info.CantUM1 = NP(KNIRLIVR, nsCantUM1);
    info.CantUM2 = NP(KNIRLIVR, nsCantUM2);
    info.UMSec = ID(KNIRLIVR, nsUMSec);
    info.CodFurnizor = CodFurnizor;
    GetCoefUMPrinc(info);
    info.UMSec1 = ID(KNIRLIVR, nsUM1);
    info.UMSec2 = ID(KNIRLIVR, nsUM2);
    info.D1 = NP(KNIRLIVR, nsD1);
    info.D2 = NP(KNIRLIVR, nsD2);
    info.D3 = NP(KNIRLIVR, nsD3);
    info.RelatieUM1 = int32_t(ID(KNIRLIVR, nsRelatieUM1));
    info.RelatieUM2 = int32_t(ID(KNIRLIVR, nsRelatieUM2));
    info.Paritate = NP(KNIRLIVR, nsParitate);
    info.TipSerie = int32_t(ID(KNIRLIVR, nsTipSerie));
    info.CodObiect = ID(KNIRLIVR, nsCodObiect);
    info.DenObiect =
        Copy(FloatToStr(info.CantNir) + " " + SD(KNIRLIVR, nsDenUM) + " " + SD(KNIRLIVR, nsDenObiect), 1, 100);
    info.CodNIRStoc = ID(KNIRLIVR, nsCodNirStoc);
    info.Increment = int32_t(IncrementSerie(info.CodObiect));
    if (TField *f = Fld(TNIRLIVR, 6))
        info.DataNIR = f->AsDateTime();

    struct Final
    {
        // Holds a reference to the member pointer: the form is destroyed and the member becomes
        // null on every exit, so the totals have to be read before the method ends.
        TENirSerii *&f;
        ~Final()
        {
            delete f;
            f = nullptr;
        }
    };
    ENirSerii = NewForm<TENirSerii>(Application, aDS, &info, KNIRSER, aReadOnly);
    Final final{ENirSerii};
    ENirSerii->DenObiect = SD(KNIRLIVR, nsDenObiect);
    ENirSerii->TotalUM = info.CantNir;
    ENirSerii->TotalUM1 = info.CantUM1;
    ENirSerii->TotalUM2 = info.CantUM2;
    ENirSerii->DenUM = SD(KNIRLIVR, nsDenUM);
    ENirSerii->KStoc = KSTOC;
    ENirSerii->DocArtObj = DocArtObj.get();
    ENirSerii->FaraValidareCant = Constanta("SemnifSerie") == 2;
    ReceptiiPeSeriiModalResult = int32_t(ENirSerii->ShowModal());
    // The totals are written back whatever the modal result. They started from the row's own
    // quantities, so a form that leaves them alone changes nothing.
    if (!aReadOnly && !aDS)
    {
        Edit(KNIRLIVR);
        WD(KNIRLIVR, nsCantUM1, ENirSerii->TotalUM1);
        WD(KNIRLIVR, nsCantUM2, ENirSerii->TotalUM2);
        TryToPost(KNIRLIVR);
    }
}

// Asks for serials on each row Propaga visits, for stock receipts only; the handler is called just
// for rows whose form closed with result 1.
void TNIR_LIVR_Obj::CereSeriiNIR()
{
    if (!EsteNirStoc())
        return;
    Propaga(
        [&]
        {
            ReceptiePeSerii(false, nullptr);
            if (ReceptiiPeSeriiModalResult == 1 && AfterReceptiePeSeriiDone)
                AfterReceptiePeSeriiDone(this);
        });
}
