// The recipe's consumed articles: the line change rules, the current line, the operation list and the
// equivalents.
#include "production/recipes/ProdCompFrm.h"
#include "production/recipes/RetetaLinii.h"

#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/NProiectSecDB.h"
#include "production/data/NProdCompDB.h"
#include "session/cContCon.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/SelectLimbaUMSec.h"

#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvSearchForm.h"
#include "framework/utils/QlvEditMemo.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"

using namespace retete_linii;

namespace
{
// Reads a numeric company constant through the callable held by ProdCompDB. Without the database
// object or that callable the result is 0, so the options tested below with == 1 count as off.
int64_t ConstantaFirma(const String &Simbol)
{
    return ProdCompDB && ProdCompDB->Constanta ? ProdCompDB->Constanta(Simbol) : 0;
}
} // namespace

// Recalculates the current line after one of its fields changed. Each branch derives the other
// fields from the one just changed, posts the line where it wrote to it and refreshes what depends
// on it. SkipRelatieUM keeps the branch's own writes from starting the handler again; without it
// CANT and CANTUM1 would keep setting each other off.
void TFrmProdComp::DSProdMatDataChange(TField *Field)
{
    TProdCompDB *m = ProdCompDB;
    if (!Field || SkipRelatieUM || FInchis || !m)
        return;
    TDataSet *l = m->ProdMat;
    const String camp = UpperCase(Field->FieldName());
    // a line being added gets its derived fields now; its totals and reference values once it is posted
    if (l->State() == dsInsert)
    {
        ValoriLinieNoua(camp);
        return;
    }
    const bool moneda = AreMoneda();
    const int64_t rel = Cod(l, "RelatieUM1");
    // Only relation codes 1 to 12 link the two quantities. With any other code Cant and CantUM1
    // are not converted into one another.
    const bool relatie = rel >= 1 && rel <= 12;
    // Refreshes the reference values, but not while a new material is being added. With true it
    // also needs a price other than 0, as a quantity change on an unpriced line leaves the value
    // at 0.
    const auto referinta = [&](bool DoarCuPret)
    {
        if (!NewMat && (!DoarCuPret || Real(l, "Pret") != 0))
            m->ActualizareValoriRef();
    };
    {
        TRevineLa skip(SkipRelatieUM, true);
        const auto valoare = [&] { Scrie(l, "Valoare", Real(l, "Pret") * Real(l, "Cant")); };
        if (camp == "CANT" || camp == "D1" || camp == "D2" || camp == "D3")
        {
            Editeaza(l);
            // Cant, CantT and ProcReal are tied by Cant = ProcReal / 100 * CantT. At 100 percent
            // the total follows the quantity; otherwise the total stays and the percentage gives
            // way: CantT 50 and Cant 40 make ProcReal 80. A zero CantT leaves both as they are,
            // which also avoids dividing by it. Changes to D1, D2 or D3 skip this step.
            if (camp == "CANT")
            {
                if (Real(l, "ProcReal") == 100)
                    Scrie(l, "CantT", Real(l, "Cant"));
                else if (Real(l, "CantT") != 0)
                    Scrie(l, "ProcReal", Real(l, "Cant") / Real(l, "CantT") * 100);
            }
            valoare();
            if (relatie)
            {
                const double cant = Real(l, "Cant");
                // A zero quantity gives zero directly, without calling the conversion. Otherwise
                // the relation code, the three dimensions and the article's parity take part in
                // it.
                const double spec = cant == 0 ? 0
                                              : GetSpecificCantUM1(Cod(l, "CodUM"), 0, true, true, int(rel), Real(l, "D1"),
                                                                   Real(l, "D2"), Real(l, "D3"), cant,
                                                                   ParitateArticol(Cod(l, "CodObiect")));
                Scrie(l, "CantUM1", QlvRoundZecimale(spec, Cod(l, "CodUMSpec"), true, KConst));
            }
            PosteazaEditata(l);
            ShowForMatRez(gMat, DSProdMat, LDimMat, UMSpecObjMat);
            m->SetTotalMat();
            referinta(true);
        }
        else if (camp == "PRET")
        {
            // The typed price is posted first and the line reopened, so the additions are worked
            // out on a price already stored.
            PosteazaEditata(l);
            Editeaza(l);
            const double orig = Real(l, "Pret");
            // PRETORIG keeps the price as typed, before additions. Both percentages apply to it
            // and are not compounded: 100 with ADDDIM 10 and ADDDIM_TRANSP 5 gives 115. PretV is
            // taken after that, so at a rate of 5 it becomes 23.
            Scrie(l, "PRETORIG", orig);
            const double a = Real(l, "ADDDIM"), t = Real(l, "ADDDIM_TRANSP");
            if (a != 0 || t != 0)
                Scrie(l, "Pret", orig + orig * a / 100 + orig * t / 100);
            Scrie(l, "PretV", moneda ? Real(l, "Pret") / Curs() : Real(l, "Pret"));
            valoare();
            PosteazaEditata(l);
            m->SetTotalMat();
            // Differs from referinta: with the constant PretRefAutReteta at 1, the reference
            // values are refreshed even while a material is being added.
            if (!NewMat || ConstantaFirma("PretRefAutReteta") == 1)
                m->ActualizareValoriRef();
        }
        else if (camp == "CANTUM1")
        {
            // The reverse of the CANT branch: the second quantity is converted back to the main
            // unit and rounded for CodUM. Without a valid relation the line is not written and
            // only the totals are refreshed.
            if (relatie)
            {
                Editeaza(l);
                const double spec = Real(l, "CantUM1");
                const double cant = spec == 0 ? 0
                                              : GetSpecificCantUM(Cod(l, "CodUM"), 0, true, true, int(rel), Real(l, "D1"),
                                                                  Real(l, "D2"), Real(l, "D3"), spec,
                                                                  ParitateArticol(Cod(l, "CodObiect")));
                Scrie(l, "Cant", QlvRoundZecimale(cant, Cod(l, "CodUM"), true, KConst));
                valoare();
                PosteazaEditata(l);
            }
            m->SetTotalMat();
            referinta(true);
        }
        else if (camp == "TIP")
        {
            ShowForMatRez(gMat, DSProdMat, LDimMat, UMSpecObjMat);
            TQlvDBSQLTable q(nullptr);
            q.SetConnection(Qlv32_MainSQLConnection);
            q.SetSQLText("select tiparticol from nart na join nartobj nobj on nobj.codarticol = na.codarticol where "
                         "codobiect = " +
                         IntToStr(Cod(l, "CodObiect")));
            q.Open();
            // An article whose tiparticol is "1" is a service and accepts only Tip 6. Any other
            // choice is reported and then overwritten with 6. An article the query does not find
            // is not restricted.
            if (!q.Eof() && q.Fields(0)->AsString() == "1" && Cod(l, "Tip") != 6)
            {
                qlvdata::ShowMessage("Pe liniile cu servicii se poate selecta doar tip \"Serviciu tert\"! ", String(),
                                     qlvdata::TMsgDlgKind::Information);
                Editeaza(l);
                Scrie(l, "Tip", 6);
                PosteazaEditata(l);
            }
        }
        else if (camp == "ADDDIM" || camp == "ADDDIM_TRANSP")
        {
            Editeaza(l);
            // Starts from PRETORIG and not from the current Pret, so repeated changes do not pile
            // up. With an original price of 100, ADDDIM 10 gives 110, and changing it to 20 gives
            // 120, not 132.
            const double orig = Real(l, "PRETORIG");
            Scrie(l, "Pret", orig + orig * Real(l, "ADDDIM") / 100 + orig * Real(l, "ADDDIM_TRANSP") / 100);
            valoare();
            PosteazaEditata(l);
            m->SetTotalMat();
            referinta(false);
        }
        else if (camp == "PROCREAL" || camp == "CANTT")
        {
            Editeaza(l);
            // The same tie as in the CANT branch, solved for the quantity: 80 percent of a CantT
            // of 50 gives a Cant of 40.
            Scrie(l, "Cant", Real(l, "ProcReal") / 100 * Real(l, "CantT"));
            valoare();
            PosteazaEditata(l);
            referinta(false);
        }
        else if (camp == "CODMAN")
        {
            // Lowers SkipFilterMat however the branch is left, by exception too. It sets the flag
            // to false rather than to its earlier value.
            struct TSkipF
            {
                bool &f;
                ~TSkipF() { f = false; }
            } skipF{SkipFilterMat};
            SkipFilterMat = true;
            Editeaza(l);
            const int64_t man = Cod(l, "CodMan");
            bool gasit = false;
            if (man != 0 && m->ProdMan->Active())
            {
                // The search runs on a clone with the filter off, so labour lines hidden by that
                // filter are found too and the walk is not made on ProdMan itself.
                TMemTable *c = m->ProdMan->Clone();
                if (c->Filtered())
                    c->SetFiltered(false);
                for (c->First(); !c->Eof() && !gasit; c->Next())
                    if (Cod(c, "CodMan") == man)
                    {
                        gasit = true;
                        Scrie(l, "NrOp", c->FieldByName("NrOp")->Value());
                        Scrie(l, "Oper", c->FieldByName("Den_Operatie")->Value());
                    }
            }
            // Code 0 means no operation, so the number and the name are emptied. A nonzero code
            // with no matching labour line leaves both as they were.
            if (man == 0)
            {
                l->FieldByName("NrOp")->Clear();
                l->FieldByName("Oper")->Clear();
            }
            PosteazaEditata(l);
        }
        else if (camp == "PRETV")
        {
            // The reverse of the price calculation: the currency price times the rate gives Pret,
            // so 23 at a rate of 5 gives 115. A recipe without a currency ignores the change.
            if (moneda)
            {
                Editeaza(l);
                Scrie(l, "Pret", Real(l, "PretV") * Curs());
                valoare();
                PosteazaEditata(l);
                m->SetTotalMat();
                if (!NewMat || ConstantaFirma("PretRefAutReteta") == 1)
                    m->ActualizareValoriRef();
            }
        }
        else if (camp == "NROP")
        {
            // Stays 0 when no labour line has the typed number; if several have it, the first one
            // in the clone's order wins.
            int64_t man = 0;
            if (m->ProdMan->Active())
            {
                TMemTable *c = m->ProdMan->Clone();
                if (c->Filtered())
                    c->SetFiltered(false);
                for (c->First(); !c->Eof(); c->Next())
                    if (Cod(c, "NrOp") == Cod(l, "NrOp"))
                    {
                        man = Cod(c, "CodMan");
                        break;
                    }
            }
            Editeaza(l);
            Scrie(l, "CodMan", man);
            PosteazaEditata(l);
            // the operation's number and name follow the labour line found, or go with none
            SkipRelatieUM = false;
            // The flag has to be down for this call, or it would return at its first check. The
            // nested call runs the CODMAN branch, which raises the flag again for its own writes.
            // A number that matched nothing arrives as CodMan 0, so the typed NrOp is cleared as
            // well.
            DSProdMatDataChange(l->FieldByName("CodMan"));
        }
    }
    // the supply norms follow the material
    if (!NewMat && DoNormaImp == 1)
    {
        const int64_t mat = Cod(l, "CodMat");
        ActualizeazaNormeMat(mat, 1);
        // A yes is remembered in flgContinuaUpdate, so further changes update the other norms
        // without asking again until gMatKeyPress clears it. A no is not remembered and the next
        // change asks again.
        if (!flgContinuaUpdate)
        {
            const char *intrebare = "Actualizez si normele de aprovizionare neimplicite ?";
            // Intreaba, when set, answers in place of the dialog. The dialog has No as its default
            // button.
            flgContinuaUpdate = Intreaba ? Intreaba(intrebare)
                                         : MultiLangMsgDlg(intrebare, "Confirmare", mtConfirmation, taCenter,
                                                           {mbYes, mbNo}, mbNo, 0) == mrYes;
        }
        if (flgContinuaUpdate)
            ActualizeazaNormeMat(mat, 0);
    }
}

