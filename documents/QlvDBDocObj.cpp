#include "documents/QlvDBDocObj.h"

#include "tools/QlvTools.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvDBEditForm.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBTables.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

#include <map>

void TQlvDocStatus::InitDoc(int32_t aTag, TQlvDBTable *aTbl, TQlvDBTable *aTbl1)
{
    TipDoc = aTag;
    Tbl = aTbl;
    DetailTbl = aTbl1;
    SetKind();
}

void TQlvDocStatus::SetKind()
{
    const int32_t t = TipDoc;
    if ((t >= 1 && t <= 7) || t == 9)
        Kind = dkIntrari;
    else if (t == 8)
        Kind = dkComenziF;
    else if (t == 12 || t == 13)
        Kind = dkInterne;
    else if ((t >= 14 && t <= 16) || (t >= 19 && t <= 26))
        Kind = dkIesiri;
    else if (t == 18 || t == 53 || t == 57 || t == 92 || t == 94 || t == -94)
        Kind = dkComenziC;
    else if (t >= 29 && t <= 33)
        Kind = dkTrezor;
    else if (t == 43)
        Kind = dkComenziG;
    else if (t == 44 || t == 60)
        Kind = dkComenziSub;
    else if (t == 45)
        Kind = dkRegularBank;
    else if (t == 46)
        Kind = dkRegularPart;
    else if (t == 47)
        Kind = dkRegularPers;
    else if (t >= 1000)
        Kind = dkCustomForm;
}

String TQlvDocStatus::NumeDoc(int32_t t)
{
    static const std::map<int32_t, const char *> nume = {
        {1, "Factura fiscala"},      {9, "Factura fiscala"},      {2, "Aviz expeditie"},
        {6, "Aviz expeditie"},       {3, "Bon fiscal"},           {4, "Bon achizitie"},
        {5, "INVOICE"},              {7, "Nota de predare"},      {8, "Comanda"},
        {10, "Contract comercial"},  {27, "Contract comercial"},  {12, "Nota de transfer"},
        {13, "Modificari pret"},     {14, "Diminuare stoc"},      {15, "Marire stoc"},
        {16, "MONETAR"},             {17, "Target agenti"},       {18, "Comanda"},
        {19, "Factura fiscala"},     {22, "Factura fiscala"},     {26, "Factura fiscala"},
        {20, "Aviz expeditie"},      {23, "Aviz expeditie"},      {21, "Bon fiscal"},
        {24, "Bon consum"},          {25, "Contract leasing"},    {28, "Proces verbal"},
        {29, "Casa"},                {30, "Cont curent bancar"},  {31, "Tranzactii in curs"},
        {33, "Decont justificativ"}, {34, "Contract abonament"},  {35, "NC"},
        {38, "Program fabricatie"},  {43, "Comanda"},             {44, "Comanda"},
        {53, "Comanda"},             {92, "Comanda"},             {45, "Regularizare sold"},
        {46, "Regularizare sold"},   {47, "Regularizare sold"},   {50, "Oferta vanzare"},
        {51, "Oferta achizitie"},    {56, "Promotii vanzari"},    {57, "Custodie delegat"},
        {60, "Comanda"},             {63, "Raport productie"},    {65, "Target clienti"},
        {67, "Bon de cantarire si analiza"}, {72, "PostCalcul"}, {74, "CashFlow"},
        {75, "Promotii achizitii"},  {76, "Distribuire cheltuieli"}, {94, "Rezervare"},
        {-94, "Rezervare"}};
    const auto i = nume.find(t);
    return i == nume.end() ? String() : String(i->second);
}

String TQlvDocStatus::NumeDocument() const
{
    auto coloana = [this](int Nr) -> int64_t
    {
        if (!Tbl || !Tbl->Active() || Tbl->IsEmpty() || Tbl->FieldCount() < Nr || Tbl->Fields(Nr - 1)->IsNull())
            return 0;
        return Tbl->Fields(Nr - 1)->AsLargeInt();
    };
    switch (TipDoc)
    {
    case 7:
        return coloana(37) == 9 ? "Nota de rebut" : "Nota de predare";
    case 8:
        return coloana(37) == 4 ? "Dispozitie de incarcare" : "Comanda";
    case 12:
        return coloana(35) == 1 ? "Ajustare stoc" : "Nota de transfer";
    case 18:
        return coloana(37) == 1 ? "Dispozitie de livrare" : coloana(37) == 2 ? "Dispozitie de productie" : "Comanda";
    case 60:
        return coloana(37) == 1 ? "Dispozitie de livrare" : "Comanda";
    case 65:
        return EditFrm && EditFrm->ClassName() == "TFrmComenzi" ? "Comanda Storno" : "Target clienti";
    default:
        return NumeDoc(TipDoc);
    }
}

bool TQlvDocStatus::InEditare() const
{
    return Tbl && (Tbl->State() == dsEdit || Tbl->State() == dsInsert || Tbl->State() == dsSetKey);
}

bool TQlvDocStatus::Marcat(const char *Camp) const
{
    TField *f = Tbl && Tbl->Active() ? Tbl->FindField(Camp) : nullptr;
    return f && !f->IsNull() && f->AsInteger() == 1;
}

