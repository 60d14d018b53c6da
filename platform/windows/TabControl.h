#pragma once
// Pages behind tabs. Each TTabItem child is one tab; the item's children live on its page.

#include <QPointer>
#include <string>

#include "platform/paint/TextSettings.h"
#include "platform/windows/NativeControl.h"

class QTabWidget;

namespace vorlan {

class TTabItem;

class TTabControl : public TNativeControl {
    VORLAN_CLASS(TTabControl, TNativeControl)
public:
    explicit TTabControl(TBaseObject* owner = nullptr);
    ~TTabControl() override;

    // -1 when there is no tab; a write selects that page.
    int TabIndex() const;
    void SetTabIndex(int index);
    float TabHeight() const { return tabHeight_; }
    void SetTabHeight(float height);
    int TabCount() const;
    TTabItem* Tab(int index) const;

    QTabWidget* TabWidget() const;

    TNotifyEvent OnChange;

protected:
    void ChildAdded(TBaseObject* child) override;
    void ChildRemoved(TBaseObject* child) override;
    void Loaded() override;

private:
    friend class TTabItem;
    void UpdateTabBar();

    float tabHeight_ = 0;
    int pendingIndex_ = -1; // a TabIndex read before the tabs exist
};

// One tab: its text, and the page its children are placed on.
class TTabItem : public TControl, public IControlHost {
    VORLAN_CLASS(TTabItem, TControl)
public:
    explicit TTabItem(TBaseObject* owner = nullptr);
    ~TTabItem() override;

    std::string Text() const { return text_; }
    void SetText(const std::string& text);
    TTextAlign TextAlign() const { return textAlign_; }
    void SetTextAlign(TTextAlign align) { textAlign_ = align; }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wrap) { wordWrap_ = wrap; }

    // The tab's width as the description gives it; 0 lets the style size the tab to its text.
    float TabWidth() const { return tabWidth_; }

    QWidget* HostSurface() const override { return page_; }
    QWidget* Page() const { return page_; }
    // The page's size, which the item's children are aligned in.
    void FitPage();

protected:
    void Loaded() override;

private:
    TTabControl* TabControl() const;

    std::string text_;
    TTextAlign textAlign_ = TTextAlign::Center;
    bool wordWrap_ = false;
    float tabWidth_ = 0;
    QPointer<QWidget> page_;
    QPointer<QObject> resizeWatch_;
};

} // namespace vorlan
