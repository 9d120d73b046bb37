// The transfer window's lines in bulk: taken over from earlier documents through the line take-over engine, from a
// saved template, or from a table of quantities another module hands over.
#include "documents/transfers/TransferFrm.h"
#include "documents/transfers/NTransfDB.h"
#include "documents/transfers/NTransfDBTools.h"
#include "documents/transfers/TransferFrmTools.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/linesources/CImpLiniiDoc.h"
#include "documents/linesources/NIesRosuDB.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/NGestDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/DocsBackUp.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

#include <algorithm>
#include <cmath>

using namespace transfdb;

namespace
{
// The line-source module for one take-over; its view closed and the module given back on every exit.
struct TSursaRosu
{
    // Stays null until ImportDinRosu fetches the view, so the destructor tests it for the case
    // where an exception comes first.
    TDataSet *Vedere = nullptr;
    TSursaRosu() { TQlvDBModule::AllocModule(IesRosuDB, &TIesRosuDB::Make, Qlv32_MainSQLConnection); }
    ~TSursaRosu()
    {
        if (Vedere && Vedere->Active())
            Vedere->Close();
        // The view was obtained through the module, so it is closed before the module is given
        // back.
        TQlvDBModule::ReleaseModule(IesRosuDB);
    }
    // A copy would give the module back a second time for a single allocation.
    TSursaRosu(const TSursaRosu &) = delete;
    TSursaRosu &operator=(const TSursaRosu &) = delete;
};
} // namespace

// Builds the import entries in code. Each handler fixes the arguments of one import: the source
// document type, a pointer to the module member whose view lists the documents, the title and the
// switches. A new source usually needs just one more entry here.
void TFrmTransf::CreeazaImporturile()
{
    // Returns the item so that entries whose visibility changes later can be kept in a field; the
    // others are reachable only through the menu.
    auto intrare = [this](const char *Nume, const String &Text, std::function<void(TObject *)> Pe)
    {
        TMenuItem *i = intrarifrm::Meniu(this, PopUpAdd, Nume, Text);
        i->OnClick = std::move(Pe);
        return i;
    };
    Importarticoledepecomenziclienti1 =
        intrare("Importarticoledepecomenziclienti1", "Import articole de pe comenzi clienti",
                [this](TObject *) { ImportDinRosu(18, &TIesRosuDB::VComenziClienti, "Preluare documente in rosu", true, false, true); });
    intrare("Importarticoledepecomenzideserviceauto1", "Import articole de pe comenzi service auto",
            [this](TObject *) { ImportDinRosu(92, &TIesRosuDB::VComenziClienti, "Preluare comenzi", true, false, true); });
    intrare("Importarticoledepecomenziinterne1", "Import articole de pe comenzi interne",
            [this](TObject *) { ImportDinRosu(53, &TIesRosuDB::VComenziInterne, "Preluare comenzi interne", true, false, true); });
    Importarticoledepefacturiclienti1 =
        intrare("Importarticoledepefacturiclienti1", "Import articole de pe facturi clienti",
                [this](TObject *) { ImportDinRosu(19, &TIesRosuDB::ViesiriInRosu, "Preluare documente in rosu", true, false, true); });
    intrare("Importarticoledepenotedepredare1", "Import articole de pe intrari din productie",
            [this](TObject *) { ImportDinIntrari(7); });
    intrare("Importarticoledepenotedepredare2", "Import articole de pe intrari de la furnizori",
            [this](TObject *) { ImportDinIntrari(1); });
    intrare("Importarticoledepemariridestoc1", "Import articole de pe mariri de stoc",
            [this](TObject *) { ImportDinRosu(15, &TIesRosuDB::VMaririStoc, "``Preluare mariri de stoc", false, false, false); });
    Generarepozitiiinrosu1 = intrare("Generarepozitiiinrosu1", "Generare pozitii in rosu",
                                     [this](TObject *) { Generarepozitiiinrosu1Click(false); });
    Returtransferuri1 =
        intrare("Returtransferuri1", "Retur transferuri", [this](TObject *) { Generarepozitiiinrosu1Click(true); });
    Returtransferuri1->SetVisible(false);
    // the templates sit in the tools' menu
    TMenuItem *s = intrarifrm::Meniu(this, PopupLink, "SalvareSABLONnou1", "Salvare SABLON");
    s->OnClick = [this](TObject *) { SalvareSABLONnou1Click(); };
    TMenuItem *i = intrarifrm::Meniu(this, PopupLink, "ImportdinSABLON1", "Import din SABLON");
    i->OnClick = [this](TObject *) { ImportdinSABLON1Click(); };
}

