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

    // The colour the label is given; it is drawn in it wherever it reads on
    // the window's colour (ReadableLinkColour).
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
    // A new palette (another theme) may change which colour reads.
    void changeEvent(QEvent* event) override;

private:
    void Copy();
    void ShowFontColour();

    QColor fontColour;
    QColor savedColor;
    QMenu* popupMenu;
    QAction* copyItem;
    bool leftButtonDown = false;
};

// The colour a link given the colour designed is drawn in on the theme's
// window colour: the one designed where it reads as text, else the theme's
// Link colour, else its window text. Under the system's high contrast always
// the Link colour the system gives.
QColor ReadableLinkColour(const QColor& designed, const QPalette& theme, bool highContrast);
