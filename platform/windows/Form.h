#pragma once
// A window: a description (a tree of named components, their properties and the names of their
// handlers) read onto a window class whose methods are those handlers.
//
// A window class lists its handlers beside itself, one line each, and the description binds to them
// by name:
//
//     class TMainForm : public TForm {
//         VORLAN_FORM(TMainForm)
//     public:
//         void FormCreate(TBaseObject& sender);
//         void RunButtonClick(TBaseObject& sender);
//     };
//
//     VORLAN_FORM_HANDLERS(TMainForm,
//         VORLAN_HANDLER(FormCreate),
//         VORLAN_HANDLER(RunButtonClick))
//
// A description that names a handler the class lacks does not load.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls/Control.h"
#include "platform/controls/StyleBook.h"
#include "platform/paint/Canvas.h"

class QEventLoop;
class QKeyEvent;
class QMenu;

namespace vorlan {

class TForm;

// The methods of a window class that a description may name.
class HandlerTable {
public:
    using Call = std::function<void(TForm& form, TBaseObject& sender)>;
    using TextCall = std::function<void(TForm& form, TBaseObject& sender, const std::string& text)>;
    // A handler for plain events (call) or for events that pass a text (textCall).
    struct Entry {
        Entry(std::string n, Call c) : name(std::move(n)), call(std::move(c)) {}
        Entry(std::string n, TextCall c) : name(std::move(n)), textCall(std::move(c)) {}
        std::string name;
        Call call;
        TextCall textCall;
    };

    HandlerTable() = default;
    HandlerTable(std::initializer_list<Entry> entries) : entries_(entries) {}
    // Names compare without regard to case.
    const Entry* Find(std::string_view name) const;

    template <class F> static Call Bind(void (F::*method)(TBaseObject&)) {
        return [method](TForm& form, TBaseObject& sender) { (static_cast<F&>(form).*method)(sender); };
    }
    template <class F> static Call Bind(void (F::*method)()) {
        return [method](TForm& form, TBaseObject&) { (static_cast<F&>(form).*method)(); };
    }
    template <class F> static TextCall Bind(void (F::*method)(TBaseObject&, const std::string&)) {
        return [method](TForm& form, TBaseObject& sender, const std::string& text) {
            (static_cast<F&>(form).*method)(sender, text);
        };
    }

private:
    std::vector<Entry> entries_;
};

// A description that cannot be read or names handlers the window class lacks.
class EFormError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class TFormBorderStyle { None, Single, Sizeable, Dialog, ToolWindow, SizeToolWin };
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
enum class TFormPosition { Designed, Default, DefaultPosOnly, DefaultSizeOnly, ScreenCenter, DesktopCenter };
enum class TFormStyle { Normal, StayOnTop, Popup };

// ShowModal's result.
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

using TShiftState = Qt::KeyboardModifiers;

// The window menu (Alt+Space, or a right-click on the window's background): Minimize and Close,
// then the entries the program appended.
class TWindowMenu {
public:
    // Entries with identifiers in this range reach the window's KeyDown as identifier + KeyOffset.
    static constexpr int FirstCommand = 1025;
    static constexpr int LastCommand = 1038;
    static constexpr int KeyOffset = 9999;

    void AppendSeparator() { entries_.push_back({0, {}}); }
    void Append(int id, const std::string& text) { entries_.push_back({id, text}); }

    struct Entry {
        int id; // 0 for a separator
        std::string text;
    };
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

class TForm : public TControl, public IControlHost, public IStyleBookOwner, public ITabOrderOwner {
    VORLAN_CLASS(TForm, TControl)
public:
    explicit TForm(TBaseObject* owner = nullptr);
    ~TForm() override;

    // Reads the description onto this window, binds every handler it names, resolves the style book,
    // sets the focus order and runs the creation handler. Throws EFormError, naming the line or the
    // missing handlers, when the text cannot be read or names a handler this class lacks.
    void LoadDescription(std::string_view text);
    // The handler names in this window's tree that the class has no method for.
    std::vector<std::string> UnboundHandlers();
    // The window class's handler table; VORLAN_FORM declares it.
    virtual const HandlerTable& Handlers() const;

    // Runs the destruction handler once; the application calls it before freeing a window.
    void BeforeDestruction();

