// The article and object chooser's picks and its server lookups.
#include "tools/SelectArtObj.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/RichEdit.h"

#include <algorithm>
#include <cmath>

namespace
{
String Str(TDataSet *d, const String &name)
{
    TField *f = d->FindField(name);
    return f ? f->AsString() : String();
}

int64_t Int(TDataSet *d, const String &name)
{
    TField *f = d->FindField(name);
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

void Avertizare(const String &msg)
{
    MultiLangMsgDlg(msg, "", mtWarning, taCenter, {mbOK}, mbOK, 0);
}

void SetCodArt(int64_t CodArticol)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Qlv32_MainSQLConnection);
    sp.SetProcName("PKG_SELECTARTICOLE.SETCODART");
    sp.Params()[0].SetAsLargeInt(CodArticol);
    sp.ExecProc();
}
} // namespace

bool ObiectBlocatPeTipDoc(int32_t Blocat, int32_t TipDoc)
{
    switch (Blocat)
    {
    case 1:
        return true;
    case 2:
        return TipDoc >= 1 && TipDoc <= 10;
    case 3:
        return TipDoc >= 19 && TipDoc <= 27;
    case 4:
        return TipDoc != 50;
    default:
        return false;
    }
}

String SQL_UMAmbTipDoc_Oracle(int64_t CodObiect, int32_t TipDoc)
{
    const String mask = IntToStr(int64_t(1) << std::clamp(TipDoc, 0, 62));
    return "SELECT UMSEC FROM NARTAMB WHERE CODOBIECT = " + IntToStr(CodObiect) + " AND " +
           SQL_BITAND("IMPLICITTIPDOC", mask) + " = " + mask;
}

int64_t GetUMAmbTipDoc(int64_t CodObiect, int32_t TipDoc)
{
    if (TipDoc < 0 || TipDoc > 62)
        return 0; // no such bit: no document type set holds it
    const int64_t mask = int64_t(1) << TipDoc;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    if (Quelvar_POSTGRES)
    {
        q.SetSQLText("SELECT UMSEC, IMPLICITTIPDOC  FROM NARTAMB WHERE CODOBIECT = " + IntToStr(CodObiect));
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
        {
            const int64_t set = int64_t(std::trunc(q.Fields(1)->AsFloat()));
            if ((set & mask) == mask)
                return q.Fields(0)->AsLargeInt();
        }
        return 0;
    }
    q.SetSQLText(SQL_UMAmbTipDoc_Oracle(CodObiect, TipDoc));
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0)->AsLargeInt();
}

TSelectArtObj::TSelectArtObj(TArtViewTip TipView) : FTipView(TipView) {}

TSelectArtObj::~TSelectArtObj() = default;

int64_t TSelectArtObj::GetObiectImplicit(int64_t &aUMAmbalare, int32_t &aZilePlata, int32_t &aTipPretMax,
                                         double &aPretMax, double &aProcAdaosNir, String &aCodExtern,
                                         String &aCodIntern, int32_t &aBlocat, int32_t &aRotunjire)
{
    aUMAmbalare = 0;
    aZilePlata = aTipPretMax = aBlocat = aRotunjire = 0;
    aPretMax = aProcAdaosNir = 0;
    aCodExtern.clear();
    aCodIntern.clear();
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Qlv32_MainSQLConnection);
    sp.SetProcName("PKG_SELECTARTICOLE.GETOBIECTIMPLICIT");
    sp.Params()[1].SetAsLargeInt(FCodArticol);
    sp.ExecProc();
    const TParams &p = sp.Params();
    const int64_t cod = p[0].IsNull() ? -1 : p[0].AsLargeInt();
    if (!p[2].IsNull())
        aUMAmbalare = p[2].AsLargeInt();
    if (!p[3].IsNull())
        aZilePlata = p[3].AsInteger();
    if (!p[4].IsNull())
        aTipPretMax = p[4].AsInteger();
    if (!p[5].IsNull())
        aPretMax = p[5].AsFloat();
    if (!p[6].IsNull())
        aProcAdaosNir = p[6].AsFloat();
    if (!p[7].IsNull())
        aCodExtern = p[7].AsString();
    if (!p[8].IsNull())
        aCodIntern = p[8].AsString();
    if (p.Count() > 9 && !p[9].IsNull())
        aBlocat = p[9].AsInteger();
    if (p.Count() > 10 && !p[10].IsNull())
        aRotunjire = p[10].AsInteger();
    return cod;
}