// Brings the rest of the form in step with the line that has just become current: the article
// engine, the equivalents and the measure columns.
void TFrmProdComp::DSProdMatRecordChanged()
{
    TProdCompDB *m = ProdCompDB;
    if (!m || FInchis || !m->ProdMat->Active())
        return;
    // On the first component page of the document tab the filter is removed, so the lines of all
    // operations can be seen.
    if (tabComp->ActivePageIndex() == 0 && PC->ActivePage() == TabDoc)
        m->ProdMat->SetFiltered(false);
    if (DocArtObjM)
        DocArtObjM->DetailRecordChange();
    if (m->ProdMatEchiv->Active())
    {
        // The equivalents table holds those of several lines, so it is narrowed to the current
        // CodMat. Code that needs them regardless of this filter, such as OnSelectArt, works on an
        // unfiltered clone.
        m->ProdMatEchiv->SetFilter("CodMat = " + IntToStr(Cod(m->ProdMat, "CodMat")));
        m->ProdMatEchiv->SetFiltered(true);
    }
    ShowForMatRez(gMat, DSProdMat, LDimMat, UMSpecObjMat);
}

// Forgets an earlier yes to the question about the other supply norms, so the change now being
// typed asks again.
void TFrmProdComp::gMatKeyPress()
{
    flgContinuaUpdate = false;
}

