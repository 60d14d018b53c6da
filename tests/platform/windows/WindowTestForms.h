#pragma once
// Window classes and helpers for the window layer's tests.

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <string>
#include <vector>

#include "platform/controls/PaintClasses.h"
#include "platform/windows/Application.h"
#include "platform/windows/Dialogs.h"
#include "platform/windows/Form.h"
#include "platform/windows/WindowClasses.h"

namespace vorlan::testing {

// A window whose handlers write what happened into a log.
class TLogForm : public TForm {
    VORLAN_FORM(TLogForm)
public:
    using TForm::TForm;

    std::vector<std::string> log;
    // Keys KeyDown saw, and keys that reached the default handling.
    std::vector<int> keysSeen;
    std::vector<int> keysPassedOn;
    // Keys this window keeps from its controls, as the main window keeps its menu commands.
    int swallowFrom = 11024;
    int swallowTo = 11033;

    void FormCreate(TBaseObject&);
    void FormDestroy(TBaseObject&) { destroyed.push_back(Name()); }
    // Names of the windows whose destruction handler ran, across windows (the log goes with its window).
    static inline std::vector<std::string> destroyed;
    void FormActivate(TBaseObject&) { log.push_back("activate"); }
    void FormClose(TBaseObject&) { log.push_back("close"); }
    void ButtonClick(TBaseObject& sender) { log.push_back("click " + sender.Name()); }
    void FailingClick() { throw std::runtime_error("Invalid value"); }
    void CloseClick() { Close(); }
    void FreeSenderClick(TBaseObject& sender) {
        log.push_back("free " + sender.Name());
        delete &sender;
    }

    void KeyDown(int& key, char32_t& keyChar, TShiftState shift) override {
        keysSeen.push_back(key);
        if (key >= swallowFrom && key <= swallowTo) {
            key -= TWindowMenu::KeyOffset;
            return;
        }
        TForm::KeyDown(key, keyChar, shift);
    }

protected:
    void PassKeyToControls(int& key, char32_t& keyChar, TShiftState shift) override {
        keysPassedOn.push_back(key);
        TForm::PassKeyToControls(key, keyChar, shift);
    }
};

// Registers every class a description may name, once.
inline void RegisterAllWindowClasses() {
    static const bool done = [] {
        RegisterPaintClasses();
        RegisterWindowClasses();
        return true;
    }();
    (void)done;
}

// Message dialogs land here instead of on the screen.
struct CapturedDialogs {
    std::vector<std::string> texts;
    std::vector<TMsgDlgType> types;
    CapturedDialogs() {
        SetMessagePresenter([this](const std::string& text, TMsgDlgType type) {
            texts.push_back(text);
            types.push_back(type);
        });
    }
    ~CapturedDialogs() { SetMessagePresenter({}); }
};

// The open popup menu's entry with this text, or nullptr.
inline QAction* MenuEntry(const QString& text) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

inline void CloseOpenMenu() {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        menu->close();
}

} // namespace vorlan::testing
