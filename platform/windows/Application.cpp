#include "platform/windows/Application.h"

#include <QApplication>

namespace vorlan {

TApplication& Application() {
    static TApplication application;
    return application;
}

TApplication::~TApplication() {
    // Windows outliving the QApplication cannot be freed safely; Run frees them before it returns.
    if (QCoreApplication::instance())
        DestroyForms();
    else
        for (auto& form : forms_)
            (void)form.release();
}

std::string TApplication::Title() const {
    return title_.empty() ? QApplication::applicationDisplayName().toStdString() : title_;
}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
    TForm* f = form.get();
    forms_.push_back(std::move(form));
    if (!mainForm_) {
        mainForm_ = f;
        f->Show();
    }
}

int TApplication::Run() {
    QApplication::setQuitOnLastWindowClosed(false);
    int code = 0;
    if (mainForm_ && !terminated_) {
        running_ = true;
        code = QApplication::exec();
        running_ = false;
    }
    DestroyForms();
    return code;
}

void TApplication::Terminate() {
    terminated_ = true;
    // Outside the loop an exit would stay pending and end the next modal run at once.
    if (running_)
        QCoreApplication::exit(0);
}

void TApplication::DestroyForms() {
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
        (*it)->BeforeDestruction();
    while (!forms_.empty())
        forms_.pop_back();
    mainForm_ = nullptr;
    terminated_ = false;
}

} // namespace vorlan
