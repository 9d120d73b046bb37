#pragma once
// The personnel card: identity and personal data (masked for users without the personal-data right), the monthly
// job records, the address, the work data of a sales or production agent with the agent's limits for offers, the
// link to a user account with the approver password, and the curriculum.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <memory>
#include <vector>

class TButton;
class TDataSet;
class TPanouLunar;
class TDataSource;
class TField;
class TImage;
class TLabel;
class TPageControl;
class TPanel;
class TTabSheet;
class TQlvDBActiveCheckBox;
class TQlvDBActiveCombo;
class TQlvDBActiveEdit;
class TQlvDBDataConnection;
class TQlvDBDefNavigatorToolbar;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvGlassButton;

class TFrmPers : public TQlvDBEditForm
{
public:
    explicit TFrmPers(TComponent *AOwner);
    ~TFrmPers() override;
    String ClassName() const override { return "TFrmPers"; }

    bool SkipDataChange = false;
    TControl *Ctrl = nullptr;

    // header and pages
    TPanel *PHeader = nullptr;
    TQlvDBActiveEdit *edNume = nullptr, *edPrenume = nullptr, *edMarca = nullptr;
    TQlvDBActiveCheckBox *chkActiv = nullptr;
    TPageControl *PC = nullptr;
    TTabSheet *TS1 = nullptr, *TS2 = nullptr, *TS3 = nullptr;
    // page 1
    TQlvDBActiveCombo *cbCetatenie = nullptr, *cbSCivila = nullptr;
    TLabel *LCetatenieAscuns = nullptr, *LSCivilaAscuns = nullptr, *LDataNasterii = nullptr, *LSex = nullptr;
    TQlvDBLookup *bTaraN = nullptr, *bLocNastere = nullptr, *bLocalitate = nullptr, *bBanca = nullptr;
    TQlvDBActiveEdit *edMama = nullptr, *edTata = nullptr, *edCNP = nullptr, *edBISeria = nullptr, *edBINr = nullptr,
                     *edBIEliberat = nullptr, *edLaData = nullptr, *edDataAng = nullptr, *edDataPlec = nullptr,
                     *edAdresa = nullptr, *edTel1 = nullptr, *edTel2 = nullptr, *edEmail = nullptr, *edIBAN = nullptr;
    TQlvDBActiveCheckBox *chkStrainatate = nullptr;
    TImage *ImgPoza = nullptr;
    TQlvGlassButton *BFoto = nullptr, *BAdresa = nullptr;
    TQlvDBGrid *GNPers1 = nullptr;
    std::unique_ptr<TPanouLunar> Lunar;
    TButton *BAddLuna = nullptr, *BDelLuna = nullptr, *BDetaliiLuna = nullptr;
    TLabel *LPerioada = nullptr;
    TQlvDBLookup *bIoPers = nullptr, *bFormatie = nullptr, *bFunctie = nullptr, *bMeserie = nullptr;
    TQlvGlassButton *bSchimb = nullptr;
    // page 2
    TQlvDBActiveEdit *edOrePeZi = nullptr, *edObs = nullptr, *edComision = nullptr;
    TQlvDBActiveCheckBox *chkDelegat = nullptr, *chkAgent = nullptr;
    TPanel *PAgent = nullptr, *PLimite = nullptr;
    TQlvDBLookup *bGest = nullptr, *bCatPret = nullptr, *bLocMunca = nullptr, *bAnaliza = nullptr,
                 *bNodAnaliza = nullptr, *bSubunit = nullptr, *bCentru = nullptr, *bUser = nullptr;
    TQlvGlassButton *BDelUser = nullptr, *BParola = nullptr;
    TQlvDBGrid *GIntervale = nullptr, *GProc = nullptr, *GVal = nullptr;
    TQlvGlassButton *BAddInterval = nullptr, *BDelInterval = nullptr, *BDetaliiInterval = nullptr, *BExport = nullptr,
                    *BAddProc = nullptr, *BDelProc = nullptr, *BAddVal = nullptr, *BDelVal = nullptr;
    TLabel *LInterval = nullptr;
    // page 3
    TPanel *PTop1 = nullptr, *PTop2 = nullptr, *PBott1 = nullptr, *PLeft = nullptr, *PLeft2 = nullptr;
    TQlvDBGrid *GScoli = nullptr, *GLocuri = nullptr, *GSkil = nullptr, *GPas = nullptr, *GCursuri = nullptr;
    // bottom
    TQlvGlassButton *BListare = nullptr, *BInfoSup = nullptr, *BArhiva = nullptr, *BDocAsoc = nullptr;
    TLabel *LArhiva = nullptr;
    TQlvDBDefNavigatorToolbar *nvPers = nullptr;

