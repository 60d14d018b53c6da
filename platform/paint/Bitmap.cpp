#include "platform/paint/Bitmap.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <iterator>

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

// PNG, the descriptions' own format, is read as PNG without guessing: a guess loads every image
// format plugin there is, to ask each one (even when a format is named), for 200 kB and a few
// milliseconds at start-up.
bool IsPng(const std::vector<uint8_t>& bytes) {
    static constexpr uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= sizeof signature && std::equal(std::begin(signature), std::end(signature), bytes.begin());
}

// A reader over the bytes, told the format when they are PNG.
class PictureReader {
public:
    explicit PictureReader(const std::vector<uint8_t>& bytes) : data_(Unowned(bytes)), buffer_(&data_) {
        buffer_.open(QIODevice::ReadOnly);
        reader_.setDevice(&buffer_);
        if (IsPng(bytes)) {
            reader_.setFormat("png");
            reader_.setAutoDetectImageFormat(false);
        }
    }
    QImageReader* operator->() { return &reader_; }

private:
    QByteArray data_;
    QBuffer buffer_;
    QImageReader reader_;
};

QImage Decoded(const std::vector<uint8_t>& bytes) {
    return PictureReader(bytes)->read();
}

// The picture's size from its header, or an invalid size when the bytes are no picture Qt can read
// (or one whose size is only known by decoding it).
QSize HeaderSize(const std::vector<uint8_t>& bytes) {
    PictureReader reader(bytes);
    return reader->canRead() ? reader->size() : QSize();
}

QImage Premultiplied(QImage image) {
    // Premultiplied pixels draw fastest and are what the effects expect; converting in place
    // avoids holding two copies of a large picture.
    if (!image.isNull())
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return image;
}

} // namespace

bool PastImageAllocationLimit(double width, double height) {
    const double limit = QImageReader::allocationLimit() * 1024.0 * 1024.0;
    return limit > 0 && width * height * 4 > limit;
}

bool TBitmap::LoadFromData(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) {
        Clear();
        return true;
    }
    const QSize size = HeaderSize(bytes);
    // Qt would refuse to decode a picture past its allocation limit; its header alone is no picture.
    if (size.isValid() && PastImageAllocationLimit(size.width(), size.height())) {
        Clear();
        return false;
    }
    if (size.isValid() && !size.isEmpty()) {
        image_ = {};
        size_ = size;
        pending_ = true;
        released_ = false;
    } else {
        QImage image = Decoded(bytes);
        if (image.isNull()) {
            Clear();
            return false;
        }
        image_ = Premultiplied(std::move(image));
        size_ = image_.size();
        pending_ = released_ = false;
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
    image_ = Premultiplied(Decoded(data_));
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
    pending_ = released_ = false;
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
    released_ = other.released_;
    data_ = other.data_;
    scaled_ = {};
    Changed();
}

const QImage& TBitmap::ScaledTo(QSize size) const {
    if (scaled_.size() != size) {
        const bool release = pending_ && !released_;
        scaled_ = Image().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (release && !scaled_.isNull()) {
            image_ = {};
            pending_ = released_ = true;
        }
    }
    return scaled_;
}

void TBitmap::Changed() {
    if (OnChanged)
        OnChanged();
}

} // namespace vorlan
