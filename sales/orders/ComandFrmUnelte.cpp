// Tools over all an order's lines at once: the prices of the "&Pret" title (reference, maximal or purchase prices of
// supplier orders, category or project-recipe prices of client orders, the management unit's category, prices from
// the recipe's materials), the entry-price menu, and the column titles that copy the accepted quantity, the markup
// and discount percents, the recipes and the launch flag down the lines; the lines that bring the stock to its level.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/ComandFrmCampuri.h"
#include "sales/orders/NComandDB.h"

#include "crm/listTopClientiFrm.h"
#include "documents/DeschideDoc.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "pricing/DiscUnit.h"
#include "production/data/NProdCompDB.h"
#include "production/data/NProiectDB.h"
#include "sales/offers/NOfertaDB.h"
#include "sales/offers/UrmarirePretMediuFrm.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/SelectArtObj.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Menus.h"

#include <cmath>
#include <memory>

using comandfrm::Cod;
using comandfrm::Eroare;
using comandfrm::Real;

// Connects titles, buttons and menu items to their methods and gives the replaceable steps their
// usual dialogs. Columns and items that are not found are passed over. The steps are assigned
// without a test, so a replacement has to be put in place after this call.
void TFrmComenzi::LeagaUnelte()
{
    // The method pointer is captured by value, since the handler runs long after this helper has
    // returned.
    auto titlu = [this](const char *Coloana, void (TFrmComenzi::*Metoda)(TObject *))
    {
        if (TQlvDBColumn *c = Col(Coloana))
            c->OnTitleButtonClick = [this, Metoda](TObject *s) { (this->*Metoda)(s); };
    };
    titlu("PU", &TFrmComenzi::LArtDocColumns7TitleButtonClick);
    titlu("CantAcceptat", &TFrmComenzi::LArtDocColumns6TitleButtonClick);
    titlu("AdDim", &TFrmComenzi::LArtDocColumns10TitleButtonClick);
    titlu("ProcDisc", &TFrmComenzi::LArtDocColumns11TitleButtonClick);
    titlu("Consum", &TFrmComenzi::LArtDocColumns12TitleButtonClick);
    for (const char *c : {"CantUM1", "D1", "D2", "D3", "indexlocal"})
        titlu(c, &TFrmComenzi::UMSpecTitleButtonClick);
    // the launch-flag title keeps no handler of its own: the command is reached by name only
    if (BPretIntrare)
    {
        BPretIntrare->SetCaption("in");
        BPretIntrare->SetHint("Istoric#preturi");
        BPretIntrare->OnClick = [this](TObject *s) { BPretIntrareClick(s); };
    }
    auto meniu = [this](const char *Caption, void (TFrmComenzi::*Metoda)(TObject *))
    {
        if (TMenuItem *i = Meniu(Caption))
            i->OnClick = [this, Metoda](TObject *s) { (this->*Metoda)(s); };
    };
    meniu("Istoric preturi", &TFrmComenzi::Urmarirepretintrare1Click);
    meniu("Preturi medii de intrare", &TFrmComenzi::Preturimediideintrare1Click);
    meniu("Propagare pret la articolele identice", &TFrmComenzi::Propagarepretlaarticolelelidentice1Click);
    meniu("Totalizare articole pe comanda", &TFrmComenzi::otallizarearticolepecomanda1Click);
    if (bStocMed)
        bStocMed->OnClick = [this](TObject *s) { bStocMedClick(s); };

    // Chooses the price method for CalculeazaPretReteta; a negative answer there means the
    // calculation is given up.
    AlegePretReteta = [this] { return AlegePret(1, LArtDoc); };
    ArataMeniuPretIntrare = [](TPopupMenu *m, TControl *c) { DoPopUpFromButton(c, m); };
    IstoricPreturi = [](int64_t CodObiect) { ViewPretIntrare(CodObiect, false); };
    ArataPretMediu = [](TDataSet *Linii, bool CuPropagare) { ViewPretMediu(Linii, CuPropagare); };
    // The answers are copied out before the dialog is destroyed, and only after OK. On cancel the
    // caller's values stay untouched, and false tells bStocMedClick to stop.
    AlegeStocMediu = [](int32_t &TipStoc, bool &ToateCont, bool &ToateClase, bool &ToateClaseS)
    {
        TFrmTopClienti d(nullptr);
        d.SetCaption("Selectare Perioada");
        d._Connection = Qlv32_MainSQLConnection;
        d._ID = 0;
        d._VER = 0;
        if (d.ShowModal() != mrOk)
            return false;
        TipStoc = d.TipStoc();
        ToateCont = d.ToateConturile();
        ToateClase = d.ToateClasele();
        ToateClaseS = d.ToateClaseleS();
        return true;
    };
    CompleteazaRetetaLinie = [this](bool Unica, bool Auto) { CompleteazaReteta(Unica, Auto); };
    LansareLinieAcceptata = [this] { return LansareAcceptata(); };
}

