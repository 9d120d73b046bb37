/*
 * Keeps separate bitmaps, each cut to the list's current width and height, and draws them by
 * index. Add and AddMasked make masked-out pixels transparent before cutting, and AddMasked hands
 * its result to Add. Calls that store, delete or clear images finish by running OnChange. A new
 * width or height empties the list, so the size has to be set before images are added.
 */
#include "platform/vcl/ImgList.h"

#include "platform/vcl/backend/Backend.h"

#include <QImage>
#include <QPainter>

TCustomImageList::TCustomImageList(TComponent* AOwner) : TComponent(AOwner) {}
TCustomImageList::~TCustomImageList() = default;

void TCustomImageList::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TCustomImageList::SetWidth(int v)
{
    if (v == width_)
        return;
    width_ = v;
    // Stored pieces have the old width, so they are dropped; setting the same width again returns
    // earlier and keeps them.
    Clear();
}

void TCustomImageList::SetHeight(int v)
{
    if (v == height_)
        return;
    height_ = v;
    Clear();
}

namespace {
std::unique_ptr<TBitmap> Piece(const QImage& src, int x, int w, int h)
{
    auto b = std::make_unique<TBitmap>();
    // copy() fills whatever lies outside the source with transparent pixels, so the piece is w by
    // h even when the source is smaller.
    platform::GraphicsAccess::Image(*b) = src.copy(x, 0, w, h).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return b;
}
}

int TCustomImageList::Add(TBitmap* image, TBitmap* mask)
{
    if (!image || image->Empty())
        return -1;
    QImage src = platform::GraphicsAccess::Image(*image).convertToFormat(QImage::Format_ARGB32);
    if (mask && !mask->Empty()) {
        const QImage m = platform::GraphicsAccess::Image(*mask).convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < src.height() && y < m.height(); ++y)
            for (int x = 0; x < src.width() && x < m.width(); ++x)
                if (qGray(m.pixel(x, y)) > 127)
                    src.setPixel(x, y, 0);
    }
    const int first = Count();
    // Only the top height_ rows are used, and a remainder narrower than width_ is dropped: at
    // width 16, a 40-pixel image gives pieces at 0 and 16. An image narrower than one piece still
    // gives one, padded.
    for (int x = 0; x + width_ <= src.width() || (x == 0 && src.width() > 0); x += width_) {
        images_.push_back(Piece(src, x, width_, height_));
        if (src.width() < width_)
            break;
    }
    Changed();
    return first;
}

int TCustomImageList::AddMasked(TBitmap* image, TColor maskColor)
{
    if (!image || image->Empty())
        return -1;
    QImage src = platform::GraphicsAccess::Image(*image).convertToFormat(QImage::Format_ARGB32);
    // Alpha is masked off on both sides, so just red, green and blue have to match.
    const QRgb key = platform::ToQColor(maskColor == clDefault ? image->TransparentColor() : maskColor).rgb() & 0xFFFFFF;
    for (int y = 0; y < src.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(src.scanLine(y));
        for (int x = 0; x < src.width(); ++x)
            if ((line[x] & 0xFFFFFF) == key)
                line[x] = 0;
    }
    TBitmap tmp;
    platform::GraphicsAccess::Image(tmp) = src;
    return Add(&tmp, nullptr);
}

int TCustomImageList::AddImage(const TGraphic* g)
{
    auto b = dynamic_cast<const TBitmap*>(g);
    if (!b || b->Empty())
        return -1;
    images_.push_back(Piece(platform::GraphicsAccess::Image(*b).convertToFormat(QImage::Format_ARGB32), 0, width_, height_));
    Changed();
    return Count() - 1;
}

void TCustomImageList::Delete(int index)
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    images_.erase(images_.begin() + index);
    Changed();
}

void TCustomImageList::Clear()
{
    images_.clear();
    Changed();
}

bool TCustomImageList::GetBitmap(int index, TBitmap* dest) const
{
    if (!dest || index < 0 || index >= Count())
        return false;
    dest->Assign(*images_[std::size_t(index)]);
    return true;
}

void TCustomImageList::Draw(TCanvas* canvas, int x, int y, int index, bool enabled) const
{
    if (!canvas || index < 0 || index >= Count())
        return;
    TBitmap* img = images_[std::size_t(index)].get();
    if (enabled) {
        canvas->Draw(x, y, img);
        return;
    }
    TBitmap grey(*img);
    QImage& q = platform::GraphicsAccess::Image(grey);
    // The stored pixels are premultiplied; with straight alpha the grey can be written without
    // scaling it.
    q = q.convertToFormat(QImage::Format_ARGB32);
    for (int yy = 0; yy < q.height(); ++yy) {
        QRgb* line = reinterpret_cast<QRgb*>(q.scanLine(yy));
        for (int xx = 0; xx < q.width(); ++xx) {
            // Black becomes 128 and white 128 + 127 = 255; alpha is kept.
            const int g = 128 + qGray(line[xx]) / 2;
            line[xx] = qRgba(g, g, g, qAlpha(line[xx]));
        }
    }
    canvas->Draw(x, y, &grey);
}
