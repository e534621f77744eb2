/*
 * Splitter bars that run their own drag in place of Qt's, and the splitter that holds them. A
 * press records where the mouse took hold of the bar and how large the resized neighbour may grow.
 * During the drag a move turns the mouse position into a size of that neighbour, puts it to
 * OnCanResize and turns the accepted size back into a bar position. With opaque resize the host
 * applies that position at once; otherwise it shows a hatched line there and moves the bar at
 * release.
 */
#include "controls/KSplitter.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <qdrawutil.h>

#include "common/AccessibleFactory.h"
#include "common/ErrorBox.h"
#include "controls/ControlAccessible.h"
#include "controls/Halftone.h"

namespace {

int Pick(Qt::Orientation orientation, const QPoint& point) {
    return orientation == Qt::Horizontal ? point.x() : point.y();
}

int Extent(Qt::Orientation orientation, const QSize& size) {
    return orientation == Qt::Horizontal ? size.width() : size.height();
}

// The orientation is not consulted: alLeft and alTop both mean the pane before the bar, alRight
// and alBottom the one after it.
bool ResizesControlBefore(TAlign align) {
    return align == TAlign::alLeft || align == TAlign::alTop;
}

}  // namespace

// The three colours are copied from the palette here, so a later theme change reaches only the
// rest colour, and only while ParentColor is true.
KSplitter::KSplitter(Qt::Orientation orientation, KSplitterHost* parent)
    : QSplitterHandle(orientation, parent),
      ActiveColor(palette().color(QPalette::Light)),
      PushedColor(palette().color(QPalette::Dark)),
      host(parent),
      ownColor(palette().color(QPalette::Button)) {
    DescribeWith(this, ControlAccessible);
}

QColor KSplitter::Color() const {
    if (ParentColor && parentWidget())
        return parentWidget()->palette().color(parentWidget()->backgroundRole());
    return ownColor;
}

void KSplitter::SetColor(const QColor& color) {
    ownColor = color;
    ParentColor = false;
}

// indexOf finds handles as well as panes; the handle at index i lies between panes i - 1 and i.
// The cast is there because indexOf takes a non-const widget.
int KSplitter::BarIndex() const { return host->indexOf(const_cast<KSplitter*>(this)); }

// For the bar at index 1, alLeft gives pane 0 and alRight gives pane 1. The result is null when no
// such pane exists, which the press and move handlers test for.
QWidget* KSplitter::ResizedControl() const {
    const int index = BarIndex();
    return host->widget(ResizesControlBefore(Align) ? index - 1 : index);
}

QWidget* KSplitter::OtherSideFill() const {
    if (FillControl) return FillControl;
    const int index = BarIndex();
    return host->widget(ResizesControlBefore(Align) ? index : index - 1);
}

int KSplitter::Extent(const QWidget* control) const {
    // The leading :: is needed because this method hides the free function of the same name.
    return ::Extent(orientation(), control->size());
}

int KSplitter::Start(const QWidget* control) const {
    return Pick(orientation(), control->geometry().topLeft());
}

int KSplitter::End(const QWidget* control) const {
    return Start(control) + Extent(control);
}

// The bar's place in the layout starts where the control before it ends; its
// widget may be wider than the layout's handle width, to be easier to grab.
int KSplitter::BarPosition() const { return End(host->widget(BarIndex() - 1)); }

int KSplitter::SizeOfResizedControlAt(int position) const {
    if (ResizesControlBefore(Align)) return position - Start(ResizedControl());
    // The bar's width lies between the position and the control: with a control ending at 400 and
    // a handle of 3, position 200 gives 400 - 200 - 3 = 197.
    return End(ResizedControl()) - position - host->handleWidth();
}

// The inverse of SizeOfResizedControlAt. Change the two together, or the bar lands beside the size
// that was accepted.
int KSplitter::PositionForSizeOfResizedControl(int newSize) const {
    if (ResizesControlBefore(Align)) return Start(ResizedControl()) + newSize;
    return End(ResizedControl()) - newSize - host->handleWidth();
}

