/*
 * Bridges Qt's text documents and the text of a Windows edit control. A line break is one
 * character in the document but two ("\r\n") in Windows text, so both the text and the character
 * positions are converted in each direction. The upper-case and digits-only styles are applied
 * here as well: the multi-line widget changes keys and pasted text before Qt inserts them, and the
 * single-line edit does it in a validator.
 */
#include "platform/windows/internal/EditText.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>

namespace plat::qt {

// Works character by character, so the length never changes. A letter whose capital lies outside
// Latin-1 stays as it is: é becomes É, but ÿ is kept because its capital is U+0178.
QString UpperLatin1(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        const QChar upper = c.toUpper();
        if (upper.unicode() <= 0xFF) {
            c = upper;
        }
    }
    return out;
}

QString WindowsTextOf(const QPlainTextEdit* edit) {
    // The raw text keeps a no-break space (0xA0) as it is; a line break is its paragraph separator.
    QString text = edit->document()->toRawText();
    text.replace(QChar(QChar::ParagraphSeparator), QLatin1String("\r\n"));
    return text;
}

// Lone "\n" characters become line breaks too, so reading the text back gives "\r\n" for them.
void SetWindowsText(QPlainTextEdit* edit, const QString& text) {
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    edit->setPlainText(plain);
}

int WindowsPositionOf(const QPlainTextEdit* edit, int documentPosition) {
    const QTextDocument* doc = edit->document();
    // characterCount includes the final paragraph separator, so an empty document has one
    // character and 0 as its last position.
    const int end = std::max(0, doc->characterCount() - 1);
    const int p = std::clamp(documentPosition, 0, end);
    // Each line before this one adds the "\r" of its break.
    return p + doc->findBlock(p).blockNumber();
}

// The reverse of WindowsPositionOf. Positions past the end give the end of the document.
int DocumentPositionOf(const QPlainTextEdit* edit, int windowsPosition) {
    const QTextDocument* doc = edit->document();
    const int end = std::max(0, doc->characterCount() - 1);
    if (windowsPosition <= 0) {
        return 0;
    }
    // The last line whose start, counted in the Windows text, lies at or before the position:
    // line n starts at its document position + n.
    int low = 0;
    int high = doc->blockCount() - 1;
    while (low < high) {
        // Rounds up so that the range always shrinks: with low 0 and high 1, rounding down would
        // pick 0 again and never finish.
        const int middle = low + (high - low + 1) / 2;
        if (doc->findBlockByNumber(middle).position() + middle <= windowsPosition) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    const QTextBlock block = doc->findBlockByNumber(low);
    const int intoLine = windowsPosition - (block.position() + low);
    const int lineLength = block.length() - 1; // without its separator
    return std::min(block.position() + std::min(intoLine, lineLength), end);
}

// The initial text is set as given; `upperCase` affects only what is typed or pasted later.
MultiLineEditWidget::MultiLineEditWidget(const QString& text, bool upperCase, QWidget* parent)
    : QPlainTextEdit(parent), upperCase_(upperCase) {
    SetWindowsText(this, text);
}

void MultiLineEditWidget::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & Qt::ShiftModifier)) {
        // Shift+Return breaks the line like Return (Qt would insert a line separator inside it).
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier, event->text(),
                        event->isAutoRepeat(), static_cast<quint16>(event->count()));
        QPlainTextEdit::keyPressEvent(&plain);
        // Qt looks at the original event to decide whether the key goes on to the parent, so the
        // copy's result is carried back.
        event->setAccepted(plain.isAccepted());
        return;
    }
    const QString text = event->text();
    if (!upperCase_ || text.isEmpty() || UpperLatin1(text) == text) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // The text of a key event cannot be changed, so a copy with the capital letters goes to Qt.
    // Keys without text, or with text that is already upper case, took the direct way above.
    QKeyEvent upper(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                    event->nativeVirtualKey(), event->nativeModifiers(), UpperLatin1(text),
                    event->isAutoRepeat(), static_cast<quint16>(event->count()));
    QPlainTextEdit::keyPressEvent(&upper);
    event->setAccepted(upper.isAccepted());
}

void MultiLineEditWidget::insertFromMimeData(const QMimeData* source) {
    if (!upperCase_ || source == nullptr || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // Only the plain text is carried over; other formats in the source are dropped.
    QMimeData upper;
    upper.setText(UpperLatin1(source->text()));
    QPlainTextEdit::insertFromMimeData(&upper);
}

SingleLineEditValidator::SingleLineEditValidator(bool upperCase, bool digitsOnly, QObject* parent)
    : QValidator(parent), upperCase_(upperCase), digitsOnly_(digitsOnly) {}

// Invalid makes the line edit refuse the whole change: typing "a" after "12" leaves "12". Empty
// input passes, so the field can be cleared. Upper-casing edits `input` in place and keeps its
// length, so the cursor position still fits.
QValidator::State SingleLineEditValidator::validate(QString& input, int&) const {
    if (digitsOnly_) {
        for (const QChar c : input) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                return Invalid;
            }
        }
    }
    if (upperCase_) {
        input = UpperLatin1(input);
    }
    return Acceptable;
}

} // namespace plat::qt
