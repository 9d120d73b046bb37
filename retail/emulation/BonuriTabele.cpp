// The pieces the two receipt modules build alike over the receipt tables.
#include "retail/emulation/BonuriTabele.h"

#include "retail/emulation/EmulareCMDB.h"
#include "retail/fiscal/EmulDRV.h"

#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/text/TextModules.h"
#include "nomenclatures/NPersDB.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"

namespace bonuri
{
TQlvDBMasterTable *Antet(TQlvDBModule *Owner)
{
    auto *t = new TQlvDBMasterTable(Owner);
    t->SetName("Emulare");
    t->SetTableName("TMP_EMULARE");
    t->UpdateOptions().KeyFields = "CODEMULARE";
    t->SetCachedUpdates(true);
    t->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    t->SetClearTempsName("EMPTY_TEMPTABLES");
    return t;
}

TQlvDBDetailTable *Detaliu(TQlvDBModule *Owner, TQlvDBMasterTable *Antet, const char *Name, const char *Tabela,
                           const char *Cheie, bool AutoNumerotare)
{
    auto *t = new TQlvDBDetailTable(Owner);
    t->SetName(Name);
    t->SetTableName(Tabela);
    t->UpdateOptions().KeyFields = Cheie;
    t->SetCachedUpdates(true);
    t->SetMasterTable(Antet);
    t->SetAutoNumbering(AutoNumerotare);
    return t;
}

TQlvDBDataViewInfo *Vedere(TQlvDBModule *Owner, TQlvDBMasterTable *Antet, const char *Name, const String &Caption,
                           const String &Permisiune, std::vector<TQlvDBViewColumnDef> Coloane)
{
    auto *v = new TQlvDBDataViewInfo(Owner);
    v->SetName(Name);
    v->SetCaption(Caption);
    v->Package = "PKG_EMULARE";
    v->PermissionName = Permisiune;
    v->ViewMode = vmQuery;
    v->SetTable(Antet);
    v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    v->EditOnDblClick = true;
    v->SQLFiltered = true;
    v->Columns = std::move(Coloane);
    v->BeforeShowSearch = [](TObject *, TDataSet *d) { Format(d, {"Valoare", "ValoareDiscount"}); };
    v->AfterFilterApplied = [](TDataSet *d) { Format(d, {"Valoare", "ValoareDiscount"}); };
    return v;
}

TQlvDBDataViewInfo *ListaBonuri(TQlvDBModule *Owner, TQlvDBMasterTable *Antet, TQlvDBEditMode Moduri)
{
    auto *v = new TQlvDBDataViewInfo(Owner);
    v->SetName("V_LISTA_EMULARE");
    v->Package = "PKG_EMULARE";
    v->ViewMode = vmQuery;
    v->SetTable(Antet);
    v->SetEditMode(Moduri);
    v->GetViewClosed = true;
    v->SQL()->SetText("select * from <OWNER>.v_lista_emulare");
    v->SQLFilteredByPK()->SetText("select * from <OWNER>.v_lista_emulare WHERE CODEMULARE = <pk_code>");
    return v;
}

void Format(TDataSet *d, std::initializer_list<const char *> Campuri, const String &Masca)
{
    for (const char *c : Campuri)
        if (TField *f = d->FindField(c))
            f->SetDisplayFormat(Masca);
}

void IndexPe(TDataSet *d, const char *Nume)
{
    if (d->IndexDefs().IndexOf(Nume) < 0)
        d->IndexDefs().Add(Nume, Nume);
    d->SetIndexName(Nume);
}

int64_t Constanta(const String &Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0;
}

String ConstantaText(const String &Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsString() : String();
}

double ConstantaReal(const String &Simbol)
{
    double r = 0;
    return TryStrToFloat(StringReplace(Trim(ConstantaText(Simbol)), ",", ".", {rfReplaceAll}), r,
                         InvariantFormatSettings())
               ? r
               : 0;
}

void Mesaj(const String &Text, TMsgDlgType Tip, const String &Titlu)
{
    MultiLangMsgDlg(Text, Titlu, Tip, taCenter, {mbOK}, mbOK, 0);
}

String Ml(const char *Cheie, const char *Text)
{
    return TextModul("Ml", Cheie, Text);
}

void Posteaza(TDataSet *d)
{
    if (d->Active() && (d->State() == dsEdit || d->State() == dsInsert))
        d->Post();
}
TEmulare *CasaBon(int32_t TipCasa, bool Remote, const String &IP, int32_t Port, int32_t TimeOut)
{
    auto *c = new TEmulare(TTipCasaEmul(TipCasa), Remote ? teRemote : teLocala);
    if (Remote)
    {
        c->IPServerEmulare = IP;
        c->PortServerEmulare = Port;
        c->TimeOutServerEmulare = TimeOut;
    }
    return c;
}

void OptiuniListare(TEmulare *Casa, TDataSet *h, int64_t Operator)
{
    if (Constanta("ListPuncteBon") == 1)
    {
        Casa->ListPuncteBon = true;
        Get_Puncte_Si_ValPuncte(h->Fields(fEMULARE_DataBon)->AsDateTime(), Real(h, fEMULARE_Valoare),
                                Casa->PuncteBon, Casa->ValPuncteBon);
    }
    Casa->IDBon = h->Fields(fEMULARE_IDBon)->AsString();
    Casa->ListIDBon = Constanta("ListBonID") == 1;
    Casa->ListIDBonAsBarCode = int32_t(Constanta("ListBonIDBarCode"));
    if (Constanta("ListOperator") == 1 && Operator != 0)
    {
        Casa->ListOperator = true;
        Casa->NumeOperator = GetNumePrenumePers(Operator);
    }
    Casa->FacturaSimplificata = h->Fields(fEMULARE_FactSimplif)->AsInteger() == 1;
    Casa->TextNefiscal = h->Fields(fEMULARE_TextNefiscal)->AsString();
    Casa->Observatii = h->Fields(fEMULARE_Obs)->AsString();
}

std::vector<TQlvDBViewColumnDef> ColoaneBonuri(std::initializer_list<TQlvDBViewColumnDef> Altele)
{
    std::vector<TQlvDBViewColumnDef> c = {{"DATABON", "Data"},          {"NRBON", "Numar Bon"},
                                          {"VALOARE", "Valoare"},       {"VALOAREDISCOUNT", "Discount"},
                                          {"DISPLAYPRELUAT", "Preluat"}, {"DISPLAYLISTAT", "Listat"},
                                          {"DENCASA", "Emis la casa"},  {"CLIENT", "Client"},
                                          {"INFOFACT", "Factura"}};
    c.insert(c.end(), Altele);
    return c;
}
} // namespace bonuri
