// Generating the new document's lines from the taken source rows, with one link per line: a row that already has
// its line updates it, a row set back to 0 loses its lines; composite articles and fixed-asset improvements have
// their own links.
#include "documents/linesources/SelAvizCmd.h"
#include "documents/linesources/SelAvizCmdLegaturi.h"
#include "documents/linesources/SelAvizCmdSql.h"

#include "documents/inputs/NIntrariDB.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvProgres.h"
#include "nomenclatures/NContDB.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NUmDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Forms.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

using selaviz::Camp;
using selaviz::Constanta;
using selaviz::Filtreaza;
using selaviz::Scrie;
using selaviz::TFaraFiltru;
using selaviz::TSteag;

namespace
{
// A firm constant read with the reader's messages allowed (0 when unset).
int64_t ConstantaCuMesaje(const char *Simbol)
{
    TConstObj *c = KConst ? KConst->GetConstObj(Simbol, false) : nullptr;
    return c ? c->AsInteger() : 0;
}

bool In(int32_t v, std::initializer_list<int32_t> l) { return std::find(l.begin(), l.end(), v) != l.end(); }

} // namespace

// Gives a second cursor over the links, so a walk can go on while rows are deleted through
// DocLink. When DocLink is not a TQlvDBTable, the clone is held in FDocLinkClone and the next call
// destroys it, so a returned pointer must not be kept past the walk it was asked for.
TDataSet *TESelAvizCmd::DocLinkClone()
{
    if (auto *t = dynamic_cast<TQlvDBTable *>(DocLink))
        return t->Clone();
    FDocLinkClone = std::make_unique<TMemTable>();
    FDocLinkClone->CloneCursor(*DocLink, false, false);
    return FDocLinkClone.get();
}

// True when the rows are to be generated in the order they were taken. The constant is read last,
// so it is not looked up for document types or views that could not use the order.
bool TESelAvizCmd::ConditieSchimbareOrdine()
{
    const bool tip = (In(FTipDoc, {1, 2, 3, 4, 5}) && !FactInAsteptare) || (FTipDoc == 9 && FactInAsteptare);
    return tip && ViewNesosite->FindField("OrdinePreluare") && ConstantaCuMesaje("CmdFurnOrder") == 2;
}

// Walks the source rows once and brings the document into line with each row's taken quantity. The
// walk covers the rows set back to 0 as well, because that is how their lines get removed. Lines
// are appended in walk order, so the index chosen below decides the order of the new document
// lines.
void TESelAvizCmd::GenereazaInregistrari()
{
    // A quantity still being typed has to be in the table before the index changes and the walk
    // starts, otherwise the row would be handled with its old value.
    if (ViewNesosite->State() != dsBrowse)
        ViewNesosite->Post();
    if (FTipDoc == mArticoleCompuse)
        MakeManevraMateriale();
    ViewNesosite->DisableControls();
    const TCursor cursor = Screen->Cursor();
    bool progres = false;
    // Restores the screen on every way out, including the early return of the touch branch and an
    // exception from a row. It holds progres by reference, so the progress window is closed only
    // if it was opened by then.
    struct TLaIesire
    {
        TESelAvizCmd &e;
        TCursor cursor;
        bool &progres;
        ~TLaIesire()
        {
            if (progres)
                CloseProgress();
            Screen->SetCursor(cursor);
            e.ViewNesosite->EnableControls();
        }
    } laIesire{*this, cursor, progres};

    if (ConditieSchimbareOrdine())
        ViewNesosite->SetIndexName("OrdinePreluare");
    else
    {
        // An index over article name or code is an order picked on screen and is kept; any other
        // falls back to "Ordinea", except for types 7 and 24, which keep whatever index is set.
        const String idx = UpperCase(ViewNesosite->IndexName());
        const bool dupaArticol =
            Pos("DENOBIECT", idx) > 0 || Pos("CODEXTERN", idx) > 0 || Pos("CODINTERN", idx) > 0;
        if (!dupaArticol && FTipDoc != 7 && FTipDoc != 24)
            ViewNesosite->SetIndexName("Ordinea");
    }
    Screen->SetCursor(crHourGlass);
    if (ViewNesosite->FindField("CodObiect") && KConst)
    {
        // the article objects of the taken rows reach the cache in one request
        TMemTable *c = ViewNesosite->Clone();
        // The filter goes on a clone because the view itself must keep its rows with PRELUAT = 0:
        // the walk needs them to break their links.
        TFaraFiltru f{c};
        c->SetFiltered(false);
        c->SetFilter("PRELUAT <> 0");
        c->SetFiltered(true);
        if (!c->IsEmpty())
        {
            SetCoduriFiltru(c, "CodObiect", tfAll, false);
            KConst->GetNartObjInCash(false);
        }
    }
    // One row's work: a non-zero taken quantity (column 10) creates or updates the line, zero
    // removes everything linked to the source line (column 4). Negative quantities count as taken.
    auto rand = [this]
    {
        const double prel = ViewNesosite->Fields(10)->AsFloat();
        const int64_t linie = ViewNesosite->Fields(4)->AsLargeInt();
        if (prel != 0)
            CheckLegaturi(linie);
        else
            RupeToateLegaturile(linie);
    };
    if (FTipDoc == 7 && IntrariDB && IntrariDB->FromRaportareTouch)
    {
        // Declared after laIesire, so it is destroyed first: AfterPreluareDone runs while the
        // view's controls are still disabled. Unlike on the normal path below, it also runs when a
        // row throws. This branch skips BeforePreluareStart and the progress window.
        struct TDupa
        {
            TESelAvizCmd &e;
            ~TDupa()
            {
                if (e.AfterPreluareDone)
                    e.AfterPreluareDone(&e);
            }
        } dupa{*this};
        for (ViewNesosite->First(); !ViewNesosite->Eof(); ViewNesosite->Next())
            rand();
        return;
    }
    if (BeforePreluareStart)
        BeforePreluareStart(this);
    // Cumulated materials are sums over all composite rows, so they are not adjusted row by row:
    // the lines are cleared here, the walk maintains only the links, and AdaugaMaterialeCumulate
    // builds the lines again after the last row.
    if (FTipDoc == mArticoleCompuse && MaterialeCumulate)
        StergeToateMaterialele();
    InitProgress(nullptr, nullptr, nullptr, "Preluare articole", false);
    progres = true;
    SetProgressMsg("?", 0, ViewNesosite->RecordCount(), "Preluare articole");
    for (ViewNesosite->First(); !ViewNesosite->Eof(); ViewNesosite->Next())
    {
        RunProgress("?");
        rand();
    }
    if (FTipDoc == mArticoleCompuse && MaterialeCumulate)
        AdaugaMaterialeCumulate();
    if (AfterPreluareDone)
        AfterPreluareDone(this);
}

