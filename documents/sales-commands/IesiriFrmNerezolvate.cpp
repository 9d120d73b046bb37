// The sales window's commands on unresolved deliveries: deleting delivery groups (all, the unresolved ones, or
// those and every line of an order that lost one) with the lines balanced to what is left and the deleted groups
// kept for their list; giving unresolved groups a management unit or accounting type; splitting an unresolved
// quantity into a line of its own; the transfer and the stock increase that bring the missing stock.
#include "documents/outputs/IesiriFrm.h"

#include "documents/QlvDBDocObj.h"
#include "documents/generator/LivrareNeoperata.h"
#include "documents/inputs/IntrariCols.h"
#include "documents/outputs/IesiriCols.h"
#include "documents/outputs/IesiriFrmUtil.h"
#include "documents/printlists/ListFactIes.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/ListUtils.h"
#include "pricing/DiscUnit.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsLivrare.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/Validatori.h"

#include <memory>
#include <vector>

using iesirifrm::Intreg;
using iesirifrm::Nr;

namespace
{
// int64_t is long on some platforms and long long on others; the cast fixes one type, so the same
// Variant constructor is chosen everywhere.
Variant VN(int64_t Cod) { return Variant(static_cast<long long>(Cod)); }

// Opens the record for editing unless it is already being edited or inserted, so a record under
// insertion stays one. The caller still has to post.
void EditN(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}

// The deletion commands change lines and groups only while the document header itself is being
// inserted or edited.
bool InEditareNet(TQlvDBMasterTable *h) { return h->State() == dsInsert || h->State() == dsEdit; }

// The current delivery group deleted through the delivery-lines engine; false when it stayed (the walk moves on).
bool StergeGrup(TNIR_LIVR_Obj *Livr, TDataSet *g)
{
    // The key is taken before the deletion, because afterwards the cursor stands on another
    // record.
    const int64_t cod = g->Fields(fLIVRTOT_CodLivrTot)->AsLargeInt();
    Livr->DocArtObj->DeleteRecord(true);
    // The check runs on an unfiltered clone. A group that a filter merely hides is still found and
    // not reported as deleted, and the search does not move the cursor the caller is walking with.
    TMemTable c(nullptr);
    c.CloneCursor(*g);
    c.SetFiltered(false);
    return !c.Locate("CodLivrTot", VN(cod));
}
} // namespace

void TFrmIesiri::UltimaComandaLivr(TObject *Sender)
{
    // A call that does not come from a menu item leaves the button's remembered command as it was.
    if (auto *i = dynamic_cast<TMenuItem *>(Sender); i && SpeedBtnLivr)
        SpeedBtnLivr->SpeedBTN_LastMenuItem = i;
}

// ---- deletion ----

void TFrmIesiri::Stergerearticoledepelivrare1Click(TObject *Sender)
{
    UltimaComandaLivr(Sender);
    TIesiriDB *m = Modul();
    if (!InEditareNet(m->IesTable) || !LIVR_Obj || !LIVR_Obj->DocArtObj)
        return;
    TDataSet *g = m->LivrTot;
    g->First();
    // Next is called only when the group stayed. After a deletion the cursor is already on the
    // following group: with A, B, C, deleting A leaves it on B, and a Next there would skip B.
    // Every pass removes a group or moves on, so the loop ends.
    while (!g->Eof())
        if (!StergeGrup(LIVR_Obj, g))
            g->Next();
}

void TFrmIesiri::Stergerearticolenerezolvatedepelivrare1Click(TObject *Sender)
{
    UltimaComandaLivr(Sender);
    StergereArticoleNerezolvate(Sender, false);
}

void TFrmIesiri::Stergeredepecomenzifarastoc1Click(TObject *Sender)
{
    UltimaComandaLivr(Sender);
    StergereArticoleNerezolvate(Sender, true);
}

