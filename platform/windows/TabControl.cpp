#include "platform/windows/TabControl.h"

#include <QEvent>
#include <QTabBar>
#include <QTabWidget>

#include "platform/controls/Surface.h"
#include "platform/objects/Dispatch.h"

namespace vorlan {

namespace {

// Tells an item when Qt gives its page a new size.
class PageWatch : public QObject {
public:
    PageWatch(TTabItem& item, QWidget* page) : QObject(page), item_(item) { page->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize)
            item_.FitPage();
        return false;
    }

private:
    TTabItem& item_;
};

// Each tab takes the width its item was given and the control's tab height; the style's size for
// the text stands where neither is set.
class TabBar : public QTabBar {
public:
    explicit TabBar(const TTabControl& control) : control_(control) {}

protected:
    QSize tabSizeHint(int index) const override {
        QSize size = QTabBar::tabSizeHint(index);
        if (const TTabItem* item = control_.Tab(index); item && item->TabWidth() > 0)
            size.setWidth(static_cast<int>(WithinWidgetLimits(item->TabWidth(), 0)));
        if (control_.TabHeight() > 0)
            size.setHeight(static_cast<int>(WithinWidgetLimits(control_.TabHeight(), 0)));
        return size;
    }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

private:
    const TTabControl& control_;
};

class SizedTabWidget : public QTabWidget {
public:
    explicit SizedTabWidget(const TTabControl& control) { setTabBar(new TabBar(control)); }
};

} // namespace

VORLAN_DEFINE_CLASS(TTabControl, [](ClassInfo& c) {
    c.Property("TabIndex", &TTabControl::TabIndex, &TTabControl::SetTabIndex);
    c.Property("TabHeight", &TTabControl::TabHeight, &TTabControl::SetTabHeight);
    c.Event("OnChange", &TTabControl::OnChange);
})

VORLAN_DEFINE_CLASS(TTabItem, [](ClassInfo& c) {
    c.Property("Text", &TTabItem::Text, &TTabItem::SetText);
    c.Enum("TextAlign", &TTabItem::TextAlign, &TTabItem::SetTextAlign, TextAlignNames());
    c.Property("WordWrap", &TTabItem::WordWrap, &TTabItem::SetWordWrap);
})

TTabControl::TTabControl(TBaseObject* owner) : TNativeControl(owner, new SizedTabWidget(*this)) {
    // No frame around the pages: a page fills the control below its tabs, as the layouts assume.
    TabWidget()->setDocumentMode(true);
    QObject::connect(TabWidget(), &QTabWidget::currentChanged, TabWidget(), [this](int) {
        if (!IsLoading() && !IsDestroying())
            Dispatch([this] { OnChange(*this); });
    });
}

TTabControl::~TTabControl() {
    // The items' pages belong to the tab widget.
    DestroyChildren();
}

QTabWidget* TTabControl::TabWidget() const {
    return WidgetAs<QTabWidget>();
}

int TTabControl::TabIndex() const {
    return IsLoading() && pendingIndex_ >= 0 ? pendingIndex_ : TabWidget()->currentIndex();
}

void TTabControl::SetTabIndex(int index) {
    if (IsLoading()) {
        pendingIndex_ = index;
        return;
    }
    if (index >= 0 && index < TabWidget()->count() && index != TabWidget()->currentIndex())
        TabWidget()->setCurrentIndex(index);
}

void TTabControl::SetTabHeight(float height) {
    if (height == tabHeight_)
        return;
    tabHeight_ = height;
    UpdateTabBar();
}

int TTabControl::TabCount() const {
    return TabWidget()->count();
}

TTabItem* TTabControl::Tab(int index) const {
    int i = 0;
    for (TBaseObject* o : Children())
        if (auto* item = o->As<TTabItem>())
            if (i++ == index)
                return item;
    return nullptr;
}

void TTabControl::UpdateTabBar() {
    // The style's padding would leave too little of a narrow tab for its text.
    QTabBar* bar = TabWidget()->tabBar();
    bar->setStyleSheet("QTabBar::tab { padding: 0px; }");
    bar->setElideMode(Qt::ElideNone);
    // Setting a tab's text is what makes the bar lay its tabs out again.
    for (int i = 0; i < bar->count(); ++i)
        bar->setTabText(i, bar->tabText(i));
    TabWidget()->updateGeometry();
}

void TTabControl::ChildAdded(TBaseObject* child) {
    TNativeControl::ChildAdded(child);
    auto* item = child->As<TTabItem>();
    if (!item)
        return;
    int index = 0;
    for (TBaseObject* o : Children()) {
        if (o == child)
            break;
        if (o->As<TTabItem>())
            ++index;
    }
    TabWidget()->insertTab(index, item->Page(), QString::fromStdString(item->Text()));
}

void TTabControl::ChildRemoved(TBaseObject* child) {
    if (auto* item = child->As<TTabItem>())
        if (item->Page())
            TabWidget()->removeTab(TabWidget()->indexOf(item->Page()));
    TNativeControl::ChildRemoved(child);
}

void TTabControl::Loaded() {
    TNativeControl::Loaded();
    if (pendingIndex_ >= 0) {
        const int index = pendingIndex_;
        pendingIndex_ = -1;
        SetTabIndex(index);
    }
}

TTabItem::TTabItem(TBaseObject* owner) : TControl(owner), page_(new PaintSurface(*this)) {
    resizeWatch_ = new PageWatch(*this, page_);
}

TTabItem::~TTabItem() {
    // The children's widgets live on the page.
    DestroyChildren();
    delete page_.data(); // the tab widget drops its tab
}

TTabControl* TTabItem::TabControl() const {
    return Parent() ? Parent()->As<TTabControl>() : nullptr;
}

void TTabItem::SetText(const std::string& text) {
    if (text == text_)
        return;
    text_ = text;
    if (TTabControl* tc = TabControl())
        tc->TabWidget()->setTabText(tc->TabWidget()->indexOf(page_), QString::fromStdString(text));
}

void TTabItem::Loaded() {
    // The description gives the tab's own width; from now on the item's size is its page's.
    tabWidth_ = Width();
    TControl::Loaded();
    if (TTabControl* tc = TabControl())
        tc->UpdateTabBar();
}

void TTabItem::FitPage() {
    if (page_)
        SetSize(static_cast<float>(page_->width()), static_cast<float>(page_->height()));
}

} // namespace vorlan