// Splits a row's taken quantity between the original article and the rest held in column 34. With
// 10 taken and 4 in column 34, the original article gets 6; with 10 in column 34 it gets 0, and
// its own link is broken although the row is still taken. Sets PrelObiectOriginal and
// ObiectOriginal, which the methods called from here read instead of taking parameters.
void TESelAvizCmd::CheckLegaturi(int64_t LinieStinsa)
{
    // Rounding to 7 decimals turns a floating-point remainder such as 0.00000000001 into 0, so it
    // cannot create a line.
    PrelObiectOriginal = QlvRound(ViewNesosite->Fields(10)->AsFloat() - ViewNesosite->Fields(34)->AsFloat(), 7);
    ObiectOriginal = ViewNesosite->Fields(6)->AsLargeInt();
    if (PrelObiectOriginal != 0)
        CheckLegaturiObiectOriginal(LinieStinsa);
    else
        RupeLegaturiObiectOriginal(LinieStinsa);
    // Runs after either branch above, since a row may be taken wholly as equivalents. It needs a
    // document that records the original article.
    if (!In(FTipDoc, {12, mArticoleCompuse, mImbMifix}) && Camp(DocTbl, fDoc_CodObiectOrig))
        CheckLagaturiEchivalente();
}

// Looks for the document line that came from this source line and carries this article. One source
// line can have several links, so each linked line's article is compared. On success DocLink and
// DocTbl both stand on the matching pair and the link filter stays on; on failure the filter is
// off and DocTbl may have moved.
bool TESelAvizCmd::PozitionareDocLink(int64_t LinieStinsa, int64_t aCodObiect)
{
    DocLink->SetFiltered(false);
    String filtru = DocLink->Fields(fLINK_CodStins)->FieldName() + " = " + IntToStr(LinieStinsa);
    // With UsePF the source line's key alone is not enough: the link must also belong to the row's
    // CodProgramF1.
    if (UsePF)
        filtru += " and CodProgramF1 = " + IntToStr(ViewNesosite->FieldByName("CodProgramF1")->AsLargeInt());
    DocLink->SetFilter(filtru);
    DocLink->SetFiltered(true);
    const String cheie = DocTbl->Fields(fDoc_Cod)->FieldName();
    for (DocLink->First(); !DocLink->Eof(); DocLink->Next())
        if (DocTbl->Locate(cheie, DocLink->Fields(fLINK_CodParinte)->Value(), {}) &&
            DocTbl->Fields(fDoc_CodObiect)->AsLargeInt() == aCodObiect)
            return true;
    DocLink->SetFiltered(false);
    return false;
}

// Sends the two kinds with their own link layout to their own methods. True means the row is fully
// handled and the caller must stop; false means the ordinary one-link-per-line path applies.
bool TESelAvizCmd::LegaturiSpeciale(int64_t LinieStinsa, bool Rupe)
{
    if (FTipDoc == mImbMifix)
        Rupe ? RupeToateLegaturileImbMF(LinieStinsa) : CheckLegaturiImbMF(LinieStinsa);
    else if (FTipDoc == mArticoleCompuse)
        Rupe ? RupeToateLegaturileArticoleCompuse(LinieStinsa) : CheckLegaturiArticolCompus(LinieStinsa);
    else
        return false;
    return true;
}

// Only type 20 can refuse a change: there LinieAvizIesireStinsa_EXT is asked about the line DocTbl
// stands on, so the cursor must be placed first.
bool TESelAvizCmd::ConditieModificare()
{
    if (FTipDoc != 20)
        return true;
    return !LinieAvizIesireStinsa_EXT(DocTbl->Fields(0)->AsLargeInt());
}

// Creates the line if the source line has none for this article, otherwise updates quantity and
// price on the pair found. The new-line path returns early because Adauga calls AfterLineImported
// itself; a second call would report the line twice. A line that may not be changed is still
// reported.
void TESelAvizCmd::CheckLegaturiObiectOriginal(int64_t LinieStinsa)
{
    if (LegaturiSpeciale(LinieStinsa, false))
        return;
    TFaraFiltru f{DocLink};
    if (!PozitionareDocLink(LinieStinsa, ObiectOriginal))
    {
        Adauga();
        return;
    }
    if (ConditieModificare())
    {
        CheckCant(PrelObiectOriginal);
        double pret = GetPretPreluat();
        // The taken price includes the AdDim percentage, so it is taken out again: 125 with AdDim
        // 25 gives 125 / 1.25 = 100. At -100 the divisor would be 0, so the price becomes 0, which
        // CheckPret then ignores.
        if (Camp(DocTbl, fDoc_AdDim))
            if (TField *ad = ViewNesosite->FindField("AdDim"))
                pret = ad->AsFloat() == -100 ? 0 : pret / ((ad->AsFloat() + 100) / 100);
        CheckPret(pret);
        if (CheckLegaturiStornoCMDF)
        {
            // The handler receives only this object, so the source line has to be in
            // CodLinieStinsa before the call.
            CodLinieStinsa = int32_t(LinieStinsa);
            CheckLegaturiStornoCMDF(this);
        }
    }
    if (AfterLineImported)
        AfterLineImported(DocTbl);
}

void TESelAvizCmd::CheckCant(double Cant)
{
    TField *u = ViewNesosite->FindField("UMSecSursa");
    const bool paritateSursa = u && u->AsInteger() == 1;
    const double cantLink = paritateSursa ? Cant * ViewNesosite->Fields(28)->AsFloat() : Cant;
    TField *lc = DocLink->Fields(fLINK_Cant);
    // Only the link is compared. While the taken quantity is unchanged, a quantity edited directly
    // on the document line is left alone.
    if (lc->AsFloat() == cantLink)
        return;
    TryToEdit(DocLink);
    lc->SetAsFloat(cantLink);
    TryToPost(DocLink);
    TSteag s(inProcess);
    TryToEdit(DocTbl);
    // A parity of 0 is treated as no conversion, which avoids a division by zero.
    const double paritate = Camp(DocTbl, fDoc_Paritate)->AsFloat();
    DocTbl->Fields(fDoc_Cant)->SetAsFloat(paritateSursa || paritate == 0 ? Cant : Cant / paritate);
    TryToPost(DocTbl);
}

// Decides whether a refreshed row may overwrite the line's price. Type 23 refuses, and so do 19,
// 20 and 21 when the firm ignores order prices. Type 26 accepts only on a line with no price yet
// and a negative key. Types 1, 2, 4, 5 and 24 accept only while the price is 0, so a price already
// there survives; the others accept.
bool TESelAvizCmd::ConditieModificarePret()
{
    if (FTipDoc == 23)
        return false;
    if (In(FTipDoc, {19, 20, 21}) && Constanta("IgnorPretComanda") == 1)
        return false;
    TField *p = Camp(DocTbl, fDoc_Pret);
    const bool zero = !p || p->AsFloat() == 0;
    if (FTipDoc == 26)
        return zero && DocTbl->Fields(0)->AsFloat() < 0;
    return zero || !In(FTipDoc, {1, 2, 4, 5, 24});
}

