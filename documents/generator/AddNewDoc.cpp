#include "documents/generator/AddNewDoc.h"

#include "accounting/expertise/NExpertDB.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"

#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <map>
#include <memory>

namespace
{
std::map<int32_t, TTipDocNou> &Registru()
{
    static std::map<int32_t, TTipDocNou> r;
    return r;
}

// the built families' types, registered once, on first use
void AsiguraInregistrate()
{
    static const bool inregistrate = (InregistreazaTipuriDocNou(), true);
    (void)inregistrate;
}
} // namespace

void RegisterTipDocNou(int32_t TipDoc, TTipDocNou Tip) { Registru()[TipDoc] = std::move(Tip); }

void UnregisterTipDocNou(int32_t TipDoc) { Registru().erase(TipDoc); }

void RegisterTipDocNouImplicit(int32_t TipDoc, TTipDocNou Tip) { Registru().emplace(TipDoc, std::move(Tip)); }

std::vector<int32_t> TipuriDocNouInregistrate()
{
    AsiguraInregistrate();
    std::vector<int32_t> r;
    for (const auto &[tip, t] : Registru())
        r.push_back(tip);
    return r;
}

TAddNewDoc::TAddNewDoc(int32_t aTipDoc, int32_t TipCasadeMarcat, bool) : FTipDoc(aTipDoc), FDinRegistru(true)
{
    AsiguraInregistrate();
    auto it = Registru().find(aTipDoc);
    if (it == Registru().end())
        throw Exception("Documentele de tipul " + IntToStr(aTipDoc) + " nu se pot adauga de aici");
    FTip = it->second;
    FTipCasaDeMarcat = TipCasadeMarcat;
    switch (FTip.Setter)
    {
    case TTipDocNou::tsIntrare:
        SetTipIntrare(aTipDoc);
        break;
    case TTipDocNou::tsIesire:
        SetTipIesire(aTipDoc);
        break;
    case TTipDocNou::tsMiscareInterna:
        SetTipMiscareInterna(aTipDoc);
        break;
    case TTipDocNou::tsNiciunul:
        break;
    }
    OldDB = FTip.CitesteModul();
    // the family's open module gives its name to the new one while the object lives (an owner holds one
    // component of a name): an invoice made from a delivery note open in the same module family
    if (OldDB)
    {
        FNumeOldDB = OldDB->Name();
        OldDB->SetName(String());
    }
    try
    {
        // always an instance of the object's own: the module variable points to it while the object lives
        TQlvDBModule::AllocModule(XDB, FTip.ClasaModul, Qlv32_MainSQLConnection);
        FTip.ScrieModul(XDB);
        if (FTip.Setari)
            FTip.Setari(XDB, TipCasadeMarcat);
        FViewInfo = FTip.View(XDB, TipCasadeMarcat);
        if (!FViewInfo)
            throw Exception("Documentele de tipul " + IntToStr(aTipDoc) + " nu au vedere de adaugare");
        const int32_t ident = FTip.IdentView ? FTip.IdentView : aTipDoc;
        if (FTip.PermisiuneTemporara && !g_TemporaryPermission.isEmpty())
            FViewInfo->PermissionName = g_TemporaryPermission;
        FView = FViewInfo->GetView(ident);
        if (FTip.DeschideViewInainte && FView && !FView->Active())
            FView->Open();
        FMaster = FTip.TabelaMaster ? FTip.TabelaMaster(XDB) : nullptr;
        if (FMaster)
        {
            OldAfterNetAppend = FMaster->AfterNetAppend;
            FMaster->AfterNetAppend = [this](TObject *d) { FLocalAfterNetAppend(d); };
        }
        if (!FTip.Caption.isEmpty())
            FViewInfo->SetCaption(FTip.Caption);
        if (FTip.FormaEditare)
            FViewInfo->SetEditClass(FTip.FormaEditare);
        if (FView && !FView->Active())
        {
            try
            {
                FView->Open();
            }
            catch (const Exception &)
            {
                // the form opens its view again; a view that cannot open now stops nothing
                qlvdata::TraceIgnoredError("TAddNewDoc " + IntToStr(aTipDoc));
            }
        }
    }
    catch (...)
    {
        if (FMaster)
            FMaster->AfterNetAppend = OldAfterNetAppend;
        FTip.ScrieModul(OldDB);
        if (XDB)
            TQlvDBModule::ReleaseModule(XDB);
        RedaNumeOldDB();
        throw;
    }
}

TAddNewDoc::~TAddNewDoc()
{
    if (!FDinRegistru)
        return;
    if (FMaster)
        FMaster->AfterNetAppend = OldAfterNetAppend;
    FTip.ScrieModul(OldDB);
    if (XDB)
        TQlvDBModule::ReleaseModule(XDB);
    RedaNumeOldDB();
}

void TAddNewDoc::RedaNumeOldDB()
{
    if (OldDB && !FNumeOldDB.isEmpty())
        OldDB->SetName(FNumeOldDB);
    FNumeOldDB = String();
}

void TAddNewDoc::FLocalAfterNetAppend(TObject *)
{
    // the module's own handler does not run while the object lives
    if (OnGenerareDocument)
        OnGenerareDocument(this);
}

int64_t TAddNewDoc::DoAdaugaDoc()
{
    if (!FDinRegistru)
        return AdaugaExpertiza();
    if (!FTip.FaraVerificareLuna && g_AnLuna && g_AnLuna->Curent().Cod() > g_AnLuna->Lucru().Cod())
        return -1;
    const int64_t cod = FViewInfo->AddOneRecord(FTipDoc == -16 ? FTipCasaDeMarcat : FTipDoc, nullptr, false, nullptr);
    // a cancelled form leaves no record: its key reads 0, and no document has a key below 1
    return cod < 1 ? -1 : cod;
}

TAddNewDoc::TAddNewDoc(int32_t TipDoc) : FTipDoc(TipDoc) {}

int64_t TAddNewDoc::AdaugaExpertiza()
{
    if (FTipDoc != 11)
    {
        MultiLangMsgDlg("Documentele de tipul " + IntToStr(FTipDoc) + " nu se pot genera", "Eroare", mtError,
                        taCenter, {mbOK}, mbOK, 0);
        return 0;
    }
    // the expertise module of the session, or one made for this document and given back after it
    std::unique_ptr<TExpertDB> propriu;
    TExpertDB *m = ExpertDB;
    if (!m)
    {
        propriu = std::make_unique<TExpertDB>();
        m = propriu.get();
    }
    try
    {
        TDataSet *antet = m->AntetNou(Qlv32_MainSQLConnection);
        if (OnGenerare)
            OnGenerare(m, antet);
        const int64_t cod = m->Adauga(Qlv32_MainSQLConnection);
        m->FromDocument = false;
        return cod;
    }
    catch (const std::exception &e)
    {
        if (m->Expert->State() == dsInsert || m->Expert->State() == dsEdit)
            m->Expert->Cancel();
        m->FromDocument = false;
        const auto *x = dynamic_cast<const Exception *>(&e);
        MultiLangMsgDlg(x ? x->Message() : String::fromUtf8(e.what()), "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
        return 0;
    }
}
