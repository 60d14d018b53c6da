#include "experiments/SaveFile.h"

#include <QBuffer>
#include <QImage>
#include <QSaveFile>
#include <array>
#include <cerrno>
#include <cstring>
#include <streambuf>
#include <sys/stat.h>
#include <unistd.h>

namespace vorlan::experiment {

namespace {

// Hands what is streamed into it to the file in large pieces; a failed write is remembered.
class DeviceBuffer : public std::streambuf {
public:
    explicit DeviceBuffer(QIODevice& device) : device_(device) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
    bool Failed() const { return failed_; }
    // What the system said when a write failed (a full disk, a file too large), or 0.
    int Errno() const { return errno_; }

protected:
    int_type overflow(int_type c) override {
        if (!Drain())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return Drain() ? 0 : -1; }

private:
    bool Drain() {
        const qint64 size = pptr() - pbase();
        errno = 0;
        if (size > 0 && device_.write(pbase(), size) != size) {
            failed_ = true;
            errno_ = errno;
        }
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return !failed_;
    }

    QIODevice& device_;
    std::array<char, 1 << 16> buffer_;
    bool failed_ = false;
    int errno_ = 0;
};

} // namespace

std::string SaveWhole(const std::string& path, const std::function<void(std::ostream&)>& write) {
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString().toStdString();
    DeviceBuffer buffer(file);
    std::ostream out(&buffer);
    write(out);
    out.flush();
    if (buffer.Failed() || !out) {
        const std::string error =
            buffer.Errno() ? std::strerror(buffer.Errno()) : file.errorString().toStdString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString().toStdString();
    return {};
}

std::string SavePng(const std::string& path, const QImage& image) {
    // Encoded in memory first, so a file that cannot take it fails like any other file.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return "the picture could not be encoded";
    return SaveWhole(path, [&](std::ostream& out) { out.write(bytes.constData(), bytes.size()); });
}

bool CanSave(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return false;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return true; // a new file
    return S_ISREG(info.st_mode) && access(path.c_str(), W_OK) == 0;
}

} // namespace vorlan::experiment