    TDataSource *DSNPers1 = nullptr, *DSAgenda = nullptr, *DSScoli = nullptr, *DSLocuri = nullptr, *DSSkil = nullptr,
                *DSPas = nullptr, *DSCursuri = nullptr, *DSIntervale = nullptr, *DSVal = nullptr, *DSProc = nullptr;

    // Sex and birth date labels from the personal numeric code.
    void AfiseazaCNP(const String &CNP);
    static String SexDinCNP(const String &CNP);
    // The personal fields masked and read-only, for users without the personal-data right.
    void MascheazaDatePersonale();
    // The agent panels show exactly when the person is an agent; clearing the flag drops the agent's limits.
    void AgentSchimbat();
    void ArataPaneluriAgent();
    // Citizenship and country of nationality follow each other.
    void CetatenieSchimbata(TField *Field);
    // The user account may belong to one person only; 0 always passes.
    bool AlegeUser(int64_t CodUser);
    // The shifts of the work team's warehouse; the choice (0 without shifts or when cancelled) goes to the
    // current monthly record.
    int32_t NumarSchimburi();
    void AlegeSchimb();
    static int LiniiSchimb(int32_t N) { return N < 4 ? N + 1 : 4; }
    void AfiseazaSchimb();
    // The agent interval commands of the card.
    void AdaugaInterval();
    void StergeInterval();
    void AdaugaValoare(int64_t CodMoneda, const String &Simbol);
    // "+" of the percentages: an article class, then a partner class, then the maximum percentage.
    void AdaugaProcent();
    void AlegeClasaArt(int64_t Cod, const String &Den);
    void AlegeClasaPart(int64_t Cod, const String &Den);
    TQlvDBDataConnection *dcClaseA = nullptr, *dcClaseP = nullptr;
    void ExportLimite();
    // A picture file into the person's photo.
    bool IncarcaPoza(const String &FileName);
    void InformatiiSuplimentare();
    // After the navigator's operations: the person's analysis becomes the one in use, the shift, the agent
    // panels and limits follow the person.
    void DupaOperatie(int Op);
    // The node lookup lists the nodes of the person's analysis; the previous one is kept as the module's old one.
    void AnalizaPersoanei();
    // The count of files attached to the person (type 502), in the archive button's caption.
    void ArataArhiva();
    // A chosen node brings its analysis.
    void NodAnalizaSchimbat();
    void EditeazaAdresa();
    // Background of a courses cell: the extra courses' rows, then the first four columns of the state 9 ones.
    static std::int32_t CuloareCurs(TDataSet *Curs, int Col, std::int32_t Implicit);
    TQlvDBDataConnection *dcAnaliza = nullptr, *dcNodAnaliza = nullptr, *dcCursuri = nullptr, *dcTeme = nullptr;

protected:
    void DoShow() override;
    void KeyDown(std::uint16_t &Key, TShiftState Shift) override;
    // the curriculum panels' sizes are the user's
    void ReadChild() override;
    void WriteChild() override;
    void DoClose(TCloseAction &Action) override;

private:
    void LegaSurse();
    void RecordChanged();
    void LegaLookupuri();
    static String Scalar(const String &Sql);
    bool Cauta(TQlvDBDataConnection *Dc, int64_t Cod);
    bool FFaraGDPR = false;
    std::vector<TQlvDBDataConnection *> FConexiuni;
};

// Opens persons by code from anywhere (document type 502) and makes the card the personnel views' edit form.
void InregistreazaPersDoc();
