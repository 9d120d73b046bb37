#pragma once
// Zip archives read and written. Entry names are kept as the archive stores them; extraction refuses names
// that would land outside the chosen folder.

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class EZipError : public Exception { public: using Exception::Exception; };

struct ZipEntry
{
    String Name;
    std::uint64_t Size = 0;
    std::uint64_t CompressedSize = 0;
    bool IsFolder = false;
};

class ZipReader final
{
public:
    explicit ZipReader(const String& fileName); // EZipError naming the file when it is missing or not a zip
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    const std::vector<ZipEntry>& Entries() const { return entries_; }
    // index of the entry, names compared as stored or without case; -1 when absent
    int IndexOf(const String& name, bool caseSensitive = true) const;
    std::string Read(const String& name) const; // EZipError naming the entry when absent or damaged
    std::string Read(int index) const;
    // Writes every entry under folder (created when missing) and returns the files written
    std::vector<String> ExtractAll(const String& folder) const;
    void Extract(const String& name, const String& targetFile) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    String fileName_;
    std::vector<ZipEntry> entries_;
};

class ZipWriter final
{
public:
    explicit ZipWriter(const String& fileName); // an existing file is replaced when Close succeeds
    ~ZipWriter();                                // without Close nothing is written
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    void AddData(const String& entryName, const std::string& data);
    void AddFile(const String& entryName, const String& sourceFile);
    void Close(); // EZipError naming the file when it cannot be written

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    String fileName_;
};

}