// Works in four stages that depend on their order: the order lookup and the list table are
// prepared, the unresolved groups are recorded and deleted, the lines are balanced against what
// remains, and the list of deleted groups is offered. With AnalizaComenzi, an order that had an
// unresolved group loses all its "=" lines in this document.
void TFrmIesiri::StergereArticoleNerezolvate(TObject *, bool AnalizaComenzi)
{
    TIesiriDB *m = Modul();
    TQlvDBMasterTable *h = m->IesTable;
    TDataSet *g = m->LivrTot, *l = m->Iesiri1;
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    TStringList comenzi;
    std::unique_ptr<TQlvDBSQLTable> tmpComenzi;
    // MakeTmpComenzi: each order line linked to the document, with its order
    if (AnalizaComenzi)
    {
        // Emptied first, because the query below joins whatever codes stand in this table, and
        // leftovers would bring in order lines foreign to the document.
        CurataTabla("TMP_MANEVRA", c);
        TMemTable link(nullptr);
        link.CloneCursor(*m->IesLink);
        SetCoduriFiltru(&link, "CODLINIECOMANDA", tfAll, true, {}, c);
        tmpComenzi = std::make_unique<TQlvDBSQLTable>(nullptr);
        tmpComenzi->SetConnection(c);
        tmpComenzi->SetSQLText("SELECT CODUNIC, C1.CODCOMANDA FROM <OWNER>.TMP_MANEVRA M, <OWNER>.COMANDA1 C1 "
                               "WHERE M.CODUNIC = C1.CODCOMANDA1");
        tmpComenzi->Open();
        // FindKey searches by the index fields, so this makes the order line's code the search key
        // from which CodComanda is then read.
        tmpComenzi->SetIndexFieldNames("CodUnic");
    }
    // CurataTemporar
    c->ExecuteDirect("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\rBEGIN\r DELETE FROM TMP_LIVR_NEREZOLVATE;COMMIT;\rEND;\r");
    // Counts the groups really deleted. When it stays 0, for instance because the engine kept them
    // all, the lines and the discount are left untouched.
    int sterse = 0;
    if (InEditareNet(h) && LIVR_Obj && LIVR_Obj->DocArtObj)
    {
        const String client = GetDenumire(h->Fields(fIESIRI_Partener)->AsLargeInt(), "CODPART", "DEN_PART", "NPART");
        g->First();
        while (!g->Eof())
        {
            if (g->Fields(fLIVRTOT_StocRezolvat)->AsInteger() != 0)
            {
                g->Next();
                continue;
            }
            // The order line's code has to be read while the group still exists. Each order goes
            // into the list once; the balancing step later asks the list which lines must go
            // entirely.
            const int64_t linieCmd = g->Fields(fLIVRTOT_CodLinieComanda)->AsLargeInt();
            if (AnalizaComenzi && linieCmd != 0 && tmpComenzi->FindKey({VN(linieCmd)}))
            {
                const int64_t cmd = Intreg(tmpComenzi.get(), "CodComanda");
                if (cmd != 0 && comenzi.IndexOf(IntToStr(cmd)) < 0)
                    comenzi.Add(IntToStr(cmd));
            }
            // ScrieInTemporar
            String comanda;
            {
                // The line is searched through a clone, so the position of the lines' own cursor
                // is kept. If it is not found, the order text stays empty.
                TMemTable cl(nullptr);
                cl.CloneCursor(*l);
                if (cl.Locate("CodIes1", VN(g->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt())))
                    comanda = cl.Fields(fIESIRI1_Nrdoclink)->AsString();
            }
            TQlvDBSQLTable ins(nullptr);
            ins.SetConnection(c);
            // PostgreSQL's session table takes the row outside any open transaction of the session already
            const String insert = "INSERT INTO TMP_LIVR_NEREZOLVATE (SERIEFACTURA, NRFACTURA, DENOBIECT, CANT, DENUM, "
                                  "CLIENT, COMANDA, CODPART, CODOBIECT, CODUM1) VALUES (:S, :N, :D, :C, :U, :CL, :CO, "
                                  ":P, :O, :UM)";
            // In the anonymous block the insert commits in its own transaction, so the row is kept
            // for the list whatever becomes of the document's changes.
            ins.SetSQLText(Quelvar_POSTGRES ? insert
                                            : "DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\rBEGIN\r " + insert +
                                                  ";COMMIT;\rEND;\r");
            ins.ParamByName("S").SetAsString(h->Fields(fIESIRI_Seriadoc)->AsString());
            ins.ParamByName("N").SetAsFloat(h->Fields(fIESIRI_Nrdoc)->AsFloat());
            ins.ParamByName("D").SetAsString(
                StringReplace(g->Fields(fLIVRTOT_DenObiect)->AsString(), "'", " ", {rfReplaceAll}));
            ins.ParamByName("C").SetAsFloat(g->Fields(fLIVRTOT_Cant)->AsFloat());
            ins.ParamByName("U").SetAsString(g->Fields(fLIVRTOT_DenUM)->AsString());
            ins.ParamByName("CL").SetAsString(client);
            ins.ParamByName("CO").SetAsString(comanda);
            ins.ParamByName("P").SetAsLargeInt(h->Fields(fIESIRI_Partener)->AsLargeInt());
            ins.ParamByName("O").SetAsLargeInt(g->Fields(fLIVRTOT_CodObiect)->AsLargeInt());
            ins.ParamByName("UM").SetAsLargeInt(g->Fields(fLIVRTOT_UmSec)->AsLargeInt());
            ins.ExecSQL();
            // The row for the list is written before this call, since the group's fields are gone
            // once it succeeds. As in the other deletion, the cursor is moved by hand only when
            // the group stayed.
            if (StergeGrup(LIVR_Obj, g))
                ++sterse;
            else
                g->Next();
        }
        if (sterse > 0)
        {
            // Echilibreaza_Iesiri1_LivrTot, from the last line back
            auto fortat = [&]() -> bool
            {
                // Tells whether the current line belongs to an order that had an unresolved group.
                // A line with no link record, or whose order line is not in the lookup, counts as
                // not belonging to one.
                if (!AnalizaComenzi)
                    return false;
                TMemTable link(nullptr);
                link.CloneCursor(*m->IesLink);
                if (!link.Locate("CodIes1", VN(l->Fields(fIESIRI1_Codies1)->AsLargeInt())))
                    return false;
                if (!tmpComenzi->FindKey({VN(Intreg(&link, "CodLinieComanda"))}))
                    return false;
                const int64_t cmd = Intreg(tmpComenzi.get(), "CodComanda");
                return cmd != 0 && comenzi.IndexOf(IntToStr(cmd)) >= 0;
            };
            // the lines' keys from the last back, each line then found again by its key
            std::vector<int64_t> chei;
            {
                // The keys are collected in advance because the loop below edits and deletes
                // lines, which would disturb a walk over the same records.
                TMemTable cl(nullptr);
                cl.CloneCursor(*l);
                for (cl.Last(); !cl.Bof(); cl.Prior())
                {
                    chei.push_back(cl.Fields(fIESIRI1_Codies1)->AsLargeInt());
                    // Ends the walk at the first record without waiting for Prior to report the
                    // beginning.
                    if (cl.RecNo() <= 1)
                        break;
                }
            }
            for (const int64_t cod : chei)
            {
                // A line that disappeared together with an earlier one is skipped, and so is any
                // line whose type is not "=".
                if (!l->Locate("CodIes1", VN(cod)) || l->Fields(fIESIRI1_Tiplinie)->AsString() != "=")
                    continue;
                // Sums what is still delivered for the line, each group converted by its own
                // parity: 2 at parity 12 and 3 at parity 1 give 27.
                double livrat = 0;
                {
                    TMemTable gc(nullptr);
                    gc.CloneCursor(*g);
                    gc.SetFilter("CODIESINT1 = " + IntToStr(cod));
                    gc.SetFiltered(true);
                    for (gc.First(); !gc.Eof(); gc.Next())
                        livrat += gc.Fields(fLIVRTOT_Cant)->AsFloat() * gc.Fields(fLIVRTOT_Paritate)->AsFloat();
                }
                const double paritate = l->Fields(fIESIRI1_Paritate)->AsFloat();
                // A line with something left, and not condemned with its order, is corrected and
                // kept; the others fall through to the deletion below. A line with no remaining
                // groups has a sum of 0 and is deleted too.
                if (livrat != 0 && !fortat())
                {
                    if (livrat != l->Fields(fIESIRI1_Cant)->AsFloat() * paritate)
                    {
                        EditN(l);
                        // The sum is turned back into the line's unit: 27 at parity 12 becomes
                        // 2.25, whatever quantity the line had before. A parity of 0 is taken as 1
                        // to avoid dividing by zero.
                        l->Fields(fIESIRI1_Cant)->SetAsFloat(livrat / (paritate != 0 ? paritate : 1));
                        l->Post();
                        // Read again after the post, so the links follow the quantity the line
                        // really holds. They store it multiplied by the parity, 2.25 * 12 = 27 in
                        // the same example.
                        const double cantLink = l->Fields(fIESIRI1_Cant)->AsFloat() * paritate;
                        // Either link table may be absent or closed for this document, and a line
                        // may have no record in it; each case is simply passed over.
                        for (TDataSet *legatura :
                             {static_cast<TDataSet *>(m->IesLink), static_cast<TDataSet *>(m->IESVALLINK)})
                            if (legatura && legatura->Active() && legatura->Locate("CodIes1", VN(cod)))
                            {
                                legatura->Edit();
                                legatura->FieldByName("Cant")->SetAsFloat(cantLink);
                                legatura->Post();
                            }
                        if (TipDoc() == 23)
                            CalculeazaPretIes(cod);
                    }
                    continue;
                }
                // For document type 24 the value link is removed before its line, while cod still
                // leads to it.
                if (h->Fields(fIESIRI_Tipdoc)->AsInteger() == 24 && m->IESVALLINK &&
                    m->IESVALLINK->Locate("CodIes1", VN(cod)))
                    m->IESVALLINK->Delete();
                // The Locate at the top of the loop put the lines' cursor on this line, and the
                // deletion acts on that current record. Without an article engine the record is
                // deleted directly.
                if (DocArtObj)
                    DocArtObj->DeleteRecord(true);
                else
                    l->Delete();
            }
            // Done once, after all the lines have their final quantities or are gone.
            if (DiscObj)
                DiscObj->CalculDiscountTotal(false);
        }
    }
    // CheckListareNerezolvate
    if (iesirifrm::In(TipDoc(), {19, 20, 24}) && Constanta("ListareNerezolvate") == 1 &&
        MultiLangMsgDlg("Listezi articolele sterse ?", "Info", mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) ==
            mrYes &&
        CereVerLista(396, this, false, "Versiuni posibile", false))
    {
        auto lista = std::make_unique<TListLivrNerez>(this, 396, false);
        lista->DoListare(String());
    }
}

