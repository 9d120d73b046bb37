/*
 * Implements byte streams over files and memory. The base class builds exact-count transfers,
 * copying and reading to the end on the virtual Read, Write and Seek, so a derived stream mainly
 * supplies those three. Read and Write may report fewer bytes than asked, while ReadBuffer and
 * WriteBuffer turn a shortfall into an exception. Loading, saving and text streams sit on top of
 * these, and transfers start at the stream's current position and advance it.
 */
#include "platform/rtl/Streams.h"

#include "platform/rtl/Encodings.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"

#include <QFile>

#include <algorithm>
#include <cstring>

// Measures by seeking to the end, then puts the position back so callers do not notice the move.
int64_t TStream::Size()
{
    const int64_t pos = Seek(0, soCurrent);
    const int64_t size = Seek(0, soEnd);
    Seek(pos, soBeginning);
    return size;
}

void TStream::SetSize(int64_t) { throw EStreamError(QStringLiteral("Stream size cannot be changed")); }

// A short read throws, but the bytes already read have been consumed and the position has moved.
void TStream::ReadBuffer(void* buffer, int64_t count)
{
    if (count > 0 && Read(buffer, count) != count)
        throw EReadError(QStringLiteral("Stream read error"));
}

void TStream::WriteBuffer(const void* buffer, int64_t count)
{
    if (count > 0 && Write(buffer, count) != count)
        throw EWriteError(QStringLiteral("Stream write error"));
}

int64_t TStream::CopyFrom(TStream& source, int64_t count)
{
    // A count of 0 rewinds the source first; any other count continues from where the source
    // stands. The destination is never rewound.
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    char buf[65536];
    int64_t done = 0;
    while (done < count) {
        // The last block is cut to what is left: 70000 bytes go as 65536 and then 4464.
        const int64_t n = std::min<int64_t>(sizeof buf, count - done);
        source.ReadBuffer(buf, n);
        WriteBuffer(buf, n);
        done += n;
    }
    return done;
}

QByteArray TStream::ReadAll()
{
    QByteArray out;
    // The size only serves to reserve memory; the loop below ends when Read returns nothing.
    const int64_t remaining = Size() - Position();
    if (remaining > 0)
        out.reserve(qsizetype(remaining));
    char buf[65536];
    for (;;) {
        const int64_t n = Read(buf, sizeof buf);
        if (n <= 0)
            break;
        out.append(buf, qsizetype(n));
    }
    return out;
}

// ---------------------------------------------------------------------------------------------------------

struct TFileStream::Impl
{
    QFile file;
};

TFileStream::TFileStream(const String& fileName, uint16_t mode) : d_(std::make_unique<Impl>()), fileName_(fileName)
{
    d_->file.setFileName(platform::ToNativePath(fileName));
    // Creation is tested before the access bits, because it empties an existing file and ignores
    // the low byte of the mode.
    if ((mode & 0xFF00) == fmCreate) {
        if (!d_->file.open(QIODevice::ReadWrite | QIODevice::Truncate))
            throw EFCreateError(Format("Cannot create file \"%s\". %s", {fileName, d_->file.errorString()}));
        return;
    }
    QIODevice::OpenMode m;
    switch (mode & 0x3) {
    // ReadOnly is added because QFile truncates a file opened with WriteOnly alone; ExistingOnly
    // makes a missing file fail instead of being created.
    case fmOpenWrite: m = QIODevice::WriteOnly | QIODevice::ExistingOnly | QIODevice::ReadOnly; break;
    case fmOpenReadWrite: m = QIODevice::ReadWrite | QIODevice::ExistingOnly; break;
    default: m = QIODevice::ReadOnly; break;
    }
    if (!d_->file.open(m))
        throw EFOpenError(Format("Cannot open file \"%s\". %s", {fileName, d_->file.errorString()}));
}

TFileStream::~TFileStream() = default;

int64_t TFileStream::Read(void* buffer, int64_t count)
{
    const qint64 n = d_->file.read(static_cast<char*>(buffer), count);
    // A device error is reported as 0 bytes, so plain Read callers see it as the end of the data.
    return n < 0 ? 0 : n;
}

int64_t TFileStream::Write(const void* buffer, int64_t count)
{
    const qint64 n = d_->file.write(static_cast<const char*>(buffer), count);
    return n < 0 ? 0 : n;
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin)
{
    int64_t target = offset;
    if (origin == soCurrent)
        target = d_->file.pos() + offset;
    else if (origin == soEnd)
        target = d_->file.size() + offset;
    if (target < 0)
        target = 0;
    d_->file.seek(target);
    return d_->file.pos();
}

int64_t TFileStream::Size()
{
    // Pushes buffered writes out first so that the size counts them.
    d_->file.flush();
    return d_->file.size();
}

void TFileStream::SetSize(int64_t size)
{
    if (!d_->file.resize(size))
        throw EStreamError(Format("Cannot change the size of \"%s\". %s", {fileName_, d_->file.errorString()}));
}

// ---------------------------------------------------------------------------------------------------------

int64_t TMemoryStream::Read(void* buffer, int64_t count)
{
    // The position may lie past the end after a Seek, hence the lower bound of 0. With 10 bytes,
    // position 8 and count 5, this gives 2.
    const int64_t n = std::max<int64_t>(0, std::min<int64_t>(count, data_.size() - pos_));
    if (n > 0)
        std::memcpy(buffer, data_.constData() + pos_, size_t(n));
    pos_ += n;
    return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count)
{
    if (count <= 0)
        return 0;
    // Grows only when the write passes the end; otherwise existing bytes are overwritten and the
    // length stays.
    if (pos_ + count > data_.size())
        data_.resize(qsizetype(pos_ + count));
    std::memcpy(data_.data() + pos_, buffer, size_t(count));
    pos_ += count;
    return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin)
{
    int64_t target = offset;
    if (origin == soCurrent)
        target = pos_ + offset;
    else if (origin == soEnd)
        target = data_.size() + offset;
    // Only the lower bound is enforced; a position past the end is kept, and the buffer does not
    // grow until a Write.
    pos_ = std::max<int64_t>(0, target);
    return pos_;
}

void TMemoryStream::SetSize(int64_t size)
{
    data_.resize(qsizetype(std::max<int64_t>(0, size)));
    if (pos_ > size)
        pos_ = size;
}

void TMemoryStream::LoadFromFile(const String& fileName)
{
    TFileStream fs(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(fs);
}

void TMemoryStream::SaveToFile(const String& fileName)
{
    TFileStream fs(fileName, fmCreate);
    SaveToStream(fs);
}

// Replaces the whole content with the source read from its start, and leaves this stream at
// position 0.
void TMemoryStream::LoadFromStream(TStream& s)
{
    s.SetPosition(0);
    data_ = s.ReadAll();
    pos_ = 0;
}

// Writes all bytes regardless of this stream's own position, at the target's current position.
void TMemoryStream::SaveToStream(TStream& s) { s.WriteBuffer(data_.constData(), data_.size()); }

// The encoding is held by pointer and not owned, so it must outlive the stream.
TStringStream::TStringStream(const String& s, const TEncoding* encoding)
    : encoding_(encoding ? encoding : TEncoding::UTF8NoBOM())
{
    // The position stays 0, so a following WriteString overwrites from the start: "abc" then "X"
    // gives "Xbc" in UTF-8.
    data_ = encoding_->GetBytes(s);
}

String TStringStream::DataString() const { return encoding_->GetString(data_); }

void TStringStream::WriteString(const String& s) { WriteBytes(encoding_->GetBytes(s)); }
