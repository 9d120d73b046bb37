#include "documents/QlvDBDocObj.h"

#include "tools/QlvTools.h"

#include "framework/controls/QlvDBActives.h"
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
        {1, "Factura fiscala"},   {9, "Factura fiscala"},    {2, "Aviz expeditie"},   {6, "Aviz expeditie"},
        {3, "Bon fiscal"},        {4, "Bon achizitie"},      {5, "INVOICE"},          {13, "Modificari pret"},
        {14, "Diminuare stoc"},   {15, "Marire stoc"},       {16, "MONETAR"},         {19, "Factura fiscala"},
        {22, "Factura fiscala"},  {26, "Factura fiscala"},   {20, "Aviz expeditie"},  {23, "Aviz expeditie"},
        {21, "Bon fiscal"},       {24, "Bon consum"},        {29, "Casa"},            {30, "Cont curent bancar"},
        {31, "Tranzactii in curs"}, {33, "Decont justificativ"}, {50, "Oferta vanzare"}, {51, "Oferta achizitie"},
        {56, "Promotii vanzari"}, {57, "Custodie delegat"},  {75, "Promotii achizitii"}};
    const auto i = nume.find(t);
    return i == nume.end() ? String() : String(i->second);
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
        NumeDocLabel->SetCaption(NumeDoc(TipDoc));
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

std::function<bool(TQlvDocStatus &)> &TQlvDocStatus::TestFamilie(TDocsKind Kind)
{
    static std::map<TDocsKind, std::function<bool(TQlvDocStatus &)>> teste;
    return teste[Kind];
}

bool TQlvDocStatus::ChangeIsPossible()
{
    switch (Kind)
    {
    case dkIntrari:
    case dkInterne:
    case dkIesiri:
    case dkTrezor:
    case dkComenziF:
    case dkComenziC:
    case dkComenziG:
    case dkComenziSub:
        if (const auto &t = TestFamilie(Kind))
            return t(*this);
        return true;
    default:
        return true;
    }
}

bool TQlvDocStatus::DeleteIsPossible()
{
    if (!Tbl)
        return false;
    TDataSet *d = Tbl->CurrentViewDataset() && Tbl->CurrentViewDataset()->Active() ? Tbl->CurrentViewDataset()
                                                                                     : static_cast<TDataSet *>(Tbl);
    auto marcat = [this, d](const char *Camp)
    {
        TField *f = d->FindField(Camp);
        // a view without the state columns (user-defined types): the table's row, on which the delete stands
        if (!f && d != Tbl && Tbl->Active())
            f = Tbl->FindField(Camp);
        return f && !f->IsNull() && f->AsInteger() != 0;
    };
    bool anulat = false, blocat = false;
    try
    {
        anulat = marcat("Anulat");
        blocat = marcat("Blocat");
    }
    catch (...)
    {
        anulat = blocat = false;
    }
    if (anulat && !(FCanDeleteDocAnulat && FCanDeleteDocAnulat()))
    {
        MultiLangMsgDlg("Document ANULAT. Nu poti sterge!##", String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    if (blocat)
    {
        MultiLangMsgDlg("Document BLOCAT. Nu poti sterge!##", String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    return ChangeIsPossible();
}

bool CanDeleteDoc(int32_t aTag, TQlvDBTable *aTbl, const std::function<bool()> &TestDeleteDocAnulat,
                  bool StergeStingeriTrezor)
{
    TQlvDocStatus s;
    s.InitDoc(aTag, aTbl, nullptr);
    s.FCanDeleteDocAnulat = TestDeleteDocAnulat;
    s.FStergeStingeriTrezor = StergeStingeriTrezor;
    return s.DeleteIsPossible();
}
