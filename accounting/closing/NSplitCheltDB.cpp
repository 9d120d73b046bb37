// Cost-distribution templates: the header and lines of one template, new-line defaults from the last line, the
// checks before the save and the six lookup views.
#include "accounting/closing/NSplitCheltDB.h"

#include "accounting/notes/NcCols.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

// Holds one template as a master table and a detail table with cached updates, and supplies the
// SQL of its lookup views. Tag() gives the template's kind and decides the caption, the defaults
// of a new header and which checks stop the save. A new line passes through three events in order:
// BeforeInsert fills SC1Buffer, OnNewRecord sets the defaults, and AfterInsert puts the buffered
// codes over them. RestProcent and OldProcent are shared with the window, which updates them as
// percentages change. The save check counts the rest again from the lines.
TSplitCheltDB *SplitCheltDB = nullptr;

namespace
{
constexpr auto *I = &NcInt;
constexpr auto *F = &NcFloat;

// Lines made in the edit carry keys below 0 until the server gives them theirs.
int64_t cheieTemporara = 0;

// Abort raises the silent exception, so nothing after a call to this runs and the save under way
// is given up.
void Refuza(const String &Mesaj)
{
    NcEroare(Mesaj);
    Abort();
}

// Returns after the message, unlike Refuza, so the save goes on.
void Avertizeaza(const String &Mesaj, const String &Titlu)
{
    MultiLangMsgDlg(Mesaj, Titlu, mtWarning, taCenter, {mbOK}, mbOK, 0);
}
} // namespace