// Writes the price in the line's unit, the counterpart of CheckCant. With parity 12, a price of 5
// becomes 60, so 24 x 5 and 2 x 60 both come to 120. A price of 0 means nothing to write, not a
// free article.
void TESelAvizCmd::CheckPret(double Pret)
{
    if (!ConditieModificarePret() || Pret == 0)
        return;
    TSteag s(inProcess);
    TField *u = ViewNesosite->FindField("UMSecSursa");
    TryToEdit(DocTbl);
    DocTbl->Fields(fDoc_Pret)->SetAsFloat(u && u->AsInteger() == 1 ? Pret
                                                                    : Pret * Camp(DocTbl, fDoc_Paritate)->AsFloat());
    TryToPost(DocTbl);
}

// Builds one document line and its link from the current source row. The order matters: both
// records are posted before AfterArtSelected runs, quantity and price follow it so that they
// override what it filled in, and the parity comes after them. Handlers may post the line, hence
// the repeated TryToEdit calls.
void TESelAvizCmd::Adauga()
{
    TDataSet *v = ViewNesosite, *d = DocTbl, *l = DocLink;
    // S looks a source column up by name and gives null when this source does not have it; D and L
    // do the same by position for the line and the link. Views and callers differ in their
    // columns, so optional ones are tested before use.
    auto S = [v](const char *n) { return v->FindField(n); };
    auto D = [d](int32_t p) { return Camp(d, p); };
    auto L = [l](int32_t p) { return Camp(l, p); };
    auto copiaza = [&](int32_t p, const char *n) { Scrie(D(p), S(n)); };
    auto coloana = [&](const char *n) { Scrie(d->FindField(n), S(n)); };
    const int32_t t = FTipDoc;
    // 1
    d->Append();
    l->Append();
    // 2
    if (fDoc_NrDocLink > 0)
    {
        if (t == 86)
            D(fDoc_NrDocLink)->SetAsString(v->Fields(39)->AsString() + " " + v->Fields(40)->AsString());
        else
        {
            const String serie = S("Produs") && (In(t, {1, 2, 3, 4, 5}) || In(t, {19, 20, 21, 22}))
                                     ? " " + S("Produs")->AsString()
                                     : String();
            D(fDoc_NrDocLink)->SetAsString(v->Fields(0)->AsString() + " " + serie + v->Fields(1)->AsString());
            coloana("NrDocLans");
        }
    }
    // 3
    D(fDoc_TipLinie)->SetAsString(v->Fields(14)->AsString());
    D(fDoc_CodObiect)->SetAsLargeInt(v->Fields(6)->AsLargeInt());
    D(fDoc_DenObiect)->SetAsString(v->Fields(32)->AsString());
    // True when the source quantity is already in the secondary unit. It then decides two later
    // steps: the link quantity is multiplied by the parity, and the line's parity is not changed
    // again at the end.
    bool SkipParitateSursa = false;
    // 4
    auto retine = [&](const char *n, int32_t &camp, bool siZero)
    {
        if (TField *f = S(n))
            if (siZero || f->AsInteger() != 0)
                camp = f->AsInteger();
    };
    // These values belong to the whole document and are kept in members. A 0 leaves what an
    // earlier row gave, so the last row with a value wins; only PretCuAmanunt accepts 0 as a real
    // answer.
    retine("Comisionar", Comisionar, false);
    retine("CodPersC", CodPersC, false);
    if (TField *f = S("Majorari"))
        if (f->AsFloat() != 0)
            Majorari = f->AsFloat();
    retine("Gratie", Gratie, false);
    retine("PretCuAmanunt", PretCuAmanuntul, true);
    // 5
    if (t == 18 && S("ModInchidere"))
    {
        // For a delivery order the constant is stored one higher than the mode, leaving 0 to mean
        // "not set": 1 writes mode 0, 3 writes mode 2, and 0 copies the source's own mode.
        const int64_t mod = Constanta("ModInchidDL");
        if (TField *m = d->FindField("ModInchidere"))
        {
            if (isDispozitieLivrare && mod > 0)
                m->SetAsLargeInt(mod - 1);
            else
                Scrie(m, S("ModInchidere"));
        }
    }
    if (t == 18 && isDispozitieLivrare)
        coloana("TermenContract");
    // 6
    TField *umSec = S("UMSecSursa");
    // A source in its secondary unit gets its real parity at once. Otherwise the line starts at
    // parity 1, so that quantity and price are entered unconverted, and the real parity is set
    // after them.
    if (umSec && umSec->AsInteger() == 1)
    {
        D(fDoc_Paritate)->SetAsFloat(v->Fields(28)->AsFloat());
        SkipParitateSursa = true;
    }
    else
        D(fDoc_Paritate)->SetAsFloat(1);
    // 7
    if (D(fDoc_ProcTVA) && S("CodTVA"))
        D(fDoc_ProcTVA)->SetAsFloat(v->Fields(13)->AsFloat());
    D(fDoc_UM)->SetAsLargeInt(v->Fields(11)->AsLargeInt());
    D(fDoc_DenUM)->SetAsString(v->Fields(12)->AsString());
    // 8: group A
    copiaza(fDoc_CodTVA, "CODTVA");
    copiaza(fDoc_CodAccize, "CODACCIZE");
    copiaza(fDoc_CodTaxa1, "CODTAXA1");
    copiaza(fDoc_CodTaxa2, "CODTAXA2");
    coloana("TipLivrare");
    if (t == 26 && S("CantConstatat"))
        Scrie(d->FieldByName("CantConstatat"), S("CantConstatat"));
    // 9
    if (D(fDoc_GestImplicita))
    {
        if (t == 14)
            copiaza(fDoc_GestImplicita, "GestImplicita");
        else
        {
            // For types 19 to 22 the firm's GestIesiri constant takes precedence over the
            // article's own default. The article's default is written only if AccesLaGestiunea
            // accepts it; otherwise the field is left as it was.
            const int64_t gc = In(t, {19, 20, 21, 22}) ? Constanta("GestIesiri") : 0;
            if (gc != 0)
                D(fDoc_GestImplicita)->SetAsLargeInt(gc);
            else if (KConst)
            {
                const int64_t art = GetArtOfObject(v->Fields(6)->AsLargeInt(), KConst);
                if (art != 0 && KConst->SetRecordNart(art))
                {
                    TMemTable *a = KConst->GetNArt();
                    const int64_t g = a->FieldByName("GestImplicita")->AsLargeInt();
                    if (AccesLaGestiunea(g))
                        D(fDoc_GestImplicita)->SetAsLargeInt(g);
                    if (TField *ts = d->FindField("TipSerie"))
                        Scrie(ts, a->FindField("TipSerie"));
                }
            }
        }
    }
    // 10
    const TAnLuna luna = fg_AnLuna_Lucru(Qlv32_MainSQLConnection);
    // Reset for each line, because they are members: an article without a record for the working
    // month would otherwise inherit the previous line's prices. PURef is used again below when the
    // price of a type 53 line is chosen.
    PUMax = 0;
    PURef = 0;
    if (KConst && KConst->SetRecordNartObj1(v->Fields(6)->AsLargeInt(), luna.An, luna.Luna))
    {
        TMemTable *o = KConst->GetNArtObj1();
        auto nr = [o](const char *n)
        {
            TField *f = o->FindField(n);
            return f && !f->IsNull() ? f->AsFloat() : 0.0;
        };
        PUMax = nr("PRETMAXIMAL");
        PURef = nr("PretReferinta");
        if (t == 53 && int64_t(PURef) > 0 && nr("CodMoneda") > 0)
            PURef *= GetCursMoneda(int32_t(nr("CodMoneda")), int32_t(GetBancaProdV()),
                                   FormatDateTime("DD.MM.YYYY", DataRef));
    }
    if (D(fDoc_PUMaximal))
        D(fDoc_PUMaximal)->SetAsFloat(PUMax);
    copiaza(fDoc_AreTG, "ARETG");
    copiaza(fDoc_Certificat, "CERTIFICAT");
    // 11
    if (D(fDOC_Termen) && S("Termen"))
    {
        const double termen = v->Fields(15)->IsNull() ? 0 : double(v->Fields(15)->AsDateTime());
        // With an empty source term and FZileDifTermen = 3 this gives -3 rather than 0, which is
        // why the test for clearing the field also looks at termen itself.
        double scris = termen - FZileDifTermen;
        // whether the line's term is counted from the source's (a source without a term gives none)
        bool dinTermen = true;
        if (t == 53)
        {
            // At least 1, and always above the exact quotient: Durata 1800 with 5 taken gives 9000
            // / 3600 = 2.5, so n is 3; an exact 2 also gives 3. Without the Durata column n is 1.
            const double n = std::floor(S("Durata") ? S("Durata")->AsFloat() * v->Fields(10)->AsFloat() / 3600 : 0) + 1;
            // Cases 1 and 5 count back from the source term, 4 takes it unchanged, 2 counts
            // forward from DataRef, and any other value, 3 included, uses DataRef itself.
            // FZileDifTermen plays no part in these.
            switch (ConstantaCuMesaje("TermenCalcCmdInt"))
            {
            case 1: scris = termen - n; break;
            case 2:
                scris = double(DataRef) + n;
                dinTermen = false;
                break;
            case 4: scris = termen; break;
            case 5: scris = termen - GetZileTermen(FPartGestSubunit); break;
            default:
                scris = DataRef;
                dinTermen = false;
                break;
            }
        }
        // an empty term reads as 0 on PostgreSQL: it stays empty
        if (Quelvar_POSTGRES && ((dinTermen && termen == 0) || scris == 0))
            D(fDOC_Termen)->Clear();
        else
            D(fDOC_Termen)->SetAsDateTime(TDateTime(scris));
    }
    // group C
    copiaza(fDoc_Mifix, "MIFIX");
    copiaza(fDoc_CodMifix, "CodMifix");
    if (NeedObsLinie)
        copiaza(fDoc_ObsArticol, "OBSARTICOL");
    copiaza(fDoc_Zile, "ZilePlata");
    copiaza(fDoc_ZileArt, "ZILEART");
    copiaza(fDoc_Garantie, "GARANTIE");
    copiaza(fDOC_CodCentru, "CodCentru");
    if (t == 26)
    {
        Scrie(D(30), S("ZileCmd"));
        coloana("Taxa");
        coloana("CursFacturaAvans");
    }
    copiaza(fDoc_D1, "D1");
    copiaza(fDoc_D2, "D2");
    copiaza(fDoc_D3, "D3");
    copiaza(fDoc_Rotunjire, "RotValuta");
    copiaza(fDoc_CodCmdInt1, "CODCOMANDA1");
    if (D(fDoc_CmdInt) && S("CodComanda1"))
        Scrie(D(fDoc_CmdInt), v->Fields(1));
    for (auto [p, n] : {std::pair{fDoc_CodAnalizaNod, "CodAnalizaNod"}, {fDoc_CodContract1, "CodContract1"},
                        {fDoc_NrContract, "NrContract"}, {fDoc_TermenContract, "TermenContract"},
                        {fDoc_CodExtern, "CodExtern"}, {fDoc_CodIntern, "CodIntern"}, {fDOC_TG, "TG"},
                        {fDoc_CodLinieDocImp, "CodLinieDocImp"}, {fDoc_TipDocImp, "TipDocImp"}})
        copiaza(p, n);
    if (t == 19 || t == 20)
    {
        copiaza(fDoc_CodOferta1, "CodOferta1");
        copiaza(fDoc_CodPromo1, "CodPromo1");
        copiaza(fDoc_PretUM1, "Custodie");
    }
    if (In(t, {18, 19, 20}) && D(fDoc_PretPromo) && S("PretPromo"))
        D(fDoc_PretPromo)->SetAsLargeInt(S("PretPromo")->AsLargeInt());
    if (t == 18 && D(fDoc_CuLansare) && S("CuLansare"))
        D(fDoc_CuLansare)->SetAsLargeInt(Constanta("DLCuLans") == 2 ? 0 : S("CuLansare")->AsLargeInt());
    // 12
    if (v->Fields(14)->AsString() == "S")
    {
        if (D(fDoc_ContServiciu))
            D(fDoc_ContServiciu)->SetAsLargeInt(v->Fields(16)->AsLargeInt());
        if (D(fDoc_SimbolContServ))
            D(fDoc_SimbolContServ)->SetAsString("(" + GetSimbolCont(v->Fields(16)->AsLargeInt(), KConst) + ")");
        // Only fills a gap: a value already on the line is kept here, though a GestAct column in
        // the source replaces it further down.
        if (D(fDoc_GestAct) && D(fDoc_GestAct)->AsLargeInt() == 0 && S("GestImplicita"))
            D(fDoc_GestAct)->SetAsLargeInt(S("GestImplicita")->AsLargeInt());
    }
    // 13
    if (fLINK_CodParinte >= 0)
        L(fLINK_CodParinte)->SetAsLargeInt(D(fDoc_Cod)->AsLargeInt());
    // The link is completed while the line is still unposted, so it holds the key the line has
    // been given by this point.
    L(fLINK_CodStins)->SetAsLargeInt(v->Fields(4)->AsLargeInt());
    auto pretLink = [&]
    {
        if (!L(fLINK_Pret))
            return;
        L(fLINK_Pret)->SetAsFloat(v->Fields(5)->AsFloat());
        if (L(fLINK_TipLink))
            L(fLINK_TipLink)->SetAsFloat(t);
    };
    pretLink();
    // Link and line are both stored before AfterArtSelected, so the handler finds a complete pair
    // in the tables.
    l->Post();
    d->Post();
    d->Edit();
    // 14
    if (AfterArtSelected)
        AfterArtSelected(d);
    TryToEdit(d);
    // 15
    if (D(fDoc_GestAct) && S("GestAct"))
    {
        // Replaces the default chosen earlier: on "S" lines even with 0, on the listed types only
        // when the source names a value.
        const int64_t g = S("GestAct")->AsLargeInt();
        if (v->Fields(14)->AsString() == "S")
            D(fDoc_GestAct)->SetAsLargeInt(g);
        else if ((In(t, {1, 2, 3, 4, 5}) || t == 19 || t == 20) && g != 0 && D(fDoc_GestImplicita))
            D(fDoc_GestImplicita)->SetAsLargeInt(g);
    }
    // 16
    coloana("UM1");
    // 17
    D(fDoc_Cant)->SetAsFloat(PrelObiectOriginal);
    // 18
    if (D(fDoc_CodLinieDocImp) && D(fDoc_TipDocImp) && D(fDoc_CodLinieDocImp)->AsLargeInt() > 0 &&
        D(fDoc_TipDocImp)->AsLargeInt() > 0)
        LivrareRetur();
    // LivrareRetur runs after the quantity is set, and CantComandat is copied after it, so the
    // ordered quantity takes whatever value that call left on the line.
    TryToEdit(d);
    // 19
    if (D(fDoc_CantComandat))
        D(fDoc_CantComandat)->SetAsFloat(D(fDoc_Cant)->AsFloat());
    // 20
    double PretPrel = 0;
    if (t == 53)
    {
        // Columns 66 to 69 do not mean the same for each document type: here 68 is a price in the
        // currency given by 69, while for type 26 further down it is a quantity.
        const double pret = v->Fields(5)->AsFloat(), puCorelat = v->Fields(67)->AsFloat();
        // Each setting is an order of preference among the source price, the correlated price and
        // the reference price, where 0 or less counts as missing. Setting 1 tries correlated,
        // reference, source; setting 4 tries source, reference, correlated. With source 0,
        // reference 8 and correlated 6, setting 1 gives 6 and setting 4 gives 8. Unlisted values
        // use the reference price alone.
        switch (ConstantaCuMesaje("PretCmdInt"))
        {
        case 1: PretPrel = puCorelat > 0 ? puCorelat : PURef > 0 ? PURef : pret; break;
        case 2: PretPrel = puCorelat; break;
        case 4: PretPrel = pret > 0 ? pret : PURef > 0 ? PURef : puCorelat; break;
        // Same order as 4, but the last choice allows for currency: without a currency code column
        // 67 is used as it stands, otherwise column 68 is converted at the rate for DataRef.
        case 5:
            if (pret > 0)
                PretPrel = pret;
            else if (PURef > 0)
                PretPrel = PURef;
            else if (v->Fields(69)->AsFloat() < 1)
                PretPrel = puCorelat;
            else
                PretPrel = v->Fields(68)->AsFloat() * GetCursMoneda(int32_t(v->Fields(69)->AsLargeInt()),
                                                                    int32_t(GetBancaProdV()),
                                                                    FormatDateTime("DD.MM.YYYY", DataRef));
            break;
        default: PretPrel = PURef; break;
        }
    }
    else if (t == 7)
    {
        PretPrel = v->Fields(5)->AsFloat();
        TField *m = S("MonedaAviz");
        // A price in foreign currency is converted with the loaded rates: 10 at a rate of 5 gives
        // 50. Without a rate it becomes 0, so that a foreign amount is not written as if it were
        // local.
        if (m && m->AsLargeInt() > 0)
        {
            if (ManCursuri && ManCursuri->Active() &&
                ManCursuri->Locate("CodBanca;CodMoneda",
                                   Variant(VarArrayOf({Variant(GetBancaProdV()), Variant(m->AsLargeInt())})), {}))
                PretPrel *= ManCursuri->FieldByName("Curs")->AsFloat();
            else
                PretPrel = 0;
        }
    }
    else
        PretPrel = GetPretPreluat();
    TryToEdit(d);
    // Same removal of the AdDim percentage as in CheckLegaturiObiectOriginal; the two must stay
    // alike, or refreshing a row would change the price that adding it had set.
    if (D(fDoc_AdDim))
        if (TField *ad = S("AdDim"))
            PretPrel = ad->AsFloat() == -100 ? 0 : PretPrel / ((ad->AsFloat() + 100) / 100);
    // 21: group D
    copiaza(fDoc_ZilePlata, "ZilePlata");
    copiaza(fDoc_TipPlata, "TipPlata");
    copiaza(fDoc_CodAuto, "CodAuto");
    copiaza(fDoc_PartLinie, "Partener");
    copiaza(fDoc_CodLocatieLinie, "CodLocatie");
    if (D(fDoc_CodLinieAviz))
        D(fDoc_CodLinieAviz)->SetAsLargeInt(v->Fields(4)->AsLargeInt());
    copiaza(fDoc_CodAviz, "CodDoc");
    copiaza(fDoc_CodFiscal, "CodFiscal");
    copiaza(fDoc_Cadou, "Cadou");
    copiaza(fDoc_CadouLink, "CadouLink");
    // 22
    if (In(t, {18, 24, 86}) && d->FindField("Rotunjire") && KConst &&
        KConst->SetRecordNartObj(v->Fields(6)->AsLargeInt()))
        Scrie(d->FindField("Rotunjire"), KConst->GetNArtObj()->FindField(t == 18 ? "RotValuta" : "Rotunjire"));
    // 23
    if (!(In(t, {19, 20, 21}) && Constanta("IgnorPretComanda") == 1))
        D(fDoc_Pret)->SetAsFloat(PretPrel);
    // 24
    if ((t == 7 && NotaReparatii) || t == 24)
    {
        if (t == 7)
            D(fDoc_Pret)->SetAsFloat(0);
        // CheckIndexFields posts the line when it finds its data, so the line is put back into
        // edit afterwards.
        CheckIndexFields();
        TryToEdit(d);
    }
    // 25
    if (l->FindField("CodComand1Orig") && S("CodComand1Orig") && ConstantaCuMesaje("RezervCmdOrig") == 1)
        Scrie(l->FindField("CodComand1Orig"), S("CodComand1Orig"));
    // 26
    TryToEdit(l);
    // CheckCant compares the link with this same formula. If the two differed, an unchanged row
    // would look changed at the next generation and its line quantity would be rewritten.
    L(fLINK_Cant)->SetAsFloat(SkipParitateSursa ? PrelObiectOriginal * v->Fields(28)->AsFloat()
                                                 : PrelObiectOriginal);
    pretLink();
    // 27: the caller's line engine converts quantity and price on the parity change
    if (!SkipParitateSursa)
        D(fDoc_Paritate)->SetAsFloat(v->Fields(28)->AsFloat());
    // 28
    if (UMCorelate(KConst) && D(fDoc_PretCorelat) && D(fDoc_UMCorelat) && D(fDoc_DenUMCorelat))
    {
        // The line moves to the main unit, and what it showed until now is kept in the correlated
        // fields. Type 26 brings those values from the source instead. The copies must come before
        // fDoc_UM and fDoc_DenUM are overwritten below.
        if (t == 26)
        {
            const int64_t um = v->Fields(66)->AsLargeInt();
            D(fDoc_UMCorelat)->SetAsLargeInt(um);
            String den;
            double par = 0;
            GetInfoUMSec(um, den, par);
            D(fDoc_DenUMCorelat)->SetAsString(den);
            D(fDoc_PretCorelat)->SetAsFloat(v->Fields(67)->AsFloat());
            if (D(fDoc_CantCorelat))
                D(fDoc_CantCorelat)->SetAsFloat(v->Fields(68)->AsFloat());
        }
        else
        {
            D(fDoc_UMCorelat)->SetAsLargeInt(D(fDoc_UM)->AsLargeInt());
            D(fDoc_DenUMCorelat)->SetAsString(D(fDoc_DenUM)->AsString());
            D(fDoc_PretCorelat)->SetAsFloat(D(fDoc_Pret)->AsFloat());
        }
        UMPrinc = GetCodUMPrincipala(v->Fields(11)->AsLargeInt());
        D(fDoc_UM)->SetAsLargeInt(GetCodUMSec(UMPrinc));
        D(fDoc_DenUM)->SetAsString(v->Fields(41)->AsString());
        D(fDoc_Paritate)->SetAsFloat(1);
    }
    // 29
    if (D(fDoc_CantUM1) && S("PreluatUMS"))
    {
        TField *um1 = S("UM1");
        const double prelUMS = S("PreluatUMS")->AsFloat();
        if (um1 && um1->AsLargeInt() >= 1 && UMIndependente(KConst) && prelUMS == 0)
        {
            // Nothing was taken in the second unit, so its quantity is shared out in proportion:
            // with CantUMS 10, 3 on this line and 1 in column 8, the line gets 10 x 3 / 4 = 7.5. A
            // zero total leaves the field as it is.
            const double cant = D(fDoc_Cant)->AsFloat(), numitor = cant + v->Fields(8)->AsFloat();
            if (numitor != 0)
                D(fDoc_CantUM1)->SetAsFloat(QlvRound(
                    (S("CantUMS") ? S("CantUMS")->AsFloat() : 0) * cant / numitor, 2));
        }
        else
            D(fDoc_CantUM1)->SetAsFloat(prelUMS);
    }
    TryToPost(d);
    TryToEdit(d);
    // 30
    const bool faraAdDim = t == 26 && Constanta("SkipAdDimCustodie") == 1 && S("Custodie") &&
                           S("Custodie")->AsFloat() != 0;
    if (!faraAdDim)
    {
        if (D(fDoc_AdDim) && S("AdDim"))
            D(fDoc_AdDim)->SetAsFloat(v->Fields(25)->AsFloat());
        if (D(fDoc_ProcDisc) && S("ProcDisc"))
            D(fDoc_ProcDisc)->SetAsFloat(v->Fields(26)->AsFloat());
    }
    // 31
    ScrieLinkSursa();
    if (UsePF && l->FindField("CodProgramF1"))
        Scrie(l->FindField("CodProgramF1"), S("CodProgramF1"));
    if (L(fLINK_CUSTODIE) && D(fDoc_Custodie))
        Scrie(D(fDoc_Custodie), S("Custodie"));
    // 32
    const int recno = d->RecNo();
    TryToPost(d);
    TryToPost(l);
    // Posting can move the cursor, for instance in a sorted table; the row number noted before is
    // restored so that AfterLineImported and the steps after it work from the same position.
    if (recno > 0 && d->RecNo() != recno)
        d->SetRecNo(recno);
    // 33
    if (AfterLineImported)
        AfterLineImported(d);
    // 34
    if (In(t, {19, 20, 21, 22}) && v->Fields(0)->AsString() == "DL" && d->FindField("DispLivr"))
    {
        TryToEdit(d);
        d->FieldByName("DispLivr")->SetAsInteger(1);
        TryToPost(d);
    }
    // 35
    if (AdaugaStornoCMDF)
    {
        CodLinieStinsa = int32_t(v->Fields(4)->AsLargeInt());
        AdaugaStornoCMDF(this);
    }
    // 36
    if (t != 14)
        GetListe(In(t, {1, 2, 18, 19, 20, 21, 22, 26}), true);
}

