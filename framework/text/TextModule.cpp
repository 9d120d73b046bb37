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
    if (!Name.startsWith(u"ml") || Name.size() < 3)
        return String();
    String body = Copy(Name, 3);
    String tail;
    // Long names were cut and marked with a final "q".
    if (body.size() >= 80 && body.endsWith(u'q'))
    {
        Delete(body, Length(body), 1);
        tail = "...";
    }
    QStringList words;
    String word;
    auto flush = [&] {
        if (!word.isEmpty())
            words << word;
        word.clear();
    };
    for (int i = 1; i <= Length(body); ++i)
    {
        const QChar c = CharAt(body, i);
        if (c == u'_')
        {
            flush();
            continue;
        }
        const bool startsWord = !word.isEmpty() &&
                                ((c.isUpper()) || (c.isDigit() != word.back().isDigit()));
        if (startsWord)
            flush();
        word += c;
    }
    flush();
    for (int i = 0; i < words.size(); ++i)
    {
        // "%s" was spelt "S" in the name.
        if (words[i] == u"S")
            words[i] = "%s";
        else if (i > 0)
            words[i] = words[i].toLower();
    }
    return words.join(u' ') + tail;
}
