// The sales window's replacement of recipe materials by equivalents: the equivalents the recipe of the value-only
// delivery allows for the material and the other members of its equivalence groups; the current group replaced
// by the equivalent the user picks (each shown with its stock), every unresolved group by the only equivalent or
// by the one with the most stock. The group's base quantity moves to a new line of the equivalent at its ratio.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/inputs/IntrariFrmUtil.h"

#include "documents/QlvDBDocObj.h"
#include "documents/inputs/IntrariCols.h"
#include "documents/outputs/IesiriCols.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsNirLivr.h"

#include <memory>

using iesirifrm::Intreg;
using iesirifrm::Nr;

using intrarifrm::Edit;
using intrarifrm::Post;

namespace
{
// A field the dataset does not have is passed over in silence, so this suits only fields that may
// be absent; FieldByName is used where the field has to exist.
void Scrie(TDataSet *d, const char *Camp, const Variant &v)
{
    if (TField *f = d->FindField(Camp))
        f->SetAsVariant(v);
}

// int64_t is a different built-in type from one platform to another; the cast to long long makes
// the choice of Variant constructor the same everywhere.
Variant V(int64_t x)
{
    return Variant(static_cast<long long>(x));
}
} // namespace

// The three commands differ only in how the equivalent is chosen: by the user for the current
// group, or by a fixed rule for the unresolved groups. Each handler first passes through
// InceputInlocuire.
void TFrmIesiri::CreeazaComenziEchivalente()
{
    MeniuComanda(PopUpLivr, "Inlocuiestematerialcurentcuechialentadinreteta1",
                 "Inlocuieste materialul curent cu unul echivalent", 114,
                 [this](TObject *s) { Inlocuiestematerialcurentcuechialentadinreteta1Click(s); });
    MeniuComanda(PopUpLivr, "InlocAll", "Inlocuieste materialele nerezolvate cu echivalentul unic", 115,
                 [this](TObject *s) { InlocAllClick(s); });
    MeniuComanda(PopUpLivr, "InlocMatStocMax", "Inlocuieste materialele nerezolvate cu echivalentul de stoc maxim",
                 116, [this](TObject *s) { InlocMatStocMaxClick(s); });
}

// Joins two sources with UNION: the equivalents that the recipe lists for the material, and the
// other members of the material's groups in NECHIV. UNION drops a row only when code, name and
// ratio all match, so an article found with ratio 2 in both sources comes once, but with 2 and 3
// it comes twice and no longer counts as a single equivalent.
std::vector<TFrmIesiri::TEchivalent> TFrmIesiri::GetEchivalente()
{
    TDataSet *l = Linii();
    // The search starts from the first material, not from the one now on the line: if A was
    // already replaced by B, the equivalents of A are offered again. A line never replaced has 0
    // here and uses its own article.
    const int64_t orig = l->FieldByName("CodObiectOrig")->AsLargeInt();
    const String a = IntToStr(orig != 0 ? orig : l->Fields(fIESIRI1_Codobiect)->AsLargeInt());
    // The recipe is reached through this delivery line. When it matches no row, the first half of
    // the query gives nothing and only the equivalence groups remain.
    const String livr = IntToStr(Intreg(l, "CodLivr1ProdVal"));
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT\r  O.CODOBIECT, \r  O.DENUMIRE, \r  PME.PARITATE \rFROM \r  <OWNER>.LIVR1 L1,\r"
                 "  <OWNER>.PRODCOMP PC, \r  <OWNER>.PRODMAT PM, \r  <OWNER>.PRODMATECHIV PME, \r  <OWNER>.NARTOBJ O \r"
                 "WHERE \r  L1.CODLIVR1        = " +
                 livr + "\r  AND PC.CODPRODCOMP = L1.CODPRODCOMP \r  AND PM.CODPRODCOMP = PC.CODPRODCOMP \r"
                        "  AND PM.CODOBIECT   = " +
                 a + "\r  AND PME.CODMAT     = PM.CODMAT\r  AND O.CODOBIECT    = PME.CODOBIECT\r"
                     "UNION \r"
                     "SELECT\r  E.CODOBIECT, \r  O.DENUMIRE, \r  E.PARITATE \rFROM \r  <OWNER>.NECHIV E, \r( \r"
                     "SELECT \r  CODGRUPA \rFROM \r  <OWNER>.NECHIV E \rWHERE \r  E.CODOBIECT = " +
                 a + "\r) GR_ECHIV, \r  <OWNER>.NARTOBJ O \rWHERE \r  E.CODOBIECT <> " + a +
                 "\r  AND E.CODGRUPA = GR_ECHIV.CODGRUPA \r  AND O.CODOBIECT =  E.CODOBIECT");
    q.Open();
    std::vector<TEchivalent> r;
    for (q.First(); !q.Eof(); q.Next())
        r.push_back({q.Fields(0)->AsLargeInt(), q.Fields(1)->AsString(), q.Fields(2)->AsFloat()});
    return r;
}

