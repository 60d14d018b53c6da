#pragma once
// The window's edit boxes and memos seen through the plain interfaces the run controller and the
// logs are written against.

#include "control/RunParameters.h"
#include "engine/RunLogs.h"
#include "platform/windows/Edit.h"
#include "platform/windows/Memo.h"

namespace vorlan {

class EditTextBox : public TextBox {
public:
    explicit EditTextBox(TEdit*& edit) : edit_(edit) {}
    std::string GetText() const override { return edit_->Text(); }
    void SetText(const std::string& text) override { edit_->SetText(text); }

private:
    TEdit*& edit_; // the window finds its controls after these adapters exist
};

class MemoLog : public LogMemo {
public:
    explicit MemoLog(TMemo*& memo) : memo_(memo) {}
    void Add(const std::string& line) override { memo_->Lines().Add(line); }
    void Clear() override { memo_->Lines().Clear(); }

private:
    TMemo*& memo_;
};

} // namespace vorlan