// ---- management unit and accounting type ----

void TFrmIesiri::Rezolvarelivraricugestiunenedefinita1Click(TObject *Sender)
{
    UltimaComandaLivr(Sender);
    SetGestLivrFaraGest();
}

void TFrmIesiri::Rezolvarelivraricutipcontabilnedefinit1Click(TObject *Sender)
{
    UltimaComandaLivr(Sender);
    SetCodIoArtLivrFaraGest();
}

// Fills in only the groups whose management unit is 0; those that have one keep it. A cancelled
// choice changes nothing.
void TFrmIesiri::SetGestLivrFaraGest()
{
    TDataSet *ales = nullptr;
    // When the AlegeDinCautare hook is set, it supplies the chosen record in place of the search
    // window.
    if (AlegeDinCautare)
        ales = AlegeDinCautare(DCGest);
    else if (DCGest && DCGest->Props())
    {
        QChar k(13);
        if (DCGest->Props()->ShowSearch(k, this, -1, 0, -1) == mrOk)
            ales = DCGest->Props()->View();
    }
    if (!ales)
        return;
    // Code and name are read once, before the walk, and used for all the groups.
    const int64_t gest = Intreg(ales, "CodGest");
    const String den = iesirifrm::Text(ales, "Den_Gest");
    TDataSet *g = Modul()->LivrTot;
    for (g->First(); !g->Eof(); g->Next())
        if (g->Fields(fLIVRTOT_Gest)->AsLargeInt() == 0)
        {
            g->Edit();
            g->Fields(fLIVRTOT_Gest)->SetAsLargeInt(gest);
            // This field holds two names separated by a carriage return, the management unit first
            // and the accounting type second. Both parts are written again, the second from the
            // group's own type code.
            g->Fields(fLIVRTOT_DenGestIoArt)
                ->SetAsString(den + "\r" + GetDenIoArt(g->Fields(fLIVRTOT_CodIoArt)->AsLargeInt()));
            g->Post();
        }
}

