// Validators of picked rows and the monthly records of the accounting types as choose handlers.
#include "tools/Validatori.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"
#include "tools/QlvToolsStari.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDBViewHooks.h"
#include "framework/grids/QlvTreeView.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NClaseGestDB.h"
#include "nomenclatures/NClasePartDB.h"
#include "nomenclatures/NGestDB.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Controls.h"
#include "framework/data/QlvDataEnv.h"

using namespace qlvtools;

namespace
{
// Vets rows picked in lookup views before the choice is accepted. A validator hooks its handler
// into the view's props on construction; the handler sets CanChoose, usually tells the user why a
// row is refused, and may pass the row on to optional callbacks. Monthly checks use the working
// month from g_AnLuna. TPasClase puts a class choice before the partner and operation searches,
// and the remaining helpers fetch monthly records, VAT and the class of unit lookups. Handlers
// capture this, so a validator must be destroyed while the props it hooked still exist.
TAnLuna Lucru()
{
    return g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
}

void Eroare(const String &Text, const String &Titlu = String())
{
    MultiLangMsgDlg(Text, Titlu, mtError, taCenter, {mbOK}, mbOK, 0);
}
void Informare(const String &Text)
{
    MultiLangMsgDlg(Text, String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
}
void Avertizare(const String &Text)
{
    MultiLangMsgDlg(Text, String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
}

// A missing column and a null both read as 0, so the "> 0" tests below treat a view without the
// column as having nothing set.
int64_t Val(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

// There is one OnChoose slot per view: a later Hook replaces the earlier handler without keeping
// it. Null is returned when there is no view, and Unhook accepts that.
TQlvDBDataViewProps *Hook(TDataSet *View, TOnChooseEvent Handler)
{
    TQlvDBDataViewProps *p = View ? GetDataViewProps(View) : nullptr;
    if (p)
        p->OnChoose = std::move(Handler);
    return p;
}

void Unhook(TQlvDBDataViewProps *p)
{
    if (p)
        p->OnChoose = nullptr;
}

const char *const kRefuzAnalitice = "Aceasta alegere nu este permisa ! ## Contul selectat ARE ANALITICE";
} // namespace

int32_t LunaLucruCod()
{
    // Numbers months consecutively so that two months compare as plain integers across years:
    // March 2024 is 2024 * 12 + 3 = 24291.
    const TAnLuna l = Lucru();
    return l.An * 12 + l.Luna;
}

void LunaDinCod(int32_t Cod, String &Luna, int32_t &An)
{
    static const char *const nume[] = {"Ian", "Feb", "Mar", "Apr", "Mai", "Iun",
                                       "Iul", "Aug", "Sep", "Oct", "Noi", "Dec"};
    // The 1 is subtracted because December is month 12 of its own year: 24288 gives 24287 / 12 =
    // 2023 and month 12. Without it the result would be month 0 of 2024.
    An = (Cod - 1) / 12;
    const int32_t l = Cod - An * 12;
    // Guards the table index: code 0 gives year 0 and month 0, hence an empty name.
    Luna = l >= 1 && l <= 12 ? String(nume[l - 1]) : String();
}

// ---- accounts ----

TValidareCont::TValidareCont(TDataSet *ContView)
{
    Props = Hook(ContView, [this](QChar &k, TDataSet *d, bool &c) { FChooseCont(k, d, c); });
}

TValidareCont::~TValidareCont()
{
    Unhook(Props);
}

bool TValidareCont::ContValid(TDataSet *DataSet) const
{
    // A row without an account code is the empty choice and passes without further checks.
    if (Val(DataSet, "CodCont") < 1)
        return true;
    const int32_t luna = LunaLucruCod();
    if (DataSet->FieldByName("Activ")->AsLargeInt() == 0)
    {
        Eroare("Acest cont nu este valabil in aceasta luna !");
        return false;
    }
    // A parent account is refused from the month its children become active. With CopiiActivi
    // 24291 it can still be chosen in February 2024 (24290) but not in March. A CopiiActivi of 0
    // counts as active in any month.
    if (Val(DataSet, "Copil") > 0 && luna >= Val(DataSet, "CopiiActivi") && !AllowSelectSintetic)
    {
        Eroare(kRefuzAnalitice, "Eroare");
        return false;
    }
    const int64_t echivalat = Val(DataSet, "Echivalat");
    // The month takes effect from itself onwards; 0 means never, and without the first test it
    // would refuse the account in any month.
    if (echivalat > 0 && luna >= echivalat)
    {
        Eroare("Contul selectat a fost echivalat cu alte conturi", "Eroare");
        return false;
    }
    const int64_t inactiv = Val(DataSet, "AnLunaInactiv");
    if (inactiv > 0 && luna >= inactiv)
    {
        String l;
        int32_t an = 0;
        // The stored month code is turned back into text for the message: 24291 gives "Mar 2024".
        LunaDinCod(int32_t(inactiv), l, an);
        Eroare(Format("Contul selectat a fost setat ca inactiv incepand cu ##%s %s", {l, String::number(an)}),
               "Eroare");
        return false;
    }
    return true;
}

void TValidareCont::FChooseCont(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    // The empty choice is accepted before any callback runs, and CodCont and Simbol keep their
    // former values.
    if (DataSet->Fields(0)->AsLargeInt() == 0)
    {
        CanChoose = true;
        return;
    }
    // BeforeChooseCont replaces ContValid instead of adding to it, so an owner that sets it takes
    // over the month and parent checks as well.
    if (BeforeChooseCont)
        BeforeChooseCont(DataSet, CanChoose);
    else
        CanChoose = ContValid(DataSet);
    // Runs only on a row that has passed so far, and before the code is stored, so a refusal here
    // leaves CodCont untouched.
    if (CanChoose && ValidareSuplimentara)
        ValidareSuplimentara(DataSet, CanChoose);
    if (CanChoose)
    {
        CodCont = Val(DataSet, "CodCont");
        Simbol = DataSet->FieldByName("Simbol")->AsString();
    }
}

TValidareContS::TValidareContS(TDataSet *ContView)
{
    Props = Hook(ContView, [this](QChar &k, TDataSet *d, bool &c) { FChooseCont(k, d, c); });
}

TValidareContS::~TValidareContS()
{
    Unhook(Props);
}

// The same scheme for views keyed by CodContS, with fewer rules: validity in the month and the
// parent check, but no replaced or inactive month and no additional callback.
void TValidareContS::FChooseCont(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    if (DataSet->Fields(0)->AsLargeInt() == 0)
    {
        CanChoose = true;
        return;
    }
    if (BeforeChooseCont)
        BeforeChooseCont(DataSet, CanChoose);
    else if (Val(DataSet, "CodContS") <= 0)
        CanChoose = true;
    else if (DataSet->FieldByName("Activ")->AsLargeInt() == 0)
    {
        Eroare("Acest cont nu este valabil in aceasta luna !");
        CanChoose = false;
    }
    else if (Val(DataSet, "Copil") > 0 && LunaLucruCod() >= Val(DataSet, "CopiiActivi") && !AllowSelectSintetic)
    {
        Eroare(kRefuzAnalitice, "Eroare");
        CanChoose = false;
    }
    else
        CanChoose = true;
    if (CanChoose)
    {
        CodContS = Val(DataSet, "CodContS");
        Simbol = DataSet->FieldByName("Simbol")->AsString();
    }
}

TValidareContBancar::TValidareContBancar(TDataSet *BankContView)
{
    Props = Hook(BankContView, [this](QChar &k, TDataSet *d, bool &c) { FChooseBankCont(k, d, c); });
}

TValidareContBancar::~TValidareContBancar()
{
    Unhook(Props);
}

void TValidareContBancar::FChooseBankCont(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    CanChoose = BankContValid(DataSet);
}

// ---- the class step of partners and operations ----

namespace
{
// A missing constants store or a missing constant reads as 0, which leaves the options tested
// below switched off.
int64_t ConstInt(const char *Simbol)
{
    TKConst *k = NVLKConst(nullptr);
    TConstObj *c = k ? k->GetConstObj(Simbol, true) : nullptr;
    return c ? c->AsInteger() : 0;
}

// The values are positional and must follow the member order of TDef. The first one selects the
// partner or the operation procedures on the server, and the "%s" of the caption receives the
// class name.
const TPasClase::TDef ClaseParteneri{true,         "PartPeClase",          "NClaseP",   "CODCLASEP", "CodParinte",
                                     "DEN_CLASEP", "Clase de parteneri",   "Parteneri  clasa : %s",  "Den_ClaseP",
                                     "CodPart"};
const TPasClase::TDef ClaseOperatii{false,         "OperatiiPeClase",      "NClaseOp",  "CODCLASEOP", "CodParinte",
                                    "DEN_CLASEOP", "Clase de operatii",    "Operatii din clasa %s",  "Den_ClaseOp",
                                    "CodOp"};
} // namespace

TPasClase::TPasClase(TQlvDBDataViewProps *Main, const TDef &Def) : FMain(Main), FDef(Def)
{
    // Clears the session's class even when there is no main view, so a class left by an earlier
    // chooser does not carry over.
    SetClasaOnServer(0);
    if (!FMain)
        return;
    PeClase = ConstInt(FDef.PeClase) != 0;
    // There are three outcomes: no class step when the constant is 0, the classes module's view
    // for partners when ClasePeView is 2, and the tree otherwise.
    if (PeClase && FDef.Parteneri && ConstInt("ClasePeView") == 2)
    {
        TQlvDBModule::AllocModule(DBNClasePart, TDBNClasePart::Make, Qlv32_MainSQLConnection);
        FModul = true;
        FViewClase = DBNClasePart->ViewMare->GetView(501);
        FClaseProps = GetDataViewProps(FViewClase);
        if (FClaseProps)
            FClaseProps->OnChoose = [this](QChar &, TDataSet *d, bool &ok) { ChooseClasa(d, ok); };
    }
    else if (PeClase)
    {
        // The tree: partners by default, operations always (their classes have no module of their own here).
        FTree = std::make_unique<TQlvTreeSForm>(nullptr);
        FTree->InitTree(FDef.Titlu, FDef.Tabela, FDef.Cheie, FDef.Parinte, FDef.Text, String(), String(), String());
        FTree->SetOnChoose([this](QChar &, TDataSet *d, bool &ok) { ChooseClasa(d, ok); });
    }
    // The former handler is kept, called first in BeforeShowSearch and put back by the destructor.
    // Objects stacked on the same props must therefore be destroyed in reverse order, or the
    // restore brings back a dead handler.
    FOldBeforeShowSearch = FMain->BeforeShowSearch;
    FMain->BeforeShowSearch = [this](TObject *s, TDataSet *d) { BeforeShowSearch(s, d); };
    if (FMain->Info())
        FMain->Info()->AfterFilterApplied = [this](TDataSet *d) { AfterFilterApplied(d); };
}

TPasClase::~TPasClase()
{
    // FMain is used here, so the main view's props have to outlive this object.
    if (FMain)
    {
        if (FMain->Info())
            FMain->Info()->AfterFilterApplied = nullptr;
        FMain->BeforeShowSearch = FOldBeforeShowSearch;
    }
    SetClasaOnServer(0);
    FTree.reset();
    // Unhooked before the view is deleted, so that closing the view cannot call back into a
    // half-destroyed object.
    if (FClaseProps)
        FClaseProps->OnChoose = nullptr;
    // An exception leaving a destructor would end the program; it is traced instead, and the
    // module below is still released.
    try
    {
        delete FViewClase;
    }
    catch (...)
    {
        qlvdata::TraceIgnoredError("~Validatori");
    }
    if (FModul)
        TQlvDBModule::ReleaseModule(DBNClasePart);
}

void TPasClase::SetClasaOnServer(int64_t Cod) const
{
    if (FDef.Parteneri)
        SetClasaPartOnServer(Cod);
    else
        SetClasaOpOnServer(Cod);
}

void TPasClase::BeforeShowSearch(TObject *Sender, TDataSet *DataSet)
{
    if (FOldBeforeShowSearch)
        FOldBeforeShowSearch(Sender, DataSet);
    if (!PeClase || !FMain)
        return;
    // The class window opens beside the control the main search is aligned to, starting on the
    // class chosen last. ChooseClasa does the rest from the window's choose event.
    TComponent *langa = FMain->CurrentAlignControl;
    if (FTree)
        FTree->ShowSearch(dynamic_cast<TControl *>(langa), Clasa);
    else if (FClaseProps)
    {
        QChar k = u'\r';
        FClaseProps->ShowSearch(k, langa, -1, Clasa, -1);
    }
}

void TPasClase::ChooseClasa(TDataSet *DataSet, bool &CanChoose)
{
    // For partners CanChoose is left as the class view passed it in.
    if (!FDef.Parteneri)
        CanChoose = true;
    const int64_t cod = DataSet->Fields(0)->AsLargeInt();
    // Picking the same class again changes nothing, which spares closing and reopening the main
    // view.
    if (cod == Clasa || !FMain)
        return;
    Clasa = cod;
    // The server must know the class before the main view is reopened below, because the new rows
    // are read at that point.
    SetClasaOnServer(cod);
    TDataSet *v = FMain->View();
    if (v)
        v->Close();
    TField *den = DataSet->FindField(FDef.CampDen);
    // The caption is filled from the class row: a class named "X" gives "Operatii din clasa X" for
    // operations. Without the name column it ends in an empty name.
    if (auto *sf = dynamic_cast<IQlvDBSearchForm *>(FMain->SearchForm()))
        sf->SetCaption(Format(FDef.Caption, {den ? den->AsString() : String()}));
    if (v)
        v->Open();
}

void TPasClase::AfterFilterApplied(TDataSet *DataSet)
{
    if (!FMain || !DataSet)
        return;
    // The start code is kept by the search form, so the form has to exist before it can be asked.
    if (!FMain->SearchForm())
        FMain->CreateSearch();
    // Applying a filter can move the cursor; this puts it back on the row the search was asked to
    // start from.
    if (auto *sf = dynamic_cast<IQlvDBSearchForm *>(FMain->SearchForm()))
        DataSet->Locate(FDef.CampCod, Variant(static_cast<long long>(sf->SearchInitCode())));
}

// ---- partners ----

TValidarePartener::TValidarePartener(TDataSet *PartView)
{
    // Hooked before TPasClase is created, which needs the props and accepts null when there is no
    // view.
    PartProps = Hook(PartView, [this](QChar &k, TDataSet *d, bool &c) { FChoosePart(k, d, c); });
    FClase = std::make_unique<TPasClase>(PartProps, ClaseParteneri);
}

TValidarePartener::~TValidarePartener()
{
    Unhook(PartProps);
    // Released explicitly because it restores the events of PartProps, which must still be alive
    // at this point.
    FClase.reset();
}

void TValidarePartener::ViewPartBeforeShowSearch(TObject *Sender, TDataSet *DataSet)
{
    FClase->BeforeShowSearch(Sender, DataSet);
}
void TValidarePartener::FChooseClasaPart(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    FClase->ChooseClasa(DataSet, CanChoose);
}
void TValidarePartener::ViewAfterFilterApplied(TDataSet *DataSet)
{
    FClase->AfterFilterApplied(DataSet);
}

// The first group of checks refuses the partner; the later ones, on month data and GDPR, only
// inform and still return true. Code 0 is the empty choice and passes at once.
bool TValidarePartener::PartValid(TDataSet *DataSet)
{
    const int64_t part = DataSet->Fields(0)->AsLargeInt();
    if (part == 0)
        return true;
    if (Val(DataSet, "Blocat") == 1)
    {
        String text = "Acest partener figureaza ca \"BLOCAT\" !";
        if (TField *f = DataSet->FindField("InfoBlocat"))
            text += "####" + f->AsString();
        // Shown even when blocked partners are allowed; CanChooseBlocked decides only whether the
        // choice ends here.
        Informare(text);
        if (!CanChooseBlocked)
            return false;
    }
    if (Val(DataSet, "Strategic") == 1 && !AccesGranted("PARTSTRATEGICI"))
    {
        Informare("``Nu ai acces la parteneri strategici !");
        return false;
    }
    if (ValidareExpirare)
        if (TField *f = DataSet->FindField("EXPIRAREAUTORIZ"))
            if (!f->IsNull() && f->AsFloat() != 0 && f->AsFloat() < DataDoc)
            {
                Informare("Expirare autorizatie/contract");
                return false;
            }
    const int64_t clasa = Val(DataSet, "CodClasa");
    if (clasa != 0)
    {
        // One query counts the dedicated classes and how often this one is among them. Counts 3
        // and 0 refuse the partner, 3 and 1 accept it, and an empty table puts no limit on
        // classes.
        auto q = OpenSql("SELECT COUNT(*), SUM(CASE WHEN CODCLASEP = " + String::number(clasa) +
                         " THEN 1 ELSE 0 END) FROM TMP_CLASEPDEDICATE");
        if (AsInt0(q->Fields(0)->Value()) > 0 && AsInt0(q->Fields(1)->Value()) == 0)
        {
            Avertizare("Nu ai acces la aceasta clasa de articole");
            return false;
        }
    }
    const TAnLuna l = Lucru();
    int32_t detaliu = 0;
    GetCodNPart1(int32_t(part), l.An, l.Luna, detaliu);
    // -1 is the sign for no detail in the working month. For partners this is only a notice,
    // whereas subunits and persons are refused for it.
    if (detaliu == -1)
        Informare("Acest partener nu are detaliu la nivelul lunii de lucru !");
    // A new table for each partner that gets this far: a pointer to the former DecrContPart is
    // dead after this line.
    DecrContPart = std::make_unique<TMemTable>();
    if (!GetRecordPartCaractLuna(int32_t(part), l.An, l.Luna, *DecrContPart))
        Informare("Acest partener nu are caracterizare contabila la nivelul lunii de lucru !");
    else if (TKConst *k = NVLKConst(nullptr))
    {
        TConstObj *c = k->GetConstObj("GDPRPart", true);
        TField *g = DataSet->FindField("GDPR");
        // Only the value 2 of the constant asks for this warning, and it never refuses the
        // partner. It is reached only when the accounting record was found.
        if (c && c->AsInteger() == 2 && g && g->AsLargeInt() == 0)
            Avertizare("Acest partener nu a semnat acordul pentru GDPR! ");
    }
    return true;
}

void TValidarePartener::FChoosePart(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    // Overwrites the incoming CanChoose; the additional check then sees only partners that passed.
    CanChoose = PartValid(DataSet);
    if (CanChoose && ValidareSuplimentara)
        ValidareSuplimentara(DataSet, CanChoose);
    // The empty choice is accepted too, but AfterPartSelected is not called for it.
    if (CanChoose && AfterPartSelected && DataSet->Fields(0)->AsLargeInt() > 0)
        AfterPartSelected(DataSet);
}

// ---- operations ----

TValidareOperatie::TValidareOperatie(TDataSet *OpView)
{
    OpProps = Hook(OpView, [this](QChar &k, TDataSet *d, bool &c) { FChooseOp(k, d, c); });
    FClase = std::make_unique<TPasClase>(OpProps, ClaseOperatii);
}

TValidareOperatie::~TValidareOperatie()
{
    Unhook(OpProps);
    FClase.reset();
}

void TValidareOperatie::ViewOpBeforeShowSearch(TObject *Sender, TDataSet *DataSet)
{
    FClase->BeforeShowSearch(Sender, DataSet);
}
void TValidareOperatie::FChooseClasaOp(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    FClase->ChooseClasa(DataSet, CanChoose);
}
void TValidareOperatie::ViewAfterFilterApplied(TDataSet *DataSet)
{
    FClase->AfterFilterApplied(DataSet);
}

void TValidareOperatie::FChooseOp(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    // Operations have no rule of their own: any row passes unless ValidareSuplimentara refuses it.
    CanChoose = true;
    if (ValidareSuplimentara)
        ValidareSuplimentara(DataSet, CanChoose);
    if (CanChoose && AfterOpSelected && DataSet->Fields(0)->AsLargeInt() > 0)
        AfterOpSelected(DataSet);
}

// ---- subunits, management units, persons ----

TValidareSubunit::TValidareSubunit(TDataSet *SubunitView)
{
    SubunitProps = Hook(SubunitView, [this](QChar &k, TDataSet *d, bool &c) { FChooseSubunit(k, d, c); });
}

TValidareSubunit::~TValidareSubunit()
{
    ValidareSuplimentara = nullptr;
    Unhook(SubunitProps);
}

void TValidareSubunit::FChooseSubunit(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    const int64_t cod = DataSet->Fields(0)->AsLargeInt();
    CanChoose = true;
    if (cod != 0)
    {
        const TAnLuna l = Lucru();
        int64_t detaliu = 0;
        GetCodNSubunit1(cod, l.An, l.Luna, detaliu);
        // Required by the call but not used afterwards; only its yes or no counts here.
        int64_t versiune = 0, tip = 0;
        if (detaliu == -1)
        {
            Informare("Aceasta subunitate nu are detalii la nivelul lunii de lucru !");
            CanChoose = false;
        }
        else if (!SubunitAreCaractContabInLuna(cod, l.An, l.Luna, versiune, tip))
        {
            Informare("Aceasta subunitate nu are caracterizare contabila la nivelul lunii de lucru !");
            CanChoose = false;
        }
    }
    // Also runs for the empty choice, code 0, so the callback must cope with it.
    if (CanChoose && ValidareSuplimentara)
        ValidareSuplimentara(DataSet, CanChoose);
}

TValidareGestiune::TValidareGestiune(TDataSet *GestView)
{
    GestProps = Hook(GestView, [this](QChar &k, TDataSet *d, bool &c) { FChooseGestiune(k, d, c); });
    if (GestProps)
    {
        // Kept so that the former handler still runs first and can be put back by the destructor.
        FOldBeforeShowSearch = GestProps->BeforeShowSearch;
        GestProps->BeforeShowSearch = [this](TObject *s, TDataSet *d) { ViewGestBeforeShowSearch(s, d); };
    }
}

TValidareGestiune::~TValidareGestiune()
{
    Unhook(GestProps);
    if (GestProps)
        GestProps->BeforeShowSearch = FOldBeforeShowSearch;
}

void TValidareGestiune::ViewGestBeforeShowSearch(TObject *Sender, TDataSet *DataSet)
{
    if (FOldBeforeShowSearch)
        FOldBeforeShowSearch(Sender, DataSet);
    if (!DataSet)
        return;
    // Comes before the positioning below, because choosing a class closes and reopens this dataset
    // and would lose the row.
    GetClasaGest(GestProps ? dynamic_cast<TControl *>(GestProps->CurrentAlignControl) : nullptr, DataSet);
    // The default unit is used only when the current row carries no unit code; a row already
    // positioned on is respected.
    if (DataSet->Active() && Val(DataSet, "CodGest") == 0)
        DataSet->Locate("CodGest", Variant(static_cast<long long>(ConstInt("CodGest"))));
}

void TValidareGestiune::FChooseGestiune(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    if (BeforeGestSelected)
        BeforeGestSelected(DataSet, CanChoose);
    // CanChoose is not set to true here: a refusal from the caller or from BeforeGestSelected
    // stands, and the access check is skipped.
    if (!CanChoose)
        return;
    const int64_t cod = DataSet->Fields(0)->AsLargeInt();
    if (cod != 0 && !AccesLaGestiunea(cod))
    {
        Informare("Acces interzis la aceasta gestiune !");
        CanChoose = false;
    }
}

TValidarePers::TValidarePers(TDataSet *PersView)
{
    PersProps = Hook(PersView, [this](QChar &k, TDataSet *d, bool &c) { FChoosePers(k, d, c); });
}

TValidarePers::~TValidarePers()
{
    Unhook(PersProps);
}

void TValidarePers::FChoosePers(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    const int64_t cod = DataSet->Fields(0)->AsLargeInt();
    CanChoose = true;
    if (cod == 0)
        return;
    const TAnLuna l = Lucru();
    int64_t detaliu = 0;
    GetCodNPers1(cod, l.An, l.Luna, detaliu);
    if (detaliu == -1)
    {
        Informare("Aceasta persoana nu are detaliu la nivelul lunii de lucru !");
        CanChoose = false;
        return;
    }
    // Reset so that the version of a person validated earlier cannot be taken for this one's; the
    // call below receives both codes to fill in.
    CodIoPers1 = -1;
    if (!PersAreCaractContabInLuna(cod, l.An, l.Luna, CodIoPers1, CodIoPers))
    {
        Informare("Aceasta persoana nu are caracterizare contabila la nivelul lunii de lucru !");
        CanChoose = false;
        return;
    }
    if (BlocareInactivi)
        if (TField *f = DataSet->FindField("Activ"))
            if (!f->IsNull() && !f->AsString().isEmpty() && f->AsLargeInt() == 0)
            {
                Informare("Aceasta persoana figureaza ca inactiva");
                CanChoose = false;
            }
}

// ---- monthly records as choose handlers ----

namespace
{
const char *const kFaraDescriere = "Acest tip contabil nu are nici o descriere ##valabila la nivelul lunii de lucru !!";
}

TIoBankLuna::TIoBankLuna(TDataSet *aIoBankView)
{
    IoBankProps = Hook(aIoBankView, [this](QChar &k, TDataSet *d, bool &c) { FChooseIoBank(k, d, c); });
}
TIoBankLuna::~TIoBankLuna()
{
    Unhook(IoBankProps);
}
bool TIoBankLuna::GetRecordIoBank(int64_t CodIoBank, int32_t An, int32_t Luna)
{
    // The leading :: reaches the global function of the same name; without it the method would
    // call itself without end. The three similar methods below depend on the same thing.
    return ::GetRecordIoBank(CodIoBank, An, Luna);
}
void TIoBankLuna::FChooseIoBank(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    const TAnLuna l = Lucru();
    // The choice stands or falls with the existence of a record for the working month; the
    // incoming CanChoose is ignored.
    CanChoose = GetRecordIoBank(DataSet->Fields(0)->AsLargeInt(), l.An, l.Luna);
    if (!CanChoose)
        Eroare(kFaraDescriere);
}

TIoPartLuna::TIoPartLuna(TDataSet *aIoPartView)
{
    IoPartProps = Hook(aIoPartView, [this](QChar &k, TDataSet *d, bool &c) { FChooseIoPart(k, d, c); });
}
TIoPartLuna::~TIoPartLuna()
{
    Unhook(IoPartProps);
}
bool TIoPartLuna::GetRecordIoPart(int64_t CodIoPart, int32_t An, int32_t Luna)
{
    return ::GetRecordIoPart(CodIoPart, An, Luna);
}
void TIoPartLuna::FChooseIoPart(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    const TAnLuna l = Lucru();
    CanChoose = GetRecordIoPart(DataSet->Fields(0)->AsLargeInt(), l.An, l.Luna);
    if (!CanChoose)
        Eroare(kFaraDescriere);
}

TIoPersLuna::TIoPersLuna(TDataSet *aIoPersView)
{
    IoPersProps = Hook(aIoPersView, [this](QChar &k, TDataSet *d, bool &c) { FChooseIoPers(k, d, c); });
}
TIoPersLuna::~TIoPersLuna()
{
    Unhook(IoPersProps);
}
bool TIoPersLuna::GetRecordIoPers(int64_t CodIoPers, int32_t An, int32_t Luna)
{
    return ::GetRecordIoPers(CodIoPers, An, Luna);
}
void TIoPersLuna::FChooseIoPers(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    TAnLuna l = Lucru();
    // A reference month set by the owner takes the place of the working month; both fields at 0
    // mean none is set.
    if (AnReferinta + LunaReferinta != 0)
        l = {AnReferinta, LunaReferinta};
    CanChoose = GetRecordIoPers(DataSet->Fields(0)->AsLargeInt(), l.An, l.Luna);
    // The month tested is named with two digits: year 2024 and month 3 give "2024_03".
    if (!CanChoose)
        Eroare(Format("Acest tip contabil nu are nici o descriere ## valabila la nivelul lunii %s_%s",
                      {String::number(l.An), String::number(l.Luna).rightJustified(2, u'0')}));
}

TIoArtLuna::TIoArtLuna(TDataSet *aIoArtView) : FDataSetLuna(std::make_unique<TQlvDBMemTable>(nullptr))
{
    IoArtProps = Hook(aIoArtView, [this](QChar &k, TDataSet *d, bool &c) { FChooseIoArt(k, d, c); });
}
TIoArtLuna::~TIoArtLuna()
{
    Unhook(IoArtProps);
}
TMemTable *TIoArtLuna::DataSetLuna() const
{
    return FDataSetLuna.get();
}
bool TIoArtLuna::GetRecordIoArt(int64_t CodIoart, int32_t An, int32_t Luna)
{
    // Code 0 passes without a lookup, so DataSetLuna still holds the record of the previous call.
    if (CodIoart == 0)
        return true;
    return ::GetRecordIoArt(CodIoart, *FDataSetLuna, An, Luna);
}
bool TIoArtLuna::CheckMachetaIsValida(int32_t &CodIoart)
{
    return ::CheckMachetaIsValida(CodIoart, TipDoc);
}
void TIoArtLuna::FChooseIoArt(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    const TAnLuna l = Lucru();
    // A local copy, because the template check takes the code by reference; whatever value it
    // holds after that check becomes the view's tag.
    int32_t cod = int32_t(DataSet->Fields(0)->AsLargeInt());
    CanChoose = GetRecordIoArt(cod, l.An, l.Luna);
    if (!CanChoose)
    {
        Eroare(kFaraDescriere);
        return;
    }
    if (ValidareSuplimentara)
        ValidareSuplimentara(this, CanChoose);
    // The template check runs only while the choice stands: its pass must not undo a refusal above.
    if (CanChoose && TipDoc != 0)
    {
        bool valid = true;
        // Types without links need no template check. For linked ones the value 2 of TipIOArtEchiv
        // skips it, since the right side of the or is then not evaluated.
        if (Val(DataSet, "NrLinkuri") > 0)
        {
            TKConst *k = NVLKConst(nullptr);
            TConstObj *c = k ? k->GetConstObj("TipIOArtEchiv", true) : nullptr;
            valid = (c && c->AsInteger() == 2) || CheckMachetaIsValida(cod);
        }
        if (!valid)
            Avertizare("Acest tip contabil nu poate fi folosit pe acest tip de document");
        CanChoose = valid;
    }
    if (CanChoose)
    {
        // Called before the tag is set, so a callback that reads the tag still sees the former
        // one.
        if (AfterChooseIoArt)
            AfterChooseIoArt(this);
        if (IoArtProps)
            IoArtProps->SetTag(cod);
    }
}

TIoArt1LunaView::TIoArt1LunaView() : FView(std::make_unique<TQlvDBSQLTable>(nullptr))
{
    FView->SetConnection(Conn(nullptr));
    FView->SetSQLText("select * from v_ioart1_lunalucru");
    // The rows are read once, at construction; the index below then serves searches by CodIoArt on
    // the loaded rows.
    FView->Open();
    FView->IndexDefs().Add("CodIoArt", "CodIoArt");
    FView->SetIndexName("CodIoArt");
}

TIoArt1LunaView::~TIoArt1LunaView() = default;

// ---- VAT of an article ----

TTVaLuna::TTVaLuna(TComponent *)
    : FProcent(std::make_unique<TQlvDBStoredProc>(nullptr)), FRecord(std::make_unique<TQlvDBStoredProc>(nullptr))
{
    FProcent->SetSqlConnection(Conn(nullptr));
    FProcent->SetProcName("PKG_SELECTARTICOLE.GETPROCENTTVA");
    FRecord->SetSqlConnection(Conn(nullptr));
    FRecord->SetProcName("PKG_SELECTARTICOLE.GETRECORDTVA");
}

TTVaLuna::~TTVaLuna() = default;

bool TTVaLuna::GetProcTVA_Articol(int64_t Art, int32_t An, int32_t Luna, double &Proc)
{
    // Parameter 0 receives the function's result, so the arguments start at 1; in
    // GetRecordTVA_Articol they start at 0.
    FProcent->Params()[1].SetAsLargeInt(Art);
    FProcent->Params()[2].SetAsLargeInt(An);
    FProcent->Params()[3].SetAsLargeInt(Luna);
    FProcent->ExecProc();
    Proc = AsFloat0(FProcent->Params()[0].Value());
    // A negative percentage signals that there is no rate, while 0 is a valid rate. Proc is
    // written in both cases, so test the result first.
    return Proc >= 0;
}

bool TTVaLuna::GetRecordTVA_Articol(int64_t Art, int32_t An, int32_t Luna)
{
    // The record set of the previous article must be closed before the new arguments are set and
    // it is opened again.
    FRecord->Close();
    FRecord->Params()[0].SetAsLargeInt(Art);
    FRecord->Params()[1].SetAsLargeInt(An);
    FRecord->Params()[2].SetAsLargeInt(Luna);
    FRecord->Open();
    // Eof is tested before the field is read; an empty result or a negative first field means
    // there is no rate.
    return FRecord->Active() && !FRecord->Eof() && FRecord->Fields(0)->AsFloat() >= 0;
}

// ---- the class of the unit lookups ----

bool GetClasaGest(TControl *aControl, TDataSet *aDataSet)
{
    // The class step is optional: without the constant at 1, or without the units module, the
    // lookup keeps its present rows and false is returned.
    if (ConstInt("ImplicitPeClaseG") != 1 || !DBGest)
        return false;
    TQlvDBModule::AllocModule(ClaseGestDB, TClaseGestDB::Make, Qlv32_MainSQLConnection);
    TDataSet *clase = nullptr;
    bool ales = false;
    try
    {
        clase = ClaseGestDB->ViewMic->GetView(501);
        TQlvDBDataViewProps *p = GetDataViewProps(clase);
        int64_t cod = 0;
        String den;
        if (p)
        {
            QChar k = u'\r';
            // An OK on an empty class list does not count as a choice, because there would be no
            // row to read the code from.
            ales = p->ShowSearch(k, aControl, -1, DBGest->CodClasaGest, -1) == mrOk && clase->Active() &&
                   !clase->IsEmpty();
            if (ales)
            {
                cod = clase->Fields(0)->AsLargeInt();
                den = clase->FieldByName("DEN_CLASEG")->AsString();
            }
        }
        if (ales)
        {
            // Stored before the dataset is reopened below, so that the new class is in place when
            // its rows are read; it is also the start row of the next class search.
            DBGest->CodClasaGest = int32_t(cod);
            const String titlu = "Gestiuni din clasa " + den;
            if (TQlvDBDataViewProps *v = aDataSet ? GetDataViewProps(aDataSet) : nullptr)
            {
                if (v->Info())
                    v->Info()->SetCaption(titlu);
                if (auto *sf = dynamic_cast<IQlvDBSearchForm *>(v->SearchForm()))
                    sf->SetCaption(titlu);
            }
            if (aDataSet)
            {
                aDataSet->Close();
                aDataSet->Open();
            }
        }
    }
    catch (...)
    {
        // Same order as on the normal way out: the view is deleted first, then the module it came
        // from is released. Keep both ends alike when changing either.
        delete clase;
        TQlvDBModule::ReleaseModule(ClaseGestDB);
        throw;
    }
    delete clase;
    TQlvDBModule::ReleaseModule(ClaseGestDB);
    return ales;
}

// ---- unit, location and accounting type in turn ----

void AduGestLocIOArt(int64_t &CodGest, int64_t &CodLocatie, int64_t &CodIoart, String &Gest, String &Locatie,
                     String &DenIoArt, TDataSet *Tabla, const String &GestCol, const String &LocCol,
                     const String &IOArtCol, TQlvDBDataConnection *DCGest, TQlvDBDataConnection *DCLocatii,
                     TQlvDBDataConnection *DCIOArt, TControl *Control, TIoArtLuna *ValidareIoArt)
{
    // The zeros tell the caller what was not chosen: CodGest 0 means the unit search was given up,
    // and CodIoart 0 that no accounting type was accepted.
    CodGest = 0;
    CodIoart = 0;
    auto valoare = [Tabla](const String &Col) { return Tabla ? Val(Tabla, Col.toUtf8().constData()) : int64_t(0); };
    // The row chosen in the connection's search, or null.
    auto cauta = [&](TQlvDBDataConnection *dc, const String &Col) -> TDataSet *
    {
        TQlvDBDataViewProps *p = dc ? dc->Props() : nullptr;
        if (!p)
            return nullptr;
        QChar k = u'\r';
        // The search starts on the code in the table's current row, or on 0 without a table. The
        // returned view belongs to the connection and stands on the chosen row, so it must not be
        // deleted.
        return p->ShowSearch(k, Control, -1, valoare(Col), -1) == mrOk ? p->View() : nullptr;
    };
    TDataSet *g = cauta(DCGest, GestCol);
    if (!g)
        return;
    CodGest = Val(g, "CodGest");
    Gest = g->FieldByName("Den_Gest")->AsString();

    // The chosen unit is set before the locations view is reopened, so that its rows can follow
    // the unit.
    SetGestCurentaLocatii(CodGest, valoare(LocCol));
    TDataSet *locatii = DCLocatii && DCLocatii->Props() ? DCLocatii->Props()->View() : nullptr;
    if (locatii)
    {
        locatii->Close();
        locatii->Open();
    }
    // With no location or just one there is nothing to ask, and the location is set to 0, even
    // when exactly one exists.
    if (!locatii || locatii->RecordCount() < 2)
    {
        CodLocatie = 0;
        Locatie.clear();
    }
    else if (TDataSet *l = cauta(DCLocatii, LocCol))
    {
        CodLocatie = Val(l, "CodLocatie");
        Locatie = l->FieldByName("Denumire")->AsString();
    }

    TDataSet *t = cauta(DCIOArt, IOArtCol);
    if (!t)
        return;
    const int64_t cod = Val(t, "CodIOArt");
    bool valid = true;
    TDataSet *tipuri = ValidareIoArt && ValidareIoArt->IoArtProps ? ValidareIoArt->IoArtProps->View() : nullptr;
    if (tipuri)
    {
        if (!tipuri->Active())
            tipuri->Open();
        // A filter left on the view could hide the chosen type from Locate and so skip the check
        // below. The filter is not put back afterwards.
        tipuri->SetFiltered(false);
        tipuri->SetFilter(String());
        // A type that is not found here, or that has no links, counts as valid.
        if (tipuri->Locate("CodIOArt", Variant(static_cast<long long>(cod))))
            if (TField *n = tipuri->FindField("NrLinkuri"); n && n->AsInteger() >= 1)
            {
                // A copy, since the check takes it by reference; the code handed back to the
                // caller remains the one the user picked.
                int32_t c = int32_t(cod);
                valid = ConstInt("TipIOArtEchiv") == 2 || ValidareIoArt->CheckMachetaIsValida(c);
            }
    }
    // A refused type gives no message here: CodIoart stays 0 and DenIoArt is unchanged, while the
    // unit and location already chosen are kept.
    if (valid)
    {
        CodIoart = cod;
        DenIoArt = t->FieldByName("Den_IOArt")->AsString();
    }
}
