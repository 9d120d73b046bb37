#pragma once
// Company data taken over from outside registers: the name formatting, the splitting of a fiscal code and
// the texts of the tax office's answer, shared by the partner card and the retail partner card.

#include "platform/rtl/Strings.h"

#include <memory>

class TDataSet;

// Digits and letters of a fiscal code, upper-cased, every other character dropped
void ExtractFromCIF(const String &Cod, String &Numere, String &Litere);
String TitleCase(const String &S);
String SentenceCase(const String &S);
// A name taken over from a register, by the firm's constants OpenApiCharType, OpenApiRemSC, OpenApiRemSRL
String FormatDen(const String &Den);
String FormatDen(const String &Den, int64_t CharType, bool RemSC, bool RemSRL);
// The county's vehicle symbol from its name; empty when no county matches
String GetSimbolJudetDupaNume(const String &Judet);

// Steps shared by both cards' tax-office lookup: the country and digit checks, the request and the
// "not found" answer, each refusal shown to the user. The answer's memory table on success, else null.
std::unique_ptr<TDataSet> CitesteInfoAnaf(const String &CodFiscal);
// The confirmation text of the answer; empty unless it holds exactly one row
String MesajAnaf(TDataSet *T);
// Shows the text; asks whether to take it over only when Preluare, else shows it with OK. True on Yes.
bool DialogPreluare(const String &Mesaj, bool Preluare);

// The open company-data service: its address and the name shown in its messages
extern String OpenApiServiceUrl;
extern String OpenApiServiceName;