void TFrmTransf::ArataImporturile(bool Transfer)
{
    // client orders, client invoices, red positions and returns belong to transfer notes
    for (TMenuItem *i : {Importarticoledepecomenziclienti1, Importarticoledepefacturiclienti1, Generarepozitiiinrosu1})
        i->SetVisible(Transfer);
}

// Common path of the document imports: it picks the view through the member pointer, sets up the
// take-over engine and runs it. A Filtru is the key of the chosen gestiune when the call comes
// from Generarepozitiiinrosu1Click. TipDest 0 means the type of the document being edited.
void TFrmTransf::ImportDinRosu(int32_t TipSursa, TQlvDBDataViewInfo *TIesRosuDB::*View, const String &Titlu,
                               bool CuGestiune, bool Rosu, bool CuLivr1, int64_t Filtru, int32_t TipDest)
{
    TTransfDB *m = M();
    // Declared before imp, so it is destroyed after it: the engine goes first, then its view is
    // closed and the module released.
    TSursaRosu sursa;
    SetTipDocImportat(TipSursa);
    SetPartDocRosu(Filtru);
    // The mask keeps the low 30 bits of the window's address, giving a non-negative number that
    // fits a 32-bit integer: 0x7FFFE2345678 becomes 0x22345678.
    sursa.Vedere = (IesRosuDB->*View)->GetView(intptr_t(this) & 0x3FFFFFFF);
    TImportLiniiDoc imp(m->Transf1, TipSursa, TipDest != 0 ? TipDest : m->TipDocument(), sursa.Vedere, BAddSpec, true);
    if (CuGestiune)
        imp.CodGest = LkGestCmd->KeyValue();
    imp.Caption = Titlu;
    imp.DocRosu = Rosu;
    imp.DataModule = m;
    imp.FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    if (CuLivr1)
        imp.FOnLivr1Generat = [this](TObject *) { OnLivr1Generat(); };
    // Runs on every exit, exceptions included. It is the first local to be destroyed, so the flag
    // is already down when the engine and the view go away. GestiuneStorno is cleared too, except
    // for source types 1 and 7, the ones ImportDinIntrari uses, where its value is left alone.
    struct Final
    {
        TTransfDB *M;
        bool &Import;
        bool Storno;
        ~Final()
        {
            Import = false;
            if (Storno)
                M->GestiuneStorno = 0;
        }
    } final{m, flgFromImport, TipSursa != 1 && TipSursa != 7};
    flgFromImport = true;
    imp.Execute(false);
}