// The counterpart of SetGestLivrFaraGest for accounting types: it touches only groups whose type
// code is 0 and does nothing if no type is chosen.
void TFrmIesiri::SetCodIoArtLivrFaraGest()
{
    TDataSet *ales = nullptr;
    TQlvDBDataViewProps *p = ValidareIoArt ? ValidareIoArt->IoArtProps : nullptr;
    if (AlegeDinCautare)
        ales = AlegeDinCautare(nullptr);
    else if (p)
    {
        QChar k(13);
        if (p->ShowSearch(k, this, -1, 0, -1) == mrOk)
            ales = p->View();
    }
    if (!ales)
        return;
    const int64_t io = Intreg(ales, "CodIoArt");
    TDataSet *g = Modul()->LivrTot;
    for (g->First(); !g->Eof(); g->Next())
        if (g->Fields(fLIVRTOT_CodIoArt)->AsLargeInt() == 0)
        {
            const bool valoric = g->Fields(fLIVRTOT_MG)->AsInteger() == 5;
            g->Edit();
            g->Fields(fLIVRTOT_CodIoArt)->SetAsLargeInt(io);
            g->Fields(fLIVRTOT_DenGestIoArt)
                ->SetAsString(GetDenGest(g->Fields(fLIVRTOT_Gest)->AsLargeInt()) + "\r" + GetDenIoArt(io));
            // A group whose MG is 5 counts as resolved once it has an accounting type. The others
            // keep their StocRezolvat, so the deletion of unresolved groups can still take them.
            if (valoric)
                g->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(1);
            g->Post();
        }
}

