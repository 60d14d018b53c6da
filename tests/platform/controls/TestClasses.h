#pragma once
// A small registered class with a property of every value form, for the reader's tests.

#include <string>
#include <vector>

#include "platform/controls/Control.h"

namespace vorlan::testing {

class TSample : public TPersistent {
    VORLAN_CLASS(TSample, TPersistent)
public:
    float Size() const { return size_; }
    void SetSize(float v) { size_ = v; }
    unsigned Style() const { return style_; }
    void SetStyle(unsigned v) { style_ = v; }

private:
    float size_ = 11;
    unsigned style_ = 0;
};

class TProbe : public TControl {
    VORLAN_CLASS(TProbe, TControl)
public:
    using TControl::TControl;
    int Count() const { return count_; }
    void SetCount(int v) { count_ = v; }
    double Ratio() const { return ratio_; }
    void SetRatio(double v) { ratio_ = v; }
    std::string Text() const { return text_; }
    void SetText(std::string v) { text_ = std::move(v); }
    TAlphaColor Color() const { return color_; }
    void SetColor(TAlphaColor v) { color_ = v; }
    bool Flag() const { return flag_; }
    void SetFlag(bool v) { flag_ = v; }
    std::vector<uint8_t> Data() const { return data_; }
    void SetData(std::vector<uint8_t> v) { data_ = std::move(v); }
    TSample* Sample() { return &sample_; }
    // Another probe of the same owner, named in a description.
    TProbe* Buddy() const { return buddy_; }
    void SetBuddy(TProbe* b) { buddy_ = b; }

    std::vector<std::pair<TAlphaColor, double>> points; // from a collection
    std::vector<std::string> lines;                     // from a list
    int loadedCalls = 0;
    std::vector<TBaseObject*> removed;

protected:
    void Loaded() override {
        ++loadedCalls;
        TControl::Loaded();
    }
    void Notification(TBaseObject* r) override { removed.push_back(r); }

private:
    int count_ = 0;
    double ratio_ = 0;
    std::string text_;
    TAlphaColor color_ = 0;
    bool flag_ = false;
    std::vector<uint8_t> data_;
    TSample sample_;
    TProbe* buddy_ = nullptr;
};

// Registers TProbe and TControl for the duration of a test.
void RegisterTestClasses();

} // namespace vorlan::testing
