/*
 * Carries Windows edit control calls over to two Qt widgets: QLineEdit for a single line,
 * QPlainTextEdit for several. The methods cast the current widget to find out which one is there;
 * when neither fits, setters do nothing and getters return a default. Multi-line positions pass
 * through qt::DocumentPositionOf on the way in and qt::WindowsPositionOf on the way out, because a
 * Qt document counts a line break as one character.
 */
#include "platform/windows/Edit.h"

#include "platform/windows/internal/EditText.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace plat {

void Edit::SetSel(int start, int end) {
    QWidget* w = GetWidget();
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        const int length = static_cast<int>(e->text().size());
        // With 5 characters, SetSel(2, -1) makes end 5 and selects 3 characters from 2. A start
        // beyond end is pulled back to end, which leaves an empty selection there.
        if (end < 0 || end > length) {
            end = length;
        }
        start = std::clamp(start, 0, end);
        e->setSelection(start, end - start);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        // Positions count in the text with "\r\n" breaks; the caret is scrolled into view.
        QTextCursor c = p->textCursor();
        // characterCount includes the document's closing paragraph separator, which is not text,
        // hence the minus one.
        const int length = static_cast<int>(p->document()->characterCount()) - 1;
        const int to = end < 0 ? length : qt::DocumentPositionOf(p, end);
        const int from = std::min(qt::DocumentPositionOf(p, std::max(start, 0)), to);
        // The first call moves anchor and caret together; the second moves the caret alone, so the
        // caret ends at the selection's end.
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        p->setTextCursor(c);
    }
}

void Edit::GetSel(int& start, int& end) const {
    start = end = 0;
    QWidget* w = GetWidget();
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->hasSelectedText()) {
            start = e->selectionStart();
            end = e->selectionEnd();
        } else {
            // QLineEdit's selectionStart is -1 without a selection, so the caret position stands
            // in for both ends.
            start = end = e->cursorPosition();
        }
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        start = qt::WindowsPositionOf(p, p->textCursor().selectionStart());
        end = qt::WindowsPositionOf(p, p->textCursor().selectionEnd());
    }
}

void Edit::SetReadOnly(bool readOnly) {
    QWidget* w = GetWidget();
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setReadOnly(readOnly);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        p->setReadOnly(readOnly);
    }
}

bool Edit::IsReadOnly() const {
    QWidget* w = GetWidget();
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        return e->isReadOnly();
    }
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        return p->isReadOnly();
    }
    return false;
}

void Edit::LimitText(int maxChars) {
    if (auto* e = qobject_cast<QLineEdit*>(GetWidget())) {
        // QLineEdit cuts text already longer than the new limit. Zero or less restores 32767, Qt's
        // default maximum.
        e->setMaxLength(maxChars > 0 ? maxChars : 32767);
    }
}

int Edit::GetLineCount() const {
    if (auto* p = qobject_cast<QPlainTextEdit*>(GetWidget())) {
        // Blocks are paragraphs: a wrapped line adds none, and an empty document has one.
        return p->blockCount();
    }
    return 1;
}

} // namespace plat