TSplitCheltDB::TSplitCheltDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("SplitCheltDB");
    SCTable = new TQlvDBMasterTable(this);
    SCTable->SetName("SCTable");
    SCTable->SetTableName("TMP_SPLITCHELT");
    SCTable->UpdateOptions().KeyFields = "CODSPLITCHELT";
    SCTable->SetCachedUpdates(true);
    SCTable->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    SCTable->OnNewRecord = [this](TDataSet *d) { SCTableNewRecord(d); };
    SCTable->OnValidatePost = [this](TObject *s, bool &c) { SCTableValidatePost(s, c); };
    // SC1NewRecord increments before use, so the first line of a new template gets number 1.
    SCTable->AfterNetAppend = [this](TObject *) { LastNC1IndexLocal = 0; };
    // Numbering goes on from the highest stored line: with a maximum of 7, the next line gets 8.
    SCTable->AfterNetEdit = [this](TObject *)
    {
        LastNC1IndexLocal = GetLastNC1IndexLocal();
        RestProcent = 0;
    };
    // kind-2 templates are the firm's default cost centres: the cache follows every save and deletion
    auto recitesteCentre = [](TObject *)
    {
        if (KConst)
            KConst->ResetCentreDef();
    };
    SCTable->AfterNetPost = recitesteCentre;
    SCTable->AfterNetDelete = recitesteCentre;

    SC1 = new TQlvDBDetailTable(this);
    SC1->SetName("SC1");
    SC1->SetTableName("TMP_SPLITCHELT1");
    SC1->UpdateOptions().KeyFields = "CODSPLITCHELT1";
    SC1->SetCachedUpdates(true);
    SC1->SetMasterTable(SCTable);
    // IndexLocal is defined only in AfterOpen, so the table opens with no index name and gets its
    // line order afterwards.
    SC1->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    SC1->AfterOpen = [this](TDataSet *d)
    {
        if (fSC1_Procent < d->FieldCount())
            d->Fields(fSC1_Procent)->SetDisplayFormat("#,##0.0000");
        // The definition can outlast a close and reopen, so it is added only when absent.
        if (d->IndexDefs().IndexOf("IndexLocal") < 0)
            d->IndexDefs().Add("IndexLocal", "INDEXLOCAL");
        d->SetIndexName("IndexLocal");
        // The buffer gets the same fields in the same order as SC1, so the fSC1_ positions fit
        // both. SC1AfterInsert depends on this.
        SC1Buffer = std::make_unique<TMemTable>(nullptr);
        for (int i = 0; i < d->FieldCount(); ++i)
        {
            TField *f = d->Fields(i);
            SC1Buffer->FieldDefs().Add(f->FieldName(), f->DataType(), f->Size());
        }
        SC1Buffer->CreateDataSet();
    };
    SC1->AfterClose = [this](TDataSet *) { SC1Buffer.reset(); };
    // The copy has to be taken before the insert, while the table holds just the existing lines.
    SC1->BeforeInsert = [this](TDataSet *) { FillBuffer(); };
    SC1->OnNewRecord = [this](TDataSet *d) { SC1NewRecord(d); };
    SC1->AfterInsert = [this](TDataSet *d) { SC1AfterInsert(d); };

    auto view = [this](const char *Name, bool Mare)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(Name);
        v->Package = "PKG_SPLITCHELT";
        v->PermissionName = "SPLITCHELT";
        v->InfoDecodeTable = "SPLITCHELT";
        v->ViewMode = vmQuery;
        v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
        v->SetTable(SCTable);
        v->Detailed = Mare;
        v->SQLFiltered = Mare;
        // This text does not last: Make_Sql_Views clears it at the end of the constructor and
        // again each time OnCustomizeSqlText fires.
        v->SQL()->SetText("select * from  <OWNER>.SPLITCHELT");
        v->OnCustomizeSqlText = [this](TObject *s) { Make_Sql_Views(s); };
        return v;
    };
    ViewMare = view("ViewMare", true);
    ViewMic = view("ViewMic", false);
    ViewMareG = view("ViewMareG", true);
    ViewMicG = view("ViewMicG", false);
    ViewMareC = view("ViewMareC", true);
    ViewMicC = view("ViewMicC", false);
    ViewMare->Columns = {{"DEN_Obiect", "Articol"}, {"OBS", "Observatii"}, {"ACTIV", "Activ"}};
    ViewMareG->Columns = {{"DEN_GEST", "Gestiune"}, {"DEN_CENTRU", "Centru cost"}, {"FAZA", "Faza"},
                          {"OBS", "Observatii"}, {"ACTIV", "Activ"}};
    ViewMareC->Columns = {{"Simbol", "Cont"}, {"OBS", "Observatii"}, {"ACTIV", "Activ"}};
    ViewMic->Columns = {{"DEN_Obiect", "Articol"}, {"OBS", "Observatii"}};
    ViewMicG->Columns = {{"OBS", "Observatii"}};
    ViewMicC->Columns = {{"OBS", "Observatii"}};
    // The filter fields are still 0 here. ViewMicG and ViewMicC get their real codes when
    // OnCustomizeSqlText runs after the caller has set them.
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMic, ViewMareG, ViewMicG, ViewMareC, ViewMicC})
    {
        v->SetCaption(Titlu());
        Make_Sql_Views(v);
    }
}

// The global is cleared only if it points to this object, so destroying another instance leaves
// the current one reachable.
TSplitCheltDB::~TSplitCheltDB()
{
    if (SplitCheltDB == this)
        SplitCheltDB = nullptr;
}

// The new module belongs to AOwner. It is not stored in SplitCheltDB here, so the caller has to do
// that.
TQlvDBModule *TSplitCheltDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TSplitCheltDB(AOwner, UseSQLConnection);
}

// A missing connection or one of another class makes the cast null, and the main connection is
// used instead.
TQlvSQLConnection *TSplitCheltDB::Conn() const
{
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    return c ? c : Qlv32_MainSQLConnection;
}

String TSplitCheltDB::Titlu() const
{
    switch (Tag())
    {
    case 1:
        return "Sabloane distributie cheltuieli generale pe sectii";
    case 2:
        return "Centre de cost implicite pe conturi";
    default:
        return "Sabloane distributie servicii pe centre de cost";
    }
}