int KSplitter::MousePosition(const QPointF& globalPoint) const {
    // Measured in the host, which stays still while an opaque drag moves the bar itself.
    return Pick(orientation(), host->mapFromGlobal(globalPoint.toPoint()));
}

int KSplitter::ProposedPosition(const QPointF& globalPoint) const {
    return MousePosition(globalPoint) - dragOffset.value_or(0);
}

int KSplitter::ProposedSize(int proposedPosition) const {
    const int size = SizeOfResizedControlAt(proposedPosition);
    // std::clamp would not do here: it is undefined when the upper limit is below the lower, and
    // maxSize can be less than MinSize when both sides are small.
    return size < MinSize ? MinSize : std::min(size, maxSize);
}

std::optional<int> KSplitter::AcceptedPosition(int newSize) const {
    // The handler changes this local copy, so its value is the one snapped and positioned below;
    // the drag's limits are not applied to it again.
    if (OnCanResize && !OnCanResize(newSize)) return std::nullopt;
    // A drag that reaches the smallest size collapses the control.
    if (AutoSnap && newSize <= MinSize) newSize = 0;
    return PositionForSizeOfResizedControl(newSize);
}

// A fast motion ends where a slow one would have: when the size under the
// mouse is refused, the sizes passed on the way from the last one are asked
// in turn from the mouse back, so a drag past a limit stops at the limit.
std::optional<int> KSplitter::AcceptedOnTheWay(int proposedSize) const {
    if (std::optional<int> accepted = AcceptedPosition(proposedSize)) return accepted;
    if (proposedSize == lastProposedSize) return std::nullopt;
    const int step = proposedSize < lastProposedSize ? 1 : -1;
    // With a last size of 100, a proposed 60 and a handler refusing less than 80, this asks 61, 62
    // and so on until 80 is accepted. One mouse move can therefore call OnCanResize many times.
    for (int size = proposedSize + step; size != lastProposedSize; size += step) {
        if (std::optional<int> accepted = AcceptedPosition(size)) return accepted;
    }
    return std::nullopt;
}

void KSplitter::Fill(const QColor& color) {
    pendingFill = color;
    // repaint() paints before it returns, while pendingFill is still set; update() would paint
    // after the reset and show the rest colour.
    repaint();
    pendingFill.reset();
}

bool KSplitter::event(QEvent* event) {
    // The hover look is ours alone: the base handle would schedule a repaint
    // that wipes it out.
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) return true;
    return QSplitterHandle::event(event);
}

// Qt does not support exceptions leaving an event handler, so they are caught and reported here,
// as in the mouse and paint handlers.
void KSplitter::enterEvent(QEnterEvent*) try {
    inside = true;
    Fill(ActiveColor);
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
}

void KSplitter::leaveEvent(QEvent*) try {
    inside = false;
    Fill(Color());
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
}

void KSplitter::mousePressEvent(QMouseEvent* event) try {
    if (event->button() != Qt::LeftButton) return;
    // Keeps the bar from jumping to the mouse: gripped at 102 with the bar at 100, the offset is
    // 2, and a mouse at 150 proposes 148.
    dragOffset = MousePosition(event->globalPosition()) - BarPosition();
    dragPosition.reset();
    if (const QWidget* resized = ResizedControl()) {
        const QWidget* fill = OtherSideFill();
        // With a resized pane of 100, a fill of 200 and MinSize 30, the limit is 100 + 200 - 30 =
        // 270.
        maxSize = Extent(resized) + (fill ? Extent(fill) - MinSize : 0);
        lastProposedSize = ProposedSize(BarPosition());
    }
    Fill(PushedColor);
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
}

