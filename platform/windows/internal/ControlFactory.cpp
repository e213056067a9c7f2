/*
 * Turns one item of a dialog template into a working control. The item's class name picks a row of
 * a table; that row makes both the plain control object and the Qt widget, so NewControlObject and
 * CreateControlWindow agree on which classes exist. CreateControlWindow then ties the widget to
 * the Wnd, turns the widget's signals into Windows notifications, and sets its place, focus policy
 * and visibility. Radio buttons depend on state the caller passes from one item to the next, so
 * the items of a dialog have to be created in template order with the same RadioGroupState.
 */
#include "platform/windows/internal/ControlFactory.h"

#include "platform/drawing/ResourceStore.h"
#include "platform/drawing/Resources.h"
#include "platform/windows/Button.h"
#include "platform/windows/ComboBox.h"
#include "platform/windows/Edit.h"
#include "platform/windows/ListBox.h"
#include "platform/windows/ProgressCtrl.h"
#include "platform/windows/ScrollBar.h"
#include "platform/windows/SliderCtrl.h"
#include "platform/windows/SpinButtonCtrl.h"
#include "platform/windows/Static.h"
#include "platform/windows/WindowStyles.h"
#include "platform/windows/internal/ControlWidgets.h"
#include "platform/windows/internal/EditText.h"
#include "platform/windows/internal/WndImpl.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace plat::qt {

namespace {

// The signal handlers below capture the handle, not a Wnd pointer, and look it up at each
// notification. A handler that notifies twice looks it up again, because the owner's code may have
// run in between.
Wnd* Live(HWND h) {
    return LookupHandle(h);
}

// Makes the widget that fits the button type and hands it back through `out`. `radios` is read and
// written only for radio buttons, and must not be null for them.
void MakeButton(const DialogItemTemplate& item, QWidget* parentWidget, QWidget** out,
                RadioGroupState* radios) {
    // Button types are numbers in the low bits, not flags, so the masked value is compared whole:
    // BS_GROUPBOX (7) contains the bits of BS_AUTOCHECKBOX (3), and a bit test would confuse them.
    const DWORD type = item.style & BS_TYPEMASK;
    const QString text = QString::fromLatin1(item.text.c_str());
    QWidget* w = nullptr;
    if (type == BS_GROUPBOX) {
        auto* g = new QGroupBox(text, parentWidget);
        // A group box takes no mouse input: clicks reach what lies under it (the strips placed in it).
        g->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        g->setFocusPolicy(Qt::NoFocus);
        w = g;
    } else if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX) {
        w = new QCheckBox(text, parentWidget);
    } else if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) {
        auto* r = new QRadioButton(text, parentWidget);
        // Qt would otherwise make all radio buttons of one parent exclude each other; here the
        // button group alone decides that.
        r->setAutoExclusive(false);
        // A radio button with WS_GROUP, or the first one of the dialog, starts a group, and later
        // radio buttons join it. With A (WS_GROUP), B, C (WS_GROUP), D the groups are A+B and C+D.
        if ((item.style & WS_GROUP) || radios->group == nullptr) {
            radios->group = new QButtonGroup(parentWidget);
            // The button that starts the group settles this for all its members. A group started
            // by BS_RADIOBUTTON is not exclusive, since its owner does the checking.
            radios->group->setExclusive(type == BS_AUTORADIOBUTTON);
        }
        radios->group->addButton(r);
        w = r;
    } else {
        // BS_OWNERDRAW buttons come here too: ButtonWidget looks at the window's style each time
        // it paints.
        auto* p = new ButtonWidget(text, parentWidget);
        // In a QDialog a push button is auto-default unless told otherwise and becomes the default
        // when focused; with this off, only BS_DEFPUSHBUTTON makes one the default.
        p->setAutoDefault(false);
        p->setDefault(type == BS_DEFPUSHBUTTON);
        if (item.style & BS_PUSHLIKE) {
            p->setCheckable(true);
        }
        w = p;
    }
    // A right-to-left layout moves the box or circle to the right of its text.
    if (item.style & BS_LEFTTEXT) {
        w->setLayoutDirection(Qt::RightToLeft);
    }
    *out = w;
}