// Starts from an empty text on each call, so it can run repeatedly, both as event handler and
// directly from the constructor. A sender of another class is ignored.
void TSplitCheltDB::Make_Sql_Views(TObject *Sender)
{
    auto *v = dynamic_cast<TQlvDBDataViewInfo *>(Sender);
    if (!v)
        return;
    TStrings *s = v->SQL();
    s->Clear();
    const String tail = " <WHERE_filter> ";
    if (v == ViewMareG)
    {
        // The joins stay inside the subselect so that the outer filter can name DEN_GEST and
        // DEN_CENTRU as plain columns. Outer joins keep templates whose codes have no match.
        s->Add(" SELECT CODSPLITCHELT, OBS, DEN_Gest, Den_Centru, Faza, Activ  ");
        s->Add(" FROM ( SELECT N.CODSPLITCHELT, N.OBS, G.DEN_GEST, N.Faza, C.DENUMIRE DEN_CENTRU, N.Activ  ");
        s->Add("        FROM <OWNER>.SPLITCHELT N LEFT OUTER JOIN <OWNER>.NGEST G ON G.CODGEST = N.CODGEST");
        s->Add("        LEFT OUTER JOIN <OWNER>.CENTRECOST C ON C.CODCENTRU = N.CODCENTRU WHERE COALESCE(TIPDOC,0)=1) "
               "a_PG ");
    }
    else if (v == ViewMicG || v == ViewMicC)
    {
        s->Add(" SELECT CODSPLITCHELT, OBS");
        s->Add(" FROM ( SELECT N.CODSPLITCHELT, N.OBS  ");
        s->Add("        FROM <OWNER>.SPLITCHELT N ");
        // All three codes must match. With Faza 2, CodCentru 15 and CodGest 3 the text ends in
        // FAZA = 2 AND N.CODCENTRU=15 AND CODGEST= 3.
        if (v == ViewMicG)
            s->Add(" where COALESCE(TIPDOC,0)=1 and COALESCE(Activ,0)=1 AND FAZA = " + IntToStr(Faza) +
                   " AND N.CODCENTRU=" + IntToStr(CodCentru) + " AND CODGEST= " + IntToStr(CodGest) + ") a_PG ");
        else
        {
            s->Add(" where COALESCE(TIPDOC,0)=2");
            s->Add(" and COALESCE(Activ,0)=1 AND N.CODCONT=" + IntToStr(CodCont) + ") a_PG");
        }
        return;
    }
    else if (v == ViewMareC)
    {
        s->Add(" SELECT CODSPLITCHELT, OBS, Simbol, Activ ");
        s->Add(" FROM ( SELECT N.CODSPLITCHELT, N.OBS, C.Simbol, N.Activ ");
        s->Add("        FROM <OWNER>.SPLITCHELT N LEFT OUTER JOIN <OWNER>.NCONT C ON C.CODCONT = N.CODCONT");
        s->Add("WHERE COALESCE(TIPDOC,0)=2) a_PG ");
    }
    else
    {
        // For kind 0 the Faza column holds the window's choice of 0 for quantity or 1 for price,
        // hence the alias TipSplit. COALESCE makes rows with no TIPDOC count as kind 0.
        s->Add(" SELECT CODSPLITCHELT, CODOBIECT, OBS, DEN_OBIECT, Activ, TipSplit  ");
        s->Add(" FROM ( SELECT N.CODOBIECT, N.CODSPLITCHELT, N.OBS, O.DENUMIRE DEN_OBIECT, N.Activ, N.Faza TipSplit ");
        s->Add("        FROM <OWNER>.SPLITCHELT N LEFT OUTER JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = N.CODOBIECT "
               "WHERE COALESCE(TIPDOC,0)=0");
        // The small view offers active templates only, while ViewMare shows the inactive ones too.
        if (v == ViewMic)
            s->Add(" and COALESCE(Activ,0)=1");
        s->Add(") a_PG ");
    }
    // The by-key query is taken before the filter tag is added, because it brings its own WHERE.
    // ViewMicG and ViewMicC have returned by now and get neither.
    v->SQLFilteredByPK()->SetText(s->Text() + " WHERE " + "CODSPLITCHELT" + "=<pk_code>");
    s->Add(tail);
}

