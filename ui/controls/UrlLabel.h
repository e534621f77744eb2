// TUrlLabel: a label made into a hyperlink. A click opens its URL (or its
// caption) with the desktop's default program; a right click offers to copy
// the caption.
#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

class QAction;
class QMenu;

class TUrlLabel : public QLabel {
    Q_OBJECT

public:
    explicit TUrlLabel(QWidget* parent = nullptr);

    // The target to open; when blank the caption is opened instead.
    QString URL;
    // The text colour while the left button is held on the label.
    QColor ActiveColor;

    QColor FontColor() const;
    void SetFontColor(const QColor& color);

    // What a click does: clicked, then the target opened.
    void Click();

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Space or Enter opens it from the keyboard, as a link does.
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Copy();

    QColor savedColor;
    QMenu* popupMenu;
    QAction* copyItem;
    bool leftButtonDown = false;
};
