/*
 * Gives screen readers an accessible description of every QLineEdit through a factory registered
 * with QAccessible. LineEditAccessible answers the widget, text and editable-text interfaces by
 * reading and writing the QLineEdit directly. Boxes in any echo mode other than Normal are flagged
 * passwordEdit, and their text queries answer nothing. The style-run query answers a single run
 * over the whole text. InstallLineEditAccessibility registers the factory once.
 */
#include "platform/windows/EditAccessible.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QValidator>

namespace vorlan {

namespace {

class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {
        addControllingSignal(QLatin1String("textChanged(const QString&)"));
        addControllingSignal(QLatin1String("returnPressed()"));
    }

    // Hands out this object for both text interfaces, so a reader's queries land on the overrides
    // below; any other type goes to the widget base.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        // A password box reports its masked display text as the Value, so the real characters are
        // never given out.
        if (t == QAccessible::Value)
            return Readable() ? Edit()->text() : Edit()->displayText();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        QString value = text;
        int position = 0;
        // Text from assistive technology must pass the box's validator as Acceptable or it is
        // dropped; validate may also rewrite value before it is set.
        if (const QValidator* v = Edit()->validator(); v && v->validate(value, position) != QValidator::Acceptable)
            return;
        Edit()->setText(value);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (Edit()->isReadOnly())
            s.readOnly = true;
        else
            s.editable = true;
        s.selectableText = true;
        if (!Readable())
            s.passwordEdit = true;
        return s;
    }

    // The text interface.
    QString attributes(int offset, int* start, int* end) const override {
        // A box has one style throughout: one run over the whole text.
        if (offset < 0 || offset > characterCount()) {
            *start = *end = -1;
            // An offset equal to characterCount(), the place after the last character, is still
            // valid; negative or farther offsets have no run, marked by -1 at both ends.
            return {};
        }
        *start = 0;
        *end = characterCount();
        // Example: for "100", any offset from 0 to 3 yields start 0 and end 3, so a reader joining
        // runs speaks all three characters. The empty string means no attributes.
        return {};
    }
    // Counts UTF-16 units of the real text, even for a password box.
    int characterCount() const override { return static_cast<int>(Edit()->text().size()); }
    QString text(int start, int end) const override {
        if (start > end || !Readable())
            return {};
        // mid clips a range that runs past the end, so only the tail up to the end is answered.
        return Edit()->text().mid(start, end - start);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        // Offset turns the -2 caret request into the caret's index before the base class looks for
        // the boundary. A password box answers an empty string with -1 bounds.
        return Readable() ? QAccessibleTextInterface::textBeforeOffset(Offset(offset), type, start, end)
                          : Nothing(start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        return Readable() ? QAccessibleTextInterface::textAfterOffset(Offset(offset), type, start, end)
                          : Nothing(start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        return Readable() ? QAccessibleTextInterface::textAtOffset(Offset(offset), type, start, end)
                          : Nothing(start, end);
    }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
    QRect characterRect(int offset) const override {
        // Measured from the caret, which the box places where its scrolled text shows it.
        const QRect caret = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // Uses displayText, so masked characters are measured as they are drawn.
        const QString t = Edit()->displayText();
        if (offset < 0 || offset >= t.size())
            return {};
        const QFontMetrics metrics(Edit()->font());
        const int caretAt = Edit()->cursorPosition();
        // Example: with the caret at index 2 and x 40, offset 4 adds the width of characters 2 and
        // 3 to 40, while offset 0 subtracts the width of characters 0 and 1.
        const int x = offset >= caretAt ? caret.x() + metrics.horizontalAdvance(t.mid(caretAt, offset - caretAt))
                                        : caret.x() - metrics.horizontalAdvance(t.mid(offset, caretAt - offset));
        const QRect r(x, caret.y(), metrics.horizontalAdvance(t.at(offset)), caret.height());
        // Reported in screen coordinates, as offsetAtPoint expects them back.
        return QRect(Edit()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        // The screen point is mapped into the box, and Qt picks the nearest caret position.
        return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        // A box has at most one selection; any other index, or no selection at all, answers 0 to
        // 0.
        if (index != 0 || !Edit()->hasSelectedText())
            return;
        *start = Edit()->selectionStart();
        *end = *start + static_cast<int>(Edit()->selectedText().size());
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0)
            Edit()->deselect();
    }
    // Qt takes a start and a length, so the interface's end is turned into end - start.
    void setSelection(int index, int start, int end) override {
        if (index == 0)
            Edit()->setSelection(start, end - start);
    }
    void scrollToSubstring(int start, int end) override {
        // Moving the caret first to end and then to start scrolls the range into view and leaves
        // the caret at start.
        Edit()->setCursorPosition(end);
        Edit()->setCursorPosition(start);
    }

    // The editable text interface.
    void deleteText(int start, int end) override { Edit()->setText(Edit()->text().remove(start, end - start)); }
    // Each edit rewrites the whole text with setText, which moves the caret to the end and clears
    // the undo history.
    void insertText(int offset, const QString& text) override { Edit()->setText(Edit()->text().insert(offset, text)); }
    void replaceText(int start, int end, const QString& text) override {
        Edit()->setText(Edit()->text().replace(start, end - start, text));
    }

private:
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }
    // A password box tells nothing of what it holds.
    bool Readable() const { return Edit()->echoMode() == QLineEdit::Normal; }
    // -2 asks for the caret's place.
    int Offset(int offset) const { return offset == -2 ? cursorPosition() : offset; }
    static QString Nothing(int* start, int* end) {
        *start = *end = -1;
        return {};
    }
};

// Answers only when the class name is QLineEdit and the object really is one; null leaves the
// object to other factories and to Qt's own.
QAccessibleInterface* LineEditFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("QLineEdit"))
        return nullptr;
    auto* edit = qobject_cast<QLineEdit*>(object);
    return edit ? new LineEditAccessible(edit) : nullptr;
}

} // namespace

void InstallLineEditAccessibility() {
    // The lambda runs only the first time, so calling this from every new text box still installs
    // the factory once.
    static const bool installed = [] {
        QAccessible::installFactory(LineEditFactory);
        return true;
    }();
    (void)installed;
}

} // namespace vorlan