// Searches for another line with the same five codes; Cod leaves the line itself out. The filter
// goes on a clone because SCTableValidatePost is walking SC1 during the call. With pTip at -1 the
// codes alone decide. Any other value joins the comparison, so two lines with equal codes pass if
// one has Procent 0 and the other 1.
bool TSplitCheltDB::ValidareUnicGC(int64_t Cod, int64_t pCodGest, int64_t pCodFormatie, int64_t pCodCentru,
                                   int64_t pCodNod, int64_t pCodAuto, int32_t pTip)
{
    TMemTable *c = SC1->Clone();
    String filtru = "CodSPLITCHELT1<>" + IntToStr(Cod) + " and CodGest=" + IntToStr(pCodGest) +
                    " and CodFormatie=" + IntToStr(pCodFormatie) + " and CodCentru=" + IntToStr(pCodCentru) +
                    " and CodAnalizaNod=" + IntToStr(pCodNod) + " and CodAuto=" + IntToStr(pCodAuto);
    if (pTip != -1)
        filtru += " and Procent=" + IntToStr(int64_t(pTip));
    NcFiltreaza(c, filtru);
    c->First();
    const bool exista = !c->Eof();
    NcFiltreaza(c, String());
    if (exista)
    {
        NcEroare("Mai exista aceasta descriere.");
        return false;
    }
    return true;
}

// Reads the stored lines, not SC1. MAX over no rows still returns one row holding null, so null is
// tested as well as Eof, and both give 0.
int32_t TSplitCheltDB::GetLastNC1IndexLocal()
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn());
    q.SetSQLText("SELECT MAX(INDEXLOCAL) FROM <OWNER>.SPLITCHELT1 WHERE CODSPLITCHELT = " +
                 IntToStr(I(SCTable, fSC_CodSplitChelt)));
    q.Open();
    return q.Eof() || q.Fields(0)->IsNull() ? 0 : int32_t(q.Fields(0)->AsLargeInt());
}

void TSplitCheltDB::FillBuffer()
{
    if (SC1Buffer)
        NcCopieUltimaLinie(SC1, SC1Buffer.get());
}

void TSplitCheltDB::SCTableNewRecord(TDataSet *d)
{
    RestProcent = 100;
    const TAnLuna l = fg_AnLuna_Lucru(Conn());
    d->Fields(fSC_Subunitate)->SetAsLargeInt(GetSubunitateDoc(0, false));
    d->Fields(fSC_An)->SetAsInteger(l.An);
    d->Fields(fSC_Luna)->SetAsInteger(l.Luna);
    d->Fields(fSC_TipDoc)->SetAsInteger(int32_t(Tag()));
    d->Fields(fSC_Activ)->SetAsInteger(1);
    // Kind 1 takes over the codes ViewMicG filters by, so the new template fits that lookup once
    // its Faza is chosen.
    if (Tag() == 1)
    {
        d->Fields(fSC_CodGest)->SetAsLargeInt(CodGest);
        d->Fields(fSC_CodCentru)->SetAsLargeInt(CodCentru);
    }
    if (Tag() == 0)
        d->Fields(fSC_Faza)->SetAsInteger(0);
}

void TSplitCheltDB::SC1NewRecord(TDataSet *d)
{
    const TAnLuna l = fg_AnLuna_Lucru(Conn());
    // The counter is not reset between templates: new lines get -1, -2, -3 and so on. Distinct
    // keys let ValidareUnicGC tell a new line from the others.
    d->Fields(fSC1_CodSplitChelt1)->SetAsLargeInt(--cheieTemporara);
    d->Fields(fSC1_CodSplitChelt)->SetAsLargeInt(I(SCTable, fSC_CodSplitChelt));
    d->Fields(fSC1_An)->SetAsInteger(l.An);
    d->Fields(fSC1_Luna)->SetAsInteger(l.Luna);
    d->Fields(fSC1_IndexLocal)->SetAsInteger(++LastNC1IndexLocal);
    // the proposed rest is a change from 0: the window takes it from the undistributed part
    OldProcent = 0;
    // If the other lines hold 60 and 25, the rest is 15 and the new line proposes 15. The window
    // then computes 15 + 0 - 15 = 0.
    d->Fields(fSC1_Procent)->SetAsFloat(RestProcent);
    // codes are 0 when none, so that the duplicate filter compares every line
    for (int camp : {fSC1_CodGest, fSC1_CodCentru, fSC1_CodAuto, fSC1_CodAnalizaNod, fSC1_CodFormatie, fSC1_Puncte})
        d->Fields(camp)->SetAsInteger(0);
}