// ---- "&Pret"

double TFrmComenzi::GetPretDinReteta()
{
    // The recipe is reached through the current line's project and priced at the order's date.
    // Only the price is used; the two quantities are just required by the call. A negative price
    // is returned as 0, which AduPreturi reads as "no price found".
    TDataSet *l = Linii();
    const int64_t reteta = NProiectDB::GetCodRetetaDinProiect(Cod(l, "CodProiect"));
    double cant = 0, cantUM1 = 0, pret = 0;
    NProdCompDB::GetCantPretReteta(reteta, cant, cantUM1, pret, H("DataDoc")->AsDateTime(), nullptr);
    return pret > 0 ? pret : 0;
}

// Holds one local routine for each way of pricing; none of them runs until the switch at the end
// picks by document type. Types without a case leave the prices alone.
void TFrmComenzi::LArtDocColumns7TitleButtonClick(TObject *)
{
    if (!InEditare())
        return;
    TDataSet *h = Antet(), *l = Linii();
    if (!l || !l->Active())
        return;
    const int32_t t = TipDoc();

    // CarePret is the name of a field in the article's record for the order's month, except for
    // PretAchiz, which is looked up with GetLastPretAchiz instead.
    auto Rezolva = [&](const String &CarePret)
    {
        // An unfinished edit is posted first, so the loop starts from saved values.
        intrarifrm::Post(l);
        const bool achiz = UpperCase(CarePret) == "PRETACHIZ";
        for (l->First(); !l->Eof(); l->Next())
        {
            const int64_t obiect = Cod(l, "CodObiect");
            // An article without a record for the order's year and month is passed over and keeps
            // the price it had.
            if (!KConst || !KConst->SetRecordNartObj1(obiect, int32_t(HI("An")), int32_t(HI("Luna"))))
                continue;
            TDataSet *o = KConst->GetNArtObj1();
            // Stays 0 when the record has no field of that name, and 0 is then written to the
            // line.
            double pret = 0;
            if (achiz)
                pret = GetLastPretAchiz(obiect, 0);
            else if (TField *f = o->FindField(CarePret))
                pret = f->AsFloat();
            intrarifrm::Edit(l);
            // The price found is for one main unit and PU is for the line's unit: 2.5 with a
            // parity of 12 gives 30.
            l->FieldByName("PU")->SetAsFloat(pret * Real(l, "Paritate"));
            l->Post();
        }
    };

    auto AduPreturi = [&]
    {
        // Each line goes through two attempts. SolvePret comes first; only if PU is still 0 is a
        // price sought from the category or the recipe. Lines with Taxa set are left out of both,
        // and a line that already has a price after SolvePret is not overwritten.
        for (l->First(); !l->Eof(); l->Next())
        {
            // 1
            PretObj->Paritate = Real(l, "Paritate");
            // 2
            if (Cod(l, "Taxa") != 0)
                continue;
            SolvePret(LArtDoc);
            // 3
            if (Real(l, "PU") != 0)
                continue;
            // Loads the current line into PretObj, which holds one article at a time, so it has to
            // be filled again for each line. The VAT percent becomes a fraction: 19 turns into
            // 0.19.
            auto GetRecordInfo = [&]
            {
                PretObj->CodObiect = Cod(l, "CodObiect");
                PretObj->Paritate = Real(l, "Paritate");
                PretObj->ProcTVA = Real(l, "ProcTVA") / 100;
                PretObj->CatPret = Cod(l, "CodCatPret");
                PretObj->SetUmSec(Cod(l, "UMSec"));
            };
            GetRecordInfo();
            const String den = l->FieldByName(l->FindField("DenObiect") ? "DenObiect" : "Den_Articol")->AsString();
            // GetCatPretVanzare reports through manual that the category has to be chosen by hand;
            // only then is the user asked, with the article's name passed along.
            auto categorie = [&]
            {
                bool manual = false;
                int64_t cat = PretObj->GetCatPretVanzare(manual);
                if (manual)
                    cat = PretObj->SelecteazaCatPret(RData, den);
                return cat;
            };
            // The category is saved on the line only when the line has none; one already there is
            // not replaced.
            if (Cod(l, "CodCatPret") == 0)
            {
                const int64_t cat = categorie();
                if (cat != Cod(l, "CodCatPret"))
                {
                    intrarifrm::Edit(l);
                    l->FieldByName("CodCatPret")->SetAsLargeInt(cat);
                    l->Post();
                }
            }
            PretObj->CatPret = categorie();
            intrarifrm::Edit(l);
            // The recipe price needs both the constant at 1 and a project on the line; in every
            // other case the sale price is taken from PretObj.
            const double pret = Constanta("PretCmdCliDinReteta") == 1 && Cod(l, "CodProiect") > 0
                                    ? GetPretDinReteta()
                                    : PretObj->GetPretVanzare(19);
            // 4
            if (pret != 0)
                l->FieldByName("PU")->SetAsFloat(RoundPret(pret, int(Real(l, "Rotunjire"))));
            // The line was put in edit before the price was known, so it is posted even when the
            // price came out 0 and PU kept its value.
            intrarifrm::Post(l);
        }
    };

    // Prices the lines with the price category of the order's management unit. Without a
    // management unit or without lines nothing is changed.
    auto AduPretGest = [&]
    {
        if (HI("CodGest") == 0 || l->IsEmpty())
            return;
        auto GetPretCat = [&]() -> double
        {
            // One query for each line: the unit in NGEST names the category, and PRETM holds the
            // article's price in it for the order's subunit. No row means 0, and the line then
            // gets price 0.
            TQlvDBSQLTable q(nullptr);
            q.SetConnection(Qlv32_MainSQLConnection);
            q.SetSQLText("SELECT COALESCE(P.LEI, 0) FROM <OWNER>.PRETM P INNER JOIN <OWNER>.NGEST G ON "
                         "G.CODCATPRET = P.CODCATPRET WHERE G.CODGEST = :gest AND P.CODOBIECT = :obiect AND "
                         "P.SUBUNITATEA = :sub");
            q.ParamByName("gest").SetAsLargeInt(HI("CodGest"));
            q.ParamByName("obiect").SetAsLargeInt(Cod(l, "CodObiect"));
            q.ParamByName("sub").SetAsLargeInt(HI("Subunitatea"));
            q.Open();
            return q.IsEmpty() ? 0 : q.Fields(0)->AsFloat();
        };
        for (l->First(); !l->Eof(); l->Next())
        {
            const double pret = GetPretCat();
            intrarifrm::Edit(l);
            l->FieldByName("PretOrig")->SetAsFloat(pret);
            // PU is read back from PretOrig rather than taken from the variable, so both hold the
            // value as the field keeps it.
            l->FieldByName("PU")->SetAsFloat(Real(l, "PretOrig"));
        }
    };

    // Works in three steps: refuse the order if a line has no recipe, ask the user for consent and
    // a price method, then price each line from its recipe's materials.
    auto CalculeazaPretReteta = [&]
    {
        intrarifrm::Post(l);
        // 1
        auto TestConsistenta = [&]
        {
            // Compares the number of lines with the number of lines that have a recipe; with 5
            // lines and 4 recipes the operation stops. The filter is set on a clone, so the lines
            // in the grid are not filtered. An order without lines passes the test, 0 against 0.
            TMemTable c(nullptr);
            c.CloneCursor(*l, true);
            const int toate = c.RecordCount();
            c.SetFilter("CodReteta > 0");
            c.SetFiltered(true);
            const int cuReteta = c.RecordCount();
            c.SetFiltered(false);
            c.SetFilter(String());
            return toate == cuReteta;
        };
        if (!TestConsistenta())
        {
            Eroare("Exista produse fara consum ## Operatie oprita !");
            return;
        }
        // 2
        if (MultiLangMsgDlg("Calculez pret din antecalcul materiale?", String(), mtConfirmation, taCenter,
                            {mbYes, mbNo}, mbYes, 0) != mrYes)
            return;
        // A missing chooser counts as a refusal, the same as a negative answer.
        const int32_t tip = AlegePretReteta ? AlegePretReteta() : -1;
        if (tip < 0)
            return;
        const TDateTime data = H("DataDoc")->AsDateTime();
        // Returns the cost of materials for the whole recipe, not for one piece; the caller
        // divides it by the recipe's lot. A material without a TIP counts as 3 and so is included.
        auto GetPretCalculat = [&](int64_t CodReteta, int32_t TipMetoda)
        {
            TQlvDBSQLTable q(nullptr);
            q.SetConnection(Qlv32_MainSQLConnection);
            // AduMateriale
            q.SetSQLText("SELECT M.CODOBIECT, COALESCE(M.CANT, 0) CANT, O.DENUMIRE, U.DEN_UM1 DEN_UM, U.CODUM1 "
                         "FROM <OWNER>.PRODMAT M INNER JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = M.CODOBIECT "
                         "INNER JOIN <OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL "
                         "LEFT JOIN <OWNER>.NUM1 U ON U.CODUM = A.CODUM AND COALESCE(U.SECUNDARA, 0) = 0 "
                         "WHERE M.CODPRODCOMP = :reteta AND COALESCE(M.TIP, 3) < 4");
            q.ParamByName("reteta").SetAsLargeInt(CodReteta);
            q.Open();
            double suma = 0;
            for (q.First(); !q.Eof(); q.Next())
            {
                const int64_t mat = q.FieldByName("CODOBIECT")->AsLargeInt();
                const double cant = q.FieldByName("CANT")->AsFloat();
                double pmax = 0, pmin = 0, pmed = 0;
                // Methods below 3 take prices from stock. The others take them from offers, where
                // the order's date and the quantity needed also count.
                if (TipMetoda < 3)
                    GetPretFromStoc(mat, pmax, pmin, pmed);
                else
                    NOfertaDB::GetPretFromOferte(mat, data, cant, pmax, pmin, pmed);
                // The maximum is the starting choice, kept by methods 2 and 5. Methods 0 and 3
                // take the minimum, 1 and 4 the average; method 4 is thus the average price from
                // offers.
                double pret = pmax;
                if (TipMetoda == 0 || TipMetoda == 3)
                    pret = pmin;
                else if (TipMetoda == 1 || TipMetoda == 4)
                    pret = pmed;
                // The price is rounded to 6 decimals before multiplying, the product is not:
                // 1.23456789 becomes 1.234568, and a quantity of 2 adds 2.469136.
                suma += QlvRound(pret, 6) * cant;
            }
            return suma;
        };
        // The quantity the recipe is written for. A missing recipe or a quantity of 0 or less
        // gives 1, so the division below is always possible.
        auto GetLotOptim = [&](int64_t CodReteta)
        {
            TQlvDBSQLTable q(nullptr);
            q.SetConnection(Qlv32_MainSQLConnection);
            q.SetSQLText("SELECT COALESCE(CANT, 0) FROM <OWNER>.PRODCOMP WHERE CODPRODCOMP = :reteta");
            q.ParamByName("reteta").SetAsLargeInt(CodReteta);
            q.Open();
            const double lot = q.IsEmpty() ? 0 : q.Fields(0)->AsFloat();
            return lot > 0 ? lot : 1.0;
        };
        // 3
        for (l->First(); !l->Eof(); l->Next())
        {
            const int64_t reteta = Cod(l, "CodReteta");
            if (reteta <= 0)
                continue;
            intrarifrm::Edit(l);
            // Materials worth 50 for a lot of 20 give a price of 2.5 for each unit.
            l->FieldByName("PU")->SetAsFloat(QlvRound(GetPretCalculat(reteta, tip) / GetLotOptim(reteta), 6));
            l->Post();
        }
    };

    switch (t)
    {
    case 8:
    {
        // The user's own setting decides first, and its value 1 passes the choice on to the
        // general setting: 1 for the user and 3 in general lead to PretMaximal. A value that
        // matches none of the branches changes nothing.
        int64_t sursa = Constanta("DefPUIntrariUsr");
        if (sursa == 1)
            sursa = Constanta("DefPUIntrari");
        if (sursa == 2)
            Rezolva("PretReferinta");
        else if (sursa == 3)
            Rezolva("PretMaximal");
        else if (sursa == 4)
        {
            // This source looks up no price here; it calls the PU column's own automatic
            // completion.
            if (TQlvDBColumn *c = Col("PU"))
                c->AutoCompleteColls(c);
        }
        else if (sursa == 5)
            Rezolva("PretAchiz");
        break;
    }
    case 18:
        // The right is checked before any line is touched, so a refusal leaves all prices as they
        // were.
        if (AccesDenied("BPRETCMD"))
            return;
        AduPreturi();
        break;
    case 43:
        AduPretGest();
        break;
    case 53:
        CalculeazaPretReteta();
        break;
    default:
        break;
    }
    (void)h;
}