void TQlvDocStatus::SetCamp(const char *Camp, int Valoare)
{
    if (TField *f = Tbl ? Tbl->FindField(Camp) : nullptr)
        f->SetAsInteger(Valoare);
}

void TQlvDocStatus::Enable(TQlvDBActiveCheckBox *c, bool e)
{
    if (c)
        c->SetEnabled(e);
}

void TQlvDocStatus::InitControls(TQlvDBEditForm *aEditFrm, TQlvTouchButton *aBArhiva, TQlvActiveLabel *aLArhiva,
                                 TQlvDBActiveCheckBox *abOperat, TQlvDBActiveCheckBox *abBlocat,
                                 TQlvDBActiveCheckBox *abAnulat, TQlvPaintedPanel *apOpBloc,
                                 TQlvPaintedPanel *apRedCross, int64_t aSubunit, int64_t aCodDoc,
                                 TQlvTouchButton *aBAsoc)
{
    EditFrm = aEditFrm;
    BArhiva = aBArhiva;
    LArhiva = aLArhiva;
    BAsoc = aBAsoc;
    bOperat = abOperat;
    bBlocat = abBlocat;
    bAnulat = abAnulat;
    int tag = 1;
    for (TQlvDBActiveCheckBox *c : {bOperat, bBlocat, bAnulat})
    {
        if (c)
        {
            c->SetTag(tag);
            c->OnChanging = [this](TObject *s, TCheckBoxState o, TCheckBoxState n, bool &a) { ClickMe(s, o, n, a); };
        }
        ++tag;
    }
    pOpBloc = apOpBloc;
    pRedCross = apRedCross;
    for (TQlvPaintedPanel *p : {pOpBloc, pRedCross})
        if (p)
            p->SetCaption(String());
    if (pRedCross && !NumeDocLabel)
    {
        NumeDocLabel = new TQlvFmtLabel(pRedCross);
        NumeDocLabel->SetParent(pRedCross);
        NumeDocLabel->SetAlign(alMCenter);
        NumeDocLabel->Font()->SetStyle({fsBold});
    }
    ReflectActualState(aSubunit, aCodDoc);
    SetKind();
    if (NumeDocLabel)
        NumeDocLabel->SetCaption(NumeDocument());
    if (bOperat)
        bOperat->SetEnabled(bOperat->Enabled() && AccesGranted("OPERATDOCUM"));
}

void TQlvDocStatus::ReflectActualState(int64_t aSubunit, int64_t)
{
    Stare = stNimic;
    ArataBlocat = false;
    g_SubunitateDoc = aSubunit;
    SubunitateCaption = "Subunitate:" + (aSubunit != 0 ? GetDenSubunit(aSubunit) : GetDenSubunit(1) + " !!");
    for (TQlvDBActiveCheckBox *c : {bOperat, bBlocat, bAnulat})
        Enable(c, false);
    if (!bOperat || !bOperat->Field())
        Stare = stOperat;
    else if (Marcat("ANULAT"))
        Stare = stAnulat;
    else
    {
        if (Marcat("BLOCAT") && !g_IsMaster)
            ArataBlocat = true;
        else
        {
            Enable(bAnulat, true);
            Enable(bBlocat, true);
            Enable(bOperat, AccesGranted("OPERATDOCUM"));
        }
        if (Marcat("OPERAT"))
            Stare = stOperat;
        else
        {
            Stare = stNeoperat;
            Enable(bBlocat, false);
        }
    }
}

void TQlvDocStatus::ClickMe(TObject *Sender, TCheckBoxState OldState, TCheckBoxState NewState, bool &AllowChange)
{
    auto *c = dynamic_cast<TQlvDBActiveCheckBox *>(Sender);
    if (!c || OldState == NewState || !InEditare())
        return;
    const bool bifat = NewState == cbChecked;
    switch (c->Tag())
    {
    case 1:
        if (!bifat)
            AllowChange = ChangeIsPossible();
        if (AllowChange)
        {
            Stare = bifat ? stOperat : stNeoperat;
            ArataBlocat = false;
            SetCamp("BLOCAT", 0);
            Enable(bBlocat, bifat);
        }
        break;
    case 2:
        ArataBlocat = bifat;
        break;
    case 3:
        if (bifat)
            AllowChange = ChangeIsPossible();
        if (!AllowChange)
            break;
        SetCamp("OPERAT", 0);
        SetCamp("BLOCAT", 0);
        ArataBlocat = false;
        if (bifat)
        {
            Stare = stAnulat;
            Enable(bOperat, false);
            Enable(bBlocat, false);
            MultiLangMsgDlg("Daca anulati documentul, acesta##nu va mai putea fi modificat sau sters!##", "Atentie",
                            mtError, taCenter, {mbOK}, mbOK, 0);
        }
        else
        {
            Stare = stNeoperat;
            Enable(bOperat, AccesGranted("OPERATDOCUM"));
            Enable(bBlocat, false);
        }
        break;
    default:
        break;
    }
}

