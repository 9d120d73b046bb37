// The receipt line events of the sales screen: every changed field of a line keeps the line's amounts, the stock it
// locks on the server, the local copy's real quantity and the receipt's discount totals in step; the cells the
// cashier may change, the delete-line button and the grid cells' lookup buttons.
#include "retail/emulation/EmulareCMFrm.h"

#include "retail/emulation/EStocEmulare.h"
#include "retail/emulation/EmulareCMDB.h"
#include "retail/fiscal/EmulDRV.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/FrmPassPers.h"
#include "pricing/DiscUnit.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"

#include <cmath>
#include <memory>

namespace
{
// Set for the duration of one write, cleared also when the write fails.
struct Garda
{
    explicit Garda(bool &f) : f(f) { f = true; }
    ~Garda() { f = false; }
    bool &f;
};

bool InEditare(TDataSet *d)
{
    return d->State() == dsEdit || d->State() == dsInsert;
}

int64_t Cod(TDataSet *l, int32_t Camp)
{
    return l->Fields(Camp)->AsLargeInt();
}

double Nr(TDataSet *l, int32_t Camp)
{
    return l->Fields(Camp)->AsFloat();
}

bool LinieDiscountBon(const String &Tip)
{
    return Tip == "G" || Tip == "T";
}
} // namespace

void TEmulareFrm::DSEmulare1DataChange(TField *Field)
{
    TEmulareDB *m = Modul();
    if (!Field || flgSkipDataChange || !m || !DocArtObj || !DiscObj)
        return;
    TDataSet *l = m->Emulare1;
    const int32_t camp = Field->Index();
    if (camp == fEMULARE1_Pret)
    {
        if (!flgFromDiscount && !DocArtObj->InParitateChanged() && !DiscObj->inProcess && !flgFromDistribVal)
        {
            const double pret = QlvRound(Field->AsFloat(), 2);
            TryToEdit(l);
            l->Fields(fEMULARE1_Discount)->SetAsFloat(0);
            // the discount's own handling may have posted the line
            TryToEdit(l);
            {
                Garda g(flgSkipDataChange);
                Field->SetAsFloat(pret);
            }
            if (FortezPretRaft && !DocArtObj->InParitateChanged())
            {
                TryToEdit(l);
                l->Fields(fEMULARE1_PretArt)->SetAsFloat(pret);
            }
        }
    }
    else if (camp == fEMULARE1_Cant)
    {
        if (static_cast<TTipCasaEmul>(m->Tag()) != emKubeJE)
        {
            const double q = QlvRound(Field->AsFloat(), 3);
            Garda g(flgSkipDataChange);
            Field->SetAsFloat(q);
        }
        const bool dinStoc = !inPreluare && !m->FromComanda && !m->FromFactura && !FromImport &&
                             l->Fields(fEMULARE1_TipLivrare)->AsInteger() != 3 &&
                             l->Fields(fEMULARE1_TipLinie)->AsString() == "=" &&
                             l->Fields(fEMULARE1_FaraStoc)->AsInteger() != 1;
        if (dinStoc)
        {
            const double cant = Field->AsFloat(), paritate = Nr(l, fEMULARE1_Paritate);
            bool accept = true;
            if (!InAcordareLinieCadou && cant > 0)
            {
                const double rest = GetStocRealEmul(Cod(l, fEMULARE1_CodObiect), Cod(l, fEMULARE1_CodGest),
                                                    Cod(l, fEMULARE1_CodIoArt), Nr(l, fEMULARE1_PretNirStoc)) +
                                    DocArtObj->OldCantLinie() * paritate - cant * paritate;
                if (rest < 0 && !AllowVanzareStocNegativ)
                    accept = MultiLangMsgDlg(TextModul("Ml2", "mlCantitateaPreluataDepasesteStoculRealmodificiTotusiCantitatea",
                                                       "Cantitatea preluata depaseste stocul real##Modifici totusi "
                                                       "cantitatea ?"),
                                             String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) == mrYes;
            }
            if (!accept)
            {
                // the line keeps the quantity it had and the lock it held
                l->DisableControls();
                struct Reactiveaza
                {
                    TDataSet *l;
                    ~Reactiveaza() { l->EnableControls(); }
                } r{l};
                TryToEdit(l);
                Field->SetAsFloat(DocArtObj->OldCantLinie());
            }
            else
            {
                LockStocCantEmul(Cod(l, fEMULARE1_CodEmulare1), Cod(l, fEMULARE1_CodObiect), Cod(l, fEMULARE1_CodGest),
                                 Cod(l, fEMULARE1_CodIoArt), Nr(l, fEMULARE1_PretNirStoc), cant * paritate);
                UpdateStocLocalCantReal();
            }
        }
    }
    else if (camp == fEMULARE1_Discount)
    {
        if (fSkimbareSemn)
            return;
        {
            Garda semn(fSkimbareSemn);
            Field->SetAsFloat(-std::fabs(Field->AsFloat()));
        }
        Garda disc(flgFromDiscount);
        if (InEditare(l) && !DiscObj->inDiscountAutomat)
            l->Fields(fEMULARE1_DiscManual)->SetAsInteger(Field->AsFloat() != 0 ? 1 : 0);
    }
    // common to every handled change
    DocArtObj->DetailDataChange(Field);
    if (camp == fEMULARE1_Valoare)
        DoCalculDiscTotal();
    // not while a new line is being written (the article entry, a receipt made from an order): the engine posts
    // the line, and the next field's write would fail; its discount is applied when it is changed afterwards
    if (DiscObj->ModificareCampDiscount(Field) && !DocArtObj->InParitateChanged() && !DiscObj->PrelucrareGlobala() &&
        !FromAppend && l->State() != dsInsert)
    {
        struct Reset
        {
            TDiscountIesObj *o;
            ~Reset()
            {
                o->ModificareDiscount = false;
                o->LinieModificareDiscount = 0;
            }
        } reset{DiscObj};
        DiscObj->ModificareDiscount = camp == DiscObj->fld_ProcDisc;
        DiscObj->LinieModificareDiscount = int32_t(Cod(l, fEMULARE1_CodEmulare1));
        DiscObj->CalculDiscountTotal();
    }
    if (camp == fEMULARE1_Pret || camp == fEMULARE1_Cant || camp == fEMULARE1_DenObiect || camp == fEMULARE1_Valoare)
    {
        // Stand-in: cash-register emulation (AfiseazaTranzactie): the customer display is not refreshed
    }
}

