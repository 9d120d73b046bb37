// Writes the text-module classes from the catalogue: for every module a header with one TmlText member
// per named template and a source with the module's layout (names and texts in layout order).
// Usage: TmlGen TextCatalogue.tsv OUTPUT_DIR
// Plain C++ on purpose: it runs on the build machine before anything else is built.

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct Entry
{
    std::string name;
    // False keeps the template in the layout table but gives the class no pointer for it, so it is
    // reached by name or index only.
    bool member = true;
    bool known = false;
    std::string text; // escaped as in the catalogue: \\ \r \n \t
};

struct Module
{
    std::string name, cls, unit;
    // The template count stated on the module line, compared with the rows read so that a
    // shortened catalogue fails.
    int declared = 0;
    std::vector<Entry> entries;
};

[[noreturn]] void Fail(const std::string& what)
{
    std::cerr << "TmlGen: " << what << "\n";
    std::exit(1);
}

// Keeps empty columns: "a", tab, tab, "b" gives three columns with an empty middle one. A line
// without a tab gives one column, so cols[0] exists for the caller and exact column counts can be
// checked.
std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> cols;
    std::string::size_type start = 0;
    for (;;)
    {
        const auto tab = line.find('\t', start);
        cols.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return cols;
        start = tab + 1;
    }
}

// Template names are written out both as C++ members and inside string literals without escaping,
// so only ASCII-style identifiers may pass. The casts matter because the ctype functions are
// undefined for negative char values.
bool IsIdentifier(const std::string& s)
{
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_'))
        return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    return true;
}

