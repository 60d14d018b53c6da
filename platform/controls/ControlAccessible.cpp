#include "platform/controls/ControlAccessible.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "platform/controls/Surface.h"
#include "platform/objects/Dispatch.h"

namespace vorlan {

namespace {

// A stand-in focus widget names the painted control it stands for in this property.
constexpr const char* StandInProperty = "vorlanControl";

// The elements under a parent: its visible child controls with a role of their own, in tree
// order; those without one lend it their children. Native controls and painted controls with a
// focus stand-in are described by their widgets, which are the surface's child widgets.
void CollectElements(const TBaseObject& parent, std::vector<TControl*>& out) {
    for (TBaseObject* child : parent.Children()) {
        TControl* c = child->As<TControl>();
        if (!c || parent.IsInternalChild(*child) || !c->Visible() || c->NativeWidget() || c->FocusWidget())
            continue;
        if (EffectiveAccessibleRole(*c) == TAccessibleRole::Ignored)
            CollectElements(*c, out);
        else
            out.push_back(c);
    }
}

// A screen reader walks a parent's elements child by child; each list is kept until the painted
// tree changes (a control added, removed, shown, hidden or renamed, a text changed), so a walk costs
// one collection per parent instead of one per child.
std::uint64_t treeVersion = 1;
// Counts rebuilds across all lists, so that AccessibleElementListsCollected can show whether walks
// reuse the cache.
std::uint64_t listsCollected = 0;

// Caches the element list of one parent at a time, for the interface that owns it.
class ElementList {
public:
    const std::vector<TControl*>& Of(const TBaseObject& parent) {
        // Rebuilds when asked for a different parent or when the tree version moved since the last
        // build. version_ starts at 0 and treeVersion at 1, so the first call always collects.
        if (parent_ != &parent || version_ != treeVersion) {
            controls_.clear();
            CollectElements(parent, controls_);
            parent_ = &parent;
            version_ = treeVersion;
            ++listsCollected;
        }
        return controls_;
    }

private:
    const TBaseObject* parent_ = nullptr;
    std::uint64_t version_ = 0;
    std::vector<TControl*> controls_;
};

QAccessibleInterface* InterfaceFor(TControl& control);

QRect ScreenRect(const TControl& control) {
    const QWidget* host = control.HostWidget();
    if (!host)
        return {};
    // mapRect gives the bounding box of the mapped rectangle, so a rotated control reports the
    // upright box around it.
    const QRectF area = control.AbsoluteTransform().mapRect(QRectF(0, 0, control.Width(), control.Height()));
    // The host-relative corner is mapped to global screen coordinates; the size is rounded to
    // whole pixels.
    return QRect(host->mapToGlobal(area.topLeft().toPoint()), area.size().toSize());
}

QString NameOf(const TControl& control) {
    const std::string name = control.AccessibleName();
    // An explicit accessible name wins; otherwise the text read out serves as the name.
    return QString::fromStdString(name.empty() ? control.AccessibleText() : name);
}

// A painted control with a role of its own: a label whose text can be read, or a push button that
// can be pressed.
class PaintedInterface : public QAccessibleInterface,
                         public QAccessibleTextInterface,
                         public QAccessibleActionInterface {
public:
    explicit PaintedInterface(TControl& control) : control_(&control) {}

    bool isValid() const override { return control_ != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        const QWidget* host = control_->HostWidget();
        return host ? host->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        // Walks up the ancestors, stopping at a non-control or a native control. The first one
        // with a role other than Ignored is the parent, matching CollectElements, where Ignored
        // controls lend their children upward. If none is found, the host widget's interface is
        // the parent.
        for (TBaseObject* p = control_->Parent(); p; p = p->Parent()) {
            TControl* outer = p->As<TControl>();
            if (!outer || outer->NativeWidget())
                break;
            if (EffectiveAccessibleRole(*outer) != TAccessibleRole::Ignored)
                return InterfaceFor(*outer);
        }
        return QAccessible::queryAccessibleInterface(control_->HostWidget());
    }
    int childCount() const override { return static_cast<int>(Elements().size()); }
    // Indexes outside the list give nullptr.
    QAccessibleInterface* child(int index) const override {
        const std::vector<TControl*>& elements = Elements();
        return index >= 0 && index < static_cast<int>(elements.size())
                   ? InterfaceFor(*elements[static_cast<size_t>(index)])
                   : nullptr;
    }
    // Compares pointers, which works because InterfaceFor returns the same registered interface
    // for a control each time.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<TControl*>& elements = Elements();
        for (size_t i = 0; i < elements.size(); ++i)
            if (InterfaceFor(*elements[i]) == child)
                return static_cast<int>(i);
        return -1;
    }
    // Returns the first element, in tree order, whose screen rectangle contains the point.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (TControl* c : Elements())
            if (ScreenRect(*c).contains(x, y))
                return InterfaceFor(*c);
        return nullptr;
    }
    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return NameOf(*control_);
        case QAccessible::Description:
            return QString::fromStdString(control_->AccessibleDescription());
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return ScreenRect(*control_); }
    QAccessible::Role role() const override {
        return EffectiveAccessibleRole(*control_) == TAccessibleRole::PushButton ? QAccessible::Button
                                                                                 : QAccessible::StaticText;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        // Invisible is judged over the whole tree, disabled by this control's own Enabled flag.
        state.invisible = !control_->IsVisibleInTree();
        state.disabled = !control_->Enabled();
        state.readOnly = true;
        return state;
    }
    // Only labels expose the text interface and only buttons expose the action interface,
    // following role().
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface && role() == QAccessible::StaticText)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::ActionInterface && role() == QAccessible::Button)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // The text interface: the whole text, nothing selected, no caret.
    QString Whole() const { return QString::fromStdString(control_->AccessibleText()); }
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // Takes end - start characters from start: for "Save file", start 0 and end 4 give "Save".
    QString text(int start, int end) const override { return Whole().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(Whole().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // Reports a single run over the whole text, with no attributes.
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

    // The action interface: a button is pressed as a click would.
    QStringList actionNames() const override { return {pressAction()}; }
    // Presses from disabled controls are ignored; the click is handed to Dispatch rather than run
    // inside the assistive technology's call.
    void doAction(const QString& name) override {
        if (name == pressAction() && control_->Enabled())
            Dispatch([this] { control_->Click(); });
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    const std::vector<TControl*>& Elements() const { return elements_.Of(*control_); }

    TControl* control_;
    // Mutable because Qt's const queries fill the cache.
    mutable ElementList elements_;
};

// Maps each painted control to the id Qt registered its interface under.
std::map<const TControl*, QAccessible::Id>& Ids() {
    static std::map<const TControl*, QAccessible::Id> ids;
    return ids;
}

// Returns the registered interface when there is one; otherwise makes one and registers it. Each
// control therefore keeps one interface until ForgetAccessible deletes it.
QAccessibleInterface* InterfaceFor(TControl& control) {
    auto& ids = Ids();
    if (const auto found = ids.find(&control); found != ids.end())
        return QAccessible::accessibleInterface(found->second);
    auto* made = new PaintedInterface(control);
    ids[&control] = QAccessible::registerAccessibleInterface(made);
    return made;
}

// The surface: its child widgets as Qt describes them, then its painted elements.
class SurfaceInterface : public QAccessibleWidget {
public:
    explicit SurfaceInterface(PaintSurface* surface) : QAccessibleWidget(surface, QAccessible::Client) {}

    int childCount() const override {
        return QAccessibleWidget::childCount() + static_cast<int>(Painted().size());
    }
    // Child widgets come first, then painted elements: with 2 child widgets, index 3 gives
    // painted[1].
    QAccessibleInterface* child(int index) const override {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets)
            return QAccessibleWidget::child(index);
        const std::vector<TControl*>& painted = Painted();
        const size_t i = static_cast<size_t>(index - widgets);
        return i < painted.size() ? InterfaceFor(*painted[i]) : nullptr;
    }
    // Painted indexes are offset by the widget count, mirroring child().
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (const int index = QAccessibleWidget::indexOfChild(child); index >= 0)
            return index;
        const std::vector<TControl*>& painted = Painted();
        for (size_t i = 0; i < painted.size(); ++i)
            if (InterfaceFor(*painted[i]) == child)
                return QAccessibleWidget::childCount() + static_cast<int>(i);
        return -1;
    }
    // Child widgets are searched before painted elements.
    QAccessibleInterface* childAt(int x, int y) const override {
        if (QAccessibleInterface* widget = QAccessibleWidget::childAt(x, y))
            return widget;
        const std::vector<TControl*>& painted = Painted();
        for (auto c = painted.rbegin(); c != painted.rend(); ++c) // the topmost first
            if (ScreenRect(**c).contains(x, y))
                return InterfaceFor(**c);
        return nullptr;
    }

private:
    const std::vector<TControl*>& Painted() const {
        static const std::vector<TControl*> none;
        const auto* surface = static_cast<const PaintSurface*>(widget());
        // A surface with no root control has no painted elements, so the static empty list is
        // returned.
        return surface->Root() ? painted_.Of(*surface->Root()) : none;
    }

    mutable ElementList painted_;
};

