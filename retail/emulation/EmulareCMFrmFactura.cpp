// The sales screen's invoice of a receipt: the document generator opens a new invoice in the sales window and the
// receipt fills its header and lines; the difference between the receipt's total and the invoice's, when small, goes
// into the invoice's VAT. A receipt invoiced before opens its invoice.
#include "retail/emulation/EmulareCMFrm.h"

#include "retail/emulation/EmulareCMDB.h"

#include "documents/generator/AddNewDoc.h"
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/NIesiriDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace
{
int64_t ConstFactura(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0;
}

double GetUnitar(double p)
{
    return (p + 100) / 100;
}

void Pune(TDataSet *d, const char *Camp, const Variant &V)
{
    if (d->State() == dsBrowse)
        d->Edit();
    d->FieldByName(Camp)->SetValue(V);
}

Variant Numar(int64_t v)
{
    return Variant(static_cast<long long>(v));
}

int64_t CodDin(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

double RealDin(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0;
}
} // namespace

bool TEmulareFrm::ClientValid()
{
    if (ConstFactura("ValidClientEmul") == 2)
        return true;
    return TestAsInteger(Modul()->Emulare->Fields(fEMULARE_CodPart), 0, "Selecteaza partenerul !",
                         FindComponent("BpartFidelizare"));
}

void TEmulareFrm::BDocClick()
{
    TEmulareDB *m = Modul();
    if (!m || m->FromFactura)
        return;
    TQlvDBMasterTable *h = m->Emulare;
    if (h->Fields(fEMULARE_FactSimplif)->AsInteger() == 1)
    {
        MultiLangMsgDlg("``Nu poti factura un bon setat ca \"factura simplificata\".", String(), mtError, taCenter,
                        {mbOK}, mbOK, 0);
        return;
    }
    const int64_t codIes = h->Fields(fEMULARE_CodIes)->AsLargeInt();
    if (codIes >= 1)
    {
        // the invoice made before opens in the sales window
        SetTipIesire(19);
        TQlvDBModule::AllocModule(IesiriDB, &TIesiriDB::Make, Qlv32_MainSQLConnection);
        struct TElibereaza
        {
            ~TElibereaza()
            {
                if (!IesiriDB)
                    return;
                IesiriDB->FromEmulare = false;
                IesiriDB->SoferRAC = false;
                TQlvDBModule::ReleaseModule(IesiriDB);
            }
        } elibereaza;
        IesiriDB->FromEmulare = true;
        IesiriDB->SoferRAC = m->SoferRAC;
        SetRecIdDocListare(codIes);
        IesiriDB->SetTag(19);
        TQlvDBDataViewInfo *v = IesiriDB->V_LISTA_IESIRI;
        v->OnCustomizeSqlText(v);
        TDataSet *lista = v->GetView(19);
        IesiriDB->CodEmulare = h->Fields(fEMULARE_CodEmulare)->AsLargeInt();
        v->SetEditClass(FindEditFormClass("TFrmIesiri"));
        if (lista->Active())
            lista->Close();
        lista->Open();
        if (lista->Locate("CODIES", Numar(codIes)))
            v->EditOneRecord(19, nullptr, 0, codIes, false, false, nullptr);
        return;
    }
    // a receipt being entered or edited is not invoiced
    if (h->NetState() != dsNetBrowse || !ClientValid())
        return;
    int an = 0, luna = 0, zi = 0;
    DecodeDate(h->Fields(fEMULARE_DataBon)->AsDateTime(), an, luna, zi);
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    if (an * 12 + luna != lucru.An * 12 + lucru.Luna)
    {
        MultiLangMsgDlg("Nu este permisa facturarea unui bon emis intr-o alta luna de lucru", String(), mtWarning,
                        taCenter, {mbOK}, mbOK, 0);
        return;
    }
    TAddNewDoc *ta = new TAddNewDoc(19, 0, false);
    struct TFinal
    {
        TAddNewDoc *TA;
        TQlvDBMasterTable *H;
        ~TFinal()
        {
            if (IesiriDB)
            {
                if (IesiriDB->FacturaDinEmulareSalvata && IesiriDB->IesTable->Active() &&
                    IesiriDB->IesTable->FieldByName("CodIes")->AsLargeInt() > 0)
                    H->NetRefresh();
                IesiriDB->FromEmulare = false;
                IesiriDB->SoferRAC = false;
                IesiriDB->FacturaDinEmulareSalvata = false;
            }
            delete TA;
        }
    } final{ta, h};
    if (IesiriDB)
    {
        IesiriDB->CodEmulare = h->Fields(fEMULARE_CodEmulare)->AsLargeInt();
        IesiriDB->SoferRAC = m->SoferRAC;
    }
    ta->OnGenerareDocument = [this](TObject *s) { GenerareDateFactura(s); };
    if (AdaugaFactura)
        AdaugaFactura(*ta);
    else
        ta->DoAdaugaDoc();
}

void TEmulareFrm::GenerareDateFactura(TObject *Sender)
{
    auto *ta = dynamic_cast<TAddNewDoc *>(Sender);
    auto *ies = ta ? dynamic_cast<TIesiriDB *>(ta->XDB) : nullptr;
    TEmulareDB *m = Modul();
    if (!ies || !m)
        return;
    TDataSet *bon = m->Emulare, *linii = m->Emulare1;
    // 1.
    const int64_t maxLinii = ConstFactura("LiniiFactura");
    if (maxLinii > 0 && linii->RecordCount() > maxLinii &&
        MultiLangMsgDlg("Numarul de linii de pe bon depaseste numarul de linii admise pe factura ( " +
                            IntToStr(maxLinii) + " )## Continui generarea ?",
                        String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) != mrYes)
        return;
    // 2. the header
    TDataSet *h = ies->IesTable;
    const int64_t casa = bon->Fields(fEMULARE_CodCasaMarcat)->AsLargeInt();
    int64_t subCasa = 0;
    String numeCasa;
    {
        auto r = qlvtools::OpenSql("SELECT * FROM <OWNER>.NCASEMARCAT WHERE CODCASEMARCAT = " + IntToStr(casa));
        if (!r->Eof())
        {
            subCasa = CodDin(r.get(), "Subunitatea");
            numeCasa = r->FieldByName("Denumire")->AsString();
        }
    }
    Pune(h, "Subunitatea", Numar(GetSubunitateDoc(subCasa, false)));
    Pune(h, "TipDoc", Numar(19));
    Pune(h, "DataDoc", Variant(bon->Fields(fEMULARE_DataBon)->AsDateTime()));
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    Pune(h, "An", Numar(lucru.An));
    Pune(h, "Luna", Numar(lucru.Luna));
    for (const char *c : {"Anulat", "Blocat", "Moneda", "Bugetare", "TipFactura", "TipCasaMarcat"})
        Pune(h, c, Numar(0));
    Pune(h, "Operat", Numar(1));
    Pune(h, "PrefixDoc", Variant(String(QlvMachete[19].Prefix)));
    Pune(h, "Curs", Variant(1.0));
    Pune(h, "TipConsumator", Numar(1));
    Pune(h, "TipTVA", Numar(1));
    // paid through the register: the output module cancels its collection
    Pune(h, "RivuVi", Numar(1));
    const int64_t part = bon->Fields(fEMULARE_CodPart)->AsLargeInt();
    Pune(h, "Partener", Numar(part));
    Pune(h, "Agent", Numar(bon->Fields(fEMULARE_CodAgent)->AsLargeInt()));
    Pune(h, "PartCustodie", Numar(CodDin(bon, "CodPartComis")));
    Pune(h, "CodLocatie", Numar(bon->Fields(fEMULARE_CodLocatie)->AsLargeInt()));
    String oper;
    if (auto *agent = dynamic_cast<TQlvDBLookup *>(FindComponent("BAgent")))
        oper = agent->Text();
    Pune(h, "Obs", Variant("Bon nr." + bon->Fields(fEMULARE_NrBon)->AsString() + "  " + "Casa : " + numeCasa + "  " +
                           "Operator : " + oper));
    SetPartenerCurent_CF(part);
    if (TDataSet *cf = FrmIesiri && FrmIesiri->DSCodFiscal ? FrmIesiri->DSCodFiscal->DataSet() : nullptr;
        cf && cf->Active())
    {
        cf->Close();
        cf->Open();
    }
    ies->FromEmulare = true;
    ies->FacturaDinEmulareSalvata = false;
    // 3. the lines
    TDataSet *l = ies->Iesiri1;
    double valDoc = 0, valTVA = 0, valDiscLinie = 0, tvaDiscLinie = 0;
    int64_t cheie = 0;
    for (linii->First(); !linii->Eof(); linii->Next())
    {
        const double proc = linii->Fields(fEMULARE1_ProcTVA)->AsFloat();
        const double disc = linii->Fields(fEMULARE1_Discount)->AsFloat();
        l->Append();
        l->FieldByName("CodIes1")->SetAsLargeInt(--cheie);
        l->FieldByName("CodIes")->SetAsLargeInt(0);
        l->FieldByName("Indexlocal")->SetAsLargeInt(linii->Fields(fEMULARE1_IndexLocal)->AsLargeInt());
        const String tip = linii->FieldByName("TipLinie")->AsString();
        l->FieldByName("Tiplinie")->SetAsString(tip);
        l->FieldByName("UMSec")->SetAsLargeInt(linii->Fields(fEMULARE1_UmSec)->AsLargeInt());
        const int64_t obiect = linii->Fields(fEMULARE1_CodObiect)->AsLargeInt();
        l->FieldByName("CodObiect")->SetAsLargeInt(obiect);
        l->FieldByName("DenObiect")->SetAsString(linii->Fields(fEMULARE1_DenObiect)->AsString());
        l->FieldByName("DenUM")->SetAsString(linii->Fields(fEMULARE1_DenUM)->AsString());
        l->FieldByName("ProcTVA")->SetAsFloat(proc);
        l->FieldByName("Paritate")->SetAsFloat(linii->Fields(fEMULARE1_Paritate)->AsFloat());
        l->FieldByName("TipLivrare")->SetAsLargeInt(linii->Fields(fEMULARE1_TipLivrare)->AsLargeInt());
        const double pretOrig = (disc != 0 ? linii->Fields(fEMULARE1_PretArt)->AsFloat()
                                           : linii->Fields(fEMULARE1_Pret)->AsFloat()) /
                                (1 + proc / 100);
        l->FieldByName("PretOrig")->SetAsFloat(pretOrig);
        if (ColDiscEmul == 2)
            l->FieldByName("ProcDisc")->SetAsFloat(-std::fabs(disc));
        else
            l->FieldByName("AdDim")->SetAsFloat(-std::fabs(disc));
        const double adDim = RealDin(l, "AdDim"), procDisc = RealDin(l, "ProcDisc");
        const double pu = pretOrig * GetUnitar(adDim);
        const double cant = linii->Fields(fEMULARE1_Cant)->AsFloat();
        l->FieldByName("PU")->SetAsFloat(pu);
        l->FieldByName("Cant")->SetAsFloat(cant);
        l->FieldByName("Valoare")->SetAsFloat(cant * pu);
        const double tva = cant * pu * proc / 100;
        l->FieldByName("TVA")->SetAsFloat(tva);
        l->FieldByName("CoefDiscMaj")->SetAsFloat(GetUnitar(procDisc) * GetUnitar(adDim));
        if (KConst && KConst->SetInfoObiectLuna(obiect))
        {
            TDataSet *info = KConst->GetNArtObjLuna();
            l->FieldByName("CodTVA")->SetAsLargeInt(CodDin(info, "CodTVA"));
            if (tip == "S" && info->FindField("ContServiciu"))
                l->FieldByName("ContServiciu")->SetAsLargeInt(CodDin(info, "ContServiciu"));
        }
        l->Post();
        valTVA += tva;
        valDoc += pu * cant;
        valDiscLinie += pu * cant * (procDisc / 100);
        tvaDiscLinie += tva * (procDisc / 100);
    }
    // 4.
    Pune(h, "ValDoc", Variant(valDoc + valTVA + valDiscLinie + tvaDiscLinie));
    Pune(h, "TVADoc", Variant(valTVA + tvaDiscLinie));
    Pune(h, "ValDiscount", Variant(valDiscLinie));
    Pune(h, "TVADiscount", Variant(tvaDiscLinie));
    // 5. the receipt's total against the invoice's
    const double vd = RealDin(h, "ValDoc"), td = RealDin(h, "TVADoc");
    const double factura = QlvRound(vd - td, 2) + QlvRound(td, 2);
    const double diferenta = bon->Fields(fEMULARE_Valoare)->AsFloat() - factura;
    if (std::fabs(diferenta) <= 0.001 || std::fabs(diferenta) > 10)
        return;
    // 6. the whole difference goes into VAT, the lines' in proportion
    h->DisableControls();
    l->DisableControls();
    struct TControale
    {
        TDataSet *H, *L;
        ~TControale()
        {
            L->EnableControls();
            H->EnableControls();
        }
    } controale{h, l};
    if (td != 0)
        for (l->First(); !l->Eof(); l->Next())
        {
            l->Edit();
            l->FieldByName("TVA")->SetAsFloat(RealDin(l, "TVA") + diferenta * (RealDin(l, "TVA") / td));
            l->Post();
        }
    Pune(h, "ValDoc", Variant(vd + diferenta));
    Pune(h, "TVADoc", Variant(td + diferenta));
}
