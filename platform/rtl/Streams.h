#pragma once
// Byte streams: files, memory, strings.

#include "platform/rtl/Classes.h"

#include <QByteArray>
#include <cstdint>
#include <memory>

class TEncoding;

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream : public TObject
{
public:
    virtual int64_t Read(void* buffer, int64_t count) = 0;        // bytes read, 0 at the end
    virtual int64_t Write(const void* buffer, int64_t count) = 0; // bytes written
    virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;
    int64_t Position() { return Seek(0, soCurrent); }
    void SetPosition(int64_t p) { Seek(p, soBeginning); }
    virtual int64_t Size();
    virtual void SetSize(int64_t size);
    void ReadBuffer(void* buffer, int64_t count);        // EReadError "Stream read error"
    void WriteBuffer(const void* buffer, int64_t count); // EWriteError "Stream write error"
    int64_t CopyFrom(TStream& source, int64_t count);    // count 0 = the whole source from its start
    QByteArray ReadAll();                                // from the position to the end
    void WriteBytes(const QByteArray& b) { WriteBuffer(b.constData(), b.size()); }
};

// Modes: fmCreate, or fmOpenRead/fmOpenWrite/fmOpenReadWrite combined with a share flag (shares are ignored).
enum : uint16_t {
    fmOpenRead = 0x0000,
    fmOpenWrite = 0x0001,
    fmOpenReadWrite = 0x0002,
    fmShareCompat = 0x0000,
    fmShareExclusive = 0x0010,
    fmShareDenyWrite = 0x0020,
    fmShareDenyRead = 0x0030,
    fmShareDenyNone = 0x0040,
    fmCreate = 0xFF00,
};

class TFileStream : public TStream
{
public:
    // EFOpenError "Cannot open file \"%s\". %s" / EFCreateError "Cannot create file \"%s\". %s"
    TFileStream(const String& fileName, uint16_t mode);
    ~TFileStream() override;
    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t Size() override;
    void SetSize(int64_t size) override;
    const String& FileName() const { return fileName_; }

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
    String fileName_;
};

class TMemoryStream : public TStream
{
public:
    TMemoryStream() = default;
    explicit TMemoryStream(const QByteArray& data) : data_(data) {}
    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t Size() override { return data_.size(); }
    void SetSize(int64_t size) override;
    void Clear() { data_.clear(); pos_ = 0; }
    const QByteArray& Bytes() const { return data_; }
    void SetBytes(const QByteArray& b) { data_ = b; pos_ = 0; }
    void LoadFromFile(const String& fileName); // EFOpenError
    void SaveToFile(const String& fileName);   // EFCreateError
    void LoadFromStream(TStream& s);
    void SaveToStream(TStream& s);

protected:
    QByteArray data_;
    int64_t pos_ = 0;
};

using TBytesStream = TMemoryStream;

class TStringStream : public TMemoryStream
{
public:
    explicit TStringStream(const String& s = String(), const TEncoding* encoding = nullptr); // UTF-8 by default
    String DataString() const;
    void WriteString(const String& s);

private:
    const TEncoding* encoding_;
};
