/*
 * Implements the top-level window control. TForm owns a FormWindow, a QWidget whose close,
 * context-menu, activation and paint-request events are routed back into the form, plus a
 * PaintSurface that fills the client area. Loading a description reads the properties, checks
 * every named handler against the subclass's HandlerTable, binds the handlers, applies fill, style
 * book and tab order, and then dispatches OnCreate. An application-wide KeyFilter gives each form
 * the first look at key presses, for the window menu, its own Tab walk and KeyDown. Show,
 * ShowModal and Close cooperate through modalLoop_ and modalResult_, and closing the main form
 * terminates the application.
 */
#include "platform/windows/Form.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "platform/windows/Application.h"
#include "platform/objects/Dispatch.h"
#include "platform/objects/ObjectReader.h"
#include "platform/controls/Shapes.h"
#include "platform/controls/Surface.h"

namespace vorlan {

namespace {

// The native window a TForm draws into. It keeps only a reference to the form, and TForm's
// destructor deletes it.
class FormWindow : public QWidget {
public:
    explicit FormWindow(TForm& form) : form_(form) {}
    TForm& Form() const { return form_; }

protected:
    void closeEvent(QCloseEvent* e) override {
        // The window decides itself whether closing hides it or ends the application.
        e->ignore();
        form_.CloseRequested();
    }
    void contextMenuEvent(QContextMenuEvent* e) override {
        // The click is converted into client-surface coordinates because PopupWindowMenu maps from
        // the client surface to global coordinates.
        form_.PopupWindowMenu(form_.HostSurface()->mapFrom(this, e->pos()));
    }
    bool event(QEvent* e) override {
        // Marks the form as activated, which also stops the grace timer started in Show from
        // reporting a second activation.
        if (e->type() == QEvent::WindowActivate)
            form_.Activated();
        // Swallowing the request defers the paint; HoldPaint posts a fresh one later.
        if (e->type() == QEvent::UpdateRequest && HoldPaint())
            return true;
        return QWidget::event(e);
    }

private:
    // The window paints at most once a display frame: a picture replaced before the screen shows
    // it is work nobody sees, and at a 1 ms timer interval each generation would otherwise pay for
    // a whole paint. A held request is sent again when the frame is over, so the latest state is
    // always painted.
    bool HoldPaint() {
        // While a repost is pending, further requests are dropped; the pending one paints whatever
        // the state is by then.
        if (heldPaint_)
            return true;
        const qint64 frame = FrameNanoseconds();
        // The first paint, or any paint at least one frame after the last, goes through and
        // restarts the clock.
        if (!lastPaint_.isValid() || lastPaint_.nsecsElapsed() >= frame) {
            lastPaint_.start();
            return false;
        }
        heldPaint_ = true;
        // Example: at 60 Hz a frame lasts 16666666 ns. 4 ms after the last paint, wait is 12 + 1 =
        // 13 ms, which rounds up past the frame's end.
        const int wait = static_cast<int>((frame - lastPaint_.nsecsElapsed()) / 1000000) + 1;
        QTimer::singleShot(wait, Qt::PreciseTimer, this, [this] {
            heldPaint_ = false;
            // Low priority lets input and other events already queued run first.
            QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
        });
        return true;
    }
    qint64 FrameNanoseconds() const {
        const QScreen* s = screen();
        // A screen reporting under 1 Hz counts as 60 Hz, and rates above 240 are capped, so a
        // frame never gets shorter than about 4.2 ms.
        const double rate = s && s->refreshRate() >= 1 ? s->refreshRate() : 60.0;
        return static_cast<qint64>(1e9 / std::min(rate, 240.0));
    }