// The focus stand-in of a painted control that takes the keyboard: the control's role and name,
// and its press.
class StandInInterface : public QAccessibleWidget {
public:
    // Built with the Button role, but role() below answers from the control's effective role.
    StandInInterface(QWidget* widget, TControl& control)
        : QAccessibleWidget(widget, QAccessible::Button), control_(control) {}

    QAccessible::Role role() const override {
        return EffectiveAccessibleRole(control_) == TAccessibleRole::PushButton ? QAccessible::Button
                                                                                : QAccessible::StaticText;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return NameOf(control_);
        if (t == QAccessible::Description)
            return QString::fromStdString(control_.AccessibleDescription());
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // The widget's own invisible and disabled states are kept and combined with the control's.
        state.invisible = state.invisible || !control_.IsVisibleInTree();
        state.disabled = state.disabled || !control_.Enabled();
        return state;
    }
    QStringList actionNames() const override {
        // The press comes first, followed by the widget's own actions.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    // A press is routed to the control's Click; any other action goes to the widget.
    void doAction(const QString& name) override {
        if (name == pressAction()) {
            if (control_.Enabled())
                Dispatch([this] { control_.Click(); });
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    TControl& control_;
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    // Our widgets carry no meta-object of their own, so Qt names them as plain widgets.
    if (className != QLatin1String("QWidget") || !object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (auto* surface = dynamic_cast<PaintSurface*>(widget))
        return new SurfaceInterface(surface);
    if (const QVariant control = widget->property(StandInProperty); control.isValid())
        return new StandInInterface(widget, *reinterpret_cast<TControl*>(control.value<quintptr>()));
    return nullptr;
}

// Changes told together: the first at once, later ones at most every AccessibleChangeIntervalMs,
// the last state always.
struct Teller {
    // A set, so that several changes to one control before the timer fires are told once.
    std::set<TControl*> pending;
    // Becomes null if the timer is destroyed, so AccessibleChanged then makes a new one.
    QPointer<QTimer> timer;
    // Started after each telling; invalid until the first.
    QElapsedTimer lastTold;
    // When set, overrides whether assistive technology is taken to be listening (for tests).
    std::optional<bool> listens;
    // Called after each control is told.
    std::function<void(const TControl&)> observer;
};

Teller& Tell() {
    static Teller teller;
    return teller;
}

// Moves the pending set out before telling, so a change raised while telling (by the observer,
// say) lands in a fresh set for the next round.
void TellPending() {
    Teller& t = Tell();
    const std::set<TControl*> pending = std::move(t.pending);
    t.pending.clear();
    for (TControl* control : pending) {
        // A control with no host widget is dropped from this round, not kept for later.
        if (!control->HostWidget())
            continue;
        if (QWidget* stand = control->FocusWidget()) {
            QAccessibleEvent event(stand, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        } else {
            QAccessibleInterface* iface = InterfaceFor(*control);
            QAccessibleEvent name(iface, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&name);
            QAccessibleEvent description(iface, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&description);
            // Labels also get a text update that replaces the whole text, starting at offset 0.
            if (iface->role() == QAccessible::StaticText) {
                QAccessibleTextUpdateEvent text(iface, 0, QString(),
                                                QString::fromStdString(control->AccessibleText()));
                QAccessible::updateAccessibility(&text);
            }
        }
        if (t.observer)
            t.observer(*control);
    }
    t.lastTold.start();
}

} // namespace

// An explicit role wins. Automatic becomes PushButton for push buttons, Label when there is text
// or a name, and otherwise Ignored.
TAccessibleRole EffectiveAccessibleRole(const TControl& control) {
    const TAccessibleRole role = control.AccessibleRole();
    if (role != TAccessibleRole::Automatic)
        return role;
    if (control.IsPushButton())
        return TAccessibleRole::PushButton;
    return control.AccessibleText().empty() && control.AccessibleName().empty() ? TAccessibleRole::Ignored
                                                                                : TAccessibleRole::Label;
}

void InstallControlAccessibility() {
    // The static initializer runs once, so repeated calls install the factory only once.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

// Every ElementList rebuilds on its next use, since its saved version no longer matches.
void PaintedTreeChanged() {
    ++treeVersion;
}

std::uint64_t AccessibleElementListsCollected() {
    return listsCollected;
}

// Drops the control from the pending set so TellPending never reaches it, then erases its id
// before deleting Qt's interface.
void ForgetAccessible(TControl& control) {
    PaintedTreeChanged();
    Tell().pending.erase(&control);
    auto& ids = Ids();
    if (const auto found = ids.find(&control); found != ids.end()) {
        const QAccessible::Id id = found->second;
        ids.erase(found);
        QAccessible::deleteAccessibleInterface(id);
    }
}

bool AssistiveTechnologyListens() {
    const Teller& t = Tell();
    // The test override takes precedence over Qt's own QAccessible::isActive.
    return t.listens ? *t.listens : QAccessible::isActive();
}

void SetAssistiveTechnologyListensForTests(std::optional<bool> listens) {
    Tell().listens = listens;
}

void ObserveAccessibleChanges(std::function<void(const TControl&)> observer) {
    Tell().observer = std::move(observer);
}

void MarkAsStandIn(QWidget& widget, TControl& control) {
    PaintedTreeChanged();
    // Factory reads this property back to build a StandInInterface for the widget.
    widget.setProperty(StandInProperty, QVariant::fromValue(reinterpret_cast<quintptr>(&control)));
}

TAccessibleRole TControl::AccessibleRole() const {
    return accessible_ ? accessible_->role : TAccessibleRole::Automatic;
}

// The info record is made only when a value actually changes; a role change only invalidates the
// element lists and queues no notification.
void TControl::SetAccessibleRole(TAccessibleRole role) {
    if (role == AccessibleRole())
        return;
    if (!accessible_)
        accessible_ = std::make_unique<TAccessibleInfo>();
    accessible_->role = role;
    PaintedTreeChanged();
}

std::string TControl::AccessibleName() const {
    return accessible_ ? accessible_->name : std::string();
}

void TControl::SetAccessibleName(const std::string& name) {
    if (name == AccessibleName())
        return;
    if (!accessible_)
        accessible_ = std::make_unique<TAccessibleInfo>();
    accessible_->name = name;
    // A native control passes the name to its widget; a painted one is told through
    // AccessibleChanged.
    if (QWidget* native = NativeWidget())
        native->setAccessibleName(QString::fromStdString(name));
    else
        AccessibleChanged();
}

std::string TControl::AccessibleDescription() const {
    return accessible_ ? accessible_->description : std::string();
}

void TControl::SetAccessibleDescription(const std::string& description) {
    if (description == AccessibleDescription())
        return;
    if (!accessible_)
        accessible_ = std::make_unique<TAccessibleInfo>();
    accessible_->description = description;
    if (QWidget* native = NativeWidget())
        native->setAccessibleDescription(QString::fromStdString(description));
    else
        AccessibleChanged();
}

std::string TControl::AccessibleText() const {
    // The text is optional: any set text, even an empty one, replaces ShownText.
    return accessible_ && accessible_->text ? *accessible_->text : ShownText();
}

void TControl::SetAccessibleText(const std::string& text) {
    // An unset optional never equals a string, so the first set always stores.
    if (accessible_ && accessible_->text == text)
        return;
    if (!accessible_)
        accessible_ = std::make_unique<TAccessibleInfo>();
    accessible_->text = text;
    AccessibleChanged();
}

void TControl::AccessibleChanged() {
    PaintedTreeChanged();
    // The tree version moves even when nothing is told. Nothing is queued while nobody listens, or
    // while the control is loading or being destroyed.
    if (!AssistiveTechnologyListens() || IsLoading() || IsDestroying())
        return;
    Teller& t = Tell();
    t.pending.insert(this);
    // While the timer runs, this control waits in the pending set for that round.
    if (t.timer && t.timer->isActive())
        return;
    // The delay is the interval less the time since the last telling, floored at 0. Before any
    // telling it is 0, so the first change goes out on the next timer turn. With interval I, a
    // change 50 ms after a telling waits I − 50 ms.
    const qint64 since = t.lastTold.isValid() ? t.lastTold.elapsed() : AccessibleChangeIntervalMs;
    if (!t.timer) {
        // Parented to the application object, which owns it.
        t.timer = new QTimer(QCoreApplication::instance());
        t.timer->setSingleShot(true);
        QObject::connect(t.timer, &QTimer::timeout, t.timer, [] { TellPending(); });
    }
    t.timer->start(static_cast<int>(std::max<qint64>(0, AccessibleChangeIntervalMs - since)));
}

} // namespace vorlan
