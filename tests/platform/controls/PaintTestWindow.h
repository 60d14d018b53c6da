#pragma once
// A stand-in window for the painted layer's tests: a client area that hosts painted controls on a
// PaintSurface and owns an optional style book.

#include <QImage>
#include <memory>

#include "platform/controls/PaintClasses.h"
#include "platform/controls/Shapes.h"
#include "platform/controls/StyleBook.h"
#include "platform/controls/Surface.h"

namespace vorlan::testing {

class TTestWindow : public TLayout, public IControlHost, public IStyleBookOwner {
public:
    TTestWindow(int width, int height, TAlphaColor fill = 0xFFFFFFFF) : TLayout(nullptr) {
        RegisterPaintClasses();
        surface_ = std::make_unique<PaintSurface>(*this);
        surface_->SetFillColor(fill);
        surface_->resize(width, height);
        SetSize(static_cast<float>(width), static_cast<float>(height));
    }
    ~TTestWindow() override {
        DestroyChildren();
        surface_.reset();
    }

    QWidget* HostSurface() const override { return surface_.get(); }
    PaintSurface& Surface() { return *surface_; }
    TStyleBook* StyleBook() const override {
        for (TBaseObject* c : Components())
            if (auto* book = c->As<TStyleBook>())
                return book;
        return nullptr;
    }

    // The client area as painted now.
    QImage Grab() { return surface_->grab().toImage().convertToFormat(QImage::Format_ARGB32); }

    // A child control of this window.
    template <class T> T* Add(float x, float y, float w, float h, TBaseObject* parent = nullptr) {
        auto* c = new T(this);
        c->SetBounds(x, y, w, h);
        c->SetParent(parent ? parent : this);
        return c;
    }

private:
    std::unique_ptr<PaintSurface> surface_;
};

} // namespace vorlan::testing