// Serves receipts from production (7) and from suppliers (1) by borrowing the ViesiriInRosu view:
// its caption and the module's ToateIntrarile switch are changed for the run and put back
// afterwards.
void TFrmTransf::ImportDinIntrari(int32_t TipSursa)
{
    TTransfDB *m = M();
    if (m->TransfTable->Fields(fTRANSF_DataDoc)->IsNull())
    {
        MultiLangMsgDlg("Introdu mai intai data documentului", String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    // Allocated here, although ImportDinRosu allocates it as well, because the caption and the
    // switch must be set on the module before that call and restored after it.
    TQlvDBModule::AllocModule(IesRosuDB, &TIesRosuDB::Make, Qlv32_MainSQLConnection);
    struct Final
    {
        bool Toate;
        String Titlu;
        // Restores both settings while the module is still held, and releases it last. The old
        // values are captured in the initializer, so this object has to be created before the two
        // assignments that follow it.
        ~Final()
        {
            if (IesRosuDB)
            {
                IesRosuDB->ToateIntrarile = Toate;
                IesRosuDB->ViesiriInRosu->SetCaption(Titlu);
            }
            TQlvDBModule::ReleaseModule(IesRosuDB);
        }
    } final{IesRosuDB->ToateIntrarile, IesRosuDB->ViesiriInRosu->Caption()};
    IesRosuDB->ViesiriInRosu->SetCaption(TipSursa == 7 ? "Intrari din productie" : "Intrari de la furnizori");
    IesRosuDB->ToateIntrarile = TipSursa == 1;
    ImportDinRosu(TipSursa, &TIesRosuDB::ViesiriInRosu, "Import note de predare", false, false, false);
}

// Asks for a gestiune in the lookup's search window, then takes over lines from documents of the
// same type as the current one, with the chosen key as filter. Retur separates returns from red
// positions; cancelling the search or getting key 0 ends without an import.
void TFrmTransf::Generarepozitiiinrosu1Click(bool Retur)
{
    TTransfDB *m = M();
    m->ReturTransfer = Retur;
    static_cast<TCardLookup<TDBGest> *>(DCGest)->Conecteaza();
    TQlvDBDataViewProps *p = DCGest->Props();
    if (!p)
        return;
    int64_t gest = 0;
    {
        TQlvDBDataViewInfo *info = p->Info();
        const String vechi = info ? info->Caption() : String();
        if (info)
            info->SetCaption("Gestiunea care returneaza");
        // The caption belongs to the lookup's shared view info, so it is changed only for the
        // search. The enclosing block ends before the import starts, which puts the old text back
        // on cancel as well.
        struct Final
        {
            TQlvDBDataViewInfo *I;
            String C;
            ~Final()
            {
                if (I)
                    I->SetCaption(C);
            }
        } final{info, vechi};
        QChar k(13);
        if (p->ShowSearch(k, BAddSpec, -1, 0, -1) != mrOk)
            return;
        gest = p->View()->Fields(0)->AsLargeInt();
    }
    if (gest == 0)
        return;
    // Must be set before ImportDinRosu, whose closing guard resets it to 0. A return leaves it at
    // 0 and passes the gestiune only as filter.
    m->GestiuneStorno = Retur ? 0 : gest;
    ImportDinRosu(m->TipDocument(), &TIesRosuDB::ViesiriInRosu, "Preluare documente in rosu", true, true, true, gest,
                  m->TipDocument());
}

// ---- templates ----

void TFrmTransf::SalvareSABLONnou1Click()
{
    if (EditareAntet())
        return;
    TTransfDB *m = M();
    // The type is used as an index into QlvMachete, so it is checked against both ends; outside
    // them the name part stays empty.
    const int tip = m->TipDocument();
    const String den = tip >= 0 && tip < NrMachete ? QlvMachete[tip].NumePresc : String();
    // Only the first ten characters of the name are used: "Nota de transfer" would give
    // "Sablon_Nota de tr".
    TDocBackUp b(m, tip, 0, "Sablon_" + LeftStr(den, 10), true);
    TStringList lista;
    lista.SetText(String("TransfTable;M0;\nTransf1;U0;M1;\n").toUpper());
    b.SaveToTemplate(&lista, BMaketa);
}

void TFrmTransf::ImportdinSABLON1Click()
{
    TTransfDB *m = M();
    // Loading needs the opposite state from saving: EditareAntet must be true and the document key
    // still below 1, so a document that already has a key is never filled from a template.
    if (!EditareAntet() || I(m->TransfTable, fTRANSF_CodTransf) >= 1)
        return;
    {
        TDocBackUp b(m, m->TipDocument(), 0, String(), true);
        b.LoadFromTemplate("TransfTable", BQuelvar, nullptr);
    }
    // Read again after the load, since the template may have brought in lines the stored index
    // does not know of.
    m->LastTransf1IndexLocal = m->GetLastTransf1IndexLocal();
    if (m->Transf1->Active())
        m->Transf1->First();
}

// ---- a table of quantities handed over by another module ----

void TFrmTransf::CompleteazaTRANSFFromTabela()
{
    TTransfDB *m = M();
    if (m->TablaConsum.isEmpty())
        return;
    TQlvDBSQLTable t(nullptr);
    t.SetConnection(Qlv32_MainSQLConnection);
    t.SetSQLText("SELECT * FROM " + m->TablaConsum);
    t.Open();
    // The table may come in several shapes, so the optional columns are looked up once, before the
    // loop.
    const bool cuTransfer = t.FindField("Transfer") != nullptr;
    const bool cuEkiv = t.FindField("CodObiectEkiv") != nullptr;
    const String rotire = KcS("GenNPRotSupl");
    TDataSet *l = m->Transf1;
    TPornit import(flgFromImport);
    for (t.First(); !t.Eof(); t.Next())
    {
        const bool ekiv = cuEkiv && t.FieldByName("CodObiectEkiv")->AsLargeInt() > 0;
        // Without a Transfer column the quantity is Raportat, with no stock limit. Otherwise it is
        // the smaller of stock and request, from the Ekiv columns when a replacement article is
        // given: stock 5 and request 8 give 5. Zero or negative results, such as stock -2, add no
        // line.
        double cant = 0;
        if (!cuTransfer)
            cant = t.FieldByName("Raportat")->AsFloat();
        else if (ekiv)
            cant = std::min(t.FieldByName("StocTEkiv")->AsFloat(), t.FieldByName("CantEkiv")->AsFloat());
        else
            cant = std::min(t.FieldByName("StocT")->AsFloat(), t.FieldByName("Transfer")->AsFloat());
        if (cant <= 0)
            continue;
        const int64_t obiect = ekiv ? t.FieldByName("CodObiectEkiv")->AsLargeInt() : t.FieldByName("CodObiect")->AsLargeInt();
        if (m->FromAprovizionare && !rotire.isEmpty())
        {
            // A result of -1 leaves the quantity as it is, while 0 is a real setting and still
            // rounds.
            const int zecimale = ZecimaleRotunjireSupl(obiect, rotire);
            if (zecimale >= 0)
                cant = QlvRoundSupl(cant, zecimale);
        }
        l->Append();
        l->Fields(fTRANSF1_CodObiect)->SetAsLargeInt(obiect);
        l->Fields(fTRANSF1_DenObiect)->SetValue(t.FieldByName(ekiv ? "DenumireEkiv" : "Denumire")->Value());
        l->Fields(fTRANSF1_Paritate)->SetAsFloat(1);
        TField *tipArt = t.FindField("TipArticol");
        l->Fields(fTRANSF1_TipLinie)->SetAsString(tipArt && tipArt->AsInteger() != 0 ? "S" : "=");
        l->Fields(fTRANSF1_UMSec)->SetValue(t.FieldByName("UMSec")->Value());
        l->Fields(fTRANSF1_DenUM)->SetValue(t.FieldByName("Den_UM1")->Value());
        if (KConst && KConst->SetInfoObiectLuna(obiect))
        {
            TDataSet *o = KConst->GetNArtObjLuna();
            l->Fields(fTRANSF1_CodTVA)->SetValue(o->FieldByName("CodTVA")->Value());
            l->Fields(fTRANSF1_ProcTVA)->SetValue(o->FieldByName("Procent")->Value());
        }
        if (TField *c = t.FindField("CodComanda1"))
            l->Fields(fTRANSF1_CodComanda1)->SetValue(c->Value());
        // The line is posted first, then AfterArticolSelectat receives the source row, not the new
        // line. The quantity is written last, so it replaces whatever that call may have put in
        // Cant.
        l->Post();
        AfterArticolSelectat(&t);
        InEditare(l);
        l->Fields(fTRANSF1_Cant)->SetAsFloat(cant);
        l->Post();
        // The order line key also goes on the current LivrTot row, when that set is open and has
        // one.
        if (TField *c = t.FindField("CodComanda1"); c && m->LivrTot->Active() && !m->LivrTot->IsEmpty())
        {
            InEditare(m->LivrTot);
            m->LivrTot->Fields(fLIVRTOT_CodLinieComanda)->SetValue(c->Value());
            m->LivrTot->Post();
        }
    }
}

int TFrmTransf::ZecimaleRotunjireSupl(int64_t CodObiect, const String &Coloana)
{
    // CheckCampRot: the article extension column of that name, an integer of at least 0 (no row: 0); the column is
    // read by name from the row, never written into the query
    try
    {
        if (!ExistaTabela("NARTOBJEXT"))
            return -1;
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT * FROM <OWNER>.NARTOBJEXT WHERE CODOBIECT = " + IntToStr(CodObiect));
        q.Open();
        TField *f = q.FindField(Trim(Coloana));
        // Columns exist even when the query returns no rows, so a missing column (-1, no rounding)
        // can be told apart from an article without a value (0 decimals).
        if (!f)
            return -1;
        if (q.IsEmpty() || f->IsNull())
            return 0;
        const double v = f->AsFloat();
        // Only whole, non-negative values pass: 2 gives 2, while 2.5 and -1 both give -1.
        return v >= 0 && v == std::floor(v) ? int(v) : -1;
    }
    catch (const std::exception &e)
    {
        // A failed read is traced and answered with -1, so the import goes on with the unrounded
        // quantity.
        qlvdata::TraceMsg("CheckCampRot", String::fromUtf8(e.what()));
        return -1;
    }
}