// Lets the user pick a labour operation for the current line. Returns false, with Ales untouched,
// when there are no operations or the choice is abandoned. True with Ales 0 is a real choice: the
// entry for an undefined operation.
bool TFrmProdComp::AlegeOperatia(int64_t &Ales)
{
    TProdCompDB *m = ProdCompDB;
    if (!m || !m->ProdMan->Active() || m->ProdMan->IsEmpty())
        return false;
    std::vector<std::pair<String, int64_t>> items{{"...nedefinita...", 0}};
    TMemTable *c = m->ProdMan->Clone();
    if (c->Filtered())
        c->SetFiltered(false);
    for (c->First(); !c->Eof(); c->Next())
        items.emplace_back(IntToStr(Cod(c, "NrOp")) + "-" + c->FieldByName("Den_Operatie")->AsString(),
                           Cod(c, "CodMan"));
    const int64_t curent = Cod(m->ProdMat, "CodMan");
    // The list shows as many rows as it has entries, but at most 12.
    const int randuri = items.size() < 12 ? int(items.size()) : 12;
    int index = -1;
    if (ArataListaOperatii)
        index = ArataListaOperatii(items, curent, randuri);
    else
    {
        TQlvListDlg d(nullptr);
        d.SetCaption("Operatii");
        d.SetSorted(true);
        d.UseColors = true;
        d.SetVisibleItems(randuri);
        for (size_t i = 0; i < items.size(); ++i)
        {
            auto *item = new TQlvListDlgItem;
            item->Display = items[i].first;
            // The dialog sorts its entries, so a position in it need not match one in items. The
            // hint carries the original index, and both the preselection and the result go back
            // through it.
            item->Hint = IntToStr(int64_t(i));
            d.Add(item);
        }
        for (int i = 0; i < d.Count(); ++i)
            if (items[size_t(StrToInt64(d.GetItem(i)->Hint))].second == curent)
                d.SetSelectedIndex(i);
        TWinControl *ancora = gMat->InplaceEditor() ? gMat->InplaceEditor() : static_cast<TWinControl *>(gMat);
        const int ales = d.Execute(ancora);
        index = ales < 0 ? -1 : int(StrToInt64(d.GetItem(ales)->Hint));
    }
    // Also covers an index out of range returned by ArataListaOperatii.
    if (index < 0 || index >= int(items.size()))
        return false;
    Ales = items[size_t(index)].second;
    return true;
}