// Stores on the link what the source line said at the time it was taken, so it can be read without
// the source document. It leaves the link in edit; Adauga posts it.
void TESelAvizCmd::ScrieLinkSursa()
{
    TDataSet *v = ViewNesosite, *l = DocLink;
    auto S = [v](const char *n) { return v->FindField(n); };
    auto L = [l](int32_t p) { return Camp(l, p); };
    TryToEdit(l);
    // Price and quantity are converted in opposite directions, so their product holds: price 60
    // and quantity 2 at parity 12 become 5 and 24, both worth 120. With parity 0 the price is left
    // undivided.
    const double paritate = v->Fields(28)->AsFloat();
    if (L(fLINK_MonedaAviz) && S("MonedaAviz"))
        L(fLINK_MonedaAviz)->SetAsLargeInt(v->Fields(17)->AsLargeInt());
    if (L(fLINK_CursAviz) && S("CursAviz"))
        L(fLINK_CursAviz)->SetAsFloat(v->Fields(18)->AsFloat());
    // the source values go back to the source line's own unit
    if (L(fLINK_PretAviz))
        L(fLINK_PretAviz)->SetAsFloat(paritate != 0 ? v->Fields(5)->AsFloat() / paritate : v->Fields(5)->AsFloat());
    if (L(fLINK_CantAviz))
        L(fLINK_CantAviz)->SetAsFloat(v->Fields(7)->AsFloat() * paritate);
    if (L(fLINK_TVAAviz) && S("TVAAviz"))
        L(fLINK_TVAAviz)->SetAsFloat(v->Fields(19)->AsFloat());
    Scrie(L(fLINK_DATAAVIZ), v->Fields(3));
    Scrie(L(fLINK_CUSTODIE), S("Custodie"));
    Scrie(L(fLINK_ContServ), S("ContServ"));
    Scrie(L(fLINK_SubunitAviz), S("CodSubunit"));
    Scrie(L(fLINK_TipTVAAviz), S("TipTVA"));
    Scrie(L(fLINK_ProcDiscAviz), S("ProcDisc"));
    Scrie(L(fLINK_DataComanda), v->Fields(3));
    Scrie(L(fLINK_Termen), v->Fields(15));
    Scrie(L(fLINK_CodLinieComanda), v->Fields(48));
}

