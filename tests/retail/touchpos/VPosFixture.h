#pragma once
// The touch point of sale's receipt module over the counter sale's scratch firm: modules of a session standing on a
// browse list of the receipts, new receipts on register 3 (kind 4), a line of sugar and the posting of a receipt
// with its message boxes answered.
#include "tests/retail/emulation/EmulareFixture.h"

#include "retail/emulation/CListEmuX.h"
#include "retail/touchpos/VPosDB.h"

#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/Rotunjiri.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

class VPosFixture : public EmulareFixture
{
protected:
    void TearDown() override
    {
        for (TVPosDB *m : vpos)
        {
            m->Emulare->SetCurrentView(nullptr);
            delete m;
        }
        vpos.clear();
        VPosDB = nullptr;
        EmulareFixture::TearDown();
    }
    TVPosDB *ModulVPos(TQlvSQLConnection *c, int Tag = 4)
    {
        auto *m = new TVPosDB(nullptr, c);
        m->SetTag(Tag);
        vpos.push_back(m);
        liste.push_back(std::make_unique<BrowseList>(c, "SELECT codemulare FROM emulare ORDER BY codemulare",
                                                     "PKG_EMULARE"));
        m->Emulare->SetConnection(c);
        m->Emulare->SetCurrentView(liste.back().get());
        m->Emulare->Open();
        VPosDB = m;
        return m;
    }
    // A new receipt of the module, its payment rows laid out for the model.
    TVPosDB *BonNou(int Tag = 4, TQlvSQLConnection *c = nullptr)
    {
        TVPosDB *m = ModulVPos(c ? c : a, Tag);
        m->Emulare->NetAppend();
        return m;
    }
    // A valid receipt: 2 x sugar at 7.50, paid 15.00 in cash.
    TVPosDB *BonValid(int Tag = 4)
    {
        TVPosDB *m = BonNou(Tag);
        m->Emulare->Fields(fEMULARE_Valoare)->SetAsFloat(15);
        Linie(m, 7.5, 7.5, 2);
        Plata(m, 0, 15);
        return m;
    }
    static void Linie(TVPosDB *m, double PretArt, double Pret, double Cant, int64_t Obiect = 91011,
                      const char *Tip = "=", double ProcTVA = 19)
    {
        TDataSet *l = m->Emulare1;
        l->Append();
        l->Fields(fEMULARE1_CodObiect)->SetAsLargeInt(Obiect);
        l->Fields(fEMULARE1_DenObiect)->SetAsString(Obiect == 91011 ? "Zahar 1kg" : "Montaj raft");
        l->Fields(fEMULARE1_DenUM)->SetAsString("buc");
        l->Fields(fEMULARE1_UmSec)->SetAsInteger(1);
        l->Fields(fEMULARE1_PretArt)->SetAsFloat(PretArt);
        l->Fields(fEMULARE1_Pret)->SetAsFloat(Pret);
        l->Fields(fEMULARE1_Cant)->SetAsFloat(Cant);
        l->Fields(fEMULARE1_Discount)->SetAsFloat(PretArt == 0 ? 0 : (Pret - PretArt) / PretArt * 100);
        const double v = QlvRound(Pret * Cant, 2);
        l->Fields(fEMULARE1_Valoare)->SetAsFloat(v);
        l->Fields(fEMULARE1_ProcTVA)->SetAsFloat(ProcTVA);
        l->Fields(fEMULARE1_TVA)->SetAsFloat(QlvRound(v * ProcTVA / (100 + ProcTVA), 2));
        l->Fields(fEMULARE1_CodGest)->SetAsLargeInt(1);
        l->Fields(fEMULARE1_CodIoArt)->SetAsLargeInt(Obiect == 91011 ? 901 : 0);
        l->Fields(fEMULARE1_PretNirStoc)->SetAsFloat(6.5);
        l->Fields(fEMULARE1_TipLinie)->SetAsString(Tip);
        l->Fields(fEMULARE1_FaraStoc)->SetAsInteger(0);
        l->Fields(fEMULARE1_Paritate)->SetAsFloat(1);
        l->Post();
    }
    static void Plata(TVPosDB *m, int Tip, double Valoare)
    {
        TDataSet *p = m->Emulare2;
        for (p->First(); !p->Eof(); p->Next())
            if (p->Fields(fEMULARE2_TipPlata)->AsInteger() == Tip)
            {
                p->Edit();
                p->Fields(fEMULARE2_Valoare)->SetAsFloat(Valoare);
                p->Post();
                return;
            }
        ADD_FAILURE() << "no payment row of type " << Tip;
    }
    // The next message box's text kept and answered with the given result.
    void Raspunde(TModalResult r = mrOk)
    {
        h.ExpectModal(
            [this, r](TCustomForm &form)
            {
                auto &f = dynamic_cast<TMessageForm &>(form);
                mesaje.push_back(f.MsgLAbel->Caption());
                form.SetModalResult(r);
            });
    }
    // Posts the receipt with Mesaje message boxes answered OK and, when Inchidere, the closing window answered with
    // Rezultat. True when the receipt was stored.
    bool Posteaza(TVPosDB *m, int Mesaje, bool Inchidere, TModalResult Rezultat = mrAbort)
    {
        for (int i = 0; i < Mesaje; ++i)
            Raspunde();
        if (Inchidere)
            h.ExpectModal(
                [this, Rezultat](TCustomForm &form)
                {
                    auto &f = dynamic_cast<TEListEmuX &>(form);
                    inchidere = {f.Valoare, f.Numerar};
                    form.SetModalResult(Rezultat);
                });
        try
        {
            m->Emulare->NetPost();
            return true;
        }
        catch (const EAbort &)
        {
            return false;
        }
    }
    // The post alone, past the validation and the print.
    static void Stocheaza(TVPosDB *m)
    {
        struct Reda
        {
            TQlvDBMasterTable *t;
            TQlvDBValidatePostEvent v;
            ~Reda() { t->OnValidatePost = v; }
        } reda{m->Emulare, m->Emulare->OnValidatePost};
        m->Emulare->OnValidatePost = nullptr;
        m->Emulare->NetPost();
    }
    std::string Mesaje() const
    {
        std::string r;
        for (const String &t : mesaje)
            r += (r.empty() ? "" : " | ") + t.toStdString();
        return r;
    }

    std::vector<TVPosDB *> vpos;
    std::pair<double, double> inchidere{-1, -1};
};