// Adds the chosen article as an equivalent of the current line. Returns false without adding
// anything if there is no current line or the line already has that article.
bool TFrmProdComp::OnSelectArt(TDataSet *Articol)
{
    TProdCompDB *m = ProdCompDB;
    if (!m || !Articol || !m->ProdMat->Active() || m->ProdMat->IsEmpty())
        return false;
    const int64_t mat = Cod(m->ProdMat, "CodMat"), obiect = Cod(Articol, "CodObiect");
    TMemTable *c = m->ProdMatEchiv->Clone();
    if (c->Filtered())
        c->SetFiltered(false);
    // Finds the highest Ordine among this line's equivalents while looking for a duplicate.
    // Existing values 1, 2 and 5 give the new one 6; the first equivalent gets 1.
    int64_t ordine = 0;
    for (c->First(); !c->Eof(); c->Next())
        if (Cod(c, "CodMat") == mat)
        {
            if (Cod(c, "CodObiect") == obiect)
            {
                qlvdata::ShowMessage("Ai mai selectat acest articol !", "Eroare", qlvdata::TMsgDlgKind::Error);
                return false;
            }
            ordine = std::max(ordine, Cod(c, "Ordine"));
        }
    TDataSet *e = m->ProdMatEchiv;
    if (e->State() != dsEdit && e->State() != dsInsert)
        e->Append();
    Scrie(e, "CodObiect", obiect);
    // The source may name its description DenObiect or Denumire; with neither, an empty value is
    // written.
    const Variant den = Articol->FindField("DenObiect")  ? Articol->FieldByName("DenObiect")->Value()
                        : Articol->FindField("Denumire") ? Articol->FieldByName("Denumire")->Value()
                                                         : Variant();
    Scrie(e, "Denumire", den);
    Scrie(e, "Den_Obiect", den);
    Scrie(e, "UM", Cod(Articol, "UM"));
    Scrie(e, "Den_UM", GetDenUMPrincipala(Cod(Articol, "UM")));
    e->Post();
    Editeaza(e);
    Scrie(e, "Ordine", ordine + 1);
    e->Post();
    Editeaza(e);
    // The record was already posted with its article and order, so giving up here drops only the
    // parity edit. The equivalent stays and the method still returns true.
    if (Cere(e, "Paritate", "Paritate|", nullptr))
        PosteazaEditata(e);
    else if (e->State() == dsEdit)
        e->Cancel();
    return true;
}

