#pragma once
// The application: owns every window from its creation to the end, makes the first one the main
// window, and runs the event loop until the main window closes.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windows/Form.h"

namespace vorlan {

class TApplication {
public:
    // The QApplication must exist before the first window is created.
    TApplication() = default;
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Creates a window of class F from its description (creation handler included). The first window
    // created becomes the main window and is shown; the others stay hidden. Throws EFormError for a
    // description that does not load.
    template <class F> F* CreateForm(std::string_view description) {
        auto form = std::make_unique<F>(nullptr);
        form->LoadDescription(description);
        F* result = form.get();
        Adopt(std::move(form));
        return result;
    }

    // Handles events until the main window closes, then frees the windows; answers the exit code.
    int Run();
    // Ends the event loop, also from inside a modal run; before Run, Run returns at once.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // The caption of the application's message boxes; until one is set, the program file's name.
    std::string Title() const;
    void SetTitle(const std::string& title) { title_ = title; }

    TForm* MainForm() const { return mainForm_; }
    const std::vector<std::unique_ptr<TForm>>& Forms() const { return forms_; }
    // Runs each window's destruction handler, newest first, and frees them all.
    void DestroyForms();

private:
    void Adopt(std::unique_ptr<TForm> form);

    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    std::string title_;
    bool terminated_ = false;
    bool running_ = false;
};

// The one application of the program.
TApplication& Application();

} // namespace vorlan