void TFrmIesiri::Setaregestiunelaarticolelenerezolvate1Click(TObject *Sender)
{
    UltimaComandaLivr(Sender);
    if (Livrari)
        Livrari->Select_Gest_Nerezolvate(DCGest ? DCGest->Props() : nullptr, LLivrTot);
}

void TFrmIesiri::Setaretipcontabillaarticolelenerezolvate1Click(TObject *Sender)
{
    // The right is tested before the command is remembered, so a refused user does not get it as
    // the button's last command.
    if (AccesDenied("TIPCONTNEDESC"))
        return;
    UltimaComandaLivr(Sender);
    if (Livrari)
        Livrari->Select_IoArt_Nerezolvate(ValidareIoArt ? ValidareIoArt->IoArtProps : nullptr, LLivrTot, false);
}

void TFrmIesiri::Setaretipcontabilintermediarlaarticolelenevalorice1Click(TObject *Sender)
{
    // Unlike the previous command, this one also needs the document in editing, and it passes true
    // as the last argument to the same engine call.
    if (!InEditare() || AccesDenied("TIPCONTINTERM"))
        return;
    UltimaComandaLivr(Sender);
    if (Livrari)
        Livrari->Select_IoArt_Nerezolvate(ValidareIoArt ? ValidareIoArt->IoArtProps : nullptr, LLivrTot, true);
}

