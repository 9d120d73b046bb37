#pragma once
// The design themes, the program's pictures (image source, graphics source and the providers that index them
// by the framework's kinds) and the contrast and caption routines of the painted controls.

#include "framework/controls/QlvCtrl32Global.h"

#include "platform/rtl/Classes.h"
#include "platform/vcl/Graphics.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TCustomIniFile;
class TImageList;
class TCustomForm;
class TOpenDialog;

// ---- contrast colours and caption drawing
TColor ProperContrastColor(TColor C, int L, int D);
TColor ProperFontColor(TColor C);
void DrawDisabledText(TCanvas* Canvas, const TRect& ARect, const String& Text, unsigned Format, TColor DisableColor);
void PaintLabelText(TCanvas* Canvas, const String& Text, const TRect& Rect, unsigned Flags, TColor Color, bool Focused);

// ---- design theme
class TDesignObj : public TObject
{
public:
    TDesignObj();

    String Modul();
    void SetDark();
    void SetLight();
    void SetDesignValues(int aTip, TQlvModuleKind Kind, const String& aCustomDesign);
    void ReadDesignValues(TQlvModuleKind Kind, const String& DesignName);
    void WriteDesignValues(TQlvModuleKind Kind, const String& DesignName);
    void SetCustom(TQlvModuleKind Kind, int aTip, bool IsDesignState);

    TCustomIniFile* IniFile = nullptr;
    int64_t Cfg_UserID = 0;
    String fModul = "?";
    String Cfg_sUser;
    bool NewEntry = false;
    int BOriz = 0, BVert = 0, TipDesign = 0, TipTitleBAR = 0;
    String sBMP = "?";
    TColor MarginColor = 0, ViewSelColor = 0, ClaimModuleFontColor = 0, LUsersFontColor = 0;
    int ABO_Invisible = 0;
    TColor MainMenuFontColor = 0;
    String MainMenuFontName;
    int MainMenuFontBold = 0, MainMenuFontSIZE = 8;
    TColor TabFontColor = 0;
    String TabFontNAME;
    int TabFontBOLD = 0, TabFontSIZE = 8;
    TColor TabInactivFontColor = 0, BaraColor = 0, ButoaneBaraColor = 0, BaraMenuFontColor = 0;
    String BaraMenuFontName;
    int BaraMenuFontBold = 0, BaraMenuFontSIZE = 8;
    TColor MainMenuSelFontColor = 0, SubMenuColor = 0, SubMenuFontColor = 0, SubMenuSelColor = 0,
           SubMenuSelFontColor = 0;
    int TipBulinaF = 0, TipBulinaD = 0;
    TColor InactiveAsort = 0, StartBkColor = 0, EndBkColor = 0, ViewColor = 0, ViewGColor = 0,
           StartVTitleColor = 0, EndVTitleColor = 0, VTitleFontColor = 0;
    String VTitleFontName;
    int VTitleFontSIZE = 8, VTitleFontBold = 0;
    String FirmaLunaFontName, ModulFontName;
    int FirmaLunaFontSIZE = 8, ModulFontSIZE = 8;
    TColor FirmaLunaFontColor = 0;
    int FirmaLunaFontBold = 0;
    TColor FirmaLunaSelFontColor = 0;
    int FirmaLunaSelFontBold = 0;
    TColor ModulFontColor = 0;
    int ModulFontBold = 0;
    TColor ModulSelFontColor = 0;
    int ModulSelFontBold = 0;
    TColor StartTabColor = 0, EndTabColor = 0, StartTabInactivColor = 0, EndTabInactivColor = 0;
    TColor BFColor = 0, BFFColor = 0, BDColor = 0, BDFColor = 0, SubunitFColor = 0, UserFColor = 0;
    String DesignPath;
    int Tip = 0;

private:
    struct Place { String File, Section, S, Prog; };
    Place Choose(TQlvModuleKind Kind, const String& DesignName);
    void ReadRest(const String& Sec, const String& S, TQlvModuleKind Kind, TColor LTitFontDefault);
    void SetBuiltInCommon();
};

extern TDesignObj* DesignObj[6];
// Reads the forms palette of "Design.ini" into FormColor.
void ReadFormsPalette();

// ---- pictures
extern const char* const cstGlifeKindTable[28];
extern const char* const cstDlgKindTable[5];
extern const char* const cstFacesKindTable[31];
extern const char* const cstAnimatedKindTable[2];
extern const char* const cstBtnKindTable[QlvButtonKindCount];
extern const char* const cstBtnKindTableNew[QlvButtonKindCount];
extern const char* const DenKind[QlvButtonKindCount];
extern const int cstBtnKindCoord[108];