// Fills the derived fields of a line still being inserted, by the same formulas as
// DSProdMatDataChange but without posting it or touching totals. The caller has already checked
// ProdCompDB.
void TFrmProdComp::ValoriLinieNoua(const String &Camp)
{
    TDataSet *l = ProdCompDB->ProdMat;
    TRevineLa skip(SkipRelatieUM, true);
    // ProcReal is written as 100 only in AfterMatSelectat, after the line's first post, so a null
    // here counts as 100.
    if (Camp == "CANT" && (l->FieldByName("ProcReal")->IsNull() || Real(l, "ProcReal") == 100))
        Scrie(l, "CantT", Real(l, "Cant"));
    if (Camp == "PRET")
    {
        const double orig = Real(l, "Pret");
        Scrie(l, "PRETORIG", orig);
        const double a = Real(l, "ADDDIM"), t = Real(l, "ADDDIM_TRANSP");
        if (a != 0 || t != 0)
            Scrie(l, "Pret", orig + orig * a / 100 + orig * t / 100);
        Scrie(l, "PretV", AreMoneda() ? Real(l, "Pret") / Curs() : Real(l, "Pret"));
    }
    if (Camp == "CANT" || Camp == "PRET")
        Scrie(l, "Valoare", Real(l, "Pret") * Real(l, "Cant"));
}

