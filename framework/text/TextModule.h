#pragma once
// A text module: a component that holds nothing but text templates, created from its layout.

#include "framework/text/MlText.h"

#include <functional>

// One template of a module layout, in the module's order.
struct TTemplateLayout
{
    const char* Name;   // unique within the module
    const char* Text;   // UTF-8; empty when the catalogue holds no text for it
    bool Known;         // false: no text was written down, the template reads as its name spelt out
};

struct TTextModuleLayout
{
    const char* ModuleName; // "Ml1": also the owner name of the module's translations
    int Count;
    const TTemplateLayout* Templates;
};

class TTextModule : public TComponent
{
public:
    TTextModule(TComponent* AOwner, const TTextModuleLayout& Layout);
    ~TTextModule() override;

    const String& ModuleName() const { return FModuleName; }
    int TemplateCount() const { return int(FTemplates.size()); }
    // Layout order; EListError on a bad index.
    TmlText* Templates(int Index) const;
    // Case-insensitive; null when the module has no such template.
    TmlText* FindTemplate(const String& Name) const;
    // The text of a template found by name, empty when there is none.
    String TextOf(const String& Name) const;
    // Whether the layout carries a written text for the template at Index (else it reads as its name).
    bool HasLayoutText(int Index) const;

    // Replaces texts template by template in layout order: Lookup answers true and sets Text for the ones
    // it knows. The control-texts module then copies its captions again.
    void Translate(const std::function<bool(const String& Name, String& Text)>& Lookup);

protected:
    void ValidateRename(TComponent* AComponent, const String& curName, const String& newName) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    bool FBuilding = false;
    bool FFreeing = false;
    String FModuleName;
    std::vector<TmlText*> FTemplates;
    const TTextModuleLayout* FLayout;
};

// The words of a template name as a readable text ("mlNuGasescContulS" -> "Nu gasesc contul %s"): the
// stand-in for a template whose text was never written down. Names not starting with "ml" give "".
String TextFromName(const String& Name);