// ---- the entry-price menu

void TFrmComenzi::BPretIntrareClick(TObject *)
{
    if (ArataMeniuPretIntrare)
        ArataMeniuPretIntrare(PopUpPretIntr, BPretIntrare);
}

void TFrmComenzi::Urmarirepretintrare1Click(TObject *Sender)
{
    // The method can also be called by something other than a menu item; ComandaMeniu is then
    // skipped.
    if (auto *i = dynamic_cast<TMenuItem *>(Sender))
        ComandaMeniu(i);
    TDataSet *l = Linii();
    // While the article selection is marked Blind, the price history is not shown, just as the
    // average prices below are not.
    if ((DocArtObj && DocArtObj->FSelArt && DocArtObj->FSelArt->Blind) || !l || !l->Active() || l->IsEmpty())
        return;
    if (IstoricPreturi)
        IstoricPreturi(Cod(l, "CodObiect"));
}

void TFrmComenzi::Preturimediideintrare1Click(TObject *Sender)
{
    if (auto *i = dynamic_cast<TMenuItem *>(Sender))
        ComandaMeniu(i);
    TDataSet *l = Linii();
    if ((DocArtObj && DocArtObj->FSelArt && DocArtObj->FSelArt->Blind) || !l || !l->Active() || l->IsEmpty())
        return;
    // Copying prices down is offered only for type 44 orders whose source subunit differs from the
    // one GetSubunitateDoc returns.
    const bool propagare = TipDoc() == 44 && HI("SubunitSursa") != GetSubunitateDoc(-1, true);
    if (ArataPretMediu)
        ArataPretMediu(l, propagare);
}