void KSplitter::mouseMoveEvent(QMouseEvent* event) try {
    if (!dragOffset || !ResizedControl()) return;
    const int proposedSize = ProposedSize(ProposedPosition(event->globalPosition()));
    const std::optional<int> accepted = AcceptedOnTheWay(proposedSize);
    // Stored after a refusal too, so the next move asks only about sizes passed since this one. It
    // must follow the call above, which reads the old value.
    lastProposedSize = proposedSize;
    if (!accepted) return;  // the bar stays where the last accepted move put it
    dragPosition = accepted;
    if (opaqueResize())
        host->MoveBar(*accepted, BarIndex());
    else
        host->ShowDragPattern(closestLegalPosition(*accepted));
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
}

void KSplitter::mouseReleaseEvent(QMouseEvent* event) try {
    if (event->button() == Qt::LeftButton && dragOffset) {
        if (!opaqueResize()) {
            host->ShowDragPattern(-1);
            // Empty when no move was accepted, so a plain click leaves the panes as they are.
            if (dragPosition) host->MoveBar(*dragPosition, BarIndex());
        }
        dragOffset.reset();
        dragPosition.reset();
    }
    Fill(inside ? ActiveColor : Color());
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
}

void KSplitter::paintEvent(QPaintEvent*) try {
    QPainter painter(this);
    shownColor = pendingFill.value_or(Color());
    painter.fillRect(rect(), shownColor);
    // The bevel belongs to the rest look; the hover and pushed fills stay flat.
    if (Beveled && !pendingFill) qDrawShadePanel(&painter, rect(), palette(), false, 1);
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
}

KSplitterPattern::KSplitterPattern(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The brush leaves every other pixel unpainted, and without a background the panes show
    // through there.
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void KSplitterPattern::paintEvent(QPaintEvent*) try {
    QPainter painter(this);
    painter.fillRect(rect(), HalftoneBrush);
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
}

KSplitterHost::KSplitterHost(Qt::Orientation orientation, QWidget* parent)
    : QSplitter(orientation, parent) {
    setOpaqueResize(false);
    setHandleWidth(3);
    DescribeWith(this, ControlAccessible);
}

void KSplitterHost::AddPane(QWidget* pane) {
    // An explicit minimum overrides the content's size hint; 0 would count as unset and bring the
    // hint back.
    pane->setMinimumSize(1, 1);
    addWidget(pane);
}

void KSplitterHost::MoveBar(int position, int index) {
    QList<int> paneSizes = sizes();
    const QRect before = widget(index - 1)->geometry();
    const int start = orientation() == Qt::Horizontal ? before.left() : before.top();
    // Only these two panes share the change and their sum is kept: sizes 100 and 200 with the bar
    // moved to 150 from a start of 0 become 150 and 150.
    const int both = paneSizes[index - 1] + paneSizes[index];
    paneSizes[index - 1] = std::clamp(position - start, 0, both);
    paneSizes[index] = both - paneSizes[index - 1];
    setSizes(paneSizes);
}

void KSplitterHost::ShowDragPattern(int position) {
    if (position < 0) {
        if (pattern) pattern->hide();
        return;
    }
    // Over the splitter from its parent: a child of the splitter itself would
    // become one of its panes, laid out at its far end.
    QWidget* over = parentWidget() ? parentWidget() : this;
    if (!pattern) pattern = new KSplitterPattern(over);
    const int width = handleWidth();
    const QRect line = orientation() == Qt::Horizontal ? QRect(position, 0, width, height())
                                                       : QRect(0, position, this->width(), width);
    // The position is in the splitter's coordinates, the pattern's geometry in those of its
    // parent.
    pattern->setGeometry(line.translated(mapTo(over, QPoint(0, 0))));
    pattern->raise();
    pattern->show();
}

// The cast holds because createHandle makes the bars, and makes them all KSplitters.
KSplitter* KSplitterHost::Bar(int index) const { return static_cast<KSplitter*>(handle(index)); }

QSplitterHandle* KSplitterHost::createHandle() { return new KSplitter(orientation(), this); }
