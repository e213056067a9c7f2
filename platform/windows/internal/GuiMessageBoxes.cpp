/*
 * Shows message boxes as modal Qt dialogs and answers with the Windows id of the button chosen. An
 * object takes over the message box service for its lifetime and puts the previous one back at its
 * end, so nested objects must be destroyed in reverse order of creation. Show builds the box from
 * the request's flags, runs it and finds the id through the button pointers it kept.
 */
#include "platform/windows/GuiMessageBoxes.h"

#include "platform/core/Latin1Text.h"
#include "platform/messages/OwnerWindow.h"
#include "platform/messages/Window.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <vector>

namespace plat {

namespace {

QMessageBox::StandardButton QtButtonOf(int id) {
    switch (id) {
    case IDOK:
        return QMessageBox::Ok;
    case IDCANCEL:
        return QMessageBox::Cancel;
    case IDABORT:
        return QMessageBox::Abort;
    case IDRETRY:
        return QMessageBox::Retry;
    case IDIGNORE:
        return QMessageBox::Ignore;
    case IDYES:
        return QMessageBox::Yes;
    case IDNO:
        return QMessageBox::No;
    default:
        return QMessageBox::NoButton;
    }
}

// The mask drops the button and default bits: MB_YESNO | MB_ICONQUESTION is 0x24, of which 0x20
// remains and selects Question.
QMessageBox::Icon QtIconOf(UINT flags) {
    switch (flags & MB_ICONMASK) {
    case MB_ICONSTOP:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

GuiMessageBoxes::GuiMessageBoxes() {
    previous_ = InstallMessageBoxService(this);
}

GuiMessageBoxes::~GuiMessageBoxes() {
    InstallMessageBoxService(previous_);
}

int GuiMessageBoxes::Show(const MessageBoxRequest& request) {
    // A frame or a dialog as owner: the box belongs to its top-level window.
    QWidget* owner = TopLevelWidgetOf(request.owner);
    QMessageBox box(QtIconOf(request.flags), internal::ToQString(request.caption),
                    internal::ToQString(request.text), QMessageBox::NoButton, owner);
    const int count = MessageBoxButtonCount(request.flags);
    std::vector<std::pair<QPushButton*, int>> buttons;
    for (int i = 0; i < count; ++i) {
        const int id = MessageBoxButtonId(request.flags, i);
        // The box owns the button; the pointer stays valid until Show returns and is what
        // clickedButton() is compared with.
        buttons.emplace_back(box.addButton(QtButtonOf(id)), id);
    }
    const int defaultId = MessageBoxDefaultButton(request.flags);
    for (const auto& [button, id] : buttons) {
        if (id == defaultId) {
            box.setDefaultButton(button);
        }
    }
    // Set before exec(), because changing a window flag hides a widget that is already visible.
    if ((request.flags & (MB_TOPMOST | MB_SYSTEMMODAL)) != 0) {
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (const auto& [button, id] : buttons) {
        if (button == clicked) {
            return id;
        }
    }
    // Closed without a button (Escape or the title bar): Cancel where the set has it, else the
    // single OK, else the default.
    for (const auto& [button, id] : buttons) {
        if (id == IDCANCEL) {
            return IDCANCEL;
        }
    }
    // A count of 1 also guarantees that front() has an element.
    return count == 1 ? buttons.front().second : defaultId;
}

} // namespace plat