void TEmulareFrm::DoCalculDiscTotal()
{
    TEmulareDB *m = Modul();
    if (FromAppend || !m || !DocArtObj)
        return;
    TDataSet *l = m->Emulare1;
    double disc = 0, tva = 0;
    auto aduna = [&](TDataSet *d)
    {
        const double brut = QlvRound(Nr(d, fEMULARE1_PretArt) * Nr(d, fEMULARE1_Cant), 2);
        const double v = std::max(0.0, brut - Nr(d, fEMULARE1_Valoare));
        const double p = Nr(d, fEMULARE1_ProcTVA) / 100;
        disc += v;
        tva += v * p / (1 + p);
    };
    if (l->Active())
    {
        // the line being written is taken as it stands, not posted: a post would end the write of its next fields
        const bool inScriere = InEditare(l);
        const int64_t curenta = inScriere ? Cod(l, fEMULARE1_CodEmulare1) : 0;
        TMemTable c(nullptr);
        c.CloneCursor(*l);
        for (c.First(); !c.Eof(); c.Next())
            if (!inScriere || Cod(&c, fEMULARE1_CodEmulare1) != curenta)
                aduna(&c);
        if (inScriere)
            aduna(l);
    }
    disc = QlvRound(disc, 7);
    tva = QlvRound(tva, 7);
    TDataSet *h = m->Emulare;
    if (InEditare(h))
    {
        h->Fields(fEMULARE_ValoareDiscount)->SetAsFloat(disc);
        h->Fields(fEMULARE_TVADiscount)->SetAsFloat(tva);
    }
    DocArtObj->SetValDiscount(disc);
    DocArtObj->SetTVADiscount(tva);
}

void TEmulareFrm::RecalculPozitieStocLocal(int64_t CodObiect, int64_t CodGest, int64_t CodIoArt, double PretNirStoc)
{
    if (!StocLocal || !StocLocal->Active())
        return;
    TMemTable *c = StocLocal->Clone();
    if (!c || !c->FindKey({Variant(static_cast<long long>(CodObiect)), Variant(static_cast<long long>(CodGest)),
                           Variant(static_cast<long long>(CodIoArt)), Variant(PretNirStoc)}))
        return;
    c->Edit();
    c->FieldByName("Stoc")->SetAsFloat(GetStocRealEmul(CodObiect, CodGest, CodIoArt, PretNirStoc));
    c->Post();
}

void TEmulareFrm::UpdateStocLocalCantReal()
{
    TEmulareDB *m = Modul();
    if (SkipRecalculStoc || !m || m->Emulare1->IsEmpty())
        return;
    TDataSet *l = m->Emulare1;
    RecalculPozitieStocLocal(Cod(l, fEMULARE1_CodObiect), Cod(l, fEMULARE1_CodGest), Cod(l, fEMULARE1_CodIoArt),
                             Nr(l, fEMULARE1_PretNirStoc));
}

void TEmulareFrm::RecalculStocReal(TDataSet *DataSet)
{
    if (!DataSet || DataSet->IsEmpty())
        return;
    RecalculPozitieStocLocal(DataSet->FieldByName("CodObiect")->AsLargeInt(), DataSet->FieldByName("CodGest")->AsLargeInt(),
                             DataSet->FieldByName("CodIoArt")->AsLargeInt(),
                             DataSet->FieldByName("PretNirStoc")->AsFloat());
}