// A form-like holder of named pictures (the program carries them in two hidden forms).
class TQlvPictureHolder : public TComponent
{
public:
    explicit TQlvPictureHolder(TComponent* AOwner) : TComponent(AOwner) {}
    // The picture of a component name (exact case), nullptr when there is none.
    TPicture* Picture(const String& Name) const;
    TBitmap* Bitmap(const String& Name) const;
    // Component names in component order.
    const std::vector<String>& Names() const { return FOrder; }
    TPicture* Add(const String& Name, std::unique_ptr<TGraphic> G);

private:
    std::vector<String> FOrder;
    std::map<String, std::unique_ptr<TPicture>> FPictures;
};

class TQlvImageSource1 : public TQlvPictureHolder
{
public:
    explicit TQlvImageSource1(TComponent* AOwner);
    // Puts the kind named by a picture of this source on the clipboard ("mkCustom" when none).
    void EditDblClick(const String& PictureName);
    TPicture* NavBtn() const { return Picture("Nav"); }
};

class TQlvCustomImageProvider : public TObject
{
public:
    explicit TQlvCustomImageProvider(TQlvPictureHolder* AParent) : Parent(AParent) {}
    virtual void Load() = 0;

    TQlvPictureHolder* Parent;
    std::array<TGraphic*, QlvButtonKindCount> BtnImageListNew{};
    std::array<TBitmap*, QlvButtonKindCount> BtnImageList{};
    std::array<TBitmap*, 28> GlifeImageList{};
    std::array<TBitmap*, 5> DlgImageList{};
    std::array<TBitmap*, 31> FacesImageList{};
    std::array<TImageList*, 2> AnimatedImageList{};
};

class TQlvBtnImageProvider : public TQlvCustomImageProvider { public: using TQlvCustomImageProvider::TQlvCustomImageProvider; void Load() override; };
class TQlvBtnGrafProvider : public TQlvCustomImageProvider { public: using TQlvCustomImageProvider::TQlvCustomImageProvider; void Load() override; };
class TQlvGlifeImageProvider : public TQlvCustomImageProvider { public: using TQlvCustomImageProvider::TQlvCustomImageProvider; void Load() override; };
class TQlvDlgImageProvider : public TQlvCustomImageProvider { public: using TQlvCustomImageProvider::TQlvCustomImageProvider; void Load() override; };
class TQlvFacesImageProvider : public TQlvCustomImageProvider { public: using TQlvCustomImageProvider::TQlvCustomImageProvider; void Load() override; };
class TQlvAnimatedImageProvider : public TQlvCustomImageProvider
{
public:
    using TQlvCustomImageProvider::TQlvCustomImageProvider;
    ~TQlvAnimatedImageProvider() override;
    void Load() override;
};

class TQlvImageSource : public TQlvPictureHolder
{
public:
    explicit TQlvImageSource(TComponent* AOwner);
    ~TQlvImageSource() override;

    TQlvImageSource1* GetGrafSource();
    TBitmap* IconsImg(int Care);
    void InitNewDesign();
    // Lets the user pick the background picture of a face kind from the picture folder.
    void DesignExecute(TCustomForm* Sender, TQlvFacesKindType btnKind, TOpenDialog* PozeOpen, String& sBMP);
    void ColorAdjustment();

    TBitmap* BtnGetImage(TQlvButtonKind k) const;
    TGraphic* BtnGetGraphic(TQlvButtonKind k) const;
    TBitmap* GlifeGetImage(TQlvGlifeKind k) const { return FGlifeImgProvider->GlifeImageList[k]; }
    TBitmap* DlgGetImage(int DlgType) const { return FDlgImgProvider->DlgImageList[DlgType]; }
    TBitmap* FacesGetImage(TQlvFacesKindType k) const { return FFacesImgProvider->FacesImageList[k]; }
    TImageList* AnimatedGetImage(TQlvAnimatedKindType k) const { return FAnimatedImgProvider->AnimatedImageList[k]; }
    void ChangeFaceBmp(TQlvFacesKindType btnKind, const String& FileIni);
    TImageList* ImageList(const String& Name) const;

private:
    void Loaded();
    std::unique_ptr<TQlvImageSource1> fGrafSource;
    std::unique_ptr<TQlvBtnImageProvider> FBtnImgProvider;
    std::unique_ptr<TQlvBtnGrafProvider> FBtnGrafProvider;
    std::unique_ptr<TQlvGlifeImageProvider> FGlifeImgProvider;
    std::unique_ptr<TQlvDlgImageProvider> FDlgImgProvider;
    std::unique_ptr<TQlvFacesImageProvider> FFacesImgProvider;
    std::unique_ptr<TQlvAnimatedImageProvider> FAnimatedImgProvider;
    std::map<String, std::unique_ptr<TImageList>> FImageLists;
    bool bIsAlreadyLoaded = false;
};

// The image source and the six theme objects, created on first use (the pictures need the graphics layer).
extern TQlvImageSource* ImageSource;
TQlvImageSource* GetImageSource();
void InitQlvImageSource();
extern TColor TitleColor;

void RepColor(TBitmap* Bitmap, TColor OldColor, TColor NewColor);
void AdjustFuckingTransparency(TBitmap* victim, TColor aColor);
