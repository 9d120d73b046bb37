#pragma once
// Interface translation: the lexicons that map normalised Romanian texts to a language, translation of text
// modules, the two batch operations over the stores, and the translation of one control in translation mode.

#include "platform/rtl/Classes.h"

#include <functional>

class TMemTable;
class TTextModule;

// A lexicon file "Multilang/<Lang>/<FName>.FDS": fields "Key" (the normalised Romanian text) and "Text".
class TQlvLexicon
{
public:
    // LoadEmpty, or a missing file: an empty table. Restructure: loaded entry by entry, so the longest key and
    // text are known for the next restructuring flush.
    TQlvLexicon(const String& aLang, const String& aFName, bool Restructure, bool LoadEmpty);
    ~TQlvLexicon();
    TQlvLexicon(const TQlvLexicon&) = delete;
    TQlvLexicon& operator=(const TQlvLexicon&) = delete;

    TMemTable* CreateLexicon() const;
    // Restructure: fields sized to the longest key and text written or loaded.
    void Flush(bool Restructure);
    // Nothing for an empty text, "...", "=", "%", "-" or a number, or when the key normalises to nothing.
    void Write(const String& Key, const String& Value);
    // Value itself for an empty text, "...", "=", "%", "-" or a whole number, and when the key is unknown.
    String Find(const String& Key, const String& Value) const;

    int KeyLen = 3000, ValLen = 3000;
    int MaxKeyLen = 0, MaxValLen = 0;
    String Lang, Path, FName;
    TMemTable* LexTbl = nullptr;
};

// The lexicon key of a Romanian text: punctuation, blanks and line breaks removed, a..z upper-cased; a grid's
// record-display setting ("[SHOWRECORD]" lines) gives "".
String PrepareTradKey(const String& Key);

// "Multilang", "Multilang/RO" and "Multilang/<Qlv_Lang>" under the program folder, made when missing; the
// first that cannot be made is reported and ends the check with false.
bool ExistaFoldereMultilang();
// Replaces the module's templates with their translations; false only when no other language is chosen.
bool TraduTexte(TTextModule* Mlx);
// Rebuilds "Multilang/RO/Lexicon_<Qlv_Lang>.FDS" from the Romanian stores and the stores of the language,
// after asking.
void GenerateLexicon();
// Writes the stores of Qlv_Lang from the Romanian stores through the lexicon (local corrections first);
// false only when the language is "RO".
bool GenerateLang();
// Loads the lexicon of Qlv_Lang and hands its table to Proc (the dialogs' look-up).
void ExecTranslation(const std::function<void(TMemTable* Lexicon)>& Proc);
// Shows the translation of one text of C (kind 1 caption, 2 hint, 3 text) and answers the text to use.
String GetTrad(TComponent* C, int Tip, const String& ObjText, bool WithSave, const String& CompName = String());
// The translation a right press opens for a component in translation mode.
void QlvExecTraducere(TComponent* Compon);

// The owner name of a form's translations: for a search form its view's data module, else the form's name.
String QlvTradOwnerName(TComponent* Form);
// Reads one text of a store in another language than the current one (Qlv_Lang set for the moment).
String QlvReadTrad(const String& Lang, const String& Owner, const String& Key, int Prop, const String& Default);

// Points the store at a form's translations and gives its shared reader; released after use.
class TQlvTranslationReader;
TQlvTranslationReader* QlvGetTranslationReader(const String& FormName);
void QlvReleaseTranslationReader();