// Returns the chosen article and its ratio. The other results are 0 for no equivalent (or, in Unic
// mode, not exactly one), -1 when the user chose nothing and -2 when no candidate has stock;
// Paritate is then 0. Callers must test for a positive result before replacing.
int64_t TFrmIesiri::AlegeEchivalent(TModEchivalent Mod, double &Paritate)
{
    const std::vector<TEchivalent> e = GetEchivalente();
    Paritate = 0;
    if (Mod == TModEchivalent::Unic)
    {
        // Two or more equivalents count as no answer here, so the group stays as it is for the
        // user to decide.
        if (e.size() != 1)
            return 0;
        Paritate = e[0].Paritate;
        return e[0].CodObiect;
    }
    if (e.empty())
        return 0;
    // A single equivalent is taken at once in the other two modes, without a look at its stock and
    // without a question.
    if (e.size() == 1)
    {
        Paritate = e[0].Paritate;
        return e[0].CodObiect;
    }
    // Stocks are read for the management unit of the current LivrTot group, so the caller has to
    // stand on the right group.
    const int64_t gest = Modul()->LivrTot->Fields(fLIVRTOT_Gest)->AsLargeInt();
    if (Mod == TModEchivalent::StocMaxim)
    {
        TDataSet *l = Linii();
        const int64_t orig = l->FieldByName("CodObiectOrig")->AsLargeInt() != 0
                                 ? l->FieldByName("CodObiectOrig")->AsLargeInt()
                                 : l->Fields(fIESIRI1_Codobiect)->AsLargeInt();
        // Starting from 0 with a strict comparison leaves out articles without stock, and the
        // first of two equal stocks wins: with 5, 12 and 12 the second is chosen.
        double best = 0;
        int ales = -1;
        for (size_t i = 0; i < e.size(); ++i)
        {
            const double stoc = GetStocArticolExt(e[i].CodObiect, int32_t(gest));
            // The recipe half of the query does not exclude the material itself, so it is passed
            // over here; otherwise a group could be replaced by what it already holds.
            if (stoc > best && e[i].CodObiect != orig)
            {
                best = stoc;
                ales = int(i);
            }
        }
        if (ales < 0)
            return -2;
        Paritate = e[size_t(ales)].Paritate;
        return e[size_t(ales)].CodObiect;
    }
    std::vector<String> texte;
    // The texts are built in the order of e, since the position chosen in the list is used as the
    // index into e. A stock of 12.5 is shown with two decimals, and up to four appear when needed.
    for (const TEchivalent &x : e)
        texte.push_back(x.Denumire + " stoc : " + FormatFloat("0.00##", GetStocArticolExt(x.CodObiect, int32_t(gest))));
    int ales = -1;
    const String titlu = Format("Echivalente pentru %s", {Linii()->Fields(fIESIRI1_Denobiect)->AsString()});
    // When this hook is set it answers in place of the dialog, with the same title and texts.
    if (AlegeEchivalentTest)
        ales = AlegeEchivalentTest(titlu, texte);
    else
    {
        TQlvListDlg d(nullptr);
        // Sorting has to stay off: a sorted list would return positions that no longer match e,
        // and the wrong article would be taken.
        d.SetSorted(false);
        d.SetCaption(titlu);
        for (const String &t : texte)
        {
            auto *item = new TQlvListDlgItem;
            item->Display = t;
            d.Add(item);
        }
        // The dialog is given BPrelAut as its control when the form has one, otherwise BAddSpec.
        TControl *langa = dynamic_cast<TControl *>(FindComponent("BPrelAut"));
        ales = d.Execute(langa ? langa : static_cast<TControl *>(BAddSpec));
    }
    // Covers both a cancelled dialog and a position outside the list.
    if (ales < 0 || ales >= int(e.size()))
        return -1;
    Paritate = e[size_t(ales)].Paritate;
    return e[size_t(ales)].CodObiect;
}

