#pragma once
// Lists of equally sized images, drawn by index.

#include "platform/rtl/Classes.h"
#include "platform/vcl/Graphics.h"

#include <memory>
#include <vector>

class TCustomImageList : public TComponent
{
public:
    explicit TCustomImageList(TComponent* AOwner);
    ~TCustomImageList() override;
    int Width() const { return width_; }
    void SetWidth(int v);
    int Height() const { return height_; }
    void SetHeight(int v);
    int Count() const { return int(images_.size()); }
    TColor BkColor() const { return bkColor_; }
    void SetBkColor(TColor c) { bkColor_ = c; }
    bool ShareImages() const { return shareImages_; }
    void SetShareImages(bool v) { shareImages_ = v; }
    // Adds the image cut into Width-wide pieces; mask: black = drawn, white = transparent. Returns the first index
    int Add(TBitmap* image, TBitmap* mask);
    // Pixels of the colour maskColor become transparent
    int AddMasked(TBitmap* image, TColor maskColor);
    int AddImage(const TGraphic* g); // keeps alpha
    void Delete(int index);
    void Clear();
    bool GetBitmap(int index, TBitmap* dest) const;
    // Disabled images are drawn greyed
    void Draw(TCanvas* canvas, int x, int y, int index, bool enabled = true) const;
    TNotifyEvent OnChange;
private:
    void Changed();
    int width_ = 16, height_ = 16;
    TColor bkColor_ = clNone;
    bool shareImages_ = false;
    std::vector<std::unique_ptr<TBitmap>> images_;
};
class TImageList : public TCustomImageList { public: using TCustomImageList::TCustomImageList; };