void TSelectArtObj::ChooseArt(TDataSet *DataSet, bool &Final)
{
    Final = !FMultiSelect;
    ObiectBlocat = false;
    FCodArticol = Int(DataSet, "CodArticol");
    FUMPrincipala = Int(DataSet, "UM");
    FUMAmbalare = 0;
    FPretMax = 0;
    FProcAdaosNir = 0;
    FCantaribil = 0;
    CodExternArt.clear();
    if (Int(DataSet, "Atribute") != 0)
    {
        SetCodArt(FCodArticol);
        if (FViewObj)
        {
            FViewObj->Close();
            FViewObj->Open();
        }
        if (ShowObjSearch)
            ShowObjSearch();
        return;
    }
    int32_t blocat = 0;
    FCodObiect = GetObiectImplicit(FUMAmbalare, FZilePlata, FTipPretMax, FPretMax, FProcAdaosNir, CodExtern, CodIntern,
                                   blocat, FRotunjire);
    ObiectBlocat = blocat == 1;
    if (TipPrefixDenObiect == 4 && blocat > 1)
    {
        if (blocat == 2 || blocat == 3)
            ObiectBlocat = ObiectBlocatPeTipDoc(blocat, TipDoc);
        else if (Int(DataSet, "Blocat") == 4)
            ObiectBlocat = TipDoc != 50;
    }
    FCantaribil = EsteUMCantaribila && EsteUMCantaribila(FUMPrincipala) ? 1 : 0;
    FDenArticol = DataSet->FieldCount() > 1 ? DataSet->Fields(1)->AsString() : String();
    if (FOnSelection)
        FOnSelection(DataSet);
}

void TSelectArtObj::ChooseObj(TDataSet *DataSet, bool &Final)
{
    Final = !FMultiSelect;
    FCodObiect = Int(DataSet, "CodObiect");
    CodExtern = Str(DataSet, "CodExtern");
    CodIntern = Str(DataSet, "CodIntern");
    CodExternArt = Str(DataSet, "CodExternArt");
    ObiectBlocat = DataSet->FindField("Blocat") && ObiectBlocatPeTipDoc(int32_t(Int(DataSet, "Blocat")), TipDoc);
    FUMAmbalare = Int(DataSet, "UMAmbalare");
    FZilePlata = int32_t(Int(DataSet, "TermenPlata"));
    FCurrentObj = FCodObiect;
    const String art =
        FViewArt && FViewArt->Active() && FViewArt->FieldCount() > 1 ? FViewArt->Fields(1)->AsString() : String();
    FDenArticol = art + " " + Str(DataSet, "DenObiect");
    if (FOnSelection)
        FOnSelection(DataSet);
}

bool TSelectArtObj::ChooseObjArt(TDataSet *DataSet, bool &Final)
{
    Final = false;
    const int64_t obiect = Int(DataSet, "CodObiect");
    if (ValidareBlocate && Int(DataSet, "Blocat") > 0 && ObiectBlocatPeTipDoc(int32_t(Int(DataSet, "Blocat")), TipDoc))
    {
        Avertizare("Articol blocat !");
        return false;
    }
    const int64_t clasa = Int(DataSet, "Clasa");
    if (DataSet->FindField("Clasa") && clasa != 0 && !ClaseDedicate.empty() &&
        std::find(ClaseDedicate.begin(), ClaseDedicate.end(), clasa) == ClaseDedicate.end())
    {
        Avertizare("Nu ai acces la aceasta clasa de articole");
        return false;
    }
    if (ValidareObiectGeneric && EsteObiectGeneric && EsteObiectGeneric(obiect))
    {
        Avertizare("Nu poti selecta obiecte generice");
        return false;
    }
    if (CodLocatie > 0 && ClasaObiectValidPeLocatie && !ClasaObiectValidPeLocatie(CodLocatie, clasa, obiect))
    {
        Avertizare("Partenerul nu are dreptul sa cumpere acest articol !");
        return false;
    }
    Final = !FMultiSelect;
    FCodArticol = Int(DataSet, "CodArticol");
    FCodObiect = obiect;
    FDenArticol = Str(DataSet, Alias_DenObiect);
    CodExtern = Str(DataSet, "CodExtern");
    CodIntern = Str(DataSet, "CodIntern");
    CodExternArt = Str(DataSet, "CodExternArt");
    FCurrentArt = FCodArticol;
    FCurrentObj = FCodObiect;
    FUMPrincipala = Int(DataSet, "UM");
    FUMAmbalare = Int(DataSet, "UMAmbalare");
    if (const int64_t amb = GetUMAmbTipDoc(FCodObiect, TipDoc))
        FUMAmbalare = amb;
    FCantaribil = EsteUMCantaribila && EsteUMCantaribila(FUMPrincipala) ? 1 : 0;
    if (DataSet->FindField("TermenPlata"))
        FZilePlata = int32_t(Int(DataSet, "TermenPlata"));
    if (FOnSelection)
        FOnSelection(DataSet);
    return true;
}