// ES_MULTILINE chooses between two unrelated Qt classes, so each branch applies the upper-case
// rule its own way: the multi-line widget does it itself, the single-line one through a validator.
void MakeEdit(const DialogItemTemplate& item, QWidget* parentWidget, QWidget** out) {
    const QString text = QString::fromLatin1(item.text.c_str());
    // ES_RIGHT is tested first and so wins if ES_CENTER is set as well; left is what remains when
    // neither bit is set.
    const Qt::Alignment align = (item.style & ES_RIGHT)    ? Qt::AlignRight
                                : (item.style & ES_CENTER) ? Qt::AlignHCenter
                                                           : Qt::AlignLeft;
    const bool upper = (item.style & ES_UPPERCASE) != 0;
    if (item.style & ES_MULTILINE) {
        auto* p = new MultiLineEditWidget(text, upper, parentWidget);
        p->setReadOnly(item.style & ES_READONLY);
        *out = p;
    } else {
        auto* e = new QLineEdit(text, parentWidget);
        e->setAlignment(align | Qt::AlignVCenter);
        e->setReadOnly(item.style & ES_READONLY);
        e->setMaxLength(32767);
        const bool digitsOnly = (item.style & ES_NUMBER) != 0;
        // The validator is a child of the line edit and is deleted with it. Without either style
        // none is installed and the text is accepted as typed.
        if (upper || digitsOnly) {
            e->setValidator(new SingleLineEditValidator(upper, digitsOnly, e));
        }
        *out = e;
    }
}