// Fills the equipment fields of the line from the row's CodComanda1. The subquery picks, for each
// asset, the latest mifix1 period that is not after the working month, and the left joins keep
// equipment that has no asset record.
void TESelAvizCmd::CheckIndexFields()
{
    const TAnLuna luna = fg_AnLuna_Lucru(Qlv32_MainSQLConnection);
    // Year and month become one number that sorts correctly across years: December 2023 is 24288,
    // January 2024 is 24289. The SQL builds its periods the same way.
    const String cod = IntToStr(luna.An * 12 + luna.Luna);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT U2C.INDEXC, OBJ.DENUMIRE, m1.codanalizanod, m1.codcentru FROM UTILAJE2C U2C "
                 "INNER JOIN UTILAJE2 U2 ON U2C.CODUTILAJ2 = U2.CODUTILAJ2 "
                 "INNER JOIN UTILAJE U ON U2.CODUTILAJ = U.CODUTILAJ "
                 "INNER JOIN nartobj obj ON obj.CODOBIECT = U.CODOBIECT "
                 "LEFT JOIN mifix m ON U.NrInventar = m.nrinventar "
                 "LEFT JOIN (SELECT codmifix, MAX(anstart * 12 + lunastart) perioada FROM mifix1 "
                 "WHERE anstart * 12 + lunastart <= " + cod + " GROUP BY codmifix) mp ON mp.codmifix = m.codmifix "
                 "LEFT JOIN mifix1 m1 ON m1.codmifix = mp.codmifix AND m1.anstart * 12 + m1.lunastart = mp.perioada "
                 "LEFT JOIN nirstoc ns ON obj.codobiect = ns.codobiect AND m1.codnirstoc = ns.codnirstoc "
                 "WHERE U2C.CodComanda1 = :COD");
    q.ParamByName("COD").SetAsLargeInt(ViewNesosite->FieldByName("CodComanda1")->AsLargeInt());
    q.Open();
    // No match or several matches leave the line untouched, as there would be no single equipment
    // to write.
    if (q.RecordCount() != 1)
        return;
    TryToEdit(DocTbl);
    auto D = [this](int32_t p) { return Camp(DocTbl, p); };
    if (D(fDOC_IndexInterventie))
        Scrie(D(fDOC_IndexInterventie), q.Fields(0));
    // Editable only while the line's key is 0 or negative.
    if (D(fDOC_IndexEditabil))
        D(fDOC_IndexEditabil)->SetAsInteger(DocTbl->Fields(0)->AsFloat() <= 0 ? 1 : 0);
    Scrie(D(fDOC_Utilaj), q.Fields(1));
    Scrie(D(fDoc_CodAnalizaNod), q.Fields(2));
    Scrie(D(fDOC_CodCentru), q.Fields(3));
    TryToPost(DocTbl);
}

