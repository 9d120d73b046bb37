// The sales window's commands on rates, take-overs, recipes, weighings, serials, values and partner discounts:
// each share binds its own controls and menu items.
#include "documents/outputs/IesiriFrm.h"

#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "nomenclatures/NIntraStatDB.h"
#include "nomenclatures/NMascaSeriiDB.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "nomenclatures/NUmDB.h"
#include "tools/Validatori.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Menus.h"
#include "session/cContCon.h"

namespace
{
// What the window's first half asks of this share: the scale panel's state and the document's mark-up.
class TComenziValori : public IIesiriFrmComenzi
{
public:
    explicit TComenziValori(TFrmIesiri *f) : F(f) {}
    void AfiseazaMarjaVanzare() override { F->AdaosVanzare(false); }
    void InitCantar() override { F->InitCantar(); }

private:
    TFrmIesiri *F;
};
} // namespace

void TFrmIesiri::CreeazaComenziValori()
{
    Comenzi = std::make_unique<TComenziValori>(this);
    CreeazaComenziCurs();
    CreeazaComenziPreluari();
    CreeazaComenziValoriTVA();
    CreeazaComenziAdaos();
    CreeazaComenziDiscPart();
    CreeazaComenziSerii();
    CreeazaComenziEchivalente();
    CreeazaComenziCantar();
    CreeazaComenziRetete();
    // gifts, promotional prices, price propagation and translations
    CreeazaComenziCadou();
}

void TFrmIesiri::ElibereazaComenziValori()
{
    if (ProiectSecDBAlocat)
    {
        if (DCServDifNC)
            DCServDifNC->SetDataSet(nullptr);
        TQlvDBModule::ReleaseModule(ProiectSecDB);
    }
    ProiectSecDBAlocat = false;
    auto elibereaza = [](TQlvDBDataConnection *c, bool &Alocat, auto &Modul)
    {
        if (!Alocat)
            return;
        // a connection holding the module's view gives back the view and this use of the module itself
        if (c && c->DataSet())
            c->ReleaseDataConnection();
        else
            TQlvDBModule::ReleaseModule(Modul);
        Alocat = false;
    };
    elibereaza(DCDiscount, ProiectSecDBDiscount, ProiectSecDB);
    elibereaza(DCCmdCliPtInchidere, ProiectSecDBCmdCli, ProiectSecDB);
    elibereaza(DCCmdInt1, ProiectSecDBCmdInt, ProiectSecDB);
    ValidareComisionarPart.reset();
    elibereaza(DCComisionar, DBPartComisionar, DBPart);
    elibereaza(DCNaturaTranz, IntraStatDBAlocat, IntraStatDB);
    elibereaza(DCNUMAlter, DBUmAlocat, DBUm);
    elibereaza(DCSerii, SeriiDBAlocat, SeriiDB);
}

TMenuItem *TFrmIesiri::MeniuComanda(TPopupMenu *Popup, const char *Nume, const String &Caption, int Tag,
                                    const std::function<void(TObject *)> &Comanda)
{
    TMenuItem *i = Meniu(Nume);
    if (!i && Popup)
    {
        i = new TMenuItem(this);
        i->SetName(Nume);
        i->SetCaption(Caption);
        Popup->Items()->Add(i);
    }
    if (!i)
        return nullptr;
    if (Tag)
        i->SetTag(Tag);
    if (!i->OnClick)
        i->OnClick = Comanda;
    return i;
}

String TFrmIesiri::TipLinieArticol(int64_t CodArticol)
{
    // a stock article ("0") makes a stock line, any other kind a service line
    if (KConst && KConst->SetRecordNart(CodArticol))
        if (TField *t = KConst->GetNArt()->FindField("TipArticol"); t && t->AsString() != "0")
            return "S";
    return "=";
}