// Completes a line once its article has been chosen, for new lines and for a changed article
// alike. The order matters: the line is posted before the quantity is asked for, so that
// DSProdMatDataChange treats the quantity as a change to an existing line.
void TFrmProdComp::AfterMatSelectat(TDataSet *DataSet)
{
    TProdCompDB *m = ProdCompDB;
    // the engine's new line is still being inserted
    if (!m || !DataSet || !m->ProdMat->Active() || (m->ProdMat->IsEmpty() && m->ProdMat->State() != dsInsert))
        return;
    TDataSet *l = m->ProdMat;
    // 1: what the line takes of the article
    PreiaArticol(l, DataSet, {"CodArticol", "CodIntern", "CodExtern", "RelatieUM1", "Producator", "D1", "D2", "D3"});
    Editeaza(l);
    const bool serviciu = DataSet->FindField("TipArticol") && DataSet->FieldByName("TipArticol")->AsString() == "1";
    {
        // Tip, Paritate and ProcReal are starting values, so the change handler is kept out while
        // they are written. Services get 6, the only type the TIP branch accepts for them, and
        // other articles 3.
        TRevineLa skip(SkipRelatieUM, true);
        Scrie(l, "Tip", serviciu ? 6 : 3);
        Scrie(l, "Paritate", 1);
        l->Post();
        // 2
        Editeaza(l);
        Scrie(l, "ProcReal", 100);
        l->Post();
    }
    InfoStocType = 1;
    // 3: the quantity
    if (!Qlv_Testare)
    {
        // While NewMat is up, the change handler leaves out the reference values and the supply
        // norms. It is lowered just for the quantity entry and must be back before the next step,
        // which tests it.
        TRevineLa nou(NewMat, false);
        CereCantitatea(l, DocArtObjM, &TFrmProdComp::GetCantMatFromRelatiiUM);
    }
    // 4: the supply norms
    if (NewMat && DoNormaImp == 1)
    {
        // 1 covers the default norms and 2, after a yes, the others as well. The value is settled
        // before the norms are added.
        m->flgAddDelNormeMat = 1;
        const char *intrebare = "Actualizez si normele de aprovizionare neimplicite ?";
        const bool da = Intreaba ? Intreaba(intrebare)
                                 : MultiLangMsgDlg(intrebare, "Confirmare", mtConfirmation, taCenter, {mbYes, mbNo},
                                                   mbNo, 0) == mrYes;
        if (da)
            m->flgAddDelNormeMat = 2;
        AdaugaInNormeMat(m->flgAddDelNormeMat);
    }
    // 5: the article's reference price
    if (ConstantaFirma("PretImpLaMat") == 1)
    {
        int64_t monedaArt = 0;
        double pretV = 0;
        const double pret = GetPretRefMon(Cod(l, "CodObiect"), monedaArt, pretV);
        const int64_t moneda = Cod(m->ProdComp, "CodMoneda");
        // Without the flag, writing Pret would start the PRET branch, which applies the additions
        // and recalculates PretV from the rate.
        TRevineLa skip(SkipRelatieUM, true);
        Editeaza(l);
        Scrie(l, "Pret", pret);
        // The article's own currency price is kept when the recipe uses the same currency, which
        // avoids a conversion through the rate. Another currency divides by the rate, so 50 at a
        // rate of 5 gives 10. A recipe without a currency takes Pret itself.
        Scrie(l, "PretV", moneda > 0 ? (moneda == monedaArt ? pretV : pret / Curs()) : pret);
        Scrie(l, "Valoare", pret * Real(l, "Cant"));
        l->Post();
    }
}

