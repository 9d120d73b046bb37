#include "documents/generator/AddNewDoc.h"

#include "accounting/NExpertDB.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"

#include <memory>

TAddNewDoc::TAddNewDoc(int32_t TipDoc) : FTipDoc(TipDoc) {}

int64_t TAddNewDoc::DoAdaugaDoc()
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
        m->Expert->Append();
        if (OnGenerare)
            OnGenerare(m, m->Expert);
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