void TEmulareFrm::DSEmulare1RecordChanged()
{
    TEmulareDB *m = Modul();
    if (!m || !DocArtObj || !m->Emulare1->Active())
        return;
    TDataSet *l = m->Emulare1;
    DocArtObj->DetailRecordChange();
    OldValoare = Nr(l, fEMULARE1_Valoare);
    const String tip = l->Fields(fEMULARE1_TipLinie)->AsString();
    const bool stingere = Cod(l, fEMULARE1_CodEmulStingere) != 0;
    auto editabil = [this](const char *Camp, bool Da)
    {
        if (TQlvDBColumn *c = grdArt->GetColumnByFieldName(Camp))
            c->SetReadOnly(!Da);
    };
    editabil("Discount", !m->FromFactura && !m->FromComanda && m->EmulStingeri->IsEmpty() &&
                             AccesGranted("DISCOUNTEMUL") && !LinieDiscountBon(tip) &&
                             l->Fields(fEMULARE1_Promotie)->AsInteger() != 1);
    editabil("Valoare", LinieDiscountBon(tip));
    editabil("Pret", PretEditabil && (!ModiPretServ || tip == "S") && !stingere);
    editabil("Cant", !stingere);
}

void TEmulareFrm::btAnvDelClick()
{
    TEmulareDB *m = Modul();
    if (!m || !DocArtObj)
        return;
    TDataSet *l = m->Emulare1;
    Posteaza();
    if (l->IsEmpty() || !m->DreptDeModificare("Stergere"))
        return;
    if (m->Emulare->Fields(fEMULARE_CodIes)->AsLargeInt() > 0)
    {
        MultiLangMsgDlg("Bonul este legat de o factura.##Nu poti sterge articole !", String(), mtWarning, taCenter,
                        {mbOK}, mbOK, 0);
        return;
    }
    if (l->Fields(fEMULARE1_TipLinie)->AsString() == "=")
    {
        UnLockStocCantEmul(Cod(l, fEMULARE1_CodEmulare1));
        UpdateStocLocalCantReal();
    }
    DocArtObj->DeleteRecord(true);
    DoCalculDiscTotal();
    grdArt->SetSelectedIndex(3);
}

void TEmulareFrm::grdArtEditButtonClick()
{
    TEmulareDB *m = Modul();
    TField *f = grdArt->SelectedField();
    if (!m || !f)
        return;
    TDataSet *l = m->Emulare1;
    const String camp = UpperCase(f->FieldName());
    if (camp == "DISCOUNT")
    {
        const String motiv = "Discount " + l->Fields(fEMULARE1_DenObiect)->AsString();
        if (AccesSupervizor(motiv, String()))
            CereValoareLinie("Discount", "Discount", true);
    }
    else if (camp == "TIPLIVRARE")
    {
        const int32_t tip = l->Fields(fEMULARE1_TipLivrare)->AsInteger();
        if (tip == 3)
        {
            MessageBeep(MB_BEEP_DEFAULT);
            return;
        }
        const int ales = AlegeTipLivrare(grdArt, tip);
        TryToEdit(l);
        l->Fields(fEMULARE1_TipLivrare)->SetAsInteger(ales);
        if (ales == 3)
        {
            l->Fields(fEMULARE1_CodIoArt)->SetAsLargeInt(KConst->GetConstObj("ContMarfaNesosita", true)->AsInteger());
            l->Fields(fEMULARE1_CodGest)->SetAsLargeInt(KConst->GetConstObj("GestMarfaNesosita", true)->AsInteger());
        }
    }
    else if (camp == "DENOBIECT")
    {
        if (l->IsEmpty() || !m->DreptDeModificare(l->Fields(fEMULARE1_DenObiect)->AsString()))
            return;
        SchimbaArticol = true;
        struct Reset
        {
            bool &f;
            ~Reset() { f = false; }
        } reset{SchimbaArticol};
        AlegeDinStoc(grdArt);
    }
    else if (camp == "DENUM")
        DocArtObj->SelecteazaUMSec(grdArt);
}

void TEmulareFrm::grdArtEnter()
{
    TEmulareDB *m = Modul();
    grdArt->SetReadOnly(!m || m->Emulare1->IsEmpty());
}

void TEmulareFrm::CheckObiecteEditabile()
{
    TDataSet *h = MainSource() ? MainSource()->DataSet() : nullptr;
    const bool editabil = h && (h->State() == dsEdit || h->State() == dsInsert || h->State() == dsSetKey);
    if (DocArtObj)
        DocArtObj->FEditabil = editabil;
    if (BScanare)
        BScanare->SetEnabled(editabil);
}

void TEmulareFrm::CancelModiField(int32_t)
{
    Posteaza();
}

bool TEmulareFrm::AccesSupervizor(const String &Action, const String &Caption)
{
    std::unique_ptr<TFrmPassPers> f(new TFrmPassPers(nullptr));
    if (!Caption.isEmpty())
        f->SetCaption(Caption);
    if (!f->ExistaPrivilegiati("EMULARE", "MODIFY", String(), String(), Action, true))
        return true;
    return f->ShowModal() == mrOk && f->CodPers != 0;
}
