// KSplitter: a splitter bar that shows the mouse by its colour (rest, hover,
// pushed), and KSplitterHost, the QSplitter whose bars are KSplitters.
#pragma once

#include <QColor>
#include <QPointer>
#include <QSplitter>
#include <QSplitterHandle>
#include <functional>
#include <optional>

// The side of the bar whose neighbour the bar resizes.
enum class TAlign { alLeft, alRight, alTop, alBottom };

class KSplitterHost;

class KSplitter : public QSplitterHandle {
    Q_OBJECT

public:
    KSplitter(Qt::Orientation orientation, KSplitterHost* parent);

    TAlign Align = TAlign::alLeft;
    bool AutoSnap = true;
    bool Beveled = false;
    int MinSize = 30;
    QColor ActiveColor;
    QColor PushedColor;
    // While ParentColor is true, the rest colour follows the parent's.
    bool ParentColor = true;

    QColor Color() const;
    void SetColor(const QColor& color);  // clears ParentColor

    // Receives the proposed size of the resized neighbour; may change it.
    // Returning false refuses the move and keeps the last accepted size.
    std::function<bool(int& newSize)> OnCanResize;

    // The neighbour the bar resizes, on the side given by Align.
    QWidget* ResizedControl() const;
    // The control on the other side that takes what is left (the neighbour
    // itself unless set): a drag always leaves it at least MinSize.
    QWidget* FillControl = nullptr;

    // The colour the bar was last painted with.
    QColor ShownColor() const { return shownColor; }

protected:
    bool event(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Paints the whole bar in one colour now; later repaints show the rest look.
    void Fill(const QColor& color);
    // The bar position for the mouse at a global point, as the drag proposes it.
    int ProposedPosition(const QPointF& globalPoint) const;
    int MousePosition(const QPointF& globalPoint) const;
    int BarPosition() const;
    int Start(const QWidget* control) const;
    int End(const QWidget* control) const;
    // The size of the resized control for a bar position: between MinSize and
    // what leaves the other side its own.
    int ProposedSize(int proposedPosition) const;
    // Asks OnCanResize about the size; the accepted bar position, if any.
    std::optional<int> AcceptedPosition(int newSize) const;
    // The same for the size under the mouse, or else for the nearest size to it
    // that the mouse passed since the last move.
    std::optional<int> AcceptedOnTheWay(int proposedSize) const;
    int SizeOfResizedControlAt(int position) const;
    int PositionForSizeOfResizedControl(int size) const;
    int BarIndex() const;
    QWidget* OtherSideFill() const;
    int Extent(const QWidget* control) const;

    KSplitterHost* host;
    bool inside = false;
    QColor ownColor;
    std::optional<QColor> pendingFill;
    QColor shownColor;
    std::optional<int> dragOffset;  // set while the left button holds the bar
    std::optional<int> dragPosition;  // last accepted position of this drag
    int maxSize = 0;  // the largest size the drag may give, fixed at the press
    int lastProposedSize = 0;  // the size under the mouse at the last move
};

// The hatched line that follows a drag with the pattern style, a bar wide.
class KSplitterPattern : public QWidget {
    Q_OBJECT

public:
    explicit KSplitterPattern(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A QSplitter whose bars are KSplitters. With opaque resize off (the default,
// as the pattern style) a hatched line follows the drag and the size changes
// at release. The bars alone set the panes' limits: a pane may be squeezed
// below what its content asks for, as the platform's panels are.
class KSplitterHost : public QSplitter {
    Q_OBJECT

public:
    explicit KSplitterHost(Qt::Orientation orientation, QWidget* parent = nullptr);

    // The bar in front of the widget at index (1 for the first bar).
    KSplitter* Bar(int index) const;

    // Adds a pane, which may become as small as the bars allow, whatever its
    // content asks for.
    void AddPane(QWidget* pane);

protected:
    QSplitterHandle* createHandle() override;

private:
    friend class KSplitter;
    // The pattern at a bar position, or hidden for a negative one.
    void ShowDragPattern(int position);
    // Gives the two panes beside the bar at index what its new position
    // leaves them; a pane given nothing is collapsed.
    void MoveBar(int position, int index);

    QPointer<KSplitterPattern> pattern;
};
