#include "framework/text/TextModule.h"

#include "framework/text/TextModules.h"
#include "framework/text/TexteCtrl32.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

TTextModule::TTextModule(TComponent* AOwner, const TTextModuleLayout& Layout)
    : TComponent(AOwner), FModuleName(String::fromUtf8(Layout.ModuleName)), FLayout(&Layout)
{
    SetName(FModuleName);
    FTemplates.reserve(size_t(Layout.Count));
    BeginLoading();
    FBuilding = true;
    for (int i = 0; i < Layout.Count; ++i)
    {
        const TTemplateLayout& t = Layout.Templates[i];
        auto* item = new TmlText(this);
        item->SetName(String::fromUtf8(t.Name));
        item->SetText(t.Known ? String::fromUtf8(t.Text) : TextFromName(item->Name()));
        FTemplates.push_back(item);
    }
    FBuilding = false;
    EndLoading();
}

void TTextModule::ValidateRename(TComponent* AComponent, const String& curName, const String& newName)
{
    // The layout's names are unique already (checked when the layouts are generated); checking each
    // against all before it would make the start-up quadratic.
    if (!FBuilding)
        TComponent::ValidateRename(AComponent, curName, newName);
}

TTextModule::~TTextModule()
{
    // Templates go last first, without every sibling hearing of each (see Notification).
    FFreeing = true;
    while (!FTemplates.empty())
    {
        TmlText* t = FTemplates.back();
        FTemplates.pop_back();
        delete t;
    }
}

TmlText* TTextModule::Templates(int Index) const
{
    if (Index < 0 || Index >= TemplateCount())
        throw EListError(Format("List index out of bounds (%d)", {Index}));
    return FTemplates[size_t(Index)];
}

TmlText* TTextModule::FindTemplate(const String& Name) const
{
    return dynamic_cast<TmlText*>(FindComponent(Name));
}

String TTextModule::TextOf(const String& Name) const
{
    const TmlText* t = FindTemplate(Name);
    return t ? t->Text() : String();
}

bool TTextModule::HasLayoutText(int Index) const
{
    return Index >= 0 && Index < FLayout->Count && FLayout->Templates[Index].Known;
}

void TTextModule::Translate(const std::function<bool(const String& Name, String& Text)>& Lookup)
{
    for (TmlText* t : FTemplates)
    {
        String text;
        if (Lookup(t->Name(), text))
            t->SetText(text);
    }
    if (this == MLCtrl32)
        CopyControlCaptions();
}

void TTextModule::Notification(TComponent* AComponent, TOperation Operation)
{
    // Templates refer to nothing, so their own arrival and departure need not be told to every sibling:
    // with over a thousand of them that would make creating and freeing a module quadratic.
    if (AComponent && AComponent->Owner() == this && (FBuilding || FFreeing))
        return;
    TComponent::Notification(AComponent, Operation);
}

String TextFromName(const String& Name)
{
    // Every start-up module spells out the names of its templates without a text, thousands in every process
    // the program starts: one pass over the name, no list of words.
    if (!Name.startsWith(u"ml") || Name.size() < 3)
        return String();
    qsizetype end = Name.size();
    bool cut = false;
    // Long names were cut and marked with a final "q".
    if (end - 2 >= 80 && Name.at(end - 1) == u'q')
    {
        --end;
        cut = true;
    }
    String out;
    out.reserve(end + 8);
    String word;
    bool lastDigit = false;
    int words = 0;
    auto flush = [&] {
        if (word.isEmpty())
            return;
        if (words > 0)
            out += u' ';
        // "%s" was spelt "S" in the name.
        if (word.size() == 1 && word.at(0) == u'S')
            out += u"%s";
        else if (words > 0)
            out += word.toLower();
        else
            out += word;
        ++words;
        word.clear();
    };
    for (qsizetype i = 2; i < end; ++i)
    {
        const QChar c = Name.at(i);
        if (c == u'_')
        {
            flush();
            continue;
        }
        const bool digit = c.isDigit();
        if (!word.isEmpty() && (c.isUpper() || digit != lastDigit))
            flush();
        word += c;
        lastDigit = digit;
    }
    flush();
    if (cut)
        out += u"...";
    return out;
}
