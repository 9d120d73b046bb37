// Medicine data for the current object, looked up by its CNAS code in the national medicine nomenclatures: the
// official files of a folder or the lists imported into the firm. What is found is shown first; on OK it goes
// into the object, its monthly description, its zero-price row and, when asked, the article's name.
#include "nomenclatures/FrmArticol.h"

#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/FrmMascaSerii.h"
#include "nomenclatures/NMascaSeriiDB.h"
#include "nomenclatures/NMedicamentInfoFrm.h"
#include "tools/DetailAnLuna.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBLookup.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Dbf.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"

#include <map>
#include <memory>

namespace
{
// Fills the current object from the medicine nomenclatures and sets up the commands that go with
// it. WButtonClick carries the whole import: it checks the settings, reads the medicine through
// GetMedexTable or CodInNomenclator depending on a constant, shows it for confirmation and only
// then writes. ExistaCategoriePretDinConstanta has to succeed before SeteazaPretZeroInDSPreturi
// can be useful, since the latter changes an existing price row and does not add one. The small
// helpers at the top show their own messages and keep dataset states in order.
// CreeazaComenziMedicamentTrace makes the buttons, the mask lookup and the menu.
void Informatie(const String &M, const String &Titlu = String())
{
    qlvdata::ShowMessage(M, Titlu, qlvdata::TMsgDlgKind::Information);
}

bool Editare(TDataSet *d)
{
    return d && d->Active() && (d->State() == dsEdit || d->State() == dsInsert);
}
// Does nothing if an edit or insert is already under way, so callers need not know the state. The
// dataset must not be null.
void Editeaza(TDataSet *d)
{
    if (!Editare(d))
        d->Edit();
}
// Posts only a pending edit or insert; a null, closed or browsing dataset is passed over.
void Posteaza(TDataSet *d)
{
    if (Editare(d))
        d->Post();
}

// Reports the missing folder itself, so the caller only has to stop. ExistaFisier below works the
// same way for a file.
bool ExistaDirector(const String &Dir)
{
    if (DirectoryExists(Dir))
        return true;
    Informatie("Director inexistent :# " + Dir, "Constanta eronata ...");
    return false;
}

bool ExistaFisier(const String &Fis)
{
    if (FileExists(Fis))
        return true;
    Informatie("Nomenclator de medicamente inexistent :# " + Fis);
    return false;
}

// Adds a separator only where one is missing: "date" and "date/" both give "date/medex.dbf". An
// empty folder gives the bare file name.
String Fisier(const String &Dir, const char *Nume)
{
    String d = Dir;
    if (!d.isEmpty() && !d.endsWith('/') && !d.endsWith('\\'))
        d += '/';
    return d + Nume;
}

// One row of a nomenclature file by column name (upper case).
using TRandNomenclator = std::map<String, String>;

// The first row whose CodField equals the code. The value is compared as it stands, never written into a
// filter text: a quote in a typed code cannot change what matches. Any error of the file counts as not found.
bool CodInNomenclator(const String &Cod, const String &CodField, const String &TablaSursa, TRandNomenclator &Tabla)
{
    // Emptied first, so that after a failed search no value of an earlier row is left in it.
    Tabla.clear();
    platform::DbfTable t;
    if (!platform::ReadDbfFile(TablaSursa, t))
        return false;
    const int c = t.FieldIndex(CodField);
    if (c < 0)
        return false;
    const String cod = Cod.trimmed();
    // Both sides are trimmed, because a column's values may carry padding. A row too short to have
    // the code column is skipped.
    for (const std::vector<String> &r : t.Rows)
        if (size_t(c) < r.size() && r[size_t(c)].trimmed() == cod)
        {
            // Names go in as upper case, so the caller can ask for "DCI" however the file writes
            // it. A column the file does not have reads as an empty text through the map's
            // operator.
            for (size_t i = 0; i < t.Fields.size() && i < r.size(); ++i)
                Tabla[t.Fields[i].Name.toUpper()] = r[i];
            return true;
        }
    return false;
}

// Takes a comma or a point as the decimal sign: "12,50" gives 12.5. Text that is not a number
// gives 0, and so does "1.234,5", which becomes "1.234.5".
double Numar(const String &s)
{
    String t = s.trimmed();
    t.replace(',', '.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0;
}

// The rows of the imported lists for the code, oldest list first.
std::unique_ptr<TQlvDBSQLTable> GetMedexTable(const String &CodCNAS)
{
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(NVLConnection(Qlv32_MainSQLConnection));
    q->SetSQLText("SELECT M.CODMEDEX1, M.CODMEDEX, M.CODCIM, M.DENUMIRE, M.PREZENTARE, M.NARCOTIC, M.FRACTIONAL, "
                  "M.SPECIAL, M.AREBIOECHIVALENT, M.CANT, M.PRETAM, M.PRETRID, M.PRESCRIERE, M.VALIDDELA, "
                  "M.VALIDPANALA, M.DCI, M.CONC, M.FORMAFARM, M.PRODUCATOR, M.TARA, M.GRUPA, " +
                  SQL_GET("PKG_MEDEX.GetCompensare", "M.CodCIM, M.ValidDeLa") +
                  " TIPC FROM <OWNER>.MEDEX1 M WHERE M.CODCIM = :cod ORDER BY M.VALIDDELA");
    // The code is bound as a parameter, trimmed as in the file search. The ordering matters to
    // WButtonClick, which takes the last row as the newest list.
    q->ParamByName("cod").SetAsString(CodCNAS.trimmed());
    q->Open();
    return q;
}

// Year first makes the text sort in the order of the dates: "2023-11-05" comes before
// "2024-02-01". The sorted choice dialog depends on this. A null date gives an empty text.
String DataLista(TField *f)
{
    return f->IsNull() ? String() : FormatDateTime("yyyy-mm-dd", f->AsDateTime());
}
} // namespace

// The buttons and the mask lookup are made only if they do not exist yet. The menu entries have no
// such test, so the method is to be called once for a card.
void TFrmArticol::CreeazaComenziMedicamentTrace()
{
    if (PDiverse && !WButton)
    {
        WButton = CardButton(this, PDiverse, "WButton", "Prel.info", 534, 146, 80);
        WButton->SetHint("Preluare informatii # din tabelele de medicamente#dupa Cod CNAS");
        WButton->OnClick = [this](TObject *) { WButtonClick(); };
        WButton->SetVisible(Constanta("RegimFarmacie") != 0);
    }
    if (PanelObj && !bConfigObj)
    {
        bConfigObj = CardButton(this, PanelObj, "bConfigObj", "Obiect curent:export caracteristici", 0, 538, 216);
        bConfigObj->OnClick = [this](TObject *) { bConfigObjClick(); };
    }
    if (!DCMasca)
    {
        DCMasca = new TCardLookup<TMascaSeriiDB>(
            this, "DCMasca", MascaSeriiDB, &TMascaSeriiDB::Make, [] { return Qlv32_MainSQLConnection; },
            [](TMascaSeriiDB *x) { return x->ViewMic; },
            [](TComponent *o) -> TComponent * { return new TFrmMascaSerii(o); });
        if (bMasca)
        {
            bMasca->SetLookupSource(DCMasca);
            // the masks view shows the mask itself
            bMasca->SetLookupDisplay("MASCA");
        }
    }
    // A menu the form already has is reused and extended; a new one is made only when there is
    // none.
    TPopupMenu *meniu = PopupMenu();
    if (!meniu)
    {
        meniu = new TPopupMenu(this);
        meniu->SetName("PMArticol");
        SetPopupMenu(meniu);
    }
    N_Trace2 = new TMenuItem(meniu);
    N_Trace2->SetName("N_Trace2");
    N_Trace2->SetCaption("-");
    meniu->Items()->Add(N_Trace2);
    ExportcatresistemulTRACE21 = new TMenuItem(meniu);
    ExportcatresistemulTRACE21->SetName("ExportcatresistemulTRACE21");
    ExportcatresistemulTRACE21->SetCaption("Export catre sistemul TRACE2");
    ExportcatresistemulTRACE21->OnClick = [this](TObject *) { ExportcatresistemulTRACE21Click(); };
    meniu->Items()->Add(ExportcatresistemulTRACE21);
    // The earlier handler is copied into the new one and runs first, so whatever it did on opening
    // the menu still happens. The TRACE2 command is then updated each time the menu opens.
    auto vechi = meniu->OnPopup;
    meniu->OnPopup = [this, vechi](TObject *s)
    {
        if (vechi)
            vechi(s);
        ActualizeazaComandaTrace2();
    };
    ActualizeazaComandaTrace2();
}

// Searches through a cloned cursor, so PRETM stays on its current row and the price grid does not
// jump.
bool TFrmArticol::ExistaCategoriePretDinConstanta(int64_t CPretZero)
{
    TDataSet *p = ArticoleDB ? ArticoleDB->PRETM : nullptr;
    if (!p || !p->Active())
        return false;
    TMemTable k(nullptr);
    k.CloneCursor(*p, true);
    for (k.First(); !k.Eof(); k.Next())
        if (k.FieldByName("CODCATPRET")->AsLargeInt() == CPretZero)
            return true;
    return false;
}

void TFrmArticol::SeteazaPretZeroInDSPreturi(int64_t CPretZero, double PretZero)
{
    TDataSet *p = ArticoleDB ? ArticoleDB->PRETM : nullptr;
    if (!p || !p->Active())
        return;
    // A pending price edit is posted before the cursor starts to move. The search stops at the
    // first row of the category and leaves the cursor there; with no such row nothing is written.
    Posteaza(p);
    for (p->First(); !p->Eof(); p->Next())
        if (p->FieldByName("CODCATPRET")->AsLargeInt() == CPretZero)
        {
            p->Edit();
            p->FieldByName("LEI")->SetAsFloat(PretZero);
            p->Post();
            return;
        }
}

// The checks come first and nothing is written until the information window is closed with OK, so
// an early return leaves the object untouched.
void TFrmArticol::WButtonClick()
{
    auto *ecnas = dynamic_cast<TQlvDBActiveEdit *>(FindComponent("ECNAS"));
    TArticoleDB *a = ArticoleDB;
    if (!ecnas || !a)
        return;
    const String cod = ecnas->Text();
    if (cod.trimmed().isEmpty())
        return;
    auto focus = [ecnas]()
    {
        if (ecnas->CanFocus())
            ecnas->SetFocus();
    };
    // It is enough that either the dataset state or the net state shows an edit or an insert.
    // Otherwise the click just puts the focus back in the code box, without a message.
    const TDataSetState st = a->NArtTable->State();
    const TQlvDBNetState net = a->NArtTable->NetState();
    if (st != dsEdit && st != dsInsert && st != dsSetKey && net != dsNetInsert && net != dsNetEdit)
    {
        focus();
        return;
    }
    const int64_t nomOficiale = Constanta("NomOficiale");
    const String dir = ConstantaText("DirImpCNAS");
    const int64_t cPretZero = Constanta("CPretZero");
    // The folder is needed only when the official files are used, so its absence does not matter
    // for the imported lists.
    if (nomOficiale == 1 && !DirectoryExists(dir))
    {
        Informatie("Directorul implicit import nomenclatoare inexistent. # Verificati constanta generala !");
        focus();
        return;
    }
    // A category code of 99 or less is refused, which includes an unset 0; 100 is the first one
    // accepted.
    if (cPretZero <= 99)
    {
        Informatie("Nu aveti selectata categoria de pret in zero (regim farmacie) # Verificati constanta generala !");
        focus();
        return;
    }
    // The zero price is written later into an existing row, so the user is asked to add the
    // category first. The query only serves to name that category in the message.
    if (!ExistaCategoriePretDinConstanta(cPretZero))
    {
        String den;
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(NVLConnection(Qlv32_MainSQLConnection));
        q.SetSQLText("SELECT DENUMIRE FROM <OWNER>.NCATPRET WHERE CODCATPRET = :c");
        q.ParamByName("c").SetAsLargeInt(cPretZero);
        q.Open();
        if (!q.IsEmpty())
            den = q.Fields(0)->AsString();
        Informatie("Adaugati " + den + " in grila de categorii de preturi");
        focus();
        return;
    }

    std::unique_ptr<TMedicamentInfoFrm> f(new TMedicamentInfoFrm(this));
    f->_CodCNAS = cod;
    String dci, grupa, prezentare, compensare;
    bool compensat = false;
    double pretMaximal = 0, pretZero = 0;
    if (nomOficiale != 1)
    {
        auto m = GetMedexTable(cod);
        if (m->IsEmpty())
        {
            Informatie("Nu exista nici o lista MEDEX importata !");
            return;
        }
        // A code of 0 ends the import further down, while -1 stands for no choice and leads to the
        // newest list.
        int64_t ales = 0;
        if (m->RecordCount() >= 2)
        {
            std::vector<String> texte;
            std::vector<int64_t> coduri;
            for (m->First(); !m->Eof(); m->Next())
            {
                texte.push_back(DataLista(m->FieldByName("VALIDDELA")));
                coduri.push_back(m->FieldByName("CODMEDEX1")->AsLargeInt());
            }
            // The rows come oldest first, so the last index is the newest list: with three lists
            // it is 2.
            const int pre = int(texte.size()) - 1;
            int r = -1;
            // When AlegeListaMedex is set it replaces the dialog. It gets the dates and the
            // proposed index and must return an index into the same list; a negative one means no
            // choice.
            if (AlegeListaMedex)
                r = AlegeListaMedex(texte, pre);
            else
            {
                // sorted by the list's date in year-month-day form: the newest stays the last
                TQlvListDlg l(nullptr);
                l.SetCaption("Alege lista MEDEX ...");
                l.SetSorted(true);
                for (size_t i = 0; i < texte.size(); ++i)
                {
                    auto *it = new TQlvDBListDlgItem;
                    it->Display = texte[i];
                    it->Cod = coduri[i];
                    it->FntColor = clBlack;
                    it->FntStyle = TFontStyles{fsBold};
                    l.Add(it);
                }
                // The dialog sorts its items, so their positions may differ from those in coduri.
                // The newest list is therefore found by its code and not by its index.
                int preIndex = 0;
                for (int i = 0; i < l.Count(); ++i)
                    if (auto *it = dynamic_cast<TQlvDBListDlgItem *>(l.GetItem(i)); it && it->Cod == coduri.back())
                        preIndex = i;
                l.SetSelectedIndex(preIndex);
                // Up to eleven lists show with one spare line, so 5 lists give 6 lines; from
                // twelve on the height stays at 12.
                l.SetVisibleItems(l.Count() < 12 ? l.Count() + 1 : 12);
                const int i = l.Execute(nullptr);
                // The chosen item is turned back into an index of coduri through its code, for the
                // same reason.
                if (auto *it = i >= 0 ? dynamic_cast<TQlvDBListDlgItem *>(l.GetItem(i)) : nullptr)
                    for (size_t k = 0; k < coduri.size(); ++k)
                        if (coduri[k] == it->Cod)
                            r = int(k);
            }
            // An index out of range is treated as no choice.
            ales = r >= 0 && size_t(r) < coduri.size() ? coduri[size_t(r)] : -1;
        }
        else
            ales = m->FieldByName("CODMEDEX1")->AsLargeInt();
        if (ales == 0)
            return;
        // closed without a choice: the newest list
        if (!m->Locate("CODMEDEX1", Variant(static_cast<long long>(ales))))
            m->Last();
        dci = m->FieldByName("DCI")->AsString();
        grupa = m->FieldByName("GRUPA")->AsString();
        prezentare = m->FieldByName("PREZENTARE")->AsString();
        pretMaximal = m->FieldByName("PRETAM")->AsFloat();
        pretZero = m->FieldByName("PRETRID")->AsFloat();
        compensare = m->FieldByName("TIPC")->AsString();
        // From the imported lists, a medicine counts as compensated when TIPC is not blank.
        compensat = !compensare.trimmed().isEmpty();
        f->_Denumire = m->FieldByName("DENUMIRE")->AsString();
        f->_Forma = m->FieldByName("FORMAFARM")->AsString();
        f->_Concentratie = m->FieldByName("CONC")->AsString();
        f->_Ambalaj = m->FieldByName("CANT")->AsString();
        f->_Producator = m->FieldByName("PRODUCATOR")->AsString();
    }
    else
    {
        const String canamed = Fisier(dir, "canamed.dbf"), medex = Fisier(dir, "medex.dbf");
        // The tests stop at the first failure, so the user sees one message even when several
        // things are missing.
        if (!ExistaDirector(dir) || !ExistaFisier(canamed) || !ExistaFisier(medex))
        {
            focus();
            return;
        }
        TRandNomenclator r;
        if (!CodInNomenclator(cod, "Cod_CIM", canamed, r))
        {
            Informatie("Codul : " + cod + " nu exista in # Nomenclatorul CANAMED.DBF");
            focus();
            return;
        }
        dci = r["DCI"];
        grupa = r["GRUPA"];
        pretMaximal = Numar(r["PRET_AM"]);
        pretZero = Numar(r["PRET_RID"]);
        f->_Denumire = r["DEN_PRODUS"];
        f->_Forma = r["FORMA"];
        f->_Concentratie = r["CONCENTR"];
        f->_Ambalaj = r["AMB"];
        f->_Producator = r["FIRMA_APP"];
        TRandNomenclator l;
        // Missing from CANAMED ends the import, but missing from MEDEX only gives a message: the
        // medicine goes on as not compensated. Being found there is enough to mark it compensated,
        // whatever the list text is.
        if (!CodInNomenclator(cod, "Cod_COMERC", medex, l))
            Informatie("Codul : " + cod + " nu exista in #Nomenclatorul MEDEX.DBF");
        else
        {
            compensare = l["LISTE_NEW"];
            compensat = true;
        }
    }
    f->_DCI = dci;
    f->_CodIntern = grupa;
    f->_PretMaximal = pretMaximal;
    f->_PretZero = pretZero;
    f->_TipCompensare = compensare;
    if (f->ShowModal() != mrOk)
    {
        focus();
        return;
    }

    // Comes before the monthly values are written, because that step is skipped when NArtObj1 has
    // no row.
    if (a->ArtObj1_DetailObj && a->ArtObj1_DetailObj->PotAdaugaDescriere())
        a->ArtObj1_DetailObj->AddNewRecord();
    int64_t caract = 0;
    bool areCaract = false;
    // The first parameter goes in as 0 and is read back as the code for the DCI text in the
    // second. If the call fails or gives null, the object keeps its present characteristic and the
    // rest of the import continues.
    try
    {
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(Qlv32_MainSQLConnection);
        sp.SetProcName("PKG_NOMCARSUPART.GET_CODE");
        sp.Params()[0].SetDataType(ftFMTBcd);
        sp.Params()[0].SetAsLargeInt(0);
        sp.Params()[1].SetDataType(ftString);
        sp.Params()[1].SetAsString(dci);
        sp.ExecProc();
        areCaract = !sp.Params()[0].IsNull();
        caract = sp.Params()[0].AsLargeInt();
    }
    catch (const Exception &)
    {
        areCaract = false;
    }
    // Reloads the lookup before the object receives its code, so that a code not yet among the
    // loaded rows can be shown.
    if (DCCaract && DCCaract->GetDataSet() && DCCaract->GetDataSet()->Active())
        DCCaract->GetDataSet()->Refresh();
    TDataSet *o = a->NArtObj;
    Editeaza(o);
    // A blank group does not wipe out the internal code the object already has.
    if (!grupa.trimmed().isEmpty())
        o->FieldByName("CODINTERN")->SetAsString(grupa.trimmed());
    if (areCaract)
        o->FieldByName("CODCARACT")->SetAsLargeInt(caract);
    o->Post();
    TDataSet *l = a->NArtObj1;
    if (l && l->Active() && !l->IsEmpty())
    {
        Editeaza(l);
        l->FieldByName("PRETMAXIMAL")->SetAsFloat(pretMaximal);
        // Fields 8, 9 and 10 are reached by position, so the column order of NArtObj1 must not
        // change without changing these lines.
        l->Fields(8)->SetAsInteger(1);
        // the box first: clearing it clears the text
        l->Fields(9)->SetAsInteger(compensat ? 1 : 0);
        l->Fields(10)->SetAsString(compensare);
        l->Post();
        DsArtObj1RecordChanged();
    }
    SeteazaPretZeroInDSPreturi(cPretZero, pretZero);
    // Runs only if the user asked for the name in the window. The article is left in edit and not
    // posted here, so the new name can still be cancelled with the rest of the card.
    if (f->_Preluare)
    {
        TDataSet *art = a->NArtTable;
        Editeaza(art);
        // The sources describe the package differently. From the files, "ABC", "500mg", "COMPR."
        // and "20" give "ABC 500mg COMPR. x 20"; from the imported lists, the presentation text
        // follows the concentration as it is.
        const String den = nomOficiale == 1
                               ? f->_Denumire + " " + f->_Concentratie + " " + f->_Forma + " x " + f->_Ambalaj
                               : f->_Denumire + " " + f->_Concentratie + " " + prezentare;
        art->FieldByName("DEN_ARTICOL")->SetAsString(den);
    }
}
