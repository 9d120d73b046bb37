// The contract window's lines taken over from offers: the two menu entries, the offer chooser over the contract's
// lines and the first offer's extension values.

#include "sales/contracts/ContractFrm.h"

#include "sales/contracts/NContractDB.h"

#include "documents/QlvDBDocObj.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBLookup.h"
#include "sales/offers/SelArtOferta.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

void TFrmContract::PreArtDePeOfeClick(TObject *Sender)
{
    TDataSet *h = Antet();
    if (!h || !h->Active())
        return;
    if (!TestAsDateTime(h->Fields(hc::DataDoc), 0, "Introdu data document !!", RData))
        return;
    if (!TestAsInteger(h->Fields(hc::Partener), 0, "Nu ai selectat partenerul ...", BPart))
        return;
    if (auto *i = dynamic_cast<TMenuItem *>(Sender); i && SpeedBtnObj)
        SpeedBtnObj->SpeedBTN_LastMenuItem = i;
    Specifice = Sender && Sender == PreArtDePeOfe;
    SelecteazaArtOferte();
}

void TFrmContract::SelecteazaArtOferte()
{
    TContractDB *m = Modul();
    TDataSet *h = Antet();
    const int64_t tip = Specifice ? m->TipDocument() : 27;
    const int64_t part = Specifice ? HI(hc::Partener) : 0;
    TESelArtOferta sel(tip, part, h->Fields(hc::DataDoc)->AsDateTime(), h, m->ContractL, Specifice ? 0 : 3, 0);
    sel.FDoDeleteDocRecord = [this](TObject *s) { BDelArtClick(s); };
    sel.FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    // whatever the chooser does, a client contract takes the first offer's extension and the lines' rules ask again
    struct TDupa
    {
        TFrmContract *F;
        TESelArtOferta &S;
        ~TDupa()
        {
            F->flgFromImport = false;
            try
            {
                if (F->Modul()->TipDocument() == 27 && F->Constanta("ContrPrelExtOferta") == 1 && S.ListaOferte &&
                    S.ListaOferte->Count() > 0)
                    F->PreiaExtensiiOferta(StrToInt64Def(S.ListaOferte->Strings(0), 0));
            }
            catch (const Exception &e)
            {
                // an exception of the chooser may be on its way; a second one would end the program
                F->Mesaj(e.Message(), 1, false);
            }
        }
    } dupa{this, sel};
    flgFromImport = true;
    if (RuleazaSelArtOferta)
        RuleazaSelArtOferta(sel);
    else
        sel.DoSelectArtOfe();
}

void TFrmContract::PreiaExtensiiOferta(int64_t CodOferta)
{
    TContractDB *m = Modul();
    TDataSet *e = m->ContractExt;
    if (!m->NeedExtensieContract || CodOferta == 0 || !e)
        return;
    auto q = qlvtools::OpenSql("SELECT * FROM <OWNER>.OFERTAEXT WHERE CODOFERTA = " + IntToStr(CodOferta),
                               Qlv32_MainSQLConnection);
    if (q->IsEmpty())
        return;
    if (!e->Active())
        e->Open();
    if (e->IsEmpty())
    {
        e->Append();
        e->FieldByName("CodContract")->SetAsLargeInt(HI(hc::CodContract));
        e->Post();
    }
    for (int i = 2; i < q->FieldCount(); ++i)
    {
        TField *t = e->FindField(q->Fields(i)->FieldName());
        if (!t)
            continue;
        try
        {
            e->Edit();
            t->SetAsString(q->Fields(i)->AsString());
            e->Post();
        }
        catch (const Exception &)
        {
            // a value the contract's column cannot hold is left out; the other columns are still copied
            e->Cancel();
        }
    }
}