// Lets the caller's handler delete the line DocTbl stands on, with DeleteFromSelAvizCmd marking
// where the request came from. True means only that a handler exists, not that the line is gone,
// so loops that depend on it compare record counts.
bool TESelAvizCmd::StergePrinApelant()
{
    if (!DoDeleteDocRecord)
        return false;
    TSteag s(DeleteFromSelAvizCmd);
    DoDeleteDocRecord(this);
    return true;
}

// Reached when the row is still taken but nothing remains for the original article. It breaks only
// that article's pair and leaves the links of the equivalents. The two special kinds are left out
// because their links are not tied to an article's line.
void TESelAvizCmd::RupeLegaturiObiectOriginal(int64_t LinieStinsa)
{
    if (In(FTipDoc, {mArticoleCompuse, mImbMifix}))
        return;
    TFaraFiltru f{DocLink};
    if (!PozitionareDocLink(LinieStinsa, ObiectOriginal))
        return;
    if (!StergePrinApelant())
        DocLink->Delete();
}

// Removes everything generated from a source line set back to 0, whatever article each line
// carries.
void TESelAvizCmd::RupeToateLegaturile(int64_t LinieStinsa)
{
    if (LegaturiSpeciale(LinieStinsa, true))
        return;
    TDataSet *c = DocLinkClone();
    TFaraFiltru f{c};
    Filtreaza(c, DocLink->Fields(fLINK_CodStins)->FieldName() + " = " + IntToStr(LinieStinsa));
    const String cheie = DocTbl->Fields(fDoc_Cod)->FieldName();
    // every linked line goes; the walk stops when a deletion leaves its link (no handler to take it)
    while (!c->IsEmpty() && !c->Eof())
    {
        const Variant parinte = c->Fields(fLINK_CodParinte)->Value();
        // Taken before the deletion: if the handler refuses, the count stays the same after Resync
        // and the loop ends instead of retrying the same link endlessly.
        const int inainte = c->RecordCount();
        if (!DocTbl->Locate(cheie, parinte, {}))
            break;
        if (!StergePrinApelant())
        {
            DocTbl->Delete();
            break;
        }
        c->Resync();
        if (c->RecordCount() >= inainte)
            break;
        c->First();
    }
    if (RupeLegaturiStornoCMDF)
    {
        CodLinieStinsa = int32_t(LinieStinsa);
        RupeLegaturiStornoCMDF(this);
    }
}