// One QLabel serves for text, pictures, rectangles and frames. For the types that show no text,
// the item's text is put in first and cleared again in the branch of that type.
void MakeStatic(const DialogItemTemplate& item, QWidget* parentWidget, QWidget** out) {
    auto* l = new QLabel(QString::fromLatin1(item.text.c_str()), parentWidget);
    // A QLabel guesses the format by default and would render a text such as "<b>" as markup.
    l->setTextFormat(Qt::PlainText);
    l->setFocusPolicy(Qt::NoFocus);
    const DWORD type = item.style & SS_TYPEMASK;
    Qt::Alignment align = type == SS_CENTER  ? Qt::AlignHCenter
                          : type == SS_RIGHT ? Qt::AlignRight
                                             : Qt::AlignLeft;
    align |= (item.style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop;
    if (type == SS_BITMAP || type == SS_ICON) {
        // Pictures start at the top left corner, which overrides the alignment worked out above.
        // The text is cleared because it is a resource number and not something to show.
        align = Qt::AlignLeft | Qt::AlignTop;
        l->setText(QString());
        // An icon static's text names the icon resource, shown at its large size.
        bool isNumber = false;
        // Only a decimal number counts. For empty text or a name isNumber stays false, and the
        // label is left without a picture; a number with no matching resource ends the same way.
        const UINT iconId = QString::fromLatin1(item.text.c_str()).toUInt(&isNumber);
        // A bitmap static's text names the bitmap resource, shown at its own size.
        if (type == SS_BITMAP && isNumber) {
            if (const QImage* image = internal::FindBitmapResource(iconId)) {
                l->setPixmap(QPixmap::fromImage(*image));
            }
        }
        if (type == SS_ICON && isNumber) {
            const Icon icon = LoadIcon(iconId);
            if (!icon.IsNull()) {
                const Size size = icon.GetSize(ICON_BIG);
                l->setPixmap(icon.ToQIcon().pixmap(size.cx, size.cy));
            }
        }
    }
    l->setAlignment(align);
    // A label does not fill its own background by default, so the white palette colour shows only
    // together with the auto-fill below.
    if (type == SS_WHITERECT) {
        QPalette white = l->palette();
        white.setColor(QPalette::Window, Qt::white);
        l->setPalette(white);
        l->setBackgroundRole(QPalette::Window);
        l->setAutoFillBackground(true);
        l->setText(QString());
    } else if (type == SS_BLACKFRAME) {
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        l->setText(QString());
    } else if (type == SS_ETCHEDFRAME) {
        l->setFrameStyle(QFrame::Box | QFrame::Sunken);
        // The three types above decide the frame first; SS_SUNKEN is a separate flag and takes
        // effect only for the remaining types.
        l->setText(QString());
    } else if (item.style & SS_SUNKEN) {
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    // Without SS_NOTIFY the label lets mouse events through to the widget beneath it.
    if (!(item.style & SS_NOTIFY)) {
        l->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    }
    internal::LetStaticTextReachPastItsRect(l);
    *out = l;
}

// Adapts MakeButton's out parameter to the makeWidget signature that the class table needs. The
// edit and static versions do the same and leave the radio state unnamed because they do not use
// it.
QWidget* MakeButtonWidget(const DialogItemTemplate& item, QWidget* parent, RadioGroupState* radios) {
    QWidget* w = nullptr;
    MakeButton(item, parent, &w, radios);
    return w;
}

QWidget* MakeEditWidget(const DialogItemTemplate& item, QWidget* parent, RadioGroupState*) {
    QWidget* w = nullptr;
    MakeEdit(item, parent, &w);
    return w;
}

QWidget* MakeStaticWidget(const DialogItemTemplate& item, QWidget* parent, RadioGroupState*) {
    QWidget* w = nullptr;
    MakeStatic(item, parent, &w);
    return w;
}

QWidget* MakeComboBoxWidget(const DialogItemTemplate& item, QWidget* parent, RadioGroupState*) {
    auto* c = new ComboWidget(parent);
    // The low two bits hold the combo type as a number. CBS_DROPDOWNLIST (3) contains the bits of
    // both CBS_SIMPLE (1) and CBS_DROPDOWN (2), so the masked value is compared instead of testing
    // bits.
    c->setEditable((item.style & 0x3) == CBS_DROPDOWN || (item.style & 0x3) == CBS_SIMPLE);
    // The template's initial list, in order, each item's value 0; no item is selected, as on Windows.
    for (const String& entry : item.strings) {
        c->addItem(QString::fromLatin1(entry.c_str()), QVariant::fromValue<qlonglong>(0));
    }
    // Qt selects the first item added to an empty combo box, so the selection has to be cleared
    // after the list is filled.
    c->setCurrentIndex(-1);
    return c;
}

QWidget* MakeListBoxWidget(const DialogItemTemplate&, QWidget* parent, RadioGroupState*) {
    auto* l = new QListWidget(parent);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    return l;
}

// The bar starts with an empty range, the very case for which ScrollBarWidget handles mouse
// presses itself.
QWidget* MakeScrollBarWidget(const DialogItemTemplate& item, QWidget* parent, RadioGroupState*) {
    auto* s = new ScrollBarWidget((item.style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
    s->setRange(0, 0);
    return s;
}

// The page step of 20 is a fifth of the range 0 to 100, the same page SliderWidget's key handling
// works out while its pageSize is 0.
QWidget* MakeSliderWidget(const DialogItemTemplate& item, QWidget* parent, RadioGroupState*) {
    auto* s = new SliderWidget((item.style & TBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
    s->setRange(0, 100);
    s->setPageStep(20);
    // TBS_NOTICKS wins over TBS_AUTOTICKS; with neither style set no ticks are drawn either.
    if (!(item.style & TBS_NOTICKS) && (item.style & TBS_AUTOTICKS)) {
        s->setTickPosition((item.style & TBS_BOTH) ? QSlider::TicksBothSides : QSlider::TicksBelow);
        s->setTickInterval(1);
    }
    return s;
}

QWidget* MakeSpinWidget(const DialogItemTemplate& item, QWidget* parent, RadioGroupState*) {
    return new SpinWidget((item.style & UDS_HORZ) != 0, parent);
}

QWidget* MakeProgressWidget(const DialogItemTemplate& item, QWidget* parent, RadioGroupState*) {
    auto* p = new QProgressBar(parent);
    p->setRange(0, 100);
    p->setValue(0);
    p->setTextVisible(false);
    if (item.style & PBS_VERTICAL) {
        p->setOrientation(Qt::Vertical);
    }
    return p;
}

// Gives every control type a maker of the same function type, so that a table row can hold it as a
// plain pointer.
template <typename T> std::unique_ptr<Wnd> NewObject() {
    return std::make_unique<T>();
}

// Marks a class that reports no focus changes. Zero could not serve, as it is a real notification
// code (BN_CLICKED).
constexpr UINT kNoFocusCode = 0xFFFF;

// Every control class a dialog template names: its object, its widget, and the notification codes
// of its focus changes (buttons report them only with BS_NOTIFY).
struct ControlClass {
    const char* name;
    std::unique_ptr<Wnd> (*newObject)();
    QWidget* (*makeWidget)(const DialogItemTemplate& item, QWidget* parent, RadioGroupState* radios);
    UINT setFocusCode;
    UINT killFocusCode;
    bool focusCodesNeedNotify;
};

// Names are in upper case because FindControlClass upper-cases the name it looks for and then
// compares exactly. The object and the widget of a row belong together: SpinWidget::Step, for one,
// works only with a SpinButtonCtrl.
const ControlClass kControlClasses[] = {
    {"BUTTON", NewObject<Button>, MakeButtonWidget, BN_SETFOCUS, BN_KILLFOCUS, true},
    {"EDIT", NewObject<Edit>, MakeEditWidget, EN_SETFOCUS, EN_KILLFOCUS, false},
    {"STATIC", NewObject<Static>, MakeStaticWidget, kNoFocusCode, kNoFocusCode, false},
    {"COMBOBOX", NewObject<ComboBox>, MakeComboBoxWidget, CBN_SETFOCUS, CBN_KILLFOCUS, false},
    {"LISTBOX", NewObject<ListBox>, MakeListBoxWidget, kNoFocusCode, kNoFocusCode, false},
    {"SCROLLBAR", NewObject<ScrollBar>, MakeScrollBarWidget, kNoFocusCode, kNoFocusCode, false},
    {"MSCTLS_TRACKBAR32", NewObject<SliderCtrl>, MakeSliderWidget, kNoFocusCode, kNoFocusCode, false},
    {"MSCTLS_UPDOWN32", NewObject<SpinButtonCtrl>, MakeSpinWidget, kNoFocusCode, kNoFocusCode, false},
    {"MSCTLS_PROGRESS32", NewObject<ProgressCtrl>, MakeProgressWidget, kNoFocusCode, kNoFocusCode, false},
};

// The class a template names, case ignored; null for a class the layer does not make.
const ControlClass* FindControlClass(const String& className) {
    String cls = className;
    cls.MakeUpper();
    for (const ControlClass& c : kControlClasses) {
        if (cls == c.name) {
            return &c;
        }
    }
    return nullptr;
}

} // namespace

// Worked out once, at the first call, and kept for the life of the program. QFontMetrics needs the
// Qt application object, so that must exist before the first call.
const QFont& DialogFont() {
    static const QFont font = [] {
        QFont f("Liberation Sans");
        f.setStyleHint(QFont::SansSerif);
        f.setHintingPreference(QFont::PreferFullHinting);
        // The smallest size is the fallback, so there is a result even if no size passes the test
        // below.
        QFont best = f;
        best.setPixelSize(8);
        const QString letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
        for (int px = 8; px <= 13; ++px) {
            f.setPixelSize(px);
            const QFontMetrics m(f);
            // Average width of the 52 letters, rounded to the nearest pixel. An advance of 312
            // gives 312 / 26 = 12 and (12 + 1) / 2 = 6, which fits a base unit of 6; 338 gives 13
            // and then 7, which is too wide.
            const int average = (m.horizontalAdvance(letters) / 26 + 1) / 2;
            // Sizes rise, so the last one that fits both limits is kept.
            if (average <= kDialogBaseUnitX && m.height() <= kDialogBaseUnitY) {
                best = f;
            }
        }
        return best;
    }();
    return font;
}

// The object has no window yet; CreateControlWindow gives it one.
std::unique_ptr<Wnd> NewControlObject(const String& className) {
    const ControlClass* c = FindControlClass(className);
    return c != nullptr ? c->newObject() : nullptr;
}

// Returns false before anything is made if the Wnd already has a window, the parent has no widget
// or the class is unknown, so a failed call leaves nothing to undo. The steps after that are
// ordered: widget, window, signals, placement, visibility.
bool CreateControlWindow(Wnd* wnd, const DialogItemTemplate& item, const Rect& pixels, Wnd* parent,
                         RadioGroupState* radios) {
    if (wnd == nullptr || parent == nullptr || parent->GetWidget() == nullptr || wnd->IsWindow()) {
        return false;
    }
    QWidget* parentWidget = parent->GetWidget();
    const ControlClass* c = FindControlClass(item.className);
    if (c == nullptr) {
        return false;
    }
    QWidget* w = c->makeWidget(item, parentWidget, radios);
    // BS_NOTIFY is looked at only for buttons, since the same bit has other meanings in the styles
    // of other classes. A button without it gets kNoFocusCode twice; an edit gets its EN_ codes
    // regardless.
    const bool reportsFocus = !c->focusCodesNeedNotify || (item.style & BS_NOTIFY) != 0;
    const UINT setFocusCode = reportsFocus ? c->setFocusCode : kNoFocusCode;
    const UINT killFocusCode = reportsFocus ? c->killFocusCode : kNoFocusCode;
    const DWORD style = item.style | WS_CHILD;
    // Has to come before the connections below, which capture the handle it gives the Wnd. The
    // widget already holds its template text and list by now, so filling those in sends no
    // notifications.
    wnd->CreateWindowOnWidget(w, parent, static_cast<UINT>(item.id), style, 0);
    Wnd::Impl* impl = wnd->GetImpl();
    impl->setFocusCode = setFocusCode;
    impl->killFocusCode = killFocusCode;
    const HWND h = wnd->GetSafeHwnd();

    // Notifications of the user's actions.
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        const DWORD type = item.style & BS_TYPEMASK;
        const bool manual = type == BS_CHECKBOX || type == BS_RADIOBUTTON;
        if (type == BS_CHECKBOX) {
            b->setCheckable(true);
        }
        // The button is also the context object, so the connection ends with it. Setting the check
        // state from code does not emit clicked and so reports nothing.
        QObject::connect(b, &QAbstractButton::clicked, b, [h, b, manual](bool) {
            if (manual) {
                // Qt has already toggled the button when clicked arrives. Toggling it back with
                // signals blocked lets the owner find the old state during BN_CLICKED: an
                // unchecked box is still unchecked.
                const QSignalBlocker quiet(b);
                b->setChecked(!b->isChecked()); // a plain check box or radio button waits for its owner
            }
            NotifyCommand(Live(h), BN_CLICKED);
        });
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // textChanged also fires when code sets the text, so the owner hears of those changes too.
        // EN_UPDATE goes out before EN_CHANGE, as on Windows.
        QObject::connect(e, &QLineEdit::textChanged, e, [h] {
            NotifyCommand(Live(h), EN_UPDATE);
            NotifyCommand(Live(h), EN_CHANGE);
        });
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        QObject::connect(p, &QPlainTextEdit::textChanged, p, [h] {
            NotifyCommand(Live(h), EN_UPDATE);
            NotifyCommand(Live(h), EN_CHANGE);
        });
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // Qt emits activated only for the user's choice, even of the item already selected; a
        // selection made by code sends nothing.
        QObject::connect(c, &QComboBox::activated, c, [h](int) { NotifyCommand(Live(h), CBN_SELCHANGE); });
        if (c->isEditable()) {
            QObject::connect(c->lineEdit(), &QLineEdit::textEdited, c,
                             [h] { NotifyCommand(Live(h), CBN_EDITCHANGE); });
        }
    } else if (auto* l = qobject_cast<QListWidget*>(w)) {
        if (item.style & LBS_NOTIFY) {
            QObject::connect(l, &QListWidget::itemSelectionChanged, l,
                             [h] { NotifyCommand(Live(h), LBN_SELCHANGE); });
            QObject::connect(l, &QListWidget::itemDoubleClicked, l,
                             [h] { NotifyCommand(Live(h), LBN_DBLCLK); });
        }
    } else if (auto* s = qobject_cast<QScrollBar*>(w); s != nullptr && !dynamic_cast<SliderWidget*>(w)) {
        const bool vertical = s->orientation() == Qt::Vertical;
        QObject::connect(s, &QAbstractSlider::actionTriggered, s, [h, s, vertical](int action) {
            // Qt emits this signal after moving the slider position but before applying it as the
            // value. With value 10 and a step of 1, `wanted` is 11; putting the position back to
            // 10 keeps the bar still until the owner sets it. A drag needs `wanted` read first, or
            // the thumb's place would be lost.
            const int wanted = s->sliderPosition();
            const UINT code = ScrollCodeOf(action);
            if (code == SB_ENDSCROLL) {
                return;
            }
            s->setSliderPosition(s->value()); // the owner moves the bar
            NotifyScroll(Live(h), vertical, code, code == SB_THUMBTRACK ? wanted : 0);
        });
    }

    // Placement: template order is z-order from the top, so each new control goes below the others.
    int width = pixels.Width();
    int height = pixels.Height();
    if (qobject_cast<QComboBox*>(w) != nullptr) {
        height = w->sizeHint().height(); // the template's height includes the dropped list
        // ComboWidget::showPopup reads this back. A template height of 100 with a box 22 high
        // gives a 22 pixel widget and keeps 100 for the list.
        w->setProperty(kDroppedHeightProperty, pixels.Height());
    }
    if (auto* l = qobject_cast<QLabel*>(w);
        l != nullptr && (item.style & SS_TYPEMASK) == SS_BITMAP && !l->pixmap().isNull()) {
        // A bitmap static takes its bitmap's size, whatever the template gives it.
        width = l->pixmap().width();
        height = l->pixmap().height();
    }
    w->setGeometry(pixels.left, pixels.top, width, height);
    w->lower();
    // Without WS_TABSTOP a control can still take the focus by a click, but Tab skips it. Widgets
    // that refuse focus altogether are left that way.
    if (!(item.style & WS_TABSTOP) && w->focusPolicy() != Qt::NoFocus) {
        w->setFocusPolicy(Qt::ClickFocus);
    }
    if (qobject_cast<QGroupBox*>(w) == nullptr && qobject_cast<QLabel*>(w) == nullptr &&
        (item.style & WS_TABSTOP)) {
        w->setFocusPolicy(Qt::StrongFocus);
    }
    // Comes last so that the control appears at its final place. Hiding it explicitly also keeps
    // it hidden when its parent is shown.
    w->setVisible((item.style & WS_VISIBLE) != 0);
    return true;
}

} // namespace plat::qt
