/*
 * A label that acts as a link for mouse and keyboard. A left click released inside it, or an
 * accepted key, ends in Click, which emits the signal and then hands the target to the desktop.
 * The given colour is kept apart from the one drawn: ShowFontColour picks a readable one for the
 * current theme and writes it to the label's palette, again whenever the palette or parent
 * changes.
 */
#include "controls/UrlLabel.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMenu>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QUrl>

#include "common/AccessibleFactory.h"
#include "common/Contrast.h"
#include "common/ErrorBox.h"
#include "common/FontFamilies.h"
#include "common/HighContrast.h"
#include "controls/ControlAccessible.h"

namespace {

// Trimming as the label decides whether a text is blank: every character of
// code 32 or below counts, not only what QString::trimmed() calls white space.
bool IsBlank(const QString& text) {
    // Empty text is blank as well. A no-break space, code 160, is not, though trimmed() would
    // remove it.
    for (const QChar c : text)
        if (c.unicode() > 32) return false;
    return true;
}

}  // namespace

TUrlLabel::TUrlLabel(QWidget* parent)
    : QLabel(parent), ActiveColor(128, 0, 128), popupMenu(new QMenu(this)) {
    setCursor(Qt::PointingHandCursor);
    QFont linkFont(TahomaFamily);
    linkFont.setPointSize(8);
    linkFont.setUnderline(true);
    setFont(linkFont);
    SetFontColor(Qt::blue);
    copyItem = popupMenu->addAction(tr("&Copy this URL"));
    ConnectHandler(copyItem, &QAction::triggered, this, [this](bool) { Copy(); });
    // A link that the keyboard reaches too, after the dialog's own controls.
    setFocusPolicy(Qt::TabFocus);
    DescribeWith(this, ControlAccessible);
}

QColor ReadableLinkColour(const QColor& designed, const QPalette& theme, bool highContrast) {
    const QColor link = theme.color(QPalette::Link);
    if (highContrast) return link;
    return FirstReadable(theme.color(QPalette::Window), TextContrast,
                         {designed, link, theme.color(QPalette::WindowText)});
}

QColor TUrlLabel::FontColor() const { return fontColour; }

void TUrlLabel::SetFontColor(const QColor& color) {
    fontColour = color;
    ShowFontColour();
}

void TUrlLabel::ShowFontColour() {
    // The theme's colours are those the label would have without its own text colour.
    const QPalette theme = parentWidget() ? parentWidget()->palette() : QApplication::palette(this);
    const QColor shown = ReadableLinkColour(fontColour, theme, SystemHighContrast());
    // setPalette below sends a PaletteChange that comes back here through changeEvent; this return
    // ends that second pass. A matching colour that is merely inherited does not count, so the
    // label still gets its own.
    if (palette().color(QPalette::WindowText) == shown &&
        palette().isBrushSet(QPalette::Active, QPalette::WindowText))
        return;
    QPalette colours = palette();
    // Without a colour group, setColor sets the active, inactive and disabled colours alike.
    colours.setColor(QPalette::WindowText, shown);
    setPalette(colours);
}

void TUrlLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        ShowFontColour();
}

void TUrlLabel::Click() {
    emit clicked();
    // Read after the signal, so a slot connected to clicked can still set URL for this very click.
    const QString target = IsBlank(URL) ? text() : URL;
    if (IsBlank(target)) return;
    // Whatever the desktop answers is ignored, as a shell "open" would be.
    QDesktopServices::openUrl(QUrl(target));
}

// Copies the caption even when URL holds a different target.
void TUrlLabel::Copy() { QGuiApplication::clipboard()->setText(text()); }

void TUrlLabel::mousePressEvent(QMouseEvent* event) try {
    if (event->button() == Qt::LeftButton) {
        leftButtonDown = true;
        // This is the colour given, not the one drawn, so restoring it chooses a readable colour
        // afresh.
        savedColor = FontColor();
        SetFontColor(ActiveColor);
    }
    QLabel::mousePressEvent(event);
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
}

void TUrlLabel::mouseReleaseEvent(QMouseEvent* event) try {
    if (event->button() == Qt::LeftButton && leftButtonDown) {
        leftButtonDown = false;
        // The desktop is asked while the label still shows the active colour.
        if (rect().contains(event->position().toPoint())) Click();
        // Also runs when the button is released outside the label, which cancels the click but
        // must still end the active colour.
        SetFontColor(savedColor);
    }
    QLabel::mouseReleaseEvent(event);
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
}

void TUrlLabel::contextMenuEvent(QContextMenuEvent* event) try {
    // popup() returns at once; the copying happens later, through the action connected in the
    // constructor.
    popupMenu->popup(event->globalPos());
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
}

void TUrlLabel::keyPressEvent(QKeyEvent* event) try {
    const bool opens = event->modifiers() == Qt::NoModifier &&
                       (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                        event->key() == Qt::Key_Enter);
    if (!opens) return QLabel::keyPressEvent(event);
    // Accepted so that the key does not go on to the parent, where a dialog would press its
    // default button on Return.
    event->accept();
    Click();
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
}

void TUrlLabel::paintEvent(QPaintEvent* event) try {
    // The base class must finish first: its painter has to be closed before another opens on the
    // same widget, and the focus frame belongs on top of the text.
    QLabel::paintEvent(event);
    if (!hasFocus()) return;
    QStylePainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
}