// ---- composite articles (kind 99)

void TESelAvizCmd::CheckLegaturiArticolCompus(int64_t LinieStinsa)
{
    TFaraFiltru f{DocLink};
    Filtreaza(DocLink, DocLink->Fields(fLINK_CodStins)->FieldName() + " = " + IntToStr(LinieStinsa));
    if (DocLink->RecordCount() == 1)
    {
        TField *lc = DocLink->Fields(fLINK_Cant);
        if (lc->AsFloat() == PrelObiectOriginal)
            return;
        const double oldCant = lc->AsFloat();
        const int64_t stins = DocLink->Fields(fLINK_CodStins)->AsLargeInt();
        TryToEdit(DocLink);
        lc->SetAsFloat(PrelObiectOriginal);
        TryToPost(DocLink);
        // From 0 there is no ratio to scale by, so the materials keep their quantities.
        if (oldCant == 0)
            return;
        for (DocTbl->First(); !DocTbl->Eof(); DocTbl->Next())
            if (DocTbl->Fields(fDoc_CodLivr1ProdVal)->AsLargeInt() == stins)
            {
                TryToEdit(DocTbl);
                // Scales the line's present quantity rather than the recipe's, so manual
                // corrections are carried along in proportion: the link going from 4 to 6 turns a
                // material of 10 into 6 x 10 / 4 = 15.
                DocTbl->Fields(fDoc_Cant)->SetAsFloat(
                    QlvRound(PrelObiectOriginal * DocTbl->Fields(fDoc_Cant)->AsFloat() / oldCant, 7));
                TryToPost(DocTbl);
            }
        return;
    }
    DocLink->SetFiltered(false);
    DocLink->Append();
    DocLink->Fields(0)->Clear();
    DocLink->Fields(fLINK_CodStins)->SetAsLargeInt(ViewNesosite->Fields(4)->AsLargeInt());
    DocLink->Fields(fLINK_Cant)->SetAsFloat(PrelObiectOriginal);
    if (Camp(DocLink, fLINK_CodDocMaster))
        DocLink->Fields(fLINK_CodDocMaster)->SetAsLargeInt(CodDocMaster);
    DocLink->Post();
    // Cumulated materials are added once for all rows, at the end of GenereazaInregistrari.
    if (!MaterialeCumulate)
        AdaugaMateriale();
}

