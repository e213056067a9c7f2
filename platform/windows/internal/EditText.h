// The text of an edit control as Windows keeps it. A multi-line edit's lines end in "\r\n" in its
// text and in every position counted in it (a selection's ends, a caret), while Qt's document
// keeps one separator per line break; these map one onto the other. Upper-case edits
// (ES_UPPERCASE) turn the letters typed or pasted into capitals before the change is announced.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QValidator>

namespace plat::qt {

// Each letter that has a capital in Latin-1 as that capital (letter by letter: "ß" and "ÿ" stay).
QString UpperLatin1(const QString& text);

// The multi-line edit's text with "\r\n" line breaks.
QString WindowsTextOf(const QPlainTextEdit* edit);
// Sets the text from one with "\r\n" line breaks (a lone "\r" or "\n" breaks the line as well, and
// reads back as "\r\n").
void SetWindowsText(QPlainTextEdit* edit, const QString& text);
// A position in the document as a position in the Windows text, and back. A position between the
// "\r" and the "\n" of a break is the end of its line; a position past the end is the end.
int WindowsPositionOf(const QPlainTextEdit* edit, int documentPosition);
int DocumentPositionOf(const QPlainTextEdit* edit, int windowsPosition);

// The widget of a multi-line edit: Qt's, with ES_UPPERCASE's capitals for typed and pasted text.
class MultiLineEditWidget : public QPlainTextEdit {
public:
    MultiLineEditWidget(const QString& text, bool upperCase, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool upperCase_;
};

// The input rule of a single-line edit: capitals (ES_UPPERCASE), digits only (ES_NUMBER). The line
// edit applies it to typed and pasted text before it reports the change.
class SingleLineEditValidator : public QValidator {
public:
    SingleLineEditValidator(bool upperCase, bool digitsOnly, QObject* parent);
    State validate(QString& input, int& position) const override;

private:
    bool upperCase_;
    bool digitsOnly_;
};

} // namespace plat::qt
