/*
 * Appends program lines to a plain-text editor in batches: Add queues lines and schedules one
 * zero-delay flush, Flush joins them into a single insertion, and Count, operator[] and Text flush
 * first so they see every queued line. blank_ tells an empty document holding no line from one
 * holding a single empty line; adding_ keeps the contents-changed handler from recomputing it
 * during the memo's own edits, which set it themselves.
 */
#include "platform/windows/Memo.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

namespace vorlan {

VORLAN_DEFINE_CLASS(TMemo, [](ClassInfo& c) {
    c.Object("Font", &TMemo::Font);
    c.Property("ReadOnly", &TMemo::ReadOnly, &TMemo::SetReadOnly);
    c.Property("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap);
})

TMemo::TMemo(TBaseObject* owner)
    : TNativeControl(owner, new QPlainTextEdit), lines_(*this),
      font_([this] { Editor()->setFont(font_.ToQFont()); }) {
    Editor()->setFont(font_.ToQFont());
    Editor()->setLineWrapMode(QPlainTextEdit::NoWrap);
    Editor()->setUndoRedoEnabled(false); // an undo stack would grow with every appended log line
    // Only edits not made through TMemoLines, such as the user's typing, recompute blank_ here.
    QObject::connect(Editor()->document(), &QTextDocument::contentsChanged, Editor(), [this] {
        if (!adding_)
            blank_ = Editor()->document()->isEmpty();
    });
}

QPlainTextEdit* TMemo::Editor() const {
    return WidgetAs<QPlainTextEdit>();
}

bool TMemo::ReadOnly() const {
    return Editor()->isReadOnly();
}

void TMemo::SetReadOnly(bool readOnly) {
    Editor()->setReadOnly(readOnly);
}

bool TMemo::WordWrap() const {
    return Editor()->lineWrapMode() == QPlainTextEdit::WidgetWidth;
}

void TMemo::SetWordWrap(bool wrap) {
    Editor()->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMemoLines::Add(const std::string& line) {
    pending_.push_back(line);
    if (!flushScheduled_) {
        flushScheduled_ = true;
        // The timer's context is the editor, so it is dropped if the editor is destroyed first;
        // flushScheduled_ keeps one timer per batch.
        QTimer::singleShot(0, memo_.Editor(), [this] { Flush(); });
    }
}

void TMemoLines::Flush() const {
    flushScheduled_ = false;
    if (pending_.empty())
        return;
    QString text;
    for (const std::string& line : pending_) {
        // Comparing addresses puts a break before every line but the first, even when lines
        // repeat.
        if (&line != &pending_.front())
            text += '\n';
        text += QString::fromStdString(line);
    }
    pending_.clear();
    memo_.adding_ = true;
    QPlainTextEdit* editor = memo_.Editor();
    if (!memo_.blank_ && editor->document()->isEmpty()) {
        // The one empty line there: the editor would write into it instead of after it.
        QTextCursor end(editor->document());
        end.movePosition(QTextCursor::End);
        end.insertBlock();
        end.insertText(text);
    } else {
        // One call for all the lines: the editor lays them out once.
        editor->appendPlainText(text);
    }
    memo_.adding_ = false;
    memo_.blank_ = false;
}

void TMemoLines::Clear() {
    // The offspring log is cleared before every generation; an empty editor need not hear of it.
    if (pending_.empty() && memo_.blank_ && memo_.Editor()->document()->isEmpty())
        return;
    pending_.clear();
    memo_.adding_ = true;
    memo_.Editor()->clear();
    memo_.adding_ = false;
    memo_.blank_ = true;
}

int TMemoLines::Count() const {
    Flush();
    // An empty document still reports one block, so blank_ picks 0 or 1: after Add("") the
    // document is empty yet Count is 1.
    return memo_.blank_ ? 0 : memo_.Editor()->document()->blockCount();
}

std::string TMemoLines::operator[](int index) const {
    if (index < 0 || index >= Count())
        return {};
    return memo_.Editor()->document()->findBlockByNumber(index).text().toStdString();
}

std::string TMemoLines::Text() const {
    std::string text;
    // Count flushes on each pass, but after the first it finds nothing pending.
    for (int i = 0; i < Count(); ++i)
        text += (*this)[i] + "\n";
    return text;
}

} // namespace vorlan
