#include "platform/Bitmap.h"

#include <QBuffer>
#include <QImageReader>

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

namespace {

QByteArray Unowned(const std::vector<uint8_t>& bytes) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// The picture's size from its header, or an invalid size when the bytes are no picture Qt can read
// (or one whose size is only known by decoding it).
QSize HeaderSize(const std::vector<uint8_t>& bytes) {
    QByteArray data = Unowned(bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.canRead() ? reader.size() : QSize();
}

QImage Premultiplied(QImage image) {
    // Premultiplied pixels draw fastest and are what the effects expect; converting in place
    // avoids holding two copies of a large picture.
    if (!image.isNull())
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return image;
}

} // namespace

bool TBitmap::LoadFromData(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) {
        Clear();
        return true;
    }
    const QSize size = HeaderSize(bytes);
    if (size.isValid() && !size.isEmpty()) {
        image_ = {};
        size_ = size;
        pending_ = true;
    } else {
        QImage image;
        if (!image.loadFromData(bytes.data(), static_cast<int>(bytes.size()))) {
            Clear();
            return false;
        }
        image_ = Premultiplied(std::move(image));
        size_ = image_.size();
        pending_ = false;
    }
    data_ = bytes;
    scaled_ = {};
    Changed();
    return true;
}

const QImage& TBitmap::Image() const {
    if (pending_)
        Decode();
    return image_;
}

void TBitmap::Decode() const {
    pending_ = false;
    QImage image;
    image.loadFromData(data_.data(), static_cast<int>(data_.size()));
    image_ = Premultiplied(std::move(image));
    size_ = image_.isNull() ? QSize(0, 0) : image_.size();
}

std::vector<uint8_t> TBitmap::PNG() const {
    if (!data_.empty() || image_.isNull())
        return data_;  // also the bytes of a picture not decoded yet
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image_.save(&buffer, "PNG");
    return {bytes.begin(), bytes.end()};
}

void TBitmap::SetImage(const QImage& image) {
    data_.clear();
    scaled_ = {};
    pending_ = false;
    image_ = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    size_ = image_.isNull() ? QSize(0, 0) : image_.size();
    Changed();
}

void TBitmap::Assign(const TBitmap& other) {
    if (&other == this)
        return;
    image_ = other.image_;
    size_ = other.size_;
    pending_ = other.pending_;
    data_ = other.data_;
    scaled_ = {};
    Changed();
}

const QImage& TBitmap::ScaledTo(QSize size) const {
    if (scaled_.size() != size)
        scaled_ = Image().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return scaled_;
}

void TBitmap::Changed() {
    if (OnChanged)
        OnChanged();
}

} // namespace vorlan