// Copies the price of the current line to the other lines with the same article.
void TFrmComenzi::Propagarepretlaarticolelelidentice1Click(TObject *Sender)
{
    if (auto *i = dynamic_cast<TMenuItem *>(Sender))
        ComandaMeniu(i);
    if (!InEditare())
        return;
    TDataSet *l = Linii();
    if (!l || !l->Active())
        return;
    // Posted before PU is read, so a price just typed is the one copied.
    intrarifrm::Post(l);
    if (l->IsEmpty())
        return;
    // The line's code, article and price are kept in variables because the loop moves the same
    // cursor they are read from. The code then serves to leave out the starting line.
    const int64_t linie = Cod(l, "CodComanda1"), obiect = Cod(l, "CodObiect");
    const double pu = Real(l, "PU");
    const TBookmark aici = l->GetBookmark();
    for (l->Last(); !l->Bof(); l->Prior())
    {
        if (Cod(l, "CodComanda1") == linie || Cod(l, "CodObiect") != obiect)
            continue;
        intrarifrm::Edit(l);
        l->FieldByName("PU")->SetAsFloat(pu);
        l->Post();
        // Once the first record has been written there is nothing above it, so the walk upwards
        // ends here.
        if (l->RecNo() == 1)
            break;
    }
    // Returns to the line the user started from, if its bookmark still holds after the posts.
    if (l->BookmarkValid(aici))
        l->GotoBookmark(aici);
}