    TForm& form_;
    QElapsedTimer lastPaint_;
    bool heldPaint_ = false;
};

// Gives each window its keys before the focused control sees them.
class KeyFilter : public QObject {
protected:
    bool eventFilter(QObject* target, QEvent* e) override {
        // Only key presses are examined; every other event passes untouched.
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(e);
        auto* widget = qobject_cast<QWidget*>(target);
        // A key event travels up the parents of its receiver; the window sees it once, at the first.
        const bool travelling = key == last_ && key->timestamp() == lastTime_ && widget && lastTarget_ &&
                                widget != lastTarget_ && widget->isAncestorOf(lastTarget_);
        // Recorded before the travelling check returns, so each parent in the chain is compared
        // with the receiver just before it.
        last_ = key;
        lastTime_ = key->timestamp();
        lastTarget_ = widget;
        if (travelling)
            return false;
        auto* window = widget ? dynamic_cast<FormWindow*>(widget->window()) : nullptr;
        // True consumes the key before the focused widget sees it. Keys in windows that are not
        // forms, such as menus and message boxes, pass on.
        return window && window->Form().HandleKeyPress(*key);
    }

private:
    const QKeyEvent* last_ = nullptr;
    quint64 lastTime_ = 0;
    QPointer<QWidget> lastTarget_;
};

void EnsureKeyFilter() {
    // The filter is parented to qApp, so the QPointer turns null when the application deletes it,
    // and a later application gets a fresh one.
    static QPointer<KeyFilter> filter;
    // A form made before a QApplication exists installs nothing; the next form's constructor tries
    // again.
    if (!filter && qApp) {
        filter = new KeyFilter;
        filter->setParent(qApp);
        qApp->installEventFilter(filter);
    }
}

// Every object a window's description may give a handler: the window and its components.
template <class Visit, class VisitText> void ForEachEvent(TForm& form, Visit visit, VisitText visitText) {
    // The form's own events come first, then each component's in Components() order.
    std::vector<TBaseObject*> objects{&form};
    objects.insert(objects.end(), form.Components().begin(), form.Components().end());
    for (TBaseObject* o : objects)
        for (const PropertyInfo* p : o->GetClass().AllProperties()) {
            // Only events whose description names a handler are visited; an empty name leaves the
            // event unchecked and unbound.
            if (p->event)
                if (TNotifyEvent* e = p->event(*o); !e->handlerName.empty())
                    visit(*e);
            if (p->textEvent)
                if (TTextEvent* e = p->textEvent(*o); !e->handlerName.empty())
                    visitText(*e);
        }
}

} // namespace

VORLAN_DEFINE_CLASS(TForm, [](ClassInfo& c) {
    c.Property("Caption", &TForm::Caption, &TForm::SetCaption);
    c.Property("ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth);
    c.Property("ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight);
    // The names as a description writes them; the reader maps each to its enum value.
    c.Enum("BorderStyle", &TForm::BorderStyle, &TForm::SetBorderStyle,
           {{"bsNone", TFormBorderStyle::None},
            {"bsSingle", TFormBorderStyle::Single},
            {"bsSizeable", TFormBorderStyle::Sizeable},
            {"bsDialog", TFormBorderStyle::Dialog},
            {"bsToolWindow", TFormBorderStyle::ToolWindow},
            {"bsSizeToolWin", TFormBorderStyle::SizeToolWin}});
    // A set property: each listed name adds its bit to BorderIcons.
    c.Set("BorderIcons", &TForm::BorderIcons, &TForm::SetBorderIcons,
          {{"biSystemMenu", biSystemMenu},
           {"biMinimize", biMinimize},
           {"biMaximize", biMaximize},
           {"biHelp", biHelp}});
    c.Enum("Position", &TForm::FormPosition, &TForm::SetFormPosition,
           {{"poDesigned", TFormPosition::Designed},
            {"poDefault", TFormPosition::Default},
            {"poDefaultPosOnly", TFormPosition::DefaultPosOnly},
            {"poDefaultSizeOnly", TFormPosition::DefaultSizeOnly},
            {"poScreenCenter", TFormPosition::ScreenCenter},
            {"poDesktopCenter", TFormPosition::DesktopCenter}});
    c.Property("Left", &TForm::Left, &TForm::SetLeft);
    c.Property("Top", &TForm::Top, &TForm::SetTop);
    c.Enum("FormStyle", &TForm::FormStyle, &TForm::SetFormStyle,
           {{"fsNormal", TFormStyle::Normal},
            {"fsStayOnTop", TFormStyle::StayOnTop},
            {"fsPopup", TFormStyle::Popup}});
    c.Object("Fill", &TForm::Fill);
    // A component name, written as an identifier.
    c.Add({"StyleBook",
           [](TPersistent& o, const Value& v) {
               // Accepts a bare identifier or a quoted string; any other kind of value fails the
               // read.
               if (v.kind != Value::Kind::Identifier && v.kind != Value::Kind::String)
                   return false;
               // While the form is loading this only records the name; LoadDescription resolves it
               // once every component exists.
               static_cast<TForm&>(o).SetStyleBookName(v.text);
               return true;
           },
           [](const TPersistent& o) -> std::optional<Value> {
               // Written back as an identifier, the way a description gives it.
               return Value::Ident(static_cast<const TForm&>(o).StyleBookName());
           },
           {},
           {}});
    c.Event("OnCreate", &TForm::OnCreate);
    c.Event("OnDestroy", &TForm::OnDestroy);
    c.Event("OnActivate", &TForm::OnActivate);
    c.Event("OnClose", &TForm::OnClose);
})

const HandlerTable::Entry* HandlerTable::Find(std::string_view name) const {
    // The first entry that SameText matches wins, so repeated names after it are never found.
    for (const Entry& e : entries_)
        if (SameText(e.name, name))
            return &e;
    return nullptr;
}

TForm::TForm(TBaseObject* owner) : TControl(owner), window_(new FormWindow(*this)) {
    // Every form constructor makes sure the application-wide key filter is installed.
    EnsureKeyFilter();
    // The default style is read only once the classes are registered, so it is asked for on loading.
    auto* surface = new PaintSurface(*this, window_);
    surface->SetFillColor(BackgroundStyleColor);
    client_ = surface;
    // Any later change of Fill recolours the surface at once.
    fill_.OnChanged = [this] { UpdateFill(); };
    // The window starts with the flags for the default border style, icons and form style.
    ApplyWindowFlags();
}

TForm::~TForm() {
    // The controls' widgets live in the window.
    DestroyChildren();
    delete window_.data();
}

const HandlerTable& TForm::Handlers() const {
    // The base form binds nothing. A description that names any handler fails to load unless a
    // subclass returns its own table.
    static const HandlerTable none;
    return none;
}

void TForm::LoadDescription(std::string_view text) {
    std::string error;
    // The reader's message is carried in the EFormError.
    if (!ReadObjectInto(*this, text, &error))
        throw EFormError("The window description cannot be read: " + error);
    // Every handler is checked before any is bound, so a single missing name throws with all
    // events still unbound.
    if (const auto missing = UnboundHandlers(); !missing.empty()) {
        std::string names;
        for (const std::string& n : missing)
            names += (names.empty() ? "" : ", ") + n;
        throw EFormError("The window description names handlers that " + ClassName() + " lacks: " + names);
    }
    BindHandlers();
    UpdateFill();
    // SetStyleBookName skipped the lookup while loading; now every component exists and the book
    // can be found.
    if (!styleBookName_.empty())
        SetStyleBookName(styleBookName_);
    // Tab order is linked only after all controls exist.
    UpdateTabOrder();
    // OnCreate comes last, so its handler sees bound handlers, the fill, the style book and the
    // tab order.
    Dispatch([this] { OnCreate(*this); });
}

std::vector<std::string> TForm::UnboundHandlers() {
    std::vector<std::string> missing;
    // A handler of the wrong kind for its event counts as missing.
    auto check = [&](const std::string& name, bool text) {
        const HandlerTable::Entry* entry = Handlers().Find(name);
        // A notify event needs call and a text event needs textCall; an entry that has only the
        // other counts as missing.
        const bool bound = entry && (text ? static_cast<bool>(entry->textCall) : static_cast<bool>(entry->call));
        // Each name is listed once, even when several events share it.
        if (!bound && std::find(missing.begin(), missing.end(), name) == missing.end())
            missing.push_back(name);
    };
    ForEachEvent(
        *this, [&](TNotifyEvent& e) { check(e.handlerName, false); },
        [&](TTextEvent& e) { check(e.handlerName, true); });
    return missing;
}

void TForm::BindHandlers() {
    ForEachEvent(
        *this,
        [&](TNotifyEvent& e) {
            // A name without a fitting entry leaves the event as it was. The captured form means
            // the handler runs as a member of this form, whichever component sends it.
            if (const HandlerTable::Entry* entry = Handlers().Find(e.handlerName); entry && entry->call)
                e.handler = [this, call = entry->call](TBaseObject& sender) { call(*this, sender); };
        },
        [&](TTextEvent& e) {
            if (const HandlerTable::Entry* entry = Handlers().Find(e.handlerName); entry && entry->textCall)
                e.handler = [this, call = entry->textCall](TBaseObject& sender, const std::string& text) {
                    call(*this, sender, text);
                };
        });
}

void TForm::BeforeDestruction() {
    // OnDestroy is dispatched at most once, however often destruction begins.
    if (destroyHandlerRun_)
        return;
    destroyHandlerRun_ = true;
    Dispatch([this] { OnDestroy(*this); });
}

void TForm::Show() {
    // Only a hidden window is placed; showing an already visible one just brings it forward.
    const bool placing = !window_->isVisible();
    if (placing)
        PlaceOnScreen();
    window_->show();
    if (placing)
        PlaceOnScreen(); // again, now that the frame's size is known
    window_->raise();
    window_->activateWindow();
    if (placing) {
        // The counter tells this showing's timer apart from earlier ones, so after a hide and show
        // within the grace period the old timer does nothing.
        const unsigned showing = ++showings_;
        activatedSinceShown_ = false;
        // If no WindowActivate arrives, the form reports activation itself after
        // ActivationGraceMs, unless the window was activated, hidden or shown again in the
        // meantime.
        QTimer::singleShot(ActivationGraceMs, window_, [this, showing] {
            if (showing == showings_ && !activatedSinceShown_ && window_->isVisible())
                Activated();
        });
    }
    NotifyVisibilityChanged();
}

void TForm::Hide() {
    window_->hide();
    NotifyVisibilityChanged();
}

bool TForm::Showing() const {
    return window_ && window_->isVisible();
}

int TForm::ShowModal() {
    // When IsModal reports true, the call answers mrNone at once instead of nesting a second loop.
    if (IsModal())
        return mrNone;
    // Qt takes a new modality only while the window is hidden.
    Hide();
    window_->setWindowModality(Qt::ApplicationModal);
    // Cleared so that a result left over from an earlier modal run is not returned.
    modalResult_ = mrNone;
    QEventLoop loop;
    modalLoop_ = &loop;
    Show();
    // Runs until Close exits the loop; the ApplicationModal setting blocks input to other windows
    // meanwhile.
    loop.exec(QEventLoop::DialogExec);
    modalLoop_ = nullptr;
    Hide();
    // Restored, so later Show calls are modeless.
    window_->setWindowModality(Qt::NonModal);
    return modalResult_;
}

void TForm::Close() {
    // Exiting only ends the loop once control returns to it, so OnClose and Hide still run first.
    if (modalLoop_) {
        // A result set before closing is kept; otherwise the modal call answers mrCancel.
        if (modalResult_ == mrNone)
            modalResult_ = mrCancel;
        modalLoop_->exit();
        OnClose(*this);
        Hide();
    } else if (Application().MainForm() == this) {
        OnClose(*this);
        Hide();
        Application().Terminate();
    } else {
        OnClose(*this);
        Hide();
    }
}

void TForm::CloseRequested() {
    // Dispatched, so a close from the title bar runs like any other handler.
    Dispatch([this] { Close(); });
}

void TForm::Activated() {
    activatedSinceShown_ = true;
    Dispatch([this] { OnActivate(*this); });
}

void TForm::UpdateFill() {
    // client_ is null once the surface is gone, and no colour is set then.
    if (auto* surface = static_cast<PaintSurface*>(client_.data()))
        surface->SetFillColor(BackgroundColor());
}

TAlphaColor TForm::BackgroundColor() const {
    // A Fill of any kind other than None wins. Otherwise the colour comes from the shape
    // FindDefaultStyle returns for backgroundstyle, and failing that from the fixed default.
    if (fill_.Kind() != TBrushKind::None)
        return fill_.Color();
    if (const auto* background = dynamic_cast<const TShape*>(FindDefaultStyle("backgroundstyle")))
        return background->Fill().Color();
    return BackgroundStyleColor;
}

void TForm::SetCaption(const std::string& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    window_->setWindowTitle(QString::fromStdString(caption));
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
    // A border style change also reapplies the geometry, because sizeable and fixed windows are
    // sized differently.
    if (style == borderStyle_)
        return;
    borderStyle_ = style;
    ApplyWindowFlags();
    ApplyGeometry();
}

void TForm::SetBorderIcons(unsigned icons) {
    if (icons == borderIcons_)
        return;
    borderIcons_ = icons;
    ApplyWindowFlags();
}

void TForm::SetFormStyle(TFormStyle style) {
    if (style == formStyle_)
        return;
    formStyle_ = style;
    ApplyWindowFlags();
}

void TForm::SetStyleBookName(const std::string& name) {
    styleBookName_ = name;
    if (IsLoading())
        return; // the component may come later in the description
    TStyleBook* book = nullptr;
    // Only a TStyleBook counts; another component with that name leaves no book.
    if (TBaseObject* found = name.empty() ? nullptr : FindComponent(name))
        book = found->As<TStyleBook>();
    if (book == styleBook_)
        return;
    // Only the current book stays registered for free notification.
    if (styleBook_)
        RemoveFreeNotification(styleBook_);
    styleBook_ = book;
    // If the book is freed first, Notification then clears styleBook_.
    if (styleBook_)
        FreeNotification(styleBook_);
}

void TForm::Notification(TBaseObject* removed) {
    if (removed == styleBook_)
        styleBook_ = nullptr;
    // Passed on, so the base class clears its own references too.
    TControl::Notification(removed);
}

void TForm::ApplyWindowFlags() {
    // CustomizeWindowHint drops the default title-bar buttons, so only the hints added below
    // appear.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if (borderStyle_ == TFormBorderStyle::None) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::WindowTitleHint;
        if (borderIcons_ & biSystemMenu)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (borderIcons_ & biMinimize)
            flags |= Qt::WindowMinimizeButtonHint;
        const bool sizeable =
            borderStyle_ == TFormBorderStyle::Sizeable || borderStyle_ == TFormBorderStyle::SizeToolWin;
        // Maximize needs both the icon and a sizeable border, so bsDialog with biMaximize shows no
        // maximize button.
        if ((borderIcons_ & biMaximize) && sizeable)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    if (formStyle_ == TFormStyle::StayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    // Unchanged flags skip setWindowFlags, which would hide the window.
    if (flags == window_->windowFlags())
        return;
    const bool visible = window_->isVisible();
    window_->setWindowFlags(flags); // hides the window
    if (visible)
        window_->show();
}

void TForm::ApplyGeometry() {
    const int w = ClientWidth(), h = ClientHeight();
    // The client surface always covers the client size from the window's top left.
    client_->setGeometry(0, 0, w, h);
    const bool sizeable =
        borderStyle_ == TFormBorderStyle::Sizeable || borderStyle_ == TFormBorderStyle::SizeToolWin;
    if (sizeable) {
        // Clears limits left by a fixed size from an earlier border style before resizing.
        window_->setMinimumSize(0, 0);
        window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window_->resize(w, h);
    } else {
        // Every non-sizeable style, bsNone and bsDialog included, fixes the size so the user
        // cannot drag it.
        window_->setFixedSize(w, h);
    }
}

void TForm::PlaceOnScreen() {
    switch (formPosition_) {
    case TFormPosition::ScreenCenter:
    case TFormPosition::DesktopCenter:
        if (const QScreen* screen =
                window_->screen() ? window_->screen() : QGuiApplication::primaryScreen()) {
            QRect frame = window_->frameGeometry();
            // Centred on the available area using the frame's size, so the title bar counts.
            frame.moveCenter(screen->availableGeometry().center());
            window_->move(frame.topLeft());
        }
        break;
    case TFormPosition::Designed:
    case TFormPosition::DefaultSizeOnly:
        // Placed at the description's Left and Top.
        window_->move(left_, top_);
        break;
    default:
        break; // the window manager chooses
    }
}

void TForm::Resized() {
    TControl::Resized();
    ApplyGeometry();
}

QMenu* TForm::PopupWindowMenu(QPoint clientPos) {
    // Owned by the window and deleted on close, so each popup builds a fresh menu.
    auto* menu = new QMenu(window_);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* minimize = menu->addAction("Minimize");
    // Minimize is always listed but only enabled with biMinimize.
    minimize->setEnabled(borderIcons_ & biMinimize);
    QObject::connect(minimize, &QAction::triggered, menu, [this] { window_->showMinimized(); });
    QObject::connect(menu->addAction("Close"), &QAction::triggered, menu, [this] { CloseRequested(); });
    for (const TWindowMenu::Entry& entry : windowMenu_.Entries()) {
        // An entry with id 0 stands for a separator.
        if (entry.id == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromStdString(entry.text));
        QObject::connect(action, &QAction::triggered, menu, [this, id = entry.id] { SystemCommand(id); });
    }
    // clientPos is relative to the client surface; the keyboard path passes 0,0, the client's top
    // left.
    menu->popup(client_->mapToGlobal(clientPos));
    return menu;
}

void TForm::SystemCommand(int id) {
    // Ids outside the window menu's command range are ignored.
    if (id < TWindowMenu::FirstCommand || id > TWindowMenu::LastCommand)
        return;
    // The command reaches KeyDown as a key code shifted by KeyOffset, so a form handles its menu
    // entries in the same handler as its keys.
    int key = id + TWindowMenu::KeyOffset;
    char32_t keyChar = 0;
    Dispatch([&] { KeyDown(key, keyChar, Qt::NoModifier); });
    // The default handling of such a command does nothing further.
}

void TForm::KeyDown(int& key, char32_t& keyChar, TShiftState shift) {
    // The base KeyDown just passes the key on; an override that skips this call keeps the key for
    // the form.
    PassKeyToControls(key, keyChar, shift);
}

void TForm::PassKeyToControls(int& key, char32_t& keyChar, TShiftState shift) {
    (void)keyChar;
    (void)shift;
    // A key that a handler has set to 0 does not count as passed, so it stays consumed.
    if (key != 0)
        keyPassedOn_ = true;
}

bool TForm::HandleKeyPress(QKeyEvent& event) {
    // The window's menu from the keyboard: Alt+Space where the window manager leaves it to us, and
    // the keys every desktop opens a context menu with, the Menu key and Shift+F10.
    // In a text box the Menu key opens the box's own menu (cut, copy, paste), as a right click does.
    if (event.key() == Qt::Key_Menu && OpenTextBoxMenu())
        return true;
    const bool menuKey = event.key() == Qt::Key_Menu ||
                         (event.key() == Qt::Key_F10 && event.modifiers() == Qt::ShiftModifier);
    if ((event.key() == Qt::Key_Space && (event.modifiers() & Qt::AltModifier)) || menuKey) {
        // Opened at the client's top left, since no pointer position applies.
        PopupWindowMenu({0, 0});
        return true;
    }
    // The window walks its own focus order: no control keeps Tab for itself (a log would type it,
    // a compound widget's own chain can close on itself), and Shift+Tab walks back.
    const Qt::KeyboardModifiers others = event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    // Shift and the keypad flag are ignored when matching, so Backtab and Shift+Tab both walk
    // back, while Ctrl+Tab passes on. If MoveFocus finds no stops it returns false and the key
    // reaches the control.
    if ((event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab) && others == Qt::NoModifier)
        return MoveFocus(event.key() == Qt::Key_Tab && !(event.modifiers() & Qt::ShiftModifier));
    int key = event.key();
    const QList<uint> text = event.text().toUcs4();
    // The first code point typed, or 0 for keys such as arrows that type nothing.
    char32_t keyChar = text.isEmpty() ? 0 : text.front();
    const bool outer = keyPassedOn_; // a nested key inside a handler keeps its own answer
    keyPassedOn_ = false;
    Dispatch([&] { KeyDown(key, keyChar, event.modifiers()); });
    const bool passed = keyPassedOn_;
    keyPassedOn_ = outer;
    // Consumed unless KeyDown passed the key on, which the base KeyDown does, so an unhandled key
    // reaches the focused widget.
    return !passed;
}

bool TForm::OpenTextBoxMenu() {
    QWidget* focus = QApplication::focusWidget();
    // Text boxes, and only they, take typed text through the input method.
    if (!focus || focus->window() != window_ || !focus->testAttribute(Qt::WA_InputMethodEnabled) ||
        focus->contextMenuPolicy() != Qt::DefaultContextMenu)
        return false;
    // At the caret, where a keyboard user's attention is.
    const QPoint at = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect().bottomLeft();
    // Sent synchronously as a keyboard context-menu event, placed at the caret in the box's own
    // and in global coordinates.
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at));
    QCoreApplication::sendEvent(focus, &menu);
    return true;
}

std::vector<TControl*> TForm::TabOrderList() {
    std::vector<TControl*> order;
    std::function<void(TControl&)> visit = [&](TControl& parent) {
        std::vector<TControl*> kids;
        for (TBaseObject* o : parent.Children())
            if (TControl* c = o->As<TControl>())
                kids.push_back(c);
        // Controls without a TabOrder follow the numbered ones, in creation order.
        std::stable_sort(kids.begin(), kids.end(), [](const TControl* a, const TControl* b) {
            const auto rank = [](const TControl* c) {
                return c->TabOrder() < 0 ? std::numeric_limits<int>::max() : c->TabOrder();
            };
            // Example: TabOrder values 2, -1 and 0 sort as 0, then 2, then the -1 control.
            return rank(a) < rank(b);
        });
        for (TControl* c : kids) {
            // Depth-first: a control comes before its children, and its children are visited even
            // when it cannot take focus itself.
            if (c->FocusWidget() && c->CanFocus())
                order.push_back(c);
            visit(*c);
        }
    };
    visit(*this);
    return order;
}

bool TForm::MoveFocus(bool forward) {
    std::vector<TControl*> stops = TabOrderList();
    std::erase_if(stops, [](const TControl* c) {
        const QWidget* w = c->FocusWidget();
        // Hidden and disabled controls are dropped at each press, since either can change after
        // loading.
        return !w->isVisibleTo(w->window()) || !w->isEnabled();
    });
    if (stops.empty())
        return false;
    const QWidget* focus = QApplication::focusWidget();
    const auto holds = [&](const TControl* c) {
        const QWidget* w = c->FocusWidget();
        // A stop holds the focus through its own widget, any descendant of it, or its focus proxy.
        return focus && (focus == w || w->isAncestorOf(focus) || w->focusProxy() == focus);
    };
    // The innermost stop that holds the focus: a log's tab list holds it too, and comes first.
    const auto at = std::find_if(stops.rbegin(), stops.rend(), holds);
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(stops.size());
    // With the focus in no stop, forward starts at the first stop and backward at the last.
    std::ptrdiff_t next = forward ? 0 : n - 1;
    if (at != stops.rend())
        next = ((stops.rend() - at - 1) + (forward ? 1 : n - 1)) % n;
    stops[static_cast<size_t>(next)]->FocusWidget()->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void TForm::UpdateTabOrder() {
    // Qt's own focus chain is linked pair by pair in the same order as MoveFocus walks.
    const std::vector<TControl*> order = TabOrderList();
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1]->FocusWidget(), order[i]->FocusWidget());
}

} // namespace vorlan