// Moves the current LivrTot group to a new line of the equivalent. The values and links of the old
// line are copied first, then the group is deleted, the old line lowered, and the new line
// appended, linked and given its quantity. Both datasets must stand on the group and its line.
// False before the group is deleted means nothing was moved; false after it means the old line was
// not found again.
bool TFrmIesiri::InlocuiesteCuEkivalent(int64_t CodObiectEkiv, double ParitateEkiv)
{
    // A ratio of 0 counts as 1, since it would otherwise give the new line no quantity.
    if (ParitateEkiv == 0)
        ParitateEkiv = 1;
    TIesiriDB *m = Modul();
    TDataSet *l = m->Iesiri1, *lt = m->LivrTot;
    // the equivalent is loaded first: a material that cannot be replaced stays as it is
    if (!KConst || !KConst->SetRecordNartObj(CodObiectEkiv) || !KConst->SetInfoObiectLuna(CodObiectEkiv))
        return false;
    intrarifrm::TGarda flag(flgFromImport);
    Edit(l);
    const int64_t gest = lt->Fields(fLIVRTOT_Gest)->AsLargeInt();
    // The group's quantity in base units, with a ratio of 0 counted as 1: 3 packs of 12 give 36.
    const double qb = lt->Fields(fLIVRTOT_Cant)->AsFloat() *
                      (lt->Fields(fLIVRTOT_Paritate)->AsFloat() == 0 ? 1 : lt->Fields(fLIVRTOT_Paritate)->AsFloat());
    // From here on everything needed from the old line is copied into locals, because both the
    // group and the line can be gone before the new line is filled.
    const int64_t livrVal = Intreg(l, "CodLivr1ProdVal"), cmdInt1 = l->Fields(fIESIRI1_Codcmdint1)->AsLargeInt();
    const String nrDocLink = l->Fields(fIESIRI1_Nrdoclink)->AsString();
    const Variant index = l->Fields(fIESIRI1_Indexlocal)->AsVariant(), cmdInt = l->FieldByName("CmdInt")->AsVariant();
    const double cantCorelat = Nr(l, "CantCorelat");
    const int64_t cod = l->Fields(fIESIRI1_Codies1)->AsLargeInt();
    const int64_t orig = l->FieldByName("CodObiectOrig")->AsLargeInt() != 0 ? l->FieldByName("CodObiectOrig")->AsLargeInt()
                                                                           : l->Fields(fIESIRI1_Codobiect)->AsLargeInt();
    // Holds a copy of a link row while the line changes. The two uses differ: Cod2 is
    // CodLinieComanda for the production link and TipLink for the value link, and Are stays false
    // when the old line has no such link.
    struct TLegatura
    {
        bool Are = false;
        int64_t Cod = 0, Cod2 = 0, Cod3 = 0;
        double Cant = 0, Pret = 0;
        Variant Data;
    } prod, val;
    if (TDataSet *p = m->IesProdLink; p && p->Active() && p->Locate("CodIes1", V(cod), {}))
    {
        prod.Are = true;
        prod.Cod = Intreg(p, "CodCmdProdMat");
        prod.Cant = Nr(p, "Cant");
        prod.Cod2 = Intreg(p, "CodLinieComanda");
        prod.Cod3 = Intreg(p, "CodProgramF1");
        prod.Data = p->FieldByName("DataComanda")->AsVariant();
    }
    if (TDataSet *v = m->IESVALLINK; v && v->Active() && v->Locate("CodIes1", V(cod), {}))
    {
        val.Are = true;
        val.Cod = Intreg(v, "CodLivr1");
        val.Cod2 = Intreg(v, "TipLink");
        val.Pret = Nr(v, "Pret");
        val.Cant = Nr(v, "Cant");
    }
    // the group goes through the delivery engine, the line is lowered (or goes)
    Post(l);
    // The delivery object does the deletion when there is one; the plain delete is only for a
    // window without it.
    if (LIVR_Obj && LIVR_Obj->DocArtObj)
        LIVR_Obj->DocArtObj->DeleteRecord(true);
    else
        lt->Delete();
    // Deleting the group may have moved or removed the line, so it is searched again by its key
    // before its quantity is touched.
    if (!l->Locate("CodIes1", V(cod), {}))
        return false;
    const double par = l->Fields(fIESIRI1_Paritate)->AsFloat() == 0 ? 1 : l->Fields(fIESIRI1_Paritate)->AsFloat();
    Edit(l);
    // The line counts in its own unit, so the base quantity is divided by the line's ratio: 10
    // packs of 12 less 36 base units leave 10 - 3 = 7.
    l->Fields(fIESIRI1_Cant)->SetAsFloat(l->Fields(fIESIRI1_Cant)->AsFloat() - qb / par);
    Post(l);
    // Subtracting floating-point numbers can leave a tiny remainder, so anything under 1e-9 counts
    // as zero and the line is deleted. A line that served several groups keeps the rest.
    if (std::abs(l->Fields(fIESIRI1_Cant)->AsFloat()) < 1e-9)
    {
        if (DocArtObj)
            DocArtObj->DeleteRecord(true);
        else
            l->Delete();
    }
    // This is the article record loaded at the top of the method, which is why nothing may load
    // another article in between.
    TDataSet *o = KConst->GetNArtObjLuna();
    l->Append();
    l->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(CodObiectEkiv);
    l->Fields(fIESIRI1_Tiplinie)->SetAsString(TipLinieArticol(Intreg(o, "CodArticol")));
    l->Fields(fIESIRI1_Denobiect)->SetAsString(iesirifrm::Text(o, "Denumire"));
    // With ratio 1 the new line counts in base units, so the quantity written further down needs
    // no division.
    l->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
    l->Fields(fIESIRI1_Codtva)->SetAsLargeInt(Intreg(o, "CodTVA"));
    l->Fields(fIESIRI1_Proctva)->SetAsFloat(Nr(o, "Procent"));
    l->Fields(fIESIRI1_Umsec)->SetAsLargeInt(Intreg(o, "UmSec"));
    l->Fields(fIESIRI1_Denum)->SetAsString(iesirifrm::Text(o, "Den_UM1"));
    l->Fields(fIESIRI1_Gestimplicita)->SetAsLargeInt(gest);
    // Keeps the first material through repeated replacements; GetEchivalente starts from it.
    l->FieldByName("CodObiectOrig")->SetAsLargeInt(orig);
    Scrie(l, "CodLivr1ProdVal", V(livrVal));
    l->Fields(fIESIRI1_Nrdoclink)->SetAsString(nrDocLink);
    Scrie(l, "CmdInt", cmdInt);
    l->Fields(fIESIRI1_Codcmdint1)->SetAsLargeInt(cmdInt1);
    // The new line takes over the local index of the line it replaces.
    l->Fields(fIESIRI1_Indexlocal)->SetAsVariant(index);
    Post(l);
    // The key of the new line, needed by both link rows and by each later search for the line.
    const int64_t nou = l->Fields(fIESIRI1_Codies1)->AsLargeInt();
    // The value link is attached before AfterArticolSelectat runs on the line, while the
    // production link waits until the quantity is posted.
    if (val.Are && val.Cod > 0)
    {
        TDataSet *v = m->IESVALLINK;
        v->Append();
        v->FieldByName("CodIes1")->SetAsLargeInt(nou);
        v->FieldByName("CodLivr1")->SetAsLargeInt(val.Cod);
        v->FieldByName("Cant")->SetAsFloat(val.Cant);
        v->FieldByName("Pret")->SetAsFloat(val.Pret);
        v->FieldByName("TipLink")->SetAsLargeInt(val.Cod2);
        v->Post();
    }
    AfterArticolSelectat(l);
    // AfterArticolSelectat may leave the dataset on another line, so the new one is found again
    // before it is edited.
    l->Locate("CodIes1", V(nou), {});
    Edit(l);
    // The correlated quantity is scaled by the same ratio as the line's own quantity.
    Scrie(l, "CantCorelat", Variant(cantCorelat * ParitateEkiv));
    Post(l);
    Edit(l);
    // The quantity comes last, in a post of its own, once the line is complete: 36 base units at a
    // ratio of 0.5 become 18.
    l->Fields(fIESIRI1_Cant)->SetAsFloat(qb * ParitateEkiv);
    Post(l);
    // Leaves LivrTot on a group of the new line, if there is one, since the old current group was
    // deleted.
    lt->Locate("CodIesInt1", V(nou), {});
    if (prod.Are && prod.Cod > 0)
    {
        TDataSet *p = m->IesProdLink;
        p->Append();
        p->FieldByName("CodIes1")->SetAsLargeInt(nou);
        p->FieldByName("CodCmdProdMat")->SetAsLargeInt(prod.Cod);
        p->FieldByName("Cant")->SetAsFloat(prod.Cant);
        p->FieldByName("CodLinieComanda")->SetAsLargeInt(prod.Cod2);
        // The programme and the date are optional in the link: a code of 0, a null or a zero date
        // leaves the field unset instead of storing a false value.
        if (prod.Cod3 > 0)
            p->FieldByName("CodProgramF1")->SetAsLargeInt(prod.Cod3);
        if (!prod.Data.IsNull() && prod.Data.AsFloat() > 0)
            p->FieldByName("DataComanda")->SetAsVariant(prod.Data);
        p->Post();
    }
    return true;
}