namespace
{
String Asteriscuri(const String &s)
{
    return String(s.length(), QChar('*'));
}

// A line whose parts have their own colour, bold.
void Linie(TRichEdit *l, std::initializer_list<std::pair<String, TColor>> parts)
{
    String text;
    for (const auto &p : parts)
        text += p.first;
    const int start = l->Text().length();
    l->Lines()->Add(text);
    int at = start;
    for (const auto &p : parts)
    {
        l->SetSelStart(at);
        l->SetSelLength(p.first.length());
        l->SelAttributes()->SetColor(p.second);
        l->SelAttributes()->SetStyle({fsBold});
        at += p.first.length();
    }
    l->SetSelLength(0);
}
} // namespace

void TSelectArtObj::GetInfoStocArticol(TDataSet *DataSet, TRichEdit *Lista, bool Blind, TStrings *CustomInfo)
{
    if (!DataSet || !Lista || !DataSet->FindField("CodObiect"))
        return;
    const TInfoPreturiObiect p =
        CitesteInfoPreturi ? CitesteInfoPreturi(Int(DataSet, "CodObiect")) : TInfoPreturiObiect{};
    const bool mask = Blind || !AccesGranted("ISTORICPRETURI");
    auto masked = [mask](const String &s) { return mask ? Asteriscuri(s) : s; };
    String adaos;
    if (p.PretAchiz != 0 && p.PretInreg != 0 && DataSet->FindField("ProcTVA"))
    {
        const double net = QlvRound(p.PretInreg * 100 / (DataSet->FieldByName("ProcTVA")->AsFloat() + 100), 2);
        adaos = masked(FormatFloat("0.00", QlvRound((net - p.PretAchiz) * 100 / p.PretAchiz, 2)));
    }
    Lista->Clear();
    Lista->Paragraph()->SetTabCount(1);
    Lista->Paragraph()->SetTab(0, 100);
    if (FereastraArticoleDeschisa && FereastraArticoleDeschisa())
    {
        const double paritate = DataSet->FindField("Paritate") && DataSet->FieldByName("Paritate")->AsFloat() != 0
                                    ? DataSet->FieldByName("Paritate")->AsFloat()
                                    : 1;
        const String s = Format("Stoc : %s %s", {FormatFloat("#,##0.####", p.Stoc / paritate), Str(DataSet, "DenUM")});
        Linie(Lista, {{Copy(s, 1, 6), clMaroon}, {Copy(s, 7, 1), clNavy}, {Copy(s, 8, s.length()), clNavy}});
    }
    else
        Lista->Lines()->Add("");
    String rest = "\t" + masked(Format("Pret : %s lei", {FormatFloat("#,##0.####", p.PretAchiz)}));
    if (!adaos.isEmpty())
        rest += "\tAdaos : " + adaos + "%";
    if (p.PretAchizVal != 0)
        rest += " ( " + masked(FormatFloat("#,##0.####", p.PretAchizVal)) + " " + p.SimbolMoneda + ")";
    Linie(Lista, {{"Ultima achizitie :", clMaroon}, {rest, clNavy}});
    if (Int(DataSet, "TipPretMax") > 0)
        Linie(Lista, {{"\t" + masked(Format("Pret max: %s lei", {FormatFloat("#,##0.####", p.PretMax)})), clTeal}});
    if (CustomInfo)
        for (int i = 0; i < CustomInfo->Count(); ++i)
        {
            const String e = CustomInfo->Strings(i);
            const int bar = Pos("|", e);
            Linie(Lista, {{bar ? Copy(e, 1, bar - 1) : e, clMaroon},
                          {"\t" + (bar ? Copy(e, bar + 1, e.length()) : String()), clNavy}});
        }
}
