/*
 * Shows a tip as a frameless top-level QLabel and hangs the list of tools on that label as a
 * property, so list and widget end together. Create comes first: without the label, tools can be
 * neither added nor found and nothing is shown. A tool is found by its pair of window handle and
 * id. New text goes into the label, is measured in the label's font and becomes a size request
 * through SetWindowPos, where a position handler may still change it.
 */
#include "platform/windows/ToolTipCtrl.h"

#include "platform/windows/WindowStyles.h"

#include <QCursor>
#include <QFontMetrics>
#include <QLabel>

#include <vector>

namespace plat {

namespace {
constexpr int kTipPadding = 4; // pixels of margin around the text, each side

struct Tools {
    std::vector<TOOLINFO> tools;
};

QLabel* LabelOf(const Wnd* w) {
    return qobject_cast<QLabel*>(w->GetWidget());
}

Tools* ToolsOf(const Wnd* w) {
    QLabel* l = LabelOf(w);
    return l ? static_cast<Tools*>(l->property("vktTools").value<void*>()) : nullptr;
}
} // namespace

bool ToolTipCtrl::Create(Wnd*, DWORD style) {
    auto* label = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    label->setFrameShape(QFrame::Box);
    // The box frame draws the pixel missing here: 3 of margin and 1 of frame make the 4 of
    // kTipPadding on each side.
    label->setMargin(kTipPadding - 1);
    label->setTextFormat(Qt::PlainText);
    auto* tools = new Tools;
    label->setProperty("vktTools", QVariant::fromValue<void*>(tools));
    // The property holds a bare pointer and frees nothing, so the list is deleted when Qt destroys
    // the label, which may be later than DestroyWindow.
    QObject::connect(label, &QObject::destroyed, [tools] { delete tools; });
    return CreateWindowOnWidget(label, nullptr, 0, WS_POPUP | style, WS_EX_TOPMOST);
}

bool ToolTipCtrl::AddTool(const TOOLINFO& info) {
    Tools* t = ToolsOf(this);
    if (t == nullptr) {
        return false;
    }
    t->tools.push_back(info);
    return true;
}

void ToolTipCtrl::DelTool(HWND hwnd, UINT id) {
    Tools* t = ToolsOf(this);
    if (t == nullptr) {
        return;
    }
    // AddTool accepts the same pair twice, so every entry that matches goes. The tip hides only
    // once no tool at all is left.
    std::erase_if(t->tools, [&](const TOOLINFO& i) { return i.hwnd == hwnd && i.uId == id; });
    if (t->tools.empty() && GetWidget() != nullptr) {
        GetWidget()->hide();
    }
}

void ToolTipCtrl::UpdateTipText(const char* text, HWND hwnd, UINT id) {
    Tools* t = ToolsOf(this);
    QLabel* label = LabelOf(this);
    if (t == nullptr || label == nullptr) {
        return;
    }
    for (TOOLINFO& i : t->tools) {
        if (i.hwnd == hwnd && i.uId == id) {
            i.text = text ? text : "";
            label->setText(QString::fromLatin1(i.text.c_str()));
            // The tip fits itself to its text, through the window's own position change.
            const Size extent = GetTextExtent(i.text.c_str());
            // A text measuring 50 by 13 pixels asks for a tip of 58 by 21.
            SetWindowPos(nullptr, 0, 0, extent.cx + 2 * kTipPadding, extent.cy + 2 * kTipPadding,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

// The first match wins; an unknown tool gives an empty string, which TrackActivate then shows as
// an empty tip.
String ToolTipCtrl::GetToolText(HWND hwnd, UINT id) const {
    if (Tools* t = ToolsOf(this)) {
        for (const TOOLINFO& i : t->tools) {
            if (i.hwnd == hwnd && i.uId == id) {
                return i.text;
            }
        }
    }
    return String();
}

void ToolTipCtrl::TrackPosition(int screenX, int screenY) {
    SetWindowPos(nullptr, screenX, screenY, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ToolTipCtrl::TrackActivate(bool activate, HWND hwnd, UINT id) {
    QLabel* label = LabelOf(this);
    if (label == nullptr) {
        return;
    }
    if (!activate) {
        label->hide();
        return;
    }
    const String text = GetToolText(hwnd, id);
    label->setText(QString::fromLatin1(text.c_str()));
    const Size extent = GetTextExtent(text.c_str());
    SetWindowPos(nullptr, 0, 0, extent.cx + 2 * kTipPadding, extent.cy + 2 * kTipPadding,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Without this, showing the tip could take the activation from the window the user is working
    // in.
    label->setAttribute(Qt::WA_ShowWithoutActivating, true);
    label->show();
}

Point ToolTipCtrl::GetCursorPosition() {
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

Size ToolTipCtrl::GetTextExtent(const char* text) const {
    QLabel* label = LabelOf(this);
    if (label == nullptr) {
        return {};
    }
    const QFontMetrics metrics(label->font());
    const QString s = QString::fromLatin1(text ? text : "");
    return {metrics.horizontalAdvance(s), metrics.height()};
}

} // namespace plat