// The common gate of the three commands: nothing is replaced unless the header is being edited.
// Only after that test is the menu item remembered on the speed button, so a refused command does
// not become the last one.
bool TFrmIesiri::InceputInlocuire(TObject *Sender)
{
    if (!AntetInEditare())
        return false;
    if (auto *i = dynamic_cast<TMenuItem *>(Sender); i && SpeedBtnLivr)
        SpeedBtnLivr->SpeedBTN_LastMenuItem = i;
    return true;
}

void TFrmIesiri::Inlocuiestematerialcurentcuechialentadinreteta1Click(TObject *Sender)
{
    if (!InceputInlocuire(Sender))
        return;
    TDataSet *lt = Modul()->LivrTot, *l = Linii();
    // The group points to its line through CodIesInt1. Placing Linii on that line is also what
    // AlegeEchivalent and InlocuiesteCuEkivalent rely on, as both read the current records.
    if (!l->Locate("CodIes1", V(lt->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt()), {}))
    {
        Info("Acest articol nu provine de pe o reteta");
        return;
    }
    double par = 0;
    const int64_t e = AlegeEchivalent(TModEchivalent::Utilizator, par);
    // Only 0 is reported. A cancelled choice gives -1 and ends quietly, and so does choosing the
    // article already on the line.
    if (e == 0)
        Info("Nu au fost definite echivalente pentru acest material");
    else if (e >= 1 && e != l->Fields(fIESIRI1_Codobiect)->AsLargeInt())
        InlocuiesteCuEkivalent(e, par);
}