// Runs after SC1NewRecord has set the codes to 0, so the copied ones stay. Percentage, points,
// node and formation are not copied, and kind 2 takes nothing from the buffer.
void TSplitCheltDB::SC1AfterInsert(TDataSet *d)
{
    if (Tag() == 2 || !SC1Buffer || SC1Buffer->IsEmpty())
        return;
    for (int camp : {fSC1_CodGest, fSC1_CodCentru, fSC1_CodAuto})
        d->Fields(camp)->SetValue(SC1Buffer->Fields(camp)->AsVariant());
}

void TSplitCheltDB::SCTableValidatePost(TObject *, bool &CanPost)
{
    // A line still in edit is posted first, so that the checks below see its final values.
    if (SC1->State() == dsEdit || SC1->State() == dsInsert)
        SC1->Post();
    auto editeaza = [this]
    {
        if (SCTable->State() != dsEdit && SCTable->State() != dsInsert)
            SCTable->Edit();
    };
    if (I(SCTable, fSC_Subunitate) < 2)
    {
        editeaza();
        SCTable->Fields(fSC_Subunitate)->SetAsInteger(2);
    }
    if (Trim(NcStr(SCTable, fSC_Obs)).isEmpty())
        Refuza("Introdu descriere !``");
    const int64_t tip = Tag();
    if (tip == 2 && I(SCTable, fSC_CodCont) == 0)
        Avertizeaza("Nu ai selectat contul !", "Atentie!");
    // ViewMicG finds a template by exactly these three codes, so a kind-1 template cannot be saved
    // without one of them.
    if (tip == 1)
    {
        if (I(SCTable, fSC_CodGest) == 0)
            Refuza("Introdu gestiunea");
        if (I(SCTable, fSC_Faza) == 0)
            Refuza("Alege faza");
        if (I(SCTable, fSC_CodCentru) == 0)
            Refuza("Introdu centru cost");
    }
    if (tip == 0 && I(SCTable, fSC_CodObiect) == 0)
        Avertizeaza("Nu ai selectat articolul !!", "Atentie");
    double rest = 100;
    SC1->First();
    for (; !SC1->Eof(); SC1->Next())
    {
        if (tip != 2)
        {
            if (F(SC1, fSC1_Procent) == 0)
                Refuza("Introdu procent");
            rest -= F(SC1, fSC1_Procent);
        }
        // ValidareUnicGC has already shown its message, so a bare Abort is enough to stop the
        // save.
        if (!ValidareUnicGC(I(SC1, fSC1_CodSplitChelt1), I(SC1, fSC1_CodGest), I(SC1, fSC1_CodFormatie),
                            I(SC1, fSC1_CodCentru), I(SC1, fSC1_CodAnalizaNod), I(SC1, fSC1_CodAuto),
                            tip == 2 ? int32_t(I(SC1, fSC1_Procent)) : -1))
            Abort();
    }
    RestProcent = rest;
    // Rounding to 4 decimals hides binary noise: 33.3334 + 33.3333 + 33.3333 counts as 100. A
    // template with no lines keeps a rest of 100 and is caught too. Kind 0 is refused, kind 1 is
    // only warned.
    if (tip != 2 && QlvRound(rest, 4) != 0)
    {
        if (tip == 0)
            Refuza("Suma procentelor nu este 100.");
        Avertizeaza("Suma procentelor nu este 100.", String());
    }
    CanPost = true;
}