// Runs the action behind the edit button of a grid column; the column name is compared in upper
// case. Popups are anchored to the given editor, then to the grid's own editor, then to the grid.
void TFrmProdComp::gMatEditButtonClick(const String &Camp, TWinControl *Editor)
{
    TProdCompDB *m = ProdCompDB;
    if (!m || !m->ProdMat->Active() || m->ProdMat->IsEmpty())
        return;
    TDataSet *l = m->ProdMat;
    const String camp = UpperCase(Camp);
    TWinControl *ancora = Editor                  ? Editor
                          : gMat->InplaceEditor() ? static_cast<TWinControl *>(gMat->InplaceEditor())
                                                  : static_cast<TWinControl *>(gMat);
    if (camp == "OBS")
    {
        if (InplaceGetMemo(ancora, gMat->Font(), l->FieldByName("OBS"), true, "Observatii") > 0)
            PosteazaEditata(l);
    }
    else if (camp == "DEN_OBIECT")
    {
        m->ProdMat->SetFiltered(false);
        Selecteaza(DocArtObjM, ancora, false);
    }
    else if (camp == "RETETA")
    {
        if (!DCProdComp->EnsureConnected() || !ProiectSecDB || !DCProdComp->Props())
            return;
        // The article is set before the view is closed and reopened, so the recipes offered are
        // read for this line's article.
        ProiectSecDB->SetCodObiect(Cod(l, "CodObiect"));
        TDataSet *v = DCProdComp->GetDataSet();
        v->Close();
        v->Open();
        TQlvDBDataViewProps *p = DCProdComp->Props();
        p->OnChoose = [this](QChar &, TDataSet *d, bool &) { AfterChooseReteta(d); };
        QChar tasta(13);
        p->ShowSearch(tasta, ancora, 0, Cod(l, "CodReteta"), 0);
    }
    else if (camp == "PRINCIPAL")
    {
        Editeaza(l);
        // Switches between 1 and 0; anything other than 1 becomes 1.
        Scrie(l, "PRINCIPAL", Cod(l, "PRINCIPAL") == 1 ? 0 : 1);
        l->Post();
    }
    else if (camp == "OPER")
    {
        if (!m->ProdMan->Active() || m->ProdMan->IsEmpty())
            return;
        int64_t ales = 0;
        if (!AlegeOperatia(ales))
            return;
        Editeaza(l);
        Scrie(l, "CodMan", ales);
        // SkipRelatieUM is not raised for this write, so the CODMAN branch fills in NrOp and Oper
        // and may already have posted the line. The state is checked because posting a line no
        // longer in edit would fail.
        if (l->State() == dsEdit)
            l->Post();
    }
}

// Links the chosen recipe to the current line: its code goes to CodReteta and its OBS text to
// Reteta. An empty search result changes nothing.
void TFrmProdComp::AfterChooseReteta(TDataSet *Reteta)
{
    TProdCompDB *m = ProdCompDB;
    if (!m || !Reteta || Reteta->IsEmpty() || !m->ProdMat->Active() || m->ProdMat->IsEmpty())
        return;
    TDataSet *l = m->ProdMat;
    Editeaza(l);
    Scrie(l, "CodReteta", Reteta->FieldByName("CODPRODCOMP")->Value());
    Scrie(l, "Reteta", Reteta->FieldByName("OBS")->Value());
    if (l->State() == dsEdit)
        l->Post();
}

void TFrmProdComp::btDelMatClick()
{
    TProdCompDB *m = ProdCompDB;
    if (!m || !m->ProdMat->Active() || m->ProdMat->IsEmpty())
        return;
    // The norm flag is settled before the first deletion, so one answer serves all the selected
    // lines. 0 leaves the norms alone, 1 takes the default ones and 2 the others too.
    m->flgAddDelNormeMat = 0;
    if (DoNormaImp == 1)
    {
        m->flgAddDelNormeMat = 1;
        const char *intrebare = "Actualizez si normele de aprovizionare neimplicite ?";
        const bool da = Intreaba ? Intreaba(intrebare)
                                 : MultiLangMsgDlg(intrebare, "Confirmare", mtConfirmation, taCenter, {mbYes, mbNo},
                                                   mbNo, 0) == mrYes;
        if (da)
            m->flgAddDelNormeMat = 2;
    }
    // each selected line goes through the grid's delete handler, and so through the engine
    gMat->DeleteSelectedRecords();
    // Totals, line index and reference values are redone once, after the whole selection is gone,
    // not for each line.
    m->SetTotalMat();
    m->RefacereIdxMat();
    m->ActualizareValoriRef();
}