void TFrmIesiri::InlocuiesteNerezolvate(TModEchivalent Mod)
{
    TDataSet *lt = Modul()->LivrTot, *l = Linii();
    // A pending change is saved before the scan below moves the cursor away from it.
    Post(lt);
    // the groups to replace, taken before the replacements add groups of their own
    std::vector<int64_t> grupuri;
    // A group counts as unresolved when StocRezolvat is exactly 0; a partly resolved one is left
    // out.
    for (lt->First(); !lt->Eof(); lt->Next())
        if (lt->Fields(fLIVRTOT_StocRezolvat)->AsFloat() == 0)
            grupuri.push_back(lt->Fields(fLIVRTOT_CodLivrTot)->AsLargeInt());
    // Groups are followed by key and searched again each time, because a replacement deletes and
    // adds records. One that vanished meanwhile, or has no line, is passed over and the rest go
    // on.
    for (int64_t g : grupuri)
    {
        if (!lt->Locate("CodLivrTot", V(g), {}) ||
            !l->Locate("CodIes1", V(lt->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt()), {}))
            continue;
        double par = 0;
        const int64_t e = AlegeEchivalent(Mod, par);
        // Drops the results 0 and -2 as well as an equivalent equal to the article on the line;
        // such groups stay unresolved without a message.
        if (e > 0 && e != l->Fields(fIESIRI1_Codobiect)->AsLargeInt())
            InlocuiesteCuEkivalent(e, par);
    }
}

// Groups with no equivalent or with several are left for the other two commands.
void TFrmIesiri::InlocAllClick(TObject *Sender)
{
    if (InceputInlocuire(Sender))
        InlocuiesteNerezolvate(TModEchivalent::Unic);
}

// The stock decides only between several equivalents; a single one is used even when it has none.
void TFrmIesiri::InlocMatStocMaxClick(TObject *Sender)
{
    if (InceputInlocuire(Sender))
        InlocuiesteNerezolvate(TModEchivalent::StocMaxim);
}
