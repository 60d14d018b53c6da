#include "platform/Bitmap.h"

#include <QBuffer>

namespace vorlan {

VORLAN_DEFINE_CLASS(TBitmap, [](ClassInfo& c) {
    c.Add({"PNG",
           [](TPersistent& o, const Value& v) {
               return v.kind == Value::Kind::Binary && static_cast<TBitmap&>(o).LoadFromData(v.bytes);
           },
           [](const TPersistent& o) -> std::optional<Value> {
               return Value::Binary(static_cast<const TBitmap&>(o).PNG());
           },
           {},
           {}});
})

bool TBitmap::LoadFromData(const std::vector<uint8_t>& bytes) {
    QImage image;
    if (!bytes.empty() && !image.loadFromData(bytes.data(), static_cast<int>(bytes.size()))) {
        Clear();
        return false;
    }
    SetImage(image);
    data_ = bytes;
    return true;
}

std::vector<uint8_t> TBitmap::PNG() const {
    if (!data_.empty() || image_.isNull())
        return data_;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image_.save(&buffer, "PNG");
    return {bytes.begin(), bytes.end()};
}

void TBitmap::SetImage(const QImage& image) {
    data_.clear();
    scaled_ = {};
    // Premultiplied pixels draw fastest and are what the effects expect.
    image_ = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    Changed();
}

void TBitmap::Assign(const TBitmap& other) {
    if (&other == this)
        return;
    image_ = other.image_;
    data_ = other.data_;
    scaled_ = {};
    Changed();
}

const QImage& TBitmap::ScaledTo(QSize size) const {
    if (scaled_.size() != size)
        scaled_ = image_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return scaled_;
}

void TBitmap::Changed() {
    if (OnChanged)
        OnChanged();
}

} // namespace vorlan