void TFrmIesiri::Setaretipcontabilonorarevaloriclaarticolelenerezolvate1Click(TObject *Sender)
{
    UltimaComandaLivr(Sender);
    // The accounting type comes from a constant instead of a search. Zero means none is set, and
    // the command then ends without changing any group.
    const int64_t io = Constanta("CodIoArtVal");
    if (AccesDenied("TIPCONTNEDESC") || io == 0)
        return;
    const String den = GetDenumire(io, "CODIOART", "DEN_IOART", "IOART");
    TDataSet *g = Modul()->LivrTot;
    for (g->First(); !g->Eof(); g->Next())
    {
        // the delivery engine may refuse a group: the command stops, the groups changed stay changed
        if (Livrari && !Livrari->ModificareLivrareValida())
            Abort();
        if (g->Fields(fLIVRTOT_StocRezolvat)->AsInteger() != 0)
            continue;
        g->Edit();
        g->Fields(fLIVRTOT_CodIoArt)->SetAsLargeInt(io);
        // Only the accounting type's name is replaced; the part before the carriage return is
        // taken from the text already there.
        g->Fields(fLIVRTOT_DenGestIoArt)
            ->SetAsString(TLivrare::GetDenGestX(g->Fields(fLIVRTOT_DenGestIoArt)->AsString()) + "\r" + den);
        // Marks the group as resolved, so StergereArticoleNerezolvate passes over it from now on.
        g->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(1);
        g->Post();
    }
}

// ---- unresolved quantities split off, transfer and stock increase ----

void TFrmIesiri::Generaresiatualizarecantitatiptliniilenerezolvate1Click(TObject *) { GenerareLiniiNerezolvate(); }

// Moves each unresolved group that covers only part of its line to a new line holding just that
// quantity. The old line is reduced by the same amount, so the two lines together keep the
// original quantity.
void TFrmIesiri::GenerareLiniiNerezolvate()
{
    TIesiriDB *m = Modul();
    // the highest local index of the document's lines; each new line takes the next (the module's new-record rule)
    m->ReiaIndexLocal();
    TDataSet *l = m->Iesiri1;
    // The groups are walked on a clone, so edits to the lines cannot shift the walk by moving the
    // main delivery cursor.
    TMemTable g(nullptr);
    g.CloneCursor(*m->LivrTot);
    for (g.First(); !g.Eof(); g.Next())
    {
        if (g.Fields(fLIVRTOT_StocRezolvat)->AsInteger() != 0 || g.Fields(fLIVRTOT_Cant)->AsFloat() == 0)
            continue;
        if (!l->Locate("CodIes1", VN(g.Fields(fLIVRTOT_CodIesInt1)->AsLargeInt())))
            continue;
        // The group and the line may be in different units, so both quantities are multiplied by
        // their parity before they are compared.
        const double q = g.Fields(fLIVRTOT_Cant)->AsFloat() * g.Fields(fLIVRTOT_Paritate)->AsFloat();
        const double paritate = l->Fields(fIESIRI1_Paritate)->AsFloat() != 0 ? l->Fields(fIESIRI1_Paritate)->AsFloat() : 1;
        // The comparison is strict: when the group covers the whole line there is nothing to
        // split. For a line of 10 at parity 12 and a group of 24 at parity 1, 120 is greater than
        // 24, so 2 units are split off and 8 stay.
        if (!(l->Fields(fIESIRI1_Cant)->AsFloat() * paritate > q))
            continue;
        // LinieNouaIesiri1
        TMemTable tmp(nullptr);
        // A full copy of the line is set aside because Append moves the cursor to the new record,
        // where the old values can no longer be read. It is taken before the reduction and so
        // holds the old quantity.
        tmp.CopyFieldDefs(*l);
        tmp.CreateDataSet();
        tmp.Append();
        for (int i = 0; i < l->FieldCount(); ++i)
            tmp.Fields(i)->SetValue(l->Fields(i)->Value());
        tmp.Post();
        // Recomputes value and VAT on whichever line is current, so it must be called after
        // quantity and price have been set and before the post.
        auto valoareSiTVA = [this, l]
        {
            l->Fields(fIESIRI1_Valoare)
                ->SetAsCurrency(Currency(l->Fields(fIESIRI1_Cant)->AsFloat()) * Currency(l->Fields(fIESIRI1_Pu)->AsFloat()));
            double tva = 0;
            CalculeazaTVA(l->Fields(fIESIRI1_Valoare)->AsFloat(), l->Fields(fIESIRI1_Proctva)->AsFloat(), tva);
            l->Fields(fIESIRI1_Tva)->SetAsFloat(tva);
        };
        EditN(l);
        // In the example, 24 / 12 takes 2 from the line and leaves 8.
        l->Fields(fIESIRI1_Cant)->SetAsFloat(l->Fields(fIESIRI1_Cant)->AsFloat() - q / paritate);
        valoareSiTVA();
        l->Post();
        l->Append();
        // The new record already carries its own local index; it is kept aside so that the copied
        // fields cannot change it.
        const int64_t index = l->Fields(fIESIRI1_Indexlocal)->AsLargeInt();
        // The key and the local index are left out, otherwise the new line would carry the
        // identity of the old one.
        for (int i = 0; i < l->FieldCount(); ++i)
            if (i != fIESIRI1_Codies1 && i != fIESIRI1_Indexlocal)
                l->Fields(i)->SetValue(tmp.Fields(i)->Value());
        l->Fields(fIESIRI1_Indexlocal)->SetAsLargeInt(index);
        // the article copied over may have reset the price
        l->Fields(fIESIRI1_Pu)->SetValue(tmp.Fields(fIESIRI1_Pu)->Value());
        // Must follow the copy, which brought over the old line's full quantity: the 10 becomes 2.
        l->Fields(fIESIRI1_Cant)->SetAsFloat(q / paritate);
        valoareSiTVA();
        l->Post();
        g.Edit();
        // Done after the line is posted, so the key read is that of the stored line. Both
        // references are changed, the key and the local index; with only one of them moved the
        // group would point to two different lines.
        g.Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(l->Fields(fIESIRI1_Codies1)->AsLargeInt());
        g.Fields(fLIVRTOT_IndexMaster)->SetAsLargeInt(l->Fields(fIESIRI1_Indexlocal)->AsLargeInt());
        g.Post();
    }
}