// The catalogue's escapes are a subset of C's; quotes and bytes outside ASCII are escaped here.
std::string CLiteral(const std::string& escaped, const std::string& where)
{
    std::string out = "\"";
    for (std::string::size_type i = 0; i < escaped.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(escaped[i]);
        if (c == '\\')
        {
            // Fails on a backslash at the very end and on any letter other than backslash, r, n or
            // t after it. An accepted pair is copied unchanged, and the extra increment keeps its
            // second character from being read again.
            if (i + 1 >= escaped.size() || std::string("\\rnt").find(escaped[i + 1]) == std::string::npos)
                Fail(where + ": bad escape in text");
            out += '\\';
            out += escaped[++i];
        }
        else if (c == '"')
            out += "\\\"";
        else if (c < 0x20 || c >= 0x7f)
        {
            char buf[8];
            // Three octal digits each time, because C ends an octal escape after three. Byte 0xC4
            // followed by the character 1 becomes \3041, which reads back as 0xC4 and "1"; a
            // hexadecimal escape would swallow the following digit.
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
        else
            out += char(c);
    }
    return out + "\"";
}

void Write(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out)
        Fail("cannot write " + path);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        Fail("usage: TmlGen TextCatalogue.tsv OUTPUT_DIR");
    std::ifstream in(argv[1], std::ios::binary);
    if (!in)
        Fail(std::string("cannot read ") + argv[1]);
    const std::string outDir = argv[2];

    std::vector<Module> modules;
    std::map<std::string, size_t> byName;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line))
    {
        ++lineNo;
        // The file is opened in binary mode, so the carriage return of a CRLF line end is still
        // here and would otherwise stick to the last column.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const auto cols = Split(line);
        const std::string where = std::string(argv[1]) + ":" + std::to_string(lineNo);
        if (cols[0] == "!module")
        {
            if (cols.size() != 5)
                Fail(where + ": module line needs 5 columns");
            Module m;
            m.name = cols[1];
            m.cls = cols[2];
            m.unit = cols[3];
            m.declared = std::stoi(cols[4]);
            // Stores an index rather than a pointer, since a later push_back may move the modules
            // in memory.
            byName[m.name] = modules.size();
            modules.push_back(m);
            continue;
        }
        if (cols.size() != 6)
            Fail(where + ": template line needs 6 columns");
        const auto it = byName.find(cols[0]);
        if (it == byName.end())
            Fail(where + ": unknown module " + cols[0]);
        Module& m = modules[it->second];
        // The second column must equal the number of rows already taken: 0 for the first, 1 for
        // the next. This ties the catalogue's numbering to the index that the generated
        // constructor passes to Templates.
        if (std::stoi(cols[1]) != int(m.entries.size()))
            Fail(where + ": templates out of layout order");
        Entry e;
        e.name = cols[2];
        e.member = cols[3] == "1";
        // Any value other than "T" leaves the template unknown, and its text is then spelt from
        // its name at run time.
        e.known = cols[4] == "T";
        e.text = cols[5];
        if (!IsIdentifier(e.name))
            Fail(where + ": bad template name");
        m.entries.push_back(e);
    }

    for (const Module& m : modules)
    {
        if (int(m.entries.size()) != m.declared)
            Fail("module " + m.name + ": " + std::to_string(m.entries.size()) + " templates, declared " +
                 std::to_string(m.declared));
        // Component names compare case-insensitively.
        std::set<std::string> seen;
        for (const Entry& e : m.entries)
        {
            std::string key = e.name;
            for (char& c : key)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            // TTextModule skips the name check while it builds its templates, so this is where
            // duplicates such as mlDa and MLDA are caught.
            if (!seen.insert(key).second)
                Fail("module " + m.name + ": template " + e.name + " twice");
        }

        std::ostringstream h;
        h << "#pragma once\n// Generated from TextCatalogue.tsv by TmlGen; edit the catalogue, not this file.\n\n"
          << "#include \"framework/text/TextModule.h\"\n\n"
          << "class " << m.cls << " final : public TTextModule\n{\npublic:\n"
          << "    explicit " << m.cls << "(TComponent* AOwner = nullptr);\n"
          << "    ~" << m.cls << "() override;\n\n";
        for (const Entry& e : m.entries)
            if (e.member)
                h << "    TmlText* " << e.name << " = nullptr;\n";
        h << "};\n\nextern " << m.cls << "* " << m.name << ";\n";
        Write(outDir + "/" + m.unit + ".h", h.str());

        std::ostringstream s;
        s << "// Generated from TextCatalogue.tsv by TmlGen; edit the catalogue, not this file.\n"
          << "#include \"framework/text/" << m.unit << ".h\"\n\n"
          << m.cls << "* " << m.name << " = nullptr;\n\nnamespace\n{\n"
          << "const TTemplateLayout kTemplates[] = {\n";
        // Writes entries without a member as well; leaving them out would shift the index of every
        // template after them.
        for (const Entry& e : m.entries)
            s << "    {\"" << e.name << "\", " << CLiteral(e.text, m.name + "." + e.name) << ", "
              << (e.known ? "true" : "false") << "},\n";
        s << "};\nconst TTextModuleLayout kLayout = {\"" << m.name << "\", " << m.entries.size()
          << ", kTemplates};\n} // namespace\n\n"
          << m.cls << "::" << m.cls << "(TComponent* AOwner) : TTextModule(AOwner, kLayout)\n{\n";
        // The index counts all entries, not just members: with A and C as members and B without
        // one, the constructor gets A = Templates(0) and C = Templates(2).
        for (size_t i = 0; i < m.entries.size(); ++i)
            if (m.entries[i].member)
                s << "    " << m.entries[i].name << " = Templates(" << i << ");\n";
        // The generated comparison with this keeps a second instance of the class from clearing
        // the global that points to the first.
        s << "}\n\n" << m.cls << "::~" << m.cls << "()\n{\n"
          << "    // Modules owned by the application are freed with it; the global must not outlive them.\n"
          << "    if (" << m.name << " == this)\n        " << m.name << " = nullptr;\n}\n";
        Write(outDir + "/" + m.unit + ".cpp", s.str());
    }
    return 0;
}
