#include "platform/windows/Static.h"

#include "platform/windows/internal/WndImpl.h"

#include <QFontMetrics>
#include <QGraphicsEffect>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include <algorithm>

namespace plat {

namespace {

// Draws a text static in its parent's clip. Qt keeps a widget's painting inside its rectangle;
// an effect may paint around it, so the label is drawn as it draws itself and its text, where it
// reaches past the rectangle, is drawn on beyond it.
class TextReach : public QGraphicsEffect {
public:
    explicit TextReach(QLabel* label) : QGraphicsEffect(label), label_(label) {}

    void SetUpwards(bool upwards) {
        upwards_ = upwards;
        label_->update();
        updateBoundingRect();
    }
    bool Upwards() const { return upwards_; }

    // `rect` is the label's rectangle where Qt asks (in the label's own or its parent's
    // coordinates): the reach is laid around it.
    QRectF boundingRectFor(const QRectF& rect) const override {
        return rect.united(QRectF(Reach().bounds).translated(rect.topLeft()));
    }

protected:
    void draw(QPainter* painter) override {
        const Area area = Reach();
        if (area.drawn) {
            painter->save();
            QRegion clip(area.bounds);
            if (!upwards_) {
                clip -= QRegion(label_->rect());
            }
            painter->setClipRegion(clip, Qt::IntersectClip);
            painter->setFont(label_->font());
            if (upwards_) {
                painter->setPen(label_->palette().color(
                    label_->isEnabled() ? QPalette::Active : QPalette::Disabled, label_->foregroundRole()));
                painter->translate(area.text.left(), area.text.bottom() + 1);
                painter->rotate(-90);
                painter->drawText(QRect(0, 0, area.text.height(), area.text.width()),
                                  Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, label_->text());
            } else {
                label_->style()->drawItemText(painter, area.text, static_cast<int>(label_->alignment()),
                                              label_->palette(), label_->isEnabled(), label_->text(),
                                              label_->foregroundRole());
            }
            painter->restore();
        }
        // The label as it paints itself (a frame, an image, a text that fits), last: drawing it
        // leaves the paint clipped to the label. An upward text is drawn above alone.
        if (!upwards_ || !area.drawn) {
            drawSource(painter);
        }
        // Where the text reached before and no longer, the parent paints again.
        if (area.bounds != lastBounds_) {
            lastBounds_ = area.bounds;
            updateBoundingRect();
        }
    }

private:
    struct Area {
        QRect bounds; // the label's rectangle and all its text reaches
        QRect text;   // where the text is laid out
        bool drawn = false;
    };

    bool PaintsItself() const {
        const Wnd* wnd = qt::WndFromWidget(label_);
        return wnd != nullptr && wnd->GetWidget() == label_ && wnd->GetImpl()->paintsItself;
    }

    Area Reach() const {
        Area area;
        area.bounds = label_->rect();
        const QString text = label_->text();
        if (text.isEmpty() || !label_->pixmap().isNull() || label_->frameShape() != QFrame::NoFrame ||
            PaintsItself()) {
            return area;
        }
        const QFontMetrics metrics(label_->font());
        const Qt::Alignment align = label_->alignment();
        if (upwards_) {
            // Laid out unturned: its length runs up from its start, its height to the right.
            const int length = metrics.horizontalAdvance(text);
            const int start = (align & Qt::AlignRight) ? length : label_->height();
            area.text = QRect(0, start - length, metrics.height(), length);
            area.bounds = area.bounds.united(area.text);
            area.drawn = true;
            return area;
        }
        // The label's own layout rectangle, widened and heightened on the open sides only, so
        // the text lies exactly where the label puts it.
        QRect r = label_->contentsRect();
        const QSize need = metrics.size(0, text);
        if (need.width() <= r.width() && need.height() <= r.height()) {
            return area;
        }
        // The measure is in whole pixels and the drawn glyphs may reach a little further: some
        // room to spare on the open sides changes nothing of where the text lies.
        const int slack = metrics.height();
        const int dx = need.width() > r.width() ? need.width() - r.width() + slack : 0;
        const int dy = need.height() > r.height() ? need.height() - r.height() + slack : 0;
        if (align & Qt::AlignRight) {
            r.setLeft(r.left() - dx);
        } else if (align & Qt::AlignHCenter) {
            r.adjust(-(dx + 1) / 2, 0, (dx + 1) / 2, 0);
        } else {
            r.setRight(r.right() + dx);
        }
        if (align & Qt::AlignBottom) {
            r.setTop(r.top() - dy);
        } else if (align & Qt::AlignVCenter) {
            r.adjust(0, -(dy + 1) / 2, 0, (dy + 1) / 2);
        } else {
            r.setBottom(r.bottom() + dy);
        }
        area.text = r;
        area.bounds = area.bounds.united(r);
        area.drawn = true;
        return area;
    }

    QLabel* label_;
    bool upwards_ = false;
    QRect lastBounds_;
};

TextReach* ReachOf(const QWidget* widget) {
    auto* label = qobject_cast<const QLabel*>(widget);
    return label != nullptr ? dynamic_cast<TextReach*>(label->graphicsEffect()) : nullptr;
}

} // namespace

bool Static::SetImageFromData(const unsigned char* data, int size) {
    auto* label = qobject_cast<QLabel*>(GetWidget());
    QPixmap pixmap;
    if (label == nullptr || data == nullptr || size <= 0 ||
        !pixmap.loadFromData(data, static_cast<uint>(size))) {
        return false;
    }
    label->setPixmap(pixmap);
    return true;
}

bool Static::HasImage() const {
    auto* label = qobject_cast<QLabel*>(GetWidget());
    return label != nullptr && !label->pixmap().isNull();
}

void Static::SetTextUpwards(bool upwards) {
    if (TextReach* reach = ReachOf(GetWidget())) {
        reach->SetUpwards(upwards);
    }
}

bool Static::IsTextUpwards() const {
    const TextReach* reach = ReachOf(GetWidget());
    return reach != nullptr && reach->Upwards();
}

void internal::LetStaticTextReachPastItsRect(QWidget* label) {
    if (auto* l = qobject_cast<QLabel*>(label); l != nullptr && l->graphicsEffect() == nullptr) {
        l->setGraphicsEffect(new TextReach(l));
    }
}

} // namespace plat