void TFrmIesiri::Generaretransferpentruarticolelenerezolvate1Click(TObject *) { TransferLiniiNerezolvate(); }

void TFrmIesiri::TransferLiniiNerezolvate()
{
    TIesiriDB *m = Modul();
    // A group still being edited is posted first, so that the clones below see its latest values.
    if (m->LivrTot->State() == dsEdit || m->LivrTot->State() == dsInsert)
        m->LivrTot->Post();
    TMemTable g(nullptr), l(nullptr);
    g.CloneCursor(*m->LivrTot);
    l.CloneCursor(*m->Iesiri1);
    // The transfer object is given the addresses of both clones, so they are declared before it
    // and outlive it. It also receives the document's date.
    TTransferLaLivrareNeoperata t(&g, &l, Antet()->Fields(fIESIRI_Datadoc)->AsDateTime());
    t.Execute();
}

void TFrmIesiri::Generaremariredestocpentruarticolelenerezolvate1Click(TObject *Sender)
{
    UltimaComandaLivr(Sender);
    TDataSet *h = Antet();
    // The stock increase is built with the document's date, so without a valid one the user gets
    // the message and nothing is generated.
    if (!TestAsDateTime(h->Fields(fIESIRI_Datadoc), 0, "Introdu data document !!", RData))
        return;
    TMemTable g(nullptr);
    g.CloneCursor(*Modul()->LivrTot);
    TMarireLaLivrareNeoperata mr(&g, Modul()->Livr1, h->Fields(fIESIRI_Datadoc)->AsDateTime(),
                                 h->Fields(fIESIRI_Prefixdoc)->AsString(), h->Fields(fIESIRI_Nrdoc)->AsString());
    // series articles get a new series rather than an existing position's
    TConstObj *serieLot = KConst ? KConst->GetConstObj("IesNerezCerSerieLot", true) : nullptr;
    // A missing constant counts as no, and so does any value other than 1. The flag has to be set
    // before Execute runs.
    mr.AlwaysSerieNoua = serieLot && serieLot->AsInteger() == 1;
    mr.Execute();
}