// Binds the article engine to the material table and its column names, and has AfterMatSelectat
// complete each line once its article is chosen. It has to run before articles are picked through
// DocArtObjM.
void TFrmProdComp::InitDocMatContext()
{
    if (TProdCompDB *m = ProdCompDB; m && DocArtObjM)
    {
        LegaMotor(DocArtObjM, m->ProdMat, "CodMat", "CodObiect", "Pret", "Cant", "CodUM", "Den_Obiect", "Paritate");
        DocArtObjM->AfterArtSelected = [this](TDataSet *d) { AfterMatSelectat(d); };
    }
}

void TFrmProdComp::btAddMatClick(TControl *Sender)
{
    TProdCompDB *m = ProdCompDB;
    if (!m || !DocArtObjM || !m->ProdMat->Active())
        return;
    // Lowers both flags when the method ends, even by an exception. A NewMat left up would make
    // later edits skip the reference values and the supply norms.
    struct TGata
    {
        TFrmProdComp *f;
        TProdCompDB *m;
        ~TGata()
        {
            f->NewMat = false;
            m->flgMatDinMan = false;
        }
    } gata{this, m};
    // the button of "Materiale pe operatie": the lines belong to the current operation
    m->flgMatDinMan = Sender && Sender == btAddMatMan;
    // Has to be up before the selection starts, since AfterMatSelectat reads it to decide whether
    // to add supply norms.
    NewMat = true;
    Selecteaza(DocArtObjM, Sender, true);
}

void TFrmProdComp::gMatDeleteRecord()
{
    if (ProdCompDB)
        StergeLinie(DocArtObjM, ProdCompDB->ProdMat);
}

// Opens the article search for adding equivalents to the current line, either from the button or
// from the equivalents grid. Each choice goes to OnSelectArt, whose result is not used, so a
// refused duplicate also leaves the search open.
void TFrmProdComp::QlvDBButton1Click(TControl *Sender)
{
    TProdCompDB *m = ProdCompDB;
    if (!m || !m->ProdMat->Active() || m->ProdMat->IsEmpty() || !DCArt->EnsureConnected() || !DCArt->Props())
        return;
    TQlvDBDataViewProps *p = DCArt->Props();
    // Raised only around the search, where MatAfterShow reads it.
    TRevineLa revine(IsEkiv, true);
    // the search stays open for further choices
    p->OnChoose = [this](QChar &, TDataSet *d, bool &CanChoose)
    {
        OnSelectArt(d);
        CanChoose = false;
    };
    p->BeforeShowSearch = [this](TObject *, TDataSet *d) { MatAfterShow(d); };
    const bool dinGrila = Sender && Sender == LGridEchiv;
    TDataSet *e = m->ProdMatEchiv;
    // From the grid the search starts at the current equivalent, otherwise at the line's own
    // article.
    const int64_t pe = dinGrila ? Cod(e, "CodObiect") : Cod(m->ProdMat, "CodArticol");
    TComponent *ancora = dinGrila && LGridEchiv->InplaceEditor() ? static_cast<TComponent *>(LGridEchiv->InplaceEditor())
                                                                  : static_cast<TComponent *>(Sender ? Sender : QlvDBButton1);
    QChar tasta(13);
    p->ShowSearch(tasta, ancora, 0, pe, 0);
}

void TFrmProdComp::LGridEchivEditButtonClick()
{
    QlvDBButton1Click(LGridEchiv);
}

// The handler stays attached to the article view after the search, so IsEkiv keeps it from acting
// on searches opened for another purpose.
void TFrmProdComp::MatAfterShow(TDataSet *)
{
    if (!IsEkiv || !DCArt->Props())
        return;
    // the search lists the equivalents of the article
    if (auto *s = dynamic_cast<TQlvSForm *>(DCArt->Props()->SearchForm()); s && s->EkivB)
        s->EkivB->Click();
}

// Deletes the current equivalent. Nothing here renumbers the rest: after removing 2 from 1, 2, 3,
// the next one added gets 4.
void TFrmProdComp::QlvDBButton2Click()
{
    TProdCompDB *m = ProdCompDB;
    if (m && m->ProdMatEchiv->Active() && !m->ProdMatEchiv->IsEmpty())
        m->ProdMatEchiv->Delete();
}