    void Show();
    void Hide();
    bool Showing() const;
    // Shows the window with every other window blocked, and returns its modal result when it closes.
    int ShowModal();
    bool IsModal() const { return modalLoop_ != nullptr; }
    // Modal: ends the modal run, runs the close handler and hides. The main window: runs the close
    // handler and ends the application. Any other: runs the close handler and hides.
    void Close();
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    int ClientWidth() const { return static_cast<int>(WithinWidgetLimits(Width(), 0)); }
    void SetClientWidth(int w) { SetWidth(static_cast<float>(w)); }
    int ClientHeight() const { return static_cast<int>(WithinWidgetLimits(Height(), 0)); }
    void SetClientHeight(int h) { SetHeight(static_cast<float>(h)); }
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    unsigned BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(unsigned icons);
    // Published as "Position"; applied each time the window is shown.
    TFormPosition FormPosition() const { return formPosition_; }
    void SetFormPosition(TFormPosition position) { formPosition_ = position; }
    // The outer top-left corner for poDesigned.
    int Left() const { return left_; }
    void SetLeft(int x) { left_ = x; }
    int Top() const { return top_; }
    void SetTop(int y) { top_ = y; }
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle style);
    // Without a fill of its own, the window shows the default style's "backgroundstyle", whose colour
    // is this unless the default style says otherwise.
    static constexpr TAlphaColor BackgroundStyleColor = 0xFFF1F1F1;
    TBrush* Fill() { return &fill_; }
    TAlphaColor BackgroundColor() const;
    // The style book component, named in the description and found once it is read.
    std::string StyleBookName() const { return styleBookName_; }
    void SetStyleBookName(const std::string& name);
    TStyleBook* StyleBook() const override { return styleBook_; }

    TWindowMenu& WindowMenu() { return windowMenu_; }
    // Opens the window menu at a point of the client area; the menu closes itself.
    QMenu* PopupWindowMenu(QPoint clientPos);
    // A window-menu command: 1025..1038 reach KeyDown as identifier + 9999, then the default handling.
    void SystemCommand(int id);

    // Gets each key before the focused control. The default passes the key on to the controls;
    // an override that does not call it keeps the key from them.
    virtual void KeyDown(int& key, char32_t& keyChar, TShiftState shift);

    // Focus follows TabOrder among the focusable controls, parent by parent.
    void UpdateTabOrder() override;
    // The controls Tab stops at, in that order; one inside another's widget (a log on a tab page)
    // follows it, and is passed over while its page is not showing.
    std::vector<TControl*> TabOrderList();
    // Moves the focus to the next (or previous) visible, enabled stop after the one that holds it,
    // coming round at the end; false when there is none.
    bool MoveFocus(bool forward);

    QWidget* Window() const { return window_; }
    QWidget* HostSurface() const override { return client_; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnActivate;
    TNotifyEvent OnClose;

    // Called by the window widget.
    bool HandleKeyPress(QKeyEvent& event);
    void Activated();
    // How long a window that was just shown waits for the window system to activate it. Where it
    // never does (a compositor's activation rules, focus-stealing prevention), the activation handler
    // runs once anyway, so that a window that shows its content on activation still shows it.
    static constexpr int ActivationGraceMs = 250;
    void CloseRequested();

protected:
    // The default key handling: the key goes on to the focused control.
    virtual void PassKeyToControls(int& key, char32_t& keyChar, TShiftState shift);
    void Resized() override;
    void Notification(TBaseObject* removed) override;

private:
    void BindHandlers();
    void UpdateFill();
    void ApplyWindowFlags();
    // Opens the focused text box's own menu; false when the focus is not in one.
    bool OpenTextBoxMenu();
    void ApplyGeometry();
    void PlaceOnScreen();

    QPointer<QWidget> window_;
    QPointer<QWidget> client_;
    QEventLoop* modalLoop_ = nullptr;
    int modalResult_ = mrNone;
    std::string caption_;
    TFormBorderStyle borderStyle_ = TFormBorderStyle::Sizeable;
    unsigned borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    TFormPosition formPosition_ = TFormPosition::Designed;
    int left_ = 0;
    int top_ = 0;
    TFormStyle formStyle_ = TFormStyle::Normal;
    TBrush fill_{TBrushKind::None, 0xFFFFFFFF};
    std::string styleBookName_;
    TStyleBook* styleBook_ = nullptr;
    TWindowMenu windowMenu_;
    bool keyPassedOn_ = false;
    bool destroyHandlerRun_ = false;
    // Counts showings, so the activation stand-in of an earlier showing does nothing.
    unsigned showings_ = 0;
    bool activatedSinceShown_ = false;
};

} // namespace vorlan

// In a window class's body.
#define VORLAN_FORM(ClassName)                                                                               \
public:                                                                                                      \
    const ::vorlan::HandlerTable& Handlers() const override;                                                 \
                                                                                                             \
private:

// In its source file: the handlers a description may name, one VORLAN_HANDLER(Method) each.
#define VORLAN_FORM_HANDLERS(ClassName, ...)                                                                 \
    const ::vorlan::HandlerTable& ClassName::Handlers() const {                                              \
        using Self [[maybe_unused]] = ClassName;                                                             \
        static const ::vorlan::HandlerTable table{__VA_ARGS__};                                              \
        return table;                                                                                        \
    }

#define VORLAN_HANDLER(Method)                                                                               \
    ::vorlan::HandlerTable::Entry {                                                                          \
#Method, ::vorlan::HandlerTable::Bind < Self>(&Self::Method)                                         \
    }