// Adds one document line for each material of the current composite row. A row with a project
// (CODPROIECT of 1 or more) reads Materiale2, the others Materiale1; if that set is not open, no
// lines are added. The sets are scanned whole and matched on CODLIVR1.
void TESelAvizCmd::AdaugaMateriale()
{
    TDataSet *v = ViewNesosite;
    TField *proiect = v->FindField("CODPROIECT");
    TQlvDBSQLTable *m = proiect && proiect->AsFloat() >= 1 ? Materiale2.get() : Materiale1.get();
    if (!m || !m->Active())
        return;
    const int64_t linie = v->Fields(4)->AsLargeInt();
    auto D = [this](int32_t p) { return Camp(DocTbl, p); };
    auto M = [m](const char *n) { return m->FieldByName(n); };
    for (m->First(); !m->Eof(); m->Next())
    {
        if (M("CODLIVR1")->AsLargeInt() != linie)
            continue;
        DocTbl->Append();
        if (D(fDoc_NrDocLink))
            D(fDoc_NrDocLink)->SetAsString(v->Fields(0)->AsString() + v->Fields(1)->AsString());
        if (D(fDoc_CodLivr1ProdVal))
            D(fDoc_CodLivr1ProdVal)->SetAsLargeInt(linie);
        D(fDoc_TipLinie)->SetAsString(M("TipLinie")->AsString());
        D(fDoc_CodObiect)->SetAsLargeInt(M("CodObiect")->AsLargeInt());
        D(fDoc_DenObiect)->SetAsString(M("DenObiect")->AsString());
        D(fDoc_Paritate)->SetAsFloat(1);
        Scrie(D(fDoc_ProcTVA), M("ProcTVA"));
        Scrie(D(fDoc_UM), M("UMSec"));
        Scrie(D(fDoc_DenUM), M("DenUM"));
        Scrie(D(fDoc_CodTVA), M("CodTVA"));
        if (D(fDoc_GestImplicita) && KConst)
        {
            const int64_t art = GetArtOfObject(M("CodObiect")->AsLargeInt(), KConst);
            if (art != 0 && KConst->SetRecordNart(art))
            {
                const int64_t g = KConst->GetNArt()->FieldByName("GestImplicita")->AsLargeInt();
                if (AccesLaGestiunea(g))
                    D(fDoc_GestImplicita)->SetAsLargeInt(g);
            }
        }
        if (M("TipLinie")->AsString() == "S")
        {
            Scrie(D(fDoc_ContServiciu), M("ContServiciu"));
            if (D(fDoc_SimbolContServ))
                D(fDoc_SimbolContServ)->SetAsString("(" + GetSimbolCont(M("ContServiciu")->AsLargeInt(), KConst) +
                                                    ")");
            Scrie(D(fDoc_GestAct), M("GestImplicita"));
        }
        const double prod = M("CantProd")->AsFloat();
        // The material quantity is stated for CantProd units of the composite: 10 for 5 units,
        // with 3 taken, gives 3 x 10 / 5 = 6. A CantProd of 0 gives 0 instead of a division by
        // zero.
        D(fDoc_Cant)->SetAsFloat(prod != 0 ? QlvRound(PrelObiectOriginal * M("Cant")->AsFloat() / prod, 7) : 0);
        if (TField *cc = DocTbl->FindField("CantCorelat"))
            cc->SetAsFloat(PrelObiectOriginal);
        DocTbl->Post();
        if (AfterLineImported)
            AfterLineImported(DocTbl);
    }
}

// Removes a composite row's material lines first and its links after them. When materials are
// cumulated only the links go, since a line may then serve several rows and StergeToateMaterialele
// has already dealt with them.
void TESelAvizCmd::RupeToateLegaturileArticoleCompuse(int64_t LinieStinsa)
{
    TDataSet *c = DocLinkClone();
    TFaraFiltru f{c};
    Filtreaza(c, DocLink->Fields(fLINK_CodStins)->FieldName() + " = " + IntToStr(LinieStinsa));
    while (!c->IsEmpty())
    {
        if (!MaterialeCumulate)
        {
            DocTbl->First();
            while (!DocTbl->Eof())
            {
                // After a deletion the cursor already stands on the following line, so Next is
                // called only for a line that was passed over; calling it each time would skip
                // neighbours.
                if (DocTbl->Fields(fDoc_CodLivr1ProdVal)->AsLargeInt() != LinieStinsa || !StergePrinApelant())
                    DocTbl->Next();
            }
        }
        c->First();
        c->Delete();
    }
}

// Empties the document's lines before cumulated materials are rebuilt. Without a delete handler
// nothing is removed.
void TESelAvizCmd::StergeToateMaterialele()
{
    if (!DoDeleteDocRecord)
        return;
    DocTbl->First();
    while (!DocTbl->IsEmpty())
    {
        const int inainte = DocTbl->RecordCount();
        StergePrinApelant();
        // a handler that kept the line would loop forever
        if (DocTbl->RecordCount() >= inainte)
            break;
        DocTbl->First();
    }
}

// ---- fixed-asset improvements (kind 100)

String TESelAvizCmd::NumeColImbMFLink()
{
    switch (ViewNesosite->FieldByName("TipDoc")->AsInteger())
    {
    case 14: return "CODIES1";
    case 35: return "CODNC1";
    case 36: return "CODMIFIX";
    default: return "CODINTR1";
    }
}

// Keeps one link per source row and creates no document line: a new link is attached to the line
// DocTbl stands on, so that cursor must be on the intended line when the rows are generated.
void TESelAvizCmd::CheckLegaturiImbMF(int64_t LinieStinsa)
{
    TFaraFiltru f{DocLink};
    const String col = NumeColImbMFLink();
    Filtreaza(DocLink, col + " = " + IntToStr(LinieStinsa));
    if (DocLink->RecordCount() == 1)
    {
        if (DocLink->Fields(fLINK_Cant)->AsFloat() != PrelObiectOriginal)
        {
            TryToEdit(DocLink);
            DocLink->Fields(fLINK_Cant)->SetAsFloat(PrelObiectOriginal);
            TryToPost(DocLink);
        }
        return;
    }
    // The filter is dropped before the append, because the new record does not match it until its
    // key column is filled in.
    DocLink->SetFiltered(false);
    DocLink->Append();
    DocLink->Fields(fLINK_CodParinte)->SetAsLargeInt(DocTbl->Fields(fDoc_Cod)->AsLargeInt());
    DocLink->FieldByName(col)->SetAsLargeInt(ViewNesosite->Fields(4)->AsLargeInt());
    DocLink->Fields(fLINK_Cant)->SetAsFloat(PrelObiectOriginal);
    DocLink->Post();
}

// Deletes only the links; the document line they point to stays, as it was not generated from
// these rows.
void TESelAvizCmd::RupeToateLegaturileImbMF(int64_t LinieStinsa)
{
    // a caller without the source type's column holds no such link
    if (!DocLink->FindField(NumeColImbMFLink()))
        return;
    TDataSet *c = DocLinkClone();
    TFaraFiltru f{c};
    Filtreaza(c, NumeColImbMFLink() + " = " + IntToStr(LinieStinsa));
    while (!c->IsEmpty())
    {
        c->First();
        c->Delete();
    }
}
